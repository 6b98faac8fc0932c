// The weight and varroa-fall graphs: scales, the options word, the curves
// painted with their hive's rank, markers, the weighing-station file and
// the status under the mouse.
#include "Jours.h"
#include "ScriptedDialogue.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "core/Couleurs.h"
#include "core/Cp1252.h"
#include "graphs/Graphiques.h"
#include "model/Figure.h"
#include "visits/Catalogue.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

quint32 Px(const QImage& im, int x, int y)
{
    const QRgb c = im.pixel(x, y);
    return quint32(qRed(c)) | quint32(qGreen(c)) << 8 | quint32(qBlue(c)) << 16;
}

TVisite Visite(TJourDate d, std::initializer_list<std::pair<ChampVisite, int>> champs)
{
    TVisite v;
    v.Clear(true);
    v.VisData.dw[0] = d;
    for (const auto& [id, valeur] : champs)
        EcritChamp(v.VisData, id, valeur);
    return v;
}

// x of a day of 2025.
int X(int mois, int jour) { return XJour(QDate(2025, 1, 1).daysTo(QDate(2025, mois, jour))); }

} // namespace

class TestGraphiques : public QObject {
    Q_OBJECT
private slots:
    void init() { FixeDate(2025, 9, 1); }

    void coordonnees_data()
    {
        QTest::addColumn<int>("Q");
        QTest::addColumn<double>("valeur");
        QTest::addColumn<int>("decR");
        QTest::addColumn<bool>("demie");
        QTest::addColumn<int>("y");
        QTest::newRow("30 varroas over 3 days") << 1 << 10.0 << 0 << false << 227;
        QTest::newRow("3 varroas over 6 days") << 1 << 0.5 << 0 << false << 380;
        QTest::newRow("no fall") << 1 << 0.0 << 0 << false << 400;
        QTest::newRow("one a day") << 1 << 1.0 << 0 << false << 360;
        QTest::newRow("256 a day, top label") << 1 << 256.0 << 0 << false << 40;
        QTest::newRow("25 kg on 40 kg") << 0 << 25.0 << 0 << false << 150;
        QTest::newRow("25 kg half weighing") << 0 << 25.0 << 0 << true << -100;
        QTest::newRow("80 kg top") << 0 << 80.0 << -1 << false << 0;
        QTest::newRow("40 kg top") << 0 << 40.0 << 0 << false << 0;
        QTest::newRow("20 kg top") << 0 << 20.0 << 1 << false << 0;
        QTest::newRow("10 kg top") << 0 << 10.0 << 2 << false << 0;
        QTest::newRow("12,34 kg on 20 kg") << 0 << 12.34 << 1 << false << 153;
    }
    void coordonnees()
    {
        QFETCH(int, Q);
        QFETCH(double, valeur);
        QFETCH(int, decR);
        QFETCH(bool, demie);
        QFETCH(int, y);
        QCOMPARE(Q == 0 ? YPoids(valeur, decR, demie) : YChute(valeur), y);
        // The status reads the value back at that height.
        if (y >= 0) {
            const double lu = Q == 0 ? PoidsEnY(y, decR, demie) : ChuteEnY(y);
            QVERIFY2(std::fabs(lu - valeur) <= std::max(0.1, valeur * 0.02), qPrintable(QString::number(lu)));
        }
    }

    void echelles()
    {
        QCOMPARE(XJour(0), 20);
        QCOMPARE(XJour(364), 748);
        QCOMPARE(EtiquettePoids(4, 0), QStringLiteral("  4"));
        QCOMPARE(EtiquettePoids(40, -1), QStringLiteral("80"));
        QCOMPARE(EtiquettePoids(40, 2), QStringLiteral("10"));
        QCOMPARE(EtiquettePoids(4, 2), QStringLiteral("  1"));
    }

