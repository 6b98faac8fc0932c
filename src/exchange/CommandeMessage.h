#pragma once
// "tavorin message [--rucher FICHIER] FICHIER|-": the visit code of a
// pasted message read as the import window reads it, printed as JSON
// (date, apiary, groups of hives with their visit), nothing stored. With
// --rucher the hive names are checked against that apiary file; without,
// they are taken as written.
#include <QStringList>

class QTextStream;

int CommandeMessage(const QStringList& args, QTextStream& in, QTextStream& out, QTextStream& err);
