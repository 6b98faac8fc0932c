// Painting the map: pixels that matter on a small rendered page.
#include "Jours.h"
#include "RucherDemo.h"
#include "ScriptedDialogue.h"
#include "TestRegistry.h"
#include "core/Couleurs.h"
#include "model/PeintureCarte.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

namespace {

QImage Rendu(const TOBox& doc, const TCarte& carte, const TSortieCarte& s)
{
    QImage img(carte.Surface(), QImage::Format_RGB32);
    img.fill(Qt::magenta);
    QPainter p(&img);
    PeintSurface(p, doc, carte, s);
    PaintFigs(p, doc, carte, s);
    return img;
}

// The same painting with every symbol drawn, none copied from a kept
// picture.
QImage RenduDessine(const TOBox& doc, const TCarte& carte, const TSortieCarte& s)
{
    SymbolesEnImages(false);
    const QImage img = Rendu(doc, carte, s);
    SymbolesEnImages(true);
    return img;
}

// The first differing pixel of two pictures of one size, for the failure
// message; empty when they are the same.
QString Difference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return QStringLiteral("tailles différentes");
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("pixel %1, %2 : %3 au lieu de %4")
                    .arg(x).arg(y).arg(a.pixel(x, y), 8, 16).arg(b.pixel(x, y), 8, 16);
    return {};
}

TFigure* Ruche(const TOBox& doc, const QString& nom)
{
    for (TFigure* F : doc.Ruches.Items)
        if (F->NomR == nom)
            return F;
    return nullptr;
}

TSortieCarte Ecran(int grille = 0)
{
    TSortieCarte s;
    s.grille = grille;
    return s;
}

quint32 Pixel(const QImage& img, int x, int y)
{
    return DepuisQColor(img.pixelColor(x, y));
}

} // namespace

