#pragma once
// The deferred work of the main window's timer: each bit flagged by other
// commands names one job, run once at the next tick in a fixed order.
#include <array>
#include <functional>

class TActualisation {
public:
    // The job of one bit (DiffOnglet, DiffClasseur, DiffArbre, DiffCarte,
    // DiffHistorique).
    void Pose(int bit, std::function<void()> travail);
    // Runs the jobs of bits, in the order: re-select the active tab, show
    // the tab control, rebuild the tree, repaint the map, show the history.
    void Execute(int bits) const;

private:
    std::array<std::function<void()>, 5> m_travaux;
};
