// An apiary file of an older format is rewritten in the current one at its
// first save; its original bytes are first kept beside it as
// "Actuel.v<N>", never replaced afterwards, left out of the lists of
// apiaries and archived compositions, and taken into the backup.
#include "../model/FixturesRucher.h"
#include "Exploitation.h"
#include "ScriptedDialogue.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "documents/Classeur.h"
#include "exchange/Sauvegarde.h"
#include "platform/EcritureSure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace Exploitation;

namespace {

// Creates the parent folders, then writes the bytes. It returns true only when the file opens and
// every byte is written; a failed mkpath shows up as a failed open.
bool EcritBrut(const QString& chemin, const QByteArray& octets)
{
    QDir().mkpath(QFileInfo(chemin).path());
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly) && f.write(octets) == octets.size();
}

} // namespace

// Each test runs in a fresh ExploitationTest made in init and deleted in cleanup. cleanup also
// calls LevePanneEcriture so an injected write failure cannot carry over into the next test.
class TestAnciensFichiers : public QObject {
    Q_OBJECT
    ExploitationTest* m_dossier = nullptr;

    // The fixture's apiary in its own folder, in version v.
    QString Place(int v)
    {
        // Returns an empty string when the write fails, which the callers check.
        const QString chemin = CheminActuel(fixtures::NomRucher);
        return EcritBrut(chemin, fixtures::Rucher(v)) ? chemin : QString();
    }

private slots:
    void init()
    {
        m_dossier = new ExploitationTest;
        QVERIFY(m_dossier->prete());
    }
    void cleanup()
    {
        LevePanneEcriture();
        delete m_dossier;
        m_dossier = nullptr;
    }

    void lOriginalResteACote_data()
    {
        QTest::addColumn<int>("version");
        // Each row is one older version whose fixture must be converted.
        for (int v : {1, 2, 9, 12, 15, 16})
            QTest::addRow("version %d", v) << v;
    }
    void lOriginalResteACote()
    {
        QFETCH(int, version);
        ScriptedDialogue ui;
        const QString actuel = Place(version);
        QVERIFY(!actuel.isEmpty());
        const QString original = actuel + QStringLiteral(".v%1").arg(version);
        TClasseur c;
        QVERIFY(c.Charge(fixtures::NomRucher));
        TOBox* doc = c.Courant();
        // Loading alone marks the document modified and writes no copy. The first save then puts
        // the original bytes in Actuel.v<N> and rewrites Actuel.
        QVERIFY(doc->Modified); // an older format is rewritten at the next save
        QVERIFY(!QFileInfo::exists(original)); // reading alone writes nothing
        QVERIFY(c.Enregistrer());
        QCOMPARE(Contenu(original), fixtures::Rucher(version));
        // The first byte of the rewritten file must equal VersionStructure.
        QCOMPARE(quint8(Contenu(actuel).at(0)), quint8(VersionStructure));
        // The lists see one apiary and no archived composition.
        QCOMPARE(ListeRuchers(), QStringList{fixtures::NomRucher});
        QVERIFY(ListeArchives(fixtures::NomRucher).isEmpty());

        // Later saves leave it alone.
        doc->Lat = 3.5f;
        // A second save after a real change must leave Actuel.v<N> as it was. The folder must end
        // with exactly these three files in name order.
        doc->Modified = true;
        QVERIFY(c.Enregistrer());
        QCOMPARE(Contenu(original), fixtures::Rucher(version));
        QCOMPARE(QDir(QFileInfo(actuel).path()).entryList(QDir::Files, QDir::Name),
                 QStringList({QStringLiteral("Actuel"), QStringLiteral("Actuel.bak"),
                              QStringLiteral("Actuel.v%1").arg(version)}));
    }

