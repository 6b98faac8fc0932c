#pragma once
// The layer rules of the source tree, read from its #include lines:
//  - a file includes only files of its own layer or of a lower one;
//  - one area uses another only where the README's table allows it;
//  - no two folders include each other, directly or through others;
//  - a logic file (not a window, not the shell) includes no widget header.
#include <QSet>
#include <QString>
#include <QStringList>

struct TCouches {
    // Folders under src/ and the headers of the Qt widget modules, by name
    // ("QWidget", "QtWidgets/QWidget", "QtCharts/QChart"…).
    QString racine;
    QSet<QString> entetesWidgets;
    // Allowed uses between folders of the same layer: "hives>visits".
    QSet<QString> usagesPermis;

    // Every broken rule, one line each ("model/OBox.cpp -> app/X.h: …").
    QStringList Violations() const;
};

// The layer of a file given by its path under src/ ("visits/VisitForm.h").
// Higher layers may include lower ones.
int CoucheDe(const QString& chemin);
QString NomCouche(int couche);
// A window file: under view/ or dialogs/, or a *Form, *Window, *View,
// *Widget or *Dialog file.
bool EstFenetre(const QString& chemin);

// The pairs "a>b" of the README section listing which areas use which.
QSet<QString> UsagesDuReadme(const QString& readme);
// The header names of the Qt widget modules found under the Qt include folder.
QSet<QString> EntetesWidgets(const QString& dossierQt);
