// "tavorin encagement", "tavorin evaluation" and "tavorin divisions": their
// JSON, the refused division source (code 2) and bad input (one line on
// the error stream, code 1).
#include "Exploitation.h"
#include "Jours.h"
#include "TestRegistry.h"
#include "core/Cp1252.h"
#include "model/Figure.h"
#include "model/OBox.h"
#include "queens/CommandesReines.h"
#include "queens/Division.h"
#include "queens/Evaluation.h"
#include "settings/Config.h"

#include <QFile>
#include <QTest>
#include <QTextStream>

namespace {

// Holds what one command produced: its return code and both text streams. The code starts at -1,
// so a result that was never set cannot pass for 0, 1 or 2.
struct Sortie {
    int code = -1;
    QString out, err;
};

enum Verbe { Encag, Eval, Div };

// Runs a command in-process, with both streams writing into the Sortie strings. Only encagement
// and evaluation receive the programme path; CommandeDivisions takes none, so the argument is
// unused for Div.
Sortie Lance(Verbe v, const QStringList& args, const QString& programme = {})
{
    Sortie s;
    QTextStream out(&s.out);
    QTextStream err(&s.err);
    s.code = v == Encag ? CommandeEncagement(args, programme, out, err)
        : v == Eval     ? CommandeEvaluation(args, programme, out, err)
                        : CommandeDivisions(args, out, err);
    return s;
}

// Writes the text as CP1252 bytes and returns the path. If the file cannot be opened it returns an
// empty string, which the caller then passes on as the source.
QString Ecrit(const QString& chemin, const QString& texte)
{
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(Cp1252::Encode(texte));
    return chemin;
}

} // namespace

class TestCommandesReines : public QObject {
    Q_OBJECT
private slots:
    void divisions()
    {
        ExploitationTest ex;
        const QString source = Ecrit(ex.chemin(QStringLiteral("Division_1_4.div")), SourceDivisionExemple());
        // --annee 2025 sets the year of the plan. The expected agenda below is the same one that
        // PlanifieDivisions gives for this source with every option off.
        const Sortie s = Lance(Div, {QStringLiteral("--annee"), QStringLiteral("2025"), source});
        QCOMPARE(s.err, QString());
        QCOMPARE(s.code, 0);
        // The whole result is one JSON line: the agenda lines, the source colonies, the products,
        // the evolution and an empty error.
        QCOMPARE(s.out, QStringLiteral(
                            "{\"agenda\": [\"==== Avril ===\", \"Lun 28 Diviser R1 vers T1 T2 T3 \", \"       R1 vidée\", "
                            "\"==== Mai ===\", \"Mer 28 Diviser T2 vers T4 \", \"       Confiner T2\", "
                            "\"Sam 31 Installer T2 sur site \", \"==== Juin ===\", \"Lun  2 Controler ponte dans T1 T3 \", "
                            "\"==== Juillet ===\", \"Mer  2 Controler ponte dans T4 \"], "
                            "\"souches\": [\"R1\"], \"produits\": [\"T1\", \"T2\", \"T3\", \"T4\"], "
                            "\"evolution\": \"1 -> 4\", \"erreur\": \"\"}\n"));

        // Options: cells of 4 days from larvae, details, every follow-up at 20 days.
        const Sortie o = Lance(Div, {QStringLiteral("--annee"), QStringLiteral("2025"), QStringLiteral("--cellules"),
                                     QStringLiteral("4"), QStringLiteral("--production"), QStringLiteral("larves"),
                                     QStringLiteral("--reine"), QStringLiteral("20"), QStringLiteral("--details"), source});
        // Four-day cells start production on Friday 25 April, one day before the default cells.
        // --reine 20 moves T2's division from 28 May to 28 April + 20 days = Sunday 18 May.
        // --details adds the positioning line.
        QCOMPARE(o.code, 0);
        QVERIFY(o.out.contains(QStringLiteral("\"Ven 25 Démarrer production CR \"")));
        QVERIFY(o.out.contains(QStringLiteral("\"Dim 18 Diviser T2 vers T4 \"")));
        QVERIFY(o.out.contains(QStringLiteral("\"       positionner T4 à la place de T2\"")));

        // A source the planner refuses: its JSON with the error, code 2.
        const QString vide = Ecrit(ex.chemin(QStringLiteral("vide.div")), QStringLiteral("* rien\r\n"));
        // A source holding only a comment line gives the planner no date.
        const Sortie r = Lance(Div, {vide});
        // The refused plan still comes out as JSON on the output stream, with the error lines in
        // agenda and the message in erreur, but the code is 2 instead of 0.
        QCOMPARE(r.code, 2);
        QCOMPARE(r.out, QStringLiteral("{\"agenda\": [\"\", \".Erreur:\", \".Aucune date n'est précisée.\"], \"souches\": [], "
                                       "\"produits\": [], \"evolution\": \"\", \"erreur\": \"Aucune date n'est précisée\"}\n"));
    }

