#pragma once
// The rename and transfer window on the current hive: mode 0 renames (or
// names a new "?" hive), mode 1 moves the colony into another box kind.
// The name is checked against the whole exploitation as it is typed.
#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QTimer;
class TClasseur;
class TOperationsRuches;

class TRenameForm : public QDialog {
    Q_OBJECT
public:
    TRenameForm(TClasseur& classeur, TOperationsRuches& operations, QWidget* parent = nullptr);

    // Opens modal on the current hive; a title replaces the caption.
    void Go(int mode, const QString& titre = {});

    QLineEdit* Champ() const { return m_nom; }
    QPushButton* Bouton() const { return m_bouton; }
    QCheckBox* Actualiser() const { return m_actualiser; }
    // Checks the typed name now (otherwise 2 seconds after the last key).
    void Controle();
    // How long the workshop shows the box a colony moves into (ms).
    int DelaiCaisse = 2000;

protected:
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void Saisi(const QString& texte);
    void Valide();
    void EchangeAvecCaisse();
    void Journal(const QString& texte, const QString& couleur);

    TClasseur& m_classeur;
    TOperationsRuches& m_operations;
    int m_mode = 0;
    QString m_ancien;
    QString m_legende;
    QString m_caisse; // box of the workshop accepted, moved into after closing
    bool m_tropLongSignale = false;
    QLabel* m_label;
    QLineEdit* m_nom;
    QGroupBox* m_types;
    QButtonGroup* m_groupe;
    QCheckBox* m_actualiser;
    QCheckBox* m_plan;
    QTextEdit* m_journal;
    QPushButton* m_bouton;
    QPushButton* m_aide;
    QTimer* m_minuterie;
};
