/*
 * Updates local files from a list kept on the web site. Lance fetches that list and LitListeMaj
 * validates every line (file name, target folder, size, SHA-256). For each line, CibleMaj then
 * picks a local path kept inside the data or program root. A file newer on the server is
 * downloaded by Telecharge, which hashes while it writes and replaces the target only when both
 * size and hash match. The first three lines are the program's own package files: they are only
 * compared and announced. Progress goes through the journal callback. Lance resets m_echec,
 * m_telecharges and m_programme at each run. NouvelleVersion and VoirEtat are the user-facing
 * checks built on the same server dates.
 */
#include "net/MiseAJour.h"

#include "core/Dialogue.h"
#include "net/Internet.h"
#include "net/Web.h"
#include "settings/Config.h"
#include "settings/Dossiers.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

const QString Titre = QStringLiteral("Tavorin");

// Decodes the list as Windows-1252: bytes below 0x80 and from 0xA0 upward map to the same code
// point, and only the 0x80–0x9F range goes through the table.
QString DepuisWindows1252(const QByteArray& octets)
{
    static const char16_t haut[32] = {
        0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    QString s;
    // There is exactly one character per byte, so the final length is known in advance.
    s.reserve(octets.size());
    for (char c : octets) {
        const auto u = static_cast<unsigned char>(c);
        s += (u >= 0x80 && u < 0xA0) ? QChar(haut[u - 0x80]) : QChar(u);
    }
    return s;
}

QString Racine(bool donnees)
{
    // donnees selects the data root, otherwise the program root; cleanPath drops any trailing "/"
    // and "." parts before paths are built on it.
    return QDir::cleanPath(donnees ? RacineDonnees() : RacineProgramme());
}

// The canonical form of a path whose end may not exist yet: the deepest
// existing folder canonical, the rest appended.
QString Canonique(const QString& chemin)
{
    QString existant = QDir::cleanPath(chemin);
    QStringList reste;
    // Example: for "/a/b/c" where only "/a" exists, reste becomes ["b","c"] and the result is
    // canonical("/a") + "/b/c"; if no ancestor exists before the first "/", the result is empty.
    while (!QFileInfo::exists(existant)) {
        const int i = existant.lastIndexOf(QLatin1Char('/'));
        if (i <= 0)
            return {};
        reste.prepend(existant.mid(i + 1));
        existant = existant.left(i);
    }
    // canonicalFilePath resolves symbolic links, so the containment test in CibleMaj compares real
    // locations.
    QString c = QFileInfo(existant).canonicalFilePath();
    for (const QString& r : reste)
        c += QLatin1Char('/') + r;
    return c;
}

} // namespace

QString AdresseFichierMaj(const QString& nom)
{
    // Percent-encoding keeps a name with reserved URL characters inside a single path segment of
    // the address.
    return AdresseSite(QStringLiteral("Tavorin/telech/msj/")
                       + QString::fromLatin1(QUrl::toPercentEncoding(nom)));
}

QString PageAccueil() { return AdresseSite(QStringLiteral("index.html")); }

TVersionAnnoncee VersionAnnoncee(const QString& page)
{
    TVersionAnnoncee v;
    const QString marque = QStringLiteral("<b>Version ");
    // Without the marker, the default-constructed result is returned.
    const int debut = page.indexOf(marque);
    if (debut < 0)
        return v;
    const int d = debut + marque.size();
    const int fin = page.indexOf(QLatin1Char('<'), d);
    // The version text runs from the marker to the next "<", or to the end of the page when there
    // is none.
    v.texte = page.mid(d, fin < 0 ? -1 : fin - d);
    QString chiffres = v.texte;
    chiffres.remove(QRegularExpression(QStringLiteral("\\s")));
    // Only the first dot is removed: "3.25" becomes 325, while "1.2.3" becomes "12.3", which toInt
    // rejects, so numero is 0. A result of zero or below also gives 0.
    if (const int p = chiffres.indexOf(QLatin1Char('.')); p >= 0)
        chiffres.remove(p, 1);
    bool ok = false;
    const int n = chiffres.toInt(&ok);
    v.numero = ok && n > 0 ? n : 0;
    return v;
}

