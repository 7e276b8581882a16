// Load terms (CMQ) and deflection terms of the load shapes, and the load
// terms of an entry of the additional member load list.
#include "common/LoadTerms.h"

#include "common/Geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kv {

namespace {

// A member shorter than this gets no terms (the formulas divide by al^2).
constexpr float kMinSpan = 0.001f;

// Values s1..s5 of slot g (0..4) of a member load entry.
std::array<float, 5> SlotValues(const BeamLoad& l, int g) {
    // Each slot owns five consecutive numbers in hundredths: slot 2 reads Data[10] to Data[14],
    // and 250 becomes 2.5.
    std::array<float, 5> s{};
    for (int i = 0; i < 5; ++i) s[i] = static_cast<float>(l.Data[5 * g + i]) / 100.0f;
    return s;
}

} // namespace

// Adds the terms of a load running straight from awl to bwl, times w, over length b, with a and c
// the free lengths left and right of it. c0[0] and c0[1] take the fixed-end moments, c0[2] the
// midspan moment and c0[3] and c0[4] the reactions of the simply supported member. Nothing is
// cleared here, so a caller can join several loads in one c0.
void ltyp_00(TCmq& c0, float al, float a, float b, float c, float awl, float bwl, float w) {
    if (al < kMinSpan) return;
    if (a + b < 0.001f || a > al || c > al || b < 0.001f) return;
    // Clip the load to the span, interpolating its intensity at the cut.
    float A0 = a, L = b, C0 = c, q1 = awl, q2 = bwl;
    // A negative a means the load starts before the member: a = -1, b = 4 and intensities 0 to 8
    // leave L = 3 and a starting intensity of 8 * 1 / 4 = 2.
    if (a < 0.001f) {
        A0 = 0.0f;
        L = a + b;
        q1 = awl - (bwl - awl) * a / b;
    }
    if (c < 0.001f) {
        C0 = 0.0f;
        L = L + c;
        q2 = awl + (bwl - awl) * (b + c) / b;
    }
    q1 *= w;
    q2 *= w;
    // An upward load is worked out as a downward one with the signs reversed.
    float sign = 1.0f;
    // The steps below compare the intensities with small positive limits, so a negative w is
    // turned round here; sign brings it back in u and t.
    if (w < 0.001f) {
        q1 = -q1;
        q2 = -q2;
        sign = -1.0f;
    }
    const float al2 = al * al;
    const float h = al / 2.0f;

    // Uniform part.
    const float m = std::min(q1, q2);
    // The smaller intensity acts over the whole loaded length and the rest is a triangle: 2 to 5
    // splits into a uniform 2 and a triangle rising to 3.
    if (m > 0.0001f) {
        const float u = sign * m;
        c0[0] -= 0.083f * u *
                 (std::pow(L + C0, 3.0f) * (al + 3 * A0) - std::pow(C0, 3.0f) * (al + 3 * (A0 + L))) / al2;
        c0[1] += 0.083f * u *
                 (std::pow(A0 + L, 3.0f) * (al + 3 * C0) - std::pow(A0, 3.0f) * (al + 3 * (L + C0))) / al2;
        c0[3] += 0.5f * u * L * (L + 2 * C0) / al;
        c0[4] += 0.5f * u * L * (L + 2 * A0) / al;
        // The midspan moment is the reaction on the unloaded side times half the span. A load
        // across midspan uses the left reaction and takes off the part left of midspan: al = 10,
        // A0 = 3, L = 4 and u = 1 give 10 - 2 = 8.
        if (A0 >= h)
            c0[2] += 0.5f * u * L * (0.5f * L + C0);
        else if (A0 + L >= h)
            c0[2] += 0.5f * u * L * (0.5f * L + C0) - 0.5f * u * (h - A0) * (h - A0);
        else
            c0[2] += 0.5f * u * L * (0.5f * L + A0);
        const float dq = q1 - q2;
        if (dq > 0.0001f) {
            q1 = dq;
            q2 = 0.0f;
        } else if (dq < -0.0001f) {
            q2 = -dq;
            q1 = 0.0f;
        } else {
            q1 = q2 = 0.0f;
        }
    }
    if (q1 < 0.0001f && q2 < 0.0001f) return;

    if (q2 > q1) { // triangle rising to the right
        const float t = sign * q2;
        const float W = 0.5f * t * L;
        c0[0] -= 0.0167f * t * L *
                 (10 * C0 * C0 * (3 * A0 + 2 * L) + L * L * (10 * C0 + 5 * A0 + 2 * L) + 20 * A0 * L * C0) /
                 al2;
        c0[1] += 0.0167f * t * L *
                 (10 * A0 * A0 * (3 * C0 + L) + L * L * (15 * C0 + 10 * A0 + 3 * L) + 40 * A0 * L * C0) / al2;
        const float RA = 0.333f * W * (3 * C0 + L) / al;
        const float RB = 0.333f * W * (3 * A0 + 2 * L) / al;
        // Left of midspan the triangle holds W * (h - A0)^2 / L^2, acting (h - A0) / 3 from
        // midspan; their product is the cubic term taken off.
        if (A0 > h)
            c0[2] += RA * h;
        else if (A0 + L > h)
            c0[2] += RA * h - 0.333f * W * std::pow(h - A0, 3.0f) / (L * L);
        else
            c0[2] += RB * h;
        c0[3] += RA;
        c0[4] += RB;
    } else { // triangle falling to the right
        const float t = sign * q1;
        const float W = 0.5f * t * L;
        c0[0] -= 0.0167f * t * L *
                 (10 * C0 * C0 * (3 * A0 + L) + L * L * (15 * A0 + 10 * C0 + 3 * L) + 40 * A0 * L * C0) / al2;
        c0[1] += 0.0167f * t * L *
                 (10 * A0 * A0 * (3 * C0 + 2 * L) + L * L * (10 * A0 + 5 * C0 + 2 * L) + 20 * A0 * L * C0) /
                 al2;
        const float RA = 0.333f * W * (3 * C0 + 2 * L) / al;
        const float RB = 0.333f * W * (3 * A0 + L) / al;
        // Mirror image of the rising case: distances count from the right end, so C0 takes the
        // place of A0 and RB that of RA.
        if (C0 > h)
            c0[2] += RB * h;
        else if (L + C0 > h)
            c0[2] += RB * h - 0.333f * W * std::pow(h - C0, 3.0f) / (L * L);
        else
            c0[2] += RA * h;
        c0[3] += RA;
        c0[4] += RB;
    }
}

