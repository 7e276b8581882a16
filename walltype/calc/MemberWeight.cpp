// Self weight of the walls standing on the main beams and the stiffness of
// the wall beams.
//
// Units: lengths along a frame and heights in mm; wall unit weight v in
// kN/m2 / 1000000 per mm of thickness (v x area in mm2 x 0.001 is kN).
#include "walltype/calc/LoadItems.h"
#include "walltype/calc/TheCalc.h"

#include "walltype/core/CheckMessages.h"
#include "walltype/core/Frames.h"
#include "walltype/core/PrintSettings.h"
#include "walltype/core/Queries.h"
#include "walltype/core/ZelEditW0.h"

#include <algorithm>
#include <cmath>

namespace kvw2 {

namespace {

// Weighs the main beams of the frame TargetFrame and the walls standing on them, level by level.
// SetELoad receives the weight booked to a floor, and CalcMainBeam3 receives the load along the
// beam line. CalcMemberWeight drives the steps: the beams first, then the walls, cut by wall kind
// into pieces for SetWallWeight1, SetWallWeight2 and SetWallOpen. On the way, slope angles and
// spandrel sizes are left in the shared wall-beam records. The last two steps read them to correct
// moments and work out stiffness, so the order must stay. TargetKai is switched around the
// CalcMainBeam3 calls and then put back.
constexpr int kSegWallBeam = 0, kSegBearingWall = 1;
constexpr int kMsgShallowBeam = 121, kMsgNarrowBelow = 122, kMsgNarrowAbove = 123, kMsgWallOnTop = 201;
// Items of a beam's work record.
constexpr int kBwWidth = 0, kBwDepth = 1, kBwKind = 2, kBwThick = 3, kBwFinish = 4, kBwA1 = 5, kBwB1 = 6,
              kBwC1 = 7, kBwD1 = 8, kBwA2 = 16, kBwB2 = 17, kBwC2 = 18, kBwD2 = 19, kBwRatio = 22;
// Wall kinds of a main beam.
constexpr int kOnBeamPlain = 0, kOnBeamOneOpening = 1, kOnBeamTwoOpenings = 2, kOnBeamStrip = 3, kOnBeamSillHang = 4;

// The work record of the beam starting at a frame point; null when none.
const WorkForBeam* BeamAt(const FrameNode& pt) {
    // A node of -1 or a negative beam index means that no beam starts here. Both must be tested
    // before the cast below, which would turn a negative index into a huge one.
    if (pt[kFpNode] == -1 || pt[kFpBeam] < 0) return nullptr;
    const auto b = static_cast<std::size_t>(pt[kFpBeam]);
    return b < BeamWork.size() ? &BeamWork[b] : nullptr;
}

// The beam length is counted in frame positions, not mm: p = 3 with a length of 2 ends at position
// 5. A negative length counts as 0, and the result stays within the last position, so it can index
// FrameData.
int EndPosition(int p, int k) {
    return std::clamp(p + std::max(FrameData[static_cast<std::size_t>(p)][static_cast<std::size_t>(k)][kFpBeamLen], 0),
                      p, LastPosition());
}

// Calls f(beam, from, to) for the wall-beam segments of a frame level.
template <class F>
void EachWallBeam(int frame, int level, F&& f) {
    WalkSegments(frame, level, [&](const TSeg& s) {
        // Wall beams are numbered from 1, so 0 and numbers beyond the count or the table are
        // passed over, and f can use the number as an index.
        if (s.kind == kSegWallBeam && s.beam >= 1 && s.beam <= nWallBeam &&
            s.beam < static_cast<int>(WallBeamData.size()))
            f(s.beam, s.from, s.to);
        return false;
    });
}

} // namespace

// Weighs a full-height wall piece from start to the nearer of end and limit. The lower half of the
// height goes to this floor, the upper half less the beam depth Dp to the next. With H = 3000, Dp
// = 600, a length of 2000 and v = 0.00432 that is 12.96 kN below and 7.78 kN above.
void TTheCalc::SetWallWeight1(int frame, int floor, float Dp, float H, float v, int t, float end, float limit,
                              float start) {
    const float to = std::min(end, limit);
    // A piece that begins past its limit is dropped. Without this its negative length would take
    // weight off both floors.
    if (start > to) return;
    const float len = to - start;
    SetELoad(floor, 6, t, 0.5f * H * len * 0.001f * v);
    SetELoad(floor + 1, 7, t, (0.5f * H - Dp) * len * 0.001f * v);
    const float mid = std::trunc(start + len / 2.0f);
    const int wall = FindFrameSegId(frame, floor + 1, mid, kSegBearingWall);
    // Item 13 takes the beam depth once. While it is 0 it counts as unset, so later pieces of the
    // same wall leave the first value in place.
    if (wall >= 1 && wall <= nWallCol && WallColItem(wall, 13) == 0)
        WallColItem(wall, 13) = static_cast<int32_t>(std::lround(Dp));
    // The wall's weight onto the members of its own beam line.
    const int32_t kai = TargetKai;
    // CalcMainBeam3 is given no floor argument, so the floor is set through TargetKai for the
    // call. The saved value must come back afterwards, or the caller would go on with the wrong
    // floor.
    TargetKai = floor;
    float acc = 0;
    CalcMainBeam3(acc, H - Dp, H - Dp, v, to, start, 0, frame, 0);
    TargetKai = kai;
}

// Weighs what is left of a wall above and below an opening: the sill wall goes to this floor, the
// hanging wall to the next. With given set, hang is the hanging wall's height as entered;
// otherwise the height is what remains of the storey.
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
        // Thickness and height are stored as a pair in tItem and tItem + 1, so the lowest spandrel
        // met along a wall beam decides both. CalcWallBeamStiffness multiplies them later.
        if (BeamValue(beam, tItem) < 0.1f || height < BeamValue(beam, tItem + 1)) {
            SetBeamValue(beam, tItem, th);
            SetBeamValue(beam, tItem + 1, height);
        }
    };
    // Heights up to 0.1 mm count as no wall, so they add no load and leave the wall beam's record
    // alone.
    if (sill > 0.1f) {
        SetELoad(floor, 6, t, len * 0.001f * v * sill);
        TargetKai = floor;
        CalcMainBeam3(acc, sill, sill, v, to, start, 0, frame, 0);
        mark(FindFrameSegId(frame, floor, mid, kSegWallBeam), 35, static_cast<float>(t), sill);
    }
    // For example, H = 3000 with a sill of 900, an opening of 1200 and a beam depth of 600 leaves
    // a hanging wall of 300. A negative remainder fails the test below and is ignored.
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
    // The wall is looked up at the middle of the opening, cut to a whole mm, on the level the
    // caller passes.
    const int wall = FindFrameSegId(frame, floor, std::trunc(start + (end - start) / 2.0f), kSegBearingWall);
    if (wall < 1 || wall > nWallCol || wall >= static_cast<int>(WallColData.size())) return;
    int32_t& s = WallColItem(wall, 5);
    int32_t& o = WallColItem(wall, 6);
    // An opening height of 0 marks a wall without an opening so far, so the first one is taken as
    // it is.
    if (o == 0) {
        s = static_cast<int32_t>(std::lround(sill));
        o = static_cast<int32_t>(std::lround(height));
    } else if (sill + height < static_cast<float>(s + o)) {
        s = std::max(s, static_cast<int32_t>(std::lround(sill)));
        o = static_cast<int32_t>(std::lround(height));
    }
}

