/*
 * Gives access to libqrencode, loaded at run time the first time it is asked for. The load is
 * tried once; its function table or its error is kept in a function-local static. g_absent can
 * hide the library for tests without touching that cache. EncodeQR copies the library's symbol
 * into a TMatriceQR and frees it. BitmapQR then draws the matrix with its quiet zone, and CodeQR
 * chains the two.
 */
#include "phone/CodeQR.h"

#include <QLibrary>

namespace {

// The library's major version: the one the header belongs to.
constexpr int VersionQrencode = 4;

// Result of the single load attempt; table is usable only when ok is true.
struct Chargement {
    TQrencode table{};
    bool ok = false;
    QString erreur;
};

// Keeps only the first missing name in erreur, so the message names the first function that
// failed.
template <typename F>
bool Resous(QLibrary& bib, F& f, const char* nom, QString& erreur)
{
    f = reinterpret_cast<F>(bib.resolve(nom));
    if (!f && erreur.isEmpty())
        erreur = QStringLiteral("fonction %1 absente").arg(QLatin1String(nom));
    return f != nullptr;
}

Chargement Charge()
{
    Chargement c;
    // Never unloaded: the process keeps it once it has needed it.
    QLibrary bib(QStringLiteral("qrencode"), VersionQrencode);
    if (!bib.load()) {
        c.erreur = bib.errorString();
        return c;
    }
    TQrencode& q = c.table;
    // A bitwise & resolves both functions even when the first one is missing.
    c.ok = Resous(bib, q.encodeString, "QRcode_encodeString", c.erreur)
        & Resous(bib, q.free, "QRcode_free", c.erreur);
    return c;
}

const Chargement& Charges()
{
    // Initialised once under C++ rules for local statics, so a failed load is not retried during
    // the run.
    static const Chargement c = Charge();
    return c;
}

bool g_absent = false;

} // namespace

const TQrencode* Qrencode()
{
    if (g_absent)
        return nullptr;
    const Chargement& c = Charges();
    return c.ok ? &c.table : nullptr;
}

// Empty when the library is usable; "absente" is the reason when a test forces it away.
QString ErreurQrencodeIntrouvable()
{
    if (Qrencode())
        return {};
    const QString raison = g_absent ? QStringLiteral("absente") : Charges().erreur;
    return QStringLiteral("La bibliothèque des codes QR (libqrencode %1) est introuvable : ").arg(VersionQrencode)
         + raison;
}

void PoseQrencodeAbsent(bool absent)
{
    g_absent = absent;
}

// " 12 " gives 12, "abc" gives 4, and "150" or "-1" keeps precedente.
int MargeQR(const QString& champ, int precedente)
{
    bool ok = false;
    const int n = champ.trimmed().toInt(&ok);
    if (!ok)
        return MargeQRDefaut;
    if (n < 0 || n > MargeQRMax)
        return precedente;
    return n;
}

bool EncodeQR(const QString& texte, TMatriceQR& matrice, QString* erreur)
{
    // Cleared first, so a failure always leaves an empty matrix (taille 0).
    matrice = {};
    auto echec = [erreur](const QString& pourquoi) {
        if (erreur)
            *erreur = pourquoi;
        return false;
    };
    const TQrencode* q = Qrencode();
    if (!q)
        return echec(ErreurQrencodeIntrouvable());
    const QByteArray octets = texte.toUtf8();
    if (octets.isEmpty())
        return echec(QStringLiteral("Rien à coder"));
    // The library stops at the first zero byte: such a text is not coded
    // at all rather than cut short.
    if (octets.contains('\0'))
        return echec(QStringLiteral("Texte impossible à coder"));
    // Version 0: the smallest symbol that holds the text; QR_MODE_8 with case
    // sensitivity lets the library choose numeric, alphanumeric or byte
    // mode for each part.
    QRcode* code = q->encodeString(octets.constData(), 0, QR_ECLEVEL_L, QR_MODE_8, 1);
    if (!code)
        return echec(QStringLiteral("Texte trop long pour un code QR (%1 octets)").arg(octets.size()));
    matrice.taille = code->width;
    matrice.modules.resize(qsizetype(code->width) * code->width);
    // The library gives one byte per module, row by row; its lowest bit marks a dark module.
    for (qsizetype i = 0; i < matrice.modules.size(); ++i)
        matrice.modules[i] = (code->data[i] & 1) != 0;
    // Freed only after the modules have been copied into the matrix.
    q->free(code);
    if (erreur)
        erreur->clear();
    return true;
}

QImage BitmapQR(const TMatriceQR& matrice, int marge)
{
    if (matrice.taille <= 0)
        return {};
    marge = qBound(0, marge, MargeQRMax);
    // A 21-module symbol with marge 4 gives a 29 × 29 image.
    const int cote = matrice.taille + 2 * marge;
    QImage image(cote, cote, QImage::Format_RGB32);
    image.fill(qRgb(255, 255, 255));
    for (int y = 0; y < matrice.taille; ++y) {
        // Rows and columns are shifted by the margin; pixels outside the matrix keep the white
        // fill.
        auto* ligne = reinterpret_cast<QRgb*>(image.scanLine(y + marge));
        for (int x = 0; x < matrice.taille; ++x)
            if (matrice.Noir(x, y))
                ligne[x + marge] = qRgb(0, 0, 0);
    }
    return image;
}

QImage CodeQR(const QString& texte, int marge, QString* erreur)
{
    TMatriceQR m;
    if (!EncodeQR(texte, m, erreur))
        return {};
    return BitmapQR(m, marge);
}
