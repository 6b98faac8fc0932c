// The plan control offscreen: clicks cycle the kinds, letters typed in the
// input row set the frames and are applied once typing stops.
#include "ScriptedDialogue.h"
#include "TestRegistry.h"
#include "visits/PlanRucheWidget.h"

#include <QSignalSpy>
#include <QTest>

class TestPlanRucheWidget : public QObject {
    Q_OBJECT

    // Middle of the column of frame (0-based), below the input row.
    static QPoint Colonne(int cadre) { return QPoint(cadre * 16 + 8, 80); }

private slots:
    void clicsFontTournerLesSortes()
    {
        TPlanRuche p;
        p.Init(10, false, 1.0);
        QCOMPARE(p.width(), 16 * 10 + 3);
        QSignalSpy change(&p, &TPlanRuche::Change);
        QTest::mouseClick(&p, Qt::LeftButton, {}, Colonne(3));
        // GetPlan(true) trims trailing blanks, so one click on column 3 shows as "   |".
        // GetPlan(false) pads the plan out to all ten frames.
        QCOMPARE(p.GetPlan(true), QStringLiteral("   |"));
        QTest::mouseClick(&p, Qt::LeftButton, {}, Colonne(3));
        QTest::mouseClick(&p, Qt::LeftButton, {}, Colonne(0));
        QCOMPARE(p.GetPlan(true), QStringLiteral("|  v"));
        QCOMPARE(p.GetPlan(false), QStringLiteral("|  v      "));
        // Change fires once for each click that alters a frame.
        QCOMPARE(change.count(), 3);
        // Past the last frame nothing happens.
        QTest::mouseClick(&p, Qt::LeftButton, {}, Colonne(10) + QPoint(2, 0));
        QCOMPARE(change.count(), 3);
        // Sixteen clicks come back to the same kind.
        for (int i = 0; i < 16; ++i)
            QTest::mouseClick(&p, Qt::LeftButton, {}, Colonne(0));
        QCOMPARE(p.GetPlan(true), QStringLiteral("|  v"));
    }

    void sourisDonneLeCadre()
    {
        ScriptedDialogue ui;
        TPlanRuche p;
        p.Init(10, true, 1.0);
        p.show();
        QTest::mouseMove(&p, Colonne(6));
        // cdrCour is 0-based, while the status text numbers frames from 1.
        QTRY_COMPARE(p.cdrCour, 6);
        QCOMPARE(ui.statuts().value(0), QStringLiteral("Cadre 7"));
        // PoseCadreCourant writes at the hovered frame, so the plan gets six leading blanks.
        p.PoseCadreCourant(QLatin1Char('m'));
        QCOMPARE(p.GetPlan(true), QStringLiteral("      m"));
    }

    void saisieAuClavier()
    {
        TPlanRuche p;
        p.Init(6, false, 1.0);
        QSignalSpy change(&p, &TPlanRuche::Change);
        // Typed letters map to kinds: "i" gives "|" and an uppercase M gives "m". The input cursor
        // ends after the three frames.
        QTest::keyClicks(&p, QStringLiteral("ciM"));
        QCOMPARE(p.GetPlan(true), QStringLiteral("c|m"));
        QCOMPARE(p.champSaisie(), 3);
        QTest::keyClick(&p, Qt::Key_Z); // not a kind: nothing changes
        QCOMPARE(p.GetPlan(true), QStringLiteral("c|m"));
        QTest::keyClick(&p, Qt::Key_Left);
        // After Left and Backspace the third frame is blank and the cursor sits at 1. Delete then
        // clears frame 1, which leaves "c".
        QTest::keyClick(&p, Qt::Key_Backspace);
        QCOMPARE(p.GetPlan(true), QStringLiteral("c|"));
        QCOMPARE(p.champSaisie(), 1);
        QTest::keyClick(&p, Qt::Key_Delete);
        QCOMPARE(p.GetPlan(true), QStringLiteral("c"));
        QTest::keyClick(&p, Qt::Key_End);
        QTest::keyClicks(&p, QStringLiteral("gg"));
        // With only six frames, the second "g" after End does not lengthen the plan.
        QCOMPARE(p.GetPlan(false), QStringLiteral("c    g"));
        // Applied once, 100 ms after the last key.
        QCOMPARE(change.count(), 0);
        // QTRY_COMPARE waits for the debounced signal. The extra 150 ms then shows that no second
        // Change follows.
        QTRY_COMPARE(change.count(), 1);
        QTest::qWait(150);
        QCOMPARE(change.count(), 1);
    }

    void planRecuEtDecalage()
    {
        TPlanRuche p;
        p.Init(10, false, 1.0);
        p.SetPlan(QStringLiteral("g"));
        QCOMPARE(p.GetPlan(true), QStringLiteral("g"));
        p.SetPlan(QStringLiteral("ccccccccccccc"));
        // A 13-letter plan, longer than the 10 frames, and an empty string both leave "g" in
        // place.
        p.SetPlan(QString());
        QCOMPARE(p.GetPlan(true), QStringLiteral("g"));
        // Shifting left is refused because frame 0 is not blank.
        QVERIFY(!p.DecalChars(-1));
        QVERIFY(p.DecalChars(1));
        QCOMPARE(p.GetPlan(true), QStringLiteral(" g"));
        // Calling Init again drops the plan.
        p.Init(8, true, 2.0);
        QCOMPARE(p.GetPlan(true), QString());
        QCOMPARE(p.width(), 16 * 8 * 2 + 3);
    }

    void compactSansSaisie()
    {
        TPlanRuche p;
        // With Complet false the widget ignores typed letters.
        p.Complet = false;
        p.Init(9, true, 1.0);
        QTest::keyClicks(&p, QStringLiteral("cc"));
        QCOMPARE(p.GetPlan(true), QString());
    }
};

TAVORIN_TEST(TestPlanRucheWidget)
#include "TestPlanRucheWidget.moc"
