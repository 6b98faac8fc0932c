// The varroa population of a year: the phases of the daily factor, the
// events and their effects, the verdict, and the "tavorin varroa" command.
#include "TestRegistry.h"
#include "graphs/CommandeVarroa.h"
#include "graphs/VarroaModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTextStream>

#include <cmath>

namespace {

// Dates pack the month shifted left by five bits with the day in the low bits. For example, 11 <<
// 5 | 1 is 353, which the command prints as "01/11", and 3 << 5 | 15 is 111, "15/03".
constexpr quint16 k1Nov = 11 << 5 | 1;
constexpr quint16 k15Mars = 3 << 5 | 15;

// Starts from the automatic events for the winter dates, then overwrites entries by calendar
// index, with 0 to 364 as January 1 to December 31. A code of 0 clears an automatic event, as in
// commandeCsv.
VarroaResultat Lance(int m0, const QList<QPair<int, int>>& evs = {}, int var0 = 10,
                     quint16 debut = k1Nov, quint16 fin = k15Mars)
{
    VarroaEvenements ev = VarroaEvenementsAuto(debut, fin);
    for (const auto& [index, code] : evs)
        ev[size_t(index)] = quint8(code);
    return VarroaModel(m0, var0, ev, debut, fin);
}

// Relative tolerance, except when |b| is below 1, where it is absolute. For example, with b =
// 0.995 and tol = 1e-5, a and b may differ by at most 1e-5.
bool Proche(double a, double b, double tol = 1e-4) { return std::fabs(a - b) <= tol * std::max(1.0, std::fabs(b)); }

struct Sortie {
    int code;
    QString out, err;
};

// Runs the command with its output and errors captured in strings. The flushes are needed because
// QTextStream buffers until then.
Sortie Commande(const QStringList& args)
{
    QString out, err;
    QTextStream o(&out), e(&err);
    const int code = CommandeVarroa(args, o, e);
    o.flush();
    e.flush();
    return {code, out, err};
}

} // namespace

class TestVarroaModel : public QObject {
    Q_OBJECT
private slots:
    void evenementsAutomatiques_data()
    {
        QTest::addColumn<int>("debut");
        QTest::addColumn<int>("fin");
        QTest::addColumn<int>("reprise");  // calendar index of code 1, -1 none
        QTest::addColumn<int>("arret");    // calendar index of code 2, -1 none
        // With the usual dates, resumption is at index 57 (27/02), 16 days before 15 March at
        // index 73. The stop is at index 303 (31/10), the day before the 1 November start at 304.
        QTest::newRow("usual dates") << int(k1Nov) << int(k15Mars) << 57 << 303;
        QTest::newRow("end in the first 16 days") << int(k1Nov) << int(1 << 5 | 10) << 8 << 303;
        // A start set to 0 means unset. With it, or with an end on 1 January, no event is placed
        // at all.
        QTest::newRow("end on 1 January, start unset") << 0 << int(1 << 5 | 1) << -1 << -1;
        QTest::newRow("both unset") << 0 << 0 << -1 << -1;
    }
    void evenementsAutomatiques()
    {
        QFETCH(int, debut);
        QFETCH(int, fin);
        QFETCH(int, reprise);
        QFETCH(int, arret);
        const VarroaEvenements ev = VarroaEvenementsAuto(quint16(debut), quint16(fin));
        QList<QPair<int, int>> places;
        // Collects every nonzero code of the year by index, so an extra or misplaced event also
        // makes the comparison fail.
        for (int i = 0; i < 365; ++i)
            if (ev[size_t(i)])
                places.append({i, ev[size_t(i)]});
        QList<QPair<int, int>> attendus;
        if (reprise >= 0) attendus.append({reprise, 1});
        if (arret >= 0) attendus.append({arret, 2});
        std::sort(attendus.begin(), attendus.end());
        QCOMPARE(places, attendus);
    }

