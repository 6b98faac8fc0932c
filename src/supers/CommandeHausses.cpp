/*
 * Prints the supers stock as one JSON object for the command line. The arguments are checked, the
 * data roots are set and the configuration is loaded when it exists. The stock's rows are then
 * written, with Chaine and Tableau building the JSON strings and arrays by hand. Every row but the
 * last becomes a pile, and the last row, which Hausses::Lignes adds after the piles, becomes
 * "pasRangees".
 */
#include "supers/CommandeHausses.h"

#include "settings/Config.h"
#include "settings/Dossiers.h"
#include "supers/StockHausses.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QTextStream>

namespace {

QString Chaine(const QString& t)
{
    QString r = QStringLiteral("\"");
    for (const QChar c : t) {
        if (c == u'"' || c == u'\\')
            r += QLatin1Char('\\') + c;
        else if (c.unicode() < 0x20)
            r += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            r += c;
    }
    return r + QLatin1Char('"');
}

// A JSON array of quoted strings: the names a and b give ["a", "b"], and an empty list gives [].
QString Tableau(const QStringList& l)
{
    QStringList e;
    for (const QString& n : l)
        e.append(Chaine(n));
    return QLatin1Char('[') + e.join(QStringLiteral(", ")) + QLatin1Char(']');
}

} // namespace

int CommandeHausses(const QStringList& args, const QString& dossierExecutable, QTextStream& out, QTextStream& err)
{
    QString data;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == QLatin1String("--data")) {
            if (i + 1 >= args.size()) {
                err << "tavorin hausses: --data attend une valeur" << Qt::endl;
                return 1;
            }
            data = args.at(++i);
        } else {
            err << "tavorin hausses: argument inconnu " << a << Qt::endl;
            return 1;
        }
    }
    // Only a folder that was given is checked; without --data, data stays empty when it reaches
    // CalculeRacines.
    if (!data.isEmpty() && !QFileInfo(data).isDir()) {
        err << "tavorin hausses: dossier introuvable " << data << Qt::endl;
        return 1;
    }
    CalculeRacines(dossierExecutable, data);
    // No configuration yet: an empty stock; one that cannot be read: an error.
    const QFileInfo config(FichierConfig());
    if (config.exists() && (!config.isFile() || !config.isReadable() || !ChargeConfig())) {
        err << "tavorin hausses: configuration illisible " << FichierConfig() << Qt::endl;
        return 1;
    }
    const QList<QStringList> lignes = Hausses::Lignes();
    QStringList piles;
    // The test k + 1 < size keeps the last row, the supers not put away, out of the piles.
    for (int k = 0; k + 1 < lignes.size(); ++k)
        piles.append(Tableau(lignes.at(k)));
    out << "{\"prefixe\": " << Chaine(TS().PrefixeNomHausses) << ", \"gestion\": "
        << (TS().GestionHausses ? "true" : "false") << ", \"piles\": [" << piles.join(QStringLiteral(", "))
        << "], \"pasRangees\": " << Tableau(lignes.value(lignes.size() - 1)) << '}' << Qt::endl;
    return 0;
}
