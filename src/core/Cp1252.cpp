#include "core/Cp1252.h"

#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// 0x80..0x9F; the rest of the page is Latin-1 and maps to itself.
constexpr std::array<char16_t, 32> kHaut = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The whole page, one entry a byte: decoding is one load a character.
constexpr std::array<char16_t, 256> TablePage()
{
    std::array<char16_t, 256> t{};
    for (int i = 0; i < 256; ++i)
        t[size_t(i)] = i >= 0x80 && i <= 0x9F ? kHaut[size_t(i - 0x80)] : char16_t(i);
    return t;
}
constexpr std::array<char16_t, 256> kPage = TablePage();

// True when the character is its own byte (ASCII and the Latin-1 upper half).
inline bool Direct(char16_t u)
{
    return u < 0x80 || (u >= 0xA0 && u <= 0xFF);
}

inline uchar OctetHaut(char16_t u)
{
    for (int i = 0; i < int(kHaut.size()); ++i)
        if (kHaut[size_t(i)] == u)
            return uchar(0x80 + i);
    return '?';
}

#if defined(__SSE2__)
// Lanes (of eight characters) that are their own byte: high byte zero and
// not 0x80..0x9F.
inline int MasqueDirect16(__m128i v)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i latin1 = _mm_cmpeq_epi16(_mm_and_si128(v, _mm_set1_epi16(short(0xFF00))), zero);
    const __m128i c1 = _mm_cmpeq_epi16(_mm_and_si128(v, _mm_set1_epi16(0x00E0)), _mm_set1_epi16(0x0080));
    return _mm_movemask_epi8(_mm_andnot_si128(c1, latin1));
}
#endif

// Length of the leading run of characters that are their own byte.
inline qsizetype RunDirect(const char16_t* s, qsizetype n)
{
    qsizetype i = 0;
#if defined(__SSE2__)
    while (i + 8 <= n
           && MasqueDirect16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i))) == 0xFFFF)
        i += 8;
#endif
    while (i < n && Direct(s[i]))
        ++i;
    return i;
}

#if defined(__SSE2__)
// Sixteen bytes at s decoded to d; false, nothing written, when one of them
// is in 0x80..0x9F and must go through the table.
inline bool Direct16(char16_t* d, const uchar* s)
{
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    const __m128i c1 = _mm_cmpeq_epi8(_mm_and_si128(v, _mm_set1_epi8(char(0xE0))), _mm_set1_epi8(char(0x80)));
    if (_mm_movemask_epi8(c1) != 0)
        return false;
    const __m128i zero = _mm_setzero_si128();
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_unpacklo_epi8(v, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 8), _mm_unpackhi_epi8(v, zero));
    return true;
}

// The same for eight bytes.
inline bool Direct8(char16_t* d, const uchar* s)
{
    const __m128i v = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(s));
    const __m128i c1 = _mm_cmpeq_epi8(_mm_and_si128(v, _mm_set1_epi8(char(0xE0))), _mm_set1_epi8(char(0x80)));
    if ((_mm_movemask_epi8(c1) & 0xFF) != 0)
        return false;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_unpacklo_epi8(v, _mm_setzero_si128()));
    return true;
}
#endif

// n bytes at s decoded into the n characters at d.
void DecodeVers(char16_t* d, const uchar* s, qsizetype n)
{
    qsizetype i = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time; a byte of 0x80..0x9F sends its sixteen
    // through the table.
    while (i + 16 <= n) {
        if (!Direct16(d + i, s + i))
            for (const qsizetype fin = i + 16; i < fin; ++i)
                d[i] = kPage[s[i]];
        else
            i += 16;
    }
    // The rest: the last sixteen (or eight) bytes again, overlapping what
    // is done with the same characters, rather than one at a time.
    if (i < n && n >= 16 && Direct16(d + n - 16, s + n - 16))
        return;
    if (i + 8 <= n && Direct8(d + i, s + i))
        i += 8;
    // Only when no more than those eight are left: all before is done.
    if (i < n && n - i <= 8 && n >= 8 && Direct8(d + n - 8, s + n - 8))
        return;
#endif
    for (; i < n; ++i)
        d[i] = kPage[s[i]];
}

} // namespace

namespace Cp1252 {

QChar VersUnicode(uchar byte)
{
    return QChar(kPage[byte]);
}

uchar VersOctet(QChar c)
{
    const char16_t u = c.unicode();
    return Direct(u) ? uchar(u) : OctetHaut(u);
}

QString Decode(const char* p, qsizetype n)
{
    if (n <= 0)
        return {};
    QString out(n, Qt::Uninitialized);
    DecodeVers(reinterpret_cast<char16_t*>(out.data()), reinterpret_cast<const uchar*>(p), n);
    return out;
}

void DecodeDans(QString& out, const char* p, qsizetype n)
{
    n = qMax<qsizetype>(n, 0);
    if (!out.isDetached() || out.capacity() < n) {
        out = Decode(p, n);
        return;
    }
    out.resize(n);
    DecodeVers(reinterpret_cast<char16_t*>(out.data()), reinterpret_cast<const uchar*>(p), n);
}

QString Decode(const QByteArray& bytes)
{
    return Decode(bytes.constData(), bytes.size());
}

qsizetype EncodeVers(char* dest, qsizetype place, QStringView text)
{
    uchar* d = reinterpret_cast<uchar*>(dest);
    const char16_t* s = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0, k = 0;
    while (i < n && k < place) {
#if defined(__SSE2__)
        // Eight characters at a time while each is its own byte.
        while (i + 8 <= n && k + 8 <= place) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
            if (MasqueDirect16(v) != 0xFFFF)
                break;
            _mm_storel_epi64(reinterpret_cast<__m128i*>(d + k), _mm_packus_epi16(v, v));
            i += 8;
            k += 8;
        }
        if (i >= n || k >= place)
            break;
#endif
        const char16_t u = s[i];
        if (Direct(u)) {
            d[k++] = uchar(u);
        } else {
            // A character outside the basic plane is one '?', not two.
            if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(s[i + 1]))
                ++i;
            d[k++] = OctetHaut(u);
        }
        ++i;
    }
    return k;
}

qsizetype AjouteEncode(QByteArray& out, QStringView text, qsizetype maxBytes)
{
    if (maxBytes <= 0 || text.isEmpty())
        return 0;
    // One byte a character at most: room for all, then cut to what was written.
    const qsizetype debut = out.size();
    const qsizetype place = qMin(text.size(), maxBytes);
    out.resize(debut + place);
    const qsizetype k = EncodeVers(out.data() + debut, place, text);
    if (k < place)
        out.resize(debut + k);
    return k;
}

QByteArray Encode(const QString& text)
{
    QByteArray out;
    AjouteEncode(out, text, text.size());
    return out;
}

QString Normalise(const QString& text)
{
    const char16_t* s = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype n = text.size();
    for (qsizetype i = RunDirect(s, n); i < n; i += 1 + RunDirect(s + i + 1, n - i - 1)) {
        if (OctetHaut(s[i]) == '?')
            return Decode(Encode(text));
    }
    return text;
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
