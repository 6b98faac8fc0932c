// The apiary file: every layout read field by field, rewritten in the
// current one; corrupt and cut files; safe saving; single-hive files.
#include "FixturesRucher.h"
#include "ScriptedDialogue.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "settings/Config.h"
#include "model/DumpJson.h"
#include "model/Figure.h"
#include "model/OBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTest>
#include <QTextStream>

#include <memory>

using namespace fixtures;

namespace {

// Reads the whole file, or returns an empty array when it cannot be opened, so a missing file and
// an empty one compare alike.
QByteArray Lit(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates the parent folders first, so fixtures can be dropped at any depth. Returns true only if
// the open succeeds and every byte is written.
bool Ecrit(const QString& chemin, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(chemin).path());
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// Every stored field, as the dump shows it, without the version read.
QString Contenu(const TOBox& b)
{
    QString j = JsonRucher(b);
    // Cutting at the first "idFond" key drops the leading part of the dump, which holds the
    // version. A version 12 file and its rewrite in version 17 then compare equal.
    j.remove(0, j.indexOf(QLatin1String("\"idFond\"")));
    return j;
}

// Builds a hive owned by b, at (10,20), with one visit dated 2 May 2025 that carries a pool and a
// remark. PlaceEnOrdre puts it in the apiary's order. The pointer is returned for later edits and
// is not deleted here.
TFigure* NouvelleRuche(TOBox& b, const QString& nom)
{
    auto* F = new TFigure(&b);
    F->NomR = nom;
    F->Pos = QPoint(10, 20);
    TVisite v;
    v.Clear(true);
    v.VisData.dw[0] = J(2025, 5, 2);
    v.Pool = QStringLiteral("N:2²");
    v.Rem = QStringLiteral("vue");
    F->Visites.Add(v);
    b.Ruches.PlaceEnOrdre(F);
    return F;
}

// Expected property byte at index i when the version stored fewer bytes than i. Indexes 1, 2 and
// 14 expect 1, 10 and 9. Indexes 3, 7, 8, 12 and 13 expect 0. Every other index expects 255.
quint8 ProprieteReset(int i)
{
    switch (i) {
    case 1: return 1;
    case 2: return 10;
    case 14: return 9;
    case 3: case 7: case 8: case 12: case 13: return 0;
    default: return 255;
    }
}

// Compares every field of a hive read from the fixture of version v. Fields that the version lacks
// must read as zero or empty. For example, Dessin byte i is expected to be i+1 while i <
// OctetsDessin(v), and 0 after that.
void VerifieRuche(const TFigure& F, int v, const QString& nom, QChar kind, QPoint pos = QPoint(X, Y))
{
    QCOMPARE(F.NomR, nom);
    QCOMPARE(F.cTyp, kind);
    QCOMPARE(F.Pos, pos);
    for (int i = 0; i < 32; ++i)
        QCOMPARE(int(F.Dessin[i]), i < OctetsDessin(v) ? i + 1 : 0);
    for (int i = 0; i < 12; ++i)
        QCOMPARE(int(F.BlocReine[i]), i < MotsReine(v) ? 100 + i : 0);
    QCOMPARE(F.ColRuche, Couleur);
    // Fill and outline ids are stored from version 6 on. They must read as 0 before that.
    QCOMPARE(int(F.idRempliss), v >= 6 ? 2 : 0);
    QCOMPARE(int(F.idContour), v >= 6 ? 3 : 0);
    for (int i = 0; i < 15; ++i) {
        // Bytes the version stores come from the fixture table; the others take ProprieteReset's
        // value. The 255 override below can only hit indexes 12 and 13 through the fixture table,
        // since ProprieteReset gives 0 for them.
        int attendu = i < OctetsProprietes(v) ? fixtures::Propriete(v, i) : ProprieteReset(i);
        // Partitions left unset by versions up to 14 come from the visits.
        if (attendu == 255 && i == 12)
            attendu = Db0[0];
        if (attendu == 255 && i == 13)
            attendu = Db1[1];
        QCOMPARE(int(F.PropRuche[i]), attendu);
    }
    // Frame bytes exist from version 12. Byte i holds (i*3)&0xFF, so byte 59 is 177.
    for (int i = 0; i < 60; ++i)
        QCOMPARE(int(F.Cadres[i]), v >= 12 ? (i * 3) & 0xFF : 0);
    // Old names start at version 6, the supers history at 9 and the queen attributes at 15.
    QCOMPARE(F.OldNames, v >= 6 ? AnciensNoms : QString());
    QCOMPARE(F.Hausses, v >= 9 ? Historique : QString());
    QCOMPARE(F.attribRn, v >= 15 ? Attributs : QString());
    QCOMPARE(F.Visites.Count(), 2);
    // Both visits keep their date, their first two db bytes and dw[6] = 0x050C, whatever the
    // version.
    const TJourDate dates[2] = {Date1, Date2};
    for (int k = 0; k < 2; ++k) {
        const TVisData& d = F.Visites.Items.at(k);
        QCOMPARE(d.dw[0], dates[k]);
        QCOMPARE(int(d.db[0]), Db0[k]);
        QCOMPARE(int(d.db[1]), Db1[k]);
        QCOMPARE(d.dw[6], quint16(0x050C));
    }
    // The texts carry non-ASCII characters ("²", "€"). They must come back unchanged from every
    // version.
    TVisite vis;
    F.Visites.vGet(0, vis);
    QCOMPARE(vis.Pool, QStringLiteral("N:3²"));
    QCOMPARE(vis.Rem, QStringLiteral("calme²douce"));
    F.Visites.vGet(1, vis);
    QCOMPARE(vis.Rem, QStringLiteral("Reine vue €"));
}

} // namespace

// init runs before each case and calls ReinitialiseTS(). Settings changed by one case, such as
// TS().AncienneComposition, therefore do not leak into the next.
class TestFichierRucher : public QObject {
    Q_OBJECT
private slots:
    void init() { ReinitialiseTS(); }

