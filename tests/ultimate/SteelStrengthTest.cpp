// Strengths of steel girders, columns and exposed column bases, checked
// against hand calculations, and the steel pass over a small frame.
#include "model/CheckMessages.h"
#include "model/Globals.h"
#include "model/UltimateCurves.h"
#include "model/UltimateShared.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "platform/BinaryFile.h"
#include "support/Fixture.h"
#include "ultimate/ExResults.h"
#include "ultimate/TheCalcS.h"
#include "ultimate/SteelSection.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace kv6;

namespace steel_strength_test {

// H-400 x 200 x 8 x 13, r 16 mm.
TSteelDims H400() {
    return TSteelDims{40.0f, 20.0f, 0.8f, 1.3f, 1.6f};
}

TEST(SteelStrength, GirderH400) {
    // hw = 37.4; Zp = 20 x 1.3 x 38.7 + 0.8 x 37.4^2 / 4 + 0.4292 x 1.6^2 x (37.4 - 0.4467 x 1.6)
    //    = 1006.2 + 279.752 + 40.31 = 1326.26 cm3.
    const TSteelPlastic p = SteelGirderPlastic(H400(), 23.5f, false);
    EXPECT_NEAR(p.Zp, 1326.3, 0.1);
    EXPECT_NEAR(p.Mp, 311.7, 0.05);                     // 0.01 x 23.5 x 1326.26
    EXPECT_NEAR(p.Qp, 23.5 * 0.8 * 37.4 / 1.73205, 0.01); // 405.95
    EXPECT_NEAR(p.Qp, 405.9, 0.1);
    // Flanges only: 0.01 x 23.5 x 1006.2.
    const TSteelPlastic f = SteelGirderPlastic(H400(), 23.5f, true);
    EXPECT_NEAR(f.Mp, 236.5, 0.05);
    EXPECT_NEAR(f.Qp, p.Qp, 1e-4);

    const TSteelRank r = SteelGirderRank(H400(), 23.5f);
    EXPECT_NEAR(r.Ratio1, 7.692, 0.001);
    EXPECT_NEAR(r.Ratio2, 46.75, 0.001);
    EXPECT_EQ(r.Rank, 0); // FA
}

TEST(SteelStrength, GradesAndFactors) {
    EXPECT_FLOAT_EQ(SteelF(0), 23.5f);
    EXPECT_FLOAT_EQ(SteelF(2), 32.5f);
    EXPECT_FLOAT_EQ(SteelF(3), 32.5f);
    EXPECT_FLOAT_EQ(SteelF(4), 35.0f);
    EXPECT_FLOAT_EQ(SteelF(5), 44.0f);
    EXPECT_FLOAT_EQ(SteelF(7), 33.5f);
    EXPECT_FLOAT_EQ(SteelF(8), 29.5f);
    EXPECT_FLOAT_EQ(SteelF(6), 23.5f);
    EXPECT_NEAR(WidthThicknessFactor(32.5f, false), 0.850, 0.0005);
    EXPECT_NEAR(WidthThicknessFactor(32.5f, true), 0.723, 0.0005);
    EXPECT_FLOAT_EQ(WidthThicknessFactor(23.5f, false), 1.0f);
    EXPECT_FLOAT_EQ(WidthThicknessFactor(23.5f, true), 1.0f);
}

TEST(SteelStrength, RankLimits) {
    struct Case {
        TSteelDims s;
        TSteelColumnShape shape;
        float F;
        int rank, rank1, rank2;
    };
    const Case cases[] = {
        // H column, flange (B/2)/tf = 9.5 exactly (FA), web 43 exactly (FA).
        {{43.0f * 1.0f + 2.0f, 19.0f, 1.0f, 1.0f, 0}, TSteelColumnShape::HStrongX, 23.5f, 0, 0, 0},
        // Web 44 -> FB, flange FA: the larger.
        {{46.0f, 19.0f, 1.0f, 1.0f, 0}, TSteelColumnShape::HStrongY, 23.5f, 1, 0, 1},
        // Flange 15.5 -> FC, web 48 -> FC; 15.6 -> FD.
        {{50.0f, 31.0f, 1.0f, 1.0f, 0}, TSteelColumnShape::HStrongX, 23.5f, 2, 2, 2},
        {{30.0f, 31.2f, 1.0f, 1.0f, 0}, TSteelColumnShape::HStrongX, 23.5f, 3, 3, 0},
        // Box: the larger width 33 t -> FA, 37 t -> FB, 48 t -> FC, beyond FD.
        {{33.0f, 30.0f, 1.0f, 0, 0}, TSteelColumnShape::Box, 23.5f, 0, 0, -1},
        {{30.0f, 37.0f, 1.0f, 0, 0}, TSteelColumnShape::Box, 23.5f, 1, 1, -1},
        {{48.0f, 48.0f, 1.0f, 0, 0}, TSteelColumnShape::Box, 23.5f, 2, 2, -1},
        {{49.0f, 48.0f, 1.0f, 0, 0}, TSteelColumnShape::Box, 23.5f, 3, 3, -1},
        // Box of F 32.5: 33 x 0.850 = 28.06, so d/t 30 is FB.
        {{30.0f, 30.0f, 1.0f, 0, 0}, TSteelColumnShape::Box, 32.5f, 1, 1, -1},
        // Pipe D/t 50 -> FA; with F 32.5 the limit 50 x 0.723 = 36.15: D/t 40 -> FB.
        {{50.0f, 0, 1.0f, 0, 0}, TSteelColumnShape::Pipe, 23.5f, 0, 0, -1},
        {{40.0f, 0, 1.0f, 0, 0}, TSteelColumnShape::Pipe, 32.5f, 1, 1, -1},
        // Thickness 0: rank 3, never NaN.
        {{40.0f, 20.0f, 0, 1.3f, 0}, TSteelColumnShape::HStrongX, 23.5f, 3, -1, -1},
        {{40.0f, 40.0f, 0, 0, 0}, TSteelColumnShape::Box, 23.5f, 3, -1, -1},
    };
    for (const Case& c : cases) {
        const TSteelRank r = SteelColumnRank(c.s, c.shape, c.F);
        EXPECT_EQ(r.Rank, c.rank) << c.s.H << " " << c.s.B;
        EXPECT_EQ(r.Rank1, c.rank1) << c.s.H << " " << c.s.B;
        EXPECT_EQ(r.Rank2, c.rank2) << c.s.H << " " << c.s.B;
        EXPECT_FALSE(std::isnan(r.Ratio1));
        if (c.shape == TSteelColumnShape::Box || c.shape == TSteelColumnShape::Pipe) {
            EXPECT_EQ(r.Ratio2, 0.0f);
        }
    }
    // Girder limits 9k, 11k, 15.5k and 60k, 65k, 71k at their equality.
    EXPECT_EQ(SteelGirderRank({40.0f, 18.0f, 0.8f, 1.0f, 0}, 23.5f).Rank1, 0);
    EXPECT_EQ(SteelGirderRank({40.0f, 22.0f, 0.8f, 1.0f, 0}, 23.5f).Rank1, 1);
    EXPECT_EQ(SteelGirderRank({67.0f, 10.0f, 1.0f, 1.0f, 0}, 23.5f).Rank2, 1); // web 65
    EXPECT_EQ(SteelGirderRank({73.0f, 10.0f, 1.0f, 1.0f, 0}, 23.5f).Rank2, 2); // web 71
    EXPECT_EQ(SteelGirderRank({74.0f, 10.0f, 1.0f, 1.0f, 0}, 23.5f).Rank2, 3);
    const TSteelRank zero = SteelGirderRank({40.0f, 20.0f, 0.8f, 0, 0}, 23.5f);
    EXPECT_EQ(zero.Rank, 3);
    const TSteelPlastic p0 = SteelGirderPlastic({40.0f, 20.0f, 0, 0, 0}, 23.5f, false);
    EXPECT_EQ(p0.Mp, 0.0f);
    EXPECT_EQ(p0.Qp, 0.0f);
}

TEST(SteelStrength, ColumnCurvesAtBreaks) {
    const float F = 23.5f;
    // H strong axis: A of H-400 x 200 x 8 x 13 about 84.12 cm2.
    const float A = 84.12f;
    const float Ny = A * F;
    {
        const TSteelPlastic p = SteelColumnPlastic(H400(), TSteelColumnShape::HStrongX, true, A, F);
        const float Nw = F * 0.8f * 37.4f;
        EXPECT_NEAR(p.Mp, 311.7, 0.05);
        EXPECT_NEAR(p.Curve[1], -Nw / 2, 0.01);
        EXPECT_NEAR(p.Curve[2], Nw / 2, 0.01);
        EXPECT_NEAR(CurveValue(p.Curve, 0.0f), p.Mp, 0.01);
        EXPECT_NEAR(CurveValue(p.Curve, 0.49f * Nw), p.Mp, 0.01);
        const float n = 0.8f * Ny;
        EXPECT_NEAR(CurveValue(p.Curve, n), 1.14f * p.Mp * (1 - 0.8f), 0.01);
        EXPECT_NEAR(CurveValue(p.Curve, -n), 1.14f * p.Mp * (1 - 0.8f), 0.01);
        EXPECT_NEAR(p.Qp, 405.95, 0.05);
    }
    {
        // Weak axis: Zp = 1.3 x 400 / 2 + 37.4 x 0.64 / 4 + 0.4292 x 2.56 x (0.8 + 0.7147).
        const TSteelPlastic p = SteelColumnPlastic(H400(), TSteelColumnShape::HStrongX, false, A, F);
        const double zp = 1.3 * 400 / 2 + 37.4 * 0.64 / 4 + 0.4292 * 2.56 * (0.8 + 0.4467 * 1.6);
        EXPECT_NEAR(p.Mp, 0.01 * F * zp, 0.01);
        EXPECT_NEAR(p.Qp, F * 2 * 20 * 1.3 / 1.73205, 0.01);
        const float Nw = F * 0.8f * 37.4f;
        EXPECT_NEAR(CurveValue(p.Curve, Nw * 0.999f), p.Mp, 0.01);
        const float n = 0.5f * (Nw + Ny);
        EXPECT_NEAR(CurveValue(p.Curve, n), p.Mp * 0.75, 0.01);
        EXPECT_NEAR(CurveValue(p.Curve, -n), p.Mp * 0.75, 0.01);
        EXPECT_NEAR(CurveValue(p.Curve, Ny * 0.9999f), 0.0, 0.05);
    }
    {
        // Box 400 x 400 x 19 without corners: Zp = 40^3 / 4 - 36.2^3 / 4.
        const TSteelDims box{40.0f, 40.0f, 1.9f, 0, 0};
        const float Ab = 40 * 40 - 36.2f * 36.2f;
        const float Nyb = Ab * F;
        const TSteelPlastic p = SteelColumnPlastic(box, TSteelColumnShape::Box, true, Ab, F);
        const double mp = 0.01 * F * (40.0 * 40 * 40 / 4 - 36.2 * 36.2 * 36.2 / 4);
        EXPECT_NEAR(p.Mp, mp, 0.01 * mp * 1e-3);
        EXPECT_NEAR(p.Qp, F * 2 * 1.9 * 40 / 1.73205, 0.01);
        EXPECT_NEAR(CurveValue(p.Curve, 0.0f), mp, 1e-3 * mp);
        EXPECT_NEAR(CurveValue(p.Curve, 0.4999f * Nyb), 0.667 * mp, 0.001 * mp);
        EXPECT_NEAR(CurveValue(p.Curve, 0.75f * Nyb), 1.33 * mp * 0.25, 0.001 * mp);
        EXPECT_NEAR(CurveValue(p.Curve, -0.75f * Nyb), 1.33 * mp * 0.25, 0.001 * mp);
        // Corner fillets reduce Zp.
        const TSteelPlastic pr = SteelColumnPlastic({40.0f, 40.0f, 1.9f, 0, 4.75f}, TSteelColumnShape::Box, true,
                                                    Ab, F);
        const double zr = (40.0 * 40 * 40 / 4 - 0.4292 * 4.75 * 4.75 * (40 - 0.4467 * 4.75)) -
                          (36.2 * 36.2 * 36.2 / 4 - 0.4292 * 2.85 * 2.85 * (36.2 - 0.4467 * 2.85));
        EXPECT_NEAR(pr.Zp, zr, 0.01);
        EXPECT_NEAR(pr.Qp, F * 2 * 1.9 * (40 - 4.75) / 1.73205, 0.01);
    }
    {
        // Pipe 318.5 x 6.9: Zp = t (D - t)^2.
        const TSteelDims pipe{31.85f, 0, 0.69f, 0, 0};
        const float Ap = 3.14159f * (31.85f - 0.69f) * 0.69f;
        const float Nyp = Ap * F;
        const TSteelPlastic p = SteelColumnPlastic(pipe, TSteelColumnShape::Pipe, true, Ap, F);
        const double mp = 0.01 * F * 0.69 * 31.16 * 31.16;
        EXPECT_NEAR(p.Mp, mp, 1e-3 * mp);
        EXPECT_NEAR(p.Qp, 0.5 * Nyp / 1.73205, 0.01);
        EXPECT_NEAR(CurveValue(p.Curve, 0.1999f * Nyp), mp, 1e-3 * mp);
        EXPECT_NEAR(CurveValue(p.Curve, 0.6f * Nyp), 1.25 * mp * 0.4, 1e-3 * mp);
    }
    // No thickness: all values 0, no NaN.
    const TSteelPlastic z = SteelColumnPlastic({40, 40, 0, 0, 0}, TSteelColumnShape::Box, true, 100.0f, F);
    EXPECT_EQ(z.Mp, 0.0f);
    EXPECT_EQ(z.Qp, 0.0f);
    for (float v : z.Curve) EXPECT_FALSE(std::isnan(v));
}

TEST(SteelStrength, BaseShearRanges) {
    // 4 bolts of 24 mm, f 235: T = pi 576 / 4 x 0.001 x 4 x 235 / 2 = 212.63, Qb = 122.76.
    const double T = 3.14159265 * 576 / 4 * 0.001 * 4 * 235 / 2;
    const double Qb = T / 1.73205;
    const float Nb = 2000.0f;
    struct Case {
        float N;
        double expect;
    };
    const double root = std::sqrt(1 - std::pow((2000 - T - 1700) / T, 2));
    const double rootT = std::sqrt(1 - std::pow((300 - T) / T, 2));
    const Case cases[] = {
        {2100.0f, 0.0},                                 // above N_b
        {-500.0f, 0.0},                                 // below -2T
        {1900.0f, 950.0},                               // above N_b - T: max(N/2, 2 Qb)
        {500.0f, (500 + T) / 2},                        // friction beats Qb (1 + 0)
        {1700.0f, std::max((2000 - T) / 2, Qb * (1 + root))},
        {-300.0f, Qb * (1 - rootT)},                    // N <= -T: the bolt part alone
        {-100.0f, std::max((-100 + T) / 2, Qb * 1.0)},  // u = T
    };
    for (const Case& c : cases) EXPECT_NEAR(BaseShear(c.N, Nb, 24.0f, 4, 235.0f), c.expect, 0.05) << c.N;
    // Without bolts only the friction part counts.
    EXPECT_NEAR(BaseShear(500.0f, Nb, 24.0f, 0, 235.0f), 250.0, 1e-3);
    EXPECT_EQ(BaseShear(-10.0f, Nb, 24.0f, 0, 235.0f), 0.0f);
    EXPECT_FALSE(std::isnan(BaseShear(0.0f, Nb, 0.0f, 0, 0.0f)));
}

TEST(SteelStrength, PanelStrength) {
    // hb 38.7, box A 155.56 cm2, F 23.5, no axial force.
    const float A = 155.56f, F = 23.5f;
    const double m0 = 0.01 * 38.7 * A / 2 * F / 1.73205;
    EXPECT_NEAR(PanelMoment(38.7f, A, F, 0.0f), m0, 1e-3);
    EXPECT_NEAR(PanelMoment(38.7f, A, F, 0.6f * A * F), m0 * 0.8, 1e-3);
    EXPECT_EQ(PanelMoment(38.7f, A, F, 1.2f * A * F), 0.0f);
    EXPECT_NEAR(PanelShare(100.0f, 200.0f), 130.0f, 1e-4);
    EXPECT_NEAR(PanelShare(100.0f, 80.0f), 120.0f, 1e-4); // 1.5 x 80 < 130
}

TEST(SteelStrength, BaseCurveThroughPoints) {
    const std::array<std::array<float, 2>, 5> pts{{{-400, 0}, {-200, 60}, {500, 150}, {1200, 80}, {1600, 0}}};
    TCurve c{};
    ASSERT_TRUE(BaseCurveOf(pts, c));
    for (const auto& p : pts) EXPECT_NEAR(CurveValue(c, p[0] + (p[0] == 1600 ? -0.001f : 0.0f)), p[1], 0.05);
    const std::array<std::array<float, 2>, 5> bad{{{0, 0}, {0, 60}, {500, 150}, {1200, 80}, {1600, 0}}};
    EXPECT_FALSE(BaseCurveOf(bad, c));
}

} // namespace steel_strength_test

