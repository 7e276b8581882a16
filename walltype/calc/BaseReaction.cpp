// The foundation case of the wall-type calculation (load case 2): the
// long-term axial forces of the foundation walls become ground reactions,
// and the foundation beams (wall beams of level 0) are loaded with them.
// Continuous footings spread each wall's force over the wall and half of
// the openings beside it; a mat spreads the whole building's force over the
// slab of floor 0 and its projections, traced upward as a unit pressure.
//
// Units: lengths mm in the records, m here; forces kN, reactions kN/m
// (footings) or kN/m2 (mat), areas m2.
#include "platform/BinaryFile.h"
#include "walltype/calc/LoadItems.h"
#include "walltype/calc/TheCalc.h"
#include "walltype/core/CheckMessages.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/Frames.h"
#include "walltype/core/ZelEditW0.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace kvw2 {

namespace {

constexpr int kMsgNoMatSlab = 227;
constexpr int kFoundationWall = 1, kFoundationBeam = 0;
// Wall items.
constexpr int kWallAxial = 22, kWallBaseLoad = 39, kWallReaction = 40;
// Wall-beam items.
constexpr int kBeamLength = 2, kBeamMainRecord = 3, kBeamBaseFlag = 19, kBeamLevel = 25, kBaseSet = 65;
// BetaOpt items.
constexpr int kBetaMatPressure = 1, kBetaProjectX = 5, kBetaProjectY = 6;
// Smallest load that counts (kN, m2).
constexpr float kSmall = 0.01f;
constexpr float kSmallSum = 0.1f;
// KaiRslt row 0 item: the mat's mean ground pressure.
constexpr int kMeanPressure = 40;

bool IsWallRecord(int w) {
    return w >= 1 && w <= nWallCol && w < static_cast<int>(WallColData.size());
}
bool IsBeamRecord(int b) {
    return b >= 1 && b <= nWallBeam && b < static_cast<int>(WallBeamData.size());
}

void SetWallValue(int wall, int item, float v) {
    if (IsWallRecord(wall)) WallColData[static_cast<std::size_t>(wall)].SetRsltItem(item - 20, v);
}

// The five values of a uniform load w (kN/m) over a beam of length L (m):
// fixed-end moments, simple-span moment and end shears.
std::array<float, 5> Uniform(float w, float L) {
    return {-w * L * L / 12.0f, w * L * L / 12.0f, w * L * L / 8.0f, w * L / 2.0f, w * L / 2.0f};
}

// Calls f(frame) for every built frame, X-direction frames first.
template <class F> void ForEachFrame(F&& f) {
    const int frames = std::min(JikuKaiNum[0] + JikuKaiNum[1] + 1, kFrameCount - 1);
    for (int i = 0; i <= frames; ++i)
        if (FrameNo[static_cast<std::size_t>(i)] > 0) f(i);
}

// The segments of level 0 of frame f (1-based items of FrameSeg).
int Seg(int f, int j, int k) {
    return GetFrameSeg(f, 0, j, k);
}

// A beam segment of level 0 that stands over a main beam of floor 0.
bool OverMainBeam(int f, int j) {
    if (j < 1 || j > SegCount(f, 0) || Seg(f, j, 2) != kFoundationBeam) return false;
    const int b = Seg(f, j, 6);
    return IsBeamRecord(b) && WallBeamData0(b, kBeamMainRecord) > 0;
}

void SetBeamFlag(int beam) {
    if (IsBeamRecord(beam)) WallBeamItem(beam, kBeamBaseFlag) = 1;
}

void FootingReactions(kv::TBinaryFile& w2);

} // namespace

void TCalcStages::CalcPreBase1(TTheCalc& calc) {
    calc.CalcPreBase1();
}

void TCalcStages::CalcPreBase2(TTheCalc& calc) {
    calc.CalcPreBase2();
}

