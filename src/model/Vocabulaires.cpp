/*
 * Builds each fixed vocabulary once, on its first call, as a function-local static list decoded
 * from UTF-8 literals, and hands back a reference to it, so an item's position in the literal is
 * the index the files store. ModelesRuches is the exception: it returns a fresh copy each call,
 * the default models followed by the user's own. Entree reads any of these lists by index with a
 * range guard.
 */
#include "model/Vocabulaires.h"

namespace {

// Each literal is decoded as UTF-8, so accented entries such as "lanière(s)" come out the same
// whatever the locale.
QStringList Liste(std::initializer_list<const char*> items)
{
    QStringList l;
    for (const char* s : items)
        l << QString::fromUtf8(s);
    return l;
}

} // namespace

const QStringList& ListeMedicaments()
{
    // The static is built on the first call only, and the returned reference stays valid for the
    // rest of the program; the same holds for every list below.
    static const QStringList l = Liste({
        "ml liquide contenant acide formique, flash", "ml liquide contenant acide formique, lent",
        "g liquide contenant acide oxalique", "g acide oxalique par sublimation",
        "lanière(s) contenant amitraze", "barquette(s) contenant thymol",
        "mg chlorhydrate de tétracycline", "mg  fumagilline", "mg oxytétracycline", "g soufre",
        "g sulfothiazol", "g terramycine", "ml huile essentielle.  ", "gouttes huile essentielle. ",
        "ml Nozevit", "ml Protofil", "lanière(s) contenant flumétrine",
        "lanière(s) contenant acide oxalique", "tampon contenant acide oxalique", "ml Varromed",
        "mg AO en fumigation"});
    return l;
}

const QStringList& ListeNourritures()
{
    static const QStringList l = Liste({
        "l de sirop léger (Ex. 1:1)", "kg de candi", "kg de fondant", "kg de miel, pollen",
        "kg de miel, levure de bière", "kg de miel, farine de soja", "l de sirop lourd (Ex. 5:3)",
        "kg de sucre (sirop)", "kg de sirop et candi protéiné", "kg de pâte protéinée"});
    return l;
}

const QStringList& ListeHaussesVisite()
{
    static const QStringList l = Liste({"1 ajoutée", "1  retirée", "2 retirées", "3 retirées",
                                        "4 retirées", "Toutes retirées", "2 ajoutées",
                                        "3 ajoutées", "1 remplacée"});
    return l;
}

const QStringList& ListeMouvements()
{
    static const QStringList l = Liste({
        "laissée en place", "déplacée dans le rucher", "tournée", "enlevée du rucher",
        "placée sur le camion", "encavée", "déchargée du camion", "sortie de la cave",
        "placée en quarantaine", "dispersée", "détruite"});
    return l;
}

const QStringList& ListeReine()
{
    static const QStringList l = Liste({"non trouvée", "vue", "marquée", "numérotée", "introduite",
                                        "enlevée", "remplacée", "clipée", "encagée",
                                        "filtrée mais absente", "ne pond plus",
                                        "née (CR bien ouverte)", "libérée"});
    return l;
}

const QStringList& ListeMaladies()
{
    static const QStringList l = Liste({"Acariose", "Loque américaine", "Loque européenne", "Nosémose",
                                        "Mal noir des forêts", "Varroase"});
    return l;
}

const QStringList& ListeCauseMort()
{
    // Entry 0 is empty so that a stored cause of 0 reads as no cause at all, and "Cause inconnue"
    // starts at index 1.
    static const QStringList l =
        Liste({"", "Cause inconnue", "Famine", "Trop peu d'abeilles", "Maladie", "Trop de neige",
               "Trop de vent", "Ruche ouverte", "Vandalisme"});
    return l;
}

const QStringList& ListeRaces()
{
    // The empty entries still take up an index, so the names after them keep their stored numbers;
    // Entree gives an empty text for them, just as it does for an index out of range.
    static const QStringList l = Liste({
        "?", "Buckfast (frère Adam)", "", "Carnica", "Cecropia", "Cypria", "Ligustica", "",
        "Anatolica", "Caucasica", "", "Melifera (noire)", "", "Adansonii", "Intermissa",
        "Lamarckii", "Meda", "Sahariensis", "Syriava", "", "Carpatica", "", "Hybride locale"});
    return l;
}

const QStringList& ListeFiliations()
{
    static const QStringList l = Liste({"Inconnue", "P, F0", "F1", "F2", "F3", "F4", "F5"});
    return l;
}

QStringList ModelesRuches(const QString& modelesUtilisateur)
{
    static const QStringList defaut = Liste({
        "à définir", "Alberti", "Beaudoux", "Belge", "Bruneau", "Burki-jeker", "Campinoise",
        "Congres", "Dadant corps", "Dadant divisible", "Decroly", "De kessel", "Dugat", "Halleux",
        "Huber", "Ideale", "K.F.", "Langstroth", "Layens", "Paille", "Sagot", "Scherlinck",
        "Tombu", "Voirnot", "Warré", "W.B.C", "Kényane KTBH", "Zander", "Claerr",
        "Dadant hausse 10C"});
    // The static default is copied, so appending the user's models never changes it between calls.
    QStringList l = defaut;
    // An empty string adds nothing. Otherwise every comma-separated piece is added as it stands,
    // untrimmed and empties included: "a, b" adds "a" and " b", and "a,,b" adds three models, one
    // of them empty.
    if (!modelesUtilisateur.isEmpty())
        l += modelesUtilisateur.split(QLatin1Char(','));
    return l;
}

QString Entree(const QStringList& liste, int i)
{
    // Example: for the 7 filiations, Entree(l, 6) gives "F5", while Entree(l, 7) and Entree(l, -1)
    // both give an empty string.
    return i >= 0 && i < liste.size() ? liste.at(i) : QString();
}
