/*
 * Writes small binary work files with values that can be worked out by hand, runs the readers on
 * them and checks the global tables they fill. Each fixture test starts from a reset model and an
 * empty work folder, writes the files it needs, sets the flags and options the reader looks at,
 * and then calls it. File items carry their own index in their value, so an expected number tells
 * which item it was read from. Tables are often filled with a marker such as -5 first, to show
 * what a reader leaves alone. The tests at the end call plain functions and need no model.
 */
#include "model/ResultReaders.h"

#include "model/Globals.h"
#include "model/ResetModel.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "platform/Text.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using namespace kv6;

namespace {

// Writes work file n through the given writer.
void WriteWork(int n, const std::function<void(kv::TBinaryFile&)>& write) {
    kv::TBinaryFile f;
    f.Create(WorkFileName(n));
    write(f);
    // ASSERT_TRUE leaves this helper but not the calling test, which would run on after a failed
    // close.
    ASSERT_TRUE(f.Close());
}

// Resets the model for each test and offers helpers for members, work files and valid loads. The
// model is global state, so a test must set everything it relies on after SetUp has run.
class ResultReadersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetModel(0);
        // The counter lives across tests and gives each one its own folder. With a shared folder,
        // tests that expect a file to be absent, such as MissingW2Raises, would find those of an
        // earlier test.
        static int run = 0;
        const QString dir = QDir(kvtest::TempRoot()).filePath(QStringLiteral("readers%1").arg(++run));
        QDir().mkpath(dir);
        strWorkDir = dir;
        strWorkBase = dir + QStringLiteral("/KVE1");
        // Two storeys: floors 0..2 on a 2 x 2 grid.
        JikuKaiNum = {1, 1, 2};
        nCurKai = 0;
        // Node numbers run from 1 with iy fastest: (0, 0) is 1, (0, 1) is 2, (1, 0) is 3 and (1,
        // 1) is 4. They match the order of the records in W4, so node 4 reads the fourth record.
        for (int ix = 0; ix < 2; ++ix)
            for (int iy = 0; iy < 2; ++iy)
                NodeInfo[ix][iy][kNodeNumber] = static_cast<int16_t>(1 + 2 * ix + iy);
        for (auto& column : FrameData)
            for (auto& cell : column) {
                // The fill has to come first, as it would wipe out the two -1 entries.
                cell.fill(0);
                cell[2] = cell[5] = -1;
            }
    }

    // An X girder from (0, 0) (row 0, member 1) and a column at (0, 0)
    // (row 0, member 1) on the current floor.
    void PlaceMembers() {
        // Rows count from 0 and index WorkBeam, while member numbers count from 1 and match the
        // record order in W2. Row 0 with member 1 therefore reads the first record into
        // WorkBeam[0]. The column below works the same way with W3.
        NodeInfo[0][0][kNodeBeamX] = 0;
        BeamInfo[0][kBeamSection] = 0;
        BeamInfo[0][kBeamNumber] = 1;
        NodeInfo[0][0][kNodeColumn] = 0;
        ColumnInfo[0][kColSection] = 0;
        ColumnInfo[0][kColNumber] = 1;
    }

    // W2, W3 with one record each (value i + 0.5 at result i, data item i = i)
    // and W4 with four nodes (value i at N i).
    void WriteMemberFiles() {
        WriteWork(kW2BeamWork, [](kv::TBinaryFile& f) {
            TBeamWorkRec rec;
            for (int i = 0; i < 36; ++i) rec.Data[i] = static_cast<int16_t>(i);
            // The added half keeps a result apart from the data item of the same index, which is a
            // whole number.
            for (int i = 0; i < 65; ++i) rec.Rslt[i] = i + 0.5f;
            rec.Write(f);
        });
        WriteWork(kW3ColumnWork, [](kv::TBinaryFile& f) {
            TColWorkRec rec;
            // Column data starts at 100, so it cannot be mistaken for girder data, which stops at
            // 35.
            for (int i = 0; i < 28; ++i) rec.Data[i] = static_cast<int16_t>(100 + i);
            for (int i = 0; i < 80; ++i) rec.Rslt[i] = i + 0.5f;
            rec.Write(f);
        });
        WriteWork(kW4NodeWork, [](kv::TBinaryFile& f) {
            for (int n = 0; n < 4; ++n) {
                TNodeWorkRec rec;
                // A step of 100 per node keeps the records apart: item 2 of node 4 is 302.
                for (int i = 0; i < 31; ++i) rec.Value[i] = static_cast<float>(i + 100 * n);
                rec.Write(f);
            }
        });
    }

    // Loads count as valid when the calculation is done and no edit has followed it.
    // FloorResultsWaitForValidLoads breaks each half in turn.
    void ValidLoads() {
        bRsltCalc = true;
        nModCalc = 0;
    }
};

