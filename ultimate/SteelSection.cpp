/*
 * Turns section dimensions and a strength into plastic moments, shear strengths, axial
 * force-moment curves and width-thickness ranks. The functions share no state, so each result
 * depends on the arguments alone. SteelColumnPlastic borrows Zp and Qp from SteelGirderPlastic for
 * the strong axis of an H shape, and both rank functions go through WidthThicknessFactor and
 * WidthThicknessRank. A curve holds four axial breaks in slots 0 to 3, then a quadratic, a linear
 * and a constant coefficient for each of its three segments. Column curves are built in kN.cm and
 * brought to kN.m in one last step.
 */
#include "ultimate/SteelSection.h"

#include "model/UltimateCurves.h"

#include <algorithm>
#include <cmath>

namespace kv6 {

namespace {

constexpr float kSqrt3 = 1.73205f;

// Curve of three straight segments: a + b N on each, with the given breaks.
void SetLines(TCurve& c, float n0, float n1, float n2, float n3) {
    // Only the breaks are written here; the nine coefficients come from OuterLines or the caller,
    // so the curve must be cleared beforehand.
    c[0] = n0;
    c[1] = n1;
    c[2] = n2;
    c[3] = n3;
}

// y = m (1 + N / Ny) below, y = m (1 - N / Ny) above.
void OuterLines(TCurve& c, float m, float Ny) {
    c[4] = 0;
    c[5] = Ny > 0 ? m / Ny : 0;
    c[6] = m;
    c[10] = 0;
    c[11] = Ny > 0 ? -m / Ny : 0;
    c[12] = m;
}

// Starts at slot 4 because slots 0 to 3 are axial forces in kN, which must not change with the
// moment unit.
void ScaleCurve(TCurve& c, float f) {
    for (int i = 4; i < 13; ++i) c[size_t(i)] *= f;
}

} // namespace

float SteelF(int gradeCode) {
    switch (gradeCode) {
    case 2:
    case 3:
        return 32.5f;
    case 4:
        return 35.0f;
    case 5:
        return 44.0f;
    case 7:
        return 33.5f;
    case 8:
        return 29.5f;
    default:
        return 23.5f;
    }
}

float WidthThicknessFactor(float F, bool pipe) {
    // The narrow band around 23.5 gives exactly 1, so the basic limits apply unchanged. For F =
    // 32.5 the factor is about 0.850, or 0.723 for a pipe, which lowers a pipe limit of 50 to
    // about 36.
    if (F <= 0.0f || (F > 23.4f && F < 23.6f)) return 1.0f;
    return pipe ? 23.5f / F : std::sqrt(23.5f / F);
}

int WidthThicknessRank(float ratio, float l0, float l1, float l2) {
    // The relative slack of 1e-5 absorbs float rounding: with a limit of 9, a ratio of 9.00005
    // still gets rank 0.
    const auto within = [ratio](float limit) { return ratio <= limit * (1.0f + 1e-5f); };
    if (within(l0)) return 0;
    if (within(l1)) return 1;
    if (within(l2)) return 2;
    return 3;
}

TSteelPlastic SteelGirderPlastic(const TSteelDims& s, float Fd, bool webIgnored) {
    TSteelPlastic p;
    const float hw = s.H - 2.0f * s.tf;
    p.Qp = Fd * s.tw * hw / kSqrt3;
    p.Zp = s.B * s.tf * (s.H - s.tf);
    if (!webIgnored) p.Zp += s.tw * hw * hw / 4.0f + 0.4292f * s.r * s.r * (hw - 0.4467f * s.r);
    // Must stay ahead of Mp, which is derived from Zp and so becomes 0 with it for a degenerate
    // section.
    if (s.tf <= 0.0f || s.tw <= 0.0f || hw <= 0.0f) p.Zp = p.Qp = 0.0f;
    p.Qp = std::max(p.Qp, 0.0f);
    p.Mp = 0.01f * Fd * p.Zp;
    p.Nw = std::max(0.0f, Fd * s.tw * hw);
    return p;
}

TSteelRank SteelGirderRank(const TSteelDims& s, float F) {
    const float k = WidthThicknessFactor(F, false);
    TSteelRank r;
    if (s.tf <= 0.0f || s.tw <= 0.0f) return r; // rank 3, ratios 0
    r.Ratio1 = s.B / 2.0f / s.tf;
    r.Ratio2 = (s.H - 2.0f * s.tf) / s.tw;
    // With k = 1, a flange of B = 20 and tf = 1 has ratio 10, above 9 but within 11, so rank 1;
    // the worse of flange and web then decides.
    r.Rank1 = WidthThicknessRank(r.Ratio1, 9.0f * k, 11.0f * k, 15.5f * k);
    r.Rank2 = WidthThicknessRank(r.Ratio2, 60.0f * k, 65.0f * k, 71.0f * k);
    r.Rank = std::max(r.Rank1, r.Rank2);
    return r;
}

TSteelPlastic SteelColumnPlastic(const TSteelDims& s, TSteelColumnShape shape, bool strong, float area,
                                 float Fd) {
    TSteelPlastic p;
    const float Ny = std::max(0.0f, area * Fd);
    const bool thin = s.tw <= 0.0f || ((shape == TSteelColumnShape::HStrongX || shape == TSteelColumnShape::HStrongY) &&
                                       s.tf <= 0.0f);
    TCurve& c = p.Curve;
    c.fill(0.0f);
    // Leaving here keeps the later divisions by Ny away from 0, and the curve stays all zero.
    if (thin || Ny <= 0.0f) {
        p.Ny = thin ? 0.0f : Ny;
        return p;
    }
    p.Ny = Ny;
    switch (shape) {
    case TSteelColumnShape::HStrongX:
    case TSteelColumnShape::HStrongY: {
        const float hw = s.H - 2.0f * s.tf;
        p.Nw = std::max(0.0f, Fd * s.tw * hw);
        if (strong) {
            const TSteelPlastic g = SteelGirderPlastic(s, Fd, false);
            // Zp is taken instead of g.Mp because g.Mp is already in kN.m and would be scaled
            // twice.
            p.Zp = g.Zp;
            p.Qp = g.Qp;
            p.Mp = g.Zp * Fd; // kN.cm until the scale below
            SetLines(c, -Ny, -p.Nw / 2.0f, p.Nw / 2.0f, Ny);
            OuterLines(c, 1.14f * p.Mp, Ny);
            c[9] = p.Mp;
        } else {
            p.Qp = Fd * 2.0f * s.B * s.tf / kSqrt3;
            p.Zp = s.tf * s.B * s.B / 2.0f + hw * s.tw * s.tw / 4.0f +
                   0.4292f * s.r * s.r * (s.tw + 0.4467f * s.r);
            p.Mp = p.Zp * Fd;
            // The area is a separate argument and need not match the dimensions; the cap keeps the
            // inner breaks within +-Ny.
            const float nw = std::min(p.Nw, Ny);
            SetLines(c, -Ny, -nw, nw, Ny);
            c[9] = p.Mp;
            // M = Mp (1 - ((|N| - Nw) / (Ny - Nw))^2) outside +-Nw.
            const float d = Ny - nw;
            // With no room between Nw and Ny the outer segments keep zero coefficients instead of
            // dividing by almost nothing.
            if (d > 0.001f) {
                const float a = -p.Mp / (d * d);
                c[4] = a;
                c[5] = 2.0f * a * nw;
                c[6] = p.Mp + a * nw * nw;
                c[10] = a;
                c[11] = -2.0f * a * nw;
                c[12] = p.Mp + a * nw * nw;
            }
        }
        break;
    }
    case TSteelColumnShape::Box: {
        const float h = s.H, l = s.B, t = s.tw, r = s.r;
        p.Qp = std::max(0.0f, Fd * 2.0f * t * (h - r) / kSqrt3);
        float outer = h * h * l / 4.0f;
        float inner = (h - 2.0f * t) * (h - 2.0f * t) * (l - 2.0f * t) / 4.0f;
        if (r > 0.001f) {
            outer -= 0.4292f * r * r * (h - 0.4467f * r);
            inner -= 0.4292f * (r - t) * (r - t) * (h - 2.0f * t - 0.4467f * (r - t));
        }
        p.Zp = std::max(0.0f, outer - inner);
        p.Mp = p.Zp * Fd;
        SetLines(c, -Ny, -0.5f * Ny, 0.5f * Ny, Ny);
        OuterLines(c, 1.33f * p.Mp, Ny);
        // The middle parabola falls to 2/3 Mp at N = 0.5 Ny, where the outer line gives 1.33 x 0.5
        // = 0.665 Mp, so the segments nearly meet.
        c[7] = -4.0f * p.Mp / (3.0f * Ny * Ny);
        c[9] = p.Mp;
        break;
    }
    case TSteelColumnShape::Pipe: {
        const float D = s.H, t = s.tw;
        p.Qp = 0.5f * Ny / kSqrt3;
        p.Zp = t * (D - t) * (D - t);
        p.Mp = p.Zp * Fd;
        SetLines(c, -Ny, -0.2f * Ny, 0.2f * Ny, Ny);
        OuterLines(c, 1.25f * p.Mp, Ny);
        c[9] = p.Mp;
        break;
    }
    }
    ScaleCurve(c, 0.01f);
    p.Mp *= 0.01f;
    return p;
}

TSteelRank SteelColumnRank(const TSteelDims& s, TSteelColumnShape shape, float F) {
    TSteelRank r;
    switch (shape) {
    case TSteelColumnShape::HStrongX:
    case TSteelColumnShape::HStrongY: {
        if (s.tf <= 0.0f || s.tw <= 0.0f) return r;
        const float k = WidthThicknessFactor(F, false);
        r.Ratio1 = s.B / 2.0f / s.tf;
        r.Ratio2 = (s.H - 2.0f * s.tf) / s.tw;
        r.Rank1 = WidthThicknessRank(r.Ratio1, 9.5f * k, 12.0f * k, 15.5f * k);
        r.Rank2 = WidthThicknessRank(r.Ratio2, 43.0f * k, 45.0f * k, 48.0f * k);
        r.Rank = std::max(r.Rank1, r.Rank2);
        return r;
    }
    case TSteelColumnShape::Box: {
        if (s.tw <= 0.0f) return r;
        const float k = WidthThicknessFactor(F, false);
        r.Ratio1 = std::max(s.H, s.B) / s.tw;
        r.Rank1 = r.Rank = WidthThicknessRank(r.Ratio1, 33.0f * k, 37.0f * k, 48.0f * k);
        return r;
    }
    case TSteelColumnShape::Pipe: {
        if (s.tw <= 0.0f) return r;
        const float k = WidthThicknessFactor(F, true);
        r.Ratio1 = s.H / s.tw;
        r.Rank1 = r.Rank = WidthThicknessRank(r.Ratio1, 50.0f * k, 70.0f * k, 100.0f * k);
        return r;
    }
    }
    return r;
}

float BaseShear(float N, float Nb, float c, int e, float f) {
    constexpr float kPi = 3.14159265f;
    // T is the tensile strength of half the bolts in kN: four 24 mm bolts at 235 N/mm2 give 452.4
    // x 0.001 x 4 x 235 / 2, about 213 kN.
    const float T = std::max(0.0f, kPi * c * c / 4.0f * 0.001f * float(e) * f / 2.0f);
    const float Qb = T / kSqrt3;
    if (N > Nb || N < -2.0f * T) return 0.0f;
    if (T <= 0.0f) return std::max(0.0f, std::min(N / 2.0f, Nb / 2.0f)); // friction only
    // Joins the branch for N above -T without a jump: at N = Nb - T, u is 0, friction is (Nb - T)
    // / 2 and the bolt part is 2 Qb on both sides.
    if (N > Nb - T) return std::max(N / 2.0f, 2.0f * Qb);
    const float u = std::min(T, Nb - T - N);
    float friction = std::min((N + T) / 2.0f, (Nb - T) / 2.0f);
    float bolt;
    if (N <= -T) {
        friction = 0.0f;
        const float q = (-N - T) / T;
        bolt = Qb * (1.0f - std::sqrt(std::max(0.0f, 1.0f - q * q)));
    } else {
        const float q = u / T;
        bolt = Qb * (1.0f + std::sqrt(std::max(0.0f, 1.0f - q * q)));
    }
    return std::max(friction, bolt);
}

float PanelMoment(float hb, float area, float Fd, float N) {
    const float ny = area * Fd;
    if (ny <= 0.0f) return 0.0f;
    float reduction = 1.0f;
    if (std::fabs(N) > 0.01f) {
        const float q = N / ny;
        if (std::fabs(q) >= 1.0f) return 0.0f;
        // With N at 0.6 of the axial strength the factor is sqrt(1 - 0.36) = 0.8.
        reduction = std::sqrt(1.0f - q * q);
    }
    return 0.01f * hb * (area / 2.0f) * Fd / kSqrt3 * reduction;
}

float PanelShare(float mPanel, float sumMp) {
    const float a = 1.3f * mPanel;
    return a <= 1.5f * sumMp ? a : 1.5f * sumMp;
}

bool BaseCurveOf(const std::array<std::array<float, 2>, 5>& pts, TCurve& curve) {
    curve.fill(0.0f);
    // The negated test also rejects equal and NaN values; the curve is then left all zero.
    for (int i = 0; i < 4; ++i)
        if (!(pts[size_t(i)][0] < pts[size_t(i) + 1][0])) return false;
    curve[0] = pts[0][0];
    curve[1] = pts[1][0];
    // Point 2 shapes the parabola but is not a break, so slot 2 takes point 3.
    curve[2] = pts[3][0];
    curve[3] = pts[4][0];
    LineCoef(curve[5], curve[6], pts[0][1], pts[0][0], pts[1][1], pts[1][0]);
    ParabolaCoef(curve[7], curve[8], curve[9], pts[1][1], pts[1][0], pts[2][1], pts[2][0], pts[3][1], pts[3][0]);
    LineCoef(curve[11], curve[12], pts[3][1], pts[3][0], pts[4][1], pts[4][0]);
    return true;
}

} // namespace kv6
