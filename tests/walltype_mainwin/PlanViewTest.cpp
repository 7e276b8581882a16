// KVW2's plan drawn on a recording canvas: the scale and origin, span texts
// and rulers, grid points, beams with their walls and openings, cantilever
// slabs, the selected span's outline and the bearing-wall results.
#include "platform/PaintBox.h"
#include "platform/RecordingCanvas.h"
#include "support/WallFixture.h"
#include "walltype/core/FloorDerive.h"
#include "walltype/core/Frames.h"
#include "walltype/mainwin/EditModes.h"
#include "walltype/mainwin/MainForm.h"
#include "walltype/mainwin/ModeNode.h"
#include "walltype/mainwin/PlanDrawing.h"

#include <QCheckBox>
#include <QRegularExpression>
#include <QStringList>
#include <cstring>
#include <gtest/gtest.h>

using namespace kvw2;
using kvw2test::TWallBuilding;

namespace {

class WallPlanTest : public ::testing::Test {
protected:
    // A window over a fresh building; the plan draws on cv.
    void SetUp() override {
        form = std::make_unique<TMainForm>(QStringList{});
        form->Drawing().SetViewCanvas(&cv);
        form->Drawing().SetRulerCanvases(&horz, &vert);
    }
    void TearDown() override { form.reset(); }

    // Derives the floor, scales and draws it afresh.
    void Draw() {
        UpdateFloor();
        form->Drawing().UpdateScale();
        cv.Clear();
        horz.Clear();
        vert.Clear();
        form->Plan().bReDraw = true;
        form->Drawing().ReDraw();
    }

    // The lines drawn in colour c with a pen of width w.
    std::vector<QLine> Lines(kv::TColor c, int w = 2) const {
        std::vector<QLine> out;
        for (const kv::TDrawRecord& r : cv.RecordsOf(kv::TDrawOp::Line))
            if (r.Pen.Color == c && r.Pen.Width == w) out.emplace_back(r.Points[0], r.Points[1]);
        return out;
    }
    static QLine H(int x1, int x2, int y) { return QLine(x1, y, x2, y); }

