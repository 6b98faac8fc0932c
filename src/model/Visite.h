#pragma once
// One visit of one hive on one day: a fixed record of byte and word slots
// plus a text made of the token pool, "~" and the remark. What each slot
// and token means is the visit catalogue.
#include "core/JourDate.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <array>

// Greatest length of a visit text.
constexpr int LongueurTexteVisite = 510;

// The visit record as kept in a hive's visit stack.
struct TVisData {
    std::array<quint8, 35> db;  // 255 = nothing entered
    std::array<quint16, 10> dw; // 0 = nothing entered; dw[0] the visit date

    TVisData() { db.fill(255); dw.fill(0); }
    // The visit text (at most 510 characters).
    QString Texte() const;
    // Its Windows-1252 bytes, one a character, as the file stores them.
    QByteArrayView Octets() const { return QByteArrayView(m_octets.constData(), m_octets.size()); }
    // Stores a visit text, cut at 510 characters.
    void PoseTexte(const QString& texte);
    // The same from the n Windows-1252 bytes at p, inside image (the
    // buffer a record is read from): the text is not copied, the record
    // shares the buffer when it can (PartageImage).
    void PoseTexteOctets(const QByteArray& image, const char* p, qsizetype n);
    // Records can share image: it owns its bytes (a buffer lent from
    // elsewhere may go before the records do).
    static bool PartageImage(const QByteArray& image)
    {
        return const_cast<QByteArray&>(image).data_ptr().isMutable();
    }

private:
    friend class TVisiStack;

    // The text's bytes. A text read from a file is carried, neither decoded
    // nor copied: the record holds the image it was read from, viewing its
    // bytes where they lie in it. Never changed in place: a new text is a
    // new array.
    QByteArray m_octets;
};

// A working copy of one visit.
class TVisite {
public:
    // The slots. The text is Pool and Rem: the record's own text is set
    // only when the visit is recorded (TVisiStack::Enregistrement).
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
    // The same from a record's own bytes, without an intermediate text;
    // Pool and Rem keep their buffers when they can.
    void LitTexte(const TVisData& d);
};

// Position of the whole token of key c in a pool (at its start or right
// after a "²"), -1 when the pool holds none.
int PositionToken(const QString& pool, QChar c);

// db[28], the length of a varroa count: bit 7 set, the days in bits 0-6;
// without it the old codes 0-3 one day, 4 two days, 6 fifteen, 7 thirty,
// 8 sixty-one, others seven.
int JoursVarroa(quint8 octet);

// The one working visit shared by the editors.
TVisite& VisiteTravail();
