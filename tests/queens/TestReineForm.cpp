// The queen window offscreen: a save recolours the hive's disc in one undo
// step, a refusal changes nothing, a hatched cell opens as a virgin queen
// without writing, a sale logs the queen, the window follows its hive
// across undo, and the main window opens it from its entries.
#include "Exploitation.h"
#include "ScriptedDialogue.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "app/MainForm.h"
#include "core/Fenetres.h"
#include "model/OBox.h"
#include "model/PeintureCarte.h"
#include "queens/ReineForm.h"
#include "visits/VisitForm.h"
#include "settings/Config.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Builds an apiary named "Prairie" with two orphan hives, R1 and R2, whose TFigure objects are
// created with the box as parent and placed in its Ruches. Every queen slot that is not set below
// keeps 0xFFFF.
std::unique_ptr<TOBox> Prairie()
{
    auto box = std::make_unique<TOBox>();
    box->Nom = QStringLiteral("Prairie");
    for (const char* nom : {"R1", "R2"}) {
        auto* f = new TFigure(box.get());
        f->reSet(1);
        f->NomR = QString::fromLatin1(nom);
        f->BlocReine.fill(0xFFFF);
        // State 6 is the orphan state that the tests expect on opening: the title says "Pas de
        // reine" and the disc letter is "O".
        f->BlocReine[RnEtat] = 6;
        f->BlocReine[RnElevage] = 0;
        f->BlocReine[RnDrapeaux] = 0;
        box->Ruches.PlaceEnOrdre(f);
    }
    // Cleared so that each later check of Modified reflects only what the window did, not the
    // building of the hives.
    box->Modified = false;
    return box;
}

// Looks a hive up by name in a linear scan and returns nullptr if none matches. The tests call it
// again after an undo rather than keeping an old pointer.
TFigure* Ruche(TOBox& box, const QString& nom)
{
    for (TFigure* f : box.Ruches.Items)
        if (f->NomR == nom)
            return f;
    return nullptr;
}

// Converts a day number to a QDate with JourVersDate before putting it in the editor.
void Date(QDateEdit* d, TJourDate j)
{
    d->setDate(JourVersDate(j));
}

} // namespace

