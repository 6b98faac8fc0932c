/*
 * Converts between QTextDocument and RTF in both directions. EcritRtf walks the blocks and
 * fragments, collects font and colour tables as it meets them, and writes the body before the
 * header, since the table indices are known only after the walk. LitRtf drives LecteurRtf, a
 * one-pass parser with a stack of group states: each '{' copies the current state and each '}'
 * pops it. Depending on the state's destination, characters go to the text, the font table, the
 * colour table or the picture data. Text is buffered while its format stays the same and inserted
 * as one run.
 */
#include "reports/Rtf.h"

#include "core/Cp1252.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QTextImageFormat>
#include <QUrl>
#include <QMap>
#include <QList>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cctype>

namespace {

// Colour index as RTF counts it: entry 0 of \colortbl is the automatic colour, so the first colour
// added gets 1. For example, on an empty table red returns 1, then blue returns 2, and red again
// returns 1.
int Indice(QList<QColor>& table, const QColor& c)
{
    const int i = table.indexOf(c);
    if (i >= 0)
        return i + 1;
    table.append(c);
    return int(table.size());
}

// Font indices start at 0, and index 0 is the document's default font because the list starts with
// it, matching \deff0.
int Indice(QStringList& table, const QString& f)
{
    const int i = table.indexOf(f);
    if (i >= 0)
        return i;
    table.append(f);
    return int(table.size()) - 1;
}

QByteArray EchappeRtf(const QString& t)
{
    QByteArray out;
    for (QChar c : t) {
        const ushort u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u == QChar::LineSeparator) {
            out += "\\line ";
        } else if (u >= 32 && u < 128) {
            out += char(u);
        } else if (u < 32) {
            continue;
        } else {
            const uchar b = Cp1252::VersOctet(c);
            // A '?' from VersOctet is taken as having no Windows-1252 byte; a real '?' never gets
            // here, since ASCII is handled above.
            if (b != '?')
                out += "\\'" + QByteArray::number(b, 16).rightJustified(2, '0');
            else
                out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    return out;
}

} // namespace

QByteArray EcritRtf(const QTextDocument& doc)
{
    QList<QColor> couleurs;
    QStringList polices{doc.defaultFont().family()};
    QByteArray corps;

    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            if (!fr.isValid())
                continue;
            const QTextCharFormat f = fr.charFormat();
            if (f.isImageFormat()) {
                // A picture: PNG, drawn at its own size (twips: 15 a pixel).
                const QTextImageFormat imf = f.toImageFormat();
                const QVariant res = doc.resource(QTextDocument::ImageResource, QUrl(imf.name()));
                QImage img = res.value<QImage>();
                // The resource may hold a QImage or encoded bytes, so both are tried; a picture
                // that cannot be read is left out.
                if (img.isNull())
                    img = QImage::fromData(res.toByteArray());
                if (img.isNull())
                    continue;
                QByteArray png;
                QBuffer tampon(&png);
                tampon.open(QIODevice::WriteOnly);
                img.save(&tampon, "PNG");
                const QByteArray hexa = png.toHex();
                // A fragment of several image characters with the same format writes the picture
                // once per character.
                for (int k = 0; k < fr.length(); ++k) {
                    corps += "{\\pict\\pngblip\\picw" + QByteArray::number(img.width()) + "\\pich"
                        + QByteArray::number(img.height()) + "\\picwgoal" + QByteArray::number(img.width() * 15)
                        + "\\pichgoal" + QByteArray::number(img.height() * 15) + "\r\n";
                    // The hex data goes out in lines of 128 characters; RTF readers ignore these
                    // line breaks inside picture data.
                    for (int i = 0; i < hexa.size(); i += 128)
                        corps += hexa.mid(i, 128) + "\r\n";
                    corps += '}';
                }
                continue;
            }
            const QFont font = f.font();
            const QStringList familles = f.fontFamilies().toStringList();
            const QString famille = familles.isEmpty() ? font.family() : familles.first();
            // Pixel-sized fonts have no point size, and 0.75 converts pixels to points at 96 dpi:
            // 16 px gives 12 pt, written as \fs24 in half-points.
            double pt = font.pointSizeF();
            if (pt <= 0)
                pt = font.pixelSize() * 0.75;
            corps += "{\\f" + QByteArray::number(Indice(polices, famille));
            corps += "\\fs" + QByteArray::number(qRound(pt * 2));
            // Colours are written only when the format sets them, so other text keeps the reader's
            // automatic colour.
            if (f.hasProperty(QTextFormat::ForegroundBrush))
                corps += "\\cf" + QByteArray::number(Indice(couleurs, f.foreground().color()));
            if (f.hasProperty(QTextFormat::BackgroundBrush))
                corps += "\\highlight" + QByteArray::number(Indice(couleurs, f.background().color()));
            if (font.bold())
                corps += "\\b";
            if (font.italic())
                corps += "\\i";
            if (font.underline())
                corps += "\\ul";
            // Each fragment is its own group, so its formatting ends at the closing brace without
            // any reset words.
            corps += ' ' + EchappeRtf(fr.text()) + '}';
        }
        // Paragraph marks go only between blocks; the \par after the body closes the last one,
        // which the reader relies on when it drops the final empty block.
        if (b.next().isValid())
            corps += "\\par\r\n";
    }

    // The header declares code page 1252, the same encoding EchappeRtf uses for \'hh.
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl";
    for (int i = 0; i < polices.size(); ++i)
        out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 " + EchappeRtf(polices.at(i)) + ";}";
    // The empty first entry before ';' is the automatic colour, which is why colour indices start
    // at 1.
    out += "}\r\n{\\colortbl ;";
    for (const QColor& c : couleurs)
        out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue"
            + QByteArray::number(c.blue()) + ';';
    out += "}\r\n\\pard ";
    out += corps;
    out += "\\par\r\n}\r\n";
    return out;
}

