// Strengths of RC and SRC columns, checked against hand calculations of a
// 600 x 600 column with 12-D25 (4 bars on each face, SD345 without strength
// increase), D10 hoops 2 @100 (SD295), Fc 24 of unit weight 24 kN/m3 and a
// cover of 40 mm: n = 8.30277, dt = 4 + 0.1 (11 + 28/2) = 6.5 cm, a_g =
// 60.84 cm2, g = 1 - 2 (0.4 + 0.6) / 6 = 0.6667.
#include "model/CheckMessages.h"
#include "model/Globals.h"
#include "model/UltimateCurves.h"
#include "model/UltimateShared.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "platform/BinaryFile.h"
#include "support/Fixture.h"
#include "ultimate/ColumnSection.h"
#include "ultimate/TheCalcRC.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

using namespace kv6;

namespace column_strength_test {

constexpr double kYoung = 8.30277;   // Young's ratio of Fc 24, 24 kN/m3
constexpr double kSteelBars = 60.84; // 12-D25 (cm2)

void ColumnMaterials() {
    MatOpt.fill(0);
    MatOpt[kMatCover] = 400; // 40 mm
    MatOpt[kMatBarGrades + 5] = 1; // D25: SD345
    AddCond.fill(0);
    AddCond[kAddSteelIncrease] = 100; // no strength increase
    AddCond[kAddSideBars] = 1;        // intermediate bars counted
    AddCond[kAddTransformed] = 1;     // moments of inertia with bars and walls
}

int CountOf(int code) {
    int count = 0;
    for (int i = 1; i <= nMsg; ++i)
        if (MsgList[i].Code == code) ++count;
    return count;
}

TColumnSection Section600(float H0 = 275.0f) {
    TColumnSection s;
    s.b = s.D = 60.0f;
    s.H0 = H0;
    s.n = float(kYoung);
    s.Fcp = 240.0f;
    return s;
}

TColumnBars Bars12D25() {
    TColumnBars b;
    b.Main = 5;
    b.Hoop = 0;
    b.Face = 4;
    b.Side = 2;
    b.Total = 12;
    b.Legs = 2;
    b.Pitch = 100;
    return b;
}

double Seg(const TCurve& c, int seg, double N) {
    return (c[size_t(4 + 3 * seg)] * N + c[size_t(5 + 3 * seg)]) * N + c[size_t(6 + 3 * seg)];
}

// An H-300 x 200 x 10 x 16 (cm x 100) in DataSRC at item `at`.
void PutShape(std::array<int16_t, 26>& d, int at) {
    d[size_t(at)] = 3000;
    d[size_t(at + 1)] = 2000;
    d[size_t(at + 2)] = 100;
    d[size_t(at + 3)] = 160;
}

// ---------------------------------------------------------------------------
// Section formulas
// ---------------------------------------------------------------------------

TEST(ColumnSectionTest, RcCurveOfTheHandCalculation) {
    ColumnMaterials();
    const TColumnEnd e = ColumnEnd(Section600(), Bars12D25(), true);
    const TCurve& c = e.Curve;
    EXPECT_NEAR(c[0], -2098.98, 0.01);
    EXPECT_FLOAT_EQ(c[1], 0.0f);
    EXPECT_NEAR(c[2], 3168.0, 0.01);
    EXPECT_NEAR(c[3], 10738.98, 0.01);
    const double expected[9] = {0, 0.2, 419.796, -3.47222e-5, 0.3, 419.796, 0, -0.135788, 1458.230};
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(c[size_t(4 + i)], expected[i], std::fabs(expected[i]) * 1e-5 + 1e-9) << i;
    // Both ends of the range carry no moment; segment 3 is the line through
    // (N_b, Mb = 1028.05) and (N_max, 0).
    EXPECT_NEAR(Seg(c, 0, c[0]), 0.0, 0.01);
    EXPECT_NEAR(Seg(c, 2, c[3]), 0.0, 0.01);
    EXPECT_NEAR(Seg(c, 2, c[2]), 1028.052, 0.01);
    EXPECT_NEAR(CurveValue(c, 3169.0f), 1028.052 - 0.135788, 0.01);

    // Cracking: xi = 0.5, Ie = 1 243 144.7 cm4, Mc0 = 0.056 sqrt(24) Ie / 30.
    EXPECT_NEAR(e.Crack[0], 10.0, 1e-5);
    EXPECT_NEAR(e.Crack[1], 11368.26, 0.05);
    // H0 / D = 4.583: (53.5/60)^2 (0.043 + 1.64 n pt + 0.043 H0/D) and
    // 0.33 (53.5/60)^2 / (0.01 b D Fc').
    EXPECT_NEAR(e.Crack[3], 0.251870, 1e-5);
    EXPECT_NEAR(e.Crack[2], 3.03672e-5, 1e-9);
    EXPECT_NEAR(e.Dt, 6.5, 1e-5);
    EXPECT_NEAR(e.BJ, 7.0 / 8 * 53.5 * 60, 1e-3);
    EXPECT_NEAR(e.Pt, 4 * 5.07 / 3600, 1e-7);
    EXPECT_NEAR(e.Transformed, kYoung * kSteelBars, 1e-3);
    // The bars as area x distance^2: n a_g (g D / 2)^2 = 24 336 n.
    EXPECT_NEAR(e.Inertia, 24336 * kYoung, 0.05);
    const TColumnInertia in = ColumnInertia(Section600(), e, TSideWalls{});
    EXPECT_NEAR(in.I, 1080000 + 24336 * kYoung, 0.5);
    EXPECT_NEAR(in.Area, 3600 + kYoung * kSteelBars, 1e-3);

    // Without intermediate bars: the face bars only and g = 0.8.
    AddCond[kAddSideBars] = 0;
    const TColumnEnd f = ColumnEnd(Section600(), Bars12D25(), true);
    EXPECT_NEAR(f.Curve[0], -0.01 * 8 * 5.07 * 3450, 0.01);
    EXPECT_NEAR(f.Curve[5], 1e-4 * 50 * 0.8 * 60, 1e-7);
}

TEST(ColumnSectionTest, BarSetsOfRectangularAndCircularColumns) {
    TExColData d{};
    d[21] = 5;
    d[22] = 3;
    d[23] = 5; // set 1: 5 bars on the faces normal to X, 3 on those normal to Y
    d[24] = 3;
    d[29] = 2100;
    d[30] = 4150;
    const TColumnBars x = ColumnBarsOf(d, 0, 0), y = ColumnBarsOf(d, 0, 1);
    EXPECT_EQ(x.Face, 5);
    EXPECT_EQ(x.Side, 1);
    EXPECT_EQ(x.Total, 12);
    EXPECT_EQ(x.Legs, 2);
    EXPECT_EQ(x.Pitch, 100);
    EXPECT_EQ(y.Face, 3);
    EXPECT_EQ(y.Side, 3);
    EXPECT_EQ(y.Legs, 4);
    EXPECT_EQ(y.Pitch, 150);
    EXPECT_EQ(ColumnBarsOf(d, 1, 0).Total, 0); // set 2 empty: no bars, not -4
    d[18] = 1;
    const struct {
        int bars, face, side, total;
    } circles[] = {{10, 3, 1, 8}, {12, 4, 2, 12}, {4, 2, 0, 4}, {3, 0, 0, 0}, {0, 0, 0, 0}};
    for (const auto& c : circles) {
        d[28] = int16_t(c.bars);
        const TColumnBars r = ColumnBarsOf(d, 1, 0);
        EXPECT_EQ(r.Face, c.face) << c.bars;
        EXPECT_EQ(r.Side, c.side) << c.bars;
        EXPECT_EQ(r.Total, c.total) << c.bars;
    }
}

TEST(ColumnSectionTest, ShortColumnStiffnessAndDegenerateSections) {
    ColumnMaterials();
    TColumnSection s = Section600();
    s.b = s.D = 100.0f;
    const double dd = std::pow(93.5 / 100, 2), pt = 4 * 5.07 / 10000.0;
    // H0 / D of exactly 1.999 takes the short-column expression.
    s.H0 = 199.9f;
    TColumnEnd e = ColumnEnd(s, Bars12D25(), false);
    EXPECT_NEAR(e.Crack[3], dd * std::fabs(-0.03362 - 0.19358 * kYoung * pt + 0.12709 * 1.999), 1e-5);
    EXPECT_NEAR(e.Crack[2], 0.10757 * dd / (0.01 * 10000 * 240), 1e-10);
    s.H0 = 200.0f;
    e = ColumnEnd(s, Bars12D25(), false);
    EXPECT_NEAR(e.Crack[3], dd * (0.043 + 1.64 * kYoung * pt + 0.043 * 2.0), 1e-5);

    // A width, a depth or a concrete strength of 0 leaves finite values.
    for (int which = 0; which < 3; ++which) {
        TColumnSection z = Section600();
        (which == 0 ? z.b : which == 1 ? z.D : z.Fcp) = 0.0f;
        const TColumnEnd r = ColumnEnd(z, Bars12D25(), false);
        for (float v : r.Curve) EXPECT_TRUE(std::isfinite(v)) << which;
        for (float v : r.Crack) EXPECT_TRUE(std::isfinite(v)) << which;
        for (float v : ColumnShear(z, Bars12D25(), r, 100, 100, {1000, -500})) EXPECT_TRUE(std::isfinite(v));
        EXPECT_TRUE(std::isfinite(ColumnInertia(z, r, TSideWalls{}).I));
    }
}

TEST(ColumnSectionTest, RcShearWithTheAxialForce) {
    ColumnMaterials();
    const TColumnSection s = Section600();
    const TColumnEnd e = ColumnEnd(s, Bars12D25(), true);
    // M / (Q d) = 300 / 200 x 100 / 53.5 = 2.80; pw sigma = 2 x 0.71 x 2950 / 600.
    const double pws = 2 * 0.71 * 2950 / 600.0, pt = 4 * 5.07 / 3600;
    const double q0 =
        0.01 * 60 * (7.0 / 8 * 53.5) *
        (2.688 * std::sqrt(pws) + 0.068 * std::pow(100 * pt, 0.23) * 420 / (300.0 / 200 * 100 / 53.5 + 0.12));
    EXPECT_NEAR(q0, 439.932, 0.01);
    const auto q = ColumnShear(s, Bars12D25(), e, 300, 200, {1000, -500});
    EXPECT_NEAR(q[0], q0 + 0.1 * 1000 * 7.0 / 8 * 53.5 / 60, 0.02);
    EXPECT_NEAR(q[1], q0 - 0.1 * 500 * 7.0 / 8 * 53.5 / 60, 0.02);
}

TEST(ColumnSectionTest, SrcCurveBySuperposition) {
    ColumnMaterials();
    MatOpt[kMatSteelColumn] = 0; // column steel SS400 by default
    TColumnSection s = Section600();
    s.Src = true;
    PutShape(s.DataSRC, 2); // X shape H-300 x 200 x 10 x 16
    PutShape(s.DataSRC, 6); // Y shape the same
    s.DataSRC[0] = 1;
    s.DataSRC[1] = 1;
    const TColumnBars bars = Bars12D25();
    const TSteelShape H = SteelShapeProps(0, 30, 20, 1.0f, 1.6f, 0, 1, 1.0f);
    // ps = 32 / 3600, rc = 0.85 - 2.5 ps; rNc = 0.01 rc Fc' b D; rMc = 1.25e-5 rc Fc' b D^2;
    // rMu0 = 1e-4 x 3450 x 20.28 x 47; Ns = 0.02 x 20.28 x 3450.
    const double rc = 0.85 - 2.5 * 32 / 3600.0;
    const double rNc = 0.01 * rc * 240 * 3600, rMc = 1.25e-5 * rc * 240 * 60 * 3600;
    const double rMu0 = 1e-4 * 3450 * 20.28 * 47, Ns = 0.02 * 20.28 * 3450;
    const double sMu = 0.01 * H.Mp, sNy = 2 * H.Ny, L = H.F * H.WebArea / 2 + H.Ny;
    const TColumnEnd e = ColumnEnd(s, bars, false);
    const TCurve& c = e.Curve;
    EXPECT_NEAR(c[0], -(sNy + Ns), 0.01);
    EXPECT_NEAR(c[1], rNc / 2 - L, 0.01);
    EXPECT_NEAR(c[2], rNc / 2 + L, 0.01);
    EXPECT_NEAR(c[3], rNc + sNy + Ns, 0.01);
    const double S = rMc + rMu0 + sMu, R = rMu0 + sMu;
    EXPECT_NEAR(Seg(c, 0, c[0]), 0.0, 0.05);
    EXPECT_NEAR(Seg(c, 0, -L), R, 0.05);
    EXPECT_NEAR(Seg(c, 0, c[1]), S, 0.05);
    EXPECT_NEAR(Seg(c, 1, 0), S, 0.01);
    EXPECT_NEAR(Seg(c, 2, rNc + L), R, 0.05);
    EXPECT_NEAR(Seg(c, 2, c[3]), 0.0, 0.05);
    EXPECT_NEAR(e.SteelShare, sMu / S, 1e-5);
    EXPECT_NEAR(e.SteelArea, 2 * H.A, 1e-3);
    EXPECT_NEAR(e.Transformed, kYoung * (kSteelBars + 2 * H.A), 1e-2);
    // 2 a_t (D/2 - dt)^2 + I_A, times n.
    EXPECT_NEAR(e.Inertia, kYoung * (2 * 20.28 * 23.5 * 23.5 + H.I), 0.5);
    // The flange counts as bars in alpha_y: pt + 32 (30 - 1.6) / (53.5 b D).
    const double pty = 20.28 / 3600 + 32 * 28.4 / (53.5 * 3600);
    EXPECT_NEAR(e.Crack[3], std::pow(53.5 / 60, 2) * (0.043 + 1.64 * kYoung * pty + 0.043 * 275 / 60.0),
                1e-5);

    // Without the X shape in an X frame: ps = 0, sMu = 0, sNy = L = Ny of B.
    s.DataSRC[0] = 0;
    const TColumnEnd y = ColumnEnd(s, bars, false);
    const double rNc0 = 0.01 * 0.85 * 240 * 3600;
    EXPECT_NEAR(y.Curve[0], -(H.Ny + Ns), 0.01);
    EXPECT_NEAR(y.Curve[1], rNc0 / 2 - H.Ny, 0.01);
    EXPECT_NEAR(y.Curve[3], rNc0 + H.Ny + Ns, 0.01);
    EXPECT_FLOAT_EQ(y.SteelShare, 0.0f);
    EXPECT_NEAR(Seg(y.Curve, 1, 0), 1.25e-5 * 0.85 * 240 * 60 * 3600 + rMu0, 0.05);
}

// A non-embedded base of the SRC column: plate 400 (X) x 500 (Y) mm, bolt
// rows 300 / 350 mm apart, 2 / 3 bolts a row, M24 bolts of SS400.
class ColumnBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        ColumnMaterials();
        s = Section600();
        s.Src = true;
        PutShape(s.DataSRC, 2);
        s.DataSRC[0] = 1;
        auto& d = s.DataSRC;
        d[11] = 1;
        d[12] = 400;
        d[13] = 500;
        d[14] = 300;
        d[15] = 350;
        d[16] = 2;
        d[17] = 3;
        d[18] = 24;
    }
    TColumnSection s;
};

