#pragma once
// The history panel of the main window: the visit dates of the current
// apiary by year and, under each date, the hives visited that day. What a
// click on a node of it opens in the visit editor.
#include "core/JourDate.h"

#include <QChar>
#include <QList>
#include <QString>

class TFigure;
class TOBox;

enum NiveauHistorique { NhAnnee = 0, NhDate = 1, NhRuche = 2 };

struct TNoeudHistorique {
    int niveau = NhAnnee;
    QString texte;
    int annee = 0;        // two-digit year of the node
    TJourDate date = 0;   // dates and hives
    QString ruche;        // hives
    QList<TNoeudHistorique> enfants;
};

// The year nodes: the current year first, then the previous one when the
// apiary has dates of it. Dates run ascending (sens 1) or descending (-1);
// the walk stops at the first invalid date. Hives in reverse list order.
QList<TNoeudHistorique> ArbreHistorique(const TOBox& doc, int sens);

// The visit editor's opening asked by a click on a node.
struct TOuvertureVisite {
    QChar mode;              // none: nothing to open
    int dat = 0;             // date, or two-digit year for mode "c"
    TFigure* ruche = nullptr;
};
// A year opens the apiary history of that year ("c"), a date the visits of
// that day ("d"), a hive its visit ("f", or "m" to modify it with Ctrl).
// A hive node makes that hive current; a date or a year needs a current
// hive, the first of the list when none is.
TOuvertureVisite OuvertureHistorique(TOBox& doc, const TNoeudHistorique& n, bool modifier);
