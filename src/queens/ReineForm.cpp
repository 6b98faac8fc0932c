/*
 * The editing window for one hive's queen record, kept as a separate top-level window. Go
 * remembers the box and the apiary and hive names, then Remplit loads the record through
 * SaisieDepuis and PoseSaisie. While fields are being filled, m_remplissage is set so that field
 * signals do not mark changes as pending. A user edit sets the pending flag, and rgRnStateClick
 * and Changer then redraw the panel, the window title and the marking disk. Saving reads the
 * fields (LitSaisie), checks them (ValideReine), takes an undo step, finds the hive again by name,
 * applies the record and emits Enregistree; closeEvent offers to save pending changes.
 */
#include "queens/ReineForm.h"

#include "core/Couleurs.h"
#include "core/Dialogue.h"
#include "model/Carte.h"
#include "model/OBox.h"
#include "model/Vocabulaires.h"
#include "settings/Config.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// An empty date picker shows nothing: its minimum stands for no date.
const QDate SansDate(2000, 1, 1);

// Builds a date picker that shows blank at its minimum date, SansDate, through the special value
// text. It opens empty, and no date before SansDate can be chosen.
QDateEdit* Selecteur()
{
    auto* d = new QDateEdit;
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setMinimumDate(SansDate);
    d->setSpecialValueText(QStringLiteral(" "));
    d->setDate(SansDate);
    return d;
}

// Returns 0 when the picker shows blank. Otherwise it returns the day number of the chosen date.
TJourDate JourDe(const QDateEdit* d)
{
    return d->date() == SansDate ? TJourDate(0) : DateVersJour(d->date());
}

// Does the reverse of JourDe: day 0 puts the picker back on its blank minimum.
void PoseJour(QDateEdit* d, TJourDate j)
{
    d->setDate(j == 0 ? SansDate : JourVersDate(j));
}

// Without autoFillBackground the palette's Window colour would not be painted, so the colour would
// not show.
void Fond(QWidget* w, quint32 couleur)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, VersQColor(couleur));
    w->setPalette(p);
}

// Stored comments separate lines with CR, as DepuisMemo writes them. CRLF is replaced before lone
// CR, so "a\r\nb" becomes "a\nb" with one line break rather than two.
QString VersMemo(const QString& t)
{
    QString s = t;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

// Converts back to the stored form: "a\nb" becomes "a\rb".
QString DepuisMemo(const QString& t)
{
    QString s = t;
    return s.replace(QLatin1Char('\n'), QLatin1Char('\r'));
}

// Colours in the quint32 form that Fond passes to VersQColor.
constexpr quint32 Argent = 0xC0C0C0;
constexpr quint32 Vert = 0x008000;
constexpr quint32 Rouge = 0x0000FF;

} // namespace

