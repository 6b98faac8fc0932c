/*
 * Reads the visit code of a message: the text between "{" and the closing "}" (or "`}"). The code
 * is a sequence of one-letter commands, each followed by its value. LitMessage walks the code with
 * Lecteur, fills a TVisite field by field and collects the hive names in "[...]" into groups. Each
 * group takes the visit read after its list, up to the next list or the closing brace. Questions
 * go through Ui(). A corrected hive name makes LitMessage rewrite the text and read it again from
 * the start. StockeMessage then adds each group's visit to its hives under one undo step.
 */
#include "exchange/MessageVisite.h"

#include "core/Decimal16.h"
#include "core/Dialogue.h"
#include "core/LectureNombre.h"
#include "model/Figure.h"
#include "model/OBox.h"
#include "visits/Catalogue.h"
#include "visits/ListesVisite.h"
#include "visits/PlansCadres.h"
#include "visits/VisitInput.h"

#include <QRegularExpression>

namespace {

// Only ASCII digits are accepted, since isDigit alone would also take digits of other scripts.
bool DeSuite(QChar c)
{
    return c == u' ' || c == u',' || c == u'.' || c == u'/' || (c.isDigit() && c.unicode() < 128);
}

QString SansReserves(QString s)
{
    s.remove(u'~');
    s.remove(u'²');
    return s;
}

// The end of the code: the first backquote followed by "}", else the first
// "}" after the opening brace; -1 when none.
int FinCode(const QString& t, int debut)
{
    // For "`}", the position of the "}" itself is returned.
    const int a = t.indexOf(QStringLiteral("`}"), debut);
    if (a >= 0)
        return a + 1;
    return t.indexOf(u'}', debut);
}

// A cursor over t from p up to fin, exclusive, that skips control characters (code below 32, such
// as line breaks) before every look, so breaks inside the code are ignored. m_t is a reference, so
// the string must outlive the reader.
class Lecteur {
public:
    Lecteur(const QString& t, int p, int fin) : m_t(t), m_p(p), m_fin(fin) {}
    int pos() { saute(); return m_p; }
    bool fini() { saute(); return m_p >= m_fin; }
    QChar prend() { saute(); return m_p < m_fin ? m_t.at(m_p++) : QChar(); }
    QChar voit() { saute(); return m_p < m_fin ? m_t.at(m_p) : QChar(); }
    // The character right after the command, then blanks, commas, points,
    // slashes and digits.
    QString suite()
    {
        QString s;
        if (fini())
            return s;
        // The first character is taken whatever it is. After "b" in "b12/03/24s2", the value is
        // "12/03/24", and reading stops at "s".
        s += prend();
        while (!fini() && DeSuite(voit()))
            s += prend();
        return s;
    }
    // A value with a point gives 0, and so does a negative result.
    int entier()
    {
        const QString s = suite();
        if (s.contains(u'.'))
            return 0;
        const qint32 n = TexteVersNombre(s.trimmed());
        return n < 0 ? 0 : n;
    }
    // Sets the bit for each number in a list separated by spaces or commas. Only the first eight
    // words count, and numbers outside 0 to bits-1 are dropped. With bits 8, "0,3 5" gives 1 + 8 +
    // 32 = 41.
    int drapeaux(int bits)
    {
        static const QRegularExpression sep(QStringLiteral("[ ,]+"));
        int v = 0;
        const QStringList mots = suite().split(sep, Qt::SkipEmptyParts);
        for (int i = 0; i < mots.size() && i < 8; ++i) {
            bool ok = false;
            const int n = mots.at(i).toInt(&ok);
            if (ok && n >= 0 && n < bits)
                v |= 1 << n;
        }
        return v;
    }
    // Takes everything up to a backquote or "}", which is consumed. A text that ends the code must
    // therefore be closed by a backquote before the "}"; otherwise the closing brace is used up
    // and the reading ends with "Fin de synthèse non trouvée".
    QString texte()
    {
        QString s;
        while (!fini()) {
            const QChar c = prend();
            if (c == u'`' || c == u'}')
                break;
            s += c;
        }
        return s;
    }

private:
    void saute()
    {
        while (m_p < m_fin && m_t.at(m_p).unicode() < 32)
            ++m_p;
    }
    const QString& m_t;
    int m_p;
    int m_fin;
};

// Linear search on the exact name; the first match wins.
TFigure* RucheNommee(TOBox& box, const QString& nom)
{
    for (TFigure* f : box.Ruches.Items)
        if (f->NomR == nom)
            return f;
    return nullptr;
}

// Works on a copy and clears the groups, so a refused message has nothing to store.
TMessageVisite Refus(TMessageVisite m, const QString& erreur)
{
    m.ok = false;
    m.erreur = erreur;
    m.groupes.clear();
    return m;
}

} // namespace

