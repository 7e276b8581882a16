// Story checks and the route judgement: centres and eccentricity ratios on
// hand-built stories, rigidity ratios, the additional weights of the
// stories, the W9 layout after a stress run, the criteria table of the
// route judgement, and the sample building end to end.
#include "calc/StressModelFixture.h"
#include "model/DataFile.h"
#include "platform/MessageBox.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

using namespace kv6;
using kvtest::MessageCodes;

namespace {

bool Has(int code) {
    const auto codes = MessageCodes();
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// A story of four columns at the corners of an L x L square (cm), each of
// lateral stiffness k in X and Y and axial force N.
class Eccentricity : public ::testing::Test {
protected:
    void SetUp() override {
        kvtest::FreshModel();
        JikuKaiNum = {1, 1, 1};
        for (auto& col : NodeWork)
            for (auto& p : col) p.fill(0.0f);
        for (int x = 0; x <= 1; ++x)
            for (int y = 0; y <= 1; ++y) {
                auto& n = NodeWork[x][y];
                n[0] = N, n[1] = n[2] = k;
                n[6] = x * L, n[7] = y * L;
                calc.Stress().DataTempAt(x, y) = {1, 0, 0};
            }
        nMsg = 0;
    }
    static constexpr float L = 1000.0f, k = 10.0f, N = 100.0f;
    kvtest::TRecordingSink sink;
    kvtest::TStressStagesDouble stages;
    kvtest::TStressCalc calc{sink, stages};
    std::array<float, 16> rec{};
};

TEST_F(Eccentricity, SymmetricStoryHasNoEccentricity) {
    ASSERT_TRUE(calc.Stress().Henshin1(0, 0.0f, 0.0f, 0.0f, rec));
    EXPECT_FLOAT_EQ(rec[1], L / 2); // gx
    EXPECT_FLOAT_EQ(rec[3], L / 2); // lx
    EXPECT_FLOAT_EQ(rec[5], 0.0f);
    EXPECT_FLOAT_EQ(rec[6], 0.0f);
    EXPECT_FLOAT_EQ(rec[10], 0.0f);
    EXPECT_FLOAT_EQ(rec[12], 1.0f);
    EXPECT_FLOAT_EQ(rec[13], 1.0f);
    // KR = 2 k L^2 about the centre; re = L / sqrt 2.
    EXPECT_NEAR(rec[7], 2 * k * L * L, 1.0);
    EXPECT_NEAR(rec[8], L / std::sqrt(2.0f), 1e-2);
}

TEST_F(Eccentricity, FactorFeFollowsTheRatio) {
    // All weight at a point above the centre of rigidity: ey = Re x re.
    for (auto& col : NodeWork)
        for (auto& p : col) p[0] = 0.0f;
    const float re = L / std::sqrt(2.0f);
    const struct { float Re, Fe; } cases[] = {{0.1f, 1.0f}, {0.225f, 1.25f}, {0.3f, 1.5f}, {0.31f, 1.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Re);
        ASSERT_TRUE(calc.Stress().Henshin1(0, 500.0f, L / 2, L / 2 + c.Re * re, rec));
        EXPECT_NEAR(rec[10], c.Re, 1e-5);
        EXPECT_NEAR(rec[12], c.Fe, 1e-4);
        EXPECT_FLOAT_EQ(rec[11], 0.0f);
        EXPECT_FLOAT_EQ(rec[13], 1.0f);
    }
}

TEST_F(Eccentricity, NoWeightOrNoStiffnessFailsTheStory) {
    calc.Load().TargetKai = 0;
    for (auto& col : NodeWork)
        for (auto& p : col) p[0] = 0.0f;
    EXPECT_FALSE(calc.Stress().Henshin1(0, 0.0f, 0.0f, 0.0f, rec));
    EXPECT_TRUE(calc.bFatalErr);
    EXPECT_TRUE(Has(403));
    EXPECT_TRUE(std::all_of(rec.begin(), rec.end(), [](float v) { return v == 0.0f; }));

    SetUp();
    calc.bFatalErr = false;
    for (auto& col : NodeWork)
        for (auto& p : col) p[1] = 0.0f;
    EXPECT_FALSE(calc.Stress().Henshin1(0, 0.0f, 0.0f, 0.0f, rec));
    EXPECT_TRUE(calc.bFatalErr);
    EXPECT_TRUE(Has(404));
    EXPECT_FALSE(Has(403));
}

TEST_F(Eccentricity, WallsAlongAnAxisAndInclined) {
    // A wall whose ends differ by less than 0.1 cm in Y counts fully in X.
    calc.Stress().ZWallElems = {{40.0f, 0.0f, L, L, L + 0.05f}};
    ASSERT_TRUE(calc.Stress().Henshin1(1, 0.0f, 0.0f, 0.0f, rec));
    EXPECT_NEAR(rec[4], (2 * k * L + 40.0f * L) / (4 * k + 40.0f), 1e-2); // ly
    EXPECT_NEAR(rec[3], L / 2, 1e-3);                                     // lx unchanged
    // Henshin1 without the list leaves it out.
    ASSERT_TRUE(calc.Stress().Henshin1(0, 0.0f, 0.0f, 0.0f, rec));
    EXPECT_NEAR(rec[4], L / 2, 1e-3);

    // An inclined element splits by cos^2 / sin^2 about its midpoint.
    float rx0, rx1, rx2, ry0, ry1, ry2;
    TStressAnalysis::Henshin2(0, 0, 300, 400, 10, 0, 0, rx0, rx1, rx2, ry0, ry1, ry2);
    EXPECT_NEAR(rx0, 3.6f, 1e-5);
    EXPECT_NEAR(ry0, 6.4f, 1e-5);
    EXPECT_NEAR(rx1, 200 * 3.6f, 1e-3);
    EXPECT_NEAR(rx2, 200 * 200 * 3.6f, 0.1);
    EXPECT_NEAR(ry1, 150 * 6.4f, 1e-3);
    EXPECT_NEAR(ry2, 150 * 150 * 6.4f, 0.1);
    // Along Y about an origin.
    TStressAnalysis::Henshin2(100, 0, 100.05f, 500, 10, 40, 0, rx0, rx1, rx2, ry0, ry1, ry2);
    EXPECT_FLOAT_EQ(rx0, 0.0f);
    EXPECT_FLOAT_EQ(ry0, 10.0f);
    EXPECT_FLOAT_EQ(ry1, 600.0f);
    EXPECT_FLOAT_EQ(ry2, 36000.0f);
}

TEST_F(Eccentricity, StraightWallAndBraceOfThePointTable) {
    // A Y wall of stiffness 60 on the X = L line between the two right
    // points moves the centre of rigidity toward it.
    calc.Stress().DataTempAt(1, 0)[2] = 1;
    NodeWork[1][0][4] = 60.0f;
    ASSERT_TRUE(calc.Stress().Henshin1(0, 0.0f, 0.0f, 0.0f, rec));
    EXPECT_NEAR(rec[3], (2 * k * L + 60.0f * L) / (4 * k + 60.0f), 1e-2);
    EXPECT_NEAR(rec[4], L / 2, 1e-3);
    // The wall adds K (x - lx)^2 to the torsional sum in Y.
    const float lx = rec[3];
    EXPECT_NEAR(rec[14], 2 * k * lx * lx + (2 * k + 60.0f) * (L - lx) * (L - lx), 1.0);
}

class RigidityRatio : public ::testing::Test {
protected:
    void SetUp() override {
        kvtest::FreshModel();
        JikuKaiNum[2] = 3;
        for (int i = 0; i <= 3; ++i) KaiKind[i] = {1, 0};
        for (int i = 0; i < 3; ++i) calc.Stress().StdKaidaka[i] = 3.0f;
        for (auto& s : KaiStory) s.fill(0.0f);
    }
    kvtest::TRecordingSink sink;
    kvtest::TStressStagesDouble stages;
    kvtest::TStressCalc calc{sink, stages};
};

TEST_F(RigidityRatio, FactorFsAndTheDriftModes) {
    // rs 45, 60, 195: mean 100, Rs 0.45 (Fs 1.25), 0.6 (Fs 1.0), 1.95.
    const float rs[3] = {45.0f, 60.0f, 195.0f};
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        GlobalOpt[kOptDriftMethod] = static_cast<int16_t>(mode);
        for (int i = 0; i < 3; ++i) {
            KaiStory[i][kChkDriftX] = mode == 0 ? 1.0f : 300.0f / rs[i]; // drift (cm)
            KaiStory[i][kChkRsX] = mode == 0 ? rs[i] : 0.0f;             // the columns' mean h / drift
        }
        calc.Stress().Gosei1(1);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(KaiStory[i][kChkRsX], rs[i], 1e-3);
            EXPECT_NEAR(KaiStory[i][kChkMeanRsX], 100.0f, 1e-3);
        }
        EXPECT_NEAR(KaiStory[0][kChkRigidityX], 0.45f, 1e-5);
        EXPECT_NEAR(KaiStory[0][kChkFsX], 1.25f, 1e-4);
        EXPECT_NEAR(KaiStory[1][kChkRigidityX], 0.6f, 1e-5);
        EXPECT_NEAR(KaiStory[1][kChkFsX], 1.0f, 1e-4);
        EXPECT_NEAR(KaiStory[2][kChkFsX], 1.0f, 1e-6);
    }
}

