#pragma once
// The nucleus window: completes a colony made by a division (its frame
// plan and creation visit) and may send it to another apiary.
#include "core/JourDate.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class TClasseur;
class TFigure;
class TOperationsRuches;
class TPlanRuche;

class TRuchetteForm : public QDialog {
    Q_OBJECT
public:
    TRuchetteForm(TClasseur& classeur, TOperationsRuches& operations, QWidget* parent = nullptr);

    // The visit date of the division; set before Go.
    TJourDate DateCreation = 0;
    void Go(TFigure* source, TFigure* cible, int ordre, const QString& remarque, int vides, int provisions,
            int couvain);

    QComboBox* Cadres() const { return m_cadres; }
    QComboBox* Ruchers() const { return m_ruchers; }
    QCheckBox* SansPlan() const { return m_sansPlan; }
    TPlanRuche* Plan() const { return m_plan; }
    QPushButton* BoutonOk() const { return m_ok; }

private:
    void Valide();

    TClasseur& m_classeur;
    TOperationsRuches& m_operations;
    QString m_source;
    QString m_cible;
    QString m_planPropose;
    int m_ordre = 0;
    int m_couvain = 0;
    int m_provisions = 0;
    QLabel* m_nom;
    QLabel* m_remarque;
    QComboBox* m_cadres;
    QLabel* m_libelle;
    TPlanRuche* m_plan;
    QPushButton* m_gauche;
    QPushButton* m_droite;
    QCheckBox* m_sansPlan;
    QComboBox* m_ruchers;
    QPushButton* m_ok;
};
