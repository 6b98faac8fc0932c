#include "model/PeintureCarte.h"

#include "settings/Config.h"
#include "core/Couleurs.h"
#include "core/Decimal16.h"
#include "core/Dialogue.h"
#include "core/JourDate.h"
#include "model/Figure.h"
#include "model/OBox.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QPaintDevice>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QPolygon>
#include <QRegularExpression>
#include <QTextLayout>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

constexpr quint32 Blanc = 0xFFFFFF;
constexpr quint32 Noir = 0x000000;
constexpr quint32 Rouge = 0x0000FF;
constexpr quint32 Vert = 0x008000;
constexpr quint32 Bleu = 0xFF0000;
constexpr quint32 Jaune = 0x00FFFF;
constexpr quint32 Citron = 0x00FF00;
constexpr quint32 Orange = 0x88C4FF;
constexpr quint32 Rose = 0x8080FF;
// Name and display labels: row of their top.
constexpr int YNom = 17;
constexpr int YAffichage = 38;

QColor C(quint32 c)
{
    return VersQColor(c);
}

// Optional colours pass black as 1.
quint32 Encre(quint32 c)
{
    return c == 1 ? Noir : c;
}

QFont PoliceSymbole(bool gras = false)
{
    QFont f;
    f.setPixelSize(10);
    f.setBold(gras);
    return f;
}

QFont PoliceTextes(int taille, bool gras)
{
    QFont f;
    f.setPointSize(taille);
    f.setBold(gras);
    return f;
}

bool Marquee(const TFigure& F)
{
    const quint16 m = F.BlocReine[RnMarquage];
    return m != 0 && m != 0xFFFF;
}

bool Numerotee(const TFigure& F)
{
    const quint16 n = F.BlocReine[RnNumero];
    return n != 0 && n != 0xFFFF;
}

bool Vierge(const TFigure& F)
{
    return F.BlocReine[RnDrapeaux] & 8;
}

quint32 CouleurListe(const QList<quint32>& l, int i, quint32 defaut)
{
    return i >= 1 && i < l.size() ? l.at(i) : defaut;
}

// ---- Texts laid out once ------------------------------------------------
// A map repaints the same few hundred short texts (names, queen letters,
// attribute lines) over and over: each is shaped and laid out once per
// font, then drawn from its layout. Drawn from there, a text falls on the
// same pixels as QPainter::drawText(QRect, flags, text) puts it: same
// layout, same offsets in the box, and the box clips a text that does not
// fit in it.
struct TTexteMis {
    QTextLayout mise;
    qreal largeur = 0;   // natural width
    qreal avance = 0;    // advance of the line
    qreal hauteur = 0;   // ascent + descent
    int metrique = -1;   // QFontMetrics::horizontalAdvance, once asked
};

class TTextesMis {
public:
    // The laid-out text in the painter's font; none for a text drawText
    // would first rewrite (line breaks, tabs, mnemonics, variants) or when
    // painting outside the program's main thread.
    TTexteMis* Cherche(const QPainter& p, const QString& texte)
    {
        if (texte.isEmpty() || !QCoreApplication::instance()
            || QThread::currentThread() != QCoreApplication::instance()->thread())
            return nullptr;
        const QFont& police = p.font();
        const int dpi = p.device() ? p.device()->logicalDpiY() : 0;
        if (!m_courante || m_dpi != dpi || !(m_police == police)) {
            // A painting switches between a few fonts: the last ones used
            // are found without making their key.
            auto r = std::find_if(m_recentes.begin(), m_recentes.end(),
                                  [&](const TRecente& e) { return e.dpi == dpi && e.police == police; });
            if (r == m_recentes.end()) {
                const QString cle = police.key() + QLatin1Char('@') + QString::number(dpi);
                std::shared_ptr<TTextes>& t = m_polices[cle];
                if (!t)
                    t = std::make_shared<TTextes>();
                if (m_recentes.size() >= 8)
                    m_recentes.erase(m_recentes.begin());
                m_recentes.push_back({police, dpi, t});
                r = m_recentes.end() - 1;
            }
            m_courante = r->textes;
            m_police = police;
            m_dpi = dpi;
        }
        auto i = m_courante->constFind(texte);
        if (i != m_courante->constEnd())
            return i.value().get();
        for (QChar c : texte)
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t') || c == QLatin1Char('&')
                || c == QChar(ushort(0x9c)) || c == QChar::LineSeparator)
                return nullptr;
        if (++m_nombre > 20000)
            Vide();
        auto t = std::make_shared<TTexteMis>();
        t->mise.setText(texte);
        t->mise.setFont(police);
        QTextOption option;
        option.setTextDirection(p.layoutDirection());
        option.setAlignment(Qt::AlignLeft);
        t->mise.setTextOption(option);
        t->mise.setCacheEnabled(true);
        t->mise.beginLayout();
        QTextLine l = t->mise.createLine();
        if (l.isValid()) {
            l.setLineWidth(0x01000000);
            l.setPosition(QPointF(0, 0));
            t->largeur = l.naturalTextWidth();
            t->hauteur = l.ascent() + l.descent();
        }
        const bool uneLigne = l.isValid() && !t->mise.createLine().isValid();
        t->mise.endLayout();
        if (!uneLigne)
            return nullptr;
        t->avance = t->mise.lineAt(0).horizontalAdvance();
        TTexteMis* r = t.get();
        if (!m_courante)
            return nullptr;
        m_courante->insert(texte, std::move(t));
        return r;
    }

    void Vide()
    {
        m_polices.clear();
        m_recentes.clear();
        m_courante.reset();
        m_nombre = 0;
    }

private:
    using TTextes = QHash<QString, std::shared_ptr<TTexteMis>>;
    struct TRecente {
        QFont police;
        int dpi;
        std::shared_ptr<TTextes> textes;
    };
    QHash<QString, std::shared_ptr<TTextes>> m_polices;
    std::vector<TRecente> m_recentes;
    std::shared_ptr<TTextes> m_courante;
    QFont m_police;
    int m_dpi = 0;
    int m_nombre = 0;
};

TTextesMis& TextesMis()
{
    static TTextesMis* textes = [] {
        auto* t = new TTextesMis;
        // Fonts go before the application's font database does.
        qAddPostRoutine([] { TextesMis().Vide(); });
        return t;
    }();
    return *textes;
}

// p.drawText(r, flags, texte) for one line of text, from its layout.
void Texte(QPainter& p, const QRect& r, int flags, const QString& texte)
{
    TTexteMis* t = TextesMis().Cherche(p, texte);
    if (!t || p.pen().style() == Qt::NoPen || (flags & ~(Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask))
        || (flags & (Qt::AlignJustify | Qt::AlignAbsolute | Qt::AlignBaseline))
        || ((flags & Qt::AlignRight) && texte.at(0).isSpace()) || p.layoutDirection() == Qt::RightToLeft) {
        p.drawText(r, flags, texte);
        return;
    }
    qreal yoff = 0, xoff = 0;
    if (flags & Qt::AlignBottom)
        yoff = r.height() - t->hauteur;
    else if (flags & Qt::AlignVCenter)
        yoff = (r.height() - t->hauteur) / 2;
    if (flags & Qt::AlignRight)
        xoff = r.width() - t->largeur;
    else if (flags & Qt::AlignHCenter)
        xoff = (r.width() - t->largeur) / 2;
    const QRectF boite(r);
    const bool coupe = !boite.contains(QRectF(r.x() + xoff, r.y() + yoff, t->largeur, t->hauteur));
    if (coupe) {
        p.save();
        p.setClipRect(boite, Qt::IntersectClip);
    }
    xoff = 0;
    if (flags & Qt::AlignRight)
        xoff = r.width() - t->avance;
    else if (flags & Qt::AlignHCenter)
        xoff = (r.width() - t->avance) / 2;
    t->mise.lineAt(0).draw(&p, QPointF(r.x() + xoff, r.y() + yoff));
    if (coupe)
        p.restore();
}

