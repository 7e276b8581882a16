// The push-over steps factorised four ways: the skyline in the writers'
// equation numbers, the skyline in the internal order, the sparse library
// with the skyline kernel behind it, and the library's factor updated by the
// changed elements (refactorised now and then, or never).  On small generated buildings
// every way must give the same steps, codes, member states, loads,
// displacements and forces (within 1e-9 of the largest value of each kind).
#include "support/TestEnv.h"
#include "ultimate/PlasBuilding.h"
#include "ultimate/StrPlas2D.h"
#include "ultimate/StrPlas3D.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct TPathRun {
    TPlasSummary summary;
    std::vector<TPlasStep> steps;
    TPlasSolverStats stats;
};

// The largest magnitude of a value over all steps.
template <class F> double Largest(const TPathRun& r, F&& value) {
    double top = 0;
    for (const TPlasStep& s : r.steps) top = std::max(top, value(s));
    return top;
}

// members: also the member states and forces (not where a hinge without
// stiffness leaves an end whose unit moment is rounding noise, which the
// break-point tests of 1e-10 then read either way).
void ExpectSameRun(const TPathRun& ref, const TPathRun& run, const std::string& what, bool members) {
    SCOPED_TRACE(what);
    EXPECT_EQ(run.summary.LastStep, ref.summary.LastStep);
    EXPECT_EQ(run.summary.LastCode, ref.summary.LastCode);
    EXPECT_EQ(run.summary.CapacityCode, ref.summary.CapacityCode);
    EXPECT_EQ(run.summary.CapacityStep, ref.summary.CapacityStep);
    EXPECT_EQ(run.summary.FirstHingeStep, ref.summary.FirstHingeStep);
    ASSERT_EQ(run.steps.size(), ref.steps.size());
    auto levels = [](const TPlasStep& s) {
        double m = 0;
        for (double v : s.Levels.Load) m = std::max(m, std::fabs(v));
        return m;
    };
    auto displacements = [](const TPlasStep& s) {
        double m = 0;
        for (double v : s.Levels.Displacement) m = std::max(m, std::fabs(v));
        return m;
    };
    auto forces = [](const TPlasStep& s) {
        double m = 0;
        for (const TPlasMemberStep& r : s.Members)
            for (double v : r.F) m = std::max(m, std::fabs(v));
        return m;
    };
    const double tolLoad = 1e-9 * Largest(ref, levels), tolDisp = 1e-9 * Largest(ref, displacements),
                 tolForce = 1e-9 * Largest(ref, forces);
    for (std::size_t t = 0; t < ref.steps.size(); ++t) {
        const TPlasStep &a = ref.steps[t], &b = run.steps[t];
        for (std::size_t k = 0; k < a.Levels.Load.size(); ++k) {
            ASSERT_NEAR(b.Levels.Load[k], a.Levels.Load[k], tolLoad) << "step " << t + 1;
            ASSERT_NEAR(b.Levels.Displacement[k], a.Levels.Displacement[k], tolDisp) << "step " << t + 1;
        }
        for (std::size_t m = 0; members && m < a.Members.size(); ++m) {
            ASSERT_EQ(b.Members[m].I, a.Members[m].I) << "step " << t + 1 << " member " << m + 1;
            for (std::size_t k = 0; k < 6; ++k)
                ASSERT_NEAR(b.Members[m].F[k], a.Members[m].F[k], tolForce)
                    << "step " << t + 1 << " member " << m + 1;
        }
    }
}

constexpr int kNever = 1 << 30;

struct TPathChoice {
    TPlasFactorPath path;
    int refactorEvery; // update path: full factorisations every so many steps
    const char* name;
};

std::vector<TPathChoice> Paths() {
    std::vector<TPathChoice> p = {{TPlasFactorPath::Writers, 0, "writers' skyline"},
                                  {TPlasFactorPath::Skyline, 0, "internal skyline"}};
    if (TStr3DCholmod::Available()) {
        p.push_back({TPlasFactorPath::Sparse, 0, "sparse"});
        p.push_back({TPlasFactorPath::Update, 4, "update, refactorised every 4 steps"});
        p.push_back({TPlasFactorPath::Update, kNever, "update, never refactorised"});
    }
    return p;
}

class PlasFactorPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int run = 0;
        const QString dir = QDir(kvtest::TempRoot()).filePath(QStringLiteral("plaspath%1").arg(++run));
        QDir().mkpath(dir);
        base = dir + QStringLiteral("/KVE7x+");
    }

    template <class Engine, class Input> TPathRun Run(const Input& in, TPathChoice path) {
        EXPECT_TRUE(WritePlasInput(base, in).Ok());
        Engine engine;
        engine.FactorPath = path.path;
        if (path.refactorEvery > 0) engine.Solver.refactorEvery = path.refactorEvery;
        if (path.refactorEvery == kNever) engine.Solver.fullShare = 0;
        TPathRun r;
        engine.OnStep = [&r](const TPlasStep& s) { r.steps.push_back(s); };
        EXPECT_EQ(engine.StrMain(base), 1);
        EXPECT_TRUE(ReadPlasSummary(base, r.summary).Ok());
        r.stats = engine.Solver.Stats;
        return r;
    }
    template <class Engine, class Input> std::vector<TPathRun> RunAll(const Input& in, bool members = true) {
        std::vector<TPathRun> runs;
        for (const TPathChoice& p : Paths()) runs.push_back(Run<Engine>(in, p));
        for (std::size_t k = 1; k < runs.size(); ++k)
            ExpectSameRun(runs[0], runs[k], Paths()[k].name, members);
        return runs;
    }

    QString base;
};

struct TCase {
    const char* name;
    bool spatial;
    int nx, ny, nf, method, frames;
};

const TCase kCases[] = {
    {"spatial 3 x 3 x 4, method 1", true, 3, 3, 4, 1, 1},
    {"spatial 3 x 3 x 4, method 2", true, 3, 3, 4, 2, 1},
    {"plane 3 spans x 6 storeys", false, 3, 1, 6, 0, 1},
    {"three plane frames side by side", false, 3, 1, 6, 0, 3},
};

TPlasBuilding Building(const TCase& c) {
    TPlasBuilding b;
    b.nx = c.nx, b.ny = c.ny, b.nf = c.nf, b.Method = c.method, b.Frames = c.frames;
    return b;
}

// Hinges form step by step up to the end of the run; every way of
// factorising gives the same run.
TEST_F(PlasFactorPathTest, EveryFactorisationGivesTheSameSteps) {
    for (const TCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const TPlasBuilding b = Building(c);
        const std::vector<TPathRun> runs =
            c.spatial ? RunAll<TStrPlas3D>(b.Spatial()) : RunAll<TStrPlas2D>(b.Plane());
        EXPECT_GT(runs[0].summary.LastStep, 5);
        EXPECT_GT(runs[0].summary.FirstHingeStep, 0);
        // The capacity state at the drift limit of 1/100 comes before the end.
        EXPECT_EQ(runs[0].summary.CapacityCode, kPlasDriftLimit);
        EXPECT_LT(runs[0].summary.CapacityStep, runs[0].summary.LastStep);
        // The update path did update: most steps change only a few elements.
        for (std::size_t k = 0; k < runs.size(); ++k)
            if (Paths()[k].refactorEvery == kNever) {
                EXPECT_GT(runs[k].stats.nUpdated, runs[k].stats.nFactors / 2) << Paths()[k].name;
                EXPECT_GT(runs[k].stats.nUpdateColumns, 0) << Paths()[k].name;
            }
    }
}

// Hinges without any remaining stiffness: the sway mechanism makes the
// matrix singular and every way stops there with code 1 (the sparse path
// through its fallback to the skyline kernel).
TEST_F(PlasFactorPathTest, MechanismStopsWithCodeOneOnEveryPath) {
    for (const TCase& c : kCases) {
        SCOPED_TRACE(c.name);
        TPlasBuilding b = Building(c);
        b.HingeRatio = 0;
        const std::vector<TPathRun> runs =
            c.spatial ? RunAll<TStrPlas3D>(b.Spatial(), false) : RunAll<TStrPlas2D>(b.Plane(), false);
        for (std::size_t k = 0; k < runs.size(); ++k) {
            EXPECT_EQ(runs[k].summary.LastCode, kPlasUnstable) << Paths()[k].name;
            EXPECT_GT(runs[k].summary.LastStep, 1);
            if (Paths()[k].path == TPlasFactorPath::Sparse || Paths()[k].path == TPlasFactorPath::Update) {
                EXPECT_GE(runs[k].stats.nFellBack, 1) << Paths()[k].name;
            }
        }
    }
}

