// The two factorisation paths of the frame solver, the skyline kernel and
// the sparse library, against each other: the same result files on
// generated buildings, and the same codes and repairs where a pivot falls
// below the kernel's limit. With KV_STR3D_FACTOR=skyline in the environment
// every solver test of this program runs on the skyline path alone (the
// build's default is the sparse one where the library is built in).
#include "FrameBuilder.h"
#include "stress/Str3DBuilding.h"
#include "stress/Str3DExchange.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <gtest/gtest.h>
#include <string_view>

#ifdef KV_HAVE_CHOLMOD
#include <SuiteSparse_config.h>
#endif

using namespace frametest;

namespace {

const bool kSkylineByEnvironment = [] {
    const char* v = std::getenv("KV_STR3D_FACTOR");
    if (v != nullptr && std::string_view(v) == "skyline") {
        TStr3D::SetDefaultFactorPath(TStr3DFactorPath::Skyline);
        return true;
    }
    return false;
}();

// Largest magnitude of the member slots and of the node displacements.
void Scales(const TStr3DResult& r, double& members, double& nodes) {
    members = nodes = 0;
    for (const auto& m : r.Members) {
        for (double v : m.A) members = std::max(members, std::fabs(v));
        for (double v : m.B) members = std::max(members, std::fabs(v));
    }
    for (const auto& n : r.Nodes)
        for (double v : n) nodes = std::max(nodes, std::fabs(v));
}

// Every slot of b within 1e-9 of a's largest value of the same kind.
void ExpectSameResults(const std::string& pathA, const std::string& pathB, int members) {
    TStr3DResult a, b;
    ASSERT_TRUE(a.Read(pathA, members)) << pathA;
    ASSERT_TRUE(b.Read(pathB, members)) << pathB;
    double sm, sn;
    Scales(a, sm, sn);
    ASSERT_GT(sm, 0.0);
    ASSERT_GT(sn, 0.0);
    for (int m = 0; m < members; ++m)
        for (int k = 0; k < 14; ++k) {
            ASSERT_NEAR(a.Members[m].A[k], b.Members[m].A[k], 1e-9 * sm) << "member " << m + 1 << " A" << k;
            ASSERT_NEAR(a.Members[m].B[k], b.Members[m].B[k], 1e-9 * sm) << "member " << m + 1 << " B" << k;
        }
    ASSERT_EQ(a.Nodes.size(), b.Nodes.size());
    for (std::size_t j = 0; j < a.Nodes.size(); ++j)
        for (int k = 0; k < 6; ++k) ASSERT_NEAR(a.Nodes[j][k], b.Nodes[j][k], 1e-9 * sn) << "node " << j + 1;
}

struct BuildingCase {
    int nx, ny, nf;
    bool rigid;
};

class FactorPaths : public ::testing::TestWithParam<BuildingCase> {};

} // namespace

TEST(Str3DFactorPath, DefaultIsTheSparseLibraryWhereBuilt) {
    if (kSkylineByEnvironment)
        EXPECT_EQ(TStr3D::DefaultFactorPath(), TStr3DFactorPath::Skyline);
    else
        EXPECT_EQ(TStr3D::DefaultFactorPath(),
                  TStr3DCholmod::Available() ? TStr3DFactorPath::Sparse : TStr3DFactorPath::Skyline);
}

// A regular building solved on both paths: the same member and node results
// of all three cases; the sparse factor holds fewer entries than the profile.
TEST_P(FactorPaths, GiveTheSameResultFiles) {
    if (!TStr3DCholmod::Available()) GTEST_SKIP() << "no sparse library in this build";
    const BuildingCase c = GetParam();
    TStr3DBuilding building;
    building.nx = c.nx, building.ny = c.ny, building.nf = c.nf;
    building.bRigidFloor = c.rigid;
    const TStr3DInput in = building.Build();
    TFrameBuilder sky, sparse;
    ASSERT_TRUE(in.Write(sky.Work));
    ASSERT_TRUE(in.Write(sparse.Work));
    sky.Solver.nFactorPath = TStr3DFactorPath::Skyline;
    sparse.Solver.nFactorPath = TStr3DFactorPath::Sparse;
    ASSERT_EQ(sky.Solver.StrMain(sky.Work), 3) << sky.Solver.strError;
    ASSERT_EQ(sparse.Solver.StrMain(sparse.Work), 3) << sparse.Solver.strError;
    EXPECT_FALSE(sky.Solver.Stats.bSparse);
    EXPECT_TRUE(sparse.Solver.Stats.bSparse);
    EXPECT_FALSE(sparse.Solver.Stats.bFellBack);
    EXPECT_EQ(sparse.Solver.Stats.nEquations, sky.Solver.Stats.nEquations);
    if (c.nx * c.ny * c.nf >= 100) {
        EXPECT_LT(sparse.Solver.Stats.nFactorEntries, sky.Solver.Stats.nProfile);
    }
    // Without rigid floors the generator puts only the long-term case's
    // loads on the frame; a case without loads writes no file on either path.
    const int members = static_cast<int>(in.Members.size());
    for (int k = 0; k < (c.rigid ? 3 : 1); ++k)
        ExpectSameResults(sky.Path(std::to_string(3001 + k)), sparse.Path(std::to_string(3001 + k)), members);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(FileExists(sky.Path(std::to_string(3001 + k))), FileExists(sparse.Path(std::to_string(3001 + k))));
}

