// The texts the QR codes carry: the hives block and the address of the
// visit preparation, the partition line and the hive label.
#include "Jours.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "model/Figure.h"
#include "model/Visite.h"
#include "phone/Etiquettes.h"
#include "settings/Config.h"

#include <QTest>
#include <QUrl>
#include <QUrlQuery>

namespace {

// A hive with two visits: a treatment on 1 June 2025, then feeding and a
// varroa count on 10 June.
void RucheAvecVisites(TFigure& f, const QString& nom)
{
    // The tests read these two visits back as label lines: the first gives "1/6/25 : 2 lanière(s)
    // amitraze", the second gives "10/6/25 : 3 kg de candi" and "10/6/25 : 12 varroa(s) en 3
    // jour(s)", and its date is the one shown as the last visit.
    f.reSet(1);
    f.NomR = nom;
    TVisite v;
    v.Clear(true);
    v.VisData.dw[0] = J(2025, 6, 1);
    v.VisData.dw[7] = Dec(2);
    v.VisData.db[13] = 4; // strips of amitraz
    f.EnregistreVisite(v);
    // Cleared again before the second visit so the first visit's treatment fields do not carry
    // into it. The label still finds the treatment of 1 June, on an earlier visit than the last.
    v.Clear(true);
    v.VisData.dw[0] = J(2025, 6, 10);
    v.VisData.dw[9] = Dec(3);
    v.VisData.db[12] = 1; // candy
    v.VisData.dw[3] = 12;
    v.VisData.db[28] = 3;
    f.EnregistreVisite(v);
}

} // namespace

class TestEtiquettes : public QObject {
    Q_OBJECT

private slots:
    // Runs before every row of every test, so each starts from the same reset settings and the
    // same fixed date.
    void init()
    {
        ReinitialiseTS();
        FixeDate(2025, 6, 15);
    }

    // Names are joined in reverse order, with blanks and commas removed: " R,1 " and "R 2" become
    // "R1" and "R2", giving "R2R1". An empty list gives an empty block.
    void blocDesRuches_data()
    {
        QTest::addColumn<QStringList>("noms");
        QTest::addColumn<QString>("bloc");
        QTest::newRow("dernière d'abord, blanc ôté") << QStringList{QStringLiteral("A 1"), QStringLiteral("B2")}
                                                     << QStringLiteral("B2A1");
        QTest::newRow("virgule et blancs ôtés") << QStringList{QStringLiteral(" R,1 "), QStringLiteral("R 2")}
                                                << QStringLiteral("R2R1");
        QTest::newRow("aucune") << QStringList{} << QString();
    }
    void blocDesRuches()
    {
        QFETCH(QStringList, noms);
        QFETCH(QString, bloc);
        QCOMPARE(BlocDesRuches(noms), bloc);
    }

    // Unlike BlocDesRuches, the chooser's answer keeps its order. Names are split at commas, a
    // trailing comma adds nothing, and blanks inside a name are dropped, so "B2,A 1," gives
    // "B2A1".
    void blocDuChoix_data()
    {
        QTest::addColumn<QString>("choix");
        QTest::addColumn<QString>("bloc");
        QTest::newRow("chaque nom suivi d'une virgule") << QStringLiteral("B2,A 1,") << QStringLiteral("B2A1");
        QTest::newRow("sans virgule finale") << QStringLiteral("R 3,R4") << QStringLiteral("R3R4");
        QTest::newRow("vide") << QString() << QString();
    }
    void blocDuChoix()
    {
        QFETCH(QString, choix);
        QFETCH(QString, bloc);
        QCOMPARE(BlocDepuisChoix(choix), bloc);
    }