TEST_F(ResultReadersTest, FloorResultsWaitForValidLoads) {
    PlaceMembers();
    WriteMemberFiles();
    bRsltCalc = true;
    nModCalc = 1; // an edit since the load calculation
    // The files hold no negative values, so -5 can remain only if the reader did not write here.
    WorkBeam[0].Rslt.fill(-5.0f);
    NodeWork[0][0].fill(-5.0f);
    LoadFloorRslt();
    EXPECT_EQ(WorkBeam[0].Rslt[0], -5.0f);
    EXPECT_EQ(NodeWork[0][0][0], -5.0f);
    // The other half of the condition: no edits, but no calculation either.
    bRsltCalc = false;
    nModCalc = 0;
    LoadFloorRslt();
    EXPECT_EQ(WorkBeam[0].Rslt[0], -5.0f);
}

TEST_F(ResultReadersTest, FloorResultsTakeTheGirderColumnAndNodeFields) {
    PlaceMembers();
    WriteMemberFiles();
    // With the wall option off, girder result 8 is the sum of two file items and result 11 stays
    // 0. WallShearOptionTakesTheWallValue covers the other branch.
    GlobalOpt[kOptWallModel] = 0;
    ValidLoads();
    LoadFloorRslt();
    const WorkForBeam& b = WorkBeam[0];
    EXPECT_EQ(b.Data[12], 12);
    // Girder results 0 to 7 are file items 5 to 12, so result 0 is 5.5.
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(b.Rslt[i], 5 + i + 0.5f) << i;
    EXPECT_FLOAT_EQ(b.Rslt[8], 32.5f + 34.5f); // X girder, wall shear off
    EXPECT_FLOAT_EQ(b.Rslt[9], 44.5f);
    EXPECT_FLOAT_EQ(b.Rslt[10], 10.5f);
    EXPECT_FLOAT_EQ(b.Rslt[11], 0.0f);
    for (int v : b.RsltView) EXPECT_EQ(v, -1);

    const WorkForCol& c = WorkCol[0];
    EXPECT_EQ(c.Data[0], 100);
    // Taking off the half gives the file item: 28, 32, 48, 51 to 54 and 55. The two zeros cannot
    // come from the file, whose smallest result is 0.5.
    const float expected[10] = {28.5f, 32.5f, 48.5f, 51.5f, 52.5f, 53.5f, 54.5f, 0.0f, 55.5f, 0.0f};
    for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(c.Rslt[i], expected[i]) << i;

    // Node 1 at (0, 0): N0 + N1 + N2, N3, N21..23, N6..8, ..., N24, N25.
    const auto& n = NodeWork[0][0];
    // Items 0, 1 and 2 add up to 3, which happens to equal item 3 on the next line.
    EXPECT_FLOAT_EQ(n[0], 3.0f);
    EXPECT_FLOAT_EQ(n[1], 3.0f);
    EXPECT_FLOAT_EQ(n[2], 21.0f);
    EXPECT_FLOAT_EQ(n[5], 6.0f);
    EXPECT_FLOAT_EQ(n[8], 11.0f);
    EXPECT_FLOAT_EQ(n[13], 18.0f);
    EXPECT_FLOAT_EQ(n[14], 0.0f);
    EXPECT_FLOAT_EQ(n[19], 24.0f);
    EXPECT_FLOAT_EQ(n[20], 25.0f);
    // Node 4 at (1, 1).
    EXPECT_FLOAT_EQ(NodeWork[1][1][0], 300.0f + 301.0f + 302.0f);
}

TEST_F(ResultReadersTest, WallShearOptionTakesTheWallValue) {
    PlaceMembers();
    WriteMemberFiles(); // data item 12 is 12, above 0
    GlobalOpt[kOptWallModel] = 1;
    ValidLoads();
    LoadFloorRslt();
    // The option on and data item 12 above 0 make result 8 item 33 alone, in place of items 32 and
    // 34 added (67.0).
    EXPECT_FLOAT_EQ(WorkBeam[0].Rslt[8], 33.5f);
    EXPECT_FLOAT_EQ(WorkBeam[0].Rslt[11], 25.5f);
}

