// What one editor session enters never leaks into another session or onto
// another hive, and a save changes only what the user entered.
#include "Exploitation.h"
#include "Fabrique.h"
#include "RucherTest.h"
#include "ScriptedDialogue.h"
#include "TestRegistry.h"
#include "settings/Config.h"
#include "visits/Catalogue.h"
#include "visits/OuvertureVisite.h"
#include "visits/Synthese.h"
#include "visits/VisitInput.h"
#include "visits/Validation.h"
#include "visits/VisitForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QDateEdit>
#include <QTabWidget>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace {
const TJourDate D = J(2025, 6, 15);
}

class TestSaisiesSures : public QObject {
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

    // A new session starts with an empty remarks area, whatever the
    // previous one left in it (for this or another hive, new or modified).
    void remarquesDUneSessionAlAutre_data()
    {
        QTest::addColumn<QString>("suivante");
        QTest::addColumn<QChar>("mode");
        QTest::newRow("nouvelle visite d'une autre ruche") << QStringLiteral("R12") << QChar(u'e');
        QTest::newRow("nouvelle visite de la même ruche") << QStringLiteral("R1") << QChar(u'e');
    }
    void remarquesDUneSessionAlAutre()
    {
        QFETCH(QString, suivante);
        QFETCH(QChar, mode);
        ScriptedDialogue ui;
        auto box = RucherTest();
        TVisitForm form;
        QVERIFY(form.Go(u'e', D, box.get(), Ruche(*box, QStringLiteral("R1"))));
        form.NoteMemo->setPlainText(QStringLiteral("Reine vue sur R1"));
        form.hide();
        QVERIFY(form.Go(mode, J(2025, 6, 20), box.get(), Ruche(*box, suivante)));
        QVERIFY(form.NoteMemo->toPlainText().isEmpty());
    }

    // Extending a visit to another hive that has one that day: what the
    // user did not fill (no brood flag, no dead-bee flag ticked) leaves the
    // other hive's entries alone; what was ticked overwrites.
    void extensionSansEcraser_data()
    {
        QTest::addColumn<QString>("visite");
        QTest::addColumn<int>("couvain");
        QTest::addColumn<int>("mortes");
        QTest::newRow("rien coché") << QStringLiteral("b25=3 b31=0 b27=0") << 0x05 << 0x02;
        QTest::newRow("couvain coché") << QStringLiteral("b25=3 b31=1 b27=0") << 0x01 << 0x02;
        QTest::newRow("mortes cochées") << QStringLiteral("b25=3 b31=0 b27=4") << 0x05 << 0x04;
    }
    void extensionSansEcraser()
    {
        QFETCH(QString, visite);
        QFETCH(int, couvain);
        QFETCH(int, mortes);
        auto box = RucherTest();
        TFigure* r12 = Ruche(*box, QStringLiteral("R12"));
        r12->EnregistreVisite(FabriqueVisite(QStringLiteral("b31=5 b27=2 b26=1"), {}, {}, D));
        FusionneVisite(*r12, PartieCommune(FabriqueVisite(visite, {}, {}, D)));
        TVisite v;
        QVERIFY(r12->Visites.vGet(D, v) != AucunIndex);
        QCOMPARE(LitChamp(v.VisData, CvCouvain, 0), couvain);
        QCOMPARE(LitChamp(v.VisData, CvAbeillesMortes, 0), mortes);
        QCOMPARE(LitChamp(v.VisData, CvPopulation), 3);
        QCOMPARE(LitChamp(v.VisData, CvComportement), 1);
    }

