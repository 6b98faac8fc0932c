/*
 * Shows the chart in a top-level window kept above others, with a right-click menu to copy the
 * chart as an image, print it or close the window. Go turns each hive into a bar set of its own
 * colour, holding its score only in its own category and 0 elsewhere. It then adds one set per
 * weighted term, each filled with a vertical gradient, and hands everything to the charts module.
 */
#include "queens/HistoSelectForm.h"

#include "core/Dialogue.h"
#include "view/Graphiques.h"

#include <QApplication>
#include <QClipboard>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>

namespace {

QColor Couleur(quint32 bgr)
{
    // The low byte is red, then green, then blue: 0x0000FF gives pure red.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

QBrush Degrade(const QColor& c)
{
    QLinearGradient g(0, 0, 0, 1);
    // ObjectMode makes 0-1 span each filled shape, so every bar runs from 150% lighter at the top
    // to the plain colour at the bottom.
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
    vue = NouvelleVueGraphique(this);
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
            // The grab is scaled into the page viewport from its top-left corner, keeping its
            // aspect ratio.
            painter.drawPixmap(QRect(r.topLeft(), image.size().scaled(r.size(), Qt::KeepAspectRatio)), image);
        });
        m.addAction(QStringLiteral("Fermer"), this, &QWidget::close);
        m.exec(vue->mapToGlobal(p));
    });
}

QString THistoSelectForm::TexteValeur(double valeur)
{
    // Rounds to the nearest integer: 12.6 gives "13 points".
    return QString::number(qRound(valeur)) + QStringLiteral(" points");
}

void THistoSelectForm::Go(const QList<TBarreHisto>& barres, int leMax)
{
    TBarres b;
    for (const TBarreHisto& h : barres)
        b.categories << h.nom;
    // "Ruches": one set per hive for its colour, each with its one bar; the
    // legend names the three terms only.
    for (int i = 0; i < barres.size(); ++i) {
        TJeuBarres j{barres[i].nom, {}, Couleur(barres[i].couleur), false};
        for (int k = 0; k < barres.size(); ++k)
            j.valeurs << (k == i ? barres[i].score : 0);
        b.jeux << j;
    }
    const struct {
        const char* nom;
        QColor couleur;
    } criteres[] = {{"Productivité", Couleur(4227327)}, {"Douceur", QColor(Qt::yellow)}, {"Propreté", QColor(Qt::green)}};
    for (int c = 0; c < 3; ++c) {
        TJeuBarres j{QString::fromUtf8(criteres[c].nom), {}, Degrade(criteres[c].couleur), true};
        for (const TBarreHisto& h : barres)
            j.valeurs << h.termes[c];
        b.jeux << j;
    }
    b.minimum = 0;
    b.maximum = leMax;
    b.formatValeurs = QStringLiteral("%d");
    b.legende = Qt::AlignLeft;
    b.clic = [](double valeur) { Ui().Status(TexteValeur(valeur)); };
    // Without the charts module nothing is drawn, but the window is still shown and raised.
    if (const TGraphiques* g = Graphiques())
        g->MontreBarres(vue, b);
    show();
    raise();
}
