#include "graphs/ComptageVarroas.h"

#include "core/Dialogue.h"
#include "net/Internet.h"
#include "net/Web.h"
#include "platform/EcritureSure.h"
#include "platform/Plateforme.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace {

// The marks keep their corners in 16-bit words: a larger photo could not
// be counted.
constexpr int TaillePhotoMax = 32767;
// The magnifier shows this square of the big image.
constexpr int CoteLoupe = 40;
// The example photo weighs far less; anything larger is not it.
constexpr qint64 OctetsExempleMax = 32 << 20;

} // namespace

quint32 PackeRepere(int x, int y)
{
    return (quint32(quint16(qint16(x))) << 16) | quint32(quint16(qint16(y)));
}

QPoint DepackeRepere(quint32 repere)
{
    return QPoint(qint16(quint16(repere >> 16)), qint16(quint16(repere & 0xFFFF)));
}

bool TComptageVarroas::ChargeImage(const QString& fichier, QString* erreur)
{
    QImageReader lecteur(fichier);
    lecteur.setAutoTransform(true);
    const QImage photo = lecteur.read();
    QString pourquoi;
    if (photo.isNull())
        pourquoi = lecteur.errorString();
    else if (photo.width() > TaillePhotoMax || photo.height() > TaillePhotoMax)
        pourquoi = QStringLiteral("Photo trop grande");
    if (pourquoi.isEmpty())
        return ChargeImage(photo);
    if (erreur)
        *erreur = pourquoi;
    return false;
}

bool TComptageVarroas::ChargeImage(const QImage& photo)
{
    if (photo.isNull() || photo.width() > TaillePhotoMax || photo.height() > TaillePhotoMax)
        return false;
    Pict = photo.convertToFormat(QImage::Format_RGB32);
    Varr.Clear();
    q = QPoint();
    Quadrillage(QuadApercu | QuadGrande);
    return true;
}

void TComptageVarroas::Quadrillage(int quoi)
{
    if (!PhotoChargee())
        return;
    const int W = Pict.width();
    const int H = Pict.height();
    // The big image: the clean photo and every mark.
    Grande = Pict.copy();
    {
        QPainter p(&Grande);
        const int cote = 2 * Rayon;
        for (quint32 r : Varr.Items) {
            const QPoint c = DepackeRepere(r);
            p.fillRect(QRect(c.x(), c.y(), cote, cote), QColor::fromRgb(RougeRepere));
        }
    }
    if (quoi & QuadApercu) {
        // Lines 5 pixels wide, so that they stay visible once the overview
        // is shrunk; the left and top edges framed too.
        Apercu = Pict.copy();
        QPainter p(&Apercu);
        const QColor vert = QColor::fromRgb(VertQuadrillage);
        p.fillRect(QRect(-2, 0, 5, H), vert);
        p.fillRect(QRect(0, -2, W, 5), vert);
        for (int k = 1; k <= Quad; ++k) {
            p.fillRect(QRect(k * (W / Quad) - 2, 0, 5, H), vert);
            p.fillRect(QRect(0, k * (H / Quad) - 2, W, 5), vert);
        }
    }
    if (quoi & QuadGrande) {
        QPainter p(&Grande);
        const QColor bleu = QColor::fromRgb(BleuQuadrillage);
        for (int k = 1; k <= Quad; ++k) {
            p.fillRect(QRect(k * (W / Quad), 0, 1, H), bleu);
            p.fillRect(QRect(0, k * (H / Quad), W, 1), bleu);
        }
    }
}

QPoint TComptageVarroas::CoinRouge(int X, int Y) const
{
    const auto rouge = [this](int x, int y) {
        return Grande.valid(x, y) && Grande.pixel(x, y) == RougeRepere;
    };
    int x = X;
    while (rouge(x, Y))
        --x;
    int y = Y;
    while (rouge(x + 2, y))
        --y;
    // x and y are the first positions off the red: the square starts one
    // further.
    return QPoint(x + 1, y + 1);
}

