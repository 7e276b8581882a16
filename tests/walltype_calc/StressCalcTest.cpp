// The stress stage of the wall-type calculation against hand calculations:
// the wall beams' design sets, the walls' shears and moments, the joint
// moments shared by stiffness and the axial forces carried down, the beams'
// seismic shears (plain and under a standing wall), the torsion check of a
// storey, and runs of the box building (with and without a seismic force).
#include "support/TestEnv.h"
#include "support/WallFixture.h"
#include "walltype/calc/LoadItems.h"
#include "walltype/calc/TheCalc.h"
#include "walltype/core/CheckMessages.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/ZelEditW0.h"

#include <QDir>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

using namespace kvw2;

namespace {

class TStrSink : public kv::TCalcSink {
public:
    void ShowMessage(const QString& Info, int) override { lines.append(Info); }
    void ProcessEvents() override {}
    QStringList lines;
};

void SetBeamR(int beam, int item, float v) {
    std::memcpy(&WallBeamItem(beam, item), &v, 4);
}
void SetWallR(int wall, int item, float v) {
    std::memcpy(&WallColItem(wall, item), &v, 4);
}
void SetRow(int row, int item, float v) {
    std::memcpy(KaiWeight[static_cast<std::size_t>(row)].data() + 4 * item, &v, 4);
}

// Segments of a frame level: {length, kind, thickness, wall, below, above}.
void Level(int frame, int level, std::initializer_list<std::array<int32_t, 6>> segs) {
    auto& s = FrameSeg[static_cast<std::size_t>(frame)][static_cast<std::size_t>(level)];
    s.assign(1, static_cast<int32_t>(segs.size()));
    for (const auto& g : segs) s.insert(s.end(), g.begin(), g.end());
}
std::array<int32_t, 6> WallSeg(int wall, int len = 2000) {
    return {len, 1, 180, wall, 0, 0};
}
std::array<int32_t, 6> BeamSeg(int beam, int len = 3000) {
    return {len, 0, 0, 0, 0, beam};
}

void ClearModel() {
    for (auto& frame : FrameSeg)
        for (auto& s : frame) s.clear();
    FrameNo.fill(0);
    for (auto& r : KaiWeight) r.fill(0);
    for (auto& l : KaiLoad) l.fill(0);
    GlobalOpt.fill(0);
    MatOpt.fill(0);
    SnowOpt.fill(0);
    BetaOpt.fill(0);
    KaiLevel.fill(0);
    nWallBeam = nWallCol = nWallColMain = 0;
    WallBeamData.clear();
    WallColData.clear();
}

// Hand-made records: frames X1 (0), X2 (1), then the Y-direction frames
// (2, 3); one storey with design shears in both directions, 600 mm beams.
class StressCalcTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearModel();
        JikuKaiNum = {1, 1, 1};
        KaiLevel.fill(600);
        SetRow(1, 41, 100);
        SetRow(1, 42, 100);
        Records(8, 8);
    }
    void TearDown() override { ClearModel(); }

    static void Records(int walls, int beams) {
        nWallCol = nWallColMain = walls;
        nWallBeam = beams;
        WallColData.assign(static_cast<std::size_t>(walls) + 1, TWallCol{});
        WallBeamData.assign(static_cast<std::size_t>(beams) + 1, TWallBeam{});
    }
    // A wall of length len (mm) and 180 mm on a storey of 2800 mm.
    static void Wall(int w, int len, float area) {
        WallColItem(w, 0) = 180;
        WallColItem(w, 1) = len;
        WallColItem(w, 2) = 2800;
        SetWallR(w, 37, area);
    }

    TStrSink sink;
    TCalcStages stages;
    TTheCalc calc{sink, stages};
};

