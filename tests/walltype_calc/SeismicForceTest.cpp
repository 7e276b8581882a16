// Storey weights, design seismic forces and the weight list W5 against
// hand calculations.
#include "walltype/calc/LoadItems.h"
#include "walltype/calc/SeismicForce.h"
#include "walltype/calc/TheCalc.h"

#include "support/TestEnv.h"
#include "walltype/core/ZelEditW0.h"

#include <QDir>
#include <QFile>
#include <cstring>
#include <gtest/gtest.h>

using namespace kvw2;

namespace {

class TQuietSink : public kv::TCalcSink {
public:
    void ShowMessage(const QString&, int) override {}
    void ProcessEvents() override {}
};

std::vector<int> Codes() {
    std::vector<int> c;
    for (int i = 1; i <= nMsg; ++i) c.push_back(MsgList[static_cast<std::size_t>(i)][0]);
    return c;
}

class SeismicForceTest : public ::testing::Test {
protected:
    // Floors 0..3 of 1000/800/800/600 kN, three general storeys of 2800 mm,
    // second soil kind, Z 1.0, Co 0.2 in both directions.
    void SetUp() override {
        strWorkBase = QDir(kvtest::TempRoot()).filePath(QStringLiteral("KVE115"));
        GlobalOpt.fill(0);
        for (auto& r : KaiWeight) r.fill(0);
        for (auto& k : KaiKind) k = {1, 0};
        for (auto& l : KaiLoad) l.fill(0);
        for (auto& l : KaiLoad2) l.fill(0);
        BldTotal.fill(0);
        nMsg = 0;
        JikuKaiNum = {1, 1, 3};
        for (int j = 0; j < 3; ++j) SpanLen[kStoreyHeightBase + j] = 2800;
        GlobalOpt[kOptGroundType] = 1;
        GlobalOpt[kOptZoneFactor] = 1000;
        GlobalOpt[kOptC0X] = 200;
        GlobalOpt[kOptC0Y] = 200;
        calc.KaiELoad = {};
        const float w[4] = {1000, 800, 800, 600};
        for (int k = 0; k < 4; ++k) calc.SetELoad(k, 1, 0, w[k]);
    }
    void TearDown() override {
        GlobalOpt.fill(0);
        nMsg = 0;
    }

