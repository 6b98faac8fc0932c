// The simple actions from the main window: the truck entries of "&Action
// simple" open the window on actions 8 and 9, an apply shows at once in the
// panels, and the supers button of the workshop opens the supers window.
#include "../dialogs/Modal.h"
#include "Exploitation.h"
#include "ScriptedDialogue.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "app/MainForm.h"
#include "settings/Config.h"
#include "visits/ActSimpleForm.h"

#include <QDateEdit>
#include <QDockWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace Exploitation;

namespace {

// Entry quoi of the "&Action simple" menu.
QAction* Entree(QWidget& w, int quoi)
{
    // Searches every child menu titled "&Action simple" and matches the action's integer data
    // against quoi.
    for (QMenu* m : w.findChildren<QMenu*>())
        if (m->title() == QLatin1String("&Action simple"))
            for (QAction* a : m->actions())
                if (a->data().toInt() == quoi)
                    return a;
    return nullptr;
}

// Selects every hive of the window, dates the action and applies it; the
// window's title and fields are kept for the test.
void ToutAppliquer(QWidget* m, QString& titre, QStringList& champs)
{
    // QVERIFY here returns from this helper only. The caller's later checks on titre and champs
    // then show the failure.
    auto* f = dynamic_cast<TActSimpleForm*>(m);
    QVERIFY(f);
    titre = f->windowTitle();
    f->Date()->setDate(QDate(2025, 6, 14));
    f->ToutSelectionner();
    // Each field is recorded as objectName=text, for example "A1=à charger".
    for (int i = 0; i < f->NbChamps(); ++i)
        champs << f->Champ(i)->objectName() + QLatin1Char('=') + f->Champ(i)->text();
    // QTRY_VERIFY polls until the button turns on, because enabling can depend on events still
    // pending after the selection.
    QTRY_VERIFY(f->BoutonAppliquer()->isEnabled());
    QTest::mouseClick(f->BoutonAppliquer(), Qt::LeftButton);
}

} // namespace

class TestActionsSimplesMain : public QObject {
    Q_OBJECT
    ExploitationTest* m_dossier = nullptr;

private slots:
    void init()
    {
        // Each test gets an exploitation holding the rucher "Prairie" with hives A1 and A2. It is
        // also set as the last rucher, so Go() opens it as the current one.
        m_dossier = new ExploitationTest;
        QVERIFY(m_dossier->prete());
        Ecrit(QStringLiteral("Prairie"), {QStringLiteral("A1"), QStringLiteral("A2")});
        TS().DernierRucher = QStringLiteral("Prairie");
    }
    void cleanup()
    {
        delete m_dossier;
        m_dossier = nullptr;
    }

