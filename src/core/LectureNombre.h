#pragma once
// Whole numbers typed by the user or read from stored texts.
#include <QString>
#include <QtGlobal>

// Reads decimal digits, hexadecimal ("$1F", "0x1F", "1Fh") or binary
// ("%101"); leading "#" are ignored and the text is trimmed. An empty
// text, "$" or "0x" alone read as 0. Anything else gives 0, or, with
// avecMessage, tells the user and gives the largest qint32 so that the
// caller can tell a bad number from a zero.
qint32 TexteVersNombre(const QString& texte, bool avecMessage = false);
