// The HTML report builder: what each writer puts in the document, page
// units, tables that go on over pages or vanish when empty, escaping of
// the user's text, the file written.
#include "Exploitation.h"
#include "TestRegistry.h"
#include "platform/Plateforme.h"
#include "reports/CouleursRuches.h"
#include "reports/Html.h"

#include <QFile>
#include <QTest>
#include <QUrl>

#include <functional>

using Ecriture = std::function<void(TslHtml&)>;
// Registers the callable type with Qt's meta-type system, so QTest::addColumn<Ecriture> can hold
// one writer per data row and QFETCH can read it back in ecrivains.
Q_DECLARE_METATYPE(Ecriture)

namespace {

// The lines written after the head (eight lines).
QStringList Corps(const TslHtml& h)
{
    // QStringList::mid gives an empty list when there are fewer lines than that, so a writer that
    // adds nothing compares equal to an empty expected list.
    return h.Lignes().mid(8);
}

// Expected line for AdTitre("Reines", 1, 1, 5): the text is padded with &nbsp; on both sides and
// centred in a +2 font.
const QString Titre = QStringLiteral(
    "<span style=\"background-color: rgb(249, 194, 6); color: rgb(0, 128, 0);  \"><font size=\"+2\">"
    "<div style=\"text-align: center;\">\r\n&nbsp;Reines&nbsp;</div></font></span>");

// Builds one token span as the colouring writer emits it: foreground, then any extra style, then
// background, which defaults to white. Colours are six hex digits without '#'. Jeton("7",
// "FF0000", Gras) gives <span style="color:#FF0000;font-weight:
// bold;background-color:#FFFFFF;">7</span>.
QString Jeton(const QString& texte, const QString& couleur, const QString& style = {},
              const QString& fond = QStringLiteral("FFFFFF"))
{
    return QStringLiteral("<span style=\"color:#") + couleur + QLatin1Char(';') + style +
           QStringLiteral("background-color:#") + fond + QStringLiteral(";\">") + texte +
           QStringLiteral("</span>");
}

// Inserted by Jeton right after the colour's semicolon, so bold tokens match the writer's exact
// byte order.
const QString Gras = QStringLiteral("font-weight: bold;");

} // namespace

class TestHtml : public QObject {
    Q_OBJECT
private slots:
    void entete()
    {
        // The title holds < and >, which must come out as &lt; and &gt; in <title>.
        TslHtml h(QStringLiteral("Synthèse <x>"));
        const QString t = h.Text();
        QVERIFY(t.startsWith(QStringLiteral(
            "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//FR\" \"http://www.w3.org/TR/html4/strict.dtd\">\r\n"
            "<html>\r\n<head>\r\n\t<meta content=\"text/html; charset=ISO-8859-1\"\r\n"
            "\thttp-equiv=\"content-type\">\r\n\t<title>Synthèse &lt;x&gt;</title>\r\n</head>\r\n<body>\r\n")));
        // Longueur must equal the text length from the start. ecrivains and the table tests
        // recheck this after writing.
        QCOMPARE(h.Longueur(), int(t.size()));
        QCOMPARE(h.nPage, 1);
        QCOMPARE(h.hp, 0);
    }

