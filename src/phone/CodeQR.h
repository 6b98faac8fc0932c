#pragma once
// QR codes (ISO/IEC 18004) of the visit preparation and of the hive labels:
// a text becomes a square matrix of modules (automatic mode, error
// correction level L), then a bitmap of one pixel per module with a white
// quiet zone around it.
//
// The encoder library is loaded the first time a code is drawn rather than
// at every start: few sessions draw one. Its types and constants come from
// its header; its functions are reached through the table below.
#include <QImage>
#include <QList>
#include <QString>

#include <qrencode.h>

struct TQrencode {
    decltype(&::QRcode_encodeString) encodeString;
    decltype(&::QRcode_free) free;
};

// The library's functions, loaded once; null when the library or one of its
// functions cannot be found (ErreurQrencodeIntrouvable tells why, as a
// sentence without its full stop).
const TQrencode* Qrencode();
QString ErreurQrencodeIntrouvable();
// Tests: behave as if the library were missing (true) or as it is (false).
void PoseQrencodeAbsent(bool absent);

// Quiet zone: default width, and the widths accepted.
constexpr int MargeQRDefaut = 4;
constexpr int MargeQRMax = 100;

// The quiet zone a text field asks for: the field read as an integer, 4
// when it is not a number; a number outside 0-100 leaves precedente.
int MargeQR(const QString& champ, int precedente);

// The square module matrix of a symbol.
struct TMatriceQR {
    int taille = 0;          // modules on a side (0: nothing encoded)
    QList<bool> modules;     // row by row, true = dark
    bool Noir(int x, int y) const { return modules.at(y * taille + x); }
};

// Encodes texte (as UTF-8) in automatic mode at level L. False, with the
// reason in erreur, when the library is missing or the text does not fit
// in a symbol (or is empty).
bool EncodeQR(const QString& texte, TMatriceQR& matrice, QString* erreur = nullptr);

// One pixel per module, n + 2 * marge on a side: dark modules black (0),
// the rest and the quiet zone white (255, 255, 255). A null image for an
// empty matrix; marge is kept within 0-100.
QImage BitmapQR(const TMatriceQR& matrice, int marge);

// EncodeQR then BitmapQR; a null image on failure.
QImage CodeQR(const QString& texte, int marge, QString* erreur = nullptr);
