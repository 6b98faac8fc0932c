// The apiary model: hive order, counts and lists, visit dates kept
// consistent, new-year clean-ups, moving the drawing.
#include "Ruches.h"
#include "ScriptedDialogue.h"
#include "TestData.h"
#include "TestRegistry.h"

#include <QTest>

#include <algorithm>
#include <tuple>

// Each slot builds its own TOBox, and where messages matter a ScriptedDialogue whose echanges,
// dernierTexte and statuts are checked, so no state passes between slots.
class TestOperations : public QObject {
    Q_OBJECT
private slots:
    // Whatever the order hives are placed in, the list comes out the same.
    void ordreDesRuches_data()
    {
        QTest::addColumn<QStringList>("noms");
        QTest::addColumn<QStringList>("attendu");
        // The list runs downward: the letter decides first, then the number after it, so A10 comes
        // before A2 because 10 > 2.
        QTest::newRow("lettre puis nombre") << QStringList{"A1", "A10", "A2", "B1"}
                                            << QStringList{"B1", "A10", "A2", "A1"};
        // When the second character is a letter the names compare as text, still downward: "Ruche
        // 2" > "Ruche 10" > "Ruche 1".
        QTest::newRow("second caractère lettre: texte")
            << QStringList{"Ruche 1", "Ruche 2", "Ruche 10"} << QStringList{"Ruche 2", "Ruche 10", "Ruche 1"};
        // Only characters 2 to 4 are read as the number, so A1000 counts as 100 and the order is
        // 999, 100, 12.
        QTest::newRow("chiffres 2 à 4 seulement") << QStringList{"A999", "A1000", "A12"}
                                                  << QStringList{"A999", "A1000", "A12"};
        // "R-" has no number and counts as 0, so it goes after R1.
        QTest::newRow("nombre illisible vaut 0") << QStringList{"R1", "R-", "R2"} << QStringList{"R2", "R1", "R-"};
        // Single-character names are refused, PlaceEnOrdre giving a negative result, so only A1 is
        // left.
        QTest::newRow("un seul caractère hors liste") << QStringList{"B", "A1", "?"} << QStringList{"A1"};
    }
    void ordreDesRuches()
    {
        QFETCH(QStringList, noms);
        QFETCH(QStringList, attendu);
        // Sorting first lets next_permutation walk through every ordering, 24 for four names;
        // starting unsorted would skip the orderings before the starting one.
        std::sort(noms.begin(), noms.end());
        do {
            TOBox b;
            for (const QString& n : noms) {
                auto* F = new TFigure(&b);
                F->NomR = n;
                // A refused figure is deleted here by the test, since it did not go into the list.
                if (b.Ruches.PlaceEnOrdre(F) < 0)
                    delete F;
            }
            QCOMPARE(NomsDe(b), attendu);
        } while (std::next_permutation(noms.begin(), noms.end()));
    }

    void trouverParNom()
    {
        ScriptedDialogue ui;
        TOBox b;
        NouvelleRuche(b, QStringLiteral("R1"));
        TFigure* r12 = NouvelleRuche(b, QStringLiteral("R12"));
        QCOMPARE(b.Ruches.GetByName(QStringLiteral("R12")), r12);
        // The lookup is case-sensitive: "r12" does not find R12.
        QCOMPARE(b.Ruches.GetByName(QStringLiteral("r12")), nullptr);
        // A failed lookup without the two texts shows nothing.
        QVERIFY(ui.echanges().isEmpty());
        QCOMPARE(b.Ruches.GetByName(QStringLiteral("R7"), QStringLiteral("Impossible de continuer"),
                                    QStringLiteral("Bois")),
                 nullptr);
        // With texts, the message gives the quoted name, then "dans" with the third argument, then
        // the second argument after a carriage return.
        QCOMPARE(ui.dernierTexte(),
                 QStringLiteral("La colonie \"R7\" n'a pas été trouvée dans Bois..\rImpossible de continuer"));
        r12->ColRuche = 0x102030;
        QCOMPARE(b.FindColor(QStringLiteral("R12")), quint32(0x102030));
        // An unknown name gives 0xC0C0C0 rather than a hive's colour.
        QCOMPARE(b.FindColor(QStringLiteral("R7")), quint32(0xC0C0C0));
    }

