/*
 * Builds and drives the main window: document tabs over TClasseur, docks for the exploitation
 * tree, the history, the truck and the cellar, the menus and toolbars, and one instance of each
 * window the commands open. TClasseur owns the documents. Its Change callback makes SyncOnglets
 * bring the tabs in line. Redraws of the tree, history, map and tab bar are flagged with Differe
 * and run by the 500 ms timer, or once at the end of Go. Go must follow construction to open
 * documents and start the timer. Closing asks each document about saving before NotePlace records
 * the geometry.
 */
#include "app/MainForm.h"
#include "app/Demo.h"

#include "app/Alertes.h"
#include "app/ArbreHistorique.h"
#include "settings/Config.h"
#include "settings/Dossiers.h"
#include "app/HorsPage.h"
#include "app/Lancement.h"
#include "app/Legende.h"
#include "hives/Informations.h"
#include "hives/InfosForm.h"
#include "hives/RenameForm.h"
#include "hives/RucheForm.h"
#include "hives/RuchetteForm.h"
#include "reports/BilansForm.h"
#include "reports/HiverForm.h"
#include "reports/MemoForm.h"
#include "reports/TableForm.h"
#include "supers/NommageHausses.h"
#include "supers/PilHausForm.h"
#include "visits/ActSimpleForm.h"
#include "reports/RichTextView.h"
#include "visits/ListesVisite.h"
#include "core/Couleurs.h"
#include "core/Dialogue.h"
#include "core/Fenetres.h"
#include "graphs/GraphForm.h"
#include "graphs/VarForm.h"
#include "graphs/VarGraphForm.h"
#include "agenda/AgendaForm.h"
#include "agenda/AgendaGlobalForm.h"
#include "agenda/FleurForm.h"
#include "agenda/Flore.h"
#include "core/Fichiers.h"
#include "exchange/Portable.h"
#include "exchange/PortableForm.h"
#include "exchange/Sauvegarde.h"
#include "exchange/SauvegardeWindow.h"
#include "net/Internet.h"
#include "net/MiseAJour.h"
#include "net/Web.h"
#include "net/MiseAJourForm.h"
#include "model/Figure.h"
#include "platform/Plateforme.h"
#include "queens/ReineForm.h"
#include "view/OBoxView.h"
#include "visits/CadresForm.h"
#include "visits/Catalogue.h"
#include "visits/ChoixEncadForm.h"
#include "visits/DefCadresForm.h"
#include "visits/PlansForm.h"
#include "visits/VisitForm.h"
#include "exchange/ImportForm.h"
#include "net/Internet.h"
#include "phone/PrepVisForm.h"
#include "phone/QrForm.h"
#include "phone/VoxForm.h"
#include "dialogs/OptionForm.h"
#include "settings/ReglesOptions.h"
#include "queens/ElevForm.h"
#include "queens/Elevage.h"
#include "queens/EncagForm.h"
#include "queens/DivForm.h"
#include "queens/EvalForm.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QGuiApplication>
#include <QStatusBar>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolTip>
#include <QTreeWidget>
#include <QToolButton>
#include <QUrl>

namespace {

// Tabs coloured by the kind of their document.
class TabsClasseur : public QTabBar {
public:
    // m_c is referenced, not owned; the bar reads each tab's document and label from it at every
    // paint.
    explicit TabsClasseur(TClasseur& c, QWidget* parent)
        : QTabBar(parent)
        , m_c(c)
    {
    }

protected:
    // Paints every tab itself. Inactive tabs and tabs without a document are grey; only the
    // current one is coloured by its document's kind and drawn in bold.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        for (int i = 0; i < count(); ++i) {
            QStyleOptionTab opt;
            initStyleOption(&opt, i);
            const bool actif = i == currentIndex();
            QColor haut(0xC0, 0xC0, 0xC0), bas(0x80, 0x80, 0x80), texte(Qt::black);
            const TOBox* doc = m_c.Document(i);
            // Colour by kind: the workshop orange to yellow, a virtual apiary grey to black with
            // white text, a label starting with a double quote red with white text, and any other
            // apiary green.
            if (actif && doc) {
                const QString l = m_c.Legende(i);
                if (doc->rrSorte == RucherAtelier) {
                    haut = QColor(0xFF, 0xA5, 0x00);
                    bas = Qt::yellow;
                } else if (doc->rrSorte == RucherVirtuel) {
                    haut = Qt::gray;
                    bas = Qt::black;
                    texte = Qt::white;
                } else if (l.startsWith(QLatin1Char('"'))) {
                    haut = Qt::red;
                    bas = QColor(0x8B, 0, 0);
                    texte = Qt::white;
                } else {
                    haut = QColor(0, 0x80, 0);
                    bas = QColor(0, 0xFF, 0);
                }
            }
            QLinearGradient g(opt.rect.topLeft(), opt.rect.bottomLeft());
            g.setColorAt(0, haut);
            g.setColorAt(1, bas);
            // The fill stays one pixel inside the tab's left, right and top edges.
            p.fillRect(opt.rect.adjusted(1, 1, -1, 0), g);
            p.setPen(texte);
            QFont f = font();
            f.setBold(actif);
            p.setFont(f);
            // The text is inset 6 pixels on the left and 22 on the right, keeping the right end
            // clear for the close button that setTabsClosable adds.
            p.drawText(opt.rect.adjusted(6, 0, -22, 0), Qt::AlignVCenter | Qt::AlignLeft, tabText(i));
        }
    }
    // The style's width plus 16 pixels, giving back part of the 28 pixels that the insets of
    // paintEvent take from the text.
    QSize tabSizeHint(int index) const override
    {
        QSize s = QTabBar::tabSizeHint(index);
        s.setWidth(s.width() + 16);
        return s;
    }

private:
    TClasseur& m_c;
};

class TabWidget : public QTabWidget {
public:
    TabWidget(TClasseur& c, QWidget* parent)
        : QTabWidget(parent)
    {
        // The bar is set before any tab exists; QTabWidget takes ownership of it.
        setTabBar(new TabsClasseur(c, this));
    }
};

} // namespace

TmainForm::TmainForm(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("mainForm"));
    // The bar paints from m_classeur, so the tab widget is built over it before any document is
    // added.
    m_tabs = new TabWidget(m_classeur, this);
    m_tabs->setObjectName(QStringLiteral("Classeur"));
    m_tabs->setTabsClosable(true);
    m_tabs->setMovable(true);
    m_tabs->setDocumentMode(true);
    setCentralWidget(m_tabs);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("Status"));
    statusBar()->addWidget(m_status, 1);

    // Each dock takes its title as object name, which the saved window state needs to find it.
    // Docks can be moved or floated but have no close button.
    auto dock = [this](const QString& titre, Qt::DockWidgetArea zone, QWidget* w) {
        auto* d = new QDockWidget(titre, this);
        d->setObjectName(titre);
        d->setWidget(w);
        d->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
        addDockWidget(zone, d);
        return d;
    };
    m_arbre = new QTreeWidget(this);
    // The tree has a single column, and the year node is its only top-level item.
    m_arbre->setHeaderHidden(true);
    // Plain lines of text, all of one height: the tree of every open
    // apiary's hives is laid out without measuring each line.
    m_arbre->setUniformRowHeights(true);
    m_dockExploitation = dock(QStringLiteral("Exploitation"), Qt::LeftDockWidgetArea, m_arbre);
    m_historique = new QTreeWidget(this);
    m_dockHistorique = dock(QStringLiteral("Historique"), Qt::RightDockWidgetArea, m_historique);
    m_camion = new QListWidget(this);
    m_dockCamion = dock(QStringLiteral("Camion"), Qt::LeftDockWidgetArea, m_camion);
    m_cave = new QListWidget(this);
    m_dockCave = dock(QStringLiteral("Cave"), Qt::LeftDockWidgetArea, m_cave);
    // The truck, the cellar and the history start hidden; ActPanel shows each one when it has
    // something to show.
    m_dockCamion->hide();
    m_dockCave->hide();
    m_dockHistorique->hide();

    // The order matters. CreeActions builds the Fichier, Edition, Aide and Outils menus and the
    // toolbars that CreeMenuRuche and CreeMenusInfos look up or fill. InstalleFenetres needs
    // m_choixRuche, made in CreeMenuRuche, only when its callbacks run.
    CreeActions();
    CreeMenuRuche();
    InstalleFenetres();

    // Each deferred bit is given its job here. Differe only sets bits; the jobs run later from
    // Actualiser or Go.
    m_differe.Pose(DiffOnglet, [this] { SyncOnglets(); });
    m_differe.Pose(DiffClasseur, [this] {
        m_tabs->show();
        m_tabs->tabBar()->update();
    });
    m_differe.Pose(DiffArbre, [this] { ReconstruitArbre(); });
    // The static_cast takes every page to be a TOBoxView. With no page the pointer is null and
    // nothing is redrawn.
    m_differe.Pose(DiffCarte, [this] {
        if (auto* v = static_cast<TOBoxView*>(m_tabs->currentWidget()))
            v->Retrace();
    });
    m_differe.Pose(DiffHistorique, [this] { RemplitHistorique(); });

    // Every change of the binder's documents, or of the current one, reaches SurChange.
    m_classeur.Change = [this] { SurChange(); };
    // m_sync is set while SyncOnglets moves and selects pages itself. Those moves are therefore
    // not sent back to the binder as if the user had made them.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int i) {
        if (!m_sync && i != m_classeur.Actif())
            m_classeur.Active(i);
    });
    // Closing a tab goes through the binder, which asks about saving; the page itself goes when
    // SyncOnglets follows the change.
    connect(m_tabs, &QTabWidget::tabCloseRequested, this, [this](int i) { m_classeur.FermerOnglet(i); });
    connect(m_tabs->tabBar(), &QTabBar::tabMoved, this, [this](int de, int vers) {
        if (!m_sync)
            m_classeur.Deplace(de, vers);
    });

    // The 500 ms tick drives Actualiser: deferred jobs, the enabling of actions and toolbars, and
    // checks counted in ticks.
    m_timer = new QTimer(this);
    m_timer->setInterval(500);
    connect(m_timer, &QTimer::timeout, this, &TmainForm::Actualiser);

    // SetCaption already works with no document: the caption then holds only the user, the program
    // and the exploitation.
    resize(1180, 760);
    SetCaption();
}

TmainForm::~TmainForm()
{
    // Cleared first, so that documents removed while the binder is destroyed cannot call SurChange
    // on a window already half gone.
    m_classeur.Change = nullptr;
    // The shared window callbacks and backup actions capture this; they are emptied so that
    // nothing calls the window after this point.
    PoseFenetres({});
    PoseActionsSauvegarde({});
    // The map views give their documents back their callbacks when they go:
    // they must go before the documents, which m_classeur deletes before
    // QWidget's destructor would delete the views.
    delete m_tabs;
    m_tabs = nullptr;
    // m_memo has no parent, so nothing else deletes it.
    delete m_memo;
}

// Makes an action owned by the window, with a shortcut only when one is given; the callback is
// moved into the connection.
QAction* TmainForm::Action(const QString& texte, const QKeySequence& touche, std::function<void()> f)
{
    auto* a = new QAction(texte, this);
    if (!touche.isEmpty())
        a->setShortcut(touche);
    connect(a, &QAction::triggered, this, [f = std::move(f)] { f(); });
    return a;
}

// Run after each hive operation from the menus: the map is reloaded, then the docks and caption
// are refreshed from it.
void TmainForm::ApresOperation()
{
    RechargeCarte();
    ActPanel();
    SetCaption();
}

// Asks for the second hive of a two-hive operation. The current hive's name is passed to the
// chooser, and complement completes its question.
TFigure* TmainForm::AutreRuche(const QString& complement)
{
    TOBox* doc = m_classeur.Courant();
    if (!doc || !doc->FcourOk(false))
        return nullptr;
    const QString nom = m_choixRuche->get(QLatin1Char('Z'), doc->FCour->NomR, true, {}, complement);
    // A cancel or an empty answer gives null, and so does a name that GetByName does not find.
    if (nom == ChoixAnnule || nom.isEmpty())
        return nullptr;
    return doc->Ruches.GetByName(nom, QStringLiteral("x"), doc->Nom);
}

