// Hive operations over a data folder: truck and cellar out and back, the
// dead-colony file, merge, swap, rename, transfer, supers renaming, and the
// rule that a colony is never nowhere.
#include "Exploitation.h"
#include "ScriptedDialogue.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "documents/Classeur.h"
#include "settings/Config.h"
#include "hives/OperationsRuches.h"
#include "hives/RenameForm.h"
#include "model/FichiersRue.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTest>

using namespace Exploitation;

namespace {

// Path of an apiary's current data file; the tests read it back to see what a save did or did not
// write.
QString Actuel(const QString& rucher)
{
    return CheminActuel(rucher);
}

// The dead-colony file sits in the apiary's own folder, so each apiary keeps its own record of
// removed colonies.
QString Mortes(const QString& rucher)
{
    return CheminRucher(rucher) + NomMortes;
}

// The remark of hive nom's visit of d in a file, "<absente>" when none.
QString RemarqueDans(const QString& fichier, const QString& nom, TJourDate d)
{
    TOBox b;
    // Any load result other than 1 counts as failure, so a missing or unreadable file also gives
    // the marker.
    if (b.LoadFromFile(fichier) != 1)
        return QStringLiteral("<absente>");
    const TFigure* F = b.Ruches.GetByName(nom);
    TVisite v;
    // A hive missing from the file and a hive with no visit on that day give the same marker, so a
    // caller cannot tell the two apart.
    if (!F || F->Visites.vGet(d, v) == AucunIndex)
        return QStringLiteral("<absente>");
    return v.Rem;
}

} // namespace

// Each slot gets a fresh data folder from init() and a ScriptedDialogue that answers the
// operations' dialogs from replies queued beforehand, so each step below queues its answers before
// the call that asks.
class TestOperationsRuches : public QObject {
    Q_OBJECT
    ExploitationTest* m_dossier = nullptr;

    // Bois: R1 and R2, visited on 1 June (R1 also on 3 June); opened current.
    TOBox* OuvreBois(TClasseur& c)
    {
        // Both hives get a visit on the last day given; R1 then gets a second visit of its own, so
        // that day belongs to R1 alone and its removal can take the day out of the apiary's date
        // list.
        const QString chemin = Ecrit(QStringLiteral("Bois"), {QStringLiteral("R1"), QStringLiteral("R2")}, 0, NomActuel,
                                     J(2025, 1, 1), J(2025, 6, 1));
        TOBox b;
        b.LoadFromFile(chemin);
        TVisite v;
        // Clear(true) gives an empty visit whose only filled field is the day; EnregistreVisite
        // then stores it on R1.
        v.Clear(true);
        v.VisData.dw[0] = J(2025, 6, 3);
        b.Ruches.GetByName(QStringLiteral("R1"))->EnregistreVisite(v);
        // Saved to disk before Charge, which opens Bois by name from the data folder.
        b.SaveToFile(chemin);
        // Returning nullptr lets each test stop on QVERIFY(doc) instead of dereferencing a failed
        // load.
        if (!c.Charge(QStringLiteral("Bois")))
            return nullptr;
        TOBox* doc = c.Courant();
        // R1 becomes the current hive, the one every operation below acts on unless a test changes
        // it.
        doc->SetFCour(doc->Ruches.GetByName(QStringLiteral("R1")));
        return doc;
    }

private slots:
    void init()
    {
        m_dossier = new ExploitationTest;
        // A folder that could not be prepared stops the test before any file is written.
        QVERIFY(m_dossier->prete());
    }
    void cleanup()
    {
        delete m_dossier;
        // Reset so a later cleanup cannot delete the same folder twice.
        m_dossier = nullptr;
    }

    void camionAllerEtRetour()
    {
        ScriptedDialogue ui;
        TClasseur c;
        TOperationsRuches op(c);
        TOBox* doc = OuvreBois(c);
        QVERIFY(doc);
        const QString rue = CheminCamion() + QStringLiteral("R1.Rue");

        ui.repond(RepOui); // the loading goes into today's visit
        // Enlever returns the day the removal is recorded on: today here, because the loading goes
        // into today's visit; a refused removal returns 0.
        QCOMPARE(op.Enlever(EnleveCamion), Aujourdhui());
        QVERIFY(QFileInfo::exists(rue));
        QVERIFY(!doc->Ruches.GetByName(QStringLiteral("R1")));
        // The first undo action and its hive name record the removal as 'x' of R1.
        QCOMPARE(doc->Modif.Actions.value(0), QChar('x'));
        QCOMPARE(doc->Modif.slm.value(0), QStringLiteral("R1"));
        // 0xFFFF is what DateToId gives for a day no longer in the apiary's list.
        QCOMPARE(doc->DatesVisit.DateToId(J(2025, 6, 3)), 0xFFFF); // R1 alone was visited that day
        {
            TOBox l;
            // The truck file is read into a separate box, so the written colony is checked without
            // touching doc.
            std::unique_ptr<TFigure> F = LitRue(rue, l);
            QVERIFY(F);
            TVisite v;
            QVERIFY(F->Visites.vGet(Aujourdhui(), v) != AucunIndex);
            // The loading visit holds 4 in this byte; the unloading below leaves 6 there, so the
            // two moves are recorded apart.
            QCOMPARE(int(v.VisData.db[24]), 4);
        }

        // Undo brings the colony back in the apiary; the truck file stays.
        QVERIFY(doc->Undo());
        QVERIFY(doc->Ruches.GetByName(QStringLiteral("R1")));
        QVERIFY(QFileInfo::exists(rue));
        // Redo puts the removal back, so the replacement below starts from a hive that is on the
        // truck.
        QVERIFY(doc->Redo());

        ui.repond(RepOui);
        QVERIFY(op.Replacer(EnleveCamion, QStringLiteral("R1"))); // the panel shows capitals
        TFigure* F = doc->Ruches.GetByName(QStringLiteral("R1"));
        QVERIFY(F);
        // The hive brought back becomes current.
        QCOMPARE(doc->FCour, F);
        QVERIFY(doc->Modif.Actions.contains(QChar('m')));
        // R1's own visit day returns to the apiary's date list together with the hive.
        QVERIFY(doc->DatesVisit.DateToId(J(2025, 6, 3)) != 0xFFFF);
        TVisite v;
        F->Visites.vGet(Aujourdhui(), v);
        QCOMPARE(int(v.VisData.db[24]), 6);
        // Still in the truck until the apiary holding it is saved.
        QVERIFY(QFileInfo::exists(rue));
        QVERIFY(c.Enregistrer());
        // The truck file disappears only with the save, so quitting without saving would still
        // find the colony on the truck.
        QVERIFY(!QFileInfo::exists(rue));
        // R1 is written after R2: the hive brought back does not return to its first place in the
        // file.
        QCOMPARE(Ruches(Actuel(QStringLiteral("Bois"))), QStringList({QStringLiteral("R2"), QStringLiteral("R1")}));
    }

