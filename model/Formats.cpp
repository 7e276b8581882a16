#include "model/Formats.h"

#include "model/WorkRecords.h"
#include "platform/Text.h"

#include <cmath>

namespace kv6 {

QString RatioToStr(float v) {
    if (v == kKenteiNotComputed) return QStringLiteral("-");
    if (v <= 0) return QString();
    if (v >= 1000) return QStringLiteral("9.99*");
    const QString text = kv::FormatFloat("%4.2f", v / 100.0);
    return v <= 100 ? text : text + QLatin1Char('*');
}

int DriftDenominator(double v) {
    if (!std::isfinite(v) || v <= 0) return 0;
    // The reciprocal of an angle held as a Single (1/300 gives 299.99998) is
    // cut after one part in a million more, so that an exact denominator
    // stays itself.
    const double n = std::trunc(v * (1.0 + 1.0e-6));
    return n >= 2.0e9 ? 2000000000 : static_cast<int>(n);
}

QString AngleToStr(float n) {
    if (n <= 0) return QString();
    if (n >= 10000) return QStringLiteral("1/9999");
    // The denominator is written as a whole number; a fraction is cut so that
    // the text never shows a larger denominator than the one tested.
    const QString text = QStringLiteral("1/") + QString::number(DriftDenominator(n));
    return n < 250 ? text + QLatin1Char('*') : text;
}

} // namespace kv6
