// The personal agenda: laying an action list on the days, its warnings and
// errors, shifting, the useless lines, the legend and the header read back.
#include "ScriptedDialogue.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "agenda/Agenda.h"

#include <QTest>

namespace {

// The agenda's lines after its header, at most n of them.
QStringList Jours(const TAgenda& a, int n)
{
    return a.Lignes.mid(3, n);
}

} // namespace

class TestAgendaPersonnel : public QObject {
    Q_OBJECT
private slots:
    // Each test starts on the fixed day 15 June 2025, which is J1 and the start of the period.
    void init() { FixeDate(2025, 6, 15); } // a Sunday

    void construit_data()
    {
        QTest::addColumn<QString>("actions");
        QTest::addColumn<QStringList>("attendu");
        QTest::addColumn<QString>("avertissement");
        // "J<n>" lines set the day n-1 after today (J1 is Sun 15). Other lines are actions placed
        // under that day with 7 spaces of indent. Lines before the first J form the title and
        // legend, and days without actions stay as bare day lines.
        QTest::newRow("J1 puis J3: le jour 2 reste vide")
            << "Mon plan\r\nJ1\r\nVisite\r\nJ3\r\nHausses\r\n"
            << QStringList{"=Juin", "Dim 15:", "       Visite", "Lun 16:", "Mar 17:", "       Hausses", "Mer 18:"}
            << QString();
        // Two J3 lines put both actions on Tue 17 and raise one warning naming the repeated line.
        QTest::newRow("J5 deux fois: un avertissement, le même jour")
            << "J1\r\nA\r\nJ3\r\nB\r\nJ3\r\nC\r\n"
            << QStringList{"=Juin", "Dim 15:", "       A", "Lun 16:", "Mar 17:", "       B", "       C", "Mer 18:"}
            << QStringLiteral("2 dates identiques:\rJ3");
        // Lines starting with a tab or "G" are kept without indent, a lowercase "j2" still sets a
        // day, and empty lines are skipped.
        QTest::newRow("tabulation et G restent au bord, lignes vides ignorées")
            << "J1\r\n\tTab\r\n\r\nGrille\r\nj2\r\nx"
            << QStringList{"=Juin", "Dim 15:", "\tTab", "Grille", "Lun 16:", "       x", "Mar 17:"} << QString();
        // The last action has no trailing CRLF and must still be kept whole.
        QTest::newRow("la dernière action garde tous ses caractères")
            << "J2\r\nRécolte" << QStringList{"=Juin", "Dim 15:", "Lun 16:", "       Récolte", "Mar 17:"}
            << QString();
    }
    void construit()
    {
        QFETCH(QString, actions);
        QFETCH(QStringList, attendu);
        QFETCH(QString, avertissement);
        ScriptedDialogue ui;
        TAgenda a;
        a.Actions = actions;
        // Trace returns true even when a warning was shown.
        QVERIFY(a.Trace(u'n'));
        QCOMPARE(a.Lignes.at(0), QStringLiteral("\t\t\tAgenda apicole personnel"));
        // The period line starts with 20 spaces and runs from the fixed date to 31/12 of the same
        // year.
        QCOMPARE(a.Lignes.at(1), QString(20, u' ') + QStringLiteral("pour la période du 15/6 au 31/12 2025."));
        QCOMPARE(a.Lignes.at(2), QString());
        QCOMPARE(Jours(a, attendu.size()), attendu);
        QCOMPARE(ui.dernierTexte(), avertissement);
        // The agenda always runs to 31 December, with a month line per month.
        QVERIFY(!a.Texte().contains(u'}'));
        QCOMPARE(a.Lignes.last(), QStringLiteral("Mer 31:"));
        QVERIFY(a.Lignes.contains(QStringLiteral("=Juillet")));
    }

    void retourArriereArrete()
    {
        ScriptedDialogue ui;
        TAgenda a;
        a.Actions = QStringLiteral("J6\r\nA\r\nJ4\r\nB\r\n");
        // Going back (J6 then J4) stops the build, leaves Lignes empty and names the offending
        // line.
        QVERIFY(!a.Trace(u'n'));
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Mauvaise chronologie: retour arrière dans le temps:\rJ4"));
        QVERIFY(a.Lignes.isEmpty());
    }

    void sansActionAvertit()
    {
        ScriptedDialogue ui;
        TAgenda a;
        a.Actions = QStringLiteral("Titre seul\r\n");
        // Without any J line the build still succeeds but warns.
        QVERIFY(a.Trace(u'n'));
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Aucune action n'a été trouvée..."));
    }

