// The plan view: layout, the whole-plan redraw, columns, nodes, girders and
// walls on the recording canvas, and the view state commands.
#include "MainFormFixture.h"
#include "model/Globals.h"
#include "model/UpdateFloor.h"
#include "platform/RecordingCanvas.h"
#include "support/Fixture.h"
#include "mainwin/EditModes.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QMenu>
#include <QToolButton>
#include <QTreeWidget>

using kv::TDrawOp;
using kv::TDrawRecord;
using kv::TRecordingCanvas;
using kvtest::MainFormTest;

namespace {

// Polygon equality compares points in order, so the expected ends must be given in the direction
// in which the code draws the line. Recorded rectangles and ellipses are also checked with it, as
// their two opposite corners.
QPolygon Seg(int x1, int y1, int x2, int y2) {
    return QPolygon({QPoint(x1, y1), QPoint(x2, y2)});
}

// Lines of one colour and width, in drawing order.
std::vector<QPolygon> LinesOf(const TRecordingCanvas& cv, kv::TColor colour, int width) {
    std::vector<QPolygon> out;
    // Both colour and width have to match, because the same colour serves different things: in the
    // wall colour, width 2 is a solid wall or a steel column and width 1 is a brace or a dotted
    // wall.
    for (const TDrawRecord& r : cv.RecordsOf(TDrawOp::Line))
        if (r.Pen.Color == colour && r.Pen.Width == width) out.push_back(r.Points);
    return out;
}

// Adds one shared preparation step to the recording fixture, whose three canvases stand for the
// plan itself and for the horizontal and vertical axis rulers.
class PlanViewTest : public kvtest::PlanRecordingTest {
protected:
    // Derives the floor, lays it out and clears the recordings.
    void Layout(kv6::TMainForm& f) {
        // The floor data is derived before the scale is computed from it, and the canvases are
        // cleared last, so whatever was recorded up to here stays out of a test's counts. Spans,
        // members and moved nodes therefore have to be set before this call.
        kv6::UpdateFloor();
        f.Drawing().UpdateScale();
        view.Clear();
        horz.Clear();
        vert.Clear();
    }
};

} // namespace

// Fixes the reference layout on which the literal pixels in later tests rest. One span of 5000 mm
// at 50 mm per pixel is 100 pixels, so the X axes fall at 110 and 210.
TEST_F(PlanViewTest, ResetBuildingLayoutAtFullSize) {
    auto& f = StartRecording();
    ASSERT_EQ(kvtest::Of(f).ZoomNum(), 2);
    ASSERT_EQ(kvtest::Of(f).ViewMarginX(), 50);
    f.Drawing().UpdateScale();
    // Despite its name, the value works as millimetres per pixel here: 5000 / 50 gives the 100
    // pixels between neighbouring axes.
    EXPECT_FLOAT_EQ(kvtest::Of(f).CmPerPix(), 50.0f);
    EXPECT_EQ(kvtest::Of(f).ColScale(), 4);
    EXPECT_EQ(kvtest::Of(f).TheView()->width(), 370);
    EXPECT_EQ(kvtest::Of(f).TheView()->height(), 320);
    EXPECT_EQ(kvtest::Of(f).ViewOriginX(), 110);
    EXPECT_EQ(kvtest::Of(f).ViewOriginY(), 210);
    EXPECT_EQ(kvtest::Of(f).AxisPix()[0], 110);
    EXPECT_EQ(kvtest::Of(f).AxisPix()[1], 210);
    // Y axes start at slot 51 of the same array. Screen Y grows downward, so the first Y axis lies
    // at 210 and the second, higher on the plan, at 110.
    EXPECT_EQ(kvtest::Of(f).AxisPix()[51], 210);
    EXPECT_EQ(kvtest::Of(f).AxisPix()[52], 110);
    EXPECT_EQ(kv6::NodeView[1][1][kv6::kLinkPixX], 210);
    EXPECT_EQ(kv6::NodeView[1][1][kv6::kLinkPixY], 110);
    // The text size of the recording canvas: 8 points at 96 dpi.
    EXPECT_EQ(kvtest::Of(f).CharH(), 11);
    EXPECT_EQ(kvtest::Of(f).CharW(), 5);
}

// Pixel spans are cut to whole numbers before they are added, so a long row of bays can be shorter
// than its total length divided by the scale.
TEST_F(PlanViewTest, EachSpanIsTruncatedOnItsOwn) {
    auto& f = StartRecording();
    kvtest::SetSpans({6050, 6050, 6050, 6050, 6050}, {6000});
    kvtest::Of(f).ZoomNum() = 0;
    f.Drawing().UpdateScale();
    // At zoom step 0 the scale is 100 mm per pixel. Each 6050 gives 60.5, cut to 60, and five of
    // them make 300. Dividing the sum, 30250 / 100, would give 302.
    EXPECT_EQ(kvtest::Of(f).AxisPix()[5] - kvtest::Of(f).AxisPix()[0], 300);
    EXPECT_EQ(kvtest::Of(f).AxisPix()[51] - kvtest::Of(f).AxisPix()[52], 60);
    EXPECT_TRUE(kvtest::Of(f).Scale0()->isChecked());
    EXPECT_FALSE(kvtest::Of(f).Scale2()->isChecked());
}

