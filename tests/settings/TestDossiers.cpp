// Data roots, the year roll-over, folder listings, archive names and apiary
// names.
#include "Exploitation.h"
#include "ScriptedDialogue.h"
#include "TestRegistry.h"
#include "settings/Dossiers.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// Test helper that writes contenu into a new file at chemin. If the open fails, QVERIFY records
// the failure and returns from this helper only. The calling slot then keeps running and fails
// later at its own checks.
void Cree(const QString& chemin, const QByteArray& contenu = "x")
{
    // Parent folders are made first, so one call can place a file deep in a tree that does not
    // exist yet, such as Ruchers/2024/A/Actuel.
    QDir().mkpath(QFileInfo(chemin).path());
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(contenu);
}

} // namespace

// QtTest runs init before every private slot and cleanup after it, so each slot works with its own
// ExploitationTest built with SansDossiers.
class TestDossiers : public QObject {
    Q_OBJECT
    ExploitationTest* m_dossier = nullptr;

    // Builds a path under the current data root. The root ends with a slash, as racines checks, so
    // relatif is given without a leading one: "Ruchers/2025/" gives the root followed by
    // Ruchers/2025/.
    QString Donnees(const QString& relatif) const { return RacineDonnees() + relatif; }

private slots:
    void init()
    {
        m_dossier = new ExploitationTest(ExploitationTest::SansDossiers);
        // Every slot needs a ready fixture, and a failure here stops the slot before it touches
        // any folder.
        QVERIFY(m_dossier->prete());
    }
    void cleanup()
    {
        // The fixture is deleted after every slot, so the next slot's init starts a new one.
        delete m_dossier;
        m_dossier = nullptr;
    }

    void racines()
    {
        // The program root is the parent of the given executable path plus a slash, so prog/Exe
        // gives prog/. Without other hints the data root ends in /Tavorin/, and that segment
        // appears exactly once, counted without regard to case.
        const QString prog = m_dossier->chemin(QStringLiteral("prog"));
        CalculeRacines(prog + QStringLiteral("/Exe"));
        QCOMPARE(RacineProgramme(), prog + QLatin1Char('/'));
        QVERIFY(!ModePortable());
        QVERIFY(RacineDonnees().endsWith(QStringLiteral("/Tavorin/")));
        QCOMPARE(RacineDonnees().count(QStringLiteral("/Tavorin/"), Qt::CaseInsensitive), 1);

        // A Documents folder beside the program switches to portable mode, where the data root
        // becomes AppData/ under the program folder.
        QVERIFY(QDir().mkpath(prog + QStringLiteral("/Documents")));
        CalculeRacines(prog + QStringLiteral("/Exe"));
        QVERIFY(ModePortable());
        QCOMPARE(RacineDonnees(), prog + QStringLiteral("/AppData/"));

        // An explicit data folder overrides both choices. Its trailing slash stays single, so
        // "ailleurs/" gives ailleurs followed by one slash.
        CalculeRacines(prog + QStringLiteral("/Exe"), m_dossier->chemin(QStringLiteral("ailleurs/")));
        QCOMPARE(RacineDonnees(), m_dossier->chemin(QStringLiteral("ailleurs")) + QLatin1Char('/'));

        // The required subfolders, including the nested Agenda/Floraisons, are created under
        // whichever root is current, here the explicit one.
        QVERIFY(CreeDossiersDonnees());
        for (const char* d : {"Ruchers", "Camion", "Cave", "Agenda/Floraisons"})
            QVERIFY2(QFileInfo(RacineDonnees() + QLatin1String(d)).isDir(), d);
    }

