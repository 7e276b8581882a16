// Self-weights of a frame: the floor weight breakdown, columns, girders,
// walls and braces on girders, walls on slabs (W8), checked against hand
// calculations on small frames set up directly in the frame tables.
#include "CalcDoubles.h"
#include "calc/TheCalc.h"
#include "model/Globals.h"
#include "support/Fixture.h"

#include <QByteArray>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

using namespace kv6;

namespace {

// The run with the self-weight methods reachable.
class TWeightCalc : public TTheCalc {
public:
    using TTheCalc::CalcColWeight;
    using TTheCalc::CalcMainBeam3;
    using TTheCalc::SetELoad;
    using TTheCalc::TTheCalc;
    using TTheCalc::WriteZWall;
};

// Breakdown value (kN x 1000) of a key, -1 when absent.
long long Booked(const TTheCalc& c, int key) {
    const int i = static_cast<int>(c.Load().ELoadName.indexOf(QString::number(key)));
    return i < 0 ? -1 : c.Load().ELoadVal[i].toLongLong();
}
int Key(int floor, int kind, int sub = 0) {
    return (floor + 100) * 100000 + kind * 1000 + sub;
}

class SelfWeightTest : public ::testing::Test {
protected:
    void SetUp() override {
        kvtest::FreshModel();
        nMsg = 0;
        WorkBeam.assign(20, WorkForBeam{});
        WorkCol.assign(20, WorkForCol{});
        kvtest::ClearFrameData();
        for (auto& row : NodeWork)
            for (auto& cell : row) cell.fill(0.0f);
        nW2Num = 20;
        calc.Load().BeamDisp.assign(21, 0.0);
        calc.Load().WallGamma.fill(24.0f);
    }
    // An X frame on Y axis 0: positions at the coordinates (mm), floors
    // 0..heights.size() with the storey heights (mm) above each floor.
    void Frame(const std::vector<int>& coords, const std::vector<float>& heights) {
        nStrStat = 0;
        calc.Load().TargetFrame = 0;
        nStepNum = static_cast<int>(coords.size()) - 1;
        JikuKaiNum = {nStepNum, 1, static_cast<int>(heights.size())};
        for (size_t i = 0; i < heights.size(); ++i) SpanLen[2][i + 1] = heights[i];
        for (int p = 0; p <= nStepNum; ++p)
            for (int k = 0; k <= JikuKaiNum[2]; ++k) {
                FrameData[p][k][kFramePos] = coords[p];
                FrameData[p][k][kFrameNodeState] = 0;
                FrameData[p][k][kFrameNodeNumber] = k * (nStepNum + 1) + p + 1;
            }
        nW4Num = (nStepNum + 1) * (JikuKaiNum[2] + 1);
        calc.Load().NodeELoadArray.assign(size_t(nW4Num) + 1, 0.0f);
    }
    // A girder from position p over span positions on floor k: work slot,
    // member number slot + 1, depth (mm), steel flag, weight (N/cm).
    WorkForBeam& Girder(int slot, int p, int k, int span, int depth, int steel, float w) {
        FrameNode& c = FrameData[p][k];
        c[kFrameBeam] = slot;
        c[kFrameBeamNumber] = slot + 1;
        c[kFrameBeamLen] = span;
        WorkForBeam& b = WorkBeam[slot];
        b.Data.fill(0);
        b.Data[0] = static_cast<int16_t>(steel);
        b.Data[1] = static_cast<int16_t>(depth);
        b.Data[2] = -1;
        b.Data[9] = -1;
        b.Rslt.fill(0.0f);
        b.Rslt[0] = w;
        return b;
    }
    WorkForCol& Column(int slot, int p, int k, int span, int size, int steel, float w) {
        FrameNode& c = FrameData[p][k];
        c[kFrameColumn] = slot;
        c[kFrameColumnNumber] = slot + 1;
        c[kFrameColumnLen] = span;
        WorkForCol& col = WorkCol[slot];
        col.Data.fill(0);
        col.Data[0] = static_cast<int16_t>(steel);
        col.Data[1] = col.Data[2] = static_cast<int16_t>(size);
        col.Rslt.fill(0.0f);
        col.Rslt[0] = w;
        return col;
    }
    std::vector<int> Codes() { return kvtest::MessageCodes(); }

