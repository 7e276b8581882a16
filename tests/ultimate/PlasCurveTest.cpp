// A column end's M-N curve as the push-over engines read it, on the curve
// M = 0.25 (N + 100) (900 - N) kN cm (N in kN, tension -100 to compression
// 900), whose top is 0.25 x 500 x 500 = 62500 at N = 400, and the engines'
// flexure rules of an end.
#include "ultimate/PlasCurve.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

TPlasMNBlock Curve() {
    TPlasMNBlock b{};
    b[0] = -100, b[1] = 900;
    b[kPlasMNSegment] = -0.25, b[kPlasMNSegment + 1] = 200, b[kPlasMNSegment + 2] = 22500;
    return b;
}

// The moment at an axial force: on the curve inside its range, 0 beyond the
// tension or compression strength, -1 without a curve.
TEST(PlasCurve, MomentAtAnAxialForce) {
    const TPlasMNBlock b = Curve();
    const TPlasMNView v{b.data()};
    struct {
        int nb;
        double n, want;
    } cases[] = {
        {2, 0, 22500},          // 0.25 x 100 x 900
        {2, 400, 62500},        // the top
        {2, -58.2576, 10000.0}, // 0.25 x 41.7424 x 958.2576
        {2, -100, 0},           // at the tension strength
        {2, -100.5, 0},         // beyond it
        {2, 901, 0},            // beyond the compression strength
        {1, 0, -1},             // one boundary: no curve
        {0, 0, -1},
    };
    for (const auto& c : cases) EXPECT_NEAR(v.Moment(c.nb, c.n), c.want, 0.05) << c.n << " " << c.nb;
}