ClicVarroa TComptageVarroas::Clic(int X, int Y)
{
    if (!PhotoChargee() || !Grande.valid(X, Y))
        return ClicRien;
    ClicVarroa fait = ClicRien;
    if (Grande.pixel(X, Y) == RougeRepere) {
        // On a mark: the one whose square (as drawn, within the photo)
        // starts at the corner of the red.
        const QPoint coin = CoinRouge(X, Y);
        for (int i = 0; i < Varr.Count(); ++i) {
            const QPoint c = DepackeRepere(Varr[i]);
            if (std::max(c.x(), 0) == coin.x() && std::max(c.y(), 0) == coin.y()) {
                Varr.Delete(i);
                fait = ClicRetrait;
                break;
            }
        }
    } else {
        Varr.Add(PackeRepere(X - Rayon, Y - Rayon));
        fait = ClicAjout;
        // The overview: a cell not worked yet becomes the current one (pale
        // yellow), the former current one is done (yellow).
        const QPoint p(std::min(X + 5, Apercu.width() - 1), std::min(Y + 5, Apercu.height() - 1));
        const QRgb ici = Apercu.pixel(p);
        if (ici != JauneFait && ici != JauneEnCours) {
            if (Apercu.valid(q) && Apercu.pixel(q) == JauneEnCours)
                RemplitJusquA(Apercu, q, JauneFait, VertQuadrillage);
            RemplitJusquA(Apercu, p, JauneEnCours, VertQuadrillage);
        }
        q = p;
    }
    Quadrillage(QuadGrande);
    return fait;
}

bool TComptageVarroas::Agrandir()
{
    if (Rayon >= 20)
        return false;
    const int decale = -(Rayon / 2);
    Rayon = quint8(Rayon * 3 / 2);
    for (quint32& r : Varr.Items) {
        const QPoint c = DepackeRepere(r);
        r = PackeRepere(c.x() + decale, c.y() + decale);
    }
    Quadrillage(QuadGrande);
    return true;
}

bool TComptageVarroas::Reduire()
{
    if (Rayon < 3)
        return false;
    const int decale = Rayon / 3;
    Rayon = quint8(Rayon * 2 / 3);
    for (quint32& r : Varr.Items) {
        const QPoint c = DepackeRepere(r);
        r = PackeRepere(c.x() + decale, c.y() + decale);
    }
    Quadrillage(QuadGrande);
    return true;
}

void TComptageVarroas::EnleveTous()
{
    Varr.Clear();
    Quadrillage(QuadApercu | QuadGrande);
}

void TComptageVarroas::ChoisitQuadrillage(int divisions)
{
    if (divisions < 1 || divisions > 5)
        return;
    Quad = quint8(divisions);
    Quadrillage(QuadApercu | QuadGrande);
}

void TComptageVarroas::Oublie()
{
    Varr.Clear();
    Pict = QImage();
    Grande = QImage();
    Apercu = QImage();
    q = QPoint();
}

QImage TComptageVarroas::Loupe(QPoint m, QSize taille, QColor fond) const
{
    if (!PhotoChargee() || !Grande.valid(m) || taille.isEmpty())
        return {};
    QImage loupe(taille, QImage::Format_RGB32);
    const QRect source(m.x() - CoteLoupe / 2, m.y() - CoteLoupe / 2, CoteLoupe, CoteLoupe);
    if (!Grande.rect().contains(source))
        loupe.fill(fond);
    QPainter p(&loupe);
    // The part of the square inside the photo, where it falls in the
    // magnifier.
    const QRect dedans = source & Grande.rect();
    const qreal ex = qreal(taille.width()) / CoteLoupe;
    const qreal ey = qreal(taille.height()) / CoteLoupe;
    const QRectF cible((dedans.x() - source.x()) * ex, (dedans.y() - source.y()) * ey, dedans.width() * ex,
                       dedans.height() * ey);
    p.drawImage(cible, Grande, dedans);
    p.setPen(QPen(QColor::fromRgb(VertQuadrillage), 2));
    const int c = taille.width() / 2;
    p.drawLine(c - 10, c, c + 10, c);
    p.drawLine(c, c - 10, c, c + 10);
    return loupe;
}

