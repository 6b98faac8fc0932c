#pragma once
// The start-up steps that need no window: working date, data roots,
// configuration, the reset command and the data folders, in that order.
#include "app/LigneCommande.h"

struct TDemarrage {
    bool premiere = false;      // the configuration was made anew (first use)
    bool reinitialise = false;  // the reset command ran (the window opens maximised)
    QString argument;           // the command-line argument left to open
};

// Runs them in order; false when the program must end (the user refused a
// wrong system clock, or the data folder cannot be created). The folders
// are created after the reset, so that a reset never leaves them missing.
bool DemarreDonnees(const LigneCommande& lc, const QString& dossierExecutable, TDemarrage* etat = nullptr);

// At quit: writes the configuration.
bool TermineDonnees();