// A node moved outside the grid must still fit into the view, so the layout grows on that side and
// the axes shift instead of the node leaving the margin.
TEST_F(PlanViewTest, MovedNodeWidensTheView) {
    auto& f = StartRecording();
    f.Drawing().UpdateScale();
    const int width = kvtest::Of(f).TheView()->width();
    kvtest::MoveNode(0, 0, -2000, 0);
    f.Drawing().UpdateScale();
    // 2000 mm to the left is 40 pixels at 50 mm per pixel. The origin moves from 110 to 150, and
    // the moved node takes the old left position, 150 - 40 = 110.
    EXPECT_EQ(kvtest::Of(f).TheView()->width(), width + 40);
    EXPECT_EQ(kvtest::Of(f).ViewOriginX(), 150);
    EXPECT_EQ(kv6::NodeView[0][0][kv6::kLinkPixX], 110);
}

TEST_F(PlanViewTest, SingleAxisDirectionDrawsNothing) {
    auto& f = StartRecording();
    kvtest::SetSpans({5000, 5000}, {5000});
    // Overwritten after SetSpans and before Layout, so that both the layout and the redraw meet a
    // plan with no second axis in this direction.
    kv6::JikuKaiNum[1] = 0;
    Layout(f);
    f.Drawing().ReDraw();
    EXPECT_TRUE(view.Records().empty());
    EXPECT_TRUE(horz.Records().empty());
}

// Covers what a redraw puts around the members: grid lines and span lengths on the plan, and axis
// names on the two rulers, where the name itself decides how it is shown.
TEST_F(PlanViewTest, GridSpanTextsAndRulers) {
    auto& f = StartRecording();
    kvtest::SetSpans({6000, 4000}, {5000});
    kvtest::SetAxisName(0, 1, QStringLiteral("-"));
    kvtest::SetAxisName(0, 2, QStringLiteral("*"));
    Layout(f);
    f.Drawing().ReDraw();
    // Three X grid lines, dotted silver, over the whole height.
    int grid = 0;
    for (const TDrawRecord& r : view.RecordsOf(TDrawOp::Line))
        if (r.Pen.Color == kv::clSilver && r.Pen.Style == kv::psDot) ++grid;
    // Two X spans need three axes and one Y span needs two, which makes five dotted lines.
    EXPECT_EQ(grid, 3 + 2);
    const TDrawRecord* span = view.FindText(QStringLiteral("6000"));
    ASSERT_NE(span, nullptr);
    // The four digits are centred by going back two character widths from the middle of the span.
    // With axes at 110 and 230 and a width of 5, the text starts at 170 - 10 = 160, at the top
    // edge of the view.
    EXPECT_EQ(
        span->Points[0],
        QPoint((kvtest::Of(f).AxisPix()[0] + kvtest::Of(f).AxisPix()[1]) / 2 - 2 * kvtest::Of(f).CharW(), 0));
    EXPECT_EQ(span->Font.Color, kv::clGray);
    ASSERT_NE(view.FindText(QStringLiteral("5000")), nullptr);
    // Rulers: "-" has no name, "*" is black on white, others white on black.
    EXPECT_EQ(horz.FindText(QStringLiteral("-")), nullptr);
    const TDrawRecord* x1 = horz.FindText(QStringLiteral("X1"));
    ASSERT_NE(x1, nullptr);
    EXPECT_EQ(x1->Font.Color, kv::clWhite);
    EXPECT_EQ(x1->Brush.Color, kv::clBlack);
    // The ruler starts 25 pixels before the plan, so that offset is added to the axis position.
    // Half a character is 5 / 2 = 2 in integer division, which puts X1 at 25 + 110 - 2 = 133.
    EXPECT_EQ(x1->Points[0], QPoint(25 + kvtest::Of(f).AxisPix()[0] - kvtest::Of(f).CharW() / 2, 4));
    const TDrawRecord* tip = horz.FindText(QStringLiteral("*"));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Font.Color, kv::clBlack);
    EXPECT_EQ(tip->Brush.Color, kv::clWhite);
    const TDrawRecord* y2 = vert.FindText(QStringLiteral("Y2"));
    ASSERT_NE(y2, nullptr);
    // The vertical ruler has no such offset; the name is raised by half the character height, 11 /
    // 2 = 5, to centre it on its axis.
    EXPECT_EQ(y2->Points[0], QPoint(4, kvtest::Of(f).AxisPix()[52] - kvtest::Of(f).CharH() / 2));
}

// The box has a fixed half width of ColScale, whatever the section measures: 600 mm at this scale
// would be 12 pixels wide, but the symbol spans 4 pixels each way, 8 in all.
TEST_F(PlanViewTest, RcColumnIsAFilledBoxOfColScale) {
    auto& f = StartRecording();
    const int c = kvtest::AddColumnSection("C1", 0, 0, 600, 600);
    kvtest::PlaceColumn(1, 1, c);
    kvtest::Of(f).bViewContents()[0] = true;
    Layout(f);
    // The last argument selects the drawing state: 0 draws the column normally, and -1, used in a
    // later test, erases it.
    f.Drawing().DrawColumn(1, 1, 0);
    const int cx = 210, cy = 110;
    const auto rects = view.RecordsOf(TDrawOp::Rectangle);
    ASSERT_EQ(rects.size(), 1u);
    // The white box is drawn as well as the filled polygon, and covers the same square. It is also
    // what remains when a column is erased.
    EXPECT_EQ(rects[0].Points, Seg(cx - 4, cy - 4, cx + 4, cy + 4));
    EXPECT_EQ(rects[0].Brush.Color, kv::clWhite);
    const auto poly = view.RecordsOf(TDrawOp::Polygon);
    ASSERT_EQ(poly.size(), 1u);
    EXPECT_EQ(poly[0].Points, QPolygon({QPoint(cx - 4, cy - 4), QPoint(cx - 4, cy + 4),
                                        QPoint(cx + 4, cy + 4), QPoint(cx + 4, cy - 4)}));
    const kv::TColor wall = kv::ToTColor(kvtest::Of(f).WallColor());
    EXPECT_EQ(poly[0].Pen.Color, wall);
    EXPECT_EQ(poly[0].Brush.Color, wall);
    // The mark at the bottom-right corner.
    const TDrawRecord* mark = view.FindText(QStringLiteral("C1"));
    ASSERT_NE(mark, nullptr);
    // One pixel outside the box corner, ColScale + 1, so the mark does not touch the symbol. The
    // clear brush keeps the text from painting a background over the plan.
    EXPECT_EQ(mark->Points[0], QPoint(cx + 5, cy + 5));
    EXPECT_EQ(mark->Brush.Style, kv::bsClear);
}

