// The wintering report window: built and shown, its buttons, the paging
// switch, the export of "Hivernage.html" and its question, the browser and
// save copies, the help page; and the main window's menu entry that opens
// it for the whole exploitation, saving the modified apiaries first.
#include "Exploitation.h"
#include "HivernageDonnees.h"
#include "ScriptedDialogue.h"
#include "TestRegistry.h"
#include "app/MainForm.h"
#include "core/Cp1252.h"
#include "core/Fenetres.h"
#include "platform/Plateforme.h"
#include "reports/HiverForm.h"

#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>

using namespace HivernageDonnees;

namespace {

// The addresses the program opens, recorded instead of opened.
struct Ouvertures {
    QList<QUrl> urls;
    Ouvertures()
    {
        Plateforme::PoseOuvreurAdresses([this](const QUrl& u) {
            urls << u;
            return true;
        });
    }
    ~Ouvertures() { Plateforme::PoseOuvreurAdresses({}); }
};

QPushButton* Bouton(QWidget& w, const QString& texte)
{
    for (QPushButton* b : w.findChildren<QPushButton*>())
        if (b->text() == texte)
            return b;
    return nullptr;
}

// A file the report wrote, as text (it is ISO-8859-1).
QString Lu(const QString& chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.readAll());
}

} // namespace