// The kept element parts (axes, local stiffness, deformation rows) formed
// again only for members whose states changed, and on the update path the
// store assembled only for full factorisations and the skyline kernel,
// give the very records of forming every element and assembling the whole
// store at every step: the same summary and the same .st2 byte for byte,
// through hinging, full factorisations every 4 steps, a mechanism, and
// columns whose shear and axial states lower their stiffness too.
TEST_F(PlasFactorPathTest, KeptElementsGiveTheRecordsOfFormingEverythingEveryStep) {
    std::vector<TPlasFactorPath> paths = {TPlasFactorPath::Skyline};
    if (TStr3DCholmod::Available()) paths.push_back(TPlasFactorPath::Update);
    enum TVariant { Hinges, Mechanism, ShearAndAxial };
    struct TRecords {
        QByteArray st2;
        TPlasSummary summary;
        TPlasSolverStats stats;
        std::vector<TPlasStep> steps;
    };
    auto run = [this](const TPlasInput3D& in, TPlasFactorPath path, bool fresh) {
        EXPECT_TRUE(WritePlasInput(base, in).Ok());
        TStrPlas3D engine;
        engine.FactorPath = path;
        engine.ReuseElements = !fresh;
        engine.Solver.lazyStore = !fresh;
        engine.Solver.refactorEvery = 4;
        engine.Solver.fullShare = 0; // no decision by the clock
        TRecords r;
        engine.OnStep = [&r](const TPlasStep& s) { r.steps.push_back(s); };
        EXPECT_EQ(engine.StrMain(base), 1);
        r.stats = engine.Solver.Stats;
        EXPECT_TRUE(ReadPlasSummary(base, r.summary).Ok());
        QFile f(PlasFileName(base, TPlasFile::St2));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        r.st2 = f.readAll();
        return r;
    };
    for (const TCase& c : kCases) {
        if (!c.spatial) continue;
        for (const TVariant variant : {Hinges, Mechanism, ShearAndAxial}) {
            TPlasBuilding b = Building(c);
            if (variant == Mechanism) b.HingeRatio = 0;
            TPlasInput3D in = b.Spatial();
            if (variant == ShearAndAxial) {
                // Shear and axial break points of the columns at 0.3 of the
                // largest column shear and axial force of the plain run.
                const TRecords plain = run(in, TPlasFactorPath::Skyline, false);
                double topN = 0, topQ = 0;
                for (const TPlasStep& s : plain.steps)
                    for (const TPlasMemberStep& m : s.Members)
                        if (m.Kind == kPlasColumn)
                            topN = std::max(topN, std::fabs(m.F[0])), topQ = std::max(topQ, std::fabs(m.F[1]));
                ASSERT_GT(topN, 0.0);
                ASSERT_GT(topQ, 0.0);
                for (TPlasBreaks3D& br : in.Breaks) {
                    if (in.Members[std::size_t(br.No - 1)].Kind != kPlasColumn) continue;
                    for (TPlasBending* bend : {&br.BendingY, &br.BendingZ}) {
                        bend->ShearCount = 2;
                        bend->ShearStrength = {0.3 * topQ, 1e9};
                        bend->ShearRatio = {0.5, 0.25};
                    }
                    br.Axial.TensionCount = 1;
                    br.Axial.TensionStrength = {0.3 * topN, 0};
                    br.Axial.TensionRatio = {0.5, 0};
                    br.Axial.CompressionCount = 1;
                    br.Axial.CompressionStrength = 0.3 * topN;
                    br.Axial.CompressionRatio = 0.5;
                }
            }
            for (const TPlasFactorPath path : paths) {
                SCOPED_TRACE(std::string(c.name) + " variant " + std::to_string(int(variant)) +
                             (path == TPlasFactorPath::Update ? ", update path" : ", skyline"));
                const TRecords kept = run(in, path, false), fresh = run(in, path, true);
                EXPECT_GT(kept.summary.LastStep, 1);
                EXPECT_EQ(kept.summary.LastStep, fresh.summary.LastStep);
                EXPECT_EQ(kept.summary.LastCode, fresh.summary.LastCode);
                EXPECT_EQ(kept.summary.CapacityStep, fresh.summary.CapacityStep);
                EXPECT_EQ(kept.summary.CapacityCode, fresh.summary.CapacityCode);
                EXPECT_EQ(kept.summary.FirstHingeStep, fresh.summary.FirstHingeStep);
                EXPECT_FALSE(kept.st2.isEmpty());
                EXPECT_TRUE(kept.st2 == fresh.st2) << "the .st2 files differ";
                EXPECT_EQ(kept.stats.nUpdated, fresh.stats.nUpdated);
                EXPECT_EQ(kept.stats.nFellBack, fresh.stats.nFellBack);
                if (path == TPlasFactorPath::Update) {
                    // Only the steps factorised in full assembled a store.
                    EXPECT_GT(kept.stats.nUpdated, 0);
                    EXPECT_EQ(kept.stats.nStored, kept.stats.nFactors - kept.stats.nUpdated);
                    if (variant == Mechanism) {
                        EXPECT_GE(kept.stats.nFellBack, 1);
                    }
                }
                if (variant == ShearAndAxial) {
                    // Both kinds of state were reached before the end.
                    bool shear = false, axial = false;
                    for (const TPlasMemberStep& m : kept.steps.back().Members)
                        shear = shear || m.I[2] > 0, axial = axial || m.I[3] > 0 || m.I[4] > 0;
                    EXPECT_TRUE(shear);
                    EXPECT_TRUE(axial);
                }
            }
        }
    }
}

