/*
 * Supplies the fixed label lists whose item index a visit stores. Each list is built once, into a
 * function-local static on its first call, and is returned by reference, so all callers share one
 * list for the rest of the program. Most lists are built by the Liste helper from UTF-8 literals.
 * The numbered lists are generated by loops. ListeMiels alone returns a fresh copy, because it
 * appends the user's own kinds from the settings each time it is called.
 */
#include "visits/ListesVisite.h"

#include "settings/Config.h"

namespace {

// Each literal is decoded as UTF-8 so that accented labels keep their characters. The order of the
// initializer list becomes the order of the indexes.
QStringList Liste(std::initializer_list<const char*> items)
{
    QStringList l;
    for (const char* s : items)
        l << QString::fromUtf8(s);
    return l;
}

} // namespace

const QStringList& ListeCouvain()
{
    // The static is initialised on the first call only. Later calls return the same object.
    static const QStringList l = Liste({"Ponte fraiche vue", "CR (cellules royales) vues",
                                        "CR enlevées (cassées ou récupérées)",
                                        "CR remérage, supersédure (peu nombreuses)",
                                        "CR de sauveté (nombreuses, réparties)",
                                        "CR d'essaimage (nombreuses, cotés et bas)", "Aucun couvain",
                                        "CR grignotée(s)"});
    return l;
}

const QStringList& ListePopulation()
{
    static const QStringList l = Liste({"Pas d'abeilles", "Abeilles rares", "Peu d'abeilles", "Normale",
                                        "Beaucoup d'abeilles", "Trop d'abeilles"});
    return l;
}

const QStringList& ListeComportement()
{
    static const QStringList l = Liste({"très calmes", "calmes", "excitées", "agressives",
                                        "très agressives", "rentrent du pollen", "font la barbe"});
    return l;
}

const QStringList& ListeAbeillesMortes()
{
    static const QStringList l =
        Liste({"sur planche d'envol", "sur le fond de ruche", "nombreuses devant la ruche"});
    return l;
}

const QStringList& ListeTailleEssaim()
{
    static const QStringList l = Liste({"Tout petit", "Petit", "Moyen", "Gros", "Très gros", "Enorme"});
    return l;
}

const QStringList& ListeSorteEssaim()
{
    static const QStringList l = Liste({"primaire", "secondaire"});
    return l;
}

const QStringList& ListeProvenanceEssaim()
{
    static const QStringList l = Liste({"certaine", "supposée"});
    return l;
}

const QStringList& ListeCorps()
{
    static const QStringList l = [] {
        QStringList r;
        // The verb is the outer loop, so the list holds 8 entries. Indexes 0-3 are the additions
        // ("1 corps ajouté" to "4 corps ajoutés") and indexes 4-7 are the removals. When n >= 2 an
        // "s" is appended to the whole phrase: n = 2 gives "2 corps ajoutés".
        for (const char* verbe : {" corps ajouté", " corps retiré"})
            for (int n = 1; n <= 4; ++n)
                r << QString::number(n) + QString::fromUtf8(verbe) + (n >= 2 ? QStringLiteral("s") : QString());
        return r;
    }();
    return l;
}

const QStringList& ListeElementHausse()
{
    static const QStringList l = Liste({"Hausse", "Haussette"});
    return l;
}

const QStringList& ListeGrilles()
{
    static const QStringList l =
        Liste({"GAR ignorée", "1 GAR ajoutée", "1 GAR retirée", "Toutes GAR retirées"});
    return l;
}

const QStringList& ListeGrilleEntree()
{
    // Index 0 is an empty label, which puts "placée" at 1 and "enlevée" at 2.
    static const QStringList l = Liste({"", "placée", "enlevée"});
    return l;
}

const QStringList& ListeIsolation()
{
    static const QStringList l = Liste({"", "renforcée", "allégée"});
    return l;
}

