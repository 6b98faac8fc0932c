#pragma once
// The data roots, the layout under them, and the naming rules of apiaries.
#include "core/JourDate.h"

#include <QList>
#include <QString>
#include <QStringList>

// ---- Roots ---------------------------------------------------------------
struct TRacines {
    QString RacineProgramme;  // parent of the executable's folder, with "/"
    bool ModePortable = false;
    QString RacineDonnees;    // data root, with "/"
    QString Utilisateur;      // login name, for display
};

// The roots of the process (computed on first use when CalculeRacines was
// not called).
const TRacines& Racines();
// Computes the roots from the executable's folder; a non-empty dataOverride
// (--data DIR) replaces the data root.
void CalculeRacines(const QString& dossierExecutable, const QString& dataOverride = {});
// Forgets the roots (tests).
void ReinitialiseRacines();

inline const QString& RacineProgramme() { return Racines().RacineProgramme; }
inline const QString& RacineDonnees() { return Racines().RacineDonnees; }
inline bool ModePortable() { return Racines().ModePortable; }

// ---- Modules -------------------------------------------------------------
// The charts module, loaded the first time a chart is shown.
inline const QString NomModuleGraphiques = QStringLiteral("tavorin-graphiques.so");
// Where a module of the program is looked for, in order: beside the
// executable (a build, a portable copy), then in the installation's library
// folder (lib/tavorin/ under the prefix whose bin/ holds the executable).
QStringList EmplacementsModule(const QString& nom, const QString& dossierExecutable);
// The first of them that is a file; empty when none is.
QString CheminModule(const QString& nom, const QString& dossierExecutable);

// ---- Fixed names ---------------------------------------------------------
inline const QString NomActuel = QStringLiteral("Actuel");
inline const QString NomActuelBak = QStringLiteral("Actuel.bak");
inline const QString NomMortes = QStringLiteral("Mortes");
inline const QString NomMemo = QStringLiteral("Memo.txt");
inline const QString NomHistoMiel = QStringLiteral("histoMiel.txt");
inline const QString NomConditMiel = QStringLiteral("ConditMiel.txt");
inline const QString NomAtelier = QStringLiteral("Atelier");
inline const QString NomContenu = QStringLiteral("Contenu");
inline const QString NomMateriel = QStringLiteral("Materiel.txt");
inline const QString NomFondAtelier = QStringLiteral("Atelier.jpg");

// Folders of the data root, each with a trailing "/".
QString CheminCamion();     // Camion/
QString CheminCave();       // Cave/
QString CheminAtelier();    // Atelier/
QString CheminAgenda();     // Agenda/
QString CheminModeles();    // Modèles/
// Fixed folders and files are found whatever their case on disk, so that
// data copied from a Windows installation open.
QString CheminContenuAtelier();  // Atelier/Contenu
// Under the program's root: Doc/, Doc/Images/, Modèles/ (for an installed
// program whose root holds no Modèles/, share/tavorin/Modèles/).
QString CheminDoc();
QString CheminImages();
QString CheminModelesUsine();

// Gives the data folder the program's own models when it has no Modèles/
// folder (a new user, or one who removed it). True when copied.
bool CopieModelesUsine();

// Creates, when missing, the data root, Ruchers/, Camion/, Cave/ and
// Agenda/Floraisons/. False when one could not be created.
bool CreeDossiersDonnees();

// Removes what a write cut short by the end of the program may have left
// beside a data file: a temporary "<file>.XXXXXX" next to its <file> (the
// file itself always holds its former or its new bytes). Looks in the data
// root and under Ruchers/, Camion/, Cave/, Atelier/ and Agenda/. Returns the
// paths removed.
QStringList RetireRestesEcriture();

// ---- Years and apiaries --------------------------------------------------
// Year of the program's current date, and its text "2025".
int AnneeCourante();

// RacineDonnees + "Ruchers/" + year + "/" + apiary + "/"; without apiary
// the year folder; year 0 is the current year. Empty when the apiary name
// fails NomValide.
QString CheminRucher(const QString& rucher = {}, int annee = 0);
// The apiary's Actuel file (empty when the name fails NomValide).
QString CheminActuel(const QString& rucher, int annee = 0);
// The archived compositions of an apiary, sorted without regard to case.
QStringList ListeArchives(const QString& rucher, int annee = 0);
// RacineDonnees + "Photos/" + current year + "/" + apiary + "/" (empty when
// the name fails NomValide).
QString CheminPhotos(const QString& rucherCourant);

// The one check of every name that becomes part of a path: not empty, no
// "/" or "\", not "." or "..", no control character, at most
// LongueurMaxNomFichier bytes on disk.
bool NomValide(const QString& nom);
inline constexpr int LongueurMaxNomFichier = 250;
// An apiary name is stored in 128 characters.
inline constexpr int LongueurMaxNomRucher = 128;

// The sub-folders of a folder whose names have no extension and pass
// NomValide, sorted without regard to case, at most 255.
QStringList ListeSousDossiers(const QString& dossier);
// The apiaries of a year (0: the current year).
QStringList ListeRuchers(int annee = 0);
// Every year folder of Ruchers/ (four-digit names), newest first.
QList<int> AnneesExploitation();

// The path of a fixed file of a folder, found whatever its case on disk
// (the exact name when nothing matches).
QString CheminFixe(const QString& dossier, const QString& nom);

// Copies a whole folder tree when the source exists and the target does
// not; true when it copied. With signale, a refusal is reported.
bool CopieDossier(const QString& source, const QString& cible, bool signale = false);

// ---- Archived compositions -------------------------------------------------
// Name of the archive of a composition started on depuis and replaced today.
QString NomArchive(TJourDate depuis, TJourDate aujourdhui);
// Name of last year's composition archived at the first save of a new year.
QString NomArchiveAnneePrecedente(TJourDate depuis);
// An entry of an apiary folder that is an archived composition.
bool EstArchive(const QString& nom);

// ---- New calendar year -----------------------------------------------------
// Copies last year's apiaries (their Actuel only) into the current year when
// forced or when the current year's folder does not exist yet. Returns the
// number of apiaries whose Actuel was copied.
int NouvelleAnnee(bool force);
// The year folder as the new-year message shows it.
QString CheminAffichageAnnee();

// ---- Apiary name -----------------------------------------------------------
// Characters refused in an apiary name.
QString CaracteresRefusesRucher();
// The name dialog: actuel empty for a new apiary, the current name for a
// rename. Returns the chosen name, empty when cancelled or refused.
QString NommeRucher(const QString& actuel = {});