INSTANTIATE_TEST_SUITE_P(Str3D, FactorPaths,
                         ::testing::Values(BuildingCase{1, 1, 1, true}, BuildingCase{3, 2, 2, true},
                                           BuildingCase{6, 5, 4, true}, BuildingCase{5, 4, 3, false},
                                           BuildingCase{12, 3, 3, true}));

// Reruns of one solver (the stage's snow, wind and mat-foundation reruns):
// the very same matrix keeps its whole factor, a matrix of the same pattern
// its order and symbolic analysis; the result files are those of a fresh
// run. A frame of another pattern gets a new analysis.
TEST(Str3DFactorPath, RerunsKeepTheFactorOrTheAnalysis) {
    if (!TStr3DCholmod::Available()) GTEST_SKIP() << "no sparse library in this build";
    TStr3DBuilding building;
    building.nx = 4, building.ny = 3, building.nf = 3;
    TFrameBuilder f, fresh;
    f.Solver.nFactorPath = fresh.Solver.nFactorPath = TStr3DFactorPath::Sparse;
    auto bytes = [](const TFrameBuilder& b, int k) {
        std::ifstream in(b.Path(std::to_string(3001 + k)), std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in), {});
    };
    ASSERT_TRUE(building.Write(f.Work));
    ASSERT_EQ(f.Solver.StrMain(f.Work), 3);
    EXPECT_FALSE(f.Solver.Stats.bReusedAnalysis);
    std::vector<std::vector<char>> first;
    for (int k = 0; k < 3; ++k) first.push_back(bytes(f, k));
    ASSERT_EQ(f.Solver.StrMain(f.Work), 3);
    EXPECT_TRUE(f.Solver.Stats.bReusedFactor);
    EXPECT_TRUE(f.Solver.Stats.bSparse);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(bytes(f, k), first[static_cast<std::size_t>(k)]) << k;

    // Stiffer columns: the same pattern, another matrix.
    TStr3DInput in = building.Build();
    for (auto& m : in.Members) m.E *= 1.5;
    ASSERT_TRUE(in.Write(f.Work));
    ASSERT_TRUE(in.Write(fresh.Work));
    ASSERT_EQ(f.Solver.StrMain(f.Work), 3);
    EXPECT_TRUE(f.Solver.Stats.bReusedAnalysis);
    EXPECT_FALSE(f.Solver.Stats.bReusedFactor);
    ASSERT_EQ(fresh.Solver.StrMain(fresh.Work), 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NE(bytes(f, k), first[static_cast<std::size_t>(k)]) << k;
        EXPECT_EQ(bytes(f, k), bytes(fresh, k)) << k;
    }

    building.nf = 2;
    ASSERT_TRUE(building.Write(f.Work));
    ASSERT_EQ(f.Solver.StrMain(f.Work), 3);
    EXPECT_FALSE(f.Solver.Stats.bReusedAnalysis);
    EXPECT_FALSE(f.Solver.Stats.bReusedFactor);
}

