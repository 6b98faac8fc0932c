#pragma once
// The memo window. Its supers mode (4): the readable history of a hive,
// where a click picks each super removed; "Valider" writes the removals and
// gives the supers back to the stock.
#include <QDialog>

class QLabel;
class QListWidget;
class TRetraitHausses;

class TMemoForm : public QDialog {
public:
    explicit TMemoForm(QWidget* parent = nullptr);
    // Mode 4 without showing (tests), then GoHausses shows it modally.
    void PrepareHausses(TRetraitHausses& r);
    void GoHausses(TRetraitHausses& r);
    // Clicks line i of the view.
    void Clique(int i);
    void Valider();
    QListWidget* Vue() const { return m_vue; }

protected:
    void reject() override;

private:
    void Affiche();
    TRetraitHausses* m_retrait = nullptr;
    QLabel* m_consigne = nullptr;
    QListWidget* m_vue = nullptr;
};
