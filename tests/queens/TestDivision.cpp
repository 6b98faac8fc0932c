// The division planner without its window: the agendas of the factory
// sources with the options off and on, the errors, dates with or without
// a year, a plan across the year end, cells started before the first day
// of the agenda, the follow-up of a fourth colony, the day counts as typed.
#include "TestData.h"
#include "TestRegistry.h"
#include "queens/Division.h"

#include <QTest>

// TOptionsDivision has to be registered as a metatype to serve as a QTest data column and to be
// read back with QFETCH.
Q_DECLARE_METATYPE(TOptionsDivision)

namespace {

// Packs the date as (year − 2000) in the bits from 9 upward, the month in bits 5 to 8 and the day
// in the low 5 bits. (25<<9)|(6<<5)|15 = 12800 + 192 + 15 = 13007, which is 15 June 2025, the same
// day init fixes.
TJourDate Juin2025()
{
    return TJourDate(((2025 - 2000) << 9) | (6 << 5) | 15);
}

// Turns on details, moving away, cells and treatment together, leaving the cell age and production
// at their defaults.
TOptionsDivision Tout()
{
    TOptionsDivision o;
    o.details = true;
    o.eloigner = true;
    o.cellules = true;
    o.traiter = true;
    return o;
}

} // namespace

class TestDivision : public QObject {
    Q_OBJECT
private slots:
    void init() { FixeDate(2025, 6, 15); }

    // Each row gives a source text, options, the exact agenda lines and the evolution "colonies
    // before -> colonies after". For example, "28/4 R1 T1" turns 1 colony into 2.
    void agendas_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<TOptionsDivision>("options");
        QTest::addColumn<QStringList>("agenda");
        QTest::addColumn<QString>("evolution");

