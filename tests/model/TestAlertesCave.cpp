// Queen alerts, the cellar report and feeding check, and the walk over the
// apiaries of the year, in a data folder of their own.
#include "Exploitation.h"
#include "FixturesRucher.h"
#include "Ruches.h"
#include "ScriptedDialogue.h"
#include "TestRegistry.h"
#include "settings/Config.h"
#include "settings/Dossiers.h"
#include "core/Fenetres.h"
#include "model/FichiersRue.h"
#include "model/RrList.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// Set by the rearing hook to the day it was given; each test that checks it resets it to -1 first,
// so -1 afterwards means no day reached the hook.
int g_jourElevage = -1;
// Installed as TacheElevage in init; it records the day and returns the suffix Alerter puts after
// "Elevage de reines dans ...". For example, day 10 gives " : jour 10".
QString TacheTest(int jour)
{
    g_jourElevage = jour;
    return QStringLiteral(" : jour %1").arg(jour);
}

// A cellar hive written as the program writes them.
TFigure* EnCave(TOBox& b, const QString& nom, quint16 etat, TJourDate reine = 0, TJourDate marque = 0)
{
    // Hives are made of kind 'N' with no visits, and BlocReine gets the queen state and dates. The
    // folder is made with SansDossiers, so the cellar path is created before SaveToFile writes
    // nom.Rue into it.
    TFigure* F = NouvelleRuche(b, nom, u'N');
    F->BlocReine[RnEtat] = etat;
    F->BlocReine[RnNaissance] = reine;
    F->BlocReine[RnMarquage] = marque;
    QDir().mkpath(CheminCave());
    b.SaveToFile(CheminCave() + nom + QStringLiteral(".Rue"), F);
    return F;
}

// A visit on day d with dw[9] set to 3. In nourrissementEnCave only such visits keep a hive from
// being reported as unfed, while a plain visit (N4) does not.
void Nourrie(TFigure* F, TJourDate d)
{
    TVisite v;
    v.Clear(true);
    v.VisData.dw[0] = d;
    v.VisData.dw[9] = 3;
    F->Visites.PlaceEnOrdre(v);
}

} // namespace

// Each test gets a fresh exploitation folder from init, and cleanup removes it, so cellar, truck
// and apiary files never leak between tests.
class TestAlertesCave : public QObject {
    Q_OBJECT
    ExploitationTest* m_dossier = nullptr;

private slots:
    void init()
    {
        m_dossier = new ExploitationTest(ExploitationTest::SansDossiers);
        QVERIFY(m_dossier->prete());
        TFenetres f;
        f.TacheElevage = &TacheTest;
        PoseFenetres(f);
    }
    void cleanup()
    {
        // The windows are reset before the folder goes, so no later test reaches TacheTest through
        // a stale hook.
        PoseFenetres({});
        delete m_dossier;
        m_dossier = nullptr;
    }

