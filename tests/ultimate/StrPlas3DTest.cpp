// The spatial push-over engine: plane frames written as spatial models must
// give the plane engine's events, a rigid floor ties two frames, and the
// drift-angle measure, the reported plane, the repair of free rotations and
// the refusals of the spatial engine.
#include "ultimate/StrPlas2D.h"
#include "ultimate/StrPlas3D.h"

#include "support/TestEnv.h"
#include "ultimate/TheCalcStr.h"

#include <QDir>
#include <QFile>
#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr double kP3E = 2.05e4, kP3I = 10.0, kP3A = 1.0e4;

TPlasMember2D P3Member2D(int no, int a, int b, int kind) {
    TPlasMember2D m;
    m.No = no;
    m.Node = {a, b, 0, 0};
    m.Kind = kind;
    m.E = kP3E;
    m.Poisson = 0.3;
    m.A = kP3A;
    m.I = kP3I;
    return m;
}

TPlasBreaks2D P3Plastic(int no, double mp, double r) {
    TPlasBreaks2D b;
    b.No = no;
    b.Bending.Count = {1, 1, 1, 1};
    b.Bending.Moment = {mp, mp, mp, mp, 0, 0, 0, 0};
    b.Bending.Ratio = {r, 0, r, 0, r, 0, r, 0};
    return b;
}

TPlasControl P3Control(int npld) {
    TPlasControl c;
    c.tM = c.tN = c.tQ = 0.001;
    c.DriftLimit.assign(static_cast<std::size_t>(npld), 1000.0);
    return c;
}

// Portal: span 6 m, height 4 m, columns Mp 200, girder Mp 100 (kN m).
TPlasInput2D P3Portal(double load) {
    TPlasInput2D in;
    in.Control = P3Control(1);
    in.Nodes = {{1, 0, 0, {0, 0, 0}}, {2, 6, 0, {0, 0, 0}}, {3, 0, 4, {1, 2, 3}}, {4, 6, 4, {1, 4, 5}}};
    in.Members = {P3Member2D(1, 1, 3, kPlasColumn), P3Member2D(2, 2, 4, kPlasColumn),
                  P3Member2D(3, 3, 4, kPlasGirder)};
    in.Breaks = {P3Plastic(1, 200, 1e-4), P3Plastic(2, 200, 1e-4), P3Plastic(3, 100, 1e-4)};
    in.Loads = {{1, load}};
    return in;
}

// Two storeys of 4 m, one bay of 6 m, loads 1 : 2.
TPlasInput2D P3TwoStorey(double sign) {
    TPlasInput2D in;
    in.Control = P3Control(2);
    in.Nodes = {{1, 0, 0, {0, 0, 0}}, {2, 6, 0, {0, 0, 0}}, {3, 0, 4, {1, 2, 3}},
                {4, 6, 4, {1, 4, 5}}, {5, 0, 8, {6, 7, 8}}, {6, 6, 8, {6, 9, 10}}};
    in.Members = {P3Member2D(1, 1, 3, kPlasColumn), P3Member2D(2, 2, 4, kPlasColumn),
                  P3Member2D(3, 3, 5, kPlasColumn), P3Member2D(4, 4, 6, kPlasColumn),
                  P3Member2D(5, 3, 4, kPlasGirder), P3Member2D(6, 5, 6, kPlasGirder)};
    in.Breaks = {P3Plastic(1, 200, 1e-4), P3Plastic(2, 200, 1e-4), P3Plastic(3, 200, 1e-4),
                 P3Plastic(4, 200, 1e-4), P3Plastic(5, 100, 1e-4), P3Plastic(6, 100, 1e-4)};
    in.Loads = {{1, sign}, {6, 2.0 * sign}};
    return in;
}

// A wall panel 2 m wide and 4 m high as a cantilever (edge a-b fixed, the
// load on edge c-d): its base passes 100 kN m at 25 kN and 300 kN m at
// 75 kN.
TPlasInput2D P3Wall() {
    TPlasInput2D in;
    in.Control = P3Control(1);
    in.Nodes = {{1, 0, 0, {0, 0, 0}}, {2, 2, 0, {0, 0, 0}}, {3, 0, 4, {1, 2, 0}}, {4, 2, 4, {1, 3, 0}}};
    TPlasMember2D w = P3Member2D(1, 1, 2, kPlasWall);
    w.Node = {1, 2, 3, 4};
    w.E = 2000, w.Poisson = 0.2, w.A = 5000, w.I = 100, w.As = 4000;
    in.Members = {w};
    TPlasBreaks2D b;
    b.No = 1;
    b.Bending.Count = {2, 0, 2, 0};
    b.Bending.Moment = {100, 100, 0, 0, 300, 300, 0, 0};
    b.Bending.Ratio = {0.25, 1e-4, 0, 0, 0, 0, 0, 0};
    in.Breaks = {b};
    in.Loads = {{1, 1.0}};
    return in;
}

// The plane frame as an X frame of a spatial model at plan offset y: the
// plane's horizontal, vertical and rotation DOFs become X, Z and the
// rotation about Y; the other three are held.  Columns bend in the plane
// about their local z, girders about their local y.
TPlasInput3D P3AsXFrame(const TPlasInput2D& in, double y = 0) {
    TPlasInput3D out;
    static_cast<TPlasInputBase&>(out) = in;
    for (const TPlasNode2D& n : in.Nodes) {
        TPlasNode3D m;
        m.No = n.No;
        m.X = n.X, m.Y = y, m.Z = n.Y;
        m.Dof = {n.Dof[0], 0, n.Dof[1], 0, n.Dof[2], 0};
        out.Nodes.push_back(m);
    }
    for (const TPlasMember2D& a : in.Members) {
        TPlasMember3D m;
        m.No = a.No;
        m.Node = a.Node;
        m.Kind = a.Kind;
        m.E = a.E, m.Poisson = a.Poisson, m.A = a.A;
        m.Iy = m.Iz = a.I;
        const bool column = a.Kind == kPlasColumn;
        (column ? m.BendZCode : m.BendYCode) = a.EndCode;
        (column ? m.RigidZ : m.RigidY) = a.Rigid;
        (column ? m.SpringZ : m.SpringY) = {a.Spring, a.Spring};
        (column ? m.ShearY : m.ShearZ) = a.As;
        m.ColumnLength = column ? 400 : 0;
        out.Members.push_back(m);
    }
    for (std::size_t k = 0; k < in.Breaks.size(); ++k) {
        TPlasBreaks3D b;
        b.No = in.Breaks[k].No;
        (in.Members[k].Kind == kPlasColumn ? b.BendingZ : b.BendingY) = in.Breaks[k].Bending;
        b.Axial = in.Breaks[k].Axial;
        out.Breaks.push_back(b);
    }
    return out;
}

// A model of P3AsXFrame turned into the Y-Z plane, loaded along Y: plane
// translations along Y, rotations about X; columns bend about their local y.
void P3TurnToYFrame(TPlasInput3D& in) {
    in.Control.ndir = 1;
    for (TPlasNode3D& n : in.Nodes) {
        std::swap(n.X, n.Y);
        n.Dof = {0, n.Dof[0], n.Dof[2], n.Dof[4], 0, 0};
    }
    for (std::size_t k = 0; k < in.Members.size(); ++k) {
        TPlasMember3D& m = in.Members[k];
        if (m.Kind != kPlasColumn) continue;
        std::swap(m.BendYCode, m.BendZCode);
        std::swap(m.RigidY, m.RigidZ);
        std::swap(m.SpringY, m.SpringZ);
        std::swap(m.ShearY, m.ShearZ);
        std::swap(in.Breaks[k].BendingY, in.Breaks[k].BendingZ);
    }
}

