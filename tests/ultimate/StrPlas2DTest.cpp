// The plane push-over engine on frames whose events can be found by hand:
// mechanism loads by virtual work, hinge order from the elastic moment
// distribution, cantilever deflections with end springs, and the
// termination codes and step files of each run.
#include "ultimate/StrPlas2D.h"

#include "support/TestEnv.h"
#include "ultimate/TheCalcStr.h"

#include <QDir>
#include <QFile>
#include <cmath>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

// Steel members: E kN/cm2, I 1e5 cm4 (file value x 1e4), no shear
// deformation, and an area that makes the axial deformation negligible, as
// the hand calculations assume.
constexpr double kE = 2.05e4, kI = 10.0, kA = 1.0e4;
constexpr double kEI = kE * kI * 1.0e4; // kN cm2

TPlasMember2D PushMember(int no, int a, int b, int kind) {
    TPlasMember2D m;
    m.No = no;
    m.Node = {a, b, 0, 0};
    m.Kind = kind;
    m.E = kE;
    m.Poisson = 0.3;
    m.A = kA;
    m.I = kI;
    return m;
}

// One break point (Mp in kN m) at every end, on both sides, ratio r after it.
TPlasBreaks2D PushPlastic(int no, double mp, double r) {
    TPlasBreaks2D b;
    b.No = no;
    b.Bending.Count = {1, 1, 1, 1};
    b.Bending.Moment = {mp, mp, mp, mp, 0, 0, 0, 0};
    b.Bending.Ratio = {r, 0, r, 0, r, 0, r, 0};
    return b;
}

TPlasControl PushControl(int npld) {
    TPlasControl c;
    c.tM = c.tN = c.tQ = 0.001;
    c.DriftLimit.assign(static_cast<std::size_t>(npld), 1000.0);
    return c;
}

// Cantilever column 4 m, fixed base, load at the top.
TPlasInput2D PushCantilever(double mp, double ratio, double load = 1.0) {
    TPlasInput2D in;
    in.Control = PushControl(1);
    in.Nodes = {{1, 0, 0, {0, 0, 0}}, {2, 0, 4, {1, 2, 3}}};
    in.Members = {PushMember(1, 1, 2, kPlasColumn)};
    in.Breaks = {PushPlastic(1, mp, ratio)};
    in.Breaks[0].Bending.Count = {1, 0, 1, 0};
    in.Loads = {{1, load}};
    return in;
}

// Portal: span 6 m, height 4 m, fixed bases, columns Mp 200, girder Mp 100.
TPlasInput2D PushPortal(double load = 1.0, double ratio = 1.0e-4) {
    TPlasInput2D in;
    in.Control = PushControl(1);
    in.Nodes = {{1, 0, 0, {0, 0, 0}}, {2, 6, 0, {0, 0, 0}}, {3, 0, 4, {1, 2, 3}}, {4, 6, 4, {1, 4, 5}}};
    in.Members = {PushMember(1, 1, 3, kPlasColumn), PushMember(2, 2, 4, kPlasColumn),
                  PushMember(3, 3, 4, kPlasGirder)};
    in.Breaks = {PushPlastic(1, 200, ratio), PushPlastic(2, 200, ratio), PushPlastic(3, 100, ratio)};
    in.Loads = {{1, load}};
    return in;
}

// Two storeys of 4 m, one bay of 6 m, loads 1 : 2 at levels 1 and 2.
TPlasInput2D PushTwoStorey(double sign = 1.0) {
    TPlasInput2D in;
    in.Control = PushControl(2);
    in.Nodes = {{1, 0, 0, {0, 0, 0}}, {2, 6, 0, {0, 0, 0}}, {3, 0, 4, {1, 2, 3}},
                {4, 6, 4, {1, 4, 5}}, {5, 0, 8, {6, 7, 8}}, {6, 6, 8, {6, 9, 10}}};
    in.Members = {PushMember(1, 1, 3, kPlasColumn), PushMember(2, 2, 4, kPlasColumn),
                  PushMember(3, 3, 5, kPlasColumn), PushMember(4, 4, 6, kPlasColumn),
                  PushMember(5, 3, 4, kPlasGirder), PushMember(6, 5, 6, kPlasGirder)};
    in.Breaks = {PushPlastic(1, 200, 1e-4), PushPlastic(2, 200, 1e-4), PushPlastic(3, 200, 1e-4),
                 PushPlastic(4, 200, 1e-4), PushPlastic(5, 100, 1e-4), PushPlastic(6, 100, 1e-4)};
    in.Loads = {{1, sign}, {6, 2.0 * sign}};
    return in;
}

// The ult-2 hand curve of an RC column end (kN, kN cm): 0 < N < 3168,
// M = -3.472e-5 N^2 + 0.3 N + 419.80 kN m.
TPlasMNBlock PushHandCurve() {
    TPlasMNBlock b{};
    b[0] = 0, b[1] = 3168;
    b[kPlasMNSegment] = -3.472e-3, b[kPlasMNSegment + 1] = 30, b[kPlasMNSegment + 2] = 41980;
    return b;
}
double PushHandCurveAt(double n) {
    return -3.472e-3 * n * n + 30 * n + 41980;
}

struct TRun {
    TPlasSummary summary;
    std::vector<TPlasStep> steps; // as the engine handed them over
};

class StrPlas2DTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int run = 0;
        const QString dir = QDir(kvtest::TempRoot()).filePath(QStringLiteral("plas2d%1").arg(++run));
        QDir().mkpath(dir);
        base = dir + QStringLiteral("/KVE7x+");
    }

    TRun Run(const TPlasInput2D& in) {
        EXPECT_TRUE(WritePlasInput(base, in).Ok());
        TStrPlas2D engine;
        TRun r;
        engine.OnStep = [&r](const TPlasStep& s) { r.steps.push_back(s); };
        EXPECT_EQ(engine.StrMain(base), 1);
        EXPECT_TRUE(ReadPlasSummary(base, r.summary).Ok());
        return r;
    }
    static TPlasStepLayout Layout(const TPlasInput2D& in) {
        return {static_cast<int32_t>(in.Loads.size()), static_cast<int32_t>(in.Springs.size()),
                static_cast<int32_t>(in.Members.size())};
    }

    QString base;
};

// The load of the first load point at a step (1-based).
double LoadAt(const TRun& r, int step) {
    return r.steps.at(static_cast<std::size_t>(step - 1)).Levels.Load[0];
}

// --- Mechanisms by virtual work ---------------------------------------------

