#pragma once
// The dates on which some hive of an apiary has a visit, ascending.
#include "core/ByteStream.h"
#include "core/JourDate.h"

#include <QList>
#include <QString>

class TDateStack {
public:
    QList<TJourDate> Items;

    int Count() const { return int(Items.size()); }
    void Clear() { Items.clear(); }
    void Add(TJourDate d) { Items.append(d); }
    void Insert(TJourDate d, int index);
    // Index of d, inserted in order when absent.
    int PlaceEnOrdre(TJourDate d);
    // Places every "day/month" word of the list (year offset 0).
    void PlaceListe(const QString& liste);
    void Delete(int index);
    void DeleteDate(TJourDate dat);
    // Index of d, or 0xFFFF.
    int DateToId(TJourDate d) const;
    // Removes the leading dates earlier than d.
    void RetireAvant(TJourDate d);
    // Removes the dates of years before the current one.
    bool DeleteOld();
    // Removes every invalid date (telling the user when msg); how many went.
    int CleanUp(bool msg);
    int NbAnnees() const;
    // Index of the last date of an earlier year, -1 when none.
    int GetLastAnPrec() const;
    QString ListeDates(const QString& sep, int last) const;
    QString ListeSimp() const;

    bool LoadFromStream(ByteReader& ms);
    void SaveToStream(ByteWriter& ms) const;
};

// Year offset of a day date (year - 2000).
inline quint8 AnDe(TJourDate d) { return quint8(d >> 9); }

// "Aucune visite antérieure à <year> ".
QString AucuneVisite();
