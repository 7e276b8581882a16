/*
 * Checks that a model reset puts the global tables, counters and settings back to a new building,
 * and that the member tables can grow without losing rows. The state is process-wide, so the
 * fixtures reset it before each test, and tests that alter settings or capacities put them back.
 * Most tests dirty some globals, reset, and compare; others read the tables as the fixture's own
 * reset left them. Two further fixtures cover the keep option for the template lists and the
 * capacity limits.
 */
#include "model/DesignDefaults.h"
#include "model/ResetModel.h"

#include "model/CalcShared.h"
#include "model/ExCond.h"
#include "model/Globals.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace kv6;

namespace {

class ResetModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Hooks are cleared before the reset, so this first pass runs no callbacks of an earlier
        // test.
        ResetHooks() = ResetModelHooks{};
        ResetModel(kResetAll);
    }
    // The hooks outlive the test body, and a hook that captured a local by reference must not be
    // called once that local is gone.
    void TearDown() override { ResetHooks() = ResetModelHooks{}; }
};

TEST_F(ResetModelTest, LaysDownTheMinimalBuilding) {
    // These are highest indices, not counts: {1, 1, 0} means two X axes, two Y axes and one floor.
    EXPECT_EQ(JikuKaiNum, (std::array<int32_t, 3>{1, 1, 0}));
    EXPECT_EQ(JikuKaiName[0], "X1");
    EXPECT_EQ(JikuKaiName[1], "X2");
    // One name table serves all three directions in blocks of 51: X from 0, Y from 51 and floors
    // from 102.
    EXPECT_EQ(JikuKaiName[51], "Y1");
    EXPECT_EQ(JikuKaiName[52], "Y2");
    EXPECT_EQ(JikuKaiName[102], "Z1");
    // The first free slot and the last slot of each block, to catch names written past the used
    // ones or into a neighbouring block.
    for (int i : {2, 50, 53, 101, 103, 152}) EXPECT_TRUE(JikuKaiName[i].isEmpty()) << i;

    // Span i lies between axis i - 1 and axis i, so entry 0 stays 0 and the 5000 in entry 1 puts
    // the second axis at position 5000.
    EXPECT_FLOAT_EQ(SpanLen[0][1], 5000.0f);
    EXPECT_FLOAT_EQ(SpanLen[1][1], 5000.0f);
    EXPECT_FLOAT_EQ(SpanLen[0][0], 0.0f);
    for (float h : SpanLen[2]) EXPECT_FLOAT_EQ(h, 0.0f); // storey height stays 0
    EXPECT_FLOAT_EQ(AxisPos[0], 0.0f);
    EXPECT_FLOAT_EQ(AxisPos[1], 5000.0f);
    EXPECT_FLOAT_EQ(AxisPos[51], 0.0f);
    EXPECT_FLOAT_EQ(AxisPos[52], 5000.0f);

    // Numbers run along X first and then Y, starting at 1. Point (0, 1) therefore gets 3, after
    // the two points of the first row.
    EXPECT_EQ(NodeInfo[0][0][kNodeNumber], 1);
    EXPECT_EQ(NodeInfo[1][0][kNodeNumber], 2);
    EXPECT_EQ(NodeInfo[0][1][kNodeNumber], 3);
    EXPECT_EQ(NodeInfo[1][1][kNodeNumber], 4);
    EXPECT_EQ(nCurKai, 0);
}

TEST_F(ResetModelTest, NewBuildingForgetsTheLastDocumentsProjectName) {
    // An older document read before sets both; a new building's report
    // header must not name the old project.
    strProjectName = QStringLiteral("旧物件");
    bOldNameList = 1;
    ResetModel(kResetAll);
    EXPECT_TRUE(strProjectName.isEmpty());
    EXPECT_EQ(bOldNameList, 0);
}