// Gives the shared window functions of PoseFenetres their implementation over this window and its
// binder, and installs the backup actions the same way.
void TmainForm::InstalleFenetres()
{
    TFenetres f;
    // Supers are named through NommeHausses. A withdrawal it reports is shown in a memo window
    // made for that call.
    f.NommageHausses = [this](TFigure& ruche, TJourDate date, int entree, bool haussette) {
        NommeHausses(ruche, date, entree, haussette, [this](TRetraitHausses& r) {
            TMemoForm memo(this);
            memo.GoHausses(r);
        });
    };
    f.Ruchette = [this](TFigure& source, TFigure& cible, TJourDate date, int ordre, const QString& remarque, int vides,
                        int provisions, int couvain) {
        TRuchetteForm fenetre(m_classeur, m_ops, this);
        fenetre.DateCreation = date;
        fenetre.Go(&source, &cible, ordre, remarque, vides, provisions, couvain);
    };
    f.Reine = [this](TFigure& ruche) { OuvreReine(&ruche); };
    // Finds a hive by name across the apiaries. An empty apiary name means the current document,
    // otherwise the document already loaded; the hive is returned only when its document was
    // found.
    f.ChercheRucheTransfert = [this](const QString& nom, TOBox*& box) -> TFigure* {
        QString rucher;
        TFigure* F = m_classeur.ChercheRuche(nom, rucher);
        box = !F ? nullptr : rucher.isEmpty() ? m_classeur.Courant() : m_classeur.DejaCharge({}, rucher, false, false);
        return box ? F : nullptr;
    };
    f.Aide = [](const QString& page) { OuvrirAide(page); };
    f.TacheElevage = [](int jour) { return TacheElevage(jour, TS().DureeIncubation); };
    f.Encagement = [this](const QString& ruches, TJourDate date) {
        // A cycle from the visit editor belongs to the editor's apiary.
        const TOBox* box = m_visite ? m_visite->Box : nullptr;
        FenetreEncagement()->Go(date, ruches, box ? box->Nom : QString());
    };
    // Photos are not available yet; the call only tells the user so.
    f.Photos = [](const QString&, TFigure*, TJourDate) { PasEncoreDisponible(QStringLiteral("Photos")); };
    // One counting window, made on first use as a child and found again by findChild afterwards.
    f.ComptageVarroas = [this](std::function<void(const QString&)> rendu) {
        auto* v = findChild<TVarForm*>();
        if (!v)
            v = new TVarForm(this);
        v->Go(std::move(rendu));
    };
    f.Preferences = [this](int page, const QString& avis) { OuvrePreferences(page, avis); };
    PoseFenetres(f);

    // Backup and restore: saving and closing the tabs, the tree after a
    // restore, the restart when the current year went to the recycle bin.
    TActionsSauvegarde s;
    // SauverTout and ToutFermer return the binder's answer, so a backup can stop when the user
    // cancels a save or a close.
    s.SauverTout = [this] { return m_classeur.SauverTout(); };
    s.ToutFermer = [this] { return m_classeur.ToutFermer(); };
    s.Actualise = [this] {
        Differe(DiffArbre);
        ActPanel();
        SetCaption();
    };
    s.Redemarre = [this] { RedemarreApresRestauration(); };
    InstalleFenetresSauvegarde(this, s);
}

void TmainForm::CreeMenuRuche()
{
    // The renaming window and the hive chooser are made once here and kept for every later
    // command.
    m_rename = new TRenameForm(m_classeur, m_ops, this);
    m_choixRuche = new TRucheForm(m_classeur, this);
    m_memo = new TrbRe(nullptr);
    m_memo->setReadOnly(true);
    m_memo->resize(520, 420);
    // These callbacks let the hive operations in m_ops open the renaming window, refresh the docks
    // and show texts.
    m_ops.OuvreRenommage = [this](int mode, const QString& titre) { m_rename->Go(mode, titre); };
    m_ops.Rafraichir = [this] { ActPanel(); };
    // An empty text hides the memo instead of showing an empty window.
    m_ops.Memo = [this](const QString& texte, const QString& titre) {
        if (texte.isEmpty()) {
            m_memo->hide();
            return;
        }
        m_memo->setWindowTitle(titre);
        m_memo->SetText(texte, true);
        m_memo->show();
        m_memo->raise();
    };
    // op wraps a command so that the map, docks and caption are refreshed after it, whether or not
    // it changed anything.
    auto op = [this](std::function<void()> f) {
        return [this, f = std::move(f)] {
            f();
            ApresOperation();
        };
    };
    // The help menu stays last.
    auto* ruche = new QMenu(QStringLiteral("R&uche"), this);
    // The Ruche menu goes before Aide. Without an Aide menu avantAide stays null and insertMenu
    // appends at the end.
    QAction* avantAide = nullptr;
    for (QAction* a : menuBar()->actions())
        if (a->text() == QLatin1String("&Aide"))
            avantAide = a;
    menuBar()->insertMenu(avantAide, ruche);
    QMenu* renommer = ruche->addMenu(QStringLiteral("Re&nommer"));
    // Renaming needs a current hive that FcourOk accepts; mode 0 renames the hive, and mode 1 is
    // used below for a transfer.
    renommer->addAction(Action(QStringLiteral("La ruche"), {}, op([this] {
        if (TOBox* doc = m_classeur.Courant(); doc && doc->FcourOk(false))
            m_rename->Go(0);
    })));
    QAction* aHausse = Action(QStringLiteral("Une hausse"), {}, op([this] { m_ops.RenommerHausse(); }));
    renommer->addAction(aHausse);
    // The super entry is enabled each time the menu opens, only when the current hive has supers.
    connect(renommer, &QMenu::aboutToShow, this, [this, aHausse] {
        const TOBox* doc = m_classeur.Courant();
        aHausse->setEnabled(doc && doc->FCour && !doc->FCour->Hausses.isEmpty());
    });
    ruche->addAction(Action(QStringLiteral("Etiqueter"), {}, [this] { CmdEtiqueter(); }));
    // The queen entries of the hive.
    QMenu* reines = ruche->addMenu(QStringLiteral("Re&ine(s)"));
    reines->setObjectName(QStringLiteral("MenuRucheReines"));
    reines->addAction(Action(QStringLiteral("&Caractériser la reine"), {}, [this] { CmdReine(); }));
    reines->addAction(Action(QStringLiteral("&Elever des reines"), {}, [this] { CmdElever(); }));
    QAction* aEvaluer = Action(QStringLiteral("Ev&aluer"), {}, [this] { CmdEvaluer(); });
    aEvaluer->setStatusTip(QStringLiteral("En vue de sélection"));
    aEvaluer->setToolTip(aEvaluer->statusTip());
    ruche->addAction(aEvaluer);
    ruche->addAction(Action(QStringLiteral("&Transférer"), {}, op([this] {
        if (TOBox* doc = m_classeur.Courant(); doc && doc->FcourOk(false))
            m_rename->Go(1);
    })));
    ruche->addAction(Action(QStringLiteral("&Réunir avec"), {}, op([this] {
        if (TFigure* Q = AutreRuche(QStringLiteral("à réunir")))
            m_ops.Reunir(Q);
    })));
    ruche->addAction(Action(QStringLiteral("&Permuter avec"), {}, op([this] {
        if (TFigure* Q = AutreRuche(QStringLiteral("à permuter")))
            m_ops.Permuter(Q);
    })));
    // Needs a hive in place and at least one other apiary of the year; the current apiary is taken
    // out of the list offered.
    ruche->addAction(Action(QStringLiteral("Transférer vers un autre rucher"), {}, op([this] {
        TOBox* doc = m_classeur.Courant();
        if (!doc || !doc->RucheEnPlace())
            return;
        QStringList autres = ListeRuchers();
        autres.removeAll(doc->Nom);
        if (autres.isEmpty())
            return;
        // Choisir takes the names joined by "|" with a trailing "|" and returns the index picked.
        // A negative or out-of-range index is a cancel.
        const int i = Ui().Choisir(QStringLiteral("Transférer ") + doc->FCour->NomR + QStringLiteral(" vers"),
                                   autres.join(QLatin1Char('|')) + QLatin1Char('|'), QStringLiteral("Rucher"));
        if (i < 0 || i >= autres.size())
            return;
        // garder is true only on Oui; any other answer transfers the hive without its position.
        const bool garder = Ui().Message(MsgQuestion, QStringLiteral("Conserver la position de ") + doc->FCour->NomR
                                                          + QStringLiteral(" ?")) == RepOui;
        m_ops.Transferer(doc->FCour, autres.at(i), garder);
    })));
    QMenu* enlever = ruche->addMenu(QStringLiteral("&Enlever"));
    enlever->addAction(Action(QStringLiteral("&Charger sur le camion"), {}, op([this] { m_ops.Enlever(EnleveCamion); })));
    enlever->addAction(Action(QStringLiteral("&Placer à la cave"), {}, op([this] { m_ops.Enlever(EnleveCave); })));
    QMenu* vider = enlever->addMenu(QStringLiteral("&Vider et remiser"));
    vider->addAction(Action(QStringLiteral("Vendre la colonie"), {}, op([this] { m_ops.ViderEtRemiser(RemiseVente); })));
    vider->addAction(Action(QStringLiteral("Autre raison"), {}, op([this] { m_ops.ViderEtRemiser(RemiseAutre); })));
    enlever->addAction(Action(QStringLiteral("&Détruire"), {}, op([this] { m_ops.Enlever(EnleveDetruire); })));
    ruche->addSeparator();
    // This entry only shows a list, so it is not wrapped in op.
    ruche->addAction(Action(QStringLiteral("Colonies vendues"), {}, [this] {
        m_ops.Memo(m_ops.EssaimsVendus(), QStringLiteral("Colonies vendues"));
    }));
    CreeMenusInfos(ruche, reines);

    // Graphs: the weights or varroa falls of the current hive or of the
    // monitored ones, and the varroa simulation.
    auto graphe = [this](int quoi, bool rucheCourante) {
        TFigure* F = nullptr;
        // With rucheCourante a missing current hive stops the command. Otherwise F stays null and
        // the graph covers the monitored hives. quoi 0 is weights and 1 varroa tests.
        if (rucheCourante && !(F = RucheCourante()))
            return;
        // One graph window, found again by findChild; its document and print callbacks are set
        // only when it is made.
        auto* g = findChild<TGraphForm*>();
        if (!g) {
            g = new TGraphForm(this);
            g->Document = [this] { return m_classeur.Courant(); };
            g->Imprime = [this](const QImage& i) { ImprimeImage(i); };
        }
        g->Go(quoi, F);
    };
    ruche->addSeparator();
    ruche->addAction(Action(QStringLiteral("Courbe de poids"), {}, [graphe] { graphe(0, true); }));
    ruche->addAction(Action(QStringLiteral("Tests varroas"), {}, [graphe] { graphe(1, true); }));
    // An Outils menu already in the bar is reused; otherwise one is made before Aide.
    QMenu* outils = nullptr;
    for (QAction* a : menuBar()->actions())
        if (a->text() == QLatin1String("&Outils"))
            outils = a->menu();
    if (!outils) {
        outils = new QMenu(QStringLiteral("&Outils"), this);
        menuBar()->insertMenu(avantAide, outils);
    }
    QMenu* graphiques = outils->addMenu(QStringLiteral("&Graphiques"));
    graphiques->addAction(Action(QStringLiteral("Courbes de &poids"), {}, [graphe] { graphe(0, false); }));
    graphiques->addAction(Action(QStringLiteral("&Tests varroas"), {}, [graphe] { graphe(1, false); }));
    graphiques->addAction(Action(QStringLiteral("&Simulation varroas"), {}, [this] {
        auto* v = findChild<TVarGraphForm*>();
        if (!v)
            v = new TVarGraphForm(this);
        v->Go();
    }));
    QMenu* varroas = outils->addMenu(QStringLiteral("Varroas"));
    varroas->addAction(Action(QStringLiteral("Encager des reines"), {}, [this] { FenetreEncagement()->Go(); }));
    // An empty callback: the count is made on a photo, with no visit waiting for its result.
    QAction* compter = Action(QStringLiteral("Compter"), {}, [] { Fenetre::ComptageVarroas({}); });
    compter->setStatusTip(QStringLiteral("sur une photo"));
    varroas->addAction(compter);
    QMenu* agendas = outils->addMenu(QStringLiteral("&Agendas apicoles"));
    agendas->addAction(Action(QStringLiteral("&Agenda"), {}, [this] {
        auto* a = findChild<TAgendaForm*>();
        if (!a)
            a = new TAgendaForm(this);
        a->Go();
    }));
    agendas->addAction(Action(QStringLiteral("Agenda apicole (global)"), {}, [this] {
        auto* g = findChild<TagGlobForm*>();
        if (!g)
            g = new TagGlobForm(this);
        g->Go();
    }));
    agendas->addAction(Action(QStringLiteral("&Mielées"), {}, [this] { OuvreFleurs(); }));

    // A right click on the truck list shows "Enlever tout". Activating an item puts that hive back
    // through op, so the view is refreshed after.
    m_camion->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_camion->addAction(Action(QStringLiteral("Enlever tout"), {}, [this] { m_ops.ViderCamion(); }));
    connect(m_camion, &QListWidget::itemActivated, this, [this, op](QListWidgetItem* it) {
        // The name is copied before op runs, because the refresh in ActPanel clears the list and
        // deletes the item.
        const QString nom = it->text();
        op([this, nom] { m_ops.Replacer(EnleveCamion, nom); })();
    });
    // A single click only shows the cellar report as a bubble; the text returned is not used here.
    connect(m_cave, &QListWidget::itemClicked, this, [this](QListWidgetItem*) { RapportCave(); });
    connect(m_cave, &QListWidget::itemActivated, this, [this, op](QListWidgetItem* it) {
        const QString nom = it->text();
        op([this, nom] { m_ops.Replacer(EnleveCave, nom); })();
    });
}

QString TmainForm::RapportCave()
{
    TOBox* doc = m_classeur.Courant();
    // No report without a document or for a past composition, nor when InfoCave gives nothing.
    if (!doc || doc->rrSorte == AncienneConfiguration)
        return {};
    QString texte = doc->InfoCave(0);
    if (texte.isEmpty())
        return {};
    // The report breaks lines with "\r"; the bubble needs "\n".
    texte.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // In the bubble, left of the history panel, near the bottom of the map.
    QWidget* carte = m_tabs->currentWidget() ? m_tabs->currentWidget() : m_tabs;
    // The bubble is anchored 20 pixels in from the right and 40 up from the bottom of the current
    // page, or of the tab widget when there is no page.
    QPoint ou = carte->mapToGlobal(QPoint(carte->width() - 20, carte->height() - 40));
    QToolTip::showText(ou, texte.trimmed(), carte);
    return texte;
}

void TmainForm::PasEncore(const QString& commande)
{
    Ui().Message(MsgInformation, commande + QStringLiteral(" : pas encore disponible."));
}

