#pragma once
// "tavorin hivernage [--data DIR] [--date JJ/MM/AAAA] [RUCHER]": the
// wintering report of one apiary of the year, or of all, printed as JSON
// without any window: the period and whether it is over, each apiary's
// colonies, rows (hive, feed, varroa counts, treatments, death) and
// totals, and the recapitulation of the exploitation.
#include <QStringList>

class QTextStream;

// The report on out and 0, or one line on err and 1. args are the words
// after "hivernage"; dossierExecutable the program's folder (for the roots).
int CommandeHivernage(const QStringList& args, const QString& dossierExecutable, QTextStream& out, QTextStream& err);