// Factors too large for malloc live in mappings of their own, and a freed
// mapping is handed to the next factorisation. The second solver of the
// same building gets the first one's memory back, with the first factor
// still in it, and must write the very same files; a building of another
// size takes a kept mapping of a somewhat larger one. Every run agrees with
// the skyline kernel.
TEST(Str3DFactorPath, FactorsInKeptMappingsGiveTheSameResults) {
    if (!TStr3DCholmod::Available()) GTEST_SKIP() << "no sparse library in this build";
    auto bytes = [](const TFrameBuilder& b, int k) {
        std::ifstream in(b.Path(std::to_string(3001 + k)), std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in), {});
    };
    std::vector<std::vector<char>> previous;
    std::array<int, 3> previousSize{};
    auto sky = std::make_unique<TFrameBuilder>();
    for (const auto& size : {std::array{14, 14, 8}, std::array{14, 14, 8}, std::array{14, 13, 8}}) {
        TStr3DBuilding building;
        building.nx = size[0], building.ny = size[1], building.nf = size[2];
        const TStr3DInput in = building.Build();
        const bool again = size == previousSize;
        if (!again) {
            sky = std::make_unique<TFrameBuilder>();
            sky->Solver.nFactorPath = TStr3DFactorPath::Skyline;
            ASSERT_TRUE(in.Write(sky->Work));
            ASSERT_EQ(sky->Solver.StrMain(sky->Work), 3) << sky->Solver.strError;
        }
        TFrameBuilder sparse;
        sparse.Solver.nFactorPath = TStr3DFactorPath::Sparse;
        ASSERT_TRUE(in.Write(sparse.Work));
        ASSERT_EQ(sparse.Solver.StrMain(sparse.Work), 3) << sparse.Solver.strError;
        ASSERT_TRUE(sparse.Solver.Stats.bSparse);
        // Large enough for the factor to be mapped on its own (4 MB).
        EXPECT_GT(sparse.Solver.Stats.nFactorEntries * 8, int64_t(4) << 20);
        const int members = static_cast<int>(in.Members.size());
        std::vector<std::vector<char>> files;
        for (int k = 0; k < 3; ++k) {
            ExpectSameResults(sky->Path(std::to_string(3001 + k)), sparse.Path(std::to_string(3001 + k)),
                              members);
            files.push_back(bytes(sparse, k));
        }
        if (again) {
            EXPECT_EQ(files, previous);
        }
        previous = files;
        previousSize = size;
    }
}

// Giving the kept memory back between two runs of one solver (a stage's
// rerun solves with the factor it keeps) leaves that factor whole: only
// freed mappings go back, and the rerun writes the very same files.
TEST(Str3DFactorPath, ReleasingKeptMemoryKeepsTheLiveFactor) {
    if (!TStr3DCholmod::Available()) GTEST_SKIP() << "no sparse library in this build";
    auto bytes = [](const TFrameBuilder& b, int k) {
        std::ifstream in(b.Path(std::to_string(3001 + k)), std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in), {});
    };
    TStr3DBuilding building;
    building.nx = 14, building.ny = 14, building.nf = 8;
    const TStr3DInput in = building.Build();
    {
        // A solver before it leaves its freed factor mapping kept.
        TFrameBuilder first;
        first.Solver.nFactorPath = TStr3DFactorPath::Sparse;
        ASSERT_TRUE(in.Write(first.Work));
        ASSERT_EQ(first.Solver.StrMain(first.Work), 3) << first.Solver.strError;
    }
    TFrameBuilder f;
    f.Solver.nFactorPath = TStr3DFactorPath::Sparse;
    ASSERT_TRUE(in.Write(f.Work));
    ASSERT_EQ(f.Solver.StrMain(f.Work), 3) << f.Solver.strError;
    ASSERT_TRUE(f.Solver.Stats.bSparse);
    ASSERT_GT(f.Solver.Stats.nFactorEntries * 8, int64_t(4) << 20);
    std::vector<std::vector<char>> before;
    for (int k = 0; k < 3; ++k) before.push_back(bytes(f, k));
    Str3DReleaseKeptMemory();
    ASSERT_EQ(f.Solver.StrMain(f.Work), 3) << f.Solver.strError;
    EXPECT_TRUE(f.Solver.Stats.bReusedFactor);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(bytes(f, k), before[static_cast<std::size_t>(k)]) << k;
}

// Pinned columns under a girder: every diagonal is positive, the frame
// sways freely. The library cannot factorise it, the skyline kernel finds
// the translation that loses its stiffness: -3 on both paths.
TEST(Str3DFactorPath, MechanismIsUnstableOnEveryPath) {
    for (const TStr3DFactorPath path : {TStr3DFactorPath::Skyline, TStr3DFactorPath::Sparse}) {
        TFrameBuilder f;
        f.Solver.nFactorPath = path;
        const int a = f.Node(0, 0, 0, 0), b = f.Node(600, 0, 0, 0);
        const int c = f.Node(0, 0, 350, UX | UZ | RY), d = f.Node(600, 0, 350, UX | UZ | RY);
        for (auto [i, j] : {std::pair{a, c}, std::pair{b, d}}) f.Member(i, j, TSection{}).BendZCode = {1, 1};
        f.Member(c, d, TSection{});
        f.Load(0, c, 0, 5.0);
        EXPECT_EQ(f.Run(), -3);
        EXPECT_FALSE(FileExists(f.Path("3001")));
        EXPECT_FALSE(f.Solver.Stats.bSparse);
        if (path == TStr3DFactorPath::Sparse && TStr3DCholmod::Available()) {
            EXPECT_TRUE(f.Solver.Stats.bFellBack);
        }
    }
}

