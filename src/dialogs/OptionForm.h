#pragma once
// "Options générales": the settings record TS() on eleven pages, plus the
// remarks menu of the visit window (Modèles/Remarques.txt) and the two
// attribute legends. The controls are written back only by "OK"; a few act
// at once (the beep switch, a backup folder chosen with "+", the phone
// application's description). The rules it follows are in
// settings/ReglesOptions.h and phone/ReglagesTelephone.h.
#include "settings/Config.h"

#include <QDialog>

#include <functional>
#include <optional>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TrbRe;

class TOptionForm : public QDialog {
    Q_OBJECT
public:
    explicit TOptionForm(QWidget* parent = nullptr);

    // Fills the controls from the record and shows page (Options::Page; out
    // of range: the page shown last), with avis on top when given. Does not
    // show the window.
    void Prepare(int page, const QString& avis = {});
    // Prepare, then the window, modal. True when closed by "OK".
    bool Go(int page, const QString& avis = {});
    // The folder choice of backup level 1 or 2: the folder goes to the page
    // and at once to Sauvegardes or Sauvegardes2. False when none chosen.
    bool SetFolder(int niveau);
    int PageCourante() const;

    // The choosers (the toolkit's by default; tests replace them). Empty,
    // or false, when the user cancels.
    std::function<QString(const QString& depart, const QString& titre)> ChoisirDossier;
    std::function<QString(const QString& depart)> ChoisirFichier;
    std::function<bool(quint32& couleur)> ChoisirCouleur;
    // Called after "OK" has written the record: the main window shows what
    // depends on it.
    std::function<void()> Applique;

    // Edited since the window was filled.
    bool MielsModifies = false;
    bool RemarquesModifiees = false;
    bool TelephoneModifie = false;

public slots:
    void accept() override;
    void reject() override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* PageApiculteur();
    QWidget* PageAutresAgents();
    QWidget* PageAffichage();
    QWidget* PageDonnees();
    QWidget* PageAlertes();
    QWidget* PageRemarques();
    QWidget* PageSelection();
    QWidget* PageAttribut();
    QWidget* PageInternet();
    QWidget* PageHivernage();
    QWidget* PageTelephone();

    void Remplit(const TSettings& s);
    void Ecrit(TSettings& s) const;
    void ParDefaut();
    void ChangeApplication(int choix);
    void SuitNombreSauvegardes();
    void SuitDossier1();
    void ChargeRemarques(const QString& chemin);
    bool SauveRemarques();
    void InitialiseRemarques();
    // The legend edits: the title kept, the colour zone opens the chooser.
    bool FiltreLegende(TrbRe* legende, QEvent* e, bool souris);
    void ChoisitCouleurLigne(TrbRe* legende, int ligne);

    QTabWidget* m_pages = nullptr;
    QLabel* m_avis = nullptr;
    int m_derniere = 0;
    bool m_remplissage = false;
    bool m_bipAvant = false;
    // The factory values asked for, written by "OK".
    std::optional<TSettings> m_usine;
    int m_applicationAvant = 0;
    quint16 m_sonavrelAvant = 0;

    // Apiculteur, Autres agents
    QPlainTextEdit* m_apiculteur = nullptr;
    QPlainTextEdit* m_veterinaire = nullptr;
    QPlainTextEdit* m_agent = nullptr;
    // Affichage
    QButtonGroup* m_clic = nullptr;
    QButtonGroup* m_volet = nullptr;
    QCheckBox* m_montrerReines = nullptr;
    QComboBox* m_tailleTextes = nullptr;
    QCheckBox* m_fondNoir = nullptr;
    QCheckBox* m_diapo = nullptr;
    QCheckBox* m_horsPage = nullptr;
    QCheckBox* m_zoom = nullptr;
    QCheckBox* m_datesCroissantes = nullptr;
    QListWidget* m_autoChanger = nullptr;
    QPlainTextEdit* m_miels = nullptr;
    QCheckBox* m_bulleTransparente = nullptr;
    QCheckBox* m_bulleAuto = nullptr;
    QCheckBox* m_bulleAges = nullptr;
    QLineEdit* m_poidsMinimum = nullptr;
    QLineEdit* m_poidsSuffisant = nullptr;
    QCheckBox* m_demiesPesees = nullptr;
    // Données
    QCheckBox* m_chargerDernier = nullptr;
    QCheckBox* m_restaurerPosition = nullptr;
    QCheckBox* m_demDateEclos = nullptr;
    QCheckBox* m_cave = nullptr;
    QComboBox* m_incubation = nullptr;
    QCheckBox* m_gestionHausses = nullptr;
    QLineEdit* m_prefixeHausses = nullptr;
    QSpinBox* m_piles = nullptr;
    QCheckBox* m_conserver = nullptr;
    QButtonGroup* m_miseAJour = nullptr;
    QButtonGroup* m_nombreSauvegardes = nullptr;
    QLineEdit* m_sauvegardes = nullptr;
    QLineEdit* m_sauvegardes2 = nullptr;
    QPushButton* m_plus1 = nullptr;
    QPushButton* m_plus2 = nullptr;
    QLabel* m_label2 = nullptr;
    QLineEdit* m_sourcePoids = nullptr;
    // Alertes
    QCheckBox* m_conditions[8] = {};
    QButtonGroup* m_ancienneComposition = nullptr;
    // Remarques
    TrbRe* m_remarques = nullptr;
    QAction* m_recharger = nullptr;
    QAction* m_sauvegarder = nullptr;
    QAction* m_initialiser = nullptr;
    // Sélection
    QComboBox* m_criteres[3] = {};
    // Attribut
    TrbRe* m_legendeRemplissage = nullptr;
    TrbRe* m_legendeContour = nullptr;
    // Internet
    QCheckBox* m_ignoreWeb = nullptr;
    QLineEdit* m_meteo = nullptr;
    QLineEdit* m_adresse = nullptr;
    // Hivernage
    QComboBox* m_debutMois = nullptr;
    QComboBox* m_debutJour = nullptr;
    QComboBox* m_finMois = nullptr;
    QComboBox* m_finJour = nullptr;
    QButtonGroup* m_saison = nullptr;
    // Saisie sur téléphone
    QButtonGroup* m_application = nullptr;
    QLabel* m_description = nullptr;
    QPushButton* m_aide = nullptr;
    QGroupBox* m_sonavrel = nullptr;
    QComboBox* m_seuil = nullptr;
    QCheckBox* m_echoCompris = nullptr;
    QCheckBox* m_echoNonCompris = nullptr;
    QCheckBox* m_codage = nullptr;
    QCheckBox* m_quitter = nullptr;
    QCheckBox* m_effacer = nullptr;
};
