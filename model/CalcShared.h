#pragma once
// Model values that a calculation run sets and the later stages, the views
// and the report read: the standard slab thickness of each floor, the counts
// of tension braces, wall openings and exposed column bases, and the use marks
// of the girder-splice lists.  The load calculation clears them at its start.
#include "model/Globals.h"

#include <array>
#include <cstdint>

namespace kv6 {

inline constexpr int kJointUseCount = 100; // rows 0..99 of each splice list

extern std::array<float, kMaxFloor> KaiSlabThick; // standard slab thickness (cm)
extern int16_t nTensionBrace;                     // girders carrying a tension-only X brace (type 3)
extern int16_t nWallOpen;                         // wall openings met by the wall designs
extern int16_t nExposedBase;                      // exposed column bases designed
extern int16_t nJointUse;                         // splice-list rows in use
extern std::array<int16_t, kJointUseCount> JointUse400;
extern std::array<int16_t, kJointUseCount> JointUse490;

// The 15 stress-calculation options stored behind the 105 section-design
// items of MatOpt, from kStrOptBase on. StrOpt takes the option's MatOpt item
// name (kMatDeflection and the like).
inline constexpr int kStrOptBase = 105;
inline int16_t& StrOpt(int item) {
    return MatOpt[item];
}

} // namespace kv6
