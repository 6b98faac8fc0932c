/*
 * Maps the colour legend from the settings to the choices of the colour window and stores the
 * chosen index in hives. The first legend line is replaced by a "no colour" line, so row n always
 * means colour index n.
 */
#include "visits/Encadrement.h"

#include "settings/Config.h"
#include "model/Figure.h"

QString TitreChoixEncadrement(bool contour)
{
    return (contour ? QStringLiteral("Contour") : QStringLiteral("Remplissage"))
           + QStringLiteral(" du Encad. Cliquer sur une ligne pour choisir");
}

QStringList LignesChoixEncadrement(bool contour)
{
    const QStringList& legende = contour ? TS().LegendeContour : TS().LegendeRemplissage;
    return QStringList{QStringLiteral(" \t Aucune couleur, aucun attribut")} + legende.mid(1);
}

quint32 CouleurEncadrement(int index, bool contour)
{
    const QList<quint32>& t = contour ? TS().CouleursContour : TS().CouleursRemplissage;
    return index >= 0 && index < t.size() ? t.at(index) : 0;
}

int AppliqueEncadrement(const QList<TFigure*>& ruches, int index, bool contour)
{
    // The index is stored in a quint8, so only 0 to 255 is accepted. Null hives are skipped, and
    // only hives whose index actually changes are counted.
    if (index < 0 || index > 255)
        return 0;
    int n = 0;
    for (TFigure* r : ruches) {
        if (!r)
            continue;
        quint8& id = contour ? r->idContour : r->idRempliss;
        if (id != index) {
            id = quint8(index);
            ++n;
        }
    }
    return n;
}
