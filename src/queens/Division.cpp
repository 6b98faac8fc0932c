/*
 * Turns the text of a division plan into day offsets counted from the first dated division,
 * gathers the tasks of each offset, and writes them as dated agenda lines. Planificateur walks the
 * lines once. A dated line fixes its offset, records the '+' and '-' marks it meets, and plans its
 * division. PlanifieLigne then scans the lines below for divisions of the colonies just produced
 * and places them joursReine or joursOrpheline days later. PlanifieDivision files each task
 * through Ajoute into m_jours, and EcritAgenda turns that map into text. The first error stops the
 * walk and replaces the agenda.
 */
#include "queens/Division.h"

#include <QDate>
#include <QMap>
#include <QRegularExpression>

const char* const NomDivisionExemple = "Division_1_4.div";
const char* const NomDivisionCourant = "Courant.div";

QList<int> AgesCellules()
{
    // TraitementPossible accepts only the first five of these ages.
    return {2, 3, 4, 5, 6, 10, 11};
}

QStringList ProductionsCellules()
{
    return {QStringLiteral("par greffage"), QStringLiteral("avec une bande d'oeufs"),
            QStringLiteral("avec une bande de jeunes larves")};
}

bool TraitementPossible(int ageCellules)
{
    return ageCellules >= 2 && ageCellules <= 6;
}

int LitJours(const QString& texte, int defaut)
{
    bool ok = false;
    const int n = texte.trimmed().toInt(&ok);
    // For example, " 45 " gives 45, while "-5", "300" or "4.5" give defaut.
    return ok && n >= 0 && n <= 255 ? n : defaut;
}

QString SourceDivisionExemple()
{
    // R1 is emptied ('-') into T1, T2 and T3 on 28 April. T2 keeps the queen ('+') and is divided
    // into T4 30 days later with the default options. The plan gives "1 -> 4".
    return QStringLiteral("28/4 -R1 T1 +T2 T3\r\nT2 T4\r\n");
}

QString SourceDivisionCourant()
{
    return QStringLiteral("* Produire 8 reines depuis miniplus 3 éléments\r\n"
                          "\r\n"
                          "*1ere division de la souche M0 le 15 avril\r\n"
                          "15/4 M0 M1 M2\r\n"
                          "\r\n"
                          "*Les nucs produits sont divisés à leur tour\r\n"
                          "M1 M3 M4\r\n"
                          "M2 M5 M6\r\n"
                          "\r\n"
                          "*La souche M0 est redivisée le 20 mai\r\n"
                          "20/5 M0 M7 M8\r\n");
}

namespace {

QStringList Mots(const QString& l)
{
    // Spaces, tabs and semicolons separate words. Empty pieces are dropped, so a run of separators
    // counts once.
    static const QRegularExpression sep(QStringLiteral("[ \\t;]+"));
    return l.split(sep, Qt::SkipEmptyParts);
}

bool EstDate(TJourDate d)
{
    // Zero stands for no date. Any other day is accepted only if a round trip through QDate gives
    // it back unchanged.
    if (!d)
        return false;
    const QDate q = JourVersDate(d);
    return q.isValid() && DateVersJour(q) == d;
}

class Planificateur {
public:
    // m_o is a reference, so the options must outlive the planner; PlanifieDivisions keeps both
    // inside one call. m_an is the current year as text.
    Planificateur(const TOptionsDivision& o, TJourDate aujourdhui)
        : m_o(o)
        , m_an(QString::number(JourVersDate(aujourdhui).year()))
    {
    }

    TResultatDivision Planifie(const QString& source);

private:
    // Records the mark of a word the first time and gives the bare name.
    QString Marque(const QString& mot)
    {
        if (mot.isEmpty())
            return mot;
        // Only the first character can be a mark. Each name is added once to m_plus or m_moins,
        // and a word without a mark comes back unchanged.
        const QChar c = mot[0];
        if (c != QLatin1Char('+') && c != QLatin1Char('-'))
            return mot;
        const QString nom = mot.mid(1);
        QStringList& liste = c == QLatin1Char('+') ? m_plus : m_moins;
        if (!liste.contains(nom))
            liste << nom;
        return nom;
    }
    void Ajoute(int o, const QString& t)
    {
        // Tasks for one offset are joined with a space. A text equal to the day's whole current
        // text is not added again. Offsets may be negative, for work before the first division.
        const QString texte = t.trimmed();
        auto it = m_jours.find(o);
        if (it == m_jours.end())
            m_jours.insert(o, texte);
        else if (it.value() != texte)
            it.value() += QLatin1Char(' ') + texte;
    }
    void Erreur(const QString& message, int ligne)
    {
        // Only the first error is kept, along with its line.
        if (!m_r.erreur.isEmpty())
            return;
        m_r.erreur = message;
        m_r.ligneErreur = ligne;
    }
    void PlanifieLigne(const QString& r, int o, int ligne);
    void PlanifieDivision(const QStringList& mots, int o);
    void EcritAgenda();

