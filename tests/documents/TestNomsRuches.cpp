// Hive names over the files of the exploitation: the name checks
// (duplicates, naming, a box of the workshop), references after a rename,
// supers history cleaning.
#include "Exploitation.h"
#include "ScriptedDialogue.h"
#include "TestRegistry.h"
#include "settings/Config.h"
#include "settings/Dossiers.h"
#include "documents/NomsRuches.h"
#include "model/FichiersRue.h"
#include "model/Figure.h"
#include "model/OBox.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// One hive to build. The defaulted pool and supers history let the tests write
// {{QStringLiteral("R12")}} for a bare hive.
struct Ruche {
    Ruche(const QString& n, const QString& p = {}, const QString& h = {}) : nom(n), pool(p), hausses(h) {}
    QString nom;
    QString pool;    // of its one visit, none when empty
    QString hausses; // supers history
};

// Builds a hive named r.nom in b with its supers history. With a pool, it adds one visit dated 2
// May 2025 carrying that pool and records the same date in b.DatesVisit. The hive is then placed
// in order in b.Ruches and returned, so EcritRue can save just that hive.
TFigure* Construit(TOBox& b, const Ruche& r)
{
    auto* F = new TFigure(&b);
    F->NomR = r.nom;
    F->Hausses = r.hausses;
    if (!r.pool.isEmpty()) {
        TVisite v;
        v.Clear(true);
        v.VisData.dw[0] = J(2025, 5, 2);
        v.Pool = r.pool;
        F->Visites.PlaceEnOrdre(v);
        b.DatesVisit.PlaceEnOrdre(v.VisData.dw[0]);
    }
    b.Ruches.PlaceEnOrdre(F);
    return F;
}

// Creates the apiary's folder first, then saves a box named nom holding the given hives to
// fichier.
void EcritRucher(const QString& fichier, const QString& nom, const QList<Ruche>& ruches)
{
    QDir().mkpath(QFileInfo(fichier).path());
    TOBox b;
    b.Nom = nom;
    for (const Ruche& r : ruches)
        Construit(b, r);
    QVERIFY(b.SaveToFile(fichier));
}

// Writes a single-hive file named <nom>.Rue in dossier, passing the hive to SaveToFile as the one
// to save.
void EcritRue(const QString& dossier, const Ruche& r)
{
    QDir().mkpath(dossier);
    TOBox b;
    TFigure* F = Construit(b, r);
    QVERIFY(b.SaveToFile(dossier + r.nom + QStringLiteral(".Rue"), F));
}

// Whole content of a file, or an empty array if it cannot be opened. It is compared before and
// after a call to show that a file was not rewritten.
QByteArray Octets(const QString& f)
{
    QFile x(f);
    return x.open(QIODevice::ReadOnly) ? x.readAll() : QByteArray();
}

// The pool of the one visit of hive nom in a file ("Actuel" or ".Rue").
QString PoolDans(const QString& fichier, const QString& nom)
{
    // A .Rue file is read with LitRue, whose unique_ptr owns the single hive, and nom is not used.
    // Any other file is loaded as an apiary, and the hive is found by name only when LoadFromFile
    // returns 1. "<absente>" means the file was unreadable or the hive missing.
    TOBox b;
    TFigure* F = nullptr;
    std::unique_ptr<TFigure> seul;
    if (fichier.endsWith(QLatin1String(".Rue"))) {
        seul = LitRue(fichier, b);
        F = seul.get();
    } else if (b.LoadFromFile(fichier) == 1) {
        F = b.Ruches.GetByName(nom);
    }
    if (!F)
        return QStringLiteral("<absente>");
    TVisite v;
    F->Visites.vGet(0, v);
    return v.Pool;
}

