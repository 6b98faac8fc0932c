#pragma once
// The operations that change the structure of the exploitation: a colony
// leaves its apiary (destroyed, stored, loaded on the truck, put in the
// cellar), comes back, swaps places, merges with another, takes a new name
// or moves to another apiary. They act on the current document and hive of
// the document manager, record an undo step first and tell the user through
// Ui().
//
// A colony is never nowhere: it is written to its new place (a ".Rue" file,
// the dead-colony file, another apiary saved at once) before it leaves the
// old one, and a ".Rue" file brought into an apiary is removed only once
// that apiary has been saved, or once the colony moves on to another place.
#include "core/JourDate.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>

class TClasseur;
class TFigure;
class TOBox;

// Where a colony goes (Enleve).
enum OuEnlever {
    EnleveDetruire = 0,
    EnleveCamion = 1,
    EnleveCave = 2,
    EnleveRemiser = 3,
    EnleveAutre = 4,     // leaves for another apiary
    EnleveDetruireAutre = 5
};

// Actions of ViderEtRemiser.
enum ActionRemisage { RemiseAutre = 0, RemiseVente = 1, RemiseReunion = 7 };

// Structure-log codes (the log keeps the code as its action character).
enum CodeStructure {
    LogNommee = 99,
    LogDetruite = 100,
    LogEnlevee = 101,
    LogInstallee = 105,  // unloaded from the truck by the simple action
    LogApportee = 109,
    LogRemisee = 114,
    LogExportee = 120
};

// Adds an entry dated today to the structure log of doc.
void Journalise(TOBox& doc, const QString& ruche, int code);

// The ".Rue" file of a hive in the truck (EnleveCamion) or the cellar.
QString CheminRueDe(int ou, const QString& nom);

// Copies the whole queen block of one hive into another.
void CopyReine(const TFigure& de, TFigure& vers);

// The queen of F lays (state 0-4).
bool ReineEnPonte(const TFigure& F);

// Supers history: the number of whole-name occurrences of nom (a name is
// delimited by anything but letters, digits, ".", "_" and "-"), and the
// replacement of the first one by nouveau; false when none.
int CompteHausse(const QString& hausses, const QString& nom);
bool RemplaceHausse(QString& hausses, const QString& nom, const QString& nouveau);

class TOperationsRuches {
public:
    explicit TOperationsRuches(TClasseur& classeur);

    // The simple-action window is open: no visit is written for a move.
    bool ActionsSimplesOuvertes = false;
    // How long the workshop stays shown after a merge stored the emptied
    // box, before the apiary comes back (ms).
    int DelaiReunion = 1000;
    // Opens the rename window on the current hive (mode 0 rename, 1
    // transfer), title replacing its caption when given.
    std::function<void(int mode, const QString& titre)> OuvreRenommage;
    // The truck and cellar panels and the tree are to be refreshed.
    std::function<void()> Rafraichir;
    // Shows a text in the read-only memo window.
    std::function<void(const QString& texte, const QString& titre)> Memo;

    // Removes F from the current document: the date used, or 0 when the
    // colony stays (date refused, file not written).
    TJourDate Enleve(TFigure* F, int ou, const QString& raison);
    // The hive menu: tag 1 truck, 2 cellar, 0 destroy.
    TJourDate Enlever(int tag = EnleveCave);
    // After a new nucleus was placed (and named) as the current hive: with
    // DemDateEclos, the queen's (or royal cell's) birth date may be entered
    // now; with Cave, the nucleus may go straight into the cellar. True
    // when it went to the cellar.
    bool NouveauNucleus();
    // Empties the current hive and stores its box in the workshop.
    TJourDate ViderEtRemiser(int action);
    // The current hive receives the bees of Q.
    bool Reunir(TFigure* Q);
    // The current hive and autre exchange their places; autre becomes current.
    bool Permuter(TFigure* autre);
    // Puts F with its top-left at pointer minus 37 on each axis.
    bool PlacerIci(TFigure* F, int x, int y);
    // Brings back the hive nom of the truck (EnleveCamion) or the cellar.
    bool Replacer(int ou, const QString& nom);
    // "Enlever tout" of the truck panel: the whole load is lost, after the
    // user agreed.
    bool ViderCamion();
    // Writes a move of the current hive into its visit of today.
    bool IntegrerDansVisite(int ou, int code);
    // The simple actions that move colonies, on the current document, one
    // undo step for the whole apply, each hive's visit of date noting the
    // move. "Aucune ruche n'est affectée !" when none moved.
    // Action 8: the hives named go onto the truck; how many went.
    int ChargerCamion(const QStringList& noms, TJourDate date);
    // The hives on the truck as a temporary apiary for action 9, each read
    // from its file in the version of the setting; a colony already brought
    // into an open apiary is left out. camion.RuesApportees tells the file
    // of each hive. False, the user told, when the truck is empty.
    bool LitCamion(TOBox& camion);
    // Action 9: the hives named of camion (LitCamion) come into the current
    // document as they were read; their files go once it is saved. A name
    // already used asks for a new one; without one the colony stays on the
    // truck. How many came.
    int DechargerCamion(TOBox& camion, const QStringList& noms, TJourDate date);
    // Renames the current hive (or names a new "?" one). With actualiser the
    // references to the former name in the other hives' visits follow. The
    // lines of the window's log go to journal.
    bool Renommer(const QString& nouveau, bool actualiser, QStringList* journal = nullptr);
    // The current hive's colony moves into the box caisse stored in the
    // workshop: the two exchange names, colours, drawings, properties and
    // types, and the former box goes to the workshop under the colony's old
    // name. Both documents record an undo step first; the workshop is left
    // current, showing the box, and the apiary's document is returned (none
    // when nothing changed).
    TOBox* EchangeCaisse(const QString& caisse);
    // Renames a super of the current hive's supers history (questions
    // through Ui()).
    bool RenommerHausse();
    // Moves F of the current document to the apiary rucher of this year:
    // the apiary receiving it is saved before F leaves. keepPos keeps its
    // place on the map, otherwise it goes to place.
    bool Transferer(TFigure* F, const QString& rucher, bool garderPosition, QPoint place = QPoint(20, 20));
    // Opens the dead-colony document of the current apiary (0: this year).
    bool ColoniesMortes(int annee = 0);
    // The sold-colonies report.
    QString EssaimsVendus() const;

private:
    TOBox* Doc() const;
    bool RetireDuDocument(TOBox& doc, TFigure* F);
    bool VersMortes(TOBox& doc, const TFigure& F, TJourDate date);
    bool EcritVersRue(TOBox& doc, const TFigure& F, int ou);
    TJourDate EnleveSansEtape(TFigure* F, int ou, const QString& raison);
    TJourDate Remiser(TFigure* F, int action, const QString& avec, bool etape, bool revenir = true);
    void IntegreMouvement(TOBox& doc, TFigure& F, int ou, int code);
    void OublieRueSource(TOBox& doc, const QString& nom);

    TClasseur& m_classeur;
};
