// The plan's floor framings on the recording canvas: slab panels and their
// labels, sub-beams with marks, loads and walls, the dropping of patterns
// that no longer fit, cantilever slabs and walls on slabs.
#include "MainFormFixture.h"
#include "model/Globals.h"
#include "model/ResultReaders.h"
#include "model/UpdateFloor.h"
#include "platform/RecordingCanvas.h"
#include "support/Fixture.h"

#include <QTreeWidget>
#include <cmath>

using kv::TDrawOp;
using kv::TDrawRecord;
using kv::TRecordingCanvas;
using kvtest::MainFormTest;

namespace {

// Draws floor framings through a real main form onto a recording canvas and checks both the
// recorded shapes and what drawing does to the model. Each test fills the shared kv6 tables, lets
// Layout derive spans and scale, then calls ReDraw for the plan, or DrawSubFrame or DrawZWall for
// one item. Drawing is not read-only: it can release a pattern or clear a mark, so the order of
// edits, Layout and drawing matters. Expected pixels follow from 50 mm a pixel, with 6000 mm
// giving 120, and from screen y growing downwards while model Y grows upwards.
class PlanFramingTest : public kvtest::PlanRecordingTest {
protected:
    // Hides the base version and must run before Outline, which places the girder section
    // registered here. Turning every view content off means a test sees only the labels and walls
    // it switches on itself.
    kv6::TMainForm& StartRecording() {
        auto& f = PlanRecordingTest::StartRecording();
        kvtest::Of(f).ViewMode() = 2;
        kvtest::Of(f).bViewContents().fill(false);
        girder = kvtest::AddBeamSection(QStringLiteral("G1"), 0, 400, 700);
        return f;
    }
    // Girders round the span of axes (0..nx, 0..ny), one girder a side.
    void Outline(int nx, int ny) {
        // Only the outer sides get girders, so with nx = 2 the inner axis carries none and the
        // area stays one span.
        kvtest::PlaceGirderX(0, 0, nx, girder);
        kvtest::PlaceGirderX(0, ny, nx, girder);
        kvtest::PlaceGirderY(0, 0, ny, girder);
        kvtest::PlaceGirderY(nx, 0, ny, girder);
    }
    // Call it after the model is filled and before drawing. Derive comes before UpdateScale and so
    // before any drawing that uses the pixel positions; clearing last leaves only the later
    // drawing's records for the assertions.
    void Layout(kv6::TMainForm& f) {
        kvtest::Derive();
        f.Drawing().UpdateScale();
        view.Clear();
    }
    // The pattern in slot 0 at the span's lower-left point (0, 0).
    kv::SubFrame& Pattern(int nX = 0, int nY = 0) {
        // Slot 0 is fixed here, so a second call would overwrite the same pattern. The reference
        // goes straight into SlabInfo, and edits through it reach the next drawing.
        kvtest::PutPattern(0, 0, 0, nX, nY);
        return kv6::SlabInfo[0];
    }
    // s and e are division points counted along X first, from the lower left. With one division in
    // X a row has three points, so 1 to 4 is the vertical line through the middle. Entries from 3
    // on, for wall and load, are left alone.
    static void SubBeam(kv::SubFrame& p, int b, int s, int e, int mark = 0) {
        p.Beam[b][0] = static_cast<int16_t>(s);
        p.Beam[b][1] = static_cast<int16_t>(e);
        p.Beam[b][2] = static_cast<int16_t>(mark);
    }
    // Polygons filled in one colour, in drawing order.
    std::vector<QPolygon> FilledIn(kv::TColor colour) const {
        std::vector<QPolygon> out;
        // Colour alone is not enough: a polygon with a non-solid brush could carry the same colour
        // without being a fill.
        for (const TDrawRecord& r : view.RecordsOf(TDrawOp::Polygon))
            if (r.Brush.Color == colour && r.Brush.Style == kv::bsSolid) out.push_back(r.Points);
        return out;
    }
    std::vector<QPolygon> LinesIn(kv::TColor colour) const {
        std::vector<QPolygon> out;
        for (const TDrawRecord& r : view.RecordsOf(TDrawOp::Line))
            if (r.Pen.Color == colour) out.push_back(r.Points);
        return out;
    }
    int girder = 0;
};

// Polygons compare point by point in order, so the ends must be given in drawing direction: a
// sub-beam from point 1 to 4 starts at the bottom.
QPolygon Seg(int x1, int y1, int x2, int y2) {
    return QPolygon({QPoint(x1, y1), QPoint(x2, y2)});
}

} // namespace