    void enleverToutLeCamion()
    {
        ScriptedDialogue ui;
        TFigure F;
        F.NomR = QStringLiteral("R4");
        // A hive with only a name is enough for a truck file.
        QVERIFY(EcritRue(CheminCamion() + QStringLiteral("R4.Rue"), F));
        TClasseur c;
        TOperationsRuches op(c);
        ui.repond(RepNon);
        // A No to the confirmation leaves the truck as it is.
        QVERIFY(!op.ViderCamion());
        QVERIFY(QFileInfo::exists(CheminCamion() + QStringLiteral("R4.Rue")));
        ui.repond(RepOui);
        QVERIFY(op.ViderCamion());
        // A Yes removes the whole truck folder, not just its files.
        QVERIFY(!QFileInfo::exists(CheminCamion()));
    }

    void caveQuitterSansSauverGardeLaColonie()
    {
        ScriptedDialogue ui;
        const QString rue = CheminCave() + QStringLiteral("N1.Rue");
        {
            TClasseur c;
            TOperationsRuches op(c);
            TOBox* doc = OuvreBois(c);
            QVERIFY(doc);
            // R2 is sent to the cellar first, with No queued for the question the cellar asks.
            doc->SetFCour(doc->Ruches.GetByName(QStringLiteral("R2")));
            ui.repond(RepNon);
            // A non-zero day means the removal was done.
            QVERIFY(op.Enlever(EnleveCave) != 0);
            QVERIFY(QFileInfo::exists(CheminCave() + QStringLiteral("R2.Rue")));
        }
        // A colony put in the cellar in April.
        TOBox b;
        // N1 is built in a separate box and written straight to the cellar, with no operation
        // involved.
        auto* N = new TFigure(&b);
        N->NomR = QStringLiteral("N1");
        N->cTyp = QLatin1Char('N');
        b.Ruches.PlaceEnOrdre(N);
        QVERIFY(EcritRue(rue, *N));
        const QDateTime avril(QDate(2025, 4, 2), QTime(10, 0));
        {
            QFile f(rue);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // The file time is set to a known moment, so the end of the test can prove that
            // quitting left the file untouched, time included.
            QVERIFY(f.setFileTime(avril, QFileDevice::FileModificationTime));
        }
        // Snapshot of Bois on disk, compared after the quit to show nothing was written.
        const QByteArray bois = Contenu(Actuel(QStringLiteral("Bois")));
        {
            TClasseur c;
            TOperationsRuches op(c);
            QVERIFY(c.Charge(QStringLiteral("Bois")));
            ui.repond(RepNon);
            QVERIFY(op.Replacer(EnleveCave, QStringLiteral("N1")));
            QVERIFY(c.Courant()->Ruches.GetByName(QStringLiteral("N1")));
            // Brought again before the apiary is saved: refused.
            QVERIFY(!op.Replacer(EnleveCave, QStringLiteral("N1")));
            // The refusal names the apiary the colony has already been placed in.
            QVERIFY(ui.dernierTexte().startsWith(QStringLiteral("N1 a déjà été placée dans le rucher \"Bois\"")));
            ui.repond(RepNon); // do not save Bois
            // FermePourQuitter asks whether to save the modified apiary; the queued No leaves Bois
            // unwritten while still letting the quit go through.
            QVERIFY(c.FermePourQuitter());
        }
        // Because Bois was never saved, the cellar file is kept and the colony is still in the
        // cellar.
        QVERIFY(QFileInfo::exists(rue));
        QCOMPARE(QFileInfo(rue).lastModified(), avril); // its time in the cellar goes on
        QCOMPARE(Contenu(Actuel(QStringLiteral("Bois"))), bois);
    }

    void unFichierDUneAutreRucheNEstPasEcrase()
    {
        ScriptedDialogue ui;
        TClasseur c;
        TOperationsRuches op(c);
        TOBox* doc = OuvreBois(c);
        QVERIFY(doc);
        // A truck file with R1's name but foreign content is written before the removal.
        QFile f(CheminCamion() + QStringLiteral("R1.Rue"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("autre colonie");
        f.close();
        ui.repond(RepOui);
        // The clash makes the removal give up and return 0, even with Yes queued for today's
        // visit.
        QCOMPARE(op.Enlever(EnleveCamion), TJourDate(0));
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Une ruche \"R1\" est déjà sur le camion.\r\rImpossible de continuer"));
        QVERIFY(doc->Ruches.GetByName(QStringLiteral("R1")));
        // The two visits are the ones OuvreBois made; a third would be a loading visit left behind
        // by the failed removal.
        QCOMPARE(doc->Ruches.GetByName(QStringLiteral("R1"))->Visites.Count(), 2); // no loading visit left
        // The other colony's file keeps its exact bytes.
        QCOMPARE(Contenu(f.fileName()), QByteArray("autre colonie"));
    }

