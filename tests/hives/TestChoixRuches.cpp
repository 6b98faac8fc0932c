// The hive chooser (line of chosen names, captions, window) and the rename
// window.
#include "../dialogs/Modal.h"
#include "Exploitation.h"
#include "ScriptedDialogue.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "hives/ChoixRuches.h"
#include "documents/Classeur.h"
#include "settings/Config.h"
#include "hives/OperationsRuches.h"
#include "hives/RenameForm.h"
#include "hives/RucheForm.h"
#include "hives/Ruchette.h"
#include "hives/RuchetteForm.h"
#include "visits/PlanRucheWidget.h"

#include <QComboBox>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace Exploitation;

// Each slot gets a fresh data folder through init and cleanup. Every SurModal callback is
// registered before the call that opens the window it drives, and it acts on that window while the
// window is shown.
class TestChoixRuches : public QObject {
    Q_OBJECT
    ExploitationTest* m_dossier = nullptr;

    // Ticks the one item whose text matches the name exactly. A failed QVERIFY here returns only
    // from Coche, but the failure is still recorded against the running test.
    static void Coche(QListWidget* l, const QString& nom)
    {
        const auto items = l->findItems(nom, Qt::MatchExactly);
        QVERIFY(!items.isEmpty());
        items.first()->setCheckState(Qt::Checked);
    }

private slots:
    // Builds a new folder for each test; if prete is false, the test stops here.
    void init()
    {
        m_dossier = new ExploitationTest;
        QVERIFY(m_dossier->prete());
    }
    // Deleting the folder object here keeps one test's files from reaching the next.
    void cleanup()
    {
        delete m_dossier;
        m_dossier = nullptr;
    }

    // The first argument of Coche is the names offered and the second is the names ticked. Ligne
    // keeps the trailing comma, and Resultat drops it.
    void ligne()
    {
        TLigneChoix plusieurs;
        plusieurs.Coche({QStringLiteral("R1"), QStringLiteral("R2")}, {QStringLiteral("R1"), QStringLiteral("R2")});
        QCOMPARE(plusieurs.Ligne(), QStringLiteral("R1,R2,"));
        QCOMPARE(plusieurs.Resultat(), QStringLiteral("R1,R2"));
        // Another apiary: the names ticked before stay, a name met again once.
        plusieurs.Coche({QStringLiteral("P1"), QStringLiteral("R2")}, {QStringLiteral("P1"), QStringLiteral("R2")});
        QCOMPARE(plusieurs.Resultat(), QStringLiteral("R1,R2,P1"));
        // P1 was offered and is now unticked, so it leaves the result. R1 was not offered this
        // time, so it stays: the result goes from R1,R2,P1 to R1,R2.
        plusieurs.Coche({QStringLiteral("P1"), QStringLiteral("R2")}, {QStringLiteral("R2")});
        QCOMPARE(plusieurs.Resultat(), QStringLiteral("R1,R2"));

        // With true, only one name is kept, and a later tick replaces the earlier one. That is why
        // P1 replaces R1.
        TLigneChoix un(true);
        un.Coche({QStringLiteral("R1")}, {QStringLiteral("R1")});
        un.Coche({QStringLiteral("P1")}, {QStringLiteral("P1")});
        QCOMPARE(un.Resultat(), QStringLiteral("P1"));
    }

    // Each row pairs a letter with the caption and hint expected for it. Rows A and B put the hive
    // name into the caption, and row Z puts the third argument into the hint.
    void questions_data()
    {
        QTest::addColumn<QChar>("lettre");
        QTest::addColumn<QString>("legende");
        QTest::addColumn<QString>("information");
        QTest::newRow("A") << QChar('A') << QStringLiteral("Suivi sanitaire de couvain pour la ruche \"R1\"")
                           << QStringLiteral("Vous pouvez indiquer la provenance\rde ces cadres de couvain");
        QTest::newRow("B") << QChar('B') << QStringLiteral("Suivi sanitaire de provisions pour la ruche \"R1\"")
                           << QStringLiteral("Vous pouvez indiquer la destination\rde ces cadres de provisions");
        QTest::newRow("W") << QChar('W') << QStringLiteral("Ruches à traiter")
                           << QStringLiteral("Il est conseillé de traiter\rsimultanément toutes les ruches");
        QTest::newRow("Z") << QChar('Z') << QStringLiteral("Liste des ruches") << QStringLiteral("Choisir la ruche à réunir");
    }
    void questions()
    {
        QFETCH(QChar, lettre);
        QFETCH(QString, legende);
        QFETCH(QString, information);
        // Every row gets the same hive name and text, whether or not its letter uses them.
        const TQuestionRuches q = QuestionRuches(lettre, QStringLiteral("R1"), QStringLiteral("à réunir"));
        QCOMPARE(q.legende, legende);
        QCOMPARE(q.information, information);
    }

