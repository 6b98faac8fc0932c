/*
 * Paints a still picture of the document's apiary: a plain or image background, then each hive as
 * a rounded box at its position less the scroll offset, with a queen disc and its name. Nothing is
 * cached; each paint reads the document's state, so the document must outlive the widget.
 */
#include "app/ApercuRucherWidget.h"

#include "core/Couleurs.h"
#include "model/Figure.h"
#include "model/OBox.h"

#include <QPainter>
#include <QPixmap>

namespace {
QColor Bgr(quint32 c)
{
    // Colours are stored as 0x00BBGGRR with red in the low byte: 0x4080FF gives red 255, green
    // 128, blue 64.
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}
} // namespace

TApercuRucherWidget::TApercuRucherWidget(TOBox* doc, QWidget* parent)
    : QWidget(parent)
    , m_doc(doc)
{
    setAutoFillBackground(false);
}

void TApercuRucherWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Bgr(m_doc->CouleurFond));
    if (!m_doc->ImgFond.isEmpty()) {
        // The image is loaded from its path at each paint and stretched over the whole widget; an
        // unreadable file leaves the plain colour.
        const QPixmap fond(m_doc->ImgFond);
        if (!fond.isNull())
            p.drawPixmap(rect(), fond);
    }
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    for (const TFigure* F : m_doc->Ruches.Items) {
        const bool demi = F->cTyp == QLatin1Char('G') || F->cTyp == QLatin1Char('D');
        const bool petite = F->cTyp == QLatin1Char('T') || F->cTyp == QLatin1Char('N');
        // G and D hives take half the symbol width plus 4; T and N are 48 wide and the others 62;
        // only N is shorter, at 46.
        const int w = demi ? LargeurSymbole / 2 + 4 : (petite ? 48 : 62);
        const int h = F->cTyp == QLatin1Char('N') ? 46 : 66;
        const QRect r(F->Pos.x() - m_doc->Defilement.x(), F->Pos.y() - m_doc->Defilement.y(), w, h);
        // The current hive gets a thick red outline.
        p.setPen(QPen(F == m_doc->FCour ? Qt::red : Qt::black, F == m_doc->FCour ? 3 : 1.5));
        p.setBrush(Bgr(F->ColRuche));
        p.drawRoundedRect(r, 6, 6);
        // The queen disc in the marking colour of her year.
        const quint16 etat = F->EtatReine();
        // States 0 to 4 index the five colours; any larger state draws no disc.
        if (etat <= 4) {
            static const QList<QColor> couleurs = {Qt::blue, Qt::white, Qt::yellow, Qt::red, Qt::darkGreen};
            p.setBrush(couleurs.at(etat));
            p.setPen(Qt::black);
            p.drawEllipse(QPoint(r.center().x(), r.top() + 14), 7, 7);
        }
        p.setPen(Qt::black);
        // The name box overhangs by 20 pixels on each side, so names wider than the hive are not
        // cut.
        p.drawText(QRect(r.left() - 20, r.bottom() - 24, r.width() + 40, 22), Qt::AlignCenter, F->NomR);
    }
}
