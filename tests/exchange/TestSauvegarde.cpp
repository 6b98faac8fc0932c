// Backup, export and restore of the data folder as the user meets them:
// names and dates of archives, the obsolete-data question, the same-day
// question, the levels, and restores that change nothing until the whole
// archive has been checked, a safety archive written and the data staged.
#include "Exploitation.h"
#include "ScriptedDialogue.h"
#include "TestRegistry.h"
#include "Zip.h"
#include "exchange/Sauvegarde.h"
#include "settings/Config.h"
#include "settings/Dossiers.h"

#include <QTest>

namespace {

// The actions of the main window, scripted: the trash is a folder of the
// test, the choosers answer what the test says, closing follows fermer.
struct Fenetre {
    // The folder that stands for the recycle bin; Corbeille moves whatever it is given into it.
    QString corbeille;
    // What the folder chooser returns. Left empty, it acts as a cancelled choice, as exportAnnule
    // shows.
    QString dossierChoisi;
    // The result of ToutFermer; false plays the part of a tab whose closing was cancelled.
    bool fermer = true;
    bool arreter = false;  // the progress' Stop button
    // The numbers of ToutFermer and Redemarre calls, which the restore tests check.
    int fermetures = 0;
    int redemarrages = 0;
    // The paths handed to Corbeille, relative to the data root and in call order.
    QStringList jetes;

    explicit Fenetre(const QString& dossierCorbeille)
        : corbeille(dossierCorbeille)
    {
        QDir().mkpath(corbeille);
        TActionsSauvegarde a;
        // Saving the open documents always reports 0.
        a.SauverTout = [] { return 0; };
        a.ToutFermer = [this] {
            ++fermetures;
            return fermer;
        };
        a.ChoisirDossier = [this](const QString&, const QString&) { return dossierChoisi; };
        // Travail runs the step at once, with a progress callback that asks to go on while arreter
        // is false. Setting arreter makes the work be told to stop at its first progress report.
        a.Travail = [this](const QString&, const std::function<bool(const ProgresArchive&)>& etape) {
            return etape([this](double) { return !arreter; });
        };
        a.Corbeille = [this](const QString& chemin) {
            jetes.append(QDir(RacineDonnees()).relativeFilePath(chemin));
            // Each thrown path is renamed to its rank in jetes ("1", "2" and so on), so two items
            // with the same name never collide in the bin. The result of the rename is returned as
            // the success.
            return QDir().rename(chemin, corbeille + QLatin1Char('/') + QString::number(jetes.size()));
        };
        a.Redemarre = [this] { ++redemarrages; };
        a.limites = LimitesArchive{1000, 1 << 24};
        PoseActionsSauvegarde(a);
    }
    // The actions hold lambdas that capture this, so an empty set is installed on destruction,
    // before the object goes away.
    ~Fenetre() { PoseActionsSauvegarde({}); }
};

QString Donnees(const QString& relatif)
{
    // RacineDonnees ends with a slash, so relatif is given without a leading one.
    return RacineDonnees() + relatif;
}

QByteArray Lit(const QString& chemin)
{
    // Returns an empty array when the file can't be read, so a missing file compares equal to
    // empty content.
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A small exploitation: apiaries with non-ASCII names, an empty folder,
// the truck, the workshop, the configuration.
void RemplitDonnees()
{
    // The name, with an accent and an apostrophe, goes into the saved configuration;
    // preferencesRestaurees checks that it comes back from an archive.
    TS().NomExploitation = QStringLiteral("Miellerie de l'Étang");
    QVERIFY(SauveConfig());
    QVERIFY(!Exploitation::Ecrit(QStringLiteral("Pré Vert"), {QStringLiteral("R1"), QStringLiteral("R2")}).isEmpty());
    QVERIFY(!Exploitation::Ecrit(QStringLiteral("Côte"), {QStringLiteral("N1")}).isEmpty());
    // The truck file holds 300 bytes, and the workshop content is the one allerRetour expects
    // after a restore. Agenda/Global stays an empty folder.
    QVERIFY(EcritFichier(Donnees(QStringLiteral("Camion/R9.Rue")), QByteArray(300, '\x09')));
    QVERIFY(EcritFichier(Donnees(QStringLiteral("Atelier/Contenu")), "atelier d'avant"));
    QVERIFY(QDir().mkpath(Donnees(QStringLiteral("Agenda/Global"))));
}

QStringList Archives(const QString& dossier)
{
    // Lists only .hvz files, sorted by name, so a list compares in a fixed order.
    return QDir(dossier).entryList({QStringLiteral("*.hvz")}, QDir::Files, QDir::Name);
}

} // namespace

class TestSauvegarde : public QObject {
    Q_OBJECT
private slots:
    void nomsArchives_data();
    void nomsArchives();
    void dateArchive_data();
    void dateArchive();
    void anneeDesEntrees();
    void obsoletes_data();
    void obsoletes();
    void obsoletesALaCorbeille();
    void memeJour();
    void niveauDeuxSansDossier();
    void dossierChoisiMaintenant();
    void exportAnnule();
    void echecGardeLArchiveDuMatin();
    void allerRetour();
    void archiveHostileRefusee();
    void archiveWindows();
    void questionAnnee_data();
    void questionAnnee();
    void effacerAnneeCourante();
    void fermetureAnnulee();
    void preferencesRestaurees();
    void jamaisAuTraversDUnLien();
};

void TestSauvegarde::nomsArchives_data()
{
    QTest::addColumn<QString>("dossier");
    QTest::addColumn<QDate>("jour");
    QTest::addColumn<QString>("attendu");
    // The name is Tavorin_ followed by the day as DDMMYYYY. A trailing separator and doubled ones,
    // whether slashes or backslashes, give a single slash.
    QTest::newRow("simple") << "/media/cle" << QDate(2025, 3, 15) << "/media/cle/Tavorin_15032025.hvz";
    QTest::newRow("barre finale") << "/media/cle/" << QDate(2025, 3, 15) << "/media/cle/Tavorin_15032025.hvz";
    QTest::newRow("doubles") << "/media//cle\\\\" << QDate(2025, 12, 1) << "/media/cle/Tavorin_01122025.hvz";
}

void TestSauvegarde::nomsArchives()
{
    QFETCH(QString, dossier);
    QFETCH(QDate, jour);
    QFETCH(QString, attendu);
    QCOMPARE(NomArchiveSauvegarde(dossier, jour), attendu);
    // DateArchive reads the same day back from the name that was made.
    QCOMPARE(DateArchive(attendu), jour);
}

void TestSauvegarde::dateArchive_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QDate>("attendu");
    QTest::newRow("nom du programme") << "/x/Tavorin_15032025.hvz" << QDate(2025, 3, 15);
    // A copy suffix, upper case, and a safety archive whose time comes before the day all still
    // give the day. An impossible day, no digits, or only six digits give a null date.
    QTest::newRow("copie (1)") << "/x/Tavorin_15032025 (1).hvz" << QDate(2025, 3, 15);
    QTest::newRow("majuscules") << "C:\\Sauve\\TAVORIN_31122024.HVZ" << QDate(2024, 12, 31);
    QTest::newRow("sécurité") << "/x/Tavorin_avant_restauration_101500_02012025.hvz" << QDate(2025, 1, 2);
    QTest::newRow("date impossible") << "/x/Tavorin_32132025.hvz" << QDate();
    QTest::newRow("sans date") << "/x/sauvegarde.hvz" << QDate();
    QTest::newRow("six chiffres") << "/x/Tavorin_150325.hvz" << QDate();
}