TReineForm::TReineForm(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("ReineForm"));
    auto* principal = new QVBoxLayout(this);

    Panneau = new QFrame;
    auto* haut = new QHBoxLayout(Panneau);
    rgRnState = new QGroupBox(QStringLiteral(" Colonie "));
    auto* g = new QVBoxLayout(rgRnState);
    m_choix = new QButtonGroup(this);
    rbAvecReine = new QRadioButton(QStringLiteral("Avec reine"));
    rbCellule = new QRadioButton(QStringLiteral("Avec cellule royale"));
    rbOrpheline = new QRadioButton(QStringLiteral("Orpheline"));
    rbBourdonneuse = new QRadioButton(QStringLiteral("Bourdonneuse"));
    cbOeufs = new QCheckBox(QStringLiteral("Avec oeufs"));
    cbVierge = new QCheckBox(QStringLiteral("viierge"));
    auto* ligneReine = new QHBoxLayout;
    ligneReine->addWidget(rbAvecReine);
    ligneReine->addWidget(cbVierge);
    g->addLayout(ligneReine);
    // Ids 0 to 3 follow the ChoixColonie values, so checkedId() gives the colony choice directly.
    // With no button checked it gives -1, which is ColonieAucune.
    int id = 0;
    for (QRadioButton* b : {rbAvecReine, rbCellule, rbOrpheline, rbBourdonneuse}) {
        m_choix->addButton(b, id++);
        // rbAvecReine is already on the first row beside cbVierge.
        if (b != rbAvecReine)
            g->addWidget(b);
    }
    g->addWidget(cbOeufs);
    haut->addWidget(rgRnState);

    auto* dates = new QFormLayout;
    lbNaissance = new QLabel(QStringLiteral(" Date de naissance "));
    dtNaissance = Selecteur();
    bEffNaissance = new QPushButton(QStringLiteral("-"));
    bV = new QPushButton(QStringLiteral("V"));
    bV->setToolTip(QStringLiteral("Reine vierge marquée le jour de sa naissance"));
    auto* l1 = new QHBoxLayout;
    l1->addWidget(dtNaissance);
    l1->addWidget(bEffNaissance);
    l1->addWidget(bV);
    dates->addRow(lbNaissance, l1);
    dtMarquage = Selecteur();
    bEffMarquage = new QPushButton(QStringLiteral("-"));
    auto* l2 = new QHBoxLayout;
    l2->addWidget(dtMarquage);
    l2->addWidget(bEffMarquage);
    dates->addRow(QStringLiteral(" Date de marquage "), l2);
    lbNumero = new QLabel(QStringLiteral(" Numéro "));
    edNumero = new QLineEdit;
    bChercher = new QPushButton(QStringLiteral("Chercher"));
    bChercher->setToolTip(QStringLiteral("dans les visites"));
    auto* l3 = new QHBoxLayout;
    l3->addWidget(edNumero);
    l3->addWidget(bChercher);
    dates->addRow(lbNumero, l3);
    for (QPushButton* b : {bEffNaissance, bV, bEffMarquage})
        b->setFixedWidth(28);
    haut->addLayout(dates);

    auto* droite = new QVBoxLayout;
    lbDisque = new QLabel;
    lbDisque->setFixedSize(48, 48);
    lbHeredite = new QLabel(QStringLiteral("?-?-?"));
    lbHeredite->setAlignment(Qt::AlignCenter);
    droite->addWidget(lbDisque, 0, Qt::AlignHCenter);
    droite->addWidget(lbHeredite);
    haut->addLayout(droite);
    principal->addWidget(Panneau);

    cbAnticiper = new QCheckBox(QStringLiteral("Anticiper  (La saison apicole se terminera l'an prochain)"));
    cbAnticiper->setToolTip(QStringLiteral("Contrainte administrative dans certaines zônes sub-équatoriales"));
    cbBlanc = new QCheckBox(QStringLiteral("Toujours marquer les reines en blanc"));
    cbBlanc->setToolTip(QStringLiteral("Visibilité maximale"));
    principal->addWidget(cbAnticiper);
    principal->addWidget(cbBlanc);

    gbHeredite = new QGroupBox;
    auto* h = new QFormLayout(gbHeredite);
    lbRace = new QLabel(QStringLiteral("Race, Ecotype"));
    cboxRace = new QComboBox;
    cboxRace->addItems(ListeRaces());
    h->addRow(lbRace, cboxRace);
    cboxFilia = new QComboBox;
    cboxFilia->addItems(ListeFiliations());
    h->addRow(QStringLiteral("Filiation"), cboxFilia);
    edSouche = new QLineEdit;
    h->addRow(QStringLiteral("Souche numétotée"), edSouche);
    edAncetre = new QLineEdit;
    h->addRow(QStringLiteral("Souche ancètre"), edAncetre);
    edRucheSouche = new QLineEdit;
    // Only letters, digits, '!', '-' and '_' can be typed here. The letter-then-number form of the
    // strain hive name is checked only when saving.
    edRucheSouche->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[!\\-0-9\\p{L}_]*")), edRucheSouche));
    bSouche = new QPushButton(QStringLiteral("<"));
    bSouche->setToolTip(QStringLiteral("Rechercher la ruche souche"));
    bSouche->setFixedWidth(28);
    auto* l4 = new QHBoxLayout;
    l4->addWidget(edRucheSouche);
    l4->addWidget(bSouche);
    h->addRow(QStringLiteral("Ruche souche"), l4);
    principal->addWidget(gbHeredite);

    lbComment = new QLabel(QStringLiteral("Commentaires"));
    memoComment = new QPlainTextEdit;
    // The custom menu replaces the standard one so that MenuExemples can offer the comment
    // examples.
    memoComment->setContextMenuPolicy(Qt::CustomContextMenu);
    memoComment->setMaximumHeight(90);
    // The filter is installed on both the editor and its viewport: pointer events reach the
    // viewport, while focus reaches the editor. eventFilter needs both to remove the placeholder.
    memoComment->installEventFilter(this);
    memoComment->viewport()->installEventFilter(this);
    // Mouse tracking lets MouseMove arrive without a button held, so hovering alone removes the
    // placeholder.
    memoComment->setMouseTracking(true);
    principal->addWidget(lbComment);
    principal->addWidget(memoComment);
    lbPedigree = new QLabel(QStringLiteral("Pedigree"));
    edPedigree = new QLineEdit;
    auto* l5 = new QHBoxLayout;
    l5->addWidget(lbPedigree);
    l5->addWidget(edPedigree);
    principal->addLayout(l5);

    auto* boutons = new QHBoxLayout;
    bEffacer = new QPushButton(QStringLiteral("Effacer"));
    bEffacer->setToolTip(QStringLiteral("Effacer toutes les données de cette reine"));
    bVendre = new QPushButton(QStringLiteral("Vendre"));
    bAnnuler = new QPushButton(QStringLiteral("Annuler"));
    bValider = new QPushButton(QStringLiteral("   Fermer"));
    boutons->addWidget(bEffacer);
    boutons->addWidget(bVendre);
    boutons->addStretch();
    boutons->addWidget(bAnnuler);
    boutons->addWidget(bValider);
    principal->addLayout(boutons);

    // Any change of a field makes the changes pending.
    auto change = [this] {
        if (!m_remplissage)
            aValider();
    };
    auto changeEtCouleur = [this, change] {
        change();
        Changer();
    };
    // idClicked comes only from clicks, so the panel is refreshed right after the colony choice
    // changes.
    connect(m_choix, &QButtonGroup::idClicked, this, [this, change](int) {
        change();
        rgRnStateClick();
    });
    // toggled also fires when PoseSaisie sets the boxes. Only the pending flag is held back then;
    // the panel is still refreshed.
    for (QCheckBox* c : {cbOeufs, cbVierge})
        connect(c, &QCheckBox::toggled, this, [this, change](bool) {
            change();
            rgRnStateClick();
        });
    for (QCheckBox* c : {cbAnticiper, cbBlanc})
        connect(c, &QCheckBox::toggled, this, changeEtCouleur);
    // dateChanged also fires for dates set by code (Chercher, "V", "-"), so those changes become
    // pending too, unless the date stays the same.
    for (QDateEdit* d : {dtNaissance, dtMarquage})
        connect(d, &QDateEdit::dateChanged, this, changeEtCouleur);
    // textEdited fires only on typing, not on setText. That is why CmdChercher and CmdSouche call
    // aValider themselves.
    for (QLineEdit* e : {edNumero, edSouche, edAncetre, edRucheSouche, edPedigree})
        connect(e, &QLineEdit::textEdited, this, [this, change] {
            change();
            lbHeredite->setText(Heredite());
        });
    for (QComboBox* c : {cboxRace, cboxFilia})
        connect(c, &QComboBox::activated, this, change);
    // textChanged also fires on setPlainText. Inserting an example from MenuExemples therefore
    // marks changes as pending, since m_remplissage is false then.
    connect(memoComment, &QPlainTextEdit::textChanged, this, change);
    connect(memoComment, &QWidget::customContextMenuRequested, this, &TReineForm::MenuExemples);

    // With pending changes the button saves, and the window closes only if the save succeeds.
    // Otherwise it just closes.
    connect(bValider, &QPushButton::clicked, this, [this] {
        if (m_modifie)
            bValiderClick();
        else
            close();
    });
    // The pending flag is dropped before closing, so closeEvent does not offer to save.
    connect(bAnnuler, &QPushButton::clicked, this, [this] {
        Modifiee(false);
        close();
    });
    connect(bEffacer, &QPushButton::clicked, this, &TReineForm::CmdEffacer);
    connect(bVendre, &QPushButton::clicked, this, &TReineForm::CmdVendre);
    connect(bChercher, &QPushButton::clicked, this, &TReineForm::CmdChercher);
    connect(bSouche, &QPushButton::clicked, this, &TReineForm::CmdSouche);
    connect(bV, &QPushButton::clicked, this, &TReineForm::CmdVierge);
    connect(bEffNaissance, &QPushButton::clicked, this, &TReineForm::EffaceNaissance);
    connect(bEffMarquage, &QPushButton::clicked, this, &TReineForm::EffaceMarquage);
    // The window starts with nothing pending: the button reads "Fermer" and Annuler is disabled.
    Modifiee(false);
}

