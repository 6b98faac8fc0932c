// Rich text written for word processors and read back.
#include "TestRegistry.h"
#include "reports/Rtf.h"
#include "reports/Surlignage.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// One character of a document with the formatting read from its fragment: text and background
// colours plus bold, italic and underline; both documents are compared in these units.
struct Car {
    QChar c;
    QColor couleur, fond;
    bool gras, italique, souligne;
};

// Walks every block, every fragment and every character, adding one Car each, then one plain '\n'
// entry per block; a document "ab" followed by an empty block gives a, b, \n, \n, four entries, so
// two documents line up index by index.
QList<Car> Caracteres(const QTextDocument& doc)
{
    QList<Car> out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat cf = f.charFormat();
            for (QChar c : f.text())
                out.append({c, cf.foreground().color(), cf.background().color(), cf.font().bold(),
                            cf.font().italic(), cf.font().underline()});
        }
        // The block break carries default colours and no style; the comparison loop skips it, so
        // only real characters have their formatting checked.
        out.append({QLatin1Char('\n'), {}, {}, false, false, false});
    }
    return out;
}

} // namespace

class TestRtf : public QObject {
    Q_OBJECT
private slots:
    void allerRetourGardeTexteEtCouleurs()
    {
        QTextDocument doc;
        Surligneur s;
        // The view colour given here becomes the background of every token with no background of
        // its own, so both documents hold explicit background colours.
        s.PosePalette(false, QColor(236, 233, 216));
        QTextCursor c(&doc);
        EtatSurlignage e;
        // The lines cover a tab-led heading, leading markers, characters inside and outside the
        // 1252 code page, an empty line, RTF's own braces and backslash, a hive token, a date and
        // a colour code.
        const QStringList lignes{QStringLiteral("\tRécolte 2025 {été}"),
                                 QStringLiteral(",Essaims € œ → fin"),
                                 QStringLiteral(":Hausses"),
                                 QString(),
                                 QStringLiteral("la A12 a 12/05/2024 \"x\\y {z}\" $FF8000")};
        // The cursor starts in the document's single empty block, so a block is inserted only
        // before the second and later lines, one block per line.
        for (int i = 0; i < lignes.size(); ++i) {
            if (i)
                c.insertBlock();
            s.Ecrit(c, s.Colore(lignes.at(i), e), QFont(QStringLiteral("Arial"), 11));
        }

        const QByteArray rtf = EcritRtf(doc);
        // Every byte must be 7-bit, so characters such as → that the code page lacks must come out
        // escaped.
        for (char ch : rtf)
            QVERIFY2(uchar(ch) < 128, "RTF is 7-bit text");
        QVERIFY(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
        QVERIFY(rtf.contains("\\'80")); // € in the code page

        QTextDocument lu;
        QVERIFY(LitRtf(rtf, lu));
        QCOMPARE(lu.toPlainText(), doc.toPlainText());
        const QList<Car> a = Caracteres(doc), b = Caracteres(lu);
        // Equal sizes are needed before b is indexed with a's positions.
        QCOMPARE(b.size(), a.size());
        for (int i = 0; i < a.size(); ++i) {
            if (a[i].c == QLatin1Char('\n'))
                continue;
            const QString ou = QStringLiteral("caractère %1 '%2'").arg(i).arg(a[i].c);
            QVERIFY2(b[i].couleur == a[i].couleur, qPrintable(ou));
            QVERIFY2(b[i].fond == a[i].fond, qPrintable(ou));
            QVERIFY2(b[i].gras == a[i].gras && b[i].italique == a[i].italique && b[i].souligne == a[i].souligne,
                     qPrintable(ou));
        }
        // A heading is written half as large again.
        const QTextCharFormat titre = lu.begin().begin().fragment().charFormat();
        QCOMPARE(titre.fontPointSize(), 16.0);
    }

    // A failed read must leave the target document as it was, so a refused file cannot wipe what
    // is shown.
    void refuseCeQuiNEstPasDuRtf()
    {
        QTextDocument doc;
        doc.setPlainText(QStringLiteral("garde"));
        QVERIFY(!LitRtf("<html>pas du rtf</html>", doc));
        QCOMPARE(doc.toPlainText(), QStringLiteral("garde"));
    }

    void litLesEchappementsCourants()
    {
        QTextDocument doc;
        // The font table, colour table and \* generator group must not reach the text, and the
        // closing \par adds no empty last line: the expected text ends at "ligne{2}".
        QVERIFY(LitRtf("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}"
                       "{\\*\\generator Autre;}\\pard{\\cf1\\b R\\'e9colte}\\tab x\\u8594?y\\par\r\n"
                       "ligne\\{2\\}\\par\r\n}",
                       doc));
        QCOMPARE(doc.toPlainText(), QStringLiteral("Récolte\tx→y\nligne{2}"));
        // \cf1 picks colour table entry 1, the red one, since entry 0 is empty before the first
        // semicolon; \b inside the group makes "Récolte" bold.
        const QTextCharFormat f = doc.begin().begin().fragment().charFormat();
        QCOMPARE(f.foreground().color(), QColor(255, 0, 0));
        QVERIFY(f.font().bold());
    }
};

TAVORIN_TEST(TestRtf)
#include "TestRtf.moc"
