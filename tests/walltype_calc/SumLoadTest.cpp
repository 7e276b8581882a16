// Load summation through the wall beams and walls on small record sets.
#include "walltype/calc/LoadItems.h"
#include "walltype/calc/TheCalc.h"

#include "walltype/core/Frames.h"
#include "walltype/core/ZelEditW0.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

using namespace kvw2;

namespace {

class TSumSink : public kv::TCalcSink {
public:
    void ShowMessage(const QString&, int) override {}
    void ProcessEvents() override {}
};

void SetBeamF(int beam, int item, float v) {
    std::memcpy(&WallBeamItem(beam, item), &v, 4);
}
void SetWallF(int wall, int item, float v) {
    std::memcpy(&WallColItem(wall, item), &v, 4);
}

class SumLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        JikuKaiNum = {0, 0, 2};
        for (auto& frame : FrameSeg)
            for (auto& s : frame) s.clear();
        nWallBeam = 3;
        nWallCol = 4;
        WallBeamData.assign(4, TWallBeam{});
        WallColData.assign(5, TWallCol{});
    }
    void TearDown() override {
        for (auto& s : FrameSeg[0]) s.clear();
        nWallBeam = nWallCol = 0;
        WallBeamData.clear();
        WallColData.clear();
    }
    // Frame 0, level `level`: one bearing-wall segment per wall given.
    static void WallsOnLevel(int level, std::initializer_list<int> walls) {
        auto& s = FrameSeg[0][static_cast<std::size_t>(level)];
        s.assign(1, static_cast<int32_t>(walls.size()));
        for (int w : walls) s.insert(s.end(), {1000, 1, 180, w, 0, 0});
    }

    TSumSink sink;
    TCalcStages stages;
    TTheCalc calc{sink, stages};
};

TEST_F(SumLoadTest, CantileverOntoItsSupportedEndAndItsWall) {
    WallBeamItem(1, 2) = 2000;
    WallBeamItem(1, 4) = 1; // supported at end 1 only
    WallBeamItem(1, 7) = 1;
    SetBeamF(1, 30, -5);
    SetBeamF(1, 32, 4);
    SetBeamF(1, 33, 3);
    SetBeamF(1, 34, 10);
    // Kind 2, mirrored, on its end-2 substitute support wall 2.
    WallBeamItem(2, 2) = 1500;
    WallBeamItem(2, 4) = 2;
    WallBeamItem(2, 10) = 2;
    SetBeamF(2, 30, 1);
    SetBeamF(2, 31, 2);
    SetBeamF(2, 33, 4);
    calc.CalcSumLoad(0);
    EXPECT_FLOAT_EQ(BeamValue(1, 30), -5.0f - 2.0f * 10.0f);
    EXPECT_FLOAT_EQ(BeamValue(1, 33), 13.0f);
    for (int item : {31, 32, 34}) EXPECT_EQ(BeamValue(1, item), 0.0f) << item;
    EXPECT_FLOAT_EQ(BeamValue(2, 31), 2.0f + 1.0f + 1.5f * 4.0f);
    EXPECT_FLOAT_EQ(BeamValue(2, 34), 4.0f);
    for (int item : {30, 32, 33}) EXPECT_EQ(BeamValue(2, item), 0.0f) << item;
    EXPECT_FLOAT_EQ(WallValue(1, 20), 13.0f);
    EXPECT_FLOAT_EQ(WallValue(2, 20), 4.0f);
    EXPECT_FLOAT_EQ(WallValue(1, 22), 13.0f);
}

