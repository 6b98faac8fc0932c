// The web client, the update list and the update process against a local
// HTTPS server.
#include "ScriptedDialogue.h"
#include "ServeurTest.h"
#include "TestData.h"
#include "TestRegistry.h"

#include "net/Internet.h"
#include "net/MiseAJour.h"
#include "net/MiseAJourForm.h"
#include "net/Web.h"
#include "platform/Plateforme.h"
#include "settings/Config.h"
#include "settings/Dossiers.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTextEdit>
#include <QCryptographicHash>
#include <QDir>
#include <QTest>
#include <QUrlQuery>

namespace {

const QDateTime Ancien(QDate(2001, 1, 1), QTime(12, 0), Qt::UTC);
const QDateTime Futur(QDate(2120, 1, 1), QTime(12, 0), Qt::UTC);
const QByteArray Contenu = "Fleurs du printemps\nColza\nAcacia\n";

QByteArray Ligne(const QByteArray& nom, const QByteArray& cible, const QByteArray& corps)
{
    // Builds one list line as "name target size sha256hex\r\n". For example, `Ligne("exe.tmp",
    // "pBin", "x")` gives "exe.tmp pBin 1 " followed by the 64 hex characters of the SHA-256 of
    // "x".
    return nom + ' ' + cible + ' ' + QByteArray::number(corps.size()) + ' '
        + QCryptographicHash::hash(corps, QCryptographicHash::Sha256).toHex() + "\r\n";
}

// The three program lines, all older on the server than the local files.
QByteArray LignesProgramme()
{
    return Ligne("exe.tmp", "pBin", "x") + Ligne("libA.dl", "pBin", "x") + Ligne("libB.dl", "pBin", "x");
}

// Rebuilds the journal as plain text. Entries whose third field is true start on a new line. For
// example, ("a", c, false) then ("b", c, true) gives "a\nb".
QString Texte(const QList<std::tuple<QString, QString, bool>>& journal)
{
    QString t;
    for (const auto& [texte, couleur, ligne] : journal)
        t += (ligne ? QStringLiteral("\n") : QString()) + texte;
    return t;
}

} // namespace

// Every test shares one server, created once per class. Each test gets its own temporary folder,
// its own address recorder and its own journal.
class TestMiseAJour : public QObject {
    Q_OBJECT

    ServeurTest* m_serveur = nullptr;
    // Recreated in `init` and deleted in `cleanup`, so no file written by one test is seen by the
    // next.
    DossierTest* m_dossier = nullptr;
    // Every address the program asks the platform to open lands here instead of in a browser.
    QList<QUrl> m_ouverts;
    // Journal entries as (text, colour, new-line flag), filled by the callback set in `Lance`.
    QList<std::tuple<QString, QString, bool>> m_journal;

