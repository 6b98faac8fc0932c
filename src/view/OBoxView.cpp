#include "view/OBoxView.h"

#include "settings/Config.h"
#include "core/Dialogue.h"
#include "model/Figure.h"
#include "model/OBox.h"
#include "model/PeintureCarte.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollBar>
#include <QToolTip>

namespace {

// Zones of a symbol, in its own pixels.
bool ZoneReine(QPoint l)
{
    return l.x() >= 28 && l.x() <= 45 && l.y() >= 38 && l.y() <= 55;
}

bool ZoneCorps(QPoint l)
{
    return l.x() >= 12 && l.x() <= 55 && l.y() >= 12 && l.y() <= 60;
}

QRect RectFigure(const TFigure* F)
{
    return {F->Pos, QSize(LargeurSymbole, HauteurSymbole)};
}

// Page size from the default printer; A4 when there is none.
void PagesImprimante(TCarte& carte)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        carte.PrinterExists = false;
        carte.WA4 = LargeurPageDefaut;
        carte.HA4 = HauteurPageDefaut;
        return;
    }
    QPrinter printer(info);
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    carte.PrinterExists = true;
    carte.WA4 = page.width() > 0 ? 2 * page.width() : LargeurPageDefaut;
    carte.HA4 = page.height() > 0 ? 2 * page.height() : HauteurPageDefaut;
}

} // namespace

// ---- Paint surface ------------------------------------------------------------

TPbx::TPbx(TOBoxView* owner) : QWidget(nullptr), m_box(owner)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(owner->Carte().Surface());
}

TFigure* TPbx::FigureSous(QPoint p) const
{
    const QList<TFigure*>& l = m_box->Doc().Ruches.Items;
    for (qsizetype i = l.size() - 1; i >= 0; --i)
        if (RectFigure(l.at(i)).contains(p))
            return l.at(i);
    return nullptr;
}