TEST_F(StressCalcTest, DesignSetsByTheEndWalls) {
    // Raw long-term and snow sets -29.988 / 29.988 / 45.0 with end shears
    // 30 / -30; the beams take part in the snow case, not the foundation.
    const struct {
        int canti, w1, w2;
        float m1, mc, m2;
    } cases[] = {
        {0, 0, 0, -17.9928f, 15.012f, 17.9928f}, // 0.6 at both ends, centre from the raw ends
        {0, 1, 0, -35.9856f, 15.012f, 17.9928f}, // 1.2 at the wall end, 0.6 at the other
        {0, 0, 1, -17.9928f, 15.012f, 35.9856f},
        {0, 1, 2, -29.988f, 15.012f, 29.988f}, // walls at both ends: unchanged
        {1, 1, 0, -29.988f, 0.0f, 29.988f},    // a cantilever copies its ends
    };
    int b = 0;
    for (const auto& c : cases) {
        ++b;
        WallBeamItem(b, 4) = c.canti;
        WallBeamItem(b, 7) = c.w1;
        WallBeamItem(b, 8) = c.w2;
        WallBeamItem(b, 18) = 1;
        for (int r : {30, 55, 65}) {
            const float raw[5] = {-29.988f, 29.988f, 45.0f, 30.0f, -30.0f};
            for (int i = 0; i < 5; ++i) SetBeamR(b, r + i, raw[i]);
        }
    }
    ASSERT_EQ(calc.CalcStr(), 1);
    b = 0;
    for (const auto& c : cases) {
        ++b;
        for (int d : {45, 60}) {
            SCOPED_TRACE(testing::Message() << "beam " << b << " set " << d);
            EXPECT_NEAR(BeamValue(b, d), c.m1, 5e-4);
            EXPECT_NEAR(BeamValue(b, d + 1), c.mc, 5e-4);
            EXPECT_NEAR(BeamValue(b, d + 2), c.m2, 5e-4);
            EXPECT_FLOAT_EQ(BeamValue(b, d + 3), 30.0f);
            EXPECT_FLOAT_EQ(BeamValue(b, d + 4), -30.0f);
        }
        for (int i = 70; i < 75; ++i) EXPECT_EQ(BeamValue(b, i), 0.0f) << "beam " << b;
    }
}

TEST_F(StressCalcTest, WallShearsAndMoments) {
    // 1,440,000 mm2 of X walls and 288 kN: tau 0.2 N/mm2; the Y direction
    // has a shear but no wall area.
    FrameNo[0] = 1;
    Level(0, 1, {WallSeg(1)});
    Wall(1, 2000, 360000);
    SetRow(1, 27, 1440000);
    SetRow(1, 41, 288);
    SetRow(1, 28, 0);
    SetRow(1, 42, 50);
    const struct {
        int enteredY0;
        float depth0, depth1, h0, bottom, top;
    } cases[] = {
        {0, 600, 600, 2.8f, 100.8f, 100.8f}, // y0 0.5: 0.5 x 72 x 2.8
        {600, 600, 600, 2.8f, 120.96f, 80.64f},
        {0, 600, 400, 2.9f, 104.4f, 104.4f}, // 0.3 + 2.8 - 0.2 m between the beams' mid-depths
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.enteredY0);
        GlobalOpt[kOptInflection] = c.enteredY0 > 0 ? 1 : 0;
        KaiLoad[0][kLoadY0X] = static_cast<int16_t>(c.enteredY0);
        KaiLevel[0] = c.depth0;
        KaiLevel[1] = c.depth1;
        ASSERT_EQ(calc.CalcStr(), 1);
        EXPECT_NEAR(FloorResult(1, 31), 0.2f, 1e-6);
        EXPECT_EQ(FloorResult(1, 32), -1.0f); // 50 kN and no wall: not computed
        EXPECT_NEAR(FloorResult(1, 33), c.enteredY0 > 0 ? 0.6f : 0.5f, 1e-6);
        EXPECT_NEAR(WallValue(1, 27), 72.0f, 1e-4);
        EXPECT_NEAR(WallValue(1, 23), c.h0, 1e-5);
        EXPECT_NEAR(WallValue(1, 28), c.bottom, 1e-3);
        EXPECT_NEAR(WallValue(1, 29), c.top, 1e-3);
    }
}