    // A build keeps the program's models beside bin/, an installation under
    // share/tavorin/; a new data folder receives them from either place,
    // the one beside bin/ first.
    void modelesDuProgrammeInstallesOuACote_data()
    {
        QTest::addColumn<QStringList>("dossiers");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("construction") << QStringList{QStringLiteral("Modèles")} << QStringLiteral("Modèles");
        QTest::newRow("installation") << QStringList{QStringLiteral("share/tavorin/Modèles")}
                                      << QStringLiteral("share/tavorin/Modèles");
        QTest::newRow("les deux") << QStringList{QStringLiteral("share/tavorin/Modèles"), QStringLiteral("Modèles")}
                                  << QStringLiteral("Modèles");
    }
    void modelesDuProgrammeInstallesOuACote()
    {
        QFETCH(QStringList, dossiers);
        QFETCH(QString, attendu);
        // prog ends with a slash, so prog + "bin" is the executable path and prog itself is the
        // program root. Each Remarques.txt holds the name of its own folder, so the copied file
        // shows which source was taken.
        const QString prog = m_dossier->chemin(QStringLiteral("prefixe")) + QLatin1Char('/');
        for (const QString& d : dossiers)
            Cree(prog + d + QStringLiteral("/Remarques.txt"), d.toUtf8());
        CalculeRacines(prog + QStringLiteral("bin"), m_dossier->chemin(QStringLiteral("donnees")));
        // In the "les deux" row both folders exist, and prefixe/Modèles/ is expected rather than
        // prefixe/share/tavorin/Modèles/.
        QCOMPARE(CheminModelesUsine(), prog + attendu + QLatin1Char('/'));
        // The first copy into the fresh data folder succeeds.
        QVERIFY(CopieModelesUsine());
        QFile copie(CheminModeles() + QStringLiteral("Remarques.txt"));
        QVERIFY(copie.open(QIODevice::ReadOnly));
        QCOMPARE(copie.readAll(), attendu.toUtf8());
        // Copied once: a data folder that has its models keeps them.
        QVERIFY(!CopieModelesUsine());
    }

    void chemins()
    {
        // A name and a year give Ruchers/<year>/<name>/. Without arguments the year of the test
        // clock is used, here 2025, and photo paths follow the same year layout.
        QCOMPARE(CheminRucher(QStringLiteral("Les Prés"), 2024), Donnees(QStringLiteral("Ruchers/2024/Les Prés/")));
        QCOMPARE(CheminRucher(), Donnees(QStringLiteral("Ruchers/2025/")));
        QCOMPARE(CheminPhotos(QStringLiteral("Bois")), Donnees(QStringLiteral("Photos/2025/Bois/")));
        // A name that would climb out of the data tree yields an empty path rather than one
        // outside it.
        QCOMPARE(CheminRucher(QStringLiteral("../../etc")), QString());
        QCOMPARE(CheminPhotos(QStringLiteral("..")), QString());
        // Moving the clock into 2026 moves the default apiary folder with it.
        FixeDate(2026, 1, 2);
        QCOMPARE(CheminRucher(), Donnees(QStringLiteral("Ruchers/2026/")));
    }

    void nomValide_data()
    {
        // The rows refused are the empty name, the two dot names, both path separators and control
        // characters, including the C1 character U+0085. A dot inside a name is accepted.
        QTest::addColumn<QString>("nom");
        QTest::addColumn<bool>("valide");
        QTest::newRow("simple") << "Les Prés" << true;
        QTest::newRow("point dedans") << "a.b" << true;
        QTest::newRow("vide") << "" << false;
        QTest::newRow("point") << "." << false;
        QTest::newRow("point point") << ".." << false;
        QTest::newRow("barre") << "a/b" << false;
        QTest::newRow("contre-barre") << "a\\b" << false;
        QTest::newRow("retour") << "a\rb" << false;
        QTest::newRow("tab") << "a\tb" << false;
        QTest::newRow("C1") << QString("a") + QChar(0x85) << false;
    }
    void nomValide()
    {
        QFETCH(QString, nom);
        QFETCH(bool, valide);
        QCOMPARE(NomValide(nom), valide);
    }