struct TP3Run {
    TPlasSummary summary;
    std::vector<TPlasStep> steps;
};

class StrPlas3DTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int run = 0;
        const QString dir = QDir(kvtest::TempRoot()).filePath(QStringLiteral("plas3d%1").arg(++run));
        QDir().mkpath(dir);
        base = dir + QStringLiteral("/KVE7x+");
    }
    TP3Run Run(const TPlasInput3D& in) {
        EXPECT_TRUE(WritePlasInput(base, in).Ok());
        TStrPlas3D engine;
        TP3Run r;
        engine.OnStep = [&r](const TPlasStep& s) { r.steps.push_back(s); };
        EXPECT_EQ(engine.StrMain(base), 1);
        EXPECT_TRUE(ReadPlasSummary(base, r.summary).Ok());
        return r;
    }
    TP3Run Run(const TPlasInput2D& in) {
        EXPECT_TRUE(WritePlasInput(base + QStringLiteral("p"), in).Ok());
        TStrPlas2D engine;
        TP3Run r;
        engine.OnStep = [&r](const TPlasStep& s) { r.steps.push_back(s); };
        EXPECT_EQ(engine.StrMain(base + QStringLiteral("p")), 1);
        EXPECT_TRUE(ReadPlasSummary(base + QStringLiteral("p"), r.summary).Ok());
        return r;
    }
    void ExpectSpatialGivesPlaneEvents(const TPlasInput2D& in, const TP3Run& plane);
    QString base;
};

// The state of the plane engine as the step record of the spatial one
// writes it: the last break point passed is 2.
int Final(int state, int count) {
    return count > 0 && state >= count ? 2 : state;
}

// --- Plane against spatial -------------------------------------------------------

// The portal, the two-storey frame (mechanisms 150 kN and 40 / 80 kN by
// virtual work) and the wall panel, as an X frame pushed along X and as a
// Y frame pushed along Y, give the plane engine's steps, codes and loads,
// the same end rotations, and the end forces with the spatial sign rules:
// columns and walls as the plane engine, girders with end B's shear of the
// other sign.
TEST_F(StrPlas3DTest, PlaneFramesWrittenInSpaceGiveThePlaneEnginesSteps) {
    struct TCase {
        const char* name;
        TPlasInput2D in;
        double last0;
    };
    // The portal on a base spring (10^4 kN/cm) that yields at 20 kN either way.
    TPlasInput2D sprung = P3Portal(1);
    sprung.Nodes[0].Dof = {0, 6, 0};
    sprung.Springs = {{6, 1.0, 0.0}};
    sprung.SpringCapacity = {{1, 20.0, 20.0}};
    const TCase cases[] = {{"portal +", P3Portal(1), 150},
                           {"portal -", P3Portal(-1), -150},
                           {"two storeys +", P3TwoStorey(1), 40},
                           {"two storeys -", P3TwoStorey(-1), -40},
                           {"portal on a spring", sprung, std::nan("")},
                           {"wall", P3Wall(), 75}};
    for (const TCase& c : cases) {
        for (int dir : {0, 1}) {
            SCOPED_TRACE(testing::Message() << c.name << (dir == 0 ? " as an X frame" : " as a Y frame"));
            const TP3Run plane = Run(c.in);
            TPlasInput3D in = P3AsXFrame(c.in);
            if (dir == 1) P3TurnToYFrame(in);
            const TP3Run space = Run(in);
            ASSERT_EQ(space.summary.LastStep, plane.summary.LastStep);
            EXPECT_EQ(space.summary.LastCode, plane.summary.LastCode);
            EXPECT_EQ(space.summary.CapacityCode, plane.summary.CapacityCode);
            EXPECT_EQ(space.summary.CapacityStep, plane.summary.CapacityStep);
            EXPECT_EQ(space.summary.FirstHingeStep, plane.summary.FirstHingeStep);
            if (!std::isnan(c.last0)) {
                EXPECT_NEAR(space.steps.back().Levels.Load[0], c.last0, std::fabs(c.last0) * 0.002);
            } else {
                EXPECT_NE(space.steps.back().Springs[0].State, 0); // the spring did yield
            }
            for (std::size_t t = 0; t < plane.steps.size() && t < space.steps.size(); ++t)
                for (std::size_t k = 0; k < plane.steps[t].Springs.size(); ++k) {
                    const TPlasSpringStep &a = plane.steps[t].Springs[k], &b = space.steps[t].Springs[k];
                    EXPECT_EQ(b.State, a.State);
                    EXPECT_EQ(b.YieldStep, a.YieldStep);
                    EXPECT_NEAR(b.Force, a.Force, 1e-6 * (1 + std::fabs(a.Force)));
                }
            for (std::size_t t = 0; t < plane.steps.size(); ++t) {
                const TPlasStep &p = plane.steps[t], &s = space.steps[t];
                for (std::size_t k = 0; k < p.Levels.Load.size(); ++k) {
                    EXPECT_NEAR(s.Levels.Load[k], p.Levels.Load[k], 1e-6 * std::fabs(p.Levels.Load[k]));
                    EXPECT_NEAR(s.Levels.Displacement[k], p.Levels.Displacement[k],
                                1e-6 * std::fabs(p.Levels.Displacement[k]));
                }
                for (std::size_t m = 0; m < p.Members.size(); ++m) {
                    const TPlasMemberStep &a = p.Members[m], &b = s.Members[m];
                    const auto& br = c.in.Breaks[m].Bending;
                    for (int k = 0; k < 2; ++k)
                        EXPECT_EQ(b.I[size_t(k)], Final(a.I[size_t(k)], br.Count[size_t(k)]));
                    for (int k = 5; k < 9; ++k) EXPECT_EQ(b.I[size_t(k)], a.I[size_t(k)]) << m;
                    const bool girder = a.Kind == kPlasGirder;
                    for (int k = 0; k < 6; ++k) {
                        const double want = girder && k == 4 ? -a.F[size_t(k)] : a.F[size_t(k)];
                        EXPECT_NEAR(b.F[size_t(k)], want, 1e-6 * (1.0 + std::fabs(want))) << m << " " << k;
                    }
                    for (int k : {0, 1, 2, 3})
                        EXPECT_NEAR(b.V[size_t(k)], a.V[size_t(k)], 1e-9 + 1e-6 * a.V[size_t(k)])
                            << m << " " << k;
                }
            }
        }
    }
}