// QFontMetrics(police).horizontalAdvance(texte), once per text.
int Largeur(QPainter& p, const QFont& police, const QString& texte)
{
    TTexteMis* t = TextesMis().Cherche(p, texte);
    if (!t)
        return QFontMetrics(police).horizontalAdvance(texte);
    if (t->metrique < 0)
        t->metrique = QFontMetrics(police).horizontalAdvance(texte);
    return t->metrique;
}

// The fonts of the symbols, made once a painting.
struct TPolicesSymbole {
    QFont petite = PoliceSymbole();
    QFont grasse = PoliceSymbole(true);
    int hauteur = QFontMetrics(petite).height();
    int hauteurGrasse = QFontMetrics(grasse).height();
    const QFont& nom(bool gras) const { return gras ? grasse : petite; }
    int hauteurNom(bool gras) const { return gras ? hauteurGrasse : hauteur; }
};

int XEtiquetteDessin(QChar type, const std::array<quint8, 32>& dessin, int y, int largeur);

// A label: a box around text at (x, y), centred on the body of F.
// Whether a drawing within r (with a few pixels for pens and glyphs
// reaching out of their box) may touch seulement; a null seulement: the
// whole symbol is drawn.
bool Touche(const QRect& seulement, const QRect& r)
{
    constexpr int Debord = 3;
    return seulement.isNull() || r.adjusted(-Debord, -Debord, Debord, Debord).intersects(seulement);
}

void Etiquette(QPainter& p, QChar type, const std::array<quint8, 32>& dessin, int y, const QString& texte,
               quint32 fond, quint32 encre, const QFont& police, int h, const QRect& seulement = QRect())
{
    p.setFont(police);
    const int l = Largeur(p, police, texte) + 4;
    const int x = XEtiquetteDessin(type, dessin, y + h / 2, l);
    if (!Touche(seulement, QRect(x, y, l, h)))
        return;
    p.setPen(Qt::NoPen);
    p.setBrush(C(fond));
    p.drawRect(x, y, l, h);
    p.setPen(C(Encre(encre)));
    Texte(p, QRect(x, y, l, h), Qt::AlignCenter, texte);
}

QColor CouleurGrille(int grille, int v, quint32 fond)
{
    return C((grille == 1 && v % 45 == 0 ? 0x606060 : 0x303030) ^ fond);
}

// The grid over the background, from (0, 0) of the map: lines every 9
// pixels (every 45 for the coarse grid), every fifth one darker in the
// fine grid, the rows over the columns.
void Grille(QPainter& p, const QRect& zone, int grille, quint32 fond)
{
    const int pas = grille == 3 ? 45 : 9;
    // One-pixel lines, filled as rectangles: the same pixels as drawLine.
    for (int x = (zone.left() / pas) * pas; x <= zone.right(); x += pas)
        p.fillRect(x, zone.top(), 1, zone.height(), CouleurGrille(grille, x, fond));
    for (int y = (zone.top() / pas) * pas; y <= zone.bottom(); y += pas)
        p.fillRect(zone.left(), y, zone.width(), 1, CouleurGrille(grille, y, fond));
}

// The background with its grid repeats every 45 pixels both ways: where
// the painter moves by whole pixels without scaling, a band of it 45 rows
// high and as wide as the zone is copied down the zone, the same pixels as
// the background filled and the lines drawn one by one, without a call per
// pixel of each column.
bool FondQuadrille(QPainter& p, const QRect& zone, int grille, quint32 fond)
{
    constexpr int Periode = 45;
    const QTransform t = p.deviceTransform();
    if (zone.isEmpty() || t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx())
        || t.dy() != std::floor(t.dy()))
        return false;
    thread_local QImage bande;
    thread_local int bandeGrille = 0;
    thread_local quint32 bandeFond = 0;
    const int largeur = (zone.width() / Periode + 2) * Periode;
    if (bande.isNull() || bandeGrille != grille || bandeFond != fond || bande.width() < largeur) {
        const int pas = grille == 3 ? 45 : 9;
        bande = QImage(largeur, Periode, QImage::Format_RGB32);
        if (bande.isNull())
            return false;
        const QRgb couleurFond = C(fond).rgb();
        for (int y = 0; y < bande.height(); ++y) {
            QRgb* ligne = reinterpret_cast<QRgb*>(bande.scanLine(y));
            for (int x = 0; x < bande.width(); ++x)
                ligne[x] = y % pas == 0   ? CouleurGrille(grille, y, fond).rgb()
                           : x % pas == 0 ? CouleurGrille(grille, x, fond).rgb()
                                          : couleurFond;
        }
        bandeGrille = grille;
        bandeFond = fond;
    }
    const int x0 = (zone.left() / Periode) * Periode;
    for (int y = zone.top(); y <= zone.bottom();) {
        const int dans = y % Periode;
        const int lignes = qMin(Periode - dans, zone.bottom() + 1 - y);
        p.drawImage(QPoint(zone.left(), y), bande, QRect(zone.left() - x0, dans, zone.width(), lignes));
        y += lignes;
    }
    return true;
}

} // namespace

TSortieCarte SortieEcran(const TOBox& doc)
{
    TSortieCarte s;
    s.grille = TS().Grille;
    s.taille = TailleTextesCarte();
    s.courante = doc.FCour;
    return s;
}

void PeintSurface(QPainter& p, const TOBox& doc, const TCarte& carte, const TSortieCarte& s)
{
    p.save();
    const QRect surface(QPoint(0, 0), carte.Surface());
    const QRect zone = p.clipBoundingRect().isEmpty() ? surface : p.clipBoundingRect().toAlignedRect() & surface;
    const bool nb = s.noirBlanc();
    const quint32 fond = nb ? Blanc : doc.CouleurFond;

    // 1. Background.
    const bool image = !doc.ImgFond.isEmpty() && !carte.ImageFond.isNull() && s.avec(CopieImageFond);
    const bool quadrille = doc.rrSorte != RucherVirtuel && !image && s.avec(CopieQuadrillage) && s.grille >= 1
        && s.grille <= 3;
    const bool quadrilleFait = quadrille && FondQuadrille(p, zone, s.grille, fond);
    if (!quadrilleFait)
        p.fillRect(zone, C(doc.rrSorte == RucherVirtuel ? Blanc : fond));
    if (doc.rrSorte == RucherVirtuel) {
        QString titre = QStringLiteral("Colonies mortes ou vendues en ") + doc.Annee;
        if (!doc.Dossier.isEmpty())
            titre += QStringLiteral(" dans \"") + doc.Dossier + QLatin1Char('"');
        QFont f;
        f.setPointSize(16);
        p.setFont(f);
        p.setPen(C(0x808080));
        p.drawText(QPoint(20, 40), titre);
    } else if (image) {
        QRect cible(0, 0, doc.ImgW, doc.ImgH);
        if (doc.rrSorte == RucherAtelier)
            cible = s.visible.isEmpty() ? surface : s.visible;
        p.drawImage(cible, carte.ImageFond);
    } else if (quadrille && !quadrilleFait) {
        Grille(p, zone, s.grille, fond);
    }

    if (s.avec(CopieReperes)) {
        // 2. Lines, each filling its polygon with the surface anchored in it.
        const QList<TPolyligne> lignes = Polylignes(doc.Segs);
        const int nSurfaces = NombreSurfaces(doc.Flood);
        const int epaisseur = carte.Gras || (s.mode & CopieImprime) ? 2 : 1;
        for (const TPolyligne& l : lignes) {
            if (l.points.size() >= 3 && nSurfaces > 0) {
                const QPolygon poly(QList<QPoint>(l.points.begin(), l.points.end()));
                int derniere = -1;
                for (int i = 0; i < nSurfaces; ++i)
                    if (poly.containsPoint(AncreSurface(doc.Flood, i), Qt::WindingFill))
                        derniere = i;
                if (derniere >= 0 && CouleurSurface(doc.Flood, derniere) != doc.CouleurFond) {
                    p.setPen(Qt::NoPen);
                    p.setBrush(C(nb ? Blanc : CouleurSurface(doc.Flood, derniere)));
                    p.drawPolygon(poly, Qt::WindingFill);
                }
            }
            p.setPen(QPen(C(nb ? Noir : Encre(l.couleur)), epaisseur));
            p.setBrush(Qt::NoBrush);
            if (l.points.size() == 1)
                p.drawPoint(l.points.first());
            else
                p.drawPolyline(QList<QPoint>(l.points.begin(), l.points.end()));
        }
        // 4. Texts.
        const QFont police = PoliceTextes(s.taille, carte.Gras);
        p.setFont(police);
        for (int i = 0; i < doc.Txt.Count(); ++i) {
            const QRect r = RectTexte(doc.Txt[i], doc.Txt.Items.at(i), s.taille, carte.Gras);
            p.fillRect(r, C(fond));
            p.setPen(C(Encre(Contraste(fond))));
            Texte(p, r, Qt::AlignCenter, doc.Txt[i]);
        }
    }

    if (s.ecran()) {
        const QRect lim = carte.LimitesImpression();
        p.setPen(C(Bleu));
        p.setBrush(Qt::NoBrush);
        p.drawRect(lim.adjusted(0, 0, -1, -1));
        QFont f;
        f.setPointSize(9);
        p.setFont(f);
        p.drawText(QPoint(lim.right() + 8, 14),
                   QStringLiteral("Limites d'impression: ") + QString::number(carte.WA4 / 2) + QStringLiteral(" x ")
                       + QString::number(carte.HA4 / 2) + QStringLiteral(" pixels"));
    }
    p.restore();
}

