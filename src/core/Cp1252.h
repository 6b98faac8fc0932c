#pragma once
// Windows-1252 text as stored in every file of the program. Texts are
// Unicode in memory; this codec is the only place where they meet bytes.
#include <QByteArray>
#include <QString>
#include <QStringView>

namespace Cp1252 {

// Unicode character of one byte. The five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the
// same value, so that any byte string survives a decode/encode round trip.
QChar VersUnicode(uchar byte);

// Byte of one character, or '?' when the code page has no such character.
uchar VersOctet(QChar c);

QString Decode(const QByteArray& bytes);
// The same, straight from n bytes at p (a counted string inside a buffer).
QString Decode(const char* p, qsizetype n);
// The same into out, whose buffer is kept when it is its own and large
// enough: a loop decoding many texts into one string allocates once.
void DecodeDans(QString& out, const char* p, qsizetype n);
QByteArray Encode(const QString& text);

// Appends the encoded text to out, at most maxBytes of it; gives the number
// of bytes appended. Encode(text).left(maxBytes), without the copy.
qsizetype AjouteEncode(QByteArray& out, QStringView text, qsizetype maxBytes);

// Encodes at most place characters of text into dest (room for place
// bytes); gives the number of bytes written.
qsizetype EncodeVers(char* dest, qsizetype place, QStringView text);

// The text as it reads back once stored: Decode(Encode(text)). A text the
// code page holds whole comes back shared, without a copy.
QString Normalise(const QString& text);

// The text cut so that its encoded form holds at most maxBytes bytes.
QString Tronque(const QString& text, int maxBytes);

} // namespace Cp1252