void TmainForm::CreeActions()
{
    // pasEncore makes an entry that only says the command is not available. The "&" is removed
    // from the name shown in the message.
    auto pasEncore = [this](const QString& t, const QKeySequence& k = {}) {
        QString nom = t;
        nom.remove(QLatin1Char('&'));
        return Action(t, k, [this, nom] { PasEncore(nom); });
    };
    QAction* aNouveau = Action(QStringLiteral("&Nouveau"), {}, [this] {
        // VerifieFin follows a new apiary in case the binder has asked the program to end.
        m_classeur.NewRR();
        VerifieFin();
    });
    aNouveau->setToolTip(QStringLiteral("Nouveau rucher"));
    QAction* aOuvrir = Action(QStringLiteral("&Ouvrir"), QKeySequence::Open, [this] { CmdOuvrir(); });
    m_aSauver = Action(QStringLiteral("&Enregistrer"), QKeySequence::Save, [this] { m_classeur.Enregistrer(); });
    m_aSauver->setToolTip(QStringLiteral("Sauver le rucher"));
    m_aSauverSous = Action(QStringLiteral("Enregistrer &sous"), {}, [this] { m_classeur.EnregistrerSous(); });
    QAction* aRenommer = Action(QStringLiteral("Renommer"), {}, [this] { m_classeur.Renommer(); });
    QAction* aTout = Action(QStringLiteral("Sauver tout"), Qt::Key_F5, [this] { m_classeur.SauverTout(); });
    QAction* aFermer = Action(QStringLiteral("Fermer"), QKeySequence::Close, [this] { m_classeur.Fermer(); });
    QAction* aToutFermer = Action(QStringLiteral("Tout fermer"), {}, [this] { m_classeur.ToutFermer(); });
    QAction* aQuitter = Action(QStringLiteral("&Quitter"), QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { Quitter(); });
    QAction* aAtelier = Action(QStringLiteral("Atelier"), {}, [this] { CmdAtelier(); });
    QAction* aAnciennes = Action(QStringLiteral("Anciennes compositions"), {}, [this] { CmdAnciennesCompositions(); });
    QAction* aMortes = Action(QStringLiteral("Colonies mortes ou vendues"), {}, [this] { CmdMortes(); });
    QAction* aSupprimer = Action(QStringLiteral("Supprimer un rucher"), {}, [this] { CmdSupprimer(); });
    QAction* aExplorer = Action(QStringLiteral("Ouvrir dans l'explorateur"), {}, [this] { CmdExplorateur(); });
    QAction* aInit = Action(QStringLiteral("Initialiser"), {}, [this] { CmdInitialiser(); });
    QAction* aOublier = Action(QStringLiteral("Oublier année précédente"), {}, [this] { m_classeur.OublieVieillesVisites(false); });
    m_aIntegrer = Action(QStringLiteral("Réintegrer l'année précédente"), {},
                         [this] { m_classeur.IntegrerVieillesVisites(m_classeur.Courant(), true); });
    // F1 opens the help page on the keys from anywhere in the window.
    QAction* aAide = Action(QStringLiteral("Aide en ligne"), Qt::Key_F1,
                            [] { Fenetre::Aide(QStringLiteral("Fonctiondestouches")); });
    m_aImprimer = pasEncore(QStringLiteral("Imprimer"));
    m_aFleurs = new QAction(QStringLiteral("Fleurs et miel"), this);
    m_aFleurs->setToolTip(QStringLiteral("Fleurs et miel"));
    {
        // Rebuilt each time it opens: the plant list may have changed.
        auto* fleurs = new QMenu(this);
        connect(fleurs, &QMenu::aboutToShow, this, [this, fleurs] {
            fleurs->clear();
            QMenu* constater = fleurs->addMenu(QStringLiteral("&Constater une floraison"));
            TFleurForm::RemplitMenuPlantes(constater, [](const QString& c) { NoteFloraison(c); });
            fleurs->addAction(QStringLiteral("&Modifier la liste de plantes"), this,
                              [] { Plateforme::OuvreAdresse(QUrl::fromLocalFile(FichierPlantes())); });
            fleurs->addAction(QStringLiteral("&Ouvrir l'agenda de miélées"), this, [this] { OuvreFleurs(); });
        });
        m_aFleurs->setMenu(fleurs);
    }
    // The visit editor lets go of the current document first, because Undo replaces its hives. The
    // map is reloaded only when an undo step was applied.
    m_aAnnuler = Action(QStringLiteral("Annuler"), QKeySequence::Undo, [this] {
        LacheVisite(m_classeur.Courant());
        if (TOBox* doc = m_classeur.Courant(); doc && doc->Undo())
            RechargeCarte();
    });
    // Redo follows the same order as Undo for the same reason.
    m_aRefaire = Action(QStringLiteral("Refaire"), QKeySequence::Redo, [this] {
        LacheVisite(m_classeur.Courant());
        if (TOBox* doc = m_classeur.Courant(); doc && doc->Redo())
            RechargeCarte();
    });

    // Backup, restore and the portable copy.
    QAction* aArchiver = Action(QStringLiteral("Archiver les &données : Backup      B"), {}, [] { Exporter(1); });
    QAction* aRestaurer = Action(QStringLiteral("R&estaurer les données                    F4"), {}, [] { Importer(); });
    // The key is the window's; the entry's text already shows it.
    QAction* toucheF4 = Action(QStringLiteral("Restaurer"), Qt::Key_F4, [] { Importer(); });
    // Added to the window so that F4 works with every menu closed; the menu entry above has no
    // shortcut of its own.
    addAction(toucheF4);
    m_aArchiveBarre = Action(QStringLiteral("Sauver toutes les données dans une archive"), {}, [] { Exporter(1); });
    // Enabled only while the backup folder of the settings is an existing folder; Actualiser
    // checks again every tenth tick.
    m_aArchiveBarre->setEnabled(QFileInfo(CheminLocal(TS().Sauvegardes)).isDir());

    // The menus are built in the order they appear; later builders insert theirs before Aide.
    QMenu* fichier = menuBar()->addMenu(QStringLiteral("&Fichier"));
    fichier->addActions({aNouveau, aOuvrir, aAtelier, aAnciennes, aMortes});
    fichier->addSeparator();
    fichier->addActions({m_aSauver, m_aSauverSous, aRenommer, aTout, aArchiver, aRestaurer});
    fichier->addSeparator();
    fichier->addActions({aFermer, aToutFermer, aSupprimer, aExplorer, m_aImprimer});
    // The apiary's "Réaliser étiquettes" is not offered: the hive menu's
    // "Etiqueter" makes the same label.
    fichier->addSeparator();
    fichier->addActions({aInit, aQuitter});
    QMenu* edition = menuBar()->addMenu(QStringLiteral("&Edition"));
    edition->addActions({m_aAnnuler, m_aRefaire});
    edition->addSeparator();
    // "=": the page shown last.
    edition->addAction(Action(QStringLiteral("&Préférences"), QKeySequence(Qt::Key_Equal),
                              [this] { OuvrePreferences(Options::NbPages); }));
    QMenu* visites = menuBar()->addMenu(QStringLiteral("&Visites"));
    // CreeMenuVisites also makes m_aVisite and connects the history and tree clicks. It must run
    // before the Menus toolbar below takes m_aVisite.
    CreeMenuVisites(visites);
    visites->addAction(Action(QStringLiteral("&Préparer"), QKeySequence(Qt::Key_W), [this] { CmdPreparer(); }));
    visites->addAction(Action(QStringLiteral("I&mporter depuis téléphone   <"), {}, [this] { CmdTelephone(false); }));
    visites->addAction(Action(QStringLiteral("Configurer le téléphone   F8"), {}, [this] { CmdTelephone(true); }));
    visites->addActions({aOublier, m_aIntegrer});
    QMenu* reines = menuBar()->addMenu(QStringLiteral("&Reines"));
    reines->addAction(pasEncore(QStringLiteral("&Elevages de reines en ") + AnneeTexte() + QStringLiteral("          F9")));
    reines->addAction(Action(QStringLiteral("&Elever des reines"), {}, [this] { CmdElever(); }));
    reines->addAction(Action(QStringLiteral("Encager des reines"), {}, [this] { FenetreEncagement()->Go(); }));
    reines->addAction(Action(QStringLiteral("Ev&aluer des ruches"), {}, [this] { CmdEvaluer(); }));
    reines->addAction(Action(QStringLiteral("Divisions"), {}, [this] { CmdDivisions(); }));
    QMenu* bilans = menuBar()->addMenu(QStringLiteral("&Bilans"));
    CreeMenuBilans(bilans, pasEncore(QStringLiteral("&Ventes")), pasEncore(QStringLiteral("Conditionnement miel")));
    bilans->addAction(m_aFleurs);
    QMenu* donnees = menuBar()->addMenu(QStringLiteral("&Données"));
    QAction* aExporter = donnees->addAction(QStringLiteral("&Exporter"), this, [] { Exporter(0); });
    aExporter->setStatusTip(QStringLiteral("Vers un autre ordinateur."));
    aExporter->setToolTip(aExporter->statusTip());
    donnees->addAction(QStringLiteral("&Importer"), this, [] { Importer(); });
    donnees->addAction(QStringLiteral("&Sauvegarder"), this, [] { Exporter(1); });
    donnees->addAction(QStringLiteral("&Lien sur le bureau"), this, [] { LienSurLeBureau(); });
    // In portable mode the entry for making a portable version is left out. The window is made on
    // first use and kept.
    if (!ModePortable())
        donnees->addAction(QStringLiteral("&Créer version portable"), this, [this] {
            if (!m_portable)
                m_portable = new TPortableForm(this);
            m_portable->Go();
        });
    // Enabled from CopieVersPCPossible now and every tenth tick in Actualiser.
    m_aCopierPC = donnees->addAction(QStringLiteral("C&opier ruchers vers PC"), this, [] { CopierVersPC(); });
    m_aCopierPC->setEnabled(CopieVersPCPossible());
    QMenu* aide = menuBar()->addMenu(QStringLiteral("&Aide"));
    // The Cadres menu is inserted before the Aide menu's own entry in the menu bar.
    CreeMenuCadres(aide->menuAction());
    aide->addAction(aAide);
    // Starts the demonstration from the same executable as the running program.
    aide->addAction(Action(QStringLiteral("Exploitation de &démonstration"), {},
                           [] { OuvreDemo(QCoreApplication::applicationFilePath()); }));
    aide->addAction(Action(QStringLiteral("Site &Internet"), {}, [] {
        // The page opens only when SecuWeb returns false.
        if (!SecuWeb())
            OuvrirPage(PageAccueil());
    }));
    aide->addAction(Action(QStringLiteral("Soutenir Tavorin"), {}, [] {
        if (!SecuWeb())
            OuvrirPage(AdresseSite(QStringLiteral("soutenir.html")));
    }));
    QMenu* maj = aide->addMenu(QStringLiteral("Mise à jour"));
    maj->addAction(QStringLiteral("Voir &état"), this, [] { VoirEtat(); });
    maj->addAction(QStringLiteral("Voir &modifications"), this, [] {
        if (!SecuWeb() && EnLigne(true))
            OuvrirPage(AdresseSite(PageNouvelles));
    });
    maj->addAction(QStringLiteral("Mettre à jour          J"), this, [this] { CmdMiseAJour(); });
    QMenu* auteur = aide->addMenu(QStringLiteral("Contacter l'auteur pour"));
    auteur->addAction(QStringLiteral("signaler un problème"), this, [] { ContacterAuteur(0); });
    auteur->addAction(QStringLiteral("proposer une modification"), this, [] { ContacterAuteur(1); });
    auteur->addAction(QStringLiteral("autre chose"), this, [] { ContacterAuteur(2); });

    // Each toolbar is named after its title, so the saved window state can find it.
    auto barre = [this](const QString& nom) {
        QToolBar* t = addToolBar(nom);
        t->setObjectName(nom);
        return t;
    };
    QToolBar* principale = barre(QStringLiteral("Principale"));
    principale->addActions({aNouveau, aOuvrir, m_aSauver, m_aImprimer, m_aAnnuler, m_aRefaire, m_aFleurs, m_aArchiveBarre});
    // The flowers button opens its menu on a plain click instead of needing its arrow.
    if (auto* b = qobject_cast<QToolButton*>(principale->widgetForAction(m_aFleurs)))
        b->setPopupMode(QToolButton::InstantPopup);
    m_tbRuches = barre(QStringLiteral("Ruches"));
    m_tbRuches->addAction(pasEncore(QStringLiteral("Nouvelle ruche")));
    m_tbRuches->addAction(pasEncore(QStringLiteral("Chercher une ruche")));
    m_tbMenus = barre(QStringLiteral("Menus"));
    m_tbMenus->addAction(m_aVisite);
    QAction* aReine = Action(QStringLiteral("Reine"), {}, [this] { CmdReine(); });
    aReine->setObjectName(QStringLiteral("BoutonReine"));
    m_tbMenus->addAction(aReine);
    m_tbDate = barre(QStringLiteral("Date"));
    m_tbDate->addAction(Action(QStringLiteral("Date"), {}, [this] {
        Ui().DemandeDate(0);
        SetCaption();
    }));
    m_tbDessin = barre(QStringLiteral("Dessin"));
    QAction* aCouleur = pasEncore(QStringLiteral("Couleur du fond"));
    QAction* aGrille = pasEncore(QStringLiteral("Grille"));
    QAction* aPlacer = pasEncore(QStringLiteral("Placer.."));
    m_tbDessin->addActions({aCouleur, aGrille, aPlacer});
    // These drawing actions are enabled by Actualiser only on a map without a background image.
    m_sansFond = {aCouleur, aGrille, aPlacer};
    m_tbHausses = barre(QStringLiteral("Hausses"));
    m_aHausses = Action(QStringLiteral("Hausses"), {}, [this] { CmdRemisage(); });
    m_aHausses->setObjectName(QStringLiteral("BoutonHausses"));
    m_aHausses->setToolTip(QStringLiteral("Remisage des hausses"));
    m_tbHausses->addAction(m_aHausses);
    m_tbHausses->addAction(Action(QStringLiteral("Matériel"), {}, [this] { OuvreBilan(BilanMateriel); }));
    m_tbHausses->addAction(Action(QStringLiteral("Initialiser le matériel"), {},
                                  [this] { OuvreBilan(BilanMateriel, QStringLiteral("Reset")); }));
    // All but the main bar start hidden; Actualiser shows them according to the current document's
    // kind.
    for (QToolBar* t : {m_tbRuches, m_tbMenus, m_tbDate, m_tbDessin, m_tbHausses})
        t->hide();
}

