// The program as a desktop program: its command line (--help, --version,
// wrong options), Qt's own windows in French, the progress of long work,
// and the demonstration reached from the Aide menu.
#include "Exploitation.h"
#include "ScriptedDialogue.h"
#include "TestRegistry.h"
#include "app/Demo.h"
#include "app/Lancement.h"
#include "app/LigneCommande.h"
#include "app/MainForm.h"
#include "app/Traductions.h"
#include "core/Progression.h"
#include "dialogs/ProgressionDialog.h"
#include "documents/Classeur.h"
#include "settings/Config.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDirIterator>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace Exploitation;

namespace {

// Records the works and their steps; asks to stop at step arret.
class AvancementEnregistre final : public Avancement {
public:
    // Installs this object as the progress receiver through InstalleProgression and keeps what
    // that call returns, which the destructor hands back, so the receiver in place before the test
    // returns when this object leaves scope. With the default arret of -1 no step matches, so the
    // work is never asked to stop.
    explicit AvancementEnregistre(int arret = -1) : m_arret(arret) { m_avant = InstalleProgression(this); }
    ~AvancementEnregistre() override { InstalleProgression(m_avant); }
    void Debut(const QString& texte, int total, bool annulable) override
    {
        // The expected entry "Debut Ouverture des ruchers 3 1" shows that annulable is written as
        // 1 for true.
        journal.append(QStringLiteral("Debut %1 %2 %3").arg(texte).arg(total).arg(annulable));
    }
    bool Etape(int fait, const QString& texte) override
    {
        journal.append(QStringLiteral("Etape %1 %2").arg(fait).arg(texte));
        // Returning false asks the work to stop. Only the step equal to m_arret does that: with
        // arret 2, steps 0 and 1 return true and step 2 returns false.
        return fait != m_arret;
    }
    void Fin() override { journal.append(QStringLiteral("Fin")); }
    // Holds one entry per call, in call order, so a test can compare the whole sequence Debut,
    // Etape…, Fin at once.
    QStringList journal;

private:
    int m_arret;
    // What InstalleProgression returned at construction, restored by the destructor.
    Avancement* m_avant = nullptr;
};

// Every file under a folder, with its size and date.
QStringList Inventaire(const QString& dossier)
{
    QStringList l;
    // AllEntries with Subdirectories also lists folders and hidden files, so a new, removed or
    // rewritten entry anywhere under the folder changes the list.
    QDirIterator it(dossier, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        // Each entry is "path size modified-time" with milliseconds, so even a rewrite that keeps
        // the size shows up as a different line.
        l.append(it.filePath() + QLatin1Char(' ') + QString::number(it.fileInfo().size()) + QLatin1Char(' ')
                 + it.fileInfo().lastModified().toString(Qt::ISODateWithMs));
    }
    // Sorted so that two inventories compare equal whatever order the iterator walks the folder
    // in.
    l.sort();
    return l;
}

// Finds an action by the exact text of its menu and of the action, mnemonic ampersands included
// (e.g. "&Aide"). Returns nullptr when either is not found.
QAction* ActionDuMenu(QMainWindow& w, const QString& menu, const QString& texte)
{
    for (QAction* m : w.menuBar()->actions())
        if (m->text() == menu && m->menu())
            for (QAction* a : m->menu()->actions())
                if (a->text() == texte)
                    return a;
    return nullptr;
}

} // namespace

// Tests of the command line, Qt's French texts, the progress of long work and the demonstration
// launched from the Aide menu. Each test gets its own ExploitationTest folder from init, and
// cleanup removes it.
class TestBureau : public QObject {
    Q_OBJECT
    ExploitationTest* m_dossier = nullptr;

private slots:
    void init()
    {
        // A fresh ExploitationTest per test, so no test sees files another one wrote. prete() must
        // hold before the test body runs.
        m_dossier = new ExploitationTest;
        QVERIFY(m_dossier->prete());
    }
    void cleanup()
    {
        // Removes Qt's catalogue even when fenetresDeQtEnFrancais failed before its own removal,
        // so later tests see English Qt texts again.
        RetireTraductionsQt();
        // Empties the demo launcher a test replaced, so no lambda that captures a finished test's
        // locals stays installed.
        LanceurDemo() = {};
        delete m_dossier;
        m_dossier = nullptr;
    }

