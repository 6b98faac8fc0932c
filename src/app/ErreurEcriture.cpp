/*
 * Shows the common question after a failed write, with the path in native separators. On Oui it
 * opens the "Utilisateurs" help page through the opener that PoseOuvreAide installs; until one is
 * installed, Oui still returns true but opens nothing.
 */
#include "app/ErreurEcriture.h"

#include "core/Dialogue.h"

#include <QDir>

namespace {

std::function<void(const QString&)>& OuvreAide()
{
    // A function-local static, so the opener exists on first use whatever order the statics are
    // built in.
    static std::function<void(const QString&)> ouvre;
    return ouvre;
}

} // namespace

bool DemandeAideEcriture(const QString& chemin)
{
    const QString texte = QStringLiteral("Quelques difficultés pour écrire le fichier :\r") + QDir::toNativeSeparators(chemin)
        + QStringLiteral("\r\r") + QStringLiteral("Il faudrait peut-être l'autoriser dans les paramètres de \"Windows Defender\"\r\r")
        + QStringLiteral("Consulter l'aide ?");
    if (Ui().Message(MsgQuestion, texte, QStringLiteral("système")) != RepOui)
        return false;
    if (OuvreAide())
        OuvreAide()(QStringLiteral("Utilisateurs"));
    return true;
}

void PoseOuvreAide(std::function<void(const QString& page)> ouvre)
{
    OuvreAide() = std::move(ouvre);
}