    kvtest::TRecordingSink sink;
    kvtest::TStagesDouble stages;
    TWeightCalc calc{sink, stages};
};

TEST_F(SelfWeightTest, SetELoadBreakdown) {
    Frame({0, 6000}, {3000, 3000});
    calc.Load().TargetKai = 1;
    calc.SetELoad(-1, 4, 0, 1.5f);
    calc.SetELoad(1, 4, 0, 2.25f);   // same key: summed
    calc.SetELoad(1, 4, 0, 0.0009f); // below 0.001 kN: ignored
    calc.SetELoad(1, 6, 20, 3.0f);
    calc.SetELoad(1, 6, 1000, 4.0f); // 1000 cm or more: no sub-key
    calc.SetELoad(1, 1, 3, 5.0f);
    calc.SetELoad(1, 2, 7, 6.0f); // a column half has no sub-key
    calc.SetELoad(3, 4, 0, 9.0f); // above the roof: ignored
    EXPECT_EQ(Booked(calc, Key(1, 4)), 3750);
    EXPECT_EQ(Booked(calc, Key(1, 6, 20)), 3000);
    EXPECT_EQ(Booked(calc, Key(1, 6)), 4000);
    EXPECT_EQ(Booked(calc, Key(1, 1, 3)), 5000);
    EXPECT_EQ(Booked(calc, Key(1, 2)), 6000);
    EXPECT_EQ(calc.Load().ELoadName.size(), 5);
    EXPECT_NEAR(KaiStory[1][kStoryWeight], 3.75f + 3 + 4 + 5 + 6, 1e-4);
    EXPECT_EQ(KaiStory[3][kStoryWeight], 0.0f);
}

TEST_F(SelfWeightTest, ColumnStackExtensionOnce) {
    // One position, three storeys of 3 m; a column over floor 0 and one over
    // floors 1..3, both 100 N/cm, 500 mm below the floor level.
    Frame({0}, {3000, 3000, 3000});
    Column(0, 0, 0, 1, 600, 0, 100.0f).Data[3] = 500;
    Column(1, 0, 1, 2, 600, 0, 100.0f).Data[3] = 500;
    calc.CalcColWeight();
    // Halves: 100 * 300 / 2 / 1000 = 15 kN and 100 * 600 / 2 / 1000 = 30 kN;
    // below the lowest foot only: 100 * 50 / 1000 = 5 kN.
    EXPECT_NEAR(NodeWork[0][0][0], 15.0f + 5.0f, 1e-4);
    EXPECT_NEAR(NodeWork[0][1][0], 15.0f + 30.0f, 1e-4);
    EXPECT_NEAR(NodeWork[0][2][0], 0.0f, 1e-6);
    EXPECT_NEAR(NodeWork[0][3][0], 30.0f, 1e-4);
    EXPECT_EQ(Booked(calc, Key(0, 2)), 20000);
    EXPECT_EQ(Booked(calc, Key(1, 3)), 15000);
    EXPECT_EQ(Booked(calc, Key(1, 2)), 30000);
    EXPECT_EQ(Booked(calc, Key(3, 3)), 30000);
}

TEST_F(SelfWeightTest, GirderBetweenConcreteColumns) {
    Frame({0, 6000}, {3000});
    Column(0, 0, 0, 1, 800, 0, 0.0f);
    Column(1, 1, 0, 1, 800, 0, 0.0f);
    WorkForBeam& g = Girder(0, 0, 1, 1, 700, 0, 43.2f);
    calc.Load().CalcDisp = 1;
    calc.CalcMainBeam3();
    // 4.32 kN/m over (6 - 0.8) / 6 of the span: q = 3.744 kN/m.
    const float q = 4.32f * 5.2f / 6.0f;
    EXPECT_NEAR(g.Rslt[5], -q * 36 / 12, 1e-4);
    EXPECT_NEAR(g.Rslt[6], q * 36 / 12, 1e-4);
    EXPECT_NEAR(g.Rslt[7], q * 36 / 8, 1e-4);
    EXPECT_NEAR(g.Rslt[8], q * 3, 1e-4);
    EXPECT_NEAR(g.Rslt[9], q * 3, 1e-4);
    EXPECT_NEAR(KaiStory[1][kStoryWeight], q * 6, 1e-4);
    EXPECT_NEAR(calc.Load().BeamDisp[1], 5.0 * q * 1296 / 384, 1e-3);
    EXPECT_EQ(calc.Load().BeamHeight[1][0], 700);
    EXPECT_EQ(calc.Load().BeamHeight[1][1], 1);
}

TEST_F(SelfWeightTest, NoDeductionAtASteelColumn) {
    Frame({0, 6000}, {3000});
    Column(0, 0, 0, 1, 800, 1, 0.0f);
    Column(1, 1, 0, 1, 800, 0, 0.0f);
    WorkForBeam& g = Girder(0, 0, 1, 1, 700, 0, 43.2f);
    calc.CalcMainBeam3();
    EXPECT_NEAR(g.Rslt[8], 4.32f * 5.6f / 6.0f * 3, 1e-4);
}

// A girder shorter than half the column depths it spans between carries no
// self-weight rather than an upward one; a damaged girder slot ends the run
// as a file error.
TEST_F(SelfWeightTest, ShortGirderAndDamagedSlot) {
    Frame({0, 600}, {3000});
    Column(0, 0, 0, 1, 800, 0, 0.0f);
    Column(1, 1, 0, 1, 800, 0, 0.0f);
    WorkForBeam& g = Girder(0, 0, 1, 1, 700, 0, 43.2f);
    calc.CalcMainBeam3();
    for (int i = 5; i <= 9; ++i) EXPECT_EQ(g.Rslt[i], 0.0f) << i;
    EXPECT_EQ(KaiStory[1][kStoryWeight], 0.0f);

    FrameData[0][1][kFrameBeam] = -2;
    EXPECT_THROW(calc.CalcMainBeam3(), kv::EInOutError);
}

TEST_F(SelfWeightTest, SlopedGirders) {
    Frame({0, 6000}, {3000});
    WorkForBeam& g = Girder(0, 0, 1, 1, 400, 1, 10.0f); // steel, 1 kN/m
    const double deg10 = 10.0 * M_PI / 180.0;
    FrameData[1][1][kFrameLevel] = static_cast<int>(std::lround(6000.0 * std::tan(deg10)));
    calc.CalcMainBeam3();
    const double L = std::hypot(6.0, FrameData[1][1][kFrameLevel] / 1000.0);
    const double k = 6.0 / L;
    EXPECT_NEAR(g.Rslt[5], -L * L / 12 * k, 1e-3);
    EXPECT_NEAR(g.Rslt[8], L / 2 * k, 1e-4);
    EXPECT_NEAR(k, std::cos(deg10), 1e-4);
    EXPECT_TRUE(Codes().empty());
    // 16 degrees: message 220 and still loaded.
    g.Rslt.fill(0.0f);
    g.Rslt[0] = 10.0f;
    FrameData[1][1][kFrameLevel] = static_cast<int>(std::lround(6000.0 * std::tan(16.0 * M_PI / 180.0)));
    calc.CalcMainBeam3();
    EXPECT_EQ(Codes(), std::vector<int>{220});
    EXPECT_GT(g.Rslt[8], 2.8f);
}

TEST_F(SelfWeightTest, FloorStripOverTheColumns) {
    Frame({0, 6000}, {3000});
    Column(0, 0, 0, 1, 800, 0, 0.0f);
    Column(1, 1, 0, 1, 800, 0, 0.0f);
    WorkForBeam& g = Girder(0, 0, 1, 1, 700, 1, 0.0f);
    g.Data[15] = 1; // floor on one side
    nSlabList = 0;
    SlabList[0].TotalLoad = {0, 0, 0, 600, 400};
    calc.Load().StdSLab[1] = -1;
    calc.CalcMainBeam3();
    EXPECT_EQ(g.Rslt[8], 0.0f);

    calc.Load().StdSLab[1] = 0;
    calc.CalcMainBeam3();
    // Strip c = 80 cm / 2 = 0.4 m: 6 kN/m2 * 0.4 = 2.4 kN/m on the frame.
    EXPECT_NEAR(g.Rslt[8], 2.4f * 3, 1e-4);
    EXPECT_NEAR(KaiStory[1][kStoryArea], 0.4f * 6, 1e-4);
    EXPECT_EQ(Booked(calc, Key(1, 1, 0)), 9600); // 4 kN/m2 * 0.4 * 6
    // (6 - 4) * 0.4 * 6 / 2 to each end node.
    EXPECT_NEAR(calc.Load().NodeELoadArray[FrameData[0][1][kFrameNodeNumber]], 2.4f, 1e-4);
    EXPECT_NEAR(calc.Load().NodeELoadArray[FrameData[1][1][kFrameNodeNumber]], 2.4f, 1e-4);
}

TEST_F(SelfWeightTest, TopFloorAndSlopedWallMessages) {
    Frame({0, 6000, 12000}, {3000});
    Girder(0, 0, 1, 1, 700, 0, 0.0f).Data[2] = 0;
    Girder(1, 1, 1, 1, 700, 0, 0.0f).Data[9] = 0;
    Girder(2, 0, 0, 1, 700, 0, 0.0f).Data[2] = 0;
    FrameData[1][0][kFrameLevel] = 100;
    calc.CalcMainBeam3();
    EXPECT_EQ(Codes(), (std::vector<int>{206, 201, 202}));
}

// A 6 m wall on a floor-0 girder, storey 3 m, the girder above 600 mm deep,
// no columns; wall 200 mm of 24 kN/m3: q = 0.48 N/cm2.  One opening of
// 1.0 m x 1.2 m at 2 m from the axis, sill 0.9 m.
class WallTest : public SelfWeightTest {
protected:
    void SetUp() override {
        SelfWeightTest::SetUp();
        Frame({0, 6000}, {3000, 3000});
        below = &Girder(0, 0, 0, 1, 700, 0, 0.0f);
        above = &Girder(1, 0, 1, 1, 600, 0, 0.0f);
        auto& d = below->Data;
        d[2] = 1;
        d[3] = 200;
        d[5] = 2000;
        d[6] = 1000;
        d[7] = 900;
        d[8] = 1200;
        d[25] = 1;
    }
    WorkForBeam* below = nullptr;
    WorkForBeam* above = nullptr;
};

TEST_F(WallTest, OneOpeningShareOfBothGirders) {
    calc.CalcMainBeam3();
    // Below: whole 0.48 * 150 = 72 N/cm over 600 cm, opening 0.48 * 60 =
    // 28.8 N/cm over 200..300 cm (sill 90 to mid-height 150).
    // QL = 21.6 - 2.88 * 350 / 600, QR = 21.6 - 2.88 * 250 / 600 (kN).
    EXPECT_NEAR(below->Rslt[8], 19.92f, 1e-3);
    EXPECT_NEAR(below->Rslt[9], 20.40f, 1e-3);
    // M0 = 72 * 600^2 / 8 - (1680 * 300 - 2880 * 50), N.cm -> kN.m.
    EXPECT_NEAR(below->Rslt[7], 32.4f - 3.6f, 1e-3);
    // CL with 0.083: -0.083 * 72 * 360000 + 0.083 * 28.8 * (400^3 * 1200 - 300^3 * 1500) / 360000.
    EXPECT_NEAR(below->Rslt[5], (-0.083f * 72 * 360000 + 0.083f * 28.8f * 3.63e10f / 360000) / 100000, 1e-3);
    // Above: 0.48 * 90 = 43.2 N/cm, the opening's upper 60 cm the same as below.
    EXPECT_NEAR(above->Rslt[8], 12.96f - 1.68f, 1e-3);
    EXPECT_NEAR(above->Rslt[9], 12.96f - 1.20f, 1e-3);
    // Floor weights: (6 x 2.4 - 1.0 x 1.2) m2 x 4.8 kN/m2 = 63.36 kN.
    EXPECT_EQ(Booked(calc, Key(0, 6, 20)), 40320);
    EXPECT_EQ(Booked(calc, Key(1, 7, 20)), 23040);
}

TEST_F(WallTest, TransferToColumnsLoadsOnlyTheCornerNodes) {
    below->Data[11] = 3;
    calc.CalcMainBeam3();
    for (int i = 5; i <= 9; ++i) {
        EXPECT_EQ(below->Rslt[i], 0.0f);
        EXPECT_EQ(above->Rslt[i], 0.0f);
    }
    EXPECT_NEAR(NodeWork[0][0][0], 19.92f, 1e-3);
    EXPECT_NEAR(NodeWork[1][0][0], 20.40f, 1e-3);
    EXPECT_NEAR(NodeWork[0][1][0], 11.28f, 1e-3);
    EXPECT_NEAR(NodeWork[1][1][0], 11.76f, 1e-3);
}

TEST_F(WallTest, CarriedByTheGirderBelow) {
    below->Data[2] = 0; // no opening
    below->Data[11] = 1;
    calc.CalcMainBeam3();
    // a = H - dU = 240 cm below; nothing above: 0.48 * 240 * 600 N.
    EXPECT_NEAR(below->Rslt[8] + below->Rslt[9], 69.12f, 1e-3);
    EXPECT_EQ(above->Rslt[8], 0.0f);
    // W7 = (240 - 150) / 240 of it to the floor above.
    EXPECT_EQ(Booked(calc, Key(1, 7, 20)), static_cast<long long>(69.12f * 90 / 240 * 1000));
}

TEST_F(WallTest, WallAndBraceFinishOnlySubKeyZero) {
    auto& d = below->Data;
    d[2] = 0;
    d[4] = 500; // finish 500 N/m2
    d[9] = 0;   // X brace entered directly, area 20 cm2 (item 3 = 200)
    calc.CalcMainBeam3();
    // Finish only: 0.05 N/cm2 * 150 * 600 = 4.5 kN to floor 0.
    EXPECT_EQ(Booked(calc, Key(0, 6, 0)), 4500);
    EXPECT_EQ(Booked(calc, Key(0, 6, 20)), -1);
    // No column at the girder's start: the brace is left out unless asked.
    EXPECT_EQ(Booked(calc, Key(0, 8)), -1);
}

struct TBraceCase {
    int Type;
    bool Falling, Rising;
};
class BraceTest : public WallTest, public ::testing::WithParamInterface<TBraceCase> {};

TEST_P(BraceTest, Diagonals) {
    const TBraceCase& c = GetParam();
    auto& d = below->Data;
    d[2] = -1;
    d[9] = static_cast<int16_t>(c.Type);
    d[3] = 200; // 20 cm2: Trunc(20 * 7.7) = 154 N/m
    GlobalOpt[kOptNoBraceCheck] = 1;
    calc.CalcMainBeam3();
    // Half diagonal: 154 * sqrt(6^2 + 2.4^2) / 2 / 1000 kN.
    const float W = 154.0f * std::sqrt(36.0f + 5.76f) / 2.0f / 1000.0f;
    EXPECT_NEAR(NodeWork[0][1][0], c.Falling ? W : 0.0f, 1e-5);
    EXPECT_NEAR(NodeWork[1][0][0], c.Falling ? W : 0.0f, 1e-5);
    EXPECT_NEAR(NodeWork[0][0][0], c.Rising ? W : 0.0f, 1e-5);
    EXPECT_NEAR(NodeWork[1][1][0], c.Rising ? W : 0.0f, 1e-5);
    const int n = int(c.Falling) + int(c.Rising);
    EXPECT_EQ(Booked(calc, Key(0, 8)), static_cast<long long>(W * 1000) * n);
    EXPECT_EQ(DesignOptA[kDesBraces], 1);
}
INSTANTIATE_TEST_SUITE_P(Types, BraceTest,
                         ::testing::Values(TBraceCase{0, true, true}, TBraceCase{1, true, false},
                                           TBraceCase{2, false, true}, TBraceCase{3, true, true}));

TEST_F(WallTest, BraceEntryOutsideTheListEndsTheRun) {
    auto& d = below->Data;
    d[2] = -1;
    d[9] = 0;
    d[27] = 5;
    nBraceList = 2;
    GlobalOpt[kOptNoBraceCheck] = 1;
    EXPECT_THROW(calc.CalcMainBeam3(), kv::EInOutError);
}

TEST_F(WallTest, MultiOpeningEntryOutsideTheListHasNoOpenings) {
    below->Data[2] = 6;
    below->Data[16] = 150;
    nWallList3 = 0;
    calc.CalcMainBeam3();
    EXPECT_NEAR(below->Rslt[8] + below->Rslt[9], 0.48f * 150 * 600 / 1000, 1e-3);
}

TEST_F(SelfWeightTest, WallsOnSlabToW8) {
    Frame({0, 6000}, {3000});
    calc.Load().TargetKai = 0;
    calc.Load().ZWallFile.CreateInMemory(QStringLiteral("W8"));
    nWallOnSlab = 2;
    WallOnSlab[1] = {150, 0, 0, 600, 0};   // along X, 6 m
    WallOnSlab[2] = {200, 0, 0, 300, 400}; // inclined, 5 m, cos = 0.6
    nZWall = 0;
    calc.WriteZWall();
    const QByteArray bytes = calc.Load().ZWallFile.Bytes();
    ASSERT_EQ(bytes.size(), 80);
    int32_t r[20];
    std::memcpy(r, bytes.constData(), 80);
    const int32_t first[10] = {0, 0, 9000, 0, 0, 600, 0, 15, 600, 0};
    const int32_t second[10] = {0, 0, 10000, 0, 0, 300, 400, 20, 500, 0};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(r[i], first[i]) << i;
        EXPECT_EQ(r[10 + i], second[i]) << i;
    }
    EXPECT_NEAR(KaiStory[0][kStoryZWallX], 9000.0f + 0.36f * 10000.0f, 0.01);
    EXPECT_NEAR(KaiStory[0][kStoryZWallY], 0.64f * 10000.0f, 0.01);
    EXPECT_EQ(nZWall, 2);
    EXPECT_EQ(CalcCond[kSumZWallRecords], 2);
}

