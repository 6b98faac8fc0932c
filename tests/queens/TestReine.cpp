// The queen record without its window: the state and colour a save gives,
// the opening of a hatched queen cell, heredity and pedigree, what the
// visits tell ("Chercher"), the numbers in use over the year, clearing,
// the sold queens' log and the queen rule of a saved visit.
#include "Exploitation.h"
#include "ScriptedDialogue.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "core/Couleurs.h"
#include "core/Cp1252.h"
#include "core/Fenetres.h"
#include "model/FichiersRue.h"
#include "model/OBox.h"
#include "model/PeintureCarte.h"
#include "queens/Reine.h"
#include "settings/Config.h"
#include "settings/Dossiers.h"
#include "visits/Catalogue.h"
#include "visits/Validation.h"

#include <QDir>
#include <QTest>

namespace {

// Builds a hive whose queen block is all 0xFFFF, apart from the rearing and flag words, which are
// set to 0. It is placed in the apiary's order.
TFigure* NouvelleRuche(TOBox& box, const QString& nom)
{
    auto* f = new TFigure(&box);
    f->reSet(1);
    f->NomR = nom;
    f->BlocReine.fill(0xFFFF);
    f->BlocReine[RnElevage] = 0;
    f->BlocReine[RnDrapeaux] = 0;
    box.Ruches.PlaceEnOrdre(f);
    return f;
}

TSaisieReine AvecReine(TJourDate naissance)
{
    TSaisieReine s;
    s.colonie = ColonieAvecReine;
    s.naissance = naissance;
    return s;
}

// A visit of the hive on date with the queen flags of the visit's list.
void Visite(TFigure& f, TJourDate date, int drapeaux, int numero = 0, const QString& rem = {})
{
    TVisite v;
    v.Clear(true);
    EcritChamp(v.VisData, CvDate, date);
    if (drapeaux)
        EcritChamp(v.VisData, CvReine, drapeaux);
    if (numero)
        EcritChamp(v.VisData, CvNumeroReine, numero);
    v.SetRem(rem);
    f.Visites.PlaceEnOrdre(v);
}

// These are the queen flag bits of a visit. The tests combine them and pass them as the CvReine
// field.
constexpr int Marquee = 1 << 2, Numerotee = 1 << 3, Introduite = 1 << 4, Remplacee = 1 << 6;

} // namespace

