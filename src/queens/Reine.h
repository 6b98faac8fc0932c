#pragma once
// The queen of a hive, without windows: what the queen window shows of the
// queen record and what it writes back (every check made before anything
// is written), the heredity number and pedigree, what the visits tell of
// the queen ("Chercher"), the queen numbers in use in the exploitation of
// the year, and the log of sold queens.
#include "model/Figure.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>

class TOBox;

// Queen states (word RnEtat) besides the colour indexes 0-4.
enum EtatReineValeur : quint16 {
    EtatCellule = 5,
    EtatOrpheline = 6,
    EtatBourdonneuse = 7,
    EtatElevage = 8,
    EtatOeufs = 9,
    EtatSansNaissance = 10,
    EtatInconnu = 0xFFFF
};

// The colony choice of the window (" Colonie ").
enum ChoixColonie { ColonieAucune = -1, ColonieAvecReine = 0, ColonieCellule = 1, ColonieOrpheline = 2,
                    ColonieBourdonneuse = 3 };

// The window's fields as plain values. Dates are 0 when the picker is empty.
struct TSaisieReine {
    int colonie = ColonieAucune;
    bool oeufs = false;      // "Avec oeufs"
    bool vierge = false;     // "viierge"
    bool anticiper = false;
    bool blanc = false;      // "Toujours marquer les reines en blanc"
    TJourDate naissance = 0;
    TJourDate marquage = 0;
    QString numero;          // as typed
    int race = -1;           // item of the race list, -1 none
    int filiation = 0;
    QString souche;          // strain queen number, as typed
    QString ancetre;         // ancestor strain queen number, as typed
    QString rucheSouche;     // strain hive name ("A12")
    QString commentaires;    // the comments, the placeholder left out
    QString pedigree;
};

// ---- Opening ------------------------------------------------------------------
struct TOuvertureReine {
    TSaisieReine saisie;
    // A queen cell whose hatching date has passed: she is now a virgin
    // queen, the window opens with pending changes and tells it (message).
    bool eclose = false;
    QString message;
};
// The fields from the hive's queen record; blanc is the configuration's
// white-marking choice, aujourdhui the working date.
TOuvertureReine SaisieDepuis(const TFigure& ruche, bool blanc, TJourDate aujourdhui);

// ---- Saving -----------------------------------------------------------------------
struct TValidationReine {
    // Not empty: the save is refused with this message and nothing changes.
    QString refus;
    // Told to the user once the save is made (a wrong strain hive name).
    QStringList avertissements;
    // The record once saved.
    std::array<quint16, 12> bloc{};
    QString attribRn;
    QString raceReine;
    // The queen's number changed (to check against the numbers in use).
    bool numeroChange = false;
};
// The record the window's fields make of the hive's one. Only a result
// without refusal is to be applied (AppliqueReine).
TValidationReine ValideReine(const TSaisieReine& s, const TFigure& ruche);
void AppliqueReine(TFigure& ruche, const TValidationReine& v);

// The common fields (race, filiation, strain hive and numbers, birth date,
// anticipation, state by the marking rule) into bloc; the refusal message
// when a strain number is invalid (bloc then stands half-written: callers
// work on a copy). A wrong strain hive name is only told, in avertissements.
QString Save01(const TSaisieReine& s, std::array<quint16, 12>& bloc, QString& raceReine,
               QStringList& avertissements);

// The ending of every refusal.
QString Refus(const QString& motif);

// ---- Strain hive, heredity, pedigree ---------------------------------------
// "A12" from words 9-10, empty when none.
QString GetSoucheName(const std::array<quint16, 12>& bloc);
// Words 9-10 from a name: a letter A-Z then a number 1-999. An empty name
// clears them; a wrong one clears them too and answers false.
bool SetSoucheNum(const QString& nom, std::array<quint16, 12>& bloc);
// "ancestor-strain-number", each "?" when missing or not a number 1-65534.
QString Heredite(const QString& ancetre, const QString& souche, const QString& numero);
// "H" (race 0 or 22, or unknown), "B" (race 1), "N" (race 11), then the
// two-digit birth year and the queen number when known.
QString PedigreeParDefaut(int race, TJourDate naissance, int numero);

// ---- "Chercher" ----------------------------------------------------------------
struct TRechercheReine {
    TJourDate naissance = 0;
    TJourDate marquage = 0;
    QString numero;
    QStringList lignes;   // " - une date de naissance approximative"...
};
// What the hive's visits tell, newest first, completing the fields s: the
// newest visit marking or numbering the queen gives the marking date (and,
// numbered, the number when the field is empty); the newest one
// introducing or replacing her, when no birth date is set, a birth date 21
// days before it.
TRechercheReine Chercher(const TFigure& ruche, const TSaisieReine& s);
// The report of the search.
QString TexteRecherche(const QString& ruche, const QStringList& lignes);

// ---- Queen numbers in use -------------------------------------------------------
struct TNumeroUtilise {
    QString rucher;
    QString ruche;
};
// The hive other than sauf whose queen carries numero, among the apiaries
// of the current year (those open given in ouverts, as they stand in
// memory), the truck and the cellar.
std::optional<TNumeroUtilise> findByNum(quint16 numero, const QList<TOBox*>& ouverts, const TFigure* sauf = nullptr);
// The status line of that check.
QString TexteNumeroUtilise(quint16 numero, const std::optional<TNumeroUtilise>& u);

// ---- Clearing and selling -----------------------------------------------------
// "Effacer": words 0-4 none (65535), no rearing mark, no comments.
void EffaceReine(TFigure& ruche);
// The question of "Vendre".
QString QuestionVente(const QString& ruche);
// "   Reine <pedigree> issue de <hive> vendue le dd/mm à"
QString LigneVenteReine(const QString& pedigree, const QString& ruche, TJourDate jour);
// "VenteReines.rtx" under the data root.
QString CheminVenteReines();
// Appends the sale line to the sold queens' log at once: the heading when
// the file is new, the line of the year when missing. False when the file
// could not be written.
bool AjouteVenteReine(const QString& ligne, TJourDate jour);

// ---- Comments ----------------------------------------------------------------------
// The examples offered on the comments, by group.
const QList<std::pair<QString, QStringList>>& ExemplesCommentaires();
// The comments with the example added as a new line followed by ".",
// unless already there.
QString AjouteExemple(const QString& commentaires, const QString& exemple);
// The two placeholder lines of empty comments.
QString CommentairesParDefaut();
