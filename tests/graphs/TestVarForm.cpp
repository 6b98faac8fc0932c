// "Recherche des varroas" offscreen: clicks on the photo counted, the count
// handed back at closing, the guard before a count is dropped, the keys,
// the menu, the magnifier and the overview; the example photo fetched from
// a server the test starts on 127.0.0.1.
#include "../net/ServeurTest.h"
#include "ScriptedDialogue.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "graphs/VarForm.h"
#include "net/Web.h"
#include "settings/Config.h"

#include <QAction>
#include <QBuffer>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Grey is the only colour of every test photo, so any other pixel comes from the form's own
// drawing.
const QRgb Gris = qRgb(120, 120, 120);

// Encodes a uniform grey image of the given size as JPEG in memory. The result of save is not
// checked; callers only check that the bytes reached the file.
QByteArray Jpeg(QSize taille)
{
    QImage i(taille, QImage::Format_RGB32);
    i.fill(Gris);
    QByteArray octets;
    QBuffer b(&octets);
    b.open(QIODevice::WriteOnly);
    i.save(&b, "JPG");
    return octets;
}

// True only when the file opens and every byte is written. An empty array writes 0 of 0 bytes and
// also counts as success.
bool Ecrit(const QString& chemin, const QByteArray& octets)
{
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly) && f.write(octets) == octets.size();
}