class TestPeinture : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        ReinitialiseTS();
        TS().OptionsGraphiques = 0;
        SymbolesEnImages(true);
    }

    void corpsColoreDansLeContourSeulement()
    {
        TOBox doc;
        TFigure* F = AjouteRuche(doc, QStringLiteral("A1"), QLatin1Char('R'), {100, 100}, 0x00FFFF);
        const QImage img = Rendu(doc, PetiteCarte(), Ecran());
        // Body (below the name, left of the queen disc).
        QCOMPARE(Pixel(img, 100 + 20, 100 + 48), F->ColRuche);
        // The strip below the entrance line stays the background.
        QCOMPARE(Pixel(img, 100 + 34, 100 + 62), doc.CouleurFond);
        // Outside the outline.
        QCOMPARE(Pixel(img, 100 + 8, 100 + 40), doc.CouleurFond);
        // The outline itself is black.
        QCOMPARE(Pixel(img, 100 + 14, 100 + 40), 0u);

        // In black and white the body is white.
        TSortieCarte nb;
        nb.mode = CopieNoirBlanc;
        nb.grille = 0;
        QCOMPARE(Pixel(Rendu(doc, PetiteCarte(), nb), 100 + 20, 100 + 48), 0xFFFFFFu);
    }

    void disqueDeLaReine_data()
    {
        QTest::addColumn<int>("etat");
        QTest::addColumn<int>("drapeaux");
        QTest::addColumn<bool>("noirBlanc");
        QTest::addColumn<quint32>("disque");
        QTest::addColumn<QString>("lettre");
        QTest::newRow("rouge") << 3 << 0 << false << CouleurAnnee(3) << "R";
        QTest::newRow("bleue") << 0 << 0 << false << CouleurAnnee(0) << "R";
        QTest::newRow("vierge grise") << 2 << 8 << false << 0x777777u << "V";
        QTest::newRow("cellule") << 5 << 0 << false << 0x000000u << "C";
        QTest::newRow("orpheline") << 6 << 0 << false << 0x000000u << "O";
        QTest::newRow("elevage") << 8 << 0 << false << 0x800080u << "E";
        QTest::newRow("oeufs") << 9 << 0 << false << 0x800000u << "F";
        QTest::newRow("sans date") << 10 << 0 << false << 0x88C4FFu << "R";
        QTest::newRow("noir et blanc") << 8 << 0 << true << 0xFFFFFFu << "E";
        QTest::newRow("10 vierge en noir et blanc") << 10 << 8 << true << 0xFFFFFFu << "V";
    }
    void disqueDeLaReine()
    {
        QFETCH(int, etat);
        QFETCH(int, drapeaux);
        QFETCH(bool, noirBlanc);
        QFETCH(quint32, disque);
        QFETCH(QString, lettre);
        TOBox doc;
        TFigure* F = AjouteRuche(doc, QStringLiteral("A1"), QLatin1Char('R'), {100, 100}, 0xC0C0C0, etat);
        F->BlocReine[RnDrapeaux] = quint16(drapeaux);
        QCOMPARE(DisqueDe(*F, noirBlanc).lettre, lettre);
        TSortieCarte s = Ecran();
        if (noirBlanc)
            s.mode = CopieNoirBlanc;
        const QImage img = Rendu(doc, PetiteCarte(), s);
        // Inside the disc, left of its letter.
        const QRect r = DisqueReine(F->cTyp).translated(F->Pos);
        QCOMPARE(Pixel(img, r.left() + 3, r.center().y()), disque);
    }

    void disqueMarqueEtNumerote()
    {
        TFigure F;
        F.BlocReine[RnEtat] = 1;
        F.BlocReine[RnMarquage] = J(2025, 5, 2);
        QCOMPARE(DisqueDe(F, false).lettre, QStringLiteral("M"));
        F.BlocReine[RnNumero] = 45;
        QCOMPARE(DisqueDe(F, false).lettre, QStringLiteral("N"));
        // White disc: a black letter; a dark one: white.
        QCOMPARE(DisqueDe(F, false).texte, 0u);
        F.BlocReine[RnEtat] = 7;
        QCOMPARE(DisqueDe(F, false).texte, 0xFFFFFFu);
        QCOMPARE(DisqueDe(F, false).crayon, 0x0000FFu);
        F.BlocReine[RnEtat] = 0xFFFF;
        QVERIFY(DisqueDe(F, false).lettre.isEmpty());
    }

    void surfaceRempliDansSaLigneFermeeSeulement()
    {
        TOBox doc;
        AjouteLigne(doc, 0x000000, {{200, 200}, {300, 200}, {300, 300}, {200, 300}});
        PoseSurface(doc, 0x00C000, {250, 250});
        const QImage img = Rendu(doc, PetiteCarte(), Ecran());
        QCOMPARE(Pixel(img, 250, 250), 0x00C000u);
        QCOMPARE(Pixel(img, 210, 290), 0x00C000u);
        QCOMPARE(Pixel(img, 350, 250), doc.CouleurFond);
        QCOMPARE(Pixel(img, 250, 310), doc.CouleurFond);
        // The line is drawn over its fill.
        QCOMPARE(Pixel(img, 250, 200), 0u);

        // An open line (two points) fills nothing.
        TOBox ouvert;
        AjouteLigne(ouvert, 0x000000, {{200, 200}, {300, 300}});
        PoseSurface(ouvert, 0x00C000, {260, 250});
        QCOMPARE(Pixel(Rendu(ouvert, PetiteCarte(), Ecran()), 260, 250), ouvert.CouleurFond);

        // Without the landmarks bit, a copy holds neither lines nor fills.
        TSortieCarte copie;
        copie.mode = CopieQuadrillage;
        QCOMPARE(Pixel(Rendu(doc, PetiteCarte(), copie), 250, 250), doc.CouleurFond);
    }

    void grilleSousFondUniPasSousImage_data()
    {
        QTest::addColumn<int>("grille");
        QTest::addColumn<int>("x");
        QTest::addColumn<quint32>("attendu");
        // White background: light lines 0xCFCFCF, dark ones 0x9F9F9F.
        QTest::newRow("combinee, ligne de 45") << 1 << 90 << 0x9F9F9Fu;
        QTest::newRow("combinee, ligne de 9") << 1 << 99 << 0xCFCFCFu;
        QTest::newRow("combinee, entre deux") << 1 << 95 << 0xFFFFFFu;
        QTest::newRow("10cm, ligne de 45 claire") << 2 << 90 << 0xCFCFCFu;
        QTest::newRow("10cm, ligne de 9") << 2 << 99 << 0xCFCFCFu;
        QTest::newRow("50cm, ligne de 45") << 3 << 90 << 0xCFCFCFu;
        QTest::newRow("50cm, pas de ligne a 99") << 3 << 99 << 0xFFFFFFu;
        QTest::newRow("aucune") << 0 << 90 << 0xFFFFFFu;
    }
    void grilleSousFondUniPasSousImage()
    {
        QFETCH(int, grille);
        QFETCH(int, x);
        QFETCH(quint32, attendu);
        TOBox doc;
        TCarte carte = PetiteCarte();
        QCOMPARE(Pixel(Rendu(doc, carte, Ecran(grille)), x, 103), attendu);

        // Under a background picture: the picture, never the grid.
        doc.ImgFond = QStringLiteral("fond.jpg");
        doc.ImgW = 400;
        doc.ImgH = 400;
        carte.ImageFond = QImage(20, 20, QImage::Format_RGB32);
        carte.ImageFond.fill(QColor(200, 10, 10));
        QCOMPARE(Pixel(Rendu(doc, carte, Ecran(grille)), x, 103), 0x0A0AC8u);
    }

    // Every pixel of a repainted part of the grid: lines every 9 pixels
    // (every 45 for the coarse grid) from the map's corner, every fifth one
    // darker in the fine grid, rows over columns, the background between;
    // nothing outside the part. The part starts off the grid's period, as a
    // scrolled strip does.
    void grilleEntiereDansLaPartie_data()
    {
        QTest::addColumn<int>("grille");
        QTest::addColumn<QRect>("partie");
        QTest::newRow("combinée") << 1 << QRect(37, 52, 301, 190);
        QTest::newRow("10 cm") << 2 << QRect(0, 0, 130, 100);
        QTest::newRow("50 cm, bande étroite") << 3 << QRect(88, 3, 7, 290);
        QTest::newRow("combinée, une ligne") << 1 << QRect(10, 90, 380, 1);
    }
    void grilleEntiereDansLaPartie()
    {
        QFETCH(int, grille);
        QFETCH(QRect, partie);
        TOBox doc;
        doc.idFond = 0;
        doc.CouleurFond = CouleurFondDe(0);
        const quint32 fond = doc.CouleurFond;
        TSortieCarte s;
        s.mode = CopieQuadrillage;
        s.grille = grille;
        QImage img(400, 300, QImage::Format_RGB32);
        img.fill(Qt::magenta);
        {
            QPainter p(&img);
            p.setClipRect(partie);
            PeintSurface(p, doc, PetiteCarte(), s);
        }
        const int pas = grille == 3 ? 45 : 9;
        auto ligne = [&](int v) { return (grille == 1 && v % 45 == 0 ? 0x606060u : 0x303030u) ^ fond; };
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const quint32 attendu = !partie.contains(x, y) ? 0xFF00FFu
                    : y % pas == 0                             ? ligne(y)
                    : x % pas == 0                             ? ligne(x)
                                                               : fond;
                if (Pixel(img, x, y) != attendu)
                    QFAIL(qPrintable(QStringLiteral("pixel %1, %2 : %3 au lieu de %4")
                                         .arg(x).arg(y).arg(Pixel(img, x, y), 6, 16).arg(attendu, 6, 16)));
            }
    }

    void grilleSurFondColore()
    {
        TOBox doc;
        doc.idFond = 0;
        doc.CouleurFond = CouleurFondDe(0);
        QCOMPARE(Pixel(Rendu(doc, PetiteCarte(), Ecran(3)), 90, 103), 0x303030u ^ doc.CouleurFond);
    }

    void cadreDAttributsDeLaRucheCourante()
    {
        LegendesUsine();
        TOBox doc;
        TFigure* F = AjouteRuche(doc, QStringLiteral("A1"), QLatin1Char('R'), {100, 100}, 0xC0C0C0);
        F->idRempliss = 4; // "Traitement varroase en cours", 0x8080FF
        TSortieCarte s = Ecran();
        QCOMPARE(Pixel(Rendu(doc, PetiteCarte(), s), 100 + 6, 100 + 40), doc.CouleurFond);
        s.courante = F;
        QCOMPARE(Pixel(Rendu(doc, PetiteCarte(), s), 100 + 6, 100 + 40), 0x8080FFu);
        // A copy with "Ruches encadrées" frames every hive.
        TSortieCarte copie;
        copie.mode = CopieEncadrees;
        QCOMPARE(Pixel(Rendu(doc, PetiteCarte(), copie), 100 + 6, 100 + 40), 0x8080FFu);
        // An index beyond the legend gives white.
        F->idRempliss = 40;
        QCOMPARE(Pixel(Rendu(doc, PetiteCarte(), s), 100 + 6, 100 + 40), 0xFFFFFFu);
    }

    void crayonDuContour_data()
    {
        QTest::addColumn<int>("octet");
        QTest::addColumn<int>("valeur");
        QTest::addColumn<quint32>("couleur");
        QTest::newRow("reproduction") << int(PrReproduction) << 1 << 0x008000u;
        QTest::newRow("elevage sur hausses") << int(PrElevageHausses) << 2 << 0xFF0000u;
        QTest::newRow("ordinaire") << int(PrElevageHausses) << 0 << 0x000000u;
    }
    void crayonDuContour()
    {
        QFETCH(int, octet);
        QFETCH(int, valeur);
        QFETCH(quint32, couleur);
        TOBox doc;
        TFigure* F = AjouteRuche(doc, QStringLiteral("A1"), QLatin1Char('R'), {100, 100}, 0xC0C0C0);
        F->PropRuche[octet] = quint8(valeur);
        QCOMPARE(Pixel(Rendu(doc, PetiteCarte(), Ecran()), 100 + 14, 100 + 45), couleur);
    }

    void rucherVirtuel()
    {
        TOBox doc;
        doc.rrSorte = RucherVirtuel;
        doc.idFond = 0;
        doc.CouleurFond = CouleurFondDe(0);
        AjouteRuche(doc, QStringLiteral("A1"), QLatin1Char('R'), {100, 100}, 0x00FFFF, 3);
        const QImage img = Rendu(doc, PetiteCarte(), Ecran(1));
        // A plain white page, no grid, no queen disc.
        QCOMPARE(Pixel(img, 90, 103), 0xFFFFFFu);
        QCOMPARE(Pixel(img, 100 + 30, 100 + 45), 0x00FFFFu);
    }

    void limitesDImpressionALEcranSeulement()
    {
        TOBox doc;
        TCarte carte = PetiteCarte();
        QCOMPARE(Pixel(Rendu(doc, carte, Ecran()), 150, carte.HA4 / 4 - 1), 0xFF0000u);
        TSortieCarte copie;
        copie.mode = CopieQuadrillage;
        copie.grille = 0;
        QCOMPARE(Pixel(Rendu(doc, carte, copie), 150, carte.HA4 / 4 - 1), doc.CouleurFond);
    }

    // A repaint of part of the map (a scroll uncovers a strip) gives the
    // pixels a whole painting gives there, and touches nothing else: the
    // symbols left out are only those that cannot reach the part, a long
    // label reaching in from the left included.
    void partieRepeinteCommeLeTout_data()
    {
        QTest::addColumn<QRect>("partie");
        QTest::addColumn<int>("affichage");
        QTest::addColumn<bool>("encadre");
        QTest::newRow("bande à droite") << QRect(300, 0, 40, 400) << int(AffReine) << false;
        QTest::newRow("bande en bas") << QRect(0, 170, 400, 30) << int(AffReine) << true;
        QTest::newRow("étiquette longue venue de gauche") << QRect(120, 140, 30, 30) << int(AffReine) << false;
        QTest::newRow("anciens noms longs") << QRect(180, 270, 60, 30) << int(AffAnciensNoms) << true;
        QTest::newRow("coin") << QRect(95, 95, 10, 10) << int(AffCadres) << true;
    }

    void partieRepeinteCommeLeTout()
    {
        QFETCH(QRect, partie);
        QFETCH(int, affichage);
        QFETCH(bool, encadre);
        LegendesUsine();
        TOBox doc;
        AjouteLigne(doc, 0x0000FF, {{10, 10}, {390, 10}, {390, 390}, {10, 390}, {10, 10}});
        doc.Txt._add(CleTexte({150, 350}), QStringLiteral("Haie de thuyas"));
        QList<TFigure*> ruches;
        for (int i = 0; i < 12; ++i) {
            TFigure* F = AjouteRuche(doc, QStringLiteral("R%1").arg(i), QLatin1Char("RTNGD"[i % 5]),
                                     {20 + (i % 4) * 90, 20 + (i / 4) * 110}, 0x40C0FF, i % 11);
            F->PropRuche[PrHausses] = quint8(i % 3);
            F->PropRuche[PrGrilles] = quint8(i % 4);
            F->PropRuche[PrNourrisseur] = quint8(i % 5);
            F->PropRuche[PrPartitionGauche] = i % 2 ? 2 : 0;
            F->PropRuche[PrMorte] = i == 7 ? 1 : 0;
            F->OldNames = QStringLiteral("X%1").arg(i);
            ruches.append(F);
        }
        // Names and old names far wider than their symbol (at 20, 130 and
        // 20, 240).
        ruches.at(4)->NomR = QStringLiteral("Ruche au nom très très long");
        ruches.at(8)->OldNames = QStringLiteral("ancien nom, autre ancien nom, troisième nom");
        TCarte carte = PetiteCarte();
        carte.Display = quint8(affichage);
        TSortieCarte s = Ecran(1);
        if (encadre)
            s.mode = CopieEncadrees | CopieReperes | CopieQuadrillage;
        s.courante = ruches.at(5);

        const QImage tout = RenduDessine(doc, carte, s);
        // Drawn, then from the symbols' pictures once they are made.
        for (int fois = 0; fois < 3; ++fois) {
            QImage morceau(carte.Surface(), QImage::Format_RGB32);
            morceau.fill(Qt::magenta);
            {
                QPainter p(&morceau);
                p.setClipRect(partie);
                PeintSurface(p, doc, carte, s);
                PaintFigs(p, doc, carte, s);
            }
            for (int y = 0; y < morceau.height(); ++y)
                for (int x = 0; x < morceau.width(); ++x) {
                    const QRgb attendu = partie.contains(x, y) ? tout.pixel(x, y) : QColor(Qt::magenta).rgb();
                    if (morceau.pixel(x, y) != attendu)
                        QFAIL(qPrintable(QStringLiteral("peinture %1, pixel %2, %3").arg(fois + 1).arg(x).arg(y)));
                }
        }
    }

    // Texts are laid out once per font: the bold names are not the plain
    // ones, and going back to plain gives the first picture again.
    void nomsGrasPuisMaigres()
    {
        TOBox doc;
        AjouteRuche(doc, QStringLiteral("WWW"), QLatin1Char('R'), {100, 100}, 0x40C0FF, 3);
        TCarte carte = PetiteCarte();
        const QImage maigre = Rendu(doc, carte, Ecran());
        carte.Gras = true;
        const QImage gras = Rendu(doc, carte, Ecran());
        carte.Gras = false;
        QVERIFY(gras != maigre);
        QCOMPARE(Rendu(doc, carte, Ecran()), maigre);
        // The same name in bold is wider: its label box shows it.
        auto largeurEtiquette = [](const QImage& img) {
            int n = 0;
            for (int x = 100; x < 100 + LargeurSymbole; ++x)
                n += img.pixel(x, 100 + 17) == qRgb(255, 255, 255);
            return n;
        };
        QVERIFY(largeurEtiquette(gras) > largeurEtiquette(maigre));
    }

    // Symbols copied from their kept pictures are the pixels drawing them
    // gives, in every output: the screen, framed copies, black and white,
    // bold, turning, the dead colonies' apiary, each display mode; the
    // grid filled from its tile is the grid drawn line by line.
    void imagesGardeesCommeLeDessin_data()
    {
        QTest::addColumn<int>("affichage");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("grille");
        QTest::addColumn<bool>("gras");
        QTest::addColumn<bool>("rotation");
        QTest::addColumn<int>("sorte");
        const int ecran = CopieEcran, ordinaire = RucherOrdinaire;
        QTest::newRow("écran, reines") << int(AffReine) << ecran << 1 << false << false << ordinaire;
        QTest::newRow("écran, âges, gras") << int(AffAge) << ecran << 2 << true << false << ordinaire;
        QTest::newRow("écran, cadres, rotation") << int(AffCadres) << ecran << 3 << false << true << ordinaire;
        QTest::newRow("écran, anciens noms") << int(AffAnciensNoms) << ecran << 0 << false << false << ordinaire;
        QTest::newRow("copie encadrée") << int(AffReine) << int(CopieEncadrees | CopieReperes | CopieQuadrillage) << 1
                                        << false << false << ordinaire;
        QTest::newRow("copie noir et blanc") << int(AffReine) << int(CopieEncadrees | CopieNoirBlanc | CopieReperes)
                                             << 1 << false << false << ordinaire;
        QTest::newRow("dernière visite, noir et blanc")
            << int(AffDerniereVisite) << int(CopieNoirBlanc | CopieQuadrillage) << 1 << true << false << ordinaire;
        QTest::newRow("atelier") << int(AffReine) << ecran << 1 << false << false << int(RucherAtelier);
        QTest::newRow("colonies mortes") << int(AffReine) << ecran << 1 << false << false << int(RucherVirtuel);
    }

    void imagesGardeesCommeLeDessin()
    {
        QFETCH(int, affichage);
        QFETCH(int, mode);
        QFETCH(int, grille);
        QFETCH(bool, gras);
        QFETCH(bool, rotation);
        QFETCH(int, sorte);
        LegendesUsine();
        TOBox doc;
        RucherDemo(doc);
        doc.rrSorte = quint8(sorte);
        // A located hive; partitions on both sides, within a coloured frame
        // pen (A1) and a plain one, where the left number's glyph reaches
        // out of the frame onto what lies under it (A4).
        Ruche(doc, QStringLiteral("A2"))->Montrer = 3;
        TFigure* a4 = Ruche(doc, QStringLiteral("A4"));
        QVERIFY(a4);
        a4->PropRuche[PrPartitionGauche] = 2;
        a4->PropRuche[PrPartitionDroite] = 7;
        QCOMPARE(a4->idContour, quint8(0));
        doc.Ruches.Items.at(2)->OldNames = QStringLiteral("un ancien nom bien plus large que sa ruche");
        TCarte carte = PetiteCarte();
        carte.Display = quint8(affichage);
        carte.Gras = gras;
        TSortieCarte s = Ecran(grille);
        s.mode = mode;
        s.rotation = rotation;
        s.courante = Ruche(doc, QStringLiteral("A2"));

        const QImage dessine = RenduDessine(doc, carte, s);
        // The first painting draws the symbols, the second makes their
        // pictures, the third only copies them.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(Difference(Rendu(doc, carte, s), dessine), QString());
        QVERIFY(SymbolesGardes() > 0);
    }

    // A hive changed after its symbol was kept shows at once as it is now:
    // each change below alters the picture, and the repainted map is the
    // map drawn anew.
    void changementRepeintAussitot_data()
    {
        QTest::addColumn<int>("changement");
        const char* noms[] = {"nom", "couleur du corps", "remplissage du cadre", "crayon du cadre",
                              "couleurs de la légende", "reine", "colonie morte", "encadrement",
                              "ruche localisée", "partition", "hausses", "forme tournée", "autre sorte",
                              "mode d'affichage", "noms en gras", "rotation", "noir et blanc",
                              "nourrisseur"};
        for (int i = 0; i < int(std::size(noms)); ++i)
            QTest::newRow(noms[i]) << i;
    }

    void changementRepeintAussitot()
    {
        QFETCH(int, changement);
        LegendesUsine();
        TOBox doc;
        RucherDemo(doc);
        // A1: marked queen, two supers, a filled frame with partitions.
        TFigure* F = Ruche(doc, QStringLiteral("A1"));
        QVERIFY(F);
        QCOMPARE(F->idRempliss, quint8(2));
        TCarte carte = PetiteCarte();
        TSortieCarte s = Ecran(1);
        s.courante = F;
        const QImage avant = Rendu(doc, carte, s);
        Rendu(doc, carte, s);
        QCOMPARE(Rendu(doc, carte, s), avant);

        switch (changement) {
        case 0: F->NomR = QStringLiteral("A9"); break;
        case 1: F->ColRuche = 0x2040FF; break;
        case 2: F->idRempliss = 4; break;
        case 3: F->idContour = 3; break;
        case 4: TS().CouleursRemplissage[F->idRempliss] = 0x123456; break;
        case 5: F->BlocReine[RnEtat] = 6; break;
        case 6: F->PropRuche[PrMorte] = 1; break;
        case 7: s.courante = Ruche(doc, QStringLiteral("A2")); break;
        case 8: F->Montrer = 2; break;
        case 9: F->PropRuche[PrPartitionGauche] = 3; break;
        case 10: F->setP4(PrHausses, 3); break;
        case 11: QVERIFY(F->Tourner(10)); break;
        case 12: F->cTyp = QLatin1Char('T'); F->SetDessin(F->cTyp); break;
        case 13: carte.Display = AffCadres; break;
        case 14: carte.Gras = true; break;
        case 15: s.rotation = true; break;
        case 16: s.mode = CopieNoirBlanc | CopieEncadrees | CopieQuadrillage; break;
        case 17: F->PropRuche[PrNourrisseur] = 4; break;
        }
        const QImage apres = Rendu(doc, carte, s);
        QVERIFY(apres != avant);
        QCOMPARE(Difference(apres, RenduDessine(doc, carte, s)), QString());
    }

    void imageCopieeALaTailleDuDessin()
    {
        TOBox doc;
        TCarte carte = PetiteCarte();
        QVERIFY(ImageCarte(doc, carte, CopieReperes).isNull());
        AjouteLigne(doc, 0x0000FF, {{100, 120}, {150, 160}});
        const QImage img = ImageCarte(doc, carte, CopieReperes);
        QCOMPARE(img.size(), GetRect(doc, carte).size());
        QCOMPARE(img.size(), QSize(81, 71)); // 95..175 x 115..185
        QCOMPARE(Pixel(img, 5, 5), 0x0000FFu);
        // Black and white: black lines on white.
        const QImage nb = ImageCarte(doc, carte, CopieReperes | CopieNoirBlanc);
        QCOMPARE(Pixel(nb, 5, 5), 0u);
        QCOMPARE(Pixel(nb, 40, 5), 0xFFFFFFu);

        // Copied to the clipboard, with a word for one second.
        ScriptedDialogue ui;
        QVERIFY(CopieCarte(doc, carte, CopieReperes));
        QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(81, 71));
        QCOMPARE(ui.echanges(QStringLiteral("Attente")).last().text,
                 QStringLiteral("Image copiée"));
    }
};

TAVORIN_TEST(TestPeinture)
#include "TestPeinture.moc"