// Elastic sway of the portal: each column carries P/2, its end moments
// split 3 : 2 (girder-to-column stiffness ratio k = 4/6: base : top =
// (3k + 1) : 3k), so the girder ends (100 kN m) hinge at 0.8 P = 100, P =
// 125 kN, with the bases at 150 kN m; then the columns act as cantilevers
// and the bases reach 200 at 125 + 50 / 2 = 150 kN, the sway mechanism
// (2 x 200 + 2 x 100) / 4 m.  The next pass meets a jump: code 1.
TEST_F(StrPlas2DTest, PortalHingesGirderThenBasesAndStopsAtTheSwayMechanism) {
    for (double sign : {1.0, -1.0}) {
        SCOPED_TRACE(sign);
        const TRun r = Run(PushPortal(sign));
        ASSERT_EQ(r.summary.LastStep, 2);
        EXPECT_EQ(r.summary.LastCode, kPlasUnstable);
        EXPECT_EQ(r.summary.CapacityCode, kPlasUnstable);
        EXPECT_EQ(r.summary.CapacityStep, 2);
        EXPECT_EQ(r.summary.FirstHingeStep, 1);
        EXPECT_NEAR(sign * LoadAt(r, 1), 125.0, 125.0 * 0.005);
        EXPECT_NEAR(sign * LoadAt(r, 2), 150.0, 150.0 * 0.002);
        const auto& m = r.steps[1].Members;
        EXPECT_EQ(m[2].I[5], 1); // girder end A
        EXPECT_EQ(m[2].I[6], 1); // girder end B
        EXPECT_EQ(m[0].I[5], 2); // column bases
        EXPECT_EQ(m[1].I[5], 2);
        EXPECT_EQ(m[0].I[6], 0); // column tops stay elastic
        EXPECT_NEAR(std::fabs(m[0].F[2]), 20000.0, 20.0);
        EXPECT_NEAR(std::fabs(m[2].F[2]), 10000.0, 20.0);
    }
}

// Beam-sway mechanism of two storeys: hinges at the four girder ends and
// the two column bases, P (4 m + 2 x 8 m) = 2 x 200 + 4 x 100: P = 40 kN,
// below the first-storey (3P x 4 = 4 x 200: 66.7) and second-storey
// mechanisms (75).
TEST_F(StrPlas2DTest, TwoStoreysReachTheBeamSwayMechanism) {
    for (double sign : {1.0, -1.0}) {
        SCOPED_TRACE(sign);
        const TRun r = Run(PushTwoStorey(sign));
        ASSERT_GE(r.summary.LastStep, 3);
        EXPECT_EQ(r.summary.LastCode, kPlasUnstable);
        const TPlasStep& last = r.steps.back();
        EXPECT_NEAR(sign * last.Levels.Load[0], 40.0, 40.0 * 0.002);
        EXPECT_NEAR(sign * last.Levels.Load[1], 80.0, 80.0 * 0.002);
        for (int m : {0, 1, 4, 5}) EXPECT_GT(last.Members[static_cast<std::size_t>(m)].I[5], 0) << m;
        for (int m : {4, 5}) EXPECT_GT(last.Members[static_cast<std::size_t>(m)].I[6], 0) << m;
    }
}

// Tolerance 0: an event step lands on its target up to rounding, and the
// event still counts.  The portal with columns of Mp 200 (left) and 300
// (right) and a girder of 1000 forms the four column hinges one by one:
// the left base first at 1.2 P = 200 (base : top = 3 : 2 of the column's
// 2 P), P = 166.7 kN, and the column sway mechanism (2 x 200 + 2 x 300) /
// 4 m = 250 kN at the fourth; the same with the tolerance 0.001.
TEST_F(StrPlas2DTest, ToleranceZeroReachesEveryColumnHingeOfThePortal) {
    for (double tol : {0.0, 0.001}) {
        SCOPED_TRACE(tol);
        TPlasInput2D in = PushPortal();
        in.Control.tM = in.Control.tN = in.Control.tQ = tol;
        in.Breaks = {PushPlastic(1, 200, 1e-4), PushPlastic(2, 300, 1e-4), PushPlastic(3, 1000, 1e-4)};
        const TRun r = Run(in);
        ASSERT_EQ(r.summary.LastStep, 4);
        EXPECT_EQ(r.summary.LastCode, kPlasUnstable);
        EXPECT_NEAR(LoadAt(r, 1), 500.0 / 3.0, 0.05);
        EXPECT_NEAR(LoadAt(r, 4), 250.0, 250.0 * 0.001);
        const auto& m = r.steps[3].Members;
        for (int c : {0, 1}) {
            EXPECT_EQ(m[size_t(c)].I[5], c == 0 ? 1 : 2) << c; // the left base first
            EXPECT_GT(m[size_t(c)].I[6], 0) << c;
        }
        EXPECT_EQ(m[2].I[5] + m[2].I[6], 0); // the girder stays elastic
    }
}

// Tolerance 0 with axial events: a braced portal whose columns are pinned
// at both ends, so that only the pinned diagonals (6 m x 4 m, cos 0.83205)
// hold it.  The compression diagonal yields at 50 kN, P = 2 x 50 x 0.83205
// = 83.21 kN, the tension diagonal at 100 kN, P = 150 x 0.83205 = 124.81
// kN; then nothing holds the frame.
TEST_F(StrPlas2DTest, ToleranceZeroReachesBothDiagonalsOfABracedPortal) {
    for (double tol : {0.0, 0.001}) {
        SCOPED_TRACE(tol);
        TPlasInput2D in = PushPortal();
        in.Control.tM = in.Control.tN = in.Control.tQ = tol;
        for (int c : {0, 1}) in.Members[size_t(c)].EndCode = {kPlasEndPin, kPlasEndPin};
        for (auto [no, a, b, kind] :
             {std::array<int, 4>{4, 1, 4, kPlasBrace0}, std::array<int, 4>{5, 2, 3, kPlasBrace1}}) {
            TPlasMember2D d = PushMember(no, a, b, kind);
            d.A = 10.0;
            d.EndCode = {kPlasEndPin, kPlasEndPin};
            in.Members.push_back(d);
            TPlasBreaks2D br;
            br.No = no;
            br.Axial.TensionCount = 1;
            br.Axial.TensionStrength = {100, 0};
            br.Axial.TensionRatio = {1e-6, 0};
            br.Axial.CompressionCount = 1;
            br.Axial.CompressionStrength = 50;
            br.Axial.CompressionRatio = 1e-6;
            in.Breaks.push_back(br);
        }
        const TRun r = Run(in);
        ASSERT_EQ(r.summary.LastStep, 2);
        EXPECT_EQ(r.summary.LastCode, kPlasUnstable);
        EXPECT_NEAR(LoadAt(r, 1), 83.21, 0.005);
        EXPECT_NEAR(LoadAt(r, 2), 124.81, 0.005);
        EXPECT_NEAR(r.steps[1].Members[3].F[0], -100.0, 0.01); // tension negative
        EXPECT_NEAR(r.steps[1].Members[4].F[0], 50.0, 0.01);
    }
}

