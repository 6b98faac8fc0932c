#pragma once
// Hive names: within one calendar year a name identifies one colony in the
// whole exploitation (every apiary of the year and the workshop). Names are
// compared exactly (case and accents count).
#include <QList>
#include <QString>
#include <QStringList>

// The hive names of one apiary document.
struct TRucherRuches {
    QString rucher;          // apiary name ("Atelier" for the workshop)
    bool atelier = false;
    QStringList ruches;
};
// The exploitation of the year, the workshop first.
using TExploitationNoms = QList<TRucherRuches>;

enum ModeNomRuche {
    NomRucheNommer,    // renaming or creating a hive
    NomRucheCaisse,    // putting a colony into a named hive box
    NomRucheTrouver,   // the apiary holding that name, workshop excluded
    NomRucheDoublons   // report of the names met twice
};

// Results of NomRucheCaisse.
enum { CaisseRefusee = 0, CaisseLibre = 1, CaisseDeLAtelier = 2 };

// Runs one check and tells the user where the mode says so.
//  - Nommer: 1 when the name is free, 0 when refused (warning shown).
//  - Caisse: CaisseLibre, CaisseDeLAtelier (the user chose to use the box
//    stored in the workshop) or CaisseRefusee.
//  - Trouver: 1 and *rucher set when found, else 0.
//  - Doublons: the number of duplicate lines (report shown), nom unused.
// rucherCourant is the current apiary's name, rucheCourante the current
// hive's name (box question).
int ControleNomRuche(ModeNomRuche mode, const QString& nom, const TExploitationNoms& exploitation,
                     const QString& rucherCourant = {}, const QString& rucheCourante = {},
                     QString* rucher = nullptr);