TEST_F(RigidityRatio, NoDriftAnywhereGivesNoRatioAndNoInfinity) {
    GlobalOpt[kOptDriftMethod] = 1;
    calc.Stress().Gosei1(7);
    for (int i = 0; i < 3; ++i)
        for (int item = 7; item <= 11; ++item) EXPECT_EQ(KaiStory[i][item], 0.0f) << i << " " << item;
}

// The story checks after whole stress runs.
class StoryChecks : public kvtest::StressModel {
protected:
    static std::vector<float> W9() {
        const QByteArray b = kvtest::FileBytes(kW9StoryCheck);
        std::vector<float> v(static_cast<size_t>(b.size()) / 4);
        std::memcpy(v.data(), b.constData(), v.size() * 4);
        return v;
    }
    static int32_t IntAt(const std::vector<float>& v, size_t i) { return std::bit_cast<int32_t>(v.at(i)); }
};

TEST_F(StoryChecks, AdditionalWeightsOfTheStories) {
    Build({6000}, {5000}, {0, 3500, 3500, 3500}, [](int floor) {
        const int16_t w[4][6] = {{100, 10, 10, 0, 0, 0},    // floor 0: never counts
                                 {20, 0, 0, 0, 0, 0},       // floor 1
                                 {30, 100, 0, 0, 0, 0},     // floor 2
                                 {50, 0, 200, 10, 600, 0}}; // floor 3, two weights
        KaiBasic[kFloorWeight1] = w[floor][0], KaiBasic[kFloorWeight1X] = w[floor][1],
        KaiBasic[kFloorWeight1Y] = w[floor][2];
        KaiBasic[kFloorWeight2] = w[floor][3], KaiBasic[kFloorWeight2X] = w[floor][4],
        KaiBasic[kFloorWeight2Y] = w[floor][5];
    });
    const auto aw = calc.Stress().StoryAddWeights();
    ASSERT_EQ(aw.size(), 4u);
    EXPECT_NEAR(aw[2].W, 60.0f, 1e-4); // the top story: floor 3 only
    EXPECT_NEAR(aw[2].X, 6000.0f / 60.0f, 1e-3);
    EXPECT_NEAR(aw[2].Y, 10000.0f / 60.0f, 1e-3);
    EXPECT_NEAR(aw[1].W, 90.0f, 1e-4);
    EXPECT_NEAR(aw[0].W, 110.0f, 1e-4); // floors 1 to 3, not floor 0
    EXPECT_NEAR(aw[0].X, (30.0f * 100 + 10.0f * 600) / 110.0f, 1e-3);
    EXPECT_NEAR(aw[0].Y, 50.0f * 200 / 110.0f, 1e-3);
}