void RemplitJusquA(QImage& image, QPoint depart, QRgb couleur, QRgb bord)
{
    if (!image.valid(depart) || image.pixel(depart) == bord)
        return;
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    const int W = image.width();
    const int H = image.height();
    const auto ligne = [&image](int y) { return reinterpret_cast<QRgb*>(image.scanLine(y)); };
    // Pixels already filled: the colour itself may be in the region.
    std::vector<quint8> vu(size_t(W) * size_t(H), 0);
    const auto libre = [&](int x, int y) { return !vu[size_t(y) * W + x] && ligne(y)[x] != bord; };
    // Span filling: each run of a line is filled at once, the lines above
    // and below are searched for the runs it touches.
    std::vector<QPoint> pile{depart};
    while (!pile.empty()) {
        const QPoint p = pile.back();
        pile.pop_back();
        const int y = p.y();
        if (!libre(p.x(), y))
            continue;
        int g = p.x();
        while (g > 0 && libre(g - 1, y))
            --g;
        int d = p.x();
        while (d + 1 < W && libre(d + 1, y))
            ++d;
        QRgb* l = ligne(y);
        for (int x = g; x <= d; ++x) {
            l[x] = couleur;
            vu[size_t(y) * W + x] = 1;
        }
        for (int ny : {y - 1, y + 1}) {
            if (ny < 0 || ny >= H)
                continue;
            bool dansRun = false;
            for (int x = g; x <= d; ++x) {
                const bool ok = libre(x, ny);
                if (ok && !dansRun)
                    pile.push_back(QPoint(x, ny));
                dansRun = ok;
            }
        }
    }
}

int PositionDefilement(int position, int tailleImage, int tailleApercu)
{
    if (tailleApercu <= 0)
        return 0;
    return int(qint64(position) * tailleImage / tailleApercu);
}

bool SecuPrec(const TComptageVarroas& comptage)
{
    if (comptage.Varr.Vide())
        return true;
    return Ui().Message(MsgQuestion, QStringLiteral("Abandonner le comptage précédent ?")) == RepOui;
}

QString FichierExemplePhoto()
{
    // The program's own folder of the temporary folder, private to the user:
    // nobody else can put a file there under that name.
    return Plateforme::DossierTemporaire() + QLatin1String("/ExemplePhotoLange.jpg");
}

QString AdresseExemplePhoto() { return AdresseSite(QStringLiteral("images/varroa1.jpg")); }

QString ExemplePhotoLange()
{
    const QString fichier = FichierExemplePhoto();
    // A file there that is no photo (a transfer cut short by an older
    // version, a damaged disk) is fetched again.
    if (QFileInfo::exists(fichier) && !QImageReader(fichier).read().isNull())
        return fichier;
    if (SecuWeb())
        return {};
    const QString adresse = AdresseExemplePhoto();
    Ui().Status(QStringLiteral("Patienter SVP.."));
    const TReponseWeb r = RequeteWeb(adresse, false, nullptr, OctetsExempleMax);
    Ui().Status({});
    QString erreur = r.erreur;
    // Only a photo is kept: an error page served as a success would
    // otherwise stand for the example at every later try.
    if (erreur.isEmpty() && QImage::fromData(r.corps, "JPG").isNull())
        erreur = QStringLiteral("Ce fichier n'est pas une photo");
    if (!erreur.isEmpty()) {
        Ui().Message(MsgErreur, QStringLiteral("Problème lié à internet:\rErreur pour \"") + adresse
                                    + QStringLiteral("\" : \r") + erreur + QStringLiteral("\r\rImpossible de continuer"));
        return {};
    }
    if (!TEcritureSure::EcritTout(fichier, r.corps, &erreur)) {
        Ui().Message(MsgErreur, QStringLiteral("Impossible d'enregistrer \"") + fichier + QStringLiteral("\" :\r") + erreur);
        return {};
    }
    return fichier;
}