// Two nodes that may only turn about X, joined by one member's torsion: both
// diagonals are positive, the second pivot vanishes in the elimination. It
// is a rotation, so the kernel sets it to 1 and the run goes on; the sparse
// path hands the matrix to the kernel and writes the same results.
TEST(Str3DFactorPath, VanishingRotationPivotIsRepairedOnEveryPath) {
    std::vector<double> twist;
    for (const TStr3DFactorPath path : {TStr3DFactorPath::Skyline, TStr3DFactorPath::Sparse}) {
        TFrameBuilder f;
        f.Solver.nFactorPath = path;
        const int base = f.Node(0, 0, 0, 0);
        const int top = f.Node(0, 0, 300, UX | UY);
        f.Member(base, top, TSection{});
        const int c = f.Node(0, 0, 600, RX), d = f.Node(600, 0, 600, RX);
        f.Member(c, d, TSection{});
        f.Load(0, top, 0, 5.0);
        f.Load(0, c, 3, 100.0);
        ASSERT_EQ(f.Run(), 1) << f.Solver.strError;
        ASSERT_TRUE(f.Solved(0));
        EXPECT_FALSE(f.Solver.Stats.bSparse);
        if (path == TStr3DFactorPath::Sparse && TStr3DCholmod::Available()) {
            EXPECT_TRUE(f.Solver.Stats.bFellBack);
        }
        twist.push_back(f.U(0, c, 3));
        twist.push_back(f.U(0, d, 3));
        twist.push_back(f.U(0, top, 0));
    }
    for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(twist[k], twist[3 + k]) << k;
    EXPECT_NE(twist[0], 0.0);
}

// A node that may only move along X, held by a spring alone, beside a
// column: its equation stands apart with the spring's stiffness as its
// eigenvalue, the smallest of the matrix. Every pivot of the library passes
// its limit; the smallest-eigenvalue estimate decides: a spring softer than
// 0.01 goes to the skyline kernel, a stiffer one stays, and the estimate
// found it from above.
TEST(Str3DFactorPath, SoftSpringIsFoundByTheEigenvalueEstimate) {
    if (!TStr3DCholmod::Available()) GTEST_SKIP() << "no sparse library in this build";
    for (const double k : {0.005, 0.05}) {
        SCOPED_TRACE(k);
        TFrameBuilder f;
        f.Solver.nFactorPath = TStr3DFactorPath::Sparse;
        const int base = f.Node(0, 0, 0, 0), top = f.Node(0, 0, 300);
        f.Member(base, top, TSection{});
        const int held = f.Node(600, 0, 300, UX);
        f.Spring(held, 0, k);
        f.Load(0, top, 0, 5.0);
        f.Load(0, held, 0, 0.001);
        ASSERT_EQ(f.Run(), 1) << f.Solver.strError;
        ASSERT_TRUE(f.Solved(0));
        EXPECT_NEAR(f.U(0, held, 0), 0.001 / k, 1e-9 / k);
        if (k < 0.01) {
            EXPECT_TRUE(f.Solver.Stats.bFellBack);
            EXPECT_FALSE(f.Solver.Stats.bSparse);
        } else {
            EXPECT_FALSE(f.Solver.Stats.bFellBack);
            EXPECT_TRUE(f.Solver.Stats.bSparse);
            EXPECT_GE(f.Solver.Stats.fEigenEstimate, k * (1 - 1e-9));
            EXPECT_LT(f.Solver.Stats.fEigenEstimate, k * 1.01);
        }
    }
}

namespace {

// A^-1 b for A = lo v v^T + hi w w^T, v and w orthonormal in the plane of
// equations 1 and 2 (tilted by 0.01): the eigenvalues are lo and hi.
void SolveTilted(double lo, double hi, double* b) {
    const double c = 1.0 / std::sqrt(1.0 + 1e-4), s = 0.01 * c;
    const double pv = c * b[1] + s * b[2], pw = -s * b[1] + c * b[2];
    b[1] = c * pv / lo - s * pw / hi;
    b[2] = s * pv / lo + c * pw / hi;
}

} // namespace

