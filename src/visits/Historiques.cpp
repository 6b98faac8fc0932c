/*
 * Builds display lines from the visits stored in an apiary, each visit rendered by Decode with a
 * context taken from its hive. HistComplet walks the apiary's visit dates, filtered by year and
 * put in the configured order, and calls HistDate for each one to list the hives visited that day.
 * HistRuche walks one hive's visits the same way, adding a year heading at each change of year.
 * MouvCadres and ListeInfos read visit tokens and tooltip text directly rather than going through
 * Decode.
 */
#include "visits/Historiques.h"

#include "settings/Config.h"
#include "model/DateStack.h"
#include "model/Figure.h"
#include "model/OBox.h"
#include "visits/Catalogue.h"
#include "visits/Synthese.h"

#include <algorithm>

namespace {

const QString Egaux = QString(10, QLatin1Char('='));

QString LigneAnnee(int an)
{
    // Example: an 5 gives "========== En //2005 ==========", with the year padded to two digits
    // after "20".
    return Egaux + QStringLiteral(" En //20") + QStringLiteral("%1").arg(an, 2, 10, QLatin1Char('0'))
           + QLatin1Char(' ') + Egaux;
}

TContexteSynthese Contexte(TFigure& ruche)
{
    TContexteSynthese c = TContexteSynthese::DeRuche(ruche);
    // Every synthesis in this file uses this context, with HaussesAvant forced to -1 whatever
    // value DeRuche set.
    c.HaussesAvant = -1;
    return c;
}

QStringList Synthese(TFigure& ruche, int index, QChar mode)
{
    TVisite v;
    // A visit that cannot be read yields no lines instead of stopping the history.
    if (ruche.Visites.vGet(index, v) == AucunIndex)
        return {};
    return Decode(v, mode, Contexte(ruche));
}

QString SansTilde(QString s)
{
    return s.remove(QLatin1Char('~'));
}

} // namespace

QStringList HistDate(TOBox& box, TJourDate date, TFigure* ruche)
{
    QStringList l;
    l << QString() << QLatin1Char(' ') + Egaux + QLatin1Char(' ') + NomJour(date) + QLatin1Char(' ') + DateTexte(date, 2)
                          + QLatin1Char(' ') + Egaux;
    QList<TFigure*> ruches;
    if (ruche)
        ruches << ruche;
    else
        for (qsizetype i = box.Ruches.Items.size() - 1; i >= 0; --i)
            ruches << box.Ruches.Items.at(i);
    for (TFigure* f : ruches) {
        const int i = f->Visites.idFromDate(date);
        // Hives with no visit on that date add nothing, not even their name.
        if (i == AucunIndex)
            continue;
        l << f->NomR;
        l << Synthese(*f, i, QLatin1Char('c'));
    }
    return l;
}

QStringList HistComplet(TOBox& box, int an, const std::function<void(int, int)>& progression)
{
    const QList<TJourDate>& dates = box.DatesVisit.Items;
    if (dates.isEmpty())
        return {QStringLiteral("Aucune donnée..")};
    QStringList l;
    if (an != 0)
        l << QStringLiteral("\t\tRucher \"") + box.Nom + QStringLiteral("\" en //20")
                 + QStringLiteral("%1").arg(an, 2, 10, QLatin1Char('0'));
    else
        l << QStringLiteral("  Rucher \"") + box.Nom + QStringLiteral("\" du ") + DateTexte(dates.first(), 0)
                 + QStringLiteral(" au ") + DateTexte(dates.last(), 0);
    l << QString();

    QList<TJourDate> ordre;
    for (TJourDate d : dates)
        if (an == 0 || AnDe(d) == an)
            ordre << d;
    // Dates are taken in their stored order, reversed unless ascending order is configured.
    if (!TS().DatesVisitesCroissantes)
        std::reverse(ordre.begin(), ordre.end());
    // Year headings are added only to the all-years history, and only when the first stored date
    // falls in a year before the current one.
    const bool separe = an == 0 && AnDe(dates.first()) < AnCourant();
    int anCourant = -1;
    int fait = 0;
    for (TJourDate d : ordre) {
        if (separe && AnDe(d) != anCourant) {
            // The first heading shares its line with a tab; each later heading has the tab on a
            // line of its own before it.
            if (anCourant < 0) {
                l << QLatin1Char('\t') + LigneAnnee(AnDe(d));
            } else {
                l << QStringLiteral("\t") << LigneAnnee(AnDe(d));
            }
            anCourant = AnDe(d);
        }
        l << HistDate(box, d);
        if (progression)
            progression(++fait, int(ordre.size()));
    }
    return l;
}

