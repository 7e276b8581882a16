// The snow case of the wall-type calculation (load case 1): the snow alone
// traced again over the floors that carry snow, onto the wall beams (items
// 55 to 59) and the walls (item 32), and summed down the frames.
#include "walltype/calc/LoadItems.h"
#include "walltype/calc/TheCalc.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/ZelEditW0.h"

#include <algorithm>

namespace kvw2 {

namespace {
// A beam takes part in the snow case when its snow end shears add up to
// more than this (kN).
constexpr float kSnowShare = 0.01f;
constexpr int kBeamSnowFlag = 18;
} // namespace

void TCalcStages::CalcPreSnow(TTheCalc& calc) {
    calc.CalcPreSnow();
}

void TTheCalc::CalcPreSnow() {
    // 1: only the floors whose tracing met a snow-marked load.
    const int nf = std::clamp(JikuKaiNum[2], -1, kMaxFloor - 1);
    for (int i = 0; i <= nf; ++i) {
        if (SnowIndex[static_cast<std::size_t>(i)] == 0) continue;
        LoadFloor(i, 1);
        TargetKai = i;
        KaiDaka1 = i == JikuKaiNum[2] ? 0.0f : SpanLen[static_cast<std::size_t>(kStoreyHeightBase + i)];
        CalcOneFloorSnow();
    }
    // 2: the beams that carry snow.
    const int nBeams = std::min<int>(nWallBeam, static_cast<int>(WallBeamData.size()) - 1);
    for (int b = 1; b <= nBeams; ++b)
        if (BeamValue(b, 58) + BeamValue(b, 59) > kSnowShare) WallBeamItem(b, kBeamSnowFlag) = 1;
    // 3.
    CalcSumLoad(1);
}

} // namespace kvw2
