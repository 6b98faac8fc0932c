// Backup and restore as the main window offers them: the entries of
// "&Fichier" and "&Données", F4, the toolbar button that follows the
// level-1 folder, a restore stopped by a modified tab, and the long steps
// run off the window's thread.
#include "Exploitation.h"
#include "ScriptedDialogue.h"
#include "TestRegistry.h"
#include "Zip.h"
#include "app/MainForm.h"
#include "exchange/PortableForm.h"
#include "exchange/Sauvegarde.h"
#include "exchange/SauvegardeWindow.h"
#include "settings/Config.h"
#include "platform/Raccourci.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMenuBar>
#include <QTest>
#include <QThread>
#include <QToolBar>

namespace {

// Looks for the top-level menu whose text equals menu exactly, including the ampersand, and
// returns the texts of its entries in order without separators. It returns an empty list when no
// such menu exists, so a missing menu fails the later checks instead of crashing.
QStringList Entrees(QMainWindow& w, const QString& menu)
{
    for (QAction* a : w.menuBar()->actions())
        if (a->text() == menu && a->menu()) {
            QStringList r;
            for (QAction* b : a->menu()->actions())
                if (!b->isSeparator())
                    r << b->text();
            return r;
        }
    return {};
}

// Searches the actions of every toolbar under the window for this exact text. It returns nullptr
// when none matches, and the caller checks for that before using the action.
QAction* BoutonArchive(QMainWindow& w)
{
    for (QToolBar* t : w.findChildren<QToolBar*>())
        for (QAction* a : t->actions())
            if (a->text() == QStringLiteral("Sauver toutes les données dans une archive"))
                return a;
    return nullptr;
}

} // namespace

class TestSauvegardeMain : public QObject {
    Q_OBJECT
private slots:
    void menus();
    void menusPortables();
    void boutonSuitLeDossier();
    void toucheF4();
    void ongletModifieAnnule();
    void travailHorsDuFil();
    void fenetrePortable();
};

// The two Fichier labels are compared whole, so their padding spaces and shortcut text must match
// character for character.
void TestSauvegardeMain::menus()
{
    ExploitationTest e;
    QVERIFY(e.prete());
    ScriptedDialogue ui;
    TmainForm w;
    const QStringList fichier = Entrees(w, QStringLiteral("&Fichier"));
    QVERIFY(fichier.contains(QStringLiteral("Archiver les &données : Backup      B")));
    QVERIFY(fichier.contains(QStringLiteral("R&estaurer les données                    F4")));
    // Compared as an ordered list, so any entry added, dropped or moved in the Données menu fails
    // here.
    QCOMPARE(Entrees(w, QStringLiteral("&Données")),
             (QStringList{QStringLiteral("&Exporter"), QStringLiteral("&Importer"), QStringLiteral("&Sauvegarder"),
                          QStringLiteral("&Lien sur le bureau"), QStringLiteral("&Créer version portable"),
                          QStringLiteral("C&opier ruchers vers PC")}));
    // No entry of either menu may carry the text "pas encore".
    for (const QString& m : {QStringLiteral("&Fichier"), QStringLiteral("&Données")})
        for (const QString& t : Entrees(w, m))
            QVERIFY2(!t.contains(QStringLiteral("pas encore")), qPrintable(t));
}

void TestSauvegardeMain::menusPortables()
{
    // Builds the layout under "cle/Tavorin" and computes the roots from its Bin folder.
    // ModePortable() must be true before the window is built, because the menus below are read
    // from that window.
    ExploitationTest e(ExploitationTest::SansDossiers);
    QVERIFY(QDir().mkpath(e.chemin(QStringLiteral("cle/Tavorin/AppData/Ruchers"))));
    CalculeRacines(e.chemin(QStringLiteral("cle/Tavorin/Bin")));
    QVERIFY(ModePortable());
    ScriptedDialogue ui;
    TmainForm w;
    const QStringList donnees = Entrees(w, QStringLiteral("&Données"));
    // In that mode the creation entry is gone while the copy entry stays.
    QVERIFY(!donnees.contains(QStringLiteral("&Créer version portable")));
    QVERIFY(donnees.contains(QStringLiteral("C&opier ruchers vers PC")));
}