TEST_F(ColumnBaseTest, PlateAndBoltsByFrameDirection) {
    const double bolt = std::acos(-1.0) * 2.4 * 2.4 / 4;
    TBasePlate x = BasePlateOf(s);
    EXPECT_FLOAT_EQ(x.f, 40.0f);
    EXPECT_FLOAT_EQ(x.g, 50.0f);
    EXPECT_FLOAT_EQ(x.e, 30.0f);
    EXPECT_NEAR(x.Ab, 2 * bolt, 1e-4);
    EXPECT_FLOAT_EQ(x.Fb, 23.5f);
    s.Dir = 1;
    const TBasePlate y = BasePlateOf(s);
    EXPECT_FLOAT_EQ(y.f, 50.0f);
    EXPECT_FLOAT_EQ(y.g, 40.0f);
    EXPECT_FLOAT_EQ(y.e, 35.0f);
    EXPECT_NEAR(y.Ab, 3 * bolt, 1e-4);
    MatOpt[kMatBoltGrade] = 5;
    EXPECT_FLOAT_EQ(BasePlateOf(s).Fb, 44.0f);
}

TEST_F(ColumnBaseTest, PlateCurveOnlyAtTheBase) {
    const TColumnBars bars = Bars12D25();
    const TColumnEnd base = ColumnEnd(s, bars, true), head = ColumnEnd(s, bars, false);
    EXPECT_TRUE(base.PlateBase);
    EXPECT_FALSE(head.PlateBase);
    const double Ab = 2 * std::acos(-1.0) * 2.4 * 2.4 / 4, V = 2 * Ab * 23.5, fg = 2000;
    const double rc = 0.85 - 2.5 * 32 / 3600.0;
    const double rNc = 0.01 * rc * 240 * (3600 - fg), Z = 0.0085 * 240 * fg, Ns = 0.02 * 20.28 * 3450;
    const double rMc = 1.25e-5 * rc * 240 * (60 * 3600 - 40 * fg), rMu0 = 1e-4 * 3450 * 20.28 * 47;
    const double P = rMc + rMu0 + 0.01 * Ab * 30 * 23.5;
    const TCurve& c = base.Curve;
    EXPECT_NEAR(c[0], -(Ns + V), 0.01);
    EXPECT_NEAR(c[1], rNc / 2 - V / 2, 0.01);
    EXPECT_NEAR(c[2], rNc / 2 + Z - V / 2, 0.01);
    EXPECT_NEAR(c[3], rNc + Z + Ns, 0.01);
    EXPECT_NEAR(Seg(c, 0, -V), rMu0, 0.05);
    EXPECT_NEAR(Seg(c, 1, c[1]), P, 0.05);
    EXPECT_NEAR(Seg(c, 1, c[1] + Z / 2), P + 1.0625e-5 * 240 * 1600 * 50, 0.05);
    EXPECT_NEAR(Seg(c, 2, rNc + Z), rMu0, 0.05);
    EXPECT_NEAR(Seg(c, 2, c[3]), 0.0, 0.05);
    EXPECT_FLOAT_EQ(base.SteelShare, 0.0f);
    EXPECT_GT(head.SteelShare, 0.0f);

    // Shear: the friction part 0.5 Nf rises from 0 at N_1 to 0.5 Z at N_2.
    const double rest = 0.76 * Ab * 23.5 + 0.0175 * 10 * 53.5 * std::min(0.15 * 240, 22.5 + 0.045 * 240);
    const struct {
        double N, friction;
    } cases[] = {{c[1] - 100, 0}, {c[1], 0}, {(c[1] + c[2]) / 2, Z / 4}, {c[2], Z / 2}, {c[2] + 500, Z / 2}};
    for (const auto& k : cases) {
        const auto q = ColumnShear(s, bars, base, 100, 100, {float(k.N), float(k.N)});
        EXPECT_NEAR(q[0], rest + k.friction, 0.05) << k.N;
    }
}

