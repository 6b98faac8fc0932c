/*
 * Stores a hive's three grades in one property byte, turns them into a score weighted by the three
 * importances, and ranks an apiary's hives on that score. Classement calls Evaluee and Score for
 * each hive, and Evalue and AnnuleEvaluation are the only functions here that write the byte.
 * Guide walks a hive's visits and builds text lines for the criterion in focus. For production it
 * gives dated population lines and totals. For gentleness and cleanliness it gives keyword hits in
 * the remarks, plus dated behaviour or dead-bee lines.
 */
#include "queens/Evaluation.h"

#include "core/Decimal16.h"
#include "model/Figure.h"
#include "model/OBox.h"
#include "model/Visite.h"
#include "visits/ListesVisite.h"

#include <algorithm>

QString TitreCritere(int critere)
{
    switch (critere) {
    case CritProduction:
        return QStringLiteral(" Production de miel par saison ");
    case CritDouceur:
        return QStringLiteral(" Douceur des abeilles : Cette colonie est  ");
    default:
        return QStringLiteral(" Propreté: Cette ruche est  ");
    }
}

// Each list's index is the grade stored for that criterion, so production and gentleness offer 0-4
// and cleanliness 0-3, matching the field widths LitNotes reads.
QStringList ItemsCritere(int critere)
{
    switch (critere) {
    case CritProduction:
        return {QStringLiteral("Rien"), QStringLiteral("Une hausse partielle"), QStringLiteral("Une hausse complète"),
                QStringLiteral("Deux hausses"), QStringLiteral("Au moins 3 hausses")};
    case CritDouceur:
        return {QStringLiteral("Dangereuse ( piqures à 10m )"), QStringLiteral("Agressive (piqures à 5m devant la ruche)"),
                QStringLiteral("Réactive  ( piqures si ruche ouverte )"),
                QStringLiteral("Douce  ( pas de réaction à l'ouverture de la ruche )"),
                QStringLiteral("Très douce ( l'enfumoir n'est présent que par sécurité )")};
    default:
        return {QStringLiteral("Sale  ( Abeilles mortes sur planche de vol )"),
                QStringLiteral("Peu nettoyeuse ( Certaines cellules ne sont pas nettoyées)"),
                QStringLiteral("Propre ( Test couvain congelé : au moins 80% en 48h )"),
                QStringLiteral("Très propre  ( Test couvain congelé : au moins 95% en 48h )")};
    }
}

bool Evaluee(const TFigure& ruche)
{
    return ruche.PropRuche[ProprieteEvaluation] != NonEvaluee;
}

// Bits 0-2 hold production, bits 3-5 gentleness and bits 6-7 cleanliness; e.g. 156 reads as 4, 3
// and 2. An unevaluated byte of 255 would read as 7, 7 and 3, so callers check Evaluee first.
TNotes LitNotes(quint8 octet)
{
    TNotes n;
    n.production = octet & 7;
    n.douceur = (octet >> 3) & 7;
    n.proprete = (octet >> 6) & 3;
    return n;
}

// Inverse of LitNotes as long as each grade fits its field: 4, 3 and 2 give 4 + 24 + 128 = 156.
quint8 OctetNotes(const TNotes& n)
{
    return quint8(n.production + 8 * n.douceur + 64 * n.proprete);
}

std::array<int, 3> Termes(quint8 octet, const TImportances& imp)
{
    const TNotes n = LitNotes(octet);
    return {n.production * imp[0], n.douceur * imp[1], n.proprete * imp[2]};
}

int Score(quint8 octet, const TImportances& imp)
{
    const auto t = Termes(octet, imp);
    // The sum passes through quint8, so it is taken modulo 256. Grades 4, 3 and 2 with importances
    // 2, 1 and 3 give 8 + 3 + 6 = 17.
    return quint8(t[0] + t[1] + t[2]);
}

int ScoreParfait(const TImportances& imp)
{
    // Uses the highest grades, 4, 4 and 3; importances 2, 1 and 3 give 8 + 4 + 9 = 21.
    return 4 * imp[0] + 4 * imp[1] + 3 * imp[2];
}

QString TexteParfait(const TImportances& imp)
{
    return QStringLiteral("Avec les critères choisis,\rune ruche parfaite\robtiendrait ") + QString::number(ScoreParfait(imp))
        + QStringLiteral(" points");
}