QRect DisqueReine(QChar kind)
{
    QRect r(27, 35, 20, 20);
    if (kind == QLatin1Char('D'))
        r.translate(-22, 0);
    else if (kind == QLatin1Char('G'))
        r.translate(25, 0);
    else if (kind == QLatin1Char('N'))
        r.translate(0, -2);
    return r;
}

TDisque DisqueDe(const TFigure& F, bool noirBlanc)
{
    TDisque d;
    const int etat = F.EtatReine();
    if (etat > 10)
        return d;
    auto lettrePresente = [&]() {
        if (noirBlanc && etat == 10)
            return QString(Vierge(F) ? QStringLiteral("V") : QStringLiteral("R"));
        // A number is only seen on a marked queen.
        if (Marquee(F))
            return Numerotee(F) ? QStringLiteral("N") : QStringLiteral("M");
        return Vierge(F) ? QStringLiteral("V") : QStringLiteral("R");
    };
    d.crayon = Noir;
    switch (etat) {
    case 5: d.lettre = QStringLiteral("C"); d.fond = Noir; d.crayon = Rouge; break;
    case 6: d.lettre = QStringLiteral("O"); d.fond = Noir; d.crayon = Rouge; break;
    case 7: d.lettre = QStringLiteral("B"); d.fond = Noir; d.crayon = Rouge; break;
    case 8: d.lettre = QStringLiteral("E"); d.fond = 0x800080; d.crayon = 0xFF00FF; break;
    case 9: d.lettre = QStringLiteral("F"); d.fond = 0x800000; d.crayon = 0x0070E0; break;
    case 10: d.lettre = lettrePresente(); d.fond = Orange; break;
    default:
        d.lettre = lettrePresente();
        d.fond = Vierge(F) ? 0x777777 : CouleurAnnee(etat);
        break;
    }
    d.texte = (etat >= 5 && etat <= 9) ? Blanc : Encre(Contraste(d.fond));
    if (noirBlanc) {
        d.fond = Blanc;
        d.crayon = Noir;
        d.texte = Noir;
    }
    return d;
}

namespace {

// The outline points of a symbol drawing, up to the first whose x is 0.
QPolygon PointsDessin(const std::array<quint8, 32>& dessin, QPoint decalage = QPoint())
{
    QPolygon l;
    for (int i = 0; i + 1 < int(dessin.size()) && dessin[i] != 0; i += 2)
        l << QPoint(dessin[i], dessin[i + 1]) + decalage;
    return l;
}

QPolygon Corps(QChar type, const std::array<quint8, 32>& dessin)
{
    const QPolygon pts = PointsDessin(dessin, QPoint(0, 4));
    if (type == QLatin1Char('N'))
        return pts;
    QPolygon poly;
    if (pts.size() >= 7)
        for (int i : {5, 1, 2, 6})
            poly << pts.at(i);
    return poly;
}

} // namespace

QPolygon CorpsFigure(const TFigure& F)
{
    return Corps(F.cTyp, F.Dessin);
}

namespace {

// The widest run of body pixels on row y of a symbol: its first and last
// x, or -1. A map holds a few outlines many times over: each outline's
// rows are worked out once.
struct TCleRangee {
    std::array<quint8, 32> dessin;
    bool nucleus;
    int y;
    bool operator==(const TCleRangee& o) const { return y == o.y && nucleus == o.nucleus && dessin == o.dessin; }
};

struct THachageRangee {
    size_t operator()(const TCleRangee& c) const
    {
        return qHashBits(c.dessin.data(), c.dessin.size(), size_t(c.y) * 2 + c.nucleus);
    }
};

std::pair<int, int> RangeeCorps(QChar type, const std::array<quint8, 32>& dessin, int y)
{
    thread_local std::unordered_map<TCleRangee, std::pair<int, int>, THachageRangee> rangees;
    const TCleRangee cle{dessin, type == QLatin1Char('N'), y};
    const auto i = rangees.find(cle);
    if (i != rangees.end())
        return i->second;
    const QPolygon corps = Corps(type, dessin);
    int debut = -1, fin = -1, meilleurDebut = -1, meilleureFin = -1;
    for (int x = 0; x <= LargeurSymbole; ++x) {
        const bool dedans = x < LargeurSymbole && corps.containsPoint(QPoint(x, y), Qt::OddEvenFill);
        if (dedans) {
            if (debut < 0)
                debut = x;
            fin = x;
        } else if (debut >= 0) {
            if (fin - debut > meilleureFin - meilleurDebut)
                meilleurDebut = debut, meilleureFin = fin;
            debut = -1;
        }
    }
    if (rangees.size() > 4096)
        rangees.clear();
    rangees.emplace(cle, std::make_pair(meilleurDebut, meilleureFin));
    return {meilleurDebut, meilleureFin};
}

int XEtiquetteDessin(QChar type, const std::array<quint8, 32>& dessin, int y, int largeur)
{
    const auto [meilleurDebut, meilleureFin] = RangeeCorps(type, dessin, y);
    int x;
    if (meilleurDebut < 0) {
        switch (type.unicode()) {
        case 'D': x = 3; break;
        case 'G': x = LargeurSymbole - 25; break;
        case 'N':
        case 'T': x = 25; break;
        default: x = 18; break;
        }
    } else {
        x = (meilleurDebut + meilleureFin + 1) / 2 - largeur / 2;
    }
    return qBound(0, x, qMax(0, LargeurSymbole - largeur));
}

} // namespace

int XEtiquette(const TFigure& F, int y, int largeur)
{
    return XEtiquetteDessin(F.cTyp, F.Dessin, y, largeur);
}