// The load-factor increment that brings a state to the curve, by hand:
// from (0, 0) with the moment alone growing, x = 22500 on either side; from
// (0, 10000) with the moment held and the tension growing 1 kN a unit,
// 0.25 (100 - x) (900 + x) = 10000, x^2 + 800 x - 50000 = 0, x = 58.258;
// the same with the compression growing: (100 + x) (900 - x) = 40000,
// x^2 - 800 x - 50000 = 0, x = 858.258; from (0, 10000) along the line
// M = 10000 + 100 x with N = x: 0.25 (100 + x) (900 - x) = 10000 + 100 x,
// x^2 - 400 x - 50000 = 0, x = 500 (N = 500, M = 60000).  A state outside
// the curve, or one without a curve, gives -1; a state that moves nowhere
// never reaches it.
TEST(PlasCurve, StepToTheCurve) {
    const TPlasMNBlock b = Curve();
    const TPlasMNView v{b.data()};
    struct {
        int nb;
        double m, n, dm, dn, want;
    } cases[] = {
        {2, 0, 0, 1, 0, 22500},        {2, 0, 0, -1, 0, 22500},      {2, 10000, 0, 0, -1, 58.258},
        {2, -10000, 0, 0, -1, 58.258}, {2, 10000, 0, 0, 1, 858.258}, {2, 10000, 0, 100, 1, 500},
        {2, 30000, 0, 1, 0, -1},       {1, 0, 0, 1, 0, -1},          {2, 10000, 0, 0, 0, -1},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(PlasCurveStep(v, c.nb, c.m, c.n, c.dm, c.dn), c.want, 0.001)
            << c.m << " " << c.n << " " << c.dm << " " << c.dn;
}

// A curve written with the opposite sign, M = 0.25 N^2 - 200 N - 22500
// (the polynomial negative over the whole range, the moment its
// magnitude), gives the same moments and steps as the curve above: the
// state meets it where |M| = |a N^2 + b N + c|, on either side.
TEST(PlasCurve, NegativePolynomialGivesTheSameCurve) {
    TPlasMNBlock b = Curve();
    for (int k = 0; k < 3; ++k) b[kPlasMNSegment + k] = -b[kPlasMNSegment + k];
    const TPlasMNView v{b.data()};
    EXPECT_NEAR(v.Moment(2, 0), 22500, 1e-9);
    EXPECT_NEAR(v.Moment(2, -58.2576), 10000, 0.05);
    struct {
        double m, n, dm, dn, want;
    } cases[] = {
        {0, 0, 1, 0, 22500},        {0, 0, -1, 0, 22500},    {10000, 0, 0, -1, 58.258},
        {-10000, 0, 0, -1, 58.258}, {10000, 0, 100, 1, 500}, {30000, 0, 1, 0, -1},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(PlasCurveStep(v, 2, c.m, c.n, c.dm, c.dn), c.want, 0.001)
            << c.m << " " << c.n << " " << c.dm << " " << c.dn;
}

// Reaching the curve within the tolerance: 10000 reaches a curve moment of
// 10050 with a tolerance of 0.005 (target 9999.75) but not with 0.001
// (10039.95); an end without a curve always has.
TEST(PlasCurve, OnTheCurveWithinTheTolerance) {
    EXPECT_TRUE(PlasOnCurve(10000, 10050, 0.005));
    EXPECT_TRUE(PlasOnCurve(-10000, 10050, 0.005));
    EXPECT_FALSE(PlasOnCurve(10000, 10050, 0.001));
    EXPECT_TRUE(PlasOnCurve(0, -1, 0.001));
}

// The break a flexure end aims at and the breaks it passes, tolerance
// 0.001 (a break B is passed from 0.999 B on).  Breaks [side][s - 1]:
// one-point ends 10000 on the positive side, 12000 on the negative; a
// two-point column end cracking at 5000 and yielding at 8000 (its yield
// moment M* from the loading line); one whose crack, 9000, lies above its
// yield, 8000, and goes from state 0 to 2 at once.  A column end whose next
// break is its last and that has a curve (mu >= 0) passes it when |M|
// reaches mu, whatever M* says: 10000 passes on a curve of 10005 against a
// stale M* of 13209, and does not pass on a curve of 12000 though M* is
// 10000; short of its curve an end that jumps still passes its crack.  At
// the axial strength (mu = 0) any moment passes, no moment does not.
TEST(PlasCurve, BreaksAnEndPasses) {
    const TPlasEndBreaks one{{{10000, 0}, {12000, 0}}}, stale{{{13209, 0}, {13209, 0}}},
        two{{{5000, 8000}, {5000, 8000}}}, jump{{{9000, 8000}, {9000, 8000}}};
    struct {
        const char* what;
        bool column;
        int st, cnt;
        double m, mu;
        const TPlasEndBreaks& brk;
        int want;
    } cases[] = {
        {"girder, positive", false, 0, 1, 9995, -1, one, 1},
        {"girder, negative short", false, 0, 1, -11980, -1, one, 0},
        {"girder, negative", false, 0, 1, -11990, -1, one, 1},
        {"column without a curve", true, 0, 1, 9995, -1, one, 1},
        {"column on its curve, M* stale", true, 0, 1, 10000, 10005, stale, 1},
        {"column on its curve, negative", true, 0, 1, -10000, 10005, stale, 1},
        {"column inside its curve, M* reached", true, 0, 1, 10000, 12000, one, 0},
        {"column cracks", true, 0, 2, 6000, 12000, two, 1},
        {"column short of its crack", true, 0, 2, 4000, 12000, two, 0},
        {"column cracked, inside its curve", true, 1, 2, 7995, 12000, two, 0},
        {"column cracked, on its curve", true, 1, 2, 11990, 12000, two, 1},
        {"column jumps on its curve", true, 0, 2, 9500, 9500, jump, 2},
        {"column jumps, short of its curve", true, 0, 2, 9500, 12000, jump, 1},
        {"column jumps, short of its crack", true, 0, 2, 8500, 12000, jump, 0},
        {"column at its axial strength", true, 0, 1, 100, 0, one, 1},
        {"column at its axial strength, no moment", true, 0, 1, 0, 0, one, 0},
        {"end already at its count", true, 1, 1, 20000, 10000, one, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlasEndAdvance(c.column, c.st, c.cnt, c.m, c.mu, 0.001, c.brk), c.want) << c.what;

    EXPECT_EQ(PlasNextBreak(true, 0, 2, 0, jump), 2);
    EXPECT_EQ(PlasNextBreak(true, 0, 2, 1, jump), 2);
    EXPECT_EQ(PlasNextBreak(false, 0, 2, 0, jump), 1); // girders do not jump
    EXPECT_EQ(PlasNextBreak(true, 0, 2, 0, two), 1);
    EXPECT_EQ(PlasNextBreak(true, 1, 2, 0, two), 2);
    EXPECT_EQ(PlasNextBreak(true, 0, 1, 0, one), 1);
}

} // namespace