TEST_F(PlanFramingTest, ReshapedSpanDropsItsPatternAtTheFirstRedraw) {
    auto& f = StartRecording();
    kvtest::SetSpans({6000}, {5000});
    Outline(1, 1);
    kv::SubFrame& p = Pattern();
    // Lengths 2000 + 2000 fit 6000 but not 4000.
    p.Data[0] = 1;
    p.Data[2] = 2;
    // Data[2] says how many of the lengths from Data[4] on are used. Their sum must stay below the
    // span: 4000 leaves 2000 of 6000, but nothing of 4000.
    p.Data[4] = p.Data[5] = 2000;
    p.Slab[0] = 0;
    kv6::SlabName = QStringList{QStringLiteral("S1;0")};
    Layout(f);
    ASSERT_EQ(kv6::nSpanSlab, 1);
    f.Drawing().ReDraw();
    EXPECT_EQ(kv6::nSpanSlab, 1);
    EXPECT_EQ(kv6::NodeInfo[0][0][kv6::kNodeSlab], 0);

    // Spans count from 1 in SpanLen, so this is the first X span. Layout alone still counts one
    // patterned span afterwards; it is ReDraw that tests the lengths and drops the pattern.
    kv6::SpanLen[0][1] = 4000;
    Layout(f);
    ASSERT_EQ(kv6::nSpanSlab, 1);
    f.Drawing().ReDraw();
    EXPECT_EQ(kv6::nSpanSlab, 0);
    EXPECT_EQ(kv6::NodeInfo[0][0][kv6::kNodeSlab], -1);
    EXPECT_EQ(kv6::SlabInfo[0].Data[23], -1);
    // The drop counts as one change to the member data. The repeated ReDraw must leave this at 1,
    // otherwise merely repainting would keep marking the model as modified.
    EXPECT_EQ(kv6::nModMemb, 1);
    EXPECT_TRUE(FilledIn(kv::ToTColor(kvtest::Of(f).SlabColor())).empty());
    // Dropped once only.
    f.Drawing().ReDraw();
    EXPECT_EQ(kv6::nSpanSlab, 0);
    EXPECT_EQ(kv6::nModMemb, 1);
}

TEST_F(PlanFramingTest, SingleUnmarkedPanelWithoutSubBeamsDisappears) {
    auto& f = StartRecording();
    kvtest::SetSpans({6000}, {5000});
    Outline(1, 1);
    // The pattern gets divisions but no slab mark and no sub-beam, so there is nothing in it to
    // show. ReDraw then releases the span and, as no other span uses it, the slot too.
    Pattern(1, 1);
    Layout(f);
    f.Drawing().ReDraw();
    EXPECT_EQ(kv6::NodeInfo[0][0][kv6::kNodeSlab], -1);
    EXPECT_EQ(kv6::nSpanSlab, 0);
    EXPECT_EQ(kv6::SlabInfo[0].Data[23], -1);
    EXPECT_TRUE(FilledIn(kv::ToTColor(kvtest::Of(f).SlabColor())).empty());
}

TEST_F(PlanFramingTest, SharedPatternStaysForTheOtherSpan) {
    auto& f = StartRecording();
    kvtest::SetSpans({6000, 6000}, {5000});
    kvtest::PlaceGrid(girder, -1);
    kv::SubFrame& p = Pattern();
    p.Data[0] = 1;
    p.Data[2] = 1;
    p.Data[4] = 5000;
    SubBeam(p, 0, 1, 4);
    kv6::SubBeamName = QStringList{QStringLiteral("B1;0")};
    // Both spans now point to slot 0. nSpanSlab counts spans that carry a pattern, not slots, so
    // it starts at 2 and falls to 1 when the first span lets go.
    kv6::NodeInfo[1][0][kv6::kNodeSlab] = 0;
    kv6::SpanLen[0][1] = 4000; // the first span no longer takes 5000
    Layout(f);
    ASSERT_EQ(kv6::nSpanSlab, 2);
    f.Drawing().ReDraw();
    EXPECT_EQ(kv6::NodeInfo[0][0][kv6::kNodeSlab], -1);
    EXPECT_EQ(kv6::NodeInfo[1][0][kv6::kNodeSlab], 0);
    EXPECT_EQ(kv6::nSpanSlab, 1);
    // The slot and its first sub-beam are kept for the span that uses it.
    EXPECT_EQ(kv6::SlabInfo[0].Data[23], 0);
    EXPECT_EQ(kv6::SlabInfo[0].Beam[0][2], 0);
}