TReineForm::~TReineForm() = default;

// ---- Opening -------------------------------------------------------------------------

TFigure* TReineForm::Ruche() const
{
    // The hive is looked up again each time by the stored names instead of being held as a
    // pointer. The result is null when there is no box, when DocumentOuvert reports the box
    // closed, or when the box's name has changed. Otherwise it is the first hive whose NomR
    // matches.
    if (!Box || (DocumentOuvert && !DocumentOuvert(Box)) || Box->Nom != NomRucher)
        return nullptr;
    for (TFigure* F : Box->Ruches.Items)
        if (F->NomR == NomRuche)
            return F;
    return nullptr;
}

void TReineForm::Go(TOBox* box, TFigure* ruche)
{
    // A null box or hive leaves the window as it is.
    if (!box || !ruche)
        return;
    // Moving to another hive while changes are pending asks about the current one first. If the
    // save is refused, the window stays on the current hive. Answering no drops the changes.
    if (isVisible() && m_modifie) {
        if (Ui().Message(MsgQuestion, QStringLiteral("Sauver les modifications sur la reine de ") + NomRuche
                                          + QStringLiteral(" ?"))
            == RepOui) {
            if (!bValiderClick())
                return;
        }
        Modifiee(false);
    }
    Box = box;
    NomRucher = box->Nom;
    NomRuche = ruche->NomR;
    Remplit(*ruche);
    // The window is placed only when it is not yet shown, so a window the user has moved stays
    // where it is.
    if (!isVisible())
        Place();
    show();
    raise();
    activateWindow();
}