    void correspondanceDesJours()
    {
        // VarroaJ0 gives the calendar index of the first day of month m, counting from 0. February
        // is 31, and December is 334.
        QCOMPARE(VarroaJ0(0), 0);
        QCOMPARE(VarroaJ0(1), 31);
        QCOMPARE(VarroaJ0(11), 334);
        // Day 1 of a January start is 1 January; day 365 of a February
        // start is 31 January of the next year; a remainder 0 is 31 December.
        QCOMPARE(VarroaIndex(1, 0), 0);
        QCOMPARE(VarroaIndex(365, 0), 364);
        QCOMPARE(VarroaIndex(365, 31), 30);
        QCOMPARE(VarroaIndex(334, 31), 364);
        // DateIndex formats an index as day/month: 57 is 27/02, and 364 is 31/12.
        QCOMPARE(DateIndex(57), QStringLiteral("27/02"));
        QCOMPARE(DateIndex(364), QStringLiteral("31/12"));
        // An end of 15 March gives a default start month of 1 (February), and an end of 20 January
        // gives 11 (December).
        QCOMPARE(VarroaM0Defaut(k15Mars), 1);
        QCOMPARE(VarroaM0Defaut(1 << 5 | 20), 11);
    }

    // A February start: 0.995 until the resumption of laying (27/02, day 27),
    // rising by 0.001 a day to 1.02 on its 26th day, 1.02 until the stop
    // (31/10, day 273), falling by 0.0015 a day to 0.99 on its 21st day.
    void phasesDuFacteur_data()
    {
        // The days follow from J0 = 31. Resumption at index 57 is day 57 − 31 + 1 = 27, and the
        // stop at 303 is day 273. On day 51, 0.995 + 25 × 0.001 = 1.020; on day 292, 1.02 − 20 ×
        // 0.0015 = 0.99.
        QTest::addColumn<int>("jour");
        QTest::addColumn<double>("F");
        QTest::newRow("first day") << 1 << 0.995;
        QTest::newRow("day before resumption") << 26 << 0.995;
        QTest::newRow("resumption") << 27 << 0.996;
        QTest::newRow("25th day of resumption") << 51 << 1.020;
        QTest::newRow("26th day of resumption") << 52 << 1.02;
        QTest::newRow("summer") << 200 << 1.02;
        QTest::newRow("stop") << 273 << 1.0185;
        QTest::newRow("20th day of stop") << 292 << 0.99;
        QTest::newRow("21st day of stop") << 293 << 0.99;
        QTest::newRow("last day") << 365 << 0.99;
    }
    void phasesDuFacteur()
    {
        QFETCH(int, jour);
        QFETCH(double, F);
        const VarroaResultat r = Lance(1);
        QCOMPARE(r.J0, 31);
        const VarroaJour& j = r.jours[size_t(jour - 1)];
        QCOMPARE(j.jour, jour);
        QVERIFY2(Proche(j.F, F, 1e-5), qPrintable(QString::number(j.F, 'g', 9)));
        // The level before day 1 is 1.0, which is var0 10 divided by 10. Each day multiplies the
        // day before by that day's factor.
        const float avant = jour == 1 ? 1.0f : r.jours[size_t(jour - 2)].L;
        QVERIFY(Proche(j.L, double(avant) * j.F, 1e-6));
        // W is the level times 10, rounded, so L = 1 gives W = 10, which the verdict calls 10 per
        // 1000 bees.
        QCOMPARE(j.W, int(std::lround(j.L * 10.0)));
    }

    // The level falls, rises, falls again.
    void formeDeLaCourbe()
    {
        const VarroaResultat r = Lance(1);
        // Index 25 is day 26, still before resumption. Index 250 is in summer, and index 364 is
        // after the stop.
        QVERIFY(r.jours[25].L < r.jours[0].L);
        QVERIFY(r.jours[250].L > r.jours[60].L * 10);
        QVERIFY(r.jours[364].L < r.jours[300].L);
    }

