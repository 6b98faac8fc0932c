/*
 * Keeps one hash, shared by the whole process, from hive name to colour. VideCouleursRuches
 * empties it and PoseCouleurRuche fills it, keeping only the colour's low 24 bits. A later colour
 * for the same name replaces the earlier one.
 */
#include "reports/CouleursRuches.h"

#include <QHash>

namespace {

QHash<QString, quint32>& Liste()
{
    static QHash<QString, quint32> l;
    return l;
}

} // namespace

void VideCouleursRuches()
{
    Liste().clear();
}

void PoseCouleurRuche(const QString& nom, quint32 couleur)
{
    Liste().insert(nom, couleur & 0xFFFFFF);
}

bool CouleurRuche(const QString& nom, quint32* couleur)
{
    const auto it = Liste().constFind(nom);
    if (it == Liste().constEnd())
        return false;
    if (couleur)
        *couleur = it.value();
    return true;
}
