/*
 * Computes the section values and the flexural, axial and shear strengths of a shear wall panel,
 * with the ratios that lower its stiffness after cracking. WallFlexure takes its moment
 * coefficient and curvature value from WallCompression, which steps through the compression zone
 * until the forces balance. The two shear functions fill in strengths and cracking force first,
 * because ShearStiffness derives its ratio from them.
 */
#include "ultimate/WallSection.h"

#include <algorithm>
#include <cmath>

namespace kv6 {

namespace {

constexpr float kSqrt3Wall = 1.73205f;

// (a - b) / (a / beta - b), 0 when a <= b or the denominator vanishes.
float PostCrackRatio(float a, float b, float beta) {
    if (a <= b || beta <= 0.0f) return 0.0f;
    // With a = 200, b = 100 and beta = 0.25 the result is 100 / (800 - 100) = 0.143; beta = 1
    // gives 1.
    const double den = double(a) / beta - b;
    if (std::fabs(den) < 1e-12) return 0.0f;
    return static_cast<float>((double(a) - b) / den);
}

} // namespace

TWallSectionValues WallSection(float t, float pv, float ab, float lw, float L, float r, float n, float h,
                               bool plate) {
    TWallSectionValues v;
    const float av = pv * t * lw;
    v.A = r * t * lw + r * n * av;
    // The vertical bars count as spread evenly over lw, hence the same lw * lw / 12. The opening
    // factor r enters A and As but not I.
    v.I = t * lw * lw * lw / 12.0f + n * av * lw * lw / 12.0f;
    v.As = r * t * L / 1.2f;
    if (ab > 0.1f) {
        if (!plate) {
            const float diag = std::sqrt(L * L + h * h);
            // A brace adds shear area only: 0.01 turns mm2 into cm2 and L / diag is the cosine of
            // its slope. L = 400, h = 300, ab = 2000 and n = 10 add 160 cm2.
            if (diag > 0.0f) v.As += 0.01f * n * ab * L / diag;
        } else {
            const float G = 0.1f * n * ab * lw;
            v.A += G;
            v.As += G;
            v.I += G * lw * lw / 12.0f;
        }
    }
    return v;
}

TWallCompression WallCompression(float pv, float sigmaV, float fcp) {
    TWallCompression c;
    // The negated comparisons also reject NaN.
    if (!(sigmaV > 0.0f) || !(fcp > 0.0f)) return c;
    c.Valid = true;
    const double omega = double(pv) * sigmaV / fcp;
    const double ey = 0.1 * sigmaV / 2.05e5;
    // Strains are counted in units of 0.002 from here on; u is the yield strain of the bars on
    // that scale.
    const double u = ey / 0.002;
    double C = omega, D = 0.0;
    if (pv >= 1e-5f) {
        // The denominator of B comes to -4u/3, so C = 1.25 omega and D = -0.75 omega / u.
        const double A = 0.25 * u / 0.75;
        const double B = omega / (A - 1.25 * u / 0.75);
        C = omega - A * B;
        D = B;
    }
    // C + x D falls to 0 at x = 5u/3: the stop condition holds by then, so
    // the loop never runs past that bound.
    const int last = static_cast<int>(std::ceil((5.0 * u / 3.0) / 0.001)) + 1;
    double sumG = 0.0, sumXG = 0.0, x = 0.001;
    int i = 1;
    for (;; ++i) {
        x = 0.001 * i;
        const double G = 0.001 * 6.75 * (std::exp(-0.812 * x) - std::exp(-1.218 * x));
        // The slice that tips the balance is not added, so both sums end at x - 0.001; k and tail
        // therefore use xp.
        if ((sumG + G) / (x + u) > C + x * D || i >= last) break;
        sumG += G;
        sumXG += x * G;
    }
    c.Steps = i;
    const double xp = x - 0.001;
    const double k = xp / (u + xp);
    // A stop at the first step leaves xp at 0, and the guard avoids 0 / 0.
    const double tail = xp > 1e-9 ? sumXG * k * k / (xp * xp) : 0.0;
    c.X = float(x);
    c.Xp = float(xp);
    c.Phi = float(ey + 0.002 * xp);
    c.Mu = float(fcp * ((1.0 - k) * omega + (k - 0.25) * (omega - (C + x * D)) + tail));
    return c;
}

TWallFlexureValues WallFlexure(float t, float lw, float pv, float sigmaV, float fcp, float n) {
    TWallFlexureValues f;
    const float av = lw * t * pv;
    const TWallCompression c = WallCompression(pv, sigmaV, fcp);
    if (c.Valid) f.Mu = (0.75f * lw) * (0.75f * lw) * t * c.Mu * 1e-4f;
    // ft is in kN/cm2, so ft times cm2 gives kN, and the 0.01 in Mc turns kN.cm into kN.m.
    const float ft = 0.056f * std::sqrt(std::max(0.0f, fcp) / 10.0f);
    f.Mc = 0.01f * ft * (lw * lw * t / 6.0f + lw * n * av / 6.0f);
    const double Ie = double(lw) * lw * lw * t / 12.0 + double(lw) * lw * n * (n * av) / 12.0;
    if (c.Valid && n > 0.0f && lw > 0.0f && Ie > 0.0 && c.Phi > 0.0f) {
        const double den = (2050.0 / n) * Ie * c.Phi / lw;
        f.AlphaY = float(10.0 * f.Mu / den);
        f.Beta = CrackedStiffnessRatio(f.Mu, f.Mc, f.AlphaY);
    }
    f.Nc = 0.01f * std::max(0.0f, fcp) * lw * t;
    f.Nt = 0.01f * std::max(0.0f, sigmaV) * av;
    const float area = lw * t + n * av;
    f.Ncr = ft * area;
    if (f.Ncr < f.Nt && area > 0.0f) {
        const float r = n * av / area;
        f.BetaN = r > 0.0f ? PostCrackRatio(f.Nt, f.Ncr, r) : 0.0f;
    }
    return f;
}

namespace {

float CrackForce(const TWallPanel& w, float rp) {
    // The stress is a tenth of fcp, the other 0.01 converts units: fcp = 240 over 12000 cm2 gives
    // 2880 kN.
    return 0.001f * w.fcp * (rp * w.t * w.L + w.P.SideL * w.P.SideT + w.Q_.SideL * w.Q_.SideT);
}

// QPos, QNeg and Qc must be set before the call.
void ShearStiffness(const TWallPanel& w, TWallShearValues& v) {
    v.Beta = w.fcp > 0.0f ? 0.46f * w.ph * w.sigmaH / w.fcp + 0.14f : 0.14f;
    v.Ratio = PostCrackRatio(0.5f * (v.QPos + v.QNeg), v.Qc, v.Beta);
}

} // namespace

TWallShearValues WallShearRC(const TWallPanel& w) {
    TWallShearValues v;
    const float rp = w.r < 0.001f ? 1.0f : w.r;
    const float O = w.P.SideL * w.P.SideT + w.Q_.SideL * w.Q_.SideT + (w.P.Continued ? 0.5f : 1.0f) * w.P.Area +
                    (w.Q_.Continued ? 0.5f : 1.0f) * w.Q_.Area + rp * w.t * w.lw;
    const float R = w.L + (w.P.Continued ? 0.0f : w.P.D / 2.0f) + (w.Q_.Continued ? 0.0f : w.Q_.D / 2.0f);
    v.As = O / 1.2f;
    v.Te = R > 0.0f ? std::min(O / R, 1.5f * w.t) : 0.0f;
    const float te = v.Te;
    // Keeps the bar area per height when the thickness changes from t to te.
    const float pwh = te > 0.0f ? w.t * w.ph / te : 0.0f;
    const auto one = [&](float d, float bars) {
        if (d <= 0.0f || te <= 0.0f) return 0.0f;
        const float pt = bars / (te * d);
        const float ratio = w.byHeight ? std::clamp(w.Hw / (2.0f * d), 1.0f, 3.0f)
                                       : ShearSpanRatio(w.M, w.Q, d, 1.0f, 3.0f);
        const float axial = O > 0.0f ? 0.1f * (w.N / O) * 7.0f / 8.0f * te * d : 0.0f;
        return RcShearStrengthAt(ratio, true, pwh * w.sigmaH, pt, w.fcp, d, te, false) + axial;
    };
    v.QPos = one(R - w.Q_.D / 2.0f, w.P.BarArea);
    v.QNeg = one(R - w.P.D / 2.0f, w.Q_.BarArea);
    v.Qc = CrackForce(w, rp);
    ShearStiffness(w, v);
    return v;
}

TWallShearValues WallShearSRC(const TWallPanel& w) {
    TWallShearValues v;
    if (w.t < 0.1f) return v;
    const float rp = w.r < 0.001f ? 1.0f : w.r;
    // Horizontal bars count only up to fcp / 4: for fcp = 240 the limit is 60.
    float q = 0.01f * std::min(w.fcp / 4.0f, w.ph * w.sigmaH) * rp * w.t * w.lw;
    v.As = rp * w.t * w.lw / 1.2f;
    for (const TWallEnd* e : {&w.P, &w.Q_}) {
        q += (e->Continued ? 0.5f : 1.0f) * e->ColumnShear;
        if (e->SideT > 0.1f) q += 0.01f * WallStripStrength(w.h, w.fcp, e->Side.Horizontal, 1.0f).Qw;
    }
    if (w.ab > 0.1f) {
        if (w.plate) {
            q += w.steelF * w.lw * 0.1f * w.ab / kSqrt3Wall;
        } else {
            const float diag = std::sqrt(w.L * w.L + w.h * w.h);
            if (diag > 0.0f) q += w.steelF * 0.01f * w.ab * w.L / diag;
        }
    }
    v.QPos = v.QNeg = q;
    v.Qc = CrackForce(w, rp);
    ShearStiffness(w, v);
    return v;
}

} // namespace kv6
