// Zoom steps and pixel placement of the plan and of the frame elevation.
#include "viewer/ViewScale.h"

#include "ViewerFixture.h"
#include "model/ResetModel.h"
#include "viewer/ViewFile.h"

#include <gtest/gtest.h>

namespace {

using namespace kv6;
using namespace kv6view;

TEST(ViewScaleTest, ZoomTable) {
    // The table holds eight entries, so kZoomSteps must not exceed eight or the loop reads past
    // its end.
    const float expected[] = {100, 67, 50, 40, 33, 28, 25, 20};
    for (int z = 0; z < kZoomSteps; ++z) EXPECT_FLOAT_EQ(ZoomCmPerPix(z), expected[z]) << z;
}

TEST(ViewScaleTest, PlanPixelsAndTheBorder) {
    kvtest::FreshModel();
    kvtest::SetSpans({6000, 4000}, {5000});
    TPlanGeometry g;
    // At this step the spans take 6000 / 50 = 120 and 4000 / 50 = 80 pixels in X, and 5000 / 50 =
    // 100 in Y.
    UpdateScale(g, 2, 8, 16); // 50 mm a pixel; border 3 m = 60 px
    EXPECT_EQ(g.Width, 200 + 150 + 120);
    EXPECT_EQ(g.Height, 100 + 100 + 120);
    EXPECT_EQ(g.ViewOriginX, 50 + 60);
    EXPECT_EQ(g.AxisPixel[0][1], 110 + 120);
    EXPECT_EQ(g.AxisPixel[0][2], 110 + 200);
    // Pixel rows count downward, so the origin is measured up from the bottom edge and larger Y
    // gives smaller rows.
    EXPECT_EQ(g.ViewOriginY, g.Height - 50 - 60);
    EXPECT_EQ(g.AxisPixel[1][1], g.ViewOriginY - 100);
    EXPECT_EQ(g.NodePixel[2][1], QPoint(310, g.ViewOriginY - 100));
}

TEST(ViewScaleTest, NodeMovedBelowTheOriginWidensTheView) {
    kvtest::FreshModel();
    kvtest::SetSpans({6000}, {5000});
    kvtest::MoveNode(0, 0, -1000, -500);
    TPlanGeometry g;
    UpdateScale(g, 2, 8, 16);
    // The node lies 1000 / 50 = 20 pixels left of the origin; the width grows by that much and the
    // origin shifts right, so the other nodes keep their distance from it.
    EXPECT_EQ(g.Width, 120 + 150 + 20 + 120);
    EXPECT_EQ(g.Height, 100 + 100 + 10 + 120);
    EXPECT_EQ(g.ViewOriginX, 20 + 50 + 60);
    EXPECT_EQ(g.NodePixel[0][0], QPoint(g.ViewOriginX - 20, g.ViewOriginY + 10));
    EXPECT_EQ(g.NodePixel[1][0].x(), g.ViewOriginX + 120);
}

TEST(ViewScaleTest, SamenessPointSitsOnePixelBesideItsPartner) {
    kvtest::FreshModel();
    kvtest::SetSpans({6000, 100}, {5000});
    kvtest::SetSameness(2, 0, 1);
    TPlanGeometry g;
    UpdateScale(g, 2, 8, 16);
    // By its span alone the point would lie 100 / 50 = 2 pixels away; the sameness makes it one.
    EXPECT_EQ(g.NodePixel[2][0], g.NodePixel[1][0] + QPoint(1, 0));
}

TEST(ViewScaleTest, FramePixelsFollowTheFrameFile) {
    kvtest::HandOverRegularBuilding({6000, 4000}, {5000}, {0, 3500, 3000});
    nBaseBeamDepth = 700;
    ASSERT_GT(LoadFrame(0), 0); // the frame on Y1, running in X
    TFrameGeometry g;
    UpdateScaleFrame(g, 2, 8, 16);
    EXPECT_FALSE(g.FrameY);
    EXPECT_EQ(g.PosMax, 2);
    EXPECT_EQ(g.Width, 200 + 150);
    EXPECT_EQ(g.ViewOriginX, 100);
    EXPECT_EQ(g.ViewOrgSpan[2], 300);
    EXPECT_EQ(g.ViewFrame[1][0].x(), 220);
    // (3500 + 3000 + 700) / 50 + 100, then 30 more.
    EXPECT_EQ(g.Height, 144 + 100 + 30);
    // The 30 extra pixels lie below the origin, so they are left out of the 244.
    EXPECT_EQ(g.ViewOriginY, 244 - 50);
    EXPECT_EQ(g.ViewOrgKai[2], g.ViewOriginY - 70 - 60);
    EXPECT_EQ(g.ViewFrame[2][2].y(), g.ViewOrgKai[2]);

    // Points raised above the top level make the frame taller.
    FrameData[1][2][kFrameLevel] = 500;
    // The level is changed in the loaded frame data, so scaling again is enough: 500 / 50 adds 10
    // pixels.
    UpdateScaleFrame(g, 2, 8, 16);
    EXPECT_EQ(g.Height, 154 + 100 + 30);
    EXPECT_EQ(g.ViewFrame[1][2].y(), g.ViewOrgKai[2] - 10);
}

} // namespace
