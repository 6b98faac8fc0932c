#include "core/Cp1252.h"

#include <array>

namespace {

// 0x80..0x9F; the rest of the page is Latin-1 and maps to itself.
constexpr std::array<char16_t, 32> kHaut = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

namespace Cp1252 {

QChar VersUnicode(uchar byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return QChar(kHaut[byte - 0x80]);
    return QChar(byte);
}

uchar VersOctet(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return uchar(u);
    for (int i = 0; i < int(kHaut.size()); ++i)
        if (kHaut[i] == u)
            return uchar(0x80 + i);
    return '?';
}

QString Decode(const QByteArray& bytes)
{
    QString out;
    out.resize(bytes.size());
    QChar* d = out.data();
    for (int i = 0; i < bytes.size(); ++i)
        d[i] = VersUnicode(uchar(bytes[i]));
    return out;
}

QByteArray Encode(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A character outside the basic plane is one '?', not two.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        out.append(char(VersOctet(c)));
    }
    return out;
}

QString Tronque(const QString& text, int maxBytes)
{
    if (maxBytes <= 0)
        return {};
    // One character is one byte, except a surrogate pair (one '?').
    int bytes = 0;
    int i = 0;
    while (i < text.size() && bytes < maxBytes) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        ++i;
        ++bytes;
    }
    return text.left(i);
}

} // namespace Cp1252
