// The required ultimate lateral strength: the Ds tables and group ranks, the
// story sums of DsOfS / DsOfRC, Qud and Qun by hand with the Qu comparison
// and the directly given values, the Ds-state forces gathered from the
// frames, and the equivalent yield drift.
#include "ultimate/RequiredStrength.h"

#include "RankFrames.h"
#include "ultimate/TheCalcStr.h"

#include <bit>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace kv6;

namespace required_strength_test {

TEST(RequiredStrength, GroupRanksBandsAndTables) {
    EXPECT_EQ(StoryGroupRank(0.0, 0.0, 0.0), 0);
    EXPECT_EQ(StoryGroupRank(-5.0, 0.0, -5.0), 0);   // no force
    EXPECT_EQ(StoryGroupRank(50.0, 19.0, 100.0), 0); // A above 0.4999, C below 0.2
    EXPECT_EQ(StoryGroupRank(50.0, 20.0, 100.0), 1);
    EXPECT_EQ(StoryGroupRank(49.9, 0.0, 100.0), 1);
    EXPECT_EQ(StoryGroupRank(0.0, 50.0, 100.0), 2);

    EXPECT_EQ(BetaBand(0.3), 1);
    EXPECT_EQ(BetaBand(0.3002), 2);
    EXPECT_EQ(BetaBand(0.7), 2);
    EXPECT_EQ(BetaBand(0.7002), 3);

    struct Case {
        int frame, brace;
        double beta;
        bool steel, src;
        float ds;
    };
    const Case cases[] = {
        {0, 0, 0.0, true, false, 0.25f},                                       // rank-A columns, no braces
        {0, 0, 0.1, true, false, 0.25f},                                       // h 0
        {0, 1, 0.05, true, false, 0.25f},                                      // brace group B: h 1
        {0, 0, 0.5, true, false, 0.3f},                                        // h 2
        {1, 2, 0.5, true, false, 0.35f},                                       // brace group C: h 5
        {3, 0, 0.8, true, false, 0.5f},                                        // h 3
        {2, 2, 0.9, true, false, 0.45f},                                       // h 6
        {0, 0, 0.3, false, false, 0.3f},                                       // RC frame A, wall A, band 1
        {0, 0, 0.3, false, true, 0.25f},                                       // SRC
        {0, 0, 0.3002, false, false, 0.35f}, {1, 2, 0.5, false, false, 0.45f}, // RC frame B, wall C, band 2
        {2, 0, 0.8, false, false, 0.45f},    {0, 3, 0.8, false, false, 0.55f}, {3, 3, 0.1, false, true, 0.4f},
    };
    for (const Case& c : cases) {
        const float ds = c.steel ? SteelStoryDs(c.frame, c.brace, c.beta)
                                 : ConcreteStoryDs(c.frame, c.brace, c.beta, c.src);
        EXPECT_FLOAT_EQ(ds, c.ds) << c.frame << " " << c.brace << " " << c.beta << " " << c.steel;
    }
}

class DsOfStoryTest : public ::testing::Test {
public:
    void SetUp() override {
        ClearExResults();
        AddCond.fill(0);
        AddCond[kAddDRank] = 1;
        for (auto& k : KaiKind) k = {1, 1};
    }
    std::array<float, kExStoryValues>& E(int f = 0, int d = 0, int s = 0) {
        return RsltEx[size_t(f)][size_t(d)][size_t(s)];
    }
    TTheCalcStr calc;
};

TEST_F(DsOfStoryTest, SteelStoryOfRankAColumns) {
    KaiKind[0][kKaiKindFraming] = 0;
    E()[6] = 100.0f;
    calc.DsOfS(0, 0, 0);
    EXPECT_FLOAT_EQ(E()[3], 0.25f);
    EXPECT_FLOAT_EQ(E()[15], 100.0f);
    EXPECT_EQ(E()[16], 0.0f);
    EXPECT_FLOAT_EQ(E()[17], 100.0f);
    EXPECT_EQ(E()[18], 0.0f);
    EXPECT_EQ(RsltEx2[0][0][0][0], 0);
    EXPECT_EQ(RsltEx2[0][0][0][1], 0);
    // The groups stay in RsltEx2 [0] and [1]; nothing else of it is written.
    for (int i = 2; i < kExStoryDs; ++i) EXPECT_EQ(RsltEx2[0][0][0][size_t(i)], 0);
}

TEST_F(DsOfStoryTest, ConcreteStoriesByBandAndMaterial) {
    // Frame A, wall A, beta 0.3: band 1.
    E(1, 1, 1)[6] = 70.0f;
    E(1, 1, 1)[10] = 30.0f;
    calc.DsOfRC(1, 1, 1);
    EXPECT_FLOAT_EQ(E(1, 1, 1)[18], 0.3f);
    EXPECT_FLOAT_EQ(E(1, 1, 1)[3], 0.3f);
    KaiKind[1][kKaiKindFraming] = 2;
    calc.DsOfRC(1, 1, 1);
    EXPECT_FLOAT_EQ(E(1, 1, 1)[3], 0.25f);
    KaiKind[1][kKaiKindFraming] = 1;
    // Beta 0.3002: band 2.
    E(1, 1, 1)[6] = 69.98f;
    E(1, 1, 1)[10] = 30.02f;
    calc.DsOfRC(1, 1, 1);
    EXPECT_FLOAT_EQ(E(1, 1, 1)[3], 0.35f);
    // Frame B (rank A 30 of 70), wall C (all of it), beta 0.5: 0.45.
    E()[6] = 30.0f;
    E()[7] = 40.0f;
    E()[12] = 70.0f;
    calc.DsOfRC(0, 0, 0);
    EXPECT_EQ(RsltEx2[0][0][0][0], 1);
    EXPECT_EQ(RsltEx2[0][0][0][1], 2);
    EXPECT_FLOAT_EQ(E()[18], 0.5f);
    EXPECT_FLOAT_EQ(E()[3], 0.45f);
}

TEST_F(DsOfStoryTest, RankDForcesByTheCondition) {
    E()[6] = 60.0f;
    E()[9] = 40.0f;
    E()[10] = 20.0f;
    E()[13] = 30.0f;
    // Counted: both groups D.
    calc.DsOfRC(0, 0, 0);
    EXPECT_FLOAT_EQ(E()[15], 100.0f);
    EXPECT_FLOAT_EQ(E()[16], 50.0f);
    EXPECT_EQ(RsltEx2[0][0][0][0], 3);
    EXPECT_EQ(RsltEx2[0][0][0][1], 3);
    // A steel story never takes its rank D braces into the sum.
    KaiKind[0][kKaiKindFraming] = 0;
    calc.DsOfS(0, 0, 0);
    EXPECT_FLOAT_EQ(E()[16], 20.0f);
    EXPECT_EQ(RsltEx2[0][0][0][0], 3);
    EXPECT_EQ(RsltEx2[0][0][0][1], 0);
    // Left out: the sums without them, groups A.
    KaiKind[0][kKaiKindFraming] = 1;
    AddCond[kAddDRank] = 0;
    calc.DsOfRC(0, 0, 0);
    EXPECT_FLOAT_EQ(E()[15], 60.0f);
    EXPECT_FLOAT_EQ(E()[16], 20.0f);
    EXPECT_FLOAT_EQ(E()[18], 0.25f);
    EXPECT_EQ(RsltEx2[0][0][0][0], 0);
    EXPECT_EQ(RsltEx2[0][0][0][1], 0);
    EXPECT_FLOAT_EQ(E()[3], 0.3f);
}

TEST_F(DsOfStoryTest, StoryWithoutForcesIsLeftAlone) {
    E()[9] = 5.0f; // rank D only, left out of the sums
    AddCond[kAddDRank] = 0;
    calc.DsOfRC(0, 0, 0);
    calc.DsOfS(0, 0, 0);
    EXPECT_EQ(E()[3], 0.0f);
    EXPECT_EQ(E()[17], 0.0f);
    EXPECT_EQ(RsltEx2[0][0][0][0], 0);
}

TEST_F(DsOfStoryTest, EquivalentYieldDrift) {
    // (0, 0), (1 cm, 100 kN), (3 cm, 100 kN): area 250, 2 x 3 - 2 x 250 / 100 = 1.
    QDTable& qd = ExQDTable(0, 0);
    qd.assign(3, std::vector<std::array<float, 4>>(2, std::array<float, 4>{}));
    qd[1][1] = {100.0f, 1.0f, 0.0f, 0.0f};
    qd[2][1] = {100.0f, 3.0f, 0.0f, 0.0f};
    RsltEx3[0][0][1] = 2;
    EXPECT_FLOAT_EQ(StoryYieldDrift(0, 0, 0), 1.0f);
    // Up to step 1 only: the elastic line, its own drift.
    RsltEx3[0][0][1] = 1;
    EXPECT_FLOAT_EQ(StoryYieldDrift(0, 0, 0), 1.0f);
    // No step, or no shear at the last step: 0.
    RsltEx3[0][0][1] = 0;
    EXPECT_EQ(StoryYieldDrift(0, 0, 0), 0.0f);
    qd[2][1][0] = 0.0f;
    RsltEx3[0][0][1] = 2;
    EXPECT_EQ(StoryYieldDrift(0, 0, 0), 0.0f);
    // A table shorter than the step count reads as no shear.
    RsltEx3[0][0][1] = 9;
    EXPECT_EQ(StoryYieldDrift(0, 0, 0), 0.0f);
}

// --- CalcQun over frames ------------------------------------------------------------

class CalcQunTest : public rank_frames::RankFramesTest {
public:
    void SetUp() override {
        RankFramesTest::SetUp();
        AddCond[kAddC0] = 100;            // C0 1.0
        GlobalOpt[kOptZoneFactor] = 1000; // Z 1.0
        CalcCond2[kCond2DsMin] = std::bit_cast<int32_t>(99.0f);
    }
    // One story, two columns per frame with a Ds-state shear of 100 kN of
    // the loading sign in their direction; W 1000 kN, Fes 1, Ai 1, Qu as given.
    void OneStory(float qu) {
        Grid(1, 1, 1);
        for (size_t frame = 0; frame < frames.size(); ++frame)
            for (int p = 0; p < 2; ++p) {
                const size_t c = Column(int(frame), p, 0);
                const int d = frame <= 1 ? 0 : 1;
                cols[c].Rslt[size_t(181 + d)] = 100.0f;
                columnsOf.push_back({int(frame), c});
            }
        for (int d = 0; d < 2; ++d)
            for (int s = 0; s < 2; ++s) {
                auto& e = RsltEx[0][size_t(d)][size_t(s)];
                if (s == 0) {
                    e[0] = 1000.0f;
                    e[2] = 1.0f;
                    e[23] = 1.0f;
                }
                e[31] = qu;
            }
        WriteFiles();
    }
    // The negative sign's shears in the copies.
    void NegativeShears() {
        for (auto [frame, c] : columnsOf) cols[c].Rslt[size_t(181 + (frame <= 1 ? 0 : 1))] = -100.0f;
        WriteFiles();
    }
    std::array<float, kExStoryValues>& E(int f, int d, int s) {
        return RsltEx[size_t(f)][size_t(d)][size_t(s)];
    }
    std::vector<std::pair<int, size_t>> columnsOf;
    TTheCalcStr calc;
};

TEST_F(CalcQunTest, QunByHandAndTheQuComparison) {
    OneStory(250.0f);
    EXPECT_EQ(calc.CalcQun(0, 0), 1);
    const auto& e = E(0, 0, 0);
    EXPECT_FLOAT_EQ(e[6], 400.0f); // the two X frames' four columns
    EXPECT_FLOAT_EQ(e[3], 0.3f);   // RC frame A, no walls
    EXPECT_FLOAT_EQ(e[33], 1.0f);
    EXPECT_FLOAT_EQ(e[4], 1000.0f);
    EXPECT_FLOAT_EQ(e[5], 300.0f);
    EXPECT_EQ(CountOf(1150), 1);
    EXPECT_EQ(CountOf(1128) + CountOf(1129), 0);
    EXPECT_FLOAT_EQ(std::bit_cast<float>(CalcCond2[kCond2DsMin]), 0.3f);
    EXPECT_FLOAT_EQ(std::bit_cast<float>(CalcCond2[kCond2DsMax]), 0.3f);
    // The rank used is written back into the column file of the sign.
    EXPECT_EQ(ReadCol(kW62ExColumn, 0).Data[36], 0);
    // Called again: the same sums.
    EXPECT_EQ(calc.CalcQun(0, 0), 1);
    EXPECT_FLOAT_EQ(e[6], 400.0f);

    // Y+ with Qu 350: no message; X- and Y- read the copies, their own codes.
    for (int d = 0; d < 2; ++d) E(0, d, 1)[31] = E(0, d, 0)[31] = 350.0f;
    nMsg = 0;
    EXPECT_EQ(calc.CalcQun(1, 0), 1);
    EXPECT_FLOAT_EQ(E(0, 1, 0)[5], 300.0f);
    EXPECT_EQ(nMsg, 0);
    NegativeShears();
    for (int d = 0; d < 2; ++d) E(0, d, 1)[31] = 250.0f;
    EXPECT_EQ(calc.CalcQun(0, 1), 1);
    EXPECT_EQ(calc.CalcQun(1, 1), 1);
    EXPECT_EQ(CountOf(1151), 1);
    EXPECT_EQ(CountOf(1153), 1);
    EXPECT_EQ(CountOf(1152), 0);
    // The negative sign's forces turn positive; weight, Fes and Ai come from sign 0.
    EXPECT_FLOAT_EQ(E(0, 1, 1)[6], 400.0f);
    EXPECT_FLOAT_EQ(E(0, 1, 1)[0], 1000.0f);
    EXPECT_FLOAT_EQ(E(0, 1, 1)[5], 300.0f);
}

TEST_F(CalcQunTest, DirectlyGivenAiAndDs) {
    OneStory(500.0f);
    AddCond[kAddDirectAi] = 1;
    AddCond[kAddDirectDs] = 1;
    AddCond2[1][0][0] = 120;
    AddCond2[2][0][0] = 40;
    EXPECT_EQ(calc.CalcQun(0, 0), 1);
    EXPECT_FLOAT_EQ(E(0, 0, 0)[33], 1.2f);
    EXPECT_FLOAT_EQ(E(0, 0, 0)[3], 0.4f);
    EXPECT_FLOAT_EQ(E(0, 0, 0)[5], 0.4f * 1200.0f);
    EXPECT_EQ(CountOf(1128), 1);
    EXPECT_EQ(CountOf(1129), 1);
    EXPECT_EQ(CountOf(1150), 0);
}

TEST_F(CalcQunTest, ZeroDirectValueEndsTheCase) {
    // Two stories; story 0's directly given Ds is 0: the case ends there and
    // story 1 keeps what it had.
    Grid(1, 0, 2);
    for (int k = 0; k < 2; ++k) cols[Column(0, 0, k)].Rslt[181] = 100.0f;
    for (int f = 0; f < 2; ++f) {
        E(f, 0, 0)[0] = 1000.0f;
        E(f, 0, 0)[2] = 1.0f;
        E(f, 0, 0)[23] = 1.0f;
    }
    E(1, 0, 0)[5] = 77.0f;
    E(1, 0, 0)[3] = 0.77f;
    WriteFiles();
    AddCond[kAddDirectDs] = 1;
    AddCond2[2][1][0] = 35;
    EXPECT_EQ(calc.CalcQun(0, 0), 0);
    EXPECT_FLOAT_EQ(E(1, 0, 0)[5], 77.0f);
    EXPECT_FLOAT_EQ(E(1, 0, 0)[3], 0.77f);
    const MsgEntry* m = Find(1104);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Axis, 0);
    EXPECT_EQ(CountOf(1129), 0);
    // An Ai of 0 at story 1: story 0 is done first.
    AddCond[kAddDirectDs] = 0;
    AddCond[kAddDirectAi] = 1;
    AddCond2[1][0][0] = 100;
    nMsg = 0;
    EXPECT_EQ(calc.CalcQun(0, 0), 0);
    EXPECT_FLOAT_EQ(E(0, 0, 0)[5], 300.0f);
    EXPECT_FLOAT_EQ(E(1, 0, 0)[5], 77.0f);
    ASSERT_NE(Find(1105), nullptr);
    EXPECT_EQ(Find(1105)->Axis, 1);
    EXPECT_EQ(CountOf(1128), 0);
}

