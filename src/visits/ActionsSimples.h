#pragma once
// One routine action written into the visit of one date of many hives at
// once: weighing, harvest, syrups, candy, varroa treatment, varroa count,
// one more super (actions 0 to 7). Each hive's visit of that date gets the
// action and keeps the rest of its content; one undo step a apply.
#include "core/JourDate.h"

#include <QList>
#include <QString>
#include <QStringList>

class TOBox;

namespace ActionSimple {
enum Quoi { Poids = 0, Recolte, SiropLeger, SiropLourd, Candi, Traitement, Comptage, Hausse, Charger, Decharger };
// "Poids des ruches en kg"… (without the apiary).
QString Titre(int quoi);
// The fixed text of the fields of actions 7 to 9, empty for the others.
QString TexteFixe(int quoi);
// "Sélectionner les ruches traitées. Préciser ensuite la méthode"…
QString Conseil(int quoi);
} // namespace ActionSimple

struct TValeurAction {
    QString Ruche;
    QString Valeur;           // as typed
    int HaussesRetirees = 0;  // harvest: 1–3 supers removed with it
};

struct TActionSimple {
    int Quoi = 0;
    TJourDate Date = 0;
    int Produit = -1;         // honey kind (harvest) or medicine (treatment)
    int Jours = 7;            // varroa count: days the board stayed in
    QList<TValeurAction> Valeurs;
};

struct TResultatAction {
    int Affectees = 0;
    QStringList Noms;         // action 7: the names given to the supers, per hive
    QString Refus;            // why nothing was applied, empty otherwise
};

// Applies the action to the hives of box named in a.Valeurs (fields that
// hold text), in the apiary's order. Tells the user what was skipped.
TResultatAction AppliqueAction(TOBox& box, const TActionSimple& a);
