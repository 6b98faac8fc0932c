/*
 * Builds and runs the modal general-options dialog, whose eleven tab pages of widgets mirror the
 * fields of a TSettings record. Prepare fills the widgets from TS() through Remplit and loads the
 * remarks menu from its file. accept copies the widgets back through Ecrit, applies the side
 * effects (backup folders, colours, beep, phone notice, piles of supers) and then calls Applique.
 * The flag m_remplissage is raised while code fills the widgets, so that change handlers neither
 * mark edits nor beep. A factory reset waits in m_usine and reaches TS() only on OK, while reject
 * writes nothing back from the widgets.
 */
#include "dialogs/OptionForm.h"

#include "core/Cp1252.h"
#include "core/Dialogue.h"
#include "core/Fichiers.h"
#include "core/JourDate.h"
#include "core/Utilisateur.h"
#include "net/Internet.h"
#include "phone/LienTelephone.h"
#include "phone/ReglagesTelephone.h"
#include "platform/EcritureSure.h"
#include "reports/RichTextView.h"
#include "settings/Dossiers.h"
#include "settings/ErreurEcriture.h"
#include "settings/ReglesOptions.h"
#include "supers/StockHausses.h"
#include "visits/AideSaisie.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextBlock>
#include <QVBoxLayout>

using namespace Options;

namespace {

// Captions written with "\r" as line breaks.
QString Texte(const char* t)
{
    // Every carriage return becomes a newline, so "Taille des\rtextes ajoutés" shows on two label
    // lines.
    return QString::fromUtf8(t).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// Each button's id is its position in items, so a stored setting such as 0, 1 or 2 is used
// directly as the id to check or read back. The group is parented to the box, which the caller's
// layout then owns.
QGroupBox* Radios(const QString& titre, const QStringList& items, QButtonGroup*& groupe, const QString& nom,
                  QWidget* parent, bool horizontal = false)
{
    auto* boite = new QGroupBox(titre, parent);
    boite->setObjectName(nom);
    // Both layouts share QBoxLayout, so the one loop below fills either direction.
    QBoxLayout* l = horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(boite)) : new QVBoxLayout(boite);
    groupe = new QButtonGroup(boite);
    for (int i = 0; i < items.size(); ++i) {
        auto* r = new QRadioButton(items.at(i), boite);
        groupe->addButton(r, i);
        l->addWidget(r);
    }
    return boite;
}

// Checks button id, or none when id is not one of the group's.
void Coche(QButtonGroup* g, int id)
{
    if (QAbstractButton* b = g->button(id)) {
        b->setChecked(true);
        return;
    }
    // An exclusive group will not let its checked button be unchecked, so exclusivity is lifted
    // while all buttons are cleared and then restored. Passing an id such as -1 for a stored value
    // that matches no button therefore shows no choice at all.
    g->setExclusive(false);
    for (QAbstractButton* b : g->buttons())
        b->setChecked(false);
    g->setExclusive(true);
}

// The button checked, or garde when none is.
int Choisi(const QButtonGroup* g, int garde)
{
    // checkedId() is -1 when no button is checked. Ecrit passes the current setting as garde, so
    // an empty group leaves that setting unchanged.
    const int id = g->checkedId();
    return id >= 0 ? id : garde;
}

QCheckBox* Case(const QString& texte, const QString& nom, QWidget* parent)
{
    auto* c = new QCheckBox(texte, parent);
    c->setObjectName(nom);
    return c;
}

// A number typed in a field, or garde when the field does not hold one.
int Nombre(const QString& texte, int garde, int max)
{
    // Surrounding blanks are ignored, and the value must lie in 0..max. With max 99, "16" gives
    // 16, while "", "abc" and "120" all give garde.
    bool ok = false;
    const int n = texte.trimmed().toInt(&ok);
    return ok && n >= 0 && n <= max ? n : garde;
}

QPlainTextEdit* Memo(const QString& nom, QWidget* parent)
{
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(nom);
    // Without wrapping, each stored line stays one visible line, so the row labels of MemoEtiquete
    // stay level with their lines.
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    return m;
}

// A memo with its line labels on the left.
QWidget* MemoEtiquete(QPlainTextEdit* memo, const QStringList& etiquettes, QWidget* parent)
{
    auto* w = new QWidget(parent);
    auto* l = new QHBoxLayout(w);
    auto* col = new QVBoxLayout;
    col->setSpacing(0);
    // Each label is one text line high, so the label column steps down in the same rhythm as the
    // memo's lines.
    const int ligne = memo->fontMetrics().lineSpacing();
    // This gap stands in for the memo's frame and top margin, so that the first label faces the
    // first line.
    col->addSpacing(memo->frameWidth() + 4);
    for (const QString& e : etiquettes) {
        auto* lab = new QLabel(e, w);
        lab->setFixedHeight(ligne);
        lab->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        col->addWidget(lab);
    }
    col->addStretch();
    l->addLayout(col);
    // The memo gets room for one line more than there are labels, plus some margin. With 8 labels
    // and a line spacing of 16 pixels, the minimum height is 16 * 9 + 12 = 156.
    memo->setMinimumHeight(ligne * (int(etiquettes.size()) + 1) + 12);
    l->addWidget(memo, 1);
    return w;
}

// The month-day picker of the wintering period: a month list and a day
// list (no year: 29 days in February).
QGroupBox* MoisJour(const QString& titre, QComboBox*& mois, QComboBox*& jour, const QString& nom, QWidget* parent)
{
    auto* boite = new QGroupBox(titre, parent);
    boite->setObjectName(nom);
    boite->setToolTip(QStringLiteral("Hiver sur deux années si la date de début est postérieure à la date de fin"));
    auto* l = new QHBoxLayout(boite);
    mois = new QComboBox(boite);
    mois->setObjectName(QStringLiteral("mois"));
    for (int m = 1; m <= 12; ++m)
        mois->addItem(NomMois(m));
    jour = new QComboBox(boite);
    jour->setObjectName(QStringLiteral("jour"));
    l->addWidget(mois, 2);
    l->addWidget(jour, 1);
    QComboBox* j = jour;
    // The day list is rebuilt for each month chosen. Signals from the day list are blocked while
    // it is cleared and refilled, so listeners see no passing empty state.
    QObject::connect(mois, &QComboBox::currentIndexChanged, boite, [j](int i) {
        const int avant = j->currentIndex();
        const QSignalBlocker b(j);
        j->clear();
        for (int d = 1; d <= JoursMoisJour(i + 1); ++d)
            j->addItem(QString::number(d));
        // The chosen day is kept where the new month allows it. For example, day 31 in January
        // (index 30) becomes index 28 when February with 29 days is chosen, which is day 29. On a
        // first fill (no day yet), day 1 is chosen if a month is set.
        j->setCurrentIndex(avant < 0 ? (i >= 0 ? 0 : -1) : qMin(avant, j->count() - 1));
    });
    return boite;
}

void PoseMoisJour(QComboBox* mois, QComboBox* jour, quint16 code)
{
    const int m = MoisDuCode(code);
    const int d = JourDuCode(code);
    // The month is set first, because its change handler rebuilds the day list, and jour->count()
    // must reflect that month before the day is checked against it. A month outside 1..12 or a day
    // beyond the list leaves that list without a choice.
    mois->setCurrentIndex(m >= 1 && m <= 12 ? m - 1 : -1);
    jour->setCurrentIndex(d >= 1 && d <= jour->count() ? d - 1 : -1);
}

quint16 LitMoisJour(const QComboBox* mois, const QComboBox* jour, quint16 garde)
{
    // With either list empty, the stored code is kept rather than replaced by a half-read date.
    if (mois->currentIndex() < 0 || jour->currentIndex() < 0)
        return garde;
    return SansAnnee(CodeMoisJour(mois->currentIndex() + 1, jour->currentIndex() + 1));
}

void PoseTexte(TrbRe* v, const QString& texte)
{
    // The area is cleared first, so an empty text leaves it empty rather than keeping the old
    // content.
    v->clear();
    if (!texte.isEmpty())
        v->SetText(texte, true);
}

// The text of a rich-text area, its lines joined by "\n".
QString TexteDe(const TrbRe* v)
{
    QString t = v->GetText();
    // Windows line breaks are folded so that callers can split on "\n" alone.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return t;
}

bool EstEdition(const QKeyEvent* k)
{
    // Paste and cut count as edits even though they type no character.
    if (k->matches(QKeySequence::Paste) || k->matches(QKeySequence::Cut))
        return true;
    switch (k->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Return:
    case Qt::Key_Enter: return true;
    default: break;
    }
    // A printable character counts as an edit only without Ctrl, so shortcuts such as Ctrl+C pass
    // through.
    return !k->text().isEmpty() && k->text().at(0).isPrint() && !(k->modifiers() & Qt::ControlModifier);
}

bool EstCaractere(const QKeyEvent* k)
{
    // The same test as EstEdition's last case: a printable typed character without Ctrl. Deletion
    // and line keys are excluded here.
    return !k->text().isEmpty() && k->text().at(0).isPrint() && !(k->modifiers() & Qt::ControlModifier);
}

} // namespace

