/*
 * Checks the functions that set design defaults, look up wall bars and add wall records, through
 * the global tables they read and write. Several tests first put marker values such as -7 or 9
 * into a table, so a write in the wrong place shows up as well as a missing one. The fixture
 * resets the model before each test, because the tables are shared globals that a test leaves
 * changed.
 */
#include "model/DesignDefaults.h"

#include "model/Globals.h"
#include "model/ResetModel.h"
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

using namespace kv6;

namespace {

class DesignDefaultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The hooks are cleared first so that the reset runs without any that were installed
        // earlier.
        ResetHooks() = ResetModelHooks{};
        ResetModel(kResetAll);
    }
};

// Elements of MatOpt written for direction d, in the order of the table
// rows: beam formula, n1, n2, column formula, n1, n2, My factor, beam pw,
// column pw, wall n1, wall pw, four SRC formulas.
std::vector<int> RouteElements(int d) {
    std::vector<int> e;
    // The beam and column blocks of the two directions lie 14 elements apart, the wall pairs 2 and
    // the last four formulas 4. For d = 1 this gives 32 to 38, 40, 41, 72, 73 and 85 to 88.
    for (int k : {18, 19, 20, 21, 22, 23, 24, 26, 27}) e.push_back(k + 14 * d);
    e.push_back(70 + 2 * d);
    e.push_back(71 + 2 * d);
    for (int k = 81; k <= 84; ++k) e.push_back(k + 4 * d);
    return e;
}

std::vector<int> RouteValues(int d) {
    std::vector<int> v;
    for (int k : RouteElements(d)) v.push_back(MatOpt[k]);
    return v;
}

} // namespace

