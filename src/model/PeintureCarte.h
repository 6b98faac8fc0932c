#pragma once
// Painting an apiary map over a QPainter: the surface (background, grid,
// lines, filled surfaces, texts) and the hive symbols. The same functions
// draw the screen, the copied picture and the printout; they only read the
// document.
#include "model/Carte.h"

#include <QColor>
#include <QList>
#include <QMargins>
#include <QPageLayout>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;
class TFigure;
class TOBox;

// What the output holds and how.
struct TSortieCarte {
    int mode = CopieEcran;       // ModeCopie bits
    int grille = 1;              // Grille
    int taille = 12;             // TailleTextes
    const TFigure* courante = nullptr;
    bool rotation = false;       // symbols drawn with the blue rotation pen
    QRect visible;               // the visible part (workshop picture); empty: the surface

    bool ecran() const { return mode & CopieEcran; }
    bool noirBlanc() const { return !ecran() && (mode & CopieNoirBlanc); }
    bool avec(int bit) const { return ecran() || (mode & bit); }
};
// The screen output of a document, from the settings.
TSortieCarte SortieEcran(const TOBox& doc);

// Background, grid, lines with their surfaces, texts; the print limits on
// the screen.
void PeintSurface(QPainter& p, const TOBox& doc, const TCarte& carte, const TSortieCarte& s);
// One symbol at its place on the map.
void PeintFigure(QPainter& p, const TFigure& F, const TOBox& doc, const TCarte& carte, const TSortieCarte& s);
// Every symbol (PaintFigs).
void PaintFigs(QPainter& p, const TOBox& doc, const TCarte& carte, const TSortieCarte& s);

// Symbols are drawn once into a picture kept for as long as they look the
// same, and copied from there (on by default). Off: every symbol is drawn
// at each painting, and the kept pictures go.
bool SymbolesEnImages();
void SymbolesEnImages(bool oui);
// How many symbol pictures are kept (looks shown in fewer than three
// paintings have none yet).
int SymbolesGardes();

// The drawing's bounding rectangle painted into a picture (symbols
// included); null when the map is empty.
QImage ImageCarte(const TOBox& doc, const TCarte& carte, int mode);
// CopyAsImage without printing: the picture goes to the clipboard.
bool CopieCarte(const TOBox& doc, const TCarte& carte, int mode);
// First line and further lines of the printed header.
QStringList EnTeteImpression(const TOBox& doc, const QString& commentaire, bool avecCommentaire);

// ---- Printout --------------------------------------------------------------
// The distances of a printed page are those of a 600-dpi printer, scaled to
// the resolution of the device printed on.
constexpr int MargeImpression = 250; // for a physical offset reported as 0
constexpr int PasEnTete = 128;       // from one header line to the next

// The paper printed on, in device pixels: the device's resolution, the
// paper size and the printer's physical offsets (the margins it cannot
// print in).
struct TPageImpression {
    int dpi = ResolutionPage;
    QSize papier;
    QMargins marges;
};
TPageImpression PageImpression(const QPageLayout& page, int dpi);
// A distance given for a 600-dpi printer, on a device of resolution dpi.
int PointsImprimante(int v600, int dpi);

// Where a printout goes, in device pixels from the paper's top left.
struct TMiseEnPage {
    QList<QRect> lignes; // the header, one box per line
    QRect image;         // the map
};
// The header lines (hauteurs: each line's height in its font) from the top
// offset down, 128 units apart or more when a line is taller; the map below
// them, 16/17 of the printable width wide, smaller when it would run past
// the bottom of the page. Nothing lies in the margins.
TMiseEnPage MiseEnPage(const TPageImpression& page, const QList<int>& hauteurs, QSize image);
// Paints the header (first line 12 points, centred; the others 10 points)
// and the map onto p, whose device is the whole paper of page.
TMiseEnPage PeintImpression(QPainter& p, const TPageImpression& page, const QStringList& entete, const QImage& bmp);

// ---- Symbol geometry (inside the 75 x 83 control) --------------------------
// The queen disc of a kind.
QRect DisqueReine(QChar kind);
// The queen disc: letter, disc, pen and letter colours (0x00BBGGRR); an
// empty letter when the state shows none.
struct TDisque {
    QString lettre;
    quint32 fond = 0;
    quint32 crayon = 0;
    quint32 texte = 0;
};
TDisque DisqueDe(const TFigure& F, bool noirBlanc);
// The body polygon (outline 4 pixels lower).
QPolygon CorpsFigure(const TFigure& F);
// Left of a label of that width whose row is y: centred on the body's run
// of pixels on that row, else the kind's fixed start.
int XEtiquette(const TFigure& F, int y, int largeur);
// The text of the display mode and its label colours; empty text: nothing.
struct TEtiquette {
    QString texte;
    quint32 fond = 0xFFFFFF;
    quint32 encre = 1;
};
TEtiquette EtiquetteAffichage(const TFigure& F, int display);
// The weight label text of a stored weight, doubled for half weighings.
QString TextePesee(quint16 poids, bool demie);