// The widgets are built once here; their values come later from Prepare on each opening.
TOptionForm::TOptionForm(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Options générales"));
    setObjectName(QStringLiteral("OptionForm"));
    auto* col = new QVBoxLayout(this);
    // The yellow notice band stays hidden until Prepare receives a non-empty notice text.
    m_avis = new QLabel(this);
    m_avis->setObjectName(QStringLiteral("Avis"));
    m_avis->setStyleSheet(QStringLiteral("QLabel { background: #FFFF80; color: #800000; font-weight: bold; padding: 4px; }"));
    m_avis->hide();
    col->addWidget(m_avis);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("Pages"));
    // The tabs are added in the order of the Options page constants, so that a tab index equals
    // its page number. PageCourante, PageAOuvrir and m_derniere all rely on this.
    const QStringList noms = NomsPages();
    m_pages->addTab(PageApiculteur(), noms.at(Options::PageApiculteur));
    m_pages->addTab(PageAutresAgents(), noms.at(Options::PageAutresAgents));
    m_pages->addTab(PageAffichage(), noms.at(Options::PageAffichage));
    m_pages->addTab(PageDonnees(), noms.at(Options::PageDonnees));
    m_pages->addTab(PageAlertes(), noms.at(Options::PageAlertes));
    m_pages->addTab(PageRemarques(), noms.at(Options::PageRemarques));
    m_pages->addTab(PageSelection(), noms.at(Options::PageSelection));
    m_pages->addTab(PageAttribut(), noms.at(Options::PageAttribut));
    m_pages->addTab(PageInternet(), noms.at(Options::PageInternet));
    m_pages->addTab(PageHivernage(), noms.at(Options::PageHivernage));
    m_pages->addTab(PageTelephone(), noms.at(Options::PageTelephone));
    // Each page its own colour, as the tabs of the other windows.
    static const QColor teintes[] = {QColor(0, 0, 128),   QColor(0, 96, 0),  QColor(128, 0, 0), QColor(0, 96, 96),
                                     QColor(128, 0, 128), QColor(96, 96, 0), QColor(0, 0, 128), QColor(0, 96, 0),
                                     QColor(128, 0, 0),   QColor(0, 96, 96), QColor(128, 0, 128)};
    // teintes is indexed by tab number, so it needs at least as many entries as there are tabs;
    // both counts are eleven here.
    for (int i = 0; i < m_pages->count(); ++i)
        m_pages->tabBar()->setTabTextColor(i, teintes[i]);
    col->addWidget(m_pages, 1);

    auto* bas = new QHBoxLayout;
    auto* defaut = new QPushButton(QStringLiteral("   &Retrouver les options par défaut"), this);
    defaut->setObjectName(QStringLiteral("ParDefaut"));
    // Only OK is the default button, so Enter in a field accepts the dialog rather than resetting
    // to factory values.
    defaut->setAutoDefault(false);
    connect(defaut, &QPushButton::clicked, this, &TOptionForm::ParDefaut);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TOptionForm::accept);
    auto* annuler = new QPushButton(QStringLiteral("Annuler"), this);
    annuler->setObjectName(QStringLiteral("Annuler"));
    annuler->setAutoDefault(false);
    connect(annuler, &QPushButton::clicked, this, &TOptionForm::reject);
    bas->addWidget(defaut);
    bas->addStretch();
    bas->addWidget(ok);
    bas->addWidget(annuler);
    col->addLayout(bas);

    // The three choosers are replaceable members, and the code tests each one before calling it.
    // These defaults open the standard Qt dialogs, parented to this window.
    ChoisirDossier = [this](const QString& depart, const QString& titre) {
        return QFileDialog::getExistingDirectory(this, titre, depart);
    };
    ChoisirFichier = [this](const QString& depart) {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Fichier source pour graphique de poids"), depart);
    };
    ChoisirCouleur = [this](quint32& couleur) {
        // Colours are packed with red in the low byte, then green, then blue, so 0x0000FF is pure
        // red. The packed value is unpacked here and rebuilt below in the same layout.
        const QColor avant(int(couleur & 0xFF), int((couleur >> 8) & 0xFF), int((couleur >> 16) & 0xFF));
        const QColor c = QColorDialog::getColor(avant, this, QStringLiteral("Couleur"));
        // A cancelled colour dialog returns an invalid colour. In that case the caller's value is
        // left as it was and false is returned.
        if (!c.isValid())
            return false;
        couleur = quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
        return true;
    };
    resize(1000, 600);
}

// ---- Pages -----------------------------------------------------------------------------------

QWidget* TOptionForm::PageApiculteur()
{
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    m_apiculteur = Memo(QStringLiteral("Apiculteur"), w);
    // The filter refuses Enter once the memo holds as many lines as LignesApiculteur allows.
    m_apiculteur->installEventFilter(this);
    l->addWidget(MemoEtiquete(m_apiculteur,
                              {QStringLiteral("NOM, prénom"), QStringLiteral("Adresse1"), QStringLiteral("Adresse2"),
                               QStringLiteral("Code postal, ville"), QStringLiteral("Téléphone"), QStringLiteral("eMail"),
                               QStringLiteral("n° DSV"), QStringLiteral("SIRET/NUMAGRIT")},
                              w));
    l->addStretch();
    return w;
}

QWidget* TOptionForm::PageAutresAgents()
{
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    const QStringList etiquettes = {QStringLiteral("Nom"), QStringLiteral("Adresse1"), QStringLiteral("Adresse2"),
                                    QStringLiteral("Téléphone")};
    // The two groups share one builder and one label list. Each memo gets the event filter that
    // limits it to LignesAgent lines.
    auto bloc = [&](const QString& titre, const QString& nom, QPlainTextEdit*& memo) {
        auto* g = new QGroupBox(titre, w);
        auto* gl = new QVBoxLayout(g);
        memo = Memo(nom, g);
        memo->installEventFilter(this);
        gl->addWidget(MemoEtiquete(memo, etiquettes, g));
        l->addWidget(g);
    };
    bloc(QStringLiteral("Vétérinaire conseil"), QStringLiteral("Veterinaire"), m_veterinaire);
    bloc(QStringLiteral("Agent sanitaire"), QStringLiteral("AgentSanitaire"), m_agent);
    l->addStretch();
    return w;
}

