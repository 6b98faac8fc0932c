// Counting varroa mites on a photo, without the window: the marks a click
// adds or removes, the mark size, the grids and the overview's cells, the
// magnifier, the guard before a count is dropped.
#include "ScriptedDialogue.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "graphs/ComptageVarroas.h"

#include <QPainter>
#include <QTest>

namespace {

const QRgb Gris = qRgb(120, 120, 120);

// A plain grey photo of 300 × 240, with pure red where rouge says.
QImage Photo(const QRect& rouge = {}, QSize taille = QSize(300, 240))
{
    QImage i(taille, QImage::Format_RGB32);
    i.fill(Gris);
    if (!rouge.isNull()) {
        QPainter p(&i);
        p.fillRect(rouge, QColor::fromRgb(RougeRepere));
    }
    return i;
}

QList<QPoint> Coins(const TComptageVarroas& c)
{
    QList<QPoint> l;
    for (quint32 r : c.Varr.Items)
        l << DepackeRepere(r);
    return l;
}

// The cells of a 3 × 3 overview read at their middles: '.' untouched,
// 'J' done (yellow), 'P' being worked (pale yellow), '?' anything else.
QString Cases(const TComptageVarroas& c)
{
    QString s;
    const int W = c.Apercu.width(), H = c.Apercu.height();
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const QRgb p = c.Apercu.pixel(i * (W / 3) + W / 6, j * (H / 3) + H / 6);
            s += p == Gris ? u'.' : p == JauneFait ? u'J' : p == JauneEnCours ? u'P' : u'?';
        }
    return s;
}

// The middle of cell n (0 to 8, by rows) of a 3 × 3 grid of a 300 × 240
// photo, less the 5 pixels the overview is read beyond the click.
QPoint Milieu(int n) { return QPoint((n % 3) * 100 + 50 - 5, (n / 3) * 80 + 40 - 5); }

} // namespace

Q_DECLARE_METATYPE(QList<QPoint>)

class TestComptageVarroas : public QObject {
    Q_OBJECT
private slots:
    void init() { FixeDate(2025, 9, 1); }

