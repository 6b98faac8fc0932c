/*
 * Builds and drives the queen-rearing window of one hive. On the left are a slider and a picture
 * of the development stages; in the middle the plan (transfer date, objective, incubator, breeder
 * keeps its queen); on the right the action buttons; the session calendar sits below. Go loads the
 * plan from the hive's queen block into the controls, and the buttons write it back through
 * ValideElevage, ArreteElevage and IntegreElevage. The slider, the date picker and the mouse over
 * the picture all lead to MajJour, which refreshes the day, phase and action labels. m_remplit is
 * set while code fills the controls so the check boxes do not validate on their own, and each
 * write first checks with RucheValide that the hive is still in its apiary.
 */
#include "queens/ElevForm.h"

#include "core/Dialogue.h"
#include "core/Fenetres.h"
#include "core/Fichiers.h"
#include "model/Figure.h"
#include "model/OBox.h"
#include "settings/Config.h"
#include "settings/Dossiers.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The picker shows nothing on this day: the record holds no date.
const QDate SansDate(2000, 1, 1);

// Width of the development picture, painted or read.
constexpr int LargeurCycle = 286;
// Height of the picture: the top 48 pixels hold the stage bands, the lowest 16 the day mark and
// its label.
constexpr int HauteurCycle = 64;

// Shown in place of the calendar when no dated rearing is recorded; it is under 100 characters, so
// the calendar menu stays disabled while it shows.
const QString Exemple = QStringLiteral("Cette zône recevra des exemples de calendriers.");

} // namespace

