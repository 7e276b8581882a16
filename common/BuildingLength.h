#pragma once
// The bound every span and storey height of a building keeps, in both
// editions: what the plan view can draw and the frames and wall strips can
// calculate in reasonable time and memory.
#include <cmath>

namespace kv {

// No span or storey height of a building reaches beyond 100 m.  A longer
// one, a negative one or one that is no finite number is a damaged value
// wherever it is read, and no dialog takes it.
inline constexpr double kMaxBuildingLength = 100000.0; // mm

inline bool IsBuildingLength(double mm) {
    return std::isfinite(mm) && mm >= 0.0 && mm <= kMaxBuildingLength;
}

} // namespace kv