TEST_F(StoryChecks, W9LayoutOfAThreeStoryBuilding) {
    Build({6000, 6000}, {5000, 5000}, {0, 3500, 3500, 3500});
    ASSERT_TRUE(calc.CalcStr(0)) << ::testing::PrintToString(MessageCodes());
    const auto v = W9();
    const int n = 3;
    ASSERT_EQ(v.size(), size_t(2 * n + 2 * n) * 16 + 1);
    for (int s = 0; s < n; ++s) {
        SCOPED_TRACE(s);
        const float* a = &v[size_t(2 * s) * 16];
        const float* b = a + 16;
        EXPECT_EQ(a[0], 0.0f);
        // No walls on slabs: the second record repeats the first.
        for (int i = 0; i < 16; ++i) EXPECT_EQ(a[i], b[i]) << i;
        // A symmetric plan: centres at the middle, no eccentricity.
        EXPECT_NEAR(a[3], 600.0f, 0.5f);
        EXPECT_NEAR(a[4], 500.0f, 0.5f);
        EXPECT_LT(a[10], 0.01f);
        EXPECT_FLOAT_EQ(a[12], 1.0f);
        for (int pass = 0; pass < 2; ++pass) {
            const float* d = &v[size_t(2 * n + pass * n + s) * 16];
            EXPECT_NEAR(d[0], calc.Stress().StdKaidaka[s] * 100.0f, 1e-3);
            EXPECT_GT(d[6], 0.0f);  // drift angle X of the run
            EXPECT_GT(d[12], 0.0f); // and Y
            for (int i = 0; i < 16; ++i) EXPECT_TRUE(std::isfinite(d[i])) << pass << " " << i;
            EXPECT_GT(d[4], 0.0f);  // Rs X
            EXPECT_GT(d[10], 0.0f); // Rs Y
        }
    }
    EXPECT_EQ(IntAt(v, v.size() - 1), 0); // no second set
    // The extremes: largest drift angle, smallest 1 / drift over the stories.
    float largest = 0.0f;
    for (int s = 0; s < n; ++s) largest = std::max(largest, v[size_t(2 * n + s) * 16 + 6]);
    EXPECT_FLOAT_EQ(std::bit_cast<float>(CalcCond2[13]), largest);
    EXPECT_NEAR(calc.Stress().MinDispT[0], 1.0f / largest, 1e-3f / largest);
    EXPECT_EQ(nRouteStat, 1);
    EXPECT_EQ(nJudgeStat, 1);
}

