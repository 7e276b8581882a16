// Self weight of the walls on the main beams and the wall-beam stiffness,
// each against a hand calculation.
#include "walltype/calc/LoadItems.h"
#include "walltype/calc/TheCalc.h"

#include "walltype/core/Frames.h"
#include "walltype/core/ZelEditW0.h"

#include <cstring>
#include <gtest/gtest.h>

using namespace kvw2;

namespace {

class TWeightSink : public kv::TCalcSink {
public:
    void ShowMessage(const QString&, int) override {}
    void ProcessEvents() override {}
};

void SetBeamFloat(int beam, int item, float v) {
    std::memcpy(&WallBeamItem(beam, item), &v, 4);
}

class MemberWeightTest : public ::testing::Test {
protected:
    void SetUp() override {
        GlobalOpt.fill(0);
        for (auto& r : KaiWeight) r.fill(0);
        JikuKaiNum = {1, 1, 2};
    }
    void TearDown() override {
        FrameSeg[0][1].clear();
        FrameSeg[0][2].clear();
        GlobalOpt.fill(0);
    }
    long long Weight(int floor, int kind, int detail) const {
        const int at = static_cast<int>(
            calc.ELoadName.indexOf(QString::number(10000000 + 100000 * floor + 1000 * kind + detail)));
        return at < 0 ? -1 : calc.ELoadVal[at].toLongLong();
    }

