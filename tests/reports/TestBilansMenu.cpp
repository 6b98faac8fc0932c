// The main window's "&Bilans" menu and the workshop's material buttons
// open the summaries window on their kind.
#include "BilansDonnees.h"
#include "Exploitation.h"
#include "ScriptedDialogue.h"
#include "TestRegistry.h"
#include "app/MainForm.h"
#include "reports/BilansForm.h"
#include "reports/RichTextView.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

using namespace BilansDonnees;

namespace {

// Returns the submenu of the first action whose text equals texte exactly, '&' mnemonic included,
// and that owns a menu; an action with that text but no submenu is passed over, and null comes
// back when nothing matches.
QMenu* SousMenu(QMenu* m, const QString& texte)
{
    for (QAction* a : m->actions())
        if (a->text() == texte && a->menu())
            return a->menu();
    return nullptr;
}

// Collects the texts of the menu's actions in order, leaving separators out so that the positions
// the tests compare count only real entries.
QStringList Textes(QMenu* m)
{
    QStringList l;
    for (QAction* a : m->actions())
        if (!a->isSeparator())
            l << a->text();
    return l;
}

// Returns the first action whose text matches, whether or not it opens a submenu; null when there
// is none.
QAction* Entree(QMenu* m, const QString& texte)
{
    for (QAction* a : m->actions())
        if (a->text() == texte)
            return a;
    return nullptr;
}

} // namespace