    void options_data()
    {
        QTest::addColumn<int>("mot");
        QTest::addColumn<int>("decR");
        QTest::addColumn<bool>("demie");
        QTest::addColumn<bool>("relierPoids");
        QTest::addColumn<bool>("relierChutes");
        QTest::addColumn<bool>("tolerable");
        QTest::addColumn<bool>("limites");
        QTest::newRow("factory 385: 40 kg, both limits, whole weights") << 385 << 0 << false << false << false << true << true;
        QTest::newRow("0: 80 kg") << 0 << -1 << false << false << false << false << false;
        QTest::newRow("half weighings, 10 kg") << (3 | 4) << 2 << true << false << false << false << false;
        QTest::newRow("joined weights") << 8 << -1 << false << true << false << false << false;
        QTest::newRow("joined falls") << 16 << -1 << false << false << true << false << false;
    }
    void options()
    {
        QFETCH(int, mot);
        const OptionsGraphe o = LitOptionsGraphe(quint16(mot));
        QTEST(o.decR, "decR");
        QTEST(o.demie, "demie");
        QTEST(o.relierPoids, "relierPoids");
        QTEST(o.relierChutes, "relierChutes");
        QTEST(o.limiteTolerable, "tolerable");
        QTEST(o.limites, "limites");
        // Closing without a change gives the word back, whatever kind is shown.
        QCOMPARE(int(EcritOptionsGraphe(quint16(mot), o, 0)), mot);
        QCOMPARE(int(EcritOptionsGraphe(quint16(mot), o, 1)), mot);
    }

    // Closing the weights writes their "Relier les points" only: the
    // falls' choice and the bits the graphs do not own stay.
    void optionsGardees()
    {
        const quint16 ancien = 385 | 16 | 0x200 | 0x20;
        OptionsGraphe o = LitOptionsGraphe(ancien);
        o.decR = 2;
        o.demie = true;
        o.relierPoids = true;
        o.relierChutes = false;
        o.limites = false;
        QCOMPARE(int(EcritOptionsGraphe(ancien, o, 0)), 3 | 4 | 8 | 16 | 128 | 0x200 | 0x20);
        // The falls, closed, write bit 4 and leave bit 3.
        QCOMPARE(int(EcritOptionsGraphe(ancien | 8, o, 1)), 3 | 4 | 8 | 128 | 0x200 | 0x20);
    }

