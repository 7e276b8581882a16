// The character-grid helpers of the detail pages and the clipped drawing
// primitives of the report's drawings.
#include "platform/RecordingCanvas.h"
#include "report/CellGrid.h"
#include "report/PlanClip.h"

#include <gtest/gtest.h>
#include <vector>

using namespace kv6;

namespace {

TEST(CellGridTest, TextsLinesAndBoxesOnTheGrid) {
    kv::TRecordingCanvas c;
    TCellGrid g;
    g.chrx = 10;
    g.chry = 20;
    g.CellText(c, 100, 200, 3, 18, QStringLiteral("a"));
    ASSERT_EQ(c.Records().size(), 1u);
    EXPECT_EQ(c.Records()[0].Points[0], QPoint(280, 260));

    c.Clear();
    g.CellText5(c, 0, 0, 1, 5, QStringLiteral("1"), 2, QStringLiteral("2"), 9, QStringLiteral("3"), 0,
                QStringLiteral("4"), 7, QStringLiteral("5"));
    EXPECT_EQ(c.Texts(), QStringList({"1", "2", "3", "4", "5"}));
    EXPECT_EQ(c.FindText(QStringLiteral("3"))->Points[0], QPoint(90, 20));

    // A block whose counter starts at r writes its first line on r + 1.
    c.Clear();
    int row = 4;
    g.CellText(c, 0, 0, TCellGrid::NextRow(row), 0, QStringLiteral("x"));
    g.CellText(c, 0, 0, TCellGrid::NextRow(row), 0, QStringLiteral("y"));
    EXPECT_EQ(c.FindText(QStringLiteral("x"))->Points[0].y(), 100);
    EXPECT_EQ(c.FindText(QStringLiteral("y"))->Points[0].y(), 120);
    EXPECT_EQ(row, 6);

    // One closed path, nothing filled; a degenerate box is still one path.
    c.Clear();
    g.CellRect(c, 5, 5, 1, 1, 3, 2);
    g.CellRect(c, 5, 5, 2, 0, 2, 4);
    const auto paths = c.RecordsOf(kv::TDrawOp::Polyline);
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0].Points, QPolygon({QPoint(15, 25), QPoint(35, 25), QPoint(35, 45), QPoint(15, 45),
                                         QPoint(15, 25)}));
    EXPECT_EQ(paths[1].Points.front(), paths[1].Points.back());
    EXPECT_TRUE(c.RecordsOf(kv::TDrawOp::Polygon).empty());

    c.Clear();
    g.CellLine(c, 0, 0, 1, 2, 4, 2);
    ASSERT_EQ(c.RecordsOf(kv::TDrawOp::Line).size(), 1u);
    EXPECT_EQ(c.Records()[0].Points, QPolygon({QPoint(10, 40), QPoint(40, 40)}));
    TCellGrid::DrawCircle(c, 100, 100, 10, -10, 6);
    EXPECT_EQ(c.RecordsOf(kv::TDrawOp::Ellipse)[0].Points, QPolygon({QPoint(104, 84), QPoint(116, 96)}));
}

TEST(CellGridTest, NumberAndNameTexts) {
    QString s;
    const std::pair<float, const char*> hundredths[] = {
        {2.35f, "  235"}, {2.3499999f, "  235"}, {-1.239f, " -123"}, {0.0f, "    0"}, {123456.0f, "12345600"}};
    for (const auto& [v, want] : hundredths) {
        TCellGrid::Times100Str(v, s);
        EXPECT_EQ(s, QString::fromLatin1(want)) << v;
    }
    EXPECT_FLOAT_EQ(TCellGrid::Times10(1.25f), 12.5f);

    const std::pair<const char*, const char*> cuts[] = {{"G1\\2", "G1"}, {"\\x", ""}, {"", ""}, {"SG1", "SG1"}};
    for (const auto& [text, want] : cuts) {
        TCellGrid::CutAtBackslash(QString::fromLatin1(text), s);
        EXPECT_EQ(s, QString::fromLatin1(want)) << text;
    }
}

