/*
 * Draws one hive body or super as a row of coloured frame columns and turns mouse clicks and typed
 * letters into edits of its plan string. Those edits are made through the plan helpers (PoseCadre,
 * CycleCadre, DecalChars). Clicks emit Change at once. Typing restarts a 100 ms single-shot timer,
 * so Change follows only the last key. Init or SetWidth sets the size from the frame count and the
 * zoom. The full form adds an input row of one field per frame above the columns.
 */
#include "visits/PlanRucheWidget.h"

#include "core/Couleurs.h"
#include "core/Dialogue.h"
#include "visits/PlansCadres.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
// Width of one frame column before zoom. The heights below are likewise scaled by the zoom.
constexpr int PixelsParCadre = 16;
constexpr int HauteurComplete = 120;
constexpr int HauteurCompacte = 40;
constexpr int HauteurChamp = 18;
} // namespace

TPlanRuche::TPlanRuche(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    m_retard.setSingleShot(true);
    // Each key restarts this single-shot timer, so a burst of typing emits Change only once, 100
    // ms after its last key.
    m_retard.setInterval(100);
    connect(&m_retard, &QTimer::timeout, this, &TPlanRuche::Change);
    Init(nCadres, false, 1.0);
}

void TPlanRuche::Init(int cadres, bool hausse, double zoom)
{
    Hausse = hausse;
    m_plan.clear();
    m_champ = 0;
    cdrCour = -1;
    SetWidth(cadres, zoom);
}

void TPlanRuche::SetPlan(const QString& plan)
{
    if (plan.isEmpty() || plan.size() > MaxCadresPlan)
        return;
    m_plan = plan;
    update();
}

QString TPlanRuche::GetPlan(bool reduit) const
{
    // Pads the plan to nCadres with blanks but never shortens it. The reduced form also drops
    // trailing blanks, so "cc   " gives "cc".
    QString p = PlanComplet(m_plan, nCadres);
    if (reduit)
        while (p.endsWith(QLatin1Char(' ')))
            p.chop(1);
    return p;
}

bool TPlanRuche::DecalChars(int sens)
{
    // The call is qualified so that it reaches the free function in PlansCadres rather than this
    // member of the same name.
    if (!::DecalChars(m_plan, sens, nCadres))
        return false;
    update();
    return true;
}

void TPlanRuche::SetWidth(int cadres, double zoom)
{
    // A frame count outside 1-12 falls back to 10, and a zoom that is not positive falls back to
    // 1. Example: 10 frames at zoom 1.5 in the full form with its input row give a width of
    // 16*10*1.5+3 = 243 and a height of (120+18)*1.5 = 207.
    nCadres = cadres >= 1 && cadres <= MaxCadresPlan ? cadres : 10;
    m_zoom = zoom > 0 ? zoom : 1.0;
    const int hauteur = (Complet ? HauteurComplete : HauteurCompacte) + HauteurSaisie();
    setFixedSize(int(PixelsParCadre * nCadres * m_zoom) + 3, int(hauteur * m_zoom));
    update();
}

void TPlanRuche::ShowChars(bool montrer)
{
    m_saisie = montrer;
    SetWidth(nCadres, m_zoom);
}

void TPlanRuche::PoseCadreCourant(QChar code)
{
    // Nothing happens when no frame is under the mouse or when the code is not a frame kind.
    if (cdrCour < 0 || cdrCour >= nCadres || IndexCode(code) < 0)
        return;
    PoseCadre(m_plan, cdrCour, code);
    update();
    emit Change();
}

int TPlanRuche::LargeurCadre() const
{
    // The width is at least 1, so ColonneEn never divides by zero, however small the zoom.
    return qMax(1, int(PixelsParCadre * m_zoom));
}

int TPlanRuche::HauteurSaisie() const
{
    return Complet && m_saisie ? HauteurChamp : 0;
}

int TPlanRuche::ColonneEn(int x) const
{
    // Example: at zoom 1, x = 40 falls in column 2, the third frame. A column past the last frame
    // gives -1.
    const int c = x / LargeurCadre();
    return c >= 0 && c < nCadres ? c : -1;
}

