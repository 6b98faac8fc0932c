#pragma once
// What the program is asked to do when it starts.
#include <QString>
#include <QStringList>

struct LigneCommande {
    QString dossierDonnees;  // --data DIR: the data root, instead of the usual one
    QString capture;         // --capture FILE.png: render the main window and quit
    bool demo = false;       // --demo: a demonstration exploitation in its own data folder
    bool aide = false;       // --help, -h: the help text on the standard output
    bool version = false;    // --version: the program's version on the standard output
    QString argument;        // first plain argument: an apiary to open, or the reset token
    QString erreur;          // not empty when the line could not be read
};

// Reads the arguments (without the program name).
LigneCommande LitLigneCommande(const QStringList& args);

// The one-line usage the program gives with a wrong command line.
QString TexteUsage();
// The help of "tavorin --help": every option and every command, in French.
QString TexteAide();
// What "tavorin --version" prints: "Tavorin " and the version ("24.05").
QString TexteVersionProgramme();