// Tolerance 0 as an X frame: the portal with columns of Mp 200 and 300 and
// a girder of 1000 reaches its four column hinges, the last at the sway
// mechanism (2 x 200 + 2 x 300) / 4 m = 250 kN; the portal held by pinned
// diagonals only (compression 50 kN, tension 100 kN, cos 0.83205) yields
// them at 2 x 50 x 0.83205 = 83.21 kN and 150 x 0.83205 = 124.81 kN.
TEST_F(StrPlas3DTest, ToleranceZeroReachesTheHingesAndTheDiagonals) {
    TPlasInput2D portal = P3Portal(1);
    portal.Breaks = {P3Plastic(1, 200, 1e-4), P3Plastic(2, 300, 1e-4), P3Plastic(3, 1000, 1e-4)};
    TPlasInput2D braced = P3Portal(1);
    for (int c : {0, 1}) braced.Members[size_t(c)].EndCode = {kPlasEndPin, kPlasEndPin};
    for (auto [no, a, b, kind] :
         {std::array<int, 4>{4, 1, 4, kPlasBrace0}, std::array<int, 4>{5, 2, 3, kPlasBrace1}}) {
        TPlasMember2D d = P3Member2D(no, a, b, kind);
        d.A = 10.0;
        d.EndCode = {kPlasEndPin, kPlasEndPin};
        braced.Members.push_back(d);
        TPlasBreaks2D br;
        br.No = no;
        br.Axial.TensionCount = 1;
        br.Axial.TensionStrength = {100, 0};
        br.Axial.TensionRatio = {1e-6, 0};
        br.Axial.CompressionCount = 1;
        br.Axial.CompressionStrength = 50;
        br.Axial.CompressionRatio = 1e-6;
        braced.Breaks.push_back(br);
    }
    struct TCase {
        const char* name;
        TPlasInput2D in;
        std::vector<double> loads; // at the steps whose events the hand values give
    };
    for (const TCase& c :
         {TCase{"portal", portal, {500.0 / 3.0, 0, 0, 250.0}}, TCase{"braced", braced, {83.21, 124.81}}})
        for (double tol : {0.0, 0.001}) {
            SCOPED_TRACE(testing::Message() << c.name << " " << tol);
            TPlasInput3D in = P3AsXFrame(c.in);
            in.Control.tM = in.Control.tN = in.Control.tQ = tol;
            for (TPlasMember3D& m : in.Members)
                if (m.Kind == kPlasBrace0 || m.Kind == kPlasBrace1)
                    m.BendZCode = m.TorsionCode = {kPlasEndPin, kPlasEndPin};
            const TP3Run r = Run(in);
            ASSERT_EQ(r.summary.LastStep, int(c.loads.size()));
            EXPECT_EQ(r.summary.LastCode, kPlasUnstable);
            for (std::size_t t = 0; t < c.loads.size(); ++t) {
                if (c.loads[t] > 0) {
                    EXPECT_NEAR(r.steps[t].Levels.Load[0], c.loads[t], 0.05) << t;
                }
            }
        }
}

// The column M-N curve of the portal below (kN, kN cm): one parabola
// between the tension strength 100 and the compression strength 900 kN,
// M = 0.25 (N + 100) (900 - N) = -0.25 N^2 + 200 N + 22500.
TPlasMNBlock P3PortalCurve() {
    TPlasMNBlock b{};
    b[0] = -100, b[1] = 900;
    b[kPlasMNSegment] = -0.25, b[kPlasMNSegment + 1] = 200, b[kPlasMNSegment + 2] = 22500;
    return b;
}
double P3PortalCurveAt(double n) {
    return 0.25 * (n + 100) * (900 - n);
}

// The portal with a girder weak at end A (100 kN m) and strong at end B
// (1000), whose shear passes a first break of ratio 1 (no change of
// stiffness, an event only) at 45 kN; column 1 (under end A) has its top on
// the curve above, its base and column 2 plain breaks of 300.
TPlasInput2D P3WeakGirderPortal() {
    TPlasInput2D in = P3Portal(1);
    TPlasBreaks2D c1 = P3Plastic(1, 300, 1e-4);
    c1.Bending.Moment[2] = c1.Bending.Moment[3] = 1000; // the curve's, from SetMu
    TPlasBreaks2D g = P3Plastic(3, 100, 1e-4);
    g.Bending.Moment[2] = g.Bending.Moment[3] = 1000;
    g.Bending.ShearCount = 2;
    g.Bending.ShearStrength = {45, 1.0e6};
    g.Bending.ShearRatio = {1, 1};
    in.Breaks = {c1, P3Plastic(2, 300, 1e-4), g};
    in.Columns = {{1, {0, 2}, 0.0, {P3PortalCurve(), P3PortalCurve()}}};
    return in;
}

// The portal of a curve test as an X frame and as a Y frame of a spatial
// model, column 1's curve in the blocks of its bending plane: the spatial
// engine gives the plane engine's steps, loads, hinge steps, column forces
// and the columns' break moments.
void StrPlas3DTest::ExpectSpatialGivesPlaneEvents(const TPlasInput2D& in, const TP3Run& plane) {
    for (int dir : {0, 1}) {
        SCOPED_TRACE(dir == 0 ? "as an X frame" : "as a Y frame");
        TPlasInput3D sp = P3AsXFrame(in);
        // X frame: the column bends about its local z (blocks 2, 3).
        const TPlasColumnMN2D& c = in.Columns[0];
        sp.Columns = {{c.No,
                       {0, 0, c.Bounds[0], c.Bounds[1]},
                       c.NL,
                       {TPlasMNBlock{}, TPlasMNBlock{}, c.Block[0], c.Block[1]}}};
        if (dir == 1) {
            P3TurnToYFrame(sp);
            auto& mn = sp.Columns[0];
            std::swap(mn.Bounds[0], mn.Bounds[2]), std::swap(mn.Bounds[1], mn.Bounds[3]);
            std::swap(mn.Block[0], mn.Block[2]), std::swap(mn.Block[1], mn.Block[3]);
        }
        const TP3Run space = Run(sp);
        ASSERT_EQ(space.summary.LastStep, plane.summary.LastStep);
        EXPECT_EQ(space.summary.LastCode, plane.summary.LastCode);
        EXPECT_EQ(space.summary.FirstHingeStep, plane.summary.FirstHingeStep);
        for (std::size_t t = 0; t < plane.steps.size(); ++t) {
            const TPlasStep &p = plane.steps[t], &s = space.steps[t];
            EXPECT_NEAR(s.Levels.Load[0], p.Levels.Load[0], 1e-6 * std::fabs(p.Levels.Load[0])) << t;
            for (std::size_t m = 0; m < p.Members.size(); ++m) {
                const TPlasMemberStep &a = p.Members[m], &b = s.Members[m];
                // The hinge and axial steps (the spatial engine marks every
                // shear break, the plane one the last only).
                for (int k : {5, 6, 8}) EXPECT_EQ(b.I[size_t(k)], a.I[size_t(k)]) << t << " " << m;
                if (a.Kind != kPlasColumn) continue;
                for (int k : {0, 2, 5})
                    EXPECT_NEAR(b.F[size_t(k)], a.F[size_t(k)], 1e-6 * (1 + std::fabs(a.F[size_t(k)])));
                for (int k = 4; k < 8; ++k)
                    EXPECT_NEAR(b.V[size_t(k)], a.V[size_t(k)], 1e-6 * (1 + a.V[size_t(k)])) << t << " " << m;
            }
        }
    }
}

