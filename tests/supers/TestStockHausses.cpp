// The supers stock: the grid operations of the supers window, what the
// visit editor is offered, taking a super out and giving one back, the
// change of the number of piles; every change read back from the
// configuration file as the next start would.
#include "Exploitation.h"
#include "ScriptedDialogue.h"
#include "TestRegistry.h"
#include "settings/Config.h"
#include "settings/Dossiers.h"
#include "supers/CommandeHausses.h"
#include "supers/StockHausses.h"

#include <QTest>
#include <QTextStream>

namespace {

// "A,B|C||" → the lines of a stock (piles then "Pas rangées").
void PoseStock(const QString& texte)
{
    // Qt keeps empty parts, so "A,B|C||" gives 4 lines: 3 piles, then the last line, "Pas
    // rangées".
    const QStringList lignes = texte.split(QLatin1Char('|'));
    TS().ColonnesDeHaussses = quint8(lignes.size() - 1);
    TS().Piles = lignes;
    // Passing the lines through PoseLignes stores them, so that StockRelu, which reloads the
    // configuration, reads back this very stock.
    Hausses::PoseLignes(Hausses::Lignes());
}

// The stock as read back from the file.
QString StockRelu()
{
    // Emptying Piles first makes sure that whatever follows comes from the file ChargeConfig
    // reads.
    TS().Piles.clear();
    ChargeConfig();
    QStringList l;
    // Names are joined with commas and lines with '|', which is the same shape PoseStock takes, so
    // the tests can compare strings directly.
    for (const QStringList& c : Hausses::Lignes())
        l.append(c.join(QLatin1Char(',')));
    return l.join(QLatin1Char('|'));
}

} // namespace

class TestStockHausses : public QObject {
    Q_OBJECT
private slots:
    void grille_data()
    {
        QTest::addColumn<QString>("stock");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("attendu");
        QTest::addColumn<QString>("message");
        // D takes source pile, source level, target pile, target level: E at pile 2 level 2 goes
        // to pile 1 level 2, and B and C are pushed up, giving A,E,B,C.
        QTest::newRow("déplacer sur une case pleine pousse vers le haut")
            << "A,B,C|D,E||" << "D 2 2 1 2" << "A,E,B,C|D||" << "";
        QTest::newRow("déplacer vers le haut dans la même pile")
            << "A,B,C,D,E|||" << "D 1 2 1 4" << "A,C,B,D,E|||" << "";
        // Moving down: E leaves level 5 for level 2, and B, C and D each shift up one.
        QTest::newRow("déplacer vers le bas dans la même pile")
            << "A,B,C,D,E|||" << "D 1 5 1 2" << "A,E,B,C,D|||" << "";
        // Level 4 of a three-high pile is just above its top, so A ends last: B,C,A.
        QTest::newRow("déplacer au sommet de sa propre pile")
            << "A,B,C|||" << "D 1 1 1 4" << "B,C,A|||" << "";
        // With 3 piles, column 4 is "Pas rangées".
        QTest::newRow("déplacer vers les pas rangées")
            << "A,B|||X" << "D 1 2 4 2" << "A|||X,B" << "";
        // Pile 2 already holds 20 supers, so the move is refused with a message and Modifiee stays
        // false.
        QTest::newRow("pile pleine refusée")
            << "A|1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20||" << "D 1 1 2 20" << "A|1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20||"
            << Hausses::MessagePilePleine();
        // Level 2 of the empty pile 3 would leave level 1 empty under it, so the move is refused.
        QTest::newRow("de bas en haut")
            << "A,B|C||" << "D 1 2 3 2" << "A,B|C||" << Hausses::MessageBasEnHaut();
        QTest::newRow("ajouter 2 hausses") << "H9.1.1|||" << "A 1 2" << "H9.1.1,H9.1.2,H9.1.3|||" << "";
        // H9.1.5 is already in "Pas rangées", so the two new names skip it: H9.1.4 and H9.1.6.
        QTest::newRow("recompléter près d'un nom en service")
            << "H9.1.1,H9.1.2,H9.1.3|||H9.1.5" << "A 1 2" << "H9.1.1,H9.1.2,H9.1.3,H9.1.4,H9.1.6|||H9.1.5" << "";
        // SurRuches, set below to H9.2.1, is treated as taken, so the two names added to pile 2
        // start at H9.2.2.
        QTest::newRow("un nom posé sur une ruche n'est pas refait")
            << "|||" << "A 2 2" << "|H9.2.2,H9.2.3||" << "";
        // V 1 empties pile 1 only; V 0 empties every line, "Pas rangées" included.
        QTest::newRow("vider une pile") << "A,B|C||X" << "V 1" << "|C||X" << "";
        QTest::newRow("vider tout") << "A,B|C||X" << "V 0" << "|||" << "";
        QTest::newRow("supprimer une hausse") << "A,B,C|||" << "S 1 2" << "A,C|||" << "";
        // Level 3 above a pile one high would float over an empty level 2, while level 2, just
        // above the top, is accepted.
        QTest::newRow("saisie sur une case flottante")
            << "A|||" << "T 1 3 Z" << "A|||" << Hausses::MessageBasEnHaut();
        // A name with a comma is refused without any message, since a comma would split it in the
        // stored line.
        QTest::newRow("saisie avec une virgule refusée") << "A|||" << "T 1 2 Y,Z" << "A|||" << "";
        QTest::newRow("saisie au-dessus du sommet") << "A|||" << "T 1 2 Z" << "A,Z|||" << "";
    }