TEST_F(SelfWeightTest, MemberLoadOnAGirder) {
    nMemberLoad = 0;
    MemberLoad[0] = kv::BeamLoad{};
    MemberLoad[0].UserNum = 1;
    MemberLoad[0].WLoad = 1000; // 10 kN/m
    BeamInfo.assign(3, BeamRow{});
    BeamInfo[0][kBeamNumber] = 4;
    calc.Load().TargetKai = 0;
    JikuKaiNum[2] = 1;
    calc.Load().CalcDisp = 1;
    calc.Load().GirderLoads().CalcMainBeam2(6.0f, 0.0f, 0, 0, 1); // wind case: terms only
    EXPECT_NEAR(WorkBeam[0].Rslt[8], 30.0f, 1e-4);
    EXPECT_EQ(calc.Load().BeamDisp[4], 0.0);
    EXPECT_EQ(KaiStory[0][kStoryWeight], 0.0f);
    calc.Load().GirderLoads().CalcMainBeam2(6.0f, 0.0f, 0, 0, 0);
    EXPECT_NEAR(WorkBeam[0].Rslt[8], 60.0f, 1e-4);
    EXPECT_NEAR(KaiStory[0][kStoryWeight], 60.0f, 1e-4);
    EXPECT_NEAR(calc.Load().BeamDisp[4], 168.75, 1e-3);
    // An empty entry changes nothing.
    MemberLoad[0].UserNum = 0;
    calc.Load().GirderLoads().CalcMainBeam2(6.0f, 0.0f, 0, 0, 0);
    EXPECT_NEAR(WorkBeam[0].Rslt[8], 60.0f, 1e-4);
}

} // namespace

