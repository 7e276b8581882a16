/*
 * Checks the plan symbols and the text set along segments by drawing on a recording canvas and
 * comparing the recorded points, colours and font angles with values worked out by hand. Pin
 * marks, support marks and line texts are separate drawing calls, and each test reads back just
 * the record kinds it expects. Positions are whole pixels with y downward, so rounding and
 * truncation are part of what is pinned down here.
 */
#include "model/PlanMarks.h"

#include "platform/RecordingCanvas.h"

#include <gtest/gtest.h>

using kv::TDrawOp;
using kv::TRecordingCanvas;

namespace {

// Two opposite corners, the form in which the canvas records an ellipse. Seg builds the same two
// points, but there they are the ends of a line.
QPolygon Box(int x1, int y1, int x2, int y2) {
    return QPolygon({QPoint(x1, y1), QPoint(x2, y2)});
}

QPolygon Seg(int x1, int y1, int x2, int y2) {
    return QPolygon({QPoint(x1, y1), QPoint(x2, y2)});
}

} // namespace

TEST(PlanMarks, SetFontAngleKeepsTenthsCutToAnInteger) {
    kv::TFont font;
    kv6::SetFontAngle(font, 33.69f);
    EXPECT_EQ(font.Angle, 336);
    // -12.35 gives -123.5 tenths, and the cut goes toward zero to -123; rounding down would give
    // -124.
    kv6::SetFontAngle(font, -12.35f);
    EXPECT_EQ(font.Angle, -123);
    kv6::SetFontAngle(font, 0);
    EXPECT_EQ(font.Angle, 0);
}

TEST(PlanMarks, PinMarksSetBackByTheRadius) {
    struct Case {
        int x1, y1, x2, y2;
        QPoint start, end;
    };
    const Case cases[] = {
        {10, 50, 110, 50, QPoint(13, 50), QPoint(107, 50)},   // horizontal
        {40, 200, 40, 100, QPoint(40, 197), QPoint(40, 103)}, // vertical, start below
        {0, 0, 30, 40, QPoint(2, 2), QPoint(28, 38)},         // oblique: 3 x (0.6, 0.8) rounded
    };
    for (const Case& c : cases) {
        TRecordingCanvas cv;
        kv6::DrawPinMark(cv, c.x1, c.y1, c.x2, c.y2, 1, 1, 0, 3);
        const auto e = cv.RecordsOf(TDrawOp::Ellipse);
        // Two ellipses for two marked ends, since the dot argument is 0 here; with dots on, a
        // single end already gives two.
        ASSERT_EQ(e.size(), 2u);
        EXPECT_EQ(e[0].Points, Box(c.start.x() - 3, c.start.y() - 3, c.start.x() + 3, c.start.y() + 3));
        EXPECT_EQ(e[1].Points, Box(c.end.x() - 3, c.end.y() - 3, c.end.x() + 3, c.end.y() + 3));
        EXPECT_EQ(e[0].Brush.Color, kv::clWhite);
        EXPECT_EQ(e[0].Brush.Style, kv::bsSolid);
    }
}

TEST(PlanMarks, PinMarkAtOneEndWithItsDot) {
    TRecordingCanvas cv;
    // The mark takes the caller's pen colour for its outline, so the pen is set before the call
    // and checked on the record.
    cv.Pen.Color = kv::clRed;
    kv6::DrawPinMark(cv, 10, 50, 110, 50, 0, 1, 1, 3);
    const auto e = cv.RecordsOf(TDrawOp::Ellipse);
    ASSERT_EQ(e.size(), 2u);
    // The centre lies 3 inside the end at x = 110, so at 107, and the circle spans 104 to 110. The
    // dot reaches 1 to each side of that same centre.
    EXPECT_EQ(e[0].Points, Box(104, 47, 110, 53));
    EXPECT_EQ(e[1].Points, Box(106, 49, 108, 51));
    EXPECT_EQ(e[0].Pen.Color, kv::clRed);
}

TEST(PlanMarks, SupportSymbols) {
    {
        TRecordingCanvas cv;
        kv6::DrawSupportMark(cv, -1, 100, 100, 5, -1);
        const auto p = cv.RecordsOf(TDrawOp::Polygon);
        ASSERT_EQ(p.size(), 1u);
        // The apex sits one radius below the node, at 100 + 5, and the base 6 further down with a
        // half width of 6.
        EXPECT_EQ(p[0].Points, QPolygon({QPoint(100, 105), QPoint(94, 111), QPoint(106, 111)}));
    }
    {
        TRecordingCanvas cv;
        kv6::DrawSupportMark(cv, 3, 100, 100, 5, -1);
        ASSERT_EQ(cv.RecordsOf(TDrawOp::Polygon).size(), 1u);
        const auto l = cv.RecordsOf(TDrawOp::Line);
        ASSERT_EQ(l.size(), 1u);
        // Kind 3 adds a bar at y = 114, which is 3 below where the base of the plain triangle
        // lies.
        EXPECT_EQ(l[0].Points, Seg(94, 114, 106, 114));
    }
    {
        TRecordingCanvas cv;
        kv6::DrawSupportMark(cv, 4, 100, 100, 5, -1);
        const auto l = cv.RecordsOf(TDrawOp::Line);
        ASSERT_EQ(l.size(), 4u);
        EXPECT_EQ(l[0].Points, Seg(92, 108, 108, 108));
        // Hatch strokes run 4 to the left and 8 down from the bar at y = 108. The first starts at
        // x = 96 and the last at 104.
        EXPECT_EQ(l[1].Points, Seg(96, 108, 92, 116));
        EXPECT_EQ(l[3].Points, Seg(104, 108, 100, 116));
    }
    {
        TRecordingCanvas cv;
        kv6::DrawSupportMark(cv, 5, 100, 100, 5, -1);
        ASSERT_EQ(cv.RecordsOf(TDrawOp::Polyline).size(), 1u);
        EXPECT_EQ(cv.RecordsOf(TDrawOp::Polyline)[0].Points.size(), 6);
        // The closing bar is the last line drawn, so back() finds it however many lines come
        // before.
        EXPECT_EQ(cv.RecordsOf(TDrawOp::Line).back().Points, Seg(95, 124, 105, 124));
    }
    {
        TRecordingCanvas cv;
        kv6::DrawSupportMark(cv, 6, 100, 100, 5, -1);
        EXPECT_EQ(cv.RecordsOf(TDrawOp::Arc).size(), 2u);
    }
    {
        // Kind 2 has no symbol and must leave the canvas empty.
        TRecordingCanvas cv;
        kv6::DrawSupportMark(cv, 2, 100, 100, 5, -1);
        EXPECT_TRUE(cv.Records().empty());
    }
}

