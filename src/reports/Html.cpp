/*
 * Builds an HTML document in memory as a list of lines with a running length, for the program's
 * reports: styled lines and titles, tables of cells, page breaks with page headers, and a
 * colouring of free text that paints hive names, dates, numbers, strings, comments and listed
 * words. Every writer appends through Ajoute, which keeps the length equal to the text joined with
 * CR LF. A table records a roll-back length, so a table with no data row can be cut away and
 * replaced by a short message. An estimated height hp grows with each write; past PageHeight a
 * break is inserted, and each page header carries a "/_?" placeholder that only SetPagesNum fills
 * in, so it must run after the last break and before ToHtm writes the file as Latin-1 bytes.
 */
#include "reports/Html.h"

#include "core/Couleurs.h"
#include "model/OBox.h"
#include "platform/Plateforme.h"
#include "reports/CouleursRuches.h"
#include "settings/Dossiers.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>

namespace {

// Each stored line is joined with this, and each counts its size plus 2 in the running length.
const QString CRLF = QStringLiteral("\r\n");

// Colours 0x00BBGGRR of the colouring.
constexpr quint32 rgb(int r, int g, int b) { return quint32(r) | quint32(g) << 8 | quint32(b) << 16; }
constexpr quint32 Blanc = rgb(255, 255, 255);
constexpr quint32 Marine = rgb(0, 0, 128);
constexpr quint32 Rouge = rgb(255, 0, 0);

// Bit flags that AdJeton combines into its style; they are unrelated to the letter codes read by
// OuvreStyle.
enum { Gras = 1, Italique = 2, Souligne = 4 };

QString Rgb(quint32 c)
{
    // Unpacks 0x00BBGGRR into CSS: Marine (0x800000) gives "rgb(0, 0, 128)".
    return QStringLiteral("rgb(%1, %2, %3)").arg(c & 0xFF).arg(c >> 8 & 0xFF).arg(c >> 16 & 0xFF);
}

const QString& Codes()
{
    // Space-delimited so that Colorise can match whole words by searching for " " + word + " ".
    // Matching is exact and case-sensitive.
    static const QString l = QStringLiteral(
        " AF AL AC AZ CC C1 C3J C10J CF CM CP CR CV DT EA GR GAR HE KTBH LGT OP POP VT JC VC ");
    return l;
}

const QString& Mots()
{
    // Also searched as " " + word + " ", but Colorise lower-cases the word and drops one trailing
    // "s" before the search.
    static const QString l = QStringLiteral(
        " lun mar mer jeu ven sam dim amorce grille vendu vendue huile essentielle remise suite abeille reine "
        "ruche ruchette nucleus nuclei cadre rucher test essaim apport elevage remarque meteo négative division "
        "aucune atelier recherche floraison agenda corp hausse toit fond grille_à_reine lien ");
    return l;
}

bool Lettre(QChar c)
{
    // ASCII letters and underscore only; any other character ends a word in Colorise.
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}

bool Chiffre(QChar c) { return c >= u'0' && c <= u'9'; }

bool Hexa(QChar c)
{
    return Chiffre(c) || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

// The program's own markup inside a cell: line breaks and the "µ" spans.
const QRegularExpression& Balises()
{
    // Matches exactly the tags SetCel writes for the "µ" markers (their style always ends with
    // ";") and the "<br>" that EcritLigne puts in place of "£". EcritLigne copies these through as
    // they are and colours only the text between them.
    static const QRegularExpression re(QStringLiteral("<br>|<span style=\"[^\"<>]*;\">|</span>"));
    return re;
}

} // namespace

// Escapes &, <, > and the double quote. The apostrophe is left as it is, so the result is only
// suited to text and to attributes in double quotes.
QString EchappeHtml(const QString& texte)
{
    QString r;
    r.reserve(texte.size());
    for (QChar c : texte) {
        switch (c.unicode()) {
        case u'&': r += QLatin1String("&amp;"); break;
        case u'<': r += QLatin1String("&lt;"); break;
        case u'>': r += QLatin1String("&gt;"); break;
        case u'"': r += QLatin1String("&quot;"); break;
        default: r += c;
        }
    }
    return r;
}

// Works on a copy. AdStr and AdColore write "&nbsp" with no semicolon; this adds one wherever it
// is missing.
QString HtmlPourNavigateur(const QString& html)
{
    QString r = html;
    static const QRegularExpression nbsp(QStringLiteral("&nbsp(?!;)"));
    r.replace(nbsp, QStringLiteral("&nbsp;"));
    // Matches the exact text of the table tag that BeginTable writes, which has no space before
    // border=, and adds a width attribute at that point.
    r.replace(QLatin1String("height: 25px;\"border="), QLatin1String("height: 25px;\" width=\"650\" border="));
    return r;
}

quint32 TslHtml::CouleurNomRuche(const TOBox* ob, const QString& nom)
{
    // With a document, its own colour for the name is used. Without one, the shared lookup is
    // tried, and light grey is the fallback.
    if (ob)
        return ob->FindColor(nom);
    quint32 c = 0;
    if (CouleurRuche(nom, &c))
        return c;
    return rgb(192, 192, 192);
}

TslHtml::TslHtml(const QString& titre)
{
    Create(titre);
}

// Resets the settings to their defaults: page height 1000, paging on, at least 2 rows before a
// table may break. It then starts the text again through Entete.
void TslHtml::Create(const QString& titre)
{
    Titre = titre;
    PageHeight = 1000;
    Pages = true;
    NumColBreak = 2;
    ModeChaine = ModeCom = ModePar = false;
    TabNam.clear();
    Entete();
}

void TslHtml::Entete()
{
    // Clears the whole text and both roll-back points, so everything written before this call is
    // lost.
    m_lignes.clear();
    m_longueur = 0;
    sLen = m_sLenVu = 0;
    InTable = false;
    Ajoute(QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//FR\" \"http://www.w3.org/TR/html4/strict.dtd\">"));
    Ajoute(QStringLiteral("<html>"));
    Ajoute(QStringLiteral("<head>"));
    // The charset declared here matches Octets, which writes code points up to 0xFF as single
    // bytes.
    Ajoute(QStringLiteral("\t<meta content=\"text/html; charset=ISO-8859-1\""));
    Ajoute(QStringLiteral("\thttp-equiv=\"content-type\">"));
    Ajoute(QStringLiteral("\t<title>") + EchappeHtml(Titre) + QStringLiteral("</title>"));
    Ajoute(QStringLiteral("</head>"));
    Ajoute(QStringLiteral("<body>"));
    hp = 0;
    nPage = 1;
}

QString TslHtml::Text() const
{
    QString t;
    // m_longueur already counts the two CR LF characters of each line, so it equals the final
    // size.
    t.reserve(m_longueur);
    for (const QString& l : m_lignes) {
        t += l;
        t += CRLF;
    }
    return t;
}

QByteArray TslHtml::Octets() const
{
    const QString t = Text();
    QByteArray b;
    b.reserve(t.size());
    for (int i = 0; i < t.size(); ++i) {
        char32_t u = t.at(i).unicode();
        // A surrogate pair is joined into one code point, so a character outside the BMP becomes a
        // single reference rather than two.
        if (QChar::isHighSurrogate(u) && i + 1 < t.size() && t.at(i + 1).isLowSurrogate()) {
            u = QChar::surrogateToUcs4(t.at(i), t.at(i + 1));
            ++i;
        }
        // Latin-1 characters pass through as one byte, "é" (U+00E9) giving 0xE9. Higher ones
        // become numeric references, so "€" (U+20AC) gives "&#8364;".
        if (u <= 0xFF)
            b += char(u);
        else
            b += "&#" + QByteArray::number(quint32(u)) + ';';
    }
    return b;
}

void TslHtml::Ajoute(const QString& ligne)
{
    m_lignes.append(ligne);
    // Any code that changes m_lignes without going through here must adjust m_longueur itself, as
    // RemplaceDernier, NewPage and SetPagesNum do.
    m_longueur += ligne.size() + 2;
}

// Cuts the text back to a length taken earlier from m_longueur, usually a table's sLen. With two
// lines "ab" and "cde" (length 9), a cut at 4 keeps "ab" only. A length at or past the end changes
// nothing.
void TslHtml::CoupeA(int longueur)
{
    if (longueur < 0)
        longueur = 0;
    if (longueur >= m_longueur)
        return;
    QString t = Text().left(longueur);
    QStringList l = t.split(CRLF);
    // The text ends with CR LF: the last piece is what follows the last
    // whole line (empty when the cut falls between lines).
    if (l.last().isEmpty())
        l.removeLast();
    m_lignes = l;
    m_longueur = 0;
    for (const QString& s : m_lignes)
        m_longueur += s.size() + 2;
}

// ---- Writers ---------------------------------------------------------------

void TslHtml::Nl(int n)
{
    // Writes an empty line and then n "<br>". Each break adds 20 to the page height.
    if (n <= 0)
        return;
    Ajoute(QString());
    for (int i = 0; i < n; ++i)
        Ajoute(QStringLiteral("<br>"));
    hp += 20 * n;
}

QString TslHtml::OuvreStyle(quint32 pc, quint32 fc, const QString& st)
{
    m_endStyl.clear();
    QString style;
    // Colours of 0 are left out, so pure black must be given as 1 to show.
    if (fc > 0)
        style += QStringLiteral("background-color: ") + Rgb(fc) + QStringLiteral("; ");
    if (pc > 0)
        style += QStringLiteral("color: ") + Rgb(pc) + QStringLiteral("; ");
    QString taille;
    QString align;
    // Style letters: g bold, i italic, s underline, b line-through, l/c/r alignment, and "+" or
    // "-" with the next character as a font size. For example, "c+2" gives centred text at size
    // "+2".
    for (int i = 0; i < st.size(); ++i) {
        const QChar c = st.at(i);
        switch (c.unicode()) {
        case u'g': style += QStringLiteral("font-weight: bold;"); break;
        case u'i': style += QStringLiteral("font-style: italic;"); break;
        case u's': style += QStringLiteral("text-decoration: underline;"); break;
        case u'b': style += QStringLiteral("text-decoration: line-through;"); break;
        case u'l': align = QStringLiteral("left"); break;
        case u'c': align = QStringLiteral("center"); break;
        case u'r': align = QStringLiteral("right"); break;
        case u'+':
        case u'-':
            if (i + 1 < st.size()) {
                taille = QString(c) + st.at(i + 1);
                ++i;
            }
            break;
        default: break;
        }
    }
    // The closing text is built in reverse order of the opening tags: the div closes first, then
    // the font, then the td or span.
    QString r;
    if (!style.isEmpty()) {
        if (InTable) {
            r = QStringLiteral("<td style=\"") + style + QStringLiteral(" \">");
            m_endStyl = QStringLiteral("</td>");
        } else {
            r = QStringLiteral("<span style=\"") + style + QStringLiteral(" \">");
            m_endStyl = QStringLiteral("</span>");
        }
    } else if (InTable) {
        // Every cell is a table cell, styled or not.
        r = QStringLiteral("<td>");
        m_endStyl = QStringLiteral("</td>");
    }
    if (!taille.isEmpty()) {
        r += QStringLiteral("<font size=\"") + taille + QStringLiteral("\">");
        m_endStyl.prepend(QStringLiteral("</font>"));
    }
    if (!align.isEmpty()) {
        r += QStringLiteral("<div style=\"text-align: ") + align + QStringLiteral(";\">") + CRLF;
        m_endStyl.prepend(QStringLiteral("</div>"));
    }
    return r;
}

void TslHtml::AdStr(const QString& a, quint32 pc, quint32 fc, const QString& st, int Tab)
{
    // With neither colour given, the text goes through the colouring instead of one styled span.
    if (pc == 0 && fc == 0) {
        AdColore(a);
        return;
    }
    QString t = a;
    t.replace(QLatin1Char('_'), QStringLiteral("&nbsp"));
    // Tab 2 adds three non-breaking spaces before the text.
    if (Tab >= 1)
        t.prepend(QStringLiteral("&nbsp").repeated(Tab + 1));
    const QString ouvre = OuvreStyle(pc, fc, st);
    Ajoute(ouvre + t + m_endStyl);
}

void TslHtml::AdLine(const QString& a, quint32 pc, quint32 fc, const QString& st, int Tab)
{
    AdStr(a, pc, fc, st, Tab);
    Nl(1);
    // On top of the 20 that Nl(1) adds, a line costs 40 in all, or 60 when its style enlarges the
    // font.
    hp += st.contains(QLatin1Char('+')) ? 40 : 20;
    if (hp > PageHeight)
        NewPage(0);
}

void TslHtml::AdTitre(const QString& a, int nlAvant, int nlApres, int nlSauf)
{
    // An empty title writes only nlSauf breaks and no banner.
    if (a.isEmpty()) {
        Nl(nlSauf);
        return;
    }
    Nl(nlAvant);
    AdLine(QStringLiteral("&nbsp;") + a + QStringLiteral("&nbsp;"), rgb(0, 128, 0), rgb(249, 194, 6),
           QStringLiteral("c+2"));
    Nl(nlApres);
}

void TslHtml::NewPage(int Seuil100)
{
    if (!Pages || PageHeight <= 0)
        return;
    // Seuil100 is a percentage of the page height. With height 1000, hp 450 and threshold 40, 45 >
    // 40 gives a break. With hp 0 nothing ever breaks, so an empty page is never followed by
    // another.
    if (!(Seuil100 < hp * 100 / PageHeight))
        return;
    Ajoute(QStringLiteral("<p style=\"page-break-before: always\">"));
    // Page 1 gets its header only when a second page begins. The header goes right after "<body>",
    // so the byte offsets of both roll-back points move with it.
    if (nPage == 1) {
        const int i = m_lignes.indexOf(QStringLiteral("<body>"));
        if (i >= 0) {
            const QString entete = QStringLiteral("<div style=\"text-align: center;\">- Page 1/_?</div>");
            int pos = 0;
            for (int k = 0; k <= i; ++k)
                pos += m_lignes.at(k).size() + 2;
            m_lignes.insert(i + 1, entete);
            m_longueur += entete.size() + 2;
            // A roll-back point past the insertion moves with the text.
            if (sLen >= pos)
                sLen += entete.size() + 2;
            if (m_sLenVu >= pos)
                m_sLenVu += entete.size() + 2;
        }
    }
    ++nPage;
    // Each page from 2 on gets an anchor "Pge" + its number, which links can target.
    Ajoute(QStringLiteral("<A NAME=\"Pge%1\"></A>").arg(nPage));
    Ajoute(QStringLiteral("<div style=\"text-align: center;\">- Page %1/_?</div>").arg(nPage));
    hp = 0;
}

void TslHtml::RemplaceDernier(const QString& de, const QString& vers)
{
    // Only the last occurrence in the last line that holds de is replaced, searching from the end.
    // Nothing changes when no line holds it.
    for (int i = int(m_lignes.size()) - 1; i >= 0; --i) {
        QString& l = m_lignes[i];
        const int k = int(l.lastIndexOf(de));
        if (k < 0)
            continue;
        l.replace(k, de.size(), vers);
        m_longueur += int(vers.size()) - int(de.size());
        return;
    }
}

void TslHtml::PlaceTarget(const QString& a)
{
    // The anchor name is Symbolise of the text, so "Rucher du bas" gives "Rucas".
    Ajoute(QStringLiteral("<A NAME=\"") + EchappeHtml(Symbolise(a)) + QStringLiteral("\"></A>"));
}

// ---- Colouring -------------------------------------------------------------

void TslHtml::AdJeton(const QString& texte, quint32 cl, quint32 bg, int style)
{
    QString s = CouleurHtml(cl);
    if (style & Italique)
        s += QStringLiteral("font-style: italic;");
    if (style & Souligne)
        s += QStringLiteral("text-decoration: underline;");
    if (style & Gras)
        s += QStringLiteral("font-weight: bold;");
    s += QStringLiteral("background-") + CouleurHtml(bg);
    Ajoute(QStringLiteral("<span style=\"") + s + QStringLiteral("\">") + EchappeHtml(texte) +
           QStringLiteral("</span>"));
}

void TslHtml::AdColore(const QString& ligne)
{
    const int pf = int(ligne.size());
    // A string or comment left open by the previous line goes on.
    if (ModeChaine || ModeCom) {
        // A line that opens a string or comment continues until its closing quote or brace. The
        // rest of the line is then coloured as usual.
        const QChar fin = ModeChaine ? QLatin1Char('"') : QLatin1Char('}');
        int q = int(ligne.indexOf(fin));
        const bool ferme = q >= 0;
        q = ferme ? q + 1 : pf;
        if (ModeChaine)
            AdJeton(ligne.left(q), rgb(223, 112, 0), Blanc, Gras);
        else
            AdJeton(ligne.left(q), rgb(128, 0, 128), Blanc, Italique);
        if (ferme)
            ModeChaine = ModeCom = false;
        Colorise(ligne, q, pf);
        return;
    }
    if (ligne.isEmpty())
        return;
    const QChar m = ligne.at(0);
    quint32 cl = 0;
    int style = Gras;
    switch (m.unicode()) {
    case u'\t':
        // A line starting with a tab is indented and enlarged, with the tab itself dropped.
        Ajoute(QStringLiteral("&nbsp;&nbsp;&nbsp&nbsp;&nbsp;&nbsp&nbsp;&nbsp;&nbsp<big><big>"));
        Colorise(ligne, 1, pf);
        Ajoute(QStringLiteral("</big></big>"));
        return;
    case u'*': cl = rgb(128, 0, 128); style = Gras | Italique; break;
    case u',': cl = rgb(0, 128, 0); break;
    case u'.': cl = Rouge; break;
    case u':': cl = rgb(0, 128, 255); style = Gras | Souligne; break;
    case u';': cl = rgb(224, 112, 0); break;
    default: Colorise(ligne, 0, pf); return;
    }
    // The marker character is written in white on white, and the rest of the line becomes one
    // token in the marker's colour. Only the first 255 characters after it are kept.
    AdJeton(QString(m), Blanc, Blanc, 0);
    if (pf > 1)
        AdJeton(ligne.mid(1, 255), cl, Blanc, style);
}

void TslHtml::Colorise(const QString& t, int p, int pf)
{
    while (p < pf) {
        const QChar c = t.at(p);
        // A hive name: an upper-case letter and digits, then an end.
        if (c >= u'A' && c <= u'Z') {
            int q = p + 1;
            while (q < pf && Chiffre(t.at(q)))
                ++q;
            if (q - p >= 2 && (q == pf || QStringLiteral(" ,.:").contains(t.at(q)))) {
                const QString nom = t.mid(p, q - p);
                const quint32 fond = CouleurNomRuche(OB, nom);
                AdJeton(nom, Contraste(fond), fond, Gras);
                p = q;
                continue;
            }
        }
        // A date: a "/" one or two characters on.
        if ((p + 1 < pf && t.at(p + 1) == u'/') || (p + 2 < pf && t.at(p + 2) == u'/')) {
            int q = p + 1;
            while (q < pf && t.at(q) >= u'/' && t.at(q) <= u'9')
                ++q;
            AdJeton(t.mid(p, q - p), rgb(0, 0, 255), rgb(214, 214, 255), Gras);
            p = q;
            continue;
        }
        int q = p + 1;
        if (c == u'"') {
            // A quote with no closing quote before pf runs to the end, and ModeChaine carries the
            // string on to the next line through AdColore.
            const int f = int(t.indexOf(QLatin1Char('"'), p + 1));
            if (f >= 0 && f < pf) {
                q = f + 1;
            } else {
                q = pf;
                ModeChaine = true;
            }
            AdJeton(t.mid(p, q - p), rgb(223, 112, 0), Blanc, Gras);
        } else if (c == u'$') {
            while (q < pf && Hexa(t.at(q)))
                ++q;
            bool ok = false;
            const quint32 v = t.mid(p + 1, q - p - 1).toUInt(&ok, 16);
            // Exactly six hex digits paint the token in that value as both text and background,
            // read in 0x00BBGGRR order. So "$0000FF" shows red. Any other length shows in red on
            // white.
            if (q - p == 7 && ok)
                AdJeton(t.mid(p, q - p), v, v, 0);
            else
                AdJeton(t.mid(p, q - p), Rouge, Blanc, 0);
        } else if (c == u'(') {
            const int f = int(t.indexOf(QLatin1Char(')'), p + 1));
            if (f >= 0 && f < pf) {
                q = f + 1;
                ModePar = false;
            } else {
                q = pf;
                ModePar = true;
            }
            AdJeton(t.mid(p, q - p), rgb(26, 106, 95), Blanc, Italique);
        } else if (Chiffre(c)) {
            while (q < pf && Chiffre(t.at(q)))
                ++q;
            AdJeton(t.mid(p, q - p), Rouge, Blanc, Gras);
        } else if (Lettre(c)) {
            while (q < pf && Lettre(t.at(q)))
                ++q;
            const QString mot = t.mid(p, q - p);
            // The plural is dropped before the list search: "Ruches" is looked up as "ruche".
            // Codes are matched as written.
            QString bas = mot.toLower();
            if (bas.endsWith(QLatin1Char('s')))
                bas.chop(1);
            if (Codes().contains(QLatin1Char(' ') + mot + QLatin1Char(' ')))
                AdJeton(mot, rgb(0, 128, 0), Blanc, 0);
            else if (!bas.isEmpty() && Mots().contains(QLatin1Char(' ') + bas + QLatin1Char(' ')))
                AdJeton(mot, rgb(0, 128, 255), Blanc, 0);
            else
                AdJeton(mot, Marine, Blanc, 0);
        } else if (c == u'{') {
            // Braces behave like quotes: an unclosed one sets ModeCom, so the comment continues on
            // the next line.
            const int f = int(t.indexOf(QLatin1Char('}'), p + 1));
            if (f >= 0 && f < pf) {
                q = f + 1;
            } else {
                q = pf;
                ModeCom = true;
            }
            AdJeton(t.mid(p, q - p), rgb(128, 0, 128), Blanc, Italique);
        } else {
            AdJeton(QString(c), Marine, Blanc, 0);
        }
        p = q;
    }
}

// ---- Tables ----------------------------------------------------------------

void TslHtml::BeginTable(const QString& Nam, const QString& Larg, const QString& coul, const QString& bord)
{
    if (!Nam.isEmpty())
        TabNam = Nam;
    if (!Larg.isEmpty()) {
        // The length of Larg gives the number of cells, at most 255. The first row written after
        // this becomes the header that is repeated after a page break.
        m_cels = TCels(qMin(int(Larg.size()), 255));
        m_titr = true;
        m_lrg = Larg;
    }
    // The roll-back point of an empty table: a one-column table of the
    // whole width always takes it here; other tables when the caller did
    // not set it since the last table.
    if (Larg == QString(QChar(100)) || sLen == m_sLenVu)
        sLen = m_longueur;
    m_sLenVu = sLen;
    RowFound = false;
    RowNum = 0;
    idCel = 0;
    hp += 2;
    InTable = true;
    Ajoute(QStringLiteral("<table bgcolor=\"#") + coul +
           QStringLiteral("\" style=\"text-align: center; width: 650px; height: 25px;\"border=\"") + bord +
           QStringLiteral("\" cellpadding=\"2\" cellspacing=\"2\">"));
    Ajoute(QStringLiteral("<tbody>"));
}

void TslHtml::SetCel(const QString& tx, quint32 pc, quint32 fc, const QString& st, int n)
{
    // 255 means "the next cell": idCel counts up and goes back to 0 after each row is written.
    if (n == 255)
        n = idCel++;
    if (n < 0 || n >= m_cels.size())
        return;
    QString t = tx;
    // An empty cell shows "-". A cell that is never set stays empty and is left out of the row
    // entirely.
    if (t.isEmpty()) {
        t = QStringLiteral("-");
    } else {
        int ouvertes = 0;
        int pos = 0;
        // "µ" followed by 0, 1 or 2 opens a bold, struck-through or coloured span, and the next
        // "µ" closes it. So "µ0Morte µ le 3" makes "Morte " bold. A "µ" followed by anything else
        // is left as it is. At most 1000 markers are read.
        for (int k = 0; k < 1000; ++k) {
            const int i = int(t.indexOf(QChar(0xB5), pos));
            if (i < 0)
                break;
            if (ouvertes == 0) {
                if (i + 1 < t.size() && t.at(i + 1) >= u'0' && t.at(i + 1) <= u'2') {
                    QString style;
                    switch (t.at(i + 1).unicode()) {
                    case u'0': style = QStringLiteral("font-weight: bold"); break;
                    case u'1': style = QStringLiteral("text-decoration: line-through"); break;
                    default: style = QStringLiteral("color: rgb(0, 0, 153); background-color: rgb(204, 204, 255)");
                    }
                    const QString balise = QStringLiteral("<span style=\"") + style + QStringLiteral(";\">");
                    t.replace(i, 2, balise);
                    pos = i + int(balise.size());
                    ouvertes = 1;
                } else {
                    pos = i + 1;
                }
            } else {
                t.replace(i, 1, QStringLiteral("</span>"));
                pos = i + 7;
                ouvertes = 0;
            }
        }
        // A span left open closes with its cell.
        if (ouvertes)
            t += QStringLiteral("</span>");
    }
    TCel& cel = m_cels[n];
    cel.Texte = t;
    // A colour of 0 or an empty style keeps what the cell already had. Every cell is reset after
    // its row is written.
    if (pc > 0)
        cel.fcl = pc;
    if (fc > 0)
        cel.bcl = fc;
    if (!st.isEmpty())
        cel.styl = st;
}

void TslHtml::FixRow(const QString& tx, quint32 pc, quint32 fc, const QString& st)
{
    // "²" separates the cells: "A1²12²-" fills three cells in turn before the row is written.
    for (const QString& morceau : tx.split(QChar(0xB2)))
        SetCel(morceau, pc, fc, st, 255);
    adRow();
}

void TslHtml::adRow()
{
    if (m_titr) {
        m_sCels = m_cels;
        m_titr = false;
    }
    // A break needs paging on, the page overfull, and at least NumColBreak rows already written.
    // The table is closed without the empty-table roll-back, the title is repeated with " :
    // Suite", and the header row is written again before the current row.
    if (Pages && hp > PageHeight && RowNum >= NumColBreak) {
        const TCels rang = m_cels;
        FermeTable(false, {});
        NewPage(0);
        hp = 0;
        AdLine(TabNam + QStringLiteral(" : Suite"));
        BeginTable({}, {}, QStringLiteral("FDF0BB"), QStringLiteral("2"));
        m_cels = m_sCels;
        EcritLigne();
        m_cels = rang;
    }
    EcritLigne();
}

void TslHtml::EcritLigne()
{
    Ajoute(QStringLiteral("\t<tr>"));
    int L = 1;
    for (TCel& cel : m_cels) {
        if (cel.Texte.isEmpty())
            continue;
        QString t = cel.Texte;
        if (t.trimmed().isEmpty())
            t = QStringLiteral("-");
        // "£" marks a line break inside a cell. The row's height grows with its tallest cell: two
        // breaks give L = 3, which adds 90.
        t.replace(QChar(0xA3), QStringLiteral("<br>"));
        L = qMax(L, 1 + int(t.count(QStringLiteral("<br>"))));
        // A cell with a text colour is written as a single span. Any other cell has its text
        // coloured by Colorise.
        if (cel.fcl > 0) {
            const QString ouvre = OuvreStyle(cel.fcl, cel.bcl, cel.styl);
            Ajoute(ouvre + t + m_endStyl);
        } else {
            Ajoute(OuvreStyle(0, cel.bcl, cel.styl));
            const QString fin = m_endStyl;
            // Only the text between the program's own tags is coloured.
            const QString tr = t.trimmed();
            int p = 0;
            auto it = Balises().globalMatch(tr);
            while (it.hasNext()) {
                const auto m = it.next();
                Colorise(tr, p, int(m.capturedStart()));
                Ajoute(m.captured());
                p = int(m.capturedEnd());
            }
            Colorise(tr, p, int(tr.size()));
            // Open string, comment or parenthesis modes never carry over from one cell to the
            // next.
            ModeChaine = ModeCom = ModePar = false;
            Ajoute(fin);
        }
        cel = TCel();
    }
    Ajoute(QStringLiteral("\t</tr>"));
    // The first row after a BeginTable with two or more widths is the header and does not count. A
    // table holding only its header is treated as empty.
    if (m_lrg.size() < 2)
        RowFound = true;
    m_lrg.clear();
    hp += 28 * L + 6;
    ++RowNum;
    idCel = 0;
}

void TslHtml::EndTable(const std::function<void()>& retireLigne)
{
    FermeTable(true, retireLigne);
}

void TslHtml::FermeTable(bool retirerVide, const std::function<void()>& retireLigne)
{
    InTable = false;
    // When there is no data row and removal is asked for, the callback runs first. The text is
    // then cut back to the table's roll-back point and replaced by a red italic note, such as
    // "Rien pour le nourrissement".
    if (RowFound || !retirerVide) {
        Ajoute(QStringLiteral("</tbody>"));
        Ajoute(QStringLiteral("</table>"));
        hp += 2;
        return;
    }
    if (retireLigne)
        retireLigne();
    CoupeA(sLen);
    if (!TabNam.isEmpty()) {
        QString nom = TabNam;
        if (nom.at(0).isUpper())
            nom[0] = nom.at(0).toLower();
        const QString msg = Hivernage ? QStringLiteral("Rien pour le ") + EchappeHtml(nom)
                                      : QStringLiteral("Pas de \"") + EchappeHtml(nom) + QLatin1Char('"');
        AdStr(msg, Rouge, 0, QStringLiteral("i-1"));
    }
}

// ---- End -------------------------------------------------------------------

void TslHtml::SetPagesNum()
{
    // With 5 pages, "- Page 2/_?" becomes "- Page 2/5 -".
    const QString total = QStringLiteral("/%1 -").arg(nPage);
    for (QString& l : m_lignes) {
        const int avant = int(l.size());
        l.replace(QStringLiteral("/_?"), total);
        m_longueur += int(l.size()) - avant;
    }
}

QString TslHtml::ToHtm(const QString& nf, bool ouvrir)
{
    // The closing tags are added to the stored text itself, so the document stays closed after
    // this call.
    Ajoute(QStringLiteral("</body>"));
    Ajoute(QStringLiteral("</html>"));
    QString chemin;
    bool ouvre = ouvrir;
    // With no name, the file is Temp.htm in the data folder, and it is always opened. A name with
    // no dot in its file part gets ".htm". A relative name must pass NomValide and lands under the
    // data folder.
    if (nf.isEmpty()) {
        chemin = RacineDonnees() + QStringLiteral("Temp.htm");
        ouvre = true;
    } else {
        QString f = nf;
        if (QFileInfo(f).fileName().indexOf(QLatin1Char('.')) < 0)
            f += QStringLiteral(".htm");
        if (QDir::isAbsolutePath(f)) {
            chemin = f;
        } else {
            if (!NomValide(f))
                return {};
            chemin = RacineDonnees() + f;
        }
    }
    // QSaveFile replaces the target only when commit succeeds. On any failure the result is empty
    // and no file is opened.
    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly))
        return {};
    fichier.write(Octets());
    if (!fichier.commit())
        return {};
    if (ouvre)
        Plateforme::OuvreAdresse(QUrl::fromLocalFile(chemin));
    return chemin;
}

QString TslHtml::scinde(const QString& a, int len)
{
    if (len <= 0)
        return a;
    QString r;
    QString reste = a;
    // Each piece ends just after the last comma within its first len characters, or at len if
    // there is none. With "A1,B22,C3" and len 5, the result is "A1,<br>B22,<br>C3".
    while (reste.size() > len) {
        int k = len; // 1-based position
        while (k >= 1 && reste.at(k - 1) != u',')
            --k;
        if (k < 1)
            k = len; // no comma: cut at len
        r += reste.left(k) + QStringLiteral("<br>");
        reste = reste.mid(k);
    }
    return r + reste;
}

QString TslHtml::Symbolise(const QString& a)
{
    // The first three and the last two characters: "AB" gives "ABAB".
    return a.left(3) + a.right(2);
}
