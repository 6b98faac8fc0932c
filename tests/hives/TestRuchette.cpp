// A colony made by a division: proposed plan, creation visit, completion.
#include "Jours.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "hives/Ruchette.h"
#include "model/Figure.h"

#include <QTest>

class TestRuchette : public QObject {
    Q_OBJECT
private slots:
    // Rows give brood frames and box frames, then the proposed plan and the plan shown after
    // adjustment: 2 brood in 6 frames proposes " cc " plus 8 spaces, shown as " cc   ".
    void plan_data()
    {
        QTest::addColumn<int>("couvain");
        QTest::addColumn<int>("cadres");
        QTest::addColumn<QString>("propose");
        QTest::addColumn<QString>("montre");
        QTest::newRow("2 de couvain") << 2 << 6 << QStringLiteral(" cc ") + QString(8, u' ') << QStringLiteral(" cc   ");
        QTest::newRow("sans couvain") << 0 << 6 << QString(8, u' ') << QString(6, u' ');
        // With 7 brood frames for 4 frames, no brood is placed and the plan is left blank.
        QTest::newRow("7 de couvain") << 7 << 4 << QString(12, u' ') << QString(4, u' ');
        QTest::newRow("6 de couvain") << 6 << 8 << QStringLiteral(" cccccc ") + QString(10, u' ')
                                      << QStringLiteral(" cccccc ");
    }
    void plan()
    {
        QFETCH(int, couvain);
        QFETCH(int, cadres);
        QFETCH(QString, propose);
        QFETCH(QString, montre);
        QCOMPARE(PlanRuchetteInitial(couvain, cadres), propose);
        QCOMPARE(AjustePlanRuchette(propose, cadres), montre);
        // A short plan is padded with spaces up to the frame count: "cc" for 5 frames becomes "cc
        // ".
        QCOMPARE(AjustePlanRuchette(QStringLiteral("cc"), 5), QStringLiteral("cc   "));
    }

    void libelle()
    {
        // Provision and wax counts each get their own line; partitions are always proposed.
        QCOMPARE(LibellePlanRuchette(1, 2), QStringLiteral("Compléter le plan avec:\r  2 cadres de provision\r"
                                                           "  1 cadre de cire\r  Une ou deux partitions"));
        // Zero counts leave only the partition line.
        QCOMPARE(LibellePlanRuchette(0, 0), QStringLiteral("Compléter le plan avec:\r  Une ou deux partitions"));
    }

    void visiteEtCompletion()
    {
        TFigure T;
        T.NomR = QStringLiteral("T3");
        // State 5 on the new colony's queen gives the royal-cell remark in the visit.
        T.BlocReine[RnEtat] = 5;
        const TJourDate d = J(2025, 6, 10);
        TVisite v = VisiteRuchette(QStringLiteral("R1"), QStringLiteral("Bois"), T, d, 2, 1);
        QCOMPARE(v.Rem, QStringLiteral("Création nouvelle colonie depuis R1 (rucher \"Bois\")²Cellule royale ajoutée"));
        // The two counts passed in land in bytes 3 and 6 of the visit.
        QCOMPARE(int(v.VisData.db[3]), 2);
        QCOMPARE(int(v.VisData.db[6]), 1);
        // The pool refers back to the source hive R1.
        QVERIFY(v.Pool.contains(QStringLiteral("A:~R1²")));
        QVERIFY(v.Pool.contains(QStringLiteral("M:R1²")));

        // Completing with a plan stores the visit on T with the plan as a 'P' token.
        CompleteRuchette(T, v, QStringLiteral(" ccg b"), false);
        TVisite lu;
        QVERIFY(T.Visites.vGet(d, lu) != AucunIndex);
        // The plan is filled out to 10 places with dashes.
        QCOMPARE(lu.GetToken(QLatin1Char('P')), QStringLiteral(" ccg b----"));
        QCOMPARE(int(lu.VisData.db[9]), 1);
        QCOMPARE(int(lu.VisData.db[10]), 1);
        // The plan also sets the body frame count on the hive, 6 here.
        QCOMPARE(int(T.PropRuche[PrCadresCorps]), 6);

        // Without a plan: no token, the visit replaces the one of that day.
        TVisite w = VisiteRuchette(QStringLiteral("R1"), QStringLiteral("Bois"), T, d, 0, 0);
        // true makes the visit replace the one already on that day, so the count stays 1.
        CompleteRuchette(T, w, QStringLiteral(" cc   "), true);
        QCOMPARE(T.Visites.Count(), 1);
        T.Visites.vGet(d, lu);
        QCOMPARE(lu.GetToken(QLatin1Char('P')), QString());
        // Without a plan, byte 9 holds 255 instead of a count.
        QCOMPARE(int(lu.VisData.db[9]), 255);
    }
};

TAVORIN_TEST(TestRuchette)
#include "TestRuchette.moc"
