#pragma once
// Backups without any window, for scripts and scheduled tasks:
//   tavorin backup [--data DIR] FOLDER      writes Tavorin_<ddMMyyyy>.hvz
//   tavorin check-archive FILE.hvz          tests an archive as a restore would
// JSON on the standard output; one line on the standard error and the exit
// status 1 on failure (a refused archive included).
#include <QStringList>

class QTextStream;

// args are the words after "backup"; dossierExecutable gives the data root
// when --data is not given.
int CommandeBackup(const QStringList& args, const QString& dossierExecutable, QTextStream& out, QTextStream& err);
// args are the words after "check-archive".
int CommandeVerifieArchive(const QStringList& args, QTextStream& out, QTextStream& err);
