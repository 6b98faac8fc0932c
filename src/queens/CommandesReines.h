#pragma once
// The caging calendar, the colony ranking and the division planner
// without any window, as JSON on out (dates as "12/07/2025"); bad input
// gives one line on err and 1.
//   tavorin encagement [--data DIR] [--rucher NOM]
//   tavorin evaluation [--data DIR] [--criteres P,D,C] FICHIER
//   tavorin divisions [--annee AAAA] [--reine N] [--orpheline N] [--tout]
//       [--eloigner] [--details] [--cellules N]
//       [--production greffage|oeufs|larves] [--traiter] FICHIER.div
// A division source the planner refuses gives its JSON with "erreur" and 2.
#include <QString>
#include <QStringList>

class QTextStream;

int CommandeEncagement(const QStringList& args, const QString& dossierProgramme, QTextStream& out, QTextStream& err);
int CommandeEvaluation(const QStringList& args, const QString& dossierProgramme, QTextStream& out, QTextStream& err);
int CommandeDivisions(const QStringList& args, QTextStream& out, QTextStream& err);
