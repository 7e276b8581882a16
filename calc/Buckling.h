#pragma once
// Effective buckling length factor of a column from the restraint ratios of
// its two ends (alignment-chart equation of a sway frame).

namespace kv6 {

// The factor pi / x for the first root x of
//   (ga gb x^2 - 36) / (6 (ga + gb)) - x / tan x = 0,
// found by steps of 0.1 and then 0.01; 1.0 when there is no root below 10.1
// or when ga + gb is not positive (no restraint ratio to speak of).
double GetZakutsu(float ga, float gb);

} // namespace kv6
