// The visit editor offscreen: a new visit entered, saved and found in the
// apiary file; a modification; the date and count checks; a history.
#include "Exploitation.h"
#include "Fabrique.h"
#include "RucherTest.h"
#include "ScriptedDialogue.h"
#include "TestRegistry.h"
#include "settings/Config.h"
#include "settings/Dossiers.h"
#include "reports/RichTextView.h"
#include "visits/Historiques.h"
#include "visits/VisitForm.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

namespace {
// D is the visit day every test uses; J takes year, month and day, so this is 15 June 2025.
const TJourDate D = J(2025, 6, 15);
}

// Each test slot gets its own ExploitationTest from init and loses it in cleanup, so no test
// starts with what another left behind.
class TestVisitForm : public QObject {
    Q_OBJECT

    ExploitationTest* m_dossier = nullptr;

private slots:
    void init()
    {
        // Built with SansDossiers; if prete() is false, the QVERIFY in init fails the test before
        // its body runs.
        m_dossier = new ExploitationTest(ExploitationTest::SansDossiers);
        QVERIFY(m_dossier->prete());
    }
    void cleanup()
    {
        // Deleted and set back to null so the next init starts from nothing.
        delete m_dossier;
        m_dossier = nullptr;
    }

    // Mode "e": controls set, the synthesis follows, the save stores the
    // visit, which is in the file once the apiary is saved.
    void nouvelleVisiteEnregistree()
    {
        // The ScriptedDialogue must exist before the form so the form's dialogs are recorded; the
        // test ends by checking that no "Message" exchange was recorded.
        ScriptedDialogue ui;
        auto box = RucherTest();
        TFigure* r1 = Ruche(*box, QStringLiteral("R1"));
        TVisitForm form;
        // Mode 'e' on day D for R1: Go returns true when the form opens. The search bar is hidden,
        // the bees page is enabled and the save stays disabled until a control changes.
        QVERIFY(form.Go(u'e', D, box.get(), r1));
        QVERIFY(form.isVisible());
        QVERIFY(!form.BarreRecherche->isVisible());
        QVERIFY(form.Pages->widget(TVisitForm::PgAbeilles)->isEnabled());
        QVERIFY(!form.bEnreg->isEnabled());
        QCOMPARE(form.windowTitle(), QStringLiteral("\"Les Prés\" - Visite de R1"));

        // Population index 3, the queen item at row 1 and a weight of 40. The population line
        // shows in the synthesis at once, while the typed weight needs QTRY.
        form.cboxPopu->setCurrentIndex(3);
        form.ccRnBox->item(1)->setCheckState(Qt::Checked);
        form.edPoids->setText(QStringLiteral("40"));
        QVERIFY(form.bEnreg->isEnabled());
        QVERIFY(form.Texte().contains(QStringLiteral("    Population: Normale")));
        // Typed text is taken after a short delay.
        QTRY_VERIFY(form.Texte().contains(QStringLiteral("    Poids: 40 kg")));

        // After the save the button is disabled again and the hive chooser no longer offers R1.
        // The apiary is marked Modified.
        QTest::mouseClick(form.bEnreg, Qt::LeftButton);
        QVERIFY(form.Texte().contains(QStringLiteral("Visite de R1 enregistrée.\nVous pouvez fermer ou passer à une autre ruche.")));
        QVERIFY(!form.bEnreg->isEnabled());
        QVERIFY(form.cboxRuche->isEnabled());
        QCOMPARE(form.cboxRuche->findText(QStringLiteral("R1")), -1);
        QVERIFY(box->Modified);
        QCOMPARE(int(r1->EtatReine()), 10);

        // Saving to "Actuel" and loading into a fresh TOBox proves the visit reached the file, not
        // only memory.
        const QString fichier = m_dossier->chemin(QStringLiteral("Actuel"));
        QVERIFY(box->SaveToFile(fichier));
        TOBox lu;
        // LoadFromFile returns 1 when the file loads.
        QCOMPARE(lu.LoadFromFile(fichier), 1);
        TFigure* r = Ruche(lu, QStringLiteral("R1"));
        QVERIFY(r);
        TVisite v;
        // vGet returns 0 when a visit is found on D.
        QCOMPARE(r->Visites.vGet(D, v), 0);
        // Slot db[25] holds the population index 3 and dw[6] the weight 40. dw[1] is 2 because
        // checking queen row 1 sets bit 1 (1 << 1).
        QCOMPARE(int(v.VisData.db[25]), 3);
        QCOMPARE(int(v.VisData.dw[6]), 40);
        QCOMPARE(int(v.VisData.dw[1]), 2);
        // D is the only date in DatesVisit, and R12, which was not visited, stays empty.
        QCOMPARE(lu.DatesVisit.Items, QList<TJourDate>{D});
        QVERIFY(Ruche(lu, QStringLiteral("R12"))->vide());
        QVERIFY(ui.echanges(QStringLiteral("Message")).isEmpty());
    }

