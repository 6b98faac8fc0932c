#pragma once
// The common question when a file cannot be written.
#include <QString>

#include <functional>

// Asks "Quelques difficultés pour écrire le fichier :…"; on Oui opens the
// help page "Utilisateurs" through the installed opener. Returns the answer
// (true for Oui).
bool DemandeAideEcriture(const QString& chemin);

// How a help page of the web site is opened (page name without ".html",
// for example "Utilisateurs"). Installed by the program at start; nothing
// is opened before that.
void PoseOuvreAide(std::function<void(const QString& page)> ouvre);
