// Cantilever slabs on girders: load terms of a partial uniform load, and the
// slab's loads, area, seismic weights and corner node loads, against hand
// calculations.
#include "calc/CantiSlab.h"

#include "CalcDoubles.h"
#include "calc/TheCalc.h"
#include "model/Globals.h"
#include "model/TableItems.h"
#include "support/Fixture.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace kv6;

namespace {

class TCantiCalc : public TTheCalc {
public:
    using TTheCalc::TTheCalc;
};

long long Booked(const TTheCalc& c, int key) {
    const int i = static_cast<int>(c.Load().ELoadName.indexOf(QString::number(key)));
    return i < 0 ? -1 : c.Load().ELoadVal[i].toLongLong();
}
int Key(int floor, int kind, int sub = 0) {
    return (floor + 100) * 100000 + kind * 1000 + sub;
}

TEST(CantiSlabCmq, WholeSpan) {
    // l = 6 m, w = 2 kN/m: 0.08333 w l^2 = 5.99976, w l^2 / 8 = 9, w l / 2 = 6.
    float cl, cr, m0, ql, qr;
    CalcCantiSlabCmq(6.0f, 0.0f, 0.0f, 2.0f, cl, cr, m0, ql, qr);
    EXPECT_NEAR(cl, -5.99976f, 1e-4);
    EXPECT_FLOAT_EQ(cr, -cl);
    EXPECT_FLOAT_EQ(m0, 9.0f);
    EXPECT_FLOAT_EQ(ql, 6.0f);
    EXPECT_FLOAT_EQ(qr, 6.0f);
}

TEST(CantiSlabCmq, PartOfTheSpan) {
    // l = 6, loaded from 1 to 4 m (c = 1, b = 2), w = 2: W = 6.
    // QL = 6 (3 + 4) / (2 * 6) = 3.5, QR = 2.5;
    // M0 = 3.5 * 3 - 2 * (3 - 1)^2 / 2 = 6.5;
    // CL = -(w / l^2) int_1^4 x (6 - x)^2 dx = -(2 / 36) * 81.75 = -4.5417
    // (with 0.08333 for 1/12: -4.5415); CR = (2 / 36) int_1^4 x^2 (6 - x) dx
    // = (2 / 36) * 62.25 = 3.4583.
    float cl, cr, m0, ql, qr;
    CalcCantiSlabCmq(6.0f, 1.0f, 2.0f, 2.0f, cl, cr, m0, ql, qr);
    EXPECT_NEAR(cl, -4.5415f, 2e-4);
    EXPECT_NEAR(cr, 3.4583f, 2e-3);
    EXPECT_NEAR(m0, 6.5f, 1e-5);
    EXPECT_FLOAT_EQ(ql, 3.5f);
    EXPECT_FLOAT_EQ(qr, 2.5f);
    // Load wholly in the left half (0.5 .. 2.5 m): M0 = QR * l / 2.
    CalcCantiSlabCmq(6.0f, 0.5f, 3.5f, 2.0f, cl, cr, m0, ql, qr);
    EXPECT_NEAR(m0, qr * 3.0f, 1e-5);
    // Wholly in the right half (4 .. 5 m): M0 = QL * l / 2.
    CalcCantiSlabCmq(6.0f, 4.0f, 1.0f, 2.0f, cl, cr, m0, ql, qr);
    EXPECT_NEAR(m0, ql * 3.0f, 1e-5);
}

class CantiSlabTest : public ::testing::Test {
protected:
    void SetUp() override {
        kvtest::FreshModel();
        SetFloors1();
        WorkBeam.assign(5, WorkForBeam{});
        BeamInfo.assign(5, BeamRow{});
        calc.Load().NodeLoadArray.assign(10, {0.0f, 0.0f});
        calc.Load().NodeELoadArray.assign(10, 0.0f);
        calc.Load().BeamDisp.assign(10, 0.0);
        calc.Load().TargetKai = 0;
        calc.Load().ELoadName.clear();
        calc.Load().ELoadVal.clear();
        calc.Load().SnowIndex.fill(0);
        KaiStory[0].fill(0.0f);
        SnowOpt = {0, 0, 0, 0, 0, 0};
        SlabName = {QStringLiteral("S1;3")};
        SlabList[3] = kv::SlabLoad{};
        SlabList[3].TotalLoad = {0, 0, 0, 500, 400}; // 5 and 4 kN/m2
        BeamRow& b = BeamInfo[1];
        b[20] = 1;
        b[21] = 0;
        b[22] = 1000; // projection 1 m
        b[12] = 4;
    }
    static void SetFloors1() { JikuKaiNum[2] = 1; }
    const std::array<float, 17>& R() const { return WorkBeam[1].Rslt; }
    kvtest::TRecordingSink sink;
    kvtest::TStagesDouble stages;
    TCantiCalc calc{sink, stages};
};

// 6 m girder, slab 1 m over the whole length: q = 5 kN/m; seismic 4 kN/m;
// the node weights get the difference 1 kN/m as end shears of 3 kN.
TEST_F(CantiSlabTest, OverTheWholeGirder) {
    calc.Load().CalcCantiSlab(1, 2, 3, 0.0f, 6.0f);
    EXPECT_NEAR(R()[5], -0.08333f * 5 * 36, 1e-4);
    EXPECT_FLOAT_EQ(R()[6], -R()[5]);
    EXPECT_FLOAT_EQ(R()[7], 22.5f);
    EXPECT_FLOAT_EQ(R()[8], 15.0f);
    EXPECT_FLOAT_EQ(R()[9], 15.0f);
    EXPECT_FLOAT_EQ(KaiStory[0][kStoryArea], 6.0f);
    EXPECT_EQ(Booked(calc, Key(0, 1, 3)), 24000); // kind 1 under the slab row
    EXPECT_FLOAT_EQ(calc.Load().NodeELoadArray[2], 3.0f);
    EXPECT_FLOAT_EQ(calc.Load().NodeELoadArray[3], 3.0f);
    EXPECT_EQ(WorkBeam[1].Data[15], 1);
    EXPECT_EQ(calc.Load().NodeLoadArray[2][1], 0.0f);
}

TEST_F(CantiSlabTest, SmallNegativeOffsetIsNoCorner) {
    BeamInfo[1][kBeamCantiStart] = -50;
    calc.Load().CalcCantiSlab(1, 2, 3, 0.0f, 6.0f);
    EXPECT_FLOAT_EQ(KaiStory[0][kStoryArea], 6.05f);
    EXPECT_EQ(calc.Load().NodeLoadArray[2][1], 0.0f);
    EXPECT_FLOAT_EQ(R()[8], 15.0f); // c < 0.001: the whole-span terms
}

// A = -1000 mm: a 1 m corner part at the start node: q * 1 = 5 kN there;
// tip load 2 kN/m: over (1 + 1) m at the node, 2 * 6 + 2 * 2 = 16 kN booked.
TEST_F(CantiSlabTest, CornerSlabAtTheStart) {
    BeamInfo[1][kBeamCantiStart] = -1000;
    BeamInfo[1][kBeamCantiLoad] = 200;
    calc.Load().CalcCantiSlab(1, 2, 3, 0.0f, 6.0f);
    EXPECT_FLOAT_EQ(KaiStory[0][kStoryArea], 7.0f);
    EXPECT_FLOAT_EQ(calc.Load().NodeLoadArray[2][1], 5.0f + 4.0f);
    EXPECT_FLOAT_EQ(calc.Load().NodeLoadArray[3][1], 0.0f);
    EXPECT_FLOAT_EQ(calc.Load().NodeELoadArray[2], 3.0f + 1.0f);
    EXPECT_EQ(Booked(calc, Key(0, 10)), 16000);
    EXPECT_EQ(Booked(calc, Key(0, 1, 3)), 28000); // 4 kN/m2 * 1 m * 7 m
    EXPECT_FLOAT_EQ(R()[8], 15.0f + 6.0f);
}

TEST_F(CantiSlabTest, NoLoadedLengthGivesNothing) {
    BeamInfo[1][kBeamCantiStart] = 3000;
    BeamInfo[1][kBeamCantiEnd] = 3000;
    BeamInfo[1][kBeamCantiLoad] = 200;
    SnowOpt[kSnowKind] = 1;
    SlabList[3].Snow = 1;
    calc.Load().CalcCantiSlab(1, 2, 3, 0.0f, 6.0f);
    EXPECT_EQ(KaiStory[0][kStoryArea], 0.0f);
    EXPECT_TRUE(calc.Load().ELoadName.isEmpty());
    EXPECT_EQ(calc.Load().SnowIndex[0], 0);
    for (float v : R()) EXPECT_EQ(v, 0.0f);
}

TEST_F(CantiSlabTest, SnowOfTheOrdinaryRegionIsOnlyCounted) {
    SnowOpt = {1, 30, 100, 0, 0, 0};
    SlabList[3].Snow = 1;
    calc.Load().CalcCantiSlab(1, 2, 3, 0.0f, 6.0f);
    EXPECT_EQ(calc.Load().SnowIndex[0], 1);
    EXPECT_FLOAT_EQ(R()[8], 15.0f);
    EXPECT_EQ(Booked(calc, Key(0, 12)), -1);
}

// Heavy snow: 30 cm x 100 = 3 kN/m2; long-term 70 % -> q = 5 + 2.1;
// seismic 35 % -> 1.05 kN/m2 * 1 m * 6 m = 6.3 kN under kind 12.
TEST_F(CantiSlabTest, HeavySnowAddsToTheLoads) {
    SnowOpt = {2, 30, 100, 0, 0, 0};
    MatOpt[kMatSnowLong] = 70;
    MatOpt[kMatSnowShort] = 35;
    SlabList[3].Snow = 1;
    calc.Load().CalcCantiSlab(1, 2, 3, 0.0f, 6.0f);
    EXPECT_NEAR(R()[8], 7.1f * 3.0f, 1e-4);
    EXPECT_NEAR(Booked(calc, Key(0, 12)), 6300, 1); // booked in whole N
    // The node weights carry the difference 7.1 - 4 kN/m.
    EXPECT_NEAR(calc.Load().NodeELoadArray[2], 3.1f * 3.0f, 1e-4);
}

TEST_F(CantiSlabTest, FloorLoadEntryOutsideTheListGivesNoSlabLoad) {
    for (int entry : {-1, 1, 20}) {
        SetUp();
        BeamInfo[1][kBeamCantiSlab] = static_cast<int16_t>(entry);
        calc.Load().CalcCantiSlab(1, 2, 3, 0.0f, 6.0f);
        EXPECT_EQ(KaiStory[0][kStoryArea], 0.0f) << entry;
        EXPECT_EQ(R()[8], 0.0f) << entry;
        EXPECT_TRUE(calc.Load().ELoadName.isEmpty()) << entry;
    }
}

TEST_F(CantiSlabTest, InclinedGirderTakesTheCosine) {
    calc.Load().CalcCantiSlab(1, 2, 3, 0.5f, 6.0f);
    EXPECT_NEAR(R()[8], 15.0f * std::cos(0.5f), 1e-4);
}

} // namespace
