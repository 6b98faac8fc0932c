#pragma once
// The main window: the frame of the program. It shows the documents of its
// TClasseur as tabs, runs the 500 ms timer and carries the commands.
#include "app/Actualisation.h"
#include "documents/Classeur.h"
#include "hives/OperationsRuches.h"

#include <QMainWindow>

#include <functional>

// The visit editor and the windows around it.
class QMenu;
class QTreeWidgetItem;
class TOBoxView;
class TVisitForm;
class TElevForm;
class TencagForm;
class TdivForm;
class TReineForm;

class QAction;
class QDockWidget;
class QLabel;
class QListWidget;
class QTabWidget;
class QTimer;
class QToolBar;
class QTreeWidget;
class TFigure;
class TPortableForm;
class TVoxForm;
class TImportForm;
class TRenameForm;
class TRucheForm;
class TInfosForm;
class TrbRe;
class TBilansForm;
class THiverForm;
class TOptionForm;
class TTableForm;

class TmainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TmainForm(QWidget* parent = nullptr);
    ~TmainForm() override;

    TClasseur& Classeur() { return m_classeur; }
    TOperationsRuches& Operations() { return m_ops; }
    TRenameForm* Renommage() const { return m_rename; }
    TRucheForm* ChoixRuche() const { return m_choixRuche; }

    // First showing: opens the documents (the command-line argument or the
    // apiaries of the last session), fills the panels and starts the timer.
    void Go(const QString& argument = {});

    // Rebuilds the window caption; extra is appended when given, otherwise
    // the current hive with its particularities.
    void SetCaption(const QString& extra = {});
    // Puts the window where the configuration keeps it, with the
    // exploitation panel on its side and at its width. True when the
    // window is to open maximised (no place kept, or one that no longer
    // fits the screen).
    bool PlaceFenetre();
    // Keeps the window's place and the panel's width and side in the
    // configuration (all zero when maximised).
    void NotePlace();
    // The status bar: a text shown only when it differs from the last one,
    // and the fixed texts by code.
    void Status(const QString& texte);
    void SetStatus(int code, const QString& extra = {});
    // Adds deferred work for the next tick; restart starts the period again.
    void Differe(int bits, bool restart = false);
    // The history, truck and cellar panels.
    void ActPanel();
    // One tick of the timer (public so that tests need not wait).
    void Actualiser();
    quint8 Tick() const { return m_tick; }

    // The splash window: hidden at the third tick, then the start-up alerts.
    void PoseIntro(QWidget* intro) { m_intro = intro; }

    // Non-zero once the program must end with that exit status.
    int CodeSortie() const { return m_codeSortie; }
    // Frees the single-instance channel before "Initialiser" restarts.
    std::function<void()> LibereInstance;
    // Starts the program again with these arguments and ends this run
    // ("Initialiser"); when not set, the program itself is started and the
    // event loop ends with exit status 1.
    std::function<void(const QStringList&)> Redemarrer;

    // A click on the cellar panel: the cellar report of the current
    // document in the information bubble (the text shown, empty when none).
    QString RapportCave();

    // The commands.
    void Quitter();
    void CmdOuvrir();
    void CmdAtelier();
    void CmdMortes();
    void CmdAnciennesCompositions();
    void CmdSupprimer();
    void CmdInitialiser();
    void CmdExplorateur();
    // After a restore that threw the current year away: starts again on the
    // same data folder without writing the configuration, exit status 2.
    void RedemarreApresRestauration();

    // ---- Frames: equipment, plans, exchanges, map frame colour ----------
    // Zone 0-1 bodies, 2-4 supers of the current hive.
    void CmdEquipementCadres(int zone);
    void CmdPlansRuche();
    void CmdSuiviCadres();
    // 0 fill, 1 outline.
    void CmdEncadrement(int contour);

    // ---- Visits: the visit editor and what opens it ----------------------
    // The one editor of the program, created on first use.
    TVisitForm* FenetreVisite();
    // The queen-rearing window on the current hive.
    TElevForm* FenetreElevage();
    void CmdElever();
    // The caging window, created on first use.
    TencagForm* FenetreEncagement();
    // The information window on the current hive, created on first use.
    TInfosForm* FenetreInfos();
    // The evaluation of the current apiary's hives (modal).
    void CmdEvaluer();
    void CmdPreparer();
    void CmdEtiqueter();
    // The division planner, created on first use.
    void CmdDivisions();
    void CmdMiseAJour();
    // The simple-action window on action quoi (0-9) over the current apiary.
    void CmdActionSimple(int quoi);
    // Opens the editor on the current document (see TVisitForm::Go).
    bool OuvreVisite(QChar mode, int dat, TFigure* ruche);
    // "Déclarer une visite": a new visit of the current hive, today.
    void CmdDeclarerVisite();
    // F3: modifies the current hive's last visit.
    void CmdDerniereVisite();
    QTreeWidget* Historique() const { return m_historique; }

    // ---- Queens ------------------------------------------------------------
    // The one queen window, created on first use.
    TReineForm* FenetreReine();
    // The queen window on a hive of an open document.
    void OuvreReine(TFigure* ruche);
    // "&Caractériser la reine", the "Reine" button: the current hive.
    void CmdReine();
    // ---- Summaries ---------------------------------------------------------
    // The summaries window (created on first use) on kind q (see
    // TBilansForm::Go).
    TBilansForm* FenetreBilans();
    bool OuvreBilan(int q, const QString& argument = {}, int annee = 0);
    // The wintering report window (created on first use), built for the
    // apiary named or, when empty, for all the apiaries of the year.
    THiverForm* FenetreHiver();
    bool OuvreHivernage(const QString& rucher = {});
    // The tabular reports: mode 0 the register, 1 the queens state and 3
    // the actions summary of the current apiary, 2 the exploitation sheet.
    TTableForm* FenetreTableaux();
    bool OuvreTableau(int mode);
    // The supers window, with supers management on; the modified apiaries
    // are saved first, the window working on the saved files.
    void CmdRemisage();
    // ---- Preferences ---------------------------------------------------------
    // "Options générales" on a page (settings/ReglesOptions.h; out of range:
    // the page shown last), with a notice on top when given; after "OK" the
    // window shows what depends on the settings.
    void OuvrePreferences(int page, const QString& avis = {});
    TOptionForm* FenetreOptions() const { return m_options; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void CreeActions();
    // The caption follows the current hive of doc; a new "?" hive chosen
    // opens the rename window.
    void SuitRucheCourante(TOBox* doc);
    void PlaceVolet();
    void SurChange();
    void SyncOnglets();
    void ReconstruitArbre();
    void RechargeCarte();
    void RemplitHistorique();
    void PasEncore(const QString& commande);
    void CreeMenuRuche();
    // The information views: apiary properties, "Voir" entries, the
    // information window, the bubble switch.
    void CreeMenusInfos(QMenu* ruche, QMenu* reines);
    // Installs every window entry that logic asks through (core/Fenetres).
    void InstalleFenetres();
    // Another hive of the current apiary, through the hive chooser.
    TFigure* AutreRuche(const QString& complement);
    void ApresOperation();
    void VerifieFin();
    QAction* Action(const QString& texte, const QKeySequence& touche, std::function<void()> f);
    void CreeMenuCadres(QAction* avant);
    void CreeMenuBilans(QMenu* bilans, QAction* ventes, QAction* conditionnement);
    TFigure* RucheCourante();
    void ImprimeImage(const QImage& image);

    TClasseur m_classeur;
    TOperationsRuches m_ops{m_classeur};
    TRenameForm* m_rename = nullptr;
    TRucheForm* m_choixRuche = nullptr;
    TrbRe* m_memo = nullptr;
    TBilansForm* m_bilans = nullptr;
    THiverForm* m_hiver = nullptr;
    TTableForm* m_tableaux = nullptr;
    // The reports read the files: modified apiaries are saved first, or
    // the report is cancelled (false).
    bool SauveAvantBilan();
    TActualisation m_differe;
    QTabWidget* m_tabs = nullptr;
    QTimer* m_timer = nullptr;
    QLabel* m_status = nullptr;
    QString m_dernierStatus;
    QString m_indicationVide; // where the demonstration lives, when no data yet
    QTreeWidget* m_arbre = nullptr;
    QTreeWidget* m_historique = nullptr;
    QDockWidget* m_dockExploitation = nullptr;
    QDockWidget* m_dockHistorique = nullptr;
    QDockWidget* m_dockCamion = nullptr;
    QDockWidget* m_dockCave = nullptr;
    QListWidget* m_camion = nullptr;
    QListWidget* m_cave = nullptr;
    QToolBar* m_tbRuches = nullptr;
    QToolBar* m_tbMenus = nullptr;
    QToolBar* m_tbDate = nullptr;
    QToolBar* m_tbDessin = nullptr;
    QToolBar* m_tbHausses = nullptr;
    QAction* m_aHausses = nullptr;
    QAction* m_aSauver = nullptr;
    QAction* m_aSauverSous = nullptr;
    QAction* m_aImprimer = nullptr;
    QAction* m_aFleurs = nullptr;
    void OuvreFleurs();
    QAction* m_aAnnuler = nullptr;
    QAction* m_aRefaire = nullptr;
    QAction* m_aIntegrer = nullptr;
    QAction* m_aArchiveBarre = nullptr;  // follows the level-1 backup folder
    QAction* m_aCopierPC = nullptr;
    TPortableForm* m_portable = nullptr;
    TVoxForm* m_vox = nullptr;
    TOptionForm* m_options = nullptr;
    void ApresPreferences();
    TImportForm* m_import = nullptr;
    void CmdTelephone(bool configuration);
    QList<QAction*> m_sansFond;
    QWidget* m_intro = nullptr;
    quint8 m_tick = 0;
    bool m_alertesFaites = false;
    bool m_versionVue = false;   // the update check at start was scheduled
    bool m_quitte = false;
    int m_codeSortie = 0;
    bool m_sync = false;

    // ---- Visits ------------------------------------------------------------
    void CreeMenuVisites(QMenu* visites);
    TOBoxView* BrancheCarte(TOBoxView* v);
    void ApresVisite();
    void ClicHistorique(QTreeWidgetItem* item);
    // Lets the editor go when its document or hive is gone; avant: the
    // document is about to replace its hives (undo), the editor closes.
    void LacheVisite(const TOBox* avant = nullptr);
    TVisitForm* m_visite = nullptr;
    TElevForm* m_elevage = nullptr;
    TencagForm* m_encagement = nullptr;
    TdivForm* m_divisions = nullptr;
    QAction* m_aVisite = nullptr;
    TReineForm* m_reine = nullptr;
};
