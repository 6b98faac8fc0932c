#pragma once
// Writing a data file whole or not at all. The bytes go to a temporary
// file beside the target, are forced onto the disk, and only then replace
// the target in one rename. Whatever fails (a full disk, a refused write,
// a refused rename) or whenever the program dies on the way, the target
// keeps its former bytes; a failed write removes its temporary file.
//
//   TEcritureSure f(chemin);
//   if (!f.Ouvre() || !f.Ecrit(octets) || !f.Valide())
//       DemandeAideEcriture(chemin);     // f.Erreur() says why
//
// Every file the program keeps data in is written through it, so that the
// tests can make any of those writes fail at each step (PosePanneEcriture).
#include <QByteArray>
#include <QSaveFile>
#include <QString>

class TEcritureSure {
public:
    explicit TEcritureSure(const QString& chemin);
    // A write not validated is abandoned: the target stays as it was.
    ~TEcritureSure();
    TEcritureSure(const TEcritureSure&) = delete;
    TEcritureSure& operator=(const TEcritureSure&) = delete;

    bool Ouvre();
    // Adds bytes; false from the first failure on (nothing is then kept).
    bool Ecrit(const QByteArray& octets);
    // Completes the temporary file (every byte flushed to it) without
    // touching the target yet; a full disk shows here. Optional: Valide
    // does it first.
    bool Acheve();
    // Flushes, forces to the disk and renames over the target. False when
    // any step failed: the target is untouched, the temporary file gone.
    bool Valide();
    // Gives the write up; the target stays as it was.
    void Abandonne();

    const QString& Chemin() const { return m_chemin; }
    // Why the write failed (empty while none did).
    QString Erreur() const { return m_erreur; }

    // The whole file in one call.
    static bool EcritTout(const QString& chemin, const QByteArray& octets, QString* erreur = nullptr);

    // The temporary names this writer (and QSaveFile) leaves when the
    // program is killed at the instant of the rename: "<name>.XXXXXX".
    // True when nom is such a name for a file of the same folder named
    // cible.
    static bool EstTemporaireDe(const QString& nom, const QString& cible);

private:
    bool Echoue(const QString& raison);

    QString m_chemin;
    QSaveFile m_fichier;
    qint64 m_ecrits = 0;
    bool m_ouvert = false;
    bool m_acheve = false;
    bool m_echec = false;
    QString m_erreur;
};

// ---- Faults for the tests ------------------------------------------------------
// Every write of a file named nomFichier (any file when empty; compared
// without case) fails at the step given, as a full or failing disk would
// make it fail, until LevePanneEcriture. Nothing calls these but tests.
enum class PanneEcriture {
    Aucune,
    ApresOctets,  // the first `octets` bytes are written, then no more
    AuVidage,     // every byte accepted, the flush to the disk fails
    AuRenommage   // the temporary file is complete, the rename fails
};
void PosePanneEcriture(PanneEcriture sorte, qint64 octets = 0, const QString& nomFichier = {});
void LevePanneEcriture();
// Writes the fault has made fail since it was set.
int PannesEcritureProvoquees();
