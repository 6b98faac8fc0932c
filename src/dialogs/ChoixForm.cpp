/*
 * Builds and runs the choice window. The constructor makes a read-only description pane and a
 * group box with a vertical layout, and Choisir refills both for each question, sizes the window
 * to fit the texts and runs it modally. Each radio button's click stores its index and text in
 * Quoi and Item and accepts, so Choisir returns -1 unless a button was clicked. ValChoix reads the
 * Item left by the last Choisir.
 */
#include "dialogs/ChoixForm.h"

#include "core/Couleurs.h"
#include "core/ReglesFenetres.h"
#include "dialogs/Placement.h"
#include "reports/Surlignage.h"

#include <QApplication>
#include <QGroupBox>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

TChoixForm::TChoixForm(QWidget* parent) : QDialog(parent)
{
    setModal(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, VersQColor(0xC0DCC0));
    setPalette(pal);

    m_desc = new QTextEdit(this);
    m_desc->setObjectName(QStringLiteral("description"));
    m_desc->setReadOnly(true);
    m_desc->setFrameShape(QFrame::NoFrame);
    m_desc->setLineWrapMode(QTextEdit::NoWrap);
    m_desc->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    m_groupe = new QGroupBox(QStringLiteral("  Choisir ici  "), this);
    m_groupe->setObjectName(QStringLiteral("choix"));
    new QVBoxLayout(m_groupe);
}

int TChoixForm::Choisir(const QString& Desc, const QString& chx, const QString& Titre, bool Err)
{
    setWindowTitle(Titre);
    // Reset before exec, so that closing without a click gives -1 and an empty Item rather than
    // the previous choice.
    Quoi = -1;
    Item.clear();

    const QStringList lignes = LignesDe(Desc);
    QPalette pd = m_desc->palette();
    pd.setColor(QPalette::Base, palette().color(QPalette::Window));
    pd.setColor(QPalette::Text, Err ? QColor(Qt::red) : palette().color(QPalette::WindowText));
    m_desc->setPalette(pd);
    m_desc->setPlainText(lignes.join(QLatin1Char('\n')));

    // The buttons of the previous question are deleted first; the layout is the group box's only
    // other direct child.
    qDeleteAll(m_groupe->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly));
    const QStringList entrees = EntreesChoix(chx);
    const QFontMetrics fm(font());
    int largeEntree = 0;
    for (int i = 0; i < entrees.size(); ++i) {
        auto* r = new QRadioButton(entrees.at(i), m_groupe);
        m_groupe->layout()->addWidget(r);
        largeEntree = qMax(largeEntree, fm.horizontalAdvance(entrees.at(i)));
        // Each button captures its own index and text, so the click needs no lookup in entrees.
        connect(r, &QRadioButton::clicked, this, [this, i, texte = entrees.at(i)] {
            Quoi = i;
            Item = texte;
            accept();
        });
    }
    int largeDesc = 0;
    for (const QString& l : lignes)
        largeDesc = qMax(largeDesc, QFontMetrics(m_desc->font()).horizontalAdvance(l) + 10);

    // The panel is at least 100 wide, else the widest entry plus 50. For 3 entries and 5 lines the
    // height is max(60 + 45, 50 + 115) = 165, raised further if the group box needs more than that
    // minus 16.
    const int largePanneau = qMax(100, largeEntree + 50);
    int hauteur = qMax(60 + 15 * int(entrees.size()), 50 + 23 * int(lignes.size()));
    hauteur = qMax(hauteur, m_groupe->sizeHint().height() + 16);
    // The 24 is three 8-pixel gaps: left of the description, between the two parts, and right of
    // the panel.
    const int largeur = largeDesc + largePanneau + 24;
    setFixedSize(largeur, hauteur);
    m_desc->setGeometry(8, 8, largeDesc, hauteur - 16);
    m_groupe->setGeometry(largeur - largePanneau - 8, 8, largePanneau, hauteur - 16);

    CentreSurFenetrePrincipale(this);
    // The arrow cursor is forced only while the modal loop runs and is restored as soon as exec
    // returns.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    exec();
    QApplication::restoreOverrideCursor();
    return Quoi;
}

int TChoixForm::ValChoix() const
{
    // With no choice Item is empty, so it is not parsed.
    return Quoi < 0 ? -1 : ::ValChoix(Item);
}