void TPbx::paintEvent(QPaintEvent* e)
{
    TOBox& doc = m_box->Doc();
    QPainter p(this);
    p.setClipRect(e->rect());
    TSortieCarte s = SortieEcran(doc);
    s.rotation = m_box->Rotation();
    s.visible = QRect(QPoint(m_box->horizontalScrollBar()->value(), m_box->verticalScrollBar()->value()),
                      m_box->viewport()->size());
    PeintSurface(p, doc, m_box->Carte(), s);
    PaintFigs(p, doc, m_box->Carte(), s);
    if (m_nouvelle)
        PeintFigure(p, *m_nouvelle, doc, m_box->Carte(), s);
    if (m_pointsLigne > 0 && m_elastique.x() >= 0) {
        const QList<TPolyligne> lignes = Polylignes(doc.Segs);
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
    m_bulle = texte;
    QString t = texte;
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // At the symbol's top, 72 pixels to its right, or to its left when the
    // visible part has no room there.
    QPoint p = F->Pos + QPoint(72, 0);
    const int droite = m_box->horizontalScrollBar()->value() + m_box->viewport()->width();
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
    if (m_box->Rotation()) {
        EtapeAnnulation(doc);
        return;
    }
    const auto ouverte = [this](int bit) {
        return m_box->Crochets.fenetreOuverte && m_box->Crochets.fenetreOuverte(bit);
    };
    if (TS().BulleVisible && doc.rrSorte == RucherOrdinaire)
        MontreBulle(F, ZoneReine(local) ? F->InfoReine(QStringLiteral("\r"))
                                        : F->InfoRuche(TS().BulleAges ? 1 : 0, true, QLatin1Char('\r')));
    if (ouverte(-1))
        return;
    for (int bit = 0; bit < 4; ++bit)
        if (ouverte(bit) && !(TS().AutoChangerRuche & (1 << bit)))
            return;
    if (doc.FCour != F) {
        ChoisitRuche(doc, F);
        update();
    }
}

void TPbx::Survol(QPoint p)
{
    TOBox& doc = m_box->Doc();
    TFigure* F = FigureSous(p);
    if (F) {
        const QPoint local = p - F->Pos;
        if (F != m_survol)
            EntreFigure(F, local);
        if (m_box->Rotation()) {
            if (F->Tourner(2 * local.y())) {
                doc.Modified = true;
                update(RectFigure(F));
            }
            return;
        }
        m_point = m_texte = -1;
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
    m_point = PointSous(doc, p);
    m_texte = m_point < 0 ? TexteSous(doc, p, TailleTextesCarte()) : -1;
    setCursor(m_point >= 0 || m_texte >= 0 ? Qt::SizeAllCursor : Qt::ArrowCursor);
}

void TPbx::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    TOBox& doc = m_box->Doc();
    if (m_nouvelle) {
        const QRect avant = RectFigure(m_nouvelle.get());
        m_nouvelle->Pos = p - QPoint(LargeurSymbole / 2, HauteurSymbole / 2);
        update(avant.united(RectFigure(m_nouvelle.get())));
        return;
    }
    if (m_drag) {
        const QRect avant = RectFigure(m_drag);
        const QSize s = m_box->Carte().Surface();
        m_drag->Pos = QPoint(qBound(0, p.x() - m_prise.x(), s.width() - LargeurSymbole),
                             qBound(0, p.y() - m_prise.y(), s.height() - HauteurSymbole));
        if (m_drag->Pos != m_depart) {
            m_bouge = true;
            doc.Modified = true;
            doc.xPlace = 0; // hives back from the truck start again at the right
        }
        update(avant.united(RectFigure(m_drag)));
        m_box->DefileVers(p);
        return;
    }
    if (m_sourisBas && m_point >= 0) {
        DeplacePoint(doc, m_point, p);
        update();
        return;
    }
    if (m_sourisBas && m_texte >= 0) {
        DeplaceTexte(doc, m_texte, p);
        update();
        return;
    }
    if (m_pointsLigne > 0) {
        if (++m_mouvements % 10 == 0) {
            m_elastique = p;
            update();
            m_box->DefileVers(p);
        }
        return;
    }
    Survol(p);
}

void TPbx::ClicFigure(TFigure* F, QPoint local)
{
    TOBox& doc = m_box->Doc();
    ChoisitRuche(doc, F);
    update();
    if (doc.rrSorte == AncienneConfiguration || doc.rrSorte == RucherVirtuel) {
        if (m_box->Crochets.visite)
            m_box->Crochets.visite(F, true);
        return;
    }
    EtapeAnnulation(doc);
    m_drag = F;
    m_prise = local;
    m_depart = F->Pos;
    m_bouge = false;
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
    if (doc.FCour && m_pointsLigne == 0) {
        ChoisitRuche(doc, nullptr);
        update();
        return;
    }
    if (m_pointsLigne == 0 && (m_point >= 0 || m_texte >= 0)) {
        EtapeAnnulation(doc);
        m_sourisBas = true;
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
    if (!doc.ImgFond.isEmpty() && !carte.ImageFond.isNull() && QRect(0, 0, doc.ImgW, doc.ImgH).contains(p))
        return;
    switch (outil) {
    case OutilLigne:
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
        PlaceFigure(doc, std::move(m_nouvelle));
        update();
        return;
    }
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
        ResoutSurfaces(doc);
        update();
    }
    TFigure* F = m_drag;
    m_drag = nullptr;
    if (!F || m_bouge || F->NomR.contains(QLatin1Char('?')))
        return;
    ChoisitRuche(doc, F);
    if (doc.rrSorte != RucherOrdinaire) {
        doc.NoModif();
        return;
    }
    const QPoint local = e->position().toPoint() - F->Pos;
    if (ZoneCorps(local) && m_box->Crochets.visite)
        m_box->Crochets.visite(F, TS().ClicSurRuche == 1);
}

// ---- Scrolling area ---------------------------------------------------------

TOBoxView::TOBoxView(TOBox& doc, QWidget* parent) : QScrollArea(parent), m_doc(doc)
{
    PagesImprimante(m_carte);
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
    m_doc.Redessiner = m_redessiner;
    m_doc.NouvelleCourante = m_nouvelleCourante;
}

void TOBoxView::ChoisitOutil(OutilDessin outil, quint32 couleur)
{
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

void TOBoxView::DefileVers(QPoint p)
{
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    const QPoint vue = p - QPoint(h->value(), v->value());
    const QSize taille = viewport()->size();
    if (vue.x() > taille.width() - 70)
        h->setValue(qMin(h->value() + 10, qMin(1800, h->maximum())));
    else if (vue.x() < 10)
        h->setValue(h->value() - 10);
    if (vue.y() > taille.height() - 70)
        v->setValue(qMin(v->value() + 15, qMin(2950, v->maximum())));
    else if (vue.y() < 10)
        v->setValue(v->value() - 15);
}

void TOBoxView::MontreRuche(TFigure* F)
{
    if (!F)
        return;
    ChoisitRuche(m_doc, F);
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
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
    const int delta = e->modifiers() & Qt::ShiftModifier ? 10 : 1;
    if (FlechesClavier(e->key(), delta))
        return;
    QScrollArea::keyPressEvent(e);
}

bool TOBoxView::CopyAsImage(int mode)
{
    if (!(mode & CopieImprime))
        return CopieCarte(m_doc, m_carte, mode);
    const QImage img = ImageCarte(m_doc, m_carte, mode);
    if (img.isNull())
        return false;
    return Imprimer(img, {}, mode & CopieCommentaires);
}

bool TOBoxView::Imprimer(const QImage& bmp, const QString& commentaire, bool avecCommentaire)
{
    QPrinter printer;
    QPrintDialog dialogue(&printer, this);
    if (dialogue.exec() != QDialog::Accepted)
        return false;
    printer.setFullPage(true);
    QPainter p;
    if (!p.begin(&printer))
        return false;
    const QRect papier = printer.paperRect(QPrinter::DevicePixel).toRect();
    const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();
    int gauche = page.left() - papier.left();
    int haut = page.top() - papier.top();
    if (gauche <= 0)
        gauche = 250;
    if (haut <= 0)
        haut = 250;
    const QStringList lignes = EnTeteImpression(m_doc, commentaire, avecCommentaire);
    QFont f;
    f.setPointSize(12);
    p.setFont(f);
    int y = haut;
    p.drawText(QRect(0, y, papier.width(), 128), Qt::AlignHCenter | Qt::AlignTop, lignes.first());
    f.setPointSize(10);
    p.setFont(f);
    for (int i = 1; i < lignes.size(); ++i) {
        y += 128;
        p.drawText(QPoint(gauche, y + 100), lignes.at(i));
    }
    y += 128 + 64;
    Ui().Attente(1000, QStringLiteral("Envoi vers l'imprimante"));
    const int largeur = page.width() * 16 / 17;
    const int hauteur = int(qint64(bmp.height()) * largeur / qMax(1, bmp.width()));
    p.drawImage(QRect(gauche, y, largeur, hauteur), bmp);
    return p.end();
}
