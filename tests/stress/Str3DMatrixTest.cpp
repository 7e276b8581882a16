// The skyline assembly and its LDL^T solution against a dense assembly of
// the same elements and a dense solve; the internal renumbering leaves
// every result unchanged.
#include "FrameBuilder.h"
#include "stress/Str3DBuilding.h"
#include "support/TestEnv.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <tuple>

using namespace frametest;

namespace {

// Two stories on one bay: a rigid floor with a wall panel below it,
// independent nodes above, a pinned brace, springs, code angles and rigid
// zones, so every branch of the element layer contributes.
void SmallFrame(TFrameBuilder& f) {
    TSection col;
    col.A = 900, col.ShearY = col.ShearZ = 750, col.Iy = 67500, col.Iz = 40000, col.J = 20000;
    TSection gir = col;
    gir.Iy = 120000;
    TSection wall;
    wall.E = 2100, wall.Poisson = 0.2, wall.A = 6000, wall.ShearZ = 5000, wall.Iy = 8.0e7;
    const double lx = 600, ly = 500, h = 350;
    int base[4], one[4], two[4];
    // The master sits at (320, 240) while the plan centre is (300, 250), so opposite corners have
    // unequal lever arms, -320 and 280 in X, and a swapped sign or corner cannot cancel out.
    const int m = f.Master(lx / 2 + 20, ly / 2 - 10, h);
    int k = 0;
    // Y runs fastest, so index 0 is (0, 0), 1 is (0, ly), 2 is (lx, 0) and 3 is (lx, ly). Pairs
    // 0-2 and 1-3 therefore lie along X, 0-1 and 2-3 along Y.
    for (double x : {0.0, lx})
        for (double y : {0.0, ly}) {
            base[k] = f.Node(x, y, 0, k == 0 ? 0u : (RX | RY));
            one[k] = f.FloorNode(m, x, y, h);
            two[k] = f.Node(x, y, 2 * h);
            ++k;
        }
    for (int c = 0; c < 4; ++c) {
        // The angles are 0, 0.3, 0.6 and 0.9, so the unrotated case is covered together with three
        // skewed ones.
        f.Member(base[c], one[c], col).CodeAngle = 0.3 * c;
        f.Member(one[c], two[c], col).RigidZ = {30.0, 40.0};
    }
    for (int* lvl : {one, two}) {
        f.Member(lvl[0], lvl[2], gir).RigidY = {25.0, 25.0};
        f.Member(lvl[1], lvl[3], gir);
        f.Member(lvl[0], lvl[1], gir).BendYCode = {0, 2};
        f.Member(lvl[2], lvl[3], gir);
    }
    // These two lines count from the end of the member list and must stay ahead of the brace. Here
    // back() is the girder two[2]-two[3], and the one at size() - 2 is two[0]-two[1], whose second
    // end has bending code 2.
    f.In.Members.back().SpringY = {0.0, 3.0};
    f.In.Members[f.In.Members.size() - 2].SpringY = {0.0, 5.0};
    f.Wall(base[0], base[2], one[0], one[2], wall);
    auto& brace = f.Member(base[1], two[3], col);
    brace.BendYCode = brace.BendZCode = {1, 1};
    brace.TorsionCode = {1, 0};
    // Freedom 3 is the rotation RX, which is free at base[1]. At base[0], where nothing is free,
    // the spring would have no equation to act on.
    f.Spring(base[1], 3, 2.0e6);
    f.Spring(two[0], 2, 50.0);
    f.Load(0, m, 0, 10.0);
}

// Dense assembly with the solver's own element routines.
std::vector<std::vector<double>> DenseAssembly(TStr3D& s) {
    const int n = s.Model.nEqu;
    // Equations count from 1, and row and column 0 stay unused because number 0 marks a restrained
    // freedom.
    std::vector<std::vector<double>> k(n + 1, std::vector<double>(n + 1, 0.0));
    for (int m = 1; m <= s.Model.maxm; ++m) {
        // The zero start matters for walls: the first product fills 12 by 12 terms, and the second
        // transformation then reads the full 16 by 16.
        double kg[16][16] = {}, kl[16][16];
        int dofs[16];
        int size = 12;
        const bool wall = s.Model.memid[m] == 1;
        if (wall)
            EXPECT_TRUE(s.WallMatrix(m));
        else
            EXPECT_TRUE(s.MembMatrix(m, 0));
        // The element routines leave their results in the shared s.Elem, so matrix and
        // transformation must belong to the same element m before they are combined below.
        s.TransMatrix1(wall ? 1 : 0);
        const int rows = wall ? 8 : 12;
        std::memcpy(kl, s.Elem.membx, sizeof(kl));
        // Forms T^T K T. A wall has 8 local freedoms and a member 12, and both expand to 12 global
        // ones. Wall terms below 1e-5 are set to zero, while member terms are kept however small.
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 12; ++j) {
                double sum = 0;
                for (int a = 0; a < rows; ++a)
                    for (int b = 0; b < rows; ++b) sum += s.Elem.tranx[a][i] * kl[a][b] * s.Elem.tranx[b][j];
                kg[i][j] = wall && std::fabs(sum) < 1e-5 ? 0.0 : sum;
            }
        // The second transformation applies only when TransMatrix2 returns true. A wall then grows
        // from 12 to 16 freedoms; otherwise size stays 12 and the last four entries of dofs are
        // not read.
        if (s.TransMatrix2(m, wall ? 1 : 0)) {
            size = wall ? 16 : 12;
            double kt[16][16];
            for (int i = 0; i < size; ++i)
                for (int j = 0; j < size; ++j) {
                    double sum = 0;
                    for (int a = 0; a < size; ++a)
                        for (int b = 0; b < size; ++b)
                            sum += s.Elem.tran2[a][i] * kg[a][b] * s.Elem.tran2[b][j];
                    kt[i][j] = sum;
                }
            std::memcpy(kg, kt, sizeof(kg));
        }
        const int corners[4] = {s.Model.noda[m], s.Model.nodb[m], s.Model.nodc[m], s.Model.nodd[m]};
        // A member takes six freedoms from each of its two ends. A wall takes three translations
        // per corner in places 0 to 11, then the corners' freedom 5 in 12 to 15; for node 2 that
        // one is read from ndsp[17].
        for (int l = 0; l < 4; ++l) {
            if (!wall) {
                if (l < 2)
                    for (int e = 0; e < 6; ++e) dofs[6 * l + e] = s.Model.ndsp[6 * corners[l] + e];
                continue;
            }
            for (int e = 0; e < 3; ++e) dofs[3 * l + e] = s.Model.ndsp[6 * corners[l] + e];
            dofs[12 + l] = s.Model.ndsp[6 * corners[l] + 5];
        }
        // Terms are added, not assigned, so elements meeting at an equation accumulate, as do two
        // freedoms of one element that share an equation number.
        for (int i = 0; i < size; ++i)
            for (int j = 0; j < size; ++j)
                if (dofs[i] > 0 && dofs[j] > 0) k[dofs[i]][dofs[j]] += kg[i][j];
    }
    for (int sp = 1; sp <= s.Model.maxd; ++sp)
        if (s.Model.nequ[sp] > 0) k[s.Model.nequ[sp]][s.Model.nequ[sp]] += s.Model.bane[sp];
    // An equation without stiffness gets a unit diagonal so that the dense solve has a pivot. This
    // has to follow the springs, which may be the sole stiffness of an equation.
    for (int r = 1; r <= n; ++r)
        if (std::fabs(k[r][r]) < 0.001) k[r][r] = 1.0;
    return k;
}

