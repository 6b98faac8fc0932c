/*
 * Packs calendar dates into 16-bit day values and back, works out "today" from a replaceable clock
 * or a user-fixed working date, and turns day values into French texts, day-of-year numbers and
 * durations. The clock pointer, working date and fixed-date flag are file-level state that
 * Aujourdhui reads on every call. Every today-based function (current year, DateValide,
 * DureeTexte, AgeTexte) therefore follows PoseDateFixe and PoseDateTravail at once. Field access
 * uses shifts and masks, while day arithmetic goes through QDate and packs the result back.
 */
#include "core/JourDate.h"

#include "core/Dialogue.h"
#include "core/LectureNombre.h"

#include <QRegularExpression>
#include <QStringList>

#include <utility>

namespace {

QDate (*g_horloge)() = nullptr;
// Aujourdhui uses the working date only while g_dateFixe is also set.
TJourDate g_dateTravail = 0;
bool g_dateFixe = false;

TJourDate VersJour(const QDate& d)
{
    // The 16-bit conversion wraps 2000 * 512 + 0x6000 to 0, so the year bits hold year - 2000: 15
    // March 2024 gives 24 * 512 + 3 * 32 + 15 = 12399.
    return TJourDate(d.year() * 512 + d.month() * 32 + d.day() + 0x6000);
}

} // namespace

QDate DateHorloge()
{
    return g_horloge ? g_horloge() : QDate::currentDate();
}

void PoseHorloge(QDate (*horloge)())
{
    g_horloge = horloge;
}

TJourDate DateTravail() { return g_dateTravail; }
void PoseDateTravail(TJourDate d) { g_dateTravail = d; }
bool DateFixe() { return g_dateFixe; }
void PoseDateFixe(bool fixe) { g_dateFixe = fixe; }

TJourDate Aujourdhui()
{
    // A working date of 6500 or less, 0 included, is ignored even with the flag set, so the clock
    // still answers.
    if (g_dateFixe && g_dateTravail > 6500)
        return g_dateTravail;
    return VersJour(DateHorloge());
}

// ---- Today's parts ------------------------------------------------------

quint8 AnCourant() { return quint8(Aujourdhui() >> 9); }
int AnCourantComplet() { return 2000 + AnCourant(); }
quint8 JourDuMois() { return quint8(Aujourdhui() & 31); }
// The mask keeps the year bits out of the month.
quint8 MoisCourant() { return quint8((Aujourdhui() >> 5) & 15); }

// ---- Conversions --------------------------------------------------------

namespace {

int Annee(TJourDate d) { return 2000 + (d >> 9); }
int Mois(TJourDate d) { return (d >> 5) & 15; }
int Jour(TJourDate d) { return d & 31; }
bool MoisValide(int m) { return m >= 1 && m <= 12; }

// Leap years by the year offset alone (a multiple of 4), as stored dates
// have always counted them.
bool Bissextile(TJourDate d) { return ((d >> 9) & 3) == 0; }

const int kCumul[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

TJourDate Compose(int an, int mois, int jour)
{
    // Each field is masked to its width so an out-of-range value cannot spill into its neighbour;
    // years past offset 127 wrap.
    return TJourDate(((an & 127) << 9) | ((mois & 15) << 5) | (jour & 31));
}

// Whole months from a to b (a <= b).
int MoisEntre(const QDate& a, const QDate& b)
{
    // Calendar months first, then one less when the day of b comes before that of a: 15 January to
    // 14 March gives 2, and addMonths(2) is 15 March, past b, so 1.
    int m = (b.year() - a.year()) * 12 + (b.month() - a.month());
    if (m > 0 && a.addMonths(m) > b)
        --m;
    return qMax(m, 0);
}

} // namespace

TJourDate DateVersJour(const QDate& date)
{
    if (!date.isValid())
        return 0;
    return VersJour(date);
}

QDate JourVersDate(TJourDate d)
{
    // QDate rejects fields such as 31 April or month 0, which then give today (or the clock's date
    // when today's own fields are not a date).
    const QDate date(Annee(d), Mois(d), Jour(d));
    if (date.isValid())
        return date;
    const TJourDate t = Aujourdhui();
    const QDate today(Annee(t), Mois(t), Jour(t));
    return today.isValid() ? today : DateHorloge();
}

bool DateValide(TJourDate d, bool message)
{
    const int an = d >> 9;
    const int courant = AnCourant();
    // With today in 2024 (offset 24), offsets 19 to 25 pass, that is 2019 to 2025.
    const bool ok = Jour(d) != 0 && MoisValide(Mois(d)) && an >= courant - 5 && an <= courant + 1;
    // A zero date fails silently, since it means "no date".
    if (!ok && message && d != 0)
        Ui().Message(MsgErreur, DateTexte(d, 0, u'/') + QStringLiteral(" n'est pas une date correcte"));
    return ok;
}

// ---- Text forms ---------------------------------------------------------

QString NomMois(int mois)
{
    static const char* const kNoms[12] = {"Janvier", "Février", "Mars", "Avril", "Mai", "Juin",
                                          "Juillet", "Aout", "Septembre", "Octobre", "Novembre",
                                          "Décembre"};
    if (MoisValide(mois))
        return QString::fromUtf8(kNoms[mois - 1]);
    return QLatin1Char('<') + QString::number(mois) + QLatin1Char('>');
}

QString DateTexte(TJourDate d, int mode, QChar sep, bool pad)
{
    const int jour = Jour(d);
    const int mois = Mois(d);
    // With pad, 3 becomes "03".
    auto nombre = [pad](int n) { return pad ? QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) : QString::number(n); };

