// Reading and writing numbers for the user.
#include "ScriptedDialogue.h"
#include "TestRegistry.h"
#include "core/Nombres.h"

#include <QTest>

class TestNombres : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the input text, whether LitNombre should accept it, the value v should hold
    // afterwards (it starts at 7), and whether one error message is expected.
    void litNombre_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<bool>("lu");
        QTest::addColumn<int>("valeur");
        QTest::addColumn<bool>("message");
        QTest::newRow("simple") << "123" << true << 123 << false;
        QTest::newRow("blancs autour") << " 42 " << true << 42 << false;
        QTest::newRow("plus grand permis") << "65534" << true << 65534 << false;
        // 65535 fits a quint16 but is still refused: 65534 is the largest value accepted, and v
        // keeps its starting 7.
        QTest::newRow("65535 refuse") << "65535" << false << 7 << false;
        // Numbers that are too large, and negative numbers, are refused with no message, unlike
        // text that is not a number at all.
        QTest::newRow("enorme") << "99999999999999999999999" << false << 7 << false;
        QTest::newRow("negatif") << "-3" << false << 7 << false;
        // Letters, empty text and a decimal with a comma are refused and show exactly one error
        // message.
        QTest::newRow("lettres") << "12a" << false << 7 << true;
        QTest::newRow("vide") << "" << false << 7 << true;
        QTest::newRow("decimal") << "1,5" << false << 7 << true;
    }
    void litNombre()
    {
        QFETCH(QString, texte);
        QFETCH(bool, lu);
        QFETCH(int, valeur);
        QFETCH(bool, message);
        // The dialogue is created before the call so that any message LitNombre shows is recorded
        // and can be counted below.
        ScriptedDialogue ui;
        // Starting from 7 rather than 0 makes it visible when a refused read leaves v untouched.
        quint16 v = 7;
        QCOMPARE(LitNombre(texte, v), lu);
        QCOMPARE(int(v), valeur);
        QCOMPARE(ui.echanges(QStringLiteral("Message")).size(), message ? 1 : 0);
        if (message) {
            QCOMPARE(ui.echanges().first().kind, int(MsgErreur));
            // The message is the fixed prefix followed by the raw input, so the blanks or letters
            // the user typed appear in it.
            QCOMPARE(ui.dernierTexte(), QStringLiteral("Mauvaise valeur numérique : ") + texte);
        }
    }

    void intervalle()
    {
        // Both bounds count as inside. With the bounds given high first, 5 is refused by default;
        // with false as the fourth argument it is accepted, while 0 is still outside.
        QVERIFY(DansIntervalle(5, 1, 10));
        QVERIFY(DansIntervalle(1, 1, 10));
        QVERIFY(DansIntervalle(10, 1, 10));
        QVERIFY(!DansIntervalle(11, 1, 10));
        QVERIFY(!DansIntervalle(5, 10, 1));
        QVERIFY(DansIntervalle(5, 10, 1, false));
        QVERIFY(!DansIntervalle(0, 10, 1, false));
    }

    void cadrage()
    {
        // NombreCadre pads on the left to the width, and does not cut a number that is wider (1234
        // in width 3).
        QCOMPARE(NombreCadre(2, 5), QStringLiteral(" 5"));
        QCOMPARE(NombreCadre(3, 1234), QStringLiteral("1234"));
        // A width of 12 yields only nine characters (eight blanks and the digit), so widths above
        // 9 behave like 9.
        QCOMPARE(NombreCadre(12, 7), QStringLiteral("        7"));
        QCOMPARE(ZerosDevant(7, 3), QStringLiteral("007"));
        QCOMPARE(ZerosDevant(1234, 2), QStringLiteral("1234"));
        // As with NombreCadre, 14 is held to 11 characters. For -5 in width 3 the minus sign takes
        // one place, giving "-05".
        QCOMPARE(ZerosDevant(5, 14), QStringLiteral("00000000005"));
        QCOMPARE(ZerosDevant(-5, 3), QStringLiteral("-05"));
        // Zero becomes empty text, so a blank field shows instead of "0".
        QCOMPARE(NombreOuVide(0), QString());
        QCOMPARE(NombreOuVide(12), QStringLiteral("12"));
        // Items are joined with a bare \r; true turns the first item into "1er"; a start above the
        // end gives empty text.
        QCOMPARE(ListeNombres(1, 3, true), QStringLiteral("1er\r2\r3"));
        QCOMPARE(ListeNombres(0, 2), QStringLiteral("0\r1\r2"));
        QCOMPARE(ListeNombres(3, 1), QString());
    }

    void decimales_data()
    {
        QTest::addColumn<int>("decimales");
        QTest::addColumn<double>("x");
        QTest::addColumn<bool>("groupe");
        QTest::addColumn<QString>("attendu");
        // The decimal separator is a comma, and trailing zeros go, along with the comma if nothing
        // follows it.
        QTest::newRow("arrondi") << 2 << 3.14159 << false << "3,14";
        QTest::newRow("zero final ote") << 2 << 2.5 << false << "2,5";
        QTest::newRow("virgule finale otee") << 2 << 2.0 << false << "2";
        QTest::newRow("sans decimale") << 0 << 2.6 << false << "3";
        QTest::newRow("negatif") << 2 << -12.3456 << false << "-12,35";
        // -0.0001 rounds to zero at three decimals and is written "0", with no minus sign.
        QTest::newRow("moins zero") << 3 << -0.0001 << false << "0";
        // Fifteen decimals are held to seven significant digits: 45,12346 has seven, and so does
        // 0,001234567 below.
        QTest::newRow("7 chiffres significatifs") << 15 << 45.123456789 << false << "45,12346";
        QTest::newRow("petit nombre") << 15 << 0.001234567 << false << "0,001234567";
        // The whole part is kept in full (eight digits here), while the decimals are rounded away.
        QTest::newRow("grand nombre entier") << 2 << 12345678.9 << false << "12345679";
        // Grouping puts a blank after every three digits of the whole part only; the decimals are
        // never grouped.
        QTest::newRow("milliers") << 2 << 1234567.891 << true << "1 234 567,89";
        QTest::newRow("milliers negatif") << 0 << -1234.0 << true << "-1 234";
        QTest::newRow("sous mille") << 2 << 123.4 << true << "123,4";
        QTest::newRow("15 chiffres groupes") << 15 << 0.1 << true << "0,1";
    }
    void decimales()
    {
        QFETCH(int, decimales);
        QFETCH(double, x);
        QFETCH(bool, groupe);
        QFETCH(QString, attendu);
        QCOMPARE(DecimalesTexte(decimales, x, groupe), attendu);
    }

    void bornes()
    {
        ScriptedDialogue ui;
        // The message names both bounds in the order given.
        BornesMessage(1, 31);
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Ce nombre doit être compris entre 1 et 31"));
    }
};

TAVORIN_TEST(TestNombres)
#include "TestNombres.moc"
