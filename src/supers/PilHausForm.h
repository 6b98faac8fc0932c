#pragma once
// The supers window ("Remisage des hausses"): the piles of the workshop as
// a grid, level labels on the left, "Pas rangées" on the right; supers
// move by drag and drop, menus add, remove and empty.
#include "supers/StockHausses.h"

#include <QDialog>

class QTableWidget;
class QPushButton;

class TPilHausForm : public QDialog {
public:
    explicit TPilHausForm(QWidget* parent = nullptr);
    ~TPilHausForm() override;
    // Fills the grid from the stock; surRuches: the names on hives.
    void Prepare(const QStringList& surRuches = {});
    // Prepare, then shows the window modally.
    void Go(const QStringList& surRuches = {});
    TGrilleHausses& Grille() { return m_grille; }
    // Opens the summaries window on the history of one super.
    std::function<void(const QString& nom)> ChercheHistorique;
    void Affiche();
    void Sauver();

protected:
    void reject() override;

private:
    void Menu(const QPoint& p);
    TGrilleHausses m_grille;
    QTableWidget* m_table = nullptr;
    QPushButton* m_sauver = nullptr;
};
