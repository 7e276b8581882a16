// Self weight of the walls standing on the main beams and the stiffness of
// the wall beams.
//
// Units: lengths along a frame and heights in mm; wall unit weight v in
// kN/m2 / 1000000 per mm of thickness (v x area in mm2 x 0.001 is kN).
#include "walltype/calc/LoadItems.h"
#include "walltype/calc/TheCalc.h"

#include "walltype/core/Frames.h"
#include "walltype/core/ZelEditW0.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kvw2 {

namespace {

constexpr int kSegWallBeam = 0, kSegBearingWall = 1;

void SetBeamResult(int beam, int item, float v) {
    std::memcpy(&WallBeamItem(beam, item), &v, 4);
}

} // namespace

void TTheCalc::SetWallWeight1(int frame, int floor, float Dp, float H, float v, int t, float end, float limit,
                              float start) {
    const float to = std::min(end, limit);
    if (start > to) return;
    const float len = to - start;
    SetELoad(floor, 6, t, 0.5f * H * len * 0.001f * v);
    SetELoad(floor + 1, 7, t, (0.5f * H - Dp) * len * 0.001f * v);
    const float mid = std::trunc(start + len / 2.0f);
    const int wall = FindFrameSegId(frame, floor + 1, mid, kSegBearingWall);
    if (wall >= 1 && wall <= nWallCol && WallColItem(wall, 13) == 0)
        WallColItem(wall, 13) = static_cast<int32_t>(std::lround(Dp));
    // The wall's weight onto the members of its own beam line.
    const int32_t kai = TargetKai;
    TargetKai = floor;
    float acc = 0;
    CalcMainBeam3(acc, H - Dp, H - Dp, v, to, start, 0, frame, 0);
    TargetKai = kai;
}

void TTheCalc::SetWallWeight2(int frame, int floor, float Dp, float H, float v, float sill, float open,
                              float hang, bool given, int t, float end, float limit, float start) {
    const float to = std::min(end, limit);
    if (start > to) return;
    const float len = to - start;
    const float mid = std::trunc(start + len / 2.0f);
    const int32_t kai = TargetKai;
    float acc = 0;
    // A wall beam takes the spandrel's thickness and height when it has
    // none yet or the new height is lower than the stored one.
    auto mark = [](int beam, int tItem, float th, float height) {
        if (beam < 1 || beam > nWallBeam || beam >= static_cast<int>(WallBeamData.size())) return;
        if (BeamValue(beam, tItem) < 0.1f || height < BeamValue(beam, tItem + 1)) {
            SetBeamResult(beam, tItem, th);
            SetBeamResult(beam, tItem + 1, height);
        }
    };
    if (sill > 0.1f) {
        SetELoad(floor, 6, t, len * 0.001f * v * sill);
        TargetKai = floor;
        CalcMainBeam3(acc, sill, sill, v, to, start, 0, frame, 0);
        mark(FindFrameSegId(frame, floor, mid, kSegWallBeam), 35, static_cast<float>(t), sill);
    }
    const float h = given ? hang : H - sill - open - Dp;
    if (h > 0.1f) {
        SetELoad(floor + 1, 7, t, len * 0.001f * v * h);
        TargetKai = floor;
        CalcMainBeam3(acc, h, h, v, to, start, 0, frame, 0);
        mark(FindFrameSegId(frame, floor + 1, mid, kSegWallBeam), 37, static_cast<float>(t), h);
    }
    TargetKai = kai;
}

void TTheCalc::SetWallOpen(int frame, int floor, float height, float sill, float end, float start) {
    const int wall = FindFrameSegId(frame, floor, std::trunc(start + (end - start) / 2.0f), kSegBearingWall);
    if (wall < 1 || wall > nWallCol || wall >= static_cast<int>(WallColData.size())) return;
    int32_t& s = WallColItem(wall, 5);
    int32_t& o = WallColItem(wall, 6);
    if (o == 0) {
        s = static_cast<int32_t>(std::lround(sill));
        o = static_cast<int32_t>(std::lround(height));
    } else if (sill + height < static_cast<float>(s + o)) {
        s = std::max(s, static_cast<int32_t>(std::lround(sill)));
        o = static_cast<int32_t>(std::lround(height));
    }
}

void TTheCalc::CalcWallBeamStiffness() {
    for (int i = 1; i <= nWallBeam && i < static_cast<int>(WallBeamData.size()); ++i) {
        if (WallBeamItem(i, 4) != 0) continue;
        const float b = static_cast<float>(WallBeamItem(i, 0)), D = static_cast<float>(WallBeamItem(i, 1));
        const float span = static_cast<float>(WallBeamItem(i, 15));
        float phi1 = 1.0f;
        if (GlobalOpt[12] == 1) {
            const int sides = WallBeamItem(i, 16);
            phi1 = sides == 1 ? 1.5f : sides == 2 ? 2.0f : 1.0f;
        }
        float phi2 = 1.0f;
        if (GlobalOpt[14] == 1 && b * D > 0.0f)
            phi2 = (b * D + BeamValue(i, 35) * BeamValue(i, 36) + BeamValue(i, 37) * BeamValue(i, 38)) / (b * D);
        const float phi = phi1 + phi2 - 1.0f;
        SetBeamResult(i, 40, phi);
        // (cm4 / cm) x 0.001; a span of 0 in a damaged record gives no stiffness.
        const float K = span > 0.0f ? std::pow(D / 10.0f, 3.0f) * phi * (b / 10.0f) / 12.0f / (span / 10.0f) * 0.001f
                                    : 0.0f;
        SetBeamResult(i, 41, K);
    }
}

} // namespace kvw2
