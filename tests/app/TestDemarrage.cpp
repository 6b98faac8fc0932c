// The start-up around the open documents: the last session reopened, names
// from the settings checked, the alerts, hives off the page, the
// command-line token, one instance per data folder, the deferred work and
// the demonstration.
#include "Exploitation.h"
#include "ScriptedDialogue.h"
#include "TestRegistry.h"
#include "app/Actualisation.h"
#include "app/Alertes.h"
#include "app/Demo.h"
#include "app/HorsPage.h"
#include "app/Lancement.h"
#include "app/LigneCommande.h"
#include "documents/Classeur.h"
#include "platform/InstanceUnique.h"
#include "settings/Config.h"

#include <QFile>
#include <QSet>
#include <QTest>

using namespace Exploitation;

// Every test gets a fresh ExploitationTest from init and loses it in cleanup, so no test sees
// another's apiaries, settings or cellar files.
class TestDemarrage : public QObject {
    Q_OBJECT
    ExploitationTest* m_dossier = nullptr;

    // Collects the caption of every tab in index order, so one comparison checks both which
    // documents are open and their order.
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
        // Each step below writes into this folder, so a folder that is not ready stops the test
        // before anything is written.
        QVERIFY(m_dossier->prete());
    }
    void cleanup()
    {
        delete m_dossier;
        m_dossier = nullptr;
    }

    // Five tabs are opened, but only the two real apiaries go into the session list, joined with
    // '£' in tab order. The workshop, dead-colony and old-configuration tabs are left out, which
    // the rrSorte checks tell apart.
    void derniereSessionRouvreLesRuchersDansLOrdre()
    {
        ScriptedDialogue ui;
        QVERIFY(!Ecrit(QStringLiteral("Prairie"), {QStringLiteral("A1")}).isEmpty());
        QVERIFY(!Ecrit(QStringLiteral("Bois"), {QStringLiteral("B1"), QStringLiteral("B2")}).isEmpty());
        // Dead colonies and an archive of Bois are written only so that they can be opened as
        // extra tabs that the saved list must skip.
        QVERIFY(!Ecrit(QStringLiteral("Bois"), {QStringLiteral("B1")}, 0, NomMortes).isEmpty());
        QVERIFY(!Ecrit(QStringLiteral("Bois"), {QStringLiteral("B1")}, 0, QStringLiteral("du 2-4 au 3-5")).isEmpty());
        {
            TClasseur c;
            QVERIFY(c.Charge(QStringLiteral("Prairie")));
            QVERIFY(c.Charge(QStringLiteral("Bois")));
            QVERIFY(c.Charge(NomAtelier, NomContenu));
            QVERIFY(c.Charge(QStringLiteral("Bois"), NomMortes));
            QVERIFY(c.Charge(QStringLiteral("Bois"), QStringLiteral("du 2-4 au 3-5"), true, 2025));
            QCOMPARE(Legendes(c), QStringList({QStringLiteral("Prairie"), QStringLiteral("Bois"), NomAtelier,
                                               LegendeMortes, QStringLiteral("\"Bois\" du 2-4 au 3-5")}));
            QCOMPARE(int(c.Document(2)->rrSorte), int(RucherAtelier));
            QCOMPARE(int(c.Document(3)->rrSorte), int(RucherVirtuel));
            QCOMPARE(int(c.Document(4)->rrSorte), int(AncienneConfiguration));
            // Written inside the block so the first TClasseur is gone before the list is checked
            // and a second one reads it back.
            TS().DernierRucher = c.ListeDernierRucher();
        }
        QCOMPARE(TS().DernierRucher, QStringLiteral("Prairie£Bois"));

        TClasseur c;
        // With no argument the list "Prairie£Bois" is read: two documents open, the last one
        // opened is active (index 1), its two hives B1 and B2 are loaded, and no message is shown.
        QCOMPARE(OuvreDocuments(c, {}), 2);
        QCOMPARE(Legendes(c), QStringList({QStringLiteral("Prairie"), QStringLiteral("Bois")}));
        QCOMPARE(c.Actif(), 1);
        QCOMPARE(c.Courant()->Ruches.Count(), 2);
        QVERIFY(ui.echanges(QStringLiteral("Message")).isEmpty());

        // The setting off, nothing is reopened; an argument wins over the list.
        TS().ChargerDernierRucher = false;
        QVERIFY(DocumentsAOuvrir({}).isEmpty());
        // The argument is trimmed, so " Bois " gives the single name "Bois".
        QCOMPARE(DocumentsAOuvrir(QStringLiteral(" Bois ")), QStringList{QStringLiteral("Bois")});
    }

    void nomVenuDuDehorsVerifieAvantDeServirDeChemin_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::newRow("remonte") << QStringLiteral("..");
        QTest::newRow("sous-dossier") << QStringLiteral("../2024/Prairie");
        QTest::newRow("barre inverse") << QStringLiteral("a\\b");
    }
    // Prairie exists only in the 2024 folder, so "../2024/Prairie", used as a path, would reach a
    // real file. It must be refused like the others: nothing opens, and of the two messages the
    // last one reports "Inconnu".
    void nomVenuDuDehorsVerifieAvantDeServirDeChemin()
    {
        QFETCH(QString, nom);
        QVERIFY(!Ecrit(QStringLiteral("Prairie"), {QStringLiteral("A1")}, 2024).isEmpty());
        ScriptedDialogue ui;
        TS().DernierRucher = nom + QStringLiteral("£Inconnu");
        TClasseur c;
        QCOMPARE(OuvreDocuments(c, {}), 0);
        QCOMPARE(c.Count(), 0);
        QCOMPARE(ui.echanges(QStringLiteral("Message")).size(), 2);
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Le rucher \"Inconnu\" \rn'a pas été trouvé dans l'exploitation..."));
    }

    void alerteCave_data()
    {
        QTest::addColumn<int>("jours");
        QTest::addColumn<QString>("alerte");
        QTest::newRow("3 jours") << 3 << QString();
        QTest::newRow("4 jours") << 4 << QStringLiteral("R7 est confinée en cave depuis 4 jours\r");
    }
    // The age of a cellar file is read from its modification time, set here to 15/6/2025 minus
    // jours at noon. With these rows, 3 days gives no alert and 4 days gives one line ending in
    // '\r'.
    void alerteCave()
    {
        QFETCH(int, jours);
        QFETCH(QString, alerte);
        const QString chemin = CheminCave() + QStringLiteral("R7.Rue");
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
        // The write is closed before the time is set, so no later write can change the date.
        f.close();
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime(QDate(2025, 6, 15).addDays(-jours), QTime(12, 0)), QFileDevice::FileModificationTime));
        f.close();
        QCOMPARE(AlertesCave(), alerte);

        ScriptedDialogue ui;
        TClasseur c;
        // 0x10 is taken as the alert bit, as the check at the end shows. When there is an alert,
        // it comes as one "Alertes" message with the same text that AlertesCave returned.
        TS().Conditions = 0x10;
        QCOMPARE(Alertes(false, c), !alerte.isEmpty());
        if (!alerte.isEmpty()) {
            QCOMPARE(ui.echanges(QStringLiteral("Message")).size(), 1);
            QCOMPARE(ui.echanges(QStringLiteral("Message")).first().title, QStringLiteral("Alertes"));
            QCOMPARE(ui.dernierTexte(), alerte);
        }
        // Without the alert bit the cellar is not looked at.
        TS().Conditions = 0;
        QVERIFY(!Alertes(false, c));
    }

    // On a 300 by 375 page, x 225 stays and x 226 moves, and y 301 moves. An out-of-range
    // coordinate becomes 10 and the other is kept: A2 (226,100) goes to (10,100), and A5 (300,400)
    // goes to (10,10). The names come back each followed by a space.
    void ruchesHorsDeLaPage()
    {
        ScriptedDialogue ui;
        TClasseur c;
        TOBox* doc = c.NouveauRucher(QStringLiteral("Prairie"));
        const QList<QPoint> places = {{100, 100}, {226, 100}, {225, 100}, {100, 301}, {300, 400}};
        for (int i = 0; i < places.size(); ++i) {
            auto* F = new TFigure(doc);
            F->NomR = QStringLiteral("A%1").arg(i + 1);
            F->Pos = places.at(i);
            doc->Ruches.Ajoute(F);
        }
        QCOMPARE(RamenerDansLaPage(*doc, QSize(300, 375)), QStringLiteral("A2 A4 A5 "));
        QCOMPARE(ui.dernierTexte(), QStringLiteral("A2 A4 A5 déplacée(s) car hors de la zône imprimable.\r\rA repositionner."));
        QCOMPARE(doc->Ruches.Items.at(1)->Pos, QPoint(10, 100));
        QCOMPARE(doc->Ruches.Items.at(2)->Pos, QPoint(225, 100));
        QCOMPARE(doc->Ruches.Items.at(3)->Pos, QPoint(100, 10));
        QCOMPARE(doc->Ruches.Items.at(4)->Pos, QPoint(10, 10));
        QVERIFY(doc->Modified);
        doc->Modified = false;
        // A second pass finds nothing to move, so it must not mark the document modified.
        QVERIFY(RamenerDansLaPage(*doc, QSize(300, 375)).isEmpty());
        QVERIFY(!doc->Modified);
    }

    void jetonDInitialisation()
    {
        QCOMPARE(JetonInitialisation().size(), 28);
        // The token survives as the plain argument even when it is followed by --data and its
        // folder.
        const LigneCommande lc = LitLigneCommande({JetonInitialisation(), QStringLiteral("--data"), QStringLiteral("/tmp/x")});
        QVERIFY(lc.erreur.isEmpty());
        QCOMPARE(lc.argument, JetonInitialisation());
        QVERIFY(LitLigneCommande({QStringLiteral("--demo")}).demo);
    }

    void uneSeuleInstanceParDossierDeDonnees()
    {
        ScriptedDialogue ui;
        InstanceUnique premiere;
        QVERIFY(!AutreInstance(premiere));
        {
            InstanceUnique seconde;
            // The first instance is still alive here, which is what makes the second one see it
            // and show its message.
            QVERIFY(AutreInstance(seconde));
            QCOMPARE(ui.dernierTexte(), QStringLiteral("Tavorin est déjà en cours d'éxécution\rUtiliser la barre des taches pour basculer"));
        }
        // Another data folder is another exploitation.
        const TRacines avant = Racines();
        // The data root is moved while the first instance is still held. A new instance there is
        // not blocked, so the check is per data folder. The old root is put back for the tests
        // that follow.
        CalculeRacines(m_dossier->chemin(QStringLiteral("prog/Exe")), m_dossier->chemin(QStringLiteral("autres")));
        InstanceUnique ailleurs;
        QVERIFY(!AutreInstance(ailleurs));
        CalculeRacines(m_dossier->chemin(QStringLiteral("prog/Exe")), avant.RacineDonnees);
    }

    void travauxDifferesDansLOrdre()
    {
        TActualisation a;
        QList<int> faits;
        for (int bit : {DiffArbre, DiffOnglet, DiffCarte, DiffClasseur, DiffHistorique})
            a.Pose(bit, [&faits, bit] { faits.append(bit); });
        // Jobs run in a fixed order, not in the order they were posed nor the order of the bits:
        // Onglet, Classeur, Arbre, Carte, Historique. Only the requested bits run, as the second
        // call shows.
        a.Execute(DiffArbre | DiffOnglet | DiffCarte | DiffClasseur | DiffHistorique);
        QCOMPARE(faits, QList<int>({DiffOnglet, DiffClasseur, DiffArbre, DiffCarte, DiffHistorique}));
        faits.clear();
        a.Execute(DiffCarte | DiffOnglet);
        QCOMPARE(faits, QList<int>({DiffOnglet, DiffCarte}));

        TClasseur c;
        c.NouveauRucher(QStringLiteral("x"));
        // PrendDifferes hands over the pending bits and clears them, so a second call gives 0.
        // Closing a tab then posts Carte, Classeur and Historique.
        QVERIFY(c.PrendDifferes() & DiffCarte);
        QCOMPARE(c.PrendDifferes(), 0);
        c.Fermer();
        QCOMPARE(c.PrendDifferes(), DiffCarte | DiffClasseur | DiffHistorique);
    }

    void demonstration()
    {
        const QStringList noms = CreeDemo();
        QCOMPARE(noms.size(), 3);
        int ruches = 0;
        QSet<QChar> sortes;
        QSet<int> reines;
        int visites = 0;
        for (const QString& n : noms) {
            TOBox doc;
            // Each file must load with result 1 under its own name. The totals checked below cover
            // the whole demonstration: at least 12 hives, exactly 5 kinds, at least 3 queen years,
            // at least 60 visits, and no visit date in the future.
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
        QCOMPARE(sortes.size(), 5);
        QVERIFY(reines.size() >= 3);
        QVERIFY(visites >= 12 * 5);
        // Run again, it leaves the exploitation as it is.
        const QByteArray avant = Contenu(CheminActuel(noms.first()));
        // Both lists are sorted because a second run may return the names in another order. The
        // first file must also stay byte for byte the same.
        QStringList encore = CreeDemo();
        encore.sort();
        QStringList tries = noms;
        tries.sort();
        QCOMPARE(encore, tries);
        QCOMPARE(Contenu(CheminActuel(noms.first())), avant);
    }
};

TAVORIN_TEST(TestDemarrage)
#include "TestDemarrage.moc"
