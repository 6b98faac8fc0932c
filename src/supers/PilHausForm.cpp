/*
 * Shows the supers stock in a modal editor. The dialog edits a TGrilleHausses copy of the stock:
 * drops, cell edits and menu actions change the grid, and Affiche then rebuilds every table item
 * from it. Only Sauver writes the grid back, and Annuler reloads it from the stock. Row 0 and
 * column 0 hold the headers and level labels, columns 1 to n hold the piles, and column n + 1
 * holds the supers not put away. While the dialog lives, a hook given to the stock saves a
 * modified grid before the stock changes from elsewhere, and the destructor clears that hook.
 */
#include "supers/PilHausForm.h"

#include "core/Dialogue.h"
#include "core/Fenetres.h"
#include "settings/Config.h"

#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Row of a level (row 20 the floor) and back.
int Rang(int niveau) { return Hausses::Niveaux + 1 - niveau; }

// A table whose drops are handed to Deplace as source column and level, then target column and
// level, instead of moving items.
class TableHausses : public QTableWidget {
public:
    std::function<void(int cs, int ns, int cc, int nc)> Deplace;
    using QTableWidget::QTableWidget;

protected:
    void dropEvent(QDropEvent* e) override
    {
        const QModelIndex cible = indexAt(e->position().toPoint());
        // With single selection, the current index is the cell being dragged.
        const QModelIndex source = currentIndex();
        // IgnoreAction keeps the view from moving or deleting the dragged item; the grid moves the
        // name and Affiche redraws.
        e->setDropAction(Qt::IgnoreAction);
        e->accept();
        // Drops on the header row or the label column are ignored without a message.
        if (cible.isValid() && source.isValid() && cible.column() >= 1 && cible.row() >= 1 && Deplace)
            Deplace(source.column(), Rang(source.row()), cible.column(), Rang(cible.row()));
    }
};

} // namespace

TPilHausForm::TPilHausForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PilHausForm"));
    auto* table = new TableHausses(this);
    // A refused move leaves the table untouched, with no redraw.
    table->Deplace = [this](int cs, int ns, int cc, int nc) {
        if (m_grille.Deplace(cs, ns, cc, nc))
            Affiche();
    };
    m_table = table;
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    m_table->setDragEnabled(true);
    m_table->setAcceptDrops(true);
    m_table->setDragDropMode(QAbstractItemView::DragDrop);
    m_table->setDefaultDropAction(Qt::MoveAction);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_table, &QWidget::customContextMenuRequested, this, &TPilHausForm::Menu);
    // Header cells are skipped, and text equal to the grid's value does nothing, so a redraw never
    // counts as an edit. A refused entry shows an error, and Affiche puts the grid's value back in
    // every case.
    connect(m_table, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        if (m_table->signalsBlocked() || it->row() < 1 || it->column() < 1)
            return;
        const QString avant = m_grille.Cellule(it->column(), Rang(it->row()));
        if (it->text() != avant && !m_grille.Saisit(it->column(), Rang(it->row()), it->text()))
            Ui().Message(MsgErreur, QStringLiteral("Pas de virgule dans un nom de hausse"));
        Affiche();
    });

    auto* boutons = new QHBoxLayout;
    m_sauver = new QPushButton(QStringLiteral("Sauver"), this);
    auto* annuler = new QPushButton(QStringLiteral("Annuler"), this);
    auto* quitter = new QPushButton(QStringLiteral("Quitter"), this);
    auto* aide = new QPushButton(QStringLiteral("Aide"), this);
    for (QPushButton* b : {m_sauver, annuler, quitter, aide})
        boutons->addWidget(b);
    connect(m_sauver, &QPushButton::clicked, this, &TPilHausForm::Sauver);
    connect(annuler, &QPushButton::clicked, this, [this] {
        m_grille.DepuisStock();
        Affiche();
    });
    connect(quitter, &QPushButton::clicked, this, &TPilHausForm::reject);
    connect(aide, &QPushButton::clicked, this, [] { Fenetre::Aide(QStringLiteral("Gestiondeshausses")); });
    auto* l = new QVBoxLayout(this);
    l->addWidget(m_table);
    l->addLayout(boutons);
    // An open window saves its grid before the stock changes from elsewhere.
    Hausses::PoseAvantChangement([this] {
        // Only a visible window with unsaved changes writes its grid.
        if (isVisible() && m_grille.Modifiee)
            Sauver();
    });
}

TPilHausForm::~TPilHausForm()
{
    // Clears the hook so the stock never calls a destroyed window.
    Hausses::PoseAvantChangement({});
}

void TPilHausForm::Prepare(const QStringList& surRuches)
{
    m_grille.SurRuches = surRuches;
    m_grille.DepuisStock();
    const int n = m_grille.NbPiles();
    setWindowTitle(QStringLiteral("Remisage des hausses sur ") + QString::number(n) + QStringLiteral(" pile")
                   + (n >= 2 ? QStringLiteral("s") : QString()));
    // One row per level plus the header row; the columns are the labels, the n piles and "Pas
    // rangées".
    m_table->setRowCount(Hausses::Niveaux + 1);
    m_table->setColumnCount(n + 2);
    Affiche();
    m_table->resizeColumnsToContents();
    // The width is the larger of four label columns and 90 pixels per column, so 3 piles give at
    // least 450.
    resize(qMax(4 * m_table->columnWidth(0) + 8, 90 * (n + 2)), 640);
}

