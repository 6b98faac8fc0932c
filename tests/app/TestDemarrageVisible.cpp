// Start-up and the main window as the user meets them: the reset before
// the folders, factory settings and models, the window's place, the
// current hive in the caption, archives of any year, undo back to the
// saved state, the messages of the year archive, the cellar report, a
// colony that cannot arrive under a taken name, and where the
// demonstration lives.
#include "Exploitation.h"
#include "ScriptedDialogue.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "app/Demarrage.h"
#include "app/Demo.h"
#include "app/Lancement.h"
#include "app/MainForm.h"
#include "documents/Classeur.h"
#include "hives/OperationsRuches.h"
#include "model/FichiersRue.h"
#include "model/Figure.h"
#include "settings/Config.h"
#include "settings/Dossiers.h"
#include "visits/AideSaisie.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QTest>

using namespace Exploitation;

namespace {

void EcritTexte(const QString& chemin, const QByteArray& octets)
{
    QDir().mkpath(QFileInfo(chemin).path());
    QFile f(chemin);
    if (f.open(QIODevice::WriteOnly))
        f.write(octets);
}

} // namespace

class TestDemarrageVisible : public QObject {
    Q_OBJECT
    ExploitationTest* m_dossier = nullptr;

    LigneCommande Ligne(const QString& argument = {}) const
    {
        LigneCommande lc;
        lc.dossierDonnees = m_dossier->chemin(QStringLiteral("donnees"));
        lc.argument = argument;
        return lc;
    }
    QString Exe() const { return m_dossier->chemin(QStringLiteral("prog/Exe")); }

private slots:
    void init()
    {
        m_dossier = new ExploitationTest;
        QVERIFY(m_dossier->prete());
    }
    void cleanup()
    {
        delete m_dossier;
        m_dossier = nullptr;
    }

    // The reset runs before the folders are made (a removed Ruchers/ is
    // there again for the session), and a removed configuration gives the
    // factory values, announced as a first use.
    void reinitialisationAvantLesDossiers_data()
    {
        QTest::addColumn<int>("config");
        QTest::addColumn<int>("ruchers");
        QTest::newRow("tout") << int(RepOui) << int(RepOui);
        QTest::newRow("ruchers seuls") << int(RepNon) << int(RepOui);
        QTest::newRow("configuration seule") << int(RepOui) << int(RepNon);
    }
    void reinitialisationAvantLesDossiers()
    {
        QFETCH(int, config);
        QFETCH(int, ruchers);
        ScriptedDialogue ui;
        Ecrit(QStringLiteral("Bois"), {QStringLiteral("R1")});
        TS().NomExploitation = QStringLiteral("Ferme du Haut");
        TS().Conditions = 7;
        TS().VersionCFG = VersionProgramme;
        QVERIFY(SauveConfig());
        ReinitialiseTS();

        ui.repond(config);
        ui.repond(ruchers);
        TDemarrage e;
        QVERIFY(DemarreDonnees(Ligne(JetonInitialisation()), Exe(), &e));
        const auto m = ui.echanges(QStringLiteral("Message"));
        QCOMPARE(m.value(0).text, QStringLiteral("Supprimer la configuration actuelle ?"));
        QCOMPARE(m.value(1).text, QStringLiteral("Supprimer atelier et ruchers ?"));
        QVERIFY(e.reinitialise);
        QVERIFY(e.argument.isEmpty());
        // The folders of the data root are there for the session.
        QVERIFY(QFileInfo(RacineDonnees() + QStringLiteral("Ruchers")).isDir());
        QVERIFY(QFileInfo(CheminCave()).isDir());
        QCOMPARE(QFileInfo::exists(CheminActuel(QStringLiteral("Bois"))), ruchers != RepOui);
        if (config == RepOui) {
            QVERIFY(e.premiere);
            QCOMPARE(TS().VersionCFG, quint16(VersionProgramme));
            QCOMPARE(int(TS().Conditions), 255);
            QCOMPARE(int(TS().DureeIncubation), 15);
            QCOMPARE(int(TS().TailleTextes), 12);
            QVERIFY(TS().NomExploitation.isEmpty());
            QCOMPARE(TS().LegendeRemplissage, LegendeRemplissageUsine());
            QCOMPARE(TS().LegendeContour, LegendeContourUsine());
        } else {
            QVERIFY(!e.premiere);
            QCOMPARE(int(TS().Conditions), 7);
            QCOMPARE(TS().NomExploitation, QStringLiteral("Ferme du Haut"));
        }
    }

