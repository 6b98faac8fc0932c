/*
 * Runs the command-line varroa simulation. Options and their values are parsed and checked in
 * pairs, stopping at the first bad word with exit status 1. The year's events start from
 * VarroaEvenementsAuto for the winter bounds, with each --ev laid over them. VarroaModel then
 * simulates the year, and its days go out as CSV lines or as one compact JSON object that also
 * echoes the inputs.
 */
#include "graphs/CommandeVarroa.h"

#include "graphs/VarroaModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTextStream>

#include <optional>

namespace {

const QString kUsage = QStringLiteral(
    "usage: tavorin varroa [--m0 0-11] [--var0 1-20] [--DebutHiver JJ/MM] [--FinHiver JJ/MM] "
    "[--ev JJ/MM=CODE]... [--format csv|json]");

// The whole text must be an integer within [min,max]. For example, "12" for --m0 (0-11) gives
// nullopt.
std::optional<int> Entier(const QString& t, int min, int max)
{
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok || v < min || v > max)
        return std::nullopt;
    return v;
}

// "JJ/MM" of a 365-day year as a month-day code; "0" is unset.
std::optional<quint16> MoisJour(const QString& t, bool zeroPermis)
{
    if (zeroPermis && t == QLatin1String("0"))
        return quint16(0);
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2})/(\\d{1,2})$"));
    const auto m = re.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    const int j = m.captured(1).toInt(), mois = m.captured(2).toInt();
    static const int jours[12]{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (mois < 1 || mois > 12 || j < 1 || j > jours[mois - 1])
        return std::nullopt;
    // The month sits above bit 5 and the day in the low five bits: 15/03 gives 3<<5|15 = 111 and
    // 01/11 gives 353, the defaults below. 29/02 is rejected.
    return quint16(mois << 5 | j);
}

QString MoisJourTexte(quint16 c)
{
    if (c == 0)
        return QStringLiteral("0");
    // Unpacks the code, so 111 gives "15/03".
    return QStringLiteral("%1/%2").arg(c & 31, 2, 10, QLatin1Char('0')).arg((c >> 5) & 15, 2, 10, QLatin1Char('0'));
}

// Nine significant digits let a float round-trip exactly.
QString Neuf(float v) { return QString::number(double(v), 'g', 9); }

} // namespace

int CommandeVarroa(const QStringList& args, QTextStream& out, QTextStream& err)
{
    // m0 = -1 means --m0 was not given.
    int m0 = -1, var0 = 10;
    quint16 debut = 353, fin = 111;  // 1 November, 15 March
    QString format = QStringLiteral("json");
    QList<QPair<int, int>> evs;  // calendar index, code, in the order given

    const auto faute = [&](const QString& texte) {
        err << "tavorin varroa: " << texte << "; " << kUsage << Qt::endl;
        return 1;
    };
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        static const QStringList options{"--m0", "--var0", "--DebutHiver", "--FinHiver", "--ev", "--format"};
        // Each word must be an option followed by its value. A repeated option other than --ev
        // keeps its last value.
        if (!options.contains(a))
            return faute(QStringLiteral("argument inattendu \"%1\"").arg(a));
        if (i + 1 >= args.size())
            return faute(QStringLiteral("%1 attend une valeur").arg(a));
        const QString v = args.at(++i);
        const auto invalide = [&] { return faute(QStringLiteral("valeur invalide \"%1\" pour %2").arg(v, a)); };
        if (a == QLatin1String("--m0")) {
            const auto n = Entier(v, 0, 11);
            if (!n) return invalide();
            m0 = *n;
        } else if (a == QLatin1String("--var0")) {
            const auto n = Entier(v, 1, 20);
            if (!n) return invalide();
            var0 = *n;
        } else if (a == QLatin1String("--DebutHiver") || a == QLatin1String("--FinHiver")) {
            const auto c = MoisJour(v, true);
            if (!c) return invalide();
            (a == QLatin1String("--DebutHiver") ? debut : fin) = *c;
        } else if (a == QLatin1String("--ev")) {
            const int egal = v.indexOf(u'=');
            const auto c = MoisJour(v.left(egal), false);
            // Without '=', the code is not parsed and the value is refused. The code must lie in
            // 0..VarroaNbCodes-1.
            const auto code = egal < 0 ? std::nullopt : Entier(v.mid(egal + 1), 0, VarroaNbCodes - 1);
            if (egal < 0 || !c || !code) return invalide();
            evs.append({JourDeLAnnee(*c), *code});
        } else {
            if (v != QLatin1String("csv") && v != QLatin1String("json")) return invalide();
            format = v;
        }
    }
    // The default is taken after the whole loop, so it follows --FinHiver wherever it appears.
    if (m0 < 0)
        m0 = VarroaM0Defaut(fin);
    VarroaEvenements ev = VarroaEvenementsAuto(debut, fin);
    // --ev entries are applied after the automatic events, in order: they override the automatic
    // event on that day, the last one given for a day wins, and code 0 clears a day.
    for (const auto& [index, code] : evs)
        ev[size_t(index)] = quint8(code);
    const VarroaResultat r = VarroaModel(m0, var0, ev, debut, fin);

    if (format == QLatin1String("csv")) {
        out << "jour,index,date,code,F,L,W\n";
        for (const VarroaJour& j : r.jours)
            out << j.jour << ',' << j.index << ',' << DateIndex(j.index) << ',' << j.code << ','
                << Neuf(j.F) << ',' << Neuf(j.L) << ',' << j.W << '\n';
        out.flush();
        return 0;
    }
    QJsonArray evenements;
    // Only the days with a non-zero event are listed.
    for (int i = 0; i < 365; ++i)
        if (ev[size_t(i)] != 0)
            evenements.append(QJsonObject{{"index", i}, {"date", DateIndex(i)}, {"code", ev[size_t(i)]}});
    QJsonArray jours;
    for (const VarroaJour& j : r.jours)
        jours.append(QJsonObject{{"jour", j.jour}, {"index", j.index}, {"date", DateIndex(j.index)},
                                 {"code", j.code}, {"F", Neuf(j.F).toDouble()}, {"L", Neuf(j.L).toDouble()},
                                 {"W", j.W}});
    const QJsonObject o{{"m0", r.m0}, {"J0", r.J0}, {"var0", r.var0},
                        {"DebutHiver", MoisJourTexte(debut)}, {"FinHiver", MoisJourTexte(fin)},
                        {"ev", evenements}, {"jours", jours}, {"N", r.N}, {"bilan", r.bilan}};
    out << QJsonDocument(o).toJson(QJsonDocument::Compact) << '\n';
    out.flush();
    return 0;
}