void TCalcStages::CalcMemberWeight(TTheCalc& calc) {
    calc.CalcMemberWeight();
}

void TTheCalc::CalcMemberWeight() {
    const int frame = TargetFrame;
    // Level n is itself visited by the loops below, so n may be at most kMaxFloor - 1 to remain a
    // valid index.
    const int n = std::clamp(JikuKaiNum[2], 0, kMaxFloor - 1);
    const int last = LastPosition();
    const int32_t kai = TargetKai;

    // 1: the main beams.
    for (int k = 0; k <= n; ++k) {
        const auto fk = static_cast<std::size_t>(k);
        for (int p = 0; p <= last; ++p) {
            const FrameNode& pt = FrameData[static_cast<std::size_t>(p)][fk];
            const WorkForBeam* bw = BeamAt(pt);
            if (!bw) continue;
            const auto& d = bw->Data;
            const float start = static_cast<float>(pt[kFpCoord]);
            const float end = static_cast<float>(FrameData[static_cast<std::size_t>(EndPosition(p, k))][fk][kFpCoord]);
            const float angle = bw->Rslt[0];
            float e = 1.0f;
            if (std::fabs(angle) > 0.01f) {
                // The angle is in radians. The factor turns the horizontal length into the sloping
                // one for the floor weight: 0.1 gives about 1.005.
                e = 1.0f / std::cos(angle);
                EachWallBeam(frame, k, [&](int beam, float from, float to) {
                    // The angle goes to wall beams lying within this main beam, with 1 mm of
                    // tolerance at both ends for rounding. Step 4 reads it from item 42.
                    if (from >= start - 1.0f && to <= end + 1.0f) SetBeamValue(beam, 42, angle);
                });
            }
            const float D = d[kBwDepth];
            float w = 0;
            CalcRC(1, static_cast<float>(d[kBwWidth]), w, k, D);
            if (D < 450.0f) AddCheckMessage(kMsgShallowBeam, 2, frame, k, p);
            // The ratio is a percentage that can raise the weight but not lower it: 110 multiplies
            // w by 1.1, while 100 or less leaves it unchanged.
            if (d[kBwRatio] > 100) w *= static_cast<float>(d[kBwRatio]) / 100.0f;
            SetELoad(k, 4, 0, e * w * 0.001f * (end - start));
            TargetKai = k;
            float acc = 0;
            // The load passed here leaves out the slope factor e; step 4 allows for the slope in
            // the moments instead.
            CalcMainBeam3(acc, 0, 0, w, end, start, 0, frame, 0);
            TargetKai = kai;
            // Depths are summed in the first slot and beams counted in the second. Both are added
            // to and not cleared here, so a second run on the same values would count the beams
            // twice.
            BeamHeight[fk][0] += d[kBwDepth];
            BeamHeight[fk][1] += 1;
            if (k == 0) nMaxBaseBeamDepth = std::max<int32_t>(nMaxBaseBeamDepth, d[kBwDepth]);
        }
    }

    // 2: the walls standing on the beams of every storey; 3: a wall on the
    // top level's beam is not weighed.
    for (int k = 0; k <= n; ++k) {
        const auto fk = static_cast<std::size_t>(k);
        for (int p = 0; p <= last; ++p) {
            const FrameNode& pt = FrameData[static_cast<std::size_t>(p)][fk];
            const WorkForBeam* bw = BeamAt(pt);
            if (!bw) continue;
            const auto& d = bw->Data;
            const int kind = d[kBwKind], t = d[kBwThick];
            // There is no storey above level n to take a wall's height from, so a wall there is
            // reported and skipped. Kind -1 stands for no wall.
            if (k == n) {
                if (kind != -1) AddCheckMessage(kMsgWallOnTop, 2, frame, k, p);
                continue;
            }
            if (t <= 0 || kind < kOnBeamPlain || kind > kOnBeamSillHang) continue;
            const float start = static_cast<float>(pt[kFpCoord]);
            const float end = static_cast<float>(FrameData[static_cast<std::size_t>(EndPosition(p, k))][fk][kFpCoord]);
            // The finish is added in the same unit as thickness times WallGamma: 180 x 24 + 600 =
            // 4920, which gives v = 0.00492.
            const float v = (static_cast<float>(t) * WallGamma[fk] + static_cast<float>(d[kBwFinish])) / 1000000.0f;
            const int above = FindFrameMember(k + 1, start, false);
            const WorkForBeam* up =
                above >= 0 && static_cast<std::size_t>(above) < BeamWork.size() ? &BeamWork[static_cast<std::size_t>(above)]
                                                                                 : nullptr;
            // Without a beam above, the depth is 0 and the wall is weighed over the full height H.
            const float Dp = up ? static_cast<float>(up->Data[kBwDepth]) : 0.0f;
            if (d[kBwWidth] < t) AddCheckMessage(kMsgNarrowBelow, 2, frame, k, p);
            if (up && up->Data[kBwWidth] < t) AddCheckMessage(kMsgNarrowAbove, 2, frame, k + 1, p);
            const float H = (FrameMeanLevel(k, start) + FrameMeanLevel(k, end)) / 2.0f;
            // Distances in the work record count from the beam's start, those of the second
            // opening included, not from the end of the first.
            const auto A = [&](int item) { return start + static_cast<float>(d[item]); };
            switch (kind) {
            case kOnBeamPlain:
                SetWallWeight1(frame, k, Dp, H, v, t, end, end, start);
                break;
            case kOnBeamStrip:
                SetWallWeight1(frame, k, Dp, H, v, t, A(kBwA1) + d[kBwB1], end, A(kBwA1));
                break;
            case kOnBeamSillHang:
                SetWallWeight2(frame, k, Dp, H, v, d[kBwA1], 0, d[kBwB1], true, t, end, end, start);
                break;
            default: {
                // Wall, opening [, wall, opening], wall; an opening's sill
                // and hanging wall, and the opening beside the bearing wall.
                float from = start;
                const int openings = kind == kOnBeamTwoOpenings ? 2 : 1;
                for (int o = 0; o < openings; ++o) {
                    const int a = o == 0 ? kBwA1 : kBwA2, b = o == 0 ? kBwB1 : kBwB2;
                    const int c = o == 0 ? kBwC1 : kBwC2, h = o == 0 ? kBwD1 : kBwD2;
                    // With start = 0, A1 = 1000 and B1 = 900 the first wall runs from 0 to 1000
                    // and the opening from 1000 to 1900. The next wall then begins at 1900.
                    const float o1 = A(a), o2 = A(a) + static_cast<float>(d[b]);
                    SetWallWeight1(frame, k, Dp, H, v, t, o1, end, from);
                    SetWallOpen(frame, k + 1, d[h], d[c], std::min(o2, end), o1);
                    SetWallWeight2(frame, k, Dp, H, v, d[c], d[h], 0, false, t, o2, end, o1);
                    from = o2;
                }
                // This is the wall after the last opening. If that opening reaches past the beam's
                // end, SetWallWeight1 drops the piece.
                SetWallWeight1(frame, k, Dp, H, v, t, end, end, from);
                break;
            }
            }
        }
    }

    // 4: the long-term moments of inclined wall beams.
    for (int k = 0; k <= n; ++k)
        EachWallBeam(frame, k, [](int beam, float, float) {
            const float a = BeamValue(beam, 42);
            if (std::fabs(a) <= 0.001f) return;
            // The moments are divided in place, so repeating this step on the same records would
            // enlarge them again.
            for (int item = 30; item <= 32; ++item) SetBeamValue(beam, item, BeamValue(beam, item) / std::cos(a));
        });

    // 5.
    CalcWallBeamStiffness();
}

