/*
 * File and folder helpers over paths written with either separator: each entry point first turns
 * backslashes into slashes through CheminLocal. Listings go through Entrees, which applies one
 * wildcard pattern, leaves out dot entries and sorts with TrieNoms, so results do not follow the
 * file system's order. Copies go through CopieDansFichier, which writes with TEcritureSure and
 * keeps the source's modification date.
 */
#include "core/Fichiers.h"

#include "core/Dialogue.h"
#include "platform/EcritureSure.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace {

// Names in an order that does not depend on the file system.
void TrieNoms(QStringList& names)
{
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        // Names are compared case-insensitively first, with the plain comparison as a tie-break,
        // so "Ruche" and "ruche" still keep a fixed order.
        const int c = QString::compare(a, b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
}

QStringList Entrees(const QString& folder, const QString& pattern, QDir::Filters filters)
{
    QString p = pattern.isEmpty() ? QStringLiteral("*") : pattern;
    // "*.*" means every file there, with or without an extension.
    if (p == QLatin1String("*.*"))
        p = QStringLiteral("*");
    QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    // No QDir::Hidden: names beginning with "." stay out.
    QStringList names = dir.entryList(QStringList{p}, filters | QDir::NoDotAndDotDot);
    TrieNoms(names);
    return names;
}

void DecoupeMasque(const QString& mask, QString& folder, QString& pattern)
{
    const QString m = CheminLocal(mask);
    const qsizetype slash = m.lastIndexOf(QLatin1Char('/'));
    // The mask "C:\data\*.ruc" splits into "C:/data/" and "*.ruc". Without a slash the folder is
    // empty, which Entrees reads as the current folder.
    folder = slash < 0 ? QString() : m.left(slash + 1);
    pattern = m.mid(slash + 1);
}

bool CopieDansFichier(const QString& from, const QString& to)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // Written beside the target and renamed over it: a failed copy never
    // leaves a truncated target.
    TEcritureSure out(to);
    if (!out.Ouvre())
        return false;
    QByteArray chunk;
    while (!(chunk = in.read(1 << 16)).isEmpty()) {
        if (!out.Ecrit(chunk))
            return false;
    }
    // QFile::read also gives an empty chunk on error, so reaching the end of the loop alone does
    // not prove the whole source was read.
    if (in.error() != QFileDevice::NoError || !out.Valide())
        return false;
    // Keep the date: the date a hive entered the cellar is its file's date.
    QFile done(to);
    // Setting the time needs an open file, and opening for append leaves the content alone. If
    // this step fails, the copy still counts as done.
    if (done.open(QIODevice::Append))
        done.setFileTime(QFileInfo(from).lastModified(), QFileDevice::FileModificationTime);
    return true;
}

} // namespace

QString CheminLocal(const QString& path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

qint64 TailleFichier(const QString& path)
{
    const QFileInfo fi(CheminLocal(path));
    // Gives -1 for a folder or a missing path, so PetitFichier counts neither as small.
    return fi.isFile() ? fi.size() : -1;
}

bool PetitFichier(const QString& path)
{
    const qint64 size = TailleFichier(path);
    return size >= 0 && size < 400;
}

QString NomSansExtension(const QString& path, bool slashes)
{
    Q_UNUSED(slashes) // both separators are always accepted
    const QString p = CheminLocal(path);
    QString name = p.mid(p.lastIndexOf(QLatin1Char('/')) + 1);
    // Only a dot in the last name counts: "a.b/c" gives "c", and "x/b.c.d" gives "b.c".
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    return name;
}

bool EffaceFichier(const QString& path)
{
    const QString p = CheminLocal(path);
    const QFileInfo fi(p);
    if (!fi.isFile() && !fi.isSymLink())
        return false;
    return QFile::remove(p);
}

bool CopieFichier(const QString& from, const QString& to, bool overwrite)
{
    const QString source = CheminLocal(from);
    const QString target = CheminLocal(to);
    const QFileInfo si(source);
    if (!si.isFile())
        return false;
    const QFileInfo ti(target);
    QString raison;
    // An existing target with overwrite off gets a stated reason. Equal canonical paths mean one
    // file, which counts as copied without being touched. A folder as target, or a failed copy,
    // gets the message without a reason.
    if (ti.exists() && !overwrite)
        raison = QStringLiteral("\r\rLe fichier existe déjà.");
    else if (ti.exists() && ti.canonicalFilePath() == si.canonicalFilePath())
        return true; // already itself
    else if (!ti.isDir() && CopieDansFichier(source, target))
        return true;
    Ui().Message(MsgAvertissement, QStringLiteral("Le fichier \r") + from
                                       + QStringLiteral("\rn'a pu être recopié vers\r") + to + raison);
    return false;
}

QString ListeFichiers(const QString& mask, const QString& excluded, const QString& sep)
{
    QString folder, pattern;
    DecoupeMasque(mask, folder, pattern);

    QSet<QString> exclus;
    QString cuts = excluded;
    if (!sep.isEmpty())
        cuts.replace(sep, QStringLiteral("\r"));
    cuts.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    // Exclusions may be split by sep, line feeds or carriage returns, and are compared in lower
    // case against names without their extension. With sep ";", excluding "Ruche1;ruche2" from the
    // files Ruche1.dat and Ruche3.dat gives "ruche3;".
    for (const QString& item : cuts.split(QLatin1Char('\r'), Qt::SkipEmptyParts))
        exclus.insert(item.toLower());

    QString out;
    for (const QString& file : Entrees(folder, pattern, QDir::Files)) {
        const QString name = NomSansExtension(file).toLower();
        if (!exclus.contains(name))
            out += name + sep;
    }
    return out;
}

QString ListeFichiers(const QString& folder, const QString& pattern)
{
    return Entrees(CheminLocal(folder), pattern, QDir::AllEntries).join(QLatin1Char('\r'));
}

QString SousDossiers(const QString& folder, const QString& sep)
{
    return Entrees(CheminLocal(folder), QStringLiteral("*"), QDir::Dirs).join(sep);
}

bool CreeDossier(const QString& path)
{
    return QDir().mkdir(CheminLocal(path));
}

bool DossierVide(const QString& folder)
{
    // Hidden and system entries count, so a folder holding only a hidden file is not empty.
    return QDir(CheminLocal(folder)).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden
                                              | QDir::System);
}
