#pragma once
// The frame equipment of a hive: five zones (bodies 1 and 2, supers 1 to 3)
// of twelve bytes in the hive record, one byte per frame: bits 5-7 format,
// bit 4 shape, bit 3 material, bits 0-2 foundation.
#include <QString>
#include <QStringList>
#include <QtGlobal>

class TFigure;

constexpr int ZonesEquipement = 5;
constexpr int CadresParZone = 12;

const QStringList& ListeFormatsCadre();    // "Dadant corps" ... "Autre"
const QStringList& ListeGarnituresCadre(); // "Cire et fils verticaux" ...

bool ZoneHausse(int zone);
// Format of a frame; in a super zone "Dadant corps" is "Dadant hausse".
int FormatCadre(quint8 octet, int zone);
QString TexteFormat(quint8 octet, int zone);
QString TexteForme(quint8 octet);     // "Hoffman" / "Droit"
QString TexteMatiere(quint8 octet);   // "Plastique" / "Bois"
QString TexteGarniture(quint8 octet); // the foundation entry

// Clicking a cell: column 1 format, 2 shape, 3 material, 4 foundation.
quint8 CycleEquipement(quint8 octet, int colonne, int zone);
// Clicking a column header: frame 1 cycles and every frame takes its value.
void CycleColonneEquipement(TFigure& ruche, int zone, int colonne);
// The same on the twelve bytes of one zone (a window's working copy).
void CycleColonneEquipement(quint8* octets, int zone, int colonne);

// "R1 : Equipement du corps 1" / "... de la hausse 2".
QString TitreEquipement(const QString& ruche, int zone);
// Rows shown: the frames per body (10 when above 12).
int LignesEquipement(int cadresCorps);
