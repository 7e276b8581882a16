// The sub-grid of a floor-framing pattern: side divisions, the grid, its
// links and panels, the bending onto moved nodes, and the slab-mark list
// upkeep.
#include "model/SubGrid.h"

#include "model/Globals.h"
#include "model/ResetModel.h"
#include "model/UpdateFloor.h"
#include "support/Fixture.h"

#include <gtest/gtest.h>
#include <vector>

using namespace kv6;
using kv::SubFrame;
using kv::SubFrameWork;

namespace {

// Each test fills pattern and MainGrid through the helpers and then calls Build, which derives
// grid, links and panels from them. Points are numbered from 0 row by row from the bottom: column
// i of row j is j x width + i.
class SubGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetModel(0);
        kvtest::UseFreshWorkFolder();
        pattern = SubFrame{};
        pattern.Data.fill(0);
        // SubBeam puts a slot in use by setting item 2 to 0, so the zero fill must be followed by
        // -1 or all slots would count as sub-beams.
        for (auto& b : pattern.Beam) {
            b.fill(0);
            b[2] = -1;
            b[8] = -1;
        }
        pattern.Slab.fill(-1);
        work = SubFrameWork{};
    }
    // An axis-parallel span of w x h mm from the origin.
    void Rectangle(float w, float h) { work.MainGrid = {{{0, 0}, {w, 0}, {0, h}, {w, h}}}; }
    // d is 0 for X and 1 for Y. X values take Data[4..11] and Y values Data[12..19], so a ninth X
    // value would land among those of Y.
    void Divide(int d, int mode, int n, std::vector<int16_t> values = {}, int reverse = 0) {
        pattern.Data[d] = static_cast<int16_t>(mode);
        pattern.Data[2 + d] = static_cast<int16_t>(n);
        pattern.Data[24 + d] = static_cast<int16_t>(reverse);
        for (size_t k = 0; k < values.size(); ++k) pattern.Data[4 + 8 * d + k] = values[k];
    }
    void SubBeam(int b, int s, int e) {
        pattern.Beam[b][0] = static_cast<int16_t>(s);
        pattern.Beam[b][1] = static_cast<int16_t>(e);
        pattern.Beam[b][2] = 0;
    }
    // ASSERT_TRUE leaves only this helper, not the calling test: if the grid fails, no view is
    // made but the test goes on.
    void Build() {
        ASSERT_TRUE(MakeSubGrid(pattern, work, false));
        MakeSubView(pattern, work);
        MakeSlabView(pattern, work);
    }
    std::array<int, 4> Panel(int p) const {
        const auto& s = work.SlabView[p];
        return {s[0], s[1], s[2], s[3]};
    }
    SubFrame pattern{};
    SubFrameWork work{};
};

struct DivideCase {
    const char* name;
    int mode, n, reverse;
    float x1, y1, x2, y2;
    std::vector<float> values;
    std::vector<std::pair<float, float>> points;
};

} // namespace

TEST(DivideSpanTest, TableOfSides) {
    const std::vector<DivideCase> cases{
        {"equal parts", 0, 3, 0, 0, 0, 6000, 0, {}, {{1500, 0}, {3000, 0}, {4500, 0}}},
        // The third length would reach 6500 > 6000.
        {"lengths", 1, 3, 0, 0, 0, 6000, 0, {2000, 2000, 2500}, {{2000, 0}, {4000, 0}}},
        // Ratios 1 : 2 : 1 give 1/4 and 3/4 of the side.
        {"ratios", 2, 2, 0, 0, 0, 6000, 0, {1, 2, 1}, {{1500, 0}, {4500, 0}}},
        // Divided from the far end: 6000 - 1000.
        {"reverse lengths", 1, 1, 1, 0, 0, 6000, 0, {1000}, {{5000, 0}}},
        // From the far end 1/4, then 1/4 more: 4500, 3000, given back rising.
        {"reverse ratios", 2, 2, 1, 0, 0, 6000, 0, {1, 1, 2}, {{3000, 0}, {4500, 0}}},
        {"vertical side", 0, 1, 0, 1000, 0, 1000, 8000, {}, {{1000, 4000}}},
        // 3-4-5 side of 5000 mm: 1000 mm along it is (600, 800).
        {"oblique side", 1, 1, 0, 0, 0, 3000, 4000, {1000}, {{600, 800}}},
        {"no divisions", 0, 0, 0, 0, 0, 6000, 0, {}, {}},
        {"ratios adding up to 0", 2, 2, 0, 0, 0, 6000, 0, {0, 0, 0}, {}},
        {"lengths on a side of no length", 1, 1, 0, 5, 5, 5, 5, {1000}, {}},
        {"more lengths than given", 1, 3, 0, 0, 0, 6000, 0, {1000}, {{1000, 0}}},
    };
    for (const DivideCase& c : cases) {
        SCOPED_TRACE(c.name);
        SideDivision xs{}, ys{};
        // Starts at -1 so that the cases without points show that DivideSpan itself sets the count
        // to 0.
        int count = -1;
        DivideSpan(c.mode, c.n, c.reverse, c.x1, c.y1, c.x2, c.y2, c.values, xs, ys, count);
        ASSERT_EQ(count, static_cast<int>(c.points.size()));
        for (int k = 0; k < count; ++k) {
            EXPECT_NEAR(xs[k], c.points[k].first, 0.01f) << k;
            EXPECT_NEAR(ys[k], c.points[k].second, 0.01f) << k;
        }
    }
}

