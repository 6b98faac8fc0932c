#pragma once
// The rules of the options window ("Options générales") that hold no
// control: its pages, the line limits of the people blocks, the e-mail
// address it shows, the month-day codes of the wintering period, the extra
// honey list, the backup folders and the legend lines. The window only
// shows and reads its controls; everything it decides is here.
#include "core/JourDate.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace Options {

// The pages, in their order; a caller opens one by its index.
enum Page {
    PageApiculteur = 0,
    PageAutresAgents,
    PageAffichage,
    PageDonnees,
    PageAlertes,
    PageRemarques,
    PageSelection,
    PageAttribut,
    PageInternet,
    PageHivernage,
    PageTelephone,
    NbPages
};
// Their tab captions, index by index.
const QStringList& NomsPages();
// The page to show when asked for demandee: that one when it is a page,
// otherwise the one shown last (derniere), or the first.
int PageAOuvrir(int demandee, int derniere);

// Lines of the people blocks: 8 for the beekeeper, 4 for the others.
constexpr int LignesApiculteur = 8;
constexpr int LignesAgent = 4;
// The number of lines of a memo's text (an empty text has one line).
int NombreLignes(const QString& texte);
// True when Enter must be refused: the text already has max lines.
bool EntreeRefusee(const QString& texte, int max);
// The block as kept in the record: every line break as "\n", at most max
// lines (a pasted text longer than that loses its extra lines).
QString BlocLignes(const QString& texte, int max);

// The e-mail address shown: line 6 of the beekeeper block when that block
// has exactly 8 lines, does not start with "NOM," and its line 6 holds "@"
// after its second character; otherwise the address kept (Adresse).
QString AdresseAffichee(const QString& apiculteur, const QString& adresse);

// Month-day codes (DebutHiver, FinHiver): a day date whose year part is 0,
// the day in bits 0-4 and the month in bits 5-8.
quint16 CodeMoisJour(int mois, int jour);
int MoisDuCode(quint16 code);
int JourDuCode(quint16 code);
// Days a month offers in such a code (29 in February: no year).
int JoursMoisJour(int mois);
// A date kept as a month-day code (its year dropped).
quint16 SansAnnee(TJourDate date);

// The extra honeys: one a line in the window, joined by commas in the
// record (AutresMiels). Commas inside a line are dropped (they would cut a
// honey in two and shift the honeys after it); empty lines inside keep
// their place, for the honeys after them are known by their index; empty
// lines at the end are dropped.
QStringList LignesMiels(const QString& autresMiels);
QString AutresMiels(const QString& lignes);

// Backup folders: level 1 is valid for level 2 only when it is a local
// folder that exists (a drive letter, ":" and a separator, or an absolute
// path of this system; never a network share).
bool DossierLocalValide(const QString& dossier);
// The error shown when folder 2 is typed while folder 1 is not valid.
QString MessageDossier1Invalide();

// Legends of the attributes: line 0 a title, every other line "$BBGGRR
// text". The title cannot be edited in its first 36 characters; a click or
// a key in the first 7 characters of another line chooses its colour.
constexpr int TitreProtege = 36;
constexpr int ZoneCouleur = 7;
bool DansTitreProtege(int ligne, int colonne);
bool DansZoneCouleur(int ligne, int colonne);
// The colour a legend line starts with (0x00BBGGRR), or -1 when none.
qint64 CouleurLigne(const QString& ligne);
// "$" + the colour in six hexadecimal digits + " " + the text of the line
// after its colour code.
QString LigneAvecCouleur(const QString& ligne, quint32 couleur);
// The legend as kept in the record from the text of the window: one entry
// a line, empty lines at the end dropped, at most 256 lines.
QStringList LignesLegende(const QString& texte);

// The question asked before the factory options come back.
QString QuestionParDefaut();
// The warning after the number of super piles changed.
QString MessagePilesModifiees();
// The hint of the pile count while supers are not put away.
QString IndicePilesInaccessibles();

} // namespace Options
