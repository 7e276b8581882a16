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
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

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

} // namespace
