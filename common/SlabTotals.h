#pragma once
// The totals of a floor load entry: what its dead-load items and live loads
// add up to, as the list editor stores them and the calculation reads them.
#include "common/Records.h"

#include <array>
#include <cstdint>

namespace kv {

// Totals in hundredths of kN/m2: [0] the dead load, the sum of the items (a
// plain value a, or a product a*b of two factors, each in hundredths: a*b /
// 100), rounded to a hundredth and, with roundUp, up to a tenth; [1..4] the
// dead load plus the live load of the same use.  False when a total does not
// fit a SmallInt (totals then hold what fitted, the rest 0).
bool SlabTotalsOf(const std::array<std::array<int16_t, 2>, 7>& dead, const std::array<int16_t, 4>& live,
                  bool roundUp, std::array<int16_t, 5>& totals);

// What MendSlabTotals did to an entry.
enum class TSlabMend {
    Kept,     // its totals were the sums (or it has no item to add up)
    Mended,   // its totals are now the sums of its items
    TooLarge, // a sum does not fit a total: the stored totals were kept
};

// Sets the entry's totals to the sum of its items.  An entry with neither a
// dead-load item nor a live load keeps its totals (there is nothing to add
// up: the totals are all it has), and so does one whose sums do not fit
// (TooLarge: the caller tells the user).
TSlabMend MendSlabTotals(SlabLoad& s);

} // namespace kv
