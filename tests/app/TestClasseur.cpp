// The open documents: opening, saving, closing, the last session, the
// start-up alerts, a file of a newer format, the deferred work.
#include "Exploitation.h"
#include "ScriptedDialogue.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "app/Actualisation.h"
#include "app/Alertes.h"
#include "documents/Classeur.h"
#include "core/Fenetres.h"
#include "settings/Config.h"
#include "app/Demo.h"
#include "app/HorsPage.h"
#include "app/LigneCommande.h"
#include "platform/InstanceUnique.h"
#include "app/Lancement.h"

#include <QFile>
#include <QTest>

using namespace Exploitation;

// Tests of the open documents: loading, saving, closing, the last session, start-up alerts, a
// newer file format and deferred work. Each test gets its own ExploitationTest folder, created in
// init and deleted in cleanup.
class TestClasseur : public QObject {
    Q_OBJECT
    ExploitationTest* m_dossier = nullptr;

    // The tab captions in tab order.
    static QStringList Legendes(const TClasseur& c)
    {
        QStringList l;
        for (int i = 0; i < c.Count(); ++i)
            l.append(c.Legende(i));
        return l;
    }

private slots:
    void init()
    {
        // A fresh ExploitationTest per test; prete() must hold before the test body runs.
        m_dossier = new ExploitationTest;
        QVERIFY(m_dossier->prete());
    }
    void cleanup()
    {
        delete m_dossier;
        m_dossier = nullptr;
    }

    void derniereSessionRouvreLesRuchersDansLOrdre()
    {
        ScriptedDialogue ui;
        QVERIFY(!Ecrit(QStringLiteral("Prairie"), {QStringLiteral("A1")}).isEmpty());
        QVERIFY(!Ecrit(QStringLiteral("Bois"), {QStringLiteral("B1"), QStringLiteral("B2")}).isEmpty());
        // Bois also gets a file of dead hives and an archive, which are loaded below as other
        // kinds of documents.
        QVERIFY(!Ecrit(QStringLiteral("Bois"), {QStringLiteral("B1")}, 0, NomMortes).isEmpty());
        QVERIFY(!Ecrit(QStringLiteral("Bois"), {QStringLiteral("B1")}, 0, QStringLiteral("du 2-4 au 3-5")).isEmpty());
        {
            TClasseur c;
            QVERIFY(c.Charge(QStringLiteral("Prairie")));
            QVERIFY(c.Charge(QStringLiteral("Bois")));
            QVERIFY(c.Charge(NomAtelier, NomContenu));
            QVERIFY(c.Charge(QStringLiteral("Bois"), NomMortes));
            // The archive is opened as an old composition of 2025; its caption quotes the apiary,
            // as in "\"Bois\" du 2-4 au 3-5".
            QVERIFY(c.Charge(QStringLiteral("Bois"), QStringLiteral("du 2-4 au 3-5"), true, 2025));
            QCOMPARE(Legendes(c), QStringList({QStringLiteral("Prairie"), QStringLiteral("Bois"), NomAtelier,
                                               LegendeMortes, QStringLiteral("\"Bois\" du 2-4 au 3-5")}));
            QCOMPARE(int(c.Document(2)->rrSorte), int(RucherAtelier));
            QCOMPARE(int(c.Document(3)->rrSorte), int(RucherVirtuel));
            QCOMPARE(int(c.Document(4)->rrSorte), int(AncienneConfiguration));
            // ListeDernierRucher is called with all five documents open, so its result shows which
            // kinds it keeps.
            TS().DernierRucher = c.ListeDernierRucher();
        }
        // Only the two ordinary apiaries are kept, joined with '£'; the workshop, dead-hive and
        // archive tabs are left out of the session.
        QCOMPARE(TS().DernierRucher, QStringLiteral("Prairie£Bois"));

        TClasseur c;
        QCOMPARE(OuvreDocuments(c, {}), 2);
        QCOMPARE(Legendes(c), QStringList({QStringLiteral("Prairie"), QStringLiteral("Bois")}));
        // The last opened tab is the active one, and it is Bois, with its two hives.
        QCOMPARE(c.Actif(), 1);
        QCOMPARE(c.Courant()->Ruches.Count(), 2);
        // Reopening a valid session shows no message.
        QVERIFY(ui.echanges(QStringLiteral("Message")).isEmpty());

        // The setting off, nothing is reopened; an argument wins over the list.
        TS().ChargerDernierRucher = false;
        QVERIFY(DocumentsAOuvrir({}).isEmpty());
        // An argument wins over the session list and is trimmed: " Bois " opens "Bois".
        QCOMPARE(DocumentsAOuvrir(QStringLiteral(" Bois ")), QStringList{QStringLiteral("Bois")});
    }