    // Puts the update list at its usual server path and answers the three program files with
    // `dateProgramme` as Last-Modified, so by default they are older than any local file. It also
    // creates the empty local libA.dll and libB.dll that the program lines compare against.
    // `exe.tmp` gets no local counterpart here.
    void Publie(const QByteArray& liste, const QDateTime& dateProgramme = Ancien)
    {
        m_serveur->routes.insert("/Tavorin/telech/msj/msjList.txt", R(200, liste));
        for (const char* n : {"exe.tmp", "libA.dl", "libB.dl"})
            m_serveur->routes.insert(QByteArray("/Tavorin/telech/msj/") + n, R(200, "x", dateProgramme));
        for (const char* n : {"Programme/Bin/libA.dll", "Programme/Bin/libB.dll"}) {
            QFile f(m_dossier->chemin(QString::fromLatin1(n)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
    }
    // Runs one update with its journal callback recording into `m_journal`. Returns the day number
    // that `TMiseAJour::Lance` gives back, which is 0 when the base address is refused (see
    // `adresseNonSure`).
    TJourDate Lance(bool dateSeule = false)
    {
        TMiseAJour m;
        m.journal = [this](const QString& t, const QString& c, bool l) { m_journal << std::make_tuple(t, c, l); };
        return m.Lance(dateSeule);
    }
    // Lists the files of the data models folder, hidden ones included. A leftover temporary
    // download file would therefore show up beside Fleurs.txt.
    QStringList Fichiers() const
    {
        return QDir(m_dossier->chemin(QStringLiteral("Donnees/Modèles"))).entryList(QDir::Files | QDir::Hidden);
    }

private slots:
    void initTestCase()
    {
        // The server lives for the whole class. `init` clears only its routes and request log.
        m_serveur = new ServeurTest;
        QVERIFY(m_serveur->Demarre());
        // The client trusts only the certificate kept beside the tests. `adresseNonSure` relies on
        // this to see an unknown certificate fail.
        PoseCertificatsWeb({ServeurTest::Certificat()});
        PoseDelaiWeb(800);
        // The online check always answers yes, so the tests reach the network code.
        PoseEnLigne([] { return true; });
    }
    void cleanupTestCase()
    {
        // Every global setter changed by this class is put back to its empty or zero value before
        // the server goes away.
        PoseSiteWeb({});
        PoseCertificatsWeb({});
        PoseDelaiWeb(0);
        PoseEnLigne({});
        Plateforme::PoseOuvreurAdresses({});
        delete m_serveur;
    }
    void init()
    {
        m_dossier = new DossierTest;
        // Both roots must exist before `CalculeRacines`. The tests also write directly into
        // Donnees/Modèles.
        QDir().mkpath(m_dossier->chemin(QStringLiteral("Programme/Bin")));
        QDir().mkpath(m_dossier->chemin(QStringLiteral("Donnees/Modèles")));
        CalculeRacines(m_dossier->chemin(QStringLiteral("Programme/Bin")), m_dossier->chemin(QStringLiteral("Donnees")));
        PoseSiteWeb(m_serveur->Base());
        // `internetIgnore` sets this flag, and each test starts with the web allowed again.
        TS().IgnoreWeb = false;
        m_serveur->routes.clear();
        m_serveur->requetes.clear();
        m_journal.clear();
        m_ouverts.clear();
        // The recorder returns true, so callers act as if the address opened.
        Plateforme::PoseOuvreurAdresses([this](const QUrl& u) {
            m_ouverts << u;
            return true;
        });
    }
    // The window: the journal in colour, the program never replaced from here.
    void fenetre()
    {
        Publie(LignesProgramme());
        ScriptedDialogue ui;
        // The only scripted answer is No, given to a question about a backup.
        ui.repond(RepNon);   // no backup
        TMiseAJourForm f;
        f.Lance(true, false);
        QCOMPARE(f.windowTitle(), QStringLiteral("Mise à jour rapide par internet"));
        QVERIFY(f.isVisible());
        QVERIFY2(f.Journal()->toPlainText().endsWith(QStringLiteral("---\nAucune installation n'est nécessaire.")),
                 qPrintable(f.Journal()->toPlainText()));
        // The last journal line is drawn in magenta, the colour that `toutAJour` finds named
        // "fuchsia" in the raw journal.
        QVERIFY(f.Journal()->toHtml().contains(QStringLiteral("#ff00ff")));
        QVERIFY(f.Journal()->toPlainText().startsWith(QStringLiteral("Exécutable principal déjà à jour: ")));
        QPushButton* installer = nullptr;
        for (QPushButton* b : f.findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("&Quitter et  installer"))
                installer = b;
        // With nothing to install, the install button must exist but stay disabled.
        QVERIFY(installer && !installer->isEnabled());
        for (QPushButton* b : f.findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("Voir modifications"))
                b->click();
        // The changes button opens the news page on the configured site, not a local file.
        QCOMPARE(m_ouverts.value(0).toString(), m_serveur->Base() + "QneufMelis.htm");
        // Keeps a picture of the window in the test folder. It is removed with the folder in
        // `cleanup`.
        f.grab().save(m_dossier->chemin(QStringLiteral("fenetre.png")));
    }

    void cleanup()
    {
        // The roots still point into the folder about to be deleted, so they are reset first.
        ReinitialiseRacines();
        delete m_dossier;
    }

    void versionAnnoncee_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("numero");
        // Only the first "Version" tag counts: 24.05 gives 2405, and 23.01 later in the page is
        // ignored.
        QTest::newRow("24.05") << "<p><b>Version 24.05</b> du 27/3</p><b>Version 23.01</b>" << "24.05" << 2405;
        // Blanks inside the version are kept in the text but not in the number, so "24 .06 " still
        // gives 2406.
        QTest::newRow("24.06 avec blancs") << "<b>Version 24 .06 </b>" << "24 .06 " << 2406;
        QTest::newRow("sans version") << "<html>Nouveautés</html>" << "" << 0;
        // A tag with no digits keeps its text but has number 0.
        QTest::newRow("texte") << "<b>Version bientôt</b>" << "bientôt" << 0;
    }
    void versionAnnoncee()
    {
        QFETCH(QString, page);
        const TVersionAnnoncee v = VersionAnnoncee(page);
        QTEST(v.texte, "texte");
        QTEST(v.numero, "numero");
    }

    // The news at start: a question only for a newer version (or, at level 2,
    // a newer exe.tmp); Oui opens the download page, the program being a package.
    void nouvelleVersion_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<int>("niveau");
        QTest::addColumn<QDateTime>("dateExe");
        QTest::addColumn<QString>("question");
        QTest::newRow("24.06") << QByteArray("<b>Version 24.06</b>") << 1 << Ancien
                               << "Une nouvelle version est disponible.\r\rVersion installée :    24.05\rVersion disponible: 24.06\r\rInstaller la nouvelle version ?";
        QTest::newRow("24.05 niveau 1") << QByteArray("<b>Version 24.05</b>") << 1 << Futur << "";
        QTest::newRow("24.05 niveau 2 exe récent") << QByteArray("<b>Version 24.05</b>") << 2 << Futur
                                                   << "Mise à jour disponible\r\rL'installer maintenant ?";
        QTest::newRow("24.05 niveau 2 exe ancien") << QByteArray("<b>Version 24.05</b>") << 2 << Ancien << "";
        QTest::newRow("page sans version") << QByteArray("<html>rien</html>") << 2 << Ancien << "";
    }
    void nouvelleVersion()
    {
        QFETCH(QByteArray, page);
        QFETCH(int, niveau);
        QFETCH(QDateTime, dateExe);
        QFETCH(QString, question);
        // The news page and exe.tmp's date are the only routes. Any other request gets 404.
        m_serveur->routes.insert("/QneufMelis.htm", R(200, page));
        m_serveur->routes.insert("/Tavorin/telech/msj/exe.tmp", R(200, "x", dateExe));
        ScriptedDialogue ui;
        if (!question.isEmpty())
            ui.repond(RepOui);
        NouvelleVersion(niveau);
        // Asynchronous: nothing asked before the answer comes.
        QVERIFY(ui.echanges(QStringLiteral("Message")).isEmpty());
        // `NouvelleVersion` runs without blocking, so the test polls the request log until the
        // first request arrives.
        QTRY_VERIFY(!m_serveur->requetes.isEmpty());
        // The second request (for exe.tmp) happens only at level 2 and only when the page does not
        // already announce a newer version. The row "24.06" at level 1 makes 1 request, and "page
        // sans version" at level 2 makes 2.
        const int attendues = niveau == 2 && !page.contains("24.06") ? 2 : 1;
        QTRY_COMPARE(m_serveur->requetes.size(), attendues);
        QTRY_VERIFY(question.isEmpty() || ui.reponsesEpuisees());
        // Waits a little more so that a question asked late would still be caught by the next
        // check.
        QTest::qWait(50);
        QCOMPARE(ui.dernierTexte(), question);
        // Answering Yes opens one address. With no question, nothing is opened.
        QCOMPARE(m_ouverts.size(), question.isEmpty() ? 0 : 1);
        if (!question.isEmpty())
            QCOMPARE(m_ouverts.first().toString(), m_serveur->Base() + "index.html");
    }

    void voirEtat_data()
    {
        QTest::addColumn<int>("jour");
        QTest::addColumn<QString>("fin");
        // The server date is placed late in the evening of day `jour`. Day 12923 is the local
        // update number, so the program counts as up to date. One day later, 12924, it does not.
        QTest::newRow("12923") << 12923 << "\r\rTavorin est à jour.";
        QTest::newRow("12924") << 12924 << "\r\rTavorin n'est pas à jour.";
    }
    void voirEtat()
    {
        QFETCH(int, jour);
        Publie(LignesProgramme(), QDateTime(JourVersDate(TJourDate(jour)), QTime(23, 30), Qt::UTC));
        ScriptedDialogue ui;
        VoirEtat();
        QFETCH(QString, fin);
        // The message shows the server's day number and its date, then the local update. The local
        // values are fixed, so only the server part varies per row.
        QCOMPARE(ui.dernierTexte(), QStringLiteral("\rDernières mises à jour:\r-   sur  le   serveur : %1 du %2\r- sur cet ordinateur: 12923 du 27/3/2025")
                                         .arg(jour)
                                         .arg(DateTexte(TJourDate(jour)))
                     + fin);
        // `NumeroMiseAJour` is the day number of the local date that the expected message prints.
        QCOMPARE(DateVersJour(QDate(2025, 3, 27)), NumeroMiseAJour);
        // The list, then one HEAD: nothing downloaded.
        QCOMPARE(m_serveur->requetes, (QList<QByteArray>{"GET /Tavorin/telech/msj/msjList.txt", "HEAD /Tavorin/telech/msj/exe.tmp"}));
    }

    void toutAJour()
    {
        // The local file differs from the published content, yet it is kept. Only the older server
        // date counts here.
        QFile f(m_dossier->chemin(QStringLiteral("Donnees/Modèles/Fleurs.txt")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("ancien");
        f.close();
        m_serveur->routes.insert("/Tavorin/telech/msj/Fleurs.txt", R(200, Contenu, Ancien));
        // The folder name is rewritten from its UTF-8 spelling to a single Latin-1 byte for "è",
        // so the list carries Latin-1 text.
        Publie(LignesProgramme() + Ligne("Fleurs.txt", "vModèles\\", Contenu).replace("Mod\xc3\xa8les", "Mod\xe8les"));
        ScriptedDialogue ui;
        Lance();
        QVERIFY(Texte(m_journal).endsWith(QStringLiteral("\n---\nAucune installation n'est nécessaire.")));
        // When nothing is needed, the closing journal entry is coloured "fuchsia".
        QCOMPARE(std::get<1>(m_journal.last()), QStringLiteral("fuchsia"));
        // Fleurs.txt is never fetched with GET. At most a HEAD asks for its date.
        QVERIFY(!m_serveur->requetes.contains("GET /Tavorin/telech/msj/Fleurs.txt"));
    }

    // A newer data file: downloaded beside its target, checked, renamed; never executable.
    void fichierTelecharge()
    {
        QFile f(m_dossier->chemin(QStringLiteral("Donnees/Modèles/Fleurs.txt")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("ancien");
        f.close();
        // A server date in the future makes the published file newer than the local one.
        m_serveur->routes.insert("/Tavorin/telech/msj/Fleurs.txt", R(200, Contenu, Futur));
        Publie(LignesProgramme() + Ligne("Fleurs.txt", "vModèles\\", Contenu).replace("Mod\xc3\xa8les", "Mod\xe8les"));
        ScriptedDialogue ui;
        Lance();
        QVERIFY2(Texte(m_journal).contains(QStringLiteral(" \"Fleurs.txt :  Téléchargement terminé\nTéléchargement de 1 fichier terminé.")),
                 qPrintable(Texte(m_journal)));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), Contenu);
        // No execute bit is set for owner, group or others on the written file.
        QVERIFY(!(f.permissions() & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther)));
        // Only the target remains, so the temporary download was renamed rather than copied.
        QCOMPARE(Fichiers(), QStringList{QStringLiteral("Fleurs.txt")});
    }

    // Lines 0-2 are announced, never downloaded; the download page is offered.
    void programmePlusRecent()
    {
        // Every program line is newer on the server. libA.dll is also missing locally.
        Publie(LignesProgramme(), Futur);
        QFile::remove(m_dossier->chemin(QStringLiteral("Programme/Bin/libA.dll")));
        ScriptedDialogue ui;
        ui.repond(RepOui);
        Lance();
        // The last question offers the download page, and the scripted Yes opens index.html on the
        // site.
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Télécharger Tavorin maintenant ?"));
        QCOMPARE(m_ouverts.value(0).toString(), m_serveur->Base() + "index.html");
        // Program files are only checked by HEAD. Apart from the list, no GET is sent.
        for (const QByteArray& r : m_serveur->requetes)
            QVERIFY2(r.startsWith("HEAD") || r.endsWith("msjList.txt"), r.constData());
        // The missing library is not recreated.
        QVERIFY(!QFileInfo::exists(m_dossier->chemin(QStringLiteral("Programme/Bin/libA.dll"))));
    }

    // Every failed download leaves the old file as it was and no temporary file.
    void telechargementRate_data()
    {
        QTest::addColumn<ReponseTest>("reponse");
        QTest::addColumn<QByteArray>("publie");
        // "Fleurs de l'été\n" is 18 bytes in UTF-8. It is padded with 15 'x' to match Contenu's 33
        // bytes, so the size agrees and only the hash differs.
        const QByteArray autre = "Fleurs de l'été\n";
        QTest::newRow("SHA-256 faux") << R(200, autre + QByteArray(Contenu.size() - autre.size(), 'x'), Futur) << Contenu;
        // Sends 10 bytes while Content-Length announces all 33.
        QTest::newRow("corps tronqué") << R(200, Contenu.left(10), Futur, 0, {}, Contenu.size()) << Contenu;
        QTest::newRow("corps trop long") << R(200, Contenu + "en plus", Futur) << Contenu;
        // HEAD answers 200 with a newer date, but GET answers 404 with the right body.
        QTest::newRow("404 avec corps") << R(404, Contenu, Futur, 200) << Contenu;
        // HEAD is refused with 405. This leads to a question, which the test answers No.
        QTest::newRow("HEAD 405") << R(200, Contenu, Futur, 405) << Contenu;
        // Half the body is sent and the connection is left open without "Connection: close".
        QTest::newRow("corps bloqué") << R(200, Contenu, Futur, 0, {}, -1, true) << Contenu;
    }
    void telechargementRate()
    {
        QFETCH(ReponseTest, reponse);
        QFETCH(QByteArray, publie);
        QFile f(m_dossier->chemin(QStringLiteral("Donnees/Modèles/Fleurs.txt")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("ancien");
        f.close();
        m_serveur->routes.insert("/Tavorin/telech/msj/Fleurs.txt", reponse);
        // Unlike the other tests, this target has no trailing backslash.
        Publie(LignesProgramme() + Ligne("Fleurs.txt", "vModèles", publie).replace("Mod\xc3\xa8les", "Mod\xe8les"));
        ScriptedDialogue ui;
        // Only the HEAD-405 row asks a question, so only it gets a scripted answer.
        if (reponse.statutTete == 405)
            ui.repond(RepNon);
        TMiseAJour m;
        m.journal = [this](const QString& t, const QString& c, bool l) { m_journal << std::make_tuple(t, c, l); };
        m.Lance(false);
        // Every row must end as a failure with zero files counted as downloaded.
        QVERIFY(m.Echec());
        QCOMPARE(m.Telecharges(), 0);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("ancien"));
        QCOMPARE(Fichiers(), QStringList{QStringLiteral("Fleurs.txt")});
        // No "terminé" message appears, whether for the file or for the total.
        QVERIFY(!Texte(m_journal).contains(QStringLiteral("terminé")));
    }

    // Redirects: followed on the same origin only; another host or http is refused.
    void redirections_data()
    {
        QTest::addColumn<QString>("vers");
        QTest::addColumn<bool>("suivie");
        // A relative Location resolves to the same scheme, host and port.
        QTest::newRow("même origine") << "/ailleurs.txt" << true;
        // localhost reaches the same server, but a different host name counts as another origin.
        QTest::newRow("autre hôte") << "https://localhost:%1/ailleurs.txt" << false;
        QTest::newRow("http") << "http://127.0.0.1:%1/ailleurs.txt" << false;
    }
    void redirections()
    {
        QFETCH(QString, vers);
        QFETCH(bool, suivie);
        // `%1` in the Location is filled with the server's port. A relative target is used as
        // written.
        m_serveur->routes.insert("/texte.txt", R(302, {}, {}, 0, (vers.contains(QLatin1String("%1")) ? vers.arg(m_serveur->Port()) : vers).toLatin1()));
        m_serveur->routes.insert("/ailleurs.txt", R(200, "bonjour"));
        QString erreur;
        const QString t = TelechargeTexte(AdresseSite(QStringLiteral("texte.txt")), 0, &erreur);
        QCOMPARE(t, suivie ? QStringLiteral("bonjour") : QString());
        QCOMPARE(erreur.isEmpty(), suivie);
        // When the redirect is refused, the target is never requested, so only one request is
        // logged.
        QCOMPARE(m_serveur->requetes.size(), suivie ? 2 : 1);
    }

    // A file written from the site: replaced on success only.
    void versFichier()
    {
        const QString fichier = m_dossier->chemin(QStringLiteral("Donnees/fond.jpg"));
        QFile f(fichier);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("ancien");
        f.close();
        // A 404 comes back as an error text containing the status, and the existing file is left
        // as it was.
        QVERIFY(TelechargeVersFichier(AdresseSite(QStringLiteral("absent.jpg")), fichier).contains(QStringLiteral("404")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("ancien"));
        f.close();
        m_serveur->routes.insert("/fond.jpg", R(200, Contenu));
        // An empty return means success.
        QCOMPARE(TelechargeVersFichier(AdresseSite(QStringLiteral("fond.jpg")), fichier), QString());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), Contenu);
        // No temporary file is left beside the written one. Directories are not listed.
        QCOMPARE(QDir(m_dossier->chemin(QStringLiteral("Donnees"))).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("fond.jpg")});
        // A target in a missing folder fails with a message that starts with a space.
        QVERIFY(TelechargeVersFichier(AdresseSite(QStringLiteral("fond.jpg")), m_dossier->chemin(QStringLiteral("absent/x.jpg"))).startsWith(QLatin1Char(' ')));
    }

    // Any status other than 2xx is an error, never a text starting with "-".
    void erreurHttp()
    {
        ScriptedDialogue ui;
        QString erreur;
        // With 2 as the second argument, the error is also shown in a message box, and the
        // function still returns an empty string.
        QCOMPARE(TelechargeTexte(AdresseSite(QStringLiteral("absent.htm")), 2, &erreur), QString());
        QVERIFY(erreur.contains(QStringLiteral("404")));
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Problème lié à internet:\rErreur pour \"") + AdresseSite(QStringLiteral("absent.htm"))
                                        + QStringLiteral("\" : \r") + erreur + QStringLiteral("\r\rImpossible de continuer"));
    }

    // An http base sends nothing; an unknown certificate fails.
    void adresseNonSure()
    {
        // The update list is on an http base, so nothing may be sent.
        PoseSiteWeb(QStringLiteral("http://127.0.0.1:%1/").arg(m_serveur->Port()));
        // `RequetesWeb` counts the client's requests, and it must not move.
        const int avant = RequetesWeb();
        Publie(LignesProgramme());
        ScriptedDialogue ui;
        // An update refused at the base address returns day 0.
        QCOMPARE(Lance(), TJourDate(0));
        QCOMPARE(RequetesWeb(), avant);
        QVERIFY(m_serveur->requetes.isEmpty());
        QVERIFY(Texte(m_journal).startsWith(QStringLiteral("\nErreur sur connexion internet:")));

        PoseSiteWeb(m_serveur->Base());
        // With no trusted certificate, the same server's certificate becomes unknown and the
        // download fails. The certificate is restored for the following tests.
        PoseCertificatsWeb({});
        QString erreur;
        QCOMPARE(TelechargeTexte(AdresseSite(ListeMiseAJour), 0, &erreur), QString());
        QVERIFY(!erreur.isEmpty());
        PoseCertificatsWeb({ServeurTest::Certificat()});
    }

    void listeRefusee_data()
    {
        QTest::addColumn<QByteArray>("ligne");
        // The 64 'a' have the form of a SHA-256 in hex, so each row fails only for its named
        // fault.
        QTest::newRow("remonte") << QByteArray("../x vModeles 1 ") + QByteArray(64, 'a');
        QTest::newRow("absolu") << QByteArray("/etc/x v 1 ") + QByteArray(64, 'a');
        QTest::newRow("dossier absolu") << QByteArray("x v/etc 1 ") + QByteArray(64, 'a');
        // Backslashes in the folder part are checked too, not just slashes.
        QTest::newRow("dossier remontant") << QByteArray("b va\\..\\..\\b 1 ") + QByteArray(64, 'a');
        QTest::newRow("lecteur") << QByteArray("b vC:\\Windows 1 ") + QByteArray(64, 'a');
        QTest::newRow("point-virgule") << QByteArray("x;rm v 1 ") + QByteArray(64, 'a');
        // A line with only a name and a target, without size or hash.
        QTest::newRow("sans contrôle") << QByteArray("x v");
        // The hash has 4 hex characters instead of 64.
        QTest::newRow("SHA-256 court") << QByteArray("x v 1 abcd");
        QTest::newRow("taille négative") << QByteArray("x v -1 ") + QByteArray(64, 'a');
        QTest::newRow("caractère de contrôle") << QByteArray("x\x01y v 1 ") + QByteArray(64, 'a');
    }
    // One bad line refuses the whole list.
    void listeRefusee()
    {
        QFETCH(QByteArray, ligne);
        // Three valid lines come first, so the refusal shows that one bad line empties the whole
        // result.
        const TListeMaj l = LitListeMaj(LignesProgramme() + ligne + "\r\n");
        QVERIFY(!l.erreur.isEmpty());
        QVERIFY(l.lignes.isEmpty());
    }

    void listeLue()
    {
        // The blank line ends the list, so the text after it is not read as a line.
        const TListeMaj l = LitListeMaj(LignesProgramme() + Ligne("Fleurs.txt", "pMod\xe8les\\Sous", Contenu) + "\r\nignoré après la ligne vide\n");
        QCOMPARE(l.erreur, QString());
        // The three program lines plus Fleurs.txt.
        QCOMPARE(l.lignes.size(), 4);
        // The target after the prefix letter is split on backslashes into folder names. The
        // Latin-1 "è" comes back as "Modèles".
        QCOMPARE(l.lignes[3].sousDossier, (QStringList{QStringLiteral("Modèles"), QStringLiteral("Sous")}));
        // A line whose target starts with "p" is not a data line.
        QVERIFY(!l.lignes[3].donnees);
        QCOMPARE(l.lignes[3].taille, qint64(Contenu.size()));
        QByteArray longue;
        // One line over `MaxLignesMaj` is enough to refuse the list.
        for (int i = 0; i < MaxLignesMaj + 1; ++i)
            longue += Ligne("f" + QByteArray::number(i), "v", "x");
        QVERIFY(!LitListeMaj(longue).erreur.isEmpty());
        // One byte over `MaxOctetsListeMaj` is refused, whatever the content.
        QVERIFY(!LitListeMaj(QByteArray(MaxOctetsListeMaj + 1, 'a')).erreur.isEmpty());
    }

    // A target that is the running executable, or that a link takes out of its root.
    void cibleRefusee()
    {
        const QString app = QCoreApplication::applicationFilePath();
        // The program root is set beside the running test executable, so a program line can name
        // that executable.
        CalculeRacines(QFileInfo(app).absolutePath() + QStringLiteral("/Bin"), m_dossier->chemin(QStringLiteral("Donnees")));
        TLigneMaj l;
        l.nom = QFileInfo(app).fileName();
        QString erreur;
        // An empty path with an error set means the target is refused.
        QCOMPARE(CibleMaj(l, 3, &erreur), QString());
        QVERIFY(!erreur.isEmpty());

        CalculeRacines(m_dossier->chemin(QStringLiteral("Programme/Bin")), m_dossier->chemin(QStringLiteral("Donnees")));
        // A link inside the data root that points to the system temporary folder.
        QVERIFY(QFile::link(QDir::tempPath(), m_dossier->chemin(QStringLiteral("Donnees/lien"))));
        l.donnees = true;
        l.nom = QStringLiteral("x");
        l.sousDossier = QStringList{QStringLiteral("lien")};
        // The folder reached through the link lies outside the data root, so it is refused.
        QCOMPARE(CibleMaj(l, 3, &erreur), QString());
        l.sousDossier = QStringList{QStringLiteral("Modèles")};
        // An ordinary folder gives the full path under the data root.
        QCOMPARE(CibleMaj(l, 3, &erreur), m_dossier->chemin(QStringLiteral("Donnees")) + QStringLiteral("/Modèles/x"));
    }

    // IgnoreWeb: no request, every web command refused with its warning.
    void internetIgnore()
    {
        TS().IgnoreWeb = true;
        ScriptedDialogue ui;
        // `NouvelleVersion` and `VoirEtat` are refused up front, and the two commands that return
        // a status return false.
        NouvelleVersion(2);
        VoirEtat();
        QVERIFY(!ContacterAuteur(0));
        QVERIFY(!OuvrirAide(QStringLiteral("Fonctiondestouches")));
        // Leaves time for any asynchronous request that might have been started.
        QTest::qWait(100);
        QVERIFY(m_serveur->requetes.isEmpty());
        QVERIFY(m_ouverts.isEmpty());
        const auto messages = ui.echanges(QStringLiteral("Message"));
        // One warning per command, four in all, each with the same text.
        QCOMPARE(messages.size(), 4);
        for (const auto& m : messages)
            QCOMPARE(m.text, QStringLiteral("Action impossible maintenant car internet est ignoré\r\rRevoir les préférences (Touche \"=\", onglet \"Internet\")"));
        TS().IgnoreWeb = false;
    }

    void courriel_data()
    {
        QTest::addColumn<int>("sorte");
        QTest::addColumn<QString>("debut");
        // The problem subject starts with the version and update number, then the system name,
        // which varies and is not compared.
        QTest::newRow("problème") << 0 << "Problème dans Tavorin : Version 24.05, Mise à jour 12923 sous ";
        // The idea subject must match exactly.
        QTest::newRow("idée") << 1 << "Une idée pour l'amélioration de Tavorin : Version (24.05)";
        QTest::newRow("autre") << 2 << "?";
    }
    void courriel()
    {
        QFETCH(int, sorte);
        QFETCH(QString, debut);
        PoseAdresseAuteur(QStringLiteral("auteur@exemple.test"));
        QVERIFY(ContacterAuteur(sorte));
        QCOMPARE(m_ouverts.size(), 1);
        const QUrl u = m_ouverts.first();
        QCOMPARE(u.scheme(), QStringLiteral("mailto"));
        QCOMPARE(u.path(), QStringLiteral("auteur@exemple.test"));
        const QUrlQuery q(u);
        QVERIFY2(q.queryItemValue(QStringLiteral("Subject"), QUrl::FullyDecoded).startsWith(debut),
                 qPrintable(q.queryItemValue(QStringLiteral("Subject"), QUrl::FullyDecoded)));
        if (sorte == 1)
            QCOMPARE(q.queryItemValue(QStringLiteral("Subject"), QUrl::FullyDecoded), debut);
        QCOMPARE(q.queryItemValue(QStringLiteral("Body"), QUrl::FullyDecoded), QStringLiteral("Bonjour,\n-\n-"));
        // In the encoded address, the line breaks in the body become `%0A` and the comma stays as
        // it is.
        QVERIFY(u.toString(QUrl::FullyEncoded).endsWith(QStringLiteral("&Body=Bonjour,%0A-%0A-")));
        PoseAdresseAuteur({});
    }

    void pagesAide()
    {
        // With one argument, the help page is at "doc/files/<page>.html" under the site.
        QCOMPARE(AdresseAide(QStringLiteral("Fonctiondestouches")), m_serveur->Base() + "doc/files/Fonctiondestouches.html");
        // The second and third arguments replace "doc" with two folder levels.
        QCOMPARE(AdresseAide(QStringLiteral("Accueil"), QStringLiteral("mobile"), QStringLiteral("Sonavrel")),
                 m_serveur->Base() + "mobile/Sonavrel/files/Accueil.html");
        // With no site set, `SiteWeb` falls back to a fixed default, and help opens there.
        PoseSiteWeb({});
        QCOMPARE(SiteWeb(), QStringLiteral("https://www.tavorin.fr/"));
        QVERIFY(OuvrirAide(QStringLiteral("Fonctiondestouches")));
        QCOMPARE(m_ouverts.value(0).toString(), QStringLiteral("https://www.tavorin.fr/doc/files/Fonctiondestouches.html"));
    }
};

TAVORIN_TEST(TestMiseAJour)
#include "TestMiseAJour.moc"
