/*
 * Works out where the program and its data live, and builds folder and file paths from those two
 * roots. The roots are computed once and kept in file-local state. Racines() computes them on
 * first use, and ReinitialiseRacines clears them so that the next call computes them again. Most
 * path helpers go through CheminFixe, so an existing entry is found whatever its case on disk. On
 * top of these sit the yearly apiary folders, archive names, the carrying over of current
 * compositions at a new calendar year, the removal of leftover temporary write files and the
 * checks on a new apiary name.
 */
#include "settings/Dossiers.h"

#include "core/Dialogue.h"
#include "core/Fichiers.h"
#include "core/ReglesFenetres.h"
#include "platform/EcritureSure.h"
#include "platform/Plateforme.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <functional>

namespace {

// The computed roots. Racines() trusts g_calculees alone, so a root left empty by a computation is
// not worked out again until ReinitialiseRacines.
TRacines g_racines;
bool g_calculees = false;

// Turns native separators into "/", drops "." and ".." parts and ends the path with exactly one
// "/". For example "C:\Data\x\" gives "C:/Data/x/".
QString AvecSeparateur(const QString& dossier)
{
    QString d = QDir::cleanPath(QDir::fromNativeSeparators(dossier));
    if (!d.endsWith(QLatin1Char('/')))
        d += QLatin1Char('/');
    return d;
}

// Orders names ignoring case, then breaks ties case-sensitively, so names that differ only by case
// still sort in a fixed order. "Abc" and "abc" compare equal at first, then "Abc" comes first
// because 'A' < 'a'.
bool InferieurSansCasse(const QString& a, const QString& b)
{
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

QString DateSansAnnee(TJourDate d)
{
    return DateTexte(d, 4, u'-');
}

QString DateAvecAnnee(TJourDate d)
{
    return DateTexte(d, 0, u'-');
}

// Creates the target folder first, then copies hidden and system entries as well. It recurses into
// sub-folders and skips every symbolic link, whether to a file or a folder. It returns false at
// the first failure and leaves the partial copy in place.
bool CopieArbre(const QString& source, const QString& cible)
{
    if (!QDir().mkpath(cible))
        return false;
    const QDir src(source);
    const auto entrees = src.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                           | QDir::NoDotAndDotDot);
    for (const QFileInfo& e : entrees) {
        if (e.isSymLink())
            continue;  // a link could lead out of the tree
        const QString vers = QDir(cible).filePath(e.fileName());
        if (e.isDir()) {
            if (!CopieArbre(e.filePath(), vers))
                return false;
        } else if (!CopieFichier(e.filePath(), vers)) {
            return false;
        }
    }
    return true;
}

} // namespace

// ---- Roots ---------------------------------------------------------------

void CalculeRacines(const QString& dossierExecutable, const QString& dataOverride)
{
    TRacines r;
    // The executable lives in a sub-folder of the program's folder.
    const QString exe = QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(dossierExecutable)).absoluteFilePath());
    // dossierExecutable is a folder, so path() gives its parent. For example "/opt/t/bin" makes
    // "/opt/t/" the program root.
    r.RacineProgramme = AvecSeparateur(QFileInfo(exe).path());
    // Portable mode is chosen when an "AppData" or a "Documents" folder sits in the program root.
    r.ModePortable = QFileInfo(r.RacineProgramme + QLatin1String("AppData")).isDir()
        || QFileInfo(r.RacineProgramme + QLatin1String("Documents")).isDir();
    // An override wins over both other cases. A relative override is made absolute from the
    // current folder.
    if (!dataOverride.isEmpty()) {
        r.RacineDonnees = AvecSeparateur(QFileInfo(dataOverride).absoluteFilePath());
    } else if (r.ModePortable) {
        r.RacineDonnees = r.RacineProgramme + QLatin1String("AppData/");
    } else {
        QString d = QDir::cleanPath(QDir::fromNativeSeparators(Plateforme::DossierApplicationData()));
        // Appends "/Tavorin" only when the platform folder does not already end with it, in any
        // case, so the name is never doubled.
        if (!d.endsWith(QLatin1String("/Tavorin"), Qt::CaseInsensitive))
            d += QLatin1String("/Tavorin");
        r.RacineDonnees = AvecSeparateur(d);
    }
    r.Utilisateur = Plateforme::NomUtilisateur();
    // The whole record is replaced at once, then marked as computed.
    g_racines = r;
    g_calculees = true;
}

// Computes the roots on first use. Without a QCoreApplication, the current folder is used instead
// of the executable's folder.
const TRacines& Racines()
{
    if (!g_calculees)
        CalculeRacines(QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                   : QDir::currentPath());
    return g_racines;
}

