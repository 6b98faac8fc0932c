// One action applied to several hives on one date: each action lands in
// its slots of the hive's visit of that day, the rest of that visit kept;
// the harvest's supers rule; an existing supers entry never overwritten;
// one undo step takes everything back, the honey log included.
#include "Exploitation.h"
#include "Fabrique.h"
#include "RucherTest.h"
#include "ScriptedDialogue.h"
#include "TestRegistry.h"
#include "settings/Config.h"
#include "visits/ActionsSimples.h"
#include "visits/Validation.h"

#include <QFile>
#include <QTest>

namespace {

const TJourDate Jour = J(2025, 6, 10);

// The slots "b16=2 w8=20" of a visit, as FabriqueVisite writes them.
bool Slots(const TVisite& v, const QString& attendu, QString& ecart)
{
    // Each "b<rank>=<value>" or "w<rank>=<value>" token is parsed the same way FabriqueVisite
    // parses its cases, and toUInt with base 0 reads "0x83" as hex and "135" as decimal. The loop
    // stops at the first slot that differs and puts text such as "b16=2 lu 255" into ecart for
    // QVERIFY2. An empty string checks nothing and returns true.
    for (const QString& s : attendu.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int rang = s.mid(1, s.indexOf(QLatin1Char('=')) - 1).toInt();
        const uint valeur = s.mid(s.indexOf(QLatin1Char('=')) + 1).toUInt(nullptr, 0);
        const uint lu = s.startsWith(QLatin1Char('b')) ? v.VisData.db[rang] : v.VisData.dw[rang];
        if (lu != valeur) {
            ecart = s + QStringLiteral(" lu ") + QString::number(lu);
            return false;
        }
    }
    return true;
}

// Returns the hive's visit of Jour. The result of vGet is not looked at, so when that day has no
// visit, the default-constructed TVisite is what comes back.
TVisite Stockee(TFigure* f)
{
    TVisite v;
    f->Visites.vGet(Jour, v);
    return v;
}

// Reads the whole honey log as Latin-1. If the file cannot be opened it returns an empty string,
// so contains() then gives false and count() gives 0.
QString HistoMiel()
{
    QFile f(CheminHistoMiel());
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

} // namespace

class TestActionsSimples : public QObject {
    Q_OBJECT
private slots:
    // There is one row for each action number Quoi from 0 to 7. Each row gives the value typed for
    // R1, the product (-1 for none), the slots expected afterwards, and R1's supers count
    // afterwards, which starts at 1. Harvest and syrup write the product byte as 0 when no product
    // is chosen. Treatment product 3 gives b13=0x83, the 0x80 marker plus the index, the same form
    // TestCatalogue reads back as 4 from 0x84.
    void action_data()
    {
        QTest::addColumn<int>("quoi");
        QTest::addColumn<QString>("valeur");
        QTest::addColumn<int>("produit");
        QTest::addColumn<QString>("attendu");
        QTest::addColumn<int>("hausses");
        QTest::newRow("0 poids") << 0 << "12,5" << -1 << QStringLiteral("w6=%1").arg(Dec(12, 5)) << 1;
        QTest::newRow("1 récolte sans sorte") << 1 << "20" << -1 << "w8=20 b11=0" << 1;
        QTest::newRow("1 récolte d'une sorte") << 1 << "7" << 2 << "w8=7 b11=2" << 1;
        QTest::newRow("2 sirop léger") << 2 << "2" << -1 << "w9=2 b12=0" << 1;
        QTest::newRow("3 sirop lourd") << 3 << "3" << -1 << "w9=3 b12=6" << 1;
        QTest::newRow("4 candi") << 4 << "1,5" << -1 << QStringLiteral("w9=%1 b12=1").arg(Dec(1, 5)) << 1;
        QTest::newRow("5 traitement") << 5 << "2" << 3 << "b14=5 w7=2 b13=0x83" << 1;
        // This row leaves a.Jours unset and expects b28=135, which is 0x80|7, so the count is
        // stored in the current format as 7 days.
        QTest::newRow("6 comptage") << 6 << "45" << -1 << "w3=45 b28=135" << 1;
        // Adding a super takes R1's count from 1 to 2 and writes b16=0.
        QTest::newRow("7 hausse") << 7 << "+1 hausse" << -1 << "b16=0" << 2;
    }

