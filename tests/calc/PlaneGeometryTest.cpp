// Plane geometry of the load areas: polygons, directions and the plane of
// an inclined span.
#include "calc/PlaneGeometry.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace kv6;

namespace {

TPosArray Points(std::initializer_list<TPos> pts) {
    TPosArray a{};
    int i = 0;
    for (const TPos& p : pts) a[i++] = p;
    return a;
}

TEST(PlaneGeometry, ExistInArea) {
    const TPosArray square = Points({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    EXPECT_TRUE(ExistInArea(4, square, 5, 5));
    // On the bounding box edge or at a vertex's extreme: outside.
    EXPECT_FALSE(ExistInArea(4, square, 0, 5));
    EXPECT_FALSE(ExistInArea(4, square, 10, 5));
    EXPECT_FALSE(ExistInArea(4, square, 5, 10));
    // Inside the box of a triangle but outside the triangle: angle sum below 2 pi.
    const TPosArray tri = Points({{0, 0}, {10, 0}, {0, 10}});
    EXPECT_FALSE(ExistInArea(3, tri, 8, 8));
    EXPECT_TRUE(ExistInArea(3, tri, 2, 2));
}

TEST(PlaneGeometry, SortByRadOrdersAroundTheCentroid) {
    const TPosArray pts = Points({{10, 10}, {0, 0}, {10, 0}, {0, 10}});
    TPosArray res{};
    SortByRad(4, pts, res);
    // Angles from (5, 5): 45, 225, 315, 135 degrees.
    EXPECT_EQ(res[0].x, 10.0f);
    EXPECT_EQ(res[0].y, 10.0f);
    EXPECT_EQ(res[1].x, 0.0f);
    EXPECT_EQ(res[1].y, 10.0f);
    EXPECT_EQ(res[2].x, 0.0f);
    EXPECT_EQ(res[2].y, 0.0f);
    EXPECT_EQ(res[3].x, 10.0f);
    EXPECT_EQ(res[3].y, 0.0f);
}

TEST(PlaneGeometry, ArcTan1Directions) {
    EXPECT_FLOAT_EQ(ArcTan1(0, 0, 10, 0, -1), 0.0f);
    EXPECT_FLOAT_EQ(ArcTan1(10, 0, 0, 0, -1), 3.1415927f);
    EXPECT_FLOAT_EQ(ArcTan1(0, 0, 0, 10, -1), 1.5707964f);
    EXPECT_FLOAT_EQ(ArcTan1(0, 10, 0, 0, -1), 4.712389f);
    EXPECT_NEAR(ArcTan1(0, 0, 10, -10, -1), 7 * 3.1415927f / 4, 1e-5);
    EXPECT_NEAR(ArcTan1(0, 0, -10, -10, -1), 5 * 3.1415927f / 4, 1e-5);
    EXPECT_FLOAT_EQ(ArcTan1(0, 0, -10, -10, 1), 1.5707964f);
}

TEST(PlaneGeometry, LengthsPositionsDistances) {
    EXPECT_FLOAT_EQ(LineLen(0, 0, 3, 4, -1), 5.0f);
    EXPECT_FLOAT_EQ(LineLen(0, 0, 3, 4, 0), 3.0f);
    float x = 0, y = 0;
    NextPos(0, 0, 30, 40, 10, 50, -1, x, y);
    EXPECT_FLOAT_EQ(x, 6.0f);
    EXPECT_FLOAT_EQ(y, 8.0f);
    float dl = 0, al = 0;
    // (10, 10) from the line through the origin at 0 rad: 10 off, 10 along.
    CalcDistance(10, 10, 0, 0, 100, 0, 100, 0, -1, dl, al);
    EXPECT_NEAR(dl, 10.0f, 1e-4);
    EXPECT_NEAR(al, 10.0f, 1e-4);
    float area = 0, gx = 0, gy = 0;
    // A trapezoid on the X axis: P1, P2 4 and 2 off the line P0P3 of length 10.
    CalcElement(0, 0, 2, 4, 8, 2, 10, 0, -1, area, gx, gy);
    EXPECT_NEAR(area, (2.0f + 1.0f) * 10.0f, 1e-3);
    EXPECT_FLOAT_EQ(gx, 5.0f);
    EXPECT_FLOAT_EQ(gy, 1.5f);
    float x1, y1, x2, y2;
    PosOnPararel(0, 0, 0, 100, 0, 30, 40, x1, y1, x2, y2);
    EXPECT_EQ(y1, 40.0f);
    EXPECT_EQ(y2, 40.0f);
    EXPECT_EQ(x1, 0.0f);
    EXPECT_EQ(x2, 100.0f);
}

TEST(PlaneGeometry, InclinedSpan) {
    float a, b, c, aRad;
    int state;
    // Corners 2 and 3 raised by 1000 on a 6000 x 4000 span.
    SetPlaneVal({0, 0, 0}, {6000, 0, 0}, {0, 4000, 1000}, {6000, 4000, 1000}, a, b, c, aRad, state);
    EXPECT_EQ(state, 0);
    EXPECT_NEAR(a, 0.0f, 1e-6);
    EXPECT_NEAR(b, 0.25f, 1e-6);
    EXPECT_NEAR(c, 0.0f, 1e-3);
    EXPECT_NEAR(aRad, std::atan(0.25f), 1e-6);
    float x1, y1;
    PosOnPlane(3000, 4000, a, b, c, aRad, x1, y1);
    EXPECT_FLOAT_EQ(x1, 3000.0f);
    EXPECT_NEAR(y1, 4000.0f / std::cos(std::atan(0.25f)), 0.01);
    // A point on the zero-level line stays.
    PosOnPlane(3000, 0, a, b, c, aRad, x1, y1);
    EXPECT_EQ(y1, 0.0f);
    EXPECT_TRUE(ExistOnPlane(a, b, c, 0, 2000, 500));
    EXPECT_FALSE(ExistOnPlane(a, b, c, 0, 2000, 502));

    // One corner raised: not on one plane.
    SetPlaneVal({0, 0, 0}, {6000, 0, 0}, {0, 4000, 0}, {6000, 4000, 1000}, a, b, c, aRad, state);
    EXPECT_EQ(state, 1);
    // Equal levels: level span.
    SetPlaneVal({0, 0, 3}, {6000, 0, 3}, {0, 4000, 3}, {6000, 4000, 3}, a, b, c, aRad, state);
    EXPECT_EQ(state, -1);
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(b, 0.0f);
}

TEST(PlaneGeometry, DistanceFromZeroLevelLine) {
    float d, x1, y1;
    // z = x + y: the zero-level line x + y = 0; (10, 10) is 10 sqrt 2 away.
    CalcDistanceEx(1, 1, 0, 10, 10, d, x1, y1);
    EXPECT_NEAR(std::abs(d), 10.0f * std::sqrt(2.0f), 1e-3);
    EXPECT_NEAR(x1, 0.0f, 1e-3);
    EXPECT_NEAR(y1, 0.0f, 1e-3);
    CalcDistanceEx(0, 0.5f, -100, 7, 300, d, x1, y1);
    EXPECT_FLOAT_EQ(d, 100.0f);
    EXPECT_FLOAT_EQ(y1, 200.0f);
}

} // namespace