// Clears the roots so that the next Racines() call computes them again from scratch.
void ReinitialiseRacines()
{
    g_racines = TRacines();
    g_calculees = false;
}

// ---- Layout --------------------------------------------------------------

// A folder of the data root, found whatever its case on disk.
static QString DossierDonnees(const QString& nom)
{
    return CheminFixe(RacineDonnees(), nom) + QLatin1Char('/');
}

QString CheminCamion() { return DossierDonnees(QStringLiteral("Camion")); }
QString CheminCave() { return DossierDonnees(QStringLiteral("Cave")); }
QString CheminAtelier() { return DossierDonnees(NomAtelier); }
QString CheminAgenda() { return DossierDonnees(QStringLiteral("Agenda")); }
QString CheminModeles() { return DossierDonnees(QStringLiteral("Modèles")); }
QString CheminContenuAtelier() { return CheminFixe(CheminAtelier(), NomContenu); }
QString CheminDoc() { return RacineProgramme() + QLatin1String("Doc/"); }
QString CheminImages() { return CheminDoc() + QLatin1String("Images/"); }
// Installed with "cmake --install", the models are in the data folder of
// the installation (share/tavorin/Modèles under the prefix whose bin/ holds
// the program); a build or an unpacked copy keeps them beside bin/.
#ifndef TAVORIN_DATADIR
#define TAVORIN_DATADIR "share"
#endif

// Looks beside the program first. Next it tries the installed data folder; a relative
// TAVORIN_DATADIR is taken under the program root, so "share" gives RacineProgramme() +
// "share/tavorin/Modèles/". When neither folder exists, the path beside the program is returned
// anyway.
QString CheminModelesUsine()
{
    const QString aCote = RacineProgramme() + QStringLiteral("Modèles/");
    if (QFileInfo(aCote).isDir())
        return aCote;
    const QString datadir = QString::fromUtf8(TAVORIN_DATADIR);
    const QString installes = QDir::isAbsolutePath(datadir) ? AvecSeparateur(datadir)
                                                            : RacineProgramme() + AvecSeparateur(datadir);
    const QString modeles = installes + QStringLiteral("tavorin/Modèles/");
    return QFileInfo(modeles).isDir() ? modeles : aCote;
}

// Installed, the modules are in the installation's library folder
// (lib/tavorin under the prefix), beside the program in a build or a copy.
#ifndef TAVORIN_LIBDIR
#define TAVORIN_LIBDIR "lib"
#endif

// Returns two candidates in search order: the name inside the executable's folder, then the name
// in the library folder. A relative TAVORIN_LIBDIR is taken from the parent of that folder, so
// "/opt/t/bin" with "lib" gives "/opt/t/lib/tavorin/<nom>".
QStringList EmplacementsModule(const QString& nom, const QString& dossierExecutable)
{
    const QString exe = QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(dossierExecutable)).absoluteFilePath());
    const QString libdir = QString::fromUtf8(TAVORIN_LIBDIR);
    const QString installes = QDir::isAbsolutePath(libdir) ? AvecSeparateur(QDir::cleanPath(libdir))
                                                           : AvecSeparateur(QFileInfo(exe).path()) + AvecSeparateur(libdir);
    return {AvecSeparateur(exe) + nom, QDir::cleanPath(installes + QStringLiteral("tavorin/") + nom)};
}

// Returns the first candidate that is an existing file, or an empty string when there is none.
QString CheminModule(const QString& nom, const QString& dossierExecutable)
{
    for (const QString& c : EmplacementsModule(nom, dossierExecutable))
        if (QFileInfo(c).isFile())
            return c;
    return {};
}

// Copies only when the user's models folder does not exist at all, so an existing folder, even an
// empty one, is left untouched. Returns false in that case too.
bool CopieModelesUsine()
{
    const QString modeles = CheminModeles();
    if (QFileInfo::exists(modeles))
        return false;
    return CopieDossier(CheminModelesUsine(), modeles);
}

bool CreeDossiersDonnees()
{
    bool ok = true;
    for (const QString& d : {RacineDonnees(), RacineDonnees() + QLatin1String("Ruchers/"), CheminCamion(),
                             CheminCave(), CheminAgenda() + QLatin1String("Floraisons/")})
        ok = QDir().mkpath(d) && ok;
    return ok;
}

