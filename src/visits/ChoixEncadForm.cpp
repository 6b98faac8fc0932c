/*
 * Lets the user pick a fill or outline colour index for hive symbols and apply it to the hives
 * named in a text field. The constructor fills the list from the legend lines. A click on a line
 * goes through Choisit, which stores the row in m_choix and paints the preview. OK runs Applique
 * before closing: it resolves the comma-separated names against the document's hives, then writes
 * the index through AppliqueEncadrement behind one undo step. Applique adds the count to
 * m_changees, which Go returns once the modal loop ends.
 */
#include "visits/ChoixEncadForm.h"

#include "core/Couleurs.h"
#include "core/Dialogue.h"
#include "model/Figure.h"
#include "model/OBox.h"
#include "visits/Encadrement.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

void AjouteRucheChoisie(QLineEdit* liste, QStringList noms)
{
    // The list is sorted before the index is used, so the returned index counts into the sorted
    // list, not the caller's order.
    noms.sort(Qt::CaseInsensitive);
    if (noms.isEmpty())
        return;
    // The choices go in as one '|'-joined string with a trailing '|', and the returned value is
    // taken as a row of noms.
    const int i = Ui().Choisir(QStringLiteral("Choisir la ruche "), noms.join(QLatin1Char('|')) + QLatin1Char('|'),
                               QStringLiteral("Liste des ruches"));
    // Cancel, or any answer outside the list, leaves the field untouched.
    if (i < 0 || i >= noms.size())
        return;
    QString t = liste->text().trimmed();
    // A separator is added only when it is missing, so "R1" and "R1," both become "R1,R3," when R3
    // is chosen.
    if (!t.isEmpty() && !t.endsWith(QLatin1Char(',')))
        t += QLatin1Char(',');
    liste->setText(t + noms.at(i) + QLatin1Char(','));
}

TChoixEncadForm::TChoixEncadForm(TOBox& doc, int contour, QWidget* parent)
    : QDialog(parent)
    , m_doc(doc)
    , m_contour(contour != 0)
{
    setObjectName(QStringLiteral("ChoixEncadForm"));
    setWindowTitle(TitreChoixEncadrement(m_contour));
    m_liste = new QListWidget(this);
    m_liste->addItems(LignesChoixEncadrement(m_contour));
    connect(m_liste, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { Choisit(m_liste->row(it)); });

    m_apercu = new QLabel(this);
    m_apercu->setFixedSize(64, 48);
    m_apercu->setAutoFillBackground(true);

    m_ruches = new QLineEdit(this);
    // The current hive, when there is one, is filled in so that OK applies to it without any
    // editing.
    if (doc.FCour)
        m_ruches->setText(doc.FCour->NomR + QLatin1Char(','));
    auto* plus = new QPushButton(QStringLiteral("+"), this);
    plus->setObjectName(QStringLiteral("Plus"));
    plus->setFixedWidth(28);
    connect(plus, &QPushButton::clicked, this, [this] {
        QStringList noms;
        for (const TFigure* F : m_doc.Ruches.Items)
            noms << F->NomR;
        AjouteRucheChoisie(m_ruches, noms);
    });

    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(boutons, &QDialogButtonBox::accepted, this, [this] {
        Applique();
        accept();
    });
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* l = new QVBoxLayout(this);
    l->addWidget(m_liste);
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Aperçu"), m_apercu);
    auto* ligne = new QHBoxLayout;
    ligne->addWidget(m_ruches, 1);
    ligne->addWidget(plus);
    f->addRow(QStringLiteral("Appliquer aux ruches"), ligne);
    l->addLayout(f);
    l->addWidget(boutons);
    resize(460, 360);
}

void TChoixEncadForm::Choisit(int ligne)
{
    if (ligne < 0)
        return;
    m_choix = ligne;
    QPalette p = m_apercu->palette();
    // Row 0 is the "no colour" line, previewed with the dialog's own background; any other row n
    // shows colour index n.
    const QColor c = ligne == 0 ? palette().color(QPalette::Window) : VersQColor(CouleurEncadrement(ligne, m_contour));
    if (m_contour) {
        // An outline shows as a thick border around a plain box.
        m_apercu->setStyleSheet(QStringLiteral("border: 4px solid %1;").arg(c.name()));
    } else {
        p.setColor(QPalette::Window, c);
        m_apercu->setPalette(p);
    }
    m_apercu->setProperty("couleur", c);
}

int TChoixEncadForm::Applique()
{
    if (m_choix < 0)
        return 0;
    QList<TFigure*> ruches;
    const QStringList noms = m_ruches->text().split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& n : noms) {
        const QString nom = n.trimmed();
        if (nom.isEmpty())
            continue;
        TFigure* trouvee = nullptr;
        // When several hives share a name, the last one in the list wins, because the loop does
        // not stop at the first match.
        for (TFigure* F : m_doc.Ruches.Items)
            if (F->NomR == nom)
                trouvee = F;
        if (trouvee)
            ruches << trouvee;
        else
            Ui().Message(MsgAvertissement, QStringLiteral("Ruche inconnue dans ce rucher: ") + nom);
    }
    const quint8 index = quint8(m_choix);
    bool change = false;
    // This is checked before Do, so an OK that changes nothing leaves no undo step. A name listed
    // twice is counted once by AppliqueEncadrement, since its second pass finds the index already
    // set.
    for (const TFigure* F : ruches)
        change = change || (m_contour ? F->idContour : F->idRempliss) != index;
    if (!change)
        return 0;
    m_doc.Do();
    const int n = AppliqueEncadrement(ruches, m_choix, m_contour);
    m_changees += n;
    m_doc.Modified = true;
    if (m_doc.Redessiner)
        m_doc.Redessiner();
    return n;
}

int TChoixEncadForm::Go(TOBox& doc, int contour, QWidget* parent)
{
    TChoixEncadForm f(doc, contour, parent);
    // Applique only runs on OK, so a cancelled window returns 0.
    f.exec();
    return f.m_changees;
}