    // Each row holds a writer, the body lines expected after the head, and the hp value after
    // writing. An empty list means nothing was written.
    void ecrivains_data()
    {
        QTest::addColumn<Ecriture>("ecrit");
        QTest::addColumn<QStringList>("lignes");
        QTest::addColumn<int>("hp");

        QTest::newRow("Nl 0 n'écrit rien") << Ecriture([](TslHtml& h) { h.Nl(0); }) << QStringList() << 0;
        // Each break is written as an empty line followed by <br>. Two breaks raise hp from 0 to
        // 40.
        QTest::newRow("Nl 2") << Ecriture([](TslHtml& h) { h.Nl(2); })
                              << QStringList{QString(), QStringLiteral("<br>"), QStringLiteral("<br>")} << 40;
        // With colour 1 the text gets an rgb span, where 1 shows up as rgb(1, 0, 0), so the
        // integer's low byte is red. Each '_' becomes &nbsp, and tab 2 puts three &nbsp in front.
        QTest::newRow("AdStr coloré, tabulation 2")
            << Ecriture([](TslHtml& h) { h.AdStr(QStringLiteral("a_b"), 1, 0, QString(), 2); })
            << QStringList{QStringLiteral("<span style=\"color: rgb(1, 0, 0);  \">&nbsp&nbsp&nbspa&nbspb</span>")}
            << 0;
        // Colour 0 sends the text through the colouring path instead. The underscore stays, style
        // "g+2" and tab 3 leave no trace, and "x_" comes out as a single navy token.
        QTest::newRow("AdStr sans couleur ignore style et tabulation")
            << Ecriture([](TslHtml& h) { h.AdStr(QStringLiteral("x_"), 0, 0, QStringLiteral("g+2"), 3); })
            << QStringList{Jeton(QStringLiteral("x_"), QStringLiteral("000080"))} << 0;
        QTest::newRow("AdTitre")
            << Ecriture([](TslHtml& h) { h.AdTitre(QStringLiteral("Reines"), 1, 1, 5); })
            << QStringList{QString(), QStringLiteral("<br>"), Titre, QString(), QStringLiteral("<br>"), QString(),
                           QStringLiteral("<br>")}
            << 100;
        // An empty title writes only its two breaks, so hp is 40 rather than the 100 of a full
        // title.
        QTest::newRow("AdTitre vide") << Ecriture([](TslHtml& h) { h.AdTitre(QString(), 1, 1, 2); })
                                      << QStringList{QString(), QStringLiteral("<br>"), QStringLiteral("<br>")}
                                      << 40;
        // The style letters give bold, italic, underline and line-through, with a -1 font size and
        // left alignment in a div. Colour 0 with background 0xFF writes only a background,
        // rgb(255, 0, 0).
        QTest::newRow("style: lettres, taille, alignement")
            << Ecriture([](TslHtml& h) { h.AdStr(QStringLiteral("t"), 0, 0xFF, QStringLiteral("gisbrx-1l")); })
            << QStringList{QStringLiteral(
                   "<span style=\"background-color: rgb(255, 0, 0); font-weight: bold;font-style: italic;"
                   "text-decoration: underline;text-decoration: line-through; \"><font size=\"-1\">"
                   "<div style=\"text-align: left;\">\r\nt</div></font></span>")}
            << 0;
        // Colouring cuts the line into tokens, each space being its own span. A12, which is in no
        // apiary, is bold on grey C0C0C0. The date is bold on D6D6FF, and the number 7 is bold
        // red.
        QTest::newRow("colorise: ruche, code, mot, date, nombre")
            << Ecriture([](TslHtml& h) { h.AdStr(QStringLiteral("A12 AF ruches 12/05 7")); })
            << QStringList{Jeton(QStringLiteral("A12"), QStringLiteral("010000"), Gras, QStringLiteral("C0C0C0")),
                           Jeton(QStringLiteral(" "), QStringLiteral("000080")),
                           Jeton(QStringLiteral("AF"), QStringLiteral("008000")),
                           Jeton(QStringLiteral(" "), QStringLiteral("000080")),
                           Jeton(QStringLiteral("ruches"), QStringLiteral("0080FF")),
                           Jeton(QStringLiteral(" "), QStringLiteral("000080")),
                           Jeton(QStringLiteral("12/05"), QStringLiteral("0000FF"), Gras, QStringLiteral("D6D6FF")),
                           Jeton(QStringLiteral(" "), QStringLiteral("000080")),
                           Jeton(QStringLiteral("7"), QStringLiteral("FF0000"), Gras)}
            << 0;
        // A quote left open by one AdStr call is still open at the next one. Both pieces are bold
        // DF7000 with quotes written as &quot;. After the closing quote, "(d" takes the italic
        // 1A6A5F style.
        QTest::newRow("colorise: chaîne ouverte, suite à la ligne")
            << Ecriture([](TslHtml& h) {
                   h.AdStr(QStringLiteral("\"ab"));
                   h.AdStr(QStringLiteral("c\"(d"));
               })
            << QStringList{Jeton(QStringLiteral("&quot;ab"), QStringLiteral("DF7000"), Gras),
                           Jeton(QStringLiteral("c&quot;"), QStringLiteral("DF7000"), Gras),
                           Jeton(QStringLiteral("(d"), QStringLiteral("1A6A5F"), QStringLiteral("font-style: italic;"))}
            << 0;
        // "$0080FF" is drawn FF8000 on FF8000, while "$12" is red like a number. A line starting
        // with ':' shows the colon in white and the rest as an underlined bold token.
        QTest::newRow("colorise: couleur $ et marqueur")
            << Ecriture([](TslHtml& h) {
                   h.AdStr(QStringLiteral("$0080FF $12"));
                   h.AdStr(QStringLiteral(":Bilan"));
               })
            << QStringList{Jeton(QStringLiteral("$0080FF"), QStringLiteral("FF8000"), QString(), QStringLiteral("FF8000")),
                           Jeton(QStringLiteral(" "), QStringLiteral("000080")),
                           Jeton(QStringLiteral("$12"), QStringLiteral("FF0000")),
                           Jeton(QStringLiteral(":"), QStringLiteral("FFFFFF")),
                           Jeton(QStringLiteral("Bilan"), QStringLiteral("0080FF"),
                                 QStringLiteral("text-decoration: underline;font-weight: bold;"))}
            << 0;
        QTest::newRow("NewPage 25 à 250 ne coupe pas")
            << Ecriture([](TslHtml& h) {
                   // At hp 250, NewPage(25) writes nothing and hp is left unchanged.
                   h.hp = 250;
                   h.NewPage(25);
               })
            << QStringList() << 250;
        QTest::newRow("NewPage 25 à 260 coupe")
            << Ecriture([](TslHtml& h) {
                   h.hp = 260;
                   // At hp 260 the same call breaks: it writes the page-break paragraph, the Pge2
                   // anchor and a centred "Page 2/_?" header, and resets hp to 0.
                   h.NewPage(25);
               })
            << QStringList{QStringLiteral("<p style=\"page-break-before: always\">"),
                           QStringLiteral("<A NAME=\"Pge2\"></A>"),
                           QStringLiteral("<div style=\"text-align: center;\">- Page 2/_?</div>")}
            << 0;
        // The anchor name comes from Symbolise, so "Reines" gives "Reies", the same mapping that
        // scinde checks.
        QTest::newRow("PlaceTarget") << Ecriture([](TslHtml& h) { h.PlaceTarget(QStringLiteral("Reines")); })
                                     << QStringList{QStringLiteral("<A NAME=\"Reies\"></A>")} << 0;
        QTest::newRow("AdLine passe la page")
            << Ecriture([](TslHtml& h) {
                   h.hp = 990;
                   // At hp 990, AdLine writes the line and its break, and that break moves it onto
                   // page 2, so hp ends at 0.
                   h.AdLine(QStringLiteral("x"), 1);
               })
            << QStringList{QStringLiteral("<span style=\"color: rgb(1, 0, 0);  \">x</span>"), QString(),
                           QStringLiteral("<br>"), QStringLiteral("<p style=\"page-break-before: always\">"),
                           QStringLiteral("<A NAME=\"Pge2\"></A>"),
                           QStringLiteral("<div style=\"text-align: center;\">- Page 2/_?</div>")}
            << 0;
    }