// ---------------------------------------------------------------------------
// The steel pass on a small X frame: one bay of 6 m, levels 0..1, box
// columns 400 x 400 x 19 at both positions, an H-400 x 200 x 8 x 13 girder on
// level 1.
// ---------------------------------------------------------------------------

namespace steel_strength_test {

constexpr float kBoxArea = 40.0f * 40.0f - 36.2f * 36.2f;

class SteelPassTest : public ::testing::Test {
public:
    void SetUp() override {
        kvtest::FreshModel();
        MatOpt.fill(0);
        AddCond.fill(0);
        AddCond[kAddSteelIncrease] = 100;
        for (auto& t : AddCond2)
            for (auto& f : t) f = {0, 0};
        CalcCond.fill(0);
        nMsg = 0;
        bMergeMsg = false;
        nExSteel = nExError = 0;
        nExStep = 0;
        bExSRC = false;
        nExBeamSize = TExBeamRec::kBytes;
        nExColSize = TExColRec::kBytes;
        nBraceList = 0;
        nBaseList = 0;
        ExStoryHeight.fill(0.0f);
        ExStoryHeight[0] = 350.0f;
        KaiLevel.fill(0.0f);
        for (auto& s : RsltEx)
            for (auto& d : s)
                for (auto& g : d) g.fill(0.0f);
        kvtest::ClearFrameData();
        nStrStat = 0;
        nStepNum = 1;
        JikuKaiNum = {1, 0, 1};
        for (int p = 0; p <= 1; ++p)
            for (int k = 0; k <= 1; ++k) {
                FrameData[p][k][kFramePos] = 6000 * p;
                FrameData[p][k][kFrameNodeState] = 0;
            }
        Girder(0, 1, 1);
        Column(0, 1);
        Column(1, 2);
    }