    // A data folder without Modèles/ receives the program's own models; a
    // folder the user already has is left alone.
    void modelesUsineCopies()
    {
        ScriptedDialogue ui;
        const QByteArray usine("Colonie\r\n Colonie calme\r\n");
        EcritTexte(CheminModelesUsine() + QStringLiteral("Remarques.txt"), usine);
        QVERIFY(!QFileInfo::exists(CheminModeles()));
        QVERIFY(DemarreDonnees(Ligne(), Exe()));
        QCOMPARE(Contenu(CheminModeles() + QStringLiteral("Remarques.txt")), usine);
        EcritTexte(CheminModeles() + QStringLiteral("Remarques.txt"), QByteArray("Mes remarques\r\n"));
        QVERIFY(DemarreDonnees(Ligne(), Exe()));
        QCOMPARE(Contenu(CheminModeles() + QStringLiteral("Remarques.txt")), QByteArray("Mes remarques\r\n"));
    }

    // The models kept with the program are Windows-1252 texts with CR LF.
    void modelesDuProgramme_data()
    {
        QTest::addColumn<QString>("nom");
        for (const char* n : {"Remarques.txt", "Fleurs.txt", "G.txt", "GA.txt", "GR.txt", "GRC.txt"})
            QTest::newRow(n) << QString::fromLatin1(n);
    }
    void modelesDuProgramme()
    {
        QFETCH(QString, nom);
        // The fixtures folder need not exist: the path is cleaned first.
        const QString chemin = QDir::cleanPath(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../share/Modèles/") + nom);
        const QByteArray octets = Contenu(chemin);
        QVERIFY2(!octets.isEmpty(), qPrintable(chemin));
        QVERIFY(octets.endsWith("\r\n"));
        QCOMPARE(octets.count('\n'), octets.count("\r\n"));
        // Accented letters are single bytes (é is 0xE9), never UTF-8.
        QVERIFY(!octets.contains("\xC3"));
        QVERIFY(octets.contains('\xE9') || octets.contains('\xE8') || octets.contains('\xE2'));
        if (nom == QLatin1String("Remarques.txt")) {
            const QList<TRubriqueRemarques> menu = LitMenuRemarques(QString::fromLatin1(octets));
            QVERIFY(menu.size() >= 5);
            for (const TRubriqueRemarques& r : menu) {
                QVERIFY(!r.titre.isEmpty());
                QVERIFY(!r.entrees.isEmpty());
            }
        }
    }

    // The window opens where it was left, or maximised.
    void placeDeLaFenetre_data()
    {
        QTest::addColumn<QList<int>>("fenetre");
        QTest::addColumn<bool>("maximisee");
        QTest::newRow("gardée") << QList<int>{10, 20, 300, 400} << false;
        QTest::newRow("0 0 0 0") << QList<int>{0, 0, 0, 0} << true;
        QTest::newRow("hors de l'écran") << QList<int>{0, 0, 5000, 5000} << true;
        QTest::newRow("trop petite") << QList<int>{10, 10, 50, 50} << true;
    }
    void placeDeLaFenetre()
    {
        QFETCH(QList<int>, fenetre);
        QFETCH(bool, maximisee);
        ScriptedDialogue ui;
        TS().Fenetre = {fenetre.at(0), fenetre.at(1), fenetre.at(2), fenetre.at(3)};
        TS().LargeurVoletExp = 140;
        TmainForm w;
        QCOMPARE(w.PlaceFenetre(), maximisee);
        if (!maximisee)
            QCOMPARE(w.geometry(), QRect(10, 20, 400, 300));
        // Written back as it is at quit.
        w.setGeometry(30, 40, 500, 350);
        w.NotePlace();
        QCOMPARE(TS().Fenetre.gauche, 30);
        QCOMPARE(TS().Fenetre.haut, 40);
        QCOMPARE(TS().Fenetre.hauteur, 350);
        QCOMPARE(TS().Fenetre.largeur, 500);
        w.showMaximized();
        QTRY_VERIFY(w.isMaximized());
        w.NotePlace();
        QCOMPARE(TS().Fenetre.largeur, 0);
        QCOMPARE(TS().Fenetre.hauteur, 0);
    }

    // The caption shows the current hive and its particularities; a new
    // hive still named "?" opens the rename window once chosen.
    void rucheCouranteDansLaLegende()
    {
        ScriptedDialogue ui;
        Ecrit(QStringLiteral("Bois"), {QStringLiteral("R1"), QStringLiteral("R2")});
        TS().DernierRucher = QStringLiteral("Bois");
        TmainForm w;
        int renommages = 0;
        w.Operations().OuvreRenommage = [&renommages](int mode, const QString&) { renommages += mode == 0 ? 1 : 100; };
        w.Go();
        TOBox* doc = w.Classeur().Courant();
        QVERIFY(doc);
        TFigure* F = doc->Ruches.GetByName(QStringLiteral("R1"));
        F->PropRuche[PrParticularites] = quint8(~(1 << 3));
        QVERIFY(doc->SetFCour(F));
        QVERIFY(w.windowTitle().endsWith(QStringLiteral("  - Bois  - R1 ( fond ventilé )")));
        auto* N = new TFigure(doc);
        N->NomR = QStringLiteral("?");
        N->Pos = QPoint(120, 40);
        doc->Ruches.Ajoute(N);
        QVERIFY(doc->SetFCour(N));
        QTRY_COMPARE(renommages, 1);
        QVERIFY(doc->SetFCour(doc->Ruches.GetByName(QStringLiteral("R2"))));
        QVERIFY(w.windowTitle().endsWith(QStringLiteral("  - Bois  - R2")));
        QTest::qWait(20);
        QCOMPARE(renommages, 1);
    }

    // An archive of any year opens as an archive; the dead colonies of an
    // earlier year say their year.
    void archivesDeToutesLesAnnees_data()
    {
        QTest::addColumn<int>("annee");
        QTest::addColumn<int>("demandee");
        QTest::newRow("2019") << 2019 << 2019;
        QTest::newRow("19") << 2019 << 19;
        QTest::newRow("2020") << 2020 << 2020;
        QTest::newRow("2024") << 2024 << 2024;
    }
    void archivesDeToutesLesAnnees()
    {
        QFETCH(int, annee);
        QFETCH(int, demandee);
        ScriptedDialogue ui;
        const QString archive = QStringLiteral("du 1-3 au 31-12");
        Ecrit(QStringLiteral("Bois"), {QStringLiteral("R1")}, annee, archive, J(annee, 3, 1));
        Ecrit(QStringLiteral("Bois"), {QStringLiteral("R1")}, annee, NomMortes, J(annee, 3, 1));
        TClasseur c;
        QVERIFY(c.Charge(QStringLiteral("Bois"), archive, true, demandee));
        QCOMPARE(c.Legende(0), QStringLiteral("\"Bois\" ") + archive + QLatin1Char(' ') + QString::number(annee));
        QCOMPARE(int(c.Courant()->rrSorte), int(AncienneConfiguration));
        QVERIFY(c.ListeDernierRucher().isEmpty());
        QVERIFY(c.Charge(QStringLiteral("Bois"), NomMortes, true, demandee));
        QCOMPARE(c.Legende(1), LegendeMortes + QLatin1Char(' ') + QString::number(annee));
        QVERIFY(EstOngletMortes(c.Legende(1)));
        QCOMPARE(int(c.Courant()->rrSorte), int(RucherVirtuel));
    }

    // Old compositions and dead colonies of every year folder are offered,
    // not only those of the last six years.
    void menusDeToutesLesAnnees()
    {
        ScriptedDialogue ui;
        Ecrit(QStringLiteral("Bois"), {QStringLiteral("R1")});
        Ecrit(QStringLiteral("Bois"), {QStringLiteral("R1")}, 2012, QStringLiteral("du 1-3 au 31-12"), J(2012, 3, 1));
        Ecrit(QStringLiteral("Bois"), {QStringLiteral("R1")}, 2013, NomMortes, J(2013, 3, 1));
        Ecrit(QStringLiteral("Bois"), {QStringLiteral("R1")}, 2024, NomMortes, J(2024, 3, 1));
        TS().DernierRucher = QStringLiteral("Bois");
        TmainForm w;
        w.Go();
        ui.repondChoix(0);
        w.CmdAnciennesCompositions();
        QCOMPARE(ui.echanges(QStringLiteral("Choisir")).value(0).text,
                 QStringLiteral("Anciennes compositions\n2012 : du 1-3 au 31-12|"));
        QCOMPARE(w.Classeur().Legende(w.Classeur().Actif()), QStringLiteral("\"Bois\" du 1-3 au 31-12 2012"));
        w.Classeur().Active(0);
        ui.repondChoix(1);
        w.CmdMortes();
        QCOMPARE(ui.echanges(QStringLiteral("Choisir")).value(1).text,
                 QStringLiteral("Colonies mortes ou vendues\nEn 2024|En 2013|"));
        QCOMPARE(w.Classeur().Legende(w.Classeur().Actif()), LegendeMortes + QStringLiteral(" 2013"));
    }

    // Undo or redo back to the state of the file: nothing to save.
    void annulerJusquALaSauvegarde()
    {
        ScriptedDialogue ui;
        Ecrit(QStringLiteral("Bois"), {QStringLiteral("R1"), QStringLiteral("R2")});
        TClasseur c;
        QVERIFY(c.Charge(QStringLiteral("Bois")));
        TOBox* doc = c.Courant();
        QVERIFY(!doc->Modified);
        doc->Do();
        doc->Ruches.GetByName(QStringLiteral("R1"))->Pos = QPoint(300, 300);
        doc->Modified = true;
        QVERIFY(doc->Undo());
        QVERIFY(!doc->Modified);
        QVERIFY(doc->Redo());
        QVERIFY(doc->Modified);
        QVERIFY(c.Enregistrer());
        QVERIFY(!doc->Modified);
        QVERIFY(doc->Undo());
        QVERIFY(doc->Modified);
        QVERIFY(doc->Redo());
        QVERIFY(!doc->Modified);
        // Closing asks nothing: no answer is queued.
        QVERIFY(c.FermePourQuitter());
        QVERIFY(ui.echanges(QStringLiteral("Message")).isEmpty());
    }

    // The first save of a new year tells where last year's composition went.
    void archiveDeLAnneePrecedenteAnnoncee()
    {
        ScriptedDialogue ui;
        Ecrit(QStringLiteral("Bois"), {QStringLiteral("R1")}, 2024, NomActuel, J(2024, 3, 1));
        Ecrit(QStringLiteral("Bois"), {QStringLiteral("R1")});
        TClasseur c;
        QVERIFY(c.Charge(QStringLiteral("Bois")));
        c.Courant()->Modified = true;
        QVERIFY(c.Enregistrer());
        const QString cible = CheminRucher(QStringLiteral("Bois"), 2024) + QStringLiteral("du 1-3 au 31-12");
        QVERIFY(QFileInfo::exists(cible));
        QCOMPARE(ui.dernierTexte(), QStringLiteral("L'Ancien rucher \"Bois\" de 2024 est archivé sous:\r\"")
                                        + QDir::toNativeSeparators(cible) + QLatin1Char('"'));
    }

    // A click on the cellar panel: the cellar report (not for an archive).
    void rapportDeLaCave()
    {
        ScriptedDialogue ui;
        Ecrit(QStringLiteral("Bois"), {QStringLiteral("R1")});
        TFigure N;
        N.NomR = QStringLiteral("n4");
        N.BlocReine[RnEtat] = 6;
        QVERIFY(EcritRue(CheminCave() + QStringLiteral("n4.Rue"), N));
        TS().DernierRucher = QStringLiteral("Bois");
        TmainForm w;
        w.Go();
        QCOMPARE(w.RapportCave(), QStringLiteral("Contenu de la cave:\nN4 :  Orpheline\n"));
        w.Classeur().Courant()->rrSorte = AncienneConfiguration;
        QVERIFY(w.RapportCave().isEmpty());
    }

    // A colony arriving under a name taken in the apiary must take another;
    // without one (Escape) it stays in the cellar. It is logged under the
    // name it keeps.
    void arriveeHomonyme_data()
    {
        QTest::addColumn<QString>("nouveau");
        QTest::newRow("renommée") << QStringLiteral("R7");
        QTest::newRow("Echap") << QString();
    }
    void arriveeHomonyme()
    {
        QFETCH(QString, nouveau);
        ScriptedDialogue ui;
        Ecrit(QStringLiteral("Bois"), {QStringLiteral("R1"), QStringLiteral("R2")});
        TFigure R2;
        R2.NomR = QStringLiteral("R2");
        const QString rue = CheminCave() + QStringLiteral("R2.Rue");
        QVERIFY(EcritRue(rue, R2));
        TClasseur c;
        TOperationsRuches op(c);
        QVERIFY(c.Charge(QStringLiteral("Bois")));
        TOBox* doc = c.Courant();
        op.OuvreRenommage = [&](int, const QString&) {
            if (!nouveau.isEmpty())
                op.Renommer(nouveau, false);
        };
        ui.repond(RepNon); // not into a visit
        QCOMPARE(op.Replacer(EnleveCave, QStringLiteral("R2")), !nouveau.isEmpty());
        QStringList noms;
        for (const TFigure* F : doc->Ruches.Items)
            noms << F->NomR;
        noms.sort();
        if (nouveau.isEmpty()) {
            QCOMPARE(noms, QStringList({QStringLiteral("R1"), QStringLiteral("R2")}));
            QVERIFY(!doc->Modif.Actions.contains(QChar(LogApportee)));
            QCOMPARE(ui.dernierTexte(), QStringLiteral("R2 reste à la cave."));
            QVERIFY(!doc->Modified);
            QVERIFY(c.FermePourQuitter());
            QVERIFY(QFileInfo::exists(rue));
        } else {
            QCOMPARE(noms, QStringList({QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("R7")}));
            const int i = int(doc->Modif.Actions.lastIndexOf(QChar(LogApportee)));
            QVERIFY(i >= 0);
            QCOMPARE(doc->Modif.slm.value(i), QStringLiteral("R7"));
        }
    }

    // An empty data folder beside a demonstration tells where it lives.
    void ouEstLaDemonstration_data()
    {
        QTest::addColumn<bool>("demoRemplie");
        QTest::addColumn<bool>("rucherReel");
        QTest::addColumn<bool>("indique");
        QTest::newRow("données vides") << true << false << true;
        QTest::newRow("un rucher réel") << true << true << false;
        QTest::newRow("démonstration vide") << false << false << false;
    }
    void ouEstLaDemonstration()
    {
        QFETCH(bool, demoRemplie);
        QFETCH(bool, rucherReel);
        QFETCH(bool, indique);
        const QString demo = m_dossier->chemin(QStringLiteral("Tavorin demo"));
        QDir().mkpath(demo + QStringLiteral("/Ruchers/2025"));
        if (demoRemplie)
            QDir().mkpath(demo + QStringLiteral("/Ruchers/2025/Prairie"));
        if (rucherReel)
            Ecrit(QStringLiteral("Bois"), {QStringLiteral("R1")}, 2024);
        const QString t = IndicationDemo(demo);
        QCOMPARE(!t.isEmpty(), indique);
        if (indique)
            QVERIFY(t.contains(QLatin1Char('"') + QDir::toNativeSeparators(QDir::cleanPath(demo)) + QLatin1Char('"')));
        // Never said inside the demonstration itself.
        QVERIFY(IndicationDemo(RacineDonnees()).isEmpty());
    }
};

TAVORIN_TEST(TestDemarrageVisible)
#include "TestDemarrageVisible.moc"
