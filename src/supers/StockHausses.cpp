/*
 * Keeps the supers stock in the settings as one comma-separated string per pile in TS().Piles,
 * plus one more string after the piles for the supers not put away. Lignes reads these strings as
 * lists, and PoseLignes writes them back and saves them as Haus keys in the configuration file.
 * Every function here that offers the list to the user or changes the stock first calls the hook
 * set by PoseAvantChangement, so an open grid writes its unsaved edits before being read or
 * overwritten. TGrilleHausses edits a copy of these lists in Colonnes (columns counted from 1),
 * loaded by DepuisStock and written by VersStock, with Modifiee set by each edit.
 */
#include "supers/StockHausses.h"

#include "core/Dialogue.h"
#include "settings/Config.h"
#include "settings/FichierIni.h"

#include <QRandomGenerator>

namespace Hausses {

namespace {

// One hook for the whole program, empty until PoseAvantChangement sets it.
std::function<void()>& AvantChangement()
{
    static std::function<void()> f;
    return f;
}

// Splits on commas, trims each name and drops empty ones: " a, ,b" gives a and b.
QStringList Decoupe(const QString& ligne)
{
    QStringList l;
    for (const QString& n : ligne.split(QLatin1Char(',')))
        if (!n.trimmed().isEmpty())
            l.append(n.trimmed());
    return l;
}

// Writes Haus0 … Haus<jusqua> (and the number of piles) into the file.
void EcritCles(int jusqua)
{
    const TSettings& s = TS();
    TFichierIni ini;
    // If the file cannot be loaded, the whole configuration is saved instead.
    if (!ini.Charge(FichierConfig())) {
        SauveConfig();
        return;
    }
    const QString section = QStringLiteral("Donnees");
    ini.Ecrit(section, QStringLiteral("ColonnesDeHaussses"), QString::number(s.ColonnesDeHaussses));
    // Keys past the end of Piles are written empty, since value gives an empty string there.
    for (int i = 0; i <= jusqua; ++i)
        ini.Ecrit(section, QStringLiteral("Haus%1").arg(i), s.Piles.value(i));
    ini.Sauve(FichierConfig());
}

} // namespace

QString MessagePilePleine()
{
    return QStringLiteral("Impossible de ranger cette hausse: La pile est pleine");
}

QString MessageBasEnHaut()
{
    return QStringLiteral("Action impossible:\r\rLa pile se construit de bas en haut.");
}

int NbPiles()
{
    // There is at least one pile, even when the setting is 0.
    return qMax(1, int(TS().ColonnesDeHaussses));
}

QStringList Ligne(int k)
{
    return Decoupe(TS().Piles.value(k));
}

QList<QStringList> Lignes()
{
    QList<QStringList> l;
    // Returns NbPiles() + 1 lines: the piles, then the supers not put away.
    for (int k = 0; k <= NbPiles(); ++k)
        l.append(Ligne(k));
    return l;
}

void PoseLignes(const QList<QStringList>& lignes)
{
    TSettings& s = TS();
    const int n = NbPiles();
    // Missing lines are written empty.
    s.Piles.resize(n + 1);
    for (int k = 0; k <= n; ++k)
        s.Piles[k] = lignes.value(k).join(QLatin1Char(','));
    EcritCles(n);
}

QString Liste()
{
    if (AvantChangement())
        AvantChangement()();
    const QList<QStringList> l = Lignes();
    QString sommets, autres;
    // The top super of each line is listed first, then the others from top to bottom: piles [a, b,
    // c] and [d] give c and d, then b and a.
    for (const QStringList& c : l)
        if (!c.isEmpty())
            sommets += c.last() + QLatin1Char('\r');
    for (const QStringList& c : l)
        for (int i = int(c.size()) - 2; i >= 0; --i)
            autres += c.at(i) + QLatin1Char('\r');
    QString r;
    if (!sommets.isEmpty())
        r += EnteteSommets + QLatin1Char('\r') + sommets;
    if (!autres.isEmpty())
        r += QLatin1Char('\r') + EnteteAutres + QLatin1Char('\r') + autres;
    return r;
}

bool Enlever(const QString& nom)
{
    if (nom.isEmpty())
        return false;
    if (AvantChangement())
        AvantChangement()();
    QList<QStringList> l = Lignes();
    // Only the first occurrence goes, with the piles searched before the "Pas rangées" line;
    // nothing is saved when the name is absent.
    for (QStringList& c : l) {
        const qsizetype i = c.indexOf(nom);
        if (i >= 0) {
            c.removeAt(i);
            PoseLignes(l);
            return true;
        }
    }
    return false;
}

int AjoutePasRangee(const QString& nom)
{
    if (AvantChangement())
        AvantChangement()();
    QList<QStringList> l = Lignes();
    QStringList& pr = l.last();
    int ajoutes = 0;
    // A name already in "Pas rangées" is added only if the user confirms, while SansNom may repeat
    // freely. Adding stops at the first name that finds the line full, and the later names are
    // left out.
    for (const QString& n : Decoupe(nom)) {
        if (n != SansNom && pr.contains(n)
            && Ui().Message(MsgQuestion, QStringLiteral("Une hausse \"") + n + QStringLiteral("\" est déjà remisée..\r")
                                             + QStringLiteral("L'ajouter quand même ?"))
                   != RepOui)
            continue;
        if (pr.size() >= Niveaux) {
            Ui().Message(MsgErreur, MessagePilePleine());
            break;
        }
        pr.append(n);
        ++ajoutes;
    }
    // Nothing is saved when nothing was added.
    if (ajoutes > 0)
        PoseLignes(l);
    return ajoutes;
}

bool NomAcceptable(const QString& nom)
{
    return !nom.contains(QLatin1Char(',')) && !nom.contains(QLatin1Char('\r')) && !nom.contains(QLatin1Char('\n'));
}

QString NomPasRange()
{
    // Builds the prefix, a dot and a number from 0 to 998, so prefix P can give P.417; the number
    // may repeat.
    return TS().PrefixeNomHausses + QLatin1Char('.') + QString::number(QRandomGenerator::global()->bounded(999));
}

bool ChangeNombrePiles(int n)
{
    TSettings& s = TS();
    const int avant = NbPiles();
    // Counts outside 1 to 25 are refused before the hook runs; the current count succeeds with no
    // change.
    if (n < 1 || n > 25)
        return false;
    if (n == avant)
        return true;
    if (AvantChangement())
        AvantChangement()();
    QList<QStringList> l = Lignes();
    // The piles left out go to "Pas rangées", so that line must be empty first.
    if (!l.last().isEmpty()) {
        Ui().Message(MsgErreur, QStringLiteral("Ranger d'abord les hausses \"Pas rangées\"."));
        return false;
    }
    QStringList pasRangees;
    // Going from 4 piles down to 2, the supers of piles 3 and 4, in that order, become the new
    // "Pas rangées" line; the change is refused if they number more than Niveaux.
    for (int k = n; k < avant; ++k)
        pasRangees += l.at(k);
    if (pasRangees.size() > Niveaux) {
        Ui().Message(MsgErreur, MessagePilePleine());
        return false;
    }
    // Kept piles stay in place, and growing the count adds empty piles.
    QList<QStringList> nouvelles = l.mid(0, qMin(n, avant));
    while (nouvelles.size() < n)
        nouvelles.append(QStringList());
    nouvelles.append(pasRangees);
    s.ColonnesDeHaussses = quint8(n);
    s.Piles.resize(n + 1);
    for (int k = 0; k <= n; ++k)
        s.Piles[k] = nouvelles.at(k).join(QLatin1Char(','));
    // Lines past the new count are written empty: none keeps a meaning.
    EcritCles(qMax(n, avant));
    return true;
}

QString LibelleNiveau(int d)
{
    if (d <= 1)
        return QStringLiteral("1 ( Base )");
    if (d <= 6)
        return QString::number(d) + QStringLiteral(" (") + QString::number(17 * (d - 1)) + QStringLiteral(" cm)");
    const int cm = 17 * (d - 1);
    QString dec = QString::number(cm % 100).rightJustified(2, QLatin1Char('0'));
    while (dec.endsWith(QLatin1Char('0')))
        dec.chop(1);
    QString m = QString::number(cm / 100);
    if (!dec.isEmpty())
        m += QLatin1Char(',') + dec;
    return QString::number(d) + QStringLiteral(" (") + m + QStringLiteral(" m)");
}

void PoseAvantChangement(const std::function<void()>& f)
{
    AvantChangement() = f;
}

} // namespace Hausses

