/*
 * Shows an apiary map in a scroll area and turns mouse and key input into changes of the document.
 * TOBoxView holds the map's settings and a TPbx paint surface; TPbx keeps the state of each
 * gesture (the symbol dragged, hovered or being placed, the point or text under the pointer, the
 * line being drawn) and calls the model functions that record undo steps and change the document.
 * While it lives, the view takes over the document's Redessiner and NouvelleCourante callbacks,
 * passes every call on to the previous ones and puts them back in its destructor. The default
 * printer's page is read once into a static cache that printing from the view refreshes.
 */
#include "view/OBoxView.h"

#include "settings/Config.h"
#include "core/Dialogue.h"
#include "model/Figure.h"
#include "model/OBox.h"
#include "model/PeintureCarte.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollBar>
#include <QToolTip>

namespace {

// Past compositions and virtual apiaries: their drawings are only looked
// at. True, after telling why, for those.
bool NonModifiable(const TOBox& doc)
{
    // Every other kind of map returns false at once, without calling NoModif.
    if (doc.rrSorte != AncienneConfiguration && doc.rrSorte != RucherVirtuel)
        return false;
    return doc.NoModif();
}

// Zones of a symbol, in its own pixels.
bool ZoneReine(QPoint l)
{
    // An 18 × 18 square inside the body zone below, so callers test it first: a point in it is
    // also in the body.
    return l.x() >= 28 && l.x() <= 45 && l.y() >= 38 && l.y() <= 55;
}

bool ZoneCorps(QPoint l)
{
    return l.x() >= 12 && l.x() <= 55 && l.y() >= 12 && l.y() <= 60;
}

QRect RectFigure(const TFigure* F)
{
    // Used both for hit tests and for the regions repainted after a move.
    return {F->Pos, QSize(LargeurSymbole, HauteurSymbole)};
}

} // namespace

void PageDepuisImprimante(TCarte& carte, const QPrinter* printer)
{
    carte.PrinterExists = printer != nullptr;
    if (!printer) {
        carte.WA4 = LargeurPageDefaut;
        carte.HA4 = HauteurPageDefaut;
        return;
    }
    PoseTaillePage(carte, printer->pageLayout());
}

namespace {

// The default printer's page, asked of the print system once: every map
// opened at start would otherwise load the print system again. A printer
// chosen in the print dialogue refreshes it.
struct PageRetenue {
    // True once the cache holds an answer; page means something only when imprimante is true.
    bool lue = false;
    bool imprimante = false;
    QPageLayout page;
};

PageRetenue& PageDuSysteme()
{
    static PageRetenue p;
    return p;
}

} // namespace

void ConnaitPageImprimante()
{
    PageRetenue& r = PageDuSysteme();
    if (r.lue)
        return;
    // Asked only while the cache is empty: once per program, or again after OublieImprimante.
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    r.imprimante = !info.isNull();
    if (r.imprimante)
        r.page = QPrinter(info, QPrinter::HighResolution).pageLayout();
    r.lue = true;
}

void PagesImprimante(TCarte& carte)
{
    ConnaitPageImprimante();
    const PageRetenue& r = PageDuSysteme();
    carte.PrinterExists = r.imprimante;
    if (!r.imprimante) {
        carte.WA4 = LargeurPageDefaut;
        carte.HA4 = HauteurPageDefaut;
        return;
    }
    PoseTaillePage(carte, r.page);
}

void OublieImprimante()
{
    // Back to lue false, so the next map asks the print system again.
    PageDuSysteme() = {};
}

void RetientImprimante(const QPrinter& printer)
{
    PageRetenue& r = PageDuSysteme();
    // Marks the cache as read, so maps opened later take the page of the printer just chosen
    // instead of the default one.
    r.lue = true;
    r.imprimante = true;
    r.page = printer.pageLayout();
}

