// "tavorin visites": the visits of an apiary file with the lines the
// history shows, as JSON or text, and one line on error.
#include "Fabrique.h"
#include "Jours.h"
#include "RucherTest.h"
#include "ScriptedDialogue.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "visits/CommandeVisites.h"

#include <QDir>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTextStream>

namespace {

struct Sortie {
    int code;
    QString out, err;
};

// Runs CommandeVisites on args with both streams writing into strings. Both streams are flushed
// before returning because QTextStream buffers, and the strings could otherwise miss the last
// output.
Sortie Lance(const QStringList& args)
{
    QString out, err;
    QTextStream o(&out), e(&err);
    const int code = CommandeVisites(args, o, e);
    o.flush();
    e.flush();
    return {code, out, err};
}

} // namespace

// Each test gets a fresh test folder and apiary file from init, and cleanup releases them
// afterwards.
class TestCommandeVisites : public QObject {
    Q_OBJECT
    DossierTest* m_dossier = nullptr;
    // Path of the apiary file saved by init. erreurs puts it in place of the FICHIER placeholder,
    // because the data rows cannot name it themselves.
    QString m_fichier;

private slots:
    // R1 gets two visits in June and T1 gets one in May. The third hive, R12, is expected by the
    // tests to have none.
    void init()
    {
        m_dossier = new DossierTest;
        auto box = RucherTest();
        TFigure* r1 = Ruche(*box, QStringLiteral("R1"));
        TFigure* t1 = Ruche(*box, QStringLiteral("T1"));
        r1->EnregistreVisite(FabriqueVisite(QStringLiteral("b16=0"), {}, QStringLiteral("Belle colonie"), J(2025, 6, 1)));
        r1->EnregistreVisite(FabriqueVisite(QStringLiteral("w3=12 b28=135"), {}, {}, J(2025, 6, 10)));
        t1->EnregistreVisite(FabriqueVisite(QStringLiteral("b25=3"), {}, {}, J(2025, 5, 20)));
        // SaveToFile writes into the subfolder, so it must exist first. jsonDeToutLeRucher expects
        // this folder name, "Les Prés", as the apiary's name in the output.
        QDir().mkpath(m_dossier->chemin(QStringLiteral("Les Prés")));
        m_fichier = m_dossier->chemin(QStringLiteral("Les Prés/Actuel"));
        // A failed save inside init fails the current test.
        QVERIFY(box->SaveToFile(m_fichier));
    }
    void cleanup()
    {
        // Reset to null so no later slot uses a deleted folder object.
        delete m_dossier;
        m_dossier = nullptr;
    }

    void jsonDeToutLeRucher()
    {
        // A file alone, with no option, gives JSON for every hive of the apiary.
        const Sortie s = Lance({m_fichier});
        QCOMPARE(s.code, 0);
        QVERIFY(s.err.isEmpty());
        const QJsonObject racine = QJsonDocument::fromJson(s.out.toUtf8()).object();
        QCOMPARE(racine.value(u"rucher"_qs).toString(), QStringLiteral("Les Prés"));
        const QJsonArray ruches = racine.value(u"ruches"_qs).toArray();
        QCOMPARE(ruches.size(), 3);
        // Hives are indexed by name so that the checks do not depend on their order in the array.
        QHash<QString, QJsonObject> parNom;
        for (const QJsonValue& r : ruches)
            parNom.insert(r.toObject().value(u"ruche"_qs).toString(), r.toObject());
        const QJsonObject r1 = parNom.value(u"R1"_qs), r12 = parNom.value(u"R12"_qs);
        QCOMPARE(r1.value(u"ruche"_qs).toString(), QStringLiteral("R1"));
        const QJsonArray visites = r1.value(u"visites"_qs).toArray();
        QCOMPARE(visites.size(), 2);
        // R1's visits are expected earliest first, with dates written as yyyy-MM-dd.
        QCOMPARE(visites.at(0).toObject().value(u"date"_qs).toString(), QStringLiteral("2025-06-01"));
        const QStringList lignes = visites.at(0).toObject().value(u"lignes"_qs).toVariant().toStringList();
        // Headings lose their marker; information lines keep their indent.
        QVERIFY2(lignes.contains(QStringLiteral("    1 hausse ajoutée")), qPrintable(lignes.join(u'|')));
        // The heading "Ruche" appears bare, without its leading ':' marker.
        QVERIFY2(lignes.contains(QStringLiteral("Ruche")), qPrintable(lignes.join(u'|')));
        QVERIFY2(lignes.join(u'\n').contains(QStringLiteral("Belle colonie")), qPrintable(lignes.join(u'|')));
        // No line may keep a heading marker or a tab. Indents become spaces, as in "    1 hausse
        // ajoutée".
        for (const QString& l : lignes)
            QVERIFY2(!l.startsWith(u':') && !l.startsWith(u'\t'), qPrintable(l));
        // The second visit's case w3=12 must come out as a line mentioning "12 varroa".
        const QStringList varroa =
            visites.at(1).toObject().value(u"lignes"_qs).toVariant().toStringList();
        QVERIFY2(varroa.join(u'\n').contains(QStringLiteral("12 varroa")), qPrintable(varroa.join(u'|')));
        // R12 is present in the array with an empty visit list.
        QCOMPARE(r12.value(u"visites"_qs).toArray().size(), 0);
    }

