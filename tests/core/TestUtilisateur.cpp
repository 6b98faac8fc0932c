// Confirmation of irreversible actions, single instance, waiting.
#include "ScriptedDialogue.h"
#include "TestRegistry.h"
#include "core/Utilisateur.h"
#include "platform/InstanceUnique.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <QUuid>

namespace {

// A channel key no other run of the tests uses.
QString CleUnique(const char* what)
{
    // The random UUID after the label gives each run its own key, so tests running side by side,
    // or a channel left by an earlier run, are not taken for a live instance.
    return QStringLiteral("tavorin-test-%1-%2").arg(QLatin1String(what), QUuid::createUuid().toString());
}

} // namespace

// Each test makes its own key with CleUnique and keeps its InstanceUnique objects in a scope.
// Destroying them at the end of that scope is what frees a key for the checks that follow.
class TestUtilisateur : public QObject {
    Q_OBJECT
private slots:
    void irreversible_data()
    {
        QTest::addColumn<QString>("quoi");
        QTest::addColumn<int>("reponse");
        QTest::addColumn<bool>("suite");
        QTest::addColumn<QString>("question");
        QTest::newRow("non") << "La suppression du rucher" << int(RepNon) << false
                             << "La suppression du rucher est irréversible\r\rContinuer ?";
        QTest::newRow("oui") << "La suppression du rucher" << int(RepOui) << true
                             << "La suppression du rucher est irréversible\r\rContinuer ?";
        // An empty subject falls back to a generic sentence instead of an empty prefix, and the
        // scripted answer still decides the result.
        QTest::newRow("sans sujet") << "" << int(RepOui) << true << "Cette action est irréversible\r\rContinuer ?";
    }
    void irreversible()
    {
        QFETCH(QString, quoi);
        QFETCH(int, reponse);
        QFETCH(bool, suite);
        QFETCH(QString, question);
        ScriptedDialogue ui;
        // The answer is queued before Irreversible runs, because the question is both asked and
        // answered inside that call.
        ui.repond(reponse);
        QCOMPARE(Irreversible(quoi), suite);
        QCOMPARE(ui.echanges().size(), 1);
        QCOMPARE(ui.echanges().first().kind, int(MsgQuestion));
        QCOMPARE(ui.dernierTexte(), question);
    }

    void deuxInstances()
    {
        const QString cle = CleUnique("deux");
        {
            InstanceUnique premiere;
            QVERIFY(!premiere.dejaLance(cle));
            QVERIFY(!premiere.dejaLance(cle)); // itself is no other instance
            InstanceUnique seconde;
            // A second object on the same key finds the first still holding the channel.
            QVERIFY(seconde.dejaLance(cle));
            InstanceUnique autreTitre;
            QVERIFY(!autreTitre.dejaLance(CleUnique("autre")));
        }
        // The first has ended: the next one starts as the only one.
        InstanceUnique suivante;
        QVERIFY(!suivante.dejaLance(cle));
    }

    void resteDUnPlantage()
    {
        const QString cle = CleUnique("plantage");
        // What a crashed instance leaves where its channel was.
        QFile reste(InstanceUnique::canal(cle));
        // canal gives the path the channel uses. An empty file written there copies what a killed
        // process leaves. The first newcomer must take the channel over instead of reporting it as
        // running, and the next newcomer then does see it.
        QVERIFY(reste.open(QIODevice::WriteOnly));
        reste.close();
        InstanceUnique relance;
        QVERIFY(!relance.dejaLance(cle));
        InstanceUnique seconde;
        QVERIFY(seconde.dejaLance(cle));
    }

    void dejaLanceAvertit()
    {
        const QString titre = CleUnique("titre");
        ScriptedDialogue ui;
        {
            // Another instance of the same title, for the same user.
            InstanceUnique autre;
            // DejaLance builds its key from the title, a newline and the user name. The test
            // rebuilds that key by hand so that autre holds it first.
            QVERIFY(!autre.dejaLance(titre + QLatin1Char('\n') + NomUtilisateur()));
            QVERIFY(DejaLance(titre, true));
            QCOMPARE(ui.echanges().size(), 1);
            QCOMPARE(ui.dernierTexte(), titre + QStringLiteral(" est déjà en cours d'éxécution\r"
                                                               "Utiliser la barre des taches pour basculer"));
            // With false no message is shown, so the count stays at the single exchange from the
            // call above.
            QVERIFY(DejaLance(titre, false));
            QCOMPARE(ui.echanges().size(), 1);
        }
        // The other one quit: this process becomes the instance.
        QVERIFY(!DejaLance(titre, true));
        // A second call still returns false because the process now holds the channel and does not
        // count itself. troisieme below finds it held, and no new message appears.
        QVERIFY(!DejaLance(titre, true));
        InstanceUnique troisieme;
        QVERIFY(troisieme.dejaLance(titre + QLatin1Char('\n') + NomUtilisateur()));
        QCOMPARE(ui.echanges().size(), 1);
    }

    void patienteTraiteLesEvenements()
    {
        bool passe = false;
        // The timer can fire only if Patiente runs the event loop. Checking 79 rather than 80
        // allows for millisecond rounding in the elapsed timer.
        QTimer::singleShot(10, this, [&passe] { passe = true; });
        QElapsedTimer t;
        t.start();
        Patiente(80);
        QVERIFY(passe);
        QVERIFY(t.elapsed() >= 79);
    }
};

TAVORIN_TEST(TestUtilisateur)
#include "TestUtilisateur.moc"
