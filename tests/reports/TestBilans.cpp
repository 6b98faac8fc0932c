// The summaries read from a generated data folder of two years: every
// visit counted once, the harvest per apiary and in all, the synthesis as
// HTML, the first year of the synthesis, the material file.
#include "BilansDonnees.h"
#include "Exploitation.h"
#include "ScriptedDialogue.h"
#include "TestRegistry.h"
#include "model/RuchesStack.h"
#include "reports/Bilans.h"
#include "settings/Config.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace BilansDonnees;

// Each slot that reads files first builds an ExploitationTest and stops unless it is ready, then
// lays out its data and compares the exact text TBilans produces; hausses and
// historiqueNomsEntiers work only on an in-memory TRuchesStack.
class TestBilans : public QObject {
    Q_OBJECT
private slots:
    void ruchers()
    {
        ExploitationTest ex;
        QVERIFY(ex.prete());
        // The name mixes '&', '<', '>' and '/' so that both the plain title and the export name
        // below show how each one is handled.
        TS().NomExploitation = QStringLiteral("A&B <i>x</i>");
        DeuxAns();
        // An apiary folder with no document is still listed, last, as an empty folder with the
        // menu path to delete it.
        QDir().mkpath(CheminRucher(QStringLiteral("Vide")));
        TBilans b;
        b.Miels = Miels;
        const TBilan r = b.Construire(BilanRuchers);
        QVERIFY(r.Ok);
        // The two spaces before the date belong to the expected title, so the comparison is exact
        // and not trimmed.
        QCOMPARE(r.Titre, QStringLiteral("Bilan des ruchers de \"A&B <i>x</i>\" au  15/06/2025"));
        // Lines are separated by a bare '\r', so splitting yields the heading, one numbered line
        // per apiary with its creation and modification notes, then the empty-folder note.
        QCOMPARE(r.Texte.split(QLatin1Char('\r')),
                 QStringList({QStringLiteral("\tListe des ruchers de \"A&B <i>x</i>\" au  15/06/2025 "),
                              QStringLiteral("  01. Rucher  \"Bois\"\t( création le 2/1/2025, aucune modification )"),
                              QStringLiteral("  02. Rucher  \"Pré <b>\"\t( aucune modification )"),
                              QStringLiteral("\"Vide\" : Dossier vide. (Pour le supprimer: menu Outils/Avancés/supprimer rucher)")}));
        // Its export name: what a file name cannot hold becomes "-".
        QCOMPARE(TBilans::NomExport(r.Titre), QStringLiteral("Bilan des ruchers de A&B <i>x<-i> au  15-06-2025.rtf")
                                                  .replace(QLatin1Char('<'), QLatin1Char('-'))
                                                  .replace(QLatin1Char('>'), QLatin1Char('-')));
        // Besides the exact name, NomValide must accept it: the quotes are dropped and each '/' in
        // the name and date becomes '-', so 'A&B <i>x</i>' ends as 'A&B -i-x--i-' once '<' and '>'
        // are replaced too.
        QVERIFY(NomValide(TBilans::NomExport(r.Titre)));
        // A title whose prefix ends in ' - ' loses that prefix, so only 'Récolte en 2025' names
        // the file.
        QCOMPARE(TBilans::NomExport(QStringLiteral("Tavorin - Récolte en 2025")), QStringLiteral("Récolte en 2025.rtf"));
    }