    void texteDUneRuche()
    {
        // Options are accepted both before and after the file. --hive restricts the output to T1.
        const Sortie s = Lance({QStringLiteral("--format"), QStringLiteral("text"), m_fichier, QStringLiteral("--hive"),
                                QStringLiteral("T1")});
        QCOMPARE(s.code, 0);
        QVERIFY(s.out.contains(QStringLiteral("T1")));
        QVERIFY(!s.out.contains(QStringLiteral("R1")));
        // The text form marks each visit with a day heading and each year with its own heading.
        QVERIFY2(s.out.contains(QStringLiteral(" ----- 20 Mai  ----- ")), qPrintable(s.out));
        QVERIFY2(s.out.contains(QStringLiteral(" ========== En 2025 ==========")), qPrintable(s.out));
        QVERIFY2(s.out.contains(QStringLiteral("\nAbeilles\n    Population: Normale\n")), qPrintable(s.out));
        // Lines are separated by '\n' only, never by '\r'.
        QVERIFY(!s.out.contains(u'\r'));
    }

    void erreurs_data()
    {
        // Each row gives the arguments and a fragment that the single error line must contain.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("no file") << QStringList() << "usage";
        QTest::newRow("missing file") << QStringList{u"/nulle/part/Actuel"_qs} << "n'est pas un fichier de rucher lisible";
        QTest::newRow("unknown hive") << QStringList{u"FICHIER"_qs, u"--hive"_qs, u"R99"_qs} << "pas de ruche \"R99\"";
        // An unknown format is treated like a missing file and prints the usage.
        QTest::newRow("bad format") << QStringList{u"FICHIER"_qs, u"--format"_qs, u"xml"_qs} << "usage";
        QTest::newRow("option without value") << QStringList{u"FICHIER"_qs, u"--hive"_qs} << "attend une valeur";
        QTest::newRow("two files") << QStringList{u"FICHIER"_qs, u"FICHIER"_qs} << "argument inattendu";
    }
    void erreurs()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        args.replaceInStrings(QStringLiteral("FICHIER"), m_fichier);
        const Sortie s = Lance(args);
        // Every error ends with code 1, an empty standard output, and exactly one newline in the
        // error output.
        QCOMPARE(s.code, 1);
        QVERIFY(s.out.isEmpty());
        QCOMPARE(s.err.count(u'\n'), 1);
        QVERIFY2(s.err.contains(message), qPrintable(s.err));
    }

    // A file that exists but is not an apiary file fails in the same way.
    void unFichierQuiNEstPasUnRucher()
    {
        QFile f(m_dossier->chemin(QStringLiteral("texte.txt")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("pas un rucher");
        f.close();
        const Sortie s = Lance({f.fileName()});
        QCOMPARE(s.code, 1);
        QCOMPARE(s.err.count(u'\n'), 1);
    }
};

TAVORIN_TEST(TestCommandeVisites)
#include "TestCommandeVisites.moc"