// Frames side by side under shared level equations: the writers number
// them frame after frame, so every later frame's columns reach back to the
// level equations of the first; the internal order keeps the profile to
// the frames' own bands plus the shared equations.
TEST_F(PlasFactorPathTest, FramesSideBySideKeepTheirBandsInTheInternalOrder) {
    TPlasBuilding one;
    one.nx = 3, one.nf = 6;
    TPlasBuilding many = one;
    many.Frames = 8;
    const TPathRun single = Run<TStrPlas2D>(one.Plane(), {TPlasFactorPath::Skyline, 0, ""});
    const TPathRun wide = Run<TStrPlas2D>(many.Plane(), {TPlasFactorPath::Skyline, 0, ""});
    EXPECT_LT(wide.stats.nProfile, wide.stats.nProfileWriters / 2);
    EXPECT_LT(wide.stats.nProfile, 2 * many.Frames * single.stats.nProfile);
}

// The solver alone on a small frame, one assembly after another, the update
// path beside the skyline in internal order: node 1 fixed, nodes 2 and 3 in
// a chain, node 4 sharing the two translations of node 2 (as the floor
// equations of a rigid floor), so that member 4 holds equations 1 and 2
// twice.  Every member is a spring on all six degrees of freedom.
class PlasUpdateSolverTest : public ::testing::Test {
protected:
    static constexpr int kMembers = 4;

    void SetUp() override {
        md.maxj = 4, md.maxm = kMembers, md.nEqu = 16;
        md.ndsp.assign(6 * 5, 0);
        for (int e = 0; e < 6; ++e)
            md.ndsp[std::size_t(6 * 2 + e)] = 1 + e, md.ndsp[std::size_t(6 * 3 + e)] = 7 + e;
        const int node4[6] = {1, 2, 13, 14, 15, 16};
        for (int e = 0; e < 6; ++e) md.ndsp[std::size_t(6 * 4 + e)] = node4[e];
        md.noda = {0, 1, 2, 3, 2};
        md.nodb = {0, 2, 3, 4, 4};
        md.nodc.assign(kMembers + 1, 0), md.nodd.assign(kMembers + 1, 0), md.memid.assign(kMembers + 1, 0);
    }