QString TextePesee(quint16 poids, bool demie)
{
    double v = DecimalVersReel(poids);
    if (demie)
        v *= 2;
    return QString::number(v, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')) + QStringLiteral(" kg");
}

TEtiquette EtiquetteAffichage(const TFigure& F, int display)
{
    TEtiquette e;
    switch (display) {
    case AffAge: {
        const TJourDate naissance = F.Reine() & 0x7FFF;
        if (!DateValide(naissance))
            break;
        const int filiation = F.BlocReine[RnDrapeaux] & 7;
        e.texte = AgeTexte(naissance, filiation != 0);
        if (filiation >= 1 && filiation <= 6)
            e.texte += QStringLiteral(" F") + QString::number(filiation - 1);
        e.fond = CouleurAnnee(JourVersDate(naissance).year());
        e.encre = Contraste(e.fond);
        break;
    }
    case AffDerniereVisite:
        if (!F.Visites.Items.isEmpty()) {
            e.texte = DateTexte(F.Visites.Items.last().dw[0], 4);
            e.fond = Vert;
            e.encre = Blanc;
        }
        break;
    case AffPesee: {
        const int poids = F.Visites.LastVisData(true, 6);
        if (poids == 0xFFFF || (poids & 0xFF) < 1 || (poids & 0xFF) > 99)
            break;
        const bool demie = TS().OptionsGraphiques & 4;  // "Demie pesée" of the graphs
        e.texte = TextePesee(quint16(poids), demie);
        const int entier = int(DecimalVersReel(quint16(poids)) * (demie ? 2 : 1));
        if (F.cTyp == QLatin1Char('R'))
            e.fond = entier < TS().PoidsMinimum ? Rose : entier < TS().PoidsSuffisant ? Orange : Citron;
        else
            e.fond = Blanc;
        e.encre = Contraste(e.fond);
        break;
    }
    case AffMiel:
        e.texte = F.Visites.RecolteMiel(TS().SaisonSur2ans);
        e.fond = Orange;
        e.encre = Contraste(e.fond);
        break;
    case AffAnciensNoms:
        e.texte = F.OldNames;
        break;
    case AffCadres: {
        const int gauche = F.PropRuche[PrPartitionGauche] == 255 ? 0 : F.PropRuche[PrPartitionGauche];
        const int droite = F.PropRuche[PrPartitionDroite] == 255 ? 0 : F.PropRuche[PrPartitionDroite];
        int cadres = F.PropRuche[PrCadresCorps];
        if (cadres == 0 || cadres > 12)
            cadres = 10;
        const int n = (droite != 0 ? droite - 1 : cadres) - gauche;
        e.texte = n >= 1 && n <= 25 ? QString::number(n) : QStringLiteral("?");
        e.fond = Bleu;
        e.encre = Jaune;
        break;
    }
    default:
        break;
    }
    return e;
}

namespace {

// The attribute texts of a symbol, made once: counts are 4-bit, partitions
// a byte.
const QString& Nombre(int n)
{
    static const QStringList nombres = [] {
        QStringList l;
        for (int i = 0; i < 256; ++i)
            l.append(QString::number(i));
        return l;
    }();
    return nombres.at(qBound(0, n, 255));
}

const QString& TexteCompte(int genre, int n)
{
    static const std::array<QStringList, 4> textes = [] {
        std::array<QStringList, 4> t;
        for (int i = 0; i < 16; ++i) {
            t[0].append(QString::number(i) + QStringLiteral(" haus."));
            t[1].append(QString::number(i) + QStringLiteral(" GAR"));
            t[2].append(QString::number(i) + QStringLiteral(" grille") + Pluriel(i) + QStringLiteral(" à reine"));
            t[3].append(QString::number(i) + QStringLiteral(" corps"));
        }
        return t;
    }();
    return textes.at(genre).at(qBound(0, n, 15));
}

// Everything that decides how one symbol looks, worked out from the hive,
// the document and the output at each painting. The symbol is drawn from
// this alone: two equal looks are the same pixels, which is what lets a
// symbol's picture be kept and shown again (see TSymboles).
struct TAllure {
    // Outline and kind (the body, the rows the labels centre on).
    std::array<quint8, 32> dessin{};
    QChar type;
    // 1. Attribute frame: none, the white outline of the dead colonies'
    // apiary, or the filled frame with its pen, its partitions (0: none)
    // and its four corner texts (top left, top right, bottom left, bottom
    // right; texts that live as long as the program).
    enum { SansCadre, CadreBlanc, CadrePlein };
    quint8 cadre = SansCadre;
    quint8 cadreLargeur = 1;
    quint8 bord = 0;
    quint32 rempli = 0;
    quint32 cadreCrayon = 0;
    quint32 cadreEncre = 0;
    int gauche = 0;
    int droite = 0;
    std::array<const QString*, 4> coins{};
    // 2-3. Outline pen and body.
    quint32 contour = 0;
    quint8 contourLargeur = 1;
    quint32 corps = 0;
    // 4. The name, in bold on a bold map.
    QString nom;
    bool gras = false;
    // 5. Nothing, a label below the name (dead colony or display mode), or
    // the queen disc.
    enum { SansMarque, MarqueEtiquette, MarqueDisque };
    quint8 marque = SansMarque;
    QString texte;
    quint32 fond = 0;
    quint32 encre = 0;
    quint32 crayon = 0;

    bool operator==(const TAllure& o) const
    {
        return dessin == o.dessin && type == o.type && cadre == o.cadre && cadreLargeur == o.cadreLargeur
            && bord == o.bord && rempli == o.rempli && cadreCrayon == o.cadreCrayon && cadreEncre == o.cadreEncre
            && gauche == o.gauche && droite == o.droite && coins == o.coins && contour == o.contour
            && contourLargeur == o.contourLargeur && corps == o.corps && nom == o.nom && gras == o.gras
            && marque == o.marque && texte == o.texte && fond == o.fond && encre == o.encre && crayon == o.crayon;
    }
};

struct THachageAllure {
    size_t operator()(const TAllure& a) const
    {
        size_t h = qHashBits(a.dessin.data(), a.dessin.size(), a.type.unicode());
        h = qHashMulti(h, a.cadre, a.cadreLargeur, a.bord, a.rempli, a.cadreCrayon, a.cadreEncre, a.gauche,
                       a.droite);
        for (const QString* c : a.coins)
            h = qHashMulti(h, quintptr(c));
        return qHashMulti(h, a.contour, a.contourLargeur, a.corps, a.nom, a.gras, a.marque, a.texte, a.fond,
                          a.encre, a.crayon);
    }
};

TAllure AllureDe(const TFigure& F, const TOBox& doc, const TCarte& carte, const TSortieCarte& s)
{
    TAllure a;
    a.dessin = F.Dessin;
    a.type = F.cTyp;
    const bool nb = s.noirBlanc();
    const bool virtuel = doc.rrSorte == RucherVirtuel;
    const bool ordinaire = doc.rrSorte == RucherOrdinaire;

    // 1. Attribute frame and details, on the current hive or on all.
    if (&F == s.courante || (!s.ecran() && (s.mode & CopieEncadrees))) {
        if (s.ecran() || (s.mode & (CopieEncadrees | CopieReperes))) {
            if (virtuel) {
                a.cadre = TAllure::CadreBlanc;
            } else {
                a.cadre = TAllure::CadrePlein;
                a.rempli = nb ? Blanc : CouleurListe(TS().CouleursRemplissage, F.idRempliss, Blanc);
                a.cadreCrayon = Noir;
                a.cadreLargeur = 1;
                if (F.Montrer > 0 && s.ecran()) {
                    a.cadreCrayon = Rouge;
                    a.cadreLargeur = 2;
                } else if (F.idContour != 0 && !nb) {
                    a.cadreCrayon = Encre(CouleurListe(TS().CouleursContour, F.idContour, Noir));
                    a.cadreLargeur = 2;
                }
                a.bord = F.idContour != 0 ? 2 : 0;
                a.cadreEncre = Encre(Contraste(a.rempli));
                const int g = F.PropRuche[PrPartitionGauche], d = F.PropRuche[PrPartitionDroite];
                a.gauche = g != 255 ? g : 0;
                a.droite = d != 255 ? d : 0;
            }
        }
        if (ordinaire && (s.ecran() || (s.mode & CopieEncadrees))) {
            const int hausses = F.getP4(PrHausses), grilles = F.getP4(PrGrilles);
            if (hausses > 0) {
                a.coins[0] = &TexteCompte(0, hausses);
                if (grilles > 0)
                    a.coins[1] = &TexteCompte(1, grilles);
            } else if (grilles > 0) {
                a.coins[0] = &TexteCompte(2, grilles);
            }
            static const QString biruche = QStringLiteral("1/2 biruche");
            if (F.cTyp == QLatin1Char('G') || F.cTyp == QLatin1Char('D'))
                a.coins[2] = &biruche;
            else if (F.getP4(PrCorps) >= 2)
                a.coins[2] = &TexteCompte(3, F.getP4(PrCorps));
            static const QString nourrisseurs[] = {QString(), QStringLiteral("N.C"), QStringLiteral("NCC"),
                                                   QStringLiteral("N.E"), QStringLiteral("NGG")};
            const int n = F.PropRuche[PrNourrisseur];
            if (n >= 1 && n <= 4)
                a.coins[3] = &nourrisseurs[n];
        }
    }

    // 2. Outline pen.
    a.contour = Noir;
    a.contourLargeur = 1;
    if (virtuel) {
        a.contour = Blanc;
        a.contourLargeur = 2;
    } else if (F.PropRuche[PrReproduction] == 1) {
        a.contour = Vert;
        a.contourLargeur = 3;
    } else if (F.PropRuche[PrElevageHausses] == 1 || F.PropRuche[PrElevageHausses] == 2) {
        a.contour = Bleu;
        a.contourLargeur = 3;
    } else if (s.rotation) {
        a.contour = Bleu;
    }
    if (nb)
        a.contour = virtuel ? Blanc : Noir;

    // 3. Body.
    a.corps = nb ? Blanc : F.ColRuche;

    // 4. The name.
    a.nom = F.NomR;
    a.gras = carte.Gras;

    // 5. Dead colony or the display mode.
    if (!virtuel) {
        if (F.PropRuche[PrMorte] == 1) {
            static const QString morte = QStringLiteral(" Morte ");
            a.marque = TAllure::MarqueEtiquette;
            a.texte = morte;
            a.fond = Noir;
            a.encre = Blanc;
        } else if (carte.Display == AffReine) {
            TDisque d = DisqueDe(F, nb);
            if (ordinaire && !d.lettre.isEmpty()) {
                a.marque = TAllure::MarqueDisque;
                a.texte = std::move(d.lettre);
                a.fond = d.fond;
                a.crayon = d.crayon;
                a.encre = d.texte;
            }
        } else {
            TEtiquette e = EtiquetteAffichage(F, carte.Display);
            if (!e.texte.isEmpty()) {
                a.marque = TAllure::MarqueEtiquette;
                a.texte = std::move(e.texte);
                a.fond = nb ? Blanc : e.fond;
                a.encre = nb ? Noir : e.encre;
            }
        }
    }
    return a;
}

// Draws the symbol of a at the painter's origin (the symbol's top left);
// with seulement, only what may touch that rectangle.
void Dessine(QPainter& p, const TAllure& a, const TPolicesSymbole& polices, const QRect& seulement = QRect())
{
    const int W = LargeurSymbole, H = HauteurSymbole;
    const QFont& petite = polices.petite;

    // 1. Attribute frame and details.
    if (a.cadre == TAllure::CadreBlanc) {
        p.setPen(QPen(C(Blanc), 1));
        p.setBrush(Qt::NoBrush);
        if (Touche(seulement, QRect(0, 0, W, H)))
            p.drawRect(0, 0, W - 1, H - 1);
    } else if (a.cadre == TAllure::CadrePlein) {
        p.setPen(QPen(C(a.cadreCrayon), a.cadreLargeur));
        p.setBrush(C(a.rempli));
        const QRect cadre(QPoint(2, 2), QPoint(W - 2, H - 2));
        if (Touche(seulement, cadre))
            p.drawRect(cadre);
        p.setFont(petite);
        p.setPen(C(a.cadreEncre));
        if (a.gauche != 0) {
            const QRect r(1 + a.bord, H - 17, 12, 11);
            if (Touche(seulement, QRect(QPoint(4 + a.bord, 15), QPoint(4 + a.bord, H - 17))))
                p.drawLine(4 + a.bord, 15, 4 + a.bord, H - 17);
            if (Touche(seulement, r))
                Texte(p, r, Qt::AlignLeft, Nombre(a.gauche));
        }
        if (a.droite != 0) {
            const QRect r(W - 16 - a.bord, H - 17, 12, 11);
            if (Touche(seulement, QRect(QPoint(W - 6 - a.bord, 15), QPoint(W - 6 - a.bord, H - 17))))
                p.drawLine(W - 6 - a.bord, 15, W - 6 - a.bord, H - 17);
            if (Touche(seulement, r))
                Texte(p, r, Qt::AlignRight, Nombre(a.droite));
        }
    }
    if (a.coins[0] || a.coins[1] || a.coins[2] || a.coins[3]) {
        p.setFont(petite);
        p.setPen(C(Noir));
        const QRect haut(4, 2, W - 8, 12), bas(4, H - 13, W - 8, 12);
        if (Touche(seulement, haut)) {
            if (a.coins[0])
                Texte(p, haut, Qt::AlignLeft | Qt::AlignVCenter, *a.coins[0]);
            if (a.coins[1])
                Texte(p, haut, Qt::AlignRight | Qt::AlignVCenter, *a.coins[1]);
        }
        if (Touche(seulement, bas)) {
            if (a.coins[2])
                Texte(p, bas, Qt::AlignLeft | Qt::AlignVCenter, *a.coins[2]);
            if (a.coins[3])
                Texte(p, bas, Qt::AlignRight | Qt::AlignVCenter, *a.coins[3]);
        }
    }

    // 2-3. Body, then the outline over it.
    const QPolygon contour = PointsDessin(a.dessin, QPoint(0, 4));
    if (Touche(seulement, contour.boundingRect())) {
        p.setPen(Qt::NoPen);
        p.setBrush(C(a.corps));
        p.drawPolygon(Corps(a.type, a.dessin));
        p.setPen(QPen(C(a.contour), a.contourLargeur));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(contour);
    }

    // 4. The name.
    Etiquette(p, a.type, a.dessin, YNom, a.nom, Blanc, Noir, polices.nom(a.gras), polices.hauteurNom(a.gras),
              seulement);

    // 5. A label or the queen disc.
    if (a.marque == TAllure::MarqueEtiquette) {
        Etiquette(p, a.type, a.dessin, YAffichage, a.texte, a.fond, a.encre, petite, polices.hauteur, seulement);
    } else if (a.marque == TAllure::MarqueDisque) {
        const QRect r = DisqueReine(a.type);
        if (Touche(seulement, r)) {
            p.setPen(QPen(C(a.crayon), 1));
            p.setBrush(C(a.fond));
            p.drawEllipse(r);
            p.setFont(polices.grasse);
            p.setPen(C(a.encre));
            Texte(p, r, Qt::AlignCenter, a.texte);
        }
    }
}

void PeintUne(QPainter& p, const TFigure& F, const TOBox& doc, const TCarte& carte, const TSortieCarte& s,
              const TPolicesSymbole& polices)
{
    p.save();
    p.translate(F.Pos);
    Dessine(p, AllureDe(F, doc, carte, s), polices);
    p.restore();
}

// ---- Symbols shown from their picture ---------------------------------------
// A map shows the same symbols frame after frame: a symbol shown a second
// time is drawn once into a picture kept under its look, and the picture is
// copied onto the map from then on. The look is worked out anew at every
// painting, so a change to a hive (name, colours, queen, frame,
// selection…) makes another look and another picture: a kept picture is
// never shown for a symbol that looks otherwise.
//
// Copying a picture must put the very pixels drawing would have: the
// symbol is drawn over three backgrounds; the picture holds the pixels that
// are the same over the three (covered) and leaves out those where each
// background stays as it was. Pixels blended with what lies under them (a
// glyph's edge beyond its box) are drawn again over the copy, in a scratch
// picture of their size holding what lies under them, when that gives the
// drawn pixels over the three backgrounds; otherwise the symbol is drawn
// each time.
// Pictures are used only where copying is exact: the painter draws on a
// 32-bit opaque raster image (a window's back buffer or a picture) moved by
// whole pixels, without scaling.
class TSymboles {
public:
    // Whether p allows pictures; also drops every picture when the fonts,
    // resolution, hints or direction they were drawn with changed.
    bool Possible(const QPainter& p, const TPolicesSymbole& polices)
    {
        if (!QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread())
            return false;
        QPaintEngine* moteur = p.paintEngine();
        if (!moteur || moteur->type() != QPaintEngine::Raster || !moteur->paintDevice()
            || moteur->paintDevice()->devType() != QInternal::Image)
            return false;
        const QImage* cible = static_cast<const QImage*>(moteur->paintDevice());
        if (cible->format() != QImage::Format_RGB32 || cible->devicePixelRatio() != 1.0)
            return false;
        const QTransform t = p.deviceTransform();
        if (t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy())
            || p.compositionMode() != QPainter::CompositionMode_SourceOver || p.opacity() != 1.0)
            return false;
        const int dpi = p.device() ? p.device()->logicalDpiY() : 0;
        if (!m_pret || !(m_petite == polices.petite) || !(m_grasse == polices.grasse) || m_dpi != dpi
            || m_indications != p.renderHints() || m_sens != p.layoutDirection()) {
            Vide();
            m_pret = true;
            m_petite = polices.petite;
            m_grasse = polices.grasse;
            m_dpi = dpi;
            m_indications = p.renderHints();
            m_sens = p.layoutDirection();
        }
        return true;
    }

    // Starts a painting: pictures unused since the last ones may go.
    void Debut() { ++m_generation; }

    // Paints a's symbol with its top left at pos from its picture; false
    // when the symbol must be drawn.
    bool Peint(QPainter& p, QPoint pos, const TAllure& a, const TPolicesSymbole& polices)
    {
        auto i = m_entrees.find(a);
        if (i == m_entrees.end()) {
            // A look seen once or twice (a one-off copy, a passing state,
            // a window's first paintings) is only drawn; its picture is
            // made when it shows a third time.
            if (m_octets > OctetsMax)
                Allege();
            TEntree e;
            e.generation = m_generation;
            m_octets += Taille(e);
            m_entrees.emplace(a, std::move(e));
            return false;
        }
        TEntree& e = i->second;
        // The first paintings of a window (shown, then filled) draw: the
        // picture is made for a look that keeps coming back.
        if (e.attente && e.generation != m_generation && ++e.vues < VuesAvantImage) {
            e.generation = m_generation;
            return false;
        }
        if (e.attente) {
            m_octets -= Taille(e);
            e = Dessin(p, a, polices);
            m_octets += Taille(e);
        }
        e.generation = m_generation;
        if (e.direct)
            return false;
        Reprend(p, pos, e, a, polices);
        return true;
    }

    void Vide()
    {
        m_entrees.clear();
        m_octets = 0;
        m_pret = false;
        m_petite = QFont();
        m_grasse = QFont();
    }

    int Nombre() const
    {
        return int(std::count_if(m_entrees.begin(), m_entrees.end(), [](const auto& e) {
            return !e.second.attente && !e.second.direct && !e.second.morceaux.empty();
        }));
    }

private:
    // A few maps' worth of symbols.
    static constexpr qsizetype OctetsMax = 16 * 1024 * 1024;
    static constexpr int VuesAvantImage = 3;

    struct TEntree {
        // The picture in pieces, each placed from the symbol's top left: the
        // largest rectangle of covered pixels, opaque, copied line by line,
        // then what lies around it (premultiplied: covered pixels opaque,
        // the rest transparent).
        std::vector<std::pair<QPoint, QImage>> morceaux;
        QRect reprise;      // pixels drawn again over the picture, if any
        bool attente = true; // no picture yet
        int vues = 1;        // paintings that showed it, while waiting
        bool direct = false;  // drawn each time
        quint64 generation = 0;
    };

    static qsizetype Taille(const TEntree& e)
    {
        qsizetype n = qsizetype(sizeof(TEntree) + sizeof(TAllure));
        for (const auto& m : e.morceaux)
            n += m.second.sizeInBytes() + qsizetype(sizeof(m));
        return n;
    }

    // Drops the pictures not used by the painting under way.
    void Allege()
    {
        for (auto i = m_entrees.begin(); i != m_entrees.end();) {
            if (i->second.generation != m_generation) {
                m_octets -= Taille(i->second);
                i = m_entrees.erase(i);
            } else {
                ++i;
            }
        }
    }

    TEntree Dessin(QPainter& p, const TAllure& a, const TPolicesSymbole& polices)
    {
        TEntree e;
        e.attente = false;
        // Room for the control, the pens, an outline reaching further and
        // labels wider than the symbol.
        constexpr int Marge = 8;
        int largeur = LargeurSymbole, hauteur = HauteurSymbole;
        for (const QPoint& q : PointsDessin(a.dessin, QPoint(0, 4))) {
            largeur = qMax(largeur, q.x() + 1);
            hauteur = qMax(hauteur, q.y() + 1);
        }
        p.save();
        p.setFont(polices.nom(a.gras));
        largeur = qMax(largeur, Largeur(p, polices.nom(a.gras), a.nom) + 4);
        p.setFont(polices.petite);
        if (a.marque == TAllure::MarqueEtiquette)
            largeur = qMax(largeur, Largeur(p, polices.petite, a.texte) + 4);
        p.restore();
        const QRect boite(-Marge, -Marge, largeur + 2 * Marge, hauteur + 2 * Marge);

        constexpr std::array<QRgb, 3> fonds{0xFF000000, 0xFFFFFFFF, 0xFF5A3C96};
        std::array<QImage, 3> essais;
        for (size_t k = 0; k < fonds.size(); ++k) {
            QImage& img = essais[k];
            img = QImage(boite.size(), QImage::Format_RGB32);
            if (img.isNull()) {
                e.direct = true;
                return e;
            }
            if (p.device()) {
                img.setDotsPerMeterX(qRound(p.device()->logicalDpiX() / 0.0254));
                img.setDotsPerMeterY(qRound(p.device()->logicalDpiY() / 0.0254));
            }
            img.fill(fonds[k]);
            QPainter q(&img);
            q.setRenderHints(p.renderHints());
            q.setLayoutDirection(p.layoutDirection());
            q.translate(-boite.topLeft());
            Dessine(q, a, polices);
        }

        QImage image(boite.size(), QImage::Format_ARGB32_Premultiplied);
        QRect couvert;
        // Bounds of the blended pixels.
        int mx0 = boite.width(), my0 = boite.height(), mx1 = -1, my1 = -1;
        for (int y = 0; y < boite.height(); ++y) {
            const QRgb* l0 = reinterpret_cast<const QRgb*>(essais[0].constScanLine(y));
            const QRgb* l1 = reinterpret_cast<const QRgb*>(essais[1].constScanLine(y));
            const QRgb* l2 = reinterpret_cast<const QRgb*>(essais[2].constScanLine(y));
            QRgb* sortie = reinterpret_cast<QRgb*>(image.scanLine(y));
            int debut = -1, fin = -1;
            for (int x = 0; x < boite.width(); ++x) {
                const QRgb c0 = l0[x] | 0xFF000000, c1 = l1[x] | 0xFF000000, c2 = l2[x] | 0xFF000000;
                if (c0 == c1 && c1 == c2) {
                    sortie[x] = c0;
                    if (debut < 0)
                        debut = x;
                    fin = x;
                } else {
                    sortie[x] = 0;
                    if (c0 != fonds[0] || c1 != fonds[1] || c2 != fonds[2]) {
                        mx0 = qMin(mx0, x);
                        mx1 = qMax(mx1, x);
                        my0 = qMin(my0, y);
                        my1 = qMax(my1, y);
                    }
                }
            }
            if (debut >= 0)
                couvert |= QRect(debut, y, fin - debut + 1, 1);
        }
        const QRect melange = mx1 >= 0 ? QRect(QPoint(mx0, my0), QPoint(mx1, my1)) : QRect();
        // Drawing that reaches the picture's edge might go further.
        const QRect touche = couvert | melange;
        if (touche.left() == 0 || touche.top() == 0 || touche.right() == boite.width() - 1
            || touche.bottom() == boite.height() - 1) {
            e.direct = true;
            return e;
        }
        if (!couvert.isEmpty()) {
            e.morceaux = Morceaux(image, couvert);
            for (auto& m : e.morceaux)
                m.first += boite.topLeft();
        }
        if (melange.isEmpty())
            return e;
        // Pixels blended with what lies under them (a glyph's edge out of
        // its box) are drawn again over the copy, the drawing clipped to
        // them; kept only when that gives the drawn pixels over each
        // background.
        e.reprise = melange.translated(boite.topLeft());
        for (size_t k = 0; k < fonds.size(); ++k) {
            QImage img(boite.size(), QImage::Format_RGB32);
            img.setDotsPerMeterX(essais[k].dotsPerMeterX());
            img.setDotsPerMeterY(essais[k].dotsPerMeterY());
            img.fill(fonds[k]);
            {
                QPainter q(&img);
                q.setRenderHints(p.renderHints());
                q.setLayoutDirection(p.layoutDirection());
                q.translate(-boite.topLeft());
                Reprend(q, QPoint(0, 0), e, a, polices);
            }
            if (img != essais[k]) {
                e = TEntree();
                e.attente = false;
                e.direct = true;
                return e;
            }
        }
        return e;
    }

    // The covered part of image, within couvert, in pieces placed from the
    // image's top left: copying an opaque picture onto an opaque one is a
    // copy of its lines, blending a transparent one weighs every pixel.
    static std::vector<std::pair<QPoint, QImage>> Morceaux(const QImage& image, const QRect& couvert)
    {
        // The largest rectangle of covered pixels: on each row, the columns
        // of covered pixels ending there, and the widest rectangle over them.
        QRect coeur;
        std::vector<int> hauteurs(size_t(couvert.width()), 0);
        std::vector<int> pile;
        for (int y = couvert.top(); y <= couvert.bottom(); ++y) {
            const QRgb* ligne = reinterpret_cast<const QRgb*>(image.constScanLine(y)) + couvert.left();
            for (int i = 0; i < couvert.width(); ++i)
                hauteurs[size_t(i)] = qAlpha(ligne[i]) == 255 ? hauteurs[size_t(i)] + 1 : 0;
            pile.clear();
            for (int i = 0; i <= couvert.width(); ++i) {
                const int h = i < couvert.width() ? hauteurs[size_t(i)] : 0;
                while (!pile.empty() && hauteurs[size_t(pile.back())] >= h) {
                    const int haut = hauteurs[size_t(pile.back())];
                    pile.pop_back();
                    const int debut = pile.empty() ? 0 : pile.back() + 1;
                    if (qint64(haut) * (i - debut) > qint64(coeur.width()) * coeur.height())
                        coeur = QRect(couvert.left() + debut, y - haut + 1, i - debut, haut);
                }
                pile.push_back(i);
            }
        }
        std::vector<std::pair<QPoint, QImage>> morceaux;
        // A part of the picture, without its transparent edges; opaque when
        // all of it is covered.
        auto ajoute = [&](const QRect& r) {
            int x0 = r.right() + 1, y0 = r.bottom() + 1, x1 = -1, y1 = -1;
            for (int y = r.top(); y <= r.bottom(); ++y) {
                const QRgb* ligne = reinterpret_cast<const QRgb*>(image.constScanLine(y));
                for (int x = r.left(); x <= r.right(); ++x)
                    if (ligne[x] != 0) {
                        x0 = qMin(x0, x);
                        x1 = qMax(x1, x);
                        y0 = qMin(y0, y);
                        y1 = qMax(y1, y);
                    }
            }
            if (x1 < 0)
                return;
            const QRect utile(QPoint(x0, y0), QPoint(x1, y1));
            QImage m = image.copy(utile);
            bool plein = true;
            for (int y = 0; y < m.height() && plein; ++y) {
                const QRgb* ligne = reinterpret_cast<const QRgb*>(m.constScanLine(y));
                for (int x = 0; x < m.width() && plein; ++x)
                    plein = qAlpha(ligne[x]) == 255;
            }
            if (plein)
                m = m.convertToFormat(QImage::Format_RGB32);
            morceaux.emplace_back(utile.topLeft(), std::move(m));
        };
        if (coeur.isEmpty()) {
            ajoute(couvert);
            return morceaux;
        }
        ajoute(coeur);
        ajoute(QRect(QPoint(couvert.left(), couvert.top()), QPoint(couvert.right(), coeur.top() - 1)));
        ajoute(QRect(QPoint(couvert.left(), coeur.bottom() + 1), QPoint(couvert.right(), couvert.bottom())));
        ajoute(QRect(QPoint(couvert.left(), coeur.top()), QPoint(coeur.left() - 1, coeur.bottom())));
        ajoute(QRect(QPoint(coeur.right() + 1, coeur.top()), QPoint(couvert.right(), coeur.bottom())));
        return morceaux;
    }

    // Paints an entry's symbol with its top left at pos: the picture, then
    // the blended pixels drawn.
    static void Reprend(QPainter& p, QPoint pos, const TEntree& e, const TAllure& a, const TPolicesSymbole& polices)
    {
        for (const auto& m : e.morceaux)
            p.drawImage(pos + m.first, m.second);
        if (e.reprise.isEmpty())
            return;
        // What the target holds there, drawn over in a picture of just that
        // size (its edges clip the drawing, with no clip to set up), then
        // copied back.
        const QImage& cible = *static_cast<const QImage*>(p.paintEngine()->paintDevice());
        const QTransform t = p.deviceTransform();
        const QRect zone = e.reprise.translated(pos);
        const QRect appareil = zone.translated(int(t.dx()), int(t.dy()));
        thread_local QImage brouillon;
        if (brouillon.size() != zone.size())
            brouillon = QImage(zone.size(), QImage::Format_RGB32);
        if (brouillon.isNull())
            return;
        brouillon.setDotsPerMeterX(cible.dotsPerMeterX());
        brouillon.setDotsPerMeterY(cible.dotsPerMeterY());
        brouillon.fill(0xFF000000);
        const QRect commun = appareil & cible.rect();
        for (int y = commun.top(); y <= commun.bottom(); ++y) {
            QRgb* vers = reinterpret_cast<QRgb*>(brouillon.scanLine(y - appareil.top()));
            std::memcpy(vers + (commun.left() - appareil.left()),
                        reinterpret_cast<const QRgb*>(cible.constScanLine(y)) + commun.left(),
                        size_t(commun.width()) * sizeof(QRgb));
        }
        {
            QPainter q(&brouillon);
            q.setRenderHints(p.renderHints());
            q.setLayoutDirection(p.layoutDirection());
            q.translate(-e.reprise.topLeft());
            Dessine(q, a, polices, e.reprise);
        }
        p.drawImage(zone.topLeft(), brouillon);
    }

    std::unordered_map<TAllure, TEntree, THachageAllure> m_entrees;
    qsizetype m_octets = 0;
    quint64 m_generation = 0;
    bool m_pret = false;
    QFont m_petite, m_grasse;
    int m_dpi = 0;
    QPainter::RenderHints m_indications;
    Qt::LayoutDirection m_sens = Qt::LeftToRight;
};

TSymboles& Symboles()
{
    static TSymboles* symboles = [] {
        auto* t = new TSymboles;
        qAddPostRoutine([] { Symboles().Vide(); });
        return t;
    }();
    return *symboles;
}

} // namespace