bool NomMajValide(const QString& nom)
{
    if (!NomValide(nom))
        return false;
    // On top of NomValide, this refuses shell, wildcard and quoting characters and any whitespace.
    // The trailing-dot rule also refuses "." and "..".
    static const QString interdits = QStringLiteral("<>:\"|?*;$`&%!{}[]~'");
    for (QChar c : nom)
        if (interdits.contains(c) || c.isSpace())
            return false;
    return nom.trimmed() == nom && !nom.endsWith(QLatin1Char('.'));
}

TListeMaj LitListeMaj(const QByteArray& octets)
{
    TListeMaj liste;
    // The size cap is checked before any decoding; fewer than 5 bytes count as an empty list.
    if (octets.size() > MaxOctetsListeMaj) {
        liste.erreur = QStringLiteral("Liste trop longue");
        return liste;
    }
    if (octets.size() < 5) {
        liste.erreur = QStringLiteral("Liste vide");
        return liste;
    }
    const QStringList lignes = DepuisWindows1252(octets).split(QLatin1Char('\n'));
    static const QRegularExpression blancs(QStringLiteral("[ \\t\\r]+"));
    static const QRegularExpression hex(QStringLiteral("^[0-9a-fA-F]{64}$"));
    for (int n = 0; n < lignes.size(); ++n) {
        // Lines split on spaces, tabs and "\r", so CRLF lines parse too. The first blank line ends
        // the list, and anything after it is ignored.
        const QStringList mots = lignes[n].split(blancs, Qt::SkipEmptyParts);
        if (mots.isEmpty())
            break;
        // refuse also empties the lines already accepted, so a single bad line rejects the whole
        // list; its message counts lines from 1.
        auto refuse = [&](const QString& pourquoi) {
            liste.lignes.clear();
            liste.erreur = QStringLiteral("Ligne %1 refusée: %2").arg(n + 1).arg(pourquoi);
            return liste;
        };
        // Checked before a line is added, so at most MaxLignesMaj lines are accepted.
        if (liste.lignes.size() >= MaxLignesMaj)
            return refuse(QStringLiteral("trop de lignes"));
        if (mots.size() != 4)
            return refuse(QStringLiteral("4 mots attendus"));
        TLigneMaj l;
        l.nom = mots[0];
        if (!NomMajValide(l.nom))
            return refuse(QStringLiteral("nom de fichier"));
        const QString& cible = mots[1];
        // The first character of the target word picks the root: "v" for the data root, anything
        // else for the program root. The rest is the subfolder path: "v" alone is the data root
        // itself, and "pdoc\\img" gives program root + ["doc","img"]. mots[1] is never empty,
        // thanks to SkipEmptyParts.
        l.donnees = cible.front() == QLatin1Char('v');
        const QString reste = cible.mid(1);
        if (reste.startsWith(QLatin1Char('/')) || reste.startsWith(QLatin1Char('\\')))
            return refuse(QStringLiteral("dossier absolu"));
        // Both slash kinds separate components and empty ones are skipped, so "a//b" is "a/b";
        // each component must pass NomMajValide.
        for (const QString& c : reste.split(QRegularExpression(QStringLiteral("[/\\\\]")), Qt::SkipEmptyParts)) {
            if (!NomMajValide(c))
                return refuse(QStringLiteral("dossier"));
            l.sousDossier << c;
        }
        bool ok = false;
        l.taille = mots[2].toLongLong(&ok);
        // toLongLong accepts a leading "+", so that sign is refused separately, along with
        // negative sizes.
        if (!ok || l.taille < 0 || mots[2].startsWith(QLatin1Char('+')))
            return refuse(QStringLiteral("taille"));
        // Exactly 64 hex digits, which fromHex turns into the 32-byte digest compared in
        // Telecharge.
        if (!hex.match(mots[3]).hasMatch())
            return refuse(QStringLiteral("SHA-256"));
        l.sha256 = QByteArray::fromHex(mots[3].toLatin1());
        liste.lignes << l;
    }
    if (liste.lignes.isEmpty())
        liste.erreur = QStringLiteral("Liste vide");
    return liste;
}