    void joursLibres()
    {
        TAgenda a;
        // Free days are grouped by month. J1 = 15/6 and J5 = 19/6 leave 16-18 and 20-30 June free;
        // J17 = 1/7 leaves 2-31 July.
        a.Actions = QStringLiteral("J1\r\nA\r\nJ5\r\nB\r\nJ17\r\nC\r\n");
        QVERIFY(a.Trace(u'n'));
        QCOMPARE(a.slLibres.mid(0, 4), (QStringList{"=Juin", "   du 16/6 au 18/6", "   du 20/6 au 30/6", "=Juillet"}));
        QCOMPARE(a.slLibres.at(4), QStringLiteral("   du 2/7 au 31/7"));
        // From 29/12 with A on J2 (30/12), 29 and 31 are single free days, shown as "le d/m".
        FixeDate(2025, 12, 29);
        a.Actions = QStringLiteral("J2\r\nA\r\n");
        QVERIFY(a.Trace(u'n'));
        QCOMPARE(a.JoursLibres(), QStringLiteral("=Décembre\r\n   le 29/12\r\n   le 31/12"));
    }

    void lignesInutiles_data()
    {
        QTest::addColumn<int>("dernier");
        QTest::addColumn<QStringList>("attendu");
        // With Tronquer, J7 (Sat 21) leaves five empty days (16-20); their middle is replaced by a
        // "------- 5 jours" line between Mon 16 and Fri 20. J5 leaves three empty days, which stay
        // listed.
        QTest::newRow("cinq jours vides") << 7
            << QStringList{"Dim 15:", "       A", "Lun 16:", "------- 5 jours", "Ven 20:", "Sam 21:", "       B"};
        QTest::newRow("trois jours vides restent") << 5
            << QStringList{"Dim 15:", "       A", "Lun 16:", "Mar 17:", "Mer 18:", "Jeu 19:", "       B"};
    }
    void lignesInutiles()
    {
        QFETCH(int, dernier);
        QFETCH(QStringList, attendu);
        TAgenda a;
        a.Actions = QStringLiteral("J1\r\nA\r\nJ%1\r\nB\r\n").arg(dernier);
        a.Tronquer = true;
        QVERIFY(a.Trace(u'n'));
        a.EnleveLignesInutiles();
        // mid(4) skips the header and the month line.
        QCOMPARE(a.Lignes.mid(4), attendu);
    }

    void legendeUneFois()
    {
        TAgenda a;
        a.Actions = QStringLiteral("Mon titre\r\nSecond titre\r\nJ1\r\nA\r\nJ3\r\nB\r\n");
        a.Tronquer = true;
        QVERIFY(a.Trace(u'n'));
        // Title lines come after a legend marker, each in parentheses. AddLegend after TronqueFin
        // must not add a second legend.
        const QStringList fin{"Mar 17:", "       B", "*------- légende -------", "(Mon titre)", "(Second titre)"};
        QCOMPARE(a.Lignes.mid(a.Lignes.size() - 5), fin);
        a.AddLegend();
        a.TronqueFin();
        a.AddLegend();
        QCOMPARE(a.Lignes.mid(a.Lignes.size() - 5), fin);
        QCOMPARE(a.Texte().count(QStringLiteral("légende")), 1);
    }

    void legendeSArreteAuxLignesGouJ()
    {
        TAgenda a;
        // The legend stops at the first line starting with "G" or "J", so "Général" ends it after
        // "Plan".
        a.Actions = QStringLiteral("Plan\r\nGénéral\r\nAutre\r\nJ1\r\nA\r\n");
        QVERIFY(a.Trace(u'n'));
        QCOMPARE(a.Legend, QStringList{"Plan"});
    }

    void decalageCommeConstructionPlusTard_data()
    {
        QTest::addColumn<int>("n");
        QTest::newRow("+7") << 7;
        QTest::newRow("+1") << 1;
        QTest::newRow("-7") << -7;
    }
    // Shifting a built agenda by n days must equal building it with today moved by n, including
    // the bounds dmin and dmax; the rows cover a negative shift too.
    void decalageCommeConstructionPlusTard()
    {
        QFETCH(int, n);
        const QString actions = QStringLiteral("J1\r\nA\r\nJ3\r\nB\r\n\tC\r\nJ30\r\nD\r\n");
        TAgenda a;
        a.Actions = actions;
        QVERIFY(a.Trace(u'n'));
        a.EnleveLignesInutiles();
        QVERIFY(a.Decale(n));
        FixeDate(2025, 6, 15 + n);
        TAgenda b;
        b.Actions = actions;
        QVERIFY(b.Trace(u'n'));
        QCOMPARE(a.Texte(), b.Texte());
        QCOMPARE(a.dmin, b.dmin);
        QCOMPARE(a.dmax, b.dmax);
    }