    void chaqueVersionLueChampParChamp_data()
    {
        QTest::addColumn<int>("v");
        // A sample of layouts from 1 to 17, chosen so that each field threshold tested in
        // VerifieRuche is crossed.
        for (int v : {1, 2, 5, 6, 10, 12, 13, 15, 16, 17})
            QTest::newRow(qPrintable(QStringLiteral("version %1").arg(v))) << v;
    }
    void chaqueVersionLueChampParChamp()
    {
        QFETCH(int, v);
        TOBox b;
        // Fields added in later layouts must read as zero in older ones. DCreation starts at
        // version 8, ImgH and ImgW at 10, and the modification log at 2.
        QVERIFY(b.UnPack(Rucher(v)));
        QCOMPARE(b.Version, v);
        QCOMPARE(int(b.idFond), 3);
        QCOMPARE(b.CouleurFond, quint32(0xFFF1D5));
        QCOMPARE(b.DCreation, v >= 8 ? Creation : TJourDate(0));
        QCOMPARE(b.DepuisLe, Depuis);
        QCOMPARE(b.ImgFond, Image);
        QCOMPARE(b.Nom, NomRucher);
        QCOMPARE(b.Lat, 45.5f);
        QCOMPARE(b.Long, -1.25f);
        QCOMPARE(int(b.ImgH), v >= 10 ? 300 : 0);
        QCOMPARE(int(b.ImgW), v >= 10 ? 400 : 0);
        if (v >= 2) {
            QCOMPARE(b.Modif.Dates, QList<TJourDate>({Date2, Date1}));
            QCOMPARE(b.Modif.Actions, QList<QChar>({u'c', u'e'}));
            QCOMPARE(b.Modif.slm, QStringList({QStringLiteral("A12, B3"), QStringLiteral("R7")}));
        } else {
            QCOMPARE(b.Modif.Count(), 0);
        }
        QCOMPARE(b.DatesVisit.Items, QList<TJourDate>({Date1, Date2}));
        QCOMPARE(b.Segs.Items, QList<quint16>({0x8000, 0x00FF, 10, 20, 110, 20}));
        QCOMPARE(b.Flood.Items, QList<quint16>({0, 0xFF00, 50, 60}));
        QCOMPARE(b.Txt.Strings, QStringList(QStringLiteral("Entrée")));
        QCOMPARE(b.Txt.Items, QList<quint32>({(100u << 16) | 20u}));
        // Placed by the apiary's order: B3 before A12.
        QCOMPARE(b.Ruches.Count(), 2);
        // B3 comes first even though the fixture names A12 in the log first. UnPack reorders the
        // hives.
        VerifieRuche(*b.Ruches.Items.at(0), v, QStringLiteral("B3"), u'R');
        VerifieRuche(*b.Ruches.Items.at(1), v, QStringLiteral("A12"), u'T');

        // Written again, it is version 17 and holds the same.
        QByteArray image;
        // Pack always writes VersionStructure as the first byte. Reading it back gives the same
        // content apart from the version, and packing again is byte-identical, so the writer is
        // stable.
        QVERIFY(b.Pack(image));
        QCOMPARE(int(quint8(image.at(0))), VersionStructure);
        TOBox relu;
        QVERIFY(relu.UnPack(image));
        QCOMPARE(relu.Version, VersionStructure);
        QCOMPARE(Contenu(relu), Contenu(b));
        QByteArray encore;
        relu.Pack(encore);
        QCOMPARE(encore, image);
    }

    void rucherSansRucheFinitParLeCompteZero()
    {
        TOBox b;
        b.Nom = QStringLiteral("Vide");
        QByteArray image;
        QVERIFY(b.Pack(image));
        // The last byte written is the hive count, zero here.
        QCOMPARE(image.back(), char(0));
        TOBox relu;
        QVERIFY(relu.UnPack(image));
        QCOMPARE(relu.Ruches.Count(), 0);
        QCOMPARE(relu.Nom, QStringLiteral("Vide"));
    }

    void nomDeRucheDe300Caracteres()
    {
        DossierTest d;
        TOBox b;
        QString nom = QStringLiteral("Ruche-é-");
        // Letters are chosen from the current length. The prefix "Ruche-é-" has 8 characters, so
        // the first letter added is 'i', and letters repeat until the name reaches 300.
        while (nom.size() < 300)
            nom += QChar(char16_t(u'a' + nom.size() % 26));
        NouvelleRuche(b, nom);
        const QString f = d.chemin(QStringLiteral("Ruchers/2025/R/Actuel"));
        QDir().mkpath(QFileInfo(f).path());
        // The apiary name matches its folder "R", so loading does not rename it. LoadFromFile
        // returns 1 on success.
        b.Nom = QStringLiteral("R");
        QVERIFY(b.SaveToFile(f));
        TOBox relu;
        QCOMPARE(relu.LoadFromFile(f), 1);
        QCOMPARE(relu.Ruches.Items.at(0)->NomR, nom);
    }