void TReineForm::Remplit(const TFigure& ruche)
{
    // m_legende is the title Legende uses when no colony choice is checked.
    m_legende = NomRucher + QStringLiteral(" - Reine de ") + NomRuche;
    const TOuvertureReine o = SaisieDepuis(ruche, TS().ReinesEnBlanc, Aujourdhui());
    PoseSaisie(o.saisie);
    // Filling clears the pending flag.
    Modifiee(false);
    // When a queen cell has hatched, the opened fields already differ from the record. The flag is
    // set after the message so that the user can save or cancel the change.
    if (o.eclose) {
        Ui().Message(MsgInformation, o.message);
        Modifiee(true);
    }
}

// The window is centred across the main window, with its bottom 40 pixels above the main window's
// bottom. For example, a main window at left 0 and 1000 wide, with a 400-wide form, places the
// form at left 300. adjustSize runs first so that frameGeometry has its final size.
void TReineForm::Place()
{
    QWidget* principale = parentWidget() ? parentWidget()->window() : nullptr;
    adjustSize();
    if (!principale)
        return;
    const QRect r = principale->frameGeometry();
    move(r.left() + (r.width() - frameGeometry().width()) / 2, r.bottom() - 40 - frameGeometry().height());
}

// ---- Fields ------------------------------------------------------------------------------

TSaisieReine TReineForm::LitSaisie() const
{
    TSaisieReine s;
    s.colonie = m_choix->checkedId();
    s.oeufs = cbOeufs->isChecked();
    s.vierge = cbVierge->isChecked();
    s.anticiper = cbAnticiper->isChecked();
    s.blanc = cbBlanc->isChecked();
    s.naissance = JourDe(dtNaissance);
    s.marquage = JourDe(dtMarquage);
    s.numero = edNumero->text();
    s.race = cboxRace->currentIndex();
    // When no filiation is selected (-1), 0 is used.
    s.filiation = qMax(0, cboxFilia->currentIndex());
    s.souche = edSouche->text();
    s.ancetre = edAncetre->text();
    s.rucheSouche = edRucheSouche->text();
    // While the placeholder is shown, the comments read as empty, so the placeholder is never
    // saved.
    s.commentaires = m_exemple ? QString() : DepuisMemo(memoComment->toPlainText());
    s.pedigree = edPedigree->text();
    return s;
}

