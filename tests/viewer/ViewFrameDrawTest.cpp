// The frame elevation drawn on a recording canvas from the frame and member
// work files.
#include "ViewerFixture.h"
#include "model/ResultReaders.h"
#include "platform/RecordingCanvas.h"
#include "viewer/ViewDraw.h"
#include "viewer/ViewFile.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

using namespace kv6;
using namespace kv6view;

constexpr kv::TColor kWall = kDefaultSlabColor;

class FrameDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        kvtest::HandOverRegularBuilding({6000, 4000}, {5000}, {0, 3500, 3000});
        ASSERT_GT(LoadFrame(0), 0); // Y1, running in X
        LoadFrameRslt(0);
    }
    // The girder record of the first girder on floor 0.
    WorkForBeam& Panel() { return WorkBeam[FrameData[0][0][kFrameBeam]]; }
    void Draw() {
        UpdateScaleFrame(g, 2, 8, 16);
        cv.Clear();
        ReDrawFrame(cv, g, kWall);
    }
    int Count(kv::TColor brush, kv::TColor pen) const {
        int n = 0;
        for (const auto& r : cv.RecordsOf(kv::TDrawOp::Polygon))
            if (r.Brush.Style == kv::bsSolid && r.Brush.Color == brush && r.Pen.Color == pen) ++n;
        return n;
    }
    int GreenLines() const {
        int n = 0;
        for (const auto& r : cv.RecordsOf(kv::TDrawOp::Line))
            if (r.Pen.Color == kv::clGreen) ++n;
        return n;
    }
    TFrameGeometry g;
    kv::TRecordingCanvas cv{2000, 2000};
};

TEST_F(FrameDrawTest, MembersDimensionsAndNames) {
    Draw();
    // Two girders on each of the three floors, three columns on each of the two lower floors.
    EXPECT_EQ(Count(kv::clWhite, kv::clBlack), 6 + 6);
    const QStringList texts = cv.Texts();
    for (const char* t : {"6000", "4000", "3500", "3000"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(t))) << t;
    EXPECT_EQ(texts.count(QStringLiteral("G1")), 6);
    EXPECT_EQ(texts.count(QStringLiteral("C1")), 6);
    EXPECT_EQ(GreenLines(), 0);
    // The lowest column stands below the girders (700 mm = 14 px).
    const auto polygons = cv.RecordsOf(kv::TDrawOp::Polygon);
    int lowest = 0;
    for (const auto& r : polygons) lowest = std::max(lowest, r.Points.boundingRect().bottom());
    EXPECT_EQ(lowest, g.ViewOrgKai[0] + 14);
}

TEST_F(FrameDrawTest, WallPanelWithOpeningAndLabel) {
    Panel().Data[2] = 1;
    Panel().Data[3] = 180;
    Panel().Data[5] = 1000;
    Panel().Data[6] = 1500;
    Panel().Data[7] = 800;
    Panel().Data[8] = 1200;
    Draw();
    EXPECT_EQ(Count(kWall, kWall), 1);
    EXPECT_EQ(Count(kv::clWhite, kWall), 1);
    EXPECT_TRUE(cv.Texts().contains(QStringLiteral("W18")));
    // 1000 mm from the column face (300 mm from the axis): 26 px right of the axis.
    const auto polygons = cv.RecordsOf(kv::TDrawOp::Polygon);
    for (const auto& r : polygons)
        if (r.Brush.Color == kv::clWhite && r.Pen.Color == kWall) {
            const QRect box = r.Points.boundingRect();
            EXPECT_EQ(box.left(), g.ViewFrame[0][0].x() + 26);
            EXPECT_EQ(box.bottom(), g.ViewFrame[0][0].y() - 16);
        }
}

TEST_F(FrameDrawTest, OpeningListWhoseFirstWidthIsZeroDrawsNoOpening) {
    Panel().Data[2] = 6;
    Panel().Data[3] = 200;
    Panel().Data[16] = 1;
    nWallList3 = 1;
    WallList3[1] = {};
    WallList3[1][0] = 1;
    WallList3[1][1] = 500;
    WallList3[1][4] = 1000; // width 0
    Draw();
    EXPECT_EQ(Count(kWall, kWall), 1);
    EXPECT_EQ(Count(kv::clWhite, kWall), 0);
}

TEST_F(FrameDrawTest, BracedPanelWithoutWallShowsOnlyTheDiagonals) {
    Panel().Data[9] = 0;
    Draw();
    EXPECT_EQ(GreenLines(), 2);
    EXPECT_EQ(Count(kWall, kWall), 0);
    for (const QString& t : cv.Texts()) EXPECT_FALSE(t.startsWith('W')) << t.toStdString();
    Panel().Data[9] = 1;
    Draw();
    EXPECT_EQ(GreenLines(), 1);
}

} // namespace

namespace {

// A column length beyond the frame (the frames file is another program's)
// draws the column up to the top floor, never past the floor table.
TEST_F(FrameDrawTest, ColumnLengthBeyondTheFrameStopsAtTheTop) {
    Draw();
    const std::size_t drawn = cv.RecordsOf(kv::TDrawOp::Polygon).size();
    FrameData[0][0][kFrameColumnLen] = std::numeric_limits<int32_t>::max();
    Draw();
    EXPECT_EQ(cv.RecordsOf(kv::TDrawOp::Polygon).size(), drawn);
}

} // namespace
