#pragma once
// "tavorin agenda --actions LISTE.txt [--date JJ/MM/AAAA]": the personal
// agenda laid from an action list; "tavorin agenda --global SOURCE
// [--toutes-dates] [--titre]": the global agenda built from a source.
// Without any window.
#include <QStringList>

class QTextStream;

// The agenda on out and 0, or one line on err and 1. args are the words
// after "agenda".
int CommandeAgenda(const QStringList& args, QTextStream& out, QTextStream& err);
