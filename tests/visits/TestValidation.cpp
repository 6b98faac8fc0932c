// Saving a visit on a small apiary (R1, R12, T1): the queen state, the
// counts, the partitions, the honey log, the division lines, the frame
// transfers, the save for the whole apiary and the date check.
#include "Exploitation.h"
#include "Fabrique.h"
#include "RucherTest.h"
#include "ScriptedDialogue.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "settings/Config.h"
#include "settings/Dossiers.h"
#include "core/Fenetres.h"
#include "core/Cp1252.h"
#include "visits/Validation.h"
#include "visits/VisitInput.h"

#include <QFile>
#include <QTest>

namespace {

// Runs the visit-saving code through QTest on a small test apiary. Each slot builds a fresh apiary
// with RucherTest and builds visits with FabriqueVisite from compact field strings such as "b25=3"
// or "w2=5", plus tokens and a remark. Session wraps a visit with its hive and mode, and
// Enregistre saves it; the slot then checks stored visits, counts, the queen word, the apiary's
// date list or the honey log. Before a call that asks a question, ScriptedDialogue is given the
// answers, and the asked text is read back afterwards. D is the shared visit day, and init also
// makes it today.
const TJourDate D = J(2025, 6, 15);

// Mode 'e' is a new visit, with Avant taken from the hive's current counts. Mode 'm' needs a visit
// already stored on the visit's date: it loads that visit into Origine and rebuilds Avant from it
// with DefOldProps. A modified visit is therefore applied to the counts as they were before it,
// not as they are now.
TSessionVisite Session(TOBox& box, TFigure* ruche, const TVisite& v, QChar mode = u'e')
{
    TSessionVisite s;
    s.Box = &box;
    s.Ruche = ruche;
    s.Mode = mode;
    s.Visite = v;
    // Clearing Origine means a new-visit session carries no earlier visit; mode 'm' fills it in
    // just below.
    s.Origine.Clear(true);
    s.Avant = CompteActuel(*ruche);
    if (mode == u'm') {
        // The visit's date is read from dw[0] to find the index of the stored visit for that day.
        s.Idx = ruche->Visites.idFromDate(v.VisData.dw[0]);
        ruche->Visites.vGet(s.Idx, s.Origine);
        s.Avant = DefOldProps(*ruche, s.Origine.VisData);
    }
    return s;
}

// Reads back the visit stored on day d, which defaults to D.
TVisite Stockee(TFigure* f, TJourDate d = D)
{
    TVisite v;
    f->Visites.vGet(d, v);
    return v;
}

} // namespace

