// The order of an apiary's hives: names placed one by one, and the hives of
// a file placed all at once, which must come out exactly as one by one,
// names that the order does not rank consistently included.
#include "Jours.h"
#include "TestRegistry.h"
#include "model/Figure.h"
#include "model/OBox.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// The hives named noms, each telling its place in noms by its x.
QList<TFigure*> Ruches(const QStringList& noms)
{
    QList<TFigure*> l;
    for (int i = 0; i < noms.size(); ++i) {
        auto* F = new TFigure;
        F->NomR = noms.at(i);
        F->Pos = QPoint(i, 0);
        l.append(F);
    }
    return l;
}

// Each hive placed on its own, as a file was read before: PlaceEnOrdre,
// then Ajoute for a name too short for the order.
void UnParUn(TRuchesStack& s, const QList<TFigure*>& l)
{
    for (TFigure* F : l)
        if (s.PlaceEnOrdre(F) < 0)
            s.Ajoute(F);
}

// The places in the list read of the hives, in the stack's order.
QList<int> Places(const TRuchesStack& s)
{
    QList<int> p;
    for (const TFigure* F : s.Items)
        p.append(F->Pos.x());
    return p;
}

QStringList Noms(const TRuchesStack& s)
{
    QStringList n;
    for (const TFigure* F : s.Items)
        n.append(F->NomR);
    return n;
}

// Names of every kind the order meets: numbers on one to four digits,
// leading zeros and blanks, one-character names, names compared as texts
// (a letter second), accents, signs.
const QStringList Vivier = {
    QStringLiteral("A1"),  QStringLiteral("A2"),   QStringLiteral("A10"),  QStringLiteral("A100"),
    QStringLiteral("A1000"), QStringLiteral("A01"), QStringLiteral("A 5"), QStringLiteral("B1"),
    QStringLiteral("B9"),  QStringLiteral("B10"),  QStringLiteral("C2"),   QStringLiteral("Z"),
    QStringLiteral("9"),   QStringLiteral("AR1"),  QStringLiteral("Ar1"),  QStringLiteral("Reine"),
    QStringLiteral("É1"),  QStringLiteral("é12"),  QStringLiteral("A:1"),  QStringLiteral("A;"),
    QStringLiteral("a1"),  QStringLiteral("b9"),   QStringLiteral("C"),    QStringLiteral("~X"),
    QStringLiteral("N-3"), QStringLiteral("N3b"),  QStringLiteral("7z"),   QStringLiteral("Ruchette 4")};

} // namespace

class TestOrdreRuches : public QObject {
    Q_OBJECT
private slots:
    // Known orders, and the same from one placement at once. An empty
    // expected order: only the same as one by one (names compared as texts
    // follow the locale).
    void ordreDesRuchesLues_data()
    {
        QTest::addColumn<QStringList>("lus");
        QTest::addColumn<QStringList>("ordre");
        QTest::newRow("deja en ordre") << QStringList{"C2", "B10", "B9", "A1"} << QStringList{"C2", "B10", "B9", "A1"};
        QTest::newRow("a l'envers") << QStringList{"A1", "B9", "B10", "C2"} << QStringList{"C2", "B10", "B9", "A1"};
        QTest::newRow("melange") << QStringList{"B9", "C2", "A1", "B10", "A2"}
                                 << QStringList{"C2", "B10", "B9", "A2", "A1"};
        // Characters 2 to 4 hold the number: A1000 counts as 100, as A100.
        QTest::newRow("numeros longs") << QStringList{"A5", "A100", "A1000", "A99"}
                                       << QStringList{"A100", "A1000", "A99", "A5"};
        // Names of one rank keep the order they were read in.
        QTest::newRow("rangs egaux") << QStringList{"A01", "A1", "A001", "A 1"}
                                     << QStringList{"A01", "A1", "A001", "A 1"};
        // A one-character name goes at the end, and later names are still
        // compared with it.
        QTest::newRow("nom d'une lettre") << QStringList{"B2", "Z", "A1", "C", "Z9"}
                                          << QStringList{"Z9", "B2", "Z", "A1", "C"};
        QTest::newRow("noms en lettres") << QStringList{"Reine", "AR1", "B2", "Abeille", "A1", "Ruche"}
                                         << QStringList{};
        QTest::newRow("lettres puis chiffres") << QStringList{"B2", "BA", "A1", "B10", "Ab3", "C1"} << QStringList{};
        QTest::newRow("vide") << QStringList{} << QStringList{};
    }
    void ordreDesRuchesLues()
    {
        QFETCH(QStringList, lus);
        QFETCH(QStringList, ordre);
        TRuchesStack unParUn, enBloc;
        UnParUn(unParUn, Ruches(lus));
        enBloc.PlaceLues(Ruches(lus));
        QCOMPARE(Places(enBloc), Places(unParUn));
        if (!ordre.isEmpty())
            QCOMPARE(Noms(enBloc), ordre);
        QCOMPARE(enBloc.Count(), lus.size());
    }

