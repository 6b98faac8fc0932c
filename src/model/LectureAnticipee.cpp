#include "model/LectureAnticipee.h"

#include "model/OBox.h"
#include "model/Visite.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include <sys/mman.h>

namespace {

TLectureAnticipee* g_installee = nullptr;

// What identifies a file's content without reading it again: its size and
// its times of change, the content's to the nanosecond where the disk
// keeps it.
struct Signature {
    bool existe = false;
    qint64 taille = -1;
    std::filesystem::file_time_type modifie;
    QDateTime change;
    bool operator==(const Signature&) const = default;
};

Signature SignatureDe(const QString& chemin)
{
    const QFileInfo fi(chemin);
    std::error_code erreur;
    const auto modifie = std::filesystem::last_write_time(std::filesystem::path(chemin.toStdU16String()), erreur);
    if (!fi.exists() || erreur)
        return {};
    return {true, fi.size(), modifie, fi.metadataChangeTime()};
}

QString Cle(const QString& chemin)
{
    return QDir::cleanPath(QFileInfo(chemin).absoluteFilePath());
}

// A buffer of n bytes for a file's content. Memory touched for the first
// time costs a fault a 4 KB page, several times the price of filling it; an
// apiary file is megabytes. A large buffer starts on a 2 MB boundary and
// offers the system the whole 2 MB pages inside its n bytes: the memory
// held is the same, in a few faults.
QByteArray TamponLecture(qsizetype n)
{
    constexpr qsizetype GrandePage = qsizetype(1) << 21;
#ifdef MADV_HUGEPAGE
    if (n >= 2 * GrandePage) {
        auto [entete, bloc] = QTypedArrayData<char>::allocate(n + GrandePage);
        if (entete && bloc) {
            char* debut = reinterpret_cast<char*>((quintptr(bloc) + GrandePage - 1) & ~quintptr(GrandePage - 1));
            madvise(debut, size_t(n / GrandePage * GrandePage), MADV_HUGEPAGE);
            debut[n] = '\0';
            return QByteArray(QByteArray::DataPointer(entete, debut, n));
        }
    }
#endif
    return QByteArray(n, Qt::Uninitialized);
}

} // namespace

bool LitFichierBorne(const QString& chemin, QByteArray& data, qint64 max)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // Read with a bound: a device or a huge file never fills the memory. A
    // plain file is read at its own size (one byte more shows it grew), not
    // into a buffer of the whole bound.
    const qint64 taille = f.isSequential() ? max : qMin(f.size(), max);
    if (f.isSequential()) {
        data = f.read(taille + 1);
    } else {
        data = TamponLecture(taille + 1);
        data.resize(qMax<qint64>(f.read(data.data(), data.size()), 0));
    }
    if (data.size() > taille && taille < max) // grown since: the rest, bounded
        data += f.read(max + 1 - data.size());
    return f.error() == QFileDevice::NoError && data.size() <= max;
}

struct TLectureAnticipee::Etat {
    struct Fichier {
        QString cle;
        QString chemin;
        Signature avant;
        QByteArray data;
        std::unique_ptr<TOBox> decode;
        bool commence = false; // taken up, by the thread or by a caller
        bool lu = false;
        bool fait = false;
        bool pris = false;
        bool decodage = false; // being decoded
    };
    std::vector<Fichier> fichiers;
    qint64 max = 0;
    std::mutex verrou;
    std::condition_variable pret;
    bool arret = false;
    std::thread fil;

    // Reads f, then decodes it unless it was asked for meanwhile (the
    // caller then decodes it rather than wait). Called with l held, on a
    // file the caller has just taken up; returns with l held.
    void Traite(Fichier& f, std::unique_lock<std::mutex>& l)
    {
        l.unlock();
        // The signature is taken before the bytes: a change during the
        // read shows at the comparison.
        Signature avantLecture = SignatureDe(f.chemin);
        QByteArray octets;
        const bool ok = avantLecture.existe && LitFichierBorne(f.chemin, octets, max);
        l.lock();
        f.avant = std::move(avantLecture);
        f.data = octets;
        f.lu = ok;
        f.fait = true;
        const bool decoder = ok && !f.pris && !arret;
        f.decodage = decoder;
        pret.notify_all();
        if (!decoder)
            return;
        l.unlock();
        std::unique_ptr<TOBox> doc = TOBox::DecodeAvance(octets);
        l.lock();
        f.decode = std::move(doc);
        f.decodage = false;
        pret.notify_all();
    }

    // The last file nobody has taken up: what a waiting caller can do
    // meanwhile, the thread going through them in order.
    Fichier* DernierEnAttente()
    {
        for (auto i = fichiers.rbegin(); i != fichiers.rend(); ++i)
            if (!i->commence)
                return &*i;
        return nullptr;
    }
};

TLectureAnticipee::TLectureAnticipee(const QStringList& chemins, qint64 max) : m(std::make_unique<Etat>())
{
    m->max = max;
    for (const QString& c : chemins) {
        Etat::Fichier f;
        f.cle = Cle(c);
        f.chemin = c;
        m->fichiers.push_back(std::move(f));
    }
    if (m->fichiers.empty())
        return;
    // The one working visit is made here, not by the first visit list
    // decoded apart.
    VisiteTravail();
    m->fil = std::thread([e = m.get()] {
        std::unique_lock<std::mutex> l(e->verrou);
        for (Etat::Fichier& f : e->fichiers) {
            if (e->arret)
                return;
            if (f.commence)
                continue;
            f.commence = true;
            e->Traite(f, l);
        }
    });
}

TLectureAnticipee::~TLectureAnticipee()
{
    if (g_installee == this)
        g_installee = nullptr;
    {
        std::lock_guard<std::mutex> l(m->verrou);
        m->arret = true;
    }
    if (m->fil.joinable())
        m->fil.join();
}

bool TLectureAnticipee::Prend(const QString& chemin, QByteArray& data, bool& lu, std::unique_ptr<TOBox>* decode)
{
    const QString cle = Cle(chemin);
    std::unique_lock<std::mutex> l(m->verrou);
    for (Etat::Fichier& f : m->fichiers) {
        if (f.cle != cle || f.pris)
            continue;
        f.pris = true;
        // Not waited for idly: a file the thread has not reached is read
        // here; while the thread is on it, a later file is taken up here.
        while (!f.fait || f.decodage) {
            if (!f.commence) {
                f.commence = true;
                m->Traite(f, l);
            } else if (Etat::Fichier* autre = m->DernierEnAttente()) {
                autre->commence = true;
                m->Traite(*autre, l);
            } else {
                m->pret.wait(l);
            }
        }
        const Signature avant = f.avant;
        QByteArray octets = std::move(f.data);
        std::unique_ptr<TOBox> doc = std::move(f.decode);
        const bool ok = f.lu;
        l.unlock();
        // Changed or gone since it was read: the caller reads it anew.
        if (!ok || !(SignatureDe(chemin) == avant))
            return false;
        data = std::move(octets);
        lu = true;
        if (decode)
            *decode = std::move(doc);
        return true;
    }
    return false;
}

void TLectureAnticipee::Attend()
{
    std::unique_lock<std::mutex> l(m->verrou);
    m->pret.wait(l, [this] {
        for (const Etat::Fichier& f : m->fichiers)
            if (!f.fait)
                return false;
        return true;
    });
}

void InstalleLectureAnticipee(TLectureAnticipee* l)
{
    g_installee = l;
}

TLectureAnticipee* LectureAnticipee()
{
    return g_installee;
}
