#pragma once
// Lists of text lines with keys parallel to the lines: two 16-bit keys
// per line (TWordString) or one 32-bit key (TDWordString). Removing a
// line removes its keys; every other line keeps its own.
#include "core/ByteStream.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class TWordString {
public:
    QStringList Strings;
    QList<quint16> w0;
    QList<quint16> w1;
    // The largest w0 given to addOrModif since the last _clear.
    quint16 maxW = 0;

    TWordString() = default;

    int Count() const { return int(Strings.size()); }
    const QString& operator[](int i) const { return Strings.at(i); }

    void _clear();
    void _add(quint16 w, quint16 x, const QString& a);
    // Adds the trimmed a under key w, or appends " " + a to the line of key
    // w when its text differs from the trimmed a.
    void addOrModif(quint16 w, const QString& a);
    // Appends a to the last line (a first line with keys 0 when empty).
    void ad(const QString& a);
    void _insert(int I, quint16 w, quint16 x, const QString& a);   // I up to Count
    void _delete(int I);                                           // I out of range: nothing
    void DeleteLast();
    // Text of the first line whose w0 is I; empty when none.
    QString W2S(quint16 I) const;
    // Keys of the first line equal to a; false when none.
    bool S2W(const QString& a, quint16& wr0, quint16& wr1) const;
    // Index of the first line whose w0 is w, or 0xFFFF.
    quint16 getIndex(quint16 w) const;
    // a is one of the lines.
    bool SExiste(const QString& a) const;
    QString LastStr() const { return Strings.isEmpty() ? QString() : Strings.last(); }
    // Sets the keys of the first line equal to a, or adds it with them.
    void NewW(const QString& a, quint16 w00, quint16 w01);
};

class TDWordString {
public:
    QStringList Strings;
    QList<quint32> Items;

    TDWordString() = default;

    int Count() const { return int(Strings.size()); }
    const QString& operator[](int i) const { return Strings.at(i); }
    bool Vide() const { return Strings.isEmpty(); }

    void _clear();
    void _add(quint32 dw, const QString& a);
    // Removes the last line; returns its key (0 when empty).
    quint32 UnAdd();
    void ad(const QString& a);
    void _insert(int I, quint32 dw, const QString& a);
    void _delete(int I);
    void DeleteLast() { UnAdd(); }
    // Text of the first line whose key is I; empty when none.
    QString dW2S(quint32 I) const;
    // Key of the first line equal to a (case-insensitive with nc).
    bool S2dW(const QString& a, quint32& dwr, bool nc = false) const;
    bool SExiste(const QString& a) const;
    quint32 LastDWord() const { return Items.isEmpty() ? 0 : Items.last(); }
    QString LastStr() const { return Strings.isEmpty() ? QString() : Strings.last(); }

    // Stream form: 16-bit key count, the keys, then the lines each ended
    // by CR LF as one counted string. Loading replaces keys and lines; a
    // short stream keeps what it held and leaves the reader failed.
    void _LoadFromStream(ByteReader& ms);
    void _SaveToStream(ByteWriter& ms) const;
};