TEST_F(ColumnBaseTest, EmbeddedBaseMoment) {
    auto& d = s.DataSRC;
    d[11] = 2;
    d[20] = 100; // hoop pitch 10 cm in the embedded part
    const TColumnSteel steel = ColumnSteelOf(s);
    const TColumnBars bars = Bars12D25();
    // Sum t = 2 x 1.6 + 1.0 = 4.2 cm; fb = 240 sqrt(60 / 4.2) = 907.1, at most
    // 12 Fc'; outside an interior joint at most 2 x 0.71 x 2950 / (4.2 x 10).
    const double sumT = 4.2, fbHoop = 2 * 0.71 * 2950 / (sumT * 10);
    const double Mb = 2 * std::acos(-1.0) * 2.4 * 2.4 / 4 * 30 * 23.5 + 0.85 * 0.00125 * 240 * 50 * 1600;
    const double Mp = steel.A.Mp, Qs = 2 * Mp / 275;
    struct Case {
        bool interior;
        int embed; // mm
    };
    for (const Case c : {Case{false, 300}, Case{true, 300}, Case{true, 900}}) {
        s.Interior = c.interior;
        d[19] = int16_t(c.embed);
        const double p = sumT * 0.01 * (c.interior ? 240 * std::sqrt(60 / sumT) : fbHoop);
        const double x0 = Qs / p, Le = 0.1 * c.embed;
        const double M =
            Le > x0 ? Mb + p / 4 * (Le * Le - x0 * x0) - Qs * Le / 2 : Mb + p * Le * Le / 4 - Qs * Le;
        EXPECT_NEAR(EmbeddedBaseMoment(s, steel, bars), std::min(M, Mp), 0.5) << c.interior << " " << c.embed;
        if (!c.interior) {
            EXPECT_LE(Le, x0); // the short embedment of the check
        }
    }
    // A long embedment at an interior joint reaches Mp of the shape.
    d[19] = 3000;
    s.Interior = true;
    EXPECT_FLOAT_EQ(EmbeddedBaseMoment(s, steel, bars), float(Mp));
    // The base end takes the reduced Mp, the top end the shape's own.
    s.Interior = false;
    d[19] = 300;
    const TColumnEnd base = ColumnEnd(s, bars, true), head = ColumnEnd(s, bars, false);
    EXPECT_NEAR(head.Curve[7 + 2] - base.Curve[7 + 2], 0.01 * (Mp - EmbeddedBaseMoment(s, steel, bars)),
                0.01);
}

