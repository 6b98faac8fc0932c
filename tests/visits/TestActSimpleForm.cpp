// The simple-action window offscreen: the weighing typed once for two
// selected hives lands in both hives' visits of the date; the date starts
// empty, the apply button comes on a moment after a change, and Enter
// moves on to the next hive.
#include "Exploitation.h"
#include "RucherTest.h"
#include "ScriptedDialogue.h"
#include "TestRegistry.h"
#include "visits/ActSimpleForm.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class TestActSimpleForm : public QObject {
    Q_OBJECT
private slots:
    void poidsDeDeuxRuches()
    {
        ExploitationTest ex;
        QVERIFY(ex.prete());
        ScriptedDialogue ui;
        auto box = RucherTest();
        TActSimpleForm f;
        QVERIFY(f.Prepare(0, box.get()));
        QCOMPARE(f.windowTitle(), QStringLiteral("Poids des ruches en kg dans \"Les Prés\""));
        QCOMPARE(f.NbChamps(), 3);
        QVERIFY(!f.BoutonAppliquer()->isEnabled());
        QCOMPARE(f.Jour(), TJourDate(0));
        int r1 = -1, t1 = -1;
        for (int i = 0; i < f.NbChamps(); ++i) {
            if (f.Champ(i)->objectName() == QLatin1String("R1"))
                r1 = i;
            if (f.Champ(i)->objectName() == QLatin1String("T1"))
                t1 = i;
        }
        f.show();
        QTest::mouseClick(f.Champ(r1), Qt::LeftButton);
        f.Selectionne(t1, true);
        // No date yet: nothing to apply.
        QTest::qWait(2 * TActSimpleForm::DelaiAppliquer);
        QVERIFY(!f.BoutonAppliquer()->isEnabled());
        f.Date()->setDate(QDate(2025, 6, 12));
        QCOMPARE(f.Jour(), J(2025, 6, 12));
        QVERIFY(!f.BoutonAppliquer()->isEnabled());
        QTRY_VERIFY(f.BoutonAppliquer()->isEnabled());
        f.Champ(r1)->setFocus();
        QTest::keyClicks(f.Champ(r1), QStringLiteral("31,5"));
        QCOMPARE(f.Champ(t1)->text(), QStringLiteral("31,5"));
        QTest::mouseClick(f.BoutonAppliquer(), Qt::LeftButton);
        for (const char* nom : {"R1", "T1"}) {
            TVisite v;
            QVERIFY(Ruche(*box, QString::fromLatin1(nom))->Visites.vGet(J(2025, 6, 12), v) >= 0);
            QCOMPARE(int(v.VisData.dw[6]), int(Dec(31, 5)));
        }
        QCOMPARE(Ruche(*box, QStringLiteral("R12"))->Visites.Count(), 0);
        QCOMPARE(box->nUndo(), 1);
    }

    // Enter keeps the value, unselects the field and goes to the next
    // hive's field, from the last back to the first; the button goes off
    // at once when nothing is selected any more.
    void entreePasseALaRucheSuivante()
    {
        ExploitationTest ex;
        QVERIFY(ex.prete());
        ScriptedDialogue ui;
        auto box = RucherTest();
        TActSimpleForm f;
        QVERIFY(f.Prepare(0, box.get()));
        f.Date()->setDate(QDate(2025, 6, 12));
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QTest::mouseClick(f.Champ(0), Qt::LeftButton);
        f.Champ(0)->setFocus();
        QTest::keyClicks(f.Champ(0), QStringLiteral("12"));
        QTRY_VERIFY(f.BoutonAppliquer()->isEnabled());
        QTest::keyClick(f.Champ(0), Qt::Key_Return);
        QCOMPARE(f.Champ(0)->text(), QStringLiteral("12"));
        QVERIFY(!f.BoutonAppliquer()->isEnabled());
        QVERIFY(f.Champ(1)->hasFocus());
        f.Champ(2)->setFocus();
        QTest::keyClick(f.Champ(2), Qt::Key_Enter);
        QVERIFY(f.Champ(0)->hasFocus());
        // The value typed still goes in when applied.
        QVERIFY(f.Appliquer());
        TVisite v;
        QVERIFY(Ruche(*box, f.Champ(0)->objectName())->Visites.vGet(J(2025, 6, 12), v) >= 0);
        QCOMPARE(int(v.VisData.dw[6]), 12);
    }
};

TAVORIN_TEST(TestActSimpleForm)
#include "TestActSimpleForm.moc"