TElevForm::TElevForm(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("ElevForm"));
    setWindowTitle(QStringLiteral("Elevage de reine"));
    auto* racine = new QVBoxLayout(this);
    racine->setContentsMargins(4, 4, 4, 0);

    auto* menus = new QMenuBar(this);
    menuCalendrier = menus->addMenu(QStringLiteral("&Calendrier"));
    menuCalendrier->addAction(QStringLiteral("&Copier"), this,
                              [this] { QApplication::clipboard()->setText(reCalend->toPlainText()); });
    menuCalendrier->addAction(QStringLiteral("&Imprimer"), this, [this] { Imprime(); });
    QMenu* modele = menuCalendrier->addMenu(QStringLiteral("&Modèle"));
    modele->addAction(QStringLiteral("&Initialiser"), this, [this] { InitialiseModele(); });
    modele->addAction(QStringLiteral("&Editer"), this, [this] { EditeModele(); });
    connect(menuCalendrier, &QMenu::aboutToShow, this, [this] {
        // The menu's actions are enabled only when the calendar holds more than 100 characters,
        // which keeps them off for the short example or an empty editor; the same menu also serves
        // as the calendar's context menu.
        const bool plein = reCalend->toPlainText().size() > 100;
        for (QAction* a : menuCalendrier->actions())
            a->setEnabled(plein);
    });
    racine->setMenuBar(menus);

    // Development of the queen.
    auto* haut = new QHBoxLayout;
    auto* cycle = new QVBoxLayout;
    imCycle = new QLabel;
    imCycle->setFixedSize(LargeurCycle, HauteurCycle);
    // Mouse tracking delivers move events without a button held, so eventFilter can move the
    // slider as the pointer passes over the picture.
    imCycle->setMouseTracking(true);
    imCycle->installEventFilter(this);
    cycle->addWidget(imCycle);
    tb = new QSlider(Qt::Horizontal);
    tb->setFixedWidth(LargeurCycle);
    tb->setTickPosition(QSlider::TicksBelow);
    tb->setTickInterval(1);
    tb->setPageStep(1);
    cycle->addWidget(tb);
    lbJour = new QLabel;
    lbPhase = new QLabel;
    lbAFaire = new QLabel;
    lbAFaire->setStyleSheet(QStringLiteral("color: maroon; font-weight: bold"));
    for (QLabel* l : {lbJour, lbPhase, lbAFaire}) {
        l->setWordWrap(true);
        cycle->addWidget(l);
    }
    cycle->addStretch();
    haut->addLayout(cycle);

    // The plan.
    auto* plan = new QVBoxLayout;
    plan->addWidget(new QLabel(QStringLiteral("Date de transfert des larves")));
    dtTransfert = new QDateEdit;
    dtTransfert->setCalendarPopup(true);
    dtTransfert->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtTransfert->setMinimumDate(SansDate);
    // Making the blank day the minimum lets the special value text, a single space, show in its
    // place, so a plan without a date shows an empty picker rather than a real day.
    dtTransfert->setSpecialValueText(QStringLiteral(" "));
    dtTransfert->setDate(SansDate);
    plan->addWidget(dtTransfert);
    auto* objectifs = new QGroupBox(QStringLiteral(" Objectif principal de l'élevage "));
    objectifs->setToolTip(QStringLiteral("But de cet élevage"));
    auto* lo = new QVBoxLayout(objectifs);
    rgBut = new QButtonGroup(this);
    const QStringList textes = TextesObjectifs();
    for (int i = 0; i < textes.size(); ++i) {
        auto* r = new QRadioButton(textes.at(i));
        // The button id is the objective index stored in the hive's flags and read back by
        // LitPlan, so the order of TextesObjectifs decides which stored value each button means.
        rgBut->addButton(r, i);
        lo->addWidget(r);
    }
    plan->addWidget(objectifs);
    cbCouveuse = new QCheckBox(QStringLiteral("Utiliser une couveuse"));
    cbGardeReine = new QCheckBox(QStringLiteral("Ruche éleveuse conservant sa reine"));
    plan->addWidget(cbCouveuse);
    plan->addWidget(cbGardeReine);
    lbIncub = new QLabel;
    plan->addWidget(lbIncub);
    haut->addLayout(plan);

    auto* boutons = new QVBoxLayout;
    const auto bouton = [boutons](const QString& texte, const QString& aide) {
        auto* b = new QPushButton(texte);
        if (!aide.isEmpty())
            b->setToolTip(aide);
        boutons->addWidget(b);
        return b;
    };
    bDemarrer = bouton(QStringLiteral("Démarrer"), QStringLiteral("Démarrer un nouvel élevage royal"));
    bValider = bouton(QStringLiteral("Valider"), QStringLiteral("Modifier le projet d'élevage pour cette ruche"));
    bSupprimer = bouton(QStringLiteral("Supprimer"), QStringLiteral("Annuler ce projet d'élevage pour cette ruche"));
    bAgrandir = bouton(QStringLiteral("Agrandir"), QStringLiteral("Toute la hauteur de l'écran"));
    bAide = bouton(QStringLiteral("Aide"), {});
    bFermer = bouton(QStringLiteral("Fermer"), {});
    boutons->addStretch();
    haut->addLayout(boutons);
    racine->addLayout(haut);

    reCalend = new QTextEdit;
    reCalend->setReadOnly(true);
    reCalend->setMinimumHeight(220);
    reCalend->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(reCalend, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { menuCalendrier->exec(reCalend->mapToGlobal(p)); });
    racine->addWidget(reCalend, 1);
    sbStatut = new QStatusBar;
    sbStatut->setSizeGripEnabled(false);
    racine->addWidget(sbStatut);

    connect(tb, &QSlider::valueChanged, this, [this] { MajJour(); });
    connect(dtTransfert, &QDateEdit::dateChanged, this, [this] { MajJour(); });
    connect(bDemarrer, &QPushButton::clicked, this, [this] { Demarrer(); });
    connect(bValider, &QPushButton::clicked, this, [this] { bValidClick(); });
    connect(bSupprimer, &QPushButton::clicked, this, [this] { bSupprimerClick(); });
    // The two boxes validate at once, once a date is chosen.
    for (QCheckBox* c : {cbCouveuse, cbGardeReine})
        connect(c, &QCheckBox::toggled, this, [this] {
            // m_remplit keeps the fill-in code of Go and bSupprimerClick from triggering a
            // validation; a disabled box (no rearing started) or an empty picker also blocks it.
            if (!m_remplit && cbCouveuse->isEnabled() && DateChoisie())
                bValidClick();
        });
    connect(bAgrandir, &QPushButton::clicked, this, [this] {
        // Without a screen it falls back to a 600-pixel height; the window keeps its width and x,
        // goes to y=2 and takes the available height minus 25, e.g. 1040 - 25 = 1015 on a
        // 1040-pixel work area.
        const QRect ecran = screen() ? screen()->availableGeometry() : QRect(0, 0, 800, 600);
        move(x(), 2);
        resize(width(), ecran.height() - 25);
    });
    connect(bAide, &QPushButton::clicked, this, [] { Fenetre::Aide(QStringLiteral("Elevagedereines")); });
    connect(bFermer, &QPushButton::clicked, this, &QWidget::close);
    resize(720, 560);
}

