// The push-over engines on the largest buildings: the spatial engine on a
// building of 16 x 16 spans and 50 floors (methods 1 and 2), the plane
// engine on one frame of 50 spans x 50 storeys and on the 17 X frames of
// the 16 x 16 x 50 building side by side.  The input is generated
// (ultimate/PlasBuilding.h), written as the model writers write it and read
// by the engine as any case; the time is that of the whole StrMain.
//
// A long run prints a progress line every 100 steps on stderr: the steps,
// the seconds so far and the per-step means so far, so that a run stopped
// by hand still shows where its time goes.
//
// Arguments: nx, ny (spatial; frames for the plane runs), nf, method
// (spatial 1 or 2; 0 = plane), path (0 writers' skyline, 1 internal
// skyline, 2 sparse library, 3 the library's factor updated by the changed
// members), and every how many steps the sparse path also factorises the
// same matrix by the skyline kernel, or the update path by the sparse
// path's full factorisation, for comparison (0 none).
#include "BenchSupport.h"
#include "ultimate/PlasBuilding.h"
#include "ultimate/StrPlas2D.h"
#include "ultimate/StrPlas3D.h"

#include <QDir>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <sys/resource.h>

namespace {

double PeakMB() {
    long kb = 0;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) break;
        std::fclose(f);
    }
    return kb / 1024.0;
}

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + 1e-6 * double(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

template <class Engine>
void Report(benchmark::State& state, const Engine& e, const QString& base, double wall, double cpu) {
    const TPlasSolverStats& s = e.Solver.Stats;
    const double steps = std::max(1, e.Summary.LastStep);
    const double passes = std::max(1, s.nFactors);
    auto& c = state.counters;
    c["equations"] = double(s.nEquations);
    c["members"] = e.maxm;
    c["factor_entries"] = double(s.nFactorEntries);
    c["profile"] = double(s.nProfile);
    c["profile_writers"] = double(s.nProfileWriters);
    c["steps"] = e.Summary.LastStep;
    c["last_code"] = e.Summary.LastCode;
    c["capacity_step"] = e.Summary.CapacityStep;
    c["capacity_code"] = e.Summary.CapacityCode;
    c["fell_back"] = s.nFellBack;
    c["factors"] = s.nFactors;
    c["setup_ms"] = 1e3 * s.tSetup;
    c["assembly_ms"] = 1e3 * (e.Times.tAssembly) / passes;
    c["factor_ms"] = 1e3 * s.tFactor / passes;
    // The update path: its updated steps and its full factorisations apart.
    const int full = s.nFactors - s.nUpdated;
    c["updated"] = s.nUpdated;
    c["update_ms"] = s.nUpdated > 0 ? 1e3 * s.tUpdate / s.nUpdated : -1;
    c["update_columns"] = s.nUpdated > 0 ? double(s.nUpdateColumns) / s.nUpdated : -1;
    c["full_factor_ms"] = full > 0 ? 1e3 * (s.tFactor - s.tUpdate) / full : -1;
    c["downdate_failed"] = s.nDowndateFailed;
    // The update path: the stores assembled from its kept elements (full
    // factorisations, fallbacks and compared steps).
    c["stored"] = s.nStored;
    c["store_ms"] = s.nStored > 0 ? 1e3 * s.tStore / s.nStored : -1;
    c["update_drift"] = s.updateDrift;
    c["solve_ms"] = 1e3 * s.tSolve / passes;
    c["events_ms"] = 1e3 * e.Times.tEvents / steps;
    c["st2_write_ms"] = 1e3 * e.Times.tWrite / steps;
    c["compared"] = s.nCompared;
    c["factor_own_ms"] = s.nCompared > 0 ? 1e3 * s.tCompare / s.nCompared : -1;
    c["factor_sparse_ms"] = s.nCompared > 0 ? 1e3 * s.tCompareSparse / s.nCompared : -1;
    c["st2_MB"] = QFileInfo(PlasFileName(base, TPlasFile::St2)).size() / 1048576.0;
    c["total_s"] = wall;
    c["total_cpu_s"] = cpu;
    c["peak_MB"] = PeakMB();
}

template <class Engine> void Progress(const Engine& e, int step, std::chrono::steady_clock::time_point t0) {
    if (step % 100 != 0) return;
    const TPlasSolverStats& s = e.Solver.Stats;
    const double passes = std::max(1, s.nFactors);
    std::fprintf(stderr,
                 "step %d: %.1f s; per step ms: assembly %.1f, factor %.1f (update %.1f in %d steps, "
                 "full %.1f), solve %.1f, events %.1f, st2 write %.1f; fell back %d\n",
                 step, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(),
                 1e3 * e.Times.tAssembly / passes, 1e3 * s.tFactor / passes,
                 s.nUpdated > 0 ? 1e3 * s.tUpdate / s.nUpdated : -1.0, s.nUpdated,
                 s.nFactors > s.nUpdated ? 1e3 * (s.tFactor - s.tUpdate) / (s.nFactors - s.nUpdated) : -1.0,
                 1e3 * s.tSolve / passes, 1e3 * e.Times.tEvents / step, 1e3 * e.Times.tWrite / step,
                 s.nFellBack);
}

TPlasFactorPath PathOf(int64_t p) {
    return p == 0   ? TPlasFactorPath::Writers
           : p == 1 ? TPlasFactorPath::Skyline
           : p == 2 ? TPlasFactorPath::Sparse
                    : TPlasFactorPath::Update;
}

void BM_Pushover(benchmark::State& state) {
    static int run = 0;
    const QString dir = QDir(kvtest::TempRoot()).filePath(QStringLiteral("pushover%1").arg(++run));
    QDir().mkpath(dir);
    const QString base = dir + QStringLiteral("/KVE7x+");
    TPlasBuilding b;
    const int method = int(state.range(3));
    b.nf = int(state.range(2));
    if (method == 0) {
        b.nx = int(state.range(0));
        b.Frames = int(state.range(1));
        if (!b.WritePlane(base).Ok()) state.SkipWithError("plane input not written");
    } else {
        b.nx = int(state.range(0));
        b.ny = int(state.range(1));
        b.Method = method;
        if (!b.WriteSpatial(base).Ok()) state.SkipWithError("spatial input not written");
    }
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = CpuSeconds();
        // The plane and the spatial engine run alike.
        auto run = [&](auto& e) {
            e.FactorPath = PathOf(state.range(4));
            e.Solver.compareEvery = int(state.range(5));
            int step = 0;
            e.OnStep = [&](const TPlasStep&) { Progress(e, ++step, t0); };
            e.StrMain(base);
            Report(state, e, base,
                   std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(),
                   CpuSeconds() - c0);
        };
        if (method == 0) {
            TStrPlas2D e;
            run(e);
        } else {
            TStrPlas3D e;
            run(e);
        }
    }
}

} // namespace