    QString s = nombre(jour);
    // The day always comes first; modes 0, 4 and 5 add "/month", modes 1, 2 and 6 the month name,
    // and mode 3 nothing.
    switch (mode) {
    case 0:
    case 4:
    case 5:
        s += sep;
        s += MoisValide(mois) ? nombre(mois) : QStringLiteral("?");
        break;
    case 1:
    case 2:
    case 6:
        // "1er" only in the modes that spell the month.
        if (jour == 1)
            s += QLatin1String("er");
        // The spaces around the name give mode 2 its trailing space ("15 Mars ").
        s += MoisValide(mois) ? QLatin1Char(' ') + NomMois(mois) + QLatin1Char(' ') : QStringLiteral(" ? ");
        break;
    default:
        break;
    }
    // Mode 0 gets its second separator here, after the month added in the switch.
    if (mode == 0)
        s += sep;
    if (mode == 0 || mode == 1)
        s += QString::number(Annee(d));
    else if (mode == 5)
        s += sep + QString::number(d >> 9);
    else if (mode == 6)
        s += QLatin1String("//") + QString::number(Annee(d));
    return s;
}

QString NomJour(TJourDate d, int flags)
{
    static const char* const kJours[7] = {"Dimanche", "Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi"};
    // Trailing spaces per weekday, indexed like kJours.
    static const int kAlignement[7] = {1, 8, 8, 3, 9, 3, 5};
    // Only a real calendar day has a weekday (31 April is not 1 May).
    const QDate date(Annee(d), Mois(d), Jour(d));
    if (!DateValide(d) || !date.isValid())
        return {};
    // Qt numbers Monday 1 to Sunday 7, so % 7 puts Sunday at index 0 of kJours.
    const int i = date.dayOfWeek() % 7; // Qt: 7 is Sunday
    QString s = QLatin1String(kJours[i]);
    if (flags & NomJourCourt)
        s.truncate(3);
    if (flags & NomJourMinuscule)
        s[0] = s[0].toLower();
    if (flags & NomJourEspace)
        s += QLatin1Char(' ');
    if (flags & NomJourAligne)
        s += QString(kAlignement[i], QLatin1Char(' '));
    return s;
}

QString NomJour(const QString& texte, int flags)
{
    return NomJour(TexteVersDate(texte), flags);
}

QString JourEtDate(TJourDate d, int mode, QChar sep, bool court, bool pad)
{
    // Flags 6 are NomJourEspace and NomJourMinuscule; 7 adds NomJourCourt.
    return NomJour(d, court ? 7 : 6) + QLatin1Char(' ') + DateTexte(d, mode, sep, pad);
}