    // Any list read, in any order, repeats included, onto an empty list or
    // one already holding hives: the same order as one by one.
    void placementEnBlocCommeUnParUn()
    {
        QRandomGenerator alea(2812);
        for (int essai = 0; essai < 3000; ++essai) {
            QStringList noms;
            const int n = int(alea.bounded(40));
            for (int i = 0; i < n; ++i)
                noms.append(Vivier.at(int(alea.bounded(int(Vivier.size())))));
            // Most files hold their hives in the list's order already.
            if (essai % 3 == 0) {
                TRuchesStack trie;
                UnParUn(trie, Ruches(noms));
                noms = Noms(trie);
            }
            const int deja = essai % 4 == 0 ? qMin<int>(3, int(noms.size())) : 0;
            const QList<TFigure*> a = Ruches(noms);
            const QList<TFigure*> b = Ruches(noms);
            TRuchesStack unParUn, enBloc;
            UnParUn(unParUn, a);
            UnParUn(enBloc, b.mid(0, deja));
            enBloc.PlaceLues(b.mid(deja));
            if (Places(enBloc) != Places(unParUn))
                QFAIL(qPrintable(QStringLiteral("%1 (%2 already listed): %3 instead of %4")
                                     .arg(noms.join(QLatin1Char(',')))
                                     .arg(deja)
                                     .arg(Noms(enBloc).join(QLatin1Char(',')), Noms(unParUn).join(QLatin1Char(',')))));
        }
    }

    // A file whose hives are not in the list's order is read into the
    // order they would take placed one by one.
    void fichierDansLeDesordre()
    {
        const QStringList ecrits = {"A1", "Reine", "C2", "Z", "B10", "B9", "AR1", "A01"};
        TOBox b;
        b.Nom = QStringLiteral("Désordre");
        for (TFigure* F : Ruches(ecrits)) {
            F->Owner = &b;
            b.Ruches.Ajoute(F);
        }
        QCOMPARE(Noms(b.Ruches), ecrits);
        QByteArray image;
        QVERIFY(b.Pack(image));

        TOBox lu;
        QVERIFY(lu.UnPack(image));
        TRuchesStack attendu;
        UnParUn(attendu, Ruches(ecrits));
        QCOMPARE(Places(lu.Ruches), Places(attendu));
        for (const TFigure* F : lu.Ruches.Items)
            QCOMPARE(F->Owner, &lu);

        // Written again, in that order, it reads back the same.
        QByteArray image2;
        QVERIFY(lu.Pack(image2));
        TOBox relu;
        QVERIFY(relu.UnPack(image2));
        QCOMPARE(Noms(relu.Ruches), Noms(lu.Ruches));
        QByteArray image3;
        QVERIFY(relu.Pack(image3));
        QCOMPARE(image3, image2);
    }
};

TAVORIN_TEST(TestOrdreRuches)
#include "TestOrdreRuches.moc"
