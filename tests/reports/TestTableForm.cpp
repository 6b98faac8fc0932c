// The tabular reports' window: built and shown for each mode, the check
// list and the period menu rebuilding the report, the contents leading to
// their section, the paging switch, the browser and save copies, the
// opacity; and the main window's "Bilans" entries that open it.
#include "../dialogs/Modal.h"
#include "Exploitation.h"
#include "ScriptedDialogue.h"
#include "TableauxDonnees.h"
#include "TestRegistry.h"
#include "app/MainForm.h"
#include "core/Fenetres.h"
#include "documents/Classeur.h"
#include "platform/Plateforme.h"
#include "reports/RichTextView.h"
#include "reports/TableForm.h"
#include "settings/Config.h"
#include "settings/ReglesOptions.h"

#include <QDialog>
#include <QDockWidget>
#include <QFile>
#include <QTreeWidget>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>

using namespace TableauxDonnees;

namespace {

// First push button anywhere under w whose caption matches exactly; nullptr when none does.
QPushButton* Bouton(QWidget& w, const QString& texte)
{
    for (QPushButton* b : w.findChildren<QPushButton*>())
        if (b->text() == texte)
            return b;
    return nullptr;
}

// Reads the whole file as Latin-1; when the file cannot be opened it returns an empty string, so
// the contains checks fail instead of reading nothing.
QString Lu(const QString& chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.readAll());
}

// Searches only the menu's direct actions, matching the text with its & mnemonic.
QAction* Entree(QMenu* m, const QString& texte)
{
    for (QAction* a : m->actions())
        if (a->text() == texte)
            return a;
    return nullptr;
}

} // namespace

