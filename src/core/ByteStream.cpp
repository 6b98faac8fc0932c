/*
 * Little-endian reading and writing over a byte buffer, with texts in Windows-1252 stored either
 * as a 16-bit length plus bytes or as a fixed area behind a length byte. The reader keeps an ok
 * flag that a bad seek or count check clears; failed reads return zero or empty values without
 * moving.
 */
#include "core/ByteStream.h"

#include "core/Cp1252.h"

#include <QtEndian>
#include <cstring>

bool ByteReader::seek(qsizetype pos)
{
    if (pos < 0 || pos > m_data.size()) {
        m_ok = false;
        return false;
    }
    m_pos = pos;
    // Returns m_ok rather than true, so a reader that has already failed stays failed after a
    // valid seek. A position equal to the size is allowed and means the end.
    return m_ok;
}

bool ByteReader::skip(qsizetype n)
{
    if (!reste(n))
        return false;
    m_pos += n;
    return true;
}

bool ByteReader::tient(quint64 count, quint64 itemSize)
{
    if (!m_ok)
        return false;
    // Divides instead of multiplying so that count*itemSize cannot overflow. For example, 1000
    // items of 8 bytes with 4000 left gives 4000/8 = 500 < 1000, which fails. An itemSize of 0
    // always passes.
    if (itemSize != 0 && count > quint64(remaining()) / itemSize) {
        m_ok = false;
        return false;
    }
    return true;
}

quint32 ByteReader::u32()
{
    if (!reste(4))
        return 0;
    const quint32 v = qFromLittleEndian<quint32>(m_data.constData() + m_pos);
    m_pos += 4;
    return v;
}

float ByteReader::single()
{
    const quint32 bits = u32();
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

double ByteReader::reel()
{
    if (!reste(8))
        return 0;
    const quint64 bits = qFromLittleEndian<quint64>(m_data.constData() + m_pos);
    m_pos += 8;
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

QByteArray ByteReader::bytes(qsizetype n)
{
    if (!reste(n))
        return {};
    QByteArray b = m_data.mid(m_pos, n);
    m_pos += n;
    return b;
}

const char* ByteReader::chaineBrute(qsizetype& n)
{
    n = 0;
    const qsizetype start = m_pos;
    const quint16 len = u16();
    if (!m_ok)
        return nullptr;
    // On a short text the position goes back before the length. Otherwise the pointer returned
    // points into the reader's own buffer.
    if (!reste(len)) {
        m_pos = start;
        return nullptr;
    }
    const char* p = m_data.constData() + m_pos;
    m_pos += len;
    n = len;
    return p;
}

QString ByteReader::chaine()
{
    qsizetype n = 0;
    const char* p = chaineBrute(n);
    return p ? Cp1252::Decode(p, n) : QString();
}

QString ByteReader::chaineCourte(int area)
{
    if (area < 0 || !reste(qsizetype(area) + 1))
        return {};
    // The length byte is clamped to the area, and the whole area is skipped. With area 10 and a
    // length byte of 12, 10 bytes are decoded and the reader moves 11.
    const int len = qMin<int>(u8(), area);
    const char* p = m_data.constData() + m_pos;
    m_pos += area;
    return Cp1252::Decode(p, len);
}

void ByteWriter::u8(quint8 v)
{
    *ajoute(1) = char(v);
}

void ByteWriter::u16(quint16 v)
{
    qToLittleEndian(v, ajoute(2));
}

void ByteWriter::u32(quint32 v)
{
    qToLittleEndian(v, ajoute(4));
}

void ByteWriter::single(float v)
{
    quint32 bits;
    std::memcpy(&bits, &v, sizeof bits);
    u32(bits);
}

void ByteWriter::reel(double v)
{
    quint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    qToLittleEndian(bits, ajoute(8));
}

void ByteWriter::bytes(const char* p, qsizetype n)
{
    if (n > 0)
        std::memcpy(ajoute(n), p, size_t(n));
}

void ByteWriter::chaine(const QString& s)
{
    // Room for the whole text, encoded in place; the length goes in front.
    const qsizetype at = m_data.size();
    const qsizetype place = qMin<qsizetype>(s.size(), 0xFFFF);
    char* p = ajoute(2 + place);
    const qsizetype n = Cp1252::EncodeVers(p + 2, place, s);
    qToLittleEndian(quint16(n), p);
    // The encoder may write fewer bytes than were reserved; the unused room is cut so the length
    // prefix matches.
    if (n < place)
        m_data.resize(at + 2 + n);
}

void ByteWriter::chaineCourte(const QString& s, int area)
{
    if (area <= 0)
        return;
    const int cap = qMin(area, 255);
    const qsizetype at = m_data.size();
    u8(0);
    const qsizetype n = Cp1252::AjouteEncode(m_data, s, cap);
    // The placeholder byte gets the encoded count, which cap keeps within 255. Padding then makes
    // 1 + area bytes: area 20 with 5 bytes encoded gives 1 + 5 + 15.
    m_data[at] = char(quint8(n));
    m_data.append(area - n, '\0');
}

void ByteWriter::poseU16(qsizetype at, quint16 v)
{
    if (at < 0 || at + 2 > m_data.size())
        return;
    qToLittleEndian(v, m_data.data() + at);
}
