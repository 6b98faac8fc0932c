/*
 * Maps numbers to texts through parallel lists. TWordString keeps Strings with two 16-bit keys, w0
 * and w1, at the same index, plus maxW, the largest w passed to addOrModif. TDWordString keeps
 * Strings with one 32-bit key in Items. The add, insert and delete helpers change every list
 * together, so index i always pairs a text with its keys. Lookups are linear and take the first
 * match. TDWordString streams its keys and then one CP1252 text of CR LF lines, and loading splits
 * that text back into lines.
 */
#include "core/WordString.h"

#include "core/Cp1252.h"

namespace {

// The list as one text, every line followed by CR LF.
QString TexteListe(const QStringList& lignes)
{
    QString s;
    for (const QString& l : lignes)
        s += l + QLatin1String("\r\n");
    return s;
}

// A line is the list's first or stands whole between two line breaks.
bool LigneExiste(const QStringList& lignes, const QString& a)
{
    if (lignes.isEmpty())
        return false;
    if (lignes.first() == a)
        return true;
    // In the joined text every line stands between an LF and a CR, so "\n" + a + "\r" matches only
    // a whole line: for "ab", "c", the text "ab\r\nc\r\n" contains "\nc\r". The first line has no
    // LF before it, so it is checked apart.
    return TexteListe(lignes).contains(QLatin1Char('\n') + a + QLatin1Char('\r'));
}

// Lines ended by CR, LF or CR LF; a last line needs no ending.
QStringList Lignes(const QString& texte)
{
    QStringList out;
    qsizetype debut = 0;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        // The ending is left out of each line. Empty lines between endings are kept, and a final
        // ending adds no empty last line.
        out.append(texte.mid(debut, i - debut));
        if (c == u'\r' && i + 1 < texte.size() && texte.at(i + 1) == u'\n')
            ++i;
        debut = i + 1;
    }
    if (debut < texte.size())
        out.append(texte.mid(debut));
    return out;
}

} // namespace

// ---- TWordString --------------------------------------------------------

void TWordString::_clear()
{
    Strings.clear();
    w0.clear();
    w1.clear();
    maxW = 0;
}

void TWordString::_add(quint16 w, quint16 x, const QString& a)
{
    Strings.append(a);
    w0.append(w);
    w1.append(x);
}

void TWordString::addOrModif(quint16 w, const QString& a)
{
    // maxW grows even when w already exists, and only _clear lowers it.
    if (w > maxW)
        maxW = w;
    // A new entry stores the trimmed text. An existing one whose text differs gains a space and
    // the untrimmed a: "Nord" with " Sud " becomes "Nord  Sud ".
    const QString net = a.trimmed();
    const qsizetype i = w0.indexOf(w);
    if (i < 0)
        _add(w, 0, net);
    else if (Strings.at(i) != net)
        Strings[i] += QLatin1Char(' ') + a;
}

void TWordString::ad(const QString& a)
{
    // With no entry yet, a is stored with keys 0. Otherwise it is added to the last text with no
    // separator.
    if (Strings.isEmpty())
        _add(0, 0, a);
    else
        Strings.last() += a;
}

void TWordString::_insert(int I, quint16 w, quint16 x, const QString& a)
{
    if (I < 0 || I > Strings.size())
        return;
    Strings.insert(I, a);
    w0.insert(I, w);
    w1.insert(I, x);
}

void TWordString::_delete(int I)
{
    if (I < 0 || I >= Strings.size())
        return;
    Strings.removeAt(I);
    w0.removeAt(I);
    w1.removeAt(I);
}

void TWordString::DeleteLast()
{
    // An empty list gives -1, which _delete ignores.
    _delete(int(Strings.size()) - 1);
}

QString TWordString::W2S(quint16 I) const
{
    const qsizetype i = w0.indexOf(I);
    return i < 0 ? QString() : Strings.at(i);
}

bool TWordString::S2W(const QString& a, quint16& wr0, quint16& wr1) const
{
    const qsizetype i = Strings.indexOf(a);
    if (i < 0)
        return false;
    wr0 = w0.at(i);
    wr1 = w1.at(i);
    return true;
}

quint16 TWordString::getIndex(quint16 w) const
{
    const qsizetype i = w0.indexOf(w);
    // 0xFFFF marks an absent w, and also an index too large for 16 bits.
    return i < 0 || i >= 0xFFFF ? 0xFFFF : quint16(i);
}

