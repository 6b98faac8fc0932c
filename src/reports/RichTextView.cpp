/*
 * Implements the report view on top of QTextEdit. Text enters line by line through AddLine or
 * InsLine, and each line passes through the Surligneur with a running EtatSurlignage, so
 * highlighting continues across lines, while hText and wText add up an estimated size of the
 * content. GetText rebuilds the source text from the blocks, so Redraw, saving and exports all
 * start from the same text. Exports first render a light-palette copy with DocumentClair and then
 * write RTF, HTML, the clipboard or a print-out; written files go to a replaceable opener. Typing
 * recolours only the current line, with its state recomputed from the lines above.
 */
#include "reports/RichTextView.h"

#include "core/Couleurs.h"
#include "core/Cp1252.h"
#include "platform/Plateforme.h"
#include "reports/Rtf.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPrinter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextImageFormat>
#include <QToolTip>
#include <QUrl>

namespace {

// A function-local static, so the opener exists on first use and PoseOuvreur replaces it for every
// view at once.
std::function<void(const QString&)>& Ouvreur()
{
    static std::function<void(const QString&)> o = [](const QString& chemin) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(chemin));
    };
    return o;
}

// QSaveFile replaces chemin only on commit, so a failed write leaves an existing file untouched;
// false when opening or committing fails.
bool EcritFichier(const QString& chemin, const QByteArray& octets)
{
    QSaveFile f(chemin);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(octets);
    return f.commit();
}

// The application's button colour, which serves as the background of the light palette.
QColor FaceBouton()
{
    return QApplication::palette().color(QPalette::Button);
}

} // namespace

TrbRe::TrbRe(QWidget* parent) : QTextEdit(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setLineWrapMode(QTextEdit::NoWrap);
    setAcceptRichText(false);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(11);
    setFont(f);
    document()->setDefaultFont(f);
    QPalette pal = palette();
    // Light grey text until Redraw picks white or black for the palette in use.
    pal.setColor(QPalette::Text, QColor(192, 192, 192));
    setPalette(pal);
    m_surligneur.PosePalette(false, FaceBouton());
}

void TrbRe::PoseOuvreur(std::function<void(const QString&)> ouvreur)
{
    // An empty function restores the default opener, so later calls never invoke an empty
    // std::function, which would throw std::bad_function_call.
    Ouvreur() = ouvreur ? std::move(ouvreur) : [](const QString& chemin) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(chemin));
    };
}

QColor TrbRe::setBGtext(int q)
{
    // For example, setBGtext(1) forces the dark palette and setBGtext(0) the light one, whatever
    // the setting says.
    const bool sombre = q < 0 ? TextesSurFondNoir() : q > 0;
    m_surligneur.PosePalette(sombre, FaceBouton());
    QPalette pal = palette();
    pal.setColor(QPalette::Base, m_surligneur.CouleurVue());
    setPalette(pal);
    return m_surligneur.CouleurVue();
}

int TrbRe::TaillePolice() const
{
    return QFontInfo(font()).pixelSize();
}

void TrbRe::Colore(QTextCursor& c, const QString& ligne, EtatSurlignage& etat)
{
    // Colore advances etat, so consecutive lines must share the same state object for multi-line
    // markup to carry over.
    const LigneSurlignee l = m_surligneur.Colore(ligne, etat);
    const int ll = m_surligneur.Ecrit(c, l, font());
    const int taille = TaillePolice();
    // An empty line adds the same height as a plain one but never widens wText. With a pixel size
    // of 14, both add 19, while a title line adds 14*3/2+5 = 26.
    if (ligne.isEmpty()) {
        hText += taille + 5;
        return;
    }
    hText += (l.titre ? taille * 3 / 2 : taille) + 5;
    wText = qMax(wText, ll);
}

void TrbRe::SetText(const QString& a, bool Surb)
{
    // An empty a keeps the content and only moves the caret to the start. Otherwise hText and
    // wText restart at 40 and 10, and the state restarts so markup from the old text does not
    // carry over.
    if (!a.isEmpty()) {
        hText = 40;
        wText = 10;
        clear();
        m_etat = EtatSurlignage();
        if (Surb) {
            for (const QString& ligne : LignesDe(a))
                AddLine(ligne);
        } else {
            // Without highlighting, the lines are shown as plain text joined by \n, and hText and
            // wText keep their starting values.
            setPlainText(LignesDe(a).join(QLatin1Char('\n')));
        }
    }
    QTextCursor c = textCursor();
    c.movePosition(QTextCursor::Start);
    setTextCursor(c);
}

QString TrbRe::GetText() const
{
    QStringList lignes;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        lignes.append(TexteSource(b));
    QString t = lignes.join(QLatin1String("\r\n"));
    // Stripping these symbols keeps them out of SaveTxt, the clipboard and Redraw, which all start
    // from GetText.
    t.remove(QStringLiteral("██"));
    t.remove(QChar(0x25CF)); // ●
    return t;
}

