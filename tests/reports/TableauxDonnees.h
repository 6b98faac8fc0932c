#pragma once
// A data folder for the tabular reports' tests, seen on 15 June 2025: two
// apiaries of 2025 ("Bois", "Pré") with their structure logs, queens and
// visits that carry treatments, feeding, frame moves, queen events and
// supers moves; "Bois" in 2024 too (its year-end archive), a dead colony
// of 2025 in its "Mortes", and the honey conditioning of 2025.
#include "Exploitation.h"
#include "core/Cp1252.h"
#include "model/Figure.h"
#include "model/OBox.h"
#include "settings/Dossiers.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QPair>
#include <QTest>

namespace TableauxDonnees {

// One visit: its slots given as (slot, value) pairs.
struct Visite {
    QString ruche;
    TJourDate date;
    QList<QPair<int, int>> db;
    QList<QPair<int, int>> dw;
};

// A hive: its name, colour and queen block (birth, marking, number, state,
// race, strain, ancestor, strain hive letter and number).
struct Ruche {
    QString nom;
    quint32 couleur = 0x00FF00;
    TJourDate ne = 0;
    TJourDate marquee = 0;
    quint16 numero = 0;
    quint16 etat = 0xFFFF;
    quint16 race = 0;
    quint16 souche = 0xFFFF;
    quint16 ancetre = 0xFFFF;
    char lettre = 0;
    quint16 numeroSouche = 0;
};

// A structure change of the log: date, hives, action character.
struct Modification {
    TJourDate date;
    QString ruches;
    QChar action;
};

inline void Ecrit(const QString& rucher, int annee, const QString& fichier, const QList<Ruche>& ruches,
                  const QList<Visite>& visites, const QList<Modification>& log = {}, float lat = 0, float lon = 0)
{
    TOBox doc;
    doc.RacineDonnees = RacineDonnees();
    doc.Nom = rucher;
    doc.Lat = lat;
    doc.Long = lon;
    for (const Ruche& r : ruches) {
        auto* F = new TFigure(&doc);
        F->NomR = r.nom;
        F->ColRuche = r.couleur;
        F->BlocReine[RnNaissance] = r.ne;
        F->BlocReine[RnMarquage] = r.marquee;
        F->BlocReine[RnNumero] = r.numero;
        F->BlocReine[RnEtat] = r.etat;
        F->BlocReine[RnRace] = r.race;
        F->BlocReine[RnSouche] = r.souche;
        F->BlocReine[RnAncetre] = r.ancetre;
        F->BlocReine[RnLettreSouche] = quint16(r.lettre);
        F->BlocReine[RnNumeroSouche] = r.numeroSouche;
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
    for (const Modification& m : log)
        doc.Modif.Place(m.date, m.ruches, m.action);
    const QString dossier = CheminRucher(rucher, annee);
    QDir().mkpath(dossier);
    QVERIFY(doc.SaveToFile(dossier + fichier));
}

// A treatment of varroase (disease 5) with medicine m and dose, or its stop.
inline Visite Traite(const QString& r, TJourDate d, int m, quint16 dose, bool arret = false)
{
    return {r, d, {{13, m}, {14, 5 | (arret ? 0x80 : 0)}}, {{7, dose}}};
}
// Feed of kind sorte (the food list), quantity a decimal value.
inline Visite Nourrit(const QString& r, TJourDate d, int sorte, quint16 quantite)
{
    return {r, d, {{12, sorte}}, {{9, quantite}}};
}
// Supers entry e of the visit list (bit 7: small supers).
inline Visite Hausses(const QString& r, TJourDate d, int e)
{
    return {r, d, {{16, e}}, {}};
}

inline void EcritTexte(const QString& chemin, const QString& texte)
{
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(Cp1252::Encode(texte));
}

// Bois 2025: R1 (green, a Carnica queen born 10/5/2024, marked 1/6/2024,
// number 12 of strain 3, from hive B7), R2 (orphan), R3 (a queen of
// unknown birth). Treatments of R1 (amitraze, then its stop), candi for R1
// and R2 on the same day, syrup for R2, frames moved in R2, supers on R2
// and R3, a body added on R3, a queen introduced and numbered in R1; R9,
// treated in February, has left (its "Mortes"). Its log: R3 created in
// March 2025, R8 destroyed in 2024. Last year's year-end archive holds R1
// and R2, small supers added to R1 and a feeding.
// Pré 2025: P1, no queen, no place on the map; nothing done.
inline void Donnees()
{
    const QString b = QStringLiteral("Bois");
    Ruche r1{QStringLiteral("R1"), 0x00FF00, J(2024, 5, 10), J(2024, 6, 1), 12, 4, 3, 3, 0xFFFF, 'B', 7};
    Ruche r2{QStringLiteral("R2"), 0x0000FF};
    r2.etat = 6;
    Ruche r3{QStringLiteral("R3"), 0xFF0000};
    r3.etat = 10;
    Ecrit(b, 2025, NomActuel, {r1, r2, r3},
          {Traite(QStringLiteral("R1"), J(2025, 4, 10), 4, Dec(2)),
           Traite(QStringLiteral("R1"), J(2025, 5, 10), 4, Dec(2), true),
           Nourrit(QStringLiteral("R1"), J(2025, 3, 15), 1, Dec(2)),
           Nourrit(QStringLiteral("R2"), J(2025, 3, 15), 1, Dec(2)),
           Nourrit(QStringLiteral("R2"), J(2025, 3, 20), 0, Dec(5)),
           {QStringLiteral("R2"), J(2025, 4, 20), {{3, 2}, {9, 0x81}, {5, 3}}, {}},
           {QStringLiteral("R1"), J(2025, 4, 25), {}, {{1, (1 << 4) | (1 << 3)}, {2, 12}}},
           Hausses(QStringLiteral("R2"), J(2025, 5, 1), 0),
           {QStringLiteral("R3"), J(2025, 5, 1), {{16, 0}, {15, 0x80}}, {}},
           Hausses(QStringLiteral("R3"), J(2025, 6, 1), 1)},
          {{J(2025, 3, 1), QStringLiteral("R3"), QLatin1Char('c')}, {J(2024, 9, 1), QStringLiteral("R8"), QLatin1Char('d')}},
          45.5f, 4.25f);
    Ecrit(b, 2025, NomMortes, {{QStringLiteral("R9")}}, {Traite(QStringLiteral("R9"), J(2025, 2, 1), 2, Dec(3))});
    Ecrit(b, 2024, QStringLiteral("du 1-1 au 31-12"), {r1, r2},
          {Hausses(QStringLiteral("R1"), J(2024, 6, 1), 6 | 0x80), Nourrit(QStringLiteral("R2"), J(2024, 9, 1), 6, Dec(4))},
          {{J(2024, 9, 1), QStringLiteral("R8"), QLatin1Char('d')}}, 45.5f, 4.25f);
    Ecrit(QStringLiteral("Pré"), 2025, NomActuel, {{QStringLiteral("P1")}}, {});
    EcritTexte(CheminRucher({}, 2025) + NomConditMiel,
               QStringLiteral("* Conditionnement 2025\r\nMiel 30 pots de 500 g\r\nPollen 4 sachets\r\n"));
}

} // namespace TableauxDonnees
