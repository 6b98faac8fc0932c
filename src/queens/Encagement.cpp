/*
 * Reads, rewrites and lays out the caging cycles held in one setting string, and writes a caging
 * into hive visits. LitCycles keeps each entry's position so SupprimeCycle can remove by it;
 * Construire sorts the cycles, filters them by apiary and prints each as a heading with four dated
 * actions. AjouteCycle and SupprimeCycle return a new string and leave saving to the caller.
 */
#include "queens/Encagement.h"

#include "model/Figure.h"
#include "model/OBox.h"
#include "model/Visite.h"

#include <algorithm>

namespace {

const QChar SepEntrees = QLatin1Char('|');
const QChar SepRucher = QChar(0x00B2);  // "²"
const QChar SepRuches = QChar(0x00A3);  // "£"

} // namespace

bool LitCycles(const QString& valeur, QList<TCycleEncag>& cycles)
{
    cycles.clear();
    const QStringList entrees = valeur.split(SepEntrees);
    for (int i = 0; i < entrees.size(); ++i) {
        const QString& e = entrees[i];
        if (e.trimmed().isEmpty())
            continue;
        TCycleEncag c;
        // i counts empty entries too, as the split in SupprimeCycle does, so index names the same
        // piece there.
        c.index = i;
        c.entree = e;
        const int pRuches = e.indexOf(SepRuches);
        const QString tete = pRuches < 0 ? e : e.left(pRuches);
        const int pRucher = tete.indexOf(SepRucher);
        bool ok = false;
        // For example "9000²Haut£1,2" gives the day text "9000", the apiary "Haut" and the hives
        // "1" and "2"; blanks around the day are ignored.
        const uint n = (pRucher < 0 ? tete : tete.left(pRucher)).trimmed().toUInt(&ok);
        // A day must be nonzero, fit 16 bits and convert to a QDate and back unchanged; the first
        // entry failing this stops reading with false, the entries before it kept.
        if (!ok || n == 0 || n > 0xFFFF || !JourVersDate(TJourDate(n)).isValid()
            || DateVersJour(JourVersDate(TJourDate(n))) != n)
            return false;
        c.date = TJourDate(n);
        if (pRucher >= 0)
            c.rucher = tete.mid(pRucher + 1);
        if (pRuches >= 0)
            c.ruches = e.mid(pRuches + 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
        cycles << c;
    }
    return true;
}

QList<TCycleEncag> CyclesTries(const QList<TCycleEncag>& cycles)
{
    QList<TCycleEncag> r = cycles;
    // Texts compare character by character, day first, so day 10000 comes before day 9999;
    // identical entries keep their stored order.
    std::stable_sort(r.begin(), r.end(),
                     [](const TCycleEncag& a, const TCycleEncag& b) { return a.entree < b.entree; });
    return r;
}

QString EntreeEncag(TJourDate date, const QString& rucher, const QString& ruches)
{
    return QString::number(date) + SepRucher + rucher + SepRuches + ruches;
}

QString AjouteCycle(const QString& valeur, TJourDate date, const QString& rucher, const QString& ruches)
{
    const QString e = EntreeEncag(date, rucher, ruches);
    return valeur.isEmpty() ? e : valeur + SepEntrees + e;
}

QString SupprimeCycle(const QString& valeur, int index)
{
    QStringList entrees = valeur.split(SepEntrees);
    if (index < 0 || index >= entrees.size())
        return valeur;
    // For example "|A" with index 1 leaves one empty piece, trimmed away to an empty value; empty
    // pieces in the middle stay, and later entries move down one position.
    entrees.removeAt(index);
    // No empty entry is left behind at either end.
    while (!entrees.isEmpty() && entrees.first().isEmpty())
        entrees.removeFirst();
    while (!entrees.isEmpty() && entrees.last().isEmpty())
        entrees.removeLast();
    return entrees.join(SepEntrees);
}

QList<TActionEncag> ActionsEncag(const TCycleEncag& cycle)
{
    // Offsets in days from the caging day: 0, 9, 21 and 24.
    const struct {
        int jour;
        QString texte;
    } plan[] = {
        {0, QStringLiteral("Encager reine de ") + cycle.ruches.join(QLatin1Char(','))},
        {9, QStringLiteral("Détruire toutes CR, traiter varroase")},
        {21, QStringLiteral("Si aucun couvain mâle, libérer reine et traiter")},
        {24, QStringLiteral("Si couvain mâle trouvé, libérer reine et traiter")},
    };
    QList<TActionEncag> r;
    for (const auto& p : plan) {
        TActionEncag a;
        a.jour = p.jour;
        a.date = cycle.date;
        AjouteJours(a.date, p.jour);
        a.texte = p.texte;
        r << a;
    }
    return r;
}

QString LigneAction(const TActionEncag& action)
{
    QString jour = NomJour(action.date, NomJourCourt | NomJourEspace) + DateTexte(action.date, 5, u'/', true);
    // Blanks go in at position 4 until the day-and-date text is 12 characters long.
    while (jour.size() < 12)
        jour.insert(4, QLatin1Char(' '));
    return QStringLiteral("   * ") + jour + QStringLiteral(": ") + action.texte;
}

int TCalendrierEncag::lignes() const
{
    return texte.isEmpty() ? 0 : int(texte.count(QLatin1Char('\n'))) + 1;
}

QString TitreCycle(int numero, const TCycleEncag& cycle, const QString& courant)
{
    return QStringLiteral("Cycle ") + QString::number(numero) + QStringLiteral(" (")
        + (cycle.rucher.isEmpty() ? courant : cycle.rucher) + QLatin1Char(')');
}

TCalendrierEncag Construire(const QString& valeur, const QString& filtre, const QString& courant,
                            const QString& exploitation)
{
    TCalendrierEncag c;
    QStringList l;
    QString tete = QStringLiteral(" * Calendrier d'encagement de reines");
    if (!exploitation.isEmpty())
        tete += QStringLiteral(" dans \"") + exploitation + QLatin1Char('"');
    l << tete + QStringLiteral(" *") << QString();
    QList<TCycleEncag> cycles;
    c.erreur = !LitCycles(valeur, cycles);
    const QList<TCycleEncag> tries = CyclesTries(cycles);
    // Numbers come from the full sorted list before filtering, so a cycle keeps its number
    // whichever apiary is shown; montres and numeros grow together and stay paired.
    for (int i = 0; i < tries.size(); ++i) {
        const TCycleEncag& cy = tries[i];
        const QString rucher = cy.rucher.isEmpty() ? courant : cy.rucher;
        if (!filtre.isEmpty() && rucher != filtre)
            continue;
        c.montres << cy;
        c.numeros << i + 1;
        l << QLatin1Char('\t') + TitreCycle(i + 1, cy, courant);
        for (const TActionEncag& a : ActionsEncag(cy))
            l << LigneAction(a);
        l << QString();
    }
    c.texte = l.join(QLatin1Char('\n'));
    return c;
}

int IndexRemplissageEncagee(const QStringList& legende)
{
    for (int i = 0; i < legende.size(); ++i)
        if (legende[i].contains(QStringLiteral("encagée")))
            return i;
    return -1;
}

int ColoreRuches(TOBox& box, const QStringList& ruches, int idRempliss)
{
    // idRempliss is stored in one byte, so a value outside 0 to 255 colours nothing.
    if (idRempliss < 0 || idRempliss > 255)
        return 0;
    int n = 0;
    // Only the first 99 names are tried; names not found in box are skipped.
    for (int i = 0; i < ruches.size() && i < 99; ++i)
        if (TFigure* F = box.Ruches.GetByName(ruches[i].trimmed())) {
            F->idRempliss = quint8(idRempliss);
            ++n;
        }
    // The document is marked and redrawn only when a hive was changed.
    if (n) {
        box.Modified = true;
        if (box.Redessiner)
            box.Redessiner();
    }
    return n;
}

int IntegreEncagement(TOBox& box, TJourDate date, const QStringList& ruches)
{
    QList<TFigure*> trouvees;
    // A hive named twice is kept once, so its visit is written once.
    for (const QString& nom : ruches)
        if (TFigure* F = box.Ruches.GetByName(nom.trimmed()); F && !trouvees.contains(F))
            trouvees << F;
    // Returning here, before box.Do(), records no undo step.
    if (trouvees.isEmpty() || !date)
        return 0;
    box.Do();
    for (TFigure* F : trouvees) {
        TVisite v;
        // A hive without a visit that day gets a cleared visit dated with it; an existing visit
        // keeps its content and gains BitEncagee in its second word, the other bits kept.
        if (F->Visites.vGet(date, v) == AucunIndex) {
            v.Clear(true);
            v.VisData.dw[0] = date;
        }
        v.VisData.dw[1] = quint16(v.VisData.dw[1] | BitEncagee);
        F->EnregistreVisite(v);
        box.AddDates(*F);
    }
    box.Modified = true;
    if (box.Redessiner)
        box.Redessiner();
    return int(trouvees.size());
}
