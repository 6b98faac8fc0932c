/*
 * Holds the visit editor's rules that need no window: varroa thresholds per month and the judged
 * daily fall, the wintering test on month << 5 | day codes, parsing of the remarks menu text, the
 * recent search list and the rearing counters. The functions share no state; the wintering bounds
 * are read from TS() on each call.
 */
#include "visits/AideSaisie.h"

#include "settings/Config.h"
#include "settings/Dossiers.h"
#include "core/Couleurs.h"
#include "core/Nombres.h"
#include "model/Figure.h"
#include "model/OBox.h"
#include "visits/Catalogue.h"

#include <QRegularExpression>

#include <cmath>

namespace {
constexpr quint32 Citron = 0x00FF00;   // lime
constexpr quint32 Jaune = 0x00FFFF;
constexpr quint32 Urgence = 8963327;
constexpr quint32 Effondrement = 8421631;
} // namespace

// Any month outside 2 to 10 takes the lowest thresholds. In every case tolerable < urgent <
// collapse.
void SeuilsVarroa(int mois, double& t, double& u, double& e)
{
    switch (mois) {
    case 2: case 10: t = 1; u = 1.5; e = 3; break;
    case 3: case 9: t = 1.5; u = 2; e = 4.5; break;
    case 4: t = 3; u = 4.5; e = 9; break;
    case 5: t = 3.5; u = 5; e = 10; break;
    case 6: t = 5; u = 7.5; e = 15; break;
    case 7: t = 10; u = 15; e = 30; break;
    case 8: t = 20; u = 30; e = 60; break;
    default: t = 0.5; u = 1; e = 2; break;
    }
}

TEvalVarroa EvalVarroa(int varroas, int jours, TJourDate date, bool apresTraitement, bool modeE)
{
    TEvalVarroa r;
    // A non-positive day count or a negative count returns the default, invisible result before
    // the division by jours.
    if (jours <= 0 || varroas < 0 || !HiverChevauche())
        return r;
    r.visible = true;
    const double chute = double(varroas) / jours;
    r.texte = (chute < 5 ? DecimalesTexte(2, chute) : QString::number(std::lround(chute)))
              + QStringLiteral(" varroa(s) par jour");
    if (apresTraitement)
        return r;
    double t, u, e;
    SeuilsVarroa((date >> 5) & 15, t, u, e);
    // Example: 30 mites over 7 days is about 4.29 a day. In May (3.5, 5, 10) that passes the
    // tolerable threshold but not the urgent one, so the text ends "traiter" on yellow.
    if (chute <= t) {
        r.texte += QStringLiteral("\rInfestation tolérable");
        r.fond = Citron;
    } else {
        r.texte += QStringLiteral("\rTrop de varroas\rIl ") + (modeE ? QStringLiteral("faut") : QStringLiteral("a fallu"))
                   + QStringLiteral(" traiter");
        r.fond = Jaune;
        // The checks add up: a fall at or above the collapse threshold gets both extra texts and
        // ends with the collapse colour.
        if (chute > u) {
            r.texte += QStringLiteral(" d'urgence");
            r.fond = Urgence;
        }
        if (chute >= e) {
            r.texte += QStringLiteral("\rRisque d'effondrement");
            r.fond = Effondrement;
        }
    }
    r.encre = Contraste(r.fond);
    return r;
}

bool HiverChevauche()
{
    return TS().DebutHiver > TS().FinHiver;
}

bool EnHivernage(TJourDate date)
{
    // Example: wintering from 1 November (353) to 28 February (92) crosses the new year. 15 March
    // (111) is neither >= 353 nor <= 92, so it lies outside.
    const int code = date & 0x1FF; // month << 5 | day
    const int debut = TS().DebutHiver;
    const int fin = TS().FinHiver;
    if (debut > fin)
        return code >= debut || code <= fin;
    return code >= debut && code <= fin;
}

QString FichierRemarques()
{
    return CheminFixe(CheminModeles(), QStringLiteral("Remarques.txt"));
}

QList<TRubriqueRemarques> LitMenuRemarques(const QString& texte)
{
    QList<TRubriqueRemarques> menu;
    for (const QString& l : texte.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        if (l.trimmed().isEmpty() || l.startsWith(QLatin1Char('*')))
            continue;
        // An indented line before any heading opens a heading with an empty title to hold it.
        if (l.startsWith(QLatin1Char(' ')) || l.startsWith(QLatin1Char('\t'))) {
            if (menu.isEmpty())
                menu.append({QString(), {}});
            menu.last().entrees << l.trimmed();
        } else {
            menu.append({l.trimmed(), {}});
        }
    }
    return menu;
}

QString TexteEntreeRemarque(const QString& entree)
{
    return QString(entree).remove(QLatin1Char('&'));
}

void AjouteRecherche(QStringList& liste, const QString& texte)
{
    if (texte.isEmpty())
        return;
    // Example: adding "reine" to ["miel", "reine"] gives ["reine", "miel"]. An eleventh distinct
    // text pushes out the oldest.
    liste.removeAll(texte);
    liste.prepend(texte);
    while (liste.size() > 10)
        liste.removeLast();
}

int NumeroSessionElevage(TOBox& box, TJourDate date, bool nouvelle)
{
    int n = 0;
    for (const TFigure* f : box.Ruches.Items)
        for (int i = 0; i < f->Visites.Count(); ++i) {
            TVisite v;
            f->Visites.vGet(i, v);
            // Counts every visit of every hive in the box that is dated on or before date and
            // holds token E.
            if (JourDeVisite(v.VisData) <= date && !v.GetToken(QLatin1Char('E')).isEmpty())
                ++n;
        }
    return n + (nouvelle ? 1 : 0);
}

QString RendementElevage(const QString& greffees, const QString& acceptees)
{
    const int g = greffees.trimmed().toInt();
    const int a = acceptees.trimmed().toInt();
    // g <= 0 guards the division, and the percentage is truncated: 2 accepted of 3 grafted gives
    // "( 66% )".
    if (g <= 0 || acceptees.trimmed().isEmpty())
        return {};
    return QStringLiteral("( ") + QString::number(a * 100 / g) + QStringLiteral("% )");
}
