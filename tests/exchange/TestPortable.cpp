// The portable copy and the desktop shortcuts: desktop entries that read
// back to the same paths, one shortcut per name, the start-up offer, the
// copy of the apiaries onto the computer and the making of a portable copy.
#include "Exploitation.h"
#include "ScriptedDialogue.h"
#include "TestRegistry.h"
#include "Zip.h"
#include "exchange/Archive.h"
#include "exchange/Portable.h"
#include "platform/Raccourci.h"
#include "settings/Config.h"
#include "settings/Dossiers.h"

#include <QTest>

namespace {

// A desktop entry as a reader following the Desktop Entry rules sees it.
QMap<QString, QString> LitEntree(const QString& chemin)
{
    // Returns an empty map when the file can't be opened, so every value asked of it is then empty
    // and the comparisons fail.
    QMap<QString, QString> m;
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return m;
    for (const QString& ligne : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const int egal = ligne.indexOf(QLatin1Char('='));
        // Lines without '=', lines starting with it, and group headers such as [Desktop Entry] are
        // skipped. A later line with the same key replaces the earlier value.
        if (egal <= 0 || ligne.startsWith(QLatin1Char('[')))
            continue;
        // The escapes of string values.
        QString v;
        const QString brut = ligne.mid(egal + 1);
        for (int i = 0; i < brut.size(); ++i) {
            if (brut.at(i) == QLatin1Char('\\') && i + 1 < brut.size()) {
                const QChar c = brut.at(++i);
                v += c == QLatin1Char('s') ? QChar(' ') : c == QLatin1Char('n') ? QChar('\n') : c == QLatin1Char('t') ? QChar('\t')
                    : c == QLatin1Char('r') ? QChar('\r') : c;
            } else {
                v += brut.at(i);
            }
        }
        m.insert(ligne.left(egal), v);
    }
    return m;
}

// The arguments of an Exec value (already unescaped as a string).
QStringList ArgumentsExec(const QString& exec)
{
    // Splits on blanks outside double quotes. Inside quotes, a backslash escapes only ", `, $ and
    // \, and before any other character it is kept. A pair of quotes with nothing between them
    // still makes an argument, because commence is set on the opening quote.
    QStringList args;
    QString cur;
    bool dans = false, commence = false;
    for (int i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (dans) {
            if (c == QLatin1Char('\\') && i + 1 < exec.size() && QStringLiteral("\"`$\\").contains(exec.at(i + 1)))
                cur += exec.at(++i);
            else if (c == QLatin1Char('"'))
                dans = false;
            else
                cur += c;
        } else if (c == QLatin1Char(' ')) {
            // Several blanks in a row add nothing, because commence stays false until a character
            // or a quote starts the next argument.
            if (commence)
                args.append(cur);
            cur.clear();
            commence = false;
        } else if (c == QLatin1Char('"')) {
            dans = commence = true;
        } else {
            cur += c;
            commence = true;
        }
    }
    if (commence)
        args.append(cur);
    // %% becomes % only after splitting, on each argument: "/a/100%%/Bin/tavorin" gives
    // /a/100%/Bin/tavorin.
    for (QString& a : args)
        a.replace(QStringLiteral("%%"), QStringLiteral("%"));
    return args;
}

// Roots of a portable copy: prog/Bin the executable's folder, prog/AppData
// the data.
struct Portable : ExploitationTest {
    // The desktop folder handed to Plateforme, placed under the test folder.
    QString bureau;
    Portable()
        : ExploitationTest(SansDossiers)
    {
        // The folders of a portable copy under cle/Tavorin are made before CalculeRacines is given
        // the Bin folder, so the roots are worked out from folders that exist. offre checks that
        // ModePortable is then true.
        QDir().mkpath(chemin(QStringLiteral("cle/Tavorin/AppData/Ruchers/2025")));
        QDir().mkpath(chemin(QStringLiteral("cle/Tavorin/Bin")));
        CalculeRacines(chemin(QStringLiteral("cle/Tavorin/Bin")));
        bureau = chemin(QStringLiteral("Bureau"));
        // Shortcuts are written into the test's Bureau folder. The destructor clears that setting
        // so that no later test writes there.
        Plateforme::PoseDossierBureau(bureau);
    }
    ~Portable() { Plateforme::PoseDossierBureau({}); }
};

} // namespace

