#pragma once
// The hives of an apiary document, in the apiary's own order (descending:
// C2, B10, B9, A1). The list owns its hives.
#include <QList>
#include <QString>

#include <memory>

class TFigure;

// An apiary file counts its hives on one byte.
constexpr int MaxRuches = 255;

// True when hive name r comes before name x in the list.
bool ExcedeRuche(const QString& r, const QString& x);

class TRuchesStack {
public:
    QList<TFigure*> Items;

    TRuchesStack() = default;
    ~TRuchesStack();
    TRuchesStack(const TRuchesStack&) = delete;
    TRuchesStack& operator=(const TRuchesStack&) = delete;

    int Count() const { return int(Items.size()); }
    bool Plein() const { return Count() >= MaxRuches; }
    // Empties the list, freeing the hives when asked.
    void Clear(bool detruireRuches = true);
    // Takes F in order and gives its index. A hive already listed stays
    // where it is; a name of fewer than 2 characters is not placed (-1, F
    // not taken).
    int PlaceEnOrdre(TFigure* F);
    // Takes F at the end whatever its name.
    void Ajoute(TFigure* F);
    // Removes F from the list and hands it back (none when absent).
    std::unique_ptr<TFigure> Delete(TFigure* F);
    void Echange(TRuchesStack& autre) { Items.swap(autre.Items); }
};