TMiseEnPage ImprimeSur(QPrinter& printer, const QImage& bmp, const QStringList& entete, bool* ok)
{
    // The physical offsets are read before the page is made whole: the
    // printout places itself within them.
    const TPageImpression page = PageImpression(printer.pageLayout(), printer.resolution());
    printer.setFullPage(true);
    QPainter p;
    // When painting cannot start, ok is false and an empty layout is returned.
    if (!p.begin(&printer)) {
        if (ok)
            *ok = false;
        return {};
    }
    const TMiseEnPage m = PeintImpression(p, page, entete, bmp);
    // ok reports whether the printout was finished, not only started.
    const bool fini = p.end();
    if (ok)
        *ok = fini;
    return m;
}

// ---- Paint surface ------------------------------------------------------------

TPbx::TPbx(TOBoxView* owner) : QWidget(nullptr), m_box(owner)
{
    // Moves without a button pressed still reach mouseMoveEvent, which drives hovering, bubbles
    // and cursors.
    setMouseTracking(true);
    // PeintSurface covers every exposed pixel, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(owner->Carte().Surface());
}

TFigure* TPbx::FigureSous(QPoint p) const
{
    const QList<TFigure*>& l = m_box->Doc().Ruches.Items;
    // From the last symbol to the first: the one drawn last lies on top, so it wins where symbols
    // overlap.
    for (qsizetype i = l.size() - 1; i >= 0; --i)
        if (RectFigure(l.at(i)).contains(p))
            return l.at(i);
    return nullptr;
}

void TPbx::paintEvent(QPaintEvent* e)
{
    TOBox& doc = m_box->Doc();
    QPainter p(this);
    TSortieCarte s = SortieEcran(doc);
    s.rotation = m_box->Rotation();
    // The visible part in surface coordinates: the scroll offset with the viewport's size.
    s.visible = QRect(QPoint(m_box->horizontalScrollBar()->value(), m_box->verticalScrollBar()->value()),
                      m_box->viewport()->size());
    // Only what is exposed is painted: a scroll uncovers a strip or two,
    // each painted on its own with the symbols that reach it.
    QList<QRect> parties(e->region().begin(), e->region().end());
    // Each part repaints the whole map clipped to it, so with no rectangle or more than four the
    // bounding rectangle is painted once instead.
    if (parties.isEmpty() || parties.size() > 4)
        parties = {e->rect()};
    QList<TPolyligne> lignes;
    // The dotted elastic line only while a line is drawn and its end is known (x of −1 means
    // none).
    if (m_pointsLigne > 0 && m_elastique.x() >= 0)
        lignes = Polylignes(doc.Segs);
    for (const QRect& partie : parties) {
        p.setClipRect(partie);
        PeintSurface(p, doc, m_box->Carte(), s);
        PaintFigs(p, doc, m_box->Carte(), s);
        if (m_nouvelle)
            PeintFigure(p, *m_nouvelle, doc, m_box->Carte(), s);
        if (!lignes.isEmpty() && !lignes.last().points.isEmpty()) {
            p.setPen(QPen(Qt::black, 1, Qt::DotLine));
            p.drawLine(lignes.last().points.last(), m_elastique);
        }
    }
    p.end();
    // The red outline of a located hive lasts a few repaints.
    for (TFigure* F : doc.Ruches.Items)
        if (F->Montrer > 0)
            --F->Montrer;
}

void TPbx::NouvelleFigure(QChar kind)
{
    // Null when the model makes no figure for kind; otherwise centred on the pointer.
    m_nouvelle = ::NouvelleFigure(m_box->Doc(), kind);
    if (m_nouvelle) {
        const QPoint souris = mapFromGlobal(QCursor::pos());
        m_nouvelle->Pos = souris - QPoint(LargeurSymbole / 2, HauteurSymbole / 2);
    }
    update();
}

void TPbx::Oublie()
{
    m_drag = nullptr;
    m_survol = nullptr;
    // −1 means no point or text under the pointer.
    m_point = m_texte = -1;
    m_sourisBas = false;
    m_pointsLigne = 0;
    m_elastique = QPoint(-1, -1);
    update();
}