class TestReine : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs init before every test function and every data row. Each case therefore starts
    // from reset settings, with 15 June 2025 as today.
    void init()
    {
        ReinitialiseTS();
        FixeDate(2025, 6, 15);
    }

    // The state a save "Avec reine" gives, and the disc the map draws.
    void etat_data()
    {
        QTest::addColumn<int>("naissance");
        QTest::addColumn<bool>("anticipe");
        QTest::addColumn<bool>("blanc");
        QTest::addColumn<int>("etat");
        QTest::addColumn<quint32>("disque");
        // With today in 2025, a queen born in 2024 gets state 4. The "anticiper" choice instead
        // gives 0, the state of a queen born in 2025.
        QTest::newRow("née en 2024") << int(J(2024, 5, 10)) << false << false << 4 << quint32(446476);
        QTest::newRow("2024, saison anticipée") << int(J(2024, 5, 10)) << true << false << 0 << quint32(16744448);
        QTest::newRow("2024, toujours en blanc") << int(J(2024, 5, 10)) << false << true << 1 << quint32(15658734);
        QTest::newRow("née en 2025") << int(J(2025, 4, 2)) << false << false << 0 << quint32(16744448);
        // A birth date that is missing, or one outside the valid years as in the 2012 row, gives
        // state 10. The anticipate flag is then not kept, as the check in etat shows.
        QTest::newRow("sans date de naissance") << 0 << false << false << 10 << quint32(8963327);
        QTest::newRow("naissance hors des années valides") << int(J(2012, 5, 1)) << false << false << 10
                                                           << quint32(8963327);
    }
    void etat()
    {
        QFETCH(int, naissance);
        QFETCH(bool, anticipe);
        QFETCH(bool, blanc);
        QFETCH(int, etat);
        QFETCH(quint32, disque);
        TOBox box;
        TFigure* f = NouvelleRuche(box, QStringLiteral("R1"));
        TSaisieReine s = AvecReine(TJourDate(naissance));
        s.anticiper = anticipe;
        s.blanc = blanc;
        const TValidationReine v = ValideReine(s, *f);
        QVERIFY2(v.refus.isEmpty(), qPrintable(v.refus));
        AppliqueReine(*f, v);
        QCOMPARE(int(f->EtatReine()), etat);
        // The anticipate flag survives only when asked for and when the state is not 10.
        QCOMPARE(bool(f->BlocReine[RnDrapeaux] & RnAnticipe), anticipe && etat != 10);
        QCOMPARE(DisqueDe(*f, false).fond, disque);
        // Every case here records a present queen, so the disc letter is always R, whatever its
        // colour.
        QCOMPARE(DisqueDe(*f, false).lettre, QStringLiteral("R"));
    }

    // The other colony choices, and the marks of a queen present.
    void colonie_data()
    {
        QTest::addColumn<int>("colonie");
        QTest::addColumn<bool>("oeufs");
        QTest::addColumn<bool>("vierge");
        QTest::addColumn<int>("marquage");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<int>("etat");
        QTest::addColumn<QString>("lettre");
        QTest::newRow("vierge") << int(ColonieAvecReine) << false << true << 0 << "" << 4 << "V";
        QTest::newRow("marquée") << int(ColonieAvecReine) << false << false << int(J(2024, 6, 1)) << "" << 4 << "M";
        QTest::newRow("numérotée") << int(ColonieAvecReine) << false << false << int(J(2024, 6, 1)) << "17" << 4 << "N";
        QTest::newRow("cellule royale") << int(ColonieCellule) << false << false << 0 << "" << 5 << "C";
        QTest::newRow("orpheline avec oeufs") << int(ColonieOrpheline) << true << false << 0 << "" << 9 << "F";
        // With no choice made, the state word keeps the 0xFFFF from NouvelleRuche and the disc
        // gets no letter.
        QTest::newRow("aucun choix") << int(ColonieAucune) << false << false << 0 << "" << 0xFFFF << "";
    }
    void colonie()
    {
        QFETCH(int, colonie);
        QFETCH(bool, oeufs);
        QFETCH(bool, vierge);
        QFETCH(int, marquage);
        QFETCH(QString, numero);
        QFETCH(int, etat);
        QFETCH(QString, lettre);
        TOBox box;
        TFigure* f = NouvelleRuche(box, QStringLiteral("R1"));
        TSaisieReine s = AvecReine(J(2024, 5, 10));
        s.colonie = colonie;
        s.oeufs = oeufs;
        s.vierge = vierge;
        s.marquage = TJourDate(marquage);
        s.numero = numero;
        // An orphan or empty colony must carry no birth date. Otherwise validation refuses with
        // "Date(s) superflue(s)", as refus shows.
        if (colonie == ColonieOrpheline || colonie == ColonieAucune)
            s.naissance = 0;
        const TValidationReine v = ValideReine(s, *f);
        QVERIFY2(v.refus.isEmpty(), qPrintable(v.refus));
        AppliqueReine(*f, v);
        QCOMPARE(int(f->EtatReine()), etat);
        QCOMPARE(DisqueDe(*f, false).lettre, lettre);
        // When no number is given, the number word keeps its unset 0xFFFF.
        QCOMPARE(int(f->BlocReine[RnNumero]), numero.isEmpty() ? 0xFFFF : numero.toInt());
    }

    // Every refusal names its reason, ends the same way and leaves nothing
    // to write.
    void refus_data()
    {
        QTest::addColumn<int>("colonie");
        QTest::addColumn<bool>("oeufs");
        QTest::addColumn<int>("naissance");
        QTest::addColumn<int>("marquage");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("souche");
        QTest::addColumn<QString>("motif");
        const int n = J(2025, 5, 10);
        // The number refusals share this tail, which gives the valid range 1 to 65535. So 0, 65536
        // and "douze" all fail. A bad strain number only gets the quoted text.
        const QString numero = QStringLiteral("\"\r\rLe numéro de la reine doit être un\rnombre entier compris entre 1 et 65535");
        QTest::newRow("marquée avant sa naissance") << int(ColonieAvecReine) << false << n << int(J(2025, 5, 1)) << ""
                                                    << "" << "Marquage antérieur à la naissance";
        QTest::newRow("numéro 0") << int(ColonieAvecReine) << false << n << 0 << "0" << ""
                                  << QStringLiteral("Numéro incorrect \"0") + numero;
        QTest::newRow("numéro 65536") << int(ColonieAvecReine) << false << n << 0 << "65536" << ""
                                      << QStringLiteral("Numéro incorrect \"65536") + numero;
        QTest::newRow("numéro en lettres") << int(ColonieAvecReine) << false << n << 0 << "douze" << ""
                                           << QStringLiteral("Numéro incorrect \"douze") + numero;
        QTest::newRow("souche en lettres") << int(ColonieAvecReine) << false << n << 0 << "" << "x12"
                                           << "Numéro incorrect \"x12\"";
        QTest::newRow("cellule marquée") << int(ColonieCellule) << false << n << int(J(2025, 5, 12)) << "" << ""
                                         << "Une cellule royale ne peut être marquée";
        QTest::newRow("oeufs et marquage") << int(ColonieOrpheline) << true << 0 << int(J(2025, 5, 12)) << "" << ""
                                           << "Date de marquage superflue";
        QTest::newRow("orpheline datée") << int(ColonieOrpheline) << false << n << 0 << "" << ""
                                         << "Date(s) superflue(s)";
        QTest::newRow("bourdonneuse marquée") << int(ColonieBourdonneuse) << false << 0 << int(J(2025, 5, 12)) << ""
                                              << "" << "Date(s) superflue(s)";
    }
    void refus()
    {
        QFETCH(int, colonie);
        QFETCH(bool, oeufs);
        QFETCH(int, naissance);
        QFETCH(int, marquage);
        QFETCH(QString, numero);
        QFETCH(QString, souche);
        QFETCH(QString, motif);
        TOBox box;
        TFigure* f = NouvelleRuche(box, QStringLiteral("R1"));
        // A known state and attribute text are set so that any write made by a refused validation
        // would show up.
        f->BlocReine[RnEtat] = 3;
        f->attribRn = QStringLiteral("Calme`N2412");
        const auto avant = f->BlocReine;
        TSaisieReine s;
        s.colonie = colonie;
        s.oeufs = oeufs;
        s.naissance = TJourDate(naissance);
        s.marquage = TJourDate(marquage);
        s.numero = numero;
        s.souche = souche;
        s.commentaires = QStringLiteral("Autre");
        TValidationReine v = ValideReine(s, *f);
        // Every refusal ends with the same closing line, after a blank line.
        QCOMPARE(v.refus, motif + QStringLiteral("\r\rImpossible de valider"));
        // Applying a refused validation must leave both the queen block and the attribute text
        // exactly as they were.
        AppliqueReine(*f, v);
        QVERIFY(f->BlocReine == avant);
        QCOMPARE(f->attribRn, QStringLiteral("Calme`N2412"));
    }

    // Opening: a queen cell whose hatching date has passed is a virgin
    // queen; one still to hatch stays a cell.
    void ouverture_data()
    {
        QTest::addColumn<int>("etat");
        QTest::addColumn<int>("naissance");
        QTest::addColumn<int>("colonie");
        QTest::addColumn<bool>("vierge");
        QTest::addColumn<QString>("message");
        // Today is 15 June. A cell with a hatching date of 10 June has hatched, so it opens as a
        // present virgin queen with a message. One due on 20 June stays a cell.
        QTest::newRow("cellule éclose") << 5 << int(J(2025, 6, 10)) << int(ColonieAvecReine) << true
                                        << "Une Nouvelle reine est née le 10/6/2025\r\rElle est marquée \"vierge\"";
        QTest::newRow("cellule à naître") << 5 << int(J(2025, 6, 20)) << int(ColonieCellule) << false << "";
        // State 9 opens as an orphan colony with eggs seen. The unset 0xFFFF state opens with no
        // choice.
        QTest::newRow("oeufs vus") << 9 << 0 << int(ColonieOrpheline) << false << "";
        QTest::newRow("rien de connu") << 0xFFFF << 0 << int(ColonieAucune) << false << "";
    }
    void ouverture()
    {
        QFETCH(int, etat);
        QFETCH(int, naissance);
        QFETCH(int, colonie);
        QFETCH(bool, vierge);
        QFETCH(QString, message);
        TOBox box;
        TFigure* f = NouvelleRuche(box, QStringLiteral("R1"));
        f->BlocReine[RnEtat] = quint16(etat);
        f->BlocReine[RnNaissance] = quint16(naissance);
        const auto avant = f->BlocReine;
        const TOuvertureReine o = SaisieDepuis(*f, false, Aujourdhui());
        QCOMPARE(o.saisie.colonie, colonie);
        QCOMPARE(o.saisie.vierge, vierge);
        QCOMPARE(o.eclose, !message.isEmpty());
        QCOMPARE(o.message, message);
        QCOMPARE(o.saisie.oeufs, etat == 9);
        // Dates the record lacks stay empty: nothing is dated today.
        QCOMPARE(o.saisie.marquage, TJourDate(0));
        // Opening only fills the entry form and never writes to the record.
        QVERIFY(f->BlocReine == avant);
        // Validated as opened: the hatched queen is a virgin of this year.
        if (o.eclose) {
            // Validating the hatched opening as given gives state 0 and a virgin V disc. No
            // marking date is set.
            const TValidationReine v = ValideReine(o.saisie, *f);
            AppliqueReine(*f, v);
            QCOMPARE(int(f->EtatReine()), 0);
            QCOMPARE(DisqueDe(*f, false).lettre, QStringLiteral("V"));
            QCOMPARE(DisqueDe(*f, false).fond, quint32(0x777777));
            QCOMPARE(int(f->BlocReine[RnMarquage]), 0);
        }
    }

    // Heredity number, strain hive name and default pedigree.
    void heredite_data()
    {
        QTest::addColumn<QString>("ancetre");
        QTest::addColumn<QString>("souche");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("texte");
        QTest::newRow("vide") << "" << "" << "" << "?-?-?";
        QTest::newRow("complet") << "3" << "41" << "512" << "3-41-512";
        // Surrounding blanks are trimmed, so " 41 " counts as 41.
        QTest::newRow("souche seule") << "" << " 41 " << "" << "?-41-?";
        // "0" and the text "x" both read as unknown. 65535 does too, so this row prints like the
        // empty one.
        QTest::newRow("zéro et texte") << "0" << "x" << "65535" << "?-?-?";
    }
    void heredite()
    {
        QFETCH(QString, ancetre);
        QFETCH(QString, souche);
        QFETCH(QString, numero);
        QFETCH(QString, texte);
        QCOMPARE(Heredite(ancetre, souche, numero), texte);
    }

    void rucheSouche_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<bool>("correct");
        QTest::addColumn<QString>("relu");
        QTest::newRow("A12") << "A12" << true << "A12";
        // A name is a single letter followed by 1 to 999. The letter is stored in upper case, so
        // "z999" reads back as "Z999".
        QTest::newRow("minuscule") << "z999" << true << "Z999";
        QTest::newRow("vide") << "" << true << "";
        // A rejected name returns false. The block then reads back empty rather than the earlier Q
        // and 5.
        QTest::newRow("1000") << "A1000" << false << "";
        QTest::newRow("deux lettres") << "AB1" << false << "";
        QTest::newRow("zéro") << "B0" << false << "";
    }
    void rucheSouche()
    {
        QFETCH(QString, nom);
        QFETCH(bool, correct);
        QFETCH(QString, relu);
        std::array<quint16, 12> bloc{};
        bloc[RnLettreSouche] = 'Q';
        bloc[RnNumeroSouche] = 5;
        QCOMPARE(SetSoucheNum(nom, bloc), correct);
        QCOMPARE(GetSoucheName(bloc), relu);

        // Saved through the window's rule: a wrong name is told, not refused.
        TOBox box;
        TFigure* f = NouvelleRuche(box, QStringLiteral("R1"));
        TSaisieReine s = AvecReine(J(2024, 5, 10));
        s.rucheSouche = nom;
        s.souche = QStringLiteral("41");
        s.ancetre = QStringLiteral("3");
        s.numero = QStringLiteral("512");
        const TValidationReine v = ValideReine(s, *f);
        // A wrong strain hive name only adds a warning. The save still goes ahead, and the
        // heredity number is written.
        QVERIFY(v.refus.isEmpty());
        QCOMPARE(v.avertissements.isEmpty(), correct);
        AppliqueReine(*f, v);
        QCOMPARE(f->buildNumRn(), QStringLiteral("3-41-512"));
        // The queen's info mentions the strain hive only when a name was accepted.
        QCOMPARE(f->InfoReine(QStringLiteral(" ")).contains(QStringLiteral("issue de ") + relu), !relu.isEmpty());
    }

    void pedigree_data()
    {
        QTest::addColumn<int>("race");
        QTest::addColumn<int>("naissance");
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("pedigree");
        // The default pedigree is a letter, the last two digits of the birth year and the queen
        // number. Race 0 born in 2024 with number 12 gives H2412.
        QTest::newRow("inconnue") << 0 << int(J(2024, 5, 1)) << 12 << "H2412";
        // A missing number (0xFFFF) is left out, and a missing date leaves only the letter. Race 3
        // has no letter, so it gives 237.
        QTest::newRow("hybride locale") << 22 << int(J(2024, 5, 1)) << 0xFFFF << "H24";
        QTest::newRow("buckfast") << 1 << int(J(2025, 5, 1)) << 3 << "B253";
        QTest::newRow("noire sans date") << 11 << 0 << 3 << "N";
        QTest::newRow("carnica") << 3 << int(J(2023, 5, 1)) << 7 << "237";
    }
    void pedigree()
    {
        QFETCH(int, race);
        QFETCH(int, naissance);
        QFETCH(int, numero);
        QFETCH(QString, pedigree);
        QCOMPARE(PedigreeParDefaut(race, TJourDate(naissance), numero), pedigree);
        // A record without a pedigree of its own opens with that one.
        TOBox box;
        TFigure* f = NouvelleRuche(box, QStringLiteral("R1"));
        f->BlocReine[RnRace] = quint16(race);
        f->BlocReine[RnNaissance] = quint16(naissance);
        f->BlocReine[RnNumero] = quint16(numero);
        f->BlocReine[RnEtat] = 1;
        // The part before the backtick becomes the comments. The record is then opened with the
        // default pedigree computed above.
        f->attribRn = QStringLiteral("Douce`P");
        QCOMPARE(SaisieDepuis(*f, false, Aujourdhui()).saisie.pedigree, pedigree);
        QCOMPARE(SaisieDepuis(*f, false, Aujourdhui()).saisie.commentaires, QStringLiteral("Douce"));
    }

    // "Chercher": 21 calendar days before an introduction on 5 January,
    // the newest marking, the number of a numbered visit; words of the
    // remarks are not flags.
    void chercher()
    {
        // The date is moved to 1 March 2025 so that all four visits lie in the past.
        FixeDate(2025, 3, 1);
        TOBox box;
        TFigure* f = NouvelleRuche(box, QStringLiteral("R7"));
        Visite(*f, J(2024, 12, 20), Marquee);
        Visite(*f, J(2025, 1, 5), Introduite);
        Visite(*f, J(2025, 2, 1), Numerotee | Marquee, 33);
        // This visit has no flags. Its remark mentions marking, introduction and a number 99, yet
        // none of them is found.
        Visite(*f, J(2025, 2, 20), 0, 0, QStringLiteral("Reine marquée et introduite, numérotée 99"));
        const TRechercheReine r = Chercher(*f, AvecReine(0));
        // The introduction on 5 January 2025 sets the birth date 21 days earlier, on 15 December
        // 2024. The newest marking, 1 February, wins over 20 December, and that visit's number 33
        // is taken.
        QCOMPARE(r.naissance, J(2024, 12, 15));
        QCOMPARE(r.marquage, J(2025, 2, 1));
        QCOMPARE(r.numero, QStringLiteral("33"));
        QCOMPARE(TexteRecherche(f->NomR, r.lignes),
                 QStringLiteral("L'historique de R7 a permis de lui trouver:\r - une date de naissance approximative\r"
                                " - une date de marquage\r - une numérotation"));

        // A birth date and a number already given stay.
        TSaisieReine s = AvecReine(J(2024, 6, 1));
        s.numero = QStringLiteral("5");
        const TRechercheReine r2 = Chercher(*f, s);
        QCOMPARE(r2.naissance, J(2024, 6, 1));
        QCOMPARE(r2.numero, QStringLiteral("5"));
        // A birth date and a number already entered are kept. Only the marking date is reported as
        // found.
        QCOMPARE(r2.lignes, QStringList{QStringLiteral(" - une date de marquage")});

        // A replacement counts as an introduction; nothing found is said.
        TFigure* g = NouvelleRuche(box, QStringLiteral("R8"));
        Visite(*g, J(2025, 2, 10), Remplacee);
        // A replacement on 10 February is treated like an introduction, so the birth date comes
        // out as 20 January.
        QCOMPARE(Chercher(*g, AvecReine(0)).naissance, J(2025, 1, 20));
        TFigure* h = NouvelleRuche(box, QStringLiteral("R9"));
        Visite(*h, J(2025, 2, 10), 0, 0, QStringLiteral("introduite"));
        // A remark alone finds nothing, so no line is produced.
        QVERIFY(Chercher(*h, AvecReine(0)).lignes.isEmpty());
    }

    // Numbers in use: open apiaries as they stand, others from their file,
    // the truck; the hive itself does not count.
    void numerosUtilises()
    {
        ExploitationTest dossier;
        QVERIFY(dossier.prete());
        TOBox bois;
        bois.Nom = QStringLiteral("Bois");
        NouvelleRuche(bois, QStringLiteral("B1"))->BlocReine[RnNumero] = 9;
        QDir().mkpath(CheminRucher(QStringLiteral("Bois")));
        // Bois is saved to its file but is not among the open apiaries, so its number 9 can only
        // be found from that file.
        QVERIFY(bois.SaveToFile(CheminActuel(QStringLiteral("Bois"))));
        TFigure camion;
        camion.reSet(1);
        camion.NomR = QStringLiteral("C4");
        camion.BlocReine[RnNumero] = 11;
        QDir().mkpath(CheminCamion());
        QVERIFY(EcritRue(CheminCamion() + QStringLiteral("C4.Rue"), camion));

        auto prairie = std::make_unique<TOBox>();
        prairie->Nom = QStringLiteral("Prairie");
        prairie->Annee = QStringLiteral("2025");
        QDir().mkpath(CheminRucher(QStringLiteral("Prairie")));
        // Prairie is saved before its hives are added, so its file has none. Number 7 can
        // therefore only come from the open document as it stands.
        QVERIFY(prairie->SaveToFile(CheminActuel(QStringLiteral("Prairie"))));
        TFigure* a1 = NouvelleRuche(*prairie, QStringLiteral("A1"));
        TFigure* a2 = NouvelleRuche(*prairie, QStringLiteral("A2"));
        a1->BlocReine[RnNumero] = 7;
        a2->BlocReine[RnNumero] = 7;
        const QList<TOBox*> ouverts{prairie.get()};

        // A1 is the hive being edited, so it is left out of the search. The number 7 is found on
        // A2, and vanishes once A2 is changed to 8.
        const auto dansLeBois = findByNum(9, ouverts, a1);
        QVERIFY(dansLeBois);
        QCOMPARE(dansLeBois->ruche, QStringLiteral("B1"));
        QCOMPARE(TexteNumeroUtilise(9, dansLeBois), QStringLiteral("Le numéro 9 est aussi utilisé pour la reine de B1."));
        QCOMPARE(findByNum(11, ouverts, a1)->ruche, QStringLiteral("C4"));
        QCOMPARE(findByNum(7, ouverts, a1)->ruche, QStringLiteral("A2"));
        a2->BlocReine[RnNumero] = 8;
        QVERIFY(!findByNum(7, ouverts, a1));
        QCOMPARE(TexteNumeroUtilise(7, std::nullopt), QStringLiteral("Le numéro 7 n'est pas utilisé ailleurs"));
    }

    // "Effacer": no rearing mark is left behind.
    void effacer()
    {
        TOBox box;
        TFigure* f = NouvelleRuche(box, QStringLiteral("R1"));
        // These are twelve words of queen data plus an attribute text, so the clearing below can
        // be checked word by word.
        f->BlocReine = {J(2024, 5, 1), J(2024, 6, 1), 12, 4, 3, J(2025, 5, 1), 0x0B, 4, 2, 'A', 7, 0};
        f->attribRn = QStringLiteral("Douce`B2412");
        EffaceReine(*f);
        // The first five words go back to the unset 0xFFFF and the sixth to 0. The last six are
        // kept.
        const std::array<quint16, 12> attendu{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0, 0x0B, 4, 2, 'A', 7, 0};
        QVERIFY(f->BlocReine == attendu);
        QVERIFY(f->attribRn.isEmpty());
        QVERIFY(!DateValide(f->BlocReine[RnElevage]));
        QVERIFY(DisqueDe(*f, false).lettre.isEmpty());
    }

    // The sold queens' log: heading once, year line once, lines appended,
    // Windows-1252 with CR LF.
    void venteReines()
    {
        ExploitationTest dossier;
        QVERIFY(dossier.prete());
        // The farm name appears in the heading tab line, which is written only when the log is
        // created.
        TS().NomExploitation = QStringLiteral("Rucher école");
        const TJourDate jour = J(2025, 6, 5);
        QCOMPARE(LigneVenteReine(QStringLiteral("B2512"), QStringLiteral("R3"), jour),
                 QStringLiteral("   Reine B2512 issue de R3 vendue le 05/06 à"));
        QVERIFY(AjouteVenteReine(LigneVenteReine(QStringLiteral("B2512"), QStringLiteral("R3"), jour), jour));
        QVERIFY(AjouteVenteReine(LigneVenteReine(QStringLiteral("H25"), QStringLiteral("R4"), jour), jour));
        // The two sales of the same year share a single year line. The whole file is Windows-1252
        // text with CR LF line ends.
        const QByteArray attendu = Cp1252::Encode(QStringLiteral("\tRucher école - Vente des reines\r\n\r\n")
                                                  + CouleurAnneeTexte(2025) + QStringLiteral("\r\n")
                                                  + QStringLiteral("   Reine B2512 issue de R3 vendue le 05/06 à\r\n")
                                                  + QStringLiteral("   Reine H25 issue de R4 vendue le 05/06 à\r\n"));
        QCOMPARE(Exploitation::Contenu(CheminVenteReines()), attendu);
        QCOMPARE(CouleurAnneeTexte(2025), QStringLiteral("$FF8000 2025 $FF8000"));
        // Another year gets its own line.
        QVERIFY(AjouteVenteReine(QStringLiteral("   Reine X"), J(2026, 1, 3)));
        QVERIFY(Exploitation::Contenu(CheminVenteReines()).endsWith(
            Cp1252::Encode(CouleurAnneeTexte(2026) + QStringLiteral("\r\n   Reine X\r\n"))));
    }

    // Comment examples are added once, as sentences.
    void exemples()
    {
        QCOMPARE(ExemplesCommentaires().size(), 4);
        // An example is added as a sentence with a final period. Each new example goes on a new
        // line, and one already present is not added again.
        QString t = AjouteExemple({}, QStringLiteral("Petite"));
        QCOMPARE(t, QStringLiteral("Petite."));
        t = AjouteExemple(t, QStringLiteral("Achetée à"));
        QCOMPARE(AjouteExemple(t, QStringLiteral("Petite")), QStringLiteral("Petite.\nAchetée à."));
    }

    // A saved visit that marks the queen: her state by her birth date, then
    // the queen window on her hive.
    void visiteMarquante_data()
    {
        QTest::addColumn<int>("naissance");
        QTest::addColumn<int>("etatAvant");
        QTest::addColumn<int>("drapeaux");
        QTest::addColumn<int>("etat");
        QTest::addColumn<int>("fenetres");
        // With today in 2025, a queen born in 2024 who is marked during a visit gets state 4,
        // whatever her earlier orphan state. The queen window then opens once.
        QTest::newRow("née en 2024, orpheline avant") << int(J(2024, 5, 1)) << 6 << Marquee << 4 << 1;
        // Without a birth date the state becomes 10. The number 21 is written because the visit
        // sets the numbered flag.
        QTest::newRow("sans date, numérotée") << 0 << 5 << (Marquee | Numerotee) << 10 << 1;
        // A visit with a flag other than marking leaves the state at 3 and opens no window.
        QTest::newRow("vue seulement") << int(J(2024, 5, 1)) << 3 << (1 << 1) << 3 << 0;
    }
    void visiteMarquante()
    {
        QFETCH(int, naissance);
        QFETCH(int, etatAvant);
        QFETCH(int, drapeaux);
        QFETCH(int, etat);
        QFETCH(int, fenetres);
        ScriptedDialogue ui;
        QStringList ouvertes;
        TFenetres entrees;
        entrees.Reine = [&](TFigure& r) { ouvertes << r.NomR + QLatin1Char(':') + QString::number(r.EtatReine()); };
        // The queen window entry is replaced by a recorder of the hive name and its state at
        // opening. It is reset with empty entries right after the save, so later tests do not use
        // it.
        PoseFenetres(entrees);
        TOBox box;
        TFigure* f = NouvelleRuche(box, QStringLiteral("R2"));
        f->BlocReine[RnNaissance] = quint16(naissance);
        f->BlocReine[RnEtat] = quint16(etatAvant);
        TSessionVisite s;
        s.Box = &box;
        s.Ruche = f;
        s.Visite.Clear(true);
        s.Origine.Clear(true);
        EcritChamp(s.Visite.VisData, CvDate, J(2025, 6, 15));
        EcritChamp(s.Visite.VisData, CvReine, drapeaux);
        if (drapeaux & Numerotee)
            EcritChamp(s.Visite.VisData, CvNumeroReine, 21);
        // The hive's current counts are taken before the save, as the session's "before" state.
        s.Avant = CompteActuel(*f);
        const TResultatSauvegarde r = Enregistre(s);
        PoseFenetres({});
        QCOMPARE(r.etat, Sauvegarde::Enregistree);
        QCOMPARE(int(f->EtatReine()), etat);
        QCOMPARE(ouvertes.size(), fenetres);
        if (fenetres)
            QCOMPARE(ouvertes.first(), QStringLiteral("R2:") + QString::number(etat));
    }
};

TAVORIN_TEST(TestReine)
#include "TestReine.moc"
