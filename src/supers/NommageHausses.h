#pragma once
// Naming the supers a visit moved: each super placed is named from the
// stock and taken out of it; supers removed are picked in the hive's
// readable history (the supers mode of the memo window), written as
// removals and given back to the stock as not put away.
#include "core/JourDate.h"

#include <QString>
#include <QStringList>

#include <functional>

class TFigure;

// The picking of removed supers over a hive's readable history.
class TRetraitHausses {
public:
    // consigne: the instruction shown ("Cliquer sur …"); it names the
    // replacing super after " par " for a replacement.
    TRetraitHausses(TFigure& ruche, TJourDate date, const QString& consigne);

    TFigure& Ruche;
    TJourDate Date;
    QString Consigne;
    QStringList Lignes;    // the history as shown
    QString RempHausse;    // the replacing super, empty when none
    QStringList ToPile;    // the supers picked, for the stock
    int nAjPile = 0;

    // A line that can be picked: not empty, not picked, a super placed.
    bool Prenable(int ligne) const;
    // Picks the super of that line: a removal line is shown for it.
    bool Pique(int ligne);
    // "Valider": the removals go to the hive's history (one line each, in
    // the stored form, the other lines untouched), the supers to the stock.
    void Valider();
    // "Quitter": true when the window may close (asks when supers are picked).
    bool Quitter();
    // The text shown.
    QString Texte() const { return Lignes.join(QLatin1Char('\r')); }

private:
    QStringList m_retraits; // stored lines to add
};

// Runs the picking window on r (the main window installs it).
using ChoixRetraits = std::function<void(TRetraitHausses& r)>;

// The question of one new super: "Nommer la 1ère nouvelle hausse de A1",
// the stock offered; the name given (SansNom when none), its history line
// written and the name taken from the stock. donne tells whether the user
// gave a name.
QString NommeNouvelleHausse(TFigure& ruche, TJourDate date, int rang, bool haussette, bool* donne = nullptr);

// After a visit that moved supers (entree: the supers entry of the visit).
// Returns the names placed.
QStringList NommeHausses(TFigure& ruche, TJourDate date, int entree, bool haussette, const ChoixRetraits& choisir);
