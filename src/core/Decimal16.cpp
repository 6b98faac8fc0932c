/*
 * Converts the packed 16-bit decimals to text, from text and to a double, reading the three bit
 * fields through the local helpers.
 */
#include "core/Decimal16.h"

#include "core/Dialogue.h"
#include "core/LectureNombre.h"

namespace {

int Entier(TDecimal16 v) { return (v & 0xFF) == 0xFF ? 0 : (v & 0xFF); }
int Fraction(TDecimal16 v) { return (v >> 8) & 0x7F; }
bool ZeroApresVirgule(TDecimal16 v) { return (v & 0x8000) != 0; }

} // namespace

QString DecimalTexte(TDecimal16 v)
{
    // Only 0 gives an empty text; a value holding just a fraction, such as 5 << 8, still shows as
    // "0,5".
    if (v == 0)
        return {};
    QString s = QString::number(Entier(v));
    if (Fraction(v) != 0) {
        s += QLatin1Char(',');
        if (ZeroApresVirgule(v))
            s += QLatin1Char('0');
        s += QString::number(Fraction(v));
    }
    return s;
}

TDecimal16 TexteVersDecimal(const QString& texte)
{
    const int virgule = texte.indexOf(QLatin1Char(','));
    const int entier = TexteVersNombre(virgule < 0 ? texte : texte.left(virgule));
    if (entier < 0 || entier > 254) {
        Ui().Message(MsgErreur, QStringLiteral("Ce nombre doit être compris entre 0 et 254"));
        return 0;
    }
    int fraction = 0;
    bool zero = false;
    if (virgule >= 0) {
        // At most three characters after the comma are read. "3,05" gives "05", which sets the
        // zero bit and leaves 5, so the result is 3 | 5 << 8 | 0x8000.
        QString apres = texte.mid(virgule + 1, 3).trimmed();
        if (apres.startsWith(QLatin1Char('0'))) {
            zero = true;
            apres.remove(0, 1);
            // Only one zero can stand before the digits: a second one means
            // less than a hundredth, which is dropped like any third digit.
            if (apres.startsWith(QLatin1Char('0')))
                apres.clear();
        } else {
            apres.truncate(2);
        }
        fraction = TexteVersNombre(apres);
        // Unlike the integer part, a fraction outside 0..126 is dropped without a message.
        if (fraction < 0 || fraction > 126)
            fraction = 0;
    }
    return TDecimal16(entier | (fraction << 8) | (zero ? 0x8000 : 0));
}

double DecimalVersReel(TDecimal16 v)
{
    const int fraction = Fraction(v);
    double diviseur = 0;
    // The divisor follows the number of digits, and the zero bit adds one more: 5 gives 0,5, 45
    // gives 0,45, and 5 with the zero bit gives 0,05.
    if (fraction >= 1 && fraction <= 9)
        diviseur = 10;
    else if (fraction >= 10 && fraction <= 99)
        diviseur = 100;
    else if (fraction >= 100 && fraction <= 126)
        diviseur = 1000;
    double r = Entier(v);
    if (diviseur != 0) {
        if (ZeroApresVirgule(v))
            diviseur *= 10;
        r += fraction / diviseur;
    }
    return r;
}

void AjouteDecimal(double& somme, TDecimal16 v)
{
    if (v != 0)
        somme += DecimalVersReel(v);
}
