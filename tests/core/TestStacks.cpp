// The typed stacks and their stream forms.
#include "TestRegistry.h"
#include "core/WordStack.h"
#include "core/WordString.h"

#include <QTest>

using Mots = QList<quint16>;

namespace {

// Builds a stack by setting Items directly, so each test starts from a known content without
// depending on Insert.
TWordStack Pile(const Mots& items)
{
    TWordStack s;
    s.Items = items;
    return s;
}

} // namespace

class TestStacks : public QObject {
    Q_OBJECT
private slots:
    void insertion()
    {
        TWordStack s = Pile({10, 30});
        // The value goes before the item at the index, so 20 lands between 10 and 30.
        s.Insert(20, 1);
        s.Insert(40, 3);    // at Count: appended
        s.Insert(99, 7);    // beyond: ignored
        s.Insert(5, 0);
        QCOMPARE(s.Items, Mots({5, 10, 20, 30, 40}));

        TWordStack o;
        // InsertOrd keeps the items ascending and drops repeats: 3 and 9 are given twice and
        // stored once.
        for (quint16 w : {7, 3, 9, 3, 1, 9, 8, 0})
            o.InsertOrd(w);
        QCOMPARE(o.Items, Mots({0, 1, 3, 7, 8, 9}));
    }

    void suppression_data()
    {
        QTest::addColumn<Mots>("items");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("n");
        QTest::addColumn<Mots>("reste");
        // When n equals Count the whole stack is cleared, even with an index out of range. An n
        // above Count deletes nothing, and a run past the end stops at the end.
        QTest::newRow("n egal au compte, index hors pile") << Mots{1, 2, 3} << 5 << 3 << Mots{};
        QTest::newRow("n au-dela du compte") << Mots{1, 2, 3} << 0 << 4 << Mots{1, 2, 3};
        QTest::newRow("milieu") << Mots{1, 2, 3, 4} << 1 << 2 << Mots{1, 4};
        QTest::newRow("deborde la fin") << Mots{1, 2, 3, 4} << 3 << 2 << Mots{1, 2, 3};
        QTest::newRow("index hors pile") << Mots{1, 2, 3} << 7 << 1 << Mots{1, 2, 3};
        QTest::newRow("un seul") << Mots{1, 2, 3} << 0 << 1 << Mots{2, 3};
    }
    void suppression()
    {
        QFETCH(Mots, items);
        QFETCH(int, index);
        QFETCH(int, n);
        QFETCH(Mots, reste);
        TWordStack s = Pile(items);
        s.Delete(index, n);
        QCOMPARE(s.Items, reste);
    }

    void recherches()
    {
        TWordStack vide;
        // On an empty stack Last and Max give 0, and DeleteLast leaves the count at 0.
        QCOMPARE(vide.Last(), quint16(0));
        QCOMPARE(vide.Max(), quint16(0));
        vide.DeleteLast();
        QCOMPARE(vide.Count(), 0);

        TWordStack s = Pile({100, 200, 205, 50});
        QCOMPARE(s.Last(), quint16(50));
        QCOMPARE(s.Max(), quint16(205));
        QVERIFY(s.Existe(205));
        QVERIFY(!s.Existe(201));
        // The first item close enough wins, not the closest.
        quint16 w = 203;
        // 205 is 2 from 203 and 200 is 3 from it, yet 200 is returned because it comes first
        // within the tolerance.
        QVERIFY(s.Ajuste(w, 3));
        QCOMPARE(w, quint16(200));
        w = 150;
        // 150 is 50 from both 100 and 200, beyond the tolerance of 10, so the call fails and w
        // keeps 150.
        QVERIFY(!s.Ajuste(w, 10));
        QCOMPARE(w, quint16(150));
        w = 50;
        // A tolerance of 0 still matches an item that is exactly equal.
        QVERIFY(s.Ajuste(w, 0));

        TWordStack d = Pile({0, 5, 65535});
        // Shifts wrap modulo 65536: 0-1 gives 65535 and 65535-1 gives 65534; a later shift of
        // 65537 acts as +1 and restores the start.
        d.Decale(-1);
        QCOMPARE(d.Items, Mots({65535, 4, 65534}));
        d.Decale(65537);
        QCOMPARE(d.Items, Mots({0, 5, 65535}));
    }

