/*
 * Runs the "infos" command line. It parses the options and the apiary name, sets a fixed working
 * date when one is given, and loads the configuration and the apiary file. It then prints the
 * apiary's properties, visit dates and structure changes as one indented JSON object. Each failure
 * writes one line on err and returns 1 before anything is printed.
 */
#include "hives/CommandeInfos.h"

#include "core/JourDate.h"
#include "hives/Informations.h"
#include "settings/Config.h"
#include "settings/Dossiers.h"
#include "model/OBox.h"

#include <QDate>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTextStream>

namespace {

QString Iso(TJourDate d)
{
    // A day as yyyy-MM-dd.
    return JourVersDate(d).toString(Qt::ISODate);
}

} // namespace

int CommandeInfos(const QStringList& args, const QString& dossierExecutable, QTextStream& out, QTextStream& err)
{
    QString data, date;
    QStringList mots;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == QLatin1String("--data") || a == QLatin1String("--date")) {
            if (i + 1 >= args.size()) {
                err << "tavorin infos: " << a << " attend une valeur" << Qt::endl;
                return 1;
            }
            (a == QLatin1String("--data") ? data : date) = args.at(++i);
        } else if (a.startsWith(QLatin1String("--"))) {
            err << "tavorin infos: option inconnue " << a << Qt::endl;
            return 1;
        } else {
            mots.append(a);
        }
    }
    if (mots.isEmpty()) {
        err << "tavorin infos: rucher manquant" << Qt::endl;
        return 1;
    }
    // Exactly one positional word is accepted; the error names the last extra one.
    if (mots.size() > 1) {
        err << "tavorin infos: argument en trop " << mots.last() << Qt::endl;
        return 1;
    }
    const QString rucher = mots.first();
    if (!NomValide(rucher)) {
        err << "tavorin infos: nom de rucher invalide" << Qt::endl;
        return 1;
    }
    if (!data.isEmpty() && !QFileInfo(data).isDir()) {
        err << "tavorin infos: dossier introuvable " << data << Qt::endl;
        return 1;
    }
    if (!date.isEmpty()) {
        static const QRegularExpression forme(QStringLiteral("^\\d{1,2}/\\d{1,2}/\\d{4}$"));
        const TJourDate d = forme.match(date).hasMatch() ? TexteVersDate(date) : 0;
        // A text of the right shape is kept only if TexteVersDate and QDate read the same day;
        // 31/02/2024, which QDate rejects, fails here.
        if (d == 0 || JourVersDate(d) != QDate::fromString(date, QStringLiteral("d/M/yyyy"))) {
            err << "tavorin infos: date invalide " << date << Qt::endl;
            return 1;
        }
        // The working date is fixed before the roots, configuration and apiary path are computed.
        PoseDateTravail(d);
        PoseDateFixe(true);
    }
    CalculeRacines(dossierExecutable, data);
    ChargeConfig();
    const QString chemin = CheminActuel(rucher);
    TOBox doc;
    // A missing file and any load result other than 1 both count as not found.
    if (!QFileInfo(chemin).isFile() || doc.LoadFromFile(chemin) != 1) {
        err << "tavorin infos: rucher introuvable en " << AnneeTexte() << " : " << rucher << Qt::endl;
        return 1;
    }
    if (doc.Nom.isEmpty())
        doc.Nom = rucher;

    QJsonObject o;
    o.insert(QStringLiteral("rucher"), doc.Nom);
    // The properties are the information text cut into lines at each carriage return.
    o.insert(QStringLiteral("proprietes"), QJsonArray::fromStringList(TexteInfoRucher(doc).split(QLatin1Char('\r'))));
    QJsonArray dates;
    // Invalid dates are left out of both arrays; the others keep the order stored in the document.
    for (TJourDate d : doc.DatesVisit.Items)
        if (DateValide(d))
            dates.append(Iso(d));
    o.insert(QStringLiteral("dates"), dates);
    QJsonArray modifications;
    for (int i = 0; i < doc.Modif.Count(); ++i) {
        const TJourDate d = doc.Modif.Dates.at(i);
        if (!DateValide(d))
            continue;
        const TModif m = doc.Modif.vGet(i);
        modifications.append(QJsonObject{{QStringLiteral("date"), Iso(d)},
                                         {QStringLiteral("ruches"), m.Ruche},
                                         {QStringLiteral("action"), m.Act}});
    }
    o.insert(QStringLiteral("modifications"), modifications);
    out << QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Indented));
    out.flush();
    return 0;
}