// The portal with a girder weak at end A (100 kN m) beside column 1 and
// strong at end B (1000); end A yields first (elastic sway: girder ends
// and column tops 0.8 P, P = 125 kN, girder shear = column 1 tension T =
// 2 x 100 / 6 = 33.3 kN).  From then on the top of column 1 keeps about
// 100 kN m while its tension grows with the moment at end B: its loading
// line lies flat.  At T = 45 kN the girder's shear passes a break of
// ratio 1 (an event that changes nothing else), where the curve gives
// 0.25 x 55 x 945 = 12993.75 kN cm = 129.94 kN m: the top is well inside
// it and must not hinge.  (Taking the loading line's capacity alone, the
// top was not hinged here: its M* was still that of the elastic line
// M = -300 N through step 1, which meets the curve at a tension of 44.03
// (x^2 + 2000 x - 90000 = 0), M* = 13209, and 10000 < 0.999 x 13209.  But
// this step's flat line moved M* to just above the top's moment, and the
// top hinged at step 3, T = 45.83, at 10000 / 12808 = 0.78 of its curve.)
// It hinges where the curve has come down to its moment:
// 0.25 (100 - T) (900 + T) = 10000 gives T^2 + 800 T - 50000 = 0,
// T = (-800 + sqrt(840000)) / 2 = 58.26 kN.  Between, the bases of column 2
// and column 1 reach 300 kN m (steps 3, 4); the top of column 1 hinges at
// step 5; step 6, the top of column 2 at 300 (girder end B at 300, T =
// 400 / 6 = 66.7), completes the sway mechanism (300 + 100 + 300 + 300) /
// 4 m = 250 kN.  Every step records the curve's moment at the step's
// axial force as the top's strength.  Both engines, and the spatial one as
// an X and as a Y frame, give the same events.
TEST_F(StrPlas3DTest, ColumnEndBesideAYieldedGirderHingesOnItsCurve) {
    const TPlasInput2D in = P3WeakGirderPortal();
    const TP3Run plane = Run(in);
    ASSERT_EQ(plane.summary.LastStep, 6);
    EXPECT_EQ(plane.summary.LastCode, kPlasUnstable);
    const auto top = [&](int step) -> const TPlasMemberStep& {
        return plane.steps[size_t(step - 1)].Members[0];
    };
    EXPECT_NEAR(plane.steps[0].Levels.Load[0], 125.0, 0.05);
    EXPECT_EQ(plane.steps[0].Members[2].I[5], 1); // girder end A
    EXPECT_NEAR(top(2).F[0], -45.0, 1e-6);
    EXPECT_EQ(plane.steps[0].Members[2].I[2], 0);
    EXPECT_EQ(plane.steps[1].Members[2].I[2], 1); // the girder's first shear break
    EXPECT_NEAR(std::fabs(top(2).F[5]), 10000.0, 5.0);
    EXPECT_NEAR(P3PortalCurveAt(top(2).F[0]), 12993.75, 1e-6);
    EXPECT_EQ(top(3).I[5], 0);
    EXPECT_EQ(top(4).I[5], 4);                    // column 1's base
    EXPECT_EQ(plane.steps[2].Members[1].I[5], 3); // column 2's base
    for (int t = 1; t <= 6; ++t) {
        SCOPED_TRACE(t);
        const TPlasMemberStep& c = top(t);
        EXPECT_EQ(c.I[6], t < 5 ? 0 : 5);
        EXPECT_NEAR(c.V[5], P3PortalCurveAt(c.F[0]), 1e-6);
        if (t < 5) {
            EXPECT_LT(std::fabs(c.F[5]), 0.999 * P3PortalCurveAt(c.F[0]));
        }
    }
    EXPECT_NEAR(top(5).F[0], -58.26, 0.05);
    EXPECT_NEAR(std::fabs(top(5).F[5]), P3PortalCurveAt(top(5).F[0]), 1e-6 * 10000);
    EXPECT_NEAR(std::fabs(top(5).F[5]), 10000.0, 10.0);
    EXPECT_EQ(plane.steps[5].Members[1].I[6], 6);
    EXPECT_NEAR(plane.steps[5].Levels.Load[0], 250.0, 0.1);

    ExpectSpatialGivesPlaneEvents(in, plane);
}

// The M-N curve M = 0.25 (N + 80) (900 - N) = -0.25 N^2 + 205 N + 18000
// (kN, kN cm): tension strength 80, compression strength 900 kN.
TPlasMNBlock P3LowPortalCurve() {
    TPlasMNBlock b{};
    b[0] = -80, b[1] = 900;
    b[kPlasMNSegment] = -0.25, b[kPlasMNSegment + 1] = 205, b[kPlasMNSegment + 2] = 18000;
    return b;
}
double P3LowPortalCurveAt(double n) {
    return 0.25 * (n + 80) * (900 - n);
}

// The weak-girder portal without the shear break, column 1's top on the
// lower curve above, the girder's end A after yielding of ratio r.  Step
// 1, P = 125 kN: girder end A yields at 100 kN m, the top of column 1 at
// 10000 kN cm, T = 33.33 kN, where the curve gives 0.25 x 46.67 x 933.33
// = 10888.9; the top moves on along its elastic line M = -300 N and would
// have met the curve at P = 131.5.  From step 1 on (girder end A a hinge)
// the sway is shared 1/3 by column 1 (a cantilever, its top moment held)
// and 2/3 by column 2 (its top restrained by the girder, 3EI/L, rotation
// 0.25 x sway / m): column 2's base grows by 1.778 dP (kN m), its top and
// girder end B by 0.889 dP, so T grows by 0.889 / 6 = 0.1481 dP.  The top
// of column 1 keeps 10000 and meets the curve where
// 0.25 (80 - T) (900 + T) = 10000: T^2 + 820 T - 32000 = 0,
// T = (-820 + sqrt(800400)) / 2 = 37.33 kN, dP = 3.99 / 0.1481 = 26.95,
// P = 151.95 kN, before any base (column 2's at dP = 150 / 1.778 = 84.4).
// It must hinge at that step, step 2, the step that was sized for it,
// with its moment on the curve.  Taking the capacity M* of the loading
// line, refreshed from step 1's elastic line (M = -300 N meets this curve
// at T^2 + 2020 T - 72000 = 0, T = 35.04, M* = 10511), rejected the event
// (10000 < 0.999 x 10511): the top then hinged a step
// late, after a step of no load, or (with its moment held exactly, r = 0,
// which leaves its M* where it was) never.  After it the bases of column 2
// and column 1 and the top of column 2 (T = 66.7) reach 300 kN m: the sway
// mechanism (300 + 100 + 300 + 300) / 4 m = 250 kN at step 5.  The same
// when the top is a two-point end whose crack line (M_c = 20000 kN cm at
// any N) lies above its yield moment: it goes from state 0 to its last
// break at once, and aims at it by its curve too (by its loading line it
// waited for the next event, column 2's base at T = 45.83, and hinged
// there beyond its curve).  Both engines, and the spatial one as an X and
// as a Y frame, give the same events.
TEST_F(StrPlas3DTest, ColumnEndHingesAtTheStepItsStateMeetsItsCurve) {
    struct {
        double r;
        bool twoPoint;
    } cases[] = {{1e-4, false}, {0.0, false}, {1e-4, true}, {0.0, true}};
    for (const auto& cs : cases) {
        SCOPED_TRACE(testing::Message() << "r " << cs.r << (cs.twoPoint ? ", two-point top" : ""));
        TPlasInput2D in = P3WeakGirderPortal();
        TPlasBreaks2D& g = in.Breaks[2];
        g.Bending.ShearCount = 0;
        g.Bending.Ratio[0] = g.Bending.Ratio[4] = cs.r;
        TPlasMNBlock topCurve = P3LowPortalCurve();
        if (cs.twoPoint) {
            TPlasBending& c = in.Breaks[0].Bending;
            c.Count[1] = 2;
            c.Moment[6] = c.Moment[7] = 1000; // the curve's, from SetMu
            c.Ratio[2] = 1, c.Ratio[3] = 1e-4;
            topCurve[kPlasMNCrack + 1] = 20000;
        }
        in.Columns[0].Block = {P3LowPortalCurve(), topCurve};
        // The record's last break moment of the top: the first or second.
        const std::size_t last = cs.twoPoint ? 7 : 5;
        const TP3Run plane = Run(in);
        EXPECT_EQ(plane.summary.LastStep, 5);
        if (plane.steps.size() != 5) continue;
        EXPECT_EQ(plane.summary.LastCode, kPlasUnstable);
        const auto top = [&](int step) -> const TPlasMemberStep& {
            return plane.steps[size_t(step - 1)].Members[0];
        };
        EXPECT_NEAR(plane.steps[0].Levels.Load[0], 125.0, 0.05);
        EXPECT_EQ(plane.steps[0].Members[2].I[5], 1); // girder end A
        EXPECT_EQ(top(1).I[1], 0);
        EXPECT_NEAR(top(1).F[0], -33.33, 0.01);
        EXPECT_NEAR(plane.steps[1].Levels.Load[0], 151.95, 0.05);
        EXPECT_NEAR(top(2).F[0], -37.33, 0.01);
        EXPECT_NEAR(std::fabs(top(2).F[5]), 10000.0, 5.0);
        EXPECT_NEAR(std::fabs(top(2).F[5]), P3LowPortalCurveAt(top(2).F[0]), 1e-6 * 10000);
        EXPECT_EQ(top(2).I[1], 2);
        for (int t = 1; t <= 5; ++t) {
            SCOPED_TRACE(t);
            EXPECT_EQ(top(t).I[6], t < 2 ? 0 : 2);
            EXPECT_NEAR(top(t).V[last], P3LowPortalCurveAt(top(t).F[0]), 1e-6);
            // Every step carries load: no step is spent on an event that
            // was sized and then not taken.
            if (t > 1) {
                EXPECT_GT(plane.steps[size_t(t - 1)].Levels.Load[0] -
                              plane.steps[size_t(t - 2)].Levels.Load[0],
                          1.0);
            }
        }
        EXPECT_NEAR(plane.steps[4].Levels.Load[0], 250.0, 0.1);

        ExpectSpatialGivesPlaneEvents(in, plane);
    }
}