    void fluxMots()
    {
        ByteWriter w;
        Pile({1, 0x1234, 0xFFFF}).SaveToStream(w);
        // A two-byte count comes first, low byte first, then each word low byte first, so 0x1234
        // is written 34 12.
        QCOMPARE(w.data(), QByteArray("\x03\x00\x01\x00\x34\x12\xFF\xFF", 8));
        // An empty stack writes only its zero count. The 0xBEEF after it checks that reading stops
        // exactly at the end of each stack.
        Pile({}).SaveToStream(w);
        w.u16(0xBEEF);

        ByteReader r(w.data());
        // s starts with two 9s to show that loading replaces the items rather than adding to them.
        TWordStack s = Pile({9, 9});
        s.LoadFromStream(r);
        QCOMPARE(s.Items, Mots({1, 0x1234, 0xFFFF}));
        s.LoadFromStream(r);          // count 0: nothing more is read
        QCOMPARE(s.Count(), 0);
        QCOMPARE(r.u16(), quint16(0xBEEF));
        QVERIFY(r.ok());
    }

    void fluxMotsTronque_data()
    {
        QTest::addColumn<QByteArray>("octets");
        QTest::addColumn<Mots>("lus");
        // On short input the words read in full are kept and the reader reports failure. A count
        // of 65535 followed by a single word yields just that word.
        QTest::newRow("un mot de moins") << QByteArray("\x03\x00\x01\x00\x02\x00", 6) << Mots{1, 2};
        QTest::newRow("mot coupe") << QByteArray("\x03\x00\x01\x00\x02", 5) << Mots{1};
        QTest::newRow("compte enorme") << QByteArray("\xFF\xFF\x07\x00", 4) << Mots{7};
        QTest::newRow("compte coupe") << QByteArray("\x03", 1) << Mots{};
    }
    void fluxMotsTronque()
    {
        QFETCH(QByteArray, octets);
        QFETCH(Mots, lus);
        ByteReader r(octets);
        TWordStack s;
        s.LoadFromStream(r);
        QCOMPARE(s.Items, lus);
        QVERIFY(!r.ok());
    }

    void fluxMotsLimiteA65535()
    {
        TWordStack s;
        // Of 70000 items only the first 65535 are written (2 + 2*65535 bytes), so the 8 placed
        // last is lost on reading.
        s.Items.fill(7, 70000);
        s.Items.last() = 8;
        ByteWriter w;
        s.SaveToStream(w);
        QCOMPARE(w.size(), 2 + 2 * 65535);
        ByteReader r(w.data());
        TWordStack relu;
        relu.LoadFromStream(r);
        QCOMPARE(relu.Count(), 65535);
        QVERIFY(!relu.Existe(8));
        QVERIFY(r.ok() && r.atEnd());
    }

    void doubleMots()
    {
        TDWordStack s;
        QVERIFY(s.Vide());
        // On an empty stack UnAdd and Precedent give 0.
        QCOMPARE(s.UnAdd(), 0u);
        QCOMPARE(s.Precedent(1), 0u);
        for (quint32 v : {10u, 20u, 10u, 30u})
            s.Add(v);
        // With true a value already present is not added again, so 20 is skipped and 40 goes in; a
        // plain Add keeps the second 10.
        s.Add(20, true);
        s.Add(40, true);
        QCOMPARE(s.Items, QList<quint32>({10, 20, 10, 30, 40}));
        // Existe gives the index of the first match, so 10 gives 0 despite the second 10; it gives
        // -1 when absent.
        QCOMPARE(s.Existe(10), 0);
        QCOMPARE(s.Existe(30), 3);
        QCOMPARE(s.Existe(99), -1);

        // The ring: before the first item comes the last.
        QCOMPARE(s.Precedent(20), 10u);
        // Precedent looks at the first occurrence: 10 is at index 0, so the last item, 40, comes
        // back. An absent value also gives the last item.
        QCOMPARE(s.Precedent(10), 40u);
        QCOMPARE(s.Precedent(99), 40u);

        // Only the first 10 is replaced; the one at index 2 stays.
        s.Replace(10, 11);
        QCOMPARE(s.Items, QList<quint32>({11, 20, 10, 30, 40}));
        s.ReplaceLast(41);
        // DeleteVal removes one matching item and returns false once none is left. Enleve removes
        // 11, and Delete with an index out of range changes nothing.
        QVERIFY(s.DeleteVal(10));
        QVERIFY(!s.DeleteVal(10));
        s.Enleve(11);
        s.Delete(9);
        s.Delete(-1);
        QCOMPARE(s.Items, QList<quint32>({20, 30, 41}));
        s.Delete(1);
        // UnAdd removes the last item and returns it.
        QCOMPARE(s.UnAdd(), 41u);
        QCOMPARE(s.Items, QList<quint32>({20}));
        s.Add(5);
        // ReplaceAll sets every item to the value and keeps the count.
        s.ReplaceAll(3);
        QCOMPARE(s.Items, QList<quint32>({3, 3}));

        // Snapping compares without unsigned wrap-around.
        TDWordStack p;
        p.Items = {0xFFFFFFF0u, 1000u};
        quint32 dw = 5;
        QVERIFY(!p.Ajuste(dw, 20));
        dw = 990;
        // 990 is 10 from 1000, within the tolerance, so dw snaps to 1000.
        QVERIFY(p.Ajuste(dw, 10));
        QCOMPARE(dw, 1000u);
    }

