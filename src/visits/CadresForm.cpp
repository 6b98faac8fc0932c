/*
 * A dialog that draws the frame transfers traced from the root hives typed, comma-separated, in
 * one field. Redessine asks DiagrammeCadres for a flat node list, in which each entry points to
 * its parent by index, rebuilds the tree from it and keeps the list for clicks and the associated
 * text. Go must be called after construction to propose a root and draw the first time. The three
 * callbacks the caller sets are each checked before use, so any of them may stay empty.
 */
#include "visits/CadresForm.h"

#include "core/Couleurs.h"
#include "core/Dialogue.h"
#include "model/Figure.h"
#include "visits/ChoixEncadForm.h"
#include "core/Fenetres.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr quint32 CouleurProvision = 28896; // orange
constexpr quint32 CouleurCouvain = 0x0000B0; // dark red

// A small right arrow in the colour of the frames given.
QIcon Fleche(quint32 couleur)
{
    // The arrow is 16 by 12 pixels: a shaft from y 4 to 8 reaching x 9, then a head whose tip is
    // at x 16, mid-height.
    QPixmap pm(16, 12);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(VersQColor(couleur));
    p.setPen(Qt::NoPen);
    const QPointF pts[] = {{0, 4}, {9, 4}, {9, 0}, {16, 6}, {9, 12}, {9, 8}, {0, 8}};
    p.drawPolygon(pts, 7);
    return QIcon(pm);
}

} // namespace

TCadresForm::TCadresForm(const TFigure& courante, ChercheRuche cherche, QWidget* parent)
    : QDialog(parent)
    , m_courante(courante.NomR)
    , m_ruche(courante)
    , m_cherche(std::move(cherche))
{
    setObjectName(QStringLiteral("CadresForm"));
    setWindowTitle(QStringLiteral("Diagramme de suivi des cadres"));

    m_souches = new QLineEdit(this);
    m_souches->setObjectName(QStringLiteral("Souches"));
    // The list is drawn again each time a name is ended by a comma.
    connect(m_souches, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t.endsWith(QLatin1Char(',')))
            Redessine();
    });
    connect(m_souches, &QLineEdit::returnPressed, this, &TCadresForm::Redessine);
    auto* plus = new QPushButton(QStringLiteral("+"), this);
    plus->setObjectName(QStringLiteral("Plus"));
    plus->setFixedWidth(28);
    connect(plus, &QPushButton::clicked, this, [this] {
        // Without a ListeRuches callback the button does nothing.
        if (!ListeRuches)
            return;
        AjouteRucheChoisie(m_souches, ListeRuches());
        Redessine();
    });
    m_couvain = new QCheckBox(QStringLiteral("Cadres de couvain"), this);
    m_provision = new QCheckBox(QStringLiteral("Cadres de provision"), this);
    m_nomsSeuls = new QCheckBox(QStringLiteral("N'afficher que les noms de ruche"), this);
    m_couvain->setChecked(true);
    m_provision->setChecked(true);
    // Each box changes either what DiagrammeCadres returns or how nodes are labelled, so each
    // redraws.
    for (QCheckBox* c : {m_couvain, m_provision, m_nomsSeuls})
        connect(c, &QCheckBox::toggled, this, &TCadresForm::Redessine);

    m_arbre = new QTreeWidget(this);
    m_arbre->setHeaderHidden(true);
    m_arbre->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_arbre, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* it) { Clic(it); });
    connect(m_arbre, &QTreeWidget::customContextMenuRequested, this, &TCadresForm::Menu);

    auto* texte = new QPushButton(QStringLiteral("Texte associé"), this);
    auto* copier = new QPushButton(QStringLiteral("Copier"), this);
    auto* imprimer = new QPushButton(QStringLiteral("Imprimer"), this);
    auto* fermer = new QPushButton(QStringLiteral("Fermer"), this);
    connect(texte, &QPushButton::clicked, this, &TCadresForm::MontreTexte);
    connect(copier, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setImage(Image()); });
    connect(imprimer, &QPushButton::clicked, this, [this] {
        if (Imprime)
            Imprime(Image());
    });
    connect(fermer, &QPushButton::clicked, this, &QDialog::close);
    auto* aide = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(aide, &QShortcut::activated, this, [this] {
        Fenetre::Aide(QStringLiteral("SuiviCadres"));
    });

    auto* haut = new QHBoxLayout;
    haut->addWidget(new QLabel(QStringLiteral("Ruches souches"), this));
    haut->addWidget(m_souches, 1);
    haut->addWidget(plus);
    auto* coches = new QHBoxLayout;
    coches->addWidget(m_couvain);
    coches->addWidget(m_provision);
    coches->addWidget(m_nomsSeuls);
    coches->addStretch();
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(texte);
    boutons->addWidget(copier);
    boutons->addWidget(imprimer);
    boutons->addStretch();
    boutons->addWidget(fermer);
    auto* l = new QVBoxLayout(this);
    l->addLayout(haut);
    l->addLayout(coches);
    l->addWidget(m_arbre, 1);
    l->addLayout(boutons);
    resize(640, 480);
}

