// The map's drawing data and geometry: clean-up, surfaces, labels,
// bounding rectangle, display modes, background picture.
#include "Jours.h"
#include "RucherDemo.h"
#include "ScriptedDialogue.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "core/Couleurs.h"
#include "model/PeintureCarte.h"
#include "model/Proprietaire.h"

#include <QTest>

namespace {

// A TProprietaire reporting a negative latitude, -33.9; contourDuSud gives it to a TFigure to see
// the symbol drawn for it.
class Sud : public TProprietaire {
public:
    double Latitude() const override { return -33.9; }
};

// Turns ints into 16-bit words for Segs; each value is cast to quint16, so values up to 0xFFFF
// such as 0x8000 keep their bits.
QList<quint16> Mots(std::initializer_list<int> l)
{
    QList<quint16> r;
    for (int w : l)
        r.append(quint16(w));
    return r;
}

} // namespace

class TestCarte : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test: the TS() settings are shared and tests such as pesee change them, so
    // each test starts from the reset values.
    void init()
    {
        ReinitialiseTS();
    }

    void lecturePolylignes()
    {
        TOBox doc;
        // A colour whose low word has bit 15 set must not start a line.
        AjouteLigne(doc, 0x12C0FF, {{1, 2}, {3, 4}});
        // A line's first word holds the start bit with the colour's bits above its low word, the
        // second word the low word; each point then takes two words, x and y.
        AjouteLigne(doc, 0x000000, {{5, 6}});
        const QList<TPolyligne> l = Polylignes(doc.Segs);
        QCOMPARE(l.size(), 2);
        QCOMPARE(l.at(0).couleur, 0x12C0FFu);
        QCOMPARE(l.at(0).points, QList<QPoint>({{1, 2}, {3, 4}}));
        QCOMPARE(l.at(1).points, QList<QPoint>({{5, 6}}));
        // indexes gives each point's word: the first line fills words 0 to 5, the second line's
        // start takes 6 and 7, so its point is at 8.
        QCOMPARE(l.at(1).indexes, QList<int>({8}));
    }

    void nettoyage_data()
    {
        QTest::addColumn<QList<quint16>>("avant");
        QTest::addColumn<QList<quint16>>("apres");
        QTest::addColumn<int>("avortes");
        QTest::addColumn<int>("doubles");
        // M is the start bit; M, 0 opens a line of colour 0, and the pairs after it are points.
        const int M = 0x8000;
        // The one-point line at 10,10, followed by another line, is the aborted start removed.
        QTest::newRow("depart avorte")
            << Mots({M, 0, 10, 10, M, 0, 1, 1, 2, 2}) << Mots({M, 0, 1, 1, 2, 2}) << 1 << 0;
        QTest::newRow("point double")
            << Mots({M, 0, 1, 1, 5, 5, 5, 5, 9, 9}) << Mots({M, 0, 1, 1, 5, 5, 9, 9}) << 0 << 1;
        // After its two repeats of 1,1 go, the middle line keeps one point yet is not counted as
        // aborted.
        QTest::newRow("triple et avorte")
            << Mots({M, 0, 3, 3, M, 0, 1, 1, 1, 1, 1, 1, M, 0, 7, 7})
            << Mots({M, 0, 1, 1, M, 0, 7, 7}) << 1 << 2;
        // The same point in two lines is no double point.
        QTest::newRow("d'une ligne a l'autre")
            << Mots({M, 0, 1, 1, 2, 2, M, 0, 2, 2, 3, 3}) << Mots({M, 0, 1, 1, 2, 2, M, 0, 2, 2, 3, 3}) << 0 << 0;
        // A one-point line at the end may be the line under way: kept.
        QTest::newRow("dernier point garde")
            << Mots({M, 0, 1, 1, 2, 2, M, 0, 4, 4}) << Mots({M, 0, 1, 1, 2, 2, M, 0, 4, 4}) << 0 << 0;
    }
    void nettoyage()
    {
        QFETCH(QList<quint16>, avant);
        QFETCH(QList<quint16>, apres);
        QFETCH(int, avortes);
        QFETCH(int, doubles);
        TOBox doc;
        doc.Segs.Items = avant;
        // Built before CleanSegs so the report it shows is recorded for dernierTexte.
        ScriptedDialogue ui;
        const TNettoyage r = CleanSegs(doc);
        QCOMPARE(r.avortes, avortes);
        QCOMPARE(r.doubles, doubles);
        QCOMPARE(doc.Segs.Items, apres);
        // Modified is set exactly when something was removed.
        QCOMPARE(doc.Modified, avortes + doubles > 0);
        // Rows with nothing removed still expect this report with two zero counts; \r separates
        // its lines.
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Données inutiles supprimées : \r  - Démarrages avortés : %1\r  - Points doubles : %2")
                                        .arg(avortes)
                                        .arg(doubles));
    }

    void nettoyageDeTropPeu()
    {
        TOBox doc;
        // One line whose only two points are the same: nothing is removed, all 6 words stay, and
        // the other message is shown.
        doc.Segs.Items = Mots({0x8000, 0, 1, 1, 1, 1});
        ScriptedDialogue ui;
        CleanSegs(doc);
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Aucune donnée inutile n'a été trouvée."));
        QCOMPARE(doc.Segs.Count(), 6);
    }

    void surfaces()
    {
        TOBox doc;
        AjouteLigne(doc, 0, {{0, 0}, {100, 0}, {100, 100}, {0, 100}});
        AjouteLigne(doc, 0, {{200, 0}, {300, 0}, {300, 100}, {200, 100}});
        PoseSurface(doc, 0x0000FF, {50, 50});
        PoseSurface(doc, 0x00FF00, {60, 60});   // same line: the later one wins
        PoseSurface(doc, 0xFF0000, {250, 50});
        PoseSurface(doc, 0x123456, {500, 500}); // in no line
        // Four posed, three kept: the blue surface gives way to the green one posed later in the
        // same square, the one outside both lines stays, and 1 comes back as the count removed.
        QCOMPARE(ResoutSurfaces(doc), 1);
        QCOMPARE(NombreSurfaces(doc.Flood), 3);
        QCOMPARE(CouleurSurface(doc.Flood, 0), 0x00FF00u);
        QCOMPARE(AncreSurface(doc.Flood, 0), QPoint(60, 60));

        // A surface of the background colour clears the fill and goes.
        PoseSurface(doc, doc.CouleurFond, {270, 70});
        // The background-coloured surface removes itself and the red one in that square: 2
        // removed, leaving the green one and 0x123456.
        QCOMPARE(ResoutSurfaces(doc), 2);
        QCOMPARE(NombreSurfaces(doc.Flood), 2);
        QCOMPARE(CouleurSurface(doc.Flood, 1), 0x123456u);

        // Deleting a whole line takes the surfaces left in no polygon.
        QVERIFY(SupprimeLigne(doc, PointSous(doc, {100, 100})));
        QCOMPARE(Polylignes(doc.Segs).size(), 1);
        // Neither surface is left: the green one lost its square, and the one at 500,500 lay
        // outside every line.
        QCOMPARE(NombreSurfaces(doc.Flood), 0);
    }

    void outilsDeDessin()
    {
        TOBox doc;
        // A mark left without points goes when the next line starts.
        doc.Segs.Items = Mots({0x80AB, 0xCDEF});
        // With true a new line starts in 0x00FF00, written as the words 0x8000 and 0xFF00.
        PointDeLigne(doc, {10, 20}, true, 0x00FF00);
        PointDeLigne(doc, {-5, 40000}, false); // kept within what a point can hold
        // (-5, 40000) is stored as (0, 0x7FFF): the negative x goes to 0 and y stops at the
        // largest value below the start bit.
        QCOMPARE(doc.Segs.Items, Mots({0x8000, 0xFF00, 10, 20, 0, 0x7FFF}));
        QCOMPARE(doc.iUndo(), 2);
        QVERIFY(doc.Modified);
        // A hit is the word of the point's x: (12, 23), 2 and 3 away from (10, 20), finds word 2,
        // while (14, 20), 4 away in x, finds none.
        QCOMPARE(PointSous(doc, {12, 23}), 2);
        QCOMPARE(PointSous(doc, {14, 20}), -1);

        AjouteTexte(doc, {30, 40}, QStringLiteral("Haie"));
        // The text's item packs x in the high 16 bits and y in the low 16.
        QCOMPARE(doc.Txt.Items.at(0), (30u << 16) | 40u);
        // A point 1 right of and 5 below the anchor (30, 40) hits text 0; one 4 left of and 4
        // above it misses.
        QCOMPARE(TexteSous(doc, {31, 45}, 12), 0);
        QCOMPARE(TexteSous(doc, {26, 36}, 12), -1);
        DeplaceTexte(doc, 0, {80, 90});
        QCOMPARE(PositionTexte(doc.Txt.Items.at(0)), QPoint(80, 90));

        ScriptedDialogue ui;
        // The answer the next input dialogue receives.
        ui.repondSaisie(QStringLiteral("Haie vive"));
        QVERIFY(ModifieTexte(doc, 0));
        QCOMPARE(doc.Txt[0], QStringLiteral("Haie vive"));
        ui.repondSaisie(QStringLiteral("   "));
        // An answer of spaces removes the text, and ModifieTexte still returns true.
        QVERIFY(ModifieTexte(doc, 0));
        QCOMPARE(doc.Txt.Count(), 0);
        QCOMPARE(ui.echanges(QStringLiteral("Saisie")).first().title, QStringLiteral("Modifier ce texte"));
        // The dialogue shows the current text on its first line.
        QVERIFY(ui.echanges(QStringLiteral("Saisie")).first().text.startsWith(QStringLiteral("Haie\n")));
    }

    void contourDuSud()
    {
        Sud sud;
        TFigure F(&sud);
        F.cTyp = QLatin1Char('R');
        F.SetDessin(F.cTyp);
        // Entrance line near the top: y = 70 - 55.
        QCOMPARE(F.Points().at(5), QPoint(14, 15));
        QCOMPARE(F.Points().at(6), QPoint(55, 15));
        // The body runs from the entrance line, 4 pixels lower on the map.
        const QPolygon corps = CorpsFigure(F);
        // The body's box runs x 14 to 55, as wide as the entrance line, and from y 19 down to 63.
        QCOMPARE(corps.boundingRect(), QRect(QPoint(14, 19), QPoint(55, 63)));
    }

    void placementDesEtiquettes_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("sansCorps");
        QTest::addColumn<int>("x");
        // Centred on the body run of the row (label 20 pixels wide).
        QTest::newRow("R") << "R" << false << 24;
        QTest::newRow("T") << "T" << false << 25;
        QTest::newRow("G") << "G" << false << 51;
        QTest::newRow("D") << "D" << false << 4;
        QTest::newRow("N") << "N" << false << 25;
        // Without a body on the row: the kind's start.
        QTest::newRow("R sans corps") << "R" << true << 18;
        QTest::newRow("T sans corps") << "T" << true << 25;
        QTest::newRow("N sans corps") << "N" << true << 25;
        QTest::newRow("D sans corps") << "D" << true << 3;
        QTest::newRow("G sans corps") << "G" << true << 50;
    }
    void placementDesEtiquettes()
    {
        QFETCH(QString, type);
        QFETCH(bool, sansCorps);
        QFETCH(int, x);
        TFigure F;
        F.cTyp = type.at(0);
        F.SetDessin(F.cTyp);
        // The second argument is the row, 30 for the rows with a body and 5 for those without; the
        // third is the label's width.
        QCOMPARE(XEtiquette(F, sansCorps ? 5 : 30, 20), x);
        // A label wider than the symbol stays inside it.
        QCOMPARE(XEtiquette(F, 30, 90), 0);
    }

    void disqueSelonLeType()
    {
        // R's disc is 20 pixels across: (27, 35) to (46, 54) inclusive.
        QCOMPARE(DisqueReine(QLatin1Char('R')), QRect(QPoint(27, 35), QPoint(46, 54)));
        // For the other kinds one edge tells where the disc moved: D's left at 5, G's at 52, N's
        // top 2 above R's.
        QCOMPARE(DisqueReine(QLatin1Char('D')).left(), 5);
        QCOMPARE(DisqueReine(QLatin1Char('G')).left(), 52);
        QCOMPARE(DisqueReine(QLatin1Char('N')).top(), 33);
    }

    void rotationRenverseSansMiroir()
    {
        // Rotating by 0 flips the y axis: the entrance line goes to the top.
        TFigure F;
        QVERIFY(F.Tourner(0));
        QCOMPARE(F.Points().at(0), QPoint(14, 17));
        QCOMPARE(F.Points().at(5), QPoint(14, 22));
        QVERIFY(F.Tourner(30));
        // Turning by 30 after that moves the first point from (14, 17) to (60, 16).
        QCOMPARE(F.Points().at(0), QPoint(60, 16));
    }

    void rectangleDuDessin()
    {
        TOBox doc;
        const TCarte carte = PetiteCarte();
        // Nothing drawn: an empty rectangle.
        QVERIFY(GetRect(doc, carte).isEmpty());
        AjouteRuche(doc, QStringLiteral("A1"), QLatin1Char('R'), {50, 60}, 0);
        // A hive at (50, 60) reaches (250, 260), 200 further on each axis in this map.
        QCOMPARE(GetRect(doc, carte), QRect(QPoint(50, 60), QPoint(250, 260)));
        AjouteLigne(doc, 0, {{2, 400}});
        // The point's left and top fall to 1; its right and bottom extend.
        QCOMPARE(GetRect(doc, carte), QRect(QPoint(1, 60), QPoint(250, 425)));
        // A hive near the page's end does not extend beyond it.
        AjouteRuche(doc, QStringLiteral("A2"), QLatin1Char('R'), {1100, 40}, 0);
        // A2 lowers the top to 40 while the right edge stays 250.
        QCOMPARE(GetRect(doc, carte), QRect(QPoint(1, 40), QPoint(250, 425)));
    }

    void modesDAffichage()
    {
        ScriptedDialogue ui;
        TCarte carte;
        NewDisplay(carte, 6);
        QCOMPARE(ui.statuts().last(),
                 QStringLiteral("Affichage sur ruche : Nombre de cadres utilisables, éventuellement entre partitions. (touche F6)"));
        // After mode 6, 255 gives 7 and then wraps from 7 to 0.
        NewDisplay(carte, 255);
        QCOMPARE(carte.Display, quint8(7));
        QCOMPARE(ui.statuts().last(), QStringLiteral("Affichage sur ruche : Aucun"));
        NewDisplay(carte, 255);
        QCOMPARE(carte.Display, quint8(0));
        QCOMPARE(ui.statuts().last(), QStringLiteral("Affichage sur ruche : Reine (présence, marquage, couleur..)"));
    }

    void pesee_data()
    {
        QTest::addColumn<int>("entier");
        QTest::addColumn<int>("decimales");
        QTest::addColumn<int>("options");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<quint32>("fond");
        // Thresholds: minimum 25, sufficient 35. "Demie pesée" is bit 2 of
        // the graphs' options; the factory word 385 (bits 0, 7, 8: the
        // "40 kg" scale with both limits) weighs whole.
        QTest::newRow("12,5") << 12 << 5 << 385 << "12,5 kg" << 0x8080FFu;
        // Half weighing doubles the reading: 12.5 becomes 25.0, at the minimum but under 35, so
        // the middle colour.
        QTest::newRow("12,5 demie") << 12 << 5 << (385 | 4) << "25,0 kg" << 0x88C4FFu;
        QTest::newRow("30") << 30 << 0 << 385 << "30,0 kg" << 0x88C4FFu;
        // Options 0 weigh whole: 40 is above 35 and gets green.
        QTest::newRow("40") << 40 << 0 << 0 << "40,0 kg" << 0x00FF00u;
        QTest::newRow("20 demie") << 20 << 0 << 4 << "40,0 kg" << 0x00FF00u;
        // Bit 0 alone leaves bit 2 clear, so 20 stays 20, under the minimum.
        QTest::newRow("20, scale bit only") << 20 << 0 << 1 << "20,0 kg" << 0x8080FFu;
    }
    void pesee()
    {
        QFETCH(int, entier);
        QFETCH(int, decimales);
        QFETCH(int, options);
        QFETCH(QString, texte);
        QFETCH(quint32, fond);
        TS().OptionsGraphiques = quint16(options);
        TFigure F;
        TVisite v;
        v.Clear(true);
        v.VisData.dw[0] = J(2025, 6, 1);
        // Whole kilograms in the low byte, tenths in the high byte: 12 | 5 << 8 shows as 12,5.
        v.VisData.dw[6] = quint16(entier | (decimales << 8));
        F.Visites.Add(v);
        const TEtiquette e = EtiquetteAffichage(F, AffPesee);
        QCOMPARE(e.texte, texte);
        QCOMPARE(e.fond, fond);
        F.cTyp = QLatin1Char('T');
        // Kind T gets a white background whatever the weight.
        QCOMPARE(EtiquetteAffichage(F, AffPesee).fond, 0xFFFFFFu);
        // Beyond 99 kg nothing is shown.
        F.Visites.Items.last().dw[6] = 120;
        QVERIFY(EtiquetteAffichage(F, AffPesee).texte.isEmpty());
    }

    void autresAffichages()
    {
        TFigure F;
        F.OldNames = QStringLiteral("X1,X2");
        QCOMPARE(EtiquetteAffichage(F, AffAnciensNoms).texte, QStringLiteral("X1,X2"));
        QVERIFY(EtiquetteAffichage(F, AffDerniereVisite).texte.isEmpty());
        // Frames: per body, or between the partitions.
        QCOMPARE(EtiquetteAffichage(F, AffCadres).texte, QStringLiteral("10"));
        F.PropRuche[PrPartitionGauche] = 2;
        F.PropRuche[PrPartitionDroite] = 9;
        // Partitions at 2 and 9 leave 6 frames, those strictly between them: 9 - 2 - 1.
        QCOMPARE(EtiquetteAffichage(F, AffCadres).texte, QStringLiteral("6"));
        F.PropRuche[PrPartitionDroite] = 1;
        // A right partition left of the left one gives '?'.
        QCOMPARE(EtiquetteAffichage(F, AffCadres).texte, QStringLiteral("?"));
        // Age and filiation on the birth year's colour.
        F.BlocReine[RnNaissance] = J(2024, 5, 15);
        F.BlocReine[RnDrapeaux] = 2;
        const TEtiquette age = EtiquetteAffichage(F, AffAge);
        QCOMPARE(age.texte, AgeTexte(F.BlocReine[RnNaissance], true) + QStringLiteral(" F1"));
        QCOMPARE(age.fond, CouleurAnnee(2024));
    }

    void flechesDuClavier()
    {
        TOBox doc;
        TCarte carte = PetiteCarte();
        // No current hive: the keys do nothing and return false.
        QVERIFY(!FlechesClavier(doc, carte, Qt::Key_Left, 1));
        TFigure* F = AjouteRuche(doc, QStringLiteral("A1"), QLatin1Char('R'), {50, 60}, 0);
        doc.FCour = F;
        QVERIFY(FlechesClavier(doc, carte, Qt::Key_Right, 2));
        // Each step moves 4 pixels: 2 steps right take x from 50 to 58.
        QCOMPARE(F->Pos, QPoint(58, 60));
        QVERIFY(FlechesClavier(doc, carte, Qt::Key_Up, 20));
        // 20 steps up would reach y = -20; the position stops at 0.
        QCOMPARE(F->Pos, QPoint(58, 0));
        QVERIFY(doc.Modified);
        // With a background picture the keys size the picture.
        doc.ImgFond = QStringLiteral("fond.jpg");
        doc.ImgW = 100;
        doc.ImgH = 80;
        carte.ImageFond = QImage(4, 4, QImage::Format_RGB32);
        QVERIFY(FlechesClavier(doc, carte, Qt::Key_Left, 5));
        QVERIFY(FlechesClavier(doc, carte, Qt::Key_Down, 3));
        // With a picture each step is one pixel of its size: 5 left narrow 100 to 95, 3 down raise
        // 80 to 83, and the hive does not move.
        QCOMPARE(doc.ImgW, quint16(95));
        QCOMPARE(doc.ImgH, quint16(83));
        QCOMPARE(F->Pos, QPoint(58, 0));
    }

    void imageDeFond()
    {
        DossierTest dossier;
        TOBox doc;
        TCarte carte = PetiteCarte();
        const QString chemin = dossier.chemin(QStringLiteral("fond.jpg"));
        QImage img(200, 100, QImage::Format_RGB32);
        img.fill(Qt::darkGreen);
        QVERIFY(img.save(chemin, "JPG"));
        doc.ImgFond = chemin;
        ScriptedDialogue ui;
        QVERIFY(ChargeImageFond(doc, carte));
        // First read: a quarter of the page wide, in proportion.
        QCOMPARE(doc.ImgW, quint16(300));
        QCOMPARE(doc.ImgH, quint16(150));
        QCOMPARE(ui.statuts().last(), QStringLiteral("Flèches du clavier pour redimensionner l'image de fond"));

        // A missing picture is reported once and dropped.
        doc.ImgFond = dossier.chemin(QStringLiteral("absente.jpg"));
        QVERIFY(!ChargeImageFond(doc, carte));
        QVERIFY(doc.ImgFond.isEmpty());
        QVERIFY(carte.ImageFond.isNull());
        QCOMPARE(ui.echanges(QStringLiteral("Message")).size(), 1);
        const QString attendu = QStringLiteral("L'image de fond \"") + dossier.chemin(QStringLiteral("absente.jpg"))
            + QStringLiteral("\" n'a pas été trouvée.\r\rCe choix est donc supprimé.\r")
            + QStringLiteral("Vous pourrez en choisir une autre depuis le menu \"Rucher/Image de fond\".");
        QCOMPARE(ui.dernierTexte(), attendu);
        // Called again with the name now empty, it fails without a second message.
        QVERIFY(!ChargeImageFond(doc, carte));
        QCOMPARE(ui.echanges(QStringLiteral("Message")).size(), 1);
    }

    void enTete()
    {
        TOBox doc;
        doc.Nom = QStringLiteral("Les Tilleuls");
        // Without the last argument set, only the title comes back and the comment lines are left
        // out.
        QCOMPARE(EnTeteImpression(doc, QStringLiteral("ligne 1\rligne 2"), false),
                 QStringList{QStringLiteral("Tavorin - \"Les Tilleuls\" le 15 Juin 2025")});
        TS().NomExploitation = QStringLiteral("Miellerie du Val");
        // \r splits the comment: the title, then one line for each part.
        const QStringList l = EnTeteImpression(doc, QStringLiteral("ligne 1\rligne 2"), true);
        QCOMPARE(l.size(), 3);
        // The farm name goes before the apiary's, joined by ' / '.
        QCOMPARE(l.first(), QStringLiteral("Tavorin - \"Miellerie du Val / Les Tilleuls\" le 15 Juin 2025"));
        QCOMPARE(l.at(2), QStringLiteral("ligne 2"));
    }
};

TAVORIN_TEST(TestCarte)
#include "TestCarte.moc"
