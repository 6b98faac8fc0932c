#pragma once
// Builds a visit from a short description of its cases, for tests:
// "b25=3 w6=0x8C05" sets db[25] and dw[6]; tokens are "K=value" entries.
#include "Jours.h"
#include "model/Visite.h"

#include <QStringList>

inline TVisite FabriqueVisite(const QString& cases, const QStringList& tokens = {}, const QString& rem = {},
                              TJourDate date = J(2025, 6, 10))
{
    TVisite v;
    v.Clear(true);
    v.VisData.dw[0] = date;
    for (const QString& s : cases.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int rang = s.mid(1, s.indexOf(QLatin1Char('=')) - 1).toInt();
        const uint valeur = s.mid(s.indexOf(QLatin1Char('=')) + 1).toUInt(nullptr, 0);
        if (s.startsWith(QLatin1Char('b')))
            v.VisData.db[rang] = quint8(valeur);
        else
            v.VisData.dw[rang] = quint16(valeur);
    }
    for (const QString& t : tokens)
        v.SetToken(t.at(0), t.mid(2));
    v.SetRem(rem);
    return v;
}