    // The year argument has two digits: 25 builds the harvest of 2025, and 23, which has no data,
    // gives the empty text checked at the end.
    void recolteDUneAnnee()
    {
        ExploitationTest ex;
        QVERIFY(ex.prete());
        DeuxAns();
        TBilans b;
        b.Miels = Miels;
        const TBilan r = b.Construire(BilanRecolte, 25);
        QVERIFY(r.Ok);
        QCOMPARE(r.Titre, QStringLiteral("Récolte en 2025"));
        const QStringList l = r.Texte.split(QLatin1Char('\r'));
        QCOMPARE(l.first(), QStringLiteral(":Récolte en 2025"));
        // Bois: its Actuel and its older composition share A1's visit; the
        // amount of an unknown honey kind (40) goes to the first kind.
        QVERIFY(l.contains(QStringLiteral("Rucher Bois: 10/5")));
        // Bois's honey is 19,5 kg: by hive B2 3 + A1 12,5 + C3 4, by kind toutes fleurs 3 + acacia
        // 16,5.
        QVERIFY(l.contains(QStringLiteral("                   Miel: 19,5 kg (toutes fleurs:3 acacia:16,5)")));
        QVERIFY(l.contains(QStringLiteral(" \t\t        {B2:3,A1:12,5,C3:4}")));
        QVERIFY(l.contains(QStringLiteral("                Pollen: 200 g  {A1:200}")));
        QVERIFY(l.contains(QStringLiteral("          Propolis: 30  g  {B2:30}")));
        QVERIFY(l.contains(QStringLiteral("Rucher Pré <b>: 10/5, 1/6")));
        QVERIFY(l.contains(QStringLiteral("         Gelée royale: 12  g  {C3:12}")));
        // The moved hive's visit counts in both apiaries, once in all.
        QVERIFY(l.contains(QStringLiteral("Miel : \t21,5 kg (toutes fleurs:3 acacia:16,5 Miel <b>:2)")));
        QVERIFY(l.contains(QStringLiteral("Pollen : \t200 g")));
        QVERIFY(l.contains(QStringLiteral("Gelée royale : \t12 g")));
        // Pies: one per apiary, then the year's.
        QCOMPARE(r.Series.size(), 3);
        QCOMPARE(r.Series.at(0).rucher, QStringLiteral("Bois"));
        QCOMPARE(r.Series.at(0).parts.size(), 3);
        // The pie puts A1 first, its largest amount at 12,5 kg, though the text lists B2 first;
        // each part's name carries its weight.
        QCOMPARE(r.Series.at(0).parts.at(0).nom, QStringLiteral("A1 (12,5kg)"));
        QCOMPARE(r.Series.last().titre, QStringLiteral("Miel total en 2025 (21,5kg)"));
        QVERIFY(r.Series.last().rucher.isEmpty());

        // The scratch documents were only read.
        QVERIFY(!QFile::exists(CheminRucher(QStringLiteral("Bois")) + NomActuelBak));

        // Year 23 has no data: the text still builds and ends with an empty line, then the notice.
        const TBilan vide = b.Construire(BilanRecolte, 23);
        QVERIFY(vide.Texte.endsWith(QStringLiteral("\r\rAucune récolte trouvée")));
    }

    // BilanSynthese yields an HTML document rather than plain text; checks include the '>' before
    // a cell's content so that, for example, '5 kg' cannot match inside '15 kg'.
    void synthese()
    {
        ExploitationTest ex;
        QVERIFY(ex.prete());
        TS().NomExploitation = QStringLiteral("A&B <i>x</i>");
        DeuxAns();
        TBilans b;
        b.Miels = Miels;
        TBilan r = b.Construire(BilanSynthese, 24);
        QVERIFY(r.Html);
        QCOMPARE(r.Titre, QStringLiteral("Synthèse récolte en 2024"));
        QString t = r.Document.Text();
        QVERIFY(t.contains(QStringLiteral("<title>Tavorin - Synthèse récolte</title>")));
        QVERIFY(t.contains(QStringLiteral("Synthèse de la récolte en 2024 pour 1 rucher sur 1")));
        // Five harvest dates are listed; the shared visit counts once.
        QVERIFY(t.contains(QStringLiteral(">5 kg</td>")));
        QVERIFY(t.contains(QStringLiteral(">1/5, 1/6, 1/7, 1/8, 1/9</td>")));
        // With five dates the cell lists them and the word 'récoltes' never appears; the Pré
        // document below brings a sixth date, and the cell then shows the count '6 récoltes'
        // instead.
        QVERIFY(!t.contains(QStringLiteral("récoltes")));

        // Writes a Pré document holding hive D1 into the 2024 folder, so that year now has two
        // apiaries with data.
        Ecrit(QStringLiteral("Pré"), 2024, NomActuel, {{QStringLiteral("D1"), J(2024, 10, 1), Dec(1)}});
        r = b.Construire(BilanSynthese, 24);
        t = r.Document.Text();
        QVERIFY(t.contains(QStringLiteral("pour 2 ruchers sur 2")));
        QVERIFY(t.contains(QStringLiteral(">6 récoltes</td>")));

        // Every year from this one back to the first: 2025 and 2024.
        r = b.Construire(BilanSyntheses);
        // The title names the first year found; the years follow newest first, and 2025's total
        // matches the 21,5 kg of the harvest summary.
        QCOMPARE(r.Titre, QStringLiteral("Synthèse récoltes depuis 2024"));
        t = r.Document.Text();
        QVERIFY(t.contains(QStringLiteral("Synthèse de la récolte en 2025 pour 2 ruchers sur 2")));
        QVERIFY(t.indexOf(QStringLiteral("en 2025")) < t.indexOf(QStringLiteral("en 2024")));
        QVERIFY(t.contains(QStringLiteral(">21,5 kg</td>")));
        // User text is never markup.
        QVERIFY(!t.contains(QStringLiteral("<b>")));
        // The apiary name 'Pré <b>' is written with '&lt;' and '&gt;', which is why no literal
        // '<b>' is left anywhere.
        QVERIFY(t.contains(QStringLiteral("Pré &lt;b&gt;")));
    }

