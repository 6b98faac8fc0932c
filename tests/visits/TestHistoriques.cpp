// The histories read from stored visits: an apiary over two years, a hive,
// the frame movements and the tooltips.
#include "Fabrique.h"
#include "RucherTest.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "settings/Config.h"
#include "visits/Historiques.h"

#include <QTest>

// Each test starts from the apiary that init builds; m_box holds it for the duration of one test.
class TestHistoriques : public QObject {
    Q_OBJECT

    std::unique_ptr<TOBox> m_box;

    // Looks up the hive by name in m_box, builds a visit from the slot string, tokens, remark and
    // date, and records it through the hive's own EnregistreVisite.
    void Visite(const QString& ruche, TJourDate d, const QString& cases, const QStringList& tokens = {},
                const QString& rem = {})
    {
        Ruche(*m_box, ruche)->EnregistreVisite(FabriqueVisite(cases, tokens, rem, d));
    }

private slots:
    void init()
    {
        // Qt Test runs init before every test, so each test starts from default settings and a
        // fresh apiary. The fixed day of 15/6/2025 is the date that ListeInfos prints in its
        // header.
        ReinitialiseTS();
        FixeDate(2025, 6, 15);
        m_box = RucherTest();
        // The four visits fall on only two days, 2/9/2024 and 1/4/2025. The R12 and T1 visits
        // carry tokens naming each other, and the histories and MouvCadres report these as one
        // brood-frame movement.
        Visite(QStringLiteral("R1"), J(2024, 9, 2), QStringLiteral("b25=3"));
        Visite(QStringLiteral("R12"), J(2024, 9, 2), QStringLiteral("b4=2"), {u"C=T1"_qs});
        Visite(QStringLiteral("R1"), J(2025, 4, 1), QStringLiteral("w6=40"), {}, QStringLiteral("Calmes"));
        Visite(QStringLiteral("T1"), J(2025, 4, 1), QStringLiteral("b3=2"), {u"A=R12"_qs});
    }

    // The whole apiary over two years, newest first, with its year lines.
    void histCompletDeuxAns()
    {
        // The list order of the fixture: T1, R12, R1 (written last to first).
        const QStringList attendu = {
            u"  Rucher \"Les Prés\" du 2/9/2024 au 1/4/2025"_qs,
            QString(),
            u"\t========== En //2025 =========="_qs,
            QString(),
            u" ========== Mardi 1er Avril  =========="_qs,
            u"R1"_qs,
            u":Ruche"_qs,
            u"    Poids: 40 kg"_qs,
            u":Remarques"_qs,
            u"    Calmes"_qs,
            u"T1"_qs,
            u":Cadres"_qs,
            u"    2 cadres de couvain importés de R12"_qs,
            u"\t"_qs,
            u"========== En //2024 =========="_qs,
            QString(),
            u" ========== Lundi 2 Septembre  =========="_qs,
            u"R1"_qs,
            u":Abeilles"_qs,
            u"    Population: Normale"_qs,
            u"R12"_qs,
            u":Cadres"_qs,
            u"    2 cadres de couvain exportés vers T1"_qs,
        };
        int pas = 0;
        // Year 0 asks for every year (compare 24 below). The callback checks that the total is 2
        // on every call, and pas keeps the last count it was given.
        const QStringList l = HistComplet(*m_box, 0, [&pas](int fait, int total) {
            QCOMPARE(total, 2);
            pas = fait;
        });
        QCOMPARE(l, attendu);
        // The last progress call must report 2 done out of 2.
        QCOMPARE(pas, 2);
    }

    // One year only, oldest first, without year lines.
    void histCompletUneAnnee()
    {
        // This setting reverses the order to oldest first. The header then takes the one-year
        // form, "en //2024", instead of a date range.
        TS().DatesVisitesCroissantes = true;
        // 24 selects 2024 alone, so the April 2025 visit and every "En //" year line are left out.
        const QStringList l = HistComplet(*m_box, 24);
        QCOMPARE(l.value(0), u"\t\tRucher \"Les Prés\" en //2024"_qs);
        QCOMPARE(l.count(u" ========== Lundi 2 Septembre  =========="_qs), 1);
        QVERIFY(!l.join(u'\n').contains(u"Avril"_qs));
        QVERIFY(!l.join(u'\n').contains(u"En //"_qs));
        // Clearing DatesVisit alone is enough to empty the history, even though the hives still
        // hold their visits. HistComplet therefore walks DatesVisit.
        m_box->DatesVisit.Clear();
        QCOMPARE(HistComplet(*m_box, 0), QStringList{u"Aucune donnée.."_qs});
    }

    void histRuche()
    {
        TFigure* r1 = Ruche(*m_box, QStringLiteral("R1"));
        // Prepending to Items skips EnregistreVisite. The 2012 visit is then reported as a
        // four-line invalid-date notice at the very end, while the history still opens with the
        // newest 2025 visit.
        r1->Visites.Items.prepend(FabriqueVisite(QStringLiteral("b25=1"), {}, {}, J(2012, 1, 1)).VisData);
        const QStringList l = HistRuche(*r1);
        QCOMPARE(l.mid(0, 8), (QStringList{u"\t\t\t R1"_qs, QString(), u" ========== En //2025 =========="_qs, QString(),
                                          u" ----- 1er Avril  ----- "_qs, u":Ruche"_qs, u"    Poids: 40 kg"_qs,
                                          u":Remarques"_qs}));
        QVERIFY(l.contains(u" ========== En //2024 =========="_qs));
        QCOMPARE(l.mid(l.size() - 4), (QStringList{u"-----"_qs, u"Une visite dont la date est invalide a été trouvée..."_qs,
                                                  u"Veuillez la corriger SVP (clic droit sur la ruche puis \"modifier visite\")"_qs,
                                                  u"-----"_qs}));
        TFigure vide;
        vide.NomR = QStringLiteral("R7");
        QCOMPARE(HistRuche(vide).value(1), u"Aucune visite n'a été trouvée pour R7"_qs);
    }

    void mouvCadres()
    {
        // Over every year only one line appears, although both hives' visits name the other. It
        // carries R12's 2024 date, and the provisions section stays empty.
        QCOMPARE(MouvCadres(*m_box), (QStringList{u"\tMouvement de cadres de couvain"_qs, QString(),
                                                  u"R12 ==> T1 le 2/9/2024"_qs,
                                                  u"\tMouvement de cadres de provisions"_qs, QString()}));
        // For 2025 there is no movement, yet both section headers still print before the message.
        QCOMPARE(MouvCadres(*m_box, 25), (QStringList{u"\tMouvement de cadres de couvain"_qs, QString(),
                                                      u"\tMouvement de cadres de provisions"_qs, QString(), QString(),
                                                      u"Aucun mouvement n'a été trouvé.."_qs}));
    }

    void listeInfos()
    {
        const QStringList l = ListeInfos(*m_box);
        QCOMPARE(l.value(0), u" Rucher \"Les Prés\" - Liste des infoBulles au 15/6/2025"_qs);
        // Hives from the last of the list to the first.
        const qsizetype r1 = l.indexOf(u"R1"_qs), r12 = l.indexOf(u"R12"_qs), t1 = l.indexOf(u"T1"_qs);
        QVERIFY(r1 > 0 && r1 < r12 && r12 < t1);
        QCOMPARE(l.at(r1 - 1), QString());
        QVERIFY(l.at(r1 + 1).startsWith(u' '));
    }
};

TAVORIN_TEST(TestHistoriques)
#include "TestHistoriques.moc"
