#pragma once
// The plan control of one hive body or super: a column per frame in the
// colour of its kind, clicked to give a frame the next kind, and in the
// full form an input row above it where the kinds are typed as letters.
#include <QString>
#include <QTimer>
#include <QWidget>

class TPlanRuche : public QWidget {
    Q_OBJECT
public:
    explicit TPlanRuche(QWidget* parent = nullptr);

    int nCadres = 10;
    bool Hausse = false;
    int cdrCour = -1;     // frame under the mouse (0-based), -1 none
    bool Complet = true;  // input row and tall columns, or compact display

    // Empties the plan and sizes the control.
    void Init(int cadres, bool hausse, double zoom);
    // Shows a plan; an empty one or one of more than 12 frames is ignored.
    void SetPlan(const QString& plan);
    // The plan, padded to the frames or, reduced, without trailing blanks.
    QString GetPlan(bool reduit) const;
    // One frame left (sens < 0) or right, when the frame leaving is blank.
    bool DecalChars(int sens);
    // 16 pixels a frame times the zoom, plus 3.
    void SetWidth(int cadres, double zoom);
    void ShowChars(bool montrer);
    // Sets the frame under the mouse (the editor's kind menu).
    void PoseCadreCourant(QChar code);
    // Field of the input row that takes the next letter.
    int champSaisie() const { return m_champ; }

signals:
    // The user changed the plan (a click at once, typing 100 ms after the last key).
    void Change();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    int LargeurCadre() const;
    int HauteurSaisie() const;
    int ColonneEn(int x) const;
    void Saisi();

    QString m_plan;
    double m_zoom = 1.0;
    bool m_saisie = true;
    int m_champ = 0;
    QTimer m_retard;
};