// Adds point loads p1 at a and p2 at a + b. c must be the rest of the span, because b + c and c
// serve as the distances to the right end. A load of 10 at 4 on a span of 10 adds end moments of
// -14.4 and 9.6, 20 at midspan, and reactions of 6 and 4.
void ltyp_10(TCmq& c0, float al, float a, float b, float c, float p1, float p2) {
    if (al < kMinSpan) return;
    const float al2 = al * al;
    const float xs[2] = {a, a + b}, ys[2] = {b + c, c}, ps[2] = {p1, p2};
    for (int i = 0; i < 2; ++i) {
        const float P = ps[i], x = xs[i], y = ys[i];
        if (std::abs(P) < 0.001f || x < 0.0f || x > al) continue;
        c0[0] -= P * x * y * y / al2;
        c0[1] += P * x * x * y / al2;
        c0[3] += P * y / al;
        c0[4] += P * x / al;
        c0[2] += al / 2.0f > x ? P * x / 2.0f : P * y / 2.0f;
    }
}

// Adds a single moment p1 at distance a from the left end and b from the right. The reactions are
// p1 / al with opposite signs, so midspan gets half of p1: positive when the moment acts left of
// midspan, otherwise negative.
void ltyp_50(TCmq& c0, float al, float a, float b, float p1) {
    if (al < kMinSpan || a > al) return;
    const float al2 = al * al;
    c0[0] += p1 * b * (2 * a - b) / al2;
    c0[1] += p1 * a * (2 * b - a) / al2;
    c0[3] -= p1 / al;
    c0[4] += p1 / al;
    if (al / 2.0f > a)
        c0[2] += p1 / 2.0f;
    else
        c0[2] -= p1 / 2.0f;
}

// A load over the whole span uses closed formulas, a partial one goes to ltyp_00. With flg 0 the
// closed formula reads awl alone, so it fits only equal intensities; a partial load ignores flg.
void ltyp_20(TCmq& c0, int flg, float al, float a, float b, float c, float awl, float bwl, float w) {
    if (al < kMinSpan) return;
    if (a + b < 0.001f || a > al || c > al) return;
    if (std::abs(a) < 0.001f && std::abs(c) < 0.001f) {
        const float al2 = al * al;
        if (flg == 0) {
            const float q = w * awl;
            c0[0] -= 0.0833f * q * al2;
            c0[1] += 0.0833f * q * al2;
            c0[2] += 0.125f * q * al2;
            c0[3] += 0.5f * q * al;
            c0[4] += 0.5f * q * al;
        } else {
            const float q1 = w * awl, q2 = w * bwl;
            c0[0] -= (3 * q1 + 2 * q2) * 0.0167f * al2;
            c0[1] += (2 * q1 + 3 * q2) * 0.0167f * al2;
            c0[2] += (q1 + q2) * 0.0625f * al2;
            c0[3] += (2 * q1 + q2) * 0.167f * al;
            c0[4] += (q1 + 2 * q2) * 0.167f * al;
        }
        return;
    }
    ltyp_00(c0, al, a, b, c, awl, bwl, w);
}

