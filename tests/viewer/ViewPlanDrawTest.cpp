// The floor framing plan drawn on a recording canvas.
#include "ViewerFixture.h"
#include "common/Geometry.h"
#include "model/UpdateFloor.h"
#include "platform/RecordingCanvas.h"
#include "viewer/ViewDraw.h"
#include "viewer/ViewFile.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

using namespace kv6;
using namespace kv6view;

constexpr kv::TColor kSlab = kDefaultSlabColor;

class PlanDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        kvtest::FreshModel();
        kvtest::SetSpans({6000}, {5000});
        column = kvtest::AddColumnSection(QStringLiteral("C1"), 0, 0, 600, 600);
        girder = kvtest::AddBeamSection(QStringLiteral("G1"), 0, 400, 700);
        kvtest::PlaceGrid(girder, column);
    }
    // Derives the floor and draws it at 50 mm a pixel.
    void Draw() {
        kvtest::Derive();
        UpdateScale(g, 2, 8, 16);
        cv.Clear();
        ReDrawPlan(cv, g, kSlab);
    }
    // Filled polygons of a colour drawn with a pen (columns have none).
    int Polygons(kv::TColor brush) const {
        int n = 0;
        for (const auto& r : cv.RecordsOf(kv::TDrawOp::Polygon))
            if (r.Brush.Style == kv::bsSolid && r.Brush.Color == brush && r.Pen.Style != kv::psClear) ++n;
        return n;
    }
    int column = -1, girder = -1;
    TPlanGeometry g;
    kv::TRecordingCanvas cv{2000, 2000};
};

