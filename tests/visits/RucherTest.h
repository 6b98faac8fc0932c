#pragma once
// A small apiary for the visit tests: hives R1, R12 and the nucleus T1.
#include "Jours.h"
#include "model/Figure.h"
#include "model/OBox.h"

#include <memory>

inline std::unique_ptr<TOBox> RucherTest()
{
    auto box = std::make_unique<TOBox>();
    box->Nom = QStringLiteral("Les Prés");
    for (const char* nom : {"R1", "R12", "T1"}) {
        auto* f = new TFigure(box.get());
        f->reSet(1);
        f->NomR = QString::fromLatin1(nom);
        f->cTyp = nom[0] == 'T' ? QLatin1Char('T') : QLatin1Char('R');
        f->BlocReine[RnEtat] = 1;
        box->Ruches.PlaceEnOrdre(f);
    }
    return box;
}

inline TFigure* Ruche(TOBox& box, const QString& nom)
{
    for (TFigure* f : box.Ruches.Items)
        if (f->NomR == nom)
            return f;
    return nullptr;
}
