// Colony evaluation without its window: the score and the perfect score
// with the user's importances, the ranked list (ties, no score at all,
// hives not evaluated), and the guide of each criterion from the visits.
#include "Jours.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "model/Figure.h"
#include "model/OBox.h"
#include "model/Visite.h"
#include "queens/Evaluation.h"

#include <QTest>

namespace {

// A hive starts not evaluated unless a grade byte is given; the byte goes into the evaluation
// property.
TFigure* Ruche(TOBox& b, const QString& nom, int octet = NonEvaluee)
{
    auto* F = new TFigure(&b);
    F->NomR = nom;
    F->PropRuche[ProprieteEvaluation] = quint8(octet);
    b.Ruches.Ajoute(F);
    return F;
}

// Packs three grades into one byte: production in bits 0-2, gentleness in bits 3-5 and cleanliness
// from bit 6, so cleanliness must stay at 3 or below to fit. Notes(2, 3, 1) = 2 + 24 + 64 = 90.
int Notes(int p, int d, int c)
{
    return p + 8 * d + 64 * c;
}

TVisite Visite(TJourDate d)
{
    TVisite v;
    v.Clear(true);
    v.VisData.dw[0] = d;
    return v;
}

// Keeps only the texts, so a whole guide compares as one list.
QStringList Textes(const QList<TLigneGuide>& g)
{
    QStringList t;
    for (const TLigneGuide& l : g)
        t << l.texte;
    return t;
}

} // namespace

class TestEvaluation : public QObject {
    Q_OBJECT
private slots:
    void init() { FixeDate(2025, 6, 15); }

    void classement_data()
    {
        QTest::addColumn<QList<int>>("importances");
        QTest::addColumn<QStringList>("noms");
        QTest::addColumn<QList<int>>("octets");
        QTest::addColumn<QStringList>("lignes");
        QTest::addColumn<int>("parfait");
        QTest::addColumn<bool>("histo");

        const QStringList noms{"A", "B", "C", "D"};
        const QList<int> octets{NonEvaluee, Notes(2, 3, 1), Notes(4, 4, 3), Notes(0, 0, 0)};
        // With importances 3, 2, 1 a score is 3 × production + 2 × gentleness + cleanliness. B,
        // Notes(2, 3, 1), scores 6 + 6 + 1 = 13; C, Notes(4, 4, 3), scores 12 + 8 + 3 = 23, the
        // perfect score. A, not evaluated, and D, graded all zero, go below the separator. Names
        // are right-aligned in four characters.
        QTest::newRow("factory importances")
            << QList<int>{3, 2, 1} << noms << octets << QStringList{"   C 23", "   B 13", "-------", "A", "D"} << 23
            << true;
        // Nothing counts: no separator, every hive in the apiary's order.
        QTest::newRow("importances 0 0 0")
            << QList<int>{0, 0, 0} << noms << octets << QStringList{"A", "B", "C", "D"} << 0 << false;
        // With 3, 3, 3, C scores 12 + 12 + 9 = 33 and B scores 6 + 9 + 3 = 18.
        QTest::newRow("importances 3 3 3")
            << QList<int>{3, 3, 3} << noms << octets << QStringList{"   C 33", "   B 18", "-------", "A", "D"} << 33
            << true;
        // Equal scores keep the apiary's order; a long name with a blank
        // overflows its field.
        QTest::newRow("ties")
            << QList<int>{3, 2, 1} << QStringList{"Ruche 12", "B", "A"}
            << QList<int>{Notes(2, 3, 1), Notes(4, 0, 1), Notes(2, 3, 1)}
            << QStringList{"Ruche 12 13", "   B 13", "   A 13", "-------"} << 23 << true;
        // B at Notes(1, 0, 0) scores 3. In these rows histo is set only where two or more hives
        // are ranked.
        QTest::newRow("one hive scored")
            << QList<int>{3, 2, 1} << QStringList{"A", "B"} << QList<int>{NonEvaluee, Notes(1, 0, 0)}
            << QStringList{"   B 3", "-------", "A"} << 23 << false;
    }
    void classement()
    {
        QFETCH(QList<int>, importances);
        QFETCH(QStringList, noms);
        QFETCH(QList<int>, octets);
        QFETCH(QStringList, lignes);
        QFETCH(int, parfait);
        QFETCH(bool, histo);
        TOBox b;
        for (int i = 0; i < noms.size(); ++i)
            Ruche(b, noms[i], octets[i]);
        const TImportances imp{quint8(importances[0]), quint8(importances[1]), quint8(importances[2])};
        const TClassement c = Classement(b, imp, nullptr);
        QStringList textes;
        for (const TLigneEval& l : c.lignes)
            textes << l.texte;
        QCOMPARE(textes, lignes);
        QCOMPARE(ScoreParfait(imp), parfait);
        QCOMPARE(c.histo, histo);
        // When hives are ranked the top of the scale is the best score plus 5, for example 23 + 5
        // = 28 in the factory row.
        if (c.classees)
            QCOMPARE(c.leMax, c.lignes.first().score + 5);
    }

    void notes()
    {
        // Notes(4, 3, 2) = 4 + 24 + 128 = 156; reading it and packing it again must give the same
        // byte.
        const TNotes n = LitNotes(quint8(Notes(4, 3, 2)));
        QCOMPARE(n.production, 4);
        QCOMPARE(n.douceur, 3);
        QCOMPARE(n.proprete, 2);
        QCOMPARE(int(OctetNotes(n)), Notes(4, 3, 2));
        // The perfect-hive text breaks its lines with '\r' and shows 23 for importances 3, 2, 1.
        QCOMPARE(TexteParfait({3, 2, 1}), QStringLiteral("Avec les critères choisis,\rune ruche parfaite\robtiendrait 23 points"));
    }