    // The rearing day counts calendar days, across the end of a month.
    void alertesDesReines_data()
    {
        // Rearing starts on 2025-5-25, which counts as day 1. On 6-3 it is day 10, made of the 7
        // days 25 to 31 of May plus 3. On 6-10 it is day 17, the last one. On 6-11 it is over, and
        // on 5-24 it has not begun; both give -1.
        QTest::addColumn<QDate>("aujourdhui");
        QTest::addColumn<int>("jour"); // -1: not under way
        QTest::newRow("début") << QDate(2025, 5, 25) << 1;
        QTest::newRow("au-delà du mois") << QDate(2025, 6, 3) << 10;
        QTest::newRow("dernier jour") << QDate(2025, 6, 10) << 17;
        QTest::newRow("fini") << QDate(2025, 6, 11) << -1;
        QTest::newRow("à venir") << QDate(2025, 5, 24) << -1;
    }
    void alertesDesReines()
    {
        QFETCH(QDate, aujourdhui);
        QFETCH(int, jour);
        FixeDate(aujourdhui.year(), aujourdhui.month(), aujourdhui.day());
        TOBox b;
        // State 6 reads as orphaned, 7 as drone-laying and 8 as rearing, dated by RnElevage. R3,
        // in state 2, never appears in any text.
        NouvelleRuche(b, QStringLiteral("R1"))->BlocReine[RnEtat] = 6;
        NouvelleRuche(b, QStringLiteral("R2"))->BlocReine[RnEtat] = 7;
        TFigure* e = NouvelleRuche(b, QStringLiteral("E1"));
        e->BlocReine[RnEtat] = 8;
        e->BlocReine[RnElevage] = J(2025, 5, 25);
        NouvelleRuche(b, QStringLiteral("R3"))->BlocReine[RnEtat] = 2;

        ScriptedDialogue ui;
        g_jourElevage = -1;
        // Bit 0x80 alone enables none of the queen alerts, so Alerter returns false and opens no
        // dialogue.
        TS().Conditions = 0x80; // none of the queen alerts
        QVERIFY(!b.Alerter(true));
        QVERIFY(ui.echanges().isEmpty());

        // With bits 1 and 4, Alerter(false) reports R1 and the rearing but not R2. Alerter(true)
        // adds R2, listed before R1.
        TS().Conditions = 1 | 4;
        QVERIFY(b.Alerter(false));
        // The suffix appears only while the rearing is under way, and every alert line ends in
        // "\r".
        const QString elevage = QStringLiteral("Elevage de reines dans E1")
            + (jour > 0 ? QStringLiteral(" : jour %1").arg(jour) : QString()) + QLatin1Char('\r');
        QCOMPARE(ui.dernierTexte(), QStringLiteral("R1 est orpheline\r") + elevage);
        QCOMPARE(ui.echanges("Message").last().title, QStringLiteral("Alertes"));
        QCOMPARE(g_jourElevage, jour);
        QVERIFY(b.Alerter(true));
        QCOMPARE(ui.dernierTexte(), QStringLiteral("R2 est bourdonneuse\rR1 est orpheline\r") + elevage);

        // With bit 2 alone and R2 cleared, R1's orphan state and E1's rearing are not reported.
        // Alerter returns false and the message count stays at the two shown before.
        TS().Conditions = 2;
        b.Ruches.GetByName(QStringLiteral("R2"))->BlocReine[RnEtat] = 0;
        QVERIFY(!b.Alerter(false));
        QCOMPARE(ui.echanges("Message").size(), 2);
    }

    // A breeder that keeps its queen has no state 8: its rearing under way
    // alerts all the same, and not once the rearing is over.
    void elevageSansEtatHuit()
    {
        // K1 is in state 2 with a rearing date, and on 5-27 that gives day 3. On 6-20, past day 17
        // (6-10), the rearing is over and nothing alerts.
        FixeDate(2025, 5, 27);
        TOBox b;
        TFigure* k = NouvelleRuche(b, QStringLiteral("K1"));
        k->BlocReine[RnEtat] = 2;
        k->BlocReine[RnElevage] = J(2025, 5, 25);
        ScriptedDialogue ui;
        g_jourElevage = -1;
        TS().Conditions = 1;
        QVERIFY(b.Alerter(false));
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Elevage de reines dans K1 : jour 3\r"));
        FixeDate(2025, 6, 20);
        QVERIFY(!b.Alerter(false));
    }

    void contenuDeLaCave()
    {
        // The carrier box only writes the six cellar files. The note.txt beside them is not a .Rue
        // file and must not appear in the report.
        TOBox porteur;
        EnCave(porteur, QStringLiteral("n1"), 0, J(2025, 3, 15), J(2025, 4, 1));
        EnCave(porteur, QStringLiteral("N2"), 5, J(2025, 6, 10));
        EnCave(porteur, QStringLiteral("N3"), 5, J(2025, 6, 20));
        EnCave(porteur, QStringLiteral("N4"), 6);
        EnCave(porteur, QStringLiteral("N5"), 1, J(2025, 6, 15));
        EnCave(porteur, QStringLiteral("N6"), 7);
        QFile(CheminCave() + QStringLiteral("note.txt")).open(QIODevice::WriteOnly);

        ScriptedDialogue ui;
        TOBox b;
        NouvelleRuche(b, QStringLiteral("R1"));
        // One recorded step and a cleared flag, so the checks below can prove the report leaves
        // undo history, Modified and the hive list unchanged.
        b.Do();
        b.Modified = false;
        // N1, written as "n1", is reported upper-cased. N2 (state 5, 6-10) is reported as already
        // hatched, N3 (state 5, 6-20) as hatching in five days, N4 as orphaned and N6 as
        // drone-laying.
        const QString rapport = b.InfoCave(0);
        QCOMPARE(rapport, QStringLiteral("Contenu de la cave:\r"
                                         "N1 : Reine de 3 mois , marquée le 1/4/2025\r"
                                         "N2 : Eclosion cellule royale depuis 5 jours  : Reine née.\r"
                                         "N3 : Eclosion cellule royale dans 5 jours \r"
                                         "N4 :  Orpheline\r"
                                         "N5 : La reine vient de naitre\r"
                                         "N6 :  Bourdonneuse\r"));
        QVERIFY(ui.echanges().isEmpty());
        // The document and its history are left alone.
        QCOMPARE(b.iUndo(), 1);
        QCOMPARE(b.nUndo(), 1);
        QVERIFY(!b.Modified);
        QCOMPARE(NomsDe(b), QStringList({"R1"}));
        // The queen born in the cellar is written back, once.
        TOBox lecteur;
        // N2's file is rewritten with its new queen state, read back as 2025 % 5 = 0.
        // VersionCamionCave then holds the current structure version, and a second report no
        // longer says "Reine née".
        std::unique_ptr<TFigure> n2 = LitRue(CheminCave() + QStringLiteral("N2.Rue"), lecteur);
        QVERIFY(n2);
        QCOMPARE(int(n2->EtatReine()), 2025 % 5);
        QCOMPARE(TS().VersionCamionCave, quint8(VersionStructure));
        QVERIFY(!b.InfoCave(0).contains(QStringLiteral("Reine née")));
    }