// --- Cantilevers -------------------------------------------------------------

TEST_F(StrPlas2DTest, CantileverHingesAtMpOverLengthThenHasNoEvent) {
    const TRun r = Run(PushCantilever(200, 0.5));
    ASSERT_EQ(r.summary.LastStep, 1);
    EXPECT_NEAR(LoadAt(r, 1), 50.0, 1e-9);
    // Elastic tip deflection P L^3 / (3 EI).
    EXPECT_NEAR(r.steps[0].Levels.Displacement[0], 50.0 * 400.0 * 400.0 * 400.0 / (3.0 * kEI), 1e-6);
    EXPECT_EQ(r.summary.LastCode, kPlasNoEvent);
    EXPECT_EQ(r.summary.CapacityCode, kPlasNoEvent);
    EXPECT_EQ(r.summary.CapacityStep, 1);
    // The one break point of the curve is its last: state 2.
    EXPECT_EQ(r.steps[0].Members[0].I[0], 2);
    EXPECT_EQ(r.steps[0].Members[0].I[5], 1);
}

// Listed with an M-N curve and N_L = 1000 kN: the lateral load gives the
// column no axial force, so its capacity is the curve at 1000 kN.
TEST_F(StrPlas2DTest, ColumnCapacityFromItsMnCurveAtTheLongTermAxialForce) {
    TPlasInput2D in = PushCantilever(200, 0.5);
    in.Columns = {{1, {2, 2}, 1000.0, {PushHandCurve(), PushHandCurve()}}};
    const TRun r = Run(in);
    ASSERT_EQ(r.summary.LastStep, 1);
    EXPECT_NEAR(LoadAt(r, 1), 685.07 / 4.0, 0.02);
    EXPECT_NEAR(r.steps[0].Members[0].V[4], PushHandCurveAt(1000), 1e-6);
}

// A two-point curve: crack line M_c = d0 N + d1, yield-stiffness line
// alpha = d2 N + d3.  The end cracks at M_c, then its fixity falls to
// (M* - M_c) / (M* / alpha - M_c), which the deflection to yield shows: a
// base spring k = 6 EI / L x a / (1 - a) adds L^2 / k to L^3 / (3 EI).  A
// crack moment above the yield moment jumps from state 0 to 2 at yield.
TEST_F(StrPlas2DTest, TwoPointCurveCracksThenYieldsOrJumpsToYield) {
    const double my = PushHandCurveAt(1000);
    {
        TPlasInput2D in = PushCantilever(200, 0.5);
        in.Breaks[0].Bending.Count = {2, 0, 2, 0};
        in.Breaks[0].Bending.Moment = {200, 200, 0, 0, 600, 600, 0, 0};
        in.Breaks[0].Bending.Ratio = {0.5, 1e-4, 0, 0, 0, 0, 0, 0};
        TPlasMNBlock b = PushHandCurve();
        b[kPlasMNCrack + 1] = 20000;   // M_c = 200 kN m
        b[kPlasMNStiffness + 1] = 0.3; // alpha = 0.3
        in.Columns = {{1, {2, 2}, 1000.0, {b, b}}};
        const TRun r = Run(in);
        ASSERT_GE(r.summary.LastStep, 2);
        EXPECT_NEAR(LoadAt(r, 1), 50.0, 1e-6);
        EXPECT_NEAR(LoadAt(r, 2), my / 400.0, 1e-6);
        EXPECT_EQ(r.steps[1].Members[0].I[0], 2);
        EXPECT_EQ(r.steps[1].Members[0].I[5], 2);
        const double a = (my - 20000) / (my / 0.3 - 20000);
        const double l3 = 400.0 * 400.0 * 400.0;
        const double flex = l3 / (3 * kEI) + l3 * (1 - a) / (6 * kEI * a);
        const double dd = r.steps[1].Levels.Displacement[0] - r.steps[0].Levels.Displacement[0];
        EXPECT_NEAR(dd, (LoadAt(r, 2) - 50.0) * flex, 1e-6);
    }
    {
        TPlasInput2D in = PushCantilever(200, 0.5);
        in.Breaks[0].Bending.Count = {2, 0, 2, 0};
        in.Breaks[0].Bending.Moment = {200, 200, 0, 0, 600, 600, 0, 0};
        in.Breaks[0].Bending.Ratio = {0.5, 1e-4, 0, 0, 0, 0, 0, 0};
        TPlasMNBlock b = PushHandCurve();
        b[kPlasMNCrack + 1] = 80000; // above the yield moment
        b[kPlasMNStiffness + 1] = 0.3;
        in.Columns = {{1, {2, 2}, 1000.0, {b, b}}};
        const TRun r = Run(in);
        ASSERT_GE(r.summary.LastStep, 1);
        EXPECT_NEAR(LoadAt(r, 1), my / 400.0, 1e-6);
        EXPECT_EQ(r.steps[0].Members[0].I[0], 2);
        EXPECT_EQ(r.steps[0].Members[0].I[5], 1);
        EXPECT_NEAR(r.steps[0].Members[0].V[4], 80000, 1e-6);
        EXPECT_NEAR(r.steps[0].Members[0].V[6], my, 1e-6);
    }
}

