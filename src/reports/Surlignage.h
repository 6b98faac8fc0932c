#pragma once
// The highlighting of the rich-text view, without any widget: a line of
// text is cut into coloured tokens by its first character (the line
// markers) and by the tokens it holds (hive names, dates, numbers, colour
// values, quoted strings, comments, parentheses, the beekeeping words).
// The tokens are then written into a QTextDocument or as HTML.
//
// The document keeps what the display hides, so that the text can be read
// back exactly as it was given: the line marker is a property of the block,
// a hidden prefix ("~" of a hive chip) a property of its token, and the
// blanks added for alignment are flagged so that reading drops them.
#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QTextFormat>

class QTextBlock;
class QTextCursor;

// Properties stored in the document.
enum ProprieteSurlignage {
    PropMarqueur = QTextFormat::UserProperty + 71, // block: hidden marker character
    PropAjout = QTextFormat::UserProperty + 72,    // char: blanks added for display
    PropCache = QTextFormat::UserProperty + 73,    // char: hidden text before the token
};

// The palette of the token kinds (index 0..11).
enum CouleurJeton {
    CoulMot = 0,
    CoulJour = 1,
    CoulApicole = 2, // also the ":" lines
    CoulCode = 3,
    CoulNombre = 6,  // also "$" values that are not colours
    CoulChaine = 9,
    CoulCommentaire = 10,
    CoulParenthese = 11,
};

struct Jeton {
    QString texte;   // as shown
    QColor couleur;
    QColor fond;
    bool gras = false;
    bool italique = false;
    bool souligne = false;
    bool nuancier = false; // a "$BBGGRR" colour swatch, drawn in Courier New
    bool ajout = false;    // blank added for display, not part of the text
    QString cache;         // text of the line hidden just before this token
};

struct EtatSurlignage {
    bool ModeCom = false;    // inside an unclosed brace comment
    bool ModeChaine = false; // inside an unclosed quoted string
    bool ModePar = false;    // inside an unclosed parenthesis
};

struct LigneSurlignee {
    QChar marqueur;       // the hidden marker of the line, or null
    bool titre = false;   // a heading (the line starts with a TAB)
    QList<Jeton> jetons;
};

class Surligneur {
public:
    Surligneur();

    // Dark palette and black view, or light palette on the given view
    // colour (the button face in the program).
    void PosePalette(bool sombre, const QColor& fondClair = QColor(240, 240, 240));
    bool Sombre() const { return m_sombre; }
    QColor CouleurVue() const { return m_vue; }
    QColor colText[12];

    // Cuts one line (without its line break) into tokens; etat carries the
    // open string/comment/parenthesis from the previous line.
    LigneSurlignee Colore(const QString& ligne, EtatSurlignage& etat) const;

    // Writes a coloured line at the cursor with the base font; returns its
    // width in pixels (the measure `ll`: 10, or 42 for a heading, plus the
    // width of each token in its own style).
    int Ecrit(QTextCursor& c, const LigneSurlignee& l, const QFont& base) const;

    // The line as HTML spans, each token closed on its own.
    static QString Html(const LigneSurlignee& l);
    // The HTML page of a whole text (lines separated by CR, LF or CR LF).
    QString HtmlTexte(const QString& texte) const;

private:
    bool m_sombre = false;
    QColor m_vue;
};

// The states a line starts with, read from the whole text before it: each
// double quote toggles the string, "(" opens and ")" closes the
// parenthesis, "{" opens and "}" closes the comment.
EtatSurlignage EtatApres(const QString& texteAvant);

// The text of a block as it was given: marker, hidden prefixes, shown
// characters, without the blanks added for display. With posAffichee >= 0,
// posSource receives the matching position in that text.
QString TexteSource(const QTextBlock& b, int posAffichee = -1, int* posSource = nullptr);
// The display position in block b of position posSource of its text.
int PositionAffichee(const QTextBlock& b, int posSource);

// The plain text of a view's text: heading and marker characters TAB, ",",
// ".", ":" and ";" dropped at the start of a line; a "$" line loses its
// first seven characters and everything from its next "$", and is trimmed.
// Lines end with CR LF.
QString TexteSansMarqueurs(const QString& texte);

// Splits a text into lines at CR LF, CR or LF.
QStringList LignesDe(const QString& texte);