TEST_F(SumLoadTest, BeamRestingOnAnotherPassesItsEndShear) {
    struct Case {
        const char* name;
        int at;       // position on beam 2 (mm)
        int length;   // length of beam 2 (mm)
        int support;  // the supporting beam of end 2
        int notPassed;
        std::array<float, 5> onBeam2;
    };
    // P = 10 kN; at 3000 of 6000: M = -/+ 10 x 3 x 9 / 36, Mc = 3 x 10 x 3/6.
    // At 4500: M1 = -10 x 4.5 x 2.25 / 36, M2 = 10 x 20.25 x 1.5 / 36,
    // Mc = 3 x 10 x 1.5 / 6 (the shorter side).
    const std::vector<Case> cases = {
        {"mid-span", 3000, 6000, 2, 0, {-7.5f, 7.5f, 15.0f, 5.0f, 5.0f}},
        {"beyond mid-span", 4500, 6000, 2, 0, {-2.8125f, 8.4375f, 7.5f, 2.5f, 7.5f}},
        {"marked not passed", 3000, 6000, 2, 1, {}},
        {"supporting beam of no length", 0, 0, 2, 0, {}},
        {"reference outside the records", 3000, 6000, 99, 0, {}},
    };
    for (const Case& c : cases) {
        SetUp();
        WallBeamItem(1, 2) = 2000;
        WallBeamItem(1, 12) = c.support;
        WallBeamItem(1, 14) = c.at;
        WallBeamItem(1, 22) = c.notPassed;
        SetBeamF(1, 34, 10);
        WallBeamItem(2, 2) = c.length;
        calc.CalcSumLoad(0);
        for (int i = 0; i < 5; ++i) {
            EXPECT_TRUE(std::isfinite(BeamValue(2, 30 + i))) << c.name;
            EXPECT_NEAR(BeamValue(2, 30 + i), c.onBeam2[static_cast<std::size_t>(i)], 1e-4) << c.name << " " << i;
        }
    }
}

TEST_F(SumLoadTest, WallLoadsCarriedDownAndWallsOnBeams) {
    // Level 2: wall 3 over wall 1, wall 4 standing on beam 1 (900 of 1800),
    // whose ends rest on walls 1 and 2 (level 1).
    WallsOnLevel(1, {1, 2});
    WallsOnLevel(2, {3, 4});
    WallColItem(3, 4) = 1;
    WallColItem(4, 14) = 1;
    SetWallF(3, 20, 30);
    SetWallF(4, 20, 40);
    WallBeamItem(1, 2) = 1800;
    WallBeamItem(1, 7) = 1;
    WallBeamItem(1, 8) = 2;
    WallBeamItem(1, 23) = 4;
    WallBeamItem(1, 24) = 900;
    calc.CalcSumLoad(0);
    EXPECT_FLOAT_EQ(WallValue(1, 21), 30.0f + 20.0f);
    EXPECT_FLOAT_EQ(WallValue(2, 21), 20.0f);
    EXPECT_FLOAT_EQ(WallValue(1, 22), 50.0f);
    EXPECT_FLOAT_EQ(WallValue(4, 22), 40.0f);
    // The standing wall onto its beam: P 40 at mid-span of 1.8 m.
    EXPECT_NEAR(BeamValue(1, 30), -40.0f * 0.9f * 0.81f / 3.24f, 1e-4);
    EXPECT_NEAR(BeamValue(1, 32), 0.9f * 20.0f, 1e-4);
    EXPECT_NEAR(BeamValue(1, 33), 20.0f, 1e-4);
    EXPECT_NEAR(BeamValue(1, 34), 20.0f, 1e-4);

    // Snow: only item 32 moves, and only marked beams take the standing wall,
    // with the wall's snow (7 kN at mid-span), never its long-term 30 kN.
    SetUp();
    WallsOnLevel(1, {1, 2});
    WallsOnLevel(2, {3});
    WallColItem(3, 4) = 1;
    SetWallF(3, 32, 7);
    SetWallF(3, 20, 30);
    SetWallF(3, 22, 30);
    WallBeamItem(1, 2) = 1800;
    WallBeamItem(1, 23) = 3;
    WallBeamItem(1, 24) = 900;
    SetBeamF(1, 58, 2);
    calc.CalcSumLoad(1);
    EXPECT_FLOAT_EQ(WallValue(1, 32), 7.0f);
    for (int item : {20, 21, 22}) EXPECT_EQ(WallValue(1, item), 0.0f) << item;
    EXPECT_FLOAT_EQ(WallValue(3, 22), 30.0f);
    EXPECT_EQ(BeamValue(1, 58), 2.0f);
    WallBeamItem(1, 18) = 1;
    WallBeamItem(1, 7) = 2;
    calc.CalcSumLoad(1);
    EXPECT_NEAR(BeamValue(1, 58), 2.0f + 3.5f, 1e-4);
    EXPECT_NEAR(WallValue(2, 32), 2.0f, 1e-4); // the end reaction before the wall came on

    // Foundation: the end reactions into item 39 and nothing else.
    SetUp();
    WallsOnLevel(2, {3});
    WallColItem(3, 4) = 1;
    SetWallF(3, 20, 30);
    WallBeamItem(1, 2) = 1800;
    WallBeamItem(1, 7) = 1;
    WallBeamItem(1, 19) = 1;
    SetBeamF(1, 68, 6);
    calc.CalcSumLoad(2);
    EXPECT_FLOAT_EQ(WallValue(1, 39), 6.0f);
    for (int item : {20, 21, 22, 32}) EXPECT_EQ(WallValue(1, item), 0.0f) << item;
}