    void ligneDeCommande_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("aide");
        QTest::addColumn<bool>("version");
        QTest::addColumn<bool>("erreur");
        // Each row gives the arguments and whether help, version and an error are expected. An
        // error is a non-empty LigneCommande::erreur.
        QTest::newRow("--help") << QStringList{"--help"} << true << false << false;
        QTest::newRow("-h") << QStringList{"-h"} << true << false << false;
        QTest::newRow("--version") << QStringList{"--version"} << false << true << false;
        QTest::newRow("avec d'autres options") << QStringList{"--data", "/tmp/d", "--version"} << false << true << false;
        QTest::newRow("option inconnue") << QStringList{"--aide"} << false << false << true;
        // An unknown option does not stop the reading: --help after it is still seen, and the
        // error is kept as well.
        QTest::newRow("inconnue avant --help") << QStringList{"--bidon", "--help"} << true << false << true;
        // The option must match as a whole word: "--version=2" sets no version and is an error.
        QTest::newRow("--version= n'est pas --version") << QStringList{"--version=2"} << false << false << true;
    }
    void ligneDeCommande()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, aide);
        QFETCH(bool, version);
        QFETCH(bool, erreur);
        const LigneCommande lc = LitLigneCommande(args);
        QCOMPARE(lc.aide, aide);
        QCOMPARE(lc.version, version);
        // erreur carries a message; only its being empty or not is checked here.
        QCOMPARE(!lc.erreur.isEmpty(), erreur);
    }

    // Every option the help lists is one the program reads, and every one it
    // reads is in the help; the version is the program's.
    void aideEtVersionDisentCeQueLeProgrammeFait()
    {
        const QString aide = TexteAide();
        // The help starts with the usage text, so usage and help cannot drift apart.
        QVERIFY(aide.startsWith(TexteUsage()));
        const qsizetype debut = aide.indexOf(QStringLiteral("Options :"));
        const qsizetype fin = aide.indexOf(QStringLiteral("Commandes"));
        // debut > 0 requires some text (the usage) before the "Options :" section, and fin > debut
        // requires the commands to come after it.
        QVERIFY(debut > 0 && fin > debut);
        const QString options = aide.mid(debut, fin - debut);
        // Option lines: "  --data DOSSIER     what it does", "  -h, --help  ...".
        QStringList lues;
        for (const QString& ligne : options.split(QLatin1Char('\n'))) {
            // Only option lines start with two spaces and a dash; headings and wrapped description
            // lines are skipped.
            if (!ligne.startsWith(QLatin1String("  -")))
                continue;
            // The option column ends at the first run of two or more spaces: "  --data DOSSIER
            // what it does" gives "--data DOSSIER".
            const QString colonne = ligne.trimmed().split(QRegularExpression(QStringLiteral("\\s{2,}"))).first();
            // "-h, --help" gives the variants "-h" and "--help"; each is checked on its own.
            for (const QString& variante : colonne.split(QStringLiteral(", "))) {
                // "--data DOSSIER" becomes {"--data", "DOSSIER"}, so an option that takes a value
                // is parsed together with its placeholder and must give no error.
                const QStringList args = variante.split(QLatin1Char(' '));
                QVERIFY2(LitLigneCommande(args).erreur.isEmpty(), qPrintable(variante));
                // Only the option name is kept; the placeholder value is not part of the
                // comparison.
                lues.append(args.first());
            }
        }
        // Duplicates are removed so that an option the help lists twice still compares against the
        // expected set once.
        lues.removeDuplicates();
        lues.sort();
        // Exactly these options, so an option added to the parser without a help line, or the
        // reverse, makes the comparison fail.
        QCOMPARE(lues, QStringList({"--capture", "--data", "--demo", "--help", "--version", "-h"}));
        for (const char* commande : {"dump", "visites", "elevage", "bilan"})
            QVERIFY2(aide.contains(QLatin1String("\n  ") + QLatin1String(commande) + QLatin1Char(' ')), commande);
        QCOMPARE(TexteVersionProgramme(), QStringLiteral("Tavorin 24.05 (12923)"));
    }

    // Qt's windows speak French once its catalogue is loaded, English again
    // without it.
    void fenetresDeQtEnFrancais()
    {
        QDialogButtonBox anglais(QDialogButtonBox::Cancel);
        // Before any catalogue is loaded, Qt's own texts are English.
        QCOMPARE(anglais.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
        // A folder that holds no catalogue makes ChargeTraductionsQt return false.
        QVERIFY(!ChargeTraductionsQt(m_dossier->chemin(QStringLiteral("sans-catalogue"))));

        // Without an argument the catalogue is looked for in its usual place and must load.
        QVERIFY(ChargeTraductionsQt());
        QDialogButtonBox boutons(QDialogButtonBox::Cancel | QDialogButtonBox::Yes | QDialogButtonBox::No
                                 | QDialogButtonBox::Close);
        QCOMPARE(boutons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Annuler"));
        // Qt's French texts keep the ampersand of the mnemonic, so "&Oui" is compared as it
        // stands.
        QCOMPARE(boutons.button(QDialogButtonBox::Yes)->text(), QStringLiteral("&Oui"));
        QCOMPARE(boutons.button(QDialogButtonBox::No)->text(), QStringLiteral("&Non"));
        QCOMPARE(boutons.button(QDialogButtonBox::Close)->text(), QStringLiteral("Fermer"));

        // The file chooser Qt draws itself (no desktop's own one offscreen).
        QFileDialog fichiers(nullptr, QStringLiteral("Ouvrir"), m_dossier->chemin());
        // Forces Qt's own widget dialog, whose QLabels can be searched below.
        fichiers.setOption(QFileDialog::DontUseNativeDialog);
        QStringList libelles;
        for (QLabel* l : fichiers.findChildren<QLabel*>())
            libelles.append(l->text());
        // On failure the message shows every label joined with '|', so a changed translation can
        // be read off directly.
        QVERIFY2(libelles.contains(QStringLiteral("Voir dans :")), qPrintable(libelles.join('|')));
        // Guards against a dialog where the French label is present but the English one still
        // shows as well.
        QVERIFY2(!libelles.contains(QStringLiteral("Look in:")), qPrintable(libelles.join('|')));

        QColorDialog couleurs;
        couleurs.setOption(QColorDialog::DontUseNativeDialog);
        QStringList textes;
        for (QLabel* l : couleurs.findChildren<QLabel*>())
            textes.append(l->text());
        // The colour dialog is checked too, on its basic-colours label.
        QVERIFY2(textes.contains(QStringLiteral("Couleurs de &base")), qPrintable(textes.join('|')));

        // After the removal, a button box created afterwards shows English again.
        RetireTraductionsQt();
        QDialogButtonBox apres(QDialogButtonBox::Cancel);
        QCOMPARE(apres.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
    }

    // Opening the apiaries of the last session follows the progress; a stop
    // leaves the ones already open and opens no other.
    void ouvertureDesRuchersSuitLaProgression_data()
    {
        QTest::addColumn<int>("arret");
        QTest::addColumn<QStringList>("ouverts");
        // Arret -1 never stops; 0 stops at the first apiary, so none opens; 2 stops at the third,
        // so two open.
        QTest::newRow("jusqu'au bout") << -1 << QStringList{"Prairie", "Bois", "Lande"};
        QTest::newRow("arrêt avant le premier") << 0 << QStringList{};
        QTest::newRow("arrêt avant le troisième") << 2 << QStringList{"Prairie", "Bois"};
    }
    void ouvertureDesRuchersSuitLaProgression()
    {
        QFETCH(int, arret);
        QFETCH(QStringList, ouverts);
        for (const char* r : {"Prairie", "Bois", "Lande"})
            QVERIFY(!Ecrit(QLatin1String(r), {QStringLiteral("A1")}).isEmpty());
        TS().ChargerDernierRucher = true;
        // The last-session list separates apiary names with '£'.
        TS().DernierRucher = QStringLiteral("Prairie£Bois£Lande");
        ScriptedDialogue ui;
        // Lives for the whole test, so every step that OuvreDocuments reports lands in its
        // journal.
        AvancementEnregistre progression(arret);
        TClasseur c;
        // OuvreDocuments returns how many documents it opened, which must equal the expected tab
        // count.
        QCOMPARE(OuvreDocuments(c, {}), int(ouverts.size()));
        QStringList legendes;
        for (int i = 0; i < c.Count(); ++i)
            legendes.append(c.Legende(i));
        QCOMPARE(legendes, ouverts);
        // One work of 3 steps that can be stopped (the 1 is annulable).
        QCOMPARE(progression.journal.first(), QStringLiteral("Debut Ouverture des ruchers 3 1"));
        QCOMPARE(progression.journal.last(), QStringLiteral("Fin"));
        // Steps are numbered from 0, and each step names the apiary being opened.
        QCOMPARE(progression.journal.at(1), QStringLiteral("Etape 0 Ouverture du rucher Prairie"));
        // Debut and Fin plus the steps reached, the stopping step included. Arret 0 gives 2 + 1 =
        // 3 entries, arret 2 gives 2 + 3 = 5, and a full run gives 2 + 3 = 5.
        QCOMPARE(progression.journal.size(), 2 + (arret < 0 ? 3 : arret + 1));
    }

    // A work inside another shows nothing of its own and stops with it.
    void travailDansUnAutre()
    {
        // The receiver asks to stop at step 1, which only the outer work reaches.
        AvancementEnregistre progression(1);
        {
            TProgression exterieure(QStringLiteral("Sauvegarde"), 2, true);
            QVERIFY(exterieure.Avance(0));
            {
                TProgression interieure(QStringLiteral("Copie"), 10);
                // The inner work reports nothing to the receiver (the journal below holds none of
                // its steps) and goes on while the outer one does.
                QVERIFY(interieure.Avance(5));
            }
            // Step 1 is where the receiver says stop, so Avance returns false.
            QVERIFY(!exterieure.Avance(1));
            TProgression apres(QStringLiteral("Copie"), 10);
            // A work begun while the stopped outer one is still alive inherits the stop: its step
            // returns false even though it never reached the receiver.
            QVERIFY(!apres.Avance(1));
            QVERIFY(exterieure.Arretee());
        }
        QCOMPARE(progression.journal,
                 QStringList({"Debut Sauvegarde 2 1", "Etape 0 ", "Etape 1 ", "Fin"}));
        // The next work starts afresh.
        TProgression suivante(QStringLiteral("Rapport"), 1);
        // With the outer work destroyed, the stop is forgotten: step 0 goes through, and the
        // receiver, which stops only at 1, lets it.
        QVERIFY(suivante.Avance(0));
    }

    // The window shows only when the work lasts, offers "Annuler" only when
    // the work may stop, and reports the click.
    void fenetreDeProgression()
    {
        ProgressionDialog p;
        p.Debut(QStringLiteral("Ouverture des ruchers"), 10, true);
        // Debut creates the QProgressDialog at once, but it stays hidden until the work lasts.
        QProgressDialog* f = p.Fenetre();
        QVERIFY(f);
        QVERIFY(p.Etape(1, QStringLiteral("Ouverture du rucher Bois")));
        // Right after Debut, less than DelaiAffichage has passed, so the window is not yet shown.
        QVERIFY(!f->isVisible());
        // Waits past the display delay, with 200 ms of margin, so that the next step makes the
        // window appear.
        QTest::qWait(ProgressionDialog::DelaiAffichage + 200);
        QVERIFY(p.Etape(2, {}));
        QVERIFY(f->isVisible());
        // A step with empty text keeps the previous label, which still reads "Ouverture du rucher
        // Bois".
        QCOMPARE(f->labelText(), QStringLiteral("Ouverture du rucher Bois"));
        // The bar shows the step number passed to Etape.
        QCOMPARE(f->value(), 2);
        // The only push button of a cancellable window is the Annuler button.
        auto* annuler = f->findChild<QPushButton*>();
        QVERIFY(annuler);
        QCOMPARE(annuler->text(), QStringLiteral("Annuler"));
        annuler->click();
        // After the click, the next step reports the stop by returning false.
        QVERIFY(!p.Etape(3, {}));
        p.Fin();
        // Fin destroys the window, so Fenetre() becomes null.
        QVERIFY(!p.Fenetre());

        p.Debut(QStringLiteral("Sauvegarde"), 3, false);
        QVERIFY(p.Fenetre());
        // A work that cannot be stopped gets no button at all.
        QVERIFY(!p.Fenetre()->findChild<QPushButton*>());
        // A step equal to the total is accepted.
        QVERIFY(p.Etape(3, {}));
        p.Fin();
    }

    // "Aide > Exploitation de démonstration" starts another Tavorin on the
    // demonstration and leaves the user's data folder as it was.
    void demonstrationDepuisLeMenuAide()
    {
        QVERIFY(!Ecrit(QStringLiteral("Prairie"), {QStringLiteral("A1")}).isEmpty());
        // The user's session reopens Prairie, so the main form starts with a real apiary open.
        TS().DernierRucher = QStringLiteral("Prairie");
        ScriptedDialogue ui;
        TmainForm w;
        w.Go();
        QStringList lances;
        // Replaces the real launch: each call is recorded as "program args" and reports success,
        // so no process is started.
        LanceurDemo() = [&lances](const QString& programme, const QStringList& arguments) {
            lances.append(programme + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')));
            return true;
        };
        // Menu and action are found by their exact texts, ampersands included.
        QAction* demo = ActionDuMenu(w, QStringLiteral("&Aide"), QStringLiteral("Exploitation de &démonstration"));
        QVERIFY(demo);
        // A snapshot of the whole data folder, with sizes and times, to show the demo launch
        // writes nothing there.
        const QStringList avant = Inventaire(RacineDonnees());
        demo->trigger();
        // Exactly one launch: this test's own executable with the single argument --demo.
        QCOMPARE(lances, QStringList{QCoreApplication::applicationFilePath() + QStringLiteral(" --demo")});
        QCOMPARE(Inventaire(RacineDonnees()), avant);
        // A successful launch shows no message.
        QVERIFY(ui.echanges(QStringLiteral("Message")).isEmpty());

        // A program that fails to start is reported.
        LanceurDemo() = [](const QString&, const QStringList&) { return false; };
        demo->trigger();
        QCOMPARE(ui.echanges(QStringLiteral("Message")).size(), 1);
        // The failure is shown as a single error message.
        QCOMPARE(ui.echanges(QStringLiteral("Message")).first().kind, int(MsgErreur));
    }

    void demonstrationDejaOuverte()
    {
        // Makes the data folder the demo's own folder, so the running instance counts as the demo
        // itself.
        CalculeRacines(m_dossier->chemin(QStringLiteral("prog/Exe")), DossierDemo());
        ScriptedDialogue ui;
        int lances = 0;
        // Counts calls and always reports success, so any launch would show in the count.
        LanceurDemo() = [&lances](const QString&, const QStringList&) { return ++lances > 0; };
        // OuvreDemo refuses, the launcher is never called, and the refusal is shown as one message
        // saying the demo is already open.
        QVERIFY(!OuvreDemo(QStringLiteral("/usr/bin/tavorin")));
        QCOMPARE(lances, 0);
        QCOMPARE(ui.echanges(QStringLiteral("Message")).size(), 1);
        QVERIFY(ui.echanges(QStringLiteral("Message")).first().text.contains(QStringLiteral("déjà ouverte")));
    }
};

TAVORIN_TEST(TestBureau)
#include "TestBureau.moc"