void TReineForm::PoseSaisie(const TSaisieReine& s)
{
    // The previous flag is kept and restored, so a call made while already filling does not end
    // the outer fill early.
    const bool avant = m_remplissage;
    m_remplissage = true;
    // An exclusive group does not let its checked button be unchecked. Exclusivity is turned off
    // to clear every button, so ColonieAucune leaves none checked; button(-1) is null.
    m_choix->setExclusive(false);
    for (QAbstractButton* b : m_choix->buttons())
        b->setChecked(false);
    m_choix->setExclusive(true);
    if (QAbstractButton* b = m_choix->button(s.colonie))
        b->setChecked(true);
    cbOeufs->setChecked(s.oeufs);
    cbVierge->setChecked(s.vierge);
    cbAnticiper->setChecked(s.anticiper);
    cbBlanc->setChecked(s.blanc);
    PoseJour(dtNaissance, s.naissance);
    PoseJour(dtMarquage, s.marquage);
    edNumero->setText(s.numero);
    // Races below 1 show no item. LitSaisie then reads -1 for them.
    cboxRace->setCurrentIndex(s.race >= 1 ? s.race : -1);
    cboxFilia->setCurrentIndex(s.filiation);
    edSouche->setText(s.souche);
    edAncetre->setText(s.ancetre);
    edRucheSouche->setText(s.rucheSouche);
    // Empty comments show the two placeholder lines, and m_exemple records that.
    m_exemple = s.commentaires.isEmpty();
    memoComment->setPlainText(m_exemple ? CommentairesParDefaut() : VersMemo(s.commentaires));
    edPedigree->setText(s.pedigree);
    lbHeredite->setText(Heredite());
    m_remplissage = avant;
    // Runs after the flag is restored, to set the panel, enabled fields, title and disk for the
    // loaded choice.
    rgRnStateClick();
}

QString TReineForm::Heredite() const
{
    return ::Heredite(edAncetre->text(), edSouche->text(), edNumero->text());
}

void TReineForm::aValider()
{
    Modifiee(true);
}

void TReineForm::Modifiee(bool oui)
{
    m_modifie = oui;
    bValider->setText(oui ? QStringLiteral("Valider/Fermer") : QStringLiteral("   Fermer"));
    bAnnuler->setEnabled(oui);
}

void TReineForm::Legende()
{
    QString t;
    // With no choice checked (-1), the default case uses the title set by Remplit.
    switch (m_choix->checkedId()) {
    case ColonieAvecReine: t = NomRucher + QStringLiteral(" - Reine de  ") + NomRuche; break;
    case ColonieCellule: t = NomRucher + QStringLiteral(" - ") + NomRuche + QStringLiteral(" : Pas encore de reine"); break;
    case ColonieOrpheline:
    case ColonieBourdonneuse: t = NomRucher + QStringLiteral(" - ") + NomRuche + QStringLiteral(" : Pas de reine"); break;
    default: t = m_legende; break;
    }
    const TJourDate naissance = JourDe(dtNaissance);
    // The queen's age is added only for a valid birth date.
    if (naissance != 0 && DateValide(naissance))
        t += QStringLiteral(" agée de ") + AgeTexte(naissance);
    setWindowTitle(t);
}

void TReineForm::rgRnStateClick()
{
    const int choix = m_choix->checkedId();
    const bool reine = choix == ColonieAvecReine;
    switch (choix) {
    case ColonieAvecReine:
        Fond(Panneau, cbVierge->isChecked() ? Argent : Vert);
        lbNaissance->setText(QStringLiteral(" Date de naissance "));
        break;
    case ColonieCellule:
        // For a queen cell the birth date is the expected hatching date, so its label changes.
        Fond(Panneau, 8963327);
        lbNaissance->setText(QStringLiteral(" Naissance prévue le "));
        break;
    case ColonieOrpheline: Fond(Panneau, cbOeufs->isChecked() ? 8963327 : 8421631); break;
    case ColonieBourdonneuse: Fond(Panneau, Rouge); break;
    default: Panneau->setAutoFillBackground(false); break;
    }
    // Comments, number, pedigree and heredity are shown only when the colony has a queen.
    for (QWidget* w : std::initializer_list<QWidget*>{lbComment, memoComment, lbNumero, edNumero, lbPedigree, edPedigree,
                                                      lbHeredite})
        w->setVisible(reine);
    for (QWidget* w : std::initializer_list<QWidget*>{cbVierge, cbAnticiper, cbBlanc, edNumero, bChercher, bVendre, lbRace})
        w->setEnabled(reine);
    // Heredity also stays editable for a queen cell.
    gbHeredite->setEnabled(reine || choix == ColonieCellule);
    // The eggs box is used only for an orphan colony.
    cbOeufs->setEnabled(choix == ColonieOrpheline);
    Changer();
}

