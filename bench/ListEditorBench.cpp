// The all-floor passes of the list editors on the largest building: 51
// floors of 51 x 51 grid points, every span of every floor carrying a
// floor-framing pattern with 40 sub-beams (the 201 patterns shared round
// the spans).  The in-use search of a section that no floor uses reads every
// floor file; the renumbering rewrites every floor file and replaces them
// together.
#include "BenchSupport.h"
#include "dialogs/DefSubBeam.h"
#include "model/FloorFile.h"
#include "model/FloorRewrite.h"
#include "model/Globals.h"
#include "support/Fixture.h"
#include "support/TestEnv.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <vector>


namespace {

using namespace kv6;

// A mark far above every entry, so that each renumbering pass changes every
// floor (the marks only go down).
constexpr int16_t kStartMark = 20000;

void BuildLargestBuilding() {
    kvtest::FreshModel();
    kvtest::SetSpans(std::vector<float>(50, 1000.0f), std::vector<float>(50, 1000.0f));
    kvtest::SetFloors(std::vector<float>(kMaxFloor, 3000.0f));
    for (int p = 0; p < kSlabInfoCount; ++p) {
        kv::SubFrame& s = SlabInfo[p];
        s.Data.fill(0);
        s.Data[2] = 2;
        s.Data[3] = 2;
        s.Data[20] = kv::kSubFrameBeams;
        s.Data[23] = 0;
        for (auto& beam : s.Beam) {
            beam.fill(0);
            beam[2] = kStartMark;
        }
    }
    for (int x = 0; x < 50; ++x)
        for (int y = 0; y < 50; ++y) NodeInfo[x][y][kNodeSlab] = static_cast<int16_t>((x * 50 + y) % kSlabInfoCount);
    for (int k = 0; k < kMaxFloor; ++k) SaveFloorFile(k);
}

void BM_InUseSearchAllFloors(benchmark::State& state) {
    BuildLargestBuilding();
    for (auto _ : state) {
        const int hit = FindOnAllFloors([](int) { return FindPlacedSubBeam(7); });
        benchmark::DoNotOptimize(hit);
    }
    state.counters["floors"] = kMaxFloor;
}
BENCHMARK(BM_InUseSearchAllFloors)->Unit(benchmark::kMillisecond);

void BM_RenumberAllFloors(benchmark::State& state) {
    BuildLargestBuilding();
    int replaced = 0;
    for (auto _ : state) {
        const TIOResult r = RewriteAllFloors([](int) { return RenumberPlacedSubBeams(-1); }, {}, &replaced);
        if (!r.Ok()) state.SkipWithError("rewrite failed");
    }
    state.counters["floors_replaced"] = replaced;
}
BENCHMARK(BM_RenumberAllFloors)->Unit(benchmark::kMillisecond);

} // namespace