void PeintFigure(QPainter& p, const TFigure& F, const TOBox& doc, const TCarte& carte, const TSortieCarte& s)
{
    PeintUne(p, F, doc, carte, s, TPolicesSymbole());
}

namespace {

// Whether anything of F's symbol may fall within zone (map pixels). The
// symbol keeps to its control, but for its pens, an outline read from a
// file that reaches further, and labels wider than the symbol, which run
// to the right.
bool FigureDans(QPainter& p, const TFigure& F, const TCarte& carte, const QRect& zone,
                const TPolicesSymbole& polices)
{
    constexpr int Marge = 4;
    int largeur = LargeurSymbole, hauteur = HauteurSymbole;
    for (int i = 0; i + 1 < int(F.Dessin.size()) && F.Dessin[i] != 0; i += 2) {
        largeur = qMax(largeur, F.Dessin[i] + 1);
        hauteur = qMax(hauteur, F.Dessin[i + 1] + 5);
    }
    const int haut = F.Pos.y() - Marge, bas = F.Pos.y() + hauteur + Marge;
    const int gauche = F.Pos.x() - Marge;
    if (bas < zone.top() || haut > zone.bottom() || gauche > zone.right())
        return false;
    if (F.Pos.x() + largeur + Marge >= zone.left())
        return true;
    // Left of the zone: only a wide label may reach into it.
    p.setFont(polices.nom(carte.Gras));
    largeur = qMax(largeur, Largeur(p, polices.nom(carte.Gras), F.NomR) + 4);
    p.setFont(polices.petite);
    if (F.PropRuche[PrMorte] == 1)
        largeur = qMax(largeur, Largeur(p, polices.petite, QStringLiteral(" Morte ")) + 4);
    else if (carte.Display != AffReine)
        largeur = qMax(largeur, Largeur(p, polices.petite, EtiquetteAffichage(F, carte.Display).texte) + 4);
    return F.Pos.x() + largeur + Marge >= zone.left();
}

} // namespace

