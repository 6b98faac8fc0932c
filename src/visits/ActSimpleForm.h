#pragma once
// The simple-action window: one field per hive of the apiary; the hives
// selected (green) take the value typed, and "Appliquer et fermer" writes
// the action into each hive's visit of the chosen date. Actions 8 and 9
// move colonies onto the truck and back through the hive operations, which
// the main window hands over.
#include "core/JourDate.h"

#include <QDialog>
#include <QList>
#include <QStringList>

#include <functional>
#include <memory>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class TOBox;

class TActSimpleForm : public QDialog {
public:
    explicit TActSimpleForm(QWidget* parent = nullptr);
    ~TActSimpleForm() override;

    // Set by the main window. Action 8: loads the hives named onto the
    // truck, how many went. Action 9: reads the truck into a temporary
    // apiary (false, the user told, when empty), then unloads the hives
    // named into the current apiary, how many came.
    std::function<int(const QStringList& noms, TJourDate date)> Charger;
    std::function<bool(TOBox& camion)> LitCamion;
    std::function<int(TOBox& camion, const QStringList& noms, TJourDate date)> Decharger;
    // After an apply that affected hives: the main window's panels and map.
    std::function<void()> Rafraichir;

    // Builds the fields for action quoi over box (without showing); for
    // action 9 the fields are the hives on the truck, unloaded into box.
    bool Prepare(int quoi, TOBox* box);
    // Prepare, then shows the window modally.
    void Go(int quoi, TOBox* box);
    // "Appliquer et fermer": true when hives were affected.
    bool Appliquer();
    // Selects (or unselects) the field of a hive.
    void Selectionne(int i, bool oui);
    void ToutSelectionner();
    QLineEdit* Champ(int i) const { return m_champs.value(i); }
    int NbChamps() const { return int(m_champs.size()); }
    QDateEdit* Date() const { return m_date; }
    // The date chosen, 0 while none is.
    TJourDate Jour() const;
    QComboBox* Produits() const { return m_produits; }
    QLineEdit* Duree() const { return m_jours; }
    QPushButton* BoutonAppliquer() const { return m_appliquer; }
    QPushButton* BoutonTout() const { return m_tout; }
    // The apply button waits this long after a change before it is enabled.
    static constexpr int DelaiAppliquer = 300;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void reject() override;

private:
    bool Selectionne(int i) const;
    void Copie(const QString& texte);
    // A change: the apply button goes off at once when it must, and comes
    // on DelaiAppliquer ms later when it may.
    void Change();
    bool PeutAppliquer() const;
    int Quoi = 0;
    TOBox* OA = nullptr;       // the hives shown: the apiary, or the truck (9)
    TOBox* m_rucher = nullptr; // the apiary acted on
    std::unique_ptr<TOBox> m_camion;
    QList<QLineEdit*> m_champs;
    QList<int> m_hausses;     // harvest: supers removed per field
    QWidget* m_zone = nullptr;
    QDateEdit* m_date = nullptr;
    QComboBox* m_produits = nullptr;
    QLineEdit* m_jours = nullptr;
    QList<QLabel*> m_libellesDuree;
    QPushButton* m_tout = nullptr;
    QPushButton* m_appliquer = nullptr;
    QLabel* m_conseil = nullptr;
    QTimer* m_delai = nullptr;
    bool m_tous = false;
};
