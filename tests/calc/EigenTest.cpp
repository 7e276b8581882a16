// Eigenvalues and mode shapes of the story model against closed forms, and
// the invariants of every mode on chains of 2 to 10 stories.
#include "calc/Eigen.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <random>

using namespace kv6;

namespace {

// Fills from index 1, as the solver's arrays are indexed; element 0 and those past the list stay
// zero.
TArray1 Values(std::initializer_list<double> v) {
    TArray1 a{};
    int i = 1;
    for (double x : v) a[i++] = x;
    return a;
}

} // namespace

TEST(Eigen, StiffnessMatrixOfAChain) {
    TArray2 K;
    // Mass 1 is the top one and has no spring above it, so K[1][1] is 10 alone. The last spring
    // ties the chain to the ground and appears only in K[3][3] = 20 + 30.
    SetKMat(3, Values({10, 20, 30}), K);
    // Spring s lies below mass s: K[s][s] = k(s-1) + k(s).
    EXPECT_EQ(K[1][1], 10);
    EXPECT_EQ(K[2][2], 30);
    EXPECT_EQ(K[3][3], 50);
    EXPECT_EQ(K[1][2], -10);
    EXPECT_EQ(K[2][3], -20);
    EXPECT_EQ(K[3][2], -20);
    EXPECT_EQ(K[1][3], 0);
}

TEST(Eigen, InverseByLdlt) {
    TArray2 a{};
    a[1][1] = 4, a[1][2] = a[2][1] = 2, a[2][2] = 3;
    // The inverse replaces the matrix in place.
    ASSERT_TRUE(MatInv(a, 2));
    // det 8: inverse (3, -2; -2, 4) / 8.
    EXPECT_NEAR(a[1][1], 0.375, 1e-12);
    EXPECT_NEAR(a[1][2], -0.25, 1e-12);
    EXPECT_NEAR(a[2][2], 0.5, 1e-12);
    TArray2 singular{};
    singular[1][1] = singular[1][2] = singular[2][1] = singular[2][2] = 1;
    // Elimination leaves 1 - 1 * 1 / 1 = 0 as the second pivot, which must be reported as failure
    // and not divided by.
    EXPECT_FALSE(MatInv(singular, 2));
}

TEST(Eigen, OneStoryGivesKOverMFromBothIterations) {
    TArray2 K;
    const TArray1 k = Values({250.0}), m = Values({2.5});
    SetKMat(1, k, K);
    double l1 = 0, l2 = 0;
    TArray1 v{};
    // Both iterations must find lambda = k / m = 250 / 2.5 = 100.
    ASSERT_EQ(EigenF(K, m, 1, l1, v), eigenOk);
    ASSERT_EQ(EigenB(K, m, 1, l2, v, 0.0), eigenOk);
    EXPECT_NEAR(l1, 100.0, 1e-6);
    EXPECT_NEAR(l2, 100.0, 1e-6);
    TArray1 w, t;
    TArray2 modes;
    ASSERT_EQ(EigenS(K, m, w, t, modes, 1), eigenOk);
    EXPECT_NEAR(t[1], 2 * std::numbers::pi * std::sqrt(2.5 / 250.0), 1e-9);
    // Modes are scaled so that the sum of m phi^2 is 1. Squaring keeps the check independent of
    // the mode's sign.
    EXPECT_NEAR(modes[1][1] * modes[1][1] * 2.5, 1.0, 1e-9);
}

