/*
 * Checks a hive name against the names of the year's apiaries, each TRucherRuches listing one
 * apiary's hives. Cherche is the shared lookup; each mode of ControleNomRuche runs one check over
 * it, shows its warning, question or report through Ui().Message, and returns a code.
 */
#include "app/NomsRuches.h"

#include "core/Dialogue.h"

#include <QHash>

namespace {

// Returns the first apiary, in list order, whose hive list holds nom exactly, or null. With
// sansAtelier the workshop is passed over, so a name held only there counts as free.
const TRucherRuches* Cherche(const QString& nom, const TExploitationNoms& expl, bool sansAtelier)
{
    for (const TRucherRuches& r : expl) {
        if (sansAtelier && r.atelier)
            continue;
        if (r.ruches.contains(nom))
            return &r;
    }
    return nullptr;
}

// The workshop is searched too, so any hive already carrying the name refuses it.
int Nommer(const QString& nom, const TExploitationNoms& expl, const QString& rucherCourant)
{
    const TRucherRuches* r = Cherche(nom, expl, false);
    if (!r)
        return 1;
    const QString titre = QStringLiteral(": Doublons interdits");
    // There are two wordings: a clash inside the current apiary, or one elsewhere that names the
    // apiary holding it.
    if (r->rucher == rucherCourant) {
        Ui().Message(MsgAvertissement,
                     QStringLiteral("Le nom ") + nom + QStringLiteral(" est déjà utilisé pour une autre colonie de ce rucher"),
                     titre);
    } else {
        QString affiche = r->rucher;
        // Only the displayed apiary name has its hyphens turned into spaces.
        affiche.replace(QLatin1Char('-'), QLatin1Char(' '));
        Ui().Message(MsgAvertissement,
                     QStringLiteral("Le nom ") + nom + QStringLiteral(" est aussi utilisé dans :\r") + QLatin1Char('"')
                         + affiche + QStringLiteral("\"\r\r") + QStringLiteral("Pour la traçabilité, il ne faut pas avoir\r")
                         + QStringLiteral("un même nom de ruche à plusieurs endroits."),
                     titre);
    }
    return 0;
}

int Caisse(const QString& nom, const TExploitationNoms& expl, const QString& rucheCourante)
{
    // A box that already holds a colony in an apiary refuses at once, without asking.
    if (const TRucherRuches* r = Cherche(nom, expl, true)) {
        Ui().Message(MsgErreur, QStringLiteral("Impossible de placer cette colonie dans la caisse ") + nom
                                    + QStringLiteral("\r") + QStringLiteral("car elle existe déjà dans \"") + r->rucher
                                    + QLatin1Char('"'));
        return CaisseRefusee;
    }
    // This is reached only when no apiary has the name. A workshop box with it is offered for
    // reuse, and any answer but Yes refuses.
    for (const TRucherRuches& r : expl) {
        if (!r.atelier || !r.ruches.contains(nom))
            continue;
        const int rep = Ui().Message(MsgQuestion, QStringLiteral("La caisse \"") + nom
                                                      + QStringLiteral("\" existe à l'atelier.\r\r")
                                                      + QStringLiteral("L'utiliser maintenant\r")
                                                      + QStringLiteral("et y ranger la caisse ") + rucheCourante
                                                      + QStringLiteral(" ?"));
        return rep == RepOui ? CaisseDeLAtelier : CaisseRefusee;
    }
    return CaisseLibre;
}

int Doublons(const TExploitationNoms& expl)
{
    QHash<QString, QString> vus;  // name -> apiary where it was met first
    QString lignes;
    int n = 0;
    for (const TRucherRuches& r : expl)
        for (const QString& ruche : r.ruches) {
            const auto it = vus.constFind(ruche);
            if (it == vus.cend()) {
                vus.insert(ruche, r.rucher);
                continue;
            }
            // Each later meeting of a name adds one line that pairs the first apiary with this
            // one. A name met three times gives two lines, and a name twice in one apiary names
            // that apiary twice.
            lignes += ruche + QLatin1Char(' ') + QStringLiteral(" dans \"") + it.value() + QStringLiteral("\" et \"")
                + r.rucher + QStringLiteral("\"") + QLatin1Char('\r');
            ++n;
        }
    // A message is shown even when nothing is found.
    if (n > 0)
        Ui().Message(MsgAvertissement, QStringLiteral("Doublons trouvés:\r\r") + lignes);
    else
        Ui().Message(MsgInformation, QStringLiteral("Aucun doublon n'a été trouvé"));
    return n;
}

} // namespace

int ControleNomRuche(ModeNomRuche mode, const QString& nom, const TExploitationNoms& exploitation,
                     const QString& rucherCourant, const QString& rucheCourante, QString* rucher)
{
    switch (mode) {
    case NomRucheNommer:
        return Nommer(nom, exploitation, rucherCourant);
    case NomRucheCaisse:
        return Caisse(nom, exploitation, rucheCourante);
    case NomRucheTrouver:
        // The workshop is excluded as in Caisse; rucher may be null when only the yes/no result is
        // wanted.
        if (const TRucherRuches* r = Cherche(nom, exploitation, true)) {
            if (rucher)
                *rucher = r->rucher;
            return 1;
        }
        return 0;
    case NomRucheDoublons:
        return Doublons(exploitation);
    }
    // Only a mode value outside the four cases ends here.
    return 0;
}
