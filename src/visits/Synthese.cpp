/*
 * Turns a visit's coded fields and tokens into the readable summary lines shown or printed for it.
 * Decode runs the group builders in a fixed order: bees, hive, frames, plans, apport, rearing,
 * remarks, weather and division. They all write through one Groupes, which emits a group's ":name"
 * header only before its first non-blank line, so a group with nothing to say leaves no trace. The
 * mode adds a title in modes 'e' and 'm', and in mode 'r' keeps the rearing destinations on one
 * line. A TContexteSynthese, built by DeRuche, supplies the hive's name, dimensions, super log and
 * apiary lookup; decoding a plan may rewrite the visit's P token.
 */
#include "visits/Synthese.h"

#include "settings/Config.h"
#include "core/Decimal16.h"
#include "core/JourDate.h"
#include "core/Nombres.h"
#include "core/Textes.h"
#include "model/Figure.h"
#include "visits/Catalogue.h"
#include "visits/ListesVisite.h"
#include "visits/PlansCadres.h"

#include <QRegularExpression>

namespace {

// Visits after 21 February 2020 say "none seen" for frames left at "Aucun".
constexpr TJourDate DebutAucunVu = 10325;

const QString Indent = QStringLiteral("    ");

// Appends lines straight to the caller's list; m_ouvert tells whether the current group's header
// has already been written.
class Groupes {
public:
    explicit Groupes(QStringList& sortie) : m_sortie(sortie) {}
    // Starting a group writes nothing yet; the header waits for a first real line.
    void Groupe(const QString& nom)
    {
        m_nom = nom;
        m_ouvert = false;
    }
    void Ligne(const QString& texte, bool indente = true)
    {
        // Blank or whitespace-only text is dropped, so callers can pass field texts without
        // testing them first.
        if (texte.trimmed().isEmpty())
            return;
        if (!m_ouvert) {
            m_sortie << QLatin1Char(':') + m_nom;
            m_ouvert = true;
        }
        m_sortie << (indente ? Indent + texte : texte);
    }

private:
    QStringList& m_sortie;
    QString m_nom;
    bool m_ouvert = false;
};

QString S(int n)
{
    return Pluriel(n);
}

int Lit(const TVisite& v, ChampVisite c)
{
    return LitChamp(v.VisData, c);
}

int Lit(const TVisite& v, ChampVisite c, int siRien)
{
    return LitChamp(v.VisData, c, siRien);
}

// A decimal field as text, empty when nothing is entered.
QString DecimalChamp(const TVisite& v, ChampVisite c)
{
    return DecimalTexte(TDecimal16(Lit(v, c, 0)));
}

bool Entre(int x, int a, int b)
{
    // AucuneValeur is excluded explicitly, so an unset field is never in range, whatever the
    // bounds.
    return x != AucuneValeur && x >= a && x <= b;
}

// Hive names of a frame token, without their reference marks.
QString Noms(const TVisite& v, QChar cle)
{
    QString t = v.GetToken(cle);
    t.remove(QLatin1Char('~'));
    return t;
}

// Adds " (apiary)" after each comma-separated name for which RucherDe returns one. Without
// RucherDe the names come back unchanged. Names keep their own blanks and are rejoined with bare
// commas.
QString AvecRuchers(const QString& noms, const TContexteSynthese& ctx)
{
    if (!ctx.RucherDe)
        return noms;
    QStringList l;
    for (const QString& n : noms.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString r = ctx.RucherDe(n.trimmed());
        l << (r.isEmpty() ? n : n + QStringLiteral(" (") + r + QLatin1Char(')'));
    }
    return l.join(QLatin1Char(','));
}

// "3 cadres de couvain importés de A,B" or, without a count, the names only
// ("Cadres(s) de couvain importé(s) de A,B"). contenu: "couvain" or
// "provision"; sens: "importé" or "exporté".
void LigneTransfert(Groupes& g, const TVisite& v, const TContexteSynthese& ctx, int n, QChar cle,
                    const QString& contenu, const QString& sens)
{
    // The verb picks the linking word: " de " for imports, " vers " for exports.
    const bool importe = sens == QStringLiteral("importé");
    const QString vers = importe ? QStringLiteral(" de ") : QStringLiteral(" vers ");
    const QString noms = Noms(v, cle);
    // With a count of 1..12, the names are added only when they hold no blank, and with no
    // apiaries. For example, n = 3 and names "R1,R2" give "3 cadre", S(3), " de couvain importé",
    // S(3), " de R1,R2". Without a count, the names alone give the generic line.
    if (Entre(n, 1, 12)) {
        QString l = QString::number(n) + QStringLiteral(" cadre") + S(n) + QStringLiteral(" de ") + contenu
                    + QLatin1Char(' ') + sens + S(n);
        if (!noms.isEmpty() && !noms.contains(QLatin1Char(' ')))
            l += vers + noms;
        g.Ligne(l);
    } else if (!noms.isEmpty()) {
        g.Ligne(QStringLiteral("Cadres(s) de ") + contenu + QLatin1Char(' ') + sens + QStringLiteral("(s)") + vers
                + AvecRuchers(noms, ctx));
    }
}

// Names of the supers placed (+) or removed (-) on date d in a log.
QStringList HaussesDuJour(const QString& histo, TJourDate d, QChar action)
{
    QStringList noms;
    static const QRegularExpression saut(QStringLiteral("\r\n|\r|\n"));
    static const QRegularExpression blancs(QStringLiteral("[ \t]+"));
    // A log line belongs to day d when any blank-separated word containing '/' converts to d.
    for (const QString& ligne : histo.split(saut, Qt::SkipEmptyParts)) {
        bool jour = false;
        for (const QString& mot : ligne.split(blancs, Qt::SkipEmptyParts))
            if (mot.contains(QLatin1Char('/')) && TexteVersDate(mot) == d)
                jour = true;
        if (!jour)
            continue;
        // The action follows the date: the first "+" or "-" after a blank.
        static const QRegularExpression act(QStringLiteral("[ \t]([+-])\\*?\"?([^ \t\"]*)"));
        // Only the first blank followed by + or - is read, skipping an optional '*' and opening
        // quote, so a line yields at most one name. For example, "<date> +*"H3"" gives '+' and H3.
        const auto m = act.match(ligne);
        if (m.hasMatch() && m.captured(1).at(0) == action && !m.captured(2).isEmpty())
            noms << m.captured(2);
    }
    return noms;
}

QString LigneHausses(const TVisite& v, QChar mode, const TContexteSynthese& ctx)
{
    // e is the entry code of the supers field; when its list text is empty, no line is made.
    const int e = Lit(v, CvHausses);
    const QString entree = TexteChamp(CvHausses, e);
    if (entree.isEmpty())
        return {};
    const bool haussette = Lit(v, CvHaussette);
    // The entry text is split at its first blank into the count word and the rest of the sentence.
    const QString premier = entree.section(QLatin1Char(' '), 0, 0);
    const QString reste = entree.section(QLatin1Char(' '), 1).trimmed();
    // "Toutes" stands for two or more.
    const bool pluriel = premier.toInt() >= 2 || !premier.at(0).isDigit();
    QString l = premier + (haussette ? QStringLiteral(" haussette") : QStringLiteral(" hausse"))
                + (pluriel ? QStringLiteral("s") : QString()) + QLatin1Char(' ') + reste;
    const bool edition = mode == QLatin1Char('e') || mode == QLatin1Char('m');
    // In modes 'e' and 'm', entry codes up to 4, and codes 6 and 7, also state the supers present
    // before: ctx.HaussesAvant, or "Aucune" when it is 0 or less.
    if (edition && (e <= 4 || e == 6 || e == 7))
        l += QStringLiteral(" (")
             + (ctx.HaussesAvant > 0 ? QString::number(ctx.HaussesAvant) : QStringLiteral("Aucune"))
             + QStringLiteral(" avant)");
    // The super log is consulted only when the context carries one (see DeRuche), and is matched
    // on the visit's own day.
    if (!ctx.HistoHausses.isEmpty()) {
        const TJourDate d = JourDeVisite(v.VisData);
        const QStringList posees = HaussesDuJour(ctx.HistoHausses, d, QLatin1Char('+'));
        const QStringList retirees = HaussesDuJour(ctx.HistoHausses, d, QLatin1Char('-'));
        const bool remplace = e == 8;
        // Codes 1 to 5 and code 8 name the supers removed that day, and other codes name those
        // placed; code 8 then also lists the placed ones after "=>".
        const QStringList concernees = remplace || e == 1 || (e >= 2 && e <= 5) ? retirees : posees;
        if (!concernees.isEmpty())
            l += QStringLiteral(" : \"") + concernees.join(QStringLiteral(", ")) + QLatin1Char('"');
        if (remplace && !posees.isEmpty())
            l += QStringLiteral(" => \"") + posees.join(QStringLiteral(", ")) + QLatin1Char('"');
    }
    return l;
}

bool Voyelle(const QString& s)
{
    // Chooses the elided "d'" before a honey type starting with a, e, i, o, u or é, in any case.
    return !s.isEmpty() && QStringLiteral("aeioué").contains(s.at(0).toLower());
}

void GroupeAbeilles(Groupes& g, const TVisite& v)
{
    g.Groupe(QStringLiteral("Abeilles"));
    QString reine;
    const int rn = Lit(v, CvReine);
    // With a number but no queen entry, the line starts with the number alone; Ligne ignores
    // trailing blanks.
    if (rn != AucuneValeur)
        reine = QStringLiteral("Reine ") + TexteDrapeaux(ListeReine(), rn);
    const int num = Lit(v, CvNumeroReine);
    if (num != AucuneValeur)
        reine += QStringLiteral("  n°") + QString::number(num) + QStringLiteral("    ");
    g.Ligne(reine);

    const int couv = Lit(v, CvCouvain);
    // The brood field is a bit mask: bit i selects item i of ListeCouvain, so 5 selects items 0
    // and 2.
    if (couv != AucuneValeur && couv != 0) {
        QStringList noms;
        for (int i = 0; i < ListeCouvain().size(); ++i)
            if (couv & (1 << i))
                noms << SansParentheses(ListeCouvain().at(i)).simplified();
        g.Ligne(noms.join(QStringLiteral(", ")));
    }
    const QString pop = TexteChamp(CvPopulation, Lit(v, CvPopulation));
    if (!pop.isEmpty())
        g.Ligne(QStringLiteral("Population: ") + pop);
    const QString comp = TexteChamp(CvComportement, Lit(v, CvComportement));
    if (!comp.isEmpty())
        g.Ligne(QStringLiteral("Abeilles ") + comp);
    const int mortes = Lit(v, CvAbeillesMortes);
    if (mortes != AucuneValeur && mortes != 0)
        g.Ligne(QStringLiteral("Abeilles mortes: ") + TexteDrapeaux(ListeAbeillesMortes(), mortes));
    // Token N is free text; Ligne drops it when blank.
    g.Ligne(v.GetToken(QLatin1Char('N')));
}

void GroupeRuche(Groupes& g, const TVisite& v, QChar mode, const TContexteSynthese& ctx)
{
    g.Groupe(QStringLiteral("Ruche"));
    const QString poids = DecimalChamp(v, CvPoids);
    if (!poids.isEmpty())
        g.Ligne(QStringLiteral("Poids: ") + poids + QStringLiteral(" kg"));
    const QString mouv = TexteChamp(CvMouvement, Lit(v, CvMouvement));
    if (!mouv.isEmpty())
        g.Ligne(QStringLiteral("Ruche ") + mouv);
    g.Ligne(TexteChamp(CvCorps, Lit(v, CvCorps)));
    g.Ligne(LigneHausses(v, mode, ctx));

    // Honey is shown only when its amount field was entered; a honey type code below 1 is left
    // out.
    if (ChampSaisi(v.VisData, CvMielRecolte)) {
        QString l = QStringLiteral("Miel ");
        const int k = Lit(v, CvSorteMiel);
        const QString sorte = k >= 1 ? TexteChamp(CvSorteMiel, k) : QString();
        if (!sorte.isEmpty())
            l += (Voyelle(sorte) ? QStringLiteral("d'") : QStringLiteral("de ")) + sorte + QLatin1Char(' ');
        g.Ligne(l + QStringLiteral("récolté: ") + DecimalChamp(v, CvMielRecolte) + QStringLiteral(" kg"));
    }
    // Pollen and propolis take any entered value, while royal jelly is limited to 1..250.
    if (const int pollen = Lit(v, CvPollen); pollen != AucuneValeur)
        g.Ligne(QStringLiteral("Pollen récolté: ") + QString::number(pollen) + QStringLiteral(" g"));
    if (const int propolis = Lit(v, CvPropolis); propolis != AucuneValeur)
        g.Ligne(QStringLiteral("Propolis récoltée: ") + QString::number(propolis) + QStringLiteral(" g"));
    const int gelee = Lit(v, CvGeleeRoyale);
    if (Entre(gelee, 1, 250))
        g.Ligne(QStringLiteral("Gelée royale récoltée: ") + QString::number(gelee) + QStringLiteral(" g"));
    g.Ligne(TexteChamp(CvGrilles, Lit(v, CvGrilles)));

    const QString grille = TexteChamp(CvGrilleEntree, Lit(v, CvGrilleEntree));
    if (!grille.isEmpty())
        g.Ligne(QStringLiteral("Grille d'entrée ") + grille);
    const QString isol = TexteChamp(CvIsolation, Lit(v, CvIsolation));
    if (!isol.isEmpty())
        g.Ligne(QStringLiteral("Isolation ") + isol);
    const int cause = Lit(v, CvCauseMort);
    // Codes 1..15 report a death; only codes 2..8 name the cause.
    if (Entre(cause, 1, 15)) {
        QString l = QStringLiteral("Mort constatée");
        if (cause >= 2 && cause <= 8)
            l += QStringLiteral(", causée par \"") + TexteChamp(CvCauseMort, cause) + QLatin1Char('"');
        g.Ligne(l);
    }
}

void GroupeCadres(Groupes& g, const TVisite& v, const TContexteSynthese& ctx)
{
    g.Groupe(QStringLiteral("Cadres"));
    const TJourDate date = JourDeVisite(v.VisData);
    const int occ = Lit(v, CvCadresOccupes);
    if (Entre(occ, 1, 12))
        g.Ligne(QString::number(occ) + QStringLiteral(" cadre") + S(occ) + QStringLiteral(" occupé") + S(occ)
                + QStringLiteral(" par les abeilles"));

    // Partitions are reported only for the current hive; position 0 means the partition was
    // removed.
    if (ctx.RucheCourante) {
        for (ChampVisite c : {CvPartitionGauche, CvPartitionDroite}) {
            const int p = Lit(v, c);
            if (!Entre(p, 0, 15))
                continue;
            g.Ligne(QStringLiteral("Partition ")
                    + (c == CvPartitionGauche ? QStringLiteral("gauche ") : QStringLiteral("droite "))
                    + (p == 0 ? QStringLiteral("enlevée") : QStringLiteral("placée en position ") + QString::number(p)));
        }
    }

    const QString posG = v.GetToken(QLatin1Char('G'));
    // The position from token G applies to both the foundation line and the built frames line.
    const QString suffixe = posG.isEmpty() ? QString() : QStringLiteral(" en position ") + posG;
    const int cire = Lit(v, CvCireGaufree);
    if (Entre(cire, 1, 15)) {
        QString sorte = Lit(v, CvAmorce) ? QStringLiteral(" avec amorce") : QStringLiteral(" de cire gaufrée");
        if (Lit(v, CvJambage))
            sorte += QStringLiteral(" et jambage");
        g.Ligne(QString::number(cire) + QStringLiteral(" cadre") + S(cire) + sorte + QStringLiteral(" ajouté")
                + S(cire) + suffixe);
    }
    const int batis = Lit(v, CvCadresBatis);
    if (Entre(batis, 1, 15))
        g.Ligne(QString::number(batis) + QStringLiteral(" cadre") + S(batis) + QStringLiteral(" construit") + S(batis)
                + QStringLiteral(" ajouté") + S(batis) + suffixe);

    const int vu = Lit(v, CvCouvainVu);
    if (Entre(vu, 1, 18)) {
        const QString e = TexteChamp(CvCouvainVu, vu);
        // The plural is used for entries 2..12, 14, and 16 and up; an entry containing "/4" gets "
        // de" before "cadre".
        const QString s = (vu <= 12 && vu >= 2) || vu == 14 || vu >= 16 ? QStringLiteral("s") : QString();
        g.Ligne(e + (e.contains(QStringLiteral("/4")) ? QStringLiteral(" de") : QString()) + QStringLiteral(" cadre")
                + s + QStringLiteral(" de couvain vu") + s);
    } else if (vu == 0 && date > DebutAucunVu) {
        g.Ligne(QStringLiteral(".   Aucun couvain vu.."), false);
    }
    const QString couvain = QStringLiteral("couvain");
    const QString provision = QStringLiteral("provision");
    const QString importe = QStringLiteral("importé");
    const QString exporte = QStringLiteral("exporté");
    // The token letters match the frame follow-up: A and C for brood, M and B for provisions.
    LigneTransfert(g, v, ctx, Lit(v, CvCouvainImporte), QLatin1Char('A'), couvain, importe);
    LigneTransfert(g, v, ctx, Lit(v, CvCouvainExporte), QLatin1Char('C'), couvain, exporte);
    if (Lit(v, CvAbeillesRetirees))
        g.Ligne(QStringLiteral("Toutes les abeilles sont retirées"));

    const int prov = Lit(v, CvProvisionVue);
    if (Entre(prov, 1, 12))
        g.Ligne(QString::number(prov) + QStringLiteral(" cadre") + S(prov) + QStringLiteral(" de miel vu") + S(prov));
    else if (prov == 0 && date > DebutAucunVu)
        g.Ligne(QStringLiteral(".   Aucune provision vue.."), false);
    LigneTransfert(g, v, ctx, Lit(v, CvProvisionImportee), QLatin1Char('M'), provision, importe);
    LigneTransfert(g, v, ctx, Lit(v, CvProvisionExportee), QLatin1Char('B'), provision, exporte);
}

void GroupePlans(Groupes& g, TVisite& v, const TContexteSynthese& ctx, bool* converti)
{
    g.Groupe(QStringLiteral("Plans de ruche"));
    QString plan = v.GetToken(QLatin1Char('P'));
    // An invalid plan adds no line, so the group header is not written.
    if (!PlanValide(plan))
        return;
    // Old-format plans are converted using the hive's body count and frame counts. The visit
    // itself is updated, and *converti tells the caller about the change.
    const QString nouveau = actOldFormat(plan, ctx.NbCorps, ctx.CadresCorps, ctx.CadresHausse);
    if (nouveau != plan) {
        plan = nouveau;
        v.SetToken(QLatin1Char('P'), plan);
        if (converti)
            *converti = true;
    }
    // ElementsPlan must yield at least NbElementsPlan items. Items 0..7 are bodies 1..8 and later
    // items are supers, so i = 9 gives "Hausse 2".
    const QStringList e = ElementsPlan(plan);
    for (int i = 0; i < NbElementsPlan; ++i) {
        if (e.at(i).trimmed().isEmpty())
            continue;
        const QString nom = i < 8 ? QStringLiteral("   Corps ") + QString::number(i + 1)
                                  : QStringLiteral("Hausse ") + QString::number(i - 7);
        g.Ligne(nom + QStringLiteral(": \"")
                + PlanComplet(e.at(i), LargeurElement(i, ctx.CadresCorps, ctx.CadresHausse)) + QLatin1Char('"'));
    }
}

void GroupeApport(Groupes& g, const TVisite& v)
{
    g.Groupe(QStringLiteral("Apport"));
    const QString nour = TexteChamp(CvNourriture, Lit(v, CvNourriture));
    // Food needs both an entered quantity and a food type text.
    if (ChampSaisi(v.VisData, CvQuantiteNourriture) && !nour.isEmpty())
        g.Ligne(DecimalChamp(v, CvQuantiteNourriture) + QLatin1Char(' ') + nour);

    const QString medic = TexteChamp(CvMedicament, Lit(v, CvMedicament));
    if (!medic.isEmpty()) {
        const bool arret = Lit(v, CvArretTraitement);
        // The action names the disease treated: without one, the line
        // starts with the dose.
        QString l;
        const QString maladie = TexteChamp(CvMaladie, Lit(v, CvMaladie));
        if (!maladie.isEmpty())
            l = TexteChamp(CvArretTraitement, arret ? 1 : 0) + QLatin1Char(' ') + maladie;
        const QString dose = DecimalChamp(v, CvDose);
        // When a treatment is stopped, the dose goes in parentheses; otherwise it follows " avec
        // ".
        if (!dose.isEmpty())
            l += arret ? QStringLiteral(" (") + dose + QLatin1Char(' ') + medic + QLatin1Char(')')
                       : QStringLiteral(" avec ") + dose + QLatin1Char(' ') + medic;
        const int rn = Lit(v, CvReineTraitement);
        // Only queen treatment codes 1..10 are shown.
        const QString reine = Entre(rn, 1, 10) ? TexteChamp(CvReineTraitement, rn) : QString();
        if (!reine.isEmpty())
            l += QStringLiteral(". Reine ") + reine;
        if (!l.isEmpty())
            g.Ligne(l);
    }

    // A count is known by its days: with them, an empty count slot is a
    // count of 0.
    const int jours = Lit(v, CvJoursVarroa);
    const int n = jours != AucuneValeur ? Lit(v, CvVarroas, 0) : Lit(v, CvVarroas);
    // Counts over 5000, and day counts of 127 or more, are not shown. For example, 30 varroas in 7
    // days give 30/7 ≈ 4.29 per day, written with one decimal.
    if (n != AucuneValeur && n <= 5000 && jours != AucuneValeur && jours < 127) {
        QString l = QString::number(n) + QStringLiteral(" varroa") + S(n) + QStringLiteral(" tombé") + S(n)
                    + QStringLiteral(" en ") + QString::number(jours) + QStringLiteral(" jour") + S(jours);
        // No rate over no days.
        if (jours > 0)
            l += QStringLiteral("  (") + DecimalesTexte(1, double(n) / jours) + QStringLiteral(" var. par jour)");
        if (Lit(v, CvSuiteTraitement))
            l += QStringLiteral(", suite à traitement");
        g.Ligne(l);
    }
}

void GroupeElevage(Groupes& g, const TVisite& v, QChar mode)
{
    // Fields of token E: 1 is the rearing number, 2 the graft day number, 3 the strain, 4 the
    // grafted cells, 5 the accepted cells, and 6 is "X" for an incubator; "_" marks an empty
    // field.
    const QString e = v.GetToken(QLatin1Char('E'));
    if (e.isEmpty())
        return;
    // Seven fields, then the destinations, which may hold blanks.
    const QStringList f = e.split(QLatin1Char(' '));
    if (f.size() < 7)
        return;
    auto champ = [&f](int i) {
        const QString s = f.value(i);
        return s == QStringLiteral("_") ? QString() : s;
    };
    const TJourDate greffe = TJourDate(f.at(2).toUInt());
    // An unreadable graft date drops the whole group, header included.
    if (!DateValide(greffe))
        return;
    const bool couveuse = f.at(6) == QStringLiteral("X");
    g.Groupe(QStringLiteral("Elevage #") + f.at(1));
    TJourDate d = greffe;
    g.Ligne(QStringLiteral("Transfert de larves pour cellules royales le ") + DateTexte(d, 1));
    // AjouteJours moves d in place, so the steps fall 5, 10 and 12 days after the graft.
    AjouteJours(d, 5);
    g.Ligne((couveuse ? QStringLiteral("Placement en incubateur") : QStringLiteral("Protection des CR"))
            + QStringLiteral(" le ") + DateTexte(d, 1));
    AjouteJours(d, 5);
    g.Ligne((couveuse ? QStringLiteral("Utilisation") : QStringLiteral("Récolte")) + QStringLiteral(" des CR le ")
            + DateTexte(d, 1));
    AjouteJours(d, 2);
    g.Ligne(QStringLiteral("Naissance prévue ") + DateTexte(d, 1));
    if (!champ(3).isEmpty())
        g.Ligne(QStringLiteral("Souche \"") + champ(3) + QLatin1Char('"'));
    if (!champ(4).isEmpty())
        g.Ligne(champ(4) + QStringLiteral(" cellules greffées"));
    if (!champ(5).isEmpty())
        g.Ligne(champ(5) + QStringLiteral(" cellules acceptées"));
    // The destinations are fields 7 on, rejoined with the blanks the split removed; their entries
    // are separated by U+00A3.
    const QString dest = f.mid(7).join(QLatin1Char(' '));
    if (dest.isEmpty() || dest == QStringLiteral("_"))
        return;
    const QStringList lignes = dest.split(QChar(0x00A3));
    // In mode 'r', all destinations form one entry joined by carriage returns; in other modes each
    // gets its own line.
    if (mode == QLatin1Char('r')) {
        QString l = QStringLiteral("Destination des CR :   ");
        for (const QString& d2 : lignes)
            l += QStringLiteral("\r   ") + d2;
        g.Ligne(l);
    } else {
        g.Ligne(QStringLiteral("Destination des CR :   "));
        for (const QString& d2 : lignes)
            g.Ligne(d2);
    }
}

void GroupeMeteo(Groupes& g, const TVisite& v)
{
    g.Groupe(QStringLiteral("Météo"));
    const int t = Lit(v, CvTemperature);
    if (t != AucuneValeur)
        g.Ligne(QStringLiteral("Température ") + (t < 0 ? QStringLiteral(" -") : QString()) + QString::number(qAbs(t))
                + QStringLiteral(" ° Celsius"));
    const QString ciel = TexteChamp(CvCiel, Lit(v, CvCiel));
    if (!ciel.isEmpty())
        g.Ligne(QStringLiteral("Ciel ") + ciel);
    const int vent = Lit(v, CvVent);
    const QString tvent = TexteChamp(CvVent, vent);
    if (!tvent.isEmpty()) {
        QString l = QStringLiteral("Vent ") + tvent;
        const QString dir = TexteChamp(CvDirectionVent, Lit(v, CvDirectionVent));
        // The wind direction is added only when the wind code is not 0.
        if (!dir.isEmpty() && vent != 0)
            l += QStringLiteral(" de ") + dir;
        g.Ligne(l);
    }
    const QString sol = TexteChamp(CvSol, Lit(v, CvSol));
    if (!sol.isEmpty())
        g.Ligne(QStringLiteral("Sol ") + sol);
}

} // namespace

