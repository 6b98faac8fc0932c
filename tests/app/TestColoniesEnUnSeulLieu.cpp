// Open documents and hive operations that must never lose a colony nor
// leave it in two places: restart, save-as and rename onto an open apiary,
// the workshop written at once, truck and cellar files of colonies that
// move on, removals that stop half-way, cellar dates kept on rewrites.
#include "Exploitation.h"
#include "ScriptedDialogue.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "app/Lancement.h"
#include "app/MainForm.h"
#include "documents/Classeur.h"
#include "documents/NomsRuches.h"
#include "hives/OperationsRuches.h"
#include "model/FichiersRue.h"
#include "model/Figure.h"
#include "settings/Config.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace Exploitation;

namespace {

QString Mortes(const QString& rucher)
{
    return CheminRucher(rucher) + NomMortes;
}

// A hive file put in the cellar (or the truck) on a given day.
QString PoseRue(int ou, const QString& nom, const QDateTime& quand)
{
    TOBox b;
    auto* F = new TFigure(&b);
    F->NomR = nom;
    b.Ruches.PlaceEnOrdre(F);
    const QString rue = CheminRueDe(ou, nom);
    if (!EcritRue(rue, *F))
        return {};
    QFile f(rue);
    if (!f.open(QIODevice::ReadWrite) || !f.setFileTime(quand, QFileDevice::FileModificationTime))
        return {};
    return rue;
}

// The token pool of the first visit of hive nom in an apiary file, or of
// the hive of a ".Rue" file (nom empty).
QString PoolDans(const QString& fichier, const QString& nom)
{
    TOBox b;
    std::unique_ptr<TFigure> seule;
    const TFigure* F = nullptr;
    if (nom.isEmpty()) {
        seule = LitRue(fichier, b);
        F = seule.get();
    } else if (b.LoadFromFile(fichier) == 1) {
        F = b.Ruches.GetByName(nom);
    }
    TVisite v;
    if (!F || F->Visites.vGet(0, v) == AucunIndex)
        return QStringLiteral("<aucune>");
    return v.Pool;
}

// A hive nom with one visit whose tokens are pool.
void AjouteRuche(TOBox& b, const QString& nom, const QString& pool)
{
    auto* F = new TFigure(&b);
    F->NomR = nom;
    TVisite v;
    v.Clear(true);
    v.VisData.dw[0] = J(2025, 5, 2);
    v.Pool = pool;
    F->Visites.PlaceEnOrdre(v);
    b.DatesVisit.PlaceEnOrdre(v.VisData.dw[0]);
    b.Ruches.PlaceEnOrdre(F);
}

} // namespace

class TestColoniesEnUnSeulLieu : public QObject {
    Q_OBJECT
    ExploitationTest* m_dossier = nullptr;

private slots:
    void init()
    {
        m_dossier = new ExploitationTest;
        QVERIFY(m_dossier->prete());
        Ecrit(QStringLiteral("Bois"), {QStringLiteral("R1"), QStringLiteral("R2")});
        Ecrit(QStringLiteral("Prairie"), {QStringLiteral("A1")});
    }
    void cleanup()
    {
        delete m_dossier;
        m_dossier = nullptr;
    }

    // "Initialiser" is a quit: the save questions come first, and Annuler
    // keeps the program running with its work.
    void initialiserDemandeDeSauver_data()
    {
        QTest::addColumn<int>("reponse");
        QTest::addColumn<bool>("redemarre");
        QTest::addColumn<bool>("sauve");
        QTest::newRow("Oui") << int(RepOui) << true << true;
        QTest::newRow("Non") << int(RepNon) << true << false;
        QTest::newRow("Annuler") << int(RepAnnuler) << false << false;
    }
    void initialiserDemandeDeSauver()
    {
        QFETCH(int, reponse);
        QFETCH(bool, redemarre);
        QFETCH(bool, sauve);
        ScriptedDialogue ui;
        TS().DernierRucher = QStringLiteral("Bois");
        TmainForm w;
        w.Go();
        QStringList arguments;
        w.Redemarrer = [&arguments](const QStringList& a) { arguments = a; };
        TOBox* doc = w.Classeur().Courant();
        QVERIFY(doc);
        doc->Do();
        doc->Ruches.GetByName(QStringLiteral("R2"))->NomR = QStringLiteral("R7");
        doc->Modified = true;
        ui.repond(RepOui); // the restart question
        ui.repond(reponse);
        w.CmdInitialiser();
        const auto m = ui.echanges(QStringLiteral("Message"));
        QCOMPARE(m.size(), 2);
        QVERIFY(m.at(0).text.startsWith(QStringLiteral("===== Initialisation (suppression des données) de Tavorin")));
        QCOMPARE(m.at(1).text, QStringLiteral("Sauver \"Bois\" ?"));
        QCOMPARE(!arguments.isEmpty(), redemarre);
        QCOMPARE(w.CodeSortie(), redemarre ? 1 : 0);
        QCOMPARE(w.Classeur().Count(), redemarre ? 0 : 1);
        if (redemarre)
            QCOMPARE(arguments.value(0), JetonInitialisation());
        QCOMPARE(Ruches(CheminActuel(QStringLiteral("Bois"))).contains(QStringLiteral("R7")), sauve);
    }