// Trailing spaces, commas and points are dropped, then the rest is split into day/month/year, and
// a two-digit year gets "20" in front. "12/03/24," gives 12 March 2024. Any other shape, a
// three-digit year or an impossible date gives 0.
TJourDate DateMessage(const QString& run)
{
    QString s = run;
    while (!s.isEmpty() && (s.back() == u' ' || s.back() == u',' || s.back() == u'.'))
        s.chop(1);
    const QStringList parts = s.split(u'/');
    if (parts.size() != 3)
        return 0;
    QString an = parts.at(2);
    if (an.size() == 2)
        an.prepend(QStringLiteral("20"));
    bool j = false, mo = false, a = false;
    const QDate d(an.toInt(&a), parts.at(1).toInt(&mo), parts.at(0).toInt(&j));
    if (!j || !mo || !a || an.size() != 4 || !d.isValid())
        return 0;
    return DateVersJour(d);
}

// Quick checks before any reading: the length, a first "{" not preceded by a backquote, an end,
// and a "b" between them.
QString VerifieMessage(const QString& t)
{
    if (t.size() > MaxMessage)
        return QStringLiteral("Message trop long");
    const int ouv = t.indexOf(u'{');
    if (ouv < 0 || (ouv > 0 && t.at(ouv - 1) == u'`'))
        return QStringLiteral("Début de synthèse non trouvé");
    const int fin = FinCode(t, ouv);
    if (fin < 0)
        return QStringLiteral("Fin de synthèse non trouvée");
    // Any "b" in that range counts, even one inside a text; the date itself is checked when it is
    // read.
    if (t.indexOf(u'b', ouv) < 0 || t.indexOf(u'b', ouv) > fin)
        return QStringLiteral("Date non trouvée");
    return {};
}