    void listeDeuxCles()
    {
        TWordString l;
        // The first text is stored without its surrounding blanks. A different text for the same
        // key is appended after one blank, with its trailing blank kept.
        l.addOrModif(5, QStringLiteral("  Acacia "));
        l.addOrModif(5, QStringLiteral("Acacia"));        // same text: left alone
        l.addOrModif(5, QStringLiteral("tardif "));
        l.addOrModif(2, QStringLiteral("Colza"));
        QCOMPARE(l.Strings, QStringList({QStringLiteral("Acacia tardif "), QStringLiteral("Colza")}));
        // maxW follows the largest first key added.
        QCOMPARE(l.maxW, quint16(5));
        QCOMPARE(l.W2S(5), QStringLiteral("Acacia tardif "));
        QCOMPARE(l.W2S(9), QString());
        // getIndex gives the line index for a key, and 0xFFFF when no line has that key.
        QCOMPARE(l.getIndex(2), quint16(1));
        QCOMPARE(l.getIndex(3), quint16(0xFFFF));

        l._add(8, 80, QStringLiteral("Tilleul"));
        // Lavande goes before Colza at index 1. An insert at 9, beyond the count, is ignored, so
        // "perdu" never appears, and ad appends to the last line.
        l._insert(1, 7, 70, QStringLiteral("Lavande"));
        l._insert(9, 1, 1, QStringLiteral("perdu"));
        l.ad(QStringLiteral(" des bois"));
        QCOMPARE(l.LastStr(), QStringLiteral("Tilleul des bois"));
        quint16 a = 0, b = 0;
        QVERIFY(l.S2W(QStringLiteral("Lavande"), a, b));
        QCOMPARE(a, quint16(7));
        QCOMPARE(b, quint16(70));
        // S2W compares case-sensitively, so "lavande" is not found.
        QVERIFY(!l.S2W(QStringLiteral("lavande"), a, b));

        // Removing a line takes its keys along; the others keep theirs.
        l._delete(1);
        l._delete(10);
        QCOMPARE(l.Count(), 3);
        // Lines added by addOrModif carry 0 as their second key.
        QCOMPARE(l.w0, QList<quint16>({5, 2, 8}));
        QCOMPARE(l.w1, QList<quint16>({0, 0, 80}));
        // NewW finds the line by its text and replaces both keys; "Ronce" has no line, so it is
        // added at the end.
        l.NewW(QStringLiteral("Colza"), 3, 33);
        l.NewW(QStringLiteral("Ronce"), 4, 44);
        QCOMPARE(l.w0, QList<quint16>({5, 3, 8, 4}));
        QCOMPARE(l.w1, QList<quint16>({0, 33, 80, 44}));
        l.DeleteLast();
        // DeleteLast removed "Ronce", and [] gives the text of a line.
        QCOMPARE(l[2], QStringLiteral("Tilleul des bois"));

        // SExiste matches whole lines only: neither a prefix nor a part inside a line is found.
        QVERIFY(l.SExiste(QStringLiteral("Acacia tardif ")));
        QVERIFY(l.SExiste(QStringLiteral("Colza")));
        QVERIFY(l.SExiste(QStringLiteral("Tilleul des bois")));
        QVERIFY(!l.SExiste(QStringLiteral("Tilleul")));
        QVERIFY(!l.SExiste(QStringLiteral("olza")));

        l._clear();
        QCOMPARE(l.Count(), 0);
        // _clear also resets maxW to 0.
        QCOMPARE(l.maxW, quint16(0));
        QVERIFY(!l.S2W(QStringLiteral("Colza"), a, b));
    }

    void listeDoubleMot()
    {
        TDWordString l;
        QVERIFY(l.Vide());
        QCOMPARE(l.LastDWord(), 0u);
        l._add(100, QStringLiteral("Reine A"));
        l._add(200, QStringLiteral("Reine B"));
        l._insert(0, 50, QStringLiteral("Essaim"));
        l.ad(QStringLiteral("2"));
        QCOMPARE(l.Strings, QStringList({QStringLiteral("Essaim"), QStringLiteral("Reine A"), QStringLiteral("Reine B2")}));
        QCOMPARE(l.dW2S(100), QStringLiteral("Reine A"));
        QCOMPARE(l.dW2S(7), QString());
        quint32 k = 0;
        // The lookup ignores case only when the third argument is true.
        QVERIFY(!l.S2dW(QStringLiteral("reine a"), k));
        QVERIFY(l.S2dW(QStringLiteral("reine a"), k, true));
        QCOMPARE(k, 100u);
        QVERIFY(l.SExiste(QStringLiteral("Reine B2")));
        QVERIFY(!l.SExiste(QStringLiteral("Reine")));
        l._delete(0);
        QCOMPARE(l.Items, QList<quint32>({100, 200}));
        // UnAdd drops the last line together with its key, so LastDWord and LastStr then give the
        // entry before it.
        QCOMPARE(l.UnAdd(), 200u);
        QCOMPARE(l.LastDWord(), 100u);
        QCOMPARE(l.LastStr(), QStringLiteral("Reine A"));
        l.DeleteLast();
        QVERIFY(l.Vide());
        QVERIFY(l.Items.isEmpty());
    }

