/*
 * Reads the start-up arguments into a LigneCommande and holds the usage, help and version texts
 * printed for them. An option takes its value after "=" or from the next argument. The first plain
 * argument becomes the apiary to open, and later plain ones are ignored. A problem does not stop
 * the reading: the remaining arguments are still read and only the message is kept.
 */
#include "app/LigneCommande.h"

#include "net/Web.h"
#include "settings/Config.h"

LigneCommande LitLigneCommande(const QStringList& args)
{
    LigneCommande lc;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        // valeur takes the value from "--opt=v" or else from the next argument, which it consumes
        // by advancing the loop's i. With neither it records an error and leaves the field as it
        // was.
        auto valeur = [&](QString& into) {
            const int eq = a.indexOf(QLatin1Char('='));
            // An "=" at position 0 cannot follow an option name. "--data=" gives an empty folder
            // rather than taking the next argument.
            if (eq > 0) {
                into = a.mid(eq + 1);
            } else if (i + 1 < args.size()) {
                // The next argument is taken as it is, even when it starts with "--"; "--data D R"
                // gives folder D and argument R.
                into = args.at(++i);
            } else {
                lc.erreur = QStringLiteral("L'option %1 demande une valeur.").arg(a);
            }
        };
        // Either the exact name or the name followed by "=". "--database" is therefore not --data
        // and ends as an unknown option.
        if (a == QLatin1String("--data") || a.startsWith(QLatin1String("--data=")))
            valeur(lc.dossierDonnees);
        else if (a == QLatin1String("--capture") || a.startsWith(QLatin1String("--capture=")))
            valeur(lc.capture);
        else if (a == QLatin1String("--demo"))
            lc.demo = true;
        else if (a == QLatin1String("--help") || a == QLatin1String("-h"))
            lc.aide = true;
        else if (a == QLatin1String("--version"))
            lc.version = true;
        else if (a.startsWith(QLatin1String("--")))
            lc.erreur = QStringLiteral("Option inconnue : %1").arg(a);
        else if (lc.argument.isEmpty())
            lc.argument = a;
    }
    return lc;
}

QString TexteUsage()
{
    // Three forms: the windowed start, the commands run without a screen, and the two options that
    // only print.
    return QStringLiteral("usage : tavorin [--data DOSSIER] [--demo] [--capture IMAGE.png] [RUCHER]\n"
                          "        tavorin dump|visites|elevage|encagement|evaluation|divisions|bilan|hivernage|\n"
                          "                tableau|infos|hausses|varroa|agenda|message|backup|check-archive ...\n"
                          "        tavorin --help | --version");
}

QString TexteAide()
{
    // The raw string keeps the layout exactly as printed, starting with a blank line below the
    // usage.
    return TexteUsage() + QStringLiteral(R"(

Tavorin tient les ruchers d'une exploitation apicole : cartes des ruchers,
visites, reines, hausses et récoltes.

Options :
  --data DOSSIER        utilise DOSSIER comme dossier des données
                        (au lieu de ~/.local/share/Tavorin/)
  --demo                ouvre l'exploitation de démonstration, dans un
                        dossier à part (~/.local/share/Tavorin demo/, ou le
                        dossier de --data)
  --capture IMAGE.png   dessine la fenêtre principale dans IMAGE.png et
                        quitte, sans écran
  RUCHER                ouvre ce rucher de l'année au démarrage
  -h, --help            affiche cette aide et quitte
  --version             affiche la version et quitte

Commandes (sans écran ; résultat sur la sortie standard, une ligne
d'erreur et le code 1 si l'entrée est mauvaise) :
  dump [--hive] [--version N] FICHIER
                        le fichier d'un rucher (ou, avec --hive, d'une
                        ruche du camion ou de la cave) en JSON
  visites FICHIER [--hive RUCHE] [--format json|text]
                        les visites d'un rucher ou d'une ruche
  elevage --transfert J/M/AAAA [--incubation N] [--objectif 0-3]
          [--couveuse] [--jour J/M/AAAA] [--data DOSSIER]
                        le calendrier d'un élevage de reines en JSON
  encagement [--data DOSSIER] [--rucher NOM]
                        les cycles d'encagement des reines en JSON
  evaluation [--data DOSSIER] [--criteres P,D,C] FICHIER
                        le classement des ruches évaluées d'un rucher
  divisions [--annee AAAA] [--reine N] [--orpheline N] [--tout]
            [--eloigner] [--details] [--cellules N]
            [--production greffage|oeufs|larves] [--traiter] FICHIER.div
                        l'agenda d'un plan de divisions en JSON (code 2
                        quand le plan est refusé)
  bilan [--data DOSSIER] [--date JJ/MM/AAAA] ruchers|localisation|hausses|
        reines|historique|recolte AAAA|synthese [AAAA]
                        le texte d'un bilan
  hivernage [--data DOSSIER] [--date JJ/MM/AAAA] [RUCHER]
                        le bilan d'hivernage d'un rucher de l'année, ou
                        de tous, en JSON
  tableau [--data DOSSIER] [--date JJ/MM/AAAA] [--depuis AAAA]
          [--rubriques LISTE] registre|reines|exploitation|actions [RUCHER]
                        un rapport en tableaux (rapport d'élevage, état
                        des reines ou résumé des actions d'un rucher,
                        fiche de l'exploitation) en JSON
  infos [--data DOSSIER] [--date JJ/MM/AAAA] RUCHER
                        les propriétés, les dates de visite et les
                        modifications de structure d'un rucher de
                        l'année en JSON
  hausses [--data DOSSIER]
                        le stock de hausses de l'atelier en JSON
  varroa [--m0 0-11] [--var0 1-20] [--DebutHiver JJ/MM] [--FinHiver JJ/MM]
         [--ev JJ/MM=CODE]... [--format csv|json]
                        la simulation des varroas d'une année
  agenda --actions LISTE.txt [--date JJ/MM/AAAA]
                        l'agenda personnel tiré d'une liste d'actions
  agenda --global SOURCE [--toutes-dates] [--titre]
                        l'agenda apicole construit d'une source
  message [--rucher FICHIER] FICHIER|-
                        la visite d'un message collé, lue en JSON,
                        sans rien enregistrer
  backup [--data DOSSIER] DOSSIER_ARCHIVE
                        archive toutes les données dans
                        Tavorin_<jjmmaaaa>.hvz
  check-archive FICHIER.hvz
                        vérifie une archive comme avant une restauration

Code de sortie : 0 si tout va bien, 1 en cas d'erreur, 2 si la ligne de
commande est fausse.

Manuel complet : man tavorin)");
}

QString TexteVersionProgramme()
{
    // The version text and the update number in brackets. A version "24.05" with update number 3
    // gives "Tavorin 24.05 (3)".
    return QStringLiteral("Tavorin ") + TexteVersion(VersionProgramme) + QStringLiteral(" (%1)").arg(NumeroMiseAJour);
}
