/*
 * Runs the visit editor, whose side panel of tabbed entry pages sits beside a read-only text view;
 * the same window also shows histories and lists when opened in a mode other than "e" (new visit)
 * or "m" (modify). Go sets the mode, box and hive, then fills or empties the controls. Each edit
 * reaches SaisieChange, which encodes the controls into m_session.Visite through LitControles,
 * redraws the synthesis and enables saving. Enregistrer copies the form's state into m_session,
 * hands it to ::Enregistre, then steers the hive chooser to the next hive. The shared flag noEvent
 * is raised while the code fills controls itself, so the change handlers ignore those changes.
 */
#include "visits/VisitForm.h"

#include "settings/Config.h"
#include "settings/Dossiers.h"
#include "core/Couleurs.h"
#include "core/Cp1252.h"
#include "core/Decimal16.h"
#include "core/Dialogue.h"
#include "core/Fenetres.h"
#include "model/Carte.h"
#include "model/Figure.h"
#include "model/OBox.h"
#include "reports/RichTextView.h"
#include "reports/Rtf.h"
#include "visits/Catalogue.h"
#include "visits/Historiques.h"
#include "visits/ListesVisite.h"
#include "visits/OuvertureVisite.h"
#include "visits/PlanRucheWidget.h"
#include "visits/PlansCadres.h"
#include "visits/Synthese.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSaveFile>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The page backgrounds that Valider passes to VersQColor: the first while entry is allowed, the
// second while the pages are locked.
constexpr quint32 CouleurActif = 15794162;
constexpr quint32 CouleurInactif = 13035775;
// Height Go uses when it resizes a window that is not zoomed, in both entry and display modes.
constexpr int HauteurDessin = 600;

// Labels from de to a, both included. Nombres(0, 12) gives 13 entries, "0" to "12", so an entry's
// index equals its number. The count lists and AjoutDivision's cap of 12 rely on that.
QStringList Nombres(int de, int a)
{
    QStringList l;
    for (int i = de; i <= a; ++i)
        l << QString::number(i);
    return l;
}

// Starts with no selection. Index -1 is how LitControles, Valider and Vider tell "nothing entered"
// apart from a real first entry.
QComboBox* Liste(const QStringList& items)
{
    auto* c = new QComboBox;
    c->addItems(items);
    c->setCurrentIndex(-1);
    return c;
}

// Every item is checkable and starts unchecked. Item i maps to bit i in Drapeaux and PoseDrapeaux.
QListWidget* Coches(const QStringList& items)
{
    auto* l = new QListWidget;
    for (const QString& s : items) {
        auto* it = new QListWidgetItem(s, l);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
    return l;
}

// Packs the checked items into a mask, bit i for item i. With items 0 and 3 checked the result is
// 1 + 8 = 9, and with none it is 0, which Valider reads as an empty list.
int Drapeaux(const QListWidget* l)
{
    int f = 0;
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->checkState() == Qt::Checked)
            f |= 1 << i;
    return f;
}

// Reverse of Drapeaux. Bits above the list's count are ignored, and 0 unchecks everything, which
// is how Vider empties the lists.
void PoseDrapeaux(QListWidget* l, int f)
{
    for (int i = 0; i < l->count(); ++i)
        l->item(i)->setCheckState(f & (1 << i) ? Qt::Checked : Qt::Unchecked);
}

// An index outside the list, such as a stored value from a longer list or -1, leaves the list with
// no entry instead of failing.
void PoseIndex(QComboBox* c, int i)
{
    c->setCurrentIndex(i >= 0 && i < c->count() ? i : -1);
}

// A line edit that is a field of its own, not the inside of a list or a
// number box.
bool Propre(const QLineEdit* e)
{
    // A combo box's editable line and a spin box's inner line are children of those widgets.
    // Leaving them out lets Relie, Vider and Valider treat each of those widgets once, through its
    // own handling.
    return !qobject_cast<QComboBox*>(e->parent()) && !qobject_cast<QAbstractSpinBox*>(e->parent());
}

QLineEdit* Champ(const QString& motif)
{
    auto* e = new QLineEdit;
    // The validator is parented to the edit, so it goes away with it. It restricts typing to
    // strings that can still match motif.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(motif), e));
    return e;
}
// Up to chiffres digits, and empty is allowed: Entier(5) accepts "12345" but refuses a sixth
// digit.
QLineEdit* Entier(int chiffres = 3) { return Champ(QStringLiteral("[0-9]{0,%1}").arg(chiffres)); }
// At most two digits after the comma, three when the first is 0.
QLineEdit* Decimal() { return Champ(QStringLiteral("[0-9]{0,3}([,.]([0-9]{0,2}|0[0-9]{2}))?")); }

} // namespace