TClassement Classement(const TOBox& box, const TImportances& imp, const TFigure* courant)
{
    TClassement c;
    QList<TLigneEval> notees, autres;
    for (TFigure* F : box.Ruches.Items) {
        TLigneEval l;
        l.ruche = F;
        l.evaluee = Evaluee(*F);
        // A hive not evaluated, or evaluated with a score of 0, goes to the unranked group.
        l.score = l.evaluee ? Score(F->PropRuche[ProprieteEvaluation], imp) : 0;
        if (l.score >= 1) {
            l.texte = QStringLiteral("%1 %2").arg(F->NomR, 4).arg(l.score);
            notees << l;
        } else {
            l.texte = F->NomR;
            autres << l;
        }
    }
    // stable_sort keeps hives with equal scores in the apiary's order.
    std::stable_sort(notees.begin(), notees.end(),
                     [](const TLigneEval& a, const TLigneEval& b) { return a.score > b.score; });
    c.lignes = notees;
    c.classees = int(notees.size());
    if (!notees.isEmpty()) {
        // A top score of 17 gives leMax 22; leMax stays 0 when no hive is ranked.
        c.leMax = notees.first().score + 5;
        // The separator has no hive, so the courant search below can never land on it.
        TLigneEval sep;
        sep.texte = QStringLiteral("-------");
        c.lignes << sep;
    }
    c.histo = notees.size() >= 2;
    c.lignes << autres;
    // c.courant stays -1 when courant is null or the hive is not in this apiary.
    for (int i = 0; i < c.lignes.size(); ++i)
        if (courant && c.lignes[i].ruche == courant)
            c.courant = i;
    return c;
}

void Evalue(TOBox& box, TFigure& ruche, const TNotes& notes)
{
    box.Do();
    ruche.PropRuche[ProprieteEvaluation] = OctetNotes(notes);
    box.Modified = true;
}

void AnnuleEvaluation(TOBox& box, TFigure& ruche)
{
    box.Do();
    // Writing NonEvaluee makes Evaluee false, so the hive falls back to the unranked group on the
    // next Classement.
    ruche.PropRuche[ProprieteEvaluation] = NonEvaluee;
    box.Modified = true;
}

QString RemarquesSansAccents(const QString& rem)
{
    // Lower case comes first, so only lower-case accented letters need replacing; the two strings
    // pair letter by letter by index.
    QString r = rem.toLower();
    const QString avec = QStringLiteral("àçèéêôùû");
    const QString sans = QStringLiteral("aceeeouu");
    for (int i = 0; i < avec.size(); ++i)
        r.replace(avec[i], sans[i]);
    return r;
}

namespace {

QString Pl(int n)
{
    return n >= 2 ? QStringLiteral("s") : QString();
}

bool Token(const TVisite& v, char c)
{
    return PositionToken(v.Pool, QLatin1Char(c)) >= 0;
}

bool Entre(int v, int a, int b)
{
    return v >= a && v <= b;
}

void ScanRemarques(const TVisite& v, const QString& motsCles, QList<TLigneGuide>& g)
{
    QString reste = RemarquesSansAccents(v.Rem);
    const TJourDate d = v.VisData.dw[0];
    // Keywords are space-separated; at most the first 100 are used.
    const QStringList mots = motsCles.split(QLatin1Char(' '), Qt::SkipEmptyParts).mid(0, 100);
    // The text left after a hit is not restored for the next keyword.
    for (const QString& mot : mots) {
        int p;
        // Each hit adds one line, and the search then resumes 3 characters past the start of the
        // hit, so a word found twice gives two lines.
        while ((p = int(reste.indexOf(mot))) >= 0) {
            const int p1 = p + 1;
            // The excerpt starts up to 20 characters before the hit and is 40 long: a hit at index
            // 30 gives characters 10-49, and a hit at index 5 starts at 0.
            const int debut = p1 <= 20 ? 1 : p1 - 20;
            QString extrait = reste.mid(debut - 1, 40);
            extrait.replace(QChar(0x00B2), QLatin1Char(' '));
            TLigneGuide l;
            l.texte = DateTexte(d, 0) + QLatin1Char(' ') + extrait + QLatin1Char('`');
            l.date = d;
            l.remarque = true;
            g << l;
            reste = reste.mid(p + 3);
        }
    }
}

QString Kg(double kg)
{
    // Two decimals with a decimal comma, then trailing zeros and a bare comma are dropped: 2.50
    // gives "2,5" and 3.00 gives "3".
    QString t = QString::number(kg, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char(',')))
        t.chop(1);
    return t;
}

} // namespace