QString TGrilleHausses::Cellule(int colonne, int niveau) const
{
    // Columns and levels start at 1; any cell outside the grid reads as empty.
    return Colonnes.value(colonne - 1).value(niveau - 1);
}

QStringList* TGrilleHausses::Colonne(int colonne)
{
    // Accepts any column from 1 to the last, "Pas rangées" included, and returns null otherwise.
    if (colonne < 1 || colonne > Colonnes.size())
        return nullptr;
    return &Colonnes[colonne - 1];
}

void TGrilleHausses::DepuisStock()
{
    Colonnes = Hausses::Lignes();
    Modifiee = false;
}

void TGrilleHausses::VersStock()
{
    Hausses::PoseLignes(Colonnes);
    Modifiee = false;
}

bool TGrilleHausses::EnUsage(const QString& nom) const
{
    for (const QStringList& c : Colonnes)
        if (c.contains(nom))
            return true;
    // A name is in use if any column holds it or if it is on a hive (SurRuches).
    return SurRuches.contains(nom);
}

int TGrilleHausses::AjouterCellules(int colonne, int n)
{
    int faits = 0;
    // colonne 0 fills every pile; each pile gets up to n supers, never more than Niveaux in total.
    for (int c = 1; c <= NbPiles(); ++c) {
        if (colonne != 0 && c != colonne)
            continue;
        QStringList& l = Colonnes[c - 1];
        for (int k = 0; k < n && l.size() < Hausses::Niveaux; ++k) {
            // A name still in the stock or on a hive is never made twice:
            // the level number goes up until it is free.
            int niveau = int(l.size()) + 1;
            QString nom;
            // Pile 2 holding 3 supers with prefix P, for example, tries P.2.4, then P.2.5 when
            // P.2.4 is in use.
            do
                nom = TS().PrefixeNomHausses + QLatin1Char('.') + QString::number(c) + QLatin1Char('.')
                    + QString::number(niveau++);
            while (EnUsage(nom));
            l.append(nom);
            ++faits;
        }
    }
    if (faits > 0)
        Modifiee = true;
    return faits;
}

