/*
 * Parses the words of the "tableau" command, checks them against what the chosen mode needs, sets
 * the working date and the data roots, then builds a TTableaux and prints its JSON. Options that
 * take a value are read in one pass. Any other word starting with two dashes stops the command,
 * and the remaining words are positional: the mode, then an optional apiary. The order of steps
 * matters: the date is set before CalculeRacines and ChargeConfig, and the table is initialised
 * before --depuis and --rubriques are checked against its years and sections. The apiary folder is
 * looked up only once the roots exist. Every failure writes one line on err and returns 1.
 */
#include "reports/CommandeTableau.h"

#include "core/Dialogue.h"
#include "core/JourDate.h"
#include "reports/Tableaux.h"
#include "settings/Config.h"
#include "settings/Dossiers.h"

#include <QDate>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

namespace {

// Gives the mode's index from its word or from a single digit, and -1 for anything else. The list
// order sets the numbers, so "exploitation" and "2" both give 2. Word matching is exact and
// case-sensitive.
int ModeDe(const QString& mot)
{
    static const QStringList noms{QStringLiteral("registre"), QStringLiteral("reines"), QStringLiteral("exploitation"),
                                  QStringLiteral("actions")};
    const int i = int(noms.indexOf(mot));
    if (i >= 0)
        return i;
    // Only a lone digit from 0 to 3 passes; "03" or "4" fall through to -1.
    if (mot.size() == 1 && mot.at(0) >= u'0' && mot.at(0) <= u'3')
        return mot.at(0).unicode() - '0';
    return -1;
}

} // namespace

int CommandeTableau(const QStringList& args, const QString& dossierExecutable, QTextStream& out, QTextStream& err)
{
    QString data, date, depuis, rubriques;
    QStringList mots;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == QLatin1String("--data") || a == QLatin1String("--date") || a == QLatin1String("--depuis") ||
            a == QLatin1String("--rubriques")) {
            // A value option given as the last word has nothing to read. The ++i below consumes
            // the value, so even a value that begins with "--" is never seen as an option or as a
            // positional word.
            if (i + 1 >= args.size()) {
                err << "tavorin tableau: " << a << " attend une valeur" << Qt::endl;
                return 1;
            }
            const QString v = args.at(++i);
            if (a == QLatin1String("--data"))
                data = v;
            else if (a == QLatin1String("--date"))
                date = v;
            else if (a == QLatin1String("--depuis"))
                depuis = v;
            else
                rubriques = v;
        } else if (a.startsWith(QLatin1String("--"))) {
            err << "tavorin tableau: option inconnue " << a << Qt::endl;
            return 1;
        } else {
            mots.append(a);
        }
    }
    if (mots.isEmpty()) {
        err << "tavorin tableau: mode manquant (registre, reines, exploitation ou actions)" << Qt::endl;
        return 1;
    }
    const int mode = ModeDe(mots.first());
    if (mode < 0) {
        err << "tavorin tableau: mode inconnu " << mots.first() << Qt::endl;
        return 1;
    }
    // More than two positional words are refused, and the message names the last one.
    if (mots.size() > 2) {
        err << "tavorin tableau: argument en trop " << mots.last() << Qt::endl;
        return 1;
    }
    const QString rucher = mots.value(1);
    // Only the queens and actions modes take an apiary; the other modes refuse a second word.
    const bool avecRucher = mode == TableauReines || mode == TableauActions;
    if (avecRucher && rucher.isEmpty()) {
        err << "tavorin tableau: ce mode demande un rucher" << Qt::endl;
        return 1;
    }
    if (!avecRucher && !rucher.isEmpty()) {
        err << "tavorin tableau: argument en trop " << rucher << Qt::endl;
        return 1;
    }
    if (!rucher.isEmpty() && !NomValide(rucher)) {
        err << "tavorin tableau: nom de rucher invalide" << Qt::endl;
        return 1;
    }
    if (!data.isEmpty() && !QFileInfo(data).isDir()) {
        err << "tavorin tableau: dossier introuvable " << data << Qt::endl;
        return 1;
    }
    if (!date.isEmpty()) {
        // The pattern accepts one- or two-digit day and month with a four-digit year. The parsed
        // day must then match QDate's reading of the same text, so a day the calendar lacks is
        // refused even when the pattern matches.
        static const QRegularExpression forme(QStringLiteral("^\\d{1,2}/\\d{1,2}/\\d{4}$"));
        const TJourDate d = forme.match(date).hasMatch() ? TexteVersDate(date) : 0;
        if (d == 0 || JourVersDate(d) != QDate::fromString(date, QStringLiteral("d/M/yyyy"))) {
            err << "tavorin tableau: date invalide " << date << Qt::endl;
            return 1;
        }
        // The date is fixed before the roots and configuration are loaded, so the report is built
        // as of that day.
        PoseDateTravail(d);
        PoseDateFixe(true);
    }
    // The roots must be computed before ChargeConfig and before the CheminRucher lookup further
    // down.
    CalculeRacines(dossierExecutable, data);
    ChargeConfig();

    TTableaux t;
    t.Init(mode, rucher);
    t.Questions = false;
    if (!depuis.isEmpty()) {
        bool ok = false;
        const int an = depuis.toInt(&ok);
        // Only the register accepts --depuis, and only within the last five years. With lastYear
        // Y, years Y-4 to Y are accepted and passed to Periode as 0 to 4; for example Y-4 gives 0.
        if (mode != TableauRegistre || !ok || an < t.lastYear - 4 || an > t.lastYear) {
            err << "tavorin tableau: --depuis attend une année de " << t.lastYear - 4 << " à " << t.lastYear
                << " (registre seulement)" << Qt::endl;
            return 1;
        }
        t.Periode(an - t.lastYear + 4);
    }
    if (!rubriques.isEmpty()) {
        // The list holds section indices from 0 to n-1, separated by commas, with spaces trimmed.
        // "aucune" leaves every box unticked, and a repeated index ticks the same box again. For
        // example, "1, 3" with n = 5 gives false, true, false, true, false.
        const int n = int(TTableaux::Rubriques(mode).size());
        if (n == 0) {
            err << "tavorin tableau: ce mode n'a pas de rubriques" << Qt::endl;
            return 1;
        }
        QList<bool> coches(n, false);
        if (rubriques != QLatin1String("aucune"))
            for (const QString& r : rubriques.split(QLatin1Char(','))) {
                bool ok = false;
                const int i = r.trimmed().toInt(&ok);
                if (!ok || i < 0 || i >= n) {
                    err << "tavorin tableau: rubrique invalide " << r << " (0 à " << n - 1 << ")" << Qt::endl;
                    return 1;
                }
                coches[i] = true;
            }
        t.Coches = coches;
        // The actions summary needs at least one column, so "aucune" is refused in that mode.
        if (mode == TableauActions && !coches.contains(true)) {
            err << "tavorin tableau: aucune colonne choisie" << Qt::endl;
            return 1;
        }
    }
    // The apiary is looked up for the working year, after the date and roots are set.
    if (avecRucher && !QFileInfo(CheminRucher(rucher)).isDir()) {
        err << "tavorin tableau: rucher introuvable en " << AnneeTexte() << " : " << rucher << Qt::endl;
        return 1;
    }
    if (!t.Construire()) {
        err << "tavorin tableau: rapport impossible" << Qt::endl;
        return 1;
    }
    // The JSON bytes are decoded as UTF-8; the flush makes the output complete before the return.
    out << QString::fromUtf8(t.Json());
    out.flush();
    return 0;
}
