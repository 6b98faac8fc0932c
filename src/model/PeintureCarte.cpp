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
#include <QPainter>
#include <QPolygon>
#include <QRegularExpression>
#include <QTextLayout>
#include <QThread>

#include <algorithm>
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

// A label: a box around text at (x, y), centred on the body of F.
void Etiquette(QPainter& p, const TFigure& F, int y, const QString& texte, quint32 fond, quint32 encre,
               const QFont& police, int h)
{
    p.setFont(police);
    const int l = Largeur(p, police, texte) + 4;
    const int x = XEtiquette(F, y + h / 2, l);
    p.setPen(Qt::NoPen);
    p.setBrush(C(fond));
    p.drawRect(x, y, l, h);
    p.setPen(C(Encre(encre)));
    Texte(p, QRect(x, y, l, h), Qt::AlignCenter, texte);
}

void Grille(QPainter& p, const QRect& zone, int grille, quint32 fond)
{
    if (grille < 1 || grille > 3)
        return;
    const int pas = grille == 3 ? 45 : 9;
    const QColor clair = C(0x303030 ^ fond);
    const QColor fonce = C(0x606060 ^ fond);
    auto couleur = [&](int v) { return grille == 1 && v % 45 == 0 ? fonce : clair; };
    // One-pixel lines, filled as rectangles: the same pixels as drawLine.
    for (int x = (zone.left() / pas) * pas; x <= zone.right(); x += pas)
        p.fillRect(x, zone.top(), 1, zone.height(), couleur(x));
    for (int y = (zone.top() / pas) * pas; y <= zone.bottom(); y += pas)
        p.fillRect(zone.left(), y, zone.width(), 1, couleur(y));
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
    } else if (!doc.ImgFond.isEmpty() && !carte.ImageFond.isNull() && s.avec(CopieImageFond)) {
        QRect cible(0, 0, doc.ImgW, doc.ImgH);
        if (doc.rrSorte == RucherAtelier)
            cible = s.visible.isEmpty() ? surface : s.visible;
        p.drawImage(cible, carte.ImageFond);
    } else if (s.avec(CopieQuadrillage)) {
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

QPolygon CorpsFigure(const TFigure& F)
{
    const QList<QPoint> pts = F.Points();
    QPolygon poly;
    if (F.cTyp == QLatin1Char('N')) {
        for (const QPoint& q : pts)
            poly << q + QPoint(0, 4);
    } else if (pts.size() >= 7) {
        for (int i : {5, 1, 2, 6})
            poly << pts.at(i) + QPoint(0, 4);
    }
    return poly;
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

std::pair<int, int> RangeeCorps(const TFigure& F, int y)
{
    thread_local std::unordered_map<TCleRangee, std::pair<int, int>, THachageRangee> rangees;
    const TCleRangee cle{F.Dessin, F.cTyp == QLatin1Char('N'), y};
    const auto i = rangees.find(cle);
    if (i != rangees.end())
        return i->second;
    const QPolygon corps = CorpsFigure(F);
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

} // namespace

int XEtiquette(const TFigure& F, int y, int largeur)
{
    const auto [meilleurDebut, meilleureFin] = RangeeCorps(F, y);
    int x;
    if (meilleurDebut < 0) {
        switch (F.cTyp.unicode()) {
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

void PeintUne(QPainter& p, const TFigure& F, const TOBox& doc, const TCarte& carte, const TSortieCarte& s,
              const TPolicesSymbole& polices)
{
    p.save();
    p.translate(F.Pos);
    const bool nb = s.noirBlanc();
    const bool virtuel = doc.rrSorte == RucherVirtuel;
    const bool ordinaire = doc.rrSorte == RucherOrdinaire;
    const int W = LargeurSymbole, H = HauteurSymbole;
    const QFont& petite = polices.petite;

    // 1. Attribute frame and details, on the current hive or on all.
    if (&F == s.courante || (!s.ecran() && (s.mode & CopieEncadrees))) {
        if (s.ecran() || (s.mode & (CopieEncadrees | CopieReperes))) {
            if (virtuel) {
                p.setPen(QPen(C(Blanc), 1));
                p.setBrush(Qt::NoBrush);
                p.drawRect(0, 0, W - 1, H - 1);
            } else {
                const quint32 rempli = nb ? Blanc : CouleurListe(TS().CouleursRemplissage, F.idRempliss, Blanc);
                QPen crayon(C(Noir), 1);
                if (F.Montrer > 0 && s.ecran())
                    crayon = QPen(C(Rouge), 2);
                else if (F.idContour != 0 && !nb)
                    crayon = QPen(C(Encre(CouleurListe(TS().CouleursContour, F.idContour, Noir))), 2);
                p.setPen(crayon);
                p.setBrush(C(rempli));
                p.drawRect(QRect(QPoint(2, 2), QPoint(W - 2, H - 2)));
                const int bord = F.idContour != 0 ? 2 : 0;
                p.setFont(petite);
                p.setPen(C(Encre(Contraste(rempli))));
                const int g = F.PropRuche[PrPartitionGauche], d = F.PropRuche[PrPartitionDroite];
                if (g != 0 && g != 255) {
                    p.drawLine(4 + bord, 15, 4 + bord, H - 17);
                    Texte(p, QRect(1 + bord, H - 17, 12, 11), Qt::AlignLeft, Nombre(g));
                }
                if (d != 0 && d != 255) {
                    p.drawLine(W - 6 - bord, 15, W - 6 - bord, H - 17);
                    Texte(p, QRect(W - 16 - bord, H - 17, 12, 11), Qt::AlignRight, Nombre(d));
                }
            }
        }
        if (ordinaire && (s.ecran() || (s.mode & CopieEncadrees))) {
            p.setFont(petite);
            p.setPen(C(Noir));
            const QRect haut(4, 2, W - 8, 12), bas(4, H - 13, W - 8, 12);
            const int hausses = F.getP4(PrHausses), grilles = F.getP4(PrGrilles);
            if (hausses > 0) {
                Texte(p, haut, Qt::AlignLeft | Qt::AlignVCenter, TexteCompte(0, hausses));
                if (grilles > 0)
                    Texte(p, haut, Qt::AlignRight | Qt::AlignVCenter, TexteCompte(1, grilles));
            } else if (grilles > 0) {
                Texte(p, haut, Qt::AlignLeft | Qt::AlignVCenter, TexteCompte(2, grilles));
            }
            static const QString biruche = QStringLiteral("1/2 biruche");
            if (F.cTyp == QLatin1Char('G') || F.cTyp == QLatin1Char('D'))
                Texte(p, bas, Qt::AlignLeft | Qt::AlignVCenter, biruche);
            else if (F.getP4(PrCorps) >= 2)
                Texte(p, bas, Qt::AlignLeft | Qt::AlignVCenter, TexteCompte(3, F.getP4(PrCorps)));
            static const QString nourrisseurs[] = {QString(), QStringLiteral("N.C"), QStringLiteral("NCC"),
                                                   QStringLiteral("N.E"), QStringLiteral("NGG")};
            const int n = F.PropRuche[PrNourrisseur];
            if (n >= 1 && n <= 4)
                Texte(p, bas, Qt::AlignRight | Qt::AlignVCenter, nourrisseurs[n]);
        }
    }

    // 2. Outline pen.
    QPen crayon(C(Noir), 1);
    if (virtuel)
        crayon = QPen(C(Blanc), 2);
    else if (F.PropRuche[PrReproduction] == 1)
        crayon = QPen(C(Vert), 3);
    else if (F.PropRuche[PrElevageHausses] == 1 || F.PropRuche[PrElevageHausses] == 2)
        crayon = QPen(C(Bleu), 3);
    else if (s.rotation)
        crayon = QPen(C(Bleu), 1);
    if (nb)
        crayon.setColor(C(virtuel ? Blanc : Noir));

    // 3. Body, then the outline over it.
    const QPolygon corps = CorpsFigure(F);
    p.setPen(Qt::NoPen);
    p.setBrush(C(nb ? Blanc : F.ColRuche));
    p.drawPolygon(corps);
    QPolygon contour;
    for (const QPoint& q : F.Points())
        contour << q + QPoint(0, 4);
    p.setPen(crayon);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(contour);

    // 4. The name.
    Etiquette(p, F, YNom, F.NomR, Blanc, Noir, polices.nom(carte.Gras), polices.hauteurNom(carte.Gras));

    // 5. Dead colony or the display mode.
    if (!virtuel) {
        if (F.PropRuche[PrMorte] == 1) {
            static const QString morte = QStringLiteral(" Morte ");
            Etiquette(p, F, YAffichage, morte, Noir, Blanc, petite, polices.hauteur);
        } else if (carte.Display == AffReine) {
            const TDisque d = DisqueDe(F, nb);
            if (ordinaire && !d.lettre.isEmpty()) {
                const QRect r = DisqueReine(F.cTyp);
                p.setPen(QPen(C(d.crayon), 1));
                p.setBrush(C(d.fond));
                p.drawEllipse(r);
                p.setFont(polices.grasse);
                p.setPen(C(d.texte));
                Texte(p, r, Qt::AlignCenter, d.lettre);
            }
        } else {
            const TEtiquette e = EtiquetteAffichage(F, carte.Display);
            if (!e.texte.isEmpty())
                Etiquette(p, F, YAffichage, e.texte, nb ? Blanc : e.fond, nb ? Noir : e.encre, petite, polices.hauteur);
        }
    }
    p.restore();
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
    for (const QPoint& q : F.Points()) {
        largeur = qMax(largeur, q.x() + 1);
        hauteur = qMax(hauteur, q.y() + 5);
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
    for (const TFigure* F : doc.Ruches.Items)
        if (zone.isNull() || FigureDans(p, *F, carte, zone, polices))
            PeintUne(p, *F, doc, carte, s, polices);
    p.setFont(police);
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
