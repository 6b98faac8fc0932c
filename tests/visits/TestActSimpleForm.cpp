// The simple-action window offscreen: the weighing typed once for two
// selected hives lands in both hives' visits of the date.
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
        f.Date()->setDate(QDate(2025, 6, 12));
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
        QVERIFY(f.BoutonAppliquer()->isEnabled());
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
};

TAVORIN_TEST(TestActSimpleForm)
#include "TestActSimpleForm.moc"
