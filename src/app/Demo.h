#pragma once
// A demonstration exploitation, so that the program shows something real on
// its first start.
#include <QString>
#include <QStringList>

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