void TPbx::FinLigne()
{
    m_pointsLigne = 0;
    m_elastique = QPoint(-1, -1);
    update();
}

void TPbx::leaveEvent(QEvent*)
{
    m_survol = nullptr;
    CacheBulle();
}

void TPbx::MontreBulle(const TFigure* F, const QString& texte)
{
    // Kept so ChoisitBulle shows again only when the text changes, and CacheBulle knows one is
    // shown.
    m_bulle = texte;
    QString t = texte;
    // The hive and queen texts use "\r" between lines; the tooltip breaks on "\n".
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // At the symbol's top, 72 pixels to its right, or to its left when the
    // visible part has no room there.
    QPoint p = F->Pos + QPoint(72, 0);
    const int droite = m_box->horizontalScrollBar()->value() + m_box->viewport()->width();
    // The right edge of the visible part: with a scroll of 300, a width of 850 and Pos.x 1000,
    // 1072 + 200 passes 1150, so the bubble goes to x 800.
    if (p.x() + 200 > droite)
        p = F->Pos - QPoint(200, 0);
    QToolTip::showText(mapToGlobal(TS().BulleAuto ? p : F->Pos), t, this);
}

void TPbx::CacheBulle()
{
    if (m_bulle.isEmpty())
        return;
    m_bulle.clear();
    if (TS().BulleAuto)
        QToolTip::hideText();
}

void TPbx::EntreFigure(TFigure* F, QPoint local)
{
    TOBox& doc = m_box->Doc();
    m_survol = F;
    // A turn over this symbol records its own undo step, when it turns.
    m_etape = false;
    // While rotating, hovering shows no bubble and changes no hive.
    if (m_box->Rotation())
        return;
    // An unset hook counts as every window closed.
    const auto ouverte = [this](int bit) {
        return m_box->Crochets.fenetreOuverte && m_box->Crochets.fenetreOuverte(bit);
    };
    ChoisitBulle(F, local);
    // Window −1 open: the current hive never follows the pointer.
    if (ouverte(-1))
        return;
    // Each open window 0–3 stops the change unless its bit is set in AutoChangerRuche: window 2
    // open with AutoChangerRuche 4 lets it through.
    for (int bit = 0; bit < 4; ++bit)
        if (ouverte(bit) && !(TS().AutoChangerRuche & (1 << bit)))
            return;
    if (doc.FCour != F) {
        ChoisitRuche(doc, F);
        update();
    }
}

void TPbx::ChoisitBulle(const TFigure* F, QPoint local)
{
    // Bubbles only on ordinary apiaries, and only when they are switched on.
    if (!TS().BulleVisible || m_box->Doc().rrSorte != RucherOrdinaire)
        return;
    // Over the queen disc the queen, elsewhere the hive.
    const QString texte = ZoneReine(local) ? F->InfoReine(QStringLiteral("\r"))
                                           : F->InfoRuche(TS().BulleAges ? 1 : 0, true, QLatin1Char('\r'));
    if (texte != m_bulle)
        MontreBulle(F, texte);
}

void TPbx::Survol(QPoint p)
{
    TOBox& doc = m_box->Doc();
    TFigure* F = FigureSous(p);
    if (F) {
        const QPoint local = p - F->Pos;
        // Entering another symbol runs EntreFigure; staying on the same one only refreshes the
        // bubble for the zone now under the pointer.
        if (F != m_survol)
            EntreFigure(F, local);
        else if (!m_box->Rotation())
            ChoisitBulle(F, local);
        if (m_box->Rotation()) {
            // The first turn that takes effect over this symbol records the undo step; the
            // following ones join it.
            if (TourneFigure(doc, F, 2 * local.y(), !m_etape)) {
                m_etape = true;
                update(RectFigure(F));
            }
            return;
        }
        // Over a symbol no point or text can be taken.
        m_point = m_texte = -1;
        // The question cursor over the queen only when bubbles are off, because a click there then
        // shows the queen's text in a message.
        if (ZoneReine(local) && doc.rrSorte == RucherOrdinaire && !TS().BulleVisible)
            setCursor(Qt::WhatsThisCursor);
        else if (ZoneCorps(local))
            setCursor(Qt::PointingHandCursor);
        else
            setCursor(Qt::SizeAllCursor);
        return;
    }
    if (m_survol)
        CacheBulle();
    m_survol = nullptr;
    // A line point wins over a text: texts are looked for only when no point is there.
    m_point = PointSous(doc, p);
    m_texte = m_point < 0 ? TexteSous(doc, p, TailleTextesCarte()) : -1;
    setCursor(m_point >= 0 || m_texte >= 0 ? Qt::SizeAllCursor : Qt::ArrowCursor);
}

