/*
 * Turns the phone's visit code into visit inputs, one per hive, then stores them in the apiary as
 * a single step that can be taken back. DecodeCodeTelephone reads the code through a Lecteur,
 * which skips control characters and reads numbers and backquote-ended texts. Each letter sets one
 * field of the visit being built in an EnCours. "U" closes the previous visit through Termine and
 * opens the next one, and "}" closes the last visit and marks the result ok.
 * StockeVisitesTelephone then encodes and saves each decoded visit on one date, undoing back to
 * its mark if any step fails. DateTelephone turns the phone's dd/mm/yyyy text into a day.
 */
#include "phone/CodeTelephone.h"

#include "core/Dialogue.h"
#include "model/Figure.h"
#include "model/OBox.h"
#include "model/Vocabulaires.h"
#include "visits/Catalogue.h"
#include "visits/ListesVisite.h"
#include "visits/PlansCadres.h"
#include "visits/Validation.h"

namespace {

// Cap on letters, not value characters, taken from one code; reaching it before any "}" ends in
// the unrecognised-code error.
constexpr int MaxLettres = 2000;
// Plan slots per visit: "J" uses 0-7 for bodies and 8 upward for supers.
constexpr int NbPlans = 16;

const QString ImpossibleDeContinuer = QStringLiteral("\r\rImpossible de continuer");

// isDigit alone also accepts non-ASCII decimal digits, so the code point test keeps numbers to
// 0-9.
bool Chiffre(QChar c) { return c.isDigit() && c.unicode() < 128; }
bool DeNombre(QChar c) { return Chiffre(c) || c == u',' || c == u'.'; }

// Reads the code one character at a time, skipping the control
// characters a mail or a phone may insert.
class Lecteur {
public:
    explicit Lecteur(const QString& code) : m_code(code) {}

    // Every accessor skips control characters first, so a CR or LF inserted anywhere, even inside
    // a number, never reaches the parser.
    bool fini() { saute(); return m_p >= m_code.size(); }
    QChar prend() { saute(); return m_p < m_code.size() ? m_code.at(m_p++) : QChar(); }
    QChar voit() { saute(); return m_p < m_code.size() ? m_code.at(m_p) : QChar(); }

    // The run of digits, "," and ".".
    QString suite()
    {
        QString s;
        while (!fini() && DeNombre(voit()))
            s += prend();
        return s;
    }
    // Only the digits before the first "," or "." count; -1 without any.
    int entier()
    {
        // The whole run is consumed even when only part of it is used. For example, "12,5" gives
        // 12, and ",5" gives -1 with nothing left to misread.
        const QString s = suite();
        QString chiffres;
        for (QChar c : s) {
            if (!Chiffre(c))
                break;
            chiffres += c;
        }
        if (chiffres.isEmpty())
            return -1;
        bool ok = false;
        // Nine digits always fit in an int. A longer run such as "1234567890" gives 123456789.
        const int n = chiffres.left(9).toInt(&ok);
        return ok ? n : -1;
    }
    // The run with its first "." turned into ",".
    QString nombre()
    {
        QString s = suite();
        // Only the first dot changes: "1.5" becomes "1,5", and "1.2.3" becomes "1,2.3".
        const int i = s.indexOf(u'.');
        if (i >= 0)
            s[i] = u',';
        return s;
    }
    // Up to the next backquote, which is consumed; a "}" ends the text too
    // but stays, so that the end of the code is still seen.
    QString texte()
    {
        QString s;
        while (!fini()) {
            const QChar c = voit();
            if (c == u'}')
                break;
            prend();
            if (c == u'`')
                break;
            // These two marker characters are dropped from the text and never end it.
            if (c != u'~' && c != u'²')
                s += c;
        }
        return s;
    }

private:
    void saute()
    {
        // Everything below a space counts as a control character, including tab, CR and LF.
        while (m_p < m_code.size() && m_code.at(m_p).unicode() < 32)
            ++m_p;
    }
    // Held by reference, so the string given to the constructor must outlive the reader.
    // DecodeCodeTelephone passes its own code argument.
    const QString& m_code;
    int m_p = 0;
};

// A list item in range, else the value kept.
int Item(int n, int taille, int garde) { return n >= 0 && n < taille ? n : garde; }
// Adds bit n to the flags already held, so repeated letters accumulate. For example, n = 2 with
// garde 1 gives 5. An out-of-range n leaves garde unchanged.
int Drapeau(int n, int taille, int garde) { return n >= 0 && n < taille ? (garde | (1 << n)) : garde; }

// Exact, case-sensitive match on the hive name; the first match wins.
const TFigure* RucheNommee(const TOBox& box, const QString& nom)
{
    for (const TFigure* f : box.Ruches.Items)
        if (f->NomR == nom)
            return f;
    return nullptr;
}

// The visit being built. A null ruche means no "U" has been read yet.
struct EnCours {
    const TFigure* ruche = nullptr;
    TVisiteTelephone visite;
    QStringList plans;
    QStringList remarques;
};

// Adds the visit to the result and resets the state. When no hive has been opened, it neither adds
// nor resets.
void Termine(EnCours& e, TDecodageTelephone& d)
{
    if (!e.ruche)
        return;
    VisitInput& in = e.visite.Saisie;
    if (!e.remarques.isEmpty())
        in.Remarques = e.remarques.join(QStringLiteral("\r\n"));
    // A plan is kept when any of its lines holds something valid.
    QStringList plans = e.plans;
    // The sixteen slots are tested together as one string, so they are either all kept or all
    // cleared.
    if (PlanValide(PlansToStr(plans)))
        in.Plans = plans;
    else
        in.Plans.clear();
    d.visites << e.visite;
    e = EnCours();
}

} // namespace

