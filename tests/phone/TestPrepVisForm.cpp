// The visit preparation window, offscreen, the connection check answered by
// the test: the address its code holds, the box that leaves the hives to
// the phone, the hive chooser's answer, typing the mail address, the cases
// where it does not open.
#include "ScriptedDialogue.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "core/Fenetres.h"
#include "model/Figure.h"
#include "model/OBox.h"
#include "net/Web.h"
#include "phone/CodeQR.h"
#include "phone/PrepVisForm.h"
#include "settings/Config.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

namespace {

// Hives keep the order they are added in, and the window's block lists them last first: adding "A
// 1" then "B2" gives "B2A1".
void AjouteRuche(TOBox& box, const QString& nom)
{
    auto* f = new TFigure(&box);
    f->reSet(1);
    f->NomR = nom;
    // At the end of the hive list, whatever the names.
    box.Ruches.Items.append(f);
}

// The code drawn for an address, one pixel per module, quiet zone 4.
QImage CodeAttendu(const QString& adresse)
{
    TMatriceQR m;
    // Returns a null image when encoding fails, the same value neSOuvrePas expects from Code()
    // when the window does not open.
    if (!EncodeQR(adresse, m))
        return {};
    return BitmapQR(m, 4);
}

QString Fin(const QString& adresse)
{
    // Keeps the query from its "?" onward, so the checks do not repeat the site address set in
    // init.
    return adresse.mid(adresse.indexOf(QLatin1Char('?')));
}

} // namespace

class TestPrepVisForm : public QObject {
    Q_OBJECT

private slots:
    // Every row starts with a site address, a connection check that answers yes and a stored mail
    // address. The mail address shows up as the field's text and as m=moi%40exemple.fr.
    void init()
    {
        ReinitialiseTS();
        FixeDate(2025, 6, 15);
        PoseSiteWeb(QStringLiteral("https://site.test/"));
        PoseEnLigne([] { return true; });
        TS().Adresse = QStringLiteral("moi@exemple.fr");
    }
    // Puts every hook back so no later test inherits this one's site, connection answer, help
    // handler or missing encoder.
    void cleanup()
    {
        PoseEnLigne({});
        PoseSiteWeb({});
        PoseFenetres({});
        PoseQrencodeAbsent(false);
    }

