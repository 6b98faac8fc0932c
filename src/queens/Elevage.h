#pragma once
// Queen rearing on a breeder hive: the plan kept in the queen record (the
// larva transfer date in the rearing mark, the incubator and objective in
// the queen flags), its status, the development stage of each day, the
// calendar built from a model file, and the session recorded in the visit
// of the transfer date (token E). No widget here: the rearing window and
// the "tavorin elevage" command both use these.
#include "core/JourDate.h"

#include <QList>
#include <QString>
#include <QStringList>

class TFigure;
class TOBox;

// ---- The plan in the queen record ------------------------------------------
// A rearing started whose transfer date is not fixed yet: no date.
constexpr quint16 MarqueElevageSansDate = 7168;
// Queen flags (word 6) of a rearing, above the queen's own flags (bits 0-4:
// filiation, virgin, anticipated season), which the rearing leaves alone.
constexpr quint16 BitCouveuse = 1u << 5;
constexpr int DecalageObjectif = 6;
constexpr quint16 MasqueObjectif = 3u << DecalageObjectif;
constexpr quint16 MasqueOptionsElevage = BitCouveuse | MasqueObjectif;
// Hive property 5: the breeder keeps its queen (two compartments).
constexpr int ProprieteGardeReine = 5;

// Objectives, by their stored index.
enum ObjectifElevage { ObjAgrandir = 0, ObjRemerer = 1, ObjAgrandirRemerer = 2, ObjVendre = 3 };
QStringList TextesObjectifs();

// Incubation durations the rearing accepts.
constexpr int IncubationMin = 11;
constexpr int IncubationMax = 15;

struct TPlanElevage {
    TJourDate transfert = 0;
    int objectif = ObjRemerer;
    bool couveuse = false;
    bool gardeReine = false;
};

// The plan as the hive holds it; the options are read from their bits as
// they are (an older word gives no incubator and the first objective).
TPlanElevage LitPlan(const TFigure& ruche);

// The calendar date of a rearing mark, invalid for 0, 7168 and anything
// that is not a real day.
QDate DateTransfert(quint16 marque);

// ---- Status -----------------------------------------------------------------
enum ActuelElevage { ElevAucun = 0, ElevAVenir = 1, ElevEnCours = 2, ElevTermine = 3 };
// From the rearing mark and today, counted in calendar days: in progress
// from the transfer day to 16 days after it. A mark without a date is to
// come.
int GetActuel(quint16 marque, TJourDate aujourdhui);
// "Elevage à venir", … ; "Aucun élevage n'est planifié" for none.
QString TexteActuel(int actuel);

// ---- Development scale ----------------------------------------------------
// Slider positions run from 1 to incub + 1; position p is day p - 4 from the
// transfer. The stage maps any incubation onto a 15-day cycle.
constexpr int PositionTransfert = 4;
int Stade(int position, int incub);
// "Stade larvaire : Nourrissement des larves", …
QString GetPhase(int position, int incub);
// The action of that day (one or two lines), empty when none.
QStringList GetAFaire(int position, int incub, bool couveuse);
// "J", the signed day ("J+3", "J-2", "J" on the transfer day), " : ", the
// day name and the date.
QString TexteJour(int position, const QDate& transfert);
// What the start-up alert adds for day jour of a rearing (1 = the
// transfer): " : " and the action of slider position jour + 3, or nothing.
QString TacheElevage(int jour, int incub);

// ---- Calendar ---------------------------------------------------------------
// A day offset of the model once scaled to the incubation: below 15 days,
// an offset 0 to incub - 1 is scaled by incub / 15, any other (negatives
// included) shifted by incub - 15.
int DecalageModele(int n, int incub);
// "G", "A" (enlarge) or "R" (requeen, "C" with an incubator), ".txt".
QString NomModele(int objectif, bool couveuse);
// The model in use: the data folder's Modèles/, else the program's own.
QString CheminModele(const QString& nom);
// The text of a model file (Windows-1252); empty when it cannot be read.
QString LitModele(const QString& chemin);

enum StyleCalendrier { CalTitre, CalLigne, CalVide };
struct TLigneCalendrier {
    StyleCalendrier style = CalLigne;
    QString texte; // a heading without its leading blanks
};
QString NomStyle(StyleCalendrier s); // "titre", "ligne", "vide"
// The day markers "J-n" and "J+n" (n one or two digits) become the day name
// and date from the transfer, the abbreviations are expanded as whole
// words, lines starting with "*" are left out.
QList<TLigneCalendrier> Calendrier(const QString& modele, const QDate& transfert, int incub);
// The calendar as the window shows it, without the styles.
QString TexteCalendrier(const QList<TLigneCalendrier>& lignes);

// ---- Changes to the hive (one undo step each) -----------------------------
// The refusals of the window's opening, told to the user; true when the
// window may open.
bool ControleOuverture(const TFigure* ruche, int incub);
// Records the plan: rearing mark, options under their mask, keep-queen
// property; a breeder that does not keep its queen becomes orphan. Refused
// (nothing written) without a valid transfer date.
bool ValideElevage(TOBox& box, TFigure& ruche, const TPlanElevage& plan);
// Stops the rearing: no mark, no options; the keep-queen property is
// cleared, or else the breeder is orphan.
void ArreteElevage(TOBox& box, TFigure& ruche);

// The visit of a session: token E of the hive's visit of the transfer day,
// created when missing. A visit that already holds a token E keeps its
// session number, strain, cups, accepted cells and destinations. No undo
// step of its own (it follows a validation). True when the visit existed.
bool IntegreElevage(TOBox& box, TFigure& ruche, const TPlanElevage& plan);
// Token E of a session starting on the transfer day.
QString TokenElevage(int session, const TPlanElevage& plan);
// A visit text holds a real token E (not "E:" inside a remark).
bool TexteAvecTokenE(const QString& texteVisite);
