// The visit written out as text: each group from its cases, then one whole
// visit.
#include "Fabrique.h"
#include "TestRegistry.h"
#include "TestData.h"
#include "settings/Config.h"
#include "visits/Synthese.h"

#include <QTest>

// Checks the text Decode writes for a visit. Texte joins the returned lines with '\n', so a whole
// multi-line result compares against one expected string. An empty list gives an empty string.
class TestSynthese : public QObject {
    Q_OBJECT

    static QString Texte(const QStringList& l) { return l.join(QLatin1Char('\n')); }

    // Decoding context for hive R12. RucherDe knows only B7, in apiary "Bas", and gives an empty
    // name for any other hive. So in the rows that print hive names, B7 shows "(Bas)" and R3 shows
    // nothing.
    static TContexteSynthese Contexte()
    {
        TContexteSynthese c;
        c.Ruche = QStringLiteral("R12");
        c.RucherDe = [](const QString& nom) { return nom == QStringLiteral("B7") ? QStringLiteral("Bas") : QString(); };
        return c;
    }

private slots:
    // Reset before every slot, since miellUtilisateurAjoutes writes TS().AutresMiels and a later
    // slot must not see those honeys.
    void init() { ReinitialiseTS(); }

    // Slot values of one group -> its lines, in history mode (no title).
    void groupes_data()
    {
        // Space-separated slot assignments for FabriqueVisite. bN sets the byte VisData.db[N], as
        // miellUtilisateurAjoutes shows by changing db[11] in place of b11.
        QTest::addColumn<QString>("cases");
        QTest::addColumn<QStringList>("tokens");
        QTest::addColumn<QString>("attendu");

        // Bees
        QTest::newRow("reine et numero") << "w1=6 w2=12" << QStringList()
                                         << ":Abeilles\n    Reine vue, marquée  n°12    ";
        // Number 65535 is not printed, and w1=1 reads "non trouvée".
        QTest::newRow("reine numero aucun") << "w1=1 w2=65535" << QStringList() << ":Abeilles\n    Reine non trouvée";
        QTest::newRow("couvain sans parentheses") << "b31=7" << QStringList()
                                                  << ":Abeilles\n    Ponte fraiche vue, CR vues, CR enlevées";
        QTest::newRow("couvain ancien marqueur") << "b31=0x89" << QStringList()
                                                 << ":Abeilles\n    Ponte fraiche vue";
        QTest::newRow("CR grignotees") << "b31=0x82" << QStringList()
                                       << ":Abeilles\n    CR vues, CR grignotée";
        // A zero value writes no line at all, not even the ":Abeilles" heading. An expected empty
        // string marks every such row.
        QTest::newRow("couvain zero") << "b31=0" << QStringList() << "";
        QTest::newRow("population comportement mortes")
            << "b25=3 b26=5 b27=5" << QStringList()
            << ":Abeilles\n    Population: Normale\n    Abeilles rentrent du pollen\n"
               "    Abeilles mortes: sur planche d'envol, nombreuses devant la ruche";
        QTest::newRow("essaim") << "" << QStringList{u"N=Gros essaim primaire enruché"_qs}
                                << ":Abeilles\n    Gros essaim primaire enruché";

        // Hive
        QTest::newRow("poids zero apres virgule") << "w6=0x850C" << QStringList() << ":Ruche\n    Poids: 12,05 kg";
        QTest::newRow("mouvement") << "b24=5" << QStringList() << ":Ruche\n    Ruche encavée";
        // Old and current encodings coexist: old code 1 gives 1 body removed and old code 5 gives
        // 2 removed, while 0x81 reads as 2 bodies added.
        QTest::newRow("corps ancien 1") << "b15=1" << QStringList() << ":Ruche\n    1 corps retiré";
        QTest::newRow("corps ancien 5") << "b15=5" << QStringList() << ":Ruche\n    2 corps retirés";
        QTest::newRow("corps actuel") << "b15=0x81" << QStringList() << ":Ruche\n    2 corps ajoutés";
        QTest::newRow("haussettes") << "b16=0x86" << QStringList() << ":Ruche\n    2 haussettes ajoutées";
        QTest::newRow("hausse retiree") << "b16=1" << QStringList() << ":Ruche\n    1 hausse retirée";
        QTest::newRow("toutes retirees") << "b16=5" << QStringList() << ":Ruche\n    Toutes hausses retirées";
        // Kind 0 and no kind at all give the same plain honey line. An unknown kind such as 200
        // falls back to it as well.
        QTest::newRow("miel toutes fleurs") << "w8=3 b11=0" << QStringList() << ":Ruche\n    Miel récolté: 3 kg";
        QTest::newRow("miel sans sorte") << "w8=3" << QStringList() << ":Ruche\n    Miel récolté: 3 kg";
        QTest::newRow("miel d'acacia") << "w8=0x050C b11=4" << QStringList()
                                       << ":Ruche\n    Miel d'acacia récolté: 12,5 kg";
        QTest::newRow("miel d'ete") << "w8=8 b11=2" << QStringList() << ":Ruche\n    Miel d'été récolté: 8 kg";
        QTest::newRow("miel de lavande") << "w8=8 b11=18" << QStringList()
                                         << ":Ruche\n    Miel de lavande récolté: 8 kg";
        QTest::newRow("miel sorte inconnue") << "w8=8 b11=200" << QStringList() << ":Ruche\n    Miel récolté: 8 kg";
        QTest::newRow("recoltes") << "w4=150 w5=20 b18=30" << QStringList()
                                  << ":Ruche\n    Pollen récolté: 150 g\n    Propolis récoltée: 20 g\n"
                                     "    Gelée royale récoltée: 30 g";
        // A royal jelly value of 0 is out of range, so it gives no line and no heading.
        QTest::newRow("gelee hors bornes") << "b18=0" << QStringList() << "";
        QTest::newRow("grille a reine") << "b17=3" << QStringList() << ":Ruche\n    Toutes GAR retirées";
        // One slot gives three lines here, including the named cause. Value 16 below gives the
        // death line with no cause.
        QTest::newRow("hivernage") << "b30=41" << QStringList()
                                   << ":Ruche\n    Grille d'entrée placée\n    Isolation allégée\n"
                                      "    Mort constatée, causée par \"Famine\"";
        QTest::newRow("mort cause inconnue") << "b30=16" << QStringList() << ":Ruche\n    Mort constatée";
        QTest::newRow("hivernage zero") << "b30=0" << QStringList() << "";

        // Frames
        QTest::newRow("occupes") << "b8=1" << QStringList() << ":Cadres\n    1 cadre occupé par les abeilles";
        QTest::newRow("partitions") << "b0=0 b1=9" << QStringList()
                                    << ":Cadres\n    Partition gauche enlevée\n"
                                       "    Partition droite placée en position 9";
        // The count and kind come from b9 and the positions from the G token. 0x40 alone carries
        // no count and prints nothing.
        QTest::newRow("cire jambage") << "b9=0x42" << QStringList{u"G=2,8"_qs}
                                      << ":Cadres\n    2 cadres de cire gaufrée et jambage ajoutés en position 2,8";
        QTest::newRow("amorce") << "b9=0x81" << QStringList() << ":Cadres\n    1 cadre avec amorce ajouté";
        QTest::newRow("cire seulement bits") << "b9=0x40" << QStringList() << "";
        QTest::newRow("batis") << "b10=3" << QStringList{u"G=1"_qs}
                               << ":Cadres\n    3 cadres construits ajoutés en position 1";
        QTest::newRow("couvain vu") << "b2=3" << QStringList() << ":Cadres\n    3 cadres de couvain vus";
        // 13, 14 and 15 stand for a quarter, two quarters and a half of a brood frame, each with
        // its own singular or plural wording.
        QTest::newRow("couvain quart") << "b2=13" << QStringList() << ":Cadres\n    1/4 de cadre de couvain vu";
        QTest::newRow("couvain 2 quarts") << "b2=14" << QStringList()
                                          << ":Cadres\n    2 x 1/4 de cadres de couvain vus";
        QTest::newRow("couvain demi") << "b2=15" << QStringList() << ":Cadres\n    1/2 cadre de couvain vu";
        // Explicit zero counts print the "Aucun" lines marked with a leading '.' and trailing
        // '..'. A zero brood flag b31, by contrast, prints nothing.
        QTest::newRow("aucun couvain") << "b2=0 b5=0" << QStringList()
                                       << ":Cadres\n.   Aucun couvain vu..\n.   Aucune provision vue..";
        QTest::newRow("importes") << "b3=2" << QStringList{u"A=R1,R2"_qs}
                                  << ":Cadres\n    2 cadres de couvain importés de R1,R2";
        // A name holding a blank drops the whole list, so the line ends without "de".
        QTest::newRow("noms avec blanc") << "b3=1" << QStringList{u"A=R 1"_qs}
                                         << ":Cadres\n    1 cadre de couvain importé";
        // Without a count the wording falls back to "Cadres(s) ... importé(s)" with the names,
        // each followed by its apiary when RucherDe knows one.
        QTest::newRow("noms seuls autre rucher") << "" << QStringList{u"A=B7,R3"_qs}
                                                 << ":Cadres\n    Cadres(s) de couvain importé(s) de B7 (Bas),R3";
        QTest::newRow("exportes tout retire") << "b4=0x81" << QStringList{u"C=R4"_qs}
                                              << ":Cadres\n    1 cadre de couvain exporté vers R4\n"
                                                 "    Toutes les abeilles sont retirées";
        QTest::newRow("provisions") << "b5=2 b6=1 b7=3" << QStringList{u"M=R5"_qs, u"B=R6,R7"_qs}
                                    << ":Cadres\n    2 cadres de miel vus\n    1 cadre de provision importé de R5\n"
                                       "    3 cadres de provision exportés vers R6,R7";
        QTest::newRow("provisions noms seuls") << "" << QStringList{u"B=R6"_qs}
                                               << ":Cadres\n    Cadres(s) de provision exporté(s) vers R6";

        // Plans
        QTest::newRow("plans") << "" << QStringList{u"P=ccm+mm+++++++|mm"_qs}
                               << ":Plans de ruche\n       Corps 1: \"ccm       \"\n       Corps 2: \"mm        \"\n"
                                  "    Hausse 1: \"|mm      \"";
        QTest::newRow("plan invalide") << "" << QStringList{u"P=| +  |"_qs} << "";

        // Supplies
        QTest::newRow("nourriture") << "w9=2 b12=0" << QStringList() << ":Apport\n    2 l de sirop léger (Ex. 1:1)";
        // Unlike honey, syrup with no kind prints nothing.
        QTest::newRow("nourriture sans sorte") << "w9=2" << QStringList() << "";
        QTest::newRow("traitement") << "b13=4 b14=5 w7=2 b32=1" << QStringList()
                                    << ":Apport\n    Traitement Varroase avec 2 lanière(s) contenant amitraze. Reine encagée";
        // With the high bit set on both slots, the line becomes the stop of the treatment and the
        // dose moves into parentheses.
        QTest::newRow("arret traitement action simple") << "b13=0x84 b14=0x85 w7=2" << QStringList()
                                    << ":Apport\n    Arret du traitement Varroase (2 lanière(s) contenant amitraze)";
        // Without a disease the line starts with a blank where the disease text would be. Dropping
        // the dose or the medicine removes the line entirely.
        QTest::newRow("traitement sans maladie") << "b13=4 w7=2" << QStringList()
                                    << ":Apport\n     avec 2 lanière(s) contenant amitraze";
        QTest::newRow("traitement sans maladie ni dose") << "b13=4" << QStringList() << "";
        QTest::newRow("traitement sans medicament") << "b14=5 w7=2" << QStringList() << "";
        // 12 varroas over 7 days gives 1.71, printed with one decimal and a comma as 1,7. Old code
        // 5 means the same 7 days.
        QTest::newRow("varroas") << "w3=12 b28=0x87" << QStringList()
                                 << ":Apport\n    12 varroas tombés en 7 jours  (1,7 var. par jour)";
        QTest::newRow("varroas ancien code 5") << "w3=12 b28=5" << QStringList()
                                               << ":Apport\n    12 varroas tombés en 7 jours  (1,7 var. par jour)";
        // The high bit of the count word adds "suite à traitement": 3 varroas in 1 day is 3 per
        // day.
        QTest::newRow("varroas apres traitement") << "w3=0x8003 b28=0x81" << QStringList()
                                 << ":Apport\n    3 varroas tombés en 1 jour  (3 var. par jour), suite à traitement";
        QTest::newRow("varroas ancien 15 jours") << "w3=30 b28=6" << QStringList()
                                                 << ":Apport\n    30 varroas tombés en 15 jours  (2 var. par jour)";
        // With 0 days no daily rate is written, so no division by zero occurs. 5001 varroas or 127
        // days are out of range and give nothing.
        QTest::newRow("varroas zero jour") << "w3=12 b28=0x80" << QStringList()
                                           << ":Apport\n    12 varroas tombés en 0 jour";
        QTest::newRow("varroas 5001") << "w3=5001 b28=0x87" << QStringList() << "";
        QTest::newRow("varroas 127 jours") << "w3=12 b28=0xFF" << QStringList() << "";

        // Weather and division
        QTest::newRow("meteo") << "b19=0x85 b20=1 b21=3 b23=1 b22=2" << QStringList()
                               << ":Météo\n    Température  -5 ° Celsius\n    Ciel voilé\n    Vent modéré de nord\n"
                                  "    Sol humide";
        QTest::newRow("moins zero vent nul") << "b19=0x80 b21=0 b23=1" << QStringList()
                                             << ":Météo\n    Température 0 ° Celsius\n    Vent nul ";
        // '£' separates the destinations, each written as "receives" plus its text.
        QTest::newRow("division") << "" << QStringList{u"D=R5: 2CC, 1CP, reine nouvelle£R6: 1CV, reine aucune"_qs}
                                  << ":Division ou EA\n       R5 reçoit 2CC, 1CP, reine nouvelle\n"
                                     "       R6 reçoit 1CV, reine aucune";
    }
    // Decodes in history mode 'c', which writes no title, so the expected text starts at the group
    // heading.
    void groupes()
    {
        QFETCH(QString, cases);
        QFETCH(QStringList, tokens);
        QFETCH(QString, attendu);
        TVisite v = FabriqueVisite(cases, tokens);
        QCOMPARE(Texte(Decode(v, QLatin1Char('c'), Contexte())), attendu);
    }

