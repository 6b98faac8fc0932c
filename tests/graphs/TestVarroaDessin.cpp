// The picture of the varroa simulation: dots by level, markers, a level
// beyond the picture, the print page.
#include "TestRegistry.h"
#include "core/Couleurs.h"
#include "graphs/VarroaDessin.h"

#include <QPainter>
#include <QTest>

namespace {

quint32 Px(const QImage& im, int x, int y)
{
    const QRgb c = im.pixel(x, y);
    return quint32(qRed(c)) | quint32(qGreen(c)) << 8 | quint32(qBlue(c)) << 16;
}

VarroaResultat Lance(int m0, int var0, const QList<QPair<int, int>>& evs)
{
    const quint16 debut = 11 << 5 | 1, fin = 3 << 5 | 15;
    VarroaEvenements ev = VarroaEvenementsAuto(debut, fin);
    for (const auto& [index, code] : evs)
        ev[size_t(index)] = quint8(code);
    return VarroaModel(m0, var0, ev, debut, fin);
}

} // namespace

class TestVarroaDessin : public QObject {
    Q_OBJECT
private slots:
    void couleurs_data()
    {
        QTest::addColumn<int>("W");
        QTest::addColumn<bool>("blanc");
        QTest::addColumn<quint32>("couleur");
        QTest::newRow("50") << 50 << false << 0x00FF00u;
        QTest::newRow("51 on black") << 51 << false << 0x00CCCCu;
        QTest::newRow("120 on white") << 120 << true << 0x0070E0u;
        QTest::newRow("121") << 121 << true << 0x0000FFu;
    }
    void couleurs()
    {
        QFETCH(int, W);
        QFETCH(bool, blanc);
        QFETCH(quint32, couleur);
        QCOMPARE(CouleurPointVarroa(W, blanc), couleur);
    }

    // Above 20 % the dots leave the picture; the simulation goes on and
    // the level drawn again after a treatment is right.
    void auDelaDuHaut()
    {
        // March start at 20 per 1000, flash 95 % on day 150 (index 208).
        const VarroaResultat r = Lance(2, 20, {{208, 4}});
        QVERIFY(r.jours[139].W > 200);
        QVERIFY(r.jours[169].W < 120);
        const QImage im = PeintVarroa(r, false);
        QCOMPARE(im.size(), QSize(750, 220));
        const QList<quint32> points{0x00FF00u, 0x00CCCCu, 0x0000FFu};
        for (int y = 0; y <= 200; ++y)
            QVERIFY(!points.contains(Px(im, 2 * 140 + 20, y)));
        const VarroaJour& j = r.jours[169];
        const quint32 c = CouleurPointVarroa(j.W, false);
        for (int dx = 0; dx < 2; ++dx)
            for (int dy = 0; dy < 2; ++dy)
                QCOMPARE(Px(im, 2 * j.jour + 20 + dx, 200 - j.W + dy), c);
        // The marker's arrow in the treatment's colour above the dots.
        QCOMPARE(Px(im, 2 * 150 + 20, 30), VarroaCouleurCode(4));
    }

    void fondsEtBandes()
    {
        const VarroaResultat r = Lance(1, 10, {});
        const QImage noir = PeintVarroa(r, false), blanc = PeintVarroa(r, true);
        QCOMPARE(Px(noir, 40, 110), 0x2A2A2Au);
        QCOMPARE(Px(blanc, 40, 110), 0xE7E7E7u);
        QCOMPARE(Px(noir, 20, 110), 0x555555u);
        QCOMPARE(Px(blanc, 100, 110), 0xFFFFFFu);
        // Trapping draws a second arrow at its end.
        const QImage piege = PeintVarroa(Lance(2, 10, {{100, 7}}), false);
        QCOMPARE(Px(piege, 2 * 42 + 20, 30), VarroaCouleurCode(7));
        QCOMPARE(Px(piege, 2 * 57 + 20, 30), VarroaCouleurCode(7));
    }

    // The page: the picture over four fifths of the page width from
    // (100, 300), in its proportions; the caption above it.
    void pageImprimee()
    {
        const QImage im = PeintVarroa(Lance(1, 10, {}), true);
        QImage page(1000, 1400, QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            QPainter p(&page);
            PeintPageVarroa(p, page.size(), im,
                            QStringLiteral("Evolution théorique du nombre de varroas au cours de l'année"));
        }
        const int hauteur = 800 * 220 / 750;  // 234
        QCOMPARE(Px(page, 142, 300 + 110 * hauteur / 220), 0xE7E7E7u);
        QCOMPARE(Px(page, 99, 400), 0xFFFFFFu);
        QCOMPARE(Px(page, 901, 400), 0xFFFFFFu);
        QCOMPARE(Px(page, 500, 300 + hauteur + 2), 0xFFFFFFu);
        QVERIFY(Px(page, 100 + 20 * 800 / 750, 300 + 50) != 0xFFFFFFu);  // grid line at x 20
        bool titre = false;
        for (int y = 115; y < 150 && !titre; ++y)
            for (int x = 100; x < 600 && !titre; ++x)
                titre = Px(page, x, y) != 0xFFFFFFu;
        QVERIFY(titre);
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 100; ++x)
                QCOMPARE(Px(page, x, y), 0xFFFFFFu);
    }
};

TAVORIN_TEST(TestVarroaDessin)
#include "TestVarroaDessin.moc"