    // Mode "m" shows the stored visit; a change enables the save, which
    // replaces it and closes the window.
    void modification()
    {
        ScriptedDialogue ui;
        auto box = RucherTest();
        TFigure* r1 = Ruche(*box, QStringLiteral("R1"));
        // FabriqueVisite takes a slot spec, tokens, a remark and a date. The form reads the slots
        // back: b25=3 gives population index 3, b20=1 gives sky index 1, and w9=2 gives the food
        // quantity "2".
        r1->EnregistreVisite(FabriqueVisite(QStringLiteral("b25=3 b20=1 w9=2 b12=0"), {}, QStringLiteral("Calmes"), D));
        TVisitForm form;
        QVERIFY(form.Go(u'm', D, box.get(), r1));
        QCOMPARE(form.cboxPopu->currentIndex(), 3);
        QCOMPARE(form.cboxCiel->currentIndex(), 1);
        QCOMPARE(form.edNourQuant->text(), QStringLiteral("2"));
        QCOMPARE(form.Texte().split(u'\n').value(0), QStringLiteral("Modification de la visite de R1 le 15 Juin 2025"));
        QVERIFY(!form.bEnreg->isEnabled());
        // In mode 'm' the date is locked and nothing can be saved before a change.
        QVERIFY(!form.mjDate->isEnabled());

        // Population index 4 enables the save. The click closes the window and replaces the stored
        // visit: b20 and the remark are kept, and the count stays 1.
        form.cboxPopu->setCurrentIndex(4);
        QVERIFY(form.bEnreg->isEnabled());
        QTest::mouseClick(form.bEnreg, Qt::LeftButton);
        QVERIFY(!form.isVisible());
        TVisite v;
        r1->Visites.vGet(D, v);
        QCOMPARE(int(v.VisData.db[25]), 4);
        QCOMPARE(int(v.VisData.db[20]), 1);
        QCOMPARE(v.GetRem(), QStringLiteral("Calmes"));
        QCOMPARE(r1->Visites.Count(), 1);
    }

    // "Supprimer" on the rearing page forgets the session; the hive's
    // rearing mark goes with the saved visit, not before.
    void elevageOublie()
    {
        ScriptedDialogue ui;
        auto box = RucherTest();
        TFigure* r1 = Ruche(*box, QStringLiteral("R1"));
        // The rearing mark is set to D, and the visit carries an "E" token whose graft count 30
        // shows in edNGreff.
        r1->BlocReine[RnElevage] = D;
        r1->EnregistreVisite(FabriqueVisite(QStringLiteral("b25=3"), {QStringLiteral("E=0 1 %1 12 30 _ _ _").arg(D)},
                                            QStringLiteral("Calmes"), D));
        TVisitForm form;
        QVERIFY(form.Go(u'm', D, box.get(), r1));
        QCOMPARE(form.edNGreff->text(), QStringLiteral("30"));
        // The click alone leaves the mark at D. Only the save that follows empties the E token and
        // sets the mark to 0.
        form.bNoElev->click();
        QCOMPARE(int(r1->BlocReine[RnElevage]), int(D));
        form.cboxPopu->setCurrentIndex(4);
        QTest::mouseClick(form.bEnreg, Qt::LeftButton);
        TVisite v;
        r1->Visites.vGet(D, v);
        QCOMPARE(v.GetToken(QLatin1Char('E')), QString());
        QCOMPARE(int(r1->BlocReine[RnElevage]), 0);
    }

