// How fast an apiary image is read and written: a full apiary (255 hives,
// five years of visits, about 150 a hive) through UnPack and Pack, next to
// a plain copy of the same bytes.
//
//   ./build/bench/bench_fichier [repetitions]
#include "core/JourDate.h"
#include "model/Figure.h"
#include "model/OBox.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <cstring>

namespace {

// Packs a date into one word: year minus 2000 from bit 9 up, month in bits 5 to 8, day in the low
// five bits; 8 March 2023 gives (23 << 9) | (3 << 5) | 8 = 11880.
TJourDate Jour(int an, int mois, int jour)
{
    return TJourDate(((an - 2000) << 9) | (mois << 5) | jour);
}

void Remplit(TOBox& b)
{
    b.Nom = QStringLiteral("Banc d'essai");
    for (int i = 0; i < 200; ++i)
        b.Segs.Add(quint16(i % 2 ? 0x8000 : i));
    for (int h = 0; h < MaxRuches; ++h) {
        auto* F = new TFigure(&b);
        // A letter cycled over 26, then h + 10: hive 27 is named B37.
        F->NomR = QStringLiteral("%1%2").arg(QChar(u'A' + h % 26)).arg(h + 10);
        // 20 hives a row, 80 pixels apart: hive 254 sits at (1120, 960).
        F->Pos = QPoint((h % 20) * 80, (h / 20) * 80);
        F->OldNames = QStringLiteral("X%1,Y%1").arg(h);
        F->Hausses = QStringLiteral("lundi 2/6/2025\t+H1\r\nmardi 3/7/2025\t-H1");
        // Five years of 30 visits each, so 150 visits a hive.
        for (int an = 2021; an <= 2025; ++an)
            for (int k = 0; k < 30; ++k) {
                TVisite v;
                v.Clear(true);
                // Month runs from 3 to 10 (k = 29 gives 3 + 7) and the day is 1, 8, 15 or 22.
                v.VisData.dw[0] = Jour(an, 3 + k / 4, 1 + (k % 4) * 7);
                v.VisData.db[0] = quint8(k % 12);
                v.VisData.dw[6] = quint16(20 + k);
                v.Pool = QStringLiteral("N:") + QString::number(k) + QStringLiteral("²P:|ccvvmm|²");
                v.Rem = QStringLiteral("Ruche calme, couvain compact, reine vue²à revoir dans 8 jours");
                F->Visites.Items.append(TVisiStack::Enregistrement(v));
            }
        b.Ruches.PlaceEnOrdre(F);
    }
}

double MoParSeconde(qint64 octets, qint64 ns)
{
    // Gives 0 when no time was measured, so a zero duration never divides; 10 MiB in 0.5 s gives
    // 20.
    return ns > 0 ? (double(octets) / (1024.0 * 1024.0)) / (double(ns) / 1e9) : 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // A count that is not a number reads as 0 and becomes 1.
    const int n = argc > 1 ? qMax(1, atoi(argv[1])) : 20;
    QTextStream out(stdout);

    TOBox source;
    Remplit(source);
    QByteArray image;
    source.Pack(image);

    QElapsedTimer t;
    qint64 nsLecture = 0, nsEcriture = 0, nsCopie = 0;
    // Reading one byte of each copy into this volatile keeps the memcpy from being dropped as a
    // result never used.
    volatile char puits = 0;
    for (int i = 0; i < n; ++i) {
        TOBox b;
        t.start();
        const bool ok = b.UnPack(image);
        nsLecture += t.nsecsElapsed();
        if (!ok) {
            out << "lecture impossible" << Qt::endl;
            return 1;
        }
        QByteArray ecrit;
        t.start();
        b.Pack(ecrit);
        nsEcriture += t.nsecsElapsed();
        // Writing what was read must give back the exact bytes, so both passes handle the same
        // data.
        if (ecrit != image) {
            out << "image différente après relecture" << Qt::endl;
            return 1;
        }
        t.start();
        // The allocation is inside the timed span, so the copy's time includes it.
        QByteArray copie(image.size(), Qt::Uninitialized);
        std::memcpy(copie.data(), image.constData(), size_t(image.size()));
        nsCopie += t.nsecsElapsed();
        puits = puits + copie.at(i % copie.size());
    }
    // One total serves both rates because the written image equals the source byte for byte.
    const qint64 total = qint64(image.size()) * n;
    int visites = 0;
    for (TFigure* F : source.Ruches.Items)
        visites += F->Visites.Count();
    out << QStringLiteral("image : %1 ruches, %2 visites, %3 octets ; %4 passes")
               .arg(source.Ruches.Count()).arg(visites).arg(image.size()).arg(n)
        << Qt::endl;
    out << QStringLiteral("UnPack : %1 Mo/s (%2 ms par image)")
               .arg(MoParSeconde(total, nsLecture), 0, 'f', 1).arg(nsLecture / 1e6 / n, 0, 'f', 2)
        << Qt::endl;
    out << QStringLiteral("Pack   : %1 Mo/s (%2 ms par image)")
               .arg(MoParSeconde(total, nsEcriture), 0, 'f', 1).arg(nsEcriture / 1e6 / n, 0, 'f', 2)
        << Qt::endl;
    out << QStringLiteral("copie  : %1 Mo/s (%2 ms par image)")
               .arg(MoParSeconde(total, nsCopie), 0, 'f', 1).arg(nsCopie / 1e6 / n, 0, 'f', 3)
        << Qt::endl;
    return 0;
}
