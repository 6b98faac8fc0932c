// Queen rearing without its window: status in calendar days, the stage of
// each day, the calendar of a model, the plan in the queen record with its
// undo step, and the session recorded in the visit of the transfer day.
#include "Jours.h"
#include "ScriptedDialogue.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "core/Fenetres.h"
#include "model/Figure.h"
#include "model/OBox.h"
#include "queens/Elevage.h"

#include <QTest>

namespace {

TFigure* Ruche(TOBox& b, const QString& nom)
{
    auto* F = new TFigure(&b);
    F->NomR = nom;
    b.Ruches.Ajoute(F);
    return F;
}

void Visite(TFigure* F, TJourDate d, const QString& pool, const QString& rem = {})
{
    TVisite v;
    v.Clear(true);
    v.VisData.dw[0] = d;
    v.Pool = pool;
    v.Rem = rem;
    F->Visites.PlaceEnOrdre(v);
}

QString TokenE(const TFigure& F, TJourDate d)
{
    TVisite v;
    F.Visites.vGet(d, v);
    return v.GetToken(QLatin1Char('E'));
}

} // namespace

class TestElevage : public QObject {
    Q_OBJECT
private slots:
    void init() { FixeDate(2025, 6, 15); }

    // Rows walk the status across its edges: mark 0 and an erased block (0xFFFF) mean no rearing,
    // the no-date mark means one to come, and a dated mark is in progress from the transfer day
    // on. From 25 May, 16 calendar days reach 10 June (6 days to 31 May, then 10) and are still in
    // progress; 17 reach 11 June and end it. 25 December to 5 January is 11 days.
    void statut_data()
    {
        QTest::addColumn<int>("marque");
        QTest::addColumn<int>("jour");
        QTest::addColumn<int>("actuel");
        QTest::newRow("none") << 0 << int(J(2025, 6, 1)) << int(ElevAucun);
        QTest::newRow("cleared queen block") << 0xFFFF << int(J(2025, 6, 1)) << int(ElevAucun);
        QTest::newRow("date not fixed") << int(MarqueElevageSansDate) << int(J(2025, 6, 1)) << int(ElevAVenir);
        QTest::newRow("day before") << int(J(2025, 5, 25)) << int(J(2025, 5, 24)) << int(ElevAVenir);
        QTest::newRow("transfer day") << int(J(2025, 5, 25)) << int(J(2025, 5, 25)) << int(ElevEnCours);
        // 16 calendar days across the end of May: still in progress.
        QTest::newRow("16 days over a month end") << int(J(2025, 5, 25)) << int(J(2025, 6, 10)) << int(ElevEnCours);
        QTest::newRow("17 days over a month end") << int(J(2025, 5, 25)) << int(J(2025, 6, 11)) << int(ElevTermine);
        QTest::newRow("over the year end") << int(J(2025, 12, 25)) << int(J(2026, 1, 5)) << int(ElevEnCours);
    }
    void statut()
    {
        QFETCH(int, marque);
        QFETCH(int, jour);
        QFETCH(int, actuel);
        // The mark is cast back to quint16 because the data table holds it as int.
        QCOMPARE(GetActuel(quint16(marque), TJourDate(jour)), actuel);
    }