namespace {

// "<cible>.XXXXXX" as the temporary files of a write are named: six letters
// or digits, not all small letters (a name such as "Actuel.ancien" is the
// user's own).
bool EstResteEcriture(const QFileInfo& fi)
{
    // For example, "Actuel.aB3xQz" counts as a leftover when "Actuel" exists beside it.
    const QString nom = fi.fileName();
    const qsizetype point = nom.lastIndexOf(QLatin1Char('.'));
    // No dot at all, or only a leading dot as in a hidden name, means this is not a leftover.
    if (point <= 0)
        return false;
    const QString cible = nom.left(point);
    if (!TEcritureSure::EstTemporaireDe(nom, cible))
        return false;
    const QString suffixe = nom.mid(point + 1);
    // A suffix with no capital letter and no digit is rejected.
    if (suffixe == suffixe.toLower() && !std::any_of(suffixe.begin(), suffixe.end(), [](QChar c) { return c.isDigit(); }))
        return false;
    // A leftover counts only when its target file exists beside it, so a lone file of that shape
    // is kept.
    return QFileInfo(fi.dir().filePath(cible)).isFile();
}

} // namespace

// Scans only the top of the data root, then the listed sub-trees recursively. It removes only
// regular files that are not links, and returns the paths it removed.
QStringList RetireRestesEcriture()
{
    QStringList retires;
    auto examine = [&retires](const QFileInfo& fi) {
        if (fi.isFile() && !fi.isSymLink() && EstResteEcriture(fi) && QFile::remove(fi.filePath()))
            retires << fi.filePath();
    };
    const QString racine = RacineDonnees();
    // An empty root would make QDir list the current folder, so the scan stops here.
    if (racine.isEmpty())
        return retires;
    for (const QFileInfo& fi : QDir(racine).entryInfoList(QDir::Files | QDir::Hidden))
        examine(fi);
    for (const QString& d : {QStringLiteral("Ruchers"), QStringLiteral("Camion"), QStringLiteral("Cave"),
                             QStringLiteral("Atelier"), QStringLiteral("Agenda")}) {
        QDirIterator it(CheminFixe(racine, d), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            examine(it.fileInfo());
        }
    }
    return retires;
}

// ---- Years and apiaries --------------------------------------------------

int AnneeCourante()
{
    return AnCourantComplet();
}

// A year of 0 means the current year. An empty apiary name gives the year folder itself. An
// invalid name gives an empty string that callers test for.
QString CheminRucher(const QString& rucher, int annee)
{
    if (annee == 0)
        annee = AnneeCourante();
    const QString chemin = CheminFixe(DossierDonnees(QStringLiteral("Ruchers")), QString::number(annee))
        + QLatin1Char('/');
    if (rucher.isEmpty())
        return chemin;
    if (!NomValide(rucher))
        return {};
    return chemin + rucher + QLatin1Char('/');
}

// Empty when the apiary name is empty or refused, so callers never get the year folder by mistake.
QString CheminActuel(const QString& rucher, int annee)
{
    const QString dossier = CheminRucher(rucher, annee);
    return dossier.isEmpty() || rucher.isEmpty() ? QString() : CheminFixe(dossier, NomActuel);
}

QStringList ListeArchives(const QString& rucher, int annee)
{
    const QString dossier = CheminRucher(rucher, annee);
    if (dossier.isEmpty() || rucher.isEmpty())
        return {};
    QStringList noms;
    for (const QString& n : QDir(dossier).entryList(QDir::Files | QDir::Hidden))
        if (EstArchive(n))
            noms.append(n);
    // Archive names are sorted case-insensitively, with the fixed tie-break of InferieurSansCasse.
    std::sort(noms.begin(), noms.end(), InferieurSansCasse);
    return noms;
}

QString CheminPhotos(const QString& rucherCourant)
{
    if (!NomValide(rucherCourant))
        return {};
    // Photos always go under the current year, whatever year is being shown.
    return DossierDonnees(QStringLiteral("Photos")) + QStringLiteral("%1/").arg(AnneeCourante()) + rucherCourant
        + QLatin1Char('/');
}

bool NomValide(const QString& nom)
{
    if (nom.isEmpty() || nom == QLatin1String(".") || nom == QLatin1String(".."))
        return false;
    // A file name holds at most 255 bytes; room is left for an extension.
    if (QFile::encodeName(nom).size() > LongueurMaxNomFichier)
        return false;
    // Separators and control characters are refused, so a name stays a single path component.
    for (QChar c : nom)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return false;
    return true;
}