    TQuietSink sink;
    TCalcStages stages;
    TTheCalc calc{sink, stages};
};

TEST_F(SeismicForceTest, HandCaseOfThreeGeneralStoreys) {
    calc.CalcELoad();
    // H 8400 mm, T = 0.02 x 8.4 = 0.168 s below Tc 0.6: Rt 1.
    EXPECT_FLOAT_EQ(ELoadCoef(0), 8400.0f);
    EXPECT_NEAR(ELoadCoef(1), 0.168f, 1e-6);
    EXPECT_NEAR(ELoadCoef(2), 0.168f, 1e-6);
    EXPECT_FLOAT_EQ(ELoadCoef(3), 1.0f);
    EXPECT_FLOAT_EQ(ELoadCoef(5), 1.0f);
    struct Row {
        int r;
        float sumW, alpha, Ai, Qi;
    };
    // Ai = 1 + (1/sqrt(a) - a) x 0.336 / 1.504; Qi = 0.2 x Ai x sum W.
    for (const Row& e : {Row{1, 2200, 1.0f, 1.0f, 440.00f}, Row{2, 1400, 0.63636f, 1.13789f, 318.61f},
                         Row{3, 600, 0.27273f, 1.36686f, 164.02f}}) {
        EXPECT_FLOAT_EQ(FloorResult(e.r, 2), e.sumW) << e.r;
        EXPECT_NEAR(FloorResult(e.r, 3), e.alpha, 1e-5) << e.r;
        for (int d = 0; d < 2; ++d) {
            EXPECT_NEAR(FloorResult(e.r, 4 + d), e.Ai, 1e-5) << e.r;
            EXPECT_NEAR(FloorResult(e.r, 7 + d), 0.2f * e.Ai, 1e-5) << e.r;
            EXPECT_NEAR(FloorResult(e.r, 9 + d), e.Qi, 0.01) << e.r;
            EXPECT_NEAR(FloorResult(e.r, 41 + d), e.Qi, 0.01) << e.r;
        }
    }
    EXPECT_FLOAT_EQ(FloorResult(0, 2), 3200.0f);
    EXPECT_TRUE(Codes().empty());
}

TEST_F(SeismicForceTest, IncreaseFactorsAboveOneAndAdditionalForcesOfTheFloorsAbove) {
    calc.KaiELoad[0][0] = 1.25f;
    calc.KaiELoad[1][0] = 0.9f;
    calc.KaiELoad[3][2] = 20.0f; // X force on the top floor
    calc.KaiELoad[2][3] = 5.0f;  // Y force on floor 2
    calc.CalcELoad();
    EXPECT_NEAR(FloorResult(1, 41), 550.0f + 20.0f, 0.01);
    EXPECT_NEAR(FloorResult(2, 41), 318.61f + 20.0f, 0.01);
    EXPECT_NEAR(FloorResult(3, 41), 164.02f + 20.0f, 0.01);
    EXPECT_NEAR(FloorResult(1, 42), 440.0f + 5.0f, 0.01);
    EXPECT_NEAR(FloorResult(2, 42), 318.61f + 5.0f, 0.01);
    EXPECT_NEAR(FloorResult(3, 42), 164.02f, 0.01);
    // The storey shears themselves stay.
    EXPECT_NEAR(FloorResult(1, 9), 440.0f, 0.01);
}

TEST_F(SeismicForceTest, RtByPeriodAndSoil) {
    struct Case {
        int soil, period; // period entered x 1000
        float rt;
    };
    GlobalOpt[kOptPeriod] = 1;
    for (const Case& c : {Case{0, 500, 0.9875f}, Case{0, 800, 0.8f}, Case{0, 400, 1.0f}, Case{1, 600, 1.0f},
                          Case{2, 1000, 1.0f - 0.2f * 0.25f * 0.25f}, Case{2, 2000, 0.64f}}) {
        GlobalOpt[kOptGroundType] = static_cast<int16_t>(c.soil);
        GlobalOpt[kOptPeriodX] = GlobalOpt[kOptPeriodY] = static_cast<int16_t>(c.period);
        calc.CalcELoad();
        EXPECT_NEAR(ELoadCoef(3), c.rt, 1e-5) << c.soil << " " << c.period;
        EXPECT_NEAR(ELoadCoef(4), c.rt, 1e-5) << c.soil << " " << c.period;
    }
    // An entered period is reported once a run.
    nMsg = 0;
    calc.CalcELoad();
    EXPECT_EQ(Codes(), std::vector<int>{253});
    GlobalOpt[kOptRtOne] = 1;
    calc.CalcELoad();
    EXPECT_FLOAT_EQ(ELoadCoef(3), 1.0f);
}

TEST_F(SeismicForceTest, BasementAndPenthouseRows) {
    // Storey 0 a basement, storey 2 a penthouse; the ground 25 m above the
    // basement's floor gives a depth capped at 20 m: k = 0.05 Z.
    KaiKind[0][kKaiKindFloor] = 0;
    KaiKind[2][kKaiKindFloor] = 2;
    GlobalOpt[kOptGroundLevel] = -25000;
    GlobalOpt[kOptZoneFactor] = 800;
    calc.CalcELoad();
    // H: the general storey 1 and item 0.
    EXPECT_FLOAT_EQ(ELoadCoef(0), 2800.0f - 25000.0f);
    // Penthouse row 3: coefficient Z, shear Z x 600.
    EXPECT_FLOAT_EQ(FloorResult(3, 6), 0.8f);
    EXPECT_FLOAT_EQ(FloorResult(3, 7), 0.0f);
    EXPECT_NEAR(FloorResult(3, 9), 480.0f, 1e-3);
    EXPECT_NEAR(FloorResult(3, 10), 480.0f, 1e-3);
    // Alpha against row 2 (the first storey above the basement).
    EXPECT_FLOAT_EQ(FloorResult(2, 3), 1.0f);
    EXPECT_FLOAT_EQ(FloorResult(2, 4), 1.0f);
    // Basement row 1: k x its own weight plus the shear of the storey above.
    const float k = 0.05f * 0.8f;
    EXPECT_NEAR(FloorResult(1, 6), k, 1e-6);
    EXPECT_NEAR(FloorResult(1, 9), k * 800.0f + FloorResult(2, 9), 1e-3);
    EXPECT_NEAR(FloorResult(1, 10), k * 800.0f + FloorResult(2, 10), 1e-3);
}

TEST_F(SeismicForceTest, TwoBasementRowsDeepenByTheStoreyAboveEach) {
    // Storeys 0 and 1 basements (3000 and 2500 mm), storey 2 general; the
    // ground 1000 mm above the first storey's floor.  Row 2 lies 100 cm
    // above the ground line, row 1 deeper by storey 1's 250 cm.
    KaiKind[0][kKaiKindFloor] = KaiKind[1][kKaiKindFloor] = 0;
    SpanLen[kStoreyHeightBase + 0] = 3000;
    SpanLen[kStoreyHeightBase + 1] = 2500;
    GlobalOpt[kOptGroundLevel] = 1000;
    calc.CalcELoad();
    EXPECT_FLOAT_EQ(ELoadCoef(0), 3800.0f);
    // Row 3 alone above the basement: alpha 1, Ai 1, Qi 0.2 x 600.
    EXPECT_NEAR(FloorResult(3, 9), 120.0f, 1e-3);
    const float k2 = (1.0f + 100.0f / 4000.0f) * 0.1f, k1 = (1.0f - 150.0f / 4000.0f) * 0.1f;
    EXPECT_NEAR(FloorResult(2, 6), k2, 1e-6);
    EXPECT_NEAR(FloorResult(1, 6), k1, 1e-6);
    EXPECT_NEAR(FloorResult(2, 9), 120.0f + k2 * 800.0f, 1e-3);
    EXPECT_NEAR(FloorResult(1, 10), 120.0f + k2 * 800.0f + k1 * 800.0f, 1e-3);
    EXPECT_NEAR(FloorResult(1, 41), FloorResult(1, 9), 1e-4);
}

TEST_F(SeismicForceTest, EnteredCoefficientsAndShears) {
    GlobalOpt[kOptSeismicForce] = 1;
    for (int j = 0; j < 3; ++j) KaiLoad[static_cast<std::size_t>(j)] = {300, 250, 0, 0, 0, 0};
    calc.CalcELoad();
    EXPECT_FLOAT_EQ(FloorResult(2, 7), 0.3f);
    EXPECT_NEAR(FloorResult(2, 9), 1400.0f * 0.3f, 1e-3);
    EXPECT_NEAR(FloorResult(2, 42), 1400.0f * 0.25f, 1e-3);
    EXPECT_EQ(Codes(), std::vector<int>{231});

    // Entered shears with a Y value of 0 on storey 1: 206, and no storey
    // gets a design shear.
    for (auto& r : KaiWeight) std::memset(r.data() + 4 * 41, 0, 8);
    nMsg = 0;
    GlobalOpt[kOptSeismicForce] = 2;
    for (int j = 0; j < 3; ++j) KaiLoad2[static_cast<std::size_t>(j)] = {5000, 4000, 0, 0, 0, 0};
    KaiLoad2[1][1] = 0;
    calc.CalcELoad();
    EXPECT_FLOAT_EQ(FloorResult(1, 9), 500.0f);
    EXPECT_EQ(Codes(), std::vector<int>{206});
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(FloorResult(r, 41), 0.0f) << r;
        EXPECT_EQ(FloorResult(r, 42), 0.0f) << r;
    }
}

