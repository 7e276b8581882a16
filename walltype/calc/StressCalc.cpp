// The stress stage of the wall-type calculation (the average-shear method):
// the design moments and shears of the wall beams from their fixed-end
// values, the storey shear shared among the bearing walls by their area,
// the wall moments from the inflection-point ratio, the beams' seismic
// moments from the joint moments distributed by beam stiffness, the beams'
// seismic shears and the walls' seismic axial forces.
//
// Units: lengths in the records in mm, heights and lever arms in m; wall
// areas mm2; forces kN, moments kN.m, shear stresses N/mm2.
#include "walltype/calc/LoadItems.h"
#include "walltype/calc/TheCalc.h"
#include "walltype/core/Frames.h"
#include "walltype/core/Queries.h"
#include "walltype/core/ZelEditW0.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace kvw2 {

namespace {

// Raw load sets (long-term, snow, foundation) and their design sets.
constexpr std::array<int, 3> kStrRawSet{30, 55, 65};
constexpr std::array<int, 3> kStrDesignSet{45, 60, 70};

// End-moment factors of a beam whose ends are not both on walls.
constexpr float kEndOnWall = 1.2f, kEndFree = 0.6f;

// Wall items.
constexpr int kWLength = 1, kWHeight = 2, kWBelow = 4;
constexpr int kWClearHeight = 23, kWShear = 27, kWBottomM = 28, kWTopM = 29, kWSeismicN = 30,
              kWMomentsAbove = 31;
// Wall-beam items.
constexpr int kBLength = 2, kBCanti = 4, kBWall1 = 7, kBWall2 = 8, kBSpan = 15, kBSnow = 18, kBBase = 19,
              kBStanding = 23, kBStandingAt = 24;
constexpr int kBStiffness = 41, kBM1 = 50, kBM2 = 51, kBFace1 = 52, kBFace2 = 53, kBShear = 54, kBPart1M = 90,
              kBPart2M = 91, kBPart1Q = 92, kBPart2Q = 93;
// KaiRslt items.
constexpr int kRSumAw = 27, kRTau = 31, kRY0 = 33, kRDesignQ = 41;
constexpr float kDefaultY0 = 0.5f;
// A storey direction with less wall area than this (mm2) has no walls.
constexpr float kStrNoArea = 0.1f;
// A design storey shear below this (kN) is no seismic force.
constexpr float kNoShear = 0.001f;
// Stiffness sums below this distribute nothing.
constexpr float kNoStiffness = 0.001f;
constexpr int kStrSegWall = 1, kStrSegBeam = 0;

bool StrIsWall(int w) {
    return w >= 1 && w <= nWallCol && w < static_cast<int>(WallColData.size());
}
bool StrIsBeam(int b) {
    return b >= 1 && b <= nWallBeam && b < static_cast<int>(WallBeamData.size());
}
int StrWallData(int w, int item) {
    return StrIsWall(w) ? WallColData[static_cast<std::size_t>(w)].DataItem(item) : 0;
}
void StrSetWall(int w, int item, float v) {
    if (StrIsWall(w)) WallColData[static_cast<std::size_t>(w)].SetRsltItem(item - 20, v);
}
void StrSetStorey(int row, int item, float v) {
    if (row < 0 || row >= kMaxFloor || item < 0 || item >= 50) return;
    std::memcpy(KaiWeight[static_cast<std::size_t>(row)].data() + 4 * item, &v, 4);
}

int StrLastFrame() {
    return std::min(JikuKaiNum[0] + JikuKaiNum[1] + 1, kFrameCount - 1);
}
bool StrBuilt(int f) {
    return f >= 0 && f < kFrameCount && FrameNo[static_cast<std::size_t>(f)] > 0;
}
// 0 for the X-direction frames (one per Y axis), 1 for the Y-direction ones.
int StrDirection(int f) {
    return f > JikuKaiNum[1] ? 1 : 0;
}

// Calls f(wall) for every bearing wall of the frame's level.
template <class F> void ForWalls(int frame, int level, F&& f) {
    const int c = SegCount(frame, level);
    for (int j = 1; j <= c; ++j) {
        if (GetFrameSeg(frame, level, j, 2) != kStrSegWall) continue;
        const int w = GetFrameSeg(frame, level, j, 4);
        if (StrIsWall(w)) f(w);
    }
}

// Adds value `from` of every wall of level (from 1) that stands on a wall
// to value `to` of the bearing walls directly below it, each its part by the
// length it has under the wall.  A wall without a wall below (its midpoint
// over an opening) stands on the wall beam, which carries it to its end
// walls (BeamSeismicShear): the piers beside the opening get nothing from it
// here, as in the load sum.
void CarryDown(int frame, int level, int from, int to) {
    const int c = SegCount(frame, level);
    for (int j = 1; j <= c; ++j) {
        if (GetFrameSeg(frame, level, j, 2) != kStrSegWall) continue;
        const int w = GetFrameSeg(frame, level, j, 4);
        if (!StrIsWall(w)) continue;
        const int under = StrWallData(w, kWBelow);
        if (!StrIsWall(under) || under == w) continue;
        for (const auto& [below, share] : WallSharesBelow(frame, level, j, under))
            if (below != w && StrIsWall(below)) AddWallValue(below, to, WallValue(w, from) * share);
    }
}

// Half the length (m) of a wall at a beam end; 0 without one.
float HalfWall(int w) {
    return StrIsWall(w) ? static_cast<float>(StrWallData(w, kWLength)) / 2000.0f : 0.0f;
}

// Design set d of wall beam i from its raw set r.
void DesignSet(int i, int r, int d) {
    const float M1 = BeamValue(i, r), M2 = BeamValue(i, r + 1), Mc = BeamValue(i, r + 2);
    const float Q1 = BeamValue(i, r + 3), Q2 = BeamValue(i, r + 4);
    if (WallBeamData0(i, kBCanti) != 0) {
        // A cantilever keeps its values; it has no centre moment.
        SetBeamValue(i, d, M1);
        SetBeamValue(i, d + 2, M2);
    } else {
        const bool e1 = WallBeamData0(i, kBWall1) >= 1, e2 = WallBeamData0(i, kBWall2) >= 1;
        // Ends on walls at both ends keep their fixed-end moments; an end
        // without a wall is taken as partly free.
        float f1 = 1.0f, f2 = 1.0f;
        if (!(e1 && e2)) {
            f1 = e1 ? kEndOnWall : kEndFree;
            f2 = e2 ? kEndOnWall : kEndFree;
        }
        SetBeamValue(i, d, f1 * M1);
        SetBeamValue(i, d + 2, f2 * M2);
        SetBeamValue(i, d + 1, Mc - (M2 - M1) * 0.5f);
    }
    SetBeamValue(i, d + 3, Q1);
    SetBeamValue(i, d + 4, Q2);
}

// The seismic shear of wall beam i passed to its end walls as axial
// forces, and its moments at the faces of the end walls.
void BeamSeismicShear(int i) {
    const int w1 = WallBeamData0(i, kBWall1), w2 = WallBeamData0(i, kBWall2);
    const float v = HalfWall(w1), u = HalfWall(w2);
    const float M50 = BeamValue(i, kBM1), M51 = BeamValue(i, kBM2);
    const int S = WallBeamData0(i, kBStanding);
    if (!StrIsWall(S)) {
        const float span = static_cast<float>(WallBeamData0(i, kBSpan));
        const float Q = span > 0.0f ? (M50 + M51) * 1000.0f / span : 0.0f;
        SetBeamValue(i, kBShear, Q);
        SetBeamValue(i, kBFace1, M50 - v * Q);
        SetBeamValue(i, kBFace2, M51 - u * Q);
        AddWallValue(w1, kWSeismicN, -Q);
        AddWallValue(w2, kWSeismicN, Q);
        return;
    }
    // A wall stands on the beam: its bottom moment is shared by the two
    // parts of the beam on either side of it, each carrying its own shear.
    const float a = static_cast<float>(WallBeamData0(i, kBStandingAt));
    const float L = static_cast<float>(WallBeamData0(i, kBLength));
    const float F = v + a / 1000.0f, H = u + (L - a) / 1000.0f, I = F + H;
    const float Ms = WallValue(S, kWBottomM);
    const float m90 = I > 0.0f ? Ms * H / I : 0.0f;
    const float m91 = I > 0.0f ? Ms * F / I : 0.0f;
    SetBeamValue(i, kBPart1M, m90);
    SetBeamValue(i, kBPart2M, m91);
    const float J = F > 0.0f ? (M50 + m90) / F : 0.0f;
    const float K = H > 0.0f ? (M51 + m91) / H : 0.0f;
    AddWallValue(w1, kWSeismicN, -J);
    AddWallValue(w2, kWSeismicN, K);
    // At each end the larger of the moment at the end wall's face and the
    // one at the standing wall's face; a standing wall that reaches the end
    // wall leaves only the first.
    const float half = static_cast<float>(StrWallData(S, kWLength)) / 2000.0f;
    const float M = M50 - v * J;
    const float t = v < F - half ? m90 - J * half : 0.0f;
    SetBeamValue(i, kBFace1, std::fabs(t) < std::fabs(M) ? M : t);
    const float N = M51 - u * K;
    const float o = u < H - half ? m91 - K * half : 0.0f;
    SetBeamValue(i, kBFace2, std::fabs(o) < std::fabs(N) ? N : o);
    SetBeamValue(i, kBPart1Q, J);
    SetBeamValue(i, kBPart2Q, K);
}

// The sums of an earlier stress run go, so that a rerun from the stress
// stage does not add onto them (every other result is written anew).
void ClearStressSums() {
    for (int w = 1; w <= nWallCol && w < static_cast<int>(WallColData.size()); ++w) {
        StrSetWall(w, kWSeismicN, 0.0f);
        StrSetWall(w, kWMomentsAbove, 0.0f);
    }
}

// Without a design seismic force every seismic result is not computed.
constexpr float kNotComputed = -1.0f;
void MarkSeismicNotComputed(int nBeams) {
    for (int w = 1; w <= nWallCol && w < static_cast<int>(WallColData.size()); ++w)
        for (int item : {kWShear, kWBottomM, kWTopM, kWSeismicN, kWMomentsAbove}) StrSetWall(w, item, kNotComputed);
    for (int i = 1; i <= nBeams; ++i)
        for (int item : {kBM1, kBM2, kBFace1, kBFace2, kBShear, kBPart1M, kBPart2M, kBPart1Q, kBPart2Q})
            SetBeamValue(i, item, kNotComputed);
}

} // namespace

