// The agenda windows, offscreen: the personal agenda built from the last
// action list, the global agenda reopened on its last source with its
// colours, the flowering window's views, and the main window's entries.
#include "ScriptedDialogue.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "agenda/AgendaForm.h"
#include "agenda/AgendaGlobal.h"
#include "agenda/AgendaGlobalForm.h"
#include "core/Fichiers.h"
#include "agenda/FleurForm.h"
#include "agenda/Flore.h"
#include "app/MainForm.h"
#include "reports/RichTextView.h"
#include "settings/Config.h"
#include "settings/Dossiers.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace {
// Returns the first action whose text matches exactly, '&' mnemonic included, or nullptr if there
// is none.
QAction* Entree(const QList<QAction*>& actions, const QString& texte)
{
    for (QAction* a : actions)
        if (a->text() == texte)
            return a;
    return nullptr;
}
} // namespace

class TestFenetresAgenda : public QObject {
    Q_OBJECT
    DossierTest* m_dossier = nullptr;

private slots:
    // Each test gets a fresh temporary folder with program and data roots under it. Settings are
    // reset here and again in cleanup, so no test sees values left by another.
    void init()
    {
        FixeDate(2025, 6, 15);
        m_dossier = new DossierTest;
        CalculeRacines(m_dossier->chemin(QStringLiteral("prog/bin")), m_dossier->chemin());
        ReinitialiseTS();
    }
    void cleanup()
    {
        delete m_dossier;
        m_dossier = nullptr;
        // Roots are reset after the folder is deleted, so nothing keeps pointing into the removed
        // tree.
        ReinitialiseRacines();
        ReinitialiseTS();
    }

    void agendaRechargeLaDerniereListe()
    {
        QDir().mkpath(m_dossier->chemin(QStringLiteral("Agenda/Actions")));
        const QString liste = m_dossier->chemin(QStringLiteral("Agenda/Actions/printemps.txt"));
        QFile f(liste);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The first line is the list's title. With today at 15/6, J1 is Dim 15 and J3, two days
        // later, is Mar 17, matching the text checked below.
        f.write("Printemps\r\nJ1\r\nVisite\r\nJ3\r\nHausses\r\n");
        f.close();
        // Go() reopens the list named in DernierAgenda, and actName must then hold that same path.
        TS().DernierAgenda = liste;
        TAgendaForm w;
        w.Go();
        QCOMPARE(w.actName, liste);
        QVERIFY(w.Trace(u'n'));
        const QString texte = w.Vue()->GetText();
        QVERIFY(texte.contains(QStringLiteral("Dim 15:\r\n       Visite\r\nLun 16:\r\nMar 17:\r\n       Hausses")));
        const QString agenda = m_dossier->chemin(QStringLiteral("Agenda/printemps.txt"));
        // Round trip: the agenda is saved, then loaded into a second form whose actName is set
        // first. That form must give back the same start day and the same view text.
        QVERIFY(w.SauveAgenda(agenda));
        TAgendaForm relu;
        relu.actName = liste;
        QVERIFY(relu.ChargeAgenda(agenda));
        QCOMPARE(relu.Agenda().dmin, w.Agenda().dmin);
        QCOMPARE(relu.Vue()->GetText(), texte);
    }

    void agendaGlobalExempleEtSourceRouverte()
    {
        // The scripted dialogue stays alive across both windows, so every dialog either window
        // raises is answered from its script.
        ScriptedDialogue ui;
        QString chemin;
        {
            TagGlobForm w;
            // With no previous global source, Go() shows an example starting "* Exemple" with
            // source colours on.
            w.Go();
            QVERIFY(w.Source()->toPlainText().startsWith(QStringLiteral("* Exemple")));
            QVERIFY(w.CouleursSource()->isChecked());
            QVERIFY(w.Construire());
            QVERIFY(w.reAg()->toPlainText().contains(QStringLiteral("Visite de printemps")));
            chemin = DossierSourcesGlobales() + QStringLiteral("essai");
            // Saved under "essai" without an extension, the file is recorded as "essai.rtf".
            // Saving also disables the save button.
            QVERIFY(w.Enregistre(chemin));
            QVERIFY(!w.BoutonEnregistrer()->isEnabled());
        }
        // The recorded last source is the saved ".rtf" path, so the next window reopens it with
        // its colours and text.
        QCOMPARE(CheminLocal(TS().DernierAgendaGlobal), DossierSourcesGlobales() + QStringLiteral("essai.rtf"));
        TagGlobForm w;
        w.Go();
        QCOMPARE(w.NomFichier, DossierSourcesGlobales() + QStringLiteral("essai.rtf"));
        QVERIFY(w.CouleursSource()->isChecked());
        QVERIFY(w.Source()->toPlainText().contains(QStringLiteral("Poser les grilles")));
        // A bad date: the error in the result, the word selected.
        w.Source()->setPlainText(QStringLiteral("1/3/2025 A\n7 B\n5 C"));
        QVERIFY(!w.Construire());
        QVERIFY(w.reAg()->toPlainText().contains(QStringLiteral("Erreur ligne 3: Mauvaise date ( 5 )")));
        QCOMPARE(w.Source()->textCursor().selectedText(), QStringLiteral("5"));
        // The "no" answer is queued before close(), so the question raised while closing the
        // edited source is answered no.
        ui.repond(RepNon);
        w.close();
    }