TEST_F(PlanFramingTest, BentSpanIsColouredWholeAndItsUnmarkedPanelsWhite) {
    auto& f = StartRecording();
    kvtest::SetSpans({3000, 3000}, {5000});
    Outline(2, 1);
    // Moves the bottom middle node 300 mm down, which is 6 pixels and appears as oy + 6. No girder
    // stands on the middle axis, so the span still runs from axis 0 to axis 2 as one.
    kvtest::MoveNode(1, 0, 0, -300);
    kv::SubFrame& p = Pattern(1, 0);
    SubBeam(p, 0, 1, 4);
    p.Slab[0] = 0;
    kv6::SlabName = QStringList{QStringLiteral("S1;0")};
    kv6::SubBeamName = QStringList{QStringLiteral("B1;0")};
    Layout(f);
    ASSERT_EQ(kv6::SpanList[0][0], 0);
    ASSERT_EQ(kv6::SpanList[0][1], 2);
    f.Drawing().DrawSubFrame(0, 0);

    const int ox = kvtest::Of(f).ViewOriginX(), oy = kvtest::Of(f).ViewOriginY();
    auto node = [](int ix, int iy) {
        return QPoint(kv6::NodeView[ix][iy][kv6::kLinkPixX], kv6::NodeView[ix][iy][kv6::kLinkPixY]);
    };
    const auto slab = FilledIn(kv::ToTColor(kvtest::Of(f).SlabColor()));
    // One fill covers the whole span. The left panel, marked 0, gets no polygon of its own and
    // simply shows this fill; unmarked panels are painted over afterwards.
    ASSERT_EQ(slab.size(), 1u);
    // Through every node of the sides, the unmoved top one too.
    EXPECT_EQ(slab[0], QPolygon({node(0, 0), node(1, 0), node(2, 0), node(2, 1), node(1, 1), node(0, 1)}));
    EXPECT_EQ(node(1, 0), QPoint(ox + 60, oy + 6));
    // The right panel (points 1, 2, 5, 4) is unmarked: white over the fill.
    // Its first corner is the bottom division point bent onto the node.
    const auto white = FilledIn(kv::clWhite);
    ASSERT_EQ(white.size(), 1u);
    EXPECT_EQ(white[0], QPolygon({QPoint(ox + 60, oy + 6), QPoint(ox + 120, oy), QPoint(ox + 120, oy - 100),
                                  QPoint(ox + 60, oy - 100)}));
    // The sub-beam runs from the moved node up to the top.
    const auto beams = LinesIn(kv::ToTColor(kvtest::Of(f).SubBeamColor()));
    ASSERT_EQ(beams.size(), 1u);
    EXPECT_EQ(beams[0], Seg(ox + 60, oy + 6, ox + 60, oy - 100));
}

TEST_F(PlanFramingTest, SlabLabelIsCentredOnItsPanel) {
    auto& f = StartRecording();
    kvtest::SetSpans({6000}, {5000});
    Outline(1, 1);
    kv::SubFrame& p = Pattern();
    p.Slab[0] = 0;
    // The part before the semicolon is the name and is trimmed for the label; the number after it
    // picks the SlabList row that supplies direction and room. The room's trailing blank is
    // dropped too.
    kv6::SlabName = QStringList{QStringLiteral(" S1 ;0")};
    kv6::SlabList[0].Mark = {0, -1, -1};
    // XY = 1 is what yields the "(X)" in the expected label.
    kv6::SlabList[0].XY = 1;
    kv6::SlabList[0].Room = QStringLiteral("居室 ");
    kvtest::Of(f).bViewContents()[2] = kvtest::Of(f).bViewContents()[6] = kvtest::Of(f).bViewContents()[7] =
        true;
    Layout(f);
    f.Drawing().DrawSubFrame(0, 0);
    const int ox = kvtest::Of(f).ViewOriginX(), oy = kvtest::Of(f).ViewOriginY();
    const auto slab = FilledIn(kv::ToTColor(kvtest::Of(f).SlabColor()));
    ASSERT_EQ(slab.size(), 1u);
    EXPECT_EQ(slab[0], QPolygon({QPoint(ox, oy), QPoint(ox + 120, oy), QPoint(ox + 120, oy - 100),
                                 QPoint(ox, oy - 100)}));
    const TDrawRecord* label = view.FindText(QStringLiteral("S1(X)(居室)"));
    ASSERT_NE(label, nullptr);
    // Centre (ox + 60, oy - 50); "S1(X)(" 6 + two full-width 4 + ")" 1 = 11
    // half-width places: half width 5 x CharW.
    EXPECT_EQ(label->Points[0],
              QPoint(ox + 60 - 5 * kvtest::Of(f).CharW(), oy - 50 - kvtest::Of(f).CharH() / 2));
    EXPECT_EQ(label->Font.Color, kv::clBlack);
    EXPECT_EQ(label->Brush.Style, kv::bsClear);

    // Without direction and room: the name alone, one character width left.
    view.Clear();
    kvtest::Of(f).bViewContents()[6] = kvtest::Of(f).bViewContents()[7] = false;
    f.Drawing().DrawSubFrame(0, 0);
    label = view.FindText(QStringLiteral("S1"));
    ASSERT_NE(label, nullptr);
    // Two half-width places halve to one CharW. The anchor is the text's top left, hence the extra
    // half CharH upwards.
    EXPECT_EQ(label->Points[0], QPoint(ox + 60 - kvtest::Of(f).CharW(), oy - 50 - kvtest::Of(f).CharH() / 2));
}

