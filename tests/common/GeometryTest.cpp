#include "common/Geometry.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace kv;

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
}

TEST(Geometry, GetAngleAxisDirectionsAndQuadrants) {
    EXPECT_EQ(GetAngle(0, 0, 10, 0), 0.0f);
    EXPECT_EQ(GetAngle(0, 0, -10, 0), kPi);
    EXPECT_EQ(GetAngle(0, 0, 0, 10), kPi / 2);
    EXPECT_EQ(GetAngle(0, 0, 0, -10), 3 * kPi / 2);
    EXPECT_NEAR(GetAngle(0, 0, 10, 10), kPi / 4, 1e-6);
    EXPECT_NEAR(GetAngle(0, 0, -10, 10), 3 * kPi / 4, 1e-6);
    EXPECT_NEAR(GetAngle(0, 0, -10, -10), 5 * kPi / 4, 1e-6);
    EXPECT_NEAR(GetAngle(0, 0, 10, -10), 7 * kPi / 4, 1e-6);
    // Coinciding points count as the horizontal case toward -X.
    EXPECT_EQ(GetAngle(3, 3, 3, 3), kPi);
}

TEST(Geometry, GetCrossPoint) {
    float x = -1, y = -1;
    // Horizontal y = 3 and vertical x = 7, in both orders.
    ASSERT_TRUE(GetCrossPoint(x, y, 0, 3, 10, 3, 7, 0, 7, 10));
    EXPECT_FLOAT_EQ(x, 7);
    EXPECT_FLOAT_EQ(y, 3);
    ASSERT_TRUE(GetCrossPoint(x, y, 7, 0, 7, 10, 0, 3, 10, 3));
    EXPECT_FLOAT_EQ(x, 7);
    EXPECT_FLOAT_EQ(y, 3);
    // Vertical x = 2 against y = x, and the reverse.
    ASSERT_TRUE(GetCrossPoint(x, y, 2, -5, 2, 5, 0, 0, 10, 10));
    EXPECT_FLOAT_EQ(x, 2);
    EXPECT_FLOAT_EQ(y, 2);
    ASSERT_TRUE(GetCrossPoint(x, y, 0, 0, 10, 10, 4, -5, 4, 5));
    EXPECT_FLOAT_EQ(x, 4);
    EXPECT_FLOAT_EQ(y, 4);
    // Two oblique lines y = x and y = -x + 10 meet at (5, 5); a horizontal line
    // counts as slope 0.
    ASSERT_TRUE(GetCrossPoint(x, y, 0, 0, 10, 10, 0, 10, 10, 0));
    EXPECT_NEAR(x, 5, 1e-5);
    EXPECT_NEAR(y, 5, 1e-5);
    ASSERT_TRUE(GetCrossPoint(x, y, 0, 4, 10, 4, 0, 0, 10, 10));
    EXPECT_NEAR(x, 4, 1e-5);
    EXPECT_NEAR(y, 4, 1e-5);
    // Parallel lines give false and leave the outputs alone.
    x = y = -1;
    EXPECT_FALSE(GetCrossPoint(x, y, 0, 0, 10, 10, 0, 1, 10, 11.05f)); // slopes within 0.01
    EXPECT_FALSE(GetCrossPoint(x, y, 0, 0, 10, 0, 0, 5, 10, 5));
    EXPECT_FALSE(GetCrossPoint(x, y, 0, 0, 0, 10, 5, 0, 5, 10));
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
}

TEST(Geometry, SegmentLengthAndPointOnSegment) {
    EXPECT_FLOAT_EQ(SegmentLength(0, 0, 0.05f, 5), 5);
    EXPECT_FLOAT_EQ(SegmentLength(0, 0, 0.05f, 0.05f), 0);
    EXPECT_FLOAT_EQ(SegmentLength(0, 0, 7, 0.09f), 7);
    EXPECT_FLOAT_EQ(SegmentLength(0, 0, 3, -4), 5);
    EXPECT_TRUE(PointOnSegment(5, 0, 0, 0, 10, 0, 10));
    EXPECT_TRUE(PointOnSegment(0, 0, 0, 0, 10, 0, 10)); // an end counts
    EXPECT_FALSE(PointOnSegment(11, 0, 0, 0, 10, 0, 10));
    // A detour of 0.1 % is allowed, of more not.
    EXPECT_TRUE(PointOnSegment(5, 0.15f, 0, 0, 10, 0, 10));
    EXPECT_FALSE(PointOnSegment(5, 0.3f, 0, 0, 10, 0, 10));
    EXPECT_EQ(IsOnSegment(5, 0.15f, 0, 0, 10, 0, 10), PointOnSegment(5, 0.15f, 0, 0, 10, 0, 10));
    EXPECT_EQ(IsOnSegment(5, 0.3f, 0, 0, 10, 0, 10), PointOnSegment(5, 0.3f, 0, 0, 10, 0, 10));
}