// An H section is drawn as three lines of width 2, the web first and then the two flanges. The
// fourth argument of AddColumnSection is the strong axis, and changing it turns the symbol by 90
// degrees.
TEST_F(PlanViewTest, SteelHColumnsDrawTheirWeb) {
    auto& f = StartRecording();
    const int hx = kvtest::AddColumnSection("SC1", 1, 0, 4000, 2000);
    const int hy = kvtest::AddColumnSection("SC2", 1, 1, 4000, 2000);
    kvtest::PlaceColumn(0, 0, hx);
    kvtest::PlaceColumn(1, 0, hy);
    Layout(f);
    f.Drawing().DrawColumn(0, 0, 0);
    const kv::TColor wall = kv::ToTColor(kvtest::Of(f).WallColor());
    auto lines = LinesOf(view, wall, 2);
    ASSERT_EQ(lines.size(), 3u);
    // Strong axis X: horizontal web between the middles of the side edges.
    EXPECT_EQ(lines[0], Seg(106, 210, 114, 210));
    // The left flange, at 110 - 4 = 106, runs over the full height of the box and crosses the end
    // of the web.
    EXPECT_EQ(lines[1], Seg(106, 206, 106, 214));
    // The grid crossing is restored under a steel H.
    EXPECT_FALSE(LinesOf(view, kv::clBtnFace, 1).empty());
    // Without this the three lines of the first column would be counted with those of the second.
    view.Clear();
    f.Drawing().DrawColumn(1, 0, 0);
    lines = LinesOf(view, wall, 2);
    ASSERT_EQ(lines.size(), 3u);
    // With the other strong axis the web stands upright through the node at (210, 210), from 206
    // to 214.
    EXPECT_EQ(lines[0], Seg(210, 206, 210, 214));
}

TEST_F(PlanViewTest, ErasedColumnLeavesTheWhiteBoxAndCrossing) {
    auto& f = StartRecording();
    const int hx = kvtest::AddColumnSection("SC1", 1, 0, 4000, 2000);
    kvtest::PlaceColumn(0, 0, hx);
    kvtest::Of(f).bViewContents()[0] = true;
    Layout(f);
    // State -1 draws no symbol. The two thin lines in the button face colour put back the grid
    // crossing that the white box has covered.
    f.Drawing().DrawColumn(0, 0, -1);
    EXPECT_TRUE(LinesOf(view, kv::ToTColor(kvtest::Of(f).WallColor()), 2).empty());
    EXPECT_EQ(LinesOf(view, kv::clBtnFace, 1).size(), 2u);
    const TDrawRecord* mark = view.FindText(QStringLiteral("SC1"));
    ASSERT_NE(mark, nullptr);
    // The mark is erased by writing the same text again in white, so it is still found among the
    // records; its colour is what tells erasing from drawing.
    EXPECT_EQ(mark->Font.Color, kv::clWhite);
}

// One text is put together from the section mark and the member load, and each part depends on its
// display item. With all items off, no text is drawn at all.
TEST_F(PlanViewTest, ColumnTextsFollowTheDisplayItems) {
    auto& f = StartRecording();
    const int c = kvtest::AddColumnSection("C1", 0, 0, 600, 600);
    const int row = kvtest::PlaceColumn(0, 0, c);
    const int load = kvtest::AddMemberLoad(7, QStringLiteral("機械"), 10);
    // The column stores the index that AddMemberLoad returned, not the load number 7 that appears
    // in the text.
    kv6::ColumnInfo[row][kv6::kColLoad] = static_cast<int16_t>(load);
    kv6::ColumnInfo[row][kv6::kColLoadDir] = 2;
    Layout(f);
    kvtest::Of(f).bViewContents().fill(false);
    f.Drawing().DrawColumn(0, 0, 0);
    EXPECT_TRUE(view.Texts().isEmpty());
    kvtest::Of(f).bViewContents()[0] = kvtest::Of(f).bViewContents()[5] = kvtest::Of(f).bViewContents()[12] =
        true;
    f.Drawing().DrawColumn(0, 0, 0);
    // Direction 2 appears as the upward arrow. The full list can be compared without clearing,
    // because the first call added no text.
    EXPECT_EQ(view.Texts(), QStringList{QStringLiteral("C1<7↑:機械>")});
}

