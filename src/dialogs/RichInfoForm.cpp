/*
 * Shows a modal, frameless, always-on-top message: a coloured title bar that drags the window, a
 * read-only text view sized to its content, and Oui, OK, Non and Annuler buttons shown and placed
 * by message kind. go fills and sizes the window, runs exec and returns m_reponse. Repond sets
 * that answer from a button, while reject and closeEvent set the no-button answer. A message asked
 * while the window is shown runs in a second, temporary window.
 */
#include "dialogs/RichInfoForm.h"

#include "core/Couleurs.h"
#include "core/Dialogue.h"
#include "core/ReglesFenetres.h"
#include "dialogs/Placement.h"
#include "reports/RichTextView.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// Title-bar height, button height and button width in pixels, from which go places the text and
// the buttons.
constexpr int kHautTitre = 28;
constexpr int kHautBouton = 29;
constexpr int kLargeBouton = 75;

} // namespace

TrichInfoForm::TrichInfoForm(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setModal(true);
    setAutoFillBackground(true);

    m_barre = new QLabel(this);
    m_barre->setTextFormat(Qt::PlainText); // texts from the data are never markup
    m_barre->setObjectName(QStringLiteral("barre"));
    m_barre->setAutoFillBackground(true);
    QFont fb(QStringLiteral("Arial"));
    fb.setPixelSize(13);
    fb.setBold(true);
    m_barre->setFont(fb);
    m_barre->installEventFilter(this);

    m_texte = new TrbRe(this);
    m_texte->setObjectName(QStringLiteral("texte"));
    m_texte->setReadOnly(true);
    m_texte->setFrameShape(QFrame::NoFrame);
    m_texte->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_texte->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont ft(QStringLiteral("Arial"));
    ft.setPixelSize(15);
    m_texte->setFont(ft);
    m_texte->document()->setDefaultFont(ft);
    m_texte->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_texte, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu menu;
        menu.addAction(QStringLiteral("&Tout copier"), this, [this] { m_texte->Exporter(0); });
        menu.addAction(QStringLiteral("&Exporter"), this, [this] { m_texte->Exporter(1); });
        menu.exec(m_texte->mapToGlobal(p));
    });

    // Each button keeps its answer code and, when clicked, records it through Repond, which also
    // closes the dialog.
    auto bouton = [this](const QString& texte, int reponse) {
        auto* b = new QPushButton(texte, this);
        b->setObjectName(texte);
        b->setFixedSize(kLargeBouton, kHautBouton);
        connect(b, &QPushButton::clicked, this, [this, reponse] { Repond(reponse); });
        return b;
    };
    m_oui = bouton(QStringLiteral("Oui"), RepOui);
    m_ok = bouton(QStringLiteral("OK"), RepOk);
    m_non = bouton(QStringLiteral("Non"), RepNon);
    m_annuler = bouton(QStringLiteral("Annuler"), RepAnnuler);
}

int TrichInfoForm::go(const QString& text, int qu, const QString& title)
{
    // A message asked while this one is open gets a window of its own.
    if (isVisible()) {
        // Built on the stack with the same parent, it runs its own exec and is destroyed once its
        // answer is returned.
        TrichInfoForm autre(parentWidget());
        return autre.go(text, qu, title);
    }
    m_kind = qu;
    // The answer stays at the no-button value until a button is pressed, so any other way of
    // closing returns it.
    m_reponse = ReponseSansBouton(qu);

    // The window background takes the colour returned by setBGtext(-1), so the margins match the
    // text view.
    const QColor vue = m_texte->setBGtext(-1);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, vue);
    setPalette(pal);

    const QColor fondTitre = VersQColor(CouleurTitreMessage(qu));
    QPalette pb = m_barre->palette();
    pb.setColor(QPalette::Window, fondTitre);
    pb.setColor(QPalette::WindowText, VersQColor(Contraste(CouleurTitreMessage(qu))));
    m_barre->setPalette(pb);
    m_barre->setText(TitreMessage(qu, title));
    setWindowTitle(m_barre->text().trimmed());

    // An empty text must not leave the previous message in place.
    m_texte->clear();
    // The sizes are reset to 40 and 10 before SetText and read back after it as the text's height
    // and width.
    m_texte->hText = 40;
    m_texte->wText = 10;
    m_texte->SetText(text, true);
    const int largeur = qMax(m_texte->wText, LargeurMiniMessage(qu));
    const int hauteur = m_texte->hText;
    m_texte->setGeometry(10, kHautTitre, largeur, hauteur);
    // Example: a text 300 wide and 100 high, with LargeurMiniMessage below 300, gives a window 315
    // by 180 and buttons at y 138.
    const int w = 10 + largeur + 5;
    setFixedSize(w, hauteur + 80);
    m_barre->setGeometry(0, 0, w, kHautTitre);

    const int y = kHautTitre + hauteur + 10;
    const bool question = qu == MsgQuestion || qu == MsgQuestionAnnuler;
    m_ok->setVisible(!question);
    m_oui->setVisible(question);
    m_non->setVisible(question);
    m_annuler->setVisible(qu == MsgQuestionAnnuler);
    if (qu == MsgQuestion) {
        // Two buttons 85 apart: for a width of 315, x is 61, so Non sits at 61 and Oui at 146.
        const int x = (w - 130) / 3;
        m_non->move(x, y);
        m_oui->move(x + 85, y);
    } else if (qu == MsgQuestionAnnuler) {
        // Three buttons, with Annuler 175 from Non: for a width of 315, x is 28, giving Non at 28,
        // Oui at 113 and Annuler at 203.
        const int x = (w - 200) / 4;
        m_non->move(x, y);
        m_oui->move(x + 85, y);
        m_annuler->move(x + 175, y);
    } else {
        // OK is centred: for a width of 315 it sits at x 117.
        m_ok->move((w - 80) / 2, y);
    }
    // Enter never answers Oui on its own.
    QPushButton* parDefaut = question ? m_non : m_ok;
    for (QPushButton* b : {m_oui, m_ok, m_non, m_annuler})
        b->setDefault(b == parDefaut);
    parDefaut->setFocus();

    CentreSurFenetrePrincipale(this);
    exec();
    return m_reponse;
}

void TrichInfoForm::Repond(int r)
{
    m_reponse = r;
    accept();
}

void TrichInfoForm::reject()
{
    // Other kinds ignore reject, so Escape leaves them open.
    if (m_kind == MsgQuestion || m_kind == MsgQuestionAnnuler) {
        m_reponse = ReponseSansBouton(m_kind);
        QDialog::reject();
    }
}

void TrichInfoForm::closeEvent(QCloseEvent* e)
{
    // Closed by the system (the program ends): the safe answer.
    m_reponse = ReponseSansBouton(m_kind);
    // done is called directly, bypassing the reject override, so a window of any kind closes here.
    QDialog::done(QDialog::Rejected);
    e->accept();
}

bool TrichInfoForm::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_barre) {
        if (e->type() == QEvent::MouseButtonPress) {
            // m_prise is the press point relative to the window's corner; each move with the left
            // button keeps that offset, so the frameless window follows its title bar.
            m_prise = static_cast<QMouseEvent*>(e)->globalPosition().toPoint() - pos();
            return true;
        }
        if (e->type() == QEvent::MouseMove && (static_cast<QMouseEvent*>(e)->buttons() & Qt::LeftButton)) {
            move(static_cast<QMouseEvent*>(e)->globalPosition().toPoint() - m_prise);
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