// Hidden folders are listed, but any name containing a dot is dropped. After sorting, only the
// first 255 names are kept.
QStringList ListeSousDossiers(const QString& dossier)
{
    const QStringList tous = QDir(dossier).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    QStringList noms;
    for (const QString& n : tous)
        if (!n.contains(QLatin1Char('.')) && NomValide(n))
            noms.append(n);
    std::sort(noms.begin(), noms.end(), InferieurSansCasse);
    if (noms.size() > 255)
        noms.erase(noms.begin() + 255, noms.end());
    return noms;
}

QStringList ListeRuchers(int annee)
{
    return ListeSousDossiers(CheminRucher({}, annee));
}

QList<int> AnneesExploitation()
{
    QList<int> annees;
    const QDir ruchers(CheminFixe(RacineDonnees(), QStringLiteral("Ruchers")));
    for (const QString& n : ruchers.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool ok = false;
        const int an = n.toInt(&ok);
        // Only four-digit numbers above 1900 count. "2024" is kept, "0999" and "1899" are dropped.
        // The years are sorted newest first.
        if (ok && n.size() == 4 && an > 1900)
            annees.append(an);
    }
    std::sort(annees.begin(), annees.end(), std::greater<int>());
    return annees;
}

// Tries the exact name first. Otherwise it takes the first case-insensitive match in sorted order,
// so the choice is stable when several entries match. As a last resort it returns the name as
// given, which may not exist yet, so callers can create it.
QString CheminFixe(const QString& dossier, const QString& nom)
{
    const QDir d(dossier);
    if (d.exists(nom))
        return d.filePath(nom);
    QStringList trouves = d.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    std::sort(trouves.begin(), trouves.end());
    for (const QString& n : trouves)
        if (n.compare(nom, Qt::CaseInsensitive) == 0)
            return d.filePath(n);
    return d.filePath(nom);
}

bool CopieDossier(const QString& source, const QString& cible, bool signale)
{
    // Refuses to copy when the source is not a folder or the target already exists, so nothing is
    // ever merged into an existing folder.
    const bool possible = QFileInfo(source).isDir() && !QFileInfo::exists(cible);
    if (possible && CopieArbre(source, cible))
        return true;
    if (signale)
        Ui().Message(MsgErreur, QStringLiteral("Le dossier \r") + source + QStringLiteral("\r")
                                    + QStringLiteral("n'a pu être recopié vers\r") + cible);
    return false;
}

// ---- Archived compositions -------------------------------------------------

QString NomArchive(TJourDate depuis, TJourDate aujourdhui)
{
    // The same day gives "-le <date with year>". When both dates agree once their low nine bits
    // are dropped, the year is left out of both dates; otherwise both dates carry it.
    if (depuis == aujourdhui)
        return QStringLiteral("-le ") + DateAvecAnnee(aujourdhui);
    if ((depuis >> 9) == (aujourdhui >> 9))
        return QStringLiteral("du ") + DateSansAnnee(depuis) + QStringLiteral(" au ") + DateSansAnnee(aujourdhui);
    return QStringLiteral("du ") + DateAvecAnnee(depuis) + QStringLiteral(" au ") + DateAvecAnnee(aujourdhui);
}

// The end date is always "31-12", with no year.
QString NomArchiveAnneePrecedente(TJourDate depuis)
{
    return QStringLiteral("du ") + DateSansAnnee(depuis) + QStringLiteral(" au 31-12");
}

bool EstArchive(const QString& nom)
{
    // A plain file counts as an archive when its name has no dot and starts with "du " or "-le".
    return !nom.contains(QLatin1Char('.'))
        && (nom.startsWith(QLatin1String("du ")) || nom.startsWith(QLatin1String("-le")));
}

// ---- New calendar year -----------------------------------------------------

QString CheminAffichageAnnee()
{
    // The current year's folder, with native separators and without the trailing separator.
    return QDir::toNativeSeparators(CheminRucher().chopped(1));
}

int NouvelleAnnee(bool force)
{
    const int annee = AnneeCourante();
    const QString ancien = CheminRucher({}, annee - 1);
    const QString nouveau = CheminRucher({}, annee);
    // Without force, this runs only when last year's folder exists and this year's does not.
    // Because the mkpath below then creates this year's folder, later calls return 0.
    if (!force && !(QFileInfo(ancien).isDir() && !QFileInfo::exists(nouveau)))
        return 0;
    QDir().mkpath(nouveau);
    int copies = 0;
    for (const QString& rucher : ListeSousDossiers(ancien)) {
        const QString vers = nouveau + rucher + QLatin1Char('/');
        // Each apiary folder is created even when it has no current composition to copy.
        QDir().mkpath(vers);
        const QString actuel = CheminFixe(ancien + rucher, NomActuel);
        // A current composition already in the new year is never overwritten. Only successful
        // copies are counted.
        if (QFileInfo(actuel).isFile() && !QFileInfo::exists(vers + NomActuel)
            && CopieFichier(actuel, vers + NomActuel))
            ++copies;
    }
    // The user is told only after an automatic, unforced run that copied at least one apiary.
    if (copies > 0 && !force)
        Ui().Message(MsgInformation, QStringLiteral("Nouvelle année civile :%1").arg(annee) + QStringLiteral("\r\r")
                                         + QStringLiteral("Les ruchers sont maintenant dans le dossier:\r")
                                         + QLatin1Char('"') + CheminAffichageAnnee() + QLatin1Char('"'));
    return copies;
}

