#pragma once
// Queen caging against varroa: the cycles kept in the setting "Encagement"
// (entries joined by "|", each the caging day's integer value, "²", the
// apiary, "£" and the hive names joined by ","), the calendar of the work
// that follows each caging, and the caging written into the visits of an
// apiary. No widget here: the caging window and "tavorin encagement" use
// these.
#include "core/JourDate.h"

#include <QList>
#include <QString>
#include <QStringList>

class TOBox;

struct TCycleEncag {
    int index = -1;     // place of the entry in the stored value
    QString entree;     // the entry as stored
    TJourDate date = 0;
    QString rucher;     // empty in the value: the current apiary
    QStringList ruches;
};

// The entries in stored order (empty entries left out). False, with the
// entries read so far, when an entry has no readable caging day.
bool LitCycles(const QString& valeur, QList<TCycleEncag>& cycles);
// The entries in the calendar's order: sorted as texts.
QList<TCycleEncag> CyclesTries(const QList<TCycleEncag>& cycles);

// The entry of a cycle, and the value with it appended.
QString EntreeEncag(TJourDate date, const QString& rucher, const QString& ruches);
QString AjouteCycle(const QString& valeur, TJourDate date, const QString& rucher, const QString& ruches);
// The value without its entry number index (stored order); the value as it
// was for an index out of range.
QString SupprimeCycle(const QString& valeur, int index);

// The work that follows a caging: day offset and text.
struct TActionEncag {
    int jour = 0;
    TJourDate date = 0;
    QString texte;
};
QList<TActionEncag> ActionsEncag(const TCycleEncag& cycle);
// "   * " + day name and date padded to 12 + ": " + text.
QString LigneAction(const TActionEncag& action);

struct TCalendrierEncag {
    QString texte;               // lines joined by "\n"; headings start with a TAB
    QList<TCycleEncag> montres;  // the cycles shown, in text order
    QList<int> numeros;          // their numbers
    bool erreur = false;         // an entry could not be read
    int lignes() const;
};
// The calendar of the cycles of the apiary filtre (all when empty);
// courant names the current apiary, exploitation the exploitation.
TCalendrierEncag Construire(const QString& valeur, const QString& filtre, const QString& courant,
                            const QString& exploitation);
// The caption of the drop-down entry of a cycle: its heading line.
QString TitreCycle(int numero, const TCycleEncag& cycle, const QString& courant);

// The fill colour of caged queens: the line of the fill legend that holds
// "encagée", -1 when none.
int IndexRemplissageEncagee(const QStringList& legende);
// Gives that fill colour to the hives named of box (at most 99); the count.
int ColoreRuches(TOBox& box, const QStringList& ruches, int idRempliss);

// Bit of the visit's second word telling the queen is caged.
constexpr quint32 BitEncagee = 1u << 8;
// Records the caging in the visits of date of the hives named of box (one
// undo step; visits created when missing; the date joins the visit dates).
// The number of hives found.
int IntegreEncagement(TOBox& box, TJourDate date, const QStringList& ruches);
