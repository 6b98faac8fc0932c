/*
 * Supports the portable copy of the program. It writes the program's SVG icon, offers a desktop
 * launcher, copies the apiaries of a portable copy onto the computer's data folder, and builds a
 * new portable copy on another volume. The unnamed helpers do the file work: CopieArbre walks a
 * tree without following links, and CopieSure writes each file under a temporary name before
 * renaming it into place. CopierVersPC saves open work, asks the user, and archives the computer's
 * apiaries before copying over them. CreeVersionPortable checks the target and then writes Bin,
 * Doc, Modèles and AppData, stopping at the first failure with a French message in erreur.
 */
#include "exchange/Portable.h"

#include "core/Dialogue.h"
#include "core/JourDate.h"
#include "exchange/Archive.h"
#include "exchange/Sauvegarde.h"
#include "platform/Plateforme.h"
#include "platform/Raccourci.h"
#include "settings/Config.h"
#include "settings/Dossiers.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

// Used as the copy's folder name and as the prefix of shortcut and safety-archive names.
const QString Titre = QStringLiteral("Tavorin");

// A hive on its stand, in the program's colours.
const char IconeSvg[] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
<rect width="64" height="64" rx="10" fill="#2e7d32"/>
<path d="M10 26 L32 10 L54 26 Z" fill="#ffd54f" stroke="#5d4037" stroke-width="2"/>
<rect x="14" y="26" width="36" height="12" fill="#ffb300" stroke="#5d4037" stroke-width="2"/>
<rect x="14" y="38" width="36" height="12" fill="#ffca28" stroke="#5d4037" stroke-width="2"/>
<rect x="28" y="45" width="8" height="5" fill="#3e2723"/>
<rect x="10" y="50" width="44" height="4" fill="#5d4037"/>
</svg>
)";

// An icon file that is already there counts as written, whatever its content.
bool EcritIcone(const QString& chemin)
{
    if (QFileInfo(chemin).isFile())
        return true;
    QFile f(chemin);
    // NewOnly makes the open fail if a file appeared since the test above. The count drops the
    // array's terminating NUL, so only a write of the whole SVG text counts as success.
    return f.open(QIODevice::WriteOnly | QIODevice::NewOnly) && f.write(IconeSvg) == qint64(sizeof(IconeSvg) - 1);
}

// Copies a file under a temporary name, then renames it over the target
// (never through a link at the target). The file's date is kept.
bool CopieSure(const QString& source, const QString& cible)
{
    // The temporary file sits beside the target, so the rename stays within one folder.
    const QString temp = cible + QStringLiteral(".copie");
    // A leftover ".copie" from an earlier failed run is removed first, because QFile::copy refuses
    // to overwrite an existing file.
    QFile::remove(temp);
    if (!QFile::copy(source, temp))
        return false;
    // If the rename fails, the temporary copy is removed, so no ".copie" file is left beside the
    // target.
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(cible).constData()) != 0) {
        QFile::remove(temp);
        return false;
    }
    return true;
}

// Copies the tree source into cible (created), links skipped, archives
// left out when sansArchives.
bool CopieArbre(const QString& source, const QString& cible, bool sansArchives, QString& erreur)
{
    // The target root is made first, so an empty source still yields the folder.
    if (!QDir().mkpath(cible)) {
        erreur = QDir::toNativeSeparators(cible) + QStringLiteral(" : dossier impossible à créer");
        return false;
    }
    const QDir base(source);
    // Hidden and System are included so that dot-files are copied too. Without FollowSymlinks, the
    // iterator never descends into a linked folder.
    QDirIterator it(source, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        // A link in the source is neither copied nor followed, whether it names a file or a
        // folder.
        if (fi.isSymLink())
            continue;
        const QString rel = base.relativeFilePath(fi.filePath());
        const QString vers = cible + QLatin1Char('/') + rel;
        const QFileInfo fv(vers);
        // A link already at the target path is removed, so that mkpath or the copy cannot write
        // through it into another place.
        if (fv.isSymLink() && !QFile::remove(vers)) {
            erreur = QDir::toNativeSeparators(vers) + QStringLiteral(" : lien impossible à retirer");
            return false;
        }
        if (fi.isDir()) {
            if (!QDir().mkpath(vers)) {
                erreur = QDir::toNativeSeparators(vers) + QStringLiteral(" : dossier impossible à créer");
                return false;
            }
        } else if (fi.isFile()) {
            // Archives are matched by a case-insensitive suffix, so "X.HVZ" is left out as well as
            // "x.hvz".
            if (sansArchives && fi.fileName().endsWith(QLatin1String(".hvz"), Qt::CaseInsensitive))
                continue;
            // The parent folder is made again here, so a file never depends on the order in which
            // the iterator lists its folder.
            if (!QDir().mkpath(fv.path()) || !CopieSure(fi.filePath(), vers)) {
                erreur = QDir::toNativeSeparators(vers) + QStringLiteral(" : copie impossible");
                return false;
            }
        }
    }
    // Entries that are neither folders nor regular files are passed over without an error. Files
    // at the target that the source lacks are kept, because nothing here deletes.
    return true;
}

} // namespace

