/*
 * Works out directions, crossings, distances and corner points from plain numbers; nothing is
 * stored between calls, and results come back as return values or through reference parameters.
 * Some functions take integer pixels, others float coordinates with small tolerances in place of
 * equality. The quadrilateral tests build on the simpler ones: the outline test on lengths,
 * crossings and the on-segment test, the point test on directions. Where a slope is needed,
 * horizontal and vertical segments are handled first, so no slope is divided by zero.
 */
#include "common/Geometry.h"

#include "platform/Text.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kv {

namespace {

constexpr double kPi = std::numbers::pi;

double Distance(double x1, double y1, double x2, double y2) {
    return std::hypot(x2 - x1, y2 - y1);
}

} // namespace

// The arctangent covers only directions to the right, so pi is added when point 2 lies to the
// left, and 2 pi when it lies to the right with a smaller y. From (0, 0) to (-1, 1) that is -pi/4
// + pi = 3 pi/4. Coinciding points give pi.
float GetAngle(int x1, int y1, int x2, int y2) {
    if (y1 == y2) return x1 < x2 ? 0.0f : static_cast<float>(kPi);
    if (x1 == x2) return y1 < y2 ? static_cast<float>(kPi / 2) : static_cast<float>(3 * kPi / 2);
    const double t = std::atan(static_cast<double>(y2 - y1) / static_cast<double>(x2 - x1));
    if (x1 >= x2) return static_cast<float>(t + kPi);
    if (y2 < y1) return static_cast<float>(t + 2 * kPi);
    return static_cast<float>(t);
}

bool GetCrossPoint(float& x, float& y, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                   float y4) {
    const bool h1 = std::fabs(y2 - y1) < 0.01f;
    const bool v1 = !h1 && std::fabs(x2 - x1) < 0.01f;
    const bool h2 = std::fabs(y4 - y3) < 0.01f;
    const bool v2 = !h2 && std::fabs(x4 - x3) < 0.01f;
    if ((h1 && h2) || (v1 && v2)) return false;
    if (h1 && v2) {
        x = x3;
        y = y1;
        return true;
    }
    if (v1 && h2) {
        x = x1;
        y = y3;
        return true;
    }
    // Slopes and intercepts; a horizontal line has slope 0.
    const double m1 = h1 ? 0.0 : (v1 ? 0.0 : (static_cast<double>(y2) - y1) / (static_cast<double>(x2) - x1));
    const double m2 = h2 ? 0.0 : (v2 ? 0.0 : (static_cast<double>(y4) - y3) / (static_cast<double>(x4) - x3));
    const double c1 = y1 - m1 * x1;
    const double c2 = y3 - m2 * x3;
    if (v1) {
        // Vertical line 1 against the oblique line 2.
        x = x1;
        y = static_cast<float>(m2 * x1 + c2);
        return true;
    }
    if (v2) {
        x = x3;
        y = static_cast<float>(m1 * x3 + c1);
        return true;
    }
    if (std::fabs(m1 - m2) < 0.01) return false;
    // Solves m1 x + c1 = m2 x + c2: for y = x and y = 4 - x this is (4 - 0) / (1 + 1) = 2. The
    // slope test above keeps the divisor away from 0.
    const double cx = (c2 - c1) / (m1 - m2);
    x = static_cast<float>(cx);
    y = static_cast<float>(m1 * cx + c1);
    return true;
}

float SegmentLength(float x1, float y1, float x2, float y2) {
    const float dx = std::fabs(x2 - x1);
    const float dy = std::fabs(y2 - y1);
    if (dx < 0.1f && dy < 0.1f) return 0.0f;
    if (dx < 0.1f) return dy;
    if (dy < 0.1f) return dx;
    return static_cast<float>(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy));
}

// The tolerance is a thin ellipse around the segment: for length 1000 it reaches about 22 sideways
// at the middle, but only 0.5 beyond an end. length must be the segment's own length.
bool PointOnSegment(float px, float py, float x1, float y1, float x2, float y2, float length) {
    return SegmentLength(px, py, x1, y1) + SegmentLength(px, py, x2, y2) <= 1.001f * length;
}

