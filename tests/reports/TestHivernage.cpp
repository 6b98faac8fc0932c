// The wintering report read from a generated data folder: the period of
// the configuration, each colony's row (feed summed by kind, varroa counts,
// treatments and their stops, deaths), the "Mortes" files, last year's
// files of a winter over two years, the totals and the recapitulation, in
// the HTML text and in the JSON of "tavorin hivernage".
#include "Exploitation.h"
#include "HivernageDonnees.h"
#include "ScriptedDialogue.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "reports/CommandeHivernage.h"
#include "reports/Hivernage.h"
#include "settings/Config.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>
#include <QTextStream>

using namespace HivernageDonnees;

namespace {

// The text a reader sees of a piece of HTML.
QString Texte(QString html)
{
    // Every tag, from '<' to the next '>', is removed first; the expression is static, so it is
    // compiled once for all calls.
    static const QRegularExpression balise(QStringLiteral("<[^>]*>"));
    html.remove(balise);
    // Entities are decoded only after the tags are gone, and &amp; last: "&amp;lt;" holds no
    // "&lt;" for the earlier pass and ends as the literal "&lt;", not "<".
    html.replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    // Leading and trailing whitespace, such as indentation tabs, is dropped.
    return html.trimmed();
}

// The rows of the table that follows the first line holding titre, each as
// the cells' HTML (the program writes one cell a line).
QList<QStringList> RangsHtml(const QString& html, const QString& titre)
{
    // An empty list means that the title, or a complete table after it, was not found.
    QList<QStringList> rangs;
    const int t = int(html.indexOf(titre));
    if (t < 0)
        return rangs;
    // The table taken is the first one that starts after the title, and its end is the first
    // closing tag after that start.
    const int debut = int(html.indexOf(QStringLiteral("<table"), t));
    const int fin = int(html.indexOf(QStringLiteral("</table>"), debut));
    if (debut < 0 || fin < 0)
        return rangs;
    // The table is cut into CRLF lines: a line that is exactly a tab and <tr> opens a row, each
    // line beginning with <td adds a cell to the latest row, and cells before any row are dropped.
    // The header row counts too, so row 0 holds the column titles.
    for (const QString& l : html.mid(debut, fin - debut).split(QStringLiteral("\r\n"))) {
        if (l == QLatin1String("\t<tr>"))
            rangs.append(QStringList());
        else if (l.startsWith(QLatin1String("<td")) && !rangs.isEmpty())
            rangs.last().append(l);
    }
    return rangs;
}

// The same as the text a reader sees.
QList<QStringList> Rangs(const QString& html, const QString& titre)
{
    // Each cell's HTML is replaced by its visible text through Texte.
    QList<QStringList> r = RangsHtml(html, titre);
    for (QStringList& rang : r)
        for (QString& c : rang)
            c = Texte(c);
    return r;
}

// Collects column i of every row; value() gives an empty string for a row shorter than i + 1
// cells.
QStringList Colonne(const QList<QStringList>& rangs, int i)
{
    QStringList l;
    for (const QStringList& r : rangs)
        l << r.value(i);
    return l;
}

// A centred line of the document: its text alone on its line.
bool Ligne(const QString& html, const QString& texte)
{
    // True when texte begins a CRLF line and is followed at once by </div>, so a text that is only
    // part of a longer line does not match.
    return html.contains(QStringLiteral("\r\n") + texte + QStringLiteral("</div>"));
}

// Captions of the two apiaries' tables as they appear in the HTML, with the quotes escaped as
// &quot;.
const QString TableBois = QStringLiteral("Rucher &quot;Bois&quot;");
const QString TablePre = QStringLiteral("Rucher &quot;Pré&quot;");

} // namespace