    void comptesEtListes()
    {
        TOBox b;
        for (int i = 10; i <= 23; ++i)
            NouvelleRuche(b, QStringLiteral("R%1").arg(i))->PropRuche[PrHausses] = i == 10 ? 3 : 0;
        NouvelleRuche(b, QStringLiteral("T1"), u'T')->PropRuche[PrModele] = 4;
        NouvelleRuche(b, QStringLiteral("N1"), u'N')->PropRuche[PrHausses] = 2;
        NouvelleRuche(b, QStringLiteral("N2"), u'N');
        NouvelleRuche(b, QStringLiteral("G1"), u'G');

        QCOMPARE(b.Ruches.CountByType(0), 18);
        // 'H' counts hausses, not hives: R10's 3 plus N1's 2 give 5.
        QCOMPARE(b.Ruches.CountByType(u'H'), 5);
        QCOMPARE(b.Ruches.CountByType(u'N'), 2);
        QCOMPARE(b.Ruches.CountByType(2), 1);
        QCOMPARE(b.Ruches.CountBySorte(255), 18);
        // 255 counts every hive, 18; 4 counts only T1, whose PrModele is 4.
        QCOMPARE(b.Ruches.CountBySorte(4), 1);

        int R = 1, t = 0, N = 0, B = 0;
        // The counters are added to, not set: R starts at 1 and ends at 15 after 14 ruches, and G1
        // goes into B as a demie biruche.
        QCOMPARE(b.Ruches.Liste(R, t, N, B),
                 QStringLiteral("£ 14 ruches {R23,R22,R21,R20,R19,R18,R17,R16,R15,R14,R13,R12,R11,£    R10}"
                                "£  1 ruchette {T1}£  1 demie biruche {G1}£  2 nuclei {N2,N1}"));
        QCOMPARE(R, 15);
        QCOMPARE(t, 1);
        QCOMPARE(B, 1);
        QCOMPARE(N, 2);
        // The same hives summed with G1 named a bi-ruche and the 5 hausses added.
        QCOMPARE(b.ListeRuches(),
                 QStringLiteral("   - 14 ruches\r   - 1 ruchette\r   - 1 bi-ruche\r   - 2 nuclei\r   - 5 hausses\r\r"));

        TOBox petit;
        NouvelleRuche(petit, QStringLiteral("B1"));
        TFigure* a1 = NouvelleRuche(petit, QStringLiteral("A1"), u'R', {J(2025, 5, 2)});
        NouvelleRuche(petit, QStringLiteral("C1"));
        // With " " the separator also brackets the list; with ", " it is only placed between
        // names.
        QCOMPARE(petit.Ruches.ListeSimple(QStringLiteral(" ")), QStringLiteral(" C1 B1 A1 "));
        QCOMPARE(petit.Ruches.ListeSimple(QStringLiteral(", ")), QStringLiteral("C1, B1, A1"));
        // ModulesStr gives the names upward, the reverse of the list order.
        QCOMPARE(petit.ModulesStr(), QStringLiteral("A1 B1 C1"));
        QVERIFY(petit.SetFCour(a1));
        TLm lm = petit.ListeModules(false);
        QCOMPARE(lm.Liste, QStringLiteral("A1\rB1\rC1\r"));
        // idCour 2 matches A1's place in Ruches.Items (C1, B1, A1), not its place in the upward
        // Liste.
        QCOMPARE(lm.idCour, 2);
        lm = petit.ListeModules(true, petit.Ruches.GetByName(QStringLiteral("C1")));
        // With true and C1 passed, both the current hive A1 and C1 are left out.
        QCOMPARE(lm.Liste, QStringLiteral("B1\r"));

        petit.Ruches.Ranger();
        QCOMPARE(petit.Ruches.Items.at(0)->Pos, QPoint(10, 25));
        // Ranger starts at (10, 25) and steps 80 across: index 2 sits at 10 + 2 × 80 = 170.
        QCOMPARE(petit.Ruches.Items.at(2)->Pos, QPoint(170, 25));
        for (int i = 0; i < 9; ++i)
            NouvelleRuche(petit, QStringLiteral("D%1").arg(i));
        petit.Ruches.Ranger();
        // Ten hives fit in a row, so index 11 is row 1, column 1: (10 + 80, 25 + 80) = (90, 105).
        QCOMPARE(petit.Ruches.Items.at(11)->Pos, QPoint(90, 105));
    }