void TReineForm::Changer()
{
    Legende();
    const TJourDate naissance = JourDe(dtNaissance);
    const TJourDate marquage = JourDe(dtMarquage);
    QPixmap image(lbDisque->size());
    image.fill(Qt::transparent);
    // The disk is drawn only when both dates are valid; otherwise the pixmap stays transparent.
    // The colour comes from the birth date through IndexMarquage, with the anticipation and
    // white-marking choices. The 4-pixel inset gives a 40×40 circle on the 48×48 label.
    if (DateValide(naissance) && DateValide(marquage)) {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::black);
        p.setBrush(VersQColor(CouleurAnnee(IndexMarquage(naissance, cbAnticiper->isChecked(), cbBlanc->isChecked()))));
        p.drawEllipse(image.rect().adjusted(4, 4, -4, -4));
    }
    lbDisque->setPixmap(image);
}

// ---- Commands ------------------------------------------------------------------------------

bool TReineForm::bValiderClick()
{
    TFigure* F = Ruche();
    // If the hive is gone, the changes are dropped, the window closes and false is returned.
    if (!F) {
        Modifiee(false);
        close();
        return false;
    }
    const TSaisieReine s = LitSaisie();
    const TValidationReine v = ValideReine(s, *F);
    // On a refusal nothing is written and the window stays open. closeEvent uses the false result
    // to cancel the close.
    if (!v.refus.isEmpty()) {
        Ui().Message(MsgErreur, v.refus);
        return false;
    }
    // The undo step is taken before the record changes.
    EtapeAnnulation(*Box);
    // The undo step may have read the hives back: the hive is found again.
    F = Ruche();
    if (!F)
        return false;
    AppliqueReine(*F, v);
    // The white-marking choice goes to the configuration only when a save succeeds.
    TS().ReinesEnBlanc = s.blanc;
    for (const QString& a : v.avertissements)
        Ui().Message(MsgAvertissement, a);
    const quint16 numero = F->BlocReine[RnNumero];
    // Only a changed number from 1 to 65534 is checked for use elsewhere. The check covers the
    // boxes Ouverts gives, or only this box when Ouverts is not set.
    if (v.numeroChange && numero >= 1 && numero != 0xFFFF)
        Ui().Status(TexteNumeroUtilise(numero, findByNum(numero, Ouverts ? Ouverts() : QList<TOBox*>{Box}, F)));
    Modifiee(false);
    emit Enregistree(Box);
    close();
    return true;
}

void TReineForm::CmdChercher()
{
    TFigure* F = Ruche();
    if (!F)
        return;
    const TRechercheReine r = ::Chercher(*F, LitSaisie());
    // Fields are set only when the search found something; the report is shown either way. The
    // dates mark changes as pending through dateChanged, but setText on the number does not, hence
    // the explicit calls.
    if (!r.lignes.isEmpty()) {
        PoseJour(dtNaissance, r.naissance);
        PoseJour(dtMarquage, r.marquage);
        edNumero->setText(r.numero);
        lbHeredite->setText(Heredite());
        aValider();
    }
    Ui().Message(MsgInformation, TexteRecherche(NomRuche, r.lignes));
}

void TReineForm::CmdEffacer()
{
    TFigure* F = Ruche();
    if (!F)
        return;
    if (Ui().Message(MsgQuestion, QStringLiteral("Toutes les données de cette reine seront\r")
                                      + QStringLiteral("supprimées de façon irréversible\rContinuer ?"))
        != RepOui)
        return;
    // The hive is found again after the undo step, as in bValiderClick.
    EtapeAnnulation(*Box);
    F = Ruche();
    if (!F)
        return;
    EffaceReine(*F);
    emit Enregistree(Box);
    // Reloading shows the cleared record and leaves nothing pending.
    Remplit(*F);
}