BENCHMARK(BM_Pushover)
    ->ArgNames({"nx", "ny", "nf", "method", "path", "compare"})
    // Small buildings: every path.
    ->Args({3, 3, 4, 2, 0, 0})
    ->Args({3, 3, 4, 2, 1, 0})
    ->Args({3, 3, 4, 2, 2, 1})
    ->Args({3, 3, 4, 2, 3, 1})
    ->Args({8, 8, 20, 2, 1, 0})
    ->Args({8, 8, 20, 2, 2, 5})
    ->Args({8, 8, 20, 2, 3, 5})
    // The largest spatial building, methods 2 and 1: the factor updated
    // step by step, the library's full factorisation of the same matrix
    // beside it on every 20th step; and the full factorisation of every
    // step with the skyline kernel beside it.
    ->Args({16, 16, 50, 2, 3, 20})
    ->Args({16, 16, 50, 1, 3, 20})
    ->Args({16, 16, 50, 2, 2, 20})
    ->Args({16, 16, 50, 1, 2, 20})
    // The largest plane frame and the 17 frames side by side.
    ->Args({50, 1, 50, 0, 0, 0})
    ->Args({50, 1, 50, 0, 1, 0})
    ->Args({50, 1, 50, 0, 2, 10})
    ->Args({16, 17, 50, 0, 1, 0})
    ->Args({16, 17, 50, 0, 2, 10})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
