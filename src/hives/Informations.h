#pragma once
// The read-only views on the current apiary and the current hive: the
// apiary's properties, its visit dates, its structure changes; a hive's
// visit dates, particularities and last events of a kind; and the texts of
// the information window (summary, queen, attributes). Nothing here
// changes the data.
#include <QString>

#include <functional>

class TFigure;
class TOBox;

// The memo window: a text and its caption (see TOperationsRuches::Memo).
using MemoInfos = std::function<void(const QString& texte, const QString& titre)>;

// ---- The apiary ---------------------------------------------------------

// "Rucher "name"", its creation and last restructuring dates, its hives,
// its visit dates by year span, then its geographic position.
QString TexteInfoRucher(const TOBox& doc);
// The properties as an information titled "sur le rucher".
void InfoRucher(const TOBox& doc);

// "Liste des dates de visite du rucher "name"" and every date.
QString TexteDatesRucher(const TOBox& doc);
void VoirDatesRucher(const TOBox& doc, const MemoInfos& memo);

// The structure log, newest first, a year line whenever the year changes;
// empty when the log holds nothing.
QString TexteModificationsStructure(const TOBox& doc);
// The log in the memo window, or "Aucune modification n'a été trouvée.".
void VoirModificationsStructure(const TOBox& doc, const MemoInfos& memo);

// ---- The current hive ---------------------------------------------------

// "Dates de visite de " + hive + ":" and one date per line.
QString TexteDatesRuche(const TFigure& F);
// Menu: the current hive (no automatic choice) in the memo window.
void VoirDatesRuche(TOBox& doc, const MemoInfos& memo);
// Key D: the dates of a hive placed on an ordinary apiary, six a line, as
// an information; nothing without a current hive.
void InfoDatesRuche(TOBox& doc);

// The names of the hive's particularities, one a line (empty: none).
QString TexteParticularites(const TFigure& F);
// As an information "Particularités de " + hive, or "Acune particularité
// pour " + hive. Needs a current hive (no automatic choice).
void VoirParticularites(TOBox& doc);

// Events of the hive menu "Voir": 1 treatment, 2 feeding, 3 super
// movement, 4 varroa count.
enum DernierEvenement { DernierTraitement = 1, DernierNourrissement, DernierMouvementHausse, DernierComptage };
// " dernier " + the kind's first word.
QString TitreDernier(int quoi);
// The hive's last event of that kind, or "Aucun évènement n'a été trouvé..".
void VoirDernier(TOBox& doc, int quoi);

// ---- The information window ---------------------------------------------

// What the window shows.
enum QuoiInfos { InfosSynthese = 0, InfosReine = 1, InfosAttributs = 2 };

// "\tRuche ", "\tReine de ", "Attribut de ".
QString EnteteInfos(int quoi);
// The body for that hive, each line break followed by three blanks; empty
// for the attributes of a hive that has none.
QString CorpsInfos(int quoi, const TFigure& F);
// The area's content once the block of hive F has been added: contenu is
// the area as it stands, ajout whether the add mode applies (add mode down
// and window visible). Unchanged (and change false) when the hive has no
// attribute to show, or in add mode when the area already holds its block.
QString RemplitInfos(int quoi, const TFigure& F, const QString& rucher, const QString& contenu, bool ajout,
                     bool* change = nullptr);
// Lines of a content, for the window's height.
int LignesInfos(const QString& contenu);
// The print title: program title + " - Synthèse de ruches" (summary) or
// " - Reines" (queens); the program title alone for the attributes.
QString TitreImpressionInfos(int quoi);
