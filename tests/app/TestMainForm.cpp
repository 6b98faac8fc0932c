// The main window shows the open documents: tabs, toolbars at the tick, F5.
#include "Exploitation.h"
#include "ScriptedDialogue.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "settings/Config.h"
#include "app/MainForm.h"
#include "model/FichiersRue.h"
#include "model/Figure.h"

#include <QDockWidget>
#include <QListWidget>

#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

using namespace Exploitation;

// Each test gets a fresh data folder from init(), and cleanup() deletes it.
class TestMainForm : public QObject {
    Q_OBJECT
    ExploitationTest* m_dossier = nullptr;

private slots:
    void init()
    {
        m_dossier = new ExploitationTest;
        QVERIFY(m_dossier->prete());
        Ecrit(QStringLiteral("Prairie"), {QStringLiteral("A1")});
        Ecrit(QStringLiteral("Bois"), {QStringLiteral("B1")});
        // DernierRucher lists the apiaries to reopen, separated by '£'. Go() opens them in this
        // order, so Bois, the last one, ends up in tab 1 and is current.
        TS().DernierRucher = QStringLiteral("Prairie£Bois");
    }
    void cleanup()
    {
        delete m_dossier;
        m_dossier = nullptr;
    }

    void ongletsEtBarresSuiventLesDocuments()
    {
        // Dialogs are answered from the replies queued with repond(), and the messages and
        // statuses they show are recorded.
        ScriptedDialogue ui;
        TmainForm w;
        w.Go();
        auto* tabs = w.findChild<QTabWidget*>(QStringLiteral("Classeur"));
        auto* ruches = w.findChild<QToolBar*>(QStringLiteral("Ruches"));
        auto* hausses = w.findChild<QToolBar*>(QStringLiteral("Hausses"));
        QVERIFY(tabs && ruches && hausses);
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->tabText(0), QStringLiteral("Prairie"));
        QCOMPARE(tabs->currentIndex(), 1);
        QVERIFY(w.windowTitle().endsWith(QStringLiteral("  - Bois")));
        // Toolbar visibility changes only on Actualiser(), the tick. With apiaries open, Ruches is
        // shown and Hausses is hidden.
        w.Actualiser();
        QVERIFY(!ruches->isHidden());
        QVERIFY(hausses->isHidden());

        // A click on a tab makes its document current.
        tabs->setCurrentIndex(0);
        QCOMPARE(w.Classeur().Legende(w.Classeur().Actif()), QStringLiteral("Prairie"));

        QVERIFY(w.Classeur().ToutFermer());
        QCOMPARE(tabs->count(), 0);
        // ToutFermer() removes the tabs at once, but the toolbars keep their state until the next
        // Actualiser().
        QVERIFY(!ruches->isHidden()); // until the next tick
        w.Actualiser();
        QVERIFY(ruches->isHidden());

        QVERIFY(w.Classeur().Charge(NomAtelier, NomContenu));
        w.Actualiser();
        // After NomAtelier is loaded with NomContenu, the next tick shows Hausses.
        QVERIFY(!hausses->isHidden());
    }

    void laCaveRameneUneColonie()
    {
        ScriptedDialogue ui;
        TFigure N;
        N.NomR = QStringLiteral("N1");
        // A colony file written into the cave folder is offered in the Cave dock, whose title
        // gives the count.
        QVERIFY(EcritRue(CheminCave() + QStringLiteral("N1.Rue"), N));
        TmainForm w;
        w.Go();
        auto* dock = w.findChild<QDockWidget*>(QStringLiteral("Cave"));
        QVERIFY(dock);
        auto* liste = qobject_cast<QListWidget*>(dock->widget());
        QCOMPARE(liste->count(), 1);
        QCOMPARE(dock->windowTitle(), QStringLiteral("Cave : 1"));
        // The queued RepNon answers the question raised when the item is activated.
        ui.repond(RepNon); // not written into a visit
        emit liste->itemActivated(liste->item(0));
        QVERIFY(w.Classeur().Courant()->Ruches.GetByName(QStringLiteral("N1")));
        // Offered no more, though its file waits for the apiary to be saved.
        QCOMPARE(liste->count(), 0);
        // The colony's file stays in the cave until the apiary is saved, and Enregistrer() then
        // removes it.
        QVERIFY(QFileInfo::exists(CheminCave() + QStringLiteral("N1.Rue")));
        QVERIFY(w.Classeur().Enregistrer());
        QVERIFY(!QFileInfo::exists(CheminCave() + QStringLiteral("N1.Rue")));
    }

    void f5SansModification()
    {
        ScriptedDialogue ui;
        TmainForm w;
        w.Go();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::keyClick(&w, Qt::Key_F5);
        // QList::value returns an empty string when no status was recorded, so the comparison
        // fails instead of reading out of range.
        QCOMPARE(ui.statuts().value(ui.statuts().size() - 1), QStringLiteral(" Aucune modification, aucun rucher sauvegardé"));
    }

    void quitterDemandePourChaqueDocumentModifie()
    {
        ScriptedDialogue ui;
        TmainForm w;
        w.Go();
        w.Classeur().Document(0)->Modified = true;
        w.Classeur().Document(1)->Modified = true;
        // The first reply, No, goes to the first document asked. Cancel on the second document
        // stops the close, so both documents stay open and DernierRucher is not rewritten.
        ui.repond(RepNon);
        ui.repond(RepAnnuler);
        QVERIFY(!w.close());
        // Nothing was closed: the current document was asked first.
        QCOMPARE(w.Classeur().Count(), 2);
        const auto m = ui.echanges(QStringLiteral("Message"));
        QCOMPARE(m.at(0).text, QStringLiteral("Sauver \"Bois\" ?"));
        QCOMPARE(m.at(1).text, QStringLiteral("Sauver \"Prairie\" ?"));
        QCOMPARE(TS().DernierRucher, QStringLiteral("Prairie£Bois"));
        ui.repond(RepNon);
        ui.repond(RepNon);
        QVERIFY(w.close());
        QCOMPARE(w.Classeur().Count(), 0);
    }
};

TAVORIN_TEST(TestMainForm)
#include "TestMainForm.moc"
