/*
 * Checks the ultimate-strength helpers against values worked out by hand. The fixture resets the
 * model globals and points the work files at a new folder; a test then sets the globals or writes
 * the records its function depends on before calling it. Results come back through output
 * arguments or global work arrays, and some slots are filled beforehand to show that a call leaves
 * them alone. The curve and equation solvers take all they need as arguments, so their tests run
 * without the fixture.
 */
#include "model/Globals.h"
#include "model/ResetModel.h"
#include "model/UltimateCurves.h"
#include "model/UltimateShared.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "support/TestEnv.h"

#include <QDir>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

using namespace kv6;

namespace {

class UltimateTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetModel(0);
        // Counts up over the tests of a run, so each gets its own folder and cannot pick up work
        // files written by an earlier one.
        static int run = 0;
        const QString dir = QDir(kvtest::TempRoot()).filePath(QStringLiteral("ultimate%1").arg(++run));
        QDir().mkpath(dir);
        strWorkBase = dir + QStringLiteral("/KVE2");
        for (auto& column : FrameData)
            for (auto& cell : column) {
                cell.fill(0);
                cell[2] = cell[5] = -1;
            }
    }
};

// The first argument chooses the extension, and 3 adds none. The two flags choose y instead of x
// and - instead of +. The name is both returned and stored in the last argument.
TEST_F(UltimateTest, StressFileNames) {
    QString name;
    EXPECT_EQ(StressFileName(2, true, false, name), strWorkBase + QStringLiteral("y+.st2"));
    EXPECT_EQ(name, strWorkBase + QStringLiteral("y+.st2"));
    EXPECT_EQ(StressFileName(1, false, true, name), strWorkBase + QStringLiteral("x-.st1"));
    EXPECT_EQ(StressFileName(3, false, false, name), strWorkBase + QStringLiteral("x+"));
}

// The counts are last indexes, so 2 stands for three frames, 0 to 2. The other direction is
// numbered on from there: 3 to 3 + 4 = 7.
TEST_F(UltimateTest, FrameRanges) {
    JikuKaiNum = {4, 2, 3};
    EXPECT_EQ(FirstFrame(false), 0);
    EXPECT_EQ(LastFrame(false), 2);
    EXPECT_EQ(FirstFrame(true), 3);
    EXPECT_EQ(LastFrame(true), 7);
}

TEST_F(UltimateTest, QDValuesOfTheFourRuns) {
    QDTableYN.assign(2, std::vector<std::array<float, 4>>(3, {0, 0, 0, 0}));
    QDTableYN[1][2][3] = 7.5f;
    EXPECT_FLOAT_EQ(GetQDValue(true, true, 1, 2, 3), 7.5f);
    EXPECT_FLOAT_EQ(GetQDValue(true, false, 1, 2, 3), 0.0f); // empty table
    EXPECT_FLOAT_EQ(GetQDValue(true, true, 2, 0, 0), 0.0f);  // outside
}

// For type 3 the sign of the member's force decides and the fourth argument reverses the answer; a
// force of 0 is treated like tension. Types 1 and 2 look at the second argument instead, and type
// 0 accepts the member.
TEST_F(UltimateTest, TensionOnlyBraceSelection) {
    std::vector<float> values(64, 0.0f);
    // Member 1, direction X: its force at 9 + 31 = 40.
    EXPECT_FALSE(IsMembInCase(3, 0, 1, 0, values));
    EXPECT_TRUE(IsMembInCase(3, 0, 1, 1, values));
    values[40] = -5.0f; // compression under positive loading: not active in tension
    EXPECT_TRUE(IsMembInCase(3, 0, 1, 0, values));
    EXPECT_FALSE(IsMembInCase(3, 0, 1, 1, values));
    EXPECT_FALSE(IsMembInCase(1, 0, 0, 0, values));
    EXPECT_TRUE(IsMembInCase(1, 1, 0, 0, values));
    EXPECT_FALSE(IsMembInCase(2, 1, 0, 0, values));
    EXPECT_TRUE(IsMembInCase(0, 0, 0, 0, values));
}