// Gaussian elimination with row pivoting on 1-based arrays. It makes no use of symmetry, which
// keeps it independent of the LDL^T solution it checks. Both arguments are copies, so callers keep
// their matrix and right-hand side; the matrix must not be singular.
std::vector<double> DenseSolve(std::vector<std::vector<double>> a, std::vector<double> b) {
    const int n = static_cast<int>(b.size()) - 1;
    for (int c = 1; c <= n; ++c) {
        int p = c;
        for (int r = c + 1; r <= n; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
        std::swap(a[c], a[p]);
        std::swap(b[c], b[p]);
        for (int r = c + 1; r <= n; ++r) {
            const double f = a[r][c] / a[c][c];
            for (int k = c; k <= n; ++k) a[r][k] -= f * a[c][k];
            b[r] -= f * b[c];
        }
    }
    // Back substitution runs from the last row up, so b[k] for k > r already holds solution
    // values.
    for (int r = n; r >= 1; --r) {
        double s = b[r];
        for (int k = r + 1; k <= n; ++k) s -= a[r][k] * b[k];
        b[r] = s / a[r][r];
    }
    return b;
}

} // namespace

// Parameters: internal renumbering, blocked factorisation, the sparse
// library's path instead of the skyline (where it is built in).
class SkylineVsDense : public ::testing::TestWithParam<std::tuple<bool, bool, bool>> {};

