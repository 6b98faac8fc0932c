/*
 * Keeps TJourDate values in Items in ascending order through PlaceEnOrdre and PlaceListe, which
 * parses "day/month" words. Helpers remove dates by index, by value, by cut-off or by year, count
 * the years covered, and format the list. On streams the list is a 16-bit count followed by one
 * 16-bit word per date.
 */
#include "model/DateStack.h"


#include <QRegularExpression>

QString AucuneVisite()
{
    return QStringLiteral("Aucune visite ") + QStringLiteral("antérieure à ") + AnneeTexte()
           + QLatin1Char(' ');
}

void TDateStack::Insert(TJourDate d, int index)
{
    // Any index out of range, including a negative one, appends instead.
    if (index < 0 || index >= Items.size())
        Items.append(d);
    else
        Items.insert(index, d);
}

int TDateStack::PlaceEnOrdre(TJourDate d)
{
    for (int i = 0; i < Items.size(); ++i) {
        // A date already present is not inserted again, and its existing position is returned. For
        // example, with [33, 40], inserting 35 returns 1.
        if (Items.at(i) == d)
            return i;
        if (Items.at(i) > d) {
            Items.insert(i, d);
            return i;
        }
    }
    Items.append(d);
    return int(Items.size()) - 1;
}

void TDateStack::PlaceListe(const QString& liste)
{
    static const QRegularExpression blancs(QStringLiteral("[ \t]+"));
    for (const QString& mot : liste.split(blancs, Qt::SkipEmptyParts)) {
        const QStringList jm = mot.split(QLatin1Char('/'));
        if (jm.size() != 2)
            continue;
        bool ok1 = false, ok2 = false;
        const int j = jm.at(0).toInt(&ok1);
        const int m = jm.at(1).toInt(&ok2);
        // Dates are encoded as day + 32 × month, so "15/3" gives 111. Malformed or out-of-range
        // words are skipped silently.
        if (ok1 && ok2 && j > 0 && j <= 31 && m > 0 && m <= 12)
            PlaceEnOrdre(TJourDate(j + 32 * m));
    }
}

void TDateStack::Delete(int index)
{
    if (index >= 0 && index < Items.size())
        Items.removeAt(index);
}

void TDateStack::DeleteDate(TJourDate dat)
{
    Items.removeOne(dat);
}

int TDateStack::DateToId(TJourDate d) const
{
    const qsizetype i = Items.indexOf(d);
    // A date that is absent gives 0xFFFF.
    return i < 0 ? 0xFFFF : int(i);
}

void TDateStack::RetireAvant(TJourDate d)
{
    // This relies on ascending order, stopping at the first date not before d.
    while (!Items.isEmpty() && Items.first() < d)
        Items.removeFirst();
}

bool TDateStack::DeleteOld()
{
    const qsizetype avant = Items.size();
    while (!Items.isEmpty() && AnDe(Items.first()) < AnCourant())
        Items.removeFirst();
    return Items.size() != avant;
}

int TDateStack::CleanUp(bool msg)
{
    int n = 0;
    // Iterating backwards keeps removeAt from shifting entries not yet checked.
    for (qsizetype i = Items.size() - 1; i >= 0; --i) {
        if (!DateValide(Items.at(i), msg)) {
            Items.removeAt(i);
            ++n;
        }
    }
    return n;
}

int TDateStack::NbAnnees() const
{
    // With fewer than two dates the result is the count, 0 or 1. Otherwise it is the inclusive
    // span of years from the first date to the last.
    if (Items.size() < 2)
        return int(Items.size());
    return AnDe(Items.last()) - AnDe(Items.first()) + 1;
}

int TDateStack::GetLastAnPrec() const
{
    const int an = AnCourant();
    // Returns -1 when there are fewer than two dates or the first one is already in the current
    // year. Otherwise it returns the highest index down to 1 whose year differs.
    if (Items.size() < 2 || AnDe(Items.first()) == an)
        return -1;
    for (qsizetype i = Items.size() - 1; i >= 1; --i)
        if (AnDe(Items.at(i)) != an)
            return int(i);
    return -1;
}

QString TDateStack::ListeDates(const QString& sep, int last) const
{
    QString s;
    if (Items.isEmpty()) {
        s = AucuneVisite();
    } else if (last == 255) {
        for (qsizetype i = Items.size() - 1; i >= 0; --i) {
            const TJourDate d = Items.at(i);
            // Dates are listed newest first, and a change of year replaces the last separator with
            // a blank line.
            if (i < Items.size() - 1 && AnDe(d) != AnDe(Items.at(i + 1))) {
                s.chop(1);
                s += QStringLiteral("\r\r");
            }
            s += JourEtDate(d, 1, QLatin1Char('/'), true) + QLatin1Char('\r');
            // A line break is inserted instead of sep whenever the length reaches 31 modulo 32.
            s += s.size() % 32 == 31 ? QStringLiteral("\r") : sep;
        }
    } else if (last < 10) {
        s = QStringLiteral("Dernière visite le ") + DateTexte(Items.last(), last, QLatin1Char('/'));
    } else {
        s = DateTexte(Items.last(), last - 10, QLatin1Char('/'));
    }
    while (!s.isEmpty() && !s.back().isDigit())
        s.chop(1);
    return s;
}

QString TDateStack::ListeSimp() const
{
    QStringList l;
    for (TJourDate d : Items)
        l << DateTexte(d, 4, QLatin1Char('/'));
    return l.join(QLatin1Char(' '));
}

bool TDateStack::LoadFromStream(ByteReader& ms)
{
    Items.clear();
    const int n = ms.u16();
    // Reading stops as soon as the reader fails. Dates read before that are kept, and the result
    // reports the failure.
    for (int i = 0; i < n && ms.ok(); ++i) {
        const TJourDate d = ms.u16();
        if (ms.ok())
            Items.append(d);
    }
    return ms.ok();
}

void TDateStack::SaveToStream(ByteWriter& ms) const
{
    // The count is capped at 65535, so it matches the number of dates written.
    const int n = qMin(int(Items.size()), 0xFFFF);
    ms.u16(quint16(n));
    for (int i = 0; i < n; ++i)
        ms.u16(Items.at(i));
}
