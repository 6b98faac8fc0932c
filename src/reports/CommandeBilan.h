#pragma once
// "tavorin bilan [--data DIR] [--date JJ/MM/AAAA] KIND": a summary of the
// exploitation printed without any window, as its window shows it (the
// harvest synthesis as HTML). Kinds: ruchers, localisation, hausses,
// reines, historique, recolte AAAA, synthese [AAAA] (one year, or every
// year back to the first).
#include <QStringList>

#include <functional>

class QTextStream;

// The summary on out and 0, or one line on err and 1. args are the words
// after "bilan"; miels the honey kinds of the visit editor;
// dossierExecutable the program's folder (for the roots).
int CommandeBilan(const QStringList& args, const QString& dossierExecutable, QTextStream& out, QTextStream& err,
                  const std::function<QStringList()>& miels);