// Two portals 5 m apart tied by a rigid floor (a master node at the centre
// with X, Y and the floor rotation), Y girders that carry nothing along X:
// the mechanism at 2 x 150 = 300 kN, the floor does not turn.
TEST_F(StrPlas3DTest, RigidFloorTiesTwoPortalsWithoutTurning) {
    TPlasInput3D in = P3AsXFrame(P3Portal(1));
    const TPlasInput3D second = P3AsXFrame(P3Portal(1), 5.0);
    // Equations: master X 1, Y 2, rotation 3; the grid nodes' own DOFs after.
    TPlasNode3D master;
    master.No = 1;
    master.X = 3, master.Y = 2.5, master.Z = 4;
    master.Dof = {1, 2, 0, 0, 0, 3};
    master.Master = -1;
    std::vector<TPlasNode3D> nodes{master};
    int eq = 3;
    auto add = [&](const TPlasNode3D& n, bool top) {
        TPlasNode3D m = n;
        m.No = static_cast<int32_t>(nodes.size()) + 1;
        if (top) {
            m.Dof = {1, 2, ++eq, ++eq, ++eq, 3};
            m.Master = 1;
        }
        nodes.push_back(m);
    };
    for (const TPlasNode3D& n : in.Nodes) add(n, n.Z > 1);
    for (const TPlasNode3D& n : second.Nodes) add(n, n.Z > 1);
    // Frame 1 nodes 2..5, frame 2 nodes 6..9 (1, 2 bases, 3, 4 tops).
    std::vector<TPlasMember3D> members;
    std::vector<TPlasBreaks3D> breaks;
    for (int f = 0; f < 2; ++f)
        for (std::size_t k = 0; k < in.Members.size(); ++k) {
            TPlasMember3D m = in.Members[k];
            m.No = static_cast<int32_t>(members.size()) + 1;
            m.Node = {m.Node[0] + 1 + 4 * f, m.Node[1] + 1 + 4 * f, 0, 0};
            members.push_back(m);
            TPlasBreaks3D b = in.Breaks[k];
            b.No = m.No;
            breaks.push_back(b);
        }
    for (int a : {4, 5}) {
        TPlasMember3D g = in.Members[2];
        g.No = static_cast<int32_t>(members.size()) + 1;
        g.Node = {a, a + 4, 0, 0};
        g.Kind = kPlasGirderElastic;
        members.push_back(g);
        TPlasBreaks3D b;
        b.No = g.No;
        breaks.push_back(b);
    }
    in.Nodes = nodes;
    in.Members = members;
    in.Breaks = breaks;
    in.Loads = {{1, 1.0}};
    const TP3Run r = Run(in);
    ASSERT_EQ(r.summary.LastStep, 2);
    EXPECT_EQ(r.summary.LastCode, kPlasUnstable);
    EXPECT_NEAR(r.steps[0].Levels.Load[0], 250.0, 250.0 * 0.005);
    EXPECT_NEAR(r.steps[1].Levels.Load[0], 300.0, 300.0 * 0.002);
    for (const TPlasStep& s : r.steps) {
        // The two frames share the load equally; the Y girders carry nothing.
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(s.Members[size_t(k)].F[2], s.Members[size_t(k + 3)].F[2], 1e-6 * (1 + std::fabs(s.Members[size_t(k)].F[2])));
        for (std::size_t g : {6u, 7u})
            for (double f : s.Members[g].F) EXPECT_NEAR(f, 0.0, 1e-6);
    }
}

// The wall panel with its top edge on a rigid floor (a master node with X
// and the floor rotation, the cross translation held): the floor carries
// the panel's corners through the rigid-floor transformation and the
// panel gives the plane engine's steps, loads, forces and rotations.
TEST_F(StrPlas3DTest, WallPanelUnderARigidFloorGivesThePlaneSteps) {
    const TPlasInput2D plane = P3Wall();
    TPlasInput3D in = P3AsXFrame(plane);
    TPlasNode3D master;
    master.No = 5;
    master.X = 1.5, master.Y = 0, master.Z = 4; // on the panel: the turn moves the corners across it only
    master.Dof = {1, 0, 0, 0, 0, 4};
    master.Master = -1;
    for (TPlasNode3D& n : in.Nodes)
        if (n.Z > 1) n.Dof[5] = 4, n.Master = 5;
    in.Nodes.push_back(master);
    const TP3Run a = Run(plane), b = Run(in);
    ASSERT_EQ(a.summary.LastStep, 2);
    ASSERT_EQ(b.summary.LastStep, a.summary.LastStep);
    EXPECT_EQ(b.summary.LastCode, a.summary.LastCode);
    for (std::size_t t = 0; t < a.steps.size(); ++t) {
        const TPlasMemberStep &p = a.steps[t].Members[0], &q = b.steps[t].Members[0];
        EXPECT_NEAR(b.steps[t].Levels.Load[0], a.steps[t].Levels.Load[0], 1e-6 * a.steps[t].Levels.Load[0]);
        EXPECT_NEAR(b.steps[t].Levels.Displacement[0], a.steps[t].Levels.Displacement[0],
                    1e-6 * a.steps[t].Levels.Displacement[0]);
        for (int k = 0; k < 6; ++k) EXPECT_NEAR(q.F[size_t(k)], p.F[size_t(k)], 1e-6 * (1 + std::fabs(p.F[size_t(k)]))) << k;
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(q.V[size_t(k)], p.V[size_t(k)], 1e-9 + 1e-6 * p.V[size_t(k)]) << k;
    }
    EXPECT_GT(b.steps[1].Members[0].V[0], 0.0);
}