    const TOptionsDivision& m_o;
    const QString m_an;
    QStringList m_lignes;
    // Maps a day offset from m_reference to that day's tasks. QMap keeps the offsets in order for
    // EcritAgenda.
    QMap<int, QString> m_jours;
    QStringList m_plus, m_moins;
    TResultatDivision m_r;
    // Holds the date of the first dated line. It stays invalid until such a line is read.
    QDate m_reference;
};

TResultatDivision Planificateur::Planifie(const QString& source)
{
    // All three kinds of line end split, so the line numbers are the same whichever ending the
    // source uses.
    m_lignes = source.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    int o = 0;
    for (int i = 0; i < m_lignes.size() && m_r.erreur.isEmpty(); ++i) {
        const QString l = m_lignes[i].trimmed();
        // Lines of three characters or fewer, blank lines included, are skipped. A line that
        // starts with '0' or with anything other than 1-9 or A-Z falls into neither branch and is
        // ignored.
        if (l.startsWith(QLatin1Char('*')) || l.size() <= 3)
            continue;
        const QChar c = l[0];
        const QStringList mots = Mots(l);
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9')) {
            // The year is appended only to a date written without one.
            const QString mot = mots.value(0);
            // With today in 2025, "15/4" is read as "15/4/2025", while "15/4/2026" is read as
            // written.
            const TJourDate lu = TexteVersDate(mot.count(QLatin1Char('/')) >= 2 ? mot
                                                                                 : mot + QLatin1Char('/') + m_an);
            if (!EstDate(lu)) {
                Erreur(QStringLiteral("Date incorrecte: ") + mot, i);
                break;
            }
            QDate d = JourVersDate(lu);
            if (!m_reference.isValid()) {
                m_reference = d;
                o = 0;
            } else {
                // A later line with an earlier date falls in the next year. With reference 15/4,
                // "10/1" becomes 10 January of the next year.
                if (d < m_reference)
                    d = d.addYears(1);
                o = int(m_reference.daysTo(d));
            }
            const QString souche = mots.value(1);
            // A colony listed as emptied by an earlier '-' cannot be divided.
            if (m_moins.contains(souche)) {
                Erreur(QStringLiteral("Utilisation d'une ruche(tte) vidée comme souche: ") + souche, i);
                break;
            }
            const QString nom = Marque(souche);
            if (!nom.isEmpty() && !m_r.souches.contains(nom))
                m_r.souches << nom;
            // The rest of the line, from the divided colony on, goes to PlanifieLigne.
            PlanifieLigne(mots.mid(1).join(QLatin1Char(' ')), o, i);
        } else if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) {
            QString nom = mots.value(0);
            if (nom.startsWith(QLatin1Char('+')) || nom.startsWith(QLatin1Char('-')))
                nom = nom.mid(1);
            // Undated lines are only checked here. The scan in PlanifieLigne is what plans them.
            if (m_moins.contains(nom))
                Erreur(nom + QStringLiteral(" est vide"), i);
        }
    }
    // A source holding only comments or undated lines gets this error with line -1, so no line
    // turns red.
    if (m_r.erreur.isEmpty() && !m_reference.isValid())
        Erreur(QStringLiteral("Aucune date n'est précisée"), -1);
    m_r.videes = m_moins;
    if (!m_r.erreur.isEmpty()) {
        // On error the agenda is three lines, the first one empty, and evolution stays empty.
        m_r.agenda = QStringList{QString(), QStringLiteral(".Erreur:"), QLatin1Char('.') + m_r.erreur + QLatin1Char('.')};
        return m_r;
    }
    m_r.reference = DateVersJour(m_reference);
    EcritAgenda();
    const int s = int(m_r.souches.size());
    // Starting colonies plus produced ones minus emptied ones. The example source gives 1 + 4 - 1,
    // shown as "1 -> 4".
    m_r.evolution = QString::number(s) + QStringLiteral(" -> ")
        + QString::number(s + int(m_r.produits.size()) - int(m_moins.size()));
    return m_r;
}