void PaintFigs(QPainter& p, const TOBox& doc, const TCarte& carte, const TSortieCarte& s)
{
    const TPolicesSymbole polices;
    // Only the symbols that reach the part being painted (a scroll paints
    // a strip).
    const QRect zone = p.hasClipping() ? p.clipBoundingRect().toAlignedRect() : QRect();
    const QFont police = p.font();
    TSymboles& symboles = Symboles();
    const bool images = SymbolesEnImages() && symboles.Possible(p, polices);
    if (images)
        symboles.Debut();
    for (const TFigure* F : doc.Ruches.Items) {
        if (!zone.isNull() && !FigureDans(p, *F, carte, zone, polices))
            continue;
        if (images) {
            const TAllure a = AllureDe(*F, doc, carte, s);
            if (symboles.Peint(p, F->Pos, a, polices))
                continue;
            p.save();
            p.translate(F->Pos);
            Dessine(p, a, polices);
            p.restore();
        } else {
            PeintUne(p, *F, doc, carte, s, polices);
        }
    }
    p.setFont(police);
}

namespace {
bool g_symbolesEnImages = true;
}

bool SymbolesEnImages()
{
    return g_symbolesEnImages;
}

void SymbolesEnImages(bool oui)
{
    g_symbolesEnImages = oui;
    if (!oui)
        Symboles().Vide();
}

