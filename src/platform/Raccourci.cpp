/*
 * Writes freedesktop desktop entries into the desktop folder, which tests can point elsewhere
 * through PoseDossierBureau. ValeurDesktop escapes any value written into an entry. ExecDesktop
 * first quotes the arguments for the Exec line and then passes the whole line through
 * ValeurDesktop. CreeRaccourci checks the name and refuses any name that RaccourciExiste already
 * finds. It then builds the entry text and creates the file only if no file of that name exists,
 * removing it again when the write fails.
 */
#include "platform/Raccourci.h"

#include "platform/Plateforme.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace Plateforme {

namespace {

// The folder set by tests lives in a function-local static; while it is empty, Bureau falls back
// to the user's own desktop.
QString& DossierBureauTests()
{
    static QString d;
    return d;
}

} // namespace

void PoseDossierBureau(const QString& dossier)
{
    DossierBureauTests() = dossier;
}

QString Bureau()
{
    return DossierBureauTests().isEmpty() ? DossierBureau() : DossierBureauTests();
}

// Each character is escaped on its own: a tab followed by "b\c" becomes "\tb\\c".
QString ValeurDesktop(const QString& texte)
{
    QString r;
    for (QChar c : texte) {
        switch (c.unicode()) {
        case '\\': r += QLatin1String("\\\\"); break;
        case '\n': r += QLatin1String("\\n"); break;
        case '\r': r += QLatin1String("\\r"); break;
        case '\t': r += QLatin1String("\\t"); break;
        default: r += c; break;
        }
    }
    // A leading blank would be lost.
    if (r.startsWith(QLatin1Char(' ')))
        r.replace(0, 1, QLatin1String("\\s"));
    return r;
}

QString ExecDesktop(const QStringList& arguments)
{
    // Any of these characters in an argument makes it quoted.
    static const QString reserves = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QStringList parties;
    for (const QString& a : arguments) {
        // An empty argument is quoted too, so it stays one empty word ("") rather than vanishing.
        bool citer = a.isEmpty();
        for (QChar c : a)
            citer = citer || reserves.contains(c);
        QString p;
        for (QChar c : a) {
            // "%" opens a field code in Exec, so it is doubled whether quoted or not.
            if (c == QLatin1Char('%'))
                p += QLatin1String("%%");
            else if (citer && (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\')))
                p += QLatin1Char('\\') + c;
            else
                p += c;
        }
        parties.append(citer ? QLatin1Char('"') + p + QLatin1Char('"') : p);
    }
    // Example: /opt/mes ruches/t$x is quoted for its blank and its "$" is escaped, giving
    // "/opt/mes ruches/t\$x". ValeurDesktop then doubles the backslash, so the line holds
    // "/opt/mes ruches/t\\$x".
    return ValeurDesktop(parties.join(QLatin1Char(' ')));
}

bool RaccourciExiste(const QString& nom)
{
    const QDir bureau(Bureau());
    // Hidden and system entries are listed too, so a hidden "Ruches.LNK" still blocks the name
    // "ruches".
    for (const QString& f : bureau.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (f.compare(nom + QStringLiteral(".desktop"), Qt::CaseInsensitive) == 0
            || f.compare(nom + QStringLiteral(".lnk"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool CreeRaccourci(const QString& cible, const QString& nom, const QString& icone)
{
    const QString bureau = Bureau();
    // Refuses an empty name, a name holding "/", an empty target, a desktop folder that cannot be
    // made, or a name already in use.
    if (nom.isEmpty() || nom.contains(QLatin1Char('/')) || cible.isEmpty() || !QDir().mkpath(bureau)
        || RaccourciExiste(nom))
        return false;
    const QFileInfo fi(cible);
    const QString absolu = fi.absoluteFilePath();
    QString t = QStringLiteral("[Desktop Entry]\n");
    t += QStringLiteral("Version=1.0\n");
    t += QStringLiteral("Name=") + ValeurDesktop(nom) + QLatin1Char('\n');
    t += QStringLiteral("Comment=") + ValeurDesktop(QStringLiteral("Emplacement: ") + QDir::toNativeSeparators(absolu))
        + QLatin1Char('\n');
    // A folder becomes a Link to its file URL. FullyEncoded writes a blank in the path as %20.
    if (fi.isDir()) {
        t += QStringLiteral("Type=Link\n");
        t += QStringLiteral("URL=") + ValeurDesktop(QUrl::fromLocalFile(absolu).toString(QUrl::FullyEncoded))
            + QLatin1Char('\n');
        t += QStringLiteral("Icon=folder\n");
    } else {
        t += QStringLiteral("Type=Application\n");
        // The program is launched with no further argument; Path makes its own folder the working
        // folder.
        t += QStringLiteral("Exec=") + ExecDesktop({absolu}) + QLatin1Char('\n');
        t += QStringLiteral("Path=") + ValeurDesktop(fi.absolutePath()) + QLatin1Char('\n');
        if (!icone.isEmpty())
            t += QStringLiteral("Icon=") + ValeurDesktop(QFileInfo(icone).absoluteFilePath()) + QLatin1Char('\n');
        t += QStringLiteral("Terminal=false\n");
    }
    QFile f(QDir(bureau).filePath(nom + QStringLiteral(".desktop")));
    // NewOnly: never over a file that appeared meanwhile.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    const QByteArray octets = t.toUtf8();
    // On a short or failed write the partial file is removed, so that RaccourciExiste does not
    // later block the name.
    if (f.write(octets) != octets.size() || !f.flush()) {
        f.close();
        f.remove();
        return false;
    }
    // Mode 0755: only the owner may write; everyone may read and run it.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                     | QFile::ReadOther | QFile::ExeOther);
    return true;
}

} // namespace Plateforme