TEST_F(ResetModelTest, NewBuildingForgetsTheLastRunsLoadCases) {
    // The load cases of the last run are saved with the document: a new
    // building must not carry them into its own file.  Nor may the last
    // run's tension braces send the next one into the brace re-analysis.
    nLoadX = 1;
    nLoadY = 2;
    nTensionBrace = 1;
    ResetModel(kResetAll);
    EXPECT_EQ(nLoadX, 0);
    EXPECT_EQ(nLoadY, 0);
    EXPECT_EQ(nTensionBrace, 0);
}

TEST_F(ResetModelTest, ClearsEveryGridPoint) {
    // Dirty two points, one of them a node of the minimal building.
    NodeInfo[1][1].fill(7);
    // The last index of the 51 axes, far outside the minimal building, shows that the reset covers
    // the full grid and not just the used corner.
    NodeInfo[50][50].fill(7);
    ResetModel(kResetAll);
    for (int ix = 0; ix < kMaxAxis; ++ix)
        for (int iy = 0; iy < kMaxAxis; ++iy) {
            const GridPoint& p = NodeInfo[ix][iy];
            for (int k = 0; k < 30; ++k) {
                int expected = (k <= 3 || k == 9) ? -1 : 0;
                // Item 8 is the node number, given to the four corner points alone: (1, 1) gets 1
                // + 1 + 2 = 4. Elsewhere it stays 0.
                if (k == 8 && ix <= 1 && iy <= 1) expected = 1 + ix + 2 * iy;
                // ASSERT ends the test at the first wrong item; with EXPECT a broken reset could
                // report many thousands of lines.
                ASSERT_EQ(p[k], expected) << ix << "," << iy << " item " << k;
            }
        }
}

TEST_F(ResetModelTest, CountsAndFlagsStartEmpty) {
    // Values a used document could leave behind, so that the zeros checked below come from the
    // second reset.
    nModify = 3;
    nModStr = 2;
    nModEng = 1;
    bRsltStr = true;
    bRsltEng = true;
    nMsg = 5;
    bMergeMsg = true;
    nOptB = 2;
    ResetModel(kResetAll);

    // These hold the highest used index, so empty is -1; a 0 would claim that row 0 is in use. The
    // group after it starts at 0 instead, and moving a counter between the groups changes how
    // loops over its table behave.
    for (int16_t c : {nSpanList, nColumnInfo, nBeamInfo, nColumnList, nBeamList, nSubBeamList, nSlabList,
                      nMemberLoad, nNodeLoad, nSlabInfo})
        EXPECT_EQ(c, -1);
    for (int16_t c : {nColumnNum, nBeamNum, nSpanSlab, nWallOnSlab, nWallList1, nWallList2, nWallList3,
                      nBraceList, nFootA, nFootB, nHiBarMat, nMsg, nOptB, nCalcOpt})
        EXPECT_EQ(c, 0);
    EXPECT_EQ(nBaseList, 0);
    EXPECT_EQ(nOptA, -1);
    for (int32_t c : {nModify, nModGeom, nModPre, nModCalc, nModStr, nModMat, nModEx, nModRep, nModEng,
                      nModMemb, nW2Num, nW3Num})
        EXPECT_EQ(c, 0);
    for (bool b : {bRsltPre, bRsltCalc, bRsltStr, bRsltMat, bRsltEx, bRsltRep, bRsltEng, bMergeMsg})
        EXPECT_FALSE(b);
    for (const MsgEntry& m : MsgList) {
        EXPECT_EQ(m.Code, -1);
        EXPECT_EQ(m.Axis, -1);
    }
    EXPECT_EQ(nFirstPage, 1);
    EXPECT_FLOAT_EQ(CalcOneSlabParam, 10.0f);
    EXPECT_EQ(nLastSubBeamMark, -1);
    EXPECT_EQ(nLastSlabMark, -1);
}

