// Opening an editing session on a hive: a colony marked dead revived with an
// undo step, a hive without a body given one before its counts are taken,
// the number of frames asked for the enlarged editor. Without a window,
// then once through the editor itself.
#include "Fabrique.h"
#include "Jours.h"
#include "RucherTest.h"
#include "ScriptedDialogue.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "settings/Config.h"
#include "settings/Dossiers.h"
#include "visits/OuvertureVisite.h"
#include "visits/Validation.h"
#include "visits/VisitForm.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

const TJourDate D = J(2025, 6, 15);
const QString QuestionMorte = QStringLiteral("Impossible de visiter une ruche morte !\r\r"
                                             "Cette colonie est-elle vraiment morte ?");
const QString RefusZoom = QStringLiteral("La fenêtre de visite agrandie ne peut être ouverte\r"
                                         "que si la taille de la ruche(tte) est connue");

// No answer queued: the question must not be asked.
constexpr int PasDeQuestion = -100;

} // namespace

class TestOuvertureVisite : public QObject {
    Q_OBJECT

    DossierTest* m_dossier = nullptr;

private slots:
    void init()
    {
        ReinitialiseTS();
        FixeDate(2025, 6, 15);
        m_dossier = new DossierTest;
        CalculeRacines(m_dossier->chemin(QStringLiteral("prog/Exe")), m_dossier->chemin(QStringLiteral("donnees")));
    }
    void cleanup()
    {
        ReinitialiseTS();
        ReinitialiseRacines();
        delete m_dossier;
    }

    // Only Non to "vraiment morte ?" lets the visit go on; it clears the mark
    // as one undo step and marks the apiary modified.
    void rucheMorte_data()
    {
        QTest::addColumn<int>("marque");
        QTest::addColumn<int>("reponse");
        QTest::addColumn<bool>("visite");
        QTest::addColumn<int>("marqueApres");
        QTest::addColumn<int>("etapes");
        QTest::newRow("vivante: pas de question") << 0 << PasDeQuestion << true << 0 << 0;
        QTest::newRow("morte, Non: ranimée") << 1 << int(RepNon) << true << 0 << 1;
        QTest::newRow("morte, Oui: pas de visite") << 1 << int(RepOui) << false << 1 << 0;
        QTest::newRow("morte, fermée: pas de visite") << 1 << int(RepAnnuler) << false << 1 << 0;
    }
    void rucheMorte()
    {
        QFETCH(int, marque);
        QFETCH(int, reponse);
        QFETCH(bool, visite);
        QFETCH(int, marqueApres);
        QFETCH(int, etapes);
        ScriptedDialogue ui;
        auto box = RucherTest();
        TFigure* r1 = Ruche(*box, QStringLiteral("R1"));
        r1->PropRuche[PrMorte] = quint8(marque);
        if (reponse != PasDeQuestion)
            ui.repond(reponse);

        QCOMPARE(VisiteRucheMorte(box.get(), *r1), visite);
        QCOMPARE(int(r1->PropRuche[PrMorte]), marqueApres);
        QCOMPARE(box->iUndo(), etapes);
        QCOMPARE(box->Modified, etapes > 0);
        if (reponse != PasDeQuestion)
            QCOMPARE(ui.dernierTexte(), QuestionMorte);
        else
            QVERIFY(ui.echanges().isEmpty());
    }

    // "Annuler" after the revival gives the dead colony back.
    void rucheRanimeeAnnulee()
    {
        ScriptedDialogue ui;
        auto box = RucherTest();
        Ruche(*box, QStringLiteral("R1"))->PropRuche[PrMorte] = 1;
        const int autre = Ruche(*box, QStringLiteral("R12"))->PropRuche[PrMorte];
        ui.repond(RepNon);
        QVERIFY(VisiteRucheMorte(box.get(), *Ruche(*box, QStringLiteral("R1"))));
        QCOMPARE(int(Ruche(*box, QStringLiteral("R1"))->PropRuche[PrMorte]), 0);

        QVERIFY(box->Undo());
        QCOMPARE(int(Ruche(*box, QStringLiteral("R1"))->PropRuche[PrMorte]), 1);
        QCOMPARE(int(Ruche(*box, QStringLiteral("R12"))->PropRuche[PrMorte]), autre);
    }

    // The counts before the visit start from at least one body: a new visit
    // takes the hive's counts, a modification those before the stored visit.
    void comptesAvant_data()
    {
        QTest::addColumn<int>("corps");
        QTest::addColumn<QString>("stockee"); // slots of the stored visit, "" for a new visit
        QTest::addColumn<int>("corpsAvant");
        QTest::addColumn<int>("corpsRuche");
        QTest::newRow("nouvelle, 2 corps") << 2 << QString() << 2 << 2;
        QTest::newRow("nouvelle, aucun corps") << 0 << QString() << 1 << 1;
        QTest::newRow("modifiée, 1 corps ajouté") << 3 << QStringLiteral("b15=0x80") << 2 << 3;
        QTest::newRow("modifiée, 1 corps retiré") << 1 << QStringLiteral("b15=0x84") << 2 << 1;
        QTest::newRow("modifiée, aucun corps") << 0 << QStringLiteral("b25=3") << 1 << 1;
    }
    void comptesAvant()
    {
        QFETCH(int, corps);
        QFETCH(QString, stockee);
        QFETCH(int, corpsAvant);
        QFETCH(int, corpsRuche);
        ScriptedDialogue ui;
        auto box = RucherTest();
        TFigure* r1 = Ruche(*box, QStringLiteral("R1"));
        r1->PropRuche[PrCorps] = quint8(corps);
        r1->PropRuche[PrHausses] = 2;
        const TVisite v = FabriqueVisite(stockee, {}, {}, D);

        const std::array<int, 3> avant = ComptesAvantSession(*r1, stockee.isEmpty() ? nullptr : &v.VisData);
        QCOMPARE(avant[EcCorps], corpsAvant);
        QCOMPARE(avant[EcHausses], 2);
        QCOMPARE(r1->getP4(PrCorps), corpsRuche);
    }