    // Dates 1, 2, 3 with visits only on 3: 1 and 2 go, each told.
    void nettoyageDesDates()
    {
        ScriptedDialogue ui;
        TOBox b;
        NouvelleRuche(b, QStringLiteral("R1"), u'R', {J(2025, 5, 3)});
        b.DatesVisit.PlaceEnOrdre(J(2025, 5, 1));
        b.DatesVisit.PlaceEnOrdre(J(2025, 5, 2));
        // Each removed date shows its own message, and Modified is set only when something was
        // removed.
        QCOMPARE(b.CleanUpDates(true), 2);
        QCOMPARE(b.DatesVisit.Items, QList<TJourDate>({J(2025, 5, 3)}));
        QVERIFY(b.Modified);
        QCOMPARE(ui.echanges("Message").size(), 2);
        // The last message shown concerns 1 May.
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Aucun évênement le 1er Mai 2025.\r\rDate supprimée."));
        b.Modified = false;
        QCOMPARE(b.CleanUpDates(true), 0);
        QVERIFY(!b.Modified);
        // DateActive holds only for a date still in DatesVisit.
        QVERIFY(b.DateActive(J(2025, 5, 3)));
        QVERIFY(!b.DateActive(J(2025, 5, 1)));
    }

    void changerOuSupprimerUneDate()
    {
        ScriptedDialogue ui;
        TOBox b;
        const TJourDate d0 = J(2025, 5, 10), d1 = J(2025, 5, 12), d2 = J(2025, 5, 20);
        TFigure* r1 = NouvelleRuche(b, QStringLiteral("R1"), u'R', {d0, d2});
        TFigure* r2 = NouvelleRuche(b, QStringLiteral("R2"), u'R', {d0});

        // The visit of d0 of R1 moves to d1; R2 still uses d0.
        QCOMPARE(b.ChangeOrDeleteDate(r1, d0, d1), 2);
        QCOMPARE(DatesDe(*r1), QList<TJourDate>({d1, d2}));
        // The moved visit's text gives "~" and the day it came from, 10.
        QCOMPARE(r1->Visites.Items.at(0).Texte(), QStringLiteral("~10"));
        // d0 stays in the list because R2 still has a visit on it.
        QCOMPARE(b.DatesVisit.Items, QList<TJourDate>({d0, d1, d2}));
        // Moving the only visit of d0 leaves d1 and takes d0 away.
        QCOMPARE(b.ChangeOrDeleteDate(r2, d0, d1), 2);
        QCOMPARE(b.DatesVisit.Items, QList<TJourDate>({d1, d2}));
        // Replaces the visit already there.
        QCOMPARE(b.ChangeOrDeleteDate(r1, d2, d1), 2);
        // Moving onto a date the hive already uses replaces that visit, so one is left, with text
        // "~20" from its former day.
        QCOMPARE(r1->Visites.Count(), 1);
        QCOMPARE(r1->Visites.Items.at(0).Texte(), QStringLiteral("~20"));
        QCOMPARE(b.DatesVisit.Items, QList<TJourDate>({d1}));
        // Deleting over every hive.
        QCOMPARE(b.ChangeOrDeleteDate(nullptr, d1, 0), 1);
        QVERIFY(r1->vide() && r2->vide());
        QVERIFY(b.DatesVisit.Items.isEmpty());
        QCOMPARE(b.ChangeOrDeleteDate(nullptr, d1, 0), 0);
        QVERIFY(ui.echanges().isEmpty());

        // A move to a date that cannot hold a visit loses nothing.
        TFigure* r3 = NouvelleRuche(b, QStringLiteral("R3"), u'R', {d0});
        // The move is refused with a single message, and the visit keeps d0.
        QCOMPARE(b.ChangeOrDeleteDate(r3, d0, J(2019, 5, 1)), 0);
        QCOMPARE(DatesDe(*r3), QList<TJourDate>({d0}));
        QCOMPARE(ui.echanges("Message").size(), 1);
    }

