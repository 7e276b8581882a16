/*
 * Evaluates a three-segment strength curve, finds where a loading line cuts it, fits line and
 * parabola coefficients, and derives slenderness, rank and strengths of steel braces. CrossCurve
 * turns its loading line into slope and intercept and offers it to one segment after another
 * through SolveQuadRange. SetBraceEx reads the frame and brace tables and combines GetBraceRank
 * with CalcBuckling, which takes its limit from LimitSlenderness. The root and coefficient
 * formulas work in double and round to float only for the result.
 */
#include "model/UltimateCurves.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kv6 {

namespace {

// Below this a coefficient or a difference of coordinates counts as zero.
constexpr double kTiny = 1e-10;

double Segment(double a, double b, double c, double x) {
    return (a * x + b) * x + c;
}

} // namespace

float CurveValue(const TCurve& c, float x) {
    if (x <= c[0] || x >= c[3]) return 0.0f;
    // A break point belongs to the segment on its right: x = c1 is read from the coefficients at
    // 7.
    const int first = x < c[1] ? 4 : x < c[2] ? 7 : 10;
    return static_cast<float>(Segment(c[first], c[first + 1], c[first + 2], x));
}

bool SolveQuadRange(float& x, float lo, float hi, float a, float b, float c, float s, float t) {
    x = 0.0f;
    if (std::fabs(a) < kTiny) {
        if (std::fabs(b) < 0.001) {
            // A level segment: a level line never meets it at one point.
            if (std::fabs(s) < kTiny) return false;
            x = static_cast<float>((double(c) - t) / s);
        } else {
            if (std::fabs(double(s) - b) < 0.001) return false; // parallel
            x = static_cast<float>((double(c) - t) / (double(s) - b));
        }
        return lo < x && x <= hi;
    }
    const double bb = double(b) - s;
    const double cc = double(c) - t;
    // Equating curve and line gives a x^2 + bb x + cc = 0. A line that only touches the parabola
    // (d = 0) counts as no crossing.
    const double d = bb * bb - 4.0 * a * cc;
    if (d <= 0.0) return false;
    const double root = std::sqrt(d);
    x = static_cast<float>((root - bb) / (2.0 * a));
    // With both roots in range this one wins: the larger for a > 0, the smaller for a < 0.
    if (lo < x && x <= hi) return true;
    x = static_cast<float>((-bb - root) / (2.0 * a));
    return lo < x && x <= hi;
}

float CrossCurve(const TCurve& c, float x0, float d, float k) {
    const double absK = std::fabs(double(k));
    if (absK < 0.001) return x0 + 2.0f * d;
    if (std::fabs(d) < 0.001) return x0;
    const float s = static_cast<float>(absK / d);
    // The line is y = s (x - x0). For x0 = 100, d = 2 and k = -4 it has s = 2 and t = -200, so y
    // is 0 at x = 100.
    const float t = static_cast<float>(-absK * x0 / d);
    const float range[4] = {c[0], c[1], c[2], c[3]};
    for (int seg = 0; seg < 3; ++seg) {
        float x;
        // The segments are tried from left to right and the first hit ends the search, so of
        // several crossings the one in the lowest segment is returned.
        if (SolveQuadRange(x, range[seg], range[seg + 1], c[4 + 3 * seg], c[5 + 3 * seg], c[6 + 3 * seg], s,
                           t))
            return x;
    }
    return x0;
}

bool SolveQuad(float& x1, float& x2, float a, float b, float c) {
    const double d = double(b) * b - 4.0 * double(a) * c;
    if (d < 0.001) {
        x1 = x2 = 0.0f;
        return false;
    }
    if (std::fabs(a) < kTiny) {
        // Not a quadratic: the one root of b x + c = 0 (b is not 0 here).
        x1 = x2 = static_cast<float>(-double(c) / b);
        return true;
    }
    const double root = std::sqrt(d);
    // For a = 1, b = -3, c = 2 the discriminant is 1, so x1 = 2 and x2 = 1; a negative a swaps
    // which root is larger.
    x1 = static_cast<float>((root - b) / (2.0 * a));
    x2 = static_cast<float>((-double(b) - root) / (2.0 * a));
    return true;
}

void LineCoef(float& slope, float& intercept, float y1, float x1, float y2, float x2) {
    const double dx = double(x1) - x2;
    if (std::fabs(dx) < kTiny) {
        slope = 0.0f;
        intercept = static_cast<float>((double(y1) + y2) / 2.0);
        return;
    }
    const double k = (double(y1) - y2) / dx;
    slope = static_cast<float>(k);
    intercept = static_cast<float>(y1 - k * x1);
}

void ParabolaCoef(float& a, float& b, float& c, float y1, float x1, float y2, float x2, float y3, float x3) {
    const double d1 = double(y1) - y2, d2 = double(y2) - y3;
    const double e1 = double(x1) - x2, e2 = double(x2) - x3;
    const double s1 = double(x1) * x1 - double(x2) * x2, s2 = double(x2) * x2 - double(x3) * x3;
    // Each quotient s / e is the sum of two neighbouring x values, so den equals x1 - x3 and also
    // vanishes when only the outer points share an x.
    const double den = std::fabs(e1) < kTiny || std::fabs(e2) < kTiny ? 0.0 : s1 / e1 - s2 / e2;
    if (std::fabs(den) < kTiny) {
        a = 0.0f;
        LineCoef(b, c, y1, x1, y3, x3);
        return;
    }
    // Points (0,0), (1,1), (2,4) have chord slopes 1 and 3 and den = -2, which gives a = 1, b = 0
    // and c = 0.
    const double aa = (d1 / e1 - d2 / e2) / den;
    const double bb = d1 / e1 - aa * s1 / e1;
    a = static_cast<float>(aa);
    b = static_cast<float>(bb);
    c = static_cast<float>(y1 - aa * x1 * x1 - bb * x1);
}

