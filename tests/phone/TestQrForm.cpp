// The hive label window, offscreen: the line each box adds, the quiet
// zone of "Marge", the painted code box, the printed page.
#include "Jours.h"
#include "ScriptedDialogue.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "model/Figure.h"
#include "model/Visite.h"
#include "phone/CodeQR.h"
#include "phone/QrForm.h"
#include "reports/RichTextView.h"
#include "settings/Config.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Builds the one hive every test here labels: name B12, a queen state and one stored visit. The
// rows of lignes_data read these values back as text: the queen state gives the drone-laying line,
// dw[3] 40 with db[28] 7 gives "40 varroa(s) en 7 jour(s)", and Dec(1, 5) gives the "1,5 l" feed.
void Ruche(TFigure& f)
{
    f.reSet(1);
    f.NomR = QStringLiteral("B12");
    f.BlocReine[RnEtat] = 7;
    TVisite v;
    // Clear(true) comes first, so every field the label lines do not read keeps the value Clear
    // gave it.
    v.Clear(true);
    v.VisData.dw[0] = J(2025, 6, 2);
    v.VisData.dw[3] = 40;
    v.VisData.db[28] = 7;
    v.VisData.dw[9] = Dec(1, 5);
    v.VisData.db[12] = 0; // light syrup
    // The visit is stored in the hive because the form reads the last visit from the hive, not
    // from a separate argument.
    f.EnregistreVisite(v);
}

// Matches the exact caption of a checkbox. It returns nullptr when none matches, so lignes fails
// on QVERIFY rather than dereferencing.
QCheckBox* Case(TqrForm& f, const QString& texte)
{
    for (QCheckBox* c : f.findChildren<QCheckBox*>())
        if (c->text() == texte)
            return c;
    return nullptr;
}

// The side of the symbol of a text.
int Modules(const QString& texte)
{
    TMatriceQR m;
    // Returns -1 when the text cannot be encoded, so a failed encoding makes the size comparisons
    // fail instead of matching by chance.
    return EncodeQR(texte, m) ? m.taille : -1;
}

} // namespace