    void grille()
    {
        QFETCH(QString, stock);
        QFETCH(QString, operation);
        QFETCH(QString, attendu);
        QFETCH(QString, message);
        ExploitationTest ex;
        QVERIFY(ex.prete());
        ScriptedDialogue ui;
        PoseStock(stock);
        TGrilleHausses g;
        g.DepuisStock();
        g.SurRuches = {QStringLiteral("H9.2.1")};
        const QStringList op = operation.split(QLatin1Char(' '));
        // A missing or non-numeric field gives 0, because value() returns an empty string whose
        // toInt() is 0.
        const auto n = [&op](int i) { return op.value(i).toInt(); };
        bool ok = true;
        switch (op.first().at(0).unicode()) {
        case 'D': ok = g.Deplace(n(1), n(2), n(3), n(4)); break;
        case 'A': ok = g.AjouterCellules(n(1), n(2)) > 0; break;
        // V has no result, so ok stays true and the grid is expected to be marked modified.
        case 'V': n(1) == 0 ? g.ViderTout() : g.ViderPile(n(1)); break;
        case 'S': ok = g.Supprime(n(1), n(2)); break;
        case 'T': ok = g.Saisit(n(1), n(2), op.value(3)); break;
        }
        QCOMPARE(ui.dernierTexte(), message);
        // Modifiee must follow the success of the operation: a refused operation leaves the grid
        // unmarked.
        QCOMPARE(g.Modifiee, ok);
        // Nothing reaches the stock before "Sauver".
        QCOMPARE(StockRelu(), stock);
        // VersStock writes the grid to the stock and clears Modifiee.
        g.VersStock();
        QVERIFY(!g.Modifiee);
        QCOMPARE(StockRelu(), attendu);
    }

    // "Remplir tout" on three piles: 20 names a pile, level 1 at the floor,
    // "Pas rangées" untouched.
    void remplirTout()
    {
        ExploitationTest ex;
        QVERIFY(ex.prete());
        TS().PrefixeNomHausses = QStringLiteral("H");
        PoseStock(QStringLiteral("|||P"));
        TGrilleHausses g;
        g.DepuisStock();
        // Column 0 means every pile; each pile stops at 20 levels, so 25 asked gives 3 × 20 = 60,
        // not 75.
        QCOMPARE(g.AjouterCellules(0, 25), 60);
        QCOMPARE(g.Cellule(1, 1), QStringLiteral("H.1.1"));
        QCOMPARE(g.Cellule(3, 20), QStringLiteral("H.3.20"));
        // There is no level 21, so the cell reads empty.
        QCOMPARE(g.Cellule(2, 21), QString());
        QCOMPARE(g.Colonnes.last(), QStringList{QStringLiteral("P")});
        g.VersStock();
        QCOMPARE(Hausses::Ligne(1).size(), 20);
    }

