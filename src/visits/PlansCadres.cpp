/*
 * Holds the table of frame kinds and the string operations on frame plans. An element plan has one
 * kind code per frame, and a visit's plan joins 16 element plans with "+". Helpers here convert
 * the old "-"-separated form, pad and trim plans, shift and set frames, build the editor's
 * suggestion and store or clear token P. The plan widget, the visit editor and the plan history
 * all read and write plans through these functions.
 */
#include "visits/PlansCadres.h"

#include "model/Figure.h"
#include "visits/Catalogue.h"

const std::array<TSorteCadre, 16>& SortesCadres()
{
    // Row i must describe CodesCadres[i], because IndexCode gives the index into this table. The
    // blank kind is the last row, 15.
    static const std::array<TSorteCadre, 16> t = {{
        {QLatin1Char('|'), QStringLiteral(" Partition"), 8421631},
        {QLatin1Char('v'), QStringLiteral(" Vide"), 0},
        {QLatin1Char('c'), QStringLiteral(" Couvain"), 13696976},
        {QLatin1Char('n'), QStringLiteral(" Nectar"), 15847663},
        {QLatin1Char('m'), QStringLiteral(" Miel"), 3514367},
        {QLatin1Char('p'), QStringLiteral(" Pollen"), 16711552},
        {QLatin1Char('x'), QStringLiteral(" miXte M+P"), 16711680},
        {QLatin1Char('g'), QStringLiteral(" Gaufré"), 65535},
        {QLatin1Char(':'), QStringLiteral("Nourrisseur"), 14540253},
        {QLatin1Char('b'), QStringLiteral(" Bâti vide "), 13697023},
        {QLatin1Char('a'), QStringLiteral("  Mâles "), 65280},
        {QLatin1Char('r'), QStringLiteral(" amoRce"), 16711935},
        {QLatin1Char('j'), QStringLiteral(" Jambage"), 8421504},
        {QLatin1Char('o'), QStringLiteral(" Operculé"), 11194013},
        {QLatin1Char('e'), QStringLiteral(" ciragE"), 128},
        {QLatin1Char(' '), QStringLiteral(" Aucun"), 16777215},
    }};
    return t;
}

int IndexCode(QChar code)
{
    return int(CodesCadres.indexOf(code));
}

QChar CodeSuivant(QChar code)
{
    const int i = IndexCode(code);
    // The cycle wraps from the blank (15) back to "|" (0). Example: "c" at index 2 gives "n", and
    // an unknown code also gives "|".
    return CodesCadres.at(i < 0 ? 0 : (i + 1) % CodesCadres.size());
}

int getIdColor(quint32 couleur)
{
    const auto& t = SortesCadres();
    // The first row with that colour wins.
    for (int i = 0; i < int(t.size()); ++i)
        if (t[i].couleur == couleur)
            return i;
    return -1;
}

quint32 CouleurCadre(QChar code)
{
    const int i = IndexCode(code);
    return SortesCadres()[i < 0 ? 15 : i].couleur;
}

int LargeurElement(int element, int cadresCorps, int cadresHausse)
{
    // Elements 0-7 are bodies and 8-15 are supers. A count outside 1-12 becomes 10 for bodies and
    // 9 for supers.
    if (element < 8)
        return cadresCorps >= 1 && cadresCorps <= 12 ? cadresCorps : 10;
    return cadresHausse >= 1 && cadresHausse <= 12 ? cadresHausse : 9;
}

QStringList ElementsPlan(const QString& plan)
{
    // Example: "cc+m" gives "cc", "m" and 14 empty plans. A string of more than 16 parts is cut to
    // its first 16.
    QStringList e = plan.isEmpty() ? QStringList() : plan.split(QLatin1Char('+'));
    while (e.size() < NbElementsPlan)
        e << QString();
    return e.mid(0, NbElementsPlan);
}