// Twenty divisions make 21 parts of 100 mm. That spacing is kept and the points past the fifteenth
// are dropped; spreading 15 points evenly would give 131.25 mm.
TEST(DivideSpanTest, EqualPartsStopAtTheCapacity) {
    SideDivision xs{}, ys{};
    int count = 0;
    DivideSpan(0, 20, 0, 0, 0, 2100, 0, {}, xs, ys, count);
    ASSERT_EQ(count, kMaxSideDivisions);
    EXPECT_NEAR(xs[14], 1500.0f, 0.01f); // 15 x 2100 / 21
}

// Three divisions and two corners give 5 points a row. Two rows hold 10 points, so MaxPoint is the
// last number, 9, and not the count.
TEST_F(SubGridTest, EqualXDivisionsOnARectangle) {
    Rectangle(6000, 4000);
    Divide(0, 0, 3);
    Build();
    EXPECT_TRUE(work.GridFlag);
    EXPECT_EQ(work.MaxPoint, 9);
    EXPECT_EQ(work.GridCorner, (std::array<int32_t, 4>{0, 4, 5, 9}));
    const std::array<float, 5> xs{0, 1500, 3000, 4500, 6000};
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(work.SubGrid[i].x, xs[i]);
        EXPECT_FLOAT_EQ(work.SubGrid[i].y, 0.0f);
        EXPECT_FLOAT_EQ(work.SubGrid[5 + i].x, xs[i]);
        EXPECT_FLOAT_EQ(work.SubGrid[5 + i].y, 4000.0f);
    }
    // No sub-beams: the border alone encloses one panel.
    EXPECT_EQ(work.SlabNum, 1);
    EXPECT_EQ(Panel(0), (std::array<int, 4>{0, 4, 5, 9}));
}

// Without force the third length is refused and the pattern keeps its count. With force the count
// in the pattern itself is cut to 2, so the caller's data changes; two rows of 4 points end at
// number 7.
TEST_F(SubGridTest, LengthsThatNoLongerFitFailWithoutForce) {
    Rectangle(6000, 4000);
    Divide(0, 1, 3, {2000, 2000, 2500});
    EXPECT_FALSE(MakeSubGrid(pattern, work, false));
    EXPECT_EQ(pattern.Data[2], 3);
    ASSERT_TRUE(MakeSubGrid(pattern, work, true));
    EXPECT_EQ(pattern.Data[2], 2);
    EXPECT_EQ(work.MaxPoint, 7);
    EXPECT_FLOAT_EQ(work.SubGrid[2].x, 4000.0f);
}

TEST_F(SubGridTest, YDivisionsFillTheColumns) {
    Rectangle(6000, 4000);
    Divide(1, 0, 1);
    Build();
    EXPECT_EQ(work.MaxPoint, 5);
    EXPECT_EQ(work.GridCorner, (std::array<int32_t, 4>{0, 1, 4, 5}));
    EXPECT_FLOAT_EQ(work.SubGrid[2].y, 2000.0f);
    EXPECT_FLOAT_EQ(work.SubGrid[2].x, 0.0f);
    EXPECT_FLOAT_EQ(work.SubGrid[3].x, 6000.0f);
}

