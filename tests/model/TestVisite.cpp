// A visit's tokens, its text as stored and its place in the hive's visits.
#include "Jours.h"
#include "ScriptedDialogue.h"
#include "TestRegistry.h"
#include "model/DateStack.h"
#include "model/VisiStack.h"

#include <QTest>

#include <memory>

// Each slot works on a TVisiStack or a lone TVisite: the tokens of the pool, the remark, how
// records share the bytes they were read from, and the stream formats of several versions.
class TestVisite : public QObject {
    Q_OBJECT

    static TVisite Visite(TJourDate d, const QString& pool = {}, const QString& rem = {})
    {
        // Clear(true) resets the visit before the date goes in dw[0], so every helper visit starts
        // from the same state.
        TVisite v;
        v.Clear(true);
        v.VisData.dw[0] = d;
        v.Pool = pool;
        v.Rem = rem;
        return v;
    }

private slots:
    void getToken_data()
    {
        QTest::addColumn<QString>("pool");
        QTest::addColumn<QString>("cle");
        QTest::addColumn<QString>("valeur");
        // A token is key, colon, value, closed by ²; hive names under A come back with a leading ~
        // when stored without one.
        QTest::newRow("noms sans reference") << u"A:Ruche1,Ruche2²"_qs << "A" << "~Ruche1,~Ruche2";
        QTest::newRow("noms en reference") << u"C:~R1,~R2²P:v²"_qs << "C" << "~R1,~R2";
        // Under G the value comes back as stored.
        QTest::newRow("autre cle sans reference") << u"G:2,8²"_qs << "G" << "2,8";
        // The last token may lack its closing ² and then runs to the end of the pool.
        QTest::newRow("dernier sans fin") << u"A:x²P:vvc"_qs << "P" << "vvc";
        QTest::newRow("absent") << u"A:x²"_qs << "M" << "";
        // A value holding "A:" is not a token A.
        QTest::newRow("cle dans une valeur") << u"D:R5: 1CC, A:x£R6²"_qs << "A" << "";
        // A key counts only at the start of the pool or right after a ²: the A: inside D's value
        // is passed over and the second A found.
        QTest::newRow("cle apres une valeur") << u"D:R5 A:x²A:R7²"_qs << "A" << "~R7";
    }
    void getToken()
    {
        QFETCH(QString, pool);
        QFETCH(QString, cle);
        QFETCH(QString, valeur);
        TVisite v = Visite(J(2025, 6, 1), pool);
        QCOMPARE(v.GetToken(cle.at(0)), valeur);
    }

    void setEtClearToken()
    {
        TVisite v = Visite(J(2025, 6, 1), u"A:r²"_qs);
        // A new key goes in front of the pool; a key already present is replaced where it stands,
        // as P:y² shows.
        v.SetToken(QLatin1Char('P'), QStringLiteral("x"));
        QCOMPARE(v.Pool, u"P:x²A:r²"_qs);
        v.SetToken(QLatin1Char('P'), QStringLiteral("y"));
        QCOMPARE(v.Pool, u"P:y²A:r²"_qs);
        v.SetToken(QLatin1Char('M'), QStringLiteral("q"));
        v.SetToken(QLatin1Char('A'), QStringLiteral("~R1,~R2"));
        QCOMPARE(v.Pool, u"M:q²P:y²A:~R1,~R2²"_qs);

        // A token D mentioning "A:" is neither replaced nor removed for A.
        TVisite d = Visite(J(2025, 6, 1), u"D:R5: A:x²"_qs);
        d.SetToken(QLatin1Char('A'), QStringLiteral("~R9"));
        // The A: inside D's value is not a token start, so SetToken adds a new A in front.
        QCOMPARE(d.Pool, u"A:~R9²D:R5: A:x²"_qs);
        d.ClearToken(QLatin1Char('A'));
        QCOMPARE(d.Pool, u"D:R5: A:x²"_qs);
        // Clearing a key no longer present leaves the pool as it is.
        d.ClearToken(QLatin1Char('A'));
        QCOMPARE(d.Pool, u"D:R5: A:x²"_qs);

        // Hive names written without "~" by older versions go too.
        TVisite l = Visite(J(2025, 6, 1), u"P:v²B:R1,R2²G:3²"_qs);
        l.ClearToken(QLatin1Char('B'));
        QCOMPARE(l.Pool, u"P:v²G:3²"_qs);
        l.ClearToken(QLatin1Char('G'));
        QCOMPARE(l.Pool, u"P:v²"_qs);
    }