    void detruire_data()
    {
        // Each row gives the typed answer, whether the input box is accepted, and whether R1 ends
        // up removed; an unreadable or out-of-range date keeps the hive.
        QTest::addColumn<QString>("reponse");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("retiree");
        QTest::newRow("date et raison") << QStringLiteral("3/6/2025 Loque") << true << true;
        QTest::newRow("annulé") << QStringLiteral("3/6/2025 Loque") << false << false;
        QTest::newRow("date illisible") << QStringLiteral("hier Loque") << true << false;
        QTest::newRow("date hors limites") << QStringLiteral("3/6/2010 Loque") << true << false;
    }
    void detruire()
    {
        QFETCH(QString, reponse);
        QFETCH(bool, ok);
        QFETCH(bool, retiree);
        ScriptedDialogue ui;
        TClasseur c;
        TOperationsRuches op(c);
        TOBox* doc = OuvreBois(c);
        QVERIFY(doc);
        // The answer and the accept flag are queued for the input box that Enlever shows.
        ui.repondSaisie(reponse, ok);
        const TJourDate d = op.Enlever(EnleveDetruire);
        // Only the first input exchange is examined; its title and proposed text are checked in
        // every row, cancelled ones included.
        const auto saisie = ui.echanges(QStringLiteral("Saisie")).value(0);
        QCOMPARE(saisie.title, QStringLiteral("Commenter le retrait de R1"));
        QCOMPARE(saisie.text, QStringLiteral("15/6/2025 Mauvais état\nIndiquer la date de destruction de R1\r"
                                             "puis la raison de cette action."));
        // A zero day means nothing was removed, and then R1 stays and no dead-colony file is made.
        QCOMPARE(d != 0, retiree);
        QCOMPARE(doc->Ruches.GetByName(QStringLiteral("R1")) == nullptr, retiree);
        QCOMPARE(QFileInfo::exists(Mortes(QStringLiteral("Bois"))), retiree);
        if (!retiree)
            return;
        // The day returned is the one typed, not today.
        QCOMPARE(d, J(2025, 6, 3));
        QCOMPARE(RemarqueDans(Mortes(QStringLiteral("Bois")), QStringLiteral("R1"), d),
                 QStringLiteral("²destruction car : Loque"));
        QCOMPARE(doc->Modif.Actions.value(0), QChar('d'));
        // The typed day belonged to R1 alone and leaves the date list, while the day R2 shares
        // stays.
        QCOMPARE(doc->DatesVisit.DateToId(J(2025, 6, 3)), 0xFFFF);
        QVERIFY(doc->DatesVisit.DateToId(J(2025, 6, 1)) != 0xFFFF);
        // Undo alone brings R1 back into the apiary.
        QVERIFY(doc->Undo());
        QVERIFY(doc->Ruches.GetByName(QStringLiteral("R1")));
    }

    void ongletDesMortesRelu()
    {
        ScriptedDialogue ui;
        TClasseur c;
        TOperationsRuches op(c);
        TOBox* doc = OuvreBois(c);
        QVERIFY(doc);
        ui.repondSaisie(QStringLiteral("3/6/2025 Loque"));
        QVERIFY(op.Enlever(EnleveDetruire) != 0);
        // ColoniesMortes opens the dead-colony file as a tab; it becomes active with the
        // dead-colonies caption and a hint in the status bar.
        QVERIFY(op.ColoniesMortes());
        QCOMPARE(c.Legende(c.Actif()), LegendeMortes);
        QVERIFY(ui.statuts().last().startsWith(QStringLiteral(" Cliquer sur une ruche pour voir son historique")));
        // A second removal closes the stale tab before the file grows.
        c.Active(c.IndexDe(doc));
        doc->SetFCour(doc->Ruches.GetByName(QStringLiteral("R2")));
        ui.repondSaisie(QStringLiteral("4/6/2025 Loque"));
        QVERIFY(op.Enlever(EnleveDetruire) != 0);
        // Only Bois is left open once the stale tab is closed.
        QCOMPARE(c.Count(), 1);
        QCOMPARE(c.Courant(), doc);
        // R2, removed last, comes first in the dead-colony file.
        QCOMPARE(Ruches(Mortes(QStringLiteral("Bois"))), QStringList({QStringLiteral("R2"), QStringLiteral("R1")}));
    }

    void remiserALAtelierNEcritPasDeMortes()
    {
        ScriptedDialogue ui;
        // Bois exists on disk but is never opened in this test.
        Ecrit(QStringLiteral("Bois"), {QStringLiteral("R1")});
        TClasseur c;
        TOperationsRuches op(c);
        // The workshop is opened by its own name and content name, like an apiary.
        QVERIFY(c.Charge(NomAtelier, NomContenu));
        TOBox* atelier = c.Courant();
        auto* B = new TFigure(atelier);
        B->NomR = QStringLiteral("C12");
        atelier->Ruches.PlaceEnOrdre(B);
        atelier->SetFCour(B);
        // In the workshop, destruction asks nothing: no input box is shown and the box simply
        // leaves the list.
        QVERIFY(op.Enlever(EnleveDetruire) != 0);
        QVERIFY(atelier->Ruches.Count() == 0);
        QVERIFY(ui.echanges(QStringLiteral("Saisie")).isEmpty());
        // Nor does it create a dead-colony file in the workshop folder.
        QVERIFY(!QFileInfo::exists(CheminRucher(NomAtelier) + NomMortes));
    }