TEST_F(PlanFramingTest, SlabMarkBeyondTheNamesIsCleared) {
    auto& f = StartRecording();
    kvtest::SetSpans({6000}, {5000});
    Outline(1, 1);
    kv::SubFrame& p = Pattern(1, 0);
    SubBeam(p, 0, 1, 4);
    kv6::SubBeamName = QStringList{QStringLiteral("B1;0")};
    // Only one name exists, so mark 5 is out of range. Drawing writes -1 back into the pattern and
    // leaves the panel unfilled; the sub-beam keeps the pattern itself in use.
    p.Slab[0] = 5;
    kv6::SlabName = QStringList{QStringLiteral("S1;0")};
    kvtest::Of(f).bViewContents()[2] = true;
    Layout(f);
    f.Drawing().DrawSubFrame(0, 0);
    EXPECT_EQ(kv6::SlabInfo[0].Slab[0], -1);
    EXPECT_TRUE(FilledIn(kv::ToTColor(kvtest::Of(f).SlabColor())).empty());
    EXPECT_EQ(view.FindText(QStringLiteral("S1")), nullptr);
}

TEST_F(PlanFramingTest, SubBeamMarkLoadAndWallThickness) {
    auto& f = StartRecording();
    kvtest::SetSpans({6000}, {5000});
    Outline(1, 1);
    kv::SubFrame& p = Pattern(1, 0);
    SubBeam(p, 0, 1, 4);
    // Value 2 puts the wall on the full sub-beam, so entries 6 and 7 need no values. Value 1, used
    // in the part wall tests, reads them as start and length.
    p.Beam[0][3] = 2;
    p.Beam[0][4] = 150;
    // Holds the row returned for the load, not its number. The label shows the number and name
    // found in that row, giving "<3:設備>".
    p.Beam[0][8] = static_cast<int16_t>(kvtest::AddMemberLoad(3, QStringLiteral("設備"), 10));
    kv6::SubBeamName = QStringList{QStringLiteral("B1 ;0")};
    kvtest::Of(f).bViewContents()[3] = kvtest::Of(f).bViewContents()[4] = kvtest::Of(f).bViewContents()[5] =
        kvtest::Of(f).bViewContents()[8] = true;
    kvtest::Of(f).bViewContents()[12] = true;
    Layout(f);
    f.Drawing().DrawSubFrame(0, 0);
    const int ox = kvtest::Of(f).ViewOriginX(), oy = kvtest::Of(f).ViewOriginY();
    const int x = ox + 60, mid = oy - 50;
    const auto beams = LinesIn(kv::ToTColor(kvtest::Of(f).SubBeamColor()));
    ASSERT_EQ(beams.size(), 1u);
    EXPECT_EQ(beams[0], Seg(x, oy, x, oy - 100));
    EXPECT_EQ(LinesIn(kv::ToTColor(kvtest::Of(f).WallColor())),
              std::vector<QPolygon>{Seg(x, oy, x, oy - 100)});
    const TDrawRecord* mark = view.FindText(QStringLiteral("B1<3:設備>"));
    ASSERT_NE(mark, nullptr);
    // Angles are in tenths of a degree, so 900 turns the text upright along the sub-beam.
    EXPECT_EQ(mark->Font.Angle, 900);
    // The mark stands left of the line and the thickness right of it, each 2 pixels clear. Both
    // start one CharW below the middle whatever their length.
    EXPECT_EQ(mark->Points[0], QPoint(x - kvtest::Of(f).CharH() - 2, mid + kvtest::Of(f).CharW()));
    const TDrawRecord* thick = view.FindText(QStringLiteral("W150"));
    ASSERT_NE(thick, nullptr);
    EXPECT_EQ(thick->Font.Angle, 900);
    EXPECT_EQ(thick->Points[0], QPoint(x + 2, mid + kvtest::Of(f).CharW()));
    // The canvas font must be turned back, or later horizontal texts would come out upright.
    EXPECT_EQ(view.Font.Angle, 0);
}

