/*
 * Adds up a floor load entry in hundredths of kN/m2 and renews its stored totals. MendSlabTotals
 * lets SlabTotalsOf fill a fresh array and writes it to the entry only when every sum fitted and
 * something differs.
 */
#include "common/SlabTotals.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kv {

namespace {

// The negated range test also refuses NaN; out then keeps its former value.
bool Fit(double v, int16_t& out) {
    if (!(v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max())) return false;
    out = static_cast<int16_t>(v);
    return true;
}

} // namespace

bool SlabTotalsOf(const std::array<std::array<int16_t, 2>, 7>& dead, const std::array<int16_t, 4>& live,
                  bool roundUp, std::array<int16_t, 5>& totals) {
    totals.fill(0);
    double sum = 0; // kN/m2
    for (const auto& [a, b] : dead) sum += b != 0 ? a * double(b) / 10000.0 : a / 100.0;
    double e = std::nearbyint(sum * 100.0);
    // e is already whole, so rounding noise cannot lift 240 to 250, while a real 241 becomes 250.
    if (roundUp && std::fmod(e, 10.0) != 0) e = std::floor(e / 10.0) * 10.0 + 10.0;
    if (!Fit(e, totals[0])) return false;
    for (std::size_t j = 0; j < 4; ++j)
        if (!Fit(double(totals[0]) + live[j], totals[j + 1])) return false;
    return true;
}

TSlabMend MendSlabTotals(SlabLoad& s) {
    const bool items = std::any_of(s.DeadLoad.begin(), s.DeadLoad.end(),
                                   [](const auto& d) { return d[0] != 0 || d[1] != 0; }) ||
                       std::any_of(s.LiveLoad.begin(), s.LiveLoad.end(), [](int16_t v) { return v != 0; });
    if (!items) return TSlabMend::Kept;
    std::array<int16_t, 5> totals{};
    if (!SlabTotalsOf(s.DeadLoad, s.LiveLoad, s.CalcOpt, totals)) return TSlabMend::TooLarge;
    if (totals == s.TotalLoad) return TSlabMend::Kept;
    s.TotalLoad = totals;
    return TSlabMend::Mended;
}

} // namespace kv