TEST(ColumnSectionTest, WallColumnCurveAndInertia) {
    ColumnMaterials();
    const TColumnSection s = Section600();
    TSideWalls walls;
    walls.Low.Present = true;
    walls.Low.Horizontal = {100.0f, 15.0f, 0.004f, 2950.0f, 0.0f};
    // te = (3600 + 1500) / 160; T = 4 x 5.07 x 3450; u = 100 / 60.
    EXPECT_NEAR(SideWallWidth(s, walls), 31.875, 1e-4);
    const TCurve c = WallColumnCurve(s, Bars12D25(), walls, walls.Low);
    EXPECT_NEAR(c[4], -6.53595e-5, 1e-9);
    EXPECT_NEAR(c[5], 1.208541, 1e-5);
    EXPECT_NEAR(c[6], 1045.481, 0.01);
    EXPECT_NEAR(c[0], -828.000, 0.05);
    EXPECT_NEAR(c[1], 19318.68, 0.5);
    // The parabola is the whole curve: the empty segments end at its upper root.
    EXPECT_FLOAT_EQ(c[2], c[1]);
    EXPECT_FLOAT_EQ(c[3], c[1]);
    EXPECT_NEAR(CurveValue(c, 1000.0f), -6.53595e-5 * 1e6 + 1208.541 + 1045.481, 0.05);

    // Between the 100 x 15 wall and none: x = 106.47 cm from the wall's edge.
    const TColumnEnd e = ColumnEnd(s, Bars12D25(), false);
    const double xc = (1500 * 50 + 3600 * 130) / 5100.0;
    EXPECT_NEAR(xc, 106.47, 0.005);
    const double I =
        15 * 1e6 / 12 + 1500 * std::pow(50 - xc, 2) + 1080000 + 3600 * std::pow(130 - xc, 2) + 24336 * kYoung;
    const TColumnInertia in = ColumnInertia(s, e, walls);
    EXPECT_NEAR(in.I, I, 2.0);
    EXPECT_NEAR(in.WallArea, 1500, 1e-3);
    EXPECT_NEAR(in.Area, 3600 + kYoung * kSteelBars + 1500, 1e-2);
}

// ---------------------------------------------------------------------------
// The column pass on a small frame
// ---------------------------------------------------------------------------

class ColumnPassTest : public ::testing::Test {
public:
    void SetUp() override {
        kvtest::FreshModel();
        ColumnMaterials();
        nMsg = 0;
        bMergeMsg = false;
        nExSteel = 0;
        nExError = 0;
        nExStep = 0;
        bExSRC = false;
        nExBeamSize = TExBeamRec::kBytes;
        nExColSize = TExColRec::kBytes;
        kvtest::ClearFrameData();
        WorkBeamEx.clear();
        WorkColEx.clear();
        ExStoryHeight.fill(0.0f);
        ExStoryHeight[0] = 350.0f;
    }

