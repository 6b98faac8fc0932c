/*
 * Exports the whole data folder as dated .hvz archives, restores one, and clears out old data.
 * Calls to the rest of the program go through one static TActionsSauvegarde set by
 * PoseActionsSauvegarde; every function member is tested before use, and an unset one means a
 * fallback or a skipped step. Restaure works in a fixed order: it checks the archive, asks about
 * the calendar year, closes the tabs, archives the current data, and extracts into a staging
 * folder. Only then does Implante move the files into place by rename. Long steps run through
 * Etape, which shows a status line and uses the installed runner when there is one.
 */
#include "exchange/Sauvegarde.h"

#include "core/Dialogue.h"
#include "core/Fichiers.h"
#include "core/JourDate.h"
#include "platform/Plateforme.h"
#include "settings/Config.h"
#include "settings/Dossiers.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdio>

namespace {

const QString Titre = QStringLiteral("Tavorin");

// A function-local static, built on its first call and shared by the setter and every reader.
TActionsSauvegarde& Actions()
{
    static TActionsSauvegarde a;
    return a;
}

QString Natif(const QString& chemin)
{
    return QDir::toNativeSeparators(chemin);
}

// French plural: "s" for 2 and more, none for 0 and 1.
QString Pluriel(qsizetype n)
{
    return n >= 2 ? QStringLiteral("s") : QString();
}

bool VersCorbeille(const QString& chemin)
{
    const TActionsSauvegarde& a = ActionsSauvegarde();
    // An installed Corbeille action takes the place of the platform's trash.
    return a.Corbeille ? a.Corbeille(chemin) : Plateforme::VersCorbeille(chemin);
}

// A long step through the installed runner, the status bar telling.
bool Etape(const QString& extra, const std::function<bool(const ProgresArchive&)>& etape)
{
    const QString texte = QStringLiteral("En cours... Patienter pendant ") + extra;
    Ui().Status(texte);
    const auto& travail = ActionsSauvegarde().Travail;
    // Without an installed runner, the step runs directly with a default ProgresArchive. The
    // status line is cleared either way.
    const bool ok = travail ? travail(texte, etape) : etape(ProgresArchive());
    Ui().Status({});
    return ok;
}

QString Racine()
{
    return QDir::cleanPath(RacineDonnees());
}

// The folder of a relative path under racine, made of real folders only:
// a symbolic link met on the way is removed (never followed) and replaced
// by a folder.
bool DossierReel(const QString& racine, const QString& relatif, QString& erreur)
{
    // The path is built one part at a time, so for "Ruchers/X" both racine/Ruchers and
    // racine/Ruchers/X are checked. racine itself is not checked.
    QString p = racine;
    for (const QString& c : relatif.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        p += QLatin1Char('/') + c;
        QFileInfo fi(p);
        if (fi.isSymLink()) {
            if (!QFile::remove(p)) {
                erreur = Natif(p) + QStringLiteral(" : lien impossible à retirer");
                return false;
            }
            // The entry is read again after the link is removed, so the test below finds nothing
            // there and creates a real folder.
            fi = QFileInfo(p);
        }
        if (fi.exists() && !fi.isDir()) {
            erreur = Natif(p) + QStringLiteral(" : un fichier porte ce nom");
            return false;
        }
        if (!fi.exists() && !QDir().mkdir(p)) {
            erreur = Natif(p) + QStringLiteral(" : dossier impossible à créer");
            return false;
        }
    }
    return true;
}

// Moves what the staging folder holds into racine, by rename.
bool Implante(const QString& temp, const QString& racine, const QString& securite, QString& erreur)
{
    // Everything is listed first and moved afterwards, so the iterator never walks a tree that is
    // changing. Links in the staging folder are skipped.
    QStringList dossiers;
    QStringList fichiers;
    const QDir base(temp);
    QDirIterator it(temp, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        const QString rel = base.relativeFilePath(fi.filePath());
        if (fi.isDir() && !fi.isSymLink())
            dossiers.append(rel);
        else if (fi.isFile() && !fi.isSymLink())
            fichiers.append(rel);
    }
    // The sort puts each folder before its subfolders; for example "a" comes before "a/b".
    std::sort(dossiers.begin(), dossiers.end());
    for (const QString& d : std::as_const(dossiers))
        if (!DossierReel(racine, d, erreur))
            return false;
    for (const QString& f : std::as_const(fichiers)) {
        const QString cible = racine + QLatin1Char('/') + f;
        if (QFileInfo(cible).absoluteFilePath() == QFileInfo(securite).absoluteFilePath())
            continue;  // never over the safety archive
        // A file at the top of the staging folder needs no parent folder to be made.
        const int slash = f.lastIndexOf(QLatin1Char('/'));
        if (slash > 0 && !DossierReel(racine, f.left(slash), erreur))
            return false;
        const QFileInfo fc(cible);
        // rename cannot put a file over a real folder, so this case is reported by name instead.
        if (fc.isDir() && !fc.isSymLink()) {
            erreur = Natif(cible) + QStringLiteral(" : un dossier porte ce nom");
            return false;
        }
        // rename replaces the target itself, a link included, never what
        // a link points to.
        if (std::rename(QFile::encodeName(base.filePath(f)).constData(), QFile::encodeName(cible).constData()) != 0) {
            // errno is read right after the failed rename, before any other call can change it.
            // Files moved before this failure stay moved.
            erreur = Natif(cible) + QStringLiteral(" : ") + QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
    }
    // Files in racine that the archive does not hold are kept, because Implante only adds and
    // replaces.
    return true;
}

// The number of apiaries of the current year saved at least twice.
int RuchersModifies()
{
    int n = 0;
    for (const QString& r : ListeRuchers(0))
        if (QFileInfo::exists(CheminFixe(CheminRucher(r), NomActuelBak)))
            ++n;
    return n;
}

} // namespace

const TActionsSauvegarde& ActionsSauvegarde()
{
    return Actions();
}

void PoseActionsSauvegarde(const TActionsSauvegarde& actions)
{
    Actions() = actions;
}

// Backslashes become slashes and runs of slashes collapse, so "D:\Sauv\" gives
// "D:/Sauv/Tavorin_ddMMyyyy.hvz". One name per day means a second export on the same day targets
// the same file.
QString NomArchiveSauvegarde(const QString& dossier, const QDate& jour)
{
    QString chemin = dossier + QLatin1Char('/') + Titre + QLatin1Char('_') + jour.toString(QStringLiteral("ddMMyyyy"))
        + QStringLiteral(".hvz");
    chemin.replace(QLatin1Char('\\'), QLatin1Char('/'));
    static const QRegularExpression doubles(QStringLiteral("/{2,}"));
    chemin.replace(doubles, QStringLiteral("/"));
    return chemin;
}

// The time is part of the name, so several restorations on one day leave separate safety archives.
QString NomArchiveAvantRestauration(const QString& dossier, const QDateTime& moment)
{
    return QDir::cleanPath(dossier) + QLatin1Char('/') + Titre + QStringLiteral("_avant_restauration_")
        + moment.toString(QStringLiteral("HHmmss")) + QLatin1Char('_') + moment.toString(QStringLiteral("ddMMyyyy"))
        + QStringLiteral(".hvz");
}

QDate DateArchive(const QString& fichier)
{
    // The last eight digits before ".hvz" are read as ddMMyyyy, optionally followed by a " (n)"
    // suffix such as "Tavorin_ddMMyyyy (2).hvz". Digits that form no real day give an invalid
    // QDate.
    static const QRegularExpression motif(QStringLiteral("(\\d{2})(\\d{2})(\\d{4})(?: \\(\\d+\\))?\\.hvz$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QString nom = QFileInfo(CheminLocal(fichier)).fileName();
    const QRegularExpressionMatch m = motif.match(nom);
    if (!m.hasMatch())
        return {};
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

int AnneeArchive(const QString& fichier, const ExamenArchive& examen)
{
    const QDate d = DateArchive(fichier);
    if (d.isValid())
        return d.year();
    // With no date in the name, the year is the highest "ruchers/NNNN" folder among the archive's
    // entries. A result of 0 means unknown, and Restaure then asks nothing.
    static const QRegularExpression annee(QStringLiteral("^ruchers/(\\d{4})(/|$)"),
                                          QRegularExpression::CaseInsensitiveOption);
    int plus = 0;
    for (const EntreeArchive& e : examen.entrees) {
        const QRegularExpressionMatch m = annee.match(e.nom);
        if (m.hasMatch())
            plus = std::max(plus, m.captured(1).toInt());
    }
    return plus;
}

// With erase false, this only builds the question. Exporter calls it again with erase true to
// trash the same list, which is gathered anew on that call.
QString DonneesObsoletes(bool erase)
{
    const QString racine = Racine();
    const int an = AnCourantComplet();
    QStringList aJeter;

    // Loose reports of the data folder.
    QStringList extensions;
    qsizetype nFichiers = 0;
    const QDir dr(racine);
    // Only loose files at the top of the data folder are taken. "htm*" covers both .htm and .html
    // and is shown as "htm".
    for (const QString& ext : {QStringLiteral("rtf"), QStringLiteral("htm*"), QStringLiteral("pdf"), QStringLiteral("txt"),
                               QStringLiteral("zip")}) {
        const QFileInfoList l = dr.entryInfoList({QStringLiteral("*.") + ext}, QDir::Files | QDir::Hidden, QDir::Name);
        if (l.isEmpty())
            continue;
        extensions.append(QString(ext).remove(QLatin1Char('*')));
        nFichiers += l.size();
        for (const QFileInfo& fi : l)
            aJeter.append(fi.filePath());
    }
    // Years too old to be used.
    QStringList annees;
    // With current year N, year folders up to N-5 go whole, while .bak files go only from N-4 to
    // N-2; N-1 and N are untouched.
    for (int a = 2013; a <= an - 5; ++a) {
        const QString d = CheminFixe(racine + QStringLiteral("/Ruchers"), QString::number(a));
        if (QFileInfo(d).isDir()) {
            annees.append(QString::number(a));
            aJeter.append(d);
        }
    }
    // Former apiary files of the recent years.
    qsizetype nBak = 0;
    for (int a = an - 4; a <= an - 2; ++a) {
        const QString d = CheminFixe(racine + QStringLiteral("/Ruchers"), QString::number(a));
        if (!QFileInfo(d).isDir())
            continue;
        QDirIterator it(d, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            if (it.fileName().endsWith(QLatin1String(".bak"), Qt::CaseInsensitive)) {
                ++nBak;
                aJeter.append(it.filePath());
            }
        }
    }

    QString t;
    if (nFichiers > 0)
        t += QString::number(nFichiers) + QStringLiteral(" fichiers obsolète") + Pluriel(nFichiers) + QStringLiteral(" trouvé")
            + Pluriel(nFichiers) + QStringLiteral(" :\r") + extensions.join(QStringLiteral(", "));
    if (!annees.isEmpty()) {
        const qsizetype n = annees.size();
        if (!t.isEmpty())
            t += QStringLiteral("\r\r");
        t += QString::number(n) + QStringLiteral(" année") + Pluriel(n) + QStringLiteral(" trop ancienne") + Pluriel(n)
            + QStringLiteral(" trouvée") + Pluriel(n) + QStringLiteral(" :\r") + annees.join(QStringLiteral(", "));
    }
    if (nBak > 0) {
        if (!t.isEmpty())
            t += QStringLiteral("\r\r");
        t += QString::number(nBak) + QStringLiteral(" fichier") + Pluriel(nBak) + QStringLiteral(" backup trouvé")
            + Pluriel(nBak) + QStringLiteral(" avant ") + QString::number(an - 1);
    }
    // An empty result means nothing is obsolete, and Exporter then asks nothing.
    if (t.isEmpty())
        return t;
    t += QStringLiteral("\r\rCes données ne seront plus utilisées par ") + Titre
        + QStringLiteral(".\r\rLes placer dans la corbeille ?");
    if (erase)
        for (const QString& p : std::as_const(aJeter))
            VersCorbeille(p);  // an item that stays is simply kept
    return t;
}

int Exporter(int mode)
{
    const TActionsSauvegarde& a = ActionsSauvegarde();
    if (a.SauverTout)
        a.SauverTout();
    const QString question = DonneesObsoletes(false);
    if (!question.isEmpty() && Ui().Message(MsgQuestion, question) == RepOui)
        DonneesObsoletes(true);

    int ecrites = 0;
    const int niveaux = TS().NombreSauvegardes;
    // Any level count other than 1 or 2 writes no archive, though the obsolete-data question above
    // has already been asked.
    if (niveaux != 1 && niveaux != 2)
        return 0;
    for (int i = 1; i <= niveaux; ++i) {
        QString dossier = i == 1 ? TS().Sauvegardes : TS().Sauvegardes2;
        if (mode == 0) {
            // Mode 0 asks for a folder at each level. A cancel, or no ChoisirDossier installed,
            // ends the export.
            dossier = a.ChoisirDossier ? a.ChoisirDossier(dossier, QStringLiteral("Exporter vers…")) : QString();
            if (dossier.isEmpty())
                break;
        } else if (dossier.isEmpty() || !QFileInfo(CheminLocal(dossier)).isDir()) {
            const int r = Ui().Message(MsgQuestion, QStringLiteral("Dossier de sauvegarde de niveau ") + QString::number(i)
                                                        + QStringLiteral(" non défini ou inexistant\r\r")
                                                        + QStringLiteral("Le choisir maintenant ?"));
            if (r != RepOui || !a.ChoisirDossier)
                break;
            dossier = a.ChoisirDossier(dossier, QStringLiteral("Dossier de sauvegarde de niveau ") + QString::number(i));
            if (dossier.isEmpty() || !QFileInfo(dossier).isDir())
                break;
            if (i == 1)
                ChangeSauvegardes(dossier, TS().Sauvegardes2);
            else
                ChangeSauvegardes(TS().Sauvegardes, dossier);
        }
        dossier = CheminLocal(dossier);
        const QString archive = NomArchiveSauvegarde(dossier, DateHorloge());
        // The overwrite question is asked only in mode 1. A "non" skips this level but still tries
        // the next.
        if (mode == 1 && QFileInfo::exists(archive)
            && Ui().Message(MsgQuestion, QStringLiteral("Archivage de niveau ") + QString::number(i) + QStringLiteral(":\r\r")
                                             + QStringLiteral("Vous avez déjà sauvegardé toutes les données aujourd'hui.\r")
                                             + QStringLiteral("Cette action écraserait l'archive précédente...\r\r")
                                             + QStringLiteral("Continuer ?"))
                != RepOui)
            continue;
        QString erreur;
        const QString racine = Racine();
        const bool ok = Etape(QStringLiteral("la compression des données"), [&](const ProgresArchive& p) {
            return EcritArchive(racine, archive, erreur, p);
        });
        if (!ok) {
            Ui().Message(MsgErreur, QStringLiteral("Impossible de créer l'archive") + QStringLiteral("\r\r") + Natif(archive)
                                        + QStringLiteral("\r") + erreur);
            // A failed archive stops the remaining levels. The return value counts only the
            // archives written.
            break;
        }
        ++ecrites;
        Ui().Message(MsgInformation, QStringLiteral("L'archive compressée de niveau ") + QString::number(i)
                                         + QStringLiteral(" : \r") + QStringLiteral("\"") + Natif(archive)
                                         + QStringLiteral("\"\r") + QStringLiteral("contient toutes les données de ") + Titre);
    }
    Ui().Status({});
    return ecrites;
}

bool Importer()
{
    const TActionsSauvegarde& a = ActionsSauvegarde();
    if (!a.ChoisirArchive)
        return false;
    // The file dialog opens at the level-1 folder.
    const QString fichier = a.ChoisirArchive(CheminLocal(TS().Sauvegardes));
    if (fichier.isEmpty())
        return false;
    return Restaure(fichier);
}

bool Restaure(const QString& archive)
{
    const TActionsSauvegarde& a = ActionsSauvegarde();
    const QString racine = Racine();
    const QString fichier = CheminLocal(archive);

    // 1. The whole archive is tested before anything changes.
    ExamenArchive examen;
    const LimitesArchive limites = a.limites;
    Etape(QStringLiteral("la vérification de l'archive"), [&](const ProgresArchive& p) {
        examen = ExamineArchive(fichier, racine, limites, p);
        return examen.valide;
    });
    if (!examen.valide) {
        Ui().Message(MsgErreur, examen.Message(fichier));
        return false;
    }

    // 2. The change of calendar year.
    const int an = AnCourantComplet();
    const int anArchive = AnneeArchive(fichier, examen);
    const QDate dateArchive = DateArchive(fichier);
    // An archive dated 31 December is taken as holding the whole year, so no question is asked.
    const bool finAnnee = dateArchive.isValid() && dateArchive.day() == 31 && dateArchive.month() == 12;
    const int n = RuchersModifies();
    int reponse = 0;
    // The question comes only when the archive's year is known and differs from the current one,
    // and at least one current apiary has a .bak file.
    if (anArchive != 0 && anArchive != an && n > 0 && !finAnnee) {
        const QString texteDate = dateArchive.isValid() ? dateArchive.toString(QStringLiteral("dd/MM/yyyy"))
                                                        : QStringLiteral("01/01/") + QString::number(anArchive);
        const QString cur = QString::number(an);
        reponse = Ui().Message(
            MsgQuestionAnnuler,
            QStringLiteral("Cette archive ne contient aucune donnée de l'année ") + cur + QStringLiteral(" mais,\r")
                + QStringLiteral("dans ") + Titre + QStringLiteral(", ") + QString::number(n) + QStringLiteral(" rucher")
                + Pluriel(n) + (n >= 2 ? QStringLiteral(" ont ") : QStringLiteral(" a ")) + QStringLiteral("été modifié")
                + Pluriel(n) + QStringLiteral(" en ") + cur + QStringLiteral(".\r\r")
                + QStringLiteral("Modifier le passé en conservant le présent pose un problème de causalité.\r\r")
                + QStringLiteral("Si vous n'avez rien modifié du ") + texteDate + QStringLiteral(" au 31/12/")
                + QString::number(an - 1) + QStringLiteral(",\r") + QStringLiteral("vous pouvez conserver les données de ")
                + cur + QStringLiteral(".\r\r") + QStringLiteral("Effacer les données de ") + cur + QStringLiteral(" ?"));
        // Any answer other than oui or non cancels before anything changes. reponse stays 0 when
        // nothing was asked.
        if (reponse != RepOui && reponse != RepNon)
            return false;
    }

    // 3. Every tab closes (each may ask to save).
    if (a.ToutFermer && !a.ToutFermer())
        return false;

    // 4. What is there now is kept in a safety archive first.
    const QString niveau1 = CheminLocal(TS().Sauvegardes);
    // Without a usable level-1 folder, the safety archive goes into the data folder itself, which
    // is why Implante skips that path.
    const QString dossierSecurite = !niveau1.isEmpty() && QFileInfo(niveau1).isDir() ? niveau1 : racine;
    const QString securite = NomArchiveAvantRestauration(dossierSecurite, QDateTime(DateHorloge(), QTime::currentTime()));
    {
        QString erreur;
        const bool ok = Etape(QStringLiteral("la copie des données actuelles"), [&](const ProgresArchive& p) {
            return EcritArchive(racine, securite, erreur, p);
        });
        if (!ok) {
            Ui().Message(MsgErreur, QStringLiteral("Impossible de créer l'archive") + QStringLiteral("\r\r") + Natif(securite)
                                        + QStringLiteral("\r") + erreur + QStringLiteral("\r\rAucune donnée n'a été modifiée."));
            return false;
        }
    }
    const QString echec = QStringLiteral("Droits insuffisants pour charger cette sauvegarde.\r\r")
        + QStringLiteral("Impossible d'implanter ces données..");
    const QString rappel = QStringLiteral("\r\rLes données d'avant la restauration sont dans l'archive\r\"") + Natif(securite)
        + QStringLiteral("\".");

    // 5. The archive is extracted beside the data, on the same disk.
    QTemporaryDir temp(racine + QStringLiteral("/.restauration-XXXXXX"));
    QString erreur;
    bool ok = temp.isValid();
    if (!ok)
        erreur = temp.errorString();
    else
        ok = Etape(QStringLiteral("l'expansion des données"), [&](const ProgresArchive& p) {
            return ExtraitArchive(fichier, examen, temp.path(), erreur, p);
        });
    if (!ok) {
        Ui().Message(MsgErreur, echec + QStringLiteral("\r\r") + erreur + QStringLiteral("\r\rAucune donnée n'a été modifiée.")
                                    + rappel);
        return false;
    }

    // 6. Only now the data change.
    const QString dossierAnnee = CheminRucher({}, an);
    // Only on "oui" is the current year's folder trashed before the files are moved in. If it
    // cannot be trashed, the data stay as they were.
    if (reponse == RepOui && QFileInfo(dossierAnnee).exists() && !VersCorbeille(QDir::cleanPath(dossierAnnee))) {
        Ui().Message(MsgErreur, echec + QStringLiteral("\r\rLe dossier \"") + Natif(dossierAnnee)
                                    + QStringLiteral("\" ne peut pas aller dans la corbeille.\r\rAucune donnée n'a été modifiée.")
                                    + rappel);
        return false;
    }
    const QString contenu = CheminContenuAtelier();
    if (QFileInfo(contenu).isFile() || QFileInfo(contenu).isSymLink())
        QFile::remove(contenu);
    // A failure here can come after some files were moved, so the message points to the safety
    // archive without saying that nothing changed.
    if (!Implante(temp.path(), racine, securite, erreur)) {
        Ui().Message(MsgErreur, echec + QStringLiteral("\r\r") + erreur + rappel);
        return false;
    }

    // The restored preferences are the ones in use from now on.
    ChargeConfig();
    if (a.Actualise)
        a.Actualise();
    const QString cur = QString::number(an);
    // reponse 0 means no question was asked; RepNon kept the current year. RepOui falls to the
    // last branch, which calls NouvelleAnnee and then restarts when Redemarre is set.
    if (reponse == 0) {
        Ui().Message(MsgInformation, QStringLiteral("Données  importées."));
    } else if (reponse == RepNon) {
        Ui().Message(MsgInformation, QStringLiteral("Données  antérieures à ") + cur + QStringLiteral(" importées\r\r")
                                         + QStringLiteral("Données ") + QStringLiteral(" de ") + cur
                                         + QStringLiteral(" conservées."));
    } else {
        NouvelleAnnee(true);
        Ui().Message(MsgInformation, QStringLiteral("Données  antérieures à ") + cur + QStringLiteral(" importées\r\r")
                                         + QStringLiteral("Données ") + QStringLiteral(" de ") + cur
                                         + QStringLiteral(" placées dans la corbeille\rDossier \"") + Natif(dossierAnnee)
                                         + QStringLiteral("\".\r\r") + Titre + QStringLiteral(" va redémarrer."));
        if (a.Redemarre)
            a.Redemarre();
    }
    return true;
}

// Writes the day's archive without questions or the Etape runner. It returns the archive's path,
// or an empty string with erreur set.
QString SauvegardeDirecte(const QString& dossier, QString& erreur)
{
    const QString d = CheminLocal(dossier);
    if (!QFileInfo(d).isDir()) {
        erreur = QStringLiteral("le dossier \"") + Natif(d) + QStringLiteral("\" n'existe pas");
        return {};
    }
    const QString archive = NomArchiveSauvegarde(QFileInfo(d).absoluteFilePath(), DateHorloge());
    if (!EcritArchive(Racine(), archive, erreur))
        return {};
    return archive;
}