    void datesDUneRucheQuiPart()
    {
        ScriptedDialogue ui;
        TOBox b;
        const TJourDate a = J(2025, 4, 1), c = J(2025, 4, 2), x = J(2025, 4, 3);
        TFigure* r1 = NouvelleRuche(b, QStringLiteral("R1"), u'R', {a, c});
        NouvelleRuche(b, QStringLiteral("R2"), u'R', {c});
        // Only dates that no other hive uses leave DatesVisit: a goes, c stays for R2, while R1's
        // own visits are left for Cleanup.
        b.RetireDatesAbsentes(*r1);
        QCOMPARE(b.DatesVisit.Items, QList<TJourDate>({c}));

        // Visits whose date is not in the list, or invalid, are removed.
        TFigure* r3 = NouvelleRuche(b, QStringLiteral("R3"), u'R', {c, x});
        // x leaves DatesVisit while R3 still has a visit on it, and a 2018 visit is put first, so
        // Cleanup has both cases to remove.
        b.DatesVisit.DeleteDate(x);
        TVisData vieille;
        vieille.dw[0] = J(2018, 4, 3);
        r3->Visites.Items.prepend(vieille);
        b.Cleanup();
        QCOMPARE(DatesDe(*r3), QList<TJourDate>({c}));
        QCOMPARE(DatesDe(*r1), QList<TJourDate>({c}));
        const auto m = ui.echanges("Message");
        QCOMPARE(m.size(), 3);
        QCOMPARE(m.at(0).text, QStringLiteral("R3: Effacer 3/4/2025"));
        QCOMPARE(m.at(1).text, QStringLiteral("R3: Effacer 3/4/2018"));
        // R3's messages come before R1's, following the list order, and the dates are written
        // day/month/year.
        QCOMPARE(m.at(2).text, QStringLiteral("R1: Effacer 1/4/2025"));
    }

    void nouvelleAnnee()
    {
        TOBox b;
        const TJourDate vieux = J(2024, 9, 1), neuf = J(2025, 4, 1);
        TFigure* r1 = NouvelleRuche(b, QStringLiteral("R1"), u'R', {vieux, neuf});
        b.Modif.Place(vieux, QStringLiteral("R1"), u'c');
        b.Modif.Place(neuf, QStringLiteral("R1"), u'm');
        // The 2024 date goes from DatesVisit, Modif and R1's visits while the 2025 one stays; true
        // reports a removal, and the second call has none.
        QVERIFY(b.DelOldAn());
        QCOMPARE(b.DatesVisit.Items, QList<TJourDate>({neuf}));
        QCOMPARE(b.Modif.Dates, QList<TJourDate>({neuf}));
        QCOMPARE(DatesDe(*r1), QList<TJourDate>({neuf}));
        QVERIFY(!b.DelOldAn());

        TFigure* r2 = NouvelleRuche(b, QStringLiteral("R2"), u'R', {vieux, neuf});
        // ClearVisits drops R2's 2024 visit and keeps the 2025 one, returning false once nothing
        // is left to drop.
        QVERIFY(b.ClearVisits());
        QCOMPARE(DatesDe(*r2), QList<TJourDate>({neuf}));
        QVERIFY(!b.ClearVisits());
    }