TEST_F(PlanFramingTest, SubBeamMarkBeyondTheNamesGoesToTheMessageList) {
    auto& f = StartRecording();
    kvtest::SetSpans({6000}, {5000});
    Outline(1, 1);
    kv::SubFrame& p = Pattern(1, 0);
    SubBeam(p, 0, 1, 4, 3);
    kv6::SubBeamName = QStringList{QStringLiteral("B1;0")};
    kvtest::Of(f).bViewContents()[3] = true;
    Layout(f);
    // Cleared after Layout so that the single item expected below can only come from DrawSubFrame.
    kvtest::Of(f).LvMessage()->clear();
    f.Drawing().DrawSubFrame(0, 0);
    ASSERT_EQ(kvtest::Of(f).LvMessage()->topLevelItemCount(), 1);
    EXPECT_EQ(kvtest::Of(f).LvMessage()->topLevelItem(0)->text(0).trimmed(),
              QStringLiteral("小梁符号に誤りがあります"));
    EXPECT_EQ(kvtest::Of(f).LvMessage()->topLevelItem(0)->data(0, Qt::UserRole).toInt(), 5);
    EXPECT_TRUE(view.Texts().isEmpty());
}

TEST_F(PlanFramingTest, SubBeamOffTheGridIsNotDrawn) {
    auto& f = StartRecording();
    kvtest::SetSpans({6000}, {5000});
    Outline(1, 1);
    kv::SubFrame& p = Pattern(1, 1);
    SubBeam(p, 0, 1, 5); // neither one row nor one column
    // One division each way gives three by three points, numbered 0 to 8. Point 99 lies past the
    // last one, while 1 and 5 above are valid points on an oblique line; neither sub-beam may be
    // drawn.
    SubBeam(p, 1, 4, 99);
    kv6::SubBeamName = QStringList{QStringLiteral("B1;0")};
    Layout(f);
    f.Drawing().DrawSubFrame(0, 0);
    EXPECT_TRUE(LinesIn(kv::ToTColor(kvtest::Of(f).SubBeamColor())).empty());
    // Its sub-beams keep the pattern from being dropped.
    EXPECT_EQ(kv6::NodeInfo[0][0][kv6::kNodeSlab], 0);
}

TEST_F(PlanFramingTest, WallOnSubBeamInTheResultsDisplay) {
    auto& f = StartRecording();
    kvtest::SetSpans({6000}, {5000});
    Outline(1, 1);
    kv::SubFrame& p = Pattern(1, 0);
    SubBeam(p, 0, 1, 4);
    // Part wall: 2000 mm from 1000 mm up the 5000 mm sub-beam, 150 mm thick.
    p.Beam[0][3] = 1;
    p.Beam[0][4] = 150;
    p.Beam[0][6] = 1000;
    p.Beam[0][7] = 2000;
    kv6::SubBeamName = QStringList{QStringLiteral("B1;0")};
    // The factors are for walls along X and along Y. They differ so that a mix-up shows: this Y
    // wall would give 150.0 instead of 600.0 with the X factor.
    kv6::ZWallFactor = {0.5f, 2.0f};
    kvtest::Of(f).ViewMode() = 4;
    // In this display 4 selects the wall quantity and 8 the stiffness. The view contents are still
    // off, yet sub-beam, wall and value are drawn, so those switches do not govern the results.
    kvtest::Of(f).RsltView() = 4;
    Layout(f);
    f.Drawing().DrawSubFrame(0, 0);
    const int ox = kvtest::Of(f).ViewOriginX(), oy = kvtest::Of(f).ViewOriginY(), x = ox + 60;
    // The sub-beam itself turns white here, so it has to be looked up by that colour and not by
    // SubBeamColor.
    EXPECT_EQ(LinesIn(kv::clWhite), std::vector<QPolygon>{Seg(x, oy, x, oy - 100)});
    // 100 pixels of sub-beam: the wall from 0.2 to 0.6 of it.
    EXPECT_EQ(LinesIn(kv::ToTColor(kvtest::Of(f).WallColor())),
              std::vector<QPolygon>{Seg(x, oy - 20, x, oy - 60)});
    // 2000 mm x 150 mm = 3000 cm2.
    EXPECT_EQ(view.Texts(), QStringList{QStringLiteral("(3000)")});
    // Stiffness of a Y wall: 0.1 x vy x 3000 = 600.0.
    view.Clear();
    kvtest::Of(f).RsltView() = 8;
    f.Drawing().DrawSubFrame(0, 0);
    EXPECT_EQ(view.Texts(), QStringList{QStringLiteral("(600.0)")});
    // No panels are drawn in the results display.
    EXPECT_TRUE(FilledIn(kv::ToTColor(kvtest::Of(f).SlabColor())).empty());
}