    void action()
    {
        QFETCH(int, quoi);
        QFETCH(QString, valeur);
        QFETCH(int, produit);
        QFETCH(QString, attendu);
        QFETCH(int, hausses);
        ExploitationTest ex;
        QVERIFY(ex.prete());
        // The supers setting is switched off for these rows, while recolteEtHausses leaves it as
        // the settings give it.
        TS().GestionHausses = false;
        ScriptedDialogue ui;
        auto box = RucherTest();
        TFigure* r1 = Ruche(*box, QStringLiteral("R1"));
        TFigure* r12 = Ruche(*box, QStringLiteral("R12"));
        // This is the starting count that the hausses column is compared with after the apply.
        r1->setP4(PrHausses, 1);
        // R1 already has a visit that day: a weighing (slot 6) and a remark.
        r1->Visites.PlaceEnOrdre(FabriqueVisite(QStringLiteral("b25=3 w6=40"), {}, QStringLiteral("Belle colonie"), Jour));
        TActionSimple a;
        a.Quoi = quoi;
        a.Date = Jour;
        a.Produit = produit;
        // T1 is listed with an empty value, so it counts as not filled in: Affectees is 1 and T1
        // gets no visit.
        a.Valeurs = {{QStringLiteral("R1"), valeur}, {QStringLiteral("T1"), QString()}};
        const TResultatAction r = AppliqueAction(*box, a);
        QCOMPARE(r.Affectees, 1);
        QVERIFY(r.Refus.isEmpty());
        const TVisite v = Stockee(r1);
        QString ecart;
        QVERIFY2(Slots(v, attendu, ecart), qPrintable(ecart));
        // The rest of the visit stays.
        QCOMPARE(int(v.VisData.db[25]), 3);
        QCOMPARE(v.GetRem(), QStringLiteral("Belle colonie"));
        // The weighing row writes slot 6 itself, so the earlier 40 is checked only for the other
        // actions.
        if (quoi != 0)
            QCOMPARE(int(v.VisData.dw[6]), 40);
        // The action goes into the existing visit of that day; no second visit is added.
        QCOMPARE(r1->Visites.Count(), 1);
        QCOMPARE(r1->getP4(PrHausses), hausses);
        // The apiary's list of visit dates must gain Jour, and the apiary must be flagged as
        // modified.
        QVERIFY(box->DatesVisit.Items.contains(Jour));
        QVERIFY(box->Modified);
        QCOMPARE(r12->Visites.Count(), 0);
        QCOMPARE(Ruche(*box, QStringLiteral("T1"))->Visites.Count(), 0);
        // A harvest goes to the honey log as the visit editor writes it.
        QCOMPARE(HistoMiel().contains(QStringLiteral("10/6/2025 R1: ")), quoi == 1);
        // A successful apply shows no message at all.
        QVERIFY(ui.echanges(QStringLiteral("Message")).isEmpty());
    }