class TestPortable : public QObject {
    Q_OBJECT
private slots:
    void lanceurRelu_data();
    void lanceurRelu();
    void lienDeuxFois();
    void nomExistantSansCasse();
    void offre_data();
    void offre();
    void offreDejaFaite();
    void copieVersPC();
    void copieVersPCRefusee();
    void versionPortable();
    void versionPortableEtSesGraphiques_data();
    void versionPortableEtSesGraphiques();
};

void TestPortable::lanceurRelu_data()
{
    QTest::addColumn<QString>("dossier");
    // Each folder name holds a character that must survive both levels of the Exec value: the
    // string escapes and the quoting.
    QTest::newRow("simple") << "Tavorin/Bin";
    QTest::newRow("blanc") << "Clé USB/Tavorin/Bin";
    QTest::newRow("pour cent") << "100%/Bin";
    QTest::newRow("guillemet") << "le \"bon\"/Bin";
    QTest::newRow("dollar") << "$HOME/Bin";
    QTest::newRow("barre inverse") << "a\\b/Bin";
    QTest::newRow("apostrophe et accent grave") << "l'`abri`/Bin";
}

void TestPortable::lanceurRelu()
{
    QFETCH(QString, dossier);
    DossierTest d;
    const QString bureau = d.chemin(QStringLiteral("Bureau"));
    Plateforme::PoseDossierBureau(bureau);
    const QString exe = d.chemin(dossier + QStringLiteral("/tavorin"));
    QVERIFY(EcritFichier(exe, "#!/bin/sh\n"));
    const QString icone = d.chemin(QStringLiteral("tavorin.svg"));
    QVERIFY(Plateforme::CreeRaccourci(exe, QStringLiteral("Tavorin portable"), icone));
    // The desktop folder is cleared right after the shortcut is made and before the checks,
    // because a failing QCOMPARE returns from the function at once.
    Plateforme::PoseDossierBureau({});

    // The file is named after the shortcut's title, with .desktop added.
    const QString fichier = bureau + QStringLiteral("/Tavorin portable.desktop");
    const QMap<QString, QString> e = LitEntree(fichier);
    QCOMPARE(e.value(QStringLiteral("Type")), QStringLiteral("Application"));
    QCOMPARE(e.value(QStringLiteral("Name")), QStringLiteral("Tavorin portable"));
    // The Exec value, unescaped at both levels, must give back the executable's path as a single
    // argument, whatever characters the folder holds.
    QCOMPARE(ArgumentsExec(e.value(QStringLiteral("Exec"))), QStringList{exe});
    QCOMPARE(e.value(QStringLiteral("Path")), QFileInfo(exe).path());
    QCOMPARE(e.value(QStringLiteral("Icon")), icone);
    QCOMPARE(e.value(QStringLiteral("Comment")), QStringLiteral("Emplacement: ") + exe);
    // The entry must be executable by others and must not be writable by them.
    QVERIFY(QFileInfo(fichier).permissions().testFlag(QFile::ExeOther));
    QVERIFY(!QFileInfo(fichier).permissions().testFlag(QFile::WriteOther));
}

