#pragma once
// Hives built for the model tests.
#include "Jours.h"
#include "model/Figure.h"
#include "model/OBox.h"

#include <QStringList>

#include <initializer_list>

// A hive of kind k named nom, with one visit on each date (remark the
// date's day), placed in b's list and its dates in b's date list.
inline TFigure* NouvelleRuche(TOBox& b, const QString& nom, QChar k = u'R',
                              std::initializer_list<TJourDate> dates = {})
{
    auto* F = new TFigure(&b);
    F->NomR = nom;
    F->cTyp = k;
    for (TJourDate d : dates) {
        TVisite v;
        v.Clear(true);
        v.VisData.dw[0] = d;
        v.Rem = QString::number(d & 0x1F);
        F->Visites.PlaceEnOrdre(v);
        b.DatesVisit.PlaceEnOrdre(d);
    }
    if (b.Ruches.PlaceEnOrdre(F) < 0)
        b.Ruches.Ajoute(F);
    return F;
}

inline QStringList NomsDe(const TOBox& b)
{
    QStringList l;
    for (const TFigure* F : b.Ruches.Items)
        l << F->NomR;
    return l;
}

inline QList<TJourDate> DatesDe(const TFigure& F)
{
    QList<TJourDate> l;
    for (const TVisData& v : F.Visites.Items)
        l << v.dw[0];
    return l;
}
