/*
 * Builds the tree of frame gifts between hives and the texts shown with it. Hives are looked up
 * through the caller's ChercheRuche and keyed by apiary and name together. RacineProposee climbs
 * back through received frames (tokens A and M) to a hive that received none. DiagrammeCadres
 * walks down from the chosen roots through given frames (tokens C and B), appending each node
 * after its parent.
 */
#include "visits/SuiviCadres.h"

#include "model/Figure.h"
#include "visits/Catalogue.h"

#include <QSet>

namespace {

// Reads a token as hive names: '~' marks are removed, the text is split at commas, and each name
// is trimmed with blanks dropped, so "A~, B,," gives A and B.
QStringList NomsToken(const TVisite& v, QChar cle)
{
    QString t = v.GetToken(cle);
    t.remove(QLatin1Char('~'));
    QStringList noms;
    for (const QString& n : t.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!n.trimmed().isEmpty())
            noms << n.trimmed();
    return noms;
}

QString Cle(const QString& rucher, const QString& nom)
{
    // Joins apiary and name with a separator character so the pair forms one set key; an empty
    // apiary stands for the current one.
    return rucher + QLatin1Char('\x01') + nom;
}

// Returns true as soon as any visit names a giver of brood (A) or provisions (M).
bool ARecu(const TFigure& r)
{
    TVisite v;
    for (const TVisData& d : r.Visites.Items) {
        v.LitTexte(d.Texte());
        if (!NomsToken(v, QLatin1Char('A')).isEmpty() || !NomsToken(v, QLatin1Char('M')).isEmpty())
            return true;
    }
    return false;
}

QString Remonte(const TFigure& r, const QString& courante, int profondeur, QSet<QString>& vues,
                const ChercheRuche& cherche)
{
    // The depth cap stops a long chain of givers with no answer.
    if (profondeur > ProfondeurMaxCadres)
        return {};
    TVisite v;
    // Goes from the last visit backwards, and takes A names before M names; the search is
    // depth-first, so the first giver's whole chain is tried before the next name.
    for (qsizetype i = r.Visites.Items.size() - 1; i >= 0; --i) {
        v.LitTexte(r.Visites.Items.at(i).Texte());
        for (QChar cle : {QLatin1Char('A'), QLatin1Char('M')}) {
            for (const QString& nom : NomsToken(v, cle)) {
                QString rucher;
                TFigure* source = cherche ? cherche(nom, rucher) : nullptr;
                // Unknown and already seen hives are skipped; marking before recursing is what
                // ends loops of exchanges.
                if (!source || vues.contains(Cle(rucher, nom)))
                    continue;
                vues.insert(Cle(rucher, nom));
                // A giver that received nothing is the root, unless it is the starting hive
                // itself.
                if (!ARecu(*source) && nom != courante)
                    return nom;
                const QString r2 = Remonte(*source, courante, profondeur + 1, vues, cherche);
                if (!r2.isEmpty())
                    return r2;
            }
        }
    }
    return {};
}

class Trace {
public:
    Trace(bool couvain, bool provision, const ChercheRuche& cherche)
        : m_couvain(couvain), m_provision(provision), m_cherche(cherche)
    {
    }

    QList<TNoeudCadres> noeuds;
    QSet<QString> developpees;

    void Developpe(const TFigure& r, int parent, int profondeur)
    {
        if (profondeur > ProfondeurMaxCadres)
            return;
        TVisite v;
        for (qsizetype i = r.Visites.Items.size() - 1; i >= 0; --i) {
            v.LitTexte(r.Visites.Items.at(i).Texte());
            const TJourDate date = JourDeVisite(r.Visites.Items.at(i));
            // The count spans both tokens: after EnfantsMaxParVisite names the C loop breaks, and
            // the B loop then breaks at its first name.
            int enfants = 0;
            for (QChar cle : {QLatin1Char('C'), QLatin1Char('B')}) {
                if (!(cle == QLatin1Char('C') ? m_couvain : m_provision))
                    continue;
                for (const QString& nom : NomsToken(v, cle)) {
                    if (enfants++ >= EnfantsMaxParVisite)
                        break;
                    QString rucher;
                    TFigure* receveur = m_cherche ? m_cherche(nom, rucher) : nullptr;
                    TNoeudCadres n;
                    n.ruche = nom;
                    n.rucher = rucher;
                    n.parent = parent;
                    n.sorte = cle;
                    n.date = date;
                    // Three blanks separate giver and receiver; TexteAssocie turns them into the
                    // arrow.
                    n.ligne = QString(cle) + QLatin1Char(' ') + r.NomR + QStringLiteral("   ") + nom + QLatin1Char(' ')
                              + (rucher.isEmpty() ? QString() : QLatin1Char('(') + rucher + QStringLiteral(") "))
                              + DateTexte(date, 0);
                    noeuds << n;
                    const int ici = int(noeuds.size()) - 1;
                    // The node is recorded even for an unknown or already developed hive; only its
                    // gifts are not followed again.
                    if (receveur && !developpees.contains(Cle(rucher, nom))) {
                        developpees.insert(Cle(rucher, nom));
                        Developpe(*receveur, ici, profondeur + 1);
                    }
                }
            }
        }
    }

private:
    bool m_couvain;
    bool m_provision;
    const ChercheRuche& m_cherche;
};

} // namespace