// Girder lines end at the edge of a column box, and at the node itself where there is no column.
// Each end is decided on its own, which the second girder shows.
TEST_F(PlanViewTest, GirderStopsAtTheColumnFaces) {
    auto& f = StartRecording();
    kvtest::SetSpans({6000, 6000}, {5000});
    const int c = kvtest::AddColumnSection("C1", 0, 0, 600, 600);
    const int g = kvtest::AddBeamSection("G1", 0, 400, 700);
    kvtest::PlaceColumn(0, 0, c);
    kvtest::PlaceColumn(1, 0, c);
    kvtest::PlaceGirderX(0, 0, 1, g);
    kvtest::PlaceGirderX(1, 0, 1, g);
    kvtest::PlaceGirderY(2, 0, 1, g);
    kvtest::Of(f).bViewContents()[1] = true;
    Layout(f);
    const kv::TColor beam = kv::ToTColor(kvtest::Of(f).BeamColor());
    const int y0 = kvtest::Of(f).AxisPix()[51];
    f.Drawing().DrawBeam(0, 0, 0, 0);
    f.Drawing().DrawBeam(1, 0, 0, 0);
    // The last argument picks the direction: 0 is the X girder starting at the node and 1 the Y
    // girder.
    f.Drawing().DrawBeam(2, 0, 0, 1);
    const auto lines = LinesOf(view, beam, 2);
    ASSERT_EQ(lines.size(), 3u);
    // Between two columns: set back by ColScale at both ends.
    EXPECT_EQ(lines[0], Seg(kvtest::Of(f).AxisPix()[0] + 4, y0, kvtest::Of(f).AxisPix()[1] - 4, y0));
    // Column at the start only.
    EXPECT_EQ(lines[1], Seg(kvtest::Of(f).AxisPix()[1] + 4, y0, kvtest::Of(f).AxisPix()[2], y0));
    // No columns: node centre to node centre.
    EXPECT_EQ(lines[2],
              Seg(kvtest::Of(f).AxisPix()[2], y0, kvtest::Of(f).AxisPix()[2], kvtest::Of(f).AxisPix()[52]));
    // Marks: above an X girder, turned beside a Y girder.
    const auto texts = view.RecordsOf(TDrawOp::Text);
    ASSERT_EQ(texts.size(), 3u);
    // The two-character mark is centred by one character width, and its top is a text height plus
    // 2 pixels above the line: 210 - 2 - 11 = 197.
    EXPECT_EQ(texts[0].Points[0],
              QPoint((kvtest::Of(f).AxisPix()[0] + kvtest::Of(f).AxisPix()[1]) / 2 - kvtest::Of(f).CharW(),
                     y0 - 2 - kvtest::Of(f).CharH()));
    EXPECT_EQ(texts[0].Font.Angle, 0);
    // Font angles are in tenths of a degree, so 900 is a text reading upward. Its start is
    // therefore one character width below the middle of the girder, where a horizontal text starts
    // to the left.
    EXPECT_EQ(texts[2].Font.Angle, 900);
    EXPECT_EQ(texts[2].Points[0], QPoint(kvtest::Of(f).AxisPix()[2] - 2 - kvtest::Of(f).CharH(),
                                         (y0 + kvtest::Of(f).AxisPix()[52]) / 2 + kvtest::Of(f).CharW()));
    EXPECT_EQ(view.Pen.Width, 1); // left at width 1
}

TEST_F(PlanViewTest, ObliqueGirderMarkIsTurnedAlongIt) {
    auto& f = StartRecording();
    const int g = kvtest::AddBeamSection("G1", 0, 400, 700);
    kvtest::PlaceGirderX(0, 0, 1, g);
    kvtest::MoveNode(1, 0, 0, 5000); // the end rises by one span: 45 degrees
    kvtest::Of(f).bViewContents()[1] = true;
    Layout(f);
    f.Drawing().DrawBeam(0, 0, 0, 0);
    const auto texts = view.RecordsOf(TDrawOp::Text);
    ASSERT_EQ(texts.size(), 1u);
    // On the screen the girder rises to the right: the text turns upward.
    EXPECT_GT(texts[0].Font.Angle, 440);
    EXPECT_LE(texts[0].Font.Angle, 450);
    // The angle must be put back after the mark, or the next text on this canvas would be turned
    // too.
    EXPECT_EQ(view.Font.Angle, 0);
}

// Moving the end node onto the start node leaves the girder no direction or length. The drawing
// skips the line and reports the girder in the message list.
TEST_F(PlanViewTest, ZeroLengthGirderAddsAMessage) {
    auto& f = StartRecording();
    const int g = kvtest::AddBeamSection("G1", 0, 400, 700);
    kvtest::PlaceGirderX(0, 0, 1, g);
    kvtest::MoveNode(1, 0, -5000, 0);
    Layout(f);
    // Cleared after Layout, so that the count below covers just the message that DrawBeam adds.
    kvtest::Of(f).LvMessage()->clear();
    f.Drawing().DrawBeam(0, 0, 0, 0);
    EXPECT_TRUE(LinesOf(view, kv::ToTColor(kvtest::Of(f).BeamColor()), 2).empty());
    ASSERT_EQ(kvtest::Of(f).LvMessage()->topLevelItemCount(), 1);
    EXPECT_EQ(kvtest::Of(f).LvMessage()->topLevelItem(0)->text(0),
              QStringLiteral(" 大梁の長さが 0 になっています"));
}