void TPbx::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    TOBox& doc = m_box->Doc();
    if (m_nouvelle) {
        // The symbol being placed follows the pointer, and both its old and new rectangles are
        // repainted.
        const QRect avant = RectFigure(m_nouvelle.get());
        m_nouvelle->Pos = p - QPoint(LargeurSymbole / 2, HauteurSymbole / 2);
        update(avant.united(RectFigure(m_nouvelle.get())));
        return;
    }
    if (m_drag) {
        const QRect avant = RectFigure(m_drag);
        const QSize s = m_box->Carte().Surface();
        // Clamped so the whole symbol stays on the surface, keeping the offset m_prise where it
        // was grabbed.
        const QPoint pos(qBound(0, p.x() - m_prise.x(), s.width() - LargeurSymbole),
                         qBound(0, p.y() - m_prise.y(), s.height() - HauteurSymbole));
        // The undo step is recorded when the symbol first moves.
        if (DeplaceFigure(doc, m_drag, pos, !m_bouge))
            m_bouge = true;
        update(avant.united(RectFigure(m_drag)));
        // With a start edge of 0 the view scrolls back only once the pointer leaves the visible
        // part.
        m_box->DefileVers(p, 0);
        return;
    }
    // Points and texts are dragged only while the button pressed by ClicSurface is held.
    if (m_sourisBas && m_point >= 0) {
        if (DeplacePoint(doc, m_point, p - m_prise, !m_etape)) {
            m_etape = true;
            update();
        }
        return;
    }
    if (m_sourisBas && m_texte >= 0) {
        if (DeplaceTexte(doc, m_texte, p - m_prise, !m_etape)) {
            m_etape = true;
            update();
        }
        return;
    }
    if (m_pointsLigne > 0) {
        // While a line is drawn, the elastic end and the scrolling follow only every tenth move.
        if (++m_mouvements % 10 == 0) {
            m_elastique = p;
            update();
            m_box->DefileVers(p, 10);
        }
        return;
    }
    Survol(p);
}

void TPbx::ClicFigure(TFigure* F, QPoint local)
{
    TOBox& doc = m_box->Doc();
    // A click selects the hive on every kind of map, before anything else.
    ChoisitRuche(doc, F);
    update();
    // Read-only maps: the visit hook is told at once and nothing is dragged.
    if (doc.rrSorte == AncienneConfiguration || doc.rrSorte == RucherVirtuel) {
        if (m_box->Crochets.visite)
            m_box->Crochets.visite(F, true);
        return;
    }
    // Nothing is recorded until the symbol moves: a click changes nothing.
    m_drag = F;
    m_prise = local;
    m_bouge = false;
    // Workshops and other kinds may drag symbols but have no queen message or information hook.
    if (doc.rrSorte != RucherOrdinaire)
        return;
    if (ZoneReine(local) && !TS().BulleVisible) {
        m_drag = nullptr; // the box takes the mouse release
        Ui().Message(MsgInformation, F->InfoReine(QStringLiteral("\r")), QStringLiteral("sur la reine"));
    } else if (!ZoneCorps(local) && m_box->Crochets.information) {
        m_box->Crochets.information(F);
    }
}