TEST_F(PlanFramingTest, WallBeyondItsSubBeamIsNotDrawn) {
    auto& f = StartRecording();
    kvtest::SetSpans({6000}, {5000});
    Outline(1, 1);
    kv::SubFrame& p = Pattern(1, 0);
    SubBeam(p, 0, 1, 4);
    p.Beam[0][3] = 1;
    p.Beam[0][4] = 150;
    p.Beam[0][6] = 6000; // starts past the 5000 mm sub-beam
    p.Beam[0][7] = 1000;
    kv6::SubBeamName = QStringList{QStringLiteral("B1;0")};
    kvtest::Of(f).bViewContents()[4] = true;
    Layout(f);
    f.Drawing().DrawSubFrame(0, 0);
    EXPECT_TRUE(LinesIn(kv::ToTColor(kvtest::Of(f).WallColor())).empty());
    // A wall that runs past the end stops there.
    view.Clear();
    // No new Layout is needed, since the wall entries are read when drawing. 4000 + 2000 ends at
    // 6000, is cut to the 5000 mm of the sub-beam and leaves pixels 80 to 100.
    p.Beam[0][6] = 4000;
    p.Beam[0][7] = 2000;
    f.Drawing().DrawSubFrame(0, 0);
    const int x = kvtest::Of(f).ViewOriginX() + 60, oy = kvtest::Of(f).ViewOriginY();
    EXPECT_EQ(LinesIn(kv::ToTColor(kvtest::Of(f).WallColor())),
              std::vector<QPolygon>{Seg(x, oy - 80, x, oy - 100)});
}

namespace {

// An X girder (0, 0)-(1, 0) of 6000 mm carrying a cantilever slab.
class CantileverTest : public PlanFramingTest {
protected:
    // Gives a complete slab without set-back or tip load; tests change single columns of the
    // girder's row before Layout. No other girder encloses the bay, so the only slab fill comes
    // from the cantilever.
    kv6::TMainForm& StartSlab() {
        auto& f = StartRecording();
        kvtest::SetSpans({6000}, {5000});
        row = kvtest::PlaceGirderX(0, 0, 1, girder);
        kv6::BeamInfo[row][kv6::kBeamCanti] = 1;       // below
        kv6::BeamInfo[row][kv6::kBeamCantiSlab] = 0;   // slab mark
        kv6::BeamInfo[row][kv6::kBeamCantiLen] = 1000; // projection, 20 pixels
        kv6::SlabName = QStringList{QStringLiteral("CS1;0")};
        kv6::SlabList[0].Mark = {0, -1, -1};
        kv6::SlabList[0].Room = QStringLiteral("バルコニー");
        return f;
    }
    std::vector<QPolygon> Slabs(kv6::TMainForm& f) const {
        return FilledIn(kv::ToTColor(kvtest::Of(f).SlabColor()));
    }
    int row = 0;
};

} // namespace

TEST_F(CantileverTest, SetBackOfTheWholeGirderDrawsNothing) {
    auto& f = StartSlab();
    // The set-back equals the 6000 mm girder, so a length of zero remains and not even an empty
    // polygon may be recorded.
    kv6::BeamInfo[row][kv6::kBeamCantiStart] = 6000;
    Layout(f);
    f.Drawing().ReDraw();
    EXPECT_TRUE(Slabs(f).empty());
}

