// "tavorin infos": an apiary's properties, visit dates and structure
// changes as JSON, and the arguments it refuses.
#include "Exploitation.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "hives/CommandeInfos.h"
#include "settings/Dossiers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTextStream>

using namespace Exploitation;

class TestCommandeInfos : public QObject {
    Q_OBJECT

    // Bois: R1 and R2 visited on 1 June 2025; R3 created on 2 May, R9
    // removed on 3 April.
    static void Bois()
    {
        // Ecrit creates the apiary file with R1 and R2 and returns its path; an empty path means
        // the file could not be written, so nothing below would have data to read.
        const QString chemin = Ecrit(QStringLiteral("Bois"), {QStringLiteral("R1"), QStringLiteral("R2")}, 0, NomActuel,
                                     J(2025, 1, 1), J(2025, 6, 1));
        QVERIFY(!chemin.isEmpty());
        TOBox b;
        // LoadFromFile gives 1 on a good load; the structure log is cleared so that only the two
        // entries placed next are saved, whatever Ecrit stored.
        QCOMPARE(b.LoadFromFile(chemin), 1);
        b.Modif.Clear();
        // The 3 April removal is placed before the 2 May creation, yet the command lists entries
        // newest first, so the creation comes out at index 0 of "modifications".
        b.Modif.Place(J(2025, 4, 3), QStringLiteral("R9"), u'r');
        b.Modif.Place(J(2025, 5, 2), QStringLiteral("R3"), u'c');
        // The coordinates come back with a comma as decimal mark: -21,1 and 55,5 in the last two
        // property lines.
        b.Lat = -21.1f;
        b.Long = 55.5f;
        QVERIFY(b.SaveToFile(chemin));
    }

private slots:
    void commande()
    {
        // ExploitationTest prepares the data folder that RacineDonnees names; Bois is written into
        // it after that, so the command reads this apiary and not a leftover one.
        ExploitationTest ex;
        QVERIFY(ex.prete());
        Bois();
        QString sortie, erreurs;
        // Both streams write into strings, so the JSON on standard output and any message on the
        // error stream can be compared exactly.
        QTextStream out(&sortie), err(&erreurs);
        QCOMPARE(CommandeInfos({QStringLiteral("--data"), RacineDonnees(), QStringLiteral("--date"),
                                QStringLiteral("15/06/2025"), QStringLiteral("Bois")},
                               ex.chemin(QStringLiteral("prog/Exe")), out, err),
                 0);
        // err is flushed before its string is read, because QTextStream buffers what it writes.
        err.flush();
        QVERIFY(erreurs.isEmpty());
        QJsonParseError e;
        const QJsonObject o = QJsonDocument::fromJson(sortie.toUtf8(), &e).object();
        QCOMPARE(e.error, QJsonParseError::NoError);
        QCOMPARE(o.value(QStringLiteral("rucher")).toString(), QStringLiteral("Bois"));
        QStringList lignes;
        // Each entry of "proprietes" is one line of the apiary's information text, in the same
        // order.
        for (const QJsonValue& v : o.value(QStringLiteral("proprietes")).toArray())
            lignes << v.toString();
        QCOMPARE(lignes.value(0), QStringLiteral("Rucher \"Bois\""));
        QVERIFY2(lignes.value(1).contains(QStringLiteral(" restructuré le 2/5/2025 :")), qPrintable(lignes.value(1)));
        QVERIFY(lignes.contains(QStringLiteral("1 visites en 2025.")));
        QCOMPARE(lignes.mid(lignes.size() - 2),
                 (QStringList{QStringLiteral("Lattitude: -21,1"), QStringLiteral("Longitude: 55,5")}));
        // R1 and R2 share 1 June, so the apiary's visit dates hold that single day, written
        // year-month-day.
        QCOMPARE(o.value(QStringLiteral("dates")).toArray(), QJsonArray{QStringLiteral("2025-06-01")});
        const QJsonArray m = o.value(QStringLiteral("modifications")).toArray();
        // Two entries, newest first; each gives the date, the hive names as one string and the
        // action as a French participle.
        QCOMPARE(m.size(), 2);
        QCOMPARE(m.at(0).toObject().value(QStringLiteral("date")).toString(), QStringLiteral("2025-05-02"));
        QCOMPARE(m.at(0).toObject().value(QStringLiteral("ruches")).toString(), QStringLiteral("R3"));
        QCOMPARE(m.at(0).toObject().value(QStringLiteral("action")).toString(), QStringLiteral("créée"));
        QCOMPARE(m.at(1).toObject().value(QStringLiteral("action")).toString(), QStringLiteral("remisée"));
    }

    // Each row pairs the arguments with the one line expected on the error stream, which starts
    // with the command name.
    void commandeRefusee_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("erreur");
        QTest::newRow("sans rucher") << QStringList{} << "tavorin infos: rucher manquant";
        QTest::newRow("option inconnue") << QStringList{"--rucher", "Bois"} << "tavorin infos: option inconnue --rucher";
        QTest::newRow("date sans valeur") << QStringList{"Bois", "--date"} << "tavorin infos: --date attend une valeur";
        QTest::newRow("date impossible") << QStringList{"--date", "31/02/2025", "Bois"}
                                         << "tavorin infos: date invalide 31/02/2025";
        QTest::newRow("deux ruchers") << QStringList{"Bois", "Pré"} << "tavorin infos: argument en trop Pré";
        // A name that holds a path part is refused by its form, before any apiary is looked for.
        QTest::newRow("chemin") << QStringList{"../Bois"} << "tavorin infos: nom de rucher invalide";
        QTest::newRow("rucher inconnu") << QStringList{"Champ"} << "tavorin infos: rucher introuvable en 2025 : Champ";
        QTest::newRow("dossier absent") << QStringList{"--data", "/nulle/part/tavorin", "Bois"}
                                        << "tavorin infos: dossier introuvable /nulle/part/tavorin";
    }
    void commandeRefusee()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, erreur);
        ExploitationTest ex;
        QVERIFY(ex.prete());
        Bois();
        // Rows without their own --data get the test root put in front; putting it first keeps
        // "--date" the last argument in the "date sans valeur" row.
        if (!args.contains(QStringLiteral("--data")))
            args = QStringList{QStringLiteral("--data"), RacineDonnees()} + args;
        QString sortie, erreurs;
        QTextStream out(&sortie), err(&erreurs);
        // Every refusal returns 1, writes nothing to standard output and ends its single message
        // with one newline.
        QCOMPARE(CommandeInfos(args, ex.chemin(QStringLiteral("prog/Exe")), out, err), 1);
        err.flush();
        QVERIFY(sortie.isEmpty());
        QCOMPARE(erreurs, erreur + QLatin1Char('\n'));
    }
};

TAVORIN_TEST(TestCommandeInfos)
#include "TestCommandeInfos.moc"