void TestSauvegarde::dateArchive()
{
    QFETCH(QString, nom);
    QFETCH(QDate, attendu);
    QCOMPARE(DateArchive(nom), attendu);
}

void TestSauvegarde::anneeDesEntrees()
{
    ExamenArchive ex;
    for (const char* n : {"Tavorin.ini", "Ruchers/2023/A/Actuel", "Ruchers/2024", "Ruchers/2022/B/Actuel", "Photos/2026/x.jpg"})
        ex.entrees.append(EntreeArchive{QString::fromUtf8(n)});
    // Without a day in the name, the year is the highest year folder under Ruchers: 2023, 2024 and
    // 2022 give 2024, and Photos/2026 is not counted. A day in the name wins, 2021 here, and with
    // neither the result is 0.
    QCOMPARE(AnneeArchive(QStringLiteral("/x/copie.hvz"), ex), 2024);
    QCOMPARE(AnneeArchive(QStringLiteral("/x/Tavorin_01022021.hvz"), ex), 2021);
    QCOMPARE(AnneeArchive(QStringLiteral("/x/copie.hvz"), ExamenArchive()), 0);
}

void TestSauvegarde::obsoletes_data()
{
    QTest::addColumn<QStringList>("fichiers");
    QTest::addColumn<QString>("attendu");  // without the closing question
    // The configuration, a .bak from 2024 and a file in the 2021 year folder are not obsolete.
    QTest::newRow("rien") << QStringList{QStringLiteral("Tavorin.ini"), QStringLiteral("Ruchers/2024/A/Actuel.bak"),
                                         QStringLiteral("Ruchers/2021/notes.txt")}
                          << "";
    QTest::newRow("un rapport") << QStringList{QStringLiteral("Temp.htm")} << "1 fichiers obsolète trouvé :\rhtm";
    // The root files .zip, .htm, .html and .rtf count, four here, while Modèles/c.txt does not.
    // htm and html are reported together as htm, and the kinds come in the order rtf, htm, zip.
    QTest::newRow("rapports dans l'ordre")
        << QStringList{QStringLiteral("a.zip"), QStringLiteral("Temp.htm"), QStringLiteral("Hivernage.html"),
                       QStringLiteral("b.rtf"), QStringLiteral("Modèles/c.txt")}
        << "4 fichiers obsolètes trouvés :\rrtf, htm, zip";
    // Year folders up to 2020 are too old, and 2021 is kept.
    QTest::newRow("années trop anciennes")
        << QStringList{QStringLiteral("Ruchers/2013/A/Actuel"), QStringLiteral("Ruchers/2020/A/Actuel"),
                       QStringLiteral("Ruchers/2021/A/Actuel")}
        << "2 années trop anciennes trouvées :\r2013, 2020";
    QTest::newRow("une année") << QStringList{QStringLiteral("Ruchers/2019/A/Actuel")}
                               << "1 année trop ancienne trouvée :\r2019";
    // .bak files count when they are older than 2024, whatever the case of the extension: the one
    // of 2021 and the two of 2023 make 3, while those of 2024 and 2025 stay.
    QTest::newRow("anciens .bak")
        << QStringList{QStringLiteral("Ruchers/2021/A/Actuel.bak"), QStringLiteral("Ruchers/2023/B/Actuel.bak"),
                       QStringLiteral("Ruchers/2023/B/Mortes.BAK"), QStringLiteral("Ruchers/2024/C/Actuel.bak"),
                       QStringLiteral("Ruchers/2025/C/Actuel.bak")}
        << "3 fichiers backup trouvés avant 2024";
    // Groups are separated by a blank line. "1 année" and "1 fichier backup" are singular, while
    // "1 fichiers obsolète" keeps its plural s.
    QTest::newRow("trois groupes")
        << QStringList{QStringLiteral("x.pdf"), QStringLiteral("Ruchers/2018/A/Actuel"), QStringLiteral("Ruchers/2022/A/Actuel.bak")}
        << "1 fichiers obsolète trouvé :\rpdf\r\r1 année trop ancienne trouvée :\r2018\r\r1 fichier backup trouvé avant 2024";
}

