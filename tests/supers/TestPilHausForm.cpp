// The supers window offscreen: its caption, labels and colours, a move,
// and "Sauver" writing the stock.
#include "Exploitation.h"
#include "ScriptedDialogue.h"
#include "TestRegistry.h"
#include "settings/Config.h"
#include "supers/PilHausForm.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTest>

class TestPilHausForm : public QObject {
    Q_OBJECT
private slots:
    void grille()
    {
        ExploitationTest ex;
        QVERIFY(ex.prete());
        ScriptedDialogue ui;
        // Two piles with three lines in Piles: "A,B" and an empty line are the piles and "X" is
        // "Pas rangées". That gives 4 table columns: the level labels, the two piles and "Pas
        // rangées".
        TS().ColonnesDeHaussses = 2;
        TS().Piles = {QStringLiteral("A,B"), QString(), QStringLiteral("X")};
        TPilHausForm f;
        f.Prepare();
        QCOMPARE(f.windowTitle(), QStringLiteral("Remisage des hausses sur 2 piles"));
        auto* t = f.findChild<QTableWidget*>();
        QVERIFY(t);
        QCOMPARE(t->columnCount(), 4);
        QCOMPARE(t->item(0, 3)->text(), QStringLiteral("Pas rangées"));
        // Level 1 is at the bottom row: level n sits at row 21 - n, so "A", first in its line, is
        // at row 20 and "B" is one row up at 19.
        QCOMPARE(t->item(20, 0)->text(), QStringLiteral("1 ( Base )"));
        QCOMPARE(t->item(20, 1)->text(), QStringLiteral("A"));
        QCOMPARE(t->item(19, 1)->text(), QStringLiteral("B"));
        // The filled cell of pile 1 is expected yellow, the "Pas rangées" cell holding "X"
        // 0xFF8080, and the empty cell of pile 2 white.
        QCOMPARE(t->item(20, 1)->background().color(), QColor(Qt::yellow));
        QCOMPARE(t->item(20, 3)->background().color(), QColor(0xFF, 0x80, 0x80));
        QCOMPARE(t->item(20, 2)->background().color(), QColor(Qt::white));
        // B moves from pile 1 level 2 to pile 2 level 1, and after Affiche it shows at row 20,
        // column 2.
        QVERIFY(f.Grille().Deplace(1, 2, 2, 1));
        f.Affiche();
        QCOMPARE(t->item(20, 2)->text(), QStringLiteral("B"));
        auto* sauver = f.findChild<QPushButton*>();
        QVERIFY(sauver->isEnabled());
        f.Sauver();
        QVERIFY(!sauver->isEnabled());
        // Piles is emptied first so that the comparison sees what Sauver wrote to the file, not
        // what was left in memory.
        TS().Piles.clear();
        ChargeConfig();
        QCOMPARE(TS().Piles.mid(0, 3), QStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("X")}));
    }
};

TAVORIN_TEST(TestPilHausForm)
#include "TestPilHausForm.moc"
