/*
 * Checks a visit before it is stored on a hive, then carries out its effects. Those effects cover
 * the hive's counts of bodies, supers and excluders, the queen record, the dead flag, partitions,
 * the honey log file, divisions into new colonies, frame transfers written back on the other hive,
 * and the copy of a visit onto other hives. Enregistre drives a save: it drops an empty visit,
 * takes one undo step, stores the visit in date order, corrects the counts, and then applies each
 * of the other effects in turn. Counts move through DefOldProps, which undoes a visit's entry to
 * find the counts before it, and ActProps, which applies an entry forward and refuses impossible
 * removals. The honey log is read whole, edited in memory and written back whole.
 */
#include "visits/Validation.h"

#include "settings/Config.h"
#include "settings/Dossiers.h"
#include "settings/ErreurEcriture.h"
#include "core/Cp1252.h"
#include "core/Dialogue.h"
#include "core/Fenetres.h"
#include "model/Carte.h"
#include "model/Figure.h"
#include "model/OBox.h"
#include "platform/EcritureSure.h"
#include "visits/Catalogue.h"
#include "visits/ListesVisite.h"
#include "visits/Synthese.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {


// Both arrays are indexed like CompteActuel's result (bodies, supers, excluders), so the loops
// over 0..2 pair a hive property, a visit field and a count; their order must stay the same.
constexpr int ProprieteDe[3] = {PrCorps, PrHausses, PrGrilles};
constexpr ChampVisite ChampDe[3] = {CvCorps, CvHausses, CvGrilles};

// The queen flags that say a queen is there.
constexpr int ReineVue = (1 << 1) | (1 << 2) | (1 << 3) | (1 << 4) | (1 << 6);
// The removed-queen bit is outside ReineVue, so a visit can say a queen was seen and removed;
// MajEtatReine then lets the removal win.
constexpr int ReineEnlevee = 1 << 5;

// Medicines that release slowly (strips, trays): entries 1, 4, 5, 16, 17, 18.
bool MedicamentLent(int m)
{
    // TraitementVarroaLent and DernierTraitementLent use this to decide whether a treatment entry
    // is a slow one.
    return m == 1 || m == 4 || m == 5 || m == 16 || m == 17 || m == 18;
}

// Exact, case-sensitive match; with duplicate names the first hive in the box wins; nullptr when
// none matches.
TFigure* RucheNommee(TOBox& box, const QString& nom)
{
    for (TFigure* f : box.Ruches.Items)
        if (f->NomR == nom)
            return f;
    return nullptr;
}

// Splits a comma list of hive names, trims each one and drops every "~"; empty entries are
// skipped, so " R1, ~R2,," gives R1 and R2.
QStringList Noms(const QString& liste)
{
    QStringList l;
    for (QString n : liste.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        n = n.trimmed().remove(QLatin1Char('~'));
        if (!n.isEmpty())
            l << n;
    }
    return l;
}

// The date field of a supers log line: the word holding "/" (both the
// editor's "weekday d/m/yyyy<tab>" lines and the edited ones).
QString ChampDate(const QString& ligne)
{
    // The first word holding "/" is returned; a line with none gives an empty string, which never
    // equals a day's text.
    static const QRegularExpression blancs(QStringLiteral("[ \t]+"));
    for (const QString& m : ligne.split(blancs, Qt::SkipEmptyParts))
        if (m.contains(QLatin1Char('/')))
            return m;
    return {};
}

} // namespace

// ---- Counts ------------------------------------------------------------------

std::array<int, 3> CompteActuel(const TFigure& ruche)
{
    // Read straight from the hive's properties, with no visit taken into account.
    return {ruche.getP4(PrCorps), ruche.getP4(PrHausses), ruche.getP4(PrGrilles)};
}

// Works back from the hive's current counts to those before visit v by undoing each entered code.
// Bodies: codes 0-3 added e+1 bodies, codes 4-7 removed e-3, so 3 bodies now with code 5 (two
// removed) gives 5 before. Supers: code 0 added one, codes 1-4 removed e, and codes 6-7 added e-4,
// so 3 now with code 6 gives 1. Code 5 (all removed) and excluder code 3 cannot be undone by
// arithmetic; they take the value getP4 returns with its second argument set.
std::array<int, 3> DefOldProps(const TFigure& ruche, const TVisData& v)
{
    std::array<int, 3> c = CompteActuel(ruche);
    if (const int e = LitChamp(v, CvCorps); e != AucuneValeur) {
        if (e <= 3)
            c[EcCorps] -= e + 1;
        else if (e <= 7)
            c[EcCorps] += e - 3;
        // The floors (one body, zero supers or excluders) keep a count that the stored entry
        // cannot explain within range.
        c[EcCorps] = qMax(c[EcCorps], 1);
    }
    if (const int e = LitChamp(v, CvHausses); e != AucuneValeur) {
        if (e == 0)
            c[EcHausses] -= 1;
        else if (e <= 4)
            c[EcHausses] += e;
        else if (e == 5)
            c[EcHausses] = ruche.getP4(PrHausses, true);
        else if (e <= 7)
            c[EcHausses] -= e - 4;
        c[EcHausses] = qMax(c[EcHausses], 0);
    }
    if (const int e = LitChamp(v, CvGrilles); e != AucuneValeur) {
        if (e == 1)
            c[EcGrilles] -= 1;
        else if (e == 2)
            c[EcGrilles] += 1;
        else if (e == 3)
            c[EcGrilles] = ruche.getP4(PrGrilles, true);
        c[EcGrilles] = qMax(c[EcGrilles], 0);
    }
    return c;
}

// Applies v's entries forward from avant. The first impossible step sets applicable to false and
// returns at once, so the later elements keep their avant values. AppliqueComptes writes nothing
// in that case. Body codes above 7 and unhandled excluder codes leave that count unchanged.
TComptes ActProps(const std::array<int, 3>& avant, const TVisData& v)
{
    TComptes r;
    r.avant = avant;
    r.apres = avant;
    // Bodies
    if (const int e = LitChamp(v, CvCorps); e != AucuneValeur) {
        if (e <= 3) {
            r.apres[EcCorps] = avant[EcCorps] + e + 1;
        } else if (e <= 7) {
            r.apres[EcCorps] = avant[EcCorps] - (e - 3);
            // Removing bodies may not leave fewer than one: 2 bodies with code 6 (remove 3)
            // refuses the whole visit.
            if (r.apres[EcCorps] < 1) {
                r.apres[EcCorps] = avant[EcCorps];
                r.applicable = false;
                return r;
            }
        }
    }
    // Supers
    if (const int e = LitChamp(v, CvHausses); e != AucuneValeur) {
        const int n = avant[EcHausses];
        bool ok = true;
        // Super codes mirror DefOldProps: 0 adds one, 1-4 remove e, 5 removes all, 6-7 add e-4,
        // and higher codes are a replacement that needs at least one super.
        if (e == 0)
            r.apres[EcHausses] = n + 1;
        else if (e <= 4)
            ok = n >= e, r.apres[EcHausses] = n - e;
        else if (e == 5)
            ok = n > 0, r.apres[EcHausses] = 0;
        else if (e <= 7)
            r.apres[EcHausses] = n + e - 4;
        else
            ok = n > 0; // a replacement leaves the count as it is
        if (!ok) {
            r.apres[EcHausses] = n;
            r.applicable = false;
            return r;
        }
    }
    // Excluders
    if (const int e = LitChamp(v, CvGrilles); e != AucuneValeur) {
        const int n = avant[EcGrilles];
        if (e == 1) {
            r.apres[EcGrilles] = n + 1;
        } else if (e == 2 || e == 3) {
            // Removing one excluder or all of them needs at least one on the hive.
            if (n == 0) {
                r.applicable = false;
                return r;
            }
            r.apres[EcGrilles] = e == 2 ? n - 1 : 0;
        }
    }
    return r;
}

// Writes only the counts whose field was entered in v. It returns false when ActProps refuses or
// setP4 rejects a value; a rejection part way leaves the counts already written in place.
bool AppliqueComptes(TFigure& ruche, const std::array<int, 3>& avant, const TVisData& v)
{
    const TComptes c = ActProps(avant, v);
    if (!c.applicable)
        return false;
    for (int e = 0; e < 3; ++e) {
        if (!ChampSaisi(v, ChampDe[e]))
            continue;
        if (!ruche.setP4(ProprieteDe[e], c.apres[e]))
            return false;
    }
    return true;
}

// Gives the refusal text shown for a choice in the editor, or an empty string when the choice is
// allowed or nothing is chosen (entree < 0). The tests match ActProps. Body code e removes e-3
// bodies and needs at least e-2 bodies, so code 5 needs 3. The "\r" in messages is their line
// break.
QString ControleChoix(ElementCompte e, int entree, bool haussette, const std::array<int, 3>& avant,
                      const QString& ruche)
{
    if (entree < 0)
        return {};
    switch (e) {
    case EcCorps:
        if (entree >= 4 && entree <= 7 && avant[EcCorps] < entree - 2)
            return QStringLiteral("Impossible de retirer ") + QString::number(entree - 3) + QStringLiteral(" corps à ")
                   + ruche;
        return {};
    case EcHausses: {
        // Codes 5 (remove all) and 8 (replace) only need one super, while codes 1-4 need at least
        // as many as they remove.
        const int n = avant[EcHausses];
        const bool refus = (entree >= 1 && entree <= 4 && n < entree) || ((entree == 5 || entree == 8) && n == 0);
        if (!refus)
            return {};
        return QStringLiteral("Vous tentez de ") + (entree == 8 ? QStringLiteral("remplacer") : QStringLiteral("retirer"))
               + QStringLiteral(" une ") + (haussette ? QStringLiteral("Haussette") : QStringLiteral("Hausse"))
               + QStringLiteral(" qui n'existe pas...");
    }
    case EcGrilles:
        if ((entree == 2 || entree == 3) && avant[EcGrilles] == 0)
            return QStringLiteral("Vous tentez de retirer une\rgrille à reine qui n'existe pas...");
        return {};
    }
    return {};
}

// ---- Checks ------------------------------------------------------------------

int RetireHaussesDuJour(TFigure& ruche, TJourDate date)
{
    // Drops each supers log line whose date word equals the day's text and returns how many went.
    // The log is rewritten only when something was removed, with CRLF after every kept line, or as
    // an empty string when none is kept.
    if (ruche.Hausses.isEmpty())
        return 0;
    const QString jour = DateTexte(date, 0);
    static const QRegularExpression saut(QStringLiteral("\r\n|\r|\n"));
    QStringList garde;
    int n = 0;
    for (const QString& l : ruche.Hausses.split(saut, Qt::SkipEmptyParts)) {
        if (ChampDate(l) == jour)
            ++n;
        else
            garde << l;
    }
    if (n > 0)
        ruche.Hausses = garde.isEmpty() ? QString() : garde.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    return n;
}