TEST_F(ResetModelTest, PlacedMemberRowsAreFree) {
    // The tables hold one row more than the capacity, which makes the capacity itself a valid
    // index.
    ASSERT_EQ(ColumnInfo.size(), static_cast<size_t>(nMaxCol) + 1);
    ASSERT_EQ(BeamInfo.size(), static_cast<size_t>(nMaxBeam) + 1);
    // First and last row stand for the whole table. The items tested are mostly the edges of runs
    // with the same value, such as 24 and 29 for a run of -1, with 23 and 30 as the neighbours
    // that must be 0.
    for (const ColumnRow& c : {ColumnInfo.front(), ColumnInfo.back()}) {
        EXPECT_EQ(c[0], -1);
        EXPECT_EQ(c[2], -1);
        EXPECT_EQ(c[3], 0);
        EXPECT_EQ(c[4], 100);
        EXPECT_EQ(c[23], 0);
        EXPECT_EQ(c[24], -1);
        EXPECT_EQ(c[29], -1);
        EXPECT_EQ(c[30], 0);
    }
    for (const BeamRow& b : {BeamInfo.front(), BeamInfo.back()}) {
        EXPECT_EQ(b[0], -1);
        EXPECT_EQ(b[1], 0);
        EXPECT_EQ(b[2], -1);
        EXPECT_EQ(b[9], -1);
        EXPECT_EQ(b[11], -1);
        EXPECT_EQ(b[12], 0);
        EXPECT_EQ(b[23], 100);
        EXPECT_EQ(b[40], 0);
        EXPECT_EQ(b[41], -1);
        EXPECT_EQ(b[43], -1);
        EXPECT_EQ(b[44], 0);
    }
    const SubFrame& s = SlabInfo[200];
    EXPECT_EQ(s.Data[23], -1);
    EXPECT_EQ(s.Data[0], 0);
    EXPECT_EQ(s.Beam[39][0], -1);
    EXPECT_EQ(s.Beam[39][2], -1);
    EXPECT_EQ(s.Beam[39][3], 0);
    EXPECT_EQ(s.Beam[39][8], -1);
    // As a byte, -1 and 255 are the same pattern; the cast makes the check hold whether the
    // element type is signed or not.
    EXPECT_EQ(static_cast<uint8_t>(s.Slab[63]), 255);
    EXPECT_EQ(s.SlabFlag[63], 0);

    EXPECT_EQ(ColumnList[0][54], -1);
    EXPECT_EQ(ColumnList[50][0], -1);
    EXPECT_EQ(BeamList[50][6], -1);
    EXPECT_EQ(BeamList[50][7], 0);
    EXPECT_EQ(MemberLoad[50].UserNum, -1);
    EXPECT_EQ(NodeLoadList[200].MLoadY, 0);
}