namespace {

// Where the characters of the current group go: the document text, font names, colour entries,
// picture hex digits, or nowhere.
enum class Destination { Texte, Polices, Couleurs, Image, Ignoree };

struct Etat {
    Destination dest = Destination::Texte;
    int police = 0;
    int taille = 24; // half-points
    int couleur = 0;
    int fond = 0;
    bool gras = false;
    bool italique = false;
    bool souligne = false;
    int uc = 1;
};

class LecteurRtf {
public:
    LecteurRtf(const QByteArray& rtf, QTextDocument& doc) : m_rtf(rtf), m_curseur(&doc) {}

    bool Lit()
    {
        // Input that does not start with {\rtf after leading whitespace is refused and leaves doc
        // unchanged; otherwise doc is cleared first.
        if (!m_rtf.trimmed().startsWith("{\\rtf"))
            return false;
        m_curseur.document()->clear();
        // A new cursor after clear(), so it points into the emptied document.
        m_curseur = QTextCursor(m_curseur.document());
        m_pile.append(Etat());
        while (m_pos < m_rtf.size()) {
            const char c = m_rtf.at(m_pos++);
            if (c == '{') {
                Vide();
                // Pending text is flushed before the copy, so it keeps the format of the enclosing
                // group.
                m_pile.append(m_pile.last());
                m_debutGroupe = true;
                continue;
            }
            if (c == '}') {
                Vide();
                // A font name that reaches the closing brace without a ';' is still recorded.
                if (m_pile.last().dest == Destination::Polices && !m_nomPolice.isEmpty())
                    FinPolice();
                // Only the outermost picture group finishes the picture, and only after popping,
                // so FinImage sees the destination of the group around it; groups nested inside
                // \pict do not finish it.
                const bool image = m_pile.last().dest == Destination::Image
                    && (m_pile.size() < 2 || m_pile.at(m_pile.size() - 2).dest != Destination::Image);
                // The bottom state is never popped, so an extra '}' in malformed input does not
                // empty the stack.
                if (m_pile.size() > 1)
                    m_pile.removeLast();
                if (image)
                    FinImage();
                m_debutGroupe = false;
                continue;
            }
            // Only the first token after '{' counts as the start of a group, which \* needs in
            // order to mark an ignorable destination.
            const bool debut = m_debutGroupe;
            m_debutGroupe = false;
            if (c == '\\') {
                MotDeControle(debut);
                continue;
            }
            // Raw line breaks in RTF are not text; paragraphs come only from \par or an escaped
            // line break.
            if (c == '\r' || c == '\n')
                continue;
            Caractere(Cp1252::VersUnicode(uchar(c)));
        }
        Vide();
        // The final paragraph mark closes the last line; it opens no other.
        if (m_curseur.block().length() == 1 && m_curseur.block().previous().isValid())
            m_curseur.deletePreviousChar();
        return true;
    }

private:
    Etat& E() { return m_pile.last(); }