    // Any cut of a valid file is refused and leaves the document untouched.
    void fichierTronqueEchoueProprement_data()
    {
        QTest::addColumn<int>("v");
        QTest::newRow("17") << 17;
        QTest::newRow("12") << 12;
        QTest::newRow("6") << 6;
    }
    void fichierTronqueEchoueProprement()
    {
        QFETCH(int, v);
        const QByteArray complet = Rucher(v);
        TOBox b;
        // b is loaded from version 17 while the prefixes come from version v. A refused read of
        // any older layout must not overwrite the current document either.
        QVERIFY(b.UnPack(Rucher(17)));
        const QString avant = Contenu(b);
        // Every prefix from 0 to size-1 bytes is tried. Each one must fail and leave the two hives
        // in place.
        for (qsizetype n = 0; n < complet.size(); ++n) {
            if (b.UnPack(complet.left(n)))
                QFAIL(qPrintable(QStringLiteral("prefix of %1 bytes read").arg(n)));
            QCOMPARE(b.Ruches.Count(), 2);
        }
        QCOMPARE(Contenu(b), avant);
    }

    // Damaged bytes and absurd counts never crash nor allocate without bound.
    void octetsAbimesNePlantentPas()
    {
        // The fixed seed makes every run repeat the same damage. Trials alternate between a
        // version 17 and a version 12 file and overwrite 1 to 6 bytes. Results are ignored; only
        // the absence of a crash is checked.
        QRandomGenerator alea(4242);
        const QByteArray sources[2] = {Rucher(17), Rucher(12)};
        for (int essai = 0; essai < 3000; ++essai) {
            QByteArray data = sources[essai % 2];
            const int n = 1 + alea.bounded(6);
            for (int k = 0; k < n; ++k)
                data[alea.bounded(int(data.size()))] = char(alea.bounded(256));
            TOBox b;
            b.UnPack(data);
            ByteReader r(data);
            // The single-hive reader is also tried with every version from 1 to 17. The unique_ptr
            // deletes any hive it returns, since PourInspection does not add it to the document.
            std::unique_ptr<TFigure> F(b.UnPackRuche(r, PourInspection, 1 + essai % 17));
        }
        // A count of 65535 visits in a small file.
        QByteArray data = Rucher(17);
        const QByteArray ruche = Ruche(17, QStringLiteral("B3"), 'Z');
        // Assumes the file ends with a B3 record of the same size as the one built here. Its start
        // offset, plus the end of the Cp1252-encoded history, gives the two bytes the test treats
        // as the visit count.
        const qsizetype compte = data.size() - ruche.size() + ruche.indexOf(Cp1252::Encode(Historique)) + Historique.size();
        // Setting both bytes to 0xFF makes the count 65535 in either byte order. UnPack must
        // refuse it rather than read past the end.
        data[compte] = char(0xFF);
        data[compte + 1] = char(0xFF);
        TOBox b;
        QVERIFY(!b.UnPack(data));
    }

    void versionPosterieureRefusee()
    {
        DossierTest d;
        const QString f = d.chemin(QStringLiteral("Actuel"));
        QByteArray data = Rucher(17);
        // Only the first byte changes, so the version is 18 and the rest is still a valid file.
        data[0] = char(18);
        QVERIFY(Ecrit(f, data));
        ScriptedDialogue ui;
        // The queued answer RepOui replies to the question about consulting help.
        ui.repond(RepOui);
        TOBox b;
        b.Nom = QStringLiteral("Ouvert");
        // The load fails, but Version keeps the 18 it read. Nom stays as it was, so nothing of the
        // refused file is taken.
        QCOMPARE(b.LoadFromFile(f), 0);
        QVERIFY(b.VersionPosterieure);
        QVERIFY(b.AideVersion);
        QCOMPARE(b.Version, 18);
        QCOMPARE(b.Nom, QStringLiteral("Ouvert"));
        QCOMPARE(ui.dernierTexte(),
                 QStringLiteral("Vous tentez de charger le rucher\r\r\"") + QDir::toNativeSeparators(f)
                     + QStringLiteral("\"\r\rissu d'une version postérieure de Melisor, ce qui n'est pas possible.\r\r"
                                      "L'application doit se terminer..\r\rConsulter l'aide ?"));
        QCOMPARE(ui.echanges(QStringLiteral("Message")).at(0).kind, int(MsgQuestion));
    }

