// The tabular reports built from a small data folder: every section of the
// register for each year of the period, the queens state and the actions
// summary of one apiary, the exploitation sheet; the check list and the
// period changing what is built; the contents and their anchors; the
// years without folder, the empty tables and the supers before 2016; and
// "tavorin tableau".
#include "Exploitation.h"
#include "ScriptedDialogue.h"
#include "TableauxDonnees.h"
#include "TestRegistry.h"
#include "reports/CommandeTableau.h"
#include "reports/Tableaux.h"
#include "settings/Config.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTextStream>

using namespace TableauxDonnees;

namespace {

using Lignes = QList<QStringList>;

// The sections of a report's JSON, by table name.
QMap<QString, QJsonObject> Sections(const QByteArray& json)
{
    // Keys each element of "sections" by its "table" string, a repeated name keeping the last one;
    // JSON that does not parse gives an empty object, and so an empty map.
    QMap<QString, QJsonObject> m;
    const QJsonObject o = QJsonDocument::fromJson(json).object();
    for (const QJsonValue& v : o.value(QStringLiteral("sections")).toArray())
        m.insert(v.toObject().value(QStringLiteral("table")).toString(), v.toObject());
    return m;
}

// Each row is an array of cells turned into strings, a non-string cell becoming an empty string;
// with no "lignes" key the result is empty.
Lignes LignesDe(const QJsonObject& section)
{
    Lignes l;
    for (const QJsonValue& r : section.value(QStringLiteral("lignes")).toArray()) {
        QStringList cellules;
        for (const QJsonValue& c : r.toArray())
            cellules << c.toString();
        l << cellules;
    }
    return l;
}

// Column headers as written, line breaks included, as in "Ruches\nle 1/1".
QStringList Colonnes(const QJsonObject& section)
{
    QStringList l;
    for (const QJsonValue& c : section.value(QStringLiteral("colonnes")).toArray())
        l << c.toString();
    return l;
}

// The page a piece of the document stands on: 1 + the page anchors before it.
int PageDe(const QString& html, const QString& morceau)
{
    // Returns 0 when the piece is missing, never a valid page; two "Pge" anchors before the piece
    // give page 3.
    const qsizetype p = html.indexOf(morceau);
    if (p < 0)
        return 0;
    return 1 + int(html.left(p).count(QStringLiteral("<A NAME=\"Pge")));
}

// reglage runs after Init and before Construire, so the check list, period or paging it sets is
// what the build uses.
TTableaux Registre(std::function<void(TTableaux&)> reglage = {})
{
    TTableaux t;
    t.Init(TableauRegistre);
    // The question about the people involved has its own test.
    t.Questions = false;
    if (reglage)
        reglage(t);
    t.Construire();
    return t;
}

} // namespace

class TestTableaux : public QObject {
    Q_OBJECT
private slots:
    // Nothing to prepare: each test builds its own data folder with ExploitationTest.
    void init() { }