TEST(CellGridTest, SteelShapeTexts) {
    QString s;
    const std::vector<int> h1{2000, 1000, 55, 80, 80};
    TCellGrid::GetShapeStrH(h1, 1, s);
    EXPECT_EQ(s, QStringLiteral("H-200x100x5.5x8x8"));
    const std::vector<int> h2{2000, 1000, 0, 80, 80};
    TCellGrid::GetShapeStrH(h2, 0, s);
    EXPECT_EQ(s, QStringLiteral("200x100x8x8"));
    const std::vector<int> h3{1000, 1000, 60, 0, 0, 99, 99, 99}; // eight values: only five are read
    TCellGrid::GetShapeStrH(h3, 0, s);
    EXPECT_EQ(s, QStringLiteral("100x100x6"));
    const std::vector<int> zero{0, 0};
    TCellGrid::GetShapeStrH(zero, 1, s);
    EXPECT_EQ(s, QStringLiteral("H-0"));
    const std::vector<int> box{2000, 2000, 90, 0};
    TCellGrid::GetShapeStrBox(box, s);
    EXPECT_EQ(s, QStringLiteral("□-200x200x9"));
    const std::vector<int> pipe{2163, 82};
    TCellGrid::GetShapeStrPipe(pipe, s);
    EXPECT_EQ(s, QStringLiteral("○-216.3x8.2"));
    EXPECT_EQ(TCellGrid::DimText(125), QStringLiteral("12.5"));
}

// ---------------------------------------------------------------------------
// Clipping
// ---------------------------------------------------------------------------

TEST(PlanClipTest, ClipLineAgainstTheWindow) {
    struct Case {
        int x1, y1, x2, y2;
        int result;
        int ex1, ey1, ex2, ey2;
    };
    // Window 0..200 x 0..100.
    const Case cases[] = {
        {10, 10, 190, 90, 2, 10, 10, 190, 90},     // both inside: unchanged
        {-50, 50, 300, 50, 0, -50, 50, 300, 50},   // both outside, crossing: unchanged, 0
        {0, 0, 200, 100, 2, 0, 0, 200, 100},       // ends on the edges are inside
        {100, 50, 300, 250, 1, 100, 50, 150, 100}, // right edge, then the bottom
        {-100, 20, 100, 20, 1, 0, 20, 100, 20},    // horizontal
        {50, 150, 50, 30, 1, 50, 100, 50, 30},     // vertical
        {150, 50, -50, 0, 1, 150, 50, 0, 12},      // left edge, 12.5 truncated
        // Offsets that are whole numbers stay whole: 11 x 30 / 22 = 15 on the
        // left edge, 7 x 122 / 14 = 61 on the top edge.
        {-11, 0, 11, 30, 1, 0, 15, 11, 30},
        {50, -7, 172, 7, 1, 111, 0, 172, 7},
    };
    for (const Case& c : cases) {
        int x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2, in1 = -1, in2 = -1;
        EXPECT_EQ(ClipLine(0, 200, 0, 100, x1, y1, x2, y2, in1, in2), c.result) << c.x1 << "," << c.y1;
        EXPECT_EQ(in1 + in2, c.result);
        EXPECT_EQ(QPolygon({QPoint(x1, y1), QPoint(x2, y2)}),
                  QPolygon({QPoint(c.ex1, c.ey1), QPoint(c.ex2, c.ey2)}))
            << c.x1 << "," << c.y1;
    }
    // Step 5 alone moves the end to the right edge: (200, 150).
    int x1 = 100, y1 = 50, x2 = 300, y2 = 250, in1 = 0, in2 = 0;
    ClipLine(0, 200, 0, 1000, x1, y1, x2, y2, in1, in2);
    EXPECT_EQ(QPoint(x2, y2), QPoint(200, 150));
}

TEST(PlanClipTest, CrossingSegmentIsCutForDrawing) {
    int x1 = -50, y1 = 50, x2 = 300, y2 = 50, in1 = 0, in2 = 0;
    ASSERT_TRUE(ClipVisible(0, 200, 0, 100, x1, y1, x2, y2, in1, in2));
    EXPECT_EQ(in1 + in2, 0);
    EXPECT_EQ(QPoint(x1, y1), QPoint(0, 50));
    EXPECT_EQ(QPoint(x2, y2), QPoint(200, 50));
    // A diagonal through the corner region that misses the window.
    x1 = 150, y1 = -100, x2 = 400, y2 = 50;
    EXPECT_FALSE(ClipVisible(0, 200, 0, 100, x1, y1, x2, y2, in1, in2));
    EXPECT_EQ(QPoint(x1, y1), QPoint(150, -100));
    x1 = -100, y1 = 150, x2 = 300, y2 = -50; // through the middle
    ASSERT_TRUE(ClipCrossing(0, 200, 0, 100, x1, y1, x2, y2));
    EXPECT_EQ(QPoint(x1, y1), QPoint(0, 100));
    EXPECT_EQ(QPoint(x2, y2), QPoint(200, 0));
}

