#pragma once
// Growable arrays of 16-bit and 32-bit words. The word stack streams
// itself as a 16-bit count followed by the words (little-endian).
#include "core/ByteStream.h"

#include <QList>
#include <QtGlobal>

class TWordStack {
public:
    QList<quint16> Items;

    TWordStack() = default;

    void Clear() { Items.clear(); }
    int Count() const { return int(Items.size()); }
    quint16 operator[](int i) const { return Items.at(i); }

    void Add(quint16 w) { Items.append(w); }
    // Stores q at Index, shifting the items from there up; Index equal to
    // Count appends, a larger one is ignored.
    void Insert(quint16 q, int Index);
    // Keeps the stack sorted ascending without duplicates.
    void InsertOrd(quint16 q);
    // Removes n items from Index. Nothing when n exceeds Count; n equal
    // to Count empties the stack whatever Index is.
    void Delete(int Index, int n = 1);
    void DeleteLast();
    // Snaps w to the first item at most delta away; false when none is.
    bool Ajuste(quint16& w, quint8 delta) const;
    bool Existe(quint16 w) const { return Items.contains(w); }
    quint16 Last() const { return Items.isEmpty() ? 0 : Items.last(); }
    quint16 Max() const;
    // Adds i to every item, wrapping at 16 bits.
    void Decale(qint32 i);

    // A stream shorter than its count gives the words it holds and leaves
    // the reader failed.
    void LoadFromStream(ByteReader& ms);
    // At most 65535 words are written.
    void SaveToStream(ByteWriter& ms) const;
};

class TDWordStack {
public:
    QList<quint32> Items;

    TDWordStack() = default;

    void Clear() { Items.clear(); }
    int Count() const { return int(Items.size()); }
    quint32 operator[](int i) const { return Items.at(i); }
    bool Vide() const { return Items.isEmpty(); }

    // Appends dw; with SiAbsent, not when it is already there.
    void Add(quint32 dw, bool SiAbsent = false);
    // Removes and returns the last item (0 when empty).
    quint32 UnAdd();
    void Replace(quint32 dw1, quint32 dw2);   // the first dw1 becomes dw2
    void ReplaceAll(quint32 dw);
    void ReplaceLast(quint32 dw);
    void Delete(int Index);                    // an index out of range is ignored
    bool DeleteVal(quint32 dw);                // removes the first dw, if any
    void Enleve(quint32 dw) { DeleteVal(dw); }
    bool Ajuste(quint32& dw, quint8 delta) const;
    // Index of the first dw, or -1.
    int Existe(quint32 dw) const { return int(Items.indexOf(dw)); }
    // The item before the first dw, the stack taken as a ring: the last
    // item when dw is first or absent; 0 when the stack is empty.
    quint32 Precedent(quint32 dw) const;
};