TJourDate TexteVersDate(const QString& texte)
{
    if (texte.contains(QLatin1Char('/'))) {
        const QStringList parts = texte.split(QLatin1Char('/'));
        if (parts.size() < 3)
            return 0;
        const int jour = TexteVersNombre(parts[0]);
        const int mois = TexteVersNombre(parts[1]);
        // The year: at most four characters after the second "/", of which
        // a long form keeps the last two (2024 gives 24).
        QString an = texte.mid(parts[0].size() + parts[1].size() + 2, 4);
        if (an.size() > 2)
            an = an.mid(2, 2);
        const int annee = TexteVersNombre(an);
        // Only two-digit years 15 to 99 are read in this form.
        if (jour < 1 || jour > 31 || mois < 1 || mois > 12 || annee < 15 || annee > 99)
            return 0;
        return Compose(annee, mois, jour);
    }

    static const QRegularExpression blancs(QStringLiteral("[ \t]+"));
    const QStringList mots = texte.split(blancs, Qt::SkipEmptyParts);
    if (mots.isEmpty())
        return 0;
    // A number that TexteVersNombre cannot read gives 0 silently.
    const int jour = mots[0] == QLatin1String("1er") ? 1 : TexteVersNombre(mots[0]);
    // A day that does not fit its five bits would spill into the month.
    if (jour < 0 || jour > 31)
        return 0;
    int mois = 0;
    // A month name must match NomMois exactly, case included; an unmatched or absent name leaves
    // month 0, which TexteDateValide then rejects.
    if (mots.size() > 1)
        for (int m = 1; m <= 12; ++m)
            if (mots[1] == NomMois(m))
                mois = m;
    // Only characters 3 and 4 of the year word count ("2024" gives 24); no year word gives year 0.
    const int annee = mots.size() > 2 ? TexteVersNombre(mots[2].mid(2, 2)) : 0;
    if (annee < 0 || annee > 99)
        return 0;
    return Compose(annee, mois, jour);
}

bool TexteDateValide(const QString& texte)
{
    const TJourDate d = TexteVersDate(texte);
    // Zero is checked first so an unreadable text never shows DateValide's message.
    return d != 0 && DateValide(d);
}

QString TexteAnnee(TJourDate d) { return QString::number(Annee(d)); }
QString AnneeTexte() { return QString::number(AnCourantComplet()); }
QString AnneePrecedenteTexte() { return QString::number(AnCourantComplet() - 1); }

QString DateCourte(TJourDate d, const QDate& date)
{
    if (d == 0)
        d = DateVersJour(date);
    // 15 March gives "1503".
    return QStringLiteral("%1%2").arg(Jour(d), 2, 10, QLatin1Char('0')).arg(Mois(d), 2, 10, QLatin1Char('0'));
}

QString DateSysteme(bool sansBarres)
{
    // The French short form, whatever the locale the program runs under:
    // callers build file names and stored texts from it.
    const QString s = JourVersDate(Aujourdhui()).toString(QStringLiteral("dd/MM/yyyy"));
    return sansBarres ? QString(s).remove(QLatin1Char('/')) : s;
}

// ---- Day of year, differences -------------------------------------------

int QuantiemeDe(TJourDate d)
{
    const int mois = Mois(d);
    if (Jour(d) == 0 || !MoisValide(mois))
        return 0;
    // 1 March of offset 24 (a multiple of 4) gives 1 + 59 - 1 + 1 = 60; of offset 23, 59.
    return Jour(d) + kCumul[mois - 1] - 1 + ((mois >= 3 && Bissextile(d)) ? 1 : 0);
}

