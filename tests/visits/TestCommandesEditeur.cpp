// The visit editor's commands offscreen: the plan page (pages of the hive's
// bodies and supers, "#", "+"/"-", the suggestion, the kinds menu), a click
// on a heading of the synthesis, all bees removed, the hive chooser of
// "Autre action".
#include "Exploitation.h"
#include "RucherTest.h"
#include "ScriptedDialogue.h"
#include "TestRegistry.h"
#include "reports/RichTextView.h"
#include "visits/Catalogue.h"
#include "visits/PlanRucheWidget.h"
#include "visits/PlansCadres.h"
#include "visits/Validation.h"
#include "visits/VisitForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

namespace {
const TJourDate D = J(2025, 6, 15);

QPushButton* BoutonPlan(TVisitForm& form, const QString& texte)
{
    for (QPushButton* b : form.Pages->widget(TVisitForm::PgPlans)->findChildren<QPushButton*>())
        if (b->text() == texte)
            return b;
    return nullptr;
}

// Chooses the entry of the next popup menu whose text is texte.
void ChoisitDansMenu(const QString& texte)
{
    QTimer::singleShot(0, [texte] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* a : menu->actions())
            if (a->text() == texte) {
                a->trigger();
                break;
            }
        menu->close();
    });
}
} // namespace

class TestCommandesEditeur : public QObject {
    Q_OBJECT

    ExploitationTest* m_dossier = nullptr;

private slots:
    void init()
    {
        m_dossier = new ExploitationTest(ExploitationTest::SansDossiers);
        QVERIFY(m_dossier->prete());
    }
    void cleanup()
    {
        delete m_dossier;
        m_dossier = nullptr;
    }

    // Only the hive's bodies (at least one) and supers have a plan page; a
    // stored plan of another element stays reachable.
    void pagesDesPlans_data()
    {
        QTest::addColumn<int>("corps");
        QTest::addColumn<int>("hausses");
        QTest::addColumn<QString>("plan"); // stored visit's token P, "" for a new visit
        QTest::addColumn<QList<int>>("visibles");
        QTest::newRow("1 corps") << 1 << 0 << QString() << QList<int>{0};
        QTest::newRow("aucun corps") << 0 << 0 << QString() << QList<int>{0};
        QTest::newRow("2 corps 3 hausses") << 2 << 3 << QString() << QList<int>{0, 1, 8, 9, 10};
        QTest::newRow("plan d'une hausse enlevee") << 1 << 0 << QStringLiteral("cc++++++++mm") << QList<int>{0, 8};
    }
    void pagesDesPlans()
    {
        QFETCH(int, corps);
        QFETCH(int, hausses);
        QFETCH(QString, plan);
        QFETCH(QList<int>, visibles);
        ScriptedDialogue ui;
        auto box = RucherTest();
        TFigure* r1 = Ruche(*box, QStringLiteral("R1"));
        r1->PropRuche[PrCorps] = quint8(corps);
        r1->PropRuche[PrHausses] = quint8(hausses);
        TVisitForm form;
        if (plan.isEmpty()) {
            QVERIFY(form.Go(u'e', D, box.get(), r1));
        } else {
            TVisite v;
            v.Clear(true);
            EcritChamp(v.VisData, CvDate, D);
            EcritChamp(v.VisData, CvPopulation, 3);
            v.SetToken(QLatin1Char('P'), plan);
            r1->Visites.PlaceEnOrdre(v);
            QVERIFY(form.Go(u'm', D, box.get(), r1));
        }
        QList<int> vus;
        for (int i = 0; i < NbElementsPlan; ++i)
            if (form.clPlans->isTabVisible(i))
                vus << i;
        QCOMPARE(vus, visibles);
    }

