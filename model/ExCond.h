#pragma once
// Default conditions of the ultimate lateral capacity calculation (AddCond).
#include <cstdint>

namespace kv6 {

// Items of AddCond: the calculation-condition dialog names its controls after
// them (CboAdd0, RadAdd10..., EditAdd4, ChkAdd9 ...).
inline constexpr int kAddCondCount = 60;

// Sets AddCond to the defaults of a new building; items without a default
// are 0.
void InitExCond();

// The default of one AddCond item (0 for items without one, and for an index
// outside 0..59).
int16_t ExCondDefault(int item);

} // namespace kv6