QWidget* TOptionForm::PageAffichage()
{
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);

    auto* gauche = new QVBoxLayout;
    gauche->addWidget(Radios(QStringLiteral(" Clic sur une ruche pour "),
                             {QStringLiteral("Déclarer une visite"), QStringLiteral("Voir son historique")}, m_clic,
                             QStringLiteral("ClicSurRuche"), w));
    QGroupBox* volet = Radios(QStringLiteral(" Volet d'exploitation "),
                              {QStringLiteral("Aucun"), QStringLiteral("A droite"), QStringLiteral("A gauche")}, m_volet,
                              QStringLiteral("PositionVoletExp"), w);
    m_montrerReines = Case(QStringLiteral("Montrer les reines"), QStringLiteral("MontrerReines"), volet);
    volet->layout()->addWidget(m_montrerReines);
    gauche->addWidget(volet);
    auto* taille = new QHBoxLayout;
    taille->addWidget(new QLabel(Texte("Taille des\rtextes ajoutés"), w));
    m_tailleTextes = new QComboBox(w);
    m_tailleTextes->setObjectName(QStringLiteral("TailleTextes"));
    m_tailleTextes->setEditable(true);
    // The size list is editable, and the validator allows 0..99, the same maximum that Ecrit
    // passes to Nombre.
    m_tailleTextes->addItems({QStringLiteral("8"), QStringLiteral("10"), QStringLiteral("12"), QStringLiteral("14"),
                              QStringLiteral("18"), QStringLiteral("20")});
    m_tailleTextes->setValidator(new QIntValidator(0, 99, m_tailleTextes));
    taille->addWidget(m_tailleTextes);
    taille->addStretch();
    gauche->addLayout(taille);
    gauche->addStretch();
    g->addLayout(gauche, 0, 0);

    auto* milieu = new QVBoxLayout;
    m_fondNoir = Case(QStringLiteral("Textes sur fond noir"), QStringLiteral("TextesSurFondNoir"), w);
    m_diapo = Case(QStringLiteral("Diaporama sur fond fenêtre principale"), QStringLiteral("DiapoSurFond"), w);
    m_horsPage = Case(QStringLiteral("Vérifier si ruches en zone imprimable"), QStringLiteral("DeplacerSiHorsPage"), w);
    m_zoom = Case(QStringLiteral("Mise à l'échelle de la saisie de visites"), QStringLiteral("ZoomVisite"), w);
    m_datesCroissantes =
        Case(QStringLiteral("Dates croissantes dans les historiques"), QStringLiteral("DatesVisitesCroissantes"), w);
    for (QCheckBox* c : {m_fondNoir, m_diapo, m_horsPage, m_zoom, m_datesCroissantes})
        milieu->addWidget(c);
    milieu->addWidget(new QLabel(QStringLiteral("Changement de ruche pour les"), w));
    m_autoChanger = new QListWidget(w);
    m_autoChanger->setObjectName(QStringLiteral("AutoChangerRuche"));
    // Item i stands for bit i of AutoChangerRuche, so "reines" is bit 0 and "propriétés" is bit 3.
    for (const char* t : {"reines", "infos", "plans", "propriétés"}) {
        auto* item = new QListWidgetItem(QString::fromUtf8(t), m_autoChanger);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // The list is sized to show its four rows without scrolling.
    m_autoChanger->setMaximumHeight(m_autoChanger->sizeHintForRow(0) * 4 + 8);
    milieu->addWidget(m_autoChanger);
    milieu->addStretch();
    g->addLayout(milieu, 0, 1);

    auto* droite = new QVBoxLayout;
    droite->addWidget(new QLabel(QStringLiteral("Ajouter à la liste de miels"), w));
    m_miels = Memo(QStringLiteral("AutresMiels"), w);
    m_miels->setToolTip(QStringLiteral("Un miel par ligne"));
    m_miels->installEventFilter(this);
    // Only edits by the user mark the honey list as changed. Remplit and ChargeRemarques raise
    // m_remplissage while they set text, so Ecrit rewrites AutresMiels only after a real edit or a
    // factory reset.
    connect(m_miels, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_remplissage)
            MielsModifies = true;
    });
    droite->addWidget(m_miels, 1);
    g->addLayout(droite, 0, 2);

    auto* bulle = new QGroupBox(QStringLiteral(" La bulle d'information "), w);
    auto* bl = new QVBoxLayout(bulle);
    m_bulleTransparente = Case(QStringLiteral("est transparente"), QStringLiteral("BulleTransparente"), bulle);
    m_bulleAuto = Case(QStringLiteral("est positionnée automatiquement"), QStringLiteral("BulleAuto"), bulle);
    m_bulleAges = Case(QStringLiteral("contient l'âge des opérations"), QStringLiteral("BulleAges"), bulle);
    for (QCheckBox* c : {m_bulleTransparente, m_bulleAuto, m_bulleAges})
        bl->addWidget(c);
    g->addWidget(bulle, 1, 0);

    auto* poids = new QGroupBox(QStringLiteral(" Poids de ruche en kg"), w);
    auto* pl = new QFormLayout(poids);
    m_poidsMinimum = new QLineEdit(poids);
    m_poidsMinimum->setObjectName(QStringLiteral("PoidsMinimum"));
    m_poidsSuffisant = new QLineEdit(poids);
    m_poidsSuffisant->setObjectName(QStringLiteral("PoidsSuffisant"));
    for (QLineEdit* e : {m_poidsMinimum, m_poidsSuffisant}) {
        // The validator allows 0..999, the same limit that Ecrit passes to Nombre for both
        // weights.
        e->setValidator(new QIntValidator(0, 999, e));
        e->setMaximumWidth(60);
    }
    pl->addRow(QStringLiteral("Limite Minimale"), m_poidsMinimum);
    pl->addRow(QStringLiteral("Suffisance"), m_poidsSuffisant);
    m_demiesPesees = Case(QStringLiteral("Demies pesées"), QStringLiteral("DemiesPesees"), poids);
    // Owned by the weight graphs, where it is changed.
    m_demiesPesees->setEnabled(false);
    m_demiesPesees->setToolTip(QStringLiteral("Se règle dans le graphique des poids"));
    // This box is only displayed from bit 0 of OptionsGraphiques; Ecrit writes nothing back for
    // it.
    pl->addRow(m_demiesPesees);
    g->addWidget(poids, 1, 1);
    return w;
}

