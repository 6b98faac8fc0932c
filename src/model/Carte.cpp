/*
 * Implements the map operations declared in Carte.h on a TOBox document. Lines live in Segs as
 * pairs of 16-bit words: a pair whose first word has bit 15 set opens a polyline and carries its
 * colour, and the pairs after it are that line's points. Surfaces live in Flood as groups of four
 * words (colour high, colour low, anchor x, anchor y), and texts live in Txt under a packed
 * position key. Polylignes decodes Segs for hit-testing, bounds and ResoutSurfaces, which line and
 * surface edits call so that surfaces stay consistent with closed polygons. TCarte carries the
 * view state the operations read or update, such as the display mode, the page size and the cached
 * background picture.
 */
#include "model/Carte.h"

#include "settings/Config.h"
#include "core/Dialogue.h"
#include "core/Fichiers.h"
#include "model/Figure.h"
#include "model/OBox.h"

#include <QFileInfo>
#include <QFont>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHash>
#include <QThread>
#include <QImageReader>
#include <QPolygon>

#include <algorithm>

namespace {

// Marks a word as a colour mark. Coordinates never reach this bit because Borne clamps them to
// 0x7FFF.
constexpr quint16 BitMarque = 0x8000;

bool EstMarque(quint16 w)
{
    return (w & BitMarque) != 0;
}

// Builds a QPolygon from a polyline's points, used for the containsPoint tests in ResoutSurfaces.
QPolygon Polygone(const TPolyligne& l)
{
    return QPolygon(QList<QPoint>(l.points.begin(), l.points.end()));
}

// A coordinate a point word can hold: bit 15 would make it a mark.
int Borne(int v)
{
    return qBound(0, v, 0x7FFF);
}

void Modifie(TOBox& doc)
{
    doc.Modified = true;
}

} // namespace

// Walks the words two at a time, so an odd trailing word is ignored. Example: [0x8001, 2, 10, 20,
// 30, 40] gives one line with debut 0, colour 0x00010002, points (10,20) and (30,40), and indexes
// 2 and 4.
QList<TPolyligne> Polylignes(const TWordStack& segs)
{
    QList<TPolyligne> lignes;
    const QList<quint16>& w = segs.Items;
    for (int i = 0; i + 1 < w.size(); i += 2) {
        if (EstMarque(w.at(i))) {
            TPolyligne l;
            l.debut = i;
            // The colour's high half comes from the mark word without its bit 15, and the low half
            // from the word after it.
            l.couleur = (quint32(w.at(i) & 0x7FFF) << 16) | w.at(i + 1);
            lignes.append(l);
        } else if (!lignes.isEmpty()) {
            // Points before any mark belong to no line.
            lignes.last().points.append(QPoint(w.at(i), w.at(i + 1)));
            lignes.last().indexes.append(i);
        }
    }
    return lignes;
}

// Each surface takes four words, so integer division ignores an incomplete group at the end.
int NombreSurfaces(const TWordStack& flood)
{
    return flood.Count() / 4;
}

quint32 CouleurSurface(const TWordStack& flood, int i)
{
    return (quint32(flood[4 * i]) << 16) | flood[4 * i + 1];
}

QPoint AncreSurface(const TWordStack& flood, int i)
{
    return {flood[4 * i + 2], flood[4 * i + 3]};
}

int TailleTextesCarte()
{
    const int t = TS().TailleTextes;
    // Any setting outside 6..72 falls back to 12.
    return t >= 6 && t <= 72 ? t : 12;
}

QPoint PositionTexte(quint32 cle)
{
    // The key holds x in its high 16 bits and y in its low 16 bits. For example, 0x00640032 gives
    // (100, 50).
    return {int(cle >> 16), int(cle & 0xFFFF)};
}

quint32 CleTexte(QPoint p)
{
    // Both coordinates are clamped to 0..0x7FFF before packing, so (-5, 40000) is stored as (0,
    // 32767).
    return (quint32(Borne(p.x())) << 16) | quint32(Borne(p.y()));
}

