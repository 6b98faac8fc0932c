#pragma once
// TslHtml: the builder of every HTML report (harvest synthesis, tables,
// wintering). A document is a list of lines, each written followed by CR
// LF: a head, headings, free lines, tables of coloured cells that carry
// their header over page breaks and vanish when they hold no data row,
// page breaks numbered "- Page 2/5 -", anchors, and a colouring of free
// text (visit codes, hive names, dates, numbers, beekeeping words) of its
// own. The file is ISO-8859-1, as its head declares.
//
// What comes from the user is never markup: the colouring escapes every
// token it writes; callers that write a user's text with colours of their
// own escape it first with EchappeHtml.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TOBox;

// "&", "<", ">" and the double quote as entities.
QString EchappeHtml(const QString& texte);

// What QTextBrowser needs of a report: "&nbsp" gets its ";", tables their
// width as an attribute, the border attribute its blank.
QString HtmlPourNavigateur(const QString& html);

struct TCel {
    QString Texte;
    quint32 bcl = 0; // background
    quint32 fcl = 0; // text colour
    QString styl;
};
using TCels = QList<TCel>;

class TslHtml {
public:
    explicit TslHtml(const QString& titre = {});

    // ---- Document --------------------------------------------------------
    void Create(const QString& titre);
    // Restarts the document with its head only.
    void Entete();
    // The document text: every line followed by CR LF.
    QString Text() const;
    int Longueur() const { return m_longueur; }
    const QStringList& Lignes() const { return m_lignes; }
    // The bytes of the file: ISO-8859-1, other characters as "&#N;".
    QByteArray Octets() const;

    // ---- Writers ---------------------------------------------------------
    // n > 0: an empty line then n "<br>" lines.
    void Nl(int n);
    // Colours 0x00BBGGRR (0 none, black is 1). Without colours the text is
    // coloured by the builder and st and Tab are ignored.
    void AdStr(const QString& a, quint32 pc = 0, quint32 fc = 0, const QString& st = {}, int Tab = 0);
    void AdLine(const QString& a, quint32 pc = 0, quint32 fc = 0, const QString& st = {}, int Tab = 0);
    void AdTitre(const QString& a, int nlAvant = 0, int nlApres = 0, int nlSauf = 0);
    // Breaks the page when more than Seuil100 percent of it is used.
    void NewPage(int Seuil100);
    void PlaceTarget(const QString& a);
    // A line of the caller's own markup, as it is.
    void AdBrut(const QString& ligne) { Ajoute(ligne); }
    // Replaces de by vers in the last line that holds it.
    void RemplaceDernier(const QString& de, const QString& vers);

    // ---- Tables ----------------------------------------------------------
    // Larg: one character per column, its code the column's share in
    // percent; coul six hexadecimal digits; bord the border width.
    void BeginTable(const QString& Nam, const QString& Larg, const QString& coul = QStringLiteral("FFFFFF"),
                    const QString& bord = QStringLiteral("1"));
    // Cell n (255: the next one) of the pending row.
    void SetCel(const QString& tx, quint32 pc = 0, quint32 fc = 0, const QString& st = {}, int n = 255);
    // tx cut at every "²", one piece a cell, then the row written.
    void FixRow(const QString& tx, quint32 pc = 0, quint32 fc = 0, const QString& st = {});
    void adRow();
    // Closes the table, or removes it when it has no data row; retireLigne
    // then removes the last line of the rich-text view showing the report.
    void EndTable(const std::function<void()>& retireLigne = {});

    // ---- End -------------------------------------------------------------
    void SetPagesNum();
    // Closes and writes the document: a bare name in the data folder, an
    // absolute path as it is, ".htm" added to a file name without suffix,
    // "Temp.htm" when nf is empty (then always opened). The path written,
    // empty when nothing could be written.
    QString ToHtm(const QString& nf, bool ouvrir);

    static QString scinde(const QString& a, int len);
    static QString Symbolise(const QString& a);

    // ---- Public state ----------------------------------------------------
    QString Titre;
    QString TabNam;
    QString TitreTab;
    bool RowFound = false;
    bool Pages = true;
    int idCel = 0;
    int NumColBreak = 2;
    int nPage = 1;
    int hp = 0;
    int PageHeight = 1000;
    int sLen = 0;
    const TOBox* OB = nullptr;
    // The wintering report's wording of an empty table.
    bool Hivernage = false;
    bool ModeChaine = false;
    bool ModeCom = false;
    bool ModePar = false;
    bool InTable = false;
    int RowNum = 0;

    // The colour of a hive name (none: the exploitation's shared list, grey
    // when unknown); for OB unset.
    static quint32 CouleurNomRuche(const TOBox* ob, const QString& nom);

private:
    void Ajoute(const QString& ligne);
    void CoupeA(int longueur);
    QString OuvreStyle(quint32 pc, quint32 fc, const QString& st);
    void AdColore(const QString& ligne);
    // Colours text[p, fin) token by token.
    void Colorise(const QString& texte, int p, int fin);
    void AdJeton(const QString& texte, quint32 cl, quint32 bg, int style);
    void EcritLigne();
    void FermeTable(bool retirerVide, const std::function<void()>& retireLigne);

    QStringList m_lignes;
    int m_longueur = 0;
    QString m_lrg;
    QString m_endStyl;
    TCels m_cels;
    TCels m_sCels;
    bool m_titr = false;
    int m_sLenVu = 0; // sLen as last recorded by BeginTable
};