    // The address as written, and the values the web page reads back once
    // it decodes the query.
    void adresse_data()
    {
        // In every row o is 7 and comes first. m is written even when empty ("m="). u is left out
        // both when the hives are designated on the spot and when the block is empty. Reserved
        // characters are percent-encoded in UTF-8: é as %C3%A9, blank as %20, & as %26, # as %23,
        // ? as %3F, @ as %40, + as %2B and = as %3D.
        QTest::addColumn<QString>("rucher");
        QTest::addColumn<QString>("mail");
        QTest::addColumn<QString>("bloc");
        QTest::addColumn<bool>("surPlace");
        QTest::addColumn<QString>("adresse");
        const QString b = QStringLiteral("https://site.test/");
        QTest::newRow("ruches choisies") << QStringLiteral("Verger") << QStringLiteral("moi") << QStringLiteral("B2A1")
                                         << false << b + QStringLiteral("Trevalon.php?o=7&r=Verger&m=moi&u=B2A1");
        QTest::newRow("ruches désignées sur place") << QStringLiteral("Verger") << QStringLiteral("moi")
                                                    << QStringLiteral("B2A1") << true
                                                    << b + QStringLiteral("Trevalon.php?o=7&r=Verger&m=moi");
        QTest::newRow("aucune ruche") << QStringLiteral("Verger") << QStringLiteral("moi") << QString() << false
                                      << b + QStringLiteral("Trevalon.php?o=7&r=Verger&m=moi");
        QTest::newRow("sans adresse eMail") << QStringLiteral("Verger") << QString() << QStringLiteral("R1") << false
                                            << b + QStringLiteral("Trevalon.php?o=7&r=Verger&m=&u=R1");
        QTest::newRow("& # ? et blancs") << QStringLiteral("Prés & bois #2?") << QStringLiteral("a&b@x.fr")
                                         << QStringLiteral("R#1") << false
                                         << b + QStringLiteral("Trevalon.php?o=7&r=Pr%C3%A9s%20%26%20bois%20%232%3F"
                                                               "&m=a%26b%40x.fr&u=R%231");
        QTest::newRow("signe plus et égal") << QStringLiteral("a+b=c") << QStringLiteral("x+y@z.fr")
                                            << QStringLiteral("R1") << false
                                            << b + QStringLiteral("Trevalon.php?o=7&r=a%2Bb%3Dc&m=x%2By%40z.fr&u=R1");
    }
    void adresse()
    {
        QFETCH(QString, rucher);
        QFETCH(QString, mail);
        QFETCH(QString, bloc);
        QFETCH(bool, surPlace);
        QFETCH(QString, adresse);
        const QString a = AdressePreparation(QStringLiteral("https://site.test/"), rucher, mail, bloc, surPlace);
        QCOMPARE(a, adresse);
        const QUrl url(a);
        QVERIFY(url.isValid());
        // A raw # in any value would start a fragment and cut the query short, hence this check
        // besides the decoded values.
        QVERIFY(!url.hasFragment());
        QCOMPARE(url.path(), QStringLiteral("/Trevalon.php"));
        const QUrlQuery q(url);
        QCOMPARE(q.queryItemValue(QStringLiteral("o")), QStringLiteral("7"));
        QCOMPARE(q.queryItemValue(QStringLiteral("r"), QUrl::FullyDecoded), rucher);
        QCOMPARE(q.queryItemValue(QStringLiteral("m"), QUrl::FullyDecoded), mail);
        const bool avecRuches = !surPlace && !bloc.isEmpty();
        QCOMPARE(q.hasQueryItem(QStringLiteral("u")), avecRuches);
        if (avecRuches)
            QCOMPARE(q.queryItemValue(QStringLiteral("u"), QUrl::FullyDecoded), bloc);
        // Counting the items catches an & or = left unencoded inside a value, which would split it
        // into extra items.
        QCOMPARE(q.queryItems().size(), avecRuches ? 4 : 3);
    }

    void partition_data()
    {
        // Positions 1 to 20 are kept, while 0, 255 and 21 are dropped. One valid side gives a line
        // with one position, and none gives "Pas de partition".
        QTest::addColumn<int>("gauche");
        QTest::addColumn<int>("droite");
        QTest::addColumn<QString>("ligne");
        QTest::newRow("aucune") << 0 << 0 << QStringLiteral("Pas de partition");
        QTest::newRow("non renseignées") << 255 << 255 << QStringLiteral("Pas de partition");
        QTest::newRow("3 et 8") << 3 << 8 << QStringLiteral("Partition en position 3 et 8");
        QTest::newRow("gauche seule") << 3 << 0 << QStringLiteral("Partition en position 3");
        QTest::newRow("droite seule") << 255 << 8 << QStringLiteral("Partition en position 8");
        QTest::newRow("bornes 1 et 20") << 1 << 20 << QStringLiteral("Partition en position 1 et 20");
        QTest::newRow("21 hors plage") << 21 << 8 << QStringLiteral("Partition en position 8");
    }
    void partition()
    {
        QFETCH(int, gauche);
        QFETCH(int, droite);
        QFETCH(QString, ligne);
        QCOMPARE(LignePartition(gauche, droite), ligne);
    }