    void decalageAuDelaDeLAnnee()
    {
        FixeDate(2025, 12, 1);
        TAgenda a;
        a.Actions = QStringLiteral("J1\r\nA\r\nJ30\r\nB\r\n");
        QVERIFY(a.Trace(u'n'));
        // From 1/12, a shift of 7 moves the period start to 8/12. B at J30 (30/12) would land on
        // 6/1 and is dropped.
        QVERIFY(a.Decale(7));
        QCOMPARE(a.Lignes.at(1).trimmed(), QStringLiteral("pour la période du 8/12 au 31/12 2025."));
        QVERIFY(a.Texte().contains(QStringLiteral("Lun 8 :\r\n       A")));
        QVERIFY(!a.Texte().contains(QStringLiteral("       B"))); // pushed past the year end
    }

    void decalageRefuseSousQuinzeJours_data()
    {
        QTest::addColumn<int>("jour");
        QTest::addColumn<bool>("accepte");
        // From 18/12 only 14 days remain to year end and the shift is refused with one message and
        // no change; from 17/12, 15 days remain and it is accepted.
        QTest::newRow("14 jours") << 18 << false;
        QTest::newRow("15 jours") << 17 << true;
    }
    void decalageRefuseSousQuinzeJours()
    {
        QFETCH(int, jour);
        QFETCH(bool, accepte);
        FixeDate(2025, 12, jour);
        ScriptedDialogue ui;
        TAgenda a;
        a.Actions = QStringLiteral("J1\r\nA\r\n");
        QVERIFY(a.Trace(u'n'));
        const QString avant = a.Texte();
        QCOMPARE(a.Decale(1), accepte);
        QCOMPARE(a.Texte() == avant, !accepte);
        QCOMPARE(ui.echanges(QStringLiteral("Message")).size(), accepte ? 0 : 1);
    }

    void enteteRelue_data()
    {
        QTest::addColumn<QString>("ligne");
        QTest::addColumn<bool>("ok");
        // GetMinMax reads the period back from the second line. A month 13 or a missing line gives
        // false and "Date incorrecte" with the trimmed line.
        QTest::newRow("bonne") << QStringLiteral("  pour la période du 3/7 au 31/12 2025.") << true;
        QTest::newRow("mois faux") << QStringLiteral("  pour la période du 3/13 au 31/12 2025.") << false;
        QTest::newRow("absente") << QStringLiteral("rien") << false;
    }
    void enteteRelue()
    {
        QFETCH(QString, ligne);
        QFETCH(bool, ok);
        ScriptedDialogue ui;
        TAgenda a;
        a.PoseTexte(QStringLiteral("\t\t\tAgenda apicole personnel\r\n") + ligne + QStringLiteral("\r\n\r\n=Juillet\r\n"));
        QCOMPARE(a.GetMinMax(), ok);
        if (ok) {
            QCOMPARE(DateTexte(a.dmin), QStringLiteral("3/7/2025"));
            QCOMPARE(DateTexte(a.dmax), QStringLiteral("31/12/2025"));
        } else {
            QCOMPARE(ui.dernierTexte(), QStringLiteral("Date incorrecte: ") + ligne.trimmed());
        }
    }

    void ligneDeJour_data()
    {
        QTest::addColumn<QString>("ligne");
        QTest::addColumn<bool>("jour");
        // A one-digit day line has a space before the colon; "Lun 8:" is not taken as a day line.
        QTest::newRow("jour") << "Lun 8 :" << true;
        QTest::newRow("action") << "       A" << false;
        QTest::newRow("courte") << "Lun 8:" << false;
        QTest::newRow("mois") << "=Juin" << false;
    }
    void ligneDeJour()
    {
        QFETCH(QString, ligne);
        QFETCH(bool, jour);
        QCOMPARE(TAgenda::isDateLine(ligne), jour);
    }

    void nettoyage()
    {
        TAgenda a;
        // CleanUp turns "{" into "." and removes "}", so a line holding only "}" becomes empty.
        a.PoseTexte(QStringLiteral("a{b}\r\n}\r\n"));
        a.CleanUp();
        QCOMPARE(a.Lignes, (QStringList{"a.b", ""}));
    }

    void texteSouple()
    {
        // Both byte spellings must give the same text, so a source can come in either encoding.
        QCOMPARE(LitTexteSouple("J1 R\xc3\xa9" "colte"), QStringLiteral("J1 Récolte"));
        QCOMPARE(LitTexteSouple("J1 R\xe9" "colte"), QStringLiteral("J1 Récolte"));
    }
};
TAVORIN_TEST(TestAgendaPersonnel)
#include "TestAgenda.moc"
