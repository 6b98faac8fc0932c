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

class TOBox;

// The hive names of the exploitation as its files hold them: the workshop
// ("Atelier"), every apiary of the current year (those open in a tab, given
// in ouverts, as they stand in memory), then the hives of the truck
// ("Camion") and of the cellar ("Cave"), which are colonies of the year too.
TExploitationNoms NomsExploitation(const QList<TOBox*>& ouverts = {});

// After hive ancien was renamed nouveau: every visit of every hive of the
// exploitation (workshop excluded; truck and cellar included) that refers
// to ancien refers to nouveau. An open apiary changed is marked modified,
// any other file changed is rewritten at once. The names of the hives
// changed; none: nothing referred to ancien.
QStringList RemplaceReferences(const QString& ancien, const QString& nouveau,
                               const QList<TOBox*>& ouverts = {});

// Supers history cleaning: in every hive of the exploitation, the lines
// of the supers history dated neither this year nor the previous one go
// (a line is dated by "/" + the year, so that a super named H2024 does not
// date it). Changed files are rewritten at once, open apiaries marked
// modified. The number of lines removed.
int AllegerHistoriqueHausses(const QList<TOBox*>& ouverts = {});
// The same over one history text; the number of lines removed.
int AllegeHistorique(QString& hausses);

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