    // "#" empties the plan only after its question; "+" and "-" change the
    // transparency of the ordinary window and leave the plan alone.
    void boutonsDuPlan()
    {
        ScriptedDialogue ui;
        auto box = RucherTest();
        TVisitForm form;
        QVERIFY(form.Go(u'e', D, box.get(), Ruche(*box, QStringLiteral("R1"))));
        form.Pages->setCurrentIndex(TVisitForm::PgPlans);
        TPlanRuche* p = form.pr[0];
        p->SetPlan(QStringLiteral("ccmm"));
        const int cadres = p->nCadres;

        QTest::mouseClick(BoutonPlan(form, QStringLiteral("-")), Qt::LeftButton);
        QCOMPARE(qRound(form.windowOpacity() * 255), 245);
        QTest::mouseClick(BoutonPlan(form, QStringLiteral("+")), Qt::LeftButton);
        QCOMPARE(qRound(form.windowOpacity() * 255), 255);
        QCOMPARE(p->nCadres, cadres);
        QCOMPARE(p->GetPlan(true), QStringLiteral("ccmm"));

        ui.repond(RepNon);
        QTest::mouseClick(BoutonPlan(form, QStringLiteral("#")), Qt::LeftButton);
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Vider complètement ce plan ?"));
        QCOMPARE(p->GetPlan(true), QStringLiteral("ccmm"));
        ui.repond(RepOui);
        QTest::mouseClick(BoutonPlan(form, QStringLiteral("#")), Qt::LeftButton);
        QCOMPARE(p->GetPlan(true), QString());
        QCOMPARE(p->nCadres, cadres);
    }

    // The suggestion shows when the plan page opens on a new visit, follows
    // a partition choice and goes once it is used; never when modifying.
    void suggestionDePlan()
    {
        ScriptedDialogue ui;
        auto box = RucherTest();
        TFigure* r1 = Ruche(*box, QStringLiteral("R1"));
        r1->PropRuche[PrCadresCorps] = 10;
        TVisitForm form;
        QVERIFY(form.Go(u'e', D, box.get(), r1));
        QVERIFY(!form.bSetPlan->isVisibleTo(&form) || form.Pages->currentIndex() != TVisitForm::PgPlans);
        form.Pages->setCurrentIndex(TVisitForm::PgPlans);
        QVERIFY(form.bSetPlan->isVisibleTo(&form));
        QCOMPARE(form.bSetPlan->text(), QStringLiteral("Construire plan depuis partition: \"          \""));
        form.cboxGauche->setCurrentIndex(2);
        QCOMPARE(form.bSetPlan->text(), QStringLiteral("Construire plan depuis partition: \" |        \""));
        QTest::mouseClick(form.bSetPlan, Qt::LeftButton);
        QCOMPARE(form.pr[0]->GetPlan(true), QStringLiteral(" |"));
        QVERIFY(!form.bSetPlan->isVisibleTo(&form));
        form.cboxGauche->setCurrentIndex(3);
        QVERIFY(!form.bSetPlan->isVisibleTo(&form));
        form.pr[0]->SetPlan(QStringLiteral("c|cc"));
        QVERIFY(form.Enregistrer(0).etat == Sauvegarde::Enregistree);

        // A later visit of the same hive: the previous plan, but not in mode "m".
        TVisitForm autre;
        QVERIFY(autre.Go(u'e', J(2025, 6, 20), box.get(), r1));
        autre.Pages->setCurrentIndex(TVisitForm::PgPlans);
        QVERIFY(autre.bSetPlan->isVisibleTo(&autre));
        QVERIFY(autre.bSetPlan->text().startsWith(QStringLiteral("Reproduire précédent: ")));
        TVisitForm modif;
        QVERIFY(modif.Go(u'm', D, box.get(), r1));
        modif.Pages->setCurrentIndex(TVisitForm::PgPlans);
        QVERIFY(!modif.bSetPlan->isVisibleTo(&modif));
    }