void TestPortable::lienDeuxFois()
{
    Portable p;
    // The first call creates Tavorin-AppData.desktop and returns true. The second call finds it
    // and returns false without writing, as the byte comparison at the end shows.
    QVERIFY(LienSurLeBureau());
    const QString fichier = p.bureau + QStringLiteral("/Tavorin-AppData.desktop");
    const QByteArray premier = [&] {
        QFile f(fichier);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    QVERIFY(!LienSurLeBureau());
    QCOMPARE(QDir(p.bureau).entryList(QDir::Files), QStringList{QStringLiteral("Tavorin-AppData.desktop")});
    const QMap<QString, QString> e = LitEntree(fichier);
    QCOMPARE(e.value(QStringLiteral("Type")), QStringLiteral("Link"));
    // RacineDonnees ends with a slash, as versionPortable shows. cleanPath drops it, so the link
    // and the comment name the folder itself.
    QCOMPARE(QUrl(e.value(QStringLiteral("URL"))).toLocalFile(), QDir::cleanPath(RacineDonnees()));
    QCOMPARE(e.value(QStringLiteral("Comment")), QStringLiteral("Emplacement: ") + QDir::cleanPath(RacineDonnees()));
    QFile f(fichier);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), premier);
}

void TestPortable::nomExistantSansCasse()
{
    Portable p;
    // A file whose name differs only in case, extension included, counts as the link already being
    // there. Nothing is created, and the user's file keeps its content.
    QVERIFY(EcritFichier(p.bureau + QStringLiteral("/tavorin-APPDATA.Desktop"), "à moi"));
    QVERIFY(!LienSurLeBureau());
    QCOMPARE(QDir(p.bureau).entryList(QDir::Files), QStringList{QStringLiteral("tavorin-APPDATA.Desktop")});
}

void TestPortable::offre_data()
{
    // choix is the button index in OUI|NON|Ne plus demander, with -1 for a window closed without a
    // choice. lanceur says whether the launcher must exist afterwards, and sansRac gives the
    // expected TS().SansRac.
    QTest::addColumn<int>("choix");
    QTest::addColumn<bool>("lanceur");
    QTest::addColumn<bool>("sansRac");
    QTest::newRow("OUI") << 0 << true << false;
    QTest::newRow("NON") << 1 << false << false;
    QTest::newRow("Ne plus demander") << 2 << false << true;
    QTest::newRow("fermée") << -1 << false << false;
}

void TestPortable::offre()
{
    QFETCH(int, choix);
    QFETCH(bool, lanceur);
    QFETCH(bool, sansRac);
    Portable p;
    QVERIFY(ModePortable());
    const QString exe = p.chemin(QStringLiteral("cle/Tavorin/Bin/tavorin"));
    QVERIFY(EcritFichier(exe, "#!/bin/sh\n"));
    {
        // This script sits in its own scope so that it ends before the script of the second start
        // begins.
        ScriptedDialogue ui;
        ui.repondChoix(choix);
        OffreRaccourciPortable(exe);
        const auto choisir = ui.echanges(QStringLiteral("Choisir"));
        QCOMPARE(choisir.size(), 1);
        QCOMPARE(choisir.first().title, QStringLiteral("Comment lancer le programme ?"));
        // Lines are broken with \r, and the buttons follow a \n, each ended by |.
        QCOMPARE(choisir.first().text, QStringLiteral("\rCeci est une version portable de Tavorin.\r\rAjouter une icône de "
                                                      "lancement sur le bureau ?\nOUI|NON|Ne plus demander|"));
    }
    // Only OUI writes the launcher, and only Ne plus demander sets SansRac.
    QCOMPARE(QFileInfo::exists(p.bureau + QStringLiteral("/Tavorin portable.desktop")), lanceur);
    QCOMPARE(TS().SansRac, sansRac);
    if (lanceur)
        QCOMPARE(ArgumentsExec(LitEntree(p.bureau + QStringLiteral("/Tavorin portable.desktop")).value(QStringLiteral("Exec"))),
                 QStringList{exe});
    // The next start: asked again only after NON (or a closed window).
    ScriptedDialogue ui;
    // After OUI the launcher exists, and after Ne plus demander SansRac is set; in both cases
    // nothing is asked. After NON or a closed window the question comes again, and it is answered
    // NON.
    if (choix == 1 || choix == -1)
        ui.repondChoix(1);
    OffreRaccourciPortable(exe);
    QCOMPARE(ui.echanges(QStringLiteral("Choisir")).size(), choix == 1 || choix == -1 ? 1 : 0);
}