TEST(PlanClipTest, PinMarks) {
    kv::TRecordingCanvas c;
    DrawPinMarks(c, 100, 50, 200, 50, 1, 1, 1, 1, 1, 12, 3, 2);
    auto e = c.RecordsOf(kv::TDrawOp::Ellipse);
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].Points, QPolygon({QPoint(100, 46), QPoint(108, 54)})); // r 4 around (104, 50)
    EXPECT_EQ(e[1].Points, QPolygon({QPoint(102, 48), QPoint(106, 52)})); // r2 2
    EXPECT_EQ(e[0].Pen.Width, 2);
    EXPECT_EQ(e[0].Brush.Color, kv::clWhite);
    EXPECT_EQ(c.Pen.Width, 3);
    EXPECT_EQ(c.Brush.Style, kv::bsClear);
    // Vertical: end 1 is the lower end; a mark needs flag and request.
    c.Clear();
    DrawPinMarks(c, 50, 200, 50, 100, 1, 0, 1, 1, 0, 12, 1, 1);
    e = c.RecordsOf(kv::TDrawOp::Ellipse);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].Points, QPolygon({QPoint(46, 192), QPoint(54, 200)}));
    EXPECT_EQ(PinRadius(2), 0);
}

TEST(PlanClipTest, WallPanelPastTheRightEdge) {
    TClipQuad q;
    // Lower-left, lower-right, upper-right, upper-left; offset 10, shift 5.
    q.Corners = {QPoint(145, 95), QPoint(295, 95), QPoint(295, 45), QPoint(145, 45)};
    q.OffsetX = 10, q.ShiftX = 5;
    q.Left = 0, q.Right = 200, q.Top = 0, q.Bottom = 100;
    kv::TRecordingCanvas c;
    c.Brush = kv::TBrush{kv::clSilver, kv::bsSolid};
    EXPECT_FALSE(DrawClipQuad(c, q, true));
    auto fill = c.RecordsOf(kv::TDrawOp::Polygon);
    ASSERT_EQ(fill.size(), 1u);
    EXPECT_EQ(fill[0].Points.boundingRect().right(), 300); // the whole panel
    EXPECT_EQ(fill[0].Pen.Style, kv::psClear);
    // Bottom, right (beyond the window), top and left edges: the right edge
    // is off the window, the others cut at x = 200.
    const auto lines = c.RecordsOf(kv::TDrawOp::Line);
    EXPECT_EQ(lines.size(), 3u);
    for (const auto& l : lines) EXPECT_LE(l.Points.boundingRect().right(), 200);

    c.Clear();
    EXPECT_FALSE(DrawClampedQuad(c, q, false));
    fill = c.RecordsOf(kv::TDrawOp::Polygon);
    ASSERT_EQ(fill.size(), 1u);
    EXPECT_EQ(fill[0].Points.boundingRect().right(), 200); // only inside
    EXPECT_TRUE(c.RecordsOf(kv::TDrawOp::Line).empty());

    // A panel inside whose left edge lies on the window's border: true; an
    // edge with an end on the border is not drawn, so only the right one is.
    q.Corners = {QPoint(-5, 95), QPoint(95, 95), QPoint(95, 45), QPoint(-5, 45)};
    c.Clear();
    EXPECT_TRUE(DrawClampedQuad(c, q, true));
    ASSERT_EQ(c.RecordsOf(kv::TDrawOp::Line).size(), 1u);
    EXPECT_EQ(c.RecordsOf(kv::TDrawOp::Line)[0].Points[0].x(), 100);
    // Wholly beyond: nothing.
    q.Corners = {QPoint(400, 95), QPoint(500, 95), QPoint(500, 45), QPoint(400, 45)};
    c.Clear();
    EXPECT_FALSE(DrawClipQuad(c, q, true));
    EXPECT_TRUE(c.Records().empty());
}

} // namespace
