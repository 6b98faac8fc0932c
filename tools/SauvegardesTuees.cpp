// Saves killed at random moments. A child process saves, over and over and
// each time changed, a full apiary (255 hives of 150 visits, with its
// ".bak"), the configuration file and a truck hive file, through the
// program's own writers; this program kills it with SIGKILL at a random
// moment, then checks what a next start would find:
//   - "Actuel" reads whole and equals, byte for byte, either the state
//     before the interrupted save or the state it was writing;
//   - "Actuel.bak" reads whole and is one of the states written;
//   - "Tavorin.ini" reads and holds every key, as written by one of the two
//     states; the truck file likewise;
//   - no temporary file is left that a next start would take for data:
//     each one found must be removed by the start-up sweep.
// Prints the kills run, the states found and the bytes lost (the size of
// every file found neither before nor after); exit status 1 on any loss.
//
//   sauvegardes_tuees [--tues N] [--duree S] [--graine S] [--dossier DIR]
//
// --tues: number of kills (default 1000); --duree: stop killing after S
// seconds even when fewer kills were run (the count is printed); --graine:
// seed of the random moments (default: the clock); --dossier: work there
// instead of a temporary folder (kept afterwards).
#include "settings/Config.h"
#include "settings/Dossiers.h"
#include "core/ByteStream.h"
#include "core/JourDate.h"
#include "model/FichiersRue.h"
#include "model/Figure.h"
#include "model/OBox.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

const QString NomRucher = QStringLiteral("Banc");
const QString NomRue = QStringLiteral("R1");
constexpr int Annee = 2025;

TJourDate Jour(int an, int mois, int jour)
{
    return TJourDate(((an - 2000) << 9) | (mois << 5) | jour);
}

// ---- The states written -------------------------------------------------------
// State i of each file differs from every other one in a few fields, and
// its size changes with i.