    void notesEnregistrees()
    {
        // Each grade and each cancel is one undo step and marks the apiary.
        TOBox b;
        TFigure* a = Ruche(b, QStringLiteral("A"));
        Evalue(b, *a, TNotes{2, 3, 1});
        QCOMPARE(int(a->PropRuche[ProprieteEvaluation]), Notes(2, 3, 1));
        QVERIFY(b.Modified);
        AnnuleEvaluation(b, *a);
        QCOMPARE(int(a->PropRuche[ProprieteEvaluation]), int(NonEvaluee));
        // One undo after the cancel brings back the byte 90; the hive is looked up again by name.
        QVERIFY(b.Undo());
        QCOMPARE(int(b.Ruches.GetByName(QStringLiteral("A"))->PropRuche[ProprieteEvaluation]), Notes(2, 3, 1));
    }

    void guideProduction()
    {
        TOBox b;
        TFigure* r = Ruche(b, QStringLiteral("R1"));
        // Two supers removed, with honey, pollen and propolis; provisions given.
        TVisite v = Visite(J(2025, 5, 1));
        v.VisData.db[16] = 2;
        v.VisData.dw[8] = Dec(12, 50);
        v.VisData.dw[4] = 100;
        v.VisData.dw[5] = 20;
        v.VisData.db[7] = 3;
        v.SetToken(QLatin1Char('B'), QStringLiteral("x"));
        r->Visites.PlaceEnOrdre(v);
        // A small super and "every super" removed: their honey does not count.
        v = Visite(J(2025, 5, 8));
        v.VisData.db[16] = 0x80 | 1;
        v.VisData.dw[8] = Dec(5);
        r->Visites.PlaceEnOrdre(v);
        v = Visite(J(2025, 5, 9));
        v.VisData.db[16] = 5;
        v.VisData.dw[8] = Dec(7);
        v.VisData.dw[4] = 50;
        r->Visites.PlaceEnOrdre(v);
        // Brood received, cells accepted, the population.
        v = Visite(J(2025, 6, 10));
        v.VisData.db[3] = 1;
        v.SetToken(QLatin1Char('A'), QStringLiteral("x"));
        v.SetToken(QLatin1Char('E'), QStringLiteral("1 S 123 10 _ 4 _ _"));
        v.VisData.db[25] = 3;
        r->Visites.PlaceEnOrdre(v);

        // The dated population line comes first, then what the hive gave and what it received,
        // each block after a blank line, with the click hint last. Dec(12, 50) shows as 12,5 kg,
        // and the 50 g of pollen from 9 May is absent, since the total stays at 100 g.
        QCOMPARE(Textes(Guide(*r, CritProduction)),
                 (QStringList{"10/6 Population: Normale", "", "R1 a déjà fourni :", "  3 cadres de provisions",
                              "  2 hausses soit 12,5 kg de miel", "  100 g de pollen", "  20 g de propolis",
                              "  4 cellules royales", "", "R1 a déjà reçu :", "  1 cadre de couvain", "",
                              "{Clic sur ligne datée pour plus de détails}"}));
    }

    void guideVide_data()
    {
        QTest::addColumn<int>("critere");
        QTest::newRow("production") << int(CritProduction);
        QTest::newRow("gentleness") << int(CritDouceur);
        QTest::newRow("cleanliness") << int(CritProprete);
    }
    void guideVide()
    {
        QFETCH(int, critere);
        TOBox b;
        TFigure* r = Ruche(b, QStringLiteral("R1"));
        // With no visit, each criterion gives the same text: two line breaks, then the
        // no-information note.
        QCOMPARE(TexteGuide(Guide(*r, critere)), QStringLiteral("\n\n{Aucune information}"));
    }

    void guideDouceur()
    {
        TOBox b;
        TFigure* r = Ruche(b, QStringLiteral("R1"));
        TVisite v = Visite(J(2025, 5, 1));
        v.Rem = QStringLiteral("Très calme aujourd'hui²abeilles douces");
        v.VisData.db[26] = 1;
        r->Visites.PlaceEnOrdre(v);
        v = Visite(J(2025, 5, 20));
        v.VisData.db[27] = 1 | 4;
        r->Visites.PlaceEnOrdre(v);
        const QList<TLigneGuide> g = Guide(*r, CritDouceur);
        // Remark lines come first, dated with the year and flagged as remarks, with ² read as a
        // space. The coded line follows with day and month only, and it keeps its visit date for
        // the click.
        QCOMPARE(Textes(g), (QStringList{"1/5/2025 tres calme aujourd'hui abeilles douces`",
                                         "1/5/2025 ujourd'hui abeilles douces`", "1/5 Abeilles calmes", "",
                                         "{Clic sur ligne datée pour plus de détails}"}));
        QVERIFY(g[0].remarque);
        QCOMPARE(g[2].date, J(2025, 5, 1));
        // The cleanliness guide gives a single line, for the visit of 20 May.
        QCOMPARE(Textes(Guide(*r, CritProprete)),
                 (QStringList{"20/5 Abeilles mortes sur planche d'envol, nombreuses devant la ruche", "",
                              "{Clic sur ligne datée pour plus de détails}"}));
    }
};

TAVORIN_TEST(TestEvaluation)
#include "TestEvaluation.moc"
