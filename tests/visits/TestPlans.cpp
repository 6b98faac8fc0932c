// Frame plans: element strings, the visit plan string, the old form, and
// the previous plan of a hive.
#include "Fabrique.h"
#include "TestRegistry.h"
#include "model/Figure.h"
#include "visits/PlansCadres.h"

#include <QTest>

class TestPlans : public QObject {
    Q_OBJECT
private slots:
    void codes()
    {
        // SortesCadres is in the same order as CodesCadres, entry for entry.
        QCOMPARE(SortesCadres().size(), size_t(CodesCadres.size()));
        for (int i = 0; i < CodesCadres.size(); ++i)
            QCOMPARE(SortesCadres()[i].code, CodesCadres.at(i));
        QCOMPARE(CodeSuivant(QLatin1Char(' ')), QLatin1Char('|'));
        QCOMPARE(CodeSuivant(QLatin1Char('|')), QLatin1Char('v'));
        // The cycle wraps: "e" leads back to blank.
        QCOMPARE(CodeSuivant(QLatin1Char('e')), QLatin1Char(' '));
        QCOMPARE(getIdColor(65535), 7);
        // A value that is not in the table gives -1, and an unknown code gives the fallback colour
        // value shown below it.
        QCOMPARE(getIdColor(12345), -1);
        QCOMPARE(CouleurCadre(QLatin1Char('?')), quint32(16777215));
    }

    void chaineDePlans_data()
    {
        QTest::addColumn<QStringList>("elements");
        QTest::addColumn<QString>("chaine");
        QTest::addColumn<bool>("valide");
        // Elements are joined with "+". Trailing blanks in each element and trailing empty
        // elements are dropped, while leading blanks are kept. Element 8 follows eight "+" signs.
        QTest::newRow("corps 1 seul") << QStringList{"ccm  "} << "ccm" << true;
        QTest::newRow("deux corps") << QStringList{"ccm", "mm   ", "", ""} << "ccm+mm" << true;
        QTest::newRow("un seul cadre garde") << QStringList{"g"} << "g" << true;
        QTest::newRow("hausse 1")
            << QStringList{"c", "", "", "", "", "", "", "", "mm"} << "c++++++++mm" << true;
        // A plan made only of blanks and partitions is not valid.
        QTest::newRow("blancs et partitions") << QStringList{"|  |", " "} << "|  |" << false;
        QTest::newRow("vide") << QStringList{"   ", ""} << "" << false;
        QTest::newRow("blanc en tete garde") << QStringList{"  c"} << "  c" << true;
    }
    void chaineDePlans()
    {
        QFETCH(QStringList, elements);
        QFETCH(QString, chaine);
        QFETCH(bool, valide);
        QCOMPARE(PlansToStr(elements), chaine);
        QCOMPARE(PlanValide(chaine), valide);
        if (!valide)
            return;
        // Back to 16 elements, each as stored.
        const QStringList e = ElementsPlan(chaine);
        QCOMPARE(e.size(), NbElementsPlan);
        QCOMPARE(PlansToStr(e), chaine);
    }

    void planInvalideRetireLeToken()
    {
        TVisite v = FabriqueVisite({}, {u"P=ccm"_qs, u"G=2"_qs});
        // An invalid plan removes the P token and leaves the G token in the pool.
        QVERIFY(!EcritPlans(v, {u"| |"_qs, u"  "_qs}));
        QCOMPARE(v.Pool, u"G:2²"_qs);
        // "c  " becomes "c", the empty element 1 leaves "++", and "m" is element 2.
        QVERIFY(EcritPlans(v, {u"c  "_qs, u""_qs, u"m"_qs}));
        QCOMPARE(v.GetToken(QLatin1Char('P')), u"c++m"_qs);
    }

    void completeALaLargeur_data()
    {
        QTest::addColumn<int>("element");
        QTest::addColumn<QString>("plan");
        QTest::addColumn<QString>("montre");
        QTest::newRow("corps de 10") << 0 << "cccmm" << "cccmm     ";
        QTest::newRow("hausse de 9") << 8 << "mm" << "mm       ";
        QTest::newRow("deja plein") << 0 << "cccccccccc" << "cccccccccc";
    }
    void completeALaLargeur()
    {
        QFETCH(int, element);
        QFETCH(QString, plan);
        QFETCH(QString, montre);
        // PlanComplet pads the plan with blanks up to the element's width. LargeurElement uses the
        // body width below element 8 and the super width from element 8 up.
        QCOMPARE(PlanComplet(plan, LargeurElement(element, 10, 9)), montre);
        // A body width of 0 and a super width of 13 fall back to 10 and 9.
        QCOMPARE(LargeurElement(element, 0, 13), element < 8 ? 10 : 9);
    }

