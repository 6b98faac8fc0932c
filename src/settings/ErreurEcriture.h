#pragma once
// The common question when a file cannot be written.
#include <QString>

// Asks "Quelques difficultés pour écrire le fichier :…"; on Oui opens the
// help page "Utilisateurs". Returns the answer
// (true for Oui).
bool DemandeAideEcriture(const QString& chemin);
