#pragma once
// The one reader/writer pair over a byte buffer that every stored record
// uses: little-endian words, double words, singles, counted strings and
// short strings of a fixed area.
//
// A read past the end fails cleanly: it returns 0 (or an empty value),
// consumes nothing and sets a failure flag that stays set, so a record
// reader can read on and check ok() once at the end.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <utility>

class ByteReader {
public:
    ByteReader() = default;
    explicit ByteReader(QByteArray data) : m_data(std::move(data)) {}

    bool ok() const { return m_ok; }
    bool atEnd() const { return m_pos >= m_data.size(); }
    qsizetype pos() const { return m_pos; }
    qsizetype size() const { return m_data.size(); }
    qsizetype remaining() const { return m_data.size() - m_pos; }
    const QByteArray& data() const { return m_data; }

    // Moves to an absolute position; a position outside the buffer fails.
    bool seek(qsizetype pos);
    bool skip(qsizetype n);
    // Marks the stream as failed (a record found its own content invalid).
    void fail() { m_ok = false; }

    // True when count items of itemSize bytes can still be read; otherwise
    // the stream fails. Use it before allocating for a count read from a
    // file, so a corrupt count never allocates without bound.
    bool tient(quint64 count, quint64 itemSize);

    quint8 u8()
    {
        if (!reste(1))
            return 0;
        return quint8(m_data.constData()[m_pos++]); // read only: the buffer stays shared
    }
    quint16 u16()
    {
        if (!reste(2))
            return 0;
        const uchar* p = reinterpret_cast<const uchar*>(m_data.constData()) + m_pos;
        m_pos += 2;
        return quint16(p[0] | (p[1] << 8));
    }
    quint32 u32();
    qint16 i16() { return qint16(u16()); }
    qint32 i32() { return qint32(u32()); }
    float single();
    double reel();                   // 8-byte IEEE double
    QByteArray bytes(qsizetype n);
    // The next n bytes in place, checked once: a record of fixed size is
    // then read from the pointer. nullptr (and the stream failed) when
    // fewer remain. Valid while the reader lives.
    const char* lit(qsizetype n)
    {
        if (!reste(n))
            return nullptr;
        const char* p = m_data.constData() + m_pos;
        m_pos += n;
        return p;
    }

    // Counted string: 16-bit length, then that many Windows-1252 bytes.
    QString chaine();
    // The same counted string left in place: its bytes and their number.
    // nullptr (and the stream failed, nothing consumed) when it does not fit.
    const char* chaineBrute(qsizetype& n);
    // Short string of a fixed area: one length byte, then `area` bytes of
    // which the first `length` are the text. A length above the area is
    // taken as the whole area.
    QString chaineCourte(int area);

private:
    // n more bytes can be read; otherwise the stream fails.
    bool reste(qsizetype n)
    {
        if (!m_ok || n < 0 || n > remaining()) {
            m_ok = false;
            return false;
        }
        return true;
    }

    QByteArray m_data;
    qsizetype m_pos = 0;
    bool m_ok = true;
};

class ByteWriter {
public:
    const QByteArray& data() const { return m_data; }
    QByteArray take() { return std::exchange(m_data, {}); }
    qsizetype size() const { return m_data.size(); }

    void u8(quint8 v);
    void u16(quint16 v);
    void u32(quint32 v);
    void i16(qint16 v) { u16(quint16(v)); }
    void i32(qint32 v) { u32(quint32(v)); }
    void single(float v);
    void reel(double v);
    void bytes(const QByteArray& b) { m_data.append(b); }
    void bytes(const char* p, qsizetype n);

    // Counted string; a text longer than 65535 encoded bytes is cut there.
    void chaine(const QString& s);
    // Short string of a fixed area: the text is cut to `area` bytes and the
    // area is padded with zeros.
    void chaineCourte(const QString& s, int area);

    // Overwrites a 16-bit word already written (a count known only later).
    void poseU16(qsizetype at, quint16 v);

private:
    // n more bytes at the end, to be filled; the buffer grows by halves.
    char* ajoute(qsizetype n)
    {
        const qsizetype t = m_data.size();
        m_data.resize(t + n);
        return m_data.data() + t;
    }

    QByteArray m_data;
};

// The names the stored records use for counted strings.
inline QString LitChaine(ByteReader& r) { return r.chaine(); }
inline void EcritChaine(ByteWriter& w, const QString& s) { w.chaine(s); }
