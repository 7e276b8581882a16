// Frame solver on regular buildings of growing size: the whole StrMain
// run on either factorisation path (the skyline kernel, or the sparse
// library over its AMD or METIS order), with the equation count, the
// skyline profile (internal and in the writers' numbering) or the entries
// of the sparse matrix and factor, the peak memory of the process and the
// times of assembly, factorisation and solution as counters.
#include "stress/Str3D.h"
#include "stress/Str3DBuilding.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The exchange files live in a private temporary folder, removed at exit.
struct TBenchFolder {
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("kv_bench_stress_" + std::to_string(getpid()));
    ~TBenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

std::string WorkPath(int nx, int ny, int nf) {
    static const TBenchFolder folder;
    const std::string name = std::to_string(nx) + "x" + std::to_string(ny) + "x" + std::to_string(nf);
    std::filesystem::create_directories(folder.root / name);
    return (folder.root / name / "KVE1.").string();
}

// Exchange files are written once per size.
const std::string& Prepared(int nx, int ny, int nf) {
    static std::map<std::string, std::string> done;
    const std::string key = std::to_string(nx) + "," + std::to_string(ny) + "," + std::to_string(nf);
    auto it = done.find(key);
    if (it != done.end()) return it->second;
    TStr3DBuilding b;
    b.nx = nx, b.ny = ny, b.nf = nf;
    const std::string path = WorkPath(nx, ny, nf);
    b.Write(path);
    return done[key] = path;
}

// Peak resident memory of the process since the last reset, in MB. Linux
// resets the high-water mark on writing 5 to clear_refs; elsewhere the
// figure is the peak of the whole process.
void ResetPeak() {
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

double PeakMegabytes() {
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        long kb = -1;
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) break;
        std::fclose(f);
        if (kb >= 0) return static_cast<double>(kb) / 1024.0;
    }
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

void BM_StrMain(benchmark::State& state) {
    const int nx = static_cast<int>(state.range(0)), ny = static_cast<int>(state.range(1));
    const int nf = static_cast<int>(state.range(2));
    const std::string& path = Prepared(nx, ny, nf);
    TStr3D solver;
    solver.bReorder = state.range(3) != 0;
    solver.bBlockedFactor = state.range(4) != 0;
    const int factorPath = static_cast<int>(state.range(5));
    if (factorPath > 0 && !TStr3DCholmod::Available()) {
        state.SkipWithError("no sparse library in this build");
        return;
    }
    solver.nFactorPath = factorPath > 0 ? TStr3DFactorPath::Sparse : TStr3DFactorPath::Skyline;
    solver.nOrdering = factorPath == 1 ? TStr3DCholmod::TOrdering::Amd : TStr3DCholmod::TOrdering::Metis;
    ResetPeak();
    double tRead = 0, tRen = 0, tAsm = 0, tFac = 0, tSol = 0, tAna = 0, cFac = 0, cTot = 0;
    double eig = -1, tEig = 0, cEig = 0;
    for (auto _ : state) {
        const int rc = solver.StrMain(path);
        if (rc != 3) {
            state.SkipWithError(("StrMain failed: " + solver.strError).c_str());
            break;
        }
        tRead += solver.Stats.tRead, tRen += solver.Stats.tRenumber, tAsm += solver.Stats.tAssembly;
        tFac += solver.Stats.tFactor, tSol += solver.Stats.tSolve, tAna += solver.Stats.tAnalyse;
        cFac += solver.Stats.cFactor, cTot += solver.Stats.cTotal;
        if (solver.Stats.fEigenEstimate >= 0) eig = solver.Stats.fEigenEstimate; // a new factor
        tEig += solver.Stats.tEigenEstimate;
        cEig += solver.Stats.cEigenEstimate;
        if (factorPath > 0 && (!solver.Stats.bSparse || solver.Stats.bFellBack)) {
            state.counters["fell_back"] = 1;
            state.counters["eigen_estimate"] = eig;
            state.SkipWithError(("the sparse path handed the matrix to the skyline kernel (smallest "
                                 "eigenvalue estimate " + std::to_string(eig) + ")").c_str());
            break;
        }
    }
    const double runs = static_cast<double>(state.iterations());
    const auto& s = solver.Stats;
    state.counters["n"] = static_cast<double>(s.nEquations);
    state.counters["profile"] = static_cast<double>(s.nProfile);
    state.counters["profile_writers"] = static_cast<double>(s.nProfileWriters);
    state.counters["skyline_MB"] = static_cast<double>(s.nProfile) * 8.0 / 1048576.0;
    state.counters["sparse_entries"] = static_cast<double>(s.nSparseEntries);
    state.counters["factor_entries"] = static_cast<double>(s.nFactorEntries);
    state.counters["peak_MB"] = PeakMegabytes();
    if (runs > 0) {
        state.counters["read_ms"] = tRead / runs * 1e3;
        state.counters["renumber_ms"] = tRen / runs * 1e3;
        state.counters["factor_GMACs"] = static_cast<double>(s.nFactorMacs) / (tFac / runs) * 1e-9;
        state.counters["assembly_ms"] = tAsm / runs * 1e3;
        state.counters["factor_ms"] = tFac / runs * 1e3;
        state.counters["analyse_ms"] = tAna / runs * 1e3;
        state.counters["StrMain_ms"] = (tRead + tRen + tAsm + tFac + tSol) / runs * 1e3;
        state.counters["factor_cpu_ms"] = cFac / runs * 1e3;
        state.counters["StrMain_cpu_ms"] = cTot / runs * 1e3;
        state.counters["solve_ms"] = tSol / runs * 1e3;
        state.counters["fell_back"] = s.bFellBack ? 1 : 0;
        state.counters["eigen_estimate"] = eig;
        state.counters["eigen_ms"] = tEig / runs * 1e3;
        state.counters["eigen_cpu_ms"] = cEig / runs * 1e3;
    }
}

// nx, ny, nf, internal renumbering (0 off, 1 on), blocked factorisation
// (0 one column at a time, 1 blocks of columns), path (0 skyline kernel,
// 1 sparse library over AMD, 2 over METIS; renumbering and blocking are the
// skyline's and mean nothing on the sparse path). Each building on the three
// paths side by side.
void Buildings(benchmark::internal::Benchmark* b) {
    for (const auto& size : {std::array{5, 5, 5}, std::array{10, 10, 10}, std::array{16, 16, 50},
                             std::array{20, 20, 30}, std::array{40, 40, 3}})
        for (int path : {0, 1, 2}) b->Args({size[0], size[1], size[2], 1, 1, path});
}

BENCHMARK(BM_StrMain)
    ->ArgNames({"nx", "ny", "nf", "reorder", "blocked", "path"})
    ->Apply(Buildings)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
