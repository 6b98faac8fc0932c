// The rich-text view: markers kept through edits and repaints, exports.
#include "TestData.h"
#include "TestRegistry.h"
#include "core/Cp1252.h"
#include "platform/Plateforme.h"
#include "reports/RichTextView.h"
#include "reports/Rtf.h"

#include <QFile>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>

namespace {

// Colour of the first shown character of line n.
QColor CouleurLigne(const TrbRe& v, int n)
{
    // Fragments carrying PropAjout are skipped, so only the line's own text counts. A line with no
    // other fragment gives an invalid QColor.
    const QTextBlock b = v.document()->findBlockByNumber(n);
    for (auto it = b.begin(); !it.atEnd(); ++it)
        if (!it.fragment().charFormat().boolProperty(PropAjout))
            return it.fragment().charFormat().foreground().color();
    return {};
}

void CaretEnFinDeLigne(TrbRe& v, int n)
{
    // Putting the caret at the end of block n makes typed keys append to that line.
    QTextCursor c(v.document()->findBlockByNumber(n));
    c.movePosition(QTextCursor::EndOfBlock);
    v.setTextCursor(c);
}

// Lines are separated by '\r'. The ',' line is drawn green without its marker, as the first test
// shows.
const QString kTexte = QStringLiteral(",Essaims\rla A12 le 12/05/2024\r\tBilan\r$FF8000 2025 $FF8000");

} // namespace

class TestRichTextView : public QObject {
    Q_OBJECT
private slots:
    void texteReluTelQuelApresRedessin()
    {
        TrbRe v;
        v.SetText(kTexte, true);
        // Each \r becomes \r\n, and one more \r\n closes the last line.
        const QString attendu = QString(kTexte).replace(QLatin1Char('\r'), QLatin1String("\r\n")) + "\r\n";
        QCOMPARE(v.GetText(), attendu);
        QCOMPARE(v.document()->findBlockByNumber(0).text(), QStringLiteral("Essaims "));
        QCOMPARE(CouleurLigne(v, 0), QColor(0, 128, 0));
        // Repainting twice adds no blank and keeps every colour.
        v.Redraw(true);
        // Two repaints must leave both the shown padding and the returned text exactly as after
        // SetText.
        v.Redraw(true);
        QCOMPARE(v.GetText(), attendu);
        QCOMPARE(CouleurLigne(v, 0), QColor(0, 128, 0));
        QCOMPARE(v.document()->findBlockByNumber(1).text(), QStringLiteral("la A12 le  12/05/2024 "));
        // Only lower bounds are checked, because the measured size depends on the font.
        QVERIFY(v.hText > 40);
        QVERIFY(v.wText > 10);
    }

    void editionGardeLeMarqueur()
    {
        TrbRe v;
        v.show();
        v.SetText(QStringLiteral(",Essaims\rautre"), true);
        CaretEnFinDeLigne(v, 0);
        QTest::keyClicks(&v, QStringLiteral(" ok"));
        // The ',' marker stays in the text returned, even though it is never shown.
        QCOMPARE(v.GetText(), QStringLiteral(",Essaims ok\r\nautre\r\n"));
        QCOMPARE(CouleurLigne(v, 0), QColor(0, 128, 0));
        // A new line typed after a marked line is not marked.
        QTest::keyClick(&v, Qt::Key_Return);
        QTest::keyClicks(&v, QStringLiteral("ruche"));
        QCOMPARE(v.GetText(), QStringLiteral(",Essaims ok\r\nruche\r\nautre\r\n"));
        QCOMPARE(CouleurLigne(v, 1), v.Palette().colText[CoulApicole]);
        // Typing a hive name turns it into a chip; the caret stays in place.
        CaretEnFinDeLigne(v, 2);
        QTest::keyClicks(&v, QStringLiteral(" B7 x"));
        QCOMPARE(v.GetText(), QStringLiteral(",Essaims ok\r\nruche\r\nautre B7 x\r\n"));
        QCOMPARE(v.document()->findBlockByNumber(2).text(), QStringLiteral("autre B7 x"));
    }

    void insertionDeLigne()
    {
        TrbRe v;
        v.SetText(QStringLiteral(".Alerte\r{ouvert\rsuite} x"), true);
        // InsLine puts the text at the given line index, pushing the old line down. The second
        // call, at index 3, counts the line already inserted.
        v.InsLine(QStringLiteral(",Vert"), 1);
        v.InsLine(QStringLiteral("dans le commentaire"), 3);
        QCOMPARE(v.GetText(), QStringLiteral(".Alerte\r\n,Vert\r\n{ouvert\r\ndans le commentaire\r\nsuite} x\r\n"));
        // '.' marks a line red and ',' marks it green.
        QCOMPARE(CouleurLigne(v, 0), QColor(255, 0, 0));
        QCOMPARE(CouleurLigne(v, 1), QColor(0, 128, 0));
        // The inserted line continues the comment opened above it.
        QCOMPARE(CouleurLigne(v, 3), v.Palette().colText[CoulCommentaire]);
    }