TEST_F(ResultReadersTest, SamenessPointTakesItsPartnersNodeValues) {
    WriteMemberFiles();
    KaiJikuFlag[1][0] = 1; // (1, 0) is one with its left neighbour (0, 0)
    // Node 3 has a record of its own, whose first three items would add up to 603. Result 0
    // staying at -5 shows that this sum is not loaded, nor is the partner's 3 copied: the check
    // covers results 5 to 13 for the copy.
    NodeWork[1][0].fill(-5.0f);
    ValidLoads();
    LoadFloorRslt();
    for (int i = 5; i <= 13; ++i) EXPECT_EQ(NodeWork[1][0][i], NodeWork[0][0][i]) << i;
    EXPECT_EQ(NodeWork[1][0][0], -5.0f);
}

TEST_F(ResultReadersTest, W20DeductsTheSeismicWeight) {
    WriteMemberFiles();
    // The file holds one single for each of the four nodes, followed by one integer for each.
    // Other floor tests load without W20, so its absence is not an error.
    WriteWork(kW20NodeWeight, [](kv::TBinaryFile& f) {
        for (int n = 0; n < 4; ++n) f.WriteSingle(1.0f);
        for (int n = 0; n < 4; ++n) f.WriteInt32(0);
    });
    ValidLoads();
    LoadFloorRslt();
    EXPECT_FLOAT_EQ(NodeWork[0][0][17], 2.0f);
}

TEST_F(ResultReadersTest, CheckSummariesOfTheFloor) {
    PlaceMembers();
    WriteMemberFiles();
    WriteWork(kW55BeamKentei, [](kv::TBinaryFile& f) {
        TBeamKenteiRec rec;
        rec.Key.Item = {0, 0, 0, 0, 0}; // X frame on Y axis 0, floor 0, position 0
        rec.Item.fill(1);
        rec.Item[0] = 42;
        // Items 10 and 24, and likewise 11 and 25, are compared 14 places apart and the larger
        // goes into the lower slot: 5 and 9 give 9, 8 and 2 give 8. Slot 24 keeps its own 9.
        rec.Item[10] = 5;
        rec.Item[24] = 9; // snow case larger: raised
        rec.Item[11] = 8;
        rec.Item[25] = 2; // snow case smaller: kept
        rec.Write(f);
        rec.Key.Item = {0, 0, 0, 1, 0}; // another floor
        // A reader that ignored the floor in the key would overwrite 42 with 77.
        rec.Item[0] = 77;
        rec.Write(f);
    });
    WriteWork(kW56ColKentei, [](kv::TBinaryFile& f) {
        TColKenteiRec rec;
        rec.Key.Item = {0, 0, 0, 0, 0};
        rec.Item.fill(0);
        // Column items pair up 8 places apart: 3 and 7 give 7 in slot 0, 6 and 4 give 6 in slot 1.
        rec.Item[0] = 3;
        rec.Item[8] = 7;
        rec.Item[1] = 6;
        rec.Item[9] = 4;
        rec.Write(f);
        rec.Key.Item = {0, 0, 1, 0, 1}; // (1, 1) has no column: skipped
        rec.Write(f);
    });
    ValidLoads();
    // The check summaries have a flag and an edit count of their own, apart from the pair set by
    // ValidLoads.
    bRsltMat = true;
    nModMat = 0;
    LoadFloorRslt();
    const auto& bv = WorkBeam[0].RsltView;
    EXPECT_EQ(bv[0], 42);
    EXPECT_EQ(bv[10], 9);
    EXPECT_EQ(bv[11], 8);
    EXPECT_EQ(bv[24], 9);
    EXPECT_EQ(bv[35], -1);
    const auto& cv = WorkCol[0].RsltView;
    EXPECT_EQ(cv[0], 7);
    EXPECT_EQ(cv[1], 6);
    EXPECT_EQ(cv[8], 7);
}

// A missing check file is tolerated and leaves -1 in the views, whereas missing member files raise
// an error.
TEST_F(ResultReadersTest, WithoutW55EveryGirderKeepsMinusOne) {
    PlaceMembers();
    WriteMemberFiles();
    ValidLoads();
    bRsltMat = true;
    LoadFloorRslt();
    for (int v : WorkBeam[0].RsltView) EXPECT_EQ(v, -1);
}

// No work file at all is written here, although the model has members and its loads count as
// valid.
TEST_F(ResultReadersTest, MissingW2Raises) {
    PlaceMembers();
    ValidLoads();
    EXPECT_THROW(LoadFloorRslt(), kv::EInOutError);
}