// Walls (alone and under a rigid floor) and a base spring that yields: the
// members' kept parts and, on the update path, the store assembled only for
// full factorisations give the .st2 of forming every element and assembling
// the whole matrix at every step, byte for byte.
TEST_F(StrPlas3DTest, KeptWallsAndSpringsGiveTheRecordsOfFormingEverythingEveryStep) {
    TPlasInput3D floor = P3AsXFrame(P3Wall());
    TPlasNode3D master;
    master.No = 5;
    master.X = 1.5, master.Y = 0, master.Z = 4;
    master.Dof = {1, 0, 0, 0, 0, 4};
    master.Master = -1;
    for (TPlasNode3D& n : floor.Nodes)
        if (n.Z > 1) n.Dof[5] = 4, n.Master = 5;
    floor.Nodes.push_back(master);
    TPlasInput2D sprung = P3Portal(1);
    sprung.Nodes[0].Dof = {0, 6, 0};
    sprung.Springs = {{6, 1.0, 0.0}};
    sprung.SpringCapacity = {{1, 20.0, 20.0}};
    const std::pair<const char*, TPlasInput3D> cases[] = {
        {"wall", P3AsXFrame(P3Wall())}, {"wall under a rigid floor", floor}, {"portal on a spring", P3AsXFrame(sprung)}};
    auto st2 = [this](const TPlasInput3D& in, TPlasFactorPath path, bool fresh) {
        EXPECT_TRUE(WritePlasInput(base, in).Ok());
        TStrPlas3D engine;
        engine.FactorPath = path;
        engine.ReuseElements = !fresh;
        engine.Solver.lazyStore = !fresh;
        EXPECT_EQ(engine.StrMain(base), 1);
        QFile f(PlasFileName(base, TPlasFile::St2));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    };
    for (const auto& [name, in] : cases)
        for (const TPlasFactorPath path : {TPlasFactorPath::Skyline, TPlasFactorPath::Sparse, PlasDefaultUpdatePath()}) {
            SCOPED_TRACE(testing::Message() << name << ", path " << int(path));
            const QByteArray kept = st2(in, path, false);
            EXPECT_FALSE(kept.isEmpty());
            EXPECT_TRUE(kept == st2(in, path, true)) << "the .st2 files differ";
        }
}

// --- Spatial rules ---------------------------------------------------------------------

// A cantilever column 4 m along X or Y (ndir 0 or 1) with a brace pinned at
// both ends from a base node whose rotations nothing holds: the spatial
// engine gives those rotations a unit diagonal and runs on (hinge at 50 kN);
// the plane engine refuses the same frame.  Loaded along X the column
// reports bending about local z, along Y bending about local y, with the
// forces turned as the plane engine's for both.
TEST_F(StrPlas3DTest, PinnedBraceRotationsAreRepairedAndTheLoadedPlaneIsReported) {
    // Plane: column 1-2, brace 3-2 pinned at both ends; node 3 rotation free.
    TPlasInput2D plane;
    plane.Control = P3Control(1);
    plane.Nodes = {{1, 0, 0, {0, 0, 0}}, {2, 0, 4, {1, 2, 3}}, {3, 6, 0, {0, 0, 4}}};
    plane.Members = {P3Member2D(1, 1, 2, kPlasColumn), P3Member2D(2, 3, 2, kPlasBrace0)};
    plane.Members[1].A = 1.0e-3; // takes next to nothing
    plane.Members[1].EndCode = {kPlasEndPin, kPlasEndPin};
    plane.Breaks = {P3Plastic(1, 200, 1e-4), {}};
    plane.Breaks[0].Bending.Count = {1, 0, 1, 0};
    plane.Breaks[1].No = 2;
    plane.Loads = {{1, 1.0}};
    const TP3Run p = Run(plane);
    EXPECT_EQ(p.summary.LastStep, 0);
    EXPECT_EQ(p.summary.LastCode, kPlasUnstable);

    plane.Nodes[2].Dof = {0, 0, 0}; // the plane reference without the free rotation
    const TP3Run ref = Run(plane);
    ASSERT_EQ(ref.summary.LastStep, 1);

    for (int dir : {0, 1}) {
        SCOPED_TRACE(dir);
        plane.Nodes[2].Dof = {0, 0, 4};
        TPlasInput3D in = P3AsXFrame(plane);
        in.Control.ndir = dir;
        TPlasMember3D& col = in.Members[0];
        TPlasBreaks3D& cb = in.Breaks[0];
        if (dir == 1) {
            // The same frame in the Y-Z plane: translations along Y,
            // rotations about X; the column bends about its local y.
            for (TPlasNode3D& n : in.Nodes) {
                std::swap(n.X, n.Y);
                n.Dof = {0, n.Dof[0], n.Dof[2], n.Dof[4], 0, 0};
            }
            col.BendYCode = col.BendZCode;
            col.BendZCode = {};
            std::swap(cb.BendingY, cb.BendingZ);
        }
        in.Members[1].BendYCode = in.Members[1].BendZCode = {kPlasEndPin, kPlasEndPin};
        in.Members[1].TorsionCode = {kPlasEndPin, kPlasEndPin};
        const TP3Run r = Run(in);
        ASSERT_EQ(r.summary.LastStep, 1);
        EXPECT_EQ(r.summary.LastCode, ref.summary.LastCode);
        EXPECT_NEAR(r.steps[0].Levels.Load[0], ref.steps[0].Levels.Load[0], 1e-6);
        EXPECT_NEAR(r.steps[0].Levels.Load[0], 50.0, 0.05); // the brace takes next to nothing
        const TPlasMemberStep &a = ref.steps[0].Members[0], &b = r.steps[0].Members[0];
        EXPECT_EQ(b.I[0], 2);
        EXPECT_EQ(b.I[5], 1);
        for (int k = 0; k < 6; ++k) EXPECT_NEAR(b.F[size_t(k)], a.F[size_t(k)], 1e-6 * (1 + std::fabs(a.F[size_t(k)]))) << k;
        EXPECT_NEAR(b.V[4], 20000.0, 1e-6); // the reported plane's break moment
    }
}

// A cantilever whose base cracks at 100 kN m (ratio after it `ratio`) and
// yields at 200 kN m, listed in I23 with its top on the load point; a
// second listed column of the same top with twice the column length.
TPlasInput3D P3DriftColumns(double ratio, double limit) {
    TPlasInput2D plane;
    plane.Control = P3Control(1);
    plane.Nodes = {{1, 0, 0, {0, 0, 0}}, {2, 0, 4, {1, 2, 3}}, {3, 6, 0, {0, 0, 0}}, {4, 6, 4, {1, 4, 5}}};
    plane.Members = {P3Member2D(1, 1, 2, kPlasColumn), P3Member2D(2, 3, 4, kPlasColumn)};
    for (int k = 0; k < 2; ++k) {
        TPlasBreaks2D b;
        b.No = k + 1;
        b.Bending.Count = {2, 0, 2, 0};
        b.Bending.Moment = {100, 100, 0, 0, 200, 200, 0, 0};
        b.Bending.Ratio = {ratio, 1e-4, 0, 0, 0, 0, 0, 0};
        plane.Breaks.push_back(b);
    }
    plane.Loads = {{1, 1.0}};
    TPlasInput3D in = P3AsXFrame(plane);
    in.Control.method = 1;
    in.Control.DriftLimit = {limit};
    in.Control.JumpLimit = 1.0e4; // the cracked columns are far softer
    in.Members[1].ColumnLength = 800;
    for (int k = 1; k <= 2; ++k) {
        TPlasColumnMN3D c;
        c.No = k;
        in.Columns.push_back(c); // no boundaries: the break moments stay
    }
    return in;
}