QWidget* TOptionForm::PageDonnees()
{
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);

    auto* lancement = new QGroupBox(QStringLiteral("Lancement de Melisor  "), w);
    auto* ll = new QVBoxLayout(lancement);
    m_chargerDernier = Case(QStringLiteral("Charger le dernier rucher"), QStringLiteral("ChargerDernierRucher"), lancement);
    m_restaurerPosition = Case(QStringLiteral("Retrouver position fenêtre"), QStringLiteral("RestaurerPosition"), lancement);
    ll->addWidget(m_chargerDernier);
    ll->addWidget(m_restaurerPosition);
    g->addWidget(lancement, 0, 0);

    auto* nuclei = new QGroupBox(QStringLiteral(" Pour les nouveaux nuclei "), w);
    auto* nl = new QVBoxLayout(nuclei);
    m_demDateEclos = Case(QStringLiteral("Demander date éclosion cellule"), QStringLiteral("DemDateEclos"), nuclei);
    m_cave = Case(QStringLiteral("Toujours proposer mise en cave"), QStringLiteral("Cave"), nuclei);
    nl->addWidget(m_demDateEclos);
    nl->addWidget(m_cave);
    g->addWidget(nuclei, 1, 0);

    auto* incubation = new QHBoxLayout;
    incubation->addWidget(new QLabel(Texte("Incubation des\rcellules royales"), w));
    m_incubation = new QComboBox(w);
    m_incubation->setObjectName(QStringLiteral("DureeIncubation"));
    // Item j - 11 holds j days, so 11 days is index 0 and 15 days is index 4. Remplit and Ecrit
    // use the same offset.
    for (int j = 11; j <= 15; ++j)
        m_incubation->addItem(QString::number(j));
    incubation->addWidget(m_incubation);
    incubation->addWidget(new QLabel(QStringLiteral("Jours"), w));
    incubation->addStretch();
    g->addLayout(incubation, 2, 0);

    auto* hausses = new QGroupBox(QStringLiteral(" Hausses "), w);
    auto* hl = new QFormLayout(hausses);
    m_gestionHausses = Case(QStringLiteral("Gérer"), QStringLiteral("GestionHausses"), hausses);
    hl->addRow(m_gestionHausses);
    m_prefixeHausses = new QLineEdit(hausses);
    m_prefixeHausses->setObjectName(QStringLiteral("PrefixeNomHausses"));
    hl->addRow(QStringLiteral("Préfixe du nom"), m_prefixeHausses);
    m_piles = new QSpinBox(hausses);
    m_piles->setObjectName(QStringLiteral("ColonnesDeHaussses"));
    // The range 1..25 matches the qBound in Remplit and the bound checked before
    // Hausses::ChangeNombrePiles in accept.
    m_piles->setRange(1, 25);
    hl->addRow(QStringLiteral("Piles"), m_piles);
    g->addWidget(hausses, 3, 0);

    m_conserver = Case(QStringLiteral("Visites: Conserver les remarques"), QStringLiteral("Conserver"), w);
    g->addWidget(m_conserver, 4, 0);

    g->addWidget(Radios(QStringLiteral("Prévenir pour mettre à jour "),
                        {QStringLiteral("Jamais"), QStringLiteral("Si nouvelle version"),
                         QStringLiteral("Si nouvelle mise à jour")},
                        m_miseAJour, QStringLiteral("MiseAJour"), w),
                 0, 1);

    QGroupBox* sauvegardes =
        Radios(QStringLiteral(" Nombre de sauvegardes "),
               {QStringLiteral("1 Locale (disque)"), QStringLiteral("2 Locale ou serveur")}, m_nombreSauvegardes,
               QStringLiteral("NombreSauvegardes"), w);
    auto* sl = static_cast<QVBoxLayout*>(sauvegardes->layout());
    sl->addWidget(new QLabel(QStringLiteral("Emplacements des sauvegardes"), sauvegardes));
    // Builds a labelled folder field with a "+" button, and returns the label so that the level-2
    // row can be hidden as a whole.
    auto ligneDossier = [&](const QString& etiquette, const QString& nom, QLineEdit*& champ, QPushButton*& plus,
                            int niveau) {
        auto* h = new QHBoxLayout;
        auto* lab = new QLabel(etiquette, sauvegardes);
        h->addWidget(lab);
        champ = new QLineEdit(sauvegardes);
        champ->setObjectName(nom);
        h->addWidget(champ, 1);
        plus = new QPushButton(QStringLiteral("+"), sauvegardes);
        plus->setObjectName(QStringLiteral("Plus") + nom);
        plus->setAutoDefault(false);
        plus->setFixedWidth(28);
        // The "+" button picks a folder and applies it at once through SetFolder, without waiting
        // for OK.
        connect(plus, &QPushButton::clicked, this, [this, niveau] { SetFolder(niveau); });
        h->addWidget(plus);
        sl->addLayout(h);
        return lab;
    };
    ligneDossier(QStringLiteral("1"), QStringLiteral("Sauvegardes"), m_sauvegardes, m_plus1, 1);
    m_label2 = ligneDossier(QStringLiteral("2"), QStringLiteral("Sauvegardes2"), m_sauvegardes2, m_plus2, 2);
    // The filter stops typing in the second folder while the first folder is not a valid local
    // folder.
    m_sauvegardes2->installEventFilter(this);
    connect(m_sauvegardes, &QLineEdit::textChanged, this, [this] { SuitDossier1(); });
    // Any toggle of the backup-count buttons shows or hides the second folder row.
    connect(m_nombreSauvegardes, &QButtonGroup::idToggled, this, [this](int, bool) { SuitNombreSauvegardes(); });
    g->addWidget(sauvegardes, 1, 1, 2, 1);

    auto* source = new QGroupBox(QStringLiteral("Fichier source pour graphique de poids"), w);
    auto* srl = new QHBoxLayout(source);
    m_sourcePoids = new QLineEdit(source);
    m_sourcePoids->setObjectName(QStringLiteral("SourcePoids"));
    auto* choix = new QPushButton(QStringLiteral("..."), source);
    choix->setObjectName(QStringLiteral("ChoixSourcePoids"));
    choix->setAutoDefault(false);
    choix->setFixedWidth(28);
    connect(choix, &QPushButton::clicked, this, [this] {
        // The chooser starts from the local form of the current path. A cancelled choice returns
        // an empty string and leaves the field as it was.
        const QString f = ChoisirFichier ? ChoisirFichier(CheminLocal(m_sourcePoids->text())) : QString();
        if (!f.isEmpty())
            m_sourcePoids->setText(f);
    });
    srl->addWidget(m_sourcePoids, 1);
    srl->addWidget(choix);
    g->addWidget(source, 3, 1);
    g->setRowStretch(5, 1);
    return w;
}

QWidget* TOptionForm::PageAlertes()
{
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    auto* alertes = new QGroupBox(QStringLiteral(" Au démarrage, m'alerter si "), w);
    auto* al = new QVBoxLayout(alertes);
    const struct {
        int bit;
        const char* texte;
    } cases[] = {{4, "Une colonie est restée en cave plus de 3 jours"},
                 {3, "Un nucleus n'est pas nourri depuis plus d'une semaine"},
                 {2, "Une colonie est orpheline"},
                 {1, "Une colonie est  bourdonneuse"},
                 {0, "Une ruche(tte) abrite un élevage de reines (starter / finisseur)"}};
    for (const auto& c : cases) {
        // m_conditions is indexed by bit number, so only entries 0–4 and 7 get boxes. Remplit and
        // Ecrit loop over exactly those bits.
        m_conditions[c.bit] = Case(QString::fromUtf8(c.texte), QStringLiteral("Conditions%1").arg(c.bit), alertes);
        al->addWidget(m_conditions[c.bit]);
    }
    l->addWidget(alertes);
    m_conditions[7] = Case(QStringLiteral("Messages sonores"), QStringLiteral("Conditions7"), w);
    // The beep follows the box while the window is open.
    connect(m_conditions[7], &QCheckBox::toggled, this, [this](bool on) {
        if (!m_remplissage)
            BipSysteme(on);
    });
    l->addWidget(m_conditions[7]);
    l->addWidget(Radios(QStringLiteral(" Si la composition du rucher a  été changée "),
                        {QStringLiteral("Toujours archiver l'ancienne composition (conseillé)"),
                         QStringLiteral("Me poser la question"), QStringLiteral("Ne jamais archiver l'ancienne composition")},
                        m_ancienneComposition, QStringLiteral("AncienneComposition"), w));
    l->addStretch();
    return w;
}

QWidget* TOptionForm::PageRemarques()
{
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    m_remarques = new TrbRe(w);
    m_remarques->setObjectName(QStringLiteral("Remarques"));
    m_remarques->setToolTip(QStringLiteral("Menu des remarques de la saisie de visites\nCliquer droit pour menu"));
    m_remarques->setContextMenuPolicy(Qt::CustomContextMenu);
    // Only edits by the user set RemarquesModifiees, since ChargeRemarques raises m_remplissage
    // while it loads text.
    connect(m_remarques, &QTextEdit::textChanged, this, [this] {
        if (!m_remplissage)
            RemarquesModifiees = true;
    });
    m_recharger = new QAction(QStringLiteral("&Recharger"), this);
    m_sauvegarder = new QAction(QStringLiteral("&Sauvegarder"), this);
    m_initialiser = new QAction(QStringLiteral("&Initialiser"), this);
    // Reloading rereads the remarks file and drops unsaved edits in the area.
    connect(m_recharger, &QAction::triggered, this, [this] { ChargeRemarques(FichierRemarques()); });
    connect(m_sauvegarder, &QAction::triggered, this, [this] { SauveRemarques(); });
    connect(m_initialiser, &QAction::triggered, this, [this] { InitialiseRemarques(); });
    connect(m_remarques, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu menu(this);
        menu.addActions({m_recharger, m_sauvegarder, m_initialiser});
        // The click point is local to the viewport, so it is mapped from there to place the menu
        // under the cursor.
        menu.exec(m_remarques->viewport()->mapToGlobal(p));
    });
    l->addWidget(m_remarques);
    return w;
}

