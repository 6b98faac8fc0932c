#pragma once
// The settings record and its configuration file "Tavorin.ini" in the data
// root. The record is the only source of truth while the program runs:
// windows read its fields directly and the preferences dialog writes them.
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>

// Version of the program, shown as "24.05".
constexpr quint16 VersionProgramme = 2405;

// The main window's place as kept in the file ("Fenetre"): four numbers,
// all zero when the window was maximised.
struct TFenetreCfg {
    int gauche = 0;
    int haut = 0;
    int hauteur = 0;
    int largeur = 0;
    // True when the saved place fits a screen of that size; otherwise the
    // window opens maximised.
    bool Convient(QSize ecran) const;
};

struct TSettings {
    // 1. identity
    quint16 VersionCFG = 0;
    QString NomExploitation;
    QString Apiculteur;      // lines separated by "\n" (8 lines)
    QString Veterinaire;     // 4 lines
    QString AgentSanitaire;  // 4 lines

    // 2.
    quint16 ClicSurRuche = 0;
    quint16 TailleTextes = 0;
    quint16 PositionVoletExp = 2;
    quint16 PoidsSuffisant = 35;
    quint16 PoidsMinimum = 25;
    quint16 AutoChangerRuche = 14;
    quint16 OptionsGraphiques = 385;

    // 3. display
    quint8 Grille = 1;
    bool BulleVisible = false;       // BulleInfo bit 3
    bool BulleTransparente = false;  // BulleInfo bit 0
    bool BulleAuto = false;          // BulleInfo bit 1
    bool BulleAges = false;          // BulleInfo bit 2
    bool Gras = false;
    bool ZoomVisite = false;
    bool DeplacerSiHorsPage = false;
    bool DiapoSurFond = true;
    bool MontrerReines = true;
    bool DatesVisitesCroissantes = false;
    bool TextesSurFondNoir = false;

    // 4.
    qint32 SensDatesArbre = -1;
    quint32 ExpansionRuchers = 0;
    QString AutresMiels;
    QString RuchesEnTest;

    // 5.
    bool ChargerDernierRucher = true;  // also Demarrage bit 0
    bool RestaurerPosition = false;    // Demarrage bit 1 (only stored and shown)
    bool Cave = false;
    bool DemDateEclos = true;
    bool GestionHausses = true;
    bool ReinesEnBlanc = false;
    bool SansRac = false;

    // 6.
    quint8 DureeIncubation = 0;
    quint8 MiseAJour = 1;
    quint8 NombreSauvegardes = 1;
    bool IgnoreWeb = false;
    quint8 VersionCamionCave = 0;   // written to the file as soon as it changes
    quint8 ColonnesDeHaussses = 5;

    // 7.
    QString Sauvegardes;            // written to the file as soon as it changes
    QString Sauvegardes2;           // idem
    QString DernierRucher;          // names joined by "£"
    QString PrefixeNomHausses = QStringLiteral("H9");
    QString ModelesRuches;
    QString ModelesRuchettes;
    QString Encagement;
    QString SourcePoids;

    // 8.
    quint16 DebutHiver = 353;       // month-day code (1 November)
    quint16 FinHiver = 111;         // 15 March
    bool SaisonSur2ans = false;
    quint8 Conditions = 0;
    quint8 AncienneComposition = 0;
    std::array<quint8, 3> Criteres{0, 0, 0};  // productive, gentle, cleaning

    // 9.
    QString Adresse;                // mail
    QString DernierAgenda;
    QString DernierAgendaGlobal;
    QString JoursDivisionReine = QStringLiteral("30");
    QString JoursDivisionOrpheline = QStringLiteral("60");
    QString DivLastFile = QStringLiteral("Courant");
    QString Camera;
    QString Dossier;                // photos folder

    // 10.
    quint8 Numero = 0;              // photo counter, written as soon as it changes
    bool Conserver = false;
    quint16 Sonavrel = 1013;
    quint8 UseMobil = 0;
    quint16 Options = 0;            // phone link
    QString IPvox;
    QString Meteo = QStringLiteral("https://meteofrance.com/");

    // Kept for the main window, which applies them after loading and sets
    // them back before saving.
    TFenetreCfg Fenetre;
    int LargeurVoletExp = 50;

    // Companion data kept in the same file.
    QStringList Piles;              // super piles, one text per pile (Haus0…)
    QStringList LegendeRemplissage; // line 0 a title, then "$BBGGRR label"
    QStringList LegendeContour;
    QList<quint32> CouleursRemplissage;  // entry 0 white
    QList<quint32> CouleursContour;      // entry 0 black
    int NbRemplissage = 0;          // legend entries read
    int NbContour = 0;
    QStringList ListeRecherche;     // search box items of the visit window
};

// The one record of the process.
TSettings& TS();
// Back to the values of an absent file (tests).
void ReinitialiseTS();

// The configuration file: RacineDonnees() + "Tavorin.ini".
QString FichierConfig();

// Reads the file; false when it is missing or cannot be read. Values that
// cannot be read take their defaults.
bool ChargeConfig();
// Rewrites the whole file from the record; on failure asks the write-error
// question and returns false.
bool SauveConfig();
// Factory values (the blocks of the people, backup folders, mail address,
// photo folder and counter, search items and super piles are kept).
void ConfigParDefaut();
// The record s with the factory values in place of its own (the fields
// ConfigParDefaut keeps are kept); the colour tables are not rebuilt.
TSettings ValeursUsine(TSettings s);
// Start-up: loads, or puts the factory values (true: first use). An
// unreadable file is kept as "Tavorin.ini.bak" first, and the user told.
bool DemarreConfig();
// "24.05" for 2405.
QString TexteVersion(quint16 version);

// Rebuilds the colour tables from the legends.
void CalculeCouleurs();

// Keys that must survive a crash: the field is changed and its key is
// written to the file at once.
void ChangeVersionCamionCave(quint8 version);
void ChangeNumeroPhoto(quint8 numero);
void ChangeSauvegardes(const QString& niveau1, const QString& niveau2);

// Sets TextesSurFondNoir and the drawing flag that follows it.
void ChangeTextesSurFondNoir(bool noir);

// The factory legends, one entry per line.
QStringList LegendeRemplissageUsine();
QStringList LegendeContourUsine();