TEST(SmallestEigenvalue, EstimateFindsTheSoftModeWhateverTheOrder) {
    // A near mechanism whose small pivot shows in one elimination order only
    // (pivots about 100 and 1 the one way, 1e6 and 1e-4 the other): the
    // estimate sees the small eigenvalue, so the sparse path hands the
    // matrix to the skyline kernel's rules.
    const double est = SmallestEigenvalueEstimate(2, [](double* b) { SolveTilted(1e-4, 1e6, b); });
    EXPECT_NEAR(est, 1e-4, 1e-6);
    EXPECT_LT(est, 0.01);
    // A stiff matrix stays on the library: the estimate is never below the
    // smallest eigenvalue.
    const double stiff = SmallestEigenvalueEstimate(2, [](double* b) { SolveTilted(50.0, 1e6, b); });
    EXPECT_GE(stiff, 50.0 * (1 - 1e-9));
    EXPECT_LT(stiff, 51.0);
}

// The fill-reducing orders the sparse path offers, on a building whose
// factor is large enough to live in mappings of its own: every order
// factorises without falling back and writes the skyline kernel's results.
// The nested-dissection orders allocate and free through their own
// libraries, next to the solver's memory functions.
TEST(Str3DFactorPath, EveryOrderGivesTheSkylineResults) {
    if (!TStr3DCholmod::Available()) GTEST_SKIP() << "no sparse library in this build";
    TStr3DBuilding building;
    building.nx = 12, building.ny = 12, building.nf = 8;
    const TStr3DInput in = building.Build();
    TFrameBuilder sky;
    sky.Solver.nFactorPath = TStr3DFactorPath::Skyline;
    ASSERT_TRUE(in.Write(sky.Work));
    ASSERT_EQ(sky.Solver.StrMain(sky.Work), 3) << sky.Solver.strError;
    const int members = static_cast<int>(in.Members.size());
    using TOrdering = TStr3DCholmod::TOrdering;
    for (const TOrdering order : {TOrdering::Auto, TOrdering::Amd, TOrdering::Metis}) {
        SCOPED_TRACE(static_cast<int>(order));
        TFrameBuilder sparse;
        sparse.Solver.nFactorPath = TStr3DFactorPath::Sparse;
        sparse.Solver.nOrdering = order;
        ASSERT_TRUE(in.Write(sparse.Work));
        ASSERT_EQ(sparse.Solver.StrMain(sparse.Work), 3) << sparse.Solver.strError;
        EXPECT_TRUE(sparse.Solver.Stats.bSparse);
        EXPECT_FALSE(sparse.Solver.Stats.bFellBack);
        for (int k = 0; k < 3; ++k)
            ExpectSameResults(sky.Path(std::to_string(3001 + k)), sparse.Path(std::to_string(3001 + k)),
                              members);
    }
}

// Three load cases on a cantilever, the second case's loads unreadable: the
// run fails with -1 naming that file, the first case keeps its result file
// (the very bytes of a run without the fault) and no later case has one, on
// either path.
TEST(Str3DFactorPath, UnreadableCaseStopsTheRunAfterTheCasesBeforeIt) {
    for (const TStr3DFactorPath path : {TStr3DFactorPath::Skyline, TStr3DFactorPath::Sparse}) {
        SCOPED_TRACE(path == TStr3DFactorPath::Sparse ? "sparse" : "skyline");
        auto build = [path](TFrameBuilder& f) {
            f.Solver.nFactorPath = path;
            const int base = f.Node(0, 0, 0, 0);
            const int top = f.Node(0, 0, 300);
            f.Member(base, top, TSection{});
            for (int lcase = 0; lcase < 3; ++lcase) f.Load(lcase, top, lcase, 5.0 + lcase);
            f.MemberLoad(2, UniformLoad(1, 0.1, 300));
            return f.In.Write(f.Work);
        };
        TFrameBuilder clean, broken;
        ASSERT_TRUE(build(clean));
        ASSERT_EQ(clean.Solver.StrMain(clean.Work), 3) << clean.Solver.strError;
        ASSERT_TRUE(build(broken));
        WriteText(broken.Path("1002"), "1 nan\n");
        for (int k = 0; k < 3; ++k) WriteText(broken.Path(std::to_string(3001 + k)), "stale result");
        EXPECT_EQ(broken.Solver.StrMain(broken.Work), -1);
        EXPECT_NE(broken.Solver.strError.find(broken.Path("1002")), std::string::npos)
            << broken.Solver.strError;
        if (path == TStr3DFactorPath::Sparse && TStr3DCholmod::Available()) {
            EXPECT_TRUE(clean.Solver.Stats.bSparse);
            EXPECT_TRUE(broken.Solver.Stats.bSparse);
        }
        std::ifstream a(clean.Path("3001"), std::ios::binary), b(broken.Path("3001"), std::ios::binary);
        const std::vector<char> want(std::istreambuf_iterator<char>(a), {}),
            got(std::istreambuf_iterator<char>(b), {});
        EXPECT_FALSE(want.empty());
        EXPECT_EQ(got, want);
        EXPECT_FALSE(FileExists(broken.Path("3002")));
        EXPECT_FALSE(FileExists(broken.Path("3003")));
    }
}

