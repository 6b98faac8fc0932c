#pragma once
// "tavorin varroa [--m0 0-11] [--var0 1-20] [--DebutHiver JJ/MM]
// [--FinHiver JJ/MM] [--ev JJ/MM=CODE]… [--format csv|json]": the varroa
// simulation of one year, day by day, without any window.
#include <QStringList>

class QTextStream;

// The simulated days on out and 0, or one line on err and 1. args are the
// words after "varroa".
int CommandeVarroa(const QStringList& args, QTextStream& out, QTextStream& err);