class TestHivernage : public QObject {
    Q_OBJECT
private slots:
    // The rows show that the result is "-" whenever there are no colonies, that no percentage
    // follows 0 deaths or a single colony, that 0 and 1 take the singular, and that the percentage
    // is cut, not rounded: 2 of 3 gives 66%.
    void mortalite_data()
    {
        QTest::addColumn<int>("morts");
        QTest::addColumn<int>("colonies");
        QTest::addColumn<QString>("texte");
        QTest::newRow("une sur dix") << 1 << 10 << "1 morte sur 10 soit 10%";
        QTest::newRow("aucune colonie") << 0 << 0 << "-";
        QTest::newRow("morts sans colonie") << 3 << 0 << "-";
        QTest::newRow("aucune morte") << 0 << 10 << "0 morte sur 10";
        QTest::newRow("pluriel") << 2 << 10 << "2 mortes sur 10 soit 20%";
        QTest::newRow("pourcentage entier") << 2 << 3 << "2 mortes sur 3 soit 66%";
        QTest::newRow("un tiers") << 1 << 3 << "1 morte sur 3 soit 33%";
        QTest::newRow("toutes") << 10 << 10 << "10 mortes sur 10 soit 100%";
        QTest::newRow("une seule colonie") << 1 << 1 << "1 morte sur 1";
    }
    void mortalite()
    {
        QFETCH(int, morts);
        QFETCH(int, colonies);
        QFETCH(QString, texte);
        QCOMPARE(THivernage::Mortalite(morts, colonies), texte);
    }

    // Kilograms keep at least one decimal (2 gives "2,0", 1.25 gives "1,3", 0.04 keeps "0,04"),
    // litres drop trailing zeros, and the parts are joined by " et " in the order kg, light,
    // heavy; with all three at zero a row shows "-" but the totals show "0 kg , 0 litre".
    void nour_data()
    {
        QTest::addColumn<double>("kg");
        QTest::addColumn<double>("leger");
        QTest::addColumn<double>("lourd");
        QTest::addColumn<bool>("totaux");
        QTest::addColumn<QString>("texte");
        QTest::newRow("rien") << 0.0 << 0.0 << 0.0 << false << "-";
        QTest::newRow("rien aux totaux") << 0.0 << 0.0 << 0.0 << true << "0 kg , 0 litre";
        QTest::newRow("kg, une décimale") << 2.5 << 0.0 << 0.0 << false << "2,5 kg";
        QTest::newRow("kg entiers") << 2.0 << 0.0 << 0.0 << false << "2,0 kg";
        QTest::newRow("kg arrondis") << 1.25 << 0.0 << 0.0 << false << "1,3 kg";
        QTest::newRow("quelques grammes") << 0.04 << 0.0 << 0.0 << false << "0,04 kg";
        QTest::newRow("sirop léger seul") << 0.0 << 3.0 << 0.0 << false << "3 l sirop léger";
        QTest::newRow("sirop lourd seul") << 0.0 << 0.0 << 1.5 << true << "1,5 l sirop lourd";
        QTest::newRow("deux sirops") << 0.0 << 2.5 << 1.0 << false << "2,5 l sirop léger et 1 l sirop lourd";
        QTest::newRow("les trois") << 4.0 << 2.0 << 1.5 << false << "4,0 kg et 2 l sirop léger et 1,5 l sirop lourd";
        QTest::newRow("kg et sirop lourd") << 3.5 << 0.0 << 0.75 << true << "3,5 kg et 0,75 l sirop lourd";
    }
    void nour()
    {
        QFETCH(double, kg);
        QFETCH(double, leger);
        QFETCH(double, lourd);
        QFETCH(bool, totaux);
        QFETCH(QString, texte);
        QCOMPARE(THivernage::Nour(kg, leger, lourd, totaux), texte);
    }

    // The recapitulation drops ",0" of whole numbers only.
    void aliments_data()
    {
        QTest::addColumn<double>("kg");
        QTest::addColumn<double>("leger");
        QTest::addColumn<double>("lourd");
        QTest::addColumn<QString>("texte");
        QTest::newRow("rien") << 0.0 << 0.0 << 0.0 << "0 kg , 0 litre";
        QTest::newRow("kg entiers") << 4.0 << 9.0 << 1.5 << "4 kg et 9 l sirop léger et 1,5 l sirop lourd";
        QTest::newRow("décimales gardées") << 10.0 << 1.05 << 0.0 << "10 kg et 1,05 l sirop léger";
        QTest::newRow("kg décimaux") << 2.5 << 0.0 << 2.0 << "2,5 kg et 2 l sirop lourd";
    }
    // The three totals fields are set directly on a fresh report, so Aliments is checked without
    // reading any data.
    void aliments()
    {
        QFETCH(double, kg);
        QFETCH(double, leger);
        QFETCH(double, lourd);
        QFETCH(QString, texte);
        THivernage h;
        h.gtNrk = kg;
        h.gtNrl = leger;
        h.gtNrd = lourd;
        QCOMPARE(h.Aliments(), texte);
    }

