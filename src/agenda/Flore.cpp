/*
 * Reads the plant list and the yearly flowering files, and builds the texts shown for them. Text
 * is split into lines by Lignes, and each .flr line is taken apart by NomLigneFloraison (the name
 * before " : ") and Dates (the words after it), so lookups by plant compare names with their
 * colour markers removed. NoteFloraison is the only writer of a year's file, while the views read
 * the current year and the four before it. Files are written with CRLF line ends but read with any
 * line end.
 */
#include "agenda/Flore.h"

#include "agenda/Agenda.h"
#include "core/Dialogue.h"
#include "core/JourDate.h"
#include "settings/Dossiers.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Line end used both for the written .flr files and for joining the returned view texts.
const QString kCrLf = QStringLiteral("\r\n");

// Accepts CRLF, a lone CR or LF; trailing empty lines are dropped so a final line end yields no
// empty entry, while empty lines inside the text stay.
QStringList Lignes(QString t)
{
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList l = t.split(QLatin1Char('\n'));
    while (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

QString SansCouleurFinale(QString nom)
{
    // Matches a final "$" with six hex digits, or "[BLANC]", together with the blanks around it,
    // so "Tilleul $40C0FF" gives "Tilleul".
    static const QRegularExpression re(QStringLiteral("\\s*(\\$[0-9A-Fa-f]{6}|\\[BLANC\\])\\s*$"));
    nom.remove(re);
    return nom.trimmed();
}

QStringList Dates(const QString& ligne)
{
    // Only the first colon counts, and text from two characters after it is taken, which skips the
    // ": " of a " : " line: "Colza : 15/4  10/5" gives "15/4" and "10/5".
    const int deux = ligne.indexOf(u':');
    if (deux < 0)
        return {};
    static const QRegularExpression blancs(QStringLiteral("[ \\t]+"));
    return ligne.mid(deux + 2).split(blancs, Qt::SkipEmptyParts);
}

int MoisDe(const QString& date)
{
    // "15/4" gives 4; a date without "/" or with a non-numeric month gives 0, which fails every
    // 1..12 test in VueMois.
    const QStringList p = date.split(u'/');
    if (p.size() < 2)
        return 0;
    bool ok = false;
    const int m = p[1].toInt(&ok);
    return ok ? m : 0;
}

QString Periode(const QStringList& d)
{
    // Needs at least one date; a third or later date is ignored.
    if (d.size() >= 2)
        return QStringLiteral("du ") + DateLongue(d[0]) + QStringLiteral(" au ") + DateLongue(d[1]);
    return QStringLiteral("autour du ") + DateLongue(d[0]);
}

QStringList LignesAnnee(int annee)
{
    QString t;
    // A missing or unreadable file gives no lines, so callers treat that year as having no
    // flowerings.
    if (!LitFichierTexte(FichierFloraisons(annee), t))
        return {};
    return Lignes(t);
}

bool ExisteAnnee(int annee) { return QFileInfo::exists(FichierFloraisons(annee)); }

} // namespace

QList<TCategorieFleurs> LitListePlantes(const QString& texte)
{
    QList<TCategorieFleurs> r;
    // Lines starting with a space are plants of the last category, any other non-blank line opens
    // a new category, and lines starting with "*" are skipped.
    for (const QString& l : Lignes(texte)) {
        if (l.trimmed().isEmpty() || l.startsWith(u'*'))
            continue;
        if (l.startsWith(u' ')) {
            if (r.isEmpty())
                r.append({QStringLiteral("Divers"), {}});
            r.last().plantes << l.trimmed();
        } else {
            r.append({l.trimmed(), {}});
        }
    }
    return r;
}

QString FichierPlantes() { return CheminModeles() + QStringLiteral("Fleurs.txt"); }

QList<TCategorieFleurs> ListePlantes()
{
    QString t;
    if (!LitFichierTexte(FichierPlantes(), t))
        return {};
    return LitListePlantes(t);
}

QString NomPlante(const QString& caption)
{
    QString c = caption;
    // "&" goes before the "(" cut, so "&Tilleul (juin)" gives "Tilleul"; anything after "(", a
    // colour included, is dropped.
    c.remove(u'&');
    const int p = c.indexOf(u'(');
    if (p >= 0)
        c.truncate(p);
    return SansCouleurFinale(c);
}

QString PrefixeCouleur(const QString& caption)
{
    const int p = caption.indexOf(u'$');
    if (p < 0)
        return {};
    // Takes the first "$" and the six characters after it, wherever it sits in the caption.
    return caption.mid(p, 7) + u' ';
}

QString NomLigneFloraison(const QString& ligne)
{
    // A line without " : " yields an empty name, which a non-empty plant name never matches.
    const int sep = ligne.indexOf(QStringLiteral(" : "));
    if (sep < 0)
        return {};
    QString nom = ligne.left(sep);
    // The leading colour written by NoteFloraison is removed so the name compares equal to
    // NomPlante of the caption.
    static const QRegularExpression prefixe(QStringLiteral("^\\$[0-9A-Fa-f]{6} "));
    nom.remove(prefixe);
    return SansCouleurFinale(nom);
}

QString FichierFloraisons(int annee)
{
    return CheminAgenda() + QStringLiteral("Floraisons/") + QString::number(annee) + QStringLiteral(".flr");
}

bool NoteFloraison(const QString& caption)
{
    QString c = caption;
    c.remove(u'&');
    const QString nom = NomPlante(c);
    if (nom.isEmpty())
        return false;
    const int annee = AnneeCourante();
    QStringList lignes = LignesAnnee(annee);
    int trouve = -1;
    // Only the first line with this name is replaced later; any later duplicate stays as it is.
    for (int i = 0; i < lignes.size() && trouve < 0; ++i)
        if (NomLigneFloraison(lignes[i]) == nom)
            trouve = i;
    const QString date = DateTexte(Aujourdhui(), 4, u'/');
    // The entry starts with today's date and a space, so the user can keep it or add an end date.
    QString saisie = date + u' ';
    const QString titre = QStringLiteral("Entrer la ou les dates de floraison de \"") + nom + QStringLiteral("\" en ")
                          + QString::number(annee);
    const QString explication = QStringLiteral("Exemples:\r\"") + date
                                + QStringLiteral("\"              (floraison autour du ") + date
                                + QStringLiteral(")\r\"15/4  10/5\"   (floraison du 15/4 au 10/5)");
    // Cancelling or an empty entry writes nothing and leaves the year's file untouched.
    if (!Ui().Saisie(saisie, titre, explication))
        return false;
    saisie = saisie.trimmed();
    if (saisie.isEmpty())
        return false;
    // The line is rebuilt from the caption each time, so a changed pollen colour replaces the old
    // prefix.
    const QString ligne = PrefixeCouleur(c) + nom + QStringLiteral(" : ") + saisie;
    if (trouve >= 0)
        lignes[trouve] = ligne;
    else
        lignes << ligne;
    // The Floraisons folder is made before the first write of a new year's file.
    QDir().mkpath(CheminAgenda() + QStringLiteral("Floraisons"));
    if (!EcritFichierTexte(FichierFloraisons(annee), lignes.join(kCrLf) + kCrLf)) {
        Ui().Message(MsgErreur, QStringLiteral("Impossible d'écrire ") + FichierFloraisons(annee));
        return false;
    }
    return true;
}

QString DateLongue(const QString& date)
{
    const QStringList p = date.split(u'/');
    // "15/4" gives "15 " plus NomMois(4); a date without "/" has month 0 and gives "<0>", and
    // "3/13" gives "3 <13>".
    const int m = p.size() > 1 ? p[1].toInt() : 0;
    const QString mois = m >= 1 && m <= 12 ? NomMois(m) : QStringLiteral("<%1>").arg(m);
    return p[0] + u' ' + mois;
}

QStringList LitAnneeFloraisons(int annee)
{
    if (!ExisteAnnee(annee))
        return {};
    QStringList r{QString::number(annee)};
    for (const QString& l : LignesAnnee(annee)) {
        // Each line keeps its text up to and including ": " and has its dates rewritten in words,
        // e.g. "Colza : 15/4 10/5" becomes " Colza : du 15 … au 10 …" with month names; lines with
        // no colon or no date are left out.
        const int deux = l.indexOf(u':');
        const QStringList d = Dates(l);
        if (deux < 0 || d.isEmpty())
            continue;
        r << u' ' + l.left(deux + 2) + Periode(d);
    }
    return r;
}

QList<int> AnneesFloraisons()
{
    QList<int> r;
    const int c = AnneeCourante();
    // With current year c, the files of c-4 to c are checked in ascending order.
    for (int a = c - 4; a <= c; ++a)
        if (ExisteAnnee(a))
            r << a;
    return r;
}

QString VueAnnee(int annee)
{
    QStringList r{QChar(0x8D) + QStringLiteral("Recherche des floraisons constatées")};
    // A missing file adds nothing, leaving only the title line.
    r << LitAnneeFloraisons(annee);
    return r.join(kCrLf);
}

QString VueToutes()
{
    const int c = AnneeCourante();
    QStringList r;
    for (int a : AnneesFloraisons()) {
        // The period title is added only once a year with a file is met, so no file at all gives
        // an empty text; each year is preceded by an empty line.
        if (r.isEmpty())
            r << QStringLiteral("Recherche des floraisons sur la période %1..%2").arg(c - 4).arg(c);
        r << QString() << LitAnneeFloraisons(a);
    }
    return r.join(kCrLf);
}

QString VuePlante(const QString& caption)
{
    QString c = caption;
    c.remove(u'&');
    const QString nom = NomPlante(c);
    QStringList r{QStringLiteral("\tFloraisons de ") + nom, QString()};
    if (c.contains(u'$'))
        r << QStringLiteral("Couleur du pollen: ") + c.mid(c.indexOf(u'$'), 7) << QString();
    bool trouve = false;
    const int cour = AnneeCourante();
    // Newest year first; within a year only the first line with the plant's name counts, and a
    // line of that name with no date ends that year's search without counting as found.
    for (int a = cour; a >= cour - 4; --a)
        for (const QString& l : LignesAnnee(a))
            if (NomLigneFloraison(l) == nom) {
                const QStringList d = Dates(l);
                if (!d.isEmpty()) {
                    r << QStringLiteral(" En %1, ").arg(a) + Periode(d);
                    trouve = true;
                }
                break;
            }
    if (!trouve)
        r << QStringLiteral("Aucune référence n'a été trouvée pour ") + nom + QStringLiteral("..");
    return r.join(kCrLf);
}

QString VueMois(int mois)
{
    QStringList r{QStringLiteral("\tFloraisons en ") + NomMois(mois), QString()};
    const int cour = AnneeCourante();
    bool trouve = false;
    for (int a = cour; a >= cour - 4; --a) {
        bool annee = false;
        for (const QString& l : LignesAnnee(a)) {
            const QStringList d = Dates(l);
            if (d.isEmpty())
                continue;
            const int m1 = MoisDe(d[0]);
            // A single date is taken as a period within one month.
            const int m2 = d.size() > 1 ? MoisDe(d[1]) : m1;
            // With "15/11 10/2", m1 is 11 and m2 is 2, so the year-end branch also matches
            // December and January; with "15/4 10/6" and mois 5 the first branch matches.
            bool dedans = m1 == mois || m2 == mois;
            if (m1 >= 1 && m2 <= 12 && m1 <= m2)
                dedans = dedans || (m1 <= mois && mois <= m2);
            else if (m1 > m2 && m2 >= 1) // over the year end
                dedans = dedans || mois >= m1 || mois <= m2;
            if (!dedans)
                continue;
            // The year heading is written once, before that year's first matching line.
            if (!annee)
                r << QString::number(a);
            annee = true;
            trouve = true;
            // Matching lines are shown raw, colour prefix included.
            r << u' ' + l;
        }
    }
    if (!trouve)
        r << QStringLiteral("Aucune référence n'a été trouvée en ") + NomMois(mois) + QStringLiteral("..");
    return r.join(kCrLf);
}

QString LigneAvecCouleur(const QString& ligne, quint32 couleur)
{
    QString l = ligne;
    // Everything from the first "$" or "[BLANC]" on is cut, then trailing blanks and tabs, so a
    // colour already on the line is replaced rather than added.
    const int dollar = l.indexOf(u'$');
    if (dollar >= 0)
        l.truncate(dollar);
    const int blanc = l.indexOf(QStringLiteral("[BLANC]"));
    if (blanc >= 0)
        l.truncate(blanc);
    while (l.endsWith(u' ') || l.endsWith(u'\t'))
        l.chop(1);
    // Only the low 24 bits count, and 0xFFFFFF becomes "[BLANC]"; other values are written as six
    // uppercase hex digits of the stored value, e.g. 0x4080FF gives " $4080FF", with no byte
    // reordering.
    if ((couleur & 0xFFFFFF) == 0xFFFFFF)
        return l + QStringLiteral(" [BLANC]");
    return l + QStringLiteral(" $%1").arg(couleur & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}