    void Caractere(QChar c)
    {
        if (m_aSauter > 0) {
            --m_aSauter;
            return;
        }
        switch (E().dest) {
        case Destination::Texte:
            // A format change flushes the run so far, so each run is inserted with a single
            // format.
            if (m_attente.isEmpty())
                m_format = Format();
            else if (Format() != m_format) {
                Vide();
                m_format = Format();
            }
            m_attente += c;
            break;
        case Destination::Polices:
            if (c == QLatin1Char(';'))
                FinPolice();
            else
                m_nomPolice += c;
            break;
        case Destination::Couleurs:
            if (c == QLatin1Char(';')) {
                // A ';' with no \red before it gives an invalid colour, the automatic entry. For
                // example, "\red255\green0\blue0;" adds red.
                m_couleurs.append(m_rouge < 0 ? QColor() : QColor(m_rouge, m_vert, m_bleu));
                m_rouge = -1;
                m_vert = m_bleu = 0;
            }
            break;
        case Destination::Image:
            // Only hex digits are kept, so spaces and line breaks inside picture data are skipped.
            if (std::isxdigit(uchar(c.toLatin1())))
                m_hexa += char(c.toLatin1());
            break;
        case Destination::Ignoree: break;
        }
    }

    // The end of a picture group: a PNG is put in the text, anything else
    // is dropped.
    void FinImage()
    {
        QImage img;
        if (m_png)
            img = QImage::fromData(QByteArray::fromHex(m_hexa), "PNG");
        m_hexa.clear();
        m_png = false;
        // A picture is placed only when it decoded as PNG and the enclosing group is text; other
        // formats are dropped along with their data.
        if (img.isNull() || E().dest != Destination::Texte)
            return;
        Vide();
        const QString nom = QStringLiteral("rtfimage%1").arg(++m_nImages);
        m_curseur.document()->addResource(QTextDocument::ImageResource, QUrl(nom), img);
        QTextImageFormat f;
        f.setName(nom);
        f.setWidth(img.width());
        f.setHeight(img.height());
        m_curseur.insertImage(f);
    }

    void FinPolice()
    {
        // insert replaces an earlier name under the same font number.
        m_polices.insert(m_numPolice, m_nomPolice.trimmed());
        m_nomPolice.clear();
    }

    QTextCharFormat Format() const
    {
        const Etat& e = m_pile.last();
        QTextCharFormat f;
        // An unknown font number leaves the family unset, so the document's default font applies.
        const QString famille = m_polices.value(e.police);
        if (!famille.isEmpty())
            f.setFontFamilies({famille});
        f.setFontPointSize(e.taille / 2.0);
        f.setFontWeight(e.gras ? QFont::Bold : QFont::Normal);
        f.setFontItalic(e.italique);
        f.setFontUnderline(e.souligne);
        // Entry 0 of the table is the automatic colour.
        const QColor coul = m_couleurs.value(e.couleur);
        if (e.couleur > 0 && coul.isValid())
            f.setForeground(coul);
        const QColor fond = m_couleurs.value(e.fond);
        if (e.fond > 0 && fond.isValid())
            f.setBackground(fond);
        return f;
    }

    void Vide()
    {
        if (!m_attente.isEmpty())
            m_curseur.insertText(m_attente, m_format);
        m_attente.clear();
    }

    void MotDeControle(bool debutGroupe)
    {
        if (m_pos >= m_rtf.size())
            return;
        const char c = m_rtf.at(m_pos);
        if (c == '\'') {
            bool ok = false;
            // m_pos skips the quote and two characters even when they are not hex digits, in which
            // case no character is added.
            const int v = m_rtf.mid(m_pos + 1, 2).toInt(&ok, 16);
            m_pos += 3;
            if (ok)
                Caractere(Cp1252::VersUnicode(uchar(v)));
            return;
        }
        if (!std::isalpha(uchar(c))) {
            ++m_pos;
            // At the start of a group, \* marks the whole group as ignored.
            if (c == '*' && debutGroupe)
                E().dest = Destination::Ignoree;
            else if (c == '\r' || c == '\n')
                Paragraphe();
            else if (c == '~')
                Caractere(QChar(0xA0));
            else if (c == '\\' || c == '{' || c == '}')
                Caractere(QLatin1Char(c));
            return;
        }
        int fin = m_pos;
        while (fin < m_rtf.size() && std::isalpha(uchar(m_rtf.at(fin))))
            ++fin;
        const QByteArray mot = m_rtf.mid(m_pos, fin - m_pos);
        const int debutNombre = fin;
        // A parameter is an optional '-' followed by digits, and one space after it belongs to the
        // control word. For example, "\fs20 x" reads fs with 20 and leaves "x" as text.
        if (fin < m_rtf.size() && m_rtf.at(fin) == '-')
            ++fin;
        while (fin < m_rtf.size() && std::isdigit(uchar(m_rtf.at(fin))))
            ++fin;
        const bool aParam = fin > debutNombre;
        const int param = aParam ? m_rtf.mid(debutNombre, fin - debutNombre).toInt() : 0;
        if (fin < m_rtf.size() && m_rtf.at(fin) == ' ')
            ++fin;
        m_pos = fin;
        Applique(mot, aParam, param);
    }