    // Positions count days from laying: position 1 is the egg laid and 4 the transfer. The stage
    // also depends on the incubation: with 11 days position 12 is already emergence, while with 15
    // position 14 is still a ripe nymph.
    void stades_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("incub");
        QTest::addColumn<QString>("phase");
        QTest::addColumn<QString>("action");
        QTest::newRow("egg laid") << 1 << 15 << "Stade embryonnaire : Ponte de l'oeuf" << "";
        QTest::newRow("cups") << 3 << 15 << "Stade embryonnaire : Incubation de l'oeuf"
                              << "Insérer barette et cupules pour familiarisation";
        QTest::newRow("transfer") << 4 << 15 << "Stade larvaire : Nourrissement des larves" << "Transfert de larves";
        QTest::newRow("capping") << 9 << 15 << "Stade de prépupe (nymphose) : Filage du cocon"
                                 << "Vérifier l'operculation|Poser éventuellement les cages (bigoudis)";
        // 12 days: position 11 is stage 13.
        QTest::newRow("12 days, fragile") << 11 << 12 << "Stade nymphal : Nymphe" << "Cellule fragile, éviter tout déplacement";
        QTest::newRow("ripe") << 14 << 15 << "Stade nymphal : Nymphe" << "Les cellules sont mûres: |Récolte C10J ou C11J possible";
        QTest::newRow("emergence") << 12 << 11 << "Emergence : Naissance de la reine" << "";
    }
    void stades()
    {
        QFETCH(int, position);
        QFETCH(int, incub);
        QFETCH(QString, phase);
        QFETCH(QString, action);
        QCOMPARE(GetPhase(position, incub), phase);
        // GetAFaire gives a list; joining it with '|' lets one string column check both the
        // actions and their order, and no action gives an empty string.
        QCOMPARE(GetAFaire(position, incub, false).join(QLatin1Char('|')), action);
    }

    // The start-up alert of day j (1 = transfer) is the action of position j + 3.
    void tacheDeLAlerte()
    {
        // Day 1 maps to position 4, the transfer, and day 6 maps to position 9, whose two actions
        // come joined by a space. Day 2 falls on position 5, which has no action, so the alert is
        // empty.
        QCOMPARE(TacheElevage(1, 15), QStringLiteral(" : Transfert de larves"));
        QCOMPARE(TacheElevage(6, 15), QStringLiteral(" : Vérifier l'operculation Poser éventuellement les cages (bigoudis)"));
        QCOMPARE(TacheElevage(2, 15), QString());
        QCOMPARE(TacheElevage(1, 16), QString()); // an incubation the rearing refuses
    }

    void jourDuCurseur()
    {
        const QDate transfert(2025, 5, 20);
        // The label shows the offset from the transfer, position minus 4: position 1 is J-3, 17
        // May, and position 16 is J+12, 1 June, written "1er".
        QCOMPARE(TexteJour(4, transfert), QStringLiteral("J : mardi 20 Mai"));
        QCOMPARE(TexteJour(1, transfert), QStringLiteral("J-3 : samedi 17 Mai"));
        QCOMPARE(TexteJour(16, transfert), QStringLiteral("J+12 : dimanche 1er Juin"));
    }

    // Offsets of the model scaled to the incubation.
    void decalages_data()
    {
        // Each row pairs an incubation with a model marker and the day it must land on from a 20
        // May transfer. At 15 days the offset is kept (J+9 is 29 May). At 12 days the shift is not
        // uniform: +9 moves back two days to 27 May, while +14, -1 and +30 move back three, to 31
        // May, 16 May and 16 June.
        QTest::addColumn<int>("incub");
        QTest::addColumn<QString>("marqueur");
        QTest::addColumn<QString>("jour");
        QTest::newRow("15 days keep +9") << 15 << "J+9" << "jeudi 29 Mai";
        QTest::newRow("12 days: +9 -> +7") << 12 << "J+9" << "mardi 27 Mai";
        QTest::newRow("12 days: +14 -> +11") << 12 << "J+14" << "samedi 31 Mai";
        QTest::newRow("12 days: -1 -> -4") << 12 << "J-1" << "vendredi 16 Mai";
        QTest::newRow("12 days: +30 -> +27") << 12 << "J+30" << "lundi 16 Juin";
    }
    void decalages()
    {
        QFETCH(int, incub);
        QFETCH(QString, marqueur);
        QFETCH(QString, jour);
        // A single CRLF-ended model line must give one calendar line, with the marker replaced by
        // the weekday and date.
        const QList<TLigneCalendrier> l = Calendrier(marqueur + QStringLiteral(" : tâche\r\n"), QDate(2025, 5, 20), incub);
        QCOMPARE(l.size(), 1);
        QCOMPARE(l.at(0).texte, jour + QStringLiteral(" : tâche"));
    }

    void calendrier()
    {
        // Five model lines give four entries. The line opening with '*' is dropped, the one
        // opening with a blank becomes a trimmed title, the empty one stays as a blank entry, and
        // the last, with no day marker, is copied unchanged. Only whole abbreviations expand, so
        // C10J, RVS and GRC stay as written although C1, RV and GR are expanded.
        const QString modele = QStringLiteral("* note J+1 RV\r\n Titre\r\n\r\n"
                                              "J+0 : C10J et C1, RV, GAR, GR, CRs, EAs, RP, 5C\r\n"
                                              "RVS et GRC restent\r\n");
        const QList<TLigneCalendrier> l = Calendrier(modele, QDate(2025, 5, 20), 15);
        QCOMPARE(l.size(), 4);
        QCOMPARE(l.at(0).style, CalTitre);
        QCOMPARE(l.at(0).texte, QStringLiteral("Titre"));
        QCOMPARE(l.at(1).style, CalVide);
        QCOMPARE(l.at(2).style, CalLigne);
        QCOMPARE(l.at(2).texte, QStringLiteral("mardi 20 Mai : C10J et cadre(s) de couvain, reines vierges, grille à reine, "
                                               "gelée royale, cellules royales, essaims artificiels, reine en ponte, 5 cadres"));
        QCOMPARE(l.at(3).texte, QStringLiteral("RVS et GRC restent"));
        // The model name follows the objective and the incubator: with the incubator, enlarging
        // gives GA.txt and requeening gives GRC.txt. Requeening without it gives GR.txt, and
        // selling gives G.txt.
        QCOMPARE(NomModele(ObjAgrandir, true), QStringLiteral("GA.txt"));
        QCOMPARE(NomModele(ObjRemerer, true), QStringLiteral("GRC.txt"));
        QCOMPARE(NomModele(ObjRemerer, false), QStringLiteral("GR.txt"));
        QCOMPARE(NomModele(ObjVendre, true), QStringLiteral("G.txt"));
    }

    // The rearing options sit above the queen's own flags; validating and
    // stopping leave those alone and record one undo step each.
    void drapeaux_data()
    {
        // The rows show the layout: the queen's flags fill bits 0-4, the incubator sets 0x20 and
        // the objective sits in bits 6-7. So 0x1A with the incubator and objective 3 becomes 0x1A
        // | 0x20 | 0xC0 = 0xFA, and stopping gives back 0x1A. A block at 0xFFFF counts as no
        // flags, so objective 1 with the incubator gives 0x60, then 0x00.
        QTest::addColumn<int>("avant");
        QTest::addColumn<bool>("couveuse");
        QTest::addColumn<int>("objectif");
        QTest::addColumn<bool>("garde");
        QTest::addColumn<int>("valide");
        QTest::addColumn<int>("arrete");
        QTest::newRow("F2 virgin anticipated, incubator, to sell") << 0x1A << true << 3 << false << 0xFA << 0x1A;
        QTest::newRow("every queen flag, enlarge") << 0x1F << false << 0 << true << 0x1F << 0x1F;
        QTest::newRow("requeen and enlarge") << 0x01 << false << 2 << false << 0x81 << 0x01;
        QTest::newRow("queen block never filled") << 0xFFFF << true << 1 << true << 0x60 << 0x00;
    }
    void drapeaux()
    {
        QFETCH(int, avant);
        QFETCH(bool, couveuse);
        QFETCH(int, objectif);
        QFETCH(bool, garde);
        QFETCH(int, valide);
        QFETCH(int, arrete);
        TOBox b;
        TFigure* F = Ruche(b, QStringLiteral("R1"));
        F->BlocReine[RnDrapeaux] = quint16(avant);
        // Keeping the queen leaves state 2 in place; otherwise validating sets 6, and stopping
        // does not put 2 back.
        F->BlocReine[RnEtat] = 2;
        // The undo count is taken first so the test can check that validating and stopping each
        // add exactly one step.
        const int pas = b.iUndo();
        QVERIFY(ValideElevage(b, *F, {J(2025, 6, 20), objectif, couveuse, garde}));
        QCOMPARE(b.iUndo(), pas + 1);
        QVERIFY(b.Modified);
        QCOMPARE(int(F->BlocReine[RnDrapeaux]), valide);
        QCOMPARE(int(F->BlocReine[RnElevage]), int(J(2025, 6, 20)));
        QCOMPARE(int(F->PropRuche[ProprieteGardeReine]), garde ? 1 : 0);
        QCOMPARE(int(F->BlocReine[RnEtat]), garde ? 2 : 6);
        const TPlanElevage lu = LitPlan(*F);
        QCOMPARE(lu.objectif, objectif);
        QCOMPARE(lu.couveuse, couveuse);

        ArreteElevage(b, *F);
        QCOMPARE(b.iUndo(), pas + 2);
        QCOMPARE(int(F->BlocReine[RnDrapeaux]), arrete);
        QCOMPARE(int(F->BlocReine[RnElevage]), 0);
        QCOMPARE(int(F->PropRuche[ProprieteGardeReine]), 0);
        QCOMPARE(int(F->BlocReine[RnEtat]), garde ? 2 : 6);

        // Undo brings the plan back, then the hive as it was.
        QVERIFY(b.Undo());
        // After each Undo the hive is read again from the list rather than through F, so the check
        // does not rest on F still being the object the box holds.
        QCOMPARE(int(b.Ruches.Items.at(0)->BlocReine[RnElevage]), int(J(2025, 6, 20)));
        QVERIFY(b.Undo());
        QCOMPARE(int(b.Ruches.Items.at(0)->BlocReine[RnElevage]), 0);
        QCOMPARE(int(b.Ruches.Items.at(0)->BlocReine[RnDrapeaux]), avant);
    }

    // No valid date (the mark of a rearing not fixed yet included): nothing
    // is written, no undo step.
    void validationSansDate()
    {
        TOBox b;
        TFigure* F = Ruche(b, QStringLiteral("R1"));
        F->BlocReine[RnElevage] = MarqueElevageSansDate;
        // Zero, the no-date mark itself and a day in 2031 are each refused; the block keeps its
        // mark.
        for (TJourDate d : {TJourDate(0), TJourDate(MarqueElevageSansDate), J(2031, 5, 1)})
            QVERIFY(!ValideElevage(b, *F, {d, ObjRemerer, false, false}));
        QCOMPARE(b.iUndo(), 0);
        QVERIFY(!b.Modified);
        QCOMPARE(int(F->BlocReine[RnElevage]), int(MarqueElevageSansDate));
        QCOMPARE(GetActuel(F->BlocReine[RnElevage], Aujourdhui()), int(ElevAVenir));
        QVERIFY(!DateTransfert(MarqueElevageSansDate).isValid());
    }

    void ouvertureRefusee_data()
    {
        QTest::addColumn<int>("incub");
        QTest::addColumn<QString>("message");
        QTest::newRow("11 days") << 11 << "";
        QTest::newRow("15 days") << 15 << "";
        QTest::newRow("16 days") << 16
                                 << "La durée d'incubation est incorrecte: 16 jours\rRevoir les préférences\rImpossible de continuer";
        QTest::newRow("10 days") << 10
                                 << "La durée d'incubation est incorrecte: 10 jours\rRevoir les préférences\rImpossible de continuer";
    }
    void ouvertureRefusee()
    {
        QFETCH(int, incub);
        QFETCH(QString, message);
        TOBox b;
        TFigure* F = Ruche(b, QStringLiteral("R1"));
        ScriptedDialogue ui;
        // The result is true exactly when the row expects no message. A null hive is refused with
        // its own text whatever the incubation.
        QCOMPARE(ControleOuverture(F, incub), message.isEmpty());
        QCOMPARE(ui.dernierTexte(), message);
        QVERIFY(!ControleOuverture(nullptr, 15));
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Aucune ruche n'est sélectionnée pour l'élevage\rImpossible de continuer"));
    }

    // The session number counts the real tokens E of the year up to the
    // transfer, in every hive; a remark holding "E:" is no session.
    void sessionIntegree()
    {
        TOBox b;
        TFigure* E1 = Ruche(b, QStringLiteral("E1"));
        TFigure* R2 = Ruche(b, QStringLiteral("R2"));
        Visite(R2, J(2024, 6, 1), QStringLiteral("E:0 1 1 _ _ _ _ _²"));       // last year
        Visite(R2, J(2025, 5, 1), QStringLiteral("E:0 1 2 _ _ _ _ _²"));
        Visite(R2, J(2025, 5, 10), {}, QStringLiteral("REMARQUE: belle ponte"));
        Visite(E1, J(2025, 5, 12), QStringLiteral("N:2²"), QStringLiteral("NOTE: E:"));
        Visite(R2, J(2025, 7, 1), QStringLiteral("E:0 2 3 _ _ _ _ _²"));       // after the transfer
        // The count for a 2 June transfer is 1: only the 1 May token counts. The 2024 one, the
        // July one, the "REMARQUE:" remark and E1's note holding "E:" are all left out.
        QCOMPARE(b.getNumElev(J(2025, 6, 2)), 1);

        const TPlanElevage plan{J(2025, 6, 2), ObjRemerer, true, false};
        // With no session yet on the transfer day the call returns false and writes a new token.
        // It is numbered 2, one more than the count, followed by the date, X for the incubator and
        // the objective's text.
        QVERIFY(!IntegreElevage(b, *E1, plan));
        QCOMPARE(TokenE(*E1, J(2025, 6, 2)), QStringLiteral("0 2 %1 _ _ _ X Remérer des colonies").arg(J(2025, 6, 2)));
        QVERIFY(b.DatesVisit.Items.contains(J(2025, 6, 2)));
        QVERIFY(b.Modified);
    }

    // Integrating again into a visit whose session the editor completed
    // keeps the number, strain, cups, accepted cells and destinations.
    void reintegration()
    {
        TOBox b;
        TFigure* E1 = Ruche(b, QStringLiteral("E1"));
        TFigure* R2 = Ruche(b, QStringLiteral("R2"));
        Visite(R2, J(2025, 5, 1), QStringLiteral("E:0 1 2 _ _ _ _ _²"));
        Visite(E1, J(2025, 6, 2),
               QStringLiteral("E:0 4 %1 112 30 25 X N3 N4£T1²N:2²").arg(J(2025, 6, 2)), QStringLiteral("calme"));
        // This time the call returns true. The number 4 is kept although the count would give 2.
        // Only the incubator field follows the new plan, from X to _, and the destinations stay
        // where the objective's text would go.
        QVERIFY(IntegreElevage(b, *E1, {J(2025, 6, 2), ObjAgrandir, false, false}));
        QCOMPARE(TokenE(*E1, J(2025, 6, 2)), QStringLiteral("0 4 %1 112 30 25 _ N3 N4£T1").arg(J(2025, 6, 2)));
        TVisite v;
        E1->Visites.vGet(J(2025, 6, 2), v);
        QCOMPARE(v.GetToken(QLatin1Char('N')), QStringLiteral("2"));
        QCOMPARE(v.Rem, QStringLiteral("calme"));
        // The day keeps a single visit, with its N token and remark intact.
        QCOMPARE(E1->Visites.Count(), 1);
    }
};

TAVORIN_TEST(TestElevage)
#include "TestElevage.moc"
