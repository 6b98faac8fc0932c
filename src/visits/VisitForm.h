#pragma once
// The visit editor: a text area showing the visit synthesis (or a history)
// and, to enter or modify a visit, a notebook of entry controls. The
// controls are copied to and from a VisitInput; every rule lives in the
// visit logic (VisitInput, Validation, Historiques, AideSaisie).
#include "visits/AideSaisie.h"
#include "visits/Validation.h"
#include "visits/VisitInput.h"

#include <QWidget>
#include <QTimer>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTextEdit;
class QToolButton;
class TPlanRuche;
class TrbRe;

class TVisitForm : public QWidget {
    Q_OBJECT
public:
    explicit TVisitForm(QWidget* parent = nullptr);
    ~TVisitForm() override;

    // Pages of the notebook.
    enum Page { PgAbeilles, PgRuche, PgCadres, PgApport, PgElevage, PgRemarques, PgMeteo, PgDivision, PgPlans };

    // Opens the window. mode: "e" new visit, "m" modification of the visit
    // of date dat, "c" apiary history (dat = two-digit year, 0 all), "d"
    // visits of date dat, "f" the hive's visit of date dat, "h" hive
    // history, "l" tooltips, "o" frame movements (dat = year or 0). The
    // document and the hive are given: none for apiary-wide modes.
    bool Go(QChar mode, int dat, TOBox* box, TFigure* ruche, bool init = true, bool montrer = true);

    // The controls as plain values, and back.
    VisitInput LitControles() const;
    void FillControls(const VisitInput& in);
    // Controls to this editor's visit; the synthesis into the text area.
    void Encode();
    void Decode(QChar mode);
    // Enables or disables the entry controls; the number of lists showing
    // a value.
    int Valider(bool actif);
    // Empties the controls for the next hive (the temperature is kept).
    void Vider();
    void NoteElementsEntres();
    // The honey list again (the extra honeys of the settings changed), the
    // honey chosen kept.
    void RafraichitMiels();
    bool ToucheListe(QComboBox* c, QKeyEvent* k);
    // Saves (tag 0 the button, 1 other hives chosen, 2 the whole apiary).
    TResultatSauvegarde Enregistrer(int tag = 0);

    // Keeps the title, and from the third line the lines holding mot under
    // their date headings; once per display.
    void Filtre(const QString& mot);

    const TVisite& Visite() const { return m_session.Visite; }
    QString Texte() const;
    QChar Mode() const { return cMod; }

    // Chooses hives (the hive chooser): the question and the candidates.
    std::function<QStringList(const QString& question, const QStringList& ruches)> ChoixRuches;

    // ---- State --------------------------------------------------------------
    QChar cMod = QLatin1Char('e');
    bool Tout = false;
    TOBox* Box = nullptr;
    TFigure* Fvis = nullptr;
    int Idx = -1;
    bool NewDate = false;
    bool noEvent = false;
    bool Visib = true;
    int waitEnreg = 0;
    int ToHausse = -1;
    QString encagList;
    QString retraitMiel;
    QString rCouv;
    QString rrSource;

    // ---- Controls (named as the program names them) --------------------------
    TrbRe* VisitMemo = nullptr;
    QWidget* Panneau = nullptr;
    QLabel* RucheLab = nullptr;
    QComboBox* cboxRuche = nullptr;
    QDateEdit* mjDate = nullptr;
    QTabWidget* Pages = nullptr;
    QPushButton* bEnreg = nullptr;
    QToolButton* bAutreAction = nullptr;
    QPushButton* bAide = nullptr;
    QPushButton* bClose = nullptr;
    QLabel* MessageLab = nullptr;
    QWidget* BarreRecherche = nullptr;
    QComboBox* cboxSearch = nullptr;
    QCheckBox* cbMotsEntiers = nullptr;
    QCheckBox* cbCasse = nullptr;
    QCheckBox* cbBoucler = nullptr;