    // An old format loaded is to be rewritten; a name that does not match its
    // folder takes the folder's name and the file is saved at once.
    void chargementDUnRucher()
    {
        DossierTest d;
        const QString f = d.chemin(QStringLiteral("Ruchers/2024/Les Acacias/Actuel"));
        // The stored name of this version 12 file, "Côte Rôtie" as the status shows, does not
        // match its folder "Les Acacias".
        QVERIFY(Ecrit(f, Rucher(12)));
        ScriptedDialogue ui;
        TOBox b;
        b.RacineDonnees = d.chemin();
        QCOMPARE(b.LoadFromFile(f), 1);
        QVERIFY(b.Charge);
        // Year and folder come from the two path parts after "Ruchers".
        QCOMPARE(b.Annee, QStringLiteral("2024"));
        QCOMPARE(b.Dossier, QStringLiteral("Les Acacias"));
        QCOMPARE(b.Nom, QStringLiteral("Les Acacias"));
        QCOMPARE(ui.statuts(), QStringList(QStringLiteral(
                                   "Non concordance du Dossier (Les Acacias) et du nom du rucher (Côte Rôtie) corrigée")));
        // Saved at once in the current format, the former file kept aside.
        QCOMPARE(int(quint8(Lit(f).at(0))), 17);
        QCOMPARE(Lit(f + QStringLiteral(".bak")), Rucher(12));
        QVERIFY(!b.Modified);
        QCOMPARE(b.LastAnPrec, -1);

        // The same, already named right: only marked modified (older format).
        TOBox c;
        c.RacineDonnees = d.chemin();
        const QString g = d.chemin(QStringLiteral("Ruchers/2025/Côte Rôtie/Actuel"));
        // Here the folder matches the stored name. Version 13 is only marked modified, the file on
        // disk is untouched, and no second status appears.
        QVERIFY(Ecrit(g, Rucher(13)));
        QCOMPARE(c.LoadFromFile(g), 1);
        QVERIFY(c.Modified);
        QCOMPARE(Lit(g), Rucher(13));
        QCOMPARE(ui.statuts().size(), 1);
    }

    void emplacementDuRucher_data()
    {
        QTest::addColumn<QString>("chemin");
        QTest::addColumn<QString>("racine");
        QTest::addColumn<QString>("annee");
        QTest::addColumn<QString>("dossier");
        // Year and folder are the two parts after "Ruchers". Backslashes, a path outside the root,
        // or digits before "Ruchers" do not change them. The workshop path, a path too short, or a
        // year that is not a number yield both empty.
        QTest::newRow("sous la racine") << "/d/2023 x/Ruchers/2025/Bois/Actuel" << "/d/2023 x/" << "2025" << "Bois";
        QTest::newRow("chemin windows") << "C:\\T\\Ruchers\\2024\\Bois\\du 1-3 au 2-4" << "C:/T" << "2024" << "Bois";
        QTest::newRow("hors racine") << "/ailleurs/Ruchers/2025/Pre/Actuel" << "/d/" << "2025" << "Pre";
        QTest::newRow("sans racine") << "/home/u/20ans/Ruchers/2022/Pre/Actuel" << "" << "2022" << "Pre";
        QTest::newRow("atelier") << "/d/Atelier/Contenu" << "/d/" << "" << "";
        QTest::newRow("trop court") << "Ruchers/2025/Actuel" << "" << "" << "";
        QTest::newRow("annee illisible") << "/d/Ruchers/20x5/Pre/Actuel" << "/d/" << "" << "";
    }
    void emplacementDuRucher()
    {
        QFETCH(QString, chemin);
        QFETCH(QString, racine);
        QFETCH(QString, annee);
        QFETCH(QString, dossier);
        const TEmplacement e = EmplacementRucher(chemin, racine);
        QCOMPARE(e.Annee, annee);
        QCOMPARE(e.Dossier, dossier);
    }

    void atelierCompteSesHausses()
    {
        DossierTest d;
        const QString f = d.chemin(QStringLiteral("Atelier/Contenu"));
        QVERIFY(Ecrit(f, Rucher(17)));
        QVERIFY(Ecrit(d.chemin(QStringLiteral("Atelier/Materiel.txt")),
                      "Corps\r\n Dadant 4\r\nHausses\r\n Dadant 12\r\n Langstroth 5 neuves\r\nGrilles\r\n Zinc 7\r\n"));
        TOBox b;
        b.RacineDonnees = d.chemin();
        // A workshop file is named "-Atelier-" and is not rewritten; its bytes stay those of
        // version 17.
        QCOMPARE(b.LoadFromFile(f), 1);
        QCOMPARE(b.Nom, QStringLiteral("-Atelier-"));
        QCOMPARE(b.nbHausses, 17);
        QCOMPARE(Lit(f), Rucher(17));
    }

    // .bak is always the file as it was before the last save; "Mortes" has none.
    void sauvegardeGardeLeBak()
    {
        DossierTest d;
        const QString f = d.chemin(QStringLiteral("Actuel"));
        const QString bak = d.chemin(QStringLiteral("Actuel.bak"));
        TOBox b;
        QByteArray images[3];
        // Each of the three saves is checked. The first has no previous file, so there is no .bak.
        // Each later .bak equals the previous image. msFich holds the bytes just written.
        for (int i = 0; i < 3; ++i) {
            b.Nom = QStringLiteral("Etat %1").arg(i);
            b.Modified = true;
            QVERIFY(b.SaveToFile(f));
            QVERIFY(!b.Modified);
            images[i] = Lit(f);
            QCOMPARE(b.msFich, images[i]);
            if (i == 0)
                QVERIFY(!QFile::exists(bak));
            else
                QCOMPARE(Lit(bak), images[i - 1]);
        }
        const QString mortes = d.chemin(QStringLiteral("Mortes"));
        // Saved twice, "Mortes" still gets no .bak. The folder holds exactly Actuel, Actuel.bak
        // and Mortes.
        QVERIFY(b.SaveToFile(mortes));
        QVERIFY(b.SaveToFile(mortes));
        QVERIFY(!QFile::exists(d.chemin(QStringLiteral("Mortes.bak"))));
        QCOMPARE(QDir(d.chemin()).entryList(QDir::Files).size(), 3);
    }

