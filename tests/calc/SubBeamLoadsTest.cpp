// The sub-beam step of a floor-framing pattern: self-weight, walls and
// member loads to the sub-beam ends, walls on sub-beams in W8 and the wall
// areas, against hand calculations.
#include "CalcDoubles.h"
#include "calc/LoadTerms.h"
#include "calc/Sections.h"
#include "calc/TheCalc.h"
#include "model/Globals.h"
#include "support/Fixture.h"

#include <QByteArray>
#include <cstring>
#include <gtest/gtest.h>

using namespace kv6;

namespace {

long long Booked(const TTheCalc& c, int key) {
    const int i = static_cast<int>(c.Load().ELoadName.indexOf(QString::number(key)));
    return i < 0 ? -1 : c.Load().ELoadVal[i].toLongLong();
}
int Key(int floor, int kind, int sub = 0) {
    return (floor + 100) * 100000 + kind * 1000 + sub;
}

// A 600 x 600 cm span, one interior Y line at 300 cm: points 0..5 as
// i + 2 j; one sub-beam from point 2 (0, 300) to point 3 (600, 300) along X,
// both ends on the outline.
class SubBeamLoadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        kvtest::FreshModel();
        JikuKaiNum[2] = 1;
        nMsg = 0;
        KaiBasic[kFloorWallWeight] = 2400; // 24 kN/m3
        KaiBasic[kFloorBeamWeight] = 2400;
        KaiBasic[kFloorSubBeamWeight] = 2400;
        KaiBasic[kFloorSteelBeamFactor] = 100;
        KaiKind[0] = {1, 1};
        KaiStory[0].fill(0.0f);
        calc.Load().TargetKai = 0;
        calc.Load().KaiDaka1 = 3000.0f;
        calc.Load().ZWallFile.CreateInMemory(QStringLiteral("W8"));
        nZWall = 0;
        CalcCond[kSumZWallRecords] = 0;
        SubBeamName = {QStringLiteral("b1;2")};
        SubBeamList[2].fill(0);
        SubBeamList[2][2] = 300;
        SubBeamList[2][3] = 600;
        data = kv::SubFrame{};
        for (auto& b : data.Beam) {
            b.fill(0);
            b[2] = -1;
            b[8] = -1;
        }
        data.Data[2] = 0;
        data.Data[3] = 1;
        data.Beam[0][0] = 2;
        data.Beam[0][1] = 3;
        data.Beam[0][2] = 0;
        work = kv::SubFrameWork{};
        work.GridFlag = true;
        for (int j = 0; j <= 2; ++j)
            for (int i = 0; i <= 1; ++i)
                work.SubGrid[i + 2 * j] = {600.0f * static_cast<float>(i), 300.0f * static_cast<float>(j)};
        loads.fill(0.0f);
        calc.Load().FloorLoadPass().MainNodeNum = {-1, -1, -1, -1};
    }
    float OwnWeight() const {
        float w = 0, ga = 0, gi = 0, gas = 0;
        CalcRC(2, 0, 0, 300.0f, 600.0f, 0, w, ga, gi, gas);
        return w;
    }
    void Run() { calc.Load().FloorLoadPass().CalcSubBeam(loads, {0, 0, 0, 0}, 20.0f, 0, work, data); }
    kvtest::TRecordingSink sink;
    kvtest::TStagesDouble stages;
    TTheCalc calc{sink, stages};
    kv::SubFrame data{};
    kv::SubFrameWork work{};
    std::array<float, 100> loads{};
};

// Clear length 600 - 20 - 20 (the side girders' half width at both ends).
TEST_F(SubBeamLoadsTest, SelfWeightOverTheClearLength) {
    Run();
    const float W = OwnWeight() * 560.0f;
    ASSERT_GT(W, 0.0f);
    EXPECT_FLOAT_EQ(loads[2], W / 2.0f);
    EXPECT_FLOAT_EQ(loads[3], W / 2.0f);
    EXPECT_EQ(Booked(calc, Key(0, 5)), static_cast<long long>(W / 1000.0f * 1000.0f));
}