// A result file that cannot be written fails the run with -1 naming it,
// and leaves no file of the run's cases behind, on either path.
TEST(Str3DFactorPath, UnwritableResultFailsTheRunAndLeavesNoResults) {
    for (const TStr3DFactorPath path : {TStr3DFactorPath::Skyline, TStr3DFactorPath::Sparse}) {
        SCOPED_TRACE(path == TStr3DFactorPath::Sparse ? "sparse" : "skyline");
        TFrameBuilder f;
        f.Solver.nFactorPath = path;
        const int base = f.Node(0, 0, 0, 0);
        const int top = f.Node(0, 0, 300);
        f.Member(base, top, TSection{});
        for (int lcase = 0; lcase < 3; ++lcase) f.Load(lcase, top, lcase, 5.0 + lcase);
        ASSERT_TRUE(f.In.Write(f.Work));
        // A folder that is not empty takes the name of the second case's file.
        std::filesystem::create_directories(f.Path("3002"));
        WriteText(f.Path("3002") + "/keep", "x");
        EXPECT_EQ(f.Solver.StrMain(f.Work), -1);
        EXPECT_NE(f.Solver.strError.find(f.Path("3002")), std::string::npos) << f.Solver.strError;
        EXPECT_FALSE(FileExists(f.Path("3001")));
        EXPECT_FALSE(FileExists(f.Path("3003")));
    }
}

#ifdef KV_HAVE_CHOLMOD
namespace {

// Fills bytes [0, n) of p with a pattern that depends on the offset and seed.
void Fill(void* p, std::size_t n, unsigned seed) {
    auto* c = static_cast<unsigned char*>(p);
    for (std::size_t k = 0; k < n; ++k) c[k] = static_cast<unsigned char>((k * 131 + seed) % 251);
}

bool Holds(const void* p, std::size_t n, unsigned seed) {
    const auto* c = static_cast<const unsigned char*>(p);
    for (std::size_t k = 0; k < n; ++k)
        if (c[k] != static_cast<unsigned char>((k * 131 + seed) % 251)) return false;
    return true;
}

} // namespace

// The library's memory functions as the solver installs them: a block
// zero-allocated in a freed (and dirtied) large block's memory reads zero,
// and a block moved between malloc's memory and a mapping of its own, or
// between mappings, keeps its contents on the way up and down.
TEST(Str3DFactorMemory, CallocIsZeroAndReallocKeepsTheContents) {
    const TStr3DCholmod installs; // the first instance installs the functions
    const std::size_t mb = std::size_t(1) << 20;
    for (const std::size_t big : {6 * mb, 6 * mb + 8, 4 * mb, 31 * mb}) {
        SCOPED_TRACE(big);
        void* p = SuiteSparse_malloc(big, 1);
        ASSERT_NE(p, nullptr);
        Fill(p, big, 7);
        SuiteSparse_free(p);
        // Somewhat smaller, the same size and a little larger: each may take
        // the memory just freed.
        for (const std::size_t n : {big - big / 8, big, big + mb / 2}) {
            auto* z = static_cast<unsigned char*>(SuiteSparse_calloc(n / 8, 8));
            ASSERT_NE(z, nullptr);
            EXPECT_EQ(std::count(z, z + n / 8 * 8, 0), static_cast<std::ptrdiff_t>(n / 8 * 8)) << n;
            Fill(z, n / 8 * 8, 3);
            SuiteSparse_free(z);
        }
    }

    int ok = 0;
    void* p = SuiteSparse_malloc(mb, 1);
    ASSERT_NE(p, nullptr);
    Fill(p, mb, 11);
    std::size_t size = mb;
    // Up into a mapping, within it, into a larger one, then down into a
    // smaller mapping and back into malloc's memory.
    for (const std::size_t next : {10 * mb, 10 * mb + 4096, 24 * mb, 5 * mb, mb / 2, mb / 4 + 3}) {
        SCOPED_TRACE(next);
        void* q = SuiteSparse_realloc(next, size, 1, p, &ok);
        ASSERT_TRUE(ok);
        ASSERT_NE(q, nullptr);
        const std::size_t kept = std::min(size, next);
        EXPECT_TRUE(Holds(q, kept, 11));
        Fill(q, next, 11);
        p = q;
        size = next;
    }
    SuiteSparse_free(p);
}
#endif