    void premiereAnnee()
    {
        ExploitationTest ex;
        QVERIFY(ex.prete());
        // FirstYear walks back from the current year while each year's folder exists: with 2025,
        // 2024 and 2022 the gap at 2023 stops it at 24; adding 2023 reaches 22, and every year
        // down to 2009 reaches 9, returned as two digits.
        for (int a : {2025, 2024, 2022})
            QDir().mkpath(CheminRucher({}, a));
        QCOMPARE(TBilans::FirstYear(), 24);
        QDir().mkpath(CheminRucher({}, 2023));
        QCOMPARE(TBilans::FirstYear(), 22);
        for (int a = 2009; a <= 2021; ++a)
            QDir().mkpath(CheminRucher({}, a));
        QCOMPARE(TBilans::FirstYear(), 9);
    }

    void hausses()
    {
        TRuchesStack s;
        // nh starts at -1 so the empty stack proves that CountHausses writes 0 rather than leaving
        // it.
        int nh = -1;
        QCOMPARE(s.CountHausses(0, nh), QString());
        QCOMPARE(nh, 0);
        // Twenty hives R10 to R29; the first eighteen carry 2 supers each, the last two none.
        for (int i = 0; i < 20; ++i) {
            auto* F = new TFigure;
            F->NomR = QStringLiteral("R") + QString::number(i + 10);
            F->setP4(PrHausses, i < 18 ? 2 : 0);
            s.Ajoute(F);
        }
        const QString t = s.CountHausses(5, nh);
        // 36 is 18 hives times 2; hives without supers are left out, so the list ends at R27.
        QCOMPARE(nh, 36);
        QVERIFY(t.startsWith(QStringLiteral(" sur {R10:2,R11:2,")));
        QVERIFY(t.endsWith(QStringLiteral("R27:2}")));
        // The text splits at the character 0xA3 into exactly two pieces: the first plus 14 columns
        // stays within 100, and the second starts with 14 spaces before a hive name.
        const QStringList l = t.split(QChar(0xA3));
        QCOMPARE(l.size(), 2);
        QVERIFY(l.at(0).size() + 14 <= 100);
        QVERIFY(l.at(1).startsWith(QString(14, QLatin1Char(' ')) + QStringLiteral("R")));
    }

    void bilanDesHausses()
    {
        ExploitationTest ex;
        QVERIFY(ex.prete());
        TBilans b;
        // With no apiary the summary ends with the not-found notice; Bois then gets A1 and A2 with
        // 2 supers each and B1 with none.
        TBilan r = b.Construire(BilanHausses);
        QVERIFY(r.Texte.endsWith(QStringLiteral("\r\r  Aucune hausse n'a été trouvée..")));
        TOBox doc;
        doc.RacineDonnees = RacineDonnees();
        for (const char* n : {"A1", "A2", "B1"}) {
            auto* F = new TFigure(&doc);
            F->NomR = QLatin1String(n);
            F->setP4(PrHausses, n[0] == 'A' ? 2 : 0);
            doc.Ruches.PlaceEnOrdre(F);
        }
        QDir().mkpath(CheminRucher(QStringLiteral("Bois")));
        QVERIFY(doc.SaveToFile(CheminActuel(QStringLiteral("Bois"))));
        // Piles holds two names, an empty entry and one name with a trailing comma; only non-empty
        // names count, so 3 supers are listed and the total 7 is Bois's 4 plus these 3.
        TS().Piles = QStringList{QStringLiteral("H.1.1,H.1.2"), QString(), QStringLiteral("H.7,")};
        r = b.Construire(BilanHausses);
        // The title line is skipped; A2 comes before A1, and B1, with no supers, is left out.
        QCOMPARE(r.Texte.split(QLatin1Char('\r')).mid(1),
                 QStringList({QStringLiteral(",Rucher \"Bois\": 4 hausses sur {A2:2,A1:2}"), QString(),
                              QStringLiteral("Remise: 3 hausses (H.1.1,H.1.2,H.7)"), QStringLiteral(":Total: 7 hausses")}));
    }