    // The queen record takes a visit's marking only when this session
    // changed the "marquée"/"numérotée" entries or the number: correcting
    // the remarks of an old visit leaves today's queen alone.
    void marquageReine_data()
    {
        QTest::addColumn<QString>("stockee");  // the visit as stored ("" : new visit)
        QTest::addColumn<QString>("saisie");   // the visit saved
        QTest::addColumn<int>("numero");
        QTest::addColumn<int>("marquage");
        const int avant = J(2025, 5, 1);
        QTest::newRow("remarques corrigées") << QStringLiteral("w1=12 w2=5 b25=3") << QStringLiteral("w1=12 w2=5 b25=3") << 9 << avant;
        QTest::newRow("population corrigée") << QStringLiteral("w1=8 w2=5") << QStringLiteral("w1=8 w2=5 b25=2") << 9 << avant;
        QTest::newRow("numérotée cochée") << QStringLiteral("w1=2 b25=3") << QStringLiteral("w1=10 w2=5 b25=3") << 5 << int(D);
        QTest::newRow("numéro changé") << QStringLiteral("w1=8 w2=4") << QStringLiteral("w1=8 w2=5") << 5 << int(D);
        QTest::newRow("nouvelle visite") << QString() << QStringLiteral("w1=8 w2=5") << 5 << int(D);
    }
    void marquageReine()
    {
        QFETCH(QString, stockee);
        QFETCH(QString, saisie);
        QFETCH(int, numero);
        QFETCH(int, marquage);
        ScriptedDialogue ui;
        auto box = RucherTest();
        TFigure* r1 = Ruche(*box, QStringLiteral("R1"));
        TSessionVisite s;
        s.Box = box.get();
        s.Ruche = r1;
        s.Origine.Clear(true);
        if (!stockee.isEmpty()) {
            r1->EnregistreVisite(FabriqueVisite(stockee, {}, QStringLiteral("Calmes"), D));
            s.Mode = QLatin1Char('m');
            s.Idx = r1->Visites.idFromDate(D);
            r1->Visites.vGet(s.Idx, s.Origine);
        }
        // Since then the queen was renumbered 9.
        r1->BlocReine[RnNumero] = 9;
        r1->BlocReine[RnMarquage] = quint16(J(2025, 5, 1));
        s.Avant = CompteActuel(*r1);
        s.Visite = FabriqueVisite(saisie, {}, QStringLiteral("Calmes, douces"), D);
        QCOMPARE(Enregistre(s).etat, Sauvegarde::Enregistree);
        QCOMPARE(int(r1->BlocReine[RnNumero]), numero);
        QCOMPARE(int(r1->BlocReine[RnMarquage]), marquage);
    }

    // A varroa count entered with its days is a result even when it is 0:
    // the visit holding only that is saved and its synthesis tells it.
    void varroaCompte_data()
    {
        QTest::addColumn<QString>("varroas");
        QTest::addColumn<bool>("suite");
        QTest::addColumn<QString>("ligne");
        QTest::newRow("aucun") << QStringLiteral("0") << false << QStringLiteral("0 varroa tombé en 7 jours  (0 var. par jour)");
        QTest::newRow("aucun après traitement") << QStringLiteral("0") << true
                                                << QStringLiteral("0 varroa tombé en 7 jours  (0 var. par jour), suite à traitement");
        QTest::newRow("douze") << QStringLiteral("12") << false << QStringLiteral("12 varroas tombés en 7 jours  (1,7 var. par jour)");
    }
    void varroaCompte()
    {
        QFETCH(QString, varroas);
        QFETCH(bool, suite);
        QFETCH(QString, ligne);
        ScriptedDialogue ui;
        auto box = RucherTest();
        TFigure* r1 = Ruche(*box, QStringLiteral("R1"));
        VisitInput in;
        in.Date = D;
        in.Varroas = varroas;
        in.JoursVarroa = QStringLiteral("7");
        in.SuiteTraitement = suite;
        TVisite v;
        QVERIFY(Encode(in, v, r1->NomR).ok);
        TVisite copie = v;
        QVERIFY(Decode(copie, QLatin1Char('c'), TContexteSynthese::DeRuche(*r1)).join(u'\n').contains(ligne));
        TSessionVisite s;
        s.Box = box.get();
        s.Ruche = r1;
        s.Origine.Clear(true);
        s.Avant = CompteActuel(*r1);
        s.Visite = v;
        QCOMPARE(Enregistre(s).etat, Sauvegarde::Enregistree);
        QCOMPARE(r1->Visites.Count(), 1);
        // Read back into the controls, the count and days are shown again.
        TVisite lue;
        r1->Visites.vGet(D, lue);
        const VisitInput relu = Fill(lue, r1);
        QCOMPARE(relu.Varroas, varroas);
        QCOMPARE(relu.JoursVarroa, QStringLiteral("7"));
    }