TEST_F(PlanDrawTest, StraightSpanIsFilledPanelByPanel) {
    const int s1 = kvtest::AddSlabLoad(QStringLiteral("S1"), 600, 400);
    const int b1 = kvtest::AddSubBeamSection(QStringLiteral("B1"), 0, 250, 500);
    kvtest::PutPattern(0, 0, 0, 1, 1); // 3 x 3 sub-grid points
    kvtest::SetSlabMark(0, 0, s1);
    kvtest::SetSlabMark(0, 1, s1);
    kvtest::AddSubBeam(0, 1, 7, b1); // up the middle: two panels
    Draw();
    EXPECT_EQ(Polygons(kSlab), 2);
    EXPECT_EQ(cv.Texts().count(QStringLiteral("S1")), 2);
    const kv::TDrawRecord* name = cv.FindText(QStringLiteral("B1"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->Font.Color, kLoadNameColor);
    EXPECT_EQ(name->Font.Angle, 900); // a sub-beam in Y reads upward
    EXPECT_EQ(NodeInfo[0][0][kNodeSlab], 0);
}

TEST_F(PlanDrawTest, SubBeamThatOthersRestOnIsDrawnOverThem) {
    const int carrying = kvtest::AddSubBeamSection(QStringLiteral("BB"), 0, 300, 600);
    const int resting = kvtest::AddSubBeamSection(QStringLiteral("BA"), 0, 250, 500);
    kvtest::PutPattern(0, 0, 0, 1, 1);
    kvtest::AddSubBeam(0, 3, 5, carrying); // across the middle, slot 0
    kvtest::AddSubBeam(0, 1, 4, resting);  // from the lower girder onto it, slot 1
    Draw();
    const QStringList texts = cv.Texts();
    EXPECT_LT(texts.indexOf(QStringLiteral("BA")), texts.indexOf(QStringLiteral("BB")));
    EXPECT_GE(texts.indexOf(QStringLiteral("BA")), 0);
}

TEST_F(PlanDrawTest, SinglePanelWithoutMarkIsDropped) {
    kvtest::PutPattern(0, 0, 0, 0, 0);
    Draw();
    EXPECT_EQ(Polygons(kSlab), 0);
    EXPECT_EQ(NodeInfo[0][0][kNodeSlab], -1);
    EXPECT_EQ(SlabInfo[0].Data[23], -1);
}

TEST_F(PlanDrawTest, UnknownPanelLoadIsCleared) {
    kvtest::PutPattern(0, 0, 0, 1, 1);
    kvtest::SetSlabMark(0, 0, 7); // no such SlabName entry
    kvtest::SetSlabMark(0, 1, 7);
    Draw();
    EXPECT_EQ(SlabInfo[0].Slab[0], -1);
}

TEST_F(PlanDrawTest, SlabAlongGirderAndItsFreeLengths) {
    const int s1 = kvtest::AddSlabLoad(QStringLiteral("S2"), 600, 400);
    const int row = NodeInfo[0][0][kNodeBeamX];
    BeamInfo[row][kBeamCanti] = 1;
    BeamInfo[row][kBeamCantiSlab] = static_cast<int16_t>(s1);
    BeamInfo[row][kBeamCantiLen] = 1000;
    Draw();
    ASSERT_EQ(Polygons(kSlab), 1);
    const auto polygons = cv.RecordsOf(kv::TDrawOp::Polygon);
    const auto it = std::find_if(polygons.begin(), polygons.end(),
                                 [](const kv::TDrawRecord& r) { return r.Brush.Color == kSlab; });
    // Side 1 of an X girder lies below it on the screen, 1000 mm = 20 px wide.
    EXPECT_EQ(it->Points.boundingRect().top(), g.NodePixel[0][0].y());
    EXPECT_EQ(it->Points.boundingRect().height(), 21);
    EXPECT_NE(cv.FindText(QStringLiteral("S2")), nullptr);

    BeamInfo[row][kBeamCantiStart] = 6000; // as long as the girder: no slab
    Draw();
    EXPECT_EQ(Polygons(kSlab), 0);
}

TEST_F(PlanDrawTest, WallOpeningsFromTheList) {
    const int row = NodeInfo[0][0][kNodeBeamX];
    kvtest::SetWall(row, 6, 200);
    BeamInfo[row][kBeamWallOpen] = 1;
    nWallList3 = 1;
    WallList3[1] = {};
    WallList3[1][0] = 1;
    WallList3[1][2] = 0; // the first width 0 ends the list
    Draw();
    EXPECT_EQ(Polygons(kv::clBlack), 1);
    WallList3[1][1] = 1000;
    WallList3[1][2] = 900;
    Draw();
    EXPECT_EQ(Polygons(kv::clBlack), 1);
    // The opening as a white band over the wall, besides the white girder boxes.
    int whiteBands = 0;
    for (const auto& r : cv.RecordsOf(kv::TDrawOp::Polygon))
        if (r.Brush.Color == kv::clWhite && r.Pen.Color == kv::clWhite) ++whiteBands;
    EXPECT_EQ(whiteBands, 1);
}

TEST_F(PlanDrawTest, WallWithOneOpeningIsTwoBands) {
    const int row = NodeInfo[0][0][kNodeBeamX];
    kvtest::SetWall(row, 1, 150, 1000, 1500);
    Draw();
    EXPECT_EQ(Polygons(kv::clBlack), 2);
    kvtest::SetWall(row, 4, 150, 1000, 1500); // a band of openings: no wall on the plan
    Draw();
    EXPECT_EQ(Polygons(kv::clBlack), 0);
}

TEST_F(PlanDrawTest, ColumnTurnedBy45DegreesIsADiamond) {
    ColumnInfo[NodeInfo[1][1][kNodeColumn]][kColAngle] = 4500;
    Draw();
    const QPoint c = g.NodePixel[1][1];
    bool diamond = false;
    for (const auto& r : cv.RecordsOf(kv::TDrawOp::Polygon)) {
        if (r.Brush.Color != kv::clBlack || r.Points.size() != 4) continue;
        const QRect box = r.Points.boundingRect();
        if (box.center() != c && box.center() != c - QPoint(1, 1)) continue;
        // 600 mm = 12 px square turned: corners on the axes through the centre.
        int onAxis = 0;
        for (const QPoint& p : r.Points)
            if (p.x() == c.x() || p.y() == c.y()) ++onAxis;
        diamond = onAxis == 4;
    }
    EXPECT_TRUE(diamond);
    EXPECT_NE(cv.FindText(QStringLiteral("C1")), nullptr);
    EXPECT_NE(cv.FindText(QStringLiteral("G1")), nullptr);
}

TEST_F(PlanDrawTest, ColumnTurnsTheWayTheMainPlanTurnsIt) {
    // 30 degrees: the corners are those KV6's own plan draws (RotateRect),
    // within a pixel of rounding, never the mirrored ones.
    ColumnInfo[NodeInfo[1][1][kNodeColumn]][kColAngle] = 3000;
    Draw();
    const QPoint c = g.NodePixel[1][1];
    std::optional<kv::TDrawRecord> quad;
    for (const auto& r : cv.RecordsOf(kv::TDrawOp::Polygon))
        if (r.Brush.Color == kv::clBlack && r.Points.size() == 4 &&
            (r.Points.boundingRect().center() - c).manhattanLength() <= 2)
            quad = r;
    ASSERT_TRUE(quad.has_value());
    // 600 mm = 12 px square: half size 6 px.
    int x1 = c.x() - 6, y1 = c.y() - 6, x2 = c.x() + 6, y2 = c.y() + 6, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
    kv::RotateRect(3000, x1, y1, x2, y2, x3, y3, x4, y4);
    for (const QPoint want : {QPoint(x1, y1), QPoint(x2, y2), QPoint(x3, y3), QPoint(x4, y4)}) {
        bool found = false;
        for (const QPoint& p : quad->Points) found = found || (p - want).manhattanLength() <= 2;
        EXPECT_TRUE(found) << want.x() << "," << want.y();
    }
}

TEST(PlanDrawBentSpanTest, SideThroughAMovedNodeIsFilledAsOneOutline) {
    kvtest::FreshModel();
    kvtest::SetSpans({3000, 3000}, {5000});
    const int c = kvtest::AddColumnSection(QStringLiteral("C1"), 0, 0, 600, 600);
    const int gd = kvtest::AddBeamSection(QStringLiteral("G1"), 0, 400, 700);
    kvtest::PlaceGirderX(0, 0, 2, gd);
    kvtest::PlaceGirderX(0, 1, 2, gd);
    kvtest::PlaceGirderY(0, 0, 1, gd);
    kvtest::PlaceGirderY(2, 0, 1, gd);
    for (int ix : {0, 2})
        for (int iy : {0, 1}) kvtest::PlaceColumn(ix, iy, c);
    kvtest::MoveNode(1, 0, 0, -600);
    const int s1 = kvtest::AddSlabLoad(QStringLiteral("S1"), 600, 400);
    const int b1 = kvtest::AddSubBeamSection(QStringLiteral("B1"), 0, 250, 500);
    kvtest::PutPattern(0, 0, 0, 1, 0);
    kvtest::SetSlabMark(0, 0, s1); // the left panel; the right one carries none
    kvtest::AddSubBeam(0, 1, 4, b1);
    kvtest::Derive();
    ASSERT_EQ(NodeInfo[0][0][kNodeSlab], 0);
    TPlanGeometry g;
    UpdateScale(g, 2, 8, 16);
    kv::TRecordingCanvas cv(2000, 2000);
    ReDrawPlan(cv, g, kSlab);
    std::vector<kv::TDrawRecord> slab, holes;
    for (const auto& r : cv.RecordsOf(kv::TDrawOp::Polygon)) {
        if (r.Brush.Color == kSlab) slab.push_back(r);
        if (r.Brush.Color == kv::clWhite && r.Pen.Color == kv::clWhite) holes.push_back(r);
    }
    ASSERT_EQ(slab.size(), 1u);
    EXPECT_TRUE(slab[0].Points.contains(g.NodePixel[1][0])); // along the moved node
    EXPECT_EQ(slab[0].Points.size(), 6);                     // every node of the four sides
    EXPECT_EQ(holes.size(), 1u);                             // the panel without a load
    EXPECT_NE(cv.FindText(QStringLiteral("S1")), nullptr);
}

TEST(GetColSizeTest, SizeAcrossTheDrawingDirection) {
    kvtest::FreshModel();
    struct Case {
        int kind, shape, size2, size3, x, y;
    };
    for (const Case c :
         {Case{0, 0, 600, 800, 60, 80}, Case{0, 1, 700, 0, 70, 70}, Case{1, 0, 4000, 2000, 40, 20},
          Case{1, 1, 4000, 2000, 20, 40}, Case{1, 2, 3500, 3000, 35, 30}, Case{1, 3, 4064, 0, 40, 40}}) {
        nColumnList = -1;
        ColumnName.clear();
        const int entry = kvtest::AddColumnSection(QStringLiteral("C"), c.kind, c.shape, c.size2, c.size3);
        nColumnInfo = -1;
        const int row = kvtest::PlaceColumn(0, 0, entry);
        EXPECT_EQ(GetColSize(row, 0), c.x) << c.kind << c.shape;
        EXPECT_EQ(GetColSize(row, 1), c.y) << c.kind << c.shape;
    }
    EXPECT_EQ(GetColSize(-1, 0), 0);
}

} // namespace

