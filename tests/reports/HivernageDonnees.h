#pragma once
// A data folder for the wintering report's tests: the winter from 1
// November 2024 to 15 March 2025 seen on 15 June 2025, two apiaries of
// 2025 with their "Mortes" files and last year's files of one of them.
#include "Exploitation.h"
#include "model/Figure.h"
#include "model/OBox.h"
#include "settings/Dossiers.h"

#include <QDir>
#include <QList>
#include <QPair>
#include <QTest>

namespace HivernageDonnees {

// One visit: its slots given as (slot, value) pairs.
struct Visite {
    QString ruche;
    TJourDate date;
    QList<QPair<int, int>> db;
    QList<QPair<int, int>> dw;
};

// Feed of kind sorte (the food list), quantity a decimal value (Dec).
inline Visite Nourrit(const QString& r, TJourDate d, int sorte, quint16 quantite)
{
    return {r, d, {{12, sorte}}, {{9, quantite}}};
}
// n mites counted over jours days.
inline Visite Compte(const QString& r, TJourDate d, int n, int jours)
{
    return {r, d, {{28, jours | 0x80}}, {{3, n}}};
}
// A treatment of varroase (disease 5) with medicine 3, or its stop.
inline Visite Traite(const QString& r, TJourDate d, bool arret)
{
    return {r, d, {{13, 3}, {14, 5 | (arret ? 0x80 : 0)}}, {{7, Dec(2)}}};
}
// A death of cause cause (the death-cause list, 1 "Cause inconnue").
inline Visite Meurt(const QString& r, TJourDate d, int cause)
{
    return {r, d, {{30, cause << 4}}, {}};
}
// A visit that says nothing the report reads.
inline Visite Passe(const QString& r, TJourDate d)
{
    return {r, d, {{25, 3}}, {}};
}

// An apiary file of year annee with the hives named (in that order of
// creation) and the visits given.
inline void Ecrit(const QString& rucher, int annee, const QString& fichier, const QStringList& ruches,
                  const QList<Visite>& visites)
{
    TOBox doc;
    doc.RacineDonnees = RacineDonnees();
    doc.Nom = rucher;
    for (const QString& n : ruches) {
        auto* F = new TFigure(&doc);
        F->NomR = n;
        F->ColRuche = 0x00FF00; // green
        doc.Ruches.PlaceEnOrdre(F);
    }
    for (const Visite& x : visites) {
        TVisite v;
        v.Clear(true);
        v.VisData.dw[0] = x.date;
        for (const auto& [i, val] : x.db)
            v.VisData.db[i] = quint8(val);
        for (const auto& [i, val] : x.dw)
            v.VisData.dw[i] = quint16(val);
        TFigure* F = doc.Ruches.GetByName(x.ruche);
        QVERIFY2(F, qPrintable(x.ruche));
        F->EnregistreVisite(v);
    }
    const QString dossier = CheminRucher(rucher, annee);
    QDir().mkpath(dossier);
    QVERIFY(doc.SaveToFile(dossier + fichier));
}

inline QStringList Ruches(const QString& prefixe, int de, int a)
{
    QStringList l;
    for (int i = de; i <= a; ++i)
        l << prefixe + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return l;
}

// "Bois": nine colonies in its Actuel of 2025 (R02 to R10) and, last year,
// R01 died in December and was moved to last year's "Mortes": ten
// colonies, one death. Its "Mortes" of 2025 holds R02 again (listed
// already: not again, its cause not counted) and R13, removed without a
// cause. Last year's year-end archive holds R02's November feeding (merged
// into R02) and R11, gone since, with a count of one day.
// "Pré": no colony left; its "Mortes" of 2025 holds P09, fed then removed.
inline void Hiver()
{
    const QString b = QStringLiteral("Bois");
    Ecrit(b, 2025, NomActuel, Ruches(QStringLiteral("R"), 2, 10),
          {Compte(QStringLiteral("R02"), J(2025, 3, 12), 30, 7),
           Nourrit(QStringLiteral("R03"), J(2025, 1, 5), 1, Dec(2, 5)),
           Nourrit(QStringLiteral("R03"), J(2025, 2, 5), 2, Dec(1, 5)),
           Nourrit(QStringLiteral("R03"), J(2025, 3, 3), 0, Dec(2)),
           Nourrit(QStringLiteral("R03"), J(2025, 3, 10), 6, Dec(1, 5)),
           // Kind 8 is no feed the report sums; May is after the winter.
           Nourrit(QStringLiteral("R03"), J(2025, 3, 11), 8, Dec(4)),
           Nourrit(QStringLiteral("R03"), J(2025, 5, 1), 1, Dec(10)),
           Traite(QStringLiteral("R04"), J(2025, 1, 15), false),
           Traite(QStringLiteral("R04"), J(2025, 2, 15), true),
           // A death after the winter is not the winter's.
           Meurt(QStringLiteral("R10"), J(2025, 4, 2), 2),
           Passe(QStringLiteral("R05"), J(2025, 1, 20))});
    Ecrit(b, 2025, NomMortes, {QStringLiteral("R02"), QStringLiteral("R13")},
          {Meurt(QStringLiteral("R02"), J(2025, 1, 22), 4), Passe(QStringLiteral("R13"), J(2025, 1, 3)),
           Passe(QStringLiteral("R13"), J(2025, 2, 25))});
    Ecrit(b, 2024, QStringLiteral("du 1-1 au 31-12"), Ruches(QStringLiteral("R"), 2, 11),
          {Nourrit(QStringLiteral("R02"), J(2024, 11, 20), 0, Dec(3)),
           Nourrit(QStringLiteral("R02"), J(2024, 10, 20), 0, Dec(9)),
           Compte(QStringLiteral("R11"), J(2024, 12, 1), 12, 1)});
    Ecrit(b, 2024, NomMortes, {QStringLiteral("R01")}, {Meurt(QStringLiteral("R01"), J(2024, 12, 10), 2)});

    const QString p = QStringLiteral("Pré");
    Ecrit(p, 2025, NomActuel, {}, {});
    Ecrit(p, 2025, NomMortes, {QStringLiteral("P09")},
          {Nourrit(QStringLiteral("P09"), J(2025, 1, 10), 0, Dec(4)), Passe(QStringLiteral("P09"), J(2025, 1, 20))});
}

} // namespace HivernageDonnees
