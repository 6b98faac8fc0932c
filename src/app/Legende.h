#pragma once
// The main window's caption.
#include <QString>

struct ElementsLegende {
    QString utilisateur;      // login name
    bool portable = false;
    QString nomExploitation;  // may be empty
    QString document;         // current document's name, may be empty
    QString extra;            // may be empty
    QString siteWeb;          // the program's web-site address
};

// login - Tavorin[ portable][  - "exploitation"][  - document][  - extra],
// prefixed with ">" when the web site is reached over https.
QString LegendeFenetre(const ElementsLegende& e);
