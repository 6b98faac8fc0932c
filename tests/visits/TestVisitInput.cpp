// The editor's controls as plain values: each family of controls gives its
// slots and tokens, and reading the visit back gives the same controls.
#include "Fabrique.h"
#include "ScriptedDialogue.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "settings/Config.h"
#include "visits/VisitInput.h"

#include <QTest>

namespace {

// The date every visit is encoded for, 15 June 2025.
const TJourDate D = J(2025, 6, 15);

// One family of controls set on an empty input.
VisitInput Famille(const QString& nom)
{
    // Plans starts as 16 empty strings, so the "plans" family can set indexes 0 and 8 directly.
    VisitInput in;
    in.Date = D;
    in.Plans = QStringList(16, QString());
    if (nom == u"reine") {
        // Bits 1 and 3 give 10 (w1=10), and 1 | (1 << 5) gives 33 (b31=33).
        in.Reine = (1 << 1) | (1 << 3);
        in.NumeroReine = QStringLiteral("1234");
        in.Couvain = 1 | (1 << 5);
    } else if (nom == u"abeilles") {
        in.Population = 3;
        in.Comportement = 6;
        in.Mortes = 5;
    } else if (nom == u"essaim") {
        in.TailleEssaim = 4;
        in.SorteEssaim = 1;
        in.ProvenanceEssaim = 1;
        in.RucheEssaim = QStringLiteral("R12");
    } else if (nom == u"ruche") {
        in.Poids = QStringLiteral("12,05");
        in.Mouvement = 2;
        in.Corps = 5;
        in.Hausses = 6;
        in.Haussette = true;
        in.Grilles = 1;
    } else if (nom == u"récolte") {
        in.Miel = QStringLiteral("8,5");
        in.SorteMiel = 18;
        in.Pollen = QStringLiteral("150");
        in.Propolis = QStringLiteral("20");
        in.GeleeRoyale = QStringLiteral("30");
    } else if (nom == u"hivernage") {
        in.GrilleEntree = 1;
        in.Isolation = 2;
        in.CauseMort = 3;
    } else if (nom == u"cadres") {
        in.CadresOccupes = 8;
        in.PartitionGauche = 2;
        in.PartitionDroite = 11;
        in.CireGaufree = 2;
        in.Amorce = true;
        in.Jambage = true;
        in.Construits = 1;
        in.PositionsCire = QStringLiteral("2,8");
        in.CouvainVu = 15;
        in.ProvisionVue = 4;
    } else if (nom == u"transferts") {
        in.CouvainAjout = 2;
        in.SourcesCouvain = QStringLiteral("R12");
        in.CouvainEnleve = 1;
        in.AbeillesRetirees = true;
        in.CiblesCouvain = QStringLiteral("T1,R12");
        in.ProvisionAjout = 1;
        in.SourcesProvision = QStringLiteral("T1");
        in.ProvisionEnleve = 3;
        in.CiblesProvision = QStringLiteral("R12");
    } else if (nom == u"apport") {
        in.Nourriture = QStringLiteral("2,5");
        in.SorteNourriture = 1;
        in.Action = 1;
        in.Maladie = 5;
        in.Dose = QStringLiteral("2");
        in.Medicament = 4;
        in.ReineTraitement = 1;
    } else if (nom == u"varroa") {
        in.Varroas = QStringLiteral("12");
        in.JoursVarroa = QStringLiteral("7");
        in.SuiteTraitement = true;
    } else if (nom == u"élevage") {
        in.Session = QStringLiteral("3");
        in.Couveuse = true;
        in.Souche = QStringLiteral("B5");
        in.Greffees = QStringLiteral("20");
        in.Acceptees = QStringLiteral("15");
        in.Destinations = QStringLiteral("T1 et T2\nN3");
    } else if (nom == u"remarques") {
        in.Remarques = QStringLiteral("Calmes\r\nbelle ponte");
    } else if (nom == u"météo") {
        in.Temperature = QStringLiteral("-5");
        in.Ciel = 2;
        in.Vent = 3;
        in.DirectionVent = 4;
        in.Sol = 1;
    } else if (nom == u"division") {
        in.Division = QStringList{QStringLiteral("T1: 2CC, 1CP, reine depuis un oeuf du CC"),
                                  QStringLiteral("T2: 1CV, reine nouvelle, introduite")};
    } else if (nom == u"plans") {
        in.Plans[0] = QStringLiteral("|ccmm|");
        in.Plans[8] = QStringLiteral("mmm");
    }
    return in;
}

// Two visits match when both slot arrays, Pool and Rem are equal.
bool MemeVisite(const TVisite& a, const TVisite& b)
{
    return a.VisData.db == b.VisData.db && a.VisData.dw == b.VisData.dw && a.Pool == b.Pool && a.Rem == b.Rem;
}

} // namespace

