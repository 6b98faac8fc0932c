// The layer rules of the source tree: checked on the real sources, and
// shown to catch wrong includes planted in a small tree of their own.
#include "Couches.h"
#include "TestData.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

// Writes "path=content" entries (content lines joined by '\n') under root.
void Plante(const QString& racine, const QStringList& fichiers)
{
    // Each entry is cut at its first '=', so the content may hold further '=' signs.
    for (const QString& f : fichiers) {
        const int egal = f.indexOf(QLatin1Char('='));
        const QString chemin = racine + QLatin1Char('/') + f.left(egal);
        // Parent folders such as src/model are created before the file is written.
        QDir().mkpath(QFileInfo(chemin).path());
        QFile sortie(chemin);
        QVERIFY(sortie.open(QIODevice::WriteOnly));
        // A newline is appended so that the last planted line is complete.
        sortie.write(f.mid(egal + 1).toUtf8() + '\n');
    }
}

} // namespace

class TestCouches : public QObject {
    Q_OBJECT
private slots:
    // Runs the rules over the real source tree and the real README.
    void sourcesRespectentLesCouches()
    {
        TCouches c;
        c.racine = QStringLiteral(TAVORIN_SOURCE_DIR "/src");
        c.entetesWidgets = EntetesWidgets(QStringLiteral(TAVORIN_QT_HEADERS));
        c.usagesPermis = UsagesDuReadme(QStringLiteral(TAVORIN_SOURCE_DIR "/README.md"));
        // Without the Qt headers, the widget set would be empty and the widget rule would pass
        // untested.
        QVERIFY2(c.entetesWidgets.contains(QStringLiteral("QMessageBox")), "the Qt widget headers were not found");
        // An unread README would otherwise show up as one violation for every area-to-area
        // include.
        QVERIFY2(!c.usagesPermis.isEmpty(), "the README lists no area uses");
        const QStringList v = c.Violations();
        // The failure message lists every violation, one per line.
        QVERIFY2(v.isEmpty(), qPrintable(v.join(QLatin1Char('\n'))));
    }

    // Each row gives a path, the expected layer name and the expected window flag.
    void couches_data()
    {
        QTest::addColumn<QString>("chemin");
        QTest::addColumn<QString>("couche");
        QTest::addColumn<bool>("fenetre");
        const auto ligne = [](const char* chemin, const char* couche, bool fenetre) {
            QTest::newRow(chemin) << QString::fromLatin1(chemin) << QString::fromLatin1(couche) << fenetre;
        };
        ligne("platform/Plateforme.h", "platform", false);
        ligne("settings/Config.cpp", "settings", false);
        ligne("documents/Classeur.h", "documents", false);
        ligne("visits/Validation.cpp", "area", false);
        // A window suffix moves a file of an area folder into the window layer.
        ligne("visits/VisitForm.cpp", "window", true);
        ligne("hives/PlanWidget.h", "window", true);
        ligne("view/Carte.cpp", "window", true);
        ligne("dialogs/Placement.cpp", "window", true);
        // A window name does not matter under app/, because CoucheDe checks the app folder first.
        ligne("app/MainForm.cpp", "app", true);
        ligne("app/Demarrage.cpp", "app", false);
        // A path with no folder is the main layer.
        ligne("main.cpp", "main", false);
    }
    void couches()
    {
        QFETCH(QString, chemin);
        QFETCH(QString, couche);
        QFETCH(bool, fenetre);
        QCOMPARE(NomCouche(CoucheDe(chemin)), couche);
        QCOMPARE(EstFenetre(chemin), fenetre);
    }

