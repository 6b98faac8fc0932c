#pragma once
// The start-up steps that need no window: working date, data roots, data
// folders and configuration.
#include "app/LigneCommande.h"

// Runs them in order; false when the program must end (the user refused a
// wrong system clock, or the data folder cannot be created).
// premiere tells whether the configuration was made anew (first use).
bool DemarreDonnees(const LigneCommande& lc, const QString& dossierExecutable, bool* premiere = nullptr);

// At quit: writes the configuration.
bool TermineDonnees();
