// The section design stage as a whole (TTheCalc::CalcMatControl: every
// export, the section-calculation program's runs, the read-back, the
// summaries and the compaction) on a regular RC building written by the
// test fixture: 10 x 10 bays of 6 m, 20 storeys of 3.5 m, RC columns
// 600 x 600 and girders 400 x 700 given bars, the beam-column joint checks
// of both directions on. The load and stress stages run once, untimed.
#include "BenchMain.h"
#include "BenchSupport.h"
#include "BenchCalc.h"
#include "section/CalcMat.h"
#include "calc/TheCalc.h"
#include "common/ListEntry.h"
#include "model/CheckMessages.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/ResetModel.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "support/Fixture.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace kv6;

// Processor time (s) of this process, or of its finished children (the
// section-calculation program's runs).
double CpuSeconds(int who) {
    rusage u{};
    getrusage(who, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// The real section engine; the RC kinds' exports also add up the bytes
// they wrote.
class TMatStages final : public kvbench::TBenchStages {
public:
    int64_t ExportBytes = 0;
    std::unique_ptr<TCalcMatEngine> NewCalcMat() override {
        auto mat = std::make_unique<TCalcMat>();
        const auto counted = [this](auto write) {
            return [this, write](TCalcMat& m, int snow, int base) {
                const int n = write(m, snow, base);
                m.ExpFile.Close();
                ExportBytes += QFileInfo(m.ExpFileName).size();
                return n;
            };
        };
        mat->SetExportWriter(kKindBeamRC, counted([](TCalcMat& m, int s, int b) { return m.ExportBeam(0, s, b); }));
        mat->SetExportWriter(kKindColRC, counted([](TCalcMat& m, int s, int b) { return m.ExportColRC(s, b); }));
        mat->SetExportWriter(kKindPanelRC, counted([](TCalcMat& m, int, int) { return m.ExportPanelRC(); }));
        return mat;
    }
};

// The building's floor files, the sections' bars (as the shipped sample's:
// 4-D25 at the girder ends, 3-D25 at the centre, D10 stirrups; 5-D25 a
// column face, D10 hoops) and the joint checks.
void BuildBuilding(int bays, int storeys) {
    (void)GrowCapacity(std::max(2 * bays * (bays + 1), bays * (storeys + 1)) + 10,
                       std::max((bays + 1) * (bays + 1), (bays + 1) * (storeys + 1)) + 10);
    std::vector<float> spans(static_cast<size_t>(bays), 6000.0f),
        heights(static_cast<size_t>(storeys) + 1, 3500.0f);
    heights[0] = 0.0f;
    kvtest::BuildRegularBuilding(spans, spans, heights);
    for (int k = 0; k <= storeys; ++k) {
        LoadFloor(k, 1);
        auto& g = BeamList[static_cast<std::size_t>(kv::ListEntryNumber(BeamName[0]))];
        g[7] = 5;
        g[8] = 0;
        g[9] = g[10] = g[13] = g[14] = 400;
        g[11] = g[12] = 300;
        g[15] = g[17] = 2100;
        g[16] = 2200;
        auto& c = ColumnList[static_cast<std::size_t>(kv::ListEntryNumber(ColumnName[0]))];
        c[8] = 5;
        c[9] = 0;
        c[10] = c[11] = c[13] = c[14] = 5;
        c[16] = c[17] = 2100;
        c[18] = 1;
        SaveFloorFile(k);
    }
    MatOpt[kMatJointCheckX] = MatOpt[kMatJointCheckY] = 1;
    LoadFloor(0, 1);
}

void BM_MatStage(benchmark::State& state) {
    const int bays = static_cast<int>(state.range(0)), storeys = static_cast<int>(state.range(1));
    // The section-calculation program beside the benchmark's folder.
    if (qEnvironmentVariableIsEmpty("KV_BIN_DIR"))
        qputenv("KV_BIN_DIR", (QCoreApplication::applicationDirPath() + QStringLiteral("/../bin")).toUtf8());
    BuildBuilding(bays, storeys);
    kvbench::TQuietSink sink;
    TMatStages stages;
    TTheCalc calc(sink, stages);
    calc.ReStart = 1;
    calc.CalcStat = 0;
    calc.bDone = false;
    nCalcOpt = 1; // the load and stress stages, untimed
    nMsg = 0;
    calc.CalcControl();
    if (calc.bFatalErr || !calc.bDoneStr) {
        state.SkipWithError("the stress stage stopped");
        return;
    }
    double self = 0, children = 0;
    for (auto _ : state) {
        stages.ExportBytes = 0;
        nMsg = 0;
        const double s0 = CpuSeconds(RUSAGE_SELF), c0 = CpuSeconds(RUSAGE_CHILDREN);
        const bool done = calc.CalcMatControl();
        self = CpuSeconds(RUSAGE_SELF) - s0, children = CpuSeconds(RUSAGE_CHILDREN) - c0;
        if (!done || calc.bFatalErr) {
            std::string why = "the section design failed:";
            for (int i = 1; i <= nMsg; ++i) why += " " + std::to_string(MsgList[static_cast<std::size_t>(i)].Code);
            state.SkipWithError(why.c_str());
            return;
        }
    }
    state.counters["girders"] = DesignOptA[kDesRCBeamRecords];
    state.counters["columns"] = DesignOptA[kDesRCColumnRecords];
    state.counters["joints"] = DesignOptA[kDesJointRecords];
    state.counters["export_bytes"] = static_cast<double>(stages.ExportBytes);
    state.counters["stage_cpu_ms"] = self * 1e3;
    state.counters["program_cpu_ms"] = children * 1e3;
    state.counters["program_share"] = self + children > 0 ? children / (self + children) : 0.0;
}

// bays, storeys.
BENCHMARK(BM_MatStage)
    ->ArgNames({"bays", "storeys"})
    ->Args({10, 20})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) { return kvtest::RunBenchmarksOffscreen(argc, argv); }
