#pragma once
// Reading and writing whole and decimal numbers for the user.
// (TexteVersNombre is in LectureNombre.h, Pluriel in JourDate.h.)
#include <QString>
#include <QtGlobal>

// Strict whole number below 65535 into value (left untouched on failure).
// A text that is no number shows "Mauvaise valeur numérique : " + text;
// a number out of range only gives false.
bool LitNombre(const QString& text, quint16& value);
// low <= a <= high; unless ordered, bounds given high first are swapped.
bool DansIntervalle(double a, double low, double high, bool ordered = true);
// n in decimal, empty for 0.
QString NombreOuVide(qint64 n);
// n right-aligned with spaces to width (8 spaces at most).
QString NombreCadre(int width, qint64 n);
// n left-padded with zeros to width (10 zeros at most), after its sign.
QString ZerosDevant(qint64 n, int width);
// x with that many decimals (decimal comma, trailing zeros and comma
// dropped). Plain form: 7 significant digits. Grouped form: thousands
// separated by spaces, 18 significant digits.
QString DecimalesTexte(int decimals, double x, bool grouped = false);
// from..to one per line (lines ended by "\r", none after the last);
// "1er" for 1 when premier.
QString ListeNombres(int from, int to, bool premier = false);
// Shows "Ce nombre doit être compris entre " + a + " et " + b.
void BornesMessage(qint64 a, qint64 b);
