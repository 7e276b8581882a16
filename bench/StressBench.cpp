// Frame solver on regular buildings of growing size: the whole StrMain
// run, with the equation count, the skyline profile (internal and in the
// writers' numbering), the peak memory of the process and the times of
// assembly, factorisation and solution as counters.
#include "stress/Str3D.h"
#include "stress/Str3DBuilding.h"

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
    ResetPeak();
    double tRead = 0, tRen = 0, tAsm = 0, tFac = 0, tSol = 0;
    for (auto _ : state) {
        const int rc = solver.StrMain(path);
        if (rc != 3) {
            state.SkipWithError(("StrMain failed: " + solver.strError).c_str());
            break;
        }
        tRead += solver.Stats.tRead, tRen += solver.Stats.tRenumber, tAsm += solver.Stats.tAssembly;
        tFac += solver.Stats.tFactor, tSol += solver.Stats.tSolve;
    }
    const double runs = static_cast<double>(state.iterations());
    const auto& s = solver.Stats;
    state.counters["n"] = static_cast<double>(s.nEquations);
    state.counters["profile"] = static_cast<double>(s.nProfile);
    state.counters["profile_writers"] = static_cast<double>(s.nProfileWriters);
    state.counters["skyline_MB"] = static_cast<double>(s.nProfile) * 8.0 / 1048576.0;
    state.counters["peak_MB"] = PeakMegabytes();
    if (runs > 0) {
        state.counters["read_ms"] = tRead / runs * 1e3;
        state.counters["renumber_ms"] = tRen / runs * 1e3;
        state.counters["factor_GMACs"] = static_cast<double>(s.nFactorMacs) / (tFac / runs) * 1e-9;
        state.counters["assembly_ms"] = tAsm / runs * 1e3;
        state.counters["factor_ms"] = tFac / runs * 1e3;
        state.counters["solve_ms"] = tSol / runs * 1e3;
    }
}

// nx, ny, nf, internal renumbering (0 off, 1 on), blocked factorisation
// (0 one column at a time, 1 blocks of columns).
BENCHMARK(BM_StrMain)
    ->ArgNames({"nx", "ny", "nf", "reorder", "blocked"})
    ->Args({5, 5, 5, 1, 1})
    ->Args({10, 10, 10, 1, 1})
    ->Args({15, 15, 20, 1, 1})
    ->Args({20, 20, 30, 1, 1})
    ->Args({25, 25, 40, 1, 1})
    ->Args({40, 40, 3, 1, 1})
    // Before: the writers' numbering and the column-by-column kernel.
    ->Args({10, 10, 10, 0, 0})
    ->Args({10, 10, 10, 0, 1})
    ->Args({10, 10, 10, 1, 0})
    ->Args({20, 20, 30, 0, 0})
    ->Args({20, 20, 30, 0, 1})
    ->Args({20, 20, 30, 1, 0})
    ->Args({40, 40, 3, 0, 1})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
