/*
 * CommandeBilan parses the words after "bilan": --data and --date each take the next argument, any
 * other "--" word is refused, and the rest name the kind and, for recolte and synthese, a
 * four-digit year. Each check ends with one line on err and 1, before the roots and configuration
 * are loaded. Once everything passes, the kind is mapped to its SorteBilan, a TBilans without
 * SauverAvant builds it, and either the HTML document or the title and text lines go to out.
 */
#include "reports/CommandeBilan.h"

#include "core/JourDate.h"
#include "reports/Bilans.h"
#include "settings/Config.h"
#include "settings/Dossiers.h"

#include <QDate>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

int CommandeBilan(const QStringList& args, const QString& dossierExecutable, QTextStream& out, QTextStream& err,
                  const std::function<QStringList()>& miels)
{
    QString data;
    QString date;
    QStringList mots;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == QLatin1String("--data") || a == QLatin1String("--date")) {
            if (i + 1 >= args.size()) {
                err << "tavorin bilan: " << a << " attend une valeur" << Qt::endl;
                return 1;
            }
            (a == QLatin1String("--data") ? data : date) = args.at(++i);
        } else if (a.startsWith(QLatin1String("--"))) {
            err << "tavorin bilan: option inconnue " << a << Qt::endl;
            return 1;
        } else {
            mots.append(a);
        }
    }
    const QStringList sortes{QStringLiteral("ruchers"), QStringLiteral("localisation"), QStringLiteral("hausses"),
                             QStringLiteral("reines"), QStringLiteral("historique"), QStringLiteral("recolte"),
                             QStringLiteral("synthese")};
    // With no word, the kind is empty and falls into the usage message.
    const QString sorte = mots.value(0);
    if (!sortes.contains(sorte)) {
        err << "tavorin bilan: attendu ruchers|localisation|hausses|reines|historique|recolte AAAA|synthese [AAAA]"
            << Qt::endl;
        return 1;
    }
    if (!data.isEmpty() && !QFileInfo(data).isDir()) {
        err << "tavorin bilan: dossier introuvable " << data << Qt::endl;
        return 1;
    }
    if (!date.isEmpty()) {
        static const QRegularExpression forme(QStringLiteral("^\\d{1,2}/\\d{1,2}/\\d{4}$"));
        const TJourDate d = forme.match(date).hasMatch() ? TexteVersDate(date) : 0;
        // The date must look like d/M/yyyy and, formatted back, match QDate's own reading: leading
        // zeros such as 05/03/2024 still match, while an impossible day such as 31/02/2024 gives
        // an invalid QDate whose empty text cannot match.
        if (d == 0 || JourVersDate(d).toString(QStringLiteral("d/M/yyyy")) !=
                          QDate::fromString(date, QStringLiteral("d/M/yyyy")).toString(QStringLiteral("d/M/yyyy"))) {
            err << "tavorin bilan: date invalide " << date << Qt::endl;
            return 1;
        }
        PoseDateTravail(d);
        PoseDateFixe(true);
    }
    int annee = 0;
    const bool avecAnnee = sorte == QLatin1String("recolte") || sorte == QLatin1String("synthese");
    // recolte and synthese take one more word, the year; the other kinds take none.
    if (mots.size() > (avecAnnee ? 2 : 1)) {
        err << "tavorin bilan: argument en trop " << mots.last() << Qt::endl;
        return 1;
    }
    if (avecAnnee && mots.size() == 2) {
        bool ok = false;
        const int a = mots.at(1).toInt(&ok);
        // Years 2000 to 2127 become two digits: 2024 gives 24; synthese without a year keeps 0 and
        // builds every year.
        if (!ok || mots.at(1).size() != 4 || a < 2000 || a > 2127) {
            err << "tavorin bilan: année invalide " << mots.at(1) << Qt::endl;
            return 1;
        }
        annee = a - 2000;
    } else if (sorte == QLatin1String("recolte")) {
        err << "tavorin bilan: recolte attend une année (AAAA)" << Qt::endl;
        return 1;
    }
    // Roots and configuration are set only after all arguments have passed their checks.
    CalculeRacines(dossierExecutable, data);
    ChargeConfig();

    TBilans bilans;
    bilans.Miels = miels ? miels() : QStringList();
    int q = BilanRuchers;
    if (sorte == QLatin1String("localisation"))
        q = BilanLocalisation;
    else if (sorte == QLatin1String("hausses"))
        q = BilanHausses;
    else if (sorte == QLatin1String("reines"))
        q = BilanReines;
    else if (sorte == QLatin1String("historique"))
        q = BilanHistorique;
    else if (sorte == QLatin1String("recolte"))
        q = BilanRecolte;
    else if (sorte == QLatin1String("synthese"))
        q = annee ? BilanSynthese : BilanSyntheses;
    // Ok is not checked: whatever the TBilan holds is printed and 0 is returned.
    const TBilan b = bilans.Construire(q, annee);
    if (b.Html) {
        out << b.Document.Text();
    } else {
        out << b.Titre << "\n";
        // The CR-separated lines of the text view are written one per line with LF.
        for (const QString& l : b.Texte.split(QLatin1Char('\r')))
            out << l << "\n";
    }
    out.flush();
    return 0;
}
