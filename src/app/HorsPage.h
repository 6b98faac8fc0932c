#pragma once
// Hives lying beyond the printable page of their map.
#include <QSize>
#include <QString>

class TOBox;

// Brings back to 10 (on that axis) every hive whose left lies beyond the
// page width less a symbol, or whose top beyond the page height less a
// symbol width. The document is marked modified when any moved and the user
// is told: names + "déplacée(s) car hors de la zône imprimable..." Returns
// the names moved, each followed by a blank.
QString RamenerDansLaPage(TOBox& doc, QSize page);
