#pragma once
// The single-hive files of the truck and the cellar ("<hive>.Rue"): listed,
// read for inspection, written back. They are read in the format version
// kept by the setting VersionCamionCave and written in the current one.
#include <QString>
#include <QStringList>

#include <memory>

class TFigure;
class TOBox;

// The ".Rue" files of a folder (full paths), sorted without regard to
// case; at most max of them (-1: all).
QStringList FichiersRue(const QString& dossier, int max = -1);

// The hive name a ".Rue" file stands for.
QString NomRue(const QString& chemin);

// Reads the hive of a ".Rue" file, owned by proprietaire for its dates but
// not placed in its list. None when the file cannot be read (named to the
// user once, SignaleIllisible).
std::unique_ptr<TFigure> LitRue(const QString& chemin, TOBox& proprietaire);

// Writes F to a ".Rue" file in the current format. Files of the truck and
// the cellar still in an older format are first rewritten in the current
// one, so that one version read them all. False when nothing was written.
bool EcritRue(const QString& chemin, const TFigure& F);

// Writes F back over the ".Rue" file it was read from (a hive renamed in
// references, a queen born, a lighter history): the file keeps its date,
// which in the cellar is the day the colony went in.
bool ReecritRue(const QString& chemin, const TFigure& F);