bool TCalcStages::CalcStr(TTheCalc& calc) {
    return calc.CalcStr() == 1;
}

bool HasDesignShears() {
    const int n = TopFloor();
    if (n < 1) return false;
    for (int row = 1; row <= n; ++row)
        for (int d = 0; d < 2; ++d)
            if (!(std::fabs(FloorResult(row, kRDesignQ + d)) >= kNoShear)) return false;
    return true;
}

int TTheCalc::CalcStr() {
    // A zero design shear (a direct Ci or Qi of 0 stops the seismic stage
    // with every shear 0, message 206) would give zero seismic stresses as
    // a result: they are left not computed, the other cases are not.
    const bool seismic = HasDesignShears();
    bNoSeismicForce = !seismic;
    const int n = TopFloor();
    const int frames = StrLastFrame();
    const int nBeams = std::min<int>(nWallBeam, static_cast<int>(WallBeamData.size()) - 1);
    ClearStressSums();

    // 1: the design sets of the cases the beam takes part in.
    for (int i = 1; i <= nBeams; ++i) {
        for (int c = 0; c < 3; ++c) {
            if ((c == 1 && WallBeamData0(i, kBSnow) == 0) || (c == 2 && WallBeamData0(i, kBBase) == 0))
                continue;
            DesignSet(i, kStrRawSet[static_cast<std::size_t>(c)], kStrDesignSet[static_cast<std::size_t>(c)]);
        }
    }

    // 2: the snow and foundation cases took part in this calculation.
    if (SnowOpt[kSnowKind] > 0) SnowOpt[kSnowCaseDone] = 1;
    if (BetaOpt[kBetaKind] > 0) BetaOpt[kBetaCaseDone] = 1;

    // 3: the mean shear stress and the inflection-point ratio per storey.
    std::array<std::array<float, 2>, kMaxFloor> tau{}, y0{};
    for (int k = 0; k < n; ++k) {
        const int row = k + 1;
        const auto fk = static_cast<std::size_t>(k);
        for (int d = 0; d < 2; ++d) {
            const auto fd = static_cast<std::size_t>(d);
            const float Aw = FloorResult(row, kRSumAw + d);
            // A storey shear with no wall section to carry it has no mean
            // stress: -1 (not computed); the wall-quantity check reported it.
            const float Q = FloorResult(row, kRDesignQ + d);
            tau[fk][fd] = !seismic            ? kNotComputed
                          : Aw > kStrNoArea   ? Q * 1000.0f / Aw
                          : std::fabs(Q) >= kNoShear ? kNotComputed
                                                     : 0.0f;
            y0[fk][fd] = GlobalOpt[kOptInflection] != 0 ? static_cast<float>(KaiLoad[fk][kLoadY0X + fd]) / 1000.0f
                                                       : kDefaultY0;
            StrSetStorey(row, kRTau + d, tau[fk][fd]);
            StrSetStorey(row, kRY0 + d, y0[fk][fd]);
        }
    }

    // 4: the walls' shears and moments; the height between the beams'
    // mid-depths (the floor levels are the beams' tops).
    for (int f = 0; f <= frames; ++f) {
        if (!StrBuilt(f)) continue;
        const auto fd = static_cast<std::size_t>(StrDirection(f));
        for (int k = 0; k < n; ++k) {
            const auto fk = static_cast<std::size_t>(k);
            ForWalls(f, k + 1, [&](int w) {
                const float h0 = (0.5f * KaiLevel[fk] + static_cast<float>(StrWallData(w, kWHeight)) -
                                  0.5f * KaiLevel[fk + 1]) *
                                 0.001f;
                const float Qw = WallValue(w, 37) * std::max(tau[fk][fd], 0.0f) * 0.001f;
                StrSetWall(w, kWClearHeight, h0);
                if (!seismic) return;
                StrSetWall(w, kWShear, Qw);
                StrSetWall(w, kWBottomM, y0[fk][fd] * Qw * h0);
                StrSetWall(w, kWTopM, (1.0f - y0[fk][fd]) * Qw * h0);
            });
        }
    }

    if (!seismic) {
        MarkSeismicNotComputed(nBeams);
        CalcNejire();
        return 1;
    }

    // 5: the bottom moments onto the walls below.
    for (int f = 0; f <= frames; ++f) {
        if (!StrBuilt(f)) continue;
        for (int level = n; level >= 1; --level) CarryDown(f, level, kWBottomM, kWMomentsAbove);
    }

    // 6: the joint moment at each wall's top shared by the beams on either
    // side by their stiffness.
    for (int f = 0; f <= frames; ++f) {
        if (!StrBuilt(f)) continue;
        for (int level = 0; level <= n; ++level) {
            const int c = SegCount(f, level);
            const auto beamAt = [&](int j) {
                if (j < 1 || j > c || GetFrameSeg(f, level, j, 2) != kStrSegBeam) return 0;
                const int b = GetFrameSeg(f, level, j, 6);
                return StrIsBeam(b) ? b : 0;
            };
            for (int j = 1; j <= c; ++j) {
                if (GetFrameSeg(f, level, j, 2) != kStrSegWall) continue;
                const int w = GetFrameSeg(f, level, j, 4);
                if (!StrIsWall(w)) continue;
                const float D = WallValue(w, kWTopM) + WallValue(w, kWMomentsAbove);
                const int b = beamAt(j - 1), cb = beamAt(j + 1);
                const float kb = b > 0 ? BeamValue(b, kBStiffness) : 0.0f;
                const float kc = cb > 0 ? BeamValue(cb, kBStiffness) : 0.0f;
                if (b + cb == 0 || !(kb + kc >= kNoStiffness)) continue;
                if (b > 0) SetBeamValue(b, kBM2, kb * D / (kb + kc));
                if (cb > 0) SetBeamValue(cb, kBM1, kc * D / (kb + kc));
            }
        }
    }

    // 7: the beams' seismic shears.
    for (int i = 1; i <= nBeams; ++i) BeamSeismicShear(i);

    // 8: the seismic axial forces carried down.
    for (int f = 0; f <= frames; ++f) {
        if (!StrBuilt(f)) continue;
        for (int level = n; level >= 1; --level) CarryDown(f, level, kWSeismicN, kWSeismicN);
    }

    // 9.
    CalcNejire();
    return 1;
}

} // namespace kvw2
