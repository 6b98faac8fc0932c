// How long the program takes from launch to its painted main window with
// five large apiaries reopened, and how much memory it holds with the
// bench apiary open; next to a bare Qt main window (bench_qt_nu) started
// the same way in the same run.
//
// Both are started offscreen with --capture: the program reopens the
// apiaries of its last session, paints its main window into a picture and
// ends; the time is from launch to the end of the process, the memory its
// peak resident size (getrusage of the child). The data folders are built
// in a temporary folder, removed at the end.
//
//   ./build/bench/bench_demarrage [repetitions] [path of tavorin]
//   (BANC_GARDE=1 keeps the data folders and tells where they are)
#include "RucherBanc.h"

#include "settings/Config.h"
#include "settings/Dossiers.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <vector>

#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/mman.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace {

struct Mesure {
    qint64 ns = 0;
    long rssKo = 0;
    bool ok = false;
};

// Runs the program to its end; its time and peak resident memory.
Mesure Lance(const QString& programme, const QStringList& arguments)
{
    Mesure m;
    QList<QByteArray> octets{QFile::encodeName(programme)};
    for (const QString& a : arguments)
        octets.append(QFile::encodeName(a));
    std::vector<char*> argv;
    for (QByteArray& a : octets)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    QElapsedTimer t;
    t.start();
    pid_t pid = 0;
    const int e = posix_spawn(&pid, argv.front(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (e != 0)
        return m;
    int statut = 0;
    rusage r{};
    if (wait4(pid, &statut, 0, &r) != pid)
        return m;
    m.ns = t.nsecsElapsed();
    m.rssKo = r.ru_maxrss;
    m.ok = WIFEXITED(statut) && WEXITSTATUS(statut) == 0;
    return m;
}

// A data folder whose configuration reopens these apiaries, each the bench
// apiary with its visits. Returns the size of one apiary file.
qint64 Donnees(const QString& racine, const QString& dossierProgramme, const QStringList& noms)
{
    ReinitialiseTS();
    CalculeRacines(dossierProgramme, racine);
    DemarreConfig();
    if (!CreeDossiersDonnees())
        return 0;
    TOBox b;
    banc::RemplitRucher(b, true);
    qint64 taille = 0;
    for (const QString& nom : noms) {
        b.Nom = nom;
        QByteArray image;
        b.Pack(image);
        const QString dossier = CheminRucher(nom);
        QFile f(dossier + QLatin1Char('/') + NomActuel);
        if (!QDir().mkpath(dossier) || !f.open(QIODevice::WriteOnly) || f.write(image) != image.size())
            return 0;
        taille = image.size();
    }
    TS().ChargerDernierRucher = true;
    TS().DernierRucher = noms.join(QStringLiteral("£"));
    return SauveConfig() ? taille : 0;
}

// What the machine charges for memory touched the first time: n bytes of
// fresh memory filled, then the same bytes filled again (ms each).
std::pair<double, double> MemoireNeuve(qint64 n)
{
    void* p = mmap(nullptr, size_t(n), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        return {0, 0};
    QElapsedTimer t;
    t.start();
    std::memset(p, 1, size_t(n));
    const qint64 premiere = t.nsecsElapsed();
    t.restart();
    std::memset(p, 2, size_t(n));
    const qint64 seconde = t.nsecsElapsed();
    munmap(p, size_t(n));
    return {premiere / 1e6, seconde / 1e6};
}

qint64 Mediane(std::vector<qint64> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments().mid(1);
    const int n = !args.isEmpty() ? qMax(1, args.at(0).toInt()) : 5;
    const QString ici = QCoreApplication::applicationDirPath();
    const QString tavorin = args.size() > 1 ? args.at(1) : ici + QStringLiteral("/../bin/tavorin");
    const QString nu = ici + QStringLiteral("/bench_qt_nu");
    for (const QString& p : {tavorin, nu})
        if (!QFileInfo(p).isExecutable()) {
            out << "programme introuvable : " << p << Qt::endl;
            return 1;
        }
    qputenv("QT_QPA_PLATFORM", "offscreen");

    QTemporaryDir tmp;
    if (!tmp.isValid()) {
        out << "dossier temporaire impossible" << Qt::endl;
        return 1;
    }
    // To look at the data folders afterwards (a profile of the start-up).
    if (qEnvironmentVariableIsSet("BANC_GARDE")) {
        tmp.setAutoRemove(false);
        out << "données gardées dans " << tmp.path() << Qt::endl;
    }
    const QString cinq = tmp.path() + QStringLiteral("/cinq"), un = tmp.path() + QStringLiteral("/un");
    const QString dossierProgramme = QFileInfo(tavorin).absolutePath();
    QStringList noms;
    for (int i = 1; i <= 5; ++i)
        noms.append(QStringLiteral("Rucher %1").arg(i));
    const qint64 taille = Donnees(cinq, dossierProgramme, noms);
    if (taille <= 0 || Donnees(un, dossierProgramme, {QStringLiteral("Banc d'essai")}) <= 0) {
        out << "données impossibles" << Qt::endl;
        return 1;
    }
    // A BMP picture: both programs write it at the same small cost, while a
    // PNG's compression would time the picture's content, not the start.
    const QString image = tmp.path() + QStringLiteral("/capture.bmp");

    // One start of each first: the libraries come into the page cache.
    std::vector<qint64> tNu, tCinq, tVide;
    std::vector<qint64> mNu, mUn, mVide;
    for (int i = -1; i < n; ++i) {
        const Mesure a = Lance(nu, {QStringLiteral("--capture"), image});
        const Mesure b = Lance(tavorin, {QStringLiteral("--data"), cinq, QStringLiteral("--capture"), image});
        const Mesure c = Lance(tavorin, {QStringLiteral("--data"), un, QStringLiteral("--capture"), image});
        const Mesure d = Lance(tavorin, {QStringLiteral("--data"), tmp.path() + QStringLiteral("/vide"),
                                         QStringLiteral("--capture"), image});
        if (!a.ok || !b.ok || !c.ok || !d.ok) {
            out << "un lancement a échoué" << Qt::endl;
            return 1;
        }
        if (i < 0)
            continue;
        tNu.push_back(a.ns);
        tCinq.push_back(b.ns);
        tVide.push_back(d.ns);
        mNu.push_back(a.rssKo);
        mUn.push_back(c.rssKo);
        mVide.push_back(d.rssKo);
    }
    const double nuMs = Mediane(tNu) / 1e6, cinqMs = Mediane(tCinq) / 1e6, videMs = Mediane(tVide) / 1e6;
    const double nuMo = Mediane(mNu) / 1024.0, unMo = Mediane(mUn) / 1024.0, videMo = Mediane(mVide) / 1024.0;
    const double fichierMo = taille / (1024.0 * 1024.0);
    out << QStringLiteral("%1 lancements de chaque (médianes) ; rucher du banc : %2 octets")
               .arg(n).arg(taille) << Qt::endl;
    out << QStringLiteral("fenêtre Qt nue             : %1 ms").arg(nuMs, 0, 'f', 0) << Qt::endl;
    out << QStringLiteral("Tavorin sans rucher        : %1 ms (%2 × Qt nu)")
               .arg(videMs, 0, 'f', 0).arg(videMs / nuMs, 0, 'f', 2) << Qt::endl;
    out << QStringLiteral("Tavorin, 5 ruchers rouverts : %1 ms (%2 × Qt nu)")
               .arg(cinqMs, 0, 'f', 0).arg(cinqMs / nuMs, 0, 'f', 2) << Qt::endl;
    // Each start against the bare window started just before it: the load
    // of a shared machine drifts less within a pair than across the run.
    std::vector<qint64> paires;
    for (size_t i = 0; i < tNu.size(); ++i)
        paires.push_back(tCinq[i] * 1000 / qMax<qint64>(1, tNu[i]));
    out << QStringLiteral("  (médiane des rapports lancement par lancement : %1)")
               .arg(Mediane(paires) / 1000.0, 0, 'f', 2)
        << Qt::endl;
    out << QStringLiteral("mémoire : Tavorin sans rucher %1 Mo").arg(videMo, 0, 'f', 1) << Qt::endl;
    out << QStringLiteral("mémoire : Qt nu %1 Mo, Tavorin avec le rucher du banc %2 Mo ; "
                          "écart %3 Mo = %4 × la taille du fichier (%5 Mo)")
               .arg(nuMo, 0, 'f', 1).arg(unMo, 0, 'f', 1).arg(unMo - nuMo, 0, 'f', 1)
               .arg((unMo - nuMo) / fichierMo, 0, 'f', 2).arg(fichierMo, 0, 'f', 1)
        << Qt::endl;
    // The five apiaries' file images alone are that much memory.
    const auto [premiere, seconde] = MemoireNeuve(5 * taille);
    out << QStringLiteral("mémoire neuve : %1 Mo remplis en %2 ms la première fois, %3 ms la seconde")
               .arg(5 * fichierMo, 0, 'f', 1).arg(premiere, 0, 'f', 1).arg(seconde, 0, 'f', 1)
        << Qt::endl;
    return 0;
}
