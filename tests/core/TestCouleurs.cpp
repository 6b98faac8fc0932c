// Colour values 0x00BBGGRR: contrast, rank tagging, queen year colours.
#include "TestData.h"
#include "TestRegistry.h"
#include "core/Couleurs.h"

#include <QTest>

class TestCouleurs : public QObject {
    Q_OBJECT
private slots:
    // Puts the dark-background flag back off after every test and data row, so `ecran` can check
    // the normal mapping before switching it on.
    void cleanup() { PoseTextesSurFondNoir(false); }

    void contraste_data()
    {
        QTest::addColumn<uint>("fond");
        QTest::addColumn<uint>("texte");
        // Light backgrounds expect the text value 1 and dark ones white (0xFFFFFF); pure green
        // counts as light, while pure red and pure blue count as dark.
        QTest::newRow("blanc") << 0xFFFFFFu << 1u;
        QTest::newRow("noir") << 0x000000u << 0xFFFFFFu;
        QTest::newRow("vert pur") << 0x00FF00u << 1u;
        QTest::newRow("rouge pur") << 0x0000FFu << 0xFFFFFFu;
        QTest::newRow("bleu pur") << 0xFF0000u << 0xFFFFFFu;
        // These two rows sit on either side of the limit given in their names: a background rated
        // 12800 takes the value 1, and one rated 12799 takes white.
        QTest::newRow("juste au-dessus: 12800") << 0x00C810u << 1u;
        QTest::newRow("pile au seuil: 12799") << 0x02C80Fu << 0xFFFFFFu;
    }
    void contraste()
    {
        QFETCH(uint, fond);
        QFETCH(uint, texte);
        QCOMPARE(uint(Contraste(fond)), texte);
    }

    void rangAllerRetour()
    {
        const quint32 couleurs[] = {0x000000, 0xFFFFFF, 0x123456, 0x06D00C, 0xFF8000, 0xABCDEF};
        for (quint32 c : couleurs) {
            // Every rank from 0 to 63 must read back unchanged. That is the six bits the three
            // channels can hold together.
            for (int r = 0; r < 64; ++r) {
                const quint32 tag = CouleurRang(c, r);
                QCOMPARE(RangCouleur(tag), r);
                // Only the two low bits of each channel move.
                QCOMPARE(tag & 0xFCFCFCu, c & 0xFCFCFCu);
            }
        }
        // Rank bits 0-1 in red, 2-3 in green, 4-5 in blue.
        QCOMPARE(CouleurRang(0xFFFFFF, 0b100111), 0xFEFDFFu);
        // The top byte is dropped, and a rank above 63 clears the two low bits of each channel.
        // Green 0x56 becomes 0x54, red 0x78 and blue 0x34 stay as they are, and the colour reads
        // back as rank 0.
        QCOMPARE(CouleurRang(0x12345678, 70), 0x345478u);
        QCOMPARE(RangCouleur(0x345478), 0);
    }

    void html()
    {
        // CouleurHtml writes the channels in #RRGGBB order, so 0xFF8000 (blue FF, green 80, red
        // 00) becomes #0080FF.
        QCOMPARE(CouleurHtml(0xFF8000), QStringLiteral("color:#0080FF;"));
        QCOMPARE(CouleurHtml(0x0A0B0C), QStringLiteral("color:#0C0B0A;"));
        QCOMPARE(VersQColor(0xFF8000), QColor(0, 128, 255));
        QCOMPARE(DepuisQColor(QColor(0, 128, 255)), 0xFF8000u);
        QCOMPARE(DepuisQColor(VersQColor(0x4D51E6)), 0x4D51E6u);
    }

    void ecran_data()
    {
        QTest::addColumn<uint>("couleur");
        QTest::addColumn<uint>("surNoir");
        QTest::newRow("bordeaux") << 0x000080u << 0x0000FFu;
        QTest::newRow("vert fonce") << 0x008000u << 0x00FF00u;
        QTest::newRow("gris") << 0x808080u << 0xC0C0C0u;
        QTest::newRow("bleu") << 0xFF0000u << 0xFFFF00u;
        // Colours without a brighter counterpart are returned unchanged on a dark background.
        QTest::newRow("autre") << 0x123456u << 0x123456u;
    }
    void ecran()
    {
        QFETCH(uint, couleur);
        QFETCH(uint, surNoir);
        QVERIFY(!TextesSurFondNoir());
        QCOMPARE(uint(CouleurEcran(couleur)), couleur);
        PoseTextesSurFondNoir(true);
        QCOMPARE(uint(CouleurEcran(couleur)), surNoir);
    }

    void annee_data()
    {
        QTest::addColumn<int>("annee");
        QTest::addColumn<uint>("couleur");
        // The rows expect a five-year cycle, so 2030 takes the same colour as 2025. A two-digit
        // year such as 24 counts as 2024, and 255 stands for the current year.
        QTest::newRow("2025 bleu") << 2025 << 0xFF8000u;
        QTest::newRow("2021 blanc") << 2021 << 0xEEEEEEu;
        QTest::newRow("2022 jaune") << 2022 << 0x13DAEAu;
        QTest::newRow("2023 rouge") << 2023 << 0x4D51E6u;
        QTest::newRow("2024 vert") << 2024 << 0x06D00Cu;
        QTest::newRow("2030 bleu") << 2030 << 0xFF8000u;
        QTest::newRow("24 sur deux chiffres") << 24 << 0x06D00Cu;
        QTest::newRow("255 = cette annee (2025)") << 255 << 0xFF8000u;
    }
    void annee()
    {
        QFETCH(int, annee);
        QFETCH(uint, couleur);
        QCOMPARE(uint(CouleurAnnee(annee)), couleur);
    }

    void anneeCouranteSuitLaDate()
    {
        FixeDate(2023, 2, 1);
        QCOMPARE(CouleurAnnee(255), 0x4D51E6u);
        // The text form writes the stored value as it is, in BBGGRR order, unlike CouleurHtml.
        QCOMPARE(CouleurAnneeTexte(255), QStringLiteral("$4D51E6 2023 $4D51E6"));
        QCOMPARE(CouleurAnneeTexte(2021), QStringLiteral("$EEEEEE 2021 $EEEEEE"));
        QCOMPARE(CouleurAnneeTexte(2025), QStringLiteral("$FF8000 2025 $FF8000"));
        // Restores the date that the `annee` rows rely on for 255.
        FixeDate(2025, 6, 15);
    }
};

TAVORIN_TEST(TestCouleurs)
#include "TestCouleurs.moc"
