// The floor pass over a large floor: spans of 9 m x 9 m, each with a
// sub-beam along X and one along Y through its middle (four 450 x 450 cm
// panels carried two ways), a girder on every side.  The span list of a
// floor holds 201 spans, so the floor has 20 x 10 spans; one pass cuts
// 200 x 8100 = 1.62 million elements.  Counters: elements per floor and
// nanoseconds per element.  The pass keeps the loads of the panels it cuts
// and books them again for a panel with the same inputs (the same span on
// the next floor or in the next pass).  BM_FloorPass passes over the floor
// again and again onto the totals of the passes before, so that every pass
// after the first replays the kept additions; BM_FloorPassCut keeps
// nothing and cuts every panel into its elements each time.
#include "calc/TheCalc.h"
#include "model/Globals.h"
#include "model/ResetModel.h"
#include "support/Fixture.h"

#include <QDir>
#include <benchmark/benchmark.h>

namespace kvtest {
// The fixture's work folders (not used here: nothing is written).
QString TempRoot() {
    return QDir::tempPath() + QStringLiteral("/kvbench");
}
} // namespace kvtest

namespace {

using namespace kv6;

class TSink : public TCalcSink {
public:
    void ShowMessage(const QString&, int) override {}
    void ProcessEvents() override {}
};

class TStages : public TCalcStages {
public:
    bool CalcStrControl(TTheCalc&) override { return true; }
    std::unique_ptr<TCalcMatEngine> NewCalcMat() override { return nullptr; }
    bool CalcEx() override { return true; }
    void MakeEcho() override {}
};

void BuildFloor(int nx, int ny) {
    ResetModel(0);
    (void)GrowCapacity(2 * (nx + 1) * (ny + 1), (nx + 1) * (ny + 1));
    kvtest::SetSpans(std::vector<float>(size_t(nx), 9000.0f), std::vector<float>(size_t(ny), 9000.0f));
    kvtest::SetFloors({0, 3500});
    for (auto& column : NodeInfo)
        for (GridPoint& p : column) p[0] = p[1] = p[2] = -1;
    nColumnInfo = -1;
    nBeamInfo = -1;
    const int g = kvtest::AddBeamSection(QStringLiteral("G1"), 0, 400, 800);
    const int c = kvtest::AddColumnSection(QStringLiteral("C1"), 0, 0, 700, 700);
    kvtest::PlaceGrid(g, c);
    const int slab = kvtest::AddSlabLoad(QStringLiteral("S1"), 600, 400, 3);
    int slot = 0;
    for (int ix = 0; ix < nx; ++ix)
        for (int iy = 0; iy < ny && slot < kSlabInfoCount; ++iy, ++slot) {
            kvtest::PutPattern(ix, iy, slot, 1, 1);
            // Points i + 3 j: the sub-beams 3-5 along X and 1-7 along Y.
            kvtest::AddSubBeam(slot, 3, 5, 30);
            kvtest::AddSubBeam(slot, 1, 7, 30);
            for (int p : {0, 1, 3, 4}) kvtest::SetSlabMark(slot, p, slab);
        }
    int n = 0;
    for (int ix = 0; ix <= nx; ++ix)
        for (int iy = 0; iy <= ny; ++iy) NodeInfo[ix][iy][kNodeNumber] = static_cast<int16_t>(++n);
    kvtest::Derive();
}

void FloorPass(benchmark::State& state, bool keep) {
    const int nx = static_cast<int>(state.range(0)), ny = static_cast<int>(state.range(1));
    BuildFloor(nx, ny);
    TSink sink;
    TStages stages;
    TTheCalc calc(sink, stages);
    calc.Load().FloorLoadPass().bPanelReuse = keep;
    const size_t nodes = size_t((nx + 1) * (ny + 1)) + 1;
    calc.Load().NodeLoadArray.assign(nodes, {0.0f, 0.0f});
    calc.Load().NodeELoadArray.assign(nodes, 0.0f);
    calc.Load().TempLb.assign(BeamInfo.size(), {});
    calc.Load().BeamDisp.assign(BeamInfo.size(), 0.0);
    WorkBeam.assign(BeamInfo.size(), WorkForBeam{});
    calc.Load().TargetKai = 0;
    calc.Load().KaiDaka1 = 3500.0f;
    for (auto _ : state) {
        calc.Load().ELoadName.clear();
        calc.Load().ELoadVal.clear();
        calc.Load().FloorLoadPass().FloorPass(kFloorPassOrdinary);
        benchmark::DoNotOptimize(WorkBeam.data());
    }
    const double elements = double(std::min(nx * ny, kSpanListCount)) * 8100.0;
    state.counters["elements"] = elements;
    state.counters["time_per_element"] = benchmark::Counter(
        elements * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);
    const TPanelReuseStats kept = calc.Load().FloorLoadPass().PanelReuseStats();
    state.counters["panels_kept"] = double(kept.Kept);
    state.counters["kept_MB"] = double(kept.Bytes) / double(1 << 20);
}

void BM_FloorPass(benchmark::State& state) {
    FloorPass(state, true);
}
void BM_FloorPassCut(benchmark::State& state) {
    FloorPass(state, false);
}

BENCHMARK(BM_FloorPass)->Args({20, 10})->Args({5, 5})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorPassCut)->Args({20, 10})->Args({5, 5})->Unit(benchmark::kMillisecond);

} // namespace