    void nouvelleAnnee()
    {
        // The 2024 year holds an apiary A with its current file, extra files and an archive, and
        // an apiary B whose current file name is upper case. It also holds a folder with a dot in
        // its name and a loose file at year level.
        Cree(Donnees(QStringLiteral("Ruchers/2024/A/Actuel")), "A24");
        Cree(Donnees(QStringLiteral("Ruchers/2024/A/Mortes")));
        Cree(Donnees(QStringLiteral("Ruchers/2024/A/Actuel.bak")));
        Cree(Donnees(QStringLiteral("Ruchers/2024/A/du 1-3 au 15-4")));
        Cree(Donnees(QStringLiteral("Ruchers/2024/A/Memo.txt")));
        Cree(Donnees(QStringLiteral("Ruchers/2024/B/ACTUEL")), "B24");  // copied from a Windows disk
        Cree(Donnees(QStringLiteral("Ruchers/2024/Mon.rucher/Actuel")));
        Cree(Donnees(QStringLiteral("Ruchers/2024/histoMiel.txt")));
        {
            // The dialogue script is scoped to this block, so its recorded exchanges hold only the
            // first roll-over. The second ScriptedDialogue below starts empty.
            ScriptedDialogue ui;
            // The count is 2 because apiaries A and B are carried over and Mon.rucher is not.
            QCOMPARE(NouvelleAnnee(false), 2);
            const auto messages = ui.echanges("Message");
            QCOMPARE(messages.size(), 1);
            QCOMPARE(messages.first().kind, int(MsgInformation));
            // The message lines are joined with \r, and the folder is shown with native separators
            // between double quotes.
            QCOMPARE(messages.first().text,
                     QStringLiteral("Nouvelle année civile :2025\r\rLes ruchers sont maintenant dans le dossier:\r\"")
                         + QDir::toNativeSeparators(Donnees(QStringLiteral("Ruchers/2025"))) + QLatin1Char('"'));
        }
        QDir annee(Donnees(QStringLiteral("Ruchers/2025")));
        // Only the two apiary folders reach 2025; Mon.rucher and histoMiel.txt stay behind.
        QCOMPARE(annee.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), (QStringList{"A", "B"}));
        // Only the current file is carried over; Mortes, the .bak copy, the archive and Memo.txt
        // are not.
        QCOMPARE(QDir(annee.filePath("A")).entryList(QDir::Files), QStringList{"Actuel"});
        QCOMPARE(QDir(annee.filePath("B")).entryList(QDir::Files), QStringList{"Actuel"});
        // B's upper-case ACTUEL arrives under the fixed name Actuel with its contents unchanged.
        QFile b(annee.filePath("B/Actuel"));
        QVERIFY(b.open(QIODevice::ReadOnly));
        QCOMPARE(b.readAll(), QByteArray("B24"));

