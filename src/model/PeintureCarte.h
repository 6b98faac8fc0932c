#pragma once
// Painting an apiary map over a QPainter: the surface (background, grid,
// lines, filled surfaces, texts) and the hive symbols. The same functions
// draw the screen, the copied picture and the printout; they only read the
// document.
#include "model/Carte.h"

#include <QColor>
#include <QRect>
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

// The drawing's bounding rectangle painted into a picture (symbols
// included); null when the map is empty.
QImage ImageCarte(const TOBox& doc, const TCarte& carte, int mode);
// CopyAsImage without printing: the picture goes to the clipboard.
bool CopieCarte(const TOBox& doc, const TCarte& carte, int mode);
// First line and further lines of the printed header.
QStringList EnTeteImpression(const TOBox& doc, const QString& commentaire, bool avecCommentaire);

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
