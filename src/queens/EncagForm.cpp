/*
 * Shows the caging cycles of the setting TS().Encagement as a read-only calendar and changes that
 * setting. Every change takes the same path: the string is rewritten by the functions of
 * Encagement.h, saved with SauveConfig, then Construire rebuilds the text and the delete menu from
 * it. Go has to run first, since it takes the undo copy and the export name. Each apiary callback
 * is checked before use, so without them the window still shows and stores cycles.
 */
#include "queens/EncagForm.h"

#include "core/Dialogue.h"
#include "model/OBox.h"
#include "reports/RichTextView.h"
#include "settings/Config.h"
#include "settings/Dossiers.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

TencagForm::TencagForm(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("EncagForm"));
    setWindowTitle(QStringLiteral("Lutte contre varroas par encagement des reines"));
    reEncag = new TrbRe(this);
    reEncag->setReadOnly(true);
    reEncag->setContextMenuPolicy(Qt::CustomContextMenu);
    bNouveau = new QPushButton(QStringLiteral("  Nouveau cycle"), this);
    bSupprimer = new QPushButton(QStringLiteral("Supprimer un cycle"), this);
    bImprimer = new QPushButton(QStringLiteral("  Imprimer"), this);
    bExporter = new QPushButton(QStringLiteral("Exporter"), this);
    bExporter->setToolTip(QStringLiteral("En RTF ou HTML"));
    bFermer = new QPushButton(QStringLiteral("Fermer"), this);
    menuSupprimer = new QMenu(this);
    bSupprimer->setMenu(menuSupprimer);
    auto* exporter = new QMenu(this);
    exporter->addAction(QStringLiteral("Texte riche"), this, [this] { reEncag->Exporter(1); });
    exporter->addAction(QStringLiteral("Page WEB"), this,
                        [this] { reEncag->Exporter(2, nfEncag + QStringLiteral(".html")); });
    bExporter->setMenu(exporter);

    auto* boutons = new QHBoxLayout;
    for (QPushButton* b : {bNouveau, bSupprimer, bImprimer, bExporter, bFermer})
        boutons->addWidget(b);
    auto* l = new QVBoxLayout(this);
    l->addLayout(boutons);
    l->addWidget(reEncag, 1);
    resize(640, 520);

    connect(bNouveau, &QPushButton::clicked, this, [this] { NouveauCycle(); });
    connect(bImprimer, &QPushButton::clicked, this,
            [this] { reEncag->Exporter(3, QStringLiteral("Encagement des reines")); });
    connect(bFermer, &QPushButton::clicked, this, &QWidget::close);
    connect(reEncag, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { MenuTexte(p); });
}

QString TencagForm::NomCourant() const
{
    // Without a Courant callback or an open apiary the name is empty, and cycles stored without an
    // apiary are then titled and filtered by that empty name.
    const TOBox* doc = Courant ? Courant() : nullptr;
    return doc ? doc->Nom : QString();
}

void TencagForm::Go(TJourDate date, const QString& ruchesVisite, const QString& rucherVisite)
{
    // The copy is taken before any cycle is added, so AnnulerChangements also drops a cycle added
    // just below.
    backup = TS().Encagement;
    nfEncag = RacineDonnees() + QStringLiteral("Encag");
    dt = date;
    rch = ruchesVisite;
    filtre.clear();
    Construire();
    show();
    raise();
    activateWindow();
    // A cycle is added at once only when a date comes with hives; dat and ruches are what
    // AjouteCycle writes.
    if (dt && !rch.isEmpty()) {
        dat = dt;
        ruches = rch;
        rucher = rucherVisite.isEmpty() ? NomCourant() : rucherVisite;
        AjouteCycle();
    }
}

void TencagForm::Construire(const QString& f)
{
    filtre = f;
    calendrier = ::Construire(TS().Encagement, filtre, NomCourant(), TS().NomExploitation);
    // After an unreadable entry the calendar still holds the entries read before it; only a yes
    // empties and saves the setting.
    if (calendrier.erreur) {
        // An entry that cannot be read: the user may start again from nothing.
        if (Ui().Message(MsgQuestion, QStringLiteral("Erreur de donnée..\rEffacer les données ?")) == RepOui) {
            TS().Encagement.clear();
            SauveConfig();
            calendrier = ::Construire(TS().Encagement, filtre, NomCourant(), TS().NomExploitation);
        }
    }
    reEncag->clear();
    reEncag->SetText(calendrier.texte, false);
    menuSupprimer->clear();
    // Entry i is bound to calendrier.montres[i], so the menu must be rebuilt with every calendar,
    // which each change does through Construire.
    for (int i = 0; i < calendrier.montres.size(); ++i)
        menuSupprimer->addAction(TitreCycle(calendrier.numeros[i], calendrier.montres[i], NomCourant()), this,
                                 [this, i] { SupprimeCycle(i); });
    // With no cycle shown the text is only the heading and a blank line, two lines in all.
    bSupprimer->setEnabled(calendrier.lignes() > 3 && !calendrier.montres.isEmpty());
}