    void ecrivains()
    {
        // Each row runs on a fresh builder titled "t", so page and hp state never carry over from
        // one row to the next.
        QFETCH(Ecriture, ecrit);
        QFETCH(QStringList, lignes);
        QFETCH(int, hp);
        // A12 is in no apiary: grey.
        VideCouleursRuches();
        TslHtml h(QStringLiteral("t"));
        ecrit(h);
        const QStringList corps = Corps(h);
        // A first break puts page 1's header right after <body>.
        if (h.nPage > 1) {
            // When a writer breaks the page, the page 1 header sits right after <body>, before the
            // row's own lines.
            QCOMPARE(corps.first(), QStringLiteral("<div style=\"text-align: center;\">- Page 1/_?</div>"));
            QCOMPARE(corps.mid(1), lignes);
        } else {
            QCOMPARE(corps, lignes);
        }
        QCOMPARE(h.hp, hp);
        // Holds for every writer, including those that break pages.
        QCOMPARE(h.Longueur(), int(h.Text().size()));
    }

    // A hive stored in the document's Ruches list gets its own colour as background. ColRuche
    // 0x00FFFF comes out as FFFF00, the low byte being red.
    void nomDeRucheDansSaCouleur()
    {
        TOBox doc;
        auto* F = new TFigure(&doc);
        F->NomR = QStringLiteral("B7");
        F->ColRuche = 0x00FFFF; // yellow: black text
        doc.Ruches.PlaceEnOrdre(F);
        TslHtml h(QStringLiteral("t"));
        // OB points the builder at the document whose hives it looks up while colouring.
        h.OB = &doc;
        h.AdStr(QStringLiteral("B7:b7 B77"));
        QCOMPARE(Corps(h).at(0), Jeton(QStringLiteral("B7"), QStringLiteral("010000"), Gras, QStringLiteral("FFFF00")));
        // B77 is not a listed hive, so it stays on grey even though B7 is a prefix of it.
        QCOMPARE(Corps(h).at(5), Jeton(QStringLiteral("B77"), QStringLiteral("010000"), Gras, QStringLiteral("C0C0C0")));
    }

