#pragma once
// One visit of one hive on one day: a fixed record of byte and word slots
// plus a text made of the token pool, "~" and the remark. What each slot
// and token means is the visit catalogue.
#include "core/JourDate.h"

#include <QString>

#include <array>

// The visit record as kept in a hive's visit stack.
struct TVisData {
    std::array<quint8, 35> db;  // 255 = nothing entered
    std::array<quint16, 10> dw; // 0 = nothing entered; dw[0] the visit date
    QString ds1;                // characters 1-255 of the visit text
    QString ds2;                // characters 256-510

    TVisData() { db.fill(255); dw.fill(0); }
    QString Texte() const { return ds2.isEmpty() ? ds1 : ds1 + ds2; }
    // Stores a visit text, cut at 510 characters.
    void PoseTexte(const QString& texte);
    // The same from the n Windows-1252 bytes of a stored record.
    void PoseTexteOctets(const char* p, qsizetype n);
};

// Greatest length of a visit text.
constexpr int LongueurTexteVisite = 510;

// A working copy of one visit.
class TVisite {
public:
    TVisData VisData;
    QString Rem;  // on one line: line breaks stored as "²"
    QString Pool; // tokens "k:value²"

    // Slots to "nothing" (and, with strAussi, the pool and remark emptied).
    void Clear(bool strAussi);
    // True when the date (dw[0] when dat is 0) is not valid; then tells the user.
    bool BadDate(TJourDate dat = 0) const;
    QString sDate(int mode) const;

    QString GetRem() const;
    void SetRem(const QString& a);

    QString GetToken(QChar c) const;
    void SetToken(QChar c, const QString& a);
    void ClearToken(QChar c);

    // The stored text: pool, "~", remark.
    QString TexteVisite() const { return Pool + QLatin1Char('~') + Rem; }
    // Splits a stored text into pool and remark (older records included).
    void LitTexte(const QString& texte);
};

// Position of the whole token of key c in a pool (at its start or right
// after a "²"), -1 when the pool holds none.
int PositionToken(const QString& pool, QChar c);

// The one working visit shared by the editors.
TVisite& VisiteTravail();