TEST_F(ResetModelTest, SettingTables) {
    const std::vector<std::pair<int, int16_t>> global = {{6, 1},  {7, 1000}, {8, 200},   {10, 200}, {11, 1},
                                                         {12, 1}, {14, 1},   {18, 1200}, {19, 1},   {22, 1},
                                                         {23, 1}, {28, 2},   {30, 1}};
    // Starts as all zeros and gets just the listed items, so the whole-array comparison also
    // catches an item that should have stayed 0.
    std::array<int16_t, 39> expected{};
    for (auto [i, v] : global) expected[i] = v;
    EXPECT_EQ(GlobalOpt, expected);

    // MatOpt holds its reset values, then the route switches pick their
    // defaults (the route table itself is tested with the design defaults).
    std::array<int16_t, 120> mat{};
    for (int i : {3,  4,  5,  6,  7,  8,  9,  10, 28,  42,  49,  50,  51,  52,  53,  54,
                  57, 61, 62, 65, 75, 76, 77, 78, 104, 105, 109, 110, 112, 113, 115, 119})
        mat[i] = 1;
    mat[11] = 400;
    mat[12] = 500;
    for (int i = 44; i <= 48; ++i) mat[i] = 100;
    mat[67] = 8;
    mat[103] = 40;
    mat[116] = 70;
    mat[117] = 35;
    // SetRouteDefaults works on the global table, so the reset result is set aside, the hand-built
    // table is put in its place and run through the function, and then the reset result is put
    // back for the comparison.
    const auto reset = MatOpt;
    MatOpt = mat;
    SetRouteDefaults(-1);
    mat = MatOpt;
    MatOpt = reset;
    EXPECT_EQ(MatOpt, mat);
    // The comparison above would also pass if SetRouteDefaults did nothing, so one of its values
    // is checked directly.
    EXPECT_EQ(MatOpt[kMatBeamN1], 100); // one of the X-direction route defaults

    std::array<int16_t, 35> basic{};
    // The four weights follow the current nWeightRC setting instead of a fixed number, narrowed to
    // the 16-bit table.
    for (int i : {0, 1, 10, 12}) basic[i] = static_cast<int16_t>(nWeightRC);
    basic[13] = 21;
    basic[5] = 1;
    basic[8] = 100;
    basic[11] = -1;
    for (int i : {14, 15, 16, 17, 20, 21, 22, 23}) basic[i] = 100;
    EXPECT_EQ(KaiBasic, basic);

    std::array<int16_t, 60> rep{};
    rep[51] = rep[52] = rep[53] = 100;
    EXPECT_EQ(RepCond, rep);

    EXPECT_EQ(WindOpt, (std::array<int16_t, 6>{0, DefWind1, DefWind2, DefWind3, DefWind4, 0}));
    EXPECT_EQ(SnowOpt, (std::array<int16_t, 6>{0, 20, 0, 0, 0, 0}));
    for (const auto& k : KaiKind) EXPECT_EQ(k, (std::array<uint8_t, 2>{1, 1}));
    for (const HiBarMat& m : HiBarMatList) {
        EXPECT_TRUE(m.Name.isEmpty());
        EXPECT_EQ(m.Data, (std::array<int32_t, 8>{0, 0, 0, 0, 1, 120, 0, 0}));
    }
    EXPECT_EQ(nExScale1, 50);
    EXPECT_EQ(nExScale2, 70);
}

TEST_F(ResetModelTest, WeightAndWindDefaultsComeFromTheSettings) {
    // Saved and put back by hand, because the reset reads these settings but the fixture does not
    // restore them. The checks in between are EXPECTs, so a failure still reaches the restoring
    // lines.
    const int32_t weight = nWeightRC;
    const int16_t wind1 = DefWind1;
    nWeightRC = 2300;
    DefWind1 = 3400;
    // The fixture's reset already ran with the old settings, so it takes another one to pick up
    // 2300 and 3400.
    ResetModel(kResetAll);
    EXPECT_EQ(KaiBasic[kFloorColumnWeight], 2300);
    EXPECT_EQ(KaiBasic[kFloorSubBeamWeight], 2300);
    EXPECT_EQ(WindOpt[kWindOptV0], 3400);
    nWeightRC = weight;
    DefWind1 = wind1;
}

TEST_F(ResetModelTest, WallAndFootingLists) {
    const std::array<int16_t, 15> wall = {0, 0, 0, 0, 0, 0, 0, 2, 1, 2, 1, 2, 1, 0, 0};
    for (const auto& e : WallList1) EXPECT_EQ(e, wall);
    for (const auto& e : WallList2) EXPECT_EQ(e, wall);
    for (const auto& e : WallList3) EXPECT_EQ(e, (std::array<int16_t, 25>{}));
    for (const auto& e : WallOnSlab) EXPECT_EQ(e, (std::array<int16_t, 5>{}));
    for (const FootA& f : FootAList) {
        EXPECT_EQ(f.Data[8], 80);
        EXPECT_EQ(f.Data[10], 0);
    }
    // The two footing layouts differ: the default 80 sits at item 8 in the first list but at item
    // 10 in the second.
    for (const FootB& f : FootBList) {
        EXPECT_EQ(f.Data[8], 0);
        EXPECT_EQ(f.Data[10], 80);
    }
    const std::array<int16_t, 20> subBeam = {-1,  -1,  -1,  -1,  -1,  -1,  -1,   -1, 4, 0,
                                             200, 200, 200, 200, 200, 200, 2200, 1,  2, 2};
    for (const auto& e : SubBeamList) EXPECT_EQ(e, subBeam);
    for (const SlabLoad& e : SlabList) {
        EXPECT_EQ(e.Mark, (std::array<int16_t, 3>{-1, -1, -1}));
        EXPECT_EQ(e.Thick, 0);
        EXPECT_TRUE(e.Room.isEmpty());
    }
}

