/*
 * Holds the methods of two word lists that wrap a public QList. TWordStack holds 16-bit words and
 * adds sorted insertion, snapping to a nearby value, shifting every item and reading or writing
 * itself through ByteReader and ByteWriter. TDWordStack holds 32-bit words, works mostly by value
 * (replace, delete, ring predecessor) and is not streamed. Out-of-range indexes are ignored rather
 * than checked by assertion.
 */
#include "core/WordStack.h"

#include <algorithm>

// ---- TWordStack ---------------------------------------------------------

void TWordStack::Insert(quint16 q, int Index)
{
    if (Index < 0 || Index > Items.size())
        return;
    Items.insert(Index, q);
}

void TWordStack::InsertOrd(quint16 q)
{
    // A value already present leaves the stack unchanged, even if it is not sorted.
    if (Items.contains(q))
        return;
    // Before the first greater item, so a stack filled this way stays sorted.
    for (qsizetype i = 0; i < Items.size(); ++i)
        if (Items.at(i) > q) {
            Items.insert(i, q);
            return;
        }
    Items.append(q);
}

void TWordStack::Delete(int Index, int n)
{
    if (n <= 0 || n > Items.size())
        return;
    // This is checked before Index, so Delete(99, Count()) still empties the stack.
    if (n == Items.size()) {
        Items.clear();
        return;
    }
    if (Index < 0 || Index >= Items.size())
        return;
    // n is clipped to the items from Index on: with 5 items, Delete(3, 4) removes 2.
    Items.remove(Index, qMin<qsizetype>(n, Items.size() - Index));
}

void TWordStack::DeleteLast()
{
    if (!Items.isEmpty())
        Items.removeLast();
}

bool TWordStack::Ajuste(quint16& w, quint8 delta) const
{
    for (quint16 item : Items)
        if (qAbs(int(item) - int(w)) <= delta) {
            w = item;
            return true;
        }
    return false;
}

quint16 TWordStack::Max() const
{
    // An empty stack gives 0, the same as a stack whose largest item is 0.
    return Items.isEmpty() ? 0 : *std::max_element(Items.begin(), Items.end());
}

void TWordStack::Decale(qint32 i)
{
    for (quint16& item : Items)
        item = quint16(quint32(item) + quint32(i));
}

void TWordStack::LoadFromStream(ByteReader& ms)
{
    Items.clear();
    const quint16 n = ms.u16();
    // Never more than what the stream still holds.
    const qsizetype lisibles = qMin<qsizetype>(n, ms.remaining() / 2);
    Items.reserve(lisibles);
    for (qsizetype i = 0; i < lisibles; ++i)
        Items.append(ms.u16());
    if (lisibles < n)
        ms.fail();
}

void TWordStack::SaveToStream(ByteWriter& ms) const
{
    // The count is limited to 16 bits, so items past 65535 are not written.
    const qsizetype n = qMin<qsizetype>(Items.size(), 0xFFFF);
    ms.u16(quint16(n));
    for (qsizetype i = 0; i < n; ++i)
        ms.u16(Items.at(i));
}

// ---- TDWordStack --------------------------------------------------------

void TDWordStack::Add(quint32 dw, bool SiAbsent)
{
    if (SiAbsent && Items.contains(dw))
        return;
    Items.append(dw);
}

quint32 TDWordStack::UnAdd()
{
    // An empty stack gives 0, the same as a stored 0.
    return Items.isEmpty() ? 0 : Items.takeLast();
}

void TDWordStack::Replace(quint32 dw1, quint32 dw2)
{
    const qsizetype i = Items.indexOf(dw1);
    if (i >= 0)
        Items[i] = dw2;
}

void TDWordStack::ReplaceAll(quint32 dw)
{
    Items.fill(dw);
}

void TDWordStack::ReplaceLast(quint32 dw)
{
    if (!Items.isEmpty())
        Items.last() = dw;
}

void TDWordStack::Delete(int Index)
{
    if (Index >= 0 && Index < Items.size())
        Items.removeAt(Index);
}

bool TDWordStack::DeleteVal(quint32 dw)
{
    const qsizetype i = Items.indexOf(dw);
    if (i < 0)
        return false;
    Items.removeAt(i);
    return true;
}

bool TDWordStack::Ajuste(quint32& dw, quint8 delta) const
{
    for (quint32 item : Items)
        if (qAbs(qint64(item) - qint64(dw)) <= delta) {
            dw = item;
            return true;
        }
    return false;
}

quint32 TDWordStack::Precedent(quint32 dw) const
{
    if (Items.isEmpty())
        return 0;
    const qsizetype i = Items.indexOf(dw);
    // Items 4, 7, 9: Precedent(7) gives 4, while Precedent(4) and an absent value both give 9.
    return i > 0 ? Items.at(i - 1) : Items.last();
}