    // Each row gives the configured start and end as day codes, today, then the expected bounds,
    // the years' label and whether the winter is still under way.
    void periode_data()
    {
        QTest::addColumn<int>("debut");
        QTest::addColumn<int>("fin");
        QTest::addColumn<int>("jour");
        QTest::addColumn<int>("du");
        QTest::addColumn<int>("au");
        QTest::addColumn<QString>("annees");
        QTest::addColumn<bool>("provisoire");
        // A day code packs month and day as month << 5 | day: 1 November is 11 * 32 + 1 = 353 and
        // 15 March is 3 * 32 + 15 = 111.
        const int nov1 = 11 << 5 | 1, mars15 = 3 << 5 | 15, jan1 = 1 << 5 | 1, mars31 = 3 << 5 | 31;
        // On 15 June the last completed winter is given, 1 November 2024 to 15 March 2025, and it
        // is no longer provisional.
        QTest::newRow("été: l'hiver passé") << nov1 << mars15 << int(J(2025, 6, 15)) << int(J(2024, 11, 1))
                                              << int(J(2025, 3, 15)) << "2024 - 2025" << false;
        QTest::newRow("fin d'hiver") << nov1 << mars15 << int(J(2025, 3, 1)) << int(J(2024, 11, 1))
                                      << int(J(2025, 3, 15)) << "2024 - 2025" << true;
        // The end day is inclusive: on 15 March the winter is still provisional, on the 16th it is
        // not.
        QTest::newRow("dernier jour") << nov1 << mars15 << int(J(2025, 3, 15)) << int(J(2024, 11, 1))
                                       << int(J(2025, 3, 15)) << "2024 - 2025" << true;
        QTest::newRow("lendemain") << nov1 << mars15 << int(J(2025, 3, 16)) << int(J(2024, 11, 1))
                                    << int(J(2025, 3, 15)) << "2024 - 2025" << false;
        // From its start day on, the period moves to the winter that begins this year.
        QTest::newRow("premier jour") << nov1 << mars15 << int(J(2025, 11, 1)) << int(J(2025, 11, 1))
                                       << int(J(2026, 3, 15)) << "2025 - 2026" << true;
        QTest::newRow("décembre") << nov1 << mars15 << int(J(2025, 12, 20)) << int(J(2025, 11, 1))
                                   << int(J(2026, 3, 15)) << "2025 - 2026" << true;
        // A period inside one calendar year is labelled with that single year.
        QTest::newRow("une année, finie") << jan1 << mars31 << int(J(2025, 6, 15)) << int(J(2025, 1, 1))
                                           << int(J(2025, 3, 31)) << "2025" << false;
        QTest::newRow("une année, en cours") << jan1 << mars31 << int(J(2025, 2, 10)) << int(J(2025, 1, 1))
                                              << int(J(2025, 3, 31)) << "2025" << true;
        // A start of 0 and an end in month 13 give the same bounds as 1 November and 15 March.
        QTest::newRow("codes sans jour") << 0 << (13 << 5 | 1) << int(J(2025, 6, 15)) << int(J(2024, 11, 1))
                                          << int(J(2025, 3, 15)) << "2024 - 2025" << false;
    }
    void periode()
    {
        QFETCH(int, debut);
        QFETCH(int, fin);
        QFETCH(int, jour);
        QFETCH(int, du);
        QFETCH(int, au);
        QFETCH(QString, annees);
        QFETCH(bool, provisoire);
        // PeriodeHiver takes the two day codes and today; DeuxAns must agree with a label that
        // holds a dash, that is a period over the new year.
        const TPeriodeHiver p = PeriodeHiver(quint16(debut), quint16(fin), TJourDate(jour));
        QCOMPARE(int(p.Debut), du);
        QCOMPARE(int(p.Fin), au);
        QCOMPARE(p.Annees(), annees);
        QCOMPARE(p.DeuxAns, annees.contains(QLatin1Char('-')));
        QCOMPARE(p.Provisoire, provisoire);
    }

