#pragma once
// "tavorin hausses [--data DIR]": the supers stock as JSON, without any
// window: {"prefixe": …, "gestion": …, "piles": [[floor … top], …],
// "pasRangees": […]}.
#include <QStringList>

class QTextStream;

// The stock on out and 0, or one line on err and 1. args are the words
// after "hausses"; dossierExecutable the program's folder (for the roots).
int CommandeHausses(const QStringList& args, const QString& dossierExecutable, QTextStream& out, QTextStream& err);