class TestQrForm : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Each test starts from reset TS() settings and a fixed current day, so text built from
        // dates stays the same from run to run.
        ReinitialiseTS();
        FixeDate(2025, 6, 15);
    }

    void fenetre()
    {
        // Records every dialogue the form raises. The last check of fenetre requires that opening
        // the window showed no "Message".
        ScriptedDialogue ui;
        TFigure r;
        Ruche(r);
        TqrForm f;
        f.go(r);
        QVERIFY(f.isVisible());
        QCOMPARE(f.windowTitle(), QStringLiteral("Etiquettes QRCode"));
        QVERIFY(f.windowFlags() & Qt::Tool);
        QCOMPARE(f.minimumSize(), QSize(305, 320));
        QCOMPARE(f.toolTip(), QStringLiteral("Pour réduire la taille du code, augmenter la marge"));
        QCOMPARE(f.eMarge->text(), QStringLiteral("1"));
        // With no box ticked, the text is only the hive name followed by a colon.
        QCOMPARE(f.re->toPlainText().trimmed(), QStringLiteral("B12:"));
        // The code holds the text shown, quiet zone 1.
        QCOMPARE(f.QRCodeBitmap().width(), Modules(QStringLiteral("B12:")) + 2);
        QCOMPARE(f.QRCodeBitmap(), CodeQR(QStringLiteral("B12:"), 1));
        QVERIFY(ui.echanges(QStringLiteral("Message")).isEmpty());
    }

    void lignes_data()
    {
        // Each row gives a box caption and the line that ticking only that box adds under the
        // name.
        QTest::addColumn<QString>("caseACocher");
        QTest::addColumn<QString>("ligne");
        QTest::newRow("Reine") << QStringLiteral("Reine") << QStringLiteral("Ruche bourdonneuse");
        QTest::newRow("Date dernière visite") << QStringLiteral("Date dernière visite")
                                              << QStringLiteral("Dernière visite le 2/6/25");
        // The trailing space matters. lignes encodes the expected text untrimmed for the bitmap
        // comparison, so the form's text must end with this space too.
        QTest::newRow("Dernier nourrissement") << QStringLiteral("Dernier nourrissement")
                                               << QStringLiteral("2/6/25 : 1,5 l de sirop léger ");
        QTest::newRow("Dernier comptage varroas") << QStringLiteral("Dernier comptage varroas")
                                                  << QStringLiteral("2/6/25 : 40 varroa(s) en 7 jour(s)");
        // The hive from Ruche has no partition set. partitionPosee covers positions that are set.
        QTest::newRow("Partition") << QStringLiteral("Partition") << QStringLiteral("Pas de partition");
    }
    void lignes()
    {
        QFETCH(QString, caseACocher);
        QFETCH(QString, ligne);
        ScriptedDialogue ui;
        TFigure r;
        Ruche(r);
        TqrForm f;
        f.go(r);
        QCheckBox* c = Case(f, caseACocher);
        QVERIFY(c);
        // click() toggles the box the way a user would, so the form's own toggle handling rebuilds
        // the text and the code.
        c->click();
        // The name line and the added line are joined with CR LF, and the code must encode exactly
        // that.
        const QString attendu = QStringLiteral("B12:\r\n") + ligne;
        QCOMPARE(f.re->GetText().trimmed(), attendu.trimmed());
        QCOMPARE(f.QRCodeBitmap(), CodeQR(attendu, 1));
        // Unticked: back to the name alone.
        c->click();
        QCOMPARE(f.re->toPlainText().trimmed(), QStringLiteral("B12:"));
    }

    // Partitions set on the hive: the line gives both positions.
    void partitionPosee()
    {
        ScriptedDialogue ui;
        TFigure r;
        Ruche(r);
        // The positions are set before go, so the form finds them when the box is ticked.
        r.PropRuche[PrPartitionGauche] = 3;
        r.PropRuche[PrPartitionDroite] = 8;
        TqrForm f;
        f.go(r);
        f.cbPartition->click();
        QCOMPARE(f.re->GetText().trimmed(), QStringLiteral("B12:\r\nPartition en position 3 et 8"));
    }

    // "Marge" typed: a number 0-100 is the quiet zone, anything else 4, a
    // number out of range keeps the one before.
    void marge_data()
    {
        // Each row lists the entries typed one after another and the margin expected after the
        // last one.
        QTest::addColumn<QStringList>("saisies");
        QTest::addColumn<int>("marge");
        QTest::newRow("0: pas de marge") << QStringList{QStringLiteral("0")} << 0;
        QTest::newRow("pas un nombre: 4") << QStringList{QStringLiteral("x")} << 4;
        QTest::newRow("vide: 4") << QStringList{QString()} << 4;
        QTest::newRow("2 puis 300: reste 2") << QStringList{QStringLiteral("2"), QStringLiteral("300")} << 2;
        QTest::newRow("100") << QStringList{QStringLiteral("100")} << 100;
        QTest::newRow("-1 après 0: reste 0") << QStringList{QStringLiteral("0"), QStringLiteral("-1")} << 0;
    }
    void marge()
    {
        QFETCH(QStringList, saisies);
        QFETCH(int, marge);
        ScriptedDialogue ui;
        TFigure r;
        Ruche(r);
        TqrForm f;
        f.go(r);
        // Each value as if pasted over the field.
        for (const QString& s : saisies) {
            // setText alone does not emit textEdited, which Qt emits only for user edits. The
            // signal is emitted by hand so that the form's edit handler runs.
            f.eMarge->setText(s);
            emit f.eMarge->textEdited(s);
        }
        QCOMPARE(f.Marge(), marge);
        const int n = Modules(QStringLiteral("B12:"));
        // Each side grows by twice the margin. For example, 21 modules with margin 2 gives a 25 ×
        // 25 bitmap.
        QCOMPARE(f.QRCodeBitmap().size(), QSize(n + 2 * marge, n + 2 * marge));
        // The pixel at (marge, marge) is the symbol's first module, the dark outer corner of a
        // finder pattern.
        QCOMPARE(f.QRCodeBitmap().pixel(marge, marge), qRgb(0, 0, 0));
        if (marge > 0)
            QCOMPARE(f.QRCodeBitmap().pixel(marge - 1, marge - 1), qRgb(255, 255, 255));
    }

    void cible_data()
    {
        // Cible takes the widget's size and the bitmap's size and returns the rectangle to draw
        // into, anchored at the top-left corner.
        QTest::addColumn<QSize>("boite");
        QTest::addColumn<QSize>("bitmap");
        QTest::addColumn<QRect>("cible");
        QTest::newRow("plus haute que large: la largeur") << QSize(100, 300) << QSize(25, 25) << QRect(0, 0, 100, 100);
        QTest::newRow("plus large que haute: la hauteur") << QSize(300, 150) << QSize(25, 25) << QRect(0, 0, 150, 150);
        // A square box is treated as wider than high. The scale comes from the height, 200 / 20 =
        // 10, so the target of 400 × 200 spills past the box's width.
        QTest::newRow("carrée: la hauteur") << QSize(200, 200) << QSize(40, 20) << QRect(0, 0, 400, 200);
        // 21 x (130 / 23) = 118.7: each side truncated.
        QTest::newRow("côtés tronqués") << QSize(130, 500) << QSize(23, 21) << QRect(0, 0, 130, 118);
        // An empty bitmap size gives a null rectangle, so nothing is drawn.
        QTest::newRow("rien à peindre") << QSize(130, 500) << QSize() << QRect();
    }
    void cible()
    {
        QFETCH(QSize, boite);
        QFETCH(QSize, bitmap);
        QFETCH(QRect, cible);
        QCOMPARE(TCodeQRWidget::Cible(boite, bitmap), cible);
    }

    // The box as painted: white, the code from the top-left corner.
    void peinture()
    {
        ScriptedDialogue ui;
        TFigure r;
        Ruche(r);
        TqrForm f;
        f.go(r);
        // Selecting the field and then typing "0" replaces its content through real key events.
        // The edit handler then runs with no hand-emitted signal, and the margin becomes 0.
        f.eMarge->selectAll();
        QTest::keyClicks(f.eMarge, QStringLiteral("0"));
        // A 210 × 300 box is taller than it is wide, so by the Cible rule the width sets the
        // scale.
        f.Code->setFixedSize(210, 300);
        const int n = f.QRCodeBitmap().width();
        const QImage vue = f.Code->grab().toImage();
        // The side of the painted code in pixels, about 210, after the per-side truncation that
        // Cible applies.
        const int cote = int(n * (210.0 / n));
        // Whole pixels per module. A 21-module code gives 10, so module / 2 falls inside a module.
        const int module = 210 / n;
        // A finder's dark corner at the top left, white below the code.
        QCOMPARE(vue.pixel(0, 0), qRgb(0, 0, 0));
        QCOMPARE(vue.pixel(module / 2, module / 2), qRgb(0, 0, 0));
        // Module (1, 1) sits in the white ring of the finder pattern. A dark pixel here would mean
        // the scaling or the origin is off.
        QCOMPARE(vue.pixel(module + module / 2, module + module / 2), qRgb(255, 255, 255));
        // A point 5 pixels below the code is background, and the widget fills its background with
        // white.
        QCOMPARE(vue.pixel(100, cote + 5), qRgb(255, 255, 255));
        QCOMPARE(vue.pixel(5, 295), qRgb(255, 255, 255));
    }

    // One page, titled with the hive, holding the code's bitmap.
    void impressionPdf()
    {
        ScriptedDialogue ui;
        TFigure r;
        Ruche(r);
        TqrForm f;
        f.go(r);
        // The temporary folder and the PDF inside it are removed when the test ends.
        QTemporaryDir dossier;
        const QString fichier = dossier.filePath(QStringLiteral("etiquette.pdf"));
        QPrinter imprimante(QPrinter::HighResolution);
        imprimante.setOutputFormat(QPrinter::PdfFormat);
        imprimante.setOutputFileName(fichier);
        // Imprime draws the label through the given printer. Here the printer writes a PDF file,
        // so the output can be checked as bytes.
        f.Imprime(imprimante);
        QFile pdf(fichier);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray octets = pdf.readAll();
        QVERIFY(octets.startsWith("%PDF"));
        // A page object's type can be followed by a newline, a space or a slash depending on the
        // writer. Summing the three counts exactly one page. "/Pages" does not match any of the
        // three.
        QCOMPARE(octets.count("/Type /Page\n") + octets.count("/Type /Page ") + octets.count("/Type /Page/"), 1);
        // The title, as the document's: UTF-16 big-endian.
        QByteArray titre;
        for (QChar c : QStringLiteral("Ruche B12"))
            titre += char(c.unicode() >> 8), titre += char(c.unicode() & 0xFF);
        // The title is accepted either as uppercase hex or as raw bytes, the two ways a PDF string
        // can store it.
        QVERIFY(octets.contains(titre.toHex().toUpper()) || octets.contains(titre));
        // The bitmap goes in at its own size.
        const int cote = f.QRCodeBitmap().width();
        // The image dictionary records the width in pixels. Finding the bitmap's own width shows
        // it was embedded without being resampled.
        QVERIFY(octets.contains("/Width " + QByteArray::number(cote)));
    }
};

// The .moc include that follows is needed because this Q_OBJECT class is declared in a .cpp file.
TAVORIN_TEST(TestQrForm)
#include "TestQrForm.moc"
