// Every writer of the beekeeper's records under a failing disk: the apiary
// save (its file, its ".bak", the archive of a changed composition), the
// configuration, the truck and cellar files, the honey log and the
// dead-colony file, each with the disk full at once, full during the
// write, a failing flush and a refused rename. Each time the former file
// stays byte for byte, the user gets the write-error question naming the
// file, the document keeps its change and nothing reports success; once
// the disk works again the same action goes through.
#include "Exploitation.h"
#include "ScriptedDialogue.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "documents/Classeur.h"
#include "hives/OperationsRuches.h"
#include "model/FichiersRue.h"
#include "platform/EcritureSure.h"
#include "settings/Config.h"
#include "visits/Validation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace Exploitation;

namespace {

// The path follows this prefix in the question text and ends at the next '\r'.
const QString DebutQuestion = QStringLiteral("Quelques difficultés pour écrire le fichier :\r");

// The write-error questions asked, as the paths they name.
QStringList QuestionsEcriture(const ScriptedDialogue& ui)
{
    QStringList chemins;
    for (const ScriptedDialogue::Echange& e : ui.echanges(QStringLiteral("Message")))
        if (e.kind == MsgQuestion && e.text.startsWith(DebutQuestion))
            chemins << e.text.mid(DebutQuestion.size()).section(QLatin1Char('\r'), 0, 0);
    return chemins;
}

QString Natif(const QString& chemin)
{
    // The questions name paths with native separators, so expected paths are converted the same
    // way before comparing.
    return QDir::toNativeSeparators(chemin);
}

// Files left in a folder, temporary ones included.
QStringList Entrees(const QString& dossier)
{
    return QDir(dossier).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

class TestPannesEcriture : public QObject {
    Q_OBJECT
    ExploitationTest* m_dossier = nullptr;

    // Bois: R1 and R2 visited on 1 June, saved twice (so that it has its
    // ".bak"), opened, R1 current.
    TOBox* OuvreBois(TClasseur& c)
    {
        // Bois holds R1 and R2, dated from 1 January with a visit on 1 June.
        const QString chemin = Ecrit(QStringLiteral("Bois"), {QStringLiteral("R1"), QStringLiteral("R2")}, 0, NomActuel,
                                     J(2025, 1, 1), J(2025, 6, 1));
        TOBox b;
        // LoadFromFile reports success as 1. Anything else returns nullptr, so the caller's
        // QVERIFY(doc) stops the row.
        if (b.LoadFromFile(chemin) != 1)
            return nullptr;
        // Changing Lat before the second save makes the two saves differ. The checks on
        // Contenu(bak) can then tell the ".bak" from the current file.
        b.Lat = 44.5f;
        b.SaveToFile(chemin);
        if (!c.Charge(QStringLiteral("Bois")))
            return nullptr;
        TOBox* doc = c.Courant();
        // R1 becomes the current colony; the truck and dead-colony removals below act on the
        // current one.
        doc->SetFCour(doc->Ruches.GetByName(QStringLiteral("R1")));
        return doc;
    }

private slots:
    void init()
    {
        // Each row gets its own fresh data folder, which cleanup deletes.
        m_dossier = new ExploitationTest;
        QVERIFY(m_dossier->prete());
    }
    void cleanup()
    {
        // Any fault is lifted before the folder goes, so the next row starts without it.
        LevePanneEcriture();
        delete m_dossier;
        m_dossier = nullptr;
    }

    void ecrivainEnPanne_data()
    {
        QTest::addColumn<QString>("ecrivain");
        QTest::addColumn<int>("panne");
        QTest::addColumn<qint64>("octets");
        const struct {
            const char* nom;
            PanneEcriture panne;
            qint64 octets;
        } pannes[] = {{"disque plein", PanneEcriture::ApresOctets, 0},
                      {"plein en cours", PanneEcriture::ApresOctets, 10},
                      {"vidage", PanneEcriture::AuVidage, 0},
                      {"renommage", PanneEcriture::AuRenommage, 0}};
        // Nine writers times four faults make 36 rows. A limit of 10 bytes puts the disk-full
        // fault during the write and not at its start. A writer name that ecrivainEnPanne does not
        // handle ends at QFAIL.
        for (const char* ecrivain : {"rucher", "copie bak", "composition archivée", "configuration", "camion",
                                     "camion existant", "cave existante", "journal du miel", "mortes"})
            for (const auto& p : pannes)
                QTest::addRow("%s, %s", ecrivain, p.nom) << QString::fromUtf8(ecrivain) << int(p.panne) << p.octets;
    }
    void ecrivainEnPanne()
    {
        QFETCH(QString, ecrivain);
        QFETCH(int, panne);
        QFETCH(qint64, octets);
        ScriptedDialogue ui;
        // The fault is tied to a single file name, so other files written by the same action still
        // go through.
        const auto pose = [&](const QString& fichier) { PosePanneEcriture(PanneEcriture(panne), octets, fichier); };

        if (ecrivain == QLatin1String("rucher") || ecrivain == QLatin1String("copie bak")
            || ecrivain == QStringLiteral("composition archivée")) {
            TClasseur c;
            TOBox* doc = OuvreBois(c);
            QVERIFY(doc);
            const QString actuel = CheminActuel(QStringLiteral("Bois"));
            const QString bak = CheminRucher(QStringLiteral("Bois")) + NomActuelBak;
            const QByteArray avant = Contenu(actuel);
            const QByteArray avantBak = Contenu(bak);
            QVERIFY(!avantBak.isEmpty());
            const QStringList fichiers = Entrees(CheminRucher(QStringLiteral("Bois")));
            const bool archive = ecrivain == QStringLiteral("composition archivée");
            if (archive) {
                TS().AncienneComposition = 0; // always archived
                // NewStruct and DepuisLe mark the composition as changed since 1 March, so the
                // save first moves the former file into an archive.
                doc->NewStruct = true;
                doc->DepuisLe = J(2025, 3, 1);
                PoseArchiveFaite(false);
            }
            doc->Lat = 12.25f;
            doc->Modified = true;
            // In the ".bak" row the fault is on the ".bak" name, and the apiary file itself is
            // written without a fault.
            const QString enPanne = ecrivain == QLatin1String("copie bak") ? bak : actuel;
            pose(QFileInfo(enPanne).fileName());
            // Answering no to the write-error question gives up the save, and SauverTout reports 0
            // apiaries saved.
            ui.repond(RepNon);
            QCOMPARE(c.SauverTout(), 0);
            // There is exactly one question, and it names the faulted file.
            QCOMPARE(QuestionsEcriture(ui), QStringList{Natif(enPanne)});
            QCOMPARE(Contenu(actuel), avant);
            // The ".bak" is made once the new bytes are on the disk: only a
            // refused final rename leaves it holding the apiary as it is.
            // (The archive of a changed composition takes the file away
            // first: then no ".bak" is made.)
            const bool renomme = PanneEcriture(panne) == PanneEcriture::AuRenommage
                && ecrivain == QLatin1String("rucher");
            // Only the "rucher, renommage" rows expect the ".bak" to hold the current bytes; every
            // other row keeps the earlier ".bak".
            QCOMPARE(Contenu(bak), renomme ? avant : avantBak);
            // The apiary folder holds the same files as before, with no temporary one.
            QCOMPARE(Entrees(CheminRucher(QStringLiteral("Bois"))), fichiers);
            QVERIFY(doc->Modified);
            QCOMPARE(doc->Lat, 12.25f);
            QVERIFY(!ui.statuts().last().contains(QStringLiteral("Aucune modification")));
            QCOMPARE(ui.statuts().last(), QStringLiteral(" 1 rucher NON sauvegardé: \"Bois\""));
            if (archive) {
                // A failed save makes no archive and keeps NewStruct and DepuisLe, so the retry
                // archives again.
                QVERIFY(ListeArchives(QStringLiteral("Bois")).isEmpty());
                QVERIFY(doc->NewStruct);
                QCOMPARE(doc->DepuisLe, J(2025, 3, 1));
            }
            LevePanneEcriture();
            QCOMPARE(c.SauverTout(), 1);
            QVERIFY(!doc->Modified);
            if (archive) {
                // On the archive path the former file goes into the dated archive and the ".bak"
                // stays as it was.
                QCOMPARE(Contenu(bak), avantBak);
                QCOMPARE(Contenu(CheminRucher(QStringLiteral("Bois")) + QStringLiteral("du 1-3 au 15-6")), avant);
            } else {
                QCOMPARE(Contenu(bak), avant);
            }
            TOBox relu;
            // Reading back from disk shows the new Lat was written, not only kept in memory.
            QCOMPARE(relu.LoadFromFile(actuel), 1);
            QCOMPARE(relu.Lat, 12.25f);
            if (archive)
                QCOMPARE(ListeArchives(QStringLiteral("Bois")), QStringList{QStringLiteral("du 1-3 au 15-6")});
            return;
        }

        if (ecrivain == QLatin1String("configuration")) {
            TS().NomExploitation = QStringLiteral("Le Rucher du Val");
            // A first save without a fault sets the known content that must survive.
            QVERIFY(SauveConfig());
            const QByteArray avant = Contenu(FichierConfig());
            TS().NomExploitation = QStringLiteral("Autre nom");
            pose(QStringLiteral("Tavorin.ini"));
            ui.repond(RepNon);
            QVERIFY(!SauveConfig());
            QCOMPARE(QuestionsEcriture(ui), QStringList{Natif(FichierConfig())});
            QCOMPARE(Contenu(FichierConfig()), avant);
            // The data root holds only Tavorin.ini, so the failed write left no temporary file.
            QCOMPARE(Entrees(RacineDonnees()), QStringList{QStringLiteral("Tavorin.ini")});
            LevePanneEcriture();
            QVERIFY(SauveConfig());
            // The settings are reset and then loaded again, so the name checked comes from the
            // file.
            ReinitialiseTS();
            QVERIFY(ChargeConfig());
            QCOMPARE(TS().NomExploitation, QStringLiteral("Autre nom"));
            return;
        }

        if (ecrivain == QLatin1String("camion")) {
            // Loading a colony on the truck: it stays in its apiary when its
            // file cannot be written.
            TClasseur c;
            TOperationsRuches op(c);
            TOBox* doc = OuvreBois(c);
            QVERIFY(doc);
            const QByteArray avant = Contenu(CheminActuel(QStringLiteral("Bois")));
            pose(QStringLiteral("R1.Rue"));
            ui.repond(RepOui); // the loading goes into today's visit
            // This answers the write-error question.
            ui.repond(RepNon);
            // A failed removal returns TJourDate(0); a successful one returns today's date.
            QCOMPARE(op.Enlever(EnleveCamion), TJourDate(0));
            QCOMPARE(QuestionsEcriture(ui), QStringList{Natif(CheminCamion() + QStringLiteral("R1.Rue"))});
            // The truck folder stays empty, with no R1.Rue and no temporary file.
            QVERIFY(Entrees(CheminCamion()).isEmpty());
            const TFigure* F = doc->Ruches.GetByName(QStringLiteral("R1"));
            QVERIFY(F);
            QCOMPARE(F->Visites.Count(), 1); // no loading visit left
            // The apiary file is also left as it was.
            QCOMPARE(Contenu(CheminActuel(QStringLiteral("Bois"))), avant);
            LevePanneEcriture();
            ui.repond(RepOui);
            QCOMPARE(op.Enlever(EnleveCamion), Aujourdhui());
            QVERIFY(QFileInfo::exists(CheminCamion() + QStringLiteral("R1.Rue")));
            return;
        }

        if (ecrivain == QLatin1String("camion existant") || ecrivain == QStringLiteral("cave existante")) {
            // The truck and cellar rows share these steps; only the folder differs.
            const QString chemin = (ecrivain.startsWith(QLatin1String("camion")) ? CheminCamion() : CheminCave())
                + QStringLiteral("N1.Rue");
            TOBox proprietaire;
            TFigure F(&proprietaire);
            F.NomR = QStringLiteral("N1");
            F.OldNames = QStringLiteral("avant");
            // The first write creates the file, so the faulted write has to replace an existing
            // one.
            QVERIFY(EcritRue(chemin, F));
            const QByteArray avant = Contenu(chemin);
            const QStringList fichiers = Entrees(QFileInfo(chemin).path());
            F.OldNames = QStringLiteral("après");
            pose(QStringLiteral("N1.Rue"));
            ui.repond(RepNon);
            QVERIFY(!EcritRue(chemin, F));
            QCOMPARE(QuestionsEcriture(ui), QStringList{Natif(chemin)});
            QCOMPARE(Contenu(chemin), avant);
            // A refused final rename leaves, at most, the ".bak" of the file
            // as it is.
            const QString bak = QFileInfo(chemin).path() + QStringLiteral("/N1.bak");
            // Either no ".bak" is accepted or one holding the former bytes. Removing it lets the
            // listing below match fichiers.
            if (PanneEcriture(panne) == PanneEcriture::AuRenommage && QFileInfo::exists(bak)) {
                QCOMPARE(Contenu(bak), avant);
                QFile::remove(bak);
            }
            QCOMPARE(Entrees(QFileInfo(chemin).path()), fichiers);
            LevePanneEcriture();
            QVERIFY(EcritRue(chemin, F));
            TOBox l;
            // Reading back "après" shows the retry stored the new data.
            const std::unique_ptr<TFigure> relu = LitRue(chemin, l);
            QVERIFY(relu);
            QCOMPARE(relu->OldNames, QStringLiteral("après"));
            return;
        }

        if (ecrivain == QStringLiteral("journal du miel")) {
            const QString premiere = QStringLiteral("1/6/2025 R1: 12,5 kg Toutes fleurs");
            // The first line is written without a fault and gives the content that must survive.
            QVERIFY(EcritHistoMiel(premiere, false));
            const QByteArray avant = Contenu(CheminHistoMiel());
            pose(NomHistoMiel);
            ui.repond(RepNon);
            // Appending a line and removing the line for "1/6/2025 R1" both fail, and each one
            // asks its own question.
            QVERIFY(!EcritHistoMiel(QStringLiteral("3/6/2025 R2: 4 kg Acacia"), false));
            ui.repond(RepNon);
            QVERIFY(!RetireHistoMiel(QStringLiteral("1/6/2025 R1")));
            QCOMPARE(QuestionsEcriture(ui), QStringList({Natif(CheminHistoMiel()), Natif(CheminHistoMiel())}));
            QCOMPARE(Contenu(CheminHistoMiel()), avant);
            // The folder holds only the log, with no temporary file.
            QCOMPARE(Entrees(CheminRucher()), QStringList{NomHistoMiel});
            LevePanneEcriture();
            QVERIFY(EcritHistoMiel(QStringLiteral("3/6/2025 R2: 4 kg Acacia"), false));
            // The new line is appended at the end, ending in "\r\n".
            QVERIFY(Contenu(CheminHistoMiel()).endsWith("3/6/2025 R2: 4 kg Acacia\r\n"));
            return;
        }

        if (ecrivain == QLatin1String("mortes")) {
            TClasseur c;
            TOperationsRuches op(c);
            TOBox* doc = OuvreBois(c);
            QVERIFY(doc);
            const QString mortes = CheminRucher(QStringLiteral("Bois")) + NomMortes;
            // R2 dies first: the file exists.
            doc->SetFCour(doc->Ruches.GetByName(QStringLiteral("R2")));
            // This answers the prompt for the date and cause of death.
            ui.repondSaisie(QStringLiteral("3/6/2025 Loque"));
            // A nonzero result means the removal was done and the dead-colony file was written.
            QVERIFY(op.Enlever(EnleveDetruire) != 0);
            const QByteArray avant = Contenu(mortes);
            QVERIFY(!avant.isEmpty());
            const QStringList fichiers = Entrees(CheminRucher(QStringLiteral("Bois")));
            // The document is fetched again through the binder by its index before R1 is made
            // current.
            doc = c.Document(c.IndexDe(doc));
            QVERIFY(doc);
            doc->SetFCour(doc->Ruches.GetByName(QStringLiteral("R1")));
            pose(NomMortes);
            ui.repondSaisie(QStringLiteral("4/6/2025 Famine"));
            ui.repond(RepNon);
            // The second removal fails because its file cannot be written.
            QCOMPARE(op.Enlever(EnleveDetruire), TJourDate(0));
            QCOMPARE(QuestionsEcriture(ui), QStringList{Natif(mortes)});
            QCOMPARE(Contenu(mortes), avant);
            QCOMPARE(Entrees(CheminRucher(QStringLiteral("Bois"))), fichiers);
            const TFigure* F = doc->Ruches.GetByName(QStringLiteral("R1"));
            QVERIFY(F);
            QCOMPARE(F->Visites.Count(), 1); // the removal visit is gone again
            LevePanneEcriture();
            ui.repondSaisie(QStringLiteral("4/6/2025 Famine"));
            // The retry succeeds once the fault is gone.
            QVERIFY(op.Enlever(EnleveDetruire) != 0);
            TOBox relu;
            QCOMPARE(relu.LoadFromFile(mortes), 1);
            // Two colonies are read back: R2 from the first removal and R1 from this one.
            QCOMPARE(relu.Ruches.Count(), 2);
            return;
        }
        // This is reached only by a writer name that none of the branches above handles.
        QFAIL("écrivain inconnu");
    }
};

TAVORIN_TEST(TestPannesEcriture)
#include "TestPannesEcriture.moc"
