#include "model/Formats.h"

#include "platform/Text.h"

#include <cmath>

namespace kv6 {

QString RatioToStr(float v) {
    if (v <= 0) return QString();
    if (v >= 1000) return QStringLiteral("9.99*");
    const QString text = kv::FormatFloat("%4.2f", v / 100.0);
    return v <= 100 ? text : text + QLatin1Char('*');
}

QString AngleToStr(float n) {
    if (n <= 0) return QString();
    if (n >= 10000) return QStringLiteral("1/9999");
    // The denominator is written as a whole number; a fraction is cut so that
    // the text never shows a larger denominator than the one tested.
    const QString text = QStringLiteral("1/") + QString::number(kv::Trunc(n));
    return n < 250 ? text + QLatin1Char('*') : text;
}

} // namespace kv6
