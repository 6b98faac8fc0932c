#pragma once
// Cutting texts into words and lines, and the small text edits used
// everywhere. Positions and word/line numbers are 1-based.
#include <QChar>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Options of Mot: which characters separate words. Tab and space always do.
enum OptionMot : quint16 {
    MotReste = 1,         // the rest of the text from the word on, not the word alone
    MotSansPonctuation = 2, // comma, colon and semicolon do NOT separate
    MotPoint = 4,         // the full stop separates
    MotSymboles = 8,      // " # & ' ( ) * + , - / : < = > ^ | ~ separate
    MotLignes = 16,       // carriage return and line feed separate
    MotLignesSeules = 32, // only carriage return and line feed (then bits 6, 7)
    MotParentheses = 64,  // ( and ) separate
    MotCrochets = 128,    // / [ and ] separate
    MotAntislash = 256    // only the backslash separates
};

// Word n of text (n 0 or 1: the first); empty when there are fewer words.
// With MotReste the result runs from that word to the end of the text and
// ends with one space.
QString Mot(int n, const QString& text, quint16 options = 0);
// Words first to last, cut at spaces and tabs, joined by single spaces.
QString Mots(int first, int last, const QString& text);
// Line n of a text cut at carriage returns (CR LF, CR or LF); empty for 0
// or beyond the last line.
QString Ligne(int n, const QString& text);

// Flags of RangDansListe.
enum OptionRang { RangTexteMinuscule = 1, RangListeMinuscule = 2 };
// 1-based index of the first item equal to text, 0 when absent.
int RangDansListe(const QString& text, const QStringList& list, int flags = 0);
// The same over the lines of a text.
int RangDansListe(const QString& text, const QString& lines, int flags = 0);

// text from position from up to, not including, the next sep; the whole
// rest when sep does not follow.
QString CopieJusqua(const QString& sep, const QString& text, int from = 1);
// The text after the first sep; when sep is absent: empty with strict,
// otherwise the whole text.
QString TexteApres(const QString& sep, const QString& text, bool strict = false);
// Every "(" ... ")" group removed, brackets included (101 groups at most).
QString SansParentheses(const QString& text);
// What lies between the first "(" and the next ")": empty without "(",
// the rest of the text when no ")" follows.
QString EntreParentheses(const QString& text);
// 1-based position of the n-th sep, 0 when there are fewer.
int PositionNieme(const QString& sep, const QString& text, int n);
int CompteCar(QChar c, const QString& text);

void RetireTout(QString& text, const QString& piece);
// Every run of c becomes a single c.
void Dedouble(QString& text, QChar c);
// Removes every line (with its line end) that contains piece.
void RetireLignesAvec(const QString& piece, QString& text);
void RetireFinaux(QString& text, QChar c);
void RetireBords(QString& text, QChar c);
QString SansRetourFinal(const QString& text);
// Drops trailing characters other than letters, digits and "_".
void SansFinNonAlpha(QString& text);
// The trimmed text after its last tab, line feed, space, comma or "=".
QString DernierMot(const QString& text);
// Carriage returns replaced by sep, line feeds removed.
QString LignesEnTexte(const QString& text, const QString& sep);
// Equal once both are trimmed and lower-cased.
bool MemeTexte(const QString& a, const QString& b);
// Removes the first item equal to text.
void RetireDeListe(const QString& text, QStringList& list);
// 0-based line (carriage returns before it) of the first piece, -1 if absent.
int LigneDe(const QString& piece, const QString& text);

QString Repete(int n, QChar c);
QString Espaces(int n);
// Appends spaces up to width characters.
void CompleteDroite(QString& text, int width);