// Drift-angle measure: the first step stays below 1/50 rad, the second
// passes it: code 3 with the capacity at the earlier step; the step record
// holds the mean and the largest angle of the listed columns.  With an
// angle above 0.2 rad after the capacity state the run ends with code 6.
TEST_F(StrPlas3DTest, ColumnDriftAngleMeasure) {
    {
        const TP3Run r = Run(P3DriftColumns(0.01, 1.0 / 50));
        ASSERT_GE(r.summary.LastStep, 2);
        EXPECT_EQ(r.summary.CapacityCode, kPlasDriftLimit);
        EXPECT_EQ(r.summary.CapacityStep, 1);
        for (const TPlasStep& s : r.steps) {
            const double top = s.Levels.Displacement[0] / 400.0;
            EXPECT_NEAR(s.Levels.MaxDrift[0], top, 1e-9);
            EXPECT_NEAR(s.Levels.MeanDrift[0], 0.75 * top, 1e-9);
        }
        EXPECT_LT(r.steps[0].Levels.MaxDrift[0], 1.0 / 50);
        EXPECT_GT(r.steps[1].Levels.MaxDrift[0], 1.0 / 50);
        // With the drift stop the step past 1/50 rad is the last one.
        TPlasInput3D in = P3DriftColumns(0.01, 1.0 / 50);
        in.Control.d_cont = 1;
        const TP3Run stopped = Run(in);
        EXPECT_EQ(stopped.summary.CapacityCode, kPlasDriftLimit);
        EXPECT_EQ(stopped.summary.CapacityStep, 1);
        EXPECT_EQ(stopped.summary.LastStep, 2);
        EXPECT_EQ(stopped.summary.LastCode, kPlasDriftLimit);
        // Also when the step limit meets the drift in the same step (the
        // capacity stays at the step before), or marked the capacity at
        // step 1 and raised the limits to the bound.
        ASSERT_NE(r.summary.LastCode, kPlasDriftLimit); // without the stop: another end
        struct TCase {
            int stepLimit, capCode;
        };
        for (const TCase& t : {TCase{2, kPlasDriftLimit}, TCase{1, kPlasStepLimit}}) {
            SCOPED_TRACE(t.stepLimit);
            in.Control.StepLimit = t.stepLimit;
            const TP3Run limited = Run(in);
            EXPECT_EQ(limited.summary.CapacityCode, t.capCode);
            EXPECT_EQ(limited.summary.CapacityStep, 1);
            EXPECT_EQ(limited.summary.LastStep, 2);
            EXPECT_EQ(limited.summary.LastCode, kPlasDriftLimit);
        }
    }
    {
        const TP3Run r = Run(P3DriftColumns(0.001, 1e-4));
        EXPECT_EQ(r.summary.CapacityCode, kPlasDriftLimit);
        EXPECT_EQ(r.summary.CapacityStep, 1);
        EXPECT_EQ(r.summary.LastStep, 1);
        EXPECT_EQ(r.summary.LastCode, kPlasDriftBound);
    }
    {
        // A load point no listed column reaches: 0, never over its limit.
        TPlasInput3D in = P3DriftColumns(0.02, 1e-6);
        in.Columns.clear();
        const TP3Run r = Run(in);
        ASSERT_GE(r.summary.LastStep, 1);
        EXPECT_NE(r.summary.CapacityCode, kPlasDriftLimit);
        for (const TPlasStep& s : r.steps) EXPECT_EQ(s.Levels.MaxDrift[0], 0.0);
    }
}

// Shear events per plane on the side the shear grows to: a cantilever
// pushed along -X cracks at 10 kN (40 kN m) and then fails in shear at its
// strength of 30 kN, not at 30 + 2 x 10.
TEST_F(StrPlas3DTest, ShearEventMeetsTheStrengthOnTheNegativeSide) {
    TPlasInput2D plane;
    plane.Control = P3Control(1);
    plane.Nodes = {{1, 0, 0, {0, 0, 0}}, {2, 0, 4, {1, 2, 3}}};
    plane.Members = {P3Member2D(1, 1, 2, kPlasColumn)};
    TPlasBreaks2D b;
    b.No = 1;
    b.Bending.Count = {2, 0, 2, 0};
    b.Bending.Moment = {40, 40, 0, 0, 400, 400, 0, 0};
    b.Bending.Ratio = {0.5, 0.5, 0, 0, 0, 0, 0, 0};
    b.Bending.ShearCount = 1;
    b.Bending.ShearStrength = {30, 0};
    b.Bending.ShearRatio = {0.01, 0};
    plane.Breaks = {b};
    plane.Loads = {{1, -1.0}};
    // Along -X the column's shear along local y (plane 1), along -Y its
    // shear along local z (plane 0).
    for (int dir : {0, 1}) {
        SCOPED_TRACE(dir);
        TPlasInput3D in = P3AsXFrame(plane);
        if (dir == 1) P3TurnToYFrame(in);
        const TP3Run r = Run(in);
        ASSERT_GE(r.summary.LastStep, 2);
        EXPECT_NEAR(r.steps[0].Levels.Load[0], -10.0, 1e-6);
        EXPECT_NEAR(r.steps[1].Levels.Load[0], -30.0, 1e-6);
        EXPECT_EQ(r.steps[1].Members[0].I[2], 2);
        EXPECT_EQ(r.steps[1].Members[0].I[7], 2);
        EXPECT_NEAR(std::fabs(r.steps[1].Members[0].F[1]), 30.0, 1e-6);
    }
}

// The step file: record length 40 npld + 16 maxd + 168 maxm, every record
// (levels with the drift block, springs, members) as the engine held it,
// states that never decrease.
TEST_F(StrPlas3DTest, StepRecordsReadBackAsWritten) {
    TPlasInput2D sprung = P3Portal(1);
    sprung.Nodes[0].Dof = {0, 6, 0};
    sprung.Springs = {{6, 1.0, 0.0}};
    sprung.SpringCapacity = {{1, 20.0, 20.0}};
    const TPlasInput3D cases[] = {P3AsXFrame(P3TwoStorey(1)), P3AsXFrame(sprung), P3DriftColumns(0.01, 1.0 / 50)};
    for (const TPlasInput3D& in : cases) {
        const int npld = int(in.Loads.size()), maxd = int(in.Springs.size()), maxm = int(in.Members.size());
        SCOPED_TRACE(testing::Message() << npld << " " << maxd << " " << maxm);
        const TP3Run r = Run(in);
        ASSERT_GE(r.summary.LastStep, 2);
        const TPlasStepLayout layout{npld, maxd, maxm};
        EXPECT_EQ(r.summary.RecordLength, 40 * npld + 16 * maxd + 168 * maxm);
        TPlasStepReader reader;
        ASSERT_TRUE(reader.Open(base, layout).Ok());
        ASSERT_EQ(reader.StepCount(), r.summary.LastStep);
        for (int t = 1; t <= reader.StepCount(); ++t) {
            TPlasStep s;
            ASSERT_TRUE(reader.ReadStep(t, s).Ok());
            const TPlasStep& held = r.steps[size_t(t - 1)];
            EXPECT_EQ(s.Levels.Load, held.Levels.Load);
            EXPECT_EQ(s.Levels.Displacement, held.Levels.Displacement);
            EXPECT_EQ(s.Levels.MeanDrift, held.Levels.MeanDrift);
            EXPECT_EQ(s.Levels.MaxDrift, held.Levels.MaxDrift);
            ASSERT_EQ(s.Springs.size(), held.Springs.size());
            for (std::size_t k = 0; k < s.Springs.size(); ++k) {
                EXPECT_EQ(s.Springs[k].State, held.Springs[k].State);
                EXPECT_EQ(s.Springs[k].YieldStep, held.Springs[k].YieldStep);
                EXPECT_EQ(s.Springs[k].Force, held.Springs[k].Force);
            }
            for (std::size_t m = 0; m < s.Members.size(); ++m) {
                EXPECT_EQ(s.Members[m].Kind, held.Members[m].Kind);
                EXPECT_EQ(s.Members[m].I, held.Members[m].I);
                EXPECT_EQ(s.Members[m].F, held.Members[m].F);
                EXPECT_EQ(s.Members[m].V, held.Members[m].V);
                if (t > 1) {
                    for (int k = 0; k < 5; ++k)
                        EXPECT_GE(s.Members[m].I[size_t(k)], r.steps[size_t(t - 2)].Members[m].I[size_t(k)]);
                }
            }
        }
        reader.Close();
    }
    // The drift block of the drift-angle run is not empty.
    EXPECT_GT(Run(cases[2]).steps[0].Levels.MaxDrift[0], 0.0);
}