    void fenetreDuChoix()
    {
        ScriptedDialogue ui;
        Ecrit(QStringLiteral("Bois"), {QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("R3")});
        TClasseur c;
        QVERIFY(c.Charge(QStringLiteral("Bois")));
        TRucheForm f(c);

        // Clicking the button labelled Annuler makes get return ChoixAnnule rather than a list of
        // names.
        SurModal([](QWidget* w) {
            for (QPushButton* b : w->findChildren<QPushButton*>())
                if (b->text() == QStringLiteral("Annuler"))
                    b->click();
        });
        QCOMPARE(f.get(QLatin1Char('X'), {}, false), ChoixAnnule);

        // OK stays disabled until a hive is ticked. With several choices allowed, the answer is
        // the ticked names joined by commas with no trailing comma.
        SurModal([&](QWidget*) {
            QVERIFY(!f.BoutonOk()->isEnabled());
            Coche(f.Liste(), QStringLiteral("R1"));
            Coche(f.Liste(), QStringLiteral("R3"));
            QVERIFY(f.BoutonOk()->isEnabled());
            f.BoutonOk()->click();
        });
        QCOMPARE(f.get(QLatin1Char('X'), {}, false), QStringLiteral("R1,R3"));

        // One hive: the first tick answers, the hive left out is not offered.
        SurModal([&](QWidget*) {
            QVERIFY(f.Liste()->findItems(QStringLiteral("R1"), Qt::MatchExactly).isEmpty());
            Coche(f.Liste(), QStringLiteral("R2"));
        });
        // The second argument is the hive left out of the list, and true asks for a single choice.
        QCOMPARE(f.get(QLatin1Char('Z'), QStringLiteral("R1"), true), QStringLiteral("R2"));
    }

    void fenetreDeRenommage()
    {
        ScriptedDialogue ui;
        Ecrit(QStringLiteral("Bois"), {QStringLiteral("R1"), QStringLiteral("R2")});
        TClasseur c;
        QVERIFY(c.Charge(QStringLiteral("Bois")));
        TOBox* doc = c.Courant();
        doc->SetFCour(doc->Ruches.GetByName(QStringLiteral("R1")));
        TOperationsRuches op(c);
        TRenameForm f(c, op);
        SurModal([&](QWidget*) {
            QCOMPARE(f.windowTitle(), QStringLiteral("Renommer R1"));
            f.Champ()->clear();
            // A name must start with an uppercase letter, so typing "r5" shows the warning and
            // leaves the field empty.
            QTest::keyClicks(f.Champ(), QStringLiteral("r5"));
            QCOMPARE(ui.dernierTexte().left(47), QStringLiteral("Le nom doit commencer par une lettre majuscule."));
            QCOMPARE(f.Champ()->text(), QString());
            // The keystroke that would spell R2, a name already taken, is dropped. The field is
            // left at "R" with the button disabled.
            QTest::keyClicks(f.Champ(), QStringLiteral("R2"));
            QVERIFY(!f.Bouton()->isEnabled()); // taken
            QCOMPARE(f.Champ()->text(), QStringLiteral("R"));
            // R9 is free, so the button is enabled.
            QTest::keyClicks(f.Champ(), QStringLiteral("9"));
            QVERIFY(f.Bouton()->isEnabled());
            f.Bouton()->click();
        });
        // Go shows the window that the callback above drives. On success, the current hive takes
        // the new name and the old one goes into OldNames.
        f.Go(0);
        QCOMPARE(doc->FCour->NomR, QStringLiteral("R9"));
        QCOMPARE(doc->FCour->OldNames, QStringLiteral("R1"));
    }

    void ruchetteEnvoyeeDansUnAutreRucher()
    {
        ScriptedDialogue ui;
        Ecrit(QStringLiteral("Bois"), {QStringLiteral("R1"), QStringLiteral("T3")});
        Ecrit(QStringLiteral("Prairie"), {QStringLiteral("P1")});
        TClasseur c;
        QVERIFY(c.Charge(QStringLiteral("Bois")));
        TOBox* doc = c.Courant();
        TOperationsRuches op(c);
        TRuchetteForm f(c, op);
        f.DateCreation = J(2025, 6, 10);
        // The plan shown is the ruchette's " cc   ". Choosing Prairie in the apiary list sends T3
        // to that apiary instead of keeping it in Bois.
        SurModal([&](QWidget*) {
            QCOMPARE(f.windowTitle(), QStringLiteral("Compléter la ruchette T3"));
            QCOMPARE(f.Plan()->GetPlan(false), QStringLiteral(" cc   "));
            f.Ruchers()->setCurrentText(QStringLiteral("Prairie"));
            f.BoutonOk()->click();
        });
        f.Go(doc->Ruches.GetByName(QStringLiteral("R1")), doc->Ruches.GetByName(QStringLiteral("T3")), 1, {}, 0, 0, 2);
        // Bois stays the open document and loses T3. T3 is written into Prairie's saved file,
        // which is read back below.
        QCOMPARE(c.Courant(), doc);
        QVERIFY(!doc->Ruches.GetByName(QStringLiteral("T3")));
        TOBox p;
        // LoadFromFile returning 1 is taken here as a successful read.
        QVERIFY(p.LoadFromFile(CheminActuel(QStringLiteral("Prairie"))) == 1);
        const TFigure* T = p.Ruches.GetByName(QStringLiteral("T3"));
        QVERIFY(T);
        QCOMPARE(T->Pos, QPoint(20, 100));
        TVisite v;
        QVERIFY(T->Visites.vGet(J(2025, 6, 10), v) != AucunIndex);
        // The visit on the creation date stores the plan under token P, with "----" appended after
        // the six plan slots.
        QCOMPARE(v.GetToken(QLatin1Char('P')), QStringLiteral(" cc   ----"));
        QCOMPARE(int(T->PropRuche[PrCadresCorps]), 6); // the frame count chosen
    }
};

TAVORIN_TEST(TestChoixRuches)
#include "TestChoixRuches.moc"