TEST_F(CalcQunTest, NodeRanksWallsBracesAndRankD) {
    // One X frame of one story: column 0 under a rank C girder end, column 1
    // with a directly given rank (kept at B) and rank D from the rank pass;
    // a wall panel of rank B carrying 50 kN, a brace pair of ranks A and C.
    Grid(2, 0, 1);
    const size_t c0 = Column(0, 0, 0), c1 = Column(0, 1, 0), c2 = Column(0, 2, 0);
    cols[c0].Rslt[181] = 100.0f;
    cols[c1].Rslt[181] = 60.0f;
    cols[c1].Data[16] = 20;
    cols[c1].Data[34] = 3;
    cols[c2].Rslt[181] = 40.0f;
    cols[c2].Data[7] = 6000; // turned 60 degrees: half of it in X
    const size_t g = Girder(0, 0, 1);
    beams[g].Data[42] = 2;
    const size_t wall = Girder(0, 0, 0);
    beams[wall].Data[12] = 1;
    beams[wall].Data[14] = 1;
    beams[wall].Data[46] = 1;
    beams[wall].Rslt[95] = 50.0f;
    const size_t brace = Girder(0, 1, 0);
    beams[brace].Data[9] = 0;
    beams[brace].Data[13] = 1;
    beams[brace].Data[46] = 0;
    beams[brace].Data[47] = 2;
    beams[brace].Rslt[93] = -30.0f; // diagonal 0 in compression
    beams[brace].Rslt[94] = 20.0f;
    beams[brace].Rslt[65] = 0.0f;
    beams[brace].Rslt[66] = static_cast<float>(std::numbers::pi / 3.0);
    E(0, 0, 0)[0] = 1000.0f;
    E(0, 0, 0)[2] = 1.0f;
    E(0, 0, 0)[23] = 1.0f;
    E(0, 0, 0)[31] = 1000.0f;
    WriteFiles();
    EXPECT_EQ(calc.CalcQun(0, 0), 1);
    const auto& e = E(0, 0, 0);
    EXPECT_FLOAT_EQ(e[8], 100.0f);   // column 0 raised to the girder's C
    EXPECT_FLOAT_EQ(e[9], 60.0f);    // column 1 keeps its own D
    EXPECT_NEAR(e[6], 20.0f, 1e-4);  // column 2 at its end node has no girder: A
    EXPECT_FLOAT_EQ(e[11], 50.0f);   // the wall
    EXPECT_FLOAT_EQ(e[10], 30.0f);   // -cos(0) x -30
    EXPECT_NEAR(e[12], 10.0f, 1e-4); // cos(60) x 20
    EXPECT_EQ(ReadCol(kW62ExColumn, c0).Data[36], 2);
    EXPECT_EQ(ReadCol(kW62ExColumn, c1).Data[36], 3);
    // Rank D counts (AddCond 28 = 1): frame group D.
    EXPECT_EQ(RsltEx2[0][0][0][0], 3);
    EXPECT_FLOAT_EQ(e[31], 1000.0f);
    // Left out: Qu less the rank D forces.
    AddCond[kAddDRank] = 0;
    EXPECT_EQ(calc.CalcQun(0, 0), 1);
    EXPECT_FLOAT_EQ(e[31], 940.0f);
    EXPECT_NEAR(e[15], 120.0f, 1e-4);
}

