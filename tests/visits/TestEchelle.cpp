// On a high-density screen (run again by ctest with QT_SCALE_FACTOR=2) the
// visit editor keeps every text inside its control, on every page.
#include "Debordements.h"
#include "Exploitation.h"
#include "RucherTest.h"
#include "ScriptedDialogue.h"
#include "TestRegistry.h"
#include "visits/VisitForm.h"

#include <QTabWidget>
#include <QTest>

// Run twice by ctest, once at the normal scale and once at QT_SCALE_FACTOR=2.
class TestEchelle : public QObject {
    Q_OBJECT
private slots:
    // Opens a new visit for R12 in a test environment without folders, then checks every page of
    // the editor in turn.
    void editeurDeVisite()
    {
        ExploitationTest dossier(ExploitationTest::SansDossiers);
        QVERIFY(dossier.prete());
        ScriptedDialogue ui;
        auto box = RucherTest();
        TVisitForm form;
        QVERIFY(form.Go(u'e', J(2025, 6, 15), box.get(), Ruche(*box, QStringLiteral("R12"))));
        // The window must really be shown, or the text sizes and the pixel ratio would not reflect
        // the screen.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The ratio must equal QT_SCALE_FACTOR, taken as 1 when unset. The unscaled run still
        // passes, and the scaled run is proven to be at 2.
        QCOMPARE(form.devicePixelRatioF(), qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble());
        for (int page = 0; page < form.Pages->count(); ++page) {
            form.Pages->setCurrentIndex(page);
            // Lets the newly selected page lay itself out before its texts are measured.
            QApplication::processEvents();
            const QStringList depassent = TextesQuiDepassent(form);
            // On failure, the message names the page by its tab text and lists each overflowing
            // text.
            QVERIFY2(depassent.isEmpty(), qPrintable(form.Pages->tabText(page) + QStringLiteral(":\n")
                                                     + depassent.join(QLatin1Char('\n'))));
        }
        form.close();
    }
};

TAVORIN_TEST(TestEchelle)
#include "TestEchelle.moc"
