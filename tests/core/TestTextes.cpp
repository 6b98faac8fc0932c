// Words, lines and the small text edits.
#include "TestRegistry.h"
#include "core/Textes.h"

#include <QTest>

class TestTextes : public QObject {
    Q_OBJECT
private slots:
    void mot_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("options");
        QTest::addColumn<QString>("attendu");
        // By default blanks, commas and semicolons separate words, and words count from 1.
        QTest::newRow("virgule separe") << 2 << "a, b;c" << 0 << "b";
        QTest::newRow("point-virgule separe") << 3 << "a, b;c" << 0 << "c";
        // Option 2 stops punctuation from separating, so "b;c" is one word.
        QTest::newRow("bit 1: ponctuation colle") << 2 << "a, b;c" << 2 << "b;c";
        // Option 1 returns the rest of the text from word n, with repeated blanks reduced to one
        // and a blank added at the end.
        QTest::newRow("reste avec espace ajoute") << 2 << "a b c" << 1 << "b c ";
        QTest::newRow("reste du dernier mot") << 2 << "a  b" << 1 << "b ";
        QTest::newRow("trop loin") << 3 << "un deux" << 0 << "";
        QTest::newRow("reste trop loin") << 3 << "un deux" << 1 << "";
        // 0 is taken as the first word, and leading blanks and tabs are skipped.
        QTest::newRow("n zero = premier") << 0 << " \t premier second" << 0 << "premier";
        QTest::newRow("texte vide") << 1 << "" << 0 << "";
        QTest::newRow("point ne separe pas") << 2 << "a.b c" << 0 << "c";
        // Option 4 makes the full stop a separator. Option 8 adds =, +, the apostrophe and the
        // hyphen, and the comma even when 2 is set.
        QTest::newRow("bit 2: point") << 2 << "a.b c" << 4 << "b";
        QTest::newRow("bit 3: symboles") << 3 << "x=1+y" << 8 << "y";
        QTest::newRow("bit 3: apostrophe tiret") << 3 << "l'a-b" << 8 << "b";
        QTest::newRow("bit 3: virgule meme avec bit 1") << 2 << "a,b" << (8 | 2) << "b";
        // Without 16 a line break does not separate, so "a\r\nb" counts as one word.
        QTest::newRow("sans bit 4 pas de ligne") << 2 << "a\r\nb c" << 2 << "c";
        QTest::newRow("18: lignes et blancs") << 2 << "a\r\nb c" << 18 << "b";
        // 34 (32 and 2) makes each non-empty line a word: blank lines are skipped, nothing follows
        // the last line, and reading past it gives empty text.
        QTest::newRow("34: une ligne") << 2 << "Janvier\r\nFévrier mois\r\nMars" << 34 << "Février mois";
        QTest::newRow("34: lignes vides sautees") << 2 << "a\r\n\r\nb" << 34 << "b";
        QTest::newRow("34: derniere ligne sans espace") << 3 << "Janvier\r\nFévrier\r\nMars" << 34 << "Mars";
        QTest::newRow("34: pas de ligne apres la fin") << 2 << "a\r\n" << 34 << "";
        // With 32 the hyphen from 8 no longer separates, so "a-b" stays one word. The parentheses
        // from 64 still separate.
        QTest::newRow("bit 5 efface bit 3") << 2 << "a-b\rc" << (8 | 32) << "c";
        QTest::newRow("bit 5 garde bit 6") << 2 << "a(b c)d\re" << (32 | 64) << "b c";
        QTest::newRow("bit 6: parentheses") << 2 << "a(b)c" << 66 << "b";
        QTest::newRow("bit 7: barre et crochets") << 3 << "a/b[c]" << 128 << "c";
        // With 256 the backslash is the only separator, even alongside 8 and 16, so the comma and
        // blank inside "Mon rucher, 2" stay in the word.
        QTest::newRow("bit 8: antislash seul") << 3 << "C:\\Ruchers\\Mon rucher, 2\\Actuel" << (256 | 8 | 16)
                                               << "Mon rucher, 2";
        QTest::newRow("bit 8 reste") << 2 << "a\\b c\\d" << 257 << "b c\\d ";
        // Under option 8, neither the en dash nor the no-break space splits a word; only the plain
        // blank does.
        QTest::newRow("au-dela de 255 jamais separateur") << 1 << QString::fromUtf8("a\u2013b\u00A0c d") << 8
                                                          << QString::fromUtf8("a\u2013b\u00A0c");
    }
    void mot()
    {
        QFETCH(int, n);
        QFETCH(QString, texte);
        QFETCH(int, options);
        QFETCH(QString, attendu);
        QCOMPARE(Mot(n, texte, quint16(options)), attendu);
    }

    void motsEtLignes()
    {
        // Mots joins words from the first index to the second with single blanks. An end past the
        // last word stops there, a start past it gives empty text, and 0 is taken as the first
        // word.
        QCOMPARE(Mots(2, 3, QStringLiteral("un  deux\ttrois quatre")), QStringLiteral("deux trois"));
        QCOMPARE(Mots(3, 9, QStringLiteral("a b c d")), QStringLiteral("c d"));
        QCOMPARE(Mots(5, 6, QStringLiteral("a b")), QString());
        QCOMPARE(Mots(0, 1, QStringLiteral(" a,b c")), QStringLiteral("a,b"));

        // \r\n, a lone \r and a lone \n each end one line, so "\r\r" leaves an empty third line.
        // Lines count from 1, and 0 or a number past the end gives empty text.
        const QString t = QStringLiteral("un\r\ndeux\r\rquatre\nfin");
        QCOMPARE(Ligne(1, t), QStringLiteral("un"));
        QCOMPARE(Ligne(2, t), QStringLiteral("deux"));
        QCOMPARE(Ligne(3, t), QString());
        QCOMPARE(Ligne(4, t), QStringLiteral("quatre"));
        QCOMPARE(Ligne(5, t), QStringLiteral("fin"));
        QCOMPARE(Ligne(6, t), QString());
        QCOMPARE(Ligne(0, t), QString());

        // LigneDe gives the 0-based index of the first line containing the text, and -1 when no
        // line does.
        QCOMPARE(LigneDe(QStringLiteral("rois"), QStringLiteral("un\r\ndeux\rtrois")), 2);
        QCOMPARE(LigneDe(QStringLiteral("un"), QStringLiteral("un\rdeux")), 0);
        QCOMPARE(LigneDe(QStringLiteral("cinq"), QStringLiteral("un\rdeux")), -1);
    }

    void rangDansListe_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("drapeaux");
        QTest::addColumn<int>("rang");
        // list: "Miel", "cire", "Pollen", "miel"
        QTest::newRow("exact") << "Miel" << 0 << 1;
        QTest::newRow("casse differente") << "MIEL" << 0 << 0;
        QTest::newRow("texte en minuscules") << "MIEL" << 1 << 4;
        QTest::newRow("liste en minuscules") << "pollen" << 2 << 3;
        QTest::newRow("les deux") << "CIRE" << 3 << 2;
        QTest::newRow("absent") << "propolis" << 3 << 0;
    }
    void rangDansListe()
    {
        QFETCH(QString, texte);
        QFETCH(int, drapeaux);
        QFETCH(int, rang);
        const QStringList liste{QStringLiteral("Miel"), QStringLiteral("cire"), QStringLiteral("Pollen"),
                                QStringLiteral("miel")};
        QCOMPARE(RangDansListe(texte, liste, drapeaux), rang);
        // The list may also be given as one text with \r\n between entries, and the ranks must not
        // change.
        QCOMPARE(RangDansListe(texte, liste.join(QStringLiteral("\r\n")), drapeaux), rang);
    }

    void morceaux()
    {
        const QString t = QStringLiteral("R12:Hausse:3");
        // Copies from a 1-based position up to, but not including, the next separator. Without one
        // it copies to the end, and a position past the end gives empty text.
        QCOMPARE(CopieJusqua(QStringLiteral(":"), t, 1), QStringLiteral("R12"));
        QCOMPARE(CopieJusqua(QStringLiteral(":"), t, 5), QStringLiteral("Hausse"));
        QCOMPARE(CopieJusqua(QStringLiteral("#"), t, 5), QStringLiteral("Hausse:3"));
        QCOMPARE(CopieJusqua(QStringLiteral(":"), t, 40), QString());

        // TexteApres returns what follows the first separator. When the separator is absent, true
        // gives empty text and false the whole text.
        QCOMPARE(TexteApres(QStringLiteral(":"), t, true), QStringLiteral("Hausse:3"));
        QCOMPARE(TexteApres(QStringLiteral("#"), t, true), QString());
        QCOMPARE(TexteApres(QStringLiteral("#"), t, false), t);

        // PositionNieme gives the 1-based position of the nth occurrence, or 0. The 300-character
        // case shows positions above 255 are found.
        QCOMPARE(PositionNieme(QStringLiteral(":"), t, 1), 4);
        QCOMPARE(PositionNieme(QStringLiteral(":"), t, 2), 11);
        QCOMPARE(PositionNieme(QStringLiteral(":"), t, 3), 0);
        QCOMPARE(PositionNieme(QStringLiteral("x"), QString(300, QLatin1Char('x')), 280), 280);
        QCOMPARE(CompteCar(QLatin1Char(':'), t), 2);

        // Each closed group is removed with its contents, but the blanks around it stay; an
        // unclosed "(" is left as it is.
        QCOMPARE(SansParentheses(QStringLiteral("Reine (2024) de Marie (F1)")), QStringLiteral("Reine  de Marie "));
        QCOMPARE(SansParentheses(QStringLiteral("a (ouverte")), QStringLiteral("a (ouverte"));
        // At most 101 groups go.
        QCOMPARE(SansParentheses(QStringLiteral("()").repeated(150)).size(), 98);
        // Only the first group is returned; when it has no ")" the rest of the text after "(" is
        // returned.
        QCOMPARE(EntreParentheses(QStringLiteral("Reine (2024) de (F1)")), QStringLiteral("2024"));
        QCOMPARE(EntreParentheses(QStringLiteral("sans")), QString());
        QCOMPARE(EntreParentheses(QStringLiteral("a (b")), QStringLiteral("b"));
    }

    void retouches()
    {
        QString s = QStringLiteral("a²b²²c");
        RetireTout(s, QStringLiteral("²"));
        QCOMPARE(s, QStringLiteral("abc"));

        s = QStringLiteral("--a---b-");
        // Dedouble reduces each run of the character to one, at the ends as well.
        Dedouble(s, QLatin1Char('-'));
        QCOMPARE(s, QStringLiteral("-a-b-"));

        s = QStringLiteral("garde\r\nR1 ôter\r\ngarde aussi\rR1 fin");
        // Each line containing the text goes with the line break that follows it. The last such
        // line has none, so the \r before it remains.
        RetireLignesAvec(QStringLiteral("R1"), s);
        QCOMPARE(s, QStringLiteral("garde\r\ngarde aussi\r"));

        s = QStringLiteral("00120");
        // RetireFinaux strips the character only at the end. RetireBords strips it at both ends,
        // leaving empty text when nothing else remains.
        RetireFinaux(s, QLatin1Char('0'));
        QCOMPARE(s, QStringLiteral("0012"));
        s = QStringLiteral("00120");
        RetireBords(s, QLatin1Char('0'));
        QCOMPARE(s, QStringLiteral("12"));
        s = QStringLiteral("000");
        RetireBords(s, QLatin1Char('0'));
        QCOMPARE(s, QString());

        // All trailing line breaks go, not just the last one.
        QCOMPARE(SansRetourFinal(QStringLiteral("a\r\nb\r\n\r\n")), QStringLiteral("a\r\nb"));

        s = QStringLiteral("Rucher_1é . ;)");
        // Trailing characters that are not letters, digits or underscore are stripped, and "é"
        // counts as a letter.
        SansFinNonAlpha(s);
        QCOMPARE(s, QStringLiteral("Rucher_1é"));

        QCOMPARE(LignesEnTexte(QStringLiteral("a\r\nb\rc"), QStringLiteral(", ")), QStringLiteral("a, b, c"));
        // MemeTexte ignores surrounding blanks and case, but not an extra letter.
        QVERIFY(MemeTexte(QStringLiteral("  Rucher "), QStringLiteral("rUCHER")));
        QVERIFY(!MemeTexte(QStringLiteral("Rucher"), QStringLiteral("Ruchers")));

        QStringList l{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a")};
        // Only the first matching entry is removed.
        RetireDeListe(QStringLiteral("a"), l);
        QCOMPARE(l, (QStringList{QStringLiteral("b"), QStringLiteral("a")}));

        QCOMPARE(Repete(3, QLatin1Char('*')), QStringLiteral("***"));
        // A negative count gives empty text rather than failing.
        QCOMPARE(Repete(-2, QLatin1Char('*')), QString());
        QCOMPARE(Espaces(2), QStringLiteral("  "));
        s = QStringLiteral("ab");
        CompleteDroite(s, 5);
        QCOMPARE(s, QStringLiteral("ab   "));
        // CompleteDroite pads with blanks on the right and never shortens a longer text.
        CompleteDroite(s, 3);
        QCOMPARE(s, QStringLiteral("ab   "));
    }

    void dernierMot_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("attendu");
        // DernierMot returns what follows the last blank, tab, = or comma, ignoring trailing
        // blanks.
        QTest::newRow("espace") << "Poids total 12" << "12";
        QTest::newRow("egal") << "cle=valeur" << "valeur";
        QTest::newRow("virgule puis blancs") << "a, b ,c  " << "c";
        QTest::newRow("tabulation") << "x\tdernier" << "dernier";
        // Here the text is only trimmed, and the leading "=" stays in the result.
        QTest::newRow("court seulement rogne") << " =a " << "=a";
        QTest::newRow("sans separateur") << "unique" << "unique";
    }
    void dernierMot()
    {
        QFETCH(QString, texte);
        QFETCH(QString, attendu);
        QCOMPARE(DernierMot(texte), attendu);
    }
};

TAVORIN_TEST(TestTextes)
#include "TestTextes.moc"