void TPbx::ClicSurface(QPoint p)
{
    TOBox& doc = m_box->Doc();
    // With a hive selected, a click on the bare surface only deselects it; a second click is
    // needed to use a tool.
    if (doc.FCour && m_pointsLigne == 0) {
        ChoisitRuche(doc, nullptr);
        update();
        return;
    }
    if (m_pointsLigne == 0 && (m_point >= 0 || m_texte >= 0)) {
        if (NonModifiable(doc))
            return;
        // The undo step waits for the first move. The point or text keeps
        // its distance to the pointer.
        m_sourisBas = true;
        m_etape = false;
        // Segs holds x, y pairs and m_point indexes an x. A point at (100, 50) clicked at (103,
        // 52) gives m_prise (3, 2); the pointer at (200, 80) then puts it at (197, 78).
        m_prise = p - (m_point >= 0 ? QPoint(doc.Segs[m_point], doc.Segs[m_point + 1])
                                    : PositionTexte(doc.Txt.Items.at(m_texte)));
        return;
    }
    const OutilDessin outil = m_box->Outil();
    if (outil == OutilAucun)
        return;
    if (doc.rrSorte == AncienneConfiguration || doc.rrSorte == RucherVirtuel) {
        doc.NoModif();
        return;
    }
    const TCarte& carte = m_box->Carte();
    // A click on the loaded background image does nothing.
    if (!doc.ImgFond.isEmpty() && !carte.ImageFond.isNull() && QRect(0, 0, doc.ImgW, doc.ImgH).contains(p))
        return;
    switch (outil) {
    case OutilLigne:
        // The first click of a line starts a new one; the following clicks extend it until a right
        // click or a change of tool.
        PointDeLigne(doc, p, m_pointsLigne == 0, m_box->CouleurOutil());
        ++m_pointsLigne;
        m_mouvements = 0;
        break;
    case OutilSurface:
        AjouteSurface(doc, m_box->CouleurOutil(), p);
        break;
    case OutilTexte: {
        QString t;
        if (Ui().Saisie(t, QStringLiteral("Texte à placer")))
            AjouteTexte(doc, p, t);
        break;
    }
    default:
        break;
    }
    update();
}

void TPbx::ClicDroit(QPoint global)
{
    TOBox& doc = m_box->Doc();
    // A right click cancels placing a new symbol, whatever the map.
    if (m_nouvelle) {
        // The new symbol is not placed after all.
        m_nouvelle.reset();
        update();
        return;
    }
    if (doc.rrSorte == RucherVirtuel)
        return;
    if (doc.rrSorte == RucherAtelier) {
        if (m_box->Crochets.menuAtelier)
            m_box->Crochets.menuAtelier(global);
        return;
    }
    if (m_pointsLigne > 0) {
        FinLigne();
        return;
    }
    // Read-only maps: the point or text is forgotten without a menu.
    if ((m_point >= 0 || m_texte >= 0) && NonModifiable(doc)) {
        m_point = m_texte = -1;
        return;
    }
    if (m_point >= 0) {
        if (m_box->Crochets.menuPoint)
            m_box->Crochets.menuPoint(m_point, global);
        m_point = -1;
        update();
        return;
    }
    if (m_texte >= 0) {
        ModifieTexte(doc, m_texte);
        m_texte = -1;
        update();
        return;
    }
    if (m_box->Crochets.menuEdition)
        m_box->Crochets.menuEdition(global);
}

void TPbx::mousePressEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    TOBox& doc = m_box->Doc();
    if (e->button() == Qt::RightButton) {
        ClicDroit(e->globalPosition().toPoint());
        return;
    }
    if (e->button() != Qt::LeftButton)
        return;
    if (m_nouvelle) {
        m_nouvelle->Pos = p - QPoint(LargeurSymbole / 2, HauteurSymbole / 2);
        // The figure passes to the document; m_nouvelle is empty afterwards.
        PlaceFigure(doc, std::move(m_nouvelle));
        update();
        return;
    }
    // While a line is drawn, a click over a symbol adds a point instead of taking the symbol.
    if (m_pointsLigne == 0) {
        if (TFigure* F = FigureSous(p)) {
            ClicFigure(F, p - F->Pos);
            return;
        }
    }
    ClicSurface(p);
}