void TencagForm::NouveauCycle()
{
    // Cleared first so that a cancel below leaves no date for AjouteCycle, which does nothing at
    // 0.
    dat = 0;
    QString r;
    const QString choix = ChoixRuches ? ChoixRuches(r) : QStringLiteral("_");
    if (choix.isEmpty() || choix == QStringLiteral("_"))
        return;
    const TJourDate d = Ui().DemandeDate(3);
    if (!d)
        return;
    dat = d;
    rucher = r.isEmpty() ? NomCourant() : r;
    ruches = choix;
    // The cycle is stored before the question, so declining the visit still keeps it in the
    // calendar.
    dt = 0;
    AjouteCycle();
    const QString question = QStringLiteral("Intégrer cet encagement dans\rune visite du ") + DateTexte(dat)
        + QStringLiteral(" ?");
    if (Ui().Message(MsgQuestion, question) != RepOui)
        return;
    // Into the cycle's own apiary, never into same-named hives elsewhere.
    TOBox* box = DocumentRucher ? DocumentRucher(rucher) : nullptr;
    // The tree is refreshed only when at least one named hive was found in that apiary and its
    // visit written.
    if (box && IntegreEncagement(*box, dat, ruches.split(QLatin1Char(','), Qt::SkipEmptyParts)) && Rafraichir)
        Rafraichir();
}

void TencagForm::AjouteCycle()
{
    if (!dat)
        return;
    TS().Encagement = ::AjouteCycle(TS().Encagement, dat, rucher, ruches);
    SauveConfig();
    Construire(filtre);
    // Colouring is offered only when the fill legend has a line holding "encagée"; that line's
    // index is the colour given.
    const int id = IndexRemplissageEncagee(TS().LegendeRemplissage);
    TOBox* doc = Courant ? Courant() : nullptr;
    // Only the hives of the cycle just added, and only in the apiary shown.
    if (id >= 0 && doc && doc->Nom == rucher
        && Ui().Message(MsgQuestion, QStringLiteral("Colorer l'encadrement des ruches\rdont la reine est encagée ?"))
            == RepOui)
        ColoreRuches(*doc, ruches.split(QLatin1Char(','), Qt::SkipEmptyParts), id);
}

void TencagForm::SupprimeCycle(int i)
{
    if (i < 0 || i >= calendrier.montres.size())
        return;
    // The stored position montres[i].index is removed, not i, since the shown cycles are sorted
    // and may be filtered.
    TS().Encagement = ::SupprimeCycle(TS().Encagement, calendrier.montres[i].index);
    SauveConfig();
    Construire(filtre);
}

void TencagForm::EffacerTout()
{
    TS().Encagement.clear();
    SauveConfig();
    Construire(filtre);
}

void TencagForm::AnnulerChangements()
{
    // Restores the copy taken by Go; the apiary filter stays.
    TS().Encagement = backup;
    SauveConfig();
    Construire(filtre);
}

void TencagForm::MenuTexte(const QPoint& p)
{
    QMenu m(this);
    QMenu* afficher = m.addMenu(QStringLiteral("Afficher"));
    // An empty filter shows every apiary; a cycle stored without apiary counts as the current one.
    afficher->addAction(QStringLiteral("Tous les ruchers"), this, [this] { Construire(); });
    for (const QString& r : ListeRuchers())
        afficher->addAction(r, this, [this, r] { Construire(r); });
    m.addAction(QStringLiteral("Copier tout"), this, [this] { reEncag->CopieTout(); });
    m.addAction(QStringLiteral("Effacer tout"), this, [this] { EffacerTout(); });
    m.addAction(QStringLiteral("Annuler changements"), this, [this] { AnnulerChangements(); });
    m.exec(reEncag->mapToGlobal(p));
}
