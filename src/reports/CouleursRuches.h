#pragma once
// The shared list of hive names and their colours (0x00BBGGRR), filled
// while the exploitation tree is built; the highlighting of hive names
// reads it.
#include <QString>

void VideCouleursRuches();
void PoseCouleurRuche(const QString& nom, quint32 couleur);
// False when no hive has that name (exact, case-sensitive).
bool CouleurRuche(const QString& nom, quint32* couleur);