    void scinde_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("len");
        QTest::addColumn<QString>("attendu");
        // With len 5, "aa,bb,cc" is broken after the first comma, leaving "bb,cc", which is
        // exactly five characters.
        QTest::newRow("virgules") << QStringLiteral("aa,bb,cc") << 5 << QStringLiteral("aa,<br>bb,cc");
        QTest::newRow("court") << QStringLiteral("aa,bb") << 5 << QStringLiteral("aa,bb");
        // With no comma the text is cut every len characters: abc, def, gh.
        QTest::newRow("sans virgule: coupé à len") << QStringLiteral("abcdefgh") << 3
                                                   << QStringLiteral("abc<br>def<br>gh");
        // A len of 0 returns the text unchanged.
        QTest::newRow("longueur nulle") << QStringLiteral("abc") << 0 << QStringLiteral("abc");
    }

    void scinde()
    {
        QFETCH(QString, texte);
        QFETCH(int, len);
        QFETCH(QString, attendu);
        QCOMPARE(TslHtml::scinde(texte, len), attendu);
        QCOMPARE(TslHtml::Symbolise(QStringLiteral("Reines")), QStringLiteral("Reies"));
    }

    void tableSurTroisPages()
    {
        TslHtml h(QStringLiteral("t"));
        // The columns come one per character of the second argument. '²' separates cells in FixRow
        // text, which is why "Ruche²Poids" produces a ">Ruche</td>" cell.
        h.BeginTable(QStringLiteral("Colonies"), QString(QChar(60)) + QChar(40), QStringLiteral("FFFFFF"),
                     QStringLiteral("1"));
        h.FixRow(QStringLiteral("Ruche²Poids"), 1);
        // QChar(0xB2) is the same '²' separator as in the header literal above.
        for (int i = 0; i < 60; ++i)
            h.FixRow(QStringLiteral("R") + QString::number(i) + QChar(0xB2) + QString::number(i), 1);
        h.EndTable();
        // Replaces each "/_?" placeholder with the final page count. The check below on "/_?"
        // shows that none is left.
        h.SetPagesNum();
        const QString t = h.Text();
        QCOMPARE(h.nPage, 3);
        QVERIFY(t.contains(QStringLiteral("- Page 1/3 -")));
        QVERIFY(t.contains(QStringLiteral("- Page 2/3 -")));
        QVERIFY(t.contains(QStringLiteral("- Page 3/3 -")));
        QVERIFY(!t.contains(QStringLiteral("/_?")));
        // The header row opens the table and each of its two continuations.
        QCOMPARE(t.count(QStringLiteral(">Ruche</td>")), 3);
        // Each of the two continuations is marked by a "Suite" span. Only two of the three opened
        // tables carry the FDF0BB background, while all three are closed.
        QCOMPARE(t.count(QStringLiteral(">Suite</span>")), 2);
        QCOMPARE(t.count(QStringLiteral("<table bgcolor=\"#FDF0BB\"")), 2);
        QCOMPARE(t.count(QStringLiteral("</table>")), 3);
        // Every data row once.
        for (int i = 0; i < 60; ++i)
            QCOMPARE(t.count(QStringLiteral(">R%1</td>").arg(i)), 1);
        QCOMPARE(h.Longueur(), int(t.size()));
    }

    void tableCoupeeSeulementApresNumColBreak()
    {
        TslHtml h(QStringLiteral("t"));
        // Even far past the end of the page, the table does not break on its first two rows; only
        // the third row starts page 2.
        h.hp = 2000;
        h.BeginTable(QStringLiteral("X"), QString(QChar(50)) + QChar(50));
        h.FixRow(QStringLiteral("a²b"), 1);
        h.FixRow(QStringLiteral("c²d"), 1);
        QCOMPARE(h.nPage, 1);
        h.FixRow(QStringLiteral("e²f"), 1);
        QCOMPARE(h.nPage, 2);
    }

    void tableVideRetiree()
    {
        // A table with a single row, "Seule", is kept by EndTable.
        TslHtml h(QStringLiteral("t"));
        h.BeginTable(QStringLiteral("Tab"), QString(QChar(100)), QStringLiteral("FDF0BB"), QStringLiteral("2"));
        h.FixRow(QStringLiteral("Seule"), 1);
        h.EndTable();
        QVERIFY(h.Text().contains(QStringLiteral(">Seule</td>")));
        h.AdLine(QStringLiteral("entre"), 1);
        const QString avant = h.Text();
        // sLen not set by the caller since the last table: the table
        // itself is the roll-back point.
        bool retiree = false;
        // This table gets only its header row, so EndTable removes it, calls the callback, and
        // writes a red italic note with the name in lower case. Text written before the table,
        // including "entre", is kept.
        h.BeginTable(QStringLiteral("Colonies"), QString(QChar(50)) + QChar(50));
        h.FixRow(QStringLiteral("Ruche²Poids"), 1);
        h.EndTable([&] { retiree = true; });
        QVERIFY(retiree);
        QCOMPARE(h.Text(), avant + QStringLiteral("<span style=\"color: rgb(255, 0, 0); font-style: italic; \">"
                                                  "<font size=\"-1\">Pas de \"colonies\"</font></span>\r\n"));
        QVERIFY(!h.InTable);
        // With Hivernage set and an empty title, the note uses TabNam instead. It is HTML-escaped
        // and its first letter lower-cased, so "A&B" becomes "a&amp;B".
        h.Hivernage = true;
        h.TabNam = QStringLiteral("A&B");
        const int longueur = h.Longueur();
        h.BeginTable(QString(), QString(QChar(50)) + QChar(50));
        h.EndTable();
        QVERIFY(h.Text().endsWith(QStringLiteral("\">Rien pour le a&amp;B</font></span>\r\n")));
        // The empty table is replaced by a longer note, so the text grows rather than returning to
        // its earlier length.
        QVERIFY(h.Text().size() > longueur);
    }

    void sLenPoseParLAppelant()
    {
        TslHtml h(QStringLiteral("t"));
        h.AdLine(QStringLiteral("titre"), 1);
        const QString avant = h.Text();
        // sLen set by the caller becomes the roll-back point, so removing the empty table also
        // removes "sous-titre".
        h.sLen = h.Longueur();
        h.AdLine(QStringLiteral("sous-titre"), 1);
        // With an empty title and an empty TabNam, no note is added, so the text falls back
        // exactly to what it was before "sous-titre".
        h.TabNam.clear();
        h.BeginTable(QString(), QString(QChar(50)) + QChar(50));
        h.EndTable();
        QCOMPARE(h.Text(), avant);
    }

    void echappement()
    {
        TslHtml h(QStringLiteral("t"));
        // Text passed to AdLine is escaped: & becomes &amp;, and the colouring writer puts < and >
        // in separate navy tokens.
        h.AdLine(QStringLiteral("Récolte de \"A&B <i>x</i>\""));
        h.BeginTable(QStringLiteral("Miels"), QString(QChar(50)) + QChar(50));
        h.FixRow(QStringLiteral("Sorte²Poids"), 1);
        h.SetCel(QStringLiteral("Miel <b>£<script>"));
        // In cell text, '£' becomes <br>, and µ0 … µ wraps the text between them in a bold span,
        // as the checks below show.
        h.SetCel(EchappeHtml(QStringLiteral("Miel <b>")) + QStringLiteral("£µ0gras µ"), 1);
        h.adRow();
        h.EndTable();
        const QString t = h.Text();
        QVERIFY(!t.contains(QStringLiteral("<i>")));
        QVERIFY(!t.contains(QStringLiteral("<b>")));
        QVERIFY(!t.contains(QStringLiteral("<script>")));
        QVERIFY(t.contains(QStringLiteral("A&amp;B")));
        QVERIFY(t.contains(Jeton(QStringLiteral("&lt;"), QStringLiteral("000080"))));
        QVERIFY(t.contains(Jeton(QStringLiteral("&gt;"), QStringLiteral("000080"))));
        QVERIFY(t.contains(QStringLiteral(">Miel &lt;b&gt;<br><span style=\"font-weight: bold;\">gras </span></td>")));
        // The program's own line break stays a break between coloured pieces.
        QVERIFY(t.contains(Jeton(QStringLiteral("&gt;"), QStringLiteral("000080")) + QStringLiteral("\r\n<br>\r\n") +
                           Jeton(QStringLiteral("&lt;"), QStringLiteral("000080"))));
    }

    void celluleMuNonFermee()
    {
        TslHtml h(QStringLiteral("t"));
        h.BeginTable(QStringLiteral("X"), QString(QChar(100)));
        // µ2 opens a coloured span, and the cell end closes it even without a closing µ.
        h.SetCel(QStringLiteral("a µ2b"), 1);
        // A cell added with 4 as the last argument does not appear in the output.
        h.SetCel(QStringLiteral("ignorée"), 1, 0, QString(), 4);
        h.adRow();
        h.EndTable();
        QVERIFY(h.Text().contains(QStringLiteral(
            ">a <span style=\"color: rgb(0, 0, 153); background-color: rgb(204, 204, 255);\">b</span></td>")));
        QVERIFY(!h.Text().contains(QStringLiteral("ignorée")));
    }

    void fichier()
    {
        ExploitationTest ex;
        QVERIFY(ex.prete());
        QStringList ouverts;
        // Records each path that ToHtm asks to open; returning true reports that the open
        // succeeded.
        Plateforme::PoseOuvreurAdresses([&](const QUrl& u) {
            ouverts << u.toLocalFile();
            return true;
        });
        TslHtml h(QStringLiteral("t"));
        h.AdLine(QStringLiteral("Prix 5 € ou 𝄞"), 1);
        // A bare name is written under RacineDonnees with ".htm" added, and with true it is
        // opened.
        const QString chemin = h.ToHtm(QStringLiteral("Synthèse récolte"), true);
        QCOMPARE(chemin, RacineDonnees() + QStringLiteral("Synthèse récolte.htm"));
        QCOMPARE(ouverts, QStringList{chemin});
        const QByteArray b = Exploitation::Contenu(chemin);
        QVERIFY(b.endsWith("</body>\r\n</html>\r\n"));
        // € and 𝄞 become numeric references with their full code points; 𝄞 is not split into two
        // UTF-16 halves.
        QVERIFY(b.contains("Prix 5 &#8364; ou &#119070;"));
        QVERIFY(b.contains("<title>t</title>"));

        TslHtml v(QStringLiteral("v"));
        ouverts.clear();
        // An empty name gives Temp.htm, which is opened even though the flag is false.
        const QString temp = v.ToHtm(QString(), false);
        QCOMPARE(temp, RacineDonnees() + QStringLiteral("Temp.htm"));
        QCOMPARE(ouverts, QStringList{temp});

        ouverts.clear();
        TslHtml a(QStringLiteral("a"));
        const QString absolu = ex.chemin(QStringLiteral("sortie.html"));
        // An absolute path is used as given and, with false, is not opened.
        QCOMPARE(a.ToHtm(absolu, false), absolu);
        QVERIFY(QFile::exists(absolu));
        QVERIFY(ouverts.isEmpty());

        TslHtml r(QStringLiteral("r"));
        // A relative path that climbs above the data root returns an empty string.
        QVERIFY(r.ToHtm(QStringLiteral("../dehors"), false).isEmpty());
        // Clears the opener so that later tests do not record into this test's local list.
        Plateforme::PoseOuvreurAdresses({});
    }

    void pourNavigateur()
    {
        TslHtml h(QStringLiteral("t"));
        h.AdStr(QStringLiteral("a_b"), 1);
        h.AdTitre(QStringLiteral("x"));
        h.BeginTable(QStringLiteral("X"), QString(QChar(100)));
        h.FixRow(QStringLiteral("c"), 1);
        h.EndTable();
        // HtmlPourNavigateur completes the builder's bare &nbsp into &nbsp;, without doubling a
        // semicolon that is already there.
        const QString n = HtmlPourNavigateur(h.Text());
        QVERIFY(n.contains(QStringLiteral("a&nbsp;b")));
        QVERIFY(n.contains(QStringLiteral("&nbsp;x&nbsp;")));
        QVERIFY(!n.contains(QStringLiteral("&nbsp;;")));
        // The table is given height 25px, width 650 and border 1.
        QVERIFY(n.contains(QStringLiteral("height: 25px;\" width=\"650\" border=\"1\"")));
    }
};

TAVORIN_TEST(TestHtml)
#include "TestHtml.moc"
