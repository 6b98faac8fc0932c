// Flowerings: the plant list, noting a flowering in the year's file, and
// the year, plant and month views over the files of the last five years.
#include "ScriptedDialogue.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "agenda/Flore.h"
#include "core/Cp1252.h"
#include "settings/Dossiers.h"

#include <QDir>
#include <QFile>
#include <QTest>

// Each test runs in a fresh folder with today fixed at 20/5/2024. Floraison files are written and
// read as raw bytes for each year.
class TestFlore : public QObject {
    Q_OBJECT
    DossierTest* m_dossier = nullptr;

    // Creates the Floraisons folder if needed, then writes the bytes as the year's file, replacing
    // any earlier content.
    void ecrit(int annee, const QByteArray& octets)
    {
        QDir().mkpath(m_dossier->chemin(QStringLiteral("Agenda/Floraisons")));
        QFile f(FichierFloraisons(annee));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(octets);
    }
    // Returns "(absent)" when the file cannot be opened, so a missing file is told apart from an
    // empty one.
    QByteArray lit(int annee)
    {
        QFile f(FichierFloraisons(annee));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(absent)");
    }

private slots:
    void init()
    {
        // Today's date supplies both the year 2024 used by NoteFloraison and the default "20/5 "
        // offered in its input prompt.
        FixeDate(2024, 5, 20);
        m_dossier = new DossierTest;
        CalculeRacines(m_dossier->chemin(QStringLiteral("prog/bin")), m_dossier->chemin());
    }
    void cleanup()
    {
        delete m_dossier;
        m_dossier = nullptr;
        ReinitialiseRacines();
    }

    void listeDePlantes()
    {
        // Group lines have no leading space and plant lines do. A plant before any group goes into
        // "Divers". "*" notes and blank or space-only lines are skipped, which leaves 3 groups.
        const auto l = LitListePlantes(QStringLiteral(" Orpheline\r\n* note\r\nArbres\r\n Tilleul (Tilia) $80D8E8\r\n\r\n  \r\n"
                                                      "Cultures\r\n Colza\r\n"));
        QCOMPARE(l.size(), 3);
        QCOMPARE(l[0].nom, QStringLiteral("Divers"));
        QCOMPARE(l[0].plantes, QStringList{"Orpheline"});
        QCOMPARE(l[1].nom, QStringLiteral("Arbres"));
        QCOMPARE(l[1].plantes, QStringList{"Tilleul (Tilia) $80D8E8"});
        QCOMPARE(l[2].plantes, QStringList{"Colza"});
    }