QString HaussesDans(const QString& fichier, const QString& nom)
{
    // Same lookup as PoolDans but returns the supers history, with "<absente>" for an unreadable
    // file or a missing hive.
    TOBox b;
    if (fichier.endsWith(QLatin1String(".Rue"))) {
        std::unique_ptr<TFigure> F = LitRue(fichier, b);
        return F ? F->Hausses : QStringLiteral("<absente>");
    }
    if (b.LoadFromFile(fichier) != 1 || !b.Ruches.GetByName(nom))
        return QStringLiteral("<absente>");
    return b.Ruches.GetByName(nom)->Hausses;
}

} // namespace

class TestNomsRuches : public QObject {
    Q_OBJECT
    ExploitationTest* m_dossier = nullptr;

    // Path of an apiary's current file, inside its folder.
    QString Actuel(const QString& rucher) const { return CheminRucher(rucher) + QStringLiteral("Actuel"); }

private slots:
    void init()
    {
        m_dossier = new ExploitationTest(ExploitationTest::SansDossiers);
        QVERIFY(m_dossier->prete());
    }
    void cleanup()
    {
        delete m_dossier;
        m_dossier = nullptr;
    }

    // Two hives R12 in two apiaries, R3 in an apiary and on the truck: both
    // reported; naming a third R12 is refused. An open apiary counts as it
    // stands in memory; a folder without its file is passed over.
    void doublonsSurLesFichiers()
    {
        // The workshop file is saved under the name "-Atelier-" and listed first as "Atelier" with
        // its atelier flag set.
        EcritRucher(CheminContenuAtelier(), QStringLiteral("-Atelier-"), {{QStringLiteral("C7")}});
        EcritRucher(Actuel(QStringLiteral("Bois")), QStringLiteral("Bois"),
                    {{QStringLiteral("R12")}, {QStringLiteral("R3")}});
        // Creux gets a folder but no Actuel file. Hence 5 entries: Atelier, Bois, Les-Prés, the
        // truck and the cellar.
        QDir().mkpath(CheminRucher(QStringLiteral("Creux")));
        EcritRucher(Actuel(QStringLiteral("Les-Prés")), QStringLiteral("Les-Prés"), {{QStringLiteral("R12")}});
        EcritRue(CheminCamion(), {QStringLiteral("R3")});
        EcritRue(CheminCave(), {QStringLiteral("N1")});

        const TExploitationNoms expl = NomsExploitation();
        QCOMPARE(expl.size(), 5);
        QCOMPARE(expl.first().rucher, QStringLiteral("Atelier"));
        QVERIFY(expl.first().atelier);
        QCOMPARE(expl.last().rucher, QStringLiteral("Cave"));
        QCOMPARE(expl.last().ruches, QStringList({"N1"}));
        {
            ScriptedDialogue ui;
            // Two duplicates: R12 in Bois and Les-Prés, and R3 in Bois and on the truck. The
            // cellar's N1 and the workshop's C7 appear once each.
            QCOMPARE(ControleNomRuche(NomRucheDoublons, {}, expl), 2);
            QCOMPARE(ui.dernierTexte(), QStringLiteral("Doublons trouvés:\r\r"
                                                       "R12  dans \"Bois\" et \"Les-Prés\"\r"
                                                       "R3  dans \"Bois\" et \"Camion\"\r"));
            // Naming R12 in Zinc returns 0 and names Bois. N1 from the cellar is also refused in
            // Bois, while the unused R13 returns 1.
            QCOMPARE(ControleNomRuche(NomRucheNommer, QStringLiteral("R12"), expl, QStringLiteral("Zinc")), 0);
            QVERIFY(ui.dernierTexte().startsWith(QStringLiteral("Le nom R12 est aussi utilisé dans :\r\"Bois\"")));
            QCOMPARE(ControleNomRuche(NomRucheNommer, QStringLiteral("N1"), expl, QStringLiteral("Bois")), 0);
            QCOMPARE(ControleNomRuche(NomRucheNommer, QStringLiteral("R13"), expl, QStringLiteral("Bois")), 1);
        }

        TOBox pres;
        pres.Nom = QStringLiteral("Les-Prés");
        pres.Dossier = pres.Nom;
        Construit(pres, {QStringLiteral("R13")});
        ScriptedDialogue ui;
        // The in-memory Les-Prés holds R13 in place of the R12 on disk, so only the R3 duplicate
        // remains.
        QCOMPARE(ControleNomRuche(NomRucheDoublons, {}, NomsExploitation({&pres})), 1);
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Doublons trouvés:\r\rR3  dans \"Bois\" et \"Camion\"\r"));
    }

    // A rename reaches every visit that names the hive, workshop excepted:
    // closed apiaries and cellar files are rewritten, an open one marked.
    void referencesApresRenommage()
    {
        // The workshop hive names R12 in its pool, yet its file must come out byte-identical.
        EcritRucher(CheminContenuAtelier(), QStringLiteral("-Atelier-"),
                    {{QStringLiteral("C7"), QStringLiteral("A:~R12²")}});
        EcritRucher(Actuel(QStringLiteral("Bois")), QStringLiteral("Bois"),
                    {{QStringLiteral("R1"), QStringLiteral("C:~R12²")}, {QStringLiteral("R2"), QStringLiteral("C:~R123²")}});
        EcritRucher(Actuel(QStringLiteral("Prés")), QStringLiteral("Prés"), {{QStringLiteral("R5")}});
        // In "B:~R3,~R12²" only the R12 reference changes, giving "B:~R3,~R20²".
        EcritRue(CheminCave(), {QStringLiteral("N1"), QStringLiteral("B:~R3,~R12²")});
        const QByteArray atelier = Octets(CheminContenuAtelier());
        const QByteArray presAvant = Octets(Actuel(QStringLiteral("Prés")));

        TOBox pres;
        pres.Nom = QStringLiteral("Prés");
        pres.Dossier = pres.Nom;
        Construit(pres, {QStringLiteral("R5"), QStringLiteral("A:~R12²")});

        ScriptedDialogue ui;
        // Returns the names of the hives whose references changed: R1 from closed Bois, R5 from
        // open Prés and N1 from the cellar. Open Prés is changed in memory and marked modified,
        // while its file keeps its former bytes.
        QCOMPARE(RemplaceReferences(QStringLiteral("R12"), QStringLiteral("R20"), {&pres}),
                 QStringList({"R1", "R5", "N1"}));
        QCOMPARE(PoolDans(Actuel(QStringLiteral("Bois")), QStringLiteral("R1")), QStringLiteral("C:~R20²"));
        QCOMPARE(PoolDans(Actuel(QStringLiteral("Bois")), QStringLiteral("R2")), QStringLiteral("C:~R123²"));
        QCOMPARE(PoolDans(CheminCave() + QStringLiteral("N1.Rue"), {}), QStringLiteral("B:~R3,~R20²"));
        TVisite v;
        pres.Ruches.Items.at(0)->Visites.vGet(0, v);
        QCOMPARE(v.Pool, QStringLiteral("A:~R20²"));
        QVERIFY(pres.Modified);
        QCOMPARE(Octets(Actuel(QStringLiteral("Prés"))), presAvant);
        QCOMPARE(Octets(CheminContenuAtelier()), atelier);

        // No reference to R12 is left, so a second rename changes nothing, returns an empty list
        // and shows no message.
        QCOMPARE(RemplaceReferences(QStringLiteral("R12"), QStringLiteral("R21")), QStringList());
        QVERIFY(ui.echanges("Message").isEmpty());
    }

    // Lines dated neither this year nor the last go; a super named H2024
    // does not date its line.
    void allegerLHistorique()
    {
        // The year written by a line's date decides whether it stays. The 2023 and 2022 lines go
        // even though they name supers H2024 and H2025, and the 2024 and 2025 lines stay.
        const QString ancien = QStringLiteral("mardi 3/6/2023\t+H2024");
        const QString garde1 = QStringLiteral("mardi 4/6/2024\t+H1");
        const QString garde2 = QStringLiteral("jeudi 5/6/2025\t-H1");
        const QString ancien2 = QStringLiteral("jeudi 1/9/2022\t-H2025");
        const QString histo = ancien + QStringLiteral("\r\n") + garde1 + QStringLiteral("\r\n") + ancien2
            + QStringLiteral("\r\n") + garde2;
        const QString garde = garde1 + QStringLiteral("\r\n") + garde2;

        QString h = histo;
        QCOMPARE(AllegeHistorique(h), 2);
        QCOMPARE(h, garde);
        // When nothing is removed, the trailing line break is kept. When the only line goes, the
        // text becomes empty with no stray \r\n.
        h = garde + QStringLiteral("\r\n");
        QCOMPARE(AllegeHistorique(h), 0);
        QCOMPARE(h, garde + QStringLiteral("\r\n"));
        h = ancien + QStringLiteral("\r\n");
        QCOMPARE(AllegeHistorique(h), 1);
        QCOMPARE(h, QString());

        EcritRucher(CheminContenuAtelier(), QStringLiteral("-Atelier-"), {{QStringLiteral("C7"), {}, ancien}});
        EcritRucher(Actuel(QStringLiteral("Bois")), QStringLiteral("Bois"),
                    {{QStringLiteral("R1"), {}, histo}, {QStringLiteral("R2"), {}, garde1}});
        EcritRue(CheminCamion(), {QStringLiteral("R9"), {}, ancien2 + QStringLiteral("\r\n") + garde2});
        const QByteArray gardeTel = Octets(CheminRucher(QStringLiteral("Bois")) + QStringLiteral("Actuel"));

        ScriptedDialogue ui;
        // Four lines go: one from the workshop's C7, two from Bois's R1 and one from the truck's
        // R9. R2 already held only a kept line.
        QCOMPARE(AllegerHistoriqueHausses(), 4);
        QCOMPARE(HaussesDans(CheminContenuAtelier(), QStringLiteral("C7")), QString());
        QCOMPARE(HaussesDans(Actuel(QStringLiteral("Bois")), QStringLiteral("R1")), garde);
        QCOMPARE(HaussesDans(Actuel(QStringLiteral("Bois")), QStringLiteral("R2")), garde1);
        QCOMPARE(HaussesDans(CheminCamion() + QStringLiteral("R9.Rue"), {}), garde2);
        // Saved with its former file kept.
        QVERIFY(QFile::exists(CheminRucher(QStringLiteral("Bois")) + QStringLiteral("Actuel.bak")));
        // The former Bois file is kept as Actuel.bak with the bytes it had before cleaning. A
        // second pass finds nothing and returns 0.
        QCOMPARE(Octets(CheminRucher(QStringLiteral("Bois")) + QStringLiteral("Actuel.bak")), gardeTel);
        QCOMPARE(AllegerHistoriqueHausses(), 0);
        QVERIFY(ui.echanges("Message").isEmpty());
    }

    void doublonsEtNommage()
    {
        const TExploitationNoms expl = {
            {QStringLiteral("Atelier"), true, {QStringLiteral("C7")}},
            {QStringLiteral("Les-Prés"), false, {QStringLiteral("R12"), QStringLiteral("R1")}},
            {QStringLiteral("Bois"), false, {QStringLiteral("r12"), QStringLiteral("R12"), QStringLiteral("R3")}},
        };
        {
            ScriptedDialogue ui;
            // Bois holds both r12 and R12, yet one duplicate is reported, R12 across Les-Prés and
            // Bois, as a warning. Without Bois the result is 0 and an information message.
            QCOMPARE(ControleNomRuche(NomRucheDoublons, {}, expl), 1);
            QCOMPARE(ui.echanges("Message").first().kind, int(MsgAvertissement));
            QCOMPARE(ui.dernierTexte(), QStringLiteral("Doublons trouvés:\r\rR12  dans \"Les-Prés\" et \"Bois\"\r"));
        }
        {
            ScriptedDialogue ui;
            QCOMPARE(ControleNomRuche(NomRucheDoublons, {}, {expl.at(0), expl.at(1)}), 0);
            QCOMPARE(ui.echanges("Message").first().kind, int(MsgInformation));
            QCOMPARE(ui.dernierTexte(), QStringLiteral("Aucun doublon n'a été trouvé"));
        }
        {
            ScriptedDialogue ui;
            QCOMPARE(ControleNomRuche(NomRucheNommer, QStringLiteral("R12"), expl, QStringLiteral("Bois")), 0);
            // The message shows the apiary as "Les Prés", without the hyphen of the name in the
            // list.
            QCOMPARE(ui.dernierTexte(),
                     QStringLiteral("Le nom R12 est aussi utilisé dans :\r\"Les Prés\"\r\rPour la traçabilité, il ne "
                                    "faut pas avoir\run même nom de ruche à plusieurs endroits."));
            QCOMPARE(ui.echanges("Message").first().title, QStringLiteral(": Doublons interdits"));
            // R3 already used in Bois itself gets the message about this apiary instead of the
            // traceability one.
            QCOMPARE(ControleNomRuche(NomRucheNommer, QStringLiteral("R3"), expl, QStringLiteral("Bois")), 0);
            QCOMPARE(ui.dernierTexte(),
                     QStringLiteral("Le nom R3 est déjà utilisé pour une autre colonie de ce rucher"));
            // Les-Prés holds R1, yet naming r1 in Bois returns 1 and adds no third message.
            QCOMPARE(ControleNomRuche(NomRucheNommer, QStringLiteral("r1"), expl, QStringLiteral("Bois")), 1);
            QCOMPARE(ui.echanges("Message").size(), 2);
        }
        QString ou;
        // NomRucheTrouver returns 1 and writes the apiary into ou for a hive found outside the
        // workshop. C7, known only at the workshop, gives 0.
        QCOMPARE(ControleNomRuche(NomRucheTrouver, QStringLiteral("R1"), expl, {}, {}, &ou), 1);
        QCOMPARE(ou, QStringLiteral("Les-Prés"));
        QCOMPARE(ControleNomRuche(NomRucheTrouver, QStringLiteral("C7"), expl), 0);
    }

    void caisse()
    {
        const TExploitationNoms expl = {
            {QStringLiteral("Atelier"), true, {QStringLiteral("C7")}},
            {QStringLiteral("Bois"), false, {QStringLiteral("R3")}},
        };
        ScriptedDialogue ui;
        // N1 names the box being placed. R9 is used nowhere, so it returns CaisseLibre without any
        // exchange.
        QCOMPARE(ControleNomRuche(NomRucheCaisse, QStringLiteral("R9"), expl, {}, QStringLiteral("N1")), int(CaisseLibre));
        QVERIFY(ui.echanges().isEmpty());
        QCOMPARE(ControleNomRuche(NomRucheCaisse, QStringLiteral("R3"), expl, {}, QStringLiteral("N1")), int(CaisseRefusee));
        QCOMPARE(ui.dernierTexte(),
                 QStringLiteral("Impossible de placer cette colonie dans la caisse R3\rcar elle existe déjà dans \"Bois\""));
        // C7 exists at the workshop, so the user is asked whether to use it now. Oui gives
        // CaisseDeLAtelier, and the queued Non below gives CaisseRefusee.
        ui.repond(RepOui);
        QCOMPARE(ControleNomRuche(NomRucheCaisse, QStringLiteral("C7"), expl, {}, QStringLiteral("N1")),
                 int(CaisseDeLAtelier));
        QCOMPARE(ui.dernierTexte(), QStringLiteral("La caisse \"C7\" existe à l'atelier.\r\rL'utiliser maintenant\r"
                                                   "et y ranger la caisse N1 ?"));
        ui.repond(RepNon);
        QCOMPARE(ControleNomRuche(NomRucheCaisse, QStringLiteral("C7"), expl, {}, QStringLiteral("N1")), int(CaisseRefusee));
    }
};

TAVORIN_TEST(TestNomsRuches)
#include "TestNomsRuches.moc"
