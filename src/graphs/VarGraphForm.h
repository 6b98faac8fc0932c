#pragma once
// "Evolution théorique du nombre de varroas au cours de l'année": the
// varroa simulation of one year drawn as dots, events placed by clicking
// on the calendar. Nothing is kept once closed.
#include "graphs/VarroaModel.h"

#include <QImage>
#include <QMainWindow>

class QComboBox;
class QLabel;
class QSpinBox;

class TVarGraphForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TVarGraphForm(QWidget* parent = nullptr);

    void Go();
    // The start month changed: without sender (opening) the month before
    // the end of wintering is selected; the automatic events are placed
    // again and the user's ones cleared.
    void cboxM0Change(bool sender);
    void Draw(bool prt = false);

    // Picture coordinates of the window (stretched picture).
    void ImMouseMove(int X, int Y);
    void ImMouseDown(int X, int Y);
    void EraseEv();

    const QImage& Image() const { return m_image; }
    const VarroaEvenements& Evenements() const { return ev; }
    const VarroaResultat& Resultat() const { return m_resultat; }
    QString Bilan() const;
    QString Panneau(int i) const;
    QWidget* Surface() const;
    int J0() const { return m_J0; }
    void PoseVar0(int v);
    void PoseMois(int m0);
    void BasculeFond();
    // The print page painted on any device of that size.
    void PeintPage(QPainter& p, const QSize& page);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    VarroaEvenements ev{};
    int m_J0 = 0;
    int m0 = 0;
    int jour = 0;
    bool m_blanc = false;
    bool m_zoom = false;
    VarroaResultat m_resultat;
    QImage m_image;
    QLabel* m_surface = nullptr;
    QComboBox* m_mois = nullptr;
    QSpinBox* m_var0 = nullptr;
    QLabel* m_bilan = nullptr;
    QList<QLabel*> m_panneaux;
};