bool TWordString::SExiste(const QString& a) const
{
    return LigneExiste(Strings, a);
}

void TWordString::NewW(const QString& a, quint16 w00, quint16 w01)
{
    // The first exact match gets the new keys and keeps its place; an unknown text is appended
    // with them.
    const qsizetype i = Strings.indexOf(a);
    if (i < 0) {
        _add(w00, w01, a);
        return;
    }
    w0[i] = w00;
    w1[i] = w01;
}

// ---- TDWordString -------------------------------------------------------

void TDWordString::_clear()
{
    Strings.clear();
    Items.clear();
}

void TDWordString::_add(quint32 dw, const QString& a)
{
    Strings.append(a);
    Items.append(dw);
}

quint32 TDWordString::UnAdd()
{
    if (Strings.isEmpty())
        return 0;
    Strings.removeLast();
    // The text and its key are removed together. The key is returned, or 0 when the list is empty.
    return Items.takeLast();
}

void TDWordString::ad(const QString& a)
{
    if (Strings.isEmpty())
        _add(0, a);
    else
        Strings.last() += a;
}

void TDWordString::_insert(int I, quint32 dw, const QString& a)
{
    if (I < 0 || I > Strings.size())
        return;
    Strings.insert(I, a);
    Items.insert(I, dw);
}

void TDWordString::_delete(int I)
{
    if (I < 0 || I >= Strings.size())
        return;
    Strings.removeAt(I);
    Items.removeAt(I);
}

QString TDWordString::dW2S(quint32 I) const
{
    const qsizetype i = Items.indexOf(I);
    return i < 0 ? QString() : Strings.at(i);
}

bool TDWordString::S2dW(const QString& a, quint32& dwr, bool nc) const
{
    for (qsizetype i = 0; i < Strings.size(); ++i)
        if (Strings.at(i).compare(a, nc ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0) {
            dwr = Items.at(i);
            return true;
        }
    return false;
}

bool TDWordString::SExiste(const QString& a) const
{
    return LigneExiste(Strings, a);
}

void TDWordString::_LoadFromStream(ByteReader& ms)
{
    _clear();
    const quint16 n = ms.u16();
    // Each key takes four bytes, so only as many keys are read as the remaining bytes hold.
    const qsizetype lisibles = qMin<qsizetype>(n, ms.remaining() / 4);
    QList<quint32> cles;
    cles.reserve(lisibles);
    for (qsizetype i = 0; i < lisibles; ++i)
        cles.append(ms.u32());
    QString texte;
    // When the keys are cut short the text is not read at all. Strings then ends empty, and the
    // resize below drops the keys that were read.
    if (lisibles < n) {
        ms.fail();
    } else {
        // Read by hand so that a cut text still gives its first lines.
        const quint16 longueur = ms.u16();
        // A text shorter than its length is decoded as far as it goes, so its complete lines still
        // load.
        const qsizetype presents = qMin<qsizetype>(longueur, ms.remaining());
        texte = Cp1252::Decode(ms.bytes(presents));
        if (presents < longueur)
            ms.fail();
    }
    Strings = Lignes(texte);
    // Lines and keys stay parallel: a line without a stored key gets 0.
    cles.resize(Strings.size());
    Items = cles;
}

void TDWordString::_SaveToStream(ByteWriter& ms) const
{
    // Only whole lines that fit the counted string (and the 16-bit count)
    // are written, so that reading back never pairs a key with a cut line.
    QByteArray texte;
    qsizetype n = 0;
    // Writing stops at the first line that would push the text past 65535 bytes, so shorter lines
    // after it are not written either. n then counts only the written lines.
    for (; n < Strings.size() && n < 0xFFFF; ++n) {
        const QByteArray ligne = Cp1252::Encode(Strings.at(n)) + "\r\n";
        if (texte.size() + ligne.size() > 0xFFFF)
            break;
        texte += ligne;
    }
    ms.u16(quint16(n));
    for (qsizetype i = 0; i < n; ++i)
        ms.u32(Items.at(i));
    // The loop keeps texte at 65535 bytes or less, so its length fits the 16-bit field.
    ms.u16(quint16(texte.size()));
    ms.bytes(texte);
}