class TestVisitInput : public QObject {
    Q_OBJECT

private slots:
    // Settings are reset before every row so that each starts from the same configuration.
    void init() { ReinitialiseTS(); }

    // Columns: the family to set, the slots it should write in FabriqueVisite's spec, and the
    // expected tokens as "letter=value".
    void allerRetour_data()
    {
        QTest::addColumn<QString>("famille");
        QTest::addColumn<QString>("cases");   // the slots the family writes
        QTest::addColumn<QStringList>("tokens");

        QTest::newRow("reine") << "reine" << "w1=10 w2=1234 b31=33" << QStringList();
        QTest::newRow("abeilles") << "abeilles" << "b25=3 b26=6 b27=5" << QStringList();
        QTest::newRow("essaim") << "essaim" << "" << QStringList{u"N=Très gros essaim secondaire enruché, en provenance supposée de R12"_qs};
        QTest::newRow("ruche") << "ruche" << "w6=0x850C b24=2 b15=0x85 b16=0x86 b17=1" << QStringList();
        QTest::newRow("récolte") << "récolte" << "w8=0x0508 b11=18 w4=150 w5=20 b18=30" << QStringList();
        QTest::newRow("hivernage") << "hivernage" << "b30=57" << QStringList();
        QTest::newRow("cadres") << "cadres" << "b8=8 b0=2 b1=11 b9=0xC2 b10=1 b2=15 b5=4" << QStringList{u"G=2,8"_qs};
        QTest::newRow("transferts") << "transferts" << "b3=2 b4=0x81 b6=1 b7=3"
                                    << QStringList{u"A=R12"_qs, u"C=T1,R12"_qs, u"M=T1"_qs, u"B=R12"_qs};
        QTest::newRow("apport") << "apport" << "w9=0x0502 b12=1 b14=0x85 w7=2 b13=4 b32=1 w1=256" << QStringList();
        QTest::newRow("varroa") << "varroa" << "w3=0x800C b28=0x87" << QStringList();
        QTest::newRow("élevage") << "élevage" << ""
                                 << QStringList{QStringLiteral("E=0 3 %1 B5 20 15 X T1 et T2£N3").arg(D)};
        QTest::newRow("remarques") << "remarques" << "" << QStringList();
        QTest::newRow("météo") << "météo" << "b19=0x85 b20=2 b21=3 b23=4 b22=1" << QStringList();
        QTest::newRow("division") << "division" << ""
                                  << QStringList{u"D=T1: 2CC, 1CP, reine depuis un oeuf du CC£T2: 1CV, reine nouvelle, introduite"_qs};
        QTest::newRow("plans") << "plans" << "" << QStringList{u"P=|ccmm|++++++++mmm"_qs};
    }
    void allerRetour()
    {
        QFETCH(QString, famille);
        QFETCH(QString, cases);
        QFETCH(QStringList, tokens);
        ScriptedDialogue ui;
        const VisitInput in = Famille(famille);
        TVisite v;
        QVERIFY(Encode(in, v, QStringLiteral("R1")).ok);

        // The slots of the family, everything else empty, brood and dead bees
        // always written.
        TVisite attendu = FabriqueVisite(QStringLiteral("b31=0 b27=0 ") + cases, tokens,
                                         famille == u"remarques" ? in.Remarques : QString(), D);
        QCOMPARE(v.VisData.db, attendu.VisData.db);
        QCOMPARE(v.VisData.dw, attendu.VisData.dw);
        // t.at(0) is the token letter and mid(2) skips "X=". The stored token is compared with
        // every '~' removed.
        for (const QString& t : tokens)
            QCOMPARE(v.GetToken(t.at(0)).remove(u'~'), t.mid(2));
        QCOMPARE(v.GetRem(), attendu.GetRem());

        // Read back, the same controls make the same visit.
        const VisitInput lu = Fill(v);
        TVisite w;
        QVERIFY(Encode(lu, w, QStringLiteral("R1")).ok);
        QVERIFY(MemeVisite(v, w));
        QVERIFY(ui.echanges().isEmpty());
    }