    // Modifying an older visit, "Non" to the history warning puts the
    // bodies list back to the entry it had in this session: the stored
    // one, or none, never one left by an earlier session.
    void evolutionRefusee_data()
    {
        QTest::addColumn<QString>("stockee");
        QTest::addColumn<int>("attendu");
        QTest::newRow("aucun corps enregistré") << QStringLiteral("b25=3") << -1;
        QTest::newRow("1 corps ajouté enregistré") << QStringLiteral("b25=3 b15=0x80") << 0;
    }
    void evolutionRefusee()
    {
        QFETCH(QString, stockee);
        QFETCH(int, attendu);
        ScriptedDialogue ui;
        auto box = RucherTest();
        TFigure* r1 = Ruche(*box, QStringLiteral("R1"));
        const TJourDate ancienne = J(2025, 6, 1);
        r1->EnregistreVisite(FabriqueVisite(stockee, {}, {}, ancienne));
        r1->EnregistreVisite(FabriqueVisite(QStringLiteral("b25=3"), {}, {}, D));
        TVisitForm form;
        // An earlier session: the other visit's change confirmed, then left.
        r1->EnregistreVisite(FabriqueVisite(QStringLiteral("b25=3"), {}, {}, J(2025, 5, 20)));
        QVERIFY(form.Go(u'm', J(2025, 5, 20), box.get(), r1));
        ui.repond(RepOui);
        form.cboxCorps->setCurrentIndex(2);
        QCOMPARE(form.cboxCorps->currentIndex(), 2);
        form.hide();

        QVERIFY(form.Go(u'm', ancienne, box.get(), r1));
        QCOMPARE(form.cboxCorps->currentIndex(), attendu);
        ui.repond(RepNon);
        form.cboxCorps->setCurrentIndex(1);
        QCOMPARE(form.cboxCorps->currentIndex(), attendu);
    }

    // The dead mark of a colony that died on 10 June: only a visit on or
    // after that day may clear it.
    void marqueMorte_data()
    {
        QTest::addColumn<QChar>("mode");
        QTest::addColumn<int>("jour");
        QTest::addColumn<QString>("saisie");
        QTest::addColumn<int>("morte");
        QTest::newRow("visite antérieure corrigée") << QChar(u'm') << 1 << QStringLiteral("b25=3") << 1;
        QTest::newRow("cause retirée le jour de la mort") << QChar(u'm') << 10 << QStringLiteral("b25=3") << 0;
        QTest::newRow("visite postérieure") << QChar(u'e') << 15 << QStringLiteral("b25=3") << 0;
        QTest::newRow("cause gardée") << QChar(u'm') << 10 << QStringLiteral("b25=3 b30=0x10") << 1;
    }
    void marqueMorte()
    {
        QFETCH(QChar, mode);
        QFETCH(int, jour);
        QFETCH(QString, saisie);
        QFETCH(int, morte);
        ScriptedDialogue ui;
        auto box = RucherTest();
        TFigure* r1 = Ruche(*box, QStringLiteral("R1"));
        r1->EnregistreVisite(FabriqueVisite(QStringLiteral("b25=3"), {}, QStringLiteral("Calmes"), J(2025, 6, 1)));
        r1->EnregistreVisite(FabriqueVisite(QStringLiteral("b30=0x10"), {}, {}, J(2025, 6, 10)));
        r1->PropRuche[PrMorte] = 1;
        TSessionVisite s;
        s.Box = box.get();
        s.Ruche = r1;
        s.Mode = mode;
        s.Origine.Clear(true);
        const TJourDate date = J(2025, 6, jour);
        if (mode == u'm') {
            s.Idx = r1->Visites.idFromDate(date);
            r1->Visites.vGet(s.Idx, s.Origine);
            s.ComptesModifiables = false;
        }
        s.Avant = CompteActuel(*r1);
        s.Visite = FabriqueVisite(saisie, {}, QStringLiteral("Corrigé"), date);
        QCOMPARE(Enregistre(s).etat, Sauvegarde::Enregistree);
        QCOMPARE(int(r1->PropRuche[PrMorte]), morte);
    }

    // A new visit overwriting the one of that day: the counts start from
    // the state before the overwritten visit, so its change is not made
    // twice, and goes when the new visit does not repeat it.
    void ecraserComptes_data()
    {
        QTest::addColumn<QString>("saisie");
        QTest::addColumn<int>("corps");
        QTest::addColumn<int>("hausses");
        QTest::newRow("même ajout") << QStringLiteral("b25=3 b15=0x80 b16=6") << 2 << 3;
        QTest::newRow("rien sur les éléments") << QStringLiteral("b25=3") << 1 << 1;
        QTest::newRow("autre changement") << QStringLiteral("b25=3 b15=0x81") << 3 << 1;
    }
    void ecraserComptes()
    {
        QFETCH(QString, saisie);
        QFETCH(int, corps);
        QFETCH(int, hausses);
        ScriptedDialogue ui;
        auto box = RucherTest();
        TFigure* r1 = Ruche(*box, QStringLiteral("R1"));
        // The stored visit added a body and two supers: 1 + 1 bodies, 1 + 2 supers.
        r1->EnregistreVisite(FabriqueVisite(QStringLiteral("b25=2 b15=0x80 b16=6"), {}, {}, D));
        QVERIFY(r1->setP4(PrCorps, 2));
        QVERIFY(r1->setP4(PrHausses, 3));
        TSessionVisite s;
        s.Box = box.get();
        s.Ruche = r1;
        s.Origine.Clear(true);
        s.Avant = ComptesAvantSession(*r1, nullptr);
        s.Visite = FabriqueVisite(saisie, {}, {}, D);
        QCOMPARE(Enregistre(s).etat, Sauvegarde::Enregistree);
        QCOMPARE(r1->Visites.Count(), 1);
        QCOMPARE(r1->getP4(PrCorps), corps);
        QCOMPARE(r1->getP4(PrHausses), hausses);
    }

