/*
 * Cuts texts into words and lines and makes small in-place edits, with 1-based positions and
 * numbers. Mot turns its option bits into a 256-entry separator set (SeparateursMot) and scans
 * word by word. LignesAvecFin splits text at CR LF, CR or LF and keeps each ending. Ligne, both
 * RangDansListe overloads and RetireLignesAvec rely on it, stripping endings with SansRetourFinal
 * where they compare. The other functions work alone on the string they are given.
 */
#include "core/Textes.h"

#include <QRegularExpression>

#include <bitset>

namespace {

using Separateurs = std::bitset<256>;

// Each byte of the C string sets its own bit. All the sets passed here are ASCII, so the uchar
// cast indexes the bit directly.
void Ajoute(Separateurs& set, const char* chars)
{
    for (const char* p = chars; *p; ++p)
        set.set(uchar(*p));
}

// The separator set of Mot, built bit after bit: a later "only" bit
// discards what the earlier ones chose.
Separateurs SeparateursMot(quint16 options)
{
    Separateurs set;
    Ajoute(set, "\t ");
    if (!(options & MotSansPonctuation))
        Ajoute(set, ",:;");
    if (options & MotPoint)
        Ajoute(set, ".");
    if (options & MotSymboles)
        Ajoute(set, "\"#&'()*+,-/:<=>^|~");
    if (options & MotLignes)
        Ajoute(set, "\r\n");
    // MotLignesSeules wipes everything set before, tab and space included. Only the later
    // MotParentheses and MotCrochets bits can add to it; MotAntislash wipes the set again and
    // keeps the backslash alone.
    if (options & MotLignesSeules) {
        set.reset();
        Ajoute(set, "\r\n");
    }
    if (options & MotParentheses)
        Ajoute(set, "()");
    if (options & MotCrochets)
        Ajoute(set, "/[]");
    if (options & MotAntislash) {
        set.reset();
        Ajoute(set, "\\");
    }
    return set;
}

bool EstSeparateur(const Separateurs& set, QChar c)
{
    // Characters from U+0100 up are never separators, whatever the options.
    return c.unicode() < 256 && set.test(c.unicode());
}

// The lines of a text, each with its line end (CR LF, CR or LF).
QStringList LignesAvecFin(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        // A CR followed by LF is one line end: the LF is taken into the same line before the cut.
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        lines << text.mid(start, i + 1 - start);
        start = i + 1;
    }
    // A last line without an ending is still kept, so "a\r\nb" gives "a\r\n" and "b".
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

} // namespace

QString Mot(int n, const QString& text, quint16 options)
{
    // The end of the text ends the last word even when a space is no
    // separator (options 32 and 256): the space the rest form ends with is
    // never part of a word.
    const Separateurs set = SeparateursMot(options);
    const qsizetype len = text.size();
    int count = 0;
    qsizetype i = 0;
    for (;;) {
        while (i < len && EstSeparateur(set, text.at(i)))
            ++i;
        // Running out of text after skipping separators means there are fewer than n words.
        if (i >= len)
            return {};
        const qsizetype start = i;
        while (i < len && !EstSeparateur(set, text.at(i)))
            ++i;
        ++count;
        // The count starts at 1, so n of 0 or less acts as 1. With default options, Mot(2, "a,
        // b;c") gives "b". With MotReste it gives "b;c " instead: from the word's start to the
        // end, plus one space.
        if (count >= n)
            return (options & MotReste) ? text.mid(start) + QLatin1Char(' ') : text.mid(start, i - start);
    }
}

QString Mots(int first, int last, const QString& text)
{
    // Built once and reused. Runs of blanks split the text, and SkipEmptyParts keeps leading or
    // trailing blanks from making empty words.
    static const QRegularExpression blancs(QStringLiteral("[ \t]+"));
    const QStringList words = text.split(blancs, Qt::SkipEmptyParts);
    first = qMax(first, 1);
    // The range is clamped to the words present: Mots(0, 5, "a b c") becomes words 1 to 3, "a b
    // c", and Mots(4, 5, "a b c") is empty.
    last = qMin<qsizetype>(last, words.size());
    if (last < first)
        return {};
    return words.mid(first - 1, last - first + 1).join(QLatin1Char(' '));
}

QString Ligne(int n, const QString& text)
{
    if (n < 1)
        return {};
    const QStringList lines = LignesAvecFin(text);
    if (n > lines.size())
        return {};
    // Every trailing CR and LF is stripped, so an empty line between two endings gives an empty
    // string, like a missing line does.
    return SansRetourFinal(lines.at(n - 1));
}

int RangDansListe(const QString& text, const QStringList& list, int flags)
{
    // Each flag lower-cases one side only. "Abc" with flag 1 matches the item "abc" but not "ABC";
    // flags 1 and 2 together compare without case.
    const QString wanted = (flags & RangTexteMinuscule) ? text.toLower() : text;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString& item = list.at(i);
        if ((flags & RangListeMinuscule) ? item.toLower() == wanted : item == wanted)
            return int(i + 1);
    }
    return 0;
}

int RangDansListe(const QString& text, const QString& lines, int flags)
{
    QStringList list;
    for (const QString& l : LignesAvecFin(lines))
        list << SansRetourFinal(l);
    return RangDansListe(text, list, flags);
}

QString CopieJusqua(const QString& sep, const QString& text, int from)
{
    // A from of 0 or less acts as 1; start is the 0-based index of that position.
    const qsizetype start = qMax(from, 1) - 1;
    if (start >= text.size())
        return {};
    // An empty sep counts as never found, so the whole rest is returned.
    const qsizetype end = sep.isEmpty() ? -1 : text.indexOf(sep, start);
    return end < 0 ? text.mid(start) : text.mid(start, end - start);
}

