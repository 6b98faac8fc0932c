// The safe file writer: each injected fault (a disk full after some bytes,
// a failing flush, a refused rename) leaves the target byte for byte as it
// was and no temporary file beside it; the start-up sweep removes what a
// killed write leaves, and nothing else.
#include "Exploitation.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "platform/EcritureSure.h"
#include "settings/Dossiers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

bool EcritBrut(const QString& chemin, const QByteArray& octets)
{
    // The result of mkpath is not checked; if the folder cannot be made, the open on the next line
    // fails and EcritBrut returns false.
    QDir().mkpath(QFileInfo(chemin).path());
    QFile f(chemin);
    // This writes straight through QFile and not through TEcritureSure, so a test can put a known
    // file in place. It succeeds only if the open works and one write call stores every byte.
    return f.open(QIODevice::WriteOnly) && f.write(octets) == octets.size();
}

QStringList Entrees(const QString& dossier)
{
    // Hidden and System files are listed too, so a temporary file left beside the target shows up
    // whatever its flags. Sorting by name makes two listings comparable with QCOMPARE.
    return QDir(dossier).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

class TestEcritureSure : public QObject {
    Q_OBJECT

private slots:
    // This runs after every row, even one cut short by a failed QVERIFY, so a fault set in one row
    // never reaches the next.
    void cleanup() { LevePanneEcriture(); }

    void sansPanneLeFichierEstRemplace()
    {
        DossierTest d;
        const QString f = d.chemin(QStringLiteral("a.txt"));
        QVERIFY(EcritBrut(f, "ancien"));
        QVERIFY(TEcritureSure::EcritTout(f, "nouveau contenu"));
        QCOMPARE(Exploitation::Contenu(f), QByteArray("nouveau contenu"));
        // A listing of only a.txt shows that the replace leaves no temporary file beside its
        // target.
        QCOMPARE(Entrees(d.chemin()), QStringList{QStringLiteral("a.txt")});
    }

    void unePanneLaisseLeFichierIntact_data()
    {
        // There are five faults, each with an existing and a new target, which gives ten rows. The
        // data written below is 15 bytes and then 6, 21 in all. A limit of 5 falls inside the
        // first chunk and 19 inside the second, two bytes before the end.
        QTest::addColumn<int>("panne");
        QTest::addColumn<qint64>("octets");
        QTest::addColumn<bool>("existant");
        const struct {
            const char* nom;
            PanneEcriture panne;
            qint64 octets;
        } pannes[] = {{"disque plein d'emblée", PanneEcriture::ApresOctets, 0},
                      {"disque plein après 5 octets", PanneEcriture::ApresOctets, 5},
                      {"disque plein au dernier octet", PanneEcriture::ApresOctets, 19},
                      {"vidage refusé", PanneEcriture::AuVidage, 0},
                      {"renommage refusé", PanneEcriture::AuRenommage, 0}};
        for (const auto& p : pannes) {
            QTest::addRow("%s, fichier existant", p.nom) << int(p.panne) << p.octets << true;
            // The fault goes into an int column and the test turns it back with
            // PanneEcriture(panne).
            QTest::addRow("%s, fichier nouveau", p.nom) << int(p.panne) << p.octets << false;
        }
    }
    void unePanneLaisseLeFichierIntact()
    {
        QFETCH(int, panne);
        QFETCH(qint64, octets);
        QFETCH(bool, existant);
        DossierTest d;
        const QString f = d.chemin(QStringLiteral("a.txt"));
        if (existant)
            QVERIFY(EcritBrut(f, "ancien contenu, à garder"));
        // This listing is the reference. It holds a.txt when the file exists and is empty when it
        // does not, so the check below shows that a failed write creates neither the target nor a
        // temporary file.
        const QStringList avant = Entrees(d.chemin());
        PosePanneEcriture(PanneEcriture(panne), octets);

        // Written in two parts, as the copy of a large file is.
        TEcritureSure e(f);
        // The && chain stops at the first step that fails, so the failure may come from Ouvre,
        // from either Ecrit or from Valide, depending on the fault. The test asks only that the
        // chain fails as a whole.
        const bool ok = e.Ouvre() && e.Ecrit("nouveau contenu") && e.Ecrit(" suite") && e.Valide();
        QVERIFY(!ok);
        QVERIFY(!e.Erreur().isEmpty());
        // Exactly one triggered fault shows that the failure came from the fault that was set and
        // not from some other cause.
        QCOMPARE(PannesEcritureProvoquees(), 1);
        QCOMPARE(Entrees(d.chemin()), avant);
        if (existant)
            QCOMPARE(Exploitation::Contenu(f), QByteArray("ancien contenu, à garder"));
        // Once the fault is gone the same write goes through.
        LevePanneEcriture();
        // The failed attempt left nothing behind, so the same path can then be written in full,
        // all 21 bytes.
        QVERIFY(TEcritureSure::EcritTout(f, "nouveau contenu suite"));
        QCOMPARE(Exploitation::Contenu(f), QByteArray("nouveau contenu suite"));
    }

    void laPanneNeViseQueSonFichier()
    {
        DossierTest d;
        // The fault names "B.TXT" in capitals but the write goes to b.txt, and it still fails
        // there: the match on the file name ignores case. a.txt is a different name and is written
        // normally.
        PosePanneEcriture(PanneEcriture::AuRenommage, 0, QStringLiteral("B.TXT"));
        QVERIFY(TEcritureSure::EcritTout(d.chemin(QStringLiteral("a.txt")), "a"));
        QString erreur;
        QVERIFY(!TEcritureSure::EcritTout(d.chemin(QStringLiteral("b.txt")), "b", &erreur));
        QCOMPARE(erreur, QStringLiteral("Impossible de remplacer le fichier"));
        // Only a.txt remains, so b.txt was neither created nor left with a temporary file.
        QCOMPARE(Entrees(d.chemin()), QStringList{QStringLiteral("a.txt")});
    }

    void unDossierSansDroitDEcritureNEstPasEcritEnPlace()
    {
        DossierTest d;
        const QString f = d.chemin(QStringLiteral("a.txt"));
        QVERIFY(EcritBrut(f, "ancien"));
        QFile::setPermissions(d.chemin(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        const bool ecrit = TEcritureSure::EcritTout(f, "nouveau");
        // Write access is given back before any check, so the folder can still be removed after a
        // failed QVERIFY.
        QFile::setPermissions(d.chemin(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        if (QFileInfo(f).isWritable() && ecrit)
            QSKIP("the tests run with every right (root): the folder stays writable");
        QVERIFY(!ecrit);
        // The old bytes stay: the writer does not fall back to writing over the file in place.
        QCOMPARE(Exploitation::Contenu(f), QByteArray("ancien"));
    }

    void restesDEcriture_data()
    {
        QTest::addColumn<QString>("reste");
        QTest::addColumn<QString>("voisin");
        QTest::addColumn<bool>("retire");
        // The removed rows are a suffix after a file that exists. Kept are ".ancien" (six
        // lowercase letters), ".v16", a suffix with no file beside it, a suffix of seven
        // characters, and a file under Photos.
        QTest::newRow("rucher") << "Ruchers/2025/Bois/Actuel.qNvrVb" << "Ruchers/2025/Bois/Actuel" << true;
        QTest::newRow("sa copie") << "Ruchers/2025/Bois/Actuel.bak.A1b2C3" << "Ruchers/2025/Bois/Actuel.bak" << true;
        QTest::newRow("configuration") << "Tavorin.ini.x9YzAb" << "Tavorin.ini" << true;
        QTest::newRow("camion") << "Camion/R1.Rue.Q1w2E3" << "Camion/R1.Rue" << true;
        QTest::newRow("agenda") << "Agenda/Floraisons/Flore.txt.ZZ00zz" << "Agenda/Floraisons/Flore.txt" << true;
        QTest::newRow("nom de l'utilisateur") << "Ruchers/2025/Bois/Actuel.ancien" << "Ruchers/2025/Bois/Actuel" << false;
        QTest::newRow("original gardé") << "Ruchers/2025/Bois/Actuel.v16" << "Ruchers/2025/Bois/Actuel" << false;
        // An empty neighbour means no file is written beside the leftover.
        QTest::newRow("sans son fichier") << "Ruchers/2025/Bois/Seul.Ab12Cd" << "" << false;
        QTest::newRow("sept lettres") << "Ruchers/2025/Bois/Actuel.Ab12Cd9" << "Ruchers/2025/Bois/Actuel" << false;
        QTest::newRow("photos") << "Photos/2025/Bois/p.jpg.Ab12Cd" << "Photos/2025/Bois/p.jpg" << false;
    }
    void restesDEcriture()
    {
        QFETCH(QString, reste);
        QFETCH(QString, voisin);
        QFETCH(bool, retire);
        ExploitationTest e;
        QVERIFY(e.prete());
        const QString r = RacineDonnees() + reste;
        QVERIFY(EcritBrut(r, "moitié"));
        if (!voisin.isEmpty())
            QVERIFY(EcritBrut(RacineDonnees() + voisin, "données"));
        QStringList retires;
        for (const QString& chemin : RetireRestesEcriture())
            retires << QDir::cleanPath(chemin);
        QCOMPARE(QFileInfo::exists(r), !retire);
        // The leftover is the only path reported, and nothing is reported when it is kept.
        QCOMPARE(retires, retire ? QStringList{QDir::cleanPath(r)} : QStringList{});
        if (!voisin.isEmpty())
            QCOMPARE(Exploitation::Contenu(RacineDonnees() + voisin), QByteArray("données"));
    }
};

TAVORIN_TEST(TestEcritureSure)
#include "TestEcritureSure.moc"
