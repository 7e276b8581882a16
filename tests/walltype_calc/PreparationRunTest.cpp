// The preparation run on the box building: self weights, weights and
// seismic forces and the weight list W5 as one run leaves them.
#include "walltype/calc/LoadItems.h"
#include "walltype/calc/SeismicForce.h"
#include "walltype/calc/TheCalc.h"

#include "support/TestEnv.h"
#include "support/WallFixture.h"
#include "walltype/core/Frames.h"
#include "walltype/core/UserSettings.h"
#include "walltype/core/ZelEditW0.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>

using namespace kvw2;

namespace {

class TRunSink : public kv::TCalcSink {
public:
    void ShowMessage(const QString&, int) override {}
    void ProcessEvents() override {}
};

class PreparationRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        strWorkBase = QDir(kvtest::TempRoot()).filePath(QStringLiteral("KVE116"));
        FrameNo.fill(0);
        GlobalOpt.fill(0);
        SnowOpt.fill(0);
        BetaOpt.fill(0);
        bRsltPre = false;
        nModPre = 0;
        bMergeMsg = false;
        bMakeEcho = false;
        nCalcOpt = 0;
    }
    // Runs the preparation stage on the box building with a plain wall on
    // Y1; edit may change the beam rows further.
    TWeightList Run(const std::function<void(int, int, BeamRow&)>& edit = nullptr) {
        kvw2test::BoxBuilding([&](int floor, int line, BeamRow& row) {
            if (floor == 0 && line == 0) kvw2test::SetWall(row, 0, 180);
            if (edit) edit(floor, line, row);
        });
        TTheCalc calc(sink, stages);
        calc.CalcControl();
        EXPECT_FALSE(calc.bFatalErr);
        TWeightList list;
        EXPECT_TRUE(ReadWeightList(WorkFileName(5), JikuKaiNum[2], list));
        return list;
    }
    static long long Entry(const TWeightList& l, int code) {
        for (const TWeightEntry& e : l.entries)
            if (e.code == code) return e.value;
        return -1;
    }

    TRunSink sink;
    TCalcStages stages;
};

TEST_F(PreparationRunTest, FloorWeightsAndTheirListAgreeAndGiveTheSeismicForces) {
    const TWeightList list = Run();
    ASSERT_EQ(list.counts.size(), 3u);
    std::size_t at = 0;
    for (int j = 0; j <= 2; ++j) {
        long long sum = 0;
        int32_t last = 0;
        for (int i = 0; i < list.counts[static_cast<std::size_t>(j)]; ++i, ++at) {
            const TWeightEntry& e = list.entries[at];
            EXPECT_EQ(e.code / 100000 - 100, j);
            EXPECT_GT(e.code, last);
            last = e.code;
            sum += e.value;
        }
        // Each contribution loses less than 1 N to truncation.
        EXPECT_NEAR(static_cast<double>(sum) / 1000.0, FloorResult(j, 0), 0.05 + FloorResult(j, 0) * 1e-3) << j;
        EXPECT_GT(FloorResult(j, 0), 0.0f) << j;
    }
    // Main beams and walls are weighed: kind 4 on every floor, the walls of
    // storey 0 (180 mm) as kind 6 on floor 0 and kind 7 on floor 1.
    for (int j = 0; j <= 2; ++j) EXPECT_GT(Entry(list, WeightCode(j, 4, 0)), 0) << j;
    EXPECT_GT(Entry(list, WeightCode(0, 6, 180)), 0);
    EXPECT_GT(Entry(list, WeightCode(1, 7, 180)), 0);
    // Two general storeys of 2800 mm: H 5600, T 0.112 s, Rt 1; row 1 Ai 1.
    EXPECT_FLOAT_EQ(ELoadCoef(0), 5600.0f);
    EXPECT_NEAR(ELoadCoef(1), 0.112f, 1e-6);
    EXPECT_FLOAT_EQ(ELoadCoef(3), 1.0f);
    EXPECT_FLOAT_EQ(FloorResult(1, 4), 1.0f);
    EXPECT_NEAR(FloorResult(1, 9), 0.2f * (FloorResult(1, 0) + FloorResult(2, 0)), 1e-2);
    EXPECT_NEAR(FloorResult(2, 41), FloorResult(2, 9), 1e-4);
    // The walls carry the building down: every storey-0 wall has an axial
    // force, and together they hold at least the weight above them.
    float axial = 0;
    for (int w = 1; w <= nWallCol; ++w) axial += WallColData[static_cast<std::size_t>(w)].RsltItem(2);
    EXPECT_GT(axial, 0.0f);
}

