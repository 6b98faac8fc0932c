/*
 * Parses small whole numbers from user text and formats numbers for display. The formats use
 * French conventions: decimal comma, spaces between thousands, "1er".
 */
#include "core/Nombres.h"

#include "core/Dialogue.h"
#include "core/Textes.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

bool LitNombre(const QString& text, quint16& value)
{
    static const QRegularExpression entier(QStringLiteral("^\\s*[+-]?[0-9]+\\s*$"));
    if (!entier.match(text).hasMatch()) {
        Ui().Message(MsgErreur, QStringLiteral("Mauvaise valeur numérique : ") + text);
        return false;
    }
    const QString digits = text.trimmed();
    // After the pattern check, only a sign and digits remain.
    if (digits.startsWith(QLatin1Char('-'))) {
        // "-0" is still zero; anything else is below the range.
        if (digits.mid(1).toULongLong() != 0)
            return false;
        value = 0;
        return true;
    }
    bool ok = false;
    const qulonglong n = digits.toULongLong(&ok);
    // 65535 itself is refused: "70000" and "65535" both give false with no message.
    if (!ok || n >= 65535) // ok is false for more digits than 64 bits hold
        return false;
    value = quint16(n);
    return true;
}

bool DansIntervalle(double a, double low, double high, bool ordered)
{
    // With ordered, bounds given high first are kept, so the test is false for every a.
    if (!ordered && high < low)
        std::swap(low, high);
    return low <= a && a <= high;
}

QString NombreOuVide(qint64 n)
{
    return n == 0 ? QString() : QString::number(n);
}

QString NombreCadre(int width, qint64 n)
{
    const QString s = QString::number(n);
    return Espaces(qMin(int(width - s.size()), 8)) + s;
}

QString ZerosDevant(qint64 n, int width)
{
    const QString digits = QString::number(qAbs(n));
    const QString sign = n < 0 ? QStringLiteral("-") : QString();
    // -42 to width 6 gives 3 zeros, "-00042".
    const int zeros = qMin(int(width - sign.size() - digits.size()), 10);
    return sign + Repete(zeros, QLatin1Char('0')) + digits;
}

QString DecimalesTexte(int decimals, double x, bool grouped)
{
    if (!std::isfinite(x))
        return QString();
    // A double holds 15 faithful digits: more would print binary noise.
    const int significant = grouped ? 15 : 7;
    decimals = qBound(0, decimals, 18);

    // As many decimals as the significant digits leave after the integer
    // part; a large value keeps its integer digits in full.
    int shown = decimals;
    if (x != 0) {
        const int exponent = int(std::floor(std::log10(std::fabs(x))));
        // 1234.5678 with 3 decimals, plain: exponent 3, so min(3, 7 - 1 - 3) = 3 decimals, giving
        // "1234,568".
        shown = qMin(decimals, qMax(0, significant - 1 - exponent));
    }
    QString s = QString::number(x, 'f', shown);

    qsizetype point = s.indexOf(QLatin1Char('.'));
    if (point >= 0) {
        qsizetype end = s.size();
        while (end > point + 1 && s.at(end - 1) == QLatin1Char('0'))
            --end;
        // No decimal left: the point goes too.
        if (end == point + 1)
            --end;
        s.truncate(end);
    }
    // A small negative value rounded to zeros, such as -0.0001 with 2 decimals, becomes "-0" once
    // stripped.
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");

    point = s.indexOf(QLatin1Char('.'));
    const qsizetype intEnd = point < 0 ? s.size() : point;
    if (grouped) {
        const qsizetype intStart = s.startsWith(QLatin1Char('-')) ? 1 : 0;
        // Inserting from the right keeps the earlier positions valid: "1234567" becomes "1 234
        // 567". intStart keeps a space from following a leading "-".
        for (qsizetype at = intEnd - 3; at > intStart; at -= 3)
            s.insert(at, QLatin1Char(' '));
    }
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

QString ListeNombres(int from, int to, bool premier)
{
    QStringList lines;
    for (int n = from; n <= to; ++n)
        lines << ((premier && n == 1) ? QStringLiteral("1er") : QString::number(n));
    // from greater than to gives an empty text.
    return lines.join(QLatin1Char('\r'));
}

void BornesMessage(qint64 a, qint64 b)
{
    Ui().Message(MsgInformation, QStringLiteral("Ce nombre doit être compris entre %1 et %2").arg(a).arg(b));
}
