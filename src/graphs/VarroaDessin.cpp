/*
 * Paints the varroa simulation: GrilleVarroa draws the calendar grid, RepereVarroa draws the arrow
 * of each event, and PeintVarroa puts them together and adds one 2×2 dot per simulated day,
 * coloured by CouleurPointVarroa. Days sit 2 pixels apart from x = 20, and values rise from y =
 * 200. PeintPageVarroa places a finished picture and its title on a print page.
 */
#include "graphs/VarroaDessin.h"

#include "core/Couleurs.h"
#include "core/JourDate.h"

#include <QPainter>

namespace {

QColor Qc(quint32 c) { return VersQColor(c); }
// Other colours are XORed with this one, so a single mask gives a contrasting shade on either
// background: 0xAAAAAA on black, 0x555555 on white.
quint32 Fond(bool blanc) { return blanc ? 0xFFFFFFu : 0u; }

void Prepare(QPainter& p)
{
    // Antialiasing is off so lines and text stay on whole pixels.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    QFont f(QStringLiteral("Sans Serif"));
    f.setPixelSize(11);
    f.setStyleStrategy(QFont::NoAntialias);
    p.setFont(f);
}

void Texte(QPainter& p, int x, int y, const QString& t)
{
    // Aligned left and top from (x, y) without clipping, so long labels run past the box.
    p.drawText(QRect(x, y, 1000, 40), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, t);
}

void Fleche(QPainter& p, int x)
{
    // A shaft from y 14 to 40 ending in a triangle whose tip is at y 45.
    p.drawLine(x, 14, x, 40);
    p.drawLine(x, 40, x + 5, 40);
    p.drawLine(x + 5, 40, x, 45);
    p.drawLine(x, 45, x - 5, 40);
    p.drawLine(x - 5, 40, x, 40);
}

} // namespace

void GrilleVarroa(QImage& image, int m0, bool blanc)
{
    // The picture is reused when it already has the right size and format, otherwise reallocated.
    if (image.size() != QSize(LargeurVarroa, HauteurVarroa) || image.format() != QImage::Format_RGB32)
        image = QImage(LargeurVarroa, HauteurVarroa, QImage::Format_RGB32);
    const quint32 fond = Fond(blanc);
    image.fill(Qc(fond));
    QPainter p(&image);
    Prepare(p);
    static const int bandes[6][2]{{22, 78}, {134, 196}, {256, 318}, {378, 440}, {502, 562}, {624, 684}};
    const QColor bande = Qc(fond ^ (blanc ? 0x181818u : 0x2A2A2Au));
    for (const auto& b : bandes)
        p.fillRect(QRect(QPoint(b[0], 0), QPoint(b[1], 200)), bande);
    p.setPen(Qc(blanc ? 0xAAAAAAu : 0x555555u));
    for (int x = 20; x <= 750; x += 14)
        p.drawLine(x, 0, x, 200);
    for (int y = 20; y <= 200; y += 20)
        p.drawLine(20, y, 750, y);
    p.setPen(Qc(fond ^ 0xAAAAAAu));
    // Twelve month names 59 pixels apart, starting with month m0 + 1: m0 = 10 puts November first.
    for (int k = 1; k <= 12; ++k)
        Texte(p, 59 * k - 24, 202, NomMois((m0 + k - 1) % 12 + 1));
    // Axis labels 0 to 18 in steps of 2, one beside each horizontal line.
    for (int j = 0; j <= 9; ++j)
        Texte(p, 4, 192 - 20 * j, QString::number(2 * j));
}

void RepereVarroa(QImage& image, int i, int code, bool blanc)
{
    QPainter p(&image);
    Prepare(p);
    QPen pen(Qc(VarroaCouleurCode(code)));
    pen.setWidth(3);
    p.setPen(pen);
    Fleche(p, 2 * i + 20);
    // Code 7 gets a second arrow 15 days later.
    if (code == 7)
        Fleche(p, 2 * (i + 15) + 20);
    p.setPen(Qc(Fond(blanc) ^ 0xCCCCCCu));
    Texte(p, 2 * i, 1, VarroaEtiquette(code));
}

quint32 CouleurPointVarroa(int W, bool blanc)
{
    // Dots up to 50 and above 120 get the same colour on either background; only the middle band
    // depends on it.
    if (W <= 50)
        return 0x00FF00;
    if (W <= 120)
        return blanc ? 0x0070E0u : 0x00CCCCu;
    return 0x0000FF;
}

QImage PeintVarroa(const VarroaResultat& r, bool blanc)
{
    QImage image;
    GrilleVarroa(image, r.m0, blanc);
    for (const VarroaJour& j : r.jours)
        if (j.code != 0)
            RepereVarroa(image, j.jour, j.code, blanc);
    for (const VarroaJour& j : r.jours) {
        const int x = 2 * j.jour + 20, y = 200 - j.W;
        // Values above 200 lie off the top and are not drawn.
        if (y < 0)
            continue;
        const QRgb c = Qc(CouleurPointVarroa(j.W, blanc)).rgb();
        for (int dx = 0; dx < 2; ++dx)
            for (int dy = 0; dy < 2; ++dy)
                if (x + dx < image.width() && y + dy < image.height())
                    image.setPixel(x + dx, y + dy, c);
    }
    return image;
}

void PeintPageVarroa(QPainter& p, const QSize& page, const QImage& image, const QString& caption)
{
    QString titre = caption;
    // The first "nombre" of the window title becomes "pourcentage" on paper.
    const int n = titre.indexOf(QLatin1String("nombre"));
    if (n >= 0)
        titre.replace(n, 6, QStringLiteral("pourcentage"));
    p.setPen(Qt::black);
    p.drawText(QPoint(100, 120 + p.fontMetrics().ascent()), titre);
    const int largeur = page.width() * 4 / 5;
    // The picture takes four fifths of the page width at its own proportions: a 1000-pixel page
    // gives 800, and an image half as high as it is wide then gets 400.
    const int hauteur = image.width() > 0 ? largeur * image.height() / image.width() : 0;
    p.drawImage(QRect(100, 300, largeur, hauteur), image);
}
