#pragma once
// The drawings of an apiary map (lines, surfaces, texts), the map's state
// kept beside the document (display mode, page size, background picture)
// and the editing operations on them. Every operation that changes the
// document records an undo step first and marks it modified.
#include "core/WordStack.h"

#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>

class TOBox;
class TFigure;

// Page size (twice the printer's page) when no printer is installed: A4.
// Page sizes are counted in dots of a 600-dpi printer whatever the printer,
// so that hive positions mean the same with every printer.
constexpr int LargeurPageDefaut = 9900;
constexpr int HauteurPageDefaut = 14000;
constexpr int ResolutionPage = 600;
// A polyline offered to the surfaces holds at most this many points.
constexpr int PointsMaxSurface = 256;

// Bits of a copy or print (CopyAsImage); the screen is CopieEcran.
enum ModeCopie {
    CopieImprime = 1,
    CopieNoirBlanc = 2,
    CopieEncadrees = 4,     // "Ruches encadrées"
    CopieReperes = 8,       // "Repères topographiques"
    CopieQuadrillage = 16,
    CopieImageFond = 32,
    CopieCommentaires = 64,
    CopieEcran = 128
};

// Display modes: what each symbol shows inside its body.
enum ModeAffichage {
    AffReine = 0,
    AffAge = 1,
    AffDerniereVisite = 2,
    AffPesee = 3,
    AffMiel = 4,
    AffAnciensNoms = 5,
    AffCadres = 6,
    AffAucun = 7
};

// The map of one document, not stored with it.
struct TCarte {
    quint8 Display = AffReine;
    int WA4 = LargeurPageDefaut;
    int HA4 = HauteurPageDefaut;
    bool PrinterExists = false;
    bool Gras = false;          // the bold button of the main window
    QImage ImageFond;           // the background picture once read
    QString ImageLue;           // the file ImageFond was read from

    QSize Surface() const { return {WA4 / 3, HA4 / 3}; }
    QRect LimitesImpression() const { return {0, 0, WA4 / 4, HA4 / 4}; }
};

// The page size of a printer's page layout: twice its printable area, in
// 600-dpi dots whatever the printer's resolution. A page without area
// leaves the A4 default.
void PoseTaillePage(TCarte& carte, const QPageLayout& page);

// One polyline of the lines: its colour mark at Segs index debut, then its
// points; indexes holds the Segs index of each point's x.
struct TPolyligne {
    int debut = 0;
    quint32 couleur = 0;
    QList<QPoint> points;
    QList<int> indexes;
};
// The words form marks (two words, the first with bit 15) and points (two
// words); a stack cut short ends at its last whole pair.
QList<TPolyligne> Polylignes(const TWordStack& segs);
// Colour of surface i (its first two words).
quint32 CouleurSurface(const TWordStack& flood, int i);
QPoint AncreSurface(const TWordStack& flood, int i);
int NombreSurfaces(const TWordStack& flood);

// The font size of map texts (TailleTextes, 12 when unset).
int TailleTextesCarte();
// The box a map text occupies, from its key.
QRect RectTexte(const QString& texte, quint32 cle, int taille, bool gras = false);
QPoint PositionTexte(quint32 cle);
quint32 CleTexte(QPoint p);

// Records an undo step of the whole document before an edit.
void EtapeAnnulation(TOBox& doc);

// ---- Drawing tools ---------------------------------------------------------
// One click of the line tool: a point, after the colour mark of a new
// line when nouvelle (a dangling mark left at the end goes first).
void PointDeLigne(TOBox& doc, QPoint p, bool nouvelle, quint32 col = 0);
void AjouteSurface(TOBox& doc, quint32 col, QPoint p);
void AjouteTexte(TOBox& doc, QPoint p, const QString& texte);
// Asks the new wording of text i ("Modifier ce texte"); an empty answer
// deletes it. False when nothing changed.
bool ModifieTexte(TOBox& doc, int i);

// ---- Editing ---------------------------------------------------------------
// Segs index of the x of the point within 3 pixels of p, or -1.
int PointSous(const TOBox& doc, QPoint p);
// Index of the text under p, or -1.
int TexteSous(const TOBox& doc, QPoint p, int taille);
// Dragging moves a point, a text or a symbol to p. Nothing happens when it
// is already there; otherwise, with etape, an undo step is recorded first
// (the first move of a drag), and the document is marked modified. True
// when it moved.
bool DeplacePoint(TOBox& doc, int index, QPoint p, bool etape = false);
bool DeplaceTexte(TOBox& doc, int i, QPoint p, bool etape = false);
bool DeplaceFigure(TOBox& doc, TFigure* F, QPoint pos, bool etape = false);
// Rotation mode: turns F by angle (Tourner); an undo step (with etape) and
// the modified mark only when its outline changes. True when it changed.
bool TourneFigure(TOBox& doc, TFigure* F, int angle, bool etape = false);
// Removes the whole polyline holding the point at Segs index; the surfaces
// left in no polygon go too. False when index is no point.
bool SupprimeLigne(TOBox& doc, int index);

// Resolves the surfaces against the closed lines: among the surfaces of one
// polygon only the last survives, one of the background colour clears the
// fill and goes too; with orphelines, surfaces in no polygon go. Runs after
// loading and after each drawing edit, never while painting. Returns the
// number removed.
int ResoutSurfaces(TOBox& doc, bool orphelines = false);

struct TNettoyage {
    int avortes = 0;
    int doubles = 0;
};
// Removes lines of one point and repeated points, then tells the counts.
TNettoyage CleanSegs(TOBox& doc);

// ---- Whole map -------------------------------------------------------------
// The drawing's bounding rectangle (hives, line points, texts).
QRect GetRect(const TOBox& doc, const TCarte& carte);
// Arrow keys: resize the background picture, or move the current hive by
// 4 x delta. key is Qt::Key_Left, Right, Up or Down.
bool FlechesClavier(TOBox& doc, TCarte& carte, int key, int delta);
// Display mode id (255: the next one) and its title in the status bar.
void NewDisplay(TCarte& carte, int id);
QString TitreAffichage(int id);

// Reads the background picture when the document names one not read yet.
// A missing or unreadable file is reported once and dropped from the
// document. A first read sizes it to a quarter of the page width.
bool ChargeImageFond(TOBox& doc, TCarte& carte);

// Makes F the current hive (SetFCour); none drops the current hive.
void ChoisitRuche(TOBox& doc, TFigure* F);
// A new symbol of that kind, named "?" until renamed, for the caller to
// place; the composition is marked changed. None when the apiary is full.
std::unique_ptr<TFigure> NouvelleFigure(TOBox& doc, QChar kind);
// Puts F at its place in the hive list (an undo step first) and makes it
// current.
TFigure* PlaceFigure(TOBox& doc, std::unique_ptr<TFigure> F);
