// Further closed-form checks of the element layer and the input units:
// rigid zones at a free end in both bending planes, the inertia-unit switch.
#include "FrameBuilder.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace frametest;

namespace {

constexpr double L = 300.0; // cm
constexpr double P = 10.0;  // kN

double Rel(double a, double b) {
    return std::fabs(a - b) / std::max(std::fabs(b), 1e-30);
}

TSection Column() {
    TSection s;
    s.A = 1.0e6;
    s.Iy = 30000.0;
    s.Iz = 20000.0;
    return s;
}

} // namespace

// A cantilever column with rigid zones at the base (i) and at the free top
// (j), loaded at the top: the flexible part L' carries the shear P and, at
// its top, the moment P lambda_j; the top zone turns with it.
struct ZoneCase {
    int dof; // 0 load along X (bending about local z), 1 along Y (about local y)
    double zoneI, zoneJ;
};

class FreeEndZone : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(FreeEndZone, TipDeflectionAndRotation) {
    const auto c = GetParam();
    const TSection s = Column();
    TFrameBuilder f;
    const int base = f.Node(0, 0, 0, 0);
    const int top = f.Node(0, 0, L);
    auto& m = f.Member(base, top, s);
    if (c.dof == 0)
        m.RigidZ = {c.zoneI, c.zoneJ};
    else
        m.RigidY = {c.zoneI, c.zoneJ};
    f.Load(0, top, c.dof, P);
    ASSERT_EQ(f.Run(), 1) << f.Solver.strError;

    const double ei = s.E * (c.dof == 0 ? s.Iz : s.Iy);
    const double lf = L - c.zoneI - c.zoneJ, lj = c.zoneJ;
    const double theta = P * lf * lf / (2 * ei) + P * lj * lf / ei;
    const double tip = P * lf * lf * lf / (3 * ei) + P * lj * lf * lf / (2 * ei) + theta * lj;
    EXPECT_LT(Rel(f.U(0, top, c.dof), tip), 1e-9);
    // A load along +X turns the top about +Y, a load along +Y about -X.
    const int rot = c.dof == 0 ? 4 : 3;
    EXPECT_LT(Rel(f.U(0, top, rot), c.dof == 0 ? theta : -theta), 1e-9);
    // The base moment is P L whatever the zones.
    const auto& e = f.End(0, 1).A;
    EXPECT_LT(Rel(std::fabs(c.dof == 0 ? e[5] : e[0]), P * L * 0.01), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Str3D, FreeEndZone,
                         ::testing::Values(ZoneCase{0, 40, 0}, ZoneCase{0, 0, 60}, ZoneCase{0, 30, 50},
                                           ZoneCase{1, 40, 0}, ZoneCase{1, 0, 60}, ZoneCase{1, 30, 50}));

// Second moments and the torsion constant in the member file: switch 0 in
// 10^4 cm4, 1 in 10^2 cm4, any other value in cm4.
class InertiaUnit : public ::testing::TestWithParam<int> {};

TEST_P(InertiaUnit, ScalesFrameMembers) {
    const int sw = GetParam();
    const TSection s = Column();
    TFrameBuilder f;
    const int base = f.Node(0, 0, 0, 0);
    const int top = f.Node(0, 0, L);
    auto& m = f.Member(base, top, s);
    const double scale = sw == 0 ? 1.0 : (sw == 1 ? 100.0 : 1.0e4); // member file value = cm4 / 10^4 * scale
    m.Iz *= scale, m.Iy *= scale, m.J *= scale;
    f.In.InertiaUnit = sw;
    f.Load(0, top, 0, P);
    f.Load(0, top, 5, P * 100);
    ASSERT_EQ(f.Run(), 1) << f.Solver.strError;
    EXPECT_LT(Rel(f.U(0, top, 0), P * L * L * L / (3 * s.E * s.Iz)), 1e-9);
    EXPECT_LT(Rel(f.U(0, top, 5), P * 100 * L / (s.G() * s.J)), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Str3D, InertiaUnit, ::testing::Values(0, 1, 2));

// Walls keep their second moment in 10^4 cm4 whatever the switch.
TEST_P(InertiaUnit, LeavesWallsInTenThousands) {
    const double l = 400.0, h = 350.0, p = 100.0;
    TSection s;
    s.E = 2100.0, s.Poisson = 0.2;
    s.A = 15.0 * l;
    s.Iy = 15.0 * l * l * l / 12.0;
    s.ShearZ = s.A / 1.2;
    TFrameBuilder f;
    f.In.InertiaUnit = GetParam();
    const int a = f.Node(0, 0, 0, 0), b = f.Node(l, 0, 0, 0);
    const int m = f.Master(l / 2, 0, h);
    const int c = f.FloorNode(m, 0, 0, h, UZ), d = f.FloorNode(m, l, 0, h, UZ);
    f.Wall(a, b, c, d, s);
    f.Spring(m, 1, 1000.0);
    f.Load(0, m, 0, p);
    ASSERT_EQ(f.Run(), 1) << f.Solver.strError;
    const double expected = p * h * h * h / (3 * s.E * s.Iy) + p * h / (s.G() * s.ShearZ);
    EXPECT_LT(Rel(f.U(0, m, 0), expected), 1e-9);
}
