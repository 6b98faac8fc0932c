/*
 * Runs the text input box: an explanation label, an editable combo box holding the suggestion and
 * its other lines, and OK/Annuler buttons. Go colours the panel, refills the field, installs a
 * validator built from the options, lays out the window and runs it modally while a timer pulls
 * the focus back to the field. m_suggestion starts true in Go. The first user edit clears it and
 * restores the normal text colour; the mouse first entering the field clears it, empties the field
 * and sets a colour contrasting with the panel.
 */
#include "dialogs/GetStrForm.h"

#include "core/Couleurs.h"
#include "core/Dialogue.h"
#include "core/ReglesFenetres.h"
#include "dialogs/Placement.h"
#include "reports/Surlignage.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QValidator>

namespace {

constexpr int kMarge = 8;
constexpr int kLargeurDefaut = 320;

// Drops refused characters however they arrive (typed or pasted).
class FiltreValidator : public QValidator {
public:
    FiltreValidator(int options, const QString& interdits, QObject* parent)
        : QValidator(parent), m_options(options), m_interdits(interdits)
    {
    }
    // Filters the whole text and moves the cursor back by the characters removed before it. With
    // "ab#c", the cursor at 3 and "#" refused, "ab#" filters to "ab", so pos drops to 2 and the
    // text becomes "abc". The result is always Acceptable because the refused characters are
    // already gone.
    State validate(QString& input, int& pos) const override
    {
        const QString filtre = FiltreSaisie(input, m_options, m_interdits);
        if (filtre != input) {
            pos -= int(input.left(pos).size() - FiltreSaisie(input.left(pos), m_options, m_interdits).size());
            input = filtre;
        }
        return Acceptable;
    }

private:
    int m_options;
    QString m_interdits;
};

} // namespace