int GetBraceRank(float lambda, float sqrtF) {
    if (!(sqrtF > 0.0f)) return 2;
    if (lambda <= 495.0 / sqrtF) return 0;
    // Rank 1 covers two separate bands. For F = 235 the bounds are about 32, 58 and 129, so
    // slenderness 50 and 140 both give 1 while 100 gives 2.
    if (lambda <= 890.0 / sqrtF || lambda >= 1980.0 / sqrtF) return 1;
    return 2;
}

float LimitSlenderness(float f) {
    if (!(f > 0.0f)) return 0.0f;
    // pi^2 times the Young's modulus 2050 (100 N/mm2).
    const double e = std::numbers::pi * std::numbers::pi * 2050.0;
    return static_cast<float>(std::sqrt(e / (0.6 * f)));
}

float CalcBuckling(float lk, float i, float n0, float f) {
    if (!(i > 0.0f) || !(f > 0.0f)) return 0.0f;
    const double lambda = double(lk) / i;
    const double r = lambda / LimitSlenderness(f);
    // Both formulas give 0.6 n0 at r = 1, so the strength has no jump at the limit slenderness.
    const double n = r < 1.0 ? n0 * (1.0 - 0.4 * r * r) : 0.6 * n0 / (r * r);
    // 1 cm2 times 100 N/mm2 is 10 kN, hence the factor 10.
    return static_cast<float>(n * 10.0);
}

void SetBraceEx(int pos, int floor, float factor, float b1x, float b1y, float b2x, float b2y, float t1x,
                float t1y, float t2x, float t2y, TExBeamData& data, TExBeamRslt& rslt) {
    // Both ranks are set to -1 before the range checks, so an early return or a diagonal that is
    // left out stays recognisable by its rank.
    data[46] = -1;
    data[47] = -1;
    const int entry = data[11];
    const int end = pos + data[13];
    if (entry < 0 || entry >= static_cast<int>(BraceList.size()) || pos < 0 || end < 0 || end >= kMaxAxis ||
        floor < 0 || floor + 1 >= kMaxFloor)
        return;
    const auto& item = BraceList[static_cast<size_t>(entry)].Data;
    // Steel 0 is the building's brace steel; grades from SM490 on have F = 325.
    const int steel = item[5] > 0 ? item[5] - 1 : MatOpt[kMatSteelBrace];
    const double f = steel >= 2 ? 3.25 : 2.35;
    const float sqrtF = static_cast<float>(std::sqrt(100.0 * f));

    const FrameNode& bottomStart = FrameData[pos][floor];
    const FrameNode& bottomEnd = FrameData[end][floor];
    const FrameNode& topStart = FrameData[pos][floor + 1];
    const FrameNode& topEnd = FrameData[end][floor + 1];
    const double h = ExStoryHeight[static_cast<size_t>(floor)];
    const double radius = item[3] / 1000.0;

    // Diagonal d (0: bottom of the start to the top of the end; 1: top of the
    // start to the bottom of the end), lengths in cm.
    auto diagonal = [&](int d, double dx, double dy) {
        const double len = std::sqrt(dx * dx + dy * dy);
        const double lambda = radius > 0.0 ? len / radius : 0.0;
        rslt[59 + d] = static_cast<float>(lambda);
        data[46 + d] = static_cast<int16_t>(GetBraceRank(static_cast<float>(lambda), sqrtF));
        rslt[61 + d] = static_cast<float>(10.0 * factor * f * item[1] / 1000.0);
        // item[4] scales the buckling length in thousandths: 500 halves it, while 0 or less keeps
        // the full length. The slenderness stored and ranked above uses the full length.
        const double lk = item[4] > 0 && item[4] != 1000 ? len * item[4] / 1000.0 : len;
        // The strength increase enters the base strength only; the limit slenderness is taken from
        // the unfactored f.
        rslt[67 + d] = CalcBuckling(static_cast<float>(lk), static_cast<float>(radius),
                                    static_cast<float>(factor * f * item[2] / 1000.0), static_cast<float>(f));
    };
    // data[9] = 1 leaves out diagonal 0 and 2 leaves out diagonal 1; other values compute both.
    if (data[9] != 1) {
        diagonal(0, (topEnd[kFramePos] - bottomStart[kFramePos]) / 10.0,
                 h - bottomStart[kFrameLevel] / 10.0 + topEnd[kFrameLevel] / 10.0);
        // The angle is in radians. With a horizontal distance of 0.1 or less rslt[65] keeps what
        // the caller had in it.
        if (t2x - b1x > 0.1f)
            rslt[65] = static_cast<float>(std::atan((double(t2y) - b1y) / (double(t2x) - b1x)));
    }
    if (data[9] != 2) {
        diagonal(1, (bottomEnd[kFramePos] - topStart[kFramePos]) / 10.0,
                 topStart[kFrameLevel] / 10.0 + h - bottomEnd[kFrameLevel] / 10.0);
        if (b2x - t1x > 0.1f)
            rslt[66] = static_cast<float>(std::atan((double(t1y) - b2y) / (double(b2x) - t1x)));
    }
    rslt[88] = static_cast<float>(item[0] / 1000.0);
}

} // namespace kv6
