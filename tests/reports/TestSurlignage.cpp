// The highlighting rules, line by line, read back as tokens and as HTML.
#include "TestRegistry.h"
#include "core/Couleurs.h"
#include "reports/CouleursRuches.h"
#include "reports/Surlignage.h"

#include <QTest>

namespace {

// The first shown token whose text is t.
const Jeton* Trouve(const LigneSurlignee& l, const QString& t)
{
    // Tokens flagged ajout are passed over even when their text matches, so only text taken from
    // the line is found; nullptr when nothing matches.
    for (const Jeton& j : l.jetons)
        if (j.texte == t && !j.ajout)
            return &j;
    return nullptr;
}

// Joins every token's text, added ones included, so ",Essaims" shows as "Essaims " with the marker
// dropped and a space added.
QString Affiche(const LigneSurlignee& l)
{
    QString s;
    for (const Jeton& j : l.jetons)
        s += j.texte;
    return s;
}

} // namespace

class TestSurlignage : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function: the hive colour table is emptied and given A12 and B-2, so
    // the hive rows find those two and not Z9.
    void init()
    {
        VideCouleursRuches();
        PoseCouleurRuche(QStringLiteral("A12"), 0x0000FF); // red
        PoseCouleurRuche(QStringLiteral("B-2"), 0xFFFFFF);
    }

    // Each row gives a line, one token of it, the token's text colour, background, boldness and
    // the whole text as shown.
    void jetons_data()
    {
        QTest::addColumn<QString>("ligne");
        QTest::addColumn<QString>("jeton");
        QTest::addColumn<QColor>("couleur");
        QTest::addColumn<QColor>("fond"); // invalid: the view's colour
        QTest::addColumn<bool>("gras");
        QTest::addColumn<QString>("affiche");

        // vue equals the view colour jetons() sets; a row expecting it as text colour expects text
        // in the view's colour on a coloured background.
        const QColor vue(240, 240, 240);
        const QColor rien;
        // A leading marker is dropped from the shown text and a space is added after it.
        QTest::newRow("virgule") << ",Essaims" << "Essaims" << QColor(0, 128, 0) << rien << true << "Essaims ";
        QTest::newRow("point") << ".Alerte" << "Alerte" << QColor(255, 0, 0) << rien << true << "Alerte ";
        QTest::newRow("etoile") << "*note" << "note" << QColor(128, 0, 128) << rien << true << "note ";
        QTest::newRow("egal") << "=Bilan" << "Bilan" << vue << QColor(0, 128, 128) << true << "Bilan ";
        QTest::newRow("livre") << QStringLiteral("£Mortes") << "Mortes" << vue << QColor(255, 0, 0) << true
                               << "Mortes ";
        QTest::newRow("puce de ruche") << "A12 pleine" << "A12" << QColor(255, 255, 255) << QColor(255, 0, 0)
                                       << true << "A12 pleine";
        // Z9 has no colour in the table, yet it is still read as a hive token and gets a fixed
        // grey background.
        QTest::newRow("puce inconnue") << "Z9" << "Z9" << QColor(1, 0, 0) << QColor(192, 192, 192)
                                       << true << "Z9 ";
        // The tilde is dropped from the shown text, leaving "vers B-2.".
        QTest::newRow("puce tilde") << "vers ~B-2." << "B-2" << QColor(1, 0, 0) << QColor(255, 255, 255) << true
                                    << "vers B-2.";
        QTest::newRow("puce diese") << "#12 ok" << "#12" << QColor(0, 0, 0) << QColor(224, 112, 0) << true
                                    << "#12 ok";
        QTest::newRow("code de visite") << "C10J fait" << "C10J" << QColor(0, 128, 0) << rien << false
                                        << "C10J fait";
        QTest::newRow("mot apicole pluriel") << "deux ruches" << "ruches" << QColor(0, 128, 255) << rien
                                             << false << "deux ruches";
        QTest::newRow("jour") << "lundi" << "lundi" << QColor(214, 92, 20) << rien << false << "lundi";
        QTest::newRow("Mars n'est pas un jour") << "Mars" << "Mars" << QColor(0, 0, 128) << rien << false
                                                << "Mars";
        QTest::newRow("nombre") << "x 42" << "42" << QColor(255, 0, 0) << rien << true << "x 42";
        // Each channel of the view colour is flipped by 0x88: 240 is 0xF0, 0xF0 ^ 0x88 = 0x78,
        // 120, giving a background of (120, 120, 120).
        QTest::newRow("date courte") << "le 15/4" << "15/4" << vue << QColor::fromRgb(vue.rgb() ^ 0x888888)
                                     << true << "le 15/4";
        // 24 mod 5 = 4: green; its contrast is near-black.
        QTest::newRow("date") << "le 12/05/2024" << "12/05/2024" << QColor(1, 0, 0) << QColor(12, 208, 6)
                              << true << "le  12/05/2024 ";
        // Six hex digits give a swatch whose text and background are the same colour; with four
        // digits the next row is only a red number.
        QTest::newRow("nuancier") << "$FF0000" << "$FF0000" << QColor(0, 0, 255) << QColor(0, 0, 255) << false
                                  << "$FF0000";
        QTest::newRow("hexa court") << "$FF00" << "$FF00" << QColor(255, 0, 0) << rien << false << "$FF00";
        QTest::newRow("chaine") << "dit \"bon\" ici" << "\"bon\"" << QColor(223, 112, 0) << rien << true
                                << "dit \"bon\" ici";
        QTest::newRow("parenthese") << "a (b c) d" << "(b c)" << QColor(26, 106, 95) << rien << false
                                    << "a (b c) d";
    }
    // A new highlighter and state for every row, so no comment or string mode carries over from
    // one row to the next.
    void jetons()
    {
        QFETCH(QString, ligne);
        QFETCH(QString, jeton);
        QFETCH(QColor, couleur);
        QFETCH(QColor, fond);
        QFETCH(bool, gras);
        QFETCH(QString, affiche);

        Surligneur s;
        s.PosePalette(false, QColor(240, 240, 240));
        EtatSurlignage e;
        const LigneSurlignee l = s.Colore(ligne, e);
        QCOMPARE(Affiche(l), affiche);
        const Jeton* j = Trouve(l, jeton);
        QVERIFY2(j, qPrintable(jeton));
        QCOMPARE(j->couleur, couleur);
        // An invalid expected background stands for whatever CouleurVue returns.
        QCOMPARE(j->fond, fond.isValid() ? fond : s.CouleurVue());
        QCOMPARE(j->gras, gras);
    }

    // The state object is shared between the two calls: an unclosed { sets ModeCom, the next line
    // starts inside the comment, and at } normal colouring resumes.
    void commentaireOuvertContinueSurLaLigneSuivante()
    {
        Surligneur s;
        EtatSurlignage e;
        const LigneSurlignee l1 = s.Colore(QStringLiteral("a {reste"), e);
        QVERIFY(e.ModeCom);
        QCOMPARE(Trouve(l1, QStringLiteral("{reste"))->couleur, s.colText[CoulCommentaire]);
        const LigneSurlignee l2 = s.Colore(QStringLiteral("fin} ruche"), e);
        QVERIFY(!e.ModeCom);
        QCOMPARE(Trouve(l2, QStringLiteral("fin}"))->couleur, s.colText[CoulCommentaire]);
        QVERIFY(Trouve(l2, QStringLiteral("fin}"))->italique);
        QCOMPARE(Trouve(l2, QStringLiteral("ruche"))->couleur, s.colText[CoulApicole]);
        // The states a line starts with, read from the text before it.
        QVERIFY(EtatApres(QStringLiteral("x {a")).ModeCom);
        QVERIFY(!EtatApres(QStringLiteral("\"a\" {b}")).ModeChaine);
        QVERIFY(EtatApres(QStringLiteral("\"a")).ModeChaine);
    }

    // With the dark palette the view is black and the text colours differ from the light
    // palette's.
    void paletteSombre()
    {
        Surligneur s;
        s.PosePalette(true);
        QCOMPARE(s.CouleurVue(), QColor(Qt::black));
        EtatSurlignage e;
        const LigneSurlignee l = s.Colore(QStringLiteral("mot lundi"), e);
        QCOMPARE(Trouve(l, QStringLiteral("mot"))->couleur, QColor(0, 255, 255));
        QCOMPARE(Trouve(l, QStringLiteral("lundi"))->couleur, QColor(255, 255, 0));
    }

    // Each token becomes CRLF plus one span with colour, bold when set, and background; < and >
    // are escaped, and the added trailing space gets its own non-bold span.
    void html()
    {
        Surligneur s;
        s.PosePalette(false, QColor(240, 240, 240));
        EtatSurlignage e;
        QCOMPARE(Surligneur::Html(s.Colore(QStringLiteral(",Vu <b>"), e)),
                 QStringLiteral("\r\n<span style=\"color:#008000;font-weight: bold;background-color:#F0F0F0;\">"
                                "Vu &lt;b&gt;</span>"
                                "\r\n<span style=\"color:#000080;background-color:#F0F0F0;\"> </span>"));
        // A lone \r also splits lines; the tab-led line opens with a run of spaces and two <big>
        // tags, and every line ends in <br> and CRLF.
        const QString page = s.HtmlTexte(QStringLiteral("\tTitre\r12"));
        QVERIFY(page.startsWith(QLatin1String("<html>\r\n&nbsp;&nbsp;&nbsp&nbsp;&nbsp;&nbsp&nbsp;&nbsp;&nbsp<big><big>")));
        QVERIFY(page.contains(QLatin1String("</big></big><br>\r\n")));
        QVERIFY(page.contains(QLatin1String("font-weight: bold;background-color:#F0F0F0;\">12</span><br>\r\n")));
        QVERIFY(page.endsWith(QLatin1String("\r\n</html>\r\n")));
    }

    // Leading markers and $ colour codes go, together with the spaces around them, while the *
    // line is kept; lone \r, lone \n and \r\n all become \r\n, with a final \r\n.
    void texteSansMarqueurs()
    {
        QCOMPARE(TexteSansMarqueurs(QStringLiteral("\tTitre\r\n,vert\r$FF8000 2025 $FF8000\n*garde\r;orange")),
                 QStringLiteral("Titre\r\nvert\r\n2025\r\n*garde\r\norange\r\n"));
    }
};

TAVORIN_TEST(TestSurlignage)
#include "TestSurlignage.moc"
