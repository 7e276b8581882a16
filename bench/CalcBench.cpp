// The calculation the way the run command starts it, up to the end of the
// stress stage (the load stage, the stress analysis with its story checks
// and route judgement, and the wind case), on regular buildings written as
// floor files by the test fixture: n x n bays of 6 m, f storeys of 3.5 m,
// RC columns and girders, a floor load on every slab panel, wind on the
// perimeter girders of every floor, seismic forces on. Each part of the run
// is timed on its own (TTheCalc::Times), together with the solver's phases,
// the equations and the peak memory of the run.
#include "BenchSupport.h"
#include "BenchCalc.h"
#include "calc/TheCalc.h"
#include "model/CheckMessages.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/ResetModel.h"
#include "model/TableItems.h"
#include "stress/Str3D.h"
#include "support/Fixture.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <tuple>


namespace {

using namespace kv6;

using kvbench::TBenchStages;
using kvbench::TQuietSink;

// The solver's phases summed over every solver run of the calculation (wall
// clock; the factorisation and the whole solver also in processor time).
class TSolverTimedCalc : public TTheCalc {
public:
    using TTheCalc::TTheCalc;
    TStr3DStats Sum;
    int64_t nEquations = 0;
    int nRuns = 0;
    // Runs the sparse path handed to the skyline kernel, and the smallest of
    // the smallest-eigenvalue estimates of the new sparse factors (-1: none).
    int nFellBack = 0, nEigenEstimates = 0;
    double fSmallestEigen = -1;

protected:
    int StrMain(TStr3D& solver, const QString& path) override {
        const int r = TTheCalc::StrMain(solver, path);
        const TStr3DStats& s = solver.Stats;
        Sum.tRead += s.tRead, Sum.tRenumber += s.tRenumber, Sum.tAssembly += s.tAssembly;
        Sum.tFactor += s.tFactor, Sum.tSolve += s.tSolve;
        Sum.cFactor += s.cFactor, Sum.cTotal += s.cTotal;
        nEquations = std::max(nEquations, s.nEquations);
        ++nRuns;
        if (s.bFellBack) ++nFellBack;
        if (s.fEigenEstimate >= 0) {
            fSmallestEigen = fSmallestEigen < 0 ? s.fEigenEstimate : std::min(fSmallestEigen, s.fEigenEstimate);
            Sum.tEigenEstimate += s.tEigenEstimate, Sum.cEigenEstimate += s.cEigenEstimate;
            ++nEigenEstimates;
        }
        return r;
    }
};

// Peak resident memory since the last reset, MB (Linux: writing 5 to
// clear_refs resets the high-water mark).
void ResetPeak() {
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}
double PeakMegabytes() {
    long kb = -1;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) break;
        std::fclose(f);
    }
    return static_cast<double>(kb) / 1024.0;
}

// The building's floor files (written once per size into the fixture's
// folder; every size replaces the model of the one before).
void BuildBuilding(int bays, int storeys) {
    // Rows for the girders and columns of a floor and of a frame.
    (void)GrowCapacity(std::max(2 * bays * (bays + 1), bays * (storeys + 1)) + 10,
                       std::max((bays + 1) * (bays + 1), (bays + 1) * (storeys + 1)) + 10);
    std::vector<float> spans(static_cast<size_t>(bays), 6000.0f),
        heights(static_cast<size_t>(storeys) + 1, 3500.0f);
    heights[0] = 0.0f;
    kvtest::BuildRegularBuilding(spans, spans, heights);
    // Wind: the wind case switched on and wind pressure coefficients on the
    // perimeter girders of every floor; every floor kind 1 (above ground).
    for (int i = 0; i < kMaxFloor; ++i) KaiKind[i][kKaiKindFloor] = 1;
    WindOpt = {0, 3400, 1, 0, -40, 0};
    GlobalOpt[kOptWindCase] = 1;
    GlobalOpt[kOptWallWind] = 0;
    // 6 kN/m2 for the frames, 4 kN/m2 for the seismic weight.
    const int slab = kvtest::AddSlabLoad(QStringLiteral("S1"), 600, 400, 3);
    for (int k = 0; k <= storeys; ++k) {
        LoadFloor(k, 1);
        // One floor-framing pattern shared by every span: a sub-beam each way
        // through the middle, a floor load on each of the four panels.
        const int slot = 0;
        for (int ix = 0; ix < bays; ++ix)
            for (int iy = 0; iy < bays; ++iy) kvtest::PutPattern(ix, iy, slot, 1, 1);
        kvtest::AddSubBeam(slot, 3, 5, 30);
        kvtest::AddSubBeam(slot, 1, 7, 30);
        for (int p : {0, 1, 3, 4}) kvtest::SetSlabMark(slot, p, slab);
        for (int i = 0; i < bays; ++i)
            for (const auto& [ix, iy, d] : {std::tuple{i, 0, 0}, std::tuple{i, bays, 0}, std::tuple{0, i, 1},
                                            std::tuple{bays, i, 1}}) {
                const int row = NodeInfo[ix][iy][d == 0 ? kNodeBeamX : kNodeBeamY];
                if (row < 0) continue;
                BeamRow& g = BeamInfo[row];
                g[kBeamWind] = 1;
                g[kBeamWind + 1] = 80;
                g[kBeamWind + 2] = -40;
                g[kBeamWind + 3] = 70;
                g[kBeamWind + 4] = -60;
            }
        kvtest::Derive();
        SaveFloorFile(k);
    }
    LoadFloor(0, 1);
}

