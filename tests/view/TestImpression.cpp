// Printing the map: the page size a printer gives the map, the printout
// rendered to a PDF file (header and map on the paper, within the
// printer's margins), and what a copy or a printout frames.
#include "RucherDemo.h"
#include "ScriptedDialogue.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "core/Couleurs.h"
#include "model/PeintureCarte.h"
#include "view/OBoxView.h"

#include <QFile>
#include <QTransform>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>

namespace {

// Dots of a device of resolution dpi for a length in millimetres, rounded
// down.
int Dots(double mm, int dpi)
{
    return int(mm / 25.4 * dpi);
}

// Page sizes are kept in whole points: a few dots apart from the
// millimetres.
bool Proche(int v, int attendu)
{
    return qAbs(v - attendu) <= qMax(2, attendu / 500);
}

// The map picture: red with a black border.
QImage Carte(QSize s)
{
    QImage img(s, QImage::Format_RGB32);
    img.fill(Qt::red);
    QPainter p(&img);
    p.setPen(Qt::black);
    p.drawRect(0, 0, s.width() - 1, s.height() - 1);
    return img;
}

QStringList EnTete(int lignes)
{
    TOBox doc;
    doc.Nom = QStringLiteral("Les Tilleuls");
    QStringList commentaire;
    for (int i = 1; i < lignes; ++i)
        commentaire << QStringLiteral("Remarque numéro %1 sur le rucher").arg(i);
    return EnTeteImpression(doc, commentaire.join(QLatin1Char('\r')), true);
}

// The header lines one under the other, all above the map, everything
// within the printable part of the paper.
// Margins given in millimetres come out within a sixth of a millimetre.
void VerifieMiseEnPage(const TMiseEnPage& m, QSize papier, int marge, int lignes, QSize image, int dpi)
{
    const int jeu = qMax(1, dpi / 150);
    const QRect imprimable = QRect(QPoint(), papier).adjusted(marge - jeu, marge - jeu, jeu - marge, jeu - marge);
    QCOMPARE(m.lignes.size(), lignes);
    QVERIFY(qAbs(m.lignes.first().top() - marge) <= jeu);
    for (int i = 0; i < m.lignes.size(); ++i) {
        const QRect& l = m.lignes.at(i);
        QVERIFY2(imprimable.contains(l), qPrintable(QStringLiteral("ligne %1").arg(i)));
        // Room for the text in its font (10 or 12 points).
        QVERIFY(l.height() >= 10 * dpi / 72);
        if (i > 0)
            QVERIFY2(m.lignes.at(i - 1).bottom() < l.top(), qPrintable(QStringLiteral("ligne %1").arg(i)));
    }
    QVERIFY(!m.image.isEmpty());
    QVERIFY(m.lignes.last().bottom() < m.image.top());
    QVERIFY2(imprimable.contains(m.image),
             qPrintable(QStringLiteral("%1,%2 %3x%4 hors de %5x%6")
                            .arg(m.image.x()).arg(m.image.y()).arg(m.image.width()).arg(m.image.height())
                            .arg(imprimable.right()).arg(imprimable.bottom())));
    // The map keeps its proportions.
    const double attendu = double(image.height()) / image.width();
    const double rendu = double(m.image.height()) / m.image.width();
    QVERIFY(qAbs(rendu - attendu) / attendu < 0.02);
}

// What a one-page PDF file shows, in points from the bottom left of the
// paper: the paper, every picture drawn, the baseline of every run of
// text. Read from the page's drawing operators (q, Q, cm, BT, Tm, Td, Tj,
// Do), the transforms composed as a PDF reader does.
struct PagePdf {
    QRectF papier;
    QList<QRectF> images;
    QList<QPointF> textes;
};

PagePdf LitPdf(const QByteArray& pdf)
{
    PagePdf page;
    const qsizetype mb = pdf.indexOf("/MediaBox [");
    if (mb >= 0) {
        const QList<QByteArray> n = pdf.mid(mb + 11, pdf.indexOf(']', mb) - mb - 11).simplified().split(' ');
        if (n.size() == 4)
            page.papier = QRectF(QPointF(n[0].toDouble(), n[1].toDouble()), QPointF(n[2].toDouble(), n[3].toDouble()));
    }
    for (qsizetype i = pdf.indexOf("stream\n"); i >= 0; i = pdf.indexOf("stream\n", i + 1)) {
        if (i >= 3 && pdf.mid(i - 3, 3) == "end")
            continue;
        const qsizetype debut = i + 7;
        const qsizetype fin = pdf.indexOf("endstream", debut);
        if (fin < 0)
            break;
        QByteArray z(4, '\0');
        z[1] = char(0x10); // room for 1 MB of operators
        z += pdf.mid(debut, fin - debut);
        const QByteArray ops = qUncompress(z);
        if (!ops.contains(" Do"))
            continue;
        QList<double> pile;
        QTransform ctm, tm, tlm;
        QList<QTransform> sauves;
        for (const QByteArray& mot : ops.simplified().split(' ')) {
            bool nombre = false;
            const double v = mot.toDouble(&nombre);
            if (nombre) {
                pile << v;
                continue;
            }
            if (mot == "q") {
                sauves << ctm;
            } else if (mot == "Q" && !sauves.isEmpty()) {
                ctm = sauves.takeLast();
            } else if (mot == "cm" && pile.size() >= 6) {
                const qsizetype k = pile.size() - 6;
                ctm = QTransform(pile[k], pile[k + 1], pile[k + 2], pile[k + 3], pile[k + 4], pile[k + 5]) * ctm;
            } else if (mot == "Do") {
                page.images << ctm.mapRect(QRectF(0, 0, 1, 1));
            } else if (mot == "BT") {
                tm = tlm = QTransform();
            } else if (mot == "Tm" && pile.size() >= 6) {
                const qsizetype k = pile.size() - 6;
                tm = tlm = QTransform(pile[k], pile[k + 1], pile[k + 2], pile[k + 3], pile[k + 4], pile[k + 5]);
            } else if (mot == "Td" && pile.size() >= 2) {
                tm = tlm = QTransform::fromTranslate(pile[pile.size() - 2], pile.last()) * tlm;
            } else if (mot == "Tj") {
                page.textes << (tm * ctm).map(QPointF(0, 0));
            } else if (mot.startsWith('/') || mot.startsWith('<') || mot.startsWith('(')) {
                continue; // an operand
            }
            pile.clear();
        }
        break;
    }
    return page;
}

} // namespace

