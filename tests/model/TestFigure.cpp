// The hive record: outlines, counters, supers history, queen and summary.
#include "Jours.h"
#include "ScriptedDialogue.h"
#include "TestRegistry.h"
#include "model/DateStack.h"
#include "model/Figure.h"
#include "model/Proprietaire.h"

#include <QTest>

namespace {

// Minimal owner giving a hive a latitude and a date stack. Tests can then pick the hemisphere and
// read the visit dates the hive reports.
class Rucher : public TProprietaire {
public:
    double lat = 45.2;
    TDateStack dates;
    TDateStack* DatesVisites() override { return &dates; }
    double Latitude() const override { return lat; }
};

// Turns (x,y) pairs into points, keeping their order.
QList<QPoint> Pts(std::initializer_list<std::pair<int, int>> l)
{
    QList<QPoint> r;
    for (const auto& [x, y] : l)
        r.append(QPoint(x, y));
    return r;
}

} // namespace

class TestFigure : public QObject {
    Q_OBJECT
private slots:
    void creation()
    {
        TFigure f;
        QCOMPARE(f.ColRuche, quint32(0xC0C0C0));
        QCOMPARE(f.EtatReine(), quint16(0xFFFF));
        QCOMPARE(f.PropRuche[PrModele], quint8(255));
        // getCad(0) and getCad(1) give the defaults 10 and 9.
        QCOMPARE(f.getCad(0), 10);
        QCOMPARE(f.getCad(1), 9);
        QCOMPARE(f.Points().size(), 7);
        QVERIFY(f.vide());
        QCOMPARE(f.namR(), QStringLiteral("~"));
        f.PropRuche[PrCadresCorps] = 0;
        // A zero frame count reads as 10 and is written back as 10 into PropRuche.
        QCOMPARE(f.getCad(0), 10);
        QCOMPARE(f.PropRuche[PrCadresCorps], quint8(10));

        // A number kind 4 maps to 'N'. A known letter is kept, and an unknown one becomes 'R'.
        QCOMPARE(TypeRuche(4), QChar(QLatin1Char('N')));
        QCOMPARE(TypeRuche(QLatin1Char('D')), QChar(QLatin1Char('D')));
        QCOMPARE(TypeRuche(QLatin1Char('x')), QChar(QLatin1Char('R')));
        QCOMPARE(MotType(QLatin1Char('N'), true), QStringLiteral("nuclei"));
    }

    void compteurs()
    {
        TFigure f;
        // Each counter byte holds the current value in the low nibble and the previous one in the
        // high nibble. For example, 0x12 reads as 2 now and 1 before.
        QCOMPARE(f.getP4(PrCorps), 1);
        QCOMPARE(f.getP4(PrHausses), 0);
        // setP4 moves the current value into the old nibble. Setting 2 then 3 leaves 2 as old, and
        // CopyToOld then copies 3 over it.
        QVERIFY(f.setP4(PrHausses, 2));
        QCOMPARE(f.getP4(PrHausses), 2);
        QCOMPARE(f.getP4(PrHausses, true), 0);
        QVERIFY(f.setP4(PrHausses, 3));
        QCOMPARE(f.getP4(PrHausses, true), 2);
        f.CopyToOld(PrHausses);
        QCOMPARE(f.getP4(PrHausses, true), 3);
        // A nibble of 15 is "no value".
        f.PropRuche[PrCorps] = 0xFF;
        f.PropRuche[PrGrilles] = 0xFF;
        QCOMPARE(f.getP4(PrCorps, true), 1);
        QCOMPARE(f.getP4(PrGrilles), 0);

        ScriptedDialogue ui;
        f.PropRuche[PrCorps] = 0x12;
        // 15 bodies exceeds the limit of 8. The byte keeps 0x12 and the user is told.
        QVERIFY(!f.setP4(PrCorps, 15));
        QCOMPARE(f.PropRuche[PrCorps], quint8(0x12));
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Le nombre de corpsest limité à 8\r\rImpossible d'en ajouter.."));
        QVERIFY(!f.setP4(PrGrilles, 20));
        QVERIFY(ui.dernierTexte().startsWith(QStringLiteral("Le nombre de grilles à reine")));
    }