// Day, month and year are read at positions 0-1, 3-4 and 6-9. "15/06/2025" gives QDate(2025, 6,
// 15), while "31/02/2025", a wrong length or a year outside 2000-2127 gives 0.
TJourDate DateTelephone(const QString& texte)
{
    const QString t = texte.trimmed();
    if (t.size() != 10 || t.at(2) != u'/' || t.at(5) != u'/')
        return 0;
    bool j = false, m = false, a = false;
    const QDate q(t.mid(6, 4).toInt(&a), t.mid(3, 2).toInt(&m), t.mid(0, 2).toInt(&j));
    if (!j || !m || !a || !q.isValid() || q.year() < 2000 || q.year() > 2127)
        return 0;
    return DateVersJour(q);
}

// The result is ok only after a "}". Every failure clears the visits already decoded, so a caller
// storing them gets nothing partial. Warnings may accumulate even when the result is ok.
TDecodageTelephone DecodeCodeTelephone(const QString& code, const TOBox& box)
{
    TDecodageTelephone d;
    Lecteur l(code);
    EnCours e;
    int lettres = 0;
    // Sized to NbPlans, so any index the "J" check accepts is within range.
    auto plansVides = [] {
        QStringList p;
        for (int i = 0; i < NbPlans; ++i)
            p << QString();
        return p;
    };
    const int nbRuches = int(box.Ruches.Items.size());
    while (!l.fini() && lettres < MaxLettres) {
        const QChar c = l.prend();
        ++lettres;
        if (c == u'}') {
            Termine(e, d);
            d.ok = true;
            return d;
        }
        // An opening brace is ignored, so the code may be given with or without it.
        if (c == u'{')
            continue;
        if (c == u'U') {
            Termine(e, d);
            // The name runs to the next backquote. An unknown name drops every visit decoded so
            // far.
            const QString nom = l.texte().trimmed();
            const TFigure* f = RucheNommee(box, nom);
            if (!f) {
                d.erreur = QStringLiteral("Ruche \"") + nom + QStringLiteral("\" inconnue") + ImpossibleDeContinuer;
                d.visites.clear();
                return d;
            }
            e.ruche = f;
            e.visite.Ruche = f->NomR;
            e.plans = plansVides();
            continue;
        }
        // Values read before any hive are read and dropped.
        VisitInput poubelle;
        // A fresh scratch input is used for each letter, so the values read for it are lost.
        VisitInput& in = e.ruche ? e.visite.Saisie : poubelle;
        switch (c.unicode()) {
        case 'A': {
            const int n = l.entier();
            if (n >= 0 && n < ListeMaladies().size()) {
                // Action is reset only when the disease index is valid.
                in.Action = 0;
                in.Maladie = n;
            }
            break;
        }
        case 'B':
        case 'n': in.Grilles = Item(l.entier(), ListeGrilles().size(), in.Grilles); break;
        case 'C': in.Medicament = Item(l.entier(), ListeMedicaments().size(), in.Medicament); break;
        case 'D': { const int n = l.entier(); if (n >= 0) in.Varroas = QString::number(n); break; }
        case 'E': { const int n = l.entier(); if (n >= 0) in.JoursVarroa = QString::number(n); break; }
        case 'F': e.remarques << l.texte(); break;
        case 'G': in.Amorce = true; break;
        case 'H': {
            const int h = l.entier();
            int item = -1;
            // Phone numbers are mapped to list items. For example, 1 gives 0, 2 gives 6, 3 gives
            // 7, 5-8 stay as they are, and 12 gives 2. Other values, such as 4 or 9, give -1, so
            // Hausses is kept.
            if (h == 1) item = 0;
            else if (h == 2) item = 6;
            else if (h == 3) item = 7;
            else if (h >= 5 && h <= 8) item = h;
            else if (h >= 11 && h <= 14) item = h - 10;
            in.Hausses = Item(item, ListeHaussesVisite().size(), in.Hausses);
            break;
        }
        case 'I': in.Dose = l.nombre(); break;
        case 'J': {
            const int n = l.entier();
            // Both the number and the text are read even without a hive, so the plan text is never
            // taken for letters.
            const QString plan = l.texte();
            if (!e.ruche)
                break;
            const auto comptes = CompteActuel(*e.ruche);
            const bool corps = n >= 0 && n < 8;
            // A body index must be below the hive's body count. A super index must lie from 8 to 7
            // + supers and below 16. With two supers, 9 is the second super; 10 is refused and
            // reported as "La hausse 3".
            const bool valide = corps ? n < comptes[EcCorps] : (n >= 8 && n <= 7 + comptes[EcHausses] && n < NbPlans);
            if (!valide) {
                const QString msg = QStringLiteral("Plan de ruche de ") + e.ruche->NomR + QStringLiteral(":\r\r")
                                    + (corps || n < 0 ? QStringLiteral("Le corps") : QStringLiteral("La hausse"))
                                    + QLatin1Char(' ') + QString::number(corps || n < 0 ? n + 1 : n - 7)
                                    + QStringLiteral("n'existe pas..\r\r") + QStringLiteral("Impossible d'affecter son plan.");
                d.avertissements << msg;
                break;
            }
            e.plans[n] = plan;
            break;
        }
        case 'K': in.TailleEssaim = Item(l.entier(), ListeTailleEssaim().size(), in.TailleEssaim); break;
        case 'L': in.SorteEssaim = Item(l.entier(), ListeSorteEssaim().size(), in.SorteEssaim); break;
        case 'M': in.ProvenanceEssaim = Item(l.entier(), ListeProvenanceEssaim().size(), in.ProvenanceEssaim); break;
        case 'N': {
            const int n = l.entier();
            // An index into the apiary's hive list, stored as that hive's name.
            if (n >= 0 && n < nbRuches)
                in.RucheEssaim = box.Ruches.Items.at(n)->NomR;
            break;
        }
        case 'O': in.Jambage = true; break;
        case 'R': { const int n = l.entier(); if (n >= 0) in.GeleeRoyale = QString::number(n); break; }
        // Item with 13 accepts only 0-12 here, as in the other frame counts.
        case 'S': in.CadresOccupes = Item(l.entier(), 13, in.CadresOccupes); break;
        case 'a': in.Couvain = Drapeau(l.entier(), ListeCouvain().size(), in.Couvain); break;
        case 'b': { const int n = l.entier(); if (n >= 0) in.Temperature = QString::number(n); break; }
        case 'c': in.Reine = Drapeau(l.entier(), ListeReine().size(), in.Reine); break;
        // Only 1-65534 is accepted, so 0 leaves the number unchanged.
        case 'd': { const int n = l.entier(); if (n > 0 && n < 65535) in.NumeroReine = QString::number(n); break; }
        case 'e': in.Population = Item(l.entier(), ListePopulation().size(), in.Population); break;
        case 'f': in.Comportement = Item(l.entier(), ListeComportement().size(), in.Comportement); break;
        case 'g': in.Mortes = Drapeau(l.entier(), ListeAbeillesMortes().size(), in.Mortes); break;
        case 'h': in.Poids = l.nombre(); break;
        case 'i': in.Mouvement = Item(l.entier(), ListeMouvements().size(), in.Mouvement); break;
        case 'j': in.Corps = Item(l.entier(), ListeCorps().size(), in.Corps); break;
        case 'k': in.Miel = l.nombre(); break;
        case 'l': { const int n = l.entier(); if (n >= 0) in.Pollen = QString::number(n); break; }
        case 'm': { const int n = l.entier(); if (n >= 0) in.Propolis = QString::number(n); break; }
        case 'o': in.PartitionDroite = Item(l.entier(), ListePartitionDroite().size(), in.PartitionDroite); break;
        case 'p': in.PartitionGauche = Item(l.entier(), ListePartitionGauche().size(), in.PartitionGauche); break;
        case 'q': in.CireGaufree = Item(l.entier(), 13, in.CireGaufree); break;
        case 'r': in.Construits = Item(l.entier(), 13, in.Construits); break;
        case 's': in.CouvainVu = Item(l.entier(), ListeCadresCouvain().size(), in.CouvainVu); break;
        case 't': in.CouvainAjout = Item(l.entier(), 13, in.CouvainAjout); break;
        case 'u': in.CouvainEnleve = Item(l.entier(), 13, in.CouvainEnleve); break;
        case 'v': in.ProvisionVue = Item(l.entier(), ListeCadresProvision().size(), in.ProvisionVue); break;
        case 'w': in.ProvisionAjout = Item(l.entier(), 13, in.ProvisionAjout); break;
        case 'x': in.ProvisionEnleve = Item(l.entier(), 13, in.ProvisionEnleve); break;
        case 'y': in.Nourriture = l.nombre(); break;
        case 'z': in.SorteNourriture = Item(l.entier(), ListeNourritures().size(), in.SorteNourriture); break;
        default:
            // No meaning: skipped with its digits.
            l.suite();
            break;
        }
    }
    // Reached when the code runs out, or MaxLettres letters have been read, before any "}".
    d.visites.clear();
    d.erreur = QStringLiteral("Elément de code non reconnu") + ImpossibleDeContinuer;
    return d;
}