TMessageVisite LitMessage(const QString& texte, TOBox* courant, const TOuvreRucher& ouvre, bool* rrDif)
{
    TMessageVisite m;
    m.texte = texte;
    m.box = courant;
    if (const QString e = VerifieMessage(texte); !e.isEmpty())
        return Refus(m, e);
    if (!courant)
        return Refus(m, QStringLiteral("Rucher inconnu, charger le rucher de destination"));
    const int ouv = texte.indexOf(u'{');
    const int fin = FinCode(texte, ouv);
    m.code = texte.mid(ouv + 1, fin - ouv - 1);
    // The end is fin + 1, so the closing "}" is read and handled as a command.
    Lecteur l(texte, ouv + 1, fin + 1);

    TVisite v;
    v.Clear(true);
    // Starts with every hive of the current apiary; a name moves to utilises the first time a list
    // names it.
    QStringList nonUtilises;
    for (const TFigure* f : courant->Ruches.Items)
        nonUtilises << f->NomR;
    QStringList utilises;
    // The swarm parts are collected until the end, then turned into one sentence; -1 means not
    // given.
    int taille = -1, sorte = -1, provenance = -1;
    QString source;
    QStringList groupe;
    bool enAttente = false;
    // Example: in "[R1 R2]A3[R2]A5}", the second "[" writes the group R1, R2 with A=3. The "}"
    // writes R2 with A=5 and removes R2 from the first group. Groups emptied this way stay in the
    // list with no hives.
    auto ecritGroupe = [&] {
        if (!groupe.isEmpty()) {
            v.VisData.dw[0] = m.date;
            // A later group's visit replaces an earlier one of the same hive.
            for (TGroupeMessage& g : m.groupes)
                for (const QString& n : groupe)
                    g.ruches.removeAll(n);
            m.groupes << TGroupeMessage{groupe, v};
        }
        v.Clear(true);
        groupe.clear();
        enAttente = false;
    };

    while (!l.fini()) {
        const int ici = l.pos();
        const QChar c = l.prend();
        // Writes byte i or word i of the visit data, truncated to 8 or 16 bits.
        auto octet = [&](int i, int n) { v.VisData.db[i] = quint8(n); };
        auto mot = [&](int i, int n) { v.VisData.dw[i] = quint16(n); };
        switch (c.unicode()) {
        case '{': break;
        case '}': {
            // With no list pending, the swarm sentence goes onto the last group written; otherwise
            // it goes onto the visit about to be written.
            const QString phrase = PhraseEssaim(taille, sorte, provenance, source);
            if (!phrase.isEmpty()) {
                if (groupe.isEmpty() && !m.groupes.isEmpty())
                    m.groupes.last().visite.SetToken(u'N', phrase);
                else
                    v.SetToken(u'N', phrase);
            }
            ecritGroupe();
            // A code without a "b" command reaches here with no date and is refused.
            m.ok = m.date != 0;
            if (!m.ok)
                return Refus(m, QStringLiteral("Date non trouvée"));
            return m;
        }
        case 'A': octet(14, l.entier()); break;
        case 'C': octet(13, l.entier()); break;
        case 'D': mot(3, l.entier()); break;
        case 'E': octet(28, l.entier()); break;
        case 'F': v.SetRem(SansReserves(l.texte())); AjusteTexteVisite(v); break;
        case 'G': octet(19, l.entier()); break;
        case 'H': octet(16, l.entier()); break;
        case 'I': mot(7, l.entier()); break;
        case 'J': {
            const QString plan = SansReserves(l.texte());
            // A plan that PlanValide rejects is dropped without a message.
            if (PlanValide(plan)) {
                v.SetToken(u'P', plan);
                AjusteTexteVisite(v);
            }
            break;
        }
        // An index beyond its list is ignored; entier never returns a negative value.
        case 'K': { const int n = l.entier(); if (n < ListeTailleEssaim().size()) taille = n; break; }
        case 'L': { const int n = l.entier(); if (n < ListeSorteEssaim().size()) sorte = n; break; }
        case 'M': { const int n = l.entier(); if (n < ListeProvenanceEssaim().size()) provenance = n; break; }
        case 'N': source = SansReserves(l.suite().trimmed()); break;
        case 'O': octet(20, l.entier()); break;
        case 'P': octet(21, l.entier()); break;
        case 'Q': octet(22, l.entier()); break;
        case 'R': octet(18, l.entier()); break;
        case 'a': {
            QString t = l.texte();
            t.replace(u'_', u' ');
            const int dp = t.indexOf(u':');
            const QString nom = (dp >= 0 ? t.left(dp) : t).trimmed();
            const QString coords = dp >= 0 ? t.mid(dp + 1) : QString();
            // Without rrDif the question is always asked; with it, only while *rrDif is true, and
            // it is cleared after the first apiary command.
            const bool demander = !rrDif || *rrDif;
            if (nom.isEmpty()) {
                if (Ui().Message(MsgQuestion, QStringLiteral("Le nom du rucher n'a pas été transmis\rdans le courrier entrant..\r\rEst-ce bien \"")
                                                  + m.box->Nom + QStringLiteral("\" ?"))
                    != RepOui)
                    return Refus(m, QStringLiteral("Rucher inconnu, charger le rucher de destination"));
            } else if (nom != m.box->Nom) {
                // ouvre may open the named apiary, which then becomes the destination. Its hive
                // names, minus those already used, become the available ones.
                TOBox* autre = ouvre ? ouvre(nom) : nullptr;
                if (autre) {
                    m.box = autre;
                    nonUtilises.clear();
                    for (const TFigure* f : autre->Ruches.Items)
                        if (!utilises.contains(f->NomR))
                            nonUtilises << f->NomR;
                } else if (demander) {
                    if (Ui().Message(MsgQuestion, QStringLiteral("Les noms de ruchers sont différents:\r\"") + nom + QStringLiteral("\" et \"")
                                                      + m.box->Nom + QStringLiteral("\"\r\rContinuer quand-même ?"))
                        != RepOui)
                        return Refus(m, QStringLiteral("Rucher inconnu, charger le rucher de destination"));
                }
            }
            if (rrDif)
                *rrDif = false;
            // The coordinates come as "lat,lon" after the colon, with underscores already turned
            // into spaces. Both must parse and the user must answer yes.
            if (!coords.isEmpty()) {
                const int virg = coords.indexOf(u',');
                const QString lat = (virg >= 0 ? coords.left(virg) : coords).trimmed();
                const QString lon = virg >= 0 ? coords.mid(virg + 1).trimmed() : QString();
                bool okLat = false, okLon = false;
                const float la = lat.toFloat(&okLat), lo = lon.toFloat(&okLon);
                if (okLat && okLon
                    && Ui().Message(MsgQuestion, QStringLiteral("Nouvelles coordonnées de rucher reçues:\rLatitude: ") + lat
                                                     + QStringLiteral(" Longitude: ") + lon + QStringLiteral("\r\r")
                                                     + QStringLiteral("Les actualiser pour le rucher \"") + m.box->Nom
                                                     + QStringLiteral("\" ?"))
                           == RepOui) {
                    m.coordonnees = true;
                    m.latitude = la;
                    m.longitude = lo;
                }
            }
            break;
        }
        case 'b': {
            const QString run = l.suite();
            m.date = DateMessage(run);
            // A date that DateValide refuses stops the reading and quotes the text as read.
            if (!DateValide(m.date))
                return Refus(m, QStringLiteral("Date invalide : ") + run.trimmed());
            break;
        }
        case 'c': mot(1, l.drapeaux(16)); break;
        case 'd': mot(2, l.entier()); break;
        case 'e': octet(25, l.entier()); break;
        case 'f': octet(26, l.entier()); break;
        case 'g': octet(27, l.drapeaux(8)); break;
        case 'h': mot(6, TexteVersDecimal(l.suite().trimmed())); break;
        case 'i': octet(24, l.entier()); break;
        case 'j': octet(15, l.entier()); break;
        case 'k': mot(8, l.entier()); break;
        case 'l': mot(4, l.entier()); break;
        case 'm': mot(5, l.entier()); break;
        case 'n': octet(17, l.entier()); break;
        // "o" and "p" are stored shifted: "p2" writes 3 into byte 0, and "o0" writes 3 into byte
        // 1.
        case 'o': octet(1, l.entier() + 3); break;
        case 'p': octet(0, l.entier() + 1); break;
        case 'q': octet(9, l.entier()); break;
        case 'r': octet(10, l.entier()); break;
        case 's': octet(2, l.entier()); break;
        case 't': octet(3, l.entier()); break;
        case 'u': octet(4, l.entier()); break;
        case 'v': octet(5, l.entier()); break;
        case 'w': octet(6, l.entier()); break;
        case 'x': octet(7, l.entier()); break;
        case 'y': mot(9, l.entier()); break;
        case 'z': octet(12, l.entier()); break;
        case '[': {
            if (enAttente) {
                // The visit read so far belongs to the pending group.
                ecritGroupe();
            }
            // Each name is one suite run: one character followed by digits and separators. "[R12
            // R7]" gives R12 and R7.
            while (!l.fini() && l.voit() != u']') {
                const int debutNom = l.pos();
                const QString nom = l.suite().trimmed();
                // A run of blanks alone gives an empty name; suite has consumed it, so the loop
                // still advances.
                if (nom.isEmpty())
                    continue;
                if (nonUtilises.contains(nom)) {
                    nonUtilises.removeAll(nom);
                    utilises << nom;
                    groupe << nom;
                } else if (utilises.contains(nom)) {
                    if (!groupe.contains(nom))
                        groupe << nom;
                    m.avertissements << QStringLiteral("La visite de ") + nom + QStringLiteral("est trouvée 2 fois..\r\r")
                                            + QStringLiteral("La 2ème occurrence écrasera la 1ère.");
                } else {
                    const int r = Ui().Message(MsgQuestion, QStringLiteral("La ruche ") + nom + QStringLiteral("est introuvable dans ce rucher..\r\r")
                                                                + QStringLiteral("Répondre\r")
                                                                + QStringLiteral("  - OUI pour corriger ce nom de ruche\r")
                                                                + QStringLiteral("  - NON pour ignorer sa visite"));
                    if (r != RepOui) {
                        m.ignorees << nom;
                        continue;
                    }
                    // Offers the unused names, one per line; the answer must be one of them.
                    QString choix = nonUtilises.join(u'\r');
                    if (!Ui().Saisie(choix, QStringLiteral("Corriger le nom de ") + nom) || !nonUtilises.contains(choix.trimmed())) {
                        m.ignorees << nom;
                        continue;
                    }
                    // The name is replaced where it was read, and the whole
                    // text read again.
                    QString corrige = texte;
                    // Replaces exactly the characters read for the name, from its start to the
                    // current position.
                    const int longueur = l.pos() - debutNom;
                    corrige.replace(debutNom, longueur, choix.trimmed());
                    // The reading starts over on the corrected text, and its result carries that
                    // text. Questions already answered can come again, except the one about a
                    // differing apiary name once *rrDif is cleared.
                    return LitMessage(corrige, courant, ouvre, rrDif);
                }
            }
            // Reaching the end inside a list refuses the message.
            if (l.fini())
                return Refus(m, QStringLiteral("Fin de synthèse non trouvée"));
            l.prend(); // "]"
            enAttente = true;
            break;
        }
        default: {
            // Quotes the unknown command with up to two characters before it.
            const QString avant = texte.mid(qMax(0, ici - 2), ici - qMax(0, ici - 2));
            return Refus(m, QStringLiteral("Commande \"") + avant + c + QStringLiteral("\" inconnue"));
        }
        }
    }
    return Refus(m, QStringLiteral("Fin de synthèse non trouvée"));
}

// One Do before any change makes the whole import a single undo step. Hives missing from the box
// are skipped, and a visit that PlaceEnOrdre does not place gives no line. The date joins the
// apiary's visit dates only when at least one visit was stored, but Modified is set in every case
// that gets past the check.
QStringList StockeMessage(TMessageVisite& m)
{
    QStringList lignes;
    if (!m.ok || !m.box)
        return lignes;
    TOBox& box = *m.box;
    box.Do();
    if (m.coordonnees) {
        box.Lat = m.latitude;
        box.Long = m.longitude;
    }
    for (const TGroupeMessage& g : m.groupes)
        for (const QString& nom : g.ruches) {
            TFigure* f = RucheNommee(box, nom);
            if (!f)
                continue;
            TVisite v = g.visite;
            v.VisData.dw[0] = m.date;
            if (f->Visites.PlaceEnOrdre(v) == AucunIndex)
                continue;
            lignes << QStringLiteral("Visite de ") + nom + QStringLiteral(" enregistrée");
        }
    if (!lignes.isEmpty())
        box.DatesVisit.PlaceEnOrdre(m.date);
    box.Modified = true;
    return lignes;
}
