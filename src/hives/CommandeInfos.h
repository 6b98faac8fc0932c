#pragma once
// "tavorin infos [--data DIR] [--date JJ/MM/AAAA] RUCHER": the information
// views of an apiary of the year printed as JSON without any window: its
// properties (the lines of the information), its visit dates and its
// structure changes, newest first.
#include <QStringList>

class QTextStream;

// The JSON on out and 0, or one line on err and 1. args are the words after
// "infos"; dossierExecutable the program's folder (for the roots).
int CommandeInfos(const QStringList& args, const QString& dossierExecutable, QTextStream& out, QTextStream& err);