void TPlanRuche::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int l = LargeurCadre();
    const int haut = int(HauteurSaisie() * m_zoom);
    QFont f = font();
    f.setPixelSize(qMax(6, int(10 * m_zoom)));
    p.setFont(f);
    const QString plan = PlanComplet(m_plan, nCadres);
    for (int i = 0; i < nCadres; ++i) {
        const QChar code = plan.at(i);
        // A code that is not a frame kind is painted as index 15, the blank kind "Aucun".
        const int k = qMax(0, IndexCode(code) < 0 ? 15 : IndexCode(code));
        const TSorteCadre& s = SortesCadres()[k];
        // The column starts below the input row, which takes the top haut pixels.
        const QRect col(i * l, haut, l - 1, height() - haut - 1);
        p.fillRect(col, VersQColor(s.couleur));
        p.setPen(Qt::gray);
        p.drawRect(col);
        p.setPen(VersQColor(Contraste(s.couleur)));
        // Frame number, then the kind written upwards.
        const QString texte = code == QLatin1Char(' ') || !Complet
                                  ? QString::number(i + 1)
                                  : QString::number(i + 1) + s.legende;
        p.save();
        p.translate(col.left(), col.top() + 2);
        p.rotate(90);
        // Turned a quarter clockwise, the column is the rectangle (0, -l, h, l).
        p.drawText(QRect(0, -l, col.height() - 4, l), Qt::AlignLeft | Qt::AlignVCenter, texte);
        p.restore();
        if (haut > 0) {
            const QRect champ(i * l, 0, l - 1, haut - 2);
            // The field that takes the next letter is outlined in blue only while the control has
            // focus.
            p.setPen(i == m_champ && hasFocus() ? Qt::blue : Qt::darkGray);
            p.drawRect(champ);
            p.setPen(Qt::black);
            p.drawText(champ, Qt::AlignCenter, QString(code));
        }
    }
}

void TPlanRuche::mouseMoveEvent(QMouseEvent* e)
{
    const int c = ColonneEn(int(e->position().x()));
    if (c != cdrCour) {
        // The status line is updated only when the mouse enters a different frame. cdrCour is also
        // the frame that PoseCadreCourant sets.
        cdrCour = c;
        if (c >= 0)
            Ui().Status(QStringLiteral("Cadre ") + QString::number(c + 1));
    }
}

void TPlanRuche::leaveEvent(QEvent*)
{
    // Clears the frame under the mouse, so the editor's kind menu sets nothing after the mouse
    // leaves.
    cdrCour = -1;
}

void TPlanRuche::mousePressEvent(QMouseEvent* e)
{
    const int c = ColonneEn(int(e->position().x()));
    if (c < 0)
        return;
    cdrCour = c;
    // Any button pressed in the input row selects that field. Below the input row, only the left
    // button cycles the frame's kind.
    if (int(e->position().y()) < int(HauteurSaisie() * m_zoom)) {
        m_champ = c; // a click in the input row picks the field
        setFocus();
        update();
        return;
    }
    if (e->button() != Qt::LeftButton)
        return;
    CycleCadre(m_plan, c);
    update();
    emit Change();
}

void TPlanRuche::keyPressEvent(QKeyEvent* e)
{
    // Keys act only in the full form with its input row. Otherwise they go to QWidget's default
    // handling.
    if (!Complet || !m_saisie) {
        QWidget::keyPressEvent(e);
        return;
    }
    switch (e->key()) {
    case Qt::Key_Home:
        m_champ = 0;
        break;
    case Qt::Key_End:
        m_champ = nCadres - 1;
        break;
    case Qt::Key_Left:
        m_champ = qMax(0, m_champ - 1);
        break;
    case Qt::Key_Right:
        m_champ = qMin(nCadres - 1, m_champ + 1);
        break;
    case Qt::Key_Backspace:
        // Backspace blanks the current field and then moves left. Delete blanks the field without
        // moving.
        PoseCadre(m_plan, m_champ, QLatin1Char(' '));
        m_champ = qMax(0, m_champ - 1);
        Saisi();
        break;
    case Qt::Key_Delete:
        PoseCadre(m_plan, m_champ, QLatin1Char(' '));
        Saisi();
        break;
    default: {
        const QString t = e->text();
        // The letter is compared in lower case. Text of any length other than one character gives
        // a null QChar, which beeps.
        QChar c = t.size() == 1 ? t.at(0).toLower() : QChar();
        // The letter "i" is accepted in place of the partition code "|".
        if (c == QLatin1Char('i'))
            c = QLatin1Char('|');
        if (c.isNull() || IndexCode(c) < 0) {
            QApplication::beep();
            return;
        }
        PoseCadre(m_plan, m_champ, c);
        // After a letter the field moves right, stopping at the last frame.
        m_champ = qMin(nCadres - 1, m_champ + 1);
        Saisi();
        break;
    }
    }
    update();
}

void TPlanRuche::Saisi()
{
    m_retard.start();
}