    // A count change confirmed on an older visit reaches the hive: its
    // counts lose the stored change and take the new one.
    void changementAncienneVisite_data()
    {
        QTest::addColumn<QString>("saisie");
        QTest::addColumn<int>("corps");
        QTest::addColumn<int>("hausses");
        QTest::newRow("remarques seules") << QStringLiteral("b25=3 b15=0x80 b16=6") << 2 << 3;
        QTest::newRow("2 corps au lieu d'un") << QStringLiteral("b25=3 b15=0x81 b16=6") << 3 << 3;
        QTest::newRow("plus de corps ajouté") << QStringLiteral("b25=3 b16=6") << 1 << 3;
        QTest::newRow("1 hausse au lieu de 2") << QStringLiteral("b25=3 b15=0x80 b16=0") << 2 << 2;
    }
    void changementAncienneVisite()
    {
        QFETCH(QString, saisie);
        QFETCH(int, corps);
        QFETCH(int, hausses);
        ScriptedDialogue ui;
        auto box = RucherTest();
        TFigure* r1 = Ruche(*box, QStringLiteral("R1"));
        const TJourDate ancienne = J(2025, 6, 1);
        // The older visit added a body and two supers: 1 + 1 bodies, 1 + 2 supers.
        r1->EnregistreVisite(FabriqueVisite(QStringLiteral("b25=3 b15=0x80 b16=6"), {}, QStringLiteral("Calmes"), ancienne));
        r1->EnregistreVisite(FabriqueVisite(QStringLiteral("b25=3"), {}, {}, D));
        QVERIFY(r1->setP4(PrCorps, 2));
        QVERIFY(r1->setP4(PrHausses, 3));
        TSessionVisite s;
        s.Box = box.get();
        s.Ruche = r1;
        s.Mode = QLatin1Char('m');
        s.Idx = r1->Visites.idFromDate(ancienne);
        r1->Visites.vGet(s.Idx, s.Origine);
        s.Avant = ComptesAvantSession(*r1, &s.Origine.VisData);
        s.ComptesModifiables = false;
        s.Visite = FabriqueVisite(saisie, {}, QStringLiteral("Calmes, douces"), ancienne);
        QCOMPARE(Enregistre(s).etat, Sauvegarde::Enregistree);
        QCOMPARE(r1->getP4(PrCorps), corps);
        QCOMPARE(r1->getP4(PrHausses), hausses);
    }

    // After a saved visit, "Modifier la dernière visite" (F3) or a new
    // visit opens with the save and other-action buttons disabled until
    // something changes, and without the previous session's message; text
    // typed last in the previous session does not count as a change.
    void sessionSuivante_data()
    {
        QTest::addColumn<QChar>("mode");
        QTest::addColumn<QString>("ruche");
        QTest::newRow("dernière visite (F3)") << QChar(u'm') << QStringLiteral("R1");
        QTest::newRow("nouvelle visite") << QChar(u'e') << QStringLiteral("R12");
    }
    void sessionSuivante()
    {
        QFETCH(QChar, mode);
        QFETCH(QString, ruche);
        ScriptedDialogue ui;
        auto box = RucherTest();
        TFigure* r1 = Ruche(*box, QStringLiteral("R1"));
        TVisitForm form;
        QVERIFY(form.Go(u'e', D, box.get(), r1));
        form.cboxPopu->setCurrentIndex(3);
        QTest::mouseClick(form.bEnreg, Qt::LeftButton);
        QCOMPARE(form.MessageLab->text(), QStringLiteral("Vous pouvez fermer ou passer à une autre ruche."));
        form.edPoids->setText(QStringLiteral("40"));
        form.hide();

        QVERIFY(form.Go(mode, D, box.get(), Ruche(*box, ruche)));
        QTest::qWait(600);
        QVERIFY(!form.bEnreg->isEnabled());
        QVERIFY(!form.bAutreAction->isEnabled());
        QVERIFY(form.MessageLab->text().isEmpty());
        QVERIFY(!form.Texte().contains(QStringLiteral("Vous pouvez fermer")));
        form.cboxPopu->setCurrentIndex(4);
        QVERIFY(form.bEnreg->isEnabled());
        QVERIFY(form.bAutreAction->isEnabled());
    }

