// The Windows-1252 codec and the byte reader/writer under every file.
#include "TestRegistry.h"
#include "core/ByteStream.h"
#include "core/Cp1252.h"

#include <QTest>

class TestFlux : public QObject {
    Q_OBJECT
private slots:
    // Bytes 0x80 to 0x9F map to the Windows-1252 characters. Bytes that code page leaves
    // undefined, such as 0x81 and 0x9D, map to the code point of the same value, and bytes from
    // 0xA0 up match Latin-1. Each row is checked in both directions.
    void codecHautDePage_data()
    {
        QTest::addColumn<int>("octet");
        QTest::addColumn<int>("unicode");
        QTest::newRow("euro") << 0x80 << 0x20AC;
        QTest::newRow("virgule basse") << 0x82 << 0x201A;
        QTest::newRow("points") << 0x85 << 0x2026;
        QTest::newRow("OE") << 0x8C << 0x0152;
        QTest::newRow("apostrophe") << 0x92 << 0x2019;
        QTest::newRow("tiret") << 0x96 << 0x2013;
        QTest::newRow("oe") << 0x9C << 0x0153;
        QTest::newRow("Y trema") << 0x9F << 0x0178;
        QTest::newRow("non defini 81") << 0x81 << 0x0081;
        QTest::newRow("non defini 9D") << 0x9D << 0x009D;
        QTest::newRow("e aigu") << 0xE9 << 0x00E9;
        QTest::newRow("carre") << 0xB2 << 0x00B2;
        QTest::newRow("livre") << 0xA3 << 0x00A3;
    }
    void codecHautDePage()
    {
        QFETCH(int, octet);
        QFETCH(int, unicode);
        QCOMPARE(int(Cp1252::VersUnicode(uchar(octet)).unicode()), unicode);
        QCOMPARE(int(Cp1252::VersOctet(QChar(unicode))), octet);
    }

    void codecToutOctetFaitLAllerRetour()
    {
        // Every byte value, undefined ones included, must come back unchanged after decoding and
        // re-encoding.
        QByteArray all;
        for (int i = 0; i < 256; ++i)
            all.append(char(i));
        QCOMPARE(Cp1252::Encode(Cp1252::Decode(all)), all);
    }

    void codecCaractereAbsentDevientPointDInterrogation()
    {
        // A character with no Windows-1252 byte becomes '?'.
        QCOMPARE(Cp1252::Encode(QStringLiteral("a\u4E2Db")), QByteArray("a?b"));
        // A character outside the basic plane is one byte, not two.
        QCOMPARE(Cp1252::Encode(QStringLiteral("a") + QString::fromUcs4(U"\U0001F41D") + QStringLiteral("b")),
                 QByteArray("a?b"));
        // Cutting to 2 bytes keeps the surrogate pair, which counts as one byte, plus "x": 3
        // UTF-16 units.
        QCOMPARE(Cp1252::Tronque(QString::fromUcs4(U"\U0001F41D") + QStringLiteral("xy"), 2).size(), 3);
    }

    // Long texts go through the codec several characters at a time: a
    // character of every kind, at every place of a block, must come out as
    // the one-character mapping gives it.
    void codecTexteLongCommeCaractereParCaractere_data()
    {
        QTest::addColumn<QString>("special");
        QTest::newRow("e aigu") << QStringLiteral("\u00E9");
        QTest::newRow("carre") << QStringLiteral("\u00B2");
        QTest::newRow("euro") << QStringLiteral("\u20AC");
        QTest::newRow("controle 81") << QStringLiteral("\u0081");
        QTest::newRow("controle 85 hors page") << QStringLiteral("\u0085");
        QTest::newRow("absent") << QStringLiteral("\u4E2D");
        QTest::newRow("paire") << QString::fromUcs4(U"\U0001F41D");
        QTest::newRow("demi-paire seule") << QString(QChar(0xD83D));
    }
    void codecTexteLongCommeCaractereParCaractere()
    {
        QFETCH(QString, special);
        // The special character is placed at each index from 0 to 39, with 37 'z' behind it, so it
        // falls at every offset within a block.
        for (int place = 0; place < 40; ++place) {
            const QString texte = QString(place, QLatin1Char('a')) + special + QString(37, QLatin1Char('z'));
            QByteArray attendu;
            for (qsizetype i = 0; i < texte.size(); ++i) {
                // The expected bytes are built one unit at a time. A complete surrogate pair gives
                // a single '?', while a lone high surrogate goes through VersOctet like any other
                // unit.
                if (texte[i].isHighSurrogate() && i + 1 < texte.size() && texte[i + 1].isLowSurrogate())
                    ++i, attendu.append('?');
                else
                    attendu.append(char(Cp1252::VersOctet(texte[i])));
            }
            QCOMPARE(Cp1252::Encode(texte), attendu);
            QString relu;
            for (char c : attendu)
                relu.append(Cp1252::VersUnicode(uchar(c)));
            QCOMPARE(Cp1252::Decode(attendu), relu);
            // Normalise must give the same text as encoding and then decoding.
            QCOMPARE(Cp1252::Normalise(texte), relu);
            // Cut inside the text: never more bytes than asked.
            QByteArray coupe = "xy";
            // Asking for place + 1 bytes cuts right after the special character. AjouteEncode
            // appends to the "xy" already there and returns the number of bytes it added.
            QCOMPARE(Cp1252::AjouteEncode(coupe, texte, place + 1), qsizetype(place + 1));
            QCOMPARE(coupe, QByteArray("xy") + attendu.left(place + 1));
        }
    }