        QTest::newRow("example, options off")
            << SourceDivisionExemple() << TOptionsDivision()
            << QStringList{"==== Avril ===", "Lun 28 Diviser R1 vers T1 T2 T3 ", "       R1 vidée",
                           "==== Mai ===", "Mer 28 Diviser T2 vers T4 ", "       Confiner T2",
                           "Sam 31 Installer T2 sur site ",
                           "==== Juin ===", "Lun  2 Controler ponte dans T1 T3 ",
                           "==== Juillet ===", "Mer  2 Controler ponte dans T4 "}
            << "1 -> 4";
        // With every option on, the queen is isolated 8 days before the division (Sunday 20) and
        // production starts 2 days before (Saturday 26). The cells go in the day after, and the
        // colonies are spaced at +3 and +5 days. Treatment comes 17 days after each division (28/4
        // → 15/5, 28/5 → 14/6), and the control comes 35 days after (28/4 → 2/6). "Eloigner T2"
        // takes the place of confining T2 and installing it on site.
        QTest::newRow("example, options on")
            << SourceDivisionExemple() << Tout()
            << QStringList{"==== Avril ===",
                           "Dim 20 Isoler reine de R1 ",
                           "Sam 26 Démarrer production CR ",
                           "Lun 28 Diviser R1 vers T1 T2 T3 ", "       R1 vidée",
                           "       positionner T1 T2 T3 à la place de R1",
                           "Mar 29 Introduire C3J dans T1 R1 T3 ",
                           "==== Mai ===",
                           "Jeu  1 Ecarter T1 T2 T3 de 25 cm, Nourrir ",
                           "Sam  3 Ecarter T1 T2 T3 de 25 cm, Nourrir ",
                           "Jeu 15 Traiter varroise dans T1 T3 ",
                           "Mar 20 Isoler reine de T2 ",
                           "Lun 26 Démarrer production CR ",
                           "Mer 28 Diviser T2 vers T4 ", "       Eloigner T2", "       positionner T4 à la place de T2",
                           "Jeu 29 Introduire C3J dans T4 ",
                           "==== Juin ===",
                           "Lun  2 Controler ponte, marquer la reine dans T1 T3 ",
                           "Sam 14 Traiter varroise dans T4 ",
                           "==== Juillet ===",
                           "Mer  2 Controler ponte, marquer la reine dans T4 "}
            << "1 -> 4";
        // This source produces nine colonies from one, through follow-up divisions of M0, M1 and
        // M2.
        QTest::newRow("current, options off")
            << SourceDivisionCourant() << TOptionsDivision()
            << QStringList{"==== Avril ===", "Mar 15 Diviser M0 vers M1 M2 ", "       Confiner M0",
                           "Ven 18 Installer M0 sur site ",
                           "==== Mai ===", "Mar 20 Controler ponte dans M1 M2 ", "       Diviser M0 vers M7 M8",
                           "       Confiner M0",
                           "Ven 23 Installer M0 sur site ",
                           "==== Juin ===", "Sam 14 Diviser M1 vers M3 M4 ", "       Confiner M1",
                           "       Diviser M2 vers M5 M6", "       Confiner M2",
                           "Mar 17 Installer M1 sur site ", "       Installer M2 sur site",
                           "Mar 24 Controler ponte dans M7 M8 ",
                           "==== Juillet ===", "Sam 19 Controler ponte dans M3 M4 ",
                           "       Controler ponte dans M5 M6"}
            << "1 -> 9";
        // Cells of 11 days from eggs start 12 days before the first
        // division: the agenda starts there. No treatment with such cells.
        TOptionsDivision oeufs;
        oeufs.cellules = true;
        oeufs.ageCellules = 11;
        oeufs.production = QStringLiteral("avec une bande d'oeufs");
        oeufs.traiter = true;
        // The cell label follows ageCellules (C11J), and the confined R1 is installed on site 3
        // days after the division.
        QTest::newRow("11-day cells from eggs")
            << "28/4 R1 T1" << oeufs
            << QStringList{"==== Avril ===", "Mer 16 Démarrer production CR ", "Dim 20 Isoler reine de R1 ",
                           "Lun 28 Diviser R1 vers T1 ", "       Confiner R1", "Mar 29 Introduire C11J dans T1 ",
                           "==== Mai ===", "Jeu  1 Installer R1 sur site ",
                           "==== Juin ===", "Lun  2 Controler ponte dans T1 "}
            << "1 -> 2";
        // The same work asked twice for one day is written once.
        TOptionsDivision cellules;
        cellules.cellules = true;
        // Both isolations share Sunday 20's line, and the start of production appears only once,
        // although two colonies need it.
        QTest::newRow("same work once a day")
            << "28/4 R1 T1\n28/4 R2 T2" << cellules
            << QStringList{"==== Avril ===", "Dim 20 Isoler reine de R1 Isoler reine de R2 ",
                           "Sam 26 Démarrer production CR ",
                           "Lun 28 Diviser R1 vers T1 ", "       Confiner R1", "       Diviser R2 vers T2",
                           "       Confiner R2",
                           "Mar 29 Introduire C3J dans T1 ", "       Introduire C3J dans T2",
                           "==== Mai ===", "Jeu  1 Installer R1 sur site ", "       Installer R2 sur site",
                           "==== Juin ===", "Lun  2 Controler ponte dans T1 ", "       Controler ponte dans T2"}
            << "2 -> 4";
    }
    void agendas()
    {
        QFETCH(QString, source);
        QFETCH(TOptionsDivision, options);
        QFETCH(QStringList, agenda);
        QFETCH(QString, evolution);
        // Juin2025 is the reference day given to the planner, matching the date fixed in init.
        const TResultatDivision r = PlanifieDivisions(source, options, Juin2025());
        QCOMPARE(r.erreur, QString());
        QCOMPARE(r.agenda, agenda);
        QCOMPARE(r.evolution, evolution);
    }

    void toutesLesDates()
    {
        // Every day from 11 days before the first division, headers included.
        TOptionsDivision o;
        // tout writes every day, not only the days with work.
        o.tout = true;
        const TResultatDivision r = PlanifieDivisions("28/4 R1 T1", o, Juin2025());
        QCOMPARE(r.agenda.value(0), QStringLiteral("==== Avril ==="));
        // 28 April − 11 days = Thursday 17 April, the first day written after the month header.
        QCOMPARE(r.agenda.value(1), QStringLiteral("Jeu 17 "));
        QVERIFY(r.agenda.contains(QStringLiteral("Lun 28 Diviser R1 vers T1 ")));
        QCOMPARE(r.agenda.last(), QStringLiteral("Lun  2 Controler ponte dans T1 "));
    }

    void dates_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("ligne");
        QTest::addColumn<QString>("mois");
        // A two-digit year 26 is read as 2026. The weekday confirms it, since 15 April 2026 is a
        // Wednesday.
        QTest::newRow("year written") << "15/4/26 R1 T1" << "Mer 15 Diviser R1 vers T1 " << "==== Avril ===";
        QTest::newRow("year on four digits") << "15/4/2026 R1 T1" << "Mer 15 Diviser R1 vers T1 " << "==== Avril ===";
        // A later date before the first one is planned in the next year.
        QTest::newRow("across the year end") << "20/12 A B\n10/1 D E" << "Sam 10 Diviser D vers E " << "==== Janvier ===";
        // The fourth colony produced has its own follow-up (60 days later).
        QTest::newRow("fourth colony followed") << "1/5 M0 A B C D\nD E F" << "Lun 30 Diviser D vers E F "
                                                << "==== Juin ===";
        // A colony that keeps the queen is divided again 30 days later.
        QTest::newRow("laying queen followed") << "1/5 M0 A +B\nB C" << "Sam 31 Diviser B vers C " << "==== Mai ===";
    }
    void dates()
    {
        QFETCH(QString, source);
        QFETCH(QString, ligne);
        QFETCH(QString, mois);
        const TResultatDivision r = PlanifieDivisions(source, TOptionsDivision(), Juin2025());
        QCOMPARE(r.erreur, QString());
        const int i = int(r.agenda.indexOf(ligne));
        // Index 0 is always a month header, so the line sought must come later. On failure the
        // whole agenda is printed, joined with '|'.
        QVERIFY2(i > 0, qPrintable(r.agenda.join(QLatin1Char('|'))));
        // The month header above the line.
        int h = i;
        // Walks back to the nearest header, which names the month the line belongs to.
        while (h > 0 && !r.agenda[h].startsWith(QStringLiteral("====")))
            --h;
        QCOMPARE(r.agenda[h], mois);
    }

    void erreurs_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("erreur");
        QTest::addColumn<int>("ligne");
        QTest::newRow("no date") << "* rien\nR1 T1 T2" << "Aucune date n'est précisée" << -1;
        QTest::newRow("empty") << "" << "Aucune date n'est précisée" << -1;
        QTest::newRow("no colony produced") << "*x\n28/4 R1" << "Pas assez de colonies pour la division" << 1;
        // The "-" prefix marks R1 as emptied, so using R1 as a source later is refused.
        QTest::newRow("emptied colony as source") << "28/4 -R1 T1\n1/5 R1 T2"
                                                  << "Utilisation d'une ruche(tte) vidée comme souche: R1" << 1;
        // T1 is emptied by the first line, so the dateless follow-up of T1 fails.
        QTest::newRow("emptied colony followed") << "28/4 R1 -T1 T2\nT1 T3" << "T1 est vide" << 1;
        QTest::newRow("day out of month") << "31/2 R1 T1" << "Date incorrecte: 31/2" << 0;
        QTest::newRow("not a date") << "45/13 R1 T1" << "Date incorrecte: 45/13" << 0;
        QTest::newRow("bad later date") << "28/4 R1 T1\n3/x R2 T2" << "Date incorrecte: 3/x" << 1;
    }
    void erreurs()
    {
        QFETCH(QString, source);
        QFETCH(QString, erreur);
        QFETCH(int, ligne);
        const TResultatDivision r = PlanifieDivisions(source, TOptionsDivision(), Juin2025());
        QCOMPARE(r.erreur, erreur);
        QCOMPARE(r.ligneErreur, ligne);
        // On any error the agenda holds exactly three lines: an empty one, ".Erreur:", and the
        // message wrapped in dots.
        QCOMPARE(r.agenda, (QStringList{QString(), QStringLiteral(".Erreur:"), QLatin1Char('.') + erreur + QLatin1Char('.')}));
    }

    void jours_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("jours");
        QTest::newRow("number") << "45" << 45;
        // Surrounding blanks are ignored. Empty, non-numeric, negative and too-large texts all
        // fall back to the default of 30 passed in.
        QTest::newRow("blanks") << " 12 " << 12;
        QTest::newRow("empty") << "" << 30;
        QTest::newRow("letters") << "abc" << 30;
        QTest::newRow("too large") << "300" << 30;
        QTest::newRow("negative") << "-4" << 30;
    }
    void jours()
    {
        QFETCH(QString, texte);
        QFETCH(int, jours);
        QCOMPARE(LitJours(texte, 30), jours);
    }

    void libelles()
    {
        // The evolution "1 -> 4" becomes the file name, with the spaces and '>' dropped.
        QCOMPARE(NomSauvegardeDivision(QStringLiteral("1 -> 4")), QStringLiteral("Division_1-4.div"));
        QCOMPARE(TraitementPossible(6), true);
        QCOMPARE(TraitementPossible(10), false);
        // The produced list wraps each time it grows past 30 characters.
        const QString t = TexteProduits({"Ruchette01", "Ruchette02", "Ruchette03", "Ruchette04"});
        // Each " RuchetteNN" adds 11 characters, so the line is 33 long after the third name. That
        // passes 30, so a newline follows before Ruchette04.
        QCOMPARE(t, QStringLiteral(" Ruchette01 Ruchette02 Ruchette03 \n Ruchette04 "));
        QVERIFY(NomDivisionValide(QStringLiteral("Courant")));
        // Names holding a path, whether relative with ".." or with a drive and backslash, are
        // refused, as is an empty name.
        QVERIFY(!NomDivisionValide(QStringLiteral("../../etc/x")));
        QVERIFY(!NomDivisionValide(QStringLiteral("C:\\autre")));
        QVERIFY(!NomDivisionValide(QString()));
    }
};

TAVORIN_TEST(TestDivision)
#include "TestDivision.moc"
