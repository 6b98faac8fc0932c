// The archive layer: names as stored, the whole-archive test that refuses
// hostile archives naming the entry, a byte-for-byte round trip, and
// writing that never spoils the former archive.
#include "TestData.h"
#include "TestRegistry.h"
#include "Zip.h"
#include "exchange/Archive.h"

#include <QTest>

class TestArchive : public QObject {
    Q_OBJECT
private slots:
    void nomsEntrees_data();
    void nomsEntrees();
    void decodageNoms_data();
    void decodageNoms();
    void allerRetour();
    void archivesHostiles_data();
    void archivesHostiles();
    void donneesAbimees();
    void pasUneArchive();
    void echecGardeLAncienne();
};

void TestArchive::nomsEntrees_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("attendu");  // empty: refused

    // Valid names come back with '/' as separator and nothing else changed, accented letters and
    // spaces included.
    QTest::newRow("simple") << "Ruchers/2025/Pré/Actuel" << "Ruchers/2025/Pré/Actuel";
    QTest::newRow("barres Windows") << "Ruchers\\2025\\Pré\\Actuel" << "Ruchers/2025/Pré/Actuel";
    // A trailing separator marks a directory, and the returned name drops it: "Agenda\\Global\\"
    // gives "Agenda/Global".
    QTest::newRow("dossier") << "Agenda\\Global\\" << "Agenda/Global";
    // "." segments and the empty segment between doubled slashes are removed, so only Camion and
    // R1.Rue remain.
    QTest::newRow("points et doubles") << "./Camion//R1.Rue" << "Camion/R1.Rue";
    QTest::newRow("remonte") << "../x" << "";
    QTest::newRow("absolu") << "/abs" << "";
    // Drive letters are refused with or without a separator after them, as the next row shows with
    // "c:x".
    QTest::newRow("lecteur") << "C:\\x" << "";
    QTest::newRow("lecteur sans barre") << "c:x" << "";
    // Backslashes count as separators before the ".." check: a, then .. back to the root, then ..
    // above it, so the name is refused.
    QTest::newRow("remonte par barres Windows") << "a\\..\\..\\x" << "";
    QTest::newRow("réseau") << "\\\\serveur\\x" << "";
    QTest::newRow("vide") << "" << "";
    QTest::newRow("contrôle") << QStringLiteral("a\nb") << "";
    // The boundary sits between these two rows: "Ruchers/" followed by 256 characters is refused,
    // followed by 255 it is accepted unchanged.
    QTest::newRow("trop long pour un disque") << QStringLiteral("Ruchers/") + QString(256, QLatin1Char('R')) << "";
    QTest::newRow("long mais possible") << QStringLiteral("Ruchers/") + QString(255, QLatin1Char('R'))
                                        << QStringLiteral("Ruchers/") + QString(255, QLatin1Char('R'));
}

void TestArchive::nomsEntrees()
{
    QFETCH(QString, nom);
    QFETCH(QString, attendu);
    QString raison;
    // NomEntreeSur returns the normalised name, or an empty string when it refuses, and reports
    // why through raison.
    QCOMPARE(NomEntreeSur(nom, raison), attendu);
    // raison is filled exactly when the name is refused and stays empty for an accepted one.
    QCOMPARE(raison.isEmpty(), !attendu.isEmpty());
}

void TestArchive::decodageNoms_data()
{
    QTest::addColumn<QByteArray>("brut");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("ascii") << QByteArray("Camion/R1.Rue") << "Camion/R1.Rue";
    // Bytes valid as UTF-8 are read as UTF-8.
    QTest::newRow("utf-8") << QByteArray("Mod\xc3\xa8les/Remarques.txt") << "Modèles/Remarques.txt";
    // Bytes that are not valid UTF-8 fall back to Windows-1252, and the backslash stays because
    // decoding does not touch separators.
    QTest::newRow("windows-1252") << QByteArray("Mod\xe8les\\Remarques.txt") << "Modèles\\Remarques.txt";
    // The expected euro sign tells Windows-1252 apart from Latin-1 for this byte.
    QTest::newRow("windows-1252 euro") << QByteArray("Prix \x80.txt") << "Prix €.txt";
}

void TestArchive::decodageNoms()
{
    QFETCH(QByteArray, brut);
    QFETCH(QString, attendu);
    QCOMPARE(DecodeNomEntree(brut), attendu);
}

