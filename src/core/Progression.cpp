/*
 * Routes progress reports to one installed display, or to a silent one when none is installed.
 * TProgression objects share a nesting depth and a stop flag. Only the outer work, the one created
 * at depth 0, calls Debut and Fin, and only it forwards steps. Inner works just read the stop
 * flag. Works must end in reverse order of creation, as scoped objects do, for the depth to stay
 * right.
 */
#include "core/Progression.h"

namespace {

class AvancementMuet final : public Avancement {
public:
    void Debut(const QString&, int, bool) override {}
    bool Etape(int, const QString&) override { return true; }
    void Fin() override {}
};

AvancementMuet g_muet;
Avancement* g_installe = nullptr;
int g_profondeur = 0;     // works running, the outer one included
bool g_arretee = false;   // the outer work was stopped by the user

} // namespace

Avancement& Progression()
{
    return g_installe ? *g_installe : g_muet;
}

Avancement* InstalleProgression(Avancement* a)
{
    Avancement* avant = g_installe;
    g_installe = a;
    return avant;
}

TProgression::TProgression(const QString& texte, int total, bool annulable)
    : m_exterieure(g_profondeur == 0)
{
    ++g_profondeur;
    if (m_exterieure) {
        // A stop left over from an earlier work is cleared at the start of each outer one.
        g_arretee = false;
        Progression().Debut(texte, total, annulable);
    }
}

TProgression::~TProgression()
{
    --g_profondeur;
    if (m_exterieure) {
        Progression().Fin();
        g_arretee = false;
    }
}

bool TProgression::Avance(int fait, const QString& texte)
{
    // Once stopped, every work, inner ones included, returns false until the outer one ends.
    if (g_arretee)
        return false;
    if (m_exterieure && !Progression().Etape(fait, texte))
        g_arretee = true;
    return !g_arretee;
}

bool TProgression::Arretee() const
{
    return g_arretee;
}
