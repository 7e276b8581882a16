// Load summation of the wall-type calculation: the loads left on the wall
// beams become end reactions on the walls, and the walls' axial forces are
// carried down to the foundation.
//
// Units: lengths in the records in mm, used here in m; forces kN, moments
// kN.m.
#include "walltype/calc/LoadItems.h"
#include "walltype/calc/TheCalc.h"

#include "walltype/core/Frames.h"
#include "walltype/core/ZelEditW0.h"

#include <algorithm>
#include <array>

namespace kvw2 {

namespace {

constexpr std::array<int, 3> kSetBase{30, 55, 65};
constexpr std::array<int, 3> kWallTopItem{20, 32, 39};
constexpr int kSumSegWall = 1;

bool IsBeam(int b) {
    return b >= 1 && b <= nWallBeam && b < static_cast<int>(WallBeamData.size());
}
bool IsWall(int w) {
    return w >= 1 && w <= nWallCol && w < static_cast<int>(WallColData.size());
}

int WallData(int wall, int item) {
    return IsWall(wall) ? WallColData[static_cast<std::size_t>(wall)].DataItem(item) : 0;
}

// A beam takes part in case 1 (snow) or 2 (foundation) by its mark.
bool TakesPart(int beam, int nCase) {
    if (nCase == 1) return WallBeamData0(beam, 18) != 0;
    if (nCase == 2) return WallBeamData0(beam, 19) != 0;
    return true;
}

// Point load P (kN) at a (m) of a beam of length L (m) into load set s:
// fixed-end moments, simple-span moment and end shears.  A beam without
// length (a damaged record) takes nothing.
void AddPointLoad(int beam, int s, float P, float a, float L) {
    if (!IsBeam(beam) || !(L > 0.0f)) return;
    const float b = L - a;
    AddBeamValue(beam, s, -P * a * b * b / (L * L));
    AddBeamValue(beam, s + 1, P * a * a * b / (L * L));
    AddBeamValue(beam, s + 2, L / 2.0f * (a / L > 0.5f ? P * b / L : P * a / L));
    AddBeamValue(beam, s + 3, P * b / L);
    AddBeamValue(beam, s + 4, P * a / L);
}

// The wall carrying end j (0, 1) of a beam: the wall at the end, else the
// substitute support.
int SupportWall(int beam, int j) {
    const int w = WallBeamData0(beam, 7 + j);
    return w != 0 ? w : WallBeamData0(beam, 9 + j);
}

} // namespace

void TCalcStages::CalcSumLoad(TTheCalc& calc, int nCase) {
    calc.CalcSumLoad(nCase);
}

void TTheCalc::CalcSumLoad(int nCase) {
    if (nCase < 0 || nCase > 2) return;
    const int s = kSetBase[static_cast<std::size_t>(nCase)];
    const int nBeams = std::min<int>(nWallBeam, static_cast<int>(WallBeamData.size()) - 1);

    // 1: cantilevers onto their supported end, and the ends resting on
    // other beams onto those beams, in record order.
    for (int i = 1; i <= nBeams; ++i) {
        if (!TakesPart(i, nCase)) continue;
        const float L = static_cast<float>(WallBeamData0(i, 2)) / 1000.0f;
        const float M1 = BeamValue(i, s), M2 = BeamValue(i, s + 1);
        const float Q1 = BeamValue(i, s + 3), Q2 = BeamValue(i, s + 4);
        const int kind = WallBeamData0(i, 4);
        if (kind == 1) {
            SetBeamValue(i, s, M1 + M2 - L * Q2);
            SetBeamValue(i, s + 3, Q1 + Q2);
            SetBeamValue(i, s + 1, 0.0f);
            SetBeamValue(i, s + 4, 0.0f);
            SetBeamValue(i, s + 2, 0.0f);
        } else if (kind == 2) {
            SetBeamValue(i, s + 1, M2 + M1 + L * Q1);
            SetBeamValue(i, s + 4, Q2 + Q1);
            SetBeamValue(i, s, 0.0f);
            SetBeamValue(i, s + 3, 0.0f);
            SetBeamValue(i, s + 2, 0.0f);
        }
        for (int j = 0; j < 2; ++j) {
            const int h = WallBeamData0(i, 11 + j);
            if (!IsBeam(h) || h == i || !TakesPart(h, nCase) || WallBeamData0(i, 21 + j) == 1) continue;
            const float P = BeamValue(i, s + 3 + j);
            const float a = static_cast<float>(WallBeamData0(i, 13 + j)) / 1000.0f;
            const float Lh = static_cast<float>(WallBeamData0(h, 2)) / 1000.0f;
            AddPointLoad(h, s, P, a, Lh);
        }
    }

    // 2: end reactions into the walls' top loads.
    const int top = kWallTopItem[static_cast<std::size_t>(nCase)];
    for (int i = 1; i <= nBeams; ++i) {
        if (!TakesPart(i, nCase)) continue;
        for (int j = 0; j < 2; ++j) AddWallValue(SupportWall(i, j), top, BeamValue(i, s + 3 + j));
    }

    // 3.
    if (nCase == 2) return;

    // 4: wall loads carried down, every frame from its highest level.
    const int below = nCase == 0 ? 21 : 32;
    const int frames = std::min(JikuKaiNum[0] + JikuKaiNum[1] + 1, kFrameCount - 1);
    for (int f = 0; f <= frames; ++f) {
        for (int level = kMaxFloor - 1; level >= 1; --level) {
            const int count = SegCount(f, level);
            for (int k = 1; k <= count; ++k) {
                if (GetFrameSeg(f, level, k, 2) != kSumSegWall) continue;
                const int h = GetFrameSeg(f, level, k, 4);
                if (!IsWall(h)) continue;
                const int w = WallData(h, 4);
                const int t = WallData(h, 14);
                if (IsWall(w) && w != h) {
                    // Every bearing wall directly below takes its part, by
                    // the length it has under this wall.
                    const float U = nCase == 0 ? WallValue(h, 20) + WallValue(h, 21) : WallValue(h, 32);
                    for (const auto& [b, share] : WallSharesBelow(f, level, k, w))
                        if (IsWall(b) && b != h) AddWallValue(b, below, U * share);
                } else if (w == 0 && IsBeam(t)) {
                    // The load of the case: the snow case carries the
                    // wall's snow, never its long-term force.
                    const float U = nCase == 0 ? WallValue(h, 20) + WallValue(h, 21) : WallValue(h, 32);
                    const float L = static_cast<float>(WallBeamData0(t, 2));
                    if (!(L > 0.0f)) continue;
                    const float a = static_cast<float>(WallBeamData0(t, 24));
                    AddWallValue(SupportWall(t, 0), below, U * (L - a) / L);
                    AddWallValue(SupportWall(t, 1), below, U * a / L);
                }
            }
        }
    }

    // 5: the long-term axial force of every wall.
    if (nCase == 0) {
        for (int w = 1; w <= nWallCol && w < static_cast<int>(WallColData.size()); ++w) {
            auto& rec = WallColData[static_cast<std::size_t>(w)];
            rec.SetRsltItem(2, rec.RsltItem(0) + rec.RsltItem(1));
        }
    }

    // 6: the walls standing on beams onto those beams.
    for (int i = 1; i <= nBeams; ++i) {
        const int w = WallBeamData0(i, 23);
        if (!IsWall(w) || (nCase == 1 && WallBeamData0(i, 18) == 0)) continue;
        AddPointLoad(i, s, WallValue(w, nCase == 0 ? 22 : 32),
                     static_cast<float>(WallBeamData0(i, 24)) / 1000.0f,
                     static_cast<float>(WallBeamData0(i, 2)) / 1000.0f);
    }
}

} // namespace kvw2