TEST_F(StoryChecks, NonStructuralWallsAndBadRecords) {
    // Floor 0 has a reference column at point 1, floor 1 one outside the
    // grid.
    Build({6000, 6000}, {5000}, {0, 3500, 3500}, [](int floor) {
        KaiBasic[kFloorRefColumnX] = KaiBasic[kFloorRefColumnY] = floor == 0 ? 1 : 9999;
        KaiBasic[kFloorZWallX] = KaiBasic[kFloorZWallY] = 0;
    });
    {
        kv::TBinaryFile w8(kv::TIOCheck::Raise);
        w8.OpenUpdate(WorkFileName(kW8ZWall));
        w8.Seek(w8.Size());
        const int32_t recs[][10] = {
            {0, 0, 1000, 0, 0, 1200, 0, 15, 1200, 0},    // floor 0: along Y1, counts
            {0, 0, 1000, 0, 900, 1200, 900, 5, 1200, 0}, // too thin: left out
            {1, 0, 1000, 0, 40, 3, 0, 0, 0, 0},          // grid point outside the grid
            {1, 0, 1000, 0, 0, 2, 0, 0, 0, 0},           // no X girder from the last X axis
            {1, 0, 1000, 7, 0, 0, 0, 0, 0, 0},           // no such direction
            {0, 1, 1000, 0, 0, 1200, 0, 15, 1200, 0},    // floor 1: no reference column
        };
        for (const auto& r : recs)
            for (int32_t v : r) w8.WriteInt32(v);
        ASSERT_TRUE(w8.Close());
        nZWall = static_cast<int16_t>(nZWall + std::size(recs));
    }
    ASSERT_TRUE(calc.CalcStr(0)) << ::testing::PrintToString(MessageCodes());
    const auto v = W9();
    ASSERT_EQ(v.size(), size_t(8 * 16 + 1));
    // Story 0: only the wall along Y1 counts, in X: the centre of
    // rigidity moves toward Y1, Y is untouched.
    const float* a = &v[0];
    const float* b = &v[16];
    EXPECT_LT(b[4], a[4] - 1.0f);
    EXPECT_NEAR(b[3], a[3], 1e-3);
    EXPECT_GT(KaiStory[0][kChkZWallStiffX], 0.0f); // reference stiffness per area in the drift record
    // Story 1: the wall is dropped with message 402 for floor 1.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(v[32 + i], v[48 + i]) << i;
    ASSERT_TRUE(Has(402));
    for (int m = 1; m <= nMsg; ++m)
        if (MsgList[m].Code == 402) {
            EXPECT_EQ(MsgList[m].Floor, 1);
        }
}

