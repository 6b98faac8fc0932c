#pragma once
// The apiary file as JSON, for "tavorin dump": every stored field under its
// own name, numbers as stored (unsigned), texts in Unicode, hives in the
// order of the apiary's list. The keys are fixed: other tools read them.
#include <QString>
#include <QStringList>

class TOBox;
class TFigure;
class QTextStream;

QString JsonRucher(const TOBox& b);
QString JsonRuche(const TFigure& F);

// "tavorin dump [--hive --version N] FILE": the JSON on out and 0, or a
// one-line error on err and 1. args are the words after "dump".
int CommandeDump(const QStringList& args, QTextStream& out, QTextStream& err);