void TestSauvegarde::obsoletes()
{
    QFETCH(QStringList, fichiers);
    QFETCH(QString, attendu);
    ExploitationTest e;
    QVERIFY(e.prete());
    for (const QString& f : fichiers)
        QVERIFY(EcritFichier(Donnees(f), "x"));
    const QString fin = QStringLiteral("\r\rCes données ne seront plus utilisées par Tavorin.\r\rLes placer dans la corbeille ?");
    // The result is the report followed by the closing question, or an empty string when nothing
    // is found.
    QCOMPARE(DonneesObsoletes(false), attendu.isEmpty() ? QString() : attendu + fin);
}

void TestSauvegarde::obsoletesALaCorbeille()
{
    ExploitationTest e;
    QVERIFY(e.prete());
    Fenetre w(e.chemin(QStringLiteral("corbeille")));
    for (const char* f : {"Temp.htm", "Tavorin.ini", "Ruchers/2019/A/Actuel", "Ruchers/2022/A/Actuel.bak",
                          "Ruchers/2022/A/Actuel", "Ruchers/2024/A/Actuel.bak"})
        QVERIFY(EcritFichier(Donnees(QString::fromUtf8(f)), "x"));
    ScriptedDialogue ui;
    ui.repond(RepOui);  // into the recycle bin
    TS().Sauvegardes = e.chemin(QStringLiteral("cle"));
    QVERIFY(QDir().mkpath(TS().Sauvegardes));
    // The export starts with the obsolete-data question. Answered Oui, it sends the 2019 folder to
    // the bin as a whole, together with the 2022 .bak and Temp.htm, and the export still succeeds.
    QCOMPARE(Exporter(1), 1);
    QCOMPARE(ui.echanges(QStringLiteral("Message")).first().kind, int(MsgQuestion));
    QStringList jetes = w.jetes;
    jetes.sort();
    QCOMPARE(jetes, (QStringList{QStringLiteral("Ruchers/2019"), QStringLiteral("Ruchers/2022/A/Actuel.bak"),
                                 QStringLiteral("Temp.htm")}));
    // The 2022 apiary file, the 2024 .bak and the configuration stay, and nothing obsolete is
    // found afterwards.
    QVERIFY(QFile::exists(Donnees(QStringLiteral("Ruchers/2022/A/Actuel"))));
    QVERIFY(QFile::exists(Donnees(QStringLiteral("Ruchers/2024/A/Actuel.bak"))));
    QVERIFY(DonneesObsoletes(false).isEmpty());
}