// A yield-stiffness line that gives no positive alpha, or a secant M* / alpha
// that does not lie above the crack moment, leaves the end with the ratio
// it had after its first break (0.5 here): the deflection from crack to
// yield is that of a base spring with a = 0.5, never one of a negative or
// infinite ratio.
TEST_F(StrPlas2DTest, TwoPointCurveWithoutAUsableYieldStiffnessKeepsTheRatio) {
    const double my = PushHandCurveAt(1000);
    for (double alpha : {-0.3, 0.0, 5.0}) {
        SCOPED_TRACE(alpha);
        TPlasInput2D in = PushCantilever(200, 0.5);
        in.Breaks[0].Bending.Count = {2, 0, 2, 0};
        in.Breaks[0].Bending.Moment = {200, 200, 0, 0, 600, 600, 0, 0};
        in.Breaks[0].Bending.Ratio = {0.5, 1e-4, 0, 0, 0, 0, 0, 0};
        TPlasMNBlock b = PushHandCurve();
        b[kPlasMNCrack + 1] = 20000; // M_c = 200 kN m
        b[kPlasMNStiffness + 1] = alpha;
        in.Columns = {{1, {2, 2}, 1000.0, {b, b}}};
        const TRun r = Run(in);
        ASSERT_GE(r.summary.LastStep, 2);
        EXPECT_NEAR(LoadAt(r, 1), 50.0, 1e-6);
        EXPECT_NEAR(LoadAt(r, 2), my / 400.0, 1e-6);
        const double a = 0.5, l3 = 400.0 * 400.0 * 400.0;
        const double flex = l3 / (3 * kEI) + l3 * (1 - a) / (6 * kEI * a);
        const double dd = r.steps[1].Levels.Displacement[0] - r.steps[0].Levels.Displacement[0];
        EXPECT_NEAR(dd, (LoadAt(r, 2) - 50.0) * flex, 1e-6);
    }
}

// A cantilever pushed by a horizontal load H and a vertical load 10 H at
// the top, with 400 kN before the push-over: the axial force grows with the
// moment along N = 400 + 10 M / (400 cm), which meets a flat curve M = 150
// kN m (valid from 500 kN) at N = 775 kN: H = 37.5 kN.
TEST_F(StrPlas2DTest, LoadingPathMeetsTheMnCurveWhereMomentAndAxialForceGrowTogether) {
    for (double sign : {1.0, -1.0}) {
        SCOPED_TRACE(sign);
        TPlasInput2D in = PushCantilever(300, 0.5, sign);
        in.Loads.push_back({2, -10.0}); // downwards: compression
        in.Control.DriftLimit = {1000, 1000};
        TPlasMNBlock b{};
        b[0] = 500, b[1] = 5000;
        b[kPlasMNSegment + 2] = 15000;
        in.Columns = {{1, {2, 2}, 400.0, {b, b}}};
        const TRun r = Run(in);
        ASSERT_GE(r.summary.LastStep, 1);
        EXPECT_NEAR(sign * LoadAt(r, 1), 37.5, 1e-6);
        EXPECT_NEAR(r.steps[0].Members[0].F[0], 375.0, 1e-6);
    }
}

// A wall panel as a cantilever (edge a-b fixed, load on edge c-d): its
// base passes 100 kN m at 25 kN and 300 kN m at 100 kN.  After the first
// break the base acts as a spring 4 P EI / L, P = r / (2 (1 - r)) in series
// with the panel (bending and shear): the deflection grows by
// 75 (L^3 / 3EI + L / (G As) + L^2 / k) and the base records the spring's
// turn, 200 kN m / k; the elastic top records none.
TEST_F(StrPlas2DTest, WallPanelTurnsAtItsYieldedBaseOnly) {
    TPlasInput2D in;
    in.Control = PushControl(1);
    in.Nodes = {{1, 0, 0, {0, 0, 0}}, {2, 2, 0, {0, 0, 0}}, {3, 0, 4, {1, 2, 0}}, {4, 2, 4, {1, 3, 0}}};
    TPlasMember2D w;
    w.No = 1;
    w.Node = {1, 2, 3, 4};
    w.Kind = kPlasWall;
    w.E = 2000, w.Poisson = 0.2, w.A = 5000, w.I = 100, w.As = 4000;
    in.Members = {w};
    TPlasBreaks2D b;
    b.No = 1;
    b.Bending.Count = {2, 0, 2, 0};
    b.Bending.Moment = {100, 100, 0, 0, 300, 300, 0, 0};
    b.Bending.Ratio = {0.25, 1e-4, 0, 0, 0, 0, 0, 0};
    in.Breaks = {b};
    in.Loads = {{1, 1.0}};
    const TRun r = Run(in);
    ASSERT_GE(r.summary.LastStep, 2);
    const double ei = 2000 * 100 * 1e4, g = 2000 / 2.4, l = 400;
    const double elastic = l * l * l / (3 * ei) + l / (g * 4000);
    const double k = 4 * (0.25 / 1.5) * ei / l;
    EXPECT_NEAR(LoadAt(r, 1), 25.0, 1e-9);
    EXPECT_NEAR(LoadAt(r, 2), 75.0, 1e-9);
    EXPECT_NEAR(r.steps[0].Levels.Displacement[0], 25 * elastic, 1e-9);
    EXPECT_NEAR(r.steps[1].Levels.Displacement[0] - r.steps[0].Levels.Displacement[0],
                50 * (elastic + l * l / k), 1e-9);
    EXPECT_NEAR(r.steps[0].Members[0].V[0], 0.0, 1e-12);
    EXPECT_NEAR(r.steps[1].Members[0].V[0], 20000 / k, 1e-9);
    EXPECT_EQ(r.steps[1].Members[0].V[1], r.steps[1].Members[0].V[0]);
    EXPECT_NEAR(r.steps[1].Members[0].V[2], 0.0, 1e-12);
}

// The deformation rows of a yielded panel vanish for a rigid translation
// and a rigid rotation of its column, also with a pin at one end.
TEST_F(StrPlas2DTest, WallDeformationRowsVanishForRigidMotions) {
    TPlasInput2D in;
    in.Control = PushControl(0);
    in.Nodes = {{1, 0, 0, {1, 2, 0}}, {2, 3, 0, {3, 4, 0}}, {3, 0, 3.5, {5, 6, 0}}, {4, 3, 3.5, {7, 8, 0}}};
    TPlasMember2D w;
    w.No = 1, w.Node = {1, 2, 3, 4}, w.Kind = kPlasWall;
    w.E = 2000, w.Poisson = 0.2, w.A = 5000, w.I = 100, w.As = 4000;
    in.Members = {w};
    in.Breaks.resize(1);
    in.Breaks[0].No = 1;
    in.Breaks[0].Bending.Count = {2, 2, 0, 0};
    TStrPlas2D e;
    ASSERT_TRUE(e.Setup(in));
    for (const auto& [rA, rB] : {std::pair{0.3, 0.6}, std::pair{0.0, 0.4}, std::pair{0.7, 1.0}}) {
        e.ultm[1][8] = rA; // end A after the first break
        e.ultm[1][10] = rB;
        e.cur_curve[1][0] = e.cur_curve[1][1] = 1;
        double c, s;
        e.StiffWall(1, c, s, -1);
        const double l = 350.0, th = 0.01;
        const double translate[6] = {0.2, 1.0, 0, 0.2, 1.0, 0};
        const double rotate[6] = {0, 0.5, th, 0, 0.5 + l * th, th};
        for (int row = 0; row < 2; ++row) {
            double t = 0, q = 0;
            for (int k = 0; k < 6; ++k) t += e.trk[row][k] * translate[k], q += e.trk[row][k] * rotate[k];
            EXPECT_NEAR(t, 0.0, 1e-12) << rA << " " << row;
            EXPECT_NEAR(q, 0.0, 1e-12) << rA << " " << row;
        }
        if (rB >= 1.0) {
            for (int k = 0; k < 6; ++k) EXPECT_EQ(e.trk[1][k], 0.0);
        }
    }
}