class TestBilansMenu : public QObject {
    Q_OBJECT
private slots:
    // Checks the menu tree and the window title each entry gives, then the workshop's material
    // actions, with a scripted dialogue answering every question.
    void menuBilans()
    {
        ExploitationTest ex;
        QVERIFY(ex.prete());
        DeuxAns();
        ScriptedDialogue dlg;
        TmainForm w;
        QMenu* bilans = nullptr;
        // The top-level menu is found by its exact caption; if two matched, the last one would be
        // kept.
        for (QAction* a : w.menuBar()->actions())
            if (a->text() == QStringLiteral("&Bilans"))
                bilans = a->menu();
        QVERIFY(bilans);
        // Only the first five entries are compared, in order, so further entries may follow them
        // without failing the test.
        QCOMPARE(Textes(bilans).mid(0, 5), QStringList({QStringLiteral("Ru&chers"), QStringLiteral("&Localisation"),
                                                       QStringLiteral("Reines"), QStringLiteral("&Hausses"),
                                                       QStringLiteral("&Récoltes")}));
        QVERIFY(!Textes(bilans).contains(QStringLiteral("Bilan des récoltes")));
        QCOMPARE(Textes(SousMenu(bilans, QStringLiteral("Reines"))),
                 QStringList({QStringLiteral("&Bilan"), QStringLiteral("&Ventes")}));
        QMenu* hausses = SousMenu(bilans, QStringLiteral("&Hausses"));
        QCOMPARE(Textes(hausses), QStringList({QStringLiteral("&Bilan"), QStringLiteral("&Historique"), QStringLiteral("&Remisage")}));
        QCOMPARE(Textes(SousMenu(hausses, QStringLiteral("&Historique"))), QStringList{QStringLiteral("Voir")});
        QMenu* recoltes = SousMenu(bilans, QStringLiteral("&Récoltes"));
        // One entry for each year from 2023 to 2025, then the synthesis submenu and the honey
        // conditioning entry.
        QCOMPARE(Textes(recoltes), QStringList({QStringLiteral("en 2023"), QStringLiteral("en 2024"), QStringLiteral("en 2025"),
                                                QStringLiteral("Synthèse"), QStringLiteral("Conditionnement miel")}));
        QCOMPARE(Textes(SousMenu(recoltes, QStringLiteral("Synthèse"))),
                 QStringList({QStringLiteral("en 2025"), QStringLiteral("de 2024 à 2025")}));

        struct Cas {
            QMenu* menu;
            QString entree;
            QString titre;
        };
        // Titles are compared verbatim, the two spaces before the date included; submenus are
        // looked up from bilans for each case.
        const QList<Cas> cas{
            {bilans, QStringLiteral("Ru&chers"), QStringLiteral("Bilan des ruchers de l'exploitation au  15/06/2025")},
            {bilans, QStringLiteral("&Localisation"), QStringLiteral("Bilan des ruches de l'exploitation au  15/06/2025")},
            {SousMenu(bilans, QStringLiteral("Reines")), QStringLiteral("&Bilan"),
             QStringLiteral("Bilan des Reines de l'exploitation au  15/06/2025")},
            {hausses, QStringLiteral("&Bilan"), QStringLiteral("Bilan des hausses de l'exploitation au  15/06/2025")},
            {SousMenu(hausses, QStringLiteral("&Historique")), QStringLiteral("Voir"),
             QStringLiteral("Historique des hausses de l'exploitation au  15/06/2025")},
            {recoltes, QStringLiteral("en 2024"), QStringLiteral("Récolte en 2024")},
            {SousMenu(recoltes, QStringLiteral("Synthèse")), QStringLiteral("en 2025"),
             QStringLiteral("Synthèse récolte en 2025")},
            {SousMenu(recoltes, QStringLiteral("Synthèse")), QStringLiteral("de 2024 à 2025"),
             QStringLiteral("Synthèse récoltes depuis 2024")},
        };
        // The window is closed after each case, so its visibility in the next case shows that the
        // new trigger opened it.
        for (const Cas& c : cas) {
            QAction* a = Entree(c.menu, c.entree);
            QVERIFY2(a, qPrintable(c.entree));
            a->trigger();
            QVERIFY(w.FenetreBilans()->isVisible());
            QCOMPARE(w.FenetreBilans()->windowTitle(), c.titre);
            w.FenetreBilans()->close();
        }
        // None of the entries may have raised a message through the scripted dialogue.
        QVERIFY(dlg.echanges(QStringLiteral("Message")).isEmpty());

        // The workshop toolbar: the material list, and its counts reset.
        QVERIFY(QDir().mkpath(CheminAtelier()));
        QFile m(CheminAtelier() + NomMateriel);
        QVERIFY(m.open(QIODevice::WriteOnly));
        m.write("Materiel\r\nNom\tNombre\r\n Toits\t3\r\n");
        m.close();
        QAction* materiel = nullptr;
        QAction* initialiser = nullptr;
        // The workshop's actions are looked for among all the window's QAction children, not
        // through a menu.
        for (QAction* a : w.findChildren<QAction*>()) {
            if (a->text() == QStringLiteral("Matériel"))
                materiel = a;
            if (a->text() == QStringLiteral("Initialiser le matériel"))
                initialiser = a;
        }
        QVERIFY(materiel && initialiser);
        materiel->trigger();
        QCOMPARE(w.FenetreBilans()->windowTitle(), QStringLiteral("Matériels"));
        QVERIFY(!w.FenetreBilans()->Modified);
        w.FenetreBilans()->close();
        // Resetting turns the Toits count from 3 to 0 in the shown text and marks the window
        // modified.
        initialiser->trigger();
        QVERIFY(w.FenetreBilans()->Modified);
        QVERIFY(w.FenetreBilans()->Texte()->GetText().contains(QStringLiteral(" Toits\t0")));
        // Non is queued before close, which then asks the save question; the file on disk must
        // keep its count of 3.
        dlg.repond(RepNon);
        w.FenetreBilans()->close();
        QCOMPARE(dlg.dernierTexte(), QStringLiteral("Sauver les modifications du matériel ?"));
        QVERIFY(Exploitation::Contenu(CheminAtelier() + NomMateriel).contains(" Toits\t3"));
    }

    // An open apiary marked modified makes OuvreBilan ask first: Annuler returns false and shows
    // nothing, Non opens the summary without saving.
    void sauverAvant()
    {
        ExploitationTest ex;
        QVERIFY(ex.prete());
        DeuxAns();
        ScriptedDialogue dlg;
        TmainForm w;
        QVERIFY(w.Classeur().Charge(QStringLiteral("Bois")));
        w.Classeur().Courant()->Modified = true;
        dlg.repond(RepAnnuler);
        QVERIFY(!w.OuvreBilan(BilanRuchers));
        QVERIFY(dlg.dernierTexte().startsWith(QStringLiteral("Les bilans utilisent les données\rprésentes sur le disque.")));
        QVERIFY(!w.FenetreBilans()->isVisible());
        dlg.repond(RepNon);
        QVERIFY(w.OuvreBilan(BilanRuchers));
        w.FenetreBilans()->close();
    }
};

TAVORIN_TEST(TestBilansMenu)
#include "TestBilansMenu.moc"