bool TElevForm::RucheValide() const
{
    // The hive counts only while it is still an item of its apiary's hive list; a hive removed
    // from the document fails here even though the pointer is still set.
    return Box && Ruche && Box->Ruches.Items.contains(Ruche);
}

void TElevForm::Lache()
{
    Box = nullptr;
    Ruche = nullptr;
    hide();
}

TJourDate TElevForm::DateChoisie() const
{
    const QDate d = dtTransfert->date();
    // The blank day maps to 0 rather than to its day date, so callers can test the result as a
    // boolean.
    return d == SansDate ? TJourDate(0) : DateVersJour(d);
}

void TElevForm::PoseDateChoisie(TJourDate d)
{
    const QDate date = DateTransfert(d);
    // A mark DateTransfert cannot decode (0, the no-date mark or an impossible day) blanks the
    // picker.
    dtTransfert->setDate(date.isValid() ? date : SansDate);
}

bool TElevForm::Go(TOBox* box, TFigure* ruche)
{
    const int incub = TS().DureeIncubation;
    // A null apiary is reported as no hive; on refusal the window keeps its state and is not
    // shown.
    if (!ControleOuverture(box ? ruche : nullptr, incub))
        return false;
    m_remplit = true;
    Box = box;
    Ruche = ruche;
    Incub = incub;
    // The first validation after each opening asks whether to record the session in a visit; later
    // ones only save the plan.
    firstValid = true;
    // Keeps only the bits above the ninth of today's day date, the ones DateTransfert reads as the
    // year.
    wAnnee = Aujourdhui() & 0xFE00;
    setWindowTitle(QStringLiteral("Elevage de reine sur ") + ruche->NomR);
    lbIncub->setText(QString::number(Incub) + QStringLiteral(" jours"));
    // With Incub 15 the slider runs from 1 to 16, one tick a day.
    tb->setRange(1, Incub + 1);
    tb->setValue(PositionTransfert);
    const TPlanElevage plan = LitPlan(*ruche);
    cbGardeReine->setChecked(plan.gardeReine);
    PoseDateChoisie(plan.transfert);
    if (DateTransfert(plan.transfert).isValid()) {
        ActiveControles(true);
        if (QAbstractButton* b = rgBut->button(plan.objectif))
            b->setChecked(true);
        cbCouveuse->setChecked(plan.couveuse);
        MontreCalendrier();
    } else {
        // A rearing started without its date is chosen now; none shows the
        // example until "Démarrer".
        ActiveControles(plan.transfert == MarqueElevageSansDate);
        cbCouveuse->setChecked(false);
        rgBut->button(ObjRemerer)->setChecked(true);
        MontreExemple();
    }
    // Cleared before the refreshes below. MajStatut must run before MajJour, which lists actions
    // only when Actuel is in progress. MajImage must also come before it, since MajJour repaints
    // the strip only when m_picture is false.
    m_remplit = false;
    MajStatut();
    MajImage();
    MajJour();
    show();
    raise();
    activateWindow();
    return true;
}

void TElevForm::ActiveControles(bool actif)
{
    for (QWidget* w : {static_cast<QWidget*>(dtTransfert), static_cast<QWidget*>(cbCouveuse),
                       static_cast<QWidget*>(cbGardeReine), static_cast<QWidget*>(bValider),
                       static_cast<QWidget*>(bSupprimer)})
        w->setEnabled(actif);
    for (QAbstractButton* b : rgBut->buttons())
        b->setEnabled(actif);
}