TEST_F(ResetModelTest, UltimateCapacityConditions) {
    for (int t = 0; t < 10; ++t) {
        // Types 3 and 5 to 8 start at 100, so type 4 between them is 0. Both values are checked on
        // the first and the last floor row.
        const int expected = (t == 3 || (t >= 5 && t <= 8)) ? 100 : 0;
        for (int f : {0, 50}) {
            EXPECT_EQ(AddCond2[t][f][0], expected) << t;
            EXPECT_EQ(AddCond2[t][f][1], expected) << t;
        }
    }
    // The reset overrides a few of the InitExCond defaults.
    const std::vector<std::pair<int, int16_t>> overrides = {
        {kAddSideBars, 1},    {kAddBoxMN, 0},   {kAddCompressionBreak, 1}, {kAddLongShear, 1},
        {kAddTransformed, 1}, {kAddCleared, 0}, {kAddUplift, 1},           {kAddSlabAsDesign, 1}};
    for (auto [i, v] : overrides) EXPECT_EQ(AddCond[i], v) << i;
    EXPECT_EQ(AddCond[kAddMethod], 1);
    EXPECT_EQ(AddCond[kAddHingeRC], 3);
    EXPECT_EQ(AddCond[kAddHiddenEdit], 1100);
    EXPECT_EQ(ExFrameSel, (std::array<int16_t, kFrameCount>{}));
    EXPECT_EQ(SupportCap[50][50][1], 0);
}

TEST_F(ResetModelTest, DesignOptAKeepsItsRunSwitches) {
    DesignOptA.fill(9);
    ResetModel(kResetAll);
    for (int i = 0; i < 24; ++i) {
        // Items 11 and 17 to 22 outlive a reset; the rest go to 0. With the table filled with 9,
        // item 16 ends as 0 and item 17 as 9.
        const bool kept = i == 11 || (i >= 17 && i <= 22);
        EXPECT_EQ(DesignOptA[i], kept ? 9 : 0) << i;
    }
}

// Fills the slab and sub-beam lists with recognisable content.
void FillTemplateLists() {
    SlabName = QStringList{"S1;0"};
    // The counter is the highest index, so 0 means one entry, matching the single name whose
    // number after the semicolon is its row.
    nSlabList = 0;
    SlabList[0].Room = "事務室";
    SlabList[0].Mark = {0, -1, -1};
    SlabList[0].Thick = 150;
    SubBeamName = QStringList{"b1;0"};
    nSubBeamList = 0;
    SubBeamList[0].fill(33);
}

// nKeep works as two flags: 1 keeps the slab lists and 2 keeps the sub-beam lists, so 3 keeps
// both.
struct KeepCase {
    int32_t nKeep;
    bool keepsSlab;
    bool keepsSubBeam;
};

class ResetKeepTest : public ::testing::TestWithParam<KeepCase> {};