TEST_F(StressCalcTest, JointMomentsByStiffnessAndAxialForcesCarriedDown) {
    // Storey 0: beam 1 | wall 1 | beam 2 (stiffness 1 and 3); storey 1:
    // wall 2 on wall 1, then beam 3 (stiffness 2).  Spans 4000 mm.
    JikuKaiNum = {1, 1, 2};
    FrameNo[0] = 1;
    Level(0, 1, {BeamSeg(1), WallSeg(1), BeamSeg(2)});
    Level(0, 2, {WallSeg(2), BeamSeg(3)});
    Wall(1, 2000, 360000);
    Wall(2, 2000, 360000);
    WallColItem(2, 4) = 1;
    for (int row : {1, 2}) {
        SetRow(row, 27, 360000);
        SetRow(row, 28, 1000000);
        SetRow(row, 42, 100);
    }
    SetRow(1, 41, 72); // tau 0.2: Qw 72 kN, 100.8 kN.m at top and bottom
    SetRow(2, 41, 36); // tau 0.1: Qw 36 kN, 50.4 kN.m
    const float k[] = {1, 3, 2};
    for (int b = 1; b <= 3; ++b) {
        SetBeamR(b, 41, k[b - 1]);
        WallBeamItem(b, 15) = 4000;
    }
    WallBeamItem(1, 8) = 1;
    WallBeamItem(2, 7) = 1;
    WallBeamItem(3, 7) = 2;

    // Run twice: a rerun from the stress stage gives the same sums.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_EQ(calc.CalcStr(), 1);
        // Wall 1's joint: its top 100.8 + wall 2's bottom 50.4 = 151.2.
        EXPECT_NEAR(WallValue(1, 31), 50.4f, 1e-3);
        EXPECT_NEAR(BeamValue(1, 51), 37.8f, 1e-3);
        EXPECT_NEAR(BeamValue(2, 50), 113.4f, 1e-3);
        EXPECT_EQ(BeamValue(1, 50), 0.0f);
        // Wall 2 is first on its line: beam 3 takes all of 50.4.
        EXPECT_NEAR(BeamValue(3, 50), 50.4f, 1e-3);
        // Shears 37.8 / 4 = 9.45, 113.4 / 4 = 28.35, 50.4 / 4 = 12.6; wall 1
        // carries 9.45 - 28.35 and wall 2's -12.6.
        EXPECT_NEAR(WallValue(2, 30), -12.6f, 1e-3);
        EXPECT_NEAR(WallValue(1, 30), -31.5f, 1e-3);
    }
}

TEST_F(StressCalcTest, BeamSeismicShears) {
    // Beam b between walls b and b + 4 of 2100 mm; items 50 / 51 100 / 80.
    const struct {
        int span, length, standingAt; // mm; standingAt < 0: no standing wall
        float q, face1, face2, q1, q2;
    } cases[] = {
        // 180 / 3.9 m = 46.154; faces 100 - 1.05 Q, 80 - 1.05 Q.
        {3900, 1800, -1, 46.154f, 51.538f, 31.538f, 0, 0},
        // Without a span nothing is passed on.
        {0, 0, -1, 0, 100.0f, 80.0f, 0, 0},
        // A 1200 mm wall with a bottom moment of 60 at mid-span of 3000 mm:
        // F = H = 2.55 m, 30 to each side, J = 130 / 2.55, K = 110 / 2.55.
        {5100, 3000, 1500, 0, 46.471f, 34.706f, 50.980f, 43.137f},
        // Near end 1 (F = 1.45 m, v 1.05 >= F - 0.6): t = 0 there, so the
        // end-wall face moment -3.509 stands (t would be -16.207).
        {5100, 3000, 400, 0, -3.509f, 52.079f, 98.580f, 26.591f},
    };
    Records(9, 4);
    for (int w = 1; w <= 8; ++w) Wall(w, 2100, 378000);
    Wall(9, 1200, 216000);
    SetWallR(9, 28, 60);
    int b = 0;
    for (const auto& c : cases) {
        ++b;
        WallBeamItem(b, 2) = c.length;
        WallBeamItem(b, 7) = b;
        WallBeamItem(b, 8) = b + 4;
        WallBeamItem(b, 15) = c.span;
        SetBeamR(b, 50, 100);
        SetBeamR(b, 51, 80);
        if (c.standingAt >= 0) {
            WallBeamItem(b, 23) = 9;
            WallBeamItem(b, 24) = c.standingAt;
        }
    }
    ASSERT_EQ(calc.CalcStr(), 1);
    b = 0;
    for (const auto& c : cases) {
        ++b;
        SCOPED_TRACE(b);
        EXPECT_NEAR(BeamValue(b, 54), c.q, 1e-3);
        EXPECT_NEAR(BeamValue(b, 52), c.face1, 1e-3);
        EXPECT_NEAR(BeamValue(b, 53), c.face2, 1e-3);
        EXPECT_NEAR(BeamValue(b, 92), c.q1, 1e-3);
        EXPECT_NEAR(BeamValue(b, 93), c.q2, 1e-3);
        const float toEnd1 = c.standingAt >= 0 ? c.q1 : c.q;
        const float toEnd2 = c.standingAt >= 0 ? c.q2 : c.q;
        EXPECT_NEAR(WallValue(b, 30), -toEnd1, 1e-3);
        EXPECT_NEAR(WallValue(b + 4, 30), toEnd2, 1e-3);
    }
    EXPECT_NEAR(BeamValue(3, 90), 30.0f, 1e-4);
    EXPECT_NEAR(BeamValue(3, 91), 30.0f, 1e-4);
    EXPECT_NEAR(BeamValue(4, 90), 42.941f, 1e-3);
    EXPECT_NEAR(BeamValue(4, 91), 17.059f, 1e-3);
}

