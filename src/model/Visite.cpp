#include "model/Visite.h"

#include "core/Cp1252.h"
#include "core/Dialogue.h"

#include <cstring>
#include <utility>

namespace {

const QChar Saut(0x00B2); // "²": line break inside texts, end of a token
const QChar Tilde(QLatin1Char('~'));

bool CleListeRuches(QChar c)
{
    return c == QLatin1Char('A') || c == QLatin1Char('B') || c == QLatin1Char('C');
}

// End of the token that starts at p: index of its "²", or the text's length.
int FinToken(const QString& pool, int p)
{
    const int f = pool.indexOf(Saut, p);
    return f < 0 ? pool.size() : f;
}

} // namespace

QString TVisData::Texte() const
{
    return Cp1252::Decode(m_octets.constData(), m_octets.size());
}

void TVisData::PoseTexte(const QString& texte)
{
    // One byte a character, so the cut falls where the file's does.
    QByteArray o;
    Cp1252::AjouteEncode(o, texte, LongueurTexteVisite);
    m_octets = std::move(o);
}

void TVisData::PoseTexteOctets(const QByteArray& image, const char* p, qsizetype n)
{
    n = qBound<qsizetype>(0, n, qsizetype(LongueurTexteVisite));
    const qsizetype debut = p - image.constData();
    if (PartageImage(image) && debut >= 0 && debut <= image.size() - n) {
        // The image shared, viewed from the text's first byte.
        QByteArray vue = image;
        vue.data_ptr().ptr = const_cast<char*>(p);
        vue.data_ptr().size = n;
        m_octets = std::move(vue);
    } else {
        m_octets = QByteArray(p, n);
    }
}

int PositionToken(const QString& pool, QChar c)
{
    for (int p = 0; p + 1 < pool.size();) {
        if (pool.at(p) == c && pool.at(p + 1) == QLatin1Char(':'))
            return p;
        const int f = pool.indexOf(Saut, p);
        if (f < 0)
            break;
        p = f + 1;
    }
    return -1;
}

void TVisite::Clear(bool strAussi)
{
    VisData.db.fill(255);
    VisData.dw.fill(0);
    if (strAussi) {
        Pool.clear();
        Rem.clear();
    }
}

bool TVisite::BadDate(TJourDate dat) const
{
    const TJourDate d = dat ? dat : VisData.dw[0];
    if (DateValide(d))
        return false;
    Ui().Message(MsgErreur, QStringLiteral("Impossible de tenir compte de cette\rvisite car sa date est incorrecte :\r\r")
                                + DateTexte(d, 0, QLatin1Char('/')));
    return true;
}

QString TVisite::sDate(int mode) const
{
    return DateTexte(VisData.dw[0], mode, QLatin1Char('/'));
}

QString TVisite::GetRem() const
{
    QString r = Rem;
    return r.replace(Saut, QStringLiteral("\r\n"));
}

void TVisite::SetRem(const QString& a)
{
    QString r = a;
    r.remove(QLatin1Char('\n'));
    Rem = r.replace(QLatin1Char('\r'), Saut);
}

QString TVisite::GetToken(QChar c) const
{
    const int p = PositionToken(Pool, c);
    if (p < 0)
        return {};
    const QString v = Pool.mid(p + 2, FinToken(Pool, p) - p - 2);
    if (!CleListeRuches(c) || v.contains(Tilde) || v.isEmpty())
        return v;
    QStringList noms = v.split(QLatin1Char(','));
    for (QString& n : noms)
        n.prepend(Tilde);
    return noms.join(QLatin1Char(','));
}

void TVisite::SetToken(QChar c, const QString& a)
{
    QString valeur = a;
    valeur.remove(Saut); // a "²" inside would cut the token in two
    const QString token = QString(c) + QLatin1Char(':') + valeur + Saut;
    const int p = PositionToken(Pool, c);
    if (p < 0) {
        Pool.prepend(token);
        return;
    }
    const int f = FinToken(Pool, p);
    Pool.replace(p, qMin(f + 1, int(Pool.size())) - p, token);
}

void TVisite::ClearToken(QChar c)
{
    // The whole token goes, whether its hive names carry "~" or not.
    const int p = PositionToken(Pool, c);
    if (p < 0)
        return;
    const int f = FinToken(Pool, p);
    Pool.remove(p, qMin(f + 1, int(Pool.size())) - p);
}

namespace {

// Index of the first c at or after i in t[0, n), n when none.
qsizetype Suivant(const uchar* t, qsizetype n, qsizetype i, uchar c)
{
    if (i >= n)
        return n;
    const void* p = std::memchr(t + i, c, size_t(n - i));
    return p ? static_cast<const uchar*>(p) - t : n;
}
qsizetype Suivant(const char16_t* t, qsizetype n, qsizetype i, char16_t c)
{
    while (i < n && t[i] != c)
        ++i;
    return i;
}

// Where a stored text parts into pool and remark: the pool is t[0, finPool),
// the remark t[debutRem, n). The keys and separators are single bytes of
// the code page, so bytes and decoded characters part at the same places.
template <typename C>
void Coupe(const C* t, qsizetype n, qsizetype& finPool, qsizetype& debutRem)
{
    constexpr C tilde = C('~');
    constexpr C saut = C(0xB2);
    constexpr C deuxPoints = C(':');
    finPool = 0;
    debutRem = n;
    // Shorter texts hold nothing, save a one-character remark after "~".
    if (n <= 2 && (n == 0 || t[0] != tilde))
        return;
    // The separator is the first "~" at the start or right after a "²":
    // hive references inside tokens A, B and C also begin with "~".
    for (qsizetype i = Suivant(t, n, 0, tilde); i < n; i = Suivant(t, n, i + 1, tilde)) {
        if (i == 0 || t[i - 1] == saut) {
            finPool = i;
            debutRem = i + 1;
            return;
        }
    }
    // Older records have no separator.
    if (t[1] != deuxPoints) {
        debutRem = 0;
        return;
    }
    const auto clePool = [](C c) {
        return c == C('A') || c == C('B') || c == C('C') || c == C('M') || c == C('E') || c == C('N') || c == C('H');
    };
    for (qsizetype p = 0; p + 1 < n && t[p + 1] == deuxPoints;) {
        qsizetype f = p;
        while (f < n && t[f] != saut)
            ++f;
        if (clePool(t[p]))
            finPool = f < n ? f + 1 : n;
        if (f >= n)
            break;
        p = f + 1;
    }
    debutRem = finPool;
}

} // namespace

void TVisite::LitTexte(const QString& t)
{
    qsizetype finPool = 0, debutRem = 0;
    Coupe(reinterpret_cast<const char16_t*>(t.utf16()), t.size(), finPool, debutRem);
    Pool = t.left(finPool);
    Rem = t.mid(debutRem);
}

void TVisite::LitTexte(const TVisData& d)
{
    const QByteArrayView o = d.Octets();
    const uchar* t = reinterpret_cast<const uchar*>(o.data());
    qsizetype finPool = 0, debutRem = 0;
    Coupe(t, o.size(), finPool, debutRem);
    Cp1252::DecodeDans(Pool, o.data(), finPool);
    Cp1252::DecodeDans(Rem, o.data() + debutRem, o.size() - debutRem);
}

TVisite& VisiteTravail()
{
    static TVisite v;
    return v;
}

int JoursVarroa(quint8 octet)
{
    if (octet & 0x80)
        return octet & 0x7F;
    switch (octet) {
    case 0: case 1: case 2: case 3: return 1;
    case 4: return 2;
    case 6: return 15;
    case 7: return 30;
    case 8: return 61;
    default: return 7;
    }
}