    // Abeilles
    QListWidget* ccRnBox = nullptr;
    QLineEdit* edNum = nullptr;
    QListWidget* ccCouvBox = nullptr;
    QComboBox* cboxPopu = nullptr;
    QComboBox* cboxComport = nullptr;
    QListWidget* ccMortes = nullptr;
    QComboBox* cboxTailleEN = nullptr;
    QComboBox* cboxPrimSec = nullptr;
    QComboBox* cboxProvEN = nullptr;
    QComboBox* cboxRucheEN = nullptr;
    // Ruche
    QLineEdit* edPoids = nullptr;
    QComboBox* cboxMouv = nullptr;
    QComboBox* cboxCorps = nullptr;
    QComboBox* cboxHaus = nullptr;
    QComboBox* cboxHausse = nullptr;
    QComboBox* cboxGAR = nullptr;
    QLineEdit* edRecMiel = nullptr;
    QComboBox* cboxMiels = nullptr;
    QLineEdit* edRecPollen = nullptr;
    QLineEdit* edRecPropo = nullptr;
    QLineEdit* edRecGR = nullptr;
    QGroupBox* ActHivernage = nullptr;
    QComboBox* cboxGrilleEntree = nullptr;
    QComboBox* cboxIsolation = nullptr;
    QComboBox* cboxMort = nullptr;
    QWidget* EvolPanel = nullptr;
    std::array<QLabel*, 6> EvolLab{};
    // Cadres
    QComboBox* cboxCadresOccupes = nullptr;
    QComboBox* cboxGauche = nullptr;
    QComboBox* cboxDroit = nullptr;
    QLabel* PartGLab = nullptr;
    QLabel* PartDLab = nullptr;
    QComboBox* cboxCCgauf = nullptr;
    QCheckBox* cbAmorce = nullptr;
    QCheckBox* cbJambage = nullptr;
    QComboBox* cboxConstruits = nullptr;
    QLineEdit* edPosCire = nullptr;
    QComboBox* cboxCCvus = nullptr;
    QComboBox* cboxCCajout = nullptr;
    QComboBox* cboxCCenlev = nullptr;
    QCheckBox* cbRetBees = nullptr;
    QComboBox* cboxCPvus = nullptr;
    QComboBox* cboxCPajout = nullptr;
    QComboBox* cboxCPenlev = nullptr;
    QLineEdit* edSourcesCC = nullptr;   // token A
    QLineEdit* edCiblesCC = nullptr;    // token C
    QLineEdit* edSourcesCP = nullptr;   // token M
    QLineEdit* edCiblesCP = nullptr;    // token B
    // Apport
    QLineEdit* edNourQuant = nullptr;
    QComboBox* cboxNourSuc = nullptr;
    QComboBox* cboxTraitAction = nullptr;
    QComboBox* cboxMaladie = nullptr;
    QLineEdit* edDoseTrait = nullptr;
    QComboBox* cboxMedic = nullptr;
    QComboBox* cboxRnTrait = nullptr;
    QLineEdit* edVarroas = nullptr;
    QLineEdit* edJourVar = nullptr;
    QCheckBox* cbSuiteTraitVar = nullptr;
    QPushButton* bPhotoLange = nullptr;
    QLabel* infestVarLab = nullptr;
    // Elevage
    QLabel* ElevSesLab = nullptr;
    QCheckBox* cbCouveuse = nullptr;
    QLineEdit* edOrig = nullptr;
    QLineEdit* edNGreff = nullptr;
    QLineEdit* edNaccept = nullptr;
    QLabel* RendemLab = nullptr;
    QPlainTextEdit* DestCRmemo = nullptr;
    QPushButton* bNoElev = nullptr;
    // Remarques
    QPlainTextEdit* NoteMemo = nullptr;
    // Météo
    QLineEdit* edTemp = nullptr;
    QComboBox* cboxCiel = nullptr;
    QComboBox* cboxVent = nullptr;
    QComboBox* cboxDirVent = nullptr;
    QComboBox* cboxSol = nullptr;
    QPushButton* bMeteo = nullptr;
    QPushButton* bCommentMeteo = nullptr;
    // Division ou EA
    QComboBox* cboxAjRuche = nullptr;
    QSpinBox* edCC = nullptr;
    QSpinBox* edCP = nullptr;
    QSpinBox* edCV = nullptr;
    QComboBox* rgReine = nullptr;
    QPushButton* bAjout = nullptr;
    QPushButton* bAnnulEA = nullptr;
    QPlainTextEdit* DivMemo = nullptr;
    // Plans
    QTabWidget* clPlans = nullptr;
    std::array<TPlanRuche*, 16> pr{};
    QPushButton* bSetPlan = nullptr;

    // "+" and "-": zoom of the enlarged window, otherwise transparency.
    void Zoom(bool plus);
    // The suggestion button of the plan page shown (new visits only, until
    // one suggestion is accepted).
    void MajSuggestion();
    // Menu of the frame kinds, for the frame under the mouse of plan p.
    void MenuPlan(TPlanRuche* p, const QPoint& pos);

signals:
    // A visit was stored: the main window refreshes its panels and map.
    void VisiteEnregistree();
    // The window closed: the map is redrawn.
    void Fermee();

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Construit();
    QWidget* PageAbeilles();
    QWidget* PageRuche();
    QWidget* PageCadres();
    QWidget* PageApport();
    QWidget* PageElevage();
    QWidget* PageRemarques();
    QWidget* PageMeteo();
    QWidget* PageDivision();
    QWidget* PagePlans();
    QWidget* BarreDeRecherche();
    void Relie(QWidget* w);

    void InitListes();
    void InitRuche();
    void InitPlans();
    void Montre(const QStringList& lignes);
    void SaisieChange(QObject* sender);
    void CoherenceCouvain(int ligne);
    bool ControleElement(QComboBox* c, ElementCompte e, const QString& nom);
    void MajEvolution();
    void MajHivernage();
    void MajVarroa();
    void ArretTraitement();
    void Population();
    void ChangeDate();
    void ChangeRuche(int index);
    void AjoutDivision();
    void AnnuleDivision();
    void AjouteRemarque(const QString& texte);
    void MenuRemarques(const QPoint& pos);
    void MenuTexte(const QPoint& pos);
    void Exporte(const QString& sorte);
    void Imprime();
    void Cherche();
    void ValiderEtFermer();
    void ActiveEnregistrement(bool actif);
    TJourDate DateVisite() const;

    TSessionVisite m_session;
    std::array<int, 3> m_avant{1, 0, 0};
    QStringList m_lignes;        // what the text area shows
    bool m_filtre = false;       // a filter was applied to this display
    int m_oldItemIndex = -1;
    bool m_planSuggere = false;  // a plan suggestion was accepted in this visit
    QTimer Retard;
    qint64 m_ageRemarques = -1;
    QList<TRubriqueRemarques> m_menuRemarques;
};