    TWeightSink sink;
    TCalcStages stages;
    TTheCalc calc{sink, stages};
};

TEST_F(MemberWeightTest, WallWithoutOpeningSplitsBetweenItsFloorAndTheFloorAbove) {
    // Frame 0: level 1 one wall beam 6000 mm (the beam the wall stands on),
    // level 2 the 6000 mm bearing wall 1 of the storey.
    nWallCol = 1;
    nWallBeam = 1;
    WallColData.assign(2, TWallCol{});
    WallBeamData.assign(2, TWallBeam{});
    WallBeamItem(1, 2) = 6000;
    auto& lo = FrameSeg[0][1];
    lo.assign(8, 0);
    lo[0] = 1;
    const int beamRow[6] = {6000, 0, 0, 0, 0, 1};
    for (int i = 0; i < 6; ++i) lo[1 + i] = beamRow[i];
    auto& hi = FrameSeg[0][2];
    hi.assign(8, 0);
    hi[0] = 1;
    const int wallRow[6] = {6000, 1, 180, 1, 0, 0};
    for (int i = 0; i < 6; ++i) hi[1 + i] = wallRow[i];
    // t 180 mm, gamma 24 kN/m3, no finish: v = 180 x 24 / 1e6 = 0.00432.
    // H 2800, beam above D' 600, length 6000:
    //   kind 6: 0.5 x 2800 x 6000 x 0.001 x 0.00432 = 36.288 kN on floor 1
    //   kind 7: (1400 - 600) x 6000 x 0.001 x 0.00432 = 20.736 kN on floor 2
    const float v = 180.0f * 24.0f / 1000000.0f;
    calc.SetWallWeight1(0, 1, 600, 2800, v, 180, 6000, 1e9f, 0);
    // The list entry truncates the Single weight to whole N, so a value
    // such as 36.288 (36.28799 in Single) may read 1 N short.
    EXPECT_NEAR(Weight(1, 6, 180), 36288, 1);
    EXPECT_NEAR(Weight(2, 7, 180), 20736, 1);
    EXPECT_NEAR(FloorResult(1, 0), 36.288f, 1e-3);
    EXPECT_NEAR(FloorResult(2, 0), 20.736f, 1e-3);
    // The wall takes the depth of the beam above once.
    EXPECT_EQ(WallColItem(1, 13), 600);
    // Onto the wall beam below: (H - D') x v x L = 2200 x 0.00432 x 6 m
    // = 57.024 kN, half at each end.
    EXPECT_NEAR(BeamValue(1, 33), 28.512f, 2e-3);
    EXPECT_NEAR(BeamValue(1, 34), 28.512f, 2e-3);
    calc.SetWallWeight1(0, 1, 450, 2800, v, 180, 3000, 1e9f, 0);
    EXPECT_EQ(WallColItem(1, 13), 600);
    // The limit cuts the stretch; start past the end weighs nothing.
    calc.ELoadName.clear();
    calc.ELoadVal.clear();
    calc.SetWallWeight1(0, 1, 600, 2800, v, 180, 6000, 3000, 0);
    EXPECT_NEAR(Weight(1, 6, 180), 18144, 1);
    calc.SetWallWeight1(0, 1, 600, 2800, v, 180, 1000, 1e9f, 2000);
    EXPECT_NEAR(Weight(1, 6, 180), 18144, 1);
}

TEST_F(MemberWeightTest, SpandrelsAtAnOpeningAndTheOpeningBesideTheWall) {
    // Frame 0, level 1 and level 2 each one 1800 mm wall beam (1 below the
    // opening, 2 over it); level 2 also holds bearing wall 1 for the opening.
    nWallCol = 1;
    nWallBeam = 2;
    WallColData.assign(2, TWallCol{});
    WallBeamData.assign(3, TWallBeam{});
    for (int level = 1; level <= 2; ++level) {
        auto& s = FrameSeg[0][static_cast<std::size_t>(level)];
        s.assign(8, 0);
        s[0] = 1;
        const int row[6] = {1800, 0, 0, 0, 0, level};
        for (int i = 0; i < 6; ++i) s[1 + i] = row[i];
    }
    WallBeamItem(1, 2) = 1800;
    WallBeamItem(2, 2) = 1800;
    const float v = 180.0f * 24.0f / 1000000.0f;
    // H 2800, D' 600, sill 900, opening 1000: hanging wall 2800 - 900 -
    // 1000 - 600 = 300.  Sill 1800 x 0.001 x 0.00432 x 900 = 6.9984 kN
    // (kind 6, floor 1), hanging 1800 x 0.001 x 0.00432 x 300 = 2.3328 kN
    // (kind 7, floor 2).
    calc.SetWallWeight2(0, 1, 600, 2800, v, 900, 1000, 0, false, 180, 1800, 1e9f, 0);
    EXPECT_NEAR(FloorResult(1, 0), 6.9984f, 1e-4);
    EXPECT_NEAR(FloorResult(2, 0), 2.3328f, 1e-4);
    EXPECT_FLOAT_EQ(BeamValue(1, 35), 180.0f);
    EXPECT_FLOAT_EQ(BeamValue(1, 36), 900.0f);
    EXPECT_FLOAT_EQ(BeamValue(2, 37), 180.0f);
    EXPECT_FLOAT_EQ(BeamValue(2, 38), 300.0f);
    // A lower sill replaces the stored one, a higher one does not; a given
    // hanging wall height is used as it is; a sill of 0.1 mm weighs nothing.
    calc.SetWallWeight2(0, 1, 600, 2800, v, 1200, 700, 500, true, 150, 1800, 1e9f, 0);
    EXPECT_FLOAT_EQ(BeamValue(1, 36), 900.0f);
    EXPECT_FLOAT_EQ(BeamValue(2, 38), 300.0f);
    EXPECT_NEAR(FloorResult(2, 0), 2.3328f + 1800 * 0.001f * v * 500, 1e-4);
    calc.SetWallWeight2(0, 1, 600, 2800, v, 600, 1000, 0, true, 150, 1800, 1e9f, 0);
    EXPECT_FLOAT_EQ(BeamValue(1, 35), 150.0f);
    EXPECT_FLOAT_EQ(BeamValue(1, 36), 600.0f);
    const float before = FloorResult(1, 0);
    calc.SetWallWeight2(0, 1, 600, 2800, v, 0.1f, 1000, 0, true, 150, 1800, 1e9f, 0);
    EXPECT_FLOAT_EQ(FloorResult(1, 0), before);

    // The opening beside the wall: the first one is stored, a lower top
    // keeps the larger sill with the new height, a higher top changes nothing.
    auto& s = FrameSeg[0][2];
    s[2] = 1;
    s[4] = 1;
    calc.SetWallOpen(0, 2, 1000, 900, 1800, 0);
    EXPECT_EQ(WallColItem(1, 5), 900);
    EXPECT_EQ(WallColItem(1, 6), 1000);
    calc.SetWallOpen(0, 2, 1200, 1000, 1800, 0);
    EXPECT_EQ(WallColItem(1, 6), 1000);
    calc.SetWallOpen(0, 2, 800, 600, 1800, 0);
    EXPECT_EQ(WallColItem(1, 5), 900);
    EXPECT_EQ(WallColItem(1, 6), 800);
}

TEST_F(MemberWeightTest, WallBeamStiffnessFromSlabSidesAndSpandrels) {
    nWallBeam = 3;
    WallBeamData.assign(4, TWallBeam{});
    for (int i = 1; i <= 3; ++i) {
        WallBeamItem(i, 0) = 180;
        WallBeamItem(i, 1) = 600;
        WallBeamItem(i, 15) = 3900;
        WallBeamItem(i, 16) = 1;
        SetBeamFloat(i, 35, 180);
        SetBeamFloat(i, 36, 900);
        SetBeamFloat(i, 37, 180);
        SetBeamFloat(i, 38, 300);
    }
    WallBeamItem(2, 4) = 1;  // a cantilever keeps no stiffness
    WallBeamItem(3, 15) = 0; // a damaged span gives K = 0, not infinity
    GlobalOpt[kOptHangingWall] = 1;
    calc.CalcWallBeamStiffness();
    // phi2 = (180 x 600 + 180 x 900 + 180 x 300) / (180 x 600) = 3.0
    EXPECT_NEAR(BeamValue(1, 40), 3.0f, 1e-5);
    EXPECT_EQ(BeamValue(2, 40), 0.0f);
    GlobalOpt[kOptSlabGain] = 1;
    calc.CalcWallBeamStiffness();
    // One slab side: phi1 1.5, phi = 1.5 + 3.0 - 1 = 3.5;
    // K = 60^3 x 3.5 x 18 / 12 / 390 x 0.001 = 2.9077.
    EXPECT_NEAR(BeamValue(1, 40), 3.5f, 1e-5);
    EXPECT_NEAR(BeamValue(1, 41), 2.9077f, 1e-3);
    EXPECT_EQ(BeamValue(3, 41), 0.0f);
    // Two slab sides, spandrels off: phi = 2.0, K = 60^3 x 2 x 18 / 12 /
    // 390 x 0.001 = 1.6615.
    GlobalOpt[kOptHangingWall] = 0;
    WallBeamItem(1, 16) = 2;
    calc.CalcWallBeamStiffness();
    EXPECT_NEAR(BeamValue(1, 40), 2.0f, 1e-5);
    EXPECT_NEAR(BeamValue(1, 41), 1.6615f, 1e-3);
}

} // namespace
