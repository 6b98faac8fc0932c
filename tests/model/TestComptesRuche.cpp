// Hive figures read as the user entered them: the supers of the apiary
// are the current counts, the particularities are stored inverted.
#include "Ruches.h"
#include "TestRegistry.h"
#include "model/Figure.h"
#include "model/OBox.h"

#include <QTest>

class TestComptesRuche : public QObject {
    Q_OBJECT

private slots:
    // The supers total and its line count what is on the hives now, not
    // the former count kept in the high half of the byte.
    void haussesComptentLeNombreActuel_data()
    {
        QTest::addColumn<QList<int>>("poses");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("ligne");
        QTest::newRow("2 puis 3") << QList<int>{2, 3} << 3 << QStringLiteral("   - 3 hausses\r");
        QTest::newRow("3 puis 1") << QList<int>{3, 1} << 1 << QStringLiteral("   - 1 hausse\r");
        QTest::newRow("1 puis 0") << QList<int>{1, 0} << 0 << QString();
        QTest::newRow("jamais posées") << QList<int>{} << 0 << QString();
    }
    void haussesComptentLeNombreActuel()
    {
        QFETCH(QList<int>, poses);
        QFETCH(int, total);
        QFETCH(QString, ligne);
        TOBox b;
        TFigure* F = NouvelleRuche(b, QStringLiteral("R1"));
        F->reSet(0);
        for (int n : poses)
            QVERIFY(F->setP4(PrHausses, n));
        QCOMPARE(b.Ruches.CountByType(u'H'), total);
        QCOMPARE(b.ListeRuches(), QStringLiteral("   - 1 ruche\r") + ligne + QStringLiteral("\r"));
    }

    // The caption lists the particularities ticked, the byte holding them
    // inverted (255, never set, is none).
    void particularitesInversees_data()
    {
        QTest::addColumn<int>("octet");
        QTest::addColumn<QString>("titre");
        QTest::newRow("jamais réglé") << 255 << QStringLiteral("R1");
        QTest::newRow("fond ventilé seul") << int(quint8(~(1 << 3))) << QStringLiteral("R1 ( fond ventilé )");
        QTest::newRow("premier et dernier") << int(quint8(~0x81))
                                            << QStringLiteral("R1 ( couvre-cadres transparent, demie biruche )");
        QTest::newRow("toutes") << 0
                                << QStringLiteral("R1 ( couvre-cadres transparent, corps plastique, fond plastique, "
                                                  "fond ventilé, isolation renforcée, sur balance, toit chalet, "
                                                  "demie biruche )");
    }
    void particularitesInversees()
    {
        QFETCH(int, octet);
        QFETCH(QString, titre);
        TOBox b;
        TFigure* F = NouvelleRuche(b, QStringLiteral("R1"));
        F->PropRuche[PrParticularites] = quint8(octet);
        QCOMPARE(TitreRuche(*F), titre);
    }
};

TAVORIN_TEST(TestComptesRuche)
#include "TestComptesRuche.moc"
