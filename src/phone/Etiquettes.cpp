/*
 * Builds the texts put in QR codes: the hive names run together into a block, the preparation
 * address with percent-encoded query values, the partition line, and a hive label assembled from
 * the queen summary and the latest visit summaries the caller selects.
 */
#include "phone/Etiquettes.h"

#include "model/Figure.h"
#include "model/VisiStack.h"

#include <QUrl>

namespace {

QString SansSeparateurs(QString s)
{
    // Commas and spaces are removed so that the names join into one block.
    s.remove(QLatin1Char(','));
    s.remove(QLatin1Char(' '));
    return s;
}

QString Valeur(const QString& v)
{
    // The percent-encoded result is pure ASCII, so fromLatin1 reads it unchanged.
    return QString::fromLatin1(QUrl::toPercentEncoding(v));
}

} // namespace

QString BlocDesRuches(const QStringList& nomsEnOrdre)
{
    QString bloc;
    // The names are added in reverse. For example, ["A 1", "B2"] gives "B2A1".
    for (qsizetype i = nomsEnOrdre.size() - 1; i >= 0; --i)
        bloc += SansSeparateurs(nomsEnOrdre.at(i));
    return bloc;
}

QString BlocDepuisChoix(const QString& choix)
{
    QString s = choix;
    // "A 1,B2," becomes "A 1 B2 " and then "A1B2".
    s.replace(QLatin1Char(','), QLatin1Char(' '));
    return SansSeparateurs(s);
}

QString AdressePreparation(const QString& base, const QString& rucher, const QString& mail,
                           const QString& blocRuches, bool surPlace)
{
    QString a = base + QStringLiteral("Trevalon.php?o=7&r=") + Valeur(rucher) + QStringLiteral("&m=") + Valeur(mail);
    if (!surPlace && !blocRuches.isEmpty())
        a += QStringLiteral("&u=") + Valeur(blocRuches);
    return a;
}

QString LignePartition(int gauche, int droite)
{
    // Each side counts only in 1-20. For example, (3, 0) gives "Partition en position 3", and (0,
    // 25) gives "Pas de partition".
    const bool g = gauche >= 1 && gauche <= 20;
    const bool d = droite >= 1 && droite <= 20;
    if (g && d)
        return QStringLiteral("Partition en position %1 et %2").arg(gauche).arg(droite);
    if (g)
        return QStringLiteral("Partition en position %1").arg(gauche);
    if (d)
        return QStringLiteral("Partition en position %1").arg(droite);
    return QStringLiteral("Pas de partition");
}

QString TexteEtiquette(const TFigure& ruche, int contenu)
{
    const QString crlf = QStringLiteral("\r\n");
    QString t = ruche.NomR + QLatin1Char(':') + crlf;
    auto ajoute = [&](const QString& ligne) {
        if (!ligne.isEmpty())
            t += ligne + crlf;
    };
    if (contenu & EtReine) {
        QString r = ruche.InfoReine(QStringLiteral("\r"));
        // The multi-line queen summary is flattened into one label line.
        r.replace(QLatin1Char('\r'), QLatin1Char(' '));
        r.replace(QLatin1Char('\n'), QLatin1Char(' '));
        ajoute(r.trimmed());
    }
    if (contenu & EtDerniereVisite)
        ajoute(ruche.Visites.Last(0));
    if (contenu & EtTraitement)
        ajoute(ruche.Visites.Last(1));
    if (contenu & EtNourrissement)
        ajoute(ruche.Visites.Last(2));
    if (contenu & EtVarroas) {
        QString v = ruche.Visites.Last(4);
        // Only the first " en " is expanded. For example, "5 en 3 jours" becomes "5 varroa(s) en 3
        // jours".
        const qsizetype en = v.indexOf(QStringLiteral(" en "));
        if (en >= 0)
            v.replace(en, 4, QStringLiteral(" varroa(s) en "));
        ajoute(v);
    }
    if (contenu & EtPartition)
        ajoute(LignePartition(ruche.PropRuche[PrPartitionGauche], ruche.PropRuche[PrPartitionDroite]));
    // Each pass halves runs of blanks, so runs of up to four become one.
    for (int i = 0; i < 2; ++i)
        t.replace(QStringLiteral("  "), QStringLiteral(" "));
    // Every line, the name included, ends with CR LF, so this removes only the final break.
    t.chop(2);
    return t;
}
