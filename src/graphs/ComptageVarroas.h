#pragma once
// Counting the varroa mites of a photo of the sheet slid under a hive. Each
// click on a mite leaves a red square mark; a small overview of the photo,
// cut into a grid of equal cells, shows which cells have been worked
// through (the current one pale yellow, those left behind yellow). Nothing
// is stored: the marks live while the window is open. No widget here: the
// window (VarForm) shows the two pictures this class draws.
#include "core/WordStack.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

// Colours of the drawing.
inline constexpr QRgb RougeRepere = 0xFFFF0000;       // the marks
inline constexpr QRgb VertQuadrillage = 0xFF008000;   // the overview's grid
inline constexpr QRgb BleuQuadrillage = 0xFF0000FF;   // the big image's grid
inline constexpr QRgb JauneFait = 0xFFFFFF00;         // a cell left behind
inline constexpr QRgb JauneEnCours = 0xFFFFFFD0;      // the cell being worked

// What Quadrillage redraws besides the marks of the big image.
enum QuadrillageQuoi {
    QuadApercu = 1,   // the overview: clean photo and green grid
    QuadGrande = 2    // the big image: blue grid over the marks
};

// What a click on the big image did.
enum ClicVarroa {
    ClicRien = 0,
    ClicAjout = 1,
    ClicRetrait = 2
};

// A mark: the top-left corner of its square, x in the high 16 bits and y in
// the low 16 bits (each a signed 16-bit value: a mark on the edge of the
// photo may start before it).
quint32 PackeRepere(int x, int y);
QPoint DepackeRepere(quint32 repere);

class TComptageVarroas {
public:
    QImage Pict;          // the photo as loaded, from which both pictures are redrawn
    TDWordStack Varr;     // the marks
    quint8 Quad = 3;      // grid divisions per side, 1 to 5
    quint8 Rayon = 4;     // half the side of a mark square, in photo pixels
    QPoint q;             // overview point of the cell current at the last mark added
    QImage Grande;        // the big image: photo, marks, blue grid
    QImage Apercu;        // the overview, at the photo's size: photo, green grid, cells done

    bool PhotoChargee() const { return !Pict.isNull(); }
    int Compte() const { return Varr.Count(); }

    // Loads a photo (JPEG) and starts afresh: no mark, both grids drawn.
    // False, with the reason, when the file cannot be read (nothing changes).
    bool ChargeImage(const QString& fichier, QString* erreur = nullptr);
    bool ChargeImage(const QImage& photo);
    // Redraws the big image (photo and marks), then what quoi asks
    // (QuadrillageQuoi bits).
    void Quadrillage(int quoi);
    // A left click at (X, Y) of the photo. A click on pure red is on a
    // mark: the mark whose corner the red leads to is removed (nothing when
    // none has that corner). Elsewhere a mark centred on the click is added
    // and the overview shows the cell worked.
    ClicVarroa Clic(int X, int Y);
    // The mark size, the squares kept centred; false when already at its
    // limit (20 and more to grow, under 3 to shrink).
    bool Agrandir();
    bool Reduire();
    // No mark left; both grids redrawn.
    void EnleveTous();
    // A grid of divisions² cells (1: the whole photo is one cell).
    void ChoisitQuadrillage(int divisions);
    // Closing: marks and pictures forgotten.
    void Oublie();

    // The corner of the red square found from (X, Y) of the big image:
    // left while red, then up (two pixels right of where the left walk
    // stopped) while red.
    QPoint CoinRouge(int X, int Y) const;
    // The magnifier of the given size for the mouse at m over the big image:
    // the 40×40 square around m stretched over it, a green cross at its
    // middle. Where the square passes an edge of the photo, fond shows.
    // A null image when m is outside the photo.
    QImage Loupe(QPoint m, QSize taille, QColor fond) const;
};

// Fills the region of 4-connected pixels around depart that are not of the
// colour bord with couleur; nothing when depart is outside or of that colour.
void RemplitJusquA(QImage& image, QPoint depart, QRgb couleur, QRgb bord);

// Where the big image scrolls when the mouse is at position on the
// overview: the same fraction of the photo.
int PositionDefilement(int position, int tailleImage, int tailleApercu);

// The guard before the marks are lost: true when there is none, or when
// the user answers Yes to "Abandonner le comptage précédent ?".
bool SecuPrec(const TComptageVarroas& comptage);

// The example photo: "ExemplePhotoLange.jpg" in the program's own folder
// of the temporary folder; downloaded from the web site ("images/varroa1.jpg")
// when not there yet. Returns its path, or empty after telling the user why.
QString FichierExemplePhoto();
QString AdresseExemplePhoto();
QString ExemplePhotoLange();