// Runs one girder through the wall kinds and compares the drawn pieces. A span of 10000 mm is 200
// pixels, so an offset in millimetres divided by 50 gives the pixel distance from the start.
TEST_F(PlanViewTest, WallKindsAndTheirOpenings) {
    auto& f = StartRecording();
    kvtest::SetSpans({10000}, {5000});
    const int g = kvtest::AddBeamSection("G1", 0, 400, 700);
    const int row = kvtest::PlaceGirderX(0, 0, 1, g);
    kvtest::Of(f).bViewContents().fill(false);
    kvtest::Of(f).bViewContents()[4] = true;
    Layout(f);
    const kv::TColor wall = kv::ToTColor(kvtest::Of(f).WallColor());
    const kv::TColor beam = kv::ToTColor(kvtest::Of(f).BeamColor());
    const int x0 = kvtest::Of(f).AxisPix()[0],
              y0 = kvtest::Of(f).AxisPix()[51]; // 110 .. 310 at 50 mm per pixel
    struct Case {
        int kind, off1, w1, off2, w2;
        std::vector<QPolygon> walls;
        std::vector<QPolygon> openings; // drawn in the girder colour over the wall
    };
    // A single opening is a gap in the wall: 2000 and 1000 give 40 to 60. In kind 2 the first
    // opening is a gap too, 20 to 30, while the second, 5000 to 6000, is painted over the wall in
    // the girder colour from 100 to 120. The end wing wall of kind 3 is measured back from the far
    // end, 200 - 50 = 150.
    const std::vector<Case> cases = {
        {0, 0, 0, 0, 0, {Seg(x0, y0, x0 + 200, y0)}, {}},
        {1, 2000, 1000, 0, 0, {Seg(x0, y0, x0 + 40, y0), Seg(x0 + 60, y0, x0 + 200, y0)}, {}},
        {2,
         1000,
         500,
         5000,
         1000,
         {Seg(x0, y0, x0 + 20, y0), Seg(x0 + 30, y0, x0 + 200, y0)},
         {Seg(x0 + 100, y0, x0 + 120, y0)}},
        // Wing walls: 1500 at the start, 2500 at the end.
        {3, 1500, 2500, 0, 0, {Seg(x0, y0, x0 + 30, y0), Seg(x0 + 150, y0, x0 + 200, y0)}, {}},
        // A wall segment of 3000 from 4000.
        {5, 4000, 3000, 0, 0, {Seg(x0 + 80, y0, x0 + 140, y0)}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        kvtest::SetWall(row, c.kind, 150, c.off1, c.w1, c.off2, c.w2);
        view.Clear();
        f.Drawing().DrawBeam(0, 0, 0, 0);
        const auto lines = LinesOf(view, wall, 2);
        EXPECT_EQ(lines, c.walls);
        auto girder = LinesOf(view, beam, 2);
        ASSERT_FALSE(girder.empty());
        // The girder is drawn before its wall, so its own line comes first and the rest are
        // openings. The emptiness check above is needed because erasing from an empty vector is
        // undefined.
        girder.erase(girder.begin()); // the girder line itself
        EXPECT_EQ(girder, c.openings);
    }
    // Kind 4 is one dotted thin line; walls off shows the girder only.
    kvtest::SetWall(row, 4, 150);
    view.Clear();
    f.Drawing().DrawBeam(0, 0, 0, 0);
    auto dotted = LinesOf(view, wall, 1);
    ASSERT_EQ(dotted.size(), 1u);
    EXPECT_EQ(view.RecordsOf(TDrawOp::Line).back().Pen.Style, kv::psDot);
    kvtest::SetWall(row, 1, 150, 2000, 1000);
    // The wall data stays in place and its display item alone is turned off, so neither wall
    // pieces nor openings may appear.
    kvtest::Of(f).bViewContents()[4] = false;
    view.Clear();
    f.Drawing().DrawBeam(0, 0, 0, 0);
    EXPECT_TRUE(LinesOf(view, wall, 2).empty());
    EXPECT_EQ(LinesOf(view, beam, 2).size(), 1u);
}

// Kind 6 takes its openings from a list. The wall is drawn in one piece and each opening is
// painted over it, unlike the gap left by kind 1.
TEST_F(PlanViewTest, MultiOpeningWallAndBraceAndThickness) {
    auto& f = StartRecording();
    kvtest::SetSpans({10000}, {5000});
    const int g = kvtest::AddBeamSection("G1", 0, 400, 700);
    const int row = kvtest::PlaceGirderX(0, 0, 1, g);
    kv6::nWallList3 = 1;
    kv6::WallList3[1].fill(0);
    // Two openings of (A offset, B width, C sill, D height) in mm: the plan
    // draws A..A+B of each and never takes a sill or a height for an opening.
    kv6::WallList3[1][0] = 2;
    kv6::WallList3[1][1] = 1000;
    kv6::WallList3[1][2] = 1000;
    kv6::WallList3[1][3] = 300;
    kv6::WallList3[1][4] = 1500;
    kv6::WallList3[1][5] = 5000;
    kv6::WallList3[1][6] = 2000;
    kv6::WallList3[1][7] = 300;
    kv6::WallList3[1][8] = 1500;
    kvtest::SetWall(row, 6, 180);
    // Links the girder to list entry 1, the one filled above.
    kv6::BeamInfo[row][kv6::kBeamWallOpen] = 1;
    kvtest::SetBrace(row, 1);
    kvtest::Of(f).bViewContents().fill(false);
    kvtest::Of(f).bViewContents()[4] = kvtest::Of(f).bViewContents()[8] = true;
    Layout(f);
    f.Drawing().DrawBeam(0, 0, 0, 0);
    const int x0 = kvtest::Of(f).AxisPix()[0], y0 = kvtest::Of(f).AxisPix()[51];
    const kv::TColor wall = kv::ToTColor(kvtest::Of(f).WallColor());
    EXPECT_EQ(LinesOf(view, wall, 2), std::vector<QPolygon>{Seg(x0, y0, x0 + 200, y0)});
    auto openings = LinesOf(view, kv::ToTColor(kvtest::Of(f).BeamColor()), 2);
    ASSERT_EQ(openings.size(), 3u);
    // The first opening runs from 1000 to 2000 mm, pixels 20 to 40, and the second from 5000 to
    // 7000, pixels 100 to 140. Entry 0 is the girder line.
    EXPECT_EQ(openings[1], Seg(x0 + 20, y0, x0 + 40, y0));
    EXPECT_EQ(openings[2], Seg(x0 + 100, y0, x0 + 140, y0));
    // The brace: thin dotted line in the wall colour.
    const auto brace = LinesOf(view, wall, 1);
    ASSERT_EQ(brace.size(), 1u);
    EXPECT_EQ(brace[0], Seg(x0, y0, x0 + 200, y0));
    const TDrawRecord* thick = view.FindText(QStringLiteral("W180"));
    ASSERT_NE(thick, nullptr);
    // The thickness goes below the line, starting 2 pixels under it, on the side opposite the
    // girder mark.
    EXPECT_EQ(thick->Points[0], QPoint(x0 + 100 - kvtest::Of(f).CharW(), y0 + 2));
}

TEST_F(PlanViewTest, PinMarksOfAGirder) {
    auto& f = StartRecording();
    const int g = kvtest::AddBeamSection("G1", 0, 400, 700);
    const int row = kvtest::PlaceGirderX(0, 0, 1, g);
    // Set for the end of the girder alone, so one circle is expected there and none at the start.
    kv6::BeamInfo[row][kv6::kBeamJointEnd] = 1;
    kvtest::Of(f).bViewContents().fill(false);
    Layout(f);
    f.Drawing().DrawBeam(0, 0, 0, 0);
    EXPECT_TRUE(view.RecordsOf(TDrawOp::Ellipse).empty());
    kvtest::Of(f).bViewContents()[10] = true;
    f.Drawing().DrawBeam(0, 0, 0, 0);
    const auto e = view.RecordsOf(TDrawOp::Ellipse);
    ASSERT_EQ(e.size(), 1u);
    // The circle lies wholly on the girder's side of the node: it is 6 pixels across, ends at the
    // node and is centred on the line. For a node at (210, 210) the box is 204 to 210 by 207 to
    // 213.
    EXPECT_EQ(e[0].Points, Seg(kvtest::Of(f).AxisPix()[1] - 6, kvtest::Of(f).AxisPix()[51] - 3,
                               kvtest::Of(f).AxisPix()[1], kvtest::Of(f).AxisPix()[51] + 3));
}

TEST_F(PlanViewTest, NodeDotsAndSupportMarks) {
    auto& f = StartRecording();
    Layout(f);
    f.Drawing().ReDraw();
    // Member modes: a yellow dot of ColScale at each node without a column.
    int dots = 0;
    for (const TDrawRecord& r : view.RecordsOf(TDrawOp::Ellipse))
        if (r.Brush.Color == kv::clYellow) ++dots;
    // The test places no column, so all four nodes of the single bay get a dot.
    EXPECT_EQ(dots, 4);
    // Support sub-mode on the lowest floor: condition 0 is drawn as a pin.
    kvtest::Of(f).ViewMode() = 3;
    // This is the node sub-mode of the form. The global array kv6::NodeView is a different thing
    // and holds pixel positions and member links.
    kvtest::Of(f).NodeView() = 3;
    view.Clear();
    f.Drawing().DrawNode(0, 0, 0);
    const auto tri = view.RecordsOf(TDrawOp::Polygon);
    ASSERT_EQ(tri.size(), 1u);
    EXPECT_EQ(tri[0].Pen.Color, kv::clGreen);
    // The first point of the triangle lies 5 pixels below the node at (110, 210), so the support
    // hangs under it.
    EXPECT_EQ(tri[0].Points[0], QPoint(110, 215));
    // An invalid node leaves no trace there, and a cross in the state sub-mode.
    kv6::NodeInfo[0][0][kv6::kNodeState] = -1;
    view.Clear();
    f.Drawing().DrawNode(0, 0, 0);
    EXPECT_TRUE(view.Records().empty());
    kvtest::Of(f).NodeView() = 0;
    f.Drawing().DrawNode(0, 0, 0);
    // The cross is two lines of width 2 in the node colour. No clearing is needed before it, since
    // the support sub-mode has just recorded nothing.
    EXPECT_EQ(LinesOf(view, kv::ToTColor(kvtest::Of(f).NodeColor()), 2).size(), 2u);
}

// The zoom step stays within 0 to 7. The menu ticks follow it, and the command that would leave
// the range is disabled.
TEST_F(PlanViewTest, ZoomStepsTicksAndEnabling) {
    auto& f = StartRecording();
    Layout(f);
    kvtest::Of(f).ZoomNum() = 6;
    // The step was written directly, so the scale has to be brought into line with it before
    // ZoomBy moves on from there.
    f.Drawing().UpdateScale();
    f.Modes().SetStat();
    f.Modes().ZoomBy(1);
    EXPECT_EQ(kvtest::Of(f).ZoomNum(), 7);
    EXPECT_FLOAT_EQ(kvtest::Of(f).CmPerPix(), 20.0f);
    EXPECT_TRUE(kvtest::Of(f).Scale7()->isChecked());
    EXPECT_FALSE(kvtest::Of(f).Scale6()->isChecked());
    EXPECT_FALSE(kvtest::Of(f).ZoomIn1()->isEnabled());
    EXPECT_TRUE(kvtest::Of(f).ZoomOut1()->isEnabled());
    view.Clear();
    f.Modes().ZoomBy(1);
    EXPECT_EQ(kvtest::Of(f).ZoomNum(), 7);
    // At the limit the call returns without redrawing, as the empty canvas shows.
    EXPECT_TRUE(view.Records().empty());
    kvtest::Of(f).ZoomNum() = 1;
    f.Drawing().UpdateScale();
    f.Modes().ZoomBy(-1);
    EXPECT_EQ(kvtest::Of(f).ZoomNum(), 0);
    EXPECT_FALSE(kvtest::Of(f).ZoomOut1()->isEnabled());
    EXPECT_TRUE(kvtest::Of(f).ZoomIn1()->isEnabled());
    f.Modes().ZoomBy(-1);
    EXPECT_EQ(kvtest::Of(f).ZoomNum(), 0);
}

// A selection belongs to the mode in which it was made, so ChangeMode has to undo it before the
// plan is drawn for the new mode.
TEST_F(PlanViewTest, ChangeModeEndsTheSelectionAndRedraws) {
    auto& f = StartRecording();
    const int c = kvtest::AddColumnSection("C1", 0, 0, 600, 600);
    kvtest::PlaceColumn(0, 0, c);
    kvtest::PlaceColumn(1, 1, c);
    Layout(f);
    kvtest::Of(f).ViewMode() = 0;
    f.Editing().SelectAllMembers();
    EXPECT_EQ(kvtest::Of(f).SelectCol(), 2);
    // A column link is 1 for a column that is present and 2 while it is selected; ending the
    // selection must bring it back to 1, not to 0.
    EXPECT_EQ(kv6::NodeView[0][0][kv6::kLinkColumn], 2);
    EXPECT_TRUE(kvtest::Of(f).InpData1()->isEnabled());
    EXPECT_TRUE(kvtest::Of(f).SelEnd1()->isEnabled());
    view.Clear();
    // The new mode is written first; ChangeMode then reads it and brings the selection, commands,
    // plan and mode box into line.
    kvtest::Of(f).ViewMode() = 1;
    f.Modes().ChangeMode();
    EXPECT_EQ(kvtest::Of(f).SelectCol(), 0);
    EXPECT_EQ(kv6::NodeView[0][0][kv6::kLinkColumn], 1);
    EXPECT_EQ(kvtest::Of(f).SelectMembX(), -1);
    EXPECT_FALSE(kvtest::Of(f).InpData1()->isEnabled());
    // Cleared (a white fill over the view) and redrawn with the grid.
    const auto fills = view.RecordsOf(TDrawOp::FillRect);
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills[0].Brush.Color, kv::clWhite);
    EXPECT_FALSE(LinesOf(view, kv::clSilver, 1).empty());
    EXPECT_EQ(kvtest::Of(f).CboViewMode()->currentIndex(), 1);
}