    // Plant lines start with a space under their group line. The 2025 file holds one dated
    // flowering, so the year menu offers 2025 then "&Toutes".
    void fleursVuesEtListe()
    {
        QDir().mkpath(m_dossier->chemin(QStringLiteral("Modèles")));
        QFile l(FichierPlantes());
        QVERIFY(l.open(QIODevice::WriteOnly));
        l.write("Cultures\r\n Colza (Brassica napus) $00C0F0\r\n");
        l.close();
        QDir().mkpath(m_dossier->chemin(QStringLiteral("Agenda/Floraisons")));
        QFile a(FichierFloraisons(2025));
        QVERIFY(a.open(QIODevice::WriteOnly));
        a.write("Colza : 15/4 10/5\r\n");
        a.close();
        TFleurForm w;
        w.Go();
        QVERIFY(w.Vue()->GetText().contains(QStringLiteral(" Colza (Brassica napus) $00C0F0")));
        // The lambda is invoked at once to collect the year menu's action texts in order.
        const QStringList annees = [&] {
            QStringList r;
            for (QAction* x : w.MenuAnnees()->actions())
                r << x->text();
            return r;
        }();
        QCOMPARE(annees, (QStringList{"2025", "&Toutes"}));
        // The first year entry shows 2025's flowerings with long dates in a read-only view.
        w.MenuAnnees()->actions().first()->trigger();
        QVERIFY(w.Vue()->GetText().contains(QStringLiteral(" Colza : du 15 Avril au 10 Mai")));
        QVERIFY(w.Vue()->isReadOnly());
        // ChargeListe reloads the plant list for editing. The save button stays off until the text
        // changes, and saving writes both plants with their leading spaces removed.
        w.ChargeListe();
        QVERIFY(!w.Sauvegarder()->isEnabled());
        w.Vue()->append(QStringLiteral(" Tournesol"));
        QVERIFY(w.Sauvegarder()->isEnabled());
        QVERIFY(w.SauveListe());
        QCOMPARE(ListePlantes().value(0).plantes, (QStringList{"Colza (Brassica napus) $00C0F0", "Tournesol"}));
    }

    void entreesDeLaFenetrePrincipale()
    {
        TmainForm m;
        QAction* outils = Entree(m.menuBar()->actions(), QStringLiteral("&Outils"));
        QVERIFY(outils);
        QAction* agendas = Entree(outils->menu()->actions(), QStringLiteral("&Agendas apicoles"));
        QVERIFY(agendas);
        const QList<QAction*> e = agendas->menu()->actions();
        QVERIFY(Entree(e, QStringLiteral("&Agenda")));
        QVERIFY(Entree(e, QStringLiteral("Agenda apicole (global)")));
        // The submenu's entries open their windows as children of the main window, which findChild
        // then locates.
        Entree(e, QStringLiteral("&Mielées"))->trigger();
        QVERIFY(m.findChild<TFleurForm*>()->isVisible());
        Entree(e, QStringLiteral("Agenda apicole (global)"))->trigger();
        QVERIFY(m.findChild<TagGlobForm*>()->isVisible());
        QAction* bilans = Entree(m.menuBar()->actions(), QStringLiteral("&Bilans"));
        QAction* fleurs = Entree(bilans->menu()->actions(), QStringLiteral("Fleurs et miel"));
        QVERIFY(fleurs && fleurs->menu());
        // The "Fleurs et miel" submenu gets its entries when aboutToShow fires, so the signal is
        // emitted before they are read.
        emit fleurs->menu()->aboutToShow();
        QStringList textes;
        for (QAction* a : fleurs->menu()->actions())
            textes << a->text();
        QCOMPARE(textes, (QStringList{"&Constater une floraison", "&Modifier la liste de plantes",
                                      "&Ouvrir l'agenda de miélées"}));
    }
};
TAVORIN_TEST(TestFenetresAgenda)
#include "TestFenetresAgenda.moc"