// With three points a row, point 4 is the only inner one. It comes from crossing the two division
// lines, as the sides are not parallel.
TEST_F(SubGridTest, InnerPointsAreCrossingsInAQuadrilateral) {
    // The upper-right corner lifted by 1000 mm.
    work.MainGrid = {{{0, 0}, {6000, 0}, {0, 4000}, {6000, 5000}}};
    Divide(0, 0, 1);
    Divide(1, 0, 1);
    Build();
    EXPECT_FALSE(work.GridFlag);
    // Bottom 3000 to top (3000, 4500) crosses left 2000 to right 2500 at
    // y = 2000 + 500 x 3000 / 6000.
    EXPECT_FLOAT_EQ(work.SubGrid[4].x, 3000.0f);
    EXPECT_FLOAT_EQ(work.SubGrid[4].y, 2250.0f);
}

TEST_F(SubGridTest, CapacitiesExceededFail) {
    struct Case {
        const char* name;
        int modeX, nX, nY;
        bool fits;
    };
    // The grid has (nX + 2) x (nY + 2) points: 121 are too many, 100 fit. Sixteen divisions fail
    // on the side limit alone, since 18 x 2 is only 36 points. Eight ratios make nine parts and
    // need nine values, but a direction stores eight.
    const std::vector<Case> cases{
        {"121 points", 0, 9, 9, false},
        {"16 points a side", 0, 16, 0, false},
        {"9 lengths", 1, 9, 0, false},
        {"8 ratios need 9 values", 2, 8, 0, false},
        {"unknown mode", 3, 1, 0, false},
        {"negative count", 0, -1, 0, false},
        {"15 points a side, 85 points", 0, 15, 3, true},
        {"100 points", 0, 8, 8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Rectangle(60000, 60000);
        Divide(0, c.modeX, c.nX, {100, 100, 100, 100, 100, 100, 100, 100});
        Divide(1, 0, c.nY);
        // Force is on, which shows that it drops lengths that do not fit but does not override a
        // capacity.
        EXPECT_EQ(MakeSubGrid(pattern, work, true), c.fits);
    }
}

// SubView items 2 to 5 link a point toward -X, +X, -Y and +Y. The beam ends at point 6, which
// therefore links down to point 1 but neither up to 11 nor sideways.
TEST_F(SubGridTest, SubBeamAlongAColumnLinksItsPointsVertically) {
    Rectangle(6000, 4000);
    Divide(0, 0, 3);
    Divide(1, 0, 1);
    SubBeam(0, 1, 6); // row width 5: column 1, rows 0 and 1
    Build();
    EXPECT_EQ(work.SubBeamNum, 1);
    EXPECT_EQ(work.SubView[1][5], 1); // toward +Y
    EXPECT_EQ(work.SubView[6][4], 1); // toward -Y
    EXPECT_EQ(work.SubView[6][5], 0);
    EXPECT_EQ(work.SubView[6][2], 0);
    EXPECT_EQ(work.SubView[6][3], 0);
    // Border corners link only inward.
    EXPECT_EQ(work.SubView[0][2], 0);
    EXPECT_EQ(work.SubView[0][3], 1);
    EXPECT_EQ(work.SubView[0][4], 0);
    EXPECT_EQ(work.SubView[0][5], 1);
}

// Point 4 is the only inner point of this 3 x 3 grid, so a link there could come only from a
// sub-beam. SubBeamNum still counts all four, because it counts slots in use and not beams that
// fit the grid.
TEST_F(SubGridTest, SubBeamsOffTheGridLinkNothing) {
    Rectangle(6000, 4000);
    Divide(0, 0, 1);
    Divide(1, 0, 1);
    SubBeam(0, 1, 5);   // neither one row nor one column
    SubBeam(1, 4, 200); // beyond MaxPoint
    SubBeam(2, -3, 4);
    SubBeam(3, 4, 4);
    Build();
    EXPECT_EQ(work.SubBeamNum, 4);
    for (int k = 2; k <= 5; ++k) EXPECT_EQ(work.SubView[4][k], 0) << k;
    int s = 0, e = 0;
    for (int b = 0; b < 4; ++b) EXPECT_FALSE(SubBeamOnGrid(pattern, work, b, s, e)) << b;
    EXPECT_EQ(work.SlabNum, 1);
}

TEST_F(SubGridTest, SubBeamSplitsThePanel) {
    Rectangle(6000, 4000);
    Divide(0, 0, 1);
    SubBeam(0, 4, 1); // given from the top: still one column
    // Slab is indexed by the number of a panel's first corner point, not by the panel number. The
    // panel starting at point 1 gets this mark; the other keeps -1 and is not counted.
    pattern.Slab[1] = 2;
    Build();
    ASSERT_EQ(work.SlabNum, 2);
    EXPECT_EQ(Panel(0), (std::array<int, 4>{0, 1, 3, 4}));
    EXPECT_EQ(Panel(1), (std::array<int, 4>{1, 2, 4, 5}));
    EXPECT_EQ(work.SlabMarkNum, 1);
}

TEST_F(SubGridTest, OpenTopSideGivesPanelsWithoutATopBorder) {
    Rectangle(6000, 4000);
    Divide(0, 0, 1);
    SubBeam(0, 1, 4);
    // The second item opens the top side: its points lose their links along X, yet both panels are
    // still closed by the top row.
    work.CantiLine = {0, 1, 0, 0};
    Build();
    for (int p = 3; p <= 5; ++p) {
        EXPECT_EQ(work.SubView[p][2], 0) << p;
        EXPECT_EQ(work.SubView[p][3], 0) << p;
    }
    ASSERT_EQ(work.SlabNum, 2);
    EXPECT_EQ(Panel(0), (std::array<int, 4>{0, 1, 3, 4}));
    EXPECT_EQ(Panel(1), (std::array<int, 4>{1, 2, 4, 5}));
}

TEST_F(SubGridTest, PanelsStopAt64AndFarCornersCarryNoMark) {
    Rectangle(9000, 9000);
    Divide(0, 0, 8);
    Divide(1, 0, 8);
    // Sub-beams on every inner line: 81 panels would be enclosed.
    for (int k = 1; k <= 8; ++k) {
        SubBeam(k - 1, k, k + 90);
        SubBeam(k + 7, 10 * k, 10 * k + 9);
    }
    pattern.Slab.fill(0);
    SlabName = QStringList{QStringLiteral("S1;0")};
    Build();
    EXPECT_EQ(work.SlabNum, 64);
    // The 64th panel starts at point (0, 7) = 70: beyond the Slab table.
    EXPECT_EQ(work.SlabView[63][0], 70);
    EXPECT_EQ(PanelSlabMark(pattern, 70), -1);
    int marked = 0;
    // Panels are found row by row, nine to a row. Rows 0 to 5 give 54 first corners below 64 and
    // row 6 adds points 60 to 63, so 58 of the 64 panels carry a mark.
    for (int p = 0; p < 64; ++p) marked += work.SlabView[p][0] < 64;
    EXPECT_EQ(work.SlabMarkNum, marked);
}

namespace {

// A 6000 x 5000 span over X1..X3 / Y1..Y2 with the pattern in slot 0.
class FitSubGridTest : public SubGridTest {
protected:
    void SetUp() override {
        SubGridTest::SetUp();
        kvtest::SetSpans({3000, 3000}, {5000});
        SpanList[0] = {0, 2, 0, 1, 0};
        nSpanList = 0;
    }
    // Call this after moving nodes and before MakeSubGrid: GetNodePos includes a node's offset,
    // and the grid is built from the corners stored here.
    void Corners() {
        work.MainGrid = {{{GetNodePos(0, 0, 0), GetNodePos(0, 0, 1)},
                          {GetNodePos(2, 0, 0), GetNodePos(2, 0, 1)},
                          {GetNodePos(0, 1, 0), GetNodePos(0, 1, 1)},
                          {GetNodePos(2, 1, 0), GetNodePos(2, 1, 1)}}};
    }
};

} // namespace

TEST_F(FitSubGridTest, BottomPointsFollowTheMovedNode) {
    kvtest::MoveNode(1, 0, 0, -300);
    Corners();
    Divide(0, 0, 3);
    ASSERT_TRUE(MakeSubGrid(pattern, work, false));
    std::array<int, 4> counts{};
    // With the flag false FitSubGrid only counts the bending nodes of each side, bottom first,
    // then top, and moves no point.
    FitSubGrid(0, pattern, work, false, counts);
    EXPECT_EQ(counts, (std::array<int, 4>{1, 0, 0, 0}));
    EXPECT_FLOAT_EQ(work.SubGrid[1].y, 0.0f);

    FitSubGrid(0, pattern, work, true, counts);
    // Stretches (0, 0)-(3000, -300) and (3000, -300)-(6000, 0): y = -x / 10
    // and y = -(6000 - x) / 10 under the vertical lines to the top.
    const std::array<std::pair<float, float>, 3> bottom{{{1500, -150}, {3000, -300}, {4500, -150}}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(work.SubGrid[1 + i].x, bottom[i].first) << i;
        EXPECT_FLOAT_EQ(work.SubGrid[1 + i].y, bottom[i].second) << i;
        EXPECT_FLOAT_EQ(work.SubGrid[6 + i].y, 5000.0f) << i;
    }
}

// The node goes from (3000, 0) to (3300, 0), still on the straight line between the corners, so
// there is no bend to count.
TEST_F(FitSubGridTest, NodeMovedAlongItsSideBendsNothing) {
    kvtest::MoveNode(1, 0, 300, 0);
    Corners();
    Divide(0, 0, 3);
    ASSERT_TRUE(MakeSubGrid(pattern, work, false));
    std::array<int, 4> counts{};
    FitSubGrid(0, pattern, work, true, counts);
    EXPECT_EQ(counts, (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_FLOAT_EQ(work.SubGrid[1].x, 1500.0f);
}

TEST_F(FitSubGridTest, FifteenPointsASideBendOnBothSides) {
    kvtest::MoveNode(1, 0, 0, -300);
    kvtest::MoveNode(1, 1, 0, 400);
    Corners();
    Divide(0, 0, 15);
    Divide(1, 0, 3);
    ASSERT_TRUE(MakeSubGrid(pattern, work, false));
    std::array<int, 4> counts{};
    FitSubGrid(0, pattern, work, true, counts);
    EXPECT_EQ(counts, (std::array<int, 4>{1, 1, 0, 0}));
    const int w = 17, top = 4 * w;
    for (int i = 1; i <= 15; ++i) {
        SCOPED_TRACE(i);
        // Every division point lies on one of its side's two stretches
        // (coordinates cut to whole millimetres).
        const float x = work.SubGrid[i].x;
        EXPECT_NEAR(x, 375.0f * i, 1.0f);
        // The expected y is taken at the point's own x, not at 375 x i, because x may have been
        // cut. Point 4, for example, is near x = 1500 and y = -150.
        EXPECT_NEAR(work.SubGrid[i].y, -300.0f * (x <= 3000 ? x : 6000 - x) / 3000, 1.0f);
        const float xt = work.SubGrid[top + i].x;
        EXPECT_NEAR(work.SubGrid[top + i].y, 5000 + 400.0f * (xt <= 3000 ? xt : 6000 - xt) / 3000, 1.0f);
    }
}

// The number after the semicolon is the SlabList row using the mark. Row 0 carries marks 0 and 1,
// so S1 changes from 5 to 0 and S2 stays at 0. S3 is mark 2, found only in the unused row 1, and
// keeps 9 until row 7 lists it first.
TEST_F(SubGridTest, RenumberSlabListRewritesTheRowOfUsedMarks) {
    SlabName = QStringList{QStringLiteral("S1;5"), QStringLiteral("S2;0"), QStringLiteral("S3;9")};
    SlabList[0].Mark = {0, 1, 40};  // 40: beyond the names, left alone
    SlabList[1].Mark = {-1, 2, -1}; // first mark unset: the row is not used
    RenumberSlabList();
    EXPECT_EQ(SlabName,
              (QStringList{QStringLiteral("S1;0"), QStringLiteral("S2;0"), QStringLiteral("S3;9")}));
    SlabList[7].Mark = {2, -1, -1};
    RenumberSlabList();
    EXPECT_EQ(SlabName[2], QStringLiteral("S3;7"));
}

// An entry stays if the row it names carries its index in any place: S6 is only the third mark of
// row 1. Row 0 lacks index 1, so S2 goes. S3 names no row and is left. Entries are emptied in
// place, so the indexes held in Mark stay valid.
TEST_F(SubGridTest, ClearSlabListEmptiesEntriesNoRowCarries) {
    SlabName = QStringList{QStringLiteral("S1;0"), QStringLiteral("S2;0"),  QStringLiteral("S3"),
                           QStringLiteral("S4;x"), QStringLiteral("S5;60"), QStringLiteral("S6;1")};
    SlabList[0].Mark = {0, -1, -1};
    SlabList[1].Mark = {-1, -1, 5};
    ClearSlabList();
    EXPECT_EQ(SlabName, (QStringList{QStringLiteral("S1;0"), QString(), QStringLiteral("S3"), QString(),
                                     QString(), QStringLiteral("S6;1")}));
}
