/*
 * Builds the write-failure text around the path in native separators, asks it as a system
 * question, and opens the Utilisateurs help page only when the answer is Oui.
 */
#include "settings/ErreurEcriture.h"

#include "core/Dialogue.h"
#include "core/Fenetres.h"

#include <QDir>

bool DemandeAideEcriture(const QString& chemin)
{
    const QString texte = QStringLiteral("Quelques difficultés pour écrire le fichier :\r") + QDir::toNativeSeparators(chemin)
        + QStringLiteral("\r\r") + QStringLiteral("Il faudrait peut-être l'autoriser dans les paramètres de \"Windows Defender\"\r\r")
        + QStringLiteral("Consulter l'aide ?");
    if (Ui().Message(MsgQuestion, texte, QStringLiteral("système")) != RepOui)
        return false;
    Fenetre::Aide(QStringLiteral("Utilisateurs"));
    return true;
}