void TestSauvegarde::memeJour()
{
    ExploitationTest e;
    QVERIFY(e.prete());
    RemplitDonnees();
    Fenetre w(e.chemin(QStringLiteral("corbeille")));
    const QString cle = e.chemin(QStringLiteral("cle"));
    QVERIFY(QDir().mkpath(cle));
    TS().Sauvegardes = cle;
    // The level-1 archive is named after the test's day, 15 June 2025.
    const QString archive = cle + QStringLiteral("/Tavorin_15062025.hvz");
    {
        ScriptedDialogue ui;
        // A first export of the day asks nothing and ends with a message giving the archive's
        // path.
        QCOMPARE(Exporter(1), 1);
        QCOMPARE(ui.dernierTexte(), QStringLiteral("L'archive compressée de niveau 1 : \r\"") + archive
                                        + QStringLiteral("\"\rcontient toutes les données de Tavorin"));
    }
    const QByteArray matin = Lit(archive);
    QVERIFY(EcritFichier(Donnees(QStringLiteral("Camion/R10.Rue")), "nouvelle"));
    {
        ScriptedDialogue ui;
        ui.repond(RepNon);
        // A second export on the same day asks first. Non returns 0 and leaves the morning archive
        // byte for byte.
        QCOMPARE(Exporter(1), 0);
        QCOMPARE(ui.echanges(QStringLiteral("Message")).size(), 1);
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Archivage de niveau 1:\r\rVous avez déjà sauvegardé toutes les données "
                                                   "aujourd'hui.\rCette action écraserait l'archive précédente...\r\rContinuer ?"));
        QCOMPARE(Lit(archive), matin);
    }
    {
        ScriptedDialogue ui;
        ui.repond(RepOui);
        // Oui overwrites it under the same name, so the folder still holds a single archive.
        QCOMPARE(Exporter(1), 1);
        QVERIFY(Lit(archive) != matin);
    }
    QCOMPARE(Archives(cle), QStringList{QStringLiteral("Tavorin_15062025.hvz")});
}

void TestSauvegarde::niveauDeuxSansDossier()
{
    ExploitationTest e;
    QVERIFY(e.prete());
    RemplitDonnees();
    Fenetre w(e.chemin(QStringLiteral("corbeille")));
    // Two levels are asked for, but the level-2 folder is not set.
    TS().NombreSauvegardes = 2;
    TS().Sauvegardes = e.chemin(QStringLiteral("cle"));
    QVERIFY(QDir().mkpath(TS().Sauvegardes));
    ScriptedDialogue ui;
    ui.repond(RepNon);
    // The level-1 archive is written first. The question about the level-2 folder, answered Non,
    // does not undo it, and the export still returns 1.
    QCOMPARE(Exporter(1), 1);
    QCOMPARE(ui.dernierTexte(),
             QStringLiteral("Dossier de sauvegarde de niveau 2 non défini ou inexistant\r\rLe choisir maintenant ?"));
    QCOMPARE(Archives(TS().Sauvegardes).size(), 1);
}

void TestSauvegarde::dossierChoisiMaintenant()
{
    ExploitationTest e;
    QVERIFY(e.prete());
    RemplitDonnees();
    Fenetre w(e.chemin(QStringLiteral("corbeille")));
    // This test does not set Sauvegardes. The question, answered Oui, leads to the chooser, whose
    // folder becomes Sauvegardes and receives the archive.
    w.dossierChoisi = e.chemin(QStringLiteral("distant"));
    QVERIFY(QDir().mkpath(w.dossierChoisi));
    ScriptedDialogue ui;
    ui.repond(RepOui);
    QCOMPARE(Exporter(1), 1);
    QCOMPARE(TS().Sauvegardes, w.dossierChoisi);
    QCOMPARE(Archives(w.dossierChoisi), QStringList{QStringLiteral("Tavorin_15062025.hvz")});
    // The choice is in the file at once.
    const QString choisi = w.dossierChoisi;
    // Clearing the value in memory and then reloading the configuration shows that the choice was
    // saved to the file.
    TS().Sauvegardes.clear();
    QVERIFY(ChargeConfig());
    QCOMPARE(TS().Sauvegardes, choisi);
}

void TestSauvegarde::exportAnnule()
{
    ExploitationTest e;
    QVERIFY(e.prete());
    RemplitDonnees();
    Fenetre w(e.chemin(QStringLiteral("corbeille")));
    TS().Sauvegardes = e.chemin(QStringLiteral("cle"));
    QVERIFY(QDir().mkpath(TS().Sauvegardes));
    ScriptedDialogue ui;
    // Level 0 asks the chooser each time. An empty answer returns 0, with no message and no
    // archive, not even in the level-1 folder.
    QCOMPARE(Exporter(0), 0);  // the folder chooser was cancelled
    QVERIFY(ui.echanges(QStringLiteral("Message")).isEmpty());
    QVERIFY(Archives(TS().Sauvegardes).isEmpty());
    w.dossierChoisi = e.chemin(QStringLiteral("autre"));
    QVERIFY(QDir().mkpath(w.dossierChoisi));
    // Once a folder is chosen, the archive goes there.
    QCOMPARE(Exporter(0), 1);
    QCOMPARE(Archives(w.dossierChoisi).size(), 1);
}