    void adresseEtCase()
    {
        ScriptedDialogue ui;
        TOBox box;
        box.Nom = QStringLiteral("Verger");
        AjouteRuche(box, QStringLiteral("A 1"));
        AjouteRuche(box, QStringLiteral("B2"));
        TprepVisForm f;
        QVERIFY(f.Prepare(&box));
        QCOMPARE(f.windowTitle(), QStringLiteral("     Lancer \"Trevalon\" sur le  téléphone"));
        QCOMPARE(f.eMail->text(), QStringLiteral("moi@exemple.fr"));
        QCOMPARE(f.BlocRuches, QStringLiteral("B2A1"));
        QCOMPARE(f.Adresse(),
                 QStringLiteral("https://site.test/Trevalon.php?o=7&r=Verger&m=moi%40exemple.fr&u=B2A1"));
        QVERIFY(ui.statuts().contains(
            QStringLiteral("Avec le téléphone, scanner ce qr-code pour obtenir un lien actualisé")));
        QVERIFY(f.bRuches->isEnabled());
        QCOMPARE(f.Code(), CodeAttendu(f.Adresse()));
        // Both the label and the pixmap it shows must be 444 by 433, whatever the symbol's size in
        // modules.
        QCOMPARE(f.imgCode->size(), QSize(444, 433));
        // The image shows the code stretched over it, without smoothing.
        const QImage vue = f.imgCode->pixmap().toImage();
        QCOMPARE(vue.size(), QSize(444, 433));
        // Both sides are converted to RGB32 so only pixel values count. Fast scaling copies the
        // nearest pixel, keeping each module pure black or white.
        QCOMPARE(vue.convertToFormat(QImage::Format_RGB32),
                 f.Code().scaled(444, 433, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                     .convertToFormat(QImage::Format_RGB32));

        // Ticking: no hive list in the code, no chooser.
        const QImage avec = f.Code();
        // Each click toggles the box and rebuilds the address and the code at once; the second
        // click must restore the very same image.
        f.cbSurPlace->click();
        QVERIFY(!f.bRuches->isEnabled());
        QCOMPARE(Fin(f.Adresse()), QStringLiteral("?o=7&r=Verger&m=moi%40exemple.fr"));
        QCOMPARE(f.Code(), CodeAttendu(f.Adresse()));
        QVERIFY(f.Code() != avec);
        f.cbSurPlace->click();
        QVERIFY(f.bRuches->isEnabled());
        QCOMPARE(f.Code(), avec);
        // No message box was raised during any of these steps.
        QVERIFY(ui.echanges(QStringLiteral("Message")).isEmpty());
    }

    // Each key typed in the mail field draws the code again.
    void saisieDuMail()
    {
        ScriptedDialogue ui;
        TOBox box;
        box.Nom = QStringLiteral("Les Prés");
        AjouteRuche(box, QStringLiteral("R1"));
        TprepVisForm f;
        QVERIFY(f.Prepare(&box));
        f.eMail->clear();
        // Typed key by key, each keystroke rebuilding the address. The & and = in the mail are
        // encoded, so the fake "u=X" stays inside m and the real u is still R1.
        QTest::keyClicks(f.eMail, QStringLiteral("a&u=X"));
        QCOMPARE(Fin(f.Adresse()), QStringLiteral("?o=7&r=Les%20Pr%C3%A9s&m=a%26u%3DX&u=R1"));
        QCOMPARE(f.Code(), CodeAttendu(f.Adresse()));
        // What the page reads.
        const QUrlQuery q{QUrl(f.Adresse())};
        QCOMPARE(q.queryItemValue(QStringLiteral("m"), QUrl::FullyDecoded), QStringLiteral("a&u=X"));
        QCOMPARE(q.queryItemValue(QStringLiteral("u"), QUrl::FullyDecoded), QStringLiteral("R1"));
        QCOMPARE(q.queryItemValue(QStringLiteral("r"), QUrl::FullyDecoded), QStringLiteral("Les Prés"));
    }

    void choixDesRuches_data()
    {
        QTest::addColumn<QString>("reponse");
        QTest::addColumn<QString>("titre");
        QTest::addColumn<QString>("bloc");
        // The title quotes the chooser's reply as typed, trailing comma included, while the block
        // drops commas and blanks.
        QTest::newRow("deux ruches") << QStringLiteral("B2,A 1,") << QStringLiteral("Vister B2,A 1, avec Trevalon")
                                     << QStringLiteral("B2A1");
        QTest::newRow("une ruche") << QStringLiteral("R 3") << QStringLiteral("Vister R 3 avec Trevalon")
                                   << QStringLiteral("R3");
        // A reply of "_" counts as cancelled: the title stays unchanged and the block keeps its
        // default, R4, R3, A1 last first, with the blank of "R 3" removed.
        QTest::newRow("annulé") << QStringLiteral("_") << QStringLiteral("     Lancer \"Trevalon\" sur le  téléphone")
                                << QStringLiteral("R4R3A1");
    }
    void choixDesRuches()
    {
        QFETCH(QString, reponse);
        QFETCH(QString, titre);
        QFETCH(QString, bloc);
        ScriptedDialogue ui;
        TOBox box;
        box.Nom = QStringLiteral("Verger");
        for (const char* n : {"A1", "R 3", "R4"})
            AjouteRuche(box, QString::fromLatin1(n));
        TprepVisForm f;
        int appels = 0;
        // Replaces the hive chooser; the call count proves that one click asks it exactly once.
        f.ChoisirRuches = [&] {
            ++appels;
            return reponse;
        };
        QVERIFY(f.Prepare(&box));
        f.bRuches->click();
        QCOMPARE(appels, 1);
        QCOMPARE(f.windowTitle(), titre);
        QCOMPARE(f.BlocRuches, bloc);
        QVERIFY(f.Adresse().endsWith(QStringLiteral("&u=") + bloc));
        QCOMPARE(f.Code(), CodeAttendu(f.Adresse()));
    }

    // No hive, no connection, no encoder: the window does not open.
    void neSOuvrePas_data()
    {
        QTest::addColumn<bool>("ruches");
        QTest::addColumn<bool>("enLigne");
        QTest::addColumn<bool>("encodeur");
        QTest::addColumn<int>("messages");
        // Without hives the window stays closed with no message; without a connection or the
        // encoder it shows exactly one.
        QTest::newRow("aucune ruche") << false << true << true << 0;
        QTest::newRow("pas de connexion") << true << false << true << 1;
        QTest::newRow("pas d'encodeur") << true << true << false << 1;
    }
    void neSOuvrePas()
    {
        QFETCH(bool, ruches);
        QFETCH(bool, enLigne);
        QFETCH(bool, encodeur);
        QFETCH(int, messages);
        ScriptedDialogue ui;
        PoseEnLigne([enLigne] { return enLigne; });
        PoseQrencodeAbsent(!encodeur);
        TOBox box;
        box.Nom = QStringLiteral("Verger");
        if (ruches)
            AjouteRuche(box, QStringLiteral("R1"));
        TprepVisForm f;
        // Go, unlike Prepare, also shows the window. Here it must return with the window hidden,
        // no code and no scanning prompt in the status.
        f.Go(&box);
        QVERIFY(!f.isVisible());
        QVERIFY(f.Code().isNull());
        QCOMPARE(ui.echanges(QStringLiteral("Message")).size(), messages);
        if (!encodeur)
            QVERIFY(ui.dernierTexte().startsWith(QStringLiteral("La bibliothèque des codes QR")));
        QVERIFY(!ui.statuts().contains(
            QStringLiteral("Avec le téléphone, scanner ce qr-code pour obtenir un lien actualisé")));
    }

    // Shown modally; "Aide" opens its help page; the close button ends it.
    void fenetreModale()
    {
        ScriptedDialogue ui;
        QStringList pages;
        TFenetres fen;
        fen.Aide = [&pages](const QString& page) { pages.append(page); };
        PoseFenetres(fen);
        TOBox box;
        box.Nom = QStringLiteral("Verger");
        AjouteRuche(box, QStringLiteral("R1"));
        TprepVisForm f;
        bool vue = false;
        // Go shows the window modally and waits, so the clicks are queued beforehand to run inside
        // that wait. They see the window open, ask for help, then close it, which lets Go return.
        QTimer::singleShot(0, &f, [&] {
            vue = f.isVisible() && f.isModal();
            f.bAide->click();
            f.bFermer->click();
        });
        f.Go(&box);
        QVERIFY(vue);
        QVERIFY(!f.isVisible());
        QCOMPARE(pages, QStringList{QStringLiteral("Saisieparinternet")});
        QCOMPARE(f.bRuches->toolTip(), QStringLiteral("Groupe de ruche à visiter"));
        QCOMPARE(f.bAide->toolTip(), QStringLiteral("Aide sur l'utilisation d'internet"));
    }
};

// The class is declared in this .cpp with Q_OBJECT, so the moc output included on the next line is
// needed for its slots to exist.
TAVORIN_TEST(TestPrepVisForm)
#include "TestPrepVisForm.moc"
