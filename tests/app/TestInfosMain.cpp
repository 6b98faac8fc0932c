// The information views from the main window: each menu entry and key
// gives its text, the information window opens from the hive menu and the
// keys, the tooltip list opens the visit window, and the bubble switch
// keeps its state in the settings.
#include "Exploitation.h"
#include "ScriptedDialogue.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "app/MainForm.h"
#include "settings/Config.h"
#include "hives/InfosForm.h"
#include "reports/RichTextView.h"
#include "view/OBoxView.h"
#include "visits/VisitForm.h"

#include <QMenu>
#include <QMenuBar>
#include <QTest>

using namespace Exploitation;

namespace {

// The entry at the end of a path of menu captions from the menu bar.
QAction* Entree(TmainForm& w, const QStringList& chemin)
{
    // The path is walked one caption at a time. At each level the last action with that caption
    // wins, and the next level is its submenu, or an empty list when it has none. A path that goes
    // past a plain entry therefore yields nullptr, and an empty path yields nullptr as well.
    QList<QAction*> actions = w.menuBar()->actions();
    QAction* trouvee = nullptr;
    for (const QString& texte : chemin) {
        trouvee = nullptr;
        for (QAction* a : actions)
            if (a->text() == texte)
                trouvee = a;
        if (!trouvee)
            return nullptr;
        actions = trouvee->menu() ? trouvee->menu()->actions() : QList<QAction*>{};
    }
    return trouvee;
}

// Returns the first visible top-level TrbRe whose title matches exactly. Hidden memos are skipped,
// which is why tests hide a memo once they have read it.
TrbRe* Memo(const QString& titre)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<TrbRe*>(w); m && m->isVisible() && m->windowTitle() == titre)
            return m;
    return nullptr;
}

} // namespace

class TestInfosMain : public QObject {
    Q_OBJECT
    ExploitationTest* m_dossier = nullptr;

private slots:
    void init()
    {
        m_dossier = new ExploitationTest;
        QVERIFY(m_dossier->prete());
        // The memo tests expect "1er Juin 2025", which matches the second date given to Ecrit
        // here.
        Ecrit(QStringLiteral("Prairie"), {QStringLiteral("A1"), QStringLiteral("A2")}, 0, NomActuel, J(2025, 1, 1),
              J(2025, 6, 1));
        TS().DernierRucher = QStringLiteral("Prairie");
    }
    void cleanup()
    {
        delete m_dossier;
        m_dossier = nullptr;
    }

    // Entries that answer with an information.
    void messages_data()
    {
        QTest::addColumn<QStringList>("chemin");
        QTest::addColumn<QString>("titre");
        QTest::addColumn<QString>("debut");
        // Captions must match exactly, including the '&' mnemonic and the padded key hints such as
        // "Particularités         ?". An empty title means the message is expected to have no
        // title.
        QTest::newRow("propriétés") << QStringList{QStringLiteral("&Fichier"), QStringLiteral("&Propriétés")}
                                    << QStringLiteral("sur le rucher") << QStringLiteral("Rucher \"Prairie\"\r");
        QTest::newRow("alertes") << QStringList{QStringLiteral("&Edition"), QStringLiteral("&Voir"), QStringLiteral("&Alertes")}
                                 << QString() << QStringLiteral("Aucune alerte n'a été trouvée.");
        QTest::newRow("particularités")
            << QStringList{QStringLiteral("R&uche"), QStringLiteral("&Voir"), QStringLiteral("Particularités         ?")}
            << QString() << QStringLiteral("Acune particularité pour A1");
        // "Dernier" is a submenu under Voir, so this path has four levels.
        QTest::newRow("dernier traitement")
            << QStringList{QStringLiteral("R&uche"), QStringLiteral("&Voir"), QStringLiteral("Dernier"),
                           QStringLiteral("Traitement")}
            << QStringLiteral(" dernier Traitement") << QStringLiteral("Aucun évènement n'a été trouvé..");
        QTest::newRow("dernier comptage")
            << QStringList{QStringLiteral("R&uche"), QStringLiteral("&Voir"), QStringLiteral("Dernier"),
                           QStringLiteral("Comptage varroas")}
            << QStringLiteral(" dernier Comptage") << QStringLiteral("Aucun évènement n'a été trouvé..");
    }
    void messages()
    {
        QFETCH(QStringList, chemin);
        QFETCH(QString, titre);
        QFETCH(QString, debut);
        ScriptedDialogue ui;
        TmainForm w;
        w.Go();
        TOBox* doc = w.Classeur().Courant();
        QVERIFY(doc);
        // A1 is made current before the entry is triggered, because the hive entries speak about
        // the current hive.
        doc->SetFCour(doc->Ruches.GetByName(QStringLiteral("A1")));
        QAction* a = Entree(w, chemin);
        QVERIFY2(a, qPrintable(chemin.join(QLatin1Char('>'))));
        a->trigger();
        // Only the last message is checked. It must carry the title and the opening text, and it
        // must not be the placeholder for windows not built yet.
        const auto m = ui.echanges(QStringLiteral("Message"));
        QVERIFY(!m.isEmpty());
        QCOMPARE(m.last().title, titre);
        QVERIFY2(m.last().text.startsWith(debut), qPrintable(m.last().text));
        QVERIFY(!m.last().text.contains(QStringLiteral("pas encore disponible")));
    }

