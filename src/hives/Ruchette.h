#pragma once
// A new colony made by a division: the frame plan proposed for it, the
// visit that records its creation, and its completion in the apiary.
#include "core/JourDate.h"
#include "model/Visite.h"

#include <QString>

class TFigure;

// The plan label: what is left to add besides the brood frames.
QString LibellePlanRuchette(int vides, int provisions);
// The plan proposed: "c" per brood frame between two blanks (six blanks
// from 7 frames on, nothing without brood), then frames + 2 blanks.
QString PlanRuchetteInitial(int couvain, int cadres);
// The plan padded with blanks and cut to the frame count.
QString AjustePlanRuchette(const QString& plan, int cadres);
// The creation visit of cible, made from source of the apiary rucher.
TVisite VisiteRuchette(const QString& source, const QString& rucher, const TFigure& cible, TJourDate date,
                       int couvain, int provisions);
// Stores the creation visit in cible (replacing a visit of its date) with
// the plan unless sansPlan; the frames per body follow the plan.
void CompleteRuchette(TFigure& cible, TVisite v, const QString& plan, bool sansPlan);
