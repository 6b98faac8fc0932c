#pragma once
// What the hive must be before the visit editor opens an editing session on
// it: a colony marked dead is revived only when the user says so, a hive
// always has a body, and the enlarged editor knows how many frames to draw.
// The editor calls these and shows the result.
#include "model/Visite.h"

#include <array>

class TFigure;
class TOBox;

// A new visit of a hive marked dead. The user is asked whether the colony
// really is dead; Non clears the mark as one undo step of the apiary and the
// visit goes on. False: no visit (any other answer). A hive not marked dead
// passes without a question.
bool VisiteRucheMorte(TOBox* box, TFigure& ruche);

// The counts of bodies, supers and excluders before the visit: the hive's
// current counts for a new visit (stocke none), or those before the stored
// visit being modified. A hive recorded with no body gets one first, so that
// the counts start from the body it has.
std::array<int, 3> ComptesAvantSession(TFigure& ruche, const TVisData* stocke);

// The enlarged editor draws the hive's frames: when the hive's number of
// frames is not 1-12, the user is asked "Taille de cette ruche ?" and the
// answer is stored in the hive (apiary modified). Annuler: the user is told
// the enlarged window cannot open, and false.
bool TailleRuchePourZoom(TOBox& box, TFigure& ruche);