bool ProperQuadOutline(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
    const float bottom = SegmentLength(x1, y1, x2, y2);
    const float top = SegmentLength(x3, y3, x4, y4);
    const float left = SegmentLength(x1, y1, x3, y3);
    const float right = SegmentLength(x2, y2, x4, y4);
    if (bottom < 0.1f || top < 0.1f || left < 0.1f || right < 0.1f) return false;
    float cx = 0.0f, cy = 0.0f;
    // Parallel sides have no crossing and pass; a crossing of the extended lines counts only when
    // it falls on the bottom side itself.
    if (GetCrossPoint(cx, cy, x1, y1, x2, y2, x3, y3, x4, y4) && PointOnSegment(cx, cy, x1, y1, x2, y2, bottom))
        return false;
    if (GetCrossPoint(cx, cy, x1, y1, x3, y3, x2, y2, x4, y4) && PointOnSegment(cx, cy, x1, y1, x3, y3, left))
        return false;
    return true;
}

bool IsOnSegment(float px, float py, float x1, float y1, float x2, float y2, float length) {
    return PointOnSegment(px, py, x1, y1, x2, y2, length);
}

bool IsOnLine(int x1, int y1, int x2, int y2, int px, int py) {
    const int minX = std::min(x1, x2), maxX = std::max(x1, x2);
    const int minY = std::min(y1, y2), maxY = std::max(y1, y2);
    if (y1 == y2) return minX < px && px < maxX && y1 - 2 <= py && py <= y1 + 2;
    if (x1 == x2) return minY < py && py < maxY && x1 - 2 <= px && px <= x1 + 2;
    if (!(minX - 2 < px && px < maxX + 2 && minY - 2 < py && py < maxY + 2)) return false;
    const double len = Distance(x1, y1, x2, y2);
    const double detour = Distance(px, py, x1, y1) + Distance(px, py, x2, y2);
    // A segment of 100 pixels allows a detour below 102, about 10 pixels sideways at the middle.
    // len is not 0, since the axis-parallel cases have returned.
    return detour / len < 1.02;
}

bool PtInQuad(int px, int py, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    if (px == x1 || px == x2 || px == x3 || px == x4) return false;
    if (py == y1 || py == y2 || py == y3 || py == y4) return false;
    const int minX = std::min({x1, x2, x3, x4}), maxX = std::max({x1, x2, x3, x4});
    const int minY = std::min({y1, y2, y3, y4}), maxY = std::max({y1, y2, y3, y4});
    if (!(minX < px && px < maxX && minY < py && py < maxY)) return false;
    if (y1 == y2 && y3 == y4 && x1 == x3 && x2 == x4) return true;
    // Sum of the angles under which the point sees the four sides, taken round
    // the ring lower-left, lower-right, upper-right, upper-left: 2 pi inside.
    const double a1 = GetAngle(px, py, x1, y1);
    const double a2 = GetAngle(px, py, x2, y2);
    const double a3 = GetAngle(px, py, x3, y3);
    const double a4 = GetAngle(px, py, x4, y4);
    auto side = [](double a, double b) {
        // Directions jump from 2 pi to 0, so a difference above pi is taken the other way round:
        // 0.1 and 6.2 are 0.18 apart, not 6.1.
        double d = std::fabs(a - b);
        return d > kPi ? 2 * kPi - d : d;
    };
    const double sum = side(a1, a2) + side(a2, a4) + side(a3, a4) + side(a1, a3);
    return std::fabs(sum - 2 * kPi) < 0.01;
}

int PointAlongLine(int x1, int y1, int x2, int y2, int d, int& x, int& y) {
    if (d == 0) {
        x = x1;
        y = y1;
        return 0;
    }
    if (x1 == x2 && y1 == y2) return -1;
    const double len = Distance(x1, y1, x2, y2);
    const double t = d / len;
    // The last 0.1 % counts as the end. From (0, 0) to (30, 40), d = 25 gives t = 0.5 and the
    // point (15, 20) with result 1; d = 50 gives the end and -1.
    if (t > 0.999) {
        x = x2;
        y = y2;
        return -1;
    }
    if (y1 == y2) {
        x = x1 < x2 ? x1 + d : x1 - d;
        y = y1;
    } else if (x1 == x2) {
        x = x1;
        y = y1 < y2 ? y1 + d : y1 - d;
    } else {
        x = x1 + Round(t * (x2 - x1));
        y = y1 + Round(t * (y2 - y1));
    }
    return 1;
}

void MovePoint(int x1, int y1, int x2, int y2, int d, int& x, int& y) {
    x = x1;
    y = y1;
    if (d < 1) return;
    if (y1 == y2) {
        x = x1 < x2 ? x1 + d : x1 - d;
    } else if (x1 == x2) {
        y = y1 < y2 ? y1 + d : y1 - d;
    } else {
        // t may exceed 1: from (0, 0) to (3, 4), d = 10 gives t = 2 and the point (6, 8).
        const double t = d / Distance(x1, y1, x2, y2);
        x = x1 + Trunc(t * (x2 - x1));
        y = y1 + Trunc(t * (y2 - y1));
    }
}