void TestSauvegardeMain::boutonSuitLeDossier()
{
    ExploitationTest e;
    QVERIFY(e.prete());
    ScriptedDialogue ui;
    TmainForm w;
    QAction* bouton = BoutonArchive(w);
    QVERIFY(bouton);
    // The button starts disabled, and setting TS().Sauvegardes afterwards does not change it at
    // once.
    QVERIFY(!bouton->isEnabled());
    TS().Sauvegardes = e.chemin(QStringLiteral("cle"));
    QVERIFY(QDir().mkpath(TS().Sauvegardes));
    // Ticks until Tick() % 10 is 9. The button is still disabled there, so the folder is looked at
    // only on one tick in ten, and the next call is the one that enables it.
    while (w.Tick() % 10 != 9)
        w.Actualiser();
    QVERIFY(!bouton->isEnabled());
    w.Actualiser();  // the tenth tick looks
    QVERIFY(bouton->isEnabled());
    // The button writes today's archive there.
    bouton->trigger();
    QVERIFY(QFileInfo::exists(TS().Sauvegardes + QStringLiteral("/Tavorin_15062025.hvz")));
    QVERIFY(ui.dernierTexte().startsWith(QStringLiteral("L'archive compressée de niveau 1 : ")));
    // rmdir succeeds only on an empty folder, and the archive just written is inside it, so
    // removeRecursively is the fallback.
    QVERIFY(QDir().rmdir(e.chemin(QStringLiteral("cle"))) || QDir(e.chemin(QStringLiteral("cle"))).removeRecursively());
    // Ten calls span a full cycle, so exactly one of them rechecks the folder and finds it gone.
    for (int i = 0; i < 10; ++i)
        w.Actualiser();
    QVERIFY(!bouton->isEnabled());
}

void TestSauvegardeMain::toucheF4()
{
    ExploitationTest e;
    QVERIFY(e.prete());
    ScriptedDialogue ui;
    TmainForm w;
    int choix = 0;
    // Starts from the current action set so only ChoisirArchive changes. The lambda counts its
    // calls.
    TActionsSauvegarde a = ActionsSauvegarde();
    a.ChoisirArchive = [&choix](const QString&) {
        ++choix;
        return QString();  // cancelled
    };
    PoseActionsSauvegarde(a);
    // The window is shown and made active before the key click, and the wait keeps the click from
    // arriving before activation.
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_F4);
    // One F4 press reaches the archive choice exactly once.
    QCOMPARE(choix, 1);
}

void TestSauvegardeMain::ongletModifieAnnule()
{
    ExploitationTest e;
    QVERIFY(e.prete());
    // Prairie exists on disk, and the archive holds different bytes at the same entry path. Any
    // restore that went through would therefore change the file, and avant keeps the bytes to
    // compare.
    QVERIFY(!Exploitation::Ecrit(QStringLiteral("Prairie"), {QStringLiteral("A1")}).isEmpty());
    TS().DernierRucher = QStringLiteral("Prairie");
    const QString archive = e.chemin(QStringLiteral("Tavorin_15062025.hvz"));
    QVERIFY(EcritZip(archive, {{"Ruchers/2025/Prairie/Actuel", "autre"}}));
    const QByteArray avant = Exploitation::Contenu(CheminActuel(QStringLiteral("Prairie")));

    ScriptedDialogue ui;
    TmainForm w;
    w.Go();
    QVERIFY(w.Classeur().Courant());
    // A modified tab forces the restore to ask about saving it first.
    w.Classeur().Courant()->Modified = true;
    TActionsSauvegarde a = ActionsSauvegarde();
    a.ChoisirArchive = [&archive](const QString&) { return archive; };
    PoseActionsSauvegarde(a);
    ui.repond(RepAnnuler);  // the save question of the modified tab
    // Cancelling that question must stop everything. The tab stays open, Prairie keeps its bytes,
    // and no .hvz file is written into the data root.
    QVERIFY(!Importer());
    QCOMPARE(ui.echanges(QStringLiteral("Message")).last().kind, int(MsgQuestionAnnuler));
    QCOMPARE(w.Classeur().Count(), 1);
    QCOMPARE(Exploitation::Contenu(CheminActuel(QStringLiteral("Prairie"))), avant);
    QVERIFY(QDir(RacineDonnees()).entryList({QStringLiteral("*.hvz")}, QDir::Files).isEmpty());
}