// Adds a triangular load with its peak awl at distance d from the start of the load. The
// whole-span branch needs b equal to al, since W comes from b and the other terms from al.
void ltyp_30(TCmq& c0, int flg, float al, float a, float b, float c, float d, float awl, float w) {
    (void)flg; // always 1
    if (al < kMinSpan) return;
    if (a + b < 0.001f || a > al || c > al) return;
    if (a > -0.001f && a < 0.001f && c > -0.001f && c < 0.001f) {
        const float q = awl * w;
        const float e = al - d, W = b * q / 2.0f, h = al / 2.0f;
        const float al2 = al * al, al3 = al2 * al;
        const float RA = W * (d * e + 0.333f * d * d + 0.667f * e * e) / al2;
        c0[0] -= 0.0167f * q * (2 * al3 + (2 * d + e) * e * al + 3 * d * e * e) / al;
        c0[1] += 0.0167f * q * (2 * al3 + (2 * e + d) * d * al + 3 * e * d * d) / al;
        c0[3] += RA;
        c0[4] += W - RA;
        // Works from the end away from the peak and takes off the load between that end and
        // midspan. The divisor is then at least half the span, so a peak at either end causes no
        // division by 0.
        if (d > h)
            c0[2] += h * RA - 0.167f * q * h * h * h / d;
        else
            c0[2] += h * (W - RA) - 0.167f * q * h * h * h / e;
        return;
    }
    // Rising and falling parts (a peak at an end leaves one of them empty).
    ltyp_00(c0, al, a, d, c + b - d, 0.0f, awl, w);
    ltyp_00(c0, al, a + d, b - d, c, awl, 0.0f, w);
}

// Adds a load that rises to awl over d, runs on to bwl and falls to 0 over e, each part with its
// own free lengths. With a = 1, b = 10, d = 2 and e = 3 the middle part starts at 3, is 5 long and
// has c + 3 behind it.
void ltyp_40(TCmq& c0, int flg, float al, float a, float b, float c, float d, float e, float awl, float bwl,
             float w) {
    (void)flg; // always 1
    if (al < kMinSpan) return;
    if (a + b < 0.001f || a > al || c > al) return;
    if (d > 0.001f) ltyp_00(c0, al, a, d, al - a - d, 0.0f, awl, w);
    if (e > 0.001f) ltyp_00(c0, al, a + b - e, e, c, bwl, 0.0f, w);
    if (b - d - e > 0.001f) ltyp_00(c0, al, a + d, b - d - e, c + e, awl, bwl, w);
}

// Res[0] stays 0, and Res[1] to Res[5] collect c0[0] to c0[4]. Each slot starts from a cleared c0,
// so doubling touches that slot alone; the uniform load and the row of point loads then share one
// c0 and are not doubled. Codes above 7 add nothing.
void CalcAddLoad(const BeamLoad& AddLoad, std::array<float, 6>& Res, float al) {
    Res.fill(0.0f);
    const float l = al;
    TCmq c0{};
    for (int g = 0; g < 5; ++g) {
        const int code = AddLoad.Used[g];
        if (code <= 0) continue;
        c0.fill(0.0f);
        const auto s = SlotValues(AddLoad, g);
        switch (code) {
        case 1:
            ltyp_10(c0, l, s[0], s[1], l - s[0] - s[1], s[2], s[3]);
            break;
        case 2:
            ltyp_20(c0, std::abs(s[0] - s[1]) < 0.001f ? 0 : 1, l, 0, l, 0, s[0], s[1], s[2]);
            break;
        case 3:
            ltyp_30(c0, 1, l, 0, l, 0, s[0], s[1], s[2]);
            break;
        case 4:
            ltyp_40(c0, 1, l, 0, l, 0, s[0], s[1], s[2], s[3], s[4]);
            break;
        case 5:
            ltyp_20(c0, 1, l, s[0], s[1], l - s[0] - s[1], s[2], s[3], s[4]);
            break;
        case 6:
            // s[1] and s[2] are the lengths before and behind the peak, so their sum is the loaded
            // length and s[1] the place of the peak.
            ltyp_30(c0, 1, l, s[0], s[1] + s[2], l - s[0] - s[1] - s[2], s[1], s[3], s[4]);
            break;
        case 7:
            ltyp_50(c0, l, s[0], l - s[0], s[1]);
            break;
        default:
            break;
        }
        const float k = AddLoad.Both[g] == 1 ? 2.0f : 1.0f;
        for (int i = 0; i < 5; ++i) Res[1 + i] += k * c0[i];
    }
    c0.fill(0.0f);
    if (AddLoad.WLoad > 0) ltyp_20(c0, 0, l, 0, l, 0, 1, 1, static_cast<float>(AddLoad.WLoad) / 100.0f);
    // The readers and the list editor keep the count to kMaxPointLoads; the
    // loop is bounded by it whatever an entry holds.
    if (int64_t(AddLoad.PLoad1) * AddLoad.PLoad2 > 0 && AddLoad.PLoad1 <= kMaxPointLoads) {
        const int64_t n = AddLoad.PLoad1;
        // The n loads divide the span into n + 1 equal parts: two loads on a span of 6 stand at 2
        // and 4.
        const float s = l / static_cast<float>(n + 1);
        for (int64_t j = 1; j <= n; ++j) {
            const float x = static_cast<float>(j) * s;
            ltyp_10(c0, l, x, 0, l - x, static_cast<float>(AddLoad.PLoad2) / 100.0f, 0);
        }
    }
    for (int i = 0; i < 5; ++i) Res[1 + i] += c0[i];
}

