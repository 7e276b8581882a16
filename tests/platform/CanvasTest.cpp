/*
 * Checks that a canvas which records drawing calls, instead of painting, keeps enough to test
 * drawing code against. Each test sets the pen, brush, font or clip on a fresh canvas, draws, then
 * reads the records back in call order. A record holds the state as it was at the call, so later
 * changes to the canvas must not show in it. The remaining tests pin the text measuring rule, the
 * point to pixel conversion and the byte order of colour values.
 */
#include "platform/RecordingCanvas.h"

#include <QColor>
#include <gtest/gtest.h>

namespace {

using namespace kv;

// --- recording canvas ---

TEST(RecordingCanvas, RecordsARotatedText) {
    TRecordingCanvas c;
    c.Font.Name = QStringLiteral("ＭＳ 明朝");
    c.Font.Height = -12;
    c.Font.Angle = 900;
    c.Brush.Style = bsClear;
    c.TextOut(40, 120, QStringLiteral("X1通り"));
    c.Font.Angle = 0; // changes after the call do not alter the record

    ASSERT_EQ(c.Records().size(), 1u);
    const TDrawRecord& r = c.Records()[0];
    EXPECT_EQ(r.Op, TDrawOp::Text);
    EXPECT_EQ(r.Text, QStringLiteral("X1通り"));
    EXPECT_EQ(r.Points, QPolygon({QPoint(40, 120)}));
    EXPECT_EQ(r.Font.Angle, 900);
    EXPECT_EQ(r.Font.Name, QStringLiteral("ＭＳ 明朝"));
    EXPECT_EQ(r.Brush.Style, bsClear);
    // Compares addresses: the search must return the stored record itself, not an equal copy.
    EXPECT_EQ(c.FindText(QStringLiteral("X1通り")), &r);
}

TEST(RecordingCanvas, RecordsADottedLineFromThePenPosition) {
    TRecordingCanvas c;
    c.Pen.Style = psDot;
    c.Pen.Color = clSilver;
    c.MoveTo(10, 0);
    c.LineTo(10, 300);
    c.Pen.Style = psSolid;
    // No MoveTo comes before this, so the line must start at (10, 300), where the previous one
    // ended.
    c.LineTo(50, 300);

    const auto lines = c.RecordsOf(TDrawOp::Line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Points, QPolygon({QPoint(10, 0), QPoint(10, 300)}));
    EXPECT_EQ(lines[0].Pen.Style, psDot);
    EXPECT_EQ(lines[0].Pen.Color, clSilver);
    EXPECT_EQ(lines[1].Points, QPolygon({QPoint(10, 300), QPoint(50, 300)}));
    EXPECT_EQ(lines[1].Pen.Style, psSolid);
    EXPECT_EQ(c.PenPos(), QPoint(50, 300));
}

TEST(RecordingCanvas, RecordsFiguresWithTheirStateAndClipping) {
    TRecordingCanvas c;
    c.Brush.Color = clYellow;
    c.Ellipse(5, 5, 15, 15);
    c.SetClipRect(0, 0, 100, 50);
    c.Pen.Mode = pmNotXor;
    c.Brush.Style = bsClear;
    c.Rectangle(1, 2, 30, 40);
    c.ClearClipRect();
    c.Arc(0, 0, 10, 10, 10, 5, 5, 0);
    c.Polygon({QPoint(0, 0), QPoint(-6, 6), QPoint(6, 6)});

    const auto& r = c.Records();
    // Four figures give four records; setting and clearing the clip add none.
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].Op, TDrawOp::Ellipse);
    EXPECT_EQ(r[0].Brush.Color, clYellow);
    EXPECT_FALSE(r[0].Clipped);
    EXPECT_EQ(r[1].Op, TDrawOp::Rectangle);
    EXPECT_EQ(r[1].Points, QPolygon({QPoint(1, 2), QPoint(30, 40)}));
    EXPECT_EQ(r[1].Pen.Mode, pmNotXor);
    EXPECT_TRUE(r[1].Clipped);
    EXPECT_EQ(r[1].Clip, QRect(0, 0, 100, 50));
    EXPECT_EQ(r[2].Op, TDrawOp::Arc);
    // The eight coordinates of the arc call are kept as four points.
    EXPECT_EQ(r[2].Points.size(), 4);
    EXPECT_FALSE(r[2].Clipped);
    EXPECT_EQ(r[3].Points.size(), 3);
}

// A character is half the absolute height wide, or the full height for the Japanese ones, and
// halves are dropped only after summing: "123" at -11 is 33 / 2 = 16, not 3 * 5 = 15. Height 0
// measures as 11, and empty text still has a cell height.
TEST(RecordingCanvas, TextMetricsFollowTheFixedRule) {
    TRecordingCanvas c;
    struct Case {
        int height;
        QString text;
        int width;
        int cellHeight;
    } cases[] = {
        {-12, QStringLiteral("0"), 6, 12},    {-12, QStringLiteral("柱梁"), 24, 12},
        {16, QStringLiteral("AB柱"), 32, 16}, {-11, QStringLiteral("123"), 16, 11},
        {0, QStringLiteral("AB"), 11, 11},    {-12, QString(), 0, 12},
    };
    for (const Case& k : cases) {
        c.Font.Height = k.height;
        EXPECT_EQ(c.TextWidth(k.text), k.width) << k.text.toStdString();
        EXPECT_EQ(c.TextHeight(k.text), k.cellHeight);
    }
}

// Height is -(points * dpi / 72) in whole pixels: 9 * 96 / 72 = 12, and 10 * 600 / 72 = 83.3 gives
// 83.
TEST(RecordingCanvas, FontSizeInPointsFollowsTheResolution) {
    TRecordingCanvas screen(100, 100, 96);
    screen.SetFontSize(9);
    EXPECT_EQ(screen.Font.Height, -12);
    TRecordingCanvas printer(100, 100, 600);
    printer.SetFontSize(10);
    EXPECT_EQ(printer.Font.Height, -83);
}

// --- colours ---

TEST(Canvas, ColoursAreBlueGreenRed) {
    // Red is the low byte: 0x3C14DC splits into blue 3C, green 14 and red DC.
    EXPECT_EQ(ToQColor(0x3C14DC), QColor(0xDC, 0x14, 0x3C));
    EXPECT_EQ(ToQColor(clRed), QColor(Qt::red));
    EXPECT_EQ(ToQColor(clNavy), QColor(0, 0, 0x80));
    EXPECT_EQ(ToTColor(QColor(0x80, 0, 0x80)), clPurple);
    EXPECT_EQ(RGBColor(0xC0, 0xC0, 0xC0), clSilver);
}

} // namespace
