#pragma once
// The read-only texts built from stored visits: the visits of a date, the
// history of an apiary and of a hive, the frame movements and the list of
// hive tooltips. Each visit is written with the visit synthesis.
#include "core/JourDate.h"

#include <QString>
#include <QStringList>

#include <functional>

class TFigure;
class TOBox;

// The visits of that date: of one hive, or of every hive of the apiary
// (none), from the last hive of the list to the first.
QStringList HistDate(TOBox& box, TJourDate date, TFigure* ruche = nullptr);
// The history of the apiary: an, the two-digit year, or 0 for all years.
// progression (may be empty) is told each date rendered and the total.
QStringList HistComplet(TOBox& box, int an, const std::function<void(int fait, int total)>& progression = {});
// The history of one hive, in the configured order of dates; mode "r"
// writes the queen-cell destinations on lines of their own.
QStringList HistRuche(TFigure& ruche, QChar mode = QLatin1Char('h'));
// The lines of visit index of a hive, as the hive's history shows them.
QStringList SyntheseVisite(TFigure& ruche, int index);
// Brood then provision frames given to other hives; an two digits or 0.
QStringList MouvCadres(TOBox& box, int an = 0);
// The tooltips of all hives, from the last to the first.
QStringList ListeInfos(TOBox& box);
