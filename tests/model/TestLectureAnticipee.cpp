// Files read ahead while others are decoded: the same bytes as a read of
// one's own, each given once, and never a content the file no longer has;
// an apiary decoded on the reading thread the same as decoded where it is
// opened.
#include "FixturesRucher.h"
#include "TestRegistry.h"
#include "model/Figure.h"
#include "model/LectureAnticipee.h"
#include "model/OBox.h"
#include "model/Visite.h"
#include "core/JourDate.h"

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

    // A file of megabytes is read into a buffer laid out for large pages:
    // the same bytes, bounded the same way, and an array like any other
    // (records can share it, it grows, a copy detaches).
    void grosFichier_data()
    {
        QTest::addColumn<int>("taille");
        QTest::newRow("sous deux grandes pages") << (4 << 20) - 1;
        QTest::newRow("deux grandes pages") << (4 << 20);
        QTest::newRow("cinq méga-octets et des poussières") << (5 << 20) + 4321;
    }
    void grosFichier()
    {
        QFETCH(int, taille);
        const QByteArray contenu = Octets(taille, 'r');
        QVERIFY(Ecrit(Chemin("rucher"), contenu));
        QByteArray data;
        QVERIFY(!LitFichierBorne(Chemin("rucher"), data, taille - 1));
        QVERIFY(LitFichierBorne(Chemin("rucher"), data, taille));
        QCOMPARE(data, contenu);
        QCOMPARE(data.constData()[data.size()], '\0');
        QVERIFY(TVisData::PartageImage(data));
        const QByteArray copie = data;
        data[0] = 'X';
        QCOMPARE(copie, contenu);
        data += QByteArray(3 << 20, 'z');
        QCOMPARE(data.size(), taille + (3 << 20));
        QCOMPARE(data.left(1), QByteArray("X"));
        QCOMPARE(data.mid(1, taille - 1), contenu.mid(1));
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

    // Decoded apart and taken in, an apiary is the one UnPack reads from
    // the same bytes, the document's limits on fills and outlines applied;
    // an older format is left to the reader that opens it.
    void decodeAvanceCommeUnPack_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("remplissages");
        QTest::addColumn<int>("contours");
        for (int v : {1, 9, 12, 15, 16, VersionStructure})
            QTest::addRow("version %d", v) << v << -1 << -1;
        QTest::newRow("limites du document") << int(VersionStructure) << 1 << 5;
        QTest::newRow("limites nulles") << int(VersionStructure) << 0 << 0;
    }
    void decodeAvanceCommeUnPack()
    {
        QFETCH(int, version);
        QFETCH(int, remplissages);
        QFETCH(int, contours);
        const QByteArray image = fixtures::Rucher(version);
        std::unique_ptr<TOBox> avance = TOBox::DecodeAvance(image);
        QCOMPARE(avance != nullptr, version == VersionStructure);
        if (!avance)
            return;
        TOBox attendu, pris;
        for (TOBox* d : {&attendu, &pris}) {
            d->NbRemplissages = remplissages;
            d->NbContours = contours;
        }
        QVERIFY(attendu.UnPack(image));
        pris.ReprendAvance(*avance);
        QCOMPARE(pris.Version, attendu.Version);
        QCOMPARE(pris.Ruches.Count(), attendu.Ruches.Count());
        for (int i = 0; i < attendu.Ruches.Count(); ++i) {
            const TFigure* a = attendu.Ruches.Items.at(i);
            const TFigure* p = pris.Ruches.Items.at(i);
            QCOMPARE(p->Owner, static_cast<TProprietaire*>(&pris));
            QCOMPARE(p->idRempliss, a->idRempliss);
            QCOMPARE(p->idContour, a->idContour);
            QCOMPARE(p->RaceReine, a->RaceReine);
        }
        if (remplissages == 1)
            QCOMPARE(pris.Ruches.Items.first()->idRempliss, 0);
        QByteArray ia, ip;
        attendu.Pack(ia);
        pris.Pack(ip);
        QCOMPARE(ip, ia);
        // A damaged image is not decoded ahead: its reader tells why.
        QVERIFY(!TOBox::DecodeAvance(image.left(image.size() / 2)));
    }

    // Read ahead, an apiary of this format comes decoded with its bytes,
    // one of an older format as bytes alone, and a file changed since not
    // at all; opened, each is the apiary on disk.
    void rucherDecodeParAnticipation_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("change");
        QTest::newRow("format actuel") << int(VersionStructure) << false;
        QTest::newRow("format ancien") << 12 << false;
        QTest::newRow("change depuis") << int(VersionStructure) << true;
    }
    void rucherDecodeParAnticipation()
    {
        QFETCH(int, version);
        QFETCH(bool, change);
        const QByteArray image = fixtures::Rucher(version);
        const QString c = Chemin(QStringLiteral("Actuel%1%2").arg(version).arg(change));
        QVERIFY(Ecrit(c, image));
        {
            QFile f(c);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
        }
        TOBox attendu;
        QCOMPARE(attendu.LoadFromFile(c), 1);
        QByteArray ia;
        attendu.Pack(ia);
        {
            TLectureAnticipee l({c}, TailleRucherMax);
            l.Attend();
            if (change)
                QVERIFY(Ecrit(c, image));
            QByteArray data;
            bool lu = false;
            std::unique_ptr<TOBox> decode;
            QCOMPARE(l.Prend(c, data, lu, &decode), !change);
            QCOMPARE(decode != nullptr, !change && version == VersionStructure);
            if (!change)
                QCOMPARE(data, image);
        }
        TLectureAnticipee l({c}, TailleRucherMax);
        l.Attend();
        InstalleLectureAnticipee(&l);
        TOBox lu;
        QCOMPARE(lu.LoadFromFile(c), 1);
        InstalleLectureAnticipee(nullptr);
        QCOMPARE(lu.Version, attendu.Version);
        QCOMPARE(lu.Nom, attendu.Nom);
        QByteArray il;
        lu.Pack(il);
        QCOMPARE(il, ia);
    }

    // Whatever the order the apiaries are asked for, and whichever thread
    // read or decoded each, every one comes back once, as on disk.
    void ordresDePrise_data()
    {
        QTest::addColumn<QList<int>>("ordre");
        QTest::newRow("dans l'ordre") << QList<int>{0, 1, 2, 3, 4, 5};
        QTest::newRow("a rebours") << QList<int>{5, 4, 3, 2, 1, 0};
        QTest::newRow("par le milieu") << QList<int>{3, 0, 5, 1, 4, 2};
    }
    void ordresDePrise()
    {
        QFETCH(QList<int>, ordre);
        QStringList chemins;
        QList<QByteArray> images, attendus;
        // Apiaries with visits, long enough to decode that the thread is
        // still at one when the next is asked for.
        const TJourDate debut = DateVersJour(QDate(2024, 3, 1));
        for (int i = 0; i < 6; ++i) {
            TOBox b;
            for (int n = 0; n < 40 * (i + 1); ++n) {
                auto* F = new TFigure(&b);
                F->NomR = QStringLiteral("R%1").arg(n);
                for (int k = 0; k < 30; ++k) {
                    TVisite v;
                    v.Clear(true);
                    v.VisData.dw[0] = TJourDate(debut + 7 * k);
                    v.Rem = QStringLiteral("visite %1 de %2").arg(k).arg(F->NomR);
                    F->Visites.Add(v);
                }
                b.Ruches.PlaceEnOrdre(F);
            }
            QByteArray image;
            b.Pack(image);
            const QString c = Chemin(QStringLiteral("ordre%1").arg(i));
            QVERIFY(Ecrit(c, image));
            QFile f(c);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
            chemins.append(c);
            images.append(image);
        }
        TLectureAnticipee l(chemins, TailleRucherMax);
        for (int i : ordre) {
            QByteArray data;
            bool lu = false;
            std::unique_ptr<TOBox> decode;
            QVERIFY(l.Prend(chemins.at(i), data, lu, &decode));
            QVERIFY(lu);
            QCOMPARE(data, images.at(i));
            // Decoded apart, or left to the caller: the same hives.
            TOBox doc;
            if (decode)
                doc.ReprendAvance(*decode);
            else
                QVERIFY(doc.UnPack(data));
            QCOMPARE(doc.Ruches.Count(), 40 * (i + 1));
            QByteArray relu;
            doc.Pack(relu);
            QCOMPARE(relu, images.at(i));
            QVERIFY(!l.Prend(chemins.at(i), data, lu));
        }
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
