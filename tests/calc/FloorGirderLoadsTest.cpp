// Loads of the floor pass onto the girders of a span side: load terms of
// the carrying segment, node loads and node weights, sub-beam supports and
// the snow load of a roof, against hand calculations.
#include "CalcDoubles.h"
#include "calc/TheCalc.h"
#include "model/Globals.h"
#include "support/Fixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace kv6;

namespace {

class FloorGirderLoadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        kvtest::FreshModel();
        WorkBeam.assign(10, WorkForBeam{});
        for (auto& b : BeamInfo) b.fill(0);
        calc.Load().NodeLoadArray.assign(30, {0.0f, 0.0f});
        calc.Load().NodeELoadArray.assign(30, 0.0f);
        calc.Load().TempLb.assign(10, {});
        calc.Load().BeamDisp.assign(10, 0.0);
        // Side 0: three segments of 600 cm, girder rows 1..3, nodes 11..13
        // at their starts, corners 11, 14, 21, 24.
        calc.Load().FloorLoadPass().MainBeamNum = {3, -1, -1, -1};
        calc.Load().FloorLoadPass().MainNodeNum = {2, -1, -1, -1};
        for (int k = 1; k <= 3; ++k) {
            calc.Load().FloorLoadPass().MainBeamID[0][k] = static_cast<int16_t>(k);
            calc.Load().FloorLoadPass().MainBeamNodeID[0][k] = static_cast<int16_t>(10 + k);
            calc.Load().FloorLoadPass().MainBeamLen[0][k] = 600.0f;
        }
        for (int p = 0; p <= 3; ++p)
            calc.Load().FloorLoadPass().MainNodePos[0][p] = {600.0f * static_cast<float>(p), 0.0f};
        calc.Load().FloorLoadPass().MainNodeID = {11, 14, 21, 24};
    }
    const std::array<float, 17>& R(int row) const { return WorkBeam[row].Rslt; }
    bool Untouched(int row) const {
        for (float v : WorkBeam[row].Rslt)
            if (v != 0.0f) return false;
        return true;
    }
    kvtest::TRecordingSink sink;
    kvtest::TStagesDouble stages;
    TTheCalc calc{sink, stages};
};

// P = 1000 N on a 600 cm segment, a from its left end, b = L - a:
// CL = -P a b^2 / L^2, CR = P a^2 b / L^2 (N.cm / 100000 -> kN.m), QL =
// P b / L, QR = P a / L (N / 1000 -> kN), M0 the simple-beam moment at L/2.
TEST_F(FloorGirderLoadsTest, PointLoadTermsOnTheCarryingSegment) {
    struct Case {
        float a, CL, CR, M0, QL, QR;
    };
    const Case cases[] = {
        // a = L/2: M0 = P L / 4 = 1000 * 600 / 4 = 150000 N.cm.
        {300.0f, -0.75f, 0.75f, 1.5f, 0.5f, 0.5f},
        // a = 0.6 L: QL = 400 N, M0 = L QL / 2 = 120000 N.cm;
        // CL = -1000 * 360 * 240^2 / 600^2 = -57600, CR = 86400.
        {360.0f, -0.576f, 0.864f, 1.2f, 0.4f, 0.6f},
    };
    for (const Case& c : cases) {
        SetUp();
        calc.Load().FloorLoadPass().CalcMainBeam1(0, 3, 600.0f + c.a, 1000.0f, 0); // on segment 2
        EXPECT_NEAR(R(2)[5], c.CL, 1e-5) << c.a;
        EXPECT_NEAR(R(2)[6], c.CR, 1e-5) << c.a;
        EXPECT_NEAR(R(2)[7], c.M0, 1e-5) << c.a;
        EXPECT_NEAR(R(2)[8], c.QL, 1e-6) << c.a;
        EXPECT_NEAR(R(2)[9], c.QR, 1e-6) << c.a;
        EXPECT_TRUE(Untouched(1) && Untouched(3));
        EXPECT_EQ(R(2)[16], 0.0f); // a slab load is no support
    }
}