TEST_F(SeismicForceTest, NoWeightAboveTheBasementGivesNoShear) {
    for (auto& r : KaiWeight) r.fill(0);
    calc.CalcELoad();
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(FloorResult(r, 3), 0.0f);
        EXPECT_EQ(FloorResult(r, 9), 0.0f);
    }
}

TEST_F(SeismicForceTest, WeightListTruncatesSumsAndRoundTripsSorted) {
    calc.ELoadName.clear();
    calc.ELoadVal.clear();
    for (auto& r : KaiWeight) r.fill(0);
    calc.SetELoad(2, 4, 0, 0.0019f);   // 1 N
    calc.SetELoad(2, 5, 0, 0.0009f);   // nothing
    calc.SetELoad(0, 1, 3, 1.2345f);   // 1234 N
    calc.SetELoad(0, 1, 3, 2.0009f);   // + 2000 N
    calc.SetELoad(1, 6, 180, 36.5f);
    calc.SetELoad(1, 7, 1500, 2.0f);   // a detail of 1000 or more is dropped
    calc.SetELoad(3, 10, 7, 1.0f);     // other kinds keep no detail
    calc.SetELoad(4, 1, 0, 1.0f);      // above the top floor: nothing
    EXPECT_FLOAT_EQ(FloorResult(2, 0), 0.0019f);
    calc.WriteELoad();

    TWeightList list;
    ASSERT_TRUE(ReadWeightList(WorkFileName(5), 3, list));
    EXPECT_EQ(list.counts, (std::vector<int32_t>{1, 2, 1, 1}));
    std::vector<std::pair<int32_t, int32_t>> got;
    for (const TWeightEntry& e : list.entries) got.emplace_back(e.code, e.value);
    const std::vector<std::pair<int32_t, int32_t>> want = {{WeightCode(0, 1, 3), 3234},
                                                           {WeightCode(1, 6, 180), 36500},
                                                           {WeightCode(1, 7, 0), 2000},
                                                           {WeightCode(2, 4, 0), 1},
                                                           {WeightCode(3, 10, 0), 1000}};
    EXPECT_EQ(got, want);
}