    // Supers removed with a harvest: the count goes down by them; a hive
    // with fewer supers, or whose visit already holds a supers entry, keeps
    // the harvest without the mark, and the warning names it.
    void recolteEtHausses()
    {
        ExploitationTest ex;
        QVERIFY(ex.prete());
        ScriptedDialogue ui;
        auto box = RucherTest();
        TFigure* r1 = Ruche(*box, QStringLiteral("R1"));
        TFigure* r12 = Ruche(*box, QStringLiteral("R12"));
        TFigure* t1 = Ruche(*box, QStringLiteral("T1"));
        // R1 has enough supers for the 2 removed, so it stores b16=2 and its count becomes 5 - 2 =
        // 3.
        r1->setP4(PrHausses, 5);
        // R12 has 1 super but asks for 2 to be removed. The harvest w8=8 is still stored, b16
        // stays at 255 and the count stays at 1.
        r12->setP4(PrHausses, 1);
        t1->setP4(PrHausses, 3);
        // T1's visit already holds b16=6. That entry is kept, and T1's count stays at 3 even
        // though 1 removal is asked for.
        t1->Visites.PlaceEnOrdre(FabriqueVisite(QStringLiteral("b16=6"), {}, {}, Jour));
        TActionSimple a;
        a.Quoi = 1;
        a.Date = Jour;
        // The third member of each entry is the number of supers removed with the harvest.
        a.Valeurs = {{QStringLiteral("R1"), QStringLiteral("30"), 2},
                     {QStringLiteral("R12"), QStringLiteral("8"), 2},
                     {QStringLiteral("T1"), QStringLiteral("5"), 1}};
        QCOMPARE(AppliqueAction(*box, a).Affectees, 3);
        QCOMPARE(int(Stockee(r1).VisData.db[16]), 2);
        QCOMPARE(r1->getP4(PrHausses), 3);
        QCOMPARE(int(Stockee(r12).VisData.db[16]), 255);
        QCOMPARE(int(Stockee(r12).VisData.dw[8]), 8);
        QCOMPARE(r12->getP4(PrHausses), 1);
        QCOMPARE(int(Stockee(t1).VisData.db[16]), 6);
        QCOMPARE(t1->getP4(PrHausses), 3);
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Récolte notée sans retrait de hausses pour : T1, R12"));
    }

    // "+1 hausse": a hive with supers already noted that day is left, one
    // at the limit gets nothing written.
    void hausseRefusee()
    {
        ExploitationTest ex;
        QVERIFY(ex.prete());
        TS().GestionHausses = false;
        ScriptedDialogue ui;
        auto box = RucherTest();
        TFigure* r1 = Ruche(*box, QStringLiteral("R1"));
        TFigure* r12 = Ruche(*box, QStringLiteral("R12"));
        r1->Visites.PlaceEnOrdre(FabriqueVisite(QStringLiteral("b16=1"), {}, {}, Jour));
        // R1's visit already notes supers that day, so its count of 2 and its b16=1 are both left
        // as they were.
        r1->setP4(PrHausses, 2);
        // R12 is at 14. It gets no visit at all, and its count is unchanged.
        r12->setP4(PrHausses, 14);
        TActionSimple a;
        a.Quoi = 7;
        a.Date = Jour;
        a.Valeurs = {{QStringLiteral("R1"), QStringLiteral("+1 hausse")}, {QStringLiteral("R12"), QStringLiteral("+1 hausse")}};
        const TResultatAction r = AppliqueAction(*box, a);
        QCOMPARE(r.Affectees, 0);
        QCOMPARE(int(Stockee(r1).VisData.db[16]), 1);
        QCOMPARE(r1->getP4(PrHausses), 2);
        QCOMPARE(r12->Visites.Count(), 0);
        QCOMPARE(r12->getP4(PrHausses), 14);
        const auto m = ui.echanges(QStringLiteral("Message"));
        // Three messages come in order: the supers-count warning, the list of hives left, then the
        // final notice that no hive is affected.
        QCOMPARE(m.size(), 3);
        QVERIFY(m.at(0).text.startsWith(QStringLiteral("Le nombre de hausses")));
        QCOMPARE(m.at(1).text, QStringLiteral("Hausses déjà notées ce jour, ruches laissées : R1"));
        QCOMPARE(m.at(2).text, QStringLiteral("Aucune ruche n'est affectée !"));
    }