QWidget* TOptionForm::PageSelection()
{
    auto* w = new QWidget;
    auto* boite = new QGroupBox(QStringLiteral(" Si une colonie est "), w);
    auto* g = new QGridLayout(boite);
    const char* criteres[] = {"productive,", "douce,", "nettoyeuse,"};
    for (int i = 0; i < 3; ++i) {
        g->addWidget(new QLabel(QString::fromUtf8(criteres[i]), boite), i, 0);
        g->addWidget(new QLabel(QStringLiteral(" pour moi, c'est "), boite), i, 1);
        // A criterion's list index is its stored importance, from 0 (no importance) to 3
        // (crucial).
        m_criteres[i] = new QComboBox(boite);
        m_criteres[i]->setObjectName(QStringLiteral("Critere%1").arg(i));
        m_criteres[i]->addItems({QStringLiteral("sans importance."), QStringLiteral("préférable."),
                                 QStringLiteral("important."), QStringLiteral("crucial.")});
        g->addWidget(m_criteres[i], i, 2);
    }
    auto* l = new QVBoxLayout(w);
    l->addWidget(boite);
    l->addStretch();
    return w;
}

QWidget* TOptionForm::PageAttribut()
{
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    auto* h = new QHBoxLayout;
    m_legendeRemplissage = new TrbRe(w);
    m_legendeRemplissage->setObjectName(QStringLiteral("LegendeRemplissage"));
    m_legendeContour = new TrbRe(w);
    m_legendeContour->setObjectName(QStringLiteral("LegendeContour"));
    for (TrbRe* v : {m_legendeRemplissage, m_legendeContour}) {
        v->setToolTip(QStringLiteral("Cliquer sur le code d'une ligne pour choisir sa couleur"));
        v->installEventFilter(this);
        // Mouse presses reach the viewport rather than the text edit itself, so clicks on a line
        // code are caught there, while keys are caught on the edit.
        v->viewport()->installEventFilter(this);
    }
    // The contour legend takes half the width.
    h->addWidget(m_legendeRemplissage, 1);
    h->addWidget(m_legendeContour, 1);
    l->addLayout(h, 1);
    auto* init = new QPushButton(QStringLiteral("Initialiser"), w);
    init->setObjectName(QStringLiteral("InitialiserLegende"));
    init->setAutoDefault(false);
    init->setToolTip(QStringLiteral("Remettre la légende des couleurs de remplissage d'origine"));
    connect(init, &QPushButton::clicked, this,
            [this] { PoseTexte(m_legendeRemplissage, LegendeRemplissageUsine().join(QLatin1Char('\n'))); });
    auto* bas = new QHBoxLayout;
    bas->addWidget(init);
    bas->addStretch();
    l->addLayout(bas);
    return w;
}

QWidget* TOptionForm::PageInternet()
{
    auto* w = new QWidget;
    auto* f = new QFormLayout(w);
    m_ignoreWeb = Case(QStringLiteral("Ignorer Internet"), QStringLiteral("IgnoreWeb"), w);
    f->addRow(m_ignoreWeb);
    m_meteo = new QLineEdit(w);
    m_meteo->setObjectName(QStringLiteral("Meteo"));
    f->addRow(QStringLiteral("Météo"), m_meteo);
    m_adresse = new QLineEdit(w);
    m_adresse->setObjectName(QStringLiteral("Adresse"));
    f->addRow(QStringLiteral("Adresse eMail :"), m_adresse);
    return w;
}

QWidget* TOptionForm::PageHivernage()
{
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    auto* dates = new QHBoxLayout;
    // Each MoisJour box writes its two lists back through the reference parameters.
    dates->addWidget(MoisJour(QStringLiteral(" Début "), m_debutMois, m_debutJour, QStringLiteral("DebutHiver"), w));
    dates->addWidget(MoisJour(QStringLiteral(" Fin "), m_finMois, m_finJour, QStringLiteral("FinHiver"), w));
    dates->addStretch();
    l->addLayout(dates);
    l->addWidget(Radios(QStringLiteral(" Saison apicole "),
                        {QStringLiteral("Sur une année civile "), QStringLiteral("Sur deux années civiles")}, m_saison,
                        QStringLiteral("SaisonSur2ans"), w));
    l->addStretch();
    return w;
}

QWidget* TOptionForm::PageTelephone()
{
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    g->addWidget(Radios(QStringLiteral(" Application utilisée"),
                        {QStringLiteral("Aucune"), QStringLiteral("Sonavrel"), QStringLiteral("Quillaro"),
                         QStringLiteral("Trevalon")},
                        m_application, QStringLiteral("UseMobil"), w),
                 0, 0);
    // idToggled fires once for the button turned off and once for the one turned on. Only the
    // second call updates the description, the help button and the settings group.
    connect(m_application, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            ChangeApplication(id);
    });
    auto* droite = new QVBoxLayout;
    m_description = new QLabel(w);
    m_description->setObjectName(QStringLiteral("DescriptionApplication"));
    droite->addWidget(m_description);
    m_aide = new QPushButton(QStringLiteral("Aide"), w);
    m_aide->setObjectName(QStringLiteral("AideApplication"));
    m_aide->setAutoDefault(false);
    connect(m_aide, &QPushButton::clicked, this, [this] {
        // Help opens only for an application that has a help page; the button is hidden for the
        // others by ChangeApplication.
        const TAideApplication a = AideApplication(m_application->checkedId());
        if (!a.page.isEmpty())
            OuvrirAide(a.page, a.dossier, a.application);
    });
    droite->addWidget(m_aide, 0, Qt::AlignLeft);
    droite->addStretch();
    g->addLayout(droite, 0, 1);

    m_sonavrel = new QGroupBox(QStringLiteral("Sonavrel"), w);
    m_sonavrel->setObjectName(QStringLiteral("ReglagesSonavrel"));
    auto* sl = new QGridLayout(m_sonavrel);
    sl->addWidget(new QLabel(Texte("Seuil sonore de\rdéclenchement"), m_sonavrel), 0, 0);
    m_seuil = new QComboBox(m_sonavrel);
    m_seuil->setObjectName(QStringLiteral("Seuil"));
    // Item i stands for 2 * i dB, from 0 to 30 dB in 16 steps. Remplit divides the stored
    // threshold by 2, and Ecrit multiplies the index by 2.
    for (int db = 0; db <= 30; db += 2)
        m_seuil->addItem(QString::number(db) + QStringLiteral(" dB"));
    sl->addWidget(m_seuil, 0, 1);
    auto* echo = new QGroupBox(QStringLiteral(" Répéter en echo "), m_sonavrel);
    auto* el = new QVBoxLayout(echo);
    m_echoCompris = Case(QStringLiteral("Les assertions comprises"), QStringLiteral("EchoCompris"), echo);
    m_echoNonCompris = Case(QStringLiteral("Les assertions non comprises"), QStringLiteral("EchoNonCompris"), echo);
    el->addWidget(m_echoCompris);
    el->addWidget(m_echoNonCompris);
    sl->addWidget(echo, 1, 0, 1, 2);
    m_codage = Case(QStringLiteral("Afficher le codage des actions"), QStringLiteral("Codage"), m_sonavrel);
    m_quitter = Case(QStringLiteral("QuitterSonavrel en fin de visite"), QStringLiteral("Quitter"), m_sonavrel);
    m_effacer = Case(QStringLiteral("Effacer les anciennes visites avant d'enregistrer"), QStringLiteral("Effacer"),
                     m_sonavrel);
    sl->addWidget(m_codage, 2, 0, 1, 2);
    sl->addWidget(m_quitter, 3, 0, 1, 2);
    sl->addWidget(m_effacer, 4, 0, 1, 2);
    g->addWidget(m_sonavrel, 1, 0, 1, 2);
    g->setRowStretch(2, 1);
    return w;
}

// ---- Filling and writing back ---------------------------------------------------------------

