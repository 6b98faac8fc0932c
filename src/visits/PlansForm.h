#pragma once
// The plan history of a hive ("Plans de ruche"): for each visit of the
// period that holds frame plans, newest first, a date button then one
// compact plan control per body or super planned; a label in the year's
// marking colour closes each year.
#include "core/JourDate.h"

#include <QMainWindow>

#include <functional>

class QAction;
class QScrollArea;
class QWidget;
class TFigure;
class TOBox;

class TPlansForm : public QMainWindow {
    Q_OBJECT
public:
    TPlansForm(TOBox& doc, TFigure& ruche, QWidget* parent = nullptr);

    // Period: 0 the current year, 1 the previous one, 2 both.
    enum Periode { AnneeCourante = 0, AnneePrecedente = 1, DeuxAnnees = 2 };
    void Go(int periode = AnneeCourante);
    int periode() const { return m_periode; }

    // The scroll area's contents as a picture framed in black.
    QImage Image() const;

    // Opens a visit of the hive in the visit editor (set by the main window).
    std::function<void(TFigure& ruche, TJourDate date)> OuvreVisite;
    // Prints a picture through the apiary's print routine.
    std::function<void(const QImage&)> Imprime;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Construit();
    int AjouteAnnee(QWidget* page, int annee, int y);

    TOBox& m_doc;
    TFigure& m_ruche;
    int m_periode = AnneeCourante;
    QScrollArea* m_defile = nullptr;
    QList<QAction*> m_annees;
};
