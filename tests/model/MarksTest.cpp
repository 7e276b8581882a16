/*
 * Checks support, hinge and label drawing by having the draw functions write into a recording
 * canvas and then reading back the recorded shapes by kind. Each drawing test makes its own
 * canvas, so indices into the records follow the order of the draw calls. Coordinates are screen
 * pixels, with y growing downward.
 */
#include "model/UltimateMarks.h"
#include "platform/RecordingCanvas.h"

#include <gtest/gtest.h>

using namespace kv6;

namespace {

TEST(MarksTest, SupportBaseLiesSeventeenPixelsBelow) {
    kv::TRecordingCanvas canvas;
    DrawSupport(canvas, 100, 50, 10, 1);
    const auto polys = canvas.RecordsOf(kv::TDrawOp::Polygon);
    ASSERT_EQ(polys.size(), 1u);
    const QPolygon& p = polys[0].Points;
    ASSERT_GE(p.size(), 3);
    EXPECT_EQ(p[0], QPoint(100, 50));
    EXPECT_EQ(p[1], QPoint(90, 67));
    EXPECT_EQ(p[2], QPoint(110, 67));
    EXPECT_EQ(polys[0].Brush.Color, kv::clBlack);
    EXPECT_EQ(canvas.Brush.Style, kv::bsClear);
    DrawSupport(canvas, 0, 0, 10, 0);
    // Index 1, because records pile up on the canvas and the first triangle is still at index 0.
    // The last argument picks the fill: 1 gave black, 0 gives white.
    EXPECT_EQ(canvas.RecordsOf(kv::TDrawOp::Polygon)[1].Brush.Color, kv::clWhite);
}

TEST(MarksTest, HingesOfKindZeroDrawNothing) {
    kv::TRecordingCanvas canvas;
    DrawHinge(canvas, 0, 100, 200, 100, 0, 0, 1, 5, 0);
    DrawHinge(canvas, 0, 100, 200, 100, 0, 0, 1, 5, 1);
    EXPECT_TRUE(canvas.Records().empty());
    // The brush is untouched too, whereas DrawSupport leaves it clear.
    EXPECT_EQ(canvas.Brush.Style, kv::bsSolid);
}

TEST(MarksTest, PlainHingeCirclesSitInsideTheEnds) {
    kv::TRecordingCanvas canvas;
    // Vertical member, start at the lower end (larger y).
    DrawHinge(canvas, 50, 200, 50, 100, 1, 1, 1, 5, 0);
    const auto e = canvas.RecordsOf(kv::TDrawOp::Ellipse);
    ASSERT_EQ(e.size(), 4u); // two circles, two dots
    // The circle centre moves R = 5 inward from (50, 200) to (50, 195), so its box runs from (45,
    // 190) to (55, 200) and touches the member end.
    EXPECT_EQ(e[0].Points[0], QPoint(45, 190));
    EXPECT_EQ(e[0].Points[1], QPoint(55, 200));
    EXPECT_EQ(e[1].Points[0], QPoint(49, 194));
    EXPECT_EQ(e[2].Points[0], QPoint(45, 100));
    EXPECT_EQ(e[0].Brush.Color, kv::clWhite);
}

TEST(MarksTest, ColouredHinges) {
    kv::TRecordingCanvas canvas;
    // Sloped member (0, 0) -> (30, -40): length 50, set-back (3, 4) for R = 5.
    DrawHinge(canvas, 0, 0, 30, -40, 2, 1, 1, 5, 1);
    const auto e = canvas.RecordsOf(kv::TDrawOp::Ellipse);
    const auto r = canvas.RecordsOf(kv::TDrawOp::Rectangle);
    ASSERT_EQ(e.size(), 1u);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(e[0].Brush.Color, kv::clRed);
    EXPECT_EQ(e[0].Points[0], QPoint(3 - 5, -4 - 5));
    EXPECT_EQ(r[0].Brush.Color, kv::clWhite);
    EXPECT_EQ(r[0].Points[0], QPoint(27 - 5, -36 - 5));
}

TEST(MarksTest, RatioAndStepLabels) {
    QString text;
    EXPECT_EQ(RatioNoToStr(2, 12, text, 0.01f), QString());
    EXPECT_EQ(RatioNoToStr(2, 12, text, 1.5f), QStringLiteral("1.50 <12>"));
    // The label comes back both as the result and through the text argument. A ratio of 0.01, a
    // first argument of 1 or a number of 0 gives an empty label.
    EXPECT_EQ(text, QStringLiteral("1.50 <12>"));
    EXPECT_EQ(RatioNoToStr(1, 12, text, 1.5f), QString());
    EXPECT_EQ(RatioNoToStr(2, 0, text, 1.5f), QString());
    EXPECT_EQ(RatioNoToStr(2, 3, text, 123.456f), QStringLiteral("123.46 <3>"));
    EXPECT_EQ(NoToStr(0, text), QString());
    EXPECT_EQ(NoToStr(7, text), QStringLiteral("<7>"));
}

} // namespace