    // Short texts and the ends of long ones are decoded by blocks that may
    // overlap: every length, with a byte of the upper half (through the
    // table) at every place or nowhere, comes out byte by byte. Decoded into
    // a string of its own the buffer is reused; into a shared one, the other
    // holder keeps its text.
    void codecDecodeChaqueLongueur_data()
    {
        QTest::addColumn<int>("special");
        QTest::newRow("euro") << 0x80;
        QTest::newRow("guillemet") << 0x93;
        QTest::newRow("carre") << 0xB2;
        QTest::newRow("aucun") << -1;
    }
    void codecDecodeChaqueLongueur()
    {
        QFETCH(int, special);
        // A capacity of 64 exceeds the longest input of 40 bytes, so decoding into this string
        // needs no new buffer.
        QString reutilisee(64, QLatin1Char('#'));
        for (int n = 0; n <= 40; ++n) {
            // qMax makes the inner loop run once when n is 0, so empty input is checked too.
            for (int place = 0; place < qMax(n, 1); ++place) {
                QByteArray octets;
                for (int i = 0; i < n; ++i)
                    octets.append(char(i == place && special >= 0 ? special : 'a' + i % 26));
                QString attendu;
                for (char c : octets)
                    attendu.append(Cp1252::VersUnicode(uchar(c)));
                QCOMPARE(Cp1252::Decode(octets), attendu);
                // The string must still own its buffer alone, or the pointer check below would see
                // a detach rather than a reuse.
                QVERIFY(reutilisee.isDetached());
                const QChar* tampon = reutilisee.constData();
                Cp1252::DecodeDans(reutilisee, octets.constData(), octets.size());
                QCOMPARE(reutilisee, attendu);
                // An unchanged data pointer shows that DecodeDans wrote into the existing buffer.
                QCOMPARE(reutilisee.constData(), tampon);
                // partagee shares the buffer of reutilisee. Decoding into it must detach first,
                // leaving reutilisee as it was.
                QString partagee = reutilisee;
                Cp1252::DecodeDans(partagee, "zz", 2);
                QCOMPARE(partagee, QStringLiteral("zz"));
                QCOMPARE(reutilisee, attendu);
            }
        }
    }

    // A counted string has a 2-byte length and holds at most 65535 bytes. 70000 'é', one byte each
    // in Windows-1252, are cut to 65535, and the reader stops exactly at the end.
    void chaineCompteeCoupeeA65535Octets()
    {
        ByteWriter w;
        w.chaine(QString(70000, QChar(0x00E9)));
        ByteReader r(w.data());
        QCOMPARE(w.size(), 2 + 65535);
        QCOMPARE(r.chaine(), QString(65535, QChar(0x00E9)));
        QVERIFY(r.ok());
        QVERIFY(r.atEnd());
    }

