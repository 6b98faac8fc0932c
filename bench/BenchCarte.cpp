// How fast the map of the bench apiary is painted: the 255 symbols with
// their queen disc, name label and attribute frame, 200 line points and 20
// texts over the grid, into a 1920 x 1080 picture, with the functions the
// map window paints with. Next to it, in the same run, the same picture
// filled and 255 discs drawn with a plain QPainter (the reference frame),
// and the map with every symbol drawn anew at each frame instead of copied
// from its kept picture.
//
//   ./build/bench/bench_carte [frames]
//   ./build/bench/bench_carte --image PREFIX     writes PREFIX-ecran.png and
//                                               PREFIX-encadre.png
//   ./build/bench/bench_carte --compare PREFIX   compares them pixel for pixel
//                                               with three fresh paintings (the
//                                               symbols drawn, their pictures
//                                               made, the pictures copied)
#include "RucherBanc.h"

#include "model/Carte.h"
#include "model/PeintureCarte.h"
#include "settings/Config.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <algorithm>
#include <vector>

#include <time.h>

namespace {

const QSize Taille(1920, 1080);

// The screen (the current hive framed) or a copy with every hive framed.
TSortieCarte Sortie(const TOBox& doc, bool encadre)
{
    TSortieCarte s;
    s.mode = encadre ? (CopieEncadrees | CopieReperes | CopieQuadrillage) : CopieEcran;
    s.grille = 1;
    s.taille = 12;
    s.courante = doc.Ruches.Items.at(42);
    return s;
}

void PeintCarte(QImage& img, const TOBox& doc, const TCarte& carte, const TSortieCarte& s)
{
    QPainter p(&img);
    // As the map window does: the part to repaint is the clip.
    p.setClipRect(QRect(QPoint(0, 0), Taille));
    PeintSurface(p, doc, carte, s);
    PaintFigs(p, doc, carte, s);
}

void PeintReference(QImage& img)
{
    img.fill(QColor(0xE0, 0xF0, 0xE0));
    QPainter p(&img);
    p.setPen(Qt::black);
    p.setBrush(QColor(0xFF, 0x80, 0x40));
    for (int h = 0; h < MaxRuches; ++h)
        p.drawEllipse(QRect((h % 20) * 80 + 27, (h / 20) * 80 + 35, 20, 20));
}

// Processor time of the process: the machine is shared, and the wall clock
// counts the time other programs hold the processor.
qint64 Processeur()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

double Mediane(std::vector<qint64> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : double(v[v.size() / 2]) / 1e6;
}

QImage Rendu(const TOBox& doc, const TCarte& carte, bool encadre)
{
    QImage img(Taille, QImage::Format_RGB32);
    img.fill(Qt::magenta);
    PeintCarte(img, doc, carte, Sortie(doc, encadre));
    return img;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments().mid(1);

    ReinitialiseTS();
    TS().LegendeRemplissage = LegendeRemplissageUsine();
    TS().LegendeContour = LegendeContourUsine();
    CalculeCouleurs();
    TOBox doc;
    banc::RemplitRucher(doc, false);
    ResoutSurfaces(doc);
    TCarte carte;

    if (args.size() == 2 && (args.at(0) == QLatin1String("--image") || args.at(0) == QLatin1String("--compare"))) {
        int differents = 0;
        for (bool encadre : {false, true}) {
            const QString nom = args.at(1) + (encadre ? QStringLiteral("-encadre.png") : QStringLiteral("-ecran.png"));
            if (args.at(0) == QLatin1String("--image")) {
                const QImage img = Rendu(doc, carte, encadre);
                if (!img.save(nom)) {
                    out << "écriture impossible : " << nom << Qt::endl;
                    return 1;
                }
                continue;
            }
            const QImage ref = QImage(nom).convertToFormat(QImage::Format_RGB32);
            if (ref.size() != Taille) {
                out << nom << " : taille différente" << Qt::endl;
                return 1;
            }
            // Drawn, drawn, pictures made, pictures copied.
            for (int k = 0; k < 4; ++k) {
                const QImage img = Rendu(doc, carte, encadre);
                int n = 0;
                for (int y = 0; y < img.height(); ++y)
                    for (int x = 0; x < img.width(); ++x)
                        n += ref.pixel(x, y) != img.pixel(x, y);
                out << nom << QStringLiteral(" (peinture %1) : %2 pixels différents").arg(k + 1).arg(n) << Qt::endl;
                differents += n;
            }
        }
        return differents == 0 ? 0 : 1;
    }

    const int n = !args.isEmpty() ? qMax(1, args.at(0).toInt()) : 200;
    QImage img(Taille, QImage::Format_RGB32);
    const TSortieCarte ecran = Sortie(doc, false), encadre = Sortie(doc, true);
    std::vector<qint64> tReference, tEcran, tEncadre, tDessine, cReference, cEcran, cEncadre, cDessine;
    QElapsedTimer t;
    qint64 c0 = 0;
    // A few frames first: fonts and glyph caches are filled once.
    for (int i = 0; i < 3; ++i) {
        PeintReference(img);
        PeintCarte(img, doc, carte, encadre);
    }
    // Interleaved, so that the load of the machine weighs on each alike.
    for (int i = 0; i < n; ++i) {
        t.start();
        c0 = Processeur();
        PeintReference(img);
        cReference.push_back(Processeur() - c0);
        tReference.push_back(t.nsecsElapsed());
        t.start();
        c0 = Processeur();
        PeintCarte(img, doc, carte, ecran);
        cEcran.push_back(Processeur() - c0);
        tEcran.push_back(t.nsecsElapsed());
        t.start();
        c0 = Processeur();
        PeintCarte(img, doc, carte, encadre);
        cEncadre.push_back(Processeur() - c0);
        tEncadre.push_back(t.nsecsElapsed());
        SymbolesEnImages(false);
        t.start();
        c0 = Processeur();
        PeintCarte(img, doc, carte, encadre);
        cDessine.push_back(Processeur() - c0);
        tDessine.push_back(t.nsecsElapsed());
        SymbolesEnImages(true);
        // Their pictures back for the next frame (made at a look's third
        // painting).
        for (int k = 0; k < 3; ++k) {
            PeintCarte(img, doc, carte, ecran);
            PeintCarte(img, doc, carte, encadre);
        }
    }
    out << QStringLiteral("carte : %1 ruches, %2 points de ligne, %3 textes, image %4 x %5 ; %6 images (médianes)")
               .arg(doc.Ruches.Count()).arg(doc.Segs.Count() / 2 - 10).arg(doc.Txt.Count())
               .arg(Taille.width()).arg(Taille.height()).arg(n)
        << Qt::endl;
    out << QStringLiteral("ms par image, temps processeur (horloge murale)") << Qt::endl;
    const double ref = Mediane(cReference), refMur = Mediane(tReference);
    out << QStringLiteral("référence (fond + 255 disques) : %1 ms (%2)").arg(ref, 0, 'f', 2).arg(refMur, 0, 'f', 2)
        << Qt::endl;
    auto ligne = [&](const char* titre, const std::vector<qint64>& c, const std::vector<qint64>& t) {
        const double ms = Mediane(c), mur = Mediane(t);
        out << QString::fromUtf8(titre)
            << QStringLiteral("%1 ms (%2) ; %3 × la référence ; %4 images par seconde")
                   .arg(ms, 0, 'f', 2).arg(mur, 0, 'f', 2).arg(ms / ref, 0, 'f', 2).arg(1000.0 / ms, 0, 'f', 0)
            << Qt::endl;
    };
    ligne("carte à l'écran                : ", cEcran, tEcran);
    ligne("carte, toutes ruches encadrées : ", cEncadre, tEncadre);
    ligne("la même, symboles dessinés     : ", cDessine, tDessine);
    return 0;
}