    // The whole drawing moves; colour marks stay; nothing goes below 0.
    void deplacerLeDessin_data()
    {
        // dx and dy are asked for; sx and sy are the shift expected after the bounds, which is the
        // opposite of the one asked for.
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        QTest::addColumn<int>("sx");
        QTest::addColumn<int>("sy");
        QTest::newRow("libre") << 10 << 5 << -10 << -5;
        QTest::newRow("vers la droite") << -40 << -1 << 40 << 1;
        // The smallest x is 20 (the first segment) and the smallest y is 15 (the hive), so the
        // shift stops at -20, -15 and nothing goes below 0.
        QTest::newRow("borné à 0") << 500 << 500 << -20 << -15;
        // The largest x is 2000, so the shift stops at 32767 - 2000.
        QTest::newRow("borné à 32767") << -40000 << 0 << 32767 - 2000 << 0;
    }
    void deplacerLeDessin()
    {
        QFETCH(int, dx);
        QFETCH(int, dy);
        QFETCH(int, sx);
        QFETCH(int, sy);
        TOBox b;
        TFigure* F = NouvelleRuche(b, QStringLiteral("R1"));
        F->Pos = QPoint(100, 15);
        // A word with the 0x8000 bit begins a two-word colour mark that does not move; the other
        // words are x, y pairs.
        b.Segs.Items = {0x8000, 0x00FF, 20, 40, 2000, 60, 0x8012, 0x3456, 300, 300};
        // The first pair of Flood stays as it is, and only the point after it moves.
        b.Flood.Items = {0x0000, 0xFF00, 50, 60};
        // The text position packs x in the high 16 bits and y in the low 16: x is 30 and y is 700.
        b.Txt._add((quint32(30) << 16) | 700, QStringLiteral("Entrée"));
        b.DeplaceTout(dx, dy);
        QCOMPARE(F->Pos, QPoint(100 + sx, 15 + sy));
        const QList<quint16> segs = {0x8000, 0x00FF, quint16(20 + sx), quint16(40 + sy), quint16(2000 + sx),
                                     quint16(60 + sy), 0x8012, 0x3456, quint16(300 + sx), quint16(300 + sy)};
        QCOMPARE(b.Segs.Items, segs);
        QCOMPARE(b.Flood.Items, QList<quint16>({0x0000, 0xFF00, quint16(50 + sx), quint16(60 + sy)}));
        QCOMPARE(b.Txt.Items.at(0), (quint32(30 + sx) << 16) | quint32(700 + sy));
    }