    void unOriginalGardeNEstJamaisRemplace()
    {
        ScriptedDialogue ui;
        const QString actuel = Place(16);
        const QString original = actuel + QStringLiteral(".v16");
        // An Actuel.v16 already on disk with other bytes must survive the conversion of a
        // version-16 file.
        QVERIFY(EcritBrut(original, "le premier original"));
        {
            TClasseur c;
            QVERIFY(c.Charge(fixtures::NomRucher));
            QVERIFY(c.Enregistrer());
        }
        QCOMPARE(Contenu(original), QByteArray("le premier original"));
        // Another older file put back in place keeps its own.
        QVERIFY(EcritBrut(actuel, fixtures::Rucher(12)));
        TClasseur c;
        QVERIFY(c.Charge(fixtures::NomRucher));
        QVERIFY(c.Enregistrer());
        QCOMPARE(Contenu(actuel + QStringLiteral(".v12")), fixtures::Rucher(12));
        QCOMPARE(Contenu(original), QByteArray("le premier original"));
    }

    void unFichierCourantNEstPasCopie()
    {
        ScriptedDialogue ui;
        // A version-17 fixture is saved without any Actuel.v17, so only Actuel and its .bak
        // remain.
        const QString actuel = Place(17);
        TClasseur c;
        QVERIFY(c.Charge(fixtures::NomRucher));
        TOBox* doc = c.Courant();
        doc->Lat = 1.5f;
        doc->Modified = true;
        QVERIFY(c.Enregistrer());
        QCOMPARE(QDir(QFileInfo(actuel).path()).entryList(QDir::Files, QDir::Name),
                 QStringList({QStringLiteral("Actuel"), QStringLiteral("Actuel.bak")}));
    }

    void sansOriginalPasDeConversion_data()
    {
        QTest::addColumn<int>("panne");
        QTest::newRow("disque plein") << int(PanneEcriture::ApresOctets);
        QTest::newRow("renommage") << int(PanneEcriture::AuRenommage);
    }
    void sansOriginalPasDeConversion()
    {
        QFETCH(int, panne);
        ScriptedDialogue ui;
        const QString actuel = Place(16);
        TClasseur c;
        QVERIFY(c.Charge(fixtures::NomRucher));
        // The failure is aimed at the Actuel.v16 copy, and RepNon answers the message it raises.
        PosePanneEcriture(PanneEcriture(panne), 0, QStringLiteral("Actuel.v16"));
        ui.repond(RepNon);
        // When the copy cannot be made, the save fails and the message names the copy's native
        // path. Actuel keeps its old bytes, no partial copy exists, and the document stays
        // modified. Once the failure is lifted, the same save succeeds and writes the copy.
        QVERIFY(!c.Enregistrer());
        QVERIFY(ui.echanges(QStringLiteral("Message")).last().text.contains(
            QDir::toNativeSeparators(actuel + QStringLiteral(".v16"))));
        QCOMPARE(Contenu(actuel), fixtures::Rucher(16));
        QVERIFY(!QFileInfo::exists(actuel + QStringLiteral(".v16")));
        QVERIFY(c.Courant()->Modified);
        LevePanneEcriture();
        QVERIFY(c.Enregistrer());
        QCOMPARE(Contenu(actuel + QStringLiteral(".v16")), fixtures::Rucher(16));
    }

    void laSauvegardeLeComprend()
    {
        ScriptedDialogue ui;
        Place(16);
        {
            TClasseur c;
            QVERIFY(c.Charge(fixtures::NomRucher));
            QVERIFY(c.Enregistrer());
        }
        DossierTest cible;
        QString erreur;
        // Backs up into a separate folder after the conversion. erreur is shown when no archive is
        // returned.
        const QString archive = SauvegardeDirecte(cible.chemin(), erreur);
        QVERIFY2(!archive.isEmpty(), qPrintable(erreur));
        const ExamenArchive examen = ExamineArchive(archive, cible.chemin());
        QVERIFY(examen.valide);
        // The kept original must be an archive entry under this path, and its size must equal the
        // fixture's.
        const QString nom = QStringLiteral("Ruchers/2025/") + fixtures::NomRucher + QStringLiteral("/Actuel.v16");
        bool trouve = false;
        for (const EntreeArchive& e : examen.entrees)
            if (e.nom == nom) {
                trouve = true;
                QCOMPARE(e.taille, qint64(fixtures::Rucher(16).size()));
            }
        QVERIFY2(trouve, qPrintable(nom));
    }
};

TAVORIN_TEST(TestAnciensFichiers)
#include "TestAnciensFichiers.moc"