void TPilHausForm::Go(const QStringList& surRuches)
{
    Prepare(surRuches);
    exec();
}

void TPilHausForm::Affiche()
{
    // Items are replaced while signals are blocked, so itemChanged does not fire for them.
    const QSignalBlocker b(m_table);
    const int n = m_grille.NbPiles();
    auto fixe = [this](int r, int c, const QString& t) {
        auto* it = new QTableWidgetItem(t);
        // Header and label cells are only enabled, so they can be neither edited nor selected.
        it->setFlags(Qt::ItemIsEnabled);
        it->setTextAlignment(Qt::AlignCenter);
        it->setBackground(QColor(0xD8, 0xD8, 0xD8));
        m_table->setItem(r, c, it);
    };
    fixe(0, 0, QStringLiteral("   Niveau"));
    for (int c = 1; c <= n; ++c)
        fixe(0, c, QStringLiteral("     Pile ") + QString::number(c));
    fixe(0, n + 1, QStringLiteral("Pas rangées"));
    for (int niveau = 1; niveau <= Hausses::Niveaux; ++niveau) {
        fixe(Rang(niveau), 0, Hausses::LibelleNiveau(niveau));
        for (int c = 1; c <= n + 1; ++c) {
            // Cells above a pile's top get an empty name.
            const QString nom = m_grille.Cellule(c, niveau);
            auto* it = new QTableWidgetItem(nom);
            it->setTextAlignment(Qt::AlignCenter);
            const bool pr = c == n + 1;
            // Empty cells are white in the piles and light grey in "Pas rangées"; filled cells are
            // yellow in the piles and red in "Pas rangées".
            it->setBackground(nom.isEmpty() ? (pr ? QColor(0xEE, 0xEE, 0xEE) : QColor(Qt::white))
                                            : (pr ? QColor(0xFF, 0x80, 0x80) : QColor(Qt::yellow)));
            m_table->setItem(Rang(niveau), c, it);
        }
    }
    // Sauver is enabled only while the grid holds unsaved changes.
    m_sauver->setEnabled(m_grille.Modifiee);
}

void TPilHausForm::Sauver()
{
    m_grille.VersStock();
    Affiche();
}

void TPilHausForm::reject()
{
    // The Quitter button, Escape and closing the window all come here; with unsaved changes, the
    // window closes only after a Oui.
    if (m_grille.Modifiee && Ui().Message(MsgQuestion, QStringLiteral("Quitter sans sauver ?")) != RepOui)
        return;
    QDialog::reject();
}

void TPilHausForm::Menu(const QPoint& p)
{
    const QModelIndex i = m_table->indexAt(p);
    // A click outside the items gives column and level 0, which offers only the whole-grid
    // actions.
    const int c = i.isValid() ? i.column() : 0;
    const int niveau = i.isValid() ? Rang(i.row()) : 0;
    const int n = m_grille.NbPiles();
    QMenu m;
    auto fait = [this](bool) { Affiche(); };
    const QString nom = c >= 1 && i.row() >= 1 ? m_grille.Cellule(c, niveau) : QString();
    if (!nom.isEmpty()) {
        // fait ignores the result and always redraws.
        m.addAction(QStringLiteral("&Supprimer cette hausse"), this, [=, this] { fait(m_grille.Supprime(c, niveau)); });
        if (ChercheHistorique)
            m.addAction(QStringLiteral("&Chercher son historique"), this, [this, nom] { ChercheHistorique(nom); });
        m.addSeparator();
    }
    if (c >= 1 && c <= n) {
        // Adding and filling apply to pile columns only; 25 fills the pile because AjouterCellules
        // stops at Niveaux.
        for (int k : {1, 2, 5})
            m.addAction(k == 1 ? QStringLiteral("Ajouter 1 hausse") : QStringLiteral("Ajouter %1 hausses").arg(k), this,
                        [=, this] { fait(m_grille.AjouterCellules(c, k)); });
        m.addAction(QStringLiteral("Remplir cette pile"), this, [=, this] { fait(m_grille.AjouterCellules(c, 25)); });
    }
    // Column 0 makes AjouterCellules fill every pile.
    m.addAction(QStringLiteral("Remplir tout"), this, [=, this] { fait(m_grille.AjouterCellules(0, 25)); });
    m.addAction(QStringLiteral("Ajouter hausse pas rangée"), this, [=, this] { fait(m_grille.AjoutePasRangee()); });
    m.addSeparator();
    // Emptying also works on the "Pas rangées" column.
    if (c >= 1)
        m.addAction(QStringLiteral("Vider cette pile"), this, [=, this] {
            m_grille.ViderPile(c);
            fait(true);
        });
    m.addAction(QStringLiteral("Vider tout"), this, [=, this] {
        m_grille.ViderTout();
        fait(true);
    });
    m.exec(m_table->viewport()->mapToGlobal(p));
}
