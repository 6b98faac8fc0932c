// The QR encoder: symbol sizes chosen by the text (automatic mode, level
// L), the finder patterns where the standard puts them, the quiet zone and
// its field, the bitmap's pixels, and a missing library.
#include "TestRegistry.h"
#include "phone/CodeQR.h"

#include <QTest>

namespace {

// The 7 x 7 finder pattern whose top-left module is (x, y): a dark ring, a
// light ring, a dark 3 x 3 centre.
bool Viseur(const TMatriceQR& m, int x, int y)
{
    for (int j = 0; j < 7; ++j)
        for (int i = 0; i < 7; ++i) {
            const int bord = qMin(qMin(i, j), qMin(6 - i, 6 - j));
            const bool attendu = bord != 1;
            if (m.Noir(x + i, y + j) != attendu)
                return false;
        }
    return true;
}

} // namespace

class TestCodeQR : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { PoseQrencodeAbsent(false); }

    // Capacities of versions 1 and 2 at level L: 41 digits, 25 letters of the
    // alphanumeric set, 17 bytes fit in version 1 (21 modules); one more
    // needs version 2 (25 modules). A level other than L, or one mode for
    // the whole text, would give other sizes.
    void tailleDuSymbole_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("taille");
        QTest::newRow("41 chiffres") << QString(41, QLatin1Char('7')) << 21;
        QTest::newRow("42 chiffres") << QString(42, QLatin1Char('7')) << 25;
        QTest::newRow("25 alphanumériques") << QStringLiteral("HELLO WORLD 12345 ABCDEFG") << 21;
        QTest::newRow("26 alphanumériques") << QStringLiteral("HELLO WORLD 12345 ABCDEFGH") << 25;
        QTest::newRow("17 octets") << QStringLiteral("ruche du verger!!") << 21;
        QTest::newRow("18 octets") << QStringLiteral("ruche du verger!!!") << 25;
        // "é" is two bytes in UTF-8: 16 characters, 17 bytes.
        QTest::newRow("accent en UTF-8, 17 octets") << QStringLiteral("ruche du vergé!!") << 21;
        QTest::newRow("accent en UTF-8, 18 octets") << QStringLiteral("ruche du vergé!!!") << 25;
    }
    void tailleDuSymbole()
    {
        QFETCH(QString, texte);
        QFETCH(int, taille);
        TMatriceQR m;
        QString erreur;
        QVERIFY2(EncodeQR(texte, m, &erreur), qPrintable(erreur));
        QCOMPARE(m.taille, taille);
        QCOMPARE(m.modules.size(), qsizetype(taille) * taille);
        QVERIFY(Viseur(m, 0, 0));
        QVERIFY(Viseur(m, taille - 7, 0));
        QVERIFY(Viseur(m, 0, taille - 7));
        // No finder in the fourth corner.
        QVERIFY(!Viseur(m, taille - 7, taille - 7));
    }

    void margeDuChamp_data()
    {
        QTest::addColumn<QString>("champ");
        QTest::addColumn<int>("precedente");
        QTest::addColumn<int>("marge");
        QTest::newRow("0") << QStringLiteral("0") << 1 << 0;
        QTest::newRow("4") << QStringLiteral("4") << 1 << 4;
        QTest::newRow("100") << QStringLiteral("100") << 1 << 100;
        QTest::newRow("blancs autour") << QStringLiteral(" 7 ") << 1 << 7;
        QTest::newRow("pas un nombre") << QStringLiteral("abc") << 1 << 4;
        QTest::newRow("vide") << QString() << 2 << 4;
        QTest::newRow("décimal") << QStringLiteral("2,5") << 1 << 4;
        QTest::newRow("101 garde la précédente") << QStringLiteral("101") << 3 << 3;
        QTest::newRow("-1 garde la précédente") << QStringLiteral("-1") << 6 << 6;
    }
    void margeDuChamp()
    {
        QFETCH(QString, champ);
        QFETCH(int, precedente);
        QFETCH(int, marge);
        QCOMPARE(MargeQR(champ, precedente), marge);
    }

    // Every pixel: the quiet zone white, each module black or white as the
    // matrix says, exactly 0 or 255.
    void pixelsDuBitmap_data()
    {
        QTest::addColumn<int>("marge");
        QTest::newRow("sans marge") << 0;
        QTest::newRow("marge 1") << 1;
        QTest::newRow("marge 4") << 4;
        QTest::newRow("au-delà de 100, ramenée à 100") << 250;
    }
    void pixelsDuBitmap()
    {
        QFETCH(int, marge);
        TMatriceQR m;
        QVERIFY(EncodeQR(QStringLiteral("R12: Pas de partition"), m));
        const QImage b = BitmapQR(m, marge);
        const int z = qMin(marge, MargeQRMax);
        QCOMPARE(b.size(), QSize(m.taille + 2 * z, m.taille + 2 * z));
        int erreurs = 0;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x) {
                const int mx = x - z;
                const int my = y - z;
                const bool noir = mx >= 0 && my >= 0 && mx < m.taille && my < m.taille && m.Noir(mx, my);
                if (b.pixel(x, y) != (noir ? qRgb(0, 0, 0) : qRgb(255, 255, 255)))
                    ++erreurs;
            }
        QCOMPARE(erreurs, 0);
        // The finder's corner sits right after the quiet zone.
        QCOMPARE(b.pixel(z, z), qRgb(0, 0, 0));
        if (z > 0)
            QCOMPARE(b.pixel(z - 1, z - 1), qRgb(255, 255, 255));
    }

    void texteImpossible_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("debutErreur");
        QTest::newRow("vide") << QString() << QStringLiteral("Rien à coder");
        QTest::newRow("trop long") << QString(3000, QLatin1Char('x')) << QStringLiteral("Texte trop long");
        QTest::newRow("caractère nul") << QStringLiteral("a") + QChar(0) + QStringLiteral("b")
                                       << QStringLiteral("Texte impossible");
    }
    void texteImpossible()
    {
        QFETCH(QString, texte);
        QFETCH(QString, debutErreur);
        TMatriceQR m;
        m.taille = 5;
        QString erreur;
        QVERIFY(!EncodeQR(texte, m, &erreur));
        QCOMPARE(m.taille, 0);
        QVERIFY2(erreur.startsWith(debutErreur), qPrintable(erreur));
        QVERIFY(CodeQR(texte, 4).isNull());
    }

    void bibliothequeAbsente()
    {
        QVERIFY(Qrencode());
        QVERIFY(ErreurQrencodeIntrouvable().isEmpty());
        PoseQrencodeAbsent(true);
        QVERIFY(!Qrencode());
        QString erreur;
        TMatriceQR m;
        QVERIFY(!EncodeQR(QStringLiteral("R1"), m, &erreur));
        QVERIFY2(erreur.startsWith(QStringLiteral("La bibliothèque des codes QR (libqrencode 4) est introuvable")),
                 qPrintable(erreur));
        QCOMPARE(ErreurQrencodeIntrouvable(), erreur);
        QVERIFY(CodeQR(QStringLiteral("R1"), 4).isNull());
    }
};

TAVORIN_TEST(TestCodeQR)
#include "TestCodeQR.moc"
