// Design seismic force: periods, Rt, Ai, basement and penthouse stories,
// entered Ci and Qi, the W5 file, the refinement by the story stiffness of
// the stress stage (eigen period, exact Ai, drifts) and the twin towers.
// Expected values are hand calculations written beside each case.
#include "calc/SeismicForce.h"

#include "CalcDoubles.h"
#include "calc/TheCalc.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/ResultReaders.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "support/Fixture.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <functional>
#include <cmath>
#include <gtest/gtest.h>

using namespace kv6;
using kvtest::MessageCodes;

namespace {

// Checks the seismic forces by filling the global option, load and story tables, running the
// calculation and reading the results back from KaiStory, the constants in ELoadWrk and the bytes
// of the W5 file. CalcELoad forms the shears, WriteELoad saves them to W5, and UpdateELoad reads
// W5 again, has the stages double supply story stiffnesses, refines the result and rewrites the
// file. UpdateELoad therefore needs a W5 written beforehand. Because the tables are global, cases
// that loop inside one test must reset both the tables and the calculation object. The twin tower
// cases add a small building with node weights and split its floor forces between two zones.
class TSeismicCalc : public TTheCalc {
public:
    using TTheCalc::CalcELoad;
    using TTheCalc::TTheCalc;
    using TTheCalc::UpdateELoad;
    using TTheCalc::WriteELoad;
};

// The story-stiffness analysis: writes the given doubles as ".3001".
class TStiffnessStages : public kvtest::TStagesDouble {
public:
    // Stiffnesses in file order: the X stories from the bottom up, then the Y stories. For two
    // stories {50, 40, 0.1, 20} means X1, X2, Y1, Y2. The twin tower case supplies twice as many.
    std::vector<double> Values;
    bool Result = true;
    int Switch = -1;
    // The file is written even when Result is false, so a case can test a failed return with
    // complete data apart from a short file with a successful return.
    bool CalcStr(TTheCalc&, int nSwitch) override {
        Switch = nSwitch;
        QFile f(strWorkBase + QStringLiteral(".3001"));
        if (f.open(QIODevice::WriteOnly))
            f.write(reinterpret_cast<const char*>(Values.data()), qint64(Values.size() * sizeof(double)));
        return Result;
    }
};

using kvtest::At;
using kvtest::FileBytes;

// The items read below go in X, Y pairs: 4 and 5 hold Ai, 6 and 15 the story coefficient k, 7 and
// 8 Ci, 9 and 10 the shear, 13 and 14 the drift. Item 3 is alpha, which has no direction.
float S(int floor, int item) {
    return KaiStory[floor][item];
}

// Mass 1 tf s2/cm as a floor weight (kN), and 100 tf/cm as the stress
// stage's story stiffness.
constexpr float kUnitMassWeight = 9617.0384f;
// 1 kN/mm is 1.0197 tf/cm, so 100 tf/cm becomes 98.0665 kN/mm. A shear in kN divided by it gives a
// drift in mm: 3475.834 / 98.0665 = 35.44.
constexpr double kStiffness100 = 100.0 / 1.0197162129779282;

class SeismicForceTest : public ::testing::Test {
protected:
    // Tests that loop over cases also call this directly, since the framework runs it only once
    // per test. It clears the messages and options but leaves calc and stages as they are.
    void SetUp() override {
        kvtest::FreshModel();
        nMsg = 0;
        GlobalOpt.fill(0);
        GlobalOpt[kOptGroundType] = 1; // Tc = 0.6 s
        // Factors are entered in thousandths: 1000 is Z = 1.0, and 200 below is C0 = 0.2.
        GlobalOpt[kOptZoneFactor] = 1000;
        GlobalOpt[kOptC0X] = GlobalOpt[kOptC0Y] = 200;
    }
    // Stories of the given heights (mm) and kinds {kind, material}; floor
    // weights 0..nF (kN).
    void Building(const std::vector<float>& heights, const std::vector<std::array<int, 2>>& kinds,
                  const std::vector<float>& weights) {
        // The leading 0 stands for floor 0, so that heights[0] becomes the height belonging to
        // floor 1.
        std::vector<float> h{0.0f};
        h.insert(h.end(), heights.begin(), heights.end());
        kvtest::SetFloors(h);
        // Kinds count from 0 for the lowest story, while KaiStory counts by floor: kinds[0]
        // describes the story whose results are in KaiStory[1]. Kind 0 is a basement, 1 a general
        // story, 2 a penthouse; material 0 is steel, 1 concrete.
        for (size_t i = 0; i < kinds.size(); ++i)
            KaiKind[i] = {static_cast<uint8_t>(kinds[i][0]), static_cast<uint8_t>(kinds[i][1])};
        for (auto& story : KaiStory) story.fill(0.0f);
        // weights[0] belongs to floor 0 and stays out of the story shears: with {500, 100, 100,
        // 100} the lowest story carries 300 kN, not 800.
        for (size_t i = 0; i < weights.size(); ++i) KaiStory[i][kStoryWeight] = weights[i];
    }
    // Created on first use, after the test has filled its tables. A loop calls calc.reset() so
    // that the next case starts without the constants and the fatal flag of the one before.
    TSeismicCalc& Calc() {
        if (!calc) calc = std::make_unique<TSeismicCalc>(sink, stages);
        return *calc;
    }
    // CalcELoad and WriteELoad, then what the stage does before UpdateELoad.
    void Formula() {
        // W5 has to be written before the items are cleared, because UpdateELoad reads that file.
        // With items 5 to 15 at zero, a value found there after UpdateELoad cannot be left over
        // from CalcELoad.
        Calc().CalcELoad();
        Calc().WriteELoad();
        for (auto& story : KaiStory)
            for (int i = 5; i <= 15; ++i) story[i] = 0.0f;
    }
    kvtest::TRecordingSink sink;
    TStiffnessStages stages;
    // Declared after sink and stages, so it is destroyed before the two objects it was constructed
    // with.
    std::unique_ptr<TSeismicCalc> calc;
};

} // namespace

