#pragma once
// The global agenda: a calendar built from a source text whose lines carry
// absolute dates ("1/3/2025", "15/3") or day offsets from the last date,
// each followed by actions. Sources are rich-text files; their colouring
// lives in the document's character formats so that a saved source keeps it.
#include <QString>
#include <QStringList>
#include <QtGlobal>

class QTextDocument;

struct TAgendaGlobal {
    bool ok = false;
    QString texte;       // the result, lines ended by CR LF (or the error text)
    QString titre;       // "Agenda apicole: <source> en 20YY"
    int ligneErreur = 0; // 1-based source line of a bad date, 0 otherwise
    QString motErreur;   // its first word
};

// Builds the agenda; a bad first line and the ignored years are reported
// through Ui(). nomSource is the file name shown in the caption.
TAgendaGlobal ConstruitAgendaGlobal(const QString& source, const QString& nomSource, bool toutesDates,
                                    bool avecTitre);

// "Avancer" (tag -1) and "Retarder" (tag +1): the offsets from line
// ligne (0-based) down to the next date line move by tag. Nothing changes
// when one of them would leave 1..365 (the error is shown); true otherwise.
bool DecaleOffsets(QString& source, int ligne, int tag);

// The source's year colour (0x00BBGGRR), from its first date.
quint32 CouleurAnneeSource(const QString& source);

// Colours every line of the source, or removes every colour.
void ColoreSource(QTextDocument& doc, bool couleurs, bool fondNoir);
// The document carries character formatting (bold, italic, colours).
bool DocumentColore(const QTextDocument& doc);

// Reads a source: RTF when it is RTF, otherwise plain text.
bool LitSource(const QString& chemin, QTextDocument& doc);
// Writes the source as RTF; the name is given the ".rtf" extension.
bool EcritSource(QString& chemin, const QTextDocument& doc);

// "Remplacer" applies to a selection of 2 to 64 characters without blank.
bool RemplacementPossible(const QString& selection);
// Replaces every occurrence, keeping the formats; the number replaced.
int RemplaceDansDocument(QTextDocument& doc, const QString& quoi, const QString& par);

// The folder of the sources, created when missing.
QString DossierSourcesGlobales();
// The example a new window shows.
QString ExempleSourceGlobale();