const QStringList& ListePartitionGauche()
{
    // Entry 0 (removal) shows "Enlever" in the editor when the hive has one.
    static const QStringList l = [] {
        // The empty entry at index 0 makes index n show the number n, for n from 1 to 11.
        QStringList r{QString()};
        for (int n = 1; n <= 11; ++n)
            r << QString::number(n);
        return r;
    }();
    return l;
}

const QStringList& ListePartitionDroite()
{
    static const QStringList l = [] {
        // With two leading empty entries the numbers start at index 2. Index n again shows n, up
        // to 12, and indexes 0 and 1 have no label.
        QStringList r{QString(), QString()};
        for (int n = 2; n <= 12; ++n)
            r << QString::number(n);
        return r;
    }();
    return l;
}

const QStringList& ListeCadresCouvain()
{
    static const QStringList l = [] {
        // "Aucun" is at 0 and the counts 1-12 are at their own index. The fractions follow from
        // index 13: "1/4" is 13 and "3 x 1/2" is 18.
        QStringList r{QStringLiteral("Aucun")};
        for (int n = 1; n <= 12; ++n)
            r << QString::number(n);
        r << QStringLiteral("1/4") << QStringLiteral("2 x 1/4") << QStringLiteral("1/2")
          << QStringLiteral("2 x 1/2") << QStringLiteral("3 x 1/4") << QStringLiteral("3 x 1/2");
        return r;
    }();
    return l;
}

const QStringList& ListeCadresProvision()
{
    static const QStringList l = [] {
        // This is the brood-frame list without the fractions: 13 entries, "Aucun" then 1-12.
        QStringList r{QStringLiteral("Aucun")};
        for (int n = 1; n <= 12; ++n)
            r << QString::number(n);
        return r;
    }();
    return l;
}

const QStringList& ListeActionTraitement()
{
    static const QStringList l = Liste({"Traitement", "Arret du traitement"});
    return l;
}

const QStringList& ListeReineTraitement()
{
    static const QStringList l = Liste({"ignorée", "encagée", "isolée", "absente"});
    return l;
}

const QStringList& ListeCiel()
{
    static const QStringList l = Liste({"dégagé", "voilé", "couvert", "pluvieux", "neigeux"});
    return l;
}

const QStringList& ListeVent()
{
    static const QStringList l = Liste({"nul ", "léger", "faible", "modéré", "fort", "violent"});
    return l;
}

const QStringList& ListeDirectionVent()
{
    static const QStringList l = Liste({"", "nord", "sud", "est", "ouest"});
    return l;
}

const QStringList& ListeSol()
{
    static const QStringList l =
        Liste({"très sec", "sec", "humide", "mouillé", "verglassé", "enneigé"});
    return l;
}

const QStringList& ListeMielsFixes()
{
    static const QStringList l = Liste({
        "toutes fleurs", "printemps", "été", "automne", "acacia", "arbousier", "bruyère", "buis",
        "calune", "cerisier", "chataignier", "chène", "citronnier", "clémentinier", "colza",
        "eucaliptus", "framboisier", "fenouil", "lavande", "menthe", "luzerne", "oranger",
        "pissenlit", "ronce", "romarin", "sapin", "sarrasin", "thym", "tilleul", "tournesol",
        "trèfle"});
    return l;
}

QStringList ListeMiels()
{
    // The fixed kinds fill indexes 0-30, and the user's kinds are appended from index 31.
    // AutresMiels is read on every call, so a change in the settings shows at the next call.
    QStringList l = ListeMielsFixes();
    // Example: "sauge, ,bourdaine," splits into "sauge", " ", "bourdaine", "" and is trimmed item
    // by item. The trailing empty item is then dropped, which leaves indexes 31, 32 and 33 with 32
    // blank. An empty setting adds nothing.
    QStringList autres = TS().AutresMiels.split(QLatin1Char(','));
    for (QString& a : autres)
        a = a.trimmed();
    // A trailing comma adds nothing; an empty entry inside keeps its place,
    // since the entries after it are known by their index.
    while (!autres.isEmpty() && autres.last().isEmpty())
        autres.removeLast();
    return l + autres;
}