// ---------------------------------------------------------------------------
// Frame results
// ---------------------------------------------------------------------------

class FrameResultsTest : public ResultReadersTest {
protected:
    // The base SetUp must run first, because it resets the model and would undo the settings
    // below.
    void SetUp() override {
        ResultReadersTest::SetUp();
        JikuKaiNum = {1, 1, 1};
        nStrStat = 0;
        nStepNum = 1;
        // Girder 0 (member 1) from position 0 on floor 1, column 0 (member 1)
        // at position 0 on floor 0.
        FrameData[0][1][kFrameBeam] = 0;
        // The member number picks the record, as on the floor: number 1 reads the first record of
        // W2, and the column's number the first of W3.
        FrameData[0][1][kFrameBeamNumber] = 1;
        FrameData[0][0][kFrameColumn] = 0;
        FrameData[0][0][kFrameColumnNumber] = 1;
        WriteMemberFiles();
        WriteWork(kW30SnowBeam, [](kv::TBinaryFile& f) {
            TCaseBeamRec rec;
            // Snow values start at 100 for girders and 200 for columns, beyond any value in W2 or
            // W3, so a mixed sum shows its parts.
            for (int i = 0; i < 16; ++i) rec.Value[i] = 100.0f + i;
            rec.Write(f);
        });
        WriteWork(kW31SnowColumn, [](kv::TBinaryFile& f) {
            TCaseColRec rec;
            for (int i = 0; i < 14; ++i) rec.Value[i] = 200.0f + i;
            rec.Write(f);
        });
    }
};