// A 9000 wall (wall 3) on storey 1 above a storey-0 line of two piers
// (walls 1 and 2) beside a 900 door (wall beam 1).  Storey 1 has tau 0.1
// N/mm2 and y0 0.5: wall 3's 900,000 mm2 take Qw 90 kN and its bottom
// moment is 0.5 x 90 x 2.8 = 126 kN.m.  Beam 2 (off the frames, items 50 /
// 51 100 / 80, span 4 m) hands wall 3 a seismic axial force of 180 / 4 =
// 45 kN.
// - On a wall (its midpoint over the 6300 pier, wall below 2): every pier
//   under it takes its part by the length it has under wall 3, 1800 and
//   6300 of 8100: moments 28 and 98 kN.m, axial forces 10 and 35 kN; the
//   door beam, without moments or a standing wall, passes nothing.
// - On the door beam (piers 4000 and 4100, its midpoint over the door, no
//   wall below, beam below 1 with wall 3 standing 500 from its end 1): the
//   beam alone carries it.  F = 2.0 + 0.5 = 2.5, H = 2.05 + 0.4 = 2.45 m;
//   126 x 2.45 / 4.95 = 62.364 and 126 x 2.5 / 4.95 = 63.636 kN.m on its
//   parts, J = 62.364 / 2.5 = 24.945 and K = 63.636 / 2.45 = 25.974 kN the
//   piers' axial forces; the piers take no moment from above and none of
//   wall 3's axial force.
TEST_F(StressCalcTest, AWallOverADoorSplitWallSharesItsMomentAndAxialForceOnlyWhenOnAWall) {
    const struct {
        const char* name;
        int pier1, pier2, below;
        float above1, above2, n1, n2;
    } cases[] = {
        {"on the 6300 pier", 1800, 6300, 2, 28.0f, 98.0f, 10.0f, 35.0f},
        {"on the door beam", 4000, 4100, 0, 0.0f, 0.0f, -24.945f, 25.974f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearModel();
        JikuKaiNum = {1, 1, 2};
        KaiLevel.fill(600);
        Records(3, 2);
        FrameNo[0] = 1;
        Level(0, 1, {WallSeg(1, c.pier1), BeamSeg(1, 900), WallSeg(2, c.pier2)});
        Level(0, 2, {WallSeg(3, 9000)});
        Wall(1, c.pier1, 180.0f * static_cast<float>(c.pier1));
        Wall(2, c.pier2, 180.0f * static_cast<float>(c.pier2));
        Wall(3, 9000, 900000);
        WallColItem(3, 4) = c.below;
        WallColItem(3, 14) = c.below == 0 ? 1 : 0;
        for (int row : {1, 2}) {
            SetRow(row, 27, 1000000);
            SetRow(row, 28, 1000000);
            SetRow(row, 42, 100);
        }
        SetRow(1, 41, 100);
        SetRow(2, 27, 900000);
        SetRow(2, 41, 90); // tau 90,000 / 900,000 = 0.1 on storey 1
        WallBeamItem(1, 2) = 900;
        WallBeamItem(1, 7) = 1;
        WallBeamItem(1, 8) = 2;
        WallBeamItem(1, 15) = 900;
        if (c.below == 0) {
            WallBeamItem(1, 23) = 3;
            WallBeamItem(1, 24) = 500;
        }
        WallBeamItem(2, 8) = 3;
        WallBeamItem(2, 15) = 4000;
        SetBeamR(2, 50, 100);
        SetBeamR(2, 51, 80);
        ASSERT_EQ(calc.CalcStr(), 1);
        ASSERT_NEAR(WallValue(3, 28), 126.0f, 1e-3);
        ASSERT_NEAR(WallValue(3, 30), 45.0f, 1e-3);
        EXPECT_NEAR(WallValue(1, 31), c.above1, 1e-3);
        EXPECT_NEAR(WallValue(2, 31), c.above2, 1e-3);
        EXPECT_NEAR(WallValue(1, 30), c.n1, 1e-3);
        EXPECT_NEAR(WallValue(2, 30), c.n2, 1e-3);
        if (c.below > 0) {
            // Nothing is lost or added on the way down.
            EXPECT_NEAR(WallValue(1, 31) + WallValue(2, 31), WallValue(3, 28), 1e-3);
            EXPECT_NEAR(WallValue(1, 30) + WallValue(2, 30), WallValue(3, 30), 1e-3);
        } else {
            EXPECT_NEAR(BeamValue(1, 90), 62.364f, 1e-3);
            EXPECT_NEAR(BeamValue(1, 91), 63.636f, 1e-3);
        }
    }
}

TEST_F(StressCalcTest, BadCrossReferencesAreIgnored) {
    FrameNo[0] = 1;
    Level(0, 1, {BeamSeg(99), WallSeg(1), WallSeg(-3), BeamSeg(2)});
    Wall(1, 2000, 360000);
    WallColItem(1, 4) = 42; // a wall below beyond the records
    SetRow(1, 27, 360000);
    SetRow(1, 28, 1000000);
    SetBeamR(2, 41, 1);
    WallBeamItem(2, 7) = -5;
    WallBeamItem(2, 8) = 77;
    WallBeamItem(2, 15) = 4000;
    WallBeamItem(2, 23) = 500; // a standing wall beyond the records
    ASSERT_EQ(calc.CalcStr(), 1);
    EXPECT_GT(WallValue(1, 27), 0.0f);
    EXPECT_EQ(BeamValue(2, 50), 0.0f); // the wall before it is no record
}

// The storey of the torsion check: X walls of 360,000 mm2 at (1000, 0)
// with N 100 kN and of 1,080,000 mm2 at (3000, 4000) with N 300 kN; Y walls
// of 720,000 mm2 at (0, 2000) and (6000, 2000) with N 200 kN each.
class TorsionCheckTest : public StressCalcTest {
protected:
    void SetUp() override {
        StressCalcTest::SetUp();
        for (int f = 0; f < 4; ++f) {
            FrameNo[static_cast<std::size_t>(f)] = 1;
            Level(f, 1, {WallSeg(f + 1)});
        }
        SetRow(1, 27, 1440000);
        SetRow(1, 28, 1440000);
        Place(1, 360000, 1000, 0, 100);
        Place(2, 1080000, 3000, 4000, 300);
        Place(3, 720000, 0, 2000, 200);
        Place(4, 720000, 6000, 2000, 200);
        MatOpt[kMatEccentricity] = 1;
    }
    static void Place(int w, float A, float x, float y, float N) {
        SetWallR(w, 37, A);
        SetWallR(w, 24, x);
        SetWallR(w, 25, y);
        SetWallR(w, 22, N);
    }
};

TEST_F(TorsionCheckTest, OneStoreyByHand) {
    // A beam between the first X and the first Y wall; wall 5 stands on
    // wall 1 (its factor set by hand), wall 8 is beyond the storey walls.
    WallBeamItem(1, 7) = 1;
    WallBeamItem(1, 8) = 3;
    WallBeamItem(2, 7) = 1;
    WallBeamItem(2, 8) = 3;
    nWallColMain = 7;
    WallColItem(8, 4) = 1;
    SetWallR(8, 38, 5.0f);
    ASSERT_EQ(calc.CalcNejire(), 1);
    EXPECT_NEAR(FloorResult(1, 36), 2750.0f, 1e-3); // 2,200,000 / 800
    EXPECT_NEAR(FloorResult(1, 37), 2500.0f, 1e-3); // 2,000,000 / 800
    EXPECT_NEAR(FloorResult(1, 38), 3000.0f, 1e-3); // 720,000 x 6000 / 1,440,000
    EXPECT_NEAR(FloorResult(1, 39), 3000.0f, 1e-3); // 1,080,000 x 4000 / 1,440,000
    // Kr = 2 x 720,000 x 3000^2 + 360,000 x 3000^2 + 1,080,000 x 1000^2.
    EXPECT_NEAR(FloorResult(1, 43) / 1e13f, 1.728f, 1e-5);
    EXPECT_NEAR(FloorResult(1, 44), 3464.1f, 0.05); // sqrt(1.2e7)
    EXPECT_NEAR(FloorResult(1, 45), 3464.1f, 0.05);
    EXPECT_NEAR(FloorResult(1, 46), 0.1443f, 5e-5); // 500 / 3464.1
    EXPECT_NEAR(FloorResult(1, 47), 0.0722f, 5e-5); // 250 / 3464.1
    // 1 + 1,440,000 x 500 / 1.728e13 x 3000 and so on.
    const float alpha[] = {1.125f, 0.958333f, 1.0625f, 0.9375f};
    for (int w = 1; w <= 4; ++w) EXPECT_NEAR(WallValue(w, 38), alpha[w - 1], 1e-5) << w;
    EXPECT_NEAR(BeamValue(1, 44), 1.09375f, 1e-5);

    // Wall 5 on wall 1 joins the mean; wall 8 does not.
    WallColItem(5, 4) = 1;
    SetWallR(5, 38, 1.2f);
    ASSERT_EQ(calc.CalcNejire(), 1);
    EXPECT_NEAR(BeamValue(1, 44), (1.125f + 1.0625f + 1.2f) / 3.0f, 1e-5);

    // Without the correction every factor is 1.
    MatOpt[kMatEccentricity] = 0;
    ASSERT_EQ(calc.CalcNejire(), 1);
    for (int w = 1; w <= 4; ++w) EXPECT_EQ(WallValue(w, 38), 1.0f);
    EXPECT_EQ(BeamValue(1, 44), 1.0f);
    EXPECT_NEAR(FloorResult(1, 46), 0.1443f, 5e-5);
}

TEST_F(TorsionCheckTest, SymmetricStoreyGivesExactlyOne) {
    Place(1, 720000, 3000, 0, 200);
    Place(2, 720000, 3000, 4000, 200);
    ASSERT_EQ(calc.CalcNejire(), 1);
    EXPECT_EQ(FloorResult(1, 46), 0.0f);
    EXPECT_EQ(FloorResult(1, 47), 0.0f);
    for (int w = 1; w <= 4; ++w) EXPECT_EQ(WallValue(w, 38), 1.0f) << w;
}

TEST_F(TorsionCheckTest, MissingAreasLeaveRatiosNotComputedAndFactorsOfOne) {
    // Storey 0 without Y walls; storey 1 without any wall.
    JikuKaiNum = {1, 1, 2};
    Level(2, 1, {});
    Level(3, 1, {});
    SetRow(1, 28, 0);
    Place(2, 1080000, 3000, 4000, 100); // gy 2000, ly 3000
    ASSERT_EQ(calc.CalcNejire(), 1);
    for (int row : {1, 2})
        for (int i = 36; i <= 47; ++i) EXPECT_TRUE(std::isfinite(FloorResult(row, i))) << row << " " << i;
    EXPECT_EQ(FloorResult(1, 38), 0.0f);  // no lx
    EXPECT_EQ(FloorResult(1, 45), -1.0f); // no rey
    EXPECT_EQ(FloorResult(1, 47), -1.0f); // nor Rey
    EXPECT_GT(FloorResult(1, 46), 0.0f);  // X still has its walls
    for (int i = 36; i <= 43; ++i) EXPECT_EQ(FloorResult(2, i), 0.0f) << i;
    for (int i = 44; i <= 47; ++i) EXPECT_EQ(FloorResult(2, i), -1.0f) << i;
    // 1 + 1,440,000 x 1000 / 4.32e12 x 3000.
    EXPECT_NEAR(WallValue(1, 38), 2.0f, 1e-5);
}

// Runs of the box building through the run control with every stage.
class StressRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearModel();
        strWorkBase = QDir(kvtest::TempRoot()).filePath(QStringLiteral("KVE217"));
        bRsltPre = false;
        nModPre = 0;
        bMergeMsg = bMakeEcho = false;
        kvw2test::BoxBuilding();
        nCalcOpt = 1;
        MatOpt[kMatEccentricity] = 1;
    }
    void TearDown() override {
        ClearModel();
        nCalcOpt = 0;
    }
    void Run(int calcStat) {
        TTheCalc calc(sink, stages);
        calc.CalcStat = calcStat;
        calc.CalcControl();
        fatal = calc.bFatalErr;
        doneStr = calc.bDoneStr;
    }
    static bool Listed(int code) {
        for (int i = 1; i <= nMsg; ++i)
            if (MsgList[static_cast<std::size_t>(i)][0] == code) return true;
        return false;
    }

    TStrSink sink;
    TCalcStages stages;
    bool fatal = false, doneStr = false;
};