TEST_F(PlanViewTest, SelectAllGirdersOnAnEmptyPlanSelectsNothing) {
    auto& f = StartRecording();
    Layout(f);
    kvtest::Of(f).ViewMode() = 1;
    f.Editing().SelectAllMembers();
    EXPECT_EQ(kvtest::Of(f).SelectBeam(), 0);
    EXPECT_FALSE(kvtest::Of(f).InpData1()->isEnabled());
    // Selecting everything depends on the mode alone, while data entry also needs at least one
    // selected member.
    EXPECT_TRUE(kvtest::Of(f).SelAllMemb1()->isEnabled());
}

TEST_F(PlanViewTest, SelectEndRedrawsSelectedGirdersNormally) {
    auto& f = StartRecording();
    const int g = kvtest::AddBeamSection("G1", 0, 400, 700);
    kvtest::PlaceGirderX(0, 0, 1, g);
    Layout(f);
    kvtest::Of(f).ViewMode() = 1;
    f.Editing().SelectAllMembers();
    ASSERT_EQ(kvtest::Of(f).SelectBeam(), 1);
    const auto selected = LinesOf(view, kv::ToTColor(kvtest::Of(f).SelectColor()), 2);
    ASSERT_EQ(selected.size(), 1u);
    view.Clear();
    // Ending the selection redraws the girder in its normal colour and takes its link back to 1,
    // so it remains on the plan as an unselected member.
    f.Editing().SelectEnd(false, 0);
    EXPECT_EQ(kvtest::Of(f).SelectBeam(), 0);
    EXPECT_EQ(kv6::NodeView[0][0][kv6::kLinkOutX], 1);
    EXPECT_EQ(LinesOf(view, kv::ToTColor(kvtest::Of(f).BeamColor()), 2).size(), 1u);
}