    // Frame 0 over positions at coords (mm), levels 0..1.
    void Frame(const std::vector<int>& coords) {
        nStrStat = 0;
        nStepNum = static_cast<int>(coords.size()) - 1;
        JikuKaiNum = {nStepNum, 0, 1};
        for (int p = 0; p <= nStepNum; ++p)
            for (int k = 0; k <= 1; ++k) {
                FrameData[p][k][kFramePos] = coords[size_t(p)];
                FrameData[p][k][kFrameNodeState] = 0;
            }
        Offsets.assign(size_t(nStepNum + 1) * 2, std::array<float, 16>{});
    }

    // The hand-calculated column at position p from level 0 (record number
    // record); rigid zones 40 cm at the base and 35 cm at the top give H0 =
    // 275 cm.  Design stresses: N_L 1000, M 300 (end 1) and -280 (end 0),
    // Q 200, Delta N 150 in X; in Y the same.
    TExColRec& Column(int p, int record) {
        FrameNode& c = FrameData[p][0];
        c[kFrameColumn] = record - 1;
        c[kFrameColumnNumber] = record;
        c[kFrameColumnLen] = 1;
        TExColRec& r = Records[size_t(record - 1)];
        r.Data.fill(0);
        r.Data[19] = 600;
        r.Data[20] = 600;
        r.Data[21] = 5;
        r.Data[23] = r.Data[24] = 4;
        r.Data[26] = r.Data[27] = 4;
        r.Data[29] = r.Data[30] = 2100;
        r.Data[31] = 1;
        r.Data[32] = 24;
        r.Data[33] = 2500;
        r.Data[90] = 9; // cleared on the X pass
        r.Rslt.fill(0.0f);
        r.Rslt[1] = 4444.0f;
        r.Rslt[2] = 5555.0f;
        r.Rslt[5] = 6666.0f;
        r.Rslt[28] = 1000;
        for (int y = 0; y < 2; ++y) {
            r.Rslt[size_t(29 + 16 * y)] = 300;
            r.Rslt[size_t(31 + 16 * y)] = -280;
            r.Rslt[size_t(32 + 16 * y)] = 200;
            r.Rslt[size_t(33 + 16 * y)] = 200;
        }
        r.Rslt[39] = 150;
        r.Rslt[50] = 150;
        for (int i = 71; i < 200; ++i) r.Rslt[size_t(i)] = 77.0f;
        Off(p, 0)[3] = 40;
        Off(p, 1)[2] = 35;
        return r;
    }

    std::array<float, 16>& Off(int p, int k) { return Offsets[size_t(k * (nStepNum + 1) + p)]; }

    // A girder on level 0 from p over one span carrying a wall of list
    // entry 1 (node flag item 1 at p, item 2 at p + 1).
    void WallGirder(int p) {
        FrameNode& c = FrameData[p][0];
        c[kFrameBeam] = static_cast<int>(Girders.size());
        c[kFrameBeamNumber] = static_cast<int>(Girders.size()) + 1;
        c[kFrameBeamLen] = 1;
        TExBeamRec g{};
        g.Data[2] = 1;
        g.Data[3] = 150;
        g.Data[9] = -1;
        g.Data[10] = 1;
        Girders.push_back(g);
    }

    void Run(int nDir = 0, int nLoad = 0, int nCount = 1) {
        WriteFiles();
        Pass(nDir, nLoad, nCount);
    }

    // Runs the loaded frame on the files as they stand.
    void Pass(int nDir = 0, int nLoad = 0, int nCount = 1) {
        nStrStat = nDir;
        calc = std::make_unique<TTheCalcRC>();
        calc->BeginCall(nDir, nLoad, nCount);
        calc->CalcLoadedFrame(0);
        calc->EndCall();
    }

    void WriteFiles() {
        kv::TBinaryFile f;
        f.Create(WorkFileName(kW61ExBeam));
        for (const TExBeamRec& g : Girders) g.Write(f, Src);
        ASSERT_TRUE(f.Close());
        f.Create(WorkFileName(kW62ExColumn));
        for (const TExColRec& r : Records) r.Write(f, Src);
        ASSERT_TRUE(f.Close());
        const int nX = JikuKaiNum[0], nY = JikuKaiNum[1], nF = JikuKaiNum[2];
        QByteArray w10(RigidZoneFileBytes(nX, nY, nF), '\0');
        for (int half = 0; half < 2; ++half)
            for (int k = 0; k <= nF; ++k)
                for (int p = 0; p <= nStepNum; ++p)
                    for (int i = 0; i < 8; ++i) {
                        const float v = Off(p, k)[size_t(8 * half + i)];
                        std::memcpy(w10.data() + RigidZoneOffset(nX, nY, nF, 0, k, p, half) + 4 * i, &v, 4);
                    }
        f.Create(WorkFileName(kW10RigidZone));
        f.WriteBytes(w10);
        ASSERT_TRUE(f.Close());
        for (int k = 0; k <= nF; ++k) {
            f.Create(FloorFileName(k));
            for (int i = 0; i < 5; ++i) f.WriteInt16(0);
            ASSERT_TRUE(f.Close());
        }
    }

    TExColRec Result(int record) const {
        kv::TBinaryFile f;
        f.OpenRead(WorkFileName(kW62ExColumn));
        f.Seek(int64_t(record - 1) * TExColRec::Bytes(Src));
        TExColRec r;
        r.Read(f, Src);
        f.Close();
        return r;
    }

    // The stored curve at item `at` with the coefficients back in kN.m.
    static TCurve StoredCurve(const TExColRec& r, int at) {
        TCurve c{};
        for (int i = 0; i < 13; ++i) c[size_t(i)] = r.Rslt[size_t(at + i)] * (i < 4 ? 1.0f : 0.01f);
        return c;
    }

    // A wall list entry 1 of 150 mm with D13 @200 both ways.
    static void WallList150() {
        nWallList2 = 1;
        WallList2[1].fill(0);
        WallList2[1][0] = 150;
        WallList2[1][1] = 2;
        WallList2[1][2] = 200;
        WallList2[1][3] = 2;
        WallList2[1][4] = 200;
    }

