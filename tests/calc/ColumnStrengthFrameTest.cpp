// The RC column strengths of the ultimate capacity on the member files that
// the load stage writes: a two-storey frame building of one bay each way,
// its column records given 12-D25 and design stresses, through every X and
// Y frame for both loading signs.
#include "CalcDoubles.h"
#include "calc/TheCalc.h"
#include "model/CheckMessages.h"
#include "model/Globals.h"
#include "model/UltimateShared.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "platform/BinaryFile.h"
#include "support/Fixture.h"
#include "ultimate/ExResults.h"
#include "ultimate/TheCalcRC.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace kv6;

namespace column_frame_test {

class TColumnFrameCalc : public kvtest::TRecordingCalc {
public:
    using TRecordingCalc::TRecordingCalc;
    // The member files themselves, not the recorded hook.
    void WriteMemberFiles() { TTheCalc::WriteExWrk(); }
};

template <class R> R ReadRecord(int file, int r, int bytes) {
    kv::TBinaryFile f;
    f.OpenRead(WorkFileName(file));
    f.Seek(int64_t(r - 1) * bytes);
    R rec;
    rec.Read(f, false);
    f.Close();
    return rec;
}

template <class R> void WriteRecord(int file, int r, int bytes, const R& rec) {
    kv::TBinaryFile f;
    f.OpenUpdate(WorkFileName(file));
    f.Seek(int64_t(r - 1) * bytes);
    rec.Write(f, false);
    ASSERT_TRUE(f.Close());
}

int Count(int code) {
    int n = 0;
    for (int i = 1; i <= nMsg; ++i)
        if (MsgList[i].Code == code) ++n;
    return n;
}

class ColumnStrengthFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        kvtest::BuildRegularBuilding({6000}, {5000}, {0, 3500, 3500});
        nMsg = 0;
        calc = std::make_unique<TColumnFrameCalc>(sink, stages);
        calc->ReStart = 1;
        ASSERT_TRUE(calc->CalcPre());
        calc->WriteMemberFiles();
        ASSERT_EQ(nW3Num, 8);
        // Every column: 12-D25 with D10 hoops 2 @100, Fc 24, 24 kN/m3, and
        // the design stresses of both directions.
        for (int r = 1; r <= nW3Num; ++r) {
            TExColRec c = ReadRecord<TExColRec>(kW62ExColumn, r, TExColRec::kBytes);
            ASSERT_EQ(c.Data[0], 0);
            c.Data[21] = 5;
            c.Data[22] = 0;
            c.Data[23] = c.Data[24] = c.Data[26] = c.Data[27] = 4;
            c.Data[29] = c.Data[30] = 2100;
            c.Data[31] = 1;
            c.Data[32] = 24;
            c.Data[33] = 2500;
            c.Rslt[28] = 800.0f + 10.0f * r;
            for (int d = 0; d < 2; ++d) {
                c.Rslt[size_t(29 + 16 * d)] = 250.0f;
                c.Rslt[size_t(31 + 16 * d)] = -230.0f;
                c.Rslt[size_t(32 + 16 * d)] = 140.0f;
                c.Rslt[size_t(33 + 16 * d)] = 140.0f;
            }
            c.Rslt[39] = 120.0f;
            c.Rslt[50] = -90.0f;
            WriteRecord(kW62ExColumn, r, TExColRec::kBytes, c);
        }
        MatOpt[kMatCover] = 400;
        MatOpt[kMatBarGrades + 5] = 1;
        AddCond[kAddMethod] = 1; // every frame
        AddCond[kAddSteelIncrease] = 100;
        AddCond[kAddSideBars] = 1;
        AddCond[kAddTransformed] = 1;
        InitExData();
        nExError = 0;
        nExSteel = 0;
        nWallList1 = 0;
        nWallList2 = 0;
    }

    kvtest::TRecordingSink sink;
    kvtest::TStagesDouble stages;
    std::unique_ptr<TColumnFrameCalc> calc;
};

TEST_F(ColumnStrengthFrameTest, EveryRcColumnOfBothDirections) {
    TTheCalcRC rc;
    for (int d = 0; d < 2; ++d) {
        rc.CalcMat(d, 0, 1);
        ASSERT_EQ(nExError, 0);
        rc.CalcMat(d, 1, 2);
    }
    EXPECT_EQ(nExSteel, 0);
    EXPECT_EQ(Count(1108) + Count(1115) + Count(1116), 0);
    for (int r = 1; r <= nW3Num; ++r) {
        SCOPED_TRACE(r);
        const TExColRec c = ReadRecord<TExColRec>(kW62ExColumn, r, TExColRec::kBytes);
        for (int d = 0; d < 2; ++d) {
            EXPECT_EQ(c.Data[size_t(47 + d)], 2) << d;
            // The plain 600 x 600 curve in both directions.
            EXPECT_NEAR(c.Rslt[size_t(103 + 34 * d)], -2098.98, 0.01) << d;
            EXPECT_NEAR(c.Rslt[size_t(123 + 34 * d)], 10738.98, 0.01) << d;
        }
        for (int i = 103; i <= 170; ++i) EXPECT_TRUE(std::isfinite(c.Rslt[size_t(i)])) << i;
        for (int i = 79; i <= 86; ++i) {
            EXPECT_TRUE(std::isfinite(c.Rslt[size_t(i)])) << i;
            EXPECT_GT(c.Rslt[size_t(i)], 100.0f) << i;
        }
        // The storey height of 350 cm over D (the stage gives these nodes no rigid zones).
        EXPECT_NEAR(c.Rslt[63], 350.0 / 60, 1e-4);
        EXPECT_GT(c.Rslt[101], 1080000.0f);
    }
}

TEST_F(ColumnStrengthFrameTest, SideWallWithoutBarsStopsTheStage) {
    // The girder of X frame 0 on level 0 from position 0 carries a wall of
    // 150 mm that no wall list names; the column at position 1 has it beside.
    ASSERT_NE(LoadFrame(0), 0);
    const int girder = FrameData[0][0][kFrameBeamNumber];
    const int column = FrameData[1][0][kFrameColumnNumber];
    ASSERT_GT(girder, 0);
    ASSERT_GT(column, 0);
    TExBeamRec g = ReadRecord<TExBeamRec>(kW61ExBeam, girder, TExBeamRec::kBytes);
    g.Data[2] = 1;
    g.Data[3] = 150;
    g.Data[10] = 0;
    WriteRecord(kW61ExBeam, girder, TExBeamRec::kBytes, g);
    {
        kv::TBinaryFile f;
        f.OpenUpdate(WorkFileName(kW10RigidZone));
        f.Seek(RigidZoneOffset(JikuKaiNum[0], JikuKaiNum[1], JikuKaiNum[2], 0, 0, 1, 1) + 4 * 4);
        f.WriteSingle(15.0f); // value 12: thickness, 13: length (cm)
        f.WriteSingle(100.0f);
        ASSERT_TRUE(f.Close());
    }
    const TExColRec before = ReadRecord<TExColRec>(kW62ExColumn, column, TExColRec::kBytes);
    TTheCalcRC rc;
    rc.CalcMat(0, 0, 1);
    EXPECT_EQ(nExError, 1);
    EXPECT_EQ(Count(1108), 1);
    const TExColRec after = ReadRecord<TExColRec>(kW62ExColumn, column, TExColRec::kBytes);
    EXPECT_EQ(after.Data, before.Data);
    EXPECT_EQ(after.Rslt, before.Rslt);
}

} // namespace column_frame_test
