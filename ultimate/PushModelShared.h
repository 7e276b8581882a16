#pragma once
// What the plane and the spatial push-over model writers share: the highest
// floor, the member material, the end-spring rule, the load shape and the
// level elevations of a case.
#include "ultimate/TheCalcStr.h"

#include <array>
#include <cstdint>

namespace kv6::pushmodel {

// The highest level index n of the ultimate stage's models, levels 0..n and
// storeys 1..n: TopFloor(), but 0 for a building without floors, since a
// model always has its base level (its tables are sized and clamped to it).
int Top();

// Material of a member: steel, or concrete of strength fc (N/mm2) and unit
// weight item `weight` (kN/m3 x 100, plus 1).
void Material(bool steel, int fc, int weight, double& E, double& nu);

// The end spring of a member's two end codes: (thousandths x 0.001 + units)
// x 10 when an end code is positive and the constant is given, and every
// positive end code becomes the spring code; else 0 and the codes stay.
double EndSpring(std::array<int32_t, 2>& codes, int units, int thousandths);

// The lateral load shape P[1..n] of direction d: the directly given shape
// (L its sum over the loaded stories) or the differences of the story
// shears of the distribution factors.  False when a directly given shape
// sums to less than 0.1 over the loaded stories.
bool LoadShape(int d, TTheCalcStr::TLevelReals& P, double& L);

// Level elevations Z[0..n] (m) and the stiffness ratios after an event of
// bending, shear and axial behaviour.
void Levels(TTheCalcStr::TLevelReals& Z, float& r1, float& r2, float& r3);

} // namespace kv6::pushmodel
