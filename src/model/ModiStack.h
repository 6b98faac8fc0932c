#pragma once
// The log of structural changes of an apiary (hives created, destroyed,
// moved...), newest first.
#include "core/ByteStream.h"
#include "core/JourDate.h"

#include <QList>
#include <QString>
#include <QStringList>

// One entry as shown.
struct TModif {
    QString Dat;    // date, day/month
    QString LaDate; // date in words
    QString Ruche;  // the names of the hives concerned
    QString Act;    // what happened
};

class TModiStack {
public:
    QList<TJourDate> Dates;
    QList<QChar> Actions; // c d e i m r x
    QStringList slm;      // names, joined by ", "

    int Count() const { return int(Dates.size()); }
    void Clear();
    void Insert(TJourDate d, const QString& ruche, QChar act, int index);
    // Adds the hive to the entry of the same date and action, or a new entry
    // in date order.
    void Place(TJourDate d, const QString& ruche, QChar act);
    void Delete(int index);
    TModif vGet(int index) const;
    bool DeleteOld();

    bool LoadFromStream(ByteReader& ms);
    void SaveToStream(ByteWriter& ms) const;
};
