// The catalogue's accessors for rules that look at whole slots: "entered or
// not", a field's value or a default, emptying fields, merging a visit into
// another of the same day. Fields sharing a slot and the two "nothing"
// values (255 for bytes, 0 for words; 0 too for the wintering byte) are the
// cases that matter.
#include "Fabrique.h"
#include "TestRegistry.h"
#include "visits/Catalogue.h"

#include <QTest>

Q_DECLARE_METATYPE(ChampVisite)

class TestChampsVisite : public QObject {
    Q_OBJECT

private slots:
    void saisiEtValeur_data()
    {
        QTest::addColumn<QString>("cases");
        QTest::addColumn<ChampVisite>("champ");
        QTest::addColumn<bool>("saisi");
        QTest::addColumn<int>("valeur"); // LitChamp with -1 for nothing
        QTest::newRow("octet vide") << "" << CvPopulation << false << -1;
        QTest::newRow("octet 0") << "b25=0" << CvPopulation << true << 0;
        QTest::newRow("mot vide") << "" << CvPoids << false << -1;
        QTest::newRow("numéro 65535") << "w2=65535" << CvNumeroReine << false << -1;
        QTest::newRow("numéro 12") << "w2=12" << CvNumeroReine << true << 12;
        QTest::newRow("hivernage 0") << "b30=0" << CvCauseMort << false << -1;
        QTest::newRow("hivernage grille seule") << "b30=1" << CvCauseMort << true << 0;
        QTest::newRow("abeilles retirées, 0 cadre") << "b4=0x80" << CvCouvainExporte << true << 0;
        QTest::newRow("abeilles retirées, bit") << "b4=0x80" << CvAbeillesRetirees << true << 1;
        QTest::newRow("cadres enlevés sans retrait") << "b4=3" << CvAbeillesRetirees << true << 0;
        QTest::newRow("retrait, slot vide") << "" << CvAbeillesRetirees << false << 0;
        QTest::newRow("varroas 0 après traitement") << "w3=0x8000" << CvVarroas << true << 0;
        QTest::newRow("corps ancien 1") << "b15=1" << CvCorps << true << 4;
        QTest::newRow("couvain ancien") << "b31=0x89" << CvCouvain << true << 1;
    }
    void saisiEtValeur()
    {
        QFETCH(QString, cases);
        QFETCH(ChampVisite, champ);
        QFETCH(bool, saisi);
        QFETCH(int, valeur);
        const TVisite v = FabriqueVisite(cases);
        QCOMPARE(ChampSaisi(v.VisData, champ), saisi);
        QCOMPARE(LitChamp(v.VisData, champ, -1), valeur);
    }

    void date()
    {
        TVisite v = FabriqueVisite(QString(), {}, {}, 13000);
        QCOMPARE(JourDeVisite(v.VisData), TJourDate(13000));
        EcritChamp(v.VisData, CvDate, 0);
        QCOMPARE(JourDeVisite(v.VisData), TJourDate(0));
    }

    // Emptying a field of a shared slot empties the slot; the other slots stay.
    void videChamps()
    {
        TVisite v = FabriqueVisite(QStringLiteral("b3=2 b4=0x82 b6=1 b25=3 w2=7"));
        VideChamps(v.VisData, {CvCouvainExporte, CvNumeroReine});
        const TVisite attendu = FabriqueVisite(QStringLiteral("b3=2 b6=1 b25=3"));
        QCOMPARE(v.VisData.db, attendu.VisData.db);
        QCOMPARE(v.VisData.dw, attendu.VisData.dw);
        QCOMPARE(LitChamp(v.VisData, CvAbeillesRetirees), 0);
    }

    // Merging: what the source holds overwrites, slots the catalogue does
    // not name included; nothing in the source keeps the target's value; the
    // target keeps its date.
    void fusionneSlots()
    {
        TVisite cible = FabriqueVisite(QStringLiteral("b25=1 b20=2 b30=0x21 w6=500 w9=3"), {}, {}, 13000);
        const TVisite source = FabriqueVisite(QStringLiteral("b25=4 b29=9 b34=1 w6=0 w8=40 w3=0x8000"), {}, {},
                                              13001);
        FusionneSlots(cible.VisData, source.VisData);
        const TVisite attendu = FabriqueVisite(
            QStringLiteral("b25=4 b20=2 b29=9 b30=0x21 b34=1 w6=500 w8=40 w9=3 w3=0x8000"), {}, {}, 13000);
        QCOMPARE(cible.VisData.db, attendu.VisData.db);
        QCOMPARE(cible.VisData.dw, attendu.VisData.dw);
    }
};

TAVORIN_TEST(TestChampsVisite)
#include "TestChampsVisite.moc"