    void Start(TPlasSolver& s, TPlasFactorPath path) {
        s.refactorEvery = 1 << 30;
        s.fullShare = 0;
        s.Setup(
            md, kMembers, [this](int m, int* d) { return md.ElementDofs(m, d); }, path);
    }

    // Assembles the springs of stiffness k[m] (and a spring on equation 13),
    // factorises, and solves a load on every equation.
    int Step(TPlasSolver& s, const double (&k)[kMembers + 1], double spring, std::vector<double>& x) {
        s.Clear();
        for (int m = 1; m <= kMembers; ++m) {
            double a[6][6], e[12][12];
            for (int r = 0; r < 6; ++r)
                for (int q = 0; q < 6; ++q) a[r][q] = k[m] * ((r == q ? 1.0 : 0.0) + 0.25 / (1 + r + q));
            for (int r = 0; r < 12; ++r)
                for (int q = 0; q < 12; ++q) e[r][q] = ((r < 6) == (q < 6) ? 1.0 : -1.0) * a[r % 6][q % 6];
            s.AddElement(m, &e[0][0], 12);
        }
        s.Diagonal(13) += spring;
        const int rc = s.Factor();
        x.assign(17, 0.0);
        for (int e = 1; e <= 16; ++e) x[std::size_t(e)] = 1.0 + 0.1 * e;
        if (rc == 0) s.Solve(x.data());
        return rc;
    }

    TStr3DModel md;
};

// Changes of every kind, on the update path and by full factorisations: a
// softening and a stiffening together, the member with a repeated equation,
// a diagonal change no changed member accounts for, a member released to
// nothing (a mechanism), the steps after the skyline kernel took over, and a
// downdate that leaves the matrix indefinite (the library does not report
// it; its negative pivot must hand the matrix to the skyline kernel).
TEST_F(PlasUpdateSolverTest, UpdatesGiveTheCodesAndSolutionsOfFullFactorisations) {
    if (!TStr3DCholmod::Available()) GTEST_SKIP() << "no sparse library";
    struct TStepCase {
        const char* what;
        double k[kMembers + 1];
        double spring;
        int code;
    };
    const TStepCase steps[] = {
        {"first assembly", {0, 1000, 800, 600, 500}, 0, 0},
        {"one member softer", {0, 1000, 400, 600, 500}, 0, 0},
        {"one stiffer, one softer", {0, 2000, 400, 300, 500}, 0, 0},
        {"the member holding equations twice", {0, 2000, 400, 300, 50}, 0, 0},
        {"a diagonal of its own", {0, 2000, 400, 300, 50}, 70, 0},
        {"released to nothing: a mechanism", {0, 0, 400, 300, 50}, 70, 1},
        {"stiff again after the skyline kernel", {0, 1500, 400, 300, 50}, 70, 0},
        {"updated after the full factorisation", {0, 1500, 200, 300, 50}, 70, 0},
        // Indefinite, but no pivot is small: the kernel's rule solves it.
        {"a negative stiffness: indefinite", {0, 1500, -5000, 300, 50}, 70, 0},
        {"sound again", {0, 1500, 200, 250, 50}, 70, 0},
        {"and updated", {0, 1500, 150, 250, 40}, 70, 0},
    };
    TPlasSolver full, upd;
    Start(full, TPlasFactorPath::Skyline);
    Start(upd, TPlasFactorPath::Update);
    std::vector<double> xf, xu;
    for (const TStepCase& c : steps) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Step(full, c.k, c.spring, xf), c.code);
        ASSERT_EQ(Step(upd, c.k, c.spring, xu), c.code);
        double top = 0;
        for (double v : xf) top = std::max(top, std::fabs(v));
        for (int e = 1; e <= 16; ++e) EXPECT_NEAR(xu[std::size_t(e)], xf[std::size_t(e)], 1e-9 * top) << e;
    }
    EXPECT_GE(upd.Stats.nUpdated, 4);
    EXPECT_GE(upd.Stats.nFellBack, 2);
}

} // namespace
