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
    data = f.read(taille + 1);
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
        bool lu = false;
        bool fait = false;
        bool pris = false;
        bool decodage = false; // being decoded by the thread
    };
    std::vector<Fichier> fichiers;
    std::mutex verrou;
    std::condition_variable pret;
    bool arret = false;
    std::thread fil;
};

TLectureAnticipee::TLectureAnticipee(const QStringList& chemins, qint64 max) : m(std::make_unique<Etat>())
{
    for (const QString& c : chemins) {
        Etat::Fichier f;
        f.cle = Cle(c);
        f.chemin = c;
        m->fichiers.push_back(std::move(f));
    }
    if (m->fichiers.empty())
        return;
    // The one working visit is made here, not by the first visit list the
    // thread decodes.
    VisiteTravail();
    m->fil = std::thread([e = m.get(), max] {
        for (Etat::Fichier& f : e->fichiers) {
            {
                std::lock_guard<std::mutex> l(e->verrou);
                if (e->arret)
                    return;
            }
            // The signature is taken before the bytes: a change during the
            // read shows at the comparison.
            Signature avant = SignatureDe(f.chemin);
            QByteArray data;
            const bool lu = avant.existe && LitFichierBorne(f.chemin, data, max);
            std::unique_lock<std::mutex> l(e->verrou);
            f.avant = std::move(avant);
            f.data = data;
            f.lu = lu;
            f.fait = true;
            // Decoded here unless it was asked for meanwhile: then the
            // caller decodes it rather than wait.
            const bool decoder = lu && !f.pris && !e->arret;
            f.decodage = decoder;
            e->pret.notify_all();
            if (!decoder)
                continue;
            l.unlock();
            std::unique_ptr<TOBox> doc = TOBox::DecodeAvance(data);
            l.lock();
            f.decode = std::move(doc);
            f.decodage = false;
            e->pret.notify_all();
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
        m->pret.wait(l, [&f] { return f.fait && !f.decodage; });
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
