#pragma once
// The start-up steps that need no window: working date, data roots, data
// folders and configuration.
#include "app/LigneCommande.h"

// Runs them in order; false when the program must end (the user refused a
// wrong system clock, or the data folder cannot be created).
bool DemarreDonnees(const LigneCommande& lc, const QString& dossierExecutable);

// At quit: writes the configuration.
bool TermineDonnees();
