#pragma once
// Qt's own windows (file and colour choosers, print dialogs, standard
// buttons) speak French: the program loads Qt's French catalogue at start.
#include <QString>

// Where Qt's catalogues are looked for (QLibraryInfo's translations folder
// unless dossier is given), and loads "qtbase_fr" into the application.
// True when loaded; without the catalogue Qt's windows stay in English.
bool ChargeTraductionsQt(const QString& dossier = {});

// Takes the catalogue out again (tests).
void RetireTraductionsQt();