QString CibleMaj(const TLigneMaj& ligne, int index, QString* erreur)
{
    auto refuse = [&](const QString& e) {
        if (erreur)
            *erreur = e;
        return QString();
    };
    // Index 0 always targets the running executable, whatever that line's name and folder say.
    const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    if (index == 0)
        return exe;
    const QString racine = Racine(ligne.donnees);
    QString chemin = racine;
    for (const QString& c : ligne.sousDossier)
        chemin += QLatin1Char('/') + c;
    chemin += QLatin1Char('/') + ligne.nom + (index <= 2 ? QStringLiteral("l") : QString());
    const QString canon = Canonique(chemin);
    const QString racineCanon = Canonique(racine);
    // The trailing "/" keeps a root such as "/x/data" from accepting "/x/data2/f", and it also
    // refuses the root itself; an empty canonical form, where no ancestor exists, is refused too.
    if (canon.isEmpty() || racineCanon.isEmpty() || !canon.startsWith(racineCanon + QLatin1Char('/')))
        return refuse(QStringLiteral("hors de son dossier"));
    if (canon == exe)
        return refuse(QStringLiteral("exécutable du programme"));
    if (erreur)
        erreur->clear();
    // The path as built is returned, not its canonical form; it has already passed both checks.
    return chemin;
}

void TMiseAJour::Ecrit(const QString& texte, const QString& couleur, bool ligne)
{
    // journal is optional: without it, progress messages are simply dropped.
    if (journal)
        journal(texte, couleur, ligne);
}

void TMiseAJour::Echoue()
{
    // Marks the run as failed and offers to open the home page for a full reinstall.
    m_echec = true;
    Ecrit(QStringLiteral("  -> Erreur"), QStringLiteral("red"));
    Ecrit(QStringLiteral("Mise à jour incomplète.."), QStringLiteral("red"), true);
    Ecrit(QStringLiteral("Télécharger et réinstaller ") + Titre, QStringLiteral("red"), true);
    if (Ui().Message(MsgQuestion, QStringLiteral("Télécharger ") + Titre + QStringLiteral(" maintenant ?")) == RepOui)
        OuvrirPage(PageAccueil());
}