void TestPortable::offreDejaFaite()
{
    Portable p;
    // A shortcut copied from Windows, with an upper-case name and the .lnk extension, is taken as
    // a launcher already made, so no question is asked.
    QVERIFY(EcritFichier(p.bureau + QStringLiteral("/TAVORIN PORTABLE.lnk"), "copié de Windows"));
    ScriptedDialogue ui;
    OffreRaccourciPortable(p.chemin(QStringLiteral("cle/Tavorin/Bin/tavorin")));
    QVERIFY(ui.echanges().isEmpty());
    // Not portable: never offered.
    CalculeRacines(p.chemin(QStringLiteral("prog/Exe")), p.chemin(QStringLiteral("donnees")));
    QVERIFY(QFile::remove(p.bureau + QStringLiteral("/TAVORIN PORTABLE.lnk")));
    OffreRaccourciPortable(p.chemin(QStringLiteral("prog/Exe/tavorin")));
    QVERIFY(ui.echanges().isEmpty());
}

void TestPortable::copieVersPC()
{
    Portable p;
    const QString pc = p.chemin(QStringLiteral("pc/Tavorin"));
    // Bois is on both sides, Seul only on the computer, and Pré only on the key.
    QVERIFY(EcritFichier(pc + QStringLiteral("/Ruchers/2025/Bois/Actuel"), "sur le PC"));
    QVERIFY(EcritFichier(pc + QStringLiteral("/Ruchers/2025/Seul/Actuel"), "seulement sur le PC"));
    QVERIFY(EcritFichier(RacineDonnees() + QStringLiteral("Ruchers/2025/Bois/Actuel"), "de la clé"));
    QVERIFY(EcritFichier(RacineDonnees() + QStringLiteral("Ruchers/2025/Pré/Actuel"), "nouveau"));
    // The copy is possible here because the computer's folder holds a Ruchers folder;
    // copieVersPCRefusee shows it is false before that.
    QVERIFY(CopieVersPCPossible(pc));
    ScriptedDialogue ui;
    ui.repond(RepOui);
    QVERIFY(CopierVersPC(pc));
    QCOMPARE(ui.echanges(QStringLiteral("Message")).first().text,
             QStringLiteral("Recopier le dossier:\r") + QDir::cleanPath(RacineDonnees() + QStringLiteral("Ruchers"))
                 + QStringLiteral("\rvers\r") + pc + QStringLiteral("/Ruchers\r\rEn écrasant les ruchers sur le PC ?"));
    QCOMPARE(ui.dernierTexte(), QStringLiteral("Ruchers recopiés vers le PC"));
    // The key's apiaries overwrite or add to those of the computer, and an apiary found only on
    // the computer stays. The copy merges folder by folder rather than replacing Ruchers as a
    // whole.
    QCOMPARE(Exploitation::Contenu(pc + QStringLiteral("/Ruchers/2025/Bois/Actuel")), QByteArray("de la clé"));
    QCOMPARE(Exploitation::Contenu(pc + QStringLiteral("/Ruchers/2025/Pré/Actuel")), QByteArray("nouveau"));
    QCOMPARE(Exploitation::Contenu(pc + QStringLiteral("/Ruchers/2025/Seul/Actuel")), QByteArray("seulement sur le PC"));
    // The computer's apiaries as they were are kept in an archive.
    const QStringList archives = QDir(pc).entryList({QStringLiteral("Tavorin_avant_copie_*_15062025.hvz")}, QDir::Files);
    // The archive of the computer's apiaries is named Tavorin_avant_copie_, then a varying part,
    // then the day, and there must be exactly one.
    QCOMPARE(archives.size(), 1);
    const ExamenArchive ex = ExamineArchive(pc + QLatin1Char('/') + archives.first(), pc);
    QVERIFY(ex.valide);
    const QString sortie = p.chemin(QStringLiteral("avant"));
    QVERIFY(QDir().mkpath(sortie));
    QString erreur;
    QVERIFY(ExtraitArchive(pc + QLatin1Char('/') + archives.first(), ex, sortie, erreur));
    // Once extracted, the archive gives back the computer's Bois as it was before the copy.
    QCOMPARE(Exploitation::Contenu(sortie + QStringLiteral("/2025/Bois/Actuel")), QByteArray("sur le PC"));
    // No file ending in .copie is left in the apiary folder after the copy.
    QVERIFY(QDir(pc + QStringLiteral("/Ruchers/2025/Bois")).entryList({QStringLiteral("*.copie")}, QDir::Files).isEmpty());
}