namespace {

// The pattern of a generated building with values of a diagonally dominant
// matrix (symmetric positive definite), equation j's diagonal the largest.
void DominantMatrix(TStr3DSparse& a, TStr3DModel& model) {
    TStr3DBuilding building;
    building.nx = 6, building.ny = 5, building.nf = 4;
    TFrameBuilder f;
    ASSERT_TRUE(building.Build().Write(f.Work));
    const TStr3DFileSource src(f.Work);
    std::string err;
    ASSERT_GT(Str3DReadControl(src, model, err), 0) << err;
    ASSERT_GT(Str3DReadFrame(src, model, err), 0) << err;
    a.Build(model);
    const int n = a.Size();
    ASSERT_GT(n, 100);
    std::vector<double> rowSum(static_cast<std::size_t>(n) + 1, 0.0);
    uint32_t seed = 7u;
    const int32_t* cp = a.ColumnPointers();
    const int32_t* ri = a.Rows();
    double* v = a.Values();
    for (int j = 0; j < n; ++j)
        for (int32_t k = cp[j]; k < cp[j + 1] - 1; ++k) { // the diagonal is last
            seed = seed * 1664525u + 1013904223u;
            v[k] = (seed >> 8) * (2.0 / 16777216.0) - 1.0;
            rowSum[ri[k] + 1] += std::fabs(v[k]);
            rowSum[j + 1] += std::fabs(v[k]);
        }
    for (int j = 1; j <= n; ++j) a.Diagonal(j) = 1.0 + rowSum[j] + j % 7;
}

} // namespace

// The order over groups of equations (the sparse path groups a node's
// equations): any grouping is a valid order and gives the library's solution
// over its own AMD order, to rounding; groups that do not fit the matrix
// (too few, or a group without equations) leave the order to the library.
TEST(Str3DSparseOrder, GroupedOrdersGiveTheLibrarySolution) {
    if (!TStr3DCholmod::Available()) GTEST_SKIP() << "no sparse library in this build";
    TStr3DSparse a;
    TStr3DModel model;
    DominantMatrix(a, model);
    const int n = a.Size();
    std::vector<double> rhs(static_cast<std::size_t>(n) + 1, 0.0);
    uint32_t seed = 99u;
    for (int i = 1; i <= n; ++i) {
        seed = seed * 1664525u + 1013904223u;
        rhs[static_cast<std::size_t>(i)] = (seed >> 8) * (2.0 / 16777216.0) - 1.0;
    }
    TStr3DCholmod reference;
    ASSERT_EQ(reference.Factor(a), TStr3DCholmod::TResult::Ok);
    std::vector<double> expected = rhs;
    reference.Solve(expected.data());

    std::vector<int32_t> byThree(static_cast<std::size_t>(n)), reversed(static_cast<std::size_t>(n)),
        gap(static_cast<std::size_t>(n));
    for (int e = 0; e < n; ++e) byThree[e] = e / 3, reversed[e] = (n - 1 - e) / 2, gap[e] = e == 0 ? 2 : e;
    // One group for all: a group graph without edges.
    const std::vector<std::vector<int32_t>> groupings{byThree, reversed, std::vector<int32_t>(3, 0), gap,
                                                      std::vector<int32_t>(static_cast<std::size_t>(n), 0)};
    for (std::size_t g = 0; g < groupings.size(); ++g) {
        SCOPED_TRACE(g);
        TStr3DCholmod chol;
        chol.EquationGroups = groupings[g];
        ASSERT_EQ(chol.Factor(a), TStr3DCholmod::TResult::Ok);
        EXPECT_FALSE(chol.bReusedAnalysis);
        std::vector<double> x = rhs;
        chol.Solve(x.data());
        EXPECT_EQ(x[0], 0.0);
        double top = 0.0, diff = 0.0;
        for (int i = 1; i <= n; ++i) {
            top = std::max(top, std::fabs(expected[static_cast<std::size_t>(i)]));
            diff = std::max(diff, std::fabs(x[static_cast<std::size_t>(i)] - expected[static_cast<std::size_t>(i)]));
        }
        EXPECT_GT(top, 0.0);
        EXPECT_LE(diff, 1e-12 * top);
    }
}