QString TexteApres(const QString& sep, const QString& text, bool strict)
{
    // An empty sep counts as absent too, giving empty with strict and the whole text without.
    const qsizetype at = sep.isEmpty() ? -1 : text.indexOf(sep);
    if (at < 0)
        return strict ? QString() : text;
    return text.mid(at + sep.size());
}

QString SansParentheses(const QString& text)
{
    QString s = text;
    // Each pass removes the first "(" with the first ")" after it: "x(a)y(b)" gives "xy". A "("
    // with no ")" after it ends the loop, and the 101-pass cap leaves any further groups in place.
    for (int groups = 0; groups < 101; ++groups) {
        const qsizetype open = s.indexOf(QLatin1Char('('));
        if (open < 0)
            break;
        const qsizetype close = s.indexOf(QLatin1Char(')'), open + 1);
        if (close < 0)
            break;
        s.remove(open, close - open + 1);
    }
    return s;
}

QString EntreParentheses(const QString& text)
{
    const qsizetype open = text.indexOf(QLatin1Char('('));
    if (open < 0)
        return {};
    const qsizetype close = text.indexOf(QLatin1Char(')'), open + 1);
    return close < 0 ? text.mid(open + 1) : text.mid(open + 1, close - open - 1);
}

int PositionNieme(const QString& sep, const QString& text, int n)
{
    if (sep.isEmpty() || n < 1)
        return 0;
    qsizetype at = -1;
    for (int k = 0; k < n; ++k) {
        // Each search starts one character after the previous match, so overlapping matches count:
        // "aa" in "aaa" for n = 2 is found at position 2.
        at = text.indexOf(sep, at + 1);
        if (at < 0)
            return 0;
    }
    return int(at + 1);
}

int CompteCar(QChar c, const QString& text)
{
    return int(text.count(c));
}

void RetireTout(QString& text, const QString& piece)
{
    if (!piece.isEmpty())
        text.remove(piece);
}

void Dedouble(QString& text, QChar c)
{
    QString out;
    out.reserve(text.size());
    for (const QChar ch : std::as_const(text)) {
        // The first c of a run is kept and each c right after it is skipped: "a,,,b" with ","
        // gives "a,b".
        if (ch == c && !out.isEmpty() && out.back() == c)
            continue;
        out += ch;
    }
    text = out;
}

void RetireLignesAvec(const QString& piece, QString& text)
{
    if (piece.isEmpty())
        return;
    QString out;
    for (const QString& line : LignesAvecFin(text)) {
        // Lines are tested without their ending, so a piece holding CR or LF never matches. Kept
        // lines keep their endings, so the text's other breaks are unchanged.
        if (!SansRetourFinal(line).contains(piece))
            out += line;
    }
    text = out;
}

void RetireFinaux(QString& text, QChar c)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == c)
        --end;
    text.truncate(end);
}

void RetireBords(QString& text, QChar c)
{
    RetireFinaux(text, c);
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == c)
        ++start;
    text.remove(0, start);
}

QString SansRetourFinal(const QString& text)
{
    qsizetype end = text.size();
    // Every trailing CR and LF is removed, in any mix and number.
    while (end > 0 && (text.at(end - 1) == QLatin1Char('\r') || text.at(end - 1) == QLatin1Char('\n')))
        --end;
    return text.left(end);
}

void SansFinNonAlpha(QString& text)
{
    qsizetype end = text.size();
    while (end > 0) {
        const QChar c = text.at(end - 1);
        if (c.isLetter() || c.isDigit() || c == QLatin1Char('_'))
            break;
        --end;
    }
    text.truncate(end);
}

QString DernierMot(const QString& text)
{
    const QString s = text.trimmed();
    // Texts shorter than 3 characters after trimming are returned whole, even "a=".
    if (s.size() < 3)
        return s;
    qsizetype at = s.size();
    while (at > 0) {
        const QChar c = s.at(at - 1);
        // The scan runs back from the end to the last separator: "x = 12" gives "12" and "a,b"
        // gives "b".
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char(' ')
            || c == QLatin1Char(',') || c == QLatin1Char('='))
            break;
        --at;
    }
    return s.mid(at).trimmed();
}

QString LignesEnTexte(const QString& text, const QString& sep)
{
    QString s = text;
    // LF is removed before CR is replaced, so CR LF becomes one sep, while a lone LF disappears
    // without one.
    s.remove(QLatin1Char('\n'));
    s.replace(QLatin1Char('\r'), sep);
    return s;
}

bool MemeTexte(const QString& a, const QString& b)
{
    return a.trimmed().toLower() == b.trimmed().toLower();
}

void RetireDeListe(const QString& text, QStringList& list)
{
    list.removeOne(text);
}

int LigneDe(const QString& piece, const QString& text)
{
    const qsizetype at = text.indexOf(piece);
    if (piece.isEmpty() || at < 0)
        return -1;
    return int(QStringView(text).left(at).count(QLatin1Char('\r')));
}

QString Repete(int n, QChar c)
{
    return n > 0 ? QString(n, c) : QString();
}

QString Espaces(int n)
{
    return Repete(n, QLatin1Char(' '));
}

void CompleteDroite(QString& text, int width)
{
    // Text already width characters long or longer is left unchanged.
    if (text.size() < width)
        text += Espaces(int(width - text.size()));
}