// The equivalent column of a panel without shear area (0.1 cm2 or less:
// no shear flexibility) and with a pinned end (ratio 0): the stiffness of a
// beam fixed at one end and pinned at the other, 3 EI / L, 3 EI / L^2,
// 3 EI / L^3; both ends elastic give 4 EI / L, 2 EI / L, 12 EI / L^3; both
// pinned leave only the axial term.  Every case is finite, symmetric and
// gives no force for a rigid translation or rotation.
TEST_F(StrPlas2DTest, WallColumnWithoutShearAreaOrWithAPinnedEnd) {
    TPlasInput2D in;
    in.Control = PushControl(0);
    in.Nodes = {{1, 0, 0, {1, 2, 0}}, {2, 3, 0, {3, 4, 0}}, {3, 0, 3.5, {5, 6, 0}}, {4, 3, 3.5, {7, 8, 0}}};
    TPlasMember2D w;
    w.No = 1, w.Node = {1, 2, 3, 4}, w.Kind = kPlasWall;
    w.E = 2000, w.Poisson = 0.2, w.A = 5000, w.I = 100;
    in.Breaks.resize(1);
    in.Breaks[0].No = 1;
    in.Breaks[0].Bending.Count = {2, 2, 0, 0};
    const double l = 350.0, ei = 2000 * 100 * 1e4, kN = 2000 * 5000 / l;
    struct TCase {
        double as, rA, rB;
        double kAA, kAB, kBB; // end rotation terms by hand (NaN: only checked for invariants)
    };
    const double nan = std::nan("");
    for (const TCase& t :
         {TCase{0.05, 0.0, 1.0, 0, 0, 3 * ei / l}, TCase{0.1, 1.0, 0.0, 3 * ei / l, 0, 0},
          TCase{0.0, 1.0, 1.0, 4 * ei / l, 2 * ei / l, 4 * ei / l}, TCase{4000, 0.0, 0.0, 0, 0, 0},
          TCase{4000, 0.0, 0.4, nan, nan, nan}, TCase{0.05, 0.3, 0.0, nan, nan, nan}}) {
        SCOPED_TRACE(testing::Message() << t.as << " " << t.rA << " " << t.rB);
        w.As = t.as;
        in.Members = {w};
        TStrPlas2D e;
        ASSERT_TRUE(e.Setup(in));
        e.ultm[1][8] = t.rA;
        e.ultm[1][10] = t.rB;
        e.cur_curve[1][0] = e.cur_curve[1][1] = 1;
        double c, s, len;
        e.Stiff(1, c, s, len, 2);
        ASSERT_NEAR(len, l, 1e-9);
        for (int r = 0; r < 6; ++r)
            for (int q = 0; q < 6; ++q) {
                ASSERT_TRUE(std::isfinite(e.skk[r][q])) << r << q;
                EXPECT_EQ(e.skk[r][q], e.skk[q][r]) << r << q;
            }
        const double th = 0.01;
        const double translate[6] = {0.2, 1.0, 0, 0.2, 1.0, 0};
        const double rotate[6] = {0, 0.5, th, 0, 0.5 + l * th, th};
        for (int r = 0; r < 6; ++r) {
            double ft = 0, fr = 0;
            for (int q = 0; q < 6; ++q) ft += e.skk[r][q] * translate[q], fr += e.skk[r][q] * rotate[q];
            EXPECT_NEAR(ft, 0.0, 1e-9 * kN) << r;
            EXPECT_NEAR(fr, 0.0, 1e-9 * ei / l) << r;
        }
        EXPECT_NEAR(e.skk[0][0], kN, 1e-9 * kN);
        if (std::isnan(t.kAA)) {
            EXPECT_GT(e.skk[1][1], 0.0);
            // The pinned end takes no moment.
            EXPECT_EQ(t.rA == 0.0 ? e.skk[2][2] : e.skk[5][5], 0.0);
            continue;
        }
        const double tol = 1e-9 * ei / l;
        EXPECT_NEAR(e.skk[2][2], t.kAA, tol);
        EXPECT_NEAR(e.skk[5][2], t.kAB, tol);
        EXPECT_NEAR(e.skk[5][5], t.kBB, tol);
        EXPECT_NEAR(e.skk[2][1], (t.kAA + t.kAB) / l, tol / l);
        EXPECT_NEAR(e.skk[5][1], (t.kAB + t.kBB) / l, tol / l);
        EXPECT_NEAR(e.skk[1][1], (t.kAA + 2 * t.kAB + t.kBB) / (l * l), tol / (l * l));
    }
}

// A member pinned at both ends keeps only its axial stiffness.
TEST_F(StrPlas2DTest, MemberPinnedAtBothEndsHasOnlyAxialStiffness) {
    TPlasInput2D in = PushCantilever(200, 0.5);
    in.Members[0].EndCode = {kPlasEndPin, kPlasEndPin};
    TStrPlas2D e;
    ASSERT_TRUE(e.Setup(in));
    double c, s, len;
    e.Stiff(1, c, s, len, 0);
    EXPECT_NEAR(e.skk[0][0], kE * kA / 400.0, 1e-9);
    EXPECT_NEAR(e.skk[3][0], -kE * kA / 400.0, 1e-9);
    for (int r = 1; r < 6; ++r)
        for (int q = 1; q < 6; ++q)
            if (r != 3 && q != 3) {
                EXPECT_EQ(e.skk[r][q], 0.0) << r << q;
            }
}

// --- Termination codes ------------------------------------------------------

