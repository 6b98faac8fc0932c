#pragma once
// The visit synthesis: a visit written out as French lines, group by group.
// Every reader that shows a visit as text uses it.
#include "model/Visite.h"

#include <QString>
#include <QStringList>

#include <functional>

class TFigure;

// What the synthesis needs to know beside the visit.
struct TContexteSynthese {
    QString Ruche;             // the visited hive's name
    bool RucheCourante = true; // a hive is current (partitions are shown)
    int HaussesAvant = -1;     // supers on the hive before the visit, -1 unknown
    QString HistoHausses;      // the hive's log of named supers, empty when none kept
    int NbCorps = 1;
    int CadresCorps = 10;
    int CadresHausse = 9;
    // The apiary holding a hive named in a frame token, empty when it is the
    // current apiary or unknown.
    std::function<QString(const QString& nom)> RucherDe;

    // Filled from a hive (named supers only while supers are managed).
    static TContexteSynthese DeRuche(TFigure& ruche);
};

// Synthesis of v in mode ("e" new visit, "m" modification, "c" apiary
// history, "r" queen-cell destinations on separate lines, others without a
// title). Information lines start with four blanks, a group heading is ":"
// and the group's name. A frame plan in the old form is converted and the
// converted token written back into v (then *planConverti is set).
QStringList Decode(TVisite& v, QChar mode, const TContexteSynthese& ctx, bool* planConverti = nullptr);