class TestImpression : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        ReinitialiseTS();
        FixeDate(2025, 6, 15);
    }

    // The page size is counted in 600-dpi dots whatever the printer's
    // resolution: twice the printable part of the page.
    void tailleDePage_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("papier");
        QTest::addColumn<double>("marges");
        QTest::addColumn<QSizeF>("mm");
        const int ecran = int(QPrinter::ScreenResolution), haute = int(QPrinter::HighResolution);
        QTest::newRow("A4 a 96 dpi") << ecran << int(QPageSize::A4) << 0.0 << QSizeF(210, 297);
        QTest::newRow("A4 a haute resolution") << haute << int(QPageSize::A4) << 0.0 << QSizeF(210, 297);
        QTest::newRow("A4 marges 4 mm a 96 dpi") << ecran << int(QPageSize::A4) << 4.0 << QSizeF(210, 297);
        QTest::newRow("A4 marges 4 mm haute resolution") << haute << int(QPageSize::A4) << 4.0 << QSizeF(210, 297);
        QTest::newRow("Letter a 96 dpi") << ecran << int(QPageSize::Letter) << 0.0 << QSizeF(215.9, 279.4);
    }
    void tailleDePage()
    {
        QFETCH(int, mode);
        QFETCH(int, papier);
        QFETCH(double, marges);
        QFETCH(QSizeF, mm);
        QPrinter printer{QPrinter::PrinterMode(mode)};
        printer.setOutputFormat(QPrinter::PdfFormat);
        QVERIFY(printer.setPageSize(QPageSize(QPageSize::PageSizeId(papier))));
        QVERIFY(printer.setPageMargins(QMarginsF(marges, marges, marges, marges), QPageLayout::Millimeter));
        TCarte carte;
        PageDepuisImprimante(carte, &printer);
        QVERIFY(carte.PrinterExists);
        QVERIFY2(Proche(carte.WA4, 2 * Dots(mm.width() - 2 * marges, 600)), qPrintable(QString::number(carte.WA4)));
        QVERIFY2(Proche(carte.HA4, 2 * Dots(mm.height() - 2 * marges, 600)), qPrintable(QString::number(carte.HA4)));
        // A hive near the far corner of an A4 map stays where it is.
        if (papier == QPageSize::A4 && marges == 0)
            QVERIFY(QRect(QPoint(), carte.Surface()).contains(QRect(3000, 4300, LargeurSymbole, HauteurSymbole)));
        // Without a printer: A4 twice over at 600 dpi.
        PageDepuisImprimante(carte, nullptr);
        QVERIFY(!carte.PrinterExists);
        QCOMPARE(QSize(carte.WA4, carte.HA4), QSize(9900, 14000));
    }

    // A printer chosen in the print dialogue gives its page to the maps
    // opened afterwards.
    void imprimanteChoisieRetenue()
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        QVERIFY(printer.setPageSize(QPageSize(QPageSize::Letter)));
        QVERIFY(printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        RetientImprimante(printer);
        const auto oublie = qScopeGuard([] { OublieImprimante(); });
        TCarte attendue, carte;
        PageDepuisImprimante(attendue, &printer);
        PagesImprimante(carte);
        QVERIFY(carte.PrinterExists);
        QCOMPARE(QSize(carte.WA4, carte.HA4), QSize(attendue.WA4, attendue.HA4));
        QVERIFY(QSize(carte.WA4, carte.HA4) != QSize(9900, 14000));
    }

    // The printout through a PDF printer, at screen and printer
    // resolutions, with and without margins, for wide and tall maps.
    void impressionPdf_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<double>("marges");
        QTest::addColumn<int>("lignes");
        QTest::addColumn<QSize>("image");
        const int ecran = int(QPrinter::ScreenResolution), haute = int(QPrinter::HighResolution);
        QTest::newRow("96 dpi sans marges, titre seul") << ecran << 0.0 << 1 << QSize(800, 500);
        QTest::newRow("96 dpi marges 10 mm, commentaire") << ecran << 10.0 << 3 << QSize(800, 500);
        QTest::newRow("haute resolution sans marges") << haute << 0.0 << 3 << QSize(1200, 700);
        QTest::newRow("haute resolution, carte haute") << haute << 5.0 << 2 << QSize(300, 2000);
        QTest::newRow("96 dpi, carte haute") << ecran << 0.0 << 4 << QSize(400, 3000);
    }
    void impressionPdf()
    {
        QFETCH(int, mode);
        QFETCH(double, marges);
        QFETCH(int, lignes);
        QFETCH(QSize, image);
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());
        const QString fichier = dossier.filePath(QStringLiteral("carte.pdf"));
        QPrinter printer{QPrinter::PrinterMode(mode)};
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(fichier);
        QVERIFY(printer.setPageSize(QPageSize(QPageSize::A4)));
        QVERIFY(printer.setPageMargins(QMarginsF(marges, marges, marges, marges), QPageLayout::Millimeter));

        bool ok = false;
        const TMiseEnPage m = ImprimeSur(printer, Carte(image), EnTete(lignes), &ok);
        QVERIFY(ok);

        const int dpi = printer.resolution();
        const QSize papier = printer.pageLayout().fullRectPixels(dpi).size();
        QVERIFY(Proche(papier.width(), Dots(210, dpi)));
        // A printer that reports no margin gets 250 dots of 600 dpi.
        const int marge = marges > 0 ? Dots(marges, dpi) : 250 * dpi / 600;
        VerifieMiseEnPage(m, papier, marge, lignes, image, dpi);
        // A wide map takes most of the printable width.
        if (image.width() > image.height())
            QVERIFY(m.image.width() >= (papier.width() - 2 * marge) * 9 / 10);

        // What the file shows: the map whole on the paper within the
        // margins, the header lines above it, one under the other.
        QFile f(fichier);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray pdf = f.readAll();
        QVERIFY(pdf.startsWith("%PDF"));
        const PagePdf page = LitPdf(pdf);
        QVERIFY(qAbs(page.papier.width() - 595) < 1 && qAbs(page.papier.height() - 842) < 1);
        QCOMPARE(page.images.size(), 1);
        const double pt = 72.0 / dpi;
        const double jeu = 0.5;
        const QRectF dedans = page.papier.adjusted(marge * pt - jeu, marge * pt - jeu, jeu - marge * pt, jeu - marge * pt);
        const QRectF carte = page.images.first();
        QVERIFY2(dedans.contains(carte), qPrintable(QStringLiteral("carte %1,%2 - %3,%4")
                                                        .arg(carte.left()).arg(carte.top())
                                                        .arg(carte.right()).arg(carte.bottom())));
        QVERIFY(qMax(carte.width(), carte.height()) > 300);
        QList<double> lignesDeBase;
        for (const QPointF& t : page.textes) {
            QVERIFY(dedans.contains(t));
            // Above the map, with room for the letters that go below the line.
            QVERIFY(t.y() > carte.bottom() + 2);
            if (lignesDeBase.isEmpty() || qAbs(lignesDeBase.last() - t.y()) > 0.5)
                lignesDeBase << t.y();
        }
        QCOMPARE(lignesDeBase.size(), lignes);
        for (int i = 1; i < lignesDeBase.size(); ++i)
            QVERIFY2(lignesDeBase.at(i - 1) - lignesDeBase.at(i) >= 10,
                     qPrintable(QStringLiteral("lignes %1 et %2").arg(i - 1).arg(i)));
    }

    // The same printout painted on a page picture: the ink goes where the
    // layout says and nowhere else.
    void encreALaPlacePrevue()
    {
        const int dpi = 150;
        QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(6, 6, 6, 6), QPageLayout::Millimeter);
        const TPageImpression page = PageImpression(a4, dpi);
        QImage feuille(page.papier, QImage::Format_RGB32);
        feuille.setDotsPerMeterX(qRound(dpi / 0.0254));
        feuille.setDotsPerMeterY(qRound(dpi / 0.0254));
        feuille.fill(Qt::white);
        QPainter p(&feuille);
        const TMiseEnPage m = PeintImpression(p, page, EnTete(3), Carte({900, 600}));
        p.end();
        VerifieMiseEnPage(m, page.papier, Dots(6, dpi), 3, {900, 600}, dpi);

        QList<int> encreParLigne(m.lignes.size(), 0);
        int rouge = 0, ailleurs = 0;
        for (int y = 0; y < feuille.height(); ++y) {
            const QRgb* ligne = reinterpret_cast<const QRgb*>(feuille.constScanLine(y));
            for (int x = 0; x < feuille.width(); ++x) {
                if (ligne[x] == qRgb(255, 255, 255))
                    continue;
                const QPoint pt(x, y);
                if (m.image.contains(pt)) {
                    rouge += ligne[x] == qRgb(255, 0, 0);
                    continue;
                }
                bool texte = false;
                for (int i = 0; i < m.lignes.size(); ++i)
                    if (m.lignes.at(i).contains(pt)) {
                        ++encreParLigne[i];
                        texte = true;
                    }
                ailleurs += !texte;
            }
        }
        QCOMPARE(ailleurs, 0);
        QVERIFY(rouge > m.image.width() * m.image.height() * 9 / 10);
        for (int i = 0; i < encreParLigne.size(); ++i)
            QVERIFY2(encreParLigne.at(i) > 0, qPrintable(QStringLiteral("ligne %1 vide").arg(i)));
    }

    // A copy or printout frames the current hive with "Repères
    // topographiques" and every hive with "Ruches encadrées".
    void cadreDesRuchesCopiees_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("courante");
        QTest::addColumn<bool>("autre");
        QTest::newRow("reperes") << int(CopieReperes) << true << false;
        QTest::newRow("reperes imprimes") << int(CopieReperes | CopieImprime) << true << false;
        QTest::newRow("ruches encadrees") << int(CopieEncadrees) << true << true;
        QTest::newRow("quadrillage seul") << int(CopieQuadrillage) << false << false;
    }
    void cadreDesRuchesCopiees()
    {
        QFETCH(int, mode);
        QFETCH(bool, courante);
        QFETCH(bool, autre);
        LegendesUsine();
        TOBox doc;
        TFigure* A = AjouteRuche(doc, QStringLiteral("A1"), QLatin1Char('R'), {100, 100}, 0xC0C0C0);
        TFigure* B = AjouteRuche(doc, QStringLiteral("A2"), QLatin1Char('R'), {300, 100}, 0xC0C0C0);
        A->idRempliss = B->idRempliss = 4; // "Traitement varroase en cours", 0x8080FF
        doc.FCour = A;
        const TCarte carte = PetiteCarte();
        const QImage img = ImageCarte(doc, carte, mode);
        const QPoint origine = GetRect(doc, carte).topLeft();
        auto encadree = [&](const TFigure* F) {
            return DepuisQColor(img.pixelColor(F->Pos + QPoint(6, 40) - origine)) == 0x8080FFu;
        };
        QCOMPARE(encadree(A), courante);
        QCOMPARE(encadree(B), autre);
    }
};

TAVORIN_TEST(TestImpression)
#include "TestImpression.moc"
