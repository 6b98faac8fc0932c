// The editor's helpers: the varroa assessment by month, the wintering
// period, the remarks menu file, the searched texts, the rearing rate.
#include "Jours.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "settings/Config.h"
#include "visits/AideSaisie.h"

#include <QTest>

class TestAideSaisie : public QObject {
    Q_OBJECT

private slots:
    // Settings are reset before each test function, so the wintering dates changed in varroaCache
    // cannot reach hivernage, which depends on the defaults.
    void init() { ReinitialiseTS(); }

    void varroa_data()
    {
        // The columns are: varroas counted over jours days, the visit's month (each visit is dated
        // on the 15th), whether a treatment is under way, and modeE. They are followed by the
        // expected text, whose lines are joined by \r, and the expected background.
        QTest::addColumn<int>("varroas");
        QTest::addColumn<int>("jours");
        QTest::addColumn<int>("mois");
        QTest::addColumn<bool>("traitement");
        QTest::addColumn<bool>("modeE");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<quint32>("fond");

        // June gives 35/7 = 5 per day, which is tolerable, while 42/7 = 6 is too many and 56/7 = 8
        // is urgent. With modeE false, the urgent line reads "Il a fallu".
        QTest::newRow("juin tolérable") << 35 << 7 << 6 << false << true
                                        << "5 varroa(s) par jour\rInfestation tolérable" << quint32(0x00FF00);
        QTest::newRow("juin trop") << 42 << 7 << 6 << false << true
                                   << "6 varroa(s) par jour\rTrop de varroas\rIl faut traiter" << quint32(0x00FFFF);
        QTest::newRow("juin urgence, modifiée") << 56 << 7 << 6 << false << false
                                                << "8 varroa(s) par jour\rTrop de varroas\rIl a fallu traiter d'urgence"
                                                << quint32(8963327);
        // In February, 21/7 = 3 is already urgent and adds the collapse risk. In December, 4/7 is
        // shown as 0,57, with a decimal comma.
        QTest::newRow("février effondrement") << 21 << 7 << 2 << false << true
                                              << "3 varroa(s) par jour\rTrop de varroas\rIl faut traiter d'urgence"
                                                 "\rRisque d'effondrement"
                                              << quint32(8421631);
        QTest::newRow("décembre décimales") << 4 << 7 << 12 << false << true
                                            << "0,57 varroa(s) par jour\rTrop de varroas\rIl faut traiter" << quint32(0x00FFFF);
        // During treatment, 400/7 gives only the rate "57", with no assessment and background 0.
        QTest::newRow("après traitement") << 400 << 7 << 8 << true << true << "57 varroa(s) par jour" << quint32(0);
    }
    void varroa()
    {
        QFETCH(int, varroas);
        QFETCH(int, jours);
        QFETCH(int, mois);
        QFETCH(bool, traitement);
        QFETCH(bool, modeE);
        QFETCH(QString, texte);
        QFETCH(quint32, fond);
        const TEvalVarroa r = EvalVarroa(varroas, jours, J(2025, mois, 15), traitement, modeE);
        QVERIFY(r.visible);
        QCOMPARE(r.texte, texte);
        QCOMPARE(r.fond, fond);
    }

    void varroaCache()
    {
        // A count over 0 days, or a negative count, hides the assessment.
        QVERIFY(!EvalVarroa(10, 0, J(2025, 6, 15), false, true).visible);
        QVERIFY(!EvalVarroa(-1, 7, J(2025, 6, 15), false, true).visible);
        // A wintering period within one year (southern apiaries) says nothing.
        TS().DebutHiver = (5 << 5) | 1;
        TS().FinHiver = (9 << 5) | 1;
        QVERIFY(!EvalVarroa(10, 7, J(2025, 6, 15), false, true).visible);
        QVERIFY(EnHivernage(J(2025, 6, 15)));
        QVERIFY(!EnHivernage(J(2025, 10, 15)));
    }

    void hivernage()
    {
        // 1 November to 15 March by default, across the new year.
        QVERIFY(EnHivernage(J(2025, 1, 15)));
        QVERIFY(EnHivernage(J(2025, 11, 1)));
        QVERIFY(EnHivernage(J(2025, 3, 15)));
        // The end day is inclusive: 15 March is still wintering, 16 March is not.
        QVERIFY(!EnHivernage(J(2025, 3, 16)));
        QVERIFY(!EnHivernage(J(2025, 6, 15)));
    }

    void menuRemarques()
    {
        // A line starting with a space is an entry, and any other line is a title. An entry before
        // any title makes a rubric with an empty title. The "* note" line and the blank line
        // become no entries.
        const QList<TRubriqueRemarques> m = LitMenuRemarques(
            QStringLiteral(" orpheline\r\nReine\r\n Colonie orpheline\r\n* note\r\n\r\n Colonie bourdonneuse\r\nDivers\r\n &Calmes\r\n"));
        QCOMPARE(m.size(), 3);
        QCOMPARE(m.at(0).titre, QString());
        QCOMPARE(m.at(1).titre, QStringLiteral("Reine"));
        QCOMPARE(m.at(1).entrees, (QStringList{QStringLiteral("Colonie orpheline"), QStringLiteral("Colonie bourdonneuse")}));
        // The entry " &Calmes" is shown with its '&' removed.
        QCOMPARE(TexteEntreeRemarque(m.at(2).entrees.value(0)), QStringLiteral("Calmes"));
    }

    void recherches()
    {
        QStringList l;
        // Twelve searches are added, but only 10 are kept, so "0" and "1" are pushed out. Adding
        // "5" again moves it to the front and does not duplicate it.
        for (int i = 0; i < 12; ++i)
            AjouteRecherche(l, QString::number(i));
        AjouteRecherche(l, QStringLiteral("5"));
        QCOMPARE(l.size(), 10);
        QCOMPARE(l.first(), QStringLiteral("5"));
        QCOMPARE(l.count(QStringLiteral("5")), 1);
        QVERIFY(!l.contains(QStringLiteral("1")));
    }

    void rendement()
    {
        // 15 out of 20 gives 75%, and 2 out of 3 gives 66%, which is truncated, not rounded. An
        // empty second value gives an empty string.
        QCOMPARE(RendementElevage(QStringLiteral("20"), QStringLiteral("15")), QStringLiteral("( 75% )"));
        QCOMPARE(RendementElevage(QStringLiteral("3"), QStringLiteral("2")), QStringLiteral("( 66% )"));
        QCOMPARE(RendementElevage(QStringLiteral("20"), QString()), QString());
    }
};

TAVORIN_TEST(TestAideSaisie)
#include "TestAideSaisie.moc"