    // Two hives: every point carries its hive's rank; the markers are grey
    // lines whose status names the event, the hives and the date.
    void deuxRuchesPeintes()
    {
        ScriptedDialogue ui;
        TFigure r1, r2;
        r1.NomR = QStringLiteral("R1");
        r1.ColRuche = 0x2050F0;
        r2.NomR = QStringLiteral("R2");
        r2.ColRuche = 0x2050F0;  // the same colour: only the rank tells them apart
        r1.Visites.Add(Visite(J(2025, 4, 10), {{CvPoids, Dec(30)}}));
        r1.Visites.Add(Visite(J(2025, 5, 20), {{CvPoids, Dec(35, 5)}, {CvHausses, 0}}));
        r2.Visites.Add(Visite(J(2025, 5, 20), {{CvHausses, 6}, {CvNourriture, 1}}));
        r2.Visites.Add(Visite(J(2025, 6, 1), {{CvPoids, Dec(22)}}));
        r2.Visites.Add(Visite(J(2024, 6, 1), {{CvPoids, Dec(10)}}));  // another year
        TGraphe g;
        g.Q = 0;
        g.anSurv = 25;
        g.options = LitOptionsGraphe(385);
        g.DrawAll(QStringLiteral("R1, R2,Absente"), [&](const QString& n) -> TFigure* {
            return n == QLatin1String("R1") ? &r1 : n == QLatin1String("R2") ? &r2 : nullptr;
        });
        QCOMPARE(g.liste, (QStringList{"R1", "R2"}));
        QCOMPARE(g.lesRuches, QStringList{"Absente"});
        QCOMPARE(ui.echanges("Message").size(), 1);
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Absente introuvable(s) dans ce rucher..\r\r"));
        QCOMPARE(g.nTest, 3);
        QCOMPARE(g.moy, (30 + 35.5 + 22) / 3);
        const struct { int x, y, rang; } points[]{
            {X(4, 10), 100, 1}, {X(6, 1), 180, 2}};
        for (const auto& p : points) {
            const quint32 c = Px(g.image, p.x, p.y);
            QCOMPARE(RangCouleur(c), p.rang);
            QCOMPARE(c & 0xFCFCFC, 0x2050F0u & 0xFCFCFC);
            const StatutGraphe s = g.Statut(p.x + 1, p.y, false);
            QCOMPARE(s.rang, p.rang);
            QCOMPARE(s.ruche, g.liste.at(p.rang - 1));
        }
        // The disc of radius 2 around the centre, the background beyond.
        QCOMPARE(RangCouleur(Px(g.image, X(4, 10) + 2, 100)), 1);
        QCOMPARE(Px(g.image, X(4, 10) + 5, 103), 0u);
        // 20 May: the grey marker line of R1's and R2's supers and R2's feeding.
        const int x = X(5, 20);
        QCOMPARE(Px(g.image, x, 10), GrisEvenement);
        QCOMPARE(g.stat5(x), QStringLiteral("Ajout de hausses sur R1, R2 le 20/05/2025 ; "
                                            "Apport de nourriture sur R2 le 20/05/2025"));
        const StatutGraphe s = g.Statut(x + 1, 30, false);
        QVERIFY2(s.texte.startsWith(QStringLiteral("20 Mai 2025")), qPrintable(s.texte));
        QVERIFY(s.texte.endsWith(g.stat5(x)));
        QCOMPARE(s.rang, 0);
        // Zoomed, nothing is identified.
        QVERIFY(!g.Statut(x + 1, 30, true).texte.contains(QLatin1String("hausses")));
        // The text: the name on top of its values, newest first.
        QCOMPARE(g.texte.first(), QStringLiteral("R2"));
        QVERIFY(g.texte.contains(QStringLiteral("01/06/2025\t22,00 kg")));
        QVERIFY(g.texte.contains(QStringLiteral("20/05/2025 Apport de nourriture")));
        QVERIFY(!g.texte.join(u'|').contains(QLatin1String("10,00")));
        // Drawing again does not report the missing hive again.
        g.DrawAll(QStringLiteral("R1,Absente"), [&](const QString& n) { return n == QLatin1String("R1") ? &r1 : nullptr; });
        QCOMPARE(ui.echanges("Message").size(), 1);
    }

    void statutHorsGrille()
    {
        TGraphe g;
        g.anSurv = 25;
        g.Grille();
        QCOMPARE(g.Statut(10, 100, false).texte,
                 QStringLiteral("Pointeur sur grille pour voir coordonnées, traitements ou sur courbe pour identifier la ruche"));
        QCOMPARE(g.Statut(100, 410, true).texte, QStringLiteral("Pointeur sur grille pour voir coordonnées"));
        // The day under column x is (x - 20) / 2: 2 July is day 182.
        QVERIFY(g.Statut(20 + 2 * 182, 150, true).texte.startsWith(QStringLiteral("2 Juillet 2025   25,0 kg")));
        QVERIFY(g.Statut(21, 150, true).texte.startsWith(QStringLiteral("1er Janvier 2025")));
    }