// A wall over a wall that a door splits: storey 0 holds a pier of 1800,
// the door of 900 (a wall beam) and a pier of 6300; the 9000 wall above
// stands on both piers.  Its 81 kN go to every bearing wall directly below
// by the length each has under it: 81 x 1800 / 8100 = 18 and 81 x 6300 /
// 8100 = 63 kN (not all 81 to the pier under its midpoint).  The snow case
// shares alike: 9 kN as 2 and 7.
TEST_F(SumLoadTest, AWallOverADoorSplitWallLoadsEveryPierBelowIt) {
    auto& lower = FrameSeg[0][1];
    lower = {3, 1800, 1, 180, 1, 0, 0, 900, 0, 0, 0, 0, 1, 6300, 1, 180, 2, 0, 0};
    auto& upper = FrameSeg[0][2];
    upper = {1, 9000, 1, 180, 3, 0, 0};
    WallColItem(3, 4) = 2; // the pier under its midpoint
    SetWallF(3, 20, 81);
    calc.CalcSumLoad(0);
    EXPECT_NEAR(WallValue(1, 21), 18.0f, 1e-4);
    EXPECT_NEAR(WallValue(2, 21), 63.0f, 1e-4);
    EXPECT_NEAR(WallValue(1, 22) + WallValue(2, 22), 81.0f, 1e-4);
    const auto shares = WallSharesBelow(0, 2, 1, 2);
    ASSERT_EQ(shares.size(), 2u);
    EXPECT_EQ(shares[0].first, 1);
    EXPECT_NEAR(shares[0].second, 1800.0f / 8100.0f, 1e-6);
    EXPECT_EQ(shares[1].first, 2);
    EXPECT_NEAR(shares[1].second, 6300.0f / 8100.0f, 1e-6);

    SetUp();
    lower = {3, 1800, 1, 180, 1, 0, 0, 900, 0, 0, 0, 0, 1, 6300, 1, 180, 2, 0, 0};
    upper = {1, 9000, 1, 180, 3, 0, 0};
    WallColItem(3, 4) = 2;
    SetWallF(3, 32, 9);
    calc.CalcSumLoad(1);
    EXPECT_NEAR(WallValue(1, 32), 2.0f, 1e-4);
    EXPECT_NEAR(WallValue(2, 32), 7.0f, 1e-4);

    // A wall that only touches a pier (its end on the pier's end) takes
    // nothing from it: the upper wall 1800..9000 stands on the 6300 pier
    // alone.
    upper = {2, 1800, 0, 0, 0, 0, 0, 7200, 1, 180, 3, 0, 0};
    const auto one = WallSharesBelow(0, 2, 2, 2);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].first, 2);
    EXPECT_FLOAT_EQ(one[0].second, 1.0f);
}

TEST_F(SumLoadTest, AWallOnABeamOfNoLengthPassesNothing) {
    WallsOnLevel(2, {3});
    WallColItem(3, 14) = 1;
    SetWallF(3, 20, 30);
    WallBeamItem(1, 7) = 1;
    WallBeamItem(1, 8) = 2;
    WallBeamItem(1, 23) = 3;
    WallBeamItem(1, 24) = 900;
    calc.CalcSumLoad(0);
    for (int w : {1, 2}) EXPECT_EQ(WallValue(w, 21), 0.0f) << w;
    for (int i = 30; i <= 34; ++i) EXPECT_EQ(BeamValue(1, i), 0.0f) << i;
}

} // namespace
