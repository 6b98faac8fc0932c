/*
 * Cuts each line of the rich-text view into coloured tokens, writes them into a QTextDocument or
 * as HTML, and maps that document back to the given text. Colore chooses the tokens from the
 * line's first character, then scans from left to right, carrying unclosed strings and comments
 * from one line to the next in an EtatSurlignage. Ecrit and Html render what Colore returns. What
 * the display hides is stored in the document: the marker is a block property, and hidden prefixes
 * and added blanks are character properties. TexteSource and PositionAffichee use them to rebuild
 * the given text and to convert cursor positions in both directions.
 */
#include "reports/Surlignage.h"

#include "core/Couleurs.h"
#include "core/Cp1252.h"
#include "reports/CouleursRuches.h"

#include <QFontMetrics>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>

namespace {

// Word lists padded with a space at both ends and between words, so that DansListe matches whole
// words only; kCodes is matched as written, the other two against a lowercased word.
const QString kCodes = QStringLiteral(
    " AF AL AC AZ CC C1 C3J C10J CF CM CP CR CV DT EA GR GAR HE KTBH LGT OP POP RV VT JC VC ");
const QString kJours = QStringLiteral(
    " lun lundi mar mardi mer mercredi jeudi jeu ven vendredi sam samedi dim dimanche ");
const QString kApicoles = QStringLiteral(
    " amorce jambage grille vendu vendue huile essentielle remise ponte cellule abeille reine ruche "
    "ruchette nucleus nuclei cadre rucher test essaim essaimage remérage apport elevage remarque meteo "
    "négative division aucune atelier recherche floraison agenda corp hausse haussette toit fond "
    "grille_à_reine lien ");

// Fixed colours for markers, chips and years; unlike colText they do not change with PosePalette.
const QColor kPourpre(128, 0, 128);
const QColor kVert(0, 128, 0);
const QColor kRouge(255, 0, 0);
const QColor kOrange(224, 112, 0);
const QColor kSarcelle(0, 128, 128);
const QColor kGrisPuce(192, 192, 192);
const QColor kGrisAnnee(128, 128, 128);

bool EstBlanc(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

bool EstChiffre(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool EstHexa(QChar c)
{
    return EstChiffre(c) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// True only for a whole word of the list: "AF" matches because " AF " is in kCodes, while "A" does
// not because " A " is not; mot must hold no space.
bool DansListe(const QString& liste, const QString& mot)
{
    return liste.contains(QLatin1Char(' ') + mot + QLatin1Char(' '));
}

// Six uppercase hex digits, red then green then blue, for CSS colours: (224, 112, 0) gives
// "E07000".
QString Hex6(const QColor& c)
{
    return QStringLiteral("%1%2%3")
        .arg(c.red(), 2, 16, QLatin1Char('0'))
        .arg(c.green(), 2, 16, QLatin1Char('0'))
        .arg(c.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

// HTML text of a token: markup characters escaped, characters the code
// page of the file cannot hold written as references.
QString EchappeHtml(const QString& t)
{
    QString out;
    out.reserve(t.size());
    for (QChar c : t) {
        switch (c.unicode()) {
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '&': out += QLatin1String("&amp;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        default:
            // A non-ASCII character for which Cp1252::VersOctet returns '?' is written as a
            // decimal reference to its UTF-16 unit; ASCII, including a real '?', is kept as it is.
            if (c.unicode() > 127 && Cp1252::VersOctet(c) == '?')
                out += QStringLiteral("&#%1;").arg(c.unicode());
            else
                out += c;
        }
    }
    return out;
}

} // namespace

// Starts with the light palette on the default view colour.
Surligneur::Surligneur()
{
    PosePalette(false);
}

// Fills the twelve text colours from one of two fixed tables and sets the view colour, which
// Colore also uses as the default background of every token and as the text colour of '=' and '£'
// lines.
void Surligneur::PosePalette(bool sombre, const QColor& fondClair)
{
    static const QColor clair[12] = {{0, 0, 128},  {214, 92, 20}, {0, 128, 255}, {0, 128, 0},
                                     {0, 0, 128},  {0, 0, 255},   {255, 0, 0},   {0, 0, 255},
                                     {0, 0, 0},    {223, 112, 0}, {128, 0, 128}, {26, 106, 95}};
    static const QColor fonce[12] = {{0, 255, 255}, {255, 255, 0}, {0, 128, 255}, {0, 255, 0},
                                     {0, 0, 128},   {0, 0, 255},   {255, 0, 0},   {0, 0, 255},
                                     {0, 0, 0},     {223, 112, 0}, {255, 0, 255}, {13, 255, 13}};
    m_sombre = sombre;
    for (int i = 0; i < 12; ++i)
        colText[i] = sombre ? fonce[i] : clair[i];
    m_vue = sombre ? QColor(Qt::black) : fondClair;
}

LigneSurlignee Surligneur::Colore(const QString& ligne, EtatSurlignage& etat) const
{
    LigneSurlignee out;
    // The parenthesis state is output only: it is cleared for every line and set again only if
    // this line leaves a '(' open, while the string and comment states are read here and carried
    // over.
    etat.ModePar = false;
    // An empty line gives no token and leaves the string and comment states unchanged.
    if (ligne.isEmpty())
        return out;

    const int n = ligne.size();
    // Appends a token, on the view colour when no background is given, and returns a reference
    // that stays valid only until the next append, so each caller sets its flags at once.
    auto ajoute = [&](const QString& texte, const QColor& couleur, const QColor& fond = QColor()) -> Jeton& {
        Jeton j;
        j.texte = texte;
        j.couleur = couleur;
        j.fond = fond.isValid() ? fond : m_vue;
        out.jetons.append(j);
        return out.jetons.last();
    };
    // A blank flagged as added: TexteSource drops it and PositionAffichee skips it.
    auto blanc = [&] { ajoute(QStringLiteral(" "), colText[CoulMot]).ajout = true; };
    // A token running to a closing character or to the end of the line;
    // returns true when it was closed.
    auto jusqua = [&](int& p, int debutRecherche, QChar fin, int coul, bool gras, bool italique) {
        // The search starts at debutRecherche, not p, so the opening character cannot close the
        // token. For "{abc} x" with p 0 and a search from 1, '}' is at 4, the token is "{abc}" and
        // p becomes 5; with no '}' the token runs to the end of the line.
        const int q = ligne.indexOf(fin, debutRecherche);
        const int bout = q < 0 ? n : q + 1;
        Jeton& j = ajoute(ligne.mid(p, bout - p), colText[coul]);
        j.gras = gras;
        j.italique = italique;
        p = bout;
        return q >= 0;
    };

    int p = 0;
    // A string left open by the previous line continues from the first character; the search
    // starts at 0, so a quote in first place closes it.
    if (etat.ModeChaine)
        etat.ModeChaine = !jusqua(p, 0, QLatin1Char('"'), CoulChaine, true, false);
    // A comment left open continues after that string, if anything is left of the line.
    if (etat.ModeCom && p < n)
        etat.ModeCom = !jusqua(p, p, QLatin1Char('}'), CoulCommentaire, false, true);

    // Marker characters count only when no carried string or comment took the start of the line.
    if (p == 0) {
        const QChar c = ligne.at(0);
        // A heading only sets the flag; the TAB stays in the line and is scanned below with the
        // rest.
        if (c == QLatin1Char('\t')) {
            out.titre = true;
        } else {
            QColor couleur, fond;
            bool italique = false, souligne = false;
            switch (c.unicode()) {
            case '*': couleur = kPourpre; italique = true; break;
            case ',': couleur = kVert; break;
            case '.': couleur = kRouge; break;
            case ':': couleur = colText[CoulApicole]; souligne = true; break;
            case ';': couleur = kOrange; break;
            case '=': couleur = m_vue; fond = kSarcelle; break;
            case 0x00A3: couleur = m_vue; fond = kRouge; break; // £
            default: break;
            }
            // A marker line: the marker is not shown but kept in marqueur for the block property.
            // The rest of the line, at most 4095 characters, becomes one bold token followed by an
            // added blank, even when that rest is empty. No other token is cut in such a line.
            if (couleur.isValid()) {
                out.marqueur = c;
                const QString reste = ligne.mid(1, 4095);
                if (!reste.isEmpty()) {
                    Jeton& j = ajoute(reste, couleur, fond);
                    j.gras = true;
                    j.italique = italique;
                    j.souligne = souligne;
                }
                blanc();
                return out;
            }
        }
    }

    while (p < n) {
        const QChar c = ligne.at(p);

        // A hive chip.
        if (c == QLatin1Char('#') || c.isUpper() || c == QLatin1Char('~')) {
            // A chip is '#' or an uppercase letter followed by digits or '_', or '~' followed by
            // letters, digits, '!', '-' or '_', with the tilde left out of the run. It needs two
            // characters or more and must end the line or stand before a blank, ',', '.' or ':'.
            // "R12," gives the chip "R12", while "Rucher" gives the one-letter run "R" and falls
            // through to the word branch.
            const bool tilde = c == QLatin1Char('~');
            const int debut = tilde ? p + 1 : p;
            int q = debut;
            if (q < n) {
                ++q;
                while (q < n) {
                    const QChar d = ligne.at(q);
                    const bool suite = tilde ? (d.isLetterOrNumber() || d == QLatin1Char('!')
                                                || d == QLatin1Char('-') || d == QLatin1Char('_'))
                                             : (EstChiffre(d) || d == QLatin1Char('_'));
                    if (!suite)
                        break;
                    ++q;
                }
            }
            const QString run = ligne.mid(debut, q - debut);
            const bool finie = q >= n || EstBlanc(ligne.at(q)) || ligne.at(q) == QLatin1Char(',')
                || ligne.at(q) == QLatin1Char('.') || ligne.at(q) == QLatin1Char(':');
            if (run.size() >= 2 && finie) {
                QColor fond, couleur;
                // '#' chips are black on orange; others take the colour CouleurRuche finds for the
                // run, or grey when it finds none, with a contrasting text colour.
                if (c == QLatin1Char('#')) {
                    fond = kOrange;
                    couleur = QColor(Qt::black);
                } else {
                    quint32 bgr = 0;
                    fond = CouleurRuche(run, &bgr) ? VersQColor(bgr) : kGrisPuce;
                    couleur = VersQColor(Contraste(DepuisQColor(fond)));
                }
                Jeton& j = ajoute(run, couleur, fond);
                j.gras = true;
                // The tilde is not shown but stored as hidden text, so the line reads back whole.
                if (tilde)
                    j.cache = QStringLiteral("~");
                p = q;
                // A chip that ends the line gets an added blank after it.
                if (p >= n)
                    blanc();
                continue;
            }
        }

        // A date.
        if ((p + 1 < n && ligne.at(p + 1) == QLatin1Char('/'))
            || (p + 2 < n && ligne.at(p + 2) == QLatin1Char('/') && c != QLatin1Char('\t'))) {
            // A date is any character with '/' right after it, or two places after it unless the
            // character is a TAB; the run goes on over '/' and digits only.
            int q = p + 1;
            while (q < n && ligne.at(q) >= QLatin1Char('/') && ligne.at(q) <= QLatin1Char('9'))
                ++q;
            const QString run = ligne.mid(p, q - p);
            // Runs under six characters, such as "3/12", are bold in the view colour on that
            // colour XOR 0x888888: a view of (240, 240, 240) gives a background of (120, 120,
            // 120).
            if (run.size() < 6) {
                Jeton& j = ajoute(run, m_vue, QColor::fromRgb(m_vue.rgb() ^ 0x888888));
                j.gras = true;
            } else {
                // Longer runs show only the part from a "//" found after the first character, and
                // leading spaces also move to the hidden text, so TexteSource gives the run back
                // unchanged.
                QString vu = run;
                QString cache;
                const int k = run.indexOf(QLatin1String("//"));
                if (k > 0) {
                    cache = run.left(k);
                    vu = run.mid(k);
                }
                while (!vu.isEmpty() && vu.at(0).isSpace()) {
                    cache += vu.at(0);
                    vu.remove(0, 1);
                }
                // The last two characters pick the background: "12/03/24" gives CouleurAnnee(24 %
                // 5), that is index 4; a run that does not end in two digits is grey.
                const QString an = run.right(2);
                const QColor fond = EstChiffre(an.at(0)) && EstChiffre(an.at(1))
                    ? VersQColor(CouleurAnnee(an.toInt() % 5))
                    : kGrisAnnee;
                // Added blanks on both sides of a long date.
                blanc();
                Jeton& j = ajoute(vu, VersQColor(Contraste(DepuisQColor(fond))), fond);
                j.gras = true;
                j.cache = cache;
                blanc();
            }
            p = q;
            continue;
        }

        if (c == QLatin1Char('"')) {
            // Closing the string here also clears ModeChaine; if the string is left open, the next
            // line starts inside it.
            etat.ModeChaine = !jusqua(p, p + 1, QLatin1Char('"'), CoulChaine, true, false);
        } else if (c == QLatin1Char('$')) {
            int q = p + 1;
            while (q < n && EstHexa(ligne.at(q)))
                ++q;
            const QString run = ligne.mid(p, q - p);
            // Exactly six hex digits after '$' make a swatch: text and background are both that
            // colour, and Ecrit draws it in a fixed-width font. Any other count, including none,
            // gives a plain number token.
            if (q - p - 1 == 6) {
                const QColor coul = VersQColor(run.mid(1).toUInt(nullptr, 16));
                ajoute(run, coul, coul).nuancier = true;
            } else {
                ajoute(run, colText[CoulNombre]);
            }
            p = q;
        } else if (c == QLatin1Char('(')) {
            // Unlike strings and comments, a parenthesis left open is only reported; the next call
            // clears it.
            etat.ModePar = !jusqua(p, p + 1, QLatin1Char(')'), CoulParenthese, false, true);
        } else if (EstChiffre(c)) {
            int q = p + 1;
            while (q < n && EstChiffre(ligne.at(q)))
                ++q;
            ajoute(ligne.mid(p, q - p), colText[CoulNombre]).gras = true;
            p = q;
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            int q = p + 1;
            while (q < n && (ligne.at(q).isLetterOrNumber() || ligne.at(q) == QLatin1Char('_')))
                ++q;
            const QString run = ligne.mid(p, q - p);
            // Codes are matched as written. Other words are lowercased and lose one final 's'
            // unless the word is "mars", so "Ruches" is looked up as "ruche"; days are tried
            // before beekeeping words.
            int coul = CoulMot;
            if (DansListe(kCodes, run)) {
                coul = CoulCode;
            } else {
                QString bas = run.toLower();
                if (bas.endsWith(QLatin1Char('s')) && bas != QLatin1String("mars"))
                    bas.chop(1);
                if (DansListe(kJours, bas))
                    coul = CoulJour;
                else if (DansListe(kApicoles, bas))
                    coul = CoulApicole;
            }
            ajoute(run, colText[coul]);
            p = q;
        } else if (c == QLatin1Char('{')) {
            etat.ModeCom = !jusqua(p, p + 1, QLatin1Char('}'), CoulCommentaire, false, true);
        } else {
            // Any other character, blanks included, is a one-character token in the word colour.
            ajoute(QString(c), colText[CoulMot]);
            ++p;
        }
    }
    return out;
}

int Surligneur::Ecrit(QTextCursor& c, const LigneSurlignee& l, const QFont& base) const
{
    QTextBlockFormat bf = c.blockFormat();
    // The marker is set or cleared on every block written, so a block never keeps a marker from
    // the format the cursor had.
    if (l.marqueur.isNull())
        bf.clearProperty(PropMarqueur);
    else
        bf.setProperty(PropMarqueur, QString(l.marqueur));
    c.setBlockFormat(bf);

    // Starting offset of the measured width; each token adds its advance in its own font.
    int ll = l.titre ? 42 : 10;
    for (const Jeton& j : l.jetons) {
        if (j.texte.isEmpty())
            continue;
        QFont f(base);
        if (j.nuancier)
            f.setFamilies({QStringLiteral("Courier New"), QStringLiteral("monospace")});
        // Headings are one and a half times the base size, in points when the base font has a
        // point size and in pixels otherwise: 10 pt gives 15 pt.
        if (l.titre) {
            if (base.pointSize() > 0)
                f.setPointSize(base.pointSize() * 3 / 2);
            else
                f.setPixelSize(base.pixelSize() * 3 / 2);
        }
        f.setBold(j.gras);
        f.setItalic(j.italique);
        f.setUnderline(j.souligne);
        QTextCharFormat cf;
        cf.setFont(f);
        cf.setForeground(j.couleur);
        cf.setBackground(j.fond);
        // The flags and hidden text go into the character format, where TexteSource and
        // PositionAffichee read them back.
        if (j.ajout)
            cf.setProperty(PropAjout, true);
        if (!j.cache.isEmpty())
            cf.setProperty(PropCache, j.cache);
        c.insertText(j.texte, cf);
        ll += QFontMetrics(f).horizontalAdvance(j.texte);
    }
    return ll;
}

QString Surligneur::Html(const LigneSurlignee& l)
{
    QString out;
    if (l.titre)
        out += QLatin1String("&nbsp;&nbsp;&nbsp&nbsp;&nbsp;&nbsp&nbsp;&nbsp;&nbsp<big><big>");
    for (const Jeton& j : l.jetons) {
        if (j.texte.isEmpty())
            continue;
        // Every token is its own span with colour, styles and background, so neighbouring tokens
        // never share markup.
        out += QLatin1String("\r\n<span style=\"color:#") + Hex6(j.couleur) + QLatin1Char(';');
        if (j.italique)
            out += QLatin1String("font-style: italic;");
        if (j.souligne)
            out += QLatin1String("text-decoration: underline;");
        if (j.gras)
            out += QLatin1String("font-weight: bold;");
        out += QLatin1String("background-color:#") + Hex6(j.fond) + QLatin1String(";\">");
        out += EchappeHtml(j.texte) + QLatin1String("</span>");
    }
    if (l.titre)
        out += QLatin1String("</big></big>");
    return out;
}

QString Surligneur::HtmlTexte(const QString& texte) const
{
    QString out = QStringLiteral("<html>\r\n");
    // Lines are coloured in order with one shared state, so a string or comment open at the end of
    // a line goes on in the next.
    EtatSurlignage etat;
    for (const QString& ligne : LignesDe(texte))
        out += Html(Colore(ligne, etat)) + QLatin1String("<br>\r\n");
    out += QLatin1String("\r\n</html>\r\n");
    return out;
}

EtatSurlignage EtatApres(const QString& texteAvant)
{
    EtatSurlignage e;
    // Only the last opening or closing character decides the parenthesis and comment states, with
    // no nesting: "(a)(b" leaves ModePar set and "{x}}" leaves ModeCom cleared.
    for (QChar c : texteAvant) {
        switch (c.unicode()) {
        case '"': e.ModeChaine = !e.ModeChaine; break;
        case '(': e.ModePar = true; break;
        case ')': e.ModePar = false; break;
        case '{': e.ModeCom = true; break;
        case '}': e.ModeCom = false; break;
        default: break;
        }
    }
    return e;
}

QString TexteSource(const QTextBlock& b, int posAffichee, int* posSource)
{
    // Rebuilt in display order: the marker, then for each fragment its hidden prefix followed by
    // its shown characters.
    QString out = b.blockFormat().property(PropMarqueur).toString();
    int source = -1;
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment fr = it.fragment();
        if (!fr.isValid())
            continue;
        const QTextCharFormat f = fr.charFormat();
        const bool ajout = f.boolProperty(PropAjout);
        const int debut = fr.position() - b.position();
        out += f.stringProperty(PropCache);
        const QString t = fr.text();
        for (int i = 0; i < t.size(); ++i) {
            // The position is matched before an added blank is skipped, so a cursor on such a
            // blank maps to the next source character. With ':' as the marker and "abc" shown,
            // display position 1 gives source position 2.
            if (debut + i == posAffichee)
                source = out.size();
            // Typing inside an added blank inherits its format: only the
            // blanks themselves are dropped.
            if (!(ajout && t.at(i) == QLatin1Char(' ')))
                out += t.at(i);
        }
    }
    if (posSource)
        *posSource = source < 0 ? out.size() : source;
    return out;
}

int PositionAffichee(const QTextBlock& b, int posSource)
{
    // Counting starts after the marker and adds each hidden prefix, so a source position inside
    // hidden text maps to the first shown character after it.
    int source = b.blockFormat().property(PropMarqueur).toString().size();
    int apresDernier = 0;
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment fr = it.fragment();
        if (!fr.isValid())
            continue;
        const QTextCharFormat f = fr.charFormat();
        const bool ajout = f.boolProperty(PropAjout);
        source += f.stringProperty(PropCache).size();
        const QString t = fr.text();
        const int debut = fr.position() - b.position();
        for (int i = 0; i < t.size(); ++i) {
            if (ajout && t.at(i) == QLatin1Char(' '))
                continue;
            // The inverse of TexteSource: with ':' as the marker and "abc" shown, source position
            // 2 is reached at 'b', display position 1.
            if (source >= posSource)
                return debut + i;
            ++source;
            apresDernier = debut + i + 1;
        }
    }
    // At the end of the text: just after its last character, before any
    // blank added for display.
    return apresDernier;
}

QString TexteSansMarqueurs(const QString& texte)
{
    QString out;
    for (QString ligne : LignesDe(texte)) {
        if (!ligne.isEmpty()) {
            const QChar c = ligne.at(0);
            // '*', '=' and '£' markers are kept; only TAB, ',', '.', ':' and ';' are dropped.
            if (c == QLatin1Char('\t') || c == QLatin1Char(',') || c == QLatin1Char('.')
                || c == QLatin1Char(':') || c == QLatin1Char(';')) {
                ligne.remove(0, 1);
            } else if (c == QLatin1Char('$')) {
                // The dollar and the six characters after it go, then everything from the next
                // '$': "$00FF00 vert $x" gives "vert".
                ligne.remove(0, 7);
                const int k = ligne.indexOf(QLatin1Char('$'));
                if (k >= 0)
                    ligne.truncate(k);
                ligne = ligne.trimmed();
            }
        }
        out += ligne + QLatin1String("\r\n");
    }
    return out;
}

QStringList LignesDe(const QString& texte)
{
    // CR LF is tried first, so it counts as one break, not two.
    static const QRegularExpression fin(QStringLiteral("\r\n|\r|\n"));
    QStringList l = texte.split(fin);
    // A final line break ends the last line; it does not open another.
    if (l.size() > 1 && l.last().isEmpty())
        l.removeLast();
    return l;
}
