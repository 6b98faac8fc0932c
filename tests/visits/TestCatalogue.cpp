// The slot table, the values of older versions and the text limit.
#include "Fabrique.h"
#include "ScriptedDialogue.h"
#include "TestRegistry.h"
#include "core/Cp1252.h"
#include "visits/Catalogue.h"
#include "visits/ListesVisite.h"

#include <QTest>

class TestCatalogue : public QObject {
    Q_OBJECT
private slots:
    // Bytes with the high bit set are in the current format and are read from their low bits: 0x81
    // gives 1 body, and 0x80|99 gives 99 days. Lower bytes are older codes that are mapped to
    // today's values; for example, an old body byte 1 reads as 4, and old day codes 0 to 9 go
    // through a fixed table.
    void anciennesValeurs_data()
    {
        QTest::addColumn<QString>("quoi");
        QTest::addColumn<int>("octet");
        QTest::addColumn<int>("lu");
        QTest::newRow("corps 1 ancien") << "corps" << 1 << 4;
        QTest::newRow("corps 0 ancien") << "corps" << 0 << 0;
        QTest::newRow("corps 6 ancien") << "corps" << 6 << 6;
        QTest::newRow("corps actuel") << "corps" << 0x81 << 1;
        QTest::newRow("jours 0") << "jours" << 0 << 1;
        QTest::newRow("jours 3") << "jours" << 3 << 1;
        QTest::newRow("jours 4") << "jours" << 4 << 2;
        QTest::newRow("jours 5") << "jours" << 5 << 7;
        QTest::newRow("jours 6") << "jours" << 6 << 15;
        QTest::newRow("jours 7") << "jours" << 7 << 30;
        QTest::newRow("jours 8") << "jours" << 8 << 61;
        QTest::newRow("jours 9") << "jours" << 9 << 7;
        QTest::newRow("jours actuel") << "jours" << (0x80 | 99) << 99;
        QTest::newRow("couvain simple") << "couvain" << 0x41 << 0x41;
        QTest::newRow("couvain grignotees") << "couvain" << 0x86 << 0x86;
        // The old marker form 0xBB reads as 0x03, while 0x41 and 0x86 pass through unchanged.
        QTest::newRow("couvain ancien marqueur") << "couvain" << 0xBB << 0x03;
    }
    void anciennesValeurs()
    {
        QFETCH(QString, quoi);
        QFETCH(int, octet);
        QFETCH(int, lu);
        const quint8 o = quint8(octet);
        QCOMPARE(quoi == "corps" ? CorpsLu(o) : quoi == "jours" ? JoursVarroa(o) : CouvainLu(o), lu);
    }

    // "Nothing" is recognised on the whole slot, before its bits are taken.
    void rienAvantLesBits_data()
    {
        // Each row builds a visit from its cases and reads one field. An empty cases string leaves
        // every slot as Clear(true) set it.
        QTest::addColumn<QString>("cases");
        QTest::addColumn<int>("champ");
        QTest::addColumn<int>("valeur");
        QTest::newRow("exportes rien") << "" << int(CvCouvainExporte) << AucuneValeur;
        // Unlike the other fields, CvAbeillesRetirees reads 0 on an empty slot, not AucuneValeur.
        QTest::newRow("abeilles retirees rien") << "" << int(CvAbeillesRetirees) << 0;
        QTest::newRow("medicament rien") << "" << int(CvMedicament) << AucuneValeur;
        QTest::newRow("medicament action simple") << "b13=0x84" << int(CvMedicament) << 4;
        // Slot 9 is shared: 0xC3 gives CireGaufree 3 from the low bits and Jambage 1 from its own
        // bit.
        QTest::newRow("cire bits") << "b9=0xC3" << int(CvCireGaufree) << 3;
        QTest::newRow("jambage") << "b9=0xC3" << int(CvJambage) << 1;
        QTest::newRow("cause de mort") << "b30=0x29" << int(CvCauseMort) << 2;
        QTest::newRow("hivernage zero") << "b30=0" << int(CvGrilleEntree) << AucuneValeur;
        // The high bit is the sign and the low bits hold the magnitude: 0x85 reads as -5, and
        // writing -12 in ecritureGardeLesAutresBits gives 0x8C.
        QTest::newRow("temperature negative") << "b19=0x85" << int(CvTemperature) << -5;
        QTest::newRow("numero 65535") << "w2=65535" << int(CvNumeroReine) << AucuneValeur;
        // The 0x8000 flag is not part of the count, so 0x8010 reads as 16 varroas.
        QTest::newRow("varroas apres traitement") << "w3=0x8010" << int(CvVarroas) << 16;
        QTest::newRow("jours rien") << "" << int(CvJoursVarroa) << AucuneValeur;
        QTest::newRow("corps ancien") << "b15=1" << int(CvCorps) << 4;
    }
    void rienAvantLesBits()
    {
        QFETCH(QString, cases);
        QFETCH(int, champ);
        QFETCH(int, valeur);
        QCOMPARE(LitChamp(FabriqueVisite(cases).VisData, ChampVisite(champ)), valeur);
    }