TEST_F(FloorGirderLoadsTest, SlabLoadOnAnInnerNodeIsHalvedBetweenTheSegments) {
    calc.Load().FloorLoadPass().CalcMainBeam1(0, 3, 600.0f, 1000.0f, 0);
    EXPECT_FLOAT_EQ(R(1)[9], 0.5f);
    EXPECT_FLOAT_EQ(R(2)[8], 0.5f);
    EXPECT_EQ(R(1)[8], 0.0f);
    EXPECT_EQ(R(2)[9], 0.0f);
    EXPECT_TRUE(Untouched(3));
    EXPECT_EQ(calc.Load().NodeLoadArray[12][1], 0.0f);
}

TEST_F(FloorGirderLoadsTest, SubBeamReactionOnAnInnerNodeIsANodeLoadOnly) {
    calc.Load().FloorLoadPass().CalcMainBeam1(0, 3, 1200.0f, 2500.0f, 1);
    EXPECT_FLOAT_EQ(calc.Load().NodeLoadArray[13][1], 2.5f);
    for (int row = 1; row <= 3; ++row) EXPECT_TRUE(Untouched(row)) << row;
    for (const auto& lb : calc.Load().TempLb) EXPECT_EQ(lb[0], 0);
}

TEST_F(FloorGirderLoadsTest, LoadsAtTheEndsOfTheSideAddNothing) {
    for (int nStat = 0; nStat <= 1; ++nStat)
        for (float dist : {0.0f, 1800.0f, 2000.0f}) {
            calc.Load().FloorLoadPass().CalcMainBeam1(0, 3, dist, 1000.0f, nStat);
            calc.Load().FloorLoadPass().CalcNodeELoad(0, 3, dist, 1000.0f, nStat);
        }
    for (int row = 1; row <= 3; ++row) EXPECT_TRUE(Untouched(row)) << row;
    for (int n = 0; n < 30; ++n) {
        EXPECT_EQ(calc.Load().NodeLoadArray[n][1], 0.0f) << n;
        EXPECT_EQ(calc.Load().NodeELoadArray[n], 0.0f) << n;
    }
}

// A sub-beam reaction inside a segment is a load and a support: at 150 of
// 600 cm, e = 0.25: left 150, right 450, left half 300 - 150, right half 300.
TEST_F(FloorGirderLoadsTest, SubBeamReactionInsideASegmentRecordsASupport) {
    calc.Load().FloorLoadPass().CalcMainBeam1(0, 3, 150.0f, 1000.0f, 1);
    EXPECT_FLOAT_EQ(R(1)[8], 0.75f);
    EXPECT_FLOAT_EQ(R(1)[11], 150.0f);
    EXPECT_FLOAT_EQ(R(1)[12], 450.0f);
    EXPECT_FLOAT_EQ(R(1)[13], 150.0f);
    EXPECT_FLOAT_EQ(R(1)[14], 300.0f);
    EXPECT_FLOAT_EQ(R(1)[16], 1.1f);
    EXPECT_EQ(calc.Load().TempLb[1][0], 1);
    EXPECT_EQ(calc.Load().TempLb[1][1], 150);
}

