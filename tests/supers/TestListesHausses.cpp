// What the hive list tells of supers: the count per hive (wrapped lines,
// every hive up to 14 supers) and the hives whose visits moved supers.
#include "../visits/Fabrique.h"
#include "Exploitation.h"
#include "TestRegistry.h"
#include "model/Figure.h"
#include "model/OBox.h"

#include <QTest>

namespace {

// Builds a box holding one hive per count, in the given order.
std::unique_ptr<TOBox> Rucher(const QList<int>& hausses)
{
    auto box = std::make_unique<TOBox>();
    for (int i = 0; i < hausses.size(); ++i) {
        auto* f = new TFigure(box.get());
        f->reSet(1);
        // The number is padded to two digits: 1 gives "Ruche01" and 10 gives "Ruche10".
        f->NomR = QStringLiteral("Ruche%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        f->setP4(PrHausses, hausses.at(i));
        box->Ruches.Items.append(f); // list order as given
    }
    return box;
}

} // namespace

class TestListesHausses : public QObject {
    Q_OBJECT
private slots:
    void countHausses_data()
    {
        QTest::addColumn<QList<int>>("hausses");
        QTest::addColumn<QString>("attendu");
        QTest::addColumn<int>("total");
        // Hives with no supers are left out of the text and the total. So {0, 0} gives an empty
        // string, and in the next row Ruche02 is missing.
        QTest::newRow("aucune") << QList<int>{0, 0} << "" << 0;
        // The total sums every hive: 12 + 0 + 3 = 15.
        QTest::newRow("douze hausses comptées") << QList<int>{12, 0, 3} << " sur {Ruche01:12,Ruche03:3}" << 15;
        // The continuation line after the '£' break starts with 5 + 9 = 14 blanks.
        const QString indent(5 + 9, QLatin1Char(' '));
        // The first line counts its 14 blanks of indentation: 100 characters
        // hold eight hives, not nine.
        QTest::newRow("lignes coupées")
            << QList<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1}
            << " sur {Ruche01:1,Ruche02:1,Ruche03:1,Ruche04:1,Ruche05:1,Ruche06:1,Ruche07:1,Ruche08:1,£" + indent
                   + "Ruche09:1,Ruche10:1}"
            << 10;
    }

    void countHausses()
    {
        QFETCH(QList<int>, hausses);
        QFETCH(QString, attendu);
        QFETCH(int, total);
        auto box = Rucher(hausses);
        // nh starts at -1 so that the comparison at 462 proves CountHausses wrote it.
        int nh = -1;
        QCOMPARE(box->Ruches.CountHausses(5, nh), attendu);
        QCOMPARE(nh, total);
    }

    void listeSiMouvHausse()
    {
        FixeDate(2025, 6, 15);
        auto box = Rucher({0, 0});
        TFigure* a = box->Ruches.Items.at(0);
        TFigure* b = box->Ruches.Items.at(1);
        // Many visits: the oldest is read too.
        for (int m = 1; m <= 12; ++m)
            for (int j = 1; j <= 28; j += 2)
                a->Visites.PlaceEnOrdre(FabriqueVisite(QStringLiteral("b16=255"), {}, {}, J(2024, m, j)));
        a->Visites.PlaceEnOrdre(FabriqueVisite(QStringLiteral("b16=0"), {}, {}, J(2024, 1, 2)));
        a->Visites.PlaceEnOrdre(FabriqueVisite(QStringLiteral("b16=0x80"), {}, {}, J(2025, 6, 3)));
        b->Visites.PlaceEnOrdre(FabriqueVisite(QStringLiteral("b16=1"), {}, {}, J(2025, 6, 4)));
        QVERIFY(a->Visites.Count() > 150);
        QCOMPARE(box->Ruches.ListeSiMouvHausse(0, 24), QStringLiteral("Ruche01(µ22/1µ),Ruche01(µ23/6µ)"));
        QCOMPARE(box->Ruches.ListeSiMouvHausse(0, 25), QStringLiteral("Ruche01(µ23/6µ)"));
        QCOMPARE(box->Ruches.ListeSiMouvHausse(1, 25), QStringLiteral("Ruche02(µ24/6µ)"));
        // Index 2 has no hive in a two-hive box, so the list is empty.
        QCOMPARE(box->Ruches.ListeSiMouvHausse(2, 25), QString());
    }
};

TAVORIN_TEST(TestListesHausses)
#include "TestListesHausses.moc"