void TTheCalc::CalcPreBase1() {
    // 1: W2 stays open for the raised reactions; a failure leaves it as
    // it was.
    kv::TBinaryFile w2(kv::TIOCheck::Raise);
    w2.OpenUpdate(WorkFileName(kBeamWorkFile));
    try {
        FootingReactions(w2);
    } catch (...) {
        w2.Cancel();
        throw;
    }

    // 4.
    if (!w2.Close()) throw kv::EInOutError(w2.IOResult(), w2.IOErrorText(), WorkFileName(kBeamWorkFile));
    CalcSumLoad(2);

    // 5: the ground pushes up.
    for (int b = 1; b < static_cast<int>(WallBeamData.size()) && b <= nWallBeam; ++b)
        if (WallBeamData0(b, kBeamBaseFlag) == 1)
            for (int i = 0; i < 5; ++i) SetBeamValue(b, kBaseSet + i, -BeamValue(b, kBaseSet + i));
}

namespace {

// Steps 2 and 3 of the continuous footings.
void FootingReactions(kv::TBinaryFile& w2) {
    // 2: the reaction per metre of every foundation wall: its force over its
    // length and half the openings over foundation beams on either side.
    ForEachFrame([](int f) {
        const int count = SegCount(f, 0);
        for (int j = 1; j <= count; ++j) {
            const int W = Seg(f, j, 4);
            if (Seg(f, j, 2) != kFoundationWall || !IsWallRecord(W)) continue;
            float Leff = static_cast<float>(Seg(f, j, 1));
            if (OverMainBeam(f, j - 1)) Leff += static_cast<float>(Seg(f, j - 1, 1)) / 2.0f;
            if (OverMainBeam(f, j + 1)) Leff += static_cast<float>(Seg(f, j + 1, 1)) / 2.0f;
            if (Leff > 0.0f) SetWallValue(W, kWallReaction, WallValue(W, kWallAxial) / (Leff * 0.001f));
        }
    });

    // 3: the foundation beams carry the mean reaction of the walls at
    // their ends; the main beam's record keeps the larger one.
    ForEachFrame([&w2](int f) {
        const int count = SegCount(f, 0);
        for (int j = 1; j <= count; ++j) {
            const int B = Seg(f, j, 6);
            if (Seg(f, j, 2) != kFoundationBeam || !IsBeamRecord(B)) continue;
            int k = 0;
            float S = 0, largest = 0;
            for (const int i : {j - 1, j + 1}) {
                if (i < 1 || i > count || Seg(f, i, 2) != kFoundationWall || !IsWallRecord(Seg(f, i, 4)))
                    continue;
                const float r = WallValue(Seg(f, i, 4), kWallReaction);
                ++k;
                S += r;
                largest = k == 1 ? r : std::max(largest, r);
            }
            if (k == 0 || !(S > kSmallSum)) continue;
            const float L = static_cast<float>(WallBeamData0(B, kBeamLength)) / 1000.0f;
            const std::array<float, 5> v = Uniform(S / static_cast<float>(k), L);
            for (int i = 0; i < 5; ++i) SetBeamValue(B, kBaseSet + i, v[static_cast<std::size_t>(i)]);
            SetBeamFlag(B);
            const int record = WallBeamData0(B, kBeamMainRecord);
            if (record >= 1 && largest > ReadBeamWorkSecond(w2, record))
                WriteBeamWorkSecond(w2, record, largest);
        }
    });
}

} // namespace