TEST_F(StoryChecks, TwinTowersWriteASecondSet) {
    Build({6000, 6000}, {5000}, {0, 3500, 3500, 3500});
    GlobalOpt[kOptTwinTower] = 1;
    GlobalOpt[kOptTwinFloor] = 2;
    GlobalOpt[kOptTwinAxesX] = 2 * 100 + 2; // X3 .. X3
    GlobalOpt[kOptTwinAxesY] = 0 * 100 + 1; // Y1 .. Y2
    calc.ReStart = 1;
    ASSERT_TRUE(calc.CalcPre()) << ::testing::PrintToString(MessageCodes());
    nMsg = 0;
    const bool ok = calc.CalcStr(0);
    const auto v = W9();
    const size_t set = size_t(4 * 3) * 16;
    ASSERT_GE(v.size(), set + 1) << ::testing::PrintToString(MessageCodes());
    EXPECT_EQ(IntAt(v, set), 1);
    if (ok) {
        EXPECT_EQ(v.size(), 2 * set + 1);
        for (size_t i = set + 1; i < v.size(); ++i) EXPECT_TRUE(std::isfinite(v[i])) << i;
    }
}

// The route judgement on set values, without a run.
class Route : public ::testing::Test {
protected:
    void SetUp() override {
        kvtest::FreshModel();
        Floors(3, 3000, 0);
        GlobalOpt[kOptGroundLevel] = 0;
        GlobalOpt[kOptParapet] = 3000;
        GlobalOpt[kOptC0X] = GlobalOpt[kOptC0Y] = 300;
        GlobalOpt[kOptZoneFactor] = 1000;
        GlobalOpt[kOptSeismicAngle] = 0;
        GlobalOpt[kOptRouteX] = GlobalOpt[kOptRouteY] = 1;
        calc.Stress().MaxBeamLen = {600.0f, 600.0f};
        calc.Stress().MinDispT = {250.0f, 250.0f};
        calc.Stress().MinGosei = {0.8f, 0.8f};
        calc.Stress().MaxHenshin = {0.1f, 0.1f};
        nMsg = 0;
    }
    // n general floors of height h (mm) and material m.
    void Floors(int n, int h, uint8_t m) {
        JikuKaiNum[2] = n;
        for (int i = 0; i <= n; ++i) KaiKind[i] = {1, m};
        for (int i = 1; i <= n; ++i) SpanLen[2][i] = static_cast<float>(h);
    }
    // W6 with weight w and factor 1 on every floor and wall sum a (both
    // ratios, both directions) on every story.
    void WriteW6(float w, float a) {
        kv::TBinaryFile f(kv::TIOCheck::Raise);
        f.Create(WorkFileName(6));
        for (int k = 0; k <= 15; ++k)
            for (int fl = 0; fl <= JikuKaiNum[2]; ++fl)
                f.WriteSingle(k == 2 ? w : k == 4 ? 1.0f : k >= 10 && k <= 13 ? a : 0.0f);
        ASSERT_TRUE(f.Close());
    }
    static int Summary(int d, int col) { return RouteJudge2[d][15][col]; }
    static float Value(int d, int item) { return std::bit_cast<float>(RouteJudge[d][item]); }
    kvtest::TRecordingSink sink;
    kvtest::TStressStagesDouble stages;
    kvtest::TStressCalc calc{sink, stages};
};

