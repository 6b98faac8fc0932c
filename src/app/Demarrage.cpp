#include "app/Demarrage.h"

#include "settings/Config.h"
#include "settings/Dossiers.h"
#include "core/Dialogue.h"

bool DemarreDonnees(const LigneCommande& lc, const QString& dossierExecutable, bool* premiere)
{
    if (!ControleDateSysteme())
        return false;
    CalculeRacines(dossierExecutable, lc.dossierDonnees);
    if (!CreeDossiersDonnees()) {
        Ui().Message(MsgErreur, QStringLiteral("Impossible de créer le dossier des données\r") + RacineDonnees());
        return false;
    }
    const bool nouvelle = DemarreConfig();
    if (premiere)
        *premiere = nouvelle;
    return true;
}

bool TermineDonnees()
{
    return SauveConfig();
}
