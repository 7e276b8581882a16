/*
 * Pins the layout of the model's global tables, which other code and files address by fixed
 * position. Record sizes and item types are checked while compiling, so a changed width stops the
 * build. Table lengths are compared at run time with literal numbers, all through one helper that
 * reads the length from the type. The last two tests work on live state instead: they reset the
 * model first, then check the work arrays against the capacities and the axis positions against
 * the spans.
 */
#include "model/Globals.h"

#include "common/Records.h"
#include "model/ResetModel.h"

#include <gtest/gtest.h>
#include <type_traits>

using namespace kv6;

namespace {

// Record sizes that the floor file, the work files and the hand-over files rely on.
static_assert(sizeof(GridPoint) == 30 * 2);
// The products read as item count times item width, 35 * 2 = 70 bytes here, so an added field or
// new padding breaks the equality.
static_assert(sizeof(ColumnRow) == 35 * 2);
static_assert(sizeof(BeamRow) == 50 * 2);
static_assert(sizeof(FrameNode) == 20 * 4);
static_assert(sizeof(LinkRecord) == 8 * 4);
static_assert(sizeof(NodeWorkRecord) == 124);
static_assert(sizeof(kv::SubFrame) == 1100);
static_assert(sizeof(kv::SubFrameWork) == 2644);
static_assert(sizeof(KaiBasic) == 70);
static_assert(sizeof(CalcCond) == 160);
static_assert(sizeof(CalcCond2) == 240);
static_assert(sizeof(MsgEntry) == 5 * 2);

// Item widths of the tables.
static_assert(std::is_same_v<decltype(JikuKaiNum)::value_type, int32_t>);
// value_type is taken twice because SpanLen is an array of arrays: the first step gives a row, the
// second the stored item.
static_assert(std::is_same_v<decltype(SpanLen)::value_type::value_type, float>);
static_assert(std::is_same_v<decltype(FrameNo)::value_type, int16_t>);
static_assert(std::is_same_v<decltype(KaiJikuFlag)::value_type::value_type, uint8_t>);
static_assert(std::is_same_v<decltype(nBaseList), int32_t>);
static_assert(std::is_same_v<decltype(nSlabList), int16_t>);

// Takes the length from the type, so the argument's contents are never read and a container sized
// at run time would not compile. It counts one dimension; nested tables multiply the extents of
// the table and of its first row.
template <typename A> constexpr size_t Extent(const A&) {
    return std::tuple_size_v<A>;
}

TEST(GlobalsTest, IndexRangesOfTheFixedTables) {
    struct Range {
        const char* name;
        size_t actual;
        size_t expected;
    };
    // A row with a product compares the total number of elements, for example 51 * 55 = 2805 for
    // ColumnList.
    const Range ranges[] = {
        {"JikuKaiNum", Extent(JikuKaiNum), 3},
        {"JikuKaiName", Extent(JikuKaiName), 153},
        {"SpanLen rows", Extent(SpanLen), 3},
        {"SpanLen entries", Extent(SpanLen[0]), 51},
        {"AxisPos", Extent(AxisPos), 102},
        {"KaiKind", Extent(KaiKind), 51},
        {"KaiLoad", Extent(KaiLoad), 51},
        {"KaiLoad2", Extent(KaiLoad2), 102}, // two per floor
        {"KaiStory items", Extent(KaiStory[0]), 31},
        {"KaiJikuFlag", Extent(KaiJikuFlag) * Extent(KaiJikuFlag[0]), 51 * 51},
        {"NodeInfo", Extent(NodeInfo) * Extent(NodeInfo[0]), 51 * 51},
        {"SlabInfo", Extent(SlabInfo), 201},
        {"SpanList", Extent(SpanList), 201},
        {"ColumnList", Extent(ColumnList) * Extent(ColumnList[0]), 51 * 55},
        {"BeamList", Extent(BeamList) * Extent(BeamList[0]), 51 * 45},
        {"MemberLoad", Extent(MemberLoad), 51},
        {"NodeLoadList", Extent(NodeLoadList), 201},
        {"WallOnSlab", Extent(WallOnSlab), 51},
        {"SubBeamList", Extent(SubBeamList) * Extent(SubBeamList[0]), 51 * 20},
        {"SlabList", Extent(SlabList), 51},
        {"HiBarMatList", Extent(HiBarMatList), 4},
        {"BraceList", Extent(BraceList), 21},
        {"BaseList", Extent(BaseList), 21},
        {"FootAList", Extent(FootAList), 31},
        {"FootBList", Extent(FootBList), 31},
        {"WallList1", Extent(WallList1), 11},
        {"WallList2", Extent(WallList2), 21},
        {"WallList3", Extent(WallList3) * Extent(WallList3[0]), 201 * 25},
        {"GlobalOpt", Extent(GlobalOpt), 39},
        {"MatOpt", Extent(MatOpt), 120},
        {"WindOpt", Extent(WindOpt), 6},
        {"SnowOpt", Extent(SnowOpt), 6},
        {"BetaOpt", Extent(BetaOpt), 9},
        {"DesignOptA", Extent(DesignOptA), 24},
        {"FrameData", Extent(FrameData) * Extent(FrameData[0]), 51 * 51},
        {"FrameSummary", Extent(FrameSummary), 20},
        {"FrameNo", Extent(FrameNo), 102},
        {"MsgList", Extent(MsgList), 101},
        {"AddCond", Extent(AddCond), 60},
        {"AddCond2", Extent(AddCond2) * Extent(AddCond2[0]) * Extent(AddCond2[0][0]), 10 * 51 * 2},
        {"AddCond4", Extent(AddCond4) * Extent(AddCond4[0]) * Extent(AddCond4[0][0]), 51 * 2 * 10},
        {"RepCond", Extent(RepCond), 60},
        {"KenteiMax", Extent(KenteiMax) * Extent(KenteiMax[0]), 2 * 10},
        {"RouteJudge2", Extent(RouteJudge2) * Extent(RouteJudge2[0]) * Extent(RouteJudge2[0][0]), 2 * 16 * 5},
        {"PrnItems", Extent(PrnItems), 128},
    };
    // EXPECT rather than ASSERT lets one run report every table that differs, each by its name.
    for (const Range& r : ranges) EXPECT_EQ(r.actual, r.expected) << r.name;
}

TEST(GlobalsTest, RecordFieldWidths) {
    kv::SubFrame s{};
    EXPECT_EQ(Extent(s.Data), 26u);
    EXPECT_EQ(Extent(s.Beam) * Extent(s.Beam[0]), 400u);
    kv::SlabLoad l{};
    EXPECT_EQ(Extent(l.LoadName), 7u);
    EXPECT_EQ(Extent(l.DeadLoad) * Extent(l.DeadLoad[0]), 14u);
    kv::BeamLoad b{};
    EXPECT_EQ(Extent(b.Data), 25u);
    WorkForBeam wb{};
    EXPECT_EQ(Extent(wb.Data) + Extent(wb.Rslt) + Extent(wb.RsltView), 36u + 17u + 36u);
    WindForCol wc{};
    // 380 bytes of 4-byte floats are 95 items.
    EXPECT_EQ(Extent(wc.Rslt) * sizeof(float), 380u);
    WorkForColEx ce{};
    EXPECT_EQ(Extent(ce.Data) + Extent(ce.Rslt) + Extent(ce.DataSRC), 96u + 200u + 26u);
    BaseSection bs{};
    EXPECT_EQ(Extent(bs.Res1) * Extent(bs.Res1[0]), 20u);
}

TEST(GlobalsTest, WorkArraysFollowTheCapacities) {
    ResetModel(kResetAll);
    EXPECT_GE(nMaxBeam, kDefaultMemberCapacity);
    // One entry more than the capacity, so that an index equal to nMaxBeam is still valid: 300
    // beams need entries 0 to 300.
    EXPECT_EQ(BeamInfo.size(), static_cast<size_t>(nMaxBeam) + 1);
    EXPECT_EQ(WorkBeam.size(), static_cast<size_t>(nMaxBeam) + 1);
    EXPECT_EQ(ColumnInfo.size(), static_cast<size_t>(nMaxCol) + 1);
    EXPECT_EQ(WorkCol.size(), static_cast<size_t>(nMaxCol) + 1);
}

TEST(GlobalsTest, AxisPositionsFollowTheSpans) {
    ResetModel(kResetAll);
    // Holds the last axis index, so axes 0 to 3 exist and span 4 must be ignored.
    JikuKaiNum[0] = 3;
    SpanLen[0][2] = 3000.0f;
    SpanLen[0][3] = 2500.5f;
    SpanLen[0][4] = 9999.0f; // beyond the last axis: not used
    RebuildAxisPos();
    // Positions are running sums. The first span is 5000 after the reset, so axis 2 lies at 5000 +
    // 3000 = 8000 and axis 3 at 8000 + 2500.5.
    EXPECT_FLOAT_EQ(AxisPos[2], 8000.0f);
    EXPECT_FLOAT_EQ(AxisPos[3], 10500.5f);
    EXPECT_FLOAT_EQ(AxisPos[4], 0.0f);
    // The second direction starts at index 51, so 52 is its axis 1.
    EXPECT_FLOAT_EQ(AxisPos[52], 5000.0f);
    // The tables are global, so the spans set here would otherwise stay in place for later tests.
    ResetModel(kResetAll);
}

} // namespace