class TestTableForm : public QObject {
    Q_OBJECT
private slots:
    // One window driven through the register, actions and queens modes, with the URL opener and
    // the help hook replaced by recorders.
    void fenetre()
    {
        ExploitationTest ex;
        QVERIFY(ex.prete());
        Donnees();
        ScriptedDialogue ui;
        QList<QUrl> urls;
        // The opener records each URL and reports success, so "Naviguer" launches nothing and the
        // test sees which file was opened.
        Plateforme::PoseOuvreurAdresses([&](const QUrl& u) {
            urls << u;
            return true;
        });
        QStringList aides;
        TFenetres fenetres;
        fenetres.Aide = [&](const QString& page) { aides << page; };
        PoseFenetres(fenetres);
        // The destructor puts back empty hooks whenever the function ends, an early return from a
        // failed check included, so no later test calls a lambda that captures locals that no
        // longer exist.
        struct Remet {
            ~Remet()
            {
                PoseFenetres({});
                Plateforme::PoseOuvreurAdresses({});
            }
        } remet;

        TTableForm f;
        int declarer = 0;
        f.DeclarerIntervenants = [&] { ++declarer; };
        // RepOui answers the question about undeclared people, and Go then calls
        // DeclarerIntervenants, counted once.
        ui.repond(RepOui);
        QVERIFY(f.Go(TableauRegistre));
        QVERIFY(f.isVisible());
        QCOMPARE(declarer, 1);
        QCOMPARE(f.windowTitle(), QStringLiteral("Rapport d'élevage"));
        for (const QString& b : {"Pages", "Sauvegarder", "Naviguer", "Aperçu impression", "Imprimer", "+", "-", "Aide", "Fermer"})
            QVERIFY2(Bouton(f, b) && Bouton(f, b)->isVisible(), qPrintable(QString(b)));
        QVERIFY(f.BoutonPeriode()->isVisible());
        // Six sections in the check list; row 2 is the diseases section, whose index matches
        // Coches in the checks below.
        QCOMPARE(f.Liste()->count(), 6);
        QVERIFY(f.Liste()->isVisible());
        QCOMPARE(f.Liste()->item(2)->text(), QStringLiteral("Maladies et soins"));
        QVERIFY(f.Navigateur()->toPlainText().contains(QStringLiteral("Maladies et soins en 2024")));
        QVERIFY(f.Sommaire()->toPlainText().contains(QStringLiteral("Sommaire du rapport")));
        QVERIFY(f.Sommaire()->toPlainText().contains(QStringLiteral("Maladies et soins en 2025")));
        // The window as the tests see it, for a person to look at.
        if (const QByteArray dossier = qgetenv("TAVORIN_CAPTURE_TABLEAUX"); !dossier.isEmpty())
            f.grab().save(QString::fromLocal8Bit(dossier) + QStringLiteral("/tableaux.png"));

        // Unchecking a section rebuilds without it.
        f.Liste()->item(2)->setCheckState(Qt::Unchecked);
        // Changing the check state rebuilds at once, so the navigator and the contents already
        // lack the section on the next line.
        QVERIFY(!f.Tableaux().Coches.at(2));
        QVERIFY(!f.Navigateur()->toPlainText().contains(QStringLiteral("Maladies et soins en 2024")));
        QVERIFY(!f.Sommaire()->toPlainText().contains(QStringLiteral("Maladies et soins")));
        f.Liste()->item(2)->setCheckState(Qt::Checked);
        QVERIFY(f.Navigateur()->toPlainText().contains(QStringLiteral("Maladies et soins en 2024")));

        // The period menu: its last choice keeps this year only.
        const QList<QAction*> periodes = f.BoutonPeriode()->menu()->actions();
        // Five choices, from 2021-2025 down to 2025 alone; triggering one rebuilds and sets
        // FirstYear, and the first is triggered again so that later steps see 2024.
        QCOMPARE(periodes.size(), 5);
        QCOMPARE(periodes.first()->text(), QStringLiteral("2021 à 2025"));
        QCOMPARE(periodes.last()->text(), QStringLiteral("2025"));
        periodes.last()->trigger();
        QCOMPARE(f.Tableaux().FirstYear, 2025);
        QVERIFY(!f.Navigateur()->toPlainText().contains(QStringLiteral("Maladies et soins en 2024")));
        QVERIFY(f.Navigateur()->toPlainText().contains(QStringLiteral("Maladies et soins en 2025")));
        periodes.first()->trigger();
        QCOMPARE(f.Tableaux().FirstYear, 2021);

        // A click on a contents line beyond column 4 leads to its section.
        int ligne = -1;
        for (int i = 0; i < f.Tableaux().Sommaire.size(); ++i)
            if (f.Tableaux().Sommaire.at(i).endsWith(QStringLiteral("Mouvement des hausses en 2025")))
                ligne = i;
        QVERIFY(ligne > 0);
        // A smaller window makes the document taller than the browser, so a jump to a late section
        // moves the scroll bar past 0.
        f.resize(900, 500);
        // Column 12 lies beyond column 4 and gives the section's anchor; column 1 gives the page
        // anchor "Pge…".
        QCOMPARE(f.ClicSommaire(ligne, 12), TslHtml::Symbolise(QStringLiteral("Mouvement des hausses en 2025")));
        QVERIFY(f.Navigateur()->verticalScrollBar()->value() > 0);
        QVERIFY(f.ClicSommaire(ligne, 1).startsWith(QStringLiteral("Pge")));

        // "Pages" off: no page header, the caption struck through.
        QVERIFY(f.Tableaux().swb.Text().contains(QStringLiteral("- Page 2/")));
        // Paging on, page 2's header is present; a click rebuilds without page headers and strikes
        // the caption through, and a second click restores both.
        QTest::mouseClick(Bouton(f, QStringLiteral("Pages")), Qt::LeftButton);
        QVERIFY(!f.Tableaux().swb.Text().contains(QStringLiteral("- Page ")));
        QVERIFY(Bouton(f, QStringLiteral("Pages"))->font().strikeOut());
        QTest::mouseClick(Bouton(f, QStringLiteral("Pages")), Qt::LeftButton);
        QVERIFY(!Bouton(f, QStringLiteral("Pages"))->font().strikeOut());

        // "Naviguer": "Rapport.htm" in the data folder, opened.
        QTest::mouseClick(Bouton(f, QStringLiteral("Naviguer")), Qt::LeftButton);
        // "Naviguer" writes Rapport.htm in the data root and hands exactly one local-file URL to
        // the opener.
        const QString rapport = RacineDonnees() + QStringLiteral("Rapport.htm");
        QCOMPARE(urls, QList<QUrl>{QUrl::fromLocalFile(rapport)});
        QVERIFY(Lu(rapport).contains(QStringLiteral("Mouvement des hausses en 2025")));
        QVERIFY(Lu(rapport).endsWith(QStringLiteral("</body>\r\n</html>\r\n")));
        // "Sauvegarder": ".html" added to a name without one.
        QCOMPARE(f.Sauvegarde(ex.chemin(QStringLiteral("registre"))), ex.chemin(QStringLiteral("registre.html")));
        QCOMPARE(Lu(ex.chemin(QStringLiteral("registre.html"))).count(QStringLiteral("</html>")), 1);

        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(ex.chemin(QStringLiteral("registre.pdf")));
        f.Imprime(printer);
        // The PDF's size above 1000 bytes is a rough sign that pages were drawn.
        QVERIFY(QFileInfo(ex.chemin(QStringLiteral("registre.pdf"))).size() > 1000);

        // "+" and "-": the opacity by tens, between 100 and 255.
        QTest::mouseClick(Bouton(f, QStringLiteral("+")), Qt::LeftButton);
        QCOMPARE(f.Alpha(), 255);
        QTest::mouseClick(Bouton(f, QStringLiteral("-")), Qt::LeftButton);
        QCOMPARE(f.Alpha(), 245);
        for (int i = 0; i < 20; ++i)
            f.Opacite(-10);
        QCOMPARE(f.Alpha(), 100);

        QTest::mouseClick(Bouton(f, QStringLiteral("Aide")), Qt::LeftButton);
        QCOMPARE(aides, QStringList{QStringLiteral("Tableaux")});

        // The actions summary: its columns in the list, no period.
        QVERIFY(f.Go(TableauActions, QStringLiteral("Bois")));
        QCOMPARE(f.windowTitle(), QStringLiteral("Résumé des actions"));
        QCOMPARE(f.Liste()->item(5)->text(), QStringLiteral("Evênements royal"));
        QVERIFY(!f.BoutonPeriode()->isVisible());
        QVERIFY(f.Navigateur()->toPlainText().contains(QStringLiteral("+2LNA")));
        // The queens state: no list.
        QVERIFY(f.Go(TableauReines, QStringLiteral("Bois")));
        QVERIFY(!f.Liste()->isVisible());
        QVERIFY(f.Navigateur()->toPlainText().contains(QStringLiteral("Carnica")));

        QTest::mouseClick(Bouton(f, QStringLiteral("Fermer")), Qt::LeftButton);
        QVERIFY(!f.isVisible());
    }