// Gives an empty array when the file cannot be opened, so a missing file compares equal to empty
// contents.
QByteArray Lit(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// n clicks on bare photo, 15 pixels apart, 20 a row.
void Clique(TVarForm& f, int n)
{
    // Click i lands at column i % 20 and row i / 20. For example, i = 25 gives (12 + 75, 12 + 15)
    // = (87, 27).
    for (int i = 0; i < n; ++i)
        QTest::mouseClick(f.ImageVarroas(), Qt::LeftButton, {}, QPoint(12 + 15 * (i % 20), 12 + 15 * (i / 20)));
}

void Survole(QWidget* w, QPoint p)
{
    // A move with no button pressed, sent with sendEvent, so the form's handler has run by the
    // time Survole returns.
    QMouseEvent e(QEvent::MouseMove, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

QStringList Textes(const QMenu* m)
{
    QStringList l;
    // Only the direct actions of m are listed; the entries of submenus are not.
    for (const QAction* a : m->actions())
        l << a->text();
    return l;
}

// TAVORIN_CAPTURE_GRAPHES=DIR saves the window as DIR/<nom>.png.
void Capture(QWidget& w, const char* nom)
{
    // Does nothing unless the variable is set, and a failed save goes unnoticed.
    const QString dir = qEnvironmentVariable("TAVORIN_CAPTURE_GRAPHES");
    if (!dir.isEmpty())
        w.grab().save(dir + u'/' + QLatin1String(nom) + QStringLiteral(".png"));
}

// Same depth-first search as the menu tests use, but m must not be null.
QAction* Entree(QMenu* m, const QString& texte)
{
    for (QAction* a : m->actions()) {
        if (a->text() == texte)
            return a;
        if (a->menu())
            if (QAction* b = Entree(a->menu(), texte))
                return b;
    }
    return nullptr;
}

} // namespace

// The server and the two photos live for the whole test case. The temporary folder and
// XDG_RUNTIME_DIR are set up again for each test.
class TestVarForm : public QObject {
    Q_OBJECT
    ServeurTest* m_serveur = nullptr;
    // m_tmp is per test and holds the program's temporary folder. m_photos is per test case and
    // holds the photos the tests load.
    QTemporaryDir* m_tmp = nullptr;
    QTemporaryDir* m_photos = nullptr;
    QByteArray m_xdg;
    // Records whether XDG_RUNTIME_DIR was set at all, so cleanup can tell an unset variable from
    // one set to an empty value.
    bool m_xdgPose = false;
    QString m_photo;
    QString m_grande;

private slots:
    void initTestCase()
    {
        m_serveur = new ServeurTest;
        // The site, its certificate and the delay all go to this local server, before any test can
        // fetch the example photo.
        QVERIFY(m_serveur->Demarre());
        PoseCertificatsWeb({ServeurTest::Certificat()});
        PoseDelaiWeb(800);
        m_photos = new QTemporaryDir;
        m_photo = m_photos->filePath(QStringLiteral("lange.jpg"));
        m_grande = m_photos->filePath(QStringLiteral("grande.jpeg"));
        // A 400 × 300 photo for most tests, and a 1600 × 1200 one for the magnifier and overview,
        // which need a photo larger than the view.
        QVERIFY(Ecrit(m_photo, Jpeg(QSize(400, 300))));
        QVERIFY(Ecrit(m_grande, Jpeg(QSize(1600, 1200))));
    }
    void cleanupTestCase()
    {
        // The web settings are cleared before the server is deleted, so nothing points at a closed
        // port afterwards.
        PoseSiteWeb({});
        PoseCertificatsWeb({});
        PoseDelaiWeb(0);
        delete m_photos;
        delete m_serveur;
    }
    void init()
    {
        FixeDate(2025, 9, 1);
        // The settings go back to their defaults, so a grid, mark size or IgnoreWeb value set by
        // an earlier test does not carry over.
        ReinitialiseTS();
        // The program's temporary folder in a folder of the test's own.
        m_tmp = new QTemporaryDir;
        m_xdgPose = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
        m_xdg = qgetenv("XDG_RUNTIME_DIR");
        // FichierExemplePhoto lies under this variable, as the exemple test checks, so each test
        // starts with no example photo on disk.
        qputenv("XDG_RUNTIME_DIR", m_tmp->path().toLocal8Bit());
        // Never the program's own site.
        PoseSiteWeb(m_serveur->Base());
        // The routes and logged requests of earlier tests are dropped, so each test counts only
        // its own requests.
        m_serveur->routes.clear();
        m_serveur->requetes.clear();
    }
    void cleanup()
    {
        if (m_xdgPose)
            qputenv("XDG_RUNTIME_DIR", m_xdg);
        else
            qunsetenv("XDG_RUNTIME_DIR");
        // Deleting the folder removes any example photo fetched during the test.
        delete m_tmp;
        m_tmp = nullptr;
    }

    void ouverture()
    {
        ScriptedDialogue ui;
        TVarForm f;
        f.Go();
        QVERIFY(f.isVisible());
        QCOMPARE(f.windowTitle(), QStringLiteral("Recherche des varroas"));
        // Before any photo is loaded, the info label offers the two ways of getting one, and the
        // grid menu is open.
        QCOMPARE(f.TexteInfo(), QStringLiteral("Photo:\n- Charger un exemple\nou\n- la rechercher"));
        QCOMPARE(f.TexteCompte(), QStringLiteral("0"));
        QVERIFY(f.ActionQuadrillage()->isEnabled());
        QCOMPARE(Textes(f.Menu()), (QStringList{QStringLiteral("Quadrillage"), QStringLiteral("Repères")}));
        QCOMPARE(Textes(f.Menu()->actions().at(0)->menu()),
                 (QStringList{QStringLiteral("Sans"), QStringLiteral("2x2"), QStringLiteral("3x3"),
                              QStringLiteral("4x4"), QStringLiteral("5x5")}));
        QCOMPARE(Textes(f.Menu()->actions().at(1)->menu()),
                 (QStringList{QStringLiteral("Agrandir     +"), QStringLiteral("Réduire       -"),
                              QStringLiteral("Enlever tous")}));
        f.ChoixFichier = [this] { return m_photo; };
        f.ChargerPhoto();
        QCOMPARE(f.TexteInfo(), QStringLiteral("Dans la photo de gauche,\ncliquer sur les varroas"));
        // The photo is shown at its own size, 400 × 300, so click coordinates are photo pixels.
        QCOMPARE(f.ImageVarroas()->size(), QSize(400, 300));
        QVERIFY(!f.ImageLoupe().isNull());
        // 25 clicks fill the first row of 20 and five of the second row, so both rows appear in
        // the capture.
        Clique(f, 25);
        Survole(f.ImageVarroas(), QPoint(40, 30));
        Capture(f, "comptage-varroas");
        f.close();
        // A fresh window with no earlier count asks nothing when a photo is loaded.
        QVERIFY(ui.echanges(QStringLiteral("Message")).isEmpty());
    }

    // The count goes back into the field only when the label does not read
    // "0".
    void rendu_data()
    {
        QTest::addColumn<int>("clics");
        QTest::addColumn<bool>("enleverTous");
        QTest::addColumn<QString>("champ");
        // The first and last rows end on a label of "0", so the field keeps its 12. The other rows
        // get the count itself.
        QTest::newRow("aucun repère") << 0 << false << QStringLiteral("12");
        QTest::newRow("un repère") << 1 << false << QStringLiteral("1");
        QTest::newRow("37 repères") << 37 << false << QStringLiteral("37");
        QTest::newRow("tous enlevés") << 3 << true << QStringLiteral("12");
    }
    void rendu()
    {
        QFETCH(int, clics);
        QFETCH(bool, enleverTous);
        QFETCH(QString, champ);
        ScriptedDialogue ui;
        QLineEdit edVarroas(QStringLiteral("12"));
        TVarForm f;
        f.ChoixFichier = [this] { return m_photo; };
        // The callback receives the count as text when the window closes. Go is called before the
        // photo is loaded.
        f.Go([&edVarroas](const QString& n) { edVarroas.setText(n); });
        f.ChargerPhoto();
        Clique(f, clics);
        QCOMPARE(f.TexteCompte(), QString::number(clics));
        QCOMPARE(f.Comptage().Compte(), clics);
        // The grid is frozen while a count is under way.
        QCOMPARE(f.ActionQuadrillage()->isEnabled(), clics == 0);
        if (enleverTous) {
            // Queues a Yes for the confirmation that EnleverTous asks before it drops the three
            // marks.
            ui.repond(RepOui);
            f.EnleverTous();
            QCOMPARE(f.TexteCompte(), QStringLiteral("0"));
            QVERIFY(f.ActionQuadrillage()->isEnabled());
        }
        // No count reaches the field before closing, whatever the number of marks.
        QCOMPARE(edVarroas.text(), QStringLiteral("12"));
        f.close();
        QCOMPARE(edVarroas.text(), champ);
        // Closing also drops the photo and the marks, so the next opening starts empty.
        QVERIFY(!f.Comptage().PhotoChargee());
        QCOMPARE(f.Comptage().Compte(), 0);
    }

    // A click on a mark takes it back; the label follows.
    void retrait()
    {
        ScriptedDialogue ui;
        TVarForm f;
        f.ChoixFichier = [this] { return m_photo; };
        f.Go();
        f.ChargerPhoto();
        Clique(f, 3);
        // This click is 2 pixels right of and 3 above the second mark's centre (27, 12). It falls
        // inside that mark, so the mark is taken away rather than a new one added.
        QTest::mouseClick(f.ImageVarroas(), Qt::LeftButton, {}, QPoint(12 + 15 + 2, 12 - 3));
        QCOMPARE(f.TexteCompte(), QStringLiteral("2"));
        QCOMPARE(f.Comptage().Compte(), 2);
        // The same takes away the first mark at (12, 12) and the third at (42, 12), leaving none.
        QTest::mouseClick(f.ImageVarroas(), Qt::LeftButton, {}, QPoint(12, 12));
        QTest::mouseClick(f.ImageVarroas(), Qt::LeftButton, {}, QPoint(42, 12));
        QCOMPARE(f.TexteCompte(), QStringLiteral("0"));
        QVERIFY(f.ActionQuadrillage()->isEnabled());
        // Other buttons count nothing.
        QTest::mouseClick(f.ImageVarroas(), Qt::MiddleButton, {}, QPoint(100, 100));
        QCOMPARE(f.TexteCompte(), QStringLiteral("0"));
        f.Menu()->hide();
    }

    // A second opening starts from "0": a count of an earlier opening is
    // never written into another visit.
    void reouverture()
    {
        ScriptedDialogue ui;
        QLineEdit premier(QStringLiteral("1")), second(QStringLiteral("8"));
        TVarForm f;
        f.ChoixFichier = [this] { return m_photo; };
        f.Go([&premier](const QString& n) { premier.setText(n); });
        f.ChargerPhoto();
        Clique(f, 5);
        f.close();
        QCOMPARE(premier.text(), QStringLiteral("5"));
        // Closing already cleared the count, so this second Go asks nothing. The first opening's
        // callback is not called again.
        f.Go([&second](const QString& n) { second.setText(n); });
        QCOMPARE(f.TexteCompte(), QStringLiteral("0"));
        QVERIFY(!f.Comptage().PhotoChargee());
        f.close();
        QCOMPARE(second.text(), QStringLiteral("8"));
        QCOMPARE(premier.text(), QStringLiteral("5"));
    }

    // Loading a photo or the example, removing every mark, or opening the
    // window again over a count asks first; No keeps the count.
    void garde_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("reponse");
        QTest::addColumn<int>("reste");
        QTest::addColumn<int>("dialogues");
        // Two rows per operation. No keeps all 4 marks; Yes drops them. Only "photo oui" goes on
        // to open the file chooser, once. The example is read from disk, and neither "enlever
        // tous" nor a reopening chooses a file.
        for (const char* op : {"photo", "exemple", "enlever tous", "réouverture"}) {
            const bool photo = QByteArray(op) == "photo";
            QTest::newRow(qPrintable(QString::fromUtf8(op) + QStringLiteral(" non")))
                << QString::fromUtf8(op) << int(RepNon) << 4 << 0;
            QTest::newRow(qPrintable(QString::fromUtf8(op) + QStringLiteral(" oui")))
                << QString::fromUtf8(op) << int(RepOui) << 0 << (photo ? 1 : 0);
        }
    }
    void garde()
    {
        QFETCH(QString, operation);
        QFETCH(int, reponse);
        QFETCH(int, reste);
        QFETCH(int, dialogues);
        // The example is already there: nothing is fetched.
        QVERIFY(Ecrit(FichierExemplePhoto(), Jpeg(QSize(200, 150))));
        ScriptedDialogue ui;
        QLineEdit champ(QStringLiteral("9"));
        TVarForm f;
        int ouverts = 0;
        f.ChoixFichier = [this, &ouverts] {
            ++ouverts;
            return m_photo;
        };
        f.Go([&champ](const QString& n) { champ.setText(n); });
        f.ChargerPhoto();
        // The counter is reset after the first load, so it counts only a chooser opened by the
        // guarded operation.
        ouverts = 0;
        Clique(f, 4);
        ui.repond(reponse);
        if (operation == QLatin1String("photo"))
            f.ChargerPhoto();
        else if (operation == QLatin1String("exemple"))
            f.ChargerExemple();
        else if (operation == QLatin1String("enlever tous"))
            f.EnleverTous();
        else
            f.Go();
        const auto messages = ui.echanges(QStringLiteral("Message"));
        // Exactly one message, the question. For "photo non" the chooser never opened, so the
        // question comes before the file is chosen.
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().text, QStringLiteral("Abandonner le comptage précédent ?"));
        QCOMPARE(f.Comptage().Compte(), reste);
        QCOMPARE(f.TexteCompte(), QString::number(reste));
        QCOMPARE(ouverts, dialogues);
        QVERIFY(m_serveur->requetes.isEmpty());
        f.close();
        // Kept, the count still goes back to the field of its opening.
        QCOMPARE(champ.text(), reste ? QString::number(reste) : QStringLiteral("9"));
    }

    void touchesEtQuadrillage()
    {
        ScriptedDialogue ui;
        TVarForm f;
        f.ChoixFichier = [this] { return m_photo; };
        f.Go();
        f.ChargerPhoto();
        // The mark size starts at 4. Each "+" or "-", by key or by menu, moves it by 2.
        QCOMPARE(int(f.Comptage().Rayon), 4);
        QTest::keyClick(&f, '+');
        QCOMPARE(int(f.Comptage().Rayon), 6);
        QTest::keyClick(&f, '-');
        QCOMPARE(int(f.Comptage().Rayon), 4);
        Entree(f.Menu(), QStringLiteral("Agrandir     +"))->trigger();
        QCOMPARE(int(f.Comptage().Rayon), 6);
        // The size stays for the next opening.
        f.close();
        // Close and Go keep Rayon, so the size outlives the opening while the marks do not.
        f.Go();
        QCOMPARE(int(f.Comptage().Rayon), 6);
        f.ChargerPhoto();
        QAction* sans = Entree(f.Menu(), QStringLiteral("Sans"));
        sans->trigger();
        // "Sans" gives Quad 1 and "4x4" gives Quad 4. The entries behave as one exclusive group,
        // so choosing 4x4 unchecks Sans.
        QCOMPARE(int(f.Comptage().Quad), 1);
        QVERIFY(sans->isChecked());
        Entree(f.Menu(), QStringLiteral("4x4"))->trigger();
        QCOMPARE(int(f.Comptage().Quad), 4);
        QVERIFY(!sans->isChecked());
        // A green line of the overview where four cells meet.
        QCOMPARE(f.Comptage().Apercu.pixel(100, 75), VertQuadrillage);
        Clique(f, 1);
        // A single mark is enough to disable the grid menu. Changing the mark size still works and
        // resizes the existing mark.
        QVERIFY(!f.ActionQuadrillage()->isEnabled());
        Entree(f.Menu(), QStringLiteral("Réduire       -"))->trigger();
        QCOMPARE(int(f.Comptage().Rayon), 4);
        // The mark shrank about its centre (12, 12): its corner 12 − 6
        // moved by 6 div 3.
        QCOMPARE(DepackeRepere(f.Comptage().Varr[0]), QPoint(12 - 6 + 2, 12 - 6 + 2));
    }

    // The magnifier follows the mouse over the photo; the overview scrolls
    // the photo to the same fraction.
    void loupeEtApercu()
    {
        ScriptedDialogue ui;
        TVarForm f;
        f.ChoixFichier = [this] { return m_grande; };
        f.Go();
        f.ChargerPhoto();
        QCoreApplication::processEvents();
        // The one mark centred at (12, 12) lies just left of and above the hover point (14, 12),
        // which is the centre of the magnifier.
        Clique(f, 1);
        Survole(f.ImageVarroas(), QPoint(14, 12));
        QImage loupe = f.ImageLoupe();
        QCOMPARE(loupe.size(), QSize(169, 165));
        // The mark (8..15 on both axes) left of and above the middle: the
        // magnifier shows 40 pixels of the photo over its 169 × 165.
        QCOMPARE(loupe.pixel(70, 80), RougeRepere);
        QCOMPARE(loupe.pixel(74, 92), RougeRepere);
        QVERIFY(loupe.pixel(120, 120) != RougeRepere);
        // Near the corner of the photo the button face shows.
        QCOMPARE(loupe.pixel(2, 2), f.palette().color(QPalette::Button).rgb());
        // The middle of the 1600 × 1200 photo, far from the edges and from the mark, so the
        // magnifier shows only grey photo.
        Survole(f.ImageVarroas(), QPoint(800, 600));
        loupe = f.ImageLoupe();
        QVERIFY(loupe.pixel(2, 2) != f.palette().color(QPalette::Button).rgb());
        QVERIFY(loupe.pixel(70, 80) != RougeRepere);

        QScrollBar* h = f.Defilement()->horizontalScrollBar();
        QScrollBar* v = f.Defilement()->verticalScrollBar();
        // Both maxima must exceed the targets so the values below are not clamped. The targets
        // scale the hover point by photo size over 169 and over 135: (50, 40) gives 80000 / 169 =
        // 473 and 48000 / 135 = 355 in integer division.
        QVERIFY(h->maximum() > 1600 * 50 / 169);
        QVERIFY(v->maximum() > 1200 * 40 / 135);
        Survole(f.ImageApercu(), QPoint(50, 40));
        QCOMPARE(h->value(), 1600 * 50 / 169);
        QCOMPARE(v->value(), 1200 * 40 / 135);
        // The overview's top-left corner scrolls to 0, and (168, 134) scrolls to the maxima.
        Survole(f.ImageApercu(), QPoint(0, 0));
        QCOMPARE(h->value(), 0);
        QCOMPARE(v->value(), 0);
        Survole(f.ImageApercu(), QPoint(168, 134));
        QCOMPARE(h->value(), h->maximum());
        QCOMPARE(v->value(), v->maximum());
    }

    // The example photo: fetched once from the site into the program's
    // temporary folder, then taken from there; a failed transfer tells why,
    // keeps no file and loads nothing.
    void exemple_data()
    {
        QTest::addColumn<QByteArray>("avant");     // the file already there (empty: none)
        QTest::addColumn<int>("statut");
        QTest::addColumn<QByteArray>("corps");
        QTest::addColumn<bool>("ignore");
        QTest::addColumn<bool>("charge");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("requetes");
        const QByteArray photo = Jpeg(QSize(240, 180));
        // Every failed transfer reports a message starting with this prefix, followed by the
        // address.
        const QString internet = QStringLiteral("Problème lié à internet:\rErreur pour \"");
        // In "déjà là" the server would answer 404, but the valid file already there means no
        // request is made. In "fichier abîmé remplacé" an existing unreadable file is fetched
        // again and overwritten.
        QTest::newRow("téléchargée") << QByteArray() << 200 << photo << false << true << QString() << 1;
        QTest::newRow("déjà là") << Jpeg(QSize(240, 180)) << 404 << QByteArray() << false << true << QString() << 0;
        QTest::newRow("introuvable") << QByteArray() << 404 << QByteArray("<html>non</html>") << false << false
                                     << internet << 1;
        QTest::newRow("pas une photo") << QByteArray() << 200 << QByteArray("<html>accueil</html>") << false << false
                                       << internet << 1;
        QTest::newRow("fichier abîmé remplacé")
            << QByteArray("GIF89a tronqué") << 200 << photo << false << true << QString() << 1;
        QTest::newRow("internet ignoré") << QByteArray() << 200 << photo << true << false
                                         << QStringLiteral("Action impossible maintenant car internet est ignoré") << 0;
    }
    void exemple()
    {
        QFETCH(QByteArray, avant);
        QFETCH(int, statut);
        QFETCH(QByteArray, corps);
        QFETCH(bool, ignore);
        QFETCH(bool, charge);
        QFETCH(QString, message);
        QFETCH(int, requetes);
        const QString fichier = FichierExemplePhoto();
        // The example lives under XDG_RUNTIME_DIR, which init points at m_tmp, and is fetched from
        // the test server's base address.
        QCOMPARE(fichier, m_tmp->path() + QStringLiteral("/tavorin/ExemplePhotoLange.jpg"));
        QCOMPARE(AdresseExemplePhoto(), m_serveur->Base() + QStringLiteral("images/varroa1.jpg"));
        if (!avant.isEmpty())
            QVERIFY(Ecrit(fichier, avant));
        m_serveur->routes.insert("/images/varroa1.jpg", R(statut, corps));
        // With the web ignored, no request is made and a message says the action is impossible
        // now.
        TS().IgnoreWeb = ignore;
        ScriptedDialogue ui;
        TVarForm f;
        f.Go();
        f.ChoisitQuadrillage(5);
        f.ChargerExemple();
        QCOMPARE(m_serveur->requetes.size(), requetes);
        if (requetes)
            QCOMPARE(m_serveur->requetes.first(), QByteArray("GET /images/varroa1.jpg"));
        QCOMPARE(f.Comptage().PhotoChargee(), charge);
        const auto messages = ui.echanges(QStringLiteral("Message"));
        QCOMPARE(messages.size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty()) {
            QVERIFY2(messages.first().text.startsWith(message), qPrintable(messages.first().text));
            QVERIFY(f.TexteInfo().startsWith(QStringLiteral("Photo:")));
        }
        if (charge) {
            QCOMPARE(f.Comptage().Pict.size(), QSize(240, 180));
            QCOMPARE(int(f.Comptage().Quad), 3);
            QCOMPARE(f.TexteInfo(), QStringLiteral("Dans la photo de gauche,\ncliquer sur les varroas"));
            // The file holds the downloaded body when nothing or the broken GIF was there before;
            // otherwise it keeps the earlier valid file.
            QCOMPARE(Lit(fichier), avant.startsWith("GIF") || avant.isEmpty() ? corps : avant);
        } else {
            // On failure, a file exists only if the row wrote one before. No failing row writes
            // one, so a failed transfer leaves no file.
            QCOMPARE(QFile::exists(fichier), !avant.isEmpty());
        }
        // Once there, the example is not fetched again.
        if (charge) {
            // The log is cleared so that only a second fetch could add a request. The file now on
            // disk means none is made.
            m_serveur->requetes.clear();
            f.ChargerExemple();
            QVERIFY(m_serveur->requetes.isEmpty());
            QVERIFY(f.Comptage().PhotoChargee());
        }
    }

    // Nobody answers on the site's port: the user is told, nothing breaks.
    void serveurMuet()
    {
        QTcpServer libre;
        // Port 0 lets the system pick a free port. Closing the listener at once leaves nobody
        // answering there, so the connection fails.
        QVERIFY(libre.listen(QHostAddress::LocalHost, 0));
        const quint16 port = libre.serverPort();
        libre.close();
        PoseSiteWeb(QStringLiteral("https://127.0.0.1:%1/").arg(port));
        ScriptedDialogue ui;
        QLineEdit champ(QStringLiteral("4"));
        TVarForm f;
        f.Go([&champ](const QString& n) { champ.setText(n); });
        f.ChargerExemple();
        QVERIFY(!f.Comptage().PhotoChargee());
        // The failed transfer leaves no example file behind.
        QVERIFY(!QFile::exists(FichierExemplePhoto()));
        const auto messages = ui.echanges(QStringLiteral("Message"));
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().text.startsWith(QStringLiteral("Problème lié à internet:\rErreur pour \"https://127.0.0.1:")),
                 qPrintable(messages.first().text));
        // The message names the address tried and ends by saying nothing more can be done.
        QVERIFY(messages.first().text.endsWith(QStringLiteral("\r\rImpossible de continuer")));
        // The window still works: a photo of the disk is counted.
        f.ChoixFichier = [this] { return m_photo; };
        f.ChargerPhoto();
        Clique(f, 2);
        f.close();
        QCOMPARE(champ.text(), QStringLiteral("2"));
    }

    // A file that is no photo: the user is told, the count under way stays.
    void photoIllisible()
    {
        const QString faux = m_tmp->filePath(QStringLiteral("faux.jpg"));
        QVERIFY(Ecrit(faux, "ceci n'est pas une photo"));
        ScriptedDialogue ui;
        TVarForm f;
        QString choisi = m_photo;
        f.ChoixFichier = [&choisi] { return choisi; };
        f.Go();
        f.ChargerPhoto();
        Clique(f, 2);
        // With 2 marks present, loading asks first. The Yes answers that question before the
        // unreadable file is tried.
        choisi = faux;
        ui.repond(RepOui);
        f.ChargerPhoto();
        const auto messages = ui.echanges(QStringLiteral("Message"));
        // Two messages are recorded: the guard question, then the read error naming the file.
        QCOMPARE(messages.size(), 2);
        QVERIFY2(messages.last().text.startsWith(QStringLiteral("Impossible de lire la photo \"") + faux),
                 qPrintable(messages.last().text));
        // The failed read leaves the earlier 400 × 300 photo loaded.
        QCOMPARE(f.Comptage().Pict.size(), QSize(400, 300));
        // An empty choice (the dialog cancelled) does nothing.
        choisi.clear();
        // The Yes is queued again because a chooser that returns nothing still comes after the
        // guard question.
        ui.repond(RepOui);
        f.ChargerPhoto();
        QCOMPARE(f.Comptage().Pict.size(), QSize(400, 300));
    }
};

TAVORIN_TEST(TestVarForm)
#include "TestVarForm.moc"
