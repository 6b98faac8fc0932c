// Decimal quantities both ways, and the number reading of the parsers.
#include "ScriptedDialogue.h"
#include "TestRegistry.h"
#include "core/Decimal16.h"
#include "core/LectureNombre.h"

#include <QTest>

#include <limits>

class TestDecimal : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a text, its stored value, the text written back from that value and its real
    // value. The integer part sits in the low byte and the fraction in the high byte: "3,5" stores
    // 0x0503 and "12,25" stores 12 | (25 << 8). Bit 0x80 of the high byte marks a zero before the
    // fraction digits, so 0x8503 is 3,05.
    void deuxSens_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("valeur");
        QTest::addColumn<QString>("relu");
        QTest::addColumn<double>("reel");
        QTest::newRow("entier") << "3" << 3 << "3" << 3.0;
        QTest::newRow("un chiffre") << "3,5" << 0x0503 << "3,5" << 3.5;
        QTest::newRow("zero puis chiffre") << "3,05" << 0x8503 << "3,05" << 3.05;
        QTest::newRow("2,05") << "2,05" << 0x8502 << "2,05" << 2.05;
        QTest::newRow("deux chiffres") << "12,25" << 0x190C << "12,25" << 12.25;
        QTest::newRow("zero puis deux chiffres") << "2,055" << (0x8002 | (55 << 8)) << "2,055" << 2.055;
        // Only two fraction digits are read, so 2,256 stores 25 and writes back as 2,25.
        QTest::newRow("troisieme chiffre ignore") << "2,256" << (2 | (25 << 8)) << "2,25" << 2.25;
        // Only two fraction digits are read, and here they are "00". The zero mark stays with a
        // fraction of 0, and that value writes back as plain "2".
        QTest::newRow("moins d'un centieme") << "2,005" << 0x8002 << "2" << 2.0;
        QTest::newRow("virgule seule") << "7," << 7 << "7" << 7.0;
        QTest::newRow("sous l'unite") << "0,5" << 0x0500 << "0,5" << 0.5;
        QTest::newRow("maximum") << "254" << 254 << "254" << 254.0;
        QTest::newRow("vide") << "" << 0 << "" << 0.0;
        // Zero reads from "0" but writes back as empty text, the same as the empty row.
        QTest::newRow("zero") << "0" << 0 << "" << 0.0;
    }
    void deuxSens()
    {
        QFETCH(QString, texte);
        QFETCH(int, valeur);
        QFETCH(QString, relu);
        QFETCH(double, reel);
        ScriptedDialogue ui;
        // Each direction is checked on its own: text to stored value, then the row's stored value
        // back to text and to a real.
        QCOMPARE(int(TexteVersDecimal(texte)), valeur);
        QCOMPARE(DecimalTexte(TDecimal16(valeur)), relu);
        QCOMPARE(DecimalVersReel(TDecimal16(valeur)), reel);
        // None of these conversions may show a message.
        QVERIFY(ui.echanges().isEmpty());
    }

    // 255 is refused like any larger integer part, so 254 is the largest accepted.
    void partieEntiereHorsLimites_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::newRow("255") << "255";
        QTest::newRow("300,5") << "300,5";
    }
    void partieEntiereHorsLimites()
    {
        QFETCH(QString, texte);
        ScriptedDialogue ui;
        // Text that is out of range stores 0 and shows exactly one error.
        QCOMPARE(int(TexteVersDecimal(texte)), 0);
        QCOMPARE(ui.echanges().size(), 1);
        QCOMPARE(ui.echanges().first().kind, int(MsgErreur));
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Ce nombre doit être compris entre 0 et 254"));
    }

    void valeursStockees()
    {
        // Three decimals, the empty integer byte and the unused fraction 127.
        QCOMPARE(DecimalVersReel(TDecimal16(1 | (125 << 8))), 1.125);
        // With the zero mark, 125 becomes 0,0125 after the integer part, giving 1.0125.
        QCOMPARE(DecimalVersReel(TDecimal16(0x8001 | (125 << 8))), 1.0125);
        // The fraction 127 adds nothing to the integer part.
        QCOMPARE(DecimalVersReel(TDecimal16(1 | (127 << 8))), 1.0);
        // The integer byte 0xFF counts as no integer part, so only the fraction 5 remains.
        QCOMPARE(DecimalVersReel(TDecimal16(0x05FF)), 0.5);
        QCOMPARE(DecimalTexte(TDecimal16(0x05FF)), QStringLiteral("0,5"));

        double somme = 1.5;
        // Adding stored value 0 leaves the sum as it was. 0x8503 is 3,05, so 1.5 then becomes
        // 4.55.
        AjouteDecimal(somme, 0);
        QCOMPARE(somme, 1.5);
        AjouteDecimal(somme, 0x8503);
        QCOMPARE(somme, 4.55);
    }

    // The accepted forms are surrounding blanks, leading '#', hexadecimal through "$", "0x" or an
    // h/H suffix, and binary through "%". "$FFFFFFFF" fills 32 bits and reads as -1. One more hex
    // digit, or 2147483648 in decimal, gives 0.
    void texteVersNombre_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("attendu");
        QTest::newRow("decimal") << "12" << 12;
        QTest::newRow("blancs") << " 12\t" << 12;
        QTest::newRow("dieses") << "##7" << 7;
        QTest::newRow("dollar") << "$1F" << 31;
        QTest::newRow("0x") << "0x1f" << 31;
        QTest::newRow("suffixe h") << "1Fh" << 31;
        QTest::newRow("suffixe H") << "10H" << 16;
        QTest::newRow("binaire") << "%101" << 5;
        QTest::newRow("32 bits hexa") << "$FFFFFFFF" << -1;
        QTest::newRow("plus grand entier") << "2147483647" << std::numeric_limits<int>::max();
        QTest::newRow("vide") << "" << 0;
        // A prefix with no digits gives 0, as empty text does.
        QTest::newRow("dollar seul") << "$" << 0;
        QTest::newRow("0x seul") << "0x" << 0;
        // Unreadable: 0 without message.
        QTest::newRow("lettre") << "12a" << 0;
        // A minus sign is not accepted, so the text counts as unreadable.
        QTest::newRow("negatif") << "-5" << 0;
        QTest::newRow("trop grand") << "2147483648" << 0;
        QTest::newRow("hexa trop grand") << "$100000000" << 0;
        QTest::newRow("binaire faux") << "%102" << 0;
        QTest::newRow("h seul") << "h" << 0;
    }
    void texteVersNombre()
    {
        QFETCH(QString, texte);
        QFETCH(int, attendu);
        ScriptedDialogue ui;
        // In the default mode every row, unreadable ones included, must stay silent.
        QCOMPARE(TexteVersNombre(texte), attendu);
        QVERIFY(ui.echanges().isEmpty());
    }

    // With the message flag, readable and empty texts still show nothing.
    void texteVersNombreAvecMessage()
    {
        ScriptedDialogue ui;
        QCOMPARE(TexteVersNombre(QStringLiteral("12"), true), 12);
        QCOMPARE(TexteVersNombre(QString(), true), 0);
        QVERIFY(ui.echanges().isEmpty());
        // Unreadable text shows one message and returns the largest qint32 rather than the 0 that
        // empty text gives.
        QCOMPARE(TexteVersNombre(QStringLiteral("12a"), true), std::numeric_limits<qint32>::max());
        QCOMPARE(ui.echanges().size(), 1);
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Mauvais format numérique pour \" 12a \"\r\rAbandon.."));
    }
};

TAVORIN_TEST(TestDecimal)
#include "TestDecimal.moc"