void TestPortable::copieVersPCRefusee()
{
    Portable p;
    const QString pc = p.chemin(QStringLiteral("pc/Tavorin"));
    // The copy is not possible while the computer's folder has no Ruchers folder.
    QVERIFY(!CopieVersPCPossible(pc));  // the computer has no data folder
    QVERIFY(EcritFichier(pc + QStringLiteral("/Ruchers/2025/Bois/Actuel"), "sur le PC"));
    QVERIFY(EcritFichier(RacineDonnees() + QStringLiteral("Ruchers/2025/Bois/Actuel"), "de la clé"));
    ScriptedDialogue ui;
    ui.repond(RepNon);
    // The confirmation is answered Non, so CopierVersPC returns false and the computer's file is
    // left untouched.
    QVERIFY(!CopierVersPC(pc));
    QCOMPARE(Exploitation::Contenu(pc + QStringLiteral("/Ruchers/2025/Bois/Actuel")), QByteArray("sur le PC"));
    // Not in portable mode: no copy.
    CalculeRacines(p.chemin(QStringLiteral("prog/Exe")), p.chemin(QStringLiteral("donnees")));
    // With separate roots the copy is refused, even though the computer now has data.
    QVERIFY(!CopieVersPCPossible(pc));
}

void TestPortable::versionPortable()
{
    ExploitationTest e;
    QVERIFY(e.prete());
    Plateforme::PoseDossierBureau(e.chemin(QStringLiteral("Bureau")));
    QVERIFY(EcritFichier(RacineDonnees() + QStringLiteral("Ruchers/2025/Bois/Actuel"), "rucher"));
    QVERIFY(EcritFichier(RacineDonnees() + QStringLiteral("Tavorin_01062025.hvz"), "archive"));
    QVERIFY(EcritFichier(RacineProgramme() + QStringLiteral("Modèles/Fleurs.txt"), "Colza\r\n"));
    const QString exe = e.chemin(QStringLiteral("prog/Exe/tavorin"));
    QVERIFY(EcritFichier(exe, "#!/bin/sh\n"));
    QFile::setPermissions(exe, QFile::permissions(exe) | QFile::ExeOwner);
    const QString volume = e.chemin(QStringLiteral("cle"));
    QVERIFY(QDir().mkpath(volume));

    QString erreur;
    // When this argument is true, a launcher to the copy is found on the desktop afterwards.
    const QString dest = CreeVersionPortable(volume, exe, true, erreur);
    QVERIFY2(!dest.isEmpty(), qPrintable(erreur));
    QCOMPARE(dest, volume + QStringLiteral("/Tavorin"));
    // The copy keeps the executable bit that was set on the source above.
    QVERIFY(QFileInfo(dest + QStringLiteral("/Bin/tavorin")).isExecutable());
    QCOMPARE(Exploitation::Contenu(dest + QStringLiteral("/AppData/Ruchers/2025/Bois/Actuel")), QByteArray("rucher"));
    // The data go to AppData, but the archive at the data root is not copied. The program root's
    // Modèles folder goes beside Bin and AppData.
    QVERIFY(!QFileInfo::exists(dest + QStringLiteral("/AppData/Tavorin_01062025.hvz")));
    QCOMPARE(Exploitation::Contenu(dest + QStringLiteral("/Modèles/Fleurs.txt")), QByteArray("Colza\r\n"));
    const QMap<QString, QString> lanceur = LitEntree(e.chemin(QStringLiteral("Bureau/Tavorin portable.desktop")));
    QCOMPARE(ArgumentsExec(lanceur.value(QStringLiteral("Exec"))), QStringList{dest + QStringLiteral("/Bin/tavorin")});
    // The Icon value names a file that exists.
    QVERIFY(QFileInfo(lanceur.value(QStringLiteral("Icon"))).isFile());

    // Never over an existing copy.
    QVERIFY(CreeVersionPortable(volume, exe, false, erreur).isEmpty());
    QVERIFY(erreur.contains(QStringLiteral("existe déjà")));
    // Never inside the data.
    QVERIFY(CreeVersionPortable(RacineDonnees() + QStringLiteral("Ruchers"), exe, false, erreur).isEmpty());
    QVERIFY(!QFileInfo::exists(RacineDonnees() + QStringLiteral("Ruchers/Tavorin")));

    // The copy's program runs in portable mode on the copy's data.
    CalculeRacines(dest + QStringLiteral("/Bin"));
    QVERIFY(ModePortable());
    QCOMPARE(RacineDonnees(), dest + QStringLiteral("/AppData/"));
    Plateforme::PoseDossierBureau({});
}