    void liste_data()
    {
        QTest::addColumn<QString>("stock");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("vide") << "|||" << "";
        // Each non-empty line's last name is its top; the three lines carry no other names, so
        // only the top section is written. Entries end in "\r".
        QTest::newRow("sommets seuls") << "A||B|" << "--- Sommets de piles ---\rA\rB\r";
        // Tops C, D and F come first, F being the top of "Pas rangées". The others follow from the
        // top downward, B then A, and then E, after an empty line.
        QTest::newRow("sommets et autres")
            << "A,B,C|D||E,F"
            << "--- Sommets de piles ---\rC\rD\rF\r\r----- Autres hausses -----\rB\rA\rE\r";
    }

    void liste()
    {
        QFETCH(QString, stock);
        QFETCH(QString, attendu);
        ExploitationTest ex;
        QVERIFY(ex.prete());
        PoseStock(stock);
        QCOMPARE(Hausses::Liste(), attendu);
    }

    // Names are compared whole: taking H9.1.1 leaves H9.1.12, and only the
    // first occurrence goes.
    void enlever()
    {
        ExploitationTest ex;
        QVERIFY(ex.prete());
        // H.1.2 is both in pile 2 and in pile 3; only the first, in pile 2, is removed. H.9
        // matches no whole name, so Enlever returns false.
        PoseStock(QStringLiteral("H9.1.12,H9.1.1|H.1.1,H.1.2,H.1.3|H.1.2|"));
        QVERIFY(Hausses::Enlever(QStringLiteral("H9.1.1")));
        QVERIFY(Hausses::Enlever(QStringLiteral("H.1.2")));
        QVERIFY(!Hausses::Enlever(QStringLiteral("H.9")));
        QCOMPARE(StockRelu(), QStringLiteral("H9.1.12|H.1.1,H.1.3|H.1.2|"));
    }

    void ajoutePasRangee()
    {
        ExploitationTest ex;
        QVERIFY(ex.prete());
        // Three lines: two piles, the first holding H9.1.12, then "Pas rangées" holding H9.1.12.
        PoseStock(QStringLiteral("H9.1.12||H9.1.12"));
        {
            // "H9.1.1" is not "H9.1.12": nothing asked.
            ScriptedDialogue ui;
            // Empty names between commas are skipped, so only H9.1.1 is added and the count is 1.
            QCOMPARE(Hausses::AjoutePasRangee(QStringLiteral("H9.1.1,,")), 1);
            QVERIFY(ui.echanges().isEmpty());
        }
        {
            ScriptedDialogue ui;
            // H9.1.12 is asked about and refused (Non), and H9.1.1, added just before, is asked
            // about and accepted (Oui). With only two answers queued, the second SansNom is added
            // without a question, so 3 names are added.
            ui.repond(RepNon);
            ui.repond(RepOui);
            QCOMPARE(Hausses::AjoutePasRangee(QStringLiteral("H9.1.12,H9.1.1,SansNom,SansNom")), 3);
            QCOMPARE(ui.echanges(QStringLiteral("Message")).first().text,
                     QStringLiteral("Une hausse \"H9.1.12\" est déjà remisée..\rL'ajouter quand même ?"));
        }
        QCOMPARE(StockRelu(), QStringLiteral("H9.1.12||H9.1.12,H9.1.1,H9.1.1,SansNom,SansNom"));
        // Full at 20.
        QStringList vingt;
        for (int i = 1; i <= 20; ++i)
            vingt << QString::number(i);
        PoseStock(QStringLiteral("||") + vingt.join(QLatin1Char(',')));
        ScriptedDialogue ui;
        // "Pas rangées" already holds 20 names, so nothing is added, the count is 0 and the
        // pile-full message is shown.
        QCOMPARE(Hausses::AjoutePasRangee(QStringLiteral("Z")), 0);
        QCOMPARE(ui.dernierTexte(), Hausses::MessagePilePleine());
        QCOMPARE(Hausses::Ligne(2).size(), 20);
    }

