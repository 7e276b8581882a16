// The wall panels and the steel members of the ultimate capacity on the
// member files that the load stage writes: a two-storey building of one bay
// each way, once all steel (box columns, H girders, a brace in the lower
// storey of X frame 0) and once RC with a shear wall in X frame 0, through
// the RC/SRC pass and the steel pass for X and Y and both loading signs.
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
#include "ultimate/TheCalcS.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace kv6;

namespace steel_wall_frame_test {

class TMemberFileCalc : public kvtest::TRecordingCalc {
public:
    using TRecordingCalc::TRecordingCalc;
    // The qualified call runs TTheCalc's own WriteExWrk without virtual dispatch, so an override
    // in the recording double would not be reached.
    void WriteMemberFiles() { TTheCalc::WriteExWrk(); }
};

// Records are numbered from 1 and have a fixed length, so record r starts at (r - 1) x kBytes; r =
// 0 would seek before the start of the file.
template <class R> R Read(int file, int r) {
    kv::TBinaryFile f;
    f.OpenRead(WorkFileName(file));
    f.Seek(int64_t(r - 1) * R::kBytes);
    R rec;
    rec.Read(f, false);
    f.Close();
    return rec;
}

// Opens for update so that the other records stay as they are. The function returns void because
// ASSERT_TRUE needs that, and a failed close leaves only this helper, not the calling test.
template <class R> void Write(int file, int r, const R& rec) {
    kv::TBinaryFile f;
    f.OpenUpdate(WorkFileName(file));
    f.Seek(int64_t(r - 1) * R::kBytes);
    rec.Write(f, false);
    ASSERT_TRUE(f.Close());
}

// MsgList is filled from index 1 up to nMsg. SetUp clears nMsg before the load stage, so messages
// raised there count as well as those of the passes.
int Count(int code) {
    int n = 0;
    for (int i = 1; i <= nMsg; ++i)
        if (MsgList[i].Code == code) ++n;
    return n;
}

class SteelWallFrameTest : public ::testing::Test {
protected:
    // The order matters: the load stage must run before the member files can be written, and the
    // tests then patch single items of those records before they call RunPasses.
    void SetUp() override {
        kvtest::BuildRegularBuilding({6000}, {5000}, {0, 3500, 3500});
        nMsg = 0;
        calc = std::make_unique<TMemberFileCalc>(sink, stages);
        calc->ReStart = 1;
        ASSERT_TRUE(calc->CalcPre());
        calc->WriteMemberFiles();
        AddCond[kAddMethod] = 1; // every frame
        AddCond[kAddSteelIncrease] = 100;
        AddCond[kAddTransformed] = 1;
        InitExData();
        nExError = 0;
        nExSteel = 0;
        // These lists are global and outlive a test, so their counts start at zero and a test that
        // needs a wall enters it itself.
        nWallList1 = 0;
        nWallList2 = 0;
    }

    // Both passes as the driver runs them.
    void RunPasses() {
        // Runs four combinations, direction 0 or 1 with sign index 0 or 1, the third argument
        // being the sign index plus one. The RC pass goes first because the steel pass runs only
        // if nExSteel is above zero after it. A failed assertion ends this function, but the test
        // that called it goes on.
        TTheCalcRC rc;
        TTheCalcS steel;
        for (int d = 0; d < 2; ++d)
            for (int s = 0; s < 2; ++s) {
                // Reset for each combination, so that a count left by the one before cannot start
                // the steel pass.
                nExSteel = 0;
                rc.CalcMat(d, s, s + 1);
                ASSERT_EQ(nExError, 0);
                if (nExSteel > 0) steel.CalcMat(d, s, s + 1);
                ASSERT_EQ(nExError, 0);
            }
    }