TEST_F(StressRunTest, BoxBuildingAtLevelOne) {
    Run(0);
    ASSERT_FALSE(fatal);
    ASSERT_TRUE(doneStr);
    EXPECT_EQ(SnowOpt[kSnowCaseDone], 0);
    for (int row : {1, 2}) {
        for (int i = 31; i <= 47; ++i) EXPECT_TRUE(std::isfinite(FloorResult(row, i))) << row << " " << i;
        EXPECT_GT(FloorResult(row, 43), 0.0f);
        // The walls of each direction share the whole design shear.
        double q[2] = {0, 0};
        for (int f = 0; f < 4; ++f)
            WalkSegments(f, row, [&](const TSeg& s) {
                if (s.kind == 1) q[f < 2 ? 0 : 1] += WallValue(s.wall, 27);
                return false;
            });
        EXPECT_NEAR(q[0], FloorResult(row, 41), 0.01) << row;
        EXPECT_NEAR(q[1], FloorResult(row, 42), 0.01) << row;
    }
    // The door on Y1 moves storey 0's centre of rigidity towards Y2.
    EXPECT_GT(FloorResult(1, 39), 2000.0f);
    EXPECT_GT(FloorResult(1, 46), 0.0f);
    for (int w = 1; w <= nWallColMain; ++w)
        EXPECT_TRUE(std::isfinite(WallValue(w, 38)) && WallValue(w, 38) > 0) << w;
    for (int b = 1; b <= nWallBeam; ++b)
        for (int i : {44, 50, 51, 52, 53, 54}) EXPECT_TRUE(std::isfinite(BeamValue(b, i))) << b << " " << i;
    // The level stops before the section stage, and the last line says so.
    ASSERT_FALSE(sink.lines.isEmpty());
    EXPECT_EQ(sink.lines.last().toStdString(), "ユーザー指定により、断面計算は行いません。");
}

