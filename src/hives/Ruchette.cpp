/*
 * Builds the pieces for completing a colony made by a division: the label and initial frame plan
 * shown in the nucleus window, the plan fitted to a frame count, the creation visit, and the
 * storing of that visit in the target hive. A plan is a string with one character per frame: ' '
 * is an empty slot and 'c' brood, while 'g' and 'b' are counted as wax foundation and built
 * frames.
 */
#include "hives/Ruchette.h"

#include "core/JourDate.h"
#include "model/Figure.h"
#include "visits/Catalogue.h"

QString LibellePlanRuchette(int vides, int provisions)
{
    // Lines are separated by '\r', which the form turns into '\n' before showing.
    QString t = QStringLiteral("Compléter le plan avec:\r");
    if (provisions > 0)
        t += QStringLiteral("  ") + QString::number(provisions) + QStringLiteral(" cadre") + Pluriel(provisions)
            + QStringLiteral(" de provision\r");
    if (vides > 0)
        t += QStringLiteral("  ") + QString::number(vides) + QStringLiteral(" cadre") + Pluriel(vides)
            + QStringLiteral(" de cire\r");
    return t + QStringLiteral("  Une ou deux partitions");
}

// Example: couvain 2, cadres 6 gives " cc " then 8 blanks, 12 characters; AjustePlanRuchette then
// cuts it to " cc   ".
QString PlanRuchetteInitial(int couvain, int cadres)
{
    QString plan;
    if (couvain >= 7)
        plan = QString(6, QLatin1Char(' '));
    else if (couvain > 0)
        plan = QLatin1Char(' ') + QString(couvain, QLatin1Char('c')) + QLatin1Char(' ');
    return plan + QString(qMax(0, cadres + 2), QLatin1Char(' '));
}

// Pads with blanks, then keeps the first cadres characters, so the result is exactly cadres long:
// "cc" with 4 gives "cc  ", and " cc   " with 3 gives " cc".
QString AjustePlanRuchette(const QString& plan, int cadres)
{
    QString p = plan;
    if (p.size() < cadres)
        p += QString(cadres - p.size(), QLatin1Char(' '));
    return p.left(cadres);
}

TVisite VisiteRuchette(const QString& source, const QString& rucher, const TFigure& cible, TJourDate date,
                       int couvain, int provisions)
{
    TVisite v;
    v.Clear(true);
    EcritChamp(v.VisData, CvDate, date);
    QString reine;
    // States below 5, 5 and 9 each choose a queen line. Any other state leaves the remark ending
    // right after "²".
    const int etat = cible.EtatReine();
    if (etat < 5)
        reine = QStringLiteral("Reine en ponte");
    else if (etat == 5)
        reine = QStringLiteral("Cellule royale ajoutée");
    else if (etat == 9)
        reine = QStringLiteral("Elevage avec les oeufs présents");
    v.Rem = QStringLiteral("Création nouvelle colonie depuis ") + source + QStringLiteral(" (rucher \"") + rucher
        + QStringLiteral("\")") + QStringLiteral("²") + reine;
    // Brood and provisions are written only when positive, each with a token naming the source.
    if (couvain > 0) {
        EcritChamp(v.VisData, CvCouvainImporte, couvain);
        // Hive lists hold references, which follow a rename of the source.
        v.SetToken(QLatin1Char('A'), QLatin1Char('~') + source);
    }
    if (provisions > 0) {
        EcritChamp(v.VisData, CvProvisionImportee, provisions);
        v.SetToken(QLatin1Char('M'), source);
    }
    return v;
}

void CompleteRuchette(TFigure& cible, TVisite v, const QString& plan, bool sansPlan)
{
    // With sansPlan, or a plan of blanks only, no plan token and no frame counts are written.
    if (!sansPlan && !plan.trimmed().isEmpty()) {
        // The old plan form, converted when read.
        v.SetToken(QLatin1Char('P'), plan + QStringLiteral("----"));
        if (const int g = int(plan.count(QLatin1Char('g'))))
            EcritChamp(v.VisData, CvCireGaufree, g);
        if (const int b = int(plan.count(QLatin1Char('b'))))
            EcritChamp(v.VisData, CvCadresBatis, b);
    }
    cible.EnregistreVisite(v);
    // The frames per body follow the plan length even with sansPlan, capped at 255 to fit the
    // quint8.
    if (!plan.isEmpty())
        cible.PropRuche[PrCadresCorps] = quint8(qMin(int(plan.size()), 255));
}