    void ancienFormat_data()
    {
        QTest::addColumn<QString>("ancien");
        QTest::addColumn<int>("corps");
        QTest::addColumn<QString>("actuel");
        // In the old form "-" separates the elements. The first corps pieces are bodies, and the
        // next piece starts at element 8. In "c-c-mm-m" with 2 bodies, "c+c" ends at element 1,
        // seven "+" reach 8 for "mm", and "+m" is element 9.
        QTest::newRow("pas ancien") << "ccm+mm" << 1 << "ccm+mm";
        QTest::newRow("un corps une hausse") << "vccm-mm" << 1 << "vccm++++++++mm";
        QTest::newRow("deux corps sans hausse") << "ccc-mm" << 2 << "ccc+mm";
        QTest::newRow("separateur final") << "ccc-mm-" << 2 << "ccc+mm";
        QTest::newRow("deux corps deux hausses") << "c-c-mm-m" << 2 << "c+c+++++++mm+m";
        // A full body followed by the super without "-": cut at 10 frames.
        QTest::newRow("corps plein colle") << "ccccccccccmmm-" << 1 << "cccccccccc++++++++mmm";
        // Two supers of 9 stuck together are cut at the super's width.
        QTest::newRow("hausses collees") << "c-mmmmmmmmmpp" << 1 << "c++++++++mmmmmmmmm+pp";
    }
    void ancienFormat()
    {
        QFETCH(QString, ancien);
        QFETCH(int, corps);
        QFETCH(QString, actuel);
        // The bodies are 10 frames wide and the supers 9.
        QCOMPARE(actOldFormat(ancien, corps, 10, 9), actuel);
    }

    void decalage_data()
    {
        QTest::addColumn<QString>("plan");
        QTest::addColumn<int>("sens");
        QTest::addColumn<bool>("fait");
        QTest::addColumn<QString>("apres");
        // Shifting within a width of 10 fails when frame 0 is taken going left, or when all 10
        // frames are used going right.
        QTest::newRow("gauche") << " ccm" << -1 << true << "ccm";
        QTest::newRow("gauche bloque") << "ccm" << -1 << false << "ccm";
        QTest::newRow("droite") << "ccm" << 1 << true << " ccm";
        QTest::newRow("droite bloque") << "cccccmmmmm" << 1 << false << "cccccmmmmm";
    }
    void decalage()
    {
        QFETCH(QString, plan);
        QFETCH(int, sens);
        QFETCH(bool, fait);
        QFETCH(QString, apres);
        QCOMPARE(DecalChars(plan, sens, 10), fait);
        QCOMPARE(plan, apres);
    }

    void clicCycleEtComplete()
    {
        QString p = QStringLiteral("c");
        // CycleCadre pads with blanks up to the frame it cycles, so "c" becomes "c  |".
        CycleCadre(p, 3);
        QCOMPARE(p, QStringLiteral("c  |"));
        CycleCadre(p, 3);
        QCOMPARE(p, QStringLiteral("c  v"));
        CycleCadre(p, 0);
        // "c" cycles on to "n".
        QCOMPARE(p, QStringLiteral("n  v"));
        // Frame 12 is past the plan, which stays unchanged.
        PoseCadre(p, 12, QLatin1Char('m'));
        QCOMPARE(p, QStringLiteral("n  v"));
    }

    void depuisPartitions_data()
    {
        QTest::addColumn<int>("cadres");
        QTest::addColumn<int>("gauche");
        QTest::addColumn<int>("droite");
        QTest::addColumn<QString>("plan");
        // Positions 2 and 9 put "|" at indexes 1 and 8. With a size of 0 the plan is 12 wide. The
        // pairs 9/0 and 0/2 give an all-blank plan.
        QTest::newRow("deux partitions") << 10 << 2 << 9 << " |      | ";
        QTest::newRow("gauche trop loin") << 10 << 9 << 0 << "          ";
        QTest::newRow("droite trop pres") << 10 << 0 << 2 << "          ";
        QTest::newRow("taille inconnue") << 0 << 1 << 12 << "|          |";
    }
    void depuisPartitions()
    {
        QFETCH(int, cadres);
        QFETCH(int, gauche);
        QFETCH(int, droite);
        QFETCH(QString, plan);
        QCOMPARE(PlanDepuisPartitions(cadres, gauche, droite), plan);
    }