    std::array<TExColRec, 3> Records{};
    std::vector<TExBeamRec> Girders;
    std::vector<std::array<float, 16>> Offsets;
    std::unique_ptr<TTheCalcRC> calc;
    bool Src = false;
};

TEST_F(ColumnPassTest, RcColumnOfTheHandCalculation) {
    Frame({0, 6000});
    Column(0, 1);
    Off(0, 0)[7] = 35; // face distances
    Off(0, 1)[6] = 30;
    Run();
    const TExColRec r = Result(1);
    // The curve of end 1 and, with Data[31] = 1, the same at end 0.
    const double curve[13] = {
        -2098.98,      0, 3168.0,          10738.98,      0, 0.2 * 100, 419.796 * 100, -3.47222e-5 * 100, 30,
        419.796 * 100, 0, -0.135788 * 100, 1458.230 * 100};
    for (int i = 0; i < 13; ++i) {
        EXPECT_NEAR(r.Rslt[size_t(103 + i)], curve[i], std::fabs(curve[i]) * 1e-5 + 1e-7) << i;
        EXPECT_FLOAT_EQ(r.Rslt[size_t(120 + i)], r.Rslt[size_t(103 + i)]) << i;
    }
    EXPECT_NEAR(r.Rslt[116], 10.0, 1e-5);
    EXPECT_NEAR(r.Rslt[117], 11368.26, 0.05);
    EXPECT_NEAR(r.Rslt[118], 3.03672e-5, 1e-9);
    EXPECT_NEAR(r.Rslt[119], 0.251870, 1e-5);
    EXPECT_EQ(r.Data[47], 2);
    EXPECT_EQ(r.Data[49], 4);
    EXPECT_EQ(r.Data[50], 4);
    // Axial strengths and cracking: Nc = 0.056 sqrt(24) (3600 + n 60.84).
    EXPECT_NEAR(r.Rslt[83], 2098.98, 0.01);
    EXPECT_NEAR(r.Rslt[84], 10738.98, 0.01);
    EXPECT_NEAR(r.Rslt[171], 1126.216, 0.01);
    EXPECT_NEAR(r.Rslt[172], 0.0610587, 1e-6);
    EXPECT_EQ(r.Data[53], 2);
    // Ultimate axial forces: end 1 1384.27 / 694.32, end 0 1415.06 / 675.09
    // (the line 2 (N - 1000) meets segment 2); Q0 439.93 at end 1 and
    // 456.35 at end 0 (M / (Q d) = 2.62), + 0.1 N x 7/8 x 53.5/60.
    EXPECT_NEAR(r.Rslt[79], 547.934, 0.05);
    EXPECT_NEAR(r.Rslt[80], 494.103, 0.05);
    EXPECT_FLOAT_EQ(r.Rslt[81], 0.0f); // cleared on the X pass, the Y pass fills it
    EXPECT_NEAR(r.Rslt[61], 2808.75, 0.01);
    EXPECT_NEAR(r.Rslt[63], 275.0 / 60, 1e-5);
    EXPECT_NEAR(r.Rslt[67], 4 * 5.07 / 3600, 1e-7);
    EXPECT_FLOAT_EQ(r.Rslt[53], 35.0f);
    EXPECT_FLOAT_EQ(r.Rslt[55], 30.0f);
    EXPECT_FLOAT_EQ(r.Rslt[57], 40.0f);
    EXPECT_FLOAT_EQ(r.Rslt[59], 35.0f);
    EXPECT_FLOAT_EQ(r.Rslt[98], 0.0f);
    EXPECT_NEAR(r.Rslt[100], 3600 + kYoung * kSteelBars, 1e-2);
    EXPECT_NEAR(r.Rslt[101], 1080000 + 24336 * kYoung, 0.5);
    EXPECT_EQ(r.Data[90], 0);
    EXPECT_EQ(r.Data[32], 24);
    EXPECT_FLOAT_EQ(r.Rslt[28], 1000.0f);
    EXPECT_EQ(nMsg, 0);
    // Node values for the wall pass.
    const auto& node = calc->NodeOffset(0, 0);
    EXPECT_FLOAT_EQ(node[16], 60.0f);
    EXPECT_FLOAT_EQ(node[17], 60.0f);
    EXPECT_NEAR(node[18], kSteelBars, 1e-4);
    EXPECT_FLOAT_EQ(node[19], 3450.0f);
    EXPECT_FLOAT_EQ(node[20], 0.0f);
    EXPECT_EQ(calc->NodeFlag(0, 0)[3], 0);
}

TEST_F(ColumnPassTest, AxialForcesWithoutSeismicMoment) {
    Frame({0, 6000});
    TExColRec& c = Column(0, 1);
    c.Rslt[29] = 0.0005f;
    c.Rslt[31] = 0.0f;
    Run();
    // N_L +- 2 Delta N at both ends; M / (Q d) below 1 is raised to 1.
    const TExColRec r = Result(1);
    EXPECT_NEAR(r.Rslt[79], 928.584, 0.05);
    EXPECT_NEAR(r.Rslt[80], 881.772, 0.05);
}

TEST_F(ColumnPassTest, InclinedColumnAndBarSetsOfTheEnds) {
    Frame({0, 6000});
    TExColRec& c = Column(0, 1);
    c.Data[31] = 0;
    c.Data[26] = c.Data[27] = 3; // base: 8 bars
    FrameData[0][1][kFramePos] = -350;
    FrameData[0][1][kFrameLevel] = 100; // the top node 10 cm higher
    Run();
    const TExColRec r = Result(1);
    EXPECT_NEAR(r.Rslt[98], std::atan(35.0 / 360.0), 1e-6);
    EXPECT_NEAR(r.Rslt[63], 285.0 / 60, 1e-5);
    // End 1 takes 8 bars, end 0 the 12 of set 1.
    EXPECT_NEAR(r.Rslt[103], -0.01 * 8 * 5.07 * 3450, 0.01);
    EXPECT_NEAR(r.Rslt[120], -2098.98, 0.01);
    EXPECT_NEAR(r.Rslt[83], 0.01 * 8 * 5.07 * 3450, 0.01);
    EXPECT_NEAR(calc->NodeOffset(0, 0)[18], 8 * 5.07, 1e-4);
}