TEST_F(Route, SteelBuildingOfRouteOne) {
    calc.Judge1();
    EXPECT_EQ(nRouteStat, 1);
    EXPECT_EQ(nOptA, 0);
    EXPECT_NEAR(Value(0, 0), 12.0f, 1e-5);
    EXPECT_NEAR(Value(1, 2), 9.0f, 1e-5);
    EXPECT_NEAR(Value(0, 3), 6.0f, 1e-5);
    EXPECT_EQ(Summary(0, 0), 1);
    EXPECT_EQ(Summary(1, 0), 1);
    EXPECT_EQ(Summary(0, 1), 1);
    EXPECT_EQ(Summary(0, 2), -2);
    EXPECT_EQ(RouteJudge2[0][8][2], -2);
    EXPECT_TRUE(MessageCodes().empty()) << ::testing::PrintToString(MessageCodes());

    // Four floors of the same height sum fail row 1 only.
    Floors(4, 2250, 0);
    nMsg = 0;
    calc.Judge1();
    EXPECT_EQ(RouteJudge2[0][1][0], -1);
    EXPECT_EQ(Summary(0, 0), -1);
    EXPECT_TRUE(Has(410));
    EXPECT_TRUE(Has(411));
}

TEST_F(Route, DriftAndRigidityOfRouteTwo) {
    const struct {
        float dispT, gosei;
        int summary;
        bool n418, n416, n426;
    } cases[] = {
        {250.0f, 0.8f, 1, false, false, false},
        {150.0f, 0.8f, 2, true, false, false},
        {150.0f, 0.5f, -1, true, false, true},
        {100.0f, 0.8f, -1, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dispT);
        SCOPED_TRACE(c.gosei);
        GlobalOpt[kOptRouteX] = GlobalOpt[kOptRouteY] = kRoute2_1;
        calc.Stress().MinDispT = {c.dispT, 250.0f};
        calc.Stress().MinGosei = {c.gosei, 0.8f};
        CalcCond[kSumDriftFailed] = 0;
        nMsg = 0;
        calc.Judge1();
        EXPECT_EQ(Summary(0, 1), c.summary);
        EXPECT_EQ(Summary(1, 1), 1);
        EXPECT_EQ(Has(418), c.n418);
        EXPECT_EQ(Has(416), c.n416);
        EXPECT_EQ(Has(426), c.n426);
        EXPECT_EQ(Has(410), c.summary == -1);
        EXPECT_FALSE(Has(411));
        EXPECT_EQ(CalcCond[kSumDriftFailed], c.n418 ? 1 : 0);
    }
}

TEST_F(Route, ConcreteRouteAndWallRatios) {
    Floors(3, 3000, 1);
    GlobalOpt[kOptRouteX] = 2; // "1 - 2" is no concrete route: judged as route 1
    // Ratio (2e6 / 1000) / 1000 = 2: route 1 holds.
    WriteW6(1000.0f, 2.0e6f);
    calc.Judge1();
    EXPECT_EQ(nOptA, 1);
    EXPECT_EQ(GlobalOpt[kOptRouteX], 1);
    EXPECT_NEAR(Value(0, 5), 2.0f, 1e-5);
    EXPECT_EQ(Value(0, 6), Value(0, 5));
    EXPECT_EQ(Summary(0, 0), 1);
    EXPECT_EQ(Summary(0, 4), -2);
    EXPECT_FALSE(Has(410));

    // Ratio 0.5: route 1 fails in column 0.
    GlobalOpt[kOptRouteX] = 2;
    WriteW6(1000.0f, 5.0e5f);
    nMsg = 0;
    calc.Judge1();
    EXPECT_EQ(GlobalOpt[kOptRouteX], 1);
    EXPECT_EQ(Summary(0, 0), -1);
    EXPECT_TRUE(Has(410));

    // No weight: no ratio, the value stays "not computed", never infinite.
    WriteW6(0.0f, 5.0e5f);
    calc.Judge1();
    EXPECT_EQ(Value(0, 5), 1.0e10f);
    EXPECT_EQ(Value(1, 7), 1.0e10f);
}