void TestSauvegarde::echecGardeLArchiveDuMatin()
{
    ExploitationTest e;
    QVERIFY(e.prete());
    RemplitDonnees();
    Fenetre w(e.chemin(QStringLiteral("corbeille")));
    TS().Sauvegardes = e.chemin(QStringLiteral("cle"));
    QVERIFY(QDir().mkpath(TS().Sauvegardes));
    const QString archive = TS().Sauvegardes + QStringLiteral("/Tavorin_15062025.hvz");
    {
        ScriptedDialogue ui;
        QCOMPARE(Exporter(1), 1);
    }
    const QByteArray matin = Lit(archive);
    // The progress callback now asks to stop, so the new archive can't be finished after the
    // overwrite is accepted.
    w.arreter = true;
    ScriptedDialogue ui;
    ui.repond(RepOui);  // overwrite
    QCOMPARE(Exporter(1), 0);
    const auto messages = ui.echanges(QStringLiteral("Message"));
    // The overwrite question is followed by one error message. The morning archive stays intact,
    // and no other file is left in the folder.
    QCOMPARE(messages.size(), 2);
    QCOMPARE(messages.last().kind, int(MsgErreur));
    QVERIFY(messages.last().text.startsWith(QStringLiteral("Impossible de créer l'archive")));
    QCOMPARE(Lit(archive), matin);
    QCOMPARE(Archives(TS().Sauvegardes), QStringList{QStringLiteral("Tavorin_15062025.hvz")});
    QVERIFY(QDir(TS().Sauvegardes).entryList(QDir::Files).size() == 1);
}

void TestSauvegarde::allerRetour()
{
    ExploitationTest e;
    QVERIFY(e.prete());
    RemplitDonnees();
    Fenetre w(e.chemin(QStringLiteral("corbeille")));
    TS().Sauvegardes = e.chemin(QStringLiteral("cle"));
    QVERIFY(QDir().mkpath(TS().Sauvegardes));
    {
        ScriptedDialogue ui;
        QCOMPARE(Exporter(1), 1);
    }
    const QString archive = TS().Sauvegardes + QStringLiteral("/Tavorin_15062025.hvz");
    // The state to come back to, without the workshop file, which is compared on its own below.
    QMap<QString, QByteArray> avant = Arbre(RacineDonnees());
    avant.remove(QStringLiteral("Atelier/Contenu"));

    // The day goes on: a file changes, one goes, one appears, the workshop
    // file is not in the archive any more.
    QVERIFY(EcritFichier(Donnees(QStringLiteral("Camion/R9.Rue")), "changé"));
    // Côte's current file is removed, a truck file changes, a cellar file appears, and the empty
    // Agenda/Global folder goes.
    QVERIFY(QFile::remove(CheminActuel(QStringLiteral("Côte"))));
    QVERIFY(EcritFichier(Donnees(QStringLiteral("Cave/R4.Rue")), "nouvelle"));
    QVERIFY(QDir().rmdir(Donnees(QStringLiteral("Agenda/Global"))));
    // An archive without the workshop file.
    QVERIFY(EcritFichier(Donnees(QStringLiteral("Atelier/Contenu")), "atelier d'après"));

    ScriptedDialogue ui;
    QVERIFY(Restaure(archive));
    QCOMPARE(ui.dernierTexte(), QStringLiteral("Données  importées."));
    // ToutFermer is called exactly once during the restore.
    QCOMPARE(w.fermetures, 1);
    QMap<QString, QByteArray> apres = Arbre(RacineDonnees());
    // Files absent from the archive stay.
    QCOMPARE(apres.take(QStringLiteral("Cave/R4.Rue")), QByteArray("nouvelle"));
    QCOMPARE(apres.value(QStringLiteral("Atelier/Contenu")), QByteArray("atelier d'avant"));
    apres.remove(QStringLiteral("Atelier/Contenu"));
    QCOMPARE(apres, avant);
    // What there was before is kept in the level-1 folder (the restored
    // preferences, written before it was declared, name none any more).
    QVERIFY(TS().Sauvegardes.isEmpty());
    const QStringList archives = Archives(e.chemin(QStringLiteral("cle")));
    QCOMPARE(archives.size(), 2);
    // Archives sort by name, so the safety archive, whose name goes on with "avant" after
    // "Tavorin_", comes after Tavorin_15062025.hvz.
    const QString securite = archives.last();
    QVERIFY(securite.startsWith(QStringLiteral("Tavorin_avant_restauration_")));
    QVERIFY(securite.endsWith(QStringLiteral("_15062025.hvz")));
    const QString sortie = e.chemin(QStringLiteral("avant"));
    QVERIFY(QDir().mkpath(sortie));
    const ExamenArchive ex = ExamineArchive(e.chemin(QStringLiteral("cle/")) + securite, sortie);
    QVERIFY(ex.valide);
    QString erreur;
    QVERIFY(ExtraitArchive(e.chemin(QStringLiteral("cle/")) + securite, ex, sortie, erreur));
    // The safety archive holds the data as they were just before the restore: the changed truck
    // file and the later workshop content.
    QCOMPARE(Lit(sortie + QStringLiteral("/Camion/R9.Rue")), QByteArray("changé"));
    QCOMPARE(Lit(sortie + QStringLiteral("/Atelier/Contenu")), QByteArray("atelier d'après"));
    // Nothing is left of the staging.
    QVERIFY(QDir(RacineDonnees()).entryList({QStringLiteral(".restauration*")}, QDir::AllEntries | QDir::Hidden).isEmpty());
}