void LineToBox(int x1, int y1, int x2, int y2, int width, std::array<QPoint, 5>& points) {
    const int g = std::max(width / 2, 1);
    if (y1 == y2) {
        points = {QPoint(x1, y1 - g), QPoint(x2, y2 - g), QPoint(x2, y2 + g), QPoint(x1, y1 + g), QPoint()};
    } else if (x1 == x2) {
        points = {QPoint(x1 + g, y1), QPoint(x2 + g, y2), QPoint(x2 - g, y2), QPoint(x1 - g, y1), QPoint()};
    } else {
        // (sin th, cos th) is perpendicular to the segment when y grows downward. For (0, 0)-(100,
        // 100) and width 10, a = -3 and b = 3, so the first corner is (-3, 3).
        const double th = std::atan(static_cast<double>(y1 - y2) / static_cast<double>(x2 - x1));
        const int a = Trunc(g * std::sin(th));
        const int b = Trunc(g * std::cos(th));
        points = {QPoint(x1 + a, y1 + b), QPoint(x2 + a, y2 + b), QPoint(x2 - a, y2 - b),
                  QPoint(x1 - a, y1 - b), QPoint()};
    }
    points[4] = points[0];
}

void RotateRect(int angle, int& x1, int& y1, int& x2, int& y2, int& x3, int& y3, int& x4, int& y4) {
    if (angle == 0) {
        x3 = x1;
        y3 = y2;
        x4 = x2;
        y4 = y1;
        return;
    }
    const int cx = (x1 + x2) / 2;
    const int cy = (y1 + y2) / 2;
    const double h = Distance(x1, y1, x2, y2) / 2;
    // The 45 degrees between diagonal and side hold for a square only. The second diagonal is the
    // first turned by a right angle, so dx and dy change places: (0, 0)-(100, 100) at 4500 gives
    // (50, -21), (50, 121), (-21, 50) and (121, 50).
    const double th = (angle / 100.0 + 45.0) * kPi / 180.0;
    const int dx = Round(std::cos(th) * h);
    const int dy = Round(std::sin(th) * h);
    x1 = cx - dx;
    y1 = cy - dy;
    x2 = cx + dx;
    y2 = cy + dy;
    x3 = cx - dy;
    y3 = cy + dx;
    x4 = cx + dy;
    y4 = cy - dx;
}

float DirValue(int x1, int y1, int x2, int y2, float factor, float vx, float vy) {
    if (y1 == y2) return vx * factor;
    if (x1 == x2) return vy * factor;
    const double t = std::atan(static_cast<double>(y2 - y1) / static_cast<double>(x2 - x1));
    const double c = std::cos(t), s = std::sin(t);
    return static_cast<float>((vx * c * c + vy * s * s) * factor);
}

void GetDivPoint(int x1, int y1, int x2, int y2, float len, float d, int& x, int& y) {
    const float r = d / len;
    if (r > 1.0f) {
        x = x2;
        y = y2;
    } else if (r < 0.001f) {
        x = x1;
        y = y1;
    } else {
        x = static_cast<int>(std::nearbyint(x1 + r * (x2 - x1)));
        y = static_cast<int>(std::nearbyint(y1 + r * (y2 - y1)));
    }
}

QPoint CantileverOffset(QPoint p1, QPoint p2, int xy, int side, int d) {
    // The exact cases expect an X beam running to the right and a Y beam running up the screen;
    // other beams go through the angle.
    if (xy == 0 && p1.y() == p2.y() && p1.x() < p2.x()) return QPoint(0, side == 1 ? d : -d);
    if (xy == 1 && p1.x() == p2.x() && p2.y() < p1.y()) return QPoint(side == 1 ? -d : d, 0);
    double t = GetAngle(p1.x(), p1.y(), p2.x(), p2.y());
    if ((xy == 0 && side == 1) || (xy == 1 && side == 2))
        t += std::numbers::pi / 2;
    else
        t -= std::numbers::pi / 2;
    // The angle is mirrored to y up here, and the minus sign below mirrors it back. A beam (0,
    // 0)-(10, 10) with xy 0, side 1 and d = 10 gives 3 pi/4, then 5 pi/4, and the shift (-7, 7).
    t = 2 * std::numbers::pi - t;
    return QPoint(static_cast<int>(std::cos(t) * d), -static_cast<int>(std::sin(t) * d));
}

} // namespace kv