TContexteSynthese TContexteSynthese::DeRuche(TFigure& ruche)
{
    TContexteSynthese c;
    c.Ruche = ruche.NomR;
    c.HaussesAvant = ruche.getP4(PrHausses);
    // The super log is copied only when super management is on; otherwise LigneHausses skips the
    // log lookup.
    if (TS().GestionHausses)
        c.HistoHausses = ruche.Hausses;
    c.NbCorps = ruche.getP4(PrCorps);
    // Frame counts for bodies and supers feed plan conversion and the width of each plan element.
    c.CadresCorps = ruche.getCad(0);
    c.CadresHausse = ruche.getCad(1);
    return c;
}

QStringList Decode(TVisite& v, QChar mode, const TContexteSynthese& ctx, bool* planConverti)
{
    // Reset first, so the flag is true only when GroupePlans converts the plan.
    if (planConverti)
        *planConverti = false;
    QStringList sortie;
    // Modes 'e' and 'm' open with a title, which includes the date only when it is valid, then an
    // empty line.
    if (mode == QLatin1Char('e') || mode == QLatin1Char('m')) {
        QString titre = mode == QLatin1Char('e') ? QStringLiteral("Colonie ") + ctx.Ruche + QStringLiteral(" visitée")
                                                 : QStringLiteral("Modification de la visite de ") + ctx.Ruche;
        if (DateValide(JourDeVisite(v.VisData)))
            titre += QStringLiteral(" le ") + DateTexte(JourDeVisite(v.VisData), 1);
        sortie << titre << QString();
    }
    Groupes g(sortie);
    GroupeAbeilles(g, v);
    GroupeRuche(g, v, mode, ctx);
    GroupeCadres(g, v, ctx);
    GroupePlans(g, v, ctx, planConverti);
    GroupeApport(g, v);
    GroupeElevage(g, v, mode);

    g.Groupe(QStringLiteral("Remarques"));
    static const QRegularExpression saut(QStringLiteral("\r\n|\r|\n"));
    // Each remark line is indented; blank lines between remarks are dropped.
    for (const QString& l : v.GetRem().split(saut))
        g.Ligne(l);

    GroupeMeteo(g, v);

    g.Groupe(QStringLiteral("Division ou EA"));
    const QString div = v.GetToken(QLatin1Char('D'));
    if (!div.isEmpty())
        for (QString l : div.split(QChar(0x00A3)))
            g.Ligne(QStringLiteral("   ") + l.replace(QLatin1Char(':'), QStringLiteral(" reçoit")));
    return sortie;
}