    std::unique_ptr<TMainForm> form;
    kv::TRecordingCanvas cv{4000, 4000};
    kv::TRecordingCanvas horz{4000, 100}, vert{100, 4000};
};

TEST_F(WallPlanTest, ScaleOriginAndSpanTextsFollowTheZoomStep) {
    TWallBuilding b;
    b.Axes({2999.6f, 5000}, {4000}).Floors({"1F"});
    Draw();
    // Step 2: 50 mm a pixel, 3 m of padding = 60 px, margins 50.
    EXPECT_FLOAT_EQ(form->Plan().CmPerPix, 50.0f);
    EXPECT_EQ(form->Plan().ColScale, 4);
    EXPECT_EQ(form->Widgets().TheView->width(), 59 + 100 + 3 * 50 + 2 * 60);
    EXPECT_EQ(form->Widgets().TheView->height(), 80 + 2 * 50 + 2 * 60);
    EXPECT_EQ(form->Drawing().ViewOriginX(), 50 + 60);
    EXPECT_EQ(form->Drawing().ViewOriginY(), 300 - 50 - 60);
    // Each span is truncated on its own; y grows upwards.
    EXPECT_EQ(AxisPix[1], 110 + 59);
    EXPECT_EQ(AxisPix[2], 110 + 59 + 100);
    EXPECT_EQ(AxisPix[kYAxisNameBase + 1], 190 - 80);
    // The span text is rounded: 2999.6 reads 3000, centred over its span.
    const kv::TDrawRecord* t = cv.FindText(QStringLiteral("3000"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Points[0], QPoint((110 + 169) / 2 - 2 * form->Drawing().CharW(), form->Drawing().CharH()));
    EXPECT_EQ(t->Font.Color, kv::clGray);

    // Zoom steps 6 and 7 keep the point radius 8.
    for (int step : {6, 7}) {
        form->Plan().ZoomNum = step;
        form->Drawing().UpdateScale();
        EXPECT_EQ(form->Plan().ColScale, 8) << step;
    }
    EXPECT_FLOAT_EQ(form->Plan().CmPerPix, 20.0f);
}

TEST_F(WallPlanTest, AMovedPointOutsideTheAxesWidensThePlanAndMovesTheOrigin) {
    TWallBuilding b;
    b.Axes({5000}, {4000}).Floors({"1F"});
    b.Move(0, 0, -1000, -500).Move(1, 1, 1000, 0);
    Draw();
    // X from -1000 to 6000 mm, Y from -500 to 4000 mm.
    EXPECT_EQ(form->Widgets().TheView->width(), 120 + 3 * 50 + 20 + 120);
    EXPECT_EQ(form->Widgets().TheView->height(), 80 + 2 * 50 + 10 + 120);
    EXPECT_EQ(form->Drawing().ViewOriginX(), 20 + 50 + 60);
    EXPECT_EQ(form->Drawing().ViewOriginY(), 310 - 50 - 10 - 60);
    // The moved point is drawn at its own place, inside the padding.
    EXPECT_EQ(kvw2::NodeView[0][0][1], 130 - 20);
    EXPECT_EQ(kvw2::NodeView[0][0][2], 190 + 10);
    EXPECT_EQ(kvw2::NodeView[1][1][1], 130 + 100 + 20);
}

TEST_F(WallPlanTest, RulersAndTheFloorsThatDrawNothing) {
    TWallBuilding b;
    b.Axes({5000, 5000}, {4000})
        .Floors({"1F"})
        .AxisName(0, 1, QStringLiteral("-"))
        .AxisName(1, 1, QStringLiteral("*"));
    Draw();
    EXPECT_EQ(horz.Texts(), (QStringList{"X1", "X3"}));
    const kv::TDrawRecord* x1 = horz.FindText(QStringLiteral("X1"));
    EXPECT_EQ(x1->Font.Color, kv::clWhite);
    EXPECT_EQ(x1->Brush.Color, kv::clBlack);
    EXPECT_EQ(x1->Points[0].x(), form->Widgets().pbVert->width() + AxisPix[0] - form->Drawing().CharW() / 2 +
                                     form->Widgets().TheView->x());
    const kv::TDrawRecord* tip = vert.FindText(QStringLiteral("*"));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Font.Color, kv::clBlack);
    EXPECT_EQ(tip->Brush.Color, kv::clWhite);
    EXPECT_EQ(tip->Points[0].y(),
              AxisPix[kYAxisNameBase + 1] - form->Drawing().CharH() / 2 + form->Widgets().TheView->y());

    // No beam list: axes, span texts and points, nothing of the members.
    const int mark = b.Section(QStringLiteral("G1"));
    b.Beam(0, 0, 0, 1, mark);
    nBeamList = -1;
    Draw();
    EXPECT_TRUE(Lines(form->Settings().BeamColor).empty());
    EXPECT_EQ(cv.RecordsOf(kv::TDrawOp::Ellipse).size(), 6u);
    EXPECT_EQ(cv.RecordsOf(kv::TDrawOp::Line).size(), 3u + 2u);

    // One axis in a direction: nothing at all.
    b.Axes({5000}, {}).Floors({"1F"});
    Draw();
    EXPECT_TRUE(cv.Records().empty());
    EXPECT_TRUE(horz.Records().empty());
}

TEST_F(WallPlanTest, WallsLeaveTheirOpeningsOpen) {
    TWallBuilding b;
    b.Axes({6000}, {4000}).Floors({"1F"});
    const int mark = b.Section(QStringLiteral("G1"));
    const int row = b.Beam(0, 0, 0, 1, mark);
    BeamRow& w = BeamInfo[static_cast<std::size_t>(row)];
    w[3] = 150;
    // Openings 1000..2000 and 3000..4000 mm from the start: at 50 mm a
    // pixel the beam runs from x 110 to 230 on y 190.
    w[5] = 1000, w[6] = 1000, w[16] = 3000, w[17] = 1000;
    struct Case {
        int kind;
        std::vector<QLine> wall, beamColour;
    };
    const Case cases[] = {
        {0, {H(110, 230, 190)}, {H(110, 230, 190)}},
        {1, {H(110, 130, 190), H(150, 230, 190)}, {H(110, 230, 190)}},
        {2, {H(110, 130, 190), H(150, 230, 190)}, {H(110, 230, 190), H(170, 190, 190)}},
        {3, {H(130, 150, 190)}, {H(110, 230, 190)}},
        {4, {}, {H(110, 230, 190)}},
    };
    for (const Case& c : cases) {
        w[kBeamWall] = static_cast<int16_t>(c.kind);
        Draw();
        EXPECT_EQ(Lines(form->Settings().WallColor), c.wall) << c.kind;
        EXPECT_EQ(Lines(form->Settings().BeamColor), c.beamColour) << c.kind;
    }
    // The mark, and "W" with the thickness when asked for.
    form->Plan().bViewContents[6] = true;
    Draw();
    EXPECT_EQ(cv.Texts().filter(QRegularExpression("^(G1|W150)$")), (QStringList{"G1", "W150"}));
    EXPECT_EQ(cv.FindText("G1")->Points[0],
              QPoint(170 - form->Drawing().CharW(), 190 - 2 - form->Drawing().CharH()));

    // Erasing draws line and label white and leaves the wall.
    w[kBeamWall] = 0;
    cv.Clear();
    form->Drawing().DrawBeam(0, 0, 0, -1);
    EXPECT_EQ(Lines(kv::clWhite), (std::vector<QLine>{H(110, 230, 190)}));
    EXPECT_TRUE(Lines(form->Settings().WallColor).empty());
    EXPECT_EQ(cv.FindText("G1")->Font.Color, kv::clWhite);
}

TEST_F(WallPlanTest, LabelsOfEntriesBeyondTheirListsAreLeftOut) {
    TWallBuilding b;
    b.Axes({6000}, {4000}).Floors({"1F"});
    const int mark = b.Section(QStringLiteral("G1"));
    const int load = b.MemberLoadEntry(QStringLiteral("機械"), 10);
    form->Plan().bViewContents[3] = form->Plan().bViewContents[7] = true;
    const int row = b.Beam(0, 0, 0, 1, mark);
    BeamInfo[static_cast<std::size_t>(row)][kBeamLoad] = static_cast<int16_t>(load);
    Draw();
    EXPECT_NE(cv.FindText(QStringLiteral("G1<1:機械>")), nullptr);
    BeamInfo[static_cast<std::size_t>(row)][kBeamMark] = 7;
    BeamInfo[static_cast<std::size_t>(row)][kBeamLoad] = 9;
    Draw();
    for (const QString& t : cv.Texts()) EXPECT_FALSE(t.contains('<') || t.contains("G1")) << t.toStdString();
}

TEST_F(WallPlanTest, CantileverSlabs) {
    TWallBuilding b;
    b.Axes({6000}, {4000}).Floors({"1F"});
    const int mark = b.Section(QStringLiteral("G1"));
    SlabName = QStringList{QStringLiteral("S1;0")};
    const int row = b.Beam(0, 0, 0, 1, mark);
    BeamRow& w = BeamInfo[static_cast<std::size_t>(row)];
    w[20] = 1, w[21] = 0, w[22] = 1000; // side 1 of an X beam, 1 m out
    Draw();
    auto slabs = cv.RecordsOf(kv::TDrawOp::Polygon);
    ASSERT_EQ(slabs.size(), 1u);
    // Side 1 of an X beam lies +d in y (on the screen).
    EXPECT_EQ(slabs[0].Points,
              QPolygon({QPoint(110, 190), QPoint(230, 190), QPoint(230, 210), QPoint(110, 210)}));
    EXPECT_EQ(slabs[0].Brush.Color, form->Settings().SlabColor);
    EXPECT_NE(cv.FindText(QStringLiteral("S1")), nullptr);
    // A set-back of 1 m at the start moves the slab's first corner 20 px.
    w[39] = 1000;
    Draw();
    EXPECT_EQ(cv.RecordsOf(kv::TDrawOp::Polygon)[0].Points[0], QPoint(130, 190));
    // Set-backs of less than a pixel (30 mm at 50 mm a pixel) keep the
    // ends where they are.
    w[39] = 30, w[40] = 30;
    Draw();
    slabs = cv.RecordsOf(kv::TDrawOp::Polygon);
    ASSERT_EQ(slabs.size(), 1u);
    EXPECT_EQ(slabs[0].Points[0], QPoint(110, 190));
    EXPECT_EQ(slabs[0].Points[1], QPoint(230, 190));
    w[40] = 0;
    // A set-back that reaches the beam's length draws nothing, nor does a
    // slab mark beyond SlabName give a label.
    w[39] = 6000;
    w[21] = 3;
    Draw();
    EXPECT_TRUE(cv.RecordsOf(kv::TDrawOp::Polygon).empty());
    w[39] = 0;
    Draw();
    EXPECT_EQ(cv.RecordsOf(kv::TDrawOp::Polygon).size(), 1u);
    EXPECT_EQ(cv.FindText(QStringLiteral("S1")), nullptr);
}

TEST_F(WallPlanTest, SelectedSpanOutlineSkipsTipAxes) {
    TWallBuilding b;
    b.Axes({5000}, {4000}).Floors({"1F"}).AxisName(1, 1, QStringLiteral("*"));
    const int mark = b.Section(QStringLiteral("G1"));
    b.Beam(0, 0, 0, 1, mark);
    b.Beam(0, 1, 0, 1, mark);
    b.Beam(0, 0, 1, 1, mark);
    b.Beam(1, 0, 1, 1, mark);
    Draw();
    ASSERT_EQ(nSpanList, 0);
    SpanList[0][4] = 2;
    cv.Clear();
    form->Drawing().DrawSubFrame(0, 0);
    // Bottom, left and right sides; the top lies on the "*" axis.
    const auto outline = cv.RecordsOf(kv::TDrawOp::Polyline);
    ASSERT_EQ(outline.size(), 3u);
    EXPECT_EQ(outline[0].Points, QPolygon({QPoint(110, 190), QPoint(210, 190)}));
    EXPECT_EQ(outline[0].Pen.Color, form->Settings().SelectColor);
    EXPECT_EQ(outline[0].Pen.Width, 2);
}

TEST_F(WallPlanTest, PointModeShowsStatesMovesAndLoads) {
    TWallBuilding b;
    b.Axes({5000}, {4000}).Floors({"1F"});
    b.Section(QStringLiteral("G1"));
    b.Move(1, 0, 300, -200);
    NodeInfo[1][0][kNodeLevel] = 50;
    NodeInfo[0][1][kNodeState] = -1;
    NodeInfo[1][1][kNodeLoadV] = 125; // 12.5 kN
    NodeInfo[1][1][kNodeLoad] = 0;
    NodeLoadName = QStringList{QStringLiteral(" 設備 ")};
    form->Modes().SelectViewMode(2);
    // Point state: marks at the axis positions, a cross of width 2 on the
    // point not in use.
    form->Modes().SelectNodeView(0);
    Draw();
    EXPECT_EQ(cv.RecordsOf(kv::TDrawOp::Ellipse).size(), 3u);
    EXPECT_EQ(cv.RecordsOf(kv::TDrawOp::Ellipse)[1].Points[0],
              QPoint(AxisPix[1] - 5, AxisPix[kYAxisNameBase] - 5));
    EXPECT_EQ(Lines(form->Settings().NodeColor, 2).size(), 2u);
    // Moves: the offsets of a moved point, zeros elsewhere; nothing on the
    // point not in use.
    form->Modes().SelectNodeView(1);
    Draw();
    EXPECT_NE(cv.FindText(QStringLiteral("(300,-200,50)")), nullptr);
    EXPECT_EQ(cv.Texts().count(QStringLiteral("(0,0,0)")), 2);
    // Loads in kN, with the comment when asked for.
    form->Modes().SelectNodeView(2);
    Draw();
    EXPECT_NE(cv.FindText(QStringLiteral("12.5")), nullptr);
    EXPECT_EQ(cv.FindText(QStringLiteral("設備")), nullptr);
    form->Widgets().ModeNodeDlg->ChkNodeStr->setChecked(true);
    Draw();
    const kv::TDrawRecord* c = cv.FindText(QStringLiteral("設備"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Points[0],
              QPoint(kvw2::NodeView[1][1][1] + 5, kvw2::NodeView[1][1][2] + form->Drawing().CharH() + 8));
}

// A two-storey building whose beam on Y1 carries one bearing wall of the
// calculation: record 1, on the segment list of floor 1 (the storey of
// floor 0's walls).
class WallResultTest : public WallPlanTest {
protected:
    void SetUp() override {
        WallPlanTest::SetUp();
        TWallBuilding b;
        b.Axes({6000}, {4000}).Floors({"1F", "2F", "RF"});
        const int mark = b.Section(QStringLiteral("G1"));
        const int row = b.Beam(0, 0, 0, 1, mark);
        BeamInfo[static_cast<std::size_t>(row)][kBeamWall] = 0;
        BeamInfo[static_cast<std::size_t>(row)][kBeamWallThick] = 180;
        SetFramePosValue(0, 0, 4, 0);
        SetFramePosValue(0, 1, 4, 6000);
        Segment(1);
        nWallCol = 1;
        WallColData.assign(2, TWallCol{});
        TWallCol& c = WallColData[1];
        c.SetDataItem(0, 180);
        c.SetDataItem(4, 1);
        c.SetDataItem(15, 4500);
        c.SetRsltItem(2, 120.0f);
        c.SetRsltItem(4, 3000.0f); // label point, mm
        c.SetRsltItem(5, 0.0f);
        c.SetRsltItem(7, 33.3f);
        c.SetRsltItem(10, 35.0f);
        c.SetRsltItem(18, 1.234f);
        c.SetRsltItem(20, 42.0f);
        form->Modes().SelectViewMode(3);
        BetaOpt.fill(0);
        MatOpt[kMatEccentricity] = 0;
        // Design storey shears (KaiRslt items 41, 42) on both storeys.
        for (int row : {1, 2})
            for (int item : {41, 42}) PutKaiWeight(row, 4 * item, 150.0f);
    }
    // The whole beam on frame 0 is bearing wall w, on floors 1 and 2.
    static void Segment(int w) {
        for (int floor : {1, 2}) FrameSeg[0][static_cast<std::size_t>(floor)] = {1, 6000, 1, 0, w, 0, 0};
    }
    static void PutKaiWeight(int floor, int byte, float v) {
        std::memcpy(KaiWeight[static_cast<std::size_t>(floor)].data() + byte, &v, 4);
    }
    QStringList Shown(int view) {
        form->Modes().SelectResultView(view);
        Draw();
        QStringList texts = cv.Texts();
        // Less the span texts.
        texts.removeAll(QStringLiteral("6000"));
        texts.removeAll(QStringLiteral("4000"));
        return texts;
    }
};

TEST_F(WallResultTest, LabelsByResultKind) {
    EXPECT_EQ(Shown(1), (QStringList{"4500", "(180)"}));
    // Upper line above, lower below the label point (x 170, y 190).
    EXPECT_EQ(cv.FindText("4500")->Points[0],
              QPoint(170 - 2 * form->Drawing().CharW(), 190 - form->Drawing().CharH() - 2));
    EXPECT_EQ(cv.FindText("(180)")->Points[0], QPoint(170 - 2 * form->Drawing().CharW(), 192));
    EXPECT_EQ(Lines(form->Settings().WallColor), (std::vector<QLine>{H(110, 230, 190)}));
    EXPECT_EQ(Shown(2), QStringList{"120.0"});
    EXPECT_EQ(Shown(4), QStringList{"33.3"});
    EXPECT_EQ(Shown(5), QStringList{"1.23"});
    // Foundation values: upper and lower line padded to one length.
    EXPECT_EQ(Shown(3), (QStringList{"120.0", " 35.0"}));
    BetaOpt[kBetaKind] = 1, BetaOpt[kBetaCaseDone] = 1;
    EXPECT_EQ(Shown(3), (QStringList{"120.0 (42.0)", "        35.0"}));
    // A mat foundation takes floor 0's ground reaction.
    PutKaiWeight(0, 160, 55.5f);
    BetaOpt[kBetaKind] = 2, BetaOpt[kBetaPressure] = 0;
    EXPECT_EQ(Shown(3), (QStringList{"120.0 (55.5)", "        35.0"}));
    // On floor 1 the foundation values are not shown, the wall is.
    nCurKai = 1;
    EXPECT_TRUE(Shown(3).isEmpty());
    EXPECT_EQ(Lines(form->Settings().WallColor).size(), 1u);
    // The top floor and "なし" draw no results.
    nCurKai = 2;
    EXPECT_TRUE(Shown(1).isEmpty());
    nCurKai = 0;
    EXPECT_TRUE(Shown(0).isEmpty());
    EXPECT_TRUE(Lines(form->Settings().WallColor).empty());
}

TEST_F(WallResultTest, SeismicLabelsWithoutADesignSeismicForceReadNotComputed) {
    // A storey without design shear: the stress stage left the seismic
    // results -1, the long-term ones stand.
    PutKaiWeight(2, 4 * 42, 0.0f);
    WallColData[1].SetRsltItem(7, -1.0f);
    WallColData[1].SetRsltItem(10, -1.0f);
    EXPECT_EQ(Shown(4), QStringList{"-"});
    EXPECT_EQ(Shown(3), (QStringList{"120.0", "    -"}));
    EXPECT_EQ(Shown(2), QStringList{"120.0"});
}

TEST_F(WallResultTest, CentresOfTheFloorAboveWithTheEccentricityCorrection) {
    PutKaiWeight(1, 144, 3000), PutKaiWeight(1, 148, 2000); // G
    PutKaiWeight(1, 152, 1000), PutKaiWeight(1, 156, 1000); // L
    EXPECT_FALSE(Shown(5).contains("+ G"));
    MatOpt[kMatEccentricity] = 1;
    const QStringList texts = Shown(5);
    EXPECT_TRUE(texts.contains("+ G") && texts.contains("+ L"));
    const kv::TDrawRecord* g = cv.FindText("+ G");
    EXPECT_EQ(g->Points[0],
              QPoint(110 + 60 - form->Drawing().CharW() / 2, 190 - 40 - form->Drawing().CharH() / 2));
    EXPECT_EQ(g->Font.Color, kv::clGreen);
}

TEST_F(WallResultTest, WallRecordsOutsideTheTableDrawNothing) {
    for (int w : {0, 2, 9, -1}) {
        Segment(w);
        EXPECT_TRUE(Shown(1).isEmpty()) << w;
        EXPECT_TRUE(Lines(form->Settings().WallColor).empty()) << w;
    }
    // A record whose foundation record lies outside the table.
    Segment(1);
    WallColData[1].SetDataItem(4, 5);
    EXPECT_TRUE(Shown(3).isEmpty());
}

} // namespace
