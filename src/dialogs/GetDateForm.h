#pragma once
// The date window: a month/day picker, OK enabled only for a valid date.
#include "core/JourDate.h"

#include <QDialog>

class QCheckBox;
class QPushButton;
class TMoisJour;

class TGetDateForm : public QDialog {
    Q_OBJECT
public:
    explicit TGetDateForm(QWidget* parent = nullptr);

    // Modes: 0 working date, 1 expected hatching, 2 creation of an apiary,
    // 3 caging. Returns the date confirmed, 0 when closed without OK. In
    // mode 0 the date becomes the working date and the fixed-date flag
    // takes the state of the box "Remplacera  la date du sytème".
    TJourDate Go(int mode);

    TMoisJour* Selecteur() const { return m_selecteur; }

signals:
    // The working date changed (mode 0 confirmed).
    void DateTravailChangee();

private:
    TMoisJour* m_selecteur;
    QCheckBox* m_fixe;
    QPushButton* m_ok;
    QPushButton* m_annuler;
};