// Shear failure with q_cont 1 marks the capacity state (code 4), on either
// side of the loading; a second shear break is met on the negative side at
// its own strength too.
TEST_F(StrPlas2DTest, ShearFailureMarksTheCapacityOnEitherSide) {
    struct TCase {
        int count;
        std::array<double, 2> strength;
        int step;
    };
    for (const TCase& t : {TCase{1, {30, 0}, 1}, TCase{2, {20, 30}, 2}})
        for (double sign : {1.0, -1.0}) {
            SCOPED_TRACE(testing::Message() << t.count << " " << sign);
            TPlasInput2D in = PushCantilever(200, 1e-4, sign);
            in.Control.q_cont = 1;
            in.Breaks[0].Bending.ShearCount = t.count;
            in.Breaks[0].Bending.ShearStrength = t.strength;
            in.Breaks[0].Bending.ShearRatio = {t.count == 1 ? 1e-4 : 0.5, 1e-4};
            const TRun r = Run(in);
            ASSERT_GE(r.summary.LastStep, t.step);
            EXPECT_EQ(r.summary.CapacityCode, kPlasShearFailure);
            EXPECT_EQ(r.summary.CapacityStep, t.step);
            EXPECT_EQ(r.summary.q_cont, 0);
            EXPECT_NEAR(sign * LoadAt(r, t.step), 30.0, 1e-9);
            EXPECT_NEAR(std::fabs(r.steps[static_cast<std::size_t>(t.step - 1)].Members[0].F[1]), 30.0, 1e-9);
            EXPECT_EQ(r.steps[static_cast<std::size_t>(t.step - 1)].Members[0].I[7], t.step);
            EXPECT_EQ(r.summary.FirstHingeStep, t.step);
        }
}

TEST_F(StrPlas2DTest, StepLimitMarksTheCapacityAndTheRunGoesOn) {
    const TRun free = Run(PushPortal());
    TPlasInput2D in = PushPortal();
    in.Control.StepLimit = 1;
    const TRun r = Run(in);
    EXPECT_EQ(r.summary.CapacityCode, kPlasStepLimit);
    EXPECT_EQ(r.summary.CapacityStep, 1);
    EXPECT_EQ(r.summary.LastStep, free.summary.LastStep);
    EXPECT_EQ(r.summary.LastCode, free.summary.LastCode);
}

// A first-storey drift limit between the drifts of steps 2 and 3: capacity
// at step 2 with code 3; the limits then become 100 cm and the run ends as
// without a limit, or, with the drift stop, at step 3.
TEST_F(StrPlas2DTest, DriftLimitMarksTheStepBefore) {
    const TRun free = Run(PushTwoStorey());
    ASSERT_GE(free.summary.LastStep, 3);
    TPlasInput2D in = PushTwoStorey();
    in.Control.DriftLimit[0] =
        0.5 * (free.steps[1].Levels.Displacement[0] + free.steps[2].Levels.Displacement[0]);
    const TRun r = Run(in);
    EXPECT_EQ(r.summary.CapacityCode, kPlasDriftLimit);
    EXPECT_EQ(r.summary.CapacityStep, 2);
    EXPECT_EQ(r.summary.LastStep, free.summary.LastStep);
    EXPECT_EQ(r.summary.LastCode, free.summary.LastCode);
    // With the drift stop the step past the limit is the last one.
    in.Control.d_cont = 1;
    const TRun stopped = Run(in);
    EXPECT_EQ(stopped.summary.CapacityCode, kPlasDriftLimit);
    EXPECT_EQ(stopped.summary.CapacityStep, 2);
    EXPECT_EQ(stopped.summary.LastStep, 3);
    EXPECT_EQ(stopped.summary.LastCode, kPlasDriftLimit);
    ASSERT_EQ(stopped.steps.size(), 3u);
    EXPECT_GT(stopped.steps[2].Levels.Displacement[0], in.Control.DriftLimit[0]);
}

// The drift stop ends the run at the step past the limit whatever marked
// the capacity: the step limit met in that same step (the capacity is then
// the step before, at the drift limit), or the step limit at step 1, after
// which the drift limits stand at the absolute bound for the capacity.
TEST_F(StrPlas2DTest, DriftStopWhateverMarkedTheCapacity) {
    const TRun free = Run(PushTwoStorey());
    // The run without the stop goes on past step 3 to another end.
    ASSERT_EQ(free.summary.LastStep, 3);
    ASSERT_NE(free.summary.LastCode, kPlasDriftLimit);
    TPlasInput2D in = PushTwoStorey();
    in.Control.DriftLimit[0] =
        0.5 * (free.steps[1].Levels.Displacement[0] + free.steps[2].Levels.Displacement[0]);
    in.Control.d_cont = 1;
    struct TCase {
        int stepLimit, capCode, capStep;
    };
    for (const TCase& t : {TCase{3, kPlasDriftLimit, 2}, TCase{1, kPlasStepLimit, 1}}) {
        SCOPED_TRACE(t.stepLimit);
        in.Control.StepLimit = t.stepLimit;
        const TRun r = Run(in);
        EXPECT_EQ(r.summary.CapacityCode, t.capCode);
        EXPECT_EQ(r.summary.CapacityStep, t.capStep);
        EXPECT_EQ(r.summary.LastStep, 3);
        EXPECT_EQ(r.summary.LastCode, kPlasDriftLimit);
    }
}

// Incremental stiffness of each load point against that of the second
// increment: r_K between the ratio of a later step and all ratios before
// it stops the run there with code 2; the first two increments never fire.
TEST_F(StrPlas2DTest, StiffnessRatioLimitStopsTheRun) {
    // Unequal strengths spread the hinges over more steps.
    TPlasInput2D in = PushTwoStorey();
    in.Breaks[0] = PushPlastic(1, 180, 1e-4);
    in.Breaks[4].Bending.Moment = {100, 100, 120, 120, 0, 0, 0, 0};
    in.Breaks[5].Bending.Moment = {80, 80, 90, 90, 0, 0, 0, 0};
    const TRun free = Run(in);
    const int n = free.summary.LastStep;
    ASSERT_GE(n, 4);
    auto stiff = [&](int s, int p) {
        const auto& a = free.steps[static_cast<std::size_t>(s - 2)].Levels;
        const auto& b = free.steps[static_cast<std::size_t>(s - 1)].Levels;
        return (b.Load[static_cast<std::size_t>(p)] - a.Load[static_cast<std::size_t>(p)]) /
               (b.Displacement[static_cast<std::size_t>(p)] - a.Displacement[static_cast<std::size_t>(p)]);
    };
    auto ratio = [&](int s) {
        return std::min(std::fabs(stiff(s, 0) / stiff(2, 0)), std::fabs(stiff(s, 1) / stiff(2, 1)));
    };
    // The first later step whose ratio falls below all before it.
    int m = 0;
    double before = ratio(3);
    for (int s = 4; s <= n && m == 0; ++s)
        if (ratio(s) < 0.9 * before)
            m = s;
        else
            before = std::min(before, ratio(s));
    ASSERT_GT(m, 0);
    in.Control.rK = std::sqrt(ratio(m) * before);
    const TRun r = Run(in);
    EXPECT_EQ(r.summary.LastCode, kPlasStiffnessLoss);
    EXPECT_EQ(r.summary.LastStep, m - 1);

    in.Control.rK = 1.0e6;
    const TRun high = Run(in);
    EXPECT_EQ(high.summary.LastCode, kPlasStiffnessLoss);
    EXPECT_EQ(high.summary.LastStep, 2);
}