    void fluxListe()
    {
        TDWordString l;
        l._add(7, QStringLiteral("Récolte"));
        l._add(0x01020304, QString());
        l._add(9, QStringLiteral("œuf"));
        ByteWriter w;
        l._SaveToStream(w);
        w.u8(0x5A);
        // After the count come the keys, four bytes each with the low byte first. Next is a
        // two-byte length of all the text, 16 here (7+2 + 2 + 3+2), with each line ended by \r\n
        // and one byte per character, so the empty string is a bare \r\n.
        const QByteArray attendu("\x03\x00"
                                 "\x07\x00\x00\x00" "\x04\x03\x02\x01" "\x09\x00\x00\x00"
                                 "\x10\x00" "R\xE9" "colte\r\n" "\r\n" "\x9C" "uf\r\n" "\x5A", 33);
        QCOMPARE(w.data(), attendu);

        TDWordString relu;
        // The old entry must be gone after loading; the 0x5A read afterwards shows the load
        // consumed exactly the saved bytes.
        relu._add(1, QStringLiteral("ancien"));
        ByteReader r(w.data());
        relu._LoadFromStream(r);
        QVERIFY(r.ok());
        QCOMPARE(relu.Strings, l.Strings);
        QCOMPARE(relu.Items, l.Items);
        QCOMPARE(r.u8(), quint8(0x5A));
    }

    void fluxListeTronque_data()
    {
        QTest::addColumn<QByteArray>("octets");
        QTest::addColumn<QStringList>("lignes");
        QTest::addColumn<QList<quint32>>("cles");
        const QByteArray entier("\x02\x00" "\x07\x00\x00\x00" "\x08\x00\x00\x00"
                                "\x0A\x00" "abc\r\n" "defg\r\n", 23);
        // 19 bytes end two characters into "defg", so "de" is kept with key 8. At 17 bytes the
        // first line is complete and only key 7 survives. Without text, no key is kept.
        QTest::newRow("texte coupe") << entier.left(19) << QStringList{"abc", "de"} << QList<quint32>{7, 8};
        QTest::newRow("texte coupe apres une ligne") << entier.left(17) << QStringList{"abc"} << QList<quint32>{7};
        QTest::newRow("sans texte") << entier.left(10) << QStringList{} << QList<quint32>{};
        QTest::newRow("cles coupees") << entier.left(7) << QStringList{} << QList<quint32>{};
        // In every row the old "ancien" entry is gone and the reader reports failure.
        QTest::newRow("compte enorme") << QByteArray("\xFF\xFF\x01\x00\x00\x00", 6) << QStringList{}
                                       << QList<quint32>{};
    }
    void fluxListeTronque()
    {
        QFETCH(QByteArray, octets);
        QFETCH(QStringList, lignes);
        QFETCH(QList<quint32>, cles);
        TDWordString l;
        l._add(1, QStringLiteral("ancien"));
        ByteReader r(octets);
        l._LoadFromStream(r);
        QVERIFY(!r.ok());
        QCOMPARE(l.Strings, lignes);
        QCOMPARE(l.Items, cles);
    }

    void fluxListeTropLongue()
    {
        // Only whole lines that fit the counted string are kept, each with
        // its own key.
        TDWordString l;
        // Two lines of 40000 characters with their line ends need 80004 bytes, more than a
        // two-byte length can hold, yet the stream reads back cleanly to its end.
        l._add(1, QString(40000, QLatin1Char('a')));
        l._add(2, QString(40000, QLatin1Char('b')));
        ByteWriter w;
        l._SaveToStream(w);
        ByteReader r(w.data());
        TDWordString relu;
        relu._LoadFromStream(r);
        QVERIFY(r.ok() && r.atEnd());
        QCOMPARE(relu.Items, QList<quint32>({1}));
        QCOMPARE(relu.Strings, QStringList({l.Strings.first()}));
    }
};

TAVORIN_TEST(TestStacks)
#include "TestStacks.moc"