    void planPrecedentConvertiEnEntier()
    {
        TFigure r;
        r.reSet(0);
        // Newest visit with a plan is an old-form one: its super plan is
        // element 8 only once the whole string is converted.
        TVisite a = FabriqueVisite({}, {u"P=cc+mm"_qs}, {}, J(2025, 5, 1));
        TVisite b = FabriqueVisite({}, {u"P=vccm-pp"_qs}, {}, J(2025, 6, 1));
        TVisite c = FabriqueVisite(QStringLiteral("b8=3"), {}, {}, J(2025, 6, 5));
        r.Visites.PlaceEnOrdre(a);
        r.Visites.PlaceEnOrdre(b);
        r.Visites.PlaceEnOrdre(c);
        // Each element comes from the newest visit that has it, and the 6/5 visit without a plan
        // is skipped. Element 8 "pp" only exists once "vccm-pp" is converted. Element 1 falls back
        // to "mm" from the May visit, and element 9 is empty in every visit.
        QCOMPARE(PlanPrecedent(r, 0), QStringLiteral("vccm"));
        QCOMPARE(PlanPrecedent(r, 8), QStringLiteral("pp"));
        QCOMPARE(PlanPrecedent(r, 1), QStringLiteral("mm"));
        QCOMPARE(PlanPrecedent(r, 9), QString());
    }

    void suggestion()
    {
        TFigure r;
        r.reSet(0);
        r.PropRuche[PrPartitionGauche] = 2;
        // No plan yet: first body page only, from the partitions.
        TSuggestionPlan s = SuggestionPlan(r, 0, -1, 9, false);
        QCOMPARE(s.plan, QStringLiteral(" |      | "));
        QCOMPARE(s.libelle, u"Construire plan depuis partition: \" |      | \""_qs);
        QCOMPARE(s.aide, u"Pour démarrer un nouveau plan de ruche"_qs);
        // The visit removes the left partition.
        QCOMPARE(SuggestionPlan(r, 0, 0, -1, false).plan, QString(10, QLatin1Char(' ')));
        // A page other than 0, or a true last argument while no plan exists, gives no suggestion.
        QVERIFY(SuggestionPlan(r, 1, -1, -1, false).libelle.isEmpty());
        QVERIFY(SuggestionPlan(r, 0, -1, -1, true).libelle.isEmpty());

        r.Visites.PlaceEnOrdre(FabriqueVisite({}, {u"P=ccm"_qs}, {}, J(2024, 9, 1)));
        s = SuggestionPlan(r, 0, -1, -1, true);
        QCOMPARE(s.libelle, u"Reproduire précédent: \"ccm\""_qs);
        QCOMPARE(s.aide, u"Cliquer si le plan n'a pas (trop) changé"_qs);
        QCOMPARE(s.plan, QStringLiteral("ccm"));
    }

    void historiqueDesPlans()
    {
        TFigure r;
        r.reSet(0);
        r.Visites.PlaceEnOrdre(FabriqueVisite({}, {u"P=c"_qs}, {}, J(2024, 9, 1)));
        r.Visites.PlaceEnOrdre(FabriqueVisite({}, {}, {}, J(2025, 4, 1)));
        r.Visites.PlaceEnOrdre(FabriqueVisite({}, {u"P=m"_qs}, {}, J(2025, 5, 1)));
        // Indexes are visit positions, listed newest first. The April 2025 visit has no plan and
        // is left out.
        QCOMPARE(VisitesAvecPlans(r, {25}), QList<int>{2});
        QCOMPARE(VisitesAvecPlans(r, {24, 25}), (QList<int>{2, 0}));
        // The two-digit year is shown with 2000 added, and the flag picks the wording.
        QCOMPARE(TitreAnneePlans(u"R1"_qs, 25, true), u" Evolution de R1 en 2025 "_qs);
        QCOMPARE(TitreAnneePlans(u"R1"_qs, 5, false), u" Aucun plan pour R1 en 2005 "_qs);
    }
};

TAVORIN_TEST(TestPlans)
#include "TestPlans.moc"