    // A failed write leaves the previous file as it was and asks the
    // write-error question about the file that could not be written.
    void ecritureImpossible_data()
    {
        QTest::addColumn<bool>("bakBloque");
        QTest::newRow("bak impossible") << true;
        QTest::newRow("dossier absent") << false;
    }
    void ecritureImpossible()
    {
        QFETCH(bool, bakBloque);
        DossierTest d;
        QString f = d.chemin(QStringLiteral("Actuel"));
        TOBox b;
        b.Nom = QStringLiteral("Ancien");
        QVERIFY(b.SaveToFile(f));
        const QByteArray ancien = Lit(f);
        QString enCause = f;
        // A directory with a child x occupies the .bak path, so the backup cannot be written
        // there. In the other row, the target's folder does not exist.
        if (bakBloque) {
            enCause = d.chemin(QStringLiteral("Actuel.bak"));
            QVERIFY(QDir().mkpath(enCause + QStringLiteral("/x")));
        } else {
            f = enCause = d.chemin(QStringLiteral("absent/Actuel"));
        }
        ScriptedDialogue ui;
        // RepNon declines the help offered by the write-error question.
        ui.repond(RepNon);
        b.Nom = QStringLiteral("Nouveau");
        b.Modified = true;
        // On failure Modified stays true and the old Actuel keeps its bytes. entryList with
        // QDir::Files ignores the blocking directory, so only Actuel is listed.
        QVERIFY(!b.SaveToFile(f));
        QVERIFY(b.Modified);
        QCOMPARE(Lit(d.chemin(QStringLiteral("Actuel"))), ancien);
        QCOMPARE(QDir(d.chemin()).entryList(QDir::Files), QStringList(QStringLiteral("Actuel")));
        const auto m = ui.echanges(QStringLiteral("Message"));
        QCOMPARE(m.size(), 1);
        QCOMPARE(m.at(0).kind, int(MsgQuestion));
        QCOMPARE(m.at(0).title, QStringLiteral("système"));
        QCOMPARE(m.at(0).text, QStringLiteral("Quelques difficultés pour écrire le fichier :\r") + QDir::toNativeSeparators(enCause)
                                   + QStringLiteral("\r\rIl faudrait peut-être l'autoriser dans les paramètres de "
                                                    "\"Windows Defender\"\r\rConsulter l'aide ?"));
    }

    // A file that could not be read leaves the document as it was and is
    // never overwritten by it.
    void lectureRateeNeRemplaceRien()
    {
        DossierTest d;
        const QString bon = d.chemin(QStringLiteral("Ruchers/2025/Bon/Actuel"));
        const QString abime = d.chemin(QStringLiteral("Ruchers/2025/Abime/Actuel"));
        QByteArray coupe = Rucher(17);
        // Three bytes short, the file is a cut valid file.
        coupe.chop(3);
        QVERIFY(Ecrit(bon, Rucher(17)));
        QVERIFY(Ecrit(abime, coupe));
        ScriptedDialogue ui;
        TOBox b;
        QCOMPARE(b.LoadFromFile(bon), 1);
        const QString avant = Contenu(b);
        // A refused read leaves both the content and NomFichier on the good file.
        QCOMPARE(b.LoadFromFile(abime), 0);
        QCOMPARE(Contenu(b), avant);
        QCOMPARE(b.NomFichier, bon);
        // The file that failed to read is then refused as a save target, and its bytes stay as
        // they were.
        QVERIFY(!b.SaveToFile(abime));
        QCOMPARE(Lit(abime), coupe);
        QVERIFY(ui.dernierTexte().contains(QStringLiteral("n'a pas pu être lu")));
        TOBox vide;
        // A box that never loaded anything behaves the same: Charge stays false and saving over
        // the cut file is refused.
        QCOMPARE(vide.LoadFromFile(abime), 0);
        QVERIFY(!vide.Charge);
        QVERIFY(!vide.SaveToFile(abime));
        QCOMPARE(Lit(abime), coupe);
        QCOMPARE(vide.LoadFromFile(d.chemin(QStringLiteral("absent"))), 0);
        // A missing file is no failed read: it can then be written.
        const QString neuf = d.chemin(QStringLiteral("Ruchers/2025/Neuf/Actuel"));
        QVERIFY(QDir().mkpath(QFileInfo(neuf).path()));
        TOBox nouveau;
        QCOMPARE(nouveau.LoadFromFile(neuf), 0);
        QVERIFY(nouveau.SaveToFile(neuf));
        QVERIFY(QFileInfo::exists(neuf));
    }

    // A scratch document for the walks over the exploitation: read whole,
    // placed by the data root given, no hive ever current, the file left as
    // it is; none for a missing or cut file.
    void brouillonDUnRucher()
    {
        DossierTest d;
        const QString f = d.chemin(QStringLiteral("Ruchers/2024/") + NomRucher + QStringLiteral("/Actuel"));
        QVERIFY(Ecrit(f, Rucher(17)));
        ScriptedDialogue ui;
        // LitBrouillon returns null on failure. Year and folder are found relative to the data
        // root passed in.
        const std::unique_ptr<TOBox> b = LitBrouillon(f, d.chemin());
        QVERIFY(b);
        QCOMPARE(b->Annee, QStringLiteral("2024"));
        QCOMPARE(b->Dossier, NomRucher);
        QCOMPARE(b->Nom, NomRucher);
        QCOMPARE(b->Ruches.Count(), 2);
        // SetFCour is refused on a scratch document, and FCour stays null.
        QVERIFY(!b->SetFCour(b->Ruches.Items.at(0)));
        QVERIFY(!b->FCour);
        QCOMPARE(Lit(f), Rucher(17));

        const QString coupe = d.chemin(QStringLiteral("Ruchers/2024/Coupe/Actuel"));
        QVERIFY(Ecrit(coupe, Rucher(17).chopped(5)));
        // Cut by 5 bytes or missing, the file gives no scratch document, and the cut file is not
        // touched.
        QVERIFY(!LitBrouillon(coupe, d.chemin()));
        QVERIFY(!LitBrouillon(d.chemin(QStringLiteral("Ruchers/2024/Absent/Actuel")), d.chemin()));
        QCOMPARE(Lit(coupe), Rucher(17).chopped(5));
    }