        ScriptedDialogue ui;
        // With 2025 already present, a second unforced roll-over copies nothing and shows nothing.
        QCOMPARE(NouvelleAnnee(false), 0);
        QVERIFY(ui.echanges().isEmpty());
        // Forced (an import): quiet, and nothing already there is replaced.
        QCOMPARE(NouvelleAnnee(true), 0);
        QVERIFY(ui.echanges().isEmpty());
    }

    void listeTrieeSansExtension()
    {
        // Four folders, one with a dot in its name, plus a plain file make the listing's filters
        // visible.
        for (const char* d : {"Ruchers/2025/zèbre", "Ruchers/2025/Mon.rucher", "Ruchers/2025/Alpha", "Ruchers/2025/beta"})
            QVERIFY(QDir().mkpath(Donnees(QString::fromUtf8(d))));
        Cree(Donnees(QStringLiteral("Ruchers/2025/Fichier")));
        // The listing keeps folders only, drops the dotted name and sorts without regard to case:
        // Alpha, beta, zèbre.
        QCOMPARE(ListeRuchers(), (QStringList{"Alpha", "beta", QStringLiteral("zèbre")}));
        // CheminFixe finds the entry on disk whatever the case of the name asked for, and returns
        // the spelling stored on disk, Fichier.
        QCOMPARE(CheminFixe(Donnees(QStringLiteral("Ruchers/2025")), QStringLiteral("fichier")),
                 Donnees(QStringLiteral("Ruchers/2025/Fichier")));
    }

    void nomsFixesQuelleQueSoitLaCasse()
    {
        // A data folder copied from a Windows installation.
        Cree(Donnees(QStringLiteral("RUCHERS/2025/Bois/actuel")));
        // Besides the two real archives, this folder holds an archive-like name starting with a
        // capital Du and a .bak copy.
        Cree(Donnees(QStringLiteral("RUCHERS/2025/Bois/du 3-4 au 9-5")));
        Cree(Donnees(QStringLiteral("RUCHERS/2025/Bois/-le 2-1-2025")));
        Cree(Donnees(QStringLiteral("RUCHERS/2025/Bois/Du 1-1 au 2-1")));
        Cree(Donnees(QStringLiteral("RUCHERS/2025/Bois/du 1-1 au 2-1.bak")));
        Cree(Donnees(QStringLiteral("atelier/CONTENU")));
        // The upper-case RUCHERS folder is still found, and its apiary is listed.
        QCOMPARE(ListeRuchers(), QStringList{"Bois"});
        // Paths come back with the case found on disk, here lower-case actuel and upper-case
        // CONTENU.
        QCOMPARE(CheminActuel(QStringLiteral("Bois")), Donnees(QStringLiteral("RUCHERS/2025/Bois/actuel")));
        QCOMPARE(CheminContenuAtelier(), Donnees(QStringLiteral("atelier/CONTENU")));
        // Only the two lower-case archive names are listed; the capitalised Du name and the .bak
        // copy are left out.
        QCOMPARE(ListeArchives(QStringLiteral("Bois")), (QStringList{"-le 2-1-2025", "du 3-4 au 9-5"}));
        // As with CheminRucher, a name of .. gives an empty path.
        QCOMPARE(CheminActuel(QStringLiteral("..")), QString());
    }

    void copieDossier()
    {
        Cree(Donnees(QStringLiteral("src/a.txt")), "a");
        Cree(Donnees(QStringLiteral("src/sous/b.txt")), "b");
        // The copy is recursive: the file in the subfolder reaches the target.
        QVERIFY(CopieDossier(Donnees(QStringLiteral("src")), Donnees(QStringLiteral("cible"))));
        QVERIFY(QFile::exists(Donnees(QStringLiteral("cible/sous/b.txt"))));

        ScriptedDialogue ui;
        // Copying again onto the target made above fails. With true as third argument, the failure
        // is reported in a message that names both folders, joined by \r.
        QVERIFY(!CopieDossier(Donnees(QStringLiteral("src")), Donnees(QStringLiteral("cible")), true));
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Le dossier \r") + Donnees(QStringLiteral("src"))
                                        + QStringLiteral("\rn'a pu être recopié vers\r") + Donnees(QStringLiteral("cible")));
        // A missing source fails and leaves no target folder behind.
        QVERIFY(!CopieDossier(Donnees(QStringLiteral("absent")), Donnees(QStringLiteral("autre"))));
        QVERIFY(!QFileInfo::exists(Donnees(QStringLiteral("autre"))));
    }

    void nomsDArchive_data()
    {
        QTest::addColumn<int>("depuis");
        QTest::addColumn<QString>("attendu");
        // The test clock's today is 15 June 2025. Days and months are written without leading
        // zeros. The year appears once for a single day, on neither date within the same year, and
        // on both dates across years.
        QTest::newRow("le jour meme") << int(J(2025, 6, 15)) << "-le 15-6-2025";
        QTest::newRow("meme annee") << int(J(2025, 3, 1)) << "du 1-3 au 15-6";
        QTest::newRow("deux annees") << int(J(2024, 11, 20)) << "du 20-11-2024 au 15-6-2025";
    }
    void nomsDArchive()
    {
        QFETCH(int, depuis);
        QFETCH(QString, attendu);
        // The day number stored in the row is turned back into a date before naming.
        const QString nom = NomArchive(TJourDate(depuis), Aujourdhui());
        QCOMPARE(nom, attendu);
        // Every generated name must be recognised as an archive name.
        QVERIFY(EstArchive(nom));
    }
    void archives()
    {
        // An archive started in the previous year is closed on 31 December, with no year in the
        // name.
        QCOMPARE(NomArchiveAnneePrecedente(J(2024, 4, 5)), QStringLiteral("du 5-4 au 31-12"));
        // The current file, a .bak copy of an archive and the Mortes file are not archives.
        QVERIFY(!EstArchive(QStringLiteral("Actuel")));
        QVERIFY(!EstArchive(QStringLiteral("du 1-3 au 2-4.bak")));
        QVERIFY(!EstArchive(QStringLiteral("Mortes")));
    }

    void caracteresRefuses_data()
    {
        QTest::addColumn<QString>("c");
        QTest::addColumn<bool>("refuse");
        const QString refuses = QStringLiteral("²&~\"#'{[-|è`_\\ç^à@)]=}¨?,.;/:§!%ùµ*£$¤");
        // Each refused character becomes its own row, named by its code point as U+XXXX.
        for (QChar c : refuses)
            QTest::addRow("U+%04X", c.unicode()) << QString(c) << true;
        // Letters, a digit, space, three punctuation signs and é are accepted.
        for (const char* ok : {"a", "Z", "0", " ", "(", "+", "<"})
            QTest::newRow(ok) << QString::fromLatin1(ok) << false;
        QTest::newRow("e aigu") << QStringLiteral("é") << false;
    }
    void caracteresRefuses()
    {
        QFETCH(QString, c);
        QFETCH(bool, refuse);
        QCOMPARE(CaracteresRefusesRucher().contains(c), refuse);
        // Pasted text meets the same refusal as typing (renaming: no accent change).
        ScriptedDialogue ui;
        // The scripted answer places the character between other letters, as if pasted.
        ui.repondSaisie(QStringLiteral("Ab") + c + QStringLiteral("c"));
        // Renaming strips a refused character and keeps an accepted one as typed, so é passes
        // through unchanged here.
        QCOMPARE(NommeRucher(QStringLiteral("Ancien")), refuse ? QStringLiteral("Abc") : QStringLiteral("Ab") + c + "c");
    }

    void nommeRucher()
    {
        {
            ScriptedDialogue ui;
            // Naming a new apiary removes accents: "Prés Hêtre" becomes "Pres Hetre".
            ui.repondSaisie(QStringLiteral("Prés Hêtre"));
            QCOMPARE(NommeRucher(), QStringLiteral("Pres Hetre"));
            const auto saisie = ui.echanges("Saisie");
            QCOMPARE(saisie.first().title, QStringLiteral("Nommer ce nouveau rucher"));
            QVERIFY(saisie.first().text.endsWith(
                QStringLiteral("En général, choisir un nom représentatif\rdu lieu d'implantation du rucher.\r"
                               "Pour reprendre l'implantation d'un rucher\rde 2024, utiliser le même nom\rEviter les accents")));
            const auto messages = ui.echanges("Message");
            // Two messages follow: a warning about the removed accents, then one ending with the
            // final name.
            QCOMPARE(messages.size(), 2);
            QCOMPARE(messages.at(0).kind, int(MsgAvertissement));
            QCOMPARE(messages.at(0).text,
                     QStringLiteral("Des accents ont été supprimés\rpour la compatibilité réseaux :\r\rPres Hêtre"));
            QCOMPARE(messages.at(1).text.right(10), QStringLiteral("Pres Hetre"));
        }
        {
            ScriptedDialogue ui;
            // Atelier is reserved, so no name is returned and an error message says why.
            ui.repondSaisie(QStringLiteral("Atelier"));
            QCOMPARE(NommeRucher(), QString());
            QCOMPARE(ui.dernierTexte(), QStringLiteral("Atelier est un mot réservé non utilisable ici."));
            QCOMPARE(ui.echanges("Message").first().kind, int(MsgErreur));
        }
        {
            ScriptedDialogue ui;
            ui.repondSaisie(QStringLiteral("Prés"));
            // Renaming keeps accents and shows no message.
            QCOMPARE(NommeRucher(QStringLiteral("Vieux")), QStringLiteral("Prés"));
            QCOMPARE(ui.echanges("Saisie").first().title, QStringLiteral("Renommer ce rucher"));
            QVERIFY(ui.echanges("Message").isEmpty());
            // Nothing left once the refused characters go: told, not silently dropped.
            ui.repondSaisie(QStringLiteral("../.."));
            // "../.." is made only of refused characters, so nothing is left and a single message
            // says so.
            QCOMPARE(NommeRucher(QStringLiteral("Vieux")), QString());
            QCOMPARE(ui.echanges("Message").size(), 1);
            QCOMPARE(ui.dernierTexte(), QStringLiteral("Ce nom ne peut pas servir de nom de rucher :\r"
                                                       "il ne contient que des caractères refusés."));
            // When the answer is given with false as second argument, no name is returned and no
            // further message is added; the count stays at 1.
            ui.repondSaisie(QStringLiteral("Bois"), false);
            QCOMPARE(NommeRucher(), QString());
            QCOMPARE(ui.echanges("Message").size(), 1);
        }
    }
};

TAVORIN_TEST(TestDossiers)
#include "TestDossiers.moc"
