// The current floor's derivation: beam lines, the span search and its
// conditions, patterns dropped with their span, and node positions.
#include "walltype/core/FloorDerive.h"

#include "support/WallFixture.h"

#include <gtest/gtest.h>

using namespace kvw2;
using kvw2test::TWallBuilding;

namespace {

std::array<int16_t, 4> Span(int k) {
    return {SpanList[k][0], SpanList[k][1], SpanList[k][2], SpanList[k][3]};
}

TEST(WallFloorDerive, RectangleOfBeamsIsOneSpanUpToTenCells) {
    struct Case {
        int cells;
        int spans;
    };
    for (const Case c : {Case{1, 1}, Case{10, 1}, Case{11, 0}}) {
        TWallBuilding b;
        b.Axes(std::initializer_list<float>{}, {4000}); // replaced below
        // c.cells X intervals of 1000 mm.
        JikuKaiNum[0] = c.cells;
        for (int x = 0; x <= c.cells; ++x) {
            AxisPos[x] = 1000.0f * x;
            for (int y = 0; y <= 1; ++y) {
                NodeInfo[x][y].fill(0);
                NodeInfo[x][y][kNodeBeamX] = NodeInfo[x][y][kNodeBeamY] = NodeInfo[x][y][kNodeFraming] = -1;
            }
        }
        b.Rectangle(0, 0, c.cells, 1);
        UpdateFloor();
        EXPECT_EQ(nSpanList + 1, c.spans) << c.cells;
        EXPECT_EQ(nBeamCount, 4) << c.cells;
        EXPECT_EQ(nModMemb, 0);
        if (c.spans == 1) {
            EXPECT_EQ(Span(0), (std::array<int16_t, 4>{0, int16_t(c.cells), 0, 1}));
        }
    }
}

TEST(WallFloorDerive, LineMarksFollowTheBeams) {
    TWallBuilding b;
    b.Axes({5000, 5000, 5000}, {4000});
    b.Beam(0, 0, 0, 3);
    UpdateFloor();
    EXPECT_EQ(NodeView[0][0][3], 1);
    EXPECT_EQ(NodeView[0][0][5], 0);
    for (int x : {1, 2}) {
        EXPECT_EQ(NodeView[x][0][3], 1) << x;
        EXPECT_EQ(NodeView[x][0][5], 1) << x;
    }
    EXPECT_EQ(NodeView[3][0][3], 0);
    EXPECT_EQ(NodeView[3][0][5], 1);
    EXPECT_EQ(nBeamCount, 1);
}

TEST(WallFloorDerive, BeamAcrossARectangleGivesTwoSpans) {
    TWallBuilding b;
    b.Axes({5000, 5000}, {4000});
    b.Rectangle(0, 0, 2, 1);
    b.Beam(1, 0, 1, 1);
    UpdateFloor();
    ASSERT_EQ(nSpanList, 1);
    EXPECT_EQ(Span(0), (std::array<int16_t, 4>{0, 1, 0, 1}));
    EXPECT_EQ(Span(1), (std::array<int16_t, 4>{1, 2, 0, 1}));
}

TEST(WallFloorDerive, CantileverAxesCloseAtMostOneSideAPair) {
    // Beams along the bottom and the top only; the sides are axes named "*".
    struct Case {
        bool left, right;
        int spans;
    };
    for (const Case c : {Case{true, true, 0}, Case{true, false, 0}, Case{false, false, 0}}) {
        TWallBuilding b;
        b.Axes({5000}, {4000});
        b.Beam(0, 0, 0, 1);
        b.Beam(0, 1, 0, 1);
        if (c.left) b.AxisName(0, 0, QStringLiteral("*"));
        if (c.right) b.AxisName(0, 1, QStringLiteral("*"));
        UpdateFloor();
        EXPECT_EQ(nSpanList + 1, c.spans) << c.left << c.right;
    }
    // One "*" side with beams on the other three: one span.
    TWallBuilding b;
    b.Axes({5000}, {4000});
    b.Beam(0, 0, 0, 1);
    b.Beam(0, 1, 0, 1);
    b.Beam(1, 0, 1, 1);
    b.AxisName(0, 0, QStringLiteral("*"));
    UpdateFloor();
    EXPECT_EQ(nSpanList, 0);
    // The marks are removed again.
    EXPECT_EQ(NodeView[0][0][4], 0);
    // Both sides "*" with beams on top and bottom: none.
    b.AxisName(0, 1, QStringLiteral("*"));
    NodeInfo[1][0][kNodeBeamY] = -1;
    UpdateFloor();
    EXPECT_EQ(nSpanList, -1);
}

TEST(WallFloorDerive, StalePatternIsDroppedAndStateIsKept) {
    TWallBuilding b;
    b.Axes({5000, 5000}, {4000});
    b.Rectangle(0, 0, 2, 1);
    b.Beam(1, 0, 1, 1);
    b.Pattern(0, 0, 2, 2);
    const int stale = b.Pattern(0, 1, 2, 2); // [0, 1] starts no span
    ASSERT_EQ(stale, 1);
    SpanList[1][4] = 2; // the second span is selected
    UpdateFloor();
    EXPECT_EQ(NodeInfo[0][0][kNodeFraming], 0);
    EXPECT_EQ(NodeInfo[0][1][kNodeFraming], -1);
    EXPECT_EQ(nSpanFramed, 1);
    EXPECT_EQ(SpanList[1][4], 2);
    UpdateFloor();
    EXPECT_EQ(SpanList[1][4], 2);
}

TEST(WallFloorDerive, MovedNodeThatCollapsesASideRemovesTheSpan) {
    TWallBuilding b;
    b.Axes({5000}, {4000});
    b.Rectangle(0, 0, 1, 1);
    b.Move(1, 1, -2000, 0); // a proper quadrilateral still
    UpdateFloor();
    EXPECT_EQ(nSpanList, 0);
    b.Move(1, 1, -5000, 0); // top side from (0, 4000) to (0, 4000): length 0
    UpdateFloor();
    EXPECT_EQ(nSpanList, -1);
}

TEST(WallFloorDerive, NodePositionAddsTheOffsetOfMovedNodesOnly) {
    TWallBuilding b;
    b.Axes({5000}, {4000});
    b.Move(1, 1, 300, -200);
    EXPECT_FLOAT_EQ(GetNodePos(1, 1, 0), 5300.0f);
    EXPECT_FLOAT_EQ(GetNodePos(1, 1, 1), 3800.0f);
    EXPECT_FLOAT_EQ(GetNodePos(1, 0, 0), 5000.0f);
    NodeInfo[1][1][kNodeState] = -1; // moved, but no node
    EXPECT_FLOAT_EQ(GetNodePos(1, 1, 0), 5000.0f);
    EXPECT_FLOAT_EQ(GetNodePos(1, 1, 1), 4000.0f);
}

// nx x ny intervals of 1000 mm with a beam over the whole plan along every
// axis: nx * ny spans of one cell, found column by column from X1.
void CellGrid(TWallBuilding& b, int nx, int ny) {
    JikuKaiNum[0] = nx;
    JikuKaiNum[1] = ny;
    for (int x = 0; x <= nx; ++x) AxisPos[x] = 1000.0f * x;
    for (int y = 0; y <= ny; ++y) AxisPos[kYAxisNameBase + y] = 1000.0f * y;
    for (int x = 0; x <= nx; ++x)
        for (int y = 0; y <= ny; ++y) {
            GridPoint& g = NodeInfo[x][y];
            g.fill(0);
            g[0] = g[kNodeBeamX] = g[kNodeBeamY] = g[kNodeFraming] = g[kNodeLoad] = -1;
        }
    for (int y = 0; y <= ny; ++y) b.Beam(0, y, 0, nx);
    for (int x = 0; x <= nx; ++x) b.Beam(x, 0, 1, ny);
}

TEST(WallFloorDerive, SpansBeyondTheListAreCountedAndKeepTheirPatterns) {
    // A plan within the list after a larger one must not keep the count of
    // the larger one.
    struct Case {
        int nx, ny;
        int listed;                  // entries in SpanList
        int overflow;                // rectangles that found the list full
        std::array<int16_t, 4> last; // the last listed span
    };
    for (const Case c : {Case{16, 16, 201, 55, {12, 13, 8, 9}}, Case{20, 10, 200, 0, {19, 20, 9, 10}},
                         Case{15, 14, 201, 9, {14, 15, 4, 5}}}) {
        SCOPED_TRACE(testing::Message() << c.nx << " x " << c.ny);
        TWallBuilding b;
        CellGrid(b, c.nx, c.ny);
        const int listedPattern = b.Pattern(0, 0, 1, 1);
        // The last span found: beyond the list when there is an overflow.
        const int lastPattern = b.Pattern(c.nx - 1, c.ny - 1, 1, 1);
        b.Pattern(c.nx, 0, 1, 1); // the lower-right corner starts no span
        UpdateFloor();
        EXPECT_EQ(nSpanList + 1, c.listed);
        EXPECT_EQ(nSpanOverflow, c.overflow);
        EXPECT_EQ(Span(c.listed - 1), c.last);
        EXPECT_EQ(NodeInfo[0][0][kNodeFraming], listedPattern);
        EXPECT_EQ(NodeInfo[c.nx - 1][c.ny - 1][kNodeFraming], lastPattern);
        EXPECT_EQ(NodeView[c.nx - 1][c.ny - 1][7], 1);
        EXPECT_EQ(NodeInfo[c.nx][0][kNodeFraming], -1);
        // Only the listed spans count as framed.
        EXPECT_EQ(nSpanFramed, c.overflow > 0 ? 1 : 2);
    }
    // The model reset clears the count with the rest of the derived data.
    ResetModelTables(0);
    EXPECT_EQ(nSpanOverflow, 0);
}

TEST(WallFloorDerive, GridItemsBeyondTheTablesAreSkipped) {
    TWallBuilding b;
    b.Axes({5000}, {4000});
    b.Beam(0, 0, 0, 1);
    NodeInfo[0][1][kNodeBeamX] = 250; // beyond nBeamInfo
    NodeInfo[1][0][kNodeBeamY] = -7;
    UpdateFloor();
    EXPECT_EQ(nBeamCount, 1);
    EXPECT_EQ(NodeView[0][1][3], 0);
}

} // namespace