TEST_P(ResetKeepTest, KeepsTheTemplateLists) {
    const KeepCase c = GetParam();
    // This fixture has no SetUp of its own, so the test clears the hooks and resets the model
    // itself before filling the lists.
    ResetHooks() = ResetModelHooks{};
    ResetModel(kResetAll);
    FillTemplateLists();
    // One column section is entered as well, so that its loss under each nKeep value can be seen.
    nColumnList = 0;
    ColumnName = QStringList{"C1;0"};
    ResetModel(c.nKeep);

    if (c.keepsSlab) {
        // Names, counter and rows have to survive together; a kept name with a cleared row would
        // point at empty data.
        EXPECT_EQ(SlabName, QStringList{"S1;0"});
        EXPECT_EQ(nSlabList, 0);
        EXPECT_EQ(SlabList[0].Room, "事務室");
        EXPECT_EQ(SlabList[0].Mark[0], 0);
        EXPECT_EQ(SlabList[0].Thick, 150);
    } else {
        EXPECT_TRUE(SlabName.isEmpty());
        EXPECT_EQ(nSlabList, -1);
        EXPECT_EQ(SlabList[0].Mark[0], -1);
        EXPECT_EQ(SlabList[0].Thick, 0);
    }
    if (c.keepsSubBeam) {
        EXPECT_EQ(SubBeamName, QStringList{"b1;0"});
        EXPECT_EQ(nSubBeamList, 0);
        EXPECT_EQ(SubBeamList[0][19], 33);
    } else {
        EXPECT_TRUE(SubBeamName.isEmpty());
        EXPECT_EQ(nSubBeamList, -1);
        EXPECT_EQ(SubBeamList[0][0], -1);
    }
    // The section lists of the floor never survive.
    EXPECT_TRUE(ColumnName.isEmpty());
    EXPECT_EQ(nColumnList, -1);
}

// Covers the four combinations of the two flags. With 2, for example, the slab lists are emptied
// and the sub-beam lists stay.
INSTANTIATE_TEST_SUITE_P(Keep, ResetKeepTest,
                         ::testing::Values(KeepCase{0, false, false}, KeepCase{1, true, false},
                                           KeepCase{2, false, true}, KeepCase{3, true, true}));

TEST_F(ResetModelTest, CallsTheHooksInOrder) {
    std::vector<std::string> calls;
    ResetModelHooks& h = ResetHooks();
    h.ResetDocument = [&] { calls.push_back("document"); };
    h.ResetEditingState = [&] { calls.push_back("editing"); };
    h.SyncOverView = [&] { calls.push_back("overview"); };
    h.ResetView = [&] {
        // Runs inside the reset and proves that the names are already in place when the view is
        // refreshed.
        EXPECT_EQ(JikuKaiName[102], "Z1"); // the floor box is refilled from the new names
        calls.push_back("view");
    };
    h.UpdateStatusBar = [&] {
        // Floor 3 was current before the reset, so a 0 here shows that the current floor is set
        // back before the status bar is updated.
        EXPECT_EQ(nCurKai, 0);
        calls.push_back("status");
    };
    nCurKai = 3;
    ResetModel(kResetAll);
    // The full list is compared, so a hook that is left out, called twice or moved makes the test
    // fail.
    EXPECT_EQ(calls, (std::vector<std::string>{"document", "editing", "overview", "view", "status"}));
}

TEST_F(ResetModelTest, AppliesTheRouteDefaults) {
    // The route switches of MatOpt pick their defaults during the reset, so a
    // second pass changes nothing.
    ResetModel(kResetAll);
    const auto after = MatOpt;
    SetRouteDefaults(-1);
    EXPECT_EQ(MatOpt, after);
}

// GrowCapacity changes process-wide capacities; the fixture puts the default
// capacities back afterwards so other tests see the usual tables.
class GrowCapacityTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Capacities go back first, so the reset that follows runs over tables of the usual size.
        Restore();
        ResetModel(kResetAll);
    }
    void TearDown() override { Restore(); }
    static void Restore() {
        nMaxBeam = kDefaultMemberCapacity;
        nMaxCol = kDefaultMemberCapacity;
        // Each capacity and its two tables change together, keeping the rule of capacity + 1 rows.
        // A smaller size drops the rows that an earlier test added.
        BeamInfo.resize(kDefaultMemberCapacity + 1);
        ColumnInfo.resize(kDefaultMemberCapacity + 1);
        WorkBeam.resize(kDefaultMemberCapacity + 1);
        WorkCol.resize(kDefaultMemberCapacity + 1);
    }
};