    // Save-as or rename onto an apiary open in another tab: that tab is
    // closed first (with its question), never left to write over the other.
    void cibleOuverteFermeeDAbord_data()
    {
        QTest::addColumn<bool>("renommer");
        QTest::addColumn<int>("reponseCible");
        QTest::newRow("sous, cible sauvée") << false << int(RepOui);
        QTest::newRow("sous, cible abandonnée") << false << int(RepNon);
        QTest::newRow("sous, annulé") << false << int(RepAnnuler);
        QTest::newRow("renommer, cible abandonnée") << true << int(RepNon);
        QTest::newRow("renommer, annulé") << true << int(RepAnnuler);
    }
    void cibleOuverteFermeeDAbord()
    {
        QFETCH(bool, renommer);
        QFETCH(int, reponseCible);
        ScriptedDialogue ui;
        TClasseur c;
        QVERIFY(c.Charge(QStringLiteral("Prairie")));
        TOBox* prairie = c.Courant();
        prairie->Do();
        prairie->Ruches.GetByName(QStringLiteral("A1"))->NomR = QStringLiteral("A9");
        prairie->Modified = true;
        QVERIFY(c.Charge(QStringLiteral("Bois")));
        TOBox* bois = c.Courant();
        ui.repondSaisie(QStringLiteral("Prairie"));
        ui.repond(RepOui); // replace the apiary Prairie
        ui.repond(reponseCible);
        const bool fait = renommer ? c.Renommer() : c.EnregistrerSous();
        const bool annule = reponseCible == RepAnnuler;
        QCOMPARE(fait, !annule);
        const auto m = ui.echanges(QStringLiteral("Message"));
        QVERIFY(m.size() >= 2);
        QCOMPARE(m.at(1).text, QStringLiteral("Sauver \"Prairie\" ?"));
        QCOMPARE(c.Courant(), bois);
        if (annule) {
            QCOMPARE(c.Count(), 2);
            QCOMPARE(c.Legende(c.Actif()), QStringLiteral("Bois"));
            return;
        }
        // One tab left, named Prairie and holding Bois's hives.
        QCOMPARE(c.Count(), 1);
        QCOMPARE(c.Legende(0), QStringLiteral("Prairie"));
        if (renommer)
            QVERIFY(c.Enregistrer());
        QCOMPARE(Ruches(CheminActuel(QStringLiteral("Prairie"))),
                 QStringList({QStringLiteral("R2"), QStringLiteral("R1")}));
    }

