#pragma once
// The coloured frame drawn around hive symbols on the map: a fill or an
// outline colour chosen by its line in the colour legend of the settings.
#include <QList>
#include <QString>
#include <QStringList>

class TFigure;

// "Remplissage du Encad. ..." or "Contour du Encad. ...".
QString TitreChoixEncadrement(bool contour);
// The choices: "no colour" then the legend lines from the second on;
// choice n is colour index n.
QStringList LignesChoixEncadrement(bool contour);
// Colour index n of the legend (0 for an index out of the table).
quint32 CouleurEncadrement(int index, bool contour);
// Gives every hive the index (idContour or idRempliss); how many changed.
// The caller marks the apiary modified when it is not 0.
int AppliqueEncadrement(const QList<TFigure*>& ruches, int index, bool contour);
