// Member ranks of the Ds state: the partial ranks and margins of RC columns,
// SRC columns, RC girders and walls one record at a time, and the pass over
// the frames of a direction with its messages, counter and files.
#include "ultimate/MemberRanks.h"

#include "RankFrames.h"
#include "ultimate/TheCalcRC.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using namespace kv6;

namespace member_ranks_test {

// An RC column record with no rank-raising value: h0/D 3, pt 0.5 %,
// sigma0/Fc = 500 kN / 3600 cm2 / 24 N/mm2 = 0.058, no Ds-state shear.
WorkForColEx PlainColumn() {
    WorkForColEx w{};
    w.Data[32] = 24;
    w.Rslt[1] = 3600.0f;
    w.Rslt[28] = 500.0f;
    for (int d = 0; d < 2; ++d) {
        w.Rslt[size_t(61 + d)] = 3000.0f;
        w.Rslt[size_t(63 + d)] = 3.0f;
        w.Rslt[size_t(67 + d)] = 0.005f;
        for (int s = 0; s < 2; ++s) w.Rslt[size_t(79 + 2 * d + s)] = 1.0e5f;
        w.Rslt[size_t(84 + 2 * d)] = 1.0e4f;
    }
    return w;
}

bool AllFinite(const WorkForColEx& w) {
    for (float v : w.Rslt)
        if (!std::isfinite(v)) return false;
    return true;
}

TEST(MemberRanks, RcColumnPartialRanks) {
    struct Case {
        const char* what;
        std::function<int()> rank;
        int expected;
    };
    const Case cases[] = {
        {"h0/D 2.51", [] { return RcColumnSpanRank(2.51); }, 0},
        {"h0/D 2.5", [] { return RcColumnSpanRank(2.5); }, 1},
        {"h0/D 2.0", [] { return RcColumnSpanRank(2.0); }, 2},
        {"sigma 0.349", [] { return RcColumnAxialRank(0.349); }, 0},
        {"sigma 0.35", [] { return RcColumnAxialRank(0.35); }, 1},
        {"sigma 0.45", [] { return RcColumnAxialRank(0.45); }, 2},
        {"sigma 0.55", [] { return RcColumnAxialRank(0.55); }, 3},
        {"sigma infinite", [] { return RcColumnAxialRank(std::nullopt); }, 3},
        {"pt 0.79", [] { return RcColumnBarRank(0.79); }, 0},
        {"pt 0.8", [] { return RcColumnBarRank(0.8); }, 1},
        {"pt 1.0", [] { return RcColumnBarRank(1.0); }, 2},
        {"tau 0.099", [] { return RcColumnShearRank(0.099); }, 0},
        {"tau 0.1", [] { return RcColumnShearRank(0.1); }, 1},
        {"tau 0.125", [] { return RcColumnShearRank(0.125); }, 2},
        {"tau 0.15", [] { return RcColumnShearRank(0.15); }, 3},
        {"tau infinite", [] { return RcColumnShearRank(std::nullopt); }, 3},
        {"wall tau 0.19", [] { return RcWallShearRank(0.19); }, 0},
        {"wall tau 0.2", [] { return RcWallShearRank(0.2); }, 1},
        {"wall tau 0.25", [] { return RcWallShearRank(0.25); }, 2},
        {"wall tau infinite", [] { return RcWallShearRank(std::nullopt); }, 2},
        {"girder tau 0.149", [] { return RcGirderShearRank(0.149); }, 0},
        {"girder tau 0.15", [] { return RcGirderShearRank(0.15); }, 1},
        {"girder tau 0.2", [] { return RcGirderShearRank(0.2); }, 2},
        {"girder tau infinite", [] { return RcGirderShearRank(std::nullopt); }, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(c.rank(), c.expected) << c.what;
}

TEST(MemberRanks, RcColumnRatiosFromTheRecord) {
    // Direction Y: sigma0/Fc = (240 + 600) x 1000 / 1000 / 2400 = 0.35 -> FB;
    // pt 0.8 % -> FB as well; tau = 240 x 1000 / 1000 / 2400 = 0.1 -> FB.
    WorkForColEx w = PlainColumn();
    w.Rslt[1] = 1000.0f;
    w.Rslt[28] = 600.0f;
    w.Rslt[184] = 240.0f;
    w.Rslt[182] = -240.0f;
    w.Rslt[62] = 1000.0f;
    w.Rslt[68] = 0.008f;
    EXPECT_EQ(RankRcColumn(w, 1, 1), kRankB);
    EXPECT_DOUBLE_EQ(w.Rslt[66], 0.35f);
    EXPECT_DOUBLE_EQ(w.Rslt[70], 0.1f);
    EXPECT_FLOAT_EQ(w.Rslt[188], 1.0e5f / 240.0f); // |Qsu of the negative sign / Q|
    // Only direction Y's items are written.
    EXPECT_EQ(w.Rslt[65], 0.0f);
    EXPECT_EQ(w.Rslt[187], 0.0f);
    // h0/D 2.2 raises it to the span rank.
    w.Rslt[64] = 2.2f;
    w.Rslt[68] = 0.005f;
    w.Rslt[184] = 0.0f;
    w.Rslt[28] = 100.0f;
    w.Rslt[182] = 10.0f;
    EXPECT_EQ(RankRcColumn(w, 1, 1), kRankB);
    w.Rslt[64] = 1.5f;
    EXPECT_EQ(RankRcColumn(w, 1, 1), kRankC);
}

TEST(MemberRanks, RcColumnShearMarginAndFailures) {
    struct Case {
        const char* what;
        float shear, strength;
        bool hingedA, hingedB;
        int expected;
        float margin;
    };
    const Case cases[] = {
        {"no Ds shear: no condition", 0.0f, 1.0f, false, false, kRankA, 0.0f},
        {"both ends hinged, m 1.09", 100.0f, 109.0f, true, true, kRankD, 1.09f},
        {"both ends hinged, m 1.1", 100.0f, 110.0f, true, true, kRankA, 1.1f},
        {"one end hinged, m 1.24", -100.0f, 124.0f, true, false, kRankD, 1.24f},
        {"one end hinged, m 1.25", 100.0f, 125.0f, false, true, kRankA, 1.25f},
    };
    for (const Case& c : cases) {
        // Direction X, positive loading: Qsu = Rslt[79], ends Data[60], [61].
        WorkForColEx w = PlainColumn();
        w.Rslt[181] = c.shear;
        w.Rslt[61] = 1.0e5f; // tau stays far below 0.1
        w.Rslt[79] = c.strength;
        w.Rslt[80] = 1.0e5f; // the other sign's strength is not used
        w.Data[60] = c.hingedA ? 2 : 1;
        w.Data[61] = c.hingedB ? 2 : 1;
        EXPECT_EQ(RankRcColumn(w, 0, 0), c.expected) << c.what;
        EXPECT_FLOAT_EQ(w.Rslt[187], c.margin) << c.what;
    }
    // A Ds-state failure of shear, axial tension or compression: FD.
    for (int at : {64, 66, 68}) {
        WorkForColEx w = PlainColumn();
        w.Data[size_t(at + 1)] = 2;
        EXPECT_EQ(RankRcColumn(w, 1, 0), kRankD) << at;
        EXPECT_EQ(RankRcColumn(w, 0, 0), kRankA) << at; // direction X has no failure
    }
}

TEST(MemberRanks, ZeroDivisorsGiveTheHighestPartialRank) {
    // No area and no force: 0 / 0 would be NaN, which compares as no rank.
    WorkForColEx w = PlainColumn();
    w.Rslt[1] = 0.0f;
    w.Rslt[28] = 0.0f;
    EXPECT_EQ(RankRcColumn(w, 0, 0), kRankD);
    EXPECT_EQ(w.Rslt[65], 0.0f);
    EXPECT_TRUE(AllFinite(w));
    // No concrete strength: both stress ratios infinite.
    w = PlainColumn();
    w.Data[32] = 0;
    w.Rslt[181] = 50.0f;
    EXPECT_EQ(RankRcColumn(w, 0, 0), kRankD);
    EXPECT_EQ(w.Rslt[65], 0.0f);
    EXPECT_EQ(w.Rslt[69], 0.0f);
    EXPECT_TRUE(AllFinite(w));
    // No b x j: the shear stress ratio alone.
    w = PlainColumn();
    w.Rslt[61] = 0.0f;
    w.Rslt[181] = 1.0f;
    EXPECT_EQ(RankRcColumn(w, 0, 0), kRankD);
    EXPECT_TRUE(AllFinite(w));
    // SRC column without an axial strength.
    w = PlainColumn();
    w.Rslt[84] = 0.0f;
    EXPECT_EQ(RankSrcColumn(w, 0, 0), kRankD);
    EXPECT_EQ(w.Rslt[65], 0.0f);
    // A wall and a girder without area or concrete strength.
    WorkForBeamEx b{};
    b.Rslt[95] = 10.0f;
    b.Rslt[66] = 1.0e5f;
    EXPECT_EQ(RankRcWall(b, 0).Rank, kRankC);
    EXPECT_FALSE(RankRcWall(b, 0).FailedD);
    EXPECT_EQ(b.Rslt[63], 0.0f);
    b = WorkForBeamEx{};
    EXPECT_EQ(RankRcGirder(b).Rank, kRankC);
    EXPECT_EQ(b.Rslt[50], 0.0f);
    EXPECT_FALSE(std::isnan(b.Rslt[102]));
    // A quotient beyond a Single counts as infinite too.
    EXPECT_FALSE(RankRatio(1.0e30, 1.0e-30).has_value());
    EXPECT_FALSE(RankRatio(std::nan(""), 1.0).has_value());
    EXPECT_DOUBLE_EQ(*RankRatio(3.0, -2.0), -1.5);
}

TEST(MemberRanks, SrcColumnRanks) {
    // N / N_max = |Rslt[183 + d] + Rslt[28]| / Rslt[84 + 2d].
    WorkForColEx w = PlainColumn();
    w.Rslt[84] = 1000.0f;
    w.Rslt[28] = 300.0f;
    w.Rslt[183] = 110.0f; // 0.41
    w.Rslt[63] = 0.8f;    // steel share
    EXPECT_EQ(RankSrcColumn(w, 0, 0), kRankD);
    EXPECT_FLOAT_EQ(w.Rslt[65], 0.41f);
    w.Rslt[183] = 50.0f; // 0.35
    EXPECT_EQ(RankSrcColumn(w, 0, 0), 1);
    w.Rslt[63] = 0.3f; // a small steel share
    EXPECT_EQ(RankSrcColumn(w, 0, 0), 2);
    w.Data[64] = 2; // and a shear failure: 1 + 1 + 1
    EXPECT_EQ(RankSrcColumn(w, 0, 0), 3);
    w.Data[64] = 0;
    w.Data[68] = 2; // or a compression failure
    EXPECT_EQ(RankSrcColumn(w, 0, 0), 3);
    w.Data[68] = 0;
    // The Ds-state shear beyond the shear strength of the loading sign.
    w.Rslt[181] = -150.0f;
    w.Rslt[79] = 200.0f;
    w.Rslt[80] = 140.0f;
    EXPECT_EQ(RankSrcColumn(w, 0, 0), 2);
    EXPECT_EQ(RankSrcColumn(w, 0, 1), 3);
    // A tensile axial force counts by its size.
    w.Rslt[181] = 0.0f;
    w.Rslt[183] = -650.0f; // |-350| / 1000
    EXPECT_EQ(RankSrcColumn(w, 0, 0), 2);
}

TEST(MemberRanks, DirectColumnRankDigits) {
    WorkForColEx w{};
    w.Data[16] = 42;
    EXPECT_EQ(DirectColumnRank(w, 0), 3);
    EXPECT_EQ(DirectColumnRank(w, 1), 1);
    w.Data[16] = 3;
    EXPECT_EQ(DirectColumnRank(w, 0), -1);
    EXPECT_EQ(DirectColumnRank(w, 1), 2);
    w.Data[16] = 90; // beyond the four ranks: the highest
    EXPECT_EQ(DirectColumnRank(w, 0), 3);
    w.Data[16] = 0;
    EXPECT_EQ(DirectColumnRank(w, 0), -1);
}

// An RC girder with margin (125 - |10 + 10| / 2) / 100 = 1.15 and tau/Fc =
// 360 x 1000 / 1000 / 2400 = 0.15 (FB).
WorkForBeamEx MarginGirder() {
    WorkForBeamEx w{};
    w.Data[40] = 24;
    w.Rslt[49] = 1000.0f;
    w.Rslt[58] = 360.0f;
    w.Rslt[55] = 125.0f;
    w.Rslt[8] = 10.0f;
    w.Rslt[9] = 10.0f;
    w.Rslt[92] = -100.0f;
    return w;
}

TEST(MemberRanks, RcGirderMarginAndDirectRank) {
    WorkForBeamEx w = MarginGirder();
    w.Data[63] = w.Data[64] = 2; // both ends hinged: 1.1 required
    TEntryRank r = RankRcGirder(w);
    EXPECT_FALSE(r.FailedD);
    EXPECT_EQ(r.Rank, kRankB);
    EXPECT_EQ(w.Data[42], kRankB);
    EXPECT_FLOAT_EQ(w.Rslt[50], 0.15f);
    EXPECT_FLOAT_EQ(w.Rslt[102], 1.15f);
    w.Data[64] = 1; // one hinge: 1.2 required
    r = RankRcGirder(w);
    EXPECT_TRUE(r.FailedD);
    EXPECT_EQ(w.Data[42], kRankD);
    // A directly given rank replaces it; the failure is still reported.
    w.Data[19] = 2;
    r = RankRcGirder(w);
    EXPECT_TRUE(r.FailedD);
    EXPECT_EQ(r.Rank, kRankB);
    EXPECT_EQ(w.Data[42], kRankB);
    // A shear failure in the Ds state, and no Ds shear (no margin condition).
    w = MarginGirder();
    w.Data[65] = 2;
    EXPECT_TRUE(RankRcGirder(w).FailedD);
    w = MarginGirder();
    w.Rslt[92] = 0.0f;
    EXPECT_FALSE(RankRcGirder(w).FailedD);
    EXPECT_EQ(w.Rslt[102], 0.0f);
    w.Rslt[58] = 480.0f; // 0.2
    EXPECT_EQ(RankRcGirder(w).Rank, kRankC);
}

TEST(MemberRanks, RcAndSrcWalls) {
    // RC wall: tau/Fc = |Rslt[95]| x 1000 / Rslt[62] / (Fc x 100).
    auto wall = [](float q, float strength) {
        WorkForBeamEx w{};
        w.Data[50] = 20;
        w.Rslt[62] = 1000.0f;
        w.Rslt[95] = q;
        w.Rslt[66] = strength;
        w.Rslt[67] = 1.0e6f;
        return w;
    };
    WorkForBeamEx w = wall(-380.0f, 1.0e6f); // 0.19
    EXPECT_EQ(RankRcWall(w, 0).Rank, kRankA);
    EXPECT_FLOAT_EQ(w.Rslt[63], 0.19f);
    w = wall(500.0f, 1.0e6f); // 0.25
    EXPECT_EQ(RankRcWall(w, 0).Rank, kRankC);
    EXPECT_EQ(w.Data[46], kRankC);
    w = wall(500.0f, 600.0f); // margin 1.2
    TEntryRank r = RankRcWall(w, 0);
    EXPECT_TRUE(r.FailedD);
    EXPECT_EQ(w.Data[46], kRankD);
    EXPECT_FLOAT_EQ(w.Rslt[103], 1.2f);
    EXPECT_FALSE(RankRcWall(w, 1).FailedD); // the other sign's strength
    w = wall(500.0f, 625.0f);               // margin 1.25
    EXPECT_FALSE(RankRcWall(w, 0).FailedD);
    w.Data[69] = 2;
    EXPECT_TRUE(RankRcWall(w, 0).FailedD);

    // SRC wall: its Ds-state shear x 1.25 against its shear strength; WC or kept.
    w = wall(-400.0f, 500.0f);
    w.Rslt[101] = 2.1f;
    w.Data[46] = 1;
    ASSERT_TRUE(IsSrcWall(w));
    RankSrcWall(w, 0);
    EXPECT_EQ(w.Data[46], 1);
    w.Rslt[66] = 499.0f;
    RankSrcWall(w, 0);
    EXPECT_EQ(w.Data[46], kRankC);
    w.Data[46] = 0;
    w.Rslt[95] = 0.0f;
    w.Data[69] = 2;
    RankSrcWall(w, 0);
    EXPECT_EQ(w.Data[46], kRankC);
    w.Rslt[101] = 0.1f;
    EXPECT_FALSE(IsSrcWall(w));
}

// --- The frames of a direction ----------------------------------------------------

class CalcRankTest : public rank_frames::RankFramesTest {
public:
    // One X frame of one story (frame 0 on Y1): an RC column with a directly
    // given rank 4 in X, an SRC column at N / N_max 0.41, an RC girder whose
    // margin fails and an RC wall panel on the base girder with margin 1.2.
    void SetUp() override {
        RankFramesTest::SetUp();
        Grid(1, 0, 1);
        rc = Column(0, 0, 0);
        cols[rc].Data[16] = 40;
        cols[rc].Rslt[28] = 864.0f; // sigma0 / Fc 0.1
        src = Column(0, 1, 0);
        cols[src].Data[0] = 2;
        cols[src].Rslt[28] = 410.0f;
        cols[src].Rslt[84] = 1000.0f;
        wallEntry = Girder(0, 0, 0);
        kv6::TExBeamRec& wall = beams[wallEntry];
        wall.Data[12] = 1;
        wall.Data[14] = 1;
        wall.Data[50] = 20;
        wall.Rslt[62] = 10000.0f;
        wall.Rslt[95] = 500.0f;
        wall.Rslt[66] = 600.0f;
        wall.Rslt[67] = 600.0f;
        girder = Girder(0, 0, 1);
        beams[girder].Rslt[55] = 100.0f;
        beams[girder].Rslt[92] = 100.0f;
        WriteFiles();
    }
    size_t rc = 0, src = 0, wallEntry = 0, girder = 0;
};

TEST_F(CalcRankTest, RanksMessagesAndCounterOfBothSigns) {
    const QByteArray w71 = Bytes(kW71ExBeamCopy), w72 = Bytes(kW72ExColumnCopy);
    TTheCalcRC calc;
    EXPECT_EQ(calc.CalcRank(0, 0), 0);
    EXPECT_EQ(CountOf(1134), 1); // the RC column of the direct rank 4
    EXPECT_EQ(CountOf(1142), 1); // the SRC column
    EXPECT_EQ(CountOf(1130), 1); // the girder
    EXPECT_EQ(CountOf(1138), 1); // the wall
    EXPECT_EQ(CalcCond[kSumDRank], 4);
    // Located by frame, floor and position.
    const MsgEntry* m = Find(1130);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Dir, 0);
    EXPECT_EQ(m->Frame, 0);
    EXPECT_EQ(m->Floor, 1);
    EXPECT_EQ(m->Axis, 0);
    ASSERT_NE(Find(1142), nullptr);
    EXPECT_EQ(Find(1142)->Axis, 1);

    const TExColRec c = ReadCol(kW62ExColumn, rc);
    EXPECT_EQ(c.Data[34], 3);
    EXPECT_EQ(c.Data[36], 3);
    EXPECT_EQ(c.Data[35], 0);          // direction Y untouched
    EXPECT_FLOAT_EQ(c.Rslt[65], 0.1f); // computed although the rank is given
    const TExColRec sc = ReadCol(kW62ExColumn, src);
    EXPECT_EQ(sc.Data[34], 3);
    EXPECT_EQ(sc.Data[36], 0); // the copy is the RC column's
    EXPECT_FLOAT_EQ(sc.Rslt[65], 0.41f);
    EXPECT_EQ(ReadBeam(kW61ExBeam, wallEntry).Data[46], 3);
    EXPECT_EQ(ReadBeam(kW61ExBeam, wallEntry).Data[42], 0); // a wall entry has no girder rank
    EXPECT_EQ(ReadBeam(kW61ExBeam, girder).Data[42], 3);
    EXPECT_FLOAT_EQ(ReadBeam(kW61ExBeam, girder).Rslt[102], 1.0f);
    EXPECT_EQ(Bytes(kW71ExBeamCopy), w71);
    EXPECT_EQ(Bytes(kW72ExColumnCopy), w72);

    // The negative sign: the copies and the codes of X-.
    const QByteArray w61 = Bytes(kW61ExBeam), w62 = Bytes(kW62ExColumn);
    EXPECT_EQ(calc.CalcRank(0, 1), 0);
    for (int code : {1131, 1135, 1139, 1143}) EXPECT_EQ(CountOf(code), 1) << code;
    EXPECT_EQ(CalcCond[kSumDRank], 8);
    EXPECT_EQ(ReadCol(kW72ExColumnCopy, rc).Data[34], 3);
    EXPECT_EQ(ReadBeam(kW71ExBeamCopy, girder).Data[42], 3);
    EXPECT_EQ(Bytes(kW61ExBeam), w61);
    EXPECT_EQ(Bytes(kW62ExColumn), w62);
}

TEST_F(CalcRankTest, SkippedMembersAndFrames) {
    // A column of a wall panel in X, a steel girder: left as they are.
    cols[rc].Data[4] = 1;
    beams[girder].Data[0] = 1;
    WriteFiles();
    const QByteArray before = Bytes(kW61ExBeam);
    TTheCalcRC calc;
    calc.CalcRank(0, 0);
    EXPECT_EQ(CountOf(1134), 0);
    EXPECT_EQ(CountOf(1130), 0);
    EXPECT_EQ(ReadCol(kW62ExColumn, rc).Data[34], 0);
    EXPECT_EQ(ReadBeam(kW61ExBeam, girder).Data[42], 0);
    EXPECT_EQ(CalcCond[kSumDRank], 2);
    // The Y direction has no member of this frame; an excluded frame of the
    // plane method is passed over.
    nMsg = 0;
    calc.CalcRank(1, 0);
    EXPECT_EQ(nMsg, 0);
    ExFrameSel[0] = 1;
    WriteFiles();
    calc.CalcRank(0, 0);
    EXPECT_EQ(nMsg, 0);
    EXPECT_EQ(ReadBeam(kW61ExBeam, wallEntry).Data[46], 0);
}

TEST_F(CalcRankTest, DirectionYTakesItsOwnItems) {
    // A column of the Y frame on X1 with the directly given Y rank 4.
    const size_t y = Column(1, 0, 0);
    cols[y].Data[16] = 4;
    WriteFiles();
    TTheCalcRC calc;
    calc.CalcRank(1, 0);
    EXPECT_EQ(CountOf(1136), 1);
    EXPECT_EQ(nMsg, 1);
    const TExColRec c = ReadCol(kW62ExColumn, y);
    EXPECT_EQ(c.Data[35], 3);
    EXPECT_EQ(c.Data[37], 3);
    EXPECT_EQ(c.Data[34], 0);
    EXPECT_EQ(CalcCond[kSumDRank], 1);
}

} // namespace member_ranks_test
