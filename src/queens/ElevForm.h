#pragma once
// The queen-rearing window of a breeder hive: transfer date, objective and
// incubator, the development of the queen day by day on a slider, the
// action of each day and the calendar of the session from its model file.
// It holds its apiary and hive like the visit editor: the main window
// drops them when the document closes or is undone, and nothing is
// written through a hive that left its apiary.
#include "core/JourDate.h"
#include "queens/Elevage.h"

#include <QWidget>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QLabel;
class QMenu;
class QPushButton;
class QSlider;
class QStatusBar;
class QTextEdit;
class TFigure;
class TOBox;

class TElevForm : public QWidget {
    Q_OBJECT
public:
    explicit TElevForm(QWidget* parent = nullptr);

    // Opens on the hive of the document (the current hive): shows the plan,
    // its status and its calendar, and writes nothing. False when refused.
    bool Go(TOBox* box, TFigure* ruche);
    // The buttons.
    void Demarrer();
    void bValidClick();
    void bSupprimerClick();
    // The document or the hive is gone: the window lets go of them.
    void Lache();

    // The main window's panel after a visit was written, and the visit
    // editor on the hive's visit of a date.
    std::function<void()> Rafraichir;
    std::function<void(TFigure* ruche, TJourDate date)> OuvreVisite;

    // ---- State --------------------------------------------------------------
    TOBox* Box = nullptr;
    TFigure* Ruche = nullptr;
    int Incub = 15;
    int Actuel = ElevAucun;
    bool firstValid = true;
    QString nfModel;
    int wAnnee = 0;

    // ---- Controls (read by the tests) ----------------------------------------
    QLabel* imCycle = nullptr;
    QSlider* tb = nullptr;
    QLabel* lbJour = nullptr;
    QLabel* lbPhase = nullptr;
    QLabel* lbAFaire = nullptr;
    QLabel* lbIncub = nullptr;
    QDateEdit* dtTransfert = nullptr;
    QButtonGroup* rgBut = nullptr;
    QCheckBox* cbCouveuse = nullptr;
    QCheckBox* cbGardeReine = nullptr;
    QPushButton* bDemarrer = nullptr;
    QPushButton* bValider = nullptr;
    QPushButton* bSupprimer = nullptr;
    QPushButton* bAgrandir = nullptr;
    QPushButton* bAide = nullptr;
    QPushButton* bFermer = nullptr;
    QTextEdit* reCalend = nullptr;
    QStatusBar* sbStatut = nullptr;
    QMenu* menuCalendrier = nullptr;

    // The transfer date chosen, 0 when the picker is empty.
    TJourDate DateChoisie() const;
    void PoseDateChoisie(TJourDate d);
    // The strip of the stages painted when the picture is missing.
    QPixmap BandeStades() const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool RucheValide() const;
    void ActiveControles(bool actif);
    void MajStatut();
    void MajJour();
    void MajImage();
    void MontreCalendrier();
    void MontreExemple();
    void InitialiseModele();
    void EditeModele();
    void Imprime();

    bool m_remplit = false;
    bool m_picture = false; // the picture file replaces the painted strip
};
