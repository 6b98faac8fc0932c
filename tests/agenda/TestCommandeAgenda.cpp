// "tavorin agenda": the agenda on the standard output, a build error on one
// line of the error stream with the code 1.
#include "TestData.h"
#include "TestRegistry.h"
#include "agenda/CommandeAgenda.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

// Runs CommandeAgenda on argument lists that name a source file written for each row. It checks
// the return code, the standard output text and the error text against the expected values.
class TestCommandeAgenda : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // Writes octets to nom inside m_dir and returns the full path. WriteOnly truncates an existing
    // file, so every row's "src.txt" replaces the previous one in the same directory.
    QString fichier(const QString& nom, const QByteArray& octets)
    {
        const QString f = m_dir.filePath(nom);
        QFile out(f);
        out.open(QIODevice::WriteOnly);
        out.write(octets);
        return f;
    }

private slots:
    void commande_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("sortie");
        QTest::addColumn<QString>("erreur");
        // The byte literal is split after \xe9 because otherwise the hex escape would also take
        // the 'c' of "colte". The list starts on 29/12 and J2 lands on Mar 30, one day after the
        // start.
        QTest::newRow("actions") << QStringList{"--date", "29/12/2025", "--actions", "@"} << QByteArray("J2\r\nR\xe9" "colte\r\n")
                                 << 0
                                 << "\t\t\tAgenda apicole personnel\n" + QString(20, u' ')
                                        + "pour la période du 29/12 au 31/12 2025.\n\n=Décembre\nLun 29:\nMar 30:\n       Récolte\nMer 31:\n"
                                 << QString();
        // J4 after J6 moves back in time, so the command returns 1. The message goes only to the
        // error stream and the output stays empty.
        QTest::newRow("retour arrière") << QStringList{"--actions", "@"} << QByteArray("J6\r\nA\r\nJ4\r\nB\r\n") << 1
                                        << QString()
                                        << "Mauvaise chronologie: retour arrière dans le temps: J4\n";
        // A bare number is a day offset from the last full date: "2 B" after 1/3/2025 puts B on
        // Lun 3, and Dim 2 stays empty. The title uses the source name "src" without its
        // extension.
        QTest::newRow("global") << QStringList{"--global", "@", "--toutes-dates", "--titre"} << QByteArray("1/3/2025 A\n2 B\n")
                                << 0 << "\tAgenda apicole: src en 2025\n===== Mars ===\nSam  1 A\nDim  2\nLun  3 B\n" << QString();
        QTest::newRow("global mauvaise date") << QStringList{"--global", "@"} << QByteArray("1/3/2025 A\n7 B\n5 C") << 1
                                              << QString()
                                              << "Erreur ligne 3: Mauvaise date ( 5 ) Les dates et décalages doivent "
                                                 "être dans l'ordre croissant\n";
        // Without --actions or --global the command prints the usage line to the error stream and
        // returns 1.
        QTest::newRow("sans fichier") << QStringList{"--titre"} << QByteArray() << 1 << QString()
                                      << "agenda : donner --actions LISTE.txt ou --global SOURCE\n";
    }
    void commande()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, contenu);
        QFETCH(int, code);
        QFETCH(QString, sortie);
        QFETCH(QString, erreur);
        // Fixes today at 15/6/2025, so rows without --date, such as "retour arrière", always start
        // from the same day.
        FixeDate(2025, 6, 15);
        const QString f = fichier(QStringLiteral("src.txt"), contenu);
        // Every "@" argument becomes the path of the file just written.
        args.replaceInStrings(QStringLiteral("@"), f);
        QString out, err;
        QTextStream so(&out), se(&err);
        QCOMPARE(CommandeAgenda(args, so, se), code);
        QCOMPARE(out, sortie);
        QCOMPARE(err, erreur);
    }
};
TAVORIN_TEST(TestCommandeAgenda)
#include "TestCommandeAgenda.moc"
