#pragma once
// The rules of the small windows (message, waiting, input, choice, date
// picker), kept apart from the widgets so that they are read and tested
// without a screen.
#include "core/JourDate.h"

#include <QString>
#include <QStringList>

// ---- Message window -----------------------------------------------------
// The caption of the title bar: the kind's caption, replaced by a title
// that begins with a blank (trimmed), or followed by another title.
QString TitreMessage(int kind, const QString& title);
// Colour of the title bar (0x00BBGGRR) and minimum text width of a kind.
quint32 CouleurTitreMessage(int kind);
int LargeurMiniMessage(int kind);
// The answer of a message closed without a button (Escape): a question
// is never answered Oui by it.
int ReponseSansBouton(int kind);

// ---- Waiting window -----------------------------------------------------
// Background (0x00BBGGRR): "B" blue, "R" red, "V" lime, otherwise money-green.
quint32 FondAttente(const QString& b);
// The advice line: b + ".." for 2 to 100 characters, otherwise nothing.
QString ConseilAttente(const QString& b);
// Width of the window for the main text.
int LargeurAttente(const QString& a);

// ---- Text input box -----------------------------------------------------
// The characters reserved by the files (refused in names).
QString CaracteresInterdits();
// The characters refused by a box: the reserved set with
// SaisieNomsInterdits, else the caller's list.
QString InterditsSaisie(int options, const QString& forbidden);
// The text without the refused characters (and, with SaisieChiffres,
// without anything but digits).
QString FiltreSaisie(const QString& text, int options, const QString& interdits);
// What a confirmed box returns: its text with one trailing "," removed.
QString ResultatSaisie(const QString& text);

// ---- Choice window ------------------------------------------------------
// The entries of a choice list, each ended by "|".
QStringList EntreesChoix(const QString& chx);
// The first word of an entry read as a number; -1 when it has no word.
int ValChoix(const QString& item);

// ---- Month/day picker ---------------------------------------------------
// Days offered for a month (0 = none chosen) of a year offset.
int JoursDansMois(int mois, int anOffset);
// The year offset after one click on the year button: one year back,
// wrapping below the current year - 5 (- 1 with miniDelta) to the current
// year + 1 (the current year with miniDelta).
int AnneePrecedenteSelecteur(int anOffset, int anCourant, bool miniDelta);
// The picker's date: day (1 when none), month when chosen, year offset
// when it lies in 15-99.
TJourDate DateSelecteur(int jour, int mois, int anOffset);