    // At most 20 cellar files are looked at.
    void vingtFichiersAuPlus()
    {
        // This writes 22 files, N10 to N31. The report holds N10 to N29, the first 20 in name
        // order, and no later name.
        TOBox porteur;
        for (int i = 10; i < 32; ++i)
            EnCave(porteur, QStringLiteral("N%1").arg(i), 6);
        TOBox b;
        const QString rapport = b.InfoCave(0);
        QCOMPARE(rapport.count(QStringLiteral("Orpheline")), 20);
        QVERIFY(rapport.contains(QStringLiteral("N29 :")));
        QVERIFY(!rapport.contains(QStringLiteral("N30 :")));
    }

    void nourrissementEnCave()
    {
        // N1 has no visit at all and N2 was last fed on 4-15. N3, fed five days ago, is not
        // reported, and neither is N4, whose only visit is not a feeding. N5, fed a year ago, must
        // read as "1 an", not as a count of weeks.
        TOBox porteur;
        EnCave(porteur, QStringLiteral("N1"), 0); // no visit at all
        TFigure* f2 = NouvelleRuche(porteur, QStringLiteral("N2"), u'N');
        Nourrie(f2, J(2025, 4, 15));
        TFigure* f3 = NouvelleRuche(porteur, QStringLiteral("N3"), u'N');
        Nourrie(f3, J(2025, 6, 10)); // five days ago
        TFigure* f4 = NouvelleRuche(porteur, QStringLiteral("N4"), u'N', {J(2025, 6, 1)}); // never fed
        TFigure* f5 = NouvelleRuche(porteur, QStringLiteral("N5"), u'N');
        Nourrie(f5, J(2024, 6, 15)); // a year ago: not "1 an" as a week
        for (TFigure* F : {f2, f3, f4, f5})
            porteur.SaveToFile(CheminCave() + F->NomR + QStringLiteral(".Rue"), F);

        ScriptedDialogue ui;
        TOBox b;
        // Mode 1 returns "n" when at least one feeding alert was shown. Each unfed hive gets its
        // own warning titled "Alerte nourissement".
        QCOMPARE(b.InfoCave(1), QStringLiteral("n"));
        const auto m = ui.echanges("Message");
        QCOMPARE(m.size(), 3);
        QCOMPARE(m.at(0).text, QStringLiteral("N1, placée en cave, n'a pas été nourrie"));
        QCOMPARE(m.at(0).title, QStringLiteral("Alerte nourissement"));
        QCOMPARE(m.at(0).kind, int(MsgAvertissement));
        QCOMPARE(m.at(1).text, QStringLiteral("N2, placée en cave, n'a pas été nourrie depuis 2 mois "));
        QCOMPARE(m.at(2).text, QStringLiteral("N5, placée en cave, n'a pas été nourrie depuis 1 an "));

        // Fed within the week: nothing, and no alert counted.
        for (const QString& n : QStringList{"N1", "N2", "N4", "N5"})
            QVERIFY(QFile::remove(CheminCave() + n + QStringLiteral(".Rue")));
        // Only N3, fed within the week, is left, so the result is empty and no message is added.
        QCOMPARE(b.InfoCave(1), QString());
        QCOMPARE(ui.echanges("Message").size(), 3);
    }

