/*
 * Lists, reads and writes the one-hive ".Rue" files kept in the truck and cellar folders. Reads
 * use the format version held by the VersionCamionCave setting. Before each write, if that setting
 * names an older format, every truck and cellar file is rewritten in the current one and only then
 * is the setting moved to the current version. After that all files share one version. A rewrite
 * in place keeps the file's modification time.
 */
#include "model/FichiersRue.h"

#include "settings/Config.h"
#include "settings/Dossiers.h"
#include "core/ByteStream.h"
#include "model/Figure.h"
#include "model/Illisibles.h"
#include "model/OBox.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// Writes F over its file, the file keeping its date: in the cellar the date
// is the day the colony went in.
bool ReecritFichierRue(const QString& chemin, const TFigure& F)
{
    // The date is taken before the write, since saving changes it. An invalid date, such as for a
    // file that does not exist yet, means nothing is restored.
    const QDateTime date = QFileInfo(chemin).lastModified();
    TOBox ecrivain;
    if (!ecrivain.SaveToFile(chemin, &F))
        return false;
    if (date.isValid()) {
        QFile f(chemin);
        // setFileTime needs an open file. A failure to restore the date still counts as a
        // successful write.
        if (f.open(QIODevice::ReadWrite))
            f.setFileTime(date, QFileDevice::FileModificationTime);
    }
    return true;
}

bool VersionActuelle(int v)
{
    // 0 counts as current, as does VersionStructure.
    return v == 0 || v == VersionStructure;
}

// Every truck and cellar file read in the version of the setting, then
// written in the current one.
void ConvertitRues()
{
    TOBox lecteur;
    for (const QString& dossier : {CheminCamion(), CheminCave()}) {
        for (const QString& f : FichiersRue(dossier)) {
            // A file LitRue cannot read is reported by it and left untouched in its old format.
            // lecteur is the shared owner for every read.
            std::unique_ptr<TFigure> F = LitRue(f, lecteur);
            if (F)
                ReecritFichierRue(f, *F);
        }
    }
}

} // namespace

QStringList FichiersRue(const QString& dossier, int max)
{
    // Names ending in ".Rue" in any case are kept, except names starting with a dot.
    QStringList noms = QDir(dossier).entryList(QDir::Files | QDir::Hidden);
    noms.erase(std::remove_if(noms.begin(), noms.end(),
                              [](const QString& n) {
                                  return !n.endsWith(QLatin1String(".Rue"), Qt::CaseInsensitive)
                                      || n.startsWith(QLatin1Char('.'));
                              }),
               noms.end());
    // Case-insensitive order, with a case-sensitive tie-break, so "a.Rue" and "A.Rue" always come
    // out in the same order.
    std::sort(noms.begin(), noms.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    // The limit applies after sorting, so it keeps the first max names in that order.
    if (max >= 0 && noms.size() > max)
        noms.erase(noms.begin() + max, noms.end());
    QStringList chemins;
    for (const QString& n : noms)
        chemins << QDir(dossier).filePath(n);
    return chemins;
}

QString NomRue(const QString& chemin)
{
    const QString n = QFileInfo(chemin).fileName();
    // Drops the last four characters, the ".Rue" that FichiersRue guarantees; a name without it
    // still loses four characters.
    return n.left(n.size() - 4);
}

std::unique_ptr<TFigure> LitRue(const QString& chemin, TOBox& proprietaire)
{
    QByteArray data;
    std::unique_ptr<TFigure> F;
    if (LitFichierRucher(chemin, data)) {
        ByteReader r(data);
        // Read in the setting's version, not the current one.
        F.reset(proprietaire.UnPackRuche(r, PourInspection, TS().VersionCamionCave));
    }
    if (!F)
        SignaleIllisible(chemin);
    return F;
}

bool EcritRue(const QString& chemin, const TFigure& F)
{
    if (!VersionActuelle(TS().VersionCamionCave)) {
        // The conversion must come before the setting changes, because ConvertitRues reads in the
        // old version.
        ConvertitRues();
        ChangeVersionCamionCave(VersionStructure);
    }
    TOBox ecrivain;
    if (!ecrivain.SaveToFile(chemin, &F))
        return false;
    // Set again after the write; when the version is already current this stores the same value.
    ChangeVersionCamionCave(VersionStructure);
    return true;
}

bool ReecritRue(const QString& chemin, const TFigure& F)
{
    if (!VersionActuelle(TS().VersionCamionCave)) {
        ConvertitRues();
        ChangeVersionCamionCave(VersionStructure);
    }
    if (!ReecritFichierRue(chemin, F))
        return false;
    ChangeVersionCamionCave(VersionStructure);
    return true;
}