void Planificateur::PlanifieLigne(const QString& r, int o, int ligne)
{
    QStringList mots = Mots(r);
    // The line needs the divided colony and at least one product, so "15/4 M0" is refused.
    if (mots.size() < 2) {
        Erreur(QStringLiteral("Pas assez de colonies pour la division"), ligne);
        return;
    }
    if (mots[0].startsWith(QLatin1Char('+')) || mots[0].startsWith(QLatin1Char('-')))
        mots[0] = mots[0].mid(1);
    PlanifieDivision(mots, o);
    // The colonies produced, marks stripped: their own divisions follow,
    // one level only.
    QStringList produits;
    // At most four products count, as in PlanifieDivision; later words are ignored.
    for (int k = 1; k < mots.size() && k <= 4; ++k)
        produits << Marque(mots[k]);
    // Scans only below this line and matches first words against this line's products, so products
    // of a follow-up are not followed further. A match goes joursReine days later if that colony
    // has been marked '+' by then, otherwise joursOrpheline days later. In the example, T2 is
    // divided at offset 30.
    for (int j = ligne + 1; j < m_lignes.size() && m_r.erreur.isEmpty(); ++j) {
        const QString l = m_lignes[j].trimmed();
        if (l.startsWith(QLatin1Char('*')))
            continue;
        QStringList suite = Mots(l);
        if (suite.isEmpty())
            continue;
        suite[0] = Marque(suite[0]);
        if (!produits.contains(suite[0]))
            continue;
        PlanifieDivision(suite, o + (m_plus.contains(suite[0]) ? m_o.joursReine : m_o.joursOrpheline));
    }
}

void Planificateur::PlanifieDivision(const QStringList& mots, int o)
{
    if (!m_r.erreur.isEmpty() || mots.isEmpty())
        return;
    const QString S = mots[0];
    QStringList produits;
    for (int k = 1; k < mots.size() && k <= 4; ++k)
        produits << Marque(mots[k]);
    const QString P = produits.join(QLatin1Char(' '));
    const int N = m_o.ageCellules;
    // With cells of N days, S's queen is isolated 8 days before the division. Production starts
    // N+1 days before with eggs, otherwise N-1 days before. For N = 3 at offset 30, that gives
    // work on 22, then 26 or 28.
    if (m_o.cellules) {
        Ajoute(o - 8, QStringLiteral("Isoler reine de ") + S);
        Ajoute(m_o.production.contains(QStringLiteral("oeufs")) ? o - 1 - N : o + 1 - N,
               QStringLiteral("Démarrer production CR"));
    }
    // An emptied colony is only divided. Any other colony is either moved away, or confined and
    // put back on site 3 days later.
    if (m_moins.contains(S)) {
        Ajoute(o, QStringLiteral("Diviser ") + S + QStringLiteral(" vers ") + P + QStringLiteral(". ") + S
                      + QStringLiteral(" vidée."));
    } else if (m_o.eloigner) {
        Ajoute(o, QStringLiteral("Diviser ") + S + QStringLiteral(" vers ") + P + QStringLiteral(". Eloigner ") + S
                      + QLatin1Char('.'));
    } else {
        Ajoute(o, QStringLiteral("Diviser ") + S + QStringLiteral(" vers ") + P + QStringLiteral(". Confiner ") + S
                      + QLatin1Char('.'));
        Ajoute(o + 3, QStringLiteral("Installer ") + S + QStringLiteral(" sur site."));
    }
    if (m_o.details) {
        Ajoute(o, QStringLiteral("positionner ") + P + QStringLiteral(" à la place de ") + S + QLatin1Char('.'));
        // The spacing and feeding reminders on days 3 and 5 apply only when there are at least two
        // products.
        if (produits.size() > 1) {
            const QString ecarter = QStringLiteral("Ecarter ") + P + QStringLiteral(" de 25 cm, Nourrir.");
            Ajoute(o + 3, ecarter);
            Ajoute(o + 5, ecarter);
        }
    }
    // Gives the index of the first product marked '+'. Only that product is left out of the
    // treatment and swapped for S when cells are placed.
    int premierPlus = -1;
    for (int k = 0; k < produits.size() && premierPlus < 0; ++k)
        if (m_plus.contains(produits[k]))
            premierPlus = k;
    if (m_o.traiter) {
        // Treatment comes 24 days after the division without cells, or 17 days after with cells of
        // up to 8 days. It is left out for 10- or 11-day cells.
        const int delai = !m_o.cellules ? 24 : N <= 8 ? 17 : -1;
        if (delai >= 0) {
            QStringList sansPlus = produits;
            if (premierPlus >= 0)
                sansPlus.removeAt(premierPlus);
            Ajoute(o + delai, QStringLiteral("Traiter varroise dans ") + sansPlus.join(QLatin1Char(' ')) + QLatin1Char('.'));
        }
    }
    if (m_o.cellules) {
        QStringList dans = produits;
        if (premierPlus >= 0)
            dans[premierPlus] = S;
        Ajoute(o + 1, QStringLiteral("Introduire C") + QString::number(N) + QStringLiteral("J dans ")
                          + dans.join(QLatin1Char(' ')) + QLatin1Char('.'));
    }
    QStringList ponte;
    for (const QString& p : produits)
        if (!m_plus.contains(p))
            ponte << p;
    // Laying is checked 35 days later in each product not marked '+'.
    if (!ponte.isEmpty())
        Ajoute(o + 35, QStringLiteral("Controler ponte") + (m_o.details ? QStringLiteral(", marquer la reine") : QString())
                           + QStringLiteral(" dans ") + ponte.join(QLatin1Char(' ')) + QLatin1Char('.'));
    // A colony produced again is still counted once.
    for (const QString& p : produits)
        if (!m_r.produits.contains(p))
            m_r.produits << p;
}

