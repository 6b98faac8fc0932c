#pragma once
// Apiary files of every layout, built byte by byte field after field (never
// by the program's own writer), and the values they hold.
#include "Jours.h"
#include "core/Cp1252.h"

#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <cstring>

namespace fixtures {

struct Octets {
    QByteArray b;
    Octets& u8(int v) { b.append(char(quint8(v))); return *this; }
    Octets& u16(int v) { u8(v & 0xFF); return u8((v >> 8) & 0xFF); }
    Octets& u32(quint32 v) { u16(int(v & 0xFFFF)); return u16(int(v >> 16)); }
    Octets& f32(float f)
    {
        quint32 bits;
        std::memcpy(&bits, &f, 4);
        return u32(bits);
    }
    Octets& rep(int n, int v) { b.append(QByteArray(n, char(quint8(v)))); return *this; }
    // Counted string: 16-bit length, then Windows-1252 bytes.
    Octets& chaine(const QString& s)
    {
        const QByteArray e = Cp1252::Encode(s);
        u16(int(e.size()));
        b.append(e);
        return *this;
    }
    // Short string of n: length byte, then n bytes (the tail left as junk).
    Octets& courte(const QString& s, int n)
    {
        const QByteArray e = Cp1252::Encode(s);
        u8(int(e.size()));
        b.append(e);
        return rep(n - int(e.size()), 0x5A);
    }
};

// What the fixture holds.
inline const QString NomRucher = QStringLiteral("Côte Rôtie");
inline const QString Image = QStringLiteral("C:\\Images\\fond.jpg");
inline const TJourDate Creation = J(2024, 3, 1);
inline const TJourDate Depuis = J(2025, 4, 2);
inline const TJourDate Date1 = J(2025, 4, 20);
inline const TJourDate Date2 = J(2025, 5, 18);
inline const QString Texte1 = QStringLiteral("N:3²~calme²douce");
inline const QString Texte2 = QStringLiteral("~Reine vue €");
inline const QString AnciensNoms = QStringLiteral("A1,Z9");
inline const QString Historique = QStringLiteral("lundi 2/6/2025\t+H1");
inline const QString Attributs = QStringLiteral("calme`x");
constexpr int X = 1200, Y = 40;
constexpr quint32 Couleur = 0x123456;

// Sizes by version of the parts of a hive record: the drawing bytes, the
// queen words, the property bytes and a visit record before version 16.
inline int OctetsDessin(int v) { return v >= 3 ? 32 : 17; }
inline int MotsReine(int v) { return v == 1 ? 4 : v <= 4 ? 8 : v == 5 ? 11 : 12; }
inline int OctetsProprietes(int v) { return v <= 5 ? 11 : v <= 10 ? 12 : 15; }
inline int TailleVisiteAncienne(int v) { return v <= 4 ? 32 : v <= 6 ? 40 : 50; }

// Properties as written: byte i is 20 + i, but versions 11-14 leave the
// partitions (12, 13) at 255 for the reader to complete.
inline int Propriete(int v, int i)
{
    if ((i == 12 || i == 13) && v >= 11 && v <= 14)
        return 255;
    return 20 + i;
}

// Left partition (visit db[0]): visit 1 says 3, visit 2 (newer) 200, so
// the newest usable value is 3. Right (db[1]): visit 1 nothing, visit 2 9.
constexpr int Db0[2] = {3, 200};
constexpr int Db1[2] = {255, 9};

inline void Visites(Octets& o, int v)
{
    const TJourDate dates[2] = {Date1, Date2};
    o.u16(2);
    if (v >= 16) {
        for (int k = 0; k < 2; ++k) {
            for (int i = 0; i < 35; ++i)
                o.u8(i == 0 ? Db0[k] : i == 1 ? Db1[k] : i == 34 ? 77 : 255);
            o.u16(dates[k]);
            for (int i = 1; i < 10; ++i)
                o.u16(i == 6 ? 0x050C : 0);
            o.chaine(k == 0 ? Texte1 : Texte2);
        }
        return;
    }
    // Older records: date in bytes 0-1, db[0] and db[1] in bytes 4 and 5,
    // the weight dw[6] in bytes 2 (low) and 3 (high).
    const int taille = TailleVisiteAncienne(v);
    for (int k = 0; k < 2; ++k) {
        QByteArray r(taille, char(0xFF));
        r[0] = char(dates[k] & 0xFF);
        r[1] = char(dates[k] >> 8);
        r[2] = char(0x0C);
        r[3] = char(0x05);
        r[4] = char(Db0[k]);
        r[5] = char(Db1[k]);
        o.b.append(r);
    }
    // This version's reader ends at 50 bytes a record, whatever it read.
    if (v == 6)
        o.rep(2 * 10, 0);
    o.chaine(Texte1 + QStringLiteral("\r\n") + Texte2);
}

inline QByteArray Ruche(int v, const QString& nom, char kind)
{
    Octets o;
    o.u16(X).u16(Y).u8(kind);
    if (v >= 13)
        o.chaine(nom);
    else
        o.courte(nom, 4);
    for (int i = 0; i < OctetsDessin(v); ++i)
        o.u8(i + 1);
    for (int i = 0; i < MotsReine(v); ++i)
        o.u16(100 + i);
    o.u32(Couleur);
    if (v <= 3)
        o.u8(0xEE);
    else if (v <= 5)
        o.u16(0xEEEE);
    else
        o.u8(2).u8(3);
    if (v <= 10)
        o.u16(0xEEEE);
    for (int i = 0; i < OctetsProprietes(v); ++i)
        o.u8(Propriete(v, i));
    if (v >= 12)
        for (int i = 0; i < 60; ++i)
            o.u8((i * 3) & 0xFF);
    if (v >= 13)
        o.chaine(AnciensNoms);
    else if (v >= 6)
        o.courte(AnciensNoms, 64);
    if (v >= 9)
        o.chaine(Historique);
    if (v >= 11 && v <= 13)
        o.chaine(QStringLiteral("ignoré"));
    Visites(o, v);
    if (v >= 15)
        o.chaine(Attributs);
    return o.b;
}

// An apiary of version v holding the hives A12 (a nucleus) and B3 (an
// unknown kind, read as a hive), in that order in the file.
inline QByteArray Rucher(int v)
{
    Octets o;
    o.u8(v).u8(3).u8(0);
    if (v >= 8)
        o.u16(Creation);
    o.u16(Depuis);
    o.courte(Image, 128).courte(NomRucher, 128);
    o.f32(45.5f).f32(-1.25f);
    if (v >= 10)
        o.u16(300).u16(400);
    if (v >= 2) {
        o.u16(2).u16(Date2).u16(Date1).u8('c').u8('e');
        o.chaine(QStringLiteral("A12, B3\r\nR7"));
    } else {
        o.rep(10, 0x33);
    }
    o.u16(2).u16(Date1).u16(Date2);
    // One red line of two points.
    o.u16(6).u16(0x8000).u16(0x00FF).u16(10).u16(20).u16(110).u16(20);
    // One surface: six words up to version 16, four since.
    if (v <= 16)
        o.u16(6).u16(0x00).u16(0xFF00).u16(9).u16(9).u16(50).u16(60);
    else
        o.u16(4).u16(0x00).u16(0xFF00).u16(50).u16(60);
    o.u16(1).u32((100u << 16) | 20u).chaine(QStringLiteral("Entrée\r\n"));
    o.u8(2);
    o.b += Ruche(v, QStringLiteral("A12"), 'T');
    o.b += Ruche(v, QStringLiteral("B3"), 'Z');
    return o.b;
}

} // namespace fixtures
