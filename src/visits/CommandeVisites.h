#pragma once
// "tavorin visites FILE [--hive NAME] [--format json|text]": every visit of
// an apiary file (or of one of its hives) with its date and the lines the
// history shows for it, as plain text, without any window. A beekeeper can
// hand a hive's record to a veterinarian or a spreadsheet with it.
#include <QStringList>

class QTextStream;

// The visits on out and 0, or one line on err and 1. args are the words
// after "visites".
int CommandeVisites(const QStringList& args, QTextStream& out, QTextStream& err);
