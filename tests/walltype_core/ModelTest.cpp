// The wall-type model: the reset of a new building, the beam capacity, the
// record sizes, the frame numbering and this run's work base.
#include "walltype/core/ZelEditW0.h"

#include "platform/WorkFolder.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace kvw2;

namespace {

// The tables are globals of kvw2 and keep their contents from one test to the next, so the fixture
// builds the starting state before each test. There is no TearDown: a test may leave the tables
// dirty, since the next SetUp puts them back.
class WallModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Count and rows go back first because GrowBeamCapacity never shrinks: after the test that
        // grows to 500, the call with 0 alone would leave 501 rows. The reset comes last so that
        // it runs over tables that already have their rows.
        nMaxBeam = kDefaultMaxBeam;
        BeamInfo.clear();
        BeamWork.clear();
        GrowBeamCapacity(0);
        ResetModelTables(0);
    }
};

// The value 7 is none of the single values expected below, so an item the reset skips shows up as
// a failure. The index streamed after a check in a loop names the item that failed.
TEST_F(WallModelTest, ResetGivesTheStartingTables) {
    // Dirty a few tables first: the reset must put them back.
    KaiBasic.fill(7);
    GlobalOpt.fill(7);
    MatOpt.fill(7);
    NodeInfo[3][4].fill(7);
    BeamInfo[5].fill(7);
    nModify = 3;
    ResetModelTables(0);

    for (int i : {kBasicColumnWeight, kBasicWeightRC, kBasicWallWeight, kBasicSubBeamWeight})
        EXPECT_EQ(KaiBasic[i], 2400) << i;
    EXPECT_EQ(KaiBasic[kBasicFc], 21);
    EXPECT_EQ(KaiBasic[kBasicStdSlab], -1);
    EXPECT_EQ(KaiBasic[kBasicFireCover], 1);
    EXPECT_EQ(KaiBasic[kBasicSteelBeamFactor], 100);
    for (int i : {14, 15, 16, 17, 20, 21, 22, 23}) EXPECT_EQ(KaiBasic[i], 100) << i;
    constexpr std::size_t kCleared = 2; // one of the items the reset leaves 0
    EXPECT_EQ(KaiBasic[kCleared], 0);
    EXPECT_EQ(GlobalOpt[kOptZoneFactor], 1000);
    EXPECT_EQ(GlobalOpt[kOptSnowLong], 70);
    EXPECT_EQ(GlobalOpt[kOptSnowShort], 35);
    EXPECT_EQ(GlobalOpt[kOptGroundLevel], 0);
    EXPECT_EQ(MatOpt[kMatCover], 400);
    EXPECT_EQ(MatOpt[kMatSlabBarDepth], 40);
    EXPECT_EQ(MatOpt[kMatDetailAll], 1);
    EXPECT_EQ(MatOpt[kMatCoverBase], 500);
    EXPECT_EQ(MatOpt[kMatBarGrades + 2], 0);
    // Starts at 3 because the grade at offset 2 is expected to be 0, as checked just above;
    // offsets 0 and 1 are not tested.
    for (int i = 3; i < kMatBarGradeCount; ++i) EXPECT_EQ(MatOpt[kMatBarGrades + i], 1) << i;
    EXPECT_EQ(SnowOpt[kSnowUnitWeight], 20);
    EXPECT_EQ(SubBeamList[0][16], 2200);
    EXPECT_EQ(SubBeamList[50][8], 4);
    EXPECT_EQ(SubBeamList[50][0], -1);
    EXPECT_EQ(nModify, 0);

    const GridPoint& g = NodeInfo[3][4];
    for (int i = 0; i < 4; ++i) EXPECT_EQ(g[i], -1) << i;
    EXPECT_EQ(g[kNodeLoad], -1);
    EXPECT_EQ(g[kNodeState], 0);
    EXPECT_EQ(BeamInfo[5], EmptyBeamRow());
    // The row was compared with EmptyBeamRow(), which would also pass if that helper changed; the
    // literal 100 pins the helper itself.
    EXPECT_EQ(BeamInfo[5][kBeamWeight], 100);
    EXPECT_EQ(SlabInfo[200].Data[23], -1);
    EXPECT_EQ(SlabInfo[200].Beam[39][8], -1);
    EXPECT_EQ(SlabInfo[200].Slab[63], -1);
    // Slot 30 here and row 20 of WallList2 are the last ones their lists hand out, so a reset loop
    // that stops one short fails.
    EXPECT_EQ(FootBList[30].Data[7], 80);
    EXPECT_EQ(WallList2[20][5], 2);
    EXPECT_EQ(MsgList[100][4], -1);
}

