#pragma once
// The frame equipment of one body or super of a hive: a row per frame, a
// click on a cell cycles that frame's value, a click on a column header
// cycles frame 1 and gives its value to every frame. OK writes the zone back.
#include <QDialog>
#include <QtGlobal>

#include <array>

class QTableWidget;
class TFigure;
class TOBox;

class TDefCadresForm : public QDialog {
    Q_OBJECT
public:
    TDefCadresForm(TOBox& doc, TFigure& ruche, int zone, bool voir, QWidget* parent = nullptr);

    // Shows the window modally; true when the zone was changed.
    static bool Go(TOBox& doc, TFigure& ruche, int zone, bool voir, QWidget* parent = nullptr);

    QTableWidget* Grille() const { return m_grille; }
    // OK: the working copy goes to the hive (an undo step first).
    bool Applique();

private:
    void Remplit();
    void Clic(int ligne, int colonne);
    void ClicEntete(int colonne);

    TOBox& m_doc;
    TFigure& m_ruche;
    int m_zone;
    bool m_voir;
    std::array<quint8, 12> m_octets{};
    QTableWidget* m_grille = nullptr;
};