// With S condition 2 the column result depends on the position and on the flag, and the beam gets
// 0. Condition 1 gives 10 in both cases tried. Beam type 0 and column type 2 follow the RC
// condition instead.
TEST_F(UltimateTest, EndStrengthByHingePosition) {
    AddCond[kAddHingeS] = 2;
    nExStep = 1;
    EXPECT_FLOAT_EQ(GetColExStrength(1, 1, false, 10, 20, 30), 10);
    EXPECT_FLOAT_EQ(GetColExStrength(1, 1, true, 10, 20, 30), 0);
    EXPECT_FLOAT_EQ(GetColExStrength(1, 2, false, 10, 20, 30), 0);
    EXPECT_FLOAT_EQ(GetBeamExStrength(1, 10, 20, 30), 0);
    AddCond[kAddHingeS] = 1;
    EXPECT_FLOAT_EQ(GetBeamExStrength(1, 10, 20, 30), 10);
    EXPECT_FLOAT_EQ(GetColExStrength(1, 4, true, 10, 20, 30), 10);
    const std::pair<int, float> rc[] = {{0, 0}, {1, 10}, {2, 30}, {3, 20}};
    for (auto [mode, expected] : rc) {
        AddCond[kAddHingeRC] = static_cast<int16_t>(mode);
        EXPECT_FLOAT_EQ(GetBeamExStrength(0, 10, 20, 30), expected) << mode;
        EXPECT_FLOAT_EQ(GetColExStrength(2, 0, false, 10, 20, 30), expected) << mode;
    }
}

TEST_F(UltimateTest, ReadWorkExWithoutSrcLeavesTheSrcPart) {
    JikuKaiNum = {1, 1, 1};
    nStepNum = 1;
    bExSRC = false;
    // Record sizes in bytes without the SRC part: 95 x 2 + 110 x 4 = 630 for a beam and 95 x 2 +
    // 200 x 4 = 990 for a column.
    nExBeamSize = 630;
    nExColSize = 990;
    FrameData[0][1][kFrameBeam] = 0;
    // Record numbers count from 1, while kFrameBeam is the index from 0 of the WorkBeamEx entry
    // that receives the record.
    FrameData[0][1][kFrameBeamNumber] = 2; // second record
    FrameData[1][0][kFrameColumn] = 0;
    FrameData[1][0][kFrameColumnNumber] = 1;
    {
        kv::TBinaryFile f;
        f.Create(WorkFileName(kW61ExBeam));
        for (int r = 0; r < 2; ++r) {
            TExBeamRec rec;
            rec.Data.fill(static_cast<int16_t>(r + 1));
            rec.Rslt.fill(r + 0.5f);
            rec.Write(f, false);
        }
        ASSERT_TRUE(f.Close());
        f.Create(WorkFileName(kW62ExColumn));
        TExColRec rec;
        rec.Data.fill(9);
        rec.Rslt.fill(3.0f);
        rec.Write(f, false);
        ASSERT_TRUE(f.Close());
    }
    WorkBeamEx.assign(1, WorkForBeamEx{});
    // A marker the read must not touch. WorkColEx is left empty on purpose, as ReadWorkEx has to
    // enlarge it itself.
    WorkBeamEx[0].DataSRC.fill(-4);
    WorkColEx.clear();
    ReadWorkEx(false);
    EXPECT_EQ(WorkBeamEx[0].Data[0], 2);
    EXPECT_EQ(WorkBeamEx[0].Data[94], 2);
    EXPECT_FLOAT_EQ(WorkBeamEx[0].Rslt[109], 1.5f);
    EXPECT_EQ(WorkBeamEx[0].DataSRC[0], -4);
    ASSERT_EQ(WorkColEx.size(), 1u);
    EXPECT_EQ(WorkColEx[0].Data[10], 9);
    EXPECT_FLOAT_EQ(WorkColEx[0].Rslt[199], 3.0f);
    EXPECT_THROW(ReadWorkEx(true), kv::EInOutError); // no copies written
}