    void nomVenuDuDehorsVerifieAvantDeServirDeChemin_data()
    {
        QTest::addColumn<QString>("nom");
        // Each row is a name that reaches outside the apiary folder: the parent, a path into the
        // 2024 folder where Prairie exists, and a backslash.
        QTest::newRow("remonte") << QStringLiteral("..");
        QTest::newRow("sous-dossier") << QStringLiteral("../2024/Prairie");
        QTest::newRow("barre inverse") << QStringLiteral("a\\b");
    }
    void nomVenuDuDehorsVerifieAvantDeServirDeChemin()
    {
        QFETCH(QString, nom);
        // Writes Prairie under 2024, so "../2024/Prairie" points at a file that really exists.
        QVERIFY(!Ecrit(QStringLiteral("Prairie"), {QStringLiteral("A1")}, 2024).isEmpty());
        ScriptedDialogue ui;
        // The bad name is followed by an unknown one, so the list goes on after the first rejected
        // name.
        TS().DernierRucher = nom + QStringLiteral("£Inconnu");
        TClasseur c;
        QCOMPARE(OuvreDocuments(c, {}), 0);
        QCOMPARE(c.Count(), 0);
        // Two messages are shown, one per entry of the list, and the last one reports that
        // "Inconnu" was not found.
        QCOMPARE(ui.echanges(QStringLiteral("Message")).size(), 2);
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Le rucher \"Inconnu\" \rn'a pas été trouvé dans l'exploitation..."));
    }

    void rucherDejaOuvertEstSeulementActive()
    {
        ScriptedDialogue ui;
        Ecrit(QStringLiteral("Prairie"), {QStringLiteral("A1")});
        Ecrit(QStringLiteral("Bois"), {QStringLiteral("B1")});
        TClasseur c;
        QVERIFY(c.Charge(QStringLiteral("Prairie")));
        QVERIFY(c.Charge(QStringLiteral("Bois")));
        TOBox* prairie = c.Document(0);
        prairie->Modified = true; // would be lost by a reload
        // The name is matched ignoring surrounding spaces and case. Charge returns false, adds no
        // tab and makes the open one current, keeping its unsaved changes.
        QVERIFY(!c.Charge(QStringLiteral(" prairie ")));
        QCOMPARE(c.Count(), 2);
        QCOMPARE(c.Courant(), prairie);
        QVERIFY(prairie->Modified);
        // With these two flags, DejaCharge finds Bois whatever its case, shows the already-loaded
        // message and returns the open document.
        QCOMPARE(c.DejaCharge(QStringLiteral("Le rucher"), QStringLiteral("BOIS"), true, false), c.Document(1));
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Le rucher était déjà chargé."));
        // Here the active tab stays 0, although DejaCharge returned document 1.
        QCOMPARE(c.Actif(), 0);
    }

    void nouveauSurRucherOuvertReprendSonOnglet()
    {
        Ecrit(QStringLiteral("Prairie"), {QStringLiteral("A1"), QStringLiteral("A2")});
        ScriptedDialogue ui;
        TClasseur c;
        QVERIFY(c.Charge(QStringLiteral("Prairie")));
        // Answers queued in order: the name asked by NewRR, then Oui to the overwrite question.
        ui.repondSaisie(QStringLiteral("Prairie"));
        ui.repond(RepOui); // overwrite
        QVERIFY(c.NewRR());
        // The new apiary takes the open tab's place instead of adding a second "Prairie" tab.
        QCOMPARE(c.Count(), 1);
        QCOMPARE(c.Courant()->Ruches.Count(), 0);
        QVERIFY(ui.echanges(QStringLiteral("Message")).first().text.startsWith(
            QStringLiteral("Le rucher \"Prairie\" existe déjà.\rToutes ses données seront perdues.")));
        // The apiary file on disk is emptied as well.
        QVERIFY(Ruches(CheminActuel(QStringLiteral("Prairie"))).isEmpty());
    }

    void sauverUneAncienneCompositionLaRendActuelle()
    {
        const QString actuel = Ecrit(QStringLiteral("Prairie"), {QStringLiteral("A1"), QStringLiteral("A2")});
        Ecrit(QStringLiteral("Prairie"), {QStringLiteral("Z9")}, 0, QStringLiteral("du 2-4 au 3-5"));
        // The bytes of the current file before anything is saved, used to prove it is left
        // untouched or moved to .bak.
        const QByteArray ancien = Contenu(actuel);
        ScriptedDialogue ui;
        TClasseur c;
        QVERIFY(c.Charge(QStringLiteral("Prairie"), QStringLiteral("du 2-4 au 3-5"), true, 2025));

        ui.repond(RepNon);
        // Non to the restore question: nothing is saved and the current file keeps its bytes.
        QVERIFY(!c.Enregistrer());
        QCOMPARE(Contenu(actuel), ancien);

        ui.repond(RepOui);
        QVERIFY(c.Enregistrer());
        const auto m = ui.echanges(QStringLiteral("Message"));
        // Message 0 is the refused question; 1 is the question asked again, now answered Oui.
        QCOMPARE(m.at(1).text, QStringLiteral("Vous êtes sur le point de restaurer une ancienne composition..\r\r"
                                              "Elle écrasera la version actuelle !\r\rContinuer ?"));
        QCOMPARE(m.at(2).kind, int(MsgInformation));
        // The notice gives the native path of the backup: the apiary folder followed by
        // "actuel.bak".
        QCOMPARE(m.at(2).text, QStringLiteral("Le fichier\r\"") + QDir::toNativeSeparators(CheminRucher(QStringLiteral("Prairie")))
                                   + QStringLiteral("actuel.bak\"\rcontient la composition écrasée"));
        QCOMPARE(Ruches(actuel), QStringList{QStringLiteral("Z9")});
        // The overwritten composition is kept byte for byte in the .bak file.
        QCOMPARE(Contenu(actuel + QStringLiteral(".bak")), ancien);
        QCOMPARE(c.Legende(0), QStringLiteral("Prairie"));
        // Once saved, the tab is the plain current apiary again: its caption is the name alone and
        // its kind ordinary.
        QCOMPARE(int(c.Courant()->rrSorte), int(RucherOrdinaire));
    }

    void fermerLeDernierOngletNeLaisseAucunDocument()
    {
        Ecrit(QStringLiteral("Prairie"), {QStringLiteral("A1")});
        Ecrit(QStringLiteral("Bois"), {QStringLiteral("B1")});
        ScriptedDialogue ui;
        TClasseur c;
        QVERIFY(c.Charge(QStringLiteral("Prairie")));
        QVERIFY(c.Charge(QStringLiteral("Bois")));
        // Prairie becomes active so that Fermer acts on it.
        c.Active(0);
        c.Courant()->Modified = true;

        ui.repond(RepAnnuler);
        QVERIFY(!c.Fermer());
        // Annuler leaves both tabs open and marks the close as cancelled.
        QVERIFY(c.FermetureAnnulee());
        QCOMPARE(c.Count(), 2);
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Sauver \"Prairie\" ?"));

        ui.repond(RepNon);
        // Non closes without saving.
        QVERIFY(c.Fermer());
        // The first tab closed: the next one becomes active.
        QCOMPARE(c.Legende(c.Actif()), QStringLiteral("Bois"));
        QVERIFY(c.Fermer());
        QCOMPARE(c.Count(), 0);
        // With no tab left, Actif is -1 and Courant is null.
        QCOMPARE(c.Actif(), -1);
        QCOMPARE(c.Courant(), nullptr);
        // Closing all tabs when none is open succeeds.
        QVERIFY(c.ToutFermer());
    }

    void ouiQuiNeSauvePasAnnuleLaFermeture()
    {
        ScriptedDialogue ui;
        TClasseur c;
        // The name holds a slash, and the Oui answer below is expected to leave the tab open.
        TOBox* doc = c.NouveauRucher(QStringLiteral("a/b"));
        doc->Modified = true;
        ui.repond(RepOui);
        // Oui asks for a save, and the save does not happen, so the close is refused and the tab
        // stays.
        QVERIFY(!c.Fermer());
        QCOMPARE(c.Count(), 1);
    }

    void sauverTout_data()
    {
        QTest::addColumn<QList<int>>("modifies");
        QTest::addColumn<QString>("statut");
        // The status text starts with a space and names the saved apiaries in tab order.
        QTest::newRow("aucun") << QList<int>{} << QStringLiteral(" Aucune modification, aucun rucher sauvegardé");
        QTest::newRow("un") << QList<int>{1} << QStringLiteral(" 1 rucher sauvegardé: \"Bois\"");
        QTest::newRow("deux") << QList<int>{0, 1}
                              << QStringLiteral(" 2 ruchers sauvegardés: \"Prairie\", \"Bois\"");
    }
    void sauverTout()
    {
        QFETCH(QList<int>, modifies);
        QFETCH(QString, statut);
        const QStringList chemins = {Ecrit(QStringLiteral("Prairie"), {QStringLiteral("A1")}),
                                     Ecrit(QStringLiteral("Bois"), {QStringLiteral("B1")})};
        ScriptedDialogue ui;
        TClasseur c;
        QVERIFY(c.Charge(QStringLiteral("Prairie")));
        QVERIFY(c.Charge(QStringLiteral("Bois")));
        c.Active(0);
        for (int i : modifies) {
            c.Document(i)->Modified = true;
            // Renames the first hive to "X0" or "X1", so the disk shows which files were really
            // written.
            c.Document(i)->Ruches.Items.first()->NomR = QStringLiteral("X") + QString::number(i);
        }
        // SauverTout returns how many apiaries it saved; unmodified ones are skipped.
        QCOMPARE(c.SauverTout(), int(modifies.size()));
        QCOMPARE(ui.statuts().last(), statut);
        // Saving all leaves the active tab where it was.
        QCOMPARE(c.Actif(), 0);
        for (int i = 0; i < 2; ++i) {
            QVERIFY(!c.Document(i)->Modified);
            // Every document ends unmodified; on disk, only the saved ones start with 'X'.
            QCOMPARE(Ruches(chemins.at(i)).first().startsWith(QLatin1Char('X')), modifies.contains(i));
        }
    }

    void alerteCave_data()
    {
        QTest::addColumn<int>("jours");
        QTest::addColumn<QString>("alerte");
        // The alert starts at 4 days in the cellar; 3 days give no alert.
        QTest::newRow("3 jours") << 3 << QString();
        QTest::newRow("4 jours") << 4 << QStringLiteral("R7 est confinée en cave depuis 4 jours\r");
    }
    void alerteCave()
    {
        QFETCH(int, jours);
        QFETCH(QString, alerte);
        // A hive file placed in the cellar folder under the name R7.
        const QString chemin = CheminCave() + QStringLiteral("R7.Rue");
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        // setFileTime needs an open file; ReadWrite does not truncate it as WriteOnly would, so
        // the byte just written stays.
        QVERIFY(f.open(QIODevice::ReadWrite));
        // Sets the file's modification time to noon, the given number of days before the day the
        // expectations are computed from.
        QVERIFY(f.setFileTime(QDateTime(QDate(2025, 6, 15).addDays(-jours), QTime(12, 0)), QFileDevice::FileModificationTime));
        f.close();
        QCOMPARE(AlertesCave(), alerte);

        ScriptedDialogue ui;
        TClasseur c;
        TS().Conditions = 0x10;
        // Alertes returns true only when it showed an alert.
        QCOMPARE(Alertes(false, c), !alerte.isEmpty());
        if (!alerte.isEmpty()) {
            QCOMPARE(ui.echanges(QStringLiteral("Message")).size(), 1);
            QCOMPARE(ui.echanges(QStringLiteral("Message")).first().title, QStringLiteral("Alertes"));
            // The only message, titled "Alertes", holds exactly the cellar text.
            QCOMPARE(ui.dernierTexte(), alerte);
        }
        // Without the alert bit the cellar is not looked at.
        TS().Conditions = 0;
        QVERIFY(!Alertes(false, c));
    }

    void fichierPlusRecentTermineApresLaQuestionDeSauvegarde()
    {
        Ecrit(QStringLiteral("Prairie"), {QStringLiteral("A1")});
        const QString recent = Ecrit(QStringLiteral("Futur"), {QStringLiteral("F1")});
        QByteArray octets = Contenu(recent);
        // The first byte of the saved file is overwritten with 18, and the loader below refuses
        // the file as coming from a newer version.
        octets[0] = char(18);
        {
            QFile f(recent);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The block closes the QFile, so the bytes are on disk before Charge reads them.
            f.write(octets);
        }
        ScriptedDialogue ui;
        TClasseur c;
        QString aide;
        TFenetres fenetres;
        // Records the help page asked for instead of opening a help window.
        fenetres.Aide = [&aide](const QString& page) { aide = page; };
        PoseFenetres(fenetres);
        // Its destructor removes the hooks even when a QVERIFY returns early, so no later test
        // calls a lambda that points at this test's locals.
        struct Remet {
            ~Remet() { PoseFenetres({}); }
        } remet;
        QVERIFY(c.Charge(QStringLiteral("Prairie")));
        c.Courant()->Modified = true;
        c.Courant()->Ruches.Items.first()->NomR = QStringLiteral("A9");

        // The answers are used in order: Oui to "En savoir plus ?", then Oui to saving Prairie.
        ui.repond(RepOui); // more about it
        ui.repond(RepOui); // save Prairie
        QVERIFY(!c.Charge(QStringLiteral("Futur")));
        // A code of 2 asks for the program to end.
        QCOMPARE(c.CodeFin(), 2);
        const auto m = ui.echanges(QStringLiteral("Message"));
        // Exactly the refusal, then the save question for the modified apiary.
        QCOMPARE(m.size(), 2);
        QCOMPARE(m.at(0).text, QStringLiteral("Impossible de charger un rucher enregistré\ravec une version plus récente de Tavorin.\r"
                                              "Il faut mettre Tavorin à jour.\r\rL'exécution de Tavorin doit se terminer..\r\r"
                                              "En savoir plus ?"));
        QCOMPARE(aide, QStringLiteral("Compatibilitdesversions"));
        QCOMPARE(m.at(1).text, QStringLiteral("Sauver \"Prairie\" ?"));
        // Prairie was saved with its change before the end.
        QCOMPARE(Ruches(CheminActuel(QStringLiteral("Prairie"))), QStringList{QStringLiteral("A9")});
        QCOMPARE(Legendes(c), QStringList{QStringLiteral("Prairie")});
        // The refused file is left byte for byte as it was.
        QCOMPARE(Contenu(recent), octets);

        // Opening stops there: nothing after it is opened.
        TClasseur d;
        TS().DernierRucher = QStringLiteral("Futur£Prairie");
        // Non to "En savoir plus ?"; the load still stops the opening.
        ui.repond(RepNon);
        // Futur comes first in the list, so Prairie after it is never opened.
        QCOMPARE(OuvreDocuments(d, {}), 0);
        QCOMPARE(d.Count(), 0);
        QCOMPARE(d.CodeFin(), 2);
    }

    void visitesDeLAnneePrecedente()
    {
        Ecrit(QStringLiteral("Prairie"), {QStringLiteral("A1"), QStringLiteral("A2")}, 0, NomActuel, J(2024, 3, 1), J(2024, 9, 1));
        ScriptedDialogue ui;
        TClasseur c;
        // Last year's Actuel: the user keeps the visits of 2024.
        ui.repond(RepOui);
        QVERIFY(c.Charge(QStringLiteral("Prairie")));
        QVERIFY(ui.dernierTexte().startsWith(QStringLiteral("Conserver les visites de 2024 ?\r\r")));
        TOBox* doc = c.Courant();
        QCOMPARE(doc->Ruches.Items.first()->Visites.Count(), 1);

        ui.repond(RepOui);
        // OublieVieillesVisites returns true when it removed visits. Here it also clears the visit
        // dates, moves DepuisLe to the start of the current year and marks the document modified.
        QVERIFY(c.OublieVieillesVisites(false));
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Etes vous certain de vouloir oublier les visites antérieures à 2025 ?"));
        QCOMPARE(doc->Ruches.Items.first()->Visites.Count(), 0);
        QCOMPARE(doc->DatesVisit.Count(), 0);
        QCOMPARE(doc->DepuisLe, J(2025, 1, 1));
        QVERIFY(doc->Modified);

        ui.repond(RepOui);
        // With nothing left to remove it returns false and says no visit was found.
        QVERIFY(!c.OublieVieillesVisites(false));
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Aucune visite n'a été trouvée "));

        // Back from last year's archive.
        QVERIFY(c.IntegrerVieillesVisites(doc, true) == false);
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Données de 2024 introuvables\r\rImpossible de continuer"));
        // A 2024 archive is written with hive A1 and one visit.
        Ecrit(QStringLiteral("Prairie"), {QStringLiteral("A1")}, 2024, QStringLiteral("du 1-3 au 31-12"), J(2024, 3, 1),
              J(2024, 8, 10));
        // After the integration the first hive is A2, with no visit, and the second holds one
        // visit; the visit dates are only the archive's day.
        QVERIFY(c.IntegrerVieillesVisites(doc, true));
        QCOMPARE(doc->Ruches.Items.first()->NomR, QStringLiteral("A2"));
        QCOMPARE(doc->Ruches.Items.at(0)->Visites.Count(), 0);
        QCOMPARE(doc->Ruches.Items.at(1)->Visites.Count(), 1);
        QCOMPARE(doc->DatesVisit.Items, QList<TJourDate>{J(2024, 8, 10)});
        // A second integration is refused because 2024 data are already present.
        QVERIFY(!c.IntegrerVieillesVisites(doc, true));
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Des données de 2024 sont déjà présentes..\r\rImpossible de continuer"));
    }

    void renommerEtEnregistrerSous_data()
    {
        QTest::addColumn<bool>("renommer");
        QTest::newRow("renommer") << true;
        QTest::newRow("enregistrer sous") << false;
    }
    void renommerEtEnregistrerSous()
    {
        QFETCH(bool, renommer);
        const QString ancien = Ecrit(QStringLiteral("Prairie"), {QStringLiteral("A1")});
        Ecrit(QStringLiteral("Prairie"), {QStringLiteral("A1")}, 0, QStringLiteral("du 2-4 au 3-5"));
        const QString autre = Ecrit(QStringLiteral("Bois"), {QStringLiteral("B1")});
        ScriptedDialogue ui;
        TClasseur c;
        QVERIFY(c.Charge(QStringLiteral("Prairie")));

        // An existing apiary is replaced only on Oui.
        ui.repondSaisie(QStringLiteral("Bois"));
        ui.repond(RepNon);
        QVERIFY(!(renommer ? c.Renommer() : c.EnregistrerSous()));
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Le rucher \"Bois\"\rexiste déjà. Voulez-vous le remplacer ?"));
        QCOMPARE(Ruches(autre), QStringList{QStringLiteral("B1")});

        ui.repondSaisie(QStringLiteral("Verger"));
        if (!renommer)
            ui.repondDate(J(2025, 3, 1)); // start of the new apiary
        QVERIFY(renommer ? c.Renommer() : c.EnregistrerSous());
        QCOMPARE(c.Legende(0), QStringLiteral("Verger"));
        QCOMPARE(c.Courant()->Nom, QStringLiteral("Verger"));
        const QString nouveau = CheminRucher(QStringLiteral("Verger"));
        // Renaming moves the whole folder with its archives and leaves the document modified, so
        // it is saved afterwards.
        if (renommer) {
            // The whole folder moved, archives included; saved later.
            QVERIFY(!QFileInfo::exists(CheminRucher(QStringLiteral("Prairie"))));
            QVERIFY(QFileInfo::exists(nouveau + QStringLiteral("du 2-4 au 3-5")));
            QVERIFY(c.Courant()->Modified);
            QVERIFY(c.Enregistrer());
        } else {
            // The former apiary keeps its folder and archives.
            QCOMPARE(Ruches(ancien), QStringList{QStringLiteral("A1")});
            QVERIFY(QFileInfo::exists(CheminRucher(QStringLiteral("Prairie")) + QStringLiteral("du 2-4 au 3-5")));
            QVERIFY(!QFileInfo::exists(nouveau + QStringLiteral("du 2-4 au 3-5")));
        }
        QCOMPARE(Ruches(nouveau + NomActuel), QStringList{QStringLiteral("A1")});
        TOBox relu;
        // LoadFromFile returns 1 on success.
        QCOMPARE(relu.LoadFromFile(nouveau + NomActuel), 1);
        QCOMPARE(relu.Nom, QStringLiteral("Verger"));
        // Renaming keeps the current DepuisLe, while "Enregistrer sous" takes the answered date.
        QCOMPARE(relu.DepuisLe, renommer ? J(2025, 1, 1) : J(2025, 3, 1));
    }

    void ruchesHorsDeLaPage()
    {
        ScriptedDialogue ui;
        TClasseur c;
        TOBox* doc = c.NouveauRucher(QStringLiteral("Prairie"));
        // Hive 2 at x 226 is moved while hive 3 at x 225 stays; hive 4 at y 301 and hive 5 at
        // (300, 400) are moved too.
        const QList<QPoint> places = {{100, 100}, {226, 100}, {225, 100}, {100, 301}, {300, 400}};
        for (int i = 0; i < places.size(); ++i) {
            auto* F = new TFigure(doc);
            F->NomR = QStringLiteral("A%1").arg(i + 1);
            F->Pos = places.at(i);
            doc->Ruches.Ajoute(F);
        }
        // Returns the names of the moved hives, each followed by a space, and shows them in one
        // message.
        QCOMPARE(RamenerDansLaPage(*doc, QSize(300, 375)), QStringLiteral("A2 A4 A5 "));
        QCOMPARE(ui.dernierTexte(), QStringLiteral("A2 A4 A5 déplacée(s) car hors de la zône imprimable.\r\rA repositionner."));
        // Only the coordinate that is out is moved, to 10: A2 goes from (226, 100) to (10, 100),
        // A4 to (100, 10) and A5 to (10, 10).
        QCOMPARE(doc->Ruches.Items.at(1)->Pos, QPoint(10, 100));
        QCOMPARE(doc->Ruches.Items.at(2)->Pos, QPoint(225, 100));
        QCOMPARE(doc->Ruches.Items.at(3)->Pos, QPoint(100, 10));
        QCOMPARE(doc->Ruches.Items.at(4)->Pos, QPoint(10, 10));
        // Moving hives marks the document modified.
        QVERIFY(doc->Modified);
        doc->Modified = false;
        // When nothing is out, the result is empty and the document is not marked modified.
        QVERIFY(RamenerDansLaPage(*doc, QSize(300, 375)).isEmpty());
        QVERIFY(!doc->Modified);
    }

    void jetonDInitialisation()
    {
        QCOMPARE(JetonInitialisation().size(), 28);
        // The token is accepted as the first argument next to --data and lands in
        // LigneCommande::argument.
        const LigneCommande lc = LitLigneCommande({JetonInitialisation(), QStringLiteral("--data"), QStringLiteral("/tmp/x")});
        QVERIFY(lc.erreur.isEmpty());
        QCOMPARE(lc.argument, JetonInitialisation());
        // --demo sets the demo flag.
        QVERIFY(LitLigneCommande({QStringLiteral("--demo")}).demo);
    }

    void uneSeuleInstanceParDossierDeDonnees()
    {
        ScriptedDialogue ui;
        InstanceUnique premiere;
        // The first instance for this data folder finds no other.
        QVERIFY(!AutreInstance(premiere));
        {
            InstanceUnique seconde;
            // A second instance on the same data folder is detected and says so. It is destroyed
            // at the end of the block.
            QVERIFY(AutreInstance(seconde));
            QCOMPARE(ui.dernierTexte(), QStringLiteral("Tavorin est déjà en cours d'éxécution\rUtiliser la barre des taches pour basculer"));
        }
        // Another data folder is another exploitation.
        const TRacines avant = Racines();
        CalculeRacines(m_dossier->chemin(QStringLiteral("prog/Exe")), m_dossier->chemin(QStringLiteral("autres")));
        InstanceUnique ailleurs;
        // On another data folder no other instance is found.
        QVERIFY(!AutreInstance(ailleurs));
        // Restores the data root for the rest of the test.
        CalculeRacines(m_dossier->chemin(QStringLiteral("prog/Exe")), avant.RacineDonnees);
    }

    void travauxDifferesDansLOrdre()
    {
        TActualisation a;
        QList<int> faits;
        for (int bit : {DiffArbre, DiffOnglet, DiffCarte, DiffClasseur, DiffHistorique})
            a.Pose(bit, [&faits, bit] { faits.append(bit); });
        a.Execute(DiffArbre | DiffOnglet | DiffCarte | DiffClasseur | DiffHistorique);
        // The order is fixed by the bits, not by the order of Pose: Onglet, Classeur, Arbre,
        // Carte, Historique.
        QCOMPARE(faits, QList<int>({DiffOnglet, DiffClasseur, DiffArbre, DiffCarte, DiffHistorique}));
        faits.clear();
        a.Execute(DiffCarte | DiffOnglet);
        // A subset runs in the same relative order.
        QCOMPARE(faits, QList<int>({DiffOnglet, DiffCarte}));

        TClasseur c;
        c.NouveauRucher(QStringLiteral("x"));
        QVERIFY(c.PrendDifferes() & DiffCarte);
        // PrendDifferes hands over the pending bits and clears them: the second call gives 0.
        QCOMPARE(c.PrendDifferes(), 0);
        c.Fermer();
        // Closing the last tab leaves the map, the tab set and the history to refresh.
        QCOMPARE(c.PrendDifferes(), DiffCarte | DiffClasseur | DiffHistorique);
    }

    void demonstration()
    {
        const QStringList noms = CreeDemo();
        // CreeDemo returns the names of the three demo apiaries.
        QCOMPARE(noms.size(), 3);
        int ruches = 0;
        QSet<QChar> sortes;
        QSet<int> reines;
        int visites = 0;
        for (const QString& n : noms) {
            TOBox doc;
            QCOMPARE(doc.LoadFromFile(CheminActuel(n)), 1);
            QCOMPARE(doc.Nom, n);
            for (const TFigure* F : doc.Ruches.Items) {
                ++ruches;
                sortes.insert(F->cTyp);
                reines.insert(AnDe(F->Reine()));
                visites += F->Visites.Count();
                for (const TVisData& v : F->Visites.Items)
                    QVERIFY(DateValide(v.dw[0]) && v.dw[0] <= Aujourdhui());
            }
            QVERIFY(doc.DatesVisit.Count() >= 5);
        }
        QVERIFY(ruches >= 12);
        // The demo uses exactly five hive types.
        QCOMPARE(sortes.size(), 5);
        QVERIFY(reines.size() >= 3);
        QVERIFY(visites >= 12 * 5);
        // Run again, it leaves the exploitation as it is.
        const QByteArray avant = Contenu(CheminActuel(noms.first()));
        QStringList encore = CreeDemo();
        // Both lists are sorted, since a second run may return the names in another order.
        encore.sort();
        QStringList tries = noms;
        tries.sort();
        QCOMPARE(encore, tries);
        // A second run does not rewrite the existing files.
        QCOMPARE(Contenu(CheminActuel(noms.first())), avant);
    }
};

TAVORIN_TEST(TestClasseur)
#include "TestClasseur.moc"
