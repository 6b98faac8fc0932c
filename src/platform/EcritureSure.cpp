/*
 * Writes a file through QSaveFile, so the target is replaced only when Valide commits and is left
 * as it was otherwise. Calls go in the order Ouvre, then Ecrit any number of times, then Valide;
 * the destructor runs Abandonne. The first failure is kept as the error, and every later call
 * returns false. A process-wide fault set by PosePanneEcriture makes a matching file fail after a
 * number of bytes, at the flush or at the rename, and counts each fault it causes.
 */
#include "platform/EcritureSure.h"

#include <QFileInfo>

namespace {

struct Panne {
    PanneEcriture sorte = PanneEcriture::Aucune;
    qint64 octets = 0;
    QString nom;
    int provoquees = 0;
};

Panne& PanneCourante()
{
    static Panne p;
    return p;
}

bool PanneSur(const QString& chemin, PanneEcriture sorte)
{
    const Panne& p = PanneCourante();
    if (p.sorte != sorte)
        return false;
    // An empty name matches every file; otherwise only the file name is compared, ignoring case.
    return p.nom.isEmpty() || QFileInfo(chemin).fileName().compare(p.nom, Qt::CaseInsensitive) == 0;
}

const QString DisquePlein = QStringLiteral("Plus de place sur le disque");

} // namespace

void PosePanneEcriture(PanneEcriture sorte, qint64 octets, const QString& nomFichier)
{
    PanneCourante() = Panne{sorte, octets, nomFichier, 0};
}

void LevePanneEcriture()
{
    PanneCourante() = Panne{};
}

int PannesEcritureProvoquees()
{
    return PanneCourante().provoquees;
}

TEcritureSure::TEcritureSure(const QString& chemin)
    : m_chemin(chemin), m_fichier(chemin)
{
    // Never written in place: without a temporary file beside the target
    // (a folder that refuses new files) the write fails.
    m_fichier.setDirectWriteFallback(false);
}

TEcritureSure::~TEcritureSure()
{
    Abandonne();
}

bool TEcritureSure::Echoue(const QString& raison)
{
    // Only the first reason is kept, so later failures do not hide the cause.
    if (!m_echec)
        m_erreur = raison;
    m_echec = true;
    Abandonne();
    return false;
}

bool TEcritureSure::Ouvre()
{
    // Repeated calls do not reopen: they report whether the write is still usable.
    if (m_ouvert || m_echec)
        return !m_echec;
    if (!m_fichier.open(QIODevice::WriteOnly))
        return Echoue(m_fichier.errorString());
    m_ouvert = true;
    return true;
}

bool TEcritureSure::Ecrit(const QByteArray& octets)
{
    if (m_echec || !m_ouvert)
        return m_echec ? false : Echoue(QStringLiteral("fichier non ouvert"));
    QByteArray part = octets;
    bool panne = false;
    if (PanneSur(m_chemin, PanneEcriture::ApresOctets)) {
        // The fault budget counts bytes across calls: with octets 100, 60 already written and 50
        // offered, 40 are written, then the write fails.
        const qint64 reste = qMax<qint64>(0, PanneCourante().octets - m_ecrits);
        if (part.size() > reste) {
            part.truncate(reste);
            panne = true;
        }
    }
    if (m_fichier.write(part) != part.size())
        return Echoue(m_fichier.errorString());
    m_ecrits += part.size();
    if (panne) {
        // The bytes accepted so far reach the temporary file, as on a disk
        // that fills up during the write.
        m_fichier.flush();
        ++PanneCourante().provoquees;
        return Echoue(DisquePlein);
    }
    return true;
}

bool TEcritureSure::Acheve()
{
    if (m_echec || !m_ouvert)
        return m_echec ? false : Echoue(QStringLiteral("fichier non ouvert"));
    // Valide also calls Acheve, so a second flush is skipped.
    if (m_acheve)
        return true;
    if (PanneSur(m_chemin, PanneEcriture::AuVidage)) {
        ++PanneCourante().provoquees;
        return Echoue(DisquePlein);
    }
    if (!m_fichier.flush())
        return Echoue(m_fichier.errorString());
    m_acheve = true;
    return true;
}

bool TEcritureSure::Valide()
{
    if (!Acheve())
        return false;
    if (PanneSur(m_chemin, PanneEcriture::AuRenommage)) {
        ++PanneCourante().provoquees;
        return Echoue(QStringLiteral("Impossible de remplacer le fichier"));
    }
    // commit() forces the bytes onto the disk before the rename: after a
    // power cut the target holds its former bytes or the new ones.
    if (!m_fichier.commit()) {
        m_ouvert = false;
        return Echoue(m_fichier.errorString());
    }
    m_ouvert = false;
    return true;
}

void TEcritureSure::Abandonne()
{
    if (!m_ouvert)
        return;
    m_ouvert = false;
    // The temporary file goes; the target was never touched.
    m_fichier.cancelWriting();
    m_fichier.commit();
}

bool TEcritureSure::EcritTout(const QString& chemin, const QByteArray& octets, QString* erreur)
{
    TEcritureSure f(chemin);
    const bool ok = f.Ouvre() && f.Ecrit(octets) && f.Valide();
    if (erreur)
        *erreur = f.Erreur();
    return ok;
}

bool TEcritureSure::EstTemporaireDe(const QString& nom, const QString& cible)
{
    // A temporary name is the target, a dot and six ASCII letters or digits: for target "a.xml"
    // the name must be 12 characters long.
    if (nom.size() != cible.size() + 7 || !nom.startsWith(cible) || nom.at(cible.size()) != QLatin1Char('.'))
        return false;
    for (qsizetype i = cible.size() + 1; i < nom.size(); ++i) {
        const QChar c = nom.at(i);
        if (!(c.isLetterOrNumber() && c.unicode() < 128))
            return false;
    }
    return true;
}