QRect RectTexte(const QString& texte, quint32 cle, int taille, bool gras)
{
    const QPoint p = PositionTexte(cle);
    // The map repaints its texts often: each size is measured once (in the
    // program's thread; the font database belongs to it).
    static QHash<QString, QSize> tailles;
    // The static cache is used only on the application's main thread. Calls from any other thread
    // measure every time and never touch the hash.
    const bool fil = QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
    // The key joins the size, 'g' or 'n' for bold, and the text, for example "12gRucher".
    const QString k = fil ? QString::number(taille) + (gras ? u'g' : u'n') + texte : QString();
    if (fil) {
        const auto i = tailles.constFind(k);
        if (i != tailles.constEnd())
            return {p, i.value()};
    }
    QFont f;
    f.setPointSize(taille);
    f.setBold(gras);
    const QFontMetrics fm(f);
    // The box is the text's advance plus 4 pixels wide and the font height plus 2 pixels tall,
    // anchored at the key's position.
    const QSize s(fm.horizontalAdvance(texte) + 4, fm.height() + 2);
    if (fil) {
        // The whole cache is dropped once it passes 4096 entries, which bounds its growth.
        if (tailles.size() > 4096)
            tailles.clear();
        tailles.insert(k, s);
    }
    return {p, s};
}

void EtapeAnnulation(TOBox& doc)
{
    // Do() is called before any change, so every caller must invoke this before touching the
    // document for the step to hold the earlier state.
    doc.Do();
    Modifie(doc);
}

// ---- Drawing tools ---------------------------------------------------------

void PointDeLigne(TOBox& doc, QPoint p, bool nouvelle, quint32 col)
{
    EtapeAnnulation(doc);
    QList<quint16>& w = doc.Segs.Items;
    if (nouvelle) {
        // A mark left without points by an earlier start goes first.
        if (w.size() >= 2 && EstMarque(w.at(w.size() - 2)))
            w.resize(w.size() - 2);
        // The mark word sets bit 15 and keeps bits 16..23 of col. The second word keeps col's low
        // 16 bits.
        w << quint16(BitMarque | ((col >> 16) & 0xFF)) << quint16(col & 0xFFFF);
    }
    // Clamping keeps each point word below the mark bit, so Polylignes never reads a point as a
    // mark.
    w << quint16(Borne(p.x())) << quint16(Borne(p.y()));
    // Adding a point can close a polygon around existing surfaces, so they are resolved after each
    // click.
    ResoutSurfaces(doc);
    Modifie(doc);
}

void AjouteSurface(TOBox& doc, quint32 col, QPoint p)
{
    EtapeAnnulation(doc);
    // The four words are pushed in the order CouleurSurface and AncreSurface read them.
    doc.Flood.Add(quint16((col >> 16) & 0xFFFF));
    doc.Flood.Add(quint16(col & 0xFFFF));
    doc.Flood.Add(quint16(Borne(p.x())));
    doc.Flood.Add(quint16(Borne(p.y())));
    ResoutSurfaces(doc);
    Modifie(doc);
}

void AjouteTexte(TOBox& doc, QPoint p, const QString& texte)
{
    // Blank text is ignored before any undo step is recorded.
    if (texte.trimmed().isEmpty())
        return;
    EtapeAnnulation(doc);
    doc.Txt._add(CleTexte(p), texte);
    Modifie(doc);
}

bool ModifieTexte(TOBox& doc, int i)
{
    if (i < 0 || i >= doc.Txt.Count())
        return false;
    QString t = doc.Txt[i];
    // A cancelled dialog or an unchanged wording returns false without recording an undo step.
    if (!Ui().Saisie(t, QStringLiteral("Modifier ce texte")) || t == doc.Txt[i])
        return false;
    EtapeAnnulation(doc);
    if (t.trimmed().isEmpty())
        doc.Txt._delete(i);
    else
        doc.Txt.Strings[i] = t;
    Modifie(doc);
    return true;
}

// ---- Editing ---------------------------------------------------------------