    // "Bilans": the register, the queens state and the actions summary of
    // the current apiary, the people involved (the exploitation sheet).
    void menu()
    {
        ExploitationTest ex;
        QVERIFY(ex.prete());
        Donnees();
        ScriptedDialogue ui;
        TmainForm w;
        // The Bilans menu is found by its caption with the & mnemonic.
        QMenu* bilans = nullptr;
        for (QAction* a : w.menuBar()->actions())
            if (a->text() == QStringLiteral("&Bilans"))
                bilans = a->menu();
        QVERIFY(bilans);
        QAction* registre = Entree(bilans, QStringLiteral("&Construire un rapport d'élevage"));
        QAction* reines = Entree(bilans, QStringLiteral("&Etat des reines"));
        QAction* intervenants = Entree(bilans, QStringLiteral("&Intervenants"));
        QAction* actions = Entree(bilans, QStringLiteral("Résumé des actions"));
        QVERIFY(registre && reines && intervenants && actions);

        // The people involved are not declared: the question, then, on
        // Oui, the preferences on the beekeeper's page.
        ui.repond(RepOui);
        QString titre;
        int page = -1;
        // For the dialog shown during the trigger, the callback records its title and the current
        // tab of its "Pages" widget, then rejects it so that trigger() returns.
        SurModal([&](QWidget* m) {
            titre = m->windowTitle();
            if (auto* p = m->findChild<QTabWidget*>(QStringLiteral("Pages")))
                page = p->currentIndex();
            qobject_cast<QDialog*>(m)->reject();
        });
        registre->trigger();
        QCOMPARE(titre, QStringLiteral("Options générales"));
        QCOMPARE(page, int(Options::PageApiculteur));
        // The main form's one report window; the same pointer serves every later entry, each of
        // which reopens it in a new mode.
        TTableForm* f = w.FenetreTableaux();
        QVERIFY(f->isVisible());
        QCOMPARE(f->Tableaux().Mode, int(TableauRegistre));
        const QList<ScriptedDialogue::Echange> messages = ui.echanges(QStringLiteral("Message"));
        QVERIFY(!messages.isEmpty());
        QVERIFY(messages.last().text.startsWith(QStringLiteral("Les intervenants sur les ruchers doivent")));
        f->close();

        intervenants->trigger();
        QVERIFY(f->isVisible());
        QCOMPARE(f->Tableaux().Mode, int(TableauExploitation));
        QVERIFY(f->Navigateur()->toPlainText().contains(QStringLiteral("Caractéristiques de l'exploitation en 2025")));
        f->close();

        // Without an apiary open, the queens state and the actions ask for one.
        const int avant = int(ui.echanges(QStringLiteral("Message")).size());
        reines->trigger();
        QVERIFY(!f->isVisible());
        QCOMPARE(ui.echanges(QStringLiteral("Message")).size(), avant + 1);
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Ouvrir d'abord un rucher de l'année."));

        // Loading "Bois" into the binder gives the queens state and the actions summary their
        // apiary.
        QVERIFY(w.Classeur().Charge(QStringLiteral("Bois")));
        reines->trigger();
        QVERIFY(f->isVisible());
        QCOMPARE(f->Tableaux().Mode, int(TableauReines));
        QCOMPARE(f->Tableaux().Rucher, QStringLiteral("Bois"));
        QVERIFY(f->Navigateur()->toPlainText().contains(QStringLiteral("Carnica")));
        actions->trigger();
        QCOMPARE(f->Tableaux().Mode, int(TableauActions));
        QVERIFY(f->Navigateur()->toPlainText().contains(QStringLiteral("+2CC")));
        f->close();

        // The exploitation node of the tree opens the sheet.
        QTreeWidget* arbre = nullptr;
        // The tree is the widget of the dock titled "Exploitation"; Actualiser fills it before its
        // first node is clicked.
        for (QDockWidget* d : w.findChildren<QDockWidget*>())
            if (d->windowTitle() == QStringLiteral("Exploitation"))
                arbre = qobject_cast<QTreeWidget*>(d->widget());
        QVERIFY(arbre);
        w.Actualiser();
        QVERIFY(arbre->topLevelItemCount() > 0);
        emit arbre->itemClicked(arbre->topLevelItem(0), 0);
        QVERIFY(f->isVisible());
        QCOMPARE(f->Tableaux().Mode, int(TableauExploitation));
        f->close();

        // A modified apiary: Annuler builds nothing.
        w.Classeur().Courant()->Modified = true;
        ui.repond(RepAnnuler);
        actions->trigger();
        QVERIFY(!f->isVisible());
        QVERIFY(ui.dernierTexte().startsWith(QStringLiteral("Les bilans utilisent les données")));
    }
};

TAVORIN_TEST(TestTableForm)
#include "TestTableForm.moc"
