#pragma once
// Where frames went: the tree of frame gifts between hives, from root hives
// down through the brood (token C) and provision (token B) frames each one
// gave, for the sanitary follow-up of a disease.
#include "core/JourDate.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TFigure;

// Finds a hive of the exploitation by name; rucher receives the apiary
// holding it, empty for the current apiary. nullptr when none.
using ChercheRuche = std::function<TFigure*(const QString& nom, QString& rucher)>;

constexpr int ProfondeurMaxCadres = 50;
constexpr int RacinesMaxCadres = 100;
constexpr int EnfantsMaxParVisite = 10;

struct TNoeudCadres {
    QString ruche;   // the hive of the node (the receiver, or the root)
    QString rucher;  // its apiary when not the current one
    int parent = -1; // index of the giving node, -1 for a root
    QChar sorte;     // 'C' brood, 'B' provisions; null for a root
    TJourDate date = 0;
    QString ligne;   // "C giver   receiver (apiary) date"; empty for a root
};

// The root proposed for a hive: following the hives it received frames
// from (tokens A and M), newest visit first, the first hive reached that
// received none. Its own name when there is none.
QString RacineProposee(const TFigure& ruche, const ChercheRuche& cherche);

// The tree, nodes in drawing order (a node after its parent). Each hive is
// developed once, so exchanges that loop back end.
QList<TNoeudCadres> DiagrammeCadres(const QStringList& racines, bool couvain, bool provision,
                                    const ChercheRuche& cherche);

// The recorded lines as the "associated text": "B " as "P ", three blanks
// as " -> ", "? ?" as "Souche".
QString TexteAssocie(const QList<TNoeudCadres>& noeuds);

// What a receiving hive got on date: "Ruche(tte) " name ":" then its frame
// counts and its division lines, separated by carriage returns.
QString InfoReception(const TFigure& receveur, TJourDate date);