int PointSous(const TOBox& doc, QPoint p)
{
    // The first match in Segs order wins. The tolerance is 3 pixels on each axis, which makes a
    // square. The returned index is the x word, as DeplacePoint expects.
    for (const TPolyligne& l : Polylignes(doc.Segs))
        for (int k = 0; k < l.points.size(); ++k)
            if (qAbs(l.points.at(k).x() - p.x()) <= 3 && qAbs(l.points.at(k).y() - p.y()) <= 3)
                return l.indexes.at(k);
    return -1;
}

int TexteSous(const TOBox& doc, QPoint p, int taille)
{
    // Texts are searched from last to first, so among overlapping texts the last one in Txt is
    // picked.
    for (int i = doc.Txt.Count() - 1; i >= 0; --i) {
        const QRect r = RectTexte(doc.Txt[i], doc.Txt.Items.at(i), taille);
        // The hit zone starts 3 pixels left of and above the box, ends at its right edge, and is
        // at least 20 pixels tall.
        const QRect zone(QPoint(r.left() - 3, r.top() - 3), QPoint(r.right(), r.top() + qMax(20, r.height())));
        if (zone.contains(p))
            return i;
    }
    return -1;
}

bool DeplacePoint(TOBox& doc, int index, QPoint p, bool etape)
{
    QList<quint16>& w = doc.Segs.Items;
    // Mark words and out-of-range indexes are rejected, so a drag cannot overwrite a colour with a
    // coordinate.
    if (index < 0 || index + 1 >= w.size() || EstMarque(w.at(index)))
        return false;
    const quint16 x = quint16(Borne(p.x())), y = quint16(Borne(p.y()));
    // A move to the current position returns false, with no undo step and no modified flag.
    if (w.at(index) == x && w.at(index + 1) == y)
        return false;
    if (etape)
        EtapeAnnulation(doc);
    w[index] = x;
    w[index + 1] = y;
    Modifie(doc);
    return true;
}

bool DeplaceTexte(TOBox& doc, int i, QPoint p, bool etape)
{
    if (i < 0 || i >= doc.Txt.Count())
        return false;
    const quint32 cle = CleTexte(p);
    if (doc.Txt.Items.at(i) == cle)
        return false;
    if (etape)
        EtapeAnnulation(doc);
    doc.Txt.Items[i] = cle;
    Modifie(doc);
    return true;
}

bool DeplaceFigure(TOBox& doc, TFigure* F, QPoint pos, bool etape)
{
    if (!F || F->Pos == pos)
        return false;
    if (etape)
        EtapeAnnulation(doc);
    F->Pos = pos;
    doc.xPlace = 0; // hives back from the truck start again at the right
    Modifie(doc);
    return true;
}

bool TourneFigure(TOBox& doc, TFigure* F, int angle, bool etape)
{
    if (!F)
        return false;
    const auto avant = F->Dessin;
    // Tourner has already changed Dessin when the outline differs, so a failed turn or an
    // identical outline returns before any undo step.
    if (!F->Tourner(angle) || F->Dessin == avant)
        return false;
    if (etape) {
        // The step holds the outline as it was.
        const auto apres = F->Dessin;
        // The old outline is put back only while the snapshot is taken, then the turned one is
        // restored.
        F->Dessin = avant;
        EtapeAnnulation(doc);
        F->Dessin = apres;
    }
    Modifie(doc);
    return true;
}

bool SupprimeLigne(TOBox& doc, int index)
{
    for (const TPolyligne& l : Polylignes(doc.Segs)) {
        if (!l.indexes.contains(index))
            continue;
        EtapeAnnulation(doc);
        // The removed span runs from the mark through the last point's y word. For example, debut
        // 4 and a last index of 10 remove the 8 words at 4..11.
        const int fin = l.indexes.isEmpty() ? l.debut + 2 : l.indexes.last() + 2;
        doc.Segs.Items.remove(l.debut, fin - l.debut);
        // Removing a line can leave surfaces in no polygon, so orphans are removed too.
        ResoutSurfaces(doc, true);
        Modifie(doc);
        return true;
    }
    return false;
}

