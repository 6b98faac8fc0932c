/*
 * Draws the year graph into a fixed-size RGB32 picture, converts between values and picture rows,
 * and reads the picture back to tell what lies under the mouse. Grille repaints the background,
 * bands, grid, month and axis labels and optional limit lines. DrawAll then runs Draw for each
 * known hive, plotting weights from a weighing-station file or from visits, or daily falls, with
 * Marque drawing event lines. Statut reverses this: it turns x and y back into a date and value
 * and uses exact pixel colours to find a hive curve or an event line. Drawing is unantialiased so
 * colours stay exact; options travel as a 16-bit settings word.
 */
#include "graphs/Graphiques.h"

#include "core/Couleurs.h"
#include "core/Cp1252.h"
#include "core/Decimal16.h"
#include "core/Dialogue.h"
#include "core/JourDate.h"
#include "model/Figure.h"
#include "visits/Catalogue.h"

#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QStringDecoder>

#include <cmath>

// ---- Options -------------------------------------------------------------

OptionsGraphe LitOptionsGraphe(quint16 mot)
{
    OptionsGraphe o;
    // The low two bits 0 to 3 give decR -1 to 2; e.g. a word of 6 gives decR 1 and demie true.
    o.decR = int(mot & 3) - 1;
    o.demie = mot & 4;
    o.relierPoids = mot & 8;
    o.relierChutes = mot & 16;
    o.limiteTolerable = mot & 128;
    o.limites = mot & 256;
    return o;
}

quint16 EcritOptionsGraphe(quint16 ancien, const OptionsGraphe& o, int q)
{
    // Only the "relier" bit of kind q is rewritten; the other kind's bit and any bit outside this
    // mask come from ancien.
    const quint16 relier = q == 0 ? 8 : 16;
    quint16 m = ancien & ~quint16(3 | 4 | relier | 128 | 256);
    // decR is clamped to -1..2 so it fits the two bits.
    m |= quint16(qBound(-1, o.decR, 2) + 1);
    if (o.demie) m |= 4;
    if (q == 0 ? o.relierPoids : o.relierChutes) m |= relier;
    if (o.limiteTolerable) m |= 128;
    if (o.limites) m |= 256;
    return m;
}

// ---- Scales --------------------------------------------------------------

int XJour(int d) { return 2 * d + 20; }

double EchellePoids(int decR, bool demie)
{
    // Pixels per kg: 5·2^(decR+1), doubled for half weighing; decR 0 gives 10 px per kg, so the
    // 400-pixel height holds 40 kg.
    return 5.0 * std::ldexp(1.0, decR + 1) * (demie ? 2 : 1);
}

int YPoids(double kg, int decR, bool demie)
{
    // Row 400 is zero kg; e.g. 12 kg at decR 0 gives row 280.
    return 400 - int(std::lround(EchellePoids(decR, demie) * kg));
}

int YChute(double v)
{
    // From 1 per day up the scale is logarithmic, 40 px per doubling (1 at 360, 8 at 240); below 1
    // it is linear from 400 down to 360, so both parts meet at 1.
    if (v >= 1)
        return 360 - int(std::lround(40 * std::log2(v)));
    return 400 - int(std::lround(40 * v));
}

double PoidsEnY(int y, int decR, bool demie)
{
    // Inverse of YPoids, unrounded.
    return (400 - y) / EchellePoids(decR, demie);
}

double ChuteEnY(int y)
{
    // Inverse of YChute: row 360 gives 1, row 240 gives 8, row 380 gives 0.5.
    if (y <= 360)
        return std::exp2((360 - y) / 40.0);
    return (400 - y) / 40.0;
}

QString EtiquettePoids(int k, int decR)
{
    // The label for grid height k follows the scale: decR -1 gives k·2 (k 40 shows 80), decR 2
    // gives k/4 (k 40 shows 10); single digits are padded with two spaces to line up.
    const int v = decR <= 0 ? k << -decR : k >> decR;
    return v < 10 ? QStringLiteral("  ") + QString::number(v) : QString::number(v);
}

QString evStr(int act)
{
    // Event codes set by Draw through Marque; any other code has no text.
    switch (act) {
    case 1: return QStringLiteral("Retrait de hausses");
    case 2: return QStringLiteral("Ajout de hausses");
    case 3: return QStringLiteral("Apport de nourriture");
    case 4: return QStringLiteral("Traitement lent");
    case 5: return QStringLiteral("Traitement flash");
    default: return {};
    }
}