// Breaks at 20 and 200 kN m on a soft cantilever (E 2050, I 10 000 cm4):
// after the first break (5 kN, 5.2 cm) the tip would move 45 kN x 5.7 cm/kN
// more before the second: drift past 100 cm, code 6, nothing recorded for
// that increment.
TEST_F(StrPlas2DTest, DriftBeyondTheBoundStopsWithCodeSix) {
    TPlasInput2D in = PushCantilever(20, 0.1);
    in.Members[0].E = 2050;
    in.Members[0].I = 1;
    in.Breaks[0].Bending.Count = {2, 0, 2, 0};
    in.Breaks[0].Bending.Moment = {20, 20, 0, 0, 200, 200, 0, 0};
    in.Breaks[0].Bending.Ratio = {0.1, 1e-4, 0, 0, 0, 0, 0, 0};
    const TRun r = Run(in);
    EXPECT_EQ(r.summary.LastStep, 1);
    EXPECT_EQ(r.summary.LastCode, kPlasDriftBound);
    EXPECT_EQ(r.summary.CapacityCode, kPlasDriftBound);
    EXPECT_NEAR(LoadAt(r, 1), 5.0, 1e-9);
}

TEST_F(StrPlas2DTest, UnstableFramesStopWithCodeOne) {
    {
        // A column pinned at both ends: nothing holds its top.
        TPlasInput2D in = PushCantilever(200, 0.5);
        in.Members[0].EndCode = {kPlasEndPin, kPlasEndPin};
        const TRun r = Run(in);
        EXPECT_EQ(r.summary.LastStep, 0);
        EXPECT_EQ(r.summary.CapacityStep, 1);
        EXPECT_EQ(r.summary.LastCode, kPlasUnstable);
        EXPECT_EQ(r.summary.CapacityCode, kPlasUnstable);
        EXPECT_TRUE(r.steps.empty());
    }
    {
        // Hinges without stiffness: the sway mechanism is singular on the
        // pass after its last hinge.
        const TRun r = Run(PushPortal(1.0, 0.0));
        EXPECT_EQ(r.summary.LastStep, 2);
        EXPECT_EQ(r.summary.LastCode, kPlasUnstable);
        EXPECT_NEAR(LoadAt(r, 2), 150.0, 1e-6);
    }
    {
        // A member without length.
        TPlasInput2D in = PushPortal();
        in.Nodes[3].X = 0.0;
        in.Nodes[3].Y = 4.0;
        const TRun r = Run(in);
        EXPECT_EQ(r.summary.LastStep, 0);
        EXPECT_EQ(r.summary.LastCode, kPlasUnstable);
    }
}

// Base springs under the portal: the uplifting one yields under its
// negative capacity, unless that is 0.1 or less.
TEST_F(StrPlas2DTest, SpringYieldsUnderNegativeForceOnlyWithACapacity) {
    for (double cap : {10.0, 0.1}) {
        SCOPED_TRACE(cap);
        TPlasInput2D in = PushPortal();
        in.Nodes[0].Dof = {0, 6, 0};
        in.Nodes[1].Dof = {0, 7, 0};
        in.Springs = {{6, 100.0, 0}, {7, 100.0, 0}};
        in.SpringCapacity = {{1, 1e6, cap}, {2, 1e6, cap}};
        const TRun r = Run(in);
        ASSERT_GE(r.summary.LastStep, 1);
        double least = 0;
        int yielded = 0;
        for (const TPlasStep& s : r.steps)
            for (const TPlasSpringStep& sp : s.Springs) {
                least = std::min(least, sp.Force);
                if (sp.State == -1 && sp.YieldStep > 0 && yielded == 0) {
                    yielded = sp.YieldStep;
                    EXPECT_NEAR(sp.Force, -10.0, 0.02);
                }
                EXPECT_NE(sp.State, 1);
            }
        if (cap > 0.1) {
            EXPECT_GT(yielded, 0);
        } else {
            EXPECT_EQ(yielded, 0);
            EXPECT_LT(least, -10.0);
        }
    }
}

// --- Files -------------------------------------------------------------------