int ResoutSurfaces(TOBox& doc, bool orphelines)
{
    const int n = NombreSurfaces(doc.Flood);
    if (n == 0)
        return 0;
    QList<bool> garde(n, true);
    QList<bool> dansUnPolygone(n, false);
    for (const TPolyligne& l : Polylignes(doc.Segs)) {
        // Polylines with fewer than three points enclose no area and are skipped.
        if (l.points.size() < 3)
            continue;
        const QPolygon poly = Polygone(l);
        int derniere = -1;
        for (int i = 0; i < n; ++i) {
            // A surface already dropped by an earlier polygon is not considered again.
            if (!garde.at(i) || !poly.containsPoint(AncreSurface(doc.Flood, i), Qt::WindingFill))
                continue;
            dansUnPolygone[i] = true;
            // Within one polygon only the last enclosed surface in Flood order is kept. Example:
            // if surfaces 0, 2 and 3 are inside, 0 and 2 are dropped, and 3 is also dropped if its
            // colour is CouleurFond.
            if (derniere >= 0)
                garde[derniere] = false;
            derniere = i;
        }
        // The background colour clears the fill, and has done its work.
        if (derniere >= 0 && CouleurSurface(doc.Flood, derniere) == doc.CouleurFond)
            garde[derniere] = false;
    }
    QList<quint16> restent;
    int retirees = 0;
    for (int i = 0; i < n; ++i) {
        if (garde.at(i) && (!orphelines || dansUnPolygone.at(i))) {
            for (int k = 0; k < 4; ++k)
                restent << doc.Flood[4 * i + k];
        } else {
            ++retirees;
        }
    }
    // Flood is rewritten and flagged modified only when something was removed.
    if (retirees > 0) {
        doc.Flood.Items = restent;
        Modifie(doc);
    }
    return retirees;
}

TNettoyage CleanSegs(TOBox& doc)
{
    TNettoyage r;
    const QList<quint16>& w = doc.Segs.Items;
    // Fewer than 8 words (four pairs) is reported as nothing to clean, without scanning.
    if (w.size() < 8) {
        Ui().Message(MsgInformation, QStringLiteral("Aucune donnée inutile n'a été trouvée."));
        return r;
    }
    QList<quint16> net;
    int i = 0;
    const int n = int(w.size());
    while (i + 1 < n) {
        if (EstMarque(w.at(i))) {
            // A mark, one point, then the next mark: a line never drawn.
            if (i + 4 < n && !EstMarque(w.at(i + 2)) && EstMarque(w.at(i + 4))) {
                // Example: [mark, colour, x, y, mark2, …] skips the first four words, and scanning
                // resumes at mark2.
                ++r.avortes;
                i += 4;
                continue;
            }
            net << w.at(i) << w.at(i + 1);
        } else if (i + 3 < n && !EstMarque(w.at(i + 2)) && w.at(i) == w.at(i + 2) && w.at(i + 1) == w.at(i + 3)) {
            ++r.doubles;
        } else {
            net << w.at(i) << w.at(i + 1);
        }
        i += 2;
    }
    // An odd trailing word is copied unchanged.
    if (i < n)
        net << w.at(i);
    // The undo step and the replacement happen only when something was found. The message is shown
    // either way.
    if (r.avortes + r.doubles > 0) {
        EtapeAnnulation(doc);
        doc.Segs.Items = net;
        Modifie(doc);
    }
    Ui().Message(MsgInformation, QStringLiteral("Données inutiles supprimées : \r  - Démarrages avortés : ")
                                     + QString::number(r.avortes) + QStringLiteral("\r")
                                     + QStringLiteral("  - Points doubles : ") + QString::number(r.doubles));
    return r;
}

// ---- Whole map -------------------------------------------------------------

