#include "app/LigneCommande.h"

LigneCommande LitLigneCommande(const QStringList& args)
{
    LigneCommande lc;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        auto valeur = [&](QString& into) {
            const int eq = a.indexOf(QLatin1Char('='));
            if (eq > 0) {
                into = a.mid(eq + 1);
            } else if (i + 1 < args.size()) {
                into = args.at(++i);
            } else {
                lc.erreur = QStringLiteral("L'option %1 demande une valeur.").arg(a);
            }
        };
        if (a == QLatin1String("--data") || a.startsWith(QLatin1String("--data=")))
            valeur(lc.dossierDonnees);
        else if (a == QLatin1String("--capture") || a.startsWith(QLatin1String("--capture=")))
            valeur(lc.capture);
        else if (a == QLatin1String("--demo"))
            lc.demo = true;
        else if (a.startsWith(QLatin1String("--")))
            lc.erreur = QStringLiteral("Option inconnue : %1").arg(a);
        else if (lc.argument.isEmpty())
            lc.argument = a;
    }
    return lc;
}
