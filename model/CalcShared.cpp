/*
 * Defines the single, zero-initialised copy of the values shared between calculation stages.
 */
#include "model/CalcShared.h"

namespace kv6 {

std::array<float, kMaxFloor> KaiSlabThick{};
int16_t nTensionBrace = 0;
int16_t nWallOpen = 0;
int16_t nExposedBase = 0;
int16_t nJointUse = 0;
std::array<int16_t, kJointUseCount> JointUse400{};
std::array<int16_t, kJointUseCount> JointUse490{};

// 105 + 15 = 120 items, so the last option is MatOpt[119].
static_assert(kStrOptBase + 15 == static_cast<int>(std::tuple_size_v<decltype(MatOpt)>));

} // namespace kv6
