#pragma once
// Frame plans: one code per frame position of a hive body or super, from
// left to right, and the plan string of a visit (token P) that joins the 16
// element plans (bodies 1-8, supers 1-8) with "+".
#include <QString>
#include <QList>
#include <QStringList>
#include <QtGlobal>

#include <array>

// The 16 frame kinds, in the order a click cycles through them.
inline const QString CodesCadres = QStringLiteral("|vcnmpxg:barjoe ");

struct TSorteCadre {
    QChar code;
    QString legende;  // as shown under the frame (leading blanks kept)
    quint32 couleur;  // 0x00BBGGRR
};
const std::array<TSorteCadre, 16>& SortesCadres();

// Position of a code in CodesCadres, -1 for any other character.
int IndexCode(QChar code);
// The kind after code ("|" after the blank; an unknown code gives "|").
QChar CodeSuivant(QChar code);
// Index of a colour in the kind table, -1 when absent.
int getIdColor(quint32 couleur);
// Colour of a frame kind (an unknown code is the blank's white).
quint32 CouleurCadre(QChar code);

constexpr int NbElementsPlan = 16;  // bodies 1-8 then supers 1-8
constexpr int MaxCadresPlan = 12;

// Frames of an element: bodies use the frames per body, supers the frames
// per super (out of 1-12: 10 and 9).
int LargeurElement(int element, int cadresCorps, int cadresHausse);
// The 16 element plans of a plan string (missing ones empty).
QStringList ElementsPlan(const QString& plan);
// The plan string of element plans: trailing blanks of each dropped, joined
// by "+", trailing "+" removed.
QString PlansToStr(const QStringList& elements);
// Not empty and holding a character other than blank, "+" and "|".
bool PlanValide(const QString& plan);
// An element plan padded with blanks to width frames.
QString PlanComplet(const QString& element, int largeur);

// Old form (elements separated by "-", only the hive's bodies then its
// supers, a full element possibly without separator) to the current form.
// A string without "-" is returned as it is.
QString actOldFormat(const QString& plan, int nbCorps, int cadresCorps, int cadresHausse);

// Shifts an element plan of width frames one frame left (sens < 0) or
// right, only when the frame leaving it is blank. False when nothing moved.
bool DecalChars(QString& plan, int sens, int largeur);
// Gives frame position (0-based) the next kind, padding with blanks.
void CycleCadre(QString& plan, int position);
// Sets one frame (0-based), padding with blanks.
void PoseCadre(QString& plan, int position, QChar code);

// The plan suggested from the partitions of a body of cadres frames (12
// when unknown): "|" at the left position when 1..cadres-2, at the right
// when 3..cadres, blanks elsewhere.
QString PlanDepuisPartitions(int cadres, int gauche, int droite);

class TFigure;
// A plan string of that hive in the current form (older ones converted
// with its bodies and frame counts).
QString PlanActuel(const TFigure& ruche, const QString& plan);
// Element id (0-15) of the hive's newest visit holding frame plans.
QString PlanPrecedent(const TFigure& ruche, int id);

// The plan suggestion of the visit editor for one page (element 0-15).
struct TSuggestionPlan {
    QString libelle; // button caption, empty when there is nothing to suggest
    QString aide;    // its hint
    QString plan;    // the plan applied by a click
};
// A previous plan of that element, or, on the first body page before any
// body or super change, a plan from the partitions: the visit's choices
// (-1: none made) or else the hive's.
TSuggestionPlan SuggestionPlan(const TFigure& ruche, int element, int gaucheVisite, int droiteVisite,
                               bool corpsOuHaussesChanges);

// The visits of the hive in the years given (2000 + offset) that hold a
// plan, newest first, as indexes of its visit stack.
QList<int> VisitesAvecPlans(const TFigure& ruche, const QList<int>& annees);
// The label after a year of the plan history.
QString TitreAnneePlans(const QString& ruche, int annee, bool aDesPlans);

class TVisite;
// Stores the element plans as token P when they make a valid plan,
// otherwise removes token P. True when a plan was stored.
bool EcritPlans(TVisite& v, const QStringList& elements);