    void inclusionsPlantees_data()
    {
        QTest::addColumn<QStringList>("fichiers");
        QTest::addColumn<QString>("attendu");  // empty: no violation
        // The table allows hives>visits and a>b, b>c, c>a, so the cycle row breaks only the cycle
        // rule. The "## Next" heading closes the section, so its supers>queens row must not count,
        // as checked at 393.
        const QString readme = QStringLiteral(
            "README.md=# T\n### Areas that use other areas\n| area | uses |\n|---|---|\n| `hives` | `visits` |\n"
            "| `a` | `b` |\n| `b` | `c` |\n| `c` | `a` |\n## Next\n| `supers` | `queens` |");
        // Each row gives the files to plant and the text the single violation must contain, or an
        // empty string for none.
        QTest::newRow("model includes the shell")
            << QStringList{readme, u"src/model/OBox.cpp=#include \"app/Config.h\""_qs, u"src/app/Config.h=//"_qs}
            << u"model/OBox.cpp -> app/Config.h: the model layer includes the higher app layer"_qs;
        // settings (2) including model (3) is a higher-layer include between two non-area folders.
        QTest::newRow("settings includes the model")
            << QStringList{readme, u"src/settings/Config.cpp=#include \"model/OBox.h\""_qs, u"src/model/OBox.h=//"_qs}
            << u"the settings layer includes the higher model layer"_qs;
        QTest::newRow("logic includes a window of its own area")
            << QStringList{readme, u"src/visits/Regles.cpp=#include \"visits/VisitForm.h\""_qs,
                           u"src/visits/VisitForm.h=//"_qs}
            << u"the area layer includes the higher window layer"_qs;
        // Only hives>visits is allowed, not the reverse.
        QTest::newRow("area not in the README's table")
            << QStringList{readme, u"src/visits/Regles.cpp=#include \"hives/Ruchette.h\""_qs,
                           u"src/hives/Ruchette.h=//"_qs}
            << u"visits may not use hives"_qs;
        // Only the out-of-section row could have allowed this include.
        QTest::newRow("a row outside the table's section allows nothing")
            << QStringList{readme, u"src/supers/Stock.cpp=#include \"queens/Reine.h\""_qs,
                           u"src/queens/Reine.h=//"_qs}
            << u"supers may not use queens"_qs;
        QTest::newRow("area in the README's table")
            << QStringList{readme, u"src/hives/Ruchette.cpp=#include \"visits/Catalogue.h\""_qs,
                           u"src/visits/Catalogue.h=//"_qs}
            << QString();
        // Every step a>b, b>c, c>a is allowed by the table, so only the cycle through three
        // folders is reported.
        QTest::newRow("folders in a cycle through a third")
            << QStringList{readme, u"src/a/A.cpp=#include \"b/B.h\""_qs, u"src/b/B.h=#include \"c/C.h\""_qs,
                           u"src/c/C.h=#include \"a/D.h\""_qs, u"src/a/D.h=//"_qs}
            << u"folders include each other: a, b, c"_qs;
        QTest::newRow("logic includes a widget header")
            << QStringList{readme, u"src/visits/Regles.cpp=#include <QMessageBox>"_qs}
            << u"visits/Regles.cpp -> <QMessageBox>: a logic file includes a widget header"_qs;
        QTest::newRow("logic includes a widget header by module")
            << QStringList{readme, u"src/model/Carte.cpp=#include <QtWidgets/QWidget>"_qs}
            << u"<QtWidgets/QWidget>: a logic file includes a widget header"_qs;
        // A window may include widgets and a lower layer. OBox.h's <QString> is not in the widget
        // set, so it is not reported.
        QTest::newRow("a window may include widgets")
            << QStringList{readme, u"src/visits/VisitForm.cpp=#include <QMessageBox>\n#include \"model/OBox.h\""_qs,
                           u"src/model/OBox.h=#include <QString>"_qs}
            << QString();
        // app includes a window and core, and the window includes core. Neither app nor core is an
        // area, so no area rule or cycle applies.
        QTest::newRow("the shell includes every layer")
            << QStringList{readme, u"src/app/MainForm.cpp=#include \"visits/VisitForm.h\"\n#include \"core/A.h\""_qs,
                           u"src/visits/VisitForm.h=#include \"core/A.h\""_qs, u"src/core/A.h=//"_qs}
            << QString();
    }
    void inclusionsPlantees()
    {
        QFETCH(QStringList, fichiers);
        QFETCH(QString, attendu);
        DossierTest d;
        Plante(d.chemin(), fichiers);
        TCouches c;
        // Only the planted src folder is scanned, while the README sits beside it.
        c.racine = d.chemin(QStringLiteral("src"));
        // A small fixed widget set keeps these rows independent of the installed Qt.
        c.entetesWidgets = {QStringLiteral("QMessageBox"), QStringLiteral("QtWidgets/QWidget"),
                            QStringLiteral("QWidget")};
        c.usagesPermis = UsagesDuReadme(d.chemin(QStringLiteral("README.md")));
        QCOMPARE(c.usagesPermis.contains(QStringLiteral("supers>queens")), false);
        const QStringList v = c.Violations();
        if (attendu.isEmpty()) {
            QVERIFY2(v.isEmpty(), qPrintable(v.join(QLatin1Char('\n'))));
        } else {
            // Exactly one violation is required, so a planted tree must break no other rule.
            // contains lets a row give just the distinctive part of the message.
            QCOMPARE(v.size(), 1);
            QVERIFY2(v.first().contains(attendu), qPrintable(v.first()));
        }
    }
};

TAVORIN_TEST(TestCouches)
#include "TestCouches.moc"
