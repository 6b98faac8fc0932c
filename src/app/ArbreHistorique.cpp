/*
 * Builds the history tree from the apiary's visit dates and turns a clicked node into what the
 * visit editor must open. Years hold dates, and dates hold the hives that have a visit on that
 * date. OuvertureHistorique may change the document's current hive as a side effect.
 */
#include "app/ArbreHistorique.h"

#include "model/Figure.h"
#include "model/OBox.h"

#include <algorithm>

namespace {

int AnneeDe(TJourDate d)
{
    // The year is the part of the date above its low 9 bits; NoeudAnnee shows it as "20" followed
    // by two digits.
    return d >> 9;
}

TNoeudHistorique NoeudAnnee(const TOBox& doc, int an, int sens)
{
    TNoeudHistorique a;
    a.niveau = NhAnnee;
    a.annee = an;
    a.texte = QStringLiteral("20") + QString::number(an).rightJustified(2, QLatin1Char('0'));
    // The list is copied so it can be reversed for descending order without touching the document.
    QList<TJourDate> dates = doc.DatesVisit.Items;
    if (sens < 0)
        std::reverse(dates.begin(), dates.end());
    for (TJourDate d : std::as_const(dates)) {
        // The walk stops at the first invalid date, so any date after it in walk order is not
        // shown.
        if (!DateValide(d))
            break;
        if (AnneeDe(d) != an)
            continue;
        TNoeudHistorique n;
        n.niveau = NhDate;
        n.annee = an;
        n.date = d;
        n.texte = NomJour(d) + QLatin1Char(' ') + DateTexte(d, 2).trimmed();
        for (int i = doc.Ruches.Count() - 1; i >= 0; --i) {
            const TFigure* F = doc.Ruches.Items.at(i);
            // A hive is listed only if it has a visit on that exact date; hives are taken from
            // last to first.
            if (F->Visites.idFromDate(d) == AucunIndex)
                continue;
            TNoeudHistorique r;
            r.niveau = NhRuche;
            r.annee = an;
            r.date = d;
            r.ruche = F->NomR;
            r.texte = F->NomR;
            n.enfants.append(r);
        }
        a.enfants.append(n);
    }
    return a;
}

} // namespace

QList<TNoeudHistorique> ArbreHistorique(const TOBox& doc, int sens)
{
    const int an = AnCourant();
    QList<TNoeudHistorique> annees{NoeudAnnee(doc, an, sens)};
    bool precedente = false;
    for (TJourDate d : doc.DatesVisit.Items)
        if (DateValide(d) && AnneeDe(d) == an - 1)
            precedente = true;
    if (precedente)
        annees.append(NoeudAnnee(doc, an - 1, sens));
    return annees;
}

TOuvertureVisite OuvertureHistorique(TOBox& doc, const TNoeudHistorique& n, bool modifier)
{
    TOuvertureVisite o;
    // An apiary with no hives opens nothing, leaving mode empty.
    if (doc.Ruches.Count() == 0)
        return o;
    if (n.niveau == NhRuche) {
        TFigure* F = doc.Ruches.GetByName(n.ruche);
        // A hive node whose name is no longer in the apiary opens nothing.
        if (!F)
            return o;
        if (doc.FCour != F)
            doc.SetFCour(F);
        o.mode = modifier ? QLatin1Char('m') : QLatin1Char('f');
        o.dat = n.date;
        o.ruche = F;
        return o;
    }
    // Date and year nodes act on the current hive, which becomes the first hive when none is set.
    if (!doc.FCour)
        doc.SetFCour(doc.Ruches.Items.first());
    o.ruche = doc.FCour;
    if (n.niveau == NhAnnee) {
        o.mode = QLatin1Char('c');
        o.dat = n.annee;
    } else {
        o.mode = QLatin1Char('d');
        o.dat = n.date;
    }
    return o;
}