    TExBeamRec& Girder(int p, int record, int level) {
        FrameNode& c = FrameData[p][level];
        c[kFrameBeam] = record - 1;
        c[kFrameBeamNumber] = record;
        c[kFrameBeamLen] = 1;
        TExBeamRec& r = Beams[size_t(record - 1)];
        r.Data.fill(0);
        r.Data[0] = 1;
        r.Data[2] = -1;
        r.Data[9] = -1;
        r.Data[26] = 4000;
        r.Data[27] = 2000;
        r.Data[28] = 80;
        r.Data[29] = 130;
        r.Data[30] = 160;
        r.Rslt.fill(0.0f);
        for (int i = 45; i < 110; ++i) r.Rslt[size_t(i)] = 77.0f;
        return r;
    }

    TExColRec& Column(int p, int record) {
        FrameNode& c = FrameData[p][0];
        c[kFrameColumn] = record - 1;
        c[kFrameColumnNumber] = record;
        c[kFrameColumnLen] = 1;
        TExColRec& r = Cols[size_t(record - 1)];
        r.Data.fill(0);
        r.Data[0] = 1;
        r.Data[18] = 2; // box
        r.Data[19] = 4000;
        r.Data[20] = 4000;
        r.Data[21] = 190;
        r.Rslt.fill(0.0f);
        r.Rslt[1] = kBoxArea;
        return r;
    }