TEST(Eigen, TwoEqualMassesAndSprings) {
    // lambda = (3 -/+ sqrt 5) / 2 k/m; mode 1 (1.618, 1) without a sign
    // change, mode 2 (-0.618, 1) with one (top first).
    TArray2 K, modes;
    SetKMat(2, Values({100, 100}), K);
    const TArray1 m = Values({1, 1});
    TArray1 w, t;
    ASSERT_EQ(EigenS(K, m, w, t, modes, 2), eigenOk);
    EXPECT_NEAR(w[1] * w[1], 38.196601, 1e-4);
    EXPECT_NEAR(w[2] * w[2], 261.803399, 1e-3);
    EXPECT_NEAR(t[1], 1.016641, 1e-5);
    EXPECT_NEAR(t[2], 0.388322, 1e-5);
    // The ratio removes both the scale and the free sign of the mode.
    EXPECT_NEAR(modes[1][1] / modes[1][2], 1.618034, 1e-4);
    EXPECT_NEAR(modes[2][1] / modes[2][2], -0.618034, 1e-4);
    EXPECT_EQ(ModeNumber(modes[1], 2), 1);
    EXPECT_EQ(ModeNumber(modes[2], 2), 2);
}

// The mode number is one more than the count of sign changes. With zero taken as positive, (-1, 0,
// -1) changes twice and is mode 3, while (1, 0, 1) is mode 1.
TEST(Eigen, ZeroComponentCountsAsPositive) {
    EXPECT_EQ(ModeNumber(Values({1, 0, 1}), 3), 1);
    EXPECT_EQ(ModeNumber(Values({-1, 0, 1}), 3), 2);
    EXPECT_EQ(ModeNumber(Values({1, 0, -1}), 3), 2);
    EXPECT_EQ(ModeNumber(Values({-1, 0, -1}), 3), 3);
}

TEST(Eigen, ZeroMassOrStiffnessIsSingular) {
    TArray2 K, modes;
    TArray1 w, t;
    // Without the lowest spring the chain can move as a rigid body, and K = (100, -100; -100, 100)
    // has determinant 0.
    SetKMat(2, Values({100, 0}), K);
    EXPECT_EQ(EigenS(K, Values({1, 1}), w, t, modes, 2), eigenSingular);
    SetKMat(2, Values({100, 100}), K);
    EXPECT_EQ(EigenS(K, Values({1, 0}), w, t, modes, 2), eigenSingular);
}

TEST(Eigen, EveryModeOfVariedChains) {
    // The fixed seed repeats the same chains on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 gen(20261215);
    std::uniform_real_distribution<double> mass(0.5, 3.0), stiff(50.0, 800.0);
    for (int n = 2; n <= 10; ++n)
        for (int trial = 0; trial < 5; ++trial) {
            TArray1 m{}, k{};
            for (int s = 1; s <= n; ++s) {
                m[s] = mass(gen);
                k[s] = stiff(gen);
            }
            TArray2 K, modes;
            TArray1 w, t;
            SetKMat(n, k, K);
            ASSERT_EQ(EigenS(K, m, w, t, modes, n), eigenOk) << n;
            for (int j = 1; j <= n; ++j) {
                const TArray1& phi = modes[j];
                const double lambda = w[j] * w[j];
                double norm = 0.0, scale = 0.0;
                for (int i = 1; i <= n; ++i) {
                    norm += m[i] * phi[i] * phi[i];
                    // The largest inertia term sets the tolerance for the whole mode; a relative
                    // check per story would fail where a component is close to zero.
                    scale = std::max(scale, std::abs(lambda * m[i] * phi[i]));
                }
                EXPECT_NEAR(norm, 1.0, 1e-6) << n << " mode " << j;
                for (int i = 1; i <= n; ++i) {
                    double kphi = 0.0;
                    // Checks K phi = lambda M phi row by row, without relying on how the solver
                    // found the mode.
                    for (int l = 1; l <= n; ++l) kphi += K[i][l] * phi[l];
                    EXPECT_NEAR(kphi, lambda * m[i] * phi[i], 1e-3 * scale) << n << " mode " << j;
                }
                // In a spring chain mode j has j - 1 sign changes, so this catches modes that are
                // skipped, repeated or out of order.
                EXPECT_EQ(ModeNumber(phi, n), j) << n;
                if (j > 1) {
                    // The eigenvalues of such a chain are distinct, so the periods must fall
                    // strictly.
                    EXPECT_LT(t[j], t[j - 1]) << n;
                }
            }
        }
}