    // The box of a sold, stored or merged colony is in the workshop's file
    // at once: quitting without saving the workshop keeps it.
    void atelierEcritAussitot_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("saisie");
        QTest::newRow("vente") << int(RemiseVente) << QStringLiteral("10/6/2025 Essaim vendu");
        QTest::newRow("autre raison") << int(RemiseAutre) << QStringLiteral("10/6/2025 Ruche vide");
        QTest::newRow("réunion") << int(RemiseReunion) << QStringLiteral("10/6/2025 Réunion");
    }
    void atelierEcritAussitot()
    {
        QFETCH(int, action);
        QFETCH(QString, saisie);
        ScriptedDialogue ui;
        {
            TClasseur c;
            TOperationsRuches op(c);
            op.DelaiReunion = 0;
            QVERIFY(c.Charge(QStringLiteral("Bois")));
            TOBox* doc = c.Courant();
            doc->SetFCour(doc->Ruches.GetByName(QStringLiteral("R1")));
            if (action == RemiseReunion) {
                ui.repondSaisie(saisie);
                ui.repond(RepNon); // not into a visit
                QVERIFY(op.Reunir(doc->Ruches.GetByName(QStringLiteral("R2"))));
            } else {
                ui.repondSaisie(saisie);
                QVERIFY(op.ViderEtRemiser(action) != 0);
            }
            ui.repond(RepNon); // Bois is not saved
            QVERIFY(c.FermePourQuitter());
        }
        const QString boite = action == RemiseReunion ? QStringLiteral("R2") : QStringLiteral("R1");
        QCOMPARE(Ruches(CheminContenuAtelier()), QStringList({boite}));
        QVERIFY(Ruches(Mortes(QStringLiteral("Bois"))).contains(boite));
    }

    // A colony brought from the truck or the cellar that moves on before
    // its apiary is saved is, once everything is saved, in one place only.
    void rueApporteeQuiRepartNeResteQuEnUnLieu_data()
    {
        QTest::addColumn<int>("depuis");
        QTest::addColumn<int>("vers");
        QTest::addColumn<QString>("saisie");
        QTest::newRow("camion -> cave") << int(EnleveCamion) << int(EnleveCave) << QString();
        QTest::newRow("cave -> camion") << int(EnleveCave) << int(EnleveCamion) << QString();
        QTest::newRow("camion -> détruite") << int(EnleveCamion) << int(EnleveDetruire) << QStringLiteral("15/6/2025 Loque");
        QTest::newRow("cave -> remisée") << int(EnleveCave) << int(EnleveRemiser) << QStringLiteral("15/6/2025 vide");
    }
    void rueApporteeQuiRepartNeResteQuEnUnLieu()
    {
        QFETCH(int, depuis);
        QFETCH(int, vers);
        QFETCH(QString, saisie);
        ScriptedDialogue ui;
        const QString source = PoseRue(depuis, QStringLiteral("N5"), QDateTime(QDate(2025, 5, 1), QTime(9, 0)));
        QVERIFY(!source.isEmpty());
        TClasseur c;
        TOperationsRuches op(c);
        QVERIFY(c.Charge(QStringLiteral("Bois")));
        TOBox* doc = c.Courant();
        ui.repond(RepNon); // not into a visit
        QVERIFY(op.Replacer(depuis, QStringLiteral("N5")));
        QCOMPARE(doc->FCour->NomR, QStringLiteral("N5"));
        if (vers == EnleveCamion || vers == EnleveCave)
            ui.repond(RepNon);
        else
            ui.repondSaisie(saisie);
        if (vers == EnleveRemiser)
            QVERIFY(op.ViderEtRemiser(RemiseAutre) != 0);
        else
            QVERIFY(op.Enleve(doc->FCour, vers, QStringLiteral("vide")) != 0);
        c.Active(c.IndexDe(doc));
        QVERIFY(c.Enregistrer());
        QVERIFY(!QFileInfo::exists(source));
        QVERIFY(!Ruches(CheminActuel(QStringLiteral("Bois"))).contains(QStringLiteral("N5")));
        int lieux = 0;
        for (int ou : {int(EnleveCamion), int(EnleveCave)})
            lieux += QFileInfo::exists(CheminRueDe(ou, QStringLiteral("N5"))) ? 1 : 0;
        lieux += Ruches(Mortes(QStringLiteral("Bois"))).contains(QStringLiteral("N5")) ? 1 : 0;
        QCOMPARE(lieux, 1);
    }

    // A removal that does not go through records nothing on the hive.
    void retraitInterrompuNeLaisseRien()
    {
        ScriptedDialogue ui;
        // A dead-colony file that cannot be read stops the destruction.
        QDir().mkpath(CheminRucher(QStringLiteral("Bois")));
        {
            QFile f(Mortes(QStringLiteral("Bois")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("\x11\x01\x02", 3)); // the current version, then nothing sound
        }
        TClasseur c;
        TOperationsRuches op(c);
        QVERIFY(c.Charge(QStringLiteral("Bois")));
        TOBox* doc = c.Courant();
        TFigure* F = doc->Ruches.GetByName(QStringLiteral("R1"));
        doc->SetFCour(F);
        const int datesAvant = doc->DatesVisit.Count();
        ui.repondSaisie(QStringLiteral("12/6/2025 Loque"));
        QCOMPARE(op.Enlever(EnleveDetruire), TJourDate(0));
        QCOMPARE(doc->Ruches.GetByName(QStringLiteral("R1")), F);
        QCOMPARE(F->Visites.Count(), 0);
        QCOMPARE(doc->DatesVisit.Count(), datesAvant);
    }

    // Undoing a rename puts back the references it wrote into closed
    // apiaries and cellar files; redo writes them again.
    void annulerUnRenommageRetablitLesReferences()
    {
        ScriptedDialogue ui;
        {
            TOBox pres;
            pres.Nom = QStringLiteral("Prairie");
            AjouteRuche(pres, QStringLiteral("A1"), QStringLiteral("A:~R1²"));
            QVERIFY(pres.SaveToFile(CheminActuel(QStringLiteral("Prairie"))));
            TOBox cave;
            AjouteRuche(cave, QStringLiteral("N1"), QStringLiteral("B:~R1²"));
            QVERIFY(EcritRue(CheminCave() + QStringLiteral("N1.Rue"), *cave.Ruches.Items.at(0)));
        }
        const QString rue = CheminCave() + QStringLiteral("N1.Rue");
        TClasseur c;
        TOperationsRuches op(c);
        QVERIFY(c.Charge(QStringLiteral("Bois")));
        TOBox* doc = c.Courant();
        doc->SetFCour(doc->Ruches.GetByName(QStringLiteral("R1")));
        QVERIFY(op.Renommer(QStringLiteral("R9"), true));
        QCOMPARE(PoolDans(CheminActuel(QStringLiteral("Prairie")), QStringLiteral("A1")), QStringLiteral("A:~R9²"));
        QCOMPARE(PoolDans(rue, {}), QStringLiteral("B:~R9²"));
        QVERIFY(doc->Undo());
        QVERIFY(doc->Ruches.GetByName(QStringLiteral("R1")));
        QCOMPARE(PoolDans(CheminActuel(QStringLiteral("Prairie")), QStringLiteral("A1")), QStringLiteral("A:~R1²"));
        QCOMPARE(PoolDans(rue, {}), QStringLiteral("B:~R1²"));
        QVERIFY(doc->Redo());
        QVERIFY(doc->Ruches.GetByName(QStringLiteral("R9")));
        QCOMPARE(PoolDans(CheminActuel(QStringLiteral("Prairie")), QStringLiteral("A1")), QStringLiteral("A:~R9²"));
        QCOMPARE(PoolDans(rue, {}), QStringLiteral("B:~R9²"));
        // A later change forgets what could have been redone.
        QVERIFY(doc->Undo());
        doc->Do();
        QVERIFY(!doc->Redo());
        QCOMPARE(PoolDans(rue, {}), QStringLiteral("B:~R1²"));
    }

    // Rewriting a cellar file (references after a rename, "Alléger")
    // keeps its date: the time in the cellar goes on.
    void reecritureGardeLaDateDeLaCave()
    {
        ScriptedDialogue ui;
        const QDateTime avril(QDate(2025, 4, 2), QTime(10, 0));
        const QString rue = PoseRue(EnleveCave, QStringLiteral("N1"), avril);
        QVERIFY(!rue.isEmpty());
        {
            TOBox l;
            std::unique_ptr<TFigure> F = LitRue(rue, l);
            QVERIFY(F);
            TVisite v;
            v.Clear(true);
            v.VisData.dw[0] = J(2025, 3, 30);
            v.Pool = QStringLiteral("A:~R1²");
            F->Visites.PlaceEnOrdre(v);
            F->Hausses = QStringLiteral("1/5/2020\t+H1\r\n");
            TOBox ecrivain;
            QVERIFY(ecrivain.SaveToFile(rue, F.get()));
            QFile f(rue);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(avril, QFileDevice::FileModificationTime));
        }
        QCOMPARE(RemplaceReferences(QStringLiteral("R1"), QStringLiteral("R9"), {}), QStringList({QStringLiteral("N1")}));
        QCOMPARE(QFileInfo(rue).lastModified(), avril);
        QCOMPARE(AllegerHistoriqueHausses({}), 1);
        QCOMPARE(QFileInfo(rue).lastModified(), avril);
        TOBox l;
        std::unique_ptr<TFigure> F = LitRue(rue, l);
        QVERIFY(F && F->Hausses.isEmpty());
    }
};

TAVORIN_TEST(TestColoniesEnUnSeulLieu)
#include "TestColoniesEnUnSeulLieu.moc"