// Must run after the walls are weighed, since the spandrel sizes in items 35 to 38 enter the
// stiffness. Beams with a nonzero item 4 keep the values they have.
void TTheCalc::CalcWallBeamStiffness() {
    for (int i = 1; i <= nWallBeam && i < static_cast<int>(WallBeamData.size()); ++i) {
        if (WallBeamItem(i, 4) != 0) continue;
        const float b = static_cast<float>(WallBeamItem(i, 0)), D = static_cast<float>(WallBeamItem(i, 1));
        const float span = static_cast<float>(WallBeamItem(i, 15));
        float phi1 = 1.0f;
        if (GlobalOpt[kOptSlabGain] == 1) {
            const int sides = WallBeamItem(i, 16);
            // A slab on one side gives 1.5 and slabs on both sides 2.0; other counts give no gain.
            phi1 = sides == 1 ? 1.5f : sides == 2 ? 2.0f : 1.0f;
        }
        float phi2 = 1.0f;
        if (GlobalOpt[kOptHangingWall] == 1 && b * D > 0.0f)
            phi2 = (b * D + BeamValue(i, 35) * BeamValue(i, 36) + BeamValue(i, 37) * BeamValue(i, 38)) / (b * D);
        // Both factors include the bare beam's 1.0, so one is taken off. A 180 x 600 beam with a
        // 180 x 300 sill wall has phi2 = 1.5, and with phi1 = 1.5 phi becomes 2.0.
        const float phi = phi1 + phi2 - 1.0f;
        SetBeamValue(i, 40, phi);
        // (cm4 / cm) x 0.001; a span of 0 in a damaged record gives no stiffness.
        const float K = span > 0.0f ? std::pow(D / 10.0f, 3.0f) * phi * (b / 10.0f) / 12.0f / (span / 10.0f) * 0.001f
                                    : 0.0f;
        SetBeamValue(i, 41, K);
    }
}

} // namespace kvw2