void TCadresForm::Go()
{
    // The trailing comma leaves the field ready for another root name.
    m_souches->setText(RacineProposee(m_ruche, m_cherche) + QLatin1Char(','));
    Redessine();
}

void TCadresForm::Redessine()
{
    QStringList racines;
    // Blank pieces between commas are dropped: "A, ,B," gives the roots A and B.
    for (const QString& s : m_souches->text().split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!s.trimmed().isEmpty())
            racines << s.trimmed();
    m_noeuds = DiagrammeCadres(racines, m_couvain->isChecked(), m_provision->isChecked(), m_cherche);
    m_arbre->clear();
    QList<QTreeWidgetItem*> items;
    const bool nomsSeuls = m_nomsSeuls->isChecked();
    for (int i = 0; i < m_noeuds.size(); ++i) {
        const TNoeudCadres& n = m_noeuds.at(i);
        // Items are created in list order, so a parent must come before its child. An index
        // outside that range puts the node at the top level.
        QTreeWidgetItem* parent = n.parent >= 0 && n.parent < items.size() ? items.at(n.parent) : nullptr;
        auto* it = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_arbre);
        QString t = n.ruche;
        // Roots (parent < 0) and the names-only mode show just the hive name. Other nodes add the
        // apiary in brackets when known, then the date.
        if (!nomsSeuls && n.parent >= 0) {
            if (!n.rucher.isEmpty())
                t += QStringLiteral(" (") + n.rucher + QLatin1Char(')');
            t += QLatin1Char(' ') + DateTexte(n.date);
        }
        it->setText(0, t);
        // The node's index is stored so that Clic can find the node again. The tree and m_noeuds
        // are always rebuilt together here.
        it->setData(0, Qt::UserRole, i);
        if (n.ruche == m_courante)
            it->setForeground(0, Qt::red);
        if (!nomsSeuls && n.parent >= 0)
            it->setIcon(0, Fleche(n.sorte == QLatin1Char('B') ? CouleurProvision : CouleurCouvain));
        items << it;
    }
    m_arbre->expandAll();
}

void TCadresForm::Clic(QTreeWidgetItem* item)
{
    const int i = item ? item->data(0, Qt::UserRole).toInt() : -1;
    if (i < 0 || i >= m_noeuds.size())
        return;
    const TNoeudCadres n = m_noeuds.at(i);
    // Root nodes are not transfers, and without a finder no receiving hive can be looked up.
    if (n.parent < 0 || !m_cherche)
        return;
    QString rucher;
    const TFigure* receveur = m_cherche(n.ruche, rucher);
    if (!receveur)
        return;
    // The apiary is opened only if the caller set OuvreRucher. The information message is shown
    // either way.
    if (OuvreRucher)
        OuvreRucher(rucher);
    Ui().Message(MsgInformation, InfoReception(*receveur, n.date));
}

void TCadresForm::MontreTexte()
{
    const QString t = TexteAssocie(m_noeuds);
    // Messages separate lines with "\r"; the clipboard copy gets "\n" instead.
    if (Ui().Message(MsgQuestion, t + QStringLiteral("\r\rCopier ce texte ?")) == RepOui)
        QApplication::clipboard()->setText(QString(t).replace(QLatin1Char('\r'), QLatin1Char('\n')));
}

void TCadresForm::Menu(const QPoint& p)
{
    QMenu m(this);
    m.addAction(QStringLiteral("Replier tout"), m_arbre, &QTreeWidget::collapseAll);
    m.addAction(QStringLiteral("Déployer tout"), m_arbre, &QTreeWidget::expandAll);
    m.exec(m_arbre->viewport()->mapToGlobal(p));
}

QImage TCadresForm::Image() const
{
    // Only the visible viewport is captured, at its current size, on a white background.
    QImage img(m_arbre->viewport()->size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    m_arbre->viewport()->render(&img);
    return img;
}