    void vendreLaColonieRemetLaCaisseALAtelier()
    {
        ScriptedDialogue ui;
        TClasseur c;
        TOperationsRuches op(c);
        TOBox* doc = OuvreBois(c);
        QVERIFY(doc);
        // A distinctive colour shows that the box reaches the workshop with the hive's look.
        doc->FCour->ColRuche = 0x123456;
        ui.repondSaisie(QStringLiteral("10/6/2025 Essaim vendu à Mr Martin"));
        // ViderEtRemiser returns the day typed for the sale.
        QCOMPARE(op.ViderEtRemiser(RemiseVente), J(2025, 6, 10));
        // The first line of the proposed text is a dated template for the sale reason.
        QCOMPARE(ui.echanges(QStringLiteral("Saisie")).value(0).text.section(QLatin1Char('\n'), 0, 0),
                 QStringLiteral("15/6/2025 Essaim vendu à Mr "));
        // The apiary stays current after the box is stored.
        QCOMPARE(c.Courant(), doc);
        // The workshop has been opened by the operation by now, and the stored box is found there
        // under R1.
        TOBox* atelier = c.DejaCharge({}, NomAtelier, false, false);
        QVERIFY(atelier);
        const TFigure* B = atelier->Ruches.GetByName(QStringLiteral("R1"));
        QVERIFY(B);
        QCOMPARE(B->ColRuche, quint32(0x123456));
        // The box arrives with no visits; the colony's history goes to the dead-colony file.
        QCOMPARE(B->Visites.Count(), 0);
        // The workshop is saved at once, so it is left unmodified.
        QVERIFY(!atelier->Modified); // written at once
        // 'r' records the storing in the apiary's undo list.
        QCOMPARE(doc->Modif.Actions.value(0), QChar('r'));

        // The sale appears in the report; a dead colony does not.
        TOBox m;
        // The sale is recorded in the dead-colony file; a visit with a dead-colony remark is added
        // by hand on R1 to show that the report leaves it out.
        QVERIFY(m.LoadFromFile(Mortes(QStringLiteral("Bois"))) == 1);
        TFigure* F = m.Ruches.GetByName(QStringLiteral("R1"));
        TVisite v;
        v.Clear(true);
        v.VisData.dw[0] = J(2025, 5, 2);
        v.Rem = QStringLiteral("Colonie morte");
        F->EnregistreVisite(v);
        QVERIFY(m.SaveToFile(Mortes(QStringLiteral("Bois"))));
        // The report's lines are split on carriage returns: a title, a year heading, the sale with
        // day, hive and reason, then the previous year's heading.
        const QStringList lignes = op.EssaimsVendus().split(QLatin1Char('\r'));
        QCOMPARE(lignes.mid(0, 4), QStringList({QStringLiteral("\tEssaims vendus"), QStringLiteral(" //2025"),
                                                QStringLiteral("10/6/2025 \tR1\tremisage car : Essaim vendu à Mr Martin"),
                                                QStringLiteral(" //2024")}));
        // The previous year has no sale, so the line after its heading reads as none.
        QCOMPARE(lignes.value(4), QStringLiteral(";Aucun "));
    }

    void reunir_data()
    {
        // Rows set which hive has a queen; when both do, choice 2 is answered and the younger
        // queen is kept: R1 born in 2023 loses to R2 born in 2024, R1 born in 2025 keeps hers. A
        // choice of -1 queues no choice.
        QTest::addColumn<bool>("reineX");
        QTest::addColumn<bool>("reineQ");
        QTest::addColumn<int>("choix");
        QTest::addColumn<int>("naissanceX");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("remarque");
        QTest::newRow("aucune") << false << false << -1 << 0 << QStringLiteral("Pas de reine dans R1")
                                << QStringLiteral("²Réunion de R1 avec R2²");
        QTest::newRow("celle de Q") << false << true << -1 << 0 << QStringLiteral("R1 récupère la reine de R2")
                                    << QStringLiteral("²Réunion de R1 avec R2²Reine remplacée par celle de R2");
        QTest::newRow("X garde") << true << false << -1 << 0 << QStringLiteral("R1 garde sa reine")
                                 << QStringLiteral("²Réunion de R1 avec R2²R1 garde sa reine");
        QTest::newRow("les deux, Q plus jeune") << true << true << 2 << 2023
                                                 << QStringLiteral("La reine de R2 a été conservée (née le 1/5/2024).\r")
                                                 << QStringLiteral("²Réunion de R1 avec R2²Reine remplacée par celle de R2");
        QTest::newRow("les deux, X plus jeune") << true << true << 2 << 2025
                                                 << QStringLiteral("La reine de R1 a été conservée (née le 1/5/2025).\r")
                                                 << QStringLiteral("²Réunion de R1 avec R2²R1 garde sa reine");
    }
    void reunir()
    {
        QFETCH(bool, reineX);
        QFETCH(bool, reineQ);
        QFETCH(int, choix);
        QFETCH(int, naissanceX);
        QFETCH(QString, message);
        QFETCH(QString, remarque);
        ScriptedDialogue ui;
        TClasseur c;
        TOperationsRuches op(c);
        TOBox* doc = OuvreBois(c);
        QVERIFY(doc);
        TFigure* X = doc->FCour;
        TFigure* Q = doc->Ruches.GetByName(QStringLiteral("R2"));
        // The state slot is set to 0 for a hive with a queen and 0xFFFF for one without, as each
        // row asks.
        X->BlocReine[RnEtat] = reineX ? 0 : 0xFFFF;
        X->BlocReine[RnNaissance] = naissanceX ? J(naissanceX, 5, 1) : 0;
        Q->BlocReine[RnEtat] = reineQ ? 0 : 0xFFFF;
        Q->BlocReine[RnNaissance] = J(2024, 5, 1);
        // Number 42 marks R2's queen, so finding 42 on R1 afterwards shows the queen moved.
        Q->BlocReine[RnNumero] = 42;
        if (choix >= 0)
            ui.repondChoix(choix);
        ui.repondSaisie(QStringLiteral("14/6/2025 réunie"));
        // The day typed above becomes the union visit; Yes is queued for the question asked
        // afterwards.
        ui.repond(RepOui);
        // The workshop holding the stored box is shown before the apiary
        // returns: a call posted now is delivered by the first event loop to
        // run, the pause that shows the workshop (whatever its length).
        op.DelaiReunion = 1;
        bool atelierMontre = false;
        // A temporary receiver for the queued lambda, which records whether the workshop holding
        // R2 was current during the pause.
        QObject pendantLaPause;
        QMetaObject::invokeMethod(
            &pendantLaPause,
            [&] {
                atelierMontre = c.Courant() && c.Courant()->rrSorte == RucherAtelier
                    && c.Courant()->Ruches.GetByName(QStringLiteral("R2"));
            },
            Qt::QueuedConnection);
        // Reunir merges Q into the current hive X and stores Q's box in the workshop.
        QVERIFY(op.Reunir(Q));
        QVERIFY(atelierMontre);
        QCOMPARE(ui.dernierTexte(), message);
        QVERIFY(!doc->Ruches.GetByName(QStringLiteral("R2")));
        QCOMPARE(c.Courant(), doc);
        // Afterwards the apiary and R1 are current again.
        QCOMPARE(doc->FCour, X);
        // R1 carries number 42 exactly in the rows whose remark says the queen was replaced.
        QCOMPARE(X->BlocReine[RnNumero] == 42, remarque.contains(QStringLiteral("remplacée")));
        TVisite v;
        QVERIFY(X->Visites.vGet(J(2025, 6, 14), v) != AucunIndex);
        QCOMPARE(v.Rem, remarque);
        QVERIFY(ui.statuts().contains(QStringLiteral("Visite de \"R1\" créée")));
        // Q's end goes to the dead-colony file with the union-and-storing marker and the reason
        // typed.
        QCOMPARE(RemarqueDans(Mortes(QStringLiteral("Bois")), QStringLiteral("R2"), J(2025, 6, 14)),
                 QStringLiteral("²réunion et remisage car : réunie"));
        QVERIFY(c.DejaCharge({}, NomAtelier, false, false)->Ruches.GetByName(QStringLiteral("R2")));
        // One undo step brings both hives back as they were.
        QVERIFY(doc->Undo());
        QCOMPARE(doc->Ruches.Count(), 2);
        // After undo R1 has its own number again, 0, since the test never set it.
        QCOMPARE(doc->Ruches.GetByName(QStringLiteral("R1"))->BlocReine[RnNumero], quint16(0));
    }