// Counter name of a part: its text with blanks and punctuation as '_'
// (processor time; "_wall" appended for the wall clock).
std::string CounterName(const std::string& part) {
    std::string s;
    for (char c : part) s += (std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
    while (s.find("__") != std::string::npos) s.erase(s.find("__"), 1);
    return s + "_ms";
}

void BM_Calc(benchmark::State& state) {
    const int bays = static_cast<int>(state.range(0)), storeys = static_cast<int>(state.range(1));
    BuildBuilding(bays, storeys);
    TQuietSink sink;
    TBenchStages stages;
    std::unique_ptr<TSolverTimedCalc> calc;
    double peak = 0;
    for (auto _ : state) {
        calc = std::make_unique<TSolverTimedCalc>(sink, stages);
        calc->ReStart = 1;
        calc->CalcStat = 0;
        calc->bDone = false;
        nCalcOpt = 1; // up to the stress stage
        nMsg = 0;
        ResetPeak();
        calc->CalcControl();
        peak = std::max(peak, PeakMegabytes());
        if (calc->bFatalErr || !calc->bDoneStr) {
            std::string why = "the calculation stopped:";
            for (int i = 1; i <= nMsg; ++i) why += " " + std::to_string(MsgList[i].Code);
            why += " " + calc->FileErrorName().toStdString();
            state.SkipWithError(why.c_str());
            return;
        }
    }
    const double runs = static_cast<double>(state.iterations());
    if (!calc || runs <= 0) return;
    // Figures of the last run.
    double load = 0, stress = 0, loadWall = 0, stressWall = 0;
    for (const TCalcPart& p : calc->Times.Parts()) {
        state.counters[CounterName(p.Name)] = p.Cpu * 1e3;
        state.counters[CounterName(p.Name) + "_wall"] = p.Wall * 1e3;
        const bool nested =
            p.Name.find("floor pass") != std::string::npos || p.Name.find("eigen") != std::string::npos;
        if (nested) continue;
        const bool isLoad = p.Name.rfind("load:", 0) == 0;
        (isLoad ? load : stress) += p.Cpu;
        (isLoad ? loadWall : stressWall) += p.Wall;
    }
    state.counters["load_stage_ms"] = load * 1e3;
    state.counters["stress_stage_ms"] = stress * 1e3;
    state.counters["load_stage_ms_wall"] = loadWall * 1e3;
    state.counters["stress_stage_ms_wall"] = stressWall * 1e3;
    state.counters["solver_read_ms"] = calc->Sum.tRead * 1e3;
    state.counters["solver_assembly_ms"] = (calc->Sum.tRenumber + calc->Sum.tAssembly) * 1e3;
    state.counters["solver_factor_ms"] = calc->Sum.tFactor * 1e3;
    state.counters["solver_factor_cpu_ms"] = calc->Sum.cFactor * 1e3;
    state.counters["solver_cpu_ms"] = calc->Sum.cTotal * 1e3;
    state.counters["solver_solve_and_results_ms"] = calc->Sum.tSolve * 1e3;
    state.counters["solver_runs"] = calc->nRuns;
    state.counters["solver_fell_back"] = calc->nFellBack;
    state.counters["solver_eigen_estimates"] = calc->nEigenEstimates;
    state.counters["solver_eigen_min"] = calc->fSmallestEigen;
    state.counters["solver_eigen_ms"] = calc->Sum.tEigenEstimate * 1e3;
    state.counters["solver_eigen_cpu_ms"] = calc->Sum.cEigenEstimate * 1e3;
    state.counters["equations"] = static_cast<double>(calc->nEquations);
    state.counters["nodes"] = nW4Num;
    state.counters["members"] = nW2Num + nW3Num;
    state.counters["wind_case"] = DesignOptA[kDesWindCase];
    state.counters["peak_MB"] = peak;
}

// bays, storeys.
BENCHMARK(BM_Calc)
    ->ArgNames({"bays", "storeys"})
    ->Args({5, 5})
    ->Args({10, 20})
    ->Args({16, 50})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace
