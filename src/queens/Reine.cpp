/*
 * Edits and checks a hive's queen record, a block of twelve 16-bit words. SaisieDepuis reads the
 * block and the comment text into form fields. ValideReine checks those fields against the colony
 * state and builds a new block on a copy, using Save01 for the fields that a queen and a cell
 * share; AppliqueReine writes that copy back only when no refusal text was set. Chercher rebuilds
 * missing dates and the number from the visits, and findByNum looks for a number in open apiaries
 * and in two folders of hive files. The remaining functions clear or sell a queen and keep the
 * sales log.
 */
#include "queens/Reine.h"

#include "core/Couleurs.h"
#include "core/Cp1252.h"
#include "model/FichiersRue.h"
#include "model/OBox.h"
#include "model/RrList.h"
#include "model/Vocabulaires.h"
#include "settings/Config.h"
#include "settings/Dossiers.h"
#include "visits/Catalogue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <memory>

namespace {

// 65535 marks an empty number or race field.
constexpr quint16 Aucun = 0xFFFF;

// Queen flags of a visit (the visit's queen list).
constexpr int ReineMarquee = 1 << 2;
constexpr int ReineNumerotee = 1 << 3;
constexpr int ReineIntroduite = 1 << 4;
constexpr int ReineRemplacee = 1 << 6;

TJourDate DateOuRien(TJourDate d)
{
    // The top bit is dropped before the check; an invalid date becomes 0, which every caller here
    // treats as no date.
    d &= 0x7FFF;
    return DateValide(d) ? d : TJourDate(0);
}

// A number 1-65535 typed in a field; none when empty; false when wrong.
bool LitNumero(const QString& texte, quint16& valeur)
{
    const QString t = texte.trimmed();
    // An empty field is accepted and means none.
    if (t.isEmpty()) {
        valeur = Aucun;
        return true;
    }
    bool ok = false;
    const uint n = t.toUInt(&ok);
    // "0", "70000" or "abc" are refused; "42" gives 42.
    if (!ok || n < 1 || n > 65535)
        return false;
    valeur = quint16(n);
    return true;
}

QString NumeroAffiche(quint16 n)
{
    // 0 and 65535 show as an empty field.
    return n >= 1 && n <= 65534 ? QString::number(n) : QString();
}

} // namespace

QString Refus(const QString& motif)
{
    return motif + QStringLiteral("\r\rImpossible de valider");
}

// ---- Opening -------------------------------------------------------------------------

TOuvertureReine SaisieDepuis(const TFigure& ruche, bool blanc, TJourDate aujourdhui)
{
    TOuvertureReine o;
    TSaisieReine& s = o.saisie;
    const auto& b = ruche.BlocReine;
    const int etat = b[RnEtat];
    // States 0-4 and EtatSansNaissance mean a queen is present; a state matching no branch leaves
    // the colony at TSaisieReine's default.
    if (etat <= 4 || etat == EtatSansNaissance) {
        s.colonie = ColonieAvecReine;
        s.vierge = b[RnDrapeaux] & RnVierge;
    } else if (etat == EtatCellule) {
        s.colonie = ColonieCellule;
    } else if (etat == EtatOrpheline) {
        s.colonie = ColonieOrpheline;
    } else if (etat == EtatBourdonneuse) {
        s.colonie = ColonieBourdonneuse;
    } else if (etat == EtatOeufs) {
        // Orphan with eggs seen: validating again keeps that state.
        s.colonie = ColonieOrpheline;
        s.oeufs = true;
    }
    // Race 0 and out-of-range values show as -1, no race selected.
    s.race = b[RnRace] >= 1 && b[RnRace] < ListeRaces().size() ? b[RnRace] : -1;
    s.filiation = (b[RnDrapeaux] & RnFiliation) < ListeFiliations().size() ? b[RnDrapeaux] & RnFiliation : 0;
    s.rucheSouche = GetSoucheName(b);
    s.souche = NumeroAffiche(b[RnSouche]);
    s.ancetre = NumeroAffiche(b[RnAncetre]);
    s.marquage = DateOuRien(b[RnMarquage]);
    s.numero = NumeroAffiche(b[RnNumero]);
    s.naissance = DateOuRien(b[RnNaissance]);
    s.anticiper = b[RnDrapeaux] & RnAnticipe;
    s.blanc = blanc;
    // A cell whose birth date is already past is shown as a hatched virgin queen with a message;
    // the hive's block is not changed here.
    if (s.colonie == ColonieCellule && s.naissance != 0 && s.naissance < aujourdhui) {
        o.eclose = true;
        o.message = QStringLiteral("Une Nouvelle reine est née le ") + DateTexte(s.naissance, 0)
                    + QStringLiteral("\r\rElle est marquée \"vierge\"");
        s.colonie = ColonieAvecReine;
        s.vierge = true;
    }
    // attribRn holds the comments, a backquote, then the pedigree; without a backquote it is all
    // comments.
    const qsizetype apostrophe = ruche.attribRn.indexOf(QLatin1Char('`'));
    s.commentaires = apostrophe < 0 ? ruche.attribRn : ruche.attribRn.left(apostrophe);
    s.pedigree = apostrophe < 0 ? QString() : ruche.attribRn.mid(apostrophe + 1);
    // A pedigree shorter than 3 characters is replaced by the default built from race, birth date
    // and number.
    if (s.pedigree.size() < 3)
        s.pedigree = PedigreeParDefaut(b[RnRace] == Aucun ? 0 : b[RnRace], s.naissance, b[RnNumero]);
    return o;
}

// ---- Saving ----------------------------------------------------------------------------

QString Save01(const TSaisieReine& s, std::array<quint16, 12>& bloc, QString& raceReine, QStringList& avertissements)
{
    const QStringList& races = ListeRaces();
    // A race outside 1 to the list's last index is stored as 0 with an empty race name.
    const int race = s.race >= 1 && s.race < races.size() ? s.race : 0;
    bloc[RnRace] = quint16(race);
    raceReine = race >= 1 ? races.at(race) : QString();
    const int filiation = s.filiation >= 0 && s.filiation < ListeFiliations().size() ? s.filiation : 0;
    // Only the filiation bits of the flags word are replaced; the other flags are kept.
    bloc[RnDrapeaux] = quint16((bloc[RnDrapeaux] & ~RnFiliation) | filiation);
    // A wrong strain hive name is only a warning: SetSoucheNum has already cleared the strain
    // fields, so validation goes on without a strain.
    if (!SetSoucheNum(s.rucheSouche, bloc))
        avertissements << QLatin1Char('"') + s.rucheSouche.trimmed() + QStringLiteral("\" n'est pas un nom de ruche correct");
    for (const auto& [texte, mot] : {std::pair{s.souche, RnSouche}, std::pair{s.ancetre, RnAncetre}}) {
        quint16 n = Aucun;
        // The first wrong number stops saving with a refusal. The block may be partly written,
        // which leaves the hive unchanged because ValideReine works on a copy and AppliqueReine
        // skips a refused result.
        if (!LitNumero(texte, n))
            return Refus(QStringLiteral("Numéro incorrect \"") + texte.trimmed() + QLatin1Char('"'));
        bloc[mot] = n;
    }
    const TJourDate naissance = DateOuRien(s.naissance);
    if (naissance != 0) {
        bloc[RnNaissance] = naissance;
        bloc[RnDrapeaux] = quint16(s.anticiper ? bloc[RnDrapeaux] | RnAnticipe : bloc[RnDrapeaux] & ~RnAnticipe);
        // With a birth date the state comes from IndexMarquage, using the anticipate flag and the
        // blank setting; without one it becomes EtatInconnu.
        bloc[RnEtat] = quint16(IndexMarquage(naissance, s.anticiper, s.blanc));
    } else {
        bloc[RnNaissance] = 0;
        bloc[RnEtat] = EtatInconnu;
    }
    // An empty string means accepted.
    return {};
}

TValidationReine ValideReine(const TSaisieReine& s, const TFigure& ruche)
{
    TValidationReine r;
    // Everything starts from the hive's current values, so fields that a state does not set keep
    // what the hive had.
    r.bloc = ruche.BlocReine;
    r.attribRn = ruche.attribRn;
    r.raceReine = ruche.RaceReine;
    const TJourDate naissance = DateOuRien(s.naissance);
    const TJourDate marquage = DateOuRien(s.marquage);
    auto& b = r.bloc;
    switch (s.colonie) {
    case ColonieAvecReine: {
        // Marking earlier than birth is refused only when both dates are set.
        if (naissance != 0 && marquage != 0 && marquage < naissance) {
            r.refus = Refus(QStringLiteral("Marquage antérieur à la naissance"));
            return r;
        }
        quint16 numero = Aucun;
        // The queen number is checked before Save01, so a wrong number is refused before any other
        // field reaches the copy.
        if (!LitNumero(s.numero, numero)) {
            r.refus = Refus(QStringLiteral("Numéro incorrect \"") + s.numero.trimmed()
                            + QStringLiteral("\"\r\rLe numéro de la reine doit être un\r")
                            + QStringLiteral("nombre entier compris entre 1 et 65535"));
            return r;
        }
        r.refus = Save01(s, b, r.raceReine, r.avertissements);
        if (!r.refus.isEmpty())
            return r;
        // Save01 set EtatInconnu for a missing birth date; a present queen without one gets
        // EtatSansNaissance instead.
        if (naissance == 0)
            b[RnEtat] = EtatSansNaissance;
        b[RnDrapeaux] = quint16(s.vierge ? b[RnDrapeaux] | RnVierge : b[RnDrapeaux] & ~RnVierge);
        // A stored 0 counts as no number, so an empty field over a stored 0 is not a change; a
        // stored 12 with 15 typed sets numeroChange.
        const quint16 avant = ruche.BlocReine[RnNumero] == 0 ? Aucun : ruche.BlocReine[RnNumero];
        r.numeroChange = numero != avant;
        b[RnNumero] = numero;
        r.attribRn = s.commentaires + QLatin1Char('`') + s.pedigree;
        break;
    }
    case ColonieCellule:
        if (marquage != 0) {
            r.refus = Refus(QStringLiteral("Une cellule royale ne peut être marquée"));
            return r;
        }
        r.refus = Save01(s, b, r.raceReine, r.avertissements);
        if (!r.refus.isEmpty())
            return r;
        b[RnEtat] = EtatCellule;
        break;
    case ColonieOrpheline:
        // With eggs seen a birth date is allowed but a marking date is not; a plain orphan or
        // drone-laying colony takes neither.
        if (s.oeufs) {
            if (marquage != 0) {
                r.refus = Refus(QStringLiteral("Date de marquage superflue"));
                return r;
            }
            b[RnEtat] = EtatOeufs;
        } else {
            if (naissance != 0 || marquage != 0) {
                r.refus = Refus(QStringLiteral("Date(s) superflue(s)"));
                return r;
            }
            b[RnEtat] = EtatOrpheline;
        }
        break;
    case ColonieBourdonneuse:
        if (naissance != 0 || marquage != 0) {
            r.refus = Refus(QStringLiteral("Date(s) superflue(s)"));
            return r;
        }
        b[RnEtat] = EtatBourdonneuse;
        break;
    default:
        break;
    }
    // Every accepted state writes both dates, as 0 when absent.
    b[RnNaissance] = naissance;
    b[RnMarquage] = marquage;
    return r;
}

void AppliqueReine(TFigure& ruche, const TValidationReine& v)
{
    // A refused validation leaves the hive untouched.
    if (!v.refus.isEmpty())
        return;
    ruche.BlocReine = v.bloc;
    ruche.attribRn = v.attribRn;
    ruche.RaceReine = v.raceReine;
}

// ---- Strain hive, heredity, pedigree ---------------------------------------------

QString GetSoucheName(const std::array<quint16, 12>& bloc)
{
    const int lettre = bloc[RnLettreSouche];
    const int numero = bloc[RnNumeroSouche];
    // The letter must be A-Z and the number 1-999: 'B' with 12 gives "B12"; anything else gives an
    // empty name.
    if (lettre < 'A' || lettre > 'Z' || numero < 1 || numero > 999)
        return {};
    return QChar(lettre) + QString::number(numero);
}

bool SetSoucheNum(const QString& nom, std::array<quint16, 12>& bloc)
{
    // Both words are cleared first, so an empty or refused name leaves no strain.
    bloc[RnLettreSouche] = 0;
    bloc[RnNumeroSouche] = 0;
    const QString t = nom.trimmed().toUpper();
    if (t.isEmpty())
        return true;
    static const QRegularExpression forme(QStringLiteral("^([A-Z])([0-9]{1,3})$"));
    const QRegularExpressionMatch m = forme.match(t);
    // Input is trimmed and upper-cased, so " b7 " is stored as B7; "B0" and "B1234" are refused.
    if (!m.hasMatch() || m.captured(2).toInt() < 1)
        return false;
    bloc[RnLettreSouche] = t.at(0).unicode();
    bloc[RnNumeroSouche] = quint16(m.captured(2).toInt());
    return true;
}

QString Heredite(const QString& ancetre, const QString& souche, const QString& numero)
{
    auto texte = [](const QString& t) {
        bool ok = false;
        const uint n = t.trimmed().toUInt(&ok);
        // Each part outside 1-65534 becomes "?": "12", "" and "7" give "12-?-7".
        return ok && n >= 1 && n <= 65534 ? QString::number(n) : QStringLiteral("?");
    };
    return texte(ancetre) + QLatin1Char('-') + texte(souche) + QLatin1Char('-') + texte(numero);
}

QString PedigreeParDefaut(int race, TJourDate naissance, int numero)
{
    QString p;
    // Three race indexes get a letter prefix; any other race starts with no letter.
    if (race == 0 || race == 22)
        p = QStringLiteral("H");
    else if (race == 1)
        p = QStringLiteral("B");
    else if (race == 11)
        p = QStringLiteral("N");
    naissance &= 0x7FFF;
    if (DateValide(naissance)) {
        // The date shifted right by 9 is the year past 2000, as AjouteVenteReine also reads it,
        // printed on two digits. Race 0, born in 2023, numbered 15 gives "H2315"; year and number
        // appear only with a valid birth date.
        p += QStringLiteral("%1").arg(naissance >> 9, 2, 10, QLatin1Char('0'));
        if (numero >= 1 && numero <= 65534)
            p += QString::number(numero);
    }
    return p;
}

// ---- "Chercher" ---------------------------------------------------------------------------

TRechercheReine Chercher(const TFigure& ruche, const TSaisieReine& s)
{
    TRechercheReine r;
    r.naissance = DateOuRien(s.naissance);
    r.marquage = DateOuRien(s.marquage);
    r.numero = s.numero.trimmed();
    bool marquageVu = false;
    bool numeroVu = !r.numero.isEmpty();
    bool naissanceVue = r.naissance != 0;
    bool naissanceTrouvee = false, marquageTrouve = false, numeroTrouve = false;
    const auto& visites = ruche.Visites.Items;
    // Visits are read newest first, and those without a valid date are skipped.
    for (qsizetype i = visites.size() - 1; i >= 0; --i) {
        const TVisData& v = visites.at(i);
        const TJourDate date = JourDeVisite(v);
        if (!DateValide(date))
            continue;
        const int reine = LitChamp(v, CvReine, 0);
        if (reine & (ReineMarquee | ReineNumerotee)) {
            // The newest visit gives the date; an older one only fills a
            // date still missing.
            if (!marquageVu || r.marquage == 0) {
                // Because marquageVu starts false, the newest marked visit replaces even a marking
                // date typed in the form.
                r.marquage = date;
                marquageTrouve = true;
            }
            marquageVu = true;
            // A number is taken from the newest numbered visit only when the form had none.
            if ((reine & ReineNumerotee) && !numeroVu) {
                const int n = LitChamp(v, CvNumeroReine, 0);
                if (n >= 1 && n <= 65535) {
                    r.numero = QString::number(n);
                    numeroVu = numeroTrouve = true;
                }
            }
        }
        // Birth is estimated 21 days before the newest introduction or replacement, and only when
        // the form gave no birth date.
        if ((reine & (ReineIntroduite | ReineRemplacee)) && !naissanceVue) {
            TJourDate n = date;
            AjouteJours(n, -21);
            if (DateValide(n)) {
                r.naissance = n;
                naissanceVue = naissanceTrouvee = true;
            }
        }
    }
    // Only what came from the visits is listed; an empty list makes TexteRecherche say the history
    // tells nothing.
    if (naissanceTrouvee)
        r.lignes << QStringLiteral(" - une date de naissance approximative");
    if (marquageTrouve)
        r.lignes << QStringLiteral(" - une date de marquage");
    if (numeroTrouve)
        r.lignes << QStringLiteral(" - une numérotation");
    return r;
}

QString TexteRecherche(const QString& ruche, const QStringList& lignes)
{
    if (lignes.isEmpty())
        return QStringLiteral("L'historique de ") + ruche + QStringLiteral(" ne dit rien de sa reine");
    return QStringLiteral("L'historique de ") + ruche + QStringLiteral(" a permis de lui trouver:\r") + lignes.join(QLatin1Char('\r'));
}

// ---- Queen numbers in use ----------------------------------------------------------------

std::optional<TNumeroUtilise> findByNum(quint16 numero, const QList<TOBox*>& ouverts, const TFigure* sauf)
{
    // 0 and 65535 mean no number and are never looked up.
    if (numero == 0 || numero == Aucun)
        return std::nullopt;
    TrrList w(ouverts);
    // Open apiaries are searched first, skipping the hive being edited; a match is named by its
    // apiary from the list's names.
    for (TOBox* b = w.First(true); b; b = w.Next())
        for (const TFigure* F : b->Ruches.Items)
            if (F != sauf && F->BlocReine[RnNumero] == numero)
                return TNumeroUtilise{w.sListe.value(w.iRR), F->NomR};
    TOBox lecteur;
    // Then every hive file of the Camion and Cave folders is read, and the first match wins.
    for (const QString& dossier : {CheminCamion(), CheminCave()}) {
        for (const QString& f : FichiersRue(dossier)) {
            const std::unique_ptr<TFigure> F = LitRue(f, lecteur);
            if (F && F->BlocReine[RnNumero] == numero)
                return TNumeroUtilise{dossier == CheminCamion() ? QStringLiteral("Camion") : QStringLiteral("Cave"),
                                      F->NomR};
        }
    }
    return std::nullopt;
}

QString TexteNumeroUtilise(quint16 numero, const std::optional<TNumeroUtilise>& u)
{
    if (u)
        return QStringLiteral("Le numéro ") + QString::number(numero) + QStringLiteral(" est aussi utilisé pour la reine de ")
               + u->ruche + QLatin1Char('.');
    return QStringLiteral("Le numéro ") + QString::number(numero) + QStringLiteral(" n'est pas utilisé ailleurs");
}

// ---- Clearing and selling ----------------------------------------------------------------

void EffaceReine(TFigure& ruche)
{
    // Every word from RnNaissance through RnRace becomes 65535, none.
    for (int i = RnNaissance; i <= RnRace; ++i)
        ruche.BlocReine[i] = Aucun;
    // No rearing: a rearing mark of 65535 would read as one to come.
    ruche.BlocReine[RnElevage] = 0;
    ruche.attribRn.clear();
    ruche.RaceReine.clear();
}

QString QuestionVente(const QString& ruche)
{
    return ruche + QStringLiteral(" sera orpheline.\rContinuer ?");
}

QString LigneVenteReine(const QString& pedigree, const QString& ruche, TJourDate jour)
{
    // Only the first five characters of the date text are kept.
    return QStringLiteral("   Reine ") + pedigree + QStringLiteral(" issue de ") + ruche + QStringLiteral(" vendue le ")
           + DateTexte(jour, 0, QLatin1Char('/'), true).left(5) + QStringLiteral(" à");
}

QString CheminVenteReines()
{
    return RacineDonnees() + QStringLiteral("VenteReines.rtx");
}

bool AjouteVenteReine(const QString& ligne, TJourDate jour)
{
    const QString chemin = CheminVenteReines();
    QStringList lignes;
    QFile lu(chemin);
    if (lu.open(QIODevice::ReadOnly)) {
        // Any line ending is accepted on reading; the empty line after the final ending is dropped
        // so blank lines do not pile up.
        static const QRegularExpression saut(QStringLiteral("\r\n|\n|\r"));
        lignes = Cp1252::Decode(lu.readAll()).split(saut);
        lu.close();
        if (!lignes.isEmpty() && lignes.last().isEmpty())
            lignes.removeLast();
    } else {
        // A new log starts with a tabbed title line and a blank line.
        lignes << QLatin1Char('\t') + TS().NomExploitation + QStringLiteral(" - Vente des reines") << QString();
    }
    // The year heading comes from the date's year, jour >> 9 past 2000, and is added only when no
    // line contains it yet.
    const QString annee = CouleurAnneeTexte(2000 + (jour >> 9));
    bool anneePresente = false;
    for (const QString& l : lignes)
        anneePresente |= l.contains(annee);
    if (!anneePresente)
        lignes << annee;
    lignes << ligne;
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    // QSaveFile replaces the log only on commit, so a failed write leaves the old log; the result
    // is false when opening or commit fails.
    QSaveFile f(chemin);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(Cp1252::Encode(lignes.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    return f.commit();
}

// ---- Comments ---------------------------------------------------------------------------------

const QList<std::pair<QString, QStringList>>& ExemplesCommentaires()
{
    static const QList<std::pair<QString, QStringList>> l{
        {QStringLiteral("Source"),
         {QStringLiteral("Achetée à"), QStringLiteral("Issue de la ruche"), QStringLiteral("Issue d'un remèrage naturel"),
          QStringLiteral("Issue d'un essaim naturel")}},
        {QStringLiteral("Comportement"), {QStringLiteral("Passe les grilles à reine"), QStringLiteral("N'a jamais été vue")}},
        {QStringLiteral("Encagement"), {QStringLiteral("Encagée le "), QStringLiteral("Libérée le ")}},
        {QStringLiteral("Aspect"),
         {QStringLiteral("Marquée plusieurs fois"), QStringLiteral("Petite"), QStringLiteral("Grosse")}}};
    return l;
}

QString AjouteExemple(const QString& commentaires, const QString& exemple)
{
    const QString ligne = exemple + QLatin1Char('.');
    static const QRegularExpression saut(QStringLiteral("\r\n|\n|\r"));
    // An example already present as a whole line is not added again; otherwise it goes on a new
    // line, ending with a period.
    if (commentaires.split(saut).contains(ligne))
        return commentaires;
    if (commentaires.isEmpty())
        return ligne;
    return commentaires + QLatin1Char('\n') + ligne;
}

QString CommentairesParDefaut()
{
    return QStringLiteral("Commentaires sur la reine\nClic droit pour exemples");
}
