#pragma once
// Feedings gathered for the tables: one line per date, apiary, amount and
// food kind, naming the hives fed.
#include "core/JourDate.h"

#include <QList>
#include <QString>
#include <QStringList>

class TNourStack {
public:
    explicit TNourStack(const QStringList& sucItems) : Sucs(sucItems) {}

    QStringList Lignes;
    QList<TJourDate> Dats;
    QList<quint16> nRucher;
    QList<quint16> bNour; // amount, a decimal value
    QList<quint8> bSuc;   // food kind index
    QStringList Sucs;     // the food labels

    int Count() const { return int(Lignes.size()); }
    void _Clear();
    void AddOrComplete(TJourDate d, quint16 nr, quint16 n, quint8 s, const QString& dateEtRucher,
                       const QString& ruche);
};
