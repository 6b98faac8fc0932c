#pragma once
// The division planner: a short plan of colony divisions (one statement a
// line, the ".div" source) turned into a dated agenda of the work to do,
// with the starting colonies, the colonies produced and how their number
// evolves. Text only: no hive or visit is read or written. The planner
// window and "tavorin divisions" both use these.
#include "core/JourDate.h"

#include <QList>
#include <QString>
#include <QStringList>

struct TOptionsDivision {
    int joursReine = 30;     // follow-up of a colony that keeps the laying queen ("+")
    int joursOrpheline = 60; // follow-up of any other colony
    bool tout = false;       // every day, also days without work
    bool eloigner = false;   // the divided colony is moved away instead of confined
    bool details = false;    // placing, spacing and queen marking
    bool cellules = false;   // queen cells of ageCellules days are introduced
    int ageCellules = 3;
    QString production = QStringLiteral("par greffage");
    bool traiter = false;    // varroa treatment while the new colonies have no brood
};

// The cell ages offered, and the ways the cells are obtained.
QList<int> AgesCellules();
QStringList ProductionsCellules();
// Whether the treatment may be asked with cells of that age (2 to 6 days).
bool TraitementPossible(int ageCellules);
// A day count as typed: a whole number 0-255, otherwise defaut.
int LitJours(const QString& texte, int defaut);

struct TResultatDivision {
    QStringList agenda;     // the agenda lines, or the error lines
    QStringList souches;    // distinct colonies divided by the dated lines
    QStringList produits;   // distinct colonies produced
    QStringList videes;     // colonies emptied ("-")
    QString evolution;      // "1 -> 4"
    QString erreur;         // empty when the plan was made
    int ligneErreur = -1;   // source line (0-based) the error is about
    TJourDate reference = 0; // the date of the first dated division
};

// Plans the source; aujourdhui gives the year of dates written without one.
TResultatDivision PlanifieDivisions(const QString& source, const TOptionsDivision& options, TJourDate aujourdhui);

// The labels of the window: "Souche(s) de départ:" and "Essaims produits:"
// texts (the produced list wraps past every 30 characters).
QString TexteSouches(const QStringList& souches);
QString TexteProduits(const QStringList& produits);
// The file name proposed when saving: "Division_1-4.div" for "1 -> 4".
QString NomSauvegardeDivision(const QString& evolution);
// A source name that may become a file name (no folder, no "..").
bool NomDivisionValide(const QString& nom);

// The factory sources.
extern const char* const NomDivisionExemple; // "Division_1_4.div"
extern const char* const NomDivisionCourant; // "Courant.div"
QString SourceDivisionExemple();
QString SourceDivisionCourant();
