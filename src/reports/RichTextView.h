#pragma once
// TrbRe: the rich-text area of the program, wherever free text is shown or
// edited. Every line is coloured as it is added, from the markup the text
// carries (see Surlignage.h); the current line is coloured again while the
// user types. It also gives its content as HTML, rich text, plain text, a
// print-out or the clipboard.
#include "reports/Surlignage.h"

#include <QImage>
#include <QList>
#include <QTextEdit>
#include <functional>

class TrbRe : public QTextEdit {
    Q_OBJECT
public:
    explicit TrbRe(QWidget* parent = nullptr);

    // q < 0 follows the setting TextesSurFondNoir; on (or q > 0): dark
    // palette on black, otherwise the light palette on the button face.
    // Returns the view colour.
    QColor setBGtext(int q);

    // A non-empty a replaces the content, each line highlighted with Surb,
    // as it stands without. The caret goes to the start.
    void SetText(const QString& a, bool Surb);
    // The text as given (markers kept, blanks added for display dropped),
    // without "██" and "●"; lines end with CR LF.
    QString GetText() const;
    void Redraw(bool SurBril);
    bool LoadFromFile(const QString& nf);

    void AddLine(const QString& a);
    void newLine(int n);
    void InsLine(const QString& a, int L);
    // AddLine of the marker c then a; c may be "o" (";"), "r" (".") or "v" (",").
    void LigneCoul(QChar c, const QString& a);

    int CaretY() const;
    int CaretX() const;
    // The word around the character left of the caret: letters, digits and
    // "_", plus "," (mode bit 0), "." (bit 1) and "/" (bit 2).
    QString getWordUnderCaret(int mode) const;
    // Searches from the end of the selection. Options: bit 0 whole word,
    // bit 1 match case, bit 2 wrap (at most until nBoucle reaches 4).
    // True when found and selected.
    bool SearchAndSelect(const QString& SearchText, int Options);
    void Go_To(int ou);

    QString HtmlText() const;
    // HtmlText as a Windows-1252 file that declares its character set.
    QByteArray HtmlFichier() const;
    bool SaveTxt(const QString& nf) const;
    // Copies the content to the clipboard: rich text, with the SaveTxt form
    // as its plain-text alternative.
    void CopieTout();
    // q 0: clipboard as rich text; 1: rich-text file in the user's
    // temporary folder, opened; 2: HTML to a_nf, opened; 3: printed with
    // a_nf as title. Returns the file written (q 1 and 2), else empty.
    QString Exporter(int q, const QString& a_nf = {});

    // The content as rich text followed by the line titre and the
    // pictures, one a paragraph, written to chemin (replacing it) and
    // opened. False when the file could not be written. The view itself
    // is not changed.
    bool ExporteAvecImages(const QString& chemin, const QString& titre, const QList<QImage>& images);

    // How exported files are opened (the system's handler by default).
    static void PoseOuvreur(std::function<void(const QString&)> ouvreur);

    const Surligneur& Palette() const { return m_surligneur; }

    int nBoucle = 0;
    int hText = 0;
    int wText = 0;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void Colore(QTextCursor& c, const QString& ligne, EtatSurlignage& etat);
    void RecoloreLigne();
    int TaillePolice() const;
    QString TexteAvant(int bloc) const;
    // The content in the light palette, for exports.
    void DocumentClair(QTextDocument& doc) const;

    Surligneur m_surligneur;
    EtatSurlignage m_etat;
};