void TestSauvegardeMain::travailHorsDuFil()
{
    QThread* fil = nullptr;
    double dernier = -1;
    // A null parent is passed. The work records the thread it runs on and reports 0, 0.25, 0.5,
    // 0.75 and 1 with 60 ms pauses, returning false as soon as a report is refused.
    const bool ok = TravailAvecProgres(nullptr, QStringLiteral("En cours..."), [&](const ProgresArchive& p) {
        fil = QThread::currentThread();
        for (int i = 0; i <= 4; ++i) {
            if (!p(i / 4.0))
                return false;
            dernier = i / 4.0;
            QThread::msleep(60);
        }
        return true;
    });
    QVERIFY(ok);
    // The work ran on another thread, and all five reports were accepted, so dernier reached 1.0.
    QVERIFY(fil && fil != QThread::currentThread());
    QCOMPARE(dernier, 1.0);
    // A work that returns false makes the whole call return false.
    QVERIFY(!TravailAvecProgres(nullptr, QStringLiteral("En cours..."), [](const ProgresArchive&) { return false; }));
}

void TestSauvegardeMain::fenetrePortable()
{
    ExploitationTest e;
    QVERIFY(e.prete());
    QVERIFY(EcritFichier(RacineDonnees() + QStringLiteral("Ruchers/2025/Bois/Actuel"), "rucher"));
    // Points the desktop folder at a test folder so the shortcut can be checked there.
    Plateforme::PoseDossierBureau(e.chemin(QStringLiteral("Bureau")));
    ScriptedDialogue ui;
    TPortableForm f;
    QCOMPARE(f.windowTitle(), QStringLiteral("Création d'une version portable sur un autre disque"));
    QVERIFY(f.Raccourci()->text().startsWith(QStringLiteral("Placer une icône de raccourci sur")));
    const QString volume = e.chemin(QStringLiteral("cle"));
    QVERIFY(QDir().mkpath(volume));
    // The test volume is appended as the last item and selected, so Installer targets it.
    f.Disques()->addItem(QStringLiteral("Clé"), volume);
    f.Disques()->setCurrentIndex(f.Disques()->count() - 1);
    f.Raccourci()->setChecked(true);
    // Installer returns the "Tavorin" folder on the volume. The data file is copied under AppData
    // with the same bytes, and a .desktop shortcut is written to the desktop folder.
    const QString dest = f.Installer();
    QCOMPARE(dest, volume + QStringLiteral("/Tavorin"));
    QCOMPARE(ui.dernierTexte(), QStringLiteral("Version portable créée dans\r\"") + dest + QStringLiteral("\""));
    QCOMPARE(Exploitation::Contenu(dest + QStringLiteral("/AppData/Ruchers/2025/Bois/Actuel")), QByteArray("rucher"));
    QVERIFY(QFileInfo::exists(e.chemin(QStringLiteral("Bureau/Tavorin portable.desktop"))));
    // A second time on the same volume: refused, said once.
    QVERIFY(f.Installer().isEmpty());
    QCOMPARE(ui.echanges(QStringLiteral("Message")).last().kind, int(MsgErreur));
    // Resets the desktop folder so later tests do not write into this test's folder.
    Plateforme::PoseDossierBureau({});
}

TAVORIN_TEST(TestSauvegardeMain)
#include "TestSauvegardeMain.moc"