QString RacineProposee(const TFigure& ruche, const ChercheRuche& cherche)
{
    QSet<QString> vues;
    // The starting hive counts as seen, so a chain leading back to it is not followed.
    vues.insert(Cle(QString(), ruche.NomR));
    const QString r = Remonte(ruche, ruche.NomR, 1, vues, cherche);
    return r.isEmpty() ? ruche.NomR : r;
}

QList<TNoeudCadres> DiagrammeCadres(const QStringList& racines, bool couvain, bool provision,
                                    const ChercheRuche& cherche)
{
    Trace t(couvain, provision, cherche);
    // Root nodes keep parent -1, no kind and no line, and are added even when the hive is not
    // found.
    for (const QString& nom : racines.mid(0, RacinesMaxCadres)) {
        QString rucher;
        TFigure* r = cherche ? cherche(nom, rucher) : nullptr;
        TNoeudCadres n;
        n.ruche = nom;
        n.rucher = rucher;
        t.noeuds << n;
        if (!r || t.developpees.contains(Cle(rucher, nom)))
            continue;
        t.developpees.insert(Cle(rucher, nom));
        t.Developpe(*r, int(t.noeuds.size()) - 1, 1);
    }
    return t.noeuds;
}

QString TexteAssocie(const QList<TNoeudCadres>& noeuds)
{
    QStringList lignes;
    for (const TNoeudCadres& n : noeuds) {
        if (n.ligne.isEmpty())
            continue;
        QString l = n.ligne;
        // Only a leading "B " becomes "P "; the other replacements apply across the whole line.
        if (l.startsWith(QStringLiteral("B ")))
            l.replace(0, 2, QStringLiteral("P "));
        l.replace(QStringLiteral("   "), QStringLiteral(" -> "));
        l.replace(QStringLiteral("? ?"), QStringLiteral("Souche"));
        lignes << l;
    }
    return lignes.join(QLatin1Char('\r'));
}

QString InfoReception(const TFigure& receveur, TJourDate date)
{
    QStringList l{QStringLiteral("Ruche(tte) ") + receveur.NomR + QLatin1Char(':')};
    TVisite v;
    // Without a visit of the receiver on that date, only the header line is returned.
    if (receveur.Visites.vGet(date, v) == AucunIndex)
        return l.join(QLatin1Char('\r'));
    for (const auto& [champ, quoi] : {std::pair{CvCouvainImporte, " de couvain ajouté"},
                                      std::pair{CvProvisionImportee, " de provision ajouté"}}) {
        const int n = LitChamp(v.VisData, champ);
        // Counts outside 1..10 give no line; Pluriel is applied to both "cadre" and the
        // participle.
        if (n >= 1 && n <= 10)
            l << QString::number(n) + QStringLiteral(" cadre") + Pluriel(n) + QString::fromUtf8(quoi) + Pluriel(n);
    }
    const QString div = v.GetToken(QLatin1Char('D'));
    if (!div.isEmpty()) {
        l << QStringLiteral("Division:");
        // Division entries are separated by U+00A3, and each one gives a "Transfert vers" line.
        for (const QString& d : div.split(QChar(0x00A3)))
            l << QStringLiteral("Transfert vers ") + d;
    }
    return l.join(QLatin1Char('\r'));
}