// Gives the midspan deflection of a simply supported member times its bending stiffness, as the
// other dtyp functions do; the stiffness is not divided out here. A span of 4 with w = 2 gives
// 6.67.
double dtyp_60(double al, double w) {
    return 5.0 * w * al * al * al * al / 384.0;
}

// f is the shorter and e the longer distance to a support, so one formula serves both halves: p =
// 1 at 1 on a span of 4 gives 0.917. Returning 0 for a load at a support also keeps f from being a
// zero divisor.
double dtyp_50(double al, double a, double b, double p) {
    if (a < 0.001 || b < 0.001) return 0.0;
    const double f = a < al / 2.0 ? a : b;
    const double e = a < al / 2.0 ? b : a;
    return (f * f * e * e * p / 6.0) * (1.0 / e + 1.0 / (2.0 * f) - al * al / (8.0 * f * e * e));
}

double dtyp_10(double al, double a, double b, double c, double p1, double p2) {
    double d = 0.0;
    const double xs[2] = {a, a + b}, ys[2] = {b + c, c}, ps[2] = {p1, p2};
    for (int i = 0; i < 2; ++i)
        if (std::abs(ps[i]) >= 0.001 && xs[i] >= 0.0 && xs[i] <= al) d += dtyp_50(al, xs[i], ys[i], ps[i]);
    return d;
}

double dtyp_00(int flag, double al, double a, double b, double c, double awl, double bwl, double w) {
    if (flag == 1) {
        al *= 0.01;
        a *= 0.01;
        b *= 0.01;
        c *= 0.01;
        awl *= 0.01;
        bwl *= 0.01;
        w *= 10.0;
    }
    if (a + b < 0.001 || a > al || c > al || b < 0.001) return 0.0;
    // Strips of 1 cm (in m), each a point load at its centre.
    const float s = 0.01f;
    double d = 0.0;
    float x = static_cast<float>(a);
    const float end = static_cast<float>(a + b);
    // The load needs no clipping as in ltyp_00, because dtyp_50 returns 0 for a strip whose centre
    // lies off the span. A load 6 long takes about 600 strips.
    while (x <= end) {
        const double q = awl + (bwl - awl) * (x - a) / b;
        d += dtyp_50(al, x + s / 2.0, al - x - s / 2.0, w * s * q);
        x = x + s;
    }
    return d;
}

double dtyp_20(double al, double a, double b, double c, double awl, double bwl, double w) {
    if (a + b < 0.001 || a > al || c > al) return 0.0;
    if (a < 0.01 && c < 0.01 && std::abs(awl - bwl) < 0.01) return dtyp_60(al, awl * w);
    return dtyp_00(0, al, a, b, c, awl, bwl, w);
}

double dtyp_30(double al, double a, double b, double c, double d, double awl, double w) {
    if (a + b < 0.001 || a > al || c > al) return 0.0;
    // With the peak at one end, one part has no length, and dtyp_00 returns 0 for it before
    // dividing by b.
    return dtyp_00(0, al, a, d, b + c - d, 0, awl, w) + dtyp_00(0, al, a + d, b - d, c, awl, 0, w);
}