    // x in the high 16 bits, y in the low ones; corners before the photo's
    // edge come back as they were.
    void reperes_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<quint32>("mot");
        QTest::newRow("origine") << 0 << 0 << quint32(0);
        QTest::newRow("x seul") << 3 << 0 << quint32(3 * 65536);
        QTest::newRow("y seul") << 0 << 7 << quint32(7);
        QTest::newRow("milieu") << 296 << 236 << quint32(296 * 65536 + 236);
        QTest::newRow("grande photo") << 4000 << 3000 << quint32(4000 * 65536 + 3000);
        QTest::newRow("avant le bord gauche") << -2 << 46 << quint32(0xFFFE0000u + 46);
        QTest::newRow("avant le bord haut") << 46 << -3 << quint32(46 * 65536 + 0xFFFD);
    }
    void reperes()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(quint32, mot);
        QCOMPARE(PackeRepere(x, y), mot);
        QCOMPARE(DepackeRepere(mot), QPoint(x, y));
    }

    // A click on bare photo adds a mark centred on it; a click inside a
    // square removes exactly that mark; pure red of the photo is taken for
    // a mark: the mark its red leads to goes, or nothing when none.
    void clics_data()
    {
        QTest::addColumn<QRect>("rouge");
        QTest::addColumn<QList<QPoint>>("avant");
        QTest::addColumn<QPoint>("clic");
        QTest::addColumn<int>("fait");
        QTest::addColumn<QList<QPoint>>("apres");
        const QList<QPoint> deux = {{50, 50}, {120, 60}};
        // Rayon 4: the squares span 46..53 and 116..123 × 56..63.
        QTest::newRow("photo nue") << QRect() << QList<QPoint>{} << QPoint(50, 50) << int(ClicAjout)
                                   << QList<QPoint>{{46, 46}};
        QTest::newRow("dans le carré") << QRect() << deux << QPoint(52, 47) << int(ClicRetrait)
                                       << QList<QPoint>{{116, 56}};
        QTest::newRow("coin haut gauche") << QRect() << deux << QPoint(46, 46) << int(ClicRetrait)
                                          << QList<QPoint>{{116, 56}};
        QTest::newRow("coin bas droit") << QRect() << deux << QPoint(123, 63) << int(ClicRetrait)
                                        << QList<QPoint>{{46, 46}};
        QTest::newRow("juste à côté") << QRect() << deux << QPoint(54, 50) << int(ClicAjout)
                                      << QList<QPoint>{{46, 46}, {116, 56}, {50, 46}};
        QTest::newRow("photo rouge sans repère")
            << QRect(150, 20, 10, 10) << deux << QPoint(155, 25) << int(ClicRien) << QList<QPoint>{{46, 46}, {116, 56}};
        // The photo's red block lies under the first mark, from its left
        // edge: the walk from its far corner leads to that mark.
        QTest::newRow("photo rouge menant à un repère")
            << QRect(46, 54, 15, 12) << deux << QPoint(58, 62) << int(ClicRetrait) << QList<QPoint>{{116, 56}};
        QTest::newRow("sur le bord gauche") << QRect() << QList<QPoint>{{2, 50}} << QPoint(1, 52) << int(ClicRetrait)
                                            << QList<QPoint>{};
        QTest::newRow("sur le bord haut") << QRect() << QList<QPoint>{{60, 1}} << QPoint(58, 0) << int(ClicRetrait)
                                          << QList<QPoint>{};
        QTest::newRow("hors de la photo") << QRect() << deux << QPoint(300, 10) << int(ClicRien)
                                          << QList<QPoint>{{46, 46}, {116, 56}};
    }
    void clics()
    {
        QFETCH(QRect, rouge);
        QFETCH(QList<QPoint>, avant);
        QFETCH(QPoint, clic);
        QFETCH(int, fait);
        QFETCH(QList<QPoint>, apres);
        TComptageVarroas c;
        QVERIFY(c.ChargeImage(Photo(rouge)));
        for (const QPoint& p : avant)
            QCOMPARE(int(c.Clic(p.x(), p.y())), int(ClicAjout));
        QCOMPARE(int(c.Clic(clic.x(), clic.y())), fait);
        QCOMPARE(Coins(c), apres);
        // The big image shows exactly the remaining squares.
        for (const QPoint& p : avant) {
            const bool reste = apres.contains(QPoint(p.x() - 4, p.y() - 4));
            QCOMPARE(c.Grande.pixel(p) == RougeRepere, reste || rouge.contains(p));
        }
    }

    // The squares are drawn 2·Rayon wide from their corner, in pure red.
    void carreDessine()
    {
        TComptageVarroas c;
        QVERIFY(c.ChargeImage(Photo()));
        c.Clic(150, 60);
        for (int d = 0; d < 8; ++d) {
            QCOMPARE(c.Grande.pixel(146 + d, 56), RougeRepere);
            QCOMPARE(c.Grande.pixel(146, 56 + d), RougeRepere);
        }
        QCOMPARE(c.Grande.pixel(145, 60), Gris);
        QCOMPARE(c.Grande.pixel(154, 60), Gris);
        QCOMPARE(c.Grande.pixel(150, 55), Gris);
        QCOMPARE(c.Grande.pixel(150, 64), Gris);
        // The photo itself is left clean.
        QCOMPARE(c.Pict.pixel(150, 60), Gris);
    }

    // Grow while under 20, shrink from 3 on; the corners move so that the
    // squares stay centred.
    void tailleDesReperes_data()
    {
        QTest::addColumn<int>("rayon");
        QTest::addColumn<bool>("agrandir");
        QTest::addColumn<bool>("fait");
        QTest::addColumn<int>("nouveau");
        QTest::addColumn<int>("decalage");
        QTest::newRow("4 agrandi") << 4 << true << true << 6 << -2;
        QTest::newRow("4 réduit") << 4 << false << true << 2 << 1;
        QTest::newRow("20 agrandi") << 20 << true << false << 20 << 0;
        QTest::newRow("2 réduit") << 2 << false << false << 2 << 0;
        QTest::newRow("3 réduit") << 3 << false << true << 2 << 1;
        QTest::newRow("19 agrandi") << 19 << true << true << 28 << -9;
        QTest::newRow("28 agrandi") << 28 << true << false << 28 << 0;
        QTest::newRow("28 réduit") << 28 << false << true << 18 << 9;
        QTest::newRow("6 agrandi") << 6 << true << true << 9 << -3;
    }
    void tailleDesReperes()
    {
        QFETCH(int, rayon);
        QFETCH(bool, agrandir);
        QFETCH(bool, fait);
        QFETCH(int, nouveau);
        QFETCH(int, decalage);
        TComptageVarroas c;
        QVERIFY(c.ChargeImage(Photo()));
        c.Rayon = quint8(rayon);
        c.Clic(130, 120);
        c.Clic(250, 40);
        const QList<QPoint> avant = Coins(c);
        QCOMPARE(agrandir ? c.Agrandir() : c.Reduire(), fait);
        QCOMPARE(int(c.Rayon), nouveau);
        QList<QPoint> attendus;
        for (const QPoint& p : avant)
            attendus << p + QPoint(decalage, decalage);
        QCOMPARE(Coins(c), attendus);
        // The big image is redrawn at the new size.
        const QPoint coin = attendus.first();
        QCOMPARE(c.Grande.pixel(coin), RougeRepere);
        QCOMPARE(c.Grande.pixel(coin + QPoint(2 * nouveau - 1, 2 * nouveau - 1)), RougeRepere);
        QVERIFY(c.Grande.pixel(coin + QPoint(2 * nouveau, 0)) != RougeRepere);
        QVERIFY(c.Grande.pixel(coin - QPoint(1, 0)) != RougeRepere);
    }

    // The overview's green lines (and frame) and the big image's blue ones
    // at every k·(W div Quad).
    void quadrillages_data()
    {
        QTest::addColumn<int>("quad");
        for (int q = 1; q <= 5; ++q)
            QTest::newRow(qPrintable(QString::number(q))) << q;
    }
    void quadrillages()
    {
        QFETCH(int, quad);
        TComptageVarroas c;
        const int W = 307, H = 241;
        QVERIFY(c.ChargeImage(Photo(QRect(), QSize(W, H))));
        c.ChoisitQuadrillage(quad);
        QCOMPARE(int(c.Quad), quad);
        // The overview is framed on the left and the top, the big image not.
        QCOMPARE(c.Apercu.pixel(0, 7), VertQuadrillage);
        QCOMPARE(c.Apercu.pixel(2, 7), VertQuadrillage);
        QCOMPARE(c.Apercu.pixel(W / 2, 0), VertQuadrillage);
        QCOMPARE(c.Apercu.pixel(W / 2, 2), VertQuadrillage);
        QCOMPARE(c.Grande.pixel(0, 7), Gris);
        QCOMPARE(c.Grande.pixel(W / 2 + 5, 0), Gris);
        // Along a row clear of the horizontal lines: each line where the
        // rule puts it, blue one pixel wide, green five (cut by the right
        // edge of the photo when it falls there).
        int verts = 0, bleus = 0, vertsAttendus = 0, bleusAttendus = 0;
        for (int x = 3; x < W; ++x) {
            verts += c.Apercu.pixel(x, 7) == VertQuadrillage;
            bleus += c.Grande.pixel(x, 7) == BleuQuadrillage;
        }
        for (int k = 1; k <= quad; ++k) {
            const int x = k * (W / quad);
            vertsAttendus += std::max(0, std::min(x + 2, W - 1) - std::max(x - 2, 3) + 1);
            if (x < W) {
                ++bleusAttendus;
                QCOMPARE(c.Apercu.pixel(x, 7), VertQuadrillage);
                QCOMPARE(c.Grande.pixel(x, 7), BleuQuadrillage);
                if (x + 1 < W)
                    QCOMPARE(c.Grande.pixel(x + 1, 7), Gris);
            }
            if (x + 3 < W)
                QCOMPARE(c.Apercu.pixel(x + 3, 7), Gris);
            const int y = k * (H / quad);
            if (y < H) {
                QCOMPARE(c.Grande.pixel(W / 3 + 1, y), BleuQuadrillage);
                QCOMPARE(c.Apercu.pixel(W / 3 + 1, y), VertQuadrillage);
            }
        }
        QCOMPARE(bleus, bleusAttendus);
        QCOMPARE(verts, vertsAttendus);
    }

    // "Sans": the whole photo is one cell, pale yellow at the first mark.
    void sansQuadrillage()
    {
        TComptageVarroas c;
        QVERIFY(c.ChargeImage(Photo()));
        c.ChoisitQuadrillage(1);
        const auto compte = [&c](QRgb couleur) {
            int n = 0;
            for (int y = 0; y < c.Apercu.height(); ++y)
                for (int x = 0; x < c.Apercu.width(); ++x)
                    n += c.Apercu.pixel(x, y) == couleur;
            return n;
        };
        const int vert = compte(VertQuadrillage);
        QVERIFY(vert > 0);
        QCOMPARE(compte(JauneEnCours), 0);
        c.Clic(150, 120);
        QCOMPARE(compte(JauneEnCours) + vert, 300 * 240);
        QCOMPARE(compte(VertQuadrillage), vert);
        // Further marks leave it so.
        c.Clic(20, 200);
        QCOMPARE(compte(JauneEnCours) + vert, 300 * 240);
    }

    // The cell being worked is pale yellow, those left behind yellow.
    void progression_data()
    {
        QTest::addColumn<QList<int>>("cellules");
        QTest::addColumn<QString>("cases");
        QTest::newRow("aucun clic") << QList<int>{} << QStringLiteral(".........");
        QTest::newRow("premier repère") << QList<int>{0} << QStringLiteral("P........");
        QTest::newRow("même case") << QList<int>{4, 4} << QStringLiteral("....P....");
        QTest::newRow("case suivante") << QList<int>{0, 1} << QStringLiteral("JP.......");
        QTest::newRow("trois cases") << QList<int>{0, 1, 8} << QStringLiteral("JJ......P");
        QTest::newRow("retour sur une case faite") << QList<int>{0, 1, 0} << QStringLiteral("JP.......");
        QTest::newRow("retour puis case neuve") << QList<int>{0, 1, 0, 5} << QStringLiteral("JP...P...");
    }
    void progression()
    {
        QFETCH(QList<int>, cellules);
        QFETCH(QString, cases);
        TComptageVarroas c;
        QVERIFY(c.ChargeImage(Photo()));
        // Each click a little right of the former one: never on a mark.
        for (int i = 0; i < cellules.size(); ++i) {
            const QPoint p = Milieu(cellules.at(i)) + QPoint(12 * i, 0);
            QCOMPARE(int(c.Clic(p.x(), p.y())), int(ClicAjout));
        }
        QCOMPARE(Cases(c), cases);
        // Removing every mark and redrawing starts the overview afresh.
        c.EnleveTous();
        QCOMPARE(c.Compte(), 0);
        QCOMPARE(Cases(c), QStringLiteral("........."));
    }

    void remplissage_data()
    {
        QTest::addColumn<QPoint>("depart");
        QTest::addColumn<int>("remplis");
        // A 20 × 10 picture cut by a border column at x = 8.
        QTest::newRow("gauche") << QPoint(2, 2) << 8 * 10;
        QTest::newRow("droite") << QPoint(15, 9) << 11 * 10;
        QTest::newRow("sur le bord") << QPoint(8, 3) << 0;
        QTest::newRow("dehors") << QPoint(25, 3) << 0;
    }
    void remplissage()
    {
        QFETCH(QPoint, depart);
        QFETCH(int, remplis);
        QImage i(20, 10, QImage::Format_RGB32);
        i.fill(Gris);
        // The fill colour already in the region does not stop it.
        i.setPixel(3, 3, JauneFait);
        i.setPixel(16, 3, JauneFait);
        for (int y = 0; y < 10; ++y)
            i.setPixel(8, y, VertQuadrillage);
        RemplitJusquA(i, depart, JauneFait, VertQuadrillage);
        int n = 0;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 20; ++x)
                n += i.pixel(x, y) == JauneFait;
        QCOMPARE(n, remplis == 0 ? 2 : remplis + 1);
        QCOMPARE(i.pixel(8, 5), VertQuadrillage);
    }

    // The 40 × 40 square around the mouse stretched over the magnifier,
    // the button face where it passes the photo's edge, a green cross.
    void loupe_data()
    {
        QTest::addColumn<QPoint>("souris");
        QTest::addColumn<bool>("vide");
        QTest::addColumn<bool>("fond");
        QTest::newRow("milieu") << QPoint(150, 120) << false << false;
        QTest::newRow("près du bord gauche") << QPoint(5, 120) << false << true;
        QTest::newRow("près du bord haut") << QPoint(150, 19) << false << true;
        QTest::newRow("près du bord droit") << QPoint(281, 120) << false << true;
        QTest::newRow("à 20 du bord droit") << QPoint(280, 220) << false << false;
        QTest::newRow("hors de la photo") << QPoint(-1, 120) << true << false;
    }
    void loupe()
    {
        QFETCH(QPoint, souris);
        QFETCH(bool, vide);
        QFETCH(bool, fond);
        TComptageVarroas c;
        QVERIFY(c.ChargeImage(Photo(QRect(0, 0, 150, 240))));
        const QColor bouton(10, 20, 30);
        const QImage l = c.Loupe(souris, QSize(169, 165), bouton);
        QCOMPARE(l.isNull(), vide);
        if (vide)
            return;
        QCOMPARE(l.size(), QSize(169, 165));
        int n = 0;
        for (int y = 0; y < 165; ++y)
            for (int x = 0; x < 169; ++x)
                n += l.pixel(x, y) == bouton.rgb();
        QCOMPARE(n > 0, fond);
        // The cross at the middle (84, 84), two pixels thick.
        const auto vert = [&l](int x, int y) {
            return l.pixel(x, y) == VertQuadrillage || l.pixel(x, y - 1) == VertQuadrillage
                || l.pixel(x - 1, y) == VertQuadrillage;
        };
        QVERIFY(vert(84 - 8, 84));
        QVERIFY(vert(84 + 8, 84));
        QVERIFY(vert(84, 84 - 8));
        QVERIFY(vert(84, 84 + 8));
        QVERIFY(l.pixel(84 - 14, 84 - 14) != VertQuadrillage);
        // The left of the magnifier shows what lies left of the mouse.
        const QRgb gauche = c.Grande.pixel(std::max(souris.x() - 15, 0), souris.y());
        if (souris.x() >= 20)
            QCOMPARE(l.pixel(20, 84), gauche);
    }

    void defilement_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("image");
        QTest::addColumn<int>("apercu");
        QTest::addColumn<int>("attendu");
        QTest::newRow("début") << 0 << 3000 << 169 << 0;
        QTest::newRow("fin") << 169 << 3000 << 169 << 3000;
        QTest::newRow("milieu") << 50 << 2000 << 169 << 591;
        QTest::newRow("aperçu sans taille") << 50 << 2000 << 0 << 0;
    }
    void defilement()
    {
        QFETCH(int, position);
        QFETCH(int, image);
        QFETCH(int, apercu);
        QFETCH(int, attendu);
        QCOMPARE(PositionDefilement(position, image, apercu), attendu);
    }

    // The guard asks only when marks would be lost.
    void garde_data()
    {
        QTest::addColumn<int>("reperes");
        QTest::addColumn<int>("reponse");
        QTest::addColumn<bool>("continuer");
        QTest::newRow("aucun repère") << 0 << 0 << true;
        QTest::newRow("oui") << 2 << int(RepOui) << true;
        QTest::newRow("non") << 2 << int(RepNon) << false;
    }
    void garde()
    {
        QFETCH(int, reperes);
        QFETCH(int, reponse);
        QFETCH(bool, continuer);
        ScriptedDialogue ui;
        TComptageVarroas c;
        QVERIFY(c.ChargeImage(Photo()));
        for (int i = 0; i < reperes; ++i)
            c.Clic(20 + 20 * i, 30);
        if (reponse)
            ui.repond(reponse);
        QCOMPARE(SecuPrec(c), continuer);
        const auto questions = ui.echanges(QStringLiteral("Message"));
        QCOMPARE(questions.size(), reperes ? 1 : 0);
        if (reperes) {
            QCOMPARE(questions.first().text, QStringLiteral("Abandonner le comptage précédent ?"));
            QCOMPARE(questions.first().kind, int(MsgQuestion));
        }
        QCOMPARE(c.Compte(), reperes);
    }

    // Loading a photo file starts afresh; a file that is no photo changes
    // nothing.
    void chargement()
    {
        QTemporaryDir dir;
        const QString jpeg = dir.filePath(QStringLiteral("lange.jpg"));
        QVERIFY(Photo(QRect(), QSize(64, 48)).save(jpeg, "JPG"));
        const QString faux = dir.filePath(QStringLiteral("faux.jpg"));
        QFile f(faux);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("pas une photo");
        f.close();
        TComptageVarroas c;
        QVERIFY(c.ChargeImage(Photo()));
        c.Clic(10, 10);
        QString erreur;
        QVERIFY(!c.ChargeImage(faux, &erreur));
        QVERIFY(!erreur.isEmpty());
        QCOMPARE(c.Pict.size(), QSize(300, 240));
        QCOMPARE(c.Compte(), 1);
        QVERIFY(c.ChargeImage(jpeg, &erreur));
        QCOMPARE(c.Pict.size(), QSize(64, 48));
        QCOMPARE(c.Grande.size(), QSize(64, 48));
        QCOMPARE(c.Apercu.size(), QSize(64, 48));
        QCOMPARE(c.Compte(), 0);
        c.Oublie();
        QVERIFY(!c.PhotoChargee());
        QCOMPARE(int(c.Clic(10, 10)), int(ClicRien));
    }
};

TAVORIN_TEST(TestComptageVarroas)
#include "TestComptageVarroas.moc"