bool TMiseAJour::Telecharge(const TLigneMaj& l, const QString& cible)
{
    const QFileInfo fi(cible);
    if (!QDir().mkpath(fi.absolutePath())) {
        Ecrit(QStringLiteral(" impossible de créer le dossier"), QStringLiteral("red"));
        Echoue();
        return false;
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so an
    // interrupted download leaves the old file in place.
    QSaveFile f(cible);
    if (!f.open(QIODevice::WriteOnly)) {
        Ecrit(QLatin1Char(' ') + f.errorString(), QStringLiteral("red"));
        Echoue();
        return false;
    }
    QCryptographicHash sha(QCryptographicHash::Sha256);
    // A write-only device handed to RequeteWeb. Each chunk is hashed and written to the file in
    // the same call, so the digest covers exactly the bytes written; reading is refused with -1.
    struct Verifie : QIODevice {
        QSaveFile* f;
        QCryptographicHash* h;
        qint64 readData(char*, qint64) override { return -1; }
        qint64 writeData(const char* d, qint64 n) override
        {
            h->addData(QByteArrayView(d, n));
            return f->write(d, n);
        }
    } sortie;
    sortie.f = &f;
    sortie.h = &sha;
    sortie.open(QIODevice::WriteOnly);
    const TReponseWeb r = RequeteWeb(AdresseFichierMaj(l.nom), false, &sortie, l.taille, progression);
    QString erreur = r.erreur;
    // Checks run in order: transfer error, then byte count, then digest. Only the first failure is
    // reported.
    if (erreur.isEmpty() && r.recus != l.taille)
        erreur = QStringLiteral("taille incorrecte");
    if (erreur.isEmpty() && sha.result() != l.sha256)
        erreur = QStringLiteral("contenu altéré (SHA-256)");
    if (!erreur.isEmpty()) {
        // After cancelWriting, the commit below discards the temporary file instead of replacing
        // the target, so the previous file stays.
        f.cancelWriting();
        f.commit();   // removes the temporary file
        Ecrit(QLatin1Char(' ') + erreur, QStringLiteral("red"));
        // Only m_echec is set, without Echoue's reinstall prompt; Lance stops the run on the false
        // return.
        m_echec = true;
        return false;
    }
    if (!f.commit()) {
        Ecrit(QLatin1Char(' ') + f.errorString(), QStringLiteral("red"));
        m_echec = true;
        return false;
    }
    // Sets exactly owner read/write plus read for group and others; no execute bit is granted.
    QFile::setPermissions(cible, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return true;
}

TJourDate TMiseAJour::Lance(bool dateOnly)
{
    // Counters and flags are reset here, so one object can run several times.
    m_telecharges = 0;
    m_programme = false;
    m_echec = false;
    const TReponseWeb r = RequeteWeb(AdresseSite(ListeMiseAJour), false, nullptr, MaxOctetsListeMaj);
    // A failed request puts its error in the list's error slot, and it is reported the same way as
    // a parse error.
    const TListeMaj liste = r.ok() ? LitListeMaj(r.corps) : TListeMaj{{}, r.erreur};
    if (!liste.erreur.isEmpty()) {
        Ecrit(QStringLiteral("Erreur sur connexion internet:"), QStringLiteral("red"), true);
        Ecrit(liste.erreur, QStringLiteral("red"), true);
        m_echec = true;
        return 0;
    }
    TJourDate dateServeur = 0;
    // Index drives the handling: 0 is the executable, 1–2 are package files named with "l", and
    // only 3 onward can be downloaded.
    for (int i = 0; i < liste.lignes.size(); ++i) {
        const TLigneMaj& l = liste.lignes[i];
        Ecrit(i == 0 ? QStringLiteral("Exécutable principal")
                     : i <= 2 ? QStringLiteral(" \"") + l.nom + QStringLiteral("l\"")
                              : QStringLiteral(" \"") + l.nom,
              QStringLiteral("black"), true);
        QString erreur;
        dateServeur = DateServeur(AdresseFichierMaj(l.nom), &erreur);
        // In date-only mode, the first line's server date is returned at once, whatever erreur
        // holds; no target is checked.
        if (dateOnly)
            return dateServeur;
        if (!erreur.isEmpty()) {
            Ecrit(QStringLiteral(" :  Fichier non trouvé"), QStringLiteral("red"));
            Echoue();
            return 0;
        }
        // Any refused target stops the whole run.
        const QString cible = CibleMaj(l, i, &erreur);
        if (cible.isEmpty()) {
            Ecrit(QStringLiteral(" :  ") + erreur, QStringLiteral("red"));
            Echoue();
            return 0;
        }
        const TJourDate locale = DateLocale(cible);
        // A local file not older than the server's copy is skipped.
        if (locale >= dateServeur) {
            Ecrit(QStringLiteral(" déjà à jour: ") + DateTexte(locale));
            continue;
        }
        // Package files are never replaced; they only raise m_programme, which leads to the prompt
        // after the loop.
        if (i <= 2) {
            // Comes with the program's package: announced, never replaced here.
            Ecrit(QStringLiteral(" :  plus récent sur le serveur"), QStringLiteral("black"));
            m_programme = true;
            continue;
        }
        // For files in the program root, the loop walks up to the deepest existing folder to test
        // write access. A protected location is skipped with a warning rather than failing the
        // run.
        if (!l.donnees) {
            QString d = QFileInfo(cible).absolutePath();
            while (!QFileInfo::exists(d))
                d = QFileInfo(d).absolutePath();
            if (!QFileInfo(d).isWritable() || (QFileInfo::exists(cible) && !QFileInfo(cible).isWritable())) {
                Ecrit(QStringLiteral(" :  dossier du programme protégé, ignoré"), QStringLiteral("orange"));
                continue;
            }
        }
        Ecrit(QStringLiteral(" :  Téléchargement"));
        // A failed download stops the run; files already replaced earlier in the loop stay
        // replaced.
        if (!Telecharge(l, cible))
            return 0;
        ++m_telecharges;
        Ecrit(QStringLiteral(" terminé"));
    }
    if (m_telecharges > 0)
        Ecrit(QStringLiteral("Téléchargement de %1 fichier%2 terminé.").arg(m_telecharges).arg(m_telecharges > 1 ? "s" : ""),
              QStringLiteral("green"), true);
    if (m_programme) {
        Ecrit(QStringLiteral("Une nouvelle version de ") + Titre + QStringLiteral(" est disponible sur le site."),
              QStringLiteral("black"), true);
        if (Ui().Message(MsgQuestion, QStringLiteral("Télécharger ") + Titre + QStringLiteral(" maintenant ?")) == RepOui)
            OuvrirPage(PageAccueil());
    }
    if (m_telecharges == 0 && !m_programme) {
        Ecrit(QStringLiteral("---"), QStringLiteral("black"), true);
        Ecrit(QStringLiteral("Aucune installation n'est nécessaire."), QStringLiteral("fuchsia"), true);
    }
    // This is the server date of the last line processed; every failure path above returns 0
    // instead.
    return dateServeur;
}

bool NouvelExe()
{
    QString erreur;
    // The server's "exe.tmp" is compared with the running executable's date; any error counts as
    // no new executable.
    const TJourDate serveur = DateServeur(AdresseFichierMaj(QStringLiteral("exe.tmp")), &erreur);
    return erreur.isEmpty() && serveur > DateLocale(QCoreApplication::applicationFilePath());
}

void NouvelleVersion(int niveau)
{
    // Both checks run before any request, so a refusal or being offline sends nothing.
    if (SecuWeb() || !EnLigne(true))
        return;
    // The callback runs later, so niveau is captured by value.
    RequeteWebAsync(AdresseSite(PageNouvelles), [niveau](const TReponseWeb& r) {
        if (!r.ok())
            return;
        const TVersionAnnoncee v = VersionAnnoncee(QString::fromUtf8(r.corps));
        bool propose = false;
        // The announced version is compared first; only when it is not newer, and only at niveau
        // 2, is the executable's date also checked.
        if (v.numero > VersionProgramme)
            propose = Ui().Message(MsgQuestion, QStringLiteral("Une nouvelle version est disponible.\r\rVersion installée :    ")
                                                     + TexteVersion(VersionProgramme) + QStringLiteral("\r")
                                                     + QStringLiteral("Version disponible: ") + v.texte
                                                     + QStringLiteral("\r\r") + QStringLiteral("Installer la nouvelle version ?"))
                == RepOui;
        else if (niveau == 2 && NouvelExe())
            propose = Ui().Message(MsgQuestion, QStringLiteral("Mise à jour disponible\r\rL'installer maintenant ?")) == RepOui;
        // The program comes from a package: its download page, tabs left open.
        if (propose)
            OuvrirPage(PageAccueil());
    }, 1 << 20);
}

void VoirEtat()
{
    if (SecuWeb() || !EnLigne(true))
        return;
    TMiseAJour m;
    // The first list line's server date; 0 means the list could not be fetched or read.
    const TJourDate serveur = m.Lance(true);
    if (!serveur) {
        Ui().Message(MsgErreur, QStringLiteral("Erreur sur connexion internet:\r") + QStringLiteral("date du serveur inconnue"));
        return;
    }
    // Compares the server date with NumeroMiseAJour and shows both as numbers and as dates.
    Ui().Message(MsgInformation,
                 QStringLiteral("\rDernières mises à jour:\r-   sur  le   serveur : ") + QString::number(serveur)
                     + QStringLiteral(" du ") + DateTexte(serveur) + QStringLiteral("\r") + QStringLiteral("- sur cet ordinateur: ")
                     + QString::number(NumeroMiseAJour) + QStringLiteral(" du ") + DateTexte(NumeroMiseAJour)
                     + QStringLiteral("\r\r") + Titre + QLatin1Char(' ')
                     + (serveur > NumeroMiseAJour ? QStringLiteral("n'est pas") : QStringLiteral("est"))
                     + QStringLiteral(" à jour."),
                 QStringLiteral("de mises à jour"));
}
