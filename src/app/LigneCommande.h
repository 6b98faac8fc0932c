#pragma once
// What the program is asked to do when it starts.
#include <QString>
#include <QStringList>

struct LigneCommande {
    QString dossierDonnees;  // --data DIR: the data root, instead of the usual one
    QString capture;         // --capture FILE.png: render the main window and quit
    bool demo = false;       // --demo: a demonstration exploitation in its own data folder
    QString argument;        // first plain argument: an apiary to open, or the reset token
    QString erreur;          // not empty when the line could not be read
};

// Reads the arguments (without the program name).
LigneCommande LitLigneCommande(const QStringList& args);