// ---- Preferences ---------------------------------------------------------------

void TmainForm::OuvrePreferences(int page, const QString& avis)
{
    // The preferences window is made once; after each apply ApresPreferences refreshes the main
    // window.
    if (!m_options) {
        m_options = new TOptionForm(this);
        m_options->Applique = [this] { ApresPreferences(); };
    }
    m_options->Go(page, avis);
}

// The preferences can move the side dock, change the backup folder or the honey list, and alter
// what the views draw. Each of these is refreshed; the tree, map and history are deferred to the
// next tick.
void TmainForm::ApresPreferences()
{
    PlaceVolet();
    m_aArchiveBarre->setEnabled(QFileInfo(CheminLocal(TS().Sauvegardes)).isDir());
    // m_options is set by the time Applique runs, so MielsModifies can be read without a test.
    if (m_visite && m_options->MielsModifies)
        m_visite->RafraichitMiels();
    for (int i = 0; i < m_tabs->count(); ++i)
        m_tabs->widget(i)->update();
    Differe(DiffArbre | DiffCarte | DiffHistorique);
    SetCaption();
}

// ---- Caption and status ----------------------------------------------------

void TmainForm::SetCaption(const QString& extra)
{
    ElementsLegende e;
    e.utilisateur = Plateforme::NomUtilisateur();
    e.portable = ModePortable();
    e.nomExploitation = TS().NomExploitation;
    const TOBox* doc = m_classeur.Courant();
    // The tab's label is shown, not the document's bare name.
    if (doc)
        e.document = m_classeur.Legende(m_classeur.Actif());
    // The current hive, with its particularities, unless told otherwise.
    e.extra = extra.isEmpty() && doc && doc->FCour ? TitreRuche(*doc->FCour) : extra;
    // An empty extra with a current hive gives TitreRuche of that hive; any other extra is shown
    // as given.
    setWindowTitle(LegendeFenetre(e));
}

// Installs on the document the callback run when its current hive changes. It acts only while that
// document is the binder's current one.
void TmainForm::SuitRucheCourante(TOBox* doc)
{
    doc->NouvelleCourante = [this, doc](TFigure*, TFigure* F, bool aNommer) {
        if (m_classeur.Courant() != doc)
            return;
        SetCaption();
        if (auto* infos = findChild<TInfosForm*>())
            infos->Suit();
        if (!aNommer || !F)
            return;
        // A new hive is named before anything else is done with it; the
        // window opens once the click that chose the hive is over.
        QTimer::singleShot(0, this, [this, doc, F] {
            // Checked again when the timer fires, because the tab or the hive may have changed in
            // between.
            if (m_classeur.Courant() == doc && doc->FCour == F && m_ops.OuvreRenommage)
                m_ops.OuvreRenommage(0, {});
        });
    };
}

// Returns true when the saved geometry does not suit the available screen, leaving the size to the
// caller, and false once the geometry is applied. The dock is placed in both cases.
bool TmainForm::PlaceFenetre()
{
    const TFenetreCfg& f = TS().Fenetre;
    // A window not shown yet may have no screen; the primary screen is used then, and with none
    // the size is empty.
    const QScreen* ecran = screen() ? screen() : QGuiApplication::primaryScreen();
    const QSize taille = ecran ? ecran->availableGeometry().size() : QSize();
    PlaceVolet();
    if (!f.Convient(taille))
        return true;
    // The maximized state is left first, or setGeometry would not take effect.
    setWindowState(windowState() & ~Qt::WindowMaximized);
    setGeometry(f.gauche, f.haut, f.largeur, f.hauteur);
    return false;
}

// PositionVoletExp: 0 hides the exploitation dock, 1 puts it on the right, any other value on the
// left.
void TmainForm::PlaceVolet()
{
    switch (TS().PositionVoletExp) {
    case 0: m_dockExploitation->hide(); break;
    case 1:
        addDockWidget(Qt::RightDockWidgetArea, m_dockExploitation);
        m_dockExploitation->show();
        break;
    default:
        addDockWidget(Qt::LeftDockWidgetArea, m_dockExploitation);
        m_dockExploitation->show();
        break;
    }
    // A width of zero or less keeps the dock's width as Qt lays it out.
    if (TS().LargeurVoletExp > 0)
        resizeDocks({m_dockExploitation}, {TS().LargeurVoletExp}, Qt::Horizontal);
}

void TmainForm::NotePlace()
{
    // A maximized or full-screen window records an empty geometry instead of its frame.
    if (isMaximized() || isFullScreen()) {
        TS().Fenetre = {};
    } else {
        const QRect g = geometry();
        TS().Fenetre = {g.x(), g.y(), g.height(), g.width()};
    }
    // The dock is recorded only while it shows, so a hidden dock keeps its earlier width and side;
    // position 0 is never written here.
    if (!m_dockExploitation->isHidden()) {
        TS().LargeurVoletExp = m_dockExploitation->width();
        TS().PositionVoletExp = dockWidgetArea(m_dockExploitation) == Qt::RightDockWidgetArea ? 1 : 2;
    }
}

void TmainForm::Status(const QString& texte)
{
    // The label is set only on a change; m_dernierStatus also tells Actualiser whether any status
    // was shown yet.
    if (texte == m_dernierStatus)
        return;
    m_dernierStatus = texte;
    m_status->setText(texte);
}

