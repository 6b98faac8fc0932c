/*
 * Tables of the varroa window and its year-long simulation: event names, labels and colours,
 * conversions between month-day codes and calendar indexes, and the automatic laying events.
 * VarroaModel walks simulated days 1-365 and maps each one to a calendar index through
 * VarroaIndex. It reads that index's event and arms or runs the day counters that change the daily
 * factor F or divide the level L. It then multiplies L by F and records the day, and VarroaBilan
 * turns the final L into the verdict.
 */
#include "graphs/VarroaModel.h"

#include <cmath>

namespace {

constexpr std::array<int, 12> kJoursAvant{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr std::array<int, 12> kJoursMois{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// L and F are single-precision values; every step is computed wider and
// stored back, as the program always did.
float Simple(double v) { return static_cast<float>(v); }

} // namespace

QStringList VarroaChoixListe()
{
    return {QStringLiteral("Aucun"), QStringLiteral("Reprise de ponte"), QStringLiteral("Arret de ponte"),
            QStringLiteral("Traitement flash efficace à 90%"), QStringLiteral("Traitement flash efficace à 95%"),
            QStringLiteral("Traitement lent efficace à 90%"), QStringLiteral("Traitement lent efficace à 95%"),
            QStringLiteral("Piègeage dans couvain mâle (25 jours)")};
}

QString VarroaChoix()
{
    return VarroaChoixListe().join(u'|') + u'|';
}

QString VarroaEtiquette(int code)
{
    static const QStringList etiquettes{QString(), QStringLiteral("Reprise ponte"), QStringLiteral("Arret ponte"),
                                        QStringLiteral("T.flash 90%"), QStringLiteral("T.flash 95%"),
                                        QStringLiteral("T.lent 90%"), QStringLiteral("T.lent 95%"),
                                        QStringLiteral("Piégeage màle")};
    return etiquettes.value(code);
}

// Red goes in the low byte and blue in bits 16-23, so Rgb(255, 0, 255) is 0x00FF00FF.
static quint32 Rgb(int r, int g, int b) { return quint32(r) | quint32(g) << 8 | quint32(b) << 16; }

quint32 VarroaCouleurCode(int code)
{
    switch (code) {
    case 1: return Rgb(0, 128, 128);
    case 2: return Rgb(255, 0, 255);
    case 3: return Rgb(224, 112, 0);
    case 4: return Rgb(204, 204, 0);
    case 5: return Rgb(255, 196, 136);
    case 6: return Rgb(128, 128, 128);
    case 7: return Rgb(255, 128, 128);
    default: return 0;
    }
}

int VarroaJ0(int m0)
{
    return kJoursAvant.at(static_cast<size_t>(qBound(0, m0, 11)));
}

int JourDeLAnnee(quint16 moisJour)
{
    const int mois = (moisJour >> 5) & 15;
    const int jour = moisJour & 31;
    if (mois < 1 || mois > 12 || jour < 1)
        return 0;
    // The day is clamped to its month, so 31 February reads as index 31 + 28 − 1 = 58.
    return kJoursAvant.at(mois - 1) + qMin(jour, kJoursMois.at(mois - 1)) - 1;
}

quint16 MoisJourDeIndex(int index)
{
    // Any index wraps first: −1 becomes 364, which gives month 12, day 31.
    index = ((index % 365) + 365) % 365;
    int m = 11;
    while (kJoursAvant.at(m) > index)
        --m;
    return quint16((m + 1) << 5 | (index - kJoursAvant.at(m) + 1));
}

QString DateIndex(int index)
{
    const quint16 c = MoisJourDeIndex(index);
    return QStringLiteral("%1/%2").arg(c & 31, 2, 10, QLatin1Char('0')).arg((c >> 5) & 15, 2, 10, QLatin1Char('0'));
}

int VarroaM0Defaut(quint16 finHiver)
{
    const int mois = (finHiver >> 5) & 15;
    if (mois < 2 || mois > 12)
        return 11;
    return mois - 2;
}

int VarroaIndex(int jour, int j0)
{
    // With j0 = 59, day 1 is index 59 (1 March); with j0 = 0, day 365 gives r = 0 and so index
    // 364.
    const int r = (jour + j0) % 365;
    return r == 0 ? 364 : r - 1;
}

VarroaEvenements VarroaEvenementsAuto(quint16 debutHiver, quint16 finHiver)
{
    VarroaEvenements ev{};
    const int e = JourDeLAnnee(finHiver);
    const int s = JourDeLAnnee(debutHiver);
    // An end on day 40 puts the resumption on index 24, and an end on day 10 puts it on index 9.
    // An unset end or 1 January gives −1 and no event.
    const int reprise = e > 15 ? e - 16 : e - 1;
    if (reprise >= 0)
        ev[size_t(reprise)] = 1;
    if (s - 1 >= 0)
        ev[size_t(s - 1)] = 2;
    return ev;
}

QString VarroaBilan(float L, int* n)
{
    const int N = int(std::lround(double(L) * 10));
    if (n)
        *n = N;
    if (L >= 1)
        return QStringLiteral("Trop de varroas en fin de saison: %1 pour 1000 abeilles").arg(N);
    return QStringLiteral("Bilan positif : %1 varroas pour 1000 abeilles en fin de saison").arg(N);
}

VarroaResultat VarroaModel(int m0, int var0, const VarroaEvenements& ev,
                           quint16 debutHiver, quint16 /*finHiver*/)
{
    VarroaResultat r;
    r.m0 = qBound(0, m0, 11);
    r.J0 = VarroaJ0(r.m0);
    r.var0 = qBound(1, var0, 20);

    float L = Simple(r.var0 / 10.0);
    // A start from March on finds the colony laying, unless its first day
    // already lies after the automatic stop of laying (a November or
    // December start with the usual dates): the colony is then wintering.
    const int arret = JourDeLAnnee(debutHiver) - 1;
    const bool apresArret = arret >= 0 && r.J0 > arret;
    float F = (r.m0 >= 2 && !apresArret) ? 1.02f : 0.995f;
    int K1 = 0, K2 = 0, K3 = 0, K4 = 0, K5 = 0, K6 = 0, K7 = 0;

    for (int i = 1; i <= 365; ++i) {
        const int index = VarroaIndex(i, r.J0);
        const int c = ev[size_t(index)];
        switch (c) {
        // A resumption counts only while F shrinks, and a stop only while it grows; a repeated
        // event restarts its counter.
        case 1: if (F < 1) K1 = 26; break;
        case 2: if (F > 1) K2 = 21; break;
        case 3: K3 = 5; break;
        case 4: K4 = 5; break;
        case 5: K5 = 35; break;
        case 6: K6 = 35; break;
        case 7: K7 = 15; break;
        default: break;
        }
        // The ramp lasts 26 days of +0.001, and its last day forces 1.02, the value reached from
        // 0.995 after 25 steps.
        if (K1 > 0) {
            F = Simple(double(F) + 0.001);
            if (K1 == 1)
                F = 1.02f;
            --K1;
        }
        // The ramp lasts 21 days of −0.0015 and ends at 0.99, which 20 steps reach from 1.02.
        if (K2 > 0) {
            F = Simple(double(F) - 0.0015);
            if (K2 == 1)
                F = 0.99f;
            --K2;
        }
        // 1.584893 to the fifth power is about 10, and 1.8205642 to the fifth is about 20; 1.068
        // and 1.08936216 do the same over 35 days.
        if (K3 > 0) { L = Simple(double(L) / 1.584893); --K3; }
        if (K4 > 0) { L = Simple(double(L) / 1.8205642); --K4; }
        if (K5 > 0) { L = Simple(double(L) / 1.068); --K5; }
        if (K6 > 0) { L = Simple(double(L) / 1.08936216); --K6; }
        // This runs after the ramps, so F stays 1.01 for 15 days whatever they set; then L is
        // halved once and F becomes 1.021.
        if (K7 > 0) {
            F = 1.01f;
            --K7;
            if (K7 == 0) {
                L = Simple(double(L) / 2);
                F = 1.021f;
            }
        }
        // The factor is applied after the day's adjustments, so each recorded L already includes
        // that day's event.
        L = Simple(double(L) * double(F));
        VarroaJour& j = r.jours[size_t(i - 1)];
        j.jour = i;
        j.index = index;
        j.code = c;
        j.F = F;
        j.L = L;
        j.W = int(std::lround(double(L) * 10));
    }
    r.trop = L >= 1;
    r.bilan = VarroaBilan(L, &r.N);
    return r;
}