    void Applique(const QByteArray& mot, bool aParam, int param)
    {
        Etat& e = E();
        // Toggle words such as \b turn on without a parameter or with a non-zero one; \b0 turns
        // them off.
        const bool actif = !aParam || param != 0;
        if (mot == "fonttbl") {
            e.dest = Destination::Polices;
        } else if (mot == "colortbl") {
            e.dest = Destination::Couleurs;
            m_couleurs.clear();
            m_rouge = -1;
        } else if (mot == "pict" && e.dest == Destination::Texte) {
            e.dest = Destination::Image;
            m_hexa.clear();
            m_png = false;
        } else if (e.dest == Destination::Image) {
            if (mot == "pngblip")
                m_png = true;
        } else if (mot == "stylesheet" || mot == "info" || mot == "pict" || mot == "header"
                   || mot == "footer" || mot == "object") {
            e.dest = Destination::Ignoree;
        } else if (e.dest == Destination::Couleurs) {
            if (mot == "red")
                m_rouge = param;
            else if (mot == "green")
                m_vert = param;
            else if (mot == "blue")
                m_bleu = param;
        } else if (mot == "f") {
            // In the font table, \fN numbers the entry about to be read; elsewhere it selects the
            // font.
            if (e.dest == Destination::Polices)
                m_numPolice = param;
            else
                e.police = param;
        } else if (e.dest != Destination::Texte) {
            // The words below apply only to document text.
            return;
        } else if (mot == "fs") {
            // \fs is in half-points, and without a number it goes back to 24, which is 12 pt.
            e.taille = aParam ? param : 24;
        } else if (mot == "cf") {
            e.couleur = param;
        } else if (mot == "highlight" || mot == "cb" || mot == "chcbpat") {
            e.fond = param;
        } else if (mot == "b") {
            e.gras = actif;
        } else if (mot == "i") {
            e.italique = actif;
        } else if (mot == "ul") {
            e.souligne = actif;
        } else if (mot == "ulnone") {
            e.souligne = false;
        } else if (mot == "plain") {
            e.police = 0;
            e.taille = 24;
            e.couleur = e.fond = 0;
            e.gras = e.italique = e.souligne = false;
        } else if (mot == "par") {
            Paragraphe();
        } else if (mot == "line") {
            Caractere(QChar::LineSeparator);
        } else if (mot == "tab") {
            Caractere(QLatin1Char('\t'));
        } else if (mot == "uc") {
            e.uc = param;
        } else if (mot == "u") {
            // The parameter is read as signed 16-bit, so negative numbers stand for code points
            // above 32767, the same form EchappeRtf writes.
            Caractere(QChar(ushort(qint16(param))));
            m_aSauter = e.uc;
        }
    }

    void Paragraphe()
    {
        // In the font, colour, picture or ignored destinations, \par adds nothing.
        if (E().dest != Destination::Texte)
            return;
        Vide();
        m_curseur.insertBlock();
    }

private:
    const QByteArray m_rtf;
    QTextCursor m_curseur;
    int m_pos = 0;
    bool m_debutGroupe = false;
    int m_aSauter = 0;
    QList<Etat> m_pile;
    QString m_attente;
    QTextCharFormat m_format;
    QMap<int, QString> m_polices;
    int m_numPolice = 0;
    QString m_nomPolice;
    QList<QColor> m_couleurs;
    int m_rouge = -1, m_vert = 0, m_bleu = 0;
    QByteArray m_hexa;
    bool m_png = false;
    int m_nImages = 0;
};

} // namespace

bool LitRtf(const QByteArray& rtf, QTextDocument& doc)
{
    LecteurRtf l(rtf, doc);
    return l.Lit();
}