void TElevForm::Demarrer()
{
    if (!RucheValide())
        return;
    ActiveControles(true);
    // An already chosen date is kept, otherwise today is proposed; nothing is written to the hive
    // until Valider.
    if (!DateChoisie()) {
        m_remplit = true;
        PoseDateChoisie(Aujourdhui());
        m_remplit = false;
    }
    sbStatut->showMessage(QStringLiteral("Choisir date et options, puis valider"));
}

void TElevForm::bValidClick()
{
    if (!RucheValide()) {
        Lache();
        return;
    }
    TPlanElevage plan;
    plan.transfert = DateChoisie();
    // checkedId is -1 when no objective is checked, which falls back to the first objective.
    plan.objectif = qMax(0, rgBut->checkedId());
    plan.couveuse = cbCouveuse->isChecked();
    plan.gardeReine = cbGardeReine->isChecked();
    // The date is checked after the controls are read and before any write, so an empty or invalid
    // date leaves the hive unchanged.
    if (!DateValide(plan.transfert)) {
        sbStatut->showMessage(QStringLiteral("Choisir date et options, puis valider"));
        return;
    }
    ValideElevage(*Box, *Ruche, plan);
    // firstValid is cleared before the question, so declining it does not ask again until the next
    // Go.
    if (firstValid) {
        firstValid = false;
        if (Ui().Message(MsgQuestion, QStringLiteral("Cet élevage devrait être intégré dans une visite du ")
                                          + DateTexte(plan.transfert, 1) + QStringLiteral("\r\rL'intégrer maintenant ?"))
            == RepOui) {
            // IntegreElevage reports whether a visit of that day already existed, which picks
            // "complétée" or "créée" in the next question.
            const bool existait = IntegreElevage(*Box, *Ruche, plan);
            if (Rafraichir)
                Rafraichir();
            if (Ui().Message(MsgQuestion, QStringLiteral("Visite de \"") + Ruche->NomR + QStringLiteral("\" ")
                                              + (existait ? QStringLiteral("complétée") : QStringLiteral("créée"))
                                              + QStringLiteral("\rIl faudra la compléter\rLa compléter maintenant ?"))
                    == RepOui
                && OuvreVisite)
                OuvreVisite(Ruche, plan.transfert);
        }
    }
    // Checked again: the questions and the visit editor ran in between, and the window may have
    // let go of its hive through Lache.
    if (!RucheValide())
        return;
    MajStatut();
    MontreCalendrier();
    MajJour();
    if (Rafraichir)
        Rafraichir();
}

void TElevForm::bSupprimerClick()
{
    if (!RucheValide()) {
        Lache();
        return;
    }
    if (Ui().Message(MsgQuestion, QStringLiteral("Voulez-vous vraiment arrêter\rcet élevage de reines ?")) != RepOui)
        return;
    ArreteElevage(*Box, *Ruche);
    // Unchecking the box under m_remplit keeps its toggled handler from validating the stopped
    // plan again.
    m_remplit = true;
    ActiveControles(false);
    cbGardeReine->setChecked(false);
    m_remplit = false;
    MajStatut();
    MajJour();
    if (Rafraichir)
        Rafraichir();
}

void TElevForm::MajStatut()
{
    if (!Ruche)
        return;
    // The status comes from the saved mark and today, not from the picker, so an unvalidated date
    // does not change it.
    Actuel = GetActuel(Ruche->BlocReine[RnElevage], Aujourdhui());
    sbStatut->showMessage(TexteActuel(Actuel) + QStringLiteral(" dans ") + Ruche->NomR);
}

void TElevForm::MajJour()
{
    const int p = tb->value();
    lbJour->setText(TexteJour(p, DateTransfert(DateChoisie())));
    lbPhase->setText(GetPhase(p, Incub));
    // The actions of the day are listed only while the recorded rearing is in progress; the
    // incubator box changes the day-9 advice.
    lbAFaire->setText(Actuel == ElevEnCours ? GetAFaire(p, Incub, cbCouveuse->isChecked()).join(QLatin1Char('\n'))
                                            : QString());
    // The painted strip carries the slider's red mark, so it is redrawn at each change; a loaded
    // picture stays as it is.
    if (!m_picture)
        imCycle->setPixmap(BandeStades());
}