    void ecritureGardeLesAutresBits()
    {
        // Each write changes only its own bits of a shared slot: Jambage then CireGaufree 2 gives
        // 0x42. Writing AucuneValeur instead sets the whole byte to 255, including Jambage's bit.
        TVisData d;
        EcritChamp(d, CvJambage, 1);
        QCOMPARE(int(d.db[9]), 0x40);
        EcritChamp(d, CvCireGaufree, 2);
        QCOMPARE(int(d.db[9]), 0x42);
        EcritChamp(d, CvCireGaufree, AucuneValeur);
        QCOMPARE(int(d.db[9]), 255);

        EcritChamp(d, CvTemperature, -12);
        QCOMPARE(int(d.db[19]), 0x8C);
        QCOMPARE(LitChamp(d, CvTemperature), -12);
        // Body count is written in the current format, 4 becoming 0x84, so it is never read back
        // through the old table.
        EcritChamp(d, CvCorps, 4);
        QCOMPARE(int(d.db[15]), 0x84);
        // Zero days is stored as 0x80, so it is distinguished both from an empty byte and from old
        // code 0.
        EcritChamp(d, CvJoursVarroa, 0);
        QCOMPARE(int(d.db[28]), 0x80);
        QCOMPARE(LitChamp(d, CvJoursVarroa), 0);
        EcritChamp(d, CvSuiteTraitement, 1);
        EcritChamp(d, CvVarroas, 40);
        // With SuiteTraitement set to 1, the word holds the 0x8000 flag plus 40, which is 0x8028.
        QCOMPARE(int(d.dw[3]), 0x8028);
        EcritChamp(d, CvIsolation, 1);
        EcritChamp(d, CvCauseMort, 3);
        // Isolation and cause of death share b30, and together they give 0x34.
        QCOMPARE(int(d.db[30]), 0x34);
    }

    // The stored index is the file format: a few anchors of each list.
    void listesStockees_data()
    {
        // Each row checks the list's length and one entry at an index. Entries are compared
        // exactly, including the spaces in "nul " and "1  retirée", so renaming or reordering an
        // entry changes what stored indexes mean.
        QTest::addColumn<QStringList>("liste");
        QTest::addColumn<int>("taille");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("entree");
        QTest::newRow("reine") << ListeReine() << 13 << 8 << "encagée";
        QTest::newRow("couvain") << ListeCouvain() << 8 << 7 << "CR grignotée(s)";
        QTest::newRow("corps") << ListeCorps() << 8 << 4 << "1 corps retiré";
        QTest::newRow("corps 4") << ListeCorps() << 8 << 7 << "4 corps retirés";
        QTest::newRow("hausses") << ListeHaussesVisite() << 9 << 1 << "1  retirée";
        QTest::newRow("partition droite") << ListePartitionDroite() << 13 << 2 << "2";
        QTest::newRow("couvain vu") << ListeCadresCouvain() << 19 << 18 << "3 x 1/2";
        QTest::newRow("medicaments") << ListeMedicaments() << 21 << 12 << "ml huile essentielle.  ";
        QTest::newRow("miels") << ListeMielsFixes() << 31 << 30 << "trèfle";
        QTest::newRow("cause de mort") << ListeCauseMort() << 9 << 8 << "Vandalisme";
        QTest::newRow("vent") << ListeVent() << 6 << 0 << "nul ";
    }
    void listesStockees()
    {
        QFETCH(QStringList, liste);
        QFETCH(int, taille);
        QFETCH(int, index);
        QFETCH(QString, entree);
        QCOMPARE(liste.size(), taille);
        QCOMPARE(liste.at(index), entree);
    }

    void texteTropLongRaccourcitLaRemarque()
    {
        ScriptedDialogue ui;
        TVisite v = FabriqueVisite({});
        // The token "G:" plus 97 characters plus "²" makes a pool of exactly 100 characters.
        v.SetToken(QLatin1Char('G'), QString(97, QLatin1Char('1'))); // "G:" + 97 + "²" = 100
        v.Rem = QString(450, QLatin1Char('r'));
        // The pool is kept whole, and only the end of the 450-character remarks is cut. The
        // encoded text totals 100 + 409 + 1 = 510, so 41 characters are removed, and the function
        // returns that number.
        QCOMPARE(AjusteTexteVisite(v), 41);
        QCOMPARE(v.Pool.size(), 100);
        QCOMPARE(v.Rem.size(), 409);
        QCOMPARE(Cp1252::Encode(v.TexteVisite()).size(), 510);
        QCOMPARE(ui.dernierTexte(),
                 u"Le texte de cette visite dépasse 510 caractères :\r41 caractères de la fin des remarques supprimés."_qs);

        // A second call on a visit that already fits returns 0, leaves the remarks alone and shows
        // no second message.
        const TVisite avant = v;
        QCOMPARE(AjusteTexteVisite(v), 0);
        QCOMPARE(v.Rem, avant.Rem);
        QCOMPARE(ui.echanges("Message").size(), 1);
    }

    void poolTropLongPerdDesTokensEntiers()
    {
        ScriptedDialogue ui;
        TVisite v = FabriqueVisite({});
        // Each token "X:" plus 300 characters plus "²" is 303 characters long, so the pool alone
        // is 606, over the 510 limit.
        v.SetToken(QLatin1Char('A'), QString(300, QLatin1Char('a')));
        v.SetToken(QLatin1Char('D'), QString(300, QLatin1Char('d'))); // prepended: D then A
        v.Rem = QStringLiteral("rem");
        // Token A, the last one in the pool, is dropped whole and the remarks are emptied. The
        // message counts 306, which is A's 303 plus the 3 characters of "rem".
        AjusteTexteVisite(v);
        QCOMPARE(v.Rem, QString());
        QVERIFY(v.GetToken(QLatin1Char('D')).size() == 300);
        QVERIFY(v.GetToken(QLatin1Char('A')).isEmpty());
        QVERIFY(v.Pool.endsWith(QChar(0x00B2)));
        QVERIFY(ui.dernierTexte().contains(u"306 caractères (remarques et dernières informations codées)"_qs));
    }
};

TAVORIN_TEST(TestCatalogue)
#include "TestCatalogue.moc"