// "/Tavorin" is appended only when the cleaned path does not already end with it, compared without
// case. For example, ".../Roaming" becomes ".../Roaming/Tavorin", while ".../tavorin" is kept as
// it is.
QString RacinePC()
{
    QString d = QDir::cleanPath(QDir::fromNativeSeparators(Plateforme::DossierApplicationData()));
    if (!d.endsWith(QLatin1String("/Tavorin"), Qt::CaseInsensitive))
        d += QLatin1String("/Tavorin");
    return d;
}

QString IconeProgramme()
{
    const QString nom = QStringLiteral("tavorin.svg");
    // The program folder is tried before the data folder, and an empty root is skipped. The first
    // folder where the icon exists or can be written wins.
    for (const QString& dossier : {RacineProgramme(), RacineDonnees()}) {
        if (dossier.isEmpty())
            continue;
        const QString chemin = QDir(dossier).filePath(nom);
        if (EcritIcone(chemin))
            return chemin;
    }
    return {};
}

bool LienSurLeBureau()
{
    return Plateforme::CreeRaccourci(QDir::cleanPath(RacineDonnees()), Titre + QStringLiteral("-AppData"));
}

void OffreRaccourciPortable(const QString& executable)
{
    const QString nom = Titre + QStringLiteral(" portable");
    // Nothing is offered outside portable mode, after "Ne plus demander", or when a shortcut with
    // this name already exists.
    if (!ModePortable() || TS().SansRac || Plateforme::RaccourciExiste(nom))
        return;
    const int choix = Ui().Choisir(QStringLiteral("\rCeci est une version portable de ") + Titre + QStringLiteral(".\r\r")
                                       + QStringLiteral("Ajouter une icône de lancement sur le bureau ?"),
                                   QStringLiteral("OUI|NON|Ne plus demander|"), QStringLiteral("Comment lancer le programme ?"));
    // Choice 0 is "OUI" and choice 2 is "Ne plus demander". Any other answer changes nothing, so
    // the offer comes again at the next call.
    if (choix == 0)
        Plateforme::CreeRaccourci(executable, nom, IconeProgramme());  // a failure is silently skipped
    else if (choix == 2)
        TS().SansRac = true;
}

bool CopieVersPCPossible(const QString& racinePC)
{
    // Canonical paths are compared, so the same folder reached through a link or another spelling
    // counts as the portable copy's own folder.
    return ModePortable() && QFileInfo(racinePC).isDir()
        && QFileInfo(racinePC).canonicalFilePath() != QFileInfo(RacineDonnees()).canonicalFilePath();
}

bool CopierVersPC(const QString& racinePC)
{
    if (!CopieVersPCPossible(racinePC))
        return false;
    const TActionsSauvegarde& a = ActionsSauvegarde();
    // Open work is saved first, so the copied files hold it.
    if (a.SauverTout)
        a.SauverTout();
    const QString source = QDir::cleanPath(RacineDonnees() + QStringLiteral("Ruchers"));
    const QString cible = QDir::cleanPath(racinePC + QStringLiteral("/Ruchers"));
    // Only an explicit "Oui" goes on; any other answer returns false before anything is written.
    if (Ui().Message(MsgQuestion, QStringLiteral("Recopier le dossier:\r") + QDir::toNativeSeparators(source) + QStringLiteral("\r")
                                      + QStringLiteral("vers") + QStringLiteral("\r") + QDir::toNativeSeparators(cible)
                                      + QStringLiteral("\r\r") + QStringLiteral("En écrasant les ruchers sur le PC ?"))
        != RepOui)
        return false;
    QString erreur;
    // What the computer holds is kept first.
    if (QFileInfo(cible).isDir() && !QDir(cible).isEmpty()) {
        // The safety archive name is Tavorin_avant_copie_ followed by HHmmss_ddMMyyyy. It is
        // written beside the computer's Ruchers folder, not inside it.
        const QDateTime maintenant(DateHorloge(), QTime::currentTime());
        const QString securite = QDir::cleanPath(racinePC) + QLatin1Char('/') + Titre + QStringLiteral("_avant_copie_")
            + maintenant.toString(QStringLiteral("HHmmss")) + QLatin1Char('_')
            + maintenant.toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".hvz");
        // If the archive cannot be made, nothing is copied.
        if (!EcritArchive(cible, securite, erreur)) {
            Ui().Message(MsgErreur, QStringLiteral("Copie refusée..") + QStringLiteral("\r\r") + erreur);
            return false;
        }
    }
    // Archives of the portable copy are not carried over. Apiary files on the computer that the
    // portable copy lacks stay in place.
    if (!CopieArbre(source, cible, true, erreur)) {
        Ui().Message(MsgErreur, QStringLiteral("Copie refusée..") + QStringLiteral("\r\r") + erreur);
        return false;
    }
    Ui().Message(MsgInformation, QStringLiteral("Ruchers recopiés vers le PC"));
    return true;
}

