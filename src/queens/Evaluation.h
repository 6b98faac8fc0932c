#pragma once
// Colony evaluation for the choice of breeders: the three grades kept in
// the hive's evaluation byte, the score weighted by the user's importances,
// the ranked list of the apiary's hives, and the guide that gathers from a
// hive's visits what helps to judge each criterion. No widget here: the
// evaluation window, its chart and "tavorin evaluation" use these.
#include "core/JourDate.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

class TFigure;
class TOBox;

// Hive property 6: the grades; 255 when the hive is not evaluated.
constexpr int ProprieteEvaluation = 6;
constexpr quint8 NonEvaluee = 255;

enum CritereEval { CritProduction = 0, CritDouceur = 1, CritProprete = 2 };
using TImportances = std::array<quint8, 3>; // productive, gentle, cleaning

struct TNotes {
    int production = 0; // 0-4
    int douceur = 0;    // 0-4
    int proprete = 0;   // 0-3
};

// The groups' captions and items, in the grades' order.
QString TitreCritere(int critere);
QStringList ItemsCritere(int critere);

bool Evaluee(const TFigure& ruche);
TNotes LitNotes(quint8 octet);
quint8 OctetNotes(const TNotes& n);
// The three weighted terms of a score.
std::array<int, 3> Termes(quint8 octet, const TImportances& imp);
int Score(quint8 octet, const TImportances& imp);
int ScoreParfait(const TImportances& imp);
// "Avec les critères choisis,\rune ruche parfaite\robtiendrait N points".
QString TexteParfait(const TImportances& imp);

// ---- The ranked list ---------------------------------------------------------
struct TLigneEval {
    TFigure* ruche = nullptr; // none for the separator
    QString texte;
    int score = 0;
    bool evaluee = false;
};
struct TClassement {
    QList<TLigneEval> lignes;
    int classees = 0;   // lines above the separator
    int leMax = 0;      // highest score + 5
    bool histo = false; // at least two hives score 1 or more
    int courant = -1;   // line of the current hive
};
// Hives scoring 1 or more by decreasing score (ties in the apiary's order),
// "-------" when there are some, then the others in the apiary's order.
TClassement Classement(const TOBox& box, const TImportances& imp, const TFigure* courant);

// ---- Grades (one undo step each; the apiary is marked modified) ---------------
void Evalue(TOBox& box, TFigure& ruche, const TNotes& notes);
void AnnuleEvaluation(TOBox& box, TFigure& ruche);

// ---- The guide -----------------------------------------------------------------
struct TLigneGuide {
    QString texte;
    TJourDate date = 0;     // the visit the line comes from, 0 for none
    bool remarque = false;  // a line of the remarks (ends with "`")
};
QList<TLigneGuide> Guide(const TFigure& ruche, int critere);
QString TexteGuide(const QList<TLigneGuide>& lignes);
// The remarks as the keyword scan reads them: lower case, without accents.
QString RemarquesSansAccents(const QString& rem);