TEST_F(StressRunTest, ZeroDesignShearLeavesOnlyTheSeismicResultsNotComputed) {
    // Snow on floor 1 (its own floor-load entry S2, 20 N/m2 per cm x 100 cm)
    // and continuous footings: the snow and foundation cases take part.
    SnowOpt = {1, 20, 100, 0, 0, 0};
    SlabName.append(QStringLiteral("S2;1"));
    SlabList[1] = SlabList[0];
    SlabList[1].Snow = 1;
    nSlabList = 1;
    LoadFloor(1, 1);
    SlabInfo[static_cast<std::size_t>(NodeInfo[0][0][kNodeFraming])].Slab[0] = 1;
    WriteFloorFile(1);
    LoadFloor(0, 1);
    BetaOpt[kBetaKind] = 1;

    // The run with its seismic force: what does not depend on it.
    Run(0);
    ASSERT_TRUE(doneStr);
    ASSERT_GE(nWallBeam, 1);
    ASSERT_GE(nWallColMain, 1);
    // The design sets: long-term 45..49 on every beam, snow 60..64 on the
    // beams that carry snow (item 18), foundation 70..74 on the foundation
    // beams (item 19).
    const auto takesPart = [](int b, int set) {
        return set == 45 || (set == 60 && WallBeamItem(b, 18) == 1) || (set == 70 && WallBeamItem(b, 19) == 1);
    };
    std::vector<float> longTerm, torsion, alpha, sets;
    double snowSum = 0, baseSum = 0;
    int snowBeams = 0, baseBeams = 0;
    for (int b = 1; b <= nWallBeam; ++b) {
        for (int i = 45; i <= 49; ++i) longTerm.push_back(BeamValue(b, i));
        for (int set : {60, 70}) {
            if (!takesPart(b, set)) continue;
            (set == 60 ? snowBeams : baseBeams) += 1;
            for (int i = set; i < set + 5; ++i) {
                sets.push_back(BeamValue(b, i));
                (set == 60 ? snowSum : baseSum) += std::fabs(BeamValue(b, i));
            }
        }
    }
    ASSERT_EQ(SnowOpt[kSnowCaseDone], 1);
    ASSERT_EQ(BetaOpt[kBetaCaseDone], 1);
    ASSERT_GE(snowBeams, 1);
    ASSERT_GE(baseBeams, 1);
    ASSERT_GT(snowSum, 0.0);
    ASSERT_GT(baseSum, 0.0);
    // The torsion items: centres 36..39, Kr 43, radii 44, 45, ratios 46, 47.
    const int torsionItems[] = {36, 37, 38, 39, 43, 44, 45, 46, 47};
    for (int row : {1, 2})
        for (int i : torsionItems) torsion.push_back(FloorResult(row, i));
    for (int w = 1; w <= nWallColMain; ++w) alpha.push_back(WallValue(w, 38));
    ASSERT_GT(std::fabs(longTerm[0]) + std::fabs(longTerm[1]), 0.0f);

    // Ci entered per storey, 0 on storey 1: message 206 (a warning), every
    // design shear 0.  From the start and from the stress stage alike the
    // long-term, snow and foundation sets and the torsion values come out
    // as before, every seismic result is -1 (not computed), and the run
    // ends with the line of its level (1: no section stage).
    GlobalOpt[kOptSeismicForce] = 1;
    KaiLoad[0][kLoadCiX] = KaiLoad[0][kLoadCiY] = 200;
    for (int calcStat : {0, 1}) {
        SCOPED_TRACE(calcStat);
        sink.lines.clear();
        SnowOpt[kSnowCaseDone] = BetaOpt[kBetaCaseDone] = 0;
        Run(calcStat);
        EXPECT_FALSE(fatal);
        EXPECT_TRUE(doneStr);
        EXPECT_TRUE(Listed(206));
        ASSERT_FALSE(sink.lines.isEmpty());
        EXPECT_EQ(sink.lines.last().toStdString(), "ユーザー指定により、断面計算は行いません。");
        EXPECT_FALSE(sink.lines.contains(QStringLiteral("設計用地震力が0のため応力計算は行いません。")));
        EXPECT_FALSE(HasDesignShears());
        EXPECT_EQ(SnowOpt[kSnowCaseDone], 1);
        EXPECT_EQ(BetaOpt[kBetaCaseDone], 1);
        std::size_t k = 0, m = 0;
        for (int b = 1; b <= nWallBeam; ++b) {
            for (int i = 45; i <= 49; ++i) EXPECT_FLOAT_EQ(BeamValue(b, i), longTerm[k++]) << b << " " << i;
            for (int set : {60, 70}) {
                if (!takesPart(b, set)) continue;
                for (int i = set; i < set + 5; ++i) {
                    ASSERT_LT(m, sets.size());
                    EXPECT_FLOAT_EQ(BeamValue(b, i), sets[m++]) << b << " " << i;
                }
            }
            for (int i : {50, 51, 52, 53, 54, 90, 91, 92, 93}) EXPECT_EQ(BeamValue(b, i), -1.0f) << b << " " << i;
        }
        EXPECT_EQ(m, sets.size());
        k = 0;
        for (int row : {1, 2}) {
            for (int i : torsionItems) EXPECT_FLOAT_EQ(FloorResult(row, i), torsion[k++]) << row << " " << i;
            EXPECT_EQ(FloorResult(row, 31), -1.0f) << row; // mean shear stress X
            EXPECT_EQ(FloorResult(row, 32), -1.0f) << row; // and Y
            EXPECT_FLOAT_EQ(FloorResult(row, 33), 0.5f) << row;
        }
        for (int w = 1; w <= nWallColMain; ++w) {
            EXPECT_FLOAT_EQ(WallValue(w, 38), alpha[static_cast<std::size_t>(w - 1)]) << w;
            EXPECT_GT(WallValue(w, 23), 0.0f) << w; // the clear height is geometry
            for (int i = 27; i <= 31; ++i) EXPECT_EQ(WallValue(w, i), -1.0f) << w << " " << i;
        }
    }
}

