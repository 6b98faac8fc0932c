/*
 * Builds apiary documents by hand for tests. AjouteRuche creates a figure and inserts it into the
 * document's colonies, AjouteLigne and PoseSurface append raw 16-bit words to the line and fill
 * lists, and RucherDemo clears a TOBox and fills it with lines, fills, texts and colonies.
 * PetiteCarte gives a page size, and LegendesUsine sets the factory legends and then recomputes
 * the colours.
 */
#pragma once
// Small apiaries for the map tests and the demo picture.
#include "Jours.h"
#include "settings/Config.h"
#include "core/JourDate.h"
#include "model/Carte.h"
#include "model/Figure.h"
#include "model/OBox.h"

#include <QImage>
#include <QPainter>

inline TFigure* AjouteRuche(TOBox& doc, const QString& nom, QChar kind, QPoint pos, quint32 couleur,
                            int etatReine = 0xFFFF)
{
    auto* F = new TFigure(&doc);
    F->cTyp = kind;
    F->NomR = nom;
    F->SetDessin(kind);
    F->Pos = pos;
    F->ColRuche = couleur;
    // The default etatReine, 0xFFFF, is stored as is in BlocReine[RnEtat].
    F->BlocReine[RnEtat] = quint16(etatReine);
    // When PlaceEnOrdre returns a negative value, the figure is appended with Ajoute instead.
    if (doc.Ruches.PlaceEnOrdre(F) < 0)
        doc.Ruches.Ajoute(F);
    return F;
}

inline void AjouteLigne(TOBox& doc, quint32 couleur, std::initializer_list<QPoint> points)
{
    // A line record starts with a word that has bit 15 set and holds the colour's top byte, then a
    // word with its low 16 bits, then x,y pairs. Example: 0x4080A0 gives 0x8040, then 0x80A0.
    doc.Segs.Add(quint16(0x8000 | ((couleur >> 16) & 0xFF)));
    doc.Segs.Add(quint16(couleur & 0xFFFF));
    for (const QPoint& p : points) {
        doc.Segs.Add(quint16(p.x()));
        doc.Segs.Add(quint16(p.y()));
    }
}

inline void PoseSurface(TOBox& doc, quint32 couleur, QPoint ancre)
{
    // A fill record is four words: the colour's high and low halves, then the anchor point.
    // Example: 0xF0C080 at (620, 300) gives 0x00F0, 0xC080, 620, 300.
    doc.Flood.Items << quint16(couleur >> 16) << quint16(couleur & 0xFFFF) << quint16(ancre.x())
                    << quint16(ancre.y());
}

// A small page: a 400 x 400 surface.
inline TCarte PetiteCarte()
{
    TCarte c;
    c.WA4 = 1200;
    c.HA4 = 1200;
    return c;
}

// The factory legends, so that the attribute colours exist.
inline void LegendesUsine()
{
    TS().LegendeRemplissage = LegendeRemplissageUsine();
    TS().LegendeContour = LegendeContourUsine();
    CalculeCouleurs();
}

// The demo apiary of the picture in the README: a hedge, a path, a pond,
// a shed, eight colonies of every kind, one of them current.
inline void RucherDemo(TOBox& doc)
{
    doc.Clear();
    doc.Nom = QStringLiteral("Les Tilleuls");
    doc.idFond = 1;
    // The background colour is derived from idFond, so it must be set after idFond.
    doc.CouleurFond = CouleurFondDe(doc.idFond);
    // Hedge along the top, path at the bottom, a pond and a shed.
    AjouteLigne(doc, 0x006400, {{20, 20}, {300, 16}, {620, 24}, {760, 20}});
    AjouteLigne(doc, 0x4080A0, {{20, 420}, {260, 410}, {520, 430}, {760, 418}});
    // The pond outline repeats its first point at the end to close; the shed rectangle below does
    // the same.
    AjouteLigne(doc, 0x804000, {{560, 250}, {640, 235}, {700, 270}, {690, 340}, {610, 360}, {555, 320}, {560, 250}});
    PoseSurface(doc, 0xF0C080, {620, 300});
    AjouteLigne(doc, 0x404040, {{600, 60}, {740, 60}, {740, 160}, {600, 160}, {600, 60}});
    PoseSurface(doc, 0xA0B4C8, {670, 110});
    doc.Txt._add(CleTexte({610, 200}), QStringLiteral("Mare"));
    doc.Txt._add(CleTexte({615, 168}), QStringLiteral("Abri"));
    doc.Txt._add(CleTexte({300, 432}), QStringLiteral("Chemin"));

    // J packs the date as (25 << 9) | (6 << 5) | 10 = 13002.
    const TJourDate juin = J(2025, 6, 10);
    TFigure* a1 = AjouteRuche(doc, QStringLiteral("A1"), QLatin1Char('R'), {40, 60}, 0x40C0FF, 0);
    a1->BlocReine[RnMarquage] = juin;
    a1->BlocReine[RnNumero] = 12;
    a1->setP4(PrHausses, 2);
    a1->setP4(PrGrilles, 1);
    a1->PropRuche[PrNourrisseur] = 2;
    a1->setP4(PrCorps, 2);
    a1->idRempliss = 2;
    a1->idContour = 1;
    a1->PropRuche[PrPartitionGauche] = 2;
    a1->PropRuche[PrPartitionDroite] = 9;
    // A1 is made the current colony of the document.
    doc.FCour = a1;
    TFigure* a2 = AjouteRuche(doc, QStringLiteral("A2"), QLatin1Char('R'), {140, 60}, 0x30A0E0, 4);
    a2->BlocReine[RnMarquage] = juin;
    TFigure* a3 = AjouteRuche(doc, QStringLiteral("A3"), QLatin1Char('R'), {240, 60}, 0xE0E0E0, 6);
    a3->PropRuche[PrReproduction] = 1;
    TFigure* a4 = AjouteRuche(doc, QStringLiteral("A4"), QLatin1Char('R'), {340, 60}, 0xC0FFC0, 3);
    a4->BlocReine[RnDrapeaux] = 8;
    AjouteRuche(doc, QStringLiteral("B1"), QLatin1Char('T'), {40, 190}, 0xFFE0A0, 5);
    AjouteRuche(doc, QStringLiteral("B2"), QLatin1Char('G'), {130, 190}, 0xA0C0FF, 8);
    AjouteRuche(doc, QStringLiteral("B3"), QLatin1Char('D'), {205, 190}, 0xA0C0FF, 10);
    TFigure* n1 = AjouteRuche(doc, QStringLiteral("N1"), QLatin1Char('N'), {300, 190}, 0xD0D0FF, 9);
    n1->PropRuche[PrElevageHausses] = 1;
    TFigure* c1 = AjouteRuche(doc, QStringLiteral("C1"), QLatin1Char('R'), {400, 190}, 0xC0C0C0, 7);
    c1->PropRuche[PrMorte] = 1;
    TFigure* c2 = AjouteRuche(doc, QStringLiteral("C2"), QLatin1Char('R'), {440, 60}, 0x80FFFF, 2);
    c2->Tourner(15);
}