    // Falls: a count over days is a daily rate; a count over no day is not
    // drawn; treatments are slow or flash by product.
    void chutes()
    {
        ScriptedDialogue ui;
        TFigure r;
        r.NomR = QStringLiteral("R1");
        r.ColRuche = 0x00C000;
        r.Visites.Add(Visite(J(2025, 3, 1), {{CvVarroas, 30}, {CvJoursVarroa, 3}}));
        r.Visites.Add(Visite(J(2025, 3, 8), {{CvVarroas, 30}, {CvJoursVarroa, 0}, {CvMedicament, 4}}));
        r.Visites.Add(Visite(J(2025, 3, 15), {{CvVarroas, 3}, {CvJoursVarroa, 6}, {CvMedicament, 2}}));
        r.Visites.Add(Visite(J(2025, 3, 22), {{CvVarroas, 6000}, {CvJoursVarroa, 1}}));
        TGraphe g;
        g.Q = 1;
        g.anSurv = 25;
        g.options = LitOptionsGraphe(385);
        g.DrawAll(QStringLiteral("R1"), [&](const QString&) { return &r; });
        QCOMPARE(g.nTest, 2);
        QCOMPARE(g.moy, 5.25);
        QCOMPARE(RangCouleur(Px(g.image, X(3, 1), 227)), 1);
        QCOMPARE(RangCouleur(Px(g.image, X(3, 15), 380)), 1);
        // Nothing drawn on 8 March but the marker of the slow treatment.
        QCOMPARE(g.stat5(X(3, 8)), QStringLiteral("Traitement lent sur R1 le 08/03/2025"));
        QCOMPARE(g.stat5(X(3, 15)), QStringLiteral("Traitement flash sur R1 le 15/03/2025"));
        for (int y = 0; y <= 400; ++y)
            QVERIFY(Px(g.image, X(3, 8) + 1, y) != Px(g.image, X(3, 1), 227));
        QVERIFY(g.texte.contains(QStringLiteral("01/03/2025\t10,00")));
        QVERIFY(g.texte.contains(QStringLiteral("15/03/2025\t0,50")));
        // The tolerable limit in its green, not mistaken for a hive.
        bool vert = false;
        for (int y = 0; y < 400 && !vert; ++y)
            vert = Px(g.image, 11, y) == VertTolerable || Px(g.image, 12, y) == VertTolerable;
        QVERIFY(vert);
    }

    // The weighing-station file: the hives of the first line, one column
    // each after the date; "?" and junk are skipped, "." is a comma.
    void fichierDePesees()
    {
        ScriptedDialogue ui;
        QTemporaryDir dir;
        const QString chemin = dir.filePath(QStringLiteral("balance.txt"));
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(Cp1252::Encode(QStringLiteral("Rûche ? R2\r\n"
                                      "12/05 25.5 3 ?\r\n"
                                      "13/05 24\r\n"
                                      "remarque 1 2 3\r\n"
                                      "14/05 26,25 x 30\r\n"
                                      "31/02 1 2 3\r\n"
                                      "2025-05-16 1 2 3\r\n"
                                      "15/05 abc 2 27.5\r\n")));
        f.close();
        const QStringList lignes = LitSourcePoids(chemin);
        QCOMPARE(RuchesDeSourcePoids(lignes), QStringLiteral("Rûche,R2"));
        TFigure a, b;
        a.NomR = QStringLiteral("Rûche");
        b.NomR = QStringLiteral("R2");
        TGraphe g;
        g.anCourant = 2025;
        g.anSurv = 25;
        g.slScales = lignes;
        g.options = LitOptionsGraphe(385);
        g.DrawAll(RuchesDeSourcePoids(lignes), [&](const QString& n) { return n == a.NomR ? &a : &b; });
        QCOMPARE(g.texte, (QStringList{"R2", "15/05/2025\t27,5 kg", "14/05/2025\t30 kg",
                                       "Rûche", "14/05/2025\t26,25 kg", "13/05/2025\t24 kg", "12/05/2025\t25,5 kg"}));
        QCOMPARE(RangCouleur(Px(g.image, X(5, 12), YPoids(25.5, 0, false))), 1);
        QCOMPARE(RangCouleur(Px(g.image, X(5, 15), YPoids(27.5, 0, false))), 2);
        // The same file in UTF-8 reads the same.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("Rûche R2\n12/05 1 2\n").toUtf8());
        f.close();
        QCOMPARE(RuchesDeSourcePoids(LitSourcePoids(chemin)), QStringLiteral("Rûche,R2"));
        QVERIFY(LitSourcePoids(dir.filePath(QStringLiteral("absent"))).isEmpty());
    }
};

TAVORIN_TEST(TestGraphiques)
#include "TestGraphiques.moc"