TEST_F(SeismicForceTest, DamagedWeightFilesAreRefused) {
    calc.WriteELoad();
    QFile f(WorkFileName(5));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray good = f.readAll();
    f.close();
    TWeightList list;
    ASSERT_TRUE(ReadWeightList(WorkFileName(5), 3, list));
    ASSERT_EQ(list.entries.size(), 4u);

    const QString bad = QDir(kvtest::TempRoot()).filePath(QStringLiteral("bad.W5"));
    auto check = [&](const QByteArray& bytes, const char* what) {
        QFile b(bad);
        ASSERT_TRUE(b.open(QIODevice::WriteOnly | QIODevice::Truncate));
        b.write(bytes);
        b.close();
        EXPECT_FALSE(ReadWeightList(bad, 3, list)) << what;
        EXPECT_TRUE(list.entries.empty()) << what;
    };
    auto patch = [&](int at, int32_t v) {
        QByteArray b = good;
        std::memcpy(b.data() + at, &v, 4);
        return b;
    };
    check(good.left(good.size() - 4), "cut short");
    check(good + QByteArray(8, '\0'), "longer than its count");
    check(patch(0, 1000000), "count beyond the file");
    check(patch(4, 2), "floor counts not adding up");
    check(patch(4, -1), "a negative floor count");
    check(QByteArray(), "empty");
    EXPECT_FALSE(ReadWeightList(bad + QStringLiteral(".none"), 3, list));
}

} // namespace