TEST_F(WallModelTest, ResetLeavesTheDefaultBuilding) {
    // Each entry is the last index of its direction, not a count: {1, 1, 0} means two X axes, two
    // Y axes and one floor.
    EXPECT_EQ(JikuKaiNum, (std::array<int32_t, 3>{1, 1, 0}));
    EXPECT_EQ(JikuKaiName[0], "X1");
    EXPECT_EQ(JikuKaiName[1], "X2");
    // One array holds the names of all three directions: X from 0, Y from 51, Z from 102. SpanLen
    // uses the same offset for Y, so 1 and 52 are the first spans in X and Y.
    EXPECT_EQ(JikuKaiName[51], "Y1");
    EXPECT_EQ(JikuKaiName[52], "Y2");
    EXPECT_EQ(JikuKaiName[102], "Z1");
    EXPECT_EQ(SpanLen[1], 5000.0f);
    EXPECT_EQ(SpanLen[52], 5000.0f);
    // Nodes are numbered from 1 with the first index running fastest, and a node outside the two
    // by two axes keeps 0.
    EXPECT_EQ(NodeInfo[0][0][kNodeValue], 1);
    EXPECT_EQ(NodeInfo[1][0][kNodeValue], 2);
    EXPECT_EQ(NodeInfo[0][1][kNodeValue], 3);
    EXPECT_EQ(NodeInfo[1][1][kNodeValue], 4);
    EXPECT_EQ(NodeInfo[2][0][kNodeValue], 0);
    EXPECT_EQ(nCurKai, 0);
}

// nKeep works as two bits: 1 keeps the slab lists, 2 the sub beam lists, 3 both.
TEST_F(WallModelTest, ResetKeepsTheListsItIsToldTo) {
    struct TCase {
        int nKeep;
        bool slabsKept, subBeamsKept;
    };
    for (const TCase c : {TCase{0, false, false}, TCase{1, true, false}, TCase{2, false, true}, TCase{3, true, true}}) {
        // Filled again in every round, because the reset of the round before may have emptied the
        // lists. The counters hold the last used index, so 0 stands for one entry and -1 for none.
        SlabName = QStringList{"S1;0"};
        SlabList[0].Mark = {0, -1, -1};
        nSlabList = 0;
        SubBeamName = QStringList{"B1;0"};
        SubBeamList[0][0] = 1;
        nSubBeamList = 0;
        ResetModelTables(c.nKeep);
        EXPECT_EQ(SlabName.size(), c.slabsKept ? 1 : 0) << c.nKeep;
        EXPECT_EQ(SlabList[0].Mark[0], c.slabsKept ? 0 : -1) << c.nKeep;
        EXPECT_EQ(nSlabList, c.slabsKept ? 0 : -1) << c.nKeep;
        EXPECT_EQ(SubBeamName.size(), c.subBeamsKept ? 1 : 0) << c.nKeep;
        EXPECT_EQ(SubBeamList[0][0], c.subBeamsKept ? 1 : -1) << c.nKeep;
        EXPECT_EQ(nSubBeamList, c.subBeamsKept ? 0 : -1) << c.nKeep;
    }
}

// Both tables have one row more than nMaxBeam, so that nMaxBeam itself is a valid index: 300 gives
// 301 rows, 500 gives 501.
TEST_F(WallModelTest, BeamCapacityGrowsAndKeepsRows) {
    EXPECT_EQ(BeamInfo.size(), 301u);
    EXPECT_EQ(BeamWork.size(), 301u);
    // The last old row is marked in both tables, as growing must carry over every row up to the
    // old end.
    BeamInfo[300][kBeamMark] = 12;
    BeamWork[300].Rslt[0] = 0.5f;
    GrowBeamCapacity(500);
    EXPECT_EQ(nMaxBeam, 500);
    EXPECT_EQ(BeamInfo.size(), 501u);
    EXPECT_EQ(BeamWork.size(), 501u);
    EXPECT_EQ(BeamInfo[300][kBeamMark], 12);
    EXPECT_EQ(BeamWork[300].Rslt[0], 0.5f);
    EXPECT_EQ(BeamInfo[500], EmptyBeamRow());
    // A smaller count never shrinks the tables.
    GrowBeamCapacity(10);
    EXPECT_EQ(nMaxBeam, 500);
    EXPECT_EQ(BeamInfo.size(), 501u);
}