    void reunirSansDateGardeLesDeuxRuches()
    {
        ScriptedDialogue ui;
        TClasseur c;
        TOperationsRuches op(c);
        TOBox* doc = OuvreBois(c);
        QVERIFY(doc);
        TFigure* X = doc->FCour;
        TFigure* Q = doc->Ruches.GetByName(QStringLiteral("R2"));
        X->BlocReine[RnEtat] = 0xFFFF;
        Q->BlocReine[RnNumero] = 42;
        // A cancelled input box gives no date, and the union stops with a date error before
        // anything moves.
        ui.repondSaisie({}, false);
        QVERIFY(!op.Reunir(Q));
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Erreur de date\r\r\rImpossible de continuer"));
        QCOMPARE(doc->Ruches.Count(), 2);
        // The queen stays with the hive that still holds her.
        QCOMPARE(X->BlocReine[RnNumero], quint16(0));
        // No dead-colony file is written for a union that never happened.
        QVERIFY(!QFileInfo::exists(Mortes(QStringLiteral("Bois"))));
    }

    void permuterEchangeLesPlaces()
    {
        ScriptedDialogue ui;
        TClasseur c;
        TOperationsRuches op(c);
        TOBox* doc = OuvreBois(c);
        QVERIFY(doc);
        TFigure* R1 = doc->FCour;
        TFigure* R2 = doc->Ruches.GetByName(QStringLiteral("R2"));
        const QPoint p1 = R1->Pos, p2 = R2->Pos;
        // Permuter swaps the positions of the current hive and R2; R2 becomes current and the
        // apiary is marked modified.
        QVERIFY(op.Permuter(R2));
        QCOMPARE(R1->Pos, p2);
        QCOMPARE(R2->Pos, p1);
        QCOMPARE(doc->FCour, R2);
        QVERIFY(doc->Modified);
        QVERIFY(doc->Undo());
        // One undo puts R1 back at its first position.
        QCOMPARE(doc->Ruches.GetByName(QStringLiteral("R1"))->Pos, p1);
    }