    void Run(int nCount = 1, int nDir = 0) {
        kv::TBinaryFile f;
        f.Create(WorkFileName(kW61ExBeam));
        for (const TExBeamRec& r : Beams) r.Write(f, false);
        ASSERT_TRUE(f.Close());
        f.Create(WorkFileName(kW62ExColumn));
        for (const TExColRec& r : Cols) r.Write(f, false);
        ASSERT_TRUE(f.Close());
        TTheCalcS calc;
        calc.BeginCall(nDir, 0, nCount);
        calc.CalcLoadedFrame(0);
        calc.EndCall();
    }

    TExBeamRec BeamResult(int record) {
        kv::TBinaryFile f;
        f.OpenRead(WorkFileName(kW61ExBeam));
        f.Seek(int64_t(record - 1) * TExBeamRec::kBytes);
        TExBeamRec r;
        r.Read(f, false);
        f.Close();
        return r;
    }
    TExColRec ColResult(int record) {
        kv::TBinaryFile f;
        f.OpenRead(WorkFileName(kW62ExColumn));
        f.Seek(int64_t(record - 1) * TExColRec::kBytes);
        TExColRec r;
        r.Read(f, false);
        f.Close();
        return r;
    }
    int CountOf(int code) const {
        int n = 0;
        for (int i = 1; i <= nMsg; ++i)
            if (MsgList[i].Code == code) ++n;
        return n;
    }

