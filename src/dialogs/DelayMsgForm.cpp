/*
 * Shows the waiting notice: a frameless, always-on-top tool window that does not take focus, with
 * a red advice label at the top and a large centred main text. Go recolours and resizes it for
 * each message. With a non-zero delay it blocks in a local event loop that holds back user input,
 * then hides itself.
 */
#include "dialogs/DelayMsgForm.h"

#include "core/Couleurs.h"
#include "core/ReglesFenetres.h"
#include "dialogs/Placement.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QTimer>

namespace {

constexpr int kHauteur = 110;

} // namespace

TDelayMsgForm::TDelayMsgForm(QWidget* parent) : QWidget(parent)
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // 180/255 gives an opacity of about 0.71.
    setWindowOpacity(180.0 / 255.0);
    setAutoFillBackground(true);

    m_conseil = new QLabel(this);
    m_conseil->setTextFormat(Qt::PlainText); // texts from the data are never markup
    m_conseil->setObjectName(QStringLiteral("conseil"));
    QFont fc = m_conseil->font();
    fc.setPixelSize(19);
    m_conseil->setFont(fc);
    QPalette pc = m_conseil->palette();
    pc.setColor(QPalette::WindowText, Qt::red);
    m_conseil->setPalette(pc);
    m_conseil->move(4, 2);

    m_texte = new QLabel(this);
    m_texte->setTextFormat(Qt::PlainText); // texts from the data are never markup
    m_texte->setObjectName(QStringLiteral("texte"));
    m_texte->setAlignment(Qt::AlignCenter);
    QFont ft(QStringLiteral("Comic Sans MS"));
    ft.setPixelSize(35);
    m_texte->setFont(ft);
    QPalette pt = m_texte->palette();
    pt.setColor(QPalette::WindowText, QColor(255, 0, 255));
    m_texte->setPalette(pt);
}

void TDelayMsgForm::Go(int ms, const QString& a, const QString& b)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, VersQColor(FondAttente(b)));
    setPalette(pal);

    const QString conseil = ConseilAttente(b);
    m_conseil->setText(conseil);
    m_conseil->adjustSize();
    m_conseil->setVisible(!conseil.isEmpty());

    // The width follows the text; the height stays kHauteur. The main label sits under the
    // 30-pixel advice band with 4-pixel margins, so at 110 high it gets 70.
    const int w = LargeurAttente(a);
    setFixedSize(w, kHauteur);
    m_texte->setText(a);
    m_texte->setGeometry(4, 30, w - 8, kHauteur - 40);

    CentreSurFenetrePrincipale(this);
    show();
    raise();
    // Lets the window paint before Go returns or starts waiting.
    QApplication::processEvents();
    if (ms == 0)
        return;
    QApplication::beep();
    QEventLoop attente;
    QTimer::singleShot(ms, &attente, &QEventLoop::quit);
    // Timers and painting still run, but clicks and keys wait until the delay ends.
    attente.exec(QEventLoop::ExcludeUserInputEvents);
    hide();
    close();
}
