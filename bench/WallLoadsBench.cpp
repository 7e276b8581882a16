// KVW2's wall information and floor load tracing of a large building: 5
// storeys (floors 1F..RF) of 10 x 10 spans of 6 x 6 m, a main beam with a
// 180 mm wall on every grid line of every storey, a slab over every span
// (600 x 600 cm panels, 3 600 mesh elements each).  Timed: MakeWallInfo of
// the whole building (frames built once beforehand), and CalcOneFloor of
// every floor (the floor files loaded outside the timing).
#include "support/WallFixture.h"
#include "walltype/calc/TheCalc.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/Frames.h"
#include "walltype/core/ZelEditW0.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace kvw2;

constexpr int kSpans = 10;
constexpr int kFloors = 6; // 5 storeys

class TSink : public kv::TCalcSink {
public:
    void ShowMessage(const QString&, int) override {}
    void ProcessEvents() override {}
};

struct TBuilding {
    QTemporaryDir dir;
    TSink sink;
    TCalcStages stages;
    std::unique_ptr<TTheCalc> calc;

    TBuilding() {
        strWorkBase = QDir(dir.path()).filePath(QStringLiteral("KVE1"));
        kvw2test::TWallBuilding b;
        const std::initializer_list<float> spans = {6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000};
        b.Axes(spans, spans).Floors({"1F", "2F", "3F", "4F", "5F", "RF"});
        for (int k = 0; k < kFloors; ++k) SpanLen[kStoreyHeightBase + k] = 3000;
        SlabName = QStringList{QStringLiteral("S1;0")};
        SlabList[0] = kv::SlabLoad{};
        SlabList[0].TotalLoad[3] = 600;
        SlabList[0].TotalLoad[4] = 400;
        nSlabList = 0;
        for (int k = 0; k < kFloors; ++k) {
            const int mark = kvw2test::StartFloor(b, k);
            const int wall = k < kFloors - 1 ? 180 : 0;
            for (int y = 0; y <= kSpans; ++y)
                for (int x = 0; x < kSpans; ++x) b.Beam(x, y, 0, 1, mark, wall);
            for (int x = 0; x <= kSpans; ++x)
                for (int y = 0; y < kSpans; ++y) b.Beam(x, y, 1, 1, mark, wall);
            for (int x = 0; x < kSpans; ++x)
                for (int y = 0; y < kSpans; ++y) nSlabInfo = static_cast<int16_t>(b.Pattern(x, y, 1, 1));
            WriteFloorFile(k);
        }
        nMsg = 0;
        NumberMembers();
        MakeFrames();
        MakeBeamWorkFile();
        calc = std::make_unique<TTheCalc>(sink, stages);
    }
};

TBuilding& Building() {
    static TBuilding b;
    return b;
}

void BM_WallLoadsMakeWallInfo(benchmark::State& state) {
    TBuilding& b = Building();
    for (auto _ : state) {
        nMsg = 0;
        benchmark::DoNotOptimize(b.calc->MakeWallInfo());
    }
    state.counters["walls"] = nWallCol;
    state.counters["wallbeams"] = nWallBeam;
}
BENCHMARK(BM_WallLoadsMakeWallInfo)->Unit(benchmark::kMillisecond);

void BM_WallLoadsCalcOneFloor(benchmark::State& state) {
    TBuilding& b = Building();
    nMsg = 0;
    if (!b.calc->MakeWallInfo()) state.SkipWithError("no wall information");
    float total = 0;
    for (auto _ : state) {
        for (int k = 0; k < kFloors; ++k) {
            state.PauseTiming();
            LoadFloor(k, 1);
            b.calc->TargetKai = k;
            state.ResumeTiming();
            b.calc->CalcOneFloor();
        }
    }
    for (int w = 1; w <= nWallCol; ++w) total += WallColData[static_cast<std::size_t>(w)].RsltItem(0);
    state.counters["floors"] = kFloors;
    state.counters["wallload_kN"] = total / static_cast<float>(state.iterations());
}
BENCHMARK(BM_WallLoadsCalcOneFloor)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