    std::array<TExBeamRec, 3> Beams{};
    std::array<TExColRec, 2> Cols{};
};

TEST_F(SteelPassTest, GirderAndColumnRecords) {
    Run();
    const TExBeamRec g = BeamResult(1);
    for (int i = 51; i <= 54; ++i) EXPECT_NEAR(g.Rslt[size_t(i)], 311.7, 0.05) << i;
    EXPECT_NEAR(g.Rslt[55], 405.9, 0.1);
    EXPECT_NEAR(g.Rslt[49], 7.692, 0.001);
    EXPECT_NEAR(g.Rslt[50], 46.75, 0.001);
    EXPECT_EQ(g.Data[42], 0);
    EXPECT_EQ(g.Data[51], -1);
    for (int i = 52; i <= 55; ++i) EXPECT_EQ(g.Data[size_t(i)], 1);
    // Node table: half depth of the box columns at both ends.
    EXPECT_FLOAT_EQ(g.Rslt[45], 20.0f);
    EXPECT_FLOAT_EQ(g.Rslt[46], 20.0f);
    EXPECT_FLOAT_EQ(g.Rslt[60], 0.0f); // cleared

    const TExColRec c = ColResult(1);
    const float Ny = kBoxArea * 23.5f;
    EXPECT_NEAR(c.Rslt[79], 23.5 * 2 * 1.9 * 40 / 1.73205, 0.01);
    EXPECT_EQ(c.Rslt[79], c.Rslt[80]);
    EXPECT_NEAR(c.Rslt[83], Ny, 0.01);
    EXPECT_NEAR(c.Rslt[84], Ny, 0.01);
    EXPECT_NEAR(c.Rslt[61], 40.0 / 1.9, 1e-4);
    EXPECT_EQ(c.Rslt[62], 0.0f);
    EXPECT_EQ(c.Data[34], 0); // 21.05 <= 33
    EXPECT_EQ(c.Data[37], 0);
    EXPECT_EQ(c.Data[47], 1);
    EXPECT_EQ(c.Data[49], 4);
    // Both ends carry the box curve, coefficients coded x 100.
    const double mp = 0.01 * 23.5 * (40.0 * 40 * 40 / 4 - 36.2 * 36.2 * 36.2 / 4);
    EXPECT_NEAR(c.Rslt[103 + 9], mp * 100, 0.1);
    EXPECT_NEAR(c.Rslt[120 + 9], mp * 100, 0.1);
    EXPECT_NEAR(c.Rslt[103 + 1], -0.5 * Ny, 0.01);
    EXPECT_EQ(nMsg, 0);

    // Flanges only.
    AddCond[kAddWebIgnored] = 1;
    Run();
    EXPECT_NEAR(BeamResult(1).Rslt[51], 236.5, 0.05);
}

TEST_F(SteelPassTest, TubeColumnsAsTheColumnListKeepsThem) {
    // The list keeps a square tube as X, Y, t, r and a circular tube as D, t
    // (the items after them not given, -1).  Strength increase 1.1.
    AddCond[kAddSteelIncrease] = 110;
    // Square tube 300 x 300 x 12, r 30, BCR295 (F 29.5, F' 32.45), A 133.3
    // cm2 of the stress stage: Zp = 30^3/4 - 0.4292 x 3^2 x (30 - 0.4467 x 3)
    // - (27.6^3/4 - 0.4292 x 1.8^2 x (27.6 - 0.4467 x 1.8)) = 1420.4 cm3,
    // Mp = 460.9 kN m; Qp = F' x 2 t (h - r) / sqrt 3 = 1214.0 kN; d/t 25: FA.
    TExColRec& box = Cols[0];
    const int16_t boxDims[5] = {3000, 3000, 120, 300, -1};
    for (int i = 0; i < 5; ++i) box.Data[size_t(19 + i)] = boxDims[i];
    box.Data[24] = 8;
    box.Rslt[1] = 133.3f;
    // Circular tube 300 x 10, F 23.5 (F' 25.85), A = pi (30^2 - 28^2) / 4 =
    // 91.11 cm2: Zp = t (D - t)^2 = 841 cm3, Mp = 217.4 kN m; Qp = A F' / 2 /
    // sqrt 3 = 679.9 kN; D/t 30: FA.
    TExColRec& pipe = Cols[1];
    pipe.Data[18] = 3;
    const int16_t pipeDims[5] = {3000, 100, -1, -1, -1};
    for (int i = 0; i < 5; ++i) pipe.Data[size_t(19 + i)] = pipeDims[i];
    pipe.Rslt[1] = 91.106f;
    Run();
    struct TCase {
        int record;
        double mp, qp, ny, ratio;
    };
    for (const TCase c :
         {TCase{1, 460.9, 1214.0, 133.3 * 32.45, 25.0}, TCase{2, 217.4, 679.9, 91.106 * 25.85, 30.0}}) {
        SCOPED_TRACE(c.record);
        const TExColRec r = ColResult(c.record);
        EXPECT_NEAR(r.Rslt[103 + 9] / 100.0, c.mp, 0.05);
        EXPECT_NEAR(r.Rslt[120 + 9] / 100.0, c.mp, 0.05);
        EXPECT_NEAR(r.Rslt[79], c.qp, 0.05);
        EXPECT_NEAR(r.Rslt[83], c.ny, 0.05);
        EXPECT_NEAR(r.Rslt[61], c.ratio, 1e-4);
        EXPECT_EQ(r.Data[34], 0);
    }
    EXPECT_EQ(nMsg, 0);
}

TEST_F(SteelPassTest, InvalidBraceSkipsTheGirder) {
    TExBeamRec& b = Girder(0, 3, 0);
    b.Data[9] = 0;
    b.Data[13] = 1;
    b.Data[11] = 2; // beyond nBraceList
    nBraceList = 1;
    Run();
    EXPECT_EQ(CountOf(1103), 1);
    EXPECT_EQ(nExError, 1);
    EXPECT_FLOAT_EQ(BeamResult(3).Rslt[51], 77.0f);
    EXPECT_NEAR(BeamResult(1).Rslt[51], 311.7, 0.05);
}

TEST_F(SteelPassTest, DRanksOnTheFirstPassOnly) {
    Beams[0].Data[29] = 50; // tf 5 mm: flange ratio 20 -> FD
    Cols[1].Data[21] = 50;  // box d/t 80 -> FD
    Run(1);
    EXPECT_EQ(BeamResult(1).Data[42], 3);
    EXPECT_EQ(CountOf(1101), 1);
    EXPECT_EQ(CountOf(1102), 1);
    EXPECT_EQ(CalcCond[kSumDRank], 2);
    EXPECT_EQ(CalcCond[kSumDRankGirder], 1);
    EXPECT_EQ(CalcCond[kSumDRankColumn], 1);
    nMsg = 0;
    Run(2);
    EXPECT_EQ(CountOf(1101) + CountOf(1102), 0);
    EXPECT_EQ(CalcCond[kSumDRank], 2);
    // Thickness 0: rank 3 and strengths 0 with their messages, no NaN.
    nMsg = 0;
    Beams[0].Data[28] = 0;
    Beams[0].Data[29] = 0;
    Run(2);
    const TExBeamRec g = BeamResult(1);
    EXPECT_EQ(g.Data[42], 3);
    EXPECT_EQ(g.Rslt[51], 0.0f);
    EXPECT_FALSE(std::isnan(g.Rslt[49]));
    EXPECT_EQ(CountOf(1112), 1);
    EXPECT_EQ(CountOf(1113), 1);
}

TEST_F(SteelPassTest, CollapseLevelPanelAndBase) {
    // A story-collapse rate of 50 % on level 0 halves the base curve of the
    // box columns; a rate outside 1..99 is inactive.
    AddCond[kAddStoryCollapse] = 1;
    AddCond2[3][0][0] = 50;
    AddCond2[3][1][0] = 100;
    AddCond[kAddStrengthRatios] = 1; // panel sums
    Run();
    const TExColRec c = ColResult(1);
    const double mp = 0.01 * 23.5 * (40.0 * 40 * 40 / 4 - 36.2 * 36.2 * 36.2 / 4);
    EXPECT_NEAR(c.Rslt[103 + 9], 0.5 * mp * 100, 0.1);
    EXPECT_NEAR(c.Rslt[120 + 9], mp * 100, 0.1);
    // Panel at the upper nodes: 1.3 Mpanel = 1.3 x 0.01 x 38.7 x A/2 x 23.5
    // / sqrt 3 exceeds 1.5 x Mp of the one girder, so 1.5 Mp each.
    EXPECT_GT(1.3 * PanelMoment(38.7f, kBoxArea, 23.5f, 0.0f), 1.5 * 311.7);
    EXPECT_NEAR(RsltEx[1][0][0][20], 2 * 1.5 * 311.7, 0.2);

    // Exposed base: entry 1 with 4 bolts of 24 mm, F 235.
    nBaseList = 1;
    BaseList[1].Data.fill(0);
    BaseList[1].Data[7] = 4;
    BaseList[1].Data[8] = 24;
    BaseList[1].Data[9] = 235;
    const float T = 3.14159265f * 576 / 4 * 0.001f * 4 * 235 / 2;
    const float C = 3000;
    const std::array<float, 5> N{-2 * T, -T, C / 2 - T, C - T, C};
    const std::array<float, 5> M{0, 40, 160, 40, 0};
    for (int i = 0; i < 5; ++i) BaseList[1].Res2[size_t(i)] = {N[size_t(i)], M[size_t(i)], 0, 0};
    AddCond[kAddBaseList] = 1;
    AddCond[kAddStoryCollapse] = 0;
    Cols[0].Data[26] = 1;
    Cols[1].Data[26] = 2; // beyond nBaseList: no base curve
    Run();
    const TExColRec b = ColResult(1);
    EXPECT_EQ(b.Data[44], 1);
    EXPECT_NEAR(b.Rslt[103], -2 * T, 0.01);
    EXPECT_NEAR(b.Rslt[79], BaseShear(0.0f, C, 24, 4, 235), 0.01); // N = 0 without stresses
    EXPECT_NEAR(b.Rslt[83], 2 * T, 0.01);
    EXPECT_EQ(ColResult(2).Data[44], 0);
    EXPECT_NEAR(ColResult(2).Rslt[83], kBoxArea * 23.5f, 0.01);
}

} // namespace steel_strength_test