    // A hive of the truck or the cellar: its own file, read in its version,
    // placed at the bottom right of the visible map, made current.
    void rucheDuCamion()
    {
        DossierTest d;
        TOBox source;
        TFigure* F = NouvelleRuche(source, QStringLiteral("R5"));
        // FichierRue joins the folder and "<name>.Rue".
        const QString f = FichierRue(d.chemin(QStringLiteral("Camion")), F->NomR);
        QCOMPARE(f, d.chemin(QStringLiteral("Camion/R5.Rue")));
        QDir().mkpath(d.chemin(QStringLiteral("Camion")));
        // With a hive given, SaveToFile writes only that hive's record, the same bytes as
        // SaveToStream, without the apiary header.
        QVERIFY(source.SaveToFile(f, F));
        ByteWriter w;
        F->SaveToStream(w);
        QCOMPARE(Lit(f), w.data());

        TOBox b;
        b.Visible = QSize(900, 500);
        b.Defilement = QPoint(300, 50);
        QVERIFY(b.UnPack(Rucher(17)));
        // The hive joins the two fixture hives as a third and becomes current.
        QCOMPARE(b.LoadFromFile(f, DuCamion, 17), 1);
        QCOMPARE(b.Ruches.Count(), 3);
        QCOMPARE(b.FCour->NomR, QStringLiteral("R5"));
        // The truck puts it at scroll + (800,395) inside a 900×500 view, 100 from the right and
        // 105 from the bottom edge. The cellar uses scroll + (730,395).
        QCOMPARE(b.FCour->Pos, QPoint(300 + 800, 50 + 395));
        // Loading a hive does not make its file the document's file.
        QCOMPARE(b.NomFichier, QString());
        QCOMPARE(b.LoadFromFile(f, DeLaCave, 17), 1);
        QCOMPARE(b.FCour->Pos, QPoint(300 + 730, 50 + 395));

        // Versions older than 17 in a single-hive file, visits included.
        const QString vieux = d.chemin(QStringLiteral("Cave/A12.Rue"));
        QVERIFY(Ecrit(vieux, Ruche(12, QStringLiteral("A12"), 'T')));
        TOBox c;
        // Version is set so the box looks like a current document. The last argument alone gives
        // the hive file's layout.
        c.Version = 17; // as after reading an apiary of the current format
        QCOMPARE(c.LoadFromFile(vieux, DeLaCave, 12), 1);
        // The expected spot (700,495) applies to a box whose view size and scroll were not set
        // here.
        VerifieRuche(*c.Ruches.Items.at(0), 12, QStringLiteral("A12"), u'T', QPoint(700, 495));

        // Read to be looked at: the document does not take it.
        ByteReader r(Lit(f));
        // PourInspection hands the hive to the caller; the document's count stays 1.
        std::unique_ptr<TFigure> vu(c.UnPackRuche(r, PourInspection, 17));
        QVERIFY(vu);
        QCOMPARE(c.Ruches.Count(), 1);
    }

    void nomDeRucheQuiSortiraitDuDossier_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::newRow("remonte") << "../Actuel";
        QTest::newRow("barre") << "a/b";
        QTest::newRow("antislash") << "a\\b";
        QTest::newRow("point") << ".";
        QTest::newRow("deux points") << "..";
    }
    void nomDeRucheQuiSortiraitDuDossier()
    {
        QFETCH(QString, nom);
        ScriptedDialogue ui;
        // A name with a separator, or "." or "..", gives no path and shows a message that starts
        // with the name.
        QCOMPARE(FichierRue(QStringLiteral("/d/Camion/"), nom), QString());
        QVERIFY(ui.dernierTexte().startsWith(QStringLiteral("Le nom de ruche \"") + nom));
        TOBox b;
        TFigure* F = NouvelleRuche(b, QStringLiteral("R1"));
        F->NomR = nom;
        DossierTest d;
        // Saving such a hive writes nothing at all, so the folder stays empty.
        QVERIFY(!b.SaveToFile(d.chemin(QStringLiteral("x.Rue")), F));
        QVERIFY(QDir(d.chemin()).isEmpty());
    }

