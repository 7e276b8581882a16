/*
 * Turns text typed in bar grids into 16-bit codes. Both converters read their numbers through
 * CellInteger, compute in long long and let BarCode refuse what does not fit, so bad input gives
 * no value.
 */
#include "common/BarCodes.h"

#include "common/ListEntry.h"

#include <QStringList>
#include <algorithm>
#include <limits>

namespace kv {

namespace {

std::optional<int16_t> BarCode(long long v) {
    if (v < 0 || v > std::numeric_limits<int16_t>::max()) return std::nullopt;
    return static_cast<int16_t>(v);
}

} // namespace

std::optional<int> CellInteger(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    // Refuses signs and inner blanks before ParseInteger sees the text.
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    int v = 0;
    if (!ParseInteger(t, v)) return std::nullopt;
    return v;
}

std::optional<int16_t> StrToBarNum(const QString& text) {
    const QStringList parts = text.split(QLatin1Char('/'));
    if (parts.size() > 2) return std::nullopt;
    const std::optional<int> a = CellInteger(parts[0]);
    if (!a) return std::nullopt;
    int b = 0;
    if (parts.size() == 2) {
        const std::optional<int> second = CellInteger(parts[1]);
        if (!second || *second > 99) return std::nullopt;
        b = *second;
    }
    // The second number is dropped here, so "0/5" also gives 200.
    if (*a == 0) return int16_t{200};
    // "3/2" gives 302; "327/67" gives 32767, the largest code, and "327/68" none.
    return BarCode(static_cast<long long>(*a) * 100 + b);
}

std::optional<int16_t> StrToST(const QString& legs, const QString& pitch) {
    const std::optional<int> n = CellInteger(legs), p = CellInteger(pitch);
    if (!n || !p) return std::nullopt;
    // Legs "1" and pitch "400" give 2300.
    return BarCode(static_cast<long long>(std::max(*n, 2)) * 1000 + std::min(*p, 300));
}

} // namespace kv