// The apiary of the benchmark: 255 hives, five years of 30 visits each.
void RemplitRucher(TOBox& b)
{
    b.Nom = NomRucher;
    b.DepuisLe = Jour(Annee, 1, 1);
    b.DCreation = b.DepuisLe;
    for (int i = 0; i < 200; ++i)
        b.Segs.Add(quint16(i % 2 ? 0x8000 : i));
    for (int h = 0; h < MaxRuches; ++h) {
        auto* F = new TFigure(&b);
        F->NomR = QStringLiteral("%1%2").arg(QChar(u'A' + h % 26)).arg(h + 10);
        F->Pos = QPoint((h % 20) * 80, (h / 20) * 80);
        F->OldNames = QStringLiteral("X%1,Y%1").arg(h);
        F->Hausses = QStringLiteral("lundi 2/6/2025\t+H1\r\nmardi 3/7/2025\t-H1");
        for (int an = Annee - 4; an <= Annee; ++an)
            for (int k = 0; k < 30; ++k) {
                TVisite v;
                v.Clear(true);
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

QString Marque(const QString& prefixe, int i, int longueur)
{
    return prefixe + QString::number(i) + QLatin1Char(' ') + QString(i % longueur, QLatin1Char('x'));
}

// Sets the apiary to state i: its latitude and the former names of one hive
// (the hive changed last time gets its own back).
class Rucher {
public:
    Rucher()
    {
        RemplitRucher(m_box);
        for (TFigure* F : std::as_const(m_box.Ruches.Items))
            m_noms << F->OldNames;
    }
    TOBox& Etat(int i)
    {
        if (m_change >= 0)
            m_box.Ruches.Items[m_change]->OldNames = m_noms.at(m_change);
        m_change = i % m_box.Ruches.Count();
        m_box.Ruches.Items[m_change]->OldNames = Marque(QStringLiteral("Sauvegarde "), i, 400);
        m_box.Lat = float(i);
        m_box.Modified = false;
        return m_box;
    }
    QByteArray Image(int i)
    {
        auto it = m_images.constFind(i);
        if (it != m_images.constEnd())
            return *it;
        QByteArray image;
        Etat(i).Pack(image);
        if (m_images.size() >= 6)
            m_images.clear();
        m_images.insert(i, image);
        return image;
    }

private:
    TOBox m_box;
    QStringList m_noms;
    int m_change = -1;
    QHash<int, QByteArray> m_images;
};

std::unique_ptr<TFigure> RueEtat(TOBox& proprietaire, int i)
{
    auto F = std::make_unique<TFigure>(&proprietaire);
    F->NomR = NomRue;
    F->OldNames = Marque(QStringLiteral("Camion "), i, 300);
    F->Hausses = QStringLiteral("lundi 2/6/2025\t+H1");
    for (int k = 0; k < 40; ++k) {
        TVisite v;
        v.Clear(true);
        v.VisData.dw[0] = Jour(Annee, 3 + k / 5, 1 + (k % 5) * 5);
        v.Rem = QStringLiteral("Visite %1").arg(k);
        F->Visites.Items.append(TVisiStack::Enregistrement(v));
    }
    return F;
}

QByteArray ImageRue(int i)
{
    TOBox proprietaire;
    const std::unique_ptr<TFigure> F = RueEtat(proprietaire, i);
    ByteWriter w;
    TOBox::PackRuche(w, *F);
    return w.take();
}

void EtatConfig(int i)
{
    ReinitialiseTS();
    ConfigParDefaut();
    TS().VersionCamionCave = VersionStructure;
    TS().NomExploitation = Marque(QStringLiteral("Exploitation "), i, 150);
}

// ---- Paths --------------------------------------------------------------------

QString CheminActuelBanc()
{
    return CheminRucher(NomRucher, Annee) + NomActuel;
}
QString CheminBakBanc()
{
    return CheminRucher(NomRucher, Annee) + NomActuelBak;
}
QString CheminRueBanc()
{
    return CheminCamion() + NomRue + QStringLiteral(".Rue");
}
QString CheminRueBak()
{
    return CheminCamion() + NomRue + QStringLiteral(".bak");
}

void PlaceRacines(const QString& dossier)
{
    CalculeRacines(QCoreApplication::applicationDirPath(), dossier);
}

QByteArray Octets(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ---- The child ------------------------------------------------------------------

void Annonce(char fichier, int i)
{
    const QByteArray l = QByteArray(1, fichier) + ' ' + QByteArray::number(i) + '\n';
    const ssize_t n = ::write(1, l.constData(), size_t(l.size()));
    Q_UNUSED(n)
}

// Builds its apiary, says so ("P"), waits for the number of the first state
// on its standard input, then saves until killed.
int Enfant(const QString& dossier)
{
    PlaceRacines(dossier);
    Rucher rucher;
    TOBox proprietaire;
    Annonce('P', 0);
    char ligne[32] = {};
    if (!std::fgets(ligne, sizeof ligne, stdin))
        return 4;
    const int debut = std::atoi(ligne);
    for (int i = debut;; ++i) {
        TOBox& b = rucher.Etat(i);
        Annonce('A', i);
        if (!b.SaveToFile(CheminActuelBanc()))
            return 3;
        EtatConfig(i);
        Annonce('C', i);
        if (!SauveConfig())
            return 3;
        const std::unique_ptr<TFigure> F = RueEtat(proprietaire, i);
        Annonce('R', i);
        if (!EcritRue(CheminRueBanc(), *F))
            return 3;
    }
}

// ---- The checks -----------------------------------------------------------------

struct Compte {
    int avant = 0;
    int apres = 0;
    int sansEcriture = 0; // killed before its first save began
};

struct Bilan {
    int tues = 0;
    Compte actuel, config, rue;
    int bakLus = 0;
    int restes = 0;
    qint64 octetsPerdus = 0;
    QStringList fautes;
};

class Verificateur {
public:
    explicit Verificateur(const QString& dossier) : m_dossier(dossier) {}

    Rucher rucher;

    QByteArray ImageConfig(int i)
    {
        auto it = m_configs.constFind(i);
        if (it != m_configs.constEnd())
            return *it;
        // Written by the program itself, in a folder of its own.
        QTemporaryDir d;
        PlaceRacines(d.path());
        EtatConfig(i);
        SauveConfig();
        const QByteArray b = Octets(FichierConfig());
        PlaceRacines(m_dossier);
        if (m_configs.size() > 64)
            m_configs.clear();
        m_configs.insert(i, b);
        return b;
    }

private:
    QString m_dossier;
    QHash<int, QByteArray> m_configs;
};

// The state (mark number) a file holds, -1 when it cannot be read.
int NumeroMarque(const QString& texte, const QString& prefixe)
{
    if (!texte.startsWith(prefixe))
        return -1;
    bool ok = false;
    const int n = texte.mid(prefixe.size()).section(QLatin1Char(' '), 0, 0).toInt(&ok);
    return ok ? n : -1;
}

// The file holds state before or state apres (-1: no save begun).
void Classe(Compte& c, int trouve, int avant, int apres, qint64 taille, const QString& quoi, Bilan& bilan)
{
    if (apres < 0 && trouve == avant) {
        ++c.sansEcriture;
        return;
    }
    if (trouve == avant) {
        ++c.avant;
        return;
    }
    if (trouve == apres) {
        ++c.apres;
        return;
    }
    bilan.octetsPerdus += taille;
    bilan.fautes << QStringLiteral("tue n° %1 : %2 contient l'état %3, attendu %4 ou %5")
                        .arg(bilan.tues).arg(quoi).arg(trouve).arg(avant).arg(apres);
}

std::unique_ptr<QProcess> Lance(const QString& dossier)
{
    auto enfant = std::make_unique<QProcess>();
    enfant->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    enfant->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--enfant"), dossier});
    return enfant;
}

int Parent(int tues, int duree, quint32 graine, const QString& dossierDemande)
{
    QTextStream out(stdout);
    QTemporaryDir temporaire;
    const QString dossier = dossierDemande.isEmpty() ? temporaire.path() : dossierDemande;
    QDir().mkpath(dossier);
    PlaceRacines(dossier);
    if (!CreeDossiersDonnees()) {
        out << "dossier impossible : " << dossier << Qt::endl;
        return 1;
    }
    QDir().mkpath(CheminRucher(NomRucher, Annee));
    QRandomGenerator alea(graine);

    Verificateur v(dossier);
    // States 0 then 1 of each file, so that the ".bak" files exist.
    TOBox proprietaire;
    for (int i = 0; i <= 1; ++i) {
        if (!v.rucher.Etat(i).SaveToFile(CheminActuelBanc()))
            return 1;
        EtatConfig(i);
        SauveConfig();
        if (!EcritRue(CheminRueBanc(), *RueEtat(proprietaire, i)))
            return 1;
    }
    int connuA = 1, connuC = 1, connuR = 1;

    // The files a start expects; anything else is a leftover.
    const QSet<QString> attendus{QDir::cleanPath(CheminActuelBanc()), QDir::cleanPath(CheminBakBanc()),
                                 QDir::cleanPath(FichierConfig()), QDir::cleanPath(CheminRueBanc()),
                                 QDir::cleanPath(CheminRueBak())};

    Bilan bilan;
    std::unique_ptr<QProcess> prochain;
    QElapsedTimer total;
    total.start();
    // How long one round of the three saves takes, measured on the first
    // children: the kills fall anywhere in it.
    qint64 tour = 0;
    for (int n = 0; n < tues; ++n) {
        const int debut = qMax(connuA, qMax(connuC, connuR)) + 1;
        if (!prochain)
            prochain = Lance(dossier);
        std::unique_ptr<QProcess> enfant = std::move(prochain);
        // Ready once its apiary is built; then it starts saving.
        while (!enfant->canReadLine() && enfant->state() == QProcess::Running)
            enfant->waitForReadyRead(100);
        enfant->readLine();
        enfant->write(QByteArray::number(debut) + '\n');
        enfant->waitForBytesWritten(1000);
        // The moment counts from its first save, however long the system
        // takes to wake it up.
        while (!enfant->peek(1 << 16).contains("A ") && enfant->state() == QProcess::Running)
            enfant->waitForReadyRead(20);
        QElapsedTimer t;
        t.start();
        if (tour == 0) {
            // First child: let it go through a few rounds to time one.
            int rondes = 0;
            while (rondes < 3 && enfant->state() == QProcess::Running) {
                enfant->waitForReadyRead(50);
                rondes = int(enfant->peek(1 << 20).count("R "));
            }
            tour = qMax<qint64>(1, t.elapsed() / qMax(1, rondes));
        } else {
            const qint64 attente = qint64(alea.bounded(quint32(tour * 3 / 2 + 1)));
            QThread::msleep(quint64(attente));
        }
        enfant->kill(); // SIGKILL
        enfant->waitForFinished(10000);
        ++bilan.tues;
        if (enfant->exitStatus() == QProcess::NormalExit) {
            bilan.fautes << QStringLiteral("tue n° %1 : l'enfant s'est arrêté seul (code %2)")
                                .arg(bilan.tues).arg(enfant->exitCode());
            break;
        }
        // The next one builds its apiary during the checks.
        if (n + 1 < tues && !(duree > 0 && total.elapsed() > qint64(duree) * 1000))
            prochain = Lance(dossier);
        // The last save of each file that began.
        int dernierA = -1, dernierC = -1, dernierR = -1;
        for (const QByteArray& l : enfant->readAllStandardOutput().split('\n')) {
            if (l.size() < 3)
                continue;
            const int i = l.mid(2).toInt();
            switch (l.at(0)) {
            case 'A': dernierA = i; break;
            case 'C': dernierC = i; break;
            case 'R': dernierR = i; break;
            default: break;
            }
        }
        auto avantDe = [debut](int dernier, int connu) { return dernier < 0 || dernier == debut ? connu : dernier - 1; };

        // Leftovers, then what the next start removes.
        QStringList restes;
        QDirIterator it(dossier, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            if (!attendus.contains(QDir::cleanPath(it.next())))
                restes << it.filePath();
        if (!restes.isEmpty()) {
            bilan.restes += int(restes.size());
            const QStringList retires = RetireRestesEcriture();
            for (const QString& r : std::as_const(restes))
                if (!retires.contains(r) && QFileInfo::exists(r))
                    bilan.fautes << QStringLiteral("tue n° %1 : %2 reste après le démarrage").arg(bilan.tues).arg(r);
        }

        // The apiary and its ".bak".
        {
            // Read by the program's reader (what opening the file does
            // first), then compared byte for byte.
            TOBox lu;
            QByteArray octets;
            int trouve = -1;
            if (LitFichierRucher(CheminActuelBanc(), octets) && lu.UnPack(octets)) {
                trouve = int(lu.Lat);
                if (octets != v.rucher.Image(trouve))
                    trouve = -2;
            }
            const int avant = avantDe(dernierA, connuA);
            Classe(bilan.actuel, trouve, avant, dernierA, v.rucher.Image(avant).size(), NomActuel, bilan);
            if (trouve >= 0)
                connuA = trouve;
            TOBox bak;
            QByteArray octetsBak;
            if (LitFichierRucher(CheminBakBanc(), octetsBak) && bak.UnPack(octetsBak) && int(bak.Lat) <= connuA
                && octetsBak == v.rucher.Image(int(bak.Lat)))
                ++bilan.bakLus;
            else
                bilan.fautes << QStringLiteral("tue n° %1 : %2 illisible ou inconnu").arg(bilan.tues).arg(NomActuelBak);
        }
        // The configuration: read by the program, every key there.
        {
            ReinitialiseTS();
            const QByteArray octets = Octets(FichierConfig());
            int trouve = -1;
            if (ChargeConfig()) {
                trouve = NumeroMarque(TS().NomExploitation, QStringLiteral("Exploitation "));
                if (trouve >= 0 && octets != v.ImageConfig(trouve))
                    trouve = -2;
            }
            const int avant = avantDe(dernierC, connuC);
            Classe(bilan.config, trouve, avant, dernierC, v.ImageConfig(avant).size(), QStringLiteral("Tavorin.ini"),
                   bilan);
            if (trouve >= 0)
                connuC = trouve;
        }
        // The truck file and its ".bak".
        {
            TS().VersionCamionCave = VersionStructure;
            TOBox lecteur;
            const std::unique_ptr<TFigure> F = LitRue(CheminRueBanc(), lecteur);
            int trouve = -1;
            if (F) {
                trouve = NumeroMarque(F->OldNames, QStringLiteral("Camion "));
                if (trouve >= 0 && Octets(CheminRueBanc()) != ImageRue(trouve))
                    trouve = -2;
            }
            const int avant = avantDe(dernierR, connuR);
            Classe(bilan.rue, trouve, avant, dernierR, ImageRue(avant).size(), NomRue + QStringLiteral(".Rue"), bilan);
            if (trouve >= 0)
                connuR = trouve;
            const std::unique_ptr<TFigure> B = LitRue(CheminRueBak(), lecteur);
            if (!B || Octets(CheminRueBak()) != ImageRue(NumeroMarque(B->OldNames, QStringLiteral("Camion "))))
                bilan.fautes << QStringLiteral("tue n° %1 : R1.bak illisible ou inconnu").arg(bilan.tues);
        }
        if (bilan.fautes.size() > 20 || (duree > 0 && total.elapsed() > qint64(duree) * 1000))
            break;
        if ((n + 1) % 100 == 0)
            out << QStringLiteral("  %1 tues, %2 s").arg(n + 1).arg(total.elapsed() / 1000) << Qt::endl;
    }

    auto ligne = [](const Compte& c) {
        return QStringLiteral("avant %1, après %2, aucune écriture commencée %3").arg(c.avant).arg(c.apres).arg(c.sansEcriture);
    };
    out << QStringLiteral("tues : %1 (graine %2, un tour de sauvegardes %3 ms, %4 s en tout)")
               .arg(bilan.tues).arg(graine).arg(tour).arg(total.elapsed() / 1000.0, 0, 'f', 1)
        << Qt::endl;
    out << QStringLiteral("Actuel (%1 octets) : ").arg(v.rucher.Image(0).size()) << ligne(bilan.actuel) << Qt::endl;
    out << QStringLiteral("Actuel.bak lu et connu : %1 sur %2").arg(bilan.bakLus).arg(bilan.tues) << Qt::endl;
    out << QStringLiteral("Tavorin.ini : ") << ligne(bilan.config) << Qt::endl;
    out << QStringLiteral("R1.Rue : ") << ligne(bilan.rue) << Qt::endl;
    out << QStringLiteral("restes d'écriture trouvés : %1 (tous retirés au démarrage suivant sauf fautes)").arg(bilan.restes)
        << Qt::endl;
    out << QStringLiteral("octets perdus : %1").arg(bilan.octetsPerdus) << Qt::endl;
    for (const QString& f : std::as_const(bilan.fautes))
        out << QStringLiteral("FAUTE ") << f << Qt::endl;
    return bilan.fautes.isEmpty() && (bilan.tues == tues || duree > 0) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args.at(1) == QLatin1String("--enfant"))
        return Enfant(args.at(2));
    int tues = 1000;
    int duree = 0;
    quint32 graine = quint32(QDateTime::currentMSecsSinceEpoch());
    QString dossier;
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args.at(i);
        const bool suite = i + 1 < args.size();
        if (a == QLatin1String("--tues") && suite)
            tues = qMax(1, args.at(++i).toInt());
        else if (a == QLatin1String("--duree") && suite)
            duree = qMax(1, args.at(++i).toInt());
        else if (a == QLatin1String("--graine") && suite)
            graine = args.at(++i).toUInt();
        else if (a == QLatin1String("--dossier") && suite)
            dossier = args.at(++i);
        else {
            QTextStream(stderr) << "usage : sauvegardes_tuees [--tues N] [--duree S] [--graine S] [--dossier DIR]" << Qt::endl;
            return 2;
        }
    }
    return Parent(tues, duree, graine, dossier);
}