    void titreEtVisiteVide_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("attendu");
        // FabriqueVisite with no date gives a visit on 10 June 2025, as these titles show. A new
        // visit and a modification each add a title line and a blank line. History mode writes
        // nothing.
        QTest::newRow("nouvelle") << "e" << "Colonie R12 visitée le 10 Juin 2025\n";
        QTest::newRow("modification") << "m" << "Modification de la visite de R12 le 10 Juin 2025\n";
        QTest::newRow("historique") << "c" << "";
    }
    void titreEtVisiteVide()
    {
        QFETCH(QString, mode);
        QFETCH(QString, attendu);
        // The editor always writes the brood and dead-bee flags.
        TVisite v = FabriqueVisite(QStringLiteral("b31=0 b27=0"));
        QCOMPARE(Texte(Decode(v, mode.at(0), Contexte())), attendu);
    }

    void aucunCouvainSeulementDepuis2020()
    {
        // 21 February 2020 is the last day without the "Aucun couvain" line. dw[0] holds the visit
        // date, and moving it one day later makes the line appear.
        TVisite v = FabriqueVisite(QStringLiteral("b2=0"), {}, {}, J(2020, 2, 21));
        QCOMPARE(Texte(Decode(v, QLatin1Char('c'), Contexte())), QString());
        v.VisData.dw[0] = J(2020, 2, 22);
        QCOMPARE(Texte(Decode(v, QLatin1Char('c'), Contexte())), u":Cadres\n.   Aucun couvain vu.."_qs);
    }

    void haussesEnEdition_data()
    {
        QTest::addColumn<QString>("cases");
        QTest::addColumn<int>("avant");
        QTest::addColumn<QString>("ligne");
        // In mode 'm' the lines are the title, a blank, ":Ruche" and this line, hence value(3).
        // value() returns an empty string when there are fewer lines, so a short result fails the
        // comparison rather than crashing.
        QTest::newRow("ajout sans hausse") << "b16=0" << 0 << "    1 hausse ajoutée (Aucune avant)";
        // Adding or removing a counted number shows HaussesAvant in parentheses, "Aucune" for 0.
        // "All removed" and "replaced" print no count.
        QTest::newRow("retrait de trois") << "b16=3" << 4 << "    3 hausses retirées (4 avant)";
        QTest::newRow("toutes sans compte") << "b16=5" << 4 << "    Toutes hausses retirées";
        QTest::newRow("remplacee sans compte") << "b16=8" << 2 << "    1 hausse remplacée";
    }
    void haussesEnEdition()
    {
        QFETCH(QString, cases);
        QFETCH(int, avant);
        QFETCH(QString, ligne);
        TContexteSynthese c = Contexte();
        c.HaussesAvant = avant;
        TVisite v = FabriqueVisite(cases);
        const QStringList l = Decode(v, QLatin1Char('m'), c);
        QCOMPARE(l.value(3), ligne);
    }

    void haussesNommees_data()
    {
        QTest::addColumn<QString>("cases");
        QTest::addColumn<QString>("histo");
        QTest::addColumn<QString>("ligne");
        // Only history entries dated 10/6/2025, the visit's day, name the supers, so H9.7 from 9/6
        // is left out. A "-" entry followed by a "+" on that day is written as old => new.
        QTest::newRow("deux posees")
            << "b16=6" << u"lundi 9/6/2025\t+H9.7\r\nmardi 10/6/2025\t+H9.1\r\nmardi 10/6/2025\t+H9.2"_qs
            << "    2 hausses ajoutées : \"H9.1, H9.2\"";
        QTest::newRow("remplacee")
            << "b16=8" << u"mardi 10/6/2025\t-H9.1\r\nmardi 10/6/2025\t+H9.3"_qs
            << "    1 hausse remplacée : \"H9.1\" => \"H9.3\"";
        // A hand-edited entry in another layout still yields its name for a removed small super.
        QTest::newRow("haussette editee a la main")
            << "b16=0x81" << u"mardi 10/6/2025 -*\"H9.4"_qs << "    1 haussette retirée : \"H9.4\"";
    }
    void haussesNommees()
    {
        QFETCH(QString, cases);
        QFETCH(QString, histo);
        QFETCH(QString, ligne);
        TContexteSynthese c = Contexte();
        c.HistoHausses = histo;
        TVisite v = FabriqueVisite(cases);
        QCOMPARE(Decode(v, QLatin1Char('c'), c).value(1), ligne);
    }

    // Only the graft date is in the token. Incubation (6 June), use of the cells (11 June) and
    // expected birth (13 June) are derived 5, 10 and 12 days after it.
    void elevage_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("attendu");
        const QString debut = u":Elevage #3\n"
                              "    Transfert de larves pour cellules royales le 1er Juin 2025\n"
                              "    Placement en incubateur le 6 Juin 2025\n"
                              "    Utilisation des CR le 11 Juin 2025\n"
                              "    Naissance prévue 13 Juin 2025\n"
                              "    Souche \"A12\"\n"
                              "    20 cellules greffées\n"_qs;
        QTest::newRow("lignes") << "c" << debut + u"    Destination des CR :   \n    R1 deux CR\n    R2"_qs;
        // Mode 'r' joins the destinations with '\r' and a three-blank indent instead of '\n' and
        // four blanks.
        QTest::newRow("mode r") << "r" << debut + u"    Destination des CR :   \r   R1 deux CR\r   R2"_qs;
    }
    void elevage()
    {
        QFETCH(QString, mode);
        QFETCH(QString, attendu);
        const QString greffe = QString::number(J(2025, 6, 1));
        TVisite v = FabriqueVisite({}, {u"E=0 3 "_qs + greffe + u" A12 20 _ X R1 deux CR£R2"_qs});
        QCOMPARE(Texte(Decode(v, mode.at(0), Contexte())), attendu);
    }

    void elevageDateInvalideRien()
    {
        // A graft date of 0 suppresses the whole rearing group.
        TVisite v = FabriqueVisite({}, {u"E=0 3 0 A12 20 _ X _"_qs});
        QCOMPARE(Texte(Decode(v, QLatin1Char('c'), Contexte())), QString());
    }

    // With one body, the old '-' separator between body and supers is rewritten into the token as
    // eight '+' marks, putting "mm" in the ninth segment. Decode changes v itself and sets
    // converti only when it rewrote the token, so a second decode of the same visit reports false.
    void ancienPlanConvertiEtReecrit()
    {
        TContexteSynthese c = Contexte();
        c.NbCorps = 1;
        TVisite v = FabriqueVisite({}, {u"P=vccm-mm"_qs});
        bool converti = false;
        QCOMPARE(Texte(Decode(v, QLatin1Char('c'), c, &converti)),
                 u":Plans de ruche\n       Corps 1: \"vccm      \"\n    Hausse 1: \"mm       \""_qs);
        QVERIFY(converti);
        QCOMPARE(v.GetToken(QLatin1Char('P')), u"vccm++++++++mm"_qs);
        Decode(v, QLatin1Char('c'), c, &converti);
        QVERIFY(!converti);
    }

    // The leading blank and trailing comma of AutresMiels are ignored. Kind 31 reads the first
    // user honey and 32 the second, as the two calls show.
    void miellUtilisateurAjoutes()
    {
        TS().AutresMiels = QStringLiteral(" ail des ours, mélilot,");
        TVisite v = FabriqueVisite(QStringLiteral("w8=2 b11=32"));
        QCOMPARE(Decode(v, QLatin1Char('c'), Contexte()).value(1), u"    Miel de mélilot récolté: 2 kg"_qs);
        v.VisData.db[11] = 31;
        QCOMPARE(Decode(v, QLatin1Char('c'), Contexte()).value(1), u"    Miel d'ail des ours récolté: 2 kg"_qs);
    }

    // Shows the order of the groups in one decoded visit. The remarks text is split on "\r\n" into
    // one line each and placed between ":Apport" and ":Météo". HaussesAvant = 1 gives "(1 avant)".
    // Syrup 0x0502 reads as 2,5 l, the same way honey 0x050C reads as 12,5 kg.
    void visiteComplete()
    {
        TVisite v = FabriqueVisite(
            QStringLiteral("w1=2 b25=4 b26=1 w6=42 b16=0 b8=8 b2=5 b5=3 w9=0x0502 b12=0 b19=18 b20=0 b21=1 b23=3"),
            {u"P=|cccmm|"_qs}, QStringLiteral("Colonie vigoureuse\r\nA surveiller"));
        TContexteSynthese c = Contexte();
        c.HaussesAvant = 1;
        const QString attendu = u"Colonie R12 visitée le 10 Juin 2025\n"
                                "\n"
                                ":Abeilles\n"
                                "    Reine vue\n"
                                "    Population: Beaucoup d'abeilles\n"
                                "    Abeilles calmes\n"
                                ":Ruche\n"
                                "    Poids: 42 kg\n"
                                "    1 hausse ajoutée (1 avant)\n"
                                ":Cadres\n"
                                "    8 cadres occupés par les abeilles\n"
                                "    5 cadres de couvain vus\n"
                                "    3 cadres de miel vus\n"
                                ":Plans de ruche\n"
                                "       Corps 1: \"|cccmm|   \"\n"
                                ":Apport\n"
                                "    2,5 l de sirop léger (Ex. 1:1)\n"
                                ":Remarques\n"
                                "    Colonie vigoureuse\n"
                                "    A surveiller\n"
                                ":Météo\n"
                                "    Température 18 ° Celsius\n"
                                "    Ciel dégagé\n"
                                "    Vent léger de est"_qs;
        QCOMPARE(Texte(Decode(v, QLatin1Char('e'), c)), attendu);
    }
};

TAVORIN_TEST(TestSynthese)
#include "TestSynthese.moc"
