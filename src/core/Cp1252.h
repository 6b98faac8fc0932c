#pragma once
// Windows-1252 text as stored in every file of the program. Texts are
// Unicode in memory; this codec is the only place where they meet bytes.
#include <QByteArray>
#include <QString>

namespace Cp1252 {

// Unicode character of one byte. The five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the
// same value, so that any byte string survives a decode/encode round trip.
QChar VersUnicode(uchar byte);

// Byte of one character, or '?' when the code page has no such character.
uchar VersOctet(QChar c);

QString Decode(const QByteArray& bytes);
QByteArray Encode(const QString& text);

// The text cut so that its encoded form holds at most maxBytes bytes.
QString Tronque(const QString& text, int maxBytes);

} // namespace Cp1252