    // The whole exploitation after the winter: every row, every total.
    void toutLeRucher()
    {
        ExploitationTest ex;
        QVERIFY(ex.prete());
        // The farm name carries < and >, which must come out escaped as &lt; and &gt; in the
        // heading.
        TS().NomExploitation = QStringLiteral("Miellerie <des> Bois");
        Hiver();
        THivernage h;
        QVERIFY(h.Go());
        const QString html = h.sWb.Text();
        QVERIFY(html.contains(QStringLiteral("<title>Tavorin - Bilan hiver</title>")));
        QVERIFY(Ligne(html, QStringLiteral("Tavorin - Bilan d'hivernage construit le 15/6/2025")));
        QVERIFY(html.contains(QStringLiteral("Miellerie &lt;des&gt; Bois")));
        QVERIFY(Ligne(html, QStringLiteral("Hivernage 2024 - 2025")));
        QVERIFY(Ligne(html, QStringLiteral("2 ruchers")));
        QVERIFY(Ligne(html, QStringLiteral("( du 1/11/2024 au 15/3/2025 )")));

        // The Bois table as visible text, one list of cells per row, row 0 being the header.
        const QList<QStringList> bois = Rangs(html, TableBois);
        QCOMPARE(bois.value(0), QStringList({QStringLiteral("Colonie"), QStringLiteral("Nourriture"),
                                             QStringLiteral("Chute de varroas"), QStringLiteral("Arrêt traitement"),
                                             QStringLiteral("Constat mortalité")}));
        // The apiary's hives in its own order, then its "Mortes" (R02
        // already listed), then last year's composition and last year's
        // dead colonies.
        QCOMPARE(Colonne(bois, 0), QStringList({QStringLiteral("Colonie"), QStringLiteral("R04"), QStringLiteral("R03"),
                                                QStringLiteral("R02"), QStringLiteral("R13"), QStringLiteral("R11"),
                                                QStringLiteral("R01"), QStringLiteral("Totaux")}));
        // R02's November feeding comes from last year's archive.
        QCOMPARE(bois.at(3), QStringList({QStringLiteral("R02"), QStringLiteral("3 l sirop léger"),
                                          QStringLiteral("du 5/3/2025 au 12/3/2025 : 30"), QStringLiteral("-"),
                                          QStringLiteral("-")}));
        // R03's feeding is summed by kind: 4 kg, 2 l of light syrup and 1.5 l of heavy syrup.
        QCOMPARE(bois.at(2), QStringList({QStringLiteral("R03"),
                                          QStringLiteral("4,0 kg et 2 l sirop léger et 1,5 l sirop lourd"),
                                          QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-")}));
        // R04 lists both treatment dates; the second is the stop, struck through in the markup
        // checked below.
        QCOMPARE(bois.at(1), QStringList({QStringLiteral("R04"), QStringLiteral("-"), QStringLiteral("-"),
                                          QStringLiteral("15/1/2025, 15/2/2025"), QStringLiteral("-")}));
        // R13's leaving the apiary fills the last column without being counted among the dead.
        QCOMPARE(bois.at(4), QStringList({QStringLiteral("R13"), QStringLiteral("-"), QStringLiteral("-"),
                                          QStringLiteral("-"), QStringLiteral("25/2/2025 (Sortie du rucher)")}));
        QCOMPARE(bois.at(5), QStringList({QStringLiteral("R11"), QStringLiteral("-"),
                                          QStringLiteral("le 1/12/2024 : 12"), QStringLiteral("-"),
                                          QStringLiteral("-")}));
        QCOMPARE(bois.at(6), QStringList({QStringLiteral("R01"), QStringLiteral("-"), QStringLiteral("-"),
                                          QStringLiteral("-"), QStringLiteral("10/12/2024 (Famine)")}));
        // The totals add up the rows: light syrup, 3 l from R02 plus 2 l from R03, makes 5 l; 30 +
        // 12 varroas make 42 over 2 tests; only R01 counts as dead, 1 of 10.
        QCOMPARE(bois.at(7), QStringList({QStringLiteral("Totaux"),
                                          QStringLiteral("4,0 kg et 5 l sirop léger et 1,5 l sirop lourd"),
                                          QStringLiteral("42 var. en 2 tests"), QStringLiteral("1 arrêt , 1 trait."),
                                          QStringLiteral("1 morte sur 10 soit 10%")}));
        // R02's cause in the "Mortes" file is not counted (listed once).
        QVERIFY(!html.contains(QStringLiteral("Maladie")));

        // The markup of the cells: highlighted dates, bold count, the stop
        // struck through, the dead colony's name on black.
        const QList<QStringList> bruts = RangsHtml(html, TableBois);
        // The highlight span that wraps each date in the varroa and treatment cells.
        const QString surligne = QStringLiteral("<span style=\"color: rgb(0, 0, 153); background-color: rgb(204, 204, 255);\">");
        QVERIFY2(bruts.at(3).at(2).contains(QStringLiteral("du ") + surligne + QStringLiteral("5/3/2025</span> au ") +
                                            surligne + QStringLiteral("12/3/2025</span> : <span style=\"font-weight: bold;\">30</span>")),
                 qPrintable(bruts.at(3).at(2)));
        QVERIFY2(bruts.at(1).at(3).contains(surligne + QStringLiteral("15/1/2025</span>,")), qPrintable(bruts.at(1).at(3)));
        QVERIFY2(bruts.at(1).at(3).contains(QStringLiteral("<span style=\"text-decoration: line-through;\">15/2/2025</span>")),
                 qPrintable(bruts.at(1).at(3)));
        // Row 6 is R01, the dead colony, whose name cell takes the dark background; row 1, R04, is
        // green; the totals row is grey with red text.
        QVERIFY2(bruts.at(6).at(0).contains(QStringLiteral("background-color: rgb(1, 0, 0)")), qPrintable(bruts.at(6).at(0)));
        QVERIFY2(bruts.at(1).at(0).contains(QStringLiteral("background-color: rgb(0, 255, 0)")), qPrintable(bruts.at(1).at(0)));
        QVERIFY(bruts.at(7).at(0).contains(QStringLiteral("background-color: rgb(204, 204, 204); color: rgb(255, 0, 0)")));

        // No colony left: its mortality is "-".
        const QList<QStringList> pre = Rangs(html, TablePre);
        // Pré has only its header, P09 and its totals row.
        QCOMPARE(pre.size(), 3);
        QCOMPARE(pre.at(1), QStringList({QStringLiteral("P09"), QStringLiteral("4 l sirop léger"), QStringLiteral("-"),
                                         QStringLiteral("-"), QStringLiteral("20/1/2025 (Sortie du rucher)")}));
        // With no colony counted here, the totals show zero counts and "-" for mortality.
        QCOMPARE(pre.at(2), QStringList({QStringLiteral("Totaux"), QStringLiteral("4 l sirop léger"),
                                         QStringLiteral("0 var. en 0 test"), QStringLiteral("0 arrêt , 0 trait."),
                                         QStringLiteral("-")}));

        QVERIFY(Ligne(html, QStringLiteral("Récapitulatif pour 10 colonies hivernées")));
        // The recapitulation adds both apiaries: 5 l of light syrup from Bois plus 4 l from Pré
        // make 9 l, and the whole kilograms lose their ",0".
        const QList<QStringList> recap = Rangs(html, QStringLiteral("Récapitulatif pour"));
        QCOMPARE(recap, QList<QStringList>({{QStringLiteral("Aliments: 4 kg et 9 l sirop léger et 1,5 l sirop lourd"),
                                             QStringLiteral("1 traitement"), QStringLiteral("1 morte sur 10 soit 10%")}}));
        // gtTrait is 1 although R04 lists two dates, matching the single treatment in the Bois
        // totals.
        QCOMPARE(h.gtRuches, 10);
        QCOMPARE(h.gtMorts, 1);
        QCOMPARE(h.gtTrait, 1);
    }

    // The period decides the visits, the files read and the wording.
    void selonLaPeriode_data()
    {
        QTest::addColumn<int>("debut");
        QTest::addColumn<int>("fin");
        QTest::addColumn<int>("jour");
        QTest::addColumn<QString>("entete");
        QTest::addColumn<QStringList>("ruches");   // rows of "Bois", totals included
        QTest::addColumn<QString>("mortalite");     // of "Bois", empty without totals
        const int nov1 = 11 << 5 | 1, mars15 = 3 << 5 | 15;
        QTest::newRow("hiver en cours") << nov1 << mars15 << int(J(2025, 3, 1))
                                        << "Tavorin - Bilan provisoire d'hivernage construit le 1/3/2025"
                                        << QStringList({"R04", "R03", "R02", "R13", "R11", "R01", "Totaux"})
                                        << "1 morte sur 10 soit 10%";
        // The winter begun this year: last year's files are not read and no
        // visit of the fixture falls in it.
        QTest::newRow("hiver suivant") << nov1 << mars15 << int(J(2025, 12, 20))
                                       << "Tavorin - Bilan provisoire d'hivernage construit le 20/12/2025"
                                       << QStringList() << QString();
        // Within one year: 1 January to 31 March 2025, last year not read.
        QTest::newRow("une année") << (1 << 5 | 1) << (3 << 5 | 31) << int(J(2025, 6, 15))
                                   << "Tavorin - Bilan d'hivernage construit le 15/6/2025"
                                   << QStringList({"R04", "R03", "R02", "R13", "Totaux"}) << "0 morte sur 9";
    }
    // Each row rebuilds the report under its own date and winter bounds, then checks the heading
    // line and the Bois rows.
    void selonLaPeriode()
    {
        QFETCH(int, debut);
        QFETCH(int, fin);
        QFETCH(int, jour);
        QFETCH(QString, entete);
        QFETCH(QStringList, ruches);
        QFETCH(QString, mortalite);
        ExploitationTest ex;
        QVERIFY(ex.prete());
        Hiver();
        // The day code is unpacked as years since 2000 above bit 9, month in bits 5 to 8 and day
        // in the low 5 bits, so 12897 gives 2025, month 3, day 1.
        FixeDate(2000 + (jour >> 9), jour >> 5 & 0xF, jour & 0x1F);
        // The winter bounds are set after the fixture and the date, before Go builds the report.
        TS().DebutHiver = quint16(debut);
        TS().FinHiver = quint16(fin);
        THivernage h;
        QVERIFY(h.Go());
        const QString html = h.sWb.Text();
        QVERIFY2(Ligne(html, entete), qPrintable(entete));
        // An empty expected list marks the case where no visit falls in the period, so no table is
        // written.
        if (ruches.isEmpty()) {
            // Empty tables give way to their message; the recapitulation
            // still counts the colonies.
            QVERIFY(html.contains(QStringLiteral("Rien pour le rucher &quot;Bois&quot;")));
            QVERIFY(html.contains(QStringLiteral("Rien pour le rucher &quot;Pré&quot;")));
            // With no table there are no column titles, so "Constat mortalité" does not appear at
            // all.
            QVERIFY(!html.contains(QStringLiteral("Constat mortalité")));
            QCOMPARE(Rangs(html, QStringLiteral("Récapitulatif pour 9 colonies hivernées")),
                     QList<QStringList>({{QStringLiteral("Aliments: 0 kg , 0 litre"), QStringLiteral("0 traitement"),
                                          QStringLiteral("0 morte sur 9")}}));
            return;
        }
        const QList<QStringList> bois = Rangs(html, TableBois);
        // mid(1) skips the header cell, so only the hive names and Totaux are compared.
        QCOMPARE(Colonne(bois, 0).mid(1), ruches);
        QCOMPARE(bois.last().value(4), mortalite);
    }

    // One apiary: its name instead of the year and count, no heading table
    // and no recapitulation; an apiary that does not exist is refused.
    void unRucher()
    {
        ExploitationTest ex;
        QVERIFY(ex.prete());
        Hiver();
        THivernage h;
        QVERIFY(h.Go(QStringLiteral("Pré")));
        const QString html = h.sWb.Text();
        QVERIFY(Ligne(html, QStringLiteral("Pré")));
        QVERIFY(!html.contains(QStringLiteral("Hivernage 2024")));
        QVERIFY(!html.contains(QStringLiteral("Récapitulatif")));
        QVERIFY(!html.contains(QStringLiteral("Bois")));
        // Without the heading table, the first table after "( du " is Pré's own.
        QCOMPARE(Colonne(Rangs(html, QStringLiteral("( du ")), 0),
                 QStringList({QStringLiteral("Colonie"), QStringLiteral("P09"), QStringLiteral("Totaux")}));
        // Ruchers holds only the apiary asked for.
        QCOMPARE(h.Ruchers.size(), 1);

        // The dialogue is set up here to record the refusal, whose message names the apiary and
        // the year 2025.
        ScriptedDialogue ui;
        QVERIFY(!h.Go(QStringLiteral("Champ")));
        QCOMPARE(ui.dernierTexte(), QStringLiteral("Le rucher \"Champ\" n'existe pas en 2025."));

        // The user cancels the saving of the open apiaries: nothing built.
        h.SauverAvant = [] { return false; };
        const QString avant = h.sWb.Text();
        QVERIFY(!h.Go());
        QCOMPARE(h.sWb.Text(), avant);
    }

    // Runs the command entry point on the fixture folder and checks the JSON it writes, first for
    // the whole exploitation, then for one apiary.
    void commande()
    {
        ExploitationTest ex;
        QVERIFY(ex.prete());
        Hiver();
        QString sortie, erreurs;
        QTextStream out(&sortie), err(&erreurs);
        // The command takes --data and --date as option pairs, writes JSON to out and returns 0 on
        // success.
        QCOMPARE(CommandeHivernage({QStringLiteral("--data"), RacineDonnees(), QStringLiteral("--date"),
                                    QStringLiteral("15/06/2025")},
                                   ex.chemin(QStringLiteral("prog/Exe")), out, err),
                 0);
        QVERIFY(erreurs.isEmpty());
        QJsonParseError e;
        const QJsonObject o = QJsonDocument::fromJson(sortie.toUtf8(), &e).object();
        // The output must parse as one JSON object; e records any parse error.
        QCOMPARE(e.error, QJsonParseError::NoError);
        const QJsonObject periode = o.value(QStringLiteral("periode")).toObject();
        QCOMPARE(periode.value(QStringLiteral("debut")).toString(), QStringLiteral("1/11/2024"));
        QCOMPARE(periode.value(QStringLiteral("fin")).toString(), QStringLiteral("15/3/2025"));
        QCOMPARE(periode.value(QStringLiteral("annees")).toString(), QStringLiteral("2024 - 2025"));
        // toBool(true) defaults to true, so a missing key fails the check just as a true value
        // would.
        QCOMPARE(periode.value(QStringLiteral("provisoire")).toBool(true), false);
        const QJsonArray ruchers = o.value(QStringLiteral("ruchers")).toArray();
        QCOMPARE(ruchers.size(), 2);
        const QJsonObject bois = ruchers.at(0).toObject();
        QCOMPARE(bois.value(QStringLiteral("nom")).toString(), QStringLiteral("Bois"));
        QCOMPARE(bois.value(QStringLiteral("colonies")).toInt(), 10);
        QStringList noms;
        // noms keeps the row order, while lignes indexes the rows by hive name.
        QMap<QString, QJsonObject> lignes;
        for (const QJsonValue& v : bois.value(QStringLiteral("lignes")).toArray()) {
            noms << v.toObject().value(QStringLiteral("ruche")).toString();
            lignes[noms.last()] = v.toObject();
        }
        QCOMPARE(noms, QStringList({"R04", "R03", "R02", "R13", "R11", "R01"}));
        const QJsonObject compte = lignes["R02"].value(QStringLiteral("comptages")).toArray().at(0).toObject();
        QCOMPARE(compte.value(QStringLiteral("du")).toString(), QStringLiteral("5/3/2025"));
        QCOMPARE(compte.value(QStringLiteral("au")).toString(), QStringLiteral("12/3/2025"));
        QCOMPARE(compte.value(QStringLiteral("varroas")).toInt(), 30);
        QCOMPARE(lignes["R03"].value(QStringLiteral("nourriture")).toString(),
                 QStringLiteral("4,0 kg et 2 l sirop léger et 1,5 l sirop lourd"));
        QCOMPARE(lignes["R03"].value(QStringLiteral("kg")).toDouble(), 4.0);
        const QJsonArray traitements = lignes["R04"].value(QStringLiteral("traitements")).toArray();
        QCOMPARE(traitements.size(), 2);
        // Each treatment is an object with its date and an arret flag; only the second one, 15
        // February, is the stop.
        QCOMPARE(traitements.at(0).toObject().value(QStringLiteral("arret")).toBool(true), false);
        QCOMPARE(traitements.at(1).toObject().value(QStringLiteral("date")).toString(), QStringLiteral("15/2/2025"));
        QCOMPARE(traitements.at(1).toObject().value(QStringLiteral("arret")).toBool(), true);
        QCOMPARE(lignes["R01"].value(QStringLiteral("constat")).toString(), QStringLiteral("10/12/2024 (Famine)"));
        QCOMPARE(lignes["R01"].value(QStringLiteral("morte")).toBool(), true);
        // R13 has a finding, but morte is false and origine names the Mortes file it came from;
        // R02's cause is not repeated, so its constat is null.
        QCOMPARE(lignes["R13"].value(QStringLiteral("morte")).toBool(true), false);
        QCOMPARE(lignes["R13"].value(QStringLiteral("origine")).toString(), QStringLiteral("Mortes"));
        QVERIFY(lignes["R02"].value(QStringLiteral("constat")).isNull());
        const QJsonObject totaux = bois.value(QStringLiteral("totaux")).toObject();
        QCOMPARE(totaux.value(QStringLiteral("mortalite")).toString(), QStringLiteral("1 morte sur 10 soit 10%"));
        QCOMPARE(totaux.value(QStringLiteral("varroas")).toInt(), 42);
        QCOMPARE(totaux.value(QStringLiteral("tests")).toInt(), 2);
        QCOMPARE(ruchers.at(1).toObject().value(QStringLiteral("totaux")).toObject().value(QStringLiteral("mortalite")).toString(),
                 QStringLiteral("-"));
        const QJsonObject recap = o.value(QStringLiteral("recapitulatif")).toObject();
        QCOMPARE(recap.value(QStringLiteral("colonies")).toInt(), 10);
        QCOMPARE(recap.value(QStringLiteral("aliments")).toString(), QStringLiteral("4 kg et 9 l sirop léger et 1,5 l sirop lourd"));
        QCOMPARE(recap.value(QStringLiteral("traitements")).toInt(), 1);

        // One apiary, while its winter is not over.
        sortie.clear();
        QCOMPARE(CommandeHivernage({QStringLiteral("--date"), QStringLiteral("1/3/2025"), QStringLiteral("Pré"),
                                    QStringLiteral("--data"), RacineDonnees()},
                                   ex.chemin(QStringLiteral("prog/Exe")), out, err),
                 0);
        const QJsonObject un = QJsonDocument::fromJson(sortie.toUtf8()).object();
        QCOMPARE(un.value(QStringLiteral("periode")).toObject().value(QStringLiteral("provisoire")).toBool(), true);
        QCOMPARE(un.value(QStringLiteral("tous")).toBool(true), false);
        QCOMPARE(un.value(QStringLiteral("ruchers")).toArray().size(), 1);
        QCOMPARE(un.value(QStringLiteral("ruchers")).toArray().at(0).toObject().value(QStringLiteral("nom")).toString(),
                 QStringLiteral("Pré"));
    }

    // Each row gives the arguments and the one error line expected, always prefixed "tavorin
    // hivernage: ".
    void commandeRefusee_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("erreur");
        QTest::newRow("option inconnue") << QStringList{"--rucher", "Bois"} << "tavorin hivernage: option inconnue --rucher";
        QTest::newRow("date sans valeur") << QStringList{"--date"} << "tavorin hivernage: --date attend une valeur";
        // 31 February is refused as an impossible date.
        QTest::newRow("date impossible") << QStringList{"--date", "31/02/2025"} << "tavorin hivernage: date invalide 31/02/2025";
        QTest::newRow("deux ruchers") << QStringList{"Bois", "Pré"} << "tavorin hivernage: argument en trop Pré";
        // A name that holds a path is refused before any lookup.
        QTest::newRow("chemin") << QStringList{"../Bois"} << "tavorin hivernage: nom de rucher invalide";
        QTest::newRow("rucher inconnu") << QStringList{"Champ"} << "tavorin hivernage: rucher introuvable en 2025 : Champ";
        QTest::newRow("dossier absent") << QStringList{"--data", "/nulle/part/tavorin"}
                                        << "tavorin hivernage: dossier introuvable /nulle/part/tavorin";
    }
    void commandeRefusee()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, erreur);
        ExploitationTest ex;
        QVERIFY(ex.prete());
        Hiver();
        // The fixture folder is put first unless the row gives its own, so each refusal comes from
        // the listed argument alone.
        if (!args.contains(QStringLiteral("--data")))
            args = QStringList{QStringLiteral("--data"), RacineDonnees()} + args;
        QString sortie, erreurs;
        QTextStream out(&sortie), err(&erreurs);
        // A refusal returns 1 and writes nothing to out.
        QCOMPARE(CommandeHivernage(args, ex.chemin(QStringLiteral("prog/Exe")), out, err), 1);
        // err is flushed so that its buffered text reaches erreurs before the comparison.
        err.flush();
        QVERIFY(sortie.isEmpty());
        QCOMPARE(erreurs, erreur + QLatin1Char('\n'));
    }
};

TAVORIN_TEST(TestHivernage)
#include "TestHivernage.moc"