void TReineForm::CmdVendre()
{
    TFigure* F = Ruche();
    if (!F)
        return;
    const TSaisieReine s = LitSaisie();
    // The common fields are checked first: a refusal changes nothing.
    std::array<quint16, 12> essai = F->BlocReine;
    QString race;
    QStringList avertissements;
    const QString refus = Save01(s, essai, race, avertissements);
    if (!refus.isEmpty()) {
        Ui().Message(MsgErreur, refus);
        return;
    }
    if (Ui().Message(MsgQuestion, QuestionVente(NomRuche)) != RepOui)
        return;
    EtapeAnnulation(*Box);
    F = Ruche();
    if (!F)
        return;
    // The sale line uses the pedigree from the window's fields, read before the record is cleared.
    F->clearReine();
    const TJourDate jour = Aujourdhui();
    // If the log cannot be written, the queen stays cleared and only an error is shown.
    if (!AjouteVenteReine(LigneVenteReine(s.pedigree, NomRuche, jour), jour))
        Ui().Message(MsgErreur, QStringLiteral("Impossible d'écrire ") + CheminVenteReines());
    emit Enregistree(Box);
    Remplit(*F);
}

void TReineForm::CmdSouche()
{
    // Without a chooser the button does nothing.
    if (!ChoixSouche)
        return;
    const QString nom = ChoixSouche();
    // A cancelled choice (empty) or the same name changes nothing.
    if (nom.isEmpty() || nom == edRucheSouche->text())
        return;
    edRucheSouche->setText(nom);
    aValider();
}

void TReineForm::CmdVierge()
{
    const TJourDate naissance = JourDe(dtNaissance);
    // Needs a valid birth date, which then becomes the marking date.
    if (!DateValide(naissance))
        return;
    PoseJour(dtMarquage, naissance);
}

void TReineForm::EffaceNaissance()
{
    // An empty birth date makes this do nothing.
    if (JourDe(dtNaissance) == 0)
        return;
    PoseJour(dtNaissance, 0);
    // The marking date is asked about only when it is set. Only "Non" clears it; any other answer
    // keeps it.
    if (JourDe(dtMarquage) != 0
        && Ui().Message(MsgQuestion, QStringLiteral("La date de naissance sera marquée \"inconnue\"\r\r")
                                         + QStringLiteral("Conserver la date de marquage ?"))
               == RepNon)
        PoseJour(dtMarquage, 0);
}

void TReineForm::EffaceMarquage()
{
    PoseJour(dtMarquage, 0);
}

void TReineForm::MenuExemples(const QPoint& p)
{
    QMenu menu;
    // One submenu is made per group of examples.
    for (const auto& [groupe, exemples] : ExemplesCommentaires()) {
        QMenu* m = menu.addMenu(groupe);
        for (const QString& e : exemples)
            m->addAction(e, this, [this, e] {
                // The placeholder does not count as text, so the first example replaces it.
                const QString avant = m_exemple ? QString() : memoComment->toPlainText();
                m_exemple = false;
                memoComment->setPlainText(AjouteExemple(avant, e));
            });
    }
    menu.exec(memoComment->mapToGlobal(p));
}

// ---- Events ----------------------------------------------------------------------------------

bool TReineForm::eventFilter(QObject* o, QEvent* e)
{
    // The placeholder goes as soon as the pointer comes over the comments.
    if ((o == memoComment || o == memoComment->viewport()) && m_exemple
        && (e->type() == QEvent::Enter || e->type() == QEvent::MouseMove || e->type() == QEvent::FocusIn)) {
        // The placeholder is cleared under m_remplissage so that removing it does not make changes
        // pending; text typed afterwards does.
        const bool avant = m_remplissage;
        m_remplissage = true;
        m_exemple = false;
        memoComment->clear();
        m_remplissage = avant;
    }
    // The event is passed on unchanged, so the editor still handles it.
    return QWidget::eventFilter(o, e);
}

void TReineForm::closeEvent(QCloseEvent* e)
{
    // Saving is offered only when changes are pending and the hive can still be found. A failed
    // save cancels the close.
    if (m_modifie && Ruche()
        && Ui().Message(MsgQuestion, QStringLiteral("Sauver les modifications sur la reine de ") + NomRuche
                                         + QStringLiteral(" ?"))
               == RepOui) {
        if (!bValiderClick()) {
            e->ignore();
            return;
        }
    }
    // Any other way out drops the pending changes.
    Modifiee(false);
    QWidget::closeEvent(e);
}