QStringList HistRuche(TFigure& ruche, QChar mode)
{
    QStringList l;
    l << QStringLiteral("\t\t\t ") + ruche.NomR;
    if (ruche.Visites.Count() == 0) {
        l << QStringLiteral("Aucune visite n'a été trouvée pour ") + ruche.NomR;
        return l;
    }
    QList<int> ordre;
    for (int i = 0; i < ruche.Visites.Count(); ++i)
        ordre << i;
    if (!TS().DatesVisitesCroissantes)
        std::reverse(ordre.begin(), ordre.end());
    int anCourant = -1;
    for (int i : ordre) {
        const TJourDate d = JourDeVisite(ruche.Visites.Items.at(i));
        // A visit with an invalid date becomes a warning block and does not change the current
        // year.
        if (!DateValide(d)) {
            l << QStringLiteral("-----") << QStringLiteral("Une visite dont la date est invalide a été trouvée...")
              << QStringLiteral("Veuillez la corriger SVP (clic droit sur la ruche puis \"modifier visite\")")
              << QStringLiteral("-----");
            continue;
        }
        // A heading is added whenever the year differs from that of the last visit shown.
        if (AnDe(d) != anCourant) {
            anCourant = AnDe(d);
            l << QString() << QLatin1Char(' ') + LigneAnnee(anCourant);
        }
        l << QString() << QStringLiteral(" ----- ") + DateTexte(d, 2) + QStringLiteral(" ----- ");
        l << Synthese(ruche, i, mode);
    }
    return l;
}

QStringList SyntheseVisite(TFigure& ruche, int index)
{
    return Synthese(ruche, index, QLatin1Char('h'));
}

QStringList MouvCadres(TOBox& box, int an)
{
    QStringList l;
    bool trouve = false;
    // The visits are read in two passes: brood frames under the C token, then provisions under B.
    const std::pair<QChar, QString> sortes[2] = {{u'C', QStringLiteral("couvain")}, {u'B', QStringLiteral("provisions")}};
    for (const auto& [cle, nom] : sortes) {
        l << QStringLiteral("\tMouvement de cadres de ") + nom << QString();
        for (TFigure* f : box.Ruches.Items) {
            for (int i = 0; i < f->Visites.Count(); ++i) {
                TVisite v;
                f->Visites.vGet(i, v);
                const TJourDate d = JourDeVisite(v.VisData);
                if (an != 0 && AnDe(d) != an)
                    continue;
                // '~' characters are removed before the test, so a token that holds only them is
                // skipped as well.
                const QString noms = SansTilde(v.GetToken(cle));
                if (noms.isEmpty())
                    continue;
                l << f->NomR + QStringLiteral(" ==> ") + noms + QStringLiteral(" le ") + DateTexte(d, 0);
                trouve = true;
            }
        }
    }
    // The "none found" line appears only when neither pass found anything; the two section titles
    // are always present.
    if (!trouve)
        l << QString() << QStringLiteral("Aucun mouvement n'a été trouvé..");
    return l;
}

QStringList ListeInfos(TOBox& box)
{
    QStringList l;
    l << QStringLiteral(" Rucher \"") + box.Nom + QStringLiteral("\" - Liste des infoBulles au ")
             + DateTexte(Aujourdhui(), 0)
      << QString();
    for (qsizetype i = box.Ruches.Items.size() - 1; i >= 0; --i) {
        TFigure* f = box.Ruches.Items.at(i);
        l << QString() << f->NomR;
        // The tooltip comes back as CR-separated lines, with the ages included when the setting
        // asks for them.
        const QString info = f->InfoRuche(TS().BulleAges ? 1 : 0, true, QLatin1Char('\r'));
        for (const QString& ligne : info.split(QLatin1Char('\r'), Qt::SkipEmptyParts)) {
            // Lines starting with ';' are kept as they are. Any other line is split at each U+00A3
            // or U+00B2 character, and each piece is indented by one space.
            if (ligne.startsWith(QLatin1Char(';'))) {
                l << ligne;
                continue;
            }
            QString t = ligne;
            t.replace(QChar(0x00A3), QLatin1Char('\n')).replace(QChar(0x00B2), QLatin1Char('\n'));
            for (const QString& m : t.split(QLatin1Char('\n')))
                l << QLatin1Char(' ') + m;
        }
    }
    return l;
}