    void auPlus255Ruches()
    {
        TOBox b;
        for (int i = 0; i < MaxRuches; ++i)
            NouvelleRuche(b, QStringLiteral("R%1").arg(i + 10));
        // MaxRuches is 255, and all 255 hives survive a pack and unpack.
        QCOMPARE(b.Ruches.Count(), 255);
        QByteArray image;
        QVERIFY(b.Pack(image));
        TOBox relu;
        QVERIFY(relu.UnPack(image));
        QCOMPARE(relu.Ruches.Count(), 255);

        ByteWriter w;
        w.bytes(Ruche(17, QStringLiteral("Z1"), 'R'));
        ScriptedDialogue ui;
        ByteReader r(w.data());
        // A full apiary refuses one more hive read for the truck. The message quotes the apiary
        // name, empty here.
        QVERIFY(!b.UnPackRuche(r, DuCamion, 17));
        QCOMPARE(b.Ruches.Count(), 255);
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Le rucher \"\" compte déjà 255 ruches.\r\rImpossible d'en ajouter une de plus."));

        // A 256th that got in some other way is never written as a wrapped count.
        b.Ruches.Ajoute(new TFigure(&b));
        // With 256 hives Pack fails. The bytes left in image still read as 255 hives, never as a
        // count wrapped to 0, and no file is created.
        QVERIFY(!b.Pack(image));
        QVERIFY(relu.UnPack(image));
        QCOMPARE(relu.Ruches.Count(), 255);
        DossierTest d;
        QVERIFY(!b.SaveToFile(d.chemin(QStringLiteral("Actuel"))));
        QVERIFY(!QFile::exists(d.chemin(QStringLiteral("Actuel"))));
    }

    // More than 65525 drawing items cannot be read back: never written.
    void dessinTropGrand_data()
    {
        QTest::addColumn<int>("quoi");
        QTest::newRow("lignes") << 0;
        QTest::newRow("surfaces") << 1;
        QTest::newRow("textes") << 2;
    }
    void dessinTropGrand()
    {
        QFETCH(int, quoi);
        TOBox b;
        QByteArray image;
        // Each item is its loop index; quoi picks lines (0), surfaces (1) or texts (2). 65525
        // items still round-trip, and one more makes Pack fail.
        for (int i = 0; i < 65525; ++i) {
            if (quoi == 2)
                b.Txt._add(quint32(i), QStringLiteral("t"));
            else
                (quoi ? b.Flood : b.Segs).Add(quint16(i));
        }
        QVERIFY(b.Pack(image));
        TOBox relu;
        QVERIFY(relu.UnPack(image));
        if (quoi == 2)
            b.Txt._add(1, QStringLiteral("t"));
        else
            (quoi ? b.Flood : b.Segs).Add(1);
        QVERIFY(!b.Pack(image));
        if (quoi != 2) // the texts' own writer keeps to what fits its string
            QVERIFY(!relu.UnPack(image));
        DossierTest d;
        ScriptedDialogue ui;
        // The save is refused before any file exists, and the user gets the "Impossible
        // d'enregistrer" message.
        QVERIFY(!b.SaveToFile(d.chemin(QStringLiteral("Actuel"))));
        QVERIFY(!QFile::exists(d.chemin(QStringLiteral("Actuel"))));
        QVERIFY(ui.dernierTexte().startsWith(QStringLiteral("Impossible d'enregistrer le rucher")));
    }

    void archiveDeLAncienneComposition_data()
    {
        QTest::addColumn<int>("reglage");
        QTest::addColumn<int>("reponse");
        QTest::addColumn<int>("depuis");
        QTest::addColumn<QString>("archive");
        // Setting 0 always archives, 1 asks the question, and 2 never archives. The name spans
        // DepuisLe to 15 June 2025, the date DepuisLe takes afterwards. The same year gives "du
        // d-m au d-m", the same day "-le", and another year full dates.
        QTest::newRow("toujours") << 0 << 0 << int(J(2025, 3, 1)) << "du 1-3 au 15-6";
        QTest::newRow("meme jour") << 0 << 0 << int(J(2025, 6, 15)) << "-le 15-6-2025";
        QTest::newRow("autre annee") << 0 << 0 << int(J(2024, 11, 5)) << "du 5-11-2024 au 15-6-2025";
        QTest::newRow("question oui") << 1 << int(RepOui) << int(J(2025, 3, 1)) << "du 1-3 au 15-6";
        QTest::newRow("question non") << 1 << int(RepNon) << int(J(2025, 3, 1)) << "";
        QTest::newRow("jamais") << 2 << 0 << int(J(2025, 3, 1)) << "";
    }
    void archiveDeLAncienneComposition()
    {
        QFETCH(int, reglage);
        QFETCH(int, reponse);
        QFETCH(int, depuis);
        QFETCH(QString, archive);
        DossierTest d;
        const QString f = d.chemin(QStringLiteral("Ruchers/2025/Pre/Actuel"));
        QVERIFY(Ecrit(f, Rucher(17)));
        TOBox b;
        QCOMPARE(b.LoadFromFile(f), 1);
        const QByteArray ancien = Lit(f);
        ScriptedDialogue ui;
        if (reponse)
            ui.repond(reponse);
        TS().AncienneComposition = quint8(reglage);
        b.NewStruct = true;
        b.DepuisLe = TJourDate(depuis);
        // The flag is cleared first. ArchiveFaite must be set afterwards in every row, whether or
        // not an archive was made.
        PoseArchiveFaite(false);
        // SaveOldConfig returns true only when it archived.
        QCOMPARE(b.SaveOldConfig(), !archive.isEmpty());
        QVERIFY(ArchiveFaite());
        // Without an archive Actuel stays and NewStruct stays true.
        if (archive.isEmpty()) {
            QVERIFY(QFile::exists(f));
            QVERIFY(b.NewStruct);
            return;
        }
        const QString cible = d.chemin(QStringLiteral("Ruchers/2025/Pre/") + archive);
        // The archive is Actuel moved within its folder with its bytes unchanged. NewStruct is
        // cleared and the status names the native path.
        QCOMPARE(Lit(cible), ancien);
        QVERIFY(!QFile::exists(f));
        QVERIFY(!b.NewStruct);
        QCOMPARE(b.DepuisLe, J(2025, 6, 15));
        QCOMPARE(ui.statuts().last(), QStringLiteral("Ancien rucher archivé sous \"") + QDir::toNativeSeparators(cible)
                                          + QLatin1Char('"'));
    }

    void dumpEnJson()
    {
        DossierTest d;
        const QString f = d.chemin(QStringLiteral("Actuel"));
        QVERIFY(Ecrit(f, Rucher(12)));
        QString sortie, erreurs;
        QTextStream out(&sortie), err(&erreurs);
        // Exit code 0. Output is one JSON object with 17 top-level keys.
        QCOMPARE(CommandeDump({f}, out, err), 0);
        QJsonParseError pe;
        const QJsonObject o = QJsonDocument::fromJson(sortie.toUtf8(), &pe).object();
        QCOMPARE(pe.error, QJsonParseError::NoError);
        QCOMPARE(o.keys().size(), 17);
        QCOMPARE(o.value("version").toInt(), 12);
        QCOMPARE(o.value("Nom").toString(), NomRucher);
        QCOMPARE(o.value("Lat").toDouble(), 45.5);
        QCOMPARE(o.value("Modif").toArray().at(0).toObject().value("ruches").toString(), QStringLiteral("A12, B3"));
        // The key packs 100 in the high half and 20 in the low: 100×65536+20 = 6553620.
        QCOMPARE(o.value("Txt").toArray().at(0).toObject().value("key").toInteger(), qint64((100u << 16) | 20u));
        const QJsonArray ruches = o.value("Ruches").toArray();
        QCOMPARE(ruches.size(), 2);
        // Index 1 is A12 because B3 is placed first.
        const QJsonObject a12 = ruches.at(1).toObject();
        QCOMPARE(a12.keys().size(), 15);
        QCOMPARE(a12.value("NomR").toString(), QStringLiteral("A12"));
        // The fixed arrays keep their full size, 32, 12, 15, 60 and 35 per visit, even for a
        // version 12 file.
        QCOMPARE(a12.value("Dessin").toArray().size(), 32);
        QCOMPARE(a12.value("Reine").toArray().size(), 12);
        QCOMPARE(a12.value("PropRuche").toArray().size(), 15);
        QCOMPARE(a12.value("Cadres").toArray().size(), 60);
        const QJsonObject visite = a12.value("Visites").toArray().at(0).toObject();
        QCOMPARE(visite.value("db").toArray().size(), 35);
        QCOMPARE(visite.value("dw").toArray().at(0).toInt(), int(Date1));
        QCOMPARE(visite.value("Rem").toString(), QStringLiteral("calme²douce"));
        QVERIFY(erreurs.isEmpty());

        // One hive alone, read in the version given.
        const QString rue = d.chemin(QStringLiteral("A12.Rue"));
        QVERIFY(Ecrit(rue, Ruche(13, QStringLiteral("A12"), 'T')));
        sortie.clear();
        // --hive reads a single-hive file, and --version gives its layout since such a file has no
        // version byte of its own.
        QCOMPARE(CommandeDump({QStringLiteral("--hive"), QStringLiteral("--version"), QStringLiteral("13"), rue}, out, err), 0);
        const QJsonObject seule = QJsonDocument::fromJson(sortie.toUtf8()).object();
        QCOMPARE(seule.value("OldNames").toString(), AnciensNoms);
        QCOMPARE(seule.value("Visites").toArray().size(), 2);
    }

    void dumpDUnFichierIllisible_data()
    {
        QTest::addColumn<QByteArray>("contenu");
        QByteArray coupe = Rucher(17);
        coupe.chop(1);
        QByteArray recent = Rucher(17);
        recent[0] = char(18);
        QTest::newRow("coupe") << coupe;
        QTest::newRow("recent") << recent;
        // A file cut by one byte, one claiming version 18, and an empty file are all unreadable.
        QTest::newRow("vide") << QByteArray();
    }
    void dumpDUnFichierIllisible()
    {
        QFETCH(QByteArray, contenu);
        DossierTest d;
        const QString f = d.chemin(QStringLiteral("Actuel"));
        QVERIFY(Ecrit(f, contenu));
        QString sortie, erreurs;
        QTextStream out(&sortie), err(&erreurs);
        QCOMPARE(CommandeDump({f}, out, err), 1);
        // QTextStream buffers, so both streams are flushed before the strings are checked.
        out.flush();
        err.flush();
        QVERIFY(sortie.isEmpty());
        // Exactly one error line, ending in a newline, and nothing on the output.
        QCOMPARE(erreurs.count(QLatin1Char('\n')), 1);
        QVERIFY(erreurs.endsWith(QLatin1Char('\n')));
        // A missing file also ends with code 1.
        QCOMPARE(CommandeDump({d.chemin(QStringLiteral("absent"))}, out, err), 1);
    }
};

// The .moc include below is needed because a Q_OBJECT class is declared in this .cpp file.
TAVORIN_TEST(TestFichierRucher)
#include "TestFichierRucher.moc"
