// Naming the supers a saved visit moved: two placed then both removed, a
// replacement, the picking rules of the history view; the history lines
// and the stock read back after each step.
#include "../visits/Fabrique.h"
#include "../visits/RucherTest.h"
#include "Exploitation.h"
#include "ScriptedDialogue.h"
#include "TestRegistry.h"
#include "core/Fenetres.h"
#include "settings/Config.h"
#include "supers/NommageHausses.h"
#include "supers/StockHausses.h"
#include "visits/Validation.h"

#include <QTest>

namespace {

const TJourDate Pose = J(2025, 6, 2);
const TJourDate Retrait = J(2025, 6, 14);

void PoseStock(const QString& texte)
{
    const QStringList lignes = texte.split(QLatin1Char('|'));
    TS().ColonnesDeHaussses = quint8(lignes.size() - 1);
    TS().Piles = lignes;
    Hausses::PoseLignes(Hausses::Lignes());
}

QString StockRelu()
{
    TS().Piles.clear();
    ChargeConfig();
    QStringList l;
    for (const QStringList& c : Hausses::Lignes())
        l.append(c.join(QLatin1Char(',')));
    return l.join(QLatin1Char('|'));
}

// Saves a visit of ruche on date with the supers entry given.
void Visite(TOBox& box, TFigure* ruche, TJourDate date, int entree)
{
    TSessionVisite s;
    s.Box = &box;
    s.Ruche = ruche;
    s.Mode = u'e';
    s.Visite = FabriqueVisite(QStringLiteral("b16=%1").arg(entree), {}, {}, date);
    s.Origine.Clear(true);
    s.Avant = CompteActuel(*ruche);
    QCOMPARE(Enregistre(s).etat, Sauvegarde::Enregistree);
}

// The lines of the history that mention these names, picked in that order.
ChoixRetraits Choisit(const QStringList& noms, bool valide = true)
{
    return [noms, valide](TRetraitHausses& r) {
        for (const QString& n : noms)
            for (int i = 0; i < r.Lignes.size(); ++i)
                if (r.Prenable(i) && r.Lignes.at(i).contains(QLatin1Char('"') + n + QLatin1Char('"'))) {
                    QVERIFY(r.Pique(i));
                    QVERIFY(!r.Prenable(i)); // never twice
                    break;
                }
        if (valide)
            r.Valider();
        else
            QVERIFY(!r.Quitter());
    };
}

} // namespace

