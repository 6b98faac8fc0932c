#pragma once
// Day dates: a 16-bit value, bits 15-9 the year - 2000, bits 8-5 the month,
// bits 4-0 the day; 0 is "no date". Integer order is chronological.
#include <QDate>
#include <QString>
#include <QtGlobal>

using TJourDate = quint16;

// ---- Working date -------------------------------------------------------
// The program keeps one working date and a "fixed date" flag: when the user
// substitutes another date for the system date, every "today" is that date.

// The clock's date; tests may replace the clock (see PoseHorloge).
QDate DateHorloge();
// Replaces the clock (nullptr puts the real clock back). For tests.
void PoseHorloge(QDate (*horloge)());

TJourDate DateTravail();
void PoseDateTravail(TJourDate d);
bool DateFixe();
void PoseDateFixe(bool fixe);

// Today: the working date when the fixed-date flag is set and the working
// date is after 4 November 2012 (6500), otherwise the clock's date.
TJourDate Aujourdhui();

// ---- Today's parts ------------------------------------------------------
quint8 AnCourant();           // year offset of today (year - 2000)
int AnCourantComplet();       // 2000 + AnCourant()
quint8 JourDuMois();          // day of today
quint8 MoisCourant();         // month of today

// ---- Conversions --------------------------------------------------------
// Packs a calendar date (years 2000-2127); an invalid QDate gives 0.
TJourDate DateVersJour(const QDate& date);
// The calendar date of d; fields that form no real date give today.
QDate JourVersDate(TJourDate d);

// Day not 0, month 1-12, year within five years before to one after the
// current year. With message, a non-zero invalid date is reported.
bool DateValide(TJourDate d, bool message = false);

// ---- Text forms ---------------------------------------------------------
// mode 0: 15/3/2024   1: 15 Mars 2024   2: "15 Mars "   3: 15
//      4: 15/3        5: 15/3/24        6: 15 Mars //2024
QString DateTexte(TJourDate d, int mode = 0, QChar sep = u'/', bool pad = false);
// Weekday name (lower case, one space) then a space and DateTexte.
QString JourEtDate(TJourDate d, int mode = 0, QChar sep = u'/', bool court = false, bool pad = false);

// Weekday name flags.
enum NomJourOption {
    NomJourCourt = 1,     // first three letters
    NomJourEspace = 2,    // one space after
    NomJourMinuscule = 4, // first letter in lower case
    NomJourAligne = 8     // spaces that line the names up in a proportional font
};
// Weekday name of a valid date; empty for an invalid one.
QString NomJour(TJourDate d, int flags = 0);
QString NomJour(const QString& texte, int flags = 0);
// "Janvier" ... "Décembre"; another number as "<n>".
QString NomMois(int mois);

// Reads "15/3/2024", "15/03/24" or "15 Mars 2024" ("1er" for the first);
// 0 when the text cannot be read.
TJourDate TexteVersDate(const QString& texte);
bool TexteDateValide(const QString& texte);

QString TexteAnnee(TJourDate d);      // "2024"
QString AnneeTexte();                 // current year
QString AnneePrecedenteTexte();       // previous year
// Day and month on two digits each ("1503"); the calendar date is used
// when d is 0.
QString DateCourte(TJourDate d, const QDate& date = QDate());
// Today as dd/mm/yyyy; with sansBarres, ddmmyyyy.
QString DateSysteme(bool sansBarres = false);

// ---- Day of year, differences -------------------------------------------
// 0-based day of the year (1 January is 0); 0 for what is not a date.
int QuantiemeDe(TJourDate d);
// The day n (0-based) of the year of annee; a few days past the year end
// give January of the next year, anything else the year alone.
TJourDate DateDuQuantieme(int n, TJourDate annee);
int EcartJours(TJourDate a, TJourDate b);    // whole days, never negative
void AjouteJours(TJourDate& d, int n);        // n may be negative

// " depuis 2 ans 3 mois " (with the preposition) between date and today.
QString DureeTexte(bool preposition, const QDate& date);
// "5 mois", "12 jours", short: "5m", "12j".
QString AgeTexte(TJourDate d, bool court = false);
QString Pluriel(int n);                       // "s" from 2 on

// Start-up: takes the clock's date as working date and asks whether to go
// on when the clock looks wrong. False means the program must end.
bool ControleDateSysteme();