    // The memo window: the apiary's dates, the hive's dates.
    void memos_data()
    {
        QTest::addColumn<QStringList>("chemin");
        QTest::addColumn<QString>("titre");
        QTest::addColumn<QString>("debut");
        QTest::newRow("dates du rucher")
            << QStringList{QStringLiteral("&Edition"), QStringLiteral("&Voir"), QStringLiteral("&Dates de visite")}
            << QStringLiteral("Dates de visite") << QStringLiteral("Liste des dates de visite du rucher \"Prairie\"");
        QTest::newRow("dates de la ruche")
            << QStringList{QStringLiteral("R&uche"), QStringLiteral("&Voir"), QStringLiteral("Dates de visite       D")}
            << QStringLiteral("Dates de visite de A1") << QStringLiteral("Dates de visite de A1:");
    }
    void memos()
    {
        QFETCH(QStringList, chemin);
        QFETCH(QString, titre);
        QFETCH(QString, debut);
        ScriptedDialogue ui;
        TmainForm w;
        w.Go();
        TOBox* doc = w.Classeur().Courant();
        doc->SetFCour(doc->Ruches.GetByName(QStringLiteral("A1")));
        QAction* a = Entree(w, chemin);
        QVERIFY(a);
        a->trigger();
        // The memo is looked up by its exact window title among the visible top-level windows.
        TrbRe* memo = Memo(titre);
        QVERIFY(memo);
        QVERIFY2(memo->toPlainText().startsWith(debut), qPrintable(memo->toPlainText()));
        QVERIFY(memo->toPlainText().contains(QStringLiteral("1er Juin 2025")));
        // The memo is hidden so that a later lookup by title cannot find this instance.
        memo->hide();
    }

    // The information window from the hive menu and the keys.
    void fenetreInformation_data()
    {
        QTest::addColumn<QStringList>("chemin");
        QTest::addColumn<int>("touche");
        QTest::addColumn<int>("quoi");
        // The last column is the value Quoi must hold: 0 for the summary, 1 for the quick
        // information.
        QTest::newRow("synthèse")
            << QStringList{QStringLiteral("R&uche"), QStringLiteral("&Voir"), QStringLiteral("Synthèse                 S")}
            << int(Qt::Key_S) << 0;
        QTest::newRow("information rapide")
            << QStringList{QStringLiteral("R&uche"), QStringLiteral("Re&ine(s)"), QStringLiteral("&Information rapide      *")}
            << int(Qt::Key_Asterisk) << 1;
    }
    void fenetreInformation()
    {
        QFETCH(QStringList, chemin);
        QFETCH(int, touche);
        QFETCH(int, quoi);
        ScriptedDialogue ui;
        TmainForm w;
        w.Go();
        w.show();
        // The window must be exposed and active before keyClick, otherwise the key shortcuts would
        // not reach it.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        TOBox* doc = w.Classeur().Courant();
        // Without a current hive the key does nothing, the menu asks.
        const Qt::KeyboardModifiers mod = touche == Qt::Key_Asterisk ? Qt::KeypadModifier : Qt::NoModifier;
        QTest::keyClick(&w, Qt::Key(touche), mod);
        // With no current hive the key opens nothing and shows no message, while the menu entry
        // answers with a message.
        QVERIFY(!w.findChild<TInfosForm*>() || !w.findChild<TInfosForm*>()->isVisible());
        QVERIFY(ui.echanges(QStringLiteral("Message")).isEmpty());
        QAction* a = Entree(w, chemin);
        QVERIFY(a);
        a->trigger();
        QVERIFY(ui.dernierTexte().startsWith(QStringLiteral("Aucune ruche n'est sélectionnée")));

        // Once A1 is current, the same entry opens the information window. Its content names A1 as
        // "~A1 : ".
        doc->SetFCour(doc->Ruches.GetByName(QStringLiteral("A1")));
        a->trigger();
        auto* infos = w.findChild<TInfosForm*>();
        QVERIFY(infos && infos->isVisible());
        QCOMPARE(infos->Quoi, quoi);
        QVERIFY(infos->Contenu().contains(QStringLiteral("~A1 : ")));
        // The Ok action only hides the window. The key below then shows the same instance again,
        // which findChild returned earlier.
        infos->Ok()->trigger();
        QVERIFY(!infos->isVisible());
        // The key, on a placed hive.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key(touche), mod);
        QVERIFY(infos->isVisible());
        QCOMPARE(infos->Quoi, quoi);
        // The current hive changes: the window follows.
        doc->SetFCour(doc->Ruches.GetByName(QStringLiteral("A2")));
        QVERIFY(infos->Contenu().contains(QStringLiteral("~A2 : ")));
        QVERIFY(!infos->Contenu().contains(QStringLiteral("~A1 : ")));
    }