class TestNommageHausses : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { PoseFenetres({}); }

    // A visit places two supers named from the stock; a later one removes
    // both, picked in the history, and they come back as not put away.
    void poseEtRetraitParUneVisite()
    {
        ExploitationTest ex;
        QVERIFY(ex.prete());
        TS().GestionHausses = true;
        PoseStock(QStringLiteral("H9.1.1,H9.1.2|H9.2.1||"));
        auto box = RucherTest();
        TFigure* r1 = Ruche(*box, QStringLiteral("R1"));
        QStringList piques = {QStringLiteral("H9.2.1"), QStringLiteral("H9.1.2")};
        TFenetres f;
        f.NommageHausses = [&piques](TFigure& ruche, TJourDate date, int entree, bool haussette) {
            NommeHausses(ruche, date, entree, haussette, Choisit(piques));
        };
        PoseFenetres(f);
        {
            ScriptedDialogue ui;
            ui.repondSaisie(QStringLiteral("H9.1.2"));
            ui.repondSaisie(QStringLiteral("H9.2.1"));
            Visite(*box, r1, Pose, 6); // "2 ajoutées"
            const auto q = ui.echanges(QStringLiteral("Saisie"));
            QCOMPARE(q.size(), 2);
            QCOMPARE(q.at(0).title, QStringLiteral("Nommer la 1ère nouvelle hausse de R1"));
            QCOMPARE(q.at(1).title, QStringLiteral("Nommer la 2ème nouvelle hausse de R1"));
            // The second question offers the stock without the first super.
            QCOMPARE(q.at(1).text, QStringLiteral("--- Sommets de piles ---\rH9.1.1\rH9.2.1\r\n"));
        }
        QCOMPARE(r1->Hausses, JourEtDate(Pose, 0) + QStringLiteral("\t+H9.1.2\r\n") + JourEtDate(Pose, 0)
                                  + QStringLiteral("\t+H9.2.1\r\n"));
        QCOMPARE(StockRelu(), QStringLiteral("H9.1.1|||"));
        QCOMPARE(r1->getP4(PrHausses), 2);
        {
            ScriptedDialogue ui;
            Visite(*box, r1, Retrait, 2); // "2 retirées"
        }
        const QString jp = JourEtDate(Pose, 0).simplified();
        QCOMPARE(r1->Hausses.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts),
                 QStringList({JourEtDate(Pose, 0) + QStringLiteral("\t+H9.1.2"),
                              JourEtDate(Pose, 0) + QStringLiteral("\t+H9.2.1"),
                              JourEtDate(Retrait, 0) + QStringLiteral("\t-H9.2.1 posée ") + jp.section(u' ', 0, 0)
                                  + QLatin1Char(' ') + DateTexte(Pose, 0, u'/', true),
                              JourEtDate(Retrait, 0) + QStringLiteral("\t-H9.1.2 posée ") + jp.section(u' ', 0, 0)
                                  + QLatin1Char(' ') + DateTexte(Pose, 0, u'/', true)}));
        QCOMPARE(StockRelu(), QStringLiteral("H9.1.1|||H9.2.1,H9.1.2"));
        QVERIFY(r1->HaussesPosees().isEmpty());
        QCOMPARE(r1->getP4(PrHausses), 0);
    }

    // An empty answer or a header line is "SansNom", kept out of the
    // stock; a name with a comma is asked again.
    void nomsDonnes_data()
    {
        QTest::addColumn<QStringList>("reponses");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("stock");
        QTest::newRow("vide") << QStringList{QString()} << "SansNom" << "A,B||";
        QTest::newRow("entête") << QStringList{Hausses::EnteteAutres} << "SansNom" << "A,B||";
        QTest::newRow("virgule puis nom") << QStringList{QStringLiteral("A,B"), QStringLiteral("A")} << "A" << "B||";
        QTest::newRow("nom entier") << QStringList{QStringLiteral("B")} << "B" << "A||";
    }

    void nomsDonnes()
    {
        QFETCH(QStringList, reponses);
        QFETCH(QString, nom);
        QFETCH(QString, stock);
        ExploitationTest ex;
        QVERIFY(ex.prete());
        PoseStock(QStringLiteral("A,B||"));
        auto box = RucherTest();
        TFigure* r1 = Ruche(*box, QStringLiteral("R1"));
        ScriptedDialogue ui;
        for (const QString& r : reponses)
            ui.repondSaisie(r);
        QCOMPARE(NommeHausses(*r1, Pose, 0, true, {}), QStringList{nom});
        QCOMPARE(r1->Hausses, JourEtDate(Pose, 0) + QStringLiteral("\t+*") + nom + QStringLiteral("\r\n"));
        QCOMPARE(StockRelu(), stock);
    }

    // "1 remplacée": the new super is named first; the one it replaces is
    // picked and its removal written before the new line.
    void remplacement()
    {
        ExploitationTest ex;
        QVERIFY(ex.prete());
        PoseStock(QStringLiteral("N||"));
        auto box = RucherTest();
        TFigure* r1 = Ruche(*box, QStringLiteral("R1"));
        r1->Hausses = QStringLiteral("lundi 2/6/2025\t+V\r\n");
        ScriptedDialogue ui;
        ui.repondSaisie(QStringLiteral("N"));
        QString consigne;
        NommeHausses(*r1, Retrait, 8, false, [&consigne](TRetraitHausses& r) {
            consigne = r.Consigne;
            QVERIFY(r.Lignes.last().startsWith(QLatin1Char('{')));
            QVERIFY(!r.Prenable(int(r.Lignes.size()) - 1)); // the new super is not offered
            QVERIFY(r.Pique(0));
            QVERIFY(!r.Lignes.last().startsWith(QLatin1Char('{')));
            r.Valider();
        });
        QCOMPARE(consigne, QStringLiteral("Cliquer sur la hausse remplacée par N"));
        const QStringList l = r1->Hausses.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(l.size(), 3);
        QCOMPARE(l.at(0), QStringLiteral("lundi 2/6/2025\t+V"));
        QVERIFY(l.at(1).startsWith(JourEtDate(Retrait, 0) + QStringLiteral("\t-V posée ")));
        QCOMPARE(l.at(2), JourEtDate(Retrait, 0) + QStringLiteral("\t+N"));
        QCOMPARE(StockRelu(), QStringLiteral("||V"));
    }

    // Leaving the history view with supers picked asks first; "Non" keeps
    // it open, nothing is written until "Valider".
    void quitterSansValider()
    {
        ExploitationTest ex;
        QVERIFY(ex.prete());
        PoseStock(QStringLiteral("||"));
        auto box = RucherTest();
        TFigure* r1 = Ruche(*box, QStringLiteral("R1"));
        const QString avant = QStringLiteral("lundi 2/6/2025\t+A\r\nlundi 2/6/2025\t+B\r\n");
        r1->Hausses = avant;
        ScriptedDialogue ui;
        ui.repond(RepNon);
        NommeHausses(*r1, Retrait, 2, false, Choisit({QStringLiteral("A"), QStringLiteral("B")}, false));
        QCOMPARE(ui.dernierTexte(), QStringLiteral("2 hausses empilées..\r\rQuitter sans valider ?"));
        QCOMPARE(r1->Hausses, avant);
        QCOMPARE(StockRelu(), QStringLiteral("||"));
    }
};

TAVORIN_TEST(TestNommageHausses)
#include "TestNommageHausses.moc"