TEST_F(UltimateTest, DirectlyGivenStrengths) {
    {
        kv::TBinaryFile f;
        f.Create(WorkFileName(kW67BeamMu));
        TBeamMuRec rec;
        rec.Item = {100, 110, 120, 130, 50, 0, 0, 0, 0, 0};
        rec.Write(f);
        ASSERT_TRUE(f.Close());
        f.Create(WorkFileName(kW68ColMu));
        TColMuRec col;
        // Foot X: N1..N5 = -100, 0, 200, 400, 600; M2, M3, M4 = 50, 80, 60.
        const int foot[8] = {-100, 0, 200, 400, 600, 50, 80, 60};
        const int head[8] = {-200, 0, 200, 400, 500, 40, 70, 50};
        for (int i = 0; i < 8; ++i) {
            col.Item[i] = foot[i];
            col.Item[16 + i] = head[i];
        }
        col.Item[32] = 300;
        col.Item[33] = 310;
        col.Write(f);
        ASSERT_TRUE(f.Close());
    }
    TExBeamData data{};
    TExBeamRslt rslt{};
    ReadBeamMu(1, data, rslt);
    EXPECT_FLOAT_EQ(rslt[51], 100);
    EXPECT_FLOAT_EQ(rslt[55], 50);
    EXPECT_EQ(data[52], 1);
    EXPECT_EQ(data[55], 1);

    TExColData cdata{};
    TExColRslt crslt{};
    TCurve foot{}, head{};
    nStrStat = 0;
    ReadColMu(0, 1, cdata, crslt, foot, head);
    EXPECT_FLOAT_EQ(foot[0], -100);
    EXPECT_FLOAT_EQ(foot[1], 0);
    // The curve breaks at N1, N2, N4 and N5. N3 is no break point: it only shapes the parabola
    // through (0, 50), (200, 80) and (400, 60). The outer segments are straight and fall to 0 at
    // N1 and N5.
    EXPECT_FLOAT_EQ(foot[2], 400);
    EXPECT_FLOAT_EQ(foot[3], 600);
    EXPECT_NEAR(CurveValue(foot, 0.0f), 50, 1e-3);   // break point N2
    EXPECT_NEAR(CurveValue(foot, 200.0f), 80, 1e-3); // N3 on the parabola
    EXPECT_NEAR(CurveValue(foot, 500.0f), 30, 1e-3); // half way down segment 3
    EXPECT_NEAR(CurveValue(foot, -50.0f), 25, 1e-3); // half way up segment 1
    EXPECT_FLOAT_EQ(crslt[83], 100);                 // -(larger N1)
    EXPECT_FLOAT_EQ(crslt[84], 500);                 // smaller N5
    EXPECT_FLOAT_EQ(crslt[79], 300);
    EXPECT_FLOAT_EQ(crslt[82], 310);
    EXPECT_EQ(cdata[47], 1);
    EXPECT_EQ(cdata[50], 4);
    EXPECT_EQ(cdata[53], 1);
}

// ---------------------------------------------------------------------------
// Curves and solvers
// ---------------------------------------------------------------------------

// Curve over (0, 30): y = x on (0, 10), y = 10 on (10, 20), y = 30 - x on (20, 30)... built with a
// level middle segment.
TCurve TestCurve() {
    // Items 0 to 3 are the break points; then follow a, b, c of y = ax^2 + bx + c for each of the
    // three segments.
    TCurve c{};
    c[0] = 0;
    c[1] = 10;
    c[2] = 20;
    c[3] = 30;
    c[4] = 0, c[5] = 1, c[6] = 0;
    c[7] = 0, c[8] = 0, c[9] = 12;
    c[10] = 0, c[11] = -1, c[12] = 30;
    return c;
}

// The middle segment lies at 12, so the curve jumps at 10 and 20 and the value there tells which
// segment was used: the one to the right. Below c0 the result is 0, not segment 1 extended to -1.
TEST(UltimateCurvesTest, CurveValueSegments) {
    const TCurve c = TestCurve();
    EXPECT_FLOAT_EQ(CurveValue(c, 5), 5);
    EXPECT_FLOAT_EQ(CurveValue(c, 10), 12); // exactly c1: segment 2
    EXPECT_FLOAT_EQ(CurveValue(c, 20), 10); // exactly c2: segment 3
    EXPECT_FLOAT_EQ(CurveValue(c, 30), 0);  // exactly c3
    EXPECT_FLOAT_EQ(CurveValue(c, 0), 0);
    EXPECT_FLOAT_EQ(CurveValue(c, -1), 0);
}

