/*
 * Decodes one-byte frame descriptions into labels and edits them one bit field at a time, for cell
 * clicks and for column-header clicks. The format field depends on the zone, so both reading and
 * cycling it take the zone.
 */
#include "visits/EquipementCadres.h"

#include "model/Figure.h"

const QStringList& ListeFormatsCadre()
{
    static const QStringList l{QStringLiteral("Dadant corps"), QStringLiteral("Dadant hausse"),
                               QStringLiteral("Langstroth"),   QStringLiteral("Warré"),
                               QStringLiteral("Miniplus"),     QStringLiteral("Autre")};
    return l;
}

const QStringList& ListeGarnituresCadre()
{
    static const QStringList l{QStringLiteral("Cire et fils verticaux"), QStringLiteral("Cire et fils horizontaux"),
                               QStringLiteral("cire et jambage"), QStringLiteral("Plastique pour ouvrières"),
                               QStringLiteral("Plastique pour mâles")};
    return l;
}

bool ZoneHausse(int zone)
{
    return zone >= 2;
}

int FormatCadre(quint8 octet, int zone)
{
    const int f = octet >> 5;
    // Example: byte 0x00 gives 1 in zone 2 but stays 0 in zone 0. Values 6 and 7 fit the three
    // bits but have no label, so value() returns an empty string for them.
    return f == 0 && ZoneHausse(zone) ? 1 : f;
}

QString TexteFormat(quint8 octet, int zone)
{
    return ListeFormatsCadre().value(FormatCadre(octet, zone));
}

QString TexteForme(quint8 octet)
{
    return octet & 0x10 ? QStringLiteral("Hoffman") : QStringLiteral("Droit");
}

QString TexteMatiere(quint8 octet)
{
    return octet & 0x08 ? QStringLiteral("Plastique") : QStringLiteral("Bois");
}

QString TexteGarniture(quint8 octet)
{
    return ListeGarnituresCadre().value(octet & 7);
}

quint8 CycleEquipement(quint8 octet, int colonne, int zone)
{
    switch (colonne) {
    case 1: {
        int f = FormatCadre(octet, zone) + 1;
        // After the last format the cycle restarts at 0 for a body and at 1 for a super; for
        // example 0xA0 (format 5) in zone 0 becomes 0x00.
        if (f >= ListeFormatsCadre().size())
            f = ZoneHausse(zone) ? 1 : 0;
        return quint8((octet & 0x1F) | (f << 5));
    }
    case 2:
        return octet ^ 0x10;
    case 3:
        return octet ^ 0x08;
    case 4: {
        const int g = (octet & 7) + 1;
        // The foundation runs from 0 to 4; 4, or any stored 5 to 7, wraps to 0.
        return quint8((octet & ~7) | (g > 4 ? 0 : g));
    }
    default:
        return octet;
    }
}

void CycleColonneEquipement(TFigure& ruche, int zone, int colonne)
{
    if (zone < 0 || zone >= ZonesEquipement)
        return;
    CycleColonneEquipement(ruche.Cadres.data() + zone * CadresParZone, zone, colonne);
}

void CycleColonneEquipement(quint8* octets, int zone, int colonne)
{
    // Frame 1 is cycled once and its bits for that field are spread to every frame. Example:
    // column 3 with frame 1 in wood sets bit 3 on all twelve bytes. Column 0, or any column above
    // 4, gives an empty mask and changes nothing.
    const quint8 premier = CycleEquipement(octets[0], colonne, zone);
    // Only the column clicked is copied; the frames keep their other values.
    const quint8 masque = colonne == 1 ? 0xE0 : colonne == 2 ? 0x10 : colonne == 3 ? 0x08 : colonne == 4 ? 0x07 : 0;
    for (int i = 0; i < CadresParZone; ++i)
        octets[i] = quint8((octets[i] & ~masque) | (premier & masque));
}

QString TitreEquipement(const QString& ruche, int zone)
{
    return ruche + QStringLiteral(" : Equipement ")
           + (ZoneHausse(zone) ? QStringLiteral("de la hausse ") + QString::number(zone - 1)
                               : QStringLiteral("du corps ") + QString::number(zone + 1));
}

int LignesEquipement(int cadresCorps)
{
    // A count of zero, a negative count, or more than twelve frames shows ten rows.
    return cadresCorps > 12 || cadresCorps < 1 ? 10 : cadresCorps;
}