// Two cantilevers 4 m high (3EI/L^3 = 96.1 kN/cm each) tied at their tops
// by a link that yields in tension at 5.5 kN (ratio 0.5) and 11 kN (ratio
// 10^-8); the first top carries -0.1, the second +1.  While the link holds,
// the first top moves with the second, against its own load (tension
// 0.55 kN per unit load: events near 10 and 20); once it is gone that top
// moves with its load: the incremental stiffness turns from negative to
// positive before the second column yields.  The spatial engine stops with
// code 6, the plane engine takes code 3 as the capacity and goes on.
TEST_F(StrPlas3DTest, StiffnessTurningFromNegativeToPositiveStopsWithCodeSix) {
    TPlasInput2D plane;
    plane.Control = P3Control(2);
    // The tops' rotations are held; the columns are pinned to them.
    plane.Nodes = {{1, 0, 0, {0, 0, 0}}, {2, 0, 4, {1, 2, 0}}, {3, 6, 0, {0, 0, 0}}, {4, 6, 4, {3, 4, 0}}};
    plane.Members = {P3Member2D(1, 1, 2, kPlasColumn), P3Member2D(2, 3, 4, kPlasColumn),
                     P3Member2D(3, 2, 4, kPlasBrace0)};
    plane.Members[0].EndCode = plane.Members[1].EndCode = {kPlasEndRigid, kPlasEndPin};
    plane.Members[2].EndCode = {kPlasEndPin, kPlasEndPin};
    plane.Breaks = {P3Plastic(1, 2000, 1e-4), P3Plastic(2, 200, 1e-4), {}};
    for (int k = 0; k < 2; ++k) plane.Breaks[size_t(k)].Bending.Count = {1, 0, 1, 0};
    plane.Breaks[2].No = 3;
    plane.Breaks[2].Axial.TensionCount = 2;
    plane.Breaks[2].Axial.TensionStrength = {5.5, 11.0};
    plane.Breaks[2].Axial.TensionRatio = {0.5, 1e-8};
    plane.Loads = {{1, -0.1}, {3, 1.0}};
    // The link's own stretch: tension 0.55 / (1 + k / (2 k_L)) per unit
    // load, after its first break 0.55 / (1 + k / k_L).
    const double k = 3 * kP3E * kP3I * 1e4 / (400.0 * 400 * 400), kL = kP3E * kP3A / 600;
    const double first = 5.5 / 0.55 * (1 + k / (2 * kL)), second = first + 5.5 / 0.55 * (1 + k / kL);
    const TP3Run p = Run(plane);
    ASSERT_GE(p.summary.LastStep, 3);
    EXPECT_NEAR(p.steps[0].Levels.Load[1], first, 1e-9);
    EXPECT_NEAR(p.steps[1].Levels.Load[1], second, 1e-9);
    EXPECT_GT(p.steps[1].Levels.Displacement[0], 0.0); // against its load
    EXPECT_EQ(p.summary.CapacityCode, kPlasDriftLimit);
    EXPECT_EQ(p.summary.CapacityStep, 2);

    TPlasInput3D in = P3AsXFrame(plane);
    in.Members[2].BendZCode = {kPlasEndPin, kPlasEndPin};
    const TP3Run s = Run(in);
    EXPECT_EQ(s.summary.LastStep, 2);
    EXPECT_EQ(s.summary.LastCode, kPlasDriftBound);
    EXPECT_EQ(s.summary.CapacityCode, kPlasDriftBound);
    ASSERT_EQ(s.steps.size(), 2u);
    EXPECT_NEAR(s.steps[1].Levels.Load[1], second, 1e-9);
}

// An element that cannot be formed (a member without length, a wall edge
// a-b without extent in plan), a translation nothing holds, a pivot that
// vanishes in the elimination and a unit-load displacement above 1000 end
// the run with code 1 before a step.
TEST_F(StrPlas3DTest, UnformableOrUnrestrainedModelsStopWithCodeOne) {
    const TPlasInput3D portal = P3AsXFrame(P3Portal(1));
    std::vector<TPlasInput3D> bad(3, portal);
    bad[0].Nodes[3].X = 0, bad[0].Nodes[3].Z = 4; // node 4 on node 3: the girder has no length
    TPlasNode3D loose; // a node that no member holds along X
    loose.No = 5;
    loose.X = 10;
    loose.Dof = {6, 0, 0, 0, 0, 0};
    bad[1].Nodes.push_back(loose);
    // Stiff enough for every pivot, soft enough that the load of 10 moves
    // the girder more than 1000 cm.
    for (TPlasMember3D& m : bad[2].Members) m.Iz = m.Iy = 1e-4;
    bad[2].Loads[0].Load = 10;
    // A wall panel whose edge a-b has no extent in plan.
    bad.push_back(P3AsXFrame(P3Wall()));
    bad[3].Nodes[1].X = 0;
    // A floor rotation that moves the panel's top only as the floor's
    // translation does (master off the panel's line): no empty diagonal,
    // but a vanishing pivot in the elimination.
    bad.push_back(P3AsXFrame(P3Wall()));
    TPlasNode3D master;
    master.No = 5;
    master.X = 1.5, master.Y = 0.5, master.Z = 4;
    master.Dof = {1, 0, 0, 0, 0, 4};
    master.Master = -1;
    for (TPlasNode3D& n : bad[4].Nodes)
        if (n.Z > 1) n.Dof[5] = 4, n.Master = 5;
    bad[4].Nodes.push_back(master);
    bad[4].Loads[0].Load = 0.1; // a solution past the singular pivot stays below 1000
    for (std::size_t k = 0; k < bad.size(); ++k) {
        SCOPED_TRACE(k);
        const TP3Run r = Run(bad[k]);
        EXPECT_EQ(r.summary.LastStep, 0);
        EXPECT_EQ(r.summary.LastCode, kPlasUnstable);
    }
}

TEST_F(StrPlas3DTest, CalcStartRunsTheSpatialEngineForMethodsOneAndTwo) {
    ASSERT_TRUE(WritePlasInput(base, P3AsXFrame(P3Portal(1))).Ok());
    kv6::TTheCalcStr calc;
    for (int method : {1, 2}) {
        EXPECT_EQ(calc.CalcStart(method, base), 1);
        TPlasSummary s;
        ASSERT_TRUE(ReadPlasSummary(base, s).Ok());
        EXPECT_EQ(s.LastStep, 2);
    }
}

} // namespace