    void renommerSuitLesReferencesDesAutresRuchers()
    {
        ScriptedDialogue ui;
        // Prairie, not open, refers to R1 in a visit of C7.
        {
            TOBox p;
            p.Nom = QStringLiteral("Prairie");
            auto* C7 = new TFigure(&p);
            C7->NomR = QStringLiteral("C7");
            p.Ruches.PlaceEnOrdre(C7);
            TVisite v;
            v.Clear(true);
            v.VisData.dw[0] = J(2025, 6, 2);
            // The pool names both R1 and R12, so the rename must change only the exact name and
            // leave R12 alone.
            v.Pool = QStringLiteral("A:~R1,~R12²");
            C7->EnregistreVisite(v);
            QDir().mkpath(CheminRucher(QStringLiteral("Prairie")));
            // Prairie is saved but never opened, so its reference can be updated only in the file.
            QVERIFY(p.SaveToFile(Actuel(QStringLiteral("Prairie"))));
        }
        TClasseur c;
        TOperationsRuches op(c);
        TOBox* doc = OuvreBois(c);
        QVERIFY(doc);
        QStringList journal;
        // The padded name is trimmed to R9; the journal receives the log lines.
        QVERIFY(op.Renommer(QStringLiteral(" R9 "), true, &journal));
        // The log first counts the hives whose references were followed, then states the rename.
        QCOMPARE(journal, QStringList({QStringLiteral("Suivi des cadres: 1 ruche traitée"), QStringLiteral("R1 renommée en R9")}));
        QCOMPARE(doc->FCour->NomR, QStringLiteral("R9"));
        // The former name is kept in OldNames.
        QCOMPARE(doc->FCour->OldNames, QStringLiteral("R1"));
        // The renamed hive keeps its place at the head of the list.
        QCOMPARE(doc->Ruches.Items.first()->NomR, QStringLiteral("R9"));
        TOBox p;
        QVERIFY(p.LoadFromFile(Actuel(QStringLiteral("Prairie"))) == 1);
        TVisite v;
        p.Ruches.GetByName(QStringLiteral("C7"))->Visites.vGet(J(2025, 6, 2), v);
        // Prairie's file on disk now names R9, while R12 is unchanged.
        QCOMPARE(v.Pool, QStringLiteral("A:~R9,~R12²"));
        // A name taken in the apiary is refused.
        QVERIFY(!op.Renommer(QStringLiteral("R2"), false));
        QVERIFY(doc->Undo());
        QVERIFY(doc->Ruches.GetByName(QStringLiteral("R1")));

        // A new hive gets its first name, logged.
        auto* N = new TFigure(doc);
        // "?" is the name of a hive not yet named; its first naming is logged as a naming, keeps
        // no old name and is recorded as 'c'.
        N->NomR = QStringLiteral("?");
        doc->Ruches.Ajoute(N);
        doc->SetFCour(N);
        journal.clear();
        QVERIFY(op.Renommer(QStringLiteral("T4"), true, &journal));
        QCOMPARE(journal, QStringList({QStringLiteral(" Ruche(tte) nommée T4")}));
        QCOMPARE(N->OldNames, QString());
        QCOMPARE(doc->Modif.Actions.value(0), QChar('c'));
    }

    void transfererDansUneCaisseDeLAtelier_data()
    {
        QTest::addColumn<int>("reponse");
        QTest::newRow("caisse acceptée") << int(RepOui);
        QTest::newRow("caisse refusée") << int(RepNon);
    }
    // Renaming R1 to the name of a workshop box asks whether to use that box; on Yes the colony
    // moves into the box and the former hive box goes to the workshop under R1.
    void transfererDansUneCaisseDeLAtelier()
    {
        QFETCH(int, reponse);
        ScriptedDialogue ui;
        TClasseur c;
        TOperationsRuches op(c);
        TOBox* doc = OuvreBois(c);
        QVERIFY(doc);
        TFigure* F = doc->FCour;
        // Distinctive colour and property values show later which side each one ended on.
        F->ColRuche = 0x111111;
        F->PropRuche[0] = 7;
        QVERIFY(c.Charge(NomAtelier, NomContenu));
        TOBox* atelier = c.Courant();
        auto* B = new TFigure(atelier);
        B->NomR = QStringLiteral("A12");
        B->cTyp = QLatin1Char('T');
        B->SetDessin(B->cTyp);
        B->ColRuche = 0x222222;
        atelier->Ruches.PlaceEnOrdre(B);
        // The drawings are saved before the move, to check they are swapped too.
        const auto dessinCaisse = B->Dessin;
        const auto dessinRuche = F->Dessin;
        c.Active(c.IndexDe(doc));
        doc->SetFCour(F);
        // The undo count shows a refused box adds no step.
        const int undoRucher = doc->nUndo();

        TRenameForm form(c, op);
        // A short pause while the box is shown keeps the test quick.
        form.DelaiCaisse = 1;
        bool boutonActif = true;
        bool caisseMontree = false;
        // Runs once Go starts the form's event loop: typing A12 and calling Controle raise the box
        // question, answered from the queue, and the button state is read right after.
        QTimer::singleShot(0, &form, [&] {
            form.Champ()->setText(QStringLiteral("A12"));
            form.Controle();
            boutonActif = form.Bouton()->isEnabled();
            if (form.isVisible())
                form.reject();
            // While the workshop shows the box, the apiary is not current: a
            // call posted now waits for the next event loop, the pause that
            // shows the box once the window is closed.
            QMetaObject::invokeMethod(
                &form, [&] { caisseMontree = c.Courant() == atelier && atelier->FCour == B; }, Qt::QueuedConnection);
        });
        ui.repond(reponse);
        // Go(1) opens the form in the mode used for renaming the current hive.
        form.Go(1);
        QCOMPARE(ui.echanges(QStringLiteral("Message")).value(0).text,
                 QStringLiteral("La caisse \"A12\" existe à l'atelier.\r\rL'utiliser maintenant\ret y ranger la caisse R1 ?"));
        QCOMPARE(c.Courant(), doc);
        if (reponse == RepNon) {
            // A refused box is a name taken: nothing moves.
            QVERIFY(!boutonActif);
            QCOMPARE(F->NomR, QStringLiteral("R1"));
            QCOMPARE(B->NomR, QStringLiteral("A12"));
            QCOMPARE(doc->nUndo(), undoRucher);
            return;
        }
        // The colony lives in the box, the former box is in the workshop
        // under the colony's old name; both sides can be undone.
        QVERIFY(caisseMontree);
        QCOMPARE(doc->FCour, F);
        QCOMPARE(F->NomR, QStringLiteral("A12"));
        QCOMPARE(F->cTyp, QChar('T'));
        QCOMPARE(F->ColRuche, quint32(0x222222));
        QVERIFY(F->Dessin == dessinCaisse);
        QCOMPARE(F->OldNames, QStringLiteral("R1"));
        QCOMPARE(F->Visites.Count(), 2);
        QCOMPARE(doc->Ruches.GetByName(QStringLiteral("A12")), F);
        QCOMPARE(doc->Ruches.Items.last(), F); // name order, R2 above
        QCOMPARE(atelier->Ruches.GetByName(QStringLiteral("R1")), B);
        // The box sent to the workshop takes the hive's type 'R', colour, properties and drawing.
        QCOMPARE(B->cTyp, QChar('R'));
        QCOMPARE(B->ColRuche, quint32(0x111111));
        QCOMPARE(int(B->PropRuche[0]), 7);
        QVERIFY(B->Dessin == dessinRuche);
        // Both documents are left modified and unsaved.
        QVERIFY(doc->Modified && atelier->Modified);
        QVERIFY(doc->Undo());
        QVERIFY(doc->Ruches.GetByName(QStringLiteral("R1")));
        // The workshop has its own undo list, separate from the apiary's.
        QVERIFY(atelier->Undo());
        QVERIFY(atelier->Ruches.GetByName(QStringLiteral("A12")));
    }