// ST1 against ST2: last step = complete records, the record length of the
// counts; each record read back equals what the engine wrote; states never
// decrease; a hinge step is the step its end reached its count, where the
// rotation at the hinge equals the rotation.  The cantilever on a base
// spring k = 6 EI / L (fixity 0.5) hinges at 50 kN: its base end has turned
// M / k on the spring and its tip P L^2 / (2 EI) more, the rotations
// recorded for step 1, and the rotation at the hinge is that turn.
TEST_F(StrPlas2DTest, StepFilesRoundTrip) {
    struct TCase {
        TPlasInput2D in;
        int length;
        std::array<double, 2> rot1{}; // end rotations of member 1 at step 1 by hand (0: not checked)
    };
    const double k = 6.0 * kEI / 400.0;
    TPlasInput2D sprung = PushCantilever(200, 0.5);
    sprung.Members[0].EndCode = {kPlasEndSpring, 0};
    sprung.Members[0].Spring = k / 1.0e4;
    const double turn = 20000.0 / k;
    for (const TCase& t :
         {TCase{PushCantilever(200, 0.5), 208}, TCase{PushPortal(), 544}, TCase{PushTwoStorey(), 1088},
          TCase{sprung, 208, {turn, turn + 50.0 * 400.0 * 400.0 / (2.0 * kEI)}}}) {
        SCOPED_TRACE(t.length);
        const TRun r = Run(t.in);
        EXPECT_EQ(r.summary.RecordLength, t.length);
        if (t.rot1[0] > 0) {
            ASSERT_GE(r.summary.LastStep, 1);
            const TPlasMemberStep& m = r.steps[0].Members[0];
            EXPECT_NEAR(LoadAt(r, 1), 50.0, 1e-9);
            EXPECT_EQ(m.I[5], 1);
            EXPECT_NEAR(m.V[0], t.rot1[0], 1e-12);
            EXPECT_NEAR(m.V[1], t.rot1[0], 1e-12);
            EXPECT_NEAR(m.V[2], t.rot1[1], 1e-12);
        }
        TPlasStepReader reader;
        ASSERT_TRUE(reader.Open(base, Layout(t.in), r.summary.RecordLength).Ok());
        ASSERT_EQ(reader.StepCount(), r.summary.LastStep);
        ASSERT_EQ(static_cast<int>(r.steps.size()), r.summary.LastStep);
        for (int k = 1; k <= r.summary.LastStep; ++k) {
            TPlasStep s;
            ASSERT_TRUE(reader.ReadStep(k, s).Ok());
            const TPlasStep& e = r.steps[static_cast<std::size_t>(k - 1)];
            EXPECT_EQ(s.Levels.Load, e.Levels.Load);
            EXPECT_EQ(s.Levels.Displacement, e.Levels.Displacement);
            for (std::size_t m = 0; m < s.Members.size(); ++m) {
                EXPECT_EQ(s.Members[m].Kind, e.Members[m].Kind);
                EXPECT_EQ(s.Members[m].I, e.Members[m].I);
                EXPECT_EQ(s.Members[m].F, e.Members[m].F);
                EXPECT_EQ(s.Members[m].V, e.Members[m].V);
                const TPlasMemberStep& cur = s.Members[m];
                for (int end = 0; end < 2; ++end) {
                    const int hs = cur.I[static_cast<std::size_t>(5 + end)];
                    if (hs != k) continue;
                    EXPECT_EQ(cur.V[static_cast<std::size_t>(2 * end + 1)],
                              cur.V[static_cast<std::size_t>(2 * end)]);
                    // The hinge is the last break point of the curve: state 2
                    // whatever the number of break points.
                    EXPECT_GE(t.in.Breaks[m].Bending.Count[static_cast<std::size_t>(end)], 1);
                    EXPECT_EQ(cur.I[static_cast<std::size_t>(end)], 2);
                    if (k > 1) {
                        EXPECT_LT(r.steps[static_cast<std::size_t>(k - 2)]
                                      .Members[m]
                                      .I[static_cast<std::size_t>(end)],
                                  2);
                    }
                }
                for (int q = 0; q < 9 && k > 1; ++q) {
                    EXPECT_GE(
                        cur.I[static_cast<std::size_t>(q)],
                        r.steps[static_cast<std::size_t>(k - 2)].Members[m].I[static_cast<std::size_t>(q)]);
                }
            }
        }
    }
}

// Refused input: the file layer's error naming the file and line, no ST1
// and no step records of an earlier run.
TEST_F(StrPlas2DTest, RefusedInputLeavesNoResults) {
    Run(PushPortal());
    ASSERT_TRUE(QFile::exists(PlasFileName(base, TPlasFile::St1)));
    {
        QFile f(PlasFileName(base, TPlasFile::In3));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("1 1 3 0 0 3 20500 0.3 100 10 0 0 0 0 0 0\n2 2 99 0 0 3 20500 0.3 100 10 0 0 0 0 0 0\n"
                "3 3 4 0 0 1 20500 0.3 100 10 0 0 0 0 0 0\n");
    }
    TStrPlas2D engine;
    try {
        engine.StrMain(base);
        ADD_FAILURE() << "no error";
    } catch (const kv::EInOutError& e) {
        EXPECT_TRUE(e.FileName().endsWith(QStringLiteral("In3"))) << e.FileName().toStdString();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("2 行目"))) << e.Message().toStdString();
    }
    EXPECT_FALSE(QFile::exists(PlasFileName(base, TPlasFile::St1)));
    EXPECT_FALSE(QFile::exists(PlasFileName(base, TPlasFile::St2)));

    QFile::remove(PlasFileName(base, TPlasFile::In1));
    EXPECT_THROW(engine.StrMain(base), kv::EInOutError);
}

// Step records that cannot be written (the file size limit stands in for a
// full disk) end the run with the I/O error and no ST1.
TEST_F(StrPlas2DTest, StepRecordsThatCannotBeWrittenEndTheRun) {
    const TPlasInput2D in = PushTwoStorey();
    ASSERT_TRUE(WritePlasInput(base, in).Ok());
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 1500; // room for one record of 1088 bytes
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool raised = false;
    try {
        TStrPlas2D engine;
        engine.StrMain(base);
    } catch (const kv::EInOutError& e) {
        raised = true;
        EXPECT_TRUE(e.FileName().endsWith(QStringLiteral("st2"))) << e.FileName().toStdString();
    }
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(raised);
    EXPECT_FALSE(QFile::exists(PlasFileName(base, TPlasFile::St1)));
}

TEST_F(StrPlas2DTest, CalcStartRunsThePlaneEngineForMethodZero) {
    ASSERT_TRUE(WritePlasInput(base, PushPortal()).Ok());
    kv6::TTheCalcStr calc;
    EXPECT_EQ(calc.CalcStart(0, base), 1);
    TPlasSummary s;
    ASSERT_TRUE(ReadPlasSummary(base, s).Ok());
    EXPECT_EQ(s.LastStep, 2);
}

} // namespace

// The girder's end rotations written to the step records: a rigid rotation
// of the member gives that rotation at both ends and a rigid translation
// none, whatever its end springs and pins.
TEST_F(StrPlas2DTest, GirderEndRotationsFollowRigidMotions) {
    TStrPlas2D e;
    ASSERT_TRUE(e.Setup(PushPortal()));
    struct Ends {
        int codeA, codeB;
        double spring;
    };
    for (const Ends& ends : {Ends{kPlasEndSpring, 0, 50.0}, Ends{0, kPlasEndSpring, 500.0},
                             Ends{kPlasEndPin, kPlasEndSpring, 2000.0}, Ends{0, 0, 0.0}}) {
        e.mcnd[3][0] = ends.codeA;
        e.mcnd[3][1] = ends.codeB;
        e.zbane[3] = ends.spring;
        double c, s, len;
        e.Stiff(3, c, s, len, -1);
        const double th = 0.01;
        const double rotate[4] = {0, th, th * len, th};
        const double translate[4] = {1.0, 0, 1.0, 0};
        for (int row = 0; row < 2; ++row) {
            double q = 0, t = 0;
            for (int k = 0; k < 4; ++k) q += e.trk[row][k] * rotate[k], t += e.trk[row][k] * translate[k];
            EXPECT_NEAR(q, th, 1e-12) << ends.codeA << " " << ends.codeB << " row " << row;
            EXPECT_NEAR(t, 0.0, 1e-12) << ends.codeA << " " << ends.codeB << " row " << row;
        }
    }
}
