// The charts module: the one place that uses the charts library. Built
// apart from the program (src/CMakeLists.txt) and loaded by
// view/Graphiques.cpp the first time a chart is shown.
#include "view/Graphiques.h"

#include <QBarCategoryAxis>
#include <QBarLegendMarker>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>

namespace {

// Makes an empty chart view named "Graphique" with antialiasing on; the charts are put on it later
// through PoseChart.
QWidget* NouvelleVue(QWidget* parent)
{
    auto* v = new QChartView(parent);
    v->setObjectName(QStringLiteral("Graphique"));
    v->setRenderHint(QPainter::Antialiasing);
    return v;
}

// Gives the view its new chart and deletes the one it replaces.
void PoseChart(QWidget* vue, QChart* chart)
{
    // When vue is not a chart view, the new chart is deleted and nothing is shown. The old chart
    // is read before setChart and deleted only after it, so the view never holds a deleted chart.
    auto* v = qobject_cast<QChartView*>(vue);
    if (!v) {
        delete chart;
        return;
    }
    QChart* ancien = v->chart();
    v->setChart(chart);
    delete ancien;
}

// One slice per part, in the order of c.parts, each with its own colour and a visible label; the
// legend is hidden because the labels already name the slices.
void MontreCamembert(QWidget* vue, const TCamembert& c)
{
    auto* chart = new QChart;
    auto* pie = new QPieSeries;
    for (const TPartCamembert& p : c.parts) {
        QPieSlice* sl = pie->append(p.nom, p.valeur);
        sl->setColor(p.couleur);
        sl->setLabelVisible(true);
    }
    chart->addSeries(pie);
    chart->setTitle(c.titre);
    chart->legend()->setVisible(false);
    chart->setAnimationOptions(QChart::NoAnimation);
    PoseChart(vue, chart);
}

void MontreBarres(QWidget* vue, const TBarres& b)
{
    auto* chart = new QChart;
    chart->legend()->setAlignment(b.legende);
    auto* series = new QBarSeries;
    // Sets that must stay out of the legend. Their markers can only be hidden after addSeries,
    // because the legend has no markers for the series before then.
    QList<QBarSet*> horsLegende;
    for (const TJeuBarres& j : b.jeux) {
        auto* set = new QBarSet(j.nom);
        for (double v : j.valeurs)
            *set << v;
        set->setBrush(j.brosse);
        series->append(set);
        if (!j.dansLegende)
            horsLegende << set;
        // Each bar set passes the value of the clicked bar to b.clic. The lambda holds its own
        // copy of the callback.
        if (b.clic)
            QObject::connect(set, &QBarSet::clicked, set, [set, clic = b.clic](int index) { clic(set->at(index)); });
    }
    chart->addSeries(series);
    for (QLegendMarker* m : chart->legend()->markers(series)) {
        auto* marqueur = qobject_cast<QBarLegendMarker*>(m);
        if (marqueur && horsLegende.contains(marqueur->barset()))
            m->setVisible(false);
    }
    auto* x = new QBarCategoryAxis;
    x->append(b.categories);
    auto* y = new QValueAxis;
    y->setRange(b.minimum, b.maximum);
    if (!b.formatValeurs.isEmpty())
        y->setLabelFormat(b.formatValeurs);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
    PoseChart(vue, chart);
}

// The table handed to the caller: VersionGraphiques and the table's own size, followed by the
// three functions.
const TGraphiques Table = {VersionGraphiques, sizeof(TGraphiques), NouvelleVue, MontreCamembert, MontreBarres};

} // namespace

// C linkage keeps the exported name undecorated, so it can be looked up by that name in the loaded
// module. The table is static, so the pointer stays valid while the module stays loaded.
extern "C" Q_DECL_EXPORT const TGraphiques* TavorinGraphiques()
{
    return &Table;
}
