// Rigid floors with master nodes, a wall panel, and the story-stiffness mode.
#include "FrameBuilder.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace frametest;

namespace {

constexpr double H = 350.0; // story height, cm

TSection Column() {
    TSection s;
    s.A = 1.0e7; // axially rigid
    s.Iy = s.Iz = 50000.0;
    s.J = 8000.0;
    return s;
}

double Rel(double a, double b) {
    return std::fabs(a - b) / std::max(std::fabs(b), 1e-30);
}

} // namespace

// Two fixed-fixed columns at (0, 0) and (l, 0) under a rigid floor whose
// master sits at (l/2, ym): a load along X at the master twists the floor.
// With k = 12EI/h^3 and kt = GJ/h per column:
//   [2k      2k ym              ] [U]   [P]
//   [2k ym   2k (ym^2 + l^2/4) + 2kt] [T] = [0],  and u_x = U + (ym - y) T.
TEST(Str3D, TwoColumnsOnARigidFloor) {
    const double l = 600.0, ym = 100.0, p = 20.0;
    const TSection s = Column();
    TFrameBuilder f;
    const int a = f.Node(0, 0, 0, 0), b = f.Node(l, 0, 0, 0);
    const int m = f.Master(l / 2, ym, H);
    const int c = f.FloorNode(m, 0, 0, H, 0), d = f.FloorNode(m, l, 0, H, 0);
    f.Member(a, c, s);
    f.Member(b, d, s);
    f.Load(0, m, 0, p);
    ASSERT_EQ(f.Run(), 1) << f.Solver.strError;

    const double k = 12.0 * s.E * s.Iz / (H * H * H), kt = s.G() * s.J / H;
    const double k11 = 2 * k, k12 = 2 * k * ym, k22 = 2 * k * (ym * ym + l * l / 4) + 2 * kt;
    const double det = k11 * k22 - k12 * k12;
    const double u = p * k22 / det, theta = -p * k12 / det;
    EXPECT_LT(Rel(f.U(0, m, 0), u), 1e-9);
    EXPECT_LT(Rel(f.U(0, m, 5), theta), 1e-9);
    EXPECT_NEAR(f.U(0, m, 1), 0.0, 1e-12);
    for (int node : {c, d}) {
        const double x = node == c ? 0.0 : l;
        EXPECT_LT(Rel(f.U(0, node, 0), u + (ym - 0.0) * theta), 1e-9);
        EXPECT_LT(Rel(f.U(0, node, 1), (x - l / 2) * theta), 1e-9);
        EXPECT_LT(Rel(f.U(0, node, 5), theta), 1e-9);
    }
    // Column shears carry the whole load.
    EXPECT_LT(Rel(f.End(0, 1).B[0] + f.End(0, 2).B[0], -p), 1e-9);
}

// A member load with a horizontal component at rigid-floor nodes acts where
// the member is, not at the master: an axial load on a girder that runs
// through the columns' stiffness centre shifts the floor without twisting it.
TEST(Str3D, MemberLoadOnARigidFloorActsAtTheMember) {
    const double l = 600.0, ym = 100.0, p = 20.0;
    const TSection s = Column();
    TFrameBuilder f;
    const int a = f.Node(0, 0, 0, 0), b = f.Node(l, 0, 0, 0);
    const int m = f.Master(l / 2, ym, H);
    const int c = f.FloorNode(m, 0, 0, H, 0), d = f.FloorNode(m, l, 0, H, 0);
    f.Member(a, c, s);
    f.Member(b, d, s);
    f.Member(c, d, s);
    TStr3DMemberLoad axial;
    axial.Member = 3;
    axial.AxialI = axial.AxialJ = -p / 2; // equivalent nodal loads +p/2 along X at each end
    f.MemberLoad(0, axial);
    ASSERT_EQ(f.Run(), 1) << f.Solver.strError;
    const double k = 12.0 * s.E * s.Iz / (H * H * H);
    EXPECT_LT(Rel(f.U(0, m, 0) + ym * f.U(0, m, 5), p / (2 * k)), 1e-9); // X at y = 0
    EXPECT_NEAR(f.U(0, m, 5), 0.0, 1e-12);
}

// Four columns at the corners of an a x b rectangle, master at the centre:
// a torque T turns the floor by T / (4 k r^2 + 4 kt), r^2 = (a^2 + b^2) / 4,
// and a load through the centre only translates it.
TEST(Str3D, TorsionOfARigidFloorStory) {
    const double a = 800.0, b = 500.0, torque = 5.0e4, p = 30.0; // kN cm, kN
    const TSection s = Column();
    TFrameBuilder f;
    const int m = f.Master(0, 0, H);
    std::vector<int> tops;
    for (double x : {-a / 2, a / 2})
        for (double y : {-b / 2, b / 2}) {
            const int base = f.Node(x, y, 0, 0);
            tops.push_back(f.FloorNode(m, x, y, H, 0));
            f.Member(base, tops.back(), s);
        }
    f.Load(0, m, 5, torque);
    f.Load(1, m, 1, p);
    ASSERT_EQ(f.Run(), 2) << f.Solver.strError;

    const double k = 12.0 * s.E * s.Iz / (H * H * H), kt = s.G() * s.J / H;
    const double theta = torque / (4 * k * (a * a + b * b) / 4 + 4 * kt);
    EXPECT_LT(Rel(f.U(0, m, 5), theta), 1e-9);
    EXPECT_NEAR(f.U(0, m, 0), 0.0, 1e-12);
    EXPECT_NEAR(f.U(0, m, 1), 0.0, 1e-12);
    const int corner = tops[3]; // (a/2, b/2)
    EXPECT_LT(Rel(f.U(0, corner, 0), -b / 2 * theta), 1e-9);
    EXPECT_LT(Rel(f.U(0, corner, 1), a / 2 * theta), 1e-9);

    EXPECT_LT(Rel(f.U(1, m, 1), p / (4 * k)), 1e-9);
    EXPECT_NEAR(f.U(1, m, 5), 0.0, 1e-15);
}