TEST_F(CalcQunTest, ColumnMomentsGoToTheLevelOfTheirJoint) {
    // One X frame, two stories, one steel square tube per story at p 0
    // with both ends rigid: bottom end moment 10 / 20, top end 1 / 2
    // (lower / upper column).  Level 1's joint has the lower column's top
    // and the upper column's bottom: 1 + 20; level 2 the upper top: 2;
    // level 0 the lower bottom: 10.  The girder and panel sums of a level
    // are there too, so the ratio compares one joint.
    Grid(1, 0, 2);
    AddCond[kAddStrengthRatios] = 1;
    const float bottom[2] = {10.0f, 20.0f}, top[2] = {1.0f, 2.0f};
    for (int k = 0; k < 2; ++k) {
        auto& c = cols[Column(0, 0, k)];
        c.Data[0] = 1;  // steel
        c.Data[18] = 2; // square tube
        c.Rslt[181] = 100.0f;
        c.Rslt[71] = bottom[k];
        c.Rslt[73] = top[k];
    }
    for (int f = 0; f < 2; ++f) {
        E(f, 0, 0)[0] = 1000.0f;
        E(f, 0, 0)[2] = 1.0f;
        E(f, 0, 0)[23] = 1.0f;
    }
    E(2, 0, 0)[19] = 99.0f; // a stale sum of an earlier call
    WriteFiles();
    EXPECT_EQ(calc.CalcQun(0, 0), 1);
    EXPECT_FLOAT_EQ(E(0, 0, 0)[19], 10.0f);
    EXPECT_FLOAT_EQ(E(1, 0, 0)[19], 21.0f);
    EXPECT_FLOAT_EQ(E(2, 0, 0)[19], 2.0f);
}

