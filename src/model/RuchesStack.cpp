#include "model/RuchesStack.h"

#include "model/Figure.h"

namespace {

// The number in characters 2 to 4 of a name, 0 when they hold none.
int NumeroNom(const QString& nom)
{
    bool ok = false;
    const int n = nom.mid(1, 3).trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace

bool ExcedeRuche(const QString& r, const QString& x)
{
    const auto second = [](const QString& s) { return s.size() > 1 ? s.at(1).unicode() : 0; };
    if (second(r) >= 58 || second(x) >= 58)
        return QString::localeAwareCompare(r, x) > 0;
    const ushort pr = r.isEmpty() ? 0 : r.at(0).unicode();
    const ushort px = x.isEmpty() ? 0 : x.at(0).unicode();
    if (pr != px)
        return pr > px;
    return NumeroNom(r) > NumeroNom(x);
}

TRuchesStack::~TRuchesStack()
{
    Clear(true);
}

void TRuchesStack::Clear(bool detruireRuches)
{
    if (detruireRuches)
        qDeleteAll(Items);
    Items.clear();
}

int TRuchesStack::PlaceEnOrdre(TFigure* F)
{
    if (!F || F->NomR.size() < 2)
        return -1;
    const qsizetype deja = Items.indexOf(F);
    if (deja >= 0)
        return int(deja);
    for (qsizetype i = 0; i < Items.size(); ++i) {
        if (ExcedeRuche(F->NomR, Items.at(i)->NomR)) {
            Items.insert(i, F);
            return int(i);
        }
    }
    Items.append(F);
    return int(Items.size() - 1);
}

void TRuchesStack::Ajoute(TFigure* F)
{
    if (F && !Items.contains(F))
        Items.append(F);
}

std::unique_ptr<TFigure> TRuchesStack::Delete(TFigure* F)
{
    if (!Items.removeOne(F))
        return nullptr;
    return std::unique_ptr<TFigure>(F);
}