    // A body added on a hive recorded without one: the hive has two after
    // the save, not one.
    void corpsAjouteSurRucheSansCorps()
    {
        ScriptedDialogue ui;
        auto box = RucherTest();
        TFigure* r1 = Ruche(*box, QStringLiteral("R1"));
        r1->PropRuche[PrCorps] = 0;
        TVisitForm form;
        QVERIFY(form.Go(u'e', D, box.get(), r1));
        QCOMPARE(r1->getP4(PrCorps), 1);
        form.cboxCorps->setCurrentIndex(0);
        QCOMPARE(form.EvolLab[0]->text(), QStringLiteral("1"));
        QCOMPARE(form.EvolLab[3]->text(), QStringLiteral("2"));
        QTest::mouseClick(form.bEnreg, Qt::LeftButton);
        QCOMPARE(r1->Visites.Count(), 1);
        QCOMPARE(r1->getP4(PrCorps), 2);
    }

    // The enlarged editor asks the number of frames when it is not 1-12 and
    // keeps the answer; Annuler says why the window does not open.
    void tailleZoom_data()
    {
        QTest::addColumn<int>("cadres");
        QTest::addColumn<int>("choix");
        QTest::addColumn<bool>("ouvre");
        QTest::addColumn<int>("cadresApres");
        QTest::newRow("10 cadres: pas de question") << 10 << PasDeQuestion << true << 10;
        QTest::newRow("1 cadre: pas de question") << 1 << PasDeQuestion << true << 1;
        QTest::newRow("inconnue, 2") << 0 << 0 << true << 2;
        QTest::newRow("inconnue, 6") << 0 << 3 << true << 6;
        QTest::newRow("13, 12") << 13 << 5 << true << 12;
        QTest::newRow("inconnue, Annuler") << 0 << 6 << false << 0;
        QTest::newRow("inconnue, fermée") << 0 << -1 << false << 0;
    }
    void tailleZoom()
    {
        QFETCH(int, cadres);
        QFETCH(int, choix);
        QFETCH(bool, ouvre);
        QFETCH(int, cadresApres);
        ScriptedDialogue ui;
        auto box = RucherTest();
        TFigure* r1 = Ruche(*box, QStringLiteral("R1"));
        r1->PropRuche[PrCadresCorps] = quint8(cadres);
        if (choix != PasDeQuestion)
            ui.repondChoix(choix);

        QCOMPARE(TailleRuchePourZoom(*box, *r1), ouvre);
        QCOMPARE(int(r1->PropRuche[PrCadresCorps]), cadresApres);
        QCOMPARE(box->Modified, cadresApres != cadres);
        if (choix == PasDeQuestion) {
            QVERIFY(ui.echanges().isEmpty());
            return;
        }
        QCOMPARE(ui.echanges(QStringLiteral("Choisir")).value(0).text,
                 QStringLiteral("Taille de cette ruche ?\n2|3|5|6|10|12|Annuler|"));
        QCOMPARE(ui.echanges(QStringLiteral("Message")).size(), ouvre ? 0 : 1);
        if (!ouvre)
            QCOMPARE(ui.dernierTexte(), RefusZoom);
    }

    // Through the editor: a dead hive answered Non opens the new visit (one
    // undo step); the enlarged editor stores the size chosen.
    void editeurRucheMorteAgrandi()
    {
        ScriptedDialogue ui;
        TS().ZoomVisite = true;
        auto box = RucherTest();
        TFigure* r1 = Ruche(*box, QStringLiteral("R1"));
        r1->PropRuche[PrMorte] = 1;
        r1->PropRuche[PrCadresCorps] = 0;
        ui.repond(RepNon);
        ui.repondChoix(4);
        TVisitForm form;
        QVERIFY(form.Go(u'e', D, box.get(), r1));
        QVERIFY(form.isVisible());
        QCOMPARE(int(r1->PropRuche[PrMorte]), 0);
        QCOMPARE(int(r1->PropRuche[PrCadresCorps]), 10);
        QCOMPARE(box->iUndo(), 1);
        form.close();
    }

    // The enlarged editor cancelled: nothing shown.
    void editeurAgrandiAnnule()
    {
        ScriptedDialogue ui;
        TS().ZoomVisite = true;
        auto box = RucherTest();
        TFigure* r1 = Ruche(*box, QStringLiteral("R1"));
        r1->PropRuche[PrCadresCorps] = 0;
        ui.repondChoix(6);
        TVisitForm form;
        QVERIFY(!form.Go(u'e', D, box.get(), r1));
        QVERIFY(!form.isVisible());
        QCOMPARE(ui.dernierTexte(), RefusZoom);
    }
};

TAVORIN_TEST(TestOuvertureVisite)
#include "TestOuvertureVisite.moc"
