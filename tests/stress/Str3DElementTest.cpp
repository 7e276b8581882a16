// Single members and small plane frames against their closed forms.
#include "FrameBuilder.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace frametest;

namespace {

constexpr double L = 300.0; // cm
constexpr double P = 10.0;  // kN

TSection Column() {
    TSection s;
    s.A = 400.0;
    s.Iy = 30000.0;
    s.Iz = 20000.0;
    return s;
}

double Rel(double a, double b) {
    return std::fabs(a - b) / std::max(std::fabs(b), 1e-30);
}

} // namespace

// Tip deflection of a cantilever column: PL^3/3EI + PL/(G As), the shear
// term only when the shear area exceeds 0.1 cm2.
struct CantileverCase {
    int dof;          // load direction: 0 X (bends about local z), 1 Y (about local y)
    double shearArea; // cm2
};

class Cantilever : public ::testing::TestWithParam<CantileverCase> {};

TEST_P(Cantilever, TipDeflectionIsBendingPlusShear) {
    const auto c = GetParam();
    TSection s = Column();
    if (c.dof == 0)
        s.ShearY = c.shearArea;
    else
        s.ShearZ = c.shearArea;
    TFrameBuilder f;
    const int base = f.Node(0, 0, 0, 0);
    const int top = f.Node(0, 0, L);
    f.Member(base, top, s);
    f.Load(0, top, c.dof, P);
    ASSERT_EQ(f.Run(), 1) << f.Solver.strError;

    const double inertia = c.dof == 0 ? s.Iz : s.Iy;
    const double shear = c.shearArea > 0.1 ? P * L / (s.G() * c.shearArea) : 0.0;
    const double expected = P * L * L * L / (3.0 * s.E * inertia) + shear;
    EXPECT_LT(Rel(f.U(0, top, c.dof), expected), 1e-9);
    EXPECT_NEAR(f.U(0, top, 1 - c.dof), 0.0, 1e-12);
    // Base moment P L in kN m: slot 6 about local z, slot 1 about local y.
    const auto& e = f.End(0, 1);
    EXPECT_NEAR(std::fabs(c.dof == 0 ? e.A[5] : e.A[0]), P * L * 0.01, 1e-9);
    EXPECT_NEAR(std::fabs(c.dof == 0 ? e.A[8] : e.A[3]), P, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Str3D, Cantilever,
                         ::testing::Values(CantileverCase{0, 0.0}, CantileverCase{0, 0.1},
                                           CantileverCase{0, 60.0}, CantileverCase{1, 0.0},
                                           CantileverCase{1, 0.1}, CantileverCase{1, 45.0}));

// Sway stiffness of a column whose base is fixed and whose top node may
// only translate in X, for the end conditions at the top.
struct EndCase {
    const char* name;
    int code;      // bending end code at the top (end j)
    double spring; // kN cm/rad for code 2
};

class TopEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(TopEnd, SwayStiffnessMatchesClosedForm) {
    const auto c = GetParam();
    const TSection s = Column();
    const double ei = s.E * s.Iz;
    TFrameBuilder f;
    const int base = f.Node(0, 0, 0, 0);
    const int top = f.Node(0, 0, L, UX);
    auto& m = f.Member(base, top, s);
    m.BendZCode = {0, c.code};
    m.SpringZ = {0.0, c.spring * 1.0e-4};
    const double guard = 5.0; // kN/cm: keeps the top stable when the member gives nothing
    f.Spring(top, 0, guard);
    f.Load(0, top, 0, P);
    ASSERT_EQ(f.Run(), 1) << f.Solver.strError;

    double k;
    if (c.code == 1) {
        k = 3.0 * ei / (L * L * L); // propped cantilever
    } else if (c.code == 2) {
        // Slope-deflection with a rotational spring between member end and node.
        const double r = ei / L;
        k = 12.0 * r * (r + c.spring) / (L * L * (4.0 * r + c.spring));
    } else {
        k = 12.0 * ei / (L * L * L);
    }
    EXPECT_LT(Rel(f.U(0, top, 0), P / (k + guard)), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Str3D, TopEnd,
                         ::testing::Values(EndCase{"rigid", 0, 0.0}, EndCase{"pin", 1, 0.0},
                                           EndCase{"soft", 2, 1.0e5}, EndCase{"stiff", 2, 1.0e8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Str3D, SpringFixityFactor) {
    const double ei = 2050.0 * 20000.0, lf = 300.0, k = 4.0e5;
    double a[10];
    TStr3D::MembStiff(0, 2, 0.0, k, 0.0, 0.0, 20000.0, 0.0, 800.0, 2050.0, lf, a);
    const double alpha = k / (k + 6.0 * ei / lf);
    // With the i end rigid: a9 = 6EI/L' alpha_j (2 + 1 + 1) / H, H = 4 + 2 alpha_j.
    EXPECT_LT(Rel(a[9], 6.0 * ei / lf * alpha * 4.0 / (4.0 + 2.0 * alpha)), 1e-12);
    TStr3D::MembStiff(1, 1, 0.0, 0.0, 0.0, 0.0, 20000.0, 0.0, 800.0, 2050.0, lf, a);
    for (double v : a) EXPECT_EQ(v, 0.0);
}

TEST(Str3D, BothEndsPinnedGiveNoBendingStiffness) {
    const TSection s = Column();
    TFrameBuilder f;
    const int base = f.Node(0, 0, 0, 0);
    const int top = f.Node(0, 0, L, UX | UY);
    auto& m = f.Member(base, top, s);
    m.BendYCode = {1, 1};
    m.BendZCode = {1, 1};
    const double k = 7.0;
    f.Spring(top, 0, k);
    f.Spring(top, 1, k);
    f.Load(0, top, 0, P);
    f.Load(0, top, 1, 2.0 * P);
    ASSERT_EQ(f.Run(), 1) << f.Solver.strError;
    EXPECT_LT(Rel(f.U(0, top, 0), P / k), 1e-12);
    EXPECT_LT(Rel(f.U(0, top, 1), 2.0 * P / k), 1e-12);
}

// Rigid zones shorten the flexible part; zones that leave less than 0.1 cm
// are ignored for that plane.
struct RigidCase {
    double zoneI, zoneJ, flexible;
};

class RigidZone : public ::testing::TestWithParam<RigidCase> {};

TEST_P(RigidZone, SwayStiffnessUsesFlexibleLength) {
    const auto c = GetParam();
    const TSection s = Column();
    TFrameBuilder f;
    const int base = f.Node(0, 0, 0, 0);
    const int top = f.Node(0, 0, L, UX);
    auto& m = f.Member(base, top, s);
    m.RigidZ = {c.zoneI, c.zoneJ};
    f.Load(0, top, 0, P);
    ASSERT_EQ(f.Run(), 1) << f.Solver.strError;
    const double k = 12.0 * s.E * s.Iz / (c.flexible * c.flexible * c.flexible);
    EXPECT_LT(Rel(f.U(0, top, 0), P / k), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Str3D, RigidZone,
                         ::testing::Values(RigidCase{0, 0, L}, RigidCase{50, 50, 200}, RigidCase{100, 0, 200},
                                           RigidCase{150, 149.95, L}, RigidCase{200, 200, L}));

// Fixed-base portal frame in the X-Z plane, lateral load at the girder:
// K = 24 E Ic / h^3 (1 + 6 rho) / (4 + 6 rho), rho = (Ib / l) / (Ic / h);
// slope-deflection gives the joint rotation and the base moment.
TEST(Str3D, PortalFrameUnderLateralLoad) {
    const double h = 350.0, l = 600.0;
    TSection col = Column(), gir = Column();
    col.A = gir.A = 1.0e7; // axially rigid, as the hand solution assumes
    col.Iz = 40000.0;      // a load along X bends a column about its local z
    gir.Iy = 90000.0;      // in-plane bending of the girder is about its local y
    TFrameBuilder f;
    const int a = f.Node(0, 0, 0, 0), b = f.Node(l, 0, 0, 0);
    const int c = f.Node(0, 0, h, UX | UZ | RY), d = f.Node(l, 0, h, UX | UZ | RY);
    f.Member(a, c, col);
    f.Member(b, d, col);
    f.Member(c, d, gir);
    f.Load(0, c, 0, P);
    ASSERT_EQ(f.Run(), 1) << f.Solver.strError;

    const double cc = col.E * col.Iz / h, bb = gir.E * gir.Iy / l, rho = bb / cc;
    const double k = 24.0 * cc / (h * h) * (1.0 + 6.0 * rho) / (4.0 + 6.0 * rho);
    const double sway = P / k;
    EXPECT_LT(Rel(f.U(0, c, 0), sway), 1e-6);
    EXPECT_LT(Rel(f.U(0, d, 0), sway), 1e-6);
    const double theta = 6.0 * cc * sway / (h * (4.0 * cc + 6.0 * bb));
    EXPECT_LT(Rel(std::fabs(f.U(0, c, 4)), theta), 1e-6);
    const double baseMoment = 2.0 * cc * std::fabs(theta - 3.0 * sway / h); // kN cm
    EXPECT_LT(Rel(std::fabs(f.End(0, 1).A[5]), baseMoment * 0.01), 1e-6);
    // The two columns share the load equally.
    EXPECT_LT(Rel(std::fabs(f.End(0, 1).A[8]), P / 2.0), 1e-6);
}

// Fixed-fixed girder under a uniform load, as two members with a free node
// at mid-span: end moments wL^2/12, mid-span moment wL^2/24, deflection
// wL^4/384EI.
TEST(Str3D, FixedGirderUnderUniformLoad) {
    const double span = 800.0, w = 0.25; // cm, kN/cm
    TSection g;
    g.A = 1.0e6;
    g.Iy = 250000.0;
    TFrameBuilder f;
    const int a = f.Node(0, 0, 0, 0), mid = f.Node(span / 2, 0, 0, UZ | RY), b = f.Node(span, 0, 0, 0);
    f.Member(a, mid, g);
    f.Member(mid, b, g);
    f.MemberLoad(0, UniformLoad(1, w, span / 2));
    f.MemberLoad(0, UniformLoad(2, w, span / 2));
    ASSERT_EQ(f.Run(), 1) << f.Solver.strError;

    const double wl2 = w * span * span * 0.01; // kN m
    const auto& left = f.End(0, 1).A;
    const auto& right = f.End(0, 2).A;
    EXPECT_LT(Rel(left[0], -wl2 / 12.0), 1e-9); // hogging at the support
    EXPECT_LT(Rel(left[2], -wl2 / 24.0), 1e-9); // sagging at mid-span (end j of the left half)
    EXPECT_LT(Rel(right[0], wl2 / 24.0), 1e-9); // end i of the right half, same section
    EXPECT_LT(Rel(right[2], wl2 / 12.0), 1e-9);
    EXPECT_LT(Rel(left[3], w * span / 2.0), 1e-9); // support shear
    EXPECT_LT(Rel(f.U(0, mid, 2), -w * std::pow(span, 4) / (384.0 * g.E * g.Iy)), 1e-9);
    EXPECT_NEAR(f.U(0, mid, 4), 0.0, 1e-12);
}

// One member fixed at both ends: the end forces are the fixed-end forces.
TEST(Str3D, CmqOfAFullyFixedGirder) {
    const double span = 600.0, w = 0.3;
    TFrameBuilder f;
    const int a = f.Node(0, 0, 0, 0), b = f.Node(span, 0, 0, 0);
    f.Node(span, 0, 300, UX); // keeps one equation in the system
    f.Member(a, b, TSection{});
    f.Member(b, 3, TSection{});
    f.MemberLoad(0, UniformLoad(1, w, span));
    ASSERT_EQ(f.Run(), 1) << f.Solver.strError;
    const double wl2 = w * span * span * 0.01;
    const auto& e = f.End(0, 1).A;
    EXPECT_NEAR(e[0], -wl2 / 12.0, 1e-9);
    EXPECT_NEAR(e[1], wl2 / 24.0, 1e-9); // (Mi - Mj)/2 + M0
    EXPECT_NEAR(e[2], wl2 / 12.0, 1e-9);
    EXPECT_NEAR(e[3], w * span / 2.0, 1e-9);
}

// Local axes and the torsion terms of the element matrix.
TEST(Str3D, ElementAxesAndTorsionRelease) {
    TSection s = Column();
    TFrameBuilder f;
    const int base = f.Node(0, 0, 0, 0);
    const int top = f.Node(0, 0, L);
    const int side = f.Node(400, 0, L, UX | UY | UZ);
    f.Member(base, top, s);
    f.Member(top, side, s).TorsionCode = {1, 0};
    f.Load(0, top, 0, P);
    ASSERT_EQ(f.Run(), 1) << f.Solver.strError;
    TStr3D& e = f.Solver;

    // A column with code angle 0: local y = global X, local z = global Y.
    ASSERT_TRUE(e.MembMatrix(1, 1));
    const double axes[3][3] = {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(e.Elem.tr[i][j], axes[i][j], 1e-15) << i << j;

    // Torsion carried only at end j: K(10,10) = GJ/L, no coupling to end i.
    ASSERT_TRUE(e.MembMatrix(2, 0));
    EXPECT_NEAR(e.Elem.membx[9][9], s.G() * s.J / 400.0, 1e-9);
    EXPECT_EQ(e.Elem.membx[3][3], 0.0);
    EXPECT_EQ(e.Elem.membx[9][3], 0.0);
    EXPECT_EQ(e.Elem.membx[3][9], 0.0);
}