TEST(Geometry, IsOnLine) {
    struct {
        int x1, y1, x2, y2, px, py;
        bool on;
    } cases[] = {
        {0, 0, 100, 0, 50, 2, true},    {0, 0, 100, 0, 50, 3, false},     {0, 0, 100, 0, 0, 0, false},
        {0, 0, 100, 0, 100, 0, false},  {100, 0, 0, 0, 50, -2, true},     {0, 0, 0, 100, 2, 50, true},
        {0, 0, 0, 100, -3, 50, false},  {0, 0, 0, 100, 0, 0, false},      {5, 5, 5, 5, 5, 5, false},
        {0, 0, 100, 100, 50, 50, true}, {0, 0, 100, 100, 101, 100, true}, {0, 0, 100, 100, 102, 102, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2 << " @ " << c.px << "," << c.py);
        EXPECT_EQ(IsOnLine(c.x1, c.y1, c.x2, c.y2, c.px, c.py), c.on);
    }
}

TEST(Geometry, IsOnLineObliqueDetour) {
    // Segment (0,0)-(1000,1000).  A point set off the midpoint at right angles
    // by d sees both ends at sqrt(half^2 + d^2), half the length being half:
    // d is chosen for a detour of 1.5 % and of 2.5 %.
    const double half = std::hypot(500.0, 500.0);
    auto pointFor = [&](double ratio) {
        const double d = half * std::sqrt(ratio * ratio - 1) / std::sqrt(2.0);
        return std::pair<int, int>(static_cast<int>(std::lround(500 - d)),
                                   static_cast<int>(std::lround(500 + d)));
    };
    const auto [x15, y15] = pointFor(1.015);
    const auto [x25, y25] = pointFor(1.025);
    EXPECT_TRUE(IsOnLine(0, 0, 1000, 1000, x15, y15));
    EXPECT_FALSE(IsOnLine(0, 0, 1000, 1000, x25, y25));
}

TEST(Geometry, PtInQuad) {
    // Axis-parallel rectangle: decided by the box test.
    EXPECT_TRUE(PtInQuad(5, 5, 0, 0, 10, 0, 0, 10, 10, 10));
    EXPECT_FALSE(PtInQuad(0, 5, 0, 0, 10, 0, 0, 10, 10, 10));  // on a corner's x
    EXPECT_FALSE(PtInQuad(5, 10, 0, 0, 10, 0, 0, 10, 10, 10)); // on a corner's y
    EXPECT_FALSE(PtInQuad(15, 5, 0, 0, 10, 0, 0, 10, 10, 10));
    // A trapezoid narrowing toward the top: the upper corners (3,10), (7,10).
    EXPECT_TRUE(PtInQuad(5, 8, 0, 0, 10, 0, 3, 10, 7, 10));
    EXPECT_FALSE(PtInQuad(1, 8, 0, 0, 10, 0, 3, 10, 7, 10)); // in the box, outside the sides
    EXPECT_FALSE(PtInQuad(9, 9, 0, 0, 10, 0, 3, 10, 7, 10));
}

TEST(Geometry, PointAlongLine) {
    int x = -7, y = -7;
    EXPECT_EQ(PointAlongLine(10, 20, 110, 20, 0, x, y), 0);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    x = y = -7;
    EXPECT_EQ(PointAlongLine(10, 20, 10, 20, 5, x, y), -1);
    EXPECT_EQ(x, -7); // untouched
    EXPECT_EQ(PointAlongLine(10, 20, 110, 20, 30, x, y), 1);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 20);
    EXPECT_EQ(PointAlongLine(110, 20, 10, 20, 30, x, y), 1);
    EXPECT_EQ(x, 80);
    EXPECT_EQ(PointAlongLine(0, 100, 0, 0, 40, x, y), 1);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 60);
    // Oblique 3-4-5: offsets rounded; 0.5 rounds to even.
    EXPECT_EQ(PointAlongLine(0, 0, 30, 40, 10, x, y), 1);
    EXPECT_EQ(x, 6);
    EXPECT_EQ(y, 8);
    EXPECT_EQ(PointAlongLine(0, 0, 3, 4, 1, x, y), 1);
    EXPECT_EQ(x, 1); // 0.6
    EXPECT_EQ(y, 1); // 0.8
    // Distance at the length: the end point and -1.
    EXPECT_EQ(PointAlongLine(0, 0, 30, 40, 50, x, y), -1);
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 40);
}