// The workshop file is removed only once the archive has been checked,
// like everything else.
void TestSauvegarde::archiveHostileRefusee()
{
    ExploitationTest e;
    QVERIFY(e.prete());
    RemplitDonnees();
    Fenetre w(e.chemin(QStringLiteral("corbeille")));
    const QString archive = e.chemin(QStringLiteral("Tavorin_15062025.hvz"));
    // The third entry climbs out of the data folder through backslash separators. It comes after
    // two valid entries, one of which would replace an apiary.
    QVERIFY(EcritZip(archive, {{"Tavorin.ini", "[Config]\r\n"},
                               {"Ruchers/2025/Pré Vert/Actuel", "remplacé"},
                               {"Ruchers\\..\\..\\..\\.bashrc", "rm -rf ~"}}));
    const QMap<QString, QByteArray> avant = Arbre(RacineDonnees());
    ScriptedDialogue ui;
    // The restore is refused with a single error message that names the entry as written, before
    // anything is closed or written. The tree is identical, even for the entries listed before the
    // bad one.
    QVERIFY(!Restaure(archive));
    QCOMPARE(ui.echanges(QStringLiteral("Message")).size(), 1);
    QCOMPARE(ui.echanges(QStringLiteral("Message")).first().kind, int(MsgErreur));
    QVERIFY(ui.dernierTexte().contains(QStringLiteral("\"Ruchers\\..\\..\\..\\.bashrc\"")));
    QCOMPARE(Arbre(RacineDonnees()), avant);
    QCOMPARE(w.fermetures, 0);
    // Nothing lands above the data folder, and no archive appears at the data root.
    QVERIFY(!QFile::exists(e.chemin(QStringLiteral(".bashrc"))));
    QVERIFY(Archives(RacineDonnees()).isEmpty());
}

// An archive from a Windows installation: "\" separators, names in
// Windows-1252 without the UTF-8 mark, folder entries.
void TestSauvegarde::archiveWindows()
{
    ExploitationTest e;
    QVERIFY(e.prete());
    Fenetre w(e.chemin(QStringLiteral("corbeille")));
    const QString archive = e.chemin(QStringLiteral("Tavorin_15062025.hvz"));
    // Folder entries end with a backslash, and the apiary and model names use single-byte accented
    // characters.
    QVERIFY(EcritZip(archive, {{"Tavorin.ini", "[Config]\r\n"},
                               {"Ruchers\\", {}, 0, false, true},
                               {"Ruchers\\2025\\Pr\xe9 Vert\\Actuel", "rucher"},
                               {"Mod\xe8les\\Remarques.txt", "Essaim\r\n"},
                               {"Agenda\\Global\\", {}, 0, false, true}}));
    ScriptedDialogue ui;
    QVERIFY(Restaure(archive));
    QCOMPARE(ui.dernierTexte(), QStringLiteral("Données  importées."));
    // Separators become slashes, and the names are read as "Pré Vert" and "Modèles". The
    // Agenda/Global folder entry becomes a real folder, and no file named with a backslash is
    // made.
    QCOMPARE(Lit(Donnees(QStringLiteral("Ruchers/2025/Pré Vert/Actuel"))), QByteArray("rucher"));
    QCOMPARE(Lit(Donnees(QStringLiteral("Modèles/Remarques.txt"))), QByteArray("Essaim\r\n"));
    QVERIFY(QFileInfo(Donnees(QStringLiteral("Agenda/Global"))).isDir());
    QVERIFY(!QFileInfo::exists(Donnees(QStringLiteral("Ruchers\\"))));
}