void TrbRe::Redraw(bool SurBril)
{
    // Every line is rebuilt from the source text, so the whole highlight is recomputed with the
    // current palette.
    SetText(GetText(), SurBril);
    QPalette pal = palette();
    pal.setColor(QPalette::Text, m_surligneur.Sombre() ? QColor(Qt::white) : QColor(Qt::black));
    setPalette(pal);
}

bool TrbRe::LoadFromFile(const QString& nf)
{
    QFile f(nf);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // The file is read as Windows-1252 and always highlighted; the result is false only when it
    // cannot be opened.
    SetText(Cp1252::Decode(f.readAll()), true);
    return true;
}

void TrbRe::AddLine(const QString& a)
{
    // A separate cursor at the end, so the user's caret does not decide where the line goes; the
    // caret then moves to the new empty block.
    QTextCursor c(document());
    c.movePosition(QTextCursor::End);
    Colore(c, a, m_etat);
    // Each line is followed by an empty block with default formats, which is where the next
    // AddLine writes.
    c.insertBlock(QTextBlockFormat(), QTextCharFormat());
    setTextCursor(c);
}

void TrbRe::newLine(int n)
{
    QTextCursor c(document());
    c.movePosition(QTextCursor::End);
    for (int i = 0; i < n; ++i)
        c.insertBlock(QTextBlockFormat(), QTextCharFormat());
    setTextCursor(c);
}

// Source text of blocks 0 to bloc-1, each followed by \n, from which the highlight state at line
// bloc is rebuilt.
QString TrbRe::TexteAvant(int bloc) const
{
    QString t;
    for (QTextBlock b = document()->begin(); b.isValid() && b.blockNumber() < bloc; b = b.next())
        t += TexteSource(b) + QLatin1Char('\n');
    return t;
}

void TrbRe::InsLine(const QString& a, int L)
{
    // A negative L counts as 0, and an L past the last block appends at the end.
    QTextBlock b = document()->findBlockByNumber(qMax(0, L));
    QTextCursor c(document());
    if (!b.isValid()) {
        c.movePosition(QTextCursor::End);
        c.insertBlock(QTextBlockFormat(), QTextCharFormat());
    } else {
        c.setPosition(b.position());
        // Splitting at the start of block L leaves an empty block before its text. PreviousBlock
        // moves into that empty block, so a lands at index L and the old line moves to L+1.
        c.insertBlock(b.blockFormat(), b.charFormat());
        c.movePosition(QTextCursor::PreviousBlock);
    }
    // The state comes from all the lines above, because m_etat only tracks the end of the text.
    EtatSurlignage etat = EtatApres(TexteAvant(c.blockNumber()));
    Colore(c, a, etat);
}

void TrbRe::LigneCoul(QChar c, const QString& a)
{
    switch (c.unicode()) {
    // The letters stand for marker characters, so LigneCoul('o', "x") adds ";x"; any other
    // character is used as it is.
    case 'o': c = QLatin1Char(';'); break;
    case 'r': c = QLatin1Char('.'); break;
    case 'v': c = QLatin1Char(','); break;
    default: break;
    }
    AddLine(c + a);
}

int TrbRe::CaretY() const
{
    return textCursor().blockNumber();
}

int TrbRe::CaretX() const
{
    return textCursor().positionInBlock();
}

QString TrbRe::getWordUnderCaret(int mode) const
{
    const QTextCursor c = textCursor();
    const QString t = c.block().text();
    const int x = c.positionInBlock();
    auto dansMot = [mode](QChar ch) {
        return ch.isLetterOrNumber() || ch == QLatin1Char('_') || ((mode & 1) && ch == QLatin1Char(','))
            || ((mode & 2) && ch == QLatin1Char('.')) || ((mode & 4) && ch == QLatin1Char('/'));
    };
    // Returns nothing when the caret is at the start of a line or the character on its left is not
    // part of a word, even if a word starts right after the caret.
    if (x <= 0 || x > t.size() || !dansMot(t.at(x - 1)))
        return {};
    int debut = x - 1;
    // Example: in "a 1.25 b" with the caret at 3 (after "1") and mode 2, the scan goes back to 2
    // and forward to 6, giving "1.25"; with mode 0 it gives "1".
    while (debut > 0 && dansMot(t.at(debut - 1)))
        --debut;
    int fin = x;
    while (fin < t.size() && dansMot(t.at(fin)))
        ++fin;
    return t.mid(debut, fin - debut);
}

