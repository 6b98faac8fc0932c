// The open documents: opening, saving, closing, a file of a newer format,
// last year's visits, rename and save-as.
#include "Exploitation.h"
#include "ScriptedDialogue.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "documents/Classeur.h"
#include "core/Fenetres.h"
#include "settings/Config.h"
#include "app/Lancement.h"

#include <QFile>
#include <QTest>

using namespace Exploitation;

// A new ExploitationTest is made before each test function and deleted after it, so each test
// writes its apiaries with Ecrit into its own exploitation.
class TestClasseur : public QObject {
    Q_OBJECT
    ExploitationTest* m_dossier = nullptr;

    // Captions of all tabs in tab order, so the whole tab list can be compared in one QCOMPARE.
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
        m_dossier = new ExploitationTest;
        // A failing QVERIFY in init skips the test function, so no test runs without a ready
        // exploitation.
        QVERIFY(m_dossier->prete());
    }
    void cleanup()
    {
        delete m_dossier;
        m_dossier = nullptr;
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
        // " prairie " has blanks and a different case but still matches the open Prairie. Charge
        // returns false, adds no tab, makes Prairie current and keeps its Modified flag.
        QVERIFY(!c.Charge(QStringLiteral(" prairie ")));
        QCOMPARE(c.Count(), 2);
        QCOMPARE(c.Courant(), prairie);
        QVERIFY(prairie->Modified);
        // DejaCharge also matches "BOIS" without regard to case and returns the open document at
        // index 1, telling the user once. With these arguments the active tab stays 0.
        QCOMPARE(c.DejaCharge(QStringLiteral("Le rucher"), QStringLiteral("BOIS"), true, false), c.Document(1));
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Le rucher était déjà chargé."));
        QCOMPARE(c.Actif(), 0);
    }

    // The apiaries of the last session come back in one update of the
    // window, which then finds every tab loaded; a load of its own
    // afterwards is told at once again.
    void reouvertureSignaleUneFois()
    {
        ScriptedDialogue ui;
        Ecrit(QStringLiteral("Prairie"), {QStringLiteral("A1")});
        Ecrit(QStringLiteral("Bois"), {QStringLiteral("B1"), QStringLiteral("B2")});
        Ecrit(QStringLiteral("Lande"), {QStringLiteral("C1")});
        TS().ChargerDernierRucher = true;
        // Names of the last session are separated by £. With ChargerDernierRucher set,
        // OuvreDocuments reopens Prairie and Bois and returns 2.
        TS().DernierRucher = QStringLiteral("Prairie£Bois");
        TClasseur c;
        int signaux = 0;
        QStringList vus;
        // Every signal rebuilds vus as caption:hive count, so vus shows the tabs as they stood at
        // the last signal. After Lande it has three entries, and ">= 2" allows that single load to
        // send more than one signal.
        c.Change = [&] {
            ++signaux;
            vus.clear();
            for (int i = 0; i < c.Count(); ++i)
                vus.append(c.Legende(i) + QLatin1Char(':') + QString::number(c.Document(i)->Ruches.Count()));
        };
        QCOMPARE(OuvreDocuments(c, {}), 2);
        QCOMPARE(signaux, 1);
        QCOMPARE(vus, (QStringList{QStringLiteral("Prairie:1"), QStringLiteral("Bois:2")}));
        QVERIFY(c.Charge(QStringLiteral("Lande")));
        QVERIFY(signaux >= 2);
        QCOMPARE(vus.size(), 3);
    }

    void nouveauSurRucherOuvertReprendSonOnglet()
    {
        Ecrit(QStringLiteral("Prairie"), {QStringLiteral("A1"), QStringLiteral("A2")});
        ScriptedDialogue ui;
        TClasseur c;
        QVERIFY(c.Charge(QStringLiteral("Prairie")));
        // Answers are queued before NewRR: the name "Prairie" for the input box, then Oui to the
        // overwrite question.
        ui.repondSaisie(QStringLiteral("Prairie"));
        ui.repond(RepOui); // overwrite
        QVERIFY(c.NewRR());
        QCOMPARE(c.Count(), 1);
        QCOMPARE(c.Courant()->Ruches.Count(), 0);
        QVERIFY(ui.echanges(QStringLiteral("Message")).first().text.startsWith(
            QStringLiteral("Le rucher \"Prairie\" existe déjà.\rToutes ses données seront perdues.")));
        // The Actuel file on disk has no hives either, so the overwrite reached the file and not
        // only the tab.
        QVERIFY(Ruches(CheminActuel(QStringLiteral("Prairie"))).isEmpty());
    }

    void sauverUneAncienneCompositionLaRendActuelle()
    {
        const QString actuel = Ecrit(QStringLiteral("Prairie"), {QStringLiteral("A1"), QStringLiteral("A2")});
        // Writes an older composition of Prairie under the name "du 2-4 au 3-5", holding Z9,
        // beside the current file whose bytes are kept in ancien.
        Ecrit(QStringLiteral("Prairie"), {QStringLiteral("Z9")}, 0, QStringLiteral("du 2-4 au 3-5"));
        const QByteArray ancien = Contenu(actuel);
        ScriptedDialogue ui;
        TClasseur c;
        // Loads that older composition rather than the current file.
        QVERIFY(c.Charge(QStringLiteral("Prairie"), QStringLiteral("du 2-4 au 3-5"), true, 2025));

        ui.repond(RepNon);
        // The first answer, Non, refuses the restore warning, so nothing is written. The second
        // Enregistrer asks again, which is why that warning is message 1 and the information about
        // the .bak file is message 2.
        QVERIFY(!c.Enregistrer());
        QCOMPARE(Contenu(actuel), ancien);

        ui.repond(RepOui);
        QVERIFY(c.Enregistrer());
        const auto m = ui.echanges(QStringLiteral("Message"));
        QCOMPARE(m.at(1).text, QStringLiteral("Vous êtes sur le point de restaurer une ancienne composition..\r\r"
                                              "Elle écrasera la version actuelle !\r\rContinuer ?"));
        QCOMPARE(m.at(2).kind, int(MsgInformation));
        QCOMPARE(m.at(2).text, QStringLiteral("Le fichier\r\"") + QDir::toNativeSeparators(CheminRucher(QStringLiteral("Prairie")))
                                   + QStringLiteral("actuel.bak\"\rcontient la composition écrasée"));
        // After the restore, the current file holds Z9 and "actuel.bak" holds its former bytes.
        // The tab reads "Prairie" again as an ordinary apiary.
        QCOMPARE(Ruches(actuel), QStringList{QStringLiteral("Z9")});
        QCOMPARE(Contenu(actuel + QStringLiteral(".bak")), ancien);
        QCOMPARE(c.Legende(0), QStringLiteral("Prairie"));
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
        c.Active(0);
        c.Courant()->Modified = true;

        // Annuler on the save question of the modified Prairie makes Fermer return false and sets
        // FermetureAnnulee, and both tabs remain.
        ui.repond(RepAnnuler);
        QVERIFY(!c.Fermer());
        QVERIFY(c.FermetureAnnulee());
        QCOMPARE(c.Count(), 2);
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Sauver \"Prairie\" ?"));

        ui.repond(RepNon);
        QVERIFY(c.Fermer());
        // The first tab closed: the next one becomes active.
        QCOMPARE(c.Legende(c.Actif()), QStringLiteral("Bois"));
        QVERIFY(c.Fermer());
        QCOMPARE(c.Count(), 0);
        // With no tab left, Actif is -1 and Courant is null, and ToutFermer has nothing to refuse,
        // so it returns true.
        QCOMPARE(c.Actif(), -1);
        QCOMPARE(c.Courant(), nullptr);
        QVERIFY(c.ToutFermer());
    }

    void ouiQuiNeSauvePasAnnuleLaFermeture()
    {
        ScriptedDialogue ui;
        TClasseur c;
        TOBox* doc = c.NouveauRucher(QStringLiteral("a/b"));
        doc->Modified = true;
        // Answering Oui to the save question of this new, modified document still leaves Fermer
        // returning false, and the tab stays open.
        ui.repond(RepOui);
        QVERIFY(!c.Fermer());
        QCOMPARE(c.Count(), 1);
    }

    void sauverTout_data()
    {
        // modifies lists the tab indexes to change. The status names the saved apiaries in tab
        // order, singular for one and plural for two.
        QTest::addColumn<QList<int>>("modifies");
        QTest::addColumn<QString>("statut");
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
            // Renaming the first hive to X0 or X1 shows on disk whether that file was written.
            c.Document(i)->Ruches.Items.first()->NomR = QStringLiteral("X") + QString::number(i);
        }
        // SauverTout returns the number of documents saved and leaves tab 0 active. Afterwards no
        // document is modified, and only the changed files begin with an X hive.
        QCOMPARE(c.SauverTout(), int(modifies.size()));
        QCOMPARE(ui.statuts().last(), statut);
        QCOMPARE(c.Actif(), 0);
        for (int i = 0; i < 2; ++i) {
            QVERIFY(!c.Document(i)->Modified);
            QCOMPARE(Ruches(chemins.at(i)).first().startsWith(QLatin1Char('X')), modifies.contains(i));
        }
    }

    void fichierPlusRecentTermineApresLaQuestionDeSauvegarde()
    {
        Ecrit(QStringLiteral("Prairie"), {QStringLiteral("A1")});
        const QString recent = Ecrit(QStringLiteral("Futur"), {QStringLiteral("F1")});
        QByteArray octets = Contenu(recent);
        // Changes the first byte of Futur's file, which makes Charge give the newer-version
        // message asserted below. octets keeps the changed bytes to show that the file is never
        // rewritten.
        octets[0] = char(18);
        {
            QFile f(recent);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(octets);
        }
        ScriptedDialogue ui;
        TClasseur c;
        QString aide;
        TFenetres fenetres;
        fenetres.Aide = [&aide](const QString& page) { aide = page; };
        PoseFenetres(fenetres);
        // Its destructor clears the installed windows even when a failing QVERIFY returns early
        // from the test, so the Aide callback capturing aide does not outlive this function.
        struct Remet {
            ~Remet() { PoseFenetres({}); }
        } remet;
        QVERIFY(c.Charge(QStringLiteral("Prairie")));
        c.Courant()->Modified = true;
        c.Courant()->Ruches.Items.first()->NomR = QStringLiteral("A9");

        ui.repond(RepOui); // more about it
        ui.repond(RepOui); // save Prairie
        // The failed load first asks "En savoir plus ?", and Oui opens the help page through Aide.
        // It then asks to save the modified Prairie, and Oui writes A9 before the end code 2 is
        // set.
        QVERIFY(!c.Charge(QStringLiteral("Futur")));
        QCOMPARE(c.CodeFin(), 2);
        const auto m = ui.echanges(QStringLiteral("Message"));
        QCOMPARE(m.size(), 2);
        QCOMPARE(m.at(0).text, QStringLiteral("Impossible de charger un rucher enregistré\ravec une version plus récente de Tavorin.\r"
                                              "Il faut mettre Tavorin à jour.\r\rL'exécution de Tavorin doit se terminer..\r\r"
                                              "En savoir plus ?"));
        QCOMPARE(aide, QStringLiteral("Compatibilitdesversions"));
        QCOMPARE(m.at(1).text, QStringLiteral("Sauver \"Prairie\" ?"));
        QCOMPARE(Ruches(CheminActuel(QStringLiteral("Prairie"))), QStringList{QStringLiteral("A9")});
        QCOMPARE(Legendes(c), QStringList{QStringLiteral("Prairie")});
        QCOMPARE(Contenu(recent), octets);

        // Opening stops there: nothing after it is opened.
        TClasseur d;
        // A fresh TClasseur whose last session lists Futur before Prairie. Because opening stops
        // at Futur, Prairie is not opened, the count is 0 and CodeFin is 2 again.
        TS().DernierRucher = QStringLiteral("Futur£Prairie");
        ui.repond(RepNon);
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
        // The Actuel file holds visits of 2024, so loading asks whether to keep them. Oui keeps
        // one visit on the first hive.
        QVERIFY(c.Charge(QStringLiteral("Prairie")));
        QVERIFY(ui.dernierTexte().startsWith(QStringLiteral("Conserver les visites de 2024 ?\r\r")));
        TOBox* doc = c.Courant();
        QCOMPARE(doc->Ruches.Items.first()->Visites.Count(), 1);

        ui.repond(RepOui);
        // Oui to the confirmation removes every visit before 2025. It empties DatesVisit, moves
        // DepuisLe to 1 January 2025 and marks the document modified. A second call finds nothing
        // and returns false.
        QVERIFY(c.OublieVieillesVisites(false));
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Etes vous certain de vouloir oublier les visites antérieures à 2025 ?"));
        QCOMPARE(doc->Ruches.Items.first()->Visites.Count(), 0);
        QCOMPARE(doc->DatesVisit.Count(), 0);
        QCOMPARE(doc->DepuisLe, J(2025, 1, 1));
        QVERIFY(doc->Modified);

        ui.repond(RepOui);
        QVERIFY(!c.OublieVieillesVisites(false));
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Aucune visite n'a été trouvée "));

        // Back from last year's archive.
        QVERIFY(c.IntegrerVieillesVisites(doc, true) == false);
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Données de 2024 introuvables\r\rImpossible de continuer"));
        // Until this 2024 archive exists, integration fails with "introuvables". Once written,
        // integration adds its visit: the first hive is then A2 with no visit, the second has one
        // visit, and DatesVisit holds only 10 August 2024.
        Ecrit(QStringLiteral("Prairie"), {QStringLiteral("A1")}, 2024, QStringLiteral("du 1-3 au 31-12"), J(2024, 3, 1),
              J(2024, 8, 10));
        QVERIFY(c.IntegrerVieillesVisites(doc, true));
        QCOMPARE(doc->Ruches.Items.first()->NomR, QStringLiteral("A2"));
        QCOMPARE(doc->Ruches.Items.at(0)->Visites.Count(), 0);
        QCOMPARE(doc->Ruches.Items.at(1)->Visites.Count(), 1);
        QCOMPARE(doc->DatesVisit.Items, QList<TJourDate>{J(2024, 8, 10)});
        // Integrating again is refused because 2024 data is already present.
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
        // Non to replacing Bois makes both Renommer and EnregistrerSous fail, and Bois keeps B1.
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
        // LoadFromFile returns 1 on success, as elsewhere in these tests. The file read back
        // records DepuisLe as 1 January 2025 after a rename, or the asked 1 March 2025 after a
        // save-as.
        QCOMPARE(relu.LoadFromFile(nouveau + NomActuel), 1);
        QCOMPARE(relu.Nom, QStringLiteral("Verger"));
        QCOMPARE(relu.DepuisLe, renommer ? J(2025, 1, 1) : J(2025, 3, 1));
        // A new apiary is created on the date asked.
        if (!renommer)
            QCOMPARE(relu.DCreation, J(2025, 3, 1));
    }
};

TAVORIN_TEST(TestClasseur)
#include "TestClasseur.moc"
