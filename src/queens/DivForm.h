#pragma once
// The division planner window: the source of the divisions on the right,
// its options below it, and the agenda it gives on the left. Not modal;
// its rules are in Division.h.
#include "queens/Division.h"

#include <QWidget>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TrbRe;

class TdivForm : public QWidget {
    Q_OBJECT
public:
    explicit TdivForm(QWidget* parent = nullptr);

    // Writes the factory sources when missing, loads the last source and
    // shows the window with its agenda.
    void go();
    void setCaption(const QString& a);
    // Recomputes the agenda from the source and the options.
    void Actualise();
    // The options as the panel shows them.
    TOptionsDivision Options() const;
    // Loads a source file (the caption shows its name) and refreshes.
    bool Charge(const QString& chemin);
    // Saves the source; the last file becomes this one.
    bool Sauve(const QString& chemin);

    QString rep;
    TResultatDivision resultat;

    // ---- Controls (read by the tests) ------------------------------------------
    QPlainTextEdit* mDiv = nullptr;
    TrbRe* reAg = nullptr;
    QLineEdit* edReine = nullptr;
    QLineEdit* edOrph = nullptr;
    QCheckBox* cbTout = nullptr;
    QCheckBox* cbEloign = nullptr;
    QCheckBox* cbDetails = nullptr;
    QCheckBox* cbCxJ = nullptr;
    QComboBox* cboxJ = nullptr;
    QComboBox* cboxProvCR = nullptr;
    QCheckBox* cbTraiter = nullptr;
    QLabel* souchLab = nullptr;
    QLabel* nucLab = nullptr;
    QLabel* EvolLab = nullptr;
    QAction* aCharger = nullptr;
    QAction* aSauver = nullptr;
    QAction* aActualiser = nullptr;
    QAction* aExporter = nullptr;
    QAction* aAide = nullptr;
    QAction* aFermer = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void mSourceInit(int ligneErreur = -1);
    void ChoixCellules();
};