TEST_F(PlanViewTest, ModeSwitchesEnableTheMenus) {
    auto& f = StartRecording();
    Layout(f);
    for (int mode = 0; mode <= 5; ++mode) {
        kvtest::Of(f).ViewMode() = mode;
        f.Modes().SetStat();
        SCOPED_TRACE(mode);
        // Modes 0 to 2 are the member modes, and the member menu and the select-all command belong
        // to them.
        EXPECT_EQ(kvtest::Of(f).InpMemb1()->menuAction()->isVisible(), mode <= 2);
        EXPECT_EQ(kvtest::Of(f).InpKai1()->menuAction()->isVisible(), mode != 4);
        EXPECT_EQ(kvtest::Of(f).SelAllMemb1()->isEnabled(), mode <= 2);
    }
    // Checked after the loop, so these two are tested in mode 5, the last one set.
    EXPECT_FALSE(kvtest::Of(f).SBBefore()->isEnabled());
    EXPECT_FALSE(kvtest::Of(f).SBNext()->isEnabled());
}

// The flags say that a calculation exists, but the test supplies no result values. The chosen
// result view 5 then cannot stay, and ChangeMode sets it back to 0.
TEST_F(PlanViewTest, ResultModeWithoutResultsFallsBackToNone) {
    auto& f = StartRecording();
    Layout(f);
    kv6::bRsltCalc = true;
    kv6::nModCalc = 1;
    kvtest::Of(f).RsltView() = 5;
    kvtest::Of(f).ViewMode() = 4;
    f.Modes().ChangeMode();
    EXPECT_EQ(kvtest::Of(f).RsltView(), 0);
}