QList<TLigneGuide> Guide(const TFigure& ruche, int critere)
{
    QList<TLigneGuide> g;
    bool abAussi = false;
    int provDonnees = 0, couvDonne = 0, provRecues = 0, couvRecu = 0, hausses = 0, cellules = 0;
    double miel = 0;
    int pollen = 0, propolis = 0;
    auto ligne = [&g](const QString& t, TJourDate d = 0) {
        TLigneGuide l;
        l.texte = t;
        l.date = d;
        g << l;
    };
    for (int i = 0; i < ruche.Visites.Count(); ++i) {
        TVisite v;
        ruche.Visites.vGet(i, v);
        const auto& db = v.VisData.db;
        const auto& dw = v.VisData.dw;
        const TJourDate d = dw[0];
        if (critere == CritProduction) {
            // A count is added only when the visit has the matching token and the value lies in
            // 1-12; the brood count given away is the low 4 bits of db[4].
            if (Token(v, 'B') && Entre(db[7], 1, 12))
                provDonnees += db[7];
            if (Token(v, 'C') && Entre(db[4] & 15, 1, 12))
                couvDonne += db[4] & 15;
            if (Token(v, 'M') && Entre(db[6], 1, 12))
                provRecues += db[6];
            if (Token(v, 'A') && Entre(db[3], 1, 12))
                couvRecu += db[3];
            // A super count of 1-4 also gates that visit's honey, pollen and propolis; honey is
            // summed through AjouteDecimal.
            if (Entre(db[16], 1, 4)) {
                hausses += db[16];
                AjouteDecimal(miel, dw[8]);
                pollen += dw[4];
                propolis += dw[5];
            }
            if (Token(v, 'E')) {
                // The accepted-cell count is the sixth space-separated field of the E token; "_"
                // or a non-number adds nothing.
                const QString acceptees = v.GetToken(QLatin1Char('E')).split(QLatin1Char(' ')).value(5);
                bool ok = false;
                const int n = acceptees.toInt(&ok);
                if (acceptees != QStringLiteral("_") && ok)
                    cellules += n;
            }
            // 255 means no population entry. Each entry gives a dated line and, through abAussi,
            // forces the closing lines.
            if (db[25] != 255) {
                ligne(DateTexte(d, 4) + QStringLiteral(" Population: ") + ListePopulation().value(db[25]), d);
                abAussi = true;
            }
        } else {
            ScanRemarques(v,
                          critere == CritDouceur ? QStringLiteral("calme douce agressive excite piqure")
                                                 : QStringLiteral("propr nett sal souill nettoy"),
                          g);
            if (critere == CritDouceur && db[26] != 255)
                ligne(DateTexte(d, 4) + QStringLiteral(" Abeilles ") + ListeComportement().value(db[26]), d);
            // db[27] is a bitmask over ListeAbeillesMortes, one name per set bit; 0 and 255 give
            // no line.
            if (critere == CritProprete && Entre(db[27], 1, 254)) {
                QStringList mortes;
                for (int b = 0; b < ListeAbeillesMortes().size(); ++b)
                    if (db[27] & (1 << b))
                        mortes << ListeAbeillesMortes()[b];
                ligne(DateTexte(d, 4) + QStringLiteral(" Abeilles mortes ") + mortes.join(QStringLiteral(", ")), d);
            }
        }
    }
    // For gentleness and cleanliness the closing lines are always added. For production they are
    // added only when a population line was written or the guide is still empty.
    bool fin = true;
    if (critere == CritProduction) {
        if (provDonnees + couvDonne + cellules + hausses != 0) {
            ligne({});
            ligne(ruche.NomR + QStringLiteral(" a déjà fourni :"));
            if (provDonnees)
                ligne(QStringLiteral("  %1 cadre%2 de provisions").arg(provDonnees).arg(Pl(provDonnees)));
            if (couvDonne)
                ligne(QStringLiteral("  %1 cadre%2 de couvain").arg(couvDonne).arg(Pl(couvDonne)));
            if (hausses)
                ligne(QStringLiteral("  %1 hausse%2").arg(hausses).arg(Pl(hausses))
                      + (miel > 0 ? QStringLiteral(" soit ") + Kg(miel) + QStringLiteral(" kg") : QString())
                      + QStringLiteral(" de miel"));
            if (pollen)
                ligne(QStringLiteral("  %1 g de pollen").arg(pollen));
            if (propolis)
                ligne(QStringLiteral("  %1 g de propolis").arg(propolis));
            if (cellules)
                ligne(QStringLiteral("  %1 cellule%2 royale%2").arg(cellules).arg(Pl(cellules)));
        }
        if (provRecues + couvRecu != 0) {
            ligne({});
            ligne(ruche.NomR + QStringLiteral(" a déjà reçu :"));
            if (provRecues)
                ligne(QStringLiteral("  %1 cadre%2 de provisions").arg(provRecues).arg(Pl(provRecues)));
            if (couvRecu)
                ligne(QStringLiteral("  %1 cadre%2 de couvain").arg(couvRecu).arg(Pl(couvRecu)));
        }
        fin = abAussi || g.isEmpty();
    }
    if (fin) {
        // With earlier lines the close is a blank line and the click hint; with none it is two
        // blank lines and "Aucune information".
        const bool avant = !g.isEmpty();
        ligne({});
        if (avant) {
            ligne(QStringLiteral("{Clic sur ligne datée pour plus de détails}"));
        } else {
            ligne({});
            ligne(QStringLiteral("{Aucune information}"));
        }
    }
    return g;
}

QString TexteGuide(const QList<TLigneGuide>& lignes)
{
    QStringList t;
    for (const TLigneGuide& l : lignes)
        t << l.texte;
    return t.join(QLatin1Char('\n'));
}
