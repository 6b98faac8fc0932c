// The charts module: the pies and bars it draws from plain data, read back
// from its widgets; where it is looked for; a missing, unreadable or
// foreign module gives a message and never a crash.
#include "TestData.h"
#include "TestRegistry.h"
#include "settings/Dossiers.h"
#include "view/Graphiques.h"

#include <QBarCategoryAxis>
#include <QBarLegendMarker>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QPieSeries>
#include <QPieSlice>
#include <QPointer>
#include <QTest>
#include <QValueAxis>

#include <memory>

namespace {

// The message when no module is found; absent checks that MessageGraphiques starts with it.
const QString Introuvable = QStringLiteral("Les graphiques ne sont pas disponibles : module introuvable.");

QString DossierModule()
{
    return GraphiquesDepuis::DossierDuBuild();
}

// Makes the target's folder first; false if that fails or the copy fails, which QFile::copy also
// does when the target exists.
bool Copie(const QString& source, const QString& cible)
{
    return QDir().mkpath(QFileInfo(cible).path()) && QFile::copy(source, cible);
}

// True only when the folder exists or was made, the file opened and every byte was written.
bool Ecrit(const QString& chemin, const QByteArray& octets)
{
    QFile f(chemin);
    return QDir().mkpath(QFileInfo(chemin).path()) && f.open(QIODevice::WriteOnly) && f.write(octets) == octets.size();
}

// A harvest pie of three honeys (a label with markup characters kept as
// text).
TCamembert Recolte()
{
    return {QStringLiteral("Récolte en 2025"),
            {{QStringLiteral("Colza"), 12.5, QColor(230, 200, 40)},
             {QStringLiteral("Tilleul"), 7, QColor(60, 160, 60)},
             {QStringLiteral("Châtaignier <b>"), 3, QColor(120, 70, 30)}}};
}

// Null for any widget that is not a QChartView, such as the label shown without the module.
QChartView* Vue(QWidget* w)
{
    return qobject_cast<QChartView*>(w);
}

} // namespace