    void camionParLeMenu()
    {
        ScriptedDialogue ui;
        TmainForm w;
        w.Go();
        TOBox* prairie = w.Classeur().Courant();
        auto* dock = w.findChild<QDockWidget*>(QStringLiteral("Camion"));
        auto* liste = qobject_cast<QListWidget*>(dock->widget());
        QAction* charger = Entree(w, 8);
        QAction* decharger = Entree(w, 9);
        QVERIFY(charger && decharger);
        QCOMPARE(charger->text(), QStringLiteral("&Charger sur le camion"));
        QCOMPARE(decharger->text(), QStringLiteral("&Décharger du camion"));

        // Nothing on the truck: no window.
        decharger->trigger();
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Déchargement impossible:\rLe camion est vide"));
        QVERIFY(!QApplication::activeModalWidget());

        QString titre;
        QStringList champs;
        // The callback runs on the modal window that the next trigger opens, applying to every
        // hive with the date 14/6/2025.
        SurModal([&](QWidget* m) { ToutAppliquer(m, titre, champs); });
        charger->trigger();
        QCOMPARE(titre, QStringLiteral("Charger sur le camion dans \"Prairie\""));
        QCOMPARE(champs.size(), 2);
        QVERIFY(champs.contains(QStringLiteral("A1=à charger")));
        // Loading empties Prairie, and the truck dock shows both hives at once.
        QVERIFY(prairie->Ruches.Items.isEmpty());
        // The truck panel follows at once, before any tick.
        QCOMPARE(dock->windowTitle(), QStringLiteral("Camion : 2"));
        QCOMPARE(liste->count(), 2);

        titre.clear();
        champs.clear();
        SurModal([&](QWidget* m) { ToutAppliquer(m, titre, champs); });
        decharger->trigger();
        QCOMPARE(titre, QStringLiteral("Décharger du camion dans \"Prairie\""));
        QCOMPARE(champs.size(), 2);
        QVERIFY(champs.contains(QStringLiteral("A2=décharger")));
        QVERIFY(prairie->Ruches.GetByName(QStringLiteral("A1")) && prairie->Ruches.GetByName(QStringLiteral("A2")));
        QCOMPARE(dock->windowTitle(), QStringLiteral("Camion : 0"));
        // Unloading puts both hives back, sets the count to 0 and hides the dock.
        QVERIFY(dock->isHidden());
        // The truck's hive files stay on disk until the classeur is saved, and only then are they
        // removed.
        QVERIFY(QFileInfo::exists(CheminCamion() + QStringLiteral("A1.Rue")));
        QVERIFY(w.Classeur().Enregistrer());
        QVERIFY(!QFileInfo::exists(CheminCamion() + QStringLiteral("A1.Rue")));
        QVERIFY(!QFileInfo::exists(CheminCamion() + QStringLiteral("A2.Rue")));
        // Every scripted answer must have been used.
        QVERIFY(ui.reponsesEpuisees());
    }

    // A weighing shows in the history panel as soon as it is applied.
    void lHistoriqueSuitAussitot()
    {
        // The history dock starts hidden. Applying a weighing of 32 to the first hive shows the
        // dock with one entry.
        ScriptedDialogue ui;
        TmainForm w;
        w.Go();
        auto* historique = w.findChild<QDockWidget*>(QStringLiteral("Historique"));
        QVERIFY(historique->isHidden());
        SurModal([](QWidget* m) {
            auto* f = dynamic_cast<TActSimpleForm*>(m);
            QVERIFY(f);
            f->Date()->setDate(QDate(2025, 6, 14));
            f->Selectionne(0, true);
            f->Champ(0)->setText(QStringLiteral("32"));
            QTRY_VERIFY(f->BoutonAppliquer()->isEnabled());
            QTest::mouseClick(f->BoutonAppliquer(), Qt::LeftButton);
        });
        w.CmdActionSimple(0);
        QVERIFY(!historique->isHidden());
        QCOMPARE(w.Historique()->topLevelItemCount(), 1);
    }

    void boutonHaussesDeLAtelier()
    {
        ScriptedDialogue ui;
        TmainForm w;
        w.Go();
        // The supers button follows TS().GestionHausses only after Actualiser. Its dialog is
        // rejected after its title is recorded.
        QVERIFY(w.Classeur().Charge(NomAtelier, NomContenu));
        auto* bouton = w.findChild<QAction*>(QStringLiteral("BoutonHausses"));
        QVERIFY(bouton);
        TS().GestionHausses = false;
        w.Actualiser();
        QVERIFY(!bouton->isEnabled());
        TS().GestionHausses = true;
        w.Actualiser();
        QVERIFY(bouton->isEnabled());
        QString titre;
        SurModal([&](QWidget* m) {
            titre = m->windowTitle();
            qobject_cast<QDialog*>(m)->reject();
        });
        bouton->trigger();
        QVERIFY2(titre.startsWith(QStringLiteral("Remisage des hausses sur ")), qPrintable(titre));
    }
};

TAVORIN_TEST(TestActionsSimplesMain)
#include "TestActionsSimplesMain.moc"