    void motSousLeCurseurEtRecherche()
    {
        TrbRe v;
        v.SetText(QStringLiteral("la ruche_3,5 le 12/5\rruche"), false);
        QTextCursor c(v.document()->findBlockByNumber(0));
        c.setPosition(c.position() + 6);
        v.setTextCursor(c);
        // The argument widens what counts as a word: 0 stops at the comma, giving "ruche_3", and 1
        // takes in ",5".
        QCOMPARE(v.getWordUnderCaret(0), QStringLiteral("ruche_3"));
        QCOMPARE(v.getWordUnderCaret(1), QStringLiteral("ruche_3,5"));
        c.movePosition(QTextCursor::EndOfBlock);
        v.setTextCursor(c);
        QCOMPARE(v.getWordUnderCaret(0), QStringLiteral("5"));
        // At the end of the line, 0 gives only "5" while 4 takes the whole date "12/5".
        QCOMPARE(v.getWordUnderCaret(4), QStringLiteral("12/5"));

        // SearchAndSelect selects the match and moves the caret to its line, which CaretY reads
        // back.
        v.Go_To(0);
        QVERIFY(v.SearchAndSelect(QStringLiteral("ruche"), 0));
        QCOMPARE(v.CaretY(), 0);
        QVERIFY(v.SearchAndSelect(QStringLiteral("ruche"), 1));
        QCOMPARE(v.CaretY(), 1);
        QVERIFY(!v.SearchAndSelect(QStringLiteral("ruche"), 0));
        v.nBoucle = 0;
        QVERIFY(v.SearchAndSelect(QStringLiteral("ruche"), 4));
        QCOMPARE(v.CaretY(), 0);
        QCOMPARE(v.nBoucle, 1);
    }

    void exportRtfRelu()
    {
        QString ouvert;
        // Captures the path that Exporter opens; it is cleared with {} right after.
        TrbRe::PoseOuvreur([&ouvert](const QString& f) { ouvert = f; });
        TrbRe v;
        v.setBGtext(1); // black view: the export is in the light palette
        v.SetText(QStringLiteral(",Essaims\rmot"), true);
        // Mode 1 writes an RTF file into the temporary folder and returns its path.
        const QString chemin = v.Exporter(1);
        TrbRe::PoseOuvreur({});
        QCOMPARE(ouvert, chemin);
        QVERIFY(chemin.startsWith(Plateforme::DossierTemporaire() + QLatin1Char('/')));
        QVERIFY(chemin.endsWith(QLatin1String(".rtf")));
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QTextDocument lu;
        QVERIFY(LitRtf(f.readAll(), lu));
        f.close();
        QFile::remove(chemin);
        QCOMPARE(lu.toPlainText(), QStringLiteral("Essaims \nmot"));
        const QTextBlock mot = lu.findBlockByNumber(1);
        // Plain text comes out navy, not on black, and the marked line keeps its green with the
        // marker removed.
        QCOMPARE(mot.begin().fragment().charFormat().foreground().color(), QColor(0, 0, 128));
        QVERIFY(mot.begin().fragment().charFormat().background().color() != QColor(Qt::black));
        QCOMPARE(lu.begin().begin().fragment().charFormat().foreground().color(), QColor(0, 128, 0));
    }

    void exportHtmlEtTexte()
    {
        DossierTest d;
        TrbRe::PoseOuvreur([](const QString&) {});
        TrbRe v;
        v.SetText(QStringLiteral("\tTitre\r,vert é"), true);
        const QString html = d.chemin(QStringLiteral("Temp.htm"));
        // Mode 2 writes HTML in windows-1252 to the given path and returns that path.
        QCOMPARE(v.Exporter(2, html), html);
        TrbRe::PoseOuvreur({});
        QFile h(html);
        QVERIFY(h.open(QIODevice::ReadOnly));
        const QString page = Cp1252::Decode(h.readAll());
        QVERIFY(page.startsWith(QLatin1String("<html>\r\n<head><meta http-equiv=\"Content-Type\" "
                                              "content=\"text/html; charset=windows-1252\"></head>\r\n")));
        QVERIFY(page.contains(QStringLiteral(">vert é</span>")));

        const QString txt = d.chemin(QStringLiteral("note.txt"));
        QVERIFY(v.SaveTxt(txt));
        QFile t(txt);
        QVERIFY(t.open(QIODevice::ReadOnly));
        // SaveTxt drops the markers, ends each line with CRLF, and writes é as the single
        // windows-1252 byte 0xE9.
        QCOMPARE(t.readAll(), QByteArray("Titre\r\nvert \xE9\r\n"));
    }

    void copieToutSansMarqueurs()
    {
        TrbRe v;
        v.SetText(QStringLiteral("\tTitre\r:Ruche\r    1 hausse ajoutée\r;rouge"), true);
        // Puts plain text without markers on the clipboard, with leading spaces kept, and also
        // offers HTML and RTF.
        v.CopieTout();
        const QMimeData* m = QApplication::clipboard()->mimeData();
        QVERIFY(m);
        QCOMPARE(m->text(), QStringLiteral("Titre\r\nRuche\r\n    1 hausse ajoutée\r\nrouge\r\n"));
        QVERIFY(m->hasHtml());
        QVERIFY(m->hasFormat(QStringLiteral("text/rtf")));
    }
};

TAVORIN_TEST(TestRichTextView)
#include "TestRichTextView.moc"