TEST(Geometry, MovePoint) {
    int x = 0, y = 0;
    MovePoint(10, 20, 110, 20, 0, x, y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    MovePoint(10, 20, 110, 20, 130, x, y); // beyond the end
    EXPECT_EQ(x, 140);
    MovePoint(0, 0, 0, -50, 20, x, y);
    EXPECT_EQ(y, -20);
    // Oblique: truncated offsets.
    MovePoint(0, 0, 3, 4, 1, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    MovePoint(0, 0, 30, 40, 50, x, y); // at the length: the end by truncation
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 40);
    MovePoint(0, 0, -30, -40, 25, x, y);
    EXPECT_EQ(x, -15);
    EXPECT_EQ(y, -20);
}

TEST(Geometry, LineToBox) {
    std::array<QPoint, 5> p;
    LineToBox(0, 10, 100, 10, 6, p);
    EXPECT_EQ(p[0], QPoint(0, 7));
    EXPECT_EQ(p[1], QPoint(100, 7));
    EXPECT_EQ(p[2], QPoint(100, 13));
    EXPECT_EQ(p[3], QPoint(0, 13));
    EXPECT_EQ(p[4], p[0]);
    LineToBox(5, 0, 5, 50, 1, p); // width 1: half width 1
    EXPECT_EQ(p[0], QPoint(6, 0));
    EXPECT_EQ(p[1], QPoint(6, 50));
    EXPECT_EQ(p[2], QPoint(4, 50));
    EXPECT_EQ(p[3], QPoint(4, 0));
    EXPECT_EQ(p[4], p[0]);
    // 45 degrees rising on the screen (y decreasing): theta = 45 deg,
    // offsets 10 sin, 10 cos truncated to 7.
    LineToBox(0, 100, 100, 0, 20, p);
    EXPECT_EQ(p[0], QPoint(7, 107));
    EXPECT_EQ(p[1], QPoint(107, 7));
    EXPECT_EQ(p[2], QPoint(93, -7));
    EXPECT_EQ(p[3], QPoint(-7, 93));
    EXPECT_EQ(p[4], p[0]);
}

TEST(Geometry, RotateRect) {
    int x1 = 0, y1 = 0, x2 = 10, y2 = 10, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
    RotateRect(0, x1, y1, x2, y2, x3, y3, x4, y4);
    EXPECT_EQ(std::make_pair(x1, y1), std::make_pair(0, 0));
    EXPECT_EQ(std::make_pair(x2, y2), std::make_pair(10, 10));
    EXPECT_EQ(std::make_pair(x3, y3), std::make_pair(0, 10));
    EXPECT_EQ(std::make_pair(x4, y4), std::make_pair(10, 0));
    // A quarter turn moves every corner to its neighbour's place.
    x1 = 0, y1 = 0, x2 = 10, y2 = 10;
    RotateRect(9000, x1, y1, x2, y2, x3, y3, x4, y4);
    EXPECT_EQ(std::make_pair(x1, y1), std::make_pair(10, 0));
    EXPECT_EQ(std::make_pair(x2, y2), std::make_pair(0, 10));
    EXPECT_EQ(std::make_pair(x3, y3), std::make_pair(0, 0));
    EXPECT_EQ(std::make_pair(x4, y4), std::make_pair(10, 10));
    // 45 degrees: a diamond on the same centre, half diagonal 7.07.
    x1 = 0, y1 = 0, x2 = 10, y2 = 10;
    RotateRect(4500, x1, y1, x2, y2, x3, y3, x4, y4);
    EXPECT_EQ(std::make_pair(x1, y1), std::make_pair(5, -2));
    EXPECT_EQ(std::make_pair(x2, y2), std::make_pair(5, 12));
    EXPECT_EQ(std::make_pair(x3, y3), std::make_pair(-2, 5));
    EXPECT_EQ(std::make_pair(x4, y4), std::make_pair(12, 5));
}

TEST(Geometry, DirValue) {
    EXPECT_FLOAT_EQ(DirValue(0, 0, 100, 0, 2, 3, 5), 6);
    EXPECT_FLOAT_EQ(DirValue(0, 0, 0, 100, 2, 3, 5), 10);
    EXPECT_FLOAT_EQ(DirValue(0, 0, 100, 100, 2, 3, 5), 8); // (3/2 + 5/2) x 2
    EXPECT_NEAR(DirValue(0, 0, 100, -173, 1, 4, 8), 4 * 0.25 + 8 * 0.75, 1e-2);
}

TEST(Geometry, ProperQuadOutline) {
    // Corners lower-left, lower-right, upper-left, upper-right (mm).
    EXPECT_TRUE(ProperQuadOutline(0, 0, 1000, 0, 0, 800, 1000, 800));   // a rectangle
    EXPECT_TRUE(ProperQuadOutline(0, 0, 1000, 0, 200, 800, 1000, 900)); // moved corners, still proper
    // A side shorter than 0.1 (the top collapses to a point).
    EXPECT_FALSE(ProperQuadOutline(0, 0, 1000, 0, 500, 800, 500.05f, 800));
    // The top's line crosses the bottom at x = 800, within it.
    EXPECT_FALSE(ProperQuadOutline(0, 0, 1000, 0, 0, 800, 1000, -200));
    // The right side's line crosses the left side at y = 500, within it.
    EXPECT_FALSE(ProperQuadOutline(0, 0, 1000, 0, 0, 800, -200, 600));
}