int SymbolesGardes()
{
    return Symboles().Nombre();
}

QImage ImageCarte(const TOBox& doc, const TCarte& carte, int mode)
{
    const QRect r = GetRect(doc, carte);
    if (r.isEmpty())
        return {};
    QImage img(r.size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.translate(-r.topLeft());
    TSortieCarte s;
    s.mode = mode & ~CopieEcran;
    s.grille = TS().Grille;
    s.taille = TailleTextesCarte();
    // The current hive keeps its frame with "Repères topographiques".
    s.courante = doc.FCour;
    PeintSurface(p, doc, carte, s);
    PaintFigs(p, doc, carte, s);
    return img;
}

bool CopieCarte(const TOBox& doc, const TCarte& carte, int mode)
{
    const QImage img = ImageCarte(doc, carte, mode);
    if (img.isNull())
        return false;
    QGuiApplication::clipboard()->setImage(img);
    Ui().Attente(1000, QStringLiteral("Image copiée"));
    return true;
}

QStringList EnTeteImpression(const TOBox& doc, const QString& commentaire, bool avecCommentaire)
{
    QString titre = QStringLiteral("Tavorin - \"");
    if (!TS().NomExploitation.isEmpty())
        titre += TS().NomExploitation + QStringLiteral(" / ");
    titre += doc.Nom + QStringLiteral("\" le ") + DateTexte(Aujourdhui(), 1);
    QStringList l{titre};
    if (avecCommentaire && !commentaire.isEmpty())
        l += commentaire.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    return l;
}

// ---- Printout ----------------------------------------------------------------

int PointsImprimante(int v600, int dpi)
{
    return int((qint64(v600) * dpi + ResolutionPage / 2) / ResolutionPage);
}

TPageImpression PageImpression(const QPageLayout& page, int dpi)
{
    QPageLayout l = page;
    l.setMode(QPageLayout::StandardMode);
    TPageImpression r;
    r.dpi = dpi > 0 ? dpi : ResolutionPage;
    r.papier = l.fullRectPixels(r.dpi).size();
    r.marges = l.marginsPixels(r.dpi);
    return r;
}

TMiseEnPage MiseEnPage(const TPageImpression& page, const QList<int>& hauteurs, QSize image)
{
    TMiseEnPage m;
    const int defaut = PointsImprimante(MargeImpression, page.dpi);
    auto marge = [defaut](int v) { return v > 0 ? v : defaut; };
    const int gauche = marge(page.marges.left());
    const int haut = marge(page.marges.top());
    const int droite = marge(page.marges.right());
    const int bas = marge(page.marges.bottom());
    const int largeur = qMax(1, page.papier.width() - gauche - droite);
    const int pas = PointsImprimante(PasEnTete, page.dpi);

    int y = haut;
    for (int i = 0; i < hauteurs.size(); ++i) {
        if (i > 0)
            y += qMax(pas, hauteurs.at(i - 1));
        m.lignes.append(QRect(gauche, y, largeur, hauteurs.at(i)));
    }
    const int sous = m.lignes.isEmpty() ? haut : m.lignes.last().bottom() + 1 + pas / 2;
    if (image.isEmpty())
        return m;
    int w = largeur * 16 / 17;
    int h = int(qint64(image.height()) * w / image.width());
    const int reste = page.papier.height() - bas - sous;
    if (h > reste) {
        // A tall map is made smaller to stay on the page.
        h = qMax(1, reste);
        w = qMax(1, int(qint64(image.width()) * h / image.height()));
    }
    m.image = QRect(gauche, sous, w, h);
    return m;
}

TMiseEnPage PeintImpression(QPainter& p, const TPageImpression& page, const QStringList& entete, const QImage& bmp)
{
    QList<QFont> polices;
    QList<int> hauteurs;
    for (int i = 0; i < entete.size(); ++i) {
        QFont f;
        f.setPointSize(i == 0 ? 12 : 10);
        polices.append(f);
        hauteurs.append(QFontMetrics(f, p.device()).height());
    }
    const TMiseEnPage m = MiseEnPage(page, hauteurs, bmp.size());
    p.save();
    p.setPen(Qt::black);
    for (int i = 0; i < entete.size(); ++i) {
        p.setFont(polices.at(i));
        p.drawText(m.lignes.at(i), (i == 0 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop, entete.at(i));
    }
    if (!m.image.isEmpty())
        p.drawImage(m.image, bmp);
    p.restore();
    return m;
}
