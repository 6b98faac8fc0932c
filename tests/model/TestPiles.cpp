// The apiary's visit dates, its change log and the feeding lines.
#include "Jours.h"
#include "ScriptedDialogue.h"
#include "TestRegistry.h"
#include "model/DateStack.h"
#include "model/ModiStack.h"
#include "model/NourStack.h"
#include "model/Vocabulaires.h"

#include <QTest>

class TestPiles : public QObject {
    Q_OBJECT
private slots:
    void datesEnOrdre()
    {
        TDateStack s;
        // PlaceEnOrdre returns the index where the date ends up, oldest first: 2024-06-01 goes in
        // front of 2025-06-10.
        QCOMPARE(s.PlaceEnOrdre(J(2025, 6, 10)), 0);
        QCOMPARE(s.PlaceEnOrdre(J(2024, 6, 1)), 0);
        QCOMPARE(s.PlaceEnOrdre(J(2025, 6, 12)), 2);
        // A date already held is not added again; its index, 1, comes back and Count stays 3.
        QCOMPARE(s.PlaceEnOrdre(J(2025, 6, 10)), 1);
        QCOMPARE(s.Count(), 3);
        QCOMPARE(s.DateToId(J(2025, 6, 12)), 2);
        // An absent date gives 0xFFFF rather than -1.
        QCOMPARE(s.DateToId(J(2025, 6, 11)), 0xFFFF);
        QCOMPARE(s.NbAnnees(), 2);
        QCOMPARE(s.GetLastAnPrec(), -1); // index 0 is never given
        s.Insert(J(2023, 1, 5), 0);
        // With 2023, 2024 and 2025 held, the 2024 date, last before 2025, now sits at index 1 and
        // is returned.
        QCOMPARE(s.GetLastAnPrec(), 1);
        // Day/month, oldest first, one space apart, year left out.
        QCOMPARE(s.ListeSimp(), QStringLiteral("5/1 1/6 10/6 12/6"));
        // DeleteOld reports a removal and here keeps only the two 2025 dates.
        QVERIFY(s.DeleteOld());
        QCOMPARE(s.Items, (QList<TJourDate>{J(2025, 6, 10), J(2025, 6, 12)}));

        TDateStack l;
        // The text is split at spaces and tabs; 0/4 (day zero), x and 1/2/3 are dropped and the
        // rest land sorted.
        l.PlaceListe(QStringLiteral("12/5 3/4\t0/4 x 1/2/3 7/6"));
        // Dates read this way carry no year: each is the day plus 32 times the month, so 3/4 is 3
        // + 128 = 131.
        QCOMPARE(l.Items, (QList<TJourDate>{TJourDate(3 + 32 * 4), TJourDate(12 + 32 * 5), TJourDate(7 + 32 * 6)}));
    }

    void datesNettoyees()
    {
        ScriptedDialogue ui;
        TDateStack s;
        s.Items = {J(2018, 1, 1), J(2025, 6, 1), TJourDate(J(2025, 0, 3))};
        // CleanUp(true) removes the 2018 date and the one with month 0, returns how many went and
        // shows one message for each.
        QCOMPARE(s.CleanUp(true), 2);
        QCOMPARE(s.Items, QList<TJourDate>{J(2025, 6, 1)});
        QCOMPARE(ui.echanges(QStringLiteral("Message")).size(), 2);
        QVERIFY(ui.echanges(QStringLiteral("Message")).first().text.endsWith(QStringLiteral(" n'est pas une date correcte")));
    }

    void listeDatesDuRucher_data()
    {
        QTest::addColumn<int>("last");
        QTest::addColumn<QString>("texte");
        QTest::newRow("derniere") << 1 << QStringLiteral("Dernière visite le 10 Juin 2025");
        QTest::newRow("date seule") << 14 << QStringLiteral("10/6");
        // Every date spelled out with its weekday, newest first; within 2025 the separator follows
        // a line break, and 2024 comes after two more breaks.
        QTest::newRow("toutes") << 255
                                << QStringLiteral("mar  10 Juin 2025\r,dim  1er Juin 2025\r\r\rsam  1er Juin 2024");
    }
    void listeDatesDuRucher()
    {
        QFETCH(int, last);
        QFETCH(QString, texte);
        TDateStack s;
        // An empty stack gives this sentence whatever last is.
        QCOMPARE(s.ListeDates(QStringLiteral(","), last), QStringLiteral("Aucune visite antérieure à 2025"));
        s.Items = {J(2024, 6, 1), J(2025, 6, 1), J(2025, 6, 10)};
        QCOMPARE(s.ListeDates(QStringLiteral(","), last), texte);
    }

    void fluxDates()
    {
        TDateStack s;
        s.Items = {J(2025, 6, 1), J(2025, 6, 10)};
        ByteWriter w;
        s.SaveToStream(w);
        // A 16-bit count, 2 written as 02 00, then two bytes per date; the two dates differ by 9
        // in their first byte, as 10 June and 1 June do.
        QCOMPARE(w.data().toHex(), QByteArray("0200c132ca32"));
        ByteReader r(w.data());
        TDateStack lu;
        QVERIFY(lu.LoadFromStream(r));
        QCOMPARE(lu.Items, s.Items);
    }