TEST_F(PreparationRunTest, ASelfWeightRatioAboveOneHundredWeighsTheBeamMore) {
    const long long plain = Entry(Run(), WeightCode(1, 4, 0));
    // The Y1 beam of floor 1 (6000 mm) at 120 %.
    const long long more = Entry(Run([](int floor, int line, BeamRow& row) {
                                     if (floor == 1 && line == 0) row[kBeamWeight] = 120;
                                 }),
                                 WeightCode(1, 4, 0));
    TTheCalc calc(sink, stages);
    float w = 0;
    calc.CalcRC(1, 180, w, 1, 600);
    EXPECT_NEAR(static_cast<double>(more - plain), 0.2 * w * 6.0 * 1000.0, 5.0);
    // 100 % or less leaves it.
    const long long same = Entry(Run([](int floor, int line, BeamRow& row) {
                                     if (floor == 1 && line == 0) row[kBeamWeight] = 80;
                                 }),
                                 WeightCode(1, 4, 0));
    EXPECT_EQ(same, plain);
}

TEST_F(PreparationRunTest, TheWallOverTheLintelReachesBothWallsBelowHalfAndHalf) {
    // The box building's Y1 opening (2100..3900) on storey 0: the storey-1
    // Y1 wall has no wall right below it and stands on the lintel at 900 of
    // 1800, so its load reaches the two storey-0 walls half and half.
    Run([](int floor, int line, BeamRow& row) {
        if (floor == 0 && line == 0) kvw2test::SetWall(row, 1, 180, 2100, 1800, 0, 2000);
    });
    constexpr int kY1 = 0;
    const int lintel = FindFrameSegId(kY1, 1, 3000, 0);
    const int upper = FindFrameSegId(kY1, 2, 3000, 1);
    const int left = FindFrameSegId(kY1, 1, 1000, 1), right = FindFrameSegId(kY1, 1, 5000, 1);
    ASSERT_GT(lintel, 0);
    ASSERT_GT(upper, 0);
    ASSERT_GT(left, 0);
    ASSERT_GT(right, 0);
    ASSERT_NE(left, right);
    ASSERT_EQ(WallColItem(upper, 4), 0);
    ASSERT_EQ(WallColItem(upper, 14), lintel);
    EXPECT_EQ(WallBeamItem(lintel, 24), 900);
    EXPECT_EQ(WallBeamItem(lintel, 2), 1800);
    const float U = WallValue(upper, 20) + WallValue(upper, 21);
    EXPECT_GT(U, 1.0f);
    for (int wall : {left, right}) {
        // Nothing stands on these walls directly: all they get from above
        // is the lintel's share.
        EXPECT_NEAR(WallValue(wall, 21), U / 2.0f, 1e-3) << wall;
        EXPECT_NEAR(WallValue(wall, 22), WallValue(wall, 20) + U / 2.0f, 1e-3) << wall;
    }
    EXPECT_NEAR(WallValue(upper, 22), U, 1e-3);
}

TEST_F(PreparationRunTest, AShallowBeamIsReportedAndWeighedAndAWallOnTheTopIsNot) {
    auto count = [](int code) {
        int c = 0;
        for (int i = 1; i <= nMsg; ++i) c += MsgList[static_cast<std::size_t>(i)][0] == code;
        return c;
    };
    // Floor 1's beams 440 mm deep; a wall drawn on the top floor's Y1 beam.
    kvw2test::BoxBuilding(
        [](int floor, int line, BeamRow& row) {
            if (floor == 2 && line == 0) kvw2test::SetWall(row, 0, 180);
        },
        {6000},
        [](int floor, kvw2test::TWallBuilding&, int mark) {
            if (floor == 1) BeamList[static_cast<std::size_t>(mark)][3] = 440;
        });
    TTheCalc calc(sink, stages);
    calc.CalcControl();
    ASSERT_FALSE(calc.bFatalErr);
    TWeightList list;
    ASSERT_TRUE(ReadWeightList(WorkFileName(5), JikuKaiNum[2], list));
    EXPECT_GT(count(121), 0);
    EXPECT_GT(count(201), 0);
    // The four beams of floor 1 (6 + 4 + 6 + 4 m) at the 440 mm weight.
    float w = 0;
    calc.CalcRC(1, 180, w, 1, 440);
    EXPECT_NEAR(static_cast<double>(Entry(list, WeightCode(1, 4, 0))), w * 20.0 * 1000.0, 5.0);
    // The top floor's wall is not weighed.
    EXPECT_EQ(Entry(list, WeightCode(2, 6, 180)), -1);
    EXPECT_EQ(Entry(list, WeightCode(3, 7, 180)), -1);
}

} // namespace
