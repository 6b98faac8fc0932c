#pragma once
// The simple-action window: one field per hive of the apiary; the hives
// selected (green) take the value typed, and "Appliquer et fermer" writes
// the action into each hive's visit of the chosen date.
#include "core/JourDate.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class TOBox;

class TActSimpleForm : public QDialog {
public:
    explicit TActSimpleForm(QWidget* parent = nullptr);
    // Builds the fields for action quoi over box (without showing).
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
    QComboBox* Produits() const { return m_produits; }
    QPushButton* BoutonAppliquer() const { return m_appliquer; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void reject() override;

private:
    bool Selectionne(int i) const;
    void Copie(const QString& texte);
    void MajAppliquer();
    int Quoi = 0;
    TOBox* OA = nullptr;
    QList<QLineEdit*> m_champs;
    QList<int> m_hausses;     // harvest: supers removed per field
    QWidget* m_zone = nullptr;
    QDateEdit* m_date = nullptr;
    QComboBox* m_produits = nullptr;
    QLineEdit* m_jours = nullptr;
    QPushButton* m_tout = nullptr;
    QPushButton* m_appliquer = nullptr;
    QLabel* m_conseil = nullptr;
    bool m_tous = false;
};
