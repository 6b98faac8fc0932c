#pragma once
// The evaluation window: grades each colony of the apiary on production,
// gentleness and cleanliness, ranks the hives by their weighted score and
// shows beside the grades what the visits tell about the criterion in
// focus. Modal; the grades are written at once. Its rules are in
// Evaluation.h.
#include "queens/Evaluation.h"

#include <QDialog>

#include <functional>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class THistoSelectForm;
class TrbRe;

class TEvalForm : public QDialog {
    Q_OBJECT
public:
    explicit TEvalForm(QWidget* parent = nullptr);

    // Prepares the window on the apiary and its current hive, then shows it
    // modally.
    void Go(TOBox* box);
    // Everything of Go but showing (the tests use it).
    void Prepare(TOBox* box);
    void FillList();
    void Guide();
    // A click on the list line i (from the program: none selected picks the first).
    void ClicListe(bool programme = false);
    void ClicGroupe();
    void Annule();
    // The criterion in focus (0 production, 1 gentleness, 2 cleanliness).
    void ChangeCritere(int critere);
    // A click on the guide line i.
    void ClicGuide(int ligne);
    void Histogramme();

    // The visit editor on a hive's visit of a date (one-hive mode).
    std::function<void(TFigure* ruche, TJourDate date)> OuvreVisite;
    // The map after a grade changed.
    std::function<void()> Rafraichir;

    // ---- State ----------------------------------------------------------------
    TOBox* Box = nullptr;
    TFigure* Ruche = nullptr;
    int LeMax = 0;
    int Parfaite = 0;
    int Crit = 0;
    int OldCrit = 5;
    bool abAussi = false;
    TClassement classement;
    QList<TLigneGuide> guide;

    // ---- Controls (read by the tests) ------------------------------------------
    QListWidget* lbRuches = nullptr;
    QGroupBox* gbProduct = nullptr;
    QGroupBox* gbDouce = nullptr;
    QGroupBox* gbPropre = nullptr;
    QButtonGroup* rgProduct = nullptr;
    QButtonGroup* rgDouce = nullptr;
    QButtonGroup* rgPropre = nullptr;
    QLabel* ParfLab = nullptr;
    QPushButton* bHisto = nullptr;
    QPushButton* bAnnul = nullptr;
    QPushButton* bFermer = nullptr;
    TrbRe* AideMemo = nullptr;
    THistoSelectForm* histo = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void EffaceChoix();
    void MontreCritere(int critere);
    bool m_remplit = false;
};