// A wall panel as an equivalent cantilever: fixed base edge a-b, top edge
// c-d on a rigid floor, in-plane load P: P H^3 / 3EI + P H / (G As).
TEST(Str3D, WallPanelUnderInPlaneLoad) {
    const double l = 400.0, p = 100.0;
    TSection s;
    s.E = 2100.0, s.Poisson = 0.2;
    s.A = 15.0 * l;                 // 15 cm thick
    s.Iy = 15.0 * l * l * l / 12.0; // in-plane second moment
    s.ShearZ = s.A / 1.2;           // in-plane shear area
    TFrameBuilder f;
    const int a = f.Node(0, 0, 0, 0), b = f.Node(l, 0, 0, 0);
    const int m = f.Master(l / 2, 0, H);
    const int c = f.FloorNode(m, 0, 0, H, UZ), d = f.FloorNode(m, l, 0, H, UZ);
    f.Wall(a, b, c, d, s);
    f.Spring(m, 1, 1000.0); // the wall carries nothing out of its plane
    f.Load(0, m, 0, p);
    ASSERT_EQ(f.Run(), 1) << f.Solver.strError;
    const double expected = p * H * H * H / (3 * s.E * s.Iy) + p * H / (s.G() * s.ShearZ);
    EXPECT_LT(Rel(f.U(0, m, 0), expected), 1e-9);
    // Along X with a at the smaller X: code angle pi/2, local z = -X in the plane.
    EXPECT_NEAR(f.Solver.Model.coda[1], std::acos(0.0), 1e-15);
    ASSERT_TRUE(f.Solver.MembMatrix(1, 1));
    EXPECT_NEAR(f.Solver.Elem.tr[1][1], 1.0, 1e-15);
    EXPECT_NEAR(f.Solver.Elem.tr[2][0], -1.0, 1e-15);
    const auto& e = f.End(0, 1);
    EXPECT_LT(Rel(std::fabs(e.A[3]), p), 1e-9);            // shear at a-b
    EXPECT_LT(Rel(std::fabs(e.A[0]), p * H * 0.01), 1e-9); // base moment, kN m
    EXPECT_NEAR(e.A[2], 0.0, 1e-9);                        // no moment at the top edge
    EXPECT_NEAR(e.B[0] + e.B[3], -p, 1e-9);                // base corners take the load back
}

// Story-stiffness mode: a shear building whose floors translate only, each
// story four fixed-fixed columns; the file holds Q x 0.1 / drift = 0.1 K.
class StoryStiffness : public ::testing::TestWithParam<int> {};

TEST_P(StoryStiffness, WritesTenthOfStoryStiffness) {
    const int twin = GetParam();
    const double heights[3] = {400.0, 350.0, 300.0};
    const TSection s = Column();
    TFrameBuilder f;
    f.In.Mode = 3;
    f.In.Stories = 3;
    f.In.Twin = twin;
    std::vector<int> below;
    for (double x : {0.0, 600.0})
        for (double y : {0.0, 500.0}) below.push_back(f.Node(x, y, 0, 0));
    double z = 0;
    for (int k = 0; k < 3; ++k) {
        z += heights[k];
        const int ex = f.NewEq(), ey = f.NewEq();
        f.In.StoryX[0].push_back(ex);
        f.In.StoryY[0].push_back(ey);
        std::vector<int> level;
        for (int c = 0; c < 4; ++c) {
            const auto& p = f.In.Nodes[below[c] - 1];
            const int n = f.Node(p.X * 100, p.Y * 100, z, 0);
            f.In.Nodes[n - 1].Dof[0] = ex;
            f.In.Nodes[n - 1].Dof[1] = ey;
            f.Member(below[c], n, s);
            level.push_back(n);
        }
        below = level;
    }
    f.In.StoryX[1] = f.In.StoryX[0];
    f.In.StoryY[1] = f.In.StoryY[0];
    ASSERT_EQ(f.Run(), 0) << f.Solver.strError;

    std::vector<double> values;
    ASSERT_TRUE(Str3DReadStoryStiffness(f.Path("3001"), 3, 1 + twin, values));
    ASSERT_EQ(values.size(), static_cast<std::size_t>(twin ? 12 : 6));
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double h = heights[i % 3];
        EXPECT_LT(Rel(values[i], 0.1 * 4 * 12.0 * s.E * s.Iz / (h * h * h)), 1e-9) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Str3D, StoryStiffness, ::testing::Values(0, 1));