TEST(UltimateCurvesTest, CrossCurve) {
    const TCurve c = TestCurve();
    EXPECT_FLOAT_EQ(CrossCurve(c, 3, 4, 0), 11);      // K = 0: X0 + 2D
    EXPECT_FLOAT_EQ(CrossCurve(c, 3, 0.0005f, 5), 3); // D = 0: X0
    // Line y = 2 (x - 0) / 2 = x through (0, 0) meets segment 1 only at 0 (refused), then the level
    // part at x = 12.
    EXPECT_NEAR(CrossCurve(c, 0, 1, 1), 12, 1e-5);
    // A steep line through (40, 0) misses every segment.
    EXPECT_FLOAT_EQ(CrossCurve(c, 40, 1, 1), 40);
}

TEST(UltimateCurvesTest, SolveQuadRangeBounds) {
    float x;
    // Segment y = x, line y = 2x - 5: x = 5.
    EXPECT_TRUE(SolveQuadRange(x, 0, 5, 0, 1, 0, 2, -5));
    EXPECT_FLOAT_EQ(x, 5);
    // The lower bound is excluded and the upper included, so a root on a joint belongs to the left
    // segment only.
    EXPECT_FALSE(SolveQuadRange(x, 5, 10, 0, 1, 0, 2, -5));
    EXPECT_FALSE(SolveQuadRange(x, 0, 10, 0, 1, 0, 1.0005f, 3)); // parallel
    EXPECT_FALSE(SolveQuadRange(x, 0, 10, 0, 0, 4, 0, 3));       // level line, level segment
    EXPECT_FALSE(std::isnan(x));
    // y = x^2 with y = 4: roots 2 and -2.
    EXPECT_TRUE(SolveQuadRange(x, 0, 3, 1, 0, 0, 0, 4));
    EXPECT_FLOAT_EQ(x, 2);
    EXPECT_TRUE(SolveQuadRange(x, -3, 0, 1, 0, 0, 0, 4));
    EXPECT_FLOAT_EQ(x, -2);
    // x is written even when the result is false, so callers must go by the return value.
    EXPECT_FALSE(SolveQuadRange(x, 3, 4, 1, 0, 0, 0, 4));
    EXPECT_FLOAT_EQ(x, -2);                               // the second root is kept
    EXPECT_FALSE(SolveQuadRange(x, 0, 3, 1, 0, 5, 0, 4)); // no real root
}

TEST(UltimateCurvesTest, SolveQuad) {
    float x1, x2;
    // The discriminant is 0.0005, positive but too small to be accepted, so both roots are set to
    // 0.
    EXPECT_FALSE(SolveQuad(x1, x2, 1, std::sqrt(0.0005f), 0));
    EXPECT_EQ(x1, 0);
    EXPECT_EQ(x2, 0);
    EXPECT_TRUE(SolveQuad(x1, x2, 1, -3, 2));
    EXPECT_FLOAT_EQ(x1, 2);
    EXPECT_FLOAT_EQ(x2, 1);
    EXPECT_TRUE(SolveQuad(x1, x2, 0, 2, -4)); // linear
    EXPECT_FLOAT_EQ(x1, 2);
    EXPECT_FALSE(SolveQuad(x1, x2, 0, 0, 1));
}

TEST(UltimateCurvesTest, LineAndParabola) {
    float k, c, a, b;
    LineCoef(k, c, 3, 1, 7, 3); // (1, 3) and (3, 7)
    EXPECT_FLOAT_EQ(k, 2);
    EXPECT_FLOAT_EQ(c, 1);
    // A vertical line has no slope; the level line at the mean, (3 + 7) / 2 = 5, is used instead.
    LineCoef(k, c, 3, 1, 7, 1); // equal x
    EXPECT_FLOAT_EQ(k, 0);
    EXPECT_FLOAT_EQ(c, 5);
    ParabolaCoef(a, b, c, 1, 1, 4, 2, 9, 3); // y = x^2
    EXPECT_NEAR(a, 1, 1e-5);
    EXPECT_NEAR(b, 0, 1e-5);
    EXPECT_NEAR(c, 0, 1e-5);
    // Falls back to the straight line through the first and last points, (1, 1) and (3, 9).
    ParabolaCoef(a, b, c, 1, 1, 4, 1, 9, 3); // two points share x
    EXPECT_FLOAT_EQ(a, 0);
    EXPECT_FLOAT_EQ(b, 4);
    EXPECT_FLOAT_EQ(c, -3);
}

