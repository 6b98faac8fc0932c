// A charts module of another version, as an older installation could leave
// beside a newer program: its table must be refused, never called.
#include "view/Graphiques.h"

namespace {

const TGraphiques Table = {VersionGraphiques + 1, sizeof(TGraphiques), nullptr, nullptr, nullptr};

} // namespace

extern "C" Q_DECL_EXPORT const TGraphiques* TavorinGraphiques()
{
    return &Table;
}
