#pragma once
// Saving a visit: the checks that guard its date and the hive's counts, the
// storing of the visit and of its date, and what the visit changes on the
// hive (queen state, counts, partitions, feeder, frame colour, dead mark),
// on the hives it gave frames to or divided into, and in the honey log.
#include "model/Visite.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class TFigure;
class TOBox;

// ---- Counts of bodies, supers and excluders ------------------------------
enum ElementCompte { EcCorps = 0, EcHausses = 1, EcGrilles = 2 };

struct TComptes {
    std::array<int, 3> avant{};  // before the visit
    std::array<int, 3> apres{};  // after it
    bool applicable = true;      // false: an element could not be applied
};

// The counts of the hive before the visit: its current counts, or, for a
// stored visit that is the hive's last (mode "m"), the counts with that
// visit's changes undone.
std::array<int, 3> CompteActuel(const TFigure& ruche);
std::array<int, 3> DefOldProps(const TFigure& ruche, const TVisData& stocke);
// The counts after v's choices from avant. Stops at the first element that
// cannot apply (removing what is not there) and clears applicable.
TComptes ActProps(const std::array<int, 3>& avant, const TVisData& v);
// Writes the counts after v into the hive (current and previous values).
// False when an element cannot apply or a count reaches the limit.
bool AppliqueComptes(TFigure& ruche, const std::array<int, 3>& avant, const TVisData& v);

// The message refusing a choice of the bodies, supers or excluders list,
// empty when the choice is possible for the counts before the visit.
QString ControleChoix(ElementCompte e, int entree, bool haussette, const std::array<int, 3>& avant,
                      const QString& ruche);

// ---- Checks --------------------------------------------------------------
enum class ActionDate {
    Libre,         // nothing stored that day (or nothing to do)
    Invalide,      // the date was refused (the user was told)
    Modifier,      // reopen the visit of that day in mode "m"
    Ecraser,       // the new visit will replace the stored one (and the
                   // supers log of that day) when saved
    AutreDate,     // choose another date; the controls stay locked
    Abandonner     // close the editor
};
// The date check of a new visit. rCouv: hives chosen for the last frame
// transfer; a visit created there by the transfer is opened in mode "m".
ActionDate SecuDate(TFigure& ruche, TJourDate date, const QString& rCouv = {});
// Removes from the hive's supers log the lines of that date (exact date
// field, year included). How many went.
int RetireHaussesDuJour(TFigure& ruche, TJourDate date);
// Mode "m" of a visit that is not the hive's last: asks before a change of
// bodies, supers or excluders (nom "corps", "hausses", "grilles à reine").
// True when the change is to be undone.
bool SecuEvol(const TFigure& ruche, int idx, QChar mode, const QString& nom);

// ---- Effects on the hive -------------------------------------------------
void MajEtatReine(TFigure& ruche, const TVisite& v);
void MajMorte(TFigure& ruche, const TVisite& v);
void MajPartitions(TFigure& ruche, const TVisite& v);
// A slow-release varroa treatment that may colour the hive's frame.
bool TraitementVarroaLent(const TVisData& v);
// The queen list closed with "marquée" or "numérotée": the marking date
// and number go to the queen record, and the queen, present, takes the
// state of her birth date (her colour index, 10 when unknown).
void MarqueReine(TFigure& ruche, TJourDate date, quint16 numero);

// The hive's last slow treatment (a disease and a slow-release medicine)
// with a valid date before the visit date, for "Arret du traitement".
struct TTraitementLent {
    bool trouve = false;  // false also when that last one is itself a stop
    int maladie = -1;
    int medicament = -1;
    quint16 dose = 0;
    TJourDate date = 0;
};
TTraitementLent DernierTraitementLent(const TFigure& ruche, TJourDate avant);
// The text shown once it is found, and the question when the hive's frame
// is coloured for a varroa treatment.
QString TexteTraitementLent(const TTraitementLent& t);

// ---- Honey log -----------------------------------------------------------
// "histoMiel.txt" of the current year folder. A log that cannot be read
// or written is left as it was: the user gets the write-error question
// and the writers below return false.
QString CheminHistoMiel();
// Appends the line (mode "e") or replaces the line of the same date and
// hive, found from the end by its exact "date hive:" start (mode "m").
bool EcritHistoMiel(const QString& ligne, bool remplace);
// Removes the line of that "date hive" (exact hive name); false when none.
bool RetireHistoMiel(const QString& cle);

// ---- Division ------------------------------------------------------------
// One summary line: "T1: 2CC, 1CP, reine depuis un oeuf du CC".
struct TLigneDivision {
    QString cible;
    int couvain = 0, provisions = 0, vides = 0;
    QString reine;
};
TLigneDivision LitLigneDivision(const QString& ligne);
// Applies the lines in order: target queen state, first visit of the target.
void AppliqueDivision(TOBox& box, TFigure& source, const QStringList& lignes, TJourDate date);

// ---- Frame transfers -----------------------------------------------------
// Writes to the other hives the transfers of v that were not in the stored
// visit avant: the reciprocal token gets the visited hive and, for a single
// hive, the count is added to the reciprocal slot. Returns the names done.
QStringList AppliqueTransferts(TOBox& box, const TFigure& ruche, const TVisite& v, const TVisite& avant);

// ---- Extension to other hives ---------------------------------------------
// The visit without what belongs to its own hive: queen number, frame
// transfers, plan, division, rearing.
TVisite PartieCommune(const TVisite& v);
// Stores the common part into target's visit of that day, merging it into
// an existing visit: the set slots and tokens overwrite, remarks are added.
void FusionneVisite(TFigure& cible, const TVisite& commune);

// ---- Saving ---------------------------------------------------------------
struct TSessionVisite {
    TOBox* Box = nullptr;
    TFigure* Ruche = nullptr;
    QChar Mode = QLatin1Char('e');
    int Idx = -1;             // mode "m": index of the visit modified
    bool NewDate = false;     // the stored date was invalid and is corrected
    bool Visible = true;      // a window shows the visit (counts applied)
    TVisite Visite;           // this editor's own visit
    TVisite Origine;          // the visit as stored (mode "m"), else cleared
    QString RetraitMiel;      // honey-log line of the visit
    std::array<int, 3> Avant{}; // counts before the visit
    bool ComptesModifiables = true; // counts follow the visit (an older visit: only its changed entries)
    bool OublieElevage = false; // the rearing page was cleared: the hive's rearing mark goes with the save
};

enum class Sauvegarde { Enregistree, Vide, Videe, Refusee };
struct TResultatSauvegarde {
    Sauvegarde etat = Sauvegarde::Refusee;
    QStringList lignes;       // lines for the synthesis area
    QStringList etendues;     // hives the visit was extended to
    bool fermer = false;      // mode "m": the editor closes
};

// Saves the session's visit. autres: the hives to extend it to (menu tags
// 1 and 2), none for a plain save.
TResultatSauvegarde Enregistre(TSessionVisite& s, const QList<TFigure*>& autres = {});
// The other hives of the apiary (menu tag 2).
QList<TFigure*> AutresRuches(TOBox& box, const TFigure* ruche);
// A date leaves the apiary's list only when no hive has a visit that day.
void RetireDateSiLibre(TOBox& box, TJourDate date);