// The rank does not simply rise with slenderness: above 1980 / sqrt(235), about 129, it drops from
// 2 back to 1. A root of 0 gives 2.
TEST(UltimateCurvesTest, BraceRankAt235) {
    const float sqrtF = std::sqrt(235.0f);
    const std::pair<float, int> cases[] = {{32, 0}, {58, 1}, {100, 2}, {130, 1}};
    for (auto [lambda, rank] : cases) EXPECT_EQ(GetBraceRank(lambda, sqrtF), rank) << lambda;
    EXPECT_EQ(GetBraceRank(10, 0), 2);
}

TEST(UltimateCurvesTest, Buckling) {
    const float f = 2.35f;
    const float limit = LimitSlenderness(f);
    EXPECT_NEAR(limit, 119.8, 0.05);
    const float n0 = 100.0f;
    // At lambda = Lambda both formulas give 0.6 N0, times 10.
    EXPECT_NEAR(CalcBuckling(limit * 2.0f, 2.0f, n0, f), 600.0f, 0.01);
    // The slenderness is length over radius, here half the limit: 1 - 0.4 x 0.5^2 = 0.9, so 900.
    // At twice the limit the other formula gives 600 / 2^2 = 150.
    EXPECT_NEAR(CalcBuckling(limit * 1.0f, 2.0f, n0, f), 1000.0f * (1 - 0.4 * 0.25), 0.01);
    EXPECT_NEAR(CalcBuckling(limit * 4.0f, 2.0f, n0, f), 600.0f / 4.0f, 0.01);
    EXPECT_EQ(CalcBuckling(100, 0, n0, f), 0.0f);
}

TEST_F(UltimateTest, BraceStrengthsOfOneDiagonal) {
    // Bay 4 m wide and 3 m high, brace: A 10 cm2, Ae 8 / 6 cm2, i 2 cm, SS400.
    BraceList[1].Data = {10000, 8000, 6000, 2000, 0, 1};
    FrameData[0][0][kFramePos] = 0;
    FrameData[1][0][kFramePos] = 4000;
    FrameData[0][1][kFramePos] = 0;
    FrameData[1][1][kFramePos] = 4000;
    ExStoryHeight[0] = 300.0f;
    TExBeamData data{};
    TExBeamRslt rslt{};
    data[9] = 1; // second diagonal only
    data[11] = 1;
    data[13] = 1;
    // Results are stored in pairs, first diagonal then second. The markers show that the slots of
    // the absent first diagonal are not written.
    rslt[59] = rslt[61] = rslt[65] = rslt[67] = -9.0f;
    SetBraceEx(0, 0, 1.1f, 0, 0, 400, 0, 0, 300, 400, 300, data, rslt);
    EXPECT_EQ(data[46], -1);
    EXPECT_FLOAT_EQ(rslt[59], -9.0f);
    EXPECT_FLOAT_EQ(rslt[65], -9.0f);
    EXPECT_FLOAT_EQ(rslt[60], 250.0f); // 500 cm / 2 cm
    EXPECT_EQ(data[47], 1);            // beyond 1980 / sqrt(235)
    EXPECT_NEAR(rslt[62], 10 * 1.1 * 2.35 * 8, 1e-4);
    EXPECT_NEAR(rslt[66], std::atan(0.75), 1e-6);
    // Compression uses the 6 cm2 area and tension the 8 cm2 one. The factor 1.1 raises the
    // strength only; the limit slenderness still uses plain 2.35.
    EXPECT_NEAR(rslt[68], CalcBuckling(500, 2, 1.1f * 2.35f * 6, 2.35f), 1e-4);
    EXPECT_FLOAT_EQ(rslt[88], 10.0f);
}

} // namespace