    void historiqueNomsEntiers()
    {
        TRuchesStack s;
        auto* A = new TFigure;
        A->NomR = QStringLiteral("A1");
        A->Hausses = QStringLiteral("mar 3/6/2025\t+H1\r\n");
        auto* B = new TFigure;
        B->NomR = QStringLiteral("B1");
        B->Hausses = QStringLiteral("mar 3/6/2025\t+H10\r\n");
        s.Ajoute(A);
        s.Ajoute(B);
        // Names match whole: asking for H1 finds A1's '+H1' and not B1's '+H10'; with no name
        // every hive's history comes, B1 before A1, each '+' entry read as 'pose hausse'.
        const QString h1 = s.HistoHausses(QStringLiteral("H1"));
        QVERIFY(h1.startsWith(QStringLiteral("A1 :\r\t")));
        QVERIFY(!h1.contains(QStringLiteral("B1")));
        const QString tout = s.HistoHausses();
        QVERIFY(tout.indexOf(QStringLiteral("B1 :")) < tout.indexOf(QStringLiteral("A1 :")));
        QVERIFY(tout.contains(QStringLiteral("pose hausse")));
    }

    void materiel()
    {
        ExploitationTest ex;
        QVERIFY(ex.prete());
        ScriptedDialogue dlg;
        QString t;
        // With no file LitMateriel fails after exactly one message ending in 'n'a pas été trouvé.'
        QVERIFY(!TBilans::LitMateriel(t, false));
        QCOMPARE(dlg.echanges(QStringLiteral("Message")).size(), 1);
        QVERIFY(dlg.dernierTexte().endsWith(QStringLiteral(" \" n'a pas été trouvé.")));
        QDir().mkpath(CheminAtelier());
        QFile f(CheminAtelier() + NomMateriel);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file is CP1252, its é as the byte 0xE9, with CRLF line ends.
        f.write("Mat\xe9riel\r\nNom\tNombre\r\nHausses\r\n H\t12\r\n Toits\t3\tbois\r\n Cadres\tbeaucoup\r\n");
        f.close();
        // With true each numeric count becomes 0 and extra columns stay, while a non-number such
        // as 'beaucoup' or the header's 'Nombre' is kept; lines come back joined by '\r' with no
        // final one.
        QVERIFY(TBilans::LitMateriel(t, true));
        QCOMPARE(t, QStringLiteral("Matériel\rNom\tNombre\rHausses\r H\t0\r Toits\t0\tbois\r Cadres\tbeaucoup"));
        // Saving turns each '\r' back into CRLF, adds one at the end and writes CP1252 again, so
        // the bytes match the read file except for the zeros.
        QVERIFY(TBilans::SauveMateriel(t));
        QCOMPARE(Exploitation::Contenu(CheminAtelier() + NomMateriel),
                 QByteArray("Mat\xe9riel\r\nNom\tNombre\r\nHausses\r\n H\t0\r\n Toits\t0\tbois\r\n Cadres\tbeaucoup\r\n"));
        TBilans b;
        // sHnC is set to 'Reset' before the material summary is built; the build still succeeds
        // under its fixed title.
        b.sHnC = QStringLiteral("Reset");
        const TBilan r = b.Construire(BilanMateriel);
        QVERIFY(r.Ok);
        QCOMPARE(r.Titre, QStringLiteral("Matériels"));
    }
};

// Registers TestBilans with the tests' registry; the moc include supplies its slot tables.
TAVORIN_TEST(TestBilans)
#include "TestBilans.moc"