    void journalDesModifications()
    {
        TModiStack m;
        m.Place(J(2025, 6, 1), QStringLiteral("R1"), QLatin1Char('c'));
        m.Place(J(2025, 6, 10), QStringLiteral("R2"), QLatin1Char('x'));
        // Same date and same action merge: R3 joins R1's entry and the action turns plural.
        m.Place(J(2025, 6, 1), QStringLiteral("R3"), QLatin1Char('c'));
        m.Place(J(2025, 6, 5), QStringLiteral("R4"), QLatin1Char('e'));
        QCOMPARE(m.Count(), 3);
        // Entries are kept newest first.
        QCOMPARE(m.Dates, (QList<TJourDate>{J(2025, 6, 10), J(2025, 6, 5), J(2025, 6, 1)}));
        TModif c = m.vGet(2);
        QCOMPARE(c.Ruche, QStringLiteral("R1, R3"));
        QCOMPARE(c.Act, QStringLiteral("créées"));
        QCOMPARE(c.Dat, QStringLiteral("1/6"));
        QCOMPARE(c.LaDate, QStringLiteral("1er Juin 2025"));
        QCOMPARE(m.vGet(1).Act, QStringLiteral("enlevée"));

        // Delete(0) drops the newest entry; an index past the end, 7, changes nothing.
        m.Delete(0);
        QCOMPARE(m.Count(), 2);
        QCOMPARE(m.vGet(0).Ruche, QStringLiteral("R4"));
        QCOMPARE(m.vGet(1).Ruche, QStringLiteral("R1, R3"));
        m.Delete(7);
        QCOMPARE(m.Count(), 2);

        // Once the log holds a destruction, "enlevée" is no longer shown.
        m.Place(J(2020, 9, 21), QStringLiteral("R8, R9"), QLatin1Char('d'));
        m.Place(J(2020, 9, 22), QStringLiteral("R5"), QLatin1Char('d'));
        m.Place(J(2025, 6, 2), QStringLiteral("?"), QLatin1Char('i'));
        // Index 0 is now R4's 'e' entry of 5 June.
        QCOMPARE(m.vGet(0).Act, QString());
        QCOMPARE(m.vGet(m.Count() - 1).Act, QStringLiteral("détruites ou exportées"));
        QCOMPARE(m.vGet(m.Count() - 2).Act, QStringLiteral("détruite"));
        // The 'i' entry with hive "?" gives an empty hive and action.
        const TModif inconnue = m.vGet(1);
        QVERIFY(inconnue.Ruche.isEmpty() && inconnue.Act.isEmpty());

        ByteWriter w;
        m.SaveToStream(w);
        ByteReader r(w.data());
        TModiStack lu;
        // The whole stream is consumed, and dates, actions and slm come back equal.
        QVERIFY(lu.LoadFromStream(r));
        QVERIFY(r.atEnd());
        QCOMPARE(lu.Dates, m.Dates);
        QCOMPARE(lu.Actions, m.Actions);
        QCOMPARE(lu.slm, m.slm);

        QVERIFY(lu.DeleteOld());
        // Only the two 2020 entries go, leaving the three of 2025.
        QCOMPARE(lu.Count(), 3);
        ByteWriter vide;
        TModiStack().SaveToStream(vide);
        // An empty log writes just two zero bytes.
        QCOMPARE(vide.data(), QByteArray(2, '\0'));
    }

    void nourrissements()
    {
        TNourStack n(ListeNourritures());
        n.AddOrComplete(J(2025, 6, 1), 2, 5, 0, QStringLiteral("1/6 Bois"), QStringLiteral("R1"));
        // Same date, numbers and label as an existing line: the hive is added there, in front of
        // the earlier one, giving R2 then R1.
        n.AddOrComplete(J(2025, 6, 1), 2, 5, 0, QStringLiteral("1/6 Bois"), QStringLiteral("R2"));
        // A different last number starts a line of its own.
        n.AddOrComplete(J(2025, 6, 1), 2, 5, 1, QStringLiteral("1/6 Bois"), QStringLiteral("R3"));
        n.AddOrComplete(J(2025, 6, 1), 3, 0, 0, QStringLiteral("1/6 Pré"), QStringLiteral("R4"));
        QCOMPARE(n.Count(), 3);
        QCOMPARE(n.Lignes[0], u"1/6 Bois² R2 ,R1²5l sirop léger²"_qs);
        QCOMPARE(n.Lignes[1], u"1/6 Bois² R3²5kg candi²"_qs);
        // Parts are joined by ²; this line has no food text after its hive.
        QCOMPARE(n.Lignes[2], u"1/6 Pré² R4²"_qs);
    }
};

TAVORIN_TEST(TestPiles)
#include "TestPiles.moc"
