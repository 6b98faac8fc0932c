#pragma once
// A demonstration exploitation, so that the program shows something real on
// its first start.
#include <QString>
#include <QStringList>

#include <functional>

// The data folder of the demonstration (beside the usual data root).
QString DossierDemo();

// Builds the demonstration in the current data root when it holds no
// apiary of the current year yet: three apiaries with their maps, a dozen
// hives of the various kinds, queens of several years, a season of visits,
// and a hive in the cellar. Returns the apiaries of the year to open (the
// existing ones when there was nothing to build), empty on failure.
QStringList CreeDemo();

// What the user reads when the data root is not the demonstration's and
// holds no apiary yet while the demonstration has some: where it lives and
// how to open it again. Empty otherwise.
QString IndicationDemo(const QString& dossierDemo = DossierDemo());

// Starts a program on arguments, detached; true when started.
using LanceurProgramme = std::function<bool(const QString& programme, const QStringList& arguments)>;
// How OuvreDemo starts the program: QProcess::startDetached unless a test
// puts another one here (an empty one restores it).
LanceurProgramme& LanceurDemo();

// "Aide > Exploitation de démonstration": starts a second Tavorin on the
// demonstration ("--demo"), which keeps to its own data folder and leaves
// the user's alone. When the running program already shows the
// demonstration the user is told so. True when a program was started.
bool OuvreDemo(const QString& programme);