TEST(PlanMarks, SideMarkKindsTurnIntoPinOrFixedByTheFlag) {
    // A flag of -1 draws the side mark itself with its extra lines. Flags 0 and 1 replace it by a
    // plain pin or fixed symbol, and their sense is opposite for the two kinds: 7 with flag 1 is
    // fixed, 8 with flag 1 is a pin.
    struct Case {
        int kind, flag;
        bool triangle; // pin triangle
        size_t lines;
        size_t polylines;
    };
    const Case cases[] = {
        {7, -1, true, 4, 0},  // triangle and the hatched wall
        {8, -1, false, 4, 1}, // fixed symbol and the arrowhead
        {7, 1, false, 4, 0},  // as fixed
        {7, 0, true, 0, 0},   // as pin
        {8, 1, true, 0, 0},   // as pin
        {8, 0, false, 4, 0},  // as fixed
    };
    for (const Case& c : cases) {
        TRecordingCanvas cv;
        kv6::DrawSupportMark(cv, c.kind, 50, 50, 5, c.flag);
        SCOPED_TRACE(testing::Message() << c.kind << "/" << c.flag);
        // The triangle is what tells a pin from a fixed symbol; the line and polyline counts then
        // show whether wall or arrowhead were added.
        EXPECT_EQ(cv.RecordsOf(TDrawOp::Polygon).size(), c.triangle ? 1u : 0u);
        EXPECT_EQ(cv.RecordsOf(TDrawOp::Line).size(), c.lines);
        EXPECT_EQ(cv.RecordsOf(TDrawOp::Polyline).size(), c.polylines);
    }
    TRecordingCanvas cv;
    kv6::DrawSupportMark(cv, 7, 50, 50, 5, -1);
    // The wall stands 8 to the right of the node at x = 50 and reaches 8 above and below it.
    EXPECT_EQ(cv.RecordsOf(TDrawOp::Line)[0].Points, Seg(58, 42, 58, 58));
}

TEST(PlanMarks, TextOnHorizontalAndVerticalSegments) {
    TRecordingCanvas cv;
    // Horizontal reading: centred on the midpoint, offset downward.
    kv6::DrawTextOnLine(cv, false, 0, 100, 200, 100, 2, 5, QStringLiteral("1234"));
    // Vertical reading of a vertical segment: turned 90 degrees.
    kv6::DrawTextOnLine(cv, true, 50, 200, 50, 0, 3, 5, QStringLiteral("123"));
    // Nothing for the crossing cases.
    kv6::DrawTextOnLine(cv, false, 50, 200, 50, 0, 3, 5, QStringLiteral("no"));
    kv6::DrawTextOnLine(cv, true, 0, 100, 200, 100, 3, 5, QStringLiteral("no"));
    const auto t = cv.RecordsOf(TDrawOp::Text);
    ASSERT_EQ(t.size(), 2u);
    // Four characters at 5 each are 20 wide, so the text starts 10 left of the midpoint x = 100,
    // and the offset 2 moves it down from y = 100.
    EXPECT_EQ(t[0].Points[0], QPoint(90, 102));
    EXPECT_EQ(t[0].Font.Angle, 0);
    // For the turned text the offset 3 goes sideways, from x = 50 to 53, and the start lies below
    // the midpoint because the text reads upward.
    EXPECT_EQ(t[1].Points[0], QPoint(53, 105));
    EXPECT_EQ(t[1].Font.Angle, 900);
    // The turn applies to the recorded text alone; the canvas font must be back at 0, or later
    // texts would come out slanted.
    EXPECT_EQ(cv.Font.Angle, 0);
}

TEST(PlanMarks, TextAlongAnObliqueSegmentIsTurned) {
    TRecordingCanvas cv;
    // Rising to the right on the screen at 45 degrees.
    kv6::DrawTextOnLine(cv, false, 0, 100, 100, 0, 0, 5, QStringLiteral("1234"));
    const auto t = cv.RecordsOf(TDrawOp::Text);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].Font.Angle, 450);
    // half = 10: start (50 - 7, 50 + 7).
    EXPECT_EQ(t[0].Points[0], QPoint(43, 57));
    EXPECT_EQ(cv.Font.Angle, 0);
}