QString PlansToStr(const QStringList& elements)
{
    QStringList e;
    // Example: "cc  ", "", "m" gives "cc++m". Inner empty elements keep their "+", so each element
    // stays at its index, while an all-empty list gives an empty string.
    for (QString s : elements.mid(0, NbElementsPlan)) {
        while (s.endsWith(QLatin1Char(' ')))
            s.chop(1);
        e << s;
    }
    QString r = e.join(QLatin1Char('+'));
    while (r.endsWith(QLatin1Char('+')))
        r.chop(1);
    return r;
}

bool PlanValide(const QString& plan)
{
    // An empty string, or one of only blanks, "+" and "|", is not valid.
    for (QChar c : plan)
        if (c != QLatin1Char(' ') && c != QLatin1Char('+') && c != QLatin1Char('|'))
            return true;
    return false;
}

QString PlanComplet(const QString& element, int largeur)
{
    // A plan longer than the width is returned whole, never truncated.
    return element.size() >= largeur ? element : element + QString(largeur - element.size(), QLatin1Char(' '));
}

QString actOldFormat(const QString& plan, int nbCorps, int cadresCorps, int cadresHausse)
{
    // A plan is treated as old only when it contains "-".
    if (!plan.contains(QLatin1Char('-')))
        return plan;
    nbCorps = qBound(1, nbCorps, 8);
    // In the old form the supers follow the hive's bodies directly, so an
    // element is as wide as a super from element nbCorps on.
    auto largeur = [&](int k) { return LargeurElement(k < nbCorps ? 0 : 8, cadresCorps, cadresHausse); };
    QStringList elements;
    for (QString segment : plan.split(QLatin1Char('-'))) {
        // A full element could be followed by the next one without "-".
        while (segment.size() > largeur(int(elements.size()))) {
            const int l = largeur(int(elements.size()));
            elements << segment.left(l);
            segment = segment.mid(l);
        }
        elements << segment;
    }
    QStringList corps = elements.mid(0, qMin<qsizetype>(nbCorps, elements.size()));
    const QStringList hausses = elements.mid(corps.size());
    if (!hausses.isEmpty()) {
        // The bodies are padded only when supers follow. Without supers no trailing "+" is added.
        while (corps.size() < 8)
            corps << QString();
    }
    QString r = (corps + hausses.mid(0, 8)).join(QLatin1Char('+'));
    while (r.endsWith(QLatin1Char('+')))
        r.chop(1);
    return r;
}

bool DecalChars(QString& plan, int sens, int largeur)
{
    QString p = PlanComplet(plan, largeur);
    // The string is empty only when both the plan and the width are empty, and then nothing moves.
    if (p.isEmpty())
        return false;
    if (sens < 0) {
        // Example with width 4: " cc" shifts left to "cc" after trimming. "cc" shifts right, since
        // its last frame is blank, to " cc".
        if (p.at(0) != QLatin1Char(' '))
            return false;
        p = p.mid(1) + QLatin1Char(' ');
    } else {
        if (p.at(p.size() - 1) != QLatin1Char(' '))
            return false;
        p = QLatin1Char(' ') + p.left(p.size() - 1);
    }
    while (p.endsWith(QLatin1Char(' ')))
        p.chop(1);
    plan = p;
    return true;
}

void PoseCadre(QString& plan, int position, QChar code)
{
    // Positions past 12 are ignored. Padding extends the plan to position + 1, so "c" set at
    // position 3 to "x" gives "c  x".
    if (position < 0 || position >= MaxCadresPlan)
        return;
    plan = PlanComplet(plan, position + 1);
    plan[position] = code;
}

void CycleCadre(QString& plan, int position)
{
    // A position past the end of the plan counts as blank, so the first click there sets "|".
    const QChar actuel = position >= 0 && position < plan.size() ? plan.at(position) : QChar(QLatin1Char(' '));
    PoseCadre(plan, position, CodeSuivant(actuel));
}