TEST_F(CantileverTest, NegativeSetBackStartsBeforeTheGirder) {
    auto& f = StartSlab();
    kv6::BeamInfo[row][kv6::kBeamCantiStart] = -500;
    Layout(f);
    f.Drawing().ReDraw();
    // AxisPix holds X axes from index 0 and Y axes from 51, so y is the pixel row of the first Y
    // axis, on which the girder lies.
    const int x0 = kvtest::Of(f).AxisPix()[0], x1 = kvtest::Of(f).AxisPix()[1],
              y = kvtest::Of(f).AxisPix()[51];
    const auto slabs = Slabs(f);
    ASSERT_EQ(slabs.size(), 1u);
    // 500 mm at 50 mm a pixel: 10 pixels before the start.
    EXPECT_EQ(slabs[0],
              QPolygon({QPoint(x0 - 10, y), QPoint(x1, y), QPoint(x1, y + 20), QPoint(x0 - 10, y + 20)}));
}

TEST_F(CantileverTest, SlabOnABentGirderIsPerpendicularToIt) {
    auto& f = StartSlab();
    // Lifts the right end by 1000 mm, or 20 pixels, so the girder runs 120 across and 20 up on the
    // screen.
    kvtest::MoveNode(1, 0, 0, 1000);
    Layout(f);
    f.Drawing().ReDraw();
    const auto slabs = Slabs(f);
    ASSERT_EQ(slabs.size(), 1u);
    // The corners run along the girder from P to Q, then back along the outer edge. o is the
    // projection at Q, and the same offset at P makes the slab a parallelogram.
    const QPoint P = slabs[0][0], Q = slabs[0][1], o = slabs[0][2] - Q;
    EXPECT_EQ(Q, QPoint(kvtest::Of(f).AxisPix()[1], kvtest::Of(f).AxisPix()[51] - 20));
    EXPECT_EQ(slabs[0][3] - P, o);
    // Perpendicular within the truncation of o, 20 pixels long, below.
    const QPoint d = Q - P;
    // Truncation takes less than one pixel off each part of o, so the dot product may be off by at
    // most |d.x| + |d.y|. With d = (120, -20), an offset of (3, 19) gives 360 - 380 = -20, within
    // 140.
    EXPECT_LE(std::abs(d.x() * o.x() + d.y() * o.y()), std::abs(d.x()) + std::abs(d.y()));
    EXPECT_NEAR(std::hypot(o.x(), o.y()), 20.0, 1.0);
    EXPECT_GT(o.y(), 0);
}

TEST_F(CantileverTest, MarkRoomAndTipLoad) {
    auto& f = StartSlab();
    // The load is stored in hundredths of the shown unit: 150 appears as "(1.5)".
    kv6::BeamInfo[row][kv6::kBeamCantiLoad] = 150;
    kvtest::Of(f).bViewContents()[2] = kvtest::Of(f).bViewContents()[6] = kvtest::Of(f).bViewContents()[7] =
        kvtest::Of(f).bViewContents()[13] = true;
    Layout(f);
    f.Drawing().ReDraw();
    const int x0 = kvtest::Of(f).AxisPix()[0], x1 = kvtest::Of(f).AxisPix()[1],
              y = kvtest::Of(f).AxisPix()[51];
    // No load-direction marker on a cantilever slab.
    const TDrawRecord* mark = view.FindText(QStringLiteral("CS1(バルコニー)"));
    ASSERT_NE(mark, nullptr);
    // Unlike a panel label this one is not centred along X: it starts at a quarter of the girder,
    // 30 pixels in, and is centred only over the 20 pixel projection.
    EXPECT_EQ(mark->Points[0], QPoint(x0 + (x1 - x0) / 4, (2 * y + 20) / 2 - kvtest::Of(f).CharH() / 2));
    const TDrawRecord* tip = view.FindText(QStringLiteral("(1.5)"));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Points[0],
              QPoint((x0 + x1) / 2 - 3 * kvtest::Of(f).CharW(), y + 20 - kvtest::Of(f).CharH() / 2));
}