namespace {

// Out-of-plane moves of the wall's upper ends stretch the wall.
TEST_F(WallTest, InclinedWallByTheMovesOfItsEnds) {
    below->Data[2] = 0;
    const size_t cells = size_t(JikuKaiNum[2] + 1) * size_t(JikuKaiNum[0] + 1) * size_t(JikuKaiNum[1] + 1);
    calc.Load().TempMove.assign(cells, {0, 0});
    // Floor 1, positions 0 and 1 of the X frame on Y axis 0: 300 mm in Y.
    calc.Load().TempMoveAt(0, 0, 1) = {0, 300};
    calc.Load().TempMoveAt(1, 0, 1) = {0, 300};
    calc.CalcMainBeam3();
    // a = 0.1 * 600 / 2 = 30 cm over H = 300 cm.
    const float f = std::sqrt(30.0f * 30.0f + 300.0f * 300.0f) / 300.0f;
    EXPECT_NEAR(below->Rslt[8], f * 21.6f, 1e-3);
    // The girder above is not stretched.
    EXPECT_NEAR(above->Rslt[8], 12.96f, 1e-3);
}

TEST_F(WallTest, NoStoreyHeightGivesNoInclination) {
    below->Data[2] = 0;
    SpanLen[2][1] = 0.0f;
    above->Data[1] = 0;
    const size_t cells = size_t(JikuKaiNum[2] + 1) * size_t(JikuKaiNum[0] + 1) * size_t(JikuKaiNum[1] + 1);
    calc.Load().TempMove.assign(cells, {0, 0});
    calc.Load().TempMoveAt(0, 0, 1) = {0, 300};
    calc.CalcMainBeam3();
    for (int i = 5; i <= 9; ++i) EXPECT_TRUE(std::isfinite(below->Rslt[i]));
    EXPECT_EQ(below->Rslt[8], 0.0f);
}

} // namespace