QString PlanDepuisPartitions(int cadres, int gauche, int droite)
{
    if (cadres < 1 || cadres > 12)
        cadres = 12;
    QString p(cadres, QLatin1Char(' '));
    // Example: 10 frames, left 2 and right 9 give " |      | ". A left of 9 would be past cadres -
    // 2 = 8 and is ignored.
    if (gauche >= 1 && gauche <= cadres - 2)
        p[gauche - 1] = QLatin1Char('|');
    if (droite >= 3 && droite <= cadres)
        p[droite - 1] = QLatin1Char('|');
    return p;
}

QString PlanActuel(const TFigure& ruche, const QString& plan)
{
    return actOldFormat(plan, ruche.getP4(PrCorps), ruche.PropRuche[PrCadresCorps], ruche.PropRuche[PrCadresHausse]);
}

QString PlanPrecedent(const TFigure& ruche, int id)
{
    // PlanActuel is passed as the converter for the plans the visit stack reads.
    return ruche.Visites.PlanPrecedent(id, [&ruche](const QString& p) { return PlanActuel(ruche, p); });
}

TSuggestionPlan SuggestionPlan(const TFigure& ruche, int element, int gaucheVisite, int droiteVisite,
                               bool corpsOuHaussesChanges)
{
    TSuggestionPlan s;
    const QString precedent = PlanPrecedent(ruche, element);
    // A previous plan of that element takes precedence over the plan built from the partitions.
    if (!precedent.isEmpty()) {
        s.plan = precedent;
        s.libelle = QStringLiteral("Reproduire précédent: \"") + precedent + QLatin1Char('"');
        s.aide = QStringLiteral("Cliquer si le plan n'a pas (trop) changé");
        return s;
    }
    // The partitions are offered only on the first body page before any body or super change.
    // Otherwise the suggestion stays empty and libelle is empty.
    if (element != 0 || corpsOuHaussesChanges)
        return s;
    // A value of -1 means the visit made no choice, so the hive's own partition is used.
    const int gauche = gaucheVisite >= 0 ? gaucheVisite : ruche.PropRuche[PrPartitionGauche];
    const int droite = droiteVisite >= 0 ? droiteVisite : ruche.PropRuche[PrPartitionDroite];
    const int cadres = ruche.PropRuche[PrCadresCorps];
    s.plan = PlanDepuisPartitions(cadres >= 1 && cadres <= 12 ? cadres : 12, gauche, droite);
    s.libelle = QStringLiteral("Construire plan depuis partition: \"") + s.plan + QLatin1Char('"');
    s.aide = QStringLiteral("Pour démarrer un nouveau plan de ruche");
    return s;
}

QList<int> VisitesAvecPlans(const TFigure& ruche, const QList<int>& annees)
{
    QList<int> r;
    TVisite v;
    // Walking down from the top of the stack gives the newest visits first.
    for (int i = ruche.Visites.Count() - 1; i >= 0; --i) {
        const TVisData& d = ruche.Visites.Items.at(i);
        if (!annees.contains(JourDeVisite(d) >> 9))
            continue;
        // A single TVisite is reused: each visit's text is read into it and token P is looked for
        // in its Pool.
        v.LitTexte(d.Texte());
        if (PositionToken(v.Pool, QLatin1Char('P')) >= 0)
            r << i;
    }
    return r;
}

QString TitreAnneePlans(const QString& ruche, int annee, bool aDesPlans)
{
    // The year is printed as two digits after "20": 5 gives "2005".
    return (aDesPlans ? QStringLiteral(" Evolution de ") : QStringLiteral(" Aucun plan pour ")) + ruche
           + QStringLiteral(" en 20") + QStringLiteral("%1").arg(annee % 100, 2, 10, QLatin1Char('0'))
           + QLatin1Char(' ');
}

bool EcritPlans(TVisite& v, const QStringList& elements)
{
    const QString plan = PlansToStr(elements);
    // A plan of only partitions and blanks removes token P, so the visit keeps no plan.
    if (!PlanValide(plan)) {
        v.ClearToken(QLatin1Char('P'));
        return false;
    }
    v.SetToken(QLatin1Char('P'), plan);
    return true;
}
