// The main window's caption and the command line.
#include "TestRegistry.h"
#include "app/Legende.h"
#include "app/LigneCommande.h"
#include "app/MainForm.h"

#include <QTest>

// Each row gives the caption built from a fixed user "marie" and the row's fields. The rows show
// the rules: the caption starts as "marie - Tavorin"; a portable build appends " portable"; each
// non-empty field adds "  - " and the field; the exploitation is added in quotes.
class TestLegende : public QObject {
    Q_OBJECT
private slots:
    void legende_data()
    {
        QTest::addColumn<bool>("portable");
        QTest::addColumn<QString>("exploitation");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("attendu");
        // The http site in this row leaves the caption bare, while the https site in the "https"
        // row puts ">" in front of it.
        QTest::newRow("nu") << false << "" << "" << "" << "http://x" << "marie - Tavorin";
        QTest::newRow("portable") << true << "" << "" << "" << "" << "marie - Tavorin portable";
        // Traced: "marie - Tavorin" + "  - \"Miellerie du Val\"" + "  - Les Pins" + "  - R12".
        QTest::newRow("complet") << false << "Miellerie du Val" << "Les Pins" << "R12" << ""
                                 << "marie - Tavorin  - \"Miellerie du Val\"  - Les Pins  - R12";
        QTest::newRow("https") << false << "" << "Les Pins" << "" << "https://site"
                               << ">marie - Tavorin  - Les Pins";
    }
    void legende()
    {
        QFETCH(bool, portable);
        QFETCH(QString, exploitation);
        QFETCH(QString, document);
        QFETCH(QString, extra);
        QFETCH(QString, site);
        QFETCH(QString, attendu);
        ElementsLegende e{QStringLiteral("marie"), portable, exploitation, document, extra, site};
        QCOMPARE(LegendeFenetre(e), attendu);
    }

    void ligneCommande()
    {
        // "--data" takes the next argument as its value, while "--capture=" carries its value
        // after the '='. The first bare argument becomes argument, and the second bare argument
        // raises no error.
        LigneCommande lc = LitLigneCommande({"--data", "/tmp/d", "--capture=o.png", "Les Pins", "autre"});
        QCOMPARE(lc.dossierDonnees, QStringLiteral("/tmp/d"));
        QCOMPARE(lc.capture, QStringLiteral("o.png"));
        QCOMPARE(lc.argument, QStringLiteral("Les Pins"));
        QVERIFY(lc.erreur.isEmpty());
        // Both "--data" with no value after it and an unknown option set erreur.
        QVERIFY(!LitLigneCommande({"--data"}).erreur.isEmpty());
        QVERIFY(!LitLigneCommande({"--bidon"}).erreur.isEmpty());
    }

    void fenetrePrincipaleTitree()
    {
        TmainForm f;
        // A new window already has the " - Tavorin" part in its title before any caption is set.
        QVERIFY(f.windowTitle().contains(QStringLiteral(" - Tavorin")));
        f.SetCaption(QStringLiteral("essai"));
        // SetCaption appends with the same two-space separator as the caption rows.
        QVERIFY(f.windowTitle().endsWith(QStringLiteral("  - essai")));
    }
};

TAVORIN_TEST(TestLegende)
#include "TestLegende.moc"