TEST_F(WallModelTest, RecordsAndFramesHaveTheirShapes) {
    // The sizes pin the record layout: adding, removing or widening a field changes sizeof and
    // fails here.
    EXPECT_EQ(sizeof(WorkForBeam), 68u);
    EXPECT_EQ(sizeof(TWallBeam), 400u);
    EXPECT_EQ(sizeof(TWallCol), 180u);
    EXPECT_EQ(NodeInfo.size() * NodeInfo[0].size(), 51u * 51u);
    EXPECT_EQ(NodeInfo[0][0].size(), 25u);
    EXPECT_EQ(FrameData[0].size(), 9u);
    EXPECT_EQ(KaiKind.size(), 9u);
    // An axis named "*" gets no frame number but still takes up its position, which is why
    // FrameNo[3] is checked for 0.
    JikuKaiName[1] = "*";
    NumberFrames();
    // Y axes first: Y1, Y2 get 1, 2; X1 3, the tip axis 0.
    EXPECT_EQ(FrameNo[0], 1);
    EXPECT_EQ(FrameNo[1], 2);
    EXPECT_EQ(FrameNo[2], 3);
    EXPECT_EQ(FrameNo[3], 0);
    EXPECT_EQ(FrameNo[101], 0);
}

TEST_F(WallModelTest, WorkBaseIsNamedByTheTimeOfDayAndClearedAtTheEnd) {
    QString folder;
    {
        kv::TWorkBase first, second, early;
        // 12 * 3600 + 34 * 60 + 56 = 45296, the seconds since midnight that make up the name. The
        // number is not padded, as the 7 below shows, and a base already taken in the same second
        // gets "-1" appended.
        ASSERT_TRUE(StartWorkBase(first, nullptr, 12 * 3600 + 34 * 60 + 56));
        EXPECT_EQ(first.Base(), "KVE45296");
        EXPECT_EQ(strWorkBase, first.Folder() + "/KVE45296");
        EXPECT_EQ(strCommentFile, strWorkBase + "_0.txt");
        EXPECT_EQ(strEchoFile, strWorkBase + "_1.txt");
        EXPECT_EQ(strCommentSave, strWorkBase + "_2.txt");
        EXPECT_EQ(FloorFileName(0), strWorkBase + ".0");
        EXPECT_EQ(WorkFileName(2), strWorkBase + ".W2");
        ASSERT_TRUE(StartWorkBase(early, nullptr, 7));
        EXPECT_EQ(early.Base(), "KVE7");
        ASSERT_TRUE(StartWorkBase(second, nullptr, 45296));
        EXPECT_EQ(second.Base(), "KVE45296-1");
        // The folder is private to the user.
        folder = first.Folder();
        EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());

        // The first three names belong to the base. The fourth starts with the same characters but
        // goes on with a digit, so clearing by bare prefix would delete it too. Each QFile closes
        // at the end of its round, before Release runs.
        for (const char* name : {"KVE45296.0", "KVE45296.W2", "KVE45296_0.txt", "KVE452960.0"}) {
            QFile f(folder + "/" + name);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        first.Release();
        EXPECT_FALSE(QFile::exists(folder + "/KVE45296.0"));
        EXPECT_FALSE(QFile::exists(folder + "/KVE45296.W2"));
        EXPECT_FALSE(QFile::exists(folder + "/KVE45296_0.txt"));
        // Another run's base continues with further digits: its files stay.
        EXPECT_TRUE(QFile::exists(folder + "/KVE452960.0"));
    }
    // Checked again after the block, when the destructors of all three bases have run as well.
    EXPECT_TRUE(QFile::exists(folder + "/KVE452960.0"));
}

TEST_F(WallModelTest, VersionIsKvw2sOwn) {
    // Preset so that a call which leaves its argument untouched fails.
    QString version = "unset";
    GetExeVersion(version);
    EXPECT_EQ(version, "2.0.0");
}

} // namespace