// For each soil the periods fall below Tc, between Tc and 2 Tc, and above 2 Tc. The last two keep
// the ratios T / Tc = 1.5 and 2.5, which is why the same 0.95 and 0.64 return for every Tc.
TEST(SeismicRt, SoilKindsAndBranches) {
    struct Case {
        int soil;
        float t, rt;
    } cases[] = {
        {0, 0.3f, 1.0f},  {0, 0.6f, 0.95f}, {0, 1.0f, 0.64f}, // Tc 0.4: 1 - 0.2 x 0.5^2; 1.6 x 0.4 / 1.0
        {1, 0.59f, 1.0f}, {1, 0.9f, 0.95f}, {1, 1.5f, 0.64f}, // Tc 0.6
        {2, 0.7f, 1.0f},  {2, 1.2f, 0.95f}, {2, 2.0f, 0.64f}, // Tc 0.8
        {5, 2.0f, 0.64f},                                     // any other kind as the third
    };
    for (const Case& c : cases) EXPECT_NEAR(GetRt(c.soil, c.t), c.rt, 1e-5) << c.soil << " " << c.t;
}

// Each case names a building, changes options or entered loads, lists the exact messages expected
// and checks the results of CalcELoad alone; no stiffness analysis runs here.
TEST_F(SeismicForceTest, WorkedExamples) {
    const std::array<int, 2> rc{1, 1}, steel{1, 0}, basement{0, 1}, penthouse{2, 1};
    struct Case {
        const char* name;
        std::vector<float> heights;
        std::vector<std::array<int, 2>> kinds;
        std::function<void()> options;
        std::vector<int> codes;
        std::function<void(const TSeismicCalc&)> check;
    };
    const std::vector<float> h30{10000, 10000, 10000};
    const Case cases[] = {
        {"RC 30 m",
         h30,
         {rc, rc, rc},
         [] {},
         {},
         [](const TSeismicCalc& c) {
             // T = 0.02 x 30 = 0.6 s; Tc 0.6: T < 2 Tc, Rt = 1 - 0.2 x 0 = 1.
             EXPECT_NEAR(c.Load().Seismic().ELoadWrk[0], 3000.0f, 1e-3);
             // ELoadWrk holds the height in cm at 0, the X and Y periods at 1 and 2, and the X and
             // Y values of Rt at 3 and 4.
             EXPECT_NEAR(c.Load().Seismic().ELoadWrk[1], 0.6f, 1e-6);
             EXPECT_NEAR(c.Load().Seismic().ELoadWrk[3], 1.0f, 1e-6);
             // alpha 1, 2/3, 1/3; 2T / (1 + 3T) = 1.2 / 2.8.
             EXPECT_NEAR(S(1, 3), 1.0f, 1e-6);
             EXPECT_NEAR(S(1, 4), 1.0f, 1e-6);
             EXPECT_NEAR(S(2, 4), 1.239176f, 1e-5); // 1 + (1.224745 - 0.666667) x 0.428571
             EXPECT_NEAR(S(3, 5), 1.599450f, 1e-5); // 1 + (1.732051 - 0.333333) x 0.428571
             EXPECT_NEAR(S(3, 7), 0.2f * 1.599450f, 1e-5);
             // Qi = Z Rt Co Ai sum W.
             EXPECT_NEAR(S(1, 9), 0.2f * 300.0f, 1e-3);
             EXPECT_NEAR(S(2, 9), 0.2f * 1.239176f * 200.0f, 1e-3);
             EXPECT_NEAR(S(3, 10), 0.2f * 1.599450f * 100.0f, 1e-3);
             // Coefficients with the shear above the top taken as 0.
             EXPECT_NEAR(S(3, 6), 0.319890f, 1e-5);
             // k is the shear gained in a story over the weight of its floor. At the top that is
             // (31.989 - 0) / 100 = 0.31989, on floor 1 (60 - 49.567) / 100 = 0.10433.
             EXPECT_NEAR(S(1, 15), (60.0f - 49.567052f) / 100.0f, 1e-5);
         }},
        {"steel 30 m",
         h30,
         {steel, steel, steel},
         [] {},
         {},
         [](const TSeismicCalc& c) {
             // T = 0.03 x 30 = 0.9 s; Rt = 1 - 0.2 (0.9 / 0.6 - 1)^2 = 0.95.
             EXPECT_NEAR(c.Load().Seismic().ELoadWrk[2], 0.9f, 1e-6);
             EXPECT_NEAR(c.Load().Seismic().ELoadWrk[4], 0.95f, 1e-6);
             EXPECT_NEAR(S(1, 9), 0.95f * 0.2f * 300.0f, 1e-3);
         }},
        {"mixed, 10 m steel",
         h30,
         {rc, rc, steel},
         [] {},
         {},
         [](const TSeismicCalc& c) {
             // T = 0.02 x 30 + 0.01 x 10 = 0.7 s; Rt = 1 - 0.2 (0.7 / 0.6 - 1)^2.
             EXPECT_NEAR(c.Load().Seismic().ELoadWrk[1], 0.7f, 1e-6);
             EXPECT_NEAR(c.Load().Seismic().ELoadWrk[3], 0.994444f, 1e-5);
         }},
        {"entered period 1.5 s",
         h30,
         {rc, rc, rc},
         [] {
             // Option 1 takes the entered period, given in ms, in place of the one from the
             // height; the concrete formula would have given 0.6 s and Rt = 1.
             GlobalOpt[kOptPeriod] = 1;
             GlobalOpt[kOptPeriodX] = GlobalOpt[kOptPeriodY] = 1500;
         },
         {253},
         [](const TSeismicCalc& c) {
             // T >= 2 Tc: Rt = 1.6 x 0.6 / 1.5 = 0.64.
             EXPECT_NEAR(c.Load().Seismic().ELoadWrk[3], 0.64f, 1e-6);
             EXPECT_NEAR(S(1, 10), 0.64f * 0.2f * 300.0f, 1e-3);
         }},
        {"Rt taken as 1",
         h30,
         {steel, steel, steel},
         [] { GlobalOpt[kOptRtOne] = 1; },
         {},
         [](const TSeismicCalc& c) { EXPECT_EQ(c.Load().Seismic().ELoadWrk[3], 1.0f); }},
        {"basement beyond 20 m",
         {10000, 25000, 10000},
         {basement, basement, rc},
         [] {},
         {},
         [](const TSeismicCalc&) {
             // Floor 2 at ground: k = 0.1 Z; floor 1 25 m deep, counted as 20 m:
             // k = (1 - 2000 / 4000) 0.1 Z = 0.05 Z.  Above ground: T = 0.2 s,
             // alpha 1, Q3 = 0.2 x 100 = 20; Q2 = 0.1 x 100 + 20; Q1 = 0.05 x 100 + 30.
             EXPECT_NEAR(S(3, 9), 20.0f, 1e-4);
             EXPECT_NEAR(S(2, 6), 0.1f, 1e-6);
             EXPECT_NEAR(S(2, 9), 30.0f, 1e-4);
             EXPECT_NEAR(S(1, 6), 0.05f, 1e-6);
             EXPECT_NEAR(S(1, 15), 0.05f, 1e-6);
             EXPECT_NEAR(S(1, 10), 35.0f, 1e-4);
             // Alpha is formed from the stories above ground only, so a basement story keeps 0 and
             // gets its shear from k.
             EXPECT_EQ(S(1, 3), 0.0f);
         }},
        {"penthouse",
         h30,
         {rc, rc, penthouse},
         [] {},
         {},
         [](const TSeismicCalc&) {
             EXPECT_EQ(S(3, 6), 1.0f);
             EXPECT_EQ(S(3, 15), 1.0f);
             // A penthouse gets its force from k = 1 directly, so no Ci is formed and both
             // directions stay 0.
             EXPECT_EQ(S(3, 7), 0.0f);
             EXPECT_EQ(S(3, 8), 0.0f);
             EXPECT_NEAR(S(3, 9), 100.0f, 1e-4); // Z x sum W
             EXPECT_NEAR(S(3, 10), 100.0f, 1e-4);
         }},
        {"entered Ci with a 0",
         h30,
         {rc, rc, rc},
         [] {
             // Option 1 takes Ci as entered, in thousandths: 300 is 0.3. The row index counts
             // stories from 0, so row 0 feeds S(1, ...).
             GlobalOpt[kOptSeismicForce] = 1;
             KaiLoad[0][kLoadCiX] = KaiLoad[0][kLoadCiY] = 300;
             KaiLoad[1][kLoadCiX] = KaiLoad[1][kLoadCiY] = 0;
             KaiLoad[2][kLoadCiX] = 200;
             KaiLoad[2][kLoadCiY] = 250;
         },
         {205, 231},
         [](const TSeismicCalc&) {
             EXPECT_NEAR(S(1, 9), 0.3f * 300.0f, 1e-3);
             EXPECT_EQ(S(2, 9), 0.0f);
             // The story above the 0 still takes its entered value.
             EXPECT_NEAR(S(3, 7), 0.2f, 1e-6);
             EXPECT_NEAR(S(3, 9), 0.2f * 100.0f, 1e-3);
             EXPECT_NEAR(S(3, 10), 0.25f * 100.0f, 1e-3);
             EXPECT_NEAR(S(3, 6), 0.2f, 1e-6); // CalcKi ran
         }},
        {"entered Qi",
         h30,
         {rc, rc, rc},
         [] {
             GlobalOpt[kOptSeismicForce] = 2;
             // Shears are entered in tenths of a kN, as X, Y pairs from the lowest story up: 1234
             // is 123.4 kN in X of story 1, and 250 is 25 kN in Y of story 3.
             const int32_t q[6] = {1234, 1000, 800, 700, 300, 250};
             std::copy(q, q + 6, KaiLoad2.begin());
         },
         {231},
         [](const TSeismicCalc&) {
             EXPECT_NEAR(S(1, 9), 123.4f, 1e-4);
             EXPECT_NEAR(S(1, 10), 100.0f, 1e-4);
             EXPECT_NEAR(S(3, 10), 25.0f, 1e-4);
             EXPECT_NEAR(S(1, 6), (123.4f - 80.0f) / 100.0f, 1e-5);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this reset, options such as the entered period would carry over, and the message
        // list would grow from case to case.
        SetUp();
        calc.reset();
        Building(c.heights, c.kinds, {500, 100, 100, 100});
        // Runs after Building and SetUp, which would otherwise clear the options it sets.
        c.options();
        Calc().CalcELoad();
        EXPECT_EQ(MessageCodes(), c.codes);
        c.check(Calc());
    }
}

// Alpha is a ratio to the total weight above ground, which is 0 here, since the 500 kN lies on
// floor 0. The exact comparisons also fail on NaN, so they catch an unguarded division.
TEST_F(SeismicForceTest, NoWeightAboveGroundLeavesAlphaAndShearsZero) {
    Building({4000, 4000}, {{1, 1}, {1, 1}}, {500, 0, 0});
    Calc().CalcELoad();
    for (int f = 1; f <= 2; ++f) {
        EXPECT_EQ(S(f, 3), 0.0f);
        EXPECT_EQ(S(f, 4), 0.0f);
        EXPECT_EQ(S(f, 9), 0.0f);
        EXPECT_EQ(S(f, 6), 0.0f);
    }
}

// The eigen period replaces the formula period, but the entered Ci must not be recalculated from
// it. Story 2 keeps 0.4 x 9617 = 3847 kN and story 1 keeps 0.3 x 19234 = 5770 kN.
TEST_F(SeismicForceTest, EnteredCiSurvivesTheEigenPeriod) {
    Building({4000, 4000}, {{1, 1}, {1, 1}}, {0, kUnitMassWeight, kUnitMassWeight});
    GlobalOpt[kOptSeismicForce] = 1;
    GlobalOpt[kOptPeriod] = 2;
    KaiLoad[0][kLoadCiX] = KaiLoad[0][kLoadCiY] = 300;
    KaiLoad[1][kLoadCiX] = KaiLoad[1][kLoadCiY] = 400;
    stages.Values.assign(4, kStiffness100);
    Formula();
    ASSERT_TRUE(Calc().UpdateELoad());
    EXPECT_NEAR(Calc().Load().Seismic().ELoadWrk[1], 1.016641f, 1e-4);
    EXPECT_NEAR(S(2, 7), 0.4f, 1e-6);
    EXPECT_NEAR(S(2, 9), 0.4f * kUnitMassWeight, 0.1f);
    EXPECT_NEAR(S(1, 10), 0.3f * 2 * kUnitMassWeight, 0.1f);
}

TEST_F(SeismicForceTest, W5WithoutBreakdownHasZeroCountsAndTheTable) {
    Building({4000, 4000, 4000}, {{1, 1}, {1, 1}, {1, 1}}, {500, 100, 100, 100});
    Calc().CalcELoad();
    Calc().WriteELoad();
    const QByteArray b = FileBytes(kW5ELoad);
    // N, 4 floor counts, 16 x 4 Singles, 5 constants, flag.
    ASSERT_EQ(b.size(), 4 + 16 + 256 + 20 + 4);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(At<int32_t>(b, 4 * i), 0);
    // The table runs item by item with one value per floor, four here. It starts at byte 20 when
    // there are no breakdown pairs, so this value is at 20 + 4 x 37 = 168.
    EXPECT_EQ(At<float>(b, 20 + 4 * (9 * 4 + 1)), S(1, 9)); // item 9 of floor 1
    EXPECT_EQ(At<int32_t>(b, b.size() - 4), 0);

    const auto saved = KaiStory;
    // Filling with -1, a value the calculation does not produce here, shows up any item that
    // ReadELoad leaves untouched.
    for (auto& story : KaiStory) story.fill(-1.0f);
    TELoadConsts consts;
    EXPECT_EQ(ReadELoad(consts), 0);
    for (int f = 0; f <= 3; ++f)
        for (int i = 0; i <= 15; ++i) EXPECT_EQ(KaiStory[f][i], saved[f][i]) << f << " " << i;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(consts.Value[i], Calc().Load().Seismic().ELoadWrk[i]);
}

TEST_F(SeismicForceTest, W5BreakdownSortedByKeyWithFloorCounts) {
    Building({4000, 4000, 4000}, {{1, 1}, {1, 1}, {1, 1}}, {500, 100, 100, 100});
    // The floor is key / 100000 - 100: 10101005 lies on floor 1 and 10200000 on floor 2. The keys
    // are given out of order, so the test also shows that each value moves along with its key.
    Calc().Load().ELoadName = {"10200000", "10101005", "10100002", "10300012"};
    Calc().Load().ELoadVal = {"5", "7", "9", "11"};
    Calc().WriteELoad();
    const QByteArray b = FileBytes(kW5ELoad);
    EXPECT_EQ(At<int32_t>(b, 0), 4);
    const int32_t counts[4] = {0, 2, 1, 1};
    for (int f = 0; f < 4; ++f) EXPECT_EQ(At<int32_t>(b, 4 + 4 * f), counts[f]) << f;
    const int32_t pairs[8] = {10100002, 9, 10101005, 7, 10200000, 5, 10300012, 11};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(At<int32_t>(b, 20 + 4 * i), pairs[i]) << i;
    EXPECT_EQ(b.size(), 20 + 32 + 256 + 20 + 4);
}

TEST_F(SeismicForceTest, EigenPeriodOfTwoEqualStories) {
    // m = 1 tf s2/cm, k = 100 tf/cm each: T1 = 2 pi / sqrt(0.381966 x 100)
    // = 1.016641 s; Rt (Tc 0.6) = 1 - 0.2 (1.694401 - 1)^2 = 0.903561.
    Building({4000, 4000}, {{1, 1}, {1, 1}}, {0, kUnitMassWeight, kUnitMassWeight});
    // Option 2 takes the period from the masses and story stiffnesses, which are known only once
    // UpdateELoad has run the stiffness analysis.
    GlobalOpt[kOptPeriod] = 2;
    stages.Values.assign(4, kStiffness100);
    Formula();
    ASSERT_TRUE(Calc().UpdateELoad());
    EXPECT_EQ(stages.Switch, 3);
    // UpdateELoad removes the exchange file once it has read it.
    EXPECT_FALSE(QFile::exists(strWorkBase + QStringLiteral(".3001")));
    EXPECT_NEAR(Calc().Load().Seismic().ELoadWrk[1], 1.016641f, 1e-4);
    EXPECT_NEAR(Calc().Load().Seismic().ELoadWrk[2], 1.016641f, 1e-4);
    EXPECT_NEAR(Calc().Load().Seismic().ELoadWrk[3], 0.903561f, 1e-4);
    // Q1 = 0.903561 x 0.2 x 2 m g; Ai2 = 1 + (1.414214 - 0.5) 2T / (1 + 3T).
    EXPECT_NEAR(S(1, 9), 3475.834f, 0.5f);
    EXPECT_NEAR(S(2, 4), 1.458985f, 1e-4);
    EXPECT_NEAR(S(2, 10), 2535.595f, 0.5f);
    EXPECT_NEAR(S(1, 11), kStiffness100, 1e-3);
    // Drift = Q / stiffness.
    EXPECT_NEAR(S(1, 13), 3475.834f / kStiffness100, 1e-2);

    TELoadConsts consts;
    // Clearing the table first proves that the refined values reached W5, and not only the table
    // in memory.
    for (auto& story : KaiStory) story.fill(0.0f);
    EXPECT_EQ(ReadELoad(consts), 0);
    EXPECT_NEAR(consts.Value[1], 1.016641f, 1e-4);
    EXPECT_NEAR(S(2, 10), 2535.595f, 0.5f);
    // The rewrite carries the twin part (items 16..30) behind the flag.
    EXPECT_EQ(FileBytes(kW5ELoad).size(), 4 + 12 + 16 * 12 + 20 + 4 + 15 * 12);
}

TEST_F(SeismicForceTest, ExactAiOfTwoEqualStories) {
    // Modes (top first, last = 1): (1.618034, 1) and (-0.618034, 1);
    // beta 0.723607, 0.276393; Rt1 (Tc 0.8, T 1.016641) = 0.985333, Rt2 = 1.
    // Q1 = sqrt((1.170820 Rt1)^2 + 0.170820^2) / m, Q2 = sqrt((1.894427
    // Rt1)^2 + 0.105573^2) / 2m: ai top = 1.247551.
    Building({4000, 4000}, {{1, 1}, {1, 1}}, {0, kUnitMassWeight, kUnitMassWeight});
    GlobalOpt[kOptGroundType] = 2;
    // Option 3 takes Ai from the combined modes instead of the formula in alpha and T, so it also
    // needs the stiffnesses.
    GlobalOpt[kOptSeismicForce] = 3;
    GlobalOpt[kOptPeriod] = 2;
    stages.Values.assign(4, kStiffness100);
    Formula();
    ASSERT_TRUE(Calc().UpdateELoad());
    EXPECT_NEAR(S(1, 4), 1.0f, 1e-6);
    // The shear over weight of a story is divided by that of the lowest one: 1.166225 / 0.934813 =
    // 1.247551. The lowest story is therefore 1 by definition.
    EXPECT_NEAR(S(2, 4), 1.247551f, 1e-4);
    EXPECT_NEAR(S(2, 5), 1.247551f, 1e-4);
    // Ci does not include Rt: it is 0.24951. The shear does: 0.985333 x 0.24951 x 9617.04 =
    // 2364.36 kN.
    EXPECT_NEAR(S(2, 7), 0.2f * 1.247551f, 1e-4);
    EXPECT_NEAR(S(2, 9), 2364.356f, 0.5f);
    EXPECT_NEAR(S(1, 9), 3790.396f, 0.5f);
}

// One basement story under one general story: the eigen period changes
// the general story's shear (T = 0.628 s > Tc, Rt < 1), and the basement
// shear follows it: Q1 = 0.1 Z w1 + Q2 (depth 0).
TEST_F(SeismicForceTest, BasementShearFollowsTheEigenPeriod) {
    Building({3000, 4000}, {{0, 1}, {1, 1}}, {0, 5000.0f, kUnitMassWeight});
    GlobalOpt[kOptPeriod] = 2;
    // Stiffnesses are given for both stories, but the expected 0.628 s is that of the upper mass
    // alone on k = 100; the basement takes no part in the period.
    stages.Values.assign(4, kStiffness100);
    Formula();
    ASSERT_TRUE(Calc().UpdateELoad());
    // Rt is about 0.99955, which takes only 0.86 kN off 1923.4 kN. The tolerance of 0.01 below is
    // what tells the eigen period from the formula period of 0.08 s, where Rt is 1.
    const float Rt = 1.0f - 0.2f * std::pow(0.6283185f / 0.6f - 1.0f, 2.0f);
    EXPECT_NEAR(Calc().Load().Seismic().ELoadWrk[1], 0.6283185f, 1e-4);
    EXPECT_NEAR(S(2, 9), Rt * 0.2f * kUnitMassWeight, 0.01f);
    for (int dir = 0; dir < 2; ++dir) EXPECT_NEAR(S(1, 9 + dir), 500.0f + S(2, 9 + dir), 0.01f) << dir;
}

// With a single mass the story is compared with itself, so Ai must be exactly 1. Two stiffnesses
// suffice, one for each direction.
TEST_F(SeismicForceTest, ExactAiOfOneStoryIsOne) {
    Building({4000}, {{1, 1}}, {0, kUnitMassWeight});
    GlobalOpt[kOptSeismicForce] = 3;
    GlobalOpt[kOptPeriod] = 2;
    stages.Values.assign(2, kStiffness100);
    Formula();
    ASSERT_TRUE(Calc().UpdateELoad());
    EXPECT_NEAR(Calc().Load().Seismic().ELoadWrk[1], 2 * 3.14159265 / 10.0, 1e-4); // T = 2 pi sqrt(m / k)
    EXPECT_EQ(S(1, 4), 1.0f);
}

// The directions are treated apart: X falls back to its formula period with a caution and the run
// goes on, while Y still gets its eigen period.
TEST_F(SeismicForceTest, ZeroStoryStiffnessKeepsTheFormulaPeriod) {
    Building({4000, 4000}, {{1, 1}, {1, 1}}, {0, kUnitMassWeight, kUnitMassWeight});
    GlobalOpt[kOptPeriod] = 2;
    stages.Values = {kStiffness100, 0.0, kStiffness100, kStiffness100}; // X story 2 has none
    Formula();
    ASSERT_TRUE(Calc().UpdateELoad());
    EXPECT_NEAR(Calc().Load().Seismic().ELoadWrk[1], 0.16f, 1e-6); // 0.02 x 8 m
    EXPECT_NEAR(Calc().Load().Seismic().ELoadWrk[2], 1.016641f, 1e-4);
    const bool caution = std::any_of(sink.Lines.begin(), sink.Lines.end(), [](const kvtest::TLine& l) {
        return l.Image == kImageCaution && l.Text.startsWith(QStringLiteral("X"));
    });
    EXPECT_TRUE(caution);
    EXPECT_EQ(S(2, 13), 0.0f); // no drift without stiffness
}

TEST_F(SeismicForceTest, DriftsOnlyWhereTheStiffnessExceedsATenth) {
    Building({4000, 4000}, {{1, 1}, {1, 1}}, {0, 100, 100});
    // The drift option alone is enough to have the stiffness analysis run; the period option stays
    // 0 here.
    GlobalOpt[kOptDriftMethod] = 2;
    stages.Values = {50.0, 40.0, 0.1, 20.0};
    Formula();
    ASSERT_TRUE(Calc().UpdateELoad());
    EXPECT_NEAR(S(1, 13), S(1, 9) / 50.0f, 1e-6);
    EXPECT_NEAR(S(2, 13), S(2, 9) / 40.0f, 1e-6);
    // A stiffness of just 0.1 does not exceed the limit, so the drift stays 0 instead of becoming
    // a very large number.
    EXPECT_EQ(S(1, 14), 0.0f);
    EXPECT_NEAR(S(2, 14), S(2, 10) / 20.0f, 1e-6);
}

TEST_F(SeismicForceTest, FailedOrShortStiffnessAnalysisIsFatal) {
    struct Case {
        bool result;
        // Two stories in two directions need four values. The cases are a failed return with a
        // full file, a file one value short, and an empty file.
        size_t values;
    } cases[] = {{false, 4}, {true, 3}, {true, 0}};
    for (const Case& c : cases) {
        SetUp();
        // The fatal flag belongs to the calculation object, so each case needs a new one for the
        // check of bFatalErr to mean anything.
        calc.reset();
        Building({4000, 4000}, {{1, 1}, {1, 1}}, {0, 100, 100});
        GlobalOpt[kOptPeriod] = 2;
        stages.Result = c.result;
        stages.Values.assign(c.values, 10.0);
        Formula();
        EXPECT_FALSE(Calc().UpdateELoad());
        EXPECT_TRUE(Calc().bFatalErr);
        EXPECT_EQ(MessageCodes(), std::vector<int>{260});
    }
}

TEST_F(SeismicForceTest, BreakdownCountBeyondW5IsAFileError) {
    Building({4000, 4000}, {{1, 1}, {1, 1}}, {0, 100, 100});
    stages.Values.assign(4, 10.0);
    Formula();
    QFile f(WorkFileName(kW5ELoad));
    // ReadWrite keeps the rest of the file, whereas WriteOnly would truncate it. Only the leading
    // breakdown count is replaced, so the count no longer fits the length of the file.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const int32_t huge = 100000000;
    f.write(reinterpret_cast<const char*>(&huge), 4);
    f.close();
    EXPECT_THROW((void)Calc().UpdateELoad(), kv::EInOutError);
}

namespace {

// Two bays in X (X1..X3) by one in Y, floors Z1..Z3; every node weighs 10 kN
// in W4 with no W20 deduction.
void TwinBuilding() {
    kvtest::BuildRegularBuilding({6000, 6000}, {5000}, {0, 3500, 3500});
    NumberMembers();
    MakeNodeWorkFile();
    kv::TBinaryFile w4;
    w4.OpenUpdate(WorkFileName(kW4NodeWork));
    // Node numbers start at 1 while the records start at byte 0, so node n begins at (n - 1) x
    // kBytes. The weight is written 20 bytes into the record.
    for (int n = 1; n <= nW4Num; ++n) {
        w4.Seek(int64_t(n - 1) * TNodeWorkRec::kBytes + 20);
        w4.WriteSingle(10.0f);
    }
    ASSERT_TRUE(w4.Close());
    kv::TBinaryFile w20;
    w20.Create(WorkFileName(kW20NodeWeight));
    w20.WriteZeros(int64_t(nW4Num) * 8);
    ASSERT_TRUE(w20.Close());
    GlobalOpt[kOptTwinTower] = 1;
    GlobalOpt[kOptTwinFloor] = 1;
    // A zone is packed as first x 100 + last, with axes counted from 0: 202 is X3 alone, and 1 in
    // Y covers both axes. That puts 2 of the 6 nodes of a floor in the zone.
    GlobalOpt[kOptTwinAxesX] = 2 * 100 + 2; // the tower zone: X3
    GlobalOpt[kOptTwinAxesY] = 0 * 100 + 1;
    for (int f = 0; f <= 2; ++f) {
        KaiStory[f][kStoryWeight] = 60.0f;
        KaiStory[f][kStorySeismicKX] = 0.3f;
        KaiStory[f][kStorySeismicKY] = 0.2f;
    }
}

} // namespace

TEST_F(SeismicForceTest, TwinTowerSplitsTheFloorForces) {
    TwinBuilding();
    EXPECT_EQ(Calc().Load().Seismic().CalcTwinELoad(), 1);
    EXPECT_EQ(MessageCodes(), std::vector<int>{270});
    EXPECT_FALSE(Calc().bFatalErr);
    // 4 nodes outside (40 kN) and 2 in the zone (20 kN): shares 2/3, 1/3.
    EXPECT_NEAR(S(1, 16), 60.0f * 0.3f * 2 / 3, 1e-4);
    EXPECT_NEAR(S(1, 17), 60.0f * 0.3f / 3, 1e-4);
    EXPECT_NEAR(S(2, 18), 60.0f * 0.2f * 2 / 3, 1e-4);
    EXPECT_NEAR(S(2, 19), 60.0f * 0.2f / 3, 1e-4);
    // Items 24 and 27 add up the floor forces from the top down. Outside the zone in X, 12 kN at
    // the roof becomes 12 + 12 = 24 on floor 1; in the zone in Y, 4 + 4 = 8.
    EXPECT_NEAR(S(2, 24), 12.0f, 1e-4);
    EXPECT_NEAR(S(1, 24), 24.0f, 1e-4);
    EXPECT_NEAR(S(1, 27), 8.0f, 1e-4);

    // With the option off the call returns 0 and also clears the shares left by the run before.
    GlobalOpt[kOptTwinTower] = 0;
    EXPECT_EQ(Calc().Load().Seismic().CalcTwinELoad(), 0);
    EXPECT_EQ(S(1, 16), 0.0f);
}

TEST_F(SeismicForceTest, TwinTowerWithAnEmptySideOrUnequalFloorsIsFatal) {
    TwinBuilding();
    GlobalOpt[kOptTwinAxesX] = 0 * 100 + 2; // the zone takes every point
    EXPECT_EQ(Calc().Load().Seismic().CalcTwinELoad(), 1);
    EXPECT_EQ(MessageCodes(), (std::vector<int>{270, 271}));
    EXPECT_TRUE(Calc().bFatalErr);

    TwinBuilding();
    // TwinBuilding resets neither the messages nor the calculation object, so both are cleared
    // here before the second situation.
    nMsg = 0;
    calc.reset();
    LoadFloor(2, 1);
    // The edit must come between LoadFloor and SaveFloorFile to end up in the file of floor 2. The
    // roof then has no node at X3, while the floors below still have two.
    for (int iy = 0; iy <= 1; ++iy) NodeInfo[2][iy][kNodeNumber] = 0; // no zone node on the roof
    SaveFloorFile(2);
    EXPECT_EQ(Calc().Load().Seismic().CalcTwinELoad(), 1);
    EXPECT_EQ(MessageCodes(), (std::vector<int>{270, 272}));
    EXPECT_TRUE(Calc().bFatalErr);
}

TEST_F(SeismicForceTest, TwinTowerRewriteReadsBackWithTheFlag) {
    TwinBuilding();
    KaiKind[0] = KaiKind[1] = {1, 1};
    stages.Values = {50, 40, 50, 40, 20, 10, 20, 10};
    Formula();
    ASSERT_TRUE(Calc().UpdateELoad());
    // The value 20 occurs only in the second half of the supplied stiffnesses, so item 20 shows
    // that the half added for the twin towers was read.
    EXPECT_NEAR(S(1, 20), 20.0f, 1e-6);
    const auto saved = KaiStory;
    for (auto& story : KaiStory) story.fill(0.0f);
    TELoadConsts consts;
    // ReadELoad returns the twin flag stored in W5. At 1 it restores items 16 to 30 as well, which
    // is why the comparison runs up to 30 here.
    EXPECT_EQ(ReadELoad(consts), 1);
    for (int f = 0; f <= 2; ++f)
        for (int i = 0; i <= 30; ++i) EXPECT_EQ(KaiStory[f][i], saved[f][i]) << f << " " << i;
}