    // Truck and cellar files still in an older format are all brought to
    // the current one before one of them is written in it: one version
    // setting then reads them all.
    void fichiersRueAnciensConvertis()
    {
        // Raw version-12 fixture bytes go into cellar and truck, and the version setting says 12.
        // Writing N7 must first convert A12 and B3; all three are then read under the single new
        // setting, each name matching its file name.
        QDir().mkpath(CheminCave());
        QDir().mkpath(CheminCamion());
        const auto ecrit = [](const QString& f, const QByteArray& data) {
            QFile x(f);
            QVERIFY(x.open(QIODevice::WriteOnly) && x.write(data) == data.size());
        };
        ecrit(CheminCave() + QStringLiteral("A12.Rue"), fixtures::Ruche(12, QStringLiteral("A12"), 'T'));
        ecrit(CheminCamion() + QStringLiteral("B3.Rue"), fixtures::Ruche(12, QStringLiteral("B3"), 'R'));
        TS().VersionCamionCave = 12;

        TOBox b;
        TFigure* F = NouvelleRuche(b, QStringLiteral("N7"), u'N');
        QVERIFY(EcritRue(CheminCave() + QStringLiteral("N7.Rue"), *F));
        QCOMPARE(TS().VersionCamionCave, quint8(VersionStructure));
        for (const QString& f : {CheminCave() + QStringLiteral("A12.Rue"), CheminCamion() + QStringLiteral("B3.Rue"),
                                 CheminCave() + QStringLiteral("N7.Rue")}) {
            std::unique_ptr<TFigure> lu = LitRue(f, b);
            QVERIFY2(lu, qPrintable(f));
            QCOMPARE(lu->NomR, NomRue(f));
        }
        std::unique_ptr<TFigure> a12 = LitRue(CheminCave() + QStringLiteral("A12.Rue"), b);
        // The conversion keeps the content as well: kind 'T', both visits and the old names.
        QCOMPARE(a12->cTyp, QChar(u'T'));
        QCOMPARE(a12->Visites.Count(), 2);
        QCOMPARE(a12->OldNames, fixtures::AnciensNoms);
    }

    // Workshop first, apiaries of the year in order; an open apiary is
    // given itself; a folder without its file does not end the walk.
    void parcoursDesRuchers()
    {
        ScriptedDialogue ui;
        // There are four year folders, and "Vide" gets no Actuel file. "Prés" is not written but
        // given as the open box.
        const QString annee = CheminRucher();
        for (const QString& r : QStringList{"Bois", "Vide", "Prés", "Zinc"})
            QDir().mkpath(annee + r);
        QDir().mkpath(CheminAtelier());
        const auto ecrit = [](const QString& nom, const QString& fichier) {
            TOBox b;
            b.Nom = nom;
            NouvelleRuche(b, nom.left(1) + QStringLiteral("1"));
            QVERIFY(b.SaveToFile(fichier));
        };
        ecrit(QStringLiteral("-Atelier-"), CheminAtelier() + NomContenu);
        ecrit(QStringLiteral("Bois"), annee + QStringLiteral("Bois/Actuel"));
        ecrit(QStringLiteral("Zinc"), annee + QStringLiteral("Zinc/Actuel"));
        TOBox ouvert;
        ouvert.Nom = QStringLiteral("Prés");
        ouvert.Dossier = QStringLiteral("Prés");

        // The list holds "Atelier" first, then the year folders sorted. Lu() is true for boxes
        // read from file and false for the open box, which is handed back as itself. "Vide" is
        // skipped, yet the walk goes on to "Zinc".
        TrrList w({&ouvert});
        QCOMPARE(w.sListe, QStringList({"Atelier", "Bois", "Prés", "Vide", "Zinc"}));
        QStringList vus;
        for (TOBox* b = w.First(); b; b = w.Next()) {
            vus << b->Nom;
            QCOMPARE(w.Lu(), b != &ouvert);
        }
        QCOMPARE(vus, QStringList({"-Atelier-", "Bois", "Prés", "Zinc"}));
        // Get indexes sListe: 2 is Prés, the open box; 3 is Vide, with no file, so null; 5 is past
        // the end, so null. First(true) skips the workshop and starts at Bois.
        QCOMPARE(w.Get(2), &ouvert);
        QCOMPARE(w.Get(3), nullptr);
        QCOMPARE(w.Get(5), nullptr);
        TOBox* atelier = w.Get(0);
        QVERIFY(atelier);
        QCOMPARE(int(atelier->rrSorte), int(RucherAtelier));
        QCOMPARE(w.First(true)->Nom, QStringLiteral("Bois"));
        QVERIFY(ui.echanges("Message").isEmpty());
    }
};

TAVORIN_TEST(TestAlertesCave)
#include "TestAlertesCave.moc"