    void modificationSansVisite()
    {
        ScriptedDialogue ui;
        auto box = RucherTest();
        TVisitForm form;
        // There is no visit on 14 June, so Go returns false and the last dialog names the hive and
        // the date, using "\r" as its line break.
        QVERIFY(!form.Go(u'm', J(2025, 6, 14), box.get(), Ruche(*box, QStringLiteral("R1"))));
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Aucune visite n'a été trouvée pour R1 le 14/6/2025\rImpossible de continuer"));
    }

    // A new visit on a day that has one: "Autre date" locks the controls
    // until another date is chosen.
    void autreDate()
    {
        ScriptedDialogue ui;
        auto box = RucherTest();
        TFigure* r1 = Ruche(*box, QStringLiteral("R1"));
        r1->EnregistreVisite(FabriqueVisite(QStringLiteral("b25=3"), {}, {}, D));
        TVisitForm form;
        // Scripted before Go, because Go asks the choice when D already has a visit. Answer 2
        // locks the pages and enables the date.
        ui.repondChoix(2);
        QVERIFY(form.Go(u'e', D, box.get(), r1));
        QVERIFY(!form.Pages->widget(TVisitForm::PgAbeilles)->isEnabled());
        QVERIFY(form.mjDate->isEnabled());
        // Picking 16 June unlocks the pages. The count still being 1 shows that nothing was saved.
        form.mjDate->setDate(QDate(2025, 6, 16));
        QVERIFY(form.Pages->widget(TVisitForm::PgAbeilles)->isEnabled());
        QCOMPARE(r1->Visites.Count(), 1);
    }

    // Removing two bodies from a hive of one is refused and the choice cleared.
    void corpsRefuses()
    {
        ScriptedDialogue ui;
        auto box = RucherTest();
        TVisitForm form;
        QVERIFY(form.Go(u'e', D, box.get(), Ruche(*box, QStringLiteral("R1"))));
        // Index 5 asks to remove 2 bodies from R1. The refusal is shown and the choice is cleared
        // to -1.
        form.cboxCorps->setCurrentIndex(5);
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Impossible de retirer 2 corps à R1"));
        QCOMPARE(form.cboxCorps->currentIndex(), -1);
        // Index 0 is accepted: the evolution labels show 1 and 2 and the form moves to the hive
        // page.
        form.cboxCorps->setCurrentIndex(0);
        QCOMPARE(form.EvolLab[0]->text(), QStringLiteral("1"));
        QCOMPARE(form.EvolLab[3]->text(), QStringLiteral("2"));
        QCOMPARE(form.Pages->currentIndex(), int(TVisitForm::PgRuche));
    }

