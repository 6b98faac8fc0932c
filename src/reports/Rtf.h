#pragma once
// Rich text for word processors: a writer of a QTextDocument's text and
// character formats (font, size, colour, background, bold, italic,
// underline) and PNG pictures, and a reader of the same subset. Paragraph
// layout and tables are not carried.
#include <QByteArray>

class QTextDocument;

// The document as an RTF file (7-bit text; Windows-1252 escapes).
QByteArray EcritRtf(const QTextDocument& doc);

// Replaces the content of doc by the RTF text. Unknown control words and
// destinations are skipped; false when the text is not RTF.
bool LitRtf(const QByteArray& rtf, QTextDocument& doc);
