// "tavorin backup" and "tavorin check-archive": JSON on success, one line
// on the standard error and the status 1 on failure.
#include "Exploitation.h"
#include "TestRegistry.h"
#include "Zip.h"
#include "exchange/CommandeSauvegarde.h"
#include "exchange/Sauvegarde.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTextStream>

namespace {

// One command run: exit status, standard output and standard error text.
struct Sortie {
    int code;
    QString out, err;
    // Output that is not a JSON object gives an empty object, so lookups return undefined values
    // instead of failing.
    QJsonObject json() const { return QJsonDocument::fromJson(out.toUtf8()).object(); }
};

Sortie Backup(const QStringList& args, const QString& exe)
{
    QString out, err;
    QTextStream o(&out), e(&err);
    const int code = CommandeBackup(args, exe, o, e);
    // QTextStream buffers its writes, so both streams are flushed before out and err are copied
    // into the result.
    o.flush();
    e.flush();
    return {code, out, err};
}

Sortie Verifie(const QStringList& args)
{
    QString out, err;
    QTextStream o(&out), e(&err);
    // Same as Backup for check-archive, which takes no executable path.
    const int code = CommandeVerifieArchive(args, o, e);
    o.flush();
    e.flush();
    return {code, out, err};
}

} // namespace

class TestCommandeSauvegarde : public QObject {
    Q_OBJECT
private slots:
    void sauvegardePuisVerification();
    void erreurs_data();
    void erreurs();
    void archiveRefusee();
};

void TestCommandeSauvegarde::sauvegardePuisVerification()
{
    ExploitationTest e;
    QVERIFY(e.prete());
    const QString donnees = e.chemin(QStringLiteral("autres"));
    QVERIFY(EcritFichier(donnees + QStringLiteral("/Ruchers/2025/Bois/Actuel"), "rucher"));
    QVERIFY(EcritFichier(donnees + QStringLiteral("/Tavorin.ini"), "[Config]\r\n"));
    const QString cle = e.chemin(QStringLiteral("cle"));
    QVERIFY(QDir().mkpath(cle));

    // "--data" names the data directory, the last argument is the destination, and the executable
    // path lies inside the test directory.
    const Sortie s = Backup({QStringLiteral("--data"), donnees, cle}, e.chemin(QStringLiteral("prog/Exe")));
    QCOMPARE(s.code, 0);
    QVERIFY(s.err.isEmpty());
    const QString archive = s.json().value(QStringLiteral("archive")).toString();
    // The archive name carries the day in day-month-year order, matching the "date" 2025-06-15
    // reported below.
    QCOMPARE(archive, cle + QStringLiteral("/Tavorin_15062025.hvz"));
    // "octets" in the backup output is the archive's size on disk, not the data total.
    QVERIFY(QFileInfo(archive).size() == s.json().value(QStringLiteral("octets")).toInteger());

    const Sortie v = Verifie({archive});
    QCOMPARE(v.code, 0);
    const QJsonObject j = v.json();
    QCOMPARE(j.value(QStringLiteral("annee")).toInt(), 2025);
    QCOMPARE(j.value(QStringLiteral("date")).toString(), QStringLiteral("2025-06-15"));
    // Ruchers, Ruchers/2025, Ruchers/2025/Bois, two files.
    QCOMPARE(j.value(QStringLiteral("entrees")).toInt(), 5);
    // 6 bytes for "rucher" and 10 for "[Config]\r\n".
    QCOMPARE(j.value(QStringLiteral("octets")).toInteger(), 6 + 10);
    // On success "refus" is JSON null.
    QVERIFY(j.value(QStringLiteral("refus")).isNull());
}

void TestCommandeSauvegarde::erreurs_data()
{
    QTest::addColumn<QString>("verbe");
    QTest::addColumn<QStringList>("args");
    QTest::newRow("backup sans dossier") << "backup" << QStringList{};
    QTest::newRow("backup vers un dossier absent") << "backup" << QStringList{QStringLiteral("@/absent")};
    QTest::newRow("backup de données absentes")
        << "backup" << QStringList{QStringLiteral("--data"), QStringLiteral("@/rien"), QStringLiteral("@")};
    // "--data" comes last, with no directory after it.
    QTest::newRow("backup --data sans dossier") << "backup" << QStringList{QStringLiteral("@"), QStringLiteral("--data")};
    QTest::newRow("vérification sans fichier") << "check-archive" << QStringList{};
    QTest::newRow("vérification d'un absent") << "check-archive" << QStringList{QStringLiteral("@/x.hvz")};
}

void TestCommandeSauvegarde::erreurs()
{
    QFETCH(QString, verbe);
    QFETCH(QStringList, args);
    ExploitationTest e;
    QVERIFY(e.prete());
    // '@' stands for the "ici" directory created below, so each row can point into it.
    for (QString& a : args)
        a.replace(QLatin1Char('@'), e.chemin(QStringLiteral("ici")));
    QVERIFY(QDir().mkpath(e.chemin(QStringLiteral("ici"))));
    const Sortie s = verbe == QLatin1String("backup") ? Backup(args, e.chemin(QStringLiteral("prog/Exe"))) : Verifie(args);
    QCOMPARE(s.code, 1);
    QVERIFY(s.out.isEmpty());
    // Exactly one line on the standard error, prefixed with the command and its verb.
    QCOMPARE(s.err.count(QLatin1Char('\n')), 1);
    QVERIFY(s.err.startsWith(QStringLiteral("tavorin ") + verbe + QStringLiteral(": ")));
    // A failing command leaves no file in "ici", not even a partial archive.
    QVERIFY(QDir(e.chemin(QStringLiteral("ici"))).entryList(QDir::Files).isEmpty());
}

void TestCommandeSauvegarde::archiveRefusee()
{
    DossierTest d;
    const QString archive = d.chemin(QStringLiteral("Tavorin_10102024.hvz"));
    // The second entry climbs two levels with backslashes.
    QVERIFY(EcritZip(archive, {{"Ruchers/2024/A/Actuel", "x"}, {"..\\..\\x", "y"}}));
    const Sortie s = Verifie({archive});
    QCOMPARE(s.code, 1);
    // Even on refusal the standard output carries JSON, with the refused name as stored in
    // "refus.entree".
    const QJsonObject refus = s.json().value(QStringLiteral("refus")).toObject();
    QCOMPARE(refus.value(QStringLiteral("entree")).toString(), QStringLiteral("..\\..\\x"));
    // The year is still reported although the archive is refused.
    QCOMPARE(s.json().value(QStringLiteral("annee")).toInt(), 2024);
    QCOMPARE(s.err.count(QLatin1Char('\n')), 1);
    // The error line quotes the refused name.
    QVERIFY(s.err.contains(QStringLiteral("\"..\\..\\x\"")));
}

TAVORIN_TEST(TestCommandeSauvegarde)
#include "TestCommandeSauvegarde.moc"