TEST_F(Route, HeightLimitRouteWordsAndMixedFloors) {
    // 60.0 m passes, 60.01 m does not.
    Floors(3, 20000, 0);
    GlobalOpt[kOptParapet] = 0;
    calc.Judge1();
    EXPECT_EQ(nRouteStat, 1);
    EXPECT_FALSE(Has(406));
    GlobalOpt[kOptParapet] = 10;
    calc.Judge1();
    EXPECT_EQ(nRouteStat, -1);
    EXPECT_TRUE(Has(406));

    // One route word: 408 and no 410 / 411, even where the routes fail.
    SetUp();
    Floors(4, 2250, 0);
    GlobalOpt[kOptRouteY] = 0;
    calc.Judge1();
    EXPECT_EQ(Summary(0, 0), -1);
    EXPECT_TRUE(Has(408));
    EXPECT_FALSE(Has(410));
    EXPECT_FALSE(Has(411));

    // RC and S general floors.
    SetUp();
    KaiKind[1][kKaiKindFraming] = 1;
    calc.Judge1();
    EXPECT_TRUE(Has(421));
    EXPECT_EQ(nRouteStat, -1);
    EXPECT_EQ(nOptA, -1);
    EXPECT_EQ(Summary(0, 0), 0);
}

TEST(StoryChecksSample, SampleBuildingThroughTheStressStage) {
    kvtest::FreshModel();
    kv::TBoxAnswerer boxes;
    ASSERT_TRUE(ReadDataFile(kvtest::SamplePath())) << boxes.LastText().toStdString();
    nMsg = 0;
    kvtest::TRecordingSink sink;
    kvtest::TStressStagesDouble stages;
    kvtest::TStressCalc calc(sink, stages);
    calc.ReStart = 1;
    ASSERT_TRUE(calc.CalcPre()) << ::testing::PrintToString(MessageCodes());
    nMsg = 0;
    ASSERT_TRUE(calc.CalcStrControl()) << ::testing::PrintToString(MessageCodes());

    const QByteArray b = kvtest::FileBytes(kW9StoryCheck);
    const int n = JikuKaiNum[2];
    ASSERT_GE(b.size(), (4 * n * 16 + 1) * 4);
    std::vector<float> v(static_cast<size_t>(b.size()) / 4);
    std::memcpy(v.data(), b.constData(), v.size() * 4);
    float minRs = 1.0e10f, maxRe = 0.0f;
    for (int s = 0; s < n; ++s) {
        SCOPED_TRACE(s);
        const float* e = &v[size_t(2 * s + 1) * 16];
        const float* d = &v[size_t(3 * n + s) * 16]; // pass 1
        for (int i = 0; i < 16; ++i) EXPECT_TRUE(std::isfinite(e[i]) && std::isfinite(d[i])) << i;
        if (KaiKind[s][kKaiKindFloor] != 1) continue;
        minRs = std::min({minRs, d[4], d[10]});
        maxRe = std::max({maxRe, e[10], e[11]});
    }
    EXPECT_EQ(nRouteStat, 1);
    EXPECT_EQ(nJudgeStat, 1);
    // The judgement holds the extremes of the records, and the messages
    // follow from them.
    EXPECT_NEAR(std::min(std::bit_cast<float>(RouteJudge[0][10]), std::bit_cast<float>(RouteJudge[1][10])),
                minRs, 1e-6);
    EXPECT_NEAR(std::max(std::bit_cast<float>(RouteJudge[0][11]), std::bit_cast<float>(RouteJudge[1][11])),
                maxRe, 1e-6);
    EXPECT_EQ(Has(426), minRs < 0.5999f);
    EXPECT_EQ(Has(425), maxRe > 0.2999f);
    EXPECT_EQ(Has(408), GlobalOpt[kOptRouteX] == 0 || GlobalOpt[kOptRouteY] == 0);
    for (int d = 0; d < 2; ++d)
        for (int c = 0; c < 5; ++c) EXPECT_NE(RouteJudge2[d][15][c], 0) << d << " " << c;
}

} // namespace