bool TGrilleHausses::Deplace(int cs, int ns, int cc, int nc)
{
    QStringList* source = Colonne(cs);
    QStringList* cible = Colonne(cc);
    // The source must hold a super at ns, and the target level may be at most one above the pile's
    // top.
    if (!source || !cible || ns < 1 || ns > source->size() || nc < 1 || nc > Hausses::Niveaux)
        return false;
    if (cs == cc && ns == nc)
        return false;
    if (cible->size() >= Hausses::Niveaux) {
        Ui().Message(MsgErreur, Hausses::MessagePilePleine());
        return false;
    }
    if (nc > cible->size() + 1) {
        Ui().Message(MsgErreur, Hausses::MessageBasEnHaut());
        return false;
    }
    // The super leaves its place first; in its own pile, a target above it
    // comes one level down with the others.
    const QString nom = source->takeAt(ns - 1);
    int index = nc - 1;
    // In the pile [a, b, c, d, e], moving b from level 2 onto level 4 works like this: b leaves,
    // index 3 drops to 2, and the result is [a, c, b, d, e].
    if (cs == cc && ns < nc)
        --index;
    // qBound keeps the index inside the list as it stands after the removal.
    cible->insert(qBound(0, index, int(cible->size())), nom);
    Modifiee = true;
    return true;
}

bool TGrilleHausses::Supprime(int colonne, int niveau)
{
    QStringList* c = Colonne(colonne);
    if (!c || niveau < 1 || niveau > c->size())
        return false;
    c->removeAt(niveau - 1);
    Modifiee = true;
    return true;
}

void TGrilleHausses::ViderPile(int colonne)
{
    // Emptying a pile that is already empty does not mark the grid as modified.
    if (QStringList* c = Colonne(colonne); c && !c->isEmpty()) {
        c->clear();
        Modifiee = true;
    }
}

void TGrilleHausses::ViderTout()
{
    for (int c = 1; c <= Colonnes.size(); ++c)
        ViderPile(c);
}

bool TGrilleHausses::Saisit(int colonne, int niveau, const QString& texte)
{
    QStringList* c = Colonne(colonne);
    if (!c || niveau < 1 || niveau > Hausses::Niveaux)
        return false;
    const QString nom = texte.trimmed();
    if (!Hausses::NomAcceptable(nom))
        return false;
    // Empty text deletes the super, and the ones above it come down a level.
    if (nom.isEmpty())
        return Supprime(colonne, niveau);
    // An existing level is renamed; the level just above the top adds a super; any higher level is
    // refused, since piles build from the bottom.
    if (niveau <= c->size()) {
        (*c)[niveau - 1] = nom;
    } else if (niveau == c->size() + 1) {
        c->append(nom);
    } else {
        Ui().Message(MsgErreur, Hausses::MessageBasEnHaut());
        return false;
    }
    Modifiee = true;
    return true;
}

bool TGrilleHausses::AjoutePasRangee()
{
    // The stock takes the grid first, as any change from outside would.
    VersStock();
    QString nom;
    // Draws up to 1000 names until one is neither in the grid nor on a hive.
    for (int essai = 0; essai < 1000 && (nom.isEmpty() || EnUsage(nom)); ++essai)
        nom = Hausses::NomPasRange();
    const bool ok = Hausses::AjoutePasRangee(nom) > 0;
    // Reloads the grid so it shows the new super, which leaves the grid unmodified.
    DepuisStock();
    return ok;
}
