#pragma once
// Backup, export and restore of the whole data folder as one archive
// "Tavorin_<ddMMyyyy>.hvz". Talks to the user through Ui(); what needs a
// window of the shell (saving and closing the tabs, choosing a folder or a
// file, showing progress, restarting) goes through the actions the main
// window installs.
#include "exchange/Archive.h"

#include <QDate>
#include <QString>

#include <functional>

struct TActionsSauvegarde {
    // Saves every modified apiary (F5); the number saved.
    std::function<int()> SauverTout;
    // Closes every tab, each asking to save; false when the user cancelled.
    std::function<bool()> ToutFermer;
    // A folder chooser opening on depart; empty when cancelled.
    std::function<QString(const QString& depart, const QString& titre)> ChoisirDossier;
    // The archive to restore, chooser opening on depart; empty when cancelled.
    std::function<QString(const QString& depart)> ChoisirArchive;
    // Runs a long step (writing, testing or extracting an archive), maybe
    // on another thread, showing texte and its progress; the step stops when
    // the progress it is given returns false. Returns the step's result.
    // Not installed: the step runs at once without progress.
    std::function<bool(const QString& texte, const std::function<bool(const ProgresArchive&)>& etape)> Travail;
    // Moves a file or folder to the recycle bin; false when it stays.
    std::function<bool(const QString& chemin)> Corbeille;
    // The exploitation tree is rebuilt at the next tick.
    std::function<void()> Actualise;
    // Starts the program again on the same data folder and ends this one.
    std::function<void()> Redemarre;
    // Caps of an archive to restore (tests make them small).
    LimitesArchive limites;
};

const TActionsSauvegarde& ActionsSauvegarde();
void PoseActionsSauvegarde(const TActionsSauvegarde& actions);

// folder + "/Tavorin_" + ddMMyyyy + ".hvz", doubled separators reduced.
QString NomArchiveSauvegarde(const QString& dossier, const QDate& jour);
// The safety archive written before a restore.
QString NomArchiveAvantRestauration(const QString& dossier, const QDateTime& moment);

// The date an archive was made, read from the eight digits before ".hvz"
// (a " (1)" of a copy tolerated). Invalid when the name does not hold one.
QDate DateArchive(const QString& fichier);
// The year of an archive: its name's, else the newest "Ruchers/yyyy" of its
// entries, else 0.
int AnneeArchive(const QString& fichier, const ExamenArchive& examen);

// The question about data no longer used (empty when there are none); with
// erase, moves them to the recycle bin.
QString DonneesObsoletes(bool erase);

// mode 0: export to a folder chosen now; mode 1: backup to the declared
// folders. The number of archives written.
int Exporter(int mode);
// Restores an archive chosen by the user over the data folder. True when
// the data were replaced.
bool Importer();
// Restores the given archive (Importer after the file choice).
bool Restaure(const QString& archive);

// Writes a backup of the data folder into dossier without any question
// (command line). The archive path, empty on failure with erreur set.
QString SauvegardeDirecte(const QString& dossier, QString& erreur);
