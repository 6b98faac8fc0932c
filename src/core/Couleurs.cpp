/*
 * Helpers over 0x00BBGGRR colours: a readable text colour, a rank hidden in the two low bits of
 * each channel, HTML and QColor conversions, and the queen marking colour of a year. One shared
 * flag, set through PoseTextesSurFondNoir, decides whether CouleurEcran swaps its four listed
 * values; every other colour passes through.
 */
#include "core/Couleurs.h"

#include "core/JourDate.h"

namespace {

bool g_textesSurFondNoir = false;

int Rouge(quint32 c) { return int(c & 0xFF); }
int Vert(quint32 c) { return int((c >> 8) & 0xFF); }
int Bleu(quint32 c) { return int((c >> 16) & 0xFF); }

QString Hexa6(quint32 c)
{
    return QStringLiteral("%1").arg(c & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

} // namespace

quint32 Contraste(quint32 colour)
{
    // Weighted brightness: white gives 255 × 99 = 25245, above the threshold, so black text; pure
    // red 0x0000FF gives 255 × 25 = 6375, so white text.
    const int weight = Rouge(colour) * 25 + Vert(colour) * 62 + Bleu(colour) * 12;
    return weight > 12799 ? 1u : 0xFFFFFFu;
}

quint32 CouleurRang(quint32 colour, int rank)
{
    // The two low bits of every channel are cleared before the rank goes in. Rank 5 (binary
    // 000101) puts 1 in red, 1 in green and 0 in blue, and RangCouleur reads back 1 + 1×4 + 0×16 =
    // 5.
    quint32 c = colour & 0xFCFCFCu;
    if (rank >= 0 && rank < 64) {
        const quint32 r = quint32(rank);
        c |= (r & 3) | (((r >> 2) & 3) << 8) | (((r >> 4) & 3) << 16);
    }
    return c;
}

int RangCouleur(quint32 colour)
{
    return (Rouge(colour) & 3) + (Vert(colour) & 3) * 4 + (Bleu(colour) & 3) * 16;
}

QString CouleurHtml(quint32 colour)
{
    // The page wants red first, the value holds blue first.
    const quint32 rgb = quint32(Rouge(colour)) << 16 | quint32(Vert(colour)) << 8 | quint32(Bleu(colour));
    return QLatin1String("color:#") + Hexa6(rgb) + QLatin1Char(';');
}

void PoseTextesSurFondNoir(bool on) { g_textesSurFondNoir = on; }
bool TextesSurFondNoir() { return g_textesSurFondNoir; }

quint32 CouleurEcran(quint32 colour)
{
    if (!g_textesSurFondNoir)
        return colour;
    switch (colour) {
    case 0x000080: return 0x0000FF;
    case 0x008000: return 0x00FF00;
    case 0x808080: return 0xC0C0C0;
    case 0xFF0000: return 0xFFFF00;
    default: return colour;
    }
}

static int AnneeReelle(int year)
{
    return year == 255 ? 2000 + (Aujourdhui() >> 9) : year;
}

quint32 CouleurAnnee(int year)
{
    static const quint32 cycle[5] = {
        0xFF8000, // blue
        0xEEEEEE, // white
        0x13DAEA, // yellow
        0x4D51E6, // red
        0x06D00C  // green
    };
    const int y = AnneeReelle(year);
    // The second modulo keeps the index in 0..4 even for a negative year; 2023 gives index 3.
    return cycle[((y % 5) + 5) % 5];
}

QString CouleurAnneeTexte(int year)
{
    const QString hex = Hexa6(CouleurAnnee(year));
    return QStringLiteral("$%1 %2 $%1").arg(hex).arg(AnneeReelle(year));
}

QColor VersQColor(quint32 colour)
{
    return QColor(Rouge(colour), Vert(colour), Bleu(colour));
}

quint32 DepuisQColor(const QColor& colour)
{
    const QColor c = colour.toRgb();
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}