void TmainForm::SetStatus(int code, const QString& extra)
{
    bool attente = false;
    const QString t = TexteStatus(code, extra, &attente);
    // Codes 105 and 112 put up a wait cursor only when no override cursor is set, so repeated
    // calls never stack it.
    if (code == 105 || code == 112) {
        if (!QApplication::overrideCursor())
            QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (code == 113) {
        // Code 113 removes every override cursor, those set elsewhere included.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }
    Status(t);
}

void TmainForm::Differe(int bits, bool restart)
{
    // Only sets bits in the binder. restart restarts a running timer's 500 ms count, so the job
    // waits for a quiet half second.
    m_classeur.Differe(bits);
    if (restart && m_timer->isActive())
        m_timer->start();
}

// ---- Tabs and panels ---------------------------------------------------------

void TmainForm::SurChange()
{
    // The order matters. The editors first let go of documents that are gone. The tabs then follow
    // the binder, so the caption and docks read the new current document. VerifieFin comes last,
    // since a change may be the binder asking to end.
    LacheVisite();
    SyncOnglets();
    SetCaption();
    ActPanel();
    VerifieFin();
}

void TmainForm::SyncOnglets()
{
    // Set for the whole rebuild, so that the tab widget's signals are not taken for the user's
    // moves.
    m_sync = true;
    // Pages follow the documents, in the same order.
    for (int i = 0; i < m_classeur.Count(); ++i) {
        TOBox* doc = m_classeur.Document(i);
        int trouve = -1;
        // The search starts at i because pages before it are already in place. With documents A B
        // C and pages A C B, at i = 1 B is found at 2 and moved to 1.
        for (int j = i; j < m_tabs->count(); ++j)
            if (&static_cast<TOBoxView*>(m_tabs->widget(j))->Doc() == doc) {
                trouve = j;
                break;
            }
        // A new document gets the current-hive callback and a map view with its hooks before its
        // page is inserted.
        if (trouve < 0) {
            SuitRucheCourante(doc);
            m_tabs->insertTab(i, BrancheCarte(new TOBoxView(*doc)), m_classeur.Legende(i));
        }
        else if (trouve != i)
            m_tabs->tabBar()->moveTab(trouve, i);
        m_tabs->setTabText(i, m_classeur.Legende(i));
    }
    // After the loop the first pages match the documents, so any page beyond their count belongs
    // to a closed document. Deleting the widget deletes its view.
    while (m_tabs->count() > m_classeur.Count()) {
        QWidget* w = m_tabs->widget(m_tabs->count() - 1);
        m_tabs->removeTab(m_tabs->count() - 1);
        delete w;
    }
    // An Actif below 0 means no current document, and the tab widget keeps its index.
    if (m_classeur.Actif() >= 0)
        m_tabs->setCurrentIndex(m_classeur.Actif());
    m_sync = false;
}

void TmainForm::RechargeCarte()
{
    // Reloads only the current page; the tree and history follow at the next tick.
    if (auto* v = static_cast<TOBoxView*>(m_tabs->currentWidget()))
        v->Recharge();
    LacheVisite();
    Differe(DiffArbre | DiffHistorique);
}

// Every apiary of the year gets a node under the year; only those already loaded list their hives.
// A click on the tree relies on this depth: year, apiary, hive.
void TmainForm::ReconstruitArbre()
{
    m_arbre->clear();
    // Built apart, then given to the tree whole: one update of the tree
    // instead of one for each of the hundreds of hives.
    auto* annee = new QTreeWidgetItem(QStringList{AnneeTexte()});
    for (const QString& nom : ListeRuchers()) {
        auto* r = new QTreeWidgetItem(annee, {nom});
        // DejaCharge is asked with false, false here: the tree shows what is loaded and does not
        // load anything itself.
        if (const TOBox* doc = m_classeur.DejaCharge({}, nom, false, false)) {
            QList<QTreeWidgetItem*> ruches;
            ruches.reserve(doc->Ruches.Items.size());
            for (const TFigure* F : doc->Ruches.Items)
                ruches.append(new QTreeWidgetItem(QStringList{F->NomR}));
            r->addChildren(ruches);
        }
    }
    m_arbre->addTopLevelItem(annee);
    m_arbre->expandAll();
}

void TmainForm::RemplitHistorique()
{
    m_historique->clear();
    const TOBox* doc = m_classeur.Courant();
    if (!doc)
        return;
    // ajoute calls itself through the std::function it is stored in, so it captures itself by
    // reference and must not outlive this call.
    const std::function<void(QTreeWidgetItem*, const TNoeudHistorique&)> ajoute =
        [&ajoute](QTreeWidgetItem* item, const TNoeudHistorique& n) {
            item->setText(0, n.texte);
            // The node's level, year, date and hive are kept in four user roles starting at
            // Qt::UserRole; ClicHistorique reads them back from the same roles.
            item->setData(0, Qt::UserRole, n.niveau);
            item->setData(0, Qt::UserRole + 1, n.annee);
            item->setData(0, Qt::UserRole + 2, int(n.date));
            item->setData(0, Qt::UserRole + 3, n.ruche);
            if (n.niveau == NhRuche)
                item->setForeground(0, QColor(0, 0x80, 0));
            for (const TNoeudHistorique& e : n.enfants)
                ajoute(new QTreeWidgetItem(item), e);
        };
    // Only the sign of SensDatesArbre counts: a negative value gives -1, and zero or positive
    // gives 1.
    for (const TNoeudHistorique& a : ArbreHistorique(*doc, TS().SensDatesArbre < 0 ? -1 : 1)) {
        auto* item = new QTreeWidgetItem(m_historique);
        ajoute(item, a);
        item->setExpanded(true);
    }
}

void TmainForm::ActPanel()
{
    const TOBox* doc = m_classeur.Courant();
    // The history dock shows only when the current document has visit dates.
    m_dockHistorique->setVisible(doc && doc->DatesVisit.Count() > 0);
    RemplitHistorique();
    // A colony already brought into an open apiary is no longer offered.
    auto apportee = [this](const QFileInfo& f) {
        // Offered again when the hive brought from that file is no longer in the document that
        // received it.
        for (int i = 0; i < m_classeur.Count(); ++i)
            for (const TOBox::TRueApportee& r : std::as_const(m_classeur.Document(i)->RuesApportees))
                if (QFileInfo(r.chemin) == f && m_classeur.Document(i)->Ruches.GetByName(r.nom))
                    return true;
        return false;
    };
    // Lists the ".Rue" and ".rue" files of a folder by name, ignoring case. Each item is the base
    // name in capitals.
    auto panneau = [doc, apportee](QDockWidget* d, QListWidget* l, const QString& dossier, const QString& titre) {
        const QFileInfoList f = QDir(dossier).entryInfoList({QStringLiteral("*.Rue"), QStringLiteral("*.rue")}, QDir::Files,
                                                            QDir::Name | QDir::IgnoreCase);
        l->clear();
        for (const QFileInfo& i : f)
            if (!apportee(i))
                l->addItem(i.completeBaseName().toUpper());
        // The title carries the count, for example "Camion : 3". The dock is hidden with no
        // document or no item.
        d->setWindowTitle(titre + QStringLiteral(" : ") + QString::number(l->count()));
        d->setVisible(doc && l->count() > 0);
    };
    panneau(m_dockCamion, m_camion, CheminCamion(), QStringLiteral("Camion"));
    panneau(m_dockCave, m_cave, CheminCave(), QStringLiteral("Cave"));
    // The tree is only flagged; it is rebuilt at the next tick or at the end of Go.
    m_classeur.Differe(DiffArbre);
}

// ---- Start, timer, end -------------------------------------------------------

void TmainForm::Go(const QString& argument)
{
    // Each map takes the default printer's page: asked first, the print
    // system answers while the apiaries are still being read ahead.
    if (!DocumentsAOuvrir(argument).isEmpty())
        ConnaitPageImprimante();
    // OuvreDocuments stops early when the binder asks to end. VerifieFin then quits, and Go
    // returns before the timer starts.
    OuvreDocuments(m_classeur, argument);
    VerifieFin();
    if (m_codeSortie != 0)
        return;
    ActPanel();
    // The tree, the history and the rest the opening asked for, once, now
    // rather than at the first tick.
    m_differe.Execute(m_classeur.PrendDifferes());
    // An empty data folder beside a demonstration: say where the
    // demonstration's work is, so that nobody believes it lost.
    m_indicationVide = IndicationDemo();
    // Shown at once when nothing was opened; Actualiser shows it again while the status is still
    // empty.
    if (m_classeur.Count() == 0 && !m_indicationVide.isEmpty())
        Status(m_indicationVide);
    // Starting at 1, the first tick makes 2. The alerts come at tick 3, about one second after Go,
    // and the version check at tick 5, about two seconds after.
    m_tick = 1;
    m_timer->start();
}

void TmainForm::VerifieFin()
{
    // Acts once: only the first nonzero end code of the binder is taken.
    if (m_classeur.CodeFin() == 0 || m_codeSortie != 0)
        return;
    m_codeSortie = m_classeur.CodeFin();
    // m_quitte lets closeEvent accept without questions; the timer stops so no tick runs while the
    // program ends.
    m_quitte = true;
    m_timer->stop();
    QCoreApplication::exit(m_codeSortie);
}

void TmainForm::CmdMiseAJour()
{
    // The update starts only when SecuWeb is false, the connection works and every document could
    // be closed; a refused close ends the command.
    if (SecuWeb() || !EnLigne(true) || !m_classeur.ToutFermer())
        return;
    // The update window deletes itself when it is closed.
    auto* f = new TMiseAJourForm(this);
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->Lance(true, false);
}

void TmainForm::Actualiser()
{
    ++m_tick;
    // Once, at the third tick: the splash is hidden and the alerts are given.
    if (!m_alertesFaites && m_tick % 3 == 0) {
        m_alertesFaites = true;
        if (m_intro)
            m_intro->hide();
        Alertes(false, m_classeur);
    }
    // The jobs flagged since the last tick run here. Since they are bits, a job asked for many
    // times runs once.
    m_differe.Execute(m_classeur.PrendDifferes());
    if (!m_versionVue && m_tick % 5 == 0) {
        // Asynchronous: start-up never waits for the network.
        m_versionVue = true;
        if (TS().MiseAJour > 0 && !TS().IgnoreWeb && EnLigne(false))
            NouvelleVersion(TS().MiseAJour);
    }

    const TOBox* doc = m_classeur.Courant();
    // With no document and nothing shown yet, the demonstration hint is shown; any later status
    // stays in place.
    if (!doc && !m_indicationVide.isEmpty() && m_dernierStatus.isEmpty())
        Status(m_indicationVide);
    // The map toolbars show only for ordinary apiaries and past compositions, and the supers bar
    // only for the workshop.
    const bool carte = doc && (doc->rrSorte == RucherOrdinaire || doc->rrSorte == AncienneConfiguration);
    m_tbRuches->setVisible(doc != nullptr);
    m_tbMenus->setVisible(carte);
    m_tbDate->setVisible(carte);
    m_tbDessin->setVisible(doc != nullptr && carte);
    m_tbHausses->setVisible(doc && doc->rrSorte == RucherAtelier);
    m_aHausses->setEnabled(TS().GestionHausses);
    m_aFleurs->setEnabled(QFileInfo::exists(CheminModeles() + QStringLiteral("Fleurs.txt")));
    m_aSauver->setEnabled(doc && doc->Modified);
    m_aSauverSous->setEnabled(doc && doc->rrSorte == RucherOrdinaire);
    m_aImprimer->setEnabled(!doc || doc->rrSorte != RucherVirtuel);
    // Reintegration of the previous year is enabled only while LastAnPrec is below 0.
    m_aIntegrer->setEnabled(doc && doc->LastAnPrec < 0);
    // iUndo is the position among nUndo steps: undo needs a step behind it, redo a step ahead.
    m_aAnnuler->setEnabled(doc && doc->iUndo() > 0);
    m_aRefaire->setEnabled(doc && doc->iUndo() < doc->nUndo());
    for (QAction* a : m_sansFond)
        a->setEnabled(doc && doc->ImgFond.isEmpty());

    // Folder checks every tenth tick, that is every five seconds.
    if (m_tick % 10 == 0) {
        m_aArchiveBarre->setEnabled(QFileInfo(CheminLocal(TS().Sauvegardes)).isDir());
        m_aCopierPC->setEnabled(CopieVersPCPossible());
    }

    // Also every five seconds, when the setting asks for it, hives of the current map lying past
    // its printable area are brought back, and the map is redrawn when any moved.
    if (TS().DeplacerSiHorsPage && m_tick % 10 == 0)
        if (auto* v = static_cast<TOBoxView*>(m_tabs->currentWidget());
            v && !RamenerDansLaPage(v->Doc(), v->Carte().LimitesImpression().size()).isEmpty())
            v->Retrace();
}

void TmainForm::Quitter()
{
    // Goes through closeEvent, so the menu and the window's close button ask the same questions.
    close();
}

void TmainForm::closeEvent(QCloseEvent* e)
{
    // Already decided by VerifieFin or a restart: accepted without questions.
    if (m_quitte) {
        e->accept();
        return;
    }
    // The phone must be told first, so the quit is refused and the phone window opens.
    if (InformerTelephoneAvantQuitter()) {
        e->ignore();
        CmdTelephone(false);
        return;
    }
    // The open apiaries are noted before closing, since the list is read from the documents still
    // open.
    if (TS().ChargerDernierRucher)
        TS().DernierRucher = m_classeur.ListeDernierRucher();
    // Each open document gets its save question, the current one first.
    if (!m_classeur.FermePourQuitter()) {
        e->ignore();
        return;
    }
    // From here the quit is settled: the geometry is noted and the tabs hidden before the window
    // and documents go.
    m_quitte = true;
    NotePlace();
    m_timer->stop();
    m_tabs->hide();
    e->accept();
}

// ---- Commands that open pages or lists ----------------------------------------

void TmainForm::CmdOuvrir()
{
    // With no apiary of the year, Oui builds one. Otherwise Choisir returns an index, and a cancel
    // gives one outside the list.
    const QStringList ruchers = ListeRuchers();
    if (ruchers.isEmpty()) {
        if (Ui().Message(MsgQuestion, QStringLiteral("Pas encore de rucher...\r\rEn construire un maintenant ?")) == RepOui)
            m_classeur.NewRR();
        return;
    }
    const int i = Ui().Choisir(QStringLiteral("Ouvrir un rucher de ") + AnneeTexte(), ruchers.join(QLatin1Char('|')) + QLatin1Char('|'),
                               QStringLiteral("Ouvrir"));
    if (i >= 0 && i < ruchers.size())
        m_classeur.Charge(ruchers.at(i));
    // VerifieFin follows the load in case the binder asked to end.
    VerifieFin();
}

void TmainForm::CmdAtelier()
{
    // The workshop is opened by its fixed names, like any other document.
    m_classeur.Charge(NomAtelier, NomContenu);
    VerifieFin();
}

void TmainForm::CmdAnciennesCompositions()
{
    // The current apiary, or the one of the last archive closed.
    const TOBox* doc = m_classeur.Courant();
    // The workshop has no past compositions.
    if (doc && doc->rrSorte == RucherAtelier)
        return;
    // The folder name is preferred over the document name; with no document, the apiary of the
    // last archive closed is used.
    const QString nom = doc ? (doc->Dossier.isEmpty() ? doc->Nom : doc->Dossier) : m_classeur.RucherArchiveFerme();
    if (!NomValide(nom))
        return;
    // entrees keeps the year and the archive in the same order as choix, so Choisir's index picks
    // both.
    QList<QPair<int, QString>> entrees;
    QString choix;
    for (int an : AnneesExploitation())
        for (const QString& a : ListeArchives(nom, an)) {
            entrees.append({an, a});
            // Each entry reads as the year, " : " and the archive name, followed by "|".
            choix += QString::number(an) + QStringLiteral(" : ") + a + QLatin1Char('|');
        }
    if (entrees.isEmpty()) {
        Ui().Message(MsgInformation, QStringLiteral("Aucune ancienne composition du rucher \"") + nom + QLatin1Char('"'));
        return;
    }
    const int i = Ui().Choisir(QStringLiteral("Anciennes compositions"), choix, nom);
    if (i >= 0 && i < entrees.size())
        m_classeur.Charge(nom, entrees.at(i).second, true, entrees.at(i).first);
    VerifieFin();
}

void TmainForm::CmdMortes()
{
    const TOBox* doc = m_classeur.Courant();
    // Only ordinary apiaries have dead or sold colonies.
    if (!doc || doc->rrSorte != RucherOrdinaire)
        return;
    const QString nom = doc->Nom;
    QList<int> annees;
    QString choix;
    for (int an : AnneesExploitation()) {
        const QString d = CheminRucher(nom, an);
        // Only years whose apiary folder holds a dead-colonies file are offered.
        if (!d.isEmpty() && QFileInfo::exists(CheminFixe(d, NomMortes))) {
            annees.append(an);
            choix += QStringLiteral("En ") + QString::number(an) + QLatin1Char('|');
        }
    }
    // With no such year, the apiary's dead-colonies document is loaded directly.
    if (annees.isEmpty()) {
        m_classeur.Charge(nom, NomMortes);
        return;
    }
    // A single year needs no question.
    const int i = annees.size() == 1 ? 0 : Ui().Choisir(QStringLiteral("Colonies mortes ou vendues"), choix, nom);
    if (i >= 0 && i < annees.size())
        m_ops.ColoniesMortes(annees.at(i));
    VerifieFin();
}

void TmainForm::CmdSupprimer()
{
    const QStringList ruchers = ListeRuchers();
    if (ruchers.isEmpty())
        return;
    const int i = Ui().Choisir(QStringLiteral("Supprimer un rucher"), ruchers.join(QLatin1Char('|')) + QLatin1Char('|'),
                               QStringLiteral("Supprimer"));
    if (i < 0 || i >= ruchers.size())
        return;
    // The folder path is cleaned, and shown in native separators in the questions below.
    const QString dossier = QDir::cleanPath(CheminRucher(ruchers.at(i)));
    // A loaded apiary must be closed first. All documents are closed, and a refusal stops the
    // removal.
    if (m_classeur.DejaCharge({}, ruchers.at(i), false, false) && !m_classeur.ToutFermer())
        return;
    if (Ui().Message(MsgQuestion, QStringLiteral("Voulez-vous vraiment placer le dossier\r") + QDir::toNativeSeparators(dossier)
                                      + QStringLiteral("\r") + QStringLiteral("dans la corbeille ?"))
        != RepOui)
        return;
    // When the bin refuses, a second Oui deletes the folder for good; any other answer leaves it.
    if (!Plateforme::VersCorbeille(dossier)
        && Ui().Message(MsgQuestion, QStringLiteral("Impossible de placer le dossier:\r") + QDir::toNativeSeparators(dossier)
                                         + QStringLiteral("\r") + QStringLiteral("dans la corbeille\r\r")
                                         + QStringLiteral("Suppression définitive ?"))
            == RepOui)
        QDir(dossier).removeRecursively();
    // The tree drops the apiary at the next tick.
    Differe(DiffArbre);
}

void TmainForm::CmdInitialiser()
{
    const QString titre = QStringLiteral("Tavorin");
    if (Ui().Message(MsgQuestion, QStringLiteral("===== Initialisation (suppression des données) de ") + titre + QStringLiteral(" =====\r\r")
                                      + titre + QStringLiteral(" sera redemarré.\r\r")
                                      + QStringLiteral("Au redémarrage, il vous proposera de supprimer atelier, ruchers et préférences.\r\r")
                                      + QStringLiteral("Continuer ?"))
        != RepOui)
        return;
    // The restart is a quit: every modified document gets its save question
    // first, and Annuler keeps the program as it is.
    if (TS().ChargerDernierRucher)
        TS().DernierRucher = m_classeur.ListeDernierRucher();
    // Every modified document gets its save question first; Annuler keeps the program as it is.
    if (!m_classeur.FermePourQuitter())
        return;
    // The geometry and configuration are written before the restart, and the window hides so the
    // new run does not show beside it.
    NotePlace();
    SauveConfig();
    hide();
    // The single-instance channel is released first, or the new run would find this one and stop.
    if (LibereInstance)
        LibereInstance();
    // The new run gets the reset token and the same data root through --data.
    const QStringList args{JetonInitialisation(), QStringLiteral("--data"), RacineDonnees()};
    // Exit code 1, with m_quitte set so that closing asks no further question.
    m_codeSortie = 1;
    m_quitte = true;
    m_timer->stop();
    // Redemarrer, when set, does the restart in place of the detached start.
    if (Redemarrer) {
        Redemarrer(args);
        return;
    }
    QProcess::startDetached(QCoreApplication::applicationFilePath(), args);
    QCoreApplication::exit(1);
}

void TmainForm::RedemarreApresRestauration()
{
    // The restored configuration is the one to keep: nothing is written
    // before the new start.
    hide();
    if (LibereInstance)
        LibereInstance();
    // The same data root, without the token: the new run starts normally on the restored data.
    const QStringList args{QStringLiteral("--data"), RacineDonnees()};
    // Exit code 2, where a reset exits with 1.
    m_codeSortie = 2;
    m_quitte = true;
    m_timer->stop();
    if (Redemarrer) {
        Redemarrer(args);
        return;
    }
    QProcess::startDetached(QCoreApplication::applicationFilePath(), args);
    QCoreApplication::exit(2);
}

void TmainForm::CmdExplorateur()
{
    // Opens the data root in the desktop's file manager.
    QDesktopServices::openUrl(QUrl::fromLocalFile(RacineDonnees()));
}

// ---- Frames: equipment, plans, exchanges, map frame colour ----------------

void TmainForm::CreeMenuCadres(QAction* avant)
{
    auto* cadres = new QMenu(QStringLiteral("C&adres"), this);
    cadres->setObjectName(QStringLiteral("MenuCadres"));
    QMenu* equipement = cadres->addMenu(QStringLiteral("Cadres de corps"));
    // Zones 0 and 1 are bodies 1 and 2, and zones 2 to 4 supers 1 to 3.
    for (int zone = 0; zone < 5; ++zone) {
        const QString titre = zone < 2 ? QStringLiteral("Corps ") + QString::number(zone + 1)
                                       : QStringLiteral("Hausse ") + QString::number(zone - 1);
        equipement->addAction(Action(titre, {}, [this, zone] { CmdEquipementCadres(zone); }));
    }
    cadres->addAction(Action(QStringLiteral("Plans de ruche"), {}, [this] { CmdPlansRuche(); }));
    cadres->addAction(Action(QStringLiteral("Suivi des cadres"), {}, [this] { CmdSuiviCadres(); }));
    cadres->addSeparator();
    cadres->addAction(Action(QStringLiteral("L'encadrement"), {}, [this] { CmdEncadrement(0); }));
    cadres->addAction(Action(QStringLiteral("Le contour"), {}, [this] { CmdEncadrement(1); }));
    // The menu is inserted before the action given, here the Aide menu's own entry.
    menuBar()->insertMenu(avant, cadres);
}

TFigure* TmainForm::RucheCourante()
{
    TOBox* doc = m_classeur.Courant();
    // Null without a document, for an empty one, or when FcourOk refuses the current hive.
    if (!doc || doc->Vide() || !doc->FcourOk(false))
        return nullptr;
    return doc->FCour;
}

void TmainForm::ImprimeImage(const QImage& image)
{
    // qobject_cast here, so a page of another kind prints nothing.
    if (auto* v = qobject_cast<TOBoxView*>(m_tabs->currentWidget()))
        v->Imprimer(image, {}, false);
}

void TmainForm::CmdEquipementCadres(int zone)
{
    TFigure* F = RucheCourante();
    if (!F)
        return;
    TOBox& doc = *m_classeur.Courant();
    // Past compositions and virtual apiaries are only looked at.
    const bool voir = doc.rrSorte == AncienneConfiguration || doc.rrSorte == RucherVirtuel;
    // The caption is refreshed only when the window reports a change.
    if (TDefCadresForm::Go(doc, *F, zone, voir, this))
        SetCaption();
}

void TmainForm::CmdPlansRuche()
{
    TFigure* F = RucheCourante();
    if (!F)
        return;
    // The window deletes itself on close and is a top-level window despite its parent.
    auto* f = new TPlansForm(*m_classeur.Courant(), *F, this);
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->setWindowFlag(Qt::Window);
    // Undo replaces the hives: nothing may change the document meanwhile.
    f->setWindowModality(Qt::ApplicationModal);
    // The editor is not blocked by this modal window: the plans go first.
    f->OuvreVisite = [this, f](TFigure& ruche, TJourDate date) {
        f->close();
        OuvreVisite(QLatin1Char('m'), date, &ruche);
    };
    f->Imprime = [this](const QImage& i) { ImprimeImage(i); };
    // The window shows one hive of one document: it goes with them.
    connect(m_tabs, &QTabWidget::currentChanged, f, &QWidget::close);
    f->Go();
}

void TmainForm::CmdSuiviCadres()
{
    TFigure* F = RucheCourante();
    if (!F)
        return;
    // The chooser looks up hives across apiaries; rucher receives the apiary of the hive found.
    TCadresForm f(*F, [this](const QString& nom, QString& rucher) { return m_classeur.ChercheRuche(nom, rucher); },
                  this);
    f.OuvreRucher = [this](const QString& rucher) {
        // An empty apiary name means the current document, which needs no load.
        if (!rucher.isEmpty())
            m_classeur.DejaCharge({}, rucher, false, true);
    };
    f.ListeRuches = [this] {
        QStringList noms;
        if (const TOBox* d = m_classeur.Courant())
            for (const TFigure* R : d->Ruches.Items)
                noms << R->NomR;
        return noms;
    };
    f.Imprime = [this](const QImage& i) { ImprimeImage(i); };
    f.Go();
    // Modal: the callbacks, which capture this, live only as long as the dialog.
    f.exec();
}

void TmainForm::CmdEncadrement(int contour)
{
    if (!RucheCourante())
        return;
    TOBox& doc = *m_classeur.Courant();
    // Only ordinary apiaries can be changed; NoModif is called for the others.
    if (doc.rrSorte != RucherOrdinaire) {
        doc.NoModif();
        return;
    }
    // A result above 0 means the frame changed: the map is redrawn at the next tick.
    if (TChoixEncadForm::Go(doc, contour, this) > 0) {
        Differe(DiffCarte);
        SetCaption();
    }
}

// ---- Visits: the visit editor and what opens it ---------------------------
// One editor for the whole program, reached from the "Visites" menu, the
// "Visite" button, F3, a click on a hive of the map, the history panel and
// the plan history. A saved visit refreshes the map, the panels and the
// save button.

void TmainForm::CmdActionSimple(int quoi)
{
    // quoi is the entry's index in the "Action simple" menu, from 0 for weighing to 9 for
    // unloading the truck.
    TOBox* box = m_classeur.Courant();
    if (!box)
        return;
    TActSimpleForm f(this);
    // The truck callbacks go to the hive operations; Rafraichir refreshes the map, docks and
    // caption after each one.
    f.Charger = [this](const QStringList& noms, TJourDate date) { return m_ops.ChargerCamion(noms, date); };
    f.LitCamion = [this](TOBox& camion) { return m_ops.LitCamion(camion); };
    f.Decharger = [this](TOBox& camion, const QStringList& noms, TJourDate date) {
        return m_ops.DechargerCamion(camion, noms, date);
    };
    f.Rafraichir = [this] { ApresOperation(); };
    f.Go(quoi, box);
}

void TmainForm::CreeMenuVisites(QMenu* visites)
{
    QAction* declarer = Action(QStringLiteral("Déclarer une visite"), {}, [this] { CmdDeclarerVisite(); });
    visites->addAction(declarer);
    QMenu* simple = visites->addMenu(QStringLiteral("&Action simple"));
    const QStringList actions = {QStringLiteral("&Peser des ruches"), QStringLiteral("&Récolter le miel"),
                                 QStringLiteral("&Nourrir au sirop léger"), QStringLiteral("Nourrir au sirop &lourd"),
                                 QStringLiteral("Nourrir au &sucre candi"), QStringLiteral("&Traiter la varroise"),
                                 QStringLiteral("Compter les &varroas"), QStringLiteral("Placer des &hausses"),
                                 QStringLiteral("&Charger sur le camion"), QStringLiteral("&Décharger du camion")};
    // Each entry keeps its index as data, the same quoi passed to CmdActionSimple.
    for (int q = 0; q < actions.size(); ++q)
        simple->addAction(actions.at(q), this, [this, q] { CmdActionSimple(q); })->setData(q);
    m_aVisite = Action(QStringLiteral("Visite"), {}, [this] { CmdDeclarerVisite(); });
    m_aVisite->setToolTip(QStringLiteral("Déclarer une visite"));
    QAction* derniere = Action(QStringLiteral("Modifier la dernière visite"), Qt::Key_F3, [this] { CmdDerniereVisite(); });
    // Added to the window so that F3 works without a menu entry.
    addAction(derniere);

    m_historique->setHeaderHidden(true);
    m_historique->setObjectName(QStringLiteral("VisitTV"));
    connect(m_historique, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { ClicHistorique(item); });
    // A hive of the exploitation tree: its apiary and a new visit of it.
    connect(m_arbre, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        // Nothing happens while the visit editor is shown.
        if (!item || (m_visite && m_visite->isVisible()))
            return;
        // The exploitation node: its sheet in the tables window.
        if (!item->parent()) {
            // The year node is the tree's only top-level item.
            OuvreTableau(TableauExploitation);
            return;
        }
        // Apiary nodes do nothing; only hives, one level further down, open a visit.
        if (!item->parent()->parent())
            return;
        // The hive's document is found from the apiary node's text, with true as DejaCharge's last
        // argument.
        TOBox* doc = m_classeur.DejaCharge({}, item->parent()->text(0), false, true);
        TFigure* F = doc ? doc->Ruches.GetByName(item->text(0)) : nullptr;
        // Only a hive of an ordinary apiary becomes current and opens a new visit dated today.
        if (!F || doc->rrSorte != RucherOrdinaire)
            return;
        doc->SetFCour(F);
        OuvreVisite(QLatin1Char('e'), Aujourdhui(), F);
    });
    m_historique->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_historique, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu m;
        m.addAction(QStringLiteral("&Déployer tout"), m_historique, &QTreeWidget::expandAll);
        m.addAction(QStringLiteral("&Replier tout"), m_historique, &QTreeWidget::collapseAll);
        // The entry offers the other order; choosing it flips the sign and refills the history.
        m.addAction(TS().SensDatesArbre < 0 ? QStringLiteral("&Dates croissantes") : QStringLiteral("&Dates décroissantes"),
                    this, [this] {
                        TS().SensDatesArbre = TS().SensDatesArbre < 0 ? 1 : -1;
                        RemplitHistorique();
                    });
        m.exec(m_historique->viewport()->mapToGlobal(p));
    });
}