void TPbx::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    TOBox& doc = m_box->Doc();
    if (m_sourisBas) {
        m_sourisBas = false;
        // A moved point can change which surface a line encloses.
        if (m_etape)
            ResoutSurfaces(doc);
        m_etape = false;
        update();
    }
    TFigure* F = m_drag;
    m_drag = nullptr;
    // A release after a move, without a symbol pressed, or on a hive whose name holds '?' stops
    // here.
    if (!F || m_bouge || F->NomR.contains(QLatin1Char('?')))
        return;
    ChoisitRuche(doc, F);
    if (doc.rrSorte != RucherOrdinaire) {
        doc.NoModif();
        return;
    }
    const QPoint local = e->position().toPoint() - F->Pos;
    // The second argument is true when ClicSurRuche is 1.
    if (ZoneCorps(local) && m_box->Crochets.visite)
        m_box->Crochets.visite(F, TS().ClicSurRuche == 1);
}

// ---- Scrolling area ---------------------------------------------------------

TOBoxView::TOBoxView(TOBox& doc, QWidget* parent) : QScrollArea(parent), m_doc(doc)
{
    // The page size comes from the cache before the surface takes its size from the map.
    PagesImprimante(m_carte);
    NoteVisible();
    if (!m_carte.PrinterExists)
        Ui().Status(QStringLiteral("Aucune imprimante installée: dimensions définies par défaut au format A4"));
    m_carte.Gras = TS().Gras;
    m_pbx = new TPbx(this);
    setWidget(m_pbx);
    setWidgetResizable(false);
    setFocusPolicy(Qt::StrongFocus);
    // Undo and redo replace every hive: the map lets go of them.
    // Whoever set these before (the main window) is still told.
    m_redessiner = m_doc.Redessiner;
    m_nouvelleCourante = m_doc.NouvelleCourante;
    m_doc.Redessiner = [this] {
        // Oublie drops every pointer to a figure held by the surface (dragged, hovered), since the
        // hives are new.
        m_pbx->Oublie();
        Recharge();
        if (m_redessiner)
            m_redessiner();
    };
    m_doc.NouvelleCourante = [this](TFigure* ancienne, TFigure* F, bool aNommer) {
        m_pbx->update();
        if (m_nouvelleCourante)
            m_nouvelleCourante(ancienne, F, aNommer);
    };
    Recharge();
}

TOBoxView::~TOBoxView()
{
    // Restored so the document no longer calls lambdas holding this destroyed view.
    m_doc.Redessiner = m_redessiner;
    m_doc.NouvelleCourante = m_nouvelleCourante;
}

void TOBoxView::ChoisitOutil(OutilDessin outil, quint32 couleur)
{
    // A change of tool ends a line in progress.
    if (m_pbx->PointsLigne() > 0)
        m_pbx->FinLigne();
    m_outil = outil;
    m_couleur = couleur;
}

void TOBoxView::PoseRotation(bool on)
{
    m_rotation = on;
    m_pbx->update();
}

void TOBoxView::PoseGras(bool gras)
{
    m_carte.Gras = gras;
    m_pbx->update();
}

void TOBoxView::Recharge()
{
    ChargeImageFond(m_doc, m_carte);
    ResoutSurfaces(m_doc);
    Retrace();
}

void TOBoxView::Retrace()
{
    m_pbx->update();
}

int DefilementAuto(int valeur, int position, int taille, int bordDebut, int pas, int limite)
{
    // The far band is 70 pixels. With pas 10 and limite 1800, 1795 becomes 1800, and 1800 stays; a
    // value past the limit is left alone.
    if (position > taille - 70) {
        // Forward only up to the limit; never back towards it.
        if (valeur < limite)
            return qMin(valeur + pas, limite);
        return valeur;
    }
    // Back towards the start, never below 0.
    if (position < bordDebut)
        return qMax(0, valeur - pas);
    return valeur;
}