void Planificateur::EcritAgenda()
{
    // From 11 days before the first division, or from earlier work.
    int debut = -11;
    int fin = -11;
    if (!m_jours.isEmpty()) {
        // m_jours is ordered, so these keys give the earliest and latest task offsets. Earlier
        // work widens the range, for example egg production for 11-day cells at -12.
        debut = std::min(debut, m_jours.firstKey());
        fin = m_jours.lastKey();
    }
    int mois = 0;
    for (int o = debut; o <= fin; ++o) {
        const bool travail = m_jours.contains(o);
        // Without tout only working days are written. With tout, empty days show only their date.
        if (!m_o.tout && !travail)
            continue;
        const QDate q = m_reference.addDays(o);
        const TJourDate d = DateVersJour(q);
        // A month header is written before the first line of each new month, the first month
        // included.
        if (q.month() != mois) {
            mois = q.month();
            m_r.agenda << QStringLiteral("==== ") + NomMois(mois) + QStringLiteral(" ===");
        }
        // The day number is right-aligned on two characters.
        const QString texte = NomJour(d, NomJourCourt | NomJourEspace)
            + QStringLiteral("%1").arg(q.day(), 2) + QLatin1Char(' ') + m_jours.value(o);
        // Cut into sentences at each "." that is not one of the last two
        // characters.
        QStringList phrases;
        int depart = 0;
        for (int k = 0; k < texte.size(); ++k)
            if (texte[k] == QLatin1Char('.') && k < texte.size() - 2) {
                phrases << texte.mid(depart, k + 1 - depart);
                depart = k + 1;
            }
        // The text "… M1 M2. Confiner M0." splits after "M2." but not at its final dot, which
        // gives two sentences.
        phrases << texte.mid(depart);
        bool premiere = true;
        for (QString p : phrases) {
            p = p.trimmed();
            if (p.endsWith(QLatin1Char('.')))
                p.chop(1);
            if (p.isEmpty() && !premiere)
                continue;
            // The first sentence carries the date and a trailing space, and the others are
            // indented by seven spaces. Final dots are dropped.
            m_r.agenda << (premiere ? p + QLatin1Char(' ') : QStringLiteral("       ") + p);
            premiere = false;
        }
    }
}

} // namespace

TResultatDivision PlanifieDivisions(const QString& source, const TOptionsDivision& options, TJourDate aujourdhui)
{
    Planificateur p(options, aujourdhui);
    return p.Planifie(source);
}

QString TexteSouches(const QStringList& souches)
{
    // The label starts with a space and each name is followed by one.
    QString t = QStringLiteral(" ");
    for (const QString& s : souches)
        t += s + QLatin1Char(' ');
    return t;
}

QString TexteProduits(const QStringList& produits)
{
    QString t = QStringLiteral(" ");
    int limite = 30;
    for (const QString& p : produits) {
        t += p + QLatin1Char(' ');
        // The limit counts the whole text, line breaks included. With names like "M1 ", the first
        // break comes after the tenth name, at 31 characters.
        if (t.size() > limite) {
            t += QStringLiteral("\n ");
            limite += 30;
        }
    }
    return t;
}

QString NomSauvegardeDivision(const QString& evolution)
{
    QString e = evolution;
    // Only the first '>' is removed, then every space, so "1 -> 4" becomes "1-4".
    const int p = e.indexOf(QLatin1Char('>'));
    if (p >= 0)
        e.remove(p, 1);
    e.remove(QLatin1Char(' '));
    return QStringLiteral("Division_") + e + QStringLiteral(".div");
}

bool NomDivisionValide(const QString& nom)
{
    static const QRegularExpression interdit(QStringLiteral("[/\\\\:*?\"<>|]"));
    return !nom.trimmed().isEmpty() && !nom.contains(interdit) && !nom.contains(QStringLiteral(".."));
}