// The phone link (Sonavrel, Quillaro) or, with Trevalon, the import of a
// visit pasted from a message. An apiary named from outside is used only
// when it is exactly an apiary of the current year.
void TmainForm::CmdTelephone(bool configuration)
{
    // ouvre gives the document of an apiary of the current year only: already loaded, or loaded
    // now and then current.
    auto ouvre = [this](const QString& nom) -> TOBox* {
        if (nom.isEmpty() || !ListeRuchers().contains(nom))
            return nullptr;
        if (TOBox* doc = m_classeur.DejaCharge({}, nom, false, true))
            return doc;
        if (!m_classeur.Charge(nom))
            return nullptr;
        return m_classeur.Courant();
    };
    // The phone window is made once with its callbacks, and the import window likewise on the
    // first import.
    if (!m_vox) {
        m_vox = new TVoxForm(this);
        m_vox->OuvreRucher = ouvre;
        m_vox->Actualise = [this] { Actualiser(); };
    }
    // UseMobil 3 goes to the message import. That import needs SecuWeb to be false and a current
    // apiary.
    if (!configuration && TS().UseMobil == 3) {
        if (SecuWeb())
            return;
        if (!m_classeur.Courant()) {
            Ui().Message(MsgInformation, QStringLiteral("Ouvrir d'abord le rucher de la visite"));
            return;
        }
        if (!m_import) {
            m_import = new TImportForm(this);
            m_import->Courant = [this] { return m_classeur.Courant(); };
            m_import->OuvreRucher = ouvre;
            m_import->DocumentOuvert = [this](const TOBox* box) {
                for (int i = 0; i < m_classeur.Count(); ++i)
                    if (m_classeur.Document(i) == box)
                        return true;
                return false;
            };
            m_import->Actualise = [this] { Actualiser(); };
        }
        m_import->Go();
        return;
    }
    // The recursive call takes the import branch above, which returns, so it goes no deeper.
    m_vox->Go(configuration);
    // Trevalon chosen just now: the message import.
    if (!configuration && TS().UseMobil == 3 && !m_vox->isVisible())
        CmdTelephone(false);
}

TVisitForm* TmainForm::FenetreVisite()
{
    if (m_visite)
        return m_visite;
    m_visite = new TVisitForm(this);
    m_visite->setObjectName(QStringLiteral("VisitForm"));
    // A saved visit redraws maps and docks; closing the editor only flags a map redraw.
    connect(m_visite, &TVisitForm::VisiteEnregistree, this, [this] { ApresVisite(); });
    connect(m_visite, &TVisitForm::Fermee, this, [this] { Differe(DiffCarte); });
    // Frames given or received: the hive chooser, over every apiary of the
    // year. The hives to extend a visit to: those of the visited apiary.
    m_visite->ChoixRuches = [this](const QString& question, const QStringList& ruches) {
        // sauf, the visited hive's name, is passed with the letter.
        const QString sauf = m_visite->Fvis ? m_visite->Fvis->NomR : QString();
        // The first letter of the question sets the chooser's mode. An empty question means "X",
        // the extension, which alone receives the list of hives.
        const QChar lettre = question.isEmpty() ? QLatin1Char('X') : question.at(0);
        const bool extension = lettre == u'X';
        const QString r = m_choixRuche->get(lettre, sauf, extension, extension ? ruches : QStringList());
        // A cancel gives an empty list; otherwise the answer is split on commas.
        return r == ChoixAnnule ? QStringList() : r.split(QLatin1Char(','), Qt::SkipEmptyParts);
    };
    return m_visite;
}

