#pragma once
// TFleurForm: flowerings and honey flows. The plant list is shown and
// edited in the rich-text view; the toolbar notes a flowering and shows
// the flowerings of a year, of a plant or of a month.
#include <QWidget>

#include <functional>

class QAction;
class QMenu;
class QToolButton;
class TrbRe;

class TFleurForm : public QWidget {
    Q_OBJECT
public:
    explicit TFleurForm(QWidget* parent = nullptr);

    void Go();
    // Fills menu with the categories of the plant list, each a submenu of
    // its plants; choisi gets the plant's caption.
    static void RemplitMenuPlantes(QMenu* menu, const std::function<void(const QString&)>& choisi);

    void ChargeListe();
    bool SauveListe();
    void Montre(const QString& texte);
    TrbRe* Vue() const { return m_vue; }
    QAction* Sauvegarder() const { return m_sauver; }
    QAction* CouleurPollen() const { return m_couleur; }
    QMenu* MenuAnnees() const { return m_annees; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void RemplitAnnees();
    void DefinitCouleur();

    TrbRe* m_vue = nullptr;
    QMenu* m_annees = nullptr;
    QAction* m_sauver = nullptr;
    QAction* m_couleur = nullptr;
    bool m_anneesFaites = false;
    bool m_liste = false;
};