    // Every table of the register as a reader sees it.
    void registre_data()
    {
        // Each row names a table of the register JSON, its headers and its rows, as built from
        // Donnees().
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("colonnes");
        QTest::addColumn<Lignes>("lignes");
        // This year's count is taken at the working date, 15/6, while the earlier year ends its
        // count at 31/12.
        QTest::newRow("exploitation 2025")
            << QStringLiteral("Exploitation en 2025")
            << QStringList{"N", "Rucher", "Ruches\nle 1/1", "Ruches\nle 15/6", "Latitude", "Longitude"}
            << Lignes{{"1", "Bois", "2", "3", "45.500000", "4.250000"}, {"2", "Pré", "0", "1", "-", "-"}};
        QTest::newRow("exploitation 2024")
            << QStringLiteral("Exploitation en 2024")
            << QStringList{"N", "Rucher", "Ruches\nle 1/1", "Ruches\nle 31/12", "Latitude", "Longitude"}
            << Lignes{{"1", "Bois", "0", "2", "45.500000", "4.250000"}};
        QTest::newRow("conditionnement 2025")
            << QStringLiteral("Production et conditionnement du miel en 2025") << QStringList{"Produit", "Conditionnement"}
            << Lignes{{"Miel", "30 pots de 500 g"}, {"Pollen", "4 sachets"}};
        QTest::newRow("modifications 2025") << QStringLiteral("Modifications en 2025")
                                            << QStringList{"Date", "Rucher", "Ruches", "Action effectuée"}
                                            << Lignes{{"1/3", "Bois", "R3", "créée"}};
        QTest::newRow("modifications 2024") << QStringLiteral("Modifications en 2024")
                                            << QStringList{"Date", "Rucher", "Ruches", "Action effectuée"}
                                            << Lignes{{"1/9", "Bois", "R8", "détruite"}};
        QTest::newRow("maladies 2025")
            << QStringLiteral("Maladies et soins en 2025") << QStringList{"Date", "Rucher", "Ruche", "Maladie", "Traitement"}
            << Lignes{{"1/2", "Bois", "R9", "Varroase", "3 g liquide contenant acide oxalique"},
                      {"10/4", "Bois", "R1", "Varroase", "2 lanière(s) contenant amitraze"},
                      {"10/5", "Bois", "R1", "Varroase", "Arret du traitement (2 lanière(s) contenant amitraze)"}};
        QTest::newRow("nourrissement 2025")
            << QStringLiteral("Nourissement en 2025") << QStringList{"Date", "Rucher", "Ruches", "Aliment"}
            << Lignes{{"15/3", "Bois", "R1 ,R2", "2kg candi"}, {"20/3", "Bois", "R2", "5l sirop léger"}};
        QTest::newRow("nourrissement 2024") << QStringLiteral("Nourissement en 2024")
                                            << QStringList{"Date", "Rucher", "Ruches", "Aliment"}
                                            << Lignes{{"1/9", "Bois", "R2", "4l sirop lourd"}};
        // A queen with nothing known shows "-", "?-?-?" and "aucun" for her marking.
        QTest::newRow("reines")
            << QStringLiteral("Etat actuel des reines")
            << QStringList{"Rucher", "Ruche", "Ecotype", "Née le", "Marquée le", "Numéro\n(Origine)", "Age", "Coul\nmarq"}
            << Lignes{{"Bois", "R3", "-", "-", "-", "?-?-?", "-", "aucun"},
                      {"Bois", "R1", "Carnica", "10/5/2024", "1/6/2024", "?-3-12 (B7)", "13 mois", "vert"}};
        // Hives with the same action on the same day share one row, as R3 and R2 do on 1/5 in "2
        // hausses ajoutées".
        QTest::newRow("hausses 2025")
            << QStringLiteral("Mouvement des hausses en 2025") << QStringList{"Rucher", "Ruches (dates)", "Nb Action"}
            << Lignes{{"Bois", "R3 (1/5), R2 (1/5)", "2 hausses ajoutées"}, {"Bois", "R3 (1/6)", "1 hausse retirée"}};
        QTest::newRow("hausses 2024") << QStringLiteral("Mouvement des hausses en 2024")
                                      << QStringList{"Rucher", "Ruches (dates)", "Nb Action"}
                                      << Lignes{{"Bois", "R1 (1/6)", "2 haussettes ajoutées"}};
    }
    // Each row gets a new data folder, and the scripted dialogue answers any question raised by
    // the build.
    void registre()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, colonnes);
        QFETCH(Lignes, lignes);
        ExploitationTest ex;
        QVERIFY(ex.prete());
        Donnees();
        ScriptedDialogue ui;
        const TTableaux t = Registre();
        const QMap<QString, QJsonObject> s = Sections(t.Json());
        QVERIFY2(s.contains(table), qPrintable(s.keys().join(QLatin1Char('|'))));
        QCOMPARE(Colonnes(s.value(table)), colonnes);
        QCOMPARE(LignesDe(s.value(table)), lignes);
        // The same cells in the HTML, in that order.
        const QString html = t.swb.Text();
        qsizetype p = 0;
        for (const QStringList& l : lignes)
            for (const QString& c : l) {
                // Only a cell's first line is searched, HTML-escaped; each search starts where the
                // last match was found, so the cells must come in order, and a missing cell gives
                // -1 and fails q >= p.
                const QString morceau = EchappeHtml(c.split(QLatin1Char('\n')).first());
                const qsizetype q = html.indexOf(morceau, p);
                QVERIFY2(q >= p, qPrintable(morceau));
                p = q;
            }
    }

    // The head of the register: title, years (red without folder), the
    // legal text, what it holds, the people involved; the question when
    // they are not all declared, once.
    void entete()
    {
        ExploitationTest ex;
        QVERIFY(ex.prete());
        Donnees();
        // TS() holds the shared settings the report reads; the farm name set here must appear in
        // the HTML.
        TS().NomExploitation = QStringLiteral("Rucher des Combes");
        ScriptedDialogue ui;
        int declarer = 0;
        TTableaux t;
        t.DeclarerIntervenants = [&] { ++declarer; };
        t.Init(TableauRegistre);
        // With RepOui the build calls the declare hook once and shows one message.
        ui.repond(RepOui);
        QVERIFY(t.Construire());
        QCOMPARE(declarer, 1);
        QCOMPARE(ui.echanges(QStringLiteral("Message")).size(), 1);
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Les intervenants sur les ruchers doivent\rêtre complètement déclarés.\r\rLes "
                                                   "déclarer maintenant ?"));
        const QString html = t.swb.Text();
        QVERIFY(html.contains(QStringLiteral("Rucher des Combes")));
        QVERIFY(html.contains(QStringLiteral("Rapport d'élevage <br>apicole")));
        // 2021 to 2023 have no folder and are painted red; 2024 and 2025 are green, as the inline
        // styles show.
        for (int a : {2021, 2022, 2023})
            QVERIFY(html.contains(QStringLiteral("rgb(255, 0, 0);\">%1<").arg(a)));
        for (int a : {2024, 2025})
            QVERIFY(html.contains(QStringLiteral("rgb(0, 128, 0);\">%1<").arg(a)));
        QVERIFY(html.contains(QStringLiteral("Années ")));
        QVERIFY(html.contains(QStringLiteral("arrêté du 5 juin 2000")));
        QVERIFY(html.contains(QStringLiteral("o Pour les 5 dernières années :")));
        QVERIFY(html.contains(QStringLiteral("Les interventions liées aux maladies.")));
        QVERIFY(html.contains(QStringLiteral("o L'état actuel des reines.")));
        QVERIFY(html.contains(QStringLiteral("Les intervenants n'ont pas été déclarés.")));
        // A year without folder gives no table.
        for (const TSectionTableau& s : t.Sections)
            QVERIFY(s.Annee == 0 || s.Annee >= 2024);
        // Built again: no second question.
        QVERIFY(t.Construire());
        QCOMPARE(ui.echanges(QStringLiteral("Message")).size(), 1);

        // Declared: the three people's lines, the telephone of the
        // veterinarian and the agent on the telephone row.
        TS().Apiculteur = QStringLiteral("DUPONT, Jean\n1 rue Haute\n\n01000 Bourg\n0102030405\nj@d.fr\nDSV1\nSIRET9");
        TS().Veterinaire = QStringLiteral("Dr Martin\n2 place\n\n0607080910");
        TS().AgentSanitaire = QStringLiteral("Mme Lenoir\n3 chemin\nBât. B\n0611111111");
        // A new report in exploitation mode asks nothing now that all three are declared, so the
        // message count stays at 1.
        TTableaux d;
        d.Init(TableauExploitation);
        QVERIFY(d.Construire());
        QCOMPARE(ui.echanges(QStringLiteral("Message")).size(), 1);
        const QMap<QString, QJsonObject> s = Sections(d.Json());
        const Lignes l = LignesDe(s.value(QStringLiteral("Intervenants sur l'exploitation")));
        QCOMPARE(l.size(), 1);
        QCOMPARE(l.at(0).at(1).split(QLatin1Char('\n')),
                 QStringList({"DUPONT, Jean", "1 rue Haute", " ", "01000 Bourg", "0102030405", "j@d.fr", "DSV1", "SIRET9"}));
        // The phone numbers land on the beekeeper's phone row, index 4: the veterinarian's moves
        // there from index 3, and the agent's does too, leaving " " at index 3.
        QCOMPARE(l.at(0).at(2).split(QLatin1Char('\n')).at(4), QStringLiteral("0607080910"));
        QCOMPARE(l.at(0).at(3).split(QLatin1Char('\n')).mid(0, 5),
                 QStringList({"Mme Lenoir", "3 chemin", "Bât. B", " ", "0611111111"}));
        // The sheet holds this year's apiaries only.
        QVERIFY(s.contains(QStringLiteral("Exploitation en 2025")));
        QVERIFY(!s.contains(QStringLiteral("Exploitation en 2024")));
        QCOMPARE(d.swb.Titre, QStringLiteral("Tavorin - Exploitation"));
    }

    // Unchecked sections leave the document, its contents and its list of
    // contents; the period keeps only its years.
    void choix_data()
    {
        // decochees are check-list rows to clear; periode is the period choice, which gives
        // FirstYear = 2021 + periode.
        QTest::addColumn<QList<int>>("decochees");
        QTest::addColumn<int>("periode");
        QTest::addColumn<QStringList>("presents");
        QTest::addColumn<QStringList>("absents");
        QTest::newRow("tout") << QList<int>{} << 0
                              << QStringList{"Maladies et soins en 2024", "Maladies et soins en 2025", "Etat actuel des reines",
                                             "Mouvement des hausses en 2024"}
                              << QStringList{};
        QTest::newRow("sans maladies") << QList<int>{2} << 0
                                       << QStringList{"Nourissement en 2025", "Etat actuel des reines"}
                                       << QStringList{"Maladies et soins en 2025", "Les interventions liées aux maladies."};
        QTest::newRow("sans reines ni hausses")
            << QList<int>{4, 5} << 0 << QStringList{"Modifications intervenues en 2024"}
            << QStringList{"Etat actuel des reines", "Mouvement des hausses en 2025", "Les mouvements de hausses.",
                           "o L'état actuel des reines."};
        // Period 4 keeps 2025 alone: the intro speaks of the last year only, and neither the year
        // list nor any 2021 mention remains.
        QTest::newRow("cette année") << QList<int>{} << 4
                                     << QStringList{"Maladies et soins en 2025", "o Pour la dernière année :"}
                                     << QStringList{"Maladies et soins en 2024", "Exploitation en 2024", "2021", "Années"};
        // Period 3 starts at 2024; clearing row 0 also drops the exploitation characteristics.
        QTest::newRow("depuis 2024") << QList<int>{0} << 3
                                     << QStringList{"Maladies et soins en 2024", "o Pour les 2 dernières années :"}
                                     << QStringList{"Caractéristiques de l'exploitation en 2025", "2023"};
    }
    void choix()
    {
        QFETCH(QList<int>, decochees);
        QFETCH(int, periode);
        QFETCH(QStringList, presents);
        QFETCH(QStringList, absents);
        ExploitationTest ex;
        QVERIFY(ex.prete());
        Donnees();
        ScriptedDialogue ui;
        const TTableaux t = Registre([&](TTableaux& x) {
            for (int i : decochees)
                x.Coches[i] = false;
            // The period is set after the checks have been cleared; both take effect in the single
            // Construire that follows.
            x.Periode(periode);
        });
        const QString html = t.swb.Text();
        const QString sommaire = t.Sommaire.join(QLatin1Char('\n'));
        for (const QString& p : presents)
            QVERIFY2(html.contains(EchappeHtml(p)), qPrintable(p));
        for (const QString& a : absents) {
            // Absent strings are looked for in both the escaped HTML and the contents, which hold
            // plain titles.
            QVERIFY2(!html.contains(EchappeHtml(a)), qPrintable(a));
            QVERIFY2(!sommaire.contains(a), qPrintable(a));
        }
        QCOMPARE(t.FirstYear, 2021 + periode);
        // Sections with Annee 0 have no year, the queens state among them; every dated section
        // lies inside the period.
        for (const TSectionTableau& s : t.Sections)
            QVERIFY(s.Annee == 0 || s.Annee >= t.FirstYear);
    }

    // The contents: each section once, at the page its anchor stands on;
    // a click beyond column 4 leads to the section, before it to its page.
    void sommaire()
    {
        ExploitationTest ex;
        QVERIFY(ex.prete());
        Donnees();
        ScriptedDialogue ui;
        const TTableaux t = Registre();
        // The contents open with a title line led by ':' and a blank line; section lines start at
        // index 2.
        QCOMPARE(t.Sommaire.mid(0, 2), QStringList({":Sommaire du rapport", ""}));
        const QString html = t.swb.Text();
        // More than two pages are needed so that page 2's header exists.
        QVERIFY(t.swb.nPage > 2);
        QVERIFY(html.contains(QStringLiteral("- Page 2/%1 -").arg(t.swb.nPage)));
        int sections = 0;
        // Each section line is "page\ttitle": the page is the part before the first tab, the title
        // the part after it, trimmed; the anchor made from the title must stand on that page.
        for (int i = 2; i < t.Sommaire.size(); ++i) {
            const QString l = t.Sommaire.at(i);
            const QString titre = l.section(QLatin1Char('\t'), 1).trimmed();
            const int page = l.section(QLatin1Char('\t'), 0, 0).toInt();
            const QString ancre = TslHtml::Symbolise(titre);
            QCOMPARE(PageDe(html, QStringLiteral("<A NAME=\"") + EchappeHtml(ancre) + QStringLiteral("\">")), page);
            // Column 10 is beyond column 4 and gives the section's anchor; column 1 gives "Pge"
            // and the page number.
            QCOMPARE(t.Cible(l, 10), ancre);
            QCOMPARE(t.Cible(l, 1), QStringLiteral("Pge%1").arg(page));
            ++sections;
        }
        // Five sections over two years, the queens once.
        QCOMPARE(sections, 11);
        // The contents title line leads nowhere.
        QCOMPARE(t.Cible(t.Sommaire.at(0), 10), QString());

        // Without pages: no page header, no page number in the contents.
        const TTableaux s = Registre([](TTableaux& x) { x.Pages = false; });
        QVERIFY(!s.swb.Text().contains(QStringLiteral("- Page ")));
        QVERIFY(!s.Sommaire.at(2).contains(QLatin1Char('\t')));
        QCOMPARE(s.Cible(s.Sommaire.at(2), 1), TslHtml::Symbolise(QStringLiteral("Caractéristiques de l'exploitation en 2024")));
    }

    // The queens state of one apiary; without any queen, the table gives
    // way to the empty-table message.
    void reines()
    {
        ExploitationTest ex;
        QVERIFY(ex.prete());
        Donnees();
        ScriptedDialogue ui;
        TTableaux t;
        // Init takes the apiary name; the title and heading show it, with its quotes escaped as
        // &quot; in the HTML.
        t.Init(TableauReines, QStringLiteral("Bois"));
        QVERIFY(t.Construire());
        QCOMPARE(t.swb.Titre, QStringLiteral("Tavorin - Etat des reines"));
        QVERIFY(t.swb.Text().contains(QStringLiteral("Etat des reines le 15/6/2025 dans <br>&quot;Bois&quot;")));
        const QJsonObject s = Sections(t.Json()).value(QStringLiteral("Etat des reines"));
        // This table differs from the register's queens table: no apiary column, "Numéro (souche)"
        // and "Marquage".
        QCOMPARE(Colonnes(s), QStringList({"Ruche", "Ecotype", "Née le", "Marquée le", "Numéro (souche)", "Age", "Marquage"}));
        QCOMPARE(LignesDe(s), Lignes({{"R3", "-", "-", "-", "?-?-?", "-", "aucun"},
                                      {"R1", "Carnica", "10/5/2024", "1/6/2024", "?-3-12 (B7)", "13 mois", "vert"}}));
        // The hive's name on its own colour.
        QVERIFY(t.swb.Text().contains(QStringLiteral("background-color: rgb(0, 255, 0);")));
        // Every queen marked white: the colour painted is white, whatever
        // her year.
        TS().ReinesEnBlanc = true;
        // The same object is built again after the global setting changes; the setting is set back
        // so that later tests see white marking off.
        QVERIFY(t.Construire());
        QCOMPARE(LignesDe(Sections(t.Json()).value(QStringLiteral("Etat des reines"))).value(1).value(6), QStringLiteral("blanc"));
        TS().ReinesEnBlanc = false;

        // Init reuses the object for an apiary with no queen: the HTML and the JSON "message" both
        // carry the empty-table text, and no header row is written.
        t.Init(TableauReines, QStringLiteral("Pré"));
        QVERIFY(t.Construire());
        QVERIFY(t.swb.Text().contains(QStringLiteral("Pas de \"etat des reines\"")));
        QCOMPARE(Sections(t.Json()).value(QStringLiteral("Etat des reines")).value(QStringLiteral("message")).toString(),
                 QStringLiteral("Pas de \"etat des reines\""));
        QVERIFY(!t.swb.Text().contains(QStringLiteral("Marquée le")));

        // An apiary that does not exist this year.
        t.Init(TableauReines, QStringLiteral("Lande"));
        QVERIFY(!t.Construire());
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Le rucher \"Lande\" n'existe pas en 2025."));
    }

    // The actions summary: the coded actions of each kind, visit after
    // visit, the queen's birth and marking among them; the columns chosen.
    void actions_data()
    {
        // Each row gives a hive of "Bois" and its six cells in column order; "-" marks a column
        // with nothing, and several entries share a cell, one per line, dated d/m/yy.
        QTest::addColumn<QString>("ruche");
        QTest::addColumn<QStringList>("cellules");
        QTest::newRow("R1") << QStringLiteral("R1")
                            << QStringList{"-", "15/3/25 2kg candi", "-", "10/4/25 +2LNA\n10/5/25 -2LNA", "-",
                                           "10/5/24 naissance\n1/6/24 marquage\n25/4/25 introduite numérotée n°12"};
        QTest::newRow("R2") << QStringLiteral("R2")
                            << QStringList{"20/4/25 +2CC 3CP +1CG (amorce)", "15/3/25 2kg candi", "20/3/25 5l sirop léger", "-",
                                           "1/5/25 +1Hausse", "-"};
        QTest::newRow("R3") << QStringLiteral("R3")
                            << QStringList{"-", "-", "-", "-", "1/5/25 +1Hausse +1Corps\n1/6/25 -1Hausse", "-"};
    }
    void actions()
    {
        QFETCH(QString, ruche);
        QFETCH(QStringList, cellules);
        ExploitationTest ex;
        QVERIFY(ex.prete());
        Donnees();
        // The title is built from the working date, the first part of the beekeeper's text and the
        // apiary, with the spacing exactly as produced.
        TS().Apiculteur = QStringLiteral("DUPONT, Jean");
        ScriptedDialogue ui;
        TTableaux t;
        t.Init(TableauActions, QStringLiteral("Bois"));
        QVERIFY(t.Construire());
        QCOMPARE(t.swb.Titre, QStringLiteral("15/6/2025,  DUPONT, Jean, rucher \"Bois\""));
        const QMap<QString, QJsonObject> s = Sections(t.Json());
        QCOMPARE(Colonnes(s.value(QStringLiteral("Actions"))),
                 QStringList({"Ruche", "Manipulation de cadres", "Apport aliment solide", "Apport aliment liquide",
                              "Traitement médicamenteux", "Modification ruche", "Evênements royal"}));
        // The expected row is the hive's name followed by its six cells; when several rows carry
        // the name, the last one is kept.
        QStringList attendu = QStringList{ruche} + cellules;
        Lignes lignes = LignesDe(s.value(QStringLiteral("Actions")));
        QStringList vu;
        for (const QStringList& l : lignes)
            if (l.value(0) == ruche)
                vu = l;
        QCOMPARE(vu, attendu);
        // The legend: fifteen signs.
        QCOMPARE(LignesDe(s.value(QStringLiteral("Légende"))).size(), 15);
        QVERIFY(t.swb.Text().contains(QStringLiteral("Légende des sigles utilisés:")));

        // Two columns only: the others leave the table.
        t.Coches = {false, false, false, true, false, true};
        QVERIFY(t.Construire());
        lignes = LignesDe(Sections(t.Json()).value(QStringLiteral("Actions")));
        vu.clear();
        for (const QStringList& l : lignes)
            if (l.value(0) == ruche)
                vu = l;
        QCOMPARE(vu, QStringList({ruche, cellules.at(3), cellules.at(5)}));
        QVERIFY(!t.swb.Text().contains(QStringLiteral("Apport aliment solide")));

        // No column: the user is told and nothing is built.
        const QString avant = t.swb.Text();
        t.Coches = QList<bool>(6, false);
        QVERIFY(!t.Construire());
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Aucune information à afficher\r\rChoisir au moins une colonne"));
        QCOMPARE(t.swb.Text(), avant);
    }

    // The supers section of the years before 2016 says they are not kept.
    void hausses_avant_2016()
    {
        ExploitationTest ex;
        QVERIFY(ex.prete());
        // The working date moves to 2019, so the five-year period starts in 2015; Remet sets 2025
        // back when the function ends.
        PoseDateTravail(J(2019, 6, 15));
        struct Remet {
            ~Remet() { PoseDateTravail(J(2025, 6, 15)); }
        } remet;
        // Apiary "Vieux" is written for 2015 and 2016, each with one super added to V1 on 1 May.
        Ecrit(QStringLiteral("Vieux"), 2015, NomActuel, {{QStringLiteral("V1")}},
              {Hausses(QStringLiteral("V1"), J(2015, 5, 1), 0)});
        Ecrit(QStringLiteral("Vieux"), 2016, NomActuel, {{QStringLiteral("V1")}},
              {Hausses(QStringLiteral("V1"), J(2016, 5, 1), 0)});
        ScriptedDialogue ui;
        const TTableaux t = Registre();
        QCOMPARE(t.FirstYear, 2015);
        const QMap<QString, QJsonObject> s = Sections(t.Json());
        QCOMPARE(s.value(QStringLiteral("Mouvement des hausses en 2015")).value(QStringLiteral("message")).toString(),
                 QStringLiteral("Données non encore gérées"));
        QVERIFY(LignesDe(s.value(QStringLiteral("Mouvement des hausses en 2015"))).isEmpty());
        QCOMPARE(LignesDe(s.value(QStringLiteral("Mouvement des hausses en 2016"))),
                 Lignes({{"Vieux", "V1 (1/5)", "1 hausse ajoutée"}}));
        QVERIFY(t.swb.Text().contains(QStringLiteral("Données non encore gérées")));
        // 2017 has no folder and so no supers section.
        QVERIFY(!s.contains(QStringLiteral("Mouvement des hausses en 2017")));
    }

    // "tavorin tableau": the same report as JSON, bad input refused.
    void commande_data()
    {
        // A mode may also be given as a number: "0" yields the register and "3" the actions
        // summary, as the expected tables of those rows show.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("attendu"); // a table of the output, or the error's start
        QTest::newRow("registre") << QStringList{"registre"} << 0 << QStringLiteral("Maladies et soins en 2024");
        QTest::newRow("depuis") << QStringList{"--depuis", "2025", "0"} << 0 << QStringLiteral("Maladies et soins en 2025");
        QTest::newRow("rubriques") << QStringList{"--rubriques", "3", "registre"} << 0 << QStringLiteral("Nourissement en 2025");
        QTest::newRow("reines") << QStringList{"reines", "Bois"} << 0 << QStringLiteral("Etat des reines");
        QTest::newRow("actions") << QStringList{"3", "Bois"} << 0 << QStringLiteral("Actions");
        QTest::newRow("exploitation") << QStringList{"exploitation"} << 0 << QStringLiteral("Exploitation en 2025");
        QTest::newRow("sans mode") << QStringList{} << 1 << QStringLiteral("tavorin tableau: mode manquant");
        QTest::newRow("mode inconnu") << QStringList{"bilan"} << 1 << QStringLiteral("tavorin tableau: mode inconnu bilan");
        QTest::newRow("sans rucher") << QStringList{"reines"} << 1 << QStringLiteral("tavorin tableau: ce mode demande un rucher");
        QTest::newRow("rucher absent") << QStringList{"actions", "Lande"} << 1
                                       << QStringLiteral("tavorin tableau: rucher introuvable en 2025 : Lande");
        QTest::newRow("rucher en trop") << QStringList{"registre", "Bois"} << 1 << QStringLiteral("tavorin tableau: argument en trop");
        QTest::newRow("nom invalide") << QStringList{"reines", "../x"} << 1 << QStringLiteral("tavorin tableau: nom de rucher invalide");
        QTest::newRow("depuis hors période") << QStringList{"--depuis", "2019", "registre"} << 1
                                              << QStringLiteral("tavorin tableau: --depuis attend");
        // --rubriques takes a comma-separated list of section numbers, or "aucune"; an unknown
        // number is named in the error.
        QTest::newRow("rubrique invalide") << QStringList{"--rubriques", "1,9", "registre"} << 1
                                           << QStringLiteral("tavorin tableau: rubrique invalide 9");
        QTest::newRow("aucune colonne") << QStringList{"--rubriques", "aucune", "actions", "Bois"} << 1
                                        << QStringLiteral("tavorin tableau: aucune colonne choisie");
        QTest::newRow("date") << QStringList{"--date", "31/2/2025", "registre"} << 1
                              << QStringLiteral("tavorin tableau: date invalide");
        QTest::newRow("option") << QStringList{"--tout", "registre"} << 1 << QStringLiteral("tavorin tableau: option inconnue");
    }
    void commande()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, attendu);
        ExploitationTest ex;
        QVERIFY(ex.prete());
        Donnees();
        QString sortie, erreurs;
        QTextStream out(&sortie), err(&erreurs);
        // --data and --date come first in every row, so each run reads the test folder at the same
        // working date; the exit code must match.
        QCOMPARE(CommandeTableau(QStringList{"--data", RacineDonnees(), "--date", "15/06/2025"} + args,
                                 ex.chemin(QStringLiteral("prog/Exe")), out, err),
                 code);
        // On success stderr is empty and stdout parses as JSON holding the expected table; on
        // failure stdout is empty and stderr is a single line that starts with the message.
        if (code == 0) {
            QVERIFY(erreurs.isEmpty());
            QVERIFY2(Sections(sortie.toUtf8()).contains(attendu), qPrintable(sortie.left(400)));
        } else {
            QVERIFY(sortie.isEmpty());
            QVERIFY2(erreurs.startsWith(attendu), qPrintable(erreurs));
            QCOMPARE(erreurs.count(QLatin1Char('\n')), 1);
        }
    }
};

TAVORIN_TEST(TestTableaux)
#include "TestTableaux.moc"