TEST_F(FloorGirderLoadsTest, SupportsCloserThan10cmAreRecordedOnce) {
    calc.Load().FloorLoadPass().CalcMainBeamLb(2, 600.0f, 300.0f);
    // At mid-span: item 15 = 1.1, both half distances stay L/2.
    EXPECT_FLOAT_EQ(R(2)[15], 1.1f);
    EXPECT_FLOAT_EQ(R(2)[13], 300.0f);
    EXPECT_FLOAT_EQ(R(2)[14], 300.0f);
    calc.Load().FloorLoadPass().CalcMainBeamLb(2, 600.0f, 305.4f); // 305: within 10 of 300
    EXPECT_EQ(calc.Load().TempLb[2][0], 1);
    calc.Load().FloorLoadPass().CalcMainBeamLb(2, 600.0f, 310.0f); // exactly 10 away
    EXPECT_EQ(calc.Load().TempLb[2][0], 2);
    EXPECT_EQ(calc.Load().TempLb[2][1], 300);
    EXPECT_EQ(calc.Load().TempLb[2][2], 310);
    EXPECT_NEAR(R(2)[16], 3.3f, 1e-5);
    EXPECT_FLOAT_EQ(R(2)[11], 300.0f);
    EXPECT_FLOAT_EQ(R(2)[12], 290.0f);
    // 305.4 lies within 1 % of mid-span; 310 is in the right half: 310 - 300.
    EXPECT_FLOAT_EQ(R(2)[14], 10.0f);
}

TEST_F(FloorGirderLoadsTest, SupportPositionsAreBoundedAt20) {
    for (int i = 0; i < 25; ++i)
        calc.Load().FloorLoadPass().CalcMainBeamLb(1, 600.0f, 20.0f * static_cast<float>(i + 1));
    EXPECT_EQ(calc.Load().TempLb[1][0], 20);
    EXPECT_EQ(calc.Load().TempLb[1][20], 400);
}

// Deflection term of P at mid-span: EI delta = P L^3 / 48 = 1 * 6^3 / 48.
TEST_F(FloorGirderLoadsTest, DeflectionTermOfAPointLoad) {
    BeamInfo[2][kBeamNumber] = 7;
    calc.Load().CalcDisp = 1;
    calc.Load().FloorLoadPass().CalcMainBeam1(0, 3, 900.0f, 1000.0f, 0);
    EXPECT_NEAR(calc.Load().BeamDisp[7], 4.5, 1e-6);
}

// Node weights: W = P / 1000 split W (L - a) / L and W a / L; on a node the
// whole W; after the last segment the side's corner 1.
TEST_F(FloorGirderLoadsTest, NodeWeightShares) {
    calc.Load().FloorLoadPass().CalcNodeELoad(0, 3, 150.0f, 1000.0f, 0);
    EXPECT_FLOAT_EQ(calc.Load().NodeELoadArray[11], 0.75f);
    EXPECT_FLOAT_EQ(calc.Load().NodeELoadArray[12], 0.25f);
    calc.Load().FloorLoadPass().CalcNodeELoad(0, 3, 600.0f, 2000.0f, 0);
    EXPECT_FLOAT_EQ(calc.Load().NodeELoadArray[12], 2.25f);
    calc.Load().FloorLoadPass().CalcNodeELoad(0, 3, 1500.0f, 1000.0f, 1);
    EXPECT_FLOAT_EQ(calc.Load().NodeELoadArray[13], 0.5f);
    EXPECT_FLOAT_EQ(calc.Load().NodeELoadArray[14], 0.5f);
}

// Loads placed where a line crosses the side: x = 900 meets segment 2 at
// a = 300; a sub-beam line at x = 1200 ends on the node after segment 2.
TEST_F(FloorGirderLoadsTest, LoadsWhereALineMeetsTheSide) {
    calc.Load().FloorLoadPass().CalcMainBeam1Ex(0, 900.0f, 300.0f, 900.0f, -300.0f, 1000.0f, 0);
    EXPECT_FLOAT_EQ(R(2)[8], 0.5f);
    EXPECT_FLOAT_EQ(R(2)[7], 1.5f);
    calc.Load().FloorLoadPass().CalcMainBeam1Ex(0, 1200.0f, 300.0f, 1200.0f, -300.0f, 1000.0f, 1);
    EXPECT_FLOAT_EQ(calc.Load().NodeLoadArray[13][1], 1.0f);
    EXPECT_EQ(R(2)[16], 0.0f);
    calc.Load().FloorLoadPass().CalcNodeELoadEx(0, 3, 900.0f, 300.0f, 900.0f, -300.0f, 1000.0f, 0);
    EXPECT_FLOAT_EQ(calc.Load().NodeELoadArray[12], 0.5f);
    EXPECT_FLOAT_EQ(calc.Load().NodeELoadArray[13], 0.5f);
    // A line that misses the side.
    calc.Load().FloorLoadPass().CalcMainBeam1Ex(0, 2500.0f, 300.0f, 2500.0f, -300.0f, 1000.0f, 0);
    EXPECT_TRUE(Untouched(3));
}