namespace {

TEST_F(PlanDrawTest, OnPaperSlabsAreUnfilledAndNamedOnlyWhenWhollyInside) {
    const int s1 = kvtest::AddSlabLoad(QStringLiteral("S1"), 600, 400);
    const int b1 = kvtest::AddSubBeamSection(QStringLiteral("B1"), 0, 250, 500);
    kvtest::PutPattern(0, 0, 0, 1, 1);
    kvtest::SetSlabMark(0, 0, s1);
    kvtest::SetSlabMark(0, 1, s1);
    kvtest::AddSubBeam(0, 1, 7, b1);
    const int row = NodeInfo[0][0][kNodeBeamX];
    BeamInfo[row][kBeamCanti] = 1;
    BeamInfo[row][kBeamCantiSlab] = static_cast<int16_t>(s1);
    BeamInfo[row][kBeamCantiLen] = 1000;
    kvtest::Derive();
    UpdateScale(g, 2, 8, 16);
    auto draw = [&](QRect area) {
        cv.Clear();
        TPaper paper;
        paper.Area = area;
        paper.NormalLine = 3;
        ReDrawPlan(cv, g, kSlab, &paper);
    };
    draw(QRect(0, 0, 2000, 2000));
    for (const auto& r : cv.RecordsOf(kv::TDrawOp::Polygon)) EXPECT_NE(r.Brush.Color, kSlab);
    for (const auto& r : cv.RecordsOf(kv::TDrawOp::Text)) EXPECT_EQ(r.Font.Color, kv::clBlack);
    // Two panels and the slab along the girder, drawn as its three outer edges.
    EXPECT_EQ(cv.Texts().count(QStringLiteral("S1")), 3);
    ASSERT_EQ(cv.RecordsOf(kv::TDrawOp::Polyline).size(), 1u);
    EXPECT_EQ(cv.RecordsOf(kv::TDrawOp::Polyline)[0].Points.size(), 4);
    EXPECT_NE(cv.FindText(QStringLiteral("B1")), nullptr);
    // Girder outlines in the paper's pen.
    EXPECT_EQ(cv.FindText(QStringLiteral("G1"))->Font.Color, kv::clBlack);

    // The paper ends just right of the middle of the span: the right panel
    // and the slab along the girder are cut, so unnamed; the left panel and
    // the sub-beam up the middle lie wholly inside.
    const int middle = (g.NodePixel[0][0].x() + g.NodePixel[1][0].x()) / 2;
    draw(QRect(QPoint(0, 0), QPoint(middle + 5, 2000)));
    EXPECT_EQ(cv.Texts().count(QStringLiteral("S1")), 1);
    EXPECT_NE(cv.FindText(QStringLiteral("B1")), nullptr);
    // Cut through its middle the sub-beam loses its name.
    const int midY = (g.NodePixel[0][0].y() + g.NodePixel[0][1].y()) / 2;
    draw(QRect(QPoint(0, midY), QPoint(2000, 2000)));
    EXPECT_EQ(cv.FindText(QStringLiteral("B1")), nullptr);
    draw(QRect(QPoint(0, 0), QPoint(middle + 5, 2000)));
    // The column outside the paper is left out: only those at the left axis.
    int columns = 0;
    for (const auto& r : cv.RecordsOf(kv::TDrawOp::Polygon))
        if (r.Brush.Color == kv::clBlack && r.Brush.Style == kv::bsSolid) ++columns;
    EXPECT_EQ(columns, 2);
    for (const auto& r : cv.Records()) EXPECT_TRUE(r.Clipped);
}

} // namespace
