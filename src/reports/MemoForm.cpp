/*
 * Builds the supers dialog around a TRetraitHausses that the caller owns. PrepareHausses keeps a
 * pointer to it and fills the list, and GoHausses runs the dialog modally and drops the pointer
 * when exec returns. Each click asks the object to pick a line, and the list is redrawn only when
 * it reports a change. Valider is passed on to it, and closing is refused while its Quitter
 * returns false.
 */
#include "reports/MemoForm.h"

#include "model/Figure.h"
#include "supers/NommageHausses.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TMemoForm::TMemoForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MemoForm"));
    m_consigne = new QLabel(this);
    m_consigne->setWordWrap(true);
    m_vue = new QListWidget(this);
    // The row of the clicked item equals its index in Lignes, because Affiche adds one item per
    // line in order.
    connect(m_vue, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { Clique(m_vue->row(it)); });
    auto* valider = new QPushButton(QStringLiteral("Valider"), this);
    auto* quitter = new QPushButton(QStringLiteral("Quitter"), this);
    connect(valider, &QPushButton::clicked, this, &TMemoForm::Valider);
    connect(quitter, &QPushButton::clicked, this, &TMemoForm::reject);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(valider);
    b->addWidget(quitter);
    auto* l = new QVBoxLayout(this);
    l->addWidget(m_consigne);
    l->addWidget(m_vue);
    l->addLayout(b);
    resize(560, 420);
}

void TMemoForm::PrepareHausses(TRetraitHausses& r)
{
    m_retrait = &r;
    setWindowTitle(QStringLiteral("Hausses de ") + r.Ruche.NomR);
    m_consigne->setText(r.Consigne.isEmpty() ? QStringLiteral("Hausses: Date, action, repère") : r.Consigne);
    Affiche();
}

void TMemoForm::GoHausses(TRetraitHausses& r)
{
    PrepareHausses(r);
    exec();
    // Cleared after exec returns, so later calls to Clique, Valider or reject no longer reach r.
    m_retrait = nullptr;
}

void TMemoForm::Affiche()
{
    m_vue->clear();
    if (!m_retrait)
        return;
    for (int i = 0; i < m_retrait->Lignes.size(); ++i) {
        auto* it = new QListWidgetItem(m_retrait->Lignes.at(i), m_vue);
        // Grey lines still receive clicks; whether a click on one changes anything is left to
        // Pique.
        if (!m_retrait->Prenable(i))
            it->setForeground(Qt::gray);
    }
}

void TMemoForm::Clique(int i)
{
    if (m_retrait && m_retrait->Pique(i))
        Affiche();
}

void TMemoForm::Valider()
{
    if (m_retrait)
        m_retrait->Valider();
    accept();
}

void TMemoForm::reject()
{
    // When Quitter returns false the dialog stays open; with no TRetraitHausses set it closes
    // normally.
    if (m_retrait && !m_retrait->Quitter())
        return;
    QDialog::reject();
}
