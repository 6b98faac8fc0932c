#pragma once
// The alerts given when the program starts.
#include <QString>

class TClasseur;

// Hives kept in the cellar for more than 3 days (at most 20 files looked
// at): one line per hive, hive + " est confinée en cave depuis " + days +
// " jours\r". Empty when none.
QString AlertesCave();

// The start-up alerts of the current document and the cellar, per the
// alert bits of the configuration (all: every alert). True when anything
// was reported.
bool Alertes(bool tout, TClasseur& classeur);
// The alerts asked for from the menu: every alert, whatever the settings;
// "Aucune alerte n'a été trouvée." when there is none.
void VoirAlertes(TClasseur& classeur);

// The status-bar texts of the fixed codes (99, 105, 112, 113, 114, 116);
// attente tells whether the wait cursor goes with it.
QString TexteStatus(int code, const QString& extra, bool* attente = nullptr);