    // Keys D and "!" on a placed hive.
    void touchesInformation_data()
    {
        QTest::addColumn<int>("touche");
        QTest::addColumn<QString>("texte");
        // The expected text is compared in full, including the two trailing spaces after the date.
        QTest::newRow("D") << int(Qt::Key_D) << QStringLiteral("1er Juin  ");
        QTest::newRow("!") << int(Qt::Key_Exclam) << QStringLiteral("Acune particularité pour A1");
    }
    void touchesInformation()
    {
        QFETCH(int, touche);
        QFETCH(QString, texte);
        ScriptedDialogue ui;
        TmainForm w;
        w.Go();
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        TOBox* doc = w.Classeur().Courant();
        // With no current hive the key shows nothing at all.
        QTest::keyClick(&w, Qt::Key(touche));
        QVERIFY(ui.echanges(QStringLiteral("Message")).isEmpty());
        doc->SetFCour(doc->Ruches.GetByName(QStringLiteral("A1")));
        QTest::keyClick(&w, Qt::Key(touche));
        // Once A1 is current, each key shows exactly one message.
        QCOMPARE(ui.echanges(QStringLiteral("Message")).size(), 1);
        QCOMPARE(ui.dernierTexte(), texte);
    }

    void listeInfoBulles()
    {
        ScriptedDialogue ui;
        TmainForm w;
        w.Go();
        TOBox* doc = w.Classeur().Courant();
        // No hive is current before the entry is triggered; the entry picks one itself.
        QVERIFY(!doc->FCour);
        QAction* a = Entree(w, {QStringLiteral("&Edition"), QStringLiteral("&Voir"), QStringLiteral("&Liste info-bulles")});
        QVERIFY(a);
        a->trigger();
        // A hive is chosen for the user.
        QVERIFY(doc->FCour);
        auto* visite = w.findChild<TVisitForm*>();
        QVERIFY(visite && visite->isVisible());
        QCOMPARE(visite->windowTitle(), QStringLiteral("Liste des infoBulles"));
        visite->close();
    }

    void bulle()
    {
        ScriptedDialogue ui;
        // The setting is cleared before the window is built, so the switch has to start unchecked.
        TS().BulleVisible = false;
        TmainForm w;
        w.Go();
        // The switch is found by its object name, not by its caption.
        auto* bouton = w.findChild<QAction*>(QStringLiteral("BoutonBulle"));
        QVERIFY(bouton);
        QCOMPARE(bouton->text(), QStringLiteral("Bulle d'information"));
        QVERIFY(!bouton->isChecked());
        auto* carte = w.findChild<TOBoxView*>();
        QVERIFY(carte);
        // Each toggle writes BulleVisible at once and sets or clears the map's tooltip.
        bouton->setChecked(true);
        QVERIFY(TS().BulleVisible);
        QCOMPARE(carte->Pbx()->toolTip(), QStringLiteral("Placer le pointeur sur une ruche pour voir la bulle"));
        bouton->setChecked(false);
        QVERIFY(!TS().BulleVisible);
        QVERIFY(carte->Pbx()->toolTip().isEmpty());
    }
};

TAVORIN_TEST(TestInfosMain)
#include "TestInfosMain.moc"
