#pragma once
// Colours are 32-bit values 0x00BBGGRR. Where a colour is optional 0 means
// none, so black is passed as 1.
#include <QColor>
#include <QString>
#include <QtGlobal>

// Readable text colour on a background: 1 (black) or 0xFFFFFF.
quint32 Contraste(quint32 colour);

// Tags a drawing colour with a rank 0-63 in the two low bits of each
// channel (a rank of 64 or more only clears them), so that a pixel tells
// which hive drew it.
quint32 CouleurRang(quint32 colour, int rank);
int RangCouleur(quint32 colour);

// "color:#RRGGBB;"
QString CouleurHtml(quint32 colour);

// Texts on a black background (setting TextesSurFondNoir): set by the
// configuration reader.
void PoseTextesSurFondNoir(bool on);
bool TextesSurFondNoir();
// With texts on a black background, the dark text colours become light.
quint32 CouleurEcran(quint32 colour);

// Queen marking colour of a year (any number of digits; 255 = this year):
// blue, white, yellow, red, green by year modulo 5.
quint32 CouleurAnnee(int year);
// "$BBGGRR year $BBGGRR", the colour marker of the rich-text views.
QString CouleurAnneeTexte(int year);

QColor VersQColor(quint32 colour);
quint32 DepuisQColor(const QColor& colour);