// 90 mm wall over the whole length, 3 m high, 24 kN/m3:
// 0.09 * 24 * 3 = 6.48 kN/m = 64.8 N/cm; each end 64.8 * 600 / 2 = 19440 N.
TEST_F(SubBeamLoadsTest, ThinWallIsLoadedAndRecordedButNoWallArea) {
    data.Beam[0][3] = 2;
    data.Beam[0][4] = 90;
    Run();
    const float self = OwnWeight() * 560.0f / 2.0f;
    EXPECT_NEAR(loads[2] - self, 19440.0f, 0.5f);
    EXPECT_NEAR(loads[3] - self, 19440.0f, 0.5f);
    EXPECT_EQ(Booked(calc, Key(0, 6, 9)), 19440);
    EXPECT_EQ(Booked(calc, Key(1, 7, 9)), 19440);
    EXPECT_EQ(KaiStory[0][kStoryZWallX], 0.0f);
    EXPECT_EQ(KaiStory[0][kStoryZWallY], 0.0f);
    const QByteArray bytes = calc.Load().ZWallFile.Bytes();
    ASSERT_EQ(bytes.size(), 40);
    int32_t r[10];
    std::memcpy(r, bytes.constData(), 40);
    const int32_t want[10] = {0, 0, 5400, 0, 300, 600, 300, 9, 600, 0};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(r[i], want[i]) << i;
    EXPECT_EQ(nZWall, 1);
    EXPECT_EQ(CalcCond[kSumZWallRecords], 1);
}

TEST_F(SubBeamLoadsTest, WallAreaOfAThickWall) {
    data.Beam[0][3] = 2;
    data.Beam[0][4] = 150;
    Run();
    EXPECT_FLOAT_EQ(KaiStory[0][kStoryZWallX], 15.0f * 600.0f);
    EXPECT_EQ(KaiStory[0][kStoryZWallY], 0.0f);
}

// Partial wall from 100 cm, 200 cm long (r = 300): the ends take
// Ew lw (lw + 2r) / 2L = 64.8 * 200 * 800 / 1200 = 8640 and
// Ew lw (lw + 2a) / 2L = 4320.
TEST_F(SubBeamLoadsTest, PartialWall) {
    data.Beam[0][3] = 1;
    data.Beam[0][4] = 90;
    data.Beam[0][6] = 1000;
    data.Beam[0][7] = 2000;
    Run();
    const float self = OwnWeight() * 560.0f / 2.0f;
    EXPECT_NEAR(loads[2] - self, 8640.0f, 0.5f);
    EXPECT_NEAR(loads[3] - self, 4320.0f, 0.5f);
    EXPECT_EQ(Booked(calc, Key(0, 6, 9)), 6480);
}

TEST_F(SubBeamLoadsTest, WallOnTheRoofIsIgnoredOncePerSubBeam) {
    calc.Load().TargetKai = 1;
    KaiKind[1] = {1, 1};
    data.Beam[1] = data.Beam[0];
    data.Beam[1][0] = 0;
    data.Beam[1][1] = 4; // along Y from (0, 0) to (0, 600)
    for (int b = 0; b <= 1; ++b) {
        data.Beam[b][3] = 2;
        data.Beam[b][4] = 150;
    }
    calc.Load().FloorLoadPass().CalcSubBeam(loads, {0, 0, 0, 0}, 20.0f, 1, work, data);
    EXPECT_EQ(kvtest::MessageCodes(), (std::vector<int>{203, 203}));
    EXPECT_FLOAT_EQ(loads[2], OwnWeight() * 560.0f / 2.0f);
    EXPECT_EQ(calc.Load().ZWallFile.Bytes().size(), 0);
    EXPECT_EQ(Booked(calc, Key(1, 6, 15)), -1);
}

TEST_F(SubBeamLoadsTest, SectionOutsideItsListCarriesNoSelfWeight) {
    for (int entry : {1, 7}) {
        SetUp();
        data.Beam[0][2] = static_cast<int16_t>(entry);
        Run();
        EXPECT_EQ(loads[2], 0.0f) << entry;
        EXPECT_EQ(loads[3], 0.0f) << entry;
    }
}

