#pragma once
// "tavorin tableau MODE [--data DIR] [--date JJ/MM/AAAA] [--depuis AAAA]
// [--rubriques LISTE] [RUCHER]": a tabular report printed as JSON without
// any window: its sections, each with its columns and rows of cells, the
// table of contents and, for the register, the years of the period. MODE
// is "registre" (0), "reines" (1), "exploitation" (2) or "actions" (3);
// the queens state and the actions summary want an apiary of the year.
#include <QStringList>

class QTextStream;

// The report on out and 0, or one line on err and 1. args are the words
// after "tableau"; dossierExecutable the program's folder (for the roots).
int CommandeTableau(const QStringList& args, const QString& dossierExecutable, QTextStream& out, QTextStream& err);