TVisitForm::TVisitForm(QWidget* parent) : QWidget(parent, Qt::Window)
{
    Construit();
    // Debounce for typed text. Each keystroke restarts this 400 ms single-shot timer, so
    // SaisieChange runs once after the typing pauses.
    Retard.setSingleShot(true);
    Retard.setInterval(400);
    // The control that was typed in travels as the timer's "source" property. Each restart
    // overwrites it, so after typing in two fields within 400 ms only the last one is reported.
    connect(&Retard, &QTimer::timeout, this, [this] { SaisieChange(Retard.property("source").value<QObject*>()); });
    // Both visits start cleared, so a first Encode or Decode before any Go works on empty visits.
    m_session.Visite.Clear(true);
    m_session.Origine.Clear(true);
    // Until the program's hive chooser is given, a plain list to tick.
    ChoixRuches = [this](const QString& question, const QStringList& ruches) {
        // The title carries what the caller passes: a transfer list's tag letter from
        // SaisieChange, or "X" from Enregistrer.
        QDialog d(this);
        d.setWindowTitle(question);
        auto* l = new QVBoxLayout(&d);
        QListWidget* liste = Coches(ruches);
        l->addWidget(liste);
        auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        connect(boutons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
        connect(boutons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
        l->addWidget(boutons);
        QStringList choisies;
        // Cancel gives an empty list, which both callers treat as "no hive chosen".
        if (d.exec() == QDialog::Accepted)
            for (int i = 0; i < liste->count(); ++i)
                if (liste->item(i)->checkState() == Qt::Checked)
                    choisies << liste->item(i)->text();
        return choisies;
    };
}

TVisitForm::~TVisitForm() = default;

// ---- Building -------------------------------------------------------------------

void TVisitForm::Construit()
{
    // Same width Go restores for the entry modes when the window is not zoomed.
    resize(915, 600);
    auto* h = new QHBoxLayout(this);
    auto* gauche = new QVBoxLayout;
    VisitMemo = new TrbRe;
    VisitMemo->setReadOnly(true);
    VisitMemo->setLineWrapMode(QTextEdit::NoWrap);
    VisitMemo->setContextMenuPolicy(Qt::CustomContextMenu);
    // Keys typed in the text and mouse releases on its viewport go through eventFilter: copy,
    // print, zoom, and opening a page from a heading of the synthesis.
    VisitMemo->installEventFilter(this);
    VisitMemo->viewport()->installEventFilter(this);
    connect(VisitMemo, &QWidget::customContextMenuRequested, this, &TVisitForm::MenuTexte);
    gauche->addWidget(VisitMemo, 1);
    // Shown only in display modes: Go toggles it opposite to the entry panel.
    BarreRecherche = BarreDeRecherche();
    gauche->addWidget(BarreRecherche);
    h->addLayout(gauche, 1);

    Panneau = new QWidget;
    Panneau->setMinimumWidth(308);
    auto* p = new QVBoxLayout(Panneau);
    auto* haut = new QHBoxLayout;
    RucheLab = new QLabel(QStringLiteral("Ruche visitée"));
    cboxRuche = new QComboBox;
    // Uses activated, which fires only on a user choice, so InitRuche refilling and reselecting
    // the list does not switch hives.
    connect(cboxRuche, &QComboBox::activated, this, &TVisitForm::ChangeRuche);
    mjDate = new QDateEdit;
    mjDate->setCalendarPopup(true);
    mjDate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // ChangeDate returns at once while noEvent is set, so the date Go writes does not re-run the
    // date check.
    connect(mjDate, &QDateEdit::dateChanged, this, [this] { ChangeDate(); });
    haut->addWidget(RucheLab);
    haut->addWidget(cboxRuche, 1);
    haut->addWidget(mjDate);
    p->addLayout(haut);

    // The tab titles matter beyond display: eventFilter opens a page when a clicked synthesis line
    // is ":" followed by that page's title.
    Pages = new QTabWidget;
    Pages->addTab(PageAbeilles(), QStringLiteral("Abeilles"));
    Pages->addTab(PageRuche(), QStringLiteral("Ruche"));
    Pages->addTab(PageCadres(), QStringLiteral("Cadres"));
    Pages->addTab(PageApport(), QStringLiteral("Apport"));
    Pages->addTab(PageElevage(), QStringLiteral("Elevage"));
    Pages->addTab(PageRemarques(), QStringLiteral("Remarques"));
    Pages->addTab(PageMeteo(), QStringLiteral("Météo"));
    Pages->addTab(PageDivision(), QStringLiteral("Division ou EA"));
    Pages->addTab(PagePlans(), QStringLiteral("Plans"));
    connect(Pages, &QTabWidget::currentChanged, this, [this](int page) {
        // The plan suggestion depends on the partition and count lists, so it is recomputed each
        // time the plans page is shown.
        if (page == PgPlans)
            MajSuggestion();
        // Warns only in entry modes, outside programmatic changes, when InitRuche found no empty
        // hive other than the visited one to receive a division.
        if (page == PgDivision && Tout && !noEvent && cboxAjRuche->count() == 0)
            Ui().Message(MsgInformation,
                         QStringLiteral("Avant de pouvoir diviser une ruche(tte),\ril faut placer dans le rucher au moins "
                                        "une ruchette vide\rqui recevra le nouvel essaim artificiel.\r"
                                        "Sinon, des ruchettes seront automatiquement placées."));
    });
    p->addWidget(Pages, 1);
    // Called after every page exists, so each page's findChildren sees all of its controls.
    for (int i = 0; i < Pages->count(); ++i)
        Relie(Pages->widget(i));
    // A partition chosen on the frames page changes the plan suggestion.
    for (QComboBox* c : {cboxGauche, cboxDroit})
        connect(c, &QComboBox::currentIndexChanged, this, &TVisitForm::MajSuggestion);

    auto* barre = new QHBoxLayout;
    bEnreg = new QPushButton(QStringLiteral("Enregistrer"));
    // Tag 0 is a plain save. Tags 1 and 2 below extend the visit to chosen hives or to the whole
    // apiary.
    connect(bEnreg, &QPushButton::clicked, this, [this] { Enregistrer(0); });
    bAutreAction = new QToolButton;
    bAutreAction->setText(QStringLiteral("Autre action"));
    bAutreAction->setToolTip(QStringLiteral("Enregistrer aussi pour d'autres ruches, ajouter ou retirer des photos"));
    bAutreAction->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(bAutreAction);
    menu->addAction(QStringLiteral("Enregistrer aussi pour d'autres ruches"), this, [this] { Enregistrer(1); });
    menu->addAction(QStringLiteral("Enregistrer pour tout le rucher"), this, [this] { Enregistrer(2); });
    // Works only once a box is set. It uses the current hive and the date in the date field.
    auto photos = [this](const QString& titre) {
        if (Box)
            Fenetre::Photos(titre + QStringLiteral(" des photos de la visite du rucher \"") + Box->Nom + QLatin1Char('"'), Fvis,
                   DateVisite());
    };
    menu->addAction(QStringLiteral("Ajouter des photos"), this, [photos] { photos(QStringLiteral("Ajouter")); });
    menu->addAction(QStringLiteral("Retirer des photos"), this, [photos] { photos(QStringLiteral("Retirer")); });
    bAutreAction->setMenu(menu);
    bAide = new QPushButton(QStringLiteral("Aide"));
    connect(bAide, &QPushButton::clicked, this, [] { Fenetre::Aide(QStringLiteral("Visites")); });
    bClose = new QPushButton(QStringLiteral("Valider et fermer"));
    // Saving itself is offered by closeEvent when the save button is still enabled.
    connect(bClose, &QPushButton::clicked, this, &TVisitForm::ValiderEtFermer);
    barre->addWidget(bEnreg);
    barre->addWidget(bAutreAction);
    barre->addWidget(bAide);
    barre->addWidget(bClose);
    p->addLayout(barre);
    MessageLab = new QLabel;
    p->addWidget(MessageLab);
    h->addWidget(Panneau);
}

// Builds the search bar of the display modes: an editable list of past searches, three option
// boxes that set Cherche's flags, and two buttons. Enter in the list does the same as "Rechercher
// suivant".
QWidget* TVisitForm::BarreDeRecherche()
{
    auto* w = new QWidget;
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    cboxSearch = new QComboBox;
    cboxSearch->setEditable(true);
    cboxSearch->addItems(TS().ListeRecherche);
    cboxSearch->setCurrentIndex(-1);
    cbMotsEntiers = new QCheckBox(QStringLiteral("Mots entiers seulement"));
    cbCasse = new QCheckBox(QStringLiteral("minuscules / MAJUSCULES"));
    cbBoucler = new QCheckBox(QStringLiteral("Boucler sur début de texte"));
    auto* debut = new QPushButton(QStringLiteral("Debut du texte"));
    auto* suivant = new QPushButton(QStringLiteral("Rechercher suivant"));
    // Moving the cursor to the start makes the next search begin from the top.
    connect(debut, &QPushButton::clicked, this, [this] { VisitMemo->moveCursor(QTextCursor::Start); });
    connect(suivant, &QPushButton::clicked, this, &TVisitForm::Cherche);
    connect(cboxSearch->lineEdit(), &QLineEdit::returnPressed, this, &TVisitForm::Cherche);
    l->addWidget(cboxSearch, 1);
    l->addWidget(cbMotsEntiers);
    l->addWidget(cbCasse);
    l->addWidget(cbBoucler);
    l->addWidget(debut);
    l->addWidget(suivant);
    return w;
}

QWidget* TVisitForm::PageAbeilles()
{
    auto* w = new QWidget;
    auto* f = new QFormLayout(w);
    ccRnBox = Coches(ListeReine());
    ccRnBox->setMaximumHeight(110);
    // Hidden until needed: Go and SaisieChange show it when it holds text or when the fourth queen
    // entry is ticked.
    edNum = Entier(5);
    edNum->setPlaceholderText(QStringLiteral("Numéro de la reine"));
    ccCouvBox = Coches(ListeCouvain());
    ccCouvBox->setMaximumHeight(110);
    cboxPopu = Liste(ListePopulation());
    cboxComport = Liste(ListeComportement());
    ccMortes = Coches(ListeAbeillesMortes());
    ccMortes->setMaximumHeight(60);
    f->addRow(QStringLiteral("Reine"), ccRnBox);
    f->addRow(QString(), edNum);
    f->addRow(QStringLiteral("Couvain"), ccCouvBox);
    f->addRow(QStringLiteral("Population"), cboxPopu);
    f->addRow(QStringLiteral("Comportement"), cboxComport);
    f->addRow(QStringLiteral("Abeilles mortes"), ccMortes);
    auto* g = new QGroupBox(QStringLiteral(" Essaimage naturel "));
    auto* gl = new QHBoxLayout(g);
    cboxTailleEN = Liste(ListeTailleEssaim());
    cboxPrimSec = Liste(ListeSorteEssaim());
    cboxProvEN = Liste(ListeProvenanceEssaim());
    // Editable so that a swarm's source can be a name outside the apiary's hives. Its typed text
    // is debounced by Relie.
    cboxRucheEN = Liste({});
    cboxRucheEN->setEditable(true);
    for (QWidget* c : {static_cast<QWidget*>(cboxTailleEN), static_cast<QWidget*>(cboxPrimSec),
                       static_cast<QWidget*>(cboxProvEN), static_cast<QWidget*>(cboxRucheEN)})
        gl->addWidget(c);
    f->addRow(g);
    // A user tick goes through CoherenceCouvain, which prunes contradictory ticks before reporting
    // the change. The check on noEvent skips ticks set by FillControls or Vider.
    connect(ccCouvBox, &QListWidget::itemChanged, this, [this](QListWidgetItem* it) {
        if (!noEvent)
            CoherenceCouvain(ccCouvBox->row(it));
    });
    return w;
}

QWidget* TVisitForm::PageRuche()
{
    auto* w = new QWidget;
    auto* f = new QFormLayout(w);
    edPoids = Decimal();
    f->addRow(QStringLiteral("Pesée ou demie pesée (kg)"), edPoids);
    cboxMouv = Liste(ListeMouvements());
    f->addRow(QStringLiteral("Mouvement"), cboxMouv);
    cboxCorps = Liste(ListeCorps());
    f->addRow(QStringLiteral("Corps"), cboxCorps);
    cboxHaus = Liste(ListeElementHausse());
    // This list always holds an entry: LitControles reads index 1 as a "haussette", anything else
    // as a super, and Vider and ToucheListe reset it to 0, not -1.
    cboxHaus->setCurrentIndex(0);
    cboxHausse = Liste(ListeHaussesVisite());
    auto* hl = new QHBoxLayout;
    hl->addWidget(cboxHaus);
    hl->addWidget(cboxHausse, 1);
    f->addRow(QStringLiteral("Hausse"), hl);
    cboxGAR = Liste(ListeGrilles());
    f->addRow(QStringLiteral("Grille à reine"), cboxGAR);

    auto* rec = new QGroupBox(QStringLiteral(" Récolte "));
    auto* rl = new QFormLayout(rec);
    edRecMiel = Decimal();
    cboxMiels = Liste({});
    auto* ml = new QHBoxLayout;
    ml->addWidget(edRecMiel);
    ml->addWidget(cboxMiels, 1);
    rl->addRow(QStringLiteral("Miel (kg)"), ml);
    edRecPollen = Entier(5);
    edRecPropo = Entier(5);
    edRecGR = Entier(3);
    rl->addRow(QStringLiteral("Pollen (g)"), edRecPollen);
    rl->addRow(QStringLiteral("Propolis (g)"), edRecPropo);
    rl->addRow(QStringLiteral("Gelée royale (g)"), edRecGR);
    f->addRow(rec);

    ActHivernage = new QGroupBox(QStringLiteral(" Hivernage en cours "));
    ActHivernage->setToolTip(QStringLiteral("Cette boite n'est disponible que pendant l'hiver"));
    auto* al = new QFormLayout(ActHivernage);
    cboxGrilleEntree = Liste(ListeGrilleEntree());
    cboxIsolation = Liste(ListeIsolation());
    cboxMort = Liste(ListeCauseMort());
    al->addRow(QStringLiteral("Grille d'entrée"), cboxGrilleEntree);
    al->addRow(QStringLiteral("Isolation"), cboxIsolation);
    al->addRow(QStringLiteral("Mort"), cboxMort);
    f->addRow(ActHivernage);

    // EvolLab[0..2] show the counts before the visit and EvolLab[3..5] the counts after, for
    // bodies, supers and excluders in ElementCompte order. MajEvolution fills them.
    EvolPanel = new QWidget;
    auto* el = new QHBoxLayout(EvolPanel);
    const QStringList titres{QStringLiteral("Corps"), QStringLiteral("Hausses"), QStringLiteral("GAR")};
    for (int i = 0; i < 3; ++i) {
        el->addWidget(new QLabel(titres[i]));
        EvolLab[i] = new QLabel;
        EvolLab[i + 3] = new QLabel;
        el->addWidget(EvolLab[i]);
        el->addWidget(new QLabel(QStringLiteral("→")));
        el->addWidget(EvolLab[i + 3]);
    }
    f->addRow(EvolPanel);
    return w;
}

QWidget* TVisitForm::PageCadres()
{
    auto* w = new QWidget;
    auto* f = new QFormLayout(w);
    cboxCadresOccupes = Liste(Nombres(0, 12));
    f->addRow(QStringLiteral("Cadres occupés par les abeilles"), cboxCadresOccupes);

    auto* part = new QGroupBox(QStringLiteral(" Partitions [dé]placées ou enlevées"));
    auto* pl = new QGridLayout(part);
    cboxGauche = Liste(ListePartitionGauche());
    cboxDroit = Liste(ListePartitionDroite());
    // These labels show the partition positions the hive has now, set by InitRuche.
    PartGLab = new QLabel;
    PartDLab = new QLabel;
    pl->addWidget(cboxGauche, 0, 0);
    pl->addWidget(PartGLab, 1, 0);
    pl->addWidget(cboxDroit, 0, 1);
    pl->addWidget(PartDLab, 1, 1);
    f->addRow(part);

    auto* cire = new QGroupBox(QStringLiteral(" Ajout de cadres de cire "));
    auto* cl = new QFormLayout(cire);
    cboxCCgauf = Liste(Nombres(0, 12));
    cbAmorce = new QCheckBox(QStringLiteral("Amorce seulement"));
    cbJambage = new QCheckBox(QStringLiteral("Jambage"));
    auto* gl = new QHBoxLayout;
    gl->addWidget(cboxCCgauf);
    gl->addWidget(cbAmorce);
    gl->addWidget(cbJambage);
    cl->addRow(QStringLiteral("gaufrée"), gl);
    cboxConstruits = Liste(Nombres(0, 12));
    cl->addRow(QStringLiteral("batis"), cboxConstruits);
    // Frame positions as digits separated by commas or spaces, up to 30 characters.
    edPosCire = Champ(QStringLiteral("[0-9, ]{0,30}"));
    cl->addRow(QStringLiteral("Positions"), edPosCire);
    f->addRow(cire);

    // Each transfer is a count list with a "tag" property and a field of hive names. SaisieChange
    // recognises a count list by that property and uses the letter as the title of the hive
    // chooser.
    auto transfert = [](QComboBox*& nombre, QLineEdit*& noms, const char* tag) {
        nombre = Liste(Nombres(0, 12));
        nombre->setProperty("tag", QString::fromLatin1(tag));
        noms = new QLineEdit;
        noms->setPlaceholderText(QStringLiteral("Ruches"));
        auto* l = new QHBoxLayout;
        l->addWidget(nombre);
        l->addWidget(noms, 1);
        return l;
    };
    auto* couv = new QGroupBox(QStringLiteral(" Cadres de couvain "));
    auto* vl = new QFormLayout(couv);
    cboxCCvus = Liste(ListeCadresCouvain());
    vl->addRow(QStringLiteral("vus"), cboxCCvus);
    vl->addRow(QStringLiteral("Ajoutés"), transfert(cboxCCajout, edSourcesCC, "A"));
    vl->addRow(QStringLiteral("Enlevés"), transfert(cboxCCenlev, edCiblesCC, "C"));
    cbRetBees = new QCheckBox(QStringLiteral("Toutes abeilles retirées"));
    // Shown only while brood frames are removed (count above 0). SaisieChange and FillControls
    // keep that rule.
    cbRetBees->setVisible(false);
    vl->addRow(cbRetBees);
    f->addRow(couv);

    auto* miel = new QGroupBox(QStringLiteral(" Cadres de miel "));
    auto* ml = new QFormLayout(miel);
    cboxCPvus = Liste(ListeCadresProvision());
    ml->addRow(QStringLiteral("vus"), cboxCPvus);
    ml->addRow(QStringLiteral("Ajoutés"), transfert(cboxCPajout, edSourcesCP, "M"));
    ml->addRow(QStringLiteral("Enlevés"), transfert(cboxCPenlev, edCiblesCP, "B"));
    f->addRow(miel);
    return w;
}

QWidget* TVisitForm::PageApport()
{
    auto* w = new QWidget;
    auto* f = new QFormLayout(w);
    edNourQuant = Decimal();
    cboxNourSuc = Liste(ListeNourritures());
    auto* nl = new QHBoxLayout;
    nl->addWidget(edNourQuant);
    nl->addWidget(cboxNourSuc, 1);
    f->addRow(QStringLiteral("Nourriture"), nl);
    cboxTraitAction = Liste(ListeActionTraitement());
    // This list always holds an entry. Index 1 makes SaisieChange call ArretTraitement, and Go
    // sets index 1 when the stored visit has CvArretTraitement.
    cboxTraitAction->setCurrentIndex(0);
    cboxMaladie = Liste(ListeMaladies());
    auto* tl = new QHBoxLayout;
    tl->addWidget(cboxTraitAction);
    tl->addWidget(cboxMaladie, 1);
    f->addRow(tl);
    edDoseTrait = Decimal();
    cboxMedic = Liste(ListeMedicaments());
    auto* dl = new QHBoxLayout;
    dl->addWidget(edDoseTrait);
    dl->addWidget(cboxMedic, 1);
    f->addRow(QStringLiteral("Médicament"), dl);
    cboxRnTrait = Liste(ListeReineTraitement());
    f->addRow(QStringLiteral("Reine"), cboxRnTrait);
    edVarroas = Entier(4);
    // A number of days from 1 to 99, with no leading zero.
    edJourVar = Champ(QStringLiteral("[1-9][0-9]?"));
    auto* vl = new QHBoxLayout;
    vl->addWidget(edVarroas);
    vl->addWidget(new QLabel(QStringLiteral("varroas tombés en")));
    vl->addWidget(edJourVar);
    vl->addWidget(new QLabel(QStringLiteral("jour(s)")));
    // The mites counted on a photo of the sheet come back into the count.
    bPhotoLange = new QPushButton(QStringLiteral("Compter sur photo"));
    connect(bPhotoLange, &QPushButton::clicked, this, [this] {
        // The count may come back after the edit or the form is gone. The QPointer then reads null
        // and the count is dropped.
        Fenetre::ComptageVarroas([champ = QPointer<QLineEdit>(edVarroas)](const QString& compte) {
            if (champ)
                champ->setText(compte);
        });
    });
    vl->addWidget(bPhotoLange);
    f->addRow(vl);
    cbSuiteTraitVar = new QCheckBox(QStringLiteral("Suite à un traitement récent"));
    f->addRow(cbSuiteTraitVar);
    infestVarLab = new QLabel;
    // MajVarroa decides when this label shows and sets its text and colours.
    infestVarLab->setVisible(false);
    infestVarLab->setAutoFillBackground(true);
    f->addRow(infestVarLab);
    return w;
}

QWidget* TVisitForm::PageElevage()
{
    auto* w = new QWidget;
    auto* f = new QFormLayout(w);
    ElevSesLab = new QLabel(QStringLiteral("#"));
    f->addRow(QStringLiteral("Session"), ElevSesLab);
    cbCouveuse = new QCheckBox(QStringLiteral("Utiliser un incubateur"));
    f->addRow(cbCouveuse);
    // Refuses spaces and the characters that eventFilter also keeps out of the remarks.
    edOrig = Champ(QStringLiteral("[^ ²:£$µ#~|]{0,20}"));
    f->addRow(QStringLiteral("Origine des larves"), edOrig);
    edNGreff = Entier(3);
    edNaccept = Entier(3);
    f->addRow(QStringLiteral("Cupules garnies"), edNGreff);
    f->addRow(QStringLiteral("acceptées"), edNaccept);
    RendemLab = new QLabel;
    f->addRow(RendemLab);
    DestCRmemo = new QPlainTextEdit;
    DestCRmemo->setPlaceholderText(QStringLiteral("Destinations des cellules royales"));
    f->addRow(DestCRmemo);
    bNoElev = new QPushButton(QStringLiteral("&Supprimer"));
    bNoElev->setToolTip(QStringLiteral("Oublier cet élevage"));
    // Empties the rearing fields, removes the 'E' token from the session's visit, and sets
    // OublieElevage so the save also drops the hive's rearing mark.
    connect(bNoElev, &QPushButton::clicked, this, [this] {
        edOrig->clear();
        edNGreff->clear();
        edNaccept->clear();
        DestCRmemo->clear();
        cbCouveuse->setChecked(false);
        m_session.Visite.ClearToken(QLatin1Char('E'));
        m_session.OublieElevage = true;
    });
    f->addRow(bNoElev);
    // The yield label follows every change of either count.
    auto maj = [this] { RendemLab->setText(RendementElevage(edNGreff->text(), edNaccept->text())); };
    connect(edNGreff, &QLineEdit::textChanged, this, maj);
    connect(edNaccept, &QLineEdit::textChanged, this, maj);
    return w;
}

QWidget* TVisitForm::PageRemarques()
{
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    NoteMemo = new QPlainTextEdit;
    NoteMemo->setPlaceholderText(QStringLiteral("Placer vos remarques ici.\nCliquer droit pour menu"));
    NoteMemo->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter drops characters typed in the remarks that belong to the visit storage.
    NoteMemo->installEventFilter(this);
    connect(NoteMemo, &QWidget::customContextMenuRequested, this, &TVisitForm::MenuRemarques);
    l->addWidget(NoteMemo);
    return w;
}

QWidget* TVisitForm::PageMeteo()
{
    auto* w = new QWidget;
    auto* f = new QFormLayout(w);
    // A whole temperature from -99 to 99; the sign is optional.
    edTemp = Champ(QStringLiteral("-?[0-9]{0,2}"));
    f->addRow(QStringLiteral("Température"), edTemp);
    cboxCiel = Liste(ListeCiel());
    f->addRow(QStringLiteral("Ciel"), cboxCiel);
    cboxVent = Liste(ListeVent());
    cboxDirVent = Liste(ListeDirectionVent());
    auto* vl = new QHBoxLayout;
    vl->addWidget(cboxVent);
    vl->addWidget(cboxDirVent);
    f->addRow(QStringLiteral("Vent"), vl);
    cboxSol = Liste(ListeSol());
    f->addRow(QStringLiteral("Sol"), cboxSol);
    bMeteo = new QPushButton(QStringLiteral("     Consulter la météo"));
    connect(bMeteo, &QPushButton::clicked, this, [] { QDesktopServices::openUrl(QUrl(TS().Meteo)); });
    bCommentMeteo = new QPushButton(QStringLiteral("Commentaire"));
    connect(bCommentMeteo, &QPushButton::clicked, this, [this] {
        // The prefix is added only once per remark text; the button then switches to the remarks
        // page so the user can complete it.
        if (!NoteMemo->toPlainText().contains(QStringLiteral("Commentaire Meteo : ")))
            AjouteRemarque(QStringLiteral("Commentaire Meteo : "));
        Pages->setCurrentIndex(PgRemarques);
    });
    f->addRow(bMeteo);
    f->addRow(bCommentMeteo);
    return w;
}

QWidget* TVisitForm::PageDivision()
{
    auto* w = new QWidget;
    auto* f = new QFormLayout(w);
    // The target list and the queen list are left out of Relie, so choosing in them changes
    // nothing until "Ajouter" writes a line.
    cboxAjRuche = Liste({});
    f->addRow(QStringLiteral("Ruchette-cible"), cboxAjRuche);
    auto compte = [] {
        auto* s = new QSpinBox;
        // Each kind of frame moved to a target counts from 0 to 6.
        s->setRange(0, 6);
        return s;
    };
    edCC = compte();
    edCP = compte();
    edCV = compte();
    f->addRow(QStringLiteral("Cadres de couvain"), edCC);
    f->addRow(QStringLiteral("Cadres de provisions"), edCP);
    f->addRow(QStringLiteral("Cadres vides"), edCV);
    rgReine = Liste({});
    f->addRow(QStringLiteral(" Reine "), rgReine);
    bAjout = new QPushButton(QStringLiteral("Ajouter"));
    bAnnulEA = new QPushButton(QStringLiteral("Annuler"));
    auto* bl = new QHBoxLayout;
    bl->addWidget(bAjout);
    bl->addWidget(bAnnulEA);
    f->addRow(bl);
    DivMemo = new QPlainTextEdit;
    DivMemo->setReadOnly(true);
    DivMemo->setPlaceholderText(QStringLiteral("Résumé des actions"));
    f->addRow(DivMemo);
    // "Ajouter" is allowed only with a target chosen and at least one frame: 0/0/0 keeps it
    // disabled.
    auto permis = [this] {
        bAjout->setEnabled(cboxAjRuche->currentIndex() >= 0 && edCC->value() + edCP->value() + edCV->value() > 0);
    };
    connect(cboxAjRuche, &QComboBox::currentIndexChanged, this, permis);
    for (QSpinBox* s : {edCC, edCP, edCV})
        connect(s, &QSpinBox::valueChanged, this, permis);
    // Disabled at first because no target is chosen yet.
    bAjout->setEnabled(false);
    connect(bAjout, &QPushButton::clicked, this, &TVisitForm::AjoutDivision);
    connect(bAnnulEA, &QPushButton::clicked, this, &TVisitForm::AnnuleDivision);
    return w;
}

QWidget* TVisitForm::PagePlans()
{
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    clPlans = new QTabWidget;
    // The first 8 plans are bodies and the rest are supers. Tab labels use i % 8 + 1, so plan 8 is
    // "Hausse 1". Tab order equals plan index, which the buttons below rely on.
    for (int i = 0; i < NbElementsPlan; ++i) {
        pr[i] = new TPlanRuche;
        pr[i]->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(pr[i], &QWidget::customContextMenuRequested, this, [this, i](const QPoint& pos) { MenuPlan(pr[i], pos); });
        // Bodies and supers in their own colours.
        pr[i]->setAutoFillBackground(true);
        QPalette pal = pr[i]->palette();
        // Bodies and supers get separate background and tab colours.
        pal.setColor(QPalette::Window, VersQColor(i < 8 ? 65535 : 65280));
        pr[i]->setPalette(pal);
        clPlans->addTab(pr[i], (i < 8 ? QStringLiteral("Corps ") : QStringLiteral("Hausse ")) + QString::number(i % 8 + 1));
        clPlans->tabBar()->setTabTextColor(i, VersQColor(i < 8 ? 28896 : 32768));
    }
    l->addWidget(clPlans, 1);
    auto* bl = new QHBoxLayout;
    // Each button acts on the plan of the tab now shown, found through clPlans' current index.
    auto bouton = [&](const QString& t, const QString& aide, auto action) {
        auto* b = new QPushButton(t);
        b->setToolTip(aide);
        b->setMaximumWidth(32);
        connect(b, &QPushButton::clicked, this, [this, action] { action(pr[clPlans->currentIndex()]); });
        bl->addWidget(b);
    };
    // A shift is reported as an entry only when DecalChars says it moved something.
    auto change = [this](TPlanRuche* p, bool fait) {
        if (fait)
            SaisieChange(p);
    };
    bouton(QStringLiteral("<"), QStringLiteral("Tout décaler vers la gauche"), [change](TPlanRuche* p) { change(p, p->DecalChars(-1)); });
    bouton(QStringLiteral(">"), QStringLiteral("Tout décaler vers la droite"), [change](TPlanRuche* p) { change(p, p->DecalChars(1)); });
    bouton(QStringLiteral("+"), QStringLiteral("Agrandir"), [this](TPlanRuche*) { Zoom(true); });
    bouton(QStringLiteral("-"), QStringLiteral("Réduire"), [this](TPlanRuche*) { Zoom(false); });
    bouton(QStringLiteral("#"), QStringLiteral("Initialiser (vider) ce plan"), [this, change](TPlanRuche* p) {
        if (Ui().Message(MsgQuestion, QStringLiteral("Vider complètement ce plan ?")) != RepOui)
            return;
        // Keeps the plan's frame count and its body or super kind, and empties the rest.
        p->Init(p->nCadres, p->Hausse, 1.0);
        change(p, true);
    });
    // Hidden until MajSuggestion finds a suggestion. Its text, tooltip and "plan" property come
    // from that suggestion.
    bSetPlan = new QPushButton;
    bSetPlan->setVisible(false);
    bl->addWidget(bSetPlan, 1);
    l->addLayout(bl);
    connect(clPlans, &QTabWidget::currentChanged, this, &TVisitForm::MajSuggestion);
    connect(bSetPlan, &QPushButton::clicked, this, [this] {
        TPlanRuche* p = pr[clPlans->currentIndex()];
        p->SetPlan(bSetPlan->property("plan").toString());
        // Once a suggestion is applied, no other one is offered in this session: MajSuggestion
        // hides the button while this flag is set.
        m_planSuggere = true;
        bSetPlan->setVisible(false);
        SaisieChange(p);
    });
    return w;
}

void TVisitForm::MajSuggestion()
{
    // Returns until the plans page has created the button, as a change can arrive before then.
    if (!bSetPlan)
        return;
    // Suggests only for a new visit of a known hive, and only until a suggestion has been applied.
    if (!Fvis || cMod != u'e' || m_planSuggere) {
        bSetPlan->setVisible(false);
        return;
    }
    const int e = clPlans->currentIndex();
    // The last argument tells whether the bodies or supers list holds an entry. The partition
    // entries are passed as list indexes, -1 when empty.
    const TSuggestionPlan s = SuggestionPlan(*Fvis, e, cboxGauche->currentIndex(), cboxDroit->currentIndex(),
                                             cboxCorps->currentIndex() >= 0 || cboxHausse->currentIndex() >= 0);
    bSetPlan->setVisible(!s.libelle.isEmpty());
    bSetPlan->setText(s.libelle);
    bSetPlan->setToolTip(s.aide);
    bSetPlan->setProperty("plan", s.plan);
}

void TVisitForm::MenuPlan(TPlanRuche* p, const QPoint& pos)
{
    // Works only in entry modes and only with a current frame on the plan.
    if (!Tout || p->cdrCour < 0)
        return;
    QMenu menu(this);
    // One entry per frame sort, with a small disc drawn in that sort's colour. The space code is
    // labelled "esp" because its legend would be blank.
    for (const TSorteCadre& s : SortesCadres()) {
        QPixmap disque(12, 12);
        disque.fill(Qt::transparent);
        QPainter peintre(&disque);
        peintre.setRenderHint(QPainter::Antialiasing);
        peintre.setPen(Qt::black);
        peintre.setBrush(VersQColor(s.couleur));
        peintre.drawEllipse(1, 1, 10, 10);
        peintre.end();
        const QString legende = s.code == u' ' ? QStringLiteral("esp") : s.legende.trimmed();
        const QChar code = s.code;
        menu.addAction(QIcon(disque), legende, this, [p, code] { p->PoseCadreCourant(code); });
    }
    menu.exec(p->mapToGlobal(pos));
}

// Every entry control calls the common change handler: lists and boxes at
// once, typed text after a short delay.
void TVisitForm::Relie(QWidget* w)
{
    for (QComboBox* c : w->findChildren<QComboBox*>()) {
        // These two belong to the division page, whose own slots handle them.
        if (c == cboxAjRuche || c == rgReine)
            continue;
        connect(c, &QComboBox::currentIndexChanged, this, [this, c] { SaisieChange(c); });
        // Non-editable lists get the key filter, so typing cannot jump between entries (see
        // ToucheListe). Editable lists report typed text after the delay, and index changes at
        // once.
        if (!c->isEditable())
            c->installEventFilter(this);
        if (c->isEditable())
            connect(c, &QComboBox::editTextChanged, this, [this, c] {
                if (noEvent)
                    return;
                Retard.setProperty("source", QVariant::fromValue<QObject*>(c));
                Retard.start();
            });
    }
    for (QLineEdit* e : w->findChildren<QLineEdit*>()) {
        // Skips the inner edits of lists and number boxes, which are handled with those widgets.
        if (!Propre(e))
            continue;
        connect(e, &QLineEdit::textChanged, this, [this, e] {
            if (noEvent)
                return;
            Retard.setProperty("source", QVariant::fromValue<QObject*>(e));
            Retard.start();
        });
    }
    for (QCheckBox* b : w->findChildren<QCheckBox*>())
        connect(b, &QCheckBox::toggled, this, [this, b] { SaisieChange(b); });
    for (QListWidget* l : w->findChildren<QListWidget*>())
        connect(l, &QListWidget::itemChanged, this, [this, l] { SaisieChange(l); });
    for (QPlainTextEdit* t : w->findChildren<QPlainTextEdit*>()) {
        // DivMemo is written only by AjoutDivision and AnnuleDivision, which call SaisieChange
        // themselves.
        if (t == DivMemo)
            continue;
        connect(t, &QPlainTextEdit::textChanged, this, [this, t] {
            if (noEvent)
                return;
            Retard.setProperty("source", QVariant::fromValue<QObject*>(t));
            Retard.start();
        });
    }
    for (TPlanRuche* p : w->findChildren<TPlanRuche*>())
        connect(p, &TPlanRuche::Change, this, [this, p] { SaisieChange(p); });
}

// ---- Opening ---------------------------------------------------------------------

bool TVisitForm::Go(QChar mode, int dat, TOBox* box, TFigure* ruche, bool init, bool montrer)
{
    // A fresh opening of a hidden window forgets the transfer hives and the queens to cage.
    // ChangeRuche reopens a visible window, so it keeps them across hives.
    if (!isVisible()) {
        rCouv.clear();
        encagList.clear();
    }
    retraitMiel.clear();
    waitEnreg = 0;
    // Nothing of the previous session carries over: text typed last there,
    // its closing message.
    Retard.stop();
    MessageLab->clear();
    // Long histories show a waiting line first.
    if (mode == u'c' || mode == u'h')
        Montre({QStringLiteral("Patienter..")});
    // A new visit does not open when VisiteRucheMorte refuses the hive.
    if (mode == u'e' && ruche && !VisiteRucheMorte(box, *ruche))
        return false;
    // The workshop, found by its name or by its apiary sort, never opens here.
    if (!box || box->Nom == NomAtelier || box->rrSorte == RucherAtelier)
        return false;

    noEvent = true;
    Box = box;
    rrSource = box->Nom;
    cMod = mode;
    // Tout marks the two entry modes; most handlers return at once when it is false.
    Tout = mode == u'e' || mode == u'm';
    NewDate = false;
    Panneau->setVisible(Tout);
    BarreRecherche->setVisible(!Tout);
    ToHausse = -1;
    // Division is offered only in a new visit.
    Pages->setTabVisible(PgDivision, mode == u'e');
    InitListes();
    // A fresh session; both of its visits are then cleared before use.
    m_session = TSessionVisite();
    m_session.Visite.Clear(true);
    m_session.Origine.Clear(true);

    if (init) {
        // With no hive given, the date view "d" falls back to the apiary's first hive.
        Fvis = ruche;
        if (!Fvis && mode == u'd' && !box->Ruches.Items.isEmpty())
            Fvis = box->Ruches.Items.first();
    }
    // The enlarged window draws the hive's frames: their number is settled
    // before the plans are set up for them.
    if (montrer && TS().ZoomVisite && Tout && Fvis && !TailleRuchePourZoom(*box, *Fvis)) {
        // TailleRuchePourZoom refused, so nothing opens.
        noEvent = false;
        return false;
    }
    if (init) {
        // Fills the hive lists, partition labels and plans for the hive.
        if (Fvis && Tout)
            InitRuche();
        // The chooser is disabled once a hive is set; Enregistrer enables it again after a save.
        cboxRuche->setEnabled(!Fvis);
    }
    const QDate jour = JourVersDate(TJourDate(dat));
    // Display modes empty the date field.
    mjDate->setDate(mode == u'e' || mode == u'm' ? jour : QDate());

    // accepte decides, at the end, whether the pages are enabled.
    bool accepte = true;
    switch (mode.unicode()) {
    case 'e': {
        if (!Fvis) {
            noEvent = false;
            return false;
        }
        bEnreg->setText(QStringLiteral("Enregistrer"));
        Idx = -1;
        // Vider restores noEvent to the value it found. It is raised again here so the steps that
        // follow stay silent.
        Vider();
        noEvent = true;
        // Default counting period of 7 days, set after Vider emptied the field.
        edJourVar->setText(QStringLiteral("7"));
        setWindowTitle(QLatin1Char('"') + box->Nom + QStringLiteral("\" - Visite de ") + Fvis->NomR);
        Montre({QStringLiteral("\tVisite de ") + Fvis->NomR + QStringLiteral(" ..")});
        // Modifier reopens the day's stored visit in mode "m", Abandonner closes the editor, and
        // AutreDate or Invalide leave the pages locked. Libre and Ecraser open normally.
        switch (SecuDate(*Fvis, TJourDate(dat), rCouv)) {
        case ActionDate::Modifier:
            noEvent = false;
            // noEvent is lowered first because the nested Go raises and lowers it itself.
            return Go(QLatin1Char('m'), dat, box, Fvis, init, montrer);
        case ActionDate::Abandonner:
            noEvent = false;
            hide();
            return false;
        case ActionDate::AutreDate:
        case ActionDate::Invalide:
            accepte = false;
            break;
        default:
            break;
        }
        {
            // Overwriting the visit of that day starts from the counts before it.
            TVisite ecrasee;
            // vGet returns AucunIndex when no visit exists that day. Otherwise that visit is given
            // to ComptesAvantSession.
            const bool existe = Fvis->Visites.vGet(TJourDate(dat), ecrasee) != AucunIndex;
            m_avant = ComptesAvantSession(*Fvis, existe ? &ecrasee.VisData : nullptr);
        }
        break;
    }
    case 'm': {
        if (!Fvis) {
            noEvent = false;
            return false;
        }
        bEnreg->setText(QStringLiteral("Enr/Fermer"));
        // The visit of that date. Its index feeds EvolPanel, SecuEvol and the save.
        Idx = Fvis->Visites.idFromDate(TJourDate(dat));
        if (Idx == AucunIndex) {
            noEvent = false;
            Ui().Message(MsgAvertissement, QStringLiteral("Aucune visite n'a été trouvée pour ") + Fvis->NomR
                                               + QStringLiteral(" le ") + DateTexte(TJourDate(dat), 0)
                                               + QStringLiteral("\rImpossible de continuer"));
            return false;
        }
        Vider();
        noEvent = true;
        TVisite v;
        Fvis->Visites.vGet(Idx, v);
        // The visit as stored stays in Origine, apart from the edited copy, so the save can
        // compare the two.
        m_session.Origine = v;
        bool converti = false;
        // converti reports that Fill converted the stored visit. The save button is then lit
        // (waitEnreg = 1) so the converted form can be written back.
        FillControls(::Fill(v, Fvis, &converti));
        noEvent = true;
        m_session.Visite = v;
        setWindowTitle(QLatin1Char('"') + box->Nom + QStringLiteral("\" - Visite de ") + Fvis->NomR);
        Decode(QLatin1Char('m'));
        // The before/after count panel appears only when this is the hive's last visit.
        EvolPanel->setVisible(Idx == Fvis->Visites.Count() - 1);
        m_avant = ComptesAvantSession(*Fvis, &v.VisData);
        // A stored visit with an invalid date stays locked. Only the date field is enabled, and
        // ChangeDate unlocks the pages once a valid, free date is chosen.
        if (!DateValide(JourDeVisite(v.VisData))) {
            NewDate = true;
            accepte = false;
            Montre({QStringLiteral("Date invalide..."), QString(),
                    QStringLiteral("Corriger la date avant de saisir les modifications")});
            Ui().Message(MsgAvertissement, QStringLiteral("La date est incorrecte, veuillez la modifier"));
        }
        if (converti)
            waitEnreg = 1;
        break;
    }
    case 'c':
        // Here and for "o", dat is passed as a plain number, not converted to a day.
        Montre(HistComplet(*box, dat));
        setWindowTitle(QStringLiteral("Historique du rucher \"") + box->Nom + QLatin1Char('"'));
        break;
    case 'd':
        Montre(HistDate(*box, TJourDate(dat)));
        setWindowTitle(QStringLiteral("Visites du ") + DateTexte(TJourDate(dat), 1));
        break;
    case 'f':
        if (!ruche) {
            noEvent = false;
            return false;
        }
        Montre(HistDate(*box, TJourDate(dat), ruche));
        setWindowTitle(QStringLiteral("Visite de ") + ruche->NomR);
        break;
    case 'h':
    case 'r': // the same, queen-cell destinations on lines of their own
        if (!ruche) {
            noEvent = false;
            return false;
        }
        Montre(HistRuche(*ruche, mode));
        setWindowTitle(QStringLiteral("Historique de ") + ruche->NomR);
        break;
    case 'l':
        Montre(ListeInfos(*box));
        setWindowTitle(QStringLiteral("Liste des infoBulles"));
        break;
    case 'o':
        Montre(MouvCadres(*box, dat));
        setWindowTitle(QStringLiteral("Suivi sanitaire lié au mouvement de cadres"));
        break;
    default:
        noEvent = false;
        return false;
    }

    if (Tout) {
        // Enables or locks the pages. Saving starts enabled only when something is already
        // waiting, such as a converted visit.
        Valider(accepte);
        ActiveEnregistrement(waitEnreg > 0);
        // The queen number field shows only when it holds text; SaisieChange also shows it for the
        // fourth queen entry.
        edNum->setVisible(!edNum->text().isEmpty());
        // A new visit's date may be changed until something is entered.
        mjDate->setEnabled(mode == u'e' || NewDate);
        // Set after the controls are filled, so the treatment action follows the session's visit.
        cboxTraitAction->setCurrentIndex(LitChamp(m_session.Visite.VisData, CvArretTraitement) ? 1 : 0);
        // The label is "#" plus the session number; LitControles drops the "#" when reading it.
        ElevSesLab->setText(QLatin1Char('#') + QString::number(NumeroSessionElevage(*box, DateVisite(), mode == u'e')));
    }
    noEvent = false;
    if (Tout) {
        MajEvolution();
        MajHivernage();
        MajVarroa();
    }
    if (montrer) {
        // The zoomed window takes the screen's whole available area without a frame; closeEvent
        // puts the frame back.
        if (TS().ZoomVisite && Tout) {
            setWindowFlag(Qt::FramelessWindowHint, true);
            if (QScreen* s = screen())
                setGeometry(s->availableGeometry().x(), s->availableGeometry().y(), s->availableGeometry().width(),
                            s->availableGeometry().height());
        } else {
            // Entry modes get the wider window that holds the side panel.
            resize(Tout ? 915 : 600, HauteurDessin);
        }
        show();
        raise();
    }
    return true;
}

void TVisitForm::RafraichitMiels()
{
    // Reloads the honey kinds and keeps the chosen index if it is still inside the new list, else
    // leaves no entry. Signals are blocked meanwhile, so no entry change is reported.
    const bool avant = noEvent;
    noEvent = true;
    const int choisi = cboxMiels->currentIndex();
    const QSignalBlocker b(cboxMiels);
    cboxMiels->clear();
    cboxMiels->addItems(ListeMiels());
    cboxMiels->setCurrentIndex(choisi < cboxMiels->count() ? choisi : -1);
    noEvent = avant;
}

void TVisitForm::InitListes()
{
    const bool avant = noEvent;
    noEvent = true;
    cboxMiels->clear();
    cboxMiels->addItems(ListeMiels());
    cboxMiels->setCurrentIndex(-1);
    rgReine->clear();
    // Queen choices for a division exist only in a new visit of a known hive. AjoutDivision
    // removes the third one, the source hive's own queen, after it is used.
    if (cMod == u'e' && Fvis)
        rgReine->addItems({QStringLiteral("depuis un oeuf du CC"), QStringLiteral("dans une cellule royale"),
                           QStringLiteral("celle de la souche ") + Fvis->NomR, QStringLiteral("nouvelle, introduite"),
                           QStringLiteral("aucune, couvain operculé")});
    rgReine->setCurrentIndex(0);
    noEvent = avant;
}

void TVisitForm::InitRuche()
{
    cboxRucheEN->clear();
    cboxRuche->clear();
    cboxAjRuche->clear();
    // The swarm-source list and the hive chooser list every hive. Division targets are the empty
    // hives other than the visited one.
    for (TFigure* f : Box->Ruches.Items) {
        cboxRucheEN->addItem(f->NomR);
        cboxRuche->addItem(f->NomR);
        if (f != Fvis && f->vide())
            cboxAjRuche->addItem(f->NomR);
    }
    cboxRucheEN->setCurrentIndex(-1);
    cboxAjRuche->setCurrentIndex(-1);
    cboxRuche->setCurrentIndex(cboxRuche->findText(Fvis->NomR));
    RucheLab->setText(QStringLiteral("Ruche visitée"));
    InitListes();
    // The partitions the hive has can be removed.
    const int g = Fvis->PropRuche[PrPartitionGauche];
    const int d = Fvis->PropRuche[PrPartitionDroite];
    // Positions 1 to 12 count as a partition. Entry 0 of each partition list reads "Enlever" only
    // when the hive has one there, and is blank otherwise.
    const bool aGauche = g > 0 && g <= 12;
    const bool aDroite = d > 0 && d <= 12;
    cboxGauche->setItemText(0, aGauche ? QStringLiteral("Enlever") : QString());
    cboxDroit->setItemText(0, aDroite ? QStringLiteral("Enlever") : QString());
    PartGLab->setText(aGauche ? QString::number(g) : QStringLiteral("Aucune"));
    PartDLab->setText(aDroite ? QString::number(d) : QStringLiteral("Aucune"));
    InitPlans();
}

void TVisitForm::InitPlans()
{
    // Without a hive, bodies get 10 frames and supers 9.
    const int corps = Fvis ? Fvis->getCad(0) : 10;
    const int hausse = Fvis ? Fvis->getCad(1) : 9;
    for (int i = 0; i < NbElementsPlan; ++i)
        pr[i]->Init(i < 8 ? corps : hausse, i >= 8, 1.0);
    // Only the hive's bodies (at least one) and supers get a page.
    const int nCorps = Fvis ? qBound(1, Fvis->getP4(PrCorps), 8) : 1;
    const int nHausses = Fvis ? qBound(0, Fvis->getP4(PrHausses), 8) : 0;
    for (int i = 0; i < NbElementsPlan; ++i)
        clPlans->setTabVisible(i, i < 8 ? i < nCorps : i - 8 < nHausses);
    m_planSuggere = false;
    MajSuggestion();
}

// ---- Controls and values ---------------------------------------------------------

VisitInput TVisitForm::LitControles() const
{
    // Collects every control into one VisitInput for ::Encode. An empty list gives -1, except the
    // lists clamped to 0 below.
    VisitInput in;
    in.Date = DateVisite();
    in.Reine = Drapeaux(ccRnBox);
    in.NumeroReine = edNum->text();
    in.Couvain = Drapeaux(ccCouvBox);
    in.Population = cboxPopu->currentIndex();
    in.Comportement = cboxComport->currentIndex();
    in.Mortes = Drapeaux(ccMortes);
    in.TailleEssaim = cboxTailleEN->currentIndex();
    in.SorteEssaim = cboxPrimSec->currentIndex();
    in.ProvenanceEssaim = cboxProvEN->currentIndex();
    in.RucheEssaim = cboxRucheEN->currentText();

    in.Poids = edPoids->text();
    in.Mouvement = cboxMouv->currentIndex();
    in.Corps = cboxCorps->currentIndex();
    in.Hausses = cboxHausse->currentIndex();
    // Index 1 of the super-kind list means a "haussette".
    in.Haussette = cboxHaus->currentIndex() == 1;
    in.Grilles = cboxGAR->currentIndex();
    in.Miel = edRecMiel->text();
    in.SorteMiel = cboxMiels->currentIndex();
    in.Pollen = edRecPollen->text();
    in.Propolis = edRecPropo->text();
    in.GeleeRoyale = edRecGR->text();
    // The wintering lists and the action give 0 when empty; FillControls turns a stored 0 back
    // into no entry.
    in.GrilleEntree = qMax(0, cboxGrilleEntree->currentIndex());
    in.Isolation = qMax(0, cboxIsolation->currentIndex());
    in.CauseMort = qMax(0, cboxMort->currentIndex());

    in.CadresOccupes = cboxCadresOccupes->currentIndex();
    in.PartitionGauche = cboxGauche->currentIndex();
    in.PartitionDroite = cboxDroit->currentIndex();
    in.CireGaufree = cboxCCgauf->currentIndex();
    in.Amorce = cbAmorce->isChecked();
    in.Jambage = cbJambage->isChecked();
    in.Construits = cboxConstruits->currentIndex();
    in.PositionsCire = edPosCire->text();
    in.CouvainVu = cboxCCvus->currentIndex();
    in.CouvainAjout = cboxCCajout->currentIndex();
    in.CouvainEnleve = cboxCCenlev->currentIndex();
    in.AbeillesRetirees = cbRetBees->isChecked();
    in.ProvisionVue = cboxCPvus->currentIndex();
    in.ProvisionAjout = cboxCPajout->currentIndex();
    in.ProvisionEnleve = cboxCPenlev->currentIndex();
    in.SourcesCouvain = edSourcesCC->text();
    in.CiblesCouvain = edCiblesCC->text();
    in.SourcesProvision = edSourcesCP->text();
    in.CiblesProvision = edCiblesCP->text();

    in.Nourriture = edNourQuant->text();
    in.SorteNourriture = cboxNourSuc->currentIndex();
    in.Action = qMax(0, cboxTraitAction->currentIndex());
    in.Maladie = cboxMaladie->currentIndex();
    in.Dose = edDoseTrait->text();
    in.Medicament = cboxMedic->currentIndex();
    in.ReineTraitement = cboxRnTrait->currentIndex();
    in.Varroas = edVarroas->text();
    in.JoursVarroa = edJourVar->text();
    in.SuiteTraitement = cbSuiteTraitVar->isChecked();

    in.Session = ElevSesLab->text().mid(1);
    in.Couveuse = cbCouveuse->isChecked();
    in.Souche = edOrig->text();
    in.Greffees = edNGreff->text();
    in.Acceptees = edNaccept->text();
    in.Destinations = DestCRmemo->toPlainText();

    // Line breaks in the remarks are stored as '\r'.
    in.Remarques = NoteMemo->toPlainText().replace(QLatin1Char('\n'), QLatin1Char('\r'));
    in.AvecRemarques = Visib;

    in.Temperature = edTemp->text();
    in.Ciel = cboxCiel->currentIndex();
    in.Vent = cboxVent->currentIndex();
    in.DirectionVent = cboxDirVent->currentIndex();
    in.Sol = cboxSol->currentIndex();

    // A new visit takes the division lines from DivMemo. A modified visit keeps the stored 'D'
    // token, split on '£' (U+00A3).
    if (cMod == u'e')
        in.Division = DivMemo->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    else
        in.Division = m_session.Origine.GetToken(QLatin1Char('D')).split(QChar(0x00A3), Qt::SkipEmptyParts);
    // One plan per element, in plan order, so entry i is plan i.
    for (const TPlanRuche* p : pr)
        in.Plans << p->GetPlan(true);
    in.AvecPlans = Visib;
    return in;
}

void TVisitForm::FillControls(const VisitInput& in)
{
    // noEvent is saved and restored, so the fill is silent even when called while it is already
    // raised.
    const bool avant = noEvent;
    noEvent = true;
    PoseDrapeaux(ccRnBox, in.Reine);
    edNum->setText(in.NumeroReine);
    edNum->setVisible(!in.NumeroReine.isEmpty());
    PoseDrapeaux(ccCouvBox, in.Couvain);
    PoseIndex(cboxPopu, in.Population);
    PoseIndex(cboxComport, in.Comportement);
    PoseDrapeaux(ccMortes, in.Mortes);
    PoseIndex(cboxTailleEN, in.TailleEssaim);
    PoseIndex(cboxPrimSec, in.SorteEssaim);
    PoseIndex(cboxProvEN, in.ProvenanceEssaim);
    cboxRucheEN->setEditText(in.RucheEssaim);

    edPoids->setText(in.Poids);
    PoseIndex(cboxMouv, in.Mouvement);
    PoseIndex(cboxCorps, in.Corps);
    PoseIndex(cboxHausse, in.Hausses);
    cboxHaus->setCurrentIndex(in.Haussette ? 1 : 0);
    PoseIndex(cboxGAR, in.Grilles);
    edRecMiel->setText(in.Miel);
    PoseIndex(cboxMiels, in.SorteMiel);
    edRecPollen->setText(in.Pollen);
    edRecPropo->setText(in.Propolis);
    edRecGR->setText(in.GeleeRoyale);
    // A stored 0 shows as an empty wintering list.
    PoseIndex(cboxGrilleEntree, in.GrilleEntree ? in.GrilleEntree : -1);
    PoseIndex(cboxIsolation, in.Isolation ? in.Isolation : -1);
    PoseIndex(cboxMort, in.CauseMort ? in.CauseMort : -1);

    PoseIndex(cboxCadresOccupes, in.CadresOccupes);
    PoseIndex(cboxGauche, in.PartitionGauche);
    PoseIndex(cboxDroit, in.PartitionDroite);
    PoseIndex(cboxCCgauf, in.CireGaufree);
    cbAmorce->setChecked(in.Amorce);
    cbJambage->setChecked(in.Jambage);
    PoseIndex(cboxConstruits, in.Construits);
    edPosCire->setText(in.PositionsCire);
    PoseIndex(cboxCCvus, in.CouvainVu);
    PoseIndex(cboxCCajout, in.CouvainAjout);
    PoseIndex(cboxCCenlev, in.CouvainEnleve);
    // The "all bees removed" box shows only when brood frames were removed, as in SaisieChange.
    cbRetBees->setVisible(in.CouvainEnleve > 0);
    cbRetBees->setChecked(in.AbeillesRetirees);
    PoseIndex(cboxCPvus, in.ProvisionVue);
    PoseIndex(cboxCPajout, in.ProvisionAjout);
    PoseIndex(cboxCPenlev, in.ProvisionEnleve);
    edSourcesCC->setText(in.SourcesCouvain);
    edCiblesCC->setText(in.CiblesCouvain);
    edSourcesCP->setText(in.SourcesProvision);
    edCiblesCP->setText(in.CiblesProvision);

    edNourQuant->setText(in.Nourriture);
    PoseIndex(cboxNourSuc, in.SorteNourriture);
    cboxTraitAction->setCurrentIndex(in.Action);
    PoseIndex(cboxMaladie, in.Maladie);
    edDoseTrait->setText(in.Dose);
    PoseIndex(cboxMedic, in.Medicament);
    PoseIndex(cboxRnTrait, in.ReineTraitement);
    edVarroas->setText(in.Varroas);
    edJourVar->setText(in.JoursVarroa);
    cbSuiteTraitVar->setChecked(in.SuiteTraitement);

    if (!in.Session.isEmpty())
        ElevSesLab->setText(QLatin1Char('#') + in.Session);
    cbCouveuse->setChecked(in.Couveuse);
    edOrig->setText(in.Souche);
    edNGreff->setText(in.Greffees);
    edNaccept->setText(in.Acceptees);
    DestCRmemo->setPlainText(in.Destinations);

    NoteMemo->setPlainText(QString(in.Remarques).remove(QLatin1Char('\r')));

    edTemp->setText(in.Temperature);
    PoseIndex(cboxCiel, in.Ciel);
    PoseIndex(cboxVent, in.Vent);
    PoseIndex(cboxDirVent, in.DirectionVent);
    PoseIndex(cboxSol, in.Sol);

    DivMemo->setPlainText(in.Division.join(QLatin1Char('\n')));
    // Only stored plans replace the plans InitPlans set up; empty ones keep the fresh plan.
    for (int i = 0; i < NbElementsPlan; ++i)
        if (!in.Plans.value(i).isEmpty()) {
            pr[i]->SetPlan(in.Plans.value(i));
            // A stored plan stays reachable, whatever the hive holds today.
            clPlans->setTabVisible(i, true);
        }
    // Records the count entries just filled as the ones ControleElement returns to when a change
    // is declined.
    NoteElementsEntres();
    noEvent = avant;
}

void TVisitForm::Vider()
{
    const bool avant = noEvent;
    // Empties every page; the temperature is saved first and restored after.
    noEvent = true;
    const QString temperature = edTemp->text();
    for (int i = 0; i < Pages->count(); ++i) {
        QWidget* page = Pages->widget(i);
        for (QComboBox* c : page->findChildren<QComboBox*>()) {
            // Lists that always hold an entry go back to their first; the division target list
            // keeps its content.
            if (c == cboxHaus || c == cboxTraitAction || c == rgReine)
                c->setCurrentIndex(0);
            else if (c == cboxAjRuche)
                continue;
            else
                c->setCurrentIndex(-1);
        }
        for (QLineEdit* e : page->findChildren<QLineEdit*>())
            if (Propre(e))
                e->clear();
        for (QCheckBox* b : page->findChildren<QCheckBox*>())
            b->setChecked(false);
        for (QListWidget* l : page->findChildren<QListWidget*>())
            PoseDrapeaux(l, 0);
        for (QSpinBox* s : page->findChildren<QSpinBox*>())
            s->setValue(0);
    }
    cboxRucheEN->setEditText(QString());
    edTemp->setText(temperature);
    DestCRmemo->clear();
    DivMemo->clear();
    // Each session starts without remarks; "Autre ruche" puts them back
    // itself when the user keeps them from one hive to the next.
    NoteMemo->clear();
    cbRetBees->setVisible(false);
    infestVarLab->setVisible(false);
    // Resets the plans to the hive's frame counts and clears the applied-suggestion mark.
    InitPlans();
    NoteElementsEntres();
    noEvent = avant;
}

void TVisitForm::NoteElementsEntres()
{
    // The entry a count list returns to when the user declines a change.
    for (QComboBox* c : {cboxCorps, cboxHausse, cboxGAR})
        c->setProperty("avant", c->currentIndex());
}

TJourDate TVisitForm::DateVisite() const
{
    // Empty date fields (display modes) give whatever DateVersJour makes of a null date.
    return DateVersJour(mjDate->date());
}

void TVisitForm::Encode()
{
    if (!Fvis)
        return;
    // Writes the controls into the session's visit. The honey-log line is kept for the save.
    const TResultatEncodage r = ::Encode(LitControles(), m_session.Visite, Fvis->NomR);
    retraitMiel = r.RetraitMiel;
}

void TVisitForm::Decode(QChar mode)
{
    if (!Fvis)
        return;
    TContexteSynthese ctx = TContexteSynthese::DeRuche(*Fvis);
    // The synthesis is told the supers count before the session, the same m_avant that the count
    // panel uses.
    ctx.HaussesAvant = m_avant[EcHausses];
    bool converti = false;
    Montre(::Decode(m_session.Visite, mode, ctx, &converti));
    // A converted visit enables saving so the conversion can be stored.
    if (converti)
        ActiveEnregistrement(true);
}

void TVisitForm::Montre(const QStringList& lignes)
{
    // The lines are kept for Filtre and for Enregistrer's result messages. A new text always
    // starts unfiltered.
    m_lignes = lignes;
    m_filtre = false;
    const QString texte = lignes.join(QLatin1Char('\n'));
    if (texte.isEmpty())
        VisitMemo->clear();
    else
        VisitMemo->SetText(texte, true);
}

QString TVisitForm::Texte() const
{
    // Converts "\r\n" to "\n" and drops the final line break the view adds.
    QString t = VisitMemo->GetText().replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The view ends its last line.
    if (t.endsWith(QLatin1Char('\n')))
        t.chop(1);
    return t;
}

int TVisitForm::Valider(bool actif)
{
    // Enables or locks each page with its background colour, and counts the values entered: lists
    // with an entry (not those that always hold one, nor the division target), ticked lists, typed
    // fields except the days field that Go sets to 7, and non-blank remarks. SaisieChange uses the
    // count to decide whether there is something to save.
    int n = 0;
    const QColor fond = VersQColor(actif ? CouleurActif : CouleurInactif);
    for (int i = 0; i < Pages->count(); ++i) {
        QWidget* page = Pages->widget(i);
        page->setEnabled(actif);
        QPalette pal = page->palette();
        pal.setColor(QPalette::Base, fond);
        page->setPalette(pal);
        for (QComboBox* c : page->findChildren<QComboBox*>())
            if (c != cboxHaus && c != cboxTraitAction && c != rgReine && c != cboxAjRuche && c->currentIndex() >= 0)
                ++n;
        for (QListWidget* l : page->findChildren<QListWidget*>())
            if (Drapeaux(l) != 0)
                ++n;
        for (QLineEdit* e : page->findChildren<QLineEdit*>())
            if (Propre(e) && e != edJourVar && !e->text().isEmpty())
                ++n;
    }
    if (!NoteMemo->toPlainText().trimmed().isEmpty())
        ++n;
    return n;
}

void TVisitForm::ActiveEnregistrement(bool actif)
{
    bEnreg->setEnabled(actif);
    bAutreAction->setEnabled(actif);
    const TVisData& d = m_session.Visite.VisData;
    // Extending to other hives needs at least two hives and a visit that sets no body, super or
    // excluder entry.
    const bool extension = Box && Box->Ruches.Count() >= 2 && !ChampSaisi(d, CvCorps) && !ChampSaisi(d, CvHausses)
                           && !ChampSaisi(d, CvGrilles);
    const QList<QAction*> actions = bAutreAction->menu()->actions();
    // Entries 0 and 1 of the menu are the two extension actions; the photo actions follow only the
    // menu button's own state.
    actions.value(0)->setEnabled(actif && extension);
    actions.value(1)->setEnabled(actif && extension);
}

// ---- Changes ------------------------------------------------------------------------

void TVisitForm::SaisieChange(QObject* sender)
{
    // Ignores programmatic fills, display modes and the case with no hive. noEvent stays raised
    // while the reactions below change controls, so they do not re-enter.
    if (noEvent || !Tout || !Fvis)
        return;
    noEvent = true;
    if (sender == cboxPopu) {
        Population();
    } else if (sender == cboxCorps) {
        ControleElement(cboxCorps, EcCorps, QStringLiteral("corps"));
    } else if (sender == cboxHausse || sender == cboxHaus) {
        // With supers management on, an accepted supers entry is remembered in ToHausse.
        if (ControleElement(cboxHausse, EcHausses, QStringLiteral("hausses")) && TS().GestionHausses)
            ToHausse = cboxHausse->currentIndex();
    } else if (sender == cboxGAR) {
        ControleElement(cboxGAR, EcGrilles, QStringLiteral("grilles à reine"));
    } else if (sender == cboxCCenlev) {
        cbRetBees->setVisible(cboxCCenlev->currentIndex() > 0);
        if (cboxCCenlev->currentIndex() <= 0)
            cbRetBees->setChecked(false);
    } else if (sender == cboxTraitAction && cboxTraitAction->currentIndex() == 1) {
        ArretTraitement();
    } else if (sender == cboxRnTrait && cboxRnTrait->currentIndex() == 1 && cMod == u'e') {
        // encagList holds hive names, each followed by a comma; ValiderEtFermer drops the final
        // comma. Only a new visit adds to it, either through the second queen-treatment entry or
        // through the ninth queen entry.
        if (!encagList.contains(Fvis->NomR + QLatin1Char(',')))
            encagList += Fvis->NomR + QLatin1Char(',');
    } else if (sender == ccRnBox) {
        const int f = Drapeaux(ccRnBox);
        // The fourth queen entry shows the number field, which also stays visible while it holds
        // text.
        edNum->setVisible((f & (1 << 3)) || !edNum->text().isEmpty());
        if (cMod == u'e' && (f & (1 << 8)) && !encagList.contains(Fvis->NomR + QLatin1Char(',')))
            encagList += Fvis->NomR + QLatin1Char(',');
    }
    // Frames given or taken: the other hives.
    auto* c = qobject_cast<QComboBox*>(sender);
    // A transfer count of 1 or more (index 0 is "0") asks for the other hives. At most 8 names are
    // kept, and rCouv keeps them for SecuDate.
    if (c && !c->property("tag").toString().isEmpty() && c->currentIndex() > 0 && ChoixRuches) {
        QStringList candidats;
        for (const TFigure* f : Box->Ruches.Items)
            if (f != Fvis)
                candidats << f->NomR;
        const QStringList choisies = ChoixRuches(c->property("tag").toString(), candidats).mid(0, 8);
        // Maps the count list to its names field; the fourth list, honey frames removed, falls to
        // edCiblesCP.
        QLineEdit* noms = c == cboxCCajout ? edSourcesCC : c == cboxCCenlev ? edCiblesCC : c == cboxCPajout ? edSourcesCP : edCiblesCP;
        if (!choisies.isEmpty()) {
            noms->setText(choisies.join(QLatin1Char(',')));
            rCouv = noms->text();
        }
    }
    noEvent = false;

    if (Visib) {
        Encode();
        Decode(cMod);
        const int n = Valider(true);
        TVisite copie = m_session.Visite;
        // There is content when something is entered, or when a fresh decoding of a copy gives at
        // least 4 lines. The copy leaves the session's visit as Encode made it.
        const bool contenu = n > 0 || ::Decode(copie, QLatin1Char('e'), TContexteSynthese::DeRuche(*Fvis)).size() >= 4;
        if (contenu) {
            // waitEnreg counts the changes with content. From then on the date is locked and
            // saving is offered.
            ++waitEnreg;
            ActiveEnregistrement(true);
            mjDate->setEnabled(false);
        }
        MajEvolution();
        MajVarroa();
        MajHivernage();
    }
}

void TVisitForm::CoherenceCouvain(int ligne)
{
    // Rows are the bits of Drapeaux. Row 6 clears row 0, and row 2 clears row 1. Of rows 3 to 5
    // (mask 0x38) only the highest ticked stays: with 3 and 5 ticked, only 5 remains. When the
    // clicked row is one of 3 to 5, row 7 is also cleared.
    if (ligne < 0)
        return;
    const bool avant = noEvent;
    noEvent = true;
    int f = Drapeaux(ccCouvBox);
    if (f & (1 << 6))
        f &= ~1;
    if (f & (1 << 2))
        f &= ~(1 << 1);
    const int cellules = f & 0x38;
    if (cellules) {
        // Only the last kind of cell in the list stays.
        const int garde = cellules & (1 << 5) ? 1 << 5 : cellules & (1 << 4) ? 1 << 4 : 1 << 3;
        f = (f & ~0x38) | garde;
        if (ligne >= 3 && ligne <= 5)
            f &= ~(1 << 7);
    }
    PoseDrapeaux(ccCouvBox, f);
    noEvent = avant;
    // Reported after noEvent is restored, so SaisieChange sees a user change.
    SaisieChange(ccCouvBox);
}

bool TVisitForm::ControleElement(QComboBox* c, ElementCompte e, const QString& nom)
{
    // First, ControleChoix may refuse the entry for the counts before the visit; the list is then
    // emptied. Next, SecuEvol may ask to undo it, which restores the previous entry. Otherwise the
    // entry becomes the new previous one and the hive page is shown. Returns true only when the
    // entry stays.
    const int entree = c->currentIndex();
    const QString refus = ControleChoix(e, entree, cboxHaus->currentIndex() == 1, m_avant, Fvis->NomR);
    // -1 when NoteElementsEntres has not yet recorded an entry for this list.
    const int precedent = c->property("avant").isValid() ? c->property("avant").toInt() : -1;
    if (!refus.isEmpty()) {
        Ui().Message(MsgAvertissement, refus);
        // This runs under SaisieChange's raised noEvent, so resetting the list does not re-enter
        // the check.
        c->setCurrentIndex(-1);
        c->setProperty("avant", -1);
        return false;
    }
    if (SecuEvol(*Fvis, Idx, cMod, nom)) {
        c->setCurrentIndex(precedent);
        return false;
    }
    c->setProperty("avant", entree);
    Pages->setCurrentIndex(PgRuche);
    return true;
}

void TVisitForm::MajEvolution()
{
    // The counts before the visit and those after applying the session's visit, as in ActProps.
    const TComptes c = ActProps(m_avant, m_session.Visite.VisData);
    for (int i = 0; i < 3; ++i) {
        EvolLab[i]->setText(QString::number(c.avant[i]));
        EvolLab[i + 3]->setText(QString::number(c.apres[i]));
    }
    // Supers entry 5 and excluder entry 3 leave their "before" label empty.
    if (cboxHausse->currentIndex() == 5)
        EvolLab[1]->clear();
    if (cboxGAR->currentIndex() == 3)
        EvolLab[2]->clear();
}

void TVisitForm::MajHivernage()
{
    // The wintering box is usable only for a winter date and while the pages are enabled; its
    // title and colour follow the date.
    const bool hiver = EnHivernage(DateVisite());
    ActHivernage->setEnabled(hiver && Pages->isEnabled());
    ActHivernage->setTitle(hiver ? QStringLiteral(" Hivernage en cours ") : QStringLiteral(" Hivernage terminé "));
    ActHivernage->setStyleSheet(QStringLiteral("QGroupBox { color: %1; }")
                                    .arg(VersQColor(hiver ? 8912054 : 10526975).name()));
}

void TVisitForm::MajVarroa()
{
    const QString n = edVarroas->text().trimmed();
    // An empty count is passed as -1; an empty days field reads as 0.
    const TEvalVarroa r = EvalVarroa(n.isEmpty() ? -1 : n.toInt(), edJourVar->text().toInt(), DateVisite(),
                                     cbSuiteTraitVar->isChecked(), cMod == u'e');
    infestVarLab->setVisible(r.visible);
    infestVarLab->setText(QString(r.texte).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    if (r.fond)
        infestVarLab->setStyleSheet(QStringLiteral("background: %1; color: %2;")
                                        .arg(VersQColor(r.fond).name(), VersQColor(r.encre).name()));
    else
        infestVarLab->setStyleSheet(QString());
}

void TVisitForm::ArretTraitement()
{
    // Copies the hive's last slow treatment before the visit date into the disease, medicine and
    // dose fields. Nothing happens when none is found.
    const TTraitementLent t = DernierTraitementLent(*Fvis, DateVisite());
    if (!t.trouve)
        return;
    PoseIndex(cboxMaladie, t.maladie);
    PoseIndex(cboxMedic, t.medicament);
    edDoseTrait->setText(DecimalTexte(t.dose));
    // When idRempliss is 4, the user may clear the frame colour at once. An undo step is recorded
    // first and the box is marked modified.
    if (Fvis->idRempliss == 4) {
        if (Ui().Message(MsgQuestion, TexteTraitementLent(t) + QStringLiteral("\r\rDécolorer l'encadrement de ")
                                          + Fvis->NomR + QStringLiteral(" maintenant ?"))
            == RepOui) {
            EtapeAnnulation(*Box);
            Fvis->idRempliss = 0;
            Box->Modified = true;
        }
    } else {
        Ui().Message(MsgInformation, TexteTraitementLent(t));
    }
}

void TVisitForm::Population()
{
    // Population entry 0 asks about dead bees. Answer 1 to 5 adds that cause to the remarks
    // (answer 3 gives "Colonie morte : Loque américaine"), 6 asks for it in the remarks, and
    // declining the question records "Désertion".
    const int p = cboxPopu->currentIndex();
    if (p == 0) {
        if (Ui().Message(MsgQuestion, QStringLiteral("Abeilles mortes trouvées ?")) == RepOui) {
            static const QStringList causes{QString(), QStringLiteral("Famine"), QStringLiteral("Mycose"),
                                            QStringLiteral("Loque américaine"), QStringLiteral("Loque européenne"),
                                            QStringLiteral("Intoxication")};
            const int c = Ui().Choisir(QStringLiteral("Avez-vous une idée de la cause\rde cette mortalité ?"),
                                       QStringLiteral("Non|Plus de nourriture|Mycose|Loque américaine|Loque Européenne|"
                                                      "Intoxication|Autre|"),
                                       QString());
            if (c >= 1 && c <= 5)
                AjouteRemarque(QStringLiteral("Colonie morte : ") + causes[c]);
            else if (c == 6)
                Ui().Message(MsgInformation, QStringLiteral("Indiquer la cause dans les remarques"));
            Pages->setCurrentIndex(PgAbeilles);
            ccMortes->setFocus();
        } else {
            AjouteRemarque(QStringLiteral("Désertion"));
        }
    } else if (p == 1 || p == 2) {
        // For entries 1 and 2, answers 2 to 7 add their text (answer 4 gives "Varroase à
        // traiter"). Answer 1, queen absent, opens the queen window instead.
        static const QStringList textes{QString(), QString(), QStringLiteral("Reine déficiente"),
                                        QStringLiteral("Mycose constatée"), QStringLiteral("Varroase à traiter"),
                                        QStringLiteral("Loque américaine; Prévenir les services sanitaires"),
                                        QStringLiteral("Loque européenne; Prévenir les services sanitaires"),
                                        QStringLiteral("Intoxication ...")};
        const int c = Ui().Choisir(QStringLiteral("Avez-vous une idée de la cause\rde cette anomalie de population ?"),
                                   QStringLiteral("Non|Reine absente|Reine déficiente|Une mycose|Trop de varroas|"
                                                  "Loque américaine|Loque Européenne|Intoxication|Autre|"),
                                   QString());
        if (c >= 2 && c <= 7) {
            AjouteRemarque(textes[c]);
        } else if (c == 1) {
            Pages->setCurrentIndex(PgAbeilles);
            if (Fvis)
                Fenetre::Reine(*Fvis);
        }
    }
}

void TVisitForm::AjouteRemarque(const QString& texte)
{
    // Replaces blank remarks or adds the text on a new line. noEvent keeps the remarks' delayed
    // handler from firing.
    const bool avant = noEvent;
    noEvent = true;
    const QString t = NoteMemo->toPlainText();
    NoteMemo->setPlainText(t.trimmed().isEmpty() ? texte : t + QLatin1Char('\n') + texte);
    noEvent = avant;
}

void TVisitForm::ChangeDate()
{
    // A new visit re-runs the date check. Libre and Ecraser unlock the pages, Modifier reopens the
    // stored visit, Abandonner hides, and any other outcome locks and stops. A visit with an
    // invalid stored date needs a valid date with no visit yet.
    if (noEvent || !Tout || !Fvis)
        return;
    const TJourDate d = DateVisite();
    if (cMod == u'e') {
        switch (SecuDate(*Fvis, d, rCouv)) {
        case ActionDate::Libre:
        case ActionDate::Ecraser:
            Valider(true);
            break;
        case ActionDate::Modifier:
            Go(QLatin1Char('m'), d, Box, Fvis, true, true);
            return;
        case ActionDate::Abandonner:
            hide();
            return;
        default:
            Valider(false);
            return;
        }
    } else if (NewDate) {
        if (!DateValide(d, true) || Fvis->Visites.idFromDate(d) != AucunIndex) {
            Valider(false);
            return;
        }
        m_session.NewDate = true;
        Valider(true);
    }
    MajHivernage();
    // After any accepted date, the visit is re-encoded and redrawn with it.
    Encode();
    Decode(cMod);
}

void TVisitForm::ChangeRuche(int index)
{
    if (noEvent || !Box || index < 0)
        return;
    // Finds the hive by its name; if two hives share a name, the last one wins.
    const QString nom = cboxRuche->itemText(index);
    TFigure* f = nullptr;
    for (TFigure* r : Box->Ruches.Items)
        if (r->NomR == nom)
            f = r;
    if (!f || f == Fvis)
        return;
    Box->FCour = f;
    // Remarks carry over to the next hive only with TS().Conserver, and then only for a new visit.
    // The temperature is always cleared.
    if (!TS().Conserver)
        NoteMemo->clear();
    edTemp->clear();
    // Go refills the chooser with every hive, so the names still offered are saved first.
    const QStringList restantes = [this] {
        QStringList l;
        for (int i = 0; i < cboxRuche->count(); ++i)
            l << cboxRuche->itemText(i);
        return l;
    }();
    const TJourDate d = DateVisite();
    const QString remarques = NoteMemo->toPlainText();
    Go(cMod, d, Box, f, true, true);
    if (TS().Conserver && cMod == u'e') {
        NoteMemo->setPlainText(remarques);
    }
    // The hives already done stay out of the chooser.
    noEvent = true;
    // Walks down so each removal leaves the indexes still to visit unchanged.
    for (int i = cboxRuche->count() - 1; i >= 0; --i)
        if (!restantes.contains(cboxRuche->itemText(i)))
            cboxRuche->removeItem(i);
    cboxRuche->setCurrentIndex(cboxRuche->findText(f->NomR));
    noEvent = false;
}

void TVisitForm::AjoutDivision()
{
    const QString cible = cboxAjRuche->currentText();
    if (cible.isEmpty())
        return;
    const int cc = edCC->value(), cp = edCP->value(), cv = edCV->value();
    // With target "T1", 2 brood frames, 1 honey frame, no empty frame and the first queen entry,
    // the line is "T1: 2CC, 1CP, reine depuis un oeuf du CC". Removing "celle " turns the third
    // entry into "reine de la souche ...".
    QString ligne = cible + QStringLiteral(": ");
    if (cc)
        ligne += QString::number(cc) + QStringLiteral("CC, ");
    if (cp)
        ligne += QString::number(cp) + QStringLiteral("CP, ");
    if (cv)
        ligne += QString::number(cv) + QStringLiteral("CV, ");
    ligne += QStringLiteral("reine ") + rgReine->currentText().remove(QStringLiteral("celle "));
    DivMemo->appendPlainText(ligne);
    noEvent = true;
    // The frames given are added to the "removed" counts of this hive, an empty list counting as 0
    // and the total capped at 12. With 3 already there and 2 added, the entry becomes 5. Empty
    // frames are not counted.
    auto ajoute = [](QComboBox* c, int n) { c->setCurrentIndex(qMin(qMax(c->currentIndex(), 0) + n, 12)); };
    // The target joins the names field once, even over several lines.
    auto nomme = [&cible](QLineEdit* e) {
        QStringList l = e->text().split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (!l.contains(cible))
            l << cible;
        e->setText(l.join(QLatin1Char(',')));
    };
    if (cc) {
        ajoute(cboxCCenlev, cc);
        nomme(edCiblesCC);
    }
    if (cp) {
        ajoute(cboxCPenlev, cp);
        nomme(edCiblesCP);
    }
    // The source's own queen can go to a single target, so her entry goes once chosen.
    if (rgReine->currentIndex() == 2)
        rgReine->removeItem(2);
    // A target gets one line; it leaves the list and the status tells how many remain.
    cboxAjRuche->removeItem(cboxAjRuche->currentIndex());
    cboxAjRuche->setCurrentIndex(-1);
    noEvent = false;
    const int reste = cboxAjRuche->count();
    const QString s = Pluriel(reste);
    Ui().Status(reste > 0 ? QStringLiteral("Il reste ") + QString::number(reste) + QStringLiteral(" ruchette") + s
                                + QStringLiteral(" vide") + s + QStringLiteral(" à garnir")
                          : QStringLiteral("Toutes les ruchettes préparées ont été utilisées"));
    SaisieChange(DivMemo);
}

void TVisitForm::AnnuleDivision()
{
    // Clears the removed counts, the names and the summary. Targets already taken from the list
    // stay out.
    noEvent = true;
    cboxCCenlev->setCurrentIndex(-1);
    cboxCPenlev->setCurrentIndex(-1);
    edCV->setValue(0);
    DivMemo->clear();
    edCiblesCC->clear();
    edCiblesCP->clear();
    noEvent = false;
    SaisieChange(DivMemo);
}

// ---- Saving ---------------------------------------------------------------------------

TResultatSauvegarde TVisitForm::Enregistrer(int tag)
{
    TResultatSauvegarde r;
    if (!Box || !Fvis || !Tout)
        return r;
    QList<TFigure*> autres;
    // Tag 1 lets the user pick hives; tag 2 takes the apiary's other hives through AutresRuches.
    if (tag == 1) {
        QStringList candidats;
        for (const TFigure* f : Box->Ruches.Items)
            if (f != Fvis)
                candidats << f->NomR;
        const QStringList choisies =
            ChoixRuches ? ChoixRuches(QStringLiteral("X"), candidats) : QStringList();
        for (TFigure* f : Box->Ruches.Items)
            if (choisies.contains(f->NomR))
                autres << f;
    } else if (tag == 2) {
        autres = AutresRuches(*Box, Fvis);
    }
    // Text still waiting for the delay is read by Encode right after, so the pending report is
    // dropped.
    Retard.stop();
    Encode();
    m_session.Box = Box;
    m_session.Ruche = Fvis;
    m_session.Mode = cMod;
    m_session.Idx = Idx;
    m_session.NewDate = NewDate;
    m_session.Visible = Visib;
    m_session.RetraitMiel = retraitMiel;
    m_session.Avant = m_avant;
    // Counts follow the visit for a new visit or for the hive's last visit only.
    m_session.ComptesModifiables = cMod == u'e' || Idx == Fvis->Visites.Count() - 1;
    r = ::Enregistre(m_session, autres);
    QStringList lignes = m_lignes;
    // A tag 1 save with no hive picked says so in the result lines.
    if (tag == 1 && autres.isEmpty() && r.etat == Sauvegarde::Enregistree)
        r.lignes << QString() << QStringLiteral("Aucune ruche-cible n'est ajoutée");
    switch (r.etat) {
    case Sauvegarde::Refusee:
        return r;
    // The "saved" line is written here only when the next-hive lines below will not write it.
    case Sauvegarde::Videe:
        // Said once: by the next-hive lines below, or here.
        if (r.fermer || cMod != u'e' || !Visib)
            lignes << QString() << QStringLiteral("Visite de ") + Fvis->NomR + QStringLiteral(" enregistrée.");
        break;
    case Sauvegarde::Vide:
        lignes << r.lignes;
        break;
    case Sauvegarde::Enregistree:
        lignes << r.lignes;
        break;
    }
    // Except when there was nothing to save, the form locks, the change counter resets and
    // VisiteEnregistree is emitted.
    if (r.etat != Sauvegarde::Vide) {
        ActiveEnregistrement(false);
        Valider(false);
        waitEnreg = 0;
        emit VisiteEnregistree();
    }
    // A modified visit closes the editor after showing the result.
    if (r.fermer) {
        Montre(lignes);
        hide();
        return r;
    }
    // The next hive.
    noEvent = true;
    // Hives the visit was extended to leave the chooser. With at most one left, the session is
    // reported finished.
    for (const QString& n : r.etendues)
        cboxRuche->removeItem(cboxRuche->findText(n));
    if (!r.etendues.isEmpty() && cboxRuche->count() <= 1) {
        lignes << QStringLiteral("Toutes ruches traitées: Visite terminée");
        RucheLab->setText(QStringLiteral("Ruches"));
    }
    // After a new visit, the visited hive leaves the chooser, the chooser is emptied, and the
    // message tells what can be done next.
    if (cMod == u'e' && Visib) {
        cboxRuche->removeItem(cboxRuche->findText(Fvis->NomR));
        cboxRuche->setCurrentIndex(-1);
        QString message;
        if (cboxRuche->count() == 0) {
            message = QStringLiteral("Toutes les ruches ont été traitées.");
            RucheLab->setText(QStringLiteral("Terminé"));
        } else if (tag == 1) {
            message = QStringLiteral("Choisir les ruches-cible...");
            RucheLab->setText(QStringLiteral("Autre ruche ?"));
        } else {
            message = QStringLiteral("Vous pouvez fermer ou passer à une autre ruche.");
            RucheLab->setText(QStringLiteral("Autre ruche ?"));
        }
        if (r.etat != Sauvegarde::Vide)
            lignes << QString() << QStringLiteral("Visite de ") + Fvis->NomR + QStringLiteral(" enregistrée.");
        lignes << message << QString() << QString();
        MessageLab->setText(message);
        cboxRuche->setEnabled(cboxRuche->count() > 0);
    }
    noEvent = false;
    Montre(lignes);
    return r;
}

void TVisitForm::ValiderEtFermer()
{
    // The queens to cage go to the caging window without the last comma before the close, whose
    // event may still offer to save.
    if (!encagList.isEmpty()) {
        QString l = encagList;
        l.chop(1);
        Fenetre::Encagement(l, DateVisite());
    }
    close();
}

void TVisitForm::closeEvent(QCloseEvent* e)
{
    // Offers to save only in entry modes while saving is still enabled.
    if (Tout && bEnreg->isEnabled()
        && Ui().Message(MsgQuestion, QStringLiteral("Enregistrer les modifications ?")) == RepOui)
        Enregistrer(0);
    bEnreg->setEnabled(false);
    VisitMemo->clear();
    m_lignes.clear();
    // Resets the frameless flag and the opacity, so the next opening starts from a normal window.
    setWindowFlag(Qt::FramelessWindowHint, false);
    setWindowOpacity(1.0);
    e->accept();
    emit Fermee();
}

// ---- Text area ---------------------------------------------------------------------------

bool TVisitForm::eventFilter(QObject* o, QEvent* e)
{
    // Keys in the synthesis: "c" copies all, "p" prints, "+" and "-" zoom, and other printable
    // keys only show a message. Other keys pass on.
    if (o == VisitMemo && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text().toLower();
        if (t == u"c") {
            VisitMemo->CopieTout();
        } else if (t == u"p") {
            Imprime();
        } else if (t == u"+" || t == u"-") {
            keyPressEvent(k);
        } else if (!t.isEmpty() && t.at(0).isPrint()) {
            Ui().Message(MsgInformation, QStringLiteral("Impossible d'écrire directement dans ce texte.\r"
                                                        "Seules les commandes (C, E, P) sont acceptées."));
        } else {
            return false;
        }
        return true;
    }
    // In entry modes, a click on a heading ":Title" opens the page with that title, among pages 0
    // to PgMeteo.
    if (o == VisitMemo->viewport() && e->type() == QEvent::MouseButtonRelease && Tout) {
        // A heading of the synthesis opens its page.
        const QString ligne = TexteSource(VisitMemo->textCursor().block());
        if (ligne.startsWith(QLatin1Char(':')))
            for (int i = 0; i <= PgMeteo; ++i)
                if (ligne.mid(1) == Pages->tabText(i))
                    Pages->setCurrentIndex(i);
    }
    // Keys on lists inside the pages go to ToucheListe; only non-editable lists were given this
    // filter by Relie.
    if (e->type() == QEvent::KeyPress && Tout && o->isWidgetType() && qobject_cast<QComboBox*>(o)
        && Pages->isAncestorOf(static_cast<QWidget*>(o)))
        return ToucheListe(static_cast<QComboBox*>(o), static_cast<QKeyEvent*>(e));
    if (o == NoteMemo && e->type() == QEvent::KeyPress) {
        // Characters reserved by the visit storage.
        const QString t = static_cast<QKeyEvent*>(e)->text();
        // A key whose text starts with one of these characters is dropped.
        if (!t.isEmpty() && QStringLiteral("²:£$µ#~|").contains(t.at(0)))
            return true;
    }
    return QWidget::eventFilter(o, e);
}

bool TVisitForm::ToucheListe(QComboBox* c, QKeyEvent* k)
{
    // Backspace clears the entry (lists that always hold one go back to
    // their first); on the frames page digits pick an entry; no other
    // typing. Moving keys keep their work.
    if (k->key() == Qt::Key_Backspace) {
        // Returning true swallows the key.
        c->setCurrentIndex(c == cboxHaus || c == cboxTraitAction || c == rgReine ? 0 : -1);
        return true;
    }
    const QString t = k->text();
    if (t.isEmpty() || !t.at(0).isPrint() || t.at(0).isSpace())
        return false;
    // Digits on the frames page pass to the list's own keyboard search, so typing "5" picks "5" in
    // a 0 to 12 list.
    if (t.at(0).isDigit() && Pages->indexOf(Pages->currentWidget()) == PgCadres
        && Pages->widget(PgCadres)->isAncestorOf(c))
        return false;
    Ui().Message(MsgInformation, QStringLiteral("Impossible d'écrire directement ici\rChoisir dans la liste\r"
                                                "Seule la touche <-- est utilisable (pour effacer)"));
    return true;
}

void TVisitForm::keyPressEvent(QKeyEvent* e)
{
    // "+" and "-" zoom; every other key gets the default handling.
    const QString t = e->text();
    if (t != u"+" && t != u"-") {
        QWidget::keyPressEvent(e);
        return;
    }
    Zoom(t == u"+");
}

void TVisitForm::Zoom(bool plus)
{
    // A zoomed window scales its font by 1.1 or 0.9, kept between the application's size and twice
    // it: from 9 points the limit is 18. Otherwise the window's opacity moves in steps of 10/255,
    // from 100/255 up to 1.
    if (TS().ZoomVisite && Tout) {
        // The enlarged window zooms its texts.
        QFont f = font();
        const double taille = f.pointSizeF() * (plus ? 1.1 : 0.9);
        const double base = QApplication::font().pointSizeF();
        f.setPointSizeF(qBound(base, taille, base * 2));
        setFont(f);
    } else {
        const int alpha = qBound(100, int(windowOpacity() * 255) + (plus ? 10 : -10), 255);
        setWindowOpacity(alpha / 255.0);
    }
}

void TVisitForm::MenuTexte(const QPoint& pos)
{
    QMenu menu(this);
    QMenu* filtre = menu.addMenu(QStringLiteral("&Filtrer"));
    // Filtering is offered only for the "c", "d" and "h" texts, and only once per displayed text.
    filtre->setEnabled((cMod == u'c' || cMod == u'd' || cMod == u'h') && !m_filtre);
    // Matching is case-sensitive, so "récolt" finds both "récolte" and "récoltes".
    const QList<std::pair<QString, QString>> entrees = {
        {QStringLiteral("Candi"), QStringLiteral("candi")},     {QStringLiteral("Hausse"), QStringLiteral("hausse")},
        {QStringLiteral("Poids"), QStringLiteral("Poids")},     {QStringLiteral("Récolte"), QStringLiteral("récolt")},
        {QStringLiteral("Reine"), QStringLiteral("Reine")},     {QStringLiteral("Sirop"), QStringLiteral("sirop")},
        {QStringLiteral("Traitement"), QStringLiteral("Traitement")}, {QStringLiteral("Varroa"), QStringLiteral("varroa")}};
    for (const auto& [titre, mot] : entrees)
        filtre->addAction(titre, this, [this, mot] { Filtre(mot); });
    menu.addAction(QStringLiteral("&Copier tout C"), this,
                   [this] { VisitMemo->CopieTout(); });
    QMenu* exporte = menu.addMenu(QStringLiteral("&Exporter en"));
    exporte->addAction(QStringLiteral("&TXT"), this, [this] { Exporte(QStringLiteral("txt")); });
    exporte->addAction(QStringLiteral("&RTF"), this, [this] { Exporte(QStringLiteral("rtf")); });
    exporte->addAction(QStringLiteral("&HTML"), this, [this] { Exporte(QStringLiteral("html")); });
    menu.addAction(QStringLiteral("Im&primer     P"), this, &TVisitForm::Imprime);
    menu.exec(VisitMemo->mapToGlobal(pos));
}

void TVisitForm::Filtre(const QString& mot)
{
    // Keeps the first line and skips the second. After that, each matching line is kept, preceded
    // once by the last "=====" or "-----" line seen. With lines [title, x, "=====A", "Poids 3",
    // "Reine"] and "Poids", the result is [title, "=====A", "Poids 3"].
    if (m_filtre || m_lignes.isEmpty())
        return;
    QStringList l{m_lignes.first()};
    QString entete;
    for (int i = 2; i < m_lignes.size(); ++i) {
        const QString& s = m_lignes.at(i);
        if (s.contains(QStringLiteral("==========")) || s.contains(QStringLiteral("-----"))) {
            entete = s;
            continue;
        }
        if (s.contains(mot)) {
            if (!entete.isEmpty())
                l << entete;
            entete.clear();
            l << s;
        }
    }
    // Montre clears m_filtre, so it is set after it; the menu then stays locked until another text
    // is shown.
    Montre(l);
    m_filtre = true;
}

void TVisitForm::Exporte(const QString& sorte)
{
    const QString nom = QFileDialog::getSaveFileName(this, QStringLiteral("Exporter en ") + sorte.toUpper(),
                                                     RacineDonnees(), QStringLiteral("*.") + sorte);
    if (nom.isEmpty())
        return;
    QByteArray data;
    // Text goes out in CP1252 without the view's markers, RTF is built from the document, and any
    // other sort writes the view's HTML.
    if (sorte == u"txt")
        data = Cp1252::Encode(TexteSansMarqueurs(VisitMemo->GetText()));
    else if (sorte == u"rtf")
        data = EcritRtf(*VisitMemo->document());
    else
        data = VisitMemo->HtmlFichier();
    QSaveFile f(nom);
    // QSaveFile replaces the file only on commit, so a failed write leaves any existing file as it
    // was.
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit())
        Ui().Message(MsgErreur, QStringLiteral("Impossible d'écrire ") + nom);
}

void TVisitForm::Imprime()
{
    QPrinter imprimante;
    QPrintDialog d(&imprimante, this);
    if (d.exec() == QDialog::Accepted)
        VisitMemo->print(&imprimante);
}

void TVisitForm::Cherche()
{
    const QString t = cboxSearch->currentText();
    if (t.isEmpty())
        return;
    // Flags: 1 for whole words, 2 for case, 4 to wrap to the start. The loop counter is reset
    // before each search.
    VisitMemo->nBoucle = 0;
    VisitMemo->SearchAndSelect(t, (cbMotsEntiers->isChecked() ? 1 : 0) | (cbCasse->isChecked() ? 2 : 0)
                                      | (cbBoucler->isChecked() ? 4 : 0));
    // The search joins the history, and the list is refilled with its signals blocked.
    AjouteRecherche(TS().ListeRecherche, t);
    const bool avant = cboxSearch->blockSignals(true);
    cboxSearch->clear();
    cboxSearch->addItems(TS().ListeRecherche);
    cboxSearch->setCurrentIndex(0);
    cboxSearch->blockSignals(avant);
}

// ---- Remarks menu ---------------------------------------------------------------------------

void TVisitForm::MenuRemarques(const QPoint& pos)
{
    // The menu file must exist. It is re-read only when its modification time differs from the
    // last one read.
    const QString chemin = FichierRemarques();
    const QFileInfo info(chemin);
    if (!info.exists()) {
        Ui().Message(MsgAvertissement, QStringLiteral("Le fichier\r") + chemin
                                           + QStringLiteral("\rn'a pas été trouvé\r\rImpossible de continuer"));
        return;
    }
    const qint64 age = info.lastModified().toMSecsSinceEpoch();
    if (age != m_ageRemarques) {
        QFile f(chemin);
        // The time is stored even when opening fails, so the file is tried again only after it
        // changes.
        if (f.open(QIODevice::ReadOnly))
            m_menuRemarques = LitMenuRemarques(Cp1252::Decode(f.readAll()));
        m_ageRemarques = age;
    }
    QMenu menu(this);
    // One submenu per section; an entry inserts its text at the cursor of the remarks.
    for (const TRubriqueRemarques& r : m_menuRemarques) {
        QMenu* sous = menu.addMenu(r.titre);
        for (const QString& e : r.entrees)
            sous->addAction(e, this, [this, e] { NoteMemo->insertPlainText(TexteEntreeRemarque(e)); });
    }
    menu.addSeparator();
    // Opens the menu file itself with the system's default program.
    menu.addAction(QStringLiteral("Modifier ce menu"), this,
                   [chemin] { QDesktopServices::openUrl(QUrl::fromLocalFile(chemin)); });
    menu.exec(NoteMemo->mapToGlobal(pos));
}
