/*
 * Rounds half up in integer hundredths: 1 of 3 gives (20000 + 3) / 6 = 3333, printed as "33.33%".
 */
#include "program/PercentText.h"

QString PercentText(int numerator, int denominator) {
    if (denominator <= 0) return QStringLiteral("-%");
    // Widened to 64 bits so that n * 20000 can't overflow for any int numerator.
    const qint64 n = numerator;
    const qint64 d = denominator;
    const qint64 hundredths = (n * 20000 + d) / (2 * d);
    return QStringLiteral("%1.%2%").arg(hundredths / 100).arg(hundredths % 100, 2, 10, QChar(u'0'));
}