    // NomPlante drops '&', the bracketed botanical name, the "$" colour, the "[BLANC]" mark and
    // surrounding spaces.
    void nomDePlante_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("nom");
        QTest::newRow("botanique") << "&Colza (Brassica napus) $00C0F0" << "Colza";
        QTest::newRow("sans parenthèse") << "Lierre terrestre $10C0E8" << "Lierre terrestre";
        QTest::newRow("blanc") << "Prunellier [BLANC]" << "Prunellier";
        QTest::newRow("simple") << " Ronce " << "Ronce";
    }
    void nomDePlante()
    {
        QFETCH(QString, caption);
        QFETCH(QString, nom);
        QCOMPARE(NomPlante(caption), nom);
    }

    // The line stores the colour first, then the name, then the dates. A second note for the same
    // plant replaces that line instead of adding one, and the trailing space of "20/4 " is
    // dropped.
    void colzaNoteDeuxFois()
    {
        ScriptedDialogue ui;
        ui.repondSaisie(QStringLiteral("15/4 10/5"));
        QVERIFY(NoteFloraison(QStringLiteral("&Colza (Brassica napus) $00C0F0")));
        const auto s = ui.echanges(QStringLiteral("Saisie"));
        QCOMPARE(s.size(), 1);
        QCOMPARE(s[0].title, QStringLiteral("Entrer la ou les dates de floraison de \"Colza\" en 2024"));
        // The prompt opens with today's date "20/5 " followed by two examples, using '\r' as the
        // line separator.
        QCOMPARE(s[0].text, QStringLiteral("20/5 \nExemples:\r\"20/5\"              (floraison autour du 20/5)\r"
                                           "\"15/4  10/5\"   (floraison du 15/4 au 10/5)"));
        QCOMPARE(lit(2024), QByteArray("$00C0F0 Colza : 15/4 10/5\r\n"));
        ui.repondSaisie(QStringLiteral("20/4 "));
        QVERIFY(NoteFloraison(QStringLiteral("Colza (Brassica napus) $00C0F0")));
        QCOMPARE(lit(2024), QByteArray("$00C0F0 Colza : 20/4\r\n"));
    }

    void annulerNEcritRien()
    {
        ScriptedDialogue ui;
        // The false argument makes the scripted input return as cancelled.
        ui.repondSaisie(QStringLiteral("1/5"), false);
        QVERIFY(!NoteFloraison(QStringLiteral("Colza")));
        // A cancelled input returns false and does not create the year's file.
        QCOMPARE(lit(2024), QByteArray("(absent)"));
    }

    // "Lierre" must match only its own line, never "Lierre terrestre". Its old line carried the
    // colour twice, and the new line keeps only the new colour in front.
    void lierreACoteDeLierreTerrestre()
    {
        ecrit(2024, "Lierre terrestre : 1/4\r\n$10C0E8 Lierre $10C0E8 : 2/9\r\nRonce : 1/6\r\n");
        ScriptedDialogue ui;
        ui.repondSaisie(QStringLiteral("15/9"));
        // A new pollen colour: still the same plant, its line replaced.
        QVERIFY(NoteFloraison(QStringLiteral("Lierre (Hedera helix) $20B8E0")));
        QCOMPARE(lit(2024), QByteArray("Lierre terrestre : 1/4\r\n$20B8E0 Lierre : 15/9\r\nRonce : 1/6\r\n"));
        const QString v = VuePlante(QStringLiteral("Lierre (Hedera helix) $20B8E0"));
        QVERIFY(v.contains(QStringLiteral(" En 2024, autour du 15 Septembre")));
        QVERIFY(!v.contains(QStringLiteral("Avril")));
        QVERIFY(VuePlante(QStringLiteral("Lierre terrestre")).contains(QStringLiteral(" En 2024, autour du 1 Avril")));
    }

    void vuesAnneeEtPlante()
    {
        // Lines with no " : " or with no dates are left out of the year view, which lists plants
        // in file order with long dates.
        ecrit(2024, "Colza : 15/4 10/5\r\nTilleul : 20/6\r\nsans date\r\nVide : \r\n");
        ecrit(2022, "Colza : 2/4\r\n");
        // The 2018 file is outside the range of the last five years, 2020..2024, so it never
        // appears below.
        ecrit(2018, "Colza : 1/1\r\n"); // more than four years back
        QCOMPARE(VueAnnee(2024), QStringLiteral("\u008DRecherche des floraisons constatées\r\n2024\r\n"
                                                " Colza : du 15 Avril au 10 Mai\r\n Tilleul : autour du 20 Juin"));
        // The plant view shows the colour taken from the caption, then the years from newest to
        // oldest.
        QCOMPARE(VuePlante(QStringLiteral("Colza (Brassica napus) $00C0F0")),
                 QStringLiteral("\tFloraisons de Colza\r\n\r\nCouleur du pollen: $00C0F0\r\n\r\n"
                                " En 2024, du 15 Avril au 10 Mai\r\n En 2022, autour du 2 Avril"));
        // Only years inside the range are returned, in ascending order.
        QCOMPARE(AnneesFloraisons(), (QList<int>{2022, 2024}));
        // VueToutes lists years from oldest to newest and leaves a blank line between them.
        QCOMPARE(VueToutes(), QStringLiteral("Recherche des floraisons sur la période 2020..2024\r\n\r\n2022\r\n"
                                             " Colza : autour du 2 Avril\r\n\r\n2024\r\n Colza : du 15 Avril au 10 Mai\r\n"
                                             " Tilleul : autour du 20 Juin"));
    }

    void planteSansReference()
    {
        // With no flowering on file, the view still shows the colour, then a "no reference" line
        // naming the plant.
        QCOMPARE(VuePlante(QStringLiteral("Sarrasin $D0E0E8")),
                 QStringLiteral("\tFloraisons de Sarrasin\r\n\r\nCouleur du pollen: $D0E0E8\r\n\r\n"
                                "Aucune référence n'a été trouvée pour Sarrasin.."));
    }

    void vueMois()
    {
        ecrit(2024, "Pissenlit : 10/3 20/4\r\nRonce : 15/3 10/5\r\nColza : 15/4 \r\nTilleul : 10/6\r\n");
        ecrit(2023, "Bruyère : 20/4\r\n");
        // A line is kept when its range covers April: 10/3–20/4, 15/3–10/5 and the single 15/4.
        // Tilleul on 10/6 is excluded. Lines are copied as written, with years newest first.
        QCOMPARE(VueMois(4), QStringLiteral("\tFloraisons en Avril\r\n\r\n2024\r\n Pissenlit : 10/3 20/4\r\n"
                                            " Ronce : 15/3 10/5\r\n Colza : 15/4 \r\n2023\r\n Bruyère : 20/4"));
        QCOMPARE(VueMois(1), QStringLiteral("\tFloraisons en Janvier\r\n\r\nAucune référence n'a été trouvée en Janvier.."));
    }

    void dateLongue_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("longue");
        QTest::newRow("avril") << "15/4" << "15 Avril";
        // A month outside 1..12 has no name and is shown in angle brackets, so 3/13 becomes "3
        // <13>".
        QTest::newRow("mois 13") << "3/13" << "3 <13>";
    }
    void dateLongue()
    {
        QFETCH(QString, date);
        QFETCH(QString, longue);
        QCOMPARE(DateLongue(date), longue);
    }

    void couleurDuPollen_data()
    {
        QTest::addColumn<QString>("ligne");
        QTest::addColumn<quint32>("couleur");
        QTest::addColumn<QString>("attendu");
        // The colour is appended as "$" and six uppercase hex digits. An existing "$" colour is
        // replaced, 0xFFFFFF becomes "[BLANC]", and "[BLANC]" is replaced by a real colour.
        QTest::newRow("nouvelle") << " Colza (Brassica napus)" << quint32(0x00C0F0) << " Colza (Brassica napus) $00C0F0";
        QTest::newRow("remplacée") << " Colza $30C8E8" << quint32(0xA0B0C0) << " Colza $A0B0C0";
        QTest::newRow("blanc") << " Aubépine $30C8E8" << quint32(0xFFFFFF) << " Aubépine [BLANC]";
        QTest::newRow("blanc remplacé") << " Aubépine [BLANC]" << quint32(0x102030) << " Aubépine $102030";
    }
    void couleurDuPollen()
    {
        QFETCH(QString, ligne);
        QFETCH(quint32, couleur);
        QFETCH(QString, attendu);
        QCOMPARE(LigneAvecCouleur(ligne, couleur), attendu);
    }
};
TAVORIN_TEST(TestFlore)
#include "TestFlore.moc"