bool TmainForm::OuvreVisite(QChar mode, int dat, TFigure* ruche)
{
    TOBox* doc = m_classeur.Courant();
    if (!doc)
        return false;
    // Always on the current document; false without one.
    return FenetreVisite()->Go(mode, dat, doc, ruche);
}

void TmainForm::CmdDeclarerVisite()
{
    TOBox* doc = m_classeur.Courant();
    if (!doc)
        return;
    // Only an ordinary apiary with a current hive accepted by FcourOk opens an entry dated today.
    if (doc->rrSorte != RucherOrdinaire) {
        doc->NoModif();
        return;
    }
    if (!doc->FcourOk(false))
        return;
    OuvreVisite(QLatin1Char('e'), Aujourdhui(), doc->FCour);
}

void TmainForm::CmdDerniereVisite()
{
    TOBox* doc = m_classeur.Courant();
    if (!doc || !doc->FCour)
        return;
    TFigure* F = doc->FCour;
    // Without visits the user is warned; otherwise the last item of Visites opens for change.
    if (F->Visites.Count() == 0) {
        Ui().Message(MsgAvertissement, QStringLiteral("Aucune visite ") + QStringLiteral("n'a été trouvée ")
                                           + QStringLiteral("pour ") + F->NomR);
        return;
    }
    OuvreVisite(QLatin1Char('m'), JourDeVisite(F->Visites.Items.last()), F);
}

TOBoxView* TmainForm::BrancheCarte(TOBoxView* v)
{
    TOBox* doc = &v->Doc();
    // The hooks act only while their document is the current one, so a view of a tab not shown
    // does nothing.
    v->Crochets.visite = [this, doc](TFigure* F, bool historique) {
        if (m_classeur.Courant() != doc || !F)
            return;
        if (historique)
            OuvreVisite(QLatin1Char('h'), 0, F);
        else
            OuvreVisite(QLatin1Char('e'), Aujourdhui(), F);
    };
    // Bit 1 asks whether the information window shows, and a negative bit whether the visit editor
    // does; any other value gives false.
    v->Crochets.fenetreOuverte = [this](int bit) {
        if (bit == 1) {
            const auto* infos = findChild<TInfosForm*>();
            return infos && infos->isVisible();
        }
        return bit < 0 && m_visite && m_visite->isVisible();
    };
    // A click on a hive with the move cursor: its attributes.
    v->Crochets.information = [this, doc](TFigure* F) {
        // The window is set to attributes before the hive is made current.
        if (m_classeur.Courant() != doc || !F)
            return;
        TInfosForm* infos = FenetreInfos();
        infos->Quoi = InfosAttributs;
        // A new current hive already refreshes a visible window.
        if (!doc->SetFCour(F) || !infos->isVisible())
            infos->Go(InfosAttributs);
    };
    return v;
}

void TmainForm::ApresVisite()
{
    // Every tab showing the visited document is redrawn, not only the current one.
    for (int i = 0; i < m_tabs->count(); ++i)
        if (auto* v = static_cast<TOBoxView*>(m_tabs->widget(i)); &v->Doc() == m_visite->Box)
            v->Retrace();
    ActPanel();
    const TOBox* doc = m_classeur.Courant();
    // The save button follows the current document, which may not be the one visited.
    m_aSauver->setEnabled(doc && doc->Modified);
    m_tabs->tabBar()->update();
    SetCaption();
}

void TmainForm::ClicHistorique(QTreeWidgetItem* item)
{
    TOBox* doc = m_classeur.Courant();
    if (!item || !doc)
        return;
    // An entry under way is not replaced by a reading.
    if (m_visite && m_visite->isVisible() && m_visite->Tout)
        return;
    // The node is rebuilt from the four roles set by RemplitHistorique.
    TNoeudHistorique n;
    n.niveau = item->data(0, Qt::UserRole).toInt();
    n.annee = item->data(0, Qt::UserRole + 1).toInt();
    n.date = TJourDate(item->data(0, Qt::UserRole + 2).toInt());
    n.ruche = item->data(0, Qt::UserRole + 3).toString();
    // Ctrl held changes what OuvertureHistorique chooses; a null mode means there is nothing to
    // open.
    const bool modifier = QApplication::keyboardModifiers() & Qt::ControlModifier;
    const TOuvertureVisite o = OuvertureHistorique(*doc, n, modifier);
    if (o.mode.isNull())
        return;
    if (auto* v = static_cast<TOBoxView*>(m_tabs->currentWidget()))
        v->Retrace();
    OuvreVisite(o.mode, o.dat, o.ruche);
}

TElevForm* TmainForm::FenetreElevage()
{
    if (m_elevage)
        return m_elevage;
    m_elevage = new TElevForm(this);
    m_elevage->Rafraichir = [this] { ActPanel(); };
    // Visits from the rearing window open on that window's own document, not on the current one.
    m_elevage->OuvreVisite = [this](TFigure* ruche, TJourDate date) {
        FenetreVisite()->Go(QLatin1Char('m'), date, m_elevage->Box, ruche);
    };
    return m_elevage;
}

TencagForm* TmainForm::FenetreEncagement()
{
    if (m_encagement)
        return m_encagement;
    m_encagement = new TencagForm(this);
    // The caging window reads the current document through this callback each time, never a kept
    // pointer.
    m_encagement->Courant = [this] { return m_classeur.Courant(); };
    // The hive chooser's "  Ok" hands over its apiary and its names.
    m_encagement->ChoixRuches = [this](QString& rucher) {
        const QString r = m_choixRuche->get(QLatin1Char('W'), {}, true);
        // Rucher() is read after get, so it gives the apiary chosen in that same dialog.
        rucher = m_choixRuche->Rucher();
        return r;
    };
    // Returns the apiary's document, loading it when needed.
    m_encagement->DocumentRucher = [this](const QString& rucher) -> TOBox* {
        if (TOBox* doc = m_classeur.DejaCharge({}, rucher, false, false))
            return doc;
        TOBox* courant = m_classeur.Courant();
        TOBox* doc = m_classeur.Charge(rucher, {}, true) ? m_classeur.DejaCharge({}, rucher, false, false) : nullptr;
        // Loading makes the new document current, so the one current before is made current again.
        if (courant && doc != courant)
            m_classeur.Active(m_classeur.IndexDe(courant));
        return doc;
    };
    m_encagement->Rafraichir = [this] {
        Differe(DiffArbre | DiffHistorique);
        ActPanel();
    };
    return m_encagement;
}

void TmainForm::CmdEvaluer()
{
    TOBox* doc = m_classeur.Courant();
    if (!doc || doc->rrSorte != RucherOrdinaire)
        return;
    // The window lives on the stack for the duration of Go; it refreshes the docks and opens
    // visits through these callbacks.
    TEvalForm fenetre(this);
    fenetre.OuvreVisite = [this](TFigure* ruche, TJourDate date) { OuvreVisite(QLatin1Char('f'), date, ruche); };
    fenetre.Rafraichir = [this] { ActPanel(); };
    fenetre.Go(doc);
    SetCaption();
}

void TmainForm::CmdDivisions()
{
    // Made once and kept as a child.
    if (!m_divisions)
        m_divisions = new TdivForm(this);
    m_divisions->go();
}

void TmainForm::CmdElever()
{
    TOBox* doc = m_classeur.Courant();
    // Other kinds of document get NoModif. With no document the window still opens, with nulls.
    if (doc && doc->rrSorte != RucherOrdinaire) {
        doc->NoModif();
        return;
    }
    // Without a current hive the window tells why it does not open.
    FenetreElevage()->Go(doc, doc ? doc->FCour : nullptr);
}

void TmainForm::LacheVisite(const TOBox* avant)
{
    // The rearing window holds its hive the same way.
    if (m_elevage && m_elevage->Box) {
        // ouvert tells whether the rearing window's document is still among the open ones.
        bool ouvert = false;
        for (int i = 0; i < m_classeur.Count(); ++i)
            ouvert |= m_classeur.Document(i) == m_elevage->Box;
        // The rearing window lets go when its document is the one about to be replaced, is no
        // longer open, or no longer holds its hive.
        if ((avant && m_elevage->Box == avant) || !ouvert
            || !m_elevage->Box->Ruches.Items.contains(m_elevage->Ruche))
            m_elevage->Lache();
    }
    // Nothing to do when the editor was never made or holds no document.
    if (!m_visite || !m_visite->Box)
        return;
    if (avant && m_visite->Box == avant) {
        // Undo replaces the hives: the editor closes first (its own question).
        if (m_visite->isVisible())
            m_visite->close();
        m_visite->Box = nullptr;
        m_visite->Fvis = nullptr;
        return;
    }
    // The editor is kept only while its document is open and its hive, if it has one, still
    // belongs to it.
    bool ouvert = false;
    for (int i = 0; i < m_classeur.Count(); ++i)
        if (m_classeur.Document(i) == m_visite->Box)
            ouvert = true;
    if (ouvert && (!m_visite->Fvis || m_visite->Box->Ruches.Items.contains(m_visite->Fvis)))
        return;
    // The document was closed or the hive removed: nothing is left to save.
    m_visite->Box = nullptr;
    m_visite->Fvis = nullptr;
    m_visite->hide();
}

// ---- Queens: the queen window ------------------------------------------------
// One queen window for the whole program, reached from the hive menu
// "Re&ine(s)", the "Reine" button, the visit editor and the visit save.

TReineForm* TmainForm::FenetreReine()
{
    if (m_reine)
        return m_reine;
    m_reine = new TReineForm(this);
    // DocumentOuvert and Ouverts let the queen window check its documents against the ones open in
    // the binder.
    m_reine->DocumentOuvert = [this](const TOBox* box) {
        for (int i = 0; i < m_classeur.Count(); ++i)
            if (m_classeur.Document(i) == box)
                return true;
        return false;
    };
    m_reine->Ouverts = [this] {
        QList<TOBox*> l;
        for (int i = 0; i < m_classeur.Count(); ++i)
            l << m_classeur.Document(i);
        return l;
    };
    // The first name of the chooser's answer is taken; a cancel gives an empty string.
    m_reine->ChoixSouche = [this] {
        const QString r = m_choixRuche->get(QLatin1Char('Z'), m_reine->NomRuche, false, {}, QStringLiteral("souche"));
        return r == ChoixAnnule ? QString() : r.section(QLatin1Char(','), 0, 0);
    };
    // A saved queen redraws every view of its document, then refreshes the docks, tab colours,
    // tree and caption.
    connect(m_reine, &TReineForm::Enregistree, this, [this](TOBox* box) {
        for (int i = 0; i < m_tabs->count(); ++i)
            if (auto* v = static_cast<TOBoxView*>(m_tabs->widget(i)); &v->Doc() == box)
                v->Retrace();
        ActPanel();
        const TOBox* doc = m_classeur.Courant();
        m_aSauver->setEnabled(doc && doc->Modified);
        m_tabs->tabBar()->update();
        Differe(DiffArbre);
        SetCaption();
    });
    return m_reine;
}

void TmainForm::OuvreReine(TFigure* ruche)
{
    if (!ruche)
        return;
    // Finds the open document that holds the hive; a hive of no open document opens nothing.
    for (int i = 0; i < m_classeur.Count(); ++i) {
        TOBox* doc = m_classeur.Document(i);
        if (doc && doc->Ruches.Items.contains(ruche)) {
            FenetreReine()->Go(doc, ruche);
            return;
        }
    }
}

void TmainForm::CmdReine()
{
    TOBox* doc = m_classeur.Courant();
    // Other kinds of document get NoModif; without a document nothing happens.
    if (!doc || doc->rrSorte != RucherOrdinaire) {
        if (doc)
            doc->NoModif();
        return;
    }
    if (TFigure* F = RucheCourante())
        FenetreReine()->Go(doc, F);
}

// ---- Summaries ---------------------------------------------------------------

TBilansForm* TmainForm::FenetreBilans()
{
    // One summaries window, made on first use with its callbacks.
    if (!m_bilans) {
        m_bilans = new TBilansForm(this);
        m_bilans->Miels = [] { return ListeMiels(); };
        // The summaries read the files: modified apiaries are saved first,
        // or the summary is cancelled.
        m_bilans->SauverAvant = [this] { return SauveAvantBilan(); };
    }
    return m_bilans;
}

bool TmainForm::SauveAvantBilan()
{
    // Any modified document among those open triggers the question.
    bool modifie = false;
    for (int i = 0; i < m_classeur.Count(); ++i)
        if (TOBox* doc = m_classeur.Document(i); doc && doc->Modified)
            modifie = true;
    if (!modifie)
        return true;
    // Annuler cancels the summary, Oui saves every document, and Non goes on with the files as
    // they are on disk.
    const int r = Ui().Message(MsgQuestionAnnuler,
                               QStringLiteral("Les bilans utilisent les données\rprésentes sur le disque.")
                                   + QStringLiteral("\r\rSauver les ruchers modifiés ?"));
    if (r == RepAnnuler)
        return false;
    if (r == RepOui)
        m_classeur.SauverTout();
    return true;
}

THiverForm* TmainForm::FenetreHiver()
{
    if (!m_hiver) {
        m_hiver = new THiverForm(this);
        // The winter summary asks the same save question first.
        m_hiver->SauverAvant = [this] { return SauveAvantBilan(); };
    }
    return m_hiver;
}