TEST_F(ColumnPassTest, SideWallReplacesTheCurveOfTheCompressedEnd) {
    Frame({0, 6000, 12000});
    Column(1, 1);
    WallGirder(0);
    WallList150();
    Off(1, 0)[12] = 15; // a 100 x 15 cm wall on the lower-position side
    Off(1, 0)[13] = 100;
    Run(0, 0, 1);
    TExColRec r = Result(1);
    // Positive loading: the wall is in compression at the top end.
    EXPECT_EQ(r.Data[49], 4);
    EXPECT_EQ(r.Data[50], 2);
    const TCurve plain = StoredCurve(r, 103), wall = StoredCurve(r, 120);
    EXPECT_NEAR(plain[0], -2098.98, 0.01);
    EXPECT_NEAR(wall[0], -828.0, 0.05);
    EXPECT_NEAR(wall[4], -6.53595e-5, 1e-9);
    EXPECT_NEAR(wall[6], 1045.481, 0.01);
    // Shear over the mean width 31.875 with the wall's horizontal bars
    // (pw,e = (60 pw + 15 x 0.008467) / te); the top end's axial forces come
    // from the wall curve (3326.2 and 268.6 kN).
    EXPECT_NEAR(r.Rslt[79], 514.714, 0.05);
    EXPECT_NEAR(r.Rslt[80], 403.144, 0.05);
    // The column between the 100 x 15 wall and none; the wall counts in the area.
    EXPECT_NEAR(r.Rslt[101], 9308526.8, 5.0);
    EXPECT_NEAR(r.Rslt[100], 5605.14, 0.01);
    EXPECT_EQ(CountOf(1108), 0);
    EXPECT_EQ(CountOf(1115), 0);

    // Negative loading: the base takes the wall curve.
    Pass(0, 1, 2);
    r = Result(1);
    EXPECT_EQ(r.Data[49], 2);
    EXPECT_EQ(r.Data[50], 4);
    EXPECT_NEAR(StoredCurve(r, 103)[0], -828.0, 0.05);
    EXPECT_NEAR(StoredCurve(r, 120)[0], -2098.98, 0.01);
    EXPECT_NEAR(r.Rslt[79], 517.794, 0.05);
    EXPECT_NEAR(r.Rslt[80], 406.219, 0.05);
}

TEST_F(ColumnPassTest, WallOnTheHigherSideWorksTheOtherWayRound) {
    Frame({0, 6000, 12000});
    Column(0, 1);
    WallGirder(0);
    WallList150();
    Off(0, 0)[14] = 15;
    Off(0, 0)[15] = 100;
    Run(0, 0, 1);
    TExColRec r = Result(1);
    EXPECT_EQ(r.Data[49], 2);
    EXPECT_EQ(r.Data[50], 4);
    EXPECT_NEAR(StoredCurve(r, 103)[0], -828.0, 0.05);
    Pass(0, 1, 2);
    r = Result(1);
    EXPECT_EQ(r.Data[49], 4);
    EXPECT_EQ(r.Data[50], 2);
}

TEST_F(ColumnPassTest, SideWallWithoutBarsIsAFatalFinding) {
    Frame({0, 6000, 12000});
    Column(1, 1);
    WallGirder(0);
    nWallList1 = 0;
    nWallList2 = 0;
    Off(1, 0)[12] = 15;
    Off(1, 0)[13] = 100;
    Run();
    EXPECT_EQ(nExError, 1);
    EXPECT_EQ(CountOf(1108), 1);
    const TExColRec r = Result(1);
    EXPECT_FLOAT_EQ(r.Rslt[120], 77.0f); // not rewritten
    EXPECT_EQ(r.Data[90], 9);
}

TEST_F(ColumnPassTest, SteelColumnsAreOnlyCounted) {
    Frame({0, 6000});
    Column(0, 1).Data[0] = 1;
    Column(1, 2);
    Run();
    EXPECT_EQ(nExSteel, 1);
    EXPECT_FLOAT_EQ(Result(1).Rslt[103], 77.0f);
    EXPECT_NEAR(Result(2).Rslt[103], -2098.98, 0.01);
    EXPECT_EQ(calc->NodeFlag(0, 0)[3], 1);
    EXPECT_EQ(calc->NodeFlag(1, 0)[3], 0);
}

TEST_F(ColumnPassTest, ColumnInAWallPanelGivesTheWallItsShearPart) {
    Frame({0, 6000});
    TExColRec& c = Column(0, 1);
    c.Data[4] = 1;
    c.Data[5] = 1;
    Run();
    TExColRec r = Result(1);
    // 0.01 x 7/8 x 53.5 x 60 x (1.5 x 11.1 + 0.5 x 6.9817); no steel.
    EXPECT_NEAR(calc->NodeOffset(0, 0)[20], 565.706, 0.01);
    EXPECT_NEAR(r.Rslt[100], 4444 + kYoung * kSteelBars, 0.01);
    EXPECT_FLOAT_EQ(r.Rslt[101], 5555.0f);
    EXPECT_NEAR(r.Rslt[83], 2098.98, 0.01); // axial strengths all the same
    EXPECT_EQ(r.Data[47], 0);
    EXPECT_FLOAT_EQ(r.Rslt[103], 0.0f);
    Pass(1, 0, 1);
    r = Result(1);
    EXPECT_FLOAT_EQ(r.Rslt[102], 6666.0f);
    EXPECT_NEAR(r.Rslt[100], 4444 + kYoung * kSteelBars, 0.01);
}

