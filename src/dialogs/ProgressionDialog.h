#pragma once
// The progress window of long work: a QProgressDialog that shows itself
// only when the work lasts more than half a second, with an "Annuler"
// button when the work may be stopped.
#include "core/Progression.h"

#include <memory>

class QProgressDialog;

class ProgressionDialog final : public Avancement {
public:
    ProgressionDialog();
    ~ProgressionDialog() override;

    void Debut(const QString& texte, int total, bool annulable) override;
    bool Etape(int fait, const QString& texte) override;
    void Fin() override;

    // The window of the work running (none between works).
    QProgressDialog* Fenetre() const { return m_fenetre.get(); }

    // Delay before the window shows, in milliseconds.
    static constexpr int DelaiAffichage = 500;

private:
    std::unique_ptr<QProgressDialog> m_fenetre;
};

// Installs the window as the program's progress display (once; later calls
// return the same object).
ProgressionDialog* InstalleProgressionDialog();