TEST_F(DesignDefaultsTest, RouteDefaultsFollowTheTable) {
    struct {
        int route;
        std::vector<int> values;
    } cases[] = {
        {0, {0, 100, 100, 0, 100, 100, 100, 20, 20, 100, 25, 0, 0, 0, 0}},
        {1, {0, 150, 100, 0, 150, 100, 100, 20, 20, 200, 25, 1, 1, 1, 1}},
        {2, {0, 200, 100, 0, 200, 100, 100, 20, 30, 200, 40, 1, 1, 1, 1}},
        {3, {0, 200, 100, 0, 200, 100, 100, 20, 30, 200, 40, 1, 1, 1, 1}},
        {4, {0, 200, 100, 0, 200, 100, 100, 20, 30, 200, 40, 1, 1, 1, 1}},
        {-1, {0, 200, 100, 0, 200, 100, 100, 20, 30, 200, 40, 1, 1, 1, 1}},
        {5, {1, 100, 110, 1, 100, 110, 200, 20, 30, 200, 40, 1, 1, 1, 1}},
        {6, {3, 100, 100, 3, 100, 100, 100, 20, 20, 100, 25, 0, 0, 0, 0}},
        {9, {3, 100, 100, 3, 100, 100, 100, 20, 20, 100, 25, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.route);
        for (int d = 0; d < 2; ++d) {
            // Element 28 for X or 42 for Y switches the route defaults on; without it the call
            // would leave the markers below in place.
            MatOpt[28 + 14 * d] = 1;
            GlobalOpt[16 + d] = static_cast<int16_t>(c.route);
            // -7 is in no expected row, so an element that the call skips fails the comparison.
            for (int k : RouteElements(d)) MatOpt[k] = -7;
        }
        SetRouteDefaults(-1);
        EXPECT_EQ(RouteValues(0), c.values);
        EXPECT_EQ(RouteValues(1), c.values);
    }
}

TEST_F(DesignDefaultsTest, RouteDefaultsOnlyWhereTheSwitchIsOn) {
    MatOpt.fill(-7);
    MatOpt[kMatRouteDefaults] = 1; // X uses the route
    MatOpt[28 + 14] = 0; // Y does not
    GlobalOpt[kOptRouteX] = 6;
    GlobalOpt[kOptRouteY] = 6;
    SetRouteDefaults(-1);
    EXPECT_EQ(MatOpt[kMatBeamShear], 3);
    EXPECT_EQ(MatOpt[kMatWallN1], 100);
    for (int k : RouteElements(1)) EXPECT_EQ(MatOpt[k], -7) << k;
    // Elements 16, 17 and 25 of a block are never written.
    for (int k : {16, 17, 25}) EXPECT_EQ(MatOpt[k], -7) << k;

    // One direction asked: the other stays even with its switch on.
    MatOpt.fill(-7);
    MatOpt[kMatRouteDefaults] = 1;
    MatOpt[28 + 14] = 1;
    SetRouteDefaults(1);
    for (int k : RouteElements(0)) EXPECT_EQ(MatOpt[k], -7) << k;
    EXPECT_EQ(MatOpt[18 + 14], 3);
}

TEST_F(DesignDefaultsTest, ColumnStressFactor) {
    // The first factor is expected while the diaphragm option is 0, the second while it is 1. The
    // codes tried besides 0, 2, 6, 7 and 8 give 1.0 either way.
    struct {
        int code;
        float inner, outer;
    } cases[] = {{0, 1.3f, 1.4f}, {2, 1.3f, 1.4f}, {6, 1.1f, 1.2f}, {7, 1.1f, 1.2f},
                 {8, 1.2f, 1.3f}, {1, 1.0f, 1.0f}, {3, 1.0f, 1.0f}, {-1, 1.0f, 1.0f}};
    for (const auto& c : cases) {
        MatOpt[kMatDiaphragm] = 0;
        EXPECT_FLOAT_EQ(GetColStressFactor(c.code), c.inner) << c.code;
        MatOpt[kMatDiaphragm] = 1;
        EXPECT_FLOAT_EQ(GetColStressFactor(c.code), c.outer) << c.code;
    }
}

TEST_F(DesignDefaultsTest, HiBarDefaultSparesUserProducts) {
    for (int i = 0; i < 4; ++i) HiBarMatList[i].Data.fill(9);
    // Element 7 decides: with 0 or 1 the call writes elements 2 to 5, with 2 or 5 the record keeps
    // its nines. It must be set after the fill, which would overwrite it.
    HiBarMatList[0].Data[7] = 0;
    HiBarMatList[1].Data[7] = 1;
    HiBarMatList[2].Data[7] = 2; // "その他"
    HiBarMatList[3].Data[7] = 5;
    for (int i = 0; i < 4; ++i) SetHiBarDefault(i);
    SetHiBarDefault(4); // beyond the list: nothing
    for (int i = 0; i < 2; ++i) {
        const auto& d = HiBarMatList[i].Data;
        EXPECT_EQ(d[2], 195);
        EXPECT_EQ(d[3], 585);
        EXPECT_EQ(d[4], 1);
        EXPECT_EQ(d[5], 120);
        EXPECT_EQ(d[0], 9);
        EXPECT_EQ(d[6], 9);
    }
    for (int i = 2; i < 4; ++i)
        for (int k = 0; k < 7; ++k) EXPECT_EQ(HiBarMatList[i].Data[k], 9) << i << " " << k;
}

TEST_F(DesignDefaultsTest, LineScale) {
    const float expected[] = {0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 2.0f, 2.0f};
    for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(GetLineScale(i), expected[i]) << i;
    EXPECT_FLOAT_EQ(GetLineScale(-1), 2.0f);
}

TEST_F(DesignDefaultsTest, WallBarLookups) {
    // Both lists are filled from row 1, and the count is the last row in use. The distinct numbers
    // let each output be traced to its element.
    nWallList1 = 2;
    WallList1[1] = {150, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 0, 0};
    WallList1[2] = {180, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 0, 0};
    nWallList2 = 1;
    WallList2[1] = {0, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 0, 0};
    int a = -1, b = -1, c = -1, d = -1, e = -1, f = -1;
    // A list number in range takes the numbered list whatever the key.
    ASSERT_TRUE(GetWallBar(150, 1, a, b, c, d, e, f));
    // The outputs come in the order of elements 3, 4, 1, 2, 5, 6 of the row, so 53 and 54 precede
    // 51 and 52.
    EXPECT_EQ((std::array<int, 6>{a, b, c, d, e, f}), (std::array<int, 6>{53, 54, 51, 52, 55, 56}));
    // Beyond nWallList2: the thickness search.
    ASSERT_TRUE(GetWallBar(180, 2, a, b, c, d, e, f));
    EXPECT_EQ((std::array<int, 6>{a, b, c, d, e, f}), (std::array<int, 6>{33, 34, 31, 32, 35, 36}));
    // No matching thickness: false, outputs untouched.
    a = b = c = d = e = f = -1;
    EXPECT_FALSE(GetWallBar(200, 0, a, b, c, d, e, f));
    EXPECT_EQ((std::array<int, 6>{a, b, c, d, e, f}), (std::array<int, 6>{-1, -1, -1, -1, -1, -1}));

    GetWallOpenBar(150, 0, a, b, c, d, e, f);
    // The opening bars are elements 7 to 12 in row order, 17 to 22 for the 150 row.
    EXPECT_EQ((std::array<int, 6>{a, b, c, d, e, f}), (std::array<int, 6>{17, 18, 19, 20, 21, 22}));
    GetWallOpenBar(0, 1, a, b, c, d, e, f);
    EXPECT_EQ((std::array<int, 6>{a, b, c, d, e, f}), (std::array<int, 6>{57, 58, 59, 60, 61, 62}));
    GetWallOpenBar(200, 0, a, b, c, d, e, f);
    // Unlike GetWallBar, a failed search here fills the outputs, with 2 and 1 in turn.
    EXPECT_EQ((std::array<int, 6>{a, b, c, d, e, f}), (std::array<int, 6>{2, 1, 2, 1, 2, 1}));
}

TEST_F(DesignDefaultsTest, AddWallOpenFillsFreeRecordsAndRefusesThe201st) {
    kv::TBoxAnswerer answerer;
    std::array<int16_t, 25> rec{};
    rec[0] = 2;
    rec[1] = 300;
    // A nonzero first element marks a record as used, so each call must take the next row. Rows
    // are handed out from 1, which leaves 200 of the 201.
    for (int i = 1; i <= 200; ++i) ASSERT_EQ(AddWallOpen(rec), i);
    EXPECT_EQ(nWallList3, 200);
    EXPECT_EQ(WallList3[200], rec);
    EXPECT_TRUE(answerer.Boxes().empty());

    EXPECT_EQ(AddWallOpen(rec), 0);
    ASSERT_EQ(answerer.Boxes().size(), 1u);
    EXPECT_EQ(answerer.Boxes()[0].kind, kv::TBoxKind::Warning);
    EXPECT_EQ(answerer.LastText(), QString("多開口壁は最大200個までしか指定できません"));

    // A freed record is used again before a higher one.
    WallList3[37][0] = 0;
    rec[1] = 450;
    EXPECT_EQ(AddWallOpen(rec), 37);
    EXPECT_EQ(WallList3[37][1], 450);
    EXPECT_EQ(nWallList3, 200);
}

TEST_F(DesignDefaultsTest, AddWallOpenRaisesTheCountOnlyUpward) {
    for (auto& r : WallList3) r.fill(0);
    nWallList3 = 0;
    WallList3[1][0] = 1;
    WallList3[3][0] = 1;
    nWallList3 = 3;
    std::array<int16_t, 25> rec{};
    rec[0] = 1;
    // Rows 1 and 3 are taken, so the gap at 2 is filled and the count stays 3; the next call finds
    // no gap, takes 4 and raises the count.
    EXPECT_EQ(AddWallOpen(rec), 2);
    EXPECT_EQ(nWallList3, 3);
    EXPECT_EQ(AddWallOpen(rec), 4);
    EXPECT_EQ(nWallList3, 4);
}
