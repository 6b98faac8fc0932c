/*
 * Holds one job per change bit and runs the flagged jobs in the sequence of Ordre, whatever the
 * numeric values of the bits are.
 */
#include "app/Actualisation.h"

#include "documents/Classeur.h"

namespace {
constexpr std::array<int, 5> Ordre = {DiffOnglet, DiffClasseur, DiffArbre, DiffCarte, DiffHistorique};

int Rang(int bit)
{
    for (int i = 0; i < int(Ordre.size()); ++i)
        if (Ordre[i] == bit)
            return i;
    return -1;
}
} // namespace

void TActualisation::Pose(int bit, std::function<void()> travail)
{
    const int r = Rang(bit);
    // A value that is not one of the five bits is ignored; a second Pose for the same bit replaces
    // the job.
    if (r >= 0)
        m_travaux[r] = std::move(travail);
}

void TActualisation::Execute(int bits) const
{
    // Flagged bits with no job set are skipped.
    for (int i = 0; i < int(Ordre.size()); ++i)
        if ((bits & Ordre[i]) && m_travaux[i])
            m_travaux[i]();
}