void TestSauvegarde::questionAnnee_data()
{
    QTest::addColumn<QString>("nom");
    // modifies says how many of three 2025 apiaries are written a second time with NomActuelBak. A
    // reponse of 0 means no question may be asked.
    QTest::addColumn<int>("modifies");  // apiaries of 2025 saved twice
    QTest::addColumn<int>("reponse");   // 0: no question expected
    QTest::addColumn<QString>("texte");
    QTest::addColumn<bool>("restaure");

    // The question quotes the archive's day, 10/10/2024, as the start of the period at stake, and
    // names the current year.
    const QString q2 = QStringLiteral(
        "Cette archive ne contient aucune donnée de l'année 2025 mais,\rdans Tavorin, 2 ruchers ont été modifiés en "
        "2025.\r\rModifier le passé en conservant le présent pose un problème de causalité.\r\rSi vous n'avez rien "
        "modifié du 10/10/2024 au 31/12/2024,\rvous pouvez conserver les données de 2025.\r\rEffacer les données de "
        "2025 ?");
    // An archive from this year, one made on 31 December of last year, or an import when nothing
    // was modified this year: no question is asked, and the import is plain.
    QTest::newRow("cette année") << "Tavorin_02062025.hvz" << 2 << 0 << "Données  importées." << true;
    // Annuler restores nothing. Non imports the years before 2025 and keeps the data of 2025.
    QTest::newRow("l'an dernier, Annuler") << "Tavorin_10102024.hvz" << 2 << int(RepAnnuler) << q2 << false;
    QTest::newRow("l'an dernier, Non")
        << "Tavorin_10102024.hvz" << 2 << int(RepNon)
        << "Données  antérieures à 2025 importées\r\rDonnées  de 2025 conservées." << true;
    QTest::newRow("un seul rucher")
        << "Tavorin_10102024.hvz" << 1 << int(RepAnnuler)
        << QString(q2).replace(QStringLiteral("2 ruchers ont été modifiés"), QStringLiteral("1 rucher a été modifié"))
        << false;
    QTest::newRow("fait le 31 décembre") << "Tavorin_31122024.hvz" << 2 << 0 << "Données  importées." << true;
    QTest::newRow("rien de modifié cette année") << "Tavorin_10102024.hvz" << 0 << 0 << "Données  importées." << true;
}

void TestSauvegarde::questionAnnee()
{
    QFETCH(QString, nom);
    QFETCH(int, modifies);
    QFETCH(int, reponse);
    QFETCH(QString, texte);
    QFETCH(bool, restaure);
    ExploitationTest e;
    QVERIFY(e.prete());
    Fenetre w(e.chemin(QStringLiteral("corbeille")));
    // Three apiaries of 2025 are each written once, and the first `modifies` of them also get a
    // NomActuelBak file.
    for (int i = 0; i < 3; ++i) {
        const QString r = QStringLiteral("Rucher %1").arg(i);
        QVERIFY(!Exploitation::Ecrit(r, {QStringLiteral("R1")}).isEmpty());
        if (i < modifies)
            QVERIFY(!Exploitation::Ecrit(r, {QStringLiteral("R1")}, 0, NomActuelBak).isEmpty());
    }
    const QString archive = e.chemin(nom);
    // The archive holds only one 2024 apiary, so it has no data for 2025.
    QVERIFY(EcritZip(archive, {{"Ruchers/2024/Rucher 0/Actuel", "ancien"}}));
    const QMap<QString, QByteArray> avant = Arbre(RacineDonnees());

    ScriptedDialogue ui;
    if (reponse)
        ui.repond(reponse);
    QCOMPARE(Restaure(archive), restaure);
    const auto messages = ui.echanges(QStringLiteral("Message"));
    if (reponse) {
        QCOMPARE(messages.first().kind, int(MsgQuestionAnnuler));
        // Only the Annuler rows hold the question's text. For Non, the first message's text is
        // compared with itself, so only its kind is checked.
        QCOMPARE(messages.first().text, reponse == RepAnnuler ? texte : messages.first().text);
    }
    if (restaure) {
        // Expected: the final message, the 2024 apiary restored, nothing sent to the bin and no
        // restart.
        QCOMPARE(ui.dernierTexte(), texte);
        QCOMPARE(Lit(Donnees(QStringLiteral("Ruchers/2024/Rucher 0/Actuel"))), QByteArray("ancien"));
        QVERIFY(w.jetes.isEmpty());
        QCOMPARE(w.redemarrages, 0);
    } else {
        // Refused: one message, the data tree unchanged, nothing closed and no archive at the data
        // root.
        QCOMPARE(messages.size(), 1);
        QCOMPARE(Arbre(RacineDonnees()), avant);
        QCOMPARE(w.fermetures, 0);
        QVERIFY(Archives(RacineDonnees()).isEmpty());
    }
}

void TestSauvegarde::effacerAnneeCourante()
{
    ExploitationTest e;
    QVERIFY(e.prete());
    Fenetre w(e.chemin(QStringLiteral("corbeille")));
    QVERIFY(!Exploitation::Ecrit(QStringLiteral("Neuf"), {QStringLiteral("R1")}).isEmpty());
    QVERIFY(!Exploitation::Ecrit(QStringLiteral("Neuf"), {QStringLiteral("R1")}, 0, NomActuelBak).isEmpty());
    const QString archive = e.chemin(QStringLiteral("Tavorin_10102024.hvz"));
    QVERIFY(EcritZip(archive, {{"Ruchers/2024/Ancien/Actuel", "rucher de 2024"}}));
    ScriptedDialogue ui;
    // Oui to erasing the data of the current year.
    ui.repond(RepOui);
    QVERIFY(Restaure(archive));
    // The whole 2025 folder goes to the bin, the message names it with native separators, and a
    // restart is asked for once.
    QCOMPARE(w.jetes, QStringList{QStringLiteral("Ruchers/2025")});
    QCOMPARE(ui.dernierTexte(), QStringLiteral("Données  antérieures à 2025 importées\r\rDonnées  de 2025 placées dans "
                                               "la corbeille\rDossier \"")
                                    + QDir::toNativeSeparators(CheminRucher({}, 2025))
                                    + QStringLiteral("\".\r\rTavorin va redémarrer."));
    // The current year is rebuilt from the restored previous year.
    QCOMPARE(Lit(Donnees(QStringLiteral("Ruchers/2025/Ancien/Actuel"))), QByteArray("rucher de 2024"));
    // Neuf, which existed only in 2025, is gone.
    QVERIFY(!QFileInfo::exists(Donnees(QStringLiteral("Ruchers/2025/Neuf"))));
    QCOMPARE(w.redemarrages, 1);
}

