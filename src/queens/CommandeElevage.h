#pragma once
// "tavorin elevage --transfert J/M/AAAA [--incubation N] [--objectif 0-3]
// [--couveuse] [--jour J/M/AAAA] [--data DIR]": the plan of a queen rearing
// without any window, as JSON: status on the given day, the stage of every
// day of the development scale and the calendar of the model in use.
#include <QString>
#include <QStringList>

class QTextStream;

// The plan on out and 0, or one line on err and 1. args are the words after
// "elevage"; dossierProgramme is the executable's folder (the program's own
// models are found from it).
int CommandeElevage(const QStringList& args, const QString& dossierProgramme, QTextStream& out, QTextStream& err);
