/*
 * Turns a whole apiary (TOBox) or a single hive (TFigure) into JSON text built by hand, with no
 * JSON library. Small helpers write quoted strings, reals, unsigned integer arrays and key
 * prefixes. One hive builder serves both outputs: a lone hive at no margin, or each hive of the
 * apiary nested under "Ruches" two spaces in. CommandeDump parses the command words, reads the
 * file with LitFichierRucher, unpacks it with a TOBox and prints one of the two forms.
 */
#include "model/DumpJson.h"

#include "model/Figure.h"
#include "model/OBox.h"

#include <QTextStream>

#include <memory>

#include <charconv>
#include <cmath>

namespace {

QString Texte(const QString& s)
{
    QString r;
    r.reserve(s.size() + 2);
    r += QLatin1Char('"');
    for (QChar c : s) {
        switch (c.unicode()) {
        case '"': r += QLatin1String("\\\""); break;
        case '\\': r += QLatin1String("\\\\"); break;
        case '\n': r += QLatin1String("\\n"); break;
        case '\r': r += QLatin1String("\\r"); break;
        case '\t': r += QLatin1String("\\t"); break;
        default:
            if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0))
                r += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                r += c;
        }
    }
    r += QLatin1Char('"');
    return r;
}

// The shortest decimal form that reads back as the same single.
QString Reel(float v)
{
    // JSON has no NaN or infinity, so those become null.
    if (!std::isfinite(v))
        return QStringLiteral("null");
    char buf[64];
    // std::to_chars with no format gives the shortest form that reads back the same; 64 bytes is
    // ample for any float.
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    QString s = QString::fromLatin1(buf, res.ptr - buf);
    // Keeps the value visibly real: to_chars writes 1.0f as "1", which becomes "1.0", while
    // "1e+20" already reads as a real and is left alone.
    if (!s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('e')))
        s += QLatin1String(".0");
    return s;
}

// Writes any iterable container of integers as "[a, b]", and an empty one as "[]". Each element
// goes through quint64, so a negative element prints as its unsigned quint64 conversion.
template <typename Conteneur>
QString Nombres(const Conteneur& c)
{
    QString s = QStringLiteral("[");
    bool premier = true;
    for (auto v : c) {
        if (!premier)
            s += QStringLiteral(", ");
        premier = false;
        s += QString::number(quint64(v));
    }
    return s + QLatin1Char(']');
}

// Builds the "name": prefix; nom is taken as Latin-1.
QString Cle(const char* nom)
{
    return QLatin1Char('"') + QLatin1String(nom) + QStringLiteral("\": ");
}

// One visit: its raw byte and word slots as arrays, then Pool and Rem, which are parsed out of the
// visit's text through a TVisite rather than taken from TVisData fields.
QString Visite(const TVisData& d)
{
    TVisite v;
    v.LitTexte(d.Texte());
    return QLatin1Char('{') + Cle("db") + Nombres(d.db) + QStringLiteral(", ") + Cle("dw") + Nombres(d.dw)
        + QStringLiteral(", ") + Cle("Pool") + Texte(v.Pool) + QStringLiteral(", ") + Cle("Rem") + Texte(v.Rem)
        + QLatin1Char('}');
}

// marge is the indent of the line the hive starts on. sep ends a group of keys and starts a new
// line one space deeper. Visits sit two spaces past marge, one per line, and an empty visit list
// stays "[]" on the same line.
QString Ruche(const TFigure& F, const QString& marge)
{
    const QString sep = QStringLiteral(",\n") + marge + QLatin1Char(' ');
    QString s(QLatin1Char('{'));
    // Coordinates go through quint16, so a negative one shows as its 16-bit unsigned value: -1
    // prints as 65535.
    s += Cle("X") + QString::number(quint16(F.Pos.x())) + QStringLiteral(", ");
    s += Cle("Y") + QString::number(quint16(F.Pos.y())) + QStringLiteral(", ");
    // cTyp is a single character, written as a one-character string.
    s += Cle("cTyp") + Texte(QString(F.cTyp)) + QStringLiteral(", ");
    s += Cle("NomR") + Texte(F.NomR) + sep;
    s += Cle("Dessin") + Nombres(F.Dessin) + sep;
    s += Cle("Reine") + Nombres(F.BlocReine) + sep;
    s += Cle("ColRuche") + QString::number(F.ColRuche) + QStringLiteral(", ");
    s += Cle("idRempliss") + QString::number(F.idRempliss) + QStringLiteral(", ");
    s += Cle("idContour") + QString::number(F.idContour) + sep;
    s += Cle("PropRuche") + Nombres(F.PropRuche) + sep;
    s += Cle("Cadres") + Nombres(F.Cadres) + sep;
    s += Cle("OldNames") + Texte(F.OldNames) + QStringLiteral(", ");
    s += Cle("Hausses") + Texte(F.Hausses) + QStringLiteral(", ");
    s += Cle("attribRn") + Texte(F.attribRn) + sep;
    s += Cle("Visites") + QLatin1Char('[');
    for (qsizetype i = 0; i < F.Visites.Items.size(); ++i) {
        s += (i == 0 ? QStringLiteral("\n") : QStringLiteral(",\n")) + marge + QStringLiteral("  ");
        s += Visite(F.Visites.Items.at(i));
    }
    if (!F.Visites.Items.isEmpty())
        s += QLatin1Char('\n') + marge + QLatin1Char(' ');
    s += QStringLiteral("]}");
    return s;
}

} // namespace

QString JsonRuche(const TFigure& F)
{
    // A lone hive at no margin, closed by a newline.
    return Ruche(F, {}) + QLatin1Char('\n');
}

