/*
 * Runs the command-line "visites" subcommand. It parses the arguments, unpacks an apiary file into
 * a TOBox, keeps all hives or only those with the requested name, and prints their visits. Text
 * output reuses HistRuche's history lines. JSON output builds, for each hive, a list of visits
 * holding an ISO date, a display date and the synthesis lines from SyntheseVisite. Both paths pass
 * every line through Simple, and each error prints one line on err and returns 1.
 */
#include "visits/CommandeVisites.h"

#include "model/Figure.h"
#include "model/OBox.h"
#include "reports/Surlignage.h"
#include "visits/Catalogue.h"
#include "visits/Historiques.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTextStream>

namespace {

// A line of the history without its display markers.
QString Simple(const QString& ligne)
{
    QString s = TexteSansMarqueurs(ligne);
    s.chop(2);  // the CR LF the plain form ends lines with
    // A year heading shows its year without the "//" that colours it.
    static const QRegularExpression annee(QStringLiteral("En //(\\d{4})"));
    s.replace(annee, QStringLiteral("En \\1"));
    return s;
}

QStringList Simples(const QStringList& lignes)
{
    QStringList r;
    for (const QString& l : lignes)
        r << Simple(l);
    return r;
}

QString DateIso(TJourDate d)
{
    // An invalid date becomes an empty string rather than an error, so the JSON keeps one entry
    // for each stored visit.
    return DateValide(d) ? JourVersDate(d).toString(Qt::ISODate) : QString();
}

QJsonObject JsonRuche(TFigure& ruche)
{
    QJsonArray visites;
    // i is the visit's position in Visites, which is the index SyntheseVisite expects.
    for (int i = 0; i < ruche.Visites.Count(); ++i) {
        const TJourDate d = JourDeVisite(ruche.Visites.Items.at(i));
        QJsonObject v;
        v.insert(QStringLiteral("date"), DateIso(d));
        v.insert(QStringLiteral("jour"), DateValide(d) ? DateTexte(d, 2) : QString());
        v.insert(QStringLiteral("lignes"), QJsonArray::fromStringList(Simples(SyntheseVisite(ruche, i))));
        visites.append(v);
    }
    QJsonObject r;
    r.insert(QStringLiteral("ruche"), ruche.NomR);
    r.insert(QStringLiteral("visites"), visites);
    return r;
}

} // namespace

int CommandeVisites(const QStringList& args, QTextStream& out, QTextStream& err)
{
    const QString usage = QStringLiteral("usage: tavorin visites FICHIER [--hive RUCHE] [--format json|text]");
    QString fichier, ruche, format = QStringLiteral("json");
    // Example: "f.rch --hive R2" gives fichier f.rch, ruche R2 and the default json format. A
    // second bare word, or any other "--" word, is an error.
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == QLatin1String("--hive") || a == QLatin1String("--format")) {
            if (i + 1 >= args.size()) {
                err << "tavorin visites: " << a << " attend une valeur; " << usage << Qt::endl;
                return 1;
            }
            (a == QLatin1String("--hive") ? ruche : format) = args.at(++i);
        } else if (a.startsWith(QLatin1String("--")) || !fichier.isEmpty()) {
            err << "tavorin visites: argument inattendu \"" << a << "\"; " << usage << Qt::endl;
            return 1;
        } else {
            fichier = a;
        }
    }
    // Format values other than json and text are rejected here, before the file is read.
    if (fichier.isEmpty() || (format != QLatin1String("json") && format != QLatin1String("text"))) {
        err << "tavorin visites: " << usage << Qt::endl;
        return 1;
    }
    QByteArray data;
    TOBox box;
    // The same message is printed whether the path is not a file, cannot be read, or does not
    // unpack.
    if (!QFileInfo(fichier).isFile() || !LitFichierRucher(fichier, data) || !box.UnPack(data)) {
        err << "tavorin visites: \"" << fichier << "\" n'est pas un fichier de rucher lisible" << Qt::endl;
        return 1;
    }
    // A file with no stored apiary name is named after the folder that holds it.
    if (box.Nom.isEmpty())
        box.Nom = QFileInfo(fichier).absoluteDir().dirName();
    QList<TFigure*> ruches;
    // Every hive with exactly that name is kept, so duplicate names all appear in the output.
    for (TFigure* F : box.Ruches.Items)
        if (ruche.isEmpty() || F->NomR == ruche)
            ruches << F;
    if (!ruche.isEmpty() && ruches.isEmpty()) {
        err << "tavorin visites: pas de ruche \"" << ruche << "\" dans \"" << fichier << "\"" << Qt::endl;
        return 1;
    }
    if (format == QLatin1String("text")) {
        for (TFigure* F : ruches) {
            for (const QString& l : HistRuche(*F))
                out << Simple(l) << '\n';
            // A blank line separates one hive's history from the next.
            out << '\n';
        }
        out.flush();
        return 0;
    }
    QJsonArray liste;
    for (TFigure* F : ruches)
        liste.append(JsonRuche(*F));
    QJsonObject racine;
    racine.insert(QStringLiteral("rucher"), box.Nom);
    racine.insert(QStringLiteral("ruches"), liste);
    out << QJsonDocument(racine).toJson(QJsonDocument::Indented);
    out.flush();
    return 0;
}