bool TrbRe::SearchAndSelect(const QString& SearchText, int Options)
{
    QTextDocument::FindFlags flags;
    if (Options & 1)
        flags |= QTextDocument::FindWholeWords;
    if (Options & 2)
        flags |= QTextDocument::FindCaseSensitively;
    // From the end of the current selection (the previous match).
    int depart = textCursor().selectionEnd();
    for (;;) {
        const QTextCursor trouve = document()->find(SearchText, depart, flags);
        if (!trouve.isNull()) {
            setTextCursor(trouve);
            setFocus();
            return true;
        }
        if (!(Options & 4)) {
            QToolTip::showText(mapToGlobal(QPoint(10, 10)), QStringLiteral("Fin du texte atteinte"), this,
                               QRect(), 2000);
            return false;
        }
        // Each wrap to the top increments nBoucle, which keeps its value across calls; once it
        // reaches 4, the search gives up without searching again.
        if (++nBoucle >= 4)
            return false;
        depart = 0;
    }
}

void TrbRe::Go_To(int ou)
{
    setFocus();
    QTextCursor c = textCursor();
    // ou 1 goes to the end; any other value goes to the start.
    c.movePosition(ou == 1 ? QTextCursor::End : QTextCursor::Start);
    setTextCursor(c);
    ensureCursorVisible();
}

QString TrbRe::HtmlText() const
{
    // A copy of the highlighter is switched to the light palette, so the view itself keeps its
    // dark colours.
    Surligneur s = m_surligneur;
    if (s.Sombre())
        s.PosePalette(false, FaceBouton());
    return s.HtmlTexte(GetText());
}

QByteArray TrbRe::HtmlFichier() const
{
    QString page = HtmlText();
    const QString debut = QStringLiteral("<html>\r\n");
    // The charset declaration is inserted only when the page begins exactly with "<html>" and CR
    // LF; otherwise the page is encoded without one.
    if (page.startsWith(debut))
        page.insert(debut.size(), QStringLiteral("<head><meta http-equiv=\"Content-Type\" "
                                                 "content=\"text/html; charset=windows-1252\"></head>\r\n"));
    return Cp1252::Encode(page);
}

bool TrbRe::SaveTxt(const QString& nf) const
{
    return EcritFichier(nf, Cp1252::Encode(TexteSansMarqueurs(GetText())));
}

void TrbRe::DocumentClair(QTextDocument& doc) const
{
    // In the light palette, the shown formats are copied as they are. In the dark one, every line
    // is highlighted again in the light palette from the source text, starting from a fresh state.
    doc.setDefaultFont(font());
    if (!m_surligneur.Sombre()) {
        // Same content, same formats.
        QTextCursor c(&doc);
        c.insertFragment(QTextDocumentFragment(document()));
        return;
    }
    Surligneur s = m_surligneur;
    s.PosePalette(false, FaceBouton());
    QTextCursor c(&doc);
    EtatSurlignage etat;
    bool premiere = true;
    for (const QString& ligne : LignesDe(GetText())) {
        // A block separator goes before every line except the first, so no empty block trails the
        // copy.
        if (!premiere)
            c.insertBlock(QTextBlockFormat(), QTextCharFormat());
        premiere = false;
        s.Ecrit(c, s.Colore(ligne, etat), font());
    }
}

void TrbRe::CopieTout()
{
    Exporter(0);
}

QString TrbRe::Exporter(int q, const QString& a_nf)
{
    QTextDocument doc;
    DocumentClair(doc);
    switch (q) {
    case 0: {
        // The clipboard takes ownership of the QMimeData, so it is not deleted here.
        auto* mime = new QMimeData;
        mime->setData(QStringLiteral("text/rtf"), EcritRtf(doc));
        mime->setData(QStringLiteral("application/rtf"), EcritRtf(doc));
        mime->setHtml(doc.toHtml());
        // The hidden line markers stay out of the plain text.
        mime->setText(TexteSansMarqueurs(GetText()));
        QApplication::clipboard()->setMimeData(mime);
        return {};
    }
    case 1: {
        const QString nom = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
        // Falls back to a fixed base name when the program file name yields none; the same path is
        // overwritten on each export.
        const QString chemin = Plateforme::DossierTemporaire() + QLatin1Char('/')
            + (nom.isEmpty() ? QStringLiteral("Tavorin") : nom) + QLatin1String(".rtf");
        if (!EcritFichier(chemin, EcritRtf(doc)))
            return {};
        Ouvreur()(chemin);
        return chemin;
    }
    case 2:
        // An empty a_nf writes nothing and returns empty.
        if (a_nf.isEmpty() || !EcritFichier(a_nf, HtmlFichier()))
            return {};
        Ouvreur()(a_nf);
        return a_nf;
    case 3: {
        QPrinter printer;
        printer.setDocName(a_nf);
        // Nothing is printed when the printer is not valid, and no message is shown.
        if (printer.isValid())
            doc.print(&printer);
        return {};
    }
    default: return {};
    }
}