TJourDate DateDuQuantieme(int n, TJourDate annee)
{
    const int an = annee >> 9;
    // Month and day 0: the year alone, returned for out-of-range n.
    const TJourDate seule = Compose(an, 0, 0);
    const int bis = Bissextile(annee) ? 1 : 0;
    const int longueur = 365 + bis;
    if (n < 0)
        return seule;
    if (n >= longueur) {
        // n = 366 in a 365-day year gives day 2, that is 2 January of the next year.
        const int jour = n - longueur + 1;
        return jour <= 31 ? Compose(an + 1, 1, jour) : seule;
    }
    int mois = 12;
    // The last month whose start is not after n: n = 59 with a leap year stops at February (31 <=
    // 59 < 60), giving day 59 - 31 + 1 = 29.
    while (mois > 1 && n < kCumul[mois - 1] + (mois >= 3 ? bis : 0))
        --mois;
    return Compose(an, mois, n - kCumul[mois - 1] - (mois >= 3 ? bis : 0) + 1);
}

int EcartJours(TJourDate a, TJourDate b)
{
    // Both ends go through JourVersDate, so a field set that is not a real date counts as today.
    return int(qAbs(JourVersDate(a).daysTo(JourVersDate(b))));
}

void AjouteJours(TJourDate& d, int n)
{
    if (n == 0)
        return;
    // QDate carries the days across month and year ends before the result is packed again.
    d = DateVersJour(JourVersDate(d).addDays(n));
}

QString DureeTexte(bool preposition, const QDate& date)
{
    const QDate today = JourVersDate(Aujourdhui());
    if (date == today)
        return preposition ? QStringLiteral(" aujourd'hui") : QString();
    const bool futur = date > today;
    const QDate debut = futur ? today : date;
    const QDate fin = futur ? date : today;

    QString s;
    if (preposition)
        s = futur ? QStringLiteral(" dans ") : QStringLiteral(" depuis ");
    // Today 15 March 2024 and date 10 December 2021 give 27 months, so " depuis 2 ans 3 mois ".
    const int mois = MoisEntre(debut, fin);
    if (mois >= 12)
        s += QString::number(mois / 12) + QLatin1String(" an") + (mois / 12 == 1 ? QLatin1String(" ") : QLatin1String("s "));
    if (mois % 12 != 0)
        s += QString::number(mois % 12) + QLatin1String(" mois ");
    // Days are shown only under one whole month.
    if (mois == 0) {
        const qint64 jours = debut.daysTo(fin);
        s += QString::number(jours) + QLatin1String(" jour") + (jours == 1 ? QLatin1String(" ") : QLatin1String("s "));
    }
    return s;
}

QString AgeTexte(TJourDate d, bool court)
{
    QDate debut = JourVersDate(d);
    QDate fin = JourVersDate(Aujourdhui());
    if (debut > fin)
        std::swap(debut, fin);
    // Ages over a year stay in months: 14 months gives "14 mois".
    const int mois = MoisEntre(debut, fin);
    if (mois > 0)
        return QString::number(mois) + (court ? QStringLiteral("m") : QStringLiteral(" mois"));
    const qint64 jours = debut.daysTo(fin);
    if (court)
        return QString::number(jours) + QLatin1Char('j');
    return QString::number(jours) + QLatin1String(" jour") + Pluriel(int(jours));
}

QString Pluriel(int n)
{
    // 0 and 1 stay singular.
    return n >= 2 ? QStringLiteral("s") : QString();
}

bool ControleDateSysteme()
{
    const QDate horloge = DateHorloge();
    const TJourDate today = DateVersJour(horloge);
    // The working date is taken before any check, so it is set even when the user is then asked.
    PoseDateTravail(today);
    // A clock outside 2000-2127 has no day date: packing would wrap it to
    // some other year that could pass for valid.
    const bool representable = horloge.isValid() && horloge.year() >= 2000 && horloge.year() <= 2127;
    if (representable && DateValide(today))
        return true;
    // An unrepresentable clock date is shown from the QDate itself, since the packed value would
    // name another year.
    const QString date = representable ? DateTexte(today, 0) : horloge.toString(QStringLiteral("d/M/yyyy"));
    const QString texte = QStringLiteral("La date du système est incorrecte: \"") + date
                          + QStringLiteral("\"\rVeuillez la corriger SVP.\r\rContinuer quand même ?");
    // Only a "yes" answer lets the program go on.
    return Ui().Message(MsgQuestion, texte) == RepOui;
}
