#pragma once
// The update check and the update of the files the site publishes. The
// program itself comes from a package or a build: its executable and
// libraries (lines 0 to 2 of the list) are compared by date and announced,
// never downloaded; the files of the further lines are downloaded beside
// their target, checked (size, SHA-256) and renamed into place.
#include "core/JourDate.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

// The page of news and the update list, relative to the site.
inline const QString PageNouvelles = QStringLiteral("QneufMelis.htm");
inline const QString ListeMiseAJour = QStringLiteral("Tavorin/telech/msj/msjList.txt");
// A published file of the list.
QString AdresseFichierMaj(const QString& nom);

// The version a page of news announces: the text after the first
// "<b>Version " up to the next "<" (texte), and that text without its blanks
// and its first "." read as a number (0 when it is not one).
struct TVersionAnnoncee {
    QString texte;
    int numero = 0;
};
TVersionAnnoncee VersionAnnoncee(const QString& page);

// One line of the update list: the file's name on the server, its target
// (first character: "v" for the data root, any other for the program root;
// the rest a sub-folder), its size and its SHA-256.
struct TLigneMaj {
    QString nom;
    bool donnees = false;
    QStringList sousDossier;   // checked components
    qint64 taille = 0;
    QByteArray sha256;         // 32 bytes
};
struct TListeMaj {
    QList<TLigneMaj> lignes;
    QString erreur;            // the whole list is refused when not empty
};
constexpr int MaxLignesMaj = 255;
constexpr int MaxOctetsListeMaj = 64 * 1024;
// Reads the list (Windows-1252): one bad line refuses it all.
TListeMaj LitListeMaj(const QByteArray& octets);

// A name that may become part of a path from the list: NomValide, and no
// drive, no character a system or a shell gives a meaning to.
bool NomMajValide(const QString& nom);

// The local file of a line of the list (index 0: the running executable,
// 1 and 2: the listed name followed by "l"). Empty with erreur when the path
// would leave its root or name the running executable.
QString CibleMaj(const TLigneMaj& ligne, int index, QString* erreur = nullptr);

// The update process, without window: the window shows the journal and the
// progress, and asks the questions through Ui().
class TMiseAJour {
public:
    // A piece of the journal: text in a colour ("red", "green", "black",
    // "fuchsia", "orange"); nouvelleLigne starts a new line.
    std::function<void(const QString& texte, const QString& couleur, bool nouvelleLigne)> journal;
    std::function<void(qint64 recus, qint64 total)> progression;

    // dateOnly: stops after the server date of the first line and returns it.
    // Otherwise returns the server date of the last file examined (0 on error).
    TJourDate Lance(bool dateOnly);

    int Telecharges() const { return m_telecharges; }
    bool ProgrammeNouveau() const { return m_programme; }
    bool Echec() const { return m_echec; }
    // The program's executable or libraries are newer on the site: the end
    // of the process offered the download page.

private:
    void Ecrit(const QString& texte, const QString& couleur = QStringLiteral("black"), bool ligne = false);
    void Echoue();
    bool Telecharge(const TLigneMaj& l, const QString& cible);

    int m_telecharges = 0;
    bool m_programme = false;
    bool m_echec = false;
};

// True when the site's exe.tmp is newer (by day) than the running executable;
// false on any error.
bool NouvelExe();

// The automatic check at start (asynchronous: start-up never waits).
// niveau is the MiseAJour setting.
void NouvelleVersion(int niveau);

// The home page of the site, opened when the program itself is newer there.
QString PageAccueil();
// "Voir état": the information on the dates of updates.
void VoirEtat();
