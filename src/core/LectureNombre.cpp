/*
 * Reads a whole number written in decimal, hexadecimal or binary. A prefix or suffix picks the
 * base, and one shared digit reader validates every digit and bounds the value as it grows. Bad
 * input either reads as 0 or, on request, shows an error and gives the largest qint32.
 */
#include "core/LectureNombre.h"

#include "core/Dialogue.h"

#include <limits>

namespace {

// Digits of the given base only, their value at most limite.
bool Chiffres(QStringView s, int base, quint64 limite, quint64& out)
{
    if (s.isEmpty())
        return false;
    quint64 v = 0;
    for (QChar c : s) {
        // Non-ASCII digits and letters past "f" get 99, above every base, so they reject the text.
        const int chiffre = c.isDigit() && c.unicode() < 128 ? c.unicode() - '0'
                            : (c.toLower() >= u'a' && c.toLower() <= u'f') ? c.toLower().unicode() - 'a' + 10
                                                                            : 99;
        if (chiffre >= base)
            return false;
        v = v * quint64(base) + quint64(chiffre);
        // Checking after each digit keeps v small enough that the next v * 16 + 15 cannot overflow
        // 64 bits.
        if (v > limite)
            return false;
    }
    out = v;
    return true;
}

} // namespace

qint32 TexteVersNombre(const QString& texte, bool avecMessage)
{
    QStringView s = QStringView(texte).trimmed();
    while (s.startsWith(u'#'))
        s = s.mid(1);
    if (s.isEmpty() || s == u"$" || s.compare(u"0x", Qt::CaseInsensitive) == 0)
        return 0;

    constexpr quint64 kMot32 = 0xFFFFFFFFu;
    quint64 v = 0;
    bool ok = false;
    if (s.startsWith(u'$'))
        ok = Chiffres(s.mid(1), 16, kMot32, v);
    else if (s.startsWith(u"0x", Qt::CaseInsensitive))
        ok = Chiffres(s.mid(2), 16, kMot32, v);
    else if (s.endsWith(u'h', Qt::CaseInsensitive))
        ok = Chiffres(s.chopped(1), 16, kMot32, v);
    else if (s.startsWith(u'%'))
        ok = Chiffres(s.mid(1), 2, kMot32, v);
    else
        ok = Chiffres(s, 10, quint64(std::numeric_limits<qint32>::max()), v);
    // Hex and binary may reach 0xFFFFFFFF, which wraps to a negative value: "$FFFFFFFF" gives -1;
    // decimal stops at the largest qint32.
    if (ok)
        return qint32(quint32(v));

    if (!avecMessage)
        return 0;
    Ui().Message(MsgErreur, QStringLiteral("Mauvais format numérique pour \" %1 \"\r\rAbandon..").arg(texte));
    return std::numeric_limits<qint32>::max();
}
