// The nodal distribution method on a one-bay, one-storey steel portal: 6 m
// span, 4 m high, girder Mp 100 kN m, columns 200 kN m at both ends.
#include "RankFrames.h"
#include "ultimate/TheCalcStr.h"

#include <gtest/gtest.h>

using namespace kv6;

namespace nodal_test {

class NodalDistributionTest : public rank_frames::RankFramesTest {
public:
    void SetUp() override {
        RankFramesTest::SetUp();
        for (auto& k : KaiKind) k = {1, 0}; // steel floors
        KaiLevel.fill(0.0f);
        ExStoryHeight.fill(0.0f);
        ExStoryHeight[0] = 400.0f; // cm
        AddCond[kAddHingeRC] = 0;
        AddCond[kAddStoryCollapse] = 0;
        AddCond[kAddNodalMoment] = 0;
    }
    // Girder Mp `girderMp` at both ends; columns with a flat curve of `colMp`.
    void Portal(float girderMp, float colMp, bool pinnedBase) {
        kv6::nW2Num = kv6::nW3Num = 0;
        Grid(1, 0, 1);
        for (int p = 0; p < 2; ++p) {
            kv6::TExColRec& c = cols[Column(0, p, 0)];
            c.Data[0] = 1;
            c.Data[9] = pinnedBase ? 1 : 0;
            for (int at : {103, 120}) {
                const float bounds[4] = {-1.0e5f, -1.0f, 1.0f, 1.0e5f};
                for (int b = 0; b < 4; ++b) c.Rslt[size_t(at + b)] = bounds[b];
                for (int q = 0; q < 3; ++q) c.Rslt[size_t(at + 4 + 3 * q + 2)] = colMp * 100.0f;
            }
        }
        kv6::TExBeamRec& g = beams[Girder(0, 0, 1)];
        g.Data[0] = 1;
        g.Rslt[51] = g.Rslt[53] = girderMp;
        WriteFiles();
    }
};

TEST_F(NodalDistributionTest, WeakerSideYieldsAndTheOtherSharesItsCapacity) {
    struct TCase {
        float girderMp;
        bool pinnedBase;
        float top;    // column top moment (kN m)
        int topHinge; // hinge flag of the column tops
        int girderHinge;
    };
    // Girders govern: tops take the girder's 100; columns govern (girder
    // 300): the tops keep their 200 and the girder ends take it.  A base on
    // the lowest level keeps its moment and hinge also when pinned.
    for (const TCase c : {TCase{100.0f, false, 100.0f, 0, 2}, TCase{300.0f, true, 200.0f, 2, 0}}) {
        SCOPED_TRACE(c.girderMp);
        Portal(c.girderMp, 200.0f, c.pinnedBase);
        TTheCalcStr str;
        str.Furiwake(0, 0);
        str.Furiwake(0, 1);
        for (int s = 0; s < 2; ++s) {
            const float g = s == 0 ? 1.0f : -1.0f;
            const int beamFile = s == 0 ? kW61ExBeam : kW71ExBeamCopy;
            const int colFile = s == 0 ? kW62ExColumn : kW72ExColumnCopy;
            const TExBeamRec b = ReadBeam(beamFile, 0);
            EXPECT_FLOAT_EQ(b.Rslt[56], -g * c.top);
            EXPECT_FLOAT_EQ(b.Rslt[57], -g * c.top);
            EXPECT_FLOAT_EQ(b.Rslt[90], b.Rslt[56]);
            EXPECT_NEAR(b.Rslt[58], -g * 2.0f * c.top / 6.0f, 1e-4f); // over the 6 m span
            EXPECT_EQ(b.Data[43], c.girderHinge);
            EXPECT_EQ(b.Data[44], c.girderHinge);
            for (size_t i = 0; i < 2; ++i) {
                const TExColRec col = ReadCol(colFile, i);
                EXPECT_FLOAT_EQ(col.Rslt[90], g * 200.0f) << i;
                EXPECT_FLOAT_EQ(col.Rslt[91], g * c.top) << i;
                EXPECT_FLOAT_EQ(col.Rslt[94], g * (200.0f + c.top) / 4.0f) << i; // (200 + 100) / 4 = 75 kN
                EXPECT_FLOAT_EQ(col.Rslt[181], col.Rslt[94]) << i;
                EXPECT_EQ(col.Data[38], 2) << i; // the base hinge
                EXPECT_EQ(col.Data[60], 2) << i;
                EXPECT_EQ(col.Data[39], c.topHinge) << i;
                // The girder shear hands the column its axial force.
                EXPECT_NEAR(col.Rslt[96], (i == 0 ? 1.0f : -1.0f) * b.Rslt[58], 1e-4f) << i;
            }
        }
    }
}

TEST_F(NodalDistributionTest, GoverningColumnShareByTheChosenRule) {
    // Two bays: at the middle roof node girders of Mp 300 and 100 meet one
    // column top of 200, so the column governs and the girders share 200:
    // by their moments (150 : 50), or in halves (rule 2, and rule 1 with
    // weights that sum to 0.1 or less).
    struct TCase {
        int rule;
        float left, right;
    };
    for (const TCase c : {TCase{0, 150.0f, 50.0f}, TCase{1, 100.0f, 100.0f}, TCase{2, 100.0f, 100.0f}}) {
        SCOPED_TRACE(c.rule);
        AddCond[kAddNodalMoment] = static_cast<int16_t>(c.rule);
        kv6::nW2Num = kv6::nW3Num = 0;
        Grid(2, 0, 1);
        for (int p = 0; p < 3; ++p) {
            kv6::TExColRec& col = cols[Column(0, p, 0)];
            col.Data[0] = 1;
            for (int at : {103, 120}) {
                const float bounds[4] = {-1.0e5f, -1.0f, 1.0f, 1.0e5f};
                for (int b = 0; b < 4; ++b) col.Rslt[size_t(at + b)] = bounds[b];
                for (int q = 0; q < 3; ++q) col.Rslt[size_t(at + 4 + 3 * q + 2)] = 200.0f * 100.0f;
            }
        }
        for (int p = 0; p < 2; ++p) {
            kv6::TExBeamRec& g = beams[Girder(0, p, 1)];
            g.Data[0] = 1;
            g.Rslt[51] = g.Rslt[53] = p == 0 ? 300.0f : 100.0f;
        }
        WriteFiles();
        TTheCalcStr str;
        str.Furiwake(0, 0);
        const TExColRec mid = ReadCol(kW62ExColumn, 1);
        EXPECT_FLOAT_EQ(mid.Rslt[91], 200.0f);
        EXPECT_EQ(mid.Data[39], 2);
        const TExBeamRec left = ReadBeam(kW61ExBeam, 0), right = ReadBeam(kW61ExBeam, 1);
        EXPECT_FLOAT_EQ(-left.Rslt[57], c.left);
        EXPECT_FLOAT_EQ(-right.Rslt[56], c.right);
        EXPECT_EQ(left.Data[44], 0); // the girders keep elastic ends there
    }
}

TEST_F(NodalDistributionTest, PortalStoryStrengthIsTheSwayMechanism) {
    // Girders govern: the story sums of the column shears give the sway
    // mechanism of virtual work, (2 x 200 + 2 x 100) / 4 m = 150 kN, as the
    // capacity and the Ds-state strength of both signs.
    Portal(100.0f, 200.0f, false);
    AddCond[kAddMethod] = 3;
    TTheCalcStr str;
    for (int s = 0; s < 2; ++s) {
        str.Furiwake(0, s);
        EXPECT_EQ(str.CalcQun(0, s), 1);
        EXPECT_NEAR(RsltEx[0][0][size_t(s)][31], 150.0f, 1e-3f) << s;
        EXPECT_NEAR(RsltEx[0][0][size_t(s)][32], 150.0f, 1e-3f) << s;
    }
}

TEST_F(NodalDistributionTest, ColumnCapacityWhereTheLoadingLineMeetsItsCurve) {
    // A box column curve, N_y 4325 kN, M_p 484.8 kN m: M = M_p (1 - 4 N^2 /
    // (3 N_y^2)) for |N| <= N_y / 2, the lines 1.33 M_p (1 -+ N / N_y)
    // beyond.  Long-term N_L 1500, seismic dN 300, end moments |M_E| 150:
    // the line M = 0.5 (N - 1500) meets the middle piece at N = 2150.1,
    // M_pc = 325.0 kN m; negative loading, M = 0.5 (1500 - N), at N =
    // 551.4, M_pc = 474.3 kN m.
    constexpr float ny = 4325.0f, mp = 484.8f;
    Portal(100.0f, 200.0f, false);
    for (size_t i = 0; i < 2; ++i) {
        kv6::TExColRec& c = cols[i];
        for (int at : {103, 120}) {
            const float curve[13] = {-ny,        -ny / 2,
                                     ny / 2,     ny,
                                     0.0f,       1.33f * mp / ny,
                                     1.33f * mp, -4.0f * mp / (3.0f * ny * ny),
                                     0.0f,       mp,
                                     0.0f,       -1.33f * mp / ny,
                                     1.33f * mp};
            for (int q = 0; q < 13; ++q) c.Rslt[size_t(at + q)] = curve[q] * (q < 4 ? 1.0f : 100.0f);
        }
        c.Rslt[28] = 1500.0f;
        c.Rslt[39] = 300.0f;
        c.Rslt[29] = 150.0f;  // foot
        c.Rslt[31] = -150.0f; // head
    }
    WriteFiles();
    TTheCalcStr str;
    for (int s = 0; s < 2; ++s) {
        str.Furiwake(0, s);
        const TExColRec col = ReadCol(s == 0 ? kW62ExColumn : kW72ExColumnCopy, 0);
        const float expected = s == 0 ? 325.0f : 474.3f;
        EXPECT_NEAR(col.Rslt[71], expected, 0.05f) << s;
        EXPECT_NEAR(col.Rslt[73], expected, 0.05f) << s;
    }
}

TEST_F(NodalDistributionTest, GoverningColumnAboveGoesWhollyToTheOneGirder) {
    // Two storeys; at (1, 1) only a girder from the left (Mp 300) and a
    // column above (200) meet: the column governs, hinges at its foot, and
    // the girder end takes all of its 200.
    kv6::nW2Num = kv6::nW3Num = 0;
    ExStoryHeight[1] = 400.0f;
    Grid(1, 0, 2);
    auto steelColumn = [&](int p, int k) {
        kv6::TExColRec& col = cols[Column(0, p, k)];
        col.Data[0] = 1;
        for (int at : {103, 120}) {
            const float bounds[4] = {-1.0e5f, -1.0f, 1.0f, 1.0e5f};
            for (int b = 0; b < 4; ++b) col.Rslt[size_t(at + b)] = bounds[b];
            for (int q = 0; q < 3; ++q) col.Rslt[size_t(at + 4 + 3 * q + 2)] = 200.0f * 100.0f;
        }
    };
    steelColumn(0, 0);
    steelColumn(0, 1);
    steelColumn(1, 1); // record 2: no column below it
    kv6::TExBeamRec& g = beams[Girder(0, 0, 1)];
    g.Data[0] = 1;
    g.Rslt[51] = g.Rslt[53] = 300.0f;
    WriteFiles();
    TTheCalcStr str;
    str.Furiwake(0, 0);
    const TExBeamRec b = ReadBeam(kW61ExBeam, 0);
    EXPECT_FLOAT_EQ(b.Rslt[57], -200.0f);
    EXPECT_EQ(b.Data[44], 0);
    const TExColRec above = ReadCol(kW62ExColumn, 2);
    EXPECT_FLOAT_EQ(above.Rslt[90], 200.0f);
    EXPECT_EQ(above.Data[38], 2);
}

TEST_F(NodalDistributionTest, BraceForcesByTensionAndCompression) {
    // An X brace in the portal; diagonal 0 has a long-term compression,
    // diagonal 1 a tension.  Positive loading: diagonal 0 pushed, diagonal 1
    // pulled; negative loading the other way.  A tension-only brace (type 3)
    // carries nothing in compression.
    struct TCase {
        int type, s;
        float f0, f1; // forces of the two diagonals
        int c0, t1;   // compression hinge of 0, tension hinge of 1
    };
    for (const TCase c : {TCase{0, 0, 80.0f, -60.0f, 2, 2}, TCase{3, 0, 0.0f, -60.0f, 0, 2},
                          TCase{3, 1, -50.0f, 0.0f, 0, 0}}) {
        SCOPED_TRACE(::testing::Message() << c.type << " " << c.s);
        Portal(100.0f, 200.0f, false);
        TExBeamRec& br = beams[0];
        br.Data[9] = static_cast<int16_t>(c.type);
        br.Data[13] = 1;
        br.Rslt[31] = 10.0f;  // diagonal 0: compression
        br.Rslt[33] = -10.0f; // diagonal 1: tension
        br.Rslt[61] = 50.0f;  // tension strengths
        br.Rslt[62] = 60.0f;
        br.Rslt[67] = 80.0f;  // compression strengths
        br.Rslt[68] = 90.0f;
        WriteFiles();
        TTheCalcStr str;
        str.Furiwake(0, c.s);
        const TExBeamRec b = ReadBeam(c.s == 0 ? kW61ExBeam : kW71ExBeamCopy, 0);
        EXPECT_FLOAT_EQ(b.Rslt[63], c.f0);
        EXPECT_FLOAT_EQ(b.Rslt[93], c.f0);
        EXPECT_FLOAT_EQ(b.Rslt[64], c.f1);
        EXPECT_EQ(b.Data[56], c.c0);
        EXPECT_EQ(b.Data[70], c.c0);
        EXPECT_EQ(b.Data[49], c.t1);
    }
}

} // namespace nodal_test