// On a building with rigid floors the grouped order of the solver (a
// node's equations together, a floor's master equations together) gives a
// factor of about the library's own fill.
TEST(Str3DSparseOrder, NodeGroupsKeepTheFill) {
    if (!TStr3DCholmod::Available()) GTEST_SKIP() << "no sparse library in this build";
    TStr3DBuilding building;
    building.nx = 8, building.ny = 8, building.nf = 10;
    const TStr3DInput in = building.Build();
    TFrameBuilder f;
    ASSERT_TRUE(in.Write(f.Work));
    f.Solver.nFactorPath = TStr3DFactorPath::Sparse;
    ASSERT_EQ(f.Solver.StrMain(f.Work), 3) << f.Solver.strError;
    ASSERT_TRUE(f.Solver.Stats.bSparse);

    TStr3DSparse a;
    TStr3DModel model;
    const TStr3DFileSource src(f.Work);
    std::string err;
    ASSERT_GT(Str3DReadControl(src, model, err), 0) << err;
    ASSERT_GT(Str3DReadFrame(src, model, err), 0) << err;
    a.Build(model);
    for (int j = 1; j <= a.Size(); ++j) a.Diagonal(j) = 1.0;
    TStr3DCholmod own;
    ASSERT_EQ(own.Factor(a), TStr3DCholmod::TResult::Ok);
    const double grouped = static_cast<double>(f.Solver.Stats.nFactorEntries);
    EXPECT_LE(grouped, 1.05 * static_cast<double>(own.nFactorEntries));
}

// Groups that keep the equations in their own numbering (two groups, the
// first half and the second) order the matrix almost as numbered, with far
// more fill than the library's order; the analysis kept for a refactor of
// the same pattern belongs to the groups it was made for, so other groups
// (or none) take a new one, and a rerun gives what a fresh solver gives.
TEST(Str3DSparseOrder, OtherGroupsTakeANewAnalysis) {
    if (!TStr3DCholmod::Available()) GTEST_SKIP() << "no sparse library in this build";
    TStr3DSparse a;
    TStr3DModel model;
    DominantMatrix(a, model);
    const int n = a.Size();
    TStr3DCholmod fresh;
    ASSERT_EQ(fresh.Factor(a), TStr3DCholmod::TResult::Ok);
    std::vector<int32_t> halves(static_cast<std::size_t>(n));
    for (int e = 0; e < n; ++e) halves[e] = e < n / 2 ? 0 : 1;

    TStr3DCholmod chol;
    chol.EquationGroups = halves;
    ASSERT_EQ(chol.Factor(a), TStr3DCholmod::TResult::Ok);
    const int64_t numbered = chol.nFactorEntries;
    EXPECT_GT(numbered, fresh.nFactorEntries + fresh.nFactorEntries / 4);
    // The same groups keep the analysis (and, for the same values, the factor).
    ASSERT_EQ(chol.Factor(a), TStr3DCholmod::TResult::Ok);
    EXPECT_TRUE(chol.bReusedAnalysis);
    EXPECT_EQ(chol.nFactorEntries, numbered);
    for (const bool same : {false, true}) {
        SCOPED_TRACE(same);
        if (!same) a.Diagonal(1) += 1.0;
        chol.EquationGroups.clear();
        ASSERT_EQ(chol.Factor(a), TStr3DCholmod::TResult::Ok);
        EXPECT_FALSE(chol.bReusedAnalysis);
        TStr3DCholmod other;
        ASSERT_EQ(other.Factor(a), TStr3DCholmod::TResult::Ok);
        EXPECT_EQ(chol.nFactorEntries, other.nFactorEntries);
        chol.EquationGroups = halves;
        ASSERT_EQ(chol.Factor(a), TStr3DCholmod::TResult::Ok);
        EXPECT_FALSE(chol.bReusedAnalysis);
        EXPECT_EQ(chol.nFactorEntries, numbered);
    }
}