void TOptionForm::Remplit(const TSettings& s)
{
    // The previous flag is restored at the end, not cleared, so a fill started while another fill
    // runs leaves the outer one still marked.
    const bool avant = m_remplissage;
    m_remplissage = true;
    m_apiculteur->setPlainText(s.Apiculteur);
    m_veterinaire->setPlainText(s.Veterinaire);
    m_agent->setPlainText(s.AgentSanitaire);

    Coche(m_clic, s.ClicSurRuche);
    Coche(m_volet, s.PositionVoletExp);
    m_montrerReines->setChecked(s.MontrerReines);
    // findText gives -1 for a size not in the list, such as 16. setEditText then still shows "16",
    // and a zero size shows an empty field.
    m_tailleTextes->setCurrentIndex(m_tailleTextes->findText(QString::number(s.TailleTextes)));
    m_tailleTextes->setEditText(s.TailleTextes ? QString::number(s.TailleTextes) : QString());
    m_fondNoir->setChecked(s.TextesSurFondNoir);
    m_diapo->setChecked(s.DiapoSurFond);
    m_horsPage->setChecked(s.DeplacerSiHorsPage);
    m_zoom->setChecked(s.ZoomVisite);
    m_datesCroissantes->setChecked(s.DatesVisitesCroissantes);
    // Bit i of AutoChangerRuche sets item i, so the value 5 (bits 0 and 2) checks "reines" and
    // "plans".
    for (int i = 0; i < 4; ++i)
        m_autoChanger->item(i)->setCheckState(s.AutoChangerRuche & (1 << i) ? Qt::Checked : Qt::Unchecked);
    m_miels->setPlainText(LignesMiels(s.AutresMiels).join(QLatin1Char('\n')));
    m_bulleTransparente->setChecked(s.BulleTransparente);
    m_bulleAuto->setChecked(s.BulleAuto);
    m_bulleAges->setChecked(s.BulleAges);
    m_poidsMinimum->setText(QString::number(s.PoidsMinimum));
    m_poidsSuffisant->setText(QString::number(s.PoidsSuffisant));
    m_demiesPesees->setChecked(s.OptionsGraphiques & 1);

    m_chargerDernier->setChecked(s.ChargerDernierRucher);
    m_restaurerPosition->setChecked(s.RestaurerPosition);
    m_demDateEclos->setChecked(s.DemDateEclos);
    m_cave->setChecked(s.Cave);
    // A duration outside 11..15 leaves no choice selected, and Ecrit then keeps the stored
    // duration.
    m_incubation->setCurrentIndex(s.DureeIncubation >= 11 && s.DureeIncubation <= 15 ? s.DureeIncubation - 11 : -1);
    m_gestionHausses->setChecked(s.GestionHausses);
    m_prefixeHausses->setText(s.PrefixeNomHausses);
    // The stored count is clamped into the spin box range, so 0 shows as 1 and 40 shows as 25.
    m_piles->setValue(qBound(1, int(s.ColonnesDeHaussses), 25));
    m_conserver->setChecked(s.Conserver);
    Coche(m_miseAJour, s.MiseAJour);
    // The setting counts backups from 1 while the button ids start at 0. A value of 2 checks "2
    // Locale ou serveur" (id 1).
    Coche(m_nombreSauvegardes, s.NombreSauvegardes - 1);
    m_sauvegardes->setText(s.Sauvegardes);
    m_sauvegardes2->setText(s.Sauvegardes2);
    m_sourcePoids->setText(s.SourcePoids);

    for (int bit : {0, 1, 2, 3, 4, 7})
        m_conditions[bit]->setChecked(s.Conditions & (1 << bit));
    Coche(m_ancienneComposition, s.AncienneComposition);

    for (int i = 0; i < 3; ++i)
        m_criteres[i]->setCurrentIndex(s.Criteres[size_t(i)] <= 3 ? s.Criteres[size_t(i)] : -1);

    PoseTexte(m_legendeRemplissage, s.LegendeRemplissage.join(QLatin1Char('\n')));
    PoseTexte(m_legendeContour, s.LegendeContour.join(QLatin1Char('\n')));

    m_ignoreWeb->setChecked(s.IgnoreWeb);
    m_meteo->setText(s.Meteo);
    // The e-mail field shows the text that AdresseAffichee derives from the beekeeper block and
    // the stored address.
    m_adresse->setText(AdresseAffichee(s.Apiculteur, s.Adresse));

    PoseMoisJour(m_debutMois, m_debutJour, s.DebutHiver);
    PoseMoisJour(m_finMois, m_finJour, s.FinHiver);
    Coche(m_saison, s.SaisonSur2ans ? 1 : 0);

    Coche(m_application, s.UseMobil);
    const TReglagesSonavrel r = TReglagesSonavrel::Depuis(s.Sonavrel);
    // A stored threshold of 10 dB selects index 5.
    m_seuil->setCurrentIndex(r.seuil / 2);
    m_echoCompris->setChecked(r.echoCompris);
    m_echoNonCompris->setChecked(r.echoNonCompris);
    m_codage->setChecked(r.codage);
    m_quitter->setChecked(r.quitter);
    m_effacer->setChecked(r.effacer);
    // These are called directly because Coche emits no toggle when the same button is already
    // checked, so the signal handlers would not refresh the dependent widgets.
    ChangeApplication(s.UseMobil);
    SuitDossier1();
    SuitNombreSauvegardes();
    m_remplissage = avant;
}

void TOptionForm::Ecrit(TSettings& s) const
{
    // Each block is cut to its allowed number of lines by BlocLignes.
    s.Apiculteur = BlocLignes(m_apiculteur->toPlainText(), LignesApiculteur);
    s.Veterinaire = BlocLignes(m_veterinaire->toPlainText(), LignesAgent);
    s.AgentSanitaire = BlocLignes(m_agent->toPlainText(), LignesAgent);

    s.ClicSurRuche = quint16(Choisi(m_clic, s.ClicSurRuche));
    s.PositionVoletExp = quint16(Choisi(m_volet, s.PositionVoletExp));
    s.MontrerReines = m_montrerReines->isChecked();
    // The editable text is read, not the list index, so a typed size such as 16 is kept. An empty
    // or invalid entry keeps the stored size.
    s.TailleTextes = quint16(Nombre(m_tailleTextes->currentText(), s.TailleTextes, 99));
    s.TextesSurFondNoir = m_fondNoir->isChecked();
    s.DiapoSurFond = m_diapo->isChecked();
    s.DeplacerSiHorsPage = m_horsPage->isChecked();
    s.ZoomVisite = m_zoom->isChecked();
    s.DatesVisitesCroissantes = m_datesCroissantes->isChecked();
    // Bits above the four shown items are kept. For example, 0x13 with only "infos" checked gives
    // 0x10 | 0x2 = 0x12.
    quint16 auto_ = s.AutoChangerRuche & ~quint16(15);
    for (int i = 0; i < 4; ++i)
        if (m_autoChanger->item(i)->checkState() == Qt::Checked)
            auto_ |= quint16(1 << i);
    s.AutoChangerRuche = auto_;
    // The honey list is converted back only after an edit or a factory reset, so an untouched list
    // is not rewritten.
    if (MielsModifies)
        s.AutresMiels = AutresMiels(m_miels->toPlainText());
    s.BulleTransparente = m_bulleTransparente->isChecked();
    s.BulleAuto = m_bulleAuto->isChecked();
    s.BulleAges = m_bulleAges->isChecked();
    s.PoidsMinimum = quint16(Nombre(m_poidsMinimum->text(), s.PoidsMinimum, 999));
    s.PoidsSuffisant = quint16(Nombre(m_poidsSuffisant->text(), s.PoidsSuffisant, 999));

    s.ChargerDernierRucher = m_chargerDernier->isChecked();
    s.RestaurerPosition = m_restaurerPosition->isChecked();
    s.DemDateEclos = m_demDateEclos->isChecked();
    s.Cave = m_cave->isChecked();
    // Without a selected duration the stored value stays.
    if (m_incubation->currentIndex() >= 0)
        s.DureeIncubation = quint8(11 + m_incubation->currentIndex());
    s.GestionHausses = m_gestionHausses->isChecked();
    s.PrefixeNomHausses = m_prefixeHausses->text().trimmed();
    s.Conserver = m_conserver->isChecked();
    s.MiseAJour = quint8(Choisi(m_miseAJour, s.MiseAJour));
    // When no button is checked, Choisi returns the stored count minus 1, and adding 1 gives the
    // same count back.
    s.NombreSauvegardes = quint8(Choisi(m_nombreSauvegardes, s.NombreSauvegardes - 1) + 1);
    s.SourcePoids = m_sourcePoids->text().trimmed();

    // Bits 5 and 6 have no box on the alerts page and pass through unchanged, while bits 0–4 and 7
    // are rebuilt. For example, 0x65 with only the sound box checked gives 0x60 | 0x80 = 0xE0.
    quint8 conditions = s.Conditions & quint8(0x60);
    for (int bit : {0, 1, 2, 3, 4, 7})
        if (m_conditions[bit]->isChecked())
            conditions |= quint8(1 << bit);
    s.Conditions = conditions;
    s.AncienneComposition = quint8(Choisi(m_ancienneComposition, s.AncienneComposition));

    // A criterion with no selected level keeps its stored value.
    for (int i = 0; i < 3; ++i)
        if (m_criteres[i]->currentIndex() >= 0)
            s.Criteres[size_t(i)] = quint8(m_criteres[i]->currentIndex());

    s.LegendeRemplissage = LignesLegende(TexteDe(m_legendeRemplissage));
    s.LegendeContour = LignesLegende(TexteDe(m_legendeContour));

    s.IgnoreWeb = m_ignoreWeb->isChecked();
    s.Meteo = m_meteo->text().trimmed();
    s.Adresse = m_adresse->text().trimmed();

    // A half-filled date keeps the stored code, as LitMoisJour returns its garde.
    s.DebutHiver = LitMoisJour(m_debutMois, m_debutJour, s.DebutHiver);
    s.FinHiver = LitMoisJour(m_finMois, m_finJour, s.FinHiver);
    s.SaisonSur2ans = Choisi(m_saison, s.SaisonSur2ans ? 1 : 0) == 1;

    s.UseMobil = quint8(Choisi(m_application, s.UseMobil));
    // The voice settings word is rebuilt only for application 1. With any other choice, s.Sonavrel
    // is left as stored, so its settings survive a switch away and back.
    if (s.UseMobil == 1) {
        TReglagesSonavrel r;
        // An empty threshold list counts as index 0, which is 0 dB. Index 5 gives 10 dB.
        r.seuil = qMax(0, m_seuil->currentIndex()) * 2;
        r.echoCompris = m_echoCompris->isChecked();
        r.echoNonCompris = m_echoNonCompris->isChecked();
        r.codage = m_codage->isChecked();
        r.quitter = m_quitter->isChecked();
        r.effacer = m_effacer->isChecked();
        s.Sonavrel = r.Mot();
    }
}