// No sum where none was gathered: with the ratio calculation on, a level
// of concrete columns only, or every level with it off, reads -1 (not
// computed), never 0; the tube's level keeps its sum.
TEST_F(CalcQunTest, ColumnMomentsNotGatheredAreNotComputed) {
    Grid(1, 0, 2);
    for (const int ratios : {1, 0}) {
        SCOPED_TRACE(ratios);
        AddCond[kAddStrengthRatios] = static_cast<int16_t>(ratios);
        for (int k = 0; k < 2; ++k) {
            auto& c = cols[Column(0, 0, k)];
            c.Data[0] = k == 0 ? 0 : 1; // concrete below, steel above
            c.Data[18] = 2;             // square tube
            c.Rslt[181] = 100.0f;
            c.Rslt[71] = 20.0f;
            c.Rslt[73] = 2.0f;
        }
        for (int f = 0; f < 2; ++f) {
            E(f, 0, 0)[0] = 1000.0f;
            E(f, 0, 0)[2] = 1.0f;
            E(f, 0, 0)[23] = 1.0f;
        }
        WriteFiles();
        EXPECT_EQ(calc.CalcQun(0, 0), 1);
        // Level 0 holds the concrete column's bottom only.
        EXPECT_FLOAT_EQ(E(0, 0, 0)[19], -1.0f);
        EXPECT_FLOAT_EQ(E(1, 0, 0)[19], ratios == 1 ? 20.0f : -1.0f);
        EXPECT_FLOAT_EQ(E(2, 0, 0)[19], ratios == 1 ? 2.0f : -1.0f);
    }
}

TEST_F(CalcQunTest, StoryWithoutForcesKeepsDsAndQunZero) {
    OneStory(100.0f);
    for (auto [frame, c] : columnsOf) cols[c].Rslt.fill(0.0f);
    WriteFiles();
    EXPECT_EQ(calc.CalcQun(0, 0), 1);
    EXPECT_EQ(E(0, 0, 0)[3], 0.0f);
    EXPECT_EQ(E(0, 0, 0)[5], 0.0f);
    EXPECT_FLOAT_EQ(E(0, 0, 0)[4], 1000.0f);
    EXPECT_EQ(CountOf(1150), 0);
}

} // namespace required_strength_test
