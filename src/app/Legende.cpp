/*
 * Joins the caption pieces in a fixed order, skipping the empty ones. A web address starting with
 * "https", in any case, puts ">" in front. For example, user "x" with document "R" and nothing
 * else reads "x - Tavorin  - R".
 */
#include "app/Legende.h"

QString LegendeFenetre(const ElementsLegende& e)
{
    QString caption = e.utilisateur + QLatin1String(" - ") + QLatin1String("Tavorin");
    if (e.portable)
        caption += QLatin1String(" portable");
    if (!e.nomExploitation.isEmpty())
        caption += QLatin1String("  - \"") + e.nomExploitation + QLatin1Char('"');
    if (!e.document.isEmpty())
        caption += QLatin1String("  - ") + e.document;
    if (!e.extra.isEmpty())
        caption += QLatin1String("  - ") + e.extra;
    if (e.siteWeb.startsWith(QLatin1String("https"), Qt::CaseInsensitive))
        caption.prepend(QLatin1Char('>'));
    return caption;
}