// ---- Weighing-station file -------------------------------------------------

QStringList LitSourcePoids(const QString& chemin)
{
    QFile f(chemin);
    // An empty path or unreadable file gives an empty list.
    if (chemin.isEmpty() || !f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray octets = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    // UTF-8 is tried first and Cp1252 used only when the bytes are not valid UTF-8.
    QString texte = utf8.decode(octets);
    if (utf8.hasError())
        texte = Cp1252::Decode(octets);
    // Any line ending splits; empty lines stay in the list and Draw skips them.
    static const QRegularExpression fin(QStringLiteral("\r\n|\r|\n"));
    return texte.split(fin);
}

static QStringList Mots(const QString& ligne)
{
    static const QRegularExpression blancs(QStringLiteral("\\s+"));
    return ligne.split(blancs, Qt::SkipEmptyParts);
}

QString RuchesDeSourcePoids(const QStringList& lignes)
{
    if (lignes.isEmpty())
        return {};
    // The header line's words name the hives; "?" columns are left out of the list, but Draw still
    // counts them when finding a hive's column.
    QStringList r = Mots(lignes.first());
    r.removeAll(QStringLiteral("?"));
    return r.join(u',');
}

// ---- Painting ----------------------------------------------------------------

namespace {

QColor Qc(quint32 c) { return VersQColor(c); }
// The pixel as 0x00BBGGRR, black as 0.
quint32 Pixel(const QImage& im, int x, int y)
{
    // Alpha is dropped and the bytes reordered to the 0x00BBGGRR form of the colour constants, so
    // pixels compare directly with them.
    const QRgb c = im.pixel(x, y);
    return quint32(qRed(c)) | quint32(qGreen(c)) << 8 | quint32(qBlue(c)) << 16;
}
// A colour value with black passed as 1 made plain.
quint32 Plein(quint32 c) { return c == 1 ? 0 : c & 0xFFFFFF; }

const char* const kMois = "Janvier        Février          Mars              Avril            Mai             Juin"
                          "           Juillet           Aout       Septembre    Octobre  Novembre  Décembre";

QFont Police()
{
    // No antialiasing so text pixels stay one exact colour and are not mistaken for curves by
    // Statut.
    QFont f(QStringLiteral("Sans Serif"));
    f.setPixelSize(11);
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

void Prepare(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setFont(Police());
}

// Text whose top-left corner is at (x, y).
void Texte(QPainter& p, int x, int y, const QString& t)
{
    // A wide box without clipping so a long line such as the month row is drawn whole from its
    // top-left corner.
    p.drawText(QRect(x, y, 1000, 40), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, t);
}

} // namespace

TGraphe::TGraphe()
    : image(LargeurGraphe, HauteurGraphe, QImage::Format_RGB32)
{
    image.fill(Qt::black);
}

quint32 TGraphe::CouleurBandes() const
{
    // The bands differ from the background by a small XOR, lighter or stronger depending on which
    // ink contrasts with it.
    const quint32 c = Plein(fond);
    return c ^ (Contraste(c) == 1 ? 0x101010u : 0x2B2B2Bu);
}

quint32 TGraphe::CouleurGrille() const { return (Plein(fond)) ^ 0x555500u; }
quint32 TGraphe::CouleurTexte() const { return Contraste(Plein(fond)) == 1 ? 0 : 0xFFFFFF; }

void TGraphe::Grille()
{
    // Rebuilt when the picture was replaced by one of another size or format.
    if (image.size() != QSize(LargeurGraphe, HauteurGraphe) || image.format() != QImage::Format_RGB32)
        image = QImage(LargeurGraphe, HauteurGraphe, QImage::Format_RGB32);
    image.fill(Qc(Plein(fond)));
    QPainter p(&image);
    Prepare(p);
    static const int bandes[6][2]{{22, 78}, {134, 196}, {256, 318}, {378, 440}, {502, 562}, {624, 684}};
    for (const auto& b : bandes)
        p.fillRect(QRect(QPoint(b[0], 0), QPoint(b[1], 400)), Qc(CouleurBandes()));
    p.setPen(Qc(CouleurGrille()));
    // One vertical line every 14 px, that is every 7 days at XJour's 2 px per day.
    for (int x = 20; x <= 750; x += 14)
        p.drawLine(x, 0, x, 400);
    // One horizontal line every 20 px: 2 kg at decR 0, half a doubling on the fall scale.
    for (int y = 20; y <= 400; y += 20)
        p.drawLine(20, y, 750, y);
    p.setPen(Qc(CouleurTexte()));
    Texte(p, 28, 402, QString::fromUtf8(kMois));
    const OptionsGraphe& o = options;
    if (Q == 0) {
        // Label k sits near row 400 - 10k, which at any decR matches its value: at decR -1 (5 px
        // per kg) row 400 - 10k is 2k kg and the label shows 2k.
        for (int k = 0; k <= 44; k += 4)
            Texte(p, 4, k > 36 ? 397 - 10 * k : 392 - 10 * k, EtiquettePoids(k, o.decR));
        // Limits are drawn for the two largest scales only and ignore half weighing; rows are
        // truncated, not rounded.
        if (o.decR < 1 && visible && o.limites) {
            const double s = 5.0 * std::ldexp(1.0, o.decR + 1);
            const int ySuf = 400 - int(PoidsSuffisant * s);
            const int yMin = 400 - int(PoidsMinimum * s);
            p.setPen(Qc(OrangeSuffisant));
            p.drawLine(20, ySuf, 750, ySuf);
            p.setPen(Qc(RougeMinimum));
            p.drawLine(20, yMin, 750, yMin);
        }
    } else {
        Texte(p, 10, 392, QStringLiteral("0"));
        // Labels 1, 2, 4 … 256 sit 40 px apart, 8 px above rows 360, 320 …, as YChute places them.
        for (int k = 1; k <= 9; ++k)
            Texte(p, 4, 392 - 40 * k, QString::number(1 << (k - 1)));
        if (o.limiteTolerable) {
            QPainterPath c(QPointF(11, 377));
            c.cubicTo(418, 357, 492, 13, 527, 280);
            c.cubicTo(546, 380, 570, 364, 748, 379);
            p.setPen(Qc(VertTolerable));
            p.setBrush(Qt::NoBrush);
            p.drawPath(c);
        }
    }
}

void TGraphe::DrawAll(const QString& noms, const std::function<TFigure*(const QString&)>& cherche)
{
    // Totals, lists and picture start afresh on each call; moy ends as the mean of every plotted
    // value of every hive.
    somme = 0;
    nTest = 0;
    moy = 0;
    Grille();
    texte.clear();
    RuchList.clear();
    liste.clear();
    lesRuches.clear();
    QStringList nouveaux;
    int nr = 0;
    for (const QString& brut : noms.split(u',')) {
        const QString nom = brut.trimmed();
        if (nom.isEmpty())
            continue;
        TFigure* F = cherche ? cherche(nom) : nullptr;
        // Unknown names go to lesRuches; m_signales keeps them across calls, so each name is
        // reported only the first time it is missing.
        if (!F) {
            if (!lesRuches.contains(nom))
                lesRuches << nom;
            if (!m_signales.contains(nom)) {
                m_signales.insert(nom);
                nouveaux << nom;
            }
            continue;
        }
        // liste holds found names in drawing order, so rank r is liste[r - 1] in Statut; a name
        // given twice is drawn twice with two ranks.
        liste << nom;
        Draw(*F, ++nr);
        texte.insert(0, nom);
    }
    if (nTest > 0)
        moy = somme / nTest;
    if (!nouveaux.isEmpty())
        Ui().Message(MsgInformation, nouveaux.join(QStringLiteral(", ")) +
                                         QStringLiteral(" introuvable(s) dans ce rucher..\r\r"),
                     QStringLiteral("Colonie(s) ignorée(s)"));
}

void TGraphe::Point(QList<QPoint>& points, int x, int y, quint32 couleur)
{
    // A disc of radius 2 marks the value, and the point is kept for the optional polyline.
    QPainter p(&image);
    Prepare(p);
    p.setPen(Qc(couleur));
    p.setBrush(Qc(couleur));
    p.drawEllipse(QPoint(x, y), 2, 2);
    points << QPoint(x, y);
}

void TGraphe::Marque(int x, int code, const QString& ruche, const QString& date)
{
    QList<EvenementGraphe>& l = RuchList[x];
    // The grey line is drawn only for the first event at x; later events on that day are only
    // recorded for stat5.
    if (l.isEmpty()) {
        QPainter p(&image);
        Prepare(p);
        p.setPen(Qc(GrisEvenement));
        p.drawLine(x, 0, x, 400);
    }
    l.append({code, ruche, date});
    texte.insert(0, date + u' ' + evStr(code));
}

void TGraphe::Draw(TFigure& F, int nr)
{
    // The colour depends on the hive's colour and its rank, and RangCouleur recovers the rank from
    // it in Statut.
    const quint32 couleur = CouleurRang(F.ColRuche & 0xFFFFFF, nr);
    QList<QPoint> points;
    // The station file is used only for weights; the column is the hive's place in the header plus
    // one, since each data line starts with its date word.
    if (!slScales.isEmpty() && Q == 0) {
        const int colonne = Mots(slScales.first()).indexOf(F.NomR) + 1;
        if (colonne > 0) {
            static const QRegularExpression dateJm(QStringLiteral("^(\\d{1,2})/(\\d{1,2})$"));
            for (int i = 1; i < slScales.size(); ++i) {
                const QString& ligne = slScales.at(i);
                // Lines not starting with a digit are not data, and lines too short for the column
                // lack this hive's value.
                if (ligne.isEmpty() || !ligne.at(0).isDigit())
                    continue;
                const QStringList m = Mots(ligne);
                if (colonne >= m.size())
                    continue;
                const auto d = dateJm.match(m.first());
                // Day/month are read in anCourant; a date that does not match or does not exist
                // skips the line.
                const QDate date(anCourant, d.captured(2).toInt(), d.captured(1).toInt());
                if (!d.hasMatch() || !date.isValid())
                    continue;
                QString valeur = m.at(colonne);
                if (valeur == QLatin1String("?"))
                    continue;
                // The value is shown with a decimal comma but parsed with a point, so either input
                // works.
                valeur.replace(u'.', u',');
                bool ok = false;
                const double kg = QString(valeur).replace(u',', u'.').toDouble(&ok);
                if (!ok)
                    continue;
                texte.insert(0, m.first() + u'/' + QString::number(anCourant) + u'\t' + valeur + QStringLiteral(" kg"));
                Point(points, XJour(date.dayOfYear() - 1), YPoids(kg, options.decR, options.demie), couleur);
            }
        }
    } else {
        for (const TVisData& v : F.Visites.Items) {
            const TJourDate jd = JourDeVisite(v);
            // Only visits of the surveyed year are drawn: jd >> 9 must equal anSurv.
            if (!DateValide(jd) || (jd >> 9) != anSurv)
                continue;
            const QDate date = JourVersDate(jd);
            const int x = XJour(date.dayOfYear() - 1);
            const QString dt = DateTexte(jd, 0, u'/', true);
            if (Q == 0) {
                const int hausses = LitChamp(v, CvHausses);
                if (hausses != AucuneValeur)
                    Marque(x, hausses == 0 || hausses == 6 || hausses == 7 ? 2 : 1, F.NomR, dt);
                if (LitChamp(v, CvNourriture) != AucuneValeur)
                    Marque(x, 3, F.NomR, dt);
                const int brut = LitChamp(v, CvPoids);
                // Zero weights are skipped like missing ones; the text doubles a half weighing,
                // and YPoids scales the point for it.
                if (brut != AucuneValeur && brut != 0) {
                    const double kg = DecimalVersReel(TDecimal16(brut));
                    somme += kg;
                    ++nTest;
                    texte.insert(0, dt + u'\t' + QString::number(kg * (options.demie ? 2 : 1), 'f', 2).replace(u'.', u',')
                                        + QStringLiteral(" kg"));
                    Point(points, x, YPoids(kg, options.decR, options.demie), couleur);
                }
            } else {
                const int produit = LitChamp(v, CvMedicament);
                if (produit != AucuneValeur) {
                    static const QList<int> lents{1, 4, 5, 16, 17, 18};
                    // Products in this list are marked as slow treatments (4), any other as flash
                    // (5).
                    Marque(x, lents.contains(produit) ? 4 : 5, F.NomR, dt);
                }
                const int n = LitChamp(v, CvVarroas);
                const int jours = LitChamp(v, CvJoursVarroa);
                // A count over no day has no daily rate: it is not drawn.
                if (n != AucuneValeur && n <= 5000 && jours != AucuneValeur && jours > 0 && jours < 127) {
                    const double vj = double(n) / jours;
                    somme += vj;
                    ++nTest;
                    texte.insert(0, dt + u'\t' + QString::number(vj, 'f', 2).replace(u'.', u','));
                    Point(points, x, YChute(vj), couleur);
                }
            }
        }
    }
    // Points are joined in the order they were plotted, which follows the visits or file lines.
    if ((Q == 0 ? options.relierPoids : options.relierChutes) && points.size() > 1) {
        QPainter p(&image);
        Prepare(p);
        p.setPen(Qc(couleur));
        p.drawPolyline(points.constData(), int(points.size()));
    }
}

QString TGraphe::stat5(int x) const
{
    const QList<EvenementGraphe> l = RuchList.value(x);
    if (l.isEmpty())
        return {};
    // One text per event kind at that day, with the hives concerned.
    QStringList textes;
    QList<int> codes;
    for (const EvenementGraphe& e : l)
        if (!codes.contains(e.code))
            codes << e.code;
    for (int code : codes) {
        QStringList ruches;
        QString date;
        for (const EvenementGraphe& e : l)
            if (e.code == code) {
                if (!ruches.contains(e.ruche))
                    ruches << e.ruche;
                date = e.date;
            }
        textes << evStr(code) + QStringLiteral(" sur ") + ruches.join(QStringLiteral(", ")) + QStringLiteral(" le ") + date;
    }
    return textes.join(QStringLiteral(" ; "));
}

StatutGraphe TGraphe::Statut(int x, int y, bool zoom, const std::function<TFigure*(const QString&)>& cherche) const
{
    StatutGraphe s;
    // Left of the grid or below it there is no date or value, only a hint, shorter when zoomed.
    if (x < 20 || y > 400) {
        s.texte = QStringLiteral("Pointeur sur grille pour voir coordonnées");
        if (!zoom)
            s.texte += QStringLiteral(", traitements ou sur courbe pour identifier la ruche");
        return s;
    }
    const int an = 2000 + anSurv;
    // Two pixels per day from x 20: e.g. x 120 gives day 50, 20 February of 2000 + anSurv.
    const int jour = qMax(0, (x - 20) / 2);
    const QDate date = QDate(an, 1, 1).addDays(jour);
    const QString jourTexte = DateTexte(DateVersJour(date), 2) + QString::number(date.year());
    const QString valeur = Q == 0
        ? QString::number(PoidsEnY(y, options.decR, options.demie), 'f', 1).replace(u'.', u',') + QStringLiteral(" kg")
        : QString::number(ChuteEnY(y), 'f', 1).replace(u'.', u',') + QStringLiteral(" varroas par jour");
    s.texte = jourTexte + QStringLiteral("   ") + valeur;
    if (zoom)
        return s;
    // Background, bands, grid, text and line colours are excluded so only curve colours are looked
    // up as ranks.
    const QList<quint32> exclues{Plein(fond), CouleurBandes(), CouleurGrille(), GrisEvenement, VertTolerable,
                                  OrangeSuffisant, RougeMinimum, CouleurTexte()};
    QString evenement;
    // The 3×3 pixels around the pointer are searched; the first event line and the first curve
    // colour found are kept.
    for (int px = x - 1; px <= x + 1; ++px)
        for (int py = y - 1; py <= y + 1; ++py) {
            if (px < 0 || py < 0 || px >= image.width() || py >= image.height())
                continue;
            const quint32 c = Pixel(image, px, py);
            if (c == GrisEvenement) {
                if (evenement.isEmpty())
                    evenement = stat5(px);
                continue;
            }
            if (s.rang > 0 || exclues.contains(c))
                continue;
            const int rang = RangCouleur(c);
            // A colour whose rank has no drawn hive is ignored.
            if (rang > 0 && rang <= liste.size()) {
                s.rang = rang;
                s.ruche = liste.at(rang - 1);
                s.couleur = c;
            }
        }
    if (!evenement.isEmpty())
        s.texte += QStringLiteral("   ") + evenement;
    if (s.rang > 0 && cherche) {
        // Former names, stored comma-separated, are shown joined by "puis".
        if (TFigure* F = cherche(s.ruche); F && !F->OldNames.isEmpty())
            s.texte += QStringLiteral("   ") + F->NomR + QStringLiteral(" s'est appelée ")
                       + QString(F->OldNames).replace(u',', QStringLiteral(" puis "));
    }
    return s;
}