class TestGraphiques : public QObject {
    Q_OBJECT
private slots:
    // Loads the module, fills a view from Recolte, reads the pie back, renders a separate view to
    // an image, then replaces the pie.
    void camembert()
    {
        const TGraphiques* g = Graphiques();
        // A missing module fails the test with its message.
        QVERIFY2(g, qPrintable(MessageGraphiques()));
        QWidget parent;
        // The view is parented to parent, so it goes with it; here a QChartView drawn with
        // antialiasing.
        QWidget* w = NouvelleVueGraphique(&parent);
        QCOMPARE(w->parent(), &parent);
        QChartView* v = Vue(w);
        QVERIFY(v);
        QVERIFY(v->renderHints().testFlag(QPainter::Antialiasing));

        g->MontreCamembert(w, Recolte());
        QPointer<QChart> premier = v->chart();
        QCOMPARE(premier->title(), QStringLiteral("Récolte en 2025"));
        // A pie's legend is hidden; each slice's label is visible, as checked below.
        QVERIFY(!premier->legend()->isVisible());
        QCOMPARE(premier->series().size(), 1);
        auto* pie = qobject_cast<QPieSeries*>(premier->series().first());
        QVERIFY(pie);
        QCOMPARE(pie->count(), 3);
        const QList<QPieSlice*> parts = pie->slices();
        QCOMPARE(parts.at(0)->label(), QStringLiteral("Colza"));
        QCOMPARE(parts.at(0)->value(), 12.5);
        QCOMPARE(parts.at(0)->color(), QColor(230, 200, 40));
        QCOMPARE(parts.at(2)->label(), QStringLiteral("Châtaignier <b>"));
        QCOMPARE(parts.at(2)->value(), 3.0);
        QCOMPARE(parts.at(2)->color(), QColor(120, 70, 30));
        for (QPieSlice* s : parts)
            QVERIFY(s->isLabelVisible());

        // Drawn (as the export does, in a view of its own), the largest
        // slice shows in its colour.
        std::unique_ptr<QWidget> seule(g->NouvelleVue(nullptr));
        g->MontreCamembert(seule.get(), Recolte());
        seule->resize(400, 300);
        QImage img(400, 300, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        seule->render(&p);
        p.end();
        int colza = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                colza += img.pixelColor(x, y) == QColor(230, 200, 40);
        // Only exact Colza pixels count, so more than 2000 of the 120000 shows the slice really
        // drawn.
        QVERIFY2(colza > 2000, qPrintable(QString::number(colza)));

        // Another pie replaces the first, which is deleted.
        g->MontreCamembert(w, {QStringLiteral("Bois"), {{QStringLiteral("Acacia"), 4, QColor(Qt::white)}}});
        // The QPointer turned null: the former chart was deleted, not just replaced.
        QVERIFY(premier.isNull());
        auto* autre = qobject_cast<QPieSeries*>(v->chart()->series().first());
        QCOMPARE(autre->count(), 1);
        QCOMPARE(autre->slices().first()->label(), QStringLiteral("Acacia"));
        QCOMPARE(v->chart()->title(), QStringLiteral("Bois"));
    }

    // The same checks for bars: sets, legend, axes and clicks, then a redraw with fewer sets.
    void barres()
    {
        const TGraphiques* g = Graphiques();
        QVERIFY2(g, qPrintable(MessageGraphiques()));
        std::unique_ptr<QWidget> w(NouvelleVueGraphique(nullptr));
        QList<double> cliques;
        QLinearGradient degrade(0, 0, 0, 1);
        degrade.setColorAt(0, Qt::white);
        degrade.setColorAt(1, Qt::yellow);
        TBarres b;
        b.categories = {QStringLiteral("A"), QStringLiteral("Ruche C")};
        // The first two sets carry one non-zero value each; only the gradient set has true in its
        // last field.
        b.jeux = {{QStringLiteral("A"), {23, 0}, QColor(Qt::red), false},
                  {QStringLiteral("Ruche C"), {0, 13}, QColor(Qt::blue), false},
                  {QStringLiteral("Douceur"), {8, 4}, QBrush(degrade), true}};
        b.maximum = 40;
        b.formatValeurs = QStringLiteral("%d");
        b.legende = Qt::AlignLeft;
        // Each click reported by the chart is appended to cliques.
        b.clic = [&](double v) { cliques << v; };
        g->MontreBarres(w.get(), b);

        QChart* c = Vue(w.get())->chart();
        QCOMPARE(c->legend()->alignment(), Qt::AlignLeft);
        QCOMPARE(c->series().size(), 1);
        auto* series = qobject_cast<QBarSeries*>(c->series().first());
        QVERIFY(series);
        const QList<QBarSet*> sets = series->barSets();
        QCOMPARE(sets.size(), 3);
        QCOMPARE(sets.at(0)->label(), QStringLiteral("A"));
        QCOMPARE(sets.at(0)->at(0), 23.0);
        QCOMPARE(sets.at(0)->at(1), 0.0);
        // A plain colour comes back as the set's brush colour.
        QCOMPARE(sets.at(0)->brush().color(), QColor(Qt::red));
        QCOMPARE(sets.at(1)->at(1), 13.0);
        QCOMPARE(sets.at(2)->label(), QStringLiteral("Douceur"));
        QCOMPARE(sets.at(2)->count(), 2);
        QCOMPARE(sets.at(2)->at(0), 8.0);
        // A QBrush with a gradient is kept as a gradient brush.
        QCOMPARE(sets.at(2)->brush().style(), Qt::LinearGradientPattern);
        // The legend names the sets asked for only.
        QStringList legende;
        for (QLegendMarker* m : c->legend()->markers(series))
            if (m->isVisible())
                legende << m->label();
        // Of the three sets, only Douceur, the one with true, shows a marker.
        QCOMPARE(legende, QStringList{QStringLiteral("Douceur")});
        // The axes.
        const QList<QAbstractAxis*> x = c->axes(Qt::Horizontal, series);
        QCOMPARE(x.size(), 1);
        QCOMPARE(qobject_cast<QBarCategoryAxis*>(x.first())->categories(), b.categories);
        const QList<QAbstractAxis*> y = c->axes(Qt::Vertical, series);
        QCOMPARE(y.size(), 1);
        auto* valeurs = qobject_cast<QValueAxis*>(y.first());
        QVERIFY(valeurs);
        // The value axis runs from 0 to the maximum of 40 and formats values with %d.
        QCOMPARE(valeurs->min(), 0.0);
        QCOMPARE(valeurs->max(), 40.0);
        QCOMPARE(valeurs->labelFormat(), QStringLiteral("%d"));
        // A click on a bar gives its value.
        emit sets.at(1)->clicked(1);
        // clicked(1) on the second set gives its value at index 1, 13; clicked(0) on the third
        // gives 8.
        emit sets.at(2)->clicked(0);
        QCOMPARE(cliques, QList<double>({13.0, 8.0}));

        // Drawn again with fewer sets: the former chart is gone.
        QPointer<QChart> ancien = c;
        b.jeux.removeLast();
        g->MontreBarres(w.get(), b);
        QVERIFY(ancien.isNull());
        // The new series holds the two sets left.
        QCOMPARE(qobject_cast<QBarSeries*>(Vue(w.get())->chart()->series().first())->count(), 2);
    }

    // The module where "cmake --install" puts it: lib/tavorin under the
    // prefix whose bin/ holds the program.
    void installe()
    {
        DossierTest d;
        const QString bin = d.chemin(QStringLiteral("usr/bin"));
        QVERIFY(QDir().mkpath(bin));
        // The built module goes under the temporary prefix, at the path an install uses beside
        // usr/bin.
        QVERIFY(Copie(DossierModule() + QLatin1Char('/') + NomModuleGraphiques,
                      d.chemin(QStringLiteral("usr/") + QString::fromUtf8(TAVORIN_LIBDIR_INSTALLE)
                               + QStringLiteral("/tavorin/tavorin-graphiques.so"))));
        // Looking from bin, the installed module is found.
        GraphiquesDepuis graphiques(bin);
        QVERIFY2(Graphiques(), qPrintable(MessageGraphiques()));
        QVERIFY(Vue(std::unique_ptr<QWidget>(NouvelleVueGraphique(nullptr)).get()));
        // A loaded module leaves no message.
        QCOMPARE(MessageGraphiques(), QString());
    }

    void absent_data()
    {
        QTest::addColumn<QString>("aCote");      // file beside the program
        QTest::addColumn<bool>("installeAussi"); // the good module installed
        QTest::addColumn<QString>("message");
        // Nothing beside the program and nothing installed.
        QTest::newRow("nulle part") << QString() << false << Introuvable;
        // Only the text up to the parenthesis is checked; what follows it is not.
        QTest::newRow("fichier qui n'est pas une bibliothèque")
            << QStringLiteral("illisible") << false
            << QStringLiteral("Les graphiques ne sont pas disponibles : module illisible (");
        QTest::newRow("autre version")
            << QStringLiteral("autre") << false
            << QStringLiteral("Les graphiques ne sont pas disponibles : le module n'est pas de cette version du programme.");
        // The one beside the program is the one taken.
        QTest::newRow("autre version à côté, la bonne installée")
            << QStringLiteral("autre") << true
            << QStringLiteral("Les graphiques ne sont pas disponibles : le module n'est pas de cette version du programme.");
    }

    // For each row, builds a usr/bin under a temporary folder, puts the row's file beside the
    // program and, if asked, the good module installed, then expects no module and the row's
    // message.
    void absent()
    {
        QFETCH(QString, aCote);
        QFETCH(bool, installeAussi);
        QFETCH(QString, message);
        DossierTest d;
        const QString bin = d.chemin(QStringLiteral("usr/bin"));
        QVERIFY(QDir().mkpath(bin));
        const QString module = bin + QLatin1Char('/') + NomModuleGraphiques;
        // The unreadable file is 17 bytes, 0x7f and the 16 characters after it; the other case
        // copies a module built for another version of the program.
        if (aCote == QLatin1String("illisible"))
            QVERIFY(Ecrit(module, QByteArray("\x7f" "ELF pas vraiment", 17)));
        else if (aCote == QLatin1String("autre"))
            QVERIFY(Copie(QString::fromUtf8(TAVORIN_GRAPHIQUES_AUTRE), module));
        if (installeAussi)
            QVERIFY(Copie(DossierModule() + QLatin1Char('/') + NomModuleGraphiques,
                          d.chemin(QStringLiteral("usr/") + QString::fromUtf8(TAVORIN_LIBDIR_INSTALLE)
                                   + QStringLiteral("/tavorin/tavorin-graphiques.so"))));
        GraphiquesDepuis graphiques(bin);
        // Nothing usable is loaded in any row.
        QVERIFY(!Graphiques());
        // Compared by prefix, for the unreadable case.
        QVERIFY2(MessageGraphiques().startsWith(message), qPrintable(MessageGraphiques()));
        // The chart area says so.
        QWidget parent;
        // Without a module the chart area is a QLabel holding the message, parented like a chart
        // view.
        auto* l = qobject_cast<QLabel*>(NouvelleVueGraphique(&parent));
        QVERIFY(l);
        QCOMPARE(l->parent(), &parent);
        QCOMPARE(l->text(), MessageGraphiques());
        // Asked again, the answer stays.
        QVERIFY(!Graphiques());
    }
};

TAVORIN_TEST(TestGraphiques)
#include "TestGraphiques.moc"
