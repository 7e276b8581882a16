// Strengths of shear wall panels, checked against hand calculations of a
// wall 600 cm centre to centre between 60 x 60 columns (clear length 540),
// 15 cm thick, vertical bars p_v 0.25 % (a_v = 20.25 cm2) of 2950, Fc' 240
// of unit weight 24 kN/m3 (n = 8.30277).
#include "ultimate/WallSection.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace kv6;

namespace wall_strength_test {

constexpr float kN = 8.30277f;
constexpr double kFt = 0.056 * 4.898979; // 0.056 sqrt(24)

TEST(WallStrength, FlexureAndAxialOfTheReferenceWall) {
    const TWallFlexureValues f = WallFlexure(15.0f, 540.0f, 0.0025f, 2950.0f, 240.0f, kN);
    EXPECT_NEAR(f.Nc, 19440.0, 0.5);  // 0.01 x 240 x 540 x 15
    EXPECT_NEAR(f.Nt, 597.4, 0.05);   // 0.01 x 2950 x 20.25
    const double av = 20.25;
    EXPECT_NEAR(f.Mc, 0.01 * kFt * (540.0 * 540 * 15 / 6 + 540 * kN * av / 6), 0.01);
    EXPECT_NEAR(f.Ncr, kFt * (540.0 * 15 + kN * av), 0.01);
    EXPECT_EQ(f.BetaN, 0.0f); // Ncr above Nt

    const TWallCompression c = WallCompression(0.0025f, 2950.0f, 240.0f);
    ASSERT_TRUE(c.Valid);
    const double u = 0.1 * 2950 / 2.05e5 / 0.002;
    EXPECT_LT(c.X, 5 * u / 3 + 0.001);
    EXPECT_GT(c.Xp, 0.0f);
    // Mu = (0.75 lw)^2 t mu 1e-4, finite, near the rough a_v sigma_v lw / 2.
    EXPECT_NEAR(f.Mu, 0.75 * 540 * 0.75 * 540 * 15 * c.Mu * 1e-4, 1e-3 * f.Mu);
    ASSERT_TRUE(std::isfinite(f.Mu));
    const double rough = 0.01 * 2950 * av * 5.40 / 2;
    EXPECT_GT(f.Mu, 0.5 * rough);
    EXPECT_LT(f.Mu, 2.0 * rough);
    // alpha_y and beta from their formulas.
    const double Ie = 540.0 * 540 * 540 * 15 / 12 + 540.0 * 540 * kN * (kN * av) / 12;
    const double alpha = 10 * f.Mu / ((2050 / kN) * Ie * c.Phi / 540);
    EXPECT_NEAR(f.AlphaY, alpha, 1e-4 * alpha);
    EXPECT_NEAR(f.Beta, (f.Mu - f.Mc) / (f.Mu / alpha - f.Mc), 1e-4);
}

TEST(WallStrength, CompressionLoopGuards) {
    // No bar strength or concrete: no flexure.
    EXPECT_FALSE(WallCompression(0.0025f, 0.0f, 240.0f).Valid);
    EXPECT_FALSE(WallCompression(0.0025f, 2950.0f, 0.0f).Valid);
    const TWallFlexureValues f = WallFlexure(15.0f, 540.0f, 0.0025f, 0.0f, 240.0f, kN);
    EXPECT_EQ(f.Mu, 0.0f);
    EXPECT_FALSE(std::isnan(f.Beta));
    // No vertical bars: the loop stops at the first step, x' = 0 and the
    // last term counts 0.
    const TWallCompression c = WallCompression(0.0f, 2950.0f, 240.0f);
    ASSERT_TRUE(c.Valid);
    EXPECT_EQ(c.Steps, 1);
    EXPECT_EQ(c.Xp, 0.0f);
    EXPECT_TRUE(std::isfinite(c.Mu));
    // A range of ratios always ends inside the bound.
    for (float pv : {0.001f, 0.0025f, 0.01f, 0.05f, 0.2f}) {
        const TWallCompression k = WallCompression(pv, 3450.0f, 210.0f);
        const double u = 0.1 * 3450 / 2.05e5 / 0.002;
        EXPECT_LE(k.X, 5 * u / 3 + 0.0011) << pv;
        EXPECT_TRUE(std::isfinite(k.Mu)) << pv;
    }
}

TEST(WallStrength, SectionValues) {
    struct Case {
        float ab;
        bool plate;
        double dA, dI, dAs;
    };
    const float t = 15, lw = 540, L = 600, r = 0.8f, h = 350;
    const double av = 0.0025 * t * lw;
    const double A0 = r * t * lw + r * kN * av;
    const double I0 = t * lw * lw * lw / 12.0 + kN * av * lw * lw / 12.0;
    const double As0 = r * t * L / 1.2;
    const double G = 0.1 * kN * 9 * lw;
    const Case cases[] = {
        {0.1f, false, 0, 0, 0}, // 0.1 or less adds nothing
        {0.1f, true, 0, 0, 0},
        {1000.0f, false, 0, 0, 0.01 * kN * 1000 * L / std::sqrt(L * L + h * h)}, // brace mm2
        {9.0f, true, G, G * lw * lw / 12, G},                                    // plate mm
    };
    for (const Case& c : cases) {
        const TWallSectionValues v = WallSection(t, 0.0025f, c.ab, lw, L, r, kN, h, c.plate);
        EXPECT_NEAR(v.A, A0 + c.dA, 1e-4 * (A0 + c.dA)) << c.ab;
        EXPECT_NEAR(v.I, I0 + c.dI, 1e-4 * (I0 + c.dI)) << c.ab;
        EXPECT_NEAR(v.As, As0 + c.dAs, 1e-4 * (As0 + c.dAs)) << c.ab;
    }
}

TWallPanel Reference() {
    TWallPanel w;
    w.t = 15;
    w.L = 600;
    w.lw = 540;
    w.r = 1;
    w.h = 350;
    w.ph = 0.0025f;
    w.sigmaH = 2950;
    w.fcp = 240;
    w.N = 0;
    w.byHeight = true;
    w.Hw = 700; // one story, not continued: 2 h
    for (TWallEnd* e : {&w.P, &w.Q_}) {
        e->Area = 3600;
        e->D = 60;
        e->BarArea = 60.84f;
    }
    return w;
}

TEST(WallStrength, ShearRC) {
    TWallPanel w = Reference();
    TWallShearValues v = WallShearRC(w);
    // O = 3600 + 3600 + 15 x 540 = 15300; R = 660; O / R = 23.2 > 1.5 t.
    EXPECT_NEAR(v.As, 15300 / 1.2, 0.1);
    EXPECT_FLOAT_EQ(v.Te, 22.5f);
    // d = 630; one story: M/(Qd) = Hw / 2d = h / d = 0.556 -> 1.
    const double d = 630, te = 22.5;
    const double pwS = 15 * 0.0025 / te * 2950;
    const double pt = 60.84 / (te * d);
    const double expect =
        0.01 * te * 7.0 / 8 * d *
        (2.688 * std::sqrt(pwS) + 0.068 * std::pow(100 * pt, 0.23) * (240 + 180) / std::sqrt(1.0 + 0.12));
    EXPECT_NEAR(v.QPos, expect, 1e-3 * expect);
    EXPECT_NEAR(v.QNeg, expect, 1e-3 * expect);
    EXPECT_NEAR(v.Qc, 0.001 * 240 * 15 * 600, 1e-3);
    EXPECT_NEAR(v.Beta, 0.46 * 0.0025 * 2950 / 240 + 0.14, 1e-5);
    const double q = expect;
    EXPECT_NEAR(v.Ratio, (q - v.Qc) / (q / v.Beta - v.Qc), 1e-4);

    // A tall wall: h / d clipped at 3 (Hw / 2d with Hw = 2 x 2000).
    w.Hw = 4000;
    const TWallShearValues tall = WallShearRC(w);
    EXPECT_LT(tall.QPos, v.QPos);
    w.Hw = 2 * 3 * 630;
    EXPECT_NEAR(WallShearRC(w).QPos, tall.QPos, 1e-3);

    // r below 0.001 counts 1 in the shear values.
    w = Reference();
    w.r = 0.0f;
    const TWallShearValues r0 = WallShearRC(w);
    EXPECT_NEAR(r0.Qc, v.Qc, 1e-4);
    EXPECT_NEAR(r0.As, v.As, 1e-3);
    // ...but not in the section values.
    EXPECT_NEAR(WallSection(15, 0.0025f, 0, 540, 600, 0.0f, kN, 350, false).A, 0.0, 1e-6);

    // Continued ends halve the column areas and drop their half depths.
    w = Reference();
    w.P.Continued = w.Q_.Continued = true;
    const TWallShearValues c = WallShearRC(w);
    EXPECT_NEAR(c.As, (1800 + 1800 + 8100) / 1.2, 0.1);
    EXPECT_NEAR(c.Te, 11700.0f / 600.0f, 1e-3);
    // Positive loading uses the bars of end p, negative those of end q.
    w = Reference();
    w.Q_.BarArea = 0;
    const TWallShearValues asym = WallShearRC(w);
    EXPECT_NEAR(asym.QPos, v.QPos, 1e-3);
    EXPECT_LT(asym.QNeg, v.QNeg);
}

TEST(WallStrength, ShearSRC) {
    TWallPanel w = Reference();
    w.P.ColumnShear = 400;
    w.Q_.ColumnShear = 300;
    w.Q_.Continued = true;
    w.ab = 9.0f;
    w.plate = true;
    w.steelF = 23.5f;
    const TWallShearValues v = WallShearSRC(w);
    const double web = 0.01 * std::min(240.0 / 4, 0.0025 * 2950) * 15 * 540;
    const double plate = 23.5 * 540 * 0.9 / 1.73205;
    EXPECT_NEAR(v.QPos, web + 400 + 150 + plate, 0.01);
    EXPECT_EQ(v.QPos, v.QNeg);
    EXPECT_NEAR(v.As, 15 * 540 / 1.2, 1e-3);
    // A brace of area 1000 mm2 instead.
    w.plate = false;
    w.ab = 1000.0f;
    EXPECT_NEAR(WallShearSRC(w).QPos, web + 550 + 23.5 * 10 * 600 / std::sqrt(600.0 * 600 + 350 * 350), 0.01);
    // A thickness below 0.1: all values 0.
    w.t = 0;
    const TWallShearValues z = WallShearSRC(w);
    EXPECT_EQ(z.QPos, 0.0f);
    EXPECT_EQ(z.Qc, 0.0f);
}

} // namespace wall_strength_test