bool TrbRe::ExporteAvecImages(const QString& chemin, const QString& titre, const QList<QImage>& images)
{
    QTextDocument doc;
    DocumentClair(doc);
    QTextCursor c(&doc);
    c.movePosition(QTextCursor::End);
    // The title and the pictures are added only together; a title without pictures, or pictures
    // without a title, exports only the content.
    if (!titre.isEmpty() && !images.isEmpty()) {
        Surligneur s = m_surligneur;
        s.PosePalette(false, FaceBouton());
        EtatSurlignage etat;
        c.insertBlock(QTextBlockFormat(), QTextCharFormat());
        s.Ecrit(c, s.Colore(titre, etat), font());
        for (int i = 0; i < images.size(); ++i) {
            // Each picture is stored as a document resource under its own name, which the image
            // format refers to and EcritRtf looks up.
            const QString nom = QStringLiteral("image%1").arg(i + 1);
            doc.addResource(QTextDocument::ImageResource, QUrl(nom), images.at(i));
            QTextImageFormat f;
            f.setName(nom);
            f.setWidth(images.at(i).width());
            f.setHeight(images.at(i).height());
            c.insertBlock(QTextBlockFormat(), QTextCharFormat());
            c.insertImage(f);
        }
    }
    if (!EcritFichier(chemin, EcritRtf(doc)))
        return false;
    Ouvreur()(chemin);
    return true;
}

void TrbRe::RecoloreLigne()
{
    QTextCursor c = textCursor();
    const QTextBlock b = c.block();
    // posSource is the caret offset within the source text, so the caret can go back to the same
    // character once display-only blanks are rewritten.
    int posSource = 0;
    const QString source = TexteSource(b, c.positionInBlock(), &posSource);
    EtatSurlignage etat = EtatApres(TexteAvant(b.blockNumber()));
    // The rewrite is a single edit block, so one undo restores the old line.
    c.beginEditBlock();
    c.movePosition(QTextCursor::StartOfBlock);
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    const LigneSurlignee l = m_surligneur.Colore(source, etat);
    m_surligneur.Ecrit(c, l, font());
    c.endEditBlock();
    const QTextBlock apres = c.block();
    // PositionAffichee maps the source offset back into the redrawn line, whose added blanks may
    // sit elsewhere.
    c.setPosition(apres.position() + PositionAffichee(apres, posSource));
    setTextCursor(c);
}

void TrbRe::keyPressEvent(QKeyEvent* e)
{
    const int key = e->key();
    const QTextCursor avant = textCursor();
    // Taken before the key is handled, because Return moves the caret to the new line.
    const bool debutDeLigne = avant.positionInBlock() == 0 && !avant.hasSelection();
    if (!e->text().isEmpty()) {
        // What the user types next to a blank added for display is text.
        QTextCharFormat f = avant.charFormat();
        // A character typed next to a display-only blank would otherwise inherit its property and
        // be dropped from the source text.
        if (f.hasProperty(PropAjout)) {
            f.clearProperty(PropAjout);
            setCurrentCharFormat(f);
        }
    }
    QTextEdit::keyPressEvent(e);
    if (isReadOnly())
        return;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // A new line does not take over the marker of the line it comes
        // from: the marker stays with the text it was given with.
        QTextCursor c = textCursor();
        // At the start of a line the text moves down with the caret, and the empty block left
        // above loses the marker. Otherwise the block after the caret loses it, and the marker
        // stays with the text before the caret.
        QTextBlock sansMarqueur = debutDeLigne ? c.block().previous() : c.block();
        if (sansMarqueur.isValid() && sansMarqueur.blockFormat().hasProperty(PropMarqueur)) {
            QTextCursor m(sansMarqueur);
            QTextBlockFormat bf = sansMarqueur.blockFormat();
            bf.clearProperty(PropMarqueur);
            m.setBlockFormat(bf);
        }
        return;
    }
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: return;
    default: break;
    }
    // Keys that produce no text recolour the line only when they delete.
    if (e->text().isEmpty() && key != Qt::Key_Backspace && key != Qt::Key_Delete)
        return;
    const QColor courante = textCursor().charFormat().foreground().color();
    // The line keeps its colours while the text at the caret has the string or comment colour; any
    // other typed or deleted text recolours the whole line.
    if (courante == m_surligneur.colText[CoulChaine] || courante == m_surligneur.colText[CoulCommentaire])
        return;
    RecoloreLigne();
}

void TrbRe::contextMenuEvent(QContextMenuEvent* e)
{
    // The standard menu is built for each event and deleted after exec returns.
    QMenu* menu = createStandardContextMenu(e->pos());
    menu->addSeparator();
    menu->addAction(QStringLiteral("&Tout copier"), this, [this] { Exporter(0); });
    menu->addAction(QStringLiteral("&Exporter"), this, [this] { Exporter(1); });
    menu->exec(e->globalPos());
    delete menu;
}
