/*
 * Prepares the data before any window exists: the clock check, the data roots, the configuration,
 * the optional reset and the data folders, then the factory models and the removal of what
 * interrupted writes left.
 */
#include "app/Demarrage.h"

#include "app/Lancement.h"
#include "settings/Config.h"
#include "settings/Dossiers.h"
#include "core/Dialogue.h"

bool DemarreDonnees(const LigneCommande& lc, const QString& dossierExecutable, TDemarrage* etat)
{
    TDemarrage e;
    if (!ControleDateSysteme())
        return false;
    CalculeRacines(dossierExecutable, lc.dossierDonnees);
    e.premiere = DemarreConfig();
    e.argument = lc.argument;
    // The reset token is consumed here so it is not opened as a file; a configuration made anew by
    // the reset also counts as first use.
    if (e.argument == JetonInitialisation()) {
        e.argument.clear();
        bool configNeuve = false;
        Reinitialisation(&configNeuve);
        e.premiere = e.premiere || configNeuve;
        e.reinitialise = true;
    }
    if (!CreeDossiersDonnees()) {
        Ui().Message(MsgErreur, QStringLiteral("Impossible de créer le dossier des données\r") + RacineDonnees());
        return false;
    }
    CopieModelesUsine();
    // What a write cut short at the last run may have left.
    RetireRestesEcriture();
    // etat is filled only on success; on false it keeps its previous content.
    if (etat)
        *etat = e;
    return true;
}

bool TermineDonnees()
{
    return SauveConfig();
}