    void refus_data()
    {
        QTest::addColumn<int>("quoi");
        QTest::addColumn<QString>("valeur");
        QTest::addColumn<int>("produit");
        QTest::addColumn<int>("jours");
        QTest::addColumn<QString>("message");
        QTest::newRow("aucun champ rempli") << 0 << "" << -1 << 7 << "Aucune ruche n'est affectée !";
        QTest::newRow("traitement sans produit") << 5 << "2" << -1 << 7 << "Choisir le produit de traitement";
        // Here Jours is 100, outside the 1 to 99 range; every other row uses 7.
        QTest::newRow("comptage de 100 jours") << 6 << "12" << -1 << 100 << "Durée du test : 1 à 99 jours";
        // The refusal names the hive and repeats the raw text that was typed.
        QTest::newRow("trop de varroas") << 6 << "5001" << -1 << 7 << "Nombre de varroas invalide pour R1 : 5001";
        QTest::newRow("poids illisible") << 0 << "abc" << -1 << 7 << "Valeur invalide pour R1 : abc";
    }

    void refus()
    {
        QFETCH(int, quoi);
        QFETCH(QString, valeur);
        QFETCH(int, produit);
        QFETCH(int, jours);
        QFETCH(QString, message);
        ExploitationTest ex;
        QVERIFY(ex.prete());
        ScriptedDialogue ui;
        auto box = RucherTest();
        TActionSimple a;
        a.Quoi = quoi;
        a.Date = Jour;
        a.Produit = produit;
        a.Jours = jours;
        a.Valeurs = {{QStringLiteral("R1"), valeur}};
        // Each refusal happens before anything is written: R1 gets no visit, no undo step is
        // recorded, and the apiary is not marked modified.
        QCOMPARE(AppliqueAction(*box, a).Affectees, 0);
        QCOMPARE(ui.dernierTexte(), message);
        QCOMPARE(Ruche(*box, QStringLiteral("R1"))->Visites.Count(), 0);
        QCOMPARE(box->nUndo(), 0);
        QVERIFY(!box->Modified);
    }

    // One apply is one undo step: visits, date list, supers counts and the
    // honey log go back together.
    void annulation()
    {
        ExploitationTest ex;
        QVERIFY(ex.prete());
        ScriptedDialogue ui;
        auto box = RucherTest();
        TFigure* r1 = Ruche(*box, QStringLiteral("R1"));
        r1->setP4(PrHausses, 2);
        TActionSimple a;
        a.Quoi = 1;
        a.Date = Jour;
        // R1 removes 1 of its 2 supers. The R12 entry has no third member, so nothing is removed
        // from R12.
        a.Valeurs = {{QStringLiteral("R1"), QStringLiteral("9"), 1}, {QStringLiteral("R12"), QStringLiteral("4")}};
        QCOMPARE(AppliqueAction(*box, a).Affectees, 2);
        // The pattern matches both the R1 and the R12 lines, so the count of 2 means each harvest
        // was logged.
        QCOMPARE(HistoMiel().count(QStringLiteral("10/6/2025 R")), 2);
        QVERIFY(box->Undo());
        // R1 is looked up again after Undo, rather than reusing the pointer taken before it.
        r1 = Ruche(*box, QStringLiteral("R1"));
        QCOMPARE(r1->Visites.Count(), 0);
        QCOMPARE(Ruche(*box, QStringLiteral("R12"))->Visites.Count(), 0);
        // The count is back at 2 after the harvest had brought it down to 1.
        QCOMPARE(r1->getP4(PrHausses), 2);
        QVERIFY(!box->DatesVisit.Items.contains(Jour));
        QCOMPARE(HistoMiel().count(QStringLiteral("10/6/2025 R")), 0);
        // Redo replays the same single step, which brings back both the visit and the two honey
        // lines.
        QVERIFY(box->Redo());
        QCOMPARE(Ruche(*box, QStringLiteral("R1"))->Visites.Count(), 1);
        QCOMPARE(HistoMiel().count(QStringLiteral("10/6/2025 R")), 2);
    }
};

TAVORIN_TEST(TestActionsSimples)
#include "TestActionsSimples.moc"