// ---- Apiary name -----------------------------------------------------------

QString CaracteresRefusesRucher()
{
    // The characters the storage formats reserve, as refused by the input box.
    return CaracteresInterdits();
}

// Returns the cleaned name, or an empty string when the user cancels or the name is refused.
QString NommeRucher(const QString& actuel)
{
    const bool nouveau = actuel.isEmpty();
    const QString refuses = CaracteresRefusesRucher();
    const QString explication = QStringLiteral("En général, choisir un nom représentatif\rdu lieu d'implantation du rucher.\r"
                                               "Pour reprendre l'implantation d'un rucher\rde %1, utiliser le même nom\r")
                                    .arg(AnneeCourante() - 1)
        + QStringLiteral("Eviter les accents");
    QString nom = actuel;
    if (!Ui().Saisie(nom, nouveau ? QStringLiteral("Nommer ce nouveau rucher") : QStringLiteral("Renommer ce rucher"),
                     explication, 0, refuses))
        return {};
    // Key filtering does not see pasted text: drop what typing would have.
    QString propre;
    for (QChar c : nom)
        if (!refuses.contains(c) && c.category() != QChar::Other_Control)
            propre += c;
    // When filtering removed everything the user typed, the reason is shown. Blank input is
    // refused silently below.
    if (propre.trimmed().isEmpty() && !nom.trimmed().isEmpty()) {
        Ui().Message(MsgErreur, QStringLiteral("Ce nom ne peut pas servir de nom de rucher :\r")
                                    + QStringLiteral("il ne contient que des caractères refusés."));
        return {};
    }
    nom = propre.trimmed();
    if (nom.isEmpty())
        return {};
    // Both the character count and the encoded byte length are checked.
    if (nom.size() > LongueurMaxNomRucher || QFile::encodeName(nom).size() > LongueurMaxNomFichier) {
        Ui().Message(MsgErreur, QStringLiteral("Ce nom est trop long :\run nom de rucher compte au plus %1 caractères.")
                                    .arg(LongueurMaxNomRucher));
        return {};
    }
    if (nom.compare(QLatin1String("Atelier"), Qt::CaseInsensitive) == 0) {
        Ui().Message(MsgErreur, QStringLiteral("Atelier") + QStringLiteral(" est un mot réservé non utilisable ici."));
        return {};
    }
    // Only new names lose accents, and only the listed small letters are changed: "Pré" becomes
    // "Pre", but "â" is kept. A warning showing the name as changed so far appears for each
    // character replaced.
    if (nouveau) {
        static const QString avec = QStringLiteral("àçèéêôùû");
        static const QString sans = QStringLiteral("aceeeouu");
        for (int i = 0; i < nom.size(); ++i) {
            const int k = avec.indexOf(nom.at(i));
            if (k < 0)
                continue;
            nom[i] = sans.at(k);
            Ui().Message(MsgAvertissement,
                         QStringLiteral("Des accents ont été supprimés\rpour la compatibilité réseaux :\r\r") + nom);
        }
    }
    // Two apiaries whose names differ only by case would be one folder on
    // a disk that ignores case (a copy on a key, a Windows installation).
    for (const QString& autre : ListeRuchers()) {
        // Skips the exact same name and names that differ by more than case. When renaming, it
        // also skips the apiary's own folder, so "pre" can be renamed "Pre".
        if (autre == nom || autre.compare(nom, Qt::CaseInsensitive) != 0
            || (!nouveau && autre.compare(actuel, Qt::CaseInsensitive) == 0))
            continue;
        Ui().Message(MsgErreur, QStringLiteral("Le rucher \"") + autre + QStringLiteral("\" existe déjà :\r")
                                    + QStringLiteral("deux ruchers ne peuvent différer seulement par les majuscules."));
        return {};
    }
    // The final check also covers the byte limit and "." or "..".
    if (!NomValide(nom))
        return {};
    return nom;
}