TEST_F(GrowCapacityTest, GrowsAndKeepsRows) {
    ColumnInfo[300][kColSection] = 5;
    BeamInfo[300].back() = 6;
    WorkBeam[300].Rslt[16] = 1.5f;
    WorkCol[7].Data[27] = 8;
    // The beam capacity comes first, then the column capacity. The work tables follow their own
    // member kind, which gives 401 rows for beams and 351 for columns.
    EXPECT_EQ(GrowCapacity(400, 350), kGrowOk);
    EXPECT_EQ(nMaxBeam, 400);
    EXPECT_EQ(nMaxCol, 350);
    EXPECT_EQ(BeamInfo.size(), 401u);
    EXPECT_EQ(WorkBeam.size(), 401u);
    EXPECT_EQ(ColumnInfo.size(), 351u);
    EXPECT_EQ(WorkCol.size(), 351u);
    EXPECT_EQ(ColumnInfo[300][kColSection], 5);
    EXPECT_EQ(BeamInfo[300].back(), 6);
    EXPECT_FLOAT_EQ(WorkBeam[300].Rslt[16], 1.5f);
    EXPECT_EQ(WorkCol[7].Data[27], 8);
    // New rows are zero.
    EXPECT_EQ(BeamInfo[400], BeamRow{});
    EXPECT_EQ(ColumnInfo[350], ColumnRow{});

    // A later reset clears the grown rows as well.
    ResetModel(kResetAll);
    // Growing fills new rows with 0, while a free row carries -1 as its section; the reset is what
    // writes that mark.
    EXPECT_EQ(BeamInfo[400][kBeamSection], -1);
    EXPECT_EQ(ColumnInfo[350][kColWeight], 100);
}

TEST_F(GrowCapacityTest, NeverShrinks) {
    ASSERT_EQ(GrowCapacity(500, 500), kGrowOk);
    BeamInfo[500][kBeamSection] = 3;
    // Requests at or below the current capacity, even negative ones, count as success and change
    // nothing. The marker in row 500 shows that the last row was not cut off.
    for (auto [beam, col] : {std::pair{0, 0}, std::pair{100, 499}, std::pair{-5, -5}}) {
        EXPECT_EQ(GrowCapacity(beam, col), kGrowOk);
        EXPECT_EQ(nMaxBeam, 500);
        EXPECT_EQ(nMaxCol, 500);
        EXPECT_EQ(BeamInfo.size(), 501u);
        EXPECT_EQ(ColumnInfo.size(), 501u);
        EXPECT_EQ(BeamInfo[500][kBeamSection], 3);
    }
    // Each capacity grows on its own.
    EXPECT_EQ(GrowCapacity(0, 600), kGrowOk);
    EXPECT_EQ(nMaxBeam, 500);
    EXPECT_EQ(nMaxCol, 600);
}

TEST_F(GrowCapacityTest, RefusesAboveTheLimit) {
    // One value above the limit refuses the whole call: with 400 beams and far too many columns,
    // the beam table must not grow either.
    for (auto [beam, col] : {std::pair{kMaxMemberCapacity + 1, 0}, std::pair{0, kMaxMemberCapacity + 1},
                             std::pair{400, 2000000000}}) {
        EXPECT_EQ(GrowCapacity(beam, col), kGrowRefused);
        EXPECT_EQ(nMaxBeam, kDefaultMemberCapacity);
        EXPECT_EQ(nMaxCol, kDefaultMemberCapacity);
        EXPECT_EQ(BeamInfo.size(), static_cast<size_t>(kDefaultMemberCapacity) + 1);
        EXPECT_EQ(WorkCol.size(), static_cast<size_t>(kDefaultMemberCapacity) + 1);
    }
    // The limit itself is still allowed. The tables are now at their largest, and TearDown brings
    // them back to the default size.
    EXPECT_EQ(GrowCapacity(kMaxMemberCapacity, kMaxMemberCapacity), kGrowOk);
    EXPECT_EQ(nMaxBeam, kMaxMemberCapacity);
    EXPECT_EQ(ColumnInfo.size(), static_cast<size_t>(kMaxMemberCapacity) + 1);
}

} // namespace
