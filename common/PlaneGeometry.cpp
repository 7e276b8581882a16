// Plane geometry of the load areas.
#include "common/PlaneGeometry.h"

#include <algorithm>
#include <cmath>

namespace kv {

namespace {
constexpr float kPiF = 3.1415927f;
constexpr float kTwoPiF = 2.0f * kPiF;

// Nearest integer, halves to even (levels are compared in whole mm).
long NearestInt(float v) {
    return std::lrint(v);
}
} // namespace

// Along an axis only that coordinate counts and the other difference is ignored. The result is
// never negative.
float LineLen(float x1, float y1, float x2, float y2, int xy) {
    if (xy == 0) return std::abs(x2 - x1);
    if (xy == 1) return std::abs(y2 - y1);
    const float dx = x2 - x1, dy = y2 - y1;
    // Nearly coinciding points count as length 0, the same 0.01 limit below which NextPos refuses
    // to divide by the length.
    if (std::abs(dx) + std::abs(dy) < 0.01f) return 0.0f;
    return std::sqrt(dx * dx + dy * dy);
}

// For xy 0 and 1 the angle is fixed at 0 or pi/2, whatever the order of the points. Coinciding
// points in the general case give pi, because left is also true for equal x.
float ArcTan1(float x0, float y0, float x1, float y1, int xy) {
    if (xy == 0) return 0.0f;
    if (xy == 1) return 1.5707964f;
    const bool left = x0 >= x1;
    if (std::abs(y0 - y1) < 0.01f) return left ? 3.1415927f : 0.0f;
    // Handled apart so that the division below never has a near-zero divisor.
    if (std::abs(x0 - x1) < 0.01f) return y0 >= y1 ? 4.712389f : 1.5707964f;
    // atan covers only -pi/2 to pi/2, so the quadrant is restored afterwards. Toward (-1, 1) from
    // the origin it is -0.785 + pi = 2.356; toward (1, -1) it is -0.785 + 2 pi = 5.498.
    float t = std::atan((y1 - y0) / (x1 - x0));
    if (left)
        t += kPiF;
    else if (y0 > y1)
        t += kTwoPiF;
    return t;
}

void NextPos(float x1, float y1, float x2, float y2, float NextLen, float AllLen, int xy, float& x0,
             float& y0) {
    // The start point is the result when a general segment is shorter than 0.01. Along an axis x2,
    // y2 and AllLen are not consulted: the sign of NextLen alone gives the direction.
    x0 = x1;
    y0 = y1;
    if (xy == 0) {
        x0 = x1 + NextLen;
    } else if (xy == 1) {
        y0 = y1 + NextLen;
    } else if (AllLen >= 0.01f) {
        x0 = x1 + NextLen / AllLen * (x2 - x1);
        y0 = y1 + NextLen / AllLen * (y2 - y1);
    }
}

void CalcDistance(float gx, float gy, float x0, float y0, float x1, float y1, float alen, float arad, int xy,
                  float& dl, float& al) {
    (void)x1, (void)y1, (void)alen;
    if (xy == 0) {
        dl = std::abs(gy - y0);
        al = std::abs(gx - x0);
        return;
    }
    if (xy == 1) {
        dl = std::abs(gx - x0);
        al = std::abs(gy - y0);
        return;
    }
    // Polar form: g is the distance from (x0, y0) and d the angle between that ray and the line.
    // For (3, 4) seen from the origin with arad 0, g = 5 and d = 0.927, so dl = 4 and al = 3. Both
    // are absolute, so a point behind the start also gets a positive al.
    const float g = std::sqrt((gx - x0) * (gx - x0) + (gy - y0) * (gy - y0));
    float d = std::abs(ArcTan1(x0, y0, gx, gy, -1) - arad);
    // Directions on either side of angle 0 differ by nearly 2 pi; folding gives the smaller angle
    // between them.
    if (d > kPiF) d = kTwoPiF - d;
    dl = std::abs(g * std::sin(d));
    al = std::abs(g * std::cos(d));
}

void CalcElement(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3, int xy,
                 float& area, float& gx, float& gy) {
    if (xy == -1) {
        // Side 0-3 is the base, and corners 1 and 2 give the heights of a trapezoid over it.
        // Corners (0,0), (0,2), (5,4), (5,0) give (1 + 2) * 5 = 15.
        const float arad = ArcTan1(x0, y0, x3, y3, -1);
        const float len = LineLen(x0, y0, x3, y3, -1);
        float d1 = 0.0f, d2 = 0.0f, along = 0.0f;
        CalcDistance(x1, y1, x0, y0, x3, y3, len, arad, -1, d1, along);
        CalcDistance(x2, y2, x0, y0, x3, y3, len, arad, -1, d2, along);
        area = (d1 / 2.0f + d2 / 2.0f) * len;
    } else {
        // Here corner 1 lies across in X from corner 0 and corner 2 across in Y, unlike the
        // general case. The product keeps its sign, so the corner order matters.
        area = (x1 - x0) * (y2 - y0);
    }
    gx = (x0 + x1 + x2 + x3) / 4.0f;
    gy = (y0 + y1 + y2 + y3) / 4.0f;
}

bool ExistInArea(int nPoint, const TPosArray& PosBuf, float x0, float y0) {
    const int n = std::clamp(nPoint, 0, static_cast<int>(PosBuf.size()));
    if (n < 3) return false;
    float minX = PosBuf[0].x, maxX = PosBuf[0].x, minY = PosBuf[0].y, maxY = PosBuf[0].y;
    for (int i = 1; i < n; ++i) {
        minX = std::min(minX, PosBuf[i].x);
        maxX = std::max(maxX, PosBuf[i].x);
        minY = std::min(minY, PosBuf[i].y);
        maxY = std::max(maxY, PosBuf[i].y);
    }
    if (x0 <= minX || x0 >= maxX || y0 <= minY || y0 >= maxY) return false;
    // Adds up the angles under which the sides are seen from the point: a full turn inside, less
    // for a point outside a convex outline. The centre of a square gets 4 * pi/2. The points must
    // follow the outline in order, as SortByRad arranges them.
    float s = 0.0f;
    for (int i = 0; i < n; ++i) {
        const TPos& p = PosBuf[i];
        const TPos& q = PosBuf[(i + 1) % n];
        float d = std::abs(ArcTan1(x0, y0, q.x, q.y, -1) - ArcTan1(x0, y0, p.x, p.y, -1));
        if (d > kPiF) d = kTwoPiF - d;
        s += d;
    }
    return std::abs(s - kTwoPiF) < 0.01f;
}

void SortByRad(int nPoint, const TPosArray& PosBuf, TPosArray& res) {
    const int n = std::clamp(nPoint, 0, static_cast<int>(PosBuf.size()));
    // Leaves res untouched and avoids dividing by zero. Entries of res from n on are never
    // written.
    if (n == 0) return;
    float cx = 0.0f, cy = 0.0f;
    for (int i = 0; i < n; ++i) {
        cx += PosBuf[i].x;
        cy += PosBuf[i].y;
    }
    cx /= static_cast<float>(n);
    cy /= static_cast<float>(n);
    std::array<float, 40> ang{};
    for (int i = 0; i < n; ++i) ang[i] = ArcTan1(cx, cy, PosBuf[i].x, PosBuf[i].y, -1);
    // A taken point is marked with angle 999.
    const TPosArray src = PosBuf; // res may be PosBuf itself
    for (int j = 0; j < n; ++j) {
        int best = 0;
        // The strict comparison keeps the earlier point when angles are equal. Real angles stay
        // below 2 pi, so a point marked 999 is not picked while others remain.
        for (int i = 1; i < n; ++i)
            if (ang[i] < ang[best]) best = i;
        res[j] = src[best];
        ang[best] = 999.0f;
    }
}

void PosOnPararel(int xy, float x1, float y1, float x2, float y2, float x0, float y0, float& x10, float& y10,
                  float& x20, float& y20) {
    x10 = x1;
    y10 = y1;
    x20 = x2;
    y20 = y2;
    if (xy == 0) {
        y10 = y20 = y0;
    } else if (xy == 1) {
        x10 = x20 = x0;
    } else {
        // An oblique side (the callers pass xy 0 or 1 for sides along the axes).
        if (std::abs(x1 - x2) < 0.001f) {
            x10 = x20 = x0;
            return;
        }
        // The x values stay and only y moves onto y = h x + l. For the side (0,0)-(4,2) through
        // (0,3), h = 0.5 and l = 3 give (0,3) and (4,5).
        const float h = (y1 - y2) / (x1 - x2);
        const float l = y0 - h * x0;
        y10 = h * x10 + l;
        y20 = h * x20 + l;
    }
}

void SetPlaneVal(const TPlanePoint& P0, const TPlanePoint& P1, const TPlanePoint& P2, const TPlanePoint& P3,
                 float& a, float& b, float& c, float& aRad, int& state) {
    const float x0 = P0[0], y0 = P0[1], z0 = P0[2];
    const float x1 = P1[0], y1 = P1[1], z1 = P1[2];
    const float x2 = P2[0], y2 = P2[1], z2 = P2[2];
    // Preset to the level plane z = z0, which is what a caller gets with state -1.
    a = b = 0.0f;
    c = z0;
    aRad = 0.0f;
    state = 0;
    const long n0 = NearestInt(z0);
    if (NearestInt(z1) == n0 && NearestInt(z2) == n0 && NearestInt(P3[2]) == n0) {
        state = -1;
        return;
    }
    // Two corner differences give two equations in a and b. If one has no y difference, it yields
    // a directly; otherwise each is divided by its y difference and subtracting cancels b. b is
    // found the same way with x and y exchanged. Corners (0,0,0), (4,0,2), (0,4,1) give a = 0.5
    // and b = 0.25.
    if (std::abs(y0 - y1) < 0.001f)
        a = (z0 - z1) / (x0 - x1);
    else if (std::abs(y1 - y2) < 0.001f)
        a = (z1 - z2) / (x1 - x2);
    else
        a = ((z0 - z1) / (y0 - y1) - (z1 - z2) / (y1 - y2)) / ((x0 - x1) / (y0 - y1) - (x1 - x2) / (y1 - y2));
    if (std::abs(x0 - x1) < 0.001f)
        b = (z0 - z1) / (y0 - y1);
    else if (std::abs(x1 - x2) < 0.001f)
        b = (z1 - z2) / (y1 - y2);
    else
        b = ((z0 - z1) / (x0 - x1) - (z1 - z2) / (x1 - x2)) / ((y0 - y1) / (x0 - x1) - (y1 - y2) / (x1 - x2));
    // Degenerate corners (coinciding points) give no plane.
    if (!std::isfinite(a) || !std::isfinite(b)) {
        a = b = 0.0f;
        state = 1;
        return;
    }
    c = z0 - a * x0 - b * y0;
    // Three corners fix the plane, so only the fourth can miss it. On this return a, b and c keep
    // the three-corner plane, so callers must go by state.
    if (!ExistOnPlane(a, b, c, P3[0], P3[1], P3[2])) {
        state = 1;
        return;
    }
    // The slope is level over distance from the zero-level line, which is useless for a corner on
    // that line. The first of P0 to P2 clearly off it is taken, else P3. For z = 0.5 x and corner
    // (4,0,2), d = 4 and the angle is atan(2 / 4).
    const TPlanePoint* ref = &P3;
    for (const TPlanePoint* p : {&P0, &P1, &P2})
        if (std::abs(a * (*p)[0] + b * (*p)[1] + c) > 0.1f) {
            ref = p;
            break;
        }
    float d = 0.0f, fx = 0.0f, fy = 0.0f;
    CalcDistanceEx(a, b, c, (*ref)[0], (*ref)[1], d, fx, fy);
    aRad = std::abs(d) < 0.1f ? 0.0f : std::abs(std::atan((*ref)[2] / d));
}

void CalcDistanceEx(float a, float b, float c, float x0, float y0, float& d, float& x1, float& y1) {
    if (std::abs(a * x0 + b * y0 + c) < 0.001f) {
        d = 0.0f;
        x1 = x0;
        // A line parallel to an axis needs no slope, and the general formula would divide by the
        // near-zero coefficient. In these two branches d is positive on the side of larger y or x.
        y1 = y0;
    } else if (std::abs(a) < 0.001f) {
        d = y0 + c / b;
        x1 = x0;
        y1 = -c / b;
    } else if (std::abs(b) < 0.001f) {
        d = x0 + c / a;
        x1 = -c / a;
        y1 = y0;
    } else {
        // Intersects the zero-level line with the perpendicular to it through (x0, y0), whose
        // slope is b / a.
        x1 = (x0 * b / a - c / b - y0) / (b / a + a / b);
        y1 = -a * x1 / b - c / b;
        d = std::sqrt((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0));
        // The root has no sign. Here d becomes negative when the point has a larger x than its
        // foot, the reverse of the branch for b near 0.
        if ((a * b >= 0.0f && y0 > y1) || (a * b < 0.0f && y0 < y1)) d = -d;
    }
}

void PosOnPlane(float x0, float y0, float a, float b, float c, float aRad, float& x1, float& y1) {
    // The zero-level line acts as the hinge of the development: points on it keep their plan
    // position.
    if (std::abs(a * x0 + b * y0 + c) < 0.001f) {
        x1 = x0;
        y1 = y0;
        return;
    }
    // Turns a plan distance from the hinge into the distance up the slope. At 60 degrees m = 2, so
    // with a = 0 a point 3 from the line is placed 6 from it.
    const float m = 1.0f / std::cos(aRad);
    float d = 0.0f, fx = 0.0f, fy = 0.0f;
    CalcDistanceEx(a, b, c, x0, y0, d, fx, fy);
    if (std::abs(a) < 0.001f) {
        x1 = x0;
        y1 = m * d + fy;
    } else if (std::abs(b) < 0.001f) {
        x1 = m * d + fx;
        y1 = y0;
    } else {
        const float h = std::atan(-a / b);
        x1 = fx - std::cos(h) * m * d;
        y1 = fy + std::sin(h) * m * d;
    }
}

bool ExistOnPlane(float a, float b, float c, float x1, float y1, float z1) {
    const float s = a * x1 + b * y1 + c;
    return std::abs(s - z1) <= 1.1f;
}

int SlabDivisions(float size, float length) {
    // Written as negations so that NaN is refused along with zero and negative values.
    if (!(size > 0.0f) || !(length > 0.0f)) return 0;
    const float whole = (length + 0.01f) / size;
    // Capped before the cast, because converting a float beyond the int range is undefined;
    // infinity and NaN end here too.
    if (!(whole < static_cast<float>(kMaxSlabDivisions))) return kMaxSlabDivisions;
    int n = static_cast<int>(whole);
    const long nl = std::lrint(length), ns = std::lrint(size);
    // Length 1000 with size 300 gives 3 whole elements and a remainder of 100, so 4; length 900
    // stays at 3. A size that rounds to 0 skips the modulo.
    if (ns > 0 && nl % ns != 0) ++n;
    return n;
}

} // namespace kv