// A member load entry over the 6 m sub-beam: its end shears to the ends.
TEST_F(SubBeamLoadsTest, MemberLoadToTheEnds) {
    const int e = kvtest::AddMemberLoad(1, QStringLiteral("L"), 1000);
    std::array<float, 6> res{};
    CalcAddLoad(MemberLoad[e], res, 6.0f);
    data.Beam[0][8] = static_cast<int16_t>(e);
    Run();
    const float self = OwnWeight() * 560.0f / 2.0f;
    EXPECT_NEAR(loads[2] - self, 1000.0f * res[4], 0.5f);
    EXPECT_NEAR(loads[3] - self, 1000.0f * res[5], 0.5f);
    EXPECT_GT(res[4], 0.0f);
    data.Beam[0][8] = 60; // outside the list: no load
    loads.fill(0.0f);
    Run();
    EXPECT_FLOAT_EQ(loads[2], self);
}

} // namespace

namespace {

// A 3 x 3 point grid (one interior line each way, points i + 3 j at 0, 300,
// 600 cm): sub-beam A along X over the whole span, sub-beam B along Y from
// A's middle (an interior end) to the top side.
class SubBeamGeometryTest : public SubBeamLoadsTest {
protected:
    void SetUp() override {
        SubBeamLoadsTest::SetUp();
        data.Data[2] = 1;
        data.Data[3] = 1;
        for (int j = 0; j <= 2; ++j)
            for (int i = 0; i <= 2; ++i)
                work.SubGrid[i + 3 * j] = {300.0f * static_cast<float>(i), 300.0f * static_cast<float>(j)};
        data.Beam[0][0] = 3;
        data.Beam[0][1] = 5;
        data.Beam[1] = data.Beam[0];
        data.Beam[1][0] = 4;
        data.Beam[1][1] = 7;
    }
};

// Mean half-width of the sub-beams: (30 + 30) / 2 / 2 = 15 cm; B's clear
// length 300 - 15 (interior end) - 20 (side girder) = 265.
TEST_F(SubBeamGeometryTest, InteriorEndsDeductTheSubBeamsHalfWidth) {
    calc.Load().FloorLoadPass().CalcSubBeam(loads, {0, 0, 0, 0}, 20.0f, 1, work, data);
    const float w = OwnWeight();
    EXPECT_FLOAT_EQ(loads[3], w * 560.0f / 2.0f);
    EXPECT_FLOAT_EQ(loads[7], w * 265.0f / 2.0f);
    EXPECT_FLOAT_EQ(loads[4], w * 265.0f / 2.0f);
}

// A bent left side at x = -50: A's start moves onto it and A is 650 long.
TEST_F(SubBeamGeometryTest, EndOnABentSideMeetsTheGirderLine) {
    calc.Load().FloorLoadPass().MainNodeNum[2] = 0;
    calc.Load().FloorLoadPass().MainNodePos[2][0] = {-50.0f, 0.0f};
    calc.Load().FloorLoadPass().MainNodePos[2][1] = {-50.0f, 600.0f};
    data.Beam[0][3] = 2;
    data.Beam[0][4] = 90;
    calc.Load().FloorLoadPass().CalcSubBeam(loads, {0, 0, 1, 0}, 20.0f, 0, work, data);
    const float w = OwnWeight();
    // Self-weight over 650 - 20 - 20; wall 64.8 N/cm over 650.
    EXPECT_NEAR(loads[3], w * 610.0f / 2.0f + 64.8f * 650.0f / 2.0f, 0.5f);
    const QByteArray bytes = calc.Load().ZWallFile.Bytes();
    ASSERT_EQ(bytes.size(), 40);
    int32_t r[10];
    std::memcpy(r, bytes.constData(), 40);
    EXPECT_EQ(r[3], -50);
    EXPECT_EQ(r[8], 650);
}

} // namespace