// Each private slot is a QTest test function. A slot named X_data supplies the rows that X reads
// with QFETCH by column name.
class TestValidation : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function, so settings changed by one slot, such as
    // LegendeRemplissage, and the pinned date do not carry over.
    void init()
    {
        ReinitialiseTS();
        FixeDate(2025, 6, 15);
    }

    // The queen state word after saving a visit.
    void etatReine_data()
    {
        QTest::addColumn<QString>("cases");
        QTest::addColumn<QString>("rem");
        QTest::addColumn<bool>("naissance");
        QTest::addColumn<int>("etat");

        // Worked rows: w1=2 with no queen birth date expects state 10, and with a birth date
        // expects 1. The remarks "orpheline" and "bourdonneuse" give 6 and 7 without any w1 value.
        // A drone-laying remark also overrides a queen seen with w1=2.
        QTest::newRow("vue, reine sans date") << "w1=2" << "" << false << 10;
        QTest::newRow("vue, reine datée") << "w1=2" << "" << true << 1;
        QTest::newRow("numérotée sans date") << "w1=8" << "" << false << 10;
        QTest::newRow("non trouvée") << "w1=1" << "" << false << 1;
        QTest::newRow("enlevée") << "w1=32" << "" << true << 6;
        QTest::newRow("orpheline") << "" << "Colonie orpheline ce matin" << true << 6;
        QTest::newRow("orpheline et bourdonneuse") << "" << "Colonie orpheline\rColonie bourdonneuse" << true << 7;
        QTest::newRow("vue puis bourdonneuse") << "w1=2" << "Colonie bourdonneuse" << false << 7;
    }
    void etatReine()
    {
        QFETCH(QString, cases);
        QFETCH(QString, rem);
        QFETCH(bool, naissance);
        QFETCH(int, etat);
        auto box = RucherTest();
        TFigure* r1 = Ruche(*box, QStringLiteral("R1"));
        // A birth date of 0 stands for no date; the first three rows turn on this alone.
        r1->BlocReine[RnNaissance] = naissance ? J(2024, 5, 1) : 0;
        r1->BlocReine[RnDrapeaux] = 0x0F;
        // " b31=1" is added to every row, so the flag check at the end (0x0F becoming 0x07) holds
        // whatever the queen state is.
        TSessionVisite s = Session(*box, r1, FabriqueVisite(cases + QStringLiteral(" b31=1"), {}, rem, D));
        QCOMPARE(Enregistre(s).etat, Sauvegarde::Enregistree);
        QCOMPARE(int(r1->EtatReine()), etat);
        // Fresh eggs seen: no longer a virgin queen.
        QCOMPARE(int(r1->BlocReine[RnDrapeaux]), 0x07);
    }

    // Partitions and feeder from the visit's choices and its first body plan.
    void partitions_data()
    {
        QTest::addColumn<QString>("cases");
        QTest::addColumn<QString>("plan");
        QTest::addColumn<int>("gauche");
        QTest::addColumn<int>("droite");
        QTest::addColumn<int>("nourrisseur");

        // Expected values match one past the index of each '|' in the plan before the '+'. "|ccmm
        // |+mmm" gives 0+1=1 and 7+1=8, and "  cc|" gives 4+1=5 for the right partition, leaving
        // the left one at 2.
        QTest::newRow("gauche placée") << "b0=3" << "" << 3 << 9 << 0;
        QTest::newRow("droite enlevée") << "b1=0" << "" << 2 << 0 << 0;
        QTest::newRow("plan deux partitions") << "" << "|ccmm  |+mmm" << 1 << 8 << 0;
        QTest::newRow("plan partition droite seule") << "" << "  cc|" << 2 << 5 << 0;
        QTest::newRow("nourrisseur") << "" << "c:c" << 2 << 9 << 1;
    }
    void partitions()
    {
        QFETCH(QString, cases);
        QFETCH(QString, plan);
        QFETCH(int, gauche);
        QFETCH(int, droite);
        QFETCH(int, nourrisseur);
        auto box = RucherTest();
        TFigure* r1 = Ruche(*box, QStringLiteral("R1"));
        r1->PropRuche[PrPartitionGauche] = 2;
        r1->PropRuche[PrPartitionDroite] = 9;
        // This earlier visit on 1/5 records partitions 2 and 9, the hive's current values. The
        // results can then move from 2 and 9 only where a row sets something.
        r1->Visites.PlaceEnOrdre(FabriqueVisite(QStringLiteral("b0=2 b1=9 b25=3"), {}, {}, J(2025, 5, 1)));
        // Rows without a plan pass no P token at all, rather than an empty "P=" token.
        const QStringList tokens = plan.isEmpty() ? QStringList() : QStringList{QStringLiteral("P=") + plan};
        TSessionVisite s = Session(*box, r1, FabriqueVisite(cases + QStringLiteral(" b25=3"), tokens, {}, D));
        QCOMPARE(Enregistre(s).etat, Sauvegarde::Enregistree);
        QCOMPARE(int(r1->PropRuche[PrPartitionGauche]), gauche);
        QCOMPARE(int(r1->PropRuche[PrPartitionDroite]), droite);
        QCOMPARE(int(r1->PropRuche[PrNourrisseur]), nourrisseur);
    }

    // Counts of bodies, supers and excluders before and after a visit.
    void comptes_data()
    {
        QTest::addColumn<QString>("cases");
        QTest::addColumn<QList<int>>("avant");
        QTest::addColumn<QList<int>>("apres");
        QTest::addColumn<bool>("applicable");

        // Counts are {bodies, supers, excluders}. When applicable is false, every row expects
        // apres to equal avant: removing 2 bodies from 2, removing all supers from 0, or removing
        // 3 supers from 2 leaves the counts unchanged.
        QTest::newRow("2 corps ajoutés") << "b15=0x81" << QList<int>{2, 1, 0} << QList<int>{4, 1, 0} << true;
        QTest::newRow("corps ancien 1 = un retiré") << "b15=1" << QList<int>{2, 1, 0} << QList<int>{1, 1, 0} << true;
        QTest::newRow("2 corps retirés de 2") << "b15=0x85" << QList<int>{2, 1, 0} << QList<int>{2, 1, 0} << false;
        QTest::newRow("2 haussettes ajoutées") << "b16=0x86" << QList<int>{1, 1, 0} << QList<int>{1, 3, 0} << true;
        QTest::newRow("toutes retirées") << "b16=5" << QList<int>{1, 3, 0} << QList<int>{1, 0, 0} << true;
        QTest::newRow("toutes retirées sans hausse") << "b16=5" << QList<int>{1, 0, 0} << QList<int>{1, 0, 0} << false;
        QTest::newRow("3 retirées de 2") << "b16=3" << QList<int>{1, 2, 0} << QList<int>{1, 2, 0} << false;
        QTest::newRow("remplacée puis GAR ajoutée") << "b16=8 b17=1" << QList<int>{1, 1, 0} << QList<int>{1, 1, 1}
                                                    << true;
        QTest::newRow("GAR retirée sans GAR") << "b17=2" << QList<int>{1, 1, 0} << QList<int>{1, 1, 0} << false;
        QTest::newRow("toutes GAR retirées") << "b17=3" << QList<int>{1, 1, 2} << QList<int>{1, 1, 0} << true;
    }
    void comptes()
    {
        QFETCH(QString, cases);
        QFETCH(QList<int>, avant);
        QFETCH(QList<int>, apres);
        QFETCH(bool, applicable);
        const TVisite v = FabriqueVisite(cases);
        // ActProps works on counts and visit data alone, with no hive or apiary, so these rows
        // need no RucherTest.
        const TComptes c = ActProps({avant[0], avant[1], avant[2]}, v.VisData);
        QCOMPARE(c.applicable, applicable);
        QCOMPARE((QList<int>{c.apres[0], c.apres[1], c.apres[2]}), apres);
    }

    void controleChoix()
    {
        // The hive has one body, no supers and no excluders. Every removal or replacement other
        // than the zero code must give a message naming the hive, and an acceptable choice gives
        // an empty string.
        const std::array<int, 3> avant{1, 0, 0};
        QCOMPARE(ControleChoix(EcCorps, 4, false, avant, QStringLiteral("R1")), QStringLiteral("Impossible de retirer 1 corps à R1"));
        QCOMPARE(ControleChoix(EcCorps, 0, false, avant, QStringLiteral("R1")), QString());
        QCOMPARE(ControleChoix(EcHausses, 8, true, avant, QStringLiteral("R1")),
                 QStringLiteral("Vous tentez de remplacer une Haussette qui n'existe pas..."));
        QCOMPARE(ControleChoix(EcHausses, 1, false, avant, QStringLiteral("R1")),
                 QStringLiteral("Vous tentez de retirer une Hausse qui n'existe pas..."));
        QCOMPARE(ControleChoix(EcGrilles, 3, false, avant, QStringLiteral("R1")),
                 QStringLiteral("Vous tentez de retirer une\rgrille à reine qui n'existe pas..."));
    }

    // A saved visit: stored, its date listed, the counts applied with the
    // previous value kept; a modified older one leaves the counts alone.
    void enregistreEtComptes()
    {
        ScriptedDialogue ui;
        auto box = RucherTest();
        TFigure* r1 = Ruche(*box, QStringLiteral("R1"));
        // The hive starts with one super. Saving b16=0 is expected to raise it to 2, and getP4
        // with true reads back the previous value, 1.
        r1->setP4(PrHausses, 1);
        TSessionVisite s = Session(*box, r1, FabriqueVisite(QStringLiteral("b16=0 b25=3"), {}, {}, D));
        const TResultatSauvegarde r = Enregistre(s);
        QCOMPARE(r.etat, Sauvegarde::Enregistree);
        // A new visit leaves the entry open (fermer false); the modified visit below closes it.
        QVERIFY(!r.fermer);
        QCOMPARE(r1->Visites.Count(), 1);
        QCOMPARE(int(Stockee(r1).VisData.db[25]), 3);
        QCOMPARE(box->DatesVisit.Items, QList<TJourDate>{D});
        QVERIFY(box->Modified);
        QCOMPARE(r1->getP4(PrHausses), 2);
        QCOMPARE(r1->getP4(PrHausses, true), 1);

        // Modified again in mode "m": the count comes from before the visit.
        TVisite v = Stockee(r1);
        v.VisData.db[16] = 7; // 3 added instead of 1
        TSessionVisite m = Session(*box, r1, v, u'm');
        // The current count is 2, but DefOldProps rebuilds 1 from the stored visit. The 'm' save
        // then gives 1+3=4 rather than 2+3=5.
        QCOMPARE(m.Avant[EcHausses], 1);
        QVERIFY(Enregistre(m).fermer);
        QCOMPARE(r1->getP4(PrHausses), 4);
        QCOMPARE(r1->Visites.Count(), 1);

        // Each save recorded an undo step: two undos give the hive back
        // without its visit and with its count.
        QVERIFY(box->Undo());
        QVERIFY(box->Undo());
        // R1 is fetched again by name after the undos rather than read through r1.
        TFigure* avant = Ruche(*box, QStringLiteral("R1"));
        QCOMPARE(avant->Visites.Count(), 0);
        QCOMPARE(avant->getP4(PrHausses), 1);
    }

    // An empty visit is not stored; its date leaves the list only when no
    // hive has a visit that day.
    void visiteVide()
    {
        auto box = RucherTest();
        TFigure* r1 = Ruche(*box, QStringLiteral("R1"));
        TFigure* r12 = Ruche(*box, QStringLiteral("R12"));
        const TJourDate autre = J(2025, 6, 14);
        // R12 already has a visit on D, while the day autre is added to the list with no visit on
        // any hive.
        r12->EnregistreVisite(FabriqueVisite(QStringLiteral("b25=3"), {}, {}, D));
        box->DatesVisit.PlaceEnOrdre(autre);

        TSessionVisite s = Session(*box, r1, FabriqueVisite(QString(), {}, {}, D));
        const TResultatSauvegarde r = Enregistre(s);
        QCOMPARE(r.etat, Sauvegarde::Vide);
        QCOMPARE(r.lignes, (QStringList{QString(), QStringLiteral("Visite de R1, vide, non enregistrée.")}));
        QCOMPARE(r1->Visites.Count(), 0);
        // D stays listed because R12 still has a visit that day, even though R1's empty visit was
        // not stored.
        QVERIFY(box->DatesVisit.Items.contains(D));

        TSessionVisite s2 = Session(*box, r1, FabriqueVisite(QString(), {}, {}, autre));
        QCOMPARE(Enregistre(s2).etat, Sauvegarde::Vide);
        // Nothing has a visit on autre, so the empty save takes that date off the list, yet the
        // apiary is still not marked modified.
        QVERIFY(!box->DatesVisit.Items.contains(autre));
        QVERIFY(!box->Modified);
    }

    // All bees removed: the hive is emptied, its history kept or not.
    void abeillesRetirees_data()
    {
        QTest::addColumn<int>("reponse");
        QTest::addColumn<int>("visites");
        // Answering yes to forgetting the history drops the 1/5 visit, and answering no keeps it.
        // In neither case is the new visit on D stored.
        QTest::newRow("oublier") << int(RepOui) << 0;
        QTest::newRow("garder") << int(RepNon) << 1;
    }
    void abeillesRetirees()
    {
        QFETCH(int, reponse);
        QFETCH(int, visites);
        ScriptedDialogue ui;
        auto box = RucherTest();
        TFigure* r1 = Ruche(*box, QStringLiteral("R1"));
        r1->EnregistreVisite(FabriqueVisite(QStringLiteral("b25=3"), {}, {}, J(2025, 5, 1)));
        r1->setP4(PrCorps, 3);
        ui.repond(reponse);
        TSessionVisite s = Session(*box, r1, FabriqueVisite(QStringLiteral("b4=0x82"), {u"C=T1"_qs}, {}, D));
        QCOMPARE(Enregistre(s).etat, Sauvegarde::Videe);
        QCOMPARE(ui.dernierTexte(), QStringLiteral("La ruche R1 est vidée..\r\rOublier son historique ?"));
        QCOMPARE(r1->Visites.Count(), visites);
        QCOMPARE(r1->Visites.idFromDate(D), AucunIndex);
        // Emptying brings the body count from 3 down to 1.
        QCOMPARE(r1->getP4(PrCorps), 1);
    }

    // The honey log: created with its header, a line per harvest, the line of
    // a modified visit replaced by its exact hive name.
    void histoMiel()
    {
        // Prepares a farm folder so that CheminHistoMiel points to a file this test can write and
        // read.
        ExploitationTest dossier(ExploitationTest::SansDossiers);
        QVERIFY(dossier.prete());
        auto box = RucherTest();
        // Each call encodes a VisitInput for one hive on D and saves it in the given mode. Session
        // does not set RetraitMiel, so it is copied from the encoding so that the save knows the
        // harvest to log.
        auto enregistre = [&](const QString& nom, const QString& miel, int sorte, QChar mode) {
            VisitInput in;
            in.Date = D;
            in.Miel = miel;
            in.SorteMiel = sorte;
            in.Population = 3;
            TFigure* f = Ruche(*box, nom);
            TVisite v;
            const TResultatEncodage e = Encode(in, v, nom);
            TSessionVisite s = Session(*box, f, v, mode);
            s.RetraitMiel = e.RetraitMiel;
            QCOMPARE(Enregistre(s).etat, Sauvegarde::Enregistree);
        };
        // Kind 4 appears in the log as "acacia" and kind 0 as "toutes fleurs". The decimal comma
        // in "12,5" is accepted.
        enregistre(QStringLiteral("R1"), QStringLiteral("12,5"), 4, u'e');
        enregistre(QStringLiteral("R12"), QStringLiteral("3"), 0, u'e');
        // Modifying R1 with 10 kg replaces only R1's line, in place and before R12's line. R12's
        // name begins with "R1", so the match must be on the exact name.
        enregistre(QStringLiteral("R1"), QStringLiteral("10"), 4, u'm');
        auto contenu = [] {
            QFile f(CheminHistoMiel());
            // The log is decoded as CP1252. A missing file gives an empty string, so the
            // comparison fails with the full expected text shown.
            return f.open(QIODevice::ReadOnly) ? Cp1252::Decode(f.readAll()) : QString();
        };
        QCOMPARE(contenu(), QStringLiteral("\tHistorique des retraits de miel\r\n\r\n"
                                           "15/6/2025 R1: 10 kg acacia\r\n"
                                           "15/6/2025 R12: 3 kg toutes fleurs\r\n"));
        QVERIFY(CheminHistoMiel().endsWith(QStringLiteral("/Ruchers/2025/histoMiel.txt")));

        // A new visit overwriting that day's keeps one line; a modified visit
        // without harvest takes its line away.
        enregistre(QStringLiteral("R12"), QStringLiteral("4"), 0, u'e');
        enregistre(QStringLiteral("R1"), QString(), -1, u'm');
        QCOMPARE(contenu(), QStringLiteral("\tHistorique des retraits de miel\r\n\r\n"
                                           "15/6/2025 R12: 4 kg toutes fleurs\r\n"));
    }

    // Division lines: the target's queen and its first visit.
    void division_data()
    {
        QTest::addColumn<QString>("ligne");
        QTest::addColumn<int>("etatCible");
        QTest::addColumn<int>("etatSource");
        QTest::addColumn<QString>("remarque");

        // Target queen states by division line: 9 when raised from an egg, 5 from a royal cell,
        // and 2 when the source's queen is moved. In that last case the source becomes 6 and its
        // remark warns that it has no queen.
        QTest::newRow("oeuf") << "T1: 2CC, 1CP, reine depuis un oeuf du CC" << 9 << 1
                              << "La souche R1 a toujours sa reine.";
        QTest::newRow("cellule") << "T1: 1CC, 2CV, reine dans une cellule royale" << 5 << 1
                                 << "La souche R1 a toujours sa reine.";
        QTest::newRow("souche") << "T1: 3CC, reine de la souche R1" << 2 << 6
                                << "La souche \"R1\" n'a plus de reine.\rSi vide, il faudra la supprimer";
    }
    void division()
    {
        QFETCH(QString, ligne);
        QFETCH(int, etatCible);
        QFETCH(int, etatSource);
        QFETCH(QString, remarque);
        auto box = RucherTest();
        TFigure* r1 = Ruche(*box, QStringLiteral("R1"));
        TFigure* t1 = Ruche(*box, QStringLiteral("T1"));
        r1->BlocReine[RnEtat] = 2;
        r1->BlocReine[RnNumero] = 42;
        // This replaces the value set two lines above. The source starts with state 2 when its
        // queen moves to the target and 1 otherwise; number 42 is checked on the target in the
        // first case.
        r1->BlocReine[RnEtat] = etatSource == 6 ? 2 : 1;
        QString vu;
        TFenetres f;
        // Records the target's name, the order and the remark passed to the Ruchette window. With
        // target T1 and order 1, vu begins "T11 ".
        f.Ruchette = [&](TFigure&, TFigure& c, TJourDate, int ordre, const QString& rem, int, int, int) {
            vu = c.NomR + QString::number(ordre) + QLatin1Char(' ') + rem;
        };
        PoseFenetres(f);
        const TLigneDivision d = LitLigneDivision(ligne);
        TSessionVisite s = Session(*box, r1, FabriqueVisite(QStringLiteral("b4=2"), {u"D="_qs + ligne, u"C=T1"_qs}, {}, D));
        QCOMPARE(Enregistre(s).etat, Sauvegarde::Enregistree);
        // The window callbacks are cleared before the slot ends, since the lambda refers to vu,
        // which is local to this slot.
        PoseFenetres({});
        QCOMPARE(int(t1->EtatReine()), etatCible);
        QCOMPARE(int(r1->EtatReine()), etatSource);
        QCOMPARE(vu, QStringLiteral("T11 ") + remarque);
        const TVisite v = Stockee(t1);
        // The target's first visit takes its brood from the parsed line, marks its origin as
        // "~R1", and stores 255 for provisions when the line gives none, as in the "3CC" row.
        QCOMPARE(int(v.VisData.db[3]), d.couvain);
        QCOMPARE(v.GetToken(u'A'), QStringLiteral("~R1"));
        QCOMPARE(int(v.VisData.db[6]), d.provisions > 0 ? d.provisions : 255);
        // The remark names the source hive and the test apiary "Les Prés".
        QVERIFY(v.GetRem().startsWith(QStringLiteral("Création nouvelle colonie depuis R1 (rucher \"Les Prés\")")));
        if (etatSource == 6)
            QCOMPARE(int(t1->BlocReine[RnNumero]), 42);
    }

    // Frame transfers are written to the other hive on saving, add to an
    // earlier transfer of the day and are not written twice.
    void transferts()
    {
        auto box = RucherTest();
        TFigure* r1 = Ruche(*box, QStringLiteral("R1"));
        TFigure* r12 = Ruche(*box, QStringLiteral("R12"));
        TFigure* t1 = Ruche(*box, QStringLiteral("T1"));
        TSessionVisite s = Session(*box, r1, FabriqueVisite(QStringLiteral("b4=2"), {u"C=R12"_qs}, {}, D));
        // R1 giving 2 frames to R12 (C=R12) stores a visit on R12 the same day, with origin "~R1"
        // and 2 in db[3], and lists D.
        Enregistre(s);
        QCOMPARE(Stockee(r12).GetToken(u'A'), QStringLiteral("~R1"));
        QCOMPARE(int(Stockee(r12).VisData.db[3]), 2);
        QVERIFY(box->DatesVisit.Items.contains(D));

        TSessionVisite s2 = Session(*box, t1, FabriqueVisite(QStringLiteral("b7=1"), {u"B=R12"_qs}, {}, D));
        Enregistre(s2);
        // T1 is saved as new and then modified with one more frame given. R12's count goes from 2
        // to 3 and its origin list becomes "~R1,~T1". db[6] stays 1 after both saves, so the b7
        // transfer is not added twice.
        TSessionVisite s3 = Session(*box, t1, FabriqueVisite(QStringLiteral("b4=1 b7=1"), {u"B=R12"_qs, u"C=R12"_qs}, {}, D), u'm');
        Enregistre(s3);
        const TVisite w = Stockee(r12);
        QCOMPARE(w.GetToken(u'A'), QStringLiteral("~R1,~T1"));
        QCOMPARE(int(w.VisData.db[3]), 3);
        QCOMPARE(w.GetToken(u'M'), QStringLiteral("T1"));
        QCOMPARE(int(w.VisData.db[6]), 1);

        // Two targets: only the names.
        const TJourDate d2 = J(2025, 6, 16);
        // With two targets, the frame count is not split: each target gets 255 in db[3] and only
        // the source name in A.
        TSessionVisite s4 = Session(*box, r12, FabriqueVisite(QStringLiteral("b4=2"), {u"C=R1,T1"_qs}, {}, d2));
        Enregistre(s4);
        QCOMPARE(Stockee(r1, d2).GetToken(u'A'), QStringLiteral("~R12"));
        QCOMPARE(int(Stockee(r1, d2).VisData.db[3]), 255);
        QCOMPARE(Stockee(t1, d2).GetToken(u'A'), QStringLiteral("~R12"));
    }

    // Saving for the whole apiary merges into a visit the other hive already
    // has that day, keeping that hive's own fields.
    void toutLeRucher()
    {
        auto box = RucherTest();
        TFigure* r1 = Ruche(*box, QStringLiteral("R1"));
        TFigure* r12 = Ruche(*box, QStringLiteral("R12"));
        TFigure* t1 = Ruche(*box, QStringLiteral("T1"));
        // R12's own visit on D has its own w2, db[4], transfer, plan, db[21] and remark, which the
        // whole-apiary save must keep.
        r12->EnregistreVisite(FabriqueVisite(QStringLiteral("w2=77 b4=2 b25=3 b21=2"), {u"C=T1"_qs, u"P=ccc"_qs},
                                             QStringLiteral("ancienne"), D));
        TSessionVisite s = Session(*box, r1, FabriqueVisite(QStringLiteral("w2=5 w9=3 b12=0 b25=4 b20=1"),
                                                            {u"P=|mm"_qs}, QStringLiteral("nourri"), D));
        const TResultatSauvegarde r = Enregistre(s, AutresRuches(*box, r1));
        QCOMPARE(r.etat, Sauvegarde::Enregistree);
        // etendues lists the two other hives, R12 and T1, and lignes[1] joins their names after
        // "Visite étendue à".
        QCOMPARE(r.etendues.size(), 2);
        QCOMPARE(r.lignes.value(1), QStringLiteral("Visite étendue à \r") + r.etendues.join(QLatin1Char(' ')));

        const TVisite w = Stockee(r12);
        // Kept from R12: w2 77, db[4] 2, the transfer to T1 (read back as "~T1"), plan "ccc" and
        // db[21]. Taken from R1: db[25] 4, db[20] and w9. The remark "nourri" is appended after a
        // CRLF.
        QCOMPARE(int(w.VisData.dw[2]), 77);
        QCOMPARE(int(w.VisData.db[4]), 2);
        QCOMPARE(w.GetToken(u'C'), QStringLiteral("~T1"));
        QCOMPARE(w.GetToken(u'P'), QStringLiteral("ccc"));
        QCOMPARE(int(w.VisData.db[25]), 4);
        QCOMPARE(int(w.VisData.db[21]), 2);
        QCOMPARE(int(w.VisData.db[20]), 1);
        QCOMPARE(int(w.VisData.dw[9]), 3);
        QCOMPARE(w.GetRem(), QStringLiteral("ancienne\r\nnourri"));

        const TVisite t = Stockee(t1);
        // T1 had no visit that day, so its new one gets R1's shared fields but not R1's w2 or
        // plan.
        QCOMPARE(int(t.VisData.dw[2]), 0);
        QCOMPARE(t.GetToken(u'P'), QString());
        QCOMPARE(int(t.VisData.db[20]), 1);
        QCOMPARE(t.GetRem(), QStringLiteral("nourri"));
        // The transfer of R12 to T1 is left as it was: T1 got nothing new.
        QCOMPARE(t.GetToken(u'A'), QString());
    }

    // The date check of a new visit on a day that has one.
    void secuDate_data()
    {
        QTest::addColumn<int>("choix");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("hausses");
        // Three supers lines: the visit day, the same day a year earlier, and the next day. Only
        // overwriting is expected to drop the visit day's line.
        const QString tout = QStringLiteral("dimanche 15/6/2025\t+H1\r\nsamedi 15/6/2024\t+H2\r\nlundi 16/6/2025\t+H3\r\n");
        QTest::newRow("écraser") << 0 << int(ActionDate::Ecraser)
                                 << QStringLiteral("samedi 15/6/2024\t+H2\r\nlundi 16/6/2025\t+H3\r\n");
        QTest::newRow("modifier") << 1 << int(ActionDate::Modifier) << tout;
        QTest::newRow("autre date") << 2 << int(ActionDate::AutreDate) << tout;
        QTest::newRow("abandonner") << 3 << int(ActionDate::Abandonner) << tout;
    }
    void secuDate()
    {
        QFETCH(int, choix);
        QFETCH(int, action);
        QFETCH(QString, hausses);
        ScriptedDialogue ui;
        auto box = RucherTest();
        TFigure* r1 = Ruche(*box, QStringLiteral("R1"));
        r1->EnregistreVisite(FabriqueVisite(QStringLiteral("b25=3"), {}, {}, D));
        r1->Hausses = QStringLiteral("dimanche 15/6/2025\t+H1\r\nsamedi 15/6/2024\t+H2\r\nlundi 16/6/2025\t+H3\r\n");
        // A day with no stored visit is free, and no question is asked.
        QCOMPARE(SecuDate(*r1, J(2025, 6, 14)), ActionDate::Libre);
        // The choice index follows the button order in the prompt: 0 to overwrite, 1 to modify, 2
        // for another date, 3 to abandon.
        ui.repondChoix(choix);
        QCOMPARE(int(SecuDate(*r1, D)), action);
        // The prompt's last line lists the buttons separated by '|', in the same order as the
        // choice indexes.
        QCOMPARE(ui.echanges(QStringLiteral("Choisir")).value(0).text,
                 QStringLiteral("\rUne visite de R1 le 15/6/2025 existe déjà.\rQue faire ?\n"
                                "Ecraser la visite existante|Modifier cette visite|Autre date|Abandonner|"));
        // Overwriting: the supers moves of that day (not those of the same
        // day a year before) go with the old visit when the new one is stored.
        if (action == int(ActionDate::Ecraser)) {
            QVERIFY(r1->Hausses.contains(u"+H1"_qs));
            TSessionVisite s = Session(*box, r1, FabriqueVisite(QStringLiteral("b25=4"), {}, {}, D));
            QCOMPARE(Enregistre(s).etat, Sauvegarde::Enregistree);
            QCOMPARE(int(Stockee(r1).VisData.db[25]), 4);
        }
        QCOMPARE(r1->Hausses, hausses);
    }

    void secuDateSansQuestion()
    {
        ScriptedDialogue ui;
        auto box = RucherTest();
        TFigure* r1 = Ruche(*box, QStringLiteral("R1"));
        r1->EnregistreVisite(FabriqueVisite(QStringLiteral("b25=3"), {}, {}, D));
        // A visit made by a transfer from another hive is opened to modify.
        QCOMPARE(SecuDate(*r1, D, QStringLiteral("R1")), ActionDate::Modifier);
        // This date is rejected as Invalide, and the message shows it as day/month/year without
        // leading zeros.
        QCOMPARE(SecuDate(*r1, J(2018, 6, 1)), ActionDate::Invalide);
        QCOMPARE(ui.dernierTexte(), QStringLiteral("1/6/2018 n'est pas une date correcte"));
    }

    void secuEvol()
    {
        ScriptedDialogue ui;
        auto box = RucherTest();
        TFigure* r1 = Ruche(*box, QStringLiteral("R1"));
        r1->EnregistreVisite(FabriqueVisite(QStringLiteral("b25=3"), {}, {}, J(2025, 5, 1)));
        r1->EnregistreVisite(FabriqueVisite(QStringLiteral("b25=3"), {}, {}, D));
        // With nothing queued, "corps" gives false for index 1 in mode 'm' and for index 0 in mode
        // 'e'.
        QVERIFY(!SecuEvol(*r1, 1, u'm', QStringLiteral("corps")));
        QVERIFY(!SecuEvol(*r1, 0, u'e', QStringLiteral("corps")));
        ui.repond(RepNon);
        // For "hausses" at index 0 in mode 'm', answering no to continuing gives true and
        // answering yes gives false.
        QVERIFY(SecuEvol(*r1, 0, u'm', QStringLiteral("hausses")));
        QCOMPARE(ui.dernierTexte(),
                 QStringLiteral("Cette action risque de perturber l'historique des hausses de \"R1\".\r"
                                "Il faudra peut-être rectifier le nombre de hausses dans les propriétés de \"R1\""
                                "\r\rContinuer quand-même ?"));
        ui.repond(RepOui);
        QVERIFY(!SecuEvol(*r1, 0, u'm', QStringLiteral("hausses")));
    }

    // A slow varroa treatment may colour the hive's frame.
    void couleurTraitement()
    {
        ScriptedDialogue ui;
        auto box = RucherTest();
        TFigure* r1 = Ruche(*box, QStringLiteral("R1"));
        // Legend entry 4 holds a colour and the text "Traitement varroa"; the expected idRempliss
        // after a yes is that index, 4.
        TS().LegendeRemplissage = QStringList{QStringLiteral("Légende"), QString(), QString(), QString(),
                                              QStringLiteral("$0000FF Traitement varroa")};
        ui.repond(RepOui);
        TSessionVisite s = Session(*box, r1, FabriqueVisite(QStringLiteral("b14=5 b13=4 w7=2"), {}, {}, D));
        Enregistre(s);
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Colorer l'encadrement de R1 pour \"Traitement varroa\" ?"));
        QCOMPARE(int(r1->idRempliss), 4);
        // A quick treatment asks nothing.
        TFigure* r12 = Ruche(*box, QStringLiteral("R12"));
        // With b13=0 instead of 4, nothing is asked and R12's colour stays 0.
        TSessionVisite s2 = Session(*box, r12, FabriqueVisite(QStringLiteral("b14=5 b13=0 w7=2"), {}, {}, D));
        Enregistre(s2);
        QCOMPARE(int(r12->idRempliss), 0);
    }
};

// The class is declared in this .cpp, so the moc output for its Q_OBJECT and slots is included at
// the end of the file.
TAVORIN_TEST(TestValidation)
#include "TestValidation.moc"
