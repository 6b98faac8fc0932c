// The summaries window: text, synthesis and pies shown, the export with
// its pictures read back, printing, the material list edited and saved.
#include "BilansDonnees.h"
#include "Exploitation.h"
#include "ScriptedDialogue.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "core/Couleurs.h"
#include "platform/Plateforme.h"
#include "reports/BilansForm.h"
#include "reports/RichTextView.h"
#include "reports/Rtf.h"
#include "settings/Config.h"

#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPieSeries>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QToolButton>
#include <QUrl>

#include <algorithm>

using namespace BilansDonnees;

namespace {

// The pictures of a document read from RTF.
QList<QImage> Images(const QTextDocument& doc)
{
    // Walks every block and fragment in order and, for each image fragment, fetches the picture
    // stored under its name, so pictures come back in document order; a name with no resource
    // gives a null image.
    QList<QImage> l;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.isImageFormat())
                l.append(doc.resource(QTextDocument::ImageResource, QUrl(f.toImageFormat().name())).value<QImage>());
        }
    return l;
}

// Pixels of image of exactly colour c.
int Pixels(const QImage& image, const QColor& c)
{
    // Counts only exact matches, so blended edge pixels of another shade are left out.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == c;
    return n;
}

} // namespace

// Drives TBilansForm as a user would: Go loads a summary, menus and buttons show pies, Exporter
// writes the file and hands its path to the opener set for the slot, and Imprime prints to a PDF
// file.
class TestBilansForm : public QObject {
    Q_OBJECT
private slots:
    void rtfAvecImage()
    {
        QTextDocument doc;
        // A 30×20 picture of one colour with a single red pixel at (3,4), so the round trip must
        // keep each pixel, not only the size and the main colour.
        QImage img(30, 20, QImage::Format_RGB32);
        img.fill(QColor(12, 208, 6));
        img.setPixelColor(3, 4, QColor(255, 0, 0));
        doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("x")), img);
        QTextCursor c(&doc);
        c.insertText(QStringLiteral("Avant"));
        c.insertBlock();
        QTextImageFormat f;
        f.setName(QStringLiteral("x"));
        c.insertImage(f);
        c.insertBlock();
        c.insertText(QStringLiteral("Après"));
        const QByteArray rtf = EcritRtf(doc);
        // The writer stores the picture as PNG, with its width and height in pixels.
        QVERIFY(rtf.contains("{\\pict\\pngblip\\picw30\\pich20"));
        QTextDocument lu;
        QVERIFY(LitRtf(rtf, lu));
        // Once the image's placeholder character is removed, the image's own paragraph reads as an
        // empty line between the two texts.
        QCOMPARE(lu.toPlainText().remove(QChar::ObjectReplacementCharacter), QStringLiteral("Avant\n\nAprès"));
        const QList<QImage> images = Images(lu);
        QCOMPARE(images.size(), 1);
        QCOMPARE(images.first().size(), QSize(30, 20));
        // Exact colours after reading show that the round trip lost nothing.
        QCOMPARE(images.first().pixelColor(3, 4), QColor(255, 0, 0));
        QCOMPARE(images.first().pixelColor(0, 0), QColor(12, 208, 6));
    }

    void recolteExporteeAvecSesDiagrammes()
    {
        ExploitationTest ex;
        QVERIFY(ex.prete());
        DeuxAns();
        QStringList ouverts;
        // The opener records each exported path instead of opening it; it is cleared at the end
        // because the lambda refers to this slot's local list.
        TrbRe::PoseOuvreur([&](const QString& c) { ouverts << c; });
        TBilansForm f;
        // Here Miels is a function returning the honey kinds, which the form calls.
        f.Miels = [] { return Miels; };
        QVERIFY(f.Go(BilanRecolte, {}, 25));
        QCOMPARE(f.windowTitle(), QStringLiteral("Récolte en 2025"));
        QVERIFY(f.Texte()->GetText().contains(QStringLiteral("Rucher Bois: 10/5")));
        // The chart menu: the two apiaries and the whole, in year colours.
        QStringList items;
        for (QAction* a : f.MenuRuchers()->actions())
            items << a->text();
        // One entry per apiary, with names as written in the data, then Total for the year's pie.
        QCOMPARE(items, QStringList({QStringLiteral("Bois"), QStringLiteral("Pré <b>"), QStringLiteral("Total")}));
        f.showSerie(0);
        auto* vue = qobject_cast<QChartView*>(f.Diagramme());
        QVERIFY(vue);
        auto* pie = qobject_cast<QPieSeries*>(vue->chart()->series().first());
        QVERIFY(pie);
        // Bois's pie has one slice for each of its three hives.
        QCOMPARE(pie->count(), 3);

        const QString chemin = f.Exporter();
        // The file goes to the data root, named from the window title plus '.rtf', and the opener
        // receives exactly that path once.
        QCOMPARE(chemin, RacineDonnees() + QStringLiteral("Récolte en 2025.rtf"));
        QCOMPARE(ouverts, QStringList{chemin});
        QTextDocument lu;
        QVERIFY(LitRtf(Exploitation::Contenu(chemin), lu));
        QVERIFY(lu.toPlainText().contains(QStringLiteral("Diagrammes de répartition")));
        QVERIFY(lu.toPlainText().contains(QStringLiteral("Rucher Bois: 10/5")));
        const QList<QImage> images = Images(lu);
        // The RTF holds one picture per series: Bois, Pré, then the total.
        QCOMPARE(images.size(), 3);
        // Each picture is its pie: the largest part shows in its colour.
        for (int i = 0; i < images.size(); ++i) {
            const QList<TPart>& parts = f.Bilan().Series.at(i).parts;
            const TPart& grande = *std::max_element(parts.begin(), parts.end(),
                                                    [](const TPart& a, const TPart& b) { return a.valeur < b.valeur; });
            // More than 1000 pixels in the colour of the series' biggest part ties picture i to
            // series i.
            QVERIFY2(Pixels(images.at(i), VersQColor(grande.couleur)) > 1000, qPrintable(grande.nom));
        }
        // The view itself keeps its text.
        QVERIFY(!f.Texte()->GetText().contains(QStringLiteral("Diagrammes")));
        // Clearing the opener leaves no reference to ouverts once this slot returns.
        TrbRe::PoseOuvreur({});
    }

    // The pies from the chart menu, printed and exported; without the
    // charts module the window says so and the text still exports.
    void repartition_data()
    {
        // Each row runs the same slot, once with the charts module found and once without it.
        QTest::addColumn<bool>("module");
        QTest::newRow("avec le module") << true;
        QTest::newRow("sans le module") << false;
    }

    void repartition()
    {
        QFETCH(bool, module);
        ExploitationTest ex;
        QVERIFY(ex.prete());
        DeuxAns();
        // The module is looked up in the build folder, or under 'ailleurs' in the test folder,
        // where it cannot be found.
        GraphiquesDepuis graphiques(module ? GraphiquesDepuis::DossierDuBuild() : ex.chemin(QStringLiteral("ailleurs")));
        TrbRe::PoseOuvreur([](const QString&) {});
        TBilansForm f;
        f.Miels = [] { return Miels; };
        QVERIFY(f.Go(BilanRecolte, {}, 25));
        // Go alone keeps the chart both hidden and unbuilt.
        QVERIFY(!f.DiagrammeVisible());
        // No chart is made before one is asked for.
        QVERIFY(!f.Diagramme());
        // The first menu entry, Bois, builds and shows the chart: a chart view titled as that
        // series when the module is present, and a label with the notice when it is not.
        f.MenuRuchers()->actions().at(0)->trigger();
        QVERIFY(f.DiagrammeVisible());
        QVERIFY(f.Diagramme()->isVisible());
        if (module) {
            auto* vue = qobject_cast<QChartView*>(f.Diagramme());
            QVERIFY(vue);
            QCOMPARE(vue->chart()->title(), f.Bilan().Series.at(0).titre);
        } else {
            auto* l = qobject_cast<QLabel*>(f.Diagramme());
            QVERIFY(l);
            QCOMPARE(l->text(), QStringLiteral("Les graphiques ne sont pas disponibles : module introuvable."));
        }
        // Printing to PDF with the chart shown must still write a PDF file in both cases.
        QPrinter p;
        p.setOutputFormat(QPrinter::PdfFormat);
        const QString pdf = ex.chemin(QStringLiteral("repartition.pdf"));
        p.setOutputFileName(pdf);
        f.Imprime(p);
        QVERIFY(Exploitation::Contenu(pdf).startsWith("%PDF"));

        const QString chemin = f.Exporter();
        QCOMPARE(chemin, RacineDonnees() + QStringLiteral("Récolte en 2025.rtf"));
        QTextDocument lu;
        QVERIFY(LitRtf(Exploitation::Contenu(chemin), lu));
        QVERIFY(lu.toPlainText().contains(QStringLiteral("Rucher Bois: 10/5")));
        // Without the module the export keeps the text but has neither the charts heading nor any
        // picture.
        QCOMPARE(lu.toPlainText().contains(QStringLiteral("Diagrammes de répartition")), module);
        QCOMPARE(Images(lu).size(), module ? 3 : 0);
        TrbRe::PoseOuvreur({});
    }

    void exportDUnTitreAvecDate()
    {
        ExploitationTest ex;
        QVERIFY(ex.prete());
        DeuxAns();
        TrbRe::PoseOuvreur([](const QString&) {});
        TBilansForm f;
        QVERIFY(f.Go(BilanRuchers));
        const QString chemin = f.Exporter();
        // No farm name is set, so the title says 'l'exploitation'; the date's slashes become '-'
        // and the double space stays in the file name.
        QCOMPARE(chemin, RacineDonnees() + QStringLiteral("Bilan des ruchers de l'exploitation au  15-06-2025.rtf"));
        QVERIFY(QFile::exists(chemin));
        TrbRe::PoseOuvreur({});
    }

    void syntheseEtImpression()
    {
        ExploitationTest ex;
        QVERIFY(ex.prete());
        DeuxAns();
        QStringList ouverts;
        // The address opener turns each URL into a local path for the check and reports it as
        // opened.
        Plateforme::PoseOuvreurAdresses([&](const QUrl& u) {
            ouverts << u.toLocalFile();
            return true;
        });
        TBilansForm f;
        f.Miels = [] { return Miels; };
        QVERIFY(f.Go(BilanSyntheses));
        // An HTML summary shows in the browser view rather than in the text view.
        QVERIFY(f.Navigateur()->isVisible());
        QVERIFY(f.Navigateur()->toPlainText().contains(QStringLiteral("Synthèse de la récolte en 2025")));
        const QString chemin = f.Exporter();
        // The HTML export has a fixed name, not the window title, and ends with the closing tag
        // and CRLF.
        QCOMPARE(chemin, RacineDonnees() + QStringLiteral("Synthèse récolte.htm"));
        QCOMPARE(ouverts, QStringList{chemin});
        QVERIFY(Exploitation::Contenu(chemin).endsWith("</html>\r\n"));
        // Exporting twice writes the same document.
        const QByteArray premier = Exploitation::Contenu(chemin);
        f.Exporter();
        // A second export overwrites the file with identical bytes.
        QCOMPARE(Exploitation::Contenu(chemin), premier);

        // Both the syntheses and the location summary must print; q in the PDF name keeps the two
        // files apart.
        for (int q : {int(BilanSyntheses), int(BilanLocalisation)}) {
            QVERIFY(f.Go(q));
            QPrinter p;
            p.setOutputFormat(QPrinter::PdfFormat);
            const QString pdf = ex.chemin(QStringLiteral("bilan%1.pdf").arg(q));
            p.setOutputFileName(pdf);
            f.Imprime(p);
            QVERIFY(Exploitation::Contenu(pdf).startsWith("%PDF"));
        }
        // Clearing the address opener drops the lambda that holds ouverts.
        Plateforme::PoseOuvreurAdresses({});
    }

    // "Répartition miel" shows the whole's pie; another summary then
    // redraws it.
    void repartitionSuitLeBilan()
    {
        ExploitationTest ex;
        QVERIFY(ex.prete());
        DeuxAns();
        TBilansForm f;
        f.Miels = [] { return Miels; };
        QVERIFY(f.Go(BilanRecolte, {}, 25));
        QPushButton* repartition = nullptr;
        for (QPushButton* b : f.findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("&Répartition miel"))
                repartition = b;
        // The button is found by its text, mnemonic '&' included, and is shown for a harvest
        // summary.
        QVERIFY(repartition && repartition->isVisible());
        repartition->click();
        QVERIFY(f.DiagrammeVisible());
        auto* vue = qobject_cast<QChartView*>(f.Diagramme());
        QVERIFY(vue);
        // The button shows the last series, the whole year's pie.
        QCOMPARE(vue->chart()->title(), f.Bilan().Series.last().titre);
        const QString titre2025 = vue->chart()->title();
        // Loading 2024 hides the chart but retitles the same view to 2024's whole, so the pointer
        // taken earlier stays valid and shows the new year.
        QVERIFY(f.Go(BilanRecolte, {}, 24));
        QVERIFY(!f.DiagrammeVisible());
        QCOMPARE(vue->chart()->title(), f.Bilan().Series.last().titre);
        QVERIFY(vue->chart()->title() != titre2025);
    }

    void materiel()
    {
        ExploitationTest ex;
        QVERIFY(ex.prete());
        ScriptedDialogue dlg;
        TBilansForm f;
        // With no material file Go fails, says the file is missing and never shows the window.
        QVERIFY(!f.Go(BilanMateriel));
        QVERIFY(dlg.dernierTexte().startsWith(QStringLiteral("Le fichier \" ")));
        QVERIFY(!f.isVisible());
        QVERIFY(QDir().mkpath(CheminAtelier()));
        QFile m(CheminAtelier() + NomMateriel);
        QVERIFY(m.open(QIODevice::WriteOnly));
        // A minimal file: two header lines and one entry, in CP1252 with CRLF.
        m.write("Mat\xe9riel\r\nNom\tNombre\r\n Toits\t3\r\n");
        m.close();
        QVERIFY(f.Go(BilanMateriel));
        QCOMPARE(f.windowTitle(), QStringLiteral("Matériels"));
        // A freshly loaded list is unmodified and editable.
        QVERIFY(!f.Modified);
        QVERIFY(!f.Texte()->isReadOnly());
        f.Texte()->moveCursor(QTextCursor::End);
        // The entry is typed on the last block if that block is empty, else after a newline, so
        // the file keeps one entry per line either way.
        f.Texte()->insertPlainText(f.Texte()->textCursor().block().text().isEmpty() ? QStringLiteral(" Cadres\t40")
                                                                                   : QStringLiteral("\n Cadres\t40"));
        QVERIFY(f.Modified);
        // The Yes answer is queued before close, which asks whether to save and then writes the
        // list with CRLF and a final line end.
        dlg.repond(RepOui);
        f.close();
        QVERIFY(dlg.dernierTexte() == QStringLiteral("Sauver les modifications du matériel ?"));
        QCOMPARE(Exploitation::Contenu(CheminAtelier() + NomMateriel),
                 QByteArray("Mat\xe9riel\r\nNom\tNombre\r\n Toits\t3\r\n Cadres\t40\r\n"));
        // "Initialiser le matériel": the counts become 0, to be saved.
        QVERIFY(f.Go(BilanMateriel, QStringLiteral("Reset")));
        QVERIFY(f.Modified);
        QVERIFY(f.Texte()->GetText().contains(QStringLiteral(" Cadres\t0")));
    }
};

// Registers TestBilansForm with the tests' registry; the moc include supplies its slot tables.
TAVORIN_TEST(TestBilansForm)
#include "TestBilansForm.moc"