    void nouveauNucleus_data()
    {
        // Rows say whether the hatching date is asked, whether the cellar option is on, and the
        // nucleus name.
        QTest::addColumn<bool>("eclos");
        QTest::addColumn<bool>("cave");
        QTest::addColumn<QString>("nom");
        QTest::newRow("date et cave") << true << true << QStringLiteral("N5");
        QTest::newRow("date seule") << true << false << QStringLiteral("N5");
        QTest::newRow("sans question") << false << false << QStringLiteral("N5");
        // The naming is refused: no cellar file for an unnamed hive.
        QTest::newRow("sans nom, pas de cave") << false << false << QStringLiteral("?");
    }
    void nouveauNucleus()
    {
        QFETCH(bool, eclos);
        QFETCH(bool, cave);
        QFETCH(QString, nom);
        ScriptedDialogue ui;
        TClasseur c;
        TOperationsRuches op(c);
        TOBox* doc = OuvreBois(c);
        QVERIFY(doc);
        // TS() holds the settings: whether to ask the hatching date and whether a new nucleus goes
        // to the cellar.
        TS().DemDateEclos = eclos;
        // The cellar option is on in the "?" row too, so its missing file can only come from the
        // name.
        TS().Cave = cave || nom == QLatin1String("?");
        bool renommage = false;
        // The rename hook only records that it was called; it renames nothing, so "?" stays.
        op.OuvreRenommage = [&](int, const QString&) { renommage = true; };
        auto* N = new TFigure(doc);
        N->NomR = nom;
        N->cTyp = QLatin1Char('N');
        // The birth value starts at 0x8000 with no day; a hatching date is ORed into it, as the
        // check at the end expects.
        N->BlocReine[RnNaissance] = 0x8000;
        doc->Ruches.Ajoute(N);
        doc->SetFCour(N);
        const int etapes = doc->nUndo();
        if (eclos) {
            ui.repond(RepOui);
            // The Yes to the hatching question, then the date given.
            ui.repondDate(J(2025, 6, 20));
        }
        if (cave) {
            ui.repond(RepOui);
            // The Yes to the cellar; the No declines the visit for the move.
            ui.repond(RepNon); // no visit for the move
        }
        // NouveauNucleus returns true exactly when the nucleus went to the cellar.
        QCOMPARE(op.NouveauNucleus(), cave);
        if (eclos)
            QCOMPARE(ui.echanges(QStringLiteral("Message")).value(0).text,
                     QStringLiteral("Si vous avez placé une cellule royale dans ce nucleus,\ril faudrait déterminer la date "
                                    "de son éclosion.\r\rIndiquer la date de naissance de la reine maintenant ?"));
        QCOMPARE(renommage, nom == QLatin1String("?"));
        const QString rue = CheminCave() + nom + QStringLiteral(".Rue");
        QCOMPARE(QFileInfo::exists(rue), cave);
        // A nucleus sent to the cellar leaves the apiary; otherwise it stays in the list.
        QCOMPARE(doc->Ruches.IndexDe(N) >= 0, !cave);
        TOBox l;
        // When in the cellar, the hive is read back from its file; otherwise the one in the apiary
        // is checked.
        std::unique_ptr<TFigure> lu = cave ? LitRue(rue, l) : nullptr;
        const TFigure* F = cave ? lu.get() : N;
        QVERIFY(F);
        QCOMPARE(int(F->Reine()), eclos ? int(0x8000 | J(2025, 6, 20)) : 0x8000);
        // A hatching date given makes the queen a royal cell.
        QCOMPARE(int(F->BlocReine[RnEtat]), eclos ? 5 : 0xFFFF);
        // One undo step per change: the date-and-cellar row adds 2, the date-only row 1, the other
        // rows none.
        QCOMPARE(doc->nUndo(), etapes + int(eclos) + int(cave));
    }

    void rucheApporteeHomonymeEstRenommee()
    {
        ScriptedDialogue ui;
        TClasseur c;
        TOperationsRuches op(c);
        TOBox* doc = OuvreBois(c);
        QVERIFY(doc);
        // A cellar colony named R2 is written while Bois already holds an R2.
        TFigure R2(doc);
        R2.NomR = QStringLiteral("R2");
        QVERIFY(EcritRue(CheminCave() + QStringLiteral("R2.Rue"), R2));
        // The rename hook is called in mode 0 and renames the brought hive to R7 right away.
        op.OuvreRenommage = [&](int mode, const QString&) {
            QCOMPARE(mode, 0);
            QVERIFY(op.Renommer(QStringLiteral("R7"), false));
        };
        // No is queued for the question the cellar asks when a hive is brought back.
        ui.repond(RepNon);
        QVERIFY(op.Replacer(EnleveCave, QStringLiteral("R2")));
        QCOMPARE(ui.echanges(QStringLiteral("Message")).last().text,
                 QStringLiteral("R2 existe déjà dans le rucher \"Bois\"..\rIl faut renommer cette ruche apportée."));
        QVERIFY(doc->Ruches.GetByName(QStringLiteral("R7")));
        // Both hives are now in the apiary, R7 and the R2 that was already there.
        QVERIFY(doc->Ruches.GetByName(QStringLiteral("R2")));
        // The renamed colony frees its cellar file once saved.
        QVERIFY(c.Enregistrer());
        // Saving under its new name frees the cellar file kept under the old one.
        QVERIFY(!QFileInfo::exists(CheminCave() + QStringLiteral("R2.Rue")));
    }