void TTheCalc::CalcPreBase2() {
    // 1: a unit pressure over the slabs of floor 0.
    TargetKai = 0;
    LoadFloor(0, 1);
    CalcOneFloorBase();

    // 2: the mat's projection beyond the outer frames.
    const int nx = JikuKaiNum[0], ny = JikuKaiNum[1];
    const auto projection = [&](int f) {
        if (f == XFrame(0) || f == XFrame(ny)) return static_cast<float>(BetaOpt[kBetaProjectY]) / 1000.0f;
        if (f == YFrame(0) || f == YFrame(nx)) return static_cast<float>(BetaOpt[kBetaProjectX]) / 1000.0f;
        return 0.0f;
    };
    ForEachFrame([&](int f) {
        const float A = projection(f);
        if (!(A > 0.0f)) return;
        const int count = SegCount(f, 0);
        for (int j = 1; j <= count; ++j) {
            const float L = static_cast<float>(Seg(f, j, 1)) / 1000.0f;
            if (Seg(f, j, 2) == kFoundationWall && IsWallRecord(Seg(f, j, 4))) {
                AddWallValue(Seg(f, j, 4), kWallBaseLoad, A * L);
            } else if (Seg(f, j, 2) == kFoundationBeam && IsBeamRecord(Seg(f, j, 6))) {
                const int B = Seg(f, j, 6);
                const std::array<float, 5> v =
                    Uniform(A, static_cast<float>(WallBeamData0(B, kBeamLength)) / 1000.0f);
                for (int i = 0; i < 5; ++i) AddBeamValue(B, kBaseSet + i, v[static_cast<std::size_t>(i)]);
            }
        }
    });

    // 3: the beams the pressure reached; floor 0 without a slab under its
    // wall beams has no mat to check.
    const int nBeams = std::min<int>(nWallBeam, static_cast<int>(WallBeamData.size()) - 1);
    bool onLevel0 = false, loaded = false;
    for (int b = 1; b <= nBeams; ++b) {
        if (WallBeamData0(b, kBeamLevel) == 0) onLevel0 = true;
        if (BeamValue(b, kBaseSet + 3) + BeamValue(b, kBaseSet + 4) > kSmall) {
            SetBeamFlag(b);
            loaded = true;
        }
    }
    if (onLevel0 && !loaded) {
        AddCheckMessage(kMsgNoMatSlab, -1, -1, -1, -1);
        // The case stays empty: nothing the projections left behind.
        for (int b = 1; b <= nBeams; ++b)
            for (int i = 0; i < 5; ++i) SetBeamValue(b, kBaseSet + i, 0.0f);
        for (int w = 1; w <= nWallCol && w < static_cast<int>(WallColData.size()); ++w)
            SetWallValue(w, kWallBaseLoad, 0.0f);
        return;
    }

    // 4.
    CalcSumLoad(2);

    // 5: the pressure under every foundation wall and the mean pressure.
    float sumN = 0, sumA = 0;
    for (int w = nWallColMain + 1; w <= nWallCol && w < static_cast<int>(WallColData.size()); ++w) {
        const float N = WallValue(w, kWallAxial), A = WallValue(w, kWallBaseLoad);
        if (A > kSmall) SetWallValue(w, kWallReaction, N / A);
        sumN += N;
        sumA += A;
    }
    if (!(sumA > kSmall)) return;
    const float sigma = sumN / sumA;
    std::memcpy(KaiWeight[0].data() + 4 * kMeanPressure, &sigma, 4);

    // 6: every loaded beam under its pressure: the mean of its end walls'
    // when asked for and there is one, else the building's.
    for (int b = 1; b <= nBeams; ++b) {
        if (WallBeamData0(b, kBeamBaseFlag) != 1) continue;
        float sb = sigma;
        if (BetaOpt[kBetaMatPressure] == 1) {
            float s = 0;
            int k = 0;
            for (int side = 0; side < 2; ++side) {
                int w = WallBeamData0(b, 7 + side);
                if (w == 0) w = WallBeamData0(b, 9 + side);
                if (!IsWallRecord(w)) continue;
                s += WallValue(w, kWallReaction);
                ++k;
            }
            if (k > 0) sb = s / static_cast<float>(k);
        }
        for (int i = 0; i < 5; ++i) SetBeamValue(b, kBaseSet + i, -sb * BeamValue(b, kBaseSet + i));
    }
}

} // namespace kvw2