TEST(PlanGeometry, GetDivPoint) {
    int x = 0, y = 0;
    // Gives the point at a distance along a line whose length is passed in separately. A distance
    // beyond the length stops at the end point: 150 of 100 gives (100, 50), not (150, 75).
    kv6::GetDivPoint(0, 0, 100, 50, 100.0f, 150.0f, x, y);
    EXPECT_EQ(QPoint(x, y), QPoint(100, 50));
    // A distance close to zero gives the start point itself.
    kv6::GetDivPoint(10, 20, 100, 50, 100.0f, 0.05f, x, y);
    EXPECT_EQ(QPoint(x, y), QPoint(10, 20));
    // A quarter of the way gives x = 25 and y = 12.5.
    kv6::GetDivPoint(0, 0, 100, 50, 100.0f, 25.0f, x, y);
    EXPECT_EQ(QPoint(x, y), QPoint(25, 12)); // 12.5 rounds to even
}

// A 3 x 2 bay floor drawn on the screen's image.  With KV_PLAN_PNG set, the
// whole window is saved there as a picture for a person to look at.
TEST_F(MainFormTest, PlanOfASmallBuildingOnTheScreen) {
    auto& f = Start();
    kvtest::SetSpans({6000, 6000, 6000}, {7000, 5000});
    const int c = kvtest::AddColumnSection("C1", 0, 0, 700, 700);
    const int s = kvtest::AddColumnSection("SC1", 1, 0, 4000, 2000);
    const int g = kvtest::AddBeamSection("G1", 0, 400, 700);
    const int g2 = kvtest::AddBeamSection("G2", 0, 350, 600);
    kvtest::PlaceGrid(g, c);
    // Members are reached through the node: its entry holds the row number in the column or girder
    // table. This replaces the section of one column after PlaceGrid has filled the whole floor.
    kv6::ColumnInfo[kv6::NodeInfo[1][1][kv6::kNodeColumn]][kv6::kColSection] = static_cast<int16_t>(s);
    kv6::BeamInfo[kv6::NodeInfo[1][2][kv6::kNodeBeamX]][kv6::kBeamSection] = static_cast<int16_t>(g2);
    kvtest::SetWall(kv6::NodeInfo[0][0][kv6::kNodeBeamX], 1, 180, 2000, 1800);
    kvtest::SetWall(kv6::NodeInfo[0][0][kv6::kNodeBeamY], 0, 150);
    kvtest::SetBrace(kv6::NodeInfo[3][0][kv6::kNodeBeamY], 1);
    kvtest::SaveFloor(0);
    kv6::UpdateFloor();
    kvtest::Of(f).bViewContents().fill(false);
    for (int i : {0, 1, 4, 8, 10}) kvtest::Of(f).bViewContents()[i] = true;
    f.Drawing().UpdateScale();
    f.resize(1200, 800);
    f.show();
    // Lets the window take its new size and paint before the plan is laid out and drawn again
    // below.
    QApplication::processEvents();
    kvtest::Of(f).bReDraw() = true;
    f.Drawing().UpdateScale();
    f.Modes().TheClear();
    f.Drawing().ReDraw();
    QApplication::processEvents();
    EXPECT_EQ(kvtest::Of(f).LvMessage()->topLevelItemCount(), 0);
    const QImage& image = kvtest::Of(f).TheView()->Image();
    // The column at X2/Y2 and the girder line between X1 and X2 on Y1.
    EXPECT_NE(image.pixel(kvtest::Of(f).AxisPix()[1], kvtest::Of(f).AxisPix()[52]), qRgb(255, 255, 255));
    // 20 pixels are 1000 mm at 50 mm per pixel. The opening in this wall begins at 2000 mm, so the
    // point lies on solid wall. The next check takes the middle of a bay without a wall, where the
    // girder colour shows.
    EXPECT_EQ(QColor(image.pixel(kvtest::Of(f).AxisPix()[0] + 20, kvtest::Of(f).AxisPix()[51])),
              kvtest::Of(f).WallColor());
    EXPECT_EQ(QColor(image.pixel((kvtest::Of(f).AxisPix()[1] + kvtest::Of(f).AxisPix()[2]) / 2,
                                 kvtest::Of(f).AxisPix()[51])),
              kvtest::Of(f).BeamColor());
    const QByteArray out = qgetenv("KV_PLAN_PNG");
    if (!out.isEmpty()) f.grab().save(QString::fromLocal8Bit(out));
}