// Each slot drives a TReineForm through its widgets and then checks the hive's queen block, the
// undo count, the Modified flag and the messages that ScriptedDialogue captured.
class TestReineForm : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test. It resets the settings and fixes today at 15 June 2025, which the
    // tests rely on: the queen cell dated 10 June has hatched, and the sale is logged as "15/06".
    void init()
    {
        ReinitialiseTS();
        FixeDate(2025, 6, 15);
    }

    // An orphan hive gets a queen born in 2024: green disc "R", one undo
    // step, the apiary modified, the window closed; undo brings the orphan back.
    void validerColoreLeDisque()
    {
        ExploitationTest dossier;
        // The data folder must be ready before anything is saved into it.
        QVERIFY(dossier.prete());
        ScriptedDialogue ui;
        auto box = Prairie();
        TFigure* r1 = Ruche(*box, QStringLiteral("R1"));
        TReineForm w;
        QSignalSpy enregistree(&w, &TReineForm::Enregistree);
        w.Go(box.get(), r1);
        QVERIFY(w.isVisible());
        QCOMPARE(w.windowTitle(), QStringLiteral("Prairie - R1 : Pas de reine"));
        // With nothing changed, the main button only closes the window; changing the choice turns
        // it into "Valider/Fermer".
        QCOMPARE(w.bValider->text(), QStringLiteral("   Fermer"));
        QVERIFY(!w.edNumero->isVisible());
        QCOMPARE(DisqueDe(*r1, false).lettre, QStringLiteral("O"));

        QTest::mouseClick(w.rbAvecReine, Qt::LeftButton);
        Date(w.dtNaissance, J(2024, 5, 10));
        QCOMPARE(w.bValider->text(), QStringLiteral("Valider/Fermer"));
        QVERIFY(w.bAnnuler->isEnabled());
        QVERIFY(w.windowTitle().startsWith(QStringLiteral("Prairie - Reine de  R1 agée de ")));
        w.edNumero->setText(QStringLiteral("12"));
        // The undo count is taken before the click, so the later comparison with etapes + 1 proves
        // that the save added exactly one step.
        const int etapes = box->iUndo();
        QTest::mouseClick(w.bValider, Qt::LeftButton);

        QVERIFY(!w.isVisible());
        QCOMPARE(enregistree.size(), 1);
        QCOMPARE(int(r1->EtatReine()), 4);
        QCOMPARE(int(r1->BlocReine[RnNumero]), 12);
        // The expected background value is compared exactly as DisqueDe returns it.
        QCOMPARE(DisqueDe(*r1, false).fond, quint32(446476));
        QCOMPARE(DisqueDe(*r1, false).lettre, QStringLiteral("R"));
        QVERIFY(box->Modified);
        QCOMPARE(box->iUndo(), etapes + 1);
        QCOMPARE(ui.statuts().last(), QStringLiteral("Le numéro 12 n'est pas utilisé ailleurs"));

        // The hive is looked up again after Undo instead of reusing r1.
        QVERIFY(box->Undo());
        QCOMPARE(int(Ruche(*box, QStringLiteral("R1"))->EtatReine()), 6);
    }

    // A refused save shows why, keeps the window open and changes nothing.
    void refusNeChangeRien_data()
    {
        // choix is the id of a button in the window's m_choix group; naissance and marquage are
        // day numbers, and 0 means the marking date is left alone. The messages use "\r" as the
        // line break.
        QTest::addColumn<int>("choix");
        QTest::addColumn<int>("naissance");
        QTest::addColumn<int>("marquage");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("message");
        QTest::newRow("numéro 0") << 0 << int(J(2025, 5, 1)) << 0 << "0"
                                  << "Numéro incorrect \"0\"\r\rLe numéro de la reine doit être un\r"
                                     "nombre entier compris entre 1 et 65535\r\rImpossible de valider";
        QTest::newRow("marquée avant sa naissance") << 0 << int(J(2025, 5, 1)) << int(J(2025, 4, 1)) << ""
                                                    << "Marquage antérieur à la naissance\r\rImpossible de valider";
        QTest::newRow("cellule marquée") << 1 << int(J(2025, 6, 20)) << int(J(2025, 6, 1)) << ""
                                         << "Une cellule royale ne peut être marquée\r\rImpossible de valider";
        QTest::newRow("bourdonneuse datée") << 3 << int(J(2025, 5, 1)) << 0 << ""
                                            << "Date(s) superflue(s)\r\rImpossible de valider";
    }
    void refusNeChangeRien()
    {
        QFETCH(int, choix);
        QFETCH(int, naissance);
        QFETCH(int, marquage);
        QFETCH(QString, numero);
        QFETCH(QString, message);
        ScriptedDialogue ui;
        auto box = Prairie();
        TFigure* r1 = Ruche(*box, QStringLiteral("R1"));
        // The attribute string is set so the test can prove that a refusal leaves it untouched as
        // well.
        r1->attribRn = QStringLiteral("Douce`H24");
        // A copy of the whole block is taken here, so any change to any slot will make the
        // comparison fail.
        const auto avant = r1->BlocReine;
        TReineForm w;
        w.Go(box.get(), r1);
        QTest::mouseClick(w.m_choix->button(choix), Qt::LeftButton);
        Date(w.dtNaissance, TJourDate(naissance));
        if (marquage)
            Date(w.dtMarquage, TJourDate(marquage));
        w.edNumero->setText(numero);
        // Ticking this box must not reach the settings either: TS().ReinesEnBlanc stays false
        // after the refusal.
        w.cbBlanc->setChecked(true);
        QTest::mouseClick(w.bValider, Qt::LeftButton);
        QCOMPARE(ui.dernierTexte(), message);
        QVERIFY(w.isVisible());
        QVERIFY(r1->BlocReine == avant);
        QCOMPARE(r1->attribRn, QStringLiteral("Douce`H24"));
        QVERIFY(!box->Modified);
        QCOMPARE(box->iUndo(), 0);
        QVERIFY(!TS().ReinesEnBlanc);
        // Cancelled: still nothing written.
        QTest::mouseClick(w.bAnnuler, Qt::LeftButton);
        QVERIFY(!w.isVisible());
        QVERIFY(r1->BlocReine == avant);
    }

    // A queen cell whose date has passed opens as a virgin queen, told,
    // with changes pending but nothing written until "Valider".
    void celluleEclose()
    {
        ScriptedDialogue ui;
        auto box = Prairie();
        TFigure* r2 = Ruche(*box, QStringLiteral("R2"));
        // State 5 with a birth on 10 June: by 15 June the cell date has passed, so opening the
        // window turns it into a virgin queen.
        r2->BlocReine[RnEtat] = 5;
        r2->BlocReine[RnNaissance] = J(2025, 6, 10);
        const auto avant = r2->BlocReine;
        TReineForm w;
        w.Go(box.get(), r2);
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Une Nouvelle reine est née le 10/6/2025\r\rElle est marquée \"vierge\""));
        QVERIFY(w.rbAvecReine->isChecked());
        QVERIFY(w.cbVierge->isChecked());
        QCOMPARE(w.bValider->text(), QStringLiteral("Valider/Fermer"));
        // The marking date left at its minimum ends up as 0 in RnMarquage once the form is
        // validated.
        QVERIFY(w.dtMarquage->date() == w.dtMarquage->minimumDate());
        QVERIFY(r2->BlocReine == avant);
        QVERIFY(!box->Modified);
        // bValiderClick returns true when the save goes through; only now are the state, the disc
        // and the marking written.
        QVERIFY(w.bValiderClick());
        QCOMPARE(int(r2->EtatReine()), 0);
        QCOMPARE(DisqueDe(*r2, false).lettre, QStringLiteral("V"));
        QCOMPARE(int(r2->BlocReine[RnMarquage]), 0);
    }

    // "Vendre": No changes nothing; Yes orphans the hive and logs the sale.
    void vendre()
    {
        ExploitationTest dossier;
        QVERIFY(dossier.prete());
        ScriptedDialogue ui;
        auto box = Prairie();
        TFigure* r1 = Ruche(*box, QStringLiteral("R1"));
        // The queen is set up with state 4, a birth date, race and number; for these fields the
        // window shows the pedigree "B2412".
        r1->BlocReine[RnEtat] = 4;
        r1->BlocReine[RnNaissance] = J(2024, 5, 10);
        r1->BlocReine[RnRace] = 1;
        r1->BlocReine[RnNumero] = 12;
        const auto avant = r1->BlocReine;
        TReineForm w;
        w.Go(box.get(), r1);
        QCOMPARE(w.edPedigree->text(), QStringLiteral("B2412"));
        // The answer is scripted before the click so that the confirmation question receives it.
        ui.repond(RepNon);
        QTest::mouseClick(w.bVendre, Qt::LeftButton);
        QCOMPARE(ui.dernierTexte(), QStringLiteral("R1 sera orpheline.\rContinuer ?"));
        QVERIFY(r1->BlocReine == avant);
        // Answering No must not create the queen-sale file.
        QVERIFY(!QFile::exists(CheminVenteReines()));
        QCOMPARE(box->iUndo(), 0);

        ui.repond(RepOui);
        QTest::mouseClick(w.bVendre, Qt::LeftButton);
        QCOMPARE(int(r1->EtatReine()), 6);
        QCOMPARE(int(r1->BlocReine[RnNumero]), 0);
        QVERIFY(box->Modified);
        QCOMPARE(box->iUndo(), 1);
        QVERIFY(w.rbOrpheline->isChecked());
        // The log line's text ends with today's day and month taken from init.
        QVERIFY(Exploitation::Contenu(CheminVenteReines()).endsWith("   Reine B2412 issue de R1 vendue le 15/06 \xE0\r\n"));
    }

    // The window finds its hive again after undo replaced the hives, and
    // writes nothing once its apiary is closed.
    void suitSaRuche()
    {
        ScriptedDialogue ui;
        auto box = Prairie();
        TReineForm w;
        bool ouvert = true;
        // The callback lets the test report the apiary as closed without closing it.
        w.DocumentOuvert = [&](const TOBox*) { return ouvert; };
        w.Go(box.get(), Ruche(*box, QStringLiteral("R1")));
        QTest::mouseClick(w.rbAvecReine, Qt::LeftButton);
        // Do followed by Undo rebuilds the hives, so the window must find R1 again by its name.
        box->Do();
        QVERIFY(box->Undo());
        QVERIFY(w.bValiderClick());
        // State 10 is what a plain "with queen" save writes here, as in the main-window test.
        QCOMPARE(int(Ruche(*box, QStringLiteral("R1"))->EtatReine()), 10);

        w.Go(box.get(), Ruche(*box, QStringLiteral("R2")));
        QTest::mouseClick(w.rbBourdonneuse, Qt::LeftButton);
        ouvert = false;
        // With the apiary reported closed, the save returns false and hides the window, and R2
        // stays an orphan.
        QVERIFY(!w.bValiderClick());
        QVERIFY(!w.isVisible());
        QCOMPARE(int(Ruche(*box, QStringLiteral("R2"))->EtatReine()), 6);
    }

    // "Reine absente", the cause of few bees in the visit editor, opens the
    // queen window on the visited hive; another cause does not.
    void reineAbsente_data()
    {
        QTest::addColumn<int>("cause");
        QTest::addColumn<QStringList>("ouvertes");
        QTest::newRow("reine absente") << 1 << QStringList{QStringLiteral("R2")};
        QTest::newRow("reine déficiente") << 2 << QStringList{};
    }
    void reineAbsente()
    {
        QFETCH(int, cause);
        QFETCH(QStringList, ouvertes);
        ScriptedDialogue ui;
        QStringList vues;
        TFenetres f;
        // Records the name of each hive for which the queen window is asked for.
        f.Reine = [&](TFigure& r) { vues << r.NomR; };
        PoseFenetres(f);
        auto box = Prairie();
        TVisitForm form;
        QVERIFY(form.Go(u'e', J(2025, 6, 15), box.get(), Ruche(*box, QStringLiteral("R2"))));
        // The choice must be scripted before the population change that asks the question.
        ui.repondChoix(cause);
        form.cboxPopu->setCurrentIndex(1);
        PoseFenetres({});
        QCOMPARE(vues, ouvertes);
    }

    // The main window opens it from logic, the hive menu and the "Reine"
    // button, on the hive asked for.
    void depuisLaFenetrePrincipale()
    {
        ExploitationTest dossier;
        QVERIFY(dossier.prete());
        // Writes an apiary holding A1 and A2; with DernierRucher set, the main window opens it in
        // Go.
        Exploitation::Ecrit(QStringLiteral("Prairie"), {QStringLiteral("A1"), QStringLiteral("A2")});
        TS().DernierRucher = QStringLiteral("Prairie");
        ScriptedDialogue ui;
        TmainForm m;
        m.Go();
        TOBox* doc = m.Classeur().Courant();
        QVERIFY(doc);
        TFigure* a2 = doc->Ruches.GetByName(QStringLiteral("A2"));
        QVERIFY(a2);
        Fenetre::Reine(*a2);
        // The queen window is created as a child of the main window, which is why findChild can
        // find it.
        TReineForm* w = m.findChild<TReineForm*>();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->NomRuche, QStringLiteral("A2"));
        w->close();

        TFigure* a1 = doc->Ruches.GetByName(QStringLiteral("A1"));
        // Makes A1 the current hive; the menu action opens the window on that hive.
        doc->SetFCour(a1);
        QAction* caracteriser = nullptr;
        // The menu and action are matched by their visible text, mnemonic ampersands included.
        for (QMenu* menu : m.findChildren<QMenu*>())
            if (menu->title() == QStringLiteral("Re&ine(s)"))
                for (QAction* a : menu->actions())
                    if (a->text() == QStringLiteral("&Caractériser la reine"))
                        caracteriser = a;
        QVERIFY(caracteriser);
        caracteriser->trigger();
        // The same window object w is reused and retargeted to A1, not created anew.
        QVERIFY(w->isVisible());
        QCOMPARE(w->NomRuche, QStringLiteral("A1"));
        QVERIFY(w->windowTitle().contains(QStringLiteral("A1")));

        // A change saved redraws and enables saving.
        QTest::mouseClick(w->rbAvecReine, Qt::LeftButton);
        QVERIFY(w->bValiderClick());
        QCOMPARE(int(a1->EtatReine()), 10);
        QVERIFY(doc->Modified);

        w->close();
        // The toolbar action is found by its object name and opens the current hive A1.
        QAction* bouton = m.findChild<QAction*>(QStringLiteral("BoutonReine"));
        QVERIFY(bouton);
        bouton->trigger();
        QVERIFY(w->isVisible());
        QCOMPARE(w->NomRuche, QStringLiteral("A1"));
        w->close();
    }
};

// Registers the class with the test runner; the moc include is required because the Q_OBJECT class
// is declared in this .cpp file.
TAVORIN_TEST(TestReineForm)
#include "TestReineForm.moc"
