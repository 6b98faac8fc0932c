#pragma once
// A generated data folder of two years for the summaries' tests.
#include "Exploitation.h"
#include "model/Figure.h"
#include "model/OBox.h"
#include "settings/Dossiers.h"

#include <QDir>
#include <QTest>

namespace BilansDonnees {

struct Visite {
    QString ruche;
    TJourDate date;
    quint16 miel = 0; // Dec()
    int sorte = 255;
    quint16 pollen = 0;
    quint16 propolis = 0;
    int gelee = 255;
};

// An apiary file of year annee holding the hives of the visits given.
inline void Ecrit(const QString& rucher, int annee, const QString& fichier, const QList<Visite>& visites,
           TJourDate creation = 0, const QStringList& autres = {})
{
    TOBox doc;
    doc.RacineDonnees = RacineDonnees();
    doc.Nom = rucher;
    doc.DCreation = creation;
    QStringList noms = autres;
    for (const Visite& v : visites)
        if (!noms.contains(v.ruche))
            noms.append(v.ruche);
    for (const QString& n : noms) {
        auto* F = new TFigure(&doc);
        F->NomR = n;
        F->ColRuche = 0x0000FF;
        doc.Ruches.PlaceEnOrdre(F);
    }
    for (const Visite& x : visites) {
        TVisite v;
        v.Clear(true);
        v.VisData.dw[0] = x.date;
        v.VisData.dw[8] = x.miel;
        v.VisData.db[11] = quint8(x.sorte);
        v.VisData.dw[4] = x.pollen;
        v.VisData.dw[5] = x.propolis;
        v.VisData.db[18] = quint8(x.gelee);
        doc.Ruches.GetByName(x.ruche)->EnregistreVisite(v);
    }
    const QString dossier = CheminRucher(rucher, annee);
    QDir().mkpath(dossier);
    QVERIFY(doc.SaveToFile(dossier + fichier));
}

inline const QStringList Miels{QStringLiteral("toutes fleurs"), QStringLiteral("printemps"), QStringLiteral("été"),
                        QStringLiteral("automne"), QStringLiteral("acacia"), QStringLiteral("Miel <b>")};

// Two years: 2025 with two apiaries and a hive moved between them, 2024
// with an apiary whose year-end archive shares a visit with its Actuel.
inline void DeuxAns()
{
    // C3 moved from Bois to Pré on 20 May: its 10 May visit is in both.
    Ecrit(QStringLiteral("Bois"), 2025, NomActuel,
          {{QStringLiteral("A1"), J(2025, 5, 10), Dec(12, 5), 4, 200, 0, 255},
           {QStringLiteral("B2"), J(2025, 5, 10), Dec(3), 40, 0, 30, 255}},
          J(2025, 1, 2));
    Ecrit(QStringLiteral("Bois"), 2025, QStringLiteral("du 01-01 au 20-05"),
          {{QStringLiteral("A1"), J(2025, 5, 10), Dec(12, 5), 4, 200, 0, 255},
           {QStringLiteral("C3"), J(2025, 5, 10), Dec(4), 4}});
    Ecrit(QStringLiteral("Pré <b>"), 2025, NomActuel,
          {{QStringLiteral("C3"), J(2025, 5, 10), Dec(4), 4}, {QStringLiteral("C3"), J(2025, 6, 1), Dec(2), 5, 0, 0, 12}});
    Ecrit(QStringLiteral("Bois"), 2024, NomActuel,
          {{QStringLiteral("A1"), J(2024, 5, 1), Dec(1)},
           {QStringLiteral("A1"), J(2024, 6, 1), Dec(1)},
           {QStringLiteral("A1"), J(2024, 7, 1), Dec(1)},
           {QStringLiteral("A1"), J(2024, 8, 1), Dec(1)}});
    Ecrit(QStringLiteral("Bois"), 2024, QStringLiteral("du 01-01 au 31-12"),
          {{QStringLiteral("A1"), J(2024, 8, 1), Dec(1)}, {QStringLiteral("A1"), J(2024, 9, 1), Dec(1)}});
}

} // namespace BilansDonnees