void PoseTaillePage(TCarte& carte, const QPageLayout& page)
{
    QPageLayout l = page;
    l.setMode(QPageLayout::StandardMode);
    // The paint rectangle is taken at 600 dpi, so the size does not depend on the printer's own
    // resolution. For example, a rectangle 4000 pixels wide gives WA4 8000.
    const QSize s = l.paintRectPixels(ResolutionPage).size();
    carte.WA4 = s.width() > 0 ? 2 * s.width() : LargeurPageDefaut;
    carte.HA4 = s.height() > 0 ? 2 * s.height() : HauteurPageDefaut;
}

QRect GetRect(const TOBox& doc, const TCarte& carte)
{
    const int W = carte.WA4, H = carte.HA4;
    // Left and top start at the page size and right and bottom at 0, so the first extent replaces
    // them.
    int g = W, h = H, d = 0, b = 0;
    auto etend = [&](int x0, int y0, int x1, int y1) {
        g = qMin(g, x0);
        h = qMin(h, y0);
        // Right and bottom edges past the page are not used to grow the rectangle, while left and
        // top edges always are.
        if (x1 <= W)
            d = qMax(d, x1);
        if (y1 <= H)
            b = qMax(b, y1);
    };
    for (const TFigure* F : doc.Ruches.Items)
        etend(F->Pos.x(), F->Pos.y(), F->Pos.x() + 200, F->Pos.y() + 200);
    for (const TPolyligne& l : Polylignes(doc.Segs))
        for (const QPoint& p : l.points)
            etend(p.x() - 5, p.y() - 5, p.x() + 25, p.y() + 25);
    const int taille = TailleTextesCarte();
    for (int i = 0; i < doc.Txt.Count(); ++i) {
        const QRect r = RectTexte(doc.Txt[i], doc.Txt.Items.at(i), taille);
        etend(r.left() - 5, r.top() - 5, r.left() + r.width() + 5, r.top() + r.height() + 5);
    }
    // Negative left and top values are moved to 1.
    if (g < 0)
        g = 1;
    if (h < 0)
        h = 1;
    // With nothing drawn, d stays 0, which is at most g (W), so an empty QRect is returned.
    if (d <= g || b <= h)
        return {};
    return QRect(QPoint(g, h), QPoint(d, b));
}

bool FlechesClavier(TOBox& doc, TCarte& carte, int key, int delta)
{
    int dx = 0, dy = 0;
    switch (key) {
    case Qt::Key_Left: dx = -1; break;
    case Qt::Key_Right: dx = 1; break;
    case Qt::Key_Up: dy = -1; break;
    case Qt::Key_Down: dy = 1; break;
    default: return false;
    }
    // While a background picture is loaded, the arrow keys resize it by delta, clamped to
    // 1..65535, without an undo step. Otherwise they move the current hive.
    if (!doc.ImgFond.isEmpty() && !carte.ImageFond.isNull()) {
        doc.ImgW = quint16(qBound(1, doc.ImgW + dx * delta, 0xFFFF));
        doc.ImgH = quint16(qBound(1, doc.ImgH + dy * delta, 0xFFFF));
        Modifie(doc);
        return true;
    }
    if (!doc.FCour)
        return false;
    EtapeAnnulation(doc);
    const QSize s = carte.Surface();
    // The hive moves by 4 × delta and is clamped so the whole symbol stays within Surface(), a
    // third of the page.
    doc.FCour->Pos = QPoint(qBound(0, doc.FCour->Pos.x() + 4 * dx * delta, s.width() - LargeurSymbole),
                            qBound(0, doc.FCour->Pos.y() + 4 * dy * delta, s.height() - HauteurSymbole));
    Modifie(doc);
    return true;
}

QString TitreAffichage(int id)
{
    switch (id) {
    case AffReine: return QStringLiteral("Reine (présence, marquage, couleur..)");
    case AffAge: return QStringLiteral("Age et filiation de la reine");
    case AffDerniereVisite: return QStringLiteral("Date de la dernière visite");
    case AffPesee: return QStringLiteral("Dernière pesée de la ruche");
    case AffMiel: return QStringLiteral("Miel récolté dans l'année");
    case AffAnciensNoms: return QStringLiteral("Anciens noms");
    case AffCadres: return QStringLiteral("Nombre de cadres utilisables, éventuellement entre partitions. (touche F6)");
    default: return QStringLiteral("Aucun");
    }
}

