// How long a whole-exploitation walk takes, next to reading the same files
// raw, all three measured in one run:
//  - the walk of the summaries, the register and the graphs: every apiary
//    of every year read into a scratch document (LitBrouillon, the reader
//    the summaries use) and the slots of each visit added up, as the
//    harvest summary does;
//  - the same walk decoding besides each visit's text into its pool and
//    remark and reading a token, as the editors and the rearing plan do
//    for one hive.
//
// The data folder (built in a temporary folder, removed at the end) holds
// 10 years of 20 apiaries of 60 hives, a visit every fortnight.
//
// Each walk is timed pass by pass, the three kinds in turn; the figures are
// the medians of the passes, so that a pass slowed by another program on
// the machine does not count.
//
//   ./build/bench/bench_parcours [passes]
#include "core/JourDate.h"
#include "model/Figure.h"
#include "model/OBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <memory>

namespace {

constexpr int Annees = 10;
constexpr int RuchersParAn = 20;
constexpr int RuchesParRucher = 60;

TJourDate Jour(int an, int mois, int jour)
{
    return TJourDate(((an - 2000) << 9) | (mois << 5) | jour);
}

// One apiary of one year: a visit every fortnight from March to October.
QByteArray Rucher(const QString& nom, int an)
{
    TOBox b;
    b.Nom = nom;
    for (int h = 0; h < RuchesParRucher; ++h) {
        auto* F = new TFigure(&b);
        F->NomR = QStringLiteral("%1%2").arg(QChar(u'A' + h % 26)).arg(h + 10);
        F->Pos = QPoint((h % 10) * 80, (h / 10) * 80);
        for (int k = 0; k < 16; ++k) {
            TVisite v;
            v.Clear(true);
            v.VisData.dw[0] = Jour(an, 3 + k / 2, 1 + (k % 2) * 14);
            v.VisData.db[0] = quint8(k % 12);
            v.VisData.dw[6] = quint16(20 + k);
            if (k % 5 == 4)
                v.VisData.dw[8] = quint16(0x0500 + k); // a harvest
            v.Pool = QStringLiteral("N:") + QString::number(k) + QStringLiteral("²P:|ccvvmm|²");
            v.Rem = QStringLiteral("Ruche calme, couvain compact, reine vue²à revoir dans 15 jours");
            F->Visites.Items.append(TVisiStack::Enregistrement(v));
        }
        b.Ruches.PlaceEnOrdre(F);
    }
    QByteArray image;
    b.Pack(image);
    return image;
}

// The apiary files of the data folder, in the order a summary walks them.
QStringList Fichiers(const QString& racine)
{
    QStringList l;
    const QString dossierRuchers = racine + QStringLiteral("/Ruchers");
    const QStringList annees = QDir(dossierRuchers).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& an : annees) {
        const QString dossierAn = dossierRuchers + QLatin1Char('/') + an;
        for (const QString& r : QDir(dossierAn).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            l.append(dossierAn + QLatin1Char('/') + r + QStringLiteral("/Actuel"));
    }
    return l;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int n = argc > 1 ? qMax(1, atoi(argv[1])) : 9;
    QTextStream out(stdout);

    QTemporaryDir tmp;
    if (!tmp.isValid()) {
        out << "dossier temporaire impossible" << Qt::endl;
        return 1;
    }
    const QString racine = tmp.path();
    qint64 octets = 0;
    for (int a = 0; a < Annees; ++a) {
        const int an = 2016 + a;
        for (int r = 0; r < RuchersParAn; ++r) {
            const QString nom = QStringLiteral("Rucher %1").arg(r + 1, 2, 10, QLatin1Char('0'));
            const QString dossier = QStringLiteral("%1/Ruchers/%2/%3").arg(racine).arg(an).arg(nom);
            QDir().mkpath(dossier);
            QFile f(dossier + QStringLiteral("/Actuel"));
            const QByteArray image = Rucher(nom, an);
            if (!f.open(QIODevice::WriteOnly) || f.write(image) != image.size()) {
                out << "écriture impossible" << Qt::endl;
                return 1;
            }
            octets += image.size();
        }
    }

    QElapsedTimer t;
    QList<qint64> nsBrut, nsBilans, nsTextes;
    qint64 visites = 0, somme = 0, sommeBrute = 0;
    for (int i = 0; i < n; ++i) {
        // Raw: the same files, listed the same way, read whole.
        t.start();
        for (const QString& chemin : Fichiers(racine)) {
            QFile f(chemin);
            if (f.open(QIODevice::ReadOnly))
                sommeBrute += f.readAll().size();
        }
        nsBrut.append(t.nsecsElapsed());

        // The summaries' walk: a scratch document a file, the slots of each
        // visit added up.
        t.start();
        visites = 0;
        for (const QString& chemin : Fichiers(racine)) {
            const std::unique_ptr<TOBox> doc = LitBrouillon(chemin, racine);
            if (!doc) {
                out << "lecture impossible : " << chemin << Qt::endl;
                return 1;
            }
            for (const TFigure* F : doc->Ruches.Items) {
                for (const TVisData& v : F->Visites.Items) {
                    ++visites;
                    somme += v.dw[0] + v.dw[4] + v.dw[5] + v.dw[8] + v.db[11] + v.db[18];
                }
            }
        }
        nsBilans.append(t.nsecsElapsed());

        // The same with each visit's text split into its pool and remark and
        // a token read.
        t.start();
        for (const QString& chemin : Fichiers(racine)) {
            const std::unique_ptr<TOBox> doc = LitBrouillon(chemin, racine);
            if (!doc) {
                out << "lecture impossible : " << chemin << Qt::endl;
                return 1;
            }
            TVisite v;
            for (const TFigure* F : doc->Ruches.Items) {
                for (int k = 0; k < F->Visites.Count(); ++k) {
                    F->Visites.vGet(k, v);
                    somme += v.VisData.dw[8];
                    somme += v.GetToken(QLatin1Char('N')).size() + v.Rem.size();
                }
            }
        }
        nsTextes.append(t.nsecsElapsed());
    }
    const int fichiers = int(Fichiers(racine).size());
    const auto mediane = [](QList<qint64> l) {
        std::sort(l.begin(), l.end());
        return l.size() % 2 ? l.at(l.size() / 2) : (l.at(l.size() / 2 - 1) + l.at(l.size() / 2)) / 2;
    };
    const qint64 brut = qMax<qint64>(1, mediane(nsBrut));
    const auto ligne = [&](const QString& titre, const QList<qint64>& l) {
        const qint64 m = mediane(l);
        QString s = titre.leftJustified(30) + QStringLiteral(": %1 ms").arg(m / 1e6, 0, 'f', 1);
        if (&l != &nsBrut)
            s += QStringLiteral(", %1 × la lecture brute").arg(double(m) / double(brut), 0, 'f', 2);
        return s;
    };
    out << QStringLiteral("données : %1 ruchers (%2 ans × %3), %4 visites, %5 octets ; médianes de %6 passes")
               .arg(fichiers).arg(Annees).arg(RuchersParAn).arg(visites).arg(octets).arg(n)
        << Qt::endl;
    out << ligne(QStringLiteral("lecture brute"), nsBrut) << Qt::endl;
    out << ligne(QStringLiteral("parcours des bilans"), nsBilans) << Qt::endl;
    out << ligne(QStringLiteral("parcours avec textes décodés"), nsTextes) << Qt::endl;
    return sommeBrute > 0 && somme >= 0 ? 0 : 1;
}