double dtyp_40(double al, double a, double b, double c, double d, double e, double awl, double bwl,
               double w) {
    if (a + b < 0.001 || a > al || c > al) return 0.0;
    double r = 0.0;
    if (d > 0.001) r += dtyp_00(0, al, a, d, al - a - d, 0, awl, w);
    if (e > 0.001) r += dtyp_00(0, al, a + b - e, e, c, bwl, 0, w);
    if (b - d - e > 0.001) r += dtyp_00(0, al, a + d, b - d - e, c + e, awl, bwl, w);
    return r;
}

// A moment in the right half is the mirrored case with the sign reversed. Both formulas reach 0 at
// midspan, so the change of sign makes no jump. m = 2 at the left end of a span of 4 gives 2 * 16
// / 16 = 2.
double dtyp_moment(double al, double a, double m) {
    if (al < 0.001 || a < 0.0 || a > al) return 0.0;
    if (a <= al / 2.0) return m * (al * al - 4.0 * a * a) / 16.0;
    const double b = al - a;
    return -m * (al * al - 4.0 * b * b) / 16.0;
}

// Takes slots, doubling and extra loads as CalcAddLoad does, but sums a single number. Both
// switches must read a code's values alike, or the load terms and the deflection would describe
// different loads.
double CalcAddDisp(float al, const BeamLoad& AddLoad) {
    const double l = al;
    double sum = 0.0;
    for (int g = 0; g < 5; ++g) {
        const int code = AddLoad.Used[g];
        if (code <= 0) continue;
        const auto f = SlotValues(AddLoad, g);
        const double s1 = f[0], s2 = f[1], s3 = f[2], s4 = f[3], s5 = f[4];
        double d = 0.0;
        switch (code) {
        case 1:
            d = dtyp_10(l, s1, s2, l - s1 - s2, s3, s4);
            break;
        case 2:
            d = dtyp_20(l, 0, l, 0, s1, s2, s3);
            break;
        case 3:
            d = dtyp_30(l, 0, l, 0, s1, s2, s3);
            break;
        case 4:
            d = dtyp_40(l, 0, l, 0, s1, s2, s3, s4, s5);
            break;
        case 5:
            d = dtyp_20(l, s1, s2, l - s1 - s2, s3, s4, s5);
            break;
        case 6:
            d = dtyp_30(l, s1, s2 + s3, l - s1 - s2 - s3, s2, s4, s5);
            break;
        case 7:
            d = dtyp_moment(l, s1, s2);
            break;
        default:
            break;
        }
        if (AddLoad.Both[g] == 1) d *= 2.0;
        sum += d;
    }
    if (AddLoad.WLoad > 0) sum += dtyp_60(l, AddLoad.WLoad / 100.0);
    if (int64_t(AddLoad.PLoad1) * AddLoad.PLoad2 > 0 && AddLoad.PLoad1 <= kMaxPointLoads) {
        const int64_t n = AddLoad.PLoad1;
        const double s = l / static_cast<double>(n + 1);
        for (int64_t j = 1; j <= n; ++j)
            sum += dtyp_50(l, static_cast<double>(j) * s, l - static_cast<double>(j) * s, AddLoad.PLoad2 / 100.0);
    }
    return sum;
}

// Only the first segment limits the result; the crossing may lie anywhere on the line through the
// second. x0 and y0 are 0 after an early return, but hold the crossing when the last test fails.
bool LineCrossed(float x11, float y11, float x12, float y12, float x21, float y21, float x22, float y22,
                 float& x0, float& y0) {
    x0 = y0 = 0.0f;
    if (std::abs(x12 - x11) < 0.01f && std::abs(x22 - x21) < 0.01f) return false;
    if (std::abs(y12 - y11) < 0.01f && std::abs(y22 - y21) < 0.01f) return false;
    const bool v1 = std::abs(x11 - x12) <= 0.01f, v2 = std::abs(x21 - x22) <= 0.01f;
    if (v1 && v2) return false;
    const float m1 = v1 ? 0.0f : (y11 - y12) / (x11 - x12), c1 = y11 - x11 * m1;
    const float m2 = v2 ? 0.0f : (y21 - y22) / (x21 - x22), c2 = y21 - x21 * m2;
    if (v1) {
        x0 = x11;
        y0 = c2 + x11 * m2;
    } else if (v2) {
        x0 = x21;
        y0 = c1 + x21 * m1;
    } else {
        if (std::abs(m1 - m2) <= 0.01f) return false;
        x0 = (c2 - c1) / (m1 - m2);
        y0 = c1 + m1 * x0;
    }
    return kv::IsOnSegment(x0, y0, x11, y11, x12, y12, kv::SegmentLength(x11, y11, x12, y12));
}

} // namespace kv