    // Rules applied while entering: population questions, brood
    // consistency, the stop of a slow treatment.
    void reglesDeSaisie()
    {
        ScriptedDialogue ui;
        auto box = RucherTest();
        TFigure* r1 = Ruche(*box, QStringLiteral("R1"));
        // A visit on 1 May with b14=5, b13=4 and w7=2 is the earlier slow treatment that the form
        // finds later. idRempliss starts at 4, so its reset to 0 can be seen.
        r1->EnregistreVisite(FabriqueVisite(QStringLiteral("b14=5 b13=4 w7=2"), {}, {}, J(2025, 5, 1)));
        r1->idRempliss = 4;
        TVisitForm form;
        QVERIFY(form.Go(u'e', D, box.get(), r1));

        // Both answers are queued before the change: yes to the first question, then choice 1 of
        // the cause list. Counting from 0, that is "Plus de nourriture", which the note records as
        // "Famine".
        ui.repond(RepOui);
        ui.repondChoix(1);
        form.cboxPopu->setCurrentIndex(0);
        QCOMPARE(ui.echanges(QStringLiteral("Choisir")).value(0).text,
                 QStringLiteral("Avez-vous une idée de la cause\rde cette mortalité ?\n"
                                "Non|Plus de nourriture|Mycose|Loque américaine|Loque Européenne|Intoxication|Autre|"));
        QCOMPARE(form.NoteMemo->toPlainText(), QStringLiteral("Colonie morte : Famine"));

        // Brood rules: checking row 6 unchecks row 0. With rows 7 and 3 checked, checking row 5
        // leaves row 5 checked and rows 3 and 7 unchecked.
        form.ccCouvBox->item(0)->setCheckState(Qt::Checked);
        form.ccCouvBox->item(6)->setCheckState(Qt::Checked);
        QCOMPARE(form.ccCouvBox->item(0)->checkState(), Qt::Unchecked);
        form.ccCouvBox->item(7)->setCheckState(Qt::Checked);
        form.ccCouvBox->item(3)->setCheckState(Qt::Checked);
        form.ccCouvBox->item(5)->setCheckState(Qt::Checked);
        QCOMPARE(form.ccCouvBox->item(3)->checkState(), Qt::Unchecked);
        QCOMPARE(form.ccCouvBox->item(5)->checkState(), Qt::Checked);
        QCOMPARE(form.ccCouvBox->item(7)->checkState(), Qt::Unchecked);

        // The yes answers the question about discolouring the frame. The earlier treatment's
        // disease 5, medicine 4 and dose "2" are copied, idRempliss drops to 0, and the synthesis
        // shows the stop.
        ui.repond(RepOui);
        form.cboxTraitAction->setCurrentIndex(1);
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Traitement lent Varroase trouvé le 1/5/2025\r\r"
                                                   "Décolorer l'encadrement de R1 maintenant ?"));
        QCOMPARE(form.cboxMaladie->currentIndex(), 5);
        QCOMPARE(form.cboxMedic->currentIndex(), 4);
        QCOMPARE(form.edDoseTrait->text(), QStringLiteral("2"));
        QCOMPARE(int(r1->idRempliss), 0);
        QVERIFY(form.Texte().contains(QStringLiteral("Arret du traitement Varroase")));
    }

    // The varroa fall is judged against the month's thresholds.
    void evaluationVarroa()
    {
        ScriptedDialogue ui;
        auto box = RucherTest();
        TVisitForm form;
        QVERIFY(form.Go(u'e', D, box.get(), Ruche(*box, QStringLiteral("R1"))));
        // The days default to "7". 70 varroas over 7 days gives 10 per day, judged urgent; 3 over
        // 7 gives 0,43, with a decimal comma, judged tolerable. QTRY waits for the delayed reading
        // of typed text.
        QCOMPARE(form.edJourVar->text(), QStringLiteral("7"));
        form.edVarroas->setText(QStringLiteral("70"));
        QTRY_VERIFY(!form.infestVarLab->isHidden());
        QCOMPARE(form.infestVarLab->text(), QStringLiteral("10 varroa(s) par jour\nTrop de varroas\nIl faut traiter d'urgence"));
        form.edVarroas->setText(QStringLiteral("3"));
        QTRY_COMPARE(form.infestVarLab->text(), QStringLiteral("0,43 varroa(s) par jour\nInfestation tolérable"));
    }

    // After a save the chooser passes to another hive, the remarks emptied;
    // "other hives" with none chosen says so.
    void rucheSuivante()
    {
        ScriptedDialogue ui;
        auto box = RucherTest();
        TVisitForm form;
        // The chooser stub returns an empty list only for the question "X" with exactly two hives.
        // Any other call gets back every hive it was offered.
        form.ChoixRuches = [](const QString& question, const QStringList& ruches) {
            return question == u"X" && ruches.size() == 2 ? QStringList() : ruches;
        };
        QVERIFY(form.Go(u'e', D, box.get(), Ruche(*box, QStringLiteral("R1"))));
        form.NoteMemo->setPlainText(QStringLiteral("Calmes"));
        // The typed remark reaches the form only after the delay, so the save is awaited with
        // QTRY.
        QTRY_VERIFY(form.bEnreg->isEnabled());
        // Enregistrer(1) is called directly; the text then reports that no target hive was added,
        // before the saved notice.
        QVERIFY(form.Enregistrer(1).etat == Sauvegarde::Enregistree);
        QVERIFY(form.Texte().contains(QStringLiteral("\nAucune ruche-cible n'est ajoutée\n\nVisite de R1 enregistrée.\n"
                                                     "Choisir les ruches-cible...")));
        const int i = form.cboxRuche->findText(QStringLiteral("R12"));
        QVERIFY(i >= 0);
        // Emitting activated acts as a user pick. The title and FCour move to R12, R1 leaves the
        // chooser, the remarks are emptied and the date stays 15 June.
        emit form.cboxRuche->activated(i);
        QCOMPARE(form.windowTitle(), QStringLiteral("\"Les Prés\" - Visite de R12"));
        QCOMPARE(box->FCour, Ruche(*box, QStringLiteral("R12")));
        QCOMPARE(form.cboxRuche->findText(QStringLiteral("R1")), -1);
        QVERIFY(form.NoteMemo->toPlainText().isEmpty());
        QVERIFY(form.Pages->widget(TVisitForm::PgAbeilles)->isEnabled());
        QCOMPARE(form.mjDate->date(), QDate(2025, 6, 15));
    }

    // A history: no entry panel, the search bar, the apiary's visits.
    void historique()
    {
        auto box = RucherTest();
        Ruche(*box, QStringLiteral("R12"))->EnregistreVisite(FabriqueVisite(QStringLiteral("b25=3"), {}, {}, D));
        TVisitForm form;
        // Mode 'c', with date 0 and no hive, opens a history. Its text equals the lines of
        // HistComplet(*box, 0) joined by '\n'.
        QVERIFY(form.Go(u'c', 0, box.get(), nullptr));
        QVERIFY(!form.Panneau->isVisible());
        QVERIFY(form.BarreRecherche->isVisible());
        QCOMPARE(form.Texte(), HistComplet(*box, 0).join(u'\n'));
        form.cboxSearch->setEditText(QStringLiteral("Normale"));
        // Return in the search box selects the found text in VisitMemo and puts the search at the
        // front of TS().ListeRecherche.
        QTest::keyClick(form.cboxSearch, Qt::Key_Return);
        QCOMPARE(form.VisitMemo->textCursor().selectedText(), QStringLiteral("Normale"));
        QCOMPARE(TS().ListeRecherche.value(0), QStringLiteral("Normale"));
    }

    void filtre()
    {
        auto box = RucherTest();
        // R12 has a weight on 15 June and R1 has a visit on 1 June without one. The header's range
        // therefore starts on 1/6, but only the 15 June block with its weight line remains.
        Ruche(*box, QStringLiteral("R12"))->EnregistreVisite(FabriqueVisite(QStringLiteral("b25=3 w6=40"), {}, {}, D));
        Ruche(*box, QStringLiteral("R1"))->EnregistreVisite(FabriqueVisite(QStringLiteral("b25=3"), {}, {}, J(2025, 6, 1)));
        TVisitForm form;
        QVERIFY(form.Go(u'c', 0, box.get(), nullptr));
        form.Filtre(QStringLiteral("Poids"));
        QCOMPARE(form.Texte(), QStringLiteral("  Rucher \"Les Prés\" du 1/6/2025 au 15/6/2025\n"
                                              " ========== Dimanche 15 Juin  ==========\n    Poids: 40 kg"));
        // Once per display.
        form.Filtre(QStringLiteral("Population"));
        // A second Filtre on the same display changes nothing, so "Population" stays absent.
        QVERIFY(!form.Texte().contains(QStringLiteral("Population")));
    }
};

// Registers the class with the test runner; the moc include is needed because Q_OBJECT is declared
// in this .cpp.
TAVORIN_TEST(TestVisitForm)
#include "TestVisitForm.moc"
