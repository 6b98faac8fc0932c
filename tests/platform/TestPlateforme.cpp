// Recycle bin and known folders.
#include "TestData.h"
#include "TestRegistry.h"
#include "platform/Plateforme.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>

class TestPlateforme : public QObject {
    Q_OBJECT
private slots:
    void corbeilleCreeSonDossier()
    {
        // A user whose data folder has no trash yet: the file must land in
        // that trash, not in a "files" folder of the current directory.
        DossierTest d;
        const QString donnees = d.chemin(QStringLiteral("share"));
        // The old value is kept so it can be put back afterwards; isNull tells an unset variable
        // apart from one set to an empty string, and the two are restored differently below.
        const QByteArray ancien = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", donnees.toLocal8Bit());
        const QString avant = QDir::currentPath();
        // With the current directory set to the test folder, a trash wrongly built from a relative
        // path would show up as the "files" folder that the last check looks for.
        QDir::setCurrent(d.chemin());

        const QString fichier = d.chemin(QStringLiteral("Actuel"));
        QFile f(fichier);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("abc");
        f.close();

        const bool ok = Plateforme::VersCorbeille(fichier);
        // The directory and the environment are restored before any QVERIFY, because a failing
        // QVERIFY returns at once and would otherwise leave them changed for the tests that
        // follow.
        QDir::setCurrent(avant);
        if (ancien.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", ancien);

        QVERIFY(ok);
        QVERIFY(!QFileInfo::exists(fichier));
        // The file must land under the data home's Trash/files, as in the freedesktop trash
        // layout.
        QVERIFY(QFileInfo::exists(donnees + QStringLiteral("/Trash/files/Actuel")));
        QVERIFY(!QFileInfo::exists(d.chemin(QStringLiteral("files"))));
    }

    void corbeilleFichierAbsent()
    {
        DossierTest d;
        // A path that does not exist is refused with false.
        QVERIFY(!Plateforme::VersCorbeille(d.chemin(QStringLiteral("absent"))));
    }

    void autreSysteme()
    {
        // The test expects SurAutreSysteme to report true on the machine that runs the suite.
        QVERIFY(Plateforme::SurAutreSysteme());
        QVERIFY(!Plateforme::NomUtilisateur().isEmpty());
        const QString tmp = Plateforme::DossierTemporaire();
        QVERIFY(QFileInfo(tmp).isDir());
        QVERIFY(QFileInfo(tmp).isWritable());
    }
};

TAVORIN_TEST(TestPlateforme)
#include "TestPlateforme.moc"