void TOptionForm::Prepare(int page, const QString& avis)
{
    // Dropping any factory copy from an earlier opening keeps a reset that was then cancelled from
    // being applied by this opening's OK.
    m_usine.reset();
    MielsModifies = false;
    RemarquesModifiees = false;
    TelephoneModifie = false;
    // The beep state, application and voice settings are recorded before filling, because accept
    // and reject compare against or restore them.
    m_bipAvant = BipSystemeActif();
    m_applicationAvant = TS().UseMobil;
    m_sonavrelAvant = TS().Sonavrel;
    Remplit(TS());
    // The remarks are loaded after Remplit. ChargeRemarques clears RemarquesModifiees once the
    // text is in place.
    ChargeRemarques(FichierRemarques());
    // The number of piles changes only while every super is put away.
    const bool rangees = Hausses::Ligne(Hausses::NbPiles()).isEmpty();
    // When the piles are locked, the spin box cannot be changed and accept skips the resize, while
    // the tooltip gives the reason.
    m_piles->setEnabled(rangees);
    m_piles->setToolTip(rangees ? QString() : IndicePilesInaccessibles());
    m_avis->setText(avis);
    m_avis->setVisible(!avis.isEmpty());
    // PageAOuvrir chooses from the requested page and the page left open last time.
    m_pages->setCurrentIndex(PageAOuvrir(page, m_derniere));
}

bool TOptionForm::Go(int page, const QString& avis)
{
    Prepare(page, avis);
    // The dialog runs modally, and true means that OK was pressed and the settings were written.
    return exec() == QDialog::Accepted;
}

int TOptionForm::PageCourante() const
{
    return m_pages->currentIndex();
}

void TOptionForm::accept()
{
    TSettings& s = TS();
    if (m_usine) {
        // What the factory values do not touch, or what is kept elsewhere
        // (the stock of supers, the folders stored at once).
        TSettings u = *m_usine;
        // The factory copy takes over every other field. Ecrit then overwrites the fields the form
        // shows with the widgets' values, which Remplit already filled with factory values.
        u.Piles = s.Piles;
        u.ColonnesDeHaussses = s.ColonnesDeHaussses;
        u.Sauvegardes = s.Sauvegardes;
        u.Sauvegardes2 = s.Sauvegardes2;
        u.Numero = s.Numero;
        u.VersionCamionCave = s.VersionCamionCave;
        u.Fenetre = s.Fenetre;
        s = u;
    }
    // Ecrit comes first so that the steps below act on the saved values.
    Ecrit(s);
    ChangeTextesSurFondNoir(s.TextesSurFondNoir);
    ChangeSauvegardes(m_sauvegardes->text().trimmed(), m_sauvegardes2->text().trimmed());
    // The legend counts are refreshed from the saved lines before CalculeCouleurs uses them.
    s.NbRemplissage = int(s.LegendeRemplissage.size());
    s.NbContour = int(s.LegendeContour.size());
    CalculeCouleurs();
    BipSysteme(s.Conditions & 0x80);
    // The phone is told of a new application, or of new voice settings.
    TelephoneModifie = (s.UseMobil != m_applicationAvant && (s.UseMobil == 1 || s.UseMobil == 2))
                       || (s.UseMobil == 1 && s.Sonavrel != m_sonavrelAvant);
    if (TelephoneModifie)
        PoseTelephoneAInformer(true);
    if (RemarquesModifiees)
        SauveRemarques();
    // The checks are ordered so that ChangeNombrePiles runs only when the box is enabled and the
    // value differs. The warning shows only when that call returns true.
    if (m_piles->isEnabled() && m_piles->value() != Hausses::NbPiles() && Hausses::ChangeNombrePiles(m_piles->value()))
        Ui().Message(MsgAvertissement, MessagePilesModifiees());
    m_derniere = m_pages->currentIndex();
    // The dialog closes before Applique runs, so the applied changes are not made while it is
    // still open.
    QDialog::accept();
    if (Applique)
        Applique();
}

void TOptionForm::reject()
{
    // The sound box plays the beep setting live while it is toggled, so cancelling puts back the
    // state saved at opening.
    BipSysteme(m_bipAvant);
    m_derniere = m_pages->currentIndex();
    QDialog::reject();
}

void TOptionForm::ParDefaut()
{
    if (Ui().Message(MsgQuestion, QuestionParDefaut()) != RepOui)
        return;
    // The factory values go only into m_usine and the widgets; TS() changes on OK alone.
    m_usine = ValeursUsine(TS());
    Remplit(*m_usine);
    // Remplit suppresses the change flag, so it is set here to make Ecrit write the factory honey
    // list.
    MielsModifies = true;
}

// ---- Acting at once ----------------------------------------------------------------------