class TestHiverForm : public QObject {
    Q_OBJECT
private slots:
    void fenetre()
    {
        ExploitationTest ex;
        QVERIFY(ex.prete());
        Hiver();
        ScriptedDialogue ui;
        Ouvertures ouvertures;
        QStringList aides;
        TFenetres fenetres;
        fenetres.Aide = [&](const QString& page) { aides << page; };
        PoseFenetres(fenetres);
        struct Remet {
            ~Remet() { PoseFenetres({}); }
        } remet;

        THiverForm f;
        QVERIFY(f.Go());
        QVERIFY(f.isVisible());
        QCOMPARE(f.windowTitle(), QStringLiteral("Tavorin - Bilan hiver"));
        const QStringList boutons{QStringLiteral("Pages"),    QStringLiteral("Sauvegarder"),
                                  QStringLiteral("Naviguer"), QStringLiteral("Aperçu impression"),
                                  QStringLiteral("Imprimer"), QStringLiteral("Exporter"),
                                  QStringLiteral("Aide"),     QStringLiteral("Fermer")};
        for (const QString& b : boutons)
            QVERIFY2(Bouton(f, b) && Bouton(f, b)->isVisible(), qPrintable(b));
        const QString vu = f.Navigateur()->toPlainText();
        QVERIFY(vu.contains(QStringLiteral("Tavorin - Bilan d'hivernage construit le 15/6/2025")));
        QVERIFY(vu.contains(QStringLiteral("1 morte sur 10 soit 10%")));
        QVERIFY(vu.contains(QStringLiteral("du 5/3/2025 au 12/3/2025 : 30")));

        // Export: "Hivernage.html" in the data folder, then the question;
        // Non leaves it closed, Oui opens it.
        const QString chemin = RacineDonnees() + QStringLiteral("Hivernage.html");
        ui.repond(RepNon);
        QTest::mouseClick(Bouton(f, QStringLiteral("Exporter")), Qt::LeftButton);
        QVERIFY(QFile::exists(chemin));
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Fichier \"") + QDir::toNativeSeparators(chemin) +
                                        QStringLiteral("\" Construit\r\rL'ouvrir avec le navigateur ?"));
        QVERIFY(ouvertures.urls.isEmpty());
        const QString exporte = Lu(chemin);
        QVERIFY(exporte.contains(QStringLiteral("1 morte sur 10 soit 10%")));
        QVERIFY(exporte.contains(QStringLiteral("Constat mortalit\u00e9")));
        QVERIFY(exporte.endsWith(QStringLiteral("</body>\r\n</html>\r\n")));
        // Exported twice, the document is still closed once.
        ui.repond(RepOui);
        QCOMPARE(f.Exporter(), chemin);
        QCOMPARE(ouvertures.urls, QList<QUrl>{QUrl::fromLocalFile(chemin)});
        QCOMPARE(Lu(chemin).count(QStringLiteral("</html>")), 1);

        // "Naviguer": "Temp.htm", opened.
        QTest::mouseClick(Bouton(f, QStringLiteral("Naviguer")), Qt::LeftButton);
        QCOMPARE(ouvertures.urls.last(), QUrl::fromLocalFile(RacineDonnees() + QStringLiteral("Temp.htm")));
        QVERIFY(Lu(RacineDonnees() + QStringLiteral("Temp.htm")).contains(QStringLiteral("Rucher &quot;Pr\u00e9&quot;")));

        // "Sauvegarder": ".html" added to a name without one.
        const QString copie = f.Sauvegarde(ex.chemin(QStringLiteral("hiver")));
        QCOMPARE(copie, ex.chemin(QStringLiteral("hiver.html")));
        QCOMPARE(Lu(copie), exporte);
        QCOMPARE(f.Sauvegarde(ex.chemin(QStringLiteral("hiver.htm"))), ex.chemin(QStringLiteral("hiver.htm")));

        // "Pages": paging off strikes the caption through and rebuilds.
        QVERIFY(f.Hivernage().sWb.Pages);
        QTest::mouseClick(Bouton(f, QStringLiteral("Pages")), Qt::LeftButton);
        QVERIFY(!f.Hivernage().sWb.Pages);
        QVERIFY(f.BoutonPages()->font().strikeOut());
        QVERIFY(f.Navigateur()->toPlainText().contains(QStringLiteral("1 morte sur 10 soit 10%")));
        QTest::mouseClick(Bouton(f, QStringLiteral("Pages")), Qt::LeftButton);
        QVERIFY(f.Hivernage().sWb.Pages);
        QVERIFY(!f.BoutonPages()->font().strikeOut());

        // Printing into a PDF writes the pages the viewer shows.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(ex.chemin(QStringLiteral("hiver.pdf")));
        f.Imprime(printer);
        QVERIFY(QFileInfo(ex.chemin(QStringLiteral("hiver.pdf"))).size() > 1000);

        QTest::mouseClick(Bouton(f, QStringLiteral("Aide")), Qt::LeftButton);
        QCOMPARE(aides, QStringList{QStringLiteral("Hivernage")});
        QTest::mouseClick(Bouton(f, QStringLiteral("Fermer")), Qt::LeftButton);
        QVERIFY(!f.isVisible());
    }

    // "Bilans › Bilan d'hivernage" opens the report of every apiary of the
    // year; a modified apiary gets the save question first.
    void menu()
    {
        ExploitationTest ex;
        QVERIFY(ex.prete());
        Hiver();
        ScriptedDialogue ui;
        TmainForm w;
        QMenu* bilans = nullptr;
        for (QAction* a : w.menuBar()->actions())
            if (a->text() == QStringLiteral("&Bilans"))
                bilans = a->menu();
        QVERIFY(bilans);
        QAction* hiver = nullptr;
        for (QAction* a : bilans->actions())
            if (a->text() == QStringLiteral("&Bilan d'hivernage"))
                hiver = a;
        QVERIFY(hiver);
        hiver->trigger();
        THiverForm* f = w.FenetreHiver();
        QVERIFY(f->isVisible());
        QVERIFY(f->Hivernage().Tous);
        QCOMPARE(f->Hivernage().ListeRuchers, QStringList({QStringLiteral("Bois"), QStringLiteral("Pré")}));
        QVERIFY(f->Navigateur()->toPlainText().contains(QStringLiteral("Hivernage 2024 - 2025")));
        QVERIFY(ui.echanges(QStringLiteral("Message")).isEmpty());
        f->close();

        // An open apiary modified: Annuler builds nothing.
        QVERIFY(w.Classeur().Charge(QStringLiteral("Bois")));
        w.Classeur().Courant()->Modified = true;
        ui.repond(RepAnnuler);
        hiver->trigger();
        QVERIFY(!f->isVisible());
        QVERIFY(ui.dernierTexte().startsWith(QStringLiteral("Les bilans utilisent les données")));
    }
};

TAVORIN_TEST(TestHiverForm)
#include "TestHiverForm.moc"
