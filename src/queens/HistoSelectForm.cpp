#include "queens/HistoSelectForm.h"

#include "core/Dialogue.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QBarLegendMarker>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QValueAxis>
#include <QVBoxLayout>

namespace {

QColor Couleur(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

QBrush Degrade(const QColor& c)
{
    QLinearGradient g(0, 0, 0, 1);
    g.setCoordinateMode(QGradient::ObjectMode);
    g.setColorAt(0, c.lighter(150));
    g.setColorAt(1, c);
    return g;
}

} // namespace

THistoSelectForm::THistoSelectForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("HistoSelectForm"));
    setWindowTitle(QStringLiteral("Les meilleures ruches"));
    chart = new QChart;
    chart->legend()->setAlignment(Qt::AlignLeft);
    vue = new QChartView(chart, this);
    vue->setRenderHint(QPainter::Antialiasing);
    vue->setToolTip(QStringLiteral("Clic droit pour obtenir le menu. Clic gauche sur une barre pour afficher la valeur."));
    vue->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(vue);
    resize(640, 420);
    connect(vue, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu m(this);
        m.addAction(QStringLiteral("Copier comme image"), this,
                    [this] { QApplication::clipboard()->setPixmap(vue->grab()); });
        m.addAction(QStringLiteral("Imprimer"), this, [this] {
            QPrinter printer;
            QPrintDialog d(&printer, this);
            if (d.exec() != QDialog::Accepted)
                return;
            QPainter painter(&printer);
            const QPixmap image = vue->grab();
            const QRect r = painter.viewport();
            painter.drawPixmap(QRect(r.topLeft(), image.size().scaled(r.size(), Qt::KeepAspectRatio)), image);
        });
        m.addAction(QStringLiteral("Fermer"), this, &QWidget::close);
        m.exec(vue->mapToGlobal(p));
    });
}

QString THistoSelectForm::TexteValeur(double valeur)
{
    return QString::number(qRound(valeur)) + QStringLiteral(" points");
}

void THistoSelectForm::Go(const QList<TBarreHisto>& barres, int leMax)
{
    chart->removeAllSeries();
    for (QAbstractAxis* a : chart->axes())
        chart->removeAxis(a);
    auto* series = new QBarSeries;
    QStringList categories;
    for (const TBarreHisto& b : barres)
        categories << b.nom;
    // "Ruches": one set per hive for its colour, each with its one bar.
    QList<QBarSet*> ruches;
    for (int i = 0; i < barres.size(); ++i) {
        auto* set = new QBarSet(barres[i].nom);
        for (int k = 0; k < barres.size(); ++k)
            *set << (k == i ? barres[i].score : 0);
        set->setBrush(Couleur(barres[i].couleur));
        series->append(set);
        ruches << set;
    }
    const struct {
        const char* nom;
        QColor couleur;
    } criteres[] = {{"Productivité", Couleur(4227327)}, {"Douceur", QColor(Qt::yellow)}, {"Propreté", QColor(Qt::green)}};
    for (int c = 0; c < 3; ++c) {
        auto* set = new QBarSet(QString::fromUtf8(criteres[c].nom));
        for (const TBarreHisto& b : barres)
            *set << b.termes[c];
        set->setBrush(Degrade(criteres[c].couleur));
        series->append(set);
    }
    for (QBarSet* set : series->barSets())
        connect(set, &QBarSet::clicked, this, [set](int index) { Ui().Status(TexteValeur(set->at(index))); });
    chart->addSeries(series);
    for (QLegendMarker* m : chart->legend()->markers(series))
        if (ruches.contains(static_cast<QBarLegendMarker*>(m)->barset()))
            m->setVisible(false);
    auto* x = new QBarCategoryAxis;
    x->append(categories);
    auto* y = new QValueAxis;
    y->setRange(0, leMax);
    y->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
    show();
    raise();
}