TEST_F(FloorGirderLoadsTest, SearchPosOnBeamFindsTheSegment) {
    float x = 0, y = 0;
    int k = 0;
    calc.Load().FloorLoadPass().SearchPosOnBeam(0, 1500.0f, 100.0f, 1500.0f, 200.0f, x, y, k);
    EXPECT_EQ(k, 3);
    EXPECT_FLOAT_EQ(x, 1500.0f);
    EXPECT_FLOAT_EQ(y, 0.0f);
    calc.Load().FloorLoadPass().SearchPosOnBeam(1, 1500.0f, 100.0f, 1500.0f, 200.0f, x, y,
                                         k); // side without girders
    EXPECT_EQ(k, -1);
}

// Snow: depth 20 cm x 100 N/m2 per cm = 2000 N/m2; with the roof shape
// factor sqrt(cos(1.5 a)): 30 deg -> 2000 * sqrt(cos 45 deg) = 1681.79.
TEST_F(FloorGirderLoadsTest, SnowLoadOfARoof) {
    SnowOpt = {1, 20, 100, 1, 0, 0};
    const float deg = static_cast<float>(std::numbers::pi / 180.0);
    float s = 0;
    calc.Load().CalcSnowLoad(0.0f, s);
    EXPECT_FLOAT_EQ(s, 2000.0f);
    calc.Load().CalcSnowLoad(30.0f * deg, s);
    EXPECT_NEAR(s, 1681.79f, 0.05f);
    calc.Load().CalcSnowLoad(61.0f * deg, s);
    EXPECT_EQ(s, 0.0f);
    SnowOpt[kSnowRoofSlope] = 0;
    calc.Load().CalcSnowLoad(30.0f * deg, s);
    EXPECT_FLOAT_EQ(s, 2000.0f);
}

// A roof of exactly 60 degrees, however the slope was reached, holds no snow,
// and the slopes beside it give finite loads.
TEST_F(FloorGirderLoadsTest, SnowLoadNearSixtyDegrees) {
    SnowOpt = {1, 20, 100, 1, 0, 0};
    const double third = std::numbers::pi / 3.0;
    struct Case {
        const char* how;
        float rad;
    };
    const Case sixty[] = {
        {"pi/3", static_cast<float>(third)},
        {"atan", static_cast<float>(std::atan(std::sqrt(3.0)))},
        {"atan2", static_cast<float>(std::atan2(18817.0, 10864.0))},
        {"acos", static_cast<float>(std::acos(0.5))},
        {"float atan2", std::atan2(18817.0f, 10864.0f)},
    };
    for (const Case& c : sixty) {
        float s = -1.0f;
        calc.Load().CalcSnowLoad(c.rad, s);
        EXPECT_EQ(s, 0.0f) << c.how;
        calc.Load().CalcSnowLoad(-c.rad, s);
        EXPECT_EQ(s, 0.0f) << c.how << " (negative slope)";
    }
    float below = -1.0f, above = -1.0f;
    calc.Load().CalcSnowLoad(static_cast<float>(59.99 * std::numbers::pi / 180.0), below);
    calc.Load().CalcSnowLoad(static_cast<float>(60.01 * std::numbers::pi / 180.0), above);
    EXPECT_TRUE(std::isfinite(below));
    EXPECT_GT(below, 0.0f);
    EXPECT_LT(below, 100.0f); // sqrt(cos(89.985 deg)) x 2000 = 32 N/m2
    EXPECT_EQ(above, 0.0f);
}

} // namespace
