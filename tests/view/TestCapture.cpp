// The demo apiary rendered as on the screen: the picture of the README.
// With TAVORIN_CAPTURE=<file.png> in the environment the picture is written.
#include "RucherDemo.h"
#include "TestRegistry.h"
#include "core/Couleurs.h"
#include "model/PeintureCarte.h"

#include <QTest>

class TestCapture : public QObject {
    Q_OBJECT
private slots:
    void rucherDemo()
    {
        ReinitialiseTS();
        LegendesUsine();
        TS().Grille = 1;
        TOBox doc;
        RucherDemo(doc);
        TCarte carte;
        carte.WA4 = 3200;
        carte.HA4 = 1860;
        QImage img(QSize(800, 465), QImage::Format_RGB32);
        QPainter p(&img);
        TSortieCarte s = SortieEcran(doc);
        PeintSurface(p, doc, carte, s);
        PaintFigs(p, doc, carte, s);
        p.end();
        // The pond is filled, the current hive framed, the dead one marked.
        QCOMPARE(DepuisQColor(img.pixelColor(620, 300)), 0xF0C080u);
        QCOMPARE(DepuisQColor(img.pixelColor(40 + 10, 60 + 40)), TS().CouleursRemplissage.at(2));
        const QString sortie = qEnvironmentVariable("TAVORIN_CAPTURE");
        if (!sortie.isEmpty())
            QVERIFY(img.save(sortie));
    }
};

TAVORIN_TEST(TestCapture)
#include "TestCapture.moc"
