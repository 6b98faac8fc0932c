// The voice application's settings word as the options window packs it,
// and what the window says of each phone application.
#include "TestRegistry.h"
#include "net/Internet.h"
#include "net/Web.h"
#include "phone/ReglagesTelephone.h"

#include <QTest>

class TestReglagesTelephone : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a settings word, the fields Depuis reads from it, and the word that Mot packs
    // from those fields.
    void mot_data()
    {
        QTest::addColumn<int>("mot");
        QTest::addColumn<int>("seuil");
        QTest::addColumn<bool>("echoCompris");
        QTest::addColumn<bool>("echoNonCompris");
        QTest::addColumn<bool>("codage");
        QTest::addColumn<bool>("quitter");
        QTest::addColumn<bool>("effacer");
        QTest::addColumn<int>("repacke");
        // 2933: threshold 10 dB, both echoes, coding, erase, bits 8 and 11.
        QTest::newRow("factory word") << 2933 << 10 << true << true << true << false << true << (2933 & ~0x900);
        // 1013: threshold 10 dB, echoes, coding, quit, bits 8 and 9.
        QTest::newRow("absent-key word") << 1013 << 10 << true << true << true << true << true << (1013 & ~0x100);
        // Zero reads as every field off and packs back to zero.
        QTest::newRow("nothing") << 0 << 0 << false << false << false << false << false << 0;
        // 15 on its own reads as a 30 dB threshold with every flag off, and packs back unchanged.
        QTest::newRow("30 dB only") << 15 << 30 << false << false << false << false << false << 15;
        // The row expects the erase flag set and a packed word without 0x400, while 0x200 and the
        // threshold bits stay.
        QTest::newRow("the copy for the phone loses bit 10") << (0x400 | 0x200 | 2) << 4 << false << false << false
                                                             << false << true << (0x200 | 2);
    }
    void mot()
    {
        QFETCH(int, mot);
        QFETCH(int, seuil);
        QFETCH(bool, echoCompris);
        QFETCH(bool, echoNonCompris);
        QFETCH(bool, codage);
        QFETCH(bool, quitter);
        QFETCH(bool, effacer);
        QFETCH(int, repacke);
        // Depuis takes a 16-bit word, so the row's int is cast to quint16 first.
        const TReglagesSonavrel r = TReglagesSonavrel::Depuis(quint16(mot));
        QCOMPARE(r.seuil, seuil);
        QCOMPARE(r.echoCompris, echoCompris);
        QCOMPARE(r.echoNonCompris, echoNonCompris);
        QCOMPARE(r.codage, codage);
        QCOMPARE(r.quitter, quitter);
        QCOMPARE(r.effacer, effacer);
        // Packing keeps these bits only.
        QCOMPARE(int(r.Mot()), repacke);
        // Decoding the repacked word must give equal settings, so no field may depend on a bit
        // that packing drops.
        QCOMPARE(TReglagesSonavrel::Depuis(r.Mot()), r);
    }

    void seuilHorsBornes()
    {
        TReglagesSonavrel r;
        // 40 dB is off the scale. The packed word is 15, the same as the "30 dB only" row.
        r.seuil = 40;
        QCOMPARE(int(r.Mot()), 15);
        r.seuil = 7;  // between two steps: the step below
        QCOMPARE(int(r.Mot()), 3);
    }

    void description_data()
    {
        // Each row gives an application choice, the text the window shows (with \r between lines)
        // and the help address expected, empty when there is none.
        QTest::addColumn<int>("choix");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("aide");
        QTest::newRow("none") << 0 << QStringLiteral("Téléphone non utilisé") << QString();
        QTest::newRow("Sonavrel") << 1 << QStringLiteral("L'application Sonavrel\rcommunique par WiFi (TCP/IP)")
                                  << QStringLiteral("https://site.test/doc/Sonavrel/files/Dmarrer.html");
        QTest::newRow("Quillaro")
            << 2 << QStringLiteral("L'application Quillaro\rlancée sur un téléphone sous Android\rcommunique par WiFi (TCP/IP)")
            << QStringLiteral("https://site.test/doc/Quillaro/files/Dmarrer.html");
        QTest::newRow("Trevalon")
            << 3
            << QStringLiteral("L'application client/serveur Trevalon\rappelée avec tout téléphone connecté\rcommunique par mèle")
            << QStringLiteral("https://site.test/Trevalon/files/Usage.html");
        // A choice beyond the known ones falls back to the unused-phone text with no help page.
        QTest::newRow("out of range") << 7 << QStringLiteral("Téléphone non utilisé") << QString();
    }
    void description()
    {
        QFETCH(int, choix);
        QFETCH(QString, texte);
        QFETCH(QString, aide);
        QCOMPARE(DescriptionApplication(choix), texte);
        const TAideApplication a = AideApplication(choix);
        // Checks that a help page exists exactly when an address is expected.
        QCOMPARE(a.page.isEmpty(), aide.isEmpty());
        if (!aide.isEmpty()) {
            // The address is built on a site base set only for this call and cleared right after,
            // so later tests do not inherit it.
            PoseSiteWeb(QStringLiteral("https://site.test/"));
            const QString adresse = AdresseAide(a.page, a.dossier, a.application);
            PoseSiteWeb({});
            QCOMPARE(adresse, aide);
        }
    }
};

TAVORIN_TEST(TestReglagesTelephone)
#include "TestReglagesTelephone.moc"