void TOptionForm::ChangeApplication(int choix)
{
    // Descriptions use "\r" as line breaks, like the captions passed to Texte.
    m_description->setText(DescriptionApplication(choix).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    m_aide->setVisible(!AideApplication(choix).page.isEmpty());
    m_sonavrel->setVisible(choix == 1);
}

bool TOptionForm::SetFolder(int niveau)
{
    // Any level other than 2 edits the first folder.
    QLineEdit* champ = niveau == 2 ? m_sauvegardes2 : m_sauvegardes;
    const QString titre = QStringLiteral("Dossier de sauvegarde de niveau ") + QString::number(niveau);
    // With no chooser or a cancelled dialog, the path is empty and nothing changes.
    const QString choisi = ChoisirDossier ? ChoisirDossier(CheminLocal(champ->text()), titre) : QString();
    if (choisi.isEmpty())
        return false;
    champ->setText(choisi);
    // The new folder is applied at once, together with the other level's folder as currently
    // stored.
    if (niveau == 2)
        ChangeSauvegardes(TS().Sauvegardes, choisi);
    else
        ChangeSauvegardes(choisi, TS().Sauvegardes2);
    // A pending factory reset is given the folders just stored, so that its copy agrees with TS().
    if (m_usine) {
        m_usine->Sauvegardes = TS().Sauvegardes;
        m_usine->Sauvegardes2 = TS().Sauvegardes2;
    }
    return true;
}

void TOptionForm::SuitNombreSauvegardes()
{
    // Button id 1 is "2 Locale ou serveur", and only that choice shows the second folder row.
    const bool deux = m_nombreSauvegardes->checkedId() == 1;
    m_label2->setVisible(deux);
    m_sauvegardes2->setVisible(deux);
    m_plus2->setVisible(deux);
}

void TOptionForm::SuitDossier1()
{
    // The second folder can be picked only once the first one is a valid local folder, matching
    // the key filter on the second field.
    m_plus2->setEnabled(DossierLocalValide(m_sauvegardes->text().trimmed()));
}

// ---- Remarks ----------------------------------------------------------------------------------

void TOptionForm::ChargeRemarques(const QString& chemin)
{
    QString texte;
    QFile f(chemin);
    // A file that cannot be opened gives an empty text, and the area is cleared.
    if (f.open(QIODevice::ReadOnly))
        texte = Cp1252::Decode(f.readAll());
    // Windows breaks are folded before lone carriage returns. In the other order, each "\r\n"
    // would become two newlines.
    texte.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    texte.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const bool avant = m_remplissage;
    m_remplissage = true;
    // The load is made under the filling flag so that the text change does not count as an edit.
    PoseTexte(m_remarques, texte);
    m_remplissage = avant;
    RemarquesModifiees = false;
}

bool TOptionForm::SauveRemarques()
{
    const QString chemin = FichierRemarques();
    // The folder is created first, so that a first save works where no remarks file exists yet.
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    QString texte = TexteDe(m_remarques);
    // The file keeps Windows line breaks and CP1252 text, mirroring ChargeRemarques.
    texte.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    TEcritureSure f(chemin);
    // The steps short-circuit, so a failed open skips the write. On any failure,
    // RemarquesModifiees stays set and false is returned.
    if (!f.Ouvre() || !f.Ecrit(Cp1252::Encode(texte)) || !f.Valide()) {
        DemandeAideEcriture(chemin);
        return false;
    }
    RemarquesModifiees = false;
    return true;
}

void TOptionForm::InitialiseRemarques()
{
    if (Ui().Message(MsgQuestion, QStringLiteral("Vos modifications personnelles seront écrasées.\r\rContinuer ?")) != RepOui)
        return;
    // The factory file replaces the text in the area only; the remarks file on disk is untouched
    // until it is saved.
    ChargeRemarques(CheminFixe(CheminModelesUsine(), QStringLiteral("Remarques.txt")));
    // The program's menu replaces the user's at the next "OK".
    RemarquesModifiees = true;
}

// ---- Keys and clicks ---------------------------------------------------------------------------

bool TOptionForm::eventFilter(QObject* o, QEvent* e)
{
    // Returning true swallows the key, so the widget never sees it.
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool entree = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Enter is refused once EntreeRefusee judges the block full, which keeps the memo within
        // the lines its labels name.
        if (o == m_apiculteur && entree && EntreeRefusee(m_apiculteur->toPlainText(), LignesApiculteur))
            return true;
        if ((o == m_veterinaire || o == m_agent) && entree
            && EntreeRefusee(static_cast<QPlainTextEdit*>(o)->toPlainText(), LignesAgent))
            return true;
        // Commas are refused in the honey list.
        if (o == m_miels && k->text().contains(QLatin1Char(',')))
            return true;
        // Typed characters and deletions are refused in the second folder while the first is not a
        // valid local folder, and the user is told why.
        if (o == m_sauvegardes2 && (EstCaractere(k) || k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete)
            && !DossierLocalValide(m_sauvegardes->text().trimmed())) {
            Ui().Message(MsgErreur, MessageDossier1Invalide());
            return true;
        }
        // For a legend, FiltreLegende's answer is final, so a key it lets through goes on to the
        // widget without reaching the base filter.
        if (o == m_legendeRemplissage || o == m_legendeContour)
            return FiltreLegende(static_cast<TrbRe*>(o), e, false);
    }
    if (e->type() == QEvent::MouseButtonPress) {
        // Clicks arrive on the viewports, where PageAttribut installed the filter.
        if (o == m_legendeRemplissage->viewport())
            return FiltreLegende(m_legendeRemplissage, e, true);
        if (o == m_legendeContour->viewport())
            return FiltreLegende(m_legendeContour, e, true);
    }
    return QDialog::eventFilter(o, e);
}

bool TOptionForm::FiltreLegende(TrbRe* legende, QEvent* e, bool souris)
{
    // Columns are those of the text as kept: the view may hide a line's
    // marker or add blanks.
    const auto colonne = [](const QTextBlock& b, int affichee) {
        int source = 0;
        // TexteSource maps a column of the displayed line to its column in the kept text. Only
        // that mapped column is used here.
        TexteSource(b, affichee, &source);
        return source;
    };
    if (souris) {
        auto* m = static_cast<QMouseEvent*>(e);
        // Only a left click can open the colour chooser; other buttons act as usual.
        if (m->button() != Qt::LeftButton)
            return false;
        // The click position gives the line and column under the cursor.
        const QTextCursor c = legende->cursorForPosition(m->position().toPoint());
        if (!DansZoneCouleur(c.blockNumber(), colonne(c.block(), c.positionInBlock())))
            return false;
        ChoisitCouleurLigne(legende, c.blockNumber());
        return true;
    }
    auto* k = static_cast<QKeyEvent*>(e);
    // Keys that change no text, such as arrows, pass through untouched.
    if (!EstEdition(k))
        return false;
    const QTextCursor c = legende->textCursor();
    // The selection's start decides, so a selection that begins inside a protected title cannot be
    // cut, pasted over or deleted.
    const QTextBlock debut = legende->document()->findBlock(c.selectionStart());
    if (DansTitreProtege(debut.blockNumber(), colonne(debut, c.selectionStart() - debut.position())))
        return true;
    // A character typed in a line's colour zone, with nothing selected, opens the colour chooser
    // in place of inserting the character.
    if (EstCaractere(k) && !c.hasSelection()
        && DansZoneCouleur(c.blockNumber(), colonne(c.block(), c.positionInBlock()))) {
        ChoisitCouleurLigne(legende, c.blockNumber());
        return true;
    }
    return false;
}

void TOptionForm::ChoisitCouleurLigne(TrbRe* legende, int ligne)
{
    // The line number counts lines of the kept text, the same as the block numbers of the area.
    QStringList lignes = TexteDe(legende).split(QLatin1Char('\n'));
    if (ligne < 0 || ligne >= lignes.size())
        return;
    const qint64 avant = CouleurLigne(lignes.at(ligne));
    // A line without a colour code starts the chooser at 0, which is black in this packing.
    quint32 couleur = avant >= 0 ? quint32(avant) : 0;
    if (!ChoisirCouleur || !ChoisirCouleur(couleur))
        return;
    lignes[ligne] = LigneAvecCouleur(lignes.at(ligne), couleur);
    // The whole legend again, so that the line is highlighted as the others.
    PoseTexte(legende, lignes.join(QLatin1Char('\n')));
    // PoseTexte resets the cursor, so it is put back at the end of the edited line.
    QTextCursor c(legende->document()->findBlockByNumber(ligne));
    c.movePosition(QTextCursor::EndOfBlock);
    legende->setTextCursor(c);
}