void TOBoxView::DefileVers(QPoint p, int bordDebut)
{
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    const QPoint vue = p - QPoint(h->value(), v->value());
    const QSize taille = viewport()->size();
    // Horizontally 10 pixels a step up to 1800, vertically 15 up to 2950, neither past the scroll
    // bar's maximum.
    h->setValue(DefilementAuto(h->value(), vue.x(), taille.width(), bordDebut, 10, qMin(1800, h->maximum())));
    v->setValue(DefilementAuto(v->value(), vue.y(), taille.height(), bordDebut, 15, qMin(2950, v->maximum())));
}

void TOBoxView::NoteVisible()
{
    // Kept up to date at construction, on every scroll and on every resize.
    m_doc.Defilement = QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
    m_doc.Visible = viewport()->size();
}

void TOBoxView::scrollContentsBy(int dx, int dy)
{
    QScrollArea::scrollContentsBy(dx, dy);
    NoteVisible();
}

void TOBoxView::resizeEvent(QResizeEvent* e)
{
    QScrollArea::resizeEvent(e);
    NoteVisible();
}

void TOBoxView::MontreRuche(TFigure* F)
{
    if (!F)
        return;
    ChoisitRuche(m_doc, F);
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    // From the top left, scrolled only when the hive lies within 100 pixels of the far edge or
    // past it: width 900 and x 1200 give a scroll of 900, putting it a third in.
    h->setValue(0);
    v->setValue(0);
    const QSize taille = viewport()->size();
    if (F->Pos.x() > taille.width() - 100)
        h->setValue(F->Pos.x() - taille.width() / 3);
    if (F->Pos.y() > taille.height() - 100)
        v->setValue(F->Pos.y() - taille.height() / 3);
    F->Montrer = 2;
    Ui().Status(QStringLiteral("Colonie ") + F->NomR + QStringLiteral(" localisée"));
    m_pbx->update();
}

void TOBoxView::NouvelleFigure(QChar kind)
{
    m_pbx->NouvelleFigure(kind);
}

void TOBoxView::NewDisplay(int id)
{
    ::NewDisplay(m_carte, id);
    m_pbx->update();
}

void TOBoxView::ChangeCoulFond()
{
    // The undo step is recorded before the colour changes.
    EtapeAnnulation(m_doc);
    m_doc.ChangeCoulFond();
    // A surface of the new background colour now clears its fill.
    ResoutSurfaces(m_doc);
    m_pbx->update();
}

bool TOBoxView::FlechesClavier(int key, int delta)
{
    const bool fait = ::FlechesClavier(m_doc, m_carte, key, delta);
    if (fait)
        m_pbx->update();
    return fait;
}

void TOBoxView::keyPressEvent(QKeyEvent* e)
{
    // Shift moves ten pixels instead of one; keys the map does not take go to the scroll area.
    const int delta = e->modifiers() & Qt::ShiftModifier ? 10 : 1;
    if (FlechesClavier(e->key(), delta))
        return;
    QScrollArea::keyPressEvent(e);
}

bool TOBoxView::CopyAsImage(int mode)
{
    // Without CopieImprime the map is copied; with it, the map's image is printed without a
    // comment.
    if (!(mode & CopieImprime))
        return CopieCarte(m_doc, m_carte, mode);
    const QImage img = ImageCarte(m_doc, m_carte, mode);
    if (img.isNull())
        return false;
    return Imprimer(img, {}, mode & CopieCommentaires);
}

bool TOBoxView::Imprimer(const QImage& bmp, const QString& commentaire, bool avecCommentaire)
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialogue(&printer, this);
    // A cancelled dialogue prints nothing and returns false.
    if (dialogue.exec() != QDialog::Accepted)
        return false;
    // The chosen printer's page becomes the one given to maps opened later.
    RetientImprimante(printer);
    Ui().Attente(1000, QStringLiteral("Envoi vers l'imprimante"));
    bool ok = false;
    ImprimeSur(printer, bmp, EnTeteImpression(m_doc, commentaire, avecCommentaire), &ok);
    return ok;
}
