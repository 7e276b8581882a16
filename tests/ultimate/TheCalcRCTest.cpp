// Strengths of RC and SRC girders and the shared section formulas, checked
// against hand calculations of a 400 x 700 girder with D25 main bars (SD390,
// raised by 1.1), D10 stirrups (SD295) and Fc 24 of unit weight 24 kN/m3
// (concrete 25 kN/m3 less 1), cover 40 mm: n = 2.05 / (0.335 (24/60)^0.333)
// = 8.3028 and dt = 4 + 0.1 (11 + 28/2) = 6.5 cm for one row of bars.
#include "ultimate/TheCalcRC.h"

#include "model/CheckMessages.h"
#include "model/Globals.h"
#include "model/UltimateShared.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "platform/BinaryFile.h"
#include "support/Fixture.h"
#include "ultimate/MemberRanks.h"
#include "ultimate/RcSection.h"
#include "ultimate/WallSection.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

using namespace kv6;

namespace {

constexpr float kN = 8.30277f; // Young's ratio of the girder's concrete
constexpr float kSy = 4290.0f; // D25 SD390 x 1.1, 0.1 N/mm2

// Sets the material settings of the hand calculations.
void Materials() {
    MatOpt.fill(0);
    MatOpt[kMatCover] = 400;     // 40 mm
    MatOpt[kMatCoverBase] = 500; // 50 mm on level 0
    MatOpt[kMatBarGrades + 5] = 2; // D25: SD390
    AddCond.fill(0);
    AddCond[kAddSteelIncrease] = 110;
}

int MessageCount(int code) {
    int count = 0;
    for (int i = 1; i <= nMsg; ++i)
        if (MsgList[i].Code == code) ++count;
    return count;
}

// ---------------------------------------------------------------------------
// Section formulas
// ---------------------------------------------------------------------------

TEST(RcSectionTest, BarTablesAndYieldRules) {
    Materials();
    EXPECT_FLOAT_EQ(BarArea(false, 5), 5.07f);
    EXPECT_FLOAT_EQ(BarArea(true, 5), 4.91f);
    EXPECT_FLOAT_EQ(BarOuterDiameter(false, 10), 47.0f);
    EXPECT_FLOAT_EQ(BarArea(false, 11), 0.0f); // outside the table
    EXPECT_FLOAT_EQ(BarArea(false, -1), 0.0f);
    MatOpt[kMatBarGrades + 3] = 3;
    EXPECT_FLOAT_EQ(BarYield(false, 3), 4900.0f);
    EXPECT_FLOAT_EQ(BarYield2(false, 3), 4900.0f);
    // Round bars: main bars 2350 only for grade 1, other bars 2950 from grade 2.
    const struct {
        int grade;
        float main, other;
    } round[] = {{0, 2950, 2350}, {1, 2350, 2350}, {2, 2950, 2950}};
    for (const auto& r : round) {
        MatOpt[kMatRoundBarGrade] = static_cast<int16_t>(r.grade);
        EXPECT_FLOAT_EQ(BarYield(true, 5), r.main) << r.grade;
        EXPECT_FLOAT_EQ(BarYield2(true, 5), r.other) << r.grade;
    }
    // Wall bars: code 7 (D22) takes the grade of MatOpt[4].
    MatOpt[kMatBarGrades + 4] = 2;
    EXPECT_FLOAT_EQ(WallBarArea(false, 7), 3.87f);
    EXPECT_FLOAT_EQ(WallBarYield(false, 7), 3900.0f);
    EXPECT_FLOAT_EQ(WallBarArea(true, 1), 0.985f);
}

TEST(RcSectionTest, YoungRatioAndCover) {
    Materials();
    EXPECT_NEAR(YoungRatio(24.0f, 24.0f), kN, 1e-4);
    EXPECT_NEAR(YoungRatio(22.0f, 36.0f), 2.05 / (0.335 * std::pow(22.0 / 24.0, 2) * std::pow(0.6, 0.333)),
                1e-4);
    EXPECT_FLOAT_EQ(YoungRatio(0.0f, 24.0f), 0.0f);
    EXPECT_FLOAT_EQ(YoungRatio(24.0f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(ConcreteCover(0), 5.0f);
    EXPECT_FLOAT_EQ(ConcreteCover(3), 4.0f);
}

TEST(RcSectionTest, BarCentroidDepth) {
    Materials();
    // One row: cover + tie outer diameter + half the main bar's outer diameter.
    EXPECT_NEAR(BarCentroidDepth(5, 0, 4.0f, TRcMember::Girder, 0, 4), 6.5, 1e-5);
    // Two rows, 5 + 2 D25: row 2 at 6.5 + 0.1 (28 + 1.5 x 25).
    EXPECT_NEAR(BarCentroidDepth(5, 0, 4.0f, TRcMember::Girder, 2, 5), (6.5 * 5 + 13.05 * 2) / 7, 1e-5);
    // Two rows of D16: the clear distance is at least 31.25 mm.
    EXPECT_NEAR(BarCentroidDepth(2, 0, 4.0f, TRcMember::Girder, 1, 1), (6.0 + 6.0 + 0.1 * (18 + 31.25)) / 2,
                1e-5);
    // Round main bars and ties of girders; the column settings stay deformed.
    MatOpt[kMatRoundBeamBars] = MatOpt[kMatRoundStirrups] = 1;
    EXPECT_NEAR(BarCentroidDepth(5, 0, 4.0f, TRcMember::Girder, 0, 4), 4 + 0.1 * (9 + 12.5), 1e-5);
    EXPECT_NEAR(BarCentroidDepth(5, 0, 4.0f, TRcMember::Column, 0, 4), 6.5, 1e-5);
    // A high-strength tie takes its material's diameter.
    HiBarMatList[1].Data[0] = 1250;
    EXPECT_NEAR(BarCentroidDepth(5, 12, 4.0f, TRcMember::Column, 0, 4), 4 + 0.1 * (12.5 + 14), 1e-5);
}

TEST(RcSectionTest, HighStrengthShearBars) {
    Materials();
    HiBarMatList[0].Data = {1100, 71, 390, 1000, 1, 120, 0, 2}; // user-defined product
    HiBarMatList[1].Data = {1000, 71, 390, 1000, 1, 120, 0, 0};
    EXPECT_FLOAT_EQ(HiBarStrength(0, 2), 10000.0f);
    EXPECT_FLOAT_EQ(HiBarStrength(1, 2), 7850.0f);
    EXPECT_FLOAT_EQ(HiBarStrength(1, 4), 12750.0f);
    EXPECT_FLOAT_EQ(HiBarArea(0), 0.71f);
    const TShearBars s = ShearBars(11, 2, 200, 40.0f, TRcMember::Girder);
    EXPECT_TRUE(s.HighStrength);
    EXPECT_NEAR(s.PwSigma(), 2 * 0.71 * 10000 / (40 * 20.0), 1e-4);
    // An entry outside the list gives no bar area.
    EXPECT_FLOAT_EQ(ShearBars(17, 2, 200, 40.0f, TRcMember::Girder).Pw, 0.0f);
    // A pitch of 0 gives no ratio instead of a division by zero.
    EXPECT_FLOAT_EQ(ShearBars(0, 2, 0, 40.0f, TRcMember::Girder).Pw, 0.0f);
}

TEST(RcSectionTest, RcShearStrengthClipsTheShearSpanRatio) {
    const float pws = 2 * 0.71f * 2950 / (40 * 20.0f), pt = 15.21f / 2800;
    auto hand = [&](double ratio, double k, bool root) {
        double v = ratio + 0.12;
        if (root) v = std::sqrt(v);
        return 0.01 * 40 * (7.0 / 8 * 63.5) *
               (2.688 * std::sqrt(pws) + k * std::pow(100 * pt, 0.23) * 420 / v);
    };
    // M / (Q d) = 300 / 150 x 100 / 63.5 = 3.15: clipped to 3 (kind 0) or 2 (kind 1).
    EXPECT_NEAR(RcShearStrength(0, false, 300, 150, pws, pt, 240, 63.5f, 40, false), 313.507, 0.01);
    EXPECT_NEAR(RcShearStrength(1, false, 300, 150, pws, pt, 240, 63.5f, 40, false), hand(2, 0.068, false),
                0.01);
    // Small ratios are raised to the lower bound.
    EXPECT_NEAR(RcShearStrength(0, false, 10, 150, pws, pt, 240, 63.5f, 40, false), hand(1, 0.068, false),
                0.01);
    EXPECT_NEAR(RcShearStrength(1, false, 10, 150, pws, pt, 240, 63.5f, 40, false), hand(0.5, 0.068, false),
                0.01);
    // |Q| of 0.1 or less takes the upper bound.
    EXPECT_NEAR(RcShearStrength(0, false, 300, 0.05f, pws, pt, 240, 63.5f, 40, false), hand(3, 0.068, false),
                0.01);
    EXPECT_NEAR(RcShearStrength(1, false, 300, 0.0f, pws, pt, 240, 63.5f, 40, false), hand(2, 0.068, false),
                0.01);
    // High-strength bars and the root of the wall form.
    EXPECT_NEAR(RcShearStrength(0, false, 300, 150, pws, pt, 240, 63.5f, 40, true), hand(3, 0.053, false),
                0.01);
    EXPECT_NEAR(RcShearStrength(0, true, 300, 150, pws, pt, 240, 63.5f, 40, false), hand(3, 0.068, true),
                0.01);
}

TEST(RcSectionTest, SteelShapeAndSrcShear) {
    Materials();
    MatOpt[kMatSteelBeam] = 2; // girder default SM490
    // H-600 x 200 x 12 x 19, r 13, in cm; F = 32.5 x 1.1.
    const TSteelShape s = SteelShapeProps(0, 60, 20, 1.2f, 1.9f, 1.3f, 0, 1.1f);
    const double F = 35.75, hw = 56.2, r2 = 1.69;
    const double A = 2 * 20 * 1.9 + hw * 1.2 + 0.8584 * r2;
    const double I = 20 * std::pow(60, 3) / 12 - 18.8 * std::pow(hw, 3) / 12 +
                     0.8584 * r2 * std::pow(30 - 1.9 - 0.2234 * 1.3, 2);
    const double Zp = 20 * 1.9 * 58.1 + 1.2 * hw * hw / 4 + 0.4292 * r2 * (hw - 0.4467 * 1.3);
    EXPECT_NEAR(s.F, F, 1e-4);
    EXPECT_NEAR(s.A, A, 1e-3);
    EXPECT_NEAR(s.I, I, 1.0);
    EXPECT_NEAR(s.Z, 2 * I / 60, 0.1);
    EXPECT_NEAR(s.Zp, Zp, 0.1);
    EXPECT_NEAR(s.Mp, F * Zp, 5.0);
    EXPECT_NEAR(s.Qp, 1.2 * hw * F / 1.73205, 0.01);
    EXPECT_NEAR(s.Ny, A * F, 0.1);
    const auto v = s.Values();
    EXPECT_FLOAT_EQ(v[8], 38.0f);
    EXPECT_FLOAT_EQ(v[13], 1.2f);
    // Grade codes name the index code - 1; a T shape has one flange less.
    EXPECT_NEAR(SteelShapeProps(5, 60, 20, 1.2f, 1.9f, 0, 1, 1.0f).F, 35.0, 1e-5);
    EXPECT_NEAR(SteelShapeProps(1, 60, 20, 1.2f, 1.9f, 0, 2, 1.0f).A, 20 * 1.9 + hw * 1.2, 1e-3);
    // Without a size only F is given.
    const TSteelShape none = SteelShapeProps(3, 0, 20, 1.2f, 1.9f, 0, 0, 1.0f);
    EXPECT_NEAR(none.F, 32.5, 1e-5);
    EXPECT_FLOAT_EQ(none.Mp, 0.0f);

    // SRC girder shear: M/(Qd) = 3.15 gives 4 / 4.15 below 1, so alpha = 1;
    // fs = min(12, 1.5 (2.4 + 5)) = 11.1.
    const float pws = 5.23625f, L0 = 540;
    const double j = 7.0 / 8 * 63.5;
    const double rQ1 = 40 * j * (1.0 * 11.1 + 0.5 * pws), rQ2 = 40 * j * (2 * 0.5 * 11.1 + pws);
    const double steel = std::min(2.0 * s.Mp / L0, double(s.Qp));
    EXPECT_NEAR(SrcShearStrength(true, 300, 150, 40, 63.5f, 240, pws, 20, s.Mp, s.Qp, L0),
                0.01 * std::min(rQ1, rQ2) + steel, 0.01);
    // A short span: M/(Qd) = 0.315 gives alpha = 4 / 1.315 = 3.04, kept at 2.
    const double rQ1s = 40 * j * (2.0 * 11.1 + 0.5 * pws);
    EXPECT_NEAR(SrcShearStrength(true, 30, 150, 40, 63.5f, 240, pws, 20, s.Mp, s.Qp, L0),
                0.01 * std::min(rQ1s, rQ2) + steel, 0.01);
    // Column form: alpha = 1 whatever the ratio; b' not wider than B drops rQ2.
    EXPECT_NEAR(SrcShearStrength(false, 300, 150, 40, 63.5f, 240, pws, 40, s.Mp, s.Qp, L0), 0.0 + steel,
                0.01);
}

TEST(RcSectionTest, CrackMomentOfPlainAndReinforcedSections) {
    // A plain rectangle: xn = D / 2, I = b D^3 / 12.
    const double sigma = 0.056 * std::sqrt(24.0);
    const TCrackMoments plain = CrackMomentT(40, 70, 0, 0, 0, 0, 0, 0, kN, 0, 240);
    EXPECT_NEAR(plain.Xn, 35.0, 1e-4);
    EXPECT_NEAR(plain.I, 40 * std::pow(70, 3) / 12, 1.0);
    EXPECT_NEAR(plain.McNeg, 0.01 * sigma * 40 * 70 * 70 / 6, 1e-3);
    EXPECT_NEAR(plain.McPos, plain.McNeg, 1e-3);
    // 4 D25 top, 3 D25 bottom.
    const TCrackMoments rc = CrackMomentT(40, 70, 0, 0, 20.28f, 6.5f, 15.21f, 6.5f, kN, 0, 240);
    EXPECT_NEAR(rc.Xn, 35.3449, 1e-3);
    EXPECT_NEAR(rc.McNeg, 107.147, 0.01);
    EXPECT_NEAR(rc.McPos, 105.056, 0.01);
    EXPECT_FLOAT_EQ(CrackedStiffnessRatio(100, 50, 0), 0.0f);
}

TEST(RcSectionTest, WallBarsOfFindsTheListEntry) {
    Materials();
    nWallList1 = 1;
    WallList1[1].fill(0);
    WallList1[1][0] = 150;
    WallList1[1][3] = 2; // D13 @200 horizontal, double layer
    WallList1[1][4] = 200;
    WallList1[1][1] = 0; // D10 @100 vertical
    WallList1[1][2] = 100;
    WallList1[1][5] = 900;
    nWallList2 = 0;
    TAttachedWall w;
    EXPECT_EQ(WallBarsOf(0, 0.05f, 100, w), TWallLookup::None);
    EXPECT_EQ(WallBarsOf(0, 15, 0.0f, w), TWallLookup::None);
    EXPECT_FALSE(w.Present);
    EXPECT_EQ(WallBarsOf(0, 18, 100, w), TWallLookup::Missing);
    ASSERT_EQ(WallBarsOf(0, 15, 100, w), TWallLookup::Found);
    EXPECT_NEAR(w.Horizontal.Ratio, 2 * 1.27 / (20 * 15.0), 1e-6);
    EXPECT_NEAR(w.Vertical.Ratio, 2 * 0.71 / (10 * 15.0), 1e-6);
    EXPECT_FLOAT_EQ(w.Vertical.Yield, 2950.0f);
    EXPECT_FLOAT_EQ(w.Horizontal.Length, 100.0f);
    EXPECT_FLOAT_EQ(w.Vertical.BraceArea, 900.0f);
    // A single layer halves the ratio.
    WallList1[1][6] = 1;
    ASSERT_EQ(WallBarsOf(0, 15, 100, w), TWallLookup::Found);
    EXPECT_NEAR(w.Horizontal.Ratio, 1.27 / (20 * 15.0), 1e-6);
}

// ---------------------------------------------------------------------------
// The girder pass on a small X frame
// ---------------------------------------------------------------------------

class GirderPassTest : public ::testing::Test {
public:
    void SetUp() override {
        kvtest::FreshModel();
        Materials();
        nMsg = 0;
        bMergeMsg = false;
        nExSteel = 0;
        nExError = 0;
        nExStep = 0;
        bExSRC = false;
        nExBeamSize = TExBeamRec::kBytes;
        nExColSize = TExColRec::kBytes;
        kvtest::ClearFrameData();
        WorkBeamEx.clear();
        WorkColEx.clear();
    }

    // X frame 0 over positions at coords (mm), levels 0..1.
    void Frame(const std::vector<int>& coords) {
        nStrStat = 0;
        nStepNum = static_cast<int>(coords.size()) - 1;
        JikuKaiNum = {nStepNum, 0, 1};
        for (int p = 0; p <= nStepNum; ++p)
            for (int k = 0; k <= 1; ++k) {
                FrameData[p][k][kFramePos] = coords[size_t(p)];
                FrameData[p][k][kFrameNodeState] = 0;
            }
        Offsets.assign(size_t(nStepNum + 1) * 2, std::array<float, 16>{});
    }

    // The hand-calculated girder on level 1 from p over one span: end set A
    // 4 D25 top / 3 D25 bottom, stirrups 2-D10 @200; set B 5 + 2 D25 top /
    // 3 D25 bottom, 2-D10 @100; design stresses of end i 300 kN.m / 150 kN,
    // of end j -250 / -120.
    TExBeamRec& Girder(int p, int record, int level = 1) {
        FrameNode& c = FrameData[p][level];
        c[kFrameBeam] = record - 1;
        c[kFrameBeamNumber] = record;
        c[kFrameBeamLen] = 1;
        TExBeamRec& r = Records[size_t(record - 1)];
        r.Data.fill(0);
        r.Data[2] = -1;
        r.Data[9] = -1;
        r.Data[26] = 400;
        r.Data[27] = 700;
        r.Data[28] = 5;
        r.Data[29] = 0;
        r.Data[30] = 400;
        r.Data[31] = 300;
        r.Data[34] = 502;
        r.Data[35] = 300;
        r.Data[36] = 2200;
        r.Data[38] = 2100;
        r.Data[40] = 24;
        r.Data[41] = 2500;
        r.Rslt.fill(0.0f);
        r.Rslt[26] = 300;
        r.Rslt[29] = 150;
        r.Rslt[28] = -250;
        r.Rslt[30] = -120;
        for (int i = 45; i < 110; ++i) r.Rslt[size_t(i)] = 77.0f; // cleared by the pass
        r.Data[60] = 9;
        return r;
    }

    std::array<float, 16>& Off(int p, int k) { return Offsets[size_t(k * (nStepNum + 1) + p)]; }

    // Writes W61, W62, W10 and the floor files, then runs the loaded frame.
    void Run(int nCount = 1, int nLoad = 0) {
        WriteFiles();
        TTheCalcRC calc;
        calc.BeginCall(0, nLoad, nCount);
        calc.CalcLoadedFrame(0);
        calc.EndCall();
    }

    void WriteFiles() {
        kv::TBinaryFile f;
        f.Create(WorkFileName(kW61ExBeam));
        for (const TExBeamRec& r : Records) r.Write(f, Src);
        ASSERT_TRUE(f.Close());
        f.Create(WorkFileName(kW62ExColumn));
        ASSERT_TRUE(f.Close());
        const int nX = JikuKaiNum[0], nY = JikuKaiNum[1], nF = JikuKaiNum[2];
        QByteArray w10(RigidZoneFileBytes(nX, nY, nF), '\0');
        for (int half = 0; half < 2; ++half)
            for (int k = 0; k <= nF; ++k)
                for (int p = 0; p <= nStepNum; ++p)
                    for (int i = 0; i < 8; ++i) {
                        const float v = Off(p, k)[size_t(8 * half + i)];
                        std::memcpy(w10.data() + RigidZoneOffset(nX, nY, nF, 0, k, p, half) + 4 * i, &v, 4);
                    }
        f.Create(WorkFileName(kW10RigidZone));
        f.WriteBytes(w10);
        ASSERT_TRUE(f.Close());
        for (int k = 0; k <= nF; ++k) {
            f.Create(FloorFileName(k));
            for (int i = 0; i < 5; ++i) f.WriteInt16(i == 4 ? SlabMm : 0);
            ASSERT_TRUE(f.Close());
        }
    }

    TExBeamRec Result(int record) {
        kv::TBinaryFile f;
        f.OpenRead(WorkFileName(kW61ExBeam));
        f.Seek(int64_t(record - 1) * TExBeamRec::Bytes(Src));
        TExBeamRec r;
        r.Read(f, Src);
        f.Close();
        return r;
    }

    std::array<TExBeamRec, 4> Records{};
    std::vector<std::array<float, 16>> Offsets;
    int16_t SlabMm = 150;
    bool Src = false;
};

TEST_F(GirderPassTest, RcGirderWithoutSlabOrWalls) {
    Frame({0, 6000});
    Girder(0, 1);
    Off(0, 1)[1] = 30; // rigid zones: L0 = 600 - 30 - 30
    Off(1, 1)[0] = 30;
    Off(0, 1)[5] = 20;
    Off(1, 1)[4] = 25;
    Run();
    const TExBeamRec r = Result(1);
    // Mu = bars x 5.07 x 4290 x 0.9 (70 - dt) x 1e-4; end j has two rows
    // (dt = 8.3714).
    EXPECT_NEAR(r.Rslt[51], 497.212, 0.05);
    EXPECT_NEAR(r.Rslt[52], 372.909, 0.05);
    EXPECT_NEAR(r.Rslt[53], 844.477, 0.05);
    EXPECT_NEAR(r.Rslt[54], 372.909, 0.05);
    // Shear: end i 2-D10 @200 (313.51 kN), end j @100 (370.13 kN).
    EXPECT_NEAR(r.Rslt[55], 313.507, 0.05);
    EXPECT_NEAR(r.Rslt[49], 7.0 / 8 * 63.5 * 40, 0.01);
    // Cracking and stiffness ratios of end i (L0 / D = 7.71).
    EXPECT_NEAR(r.Rslt[74], 107.147, 0.02);
    EXPECT_NEAR(r.Rslt[75], 105.056, 0.02);
    EXPECT_NEAR(r.Rslt[78], 0.33357, 1e-4);
    EXPECT_NEAR(r.Rslt[79], 0.29599, 1e-4);
    // The web alone plus n x bars x (D/2 - dt)^2 of the seven bars of end i.
    EXPECT_NEAR(r.Rslt[73], 1382675.3, 5.0);
    EXPECT_FLOAT_EQ(r.Rslt[45], 20.0f);
    EXPECT_FLOAT_EQ(r.Rslt[46], 25.0f);
    EXPECT_FLOAT_EQ(r.Rslt[47], 30.0f);
    EXPECT_FLOAT_EQ(r.Rslt[48], 30.0f);
    EXPECT_EQ(r.Data[51], -1);
    for (int i = 52; i <= 55; ++i) EXPECT_EQ(r.Data[size_t(i)], 2) << i;
    EXPECT_EQ(r.Data[60], 0); // cleared
    EXPECT_FLOAT_EQ(r.Rslt[100], 0.0f);
    EXPECT_EQ(r.Data[40], 24); // input items kept
    EXPECT_EQ(nMsg, 0);
}

TEST_F(GirderPassTest, SlabBarsAddToTheNegativeMoment) {
    Frame({0, 6000});
    TExBeamRec& g = Girder(0, 1);
    g.Data[15] = 1; // one slab side
    g.Data[16] = 100;
    AddCond[kAddSlabBarCount] = 2; // 2 D10 per side
    AddCond[kAddSlabBarSize] = 0;
    Run();
    const TExBeamRec r = Result(1);
    EXPECT_NEAR(r.Rslt[51], (4 * 5.07 * kSy + 2 * 0.71 * 1.1 * 2950) * 0.9 * 63.5e-4, 0.05);
    EXPECT_NEAR(r.Rslt[52], 372.909, 0.05);
    // The flange of 100 x 15 cm at the girder top enters the moment of
    // inertia about the common centroid (44.59 cm above the bottom).
    EXPECT_NEAR(r.Rslt[73], 2159039.4, 10.0);

    // The same girder with a slab thickness of 0 gets no flange.
    SlabMm = 0;
    Run();
    const double Ib = kN * (4 * 5.07 + 2 * 0.71 + 3 * 5.07) * 28.5 * 28.5;
    EXPECT_NEAR(Result(1).Rslt[73], 40 * std::pow(70, 3) / 12 + Ib, 5.0);
}

TEST_F(GirderPassTest, RcGirderWithAWallAbove) {
    Frame({0, 6000});
    TExBeamRec& g = Girder(0, 1);
    g.Data[2] = 1; // attached wall, list entry 1
    g.Data[3] = 150;
    g.Data[10] = 1;
    g.Data[39] = 1; // set A at both ends
    nWallList2 = 1;
    WallList2[1].fill(0);
    WallList2[1][0] = 150;
    WallList2[1][1] = 2; // D13 @200 both ways
    WallList2[1][2] = 200;
    WallList2[1][3] = 2;
    WallList2[1][4] = 200;
    Off(0, 1)[10] = 15; // 15 cm thick, 100 cm long
    Off(0, 1)[11] = 100;
    Run();
    const TExBeamRec r = Result(1);
    // Mu-: 4 D25 and the wall's horizontal bars as 8.733 cm2 at the wall's
    // middle, d' = 80.507, x = 29.013 x 4290 / (0.85 x 240 x 40).
    EXPECT_NEAR(r.Rslt[51], 907.112, 0.1);
    // Mu+: 3 D25 at 163.5 cm from the top of the wall, 15 cm wide block.
    EXPECT_NEAR(r.Rslt[52], 997.282, 0.1);
    EXPECT_NEAR(r.Rslt[53], 907.112, 0.1);
    // Shear over the mean width 25.29 cm with the walls' vertical bars.
    EXPECT_NEAR(r.Rslt[55], 357.330, 0.05);
    EXPECT_NEAR(r.Rslt[49], (2800 + 1500) / 1.2, 0.01);
    EXPECT_NEAR(r.Rslt[73], 10119941.8, 20.0);
    EXPECT_EQ(nMsg, 0);
}

TEST_F(GirderPassTest, SrcGirderAddsTheEncasedSteel) {
    Src = bExSRC = true;
    nExBeamSize = TExBeamRec::kBytesSRC;
    Frame({0, 6000});
    TExBeamRec& g = Girder(0, 1);
    g.Data[0] = 2;
    g.DataSRC = {5000, 2000, 100, 160, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}; // H-500x200x10x16, SS400
    Run();
    const TExBeamRec r = Result(1);
    // Lever arm D - 2 dt = 57 cm, plus Mp = 25.85 x 2096.36 kN.cm.
    EXPECT_NEAR(r.Rslt[51], 1037.816, 0.05);
    EXPECT_NEAR(r.Rslt[52], 913.839, 0.05);
    // M/(Qd) above 3 gives alpha = 1, fs = 11.1 (1/3 fs b j less than with
    // alpha = 4/3); the steel adds min(2 Mp / L0, Qp) = 180.64 kN.
    EXPECT_NEAR(r.Rslt[55], 485.522, 0.05);
    // The steel part of the record is never written here.
    EXPECT_EQ(r.DataSRC[0], 5000);
}

TEST_F(GirderPassTest, WallWithoutBarsIsAFatalFinding) {
    Frame({0, 6000});
    TExBeamRec& g = Girder(0, 1);
    g.Data[2] = 1;
    g.Data[3] = 150;
    g.Data[10] = 0;
    nWallList1 = 0;
    nWallList2 = 0;
    Off(0, 1)[10] = 15;
    Off(0, 1)[11] = 100;
    Run();
    EXPECT_EQ(nExError, 1);
    ASSERT_EQ(nMsg, 1);
    EXPECT_EQ(MsgList[1].Code, 1107);
    EXPECT_EQ(MsgList[1].Floor, 1); // level, then the position
    EXPECT_EQ(MsgList[1].Axis, 0);
    // The record keeps what the writer left.
    EXPECT_FLOAT_EQ(Result(1).Rslt[51], 77.0f);
    EXPECT_EQ(Result(1).Data[60], 9);
}

TEST_F(GirderPassTest, SteelGirdersAreOnlyCounted) {
    Frame({0, 6000, 12000});
    Girder(0, 1).Data[0] = 1;
    Girder(1, 2);
    Run();
    EXPECT_EQ(nExSteel, 1);
    EXPECT_FLOAT_EQ(Result(1).Rslt[51], 77.0f);
    EXPECT_NEAR(Result(2).Rslt[51], 497.212, 0.05);
}

TEST_F(GirderPassTest, EndSetsByContinuity) {
    Frame({0, 6000, 12000});
    Girder(0, 1).Data[39] = 2;
    Girder(1, 2).Data[39] = 2;
    Run();
    // First girder: continued at j only (i A, j B); second: at i only (i B, j A).
    EXPECT_NEAR(Result(1).Rslt[51], 497.212, 0.05);
    EXPECT_NEAR(Result(1).Rslt[53], 844.477, 0.05);
    EXPECT_NEAR(Result(2).Rslt[51], 844.477, 0.05);
    EXPECT_NEAR(Result(2).Rslt[53], 497.212, 0.05);

    // A neighbour on a cantilever does not count as continuation.
    FrameData[0][1][kFrameCanti] = 1;
    Run();
    EXPECT_NEAR(Result(2).Rslt[51], 497.212, 0.05);
    EXPECT_NEAR(Result(2).Rslt[53], 497.212, 0.05);
}

TEST_F(GirderPassTest, HighStrengthStirrups) {
    Frame({0, 6000});
    TExBeamRec& g = Girder(0, 1);
    g.Data[29] = 11;
    g.Data[39] = 1;
    nHiBarMat = 1;
    HiBarMatList[0].Data = {1100, 71, 390, 1000, 1, 120, 0, 2};
    Run();
    // pw sigma = 2 x 0.71 x 10000 / (40 x 20), k = 0.053; same dt as D10.
    const double pws = 2 * 0.71 * 10000 / 800.0, pt = 15.21 / 2800;
    const double q = 0.01 * 40 * (7.0 / 8 * 63.5) *
                     (2.688 * std::sqrt(pws) + 0.053 * std::pow(100 * pt, 0.23) * 420 / 3.12);
    EXPECT_NEAR(Result(1).Rslt[55], q, 0.05);
}

TEST_F(GirderPassTest, DirectInputAndBraceNotices) {
    Frame({0, 6000});
    TExBeamRec& g = Girder(0, 1);
    g.Data[18] = 1;
    g.Data[19] = 1;
    g.Data[9] = 0; // a brace without a section number
    g.Data[13] = 1;
    kv::TBinaryFile f;
    f.Create(WorkFileName(kW67BeamMu));
    TBeamMuRec mu;
    mu.Item = {400, 300, 410, 310, 250, 0, 0, 0, 0, 0};
    mu.Write(f);
    ASSERT_TRUE(f.Close());
    Run(1);
    TExBeamRec r = Result(1);
    EXPECT_FLOAT_EQ(r.Rslt[51], 400.0f);
    EXPECT_FLOAT_EQ(r.Rslt[54], 310.0f);
    EXPECT_FLOAT_EQ(r.Rslt[55], 250.0f);
    for (int i = 52; i <= 55; ++i) EXPECT_EQ(r.Data[size_t(i)], 1) << i;
    EXPECT_EQ(MessageCount(1160), 1);
    EXPECT_EQ(MessageCount(1161), 1);
    EXPECT_EQ(MessageCount(1103), 1);

    // The second call of a direction registers no notices.
    nMsg = 0;
    Run(2);
    EXPECT_EQ(MessageCount(1160), 0);
    EXPECT_EQ(MessageCount(1161), 0);
    EXPECT_EQ(MessageCount(1103), 1);
    EXPECT_FLOAT_EQ(Result(1).Rslt[51], 400.0f);
}

TEST_F(GirderPassTest, BraceOfTheStoreyAboveTheGirder) {
    Frame({0, 6000});
    TExBeamRec& g = Girder(0, 1, 0);
    g.Data[9] = 0; // two diagonals over one span
    g.Data[11] = 1;
    g.Data[13] = 1;
    nBraceList = 1;
    BraceList[1].Data = {20000, 20000, 20000, 5000, 0, 1}; // 20 cm2, radius 5 cm, SS400
    ExStoryHeight[0] = 350.0f;                             // cm
    FrameData[1][1][kFrameLevel] = -100;                   // the top end node 100 mm lower
    Run();
    const TExBeamRec r = Result(1);
    EXPECT_FLOAT_EQ(r.Rslt[88], 20.0f);
    EXPECT_NEAR(r.Rslt[61], 10 * 1.1 * 2.35 * 20, 1e-3);
    // Angle of the diagonal from the bottom at position 0 to the top at 1.
    EXPECT_NEAR(r.Rslt[65], std::atan((3500.0 - 100.0) / 6000.0), 1e-5);
    EXPECT_EQ(nMsg, 0);
}

TEST_F(GirderPassTest, ZeroStrengthsAreReported) {
    Frame({0, 6000});
    TExBeamRec& g = Girder(0, 1);
    g.Data[35] = 0; // no bottom bars at end j
    g.Data[39] = 0;
    g.Data[38] = 0; // no stirrups
    g.Data[36] = 0;
    Run();
    EXPECT_EQ(MessageCount(1112), 1);
    // Without tension bars and stirrups nothing of the shear formula is left.
    EXPECT_EQ(MessageCount(1113), 1);
    EXPECT_FLOAT_EQ(Result(1).Rslt[54], 0.0f);
}


// A shear wall panel on level 0 of the frame (entry below the top level),
// list entry 1: 15 cm, D13 @200 double both ways; without boundary columns
// the clear length is the whole 600 cm.
class WallPanelPassTest : public GirderPassTest {
public:
    TExBeamRec& Wall(int thick = 150) {
        TExBeamRec& w = Girder(0, 1, 0);
        w.Data[2] = 1;
        w.Data[3] = static_cast<int16_t>(thick);
        w.Data[10] = 1;
        w.Data[12] = 1;
        w.Data[14] = 1;
        w.Rslt[14] = 1.0f;
        nWallList2 = 1;
        WallList2[1].fill(0);
        WallList2[1][0] = 150;
        WallList2[1][1] = 2;
        WallList2[1][2] = 200;
        WallList2[1][3] = 2;
        WallList2[1][4] = 200;
        ExStoryHeight.fill(0.0f);
        ExStoryHeight[0] = 350.0f;
        return w;
    }
};

TEST_F(WallPanelPassTest, WallValuesAreWritten) {
    Frame({0, 6000});
    Wall();
    Run();
    const TExBeamRec r = Result(1);
    const float pv = 2 * 1.27f / (20 * 15.0f);
    const TWallFlexureValues f = WallFlexure(15, 600, pv, 2950, 240, kN);
    EXPECT_NEAR(r.Rslt[97], 0.01 * 240 * 600 * 15, 0.5);
    EXPECT_NEAR(r.Rslt[98], 0.01 * 2950 * pv * 15 * 600, 0.05);
    EXPECT_NEAR(r.Rslt[64], f.Mu, 1e-3 * f.Mu);
    EXPECT_EQ(r.Rslt[64], r.Rslt[65]);
    EXPECT_NEAR(r.Rslt[82], f.Mc, 1e-3);
    EXPECT_NEAR(r.Rslt[59], 15 * 600 + kN * pv * 15 * 600, 0.1);
    EXPECT_NEAR(r.Rslt[61], 15 * 600 / 1.2, 0.01);
    EXPECT_NEAR(r.Rslt[84], 0.001 * 240 * 15 * 600, 1e-3);
    EXPECT_GT(r.Rslt[66], 0.0f);
    EXPECT_FLOAT_EQ(r.Rslt[101], 0.1f);
    EXPECT_FLOAT_EQ(r.Rslt[72], 0.0f);
    EXPECT_EQ(r.Data[51], -1);
    EXPECT_EQ(r.Data[56], 2);
    EXPECT_EQ(r.Data[70], f.Nt <= f.Ncr ? 1 : 2);
    EXPECT_EQ(nExError, 0);
}

TEST_F(WallPanelPassTest, LongTermAxialForceAddsToTheShearStrength) {
    // The axial term 0.1 sigma0 te j with sigma0 = N / O: O = 15 x 600 =
    // 9000 cm2 (no boundary columns), te 15 cm, j = 7/8 x 600 cm = 525 cm.
    // A wall element: its axial force N = 2700 kN (sigma0 3 N/mm2) adds
    // 0.1 x 0.3 x 15 x 525 = 236.25 kN to both signs.  A wall replaced by
    // two diagonals, each with an axial force of 1500 kN and a horizontal
    // force of 900 kN: N = 2 x 1500 x sqrt(1 - 0.6^2) = 2400 kN, sigma0 =
    // 2.667 N/mm2, 0.1 x 0.2667 x 15 x 525 = 210.0 kN.
    struct TCase {
        int16_t model;
        float f22, f23, f24, f25;
        double added;
    };
    for (const TCase c :
         {TCase{1, 0.0f, 0.0f, 0.0f, 2700.0f, 236.25}, TCase{0, 1500.0f, 900.0f, 1500.0f, 900.0f, 210.0}}) {
        SCOPED_TRACE(c.model);
        GlobalOpt[kOptWallModel] = c.model;
        Frame({0, 6000});
        Wall();
        Run();
        const TExBeamRec plain = Result(1);
        Frame({0, 6000});
        TExBeamRec& w = Wall();
        // The long-term case of the stress stage, compression positive.
        w.Rslt[22] = c.f22;
        w.Rslt[23] = c.f23;
        w.Rslt[24] = c.f24;
        w.Rslt[25] = c.f25;
        Run();
        const TExBeamRec pressed = Result(1);
        EXPECT_NEAR(pressed.Rslt[66] - plain.Rslt[66], c.added, 0.05);
        EXPECT_NEAR(pressed.Rslt[67] - plain.Rslt[67], c.added, 0.05);
    }
}

TEST_F(WallPanelPassTest, WallRankFromTheWallPass) {
    // The pass leaves the wall's Fc (24) where its rank reads it: a Ds-state
    // shear of 720 kN over the shear area O / 1.2 = 7500 cm2 gives tau/Fc =
    // 720 x 1000 / 7500 / 2400 = 0.04: WA.
    Frame({0, 6000});
    Wall();
    Run();
    const TExBeamRec r = Result(1);
    EXPECT_EQ(r.Data[50], 24);
    EXPECT_NEAR(r.Rslt[62], 7500.0, 0.05);
    WorkForBeamEx w{};
    std::copy(r.Data.begin(), r.Data.end(), w.Data.begin());
    std::copy(r.Rslt.begin(), r.Rslt.end(), w.Rslt.begin());
    w.Rslt[95] = 720.0f;
    ASSERT_GE(w.Rslt[66], 1.25f * 720.0f); // the margin holds
    const TEntryRank rank = RankRcWall(w, 0);
    EXPECT_FALSE(rank.FailedD);
    EXPECT_EQ(rank.Rank, kRankA);
    EXPECT_EQ(w.Data[46], kRankA);
    EXPECT_NEAR(w.Rslt[63], 0.04, 1e-6);
}

TEST_F(WallPanelPassTest, SkippedAndMissingWalls) {
    // Thickness 0: the record keeps its contents, no message.
    Frame({0, 6000});
    Wall(0);
    Run();
    EXPECT_FLOAT_EQ(Result(1).Rslt[64], 77.0f);
    EXPECT_EQ(nMsg, 0);
    // No list entry of the thickness: 1109, a fatal finding, not written.
    Frame({0, 6000});
    Wall(180).Data[10] = 0;
    nWallList2 = 0;
    nWallList1 = 0;
    Run();
    EXPECT_EQ(MessageCount(1109), 1);
    EXPECT_EQ(nExError, 1);
    EXPECT_FLOAT_EQ(Result(1).Rslt[64], 77.0f);
    // An entry on the top level has no wall to compute: Data[51] = 0.
    nExError = 0;
    Frame({0, 6000});
    TExBeamRec& w = Girder(0, 1, 1);
    w.Data[14] = 1;
    w.Data[12] = 1;
    Run();
    EXPECT_EQ(Result(1).Data[51], 0);
    EXPECT_FLOAT_EQ(Result(1).Rslt[64], 0.0f);
}

} // namespace