void TestArchive::allerRetour()
{
    DossierTest d;
    const QString racine = d.chemin(QStringLiteral("donnees"));
    QByteArray binaire;
    // 70,000 bytes where byte i is i*7 mod 256; since 7 is odd every value from 0 to 255 appears,
    // e.g. i = 37 gives 259 mod 256 = 3.
    for (int i = 0; i < 70000; ++i)
        binaire.append(char(i * 7 % 256));
    // CRLF line ends and bytes outside ASCII, which a byte-for-byte round trip must bring back
    // unchanged.
    QVERIFY(EcritFichier(racine + QStringLiteral("/Tavorin.ini"), "[Config]\r\nNom=Rucher d'\xe9t\xe9\r\n"));
    QVERIFY(EcritFichier(racine + QStringLiteral("/Ruchers/2025/Pré Été/Actuel"), binaire));
    QVERIFY(EcritFichier(racine + QStringLiteral("/Modèles/Remarques.txt"), "Essaim\r\n"));
    // An empty file and, next line, an empty directory must both survive the round trip.
    QVERIFY(EcritFichier(racine + QStringLiteral("/Camion/vide.Rue"), QByteArray()));
    QVERIFY(QDir().mkpath(racine + QStringLiteral("/Agenda/Global")));
    // The snapshot is taken before the link and the older archive are added, so the final
    // comparison with it also proves both were left out.
    const QMap<QString, QByteArray> avant = Arbre(racine);
    // Neither a link nor an older archive goes into the archive.
    QVERIFY(QFile::link(d.chemin(), racine + QStringLiteral("/lien")));
    QVERIFY(EcritFichier(racine + QStringLiteral("/Tavorin_01062025.hvz"), "ancienne"));

    const QString archive = d.chemin(QStringLiteral("Tavorin_15062025.hvz"));
    QString erreur;
    // On failure EcritArchive returns false and fills erreur, which QVERIFY2 prints.
    QVERIFY2(EcritArchive(racine, archive, erreur), qPrintable(erreur));
    // After a successful write no ".part" file is left beside the archive.
    QVERIFY(!QFile::exists(archive + QStringLiteral(".part")));

    const ExamenArchive ex = ExamineArchive(archive, d.chemin());
    QVERIFY2(ex.valide, qPrintable(ex.raison));
    QStringList noms;
    for (const EntreeArchive& e : ex.entrees)
        noms.append(e.nom);
    QVERIFY(!noms.contains(QStringLiteral("lien")));
    QVERIFY(!noms.contains(QStringLiteral("Tavorin_01062025.hvz")));
    qint64 total = 0;
    for (auto it = avant.cbegin(); it != avant.cend(); ++it)
        total += it.value() == "<dossier>" ? 0 : it.value().size();
    QCOMPARE(ex.octets, total);

    const QString sortie = d.chemin(QStringLiteral("sortie"));
    QVERIFY(QDir().mkpath(sortie));
    // Extraction takes the examination result, so the archive must be examined first.
    QVERIFY2(ExtraitArchive(archive, ex, sortie, erreur), qPrintable(erreur));
    QCOMPARE(Arbre(sortie), avant);
}

void TestArchive::archivesHostiles_data()
{
    QTest::addColumn<QList<EntreeZip>>("entrees");
    QTest::addColumn<qint64>("maxEntrees");
    QTest::addColumn<qint64>("maxOctets");
    // refus holds the entry name exactly as stored, not normalised, as the backslash rows show.
    QTest::addColumn<QString>("refus");

    // A harmless entry placed first in most rows, so the refusal must come from the later entry
    // and not from the archive as a whole.
    const EntreeZip sain{"Tavorin.ini", "[Config]\r\n"};
    const qint64 n = 100000;
    // 1 << 20 is 1,048,576 bytes, far above any row's content.
    const qint64 o = 1 << 20;
    QTest::newRow("remonte") << QList<EntreeZip>{sain, {"../x", "x"}} << n << o << "../x";
    QTest::newRow("absolu") << QList<EntreeZip>{sain, {"/abs", "x"}} << n << o << "/abs";
    QTest::newRow("lecteur") << QList<EntreeZip>{sain, {"C:\\x", "x"}} << n << o << "C:\\x";
    QTest::newRow("remonte en barres Windows")
        << QList<EntreeZip>{sain, {"a\\..\\..\\x", "x"}} << n << o << "a\\..\\..\\x";
    QTest::newRow("lien puis fichier au travers")
        << QList<EntreeZip>{sain, {"lien", "/etc", 0120777}, {"lien/passwd", "x"}} << n << o << "lien";
    // No harmless entry here: one special entry alone must be enough to refuse the archive.
    QTest::newRow("fichier spécial") << QList<EntreeZip>{{"tube", "", 0010644}} << n << o << "tube";
    QTest::newRow("chiffré") << QList<EntreeZip>{sain, {"Camion/R1.Rue", "données", 0, true}} << n << o
                             << "Camion/R1.Rue";
    // Ten bytes of sain plus 200 exceed the 100-byte limit; the refusal names the entry that
    // crosses it.
    QTest::newRow("plus grand que la place")
        << QList<EntreeZip>{sain, {"gros", QByteArray(200, 'x')}} << n << qint64(100) << "gros";
    // With a limit of 3, the first three entries pass and the fourth, "c", is the one named.
    QTest::newRow("trop d'entrées")
        << QList<EntreeZip>{sain, {"a", "1"}, {"b", "2"}, {"c", "3"}} << qint64(3) << o << "c";
    // "a\\b" and "a/b" normalise to the same name; the second is refused under its own stored
    // spelling.
    QTest::newRow("en double") << QList<EntreeZip>{{"a\\b", "1"}, {"a/b", "2"}} << n << o << "a/b";
    // A name used first as a file cannot then be used as a directory.
    QTest::newRow("fichier puis dossier du même nom")
        << QList<EntreeZip>{{"Camion", "1"}, {"Camion/R1.Rue", "2"}} << n << o << "Camion/R1.Rue";
}