    void transfererEcritLeRucherCibleDAbord()
    {
        ScriptedDialogue ui;
        Ecrit(QStringLiteral("Prairie"), {QStringLiteral("P1")});
        TClasseur c;
        TOperationsRuches op(c);
        TOBox* doc = OuvreBois(c);
        QVERIFY(doc);
        const QByteArray bois = Contenu(Actuel(QStringLiteral("Bois")));
        // Transferer moves R1 to Prairie, which is written at once, while Bois only changes in
        // memory.
        QVERIFY(op.Transferer(doc->FCour, QStringLiteral("Prairie"), true));
        QCOMPARE(c.Courant(), doc);
        QVERIFY(!doc->Ruches.GetByName(QStringLiteral("R1")));
        // 'x' records the departure in Bois's undo list.
        QCOMPARE(doc->Modif.Actions.value(0), QChar('x'));
        // On disk: already in Prairie, still in Bois until Bois is saved.
        QCOMPARE(Ruches(Actuel(QStringLiteral("Prairie"))), QStringList({QStringLiteral("R1"), QStringLiteral("P1")}));
        QCOMPARE(Contenu(Actuel(QStringLiteral("Bois"))), bois);
        // R1's own visit day arrives in Prairie with an empty remark.
        QCOMPARE(RemarqueDans(Actuel(QStringLiteral("Prairie")), QStringLiteral("R1"), J(2025, 6, 3)), QString());
        TOBox* prairie = c.DejaCharge({}, QStringLiteral("Prairie"), false, false);
        QVERIFY(prairie);
        // Prairie is open as a document, with 'm' recording the arrival.
        QCOMPARE(prairie->Modif.Actions.value(0), QChar('m'));
        // R1's visit day enters Prairie's date list.
        QVERIFY(prairie->DatesVisit.DateToId(J(2025, 6, 3)) != 0xFFFF);
        QVERIFY(doc->Undo());
        QVERIFY(doc->Ruches.GetByName(QStringLiteral("R1")));
    }

    void compteHausse_data()
    {
        // Only whole names count: H9.1 is added and then removed, the removal written after a
        // quote, giving 2; H9.12 once; H9 and H7 match nothing.
        QTest::addColumn<QString>("nom");
        QTest::addColumn<int>("n");
        QTest::newRow("entier") << QStringLiteral("H9.1") << 2;
        QTest::newRow("plus long") << QStringLiteral("H9.12") << 1;
        QTest::newRow("partie") << QStringLiteral("H9") << 0;
        QTest::newRow("absent") << QStringLiteral("H7") << 0;
    }
    void compteHausse()
    {
        QFETCH(QString, nom);
        QFETCH(int, n);
        // The third entry puts a quote before the name, which still counts as H9.1.
        const QString h = QStringLiteral("lundi 2/6/2025\t+H9.1\r\nlundi 2/6/2025\t+H9.12\r\nmardi 10/6/2025 -\"H9.1");
        QCOMPARE(CompteHausse(h, nom), n);
    }

    void renommerUneHausse()
    {
        ScriptedDialogue ui;
        TClasseur c;
        TOperationsRuches op(c);
        TOBox* doc = OuvreBois(c);
        QVERIFY(doc);
        doc->FCour->Hausses = QStringLiteral("lundi 2/6/2025\t+H9.1\r\nlundi 2/6/2025\t+H9.12\r\nmardi 10/6/2025\t-H9.1");
        QStringList memos;
        // Memo collects the messages shown; two are expected for the first rename.
        op.Memo = [&](const QString& t, const QString&) { memos << t; };
        // The padded name is trimmed to H9.1.
        ui.repondSaisie(QStringLiteral(" H9.1 "));
        // Two occurrences take two new names, one per occurrence in order: A1 for the addition, B2
        // for the removal.
        ui.repondSaisie(QStringLiteral("A1 B2"));
        QVERIFY(op.RenommerHausse());
        QCOMPARE(doc->FCour->Hausses,
                 QStringLiteral("lundi 2/6/2025\t+A1\r\nlundi 2/6/2025\t+H9.12\r\nmardi 10/6/2025\t-B2"));
        // The second prompt proposes a numbered default, one name per occurrence.
        QCOMPARE(ui.echanges(QStringLiteral("Saisie")).value(1).text.section(QLatin1Char('\n'), 0, 0),
                 QStringLiteral("H9.1 H9.2"));
        // Two memos are written for the first rename.
        QCOMPARE(memos.size(), 2);
        QVERIFY(doc->Modified);

        // A single occurrence takes the answer as it is.
        ui.repondSaisie(QStringLiteral("H9.12"));
        ui.repondSaisie(QStringLiteral("Z"));
        QVERIFY(op.RenommerHausse());
        QVERIFY(doc->FCour->Hausses.contains(QStringLiteral("+Z\r\n")));
        ui.repondSaisie(QStringLiteral("H4"));
        // A name not in the list is refused, and the message names the hive.
        QVERIFY(!op.RenommerHausse());
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Le nom \"H4\" n'existe pas dans la liste des hausses de R1"
                                                   "\r\rImpossible de continuer"));
    }
};

// Registers the class with the test runner.
TAVORIN_TEST(TestOperationsRuches)
#include "TestOperationsRuches.moc"
