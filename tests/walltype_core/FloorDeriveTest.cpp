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