void NewDisplay(TCarte& carte, int id)
{
    // The value 255 cycles to the next mode: Display 6 gives 7, and 7 wraps to 0.
    if (id == 255)
        id = carte.Display >= AffAucun ? 0 : carte.Display + 1;
    // Any other id is clamped into 0..AffAucun.
    carte.Display = quint8(qBound(0, id, int(AffAucun)));
    Ui().Status(QStringLiteral("Affichage sur ruche : ") + TitreAffichage(carte.Display));
}

bool ChargeImageFond(TOBox& doc, TCarte& carte)
{
    if (doc.ImgFond.isEmpty()) {
        carte.ImageFond = QImage();
        carte.ImageLue.clear();
        return false;
    }
    // When the same file name has already been read, the cached picture is reused.
    if (carte.ImageLue == doc.ImgFond && !carte.ImageFond.isNull())
        return true;
    QImageReader lecteur(CheminLocal(doc.ImgFond));
    const QImage img = lecteur.read();
    // On failure the name is cleared from the document, so the warning appears only once.
    if (img.isNull()) {
        const QString nom = doc.ImgFond;
        doc.ImgFond.clear();
        carte.ImageFond = QImage();
        carte.ImageLue.clear();
        Modifie(doc);
        Ui().Message(MsgAvertissement, QStringLiteral("L'image de fond \"") + nom
                                           + QStringLiteral("\" n'a pas été trouvée.\r\r")
                                           + QStringLiteral("Ce choix est donc supprimé.\r")
                                           + QStringLiteral("Vous pourrez en choisir une autre depuis le menu \"Rucher/Image de fond\"."));
        return false;
    }
    carte.ImageFond = img;
    carte.ImageLue = doc.ImgFond;
    // The default width is a quarter of WA4, and the height keeps the picture's aspect ratio. With
    // WA4 9900 and an 800×600 picture, ImgW is 2475 and ImgH is 1856. qMax guards against a zero
    // width.
    if (doc.ImgW == 0 || doc.ImgH == 0) {
        doc.ImgW = quint16(carte.WA4 / 4);
        doc.ImgH = quint16(qMax(1LL, qint64(doc.ImgW) * img.height() / qMax(1, img.width())));
        Modifie(doc);
        Ui().Status(QStringLiteral("Flèches du clavier pour redimensionner l'image de fond"));
    }
    return true;
}

void ChoisitRuche(TOBox& doc, TFigure* F)
{
    if (F)
        doc.SetFCour(F);
    else
        doc.FCour = nullptr;
}

std::unique_ptr<TFigure> NouvelleFigure(TOBox& doc, QChar kind)
{
    // When PlaceLibre reports no room, an empty pointer is returned.
    if (!doc.PlaceLibre())
        return {};
    auto F = std::make_unique<TFigure>(&doc);
    F->cTyp = TypeRuche(kind);
    F->NomR = QStringLiteral("?");
    F->SetDessin(F->cTyp);
    doc.NewStruct = true;
    return F;
}

TFigure* PlaceFigure(TOBox& doc, std::unique_ptr<TFigure> F)
{
    // Room is checked again at placement, and a null F is refused.
    if (!F || !doc.PlaceLibre())
        return nullptr;
    EtapeAnnulation(doc);
    // The figure is released from the unique_ptr and handed to the hive list, with the document
    // set as its owner.
    TFigure* f = F.release();
    f->Owner = &doc;
    // "?" is too short for the order: it goes at the end until renamed.
    if (doc.Ruches.PlaceEnOrdre(f) < 0)
        doc.Ruches.Ajoute(f);
    ChoisitRuche(doc, f);
    doc.NewStruct = true;
    Modifie(doc);
    return f;
}
