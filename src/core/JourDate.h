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
