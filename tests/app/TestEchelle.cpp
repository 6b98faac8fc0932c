// On a high-density screen (run again by ctest with QT_SCALE_FACTOR=2) the
// main window keeps every text inside its control.
#include "Debordements.h"
#include "Exploitation.h"
#include "ScriptedDialogue.h"
#include "TestRegistry.h"
#include "app/MainForm.h"
#include "settings/Config.h"

#include <QTest>

using namespace Exploitation;

// Two checks on text overflow: TextesQuiDepassent on widgets sized by hand, then on the full main
// window with three apiaries loaded, at whatever scale ctest applies.
class TestEchelle : public QObject {
    Q_OBJECT
private slots:
    // The search finds a text wider than its control, and only that one.
    void trouveUnTexteTropLarge()
    {
        QWidget w;
        auto* court = new QLabel(QStringLiteral("Rucher"), &w);
        court->setGeometry(0, 0, 200, 30);
        auto* long_ = new QLabel(QStringLiteral("Une phrase bien trop longue pour sa place"), &w);
        long_->setGeometry(0, 40, 60, 30);
        auto* bouton = new QPushButton(QStringLiteral("&Enregistrer la visite"), &w);
        bouton->setGeometry(0, 80, 40, 30);
        auto* cache = new QCheckBox(QStringLiteral("Une case cachée trop étroite"), &w);
        cache->setGeometry(0, 120, 20, 30);
        cache->hide();
        auto* riche = new QLabel(QStringLiteral("<b>Un texte riche qui passe à la ligne</b>"), &w);
        riche->setGeometry(0, 160, 30, 30);
        w.resize(300, 200);
        w.show();
        // Exactly two entries are expected, long_ (60 px wide) and bouton (40 px wide). court fits
        // in 200 px, cache is hidden, and riche holds rich text, so none of those three may be
        // reported.
        const QStringList depassent = TextesQuiDepassent(w);
        QCOMPARE(depassent.size(), 2);
        // The entries are joined with '|' so one contains check can find each one, and a failure
        // prints the whole list.
        const QString tous = depassent.join(QLatin1Char('|'));
        // Each entry starts with the widget's class name followed by its quoted text, which is why
        // these prefixes are searched for.
        QVERIFY2(tous.contains(QStringLiteral("QLabel \"Une phrase")), qPrintable(tous));
        QVERIFY2(tous.contains(QStringLiteral("QPushButton \"&Enregistrer")), qPrintable(tous));
        // Once both widgets are grown to their size hint, nothing overflows any more, and the list
        // must come back empty.
        long_->resize(long_->sizeHint());
        bouton->resize(bouton->sizeHint());
        QCOMPARE(TextesQuiDepassent(w), QStringList());
    }

    void fenetrePrincipale()
    {
        ExploitationTest dossier;
        QVERIFY(dossier.prete());
        // Each of the three apiaries, one with an accented name, gets hives A1 and B12. Ecrit must
        // return a non-empty result for every one of them.
        for (const char* r : {"Les Tilleuls", "La Combe", "Fécondation"})
            QVERIFY(!Ecrit(QString::fromUtf8(r), {QStringLiteral("A1"), QStringLiteral("B12")}, 0, NomActuel,
                           J(2025, 1, 1), J(2025, 6, 1))
                         .isEmpty());
        // The three names, joined by '£', are stored before TmainForm is built and Go is called.
        TS().DernierRucher = QStringLiteral("Les Tilleuls£La Combe£Fécondation");
        ScriptedDialogue ui;
        TmainForm w;
        w.resize(1180, 760);
        w.show();
        // Waits until the window is exposed so that the widgets have their real geometry before
        // anything is measured.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Go();
        w.Actualiser();
        QApplication::processEvents();
        // Proves the scale really applies. Under QT_SCALE_FACTOR=2 the ratio must be 2.0, and
        // without the variable the default "1" gives 1.0. A run that silently stays at 1× fails
        // here instead of passing.
        QCOMPARE(w.devicePixelRatioF(), qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble());
        const QStringList depassent = TextesQuiDepassent(w);
        // On failure, each widget that overflows is printed on its own line.
        QVERIFY2(depassent.isEmpty(), qPrintable(depassent.join(QLatin1Char('\n'))));
    }
};

TAVORIN_TEST(TestEchelle)
#include "TestEchelle.moc"