// Decides what to do with a visit date. An invalid date and a date with no visit need no question.
// When rCouv is this hive's own name, the date is modified without asking. Otherwise the user
// picks from four choices by index, and any other answer means abandoning.
ActionDate SecuDate(TFigure& ruche, TJourDate date, const QString& rCouv)
{
    if (!DateValide(date, true))
        return ActionDate::Invalide;
    if (ruche.Visites.idFromDate(date) == AucunIndex)
        return ActionDate::Libre;
    if (rCouv == ruche.NomR)
        return ActionDate::Modifier;
    const int choix = Ui().Choisir(QStringLiteral("\rUne visite de ") + ruche.NomR + QStringLiteral(" le ")
                                       + DateTexte(date, 0) + QStringLiteral(" existe déjà.\rQue faire ?"),
                                   QStringLiteral("Ecraser la visite existante|Modifier cette visite|Autre date|Abandonner|"),
                                   QString());
    switch (choix) {
    case 0:
        // The supers log of that day goes when the new visit is stored.
        return ActionDate::Ecraser;
    case 1:
        return ActionDate::Modifier;
    case 2:
        return ActionDate::AutreDate;
    default:
        return ActionDate::Abandonner;
    }
}

// Returns true when the action must be cancelled. The question is asked only in mode "m" for a
// stored visit that is not the last one (idx < Count-1), and every answer other than yes cancels.
// An index out of range never asks.
bool SecuEvol(const TFigure& ruche, int idx, QChar mode, const QString& nom)
{
    if (mode != QLatin1Char('m') || idx < 0 || idx >= ruche.Visites.Count() - 1)
        return false;
    const QString r = QLatin1Char('"') + ruche.NomR + QLatin1Char('"');
    return Ui().Message(MsgQuestion, QStringLiteral("Cette action risque de perturber l'historique des ") + nom
                                         + QStringLiteral(" de ") + r + QStringLiteral(".\rIl faudra peut-être rectifier le nombre de ")
                                         + nom + QStringLiteral(" dans les propriétés de ") + r
                                         + QStringLiteral("\r\rContinuer quand-même ?"))
           != RepOui;
}

// ---- Effects on the hive -------------------------------------------------------

void MajEtatReine(TFigure& ruche, const TVisite& v)
{
    // The checks run in this order, so a later one overrides an earlier one: a drone-laying remark
    // wins over an orphan remark or a removed queen, which win over a queen seen. A queen seen
    // changes the state only when the low 15 bits of the birth entry are not a valid date.
    const int reine = LitChamp(v.VisData, CvReine, 0);
    const QString rem = v.GetRem();
    if ((reine & ReineVue) && !DateValide(TJourDate(ruche.BlocReine[RnNaissance] & 0x7FFF)))
        ruche.BlocReine[RnEtat] = 10;
    if ((reine & ReineEnlevee) || rem.contains(QStringLiteral("Colonie orpheline")))
        ruche.BlocReine[RnEtat] = 6;
    if (rem.contains(QStringLiteral("Colonie bourdonneuse")))
        ruche.BlocReine[RnEtat] = 7;
    // Fresh eggs: the queen is no longer a virgin.
    if (LitChamp(v.VisData, CvCouvain, 0) & 1)
        ruche.BlocReine[RnDrapeaux] &= quint16(~(1 << 3));
}

// A cause of death on this visit marks the hive dead. Otherwise only a hive already marked dead is
// looked at, and it comes back to life unless a stored visit strictly after this visit's day names
// a cause. This visit itself, on the same day, does not count.
void MajMorte(TFigure& ruche, const TVisite& v)
{
    if (LitChamp(v.VisData, CvCauseMort, 0) != 0) {
        ruche.PropRuche[PrMorte] = 1;
        return;
    }
    if (ruche.PropRuche[PrMorte] != 1)
        return;
    // The colony died on the day of its last visit with a cause of death:
    // a visit before that day says nothing about it now.
    const TJourDate date = JourDeVisite(v.VisData);
    for (const TVisData& d : ruche.Visites.Items)
        if (JourDeVisite(d) > date && LitChamp(d, CvCauseMort, 0) != 0)
            return;
    ruche.PropRuche[PrMorte] = 0;
}