QString CreeVersionPortable(const QString& volume, const QString& executable, bool raccourci, QString& erreur)
{
    const QString dest = QDir::cleanPath(volume) + QLatin1Char('/') + Titre;
    if (!QFileInfo(volume).isDir()) {
        erreur = QStringLiteral("Le disque \"") + QDir::toNativeSeparators(volume) + QStringLiteral("\" n'existe pas.");
        return {};
    }
    // Never inside what is copied.
    const QString cibleAbs = QFileInfo(volume).canonicalFilePath() + QLatin1Char('/');
    // Both paths end with '/', so a volume at "/data2" is not taken as lying inside "/data". A
    // root whose canonical path is empty gives just "/" (size 1) and is ignored rather than
    // matching every volume.
    for (const QString& r : {RacineDonnees(), RacineProgramme()}) {
        const QString c = QFileInfo(r).canonicalFilePath() + QLatin1Char('/');
        if (!r.isEmpty() && c.size() > 1 && cibleAbs.startsWith(c)) {
            erreur = QStringLiteral("Le disque \"") + QDir::toNativeSeparators(volume)
                + QStringLiteral("\" est dans le dossier du programme ou des données.");
            return {};
        }
    }
    // exists() follows links and is false for a dangling link, so the link is tested separately.
    if (QFileInfo::exists(dest) || QFileInfo(dest).isSymLink()) {
        erreur = QStringLiteral("Le dossier \"") + QDir::toNativeSeparators(dest)
            + QStringLiteral("\" existe déjà : rien n'a été écrit.");
        return {};
    }
    const QString bin = dest + QStringLiteral("/Bin");
    const QString exe = bin + QLatin1Char('/') + QFileInfo(executable).fileName();
    if (!QDir().mkpath(bin) || !QFile::copy(executable, exe)) {
        erreur = QStringLiteral("Impossible d'écrire sur \"") + QDir::toNativeSeparators(volume) + QStringLiteral("\".");
        return {};
    }
    // The permissions are copied so that the copy keeps its executable bit.
    QFile::setPermissions(exe, QFile::permissions(executable));
    // The charts module goes beside the copy's program, wherever this one
    // keeps it; a program without it makes a copy without charts.
    const QString module = CheminModule(NomModuleGraphiques, QFileInfo(executable).path());
    // The module is copied only when CheminModule finds one. A missing module is not an error.
    if (!module.isEmpty() && !QFile::copy(module, bin + QLatin1Char('/') + NomModuleGraphiques)) {
        erreur = QStringLiteral("Impossible d'écrire sur \"") + QDir::toNativeSeparators(volume) + QStringLiteral("\".");
        return {};
    }
    const QString prog = QDir::cleanPath(RacineProgramme());
    // Doc and Modèles are copied only when they exist, and their archives are kept.
    for (const QString& d : {QStringLiteral("Doc"), QStringLiteral("Modèles")}) {
        const QString src = prog + QLatin1Char('/') + d;
        if (QFileInfo(src).isDir() && !CopieArbre(src, dest + QLatin1Char('/') + d, false, erreur))
            return {};
    }
    if (!CopieArbre(QDir::cleanPath(RacineDonnees()), dest + QStringLiteral("/AppData"), true, erreur))
        return {};
    // A failure to make the launcher does not fail the copy. When the icon cannot be written, the
    // launcher is made without one.
    if (raccourci) {
        const QString icone = dest + QStringLiteral("/tavorin.svg");
        Plateforme::CreeRaccourci(exe, Titre + QStringLiteral(" portable"), EcritIcone(icone) ? icone : QString());
    }
    return dest;
}