void TestSauvegarde::fermetureAnnulee()
{
    ExploitationTest e;
    QVERIFY(e.prete());
    RemplitDonnees();
    Fenetre w(e.chemin(QStringLiteral("corbeille")));
    w.fermer = false;  // a modified tab answered Annuler
    const QString archive = e.chemin(QStringLiteral("Tavorin_15062025.hvz"));
    QVERIFY(EcritZip(archive, {{"Camion/R9.Rue", "autre"}}));
    const QMap<QString, QByteArray> avant = Arbre(RacineDonnees());
    ScriptedDialogue ui;
    // ToutFermer is called once and returns false. The restore then stops with no message, no
    // change and no archive.
    QVERIFY(!Restaure(archive));
    QCOMPARE(w.fermetures, 1);
    QVERIFY(ui.echanges(QStringLiteral("Message")).isEmpty());
    QCOMPARE(Arbre(RacineDonnees()), avant);
    QVERIFY(Archives(RacineDonnees()).isEmpty());
}

void TestSauvegarde::preferencesRestaurees()
{
    ExploitationTest e;
    QVERIFY(e.prete());
    RemplitDonnees();
    Fenetre w(e.chemin(QStringLiteral("corbeille")));
    const QString archive = e.chemin(QStringLiteral("export/Tavorin_15062025.hvz"));
    QVERIFY(QDir().mkpath(e.chemin(QStringLiteral("export"))));
    QString erreur;
    // The archive is written straight from the data folder, so it holds the configuration with the
    // first name.
    QVERIFY2(EcritArchive(RacineDonnees(), archive, erreur), qPrintable(erreur));
    TS().NomExploitation = QStringLiteral("Autre nom");
    QVERIFY(SauveConfig());
    ScriptedDialogue ui;
    QVERIFY(Restaure(archive));
    // After the restore, the settings in memory hold the archived name again.
    QCOMPARE(TS().NomExploitation, QStringLiteral("Miellerie de l'Étang"));
}

// A folder of the data that is a link elsewhere is replaced by a real
// folder; nothing is written where the link pointed.
void TestSauvegarde::jamaisAuTraversDUnLien()
{
    ExploitationTest e;
    QVERIFY(e.prete());
    Fenetre w(e.chemin(QStringLiteral("corbeille")));
    const QString dehors = e.chemin(QStringLiteral("dehors"));
    QVERIFY(QDir().mkpath(dehors));
    QVERIFY(EcritFichier(dehors + QStringLiteral("/R9.Rue"), "hors des données"));
    QVERIFY(QDir(Donnees(QStringLiteral("Camion"))).removeRecursively());
    // Camion becomes a link to a folder outside the data, and Tavorin.ini a link to a file there.
    QVERIFY(QFile::link(dehors, Donnees(QStringLiteral("Camion"))));
    QVERIFY(QFile::link(dehors + QStringLiteral("/R9.Rue"), Donnees(QStringLiteral("Tavorin.ini"))));
    const QString archive = e.chemin(QStringLiteral("Tavorin_15062025.hvz"));
    QVERIFY(EcritZip(archive, {{"Camion/R9.Rue", "restaurée"}, {"Tavorin.ini", "[Config]\r\n"}}));
    ScriptedDialogue ui;
    QVERIFY(Restaure(archive));
    // The outside file keeps its content. Both links are replaced by a real folder and a real file
    // that hold the archive's content.
    QCOMPARE(Lit(dehors + QStringLiteral("/R9.Rue")), QByteArray("hors des données"));
    QVERIFY(!QFileInfo(Donnees(QStringLiteral("Camion"))).isSymLink());
    QVERIFY(!QFileInfo(Donnees(QStringLiteral("Tavorin.ini"))).isSymLink());
    QCOMPARE(Lit(Donnees(QStringLiteral("Camion/R9.Rue"))), QByteArray("restaurée"));
    QCOMPARE(Lit(Donnees(QStringLiteral("Tavorin.ini"))), QByteArray("[Config]\r\n"));
}

TAVORIN_TEST(TestSauvegarde)
#include "TestSauvegarde.moc"