// When this visit entered a partition, each side is taken from the latest stored visit, scanning
// from the end, whose value lies in 0-14. A side with no such visit keeps its value.
void MajPartitions(TFigure& ruche, const TVisite& v)
{
    if (ChampSaisi(v.VisData, CvPartitionGauche) || ChampSaisi(v.VisData, CvPartitionDroite)) {
        for (int cote = 0; cote < 2; ++cote) {
            const ChampVisite champ = cote == 0 ? CvPartitionGauche : CvPartitionDroite;
            for (qsizetype i = ruche.Visites.Items.size() - 1; i >= 0; --i) {
                const int p = LitChamp(ruche.Visites.Items.at(i), champ);
                if (p >= 0 && p <= 14) {
                    ruche.PropRuche[cote == 0 ? PrPartitionGauche : PrPartitionDroite] = p;
                    break;
                }
            }
        }
    }
    // The frame plan then overrides this from the first body, the text before "+". Each "|" sets a
    // partition at its position plus one. Only a "|" that is the first non-blank character sets
    // the left side, and any later one sets the right side, with the last one winning. "|xxxx|"
    // gives left 1 and right 6. A ":" anywhere sets the feeder, which is never cleared here.
    const QString plan = v.GetToken(QLatin1Char('P'));
    if (!plan.isEmpty()) {
        QString corps1 = plan.section(QLatin1Char('+'), 0, 0);
        while (corps1.endsWith(QLatin1Char(' ')))
            corps1.chop(1);
        bool premier = true;
        for (int i = 0; i < corps1.size(); ++i) {
            const QChar c = corps1.at(i);
            if (c == QLatin1Char(' '))
                continue;
            if (c == QLatin1Char('|')) {
                ruche.PropRuche[premier ? PrPartitionGauche : PrPartitionDroite] = quint8(i + 1);
            }
            premier = false;
        }
        if (plan.contains(QLatin1Char(':')))
            ruche.PropRuche[PrNourrisseur] = 1;
    }
}

bool TraitementVarroaLent(const TVisData& v)
{
    // Disease entry 5 with a slow medicine and no stop entered.
    return LitChamp(v, CvMaladie) == 5 && !LitChamp(v, CvArretTraitement) && MedicamentLent(LitChamp(v, CvMedicament));
}

void MarqueReine(TFigure& ruche, TJourDate date, quint16 numero)
{
    ruche.BlocReine[RnMarquage] = date;
    // Number 0 keeps the queen's former number.
    if (numero != 0)
        ruche.BlocReine[RnNumero] = numero;
    // A marked queen is there: her state follows her birth date.
    ruche.BlocReine[RnEtat] = ruche.EtatReinePresente(TS().ReinesEnBlanc);
}

// Scans stored visits from the last one back and skips those on or after avant, those with an
// invalid date or no disease, and those with a medicine that is not slow. The first remaining one
// decides. If it stopped the treatment, the result stays not found.
TTraitementLent DernierTraitementLent(const TFigure& ruche, TJourDate avant)
{
    TTraitementLent t;
    for (qsizetype i = ruche.Visites.Items.size() - 1; i >= 0; --i) {
        const TVisData& v = ruche.Visites.Items.at(i);
        const TJourDate date = JourDeVisite(v);
        const int maladie = LitChamp(v, CvMaladie);
        const int medicament = LitChamp(v, CvMedicament);
        if (date >= avant || !DateValide(date) || maladie == AucuneValeur || !MedicamentLent(medicament))
            continue;
        if (LitChamp(v, CvArretTraitement))
            return t; // already stopped
        t.trouve = true;
        t.maladie = maladie;
        t.medicament = medicament;
        t.dose = quint16(LitChamp(v, CvDose, 0));
        t.date = date;
        return t;
    }
    return t;
}

QString TexteTraitementLent(const TTraitementLent& t)
{
    return QStringLiteral("Traitement lent ") + Entree(ListeMaladies(), t.maladie) + QStringLiteral(" trouvé le ")
           + DateTexte(t.date, 0);
}

// ---- Honey log -----------------------------------------------------------------

QString CheminHistoMiel()
{
    // The log sits in the apiary folder under a fixed name.
    return CheminRucher() + NomHistoMiel;
}

