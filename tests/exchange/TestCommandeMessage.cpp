// "tavorin message": the groups of a pasted message as JSON; one error line
// and 1 where the import window would refuse.
#include "Exploitation.h"
#include "TestRegistry.h"
#include "exchange/CommandeMessage.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

class TestCommandeMessage : public QObject {
    Q_OBJECT

    int Lance(const QStringList& args, const QString& entree, QString& sortie, QString& erreurs)
    {
        // QTextStream needs a non-const QString, so the input is copied.
        QString e = entree;
        QTextStream in(&e);
        QTextStream out(&sortie);
        QTextStream err(&erreurs);
        // CommandeMessage returns the exit status and writes either to out or to err.
        return CommandeMessage(args, in, out, err);
    }

private slots:
    // Every test runs on the same fixed date.
    void init() { FixeDate(2025, 6, 15); }

    void commande_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("attendu"); // JSON groups or the error line
        // Success rows give each group's hive names joined by spaces, and the groups joined by
        // '|'.
        QTest::newRow("exemple") << "{b15/03/24aRucher_du_bois`[R1T3]s4v3F2 cadres de miel`}" << 0 << "R1 T3";
        QTest::newRow("deux groupes") << "{b15/03/24[R1]s4[R2]s5}" << 0 << "R1|R2";
        QTest::newRow("sans date") << "{[R1]s4}" << 1 << "Date non trouvée\n";
        // The quoted text "1]S" includes the two characters before the unknown uppercase S.
        QTest::newRow("commande inconnue") << "{b15/03/24[R1]S4}" << 1 << "Commande \"1]S\" inconnue\n";
        // Month 13 is refused as a date, not as an unknown command.
        QTest::newRow("date impossible") << "{b15/13/24[R1]s4}" << 1 << "Date invalide : 15/13/24\n";
    }
    void commande()
    {
        QFETCH(QString, message);
        QFETCH(int, code);
        QFETCH(QString, attendu);
        QString sortie, erreurs;
        // "-" is the only argument while the message arrives through the input stream.
        QCOMPARE(Lance({QStringLiteral("-")}, message, sortie, erreurs), code);
        // On failure the exact error line, newline included, is the only output; standard output
        // stays empty.
        if (code) {
            QCOMPARE(erreurs, attendu);
            QVERIFY(sortie.isEmpty());
            return;
        }
        QVERIFY(erreurs.isEmpty());
        const QJsonObject o = QJsonDocument::fromJson(sortie.toUtf8()).object();
        // "15/03/24" comes out as "15/3/2024": the leading zero is dropped and the two-digit year
        // read as 2024.
        QCOMPARE(o.value("date").toString(), QStringLiteral("15/3/2024"));
        QStringList groupes;
        for (const QJsonValue& g : o.value("groupes").toArray()) {
            QStringList noms;
            for (const QJsonValue& n : g.toObject().value("ruches").toArray())
                noms << n.toString();
            groupes << noms.join(u' ');
        }
        QCOMPARE(groupes.join(u'|'), attendu);
        const QJsonArray db = o.value("groupes").toArray().first().toObject().value("visite").toObject().value("db").toArray();
        // Each success row's first group carries "s4", and the third value of its visit's "db"
        // array must be 4.
        QCOMPARE(db.at(2).toInt(), 4);
    }

    // With the apiary file, an unknown hive is left out as the window's
    // "Non" would.
    void avecRucher()
    {
        ExploitationTest exp;
        QVERIFY(exp.prete());
        // Writes an apiary file named Bois holding only R1 and returns its path for "--rucher".
        const QString chemin = Exploitation::Ecrit(QStringLiteral("Bois"), {QStringLiteral("R1")});
        QString sortie, erreurs;
        // "[R1Z9]" names R1 and Z9, and Z9 is not in the file.
        QCOMPARE(Lance({QStringLiteral("--rucher"), chemin, QStringLiteral("-")}, QStringLiteral("{b15/03/24[R1Z9]s4}"), sortie, erreurs), 0);
        const QJsonObject o = QJsonDocument::fromJson(sortie.toUtf8()).object();
        QCOMPARE(o.value("ignorees").toArray().first().toString(), QStringLiteral("Z9"));
        // The group survives with R1 alone.
        QCOMPARE(o.value("groupes").toArray().size(), 1);
        // The message names the apiary Ailleurs while the loaded file is Bois, so the command
        // fails with status 1.
        QCOMPARE(Lance({QStringLiteral("--rucher"), chemin, QStringLiteral("-")}, QStringLiteral("{b15/03/24aAilleurs`[R1]s4}"), sortie, erreurs), 1);
        QCOMPARE(erreurs, QStringLiteral("Rucher inconnu, charger le rucher de destination\n"));
    }
};

TAVORIN_TEST(TestCommandeMessage)
#include "TestCommandeMessage.moc"