TAVORIN_TEST(TestPortable)
#include "TestPortable.moc"

void TestPortable::versionPortableEtSesGraphiques_data()
{
    // module is the path under the test folder where the graphics module is written before the
    // copy, or empty when there is none.
    QTest::addColumn<QString>("module");  // where the running program keeps it
    QTest::newRow("à côté du programme") << "prog/bin/tavorin-graphiques.so";
    QTest::newRow("installé") << QStringLiteral("prog/") + QString::fromUtf8(TAVORIN_LIBDIR_INSTALLE)
                                     + QStringLiteral("/tavorin/tavorin-graphiques.so");
    QTest::newRow("absent") << QString();
}

void TestPortable::versionPortableEtSesGraphiques()
{
    QFETCH(QString, module);
    ExploitationTest e;
    QVERIFY(e.prete());
    const QString exe = e.chemin(QStringLiteral("prog/bin/tavorin"));
    QVERIFY(EcritFichier(exe, "#!/bin/sh\n"));
    // Eleven bytes, written as the module's content and expected unchanged in the copy.
    const QByteArray octets("\x7f" "ELF module", 11);
    if (!module.isEmpty())
        QVERIFY(EcritFichier(e.chemin(module), octets));
    const QString volume = e.chemin(QStringLiteral("cle"));
    QVERIFY(QDir().mkpath(volume));

    QString erreur;
    const QString dest = CreeVersionPortable(volume, exe, false, erreur);
    QVERIFY2(!dest.isEmpty(), qPrintable(erreur));
    // The executable is copied byte for byte. Without a module, Bin holds the executable alone.
    // With one, from either place, the module lands in Bin under its own name with the same bytes.
    QCOMPARE(Exploitation::Contenu(dest + QStringLiteral("/Bin/tavorin")), QByteArray("#!/bin/sh\n"));
    // The copy's program finds it beside itself.
    if (module.isEmpty())
        QCOMPARE(QDir(dest + QStringLiteral("/Bin")).entryList(QDir::Files), QStringList{QStringLiteral("tavorin")});
    else
        QCOMPARE(Exploitation::Contenu(dest + QStringLiteral("/Bin/tavorin-graphiques.so")), octets);
}
