#pragma once
// The month/day picker: a month list, a day list (with weekday names) and
// a year button that goes back one year per click. Sized for the
// toolkit's fonts rather than the classic 150 x 70 box.
#include "core/JourDate.h"

#include <QGroupBox>

class QComboBox;
class QLabel;
class QPushButton;

class TMoisJour : public QGroupBox {
    Q_OBJECT
public:
    explicit TMoisJour(QWidget* parent = nullptr);

    // Shows Dat when it is a valid date (or 0xFE00 and above), otherwise
    // nothing; the year button is shown when Dat is below 0xFE00.
    void Init(TJourDate Dat, bool Modifiable);
    // Selects d's month and day (when non-zero) and its year.
    void SetDate(TJourDate d, bool act);
    // Day and month chosen, year of the button.
    TJourDate GetDate() const;
    int GetMois() const;
    // True when a month and a day are chosen.
    bool DateValide() const;
    void SetModif(bool mdif);
    // Selects today's month and day.
    void DefDate();

    QPushButton* BoutonAnnee() const { return m_annee; }
    QLabel* LabelAnnee() const { return m_labelAnnee; }
    QComboBox* ListeMois() const { return m_mois; }
    QComboBox* ListeJours() const { return m_jours; }
    int AnOffset() const { return m_an; }

    TJourDate LaDate = 0;
    bool Modified = false;
    bool Inited = false;
    bool MiniDeltaYear = false;

signals:
    void OnChange();

protected:
    bool event(QEvent* e) override;

private:
    void RemplitJours();
    void Calcule();
    void AfficheAnnee();
    void ClicAnnee();

    QComboBox* m_mois;
    QComboBox* m_jours;
    QLabel* m_labelAnnee;
    QPushButton* m_annee;
    int m_an = 0;
};