void TestArchive::archivesHostiles()
{
    QFETCH(QList<EntreeZip>, entrees);
    QFETCH(qint64, maxEntrees);
    QFETCH(qint64, maxOctets);
    QFETCH(QString, refus);
    DossierTest d;
    const QString archive = d.chemin(QStringLiteral("hostile.hvz"));
    // EcritZip writes the rows as given, so hostile names reach the file without normalisation.
    QVERIFY(EcritZip(archive, entrees));

    const ExamenArchive ex = ExamineArchive(archive, d.chemin(), LimitesArchive{maxEntrees, maxOctets});
    QVERIFY(!ex.valide);
    QCOMPARE(ex.refus, refus);
    // A refused archive lists no entries at all, so nothing of it can be partly extracted.
    QVERIFY(ex.entrees.isEmpty());
    const QString message = ex.Message(archive);
    // The message quotes the refused name between double quotes.
    QVERIFY2(message.contains(QLatin1Char('"') + refus + QLatin1Char('"')), qPrintable(message));
    QVERIFY(message.endsWith(QStringLiteral("Aucune donnée n'a été modifiée.")));
}

void TestArchive::donneesAbimees()
{
    DossierTest d;
    const QString archive = d.chemin(QStringLiteral("abimee.hvz"));
    QVERIFY(EcritZip(archive, {{"Tavorin.ini", "[Config]\r\n"}, {"Camion/R1.Rue", "CONTENU-DE-LA-RUCHE"}}));
    QFile f(archive);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QByteArray octets = f.readAll();
    // The search works on raw file bytes; p > 0 also fails when the text is absent, since indexOf
    // then returns -1.
    const qsizetype p = octets.indexOf("CONTENU");
    QVERIFY(p > 0);
    // One byte changes while the archive structure stays readable, so the refusal must come from
    // this entry's content.
    octets[p] = 'K';
    // Writing the whole buffer back from offset 0 keeps the file size.
    f.seek(0);
    f.write(octets);
    f.close();

    const ExamenArchive ex = ExamineArchive(archive, d.chemin());
    QVERIFY(!ex.valide);
    QCOMPARE(ex.refus, QStringLiteral("Camion/R1.Rue"));
    QVERIFY2(ex.raison.startsWith(QStringLiteral("est endommagé")), qPrintable(ex.raison));
}

void TestArchive::pasUneArchive()
{
    DossierTest d;
    const QString archive = d.chemin(QStringLiteral("texte.hvz"));
    QVERIFY(EcritFichier(archive, "Ceci n'est pas une archive.\r\n"));
    const ExamenArchive ex = ExamineArchive(archive, d.chemin());
    QVERIFY(!ex.valide);
    // A file that is no archive has no entry to blame, so refus stays empty.
    QVERIFY(ex.refus.isEmpty());
    QVERIFY(ex.Message(archive).contains(QStringLiteral("n'est pas une archive lisible")));

    // An archive without any entry would restore nothing.
    const QString vide = d.chemin(QStringLiteral("vide.hvz"));
    // Unlike the text file above, this must be reported as holding no data rather than as
    // unreadable.
    QVERIFY(EcritFichier(vide, QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0')));
    const ExamenArchive exVide = ExamineArchive(vide, d.chemin());
    QVERIFY(!exVide.valide);
    QVERIFY(exVide.Message(vide).contains(QStringLiteral("aucune donnée")));
}

// A backup that fails while the archive is written (here stopped at its
// first progress) keeps the archive made earlier that day, bytes untouched.
void TestArchive::echecGardeLAncienne()
{
    DossierTest d;
    const QString racine = d.chemin(QStringLiteral("donnees"));
    QVERIFY(EcritFichier(racine + QStringLiteral("/Tavorin.ini"), "[Config]\r\n"));
    const QString archive = d.chemin(QStringLiteral("Tavorin_15062025.hvz"));
    QString erreur;
    QVERIFY(EcritArchive(racine, archive, erreur));
    // The morning archive's bytes; an open failure yields an empty array, which the next check
    // catches.
    const QByteArray matin = [&] {
        QFile f(archive);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    QVERIFY(!matin.isEmpty());

    // A new 5,000-byte file makes the second write differ from the first.
    QVERIFY(EcritFichier(racine + QStringLiteral("/Camion/R1.Rue"), QByteArray(5000, 'r')));
    // A progress callback returning false stops the write at its first call; EcritArchive must
    // then return false and fill erreur.
    QVERIFY(!EcritArchive(racine, archive, erreur, [](double) { return false; }));
    QVERIFY(!erreur.isEmpty());
    QFile f(archive);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), matin);
    // The interrupted write leaves no partial file either.
    QVERIFY(!QFile::exists(archive + QStringLiteral(".part")));
}

TAVORIN_TEST(TestArchive)
#include "TestArchive.moc"