namespace {

// A span of two X intervals whose middle bottom node is moved down, and a
// sub-grid of one X division point (3 x 2 points) built straight.
TEST(WallFitSubGrid, BottomLineFollowsTheMovedNode) {
    TWallBuilding b;
    b.Axes({3000, 3000}, {4000});
    b.Rectangle(0, 0, 2, 1);
    b.Move(1, 0, 0, -600);
    UpdateFloor();
    ASSERT_EQ(nSpanList, 0);

    SubFrame pattern = EmptyPattern();
    pattern.Data[2] = 1;
    pattern.Data[3] = 0;
    SubFrameWork work{};
    work.MaxPoint = 5;
    const float xs[3] = {0, 1500, 6000};
    for (int i = 0; i < 3; ++i) {
        work.SubGrid[i] = {xs[i], 0};
        work.SubGrid[3 + i] = {xs[i], 4000};
    }
    std::array<int, 4> counts{};
    FitSubGrid(0, pattern, work, false, counts);
    EXPECT_EQ(counts, (std::array<int, 4>{1, 0, 0, 0}));
    EXPECT_FLOAT_EQ(work.SubGrid[1].y, 0.0f); // not applied

    FitSubGrid(0, pattern, work, true, counts);
    // The line x = 1500 meets the stretch (0, 0)-(3000, -600) at y = -300.
    EXPECT_FLOAT_EQ(work.SubGrid[1].x, 1500.0f);
    EXPECT_FLOAT_EQ(work.SubGrid[1].y, -300.0f);
    EXPECT_FLOAT_EQ(work.SubGrid[4].y, 4000.0f); // the top is straight

    // A node moved along its side bends nothing.
    b.Move(1, 0, 200, 0);
    FitSubGrid(0, pattern, work, false, counts);
    EXPECT_EQ(counts, (std::array<int, 4>{0, 0, 0, 0}));
}

} // namespace
