// Files read ahead while others are decoded: the same bytes as a read of
// one's own, each given once, and never a content the file no longer has.
#include "FixturesRucher.h"
#include "TestRegistry.h"
#include "model/Figure.h"
#include "model/LectureAnticipee.h"
#include "model/OBox.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

bool Ecrit(const QString& chemin, const QByteArray& data)
{
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

QByteArray Octets(int n, char c)
{
    QByteArray b(n, c);
    for (int i = 0; i < n; i += 7)
        b[i] = char(i);
    return b;
}

} // namespace

class TestLectureAnticipee : public QObject {
    Q_OBJECT
    QTemporaryDir m_dossier;

    QString Chemin(const QString& nom) const { return m_dossier.filePath(nom); }

private slots:
    void memesOctetsUneFois()
    {
        QVERIFY(Ecrit(Chemin("a"), Octets(100000, 'a')));
        QVERIFY(Ecrit(Chemin("b"), Octets(3, 'b')));
        QVERIFY(Ecrit(Chemin("vide"), {}));
        TLectureAnticipee l({Chemin("a"), Chemin("b"), Chemin("vide"), Chemin("absent")}, 1 << 20);
        QByteArray data;
        bool lu = false;
        // In another order than read, and by another spelling of the path.
        QVERIFY(l.Prend(Chemin("b"), data, lu));
        QVERIFY(lu);
        QCOMPARE(data, Octets(3, 'b'));
        QVERIFY(l.Prend(m_dossier.path() + QStringLiteral("/./a"), data, lu));
        QCOMPARE(data, Octets(100000, 'a'));
        QVERIFY(l.Prend(Chemin("vide"), data, lu));
        QVERIFY(data.isEmpty());
        // Given once; a file not asked for, or that could not be read, is
        // the caller's to read.
        QVERIFY(!l.Prend(Chemin("a"), data, lu));
        QVERIFY(!l.Prend(Chemin("absent"), data, lu));
        QVERIFY(!l.Prend(Chemin("autre"), data, lu));
    }

    // Beyond the bound the file is not given: the reader's own read then
    // refuses it.
    void bornee()
    {
        QVERIFY(Ecrit(Chemin("gros"), Octets(5000, 'g')));
        TLectureAnticipee l({Chemin("gros")}, 4096);
        QByteArray data;
        bool lu = false;
        QVERIFY(!l.Prend(Chemin("gros"), data, lu));
        QVERIFY(!LitFichierBorne(Chemin("gros"), data, 4096));
        QVERIFY(LitFichierBorne(Chemin("gros"), data, 5000));
        QCOMPARE(data.size(), 5000);
    }

    void changeApresLecture_data()
    {
        QTest::addColumn<int>("cas");
        QTest::newRow("recrit plus long") << 0;
        QTest::newRow("recrit meme taille") << 1;
        QTest::newRow("remplace par renommage") << 2;
        QTest::newRow("supprime") << 3;
    }
    void changeApresLecture()
    {
        QFETCH(int, cas);
        const QString c = Chemin(QStringLiteral("f%1").arg(cas));
        QVERIFY(Ecrit(c, Octets(2000, 'x')));
        // An older time of change, as a file left since an earlier day.
        {
            QFile f(c);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
        }
        TLectureAnticipee l({c}, 1 << 20);
        l.Attend();
        const QByteArray nouveau = cas == 0 ? Octets(2500, 'y') : Octets(2000, 'y');
        switch (cas) {
        case 0:
        case 1: QVERIFY(Ecrit(c, nouveau)); break;
        case 2:
            QVERIFY(Ecrit(c + QStringLiteral(".tmp"), nouveau));
            QVERIFY(QFile::remove(c));
            QVERIFY(QFile::rename(c + QStringLiteral(".tmp"), c));
            break;
        case 3: QVERIFY(QFile::remove(c)); break;
        }
        QByteArray data;
        bool lu = false;
        QVERIFY(!l.Prend(c, data, lu));
        // What the program then reads is the file as it is now.
        InstalleLectureAnticipee(&l);
        const bool ok = LitFichierRucher(c, data);
        InstalleLectureAnticipee(nullptr);
        QCOMPARE(ok, cas != 3);
        if (ok)
            QCOMPARE(data, nouveau);
    }

    // An apiary opened through an installed read-ahead is the apiary on
    // disk; the read-ahead goes with its owner.
    void rucherLuParAnticipation()
    {
        TOBox source;
        for (const QString& nom : {QStringLiteral("A1"), QStringLiteral("B2"), QStringLiteral("C3")}) {
            auto* F = new TFigure(&source);
            F->NomR = nom;
            source.Ruches.PlaceEnOrdre(F);
        }
        QByteArray image;
        source.Pack(image);
        const QString c = Chemin("Actuel");
        QVERIFY(Ecrit(c, image));
        {
            TLectureAnticipee l({c}, TailleRucherMax);
            InstalleLectureAnticipee(&l);
            QCOMPARE(LectureAnticipee(), &l);
            TOBox lu;
            QCOMPARE(lu.LoadFromFile(c), 1);
            QCOMPARE(lu.Ruches.Count(), 3);
            QByteArray relu;
            lu.Pack(relu);
            QCOMPARE(relu, image);
        }
        QCOMPARE(LectureAnticipee(), nullptr);
    }
};

TAVORIN_TEST(TestLectureAnticipee)
#include "TestLectureAnticipee.moc"
