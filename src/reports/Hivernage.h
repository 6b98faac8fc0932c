#pragma once
// The wintering report ("Bilan hiver"): for one apiary or for every apiary
// of the current year, what each colony went through during the wintering
// period of the configuration (feeding, varroa counts, treatments and
// their stops, deaths), with totals per apiary and a recapitulation for
// the exploitation. Built from the files on disk (the apiary's "Actuel",
// its "Mortes" file and, for a winter over two years, last year's files)
// into scratch documents that are only read; written as an HTML document
// (TslHtml) that the wintering window shows and exports.
#include "core/JourDate.h"
#include "reports/Html.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The wintering period seen from a day.
struct TPeriodeHiver {
    TJourDate Debut = 0;
    TJourDate Fin = 0;
    bool DeuxAns = false;    // starts in one year and ends in the next
    bool Provisoire = false; // not over on the day it was computed for
    int AnDebut = 0;         // four digits
    int AnFin = 0;
    // "2025", or "2024 - 2025" for a winter over two years.
    QString Annees() const;
    bool Contient(TJourDate d) const { return d >= Debut && d <= Fin; }
};

// The period of the start and end month-day codes (month << 5 | day) that
// holds, or last held, the day aujourdhui: a start after the end is a
// winter over two years, the one begun this year once its start is reached,
// otherwise the one begun last year. A code that names no day gives the
// factory value (1 November, 15 March).
TPeriodeHiver PeriodeHiver(quint16 debut, quint16 fin, TJourDate aujourdhui);

// A varroa count: Du is 0 for a count of one day.
struct TComptageHiver {
    TJourDate Du = 0;
    TJourDate Au = 0;
    int Varroas = 0;
};

struct TTraitementHiver {
    TJourDate Date = 0;
    bool Arret = false; // the visit stops the treatment
};

// Where a hive of the report was read.
enum OrigineHiver {
    OrigineRucher = 0,     // the apiary's "Actuel"
    OrigineMortes = 1,     // a "Mortes" file (dead or removed colonies)
    OrigineAnPrecedent = 2 // last year's composition of the apiary
};

// One colony's row.
struct TLigneHiver {
    QString Ruche;
    quint32 Couleur = 0;  // background of the name, 0x00BBGGRR (black is 1)
    int Origine = OrigineRucher;
    double Kg = 0;        // solid feed
    double Leger = 0;     // light syrup, litres
    double Lourd = 0;     // heavy syrup, litres
    QList<TComptageHiver> Comptages;
    QList<TTraitementHiver> Traitements;
    TJourDate DateMort = 0;
    QString Constat;      // the death cause, or "Sortie du rucher"
    bool Morte = false;   // a death counted
    // The death cell: date + " (" + cause + ")", empty when none.
    QString TexteMort() const;
};

// One apiary's table and totals.
struct TRucherHiver {
    QString Nom;
    int Colonies = 0;
    int Morts = 0;
    int Varroas = 0;
    int Tests = 0;
    int Traitements = 0;
    int Arrets = 0;
    double Kg = 0;
    double Leger = 0;
    double Lourd = 0;
    QList<TLigneHiver> Lignes;
    // Deaths, treatments or feed: the table gets its totals row.
    bool AvecTotaux() const;
};

class THivernage {
public:
    // Run before each build: saves the open apiaries or refuses (the user
    // cancelled). None: nothing to save.
    std::function<bool()> SauverAvant;
    // Paging of the document (the window's "Pages" button).
    bool Pages = true;

    // Builds the report for the apiary named, or for all when empty. False
    // when cancelled, or when the apiary named has no folder this year (the
    // user is told).
    bool Go(const QString& Rucher = {});
    // One apiary from its file nf (its "Actuel" of the current year).
    void TabRucher(const QString& nf);

    // n + " morte" + plural + " sur " + nn, then " soit " + the integer
    // percentage when n > 0 and nn > 1; "-" when nn is 0.
    static QString Mortalite(int n, int nn);
    // The feed text: kilograms with one decimal + " kg", light syrup + " l
    // sirop léger", heavy syrup + " l sirop lourd", the parts present joined
    // by " et "; nothing gives "0 kg , 0 litre" with tot, "-" otherwise.
    static QString Nour(double kg, double leger, double lourd, bool tot);

    // ---- What the last Go built ------------------------------------------
    bool Tous = false;          // all apiaries
    QStringList ListeRuchers;   // the apiary folders read
    QString rr;                 // the apiary named (one apiary)
    TPeriodeHiver Periode;
    QList<TRucherHiver> Ruchers;
    double gtNrk = 0;           // solid feed, kg
    double gtNrl = 0;           // light syrup, litres
    double gtNrd = 0;           // heavy syrup, litres
    int gtTrait = 0;            // treatments
    int gtMorts = 0;            // deaths
    int gtRuches = 0;           // colonies
    TslHtml sWb;                // the document
    // The recapitulation's feed: Nour of the totals without ",0".
    QString Aliments() const;
    // The whole report as JSON (one object, indented).
    QByteArray Json() const;

private:
    void LignesDe(TRucherHiver& r, const TOBox& doc, int origine, QStringList& vues, const QStringList& colonies);
};
