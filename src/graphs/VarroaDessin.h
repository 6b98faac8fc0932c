#pragma once
// The picture of the varroa simulation (750 × 220, stretched to the
// window), its print page; no widget.
#include "graphs/VarroaModel.h"

#include <QImage>

class QPainter;

inline constexpr int LargeurVarroa = 750;
inline constexpr int HauteurVarroa = 220;

// Background, month bands from the start month m0, grid and axis labels.
void GrilleVarroa(QImage& image, int m0, bool blanc);
// The marker of event code c on simulated day i.
void RepereVarroa(QImage& image, int i, int code, bool blanc);
// A whole drawing: grid, markers, the dots of every day (a dot above the
// top of the picture is not drawn).
QImage PeintVarroa(const VarroaResultat& r, bool blanc);
// The colour of a day's dot (0x00BBGGRR).
quint32 CouleurPointVarroa(int W, bool blanc);
// The print page: the caption with its first "nombre" made "pourcentage"
// at (100, 120), the picture over four fifths of the page width from
// (100, 300), keeping its proportions.
void PeintPageVarroa(QPainter& p, const QSize& page, const QImage& image, const QString& caption);