TEST_P(SkylineVsDense, AssemblyAndSolutionMatch) {
    TFrameBuilder f;
    SmallFrame(f);
    ASSERT_TRUE(f.In.Write(f.Work));
    TStr3D& s = f.Solver;
    s.bReorder = std::get<0>(GetParam());
    s.bBlockedFactor = std::get<1>(GetParam());
    const bool sparse = std::get<2>(GetParam());
    if (sparse && !TStr3DCholmod::Available()) GTEST_SKIP() << "no sparse library in this build";
    s.nFactorPath = sparse ? TStr3DFactorPath::Sparse : TStr3DFactorPath::Skyline;
    ASSERT_EQ(s.Prepare(f.Work), 1) << s.strError;
    const int n = s.Model.nEqu;
    // Guards against an almost empty system, for which the comparison loops below would pass
    // without testing much.
    ASSERT_GT(n, 20);
    const auto dense = DenseAssembly(s);
    double scale = 0;
    for (int i = 1; i <= n; ++i) scale = std::max(scale, std::fabs(dense[i][i]));
    // The entries must be compared before Gauss runs, because elimination overwrites the stored
    // matrix. Both triangles are checked, with a tolerance relative to the largest diagonal.
    for (int j = 1; j <= n; ++j)
        for (int i = 1; i <= n; ++i)
            ASSERT_NEAR(s.SkylineEntry(i, j), dense[i][j], 1e-9 * scale) << i << "," << j;

    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(-100.0, 100.0);
    std::vector<double> b(n + 1, 0.0);
    for (int i = 1; i <= n; ++i) b[i] = u(rng);
    // The dense solution is taken first, since Gauss replaces b with its own solution.
    const auto x = DenseSolve(dense, b);
    ASSERT_EQ(s.Gauss(1, b.data()), 1);
    // Confirms that the requested path really ran; a silent fallback to the other one would still
    // give matching numbers.
    EXPECT_EQ(s.Stats.bSparse, sparse);
    double xmax = 0;
    for (int i = 1; i <= n; ++i) xmax = std::max(xmax, std::fabs(x[i]));
    for (int i = 1; i <= n; ++i) EXPECT_NEAR(b[i], x[i], 1e-9 * xmax) << i;
}

INSTANTIATE_TEST_SUITE_P(Str3D, SkylineVsDense,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool(), ::testing::Bool()));