TEST_F(CantileverTest, MarkOrLoadRowBeyondItsListHasNoLabel) {
    auto& f = StartSlab();
    kvtest::Of(f).bViewContents()[2] = kvtest::Of(f).bViewContents()[7] = true;
    // Mark 4 has no name in the list of one. The slab is still filled and only its label is left
    // out, unlike a panel, whose bad mark is cleared and whose fill is gone.
    kv6::BeamInfo[row][kv6::kBeamCantiSlab] = 4;
    Layout(f);
    f.Drawing().ReDraw();
    EXPECT_EQ(Slabs(f).size(), 1u);
    EXPECT_TRUE(view.Texts().filter(QStringLiteral("CS1")).isEmpty());
    view.Clear();
    kv6::BeamInfo[row][kv6::kBeamCantiSlab] = 0;
    // Now the mark is valid but the number after the semicolon points past SlabList. The whole
    // label goes, name included, not just the room.
    kv6::SlabName[0] = QStringLiteral("CS1;77");
    f.Drawing().ReDraw();
    EXPECT_TRUE(view.Texts().filter(QStringLiteral("CS1")).isEmpty());
}

TEST_F(PlanFramingTest, WallOnSlabWithCoincidingEndsIsAPoint) {
    auto& f = StartRecording();
    kvtest::SetSpans({6000}, {5000});
    // The values are the thickness in mm, then x and y of both ends in cm. Both ends are at 100,
    // 100, that is 1000 mm from each axis.
    const int id = kvtest::AddWallOnSlab({150, 100, 100, 100, 100});
    kvtest::Of(f).bViewContents()[9] = true;
    kv6::GlobalOpt[kv6::kOptC0Y] = 0;
    kv6::ZWallFactor = {0.5f, 2.0f};
    Layout(f);
    f.Drawing().DrawZWall(id, 0);
    // 1000 mm from the origin: 20 pixels.
    const int x = kvtest::Of(f).ViewOriginX() + 20, y = kvtest::Of(f).ViewOriginY() - 20;
    const auto pixels = view.RecordsOf(TDrawOp::Pixel);
    // A wall of no length is recorded as a single pixel, not as a line, so it remains visible on
    // the plan.
    ASSERT_EQ(pixels.size(), 1u);
    EXPECT_EQ(pixels[0].Points[0], QPoint(x, y));
    EXPECT_EQ(pixels[0].Color, kv::ToTColor(kvtest::Of(f).WallColor()));
    EXPECT_TRUE(view.RecordsOf(TDrawOp::Line).empty());

    kvtest::Of(f).ViewMode() = 4;
    kvtest::Of(f).RsltView() = 4;
    view.Clear();
    f.Drawing().DrawZWall(id, 0);
    EXPECT_EQ(view.Texts(), QStringList{QStringLiteral("(0)")});
    kvtest::Of(f).RsltView() = 8;
    view.Clear();
    f.Drawing().DrawZWall(id, 0);
    // The stiffness factor depends on the wall's direction, which coinciding ends do not have, so
    // no value is written. The quantity above needs only the length and shows 0.
    EXPECT_TRUE(view.Texts().isEmpty());
}

TEST_F(PlanFramingTest, WallOnSlabQuantityAndStiffness) {
    auto& f = StartRecording();
    kvtest::SetSpans({6000}, {5000});
    // 3 m along X, 150 mm thick: 150 x 0.1 x 300 = 4500 cm2.
    const int id = kvtest::AddWallOnSlab({150, 0, 100, 300, 100});
    kvtest::Of(f).bViewContents()[9] = true;
    kv6::GlobalOpt[kv6::kOptC0Y] = 0;
    // The wall runs along X, so 0.5 applies: 0.1 x 0.5 x 4500 = 225.0. The Y factor would give
    // 900.0.
    kv6::ZWallFactor = {0.5f, 2.0f};
    kvtest::Of(f).ViewMode() = 4;
    kvtest::Of(f).RsltView() = 4;
    Layout(f);
    f.Drawing().DrawZWall(id, 0);
    EXPECT_EQ(view.Texts(), QStringList{QStringLiteral("(4500)")});
    view.Clear();
    kvtest::Of(f).RsltView() = 8;
    f.Drawing().DrawZWall(id, 0);
    // 0.1 x vx x 4500.
    EXPECT_EQ(view.Texts(), QStringList{QStringLiteral("(225.0)")});
    // Hidden while the building setting turns walls on slabs off.
    view.Clear();
    kv6::GlobalOpt[kv6::kOptC0Y] = 1;
    f.Drawing().DrawZWall(id, 0);
    // Checks every record, not just texts: with the setting at 1 the wall's line must vanish as
    // well, even though view content 9 is still on.
    EXPECT_TRUE(view.Records().empty());
}