    void nombreDePiles_data()
    {
        QTest::addColumn<QString>("stock");
        QTest::addColumn<int>("piles");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("attendu");
        // Going down to one pile keeps A, and the names of the dropped piles, B then C,D, move
        // into "Pas rangées".
        QTest::newRow("moins de piles") << "A|B|C,D|" << 1 << true << "A|B,C,D";
        // "A|B|" is 2 piles plus an empty "Pas rangées"; 4 piles add two empty lines before it.
        QTest::newRow("plus de piles") << "A|B|" << 4 << true << "A|B|||";
        QTest::newRow("pas rangées non vide") << "A|B|X" << 1 << false << "A|B|X";
        QStringList vingt;
        for (int i = 1; i <= 20; ++i)
            vingt << QString::number(i);
        // The second pile holds 21 names, more than the 20 "Pas rangées" can take, so the change
        // is refused and the stock is unchanged.
        QTest::newRow("trop pour les pas rangées") << "A|" + vingt.join(QLatin1Char(',')) + ",B|" << 1 << false
                                                   << "A|" + vingt.join(QLatin1Char(',')) + ",B|";
    }

    void nombreDePiles()
    {
        QFETCH(QString, stock);
        QFETCH(int, piles);
        QFETCH(bool, ok);
        QFETCH(QString, attendu);
        ExploitationTest ex;
        QVERIFY(ex.prete());
        PoseStock(stock);
        ScriptedDialogue ui;
        QCOMPARE(Hausses::ChangeNombrePiles(piles), ok);
        // A refusal is the only case where a message reaches the dialogue.
        QCOMPARE(!ui.echanges().isEmpty(), !ok);
        QCOMPARE(StockRelu(), attendu);
        // Back to more piles: the dropped lines come back empty.
        if (ok && piles == 1) {
            // In the one row that reaches this line, attendu "A|B,C,D" does not end with '|', so
            // growing back to 3 piles is expected to return false.
            QVERIFY(Hausses::ChangeNombrePiles(3) == attendu.endsWith(QLatin1Char('|')));
        }
    }

    void libellesNiveaux_data()
    {
        QTest::addColumn<int>("niveau");
        QTest::addColumn<QString>("libelle");
        QTest::newRow("1") << 1 << "1 ( Base )";
        // The expected heights follow (n - 1) × 17 cm: level 6 is 85 cm, and from level 7 (102 cm)
        // they are given in metres with a decimal comma, as in 1,02 m, 1,7 m or 3,23 m.
        QTest::newRow("2") << 2 << "2 (17 cm)";
        QTest::newRow("6") << 6 << "6 (85 cm)";
        QTest::newRow("7") << 7 << "7 (1,02 m)";
        QTest::newRow("11") << 11 << "11 (1,7 m)";
        QTest::newRow("20") << 20 << "20 (3,23 m)";
    }

    void libellesNiveaux()
    {
        QFETCH(int, niveau);
        QFETCH(QString, libelle);
        QCOMPARE(Hausses::LibelleNiveau(niveau), libelle);
    }

    void commande()
    {
        ExploitationTest ex;
        QVERIFY(ex.prete());
        // A quote in the prefix checks the escaping of the JSON output: H"9 must come out as
        // "H\"9".
        TS().PrefixeNomHausses = QStringLiteral("H\"9");
        PoseStock(QStringLiteral("H9.1.1,H9.1.2||H9.417"));
        // Saving and then resetting the in-memory settings makes CommandeHausses read everything
        // from the files.
        SauveConfig();
        ReinitialiseTS();
        QString sortie, erreurs;
        QTextStream out(&sortie), err(&erreurs);
        QCOMPARE(CommandeHausses({QStringLiteral("--data"), RacineDonnees()}, ex.chemin(QStringLiteral("prog/Exe")), out, err), 0);
        // "H9.1.1,H9.1.2||H9.417" is two piles, the second one empty, then "Pas rangées" with
        // H9.417.
        QCOMPARE(sortie, QStringLiteral("{\"prefixe\": \"H\\\"9\", \"gestion\": true, \"piles\": [[\"H9.1.1\", \"H9.1.2\"], []], "
                                        "\"pasRangees\": [\"H9.417\"]}\n"));
        QVERIFY(erreurs.isEmpty());
        sortie.clear();
        // A folder with no data gives exit code 1, one error line and nothing on the output.
        QCOMPARE(CommandeHausses({QStringLiteral("--data"), ex.chemin(QStringLiteral("rien"))}, QString(), out, err), 1);
        QCOMPARE(erreurs.count(QLatin1Char('\n')), 1);
        QVERIFY(sortie.isEmpty());
    }
};

TAVORIN_TEST(TestStockHausses)
#include "TestStockHausses.moc"