    kvtest::TRecordingSink sink;
    kvtest::TStagesDouble stages;
    // Declared after sink and stages, which it is constructed with: members are destroyed in
    // reverse order, so calc goes first.
    std::unique_ptr<TMemberFileCalc> calc;
};

TEST_F(SteelWallFrameTest, SteelFrameWithABrace) {
    // A hollow square, 40 outside and 36.2 inside: 1600 - 1310.44 = 289.56 cm2.
    const float area = 40.0f * 40 - 36.2f * 36.2f;
    for (int r = 1; r <= nW3Num; ++r) {
        // Read, change, write back: items not set here keep what the load stage wrote.
        TExColRec c = Read<TExColRec>(kW62ExColumn, r);
        c.Data[0] = 1;
        c.Data[18] = 2;
        c.Data[19] = c.Data[20] = 4000;
        c.Data[21] = 190;
        c.Rslt[1] = area;
        Write(kW62ExColumn, r, c);
    }
    for (int r = 1; r <= nW2Num; ++r) {
        TExBeamRec g = Read<TExBeamRec>(kW61ExBeam, r);
        g.Data[0] = 1;
        g.Data[26] = 4000;
        g.Data[27] = 2000;
        g.Data[28] = 80;
        g.Data[29] = 130;
        g.Data[30] = 160;
        Write(kW61ExBeam, r, g);
    }
    ASSERT_NE(LoadFrame(0), 0);
    // The girder's running number doubles as its record number in W61, hence the check that it is
    // above zero before it is used to seek.
    const int braced = FrameData[0][0][kFrameBeamNumber];
    ASSERT_GT(braced, 0);
    {
        TExBeamRec g = Read<TExBeamRec>(kW61ExBeam, braced);
        g.Data[9] = 0; // both diagonals
        g.Data[11] = 1;
        g.Data[13] = 1;
        Write(kW61ExBeam, braced, g);
    }
    nBraceList = 1;
    BraceList[1].Data.fill(0);
    BraceList[1].Data[1] = 2000; // area, gross and effective (mm2)
    BraceList[1].Data[2] = 2000;
    BraceList[1].Data[3] = 2000; // radius of gyration
    RunPasses();
    // Counts cannot be negative, so a sum of zero means that none of these messages was raised.
    EXPECT_EQ(Count(1103) + Count(1112) + Count(1113) + Count(1115) + Count(1116), 0);
    for (int r = 1; r <= nW2Num; ++r) {
        SCOPED_TRACE(r);
        const TExBeamRec g = Read<TExBeamRec>(kW61ExBeam, r);
        EXPECT_EQ(g.Data[51], -1);
        // Every girder was given the same section, so one pair of values holds for all of them,
        // the braced one included.
        EXPECT_NEAR(g.Rslt[51], 311.7, 0.05);
        EXPECT_NEAR(g.Rslt[55], 405.9, 0.1);
        EXPECT_EQ(g.Data[42], 0);
    }
    EXPECT_GT(Read<TExBeamRec>(kW61ExBeam, braced).Rslt[61], 0.0f); // brace tensile strength
    for (int r = 1; r <= nW3Num; ++r) {
        SCOPED_TRACE(r);
        const TExColRec c = Read<TExColRec>(kW62ExColumn, r);
        for (int i = 79; i <= 86; ++i) EXPECT_GT(c.Rslt[size_t(i)], 100.0f) << i;
        for (int d = 0; d < 2; ++d) EXPECT_GT(c.Rslt[size_t(112 + 34 * d)], 0.0f) << d; // Mp coded
        // The range takes in the two items checked above, 112 and 146; the finite check catches a
        // NaN or infinity that a division by zero would leave in the others.
        for (int i = 103; i <= 166; ++i) EXPECT_TRUE(std::isfinite(c.Rslt[size_t(i)])) << i;
    }
}

TEST_F(SteelWallFrameTest, RcFrameWithAWall) {
    // RC columns 600 x 600 with 12-D25 as the column pass wants them.
    for (int r = 1; r <= nW3Num; ++r) {
        TExColRec c = Read<TExColRec>(kW62ExColumn, r);
        c.Data[21] = 5;
        c.Data[23] = c.Data[24] = c.Data[26] = c.Data[27] = 4;
        c.Data[29] = c.Data[30] = 2100;
        c.Data[31] = 1;
        c.Data[32] = 24;
        c.Data[33] = 2500;
        c.Rslt[28] = 800.0f;
        Write(kW62ExColumn, r, c);
    }
    ASSERT_NE(LoadFrame(0), 0);
    const int wall = FrameData[0][0][kFrameBeamNumber];
    ASSERT_GT(wall, 0);
    {
        // Only this girder's record gets the wall items; the other girders stay as the load stage
        // wrote them.
        TExBeamRec g = Read<TExBeamRec>(kW61ExBeam, wall);
        g.Data[2] = 1;
        g.Data[3] = 150;
        g.Data[10] = 1;
        g.Data[12] = 1;
        g.Data[14] = 1;
        g.Data[40] = 24;
        g.Data[41] = 2500;
        g.Rslt[14] = 1.0f;
        Write(kW61ExBeam, wall, g);
    }
    nWallList2 = 1;
    // Cleared first, as the global entry may hold values from elsewhere. Item 0 repeats the 150
    // put into item 3 of the girder record.
    WallList2[1].fill(0);
    WallList2[1][0] = 150;
    WallList2[1][1] = 2;
    WallList2[1][2] = 200;
    WallList2[1][3] = 2;
    WallList2[1][4] = 200;
    RunPasses();
    EXPECT_EQ(Count(1109) + Count(1119) + Count(1120), 0);
    const TExBeamRec w = Read<TExBeamRec>(kW61ExBeam, wall);
    EXPECT_FLOAT_EQ(w.Rslt[101], 0.1f);
    EXPECT_GT(w.Rslt[64], 100.0f);
    // Compared exactly, not within a tolerance: the two items must be the same float.
    EXPECT_EQ(w.Rslt[64], w.Rslt[65]);
    EXPECT_GT(w.Rslt[66], 100.0f);
    EXPECT_GT(w.Rslt[67], 100.0f);
    // Clear length 600 - 60: the compressive strength 0.01 x 240 x 540 x 15.
    EXPECT_NEAR(w.Rslt[97], 19440.0, 1.0);
    for (int i = 59; i <= 101; ++i) EXPECT_TRUE(std::isfinite(w.Rslt[size_t(i)])) << i;
    // Checks all columns, also those outside the frame with the wall.
    for (int r = 1; r <= nW3Num; ++r) {
        const TExColRec c = Read<TExColRec>(kW62ExColumn, r);
        EXPECT_EQ(c.Data[47], 2) << r;
        EXPECT_EQ(c.Data[48], 2) << r;
    }
}

} // namespace steel_wall_frame_test