void TElevForm::MajImage()
{
    // The picture name carries the incubation length, e.g. CycleReine16.jpg for 16 days; when the
    // file is missing or unreadable the painted strip takes its place.
    const QPixmap image(CheminImages() + QStringLiteral("CycleReine") + QString::number(Incub) + QStringLiteral(".jpg"));
    m_picture = !image.isNull();
    imCycle->setPixmap(m_picture ? image.scaled(imCycle->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                 : BandeStades());
}

QPixmap TElevForm::BandeStades() const
{
    struct Bande {
        int jusqua; // last stage of the band
        QColor couleur;
        const char* nom;
    };
    static const Bande bandes[] = {{3, QColor(250, 245, 200), "Oeuf"},
                                   {8, QColor(245, 220, 150), "Larve"},
                                   {11, QColor(215, 175, 110), "Prépupe"},
                                   {15, QColor(170, 125, 75), "Nymphe"},
                                   {16, QColor(230, 180, 30), "Reine"}};
    QPixmap pm(LargeurCycle, HauteurCycle);
    pm.fill(Qt::white);
    QPainter p(&pm);
    // Clamped to 1 so a zero Incub still gives a usable scale and Stade never divides by zero.
    const int incub = qMax(1, Incub);
    // A column shows the stage of the slider position the pointer gives there.
    const auto position = [incub](int x) {
        // E.g. with incub 15: x=0 gives 0.5, rounded to 1; x=100 gives 5.25 + 0.5 = 5.75, i.e. 6;
        // x=286 gives about 15.5, i.e. 16. The result is bounded to the slider's range 1..incub+1.
        return qBound(1, int(std::lround(incub * 0.0035 * x + 0.5)), incub + 1);
    };
    // Index of the first band whose last stage reaches the given stage; any stage past 15 falls on
    // the last band, the queen.
    const auto bande = [](int stade) {
        int i = 0;
        while (i < 4 && stade > bandes[i].jusqua)
            ++i;
        return i;
    };
    int debut = 0;
    for (int x = 0; x <= LargeurCycle; ++x) {
        // A band closes at the first column whose stage falls in a different band, or at the right
        // edge; the column that changed band opens the next one.
        const bool fin = x == LargeurCycle || bande(Stade(position(x), incub)) != bande(Stade(position(debut), incub));
        if (!fin)
            continue;
        const Bande& b = bandes[bande(Stade(position(debut), incub))];
        // Bands fill the top part, leaving 16 pixels below for the day mark.
        const QRect r(debut, 0, x - debut, HauteurCycle - 16);
        p.fillRect(r, b.couleur);
        p.setPen(Qt::darkGray);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(Qt::black);
        p.drawText(r, Qt::AlignCenter, QString::fromUtf8(b.nom));
        debut = x;
    }
    // The day of the slider.
    p.setPen(QPen(Qt::red, 2));
    int x0 = -1, x1 = -1;
    // The red line spans every column that maps to the slider's value; when none does, no mark or
    // label is drawn.
    for (int x = 0; x < LargeurCycle; ++x)
        if (position(x) == tb->value()) {
            if (x0 < 0)
                x0 = x;
            x1 = x;
        }
    if (x0 >= 0) {
        p.drawLine(x0, HauteurCycle - 14, x1, HauteurCycle - 14);
        p.drawText(QRect(0, HauteurCycle - 13, LargeurCycle, 13), Qt::AlignCenter,
                   TexteJour(tb->value(), {}));
    }
    return pm;
}

bool TElevForm::eventFilter(QObject* o, QEvent* e)
{
    if (o == imCycle && e->type() == QEvent::MouseMove) {
        const int x = static_cast<QMouseEvent*>(e)->position().toPoint().x();
        // Same column-to-position formula as the strip; the slider clamps values out of its range,
        // and its valueChanged then runs MajJour.
        tb->setValue(int(std::lround(Incub * 0.0035 * x + 0.5)));
    }
    return QWidget::eventFilter(o, e);
}

void TElevForm::MontreExemple()
{
    // Clearing nfModel makes the Modèle actions return at once while no calendar is shown.
    nfModel.clear();
    reCalend->setPlainText(Exemple);
}

void TElevForm::MontreCalendrier()
{
    // The calendar follows the transfer date saved in the hive, not the picker, so it changes only
    // after a validation.
    const QDate transfert = DateTransfert(Ruche ? Ruche->BlocReine[RnElevage] : 0);
    if (!transfert.isValid()) {
        MontreExemple();
        return;
    }
    // nfModel is remembered for the Modèle menu: Initialiser and Editer act on the file this
    // calendar came from, which is the factory model when the data folder holds no copy.
    const QString nom = NomModele(qMax(0, rgBut->checkedId()), cbCouveuse->isChecked());
    nfModel = CheminModele(nom);
    reCalend->clear();
    QTextCursor c(reCalend->document());
    QTextCharFormat normal;
    QTextCharFormat titre;
    titre.setFontWeight(QFont::Bold);
    titre.setForeground(Qt::blue);
    titre.setFontPointSize(14);
    QTextCharFormat rouge;
    rouge.setFontWeight(QFont::Bold);
    rouge.setForeground(Qt::red);
    // Blocks are opened only between lines, so the document has no empty paragraph at its start.
    bool premiere = true;
    for (const TLigneCalendrier& l : Calendrier(LitModele(nfModel), transfert, Incub)) {
        if (!premiere)
            c.insertBlock();
        premiere = false;
        c.setCharFormat(normal);
        if (l.style == CalTitre) {
            // Titles get three tabs and bold blue 14-point text; CalVide lines insert nothing and
            // leave an empty block.
            c.insertText(QStringLiteral("\t\t\t") + l.texte, titre);
        } else if (l.style == CalLigne) {
            // On an ordinary line only the text before the first colon is red and bold; the colon
            // and the rest are normal, e.g. in "Transfert : matin" only "Transfert " is red.
            const int deuxPoints = l.texte.indexOf(QLatin1Char(':'));
            if (deuxPoints >= 0) {
                c.insertText(l.texte.left(deuxPoints), rouge);
                c.insertText(l.texte.mid(deuxPoints), normal);
            } else {
                c.insertText(l.texte, normal);
            }
        }
    }
    reCalend->moveCursor(QTextCursor::Start);
}

void TElevForm::InitialiseModele()
{
    if (nfModel.isEmpty())
        return;
    // Only the file name is kept, so a data-folder path and a factory path of the same model lead
    // to the same reset.
    const QString nom = QFileInfo(nfModel).fileName();
    if (Ui().Message(MsgQuestion, QStringLiteral("Vos modifications personnelles seront écrasées.\rContinuer ?"))
        != RepOui)
        return;
    QDir().mkpath(CheminModeles());
    // Runs only after the user agrees; the calendar is then rebuilt, and CheminModele prefers the
    // data-folder copy.
    CopieFichier(CheminModelesUsine() + nom, CheminModeles() + nom, true);
    MontreCalendrier();
}

void TElevForm::EditeModele()
{
    if (nfModel.isEmpty())
        return;
    // The user edits a model of the data folder, never the program's own.
    const QString nom = QFileInfo(nfModel).fileName();
    const QString chemin = CheminModeles() + nom;
    // An existing personal copy is opened as it is; only the first edit copies the current model
    // there.
    if (!QFileInfo::exists(chemin)) {
        QDir().mkpath(CheminModeles());
        CopieFichier(nfModel, chemin);
    }
    // The calendar is not rebuilt here; edits show the next time MontreCalendrier runs.
    nfModel = chemin;
    // The file opens in the application the system associates with it.
    QDesktopServices::openUrl(QUrl::fromLocalFile(chemin));
}

void TElevForm::Imprime()
{
    QPrinter imprimante;
    imprimante.setDocName(QApplication::applicationName());
    QPrintDialog dialogue(&imprimante, this);
    if (dialogue.exec() != QDialog::Accepted)
        return;
    // The title line goes into a clone, so the calendar on screen keeps its text; the clone is
    // deleted once printed.
    QTextDocument* doc = reCalend->document()->clone(this);
    doc->setMetaInformation(QTextDocument::DocumentTitle, QApplication::applicationName());
    QTextCursor c(doc);
    c.insertText(QApplication::applicationName() + QLatin1Char('\n'));
    doc->print(&imprimante);
    delete doc;
}
