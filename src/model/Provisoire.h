/*
 * Packs and unpacks day dates, writes them as French text, and reads packed decimals and the words
 * of a text. A TJourDate holds the day in bits 0 to 4, the month in bits 5 to 8 and the year
 * counted from 2000 from bit 9 up, and every helper here unpacks it that way. The current year
 * comes from Aujourdhui. A TDecimal16 holds an integer part in its low byte and fraction digits in
 * bits 8 to 14.
 */
#pragma once
// TEMPORARY stand-ins for core helpers not merged yet. Removed at merge.
#include "core/JourDate.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <cmath>

using TDecimal16 = quint16;

inline quint8 AnDe(TJourDate d) { return quint8(d >> 9); }
inline quint8 AnCourant() { return quint8(Aujourdhui() >> 9); }
inline int AnCourantComplet() { return 2000 + AnCourant(); }
inline QString AnneeTexte() { return QString::number(AnCourantComplet()); }
inline TJourDate DateVersJour(const QDate& d) { return TJourDate(d.year() * 512 + d.month() * 32 + d.day() + 0x6000); }
// Example: 24*512 + 3*32 + 15 = 12399 gives 15 March 2024; a day, month or year that makes no
// valid QDate gives today's date instead.
inline QDate JourVersDate(TJourDate d)
{
    QDate q(2000 + (d >> 9), (d >> 5) & 15, d & 31);
    return q.isValid() ? q : JourVersDate(Aujourdhui());
}
// The day must be nonzero and the month 1 to 12, but the day is not checked against the month's
// length; the year may be up to five years before the current one or one after; the second
// parameter is ignored.
inline bool DateValide(TJourDate d, bool = false)
{
    int j = d & 31, m = (d >> 5) & 15, a = d >> 9, c = AnCourant();
    return j != 0 && m >= 1 && m <= 12 && a >= c - 5 && a <= c + 1;
}
inline QString NomMois(int m)
{
    static const char* n[] = {"Janvier", "Février", "Mars", "Avril", "Mai", "Juin", "Juillet", "Aout", "Septembre", "Octobre", "Novembre", "Décembre"};
    return m >= 1 && m <= 12 ? QString::fromUtf8(n[m - 1]) : QStringLiteral("<%1>").arg(m);
}
// Modes 0, 4 and 5 give "15/3/2024", "15/3" and "15/3/24"; modes 1, 2 and 6 give "15 Mars 2024",
// "15 Mars " and "15 Mars //2024", with "1er" for the first; any other mode gives the day alone.
inline QString DateTexte(TJourDate d, int mode, QChar sep = QLatin1Char('/'), bool pad = false)
{
    int j = d & 31, m = (d >> 5) & 15, a = d >> 9;
    QString s = pad ? QStringLiteral("%1").arg(j, 2, 10, QLatin1Char('0')) : QString::number(j);
    bool mok = m >= 1 && m <= 12;
    if (mode == 0 || mode == 4 || mode == 5) {
        s += sep;
        s += mok ? (pad ? QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')) : QString::number(m)) : QStringLiteral("?");
    } else if (mode == 1 || mode == 2 || mode == 6) {
        if (j == 1) s += QStringLiteral("er");
        s += mok ? QStringLiteral(" ") + NomMois(m) + QStringLiteral(" ") : QStringLiteral(" ? ");
    }
    if (mode == 0) s += sep;
    if (mode == 0 || mode == 1) s += QString::number(2000 + a);
    else if (mode == 5) s += sep + QString::number(a);
    else if (mode == 6) s += QStringLiteral("//") + QString::number(2000 + a);
    return s;
}
// The weekday name appears only for a date that is a valid QDate and passes DateValide; an extra
// space always follows it, so with no name the text begins with one space.
inline QString JourEtDate(TJourDate d, int mode, QChar sep = QLatin1Char('/'), bool court = false, bool pad = false)
{
    static const char* n[] = {"lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi", "dimanche"};
    QDate q(2000 + (d >> 9), (d >> 5) & 15, d & 31);
    QString nom = q.isValid() && DateValide(d) ? QString::fromUtf8(n[q.dayOfWeek() - 1]) : QString();
    if (court) nom = nom.left(3);
    if (!nom.isEmpty()) nom += QLatin1Char(' ');
    return nom + QLatin1Char(' ') + DateTexte(d, mode, sep, pad);
}
// Invalid dates count as today, through JourVersDate.
inline int EcartJours(TJourDate a, TJourDate b) { return std::abs(int(JourVersDate(a).daysTo(JourVersDate(b)))); }
// "N jours " keeps a trailing space; today gives " aujourd'hui" only with prep.
inline QString DureeTexte(bool prep, const QDate& d)
{
    QDate t = JourVersDate(Aujourdhui());
    if (d == t) return prep ? QStringLiteral(" aujourd'hui") : QString();
    return QStringLiteral("%1 jours ").arg(std::abs(d.daysTo(t)));
}
// Bit 15 puts a zero before the fraction digits: 0x0C03 reads "3,12", 0x8503 reads "3,05". A low
// byte of 255 counts as 0, and 0 gives empty text.
inline QString DecimalTexte(TDecimal16 v)
{
    int e = v & 255; if (e == 255) e = 0;
    int f = (v >> 8) & 127;
    if (v == 0) return {};
    QString s = QString::number(e);
    if (f != 0) { s += QLatin1Char(','); if (v & 0x8000) s += QLatin1Char('0'); s += QString::number(f); }
    return s;
}
inline double DecimalVersReel(TDecimal16 v)
{
    int e = v & 255; if (e == 255) e = 0;
    int f = (v >> 8) & 127;
    // The fraction digits are divided by the power of ten of their digit count, so f = 5 with bit
    // 15 gives 5/100 and 0x8503 is 3.05; f = 127 counts as no fraction.
    double div = f < 10 ? 10 : f < 100 ? 100 : 1000;
    if (v & 0x8000) div *= 10;
    return e + ((f == 0 || f == 127) ? 0 : f / div);
}
// Trailing zeros go after the comma: dec 2 gives "3,5" for 3.5 and "3" for 3.
inline QString DecimalesTexte(int dec, double x)
{
    QString s = QString::number(x, 'f', dec).replace(QLatin1Char('.'), QLatin1Char(','));
    if (s.contains(QLatin1Char(','))) { while (s.endsWith(QLatin1Char('0'))) s.chop(1); if (s.endsWith(QLatin1Char(','))) s.chop(1); }
    return s;
}
inline QString Pluriel(int n) { return n >= 2 ? QStringLiteral("s") : QString(); }
// n counts words from 1, so n of 0 or 1 gives the first; option 2 keeps commas, colons and
// semicolons inside words; option 1 returns the rest of the text from that word, ending with the
// added space. Too few words gives empty text.
inline QString Mot(int n, const QString& t, int options)
{
    QString sep = QStringLiteral("\t ");
    if (!(options & 2)) sep += QStringLiteral(",:;");
    const QString w = t + QLatin1Char(' ');
    int i = 0, k = 0;
    for (;;) {
        while (i < w.size() && sep.contains(w[i])) ++i;
        if (i >= w.size()) return {};
        int deb = i;
        while (i < w.size() && !sep.contains(w[i])) ++i;
        ++k;
        if (k >= n) return (options & 1) ? w.mid(deb) : w.mid(deb, i - deb);
    }
}
// Words a to b split on spaces and tabs only, absent ones skipped, joined with single spaces.
inline QString Mots(int a, int b, const QString& t)
{
    QStringList l;
    for (int i = a; i <= b; ++i) { QString m = Mot(i, t, 2); if (!m.isEmpty()) l << m; }
    return l.join(QLatin1Char(' '));
}
