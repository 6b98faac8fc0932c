#pragma once
// Long work shows its progress. Logic announces the work, reports each step
// and learns whether the user asked to stop; the program shows a window
// (only when the work lasts), tests record the steps. Like Dialogue, logic
// never sees a widget.
#include <QString>

class Avancement {
public:
    virtual ~Avancement() = default;
    // A work of total steps begins (0: unknown). annulable: the user may
    // stop it (an "Annuler" button), which the caller then honours.
    virtual void Debut(const QString& texte, int total, bool annulable) = 0;
    // fait steps are done; texte, when not empty, replaces the text. False
    // when the user asked to stop.
    virtual bool Etape(int fait, const QString& texte) = 0;
    // The work is over (finished or stopped).
    virtual void Fin() = 0;
};

// The installed progress display. Before anything is installed a silent
// one shows nothing and never stops the work.
Avancement& Progression();
// Installs a (not owned; nullptr reinstalls the silent one) and returns
// the one it replaces.
Avancement* InstalleProgression(Avancement* a);

// One work, from its creation to its end. Works started while another runs
// belong to it: only the outer one is shown, and an inner one stops when
// the outer one was stopped.
class TProgression {
public:
    TProgression(const QString& texte, int total, bool annulable = false);
    ~TProgression();
    TProgression(const TProgression&) = delete;
    TProgression& operator=(const TProgression&) = delete;

    // fait steps are done; false once the user asked to stop (then for good).
    bool Avance(int fait, const QString& texte = {});
    bool Arretee() const;

private:
    bool m_exterieure = false;
};
