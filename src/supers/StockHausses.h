#pragma once
// The supers stock of the workshop: N piles, each built from the floor up,
// and the supers not put away ("Pas rangées"), kept in the configuration
// (keys Haus0 … HausN, one line a pile, names joined by ","). Every change
// of the stock writes those keys at once. The grid below is the working
// copy the supers window edits.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace Hausses {

// Levels of a pile.
constexpr int Niveaux = 20;
// A super placed without a name.
inline const QString SansNom = QStringLiteral("SansNom");
// The two header lines of Liste.
inline const QString EnteteSommets = QStringLiteral("--- Sommets de piles ---");
inline const QString EnteteAutres = QStringLiteral("----- Autres hausses -----");
// "Impossible de ranger cette hausse: La pile est pleine"
QString MessagePilePleine();
// "Action impossible:\r\rLa pile se construit de bas en haut."
QString MessageBasEnHaut();

// The number of piles N (ColonnesDeHaussses).
int NbPiles();
// Line k of the stock (0 … N − 1 the piles, N the supers not put away),
// names from the floor up; empty names dropped.
QStringList Ligne(int k);
// Every line, N + 1 of them.
QList<QStringList> Lignes();
// Replaces the whole stock and writes the keys.
void PoseLignes(const QList<QStringList>& lignes);

// The stock offered when a super is placed: the tops of the columns, then
// every other super from just below the top to the floor.
QString Liste();
// Takes the first occurrence of the whole name nom out of the stock.
bool Enlever(const QString& nom);
// Adds the names of nom (joined by ",") to the supers not put away, asking
// before adding a name already there; refused when the line is full.
// Returns the number of names added.
int AjoutePasRangee(const QString& nom);
// A name typed or given for a super: refused when it holds "," or a line
// break (it would split in the stock or the history).
bool NomAcceptable(const QString& nom);
// A random name for a super added straight to "Pas rangées".
QString NomPasRange();

// Changes the number of piles to n (1–25). Refused (with a message) while
// "Pas rangées" holds supers; the supers of dropped piles become
// "Pas rangées" (refused past 20). Writes the keys and ColonnesDeHaussses.
bool ChangeNombrePiles(int n);

// Label of level d (1 the floor): "1 ( Base )", "3 (34 cm)", "8 (1,19 m)".
QString LibelleNiveau(int d);

// Called before the stock changes from outside the window (the open window
// saves its grid first). Installed by the supers window.
void PoseAvantChangement(const std::function<void()>& f);

} // namespace Hausses

// The working copy of the supers window: column 1 … N the piles, column
// N + 1 "Pas rangées", levels 1 (floor) to 20.
class TGrilleHausses {
public:
    // Piles from the floor up, the last one "Pas rangées".
    QList<QStringList> Colonnes;
    bool Modifiee = false;
    // Names on hives: never given to a new super.
    QStringList SurRuches;

    int NbPiles() const { return int(Colonnes.size()) - 1; }
    int ColonnePasRangees() const { return int(Colonnes.size()); }
    // The name at (column, level), empty when none.
    QString Cellule(int colonne, int niveau) const;

    void DepuisStock();           // "Annuler"
    void VersStock();             // "Sauver"
    // Fills up to n empty cells of column (every pile when 0), floor up.
    int AjouterCellules(int colonne, int n);
    // Moves the super at (cs, ns) onto (cc, nc); false (with the message)
    // when refused.
    bool Deplace(int cs, int ns, int cc, int nc);
    // "&Supprimer cette hausse".
    bool Supprime(int colonne, int niveau);
    void ViderPile(int colonne);
    void ViderTout();
    // Types a name in a cell (empty: clears it as a removal).
    bool Saisit(int colonne, int niveau, const QString& nom);
    // Adds a random name to "Pas rangées" through the stock.
    bool AjoutePasRangee();

private:
    QStringList* Colonne(int colonne);
    bool EnUsage(const QString& nom) const;
};