    void remarque()
    {
        TVisite v;
        // Both \r\n and a lone \r become one ², and GetRem turns every ² back into \r\n, so the
        // lone \r returns as \r\n.
        v.SetRem(QStringLiteral("Calme\r\nBelle ponte\rfin"));
        QCOMPARE(v.Rem, u"Calme²Belle ponte²fin"_qs);
        QCOMPARE(v.GetRem(), QStringLiteral("Calme\r\nBelle ponte\r\nfin"));
    }

    void decoupeTexte_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("pool");
        QTest::addColumn<QString>("rem");
        // Each row gives a stored text and the pool and remark it must split into.
        QTest::newRow("vide") << "" << "" << "";
        // Two characters without ~ give nothing, while ~X gives the remark X.
        QTest::newRow("trop court") << "ab" << "" << "";
        QTest::newRow("remarque seule") << "~Bonne" << "" << "Bonne";
        QTest::newRow("remarque d'un caractere") << "~X" << "" << "X";
        // Hive references begin with "~": the separator follows a "²".
        QTest::newRow("references") << u"A:~R1,~R2²C:~R3²~Bonne ruche"_qs << u"A:~R1,~R2²C:~R3²"_qs << "Bonne ruche";
        // A ~ after the last ² with nothing behind it leaves an empty remark.
        QTest::newRow("sans remarque") << u"P:vv²~"_qs << u"P:vv²"_qs << "";
        // Text with neither ~ nor token is all remark.
        QTest::newRow("ancien sans jeton") << "Bonne ruche" << "" << "Bonne ruche";
        QTest::newRow("ancien avec jetons") << u"A:R1²M:R2²Bonne ruche"_qs << u"A:R1²M:R2²"_qs << "Bonne ruche";
        // In text without ~, only the leading tokens the split accepts go to the pool; from G on
        // everything is remark.
        QTest::newRow("ancien cle hors pool") << u"A:R1²G:2,8²reste"_qs << u"A:R1²"_qs << u"G:2,8²reste"_qs;
        QTest::newRow("ancien sans fin") << "A:R1,R2" << "A:R1,R2" << "";
        // Colons further on do not start tokens once the remark has begun.
        QTest::newRow("ancien remarque avec deux-points") << u"N:Gros essaim²A:x² rem: E: fin"_qs
                                                          << u"N:Gros essaim²A:x²"_qs << " rem: E: fin";
    }
    void decoupeTexte()
    {
        QFETCH(QString, texte);
        QFETCH(QString, pool);
        QFETCH(QString, rem);
        TVisiStack s;
        TVisData d;
        d.dw[0] = J(2025, 6, 1);
        // PoseTexte stores the text in the record; vGet splits it into v and returns the index
        // read.
        d.PoseTexte(texte);
        s.Items.append(d);
        TVisite v;
        QCOMPARE(s.vGet(0, v), 0);
        QCOMPARE(v.Pool, pool);
        QCOMPARE(v.Rem, rem);
        // The text split as a string parts at the same places.
        TVisite t;
        t.LitTexte(texte);
        QCOMPARE(t.Pool, pool);
        QCOMPARE(t.Rem, rem);
        // And so does the record read back from its stream, reusing v.
        ByteWriter w;
        s.SaveToStream(w);
        ByteReader r(w.data());
        TVisiStack lu;
        // Read back as stream version 17.
        QVERIFY(lu.LoadFromStream(r, 17));
        QCOMPARE(lu.vGet(0, v), 0);
        QCOMPARE(v.Pool, pool);
        QCOMPARE(v.Rem, rem);
    }

    // One working visit read over and over keeps its buffers, never those
    // of a copy taken meanwhile: each copy keeps the text it was given.
    void lecturesSuccessivesGardentLesCopies()
    {
        TVisiStack s;
        // Remarks of 300 characters, two characters and forty € signs give texts of very different
        // lengths to read into one v.
        s.Add(Visite(J(2025, 6, 1), u"N:douze²"_qs, QString(300, QLatin1Char('a'))));
        s.Add(Visite(J(2025, 6, 2), u"N:1²"_qs, QStringLiteral("bb")));
        s.Add(Visite(J(2025, 6, 3), {}, QString(40, QChar(0x20AC))));
        TVisite v;
        QCOMPARE(s.vGet(0, v), 0);
        // These copies must not change when v is read again.
        const QString pool0 = v.Pool;
        const QString rem0 = v.Rem;
        QCOMPARE(s.vGet(1, v), 1);
        QCOMPARE(v.Pool, u"N:1²"_qs);
        QCOMPARE(v.Rem, QStringLiteral("bb"));
        QCOMPARE(pool0, u"N:douze²"_qs);
        QCOMPARE(rem0, QString(300, QLatin1Char('a')));
        v.Rem += QLatin1Char('!'); // a change of the working copy stays there
        QCOMPARE(s.vGet(2, v), 2);
        QCOMPARE(v.Pool, QString());
        QCOMPARE(v.Rem, QString(40, QChar(0x20AC)));
        // Reading record 1 again gives bb: the ! added to v was never stored.
        QCOMPARE(s.vGet(1, v), 1);
        QCOMPARE(v.Rem, QStringLiteral("bb"));
    }

    // A record read from a buffer lent by its caller (not owned by any
    // array) keeps a copy of its text; read from an array it shares the
    // array's bytes, and a later change of the caller's array leaves it as
    // it was read.
    void texteLuDUnTampon()
    {
        TVisiStack s;
        s.Add(Visite(J(2025, 6, 1), u"N:3²"_qs, QStringLiteral("calme")));
        ByteWriter w;
        s.SaveToStream(w);
        // A deep copy of the written bytes, so tampon shares nothing with w.
        QByteArray tampon(w.data().constData(), w.data().size());
        TVisiStack prete;
        {
            // fromRawData lends tampon's bytes without owning them, so the stack has to copy the
            // text to keep it.
            ByteReader r(QByteArray::fromRawData(tampon.constData(), tampon.size()));
            QVERIFY(prete.LoadFromStream(r, 17));
        }
        TVisiStack partage;
        {
            ByteReader r(tampon);
            // Here the reader holds tampon itself, so the records may share its bytes.
            QVERIFY(partage.LoadFromStream(r, 17));
        }
        // Overwriting tampon: the lent reading must have copied, and the shared one keeps what it
        // read because QByteArray detaches tampon before writing.
        tampon.fill('x');
        QCOMPARE(prete.Items.at(0).Texte(), u"N:3²~calme"_qs);
        QCOMPARE(partage.Items.at(0).Texte(), u"N:3²~calme"_qs);
        ByteWriter w2;
        prete.SaveToStream(w2);
        // The copied record writes back byte for byte what was read.
        QCOMPARE(w2.data(), w.data());
    }

    // Records read from an image share it: the image is held as long as a
    // record, a copy of one or a copy of the list lives, and given back
    // whole once none does, whether the reading went to the end or stopped
    // at a record cut short (the records before it kept).
    void imagePartageeRendue_data()
    {
        // coupe is the number of bytes chopped off the image's end, gardes the number of records
        // expected to stay.
        QTest::addColumn<int>("coupe");
        QTest::addColumn<int>("gardes");
        QTest::newRow("entiere") << 0 << 3;
        QTest::newRow("texte coupe") << 1 << 2;
        // The six bytes of the last text, ~trois, and one byte more.
        QTest::newRow("longueur coupee") << 6 + 1 << 2;
        // Each record takes 35 + 20 + 2 bytes besides its text, and N:1²~un, ~deux and ~trois take
        // 7, 5 and 6, so this chop leaves only the count.
        QTest::newRow("compte seul") << 3 * (35 + 20 + 2) + 7 + 5 + 6 << 0;
    }
    void imagePartageeRendue()
    {
        QFETCH(int, coupe);
        QFETCH(int, gardes);
        TVisiStack s;
        s.Add(Visite(J(2025, 6, 1), u"N:1²"_qs, QStringLiteral("un")));
        s.Add(Visite(J(2025, 6, 2), {}, QStringLiteral("deux")));
        s.Add(Visite(J(2025, 6, 3), {}, QStringLiteral("trois")));
        ByteWriter w;
        s.SaveToStream(w);
        // take hands the bytes over, leaving image their only holder, as isDetached then checks.
        QByteArray image = w.take();
        image.chop(coupe);
        QVERIFY(image.isDetached());
        {
            TVisiStack lu;
            {
                ByteReader r(image);
                // Loading succeeds only on the whole image; a cut image fails but keeps the
                // complete records before the cut.
                QCOMPARE(lu.LoadFromStream(r, 17), coupe == 0);
            }
            QCOMPARE(lu.Count(), gardes);
            // The image stays shared exactly while a record read from it is kept.
            QCOMPARE(image.isDetached(), gardes == 0);
            for (int i = 0; i < gardes; ++i)
                QCOMPARE(lu.Items.at(i).Texte(), s.Items.at(i).Texte());
            if (gardes == 0)
                return;
            TVisData copie = lu.Items.last();
            QList<TVisData> liste = lu.Items;
            lu.Clear(); // the list is still shared: its records stay whole
            // copie and liste still hold records, so the image stays shared.
            QVERIFY(!image.isDetached());
            QCOMPARE(liste.size(), gardes);
            liste.removeFirst(); // the list's own now: its records go one by one
            QCOMPARE(liste.last().Texte(), s.Items.at(gardes - 1).Texte());
            liste.clear();
            // copie alone now holds the image.
            QVERIFY(!image.isDetached());
            QCOMPARE(copie.Texte(), s.Items.at(gardes - 1).Texte());
            TVisite v;
            // After Clear the stack is empty, so index 0 is not found.
            QCOMPARE(lu.vGet(0, v), AucunIndex);
            lu.Items.append(copie);
            QCOMPARE(lu.vGet(0, v), 0);
            // The remark is the record's text without its leading ~.
            QCOMPARE(v.Rem, s.Items.at(gardes - 1).Texte().mid(1));
        }
        // With lu, copie and liste gone, image is again the bytes' only holder.
        QVERIFY(image.isDetached());
    }

    // A record read stays readable after the image, its list and the
    // stack it was read into are gone; a stack read anew over its records
    // lets go of them.
    void recordSurvitALaPile()
    {
        QByteArray image;
        {
            TVisiStack s;
            s.Add(Visite(J(2025, 6, 1), u"N:4²"_qs, QStringLiteral("calme")));
            ByteWriter w;
            s.SaveToStream(w);
            // Once the scope ends, image alone holds the written bytes.
            image = w.take();
        }
        TVisData garde;
        {
            auto lu = std::make_unique<TVisiStack>();
            ByteReader r(image);
            QVERIFY(lu->LoadFromStream(r, 17));
            // garde copies the record and with it the share in the image.
            garde = lu->Items.at(0);
            ByteReader r2(image);
            QVERIFY(lu->LoadFromStream(r2, 17)); // read again over the first reading
            QCOMPARE(lu->Count(), 1);
        }
        // Dropping image leaves garde the only holder of the bytes it was read from.
        image = QByteArray();
        QCOMPARE(garde.Texte(), u"N:4²~calme"_qs);
        TVisite v;
        // LitTexte also takes a record and splits its text.
        v.LitTexte(garde);
        QCOMPARE(v.Pool, u"N:4²"_qs);
        QCOMPARE(v.Rem, QStringLiteral("calme"));
    }

    void texteEnDeuxParties()
    {
        TVisiStack s;
        TVisite v = Visite(J(2025, 6, 1), u"P:v²"_qs, QString(250, QLatin1Char('r')));
        // vSet by date, with no date stack to update.
        s.vSet(v.VisData.dw[0], v, nullptr);
        QCOMPARE(s.Items[0].Texte().size(), 255); // 4 + 1 + 250
        // The stored text is the pool, a ~, then the remark.
        QCOMPARE(s.Items[0].Texte(), u"P:v²~"_qs + QString(250, QLatin1Char('r')));

        v.Rem = QString(295, QLatin1Char('x'));
        s.vSet(0, v, nullptr);
        // Text past 255 characters is kept too: 4 + 1 + 295 = 300, that is 255 + 45.
        QCOMPARE(s.Items[0].Texte().size(), 255 + 45);
        // Each character here takes one byte.
        QCOMPARE(s.Items[0].Octets().size(), 255 + 45);
        v.Rem = QString(95, QLatin1Char('y'));
        // The shorter remark replaces the long text entirely: no x is left when it is read back.
        s.vSet(0, v, nullptr);
        TVisite lu;
        s.vGet(J(2025, 6, 1), lu);
        QCOMPARE(lu.Rem, QString(95, QLatin1Char('y')));
        QCOMPARE(lu.Pool, u"P:v²"_qs);

        v.Rem = QString(600, QLatin1Char('z'));
        s.vSet(0, v, nullptr);
        // A text longer than LongueurTexteVisite is cut to that length.
        QCOMPARE(s.Items[0].Texte().size(), LongueurTexteVisite);
    }

    void ordreEtUneVisiteParJour()
    {
        TVisiStack s;
        TDateStack dates;
        // vSet by date keeps the visits sorted by day and records each new day in dates.
        s.vSet(J(2025, 6, 10), Visite(J(2025, 6, 10), {}, "a"), &dates);
        s.vSet(J(2025, 6, 1), Visite(J(2025, 6, 1), {}, "b"), &dates);
        s.vSet(J(2025, 6, 12), Visite(J(2025, 6, 12), {}, "c"), &dates);
        // A second visit on 10 June replaces the first: the count stays 3 and its remark is d.
        s.vSet(J(2025, 6, 10), Visite(J(2025, 6, 10), {}, "d"), &dates);
        QCOMPARE(s.Count(), 3);
        QCOMPARE(s.Items[0].dw[0], J(2025, 6, 1));
        QCOMPARE(s.Items[1].dw[0], J(2025, 6, 10));
        QCOMPARE(s.Items[2].dw[0], J(2025, 6, 12));
        TVisite v;
        QCOMPARE(s.vGet(J(2025, 6, 10), v), 1);
        QCOMPARE(v.Rem, QStringLiteral("d"));
        // dates holds each day once, in order, despite the repeated 10 June.
        QCOMPARE(dates.Items, (QList<TJourDate>{J(2025, 6, 1), J(2025, 6, 10), J(2025, 6, 12)}));

        // PlaceEnOrdre replaces the visit of the same day as well.
        QCOMPARE(s.PlaceEnOrdre(Visite(J(2025, 6, 12), {}, "e")), 2);
        QCOMPARE(s.Count(), 3);
        QCOMPARE(s.idFromDate(J(2025, 6, 11)), AucunIndex);
        // FirstIndexAfter wants a later date: after 10 June comes index 2, and nothing follows 12
        // June.
        QCOMPARE(s.FirstIndexAfter(J(2025, 6, 10)), 2);
        QCOMPARE(s.FirstIndexAfter(J(2025, 6, 12)), AucunIndex);
    }

    void dateIncorrecteRefusee()
    {
        ScriptedDialogue ui;
        TVisiStack s;
        TDateStack dates;
        // A 2018 date is refused: no visit, no date, and a message shown.
        s.vSet(J(2018, 3, 1), Visite(J(2018, 3, 1)), &dates);
        QCOMPARE(s.Count(), 0);
        QVERIFY(dates.Items.isEmpty());
        QCOMPARE(ui.dernierTexte(),
                 QStringLiteral("Impossible de tenir compte de cette\rvisite car sa date est incorrecte :\r\r1/3/2018"));
    }

    void lectureSansVisite()
    {
        TVisiStack s;
        TVisite v = Visite(J(2025, 5, 5), u"P:x²"_qs, "garde");
        v.VisData.db[3] = 4;
        // An index past the end returns AucunIndex and leaves v as it was.
        QCOMPARE(s.vGet(3, v), AucunIndex);
        QCOMPARE(v.Rem, QStringLiteral("garde"));
        // A day without a visit also returns AucunIndex, but resets v to an empty visit of that
        // day with db[3] at 255.
        QCOMPARE(s.vGet(J(2025, 6, 2), v), AucunIndex);
        QCOMPARE(v.VisData.dw[0], J(2025, 6, 2));
        QCOMPARE(v.VisData.db[3], quint8(255));
        QVERIFY(v.Pool.isEmpty() && v.Rem.isEmpty());

        s.Insert(0, Visite(J(2025, 6, 2)));
        QCOMPARE(s.Count(), 1);
        // Deleting an index past the end does nothing.
        s.Delete(5);
        QCOMPARE(s.Count(), 1);
    }

    void replaceRef()
    {
        TVisiStack s;
        s.Add(Visite(J(2025, 6, 1), u"A:~R1,~R12²C:~R1²"_qs, "R1 ici"));
        s.Add(Visite(J(2025, 6, 2), u"M:~R1a,~xR1²"_qs));
        TVisite v;
        // ~R1 is replaced in A and C but not inside ~R12, ~R1a or ~xR1, and the remark's R1 stays;
        // true reports the change.
        QVERIFY(s.ReplaceRef(QStringLiteral("~R1"), QStringLiteral("~R7"), v));
        s.vGet(0, v);
        QCOMPARE(v.Pool, u"A:~R7,~R12²C:~R7²"_qs);
        QCOMPARE(v.Rem, QStringLiteral("R1 ici"));
        s.vGet(1, v);
        QCOMPARE(v.Pool, u"M:~R1a,~xR1²"_qs);
        // With nothing left to replace, or the new reference equal to the old, it returns false.
        QVERIFY(!s.ReplaceRef(QStringLiteral("~R1"), QStringLiteral("~R7"), v));
        QVERIFY(!s.ReplaceRef(QStringLiteral("~R7"), QStringLiteral("~R7"), v));
    }

    void recolteMiel()
    {
        TVisiStack s;
        // No visit gives an empty string rather than 0 kg.
        QCOMPARE(s.RecolteMiel(false), QString());
        auto miel = [&s](TJourDate d, quint16 kg) {
            TVisite v = Visite(d);
            // dw[8] holds the amount built by Dec.
            v.VisData.dw[8] = kg;
            s.Add(v);
        };
        miel(J(2024, 9, 1), Dec(5));
        miel(J(2025, 5, 1), Dec(12, 5));
        miel(J(2025, 5, 20), 0);
        miel(J(2025, 6, 1), Dec(3, 25));
        // false sums the 2025 visits, 12,5 + 0 + 3,25 = 15,75; true adds the 5 of 2024 for 20,75;
        // amounts print with a decimal comma.
        QCOMPARE(s.RecolteMiel(false), QStringLiteral("15,75 kg"));
        QCOMPARE(s.RecolteMiel(true), QStringLiteral("20,75 kg"));
        s.Items[3].dw[8] = Dec(2, 5);
        // 12,5 + 2,5 = 15 prints without decimals.
        QCOMPARE(s.RecolteMiel(false), QStringLiteral("15 kg"));
        s.Items[1].dw[8] = s.Items[3].dw[8] = 0;
        // A zero sum prints nothing.
        QCOMPARE(s.RecolteMiel(false), QString());
    }

    void listeDates_data()
    {
        QTest::addColumn<QList<TJourDate>>("dates");
        QTest::addColumn<int>("parLigne");
        QTest::addColumn<QString>("texte");
        // No visit gives this sentence, trailing space included.
        QTest::newRow("aucune") << QList<TJourDate>{} << 5 << QStringLiteral("Aucune visite antérieure à 2025 ");
        QTest::newRow("derniere") << QList<TJourDate>{J(2025, 6, 1), J(2025, 6, 15)} << 0
                                  << QStringLiteral("Dernière visite dimanche  15 Juin ");
        QTest::newRow("une annee") << QList<TJourDate>{J(2025, 6, 1), J(2025, 6, 10), J(2025, 6, 15)} << 2
                                   << QStringLiteral("15/6, 10/6\r1/6, ");
        QTest::newRow("trois annees")
            << QList<TJourDate>{J(2023, 5, 1), J(2024, 4, 2), J(2024, 6, 3), J(2025, 6, 1)} << 5
            << QStringLiteral("1/6\r\r3/6, 2/4\r\r1/5");
        // The 2018 date is left out.
        QTest::newRow("date invalide omise") << QList<TJourDate>{J(2018, 5, 1), J(2025, 6, 1)} << 5
                                             << QStringLiteral("1/6, ");
    }
    void listeDates()
    {
        QFETCH(QList<TJourDate>, dates);
        QFETCH(int, parLigne);
        QFETCH(QString, texte);
        TVisiStack s;
        for (TJourDate d : dates)
            s.Add(Visite(d));
        QCOMPARE(s.ListeDates(QStringLiteral(", "), parLigne, 4), texte);
    }

    void derniereInformation()
    {
        TVisiStack s;
        // An empty stack gives an empty string.
        QCOMPARE(s.Last(0), QString());
        TVisite a = Visite(J(2025, 5, 2));
        a.VisData.dw[9] = Dec(5);
        a.VisData.db[12] = 0;
        a.VisData.dw[3] = 0x8000 | 12;
        a.VisData.db[28] = 0x80 | 7;
        s.Add(a);
        TVisite b = Visite(J(2025, 6, 10));
        b.VisData.dw[7] = Dec(2);
        b.VisData.db[13] = 0x80 | 4;
        b.VisData.db[16] = 0x80 | 6;
        s.Add(b);
        s.Add(Visite(J(2025, 6, 14)));
        // Last(0) names the newest visit; the other kinds look back for the newest visit holding
        // that information, so the empty 14 June visit is passed over.
        QCOMPARE(s.Last(0), QStringLiteral("Dernière visite le 14/6/25"));
        QCOMPARE(s.Last(1), QStringLiteral("10/6/25 : 2 lanière(s) amitraze"));
        QCOMPARE(s.Last(2), QStringLiteral("2/5/25 : 5 l de sirop léger "));
        QCOMPARE(s.Last(3), QStringLiteral("10/6/25 :  2 ajoutées"));
        QCOMPARE(s.Last(4), QStringLiteral("2/5/25 : 12 en 7 jour(s)"));
        // true reads dw and false reads db, from the newest visit where the slot is set; a slot
        // set in no visit gives 255.
        QCOMPARE(s.LastVisData(true, 9), int(Dec(5)));
        QCOMPARE(s.LastVisData(false, 16), 0x86);
        QCOMPARE(s.LastVisData(false, 20), 255);
    }

    void modifies_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("valeur");
        QTest::addColumn<QString>("texte");
        // Each row sets one db slot and gives the word Modifies(0) must then print.
        QTest::newRow("rien") << 20 << 1 << "visitée";
        QTest::newRow("traitee") << 13 << 0 << "traitée";
        QTest::newRow("deplacee") << 24 << 1 << "déplacée dans le rucher";
        QTest::newRow("hausse ajoutee") << 16 << 0 << "hausse ajoutée";
        QTest::newRow("hausses retirees") << 16 << 3 << "3 hausses retirées";
        QTest::newRow("hausses ajoutees") << 16 << 7 << "3hausses ajoutées";
        QTest::newRow("toutes retirees") << 16 << 5 << "Toutes hausses retirées";
        QTest::newRow("remplacee") << 16 << 8 << "hausse remplacée";
        QTest::newRow("haussette retiree") << 16 << (0x80 | 2) << "2 hausses retirées";
    }
    void modifies()
    {
        QFETCH(int, slot);
        QFETCH(int, valeur);
        QFETCH(QString, texte);
        TVisiStack s;
        TVisite v = Visite(J(2025, 6, 1));
        v.VisData.db[slot] = quint8(valeur);
        s.Add(v);
        QCOMPARE(s.Modifies(0), texte);
        // With dw[6] and dw[9] set, pesée and nourrie come first, comma-joined with any other
        // word, and visitée is dropped.
        s.Items[0].dw[6] = Dec(30);
        s.Items[0].dw[9] = Dec(2);
        QCOMPARE(s.Modifies(0), texte == QStringLiteral("visitée") ? QStringLiteral("pesée,nourrie")
                                                                   : QStringLiteral("pesée,nourrie,") + texte);
    }

    void nettoyage()
    {
        TVisiStack s;
        s.Add(Visite(J(2018, 1, 1)));
        s.Add(Visite(J(2024, 3, 1)));
        s.Add(Visite(J(2025, 3, 1)));
        // FirstId takes a two-digit year and returns the index of that year's first visit, or -1
        // when there is none.
        QCOMPARE(s.FirstId(25), 2);
        QCOMPARE(s.FirstId(23), -1);
        // CleanBadDates removes the 2018 visit and returns how many went.
        QCOMPARE(s.CleanBadDates(), 1);
        // DeleteOld then removes the 2024 visit; a second call finds nothing and returns false.
        QVERIFY(s.DeleteOld());
        QCOMPARE(s.Count(), 1);
        QVERIFY(!s.DeleteOld());
    }

    void planPrecedent()
    {
        TVisiStack s;
        s.Add(Visite(J(2025, 5, 1), u"P:ccc+mm²"_qs));
        s.Add(Visite(J(2025, 6, 1), u"P:vv²"_qs));
        s.Add(Visite(J(2025, 6, 2), u"A:x²"_qs));
        // The search runs back from the newest visit, which has no P, to the P of 1 June; elements
        // are split at +, so element 1 of ccc+mm is mm.
        QCOMPARE(s.PlanPrecedent(0), QStringLiteral("vv"));
        // The newest visit without that element leaves the search going.
        QCOMPARE(s.PlanPrecedent(1), QStringLiteral("mm"));
        // An optional function is applied to the element found.
        QCOMPARE(s.PlanPrecedent(1, [](const QString& p) { return p.toUpper(); }), QStringLiteral("MM"));
        // No visit has a third element, so the result is empty.
        QCOMPARE(s.PlanPrecedent(2), QString());
    }

    void fluxActuel()
    {
        TVisiStack s;
        // A 300-character remark of é and set values in db[34] and dw[9] check that every byte and
        // a long Latin-1 text come back.
        TVisite v = Visite(J(2025, 6, 1), u"A:~R1²"_qs, QString(300, QChar(0xE9)));
        v.VisData.db[34] = 7;
        v.VisData.dw[9] = 0xBEEF;
        s.Add(v);
        s.Add(Visite(J(2025, 6, 2)));
        ByteWriter w;
        s.SaveToStream(w);
        // Two bytes of count, 35 + 20 + 2 per record, then the texts: A:~R1²~ plus 300 é is 307
        // bytes, and the empty visit's ~ is 1.
        QCOMPARE(w.size(), 2 + 2 * (35 + 20 + 2) + 307 + 1);

        ByteReader r(w.data());
        TVisiStack lu;
        QVERIFY(lu.LoadFromStream(r, 17));
        QVERIFY(r.atEnd());
        QCOMPARE(lu.Count(), 2);
        QCOMPARE(lu.Items[0].db, s.Items[0].db);
        QCOMPARE(lu.Items[0].dw, s.Items[0].dw);
        QCOMPARE(lu.Items[0].Texte(), s.Items[0].Texte());
        QCOMPARE(lu.Items[0].Texte(), u"A:~R1²~"_qs + QString(300, QChar(0xE9)));
        // A visit with neither pool nor remark still stores its ~.
        QCOMPARE(lu.Items[1].Texte(), QStringLiteral("~"));

        // A count larger than the stream fails without allocating.
        QByteArray faux = w.data();
        // Byte 1 is the count's high byte, so the count becomes 0x7F02, far more than the stream
        // holds.
        faux[1] = char(0x7F);
        ByteReader rf(faux);
        QVERIFY(!lu.LoadFromStream(rf, 17));
    }

    void fluxAncien()
    {
        // One 50-byte record of version 12, then the texts.
        QByteArray z(50, char(255));
        const TJourDate d = J(2025, 5, 3);
        z[0] = char(d & 0xFF);
        z[1] = char(d >> 8);
        z[4] = 2;          // db[0]
        z[16] = 2;         // feeding amount index: 0,5
        z[17] = 1;         // food kind
        z[18] = 4;         // medicine, dose as an index
        z[20] = 3;         // dose index: 1,1
        z[45] = 0;
        z[33] = char(0x2C); // varroa count low
        z[41] = 0x01;       // and high: 300
        z[44] = 6;          // db[8]
        ByteWriter w;
        w.u16(1);
        w.bytes(z);
        w.chaine(u"A:R1²Bonne"_qs);
        ByteReader r(w.data());
        TVisiStack s;
        // Version 12 reads 50-byte records and converts their fields into the current slots, as
        // the checks below show.
        QVERIFY(s.LoadFromStream(r, 12));
        QVERIFY(r.atEnd());
        QCOMPARE(s.Count(), 1);
        const TVisData& v = s.Items[0];
        QCOMPARE(v.dw[0], d);
        QCOMPARE(v.db[0], quint8(2));
        QCOMPARE(v.db[8], quint8(6));
        QCOMPARE(v.dw[9], quint16(1280));
        QCOMPARE(v.db[11], quint8(255));
        QCOMPARE(v.db[12], quint8(1));
        QCOMPARE(v.db[13], quint8(4));
        QCOMPARE(v.dw[7], quint16(1281));
        QCOMPARE(v.dw[3], quint16(300));
        QCOMPARE(v.dw[1], quint16(0)); // 0xFFFF read as nothing
        QCOMPARE(v.db[32], quint8(0));
        TVisite t;
        s.vGet(0, t);
        QCOMPARE(t.Pool, u"A:R1²"_qs);
        QCOMPARE(t.Rem, QStringLiteral("Bonne"));
    }

    void fluxVersion6()
    {
        // Records of this version are 40 bytes, read on to 50 when the byte
        // 51 bytes on holds a year byte of 2015-2016; the next visit's date.
        ByteWriter w;
        w.u16(2);
        for (TJourDate d : {J(2016, 3, 5), J(2016, 4, 6)}) {
            QByteArray z(50, char(255));
            z[0] = char(d & 0xFF);
            z[1] = char(d >> 8);
            z[44] = 7; // db[8]
            w.bytes(z);
        }
        // Old texts come as one string, one visit's text per line.
        w.chaine(QStringLiteral("~a\r\n~b"));
        ByteReader r(w.data());
        TVisiStack s;
        QVERIFY(s.LoadFromStream(r, 6));
        QVERIFY(r.atEnd());
        QCOMPARE(s.Count(), 2);
        QCOMPARE(s.Items[0].dw[0], J(2016, 3, 5));
        QCOMPARE(s.Items[0].db[8], quint8(7));
        QCOMPARE(s.Items[1].dw[0], J(2016, 4, 6));
        QCOMPARE(s.Items[1].db[8], quint8(0)); // no visit follows: 40 bytes only
        QCOMPARE(s.Items[1].Texte(), QStringLiteral("~b"));
    }

    void fluxAncienSansTraitement()
    {
        // A record of version 3 (32 bytes) without treatment nor feeding.
        QByteArray z(32, char(255));
        const TJourDate d = J(2025, 4, 1);
        z[0] = char(d & 0xFF);
        z[1] = char(d >> 8);
        ByteWriter w;
        w.u16(1);
        w.bytes(z);
        w.chaine(QStringLiteral("ok"));
        ByteReader r(w.data());
        TVisiStack s;
        QVERIFY(s.LoadFromStream(r, 3));
        // With no treatment in the old record, db[13] stays 255.
        QCOMPARE(s.Items[0].db[13], quint8(255));
        QCOMPARE(s.Items[0].db[8], quint8(0)); // beyond the old record
        // Such a visit reads only as visitée.
        QCOMPARE(s.Modifies(0), QStringLiteral("visitée"));

        ByteWriter vide;
        vide.u16(0);
        vide.u16(0);
        ByteReader rv(vide.data());
        // Version 9 reads a second 16-bit value after an empty count, so both zeros are consumed.
        QVERIFY(s.LoadFromStream(rv, 9));
        QVERIFY(rv.atEnd());
        QCOMPARE(s.Count(), 0);
    }
};

TAVORIN_TEST(TestVisite)
#include "TestVisite.moc"
