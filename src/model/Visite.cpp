#include "model/Visite.h"

#include "core/Cp1252.h"
#include "core/Dialogue.h"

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

void TVisData::PoseTexte(const QString& texte)
{
    // One character per stored byte, so the cut falls where the file's does.
    const QString t = Cp1252::Normalise(texte);
    if (t.size() <= 255) {
        ds1 = t; // shared, no copy
        ds2.clear();
        return;
    }
    ds1 = t.left(255);
    ds2 = t.mid(255, LongueurTexteVisite - 255);
}

void TVisData::PoseTexteOctets(const char* p, qsizetype n)
{
    n = qMin<qsizetype>(n, LongueurTexteVisite);
    ds1 = Cp1252::Decode(p, qMin<qsizetype>(n, 255));
    if (n > 255)
        ds2 = Cp1252::Decode(p + 255, n - 255);
    else
        ds2.clear();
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

void TVisite::LitTexte(const QString& t)
{
    Pool.clear();
    Rem.clear();
    // Shorter texts hold nothing, save a one-character remark after "~".
    if (t.size() <= 2 && !t.startsWith(Tilde))
        return;
    // The separator is the first "~" at the start or right after a "²":
    // hive references inside tokens A, B and C also begin with "~".
    for (int i = 0; i < t.size(); ++i) {
        if (t.at(i) == Tilde && (i == 0 || t.at(i - 1) == Saut)) {
            Pool = t.left(i);
            Rem = t.mid(i + 1);
            return;
        }
    }
    // Older records have no separator.
    if (t.at(1) != QLatin1Char(':')) {
        Rem = t;
        return;
    }
    static const QString clesPool = QStringLiteral("ABCMENH");
    int finPool = 0;
    for (int p = 0; p + 1 < t.size() && t.at(p + 1) == QLatin1Char(':');) {
        const int f = t.indexOf(Saut, p);
        if (clesPool.contains(t.at(p)))
            finPool = f < 0 ? t.size() : f + 1;
        if (f < 0)
            break;
        p = f + 1;
    }
    Pool = t.left(finPool);
    Rem = t.mid(finPool);
}

TVisite& VisiteTravail()
{
    static TVisite v;
    return v;
}