    // A list showing nothing writes nothing; an encoding replaces a previous
    // one but keeps the tokens no control owns.
    void rienEtJetonsEtrangers()
    {
        // The visit already holds slots 25 and 20 and the tokens H and N.
        TVisite v = FabriqueVisite(QStringLiteral("b25=3 b20=1"), {u"H=vieux"_qs, u"N=Gros essaim primaire enruché"_qs});
        VisitInput in;
        in.Date = D;
        // Empty input writes 255 where a list shows nothing and 0 for brood. H stays because no
        // control owns it; N, which the swarm controls own, is dropped.
        Encode(in, v, QStringLiteral("R1"));
        QCOMPARE(int(v.VisData.db[25]), 255);
        QCOMPARE(int(v.VisData.db[20]), 255);
        QCOMPARE(int(v.VisData.db[31]), 0);
        QCOMPARE(v.GetToken(u'H'), QStringLiteral("vieux"));
        QCOMPARE(v.GetToken(u'N'), QString());
    }

    // Typed numbers out of range are refused and reported.
    void nombres_data()
    {
        QTest::addColumn<QString>("champ");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("message");
        QTest::newRow("poids 255") << "poids" << "255" << "Ce nombre doit être compris entre 0 et 254";
        QTest::newRow("varroas 5001") << "varroas" << "5001" << "Ce nombre doit être compris entre 0 et 5000";
        QTest::newRow("pollen lettres") << "pollen" << "12a" << "Mauvaise valeur numérique : 12a";
        QTest::newRow("température 51") << "temperature" << "51" << "Ce nombre doit être compris entre 0 et 50";
    }
    void nombres()
    {
        QFETCH(QString, champ);
        QFETCH(QString, texte);
        QFETCH(QString, message);
        ScriptedDialogue ui;
        VisitInput in;
        in.Date = D;
        if (champ == u"poids")
            in.Poids = texte;
        else if (champ == u"varroas")
            in.Varroas = texte, in.JoursVarroa = QStringLiteral("7");
        else if (champ == u"pollen")
            in.Pollen = texte;
        else
            in.Temperature = texte;
        TVisite v;
        // Encode fails and shows the message. Afterwards the weight, varroa and temperature slots
        // hold 0, 0 and 255.
        QVERIFY(!Encode(in, v, QStringLiteral("R1")).ok);
        QCOMPARE(ui.dernierTexte(), message);
        QCOMPARE(v.VisData.dw[6], quint16(0));
        QCOMPARE(v.VisData.dw[3], quint16(0));
        QCOMPARE(int(v.VisData.db[19]), 255);
    }

    // Older values are read into today's controls.
    void valeursAnciennes()
    {
        // Old values are read into today's controls: b15=1 reads as Corps 4, and b28=5 with w3=20
        // reads as 7 days and 20 varroas.
        const VisitInput in = Fill(FabriqueVisite(QStringLiteral("b15=1 b28=5 w3=20")));
        QCOMPARE(in.Corps, 4);
        QCOMPARE(in.JoursVarroa, QStringLiteral("7"));
        QCOMPARE(in.Varroas, QStringLiteral("20"));
        TVisite v;
        Encode(in, v, QStringLiteral("R1"));
        // Encoding again writes today's forms, 0x84 and 0x87.
        QCOMPARE(int(v.VisData.db[15]), 0x84);
        QCOMPARE(int(v.VisData.db[28]), 0x87);
    }
};

// Registers the class with the test runner; the moc include is needed because Q_OBJECT is declared
// in this .cpp.
TAVORIN_TEST(TestVisitInput)
#include "TestVisitInput.moc"