    // Stopping laying while the factor is at most 1, or resuming it while
    // it is 1 or more, changes nothing.
    void pontesSansEffet_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("code");
        // With a February start, index 40 is a winter day at 0.995. Index 330 is after the
        // automatic stop at 303, and index 150 is a summer day at 1.02.
        QTest::newRow("stop in winter") << 40 << 2;
        QTest::newRow("stop after the automatic stop") << 330 << 2;
        QTest::newRow("resumption in summer") << 150 << 1;
    }
    void pontesSansEffet()
    {
        QFETCH(int, index);
        QFETCH(int, code);
        const VarroaResultat base = Lance(1);
        const VarroaResultat r = Lance(1, {{index, code}});
        // Every factor and level is compared exactly, so the event must leave every day bit for
        // bit as it was.
        for (int i = 0; i < 365; ++i) {
            QCOMPARE(r.jours[size_t(i)].F, base.jours[size_t(i)].F);
            QCOMPARE(r.jours[size_t(i)].L, base.jours[size_t(i)].L);
        }
        QCOMPARE(r.bilan, base.bilan);
    }

    // Treatments divide the level by 10 or 20 over their days, besides the
    // daily factor of 1.02 in summer.
    void traitements_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("jours");
        QTest::addColumn<double>("diviseur");
        QTest::newRow("flash 90 %") << 3 << 5 << 10.0;
        QTest::newRow("flash 95 %") << 4 << 5 << 20.0;
        // 1.068 to the 35th power is about 10.0. The slow 90 % treatment thus divides by roughly
        // 10 over its 35 days, but at a steady daily rate.
        QTest::newRow("slow 90 %") << 5 << 35 << std::pow(1.068, 35);
        QTest::newRow("slow 95 %") << 6 << 35 << 20.0;
    }
    void traitements()
    {
        QFETCH(int, code);
        QFETCH(int, jours);
        QFETCH(double, diviseur);
        // March start: day i is calendar index 58 + i; treatment on day 42.
        const VarroaResultat r = Lance(2, {{100, code}});
        QCOMPARE(r.jours[41].index, 100);
        QCOMPARE(r.jours[41].code, code);
        // Index 40 is day 41, the day before the treatment. Index 40 + jours is its last day; for
        // example, a flash of 5 days ends at index 45 with about avant × 1.02⁵ / 10.
        const double avant = r.jours[40].L;
        const double apres = r.jours[size_t(40 + jours)].L;
        QVERIFY2(Proche(apres, avant * std::pow(1.02, jours) / diviseur, 1e-4),
                 qPrintable(QStringLiteral("%1 -> %2").arg(avant).arg(apres)));
        // The day after the treatment, only the factor acts.
        QVERIFY(Proche(r.jours[size_t(41 + jours)].L, apres * 1.02, 1e-6));
    }

    // Trapping holds the factor at 1.01 for 15 days, then halves the level
    // and sets the factor to 1.021.
    void piegeage()
    {
        const VarroaResultat r = Lance(2, {{100, 7}});
        // Indices 41 to 54 are the 14 days at 1.01. Index 55, the 15th, halves the level and
        // applies 1.021.
        for (int i = 41; i < 55; ++i) {
            // F is stored as a float, so it is compared to 1.01f exactly, not to the double 1.01.
            QCOMPARE(r.jours[size_t(i)].F, 1.01f);
            QVERIFY(Proche(r.jours[size_t(i)].L, r.jours[size_t(i - 1)].L * 1.01, 1e-6));
        }
        QCOMPARE(r.jours[55].F, 1.021f);
        QVERIFY(Proche(r.jours[55].L, r.jours[54].L / 2 * 1.021, 1e-6));
        QCOMPARE(r.jours[56].F, 1.021f);
    }

    void bilan_data()
    {
        QTest::addColumn<float>("L");
        QTest::addColumn<QString>("texte");
        QTest::newRow("exactly 1") << 1.0f << QStringLiteral("Trop de varroas en fin de saison: 10 pour 1000 abeilles");
        // 0.97 rounds to 10 per 1000 yet counts as positive, so the verdict compares L itself
        // against 1, not the rounded count.
        QTest::newRow("just below") << 0.97f << QStringLiteral("Bilan positif : 10 varroas pour 1000 abeilles en fin de saison");
        QTest::newRow("few") << 0.04f << QStringLiteral("Bilan positif : 0 varroas pour 1000 abeilles en fin de saison");
        QTest::newRow("many") << 12.34f << QStringLiteral("Trop de varroas en fin de saison: 123 pour 1000 abeilles");
    }
    void bilan()
    {
        QFETCH(float, L);
        QFETCH(QString, texte);
        int n = -1;
        QCOMPARE(VarroaBilan(L, &n), texte);
        // The count written through the pointer is the level times 10, rounded. For example, 12.34
        // gives 123.
        QCOMPARE(n, int(std::lround(L * 10.0)));
    }

    // The daily factor of the first day: a colony started in November or
    // December, after the automatic stop of laying, winters instead of
    // growing 2 % a day all winter; without a start of wintering, a start
    // from March on grows.
    void facteurInitial_data()
    {
        QTest::addColumn<int>("m0");
        QTest::addColumn<int>("debut");
        QTest::addColumn<float>("F");
        QTest::newRow("January") << 0 << int(k1Nov) << 0.995f;
        QTest::newRow("February") << 1 << int(k1Nov) << 0.995f;
        // With winter starting 1 November, a start in any month from March to October begins at
        // 1.02. November and December begin at 0.995, as January and February do.
        QTest::newRow("March") << 2 << int(k1Nov) << 1.02f;
        QTest::newRow("October") << 9 << int(k1Nov) << 1.02f;
        QTest::newRow("November") << 10 << int(k1Nov) << 0.995f;
        QTest::newRow("December") << 11 << int(k1Nov) << 0.995f;
        // The November start month begins before a wintering that starts on 15 November, so it
        // grows at first.
        QTest::newRow("November, wintering from 15 November") << 10 << int(11 << 5 | 15) << 1.02f;
        QTest::newRow("December, start of wintering unset") << 11 << 0 << 1.02f;
    }
    void facteurInitial()
    {
        QFETCH(int, m0);
        QFETCH(int, debut);
        QFETCH(float, F);
        const VarroaResultat r = Lance(m0, {}, 10, quint16(debut));
        QCOMPARE(r.jours[0].F, F);
    }

    // A November start rises only from the resumption of laying: it ends
    // far below a start that would grow all winter.
    void departEnNovembreBorne()
    {
        const VarroaResultat r = Lance(10);
        float max = 0;
        for (const VarroaJour& j : r.jours)
            max = std::max(max, j.L);
        // 0.995 for 118 days, then about 1.02^220: some 40 per 100 bees,
        // not the thousand that 1.02 over the winter would give.
        QVERIFY2(max < 100, qPrintable(QString::number(max)));
        // Index 100 is day 101, still before resumption at day 119: 0.995¹⁰¹ is about 0.60.
        QVERIFY(r.jours[100].L < 1);
    }

    void commandeJson()
    {
        // With no arguments, the defaults are m0 1, var0 10 and winter from 01/11 to 15/03, which
        // give J0 31 and the two automatic events.
        const Sortie s = Commande({});
        QCOMPARE(s.code, 0);
        QVERIFY(s.err.isEmpty());
        const QJsonObject o = QJsonDocument::fromJson(s.out.toUtf8()).object();
        QCOMPARE(o.value("m0").toInt(), 1);
        QCOMPARE(o.value("J0").toInt(), 31);
        QCOMPARE(o.value("var0").toInt(), 10);
        QCOMPARE(o.value("DebutHiver").toString(), QStringLiteral("01/11"));
        QCOMPARE(o.value("FinHiver").toString(), QStringLiteral("15/03"));
        const QJsonArray ev = o.value("ev").toArray();
        QCOMPARE(ev.size(), 2);
        QCOMPARE(ev.at(0).toObject(), (QJsonObject{{"index", 57}, {"date", "27/02"}, {"code", 1}}));
        QCOMPARE(ev.at(1).toObject(), (QJsonObject{{"index", 303}, {"date", "31/10"}, {"code", 2}}));
        const QJsonArray jours = o.value("jours").toArray();
        QCOMPARE(jours.size(), 365);
        const QJsonObject j1 = jours.at(0).toObject();
        QCOMPARE(j1.value("jour").toInt(), 1);
        QCOMPARE(j1.value("index").toInt(), 31);
        QCOMPARE(j1.value("date").toString(), QStringLiteral("01/02"));
        // The single-precision 0.995f, widened to double, reads back as 0.995000005. The expected
        // value is therefore not the decimal 0.995.
        QCOMPARE(j1.value("F").toDouble(), 0.995000005);
        QCOMPARE(j1.value("W").toInt(), 10);
        // Day 27, at index 26, carries the resumption code 1 at calendar index 57.
        QCOMPARE(jours.at(26).toObject().value("code").toInt(), 1);
        const VarroaResultat r = Lance(1);
        // The command and a direct model run with the same defaults must agree on N and on the
        // verdict.
        QCOMPARE(o.value("N").toInt(), r.N);
        QCOMPARE(o.value("bilan").toString(), r.bilan);
    }

    void commandeCsv()
    {
        const Sortie s = Commande({"--format", "csv", "--m0", "2", "--var0", "5", "--ev", "11/04=3",
                                   "--ev", "27/02=0"});
        QCOMPARE(s.code, 0);
        const QStringList lignes = s.out.split(u'\n', Qt::SkipEmptyParts);
        // A header plus one line per day, 365 in all.
        QCOMPARE(lignes.size(), 366);
        QCOMPARE(lignes.at(0), QStringLiteral("jour,index,date,code,F,L,W"));
        // 0.5 × 1.02 in single precision.
        QCOMPARE(lignes.at(1), QStringLiteral("1,59,01/03,0,1.01999998,0.50999999,5"));
        // With a March start, day 42 is index 100, 11/04, and carries treatment code 3.
        QVERIFY(lignes.at(42).startsWith(QStringLiteral("42,100,11/04,3,")));
        const VarroaResultat r = Lance(2, {{100, 3}, {57, 0}}, 5);
        const QStringList derniere = lignes.at(365).split(u',');
        // The printed level, parsed back to float, must equal the model's level for day 365.
        QCOMPARE(derniere.at(5).toFloat(), r.jours[364].L);
        QCOMPARE(derniere.at(0), QStringLiteral("365"));
        // The cleared resumption appears nowhere.
        for (const QString& l : lignes.mid(1))
            QVERIFY(l.split(u',').at(3) != QLatin1String("1"));
    }

    void commandeErreurs_data()
    {
        QTest::addColumn<QStringList>("args");
        // Each row is one invalid argument: a value out of range, a date that does not exist in a
        // 365-day year such as 29 February, an event with no code or no date, an unknown format or
        // option, a missing value, or a date that is not numeric.
        QTest::newRow("month out of range") << QStringList{"--m0", "12"};
        QTest::newRow("infestation 0") << QStringList{"--var0", "0"};
        QTest::newRow("infestation 21") << QStringList{"--var0", "21"};
        QTest::newRow("30 February") << QStringList{"--ev", "30/02=1"};
        QTest::newRow("29 February") << QStringList{"--DebutHiver", "29/02"};
        QTest::newRow("code 8") << QStringList{"--ev", "01/03=8"};
        QTest::newRow("event without code") << QStringList{"--ev", "01/03"};
        QTest::newRow("event 0 date") << QStringList{"--ev", "0=1"};
        QTest::newRow("format") << QStringList{"--format", "xml"};
        QTest::newRow("unknown") << QStringList{"--bogus"};
        QTest::newRow("missing value") << QStringList{"--m0"};
        QTest::newRow("junk date") << QStringList{"--FinHiver", "mars"};
    }
    void commandeErreurs()
    {
        QFETCH(QStringList, args);
        const Sortie s = Commande(args);
        QCOMPARE(s.code, 1);
        QVERIFY(s.out.isEmpty());
        // Each error is exactly one line on the error stream, prefixed with the command name, and
        // nothing is written on standard output.
        QCOMPARE(s.err.count(u'\n'), 1);
        QVERIFY(s.err.startsWith(QStringLiteral("tavorin varroa: ")));
    }

    void commandeDatesNonPosees()
    {
        // Both winter dates set to 0 leave no automatic event. The start month then defaults to
        // 11, and the start of winter is printed as "0".
        const Sortie s = Commande({"--DebutHiver", "0", "--FinHiver", "0"});
        QCOMPARE(s.code, 0);
        const QJsonObject o = QJsonDocument::fromJson(s.out.toUtf8()).object();
        QCOMPARE(o.value("ev").toArray().size(), 0);
        QCOMPARE(o.value("m0").toInt(), 11);
        QCOMPARE(o.value("DebutHiver").toString(), QStringLiteral("0"));
    }
};

TAVORIN_TEST(TestVarroaModel)
#include "TestVarroaModel.moc"