TEST_F(FrameResultsTest, CaseZeroAndFurtherCases) {
    LoadFrameRslt(0);
    for (int i = 0; i < 17; ++i) EXPECT_FLOAT_EQ(WorkBeam[0].Rslt[i], i + 0.5f);
    for (int i = 0; i < 18; ++i) EXPECT_FLOAT_EQ(WorkCol[0].Rslt[i], i + 0.5f);
    // Case 2 begins at girder item 26 and column item 29. Case 1 lies before it, with 9 girder
    // items from 17 and 11 column items from 18.
    LoadFrameRslt(2);
    for (int i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(WorkBeam[0].Rslt[i], 26 + i + 0.5f);
    for (int i = 0; i < 11; ++i) EXPECT_FLOAT_EQ(WorkCol[0].Rslt[i], 29 + i + 0.5f);
    LoadFrameRslt(6);
    EXPECT_FLOAT_EQ(WorkBeam[0].Rslt[0], 46.5f);
    EXPECT_FLOAT_EQ(WorkCol[0].Rslt[0], 56.5f);
    LoadFrameRslt(1);
    // Girder slots 9 to 13 of case 1 come from file items 5 to 9, which lie inside the range read
    // for case 0.
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(WorkBeam[0].Rslt[9 + i], 5 + i + 0.5f);
}

TEST_F(FrameResultsTest, SnowCaseWithoutTheOptionLoadsNothing) {
    // The snow files exist, so it is the unset snow options that make case 4 leave the marker in
    // place.
    WorkBeam[0].Rslt.fill(-5.0f);
    LoadFrameRslt(4);
    EXPECT_EQ(WorkBeam[0].Rslt[0], -5.0f);
    LoadFrameRslt(8); // beyond the records
    EXPECT_EQ(WorkBeam[0].Rslt[0], -5.0f);
}

TEST_F(FrameResultsTest, HeavySnowAddsThreeTenthsToCaseOne) {
    SnowOpt[kSnowKind] = 2;
    SnowOpt[kSnowCaseDone] = 1;
    SnowOpt[kSnowAdded] = 1; // add to case 1
    GlobalOpt[kOptOldSnow] = 0;
    LoadFrameRslt(4);
    // This is a reference, so the checks after later loads see the new values.
    const auto& b = WorkBeam[0].Rslt;
    // Slot 0 is 17.5 + 0.3 x 105 = 49.0 and slot 9 is 5.5 + 0.3 x 100 = 35.5. Snow items 5 to 13
    // go to slots 0 to 8 and items 0 to 4 to slots 9 to 13. A tolerance is used because 0.3 has no
    // exact binary form.
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(b[i], (17 + i + 0.5f) + 0.3f * (105 + i), 1e-4) << i;
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(b[9 + i], (5 + i + 0.5f) + 0.3f * (100 + i), 1e-4) << i;
    const auto& c = WorkCol[0].Rslt;
    for (int i = 0; i < 11; ++i) EXPECT_NEAR(c[i], (18 + i + 0.5f) + 0.3f * (200 + i), 1e-4) << i;

    GlobalOpt[kOptOldSnow] = 1; // no snow in the seismic combination
    LoadFrameRslt(4);
    EXPECT_FLOAT_EQ(b[0], 17.5f);
    SnowOpt[kSnowKind] = 1; // ordinary region: the whole snow
    LoadFrameRslt(4);
    // Kind 1 adds the snow unreduced even with the old-snow option on: 17.5 + 105 = 122.5.
    EXPECT_FLOAT_EQ(b[0], 17.5f + 105.0f);
}

// With the adding option off, the snow values stand alone: slot 0 is 105, not 122.5.
TEST_F(FrameResultsTest, SnowCaseNotAddingReplaces) {
    SnowOpt[kSnowKind] = 1;
    SnowOpt[kSnowCaseDone] = 1;
    SnowOpt[kSnowAdded] = 0;
    LoadFrameRslt(4);
    EXPECT_FLOAT_EQ(WorkBeam[0].Rslt[0], 105.0f);
    EXPECT_FLOAT_EQ(WorkBeam[0].Rslt[9], 100.0f);
    EXPECT_FLOAT_EQ(WorkCol[0].Rslt[0], 200.0f);
}

TEST_F(FrameResultsTest, FrameCheckSummariesMatchTheFrame) {
    DesignOptA[kDesBraceRecords] = 1;
    WriteWork(kW55BeamKentei, [](kv::TBinaryFile& f) {
        TBeamKenteiRec rec;
        rec.Item.fill(11);
        rec.Key.Item = {0, 0, 0, 1, 0}; // frame 0 (Y axis 0), floor 1, position 0
        rec.Write(f);
        rec.Item.fill(22);
        rec.Key.Item = {0, 0, 1, 1, 0}; // frame 1: not this one
        rec.Write(f);
    });
    WriteWork(kW58BraceKentei, [](kv::TBinaryFile& f) {
        TBraceKenteiRec rec;
        rec.Key.Item = {0, 0, 0, 1, 0};
        // The first entry is the arrangement code and the rest are values. With code 3 the 55
        // replaces the girder's 11 in slot 21, and the 66 is not taken into slot 22.
        rec.Item = {3, 55, 66, 77, 88};
        rec.Write(f);
    });
    WriteWork(kW56ColKentei, [](kv::TBinaryFile& f) {
        TColKenteiRec rec;
        rec.Item.fill(33);
        rec.Key.Item = {0, 0, 0, 0, 0}; // X axis 0 = position, floor 0, Y axis 0 = frame
        rec.Write(f);
    });
    ReadKenteiStat(0);
    const auto& bv = WorkBeam[0].RsltView;
    EXPECT_EQ(bv[0], 11);
    EXPECT_EQ(bv[21], 55); // arrangement code 3 sets item 21 only
    EXPECT_EQ(bv[22], 11);
    EXPECT_EQ(WorkCol[0].RsltView[0], 33);

    ReadKenteiStat(1); // nothing of frame 1 in the column file; girder keys of frame 1 are Y-less
    // The 33 left by the call for frame 0 must be gone, so the views are set back to -1 even when
    // no record matches.
    EXPECT_EQ(WorkCol[0].RsltView[0], -1);
}

// Both record options are on and the wall record matches frame 0, yet its 99 is not taken, because
// there is no W55.
TEST_F(FrameResultsTest, WallAndBraceSummariesNeedW55) {
    DesignOptA[kDesBraceRecords] = 1;
    DesignOptA[kDesRCWallRecords] = 1;
    WriteWork(kW57WallKentei, [](kv::TBinaryFile& f) {
        TWallKenteiRec rec;
        rec.Key.Item = {0, 0, 0, 1, 0};
        rec.Item = {99, -1, -1, -1, -1};
        rec.Write(f);
    });
    ReadKenteiStat(0);
    EXPECT_EQ(WorkBeam[0].RsltView[20], -1);
}

TEST_F(FrameResultsTest, JointPanelsOfTheFrameDirection) {
    JikuKaiNum[2] = 2;
    // Node number 2 picks the second record, which holds 2, 3, 4 and 5. Direction 0 takes the
    // first two values and direction 1 the last two.
    FrameData[0][1][kFrameNodeNumber] = 2;
    WriteWork(kW17Panel, [](kv::TBinaryFile& f) {
        for (int n = 0; n < 3; ++n) {
            TPanelRec rec;
            rec.Value = {1.0f + n, 2.0f + n, 3.0f + n, 4.0f + n};
            rec.Write(f);
        }
    });
    // A stale value at a node that was given no panel record; the load must clear it to 0.
    NodeWork[0][0][0] = 9.0f;
    LoadFramePanel();
    EXPECT_FLOAT_EQ(NodeWork[0][0][0], 0.0f);
    EXPECT_FLOAT_EQ(NodeWork[0][1][0], 2.0f);
    EXPECT_FLOAT_EQ(NodeWork[0][1][1], 3.0f);
    nStrStat = 1;
    LoadFramePanel();
    EXPECT_FLOAT_EQ(NodeWork[0][1][0], 4.0f);
    EXPECT_FLOAT_EQ(NodeWork[0][1][1], 5.0f);
}

TEST_F(FrameResultsTest, WindWorkAndWindSummaries) {
    FrameData[0][1][kFrameNodeNumber] = 2;
    WriteWork(kW44WindBeam, [](kv::TBinaryFile& f) {
        TWindBeamRec rec;
        for (int i = 0; i < 65; ++i) rec.Value[i] = 1000.0f + i;
        rec.Write(f);
    });
    WriteWork(kW45WindColumn, [](kv::TBinaryFile& f) {
        TWindColRec rec;
        rec.Value.fill(4.0f);
        rec.Write(f);
    });
    WriteWork(kW46WindNode, [](kv::TBinaryFile& f) {
        for (int n = 0; n < 2; ++n) {
            TWindNodeRec rec;
            // The node at floor 1 has number 2, so it reads 100 + i. Result 0 is then item 5,
            // result 7 item 27, result 8 item 28 and result 23 item 43.
            for (int i = 0; i < 50; ++i) rec.Value[i] = 100.0f * n + i;
            rec.Write(f);
        }
    });
    // Must run before ReadWindKenteiStat, which fills the views of the WindBeam and WindCol
    // entries made here.
    MakeWindWork();
    // An assertion rather than an expectation, since the lines below index the table.
    ASSERT_GE(WindBeam.size(), 1u);
    // Each wind entry joins two files: the data items come from W2 or W3 and the results from W44
    // or W45.
    EXPECT_EQ(WindBeam[0].Data[5], 5);
    EXPECT_FLOAT_EQ(WindBeam[0].Rslt[64], 1064.0f);
    EXPECT_EQ(WindCol[0].Data[0], 100);
    EXPECT_FLOAT_EQ(WindCol[0].Rslt[94], 4.0f);
    const auto& n = NodeWork[0][1];
    EXPECT_FLOAT_EQ(n[0], 105.0f);
    EXPECT_FLOAT_EQ(n[7], 127.0f);
    EXPECT_FLOAT_EQ(n[8], 128.0f);
    EXPECT_FLOAT_EQ(n[23], 143.0f);

    bRsltMat = true;
    DesignOptA[kDesBraceRecords] = 1;
    WriteWork(kW69WindBeamKentei, [](kv::TBinaryFile& f) {
        TWindBeamKenteiRec rec;
        rec.Key.Item = {0, 0, 0, 1, 0};
        rec.Item.fill(50);
        rec.Write(f);
    });
    WriteWork(kW202WindBraceKentei, [](kv::TBinaryFile& f) {
        TBraceKenteiRec rec;
        rec.Key.Item = {0, 0, 0, 1, 0};
        rec.Item = {1, 20, 30, -1, -1}; // all below the girder's own value
        rec.Write(f);
    });
    ReadWindKenteiStat(0);
    EXPECT_EQ(WindBeam[0].RsltView[9], 50);
    EXPECT_EQ(WindBeam[0].RsltView[13], 0);
    EXPECT_EQ(WindCol[0].RsltView[0], -1);
    // The files are still there, but without the flag the views go back to -1 instead of keeping
    // the 50.
    bRsltMat = false;
    ReadWindKenteiStat(0);
    EXPECT_EQ(WindBeam[0].RsltView[0], -1);
}

// ---------------------------------------------------------------------------
// Story tables
// ---------------------------------------------------------------------------

TEST_F(ResultReadersTest, StoryDriftAndEccentricityBlocks) {
    JikuKaiNum[2] = 2; // two stories
    // Block value = 1000 x part + 100 x story + 10 x block of the pair + item.
    WriteWork(kW9StoryCheck, [](kv::TBinaryFile& f) {
        auto block = [&f](float base) {
            TStoryBlock b;
            for (int i = 0; i < 16; ++i) b.Value[i] = base + i;
            b.Write(f);
        };
        // The first part stores the two blocks of a story side by side. The second and third parts
        // hold a single block per story, so the reader of those must step over four blocks for two
        // stories.
        for (int s = 0; s < 2; ++s) {
            block(1000 + 100 * s);
            block(1000 + 100 * s + 10);
        }
        for (int s = 0; s < 2; ++s) block(2000 + 100 * s);
        for (int s = 0; s < 2; ++s) block(3000 + 100 * s);
        f.WriteInt32(0);
    });
    StoryView[1][32] = -7.0f;
    EXPECT_EQ(ReadHenshin(), 0);
    // Both readers write to StoryView, so these values must be checked before ReadStoryDrift
    // replaces them. Block 1 starts at slot 16: its item 3 on story 1 is 1000 + 100 + 10 + 3 =
    // 1113.
    EXPECT_FLOAT_EQ(StoryView[1][0], 1100.0f);
    EXPECT_FLOAT_EQ(StoryView[1][16 + 3], 1113.0f);
    EXPECT_EQ(ReadStoryDrift(), 0);
    EXPECT_FLOAT_EQ(StoryView[0][5], 2005.0f);
    EXPECT_FLOAT_EQ(StoryView[1][16], 3100.0f);
    EXPECT_FLOAT_EQ(StoryView[1][32], -7.0f); // flag 0: blocks 2 and 3 kept
}

TEST_F(ResultReadersTest, StorySeismicForces) {
    JikuKaiNum[2] = 1; // floors 0 and 1
    WriteWork(kW5ELoad, [](kv::TBinaryFile& f) {
        // The leading 2 is the number of integer pairs written below. Together with the head they
        // take 3 + 4 = 7 integers, so the table starts at byte 28.
        f.WriteInt32(2);
        f.WriteInt32(1);
        f.WriteInt32(1);
        for (int i = 0; i < 2; ++i) {
            f.WriteInt32(10000000 + i);
            f.WriteInt32(5);
        }
        // The file runs through the floors within each item, while KaiStory is indexed by floor
        // first. Item 15 on floor 1 is 15.1.
        for (int k = 0; k <= 15; ++k)
            for (int floor = 0; floor <= 1; ++floor) f.WriteSingle(k + 0.1f * floor);
        // Five constants and an integer separate items 0 to 15 from items 16 to 30, so the second
        // table does not follow directly on the first.
        for (int i = 0; i < 5; ++i) f.WriteSingle(50.0f + i);
        f.WriteInt32(1);
        for (int k = 16; k <= 30; ++k)
            for (int floor = 0; floor <= 1; ++floor) f.WriteSingle(k + 0.1f * floor);
    });
    TELoadConsts consts;
    EXPECT_EQ(ReadELoad(consts), 1);
    EXPECT_FLOAT_EQ(KaiStory[0][0], 0.0f);
    EXPECT_FLOAT_EQ(KaiStory[1][15], 15.1f);
    EXPECT_FLOAT_EQ(KaiStory[1][30], 30.1f);
    EXPECT_FLOAT_EQ(consts.Value[4], 54.0f);
}

TEST_F(ResultReadersTest, StorySeismicForcesRefuseABadCount) {
    WriteWork(kW5ELoad, [](kv::TBinaryFile& f) {
        f.WriteInt32(-3);
        // Zeros follow the count so that the file does not simply end after it.
        f.WriteZeros(400);
    });
    TELoadConsts consts;
    EXPECT_THROW(ReadELoad(consts), kv::EInOutError);
}

// ---------------------------------------------------------------------------
// Older work files, braces, texts
// ---------------------------------------------------------------------------

TEST_F(ResultReadersTest, ConvertW2AndW3ScaleLengthsByTen) {
    WriteWork(kW2BeamWork, [](kv::TBinaryFile& f) {
        // Two records show that the conversion goes through the whole file and not just its first
        // record.
        for (int r = 0; r < 2; ++r) {
            TBeamWorkRec rec;
            rec.Data.fill(12);
            rec.Rslt.fill(1.5f);
            rec.Write(f);
        }
    });
    WriteWork(kW3ColumnWork, [](kv::TBinaryFile& f) {
        TColWorkRec rec;
        rec.Data.fill(7);
        rec.Write(f);
    });
    ConvertW2Unit();
    ConvertW3Unit();
    kv::TBinaryFile f;
    f.OpenRead(WorkFileName(kW2BeamWork));
    // The size stays the same: records are rewritten, not appended.
    ASSERT_EQ(f.Size(), 2 * TBeamWorkRec::kBytes);
    for (int r = 1; r <= 2; ++r) {
        TBeamWorkRec rec;
        // Record numbers count from 1 here.
        ReadWorkRecord(f, r, rec);
        for (int i = 0; i < 36; ++i) {
            // The items that hold lengths: 1, 5 to 8, 16 to 19, 28 and 29 go from 12 to 120. Other
            // data items and the results keep their values.
            const bool scaled = i == 1 || (i >= 5 && i <= 8) || (i >= 16 && i <= 19) || i == 28 || i == 29;
            EXPECT_EQ(rec.Data[i], scaled ? 120 : 12) << i;
        }
        EXPECT_FLOAT_EQ(rec.Rslt[64], 1.5f);
    }
    f.Close();
    kv::TBinaryFile g;
    g.OpenRead(WorkFileName(kW3ColumnWork));
    TColWorkRec col;
    col.Read(g);
    EXPECT_EQ(col.Data[0], 7);
    EXPECT_EQ(col.Data[1], 70);
    EXPECT_EQ(col.Data[3], 70);
    EXPECT_EQ(col.Data[4], 7);
}

TEST_F(ResultReadersTest, ConvertWithoutFilesDoesNothing) {
    ConvertW2Unit();
    ConvertW3Unit();
    // The conversion must not create an empty file when there was none.
    EXPECT_FALSE(QFile::exists(WorkFileName(kW2BeamWork)));
}

TEST(BraceCaseTest, Table) {
    struct Case {
        int kind, loadCase, expected;
    };
    // The 9 passed as the Y kind is a filler, as cases 1 and 2 look at the X kind. Kinds 0 and 1
    // give opposite answers for the two signs, kind 2 gives 0 or -1, kind 5 the reverse of that,
    // and load case 0 gives 0.
    const Case cases[] = {{0, 1, 2},  {0, 2, 1},  {1, 1, 1}, {1, 2, 2}, {2, 1, 0},
                          {2, 2, -1}, {5, 1, -1}, {5, 2, 0}, {0, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(GetBraceCase(c.kind, 9, c.loadCase), c.expected) << c.kind << "/" << c.loadCase;
    // Case 3 and above take the Y kind; case 3 is a positive loading.
    EXPECT_EQ(GetBraceCase(9, 2, 4), -1);
    // Cases 3 and 4 repeat the answers of cases 1 and 2 for the same kind: kind 0 gives 2 in case
    // 3 as in case 1.
    EXPECT_EQ(GetBraceCase(9, 0, 3), 2);
}

TEST(CutAnsiTest, TrimsAndCutsToTheField) {
    QString out;
    // The size includes one byte beyond the text, so a field of 4 holds three single-byte
    // characters. The result is both returned and stored in the last argument.
    EXPECT_EQ(CutAnsi(QStringLiteral("abcdef"), 4, out), QStringLiteral("abc"));
    EXPECT_EQ(out, QStringLiteral("abc"));
    EXPECT_EQ(CutAnsi(QStringLiteral("  ab  "), 21, out), QStringLiteral("ab"));
    // Never half a double-byte character: 3 bytes hold one kanji.
    EXPECT_EQ(CutAnsi(QStringLiteral("柱梁壁"), 4, out), QStringLiteral("柱"));
    // A field of 5 leaves 4 bytes, exactly two double-byte characters.
    EXPECT_EQ(CutAnsi(QStringLiteral("柱梁壁"), 5, out), QStringLiteral("柱梁"));
    EXPECT_EQ(CutAnsi(QStringLiteral("abc"), 0, out), QString());
}

TEST(WorkRecordsTest, RecordCountRule) {
    EXPECT_EQ(WorkRecordCount(160, 80), 2);
    // A file one byte short of two records still counts as two.
    EXPECT_EQ(WorkRecordCount(159, 80), 2);
    EXPECT_EQ(WorkRecordCount(0, 80), 0);
    // The offset is in bytes: 10 values of 4 bytes each give 40.
    EXPECT_EQ(ELoadTableOffset(2, 3), (2 + 2 + 6) * 4);
}

} // namespace