    void gardesEtRucheCourante()
    {
        ScriptedDialogue ui;
        TOBox b;
        b.Nom = QStringLiteral("Bois");
        QVERIFY(b.Vide());
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Cette action ne peut être accomplie car le rucher\r\"Bois\" est vide.\r\r"
                                                   "Y mettre au moins une ruche."));
        QVERIFY(!b.FcourOk(true));
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Aucune ruche n'est sélectionnée\r\rPointer une ruche et recommencer."));

        TFigure* a1 = NouvelleRuche(b, QStringLiteral("A1"));
        TFigure* b1 = NouvelleRuche(b, QStringLiteral("B1"));
        QVERIFY(!b.Vide());
        QVERIFY(!b.RucheEnPlace());
        QVERIFY(b.FcourOk(true));
        // With no hive selected, FcourOk(true) takes the last of the list and reports it in the
        // status line.
        QCOMPARE(b.FCour, a1); // the last of the list
        QCOMPARE(ui.statuts().last(), QStringLiteral("La ruche \"A1\" est désignée par défaut"));

        QList<std::tuple<TFigure*, TFigure*, bool>> vus;
        // The callback gets the previous hive, the new one and a flag; it runs only when SetFCour
        // returns true.
        b.NouvelleCourante = [&vus](TFigure* x, TFigure* y, bool n) { vus.append({x, y, n}); };
        QVERIFY(!b.SetFCour(a1));
        QVERIFY(!b.SetFCour(nullptr));
        b.SelectionInterdite = true;
        // SetFCour refuses the hive already current, a null hive, and any hive while
        // SelectionInterdite is set.
        QVERIFY(!b.SetFCour(b1));
        b.SelectionInterdite = false;
        QVERIFY(b.SetFCour(b1));
        TFigure* nouvelle = NouvelleRuche(b, QStringLiteral("?"));
        nouvelle->Pos = QPoint(31, 0);
        QVERIFY(b.SetFCour(nouvelle));
        QCOMPARE(vus.size(), 2);
        QVERIFY(vus.at(0) == std::make_tuple(a1, b1, false));
        QVERIFY(vus.at(1) == std::make_tuple(b1, nouvelle, true));
        QVERIFY(b.RucheEnPlace());
        b.RetireRuche(nouvelle);
        // Removing the current hive leaves no current hive.
        QCOMPARE(b.FCour, nullptr);

        // Stored inverted: the first and fourth particularities.
        b1->PropRuche[PrParticularites] = quint8(~0b1001);
        QCOMPARE(TitreRuche(*b1), QStringLiteral("B1 ( couvre-cadres transparent, fond ventilé )"));
        // A1's title is its name alone.
        QCOMPARE(TitreRuche(*a1), QStringLiteral("A1"));

        // Entry 0 is unused, so rrSorte 1 to 3 indexes its text directly.
        const QStringList textes = {QString(), QStringLiteral("Les anciennes configurations ne sont plus modifiables."),
                                    QStringLiteral("En atelier, les ruches sont inhabitées."),
                                    QStringLiteral("Ce rucher n'existe pas réellement...")};
        for (int sorte = 1; sorte <= 3; ++sorte) {
            b.rrSorte = quint8(sorte);
            QVERIFY(b.NoModif());
            QCOMPARE(ui.dernierTexte(), textes.at(sorte));
        }
    }

    // Rearing sessions of the year up to a date, over every hive.
    void sessionsDElevage()
    {
        TOBox b;
        TFigure* r1 = NouvelleRuche(b, QStringLiteral("R1"));
        TFigure* r2 = NouvelleRuche(b, QStringLiteral("R2"));
        const auto elevage = [](TFigure* F, TJourDate d, bool e) {
            TVisite v;
            v.Clear(true);
            v.VisData.dw[0] = d;
            v.Pool = e ? QStringLiteral("E:0 1 x²") : QStringLiteral("N:2²");
            // A Pool beginning "E:" makes a rearing session; "N:" does not.
            F->Visites.PlaceEnOrdre(v);
        };
        elevage(r1, J(2024, 6, 1), true); // last year
        elevage(r1, J(2025, 5, 1), true);
        elevage(r1, J(2025, 6, 1), true);
        elevage(r1, J(2025, 6, 5), false);
        elevage(r2, J(2025, 5, 20), true);
        // Only the sessions up to that day count, in every hive.
        QCOMPARE(b.getNumElev(J(2025, 5, 1)), 1);
        QCOMPARE(b.getNumElev(J(2025, 5, 20)), 2);
        // On 5 June the 2025 sessions of 1 May, 20 May and 1 June count, 3, while the 2024 one and
        // the "N:" visit of that day do not.
        QCOMPARE(b.getNumElev(J(2025, 6, 5)), 3);
        QCOMPARE(b.getNumElev(J(2025, 4, 1)), 0);
    }

    // Swapping names keeps everything else with the symbols, records a step
    // and keeps the list in order.
    void permuter()
    {
        TOBox b;
        TFigure* a = NouvelleRuche(b, QStringLiteral("A1"), u'R', {J(2025, 5, 1)});
        TFigure* c = NouvelleRuche(b, QStringLiteral("C1"), u'T');
        a->Pos = QPoint(5, 5);
        b.Permuter(a, c);
        // The swap is recorded as one undo step.
        QCOMPARE(b.iUndo(), 1);
        QCOMPARE(a->NomR, QStringLiteral("C1"));
        QCOMPARE(a->Pos, QPoint(5, 5));
        QCOMPARE(a->Visites.Count(), 1);
        QCOMPARE(c->cTyp, QChar(u'T'));
        QCOMPARE(NomsDe(b), QStringList({"C1", "A1"}));
        // After the swap the list is re-sorted, so a, now named C1, comes first.
        QCOMPARE(b.Ruches.Items.at(0), a);
    }
};

TAVORIN_TEST(TestOperations)
#include "TestOperations.moc"