// A regular building solved in the writers' numbering and renumbered: the
// result files agree, and the renumbered profile is smaller.
TEST(Str3D, RenumberingLeavesResultsUnchanged) {
    TStr3DBuilding building;
    building.nx = 4, building.ny = 3, building.nf = 4;
    const TStr3DInput in = building.Build();
    TFrameBuilder plain, renumbered;
    ASSERT_TRUE(in.Write(plain.Work));
    ASSERT_TRUE(in.Write(renumbered.Work));
    plain.Solver.bReorder = false;
    // Both runs are held to the skyline, because the profiles compared below describe that
    // storage. The runs then differ in bReorder alone.
    plain.Solver.nFactorPath = renumbered.Solver.nFactorPath = TStr3DFactorPath::Skyline;
    ASSERT_EQ(plain.Solver.StrMain(plain.Work), 3);
    ASSERT_EQ(renumbered.Solver.StrMain(renumbered.Work), 3);
    EXPECT_FALSE(plain.Solver.Stats.bReordered);
    EXPECT_TRUE(renumbered.Solver.Stats.bReordered);
    EXPECT_LT(renumbered.Solver.Stats.nProfile, plain.Solver.Stats.nProfile);
    // The renumbered run also records the profile of the writers' numbering, which must equal what
    // the plain run actually used.
    EXPECT_EQ(renumbered.Solver.Stats.nProfileWriters, plain.Solver.Stats.nProfile);

    const int members = static_cast<int>(in.Members.size());
    for (int c = 0; c < 3; ++c) {
        TStr3DResult a, b;
        ASSERT_TRUE(a.Read(plain.Path(std::to_string(3001 + c)), members));
        ASSERT_TRUE(b.Read(renumbered.Path(std::to_string(3001 + c)), members));
        // End forces and displacements differ widely in size, so each group gets a tolerance from
        // its own largest value. The check on scaleA keeps two all-zero results from passing as
        // agreement.
        double scaleA = 0, scaleU = 0;
        for (const auto& m : a.Members)
            for (double v : m.A) scaleA = std::max(scaleA, std::fabs(v));
        for (const auto& n : a.Nodes)
            for (double v : n) scaleU = std::max(scaleU, std::fabs(v));
        ASSERT_GT(scaleA, 0.0);
        for (int m = 0; m < members; ++m)
            for (int k = 0; k < 14; ++k) ASSERT_NEAR(a.Members[m].A[k], b.Members[m].A[k], 1e-9 * scaleA);
        for (std::size_t j = 0; j < a.Nodes.size(); ++j)
            for (int k = 0; k < 6; ++k) ASSERT_NEAR(a.Nodes[j][k], b.Nodes[j][k], 1e-9 * scaleU);
    }
}

// Elimination limited to the first n - m equations leaves the condensed
// stiffness of the last m: K22 - K21 K11^-1 K12.
TEST(Str3D, LimitedEliminationLeavesCondensedStiffness) {
    TFrameBuilder f;
    SmallFrame(f);
    ASSERT_TRUE(f.In.Write(f.Work));
    TStr3D& s = f.Solver;
    // The condensed block belongs to the last m equations, so the writers' order is kept.
    s.bReorder = false;
    ASSERT_EQ(s.Prepare(f.Work), 1) << s.strError;
    const int n = s.Model.nEqu, m = 3, r = n - m;
    const auto k = DenseAssembly(s);
    // A negative first argument stops the elimination m equations before the end; no right-hand
    // side is passed because only the matrix is examined.
    ASSERT_EQ(s.Gauss(-m, nullptr), 1);
    std::vector<std::vector<double>> k11(r + 1, std::vector<double>(r + 1, 0.0));
    for (int i = 1; i <= r; ++i)
        for (int j = 1; j <= r; ++j) k11[i][j] = k[i][j];
    for (int a = r + 1; a <= n; ++a) {
        std::vector<double> col(r + 1, 0.0);
        for (int i = 1; i <= r; ++i) col[i] = k[i][a];
        const auto y = DenseSolve(k11, col); // K11^-1 K12 (column a)
        for (int b = a; b <= n; ++b) {
            // For one equation on each side with K11 = 4, K12 = 2 and K22 = 3, y is 0.5 and the
            // condensed term is 3 - 2 * 0.5 = 2. Starting b at a covers one triangle, which
            // suffices for a symmetric matrix.
            double cond = k[b][a];
            for (int i = 1; i <= r; ++i) cond -= k[b][i] * y[i];
            EXPECT_NEAR(s.SkylineEntry(a, b), cond, 1e-9 * std::fabs(k[b][b])) << a << "," << b;
        }
    }
}