    // The verb is stored as an int and cast back with Verbe(verbe) in mauvaiseEntree. debut is
    // only the start of the expected error line, since the rest may vary.
    void mauvaiseEntree_data()
    {
        QTest::addColumn<int>("verbe");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("debut");
        QTest::newRow("divisions without file") << int(Div) << QStringList{} << "tavorin divisions: FICHIER manque";
        QTest::newRow("divisions missing file") << int(Div) << QStringList{"/nulle/part.div"}
                                                << "tavorin divisions: source illisible";
        // The expected message concerns the option, so x.div is never reached as a file.
        QTest::newRow("divisions bad cells") << int(Div) << QStringList{"--cellules", "7", "x.div"}
                                             << "tavorin divisions: --cellules attend";
        QTest::newRow("divisions bad production") << int(Div) << QStringList{"--production", "x", "x.div"}
                                                  << "tavorin divisions: --production attend";
        QTest::newRow("divisions unknown option") << int(Div) << QStringList{"--vite", "x.div"}
                                                  << "tavorin divisions: argument inattendu \"--vite\"";
        // Importances of 3,4,1 are refused, while 3,3,3 is accepted in the evaluation test.
        QTest::newRow("evaluation bad importances") << int(Eval) << QStringList{"--criteres", "3,4,1", "x"}
                                                    << "tavorin evaluation: critères incorrects";
        QTest::newRow("evaluation without file") << int(Eval) << QStringList{} << "tavorin evaluation: FICHIER manque";
        // Encagement takes no positional word at all.
        QTest::newRow("caging extra word") << int(Encag) << QStringList{"x"} << "tavorin encagement: argument inattendu";
    }
    void mauvaiseEntree()
    {
        QFETCH(int, verbe);
        QFETCH(QStringList, args);
        QFETCH(QString, debut);
        ExploitationTest ex;
        // The programme path points inside the test's temporary folder.
        const Sortie s = Lance(Verbe(verbe), args, ex.chemin(QStringLiteral("prog/Exe")));
        QCOMPARE(s.code, 1);
        QCOMPARE(s.out, QString());
        // On failure the actual error text is printed, which shows which message came out.
        QVERIFY2(s.err.startsWith(debut), qPrintable(s.err));
        // Exactly one newline: the error is a single line.
        QCOMPARE(s.err.count(QLatin1Char('\n')), 1);
    }