// The whole log at once; a failure leaves the former log and asks the user.
static bool EcritHistorique(const QString& chemin, const QStringList& lignes)
{
    // Lines are joined with CRLF plus a final CRLF and encoded in Windows-1252, the same encoding
    // the readers decode.
    if (TEcritureSure::EcritTout(chemin, Cp1252::Encode(lignes.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"))))
        return true;
    DemandeAideEcriture(chemin);
    return false;
}

// Adds a line to the honey log, or with remplace set overwrites the latest line with the same key.
// A missing file starts with a title line and a blank line. A file that exists but cannot be
// opened or read in full is never written, and the user is asked for help.
bool EcritHistoMiel(const QString& ligne, bool remplace)
{
    const QString chemin = CheminHistoMiel();
    QStringList lignes;
    QFile lu(chemin);
    if (lu.open(QIODevice::ReadOnly)) {
        static const QRegularExpression saut(QStringLiteral("\r\n|\n"));
        // Splitting on CRLF or LF only, so a lone CR stays inside a line.
        lignes = Cp1252::Decode(lu.readAll()).split(saut);
        const bool lisible = lu.error() == QFileDevice::NoError;
        lu.close();
        if (!lisible) {
            // A log that cannot be read is never replaced by a new one.
            DemandeAideEcriture(chemin);
            return false;
        }
        // Trailing blank lines are dropped so that the appended line follows the last entry.
        while (!lignes.isEmpty() && lignes.last().isEmpty())
            lignes.removeLast();
    } else if (lu.exists()) {
        DemandeAideEcriture(chemin);
        return false;
    } else {
        lignes << QStringLiteral("\tHistorique des retraits de miel") << QString();
    }
    bool fait = false;
    if (remplace) {
        // The date and the exact hive name, then ":" (R1 is not R12).
        const QString cle = ligne.section(QLatin1Char(':'), 0, 0) + QLatin1Char(':');
        for (qsizetype i = lignes.size() - 1; i >= 2 && !fait; --i)
            if (lignes.at(i).startsWith(cle)) {
                lignes[i] = ligne;
                fait = true;
            }
    }
    if (!fait)
        lignes << ligne;
    // The folder is created first, for a log that did not exist.
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    return EcritHistorique(chemin, lignes);
}

// Removes the latest line starting with cle followed by ":". It returns false and leaves the file
// untouched when the file cannot be read or no line matches; the first two lines are never looked
// at.
bool RetireHistoMiel(const QString& cle)
{
    const QString chemin = CheminHistoMiel();
    QFile lu(chemin);
    if (!lu.open(QIODevice::ReadOnly))
        return false;
    static const QRegularExpression saut(QStringLiteral("\r\n|\n"));
    QStringList lignes = Cp1252::Decode(lu.readAll()).split(saut);
    if (lu.error() != QFileDevice::NoError)
        return false; // a log read in part is never written back
    lu.close();
    while (!lignes.isEmpty() && lignes.last().isEmpty())
        lignes.removeLast();
    bool fait = false;
    for (qsizetype i = lignes.size() - 1; i >= 2 && !fait; --i)
        if (lignes.at(i).startsWith(cle + QLatin1Char(':'))) {
            lignes.removeAt(i);
            fait = true;
        }
    if (!fait)
        return false;
    return EcritHistorique(chemin, lignes);
}

// ---- Division --------------------------------------------------------------------

TLigneDivision LitLigneDivision(const QString& ligne)
{
    // Reads a division line such as "R7 : 3 CC, 2 CP, 1 CV reine nouvelle". The target is the
    // first word before ":" (R7). Each count is the number just before its marker (3, 2, 1), and
    // the queen text is what follows "reine " ("nouvelle"). A missing marker gives 0, and a
    // missing "reine " gives an empty queen text.
    TLigneDivision d;
    d.cible = ligne.section(QLatin1Char(':'), 0, 0).trimmed();
    if (d.cible.contains(QLatin1Char(' ')))
        d.cible = d.cible.section(QLatin1Char(' '), 0, 0);
    auto nombre = [&ligne](const QString& marque) {
        static const QRegularExpression re(QStringLiteral("(\\d+)\\s*$"));
        const qsizetype p = ligne.indexOf(marque);
        if (p < 0)
            return 0;
        const auto m = re.match(ligne.left(p));
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    };
    d.couvain = nombre(QStringLiteral("CC,"));
    d.provisions = nombre(QStringLiteral("CP"));
    d.vides = nombre(QStringLiteral("CV"));
    const qsizetype r = ligne.indexOf(QStringLiteral("reine "));
    if (r >= 0)
        d.reine = ligne.mid(r + 6);
    return d;
}

// Each non-blank line names a target hive in this box; unknown names and the source itself are
// skipped. ordre counts only the lines applied and is passed to the nucleus window.
void AppliqueDivision(TOBox& box, TFigure& source, const QStringList& lignes, TJourDate date)
{
    int ordre = 0;
    for (const QString& l : lignes) {
        if (l.trimmed().isEmpty())
            continue;
        const TLigneDivision d = LitLigneDivision(l);
        TFigure* cible = RucheNommee(box, d.cible);
        if (!cible || cible == &source)
            continue;
        ++ordre;
        bool nouvelle = false;
        // The first queen word found decides. "souche" moves the whole queen record, attributes
        // included, from the source to the target and clears the source's.
        if (d.reine.contains(QStringLiteral("oeuf"))) {
            cible->BlocReine[RnEtat] = 9;
        } else if (d.reine.contains(QStringLiteral("couvain"))) {
            cible->BlocReine[RnEtat] = 6;
        } else if (d.reine.contains(QStringLiteral("cellule"))) {
            cible->BlocReine[RnEtat] = 5;
        } else if (d.reine.contains(QStringLiteral("souche"))) {
            cible->BlocReine = source.BlocReine;
            cible->attribRn = source.attribRn;
            source.clearReine();
            source.attribRn.clear();
        } else if (d.reine.contains(QStringLiteral("nouvelle"))) {
            cible->BlocReine[RnEtat] = 0;
            nouvelle = true;
        }
        // Read after this line's queen move, so a "souche" line changes the remark for itself and
        // for every later line.
        const QString remarque = source.BlocReine[RnEtat] == 6
                                     ? QStringLiteral("La souche \"") + source.NomR
                                           + QStringLiteral("\" n'a plus de reine.\rSi vide, il faudra la supprimer")
                                     : QStringLiteral("La souche ") + source.NomR + QStringLiteral(" a toujours sa reine.");

        // The new colony's first visit, as the nucleus window prepares it.
        if (cible->Visites.idFromDate(date) == AucunIndex) {
            TVisite v;
            v.Clear(true);
            EcritChamp(v.VisData, CvDate, date);
            const int etat = cible->BlocReine[RnEtat];
            QString rem = QStringLiteral("Création nouvelle colonie depuis ") + source.NomR + QStringLiteral(" (rucher \"")
                          + box.Nom + QStringLiteral("\")\r");
            // A state other than these three gets only the creation line in its remark.
            if (etat < 5)
                rem += QStringLiteral("Reine en ponte");
            else if (etat == 5)
                rem += QStringLiteral("Cellule royale ajoutée");
            else if (etat == 9)
                rem += QStringLiteral("Elevage avec les oeufs présents");
            v.SetRem(rem);
            if (d.couvain > 0) {
                EcritChamp(v.VisData, CvCouvainImporte, d.couvain);
                // The token names the source hive as the frames' origin next to their count.
                v.SetToken(QLatin1Char('A'), source.NomR);
            }
            if (d.provisions > 0) {
                EcritChamp(v.VisData, CvProvisionImportee, d.provisions);
                v.SetToken(QLatin1Char('M'), source.NomR);
            }
            // The day goes into the box's date list only when the visit was stored.
            if (cible->Visites.PlaceEnOrdre(v) != AucunIndex)
                box.DatesVisit.PlaceEnOrdre(date);
        }
        Fenetre::Ruchette(source, *cible, date, ordre, remarque, d.vides, d.provisions, d.couvain);
        if (nouvelle)
            Fenetre::Reine(*cible);
    }
}

// ---- Frame transfers -------------------------------------------------------------

QStringList AppliqueTransferts(TOBox& box, const TFigure& ruche, const TVisite& v, const TVisite& avant)
{
    // Key of the visit and its count, key written on the other hive and its count.
    struct Sens {
        // The key read on this visit and the key written on the other hive: imported brood (A)
        // pairs with exported brood (C), and M pairs with B.
        QChar cle, reciproque;
        ChampVisite compte, compteReciproque;
    };
    static const Sens sens[4] = {{u'A', u'C', CvCouvainImporte, CvCouvainExporte},
                                 {u'C', u'A', CvCouvainExporte, CvCouvainImporte},
                                 {u'M', u'B', CvProvisionImportee, CvProvisionExportee},
                                 {u'B', u'M', CvProvisionExportee, CvProvisionImportee}};
    const TJourDate date = JourDeVisite(v.VisData);
    QStringList faits;
    // A hive found in another document gives that document an undo step once, however many hives
    // of it change.
    QList<TOBox*> autresDocs; // each other document records one undo step
    for (const Sens& s : sens) {
        const QStringList noms = Noms(v.GetToken(s.cle));
        const QStringList deja = Noms(avant.GetToken(s.cle));
        // Counts are 0-12: bit 7 is never part of one.
        const int compte = LitChamp(v.VisData, s.compte, 0) & 0x7F;
        // At most eight names per key. Names already on the visit as it was before editing are
        // skipped, so saving again writes nothing twice.
        for (const QString& nom : noms.mid(0, 8)) {
            if (deja.contains(nom))
                continue;
            TOBox* doc = &box;
            // When the windows layer offers a lookup, it is used and may set doc to another
            // document; otherwise only this box is searched.
            TFigure* autre = Fenetres().ChercheRucheTransfert ? Fenetre::ChercheRucheTransfert(nom, doc) : RucheNommee(box, nom);
            if (!autre || autre == &ruche || !doc)
                continue;
            TVisite w;
            autre->Visites.vGet(date, w);
            QStringList reciproques = Noms(w.GetToken(s.reciproque));
            // Already written (a division, an earlier save): nothing to add.
            if (reciproques.contains(ruche.NomR))
                continue;
            // An earlier transfer of the same day from another hive is added
            // to, not replaced.
            reciproques << ruche.NomR;
            w.SetToken(s.reciproque, reciproques.join(QLatin1Char(',')));
            // The count is added only for a single named hive, since it cannot be shared out. It
            // is capped at 12, so 10 already there plus 4 gives 12.
            if (noms.size() == 1 && compte > 0) {
                // The count only: "Toutes abeilles retirées" sharing the
                // slot of the brood frames removed stays as it is.
                const int ancien = LitChamp(w.VisData, s.compteReciproque, 0) & 0x7F;
                EcritChamp(w.VisData, s.compteReciproque, qMin(ancien + compte, 12));
            }
            // The other hive's document date list is updated with the visit.
            autre->Visites.vSet(date, w, &doc->DatesVisit);
            if (doc != &box && !autresDocs.contains(doc)) {
                EtapeAnnulation(*doc);
                autresDocs << doc;
            }
            doc->Modified = true;
            faits << nom;
        }
    }
    // The names whose hive received the reciprocal entry.
    return faits;
}

// ---- Extension ---------------------------------------------------------------------

TVisite PartieCommune(const TVisite& v)
{
    // Copies the visit without what belongs to the visited hive alone: the queen number, transfer
    // counts and transfer, plan, division and other hive-specific tokens.
    TVisite c = v;
    VideChamps(c.VisData, {CvNumeroReine, CvCouvainImporte, CvCouvainExporte, CvProvisionImportee,
                           CvProvisionExportee});
    for (QChar k : {u'A', u'B', u'C', u'M', u'P', u'D', u'E'})
        c.ClearToken(k);
    // The editor stores the brood and dead-bee flags even when none is
    // ticked; such an empty set is nothing entered and must not clear the
    // flags another hive has for that day.
    for (ChampVisite id : {CvCouvain, CvAbeillesMortes})
        if (LitChamp(c.VisData, id, 0) == 0)
            VideChamps(c.VisData, {id});
    return c;
}

// With no visit that day, the common part is stored as it is. Otherwise the slots are merged,
// non-empty G and N tokens replace the old ones, and the remark is appended on a new line unless
// the old remark already holds it.
void FusionneVisite(TFigure& cible, const TVisite& commune)
{
    TVisite w;
    const TJourDate date = JourDeVisite(commune.VisData);
    if (cible.Visites.vGet(date, w) == AucunIndex) {
        w = commune;
    } else {
        FusionneSlots(w.VisData, commune.VisData);
        for (QChar k : {u'G', u'N'}) {
            const QString t = commune.GetToken(k);
            if (!t.isEmpty())
                w.SetToken(k, t);
        }
        const QString rem = commune.GetRem().trimmed();
        const QString ancien = w.GetRem();
        if (!rem.isEmpty() && !ancien.contains(rem))
            w.SetRem(ancien.trimmed().isEmpty() ? rem : ancien + QStringLiteral("\r") + rem);
    }
    // The owner's date list is updated only when the owner gives one and the visit was stored.
    if (cible.Visites.PlaceEnOrdre(w) != AucunIndex && cible.Owner && cible.Owner->DatesVisites())
        cible.Owner->DatesVisites()->PlaceEnOrdre(date);
}

// ---- Saving ------------------------------------------------------------------------

QList<TFigure*> AutresRuches(TOBox& box, const TFigure* ruche)
{
    QList<TFigure*> l;
    for (TFigure* f : box.Ruches.Items)
        if (f != ruche)
            l << f;
    return l;
}

// The day leaves the box's date list only when no hive has a visit on it.
void RetireDateSiLibre(TOBox& box, TJourDate date)
{
    for (const TFigure* f : box.Ruches.Items)
        if (f->Visites.idFromDate(date) != AucunIndex)
            return;
    box.DatesVisit.DeleteDate(date);
}

TResultatSauvegarde Enregistre(TSessionVisite& s, const QList<TFigure*>& autres)
{
    TResultatSauvegarde r;
    // Without a box or a hive, the result is returned as constructed.
    if (!s.Box || !s.Ruche)
        return r;
    TOBox& box = *s.Box;
    TFigure& ruche = *s.Ruche;
    TVisite& v = s.Visite;
    const TJourDate date = JourDeVisite(v.VisData);

    // An empty visit is not stored.
    TContexteSynthese ctx = TContexteSynthese::DeRuche(ruche);
    TVisite copie = v;
    // Decode runs on a copy because it may write a converted plan into its visit. Fewer than four
    // lines means an empty visit; this test applies only to a visible session.
    if (s.Visible && Decode(copie, QLatin1Char('e'), ctx).size() < 4) {
        RetireDateSiLibre(box, date);
        r.etat = Sauvegarde::Vide;
        r.lignes << QString() << QStringLiteral("Visite de ") + ruche.NomR + QStringLiteral(", vide, non enregistrée.");
        return r;
    }
    // A bad date returns before the undo step, with nothing changed.
    if (v.BadDate())
        return r;

    // One undo step covers every change below, including the extension and the division.
    EtapeAnnulation(box);

    // All bees removed: the hive is emptied instead.
    if (LitChamp(v.VisData, CvAbeillesRetirees)) {
        const bool oublier = Ui().Message(MsgQuestion, QStringLiteral("La ruche ") + ruche.NomR
                                                           + QStringLiteral(" est vidée..\r\rOublier son historique ?"))
                             == RepOui;
        // The hive is reset and the visit itself is not stored.
        ruche.reSet(oublier ? 2 : 0);
        if (oublier)
            RetireDateSiLibre(box, date);
        box.Modified = true;
        r.etat = Sauvegarde::Videe;
        return r;
    }

    // Marked or numbered: the queen record takes the date and number, but
    // only when this session set those entries or the number (an older
    // visit saved again must not bring back the queen of its day).
    constexpr int marquage = (1 << 2) | (1 << 3);
    const int reine = LitChamp(v.VisData, CvReine, 0);
    const int numero = LitChamp(v.VisData, CvNumeroReine, 0);
    // With the marked bits and the number both as on the original visit, nothing is marked again.
    const bool reineChangee = (reine & marquage) != (LitChamp(s.Origine.VisData, CvReine, 0) & marquage)
                              || numero != LitChamp(s.Origine.VisData, CvNumeroReine, 0);
    const bool marquee = (reine & marquage) && reineChangee;
    if (marquee)
        MarqueReine(ruche, date, quint16(numero));
    MajEtatReine(ruche, v);
    const bool modeM = s.Mode == QLatin1Char('m');
    TJourDate ancienneDate = 0;
    // A date change deletes the stored visit at its old index; its old day is dropped from the
    // date list later, once the new visit is stored.
    if (s.NewDate && s.Idx >= 0 && s.Idx < ruche.Visites.Count()) {
        ancienneDate = JourDeVisite(ruche.Visites.Items.at(s.Idx));
        ruche.Visites.Delete(s.Idx);
    }
    int idx = AucunIndex;
    // A new visit replacing the one of that day: the supers moves logged
    // for it go with it, and the counts start again from the state before
    // it (the hive's counts already hold its change).
    std::array<int, 3> avant = s.Avant;
    bool ecrasee = false;
    // Replacing another visit of that day: ecrasee records whether the replaced visit changed any
    // count.
    if (!modeM && ruche.Visites.idFromDate(date) != AucunIndex) {
        RetireHaussesDuJour(ruche, date);
        TVisite ancienne;
        ruche.Visites.vGet(date, ancienne);
        avant = DefOldProps(ruche, ancienne.VisData);
        for (int e = 0; e < 3; ++e)
            ecrasee |= ChampSaisi(ancienne.VisData, ChampDe[e]);
    }
    if (!modeM || s.NewDate) {
        idx = ruche.Visites.PlaceEnOrdre(v);
    } else if (s.Idx >= 0 && s.Idx < ruche.Visites.Count()) {
        // Same date in mode "m": the visit is replaced in place at its index.
        ruche.Visites.Items[s.Idx] = TVisiStack::Enregistrement(v);
        idx = s.Idx;
    }
    // Nothing stored: the changes made so far stay, and the result keeps its initial state.
    if (idx == AucunIndex)
        return r;
    box.DatesVisit.PlaceEnOrdre(date);
    if (ancienneDate)
        RetireDateSiLibre(box, ancienneDate);
    box.Modified = true;
    if (s.OublieElevage)
        ruche.BlocReine[RnElevage] = 0;

    if (s.Visible && s.ComptesModifiables) {
        // When a visit with counts was replaced, the counts not entered in the new one go back to
        // before the replaced one. If the replaced visit added a super (2 before, 3 now) and the
        // new one enters only bodies, supers return to 2.
        if (AppliqueComptes(ruche, avant, v.VisData) && ecrasee)
            for (int e = 0; e < 3; ++e)
                if (!ChampSaisi(v.VisData, ChampDe[e]))
                    ruche.setP4(ProprieteDe[e], avant[e]);
    } else if (s.Visible && modeM) {
        // An older visit whose count change the user confirmed: the hive's
        // counts lose the stored change and take the new one.
        const std::array<int, 3> base = DefOldProps(ruche, s.Origine.VisData);
        const TComptes c = ActProps(base, v.VisData);
        if (c.applicable)
            for (int e = 0; e < 3; ++e)
                if (LitChamp(v.VisData, ChampDe[e]) != LitChamp(s.Origine.VisData, ChampDe[e]))
                    ruche.setP4(ProprieteDe[e], ChampSaisi(v.VisData, ChampDe[e]) ? c.apres[e] : base[e]);
    }

    const QString division = v.GetToken(QLatin1Char('D'));
    // Only a new visit applies its division; the lines are separated by U+00A3.
    if (!modeM && !division.isEmpty())
        AppliqueDivision(box, ruche, division.split(QChar(0x00A3)), date);

    MajPartitions(ruche, v);
    // Supers are named only while the settings manage them.
    if (ChampSaisi(v.VisData, CvHausses) && TS().GestionHausses)
        Fenetre::NommageHausses(ruche, date, LitChamp(v.VisData, CvHausses), LitChamp(v.VisData, CvHaussette));

    // The visit as opened is passed so that only newly named hives receive an entry.
    AppliqueTransferts(box, ruche, v, s.Origine);

    // The honey log follows the stored visit. The line of that day and hive
    // is replaced whatever the mode (an overwritten visit keeps one line),
    // and goes when a modified visit no longer has a harvest.
    if (!s.RetraitMiel.isEmpty())
        EcritHistoMiel(s.RetraitMiel, true);
    else if (modeM && ChampSaisi(s.Origine.VisData, CvMielRecolte))
        RetireHistoMiel(DateTexte(date, 0) + QLatin1Char(' ') + ruche.NomR);

    // Each target hive starts from its own current counts. Its supers are named only when its
    // counts were applied and the supers field was entered.
    if (!autres.isEmpty()) {
        const TVisite commune = PartieCommune(v);
        for (TFigure* f : autres) {
            if (!f || f == &ruche)
                continue;
            const std::array<int, 3> avant = CompteActuel(*f);
            FusionneVisite(*f, commune);
            MajPartitions(*f, commune);
            if (AppliqueComptes(*f, avant, commune.VisData) && ChampSaisi(commune.VisData, CvHausses)
                && TS().GestionHausses)
                Fenetre::NommageHausses(*f, date, LitChamp(commune.VisData, CvHausses),
                                        LitChamp(commune.VisData, CvHaussette));
            r.etendues << f->NomR;
        }
        r.lignes << QString();
        if (r.etendues.isEmpty())
            r.lignes << QStringLiteral("Aucune ruche-cible n'est ajoutée");
        else
            r.lignes << QStringLiteral("Visite étendue à \r") + r.etendues.join(QLatin1Char(' '));
    }

    // Frame colour for a slow varroa treatment.
    if (TraitementVarroaLent(v.VisData) && ruche.idRempliss == 0
        && TS().LegendeRemplissage.value(4).contains(QStringLiteral("Traitement varroa"))) {
        if (Ui().Message(MsgQuestion, QStringLiteral("Colorer l'encadrement de ") + ruche.NomR
                                          + QStringLiteral(" pour \"Traitement varroa\" ?"))
            == RepOui)
            ruche.idRempliss = 4;
    }

    // Run once the visit is stored, so its scan of later visits sees the stored list.
    MajMorte(ruche, v);
    // A modified visit closes its window after saving.
    r.fermer = modeM;
    r.etat = Sauvegarde::Enregistree;
    // The queen just marked or numbered: her window, to complete her record.
    if (marquee)
        Fenetre::Reine(ruche);
    return r;
}
