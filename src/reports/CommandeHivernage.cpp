/*
 * CommandeHivernage parses --data and --date like the bilan command, accepts at most one word as
 * the apiary name, then runs THivernage on it and prints its JSON on out. Each check ends with one
 * line on err and 1. The name's form is checked before the roots are computed, but its folder only
 * after, since CheminRucher depends on them; an empty name is passed to Go as it is.
 */
#include "reports/CommandeHivernage.h"

#include "core/Dialogue.h"
#include "core/JourDate.h"
#include "reports/Hivernage.h"
#include "settings/Config.h"
#include "settings/Dossiers.h"

#include <QDate>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

int CommandeHivernage(const QStringList& args, const QString& dossierExecutable, QTextStream& out, QTextStream& err)
{
    QString data;
    QString date;
    QStringList mots;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == QLatin1String("--data") || a == QLatin1String("--date")) {
            if (i + 1 >= args.size()) {
                err << "tavorin hivernage: " << a << " attend une valeur" << Qt::endl;
                return 1;
            }
            (a == QLatin1String("--data") ? data : date) = args.at(++i);
        } else if (a.startsWith(QLatin1String("--"))) {
            err << "tavorin hivernage: option inconnue " << a << Qt::endl;
            return 1;
        } else {
            mots.append(a);
        }
    }
    if (mots.size() > 1) {
        err << "tavorin hivernage: argument en trop " << mots.last() << Qt::endl;
        return 1;
    }
    const QString rucher = mots.value(0);
    if (!rucher.isEmpty() && !NomValide(rucher)) {
        err << "tavorin hivernage: nom de rucher invalide" << Qt::endl;
        return 1;
    }
    if (!data.isEmpty() && !QFileInfo(data).isDir()) {
        err << "tavorin hivernage: dossier introuvable " << data << Qt::endl;
        return 1;
    }
    if (!date.isEmpty()) {
        static const QRegularExpression forme(QStringLiteral("^\\d{1,2}/\\d{1,2}/\\d{4}$"));
        const TJourDate d = forme.match(date).hasMatch() ? TexteVersDate(date) : 0;
        if (d == 0 || JourVersDate(d).toString(QStringLiteral("d/M/yyyy")) !=
                          QDate::fromString(date, QStringLiteral("d/M/yyyy")).toString(QStringLiteral("d/M/yyyy"))) {
            err << "tavorin hivernage: date invalide " << date << Qt::endl;
            return 1;
        }
        PoseDateTravail(d);
        PoseDateFixe(true);
    }
    CalculeRacines(dossierExecutable, data);
    ChargeConfig();
    // The folder is looked for under the current roots, and the message names the year from
    // AnneeTexte() that the path belongs to.
    if (!rucher.isEmpty() && !QFileInfo(CheminRucher(rucher)).isDir()) {
        err << "tavorin hivernage: rucher introuvable en " << AnneeTexte() << " : " << rucher << Qt::endl;
        return 1;
    }
    THivernage h;
    if (!h.Go(rucher)) {
        err << "tavorin hivernage: bilan impossible" << Qt::endl;
        return 1;
    }
    // The JSON bytes are decoded as UTF-8 before being written to the text stream.
    out << QString::fromUtf8(h.Json());
    out.flush();
    return 0;
}