bool TmainForm::OuvreHivernage(const QString& rucher)
{
    return FenetreHiver()->Go(rucher);
}

TTableForm* TmainForm::FenetreTableaux()
{
    if (!m_tableaux) {
        m_tableaux = new TTableForm(this);
        m_tableaux->SauverAvant = [this] { return SauveAvantBilan(); };
        // The people involved are declared in the preferences: the
        // beekeeper's page while the beekeeper is missing, else the others'.
        m_tableaux->DeclarerIntervenants = [this] {
            // The beekeeper counts as declared when the first line of Apiculteur is not blank.
            const bool apiculteur = !TS().Apiculteur.section(QLatin1Char('\n'), 0, 0).trimmed().isEmpty();
            OuvrePreferences(apiculteur ? Options::PageAutresAgents : Options::PageApiculteur);
        };
    }
    return m_tableaux;
}

bool TmainForm::OuvreTableau(int mode)
{
    QString rucher;
    // The queens and actions tables need an ordinary apiary with a folder; the other tables are
    // given an empty apiary name.
    if (mode == TableauReines || mode == TableauActions) {
        const TOBox* doc = m_classeur.Courant();
        if (!doc || doc->rrSorte != RucherOrdinaire || doc->Dossier.isEmpty()) {
            Ui().Message(MsgInformation, QStringLiteral("Ouvrir d'abord un rucher de l'année."));
            return false;
        }
        rucher = doc->Dossier;
    }
    return FenetreTableaux()->Go(mode, rucher);
}

bool TmainForm::OuvreBilan(int q, const QString& argument, int annee)
{
    // A thin path to the single summaries window; q is the summary code and annee 0 when none
    // applies.
    return FenetreBilans()->Go(q, argument, annee);
}

void TmainForm::CreeMenuBilans(QMenu* bilans, QAction* ventes, QAction* conditionnement)
{
    // Each entry keeps its summary code as data and opens that summary with its year, 0 when it
    // has none.
    auto entree = [this](QMenu* m, const QString& texte, int q, int annee = 0) {
        QAction* a = m->addAction(texte, this, [this, q, annee] { OuvreBilan(q, {}, annee); });
        a->setData(q);
        return a;
    };
    entree(bilans, QStringLiteral("Ru&chers"), BilanRuchers);
    entree(bilans, QStringLiteral("&Localisation"), BilanLocalisation)->setStatusTip(QStringLiteral("Coordonnées (GPS)"));
    QMenu* reines = bilans->addMenu(QStringLiteral("Reines"));
    entree(reines, QStringLiteral("&Bilan"), BilanReines);
    reines->addAction(ventes);
    QMenu* hausses = bilans->addMenu(QStringLiteral("&Hausses"));
    entree(hausses, QStringLiteral("&Bilan"), BilanHausses);
    QMenu* historique = hausses->addMenu(QStringLiteral("&Historique"));
    entree(historique, QStringLiteral("Voir"), BilanHistorique);
    // The supers window works on the saved apiaries.
    QAction* remisage = hausses->addAction(QStringLiteral("&Remisage"), this, [this] { CmdRemisage(); });
    QMenu* recoltes = bilans->addMenu(QStringLiteral("&Récoltes"));
    const int an = AnCourant();
    // The current year and the two before it, each with an icon in its year colour.
    for (int a = an - 2; a <= an; ++a) {
        // The year is written on two digits with a leading zero after "20".
        QAction* x = entree(recoltes, QStringLiteral("en 20%1").arg(a, 2, 10, QLatin1Char('0')), BilanRecolte, a);
        QPixmap p(14, 14);
        p.fill(VersQColor(CouleurAnnee(a)));
        x->setIcon(QIcon(p));
    }
    QMenu* synthese = recoltes->addMenu(QStringLiteral("Synthèse"));
    entree(synthese, QStringLiteral("en 20%1").arg(an, 2, 10, QLatin1Char('0')), BilanSynthese, an);
    // Its text is set now and again each time the menu opens, because the first year comes from
    // the folders on disk.
    QAction* depuis = entree(synthese, QString(), BilanSyntheses);
    recoltes->addAction(conditionnement);
    bilans->addAction(QStringLiteral("&Bilan d'hivernage"), this, [this] { OuvreHivernage(); });
    bilans->addAction(QStringLiteral("&Construire un rapport d'élevage"), this, [this] { OuvreTableau(TableauRegistre); });
    bilans->addAction(QStringLiteral("&Etat des reines"), this, [this] { OuvreTableau(TableauReines); });
    bilans->addAction(QStringLiteral("&Intervenants"), this, [this] { OuvreTableau(TableauExploitation); });
    bilans->addAction(QStringLiteral("Résumé des actions"), this, [this] { OuvreTableau(TableauActions); });
    // The first year depends on the folders on disk: read when shown.
    connect(synthese, &QMenu::aboutToShow, this, [depuis, an] {
        depuis->setText(QStringLiteral("de 20%1 à 20%2")
                            .arg(TBilans::FirstYear(), 2, 10, QLatin1Char('0'))
                            .arg(an, 2, 10, QLatin1Char('0')));
    });
    depuis->setText(QStringLiteral("de 20%1 à 20%2")
                        .arg(TBilans::FirstYear(), 2, 10, QLatin1Char('0'))
                        .arg(an, 2, 10, QLatin1Char('0')));
    // History and storage follow the supers setting, checked each time the menu opens.
    connect(hausses, &QMenu::aboutToShow, this, [historique, remisage] {
        historique->setEnabled(TS().GestionHausses);
        remisage->setEnabled(TS().GestionHausses);
    });
}

void TmainForm::CmdRemisage()
{
    // Nothing happens while super management is off.
    if (!TS().GestionHausses)
        return;
    // The supers window works on the saved apiaries.
    m_classeur.SauverTout();
    // Modal on the stack; it looks up a super's history through the summaries window.
    TPilHausForm f(this);
    f.ChercheHistorique = [this](const QString& nom) { OuvreBilan(6, nom); };
    f.Go();
}

void TmainForm::OuvreFleurs()
{
    // One flowers window, found by findChild or made on first use.
    auto* f = findChild<TFleurForm*>();
    if (!f)
        f = new TFleurForm(this);
    f->Go();
}

// ---- QR codes: the visit preparation and the hive label -----------------------

void TmainForm::CmdPreparer()
{
    auto* f = findChild<TprepVisForm*>();
    if (!f) {
        f = new TprepVisForm(this);
        // The hive chooser is opened in mode "X" with the question ": Maximum 10".
        f->ChoisirRuches = [this] {
            return m_choixRuche->get(QLatin1Char('X'), {}, true, {}, QStringLiteral(": Maximum 10"));
        };
    }
    f->Go(m_classeur.Courant());
}

void TmainForm::CmdEtiqueter()
{
    // A label is made only for a current hive that RucheCourante accepts.
    TFigure* F = RucheCourante();
    if (!F)
        return;
    auto* f = findChild<TqrForm*>();
    if (!f)
        f = new TqrForm(this);
    f->go(*F);
}

// ---- Information views ---------------------------------------------------------

TInfosForm* TmainForm::FenetreInfos()
{
    // Found by findChild instead of kept in a member, and given its callbacks on first use.
    auto* infos = findChild<TInfosForm*>();
    if (!infos) {
        infos = new TInfosForm(this);
        infos->Document = [this] { return m_classeur.Courant(); };
        infos->Statut = [this](int code, const QString& extra) { SetStatus(code, extra); };
    }
    return infos;
}

void TmainForm::CreeMenusInfos(QMenu* ruche, QMenu* reines)
{
    // memo passes texts to the shared memo window; an empty text hides it.
    const auto memo = [this](const QString& texte, const QString& titre) { m_ops.Memo(texte, titre); };
    // Each command runs on the current document, when there is one.
    const auto surDoc = [this](std::function<void(TOBox&)> f) {
        return [this, f = std::move(f)] {
            if (TOBox* doc = m_classeur.Courant())
                f(*doc);
        };
    };
    // The information window, from a menu (a current hive needed) or a key
    // (a hive placed on an ordinary apiary; nothing without a current hive).
    const auto infos = [this](int quoi, bool touche) {
        // From a menu, FcourOk must accept the current hive. From a key, a current hive placed on
        // an ordinary apiary is needed, and without one nothing is asked.
        TOBox* doc = m_classeur.Courant();
        if (!doc || (touche && !doc->FCour))
            return;
        if (touche ? !doc->RucheEnPlace() : !doc->FcourOk(false))
            return;
        FenetreInfos()->Go(quoi);
    };
    // Fichier and Edition are found by their text, so their titles must match those in
    // CreeActions; a missing menu simply loses its entries.
    QMenu* fichier = nullptr;
    QMenu* edition = nullptr;
    for (QAction* a : menuBar()->actions()) {
        if (a->text() == QLatin1String("&Fichier"))
            fichier = a->menu();
        else if (a->text() == QLatin1String("&Edition"))
            edition = a->menu();
    }

    // The apiary.
    if (fichier)
        fichier->addAction(Action(QStringLiteral("&Propriétés"), {}, surDoc([](TOBox& d) { InfoRucher(d); })));
    if (edition) {
        QMenu* voir = edition->addMenu(QStringLiteral("&Voir"));
        voir->setObjectName(QStringLiteral("MenuRucherVoir"));
        voir->addAction(Action(QStringLiteral("&Alertes"), {}, [this] { VoirAlertes(m_classeur); }));
        voir->addAction(Action(QStringLiteral("&Dates de visite"), {}, surDoc([memo](TOBox& d) { VoirDatesRucher(d, memo); })));
        // Opens the visit editor in mode "l" on the current hive, then sets status 113, which
        // removes any wait cursor.
        voir->addAction(Action(QStringLiteral("&Liste info-bulles"), {}, surDoc([this](TOBox& d) {
            if (!d.FcourOk(true))
                return;
            OuvreVisite(QLatin1Char('l'), 0, d.FCour);
            SetStatus(113);
        })));
        voir->addAction(Action(QStringLiteral("&Modifications de structure"), {},
                               surDoc([memo](TOBox& d) { VoirModificationsStructure(d, memo); })));
    }

    // The hive.
    reines->addAction(Action(QStringLiteral("&Information rapide      *"), {}, [infos] { infos(InfosReine, false); }));
    QMenu* voir = ruche->addMenu(QStringLiteral("&Voir"));
    voir->setObjectName(QStringLiteral("MenuRucheVoir"));
    QMenu* dernier = voir->addMenu(QStringLiteral("Dernier"));
    const QStringList evenements = {QStringLiteral("Traitement"), QStringLiteral("Nourissement"),
                                    QStringLiteral("Mouvement de hausse"), QStringLiteral("Comptage varroas")};
    // The entries pass 1 to 4 to VoirDernier, in the order of the list.
    for (int i = 0; i < evenements.size(); ++i)
        dernier->addAction(Action(evenements.at(i), {}, surDoc([i](TOBox& d) { VoirDernier(d, i + 1); })));
    voir->addAction(Action(QStringLiteral("Particularités         ?"), {}, surDoc([](TOBox& d) { VoirParticularites(d); })));
    voir->addAction(Action(QStringLiteral("Dates de visite       D"), {}, surDoc([memo](TOBox& d) { VoirDatesRuche(d, memo); })));
    voir->addAction(Action(QStringLiteral("Synthèse                 S"), {}, [infos] { infos(InfosSynthese, false); }));

    // The keys, on the main window (their entries already show them).
    const auto touche = [this](const QKeySequence& k, std::function<void()> f) {
        QAction* a = Action(k.toString(), k, std::move(f));
        // Each key action is named after its key, so it can be found by name.
        a->setObjectName(QStringLiteral("ToucheInfos") + k.toString());
        addAction(a);
    };
    touche(QKeySequence(Qt::Key_S), [infos] { infos(InfosSynthese, true); });
    // Only the star of the keypad.
    touche(QKeySequence(Qt::KeypadModifier | Qt::Key_Asterisk), [infos] { infos(InfosReine, true); });
    // D shows the current hive's dates directly, without the checks of the information window.
    touche(QKeySequence(Qt::Key_D), [this] {
        if (TOBox* doc = m_classeur.Courant(); doc && doc->FCour)
            InfoDatesRuche(*doc);
    });
    touche(QKeySequence(Qt::Key_Exclam), [this] {
        if (TOBox* doc = m_classeur.Courant(); doc && doc->FCour)
            VoirParticularites(*doc);
    });

    // The information bubble over the map.
    QAction* bulle = Action(QStringLiteral("Bulle d'information"), {}, [] {});
    // The action does nothing when triggered; the toggled connection does the work.
    bulle->setObjectName(QStringLiteral("BoutonBulle"));
    bulle->setCheckable(true);
    bulle->setChecked(TS().BulleVisible);
    // Checked, it shows a hint on the maps of ordinary apiaries. Unchecked, it removes the hint
    // from every view, redraws them and hides any bubble shown.
    connect(bulle, &QAction::toggled, this, [this](bool bas) {
        TS().BulleVisible = bas;
        for (auto* v : m_tabs->findChildren<TOBoxView*>()) {
            const bool rucher = v->Doc().rrSorte == RucherOrdinaire;
            v->Pbx()->setToolTip(bas && rucher ? QStringLiteral("Placer le pointeur sur une ruche pour voir la bulle")
                                               : QString());
            if (!bas)
                v->Pbx()->update();
        }
        if (!bas)
            QToolTip::hideText();
    });
    m_tbMenus->addAction(bulle);
}
