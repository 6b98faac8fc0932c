// The letter of a present queen on the map: a number only shows on a
// marked queen.
#include "RucherDemo.h"
#include "TestRegistry.h"
#include "model/PeintureCarte.h"

#include <QTest>

class TestLettreReine : public QObject {
    Q_OBJECT
private slots:
    // QTest calls this before each data row, so every row starts from the state ReinitialiseTS
    // sets up.
    void init()
    {
        ReinitialiseTS();
    }

    // The rows spell out the rule. Unmarked rows give R, or V with flag 8, whatever the number.
    // Marked rows give M with no number and N with one, even for a virgin, and 65535 counts as no
    // number. State 10 in black and white gives R even when the queen is marked and numbered.
    void lettre_data()
    {
        QTest::addColumn<int>("etat");
        QTest::addColumn<bool>("marquee");
        QTest::addColumn<int>("numero");
        QTest::addColumn<bool>("vierge");
        QTest::addColumn<bool>("noirBlanc");
        QTest::addColumn<QString>("lettre");
        QTest::newRow("ni marquee ni numerotee") << 2 << false << 0 << false << false << "R";
        QTest::newRow("numerotee sans marquage") << 2 << false << 12 << false << false << "R";
        QTest::newRow("vierge numerotee sans marquage") << 2 << false << 12 << true << false << "V";
        QTest::newRow("marquee") << 2 << true << 0 << false << false << "M";
        QTest::newRow("marquee, numero 65535: aucun") << 2 << true << 65535 << false << false << "M";
        QTest::newRow("marquee et numerotee") << 2 << true << 12 << false << false << "N";
        QTest::newRow("marquee, grand numero") << 2 << true << 20000 << false << false << "N";
        QTest::newRow("vierge marquee et numerotee") << 2 << true << 12 << true << false << "N";
        QTest::newRow("sans date, numerotee sans marquage") << 10 << false << 7 << false << false << "R";
        QTest::newRow("sans date, marquee et numerotee") << 10 << true << 7 << false << false << "N";
        QTest::newRow("noir et blanc, sans date: R ou V seulement") << 10 << true << 7 << false << true << "R";
    }
    void lettre()
    {
        QFETCH(int, etat);
        QFETCH(bool, marquee);
        QFETCH(int, numero);
        QFETCH(bool, vierge);
        QFETCH(bool, noirBlanc);
        QFETCH(QString, lettre);
        // Only these four queen fields vary from row to row. The mark is a packed day value or 0,
        // and the flags take 8 for a virgin or 0.
        TFigure F;
        F.BlocReine[RnEtat] = quint16(etat);
        F.BlocReine[RnMarquage] = marquee ? TJourDate((25 << 9) | (5 << 5) | 2) : 0;
        F.BlocReine[RnNumero] = quint16(numero);
        F.BlocReine[RnDrapeaux] = vierge ? 8 : 0;
        QCOMPARE(DisqueDe(F, noirBlanc).lettre, lettre);
    }
};

TAVORIN_TEST(TestLettreReine)
#include "TestLettreReine.moc"
