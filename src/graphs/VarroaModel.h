#pragma once
// Theoretical varroa population of a colony over one 365-day year, as the
// varroa simulation window draws it. Pure functions: no settings, no window.
//
// Calendar indexes: 0 is 1 January, 364 is 31 December of a 365-day year.
// Month-day codes (wintering dates of the configuration): day in bits 0-4,
// month in bits 5-8, 0 = unset.
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>

using VarroaEvenements = std::array<quint8, 365>;

// Event codes 0 ("Aucun") to 7 (drone-brood trapping).
inline constexpr int VarroaNbCodes = 8;
// "Aucun|Reprise de ponte|…|" as the choice window takes it.
QString VarroaChoix();
// The choice texts, code 0 first.
QStringList VarroaChoixListe();
// The label drawn above a marker (codes 1-7; empty for 0).
QString VarroaEtiquette(int code);
// The marker colour of a code (0x00BBGGRR; 0 for code 0).
quint32 VarroaCouleurCode(int code);

// Days of a 365-day year before the first of month m0 (0 = January).
int VarroaJ0(int m0);
// Day of the year (0 = 1 January) of a month-day code; 0 when unset.
int JourDeLAnnee(quint16 moisJour);
// Month-day code of a calendar index; "JJ/MM" of a calendar index.
quint16 MoisJourDeIndex(int index);
QString DateIndex(int index);
// The start month the window opens with: the month before the end of
// wintering's (January gives December, an unset end gives December too).
int VarroaM0Defaut(quint16 finHiver);
// Calendar index of simulated day i (1-365), or of mouse day jour (from 0).
int VarroaIndex(int jour, int j0);
// The automatic events of the wintering dates: resumption of laying 16 days
// before the end of wintering (the day before when it is in the first 16
// days of the year), stop of laying the day before the start.
VarroaEvenements VarroaEvenementsAuto(quint16 debutHiver, quint16 finHiver);

struct VarroaJour {
    int jour = 0;       // simulated day 1-365
    int index = 0;      // its calendar index
    int code = 0;       // event of that index
    float F = 0;        // daily factor after the day's step
    float L = 0;        // varroas per 100 bees after the day's step
    int W = 0;          // varroas per 1000 bees (L × 10 rounded)
};

struct VarroaResultat {
    int m0 = 0;
    int J0 = 0;
    int var0 = 10;
    std::array<VarroaJour, 365> jours{};
    int N = 0;          // final level per 1000 bees
    bool trop = false;  // L ≥ 1 at the end: too many varroas
    QString bilan;      // the verdict as the window shows it
};

// One year from the first of month m0 with var0 varroas per 1000 bees
// (1-20) and the events ev (automatic and user's ones). The wintering dates
// tell the daily factor of the first day: growing (1.02) from a March or
// later start, shrinking (0.995) from a January or February start or when
// the first day lies after the automatic stop of laying.
VarroaResultat VarroaModel(int m0, int var0, const VarroaEvenements& ev,
                           quint16 debutHiver, quint16 finHiver);

// The verdict text of a final level L (per 100 bees); n receives L × 10
// rounded.
QString VarroaBilan(float L, int* n = nullptr);
