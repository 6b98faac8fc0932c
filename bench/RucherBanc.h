#pragma once
// The bench apiary: 255 hives of every kind placed on a 20-column grid
// (1600 x 1050 map pixels), each with a queen, supers, grids, feeders,
// partitions and attribute colours, 200 line points in 10 closed lines
// with a filled surface, 20 texts; with visites, five years of visits
// (150 a hive, the apiary file is then about 5 MB).
#include "core/JourDate.h"
#include "model/Figure.h"
#include "model/OBox.h"

#include <QString>

namespace banc {

inline TJourDate Jour(int an, int mois, int jour)
{
    return TJourDate(((an - 2000) << 9) | (mois << 5) | jour);
}

inline void RemplitRucher(TOBox& b, bool visites)
{
    b.Nom = QStringLiteral("Banc d'essai");
    static const char types[] = {'R', 'R', 'R', 'T', 'N', 'G', 'D'};
    for (int h = 0; h < MaxRuches; ++h) {
        auto* F = new TFigure(&b);
        F->cTyp = QLatin1Char(types[h % 7]);
        F->SetDessin(F->cTyp);
        F->NomR = QStringLiteral("%1%2").arg(QChar(u'A' + h % 26)).arg(h + 10);
        F->Pos = QPoint((h % 20) * 80, (h / 20) * 80);
        F->ColRuche = 0x4080FF ^ quint32(h * 0x010305);
        F->BlocReine[RnNaissance] = Jour(2021 + h % 5, 5, 1 + h % 28);
        F->BlocReine[RnEtat] = quint16(h % 11);
        F->BlocReine[RnMarquage] = h % 3 ? 1 : 0;
        F->BlocReine[RnNumero] = h % 6 == 1 ? quint16(h) : 0;
        F->BlocReine[RnDrapeaux] = h % 13 == 0 ? RnVierge : quint16(h % 4);
        F->PropRuche[PrCorps] = quint8(1 + h % 2);
        F->PropRuche[PrHausses] = quint8(h % 4);
        F->PropRuche[PrGrilles] = quint8(h % 3);
        F->PropRuche[PrNourrisseur] = quint8(h % 5);
        F->PropRuche[PrPartitionGauche] = quint8(h % 4 == 0 ? 2 : 0);
        F->PropRuche[PrPartitionDroite] = quint8(h % 4 == 0 ? 9 : 0);
        F->PropRuche[PrReproduction] = h % 17 == 0 ? 1 : 0;
        F->idRempliss = quint8(h % 4);
        F->idContour = quint8(h % 3);
        F->OldNames = QStringLiteral("X%1,Y%1").arg(h);
        F->Hausses = QStringLiteral("lundi 2/6/2025\t+H1\r\nmardi 3/7/2025\t-H1");
        if (visites) {
            for (int an = 2021; an <= 2025; ++an)
                for (int k = 0; k < 30; ++k) {
                    TVisite v;
                    v.Clear(true);
                    v.VisData.dw[0] = Jour(an, 3 + k / 4, 1 + (k % 4) * 7);
                    v.VisData.db[0] = quint8(k % 12);
                    v.VisData.dw[6] = quint16(20 + k);
                    v.Pool = QStringLiteral("N:") + QString::number(k) + QStringLiteral("²P:|ccvvmm|²");
                    v.Rem = QStringLiteral("Ruche calme, couvain compact, reine vue²à revoir dans 8 jours");
                    F->Visites.Items.append(TVisiStack::Enregistrement(v));
                }
        }
        if (b.Ruches.PlaceEnOrdre(F) < 0)
            b.Ruches.Ajoute(F);
    }
    // 10 closed lines of 20 points around groups of hives.
    for (int l = 0; l < 10; ++l) {
        const quint32 couleur = quint32(0x200000 * l + 0x3040);
        b.Segs.Add(quint16(0x8000 | ((couleur >> 16) & 0xFF)));
        b.Segs.Add(quint16(couleur & 0xFFFF));
        const int x0 = 5 + (l % 5) * 320, y0 = 5 + (l / 5) * 520;
        for (int k = 0; k < 20; ++k) {
            // Around a 310 x 510 rectangle, 5 points a side, back to the start.
            const int c = k / 5, t = (k % 5) * 62;
            QPoint p;
            switch (c) {
            case 0: p = QPoint(x0 + t, y0); break;
            case 1: p = QPoint(x0 + 310, y0 + t * 510 / 310); break;
            case 2: p = QPoint(x0 + 310 - t, y0 + 510); break;
            default: p = QPoint(x0, y0 + 510 - t * 510 / 310); break;
            }
            if (k == 19)
                p = QPoint(x0, y0);
            b.Segs.Add(quint16(p.x()));
            b.Segs.Add(quint16(p.y()));
        }
    }
    // One surface, in the first line.
    b.Flood.Items << 0x00E0 << 0xF0E0 << 20 << 300;
    for (int t = 0; t < 20; ++t) {
        const QPoint p(40 + (t % 10) * 160, 1060 - (t / 10) * 530);
        b.Txt._add((quint32(p.x()) << 16) | quint32(p.y()), QStringLiteral("Parcelle %1").arg(t + 1));
    }
}

} // namespace banc
