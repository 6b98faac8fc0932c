#pragma once
// The data archive (".hvz"): a ZIP file holding a whole data folder with
// paths relative to it. Writing never touches an existing archive until the
// new one is complete and reads back; reading tests the whole archive
// (every name, every checksum, the sizes) before a single file is written.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>

// Progress of a long operation, from 0 to 1; returning false cancels it.
using ProgresArchive = std::function<bool(double)>;

// Caps of an archive to read. octets < 0: the free space of the folder the
// archive is extracted to.
struct LimitesArchive {
    qint64 entrees = 100000;
    qint64 octets = -1;
};

struct EntreeArchive {
    QString nom;        // relative, "/" separated, no trailing "/"
    bool dossier = false;
    qint64 taille = 0;  // uncompressed
    quint64 index = 0;  // in the archive
    QDateTime date;
};

// What the test of an archive found.
struct ExamenArchive {
    bool valide = false;
    QString refus;   // the entry refused (as stored, decoded), empty when none
    QString raison;  // why, in French, for the user
    QList<EntreeArchive> entrees;
    qint64 octets = 0;  // uncompressed total
    // "L'archive ... est refusée : ..." for the user.
    QString Message(const QString& fichier) const;
};

// Writes every file and folder under racine (symbolic links skipped, the
// archives "*.hvz" left out) into fichier: the archive is written under a
// temporary name beside it, closed, read back, then renamed over fichier.
// On failure erreur tells why and any former fichier is untouched.
bool EcritArchive(const QString& racine, const QString& fichier, QString& erreur,
                  const ProgresArchive& progres = {});

// Tests the whole archive: it opens, every entry's data match their
// checksum and size, every name is a relative path that stays inside the
// folder ("\" read as a separator, names without the UTF-8 mark read as
// Windows-1252), no symbolic link, no encryption, within the caps.
// dossier gives the free space when limites.octets < 0.
ExamenArchive ExamineArchive(const QString& fichier, const QString& dossier, const LimitesArchive& limites = {},
                             const ProgresArchive& progres = {});

// Extracts the entries of a tested archive into dossier (normally a new,
// empty one). False with erreur on the first failure.
bool ExtraitArchive(const QString& fichier, const ExamenArchive& examen, const QString& dossier, QString& erreur,
                    const ProgresArchive& progres = {});

// An entry name as stored: UTF-8 when it reads as such, otherwise
// Windows-1252.
QString DecodeNomEntree(const QByteArray& brut);
// The entry name checked and made relative with "/": empty when refused,
// raison then telling why.
QString NomEntreeSur(const QString& nom, QString& raison);
