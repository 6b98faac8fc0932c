#pragma once
// The visit code sent by the phone applications (Sonavrel, Quillaro): one
// letter per entry of the visit editor, each followed by its value, "U"
// starting the visit of a hive and "}" ending the code. The whole code is
// read before anything is stored: an unknown hive or an unfinished code
// stores nothing.
#include "core/JourDate.h"
#include "visits/VisitInput.h"

#include <QList>
#include <QString>
#include <QStringList>

class TOBox;

// Options word of the phone window (one bit per item of its "Options" menu).
enum OptionTelephone {
    OptAvertir = 1,       // "Avertir avant de créer la visite"
    OptHausses = 2,       // "Repérer les hausses ajoutées"
    OptMouvementCadres = 4 // "Préciser le mouvement de cadres"
};

struct TVisiteTelephone {
    QString Ruche;        // the hive name, as in the apiary
    VisitInput Saisie;    // what the editor's controls would hold
};

struct TDecodageTelephone {
    bool ok = false;
    QString erreur;               // the error shown, empty when ok
    QStringList avertissements;   // plans refused (the visit is kept)
    QList<TVisiteTelephone> visites;
};

// Reads the code after its opening brace (sVisit) for the hives of box.
TDecodageTelephone DecodeCodeTelephone(const QString& code, const TOBox& box);

// Stores the decoded visits on date through the visit saving of the
// editor, never through an open editor. All or nothing: a visit refused
// takes back those stored before. Lines for the view in *lignes.
struct TStockageTelephone {
    bool ok = false;
    QStringList ruches;   // hives that received a visit
    QString erreur;
};
TStockageTelephone StockeVisitesTelephone(TOBox& box, const TDecodageTelephone& d, TJourDate date,
                                          int options = 0);

// The phone gives "dd/mm/yyyy"; 0 when that is no real day.
TJourDate DateTelephone(const QString& texte);