    // Each box alone, then all together in their order.
    void etiquette_data()
    {
        QTest::addColumn<int>("contenu");
        QTest::addColumn<QString>("texte");
        // The name line "R 7:" always comes first. Each content flag adds one line after a CRLF,
        // and EtTout lists them in this fixed order.
        QTest::newRow("rien") << 0 << QStringLiteral("R 7:");
        QTest::newRow("reine") << int(EtReine) << QStringLiteral("R 7:\r\nRuche orpheline");
        QTest::newRow("date dernière visite") << int(EtDerniereVisite)
                                              << QStringLiteral("R 7:\r\nDernière visite le 10/6/25");
        QTest::newRow("dernier traitement") << int(EtTraitement)
                                            << QStringLiteral("R 7:\r\n1/6/25 : 2 lanière(s) amitraze");
        QTest::newRow("dernier nourrissement") << int(EtNourrissement)
                                               << QStringLiteral("R 7:\r\n10/6/25 : 3 kg de candi");
        QTest::newRow("dernier comptage varroas") << int(EtVarroas)
                                                  << QStringLiteral("R 7:\r\n10/6/25 : 12 varroa(s) en 3 jour(s)");
        QTest::newRow("partition") << int(EtPartition) << QStringLiteral("R 7:\r\nPartition en position 3 et 8");
        QTest::newRow("tout") << int(EtTout)
                              << QStringLiteral("R 7:\r\nRuche orpheline\r\nDernière visite le 10/6/25\r\n"
                                                "1/6/25 : 2 lanière(s) amitraze\r\n10/6/25 : 3 kg de candi\r\n"
                                                "10/6/25 : 12 varroa(s) en 3 jour(s)\r\nPartition en position 3 et 8");
    }
    void etiquette()
    {
        QFETCH(int, contenu);
        QFETCH(QString, texte);
        // RucheAvecVisites supplies the name and the visits; the three fields set below supply the
        // queen and partition lines.
        TFigure f;
        // Four blanks: two passes of "two blanks become one" leave one.
        RucheAvecVisites(f, QStringLiteral("R    7"));
        // Queen state 6 is the one every row expects as "Ruche orpheline".
        f.BlocReine[RnEtat] = 6;
        f.PropRuche[PrPartitionGauche] = 3;
        f.PropRuche[PrPartitionDroite] = 8;
        QCOMPARE(TexteEtiquette(f, contenu), texte);
    }

    // A hive without visits nor partition: the visit lines are left out,
    // the partition line says so; the queen's line breaks become blanks.
    void etiquetteRucheNeuve()
    {
        TFigure f;
        f.reSet(1);
        f.NomR = QStringLiteral("N1");
        // With no visits the visit flags add nothing, and state 10 gives the one-line "Avec reine.
        // Date de naissance inconnue".
        f.BlocReine[RnEtat] = 10;
        QCOMPARE(TexteEtiquette(f, EtTout),
                 QStringLiteral("N1:\r\nAvec reine. Date de naissance inconnue\r\nPas de partition"));
        // Only the start and "née le" are compared, so the wording of the birth date is left free.
        // The CR and LF counts then prove that the only break is the separator after "N1:".
        f.BlocReine[RnEtat] = 0;
        f.BlocReine[RnNaissance] = J(2024, 5, 2);
        const QString t = TexteEtiquette(f, EtReine);
        QVERIFY2(t.startsWith(QStringLiteral("N1:\r\nReine ")), qPrintable(t));
        QVERIFY2(t.contains(QStringLiteral("née le")), qPrintable(t));
        QCOMPARE(t.count(QLatin1Char('\r')), 1);
        QCOMPARE(t.count(QLatin1Char('\n')), 1);
    }
};

// The class is declared in this .cpp with Q_OBJECT, so the moc output included on the next line is
// needed for its slots to exist.
TAVORIN_TEST(TestEtiquettes)
#include "TestEtiquettes.moc"
