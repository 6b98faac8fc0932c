// File and folder helpers, in a data folder of their own.
#include "ScriptedDialogue.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "core/Fichiers.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

// The parent folders are created first, so tests can write into subfolders that do not exist yet.
// QVERIFY and QCOMPARE inside a helper return only from the helper: the failure is recorded but
// the calling test goes on.
void Ecrit(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// A missing or unreadable file yields "<absent>", so a comparison fails instead of matching an
// empty file.
QByteArray Lit(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

// The path as a Windows installation writes it.
QString AntiSlash(QString path)
{
    return path.replace(QLatin1Char('/'), QLatin1Char('\\'));
}

} // namespace

class TestFichiers : public QObject {
    Q_OBJECT
private slots:
    // The PetitFichier limit lies between 399 and 400 bytes: a 400-byte file is not small, and
    // neither is a missing one. TailleFichier gives -1 for a missing path and for a folder, and it
    // accepts backslash separators.
    void taille()
    {
        DossierTest d;
        Ecrit(d.chemin(QStringLiteral("petit")), QByteArray(399, 'x'));
        Ecrit(d.chemin(QStringLiteral("limite")), QByteArray(400, 'x'));
        QCOMPARE(TailleFichier(d.chemin(QStringLiteral("limite"))), qint64(400));
        QCOMPARE(TailleFichier(AntiSlash(d.chemin(QStringLiteral("petit")))), qint64(399));
        QCOMPARE(TailleFichier(d.chemin(QStringLiteral("absent"))), qint64(-1));
        QCOMPARE(TailleFichier(d.chemin()), qint64(-1));
        QVERIFY(PetitFichier(d.chemin(QStringLiteral("petit"))));
        QVERIFY(!PetitFichier(d.chemin(QStringLiteral("limite"))));
        QVERIFY(!PetitFichier(d.chemin(QStringLiteral("absent"))));
    }

    void nomSansExtension_data()
    {
        QTest::addColumn<QString>("chemin");
        QTest::addColumn<QString>("nom");
        // The rows mix both separators. The name starts after the last '/' or '\\', and only the
        // last extension is dropped, so "photo.2025.jpg" keeps "photo.2025".
        QTest::newRow("windows") << "C:\\Données\\Ruchers\\2025\\Bois\\Actuel.bak" << "Actuel";
        QTest::newRow("unix") << "/home/a/Modèles/Fleurs.txt" << "Fleurs";
        QTest::newRow("sans extension") << "Ruchers/2025/du 1-3 au 15-4" << "du 1-3 au 15-4";
        QTest::newRow("deux points") << "a\\photo.2025.jpg" << "photo.2025";
        QTest::newRow("nom seul") << "Contenu" << "Contenu";
        QTest::newRow("melange") << "a/b\\c.Rue" << "c";
    }
    void nomSansExtension()
    {
        QFETCH(QString, chemin);
        QFETCH(QString, nom);
        QCOMPARE(NomSansExtension(chemin), nom);
        // The second argument must not change the result for any of these paths.
        QCOMPARE(NomSansExtension(chemin, true), nom);
    }

    // EffaceFichier accepts a backslash path and returns false for a file already gone. It also
    // refuses to remove a folder, which stays in place.
    void efface()
    {
        DossierTest d;
        const QString f = d.chemin(QStringLiteral("R1.Rue"));
        Ecrit(f, "abc");
        QVERIFY(EffaceFichier(AntiSlash(f)));
        QVERIFY(!QFileInfo::exists(f));
        QVERIFY(!EffaceFichier(f));
        QVERIFY(CreeDossier(d.chemin(QStringLiteral("dossier"))));
        QVERIFY(!EffaceFichier(d.chemin(QStringLiteral("dossier"))));
        QVERIFY(QFileInfo::exists(d.chemin(QStringLiteral("dossier"))));
    }

    void copie()
    {
        DossierTest d;
        const QString source = d.chemin(QStringLiteral("Cave/R7.Rue"));
        const QString cible = d.chemin(QStringLiteral("Camion/R7.Rue"));
        Ecrit(source, "ruche R7");
        QDir().mkpath(d.chemin(QStringLiteral("Camion")));
        // The source is dated 20 days back. It is opened in Append mode because setFileTime needs
        // an open file, and appending nothing leaves its content as it was.
        const QDateTime entree = QDateTime::currentDateTime().addDays(-20);
        {
            QFile f(source);
            QVERIFY(f.open(QIODevice::Append));
            QVERIFY(f.setFileTime(entree, QFileDevice::FileModificationTime));
        }

        ScriptedDialogue ui;
        // A missing source fails without creating the target, and the empty exchange list checked
        // below shows it gives no message.
        QVERIFY(!CopieFichier(d.chemin(QStringLiteral("absent")), cible));
        QVERIFY(!QFileInfo::exists(cible));

        QVERIFY(CopieFichier(AntiSlash(source), AntiSlash(cible)));
        QCOMPARE(Lit(cible), QByteArray("ruche R7"));
        // The date the hive entered stays with the file.
        QCOMPARE(QFileInfo(cible).lastModified().toSecsSinceEpoch(), entree.toSecsSinceEpoch());
        QVERIFY(ui.echanges().isEmpty());

        // An existing target is kept and the refusal is told.
        Ecrit(source, "nouvelle R7");
        // Without the overwrite flag, an existing target keeps its content and one warning names
        // that target.
        QVERIFY(!CopieFichier(source, cible));
        QCOMPARE(Lit(cible), QByteArray("ruche R7"));
        QCOMPARE(ui.echanges(QStringLiteral("Message")).size(), 1);
        QCOMPARE(ui.echanges().first().kind, int(MsgAvertissement));
        QVERIFY(ui.dernierTexte().contains(QStringLiteral("n'a pu être recopié vers\r") + cible));

        // With the flag the target is replaced. Copying a file onto itself with the flag succeeds
        // and leaves its content intact.
        QVERIFY(CopieFichier(source, cible, true));
        QCOMPARE(Lit(cible), QByteArray("nouvelle R7"));
        QVERIFY(CopieFichier(source, source, true));
        QCOMPARE(Lit(source), QByteArray("nouvelle R7"));
    }

    void listes()
    {
        DossierTest d;
        // The set mixes letter cases, a hidden file, a name with no extension and, just below, a
        // folder whose name matches the mask.
        for (const char* n : {"Zeta.txt", "alpha.TXT", "Beta.txt", "gamma.bak", "Actuel", ".cache.txt"})
            Ecrit(d.chemin(QString::fromLatin1(n)), "x");
        QVERIFY(CreeDossier(d.chemin(QStringLiteral("dossier.txt"))));

        const QString masque = AntiSlash(d.chemin(QStringLiteral("*.txt")));
        // With a mask and a separator the result is lowercase names without extension, sorted,
        // each followed by the separator. The hidden file and the folder are left out.
        QCOMPARE(ListeFichiers(masque, QString(), QStringLiteral("\r")), QStringLiteral("alpha\rbeta\rzeta\r"));
        // Excluded names are whole items, compared without case, wherever they fall.
        QCOMPARE(ListeFichiers(masque, QStringLiteral("ALPHA|zet"), QStringLiteral("|")),
                 QStringLiteral("beta|zeta|"));
        // CR and LF also separate excluded names.
        QCOMPARE(ListeFichiers(masque, QStringLiteral("zeta\r\nalpha"), QStringLiteral(";")),
                 QStringLiteral("beta;"));
        // "*.*" also lists "Actuel", which has no extension.
        QCOMPARE(ListeFichiers(d.chemin(QStringLiteral("*.*")), QString(), QStringLiteral(",")),
                 QStringLiteral("actuel,alpha,beta,gamma,zeta,"));
        // No match gives an empty string, not a lone separator.
        QCOMPARE(ListeFichiers(d.chemin(QStringLiteral("*.jpg")), QString(), QStringLiteral(",")), QString());

        // The two-argument form keeps names as stored, extension included, and sorts them without
        // case. It joins them with CR and no trailing one, and it does include the folder
        // "dossier.txt".
        QCOMPARE(ListeFichiers(d.chemin(), QStringLiteral("*.txt")),
                 QStringLiteral("alpha.TXT\rBeta.txt\rdossier.txt\rZeta.txt"));
    }

    void dossiers()
    {
        DossierTest d;
        const QString annee = d.chemin(QStringLiteral("Ruchers/2025"));
        // CreeDossier makes one level only: it fails while "Ruchers" is missing. It returns false
        // when the folder already exists.
        QVERIFY(!CreeDossier(d.chemin(QStringLiteral("Ruchers/2025/Bois"))));
        QVERIFY(CreeDossier(AntiSlash(d.chemin(QStringLiteral("Ruchers")))));
        QVERIFY(CreeDossier(annee));
        QVERIFY(!CreeDossier(annee));
        QVERIFY(DossierVide(annee));
        // A missing folder counts as empty.
        QVERIFY(DossierVide(d.chemin(QStringLiteral("absent"))));
        QCOMPARE(SousDossiers(annee, QStringLiteral("\r")), QString());

        for (const char* n : {"Verger", "bois", "Atelier", ".cache"})
            QVERIFY(CreeDossier(annee + QLatin1Char('/') + QString::fromLatin1(n)));
        Ecrit(annee + QStringLiteral("/notes.txt"), "x");
        QVERIFY(!DossierVide(annee));
        // Only visible subfolders are listed, sorted without case and joined by CR with none at
        // the end. The file and ".cache" are left out.
        QCOMPARE(SousDossiers(AntiSlash(annee), QStringLiteral("\r")), QStringLiteral("Atelier\rbois\rVerger"));

        const QString cache = annee + QStringLiteral("/Verger");
        // A hidden file is enough to make a folder non-empty, even though hidden subfolders are
        // not listed.
        Ecrit(cache + QStringLiteral("/.cache"), "x");
        QVERIFY(!DossierVide(cache));
    }
};

TAVORIN_TEST(TestFichiers)
#include "TestFichiers.moc"