QString JsonRucher(const TOBox& b)
{
    const QString sep = QStringLiteral(",\n ");
    QString s(QLatin1Char('{'));
    s += Cle("version") + QString::number(b.Version) + QStringLiteral(", ");
    s += Cle("idFond") + QString::number(b.idFond) + QStringLiteral(", ");
    s += Cle("Modified") + QString::number(b.Modified ? 1 : 0) + QStringLiteral(", ");
    s += Cle("DCreation") + QString::number(b.DCreation) + QStringLiteral(", ");
    s += Cle("DepuisLe") + QString::number(b.DepuisLe) + sep;
    s += Cle("ImgFond") + Texte(b.ImgFond) + QStringLiteral(", ");
    s += Cle("Nom") + Texte(b.Nom) + QStringLiteral(", ");
    // Lat and Long go through Reel, so they print as null when not finite.
    s += Cle("Lat") + Reel(b.Lat) + QStringLiteral(", ");
    s += Cle("Long") + Reel(b.Long) + QStringLiteral(", ");
    s += Cle("ImgH") + QString::number(b.ImgH) + QStringLiteral(", ");
    s += Cle("ImgW") + QString::number(b.ImgW) + sep;
    s += Cle("Modif") + QLatin1Char('[');
    for (int i = 0; i < b.Modif.Count(); ++i) {
        if (i)
            s += QStringLiteral(", ");
        // The three modification lists are read by the same index up to Modif.Count(). slm is read
        // with value(), which gives an empty string for a missing index, while Dates and Actions
        // use at().
        s += QLatin1Char('{') + Cle("date") + QString::number(b.Modif.Dates.at(i)) + QStringLiteral(", ")
            + Cle("action") + Texte(QString(b.Modif.Actions.at(i))) + QStringLiteral(", ") + Cle("ruches")
            + Texte(b.Modif.slm.value(i)) + QLatin1Char('}');
    }
    s += QLatin1Char(']') + sep;
    s += Cle("DatesVisit") + Nombres(b.DatesVisit.Items) + sep;
    s += Cle("Segs") + Nombres(b.Segs.Items) + sep;
    s += Cle("Flood") + Nombres(b.Flood.Items) + sep;
    s += Cle("Txt") + QLatin1Char('[');
    for (int i = 0; i < b.Txt.Count(); ++i) {
        if (i)
            s += QStringLiteral(", ");
        // Items.value(i) likewise gives 0 when no key exists at i.
        s += QLatin1Char('{') + Cle("key") + QString::number(b.Txt.Items.value(i)) + QStringLiteral(", ")
            + Cle("text") + Texte(b.Txt.Strings.at(i)) + QLatin1Char('}');
    }
    s += QLatin1Char(']') + sep;
    s += Cle("Ruches") + QLatin1Char('[');
    for (int i = 0; i < b.Ruches.Count(); ++i) {
        // Each hive starts on a new line two spaces in, and its inner lines use the margin "  ".
        s += (i == 0 ? QStringLiteral("\n  ") : QStringLiteral(",\n  "));
        s += Ruche(*b.Ruches.Items.at(i), QStringLiteral("  "));
    }
    if (b.Ruches.Count())
        s += QStringLiteral("\n ");
    s += QStringLiteral("]}\n");
    return s;
}

// Returns the exit code. Options may come before or after the file name. The first word not
// starting with "--" is the file; a second plain word or an unknown option is an error.
int CommandeDump(const QStringList& args, QTextStream& out, QTextStream& err)
{
    bool ruche = false;
    int version = VersionStructure;
    QString fichier;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == QLatin1String("--hive")) {
            ruche = true;
        } else if (a == QLatin1String("--version")) {
            bool ok = false;
            // A missing number leaves ok false, so a trailing "--version" is refused just like
            // "--version abc" or "--version 0".
            version = i + 1 < args.size() ? args.at(++i).toInt(&ok) : 0;
            if (!ok || version < 1 || version > VersionStructure) {
                err << "tavorin dump: --version attend un nombre de 1 à " << VersionStructure << Qt::endl;
                return 1;
            }
        } else if (fichier.isEmpty() && !a.startsWith(QLatin1String("--"))) {
            fichier = a;
        } else {
            err << "tavorin dump: argument inattendu : " << a << Qt::endl;
            return 1;
        }
    }
    if (fichier.isEmpty()) {
        err << "usage: tavorin dump [--hive --version N] FICHIER" << Qt::endl;
        return 1;
    }
    QByteArray data;
    if (!LitFichierRucher(fichier, data)) {
        err << "tavorin dump: impossible de lire " << fichier << Qt::endl;
        return 1;
    }
    TOBox b;
    if (ruche) {
        ByteReader ms(data);
        // The chosen version is used only on this path; UnPack below takes no version argument. F
        // is released by the unique_ptr.
        std::unique_ptr<TFigure> F(b.UnPackRuche(ms, PourInspection, version));
        if (!F) {
            err << "tavorin dump: " << fichier << " n'est pas une ruche lisible en version " << version << Qt::endl;
            return 1;
        }
        out << JsonRuche(*F);
        return 0;
    }
    if (!b.UnPack(data)) {
        // After a failed unpack, a Version above the supported one gets its own message, so a
        // newer file is told apart from an unreadable one.
        if (b.Version > VersionStructure)
            err << "tavorin dump: " << fichier << " est de la version " << b.Version
                << ", postérieure à la version " << VersionStructure << Qt::endl;
        else
            err << "tavorin dump: " << fichier << " n'est pas un fichier de rucher lisible" << Qt::endl;
        return 1;
    }
    out << JsonRucher(b);
    return 0;
}