// Needs an ok decoding and a valid date before anything is touched.
TStockageTelephone StockeVisitesTelephone(TOBox& box, const TDecodageTelephone& d, TJourDate date, int options)
{
    TStockageTelephone r;
    if (!d.ok) {
        r.erreur = d.erreur;
        return r;
    }
    if (!DateValide(date)) {
        r.erreur = QStringLiteral("Date de visite invalide : ") + DateTexte(date);
        return r;
    }
    // Everything the import changes can be taken back at once.
    box.Do();
    // marque is the undo position just below the one Do() leaves. toutReprendre steps back to it,
    // stopping early at position 0 or when an Undo fails.
    const int marque = box.iUndo() - 1;
    auto toutReprendre = [&box, marque] {
        while (box.iUndo() > marque && box.iUndo() > 0)
            if (!box.Undo())
                break;
    };
    for (const TVisiteTelephone& vt : d.visites) {
        TFigure* f = nullptr;
        // Without a break the last hive with that name wins, whereas RucheNommee returns the
        // first.
        for (TFigure* g : box.Ruches.Items)
            if (g->NomR == vt.Ruche)
                f = g;
        if (!f) {
            toutReprendre();
            r.ruches.clear();
            r.erreur = QStringLiteral("Ruche \"") + vt.Ruche + QStringLiteral("\" inconnue") + ImpossibleDeContinuer;
            return r;
        }
        const ActionDate a = SecuDate(*f, date);
        // Only a free day or an overwrite is accepted; any other answer abandons the whole import.
        if (a != ActionDate::Libre && a != ActionDate::Ecraser) {
            toutReprendre();
            r.ruches.clear();
            r.erreur = QStringLiteral("Visite de ") + f->NomR + QStringLiteral(" non enregistrée.");
            return r;
        }
        VisitInput in = vt.Saisie;
        in.Date = date;
        TSessionVisite s;
        s.Box = &box;
        s.Ruche = f;
        s.Mode = u'e';
        s.Origine.Clear(true);
        s.Visite.Clear(true);
        const TResultatEncodage enc = Encode(in, s.Visite, f->NomR);
        // The day is written into the encoded record after Encode, so it is set whatever Encode
        // put there.
        s.Visite.VisData.dw[0] = date;
        AjusteTexteVisite(s.Visite);
        s.RetraitMiel = enc.RetraitMiel;
        // The counts are taken before saving, for the saving step to compare against.
        s.Avant = CompteActuel(*f);
        const TResultatSauvegarde res = Enregistre(s);
        if (res.etat == Sauvegarde::Refusee) {
            toutReprendre();
            r.ruches.clear();
            r.erreur = QStringLiteral("Visite de ") + f->NomR + QStringLiteral(" non enregistrée.");
            return r;
        }
        // An empty save neither fails nor counts as a hive that received a visit.
        if (res.etat != Sauvegarde::Vide)
            r.ruches << f->NomR;
    }
    // Confirmation comes after every save, so a "no" undoes visits already stored.
    if ((options & OptAvertir)
        && Ui().Message(MsgQuestion, QStringLiteral("Enregistrer cette visite du rucher \"") + box.Nom + QStringLiteral("\" ?"))
               != RepOui) {
        toutReprendre();
        r.ruches.clear();
        r.erreur = QStringLiteral("Visite abandonnée");
        return r;
    }
    // The apiary is marked modified only on full success.
    box.Modified = true;
    r.ok = true;
    return r;
}