    void evaluation()
    {
        ExploitationTest ex;
        TOBox b;
        b.Nom = QStringLiteral("Prairie");
        // Each byte packs production + 8 × douceur + 64 × propreté, as the expected JSON confirms.
        // For example, 2 + 8×3 + 64×1 reads back as production 2, douceur 3, propreté 1 for "Ruche
        // B". A is NonEvaluee, and D is a zero byte.
        const QList<std::pair<const char*, int>> ruches{
            {"A", NonEvaluee}, {"Ruche B", 2 + 8 * 3 + 64 * 1}, {"C", 4 + 8 * 4 + 64 * 3}, {"D", 0}};
        for (const auto& [nom, octet] : ruches) {
            auto* F = new TFigure(&b);
            F->reSet(1);
            F->NomR = QString::fromLatin1(nom);
            F->PropRuche[ProprieteEvaluation] = quint8(octet);
            // The hives are added in the order A, B, C, D. The ranking instead orders C (33)
            // before Ruche B (18), so the command sorts by score.
            b.Ruches.Ajoute(F);
        }
        const QString fichier = ex.chemin(QStringLiteral("Prairie.rr"));
        // The apiary is saved to disk so that the command reads it from the file given as its last
        // argument.
        QVERIFY(b.SaveToFile(fichier));
        const Sortie s = Lance(Eval, {QStringLiteral("--data"), ex.chemin(QStringLiteral("donnees")),
                                      QStringLiteral("--criteres"), QStringLiteral("3,3,3"), fichier},
                               ex.chemin(QStringLiteral("prog/Exe")));
        QCOMPARE(s.err, QString());
        QCOMPARE(s.code, 0);
        // With criteria 3,3,3, C's score equals the "parfaite" value of 33. A (not evaluated) and
        // D (zero byte, reported as evaluated) are left out of the ranking and listed under
        // "autres".
        QCOMPARE(s.out, QStringLiteral(
                            "{\"criteres\": [3, 3, 3], \"parfaite\": 33, \"classement\": ["
                            "{\"ruche\": \"C\", \"production\": 4, \"douceur\": 4, \"proprete\": 3, \"score\": 33}, "
                            "{\"ruche\": \"Ruche B\", \"production\": 2, \"douceur\": 3, \"proprete\": 1, \"score\": 18}], "
                            "\"autres\": [{\"ruche\": \"A\", \"evaluee\": false}, {\"ruche\": \"D\", \"evaluee\": true}]}\n"));
    }

    void encagement()
    {
        ExploitationTest ex;
        TS().Encagement = QString::number(J(2025, 6, 25)) + QStringLiteral("\u00B2Bois\u00A3R2,R3|")
            + QString::number(J(2025, 6, 2)) + QStringLiteral("\u00B2Prairie\u00A3R1");
        // The setting is saved and then cleared in memory, so the output can only come from the
        // saved configuration.
        QVERIFY(SauveConfig());
        TS().Encagement.clear();
        // --rucher Bois keeps only the Bois cycle; the Prairie entry does not appear in the
        // output.
        const Sortie s = Lance(Encag, {QStringLiteral("--data"), ex.chemin(QStringLiteral("donnees")),
                                       QStringLiteral("--rucher"), QStringLiteral("Bois")},
                               ex.chemin(QStringLiteral("prog/Exe")));
        QCOMPARE(s.err, QString());
        QCOMPARE(s.code, 0);
        // Each action's date is the caging date plus its day offset. For example, 25/06 + 9 days =
        // 04/07, + 21 = 16/07 and + 24 = 19/07.
        QCOMPARE(s.out, QStringLiteral(
                            "{\"cycles\": [{\"numero\": 2, \"date\": \"25/06/2025\", \"rucher\": \"Bois\", "
                            "\"ruches\": [\"R2\", \"R3\"], \"actions\": ["
                            "{\"jour\": 0, \"date\": \"25/06/2025\", \"texte\": \"Encager reine de R2,R3\"}, "
                            "{\"jour\": 9, \"date\": \"04/07/2025\", \"texte\": \"Détruire toutes CR, traiter varroase\"}, "
                            "{\"jour\": 21, \"date\": \"16/07/2025\", \"texte\": \"Si aucun couvain mâle, libérer reine et traiter\"}, "
                            "{\"jour\": 24, \"date\": \"19/07/2025\", \"texte\": \"Si couvain mâle trouvé, libérer reine et traiter\"}]}]}\n"));
    }
};

TAVORIN_TEST(TestCommandesReines)
#include "TestCommandesReines.moc"