    // A new visit's date may be changed until something is entered.
    void dateNouvelleVisite()
    {
        ScriptedDialogue ui;
        auto box = RucherTest();
        TVisitForm form;
        QVERIFY(form.Go(u'e', D, box.get(), Ruche(*box, QStringLiteral("R1"))));
        QVERIFY(form.mjDate->isEnabled());
        form.mjDate->setDate(QDate(2025, 6, 14));
        QVERIFY(form.mjDate->isEnabled());
        QVERIFY(form.Pages->widget(TVisitForm::PgAbeilles)->isEnabled());
        form.cboxPopu->setCurrentIndex(3);
        QVERIFY(!form.mjDate->isEnabled());
        QVERIFY(form.Enregistrer(0).etat == Sauvegarde::Enregistree);
        QVERIFY(Ruche(*box, QStringLiteral("R1"))->Visites.idFromDate(J(2025, 6, 14)) != AucunIndex);
    }

    // The lists of the editor take no typing: Backspace clears the chosen
    // entry, other characters are refused with a message, except digits on
    // the frames page, which pick an entry.
    void toucheListe_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("liste");
        QTest::addColumn<int>("touche");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("attendu"); // entry after the key, -2: unchanged
        QTest::addColumn<bool>("message");
        QTest::newRow("effacer") << int(TVisitForm::PgAbeilles) << QStringLiteral("cboxPopu") << int(Qt::Key_Backspace) << QString() << -1 << false;
        QTest::newRow("lettre") << int(TVisitForm::PgAbeilles) << QStringLiteral("cboxPopu") << int(Qt::Key_N) << QStringLiteral("n") << -2 << true;
        QTest::newRow("chiffre hors cadres") << int(TVisitForm::PgAbeilles) << QStringLiteral("cboxPopu") << int(Qt::Key_2) << QStringLiteral("2") << -2 << true;
        QTest::newRow("chiffre sur les cadres") << int(TVisitForm::PgCadres) << QStringLiteral("cboxCCvus") << int(Qt::Key_2) << QStringLiteral("2") << 2 << false;
        QTest::newRow("effacer sur les cadres") << int(TVisitForm::PgCadres) << QStringLiteral("cboxCCvus") << int(Qt::Key_Backspace) << QString() << -1 << false;
    }
    void toucheListe()
    {
        QFETCH(int, page);
        QFETCH(QString, liste);
        QFETCH(int, touche);
        QFETCH(QString, texte);
        QFETCH(int, attendu);
        QFETCH(bool, message);
        ScriptedDialogue ui;
        auto box = RucherTest();
        TVisitForm form;
        QVERIFY(form.Go(u'e', D, box.get(), Ruche(*box, QStringLiteral("R1"))));
        QComboBox* c = liste == u"cboxPopu" ? form.cboxPopu : form.cboxCCvus;
        form.Pages->setCurrentIndex(page);
        c->setCurrentIndex(c == form.cboxPopu ? 3 : 1);
        const int avant = c->currentIndex();
        QKeyEvent k(QEvent::KeyPress, touche, Qt::NoModifier, texte);
        QApplication::sendEvent(c, &k);
        QCOMPARE(c->currentIndex(), attendu == -2 ? avant : attendu);
        QCOMPARE(ui.dernierTexte() == QStringLiteral("Impossible d'écrire directement ici\rChoisir dans la liste\r"
                                                     "Seule la touche <-- est utilisable (pour effacer)"),
                 message);
    }

    // An empty visit is not stored and the synthesis says so on one line,
    // followed by the next-hive message.
    void visiteVide()
    {
        ScriptedDialogue ui;
        auto box = RucherTest();
        TVisitForm form;
        QVERIFY(form.Go(u'e', D, box.get(), Ruche(*box, QStringLiteral("R1"))));
        QCOMPARE(form.Enregistrer(0).etat, Sauvegarde::Vide);
        QVERIFY(form.Texte().contains(QStringLiteral("\nVisite de R1, vide, non enregistrée.\n"
                                                     "Vous pouvez fermer ou passer à une autre ruche.")));
        QCOMPARE(Ruche(*box, QStringLiteral("R1"))->Visites.Count(), 0);
    }
};

TAVORIN_TEST(TestSaisiesSures)
#include "TestSaisiesSures.moc"