    void ecritPuisLitChaqueType()
    {
        ByteWriter w;
        w.u8(0xAB);
        w.u16(0x1234);
        w.u32(0xDEADBEEF);
        w.i16(-2);
        w.single(2.5f);
        w.chaine(QStringLiteral("Récolte € œ"));
        w.chaineCourte(QStringLiteral("Rucher"), 10);
        w.chaine(QString());
        // Values are written little-endian, so 0x1234 comes out as 34 12.
        QCOMPARE(w.data().left(3), QByteArray("\xAB\x34\x12", 3));
        // "Récolte € œ" takes 2 + 11 bytes. The short string takes its length byte plus the whole
        // 10-byte area, whatever the text length. The empty string still takes its 2 length bytes.
        QCOMPARE(w.size(), 1 + 2 + 4 + 2 + 4 + (2 + 11) + 11 + 2);

        ByteReader r(w.data());
        QCOMPARE(r.u8(), quint8(0xAB));
        QCOMPARE(r.u16(), quint16(0x1234));
        QCOMPARE(r.u32(), quint32(0xDEADBEEF));
        QCOMPARE(r.i16(), qint16(-2));
        QCOMPARE(r.single(), 2.5f);
        QCOMPARE(r.chaine(), QStringLiteral("Récolte € œ"));
        QCOMPARE(r.chaineCourte(10), QStringLiteral("Rucher"));
        QCOMPARE(r.chaine(), QString());
        QVERIFY(r.ok());
        QVERIFY(r.atEnd());
    }

    void chaineCourteTronqueeALaZone()
    {
        ByteWriter w;
        w.chaineCourte(QStringLiteral("abcdefgh"), 4);
        // A text longer than the area keeps only what fits, and its length byte says 4.
        QCOMPARE(w.data(), QByteArray("\x04" "abcd", 5));
        // A length byte above the area reads the whole area, no more.
        ByteReader r(QByteArray("\x09" "abcdXY", 7));
        // The read takes the length byte and the 4-byte area, so the next byte read is 'X'.
        QCOMPARE(r.chaineCourte(4), QStringLiteral("abcd"));
        QCOMPARE(r.u8(), quint8('X'));
    }

    void lectureCourteEchoueProprement_data()
    {
        QTest::addColumn<QByteArray>("donnees");
        QTest::addColumn<int>("quoi");
        QTest::newRow("mot sur un octet") << QByteArray("\x01", 1) << 0;
        QTest::newRow("double mot sur trois") << QByteArray("\x01\x02\x03", 3) << 1;
        QTest::newRow("chaine annoncee trop longue") << QByteArray("\x10\x00" "abc", 5) << 2;
        QTest::newRow("chaine sans longueur") << QByteArray("\x10", 1) << 2;
        QTest::newRow("chaine courte sans zone") << QByteArray("\x02" "ab", 3) << 3;
        // Each row gives fewer bytes than its read needs. That is one byte for a 16-bit word and
        // three for 32 bits. For counted strings, it is a length of 16 with 3 bytes behind it, or
        // no second length byte. A short string is missing its 8-byte area, and a real gets seven
        // bytes.
        QTest::newRow("reel") << QByteArray("1234567", 7) << 4;
    }
    void lectureCourteEchoueProprement()
    {
        QFETCH(QByteArray, donnees);
        QFETCH(int, quoi);
        ByteReader r(donnees);
        switch (quoi) {
        // A short read returns zero or an empty string and marks the reader as failed.
        case 0: QCOMPARE(r.u16(), quint16(0)); break;
        case 1: QCOMPARE(r.u32(), quint32(0)); break;
        case 2: QCOMPARE(r.chaine(), QString()); break;
        case 3: QCOMPARE(r.chaineCourte(8), QString()); break;
        case 4: QCOMPARE(r.reel(), 0.0); break;
        }
        QVERIFY(!r.ok());
        // The failure stays: later reads give nothing, even where bytes remain.
        QCOMPARE(r.u8(), quint8(0));
        QVERIFY(!r.ok());
    }

    void compteLuContreCeQuiReste()
    {
        // tient(n, size) checks that n items of size bytes fit in what remains. 5 × 2 is exactly
        // the 10 bytes there, while 0xFFFFFFFF items of 4 bytes do not fit. That refusal also
        // marks the reader as failed.
        ByteReader r(QByteArray(10, 'x'));
        QVERIFY(r.tient(5, 2));
        QVERIFY(r.ok());
        QVERIFY(!r.tient(0xFFFFFFFFu, 4));
        QVERIFY(!r.ok());
    }
};

TAVORIN_TEST(TestFlux)
#include "TestFlux.moc"
