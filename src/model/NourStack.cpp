/*
 * Builds the feeding table lines, keeping date, apiary, amount and food kind lists parallel to
 * Lignes so a matching feeding is found by its index.
 */
#include "model/NourStack.h"

#include "core/Decimal16.h"
#include "core/Textes.h"

void TNourStack::_Clear()
{
    Lignes.clear();
    Dats.clear();
    nRucher.clear();
    bNour.clear();
    bSuc.clear();
}

void TNourStack::AddOrComplete(TJourDate d, quint16 nr, quint16 n, quint8 s,
                               const QString& dateEtRucher, const QString& ruche)
{
    const QString saut = QStringLiteral("\u00B2 ");
    for (int i = 0; i < Dats.size(); ++i) {
        if (Dats.at(i) == d && nRucher.at(i) == nr && bNour.at(i) == n && bSuc.at(i) == s) {
            QString& l = Lignes[i];
            const qsizetype p = l.indexOf(saut);
            // A feeding equal in all four keys puts the hive just after the first superscript-two
            // mark, ahead of the names already there; a line without that mark stays unchanged.
            if (p >= 0)
                l.replace(p, saut.size(), saut + ruche + QStringLiteral(" ,"));
            return;
        }
    }
    Dats.append(d);
    nRucher.append(nr);
    bNour.append(n);
    bSuc.append(s);
    QString l = dateEtRucher + saut + ruche + QChar(0x00B2);
    if (n != 0) {
        // s & 127 drops the top bit before the label is picked; an index past Sucs gives an empty
        // label.
        const QString sucre = Sucs.value(s & 127);
        l += DecimalTexte(n) + Mot(1, sucre, 0) + QLatin1Char(' ') + Mots(3, 4, sucre)
             + QChar(0x00B2);
    }
    Lignes.append(l);
}