TGetStrForm::TGetStrForm(QWidget* parent) : QDialog(parent)
{
    setModal(true);
    setAutoFillBackground(true);

    m_explication = new QLabel(this);
    m_explication->setTextFormat(Qt::PlainText); // texts from the data are never markup
    m_explication->setObjectName(QStringLiteral("explication"));
    m_explication->setWordWrap(true);

    m_champ = new QComboBox(this);
    m_champ->setObjectName(QStringLiteral("champ"));
    m_champ->setEditable(true);
    // Enter must not add the typed text to the drop-down; it only accepts.
    m_champ->setInsertPolicy(QComboBox::NoInsert);
    // Both the combo box and its line edit are watched, since the mouse can enter either one
    // first.
    m_champ->installEventFilter(this);
    m_champ->lineEdit()->installEventFilter(this);
    // textEdited comes only from user edits, not from setEditText, so Go's own filling does not
    // end the suggestion.
    connect(m_champ->lineEdit(), &QLineEdit::textEdited, this, [this] {
        if (m_suggestion) {
            m_suggestion = false;
            CouleurChamp(palette().color(QPalette::WindowText));
        }
    });
    connect(m_champ->lineEdit(), &QLineEdit::returnPressed, this, &QDialog::accept);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("OK"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    m_annuler = new QPushButton(QStringLiteral("Annuler"), this);
    m_annuler->setObjectName(QStringLiteral("Annuler"));
    connect(m_annuler, &QPushButton::clicked, this, &QDialog::reject);

    // The box keeps the keyboard while it is open.
    m_focus = new QTimer(this);
    m_focus->setInterval(300);
    // Focus is taken back only while this box is the active modal widget, so a window opened above
    // it keeps the keyboard.
    connect(m_focus, &QTimer::timeout, this, [this] {
        if (isVisible() && !m_champ->hasFocus() && QApplication::activeModalWidget() == this) {
            activateWindow();
            m_champ->setFocus();
        }
    });
}

void TGetStrForm::CouleurChamp(const QColor& c)
{
    QPalette p = m_champ->lineEdit()->palette();
    p.setColor(QPalette::Text, c);
    m_champ->lineEdit()->setPalette(p);
}

void TGetStrForm::Dispose(int largeur, bool explication)
{
    // Width 0 or below means the default of 320.
    const int w = largeur > 0 ? largeur : kLargeurDefaut;
    int y = kMarge;
    m_explication->setVisible(explication);
    if (explication) {
        m_explication->setFixedWidth(w - 2 * kMarge);
        m_explication->adjustSize();
        m_explication->move(kMarge, y);
        y += m_explication->height() + kMarge;
    }
    // An explicit width leaves two margins on each side instead of one: 320 gives a 304-wide
    // field, 400 gives 368.
    const int largeurChamp = largeur > 0 ? w - 4 * kMarge : w - 2 * kMarge;
    m_champ->setGeometry(kMarge, y, largeurChamp, m_champ->sizeHint().height());
    y += m_champ->height() + 2 * kMarge;
    const int lb = 80, hb = 28;
    // Centres the two 80-wide buttons and their gap: for 320, x = (320 - 160 - 8) / 2 = 76.
    const int x = (w - 2 * lb - kMarge) / 2;
    m_ok->setGeometry(x, y, lb, hb);
    m_annuler->setGeometry(x + lb + kMarge, y, lb, hb);
    setFixedSize(w, y + hb + kMarge);
}

bool TGetStrForm::Go(const QString& caption, QString& text, const QString& explanation, bool nearActive,
                     int options, int width, const QString& forbidden)
{
    setWindowTitle(caption);

    const bool noir = TextesSurFondNoir();
    m_panneau = noir ? QColor(Qt::black) : QApplication::palette().color(QPalette::Button);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, m_panneau);
    pal.setColor(QPalette::WindowText, noir ? VersQColor(0xFFFF00) : VersQColor(0x800000));
    setPalette(pal);
    m_explication->setText(LignesDe(explanation).join(QLatin1Char('\n')));

    m_champ->setValidator(nullptr);
    m_champ->clear();
    m_champ->addItems(LignesDe(text));
    // A new validator is built for each call, since options and forbidden change from one call to
    // the next.
    m_champ->setValidator(new FiltreValidator(options, InterditsSaisie(options, forbidden), m_champ));
    // An empty text selects no item and blanks the field rather than showing an empty first line.
    m_champ->setCurrentIndex(text.isEmpty() ? -1 : 0);
    if (text.isEmpty())
        m_champ->setEditText(QString());
    m_champ->lineEdit()->selectAll();
    const QColor fondChamp = m_champ->lineEdit()->palette().color(QPalette::Base);
    // XOR with 0x888888 gives the faded suggestion colour: a white base 0xFFFFFF gives grey
    // 0x777777.
    CouleurChamp(QColor::fromRgb(fondChamp.rgb() ^ 0x888888));
    m_suggestion = true;

    Dispose(width, !explanation.isEmpty());
    // The active window is read before exec. With nearActive the box opens 50 pixels right of that
    // window's left edge, at its top; otherwise, or when there is no other active window, it is
    // centred on the screen.
    QWidget* active = QApplication::activeWindow();
    if (nearActive && active && active != this)
        move(active->geometry().x() + 50, active->geometry().y());
    else
        CentreSurEcran(this);

    m_champ->setFocus();
    m_focus->start();
    const bool confirme = exec() == QDialog::Accepted;
    m_focus->stop();

    // Only a cancel with SaisieChiffres empties the text. In every other case, cancel included,
    // the field's text goes through ResultatSaisie.
    if (!confirme && (options & SaisieChiffres))
        text.clear();
    else
        text = ResultatSaisie(m_champ->currentText());
    return confirme;
}

bool TGetStrForm::eventFilter(QObject* o, QEvent* e)
{
    // Acts once per suggestion; the new colour inverts the panel, so a black panel gives white
    // text.
    if ((o == m_champ || o == m_champ->lineEdit()) && e->type() == QEvent::Enter && m_suggestion) {
        // The suggestion goes when the user comes to the field.
        m_suggestion = false;
        m_champ->setEditText(QString());
        CouleurChamp(QColor::fromRgb(m_panneau.rgb() ^ 0xFFFFFF));
    }
    return QDialog::eventFilter(o, e);
}