    void contours_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<QList<QPoint>>("points");
        // North, outlines are 7 points. The hive spans x 14–55, the small hive 23–47, the left and
        // right double halves 49–73 and 2–26. South, the same hive is mirrored as y → 70−y: 60
        // gives 10 and 55 gives 15. The nucleus has 14 points.
        QTest::newRow("ruche") << "R" << 45.0
                               << Pts({{14, 60}, {14, 11}, {55, 11}, {55, 60}, {14, 60}, {14, 55}, {55, 55}});
        QTest::newRow("ruchette") << "T" << 45.0
                                  << Pts({{23, 60}, {23, 11}, {47, 11}, {47, 60}, {23, 60}, {23, 55}, {47, 55}});
        QTest::newRow("biruche gauche") << "G" << 45.0
                                        << Pts({{49, 60}, {49, 11}, {73, 11}, {73, 60}, {49, 60}, {49, 55}, {73, 55}});
        QTest::newRow("biruche droite") << "D" << 45.0
                                        << Pts({{2, 60}, {2, 11}, {26, 11}, {26, 60}, {2, 60}, {2, 55}, {26, 55}});
        QTest::newRow("ruche sud") << "R" << -21.1
                                   << Pts({{14, 10}, {14, 59}, {55, 59}, {55, 10}, {14, 10}, {14, 15}, {55, 15}});
        QTest::newRow("nucleus") << "N" << 0.0
                                 << Pts({{24, 53}, {22, 51}, {22, 20}, {24, 18}, {46, 18}, {48, 20}, {48, 51},
                                         {46, 53}, {38, 53}, {38, 50}, {32, 50}, {32, 53}, {24, 53}, {22, 51}});
    }
    void contours()
    {
        QFETCH(QString, type);
        QFETCH(double, latitude);
        QFETCH(QList<QPoint>, points);
        Rucher r;
        r.lat = latitude;
        TFigure f(&r);
        // Starting from a mating nucleus, the longest outline.
        QVERIFY(f.SetDessin(QLatin1Char('N')));
        QVERIFY(f.SetDessin(type.at(0)));
        QCOMPARE(f.Points(), points);
        for (int i = points.size() * 2; i < 32; ++i)
            QCOMPARE(f.Dessin[i], quint8(0));

        const auto avant = f.Dessin;
        // An unknown type is refused and the outline bytes stay as they were.
        QVERIFY(!f.SetDessin(QLatin1Char('Z')));
        QCOMPARE(f.Dessin, avant);
    }

    void rotation()
    {
        Rucher r;
        r.lat = -30;
        TFigure f(&r);
        // Latitude −30, type 'R': the first point becomes (60,16) and the count stays 7. Type 'G'
        // refuses to turn.
        QVERIFY(f.Tourner(30)); // a quarter turn, never mirrored for the south
        QCOMPARE(f.Points().first(), QPoint(60, 16));
        QCOMPARE(f.Points().size(), 7);
        f.cTyp = QLatin1Char('G');
        QVERIFY(!f.Tourner(30));

        ScriptedDialogue ui;
        // Answering no keeps 'G' and returns false. Answering yes turns it into 'T', whose point 5
        // mirrors (23,55) to (23,15) for the south.
        ui.repond(RepNon);
        QVERIFY(!f.Orientable());
        QCOMPARE(f.cTyp, QChar(QLatin1Char('G')));
        ui.repond(RepOui);
        QVERIFY(f.Orientable());
        QCOMPARE(f.cTyp, QChar(QLatin1Char('T')));
        QCOMPARE(f.Points().at(5), QPoint(23, 15));
    }

    void reinitialisation()
    {
        TFigure f;
        f.PropRuche[PrModele] = 9;
        f.PropRuche[PrEvaluation] = 3;
        f.Cadres[4] = 0x20;
        f.OldNames = QStringLiteral("A1");
        f.Hausses = QStringLiteral("x");
        TVisite v;
        v.Clear(true);
        v.VisData.dw[0] = J(2025, 6, 1);
        f.EnregistreVisite(v);
        // Divisible with model 9 and the default type.
        QVERIFY(f.isDivisible());
        // reSet(0) clears the evaluation, frames, old names and supers history. It keeps the model
        // and the visits, so the hive is not empty.
        f.reSet(0);
        QCOMPARE(f.PropRuche[PrModele], quint8(9));
        QCOMPARE(f.PropRuche[PrEvaluation], quint8(255));
        QCOMPARE(f.Cadres[4], quint8(0));
        QVERIFY(f.OldNames.isEmpty() && f.Hausses.isEmpty());
        QVERIFY(!f.vide());
        // Bit 4 also resets the model to 255, and the hive then reads as empty.
        f.reSet(4 | 2);
        QCOMPARE(f.PropRuche[PrModele], quint8(255));
        QVERIFY(f.vide());
        f.PropRuche[PrModele] = 24;
        // Model 24 is a Warré, but a type 'T' is neither Warré nor divisible.
        QVERIFY(f.isWarre());
        f.cTyp = QLatin1Char('T');
        QVERIFY(!f.isWarre() && !f.isDivisible());
    }

    void visiteDansLeRucherProprietaire()
    {
        Rucher r;
        TFigure f(&r);
        TVisite v;
        v.Clear(true);
        v.VisData.dw[0] = J(2025, 6, 3);
        f.EnregistreVisite(v);
        v.VisData.dw[0] = J(2025, 5, 3);
        // Recorded in June then May, the owner's date stack still holds them in ascending order.
        f.EnregistreVisite(v);
        QCOMPARE(f.Visites.Count(), 2);
        QCOMPARE(r.dates.Items, (QList<TJourDate>{J(2025, 5, 3), J(2025, 6, 3)}));
    }

    void historiqueDesHausses()
    {
        TFigure f;
        f.Hausses = QStringLiteral("dimanche  1/6/2025\t+H1\r\n"
                                   "lundi  2/6/2025\t+H2\r\n"
                                   "mardi  3/6/2025\t+*H10\r\n"
                                   "mercredi  4/6/2025\t-H1\r\n"
                                   "jeudi  5/6/2025\t+H1x");
        // Names are listed once each in line order, the removed H1 included; "H1x" is a name of
        // its own. HaussesPosees keeps only those placed and not removed.
        QCOMPARE(f.listeHausses(), QStringLiteral("H1\r\nH2\r\n*H10\r\nH1x"));
        QCOMPARE(f.HaussesPosees(), (QStringList{"H2", "*H10", "H1x"}));

        f.Hausses = QStringLiteral("dimanche  1/6/2025\t+H1\r\nlundi  2/6/2024\t-*H2");
        // A leading '*' reads as "haussette". Dates are zero-padded and day names padded to one
        // width.
        const QString lisible = f.DeCodeHausse();
        QCOMPARE(lisible, QStringLiteral("dimanche 01/06/2025 pose hausse \"H1\"\r\n"
                                         "lundi    02/06/2024 dépose haussette \"H2\""));
        // The year argument keeps only lines of that year.
        QCOMPARE(f.DeCodeHausse(2024), QStringLiteral("lundi    02/06/2024 dépose haussette \"H2\""));
        f.CodeHausse(lisible);
        // CodeHausse writes the second form: the padded date, then +/−, an optional '*', a quote
        // and the name.
        QCOMPARE(f.Hausses, QStringLiteral("dimanche 01/06/2025+\"H1\r\nlundi    02/06/2024-*\"H2\""));
        // Both line forms read alike.
        QCOMPARE(f.listeHausses(), QStringLiteral("H1\r\n*H2"));
        QCOMPARE(f.DeCodeHausse(), lisible);
    }

    void infoReine_data()
    {
        QTest::addColumn<int>("etat");
        QTest::addColumn<QString>("sep");
        QTest::addColumn<QString>("texte");
        // State 0 gives the full text: the race, filiation, birth, origin B12, the number "?-7-45"
        // (ancestor 0xFFFF shown as '?'), then the first attribute "douce". "," gives the short
        // form. States 5, 6, 8 and 10 give the queen cell, queenless, rearing in this hive and
        // unknown birth; 0xFFFF gives nothing.
        QTest::newRow("reine longue") << 0 << "\r"
                                      << QStringLiteral("Reine de race Buckfast (frère Adam), de filiation F1\r"
                                                        "   (vierge) née le 10 Mai 2025\r   issue de B12\r"
                                                        "   numéro, hérédité: ?-7-45\r\rdouce");
        QTest::newRow("reine courte") << 0 << ","
                                      << QStringLiteral("Reine Buckfast{F1} (vierge) née le 10 Mai 2025, issue de B12,"
                                                        " numéro, hérédité: ?-7-45,,douce");
        QTest::newRow("cellule longue") << 5 << "\r"
                                        << QStringLiteral("Cellule royale de race Buckfast (frère Adam), de filiation F1\r");
        QTest::newRow("cellule courte") << 5 << "," << QStringLiteral("CR Buckfast (frère Adam) (F1),");
        QTest::newRow("orpheline") << 6 << "," << QStringLiteral("Ruche orpheline");
        QTest::newRow("elevage") << 8 << "," << QStringLiteral("Elevage royal dans B7");
        QTest::newRow("sans date") << 10 << "\r" << QStringLiteral("Avec reine. Date de naissance inconnue");
        QTest::newRow("rien") << 0xFFFF << "\r" << QString();
    }
    void infoReine()
    {
        QFETCH(int, etat);
        QFETCH(QString, sep);
        QFETCH(QString, texte);
        TFigure f;
        f.NomR = QStringLiteral("B7");
        f.BlocReine[RnEtat] = quint16(etat);
        f.BlocReine[RnNaissance] = J(2025, 5, 10);
        f.BlocReine[RnRace] = 1;
        f.BlocReine[RnDrapeaux] = 2 | 8;
        f.BlocReine[RnLettreSouche] = 'B';
        f.BlocReine[RnNumeroSouche] = 12;
        f.BlocReine[RnNumero] = 45;
        f.BlocReine[RnSouche] = 7;
        f.BlocReine[RnAncetre] = 0xFFFF;
        f.attribRn = QStringLiteral("douce`interne");
        // ChercheRace fills the race name from RnRace before InfoReine reads it; race 1 gives
        // Buckfast.
        f.ChercheRace();
        QCOMPARE(f.InfoReine(sep), texte);
    }

    void reineSimple()
    {
        TFigure f;
        f.BlocReine[RnEtat] = 3;
        QCOMPARE(f.InfoReine(QStringLiteral("\r")), QStringLiteral("Reine "));
        // Without an ancestor, lineage and number, no number string is built. A number above 9999
        // also gives none.
        QCOMPARE(f.buildNumRn(), QString());
        f.BlocReine[RnNumero] = 10000;
        QCOMPARE(f.buildNumRn(), QString());
        f.BlocReine[RnNumero] = 9999;
        f.BlocReine[RnAncetre] = 3;
        // An unset lineage shows as '?': ancestor 3, lineage unknown, number 9999.
        QCOMPARE(f.buildNumRn(), QStringLiteral("3-?-9999"));
    }

    void enregistrementActuel()
    {
        TFigure f;
        f.Pos = QPoint(1200, -40);
        f.cTyp = QLatin1Char('N');
        f.SetDessin(f.cTyp);
        f.NomR = QString(300, QLatin1Char('n'));
        f.BlocReine[RnEtat] = 2;
        f.BlocReine[RnRace] = 3;
        f.BlocReine[11] = 0xABCD;
        f.ColRuche = 0x123456;
        f.idRempliss = 2;
        f.idContour = 5;
        f.PropRuche[PrModele] = 17;
        f.Cadres[59] = 0x99;
        f.OldNames = QStringLiteral("A1,A2");
        f.Hausses = QStringLiteral("dimanche  1/6/2025\t+H1");
        f.attribRn = QStringLiteral("douce`x");
        TVisite v;
        v.Clear(true);
        v.VisData.dw[0] = J(2025, 6, 1);
        v.Pool = u"A:~R1²"_qs;
        f.Visites.PlaceEnOrdre(v);

        ByteWriter w;
        f.SaveToStream(w);
        ByteReader r(w.data());
        TFigure lu;
        // The whole record is consumed at version 17, and every field comes back, the
        // 300-character name included.
        QVERIFY(lu.LoadFromStream(r, 17, 17));
        QVERIFY(r.atEnd());
        QCOMPARE(lu.Pos, f.Pos);
        QCOMPARE(lu.cTyp, f.cTyp);
        QCOMPARE(lu.NomR, f.NomR);
        QCOMPARE(lu.Dessin, f.Dessin);
        QCOMPARE(lu.BlocReine, f.BlocReine);
        // The race name is rebuilt on load: race 3 gives "Carnica".
        QCOMPARE(lu.RaceReine, QStringLiteral("Carnica"));
        QCOMPARE(lu.ColRuche, f.ColRuche);
        QCOMPARE(lu.PropRuche, f.PropRuche);
        QCOMPARE(lu.Cadres, f.Cadres);
        QCOMPARE(lu.OldNames, f.OldNames);
        QCOMPARE(lu.Hausses, f.Hausses);
        QCOMPARE(lu.attribRn, f.attribRn);
        QCOMPARE(lu.Visites.Count(), 1);
        // With a bound of 3, outline id 5 is cleared to 0 while fill id 2 is kept.
        lu.BorneAttributs(3);
        QCOMPARE(lu.idRempliss, quint8(2));
        QCOMPARE(lu.idContour, quint8(0));

        // Cut short, or without a name, the record is refused.
        ByteReader court(w.data().left(w.size() - 1));
        QVERIFY(!lu.LoadFromStream(court, 17, 17));
        f.NomR.clear();
        ByteWriter sansNom;
        f.SaveToStream(sansNom);
        ByteReader rs(sansNom.data());
        QVERIFY(!lu.LoadFromStream(rs, 17, 17));
    }

    void enregistrementVersion12()
    {
        ByteWriter w;
        w.i16(100);
        w.i16(40);
        // The digit '2' is read as type 'T', as checked below.
        w.u8('2');                                 // a number kind: nucleus
        w.chaineCourte(QStringLiteral("B3"), 4);   // 5 bytes
        w.bytes(QByteArray(32, char(1)));
        for (int i = 0; i < 12; ++i)
            w.u16(quint16(i == RnEtat ? 6 : 0));
        w.u32(0xC0C0C0);
        // Fill byte 1, then outline byte 9, which idContour must keep.
        w.u8(1);
        w.u8(9);
        QByteArray prop(15, char(255));
        prop[PrModele] = 4;
        w.bytes(prop);
        w.bytes(QByteArray(60, char(0x28)));
        w.chaineCourte(QStringLiteral("Z1"), 64);  // 65 bytes
        w.chaine(QStringLiteral("lundi  2/6/2025\t+H4"));
        // Before version 15 this string is skipped, so attribRn stays empty.
        w.chaine(QStringLiteral("ignoré"));
        // Visits of version 12: two 50-byte records, then their texts.
        w.u16(2);
        for (TJourDate d : {J(2025, 5, 1), J(2025, 6, 1)}) {
            // The date is stored low byte first in bytes 0–1, and unused bytes are 255.
            QByteArray z(50, char(255));
            z[0] = char(d & 0xFF);
            z[1] = char(d >> 8);
            if (d == J(2025, 5, 1)) {
                z[4] = 3; // left partition placed at 3
                z[5] = 8; // right partition at 8
            } else {
                // 20 is out of range, so the hive's partitions come from the May visit's 3 and 8.
                z[5] = 20; // not a position
            }
            w.bytes(z);
        }
        // One string holds the texts of both visits, one per line. Rem drops the leading '~',
        // while Texte() keeps it.
        w.chaine(QStringLiteral("~a\r\n~b"));
        ByteReader r(w.data());
        TFigure f;
        QVERIFY(f.LoadFromStream(r, 12, 12));
        QVERIFY(r.atEnd());
        QCOMPARE(f.cTyp, QChar(QLatin1Char('T')));
        QCOMPARE(f.NomR, QStringLiteral("B3"));
        QCOMPARE(f.idContour, quint8(9));
        QCOMPARE(f.PropRuche[PrModele], quint8(4));
        QCOMPARE(f.PropRuche[PrPartitionGauche], quint8(3));
        QCOMPARE(f.PropRuche[PrPartitionDroite], quint8(8));
        QCOMPARE(f.OldNames, QStringLiteral("Z1"));
        QVERIFY(f.attribRn.isEmpty());
        QCOMPARE(f.Visites.Count(), 2);
        TVisite v;
        f.Visites.vGet(1, v);
        QCOMPARE(v.Rem, QStringLiteral("b"));

        // Written again, it is a record of the current form.
        ByteWriter w17;
        // A hive read in version 12 is written in the current form and reads back the same at
        // version 17.
        f.SaveToStream(w17);
        ByteReader r17(w17.data());
        TFigure g;
        QVERIFY(g.LoadFromStream(r17, 17, 17));
        QCOMPARE(g.NomR, f.NomR);
        QCOMPARE(g.PropRuche, f.PropRuche);
        QCOMPARE(g.Visites.Items[1].Texte(), QStringLiteral("~b"));
    }

    void infoRuche()
    {
        TFigure f;
        f.NomR = QStringLiteral("A1");
        f.PropRuche[PrModele] = 9;
        f.PropRuche[PrCorps] = 0x12;
        f.PropRuche[PrHausses] = 0x12;
        f.PropRuche[PrGrilles] = 1;
        f.PropRuche[PrNourrisseur] = 1;
        f.PropRuche[PrPartitionGauche] = 2;
        f.PropRuche[PrPartitionDroite] = 9;
        f.Hausses = QStringLiteral("dimanche  1/6/2025\t+H1\r\ndimanche  1/6/2025\t+H2\r\n"
                                   "lundi  2/6/2025\t+H3\r\nmardi  3/6/2025\t-H1");
        f.BlocReine[RnEtat] = 6;
        TVisite v;
        v.Clear(true);
        v.VisData.dw[0] = J(2025, 6, 1);
        v.VisData.db[5] = 4;
        v.VisData.db[8] = 6;
        v.VisData.db[2] = 1;
        v.VisData.dw[8] = Dec(12);
        v.VisData.dw[6] = Dec(40);
        f.Visites.PlaceEnOrdre(v);
        v.Clear(true);
        v.VisData.dw[0] = J(2025, 6, 10);
        v.VisData.db[2] = 3;
        v.VisData.db[0] = 0;
        v.VisData.dw[6] = Dec(32, 5);
        f.Visites.PlaceEnOrdre(v);

        // Detail 2 starts with the description: model 9 gives Dadant divisible, 0x12 gives 2
        // bodies and 2 supers, and the supers history gives "H2,H3" since H1 was removed.
        // Partitions 2 and 9, one queen excluder and a feeder follow. Then the queen, then visits
        // newest first, where 0 in db[0] reads as the left partition removed and Dec(32,5) prints
        // "32,5 kg".
        QCOMPARE(f.InfoRuche(2, true, QLatin1Char('\r')),
                 QStringLiteral("Ruche Dadant divisible, 2 corps, 10 cadres , partition en position 2 et 9, "
                                "2 hausses : \"H2,H3\" avec 1 GAR et N.C\rRuche orpheline\r"
                                " le 10/6\rPartition gauche enlevée\r3 cadres de couvain vus \rPesée: 32,5 kg\r"
                                " le 1/6\r4 cadres de provisions vus \r6 cadres occupés\r12 kg de miel récolté"));

        // Frames seen read as their list shows them.
        f.Visites.Items[1].db[2] = 13;
        f.Visites.Items[0].db[5] = 0;
        QVERIFY(f.InfoRuche(2, false, QLatin1Char('\r')).contains(QStringLiteral("\r1/4 cadre de couvain vu \r")));
        QVERIFY(f.InfoRuche(2, false, QLatin1Char('\r')).contains(QStringLiteral("\rAucun cadre de provisions vu \r")));
        f.Visites.Items[1].db[2] = 14;
        QVERIFY(f.InfoRuche(2, false, QLatin1Char('\r')).contains(QStringLiteral("\r2 x 1/4 cadres de couvain vus \r")));
        f.Visites.Items[1].db[2] = 3;
        f.Visites.Items[0].db[5] = 4;

        // Ages, the rearing and a nucleus without data.
        f.PropRuche[PrModele] = 0;
        f.Visites.Items[1].dw[0] = J(2025, 6, 15);
        f.Visites.Items[0].dw[0] = J(2025, 4, 15);
        f.BlocReine[RnElevage] = J(2025, 6, 20);
        // Detail 1 leaves out the description and the queen. Dates are relative: 15 June reads
        // "aujourd'hui", so the test clock stands at that day, and 15 April reads "il y a 2 mois".
        // The rearing date closes the text.
        QCOMPARE(f.InfoRuche(1, false, QLatin1Char('\r')),
                 QStringLiteral(" aujourd'hui\rPartition gauche enlevée\r3 cadres de couvain vus \rPesée: 32,5 kg\r"
                                " il y a 2 mois \r4 cadres de provisions vus \r6 cadres occupés\r12 kg de miel récolté\r"
                                "Elevage de reines (transfert de larves) à patir du 20/6/2025"));

        TFigure n;
        n.cTyp = QLatin1Char('T');
        n.PropRuche[PrModele] = 3;
        // A 'T' with model 3 and no visits gives only ";Aucune donnée".
        QCOMPARE(n.InfoRuche(1, false, QLatin1Char('\r')), QStringLiteral(";Aucune donnée"));
        n.PropRuche[PrGrilles] = 0;
        n.cTyp = QLatin1Char('R');
        n.PropRuche[PrNourrisseur] = 3;
        // Detail 0 gives the description only. Model 3 on an 'R' reads Belge, 0 excluders are left
        // out, and feeder code 3 reads "N.E".
        QCOMPARE(n.InfoRuche(0, false, QLatin1Char('\r')),
                 QStringLiteral("Ruche Belge, 1 corps, 10 cadres  avec N.E"));
    }
};

TAVORIN_TEST(TestFigure)
#include "TestFigure.moc"