TEST_F(StressRunTest, ZeroDesignShearRunsNoSectionDesign) {
    // Walls and wall beams are designed for their seismic stresses: with
    // none the section stage does not start, from the start or on its own,
    // and the last line names the section stage (the stress stage ran).
    struct TCountingStages : TCalcStages {
        bool CalcMat(TTheCalc&) override {
            ++runs;
            return true;
        }
        int runs = 0;
    } counting;
    GlobalOpt[kOptSeismicForce] = 1;
    KaiLoad[0][kLoadCiX] = KaiLoad[0][kLoadCiY] = 200;
    nCalcOpt = 3;
    for (int calcStat : {0, 2}) {
        SCOPED_TRACE(calcStat);
        sink.lines.clear();
        TTheCalc calc(sink, counting);
        calc.CalcStat = calcStat;
        calc.CalcControl();
        EXPECT_FALSE(calc.bFatalErr);
        EXPECT_FALSE(calc.bDoneMat);
        EXPECT_TRUE(calc.bNoSeismicForce);
        EXPECT_EQ(counting.runs, 0);
        EXPECT_EQ(calc.bDoneStr, calcStat == 0);
        ASSERT_FALSE(sink.lines.isEmpty());
        EXPECT_EQ(sink.lines.last().toStdString(), "設計用地震力が0のため断面計算は行いません。");
    }
    // With its seismic force the section stage runs.
    GlobalOpt[kOptSeismicForce] = 0;
    TTheCalc calc(sink, counting);
    calc.CalcStat = 0;
    calc.CalcControl();
    EXPECT_EQ(counting.runs, 1);
}

} // namespace