    // The right-click menu of a plan sets the frame under the mouse.
    void menuDesSortes()
    {
        ScriptedDialogue ui;
        auto box = RucherTest();
        TVisitForm form;
        QVERIFY(form.Go(u'e', D, box.get(), Ruche(*box, QStringLiteral("R1"))));
        form.Pages->setCurrentIndex(TVisitForm::PgPlans);
        TPlanRuche* p = form.pr[0];
        p->cdrCour = 2;
        QString legende;
        for (const TSorteCadre& s : SortesCadres())
            if (s.code == u'm')
                legende = s.legende.trimmed();
        ChoisitDansMenu(legende);
        form.MenuPlan(p, QPoint(5, 5));
        QCOMPARE(p->GetPlan(true), QStringLiteral("  m"));
        QVERIFY(form.bEnreg->isEnabled());
    }

    // A click on a heading line of the synthesis opens its page.
    void clicSurUnTitre()
    {
        ScriptedDialogue ui;
        auto box = RucherTest();
        TVisitForm form;
        QVERIFY(form.Go(u'e', D, box.get(), Ruche(*box, QStringLiteral("R1"))));
        form.edTemp->setText(QStringLiteral("18"));
        QTRY_VERIFY(form.Texte().contains(QStringLiteral(":Météo")));
        form.Pages->setCurrentIndex(TVisitForm::PgAbeilles);
        QTextBlock titre;
        for (QTextBlock b = form.VisitMemo->document()->begin(); b.isValid(); b = b.next())
            if (b.text().contains(QStringLiteral("Météo")))
                titre = b;
        QVERIFY(titre.isValid());
        QTextCursor c(titre);
        c.movePosition(QTextCursor::EndOfBlock);
        form.VisitMemo->setTextCursor(c);
        QMouseEvent relache(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(form.VisitMemo->viewport(), &relache);
        QCOMPARE(form.Pages->currentIndex(), int(TVisitForm::PgMeteo));
    }

    // All bees removed: the hive is emptied and the save is told once.
    void toutesAbeillesRetirees()
    {
        ScriptedDialogue ui;
        auto box = RucherTest();
        TFigure* r1 = Ruche(*box, QStringLiteral("R1"));
        TVisitForm form;
        form.ChoixRuches = [](const QString&, const QStringList&) { return QStringList(); };
        QVERIFY(form.Go(u'e', D, box.get(), r1));
        form.cboxCCenlev->setCurrentIndex(2);
        QVERIFY(!form.cbRetBees->isHidden());
        form.cbRetBees->setChecked(true);
        ui.repond(RepNon);
        QCOMPARE(form.Enregistrer(0).etat, Sauvegarde::Videe);
        QCOMPARE(form.Texte().count(QStringLiteral("Visite de R1 enregistrée.")), 1);
        QVERIFY(form.Texte().contains(QStringLiteral("Visite de R1 enregistrée.\nVous pouvez fermer ou passer à une autre ruche.")));
        QVERIFY(r1->vide());
    }

    // "Enregistrer aussi pour d'autres ruches" asks for a list of hives of
    // the apiary (question "X"), not a single one.
    void autreActionChoisitDesRuches()
    {
        ScriptedDialogue ui;
        auto box = RucherTest();
        TVisitForm form;
        QString question;
        QStringList offertes;
        form.ChoixRuches = [&](const QString& q, const QStringList& ruches) {
            question = q;
            offertes = ruches;
            return QStringList{QStringLiteral("R12")};
        };
        QVERIFY(form.Go(u'e', D, box.get(), Ruche(*box, QStringLiteral("R1"))));
        form.cboxPopu->setCurrentIndex(3);
        const TResultatSauvegarde r = form.Enregistrer(1);
        QCOMPARE(question, QStringLiteral("X"));
        offertes.sort();
        QCOMPARE(offertes, (QStringList{QStringLiteral("R12"), QStringLiteral("T1")}));
        QCOMPARE(r.etendues, QStringList{QStringLiteral("R12")});
        QVERIFY(Ruche(*box, QStringLiteral("R12"))->Visites.idFromDate(D) != AucunIndex);
    }
};

TAVORIN_TEST(TestCommandesEditeur)
#include "TestCommandesEditeur.moc"