TEST_F(ColumnPassTest, YPassKeepsTheXPassItems) {
    Src = bExSRC = true;
    nExColSize = TExColRec::kBytesSRC;
    Frame({0, 6000});
    TExColRec& c = Column(0, 1);
    c.Data[0] = 2;
    c.Data[24] = c.Data[27] = 3; // 4 bars on the faces normal to X, 3 on those normal to Y
    c.DataSRC[0] = 1;            // an X shape H-300 x 200 x 10 x 16 only
    c.DataSRC[2] = 3000;
    c.DataSRC[3] = 2000;
    c.DataSRC[4] = 100;
    c.DataSRC[5] = 160;
    Run(0, 0, 1);
    const TExColRec x = Result(1);
    Pass(1, 0, 1);
    const TExColRec y = Result(1);
    const TSteelShape H = SteelShapeProps(0, 30, 20, 1.0f, 1.6f, 0, 1, 1.0f);
    // Tensile strengths: the shape and the face bars of the direction.
    EXPECT_NEAR(x.Rslt[83], H.Ny + 0.02 * 4 * 5.07 * 3450, 0.05);
    EXPECT_NEAR(y.Rslt[85], H.Ny + 0.02 * 3 * 5.07 * 3450, 0.05);
    for (int i : {53, 55, 57, 59, 61, 63, 79, 80, 83, 84, 98, 100, 101})
        EXPECT_FLOAT_EQ(y.Rslt[size_t(i)], x.Rslt[size_t(i)]) << i;
    for (int i = 103; i <= 136; ++i) EXPECT_FLOAT_EQ(y.Rslt[size_t(i)], x.Rslt[size_t(i)]) << i;
    EXPECT_EQ(y.Data[47], 2);
    EXPECT_EQ(y.Data[48], 2);
    EXPECT_GT(x.Rslt[63], 0.0f);       // the X shape's share
    EXPECT_FLOAT_EQ(y.Rslt[64], 0.0f); // no shape of the Y direction
    // The axial stiffness ratio is the last pass's, with 10 bars and the shape.
    const double bars = kYoung * (10 * 5.07 + H.A), Ae = 3600 + bars, Nc = 0.056 * std::sqrt(24.0) * Ae;
    const double Nt = y.Rslt[85];
    EXPECT_NEAR(y.Rslt[171], Nc, 0.01);
    EXPECT_NEAR(y.Rslt[172], (Nt - Nc) / (Nt * Ae / bars - Nc), 1e-6);
    EXPECT_GT(std::fabs(y.Rslt[172] - x.Rslt[172]), 1e-4);
}

TEST_F(ColumnPassTest, SrcBaseEndDiffersEvenWithOneBarSet) {
    Src = bExSRC = true;
    nExColSize = TExColRec::kBytesSRC;
    Frame({0, 6000});
    TExColRec& c = Column(0, 1);
    c.Data[0] = 2;
    c.DataSRC = {1, 0, 3000, 2000, 100, 160, 0, 0, 0, 0, 0, 1, 400, 500, 300, 350, 2, 3, 24};
    Run();
    const TExColRec r = Result(1);
    EXPECT_EQ(r.Data[31], 1);
    const double V = 2 * 2 * std::acos(-1.0) * 2.4 * 2.4 / 4 * 23.5, Ns = 0.02 * 20.28 * 3450;
    EXPECT_NEAR(r.Rslt[103], -(Ns + V), 0.05);
    const TSteelShape H = SteelShapeProps(0, 30, 20, 1.0f, 1.6f, 0, 1, 1.0f);
    EXPECT_NEAR(r.Rslt[120], -(H.Ny + Ns), 0.05);
    EXPECT_GT(r.Rslt[63], 0.0f);
    EXPECT_EQ(r.DataSRC[12], 400); // the steel part is never written
}

TEST_F(ColumnPassTest, DirectInputAndZeroStrengths) {
    Frame({0, 6000});
    TExColRec& c = Column(0, 1);
    c.Data[6] = 1;
    c.Data[16] = 10; // rank given in X
    kv::TBinaryFile f;
    f.Create(WorkFileName(kW68ColMu));
    TColMuRec mu;
    mu.Item = {-1000, 0, 2000, 4000, 8000, 300, 500, 400};
    for (int i = 0; i < 8; ++i) mu.Item[size_t(16 + i)] = mu.Item[size_t(i)] - (i == 0 ? 100 : 0);
    mu.Item[32] = 350;
    mu.Item[33] = 360;
    mu.Write(f);
    ASSERT_TRUE(f.Close());
    Run(0, 0, 1);
    TExColRec r = Result(1);
    EXPECT_FLOAT_EQ(r.Rslt[103], -1000.0f);
    EXPECT_FLOAT_EQ(r.Rslt[120], -1100.0f);
    EXPECT_FLOAT_EQ(r.Rslt[83], 1000.0f);
    EXPECT_FLOAT_EQ(r.Rslt[84], 8000.0f);
    EXPECT_EQ(r.Data[47], 1);
    EXPECT_EQ(CountOf(1162), 1);
    EXPECT_EQ(CountOf(1163), 1);
    nMsg = 0;
    Pass(0, 1, 2);
    EXPECT_EQ(CountOf(1162), 0);
    EXPECT_EQ(CountOf(1163), 0);

    // A number beyond W68: the file error, the record as it was.
    c.Data[6] = 2;
    try {
        Run();
        ADD_FAILURE() << "no error";
    } catch (const kv::EInOutError& e) {
        EXPECT_EQ(e.FileName(), WorkFileName(kW68ColMu));
    }
    EXPECT_FLOAT_EQ(Result(1).Rslt[103], 77.0f);

    // No bars, no hoops and no axial force: both strengths are reported.
    c.Data[6] = 0;
    c.Data[16] = 0;
    c.Data[23] = c.Data[24] = 0;
    c.Data[29] = 0;
    c.Rslt[28] = 0;
    c.Rslt[39] = 0;
    nMsg = 0;
    Run();
    r = Result(1);
    EXPECT_EQ(CountOf(1116), 1);
    EXPECT_EQ(CountOf(1115), 1);
    EXPECT_FLOAT_EQ(r.Rslt[83], 0.0f);
    EXPECT_EQ(r.Data[53], 1);
    EXPECT_FLOAT_EQ(r.Rslt[172], 0.0f);
}

TEST_F(ColumnPassTest, DegenerateSectionsStayFinite) {
    Frame({0, 6000});
    TExColRec& c = Column(0, 1);
    c.Data[20] = 0; // no width in an X frame
    c.Data[18] = 0;
    Run();
    const TExColRec r = Result(1);
    for (int i = 71; i < 200; ++i) EXPECT_TRUE(std::isfinite(r.Rslt[size_t(i)])) << i;
}

} // namespace column_strength_test
