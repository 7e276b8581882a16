// The floor framing plan (report job 2) of the benchmarks' largest
// building: 16 x 16 spans of 6 m (17 x 17 axes), 50 storeys (51 floors),
// RC columns 600 x 600 and girders 400 x 700 on every point and axis, a
// wall on every perimeter girder, and in every span a floor framing with a
// sub-beam each way through the middle and a floor load on its four panels.
// Timed: the run's preparation and the page count of job 2 alone (every
// page laid out once, at 1:200 on A4 at 600 dpi), and one of its pages
// drawn from its checkpoint.
#include "BenchMain.h"
#include "BenchSupport.h"
#include "model/Globals.h"
#include "model/ResetModel.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "report/PrintForm.h"
#include "support/Fixture.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

using namespace kv6;

constexpr int kWidth = 4961, kHeight = 7016, kDpi = 600;
const double kDotsPerMm = kHeight / 297.0;
constexpr int kSpans = 16, kStoreys = 50;

void BuildLargestBuilding() {
    static bool built = false;
    if (built) return;
    built = true;
    kvtest::FreshModel();
    // Rows for the girders and columns of a floor.
    (void)GrowCapacity(2 * kSpans * (kSpans + 1) + 10, (kSpans + 1) * (kSpans + 1) + 10);
    kvtest::SetSpans(std::vector<float>(kSpans, 6000.0f), std::vector<float>(kSpans, 6000.0f));
    std::vector<float> heights(kStoreys + 1, 3500.0f);
    heights[0] = 0;
    kvtest::SetFloors(heights);
    const int c = kvtest::AddColumnSection(QStringLiteral("C1"), 0, 0, 600, 600);
    const int g = kvtest::AddBeamSection(QStringLiteral("G1"), 0, 400, 700);
    const int b = kvtest::AddSubBeamSection(QStringLiteral("B1"), 0, 300, 600);
    const int s = kvtest::AddSlabLoad(QStringLiteral("S1"), 600, 400, 0);
    kvtest::PlaceGrid(g, c);
    for (int i = 0; i < kSpans; ++i) {
        kvtest::SetWall(NodeInfo[i][0][kNodeBeamX], 1, 150, 1500, 2000);
        kvtest::SetWall(NodeInfo[i][kSpans][kNodeBeamX], 0, 150);
        kvtest::SetWall(NodeInfo[0][i][kNodeBeamY], 2, 150, 1000, 1000, 3500, 1000);
        kvtest::SetWall(NodeInfo[kSpans][i][kNodeBeamY], 0, 150);
    }
    // One pattern shared by every span: 3 x 3 points, sub-beams through the
    // middle each way, four marked panels.
    for (int x = 0; x < kSpans; ++x)
        for (int y = 0; y < kSpans; ++y) kvtest::PutPattern(x, y, 0, 1, 1);
    kvtest::AddSubBeam(0, 1, 7, b);
    kvtest::AddSubBeam(0, 3, 5, b);
    for (int p : {0, 1, 3, 4}) kvtest::SetSlabMark(0, p, s);
    kvtest::Derive();
    kvtest::SaveAllFloors();
    PrnScale1 = 5.0f; // 1:200
    PrnItems.fill(0);
    PrnItems[2] = 1;
    bPrnStandard = false;
}

struct TRun {
    std::unique_ptr<TPrintForm> form;
    TRun() {
        BuildLargestBuilding();
        form = std::make_unique<TPrintForm>();
        PrintForm = form.get();
    }
    ~TRun() { PrintForm = nullptr; }
    bool Count() {
        form->PreparePreview(kWidth, kHeight, kDpi, kDotsPerMm, 0);
        form->Timer1Timer();
        form->LabelGetPageClick();
        return form->AllPage > 0;
    }
};

void BM_FloorPlanPages(benchmark::State& state) {
    TRun run;
    for (auto _ : state) {
        if (!run.Count()) {
            state.SkipWithError("job 2 did not end");
            return;
        }
    }
    state.counters["pages"] = run.form->AllPage;
}
BENCHMARK(BM_FloorPlanPages)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FloorPlanPage(benchmark::State& state) {
    TRun run;
    if (!run.Count()) {
        state.SkipWithError("job 2 did not end");
        return;
    }
    const int pages = run.form->AllPage;
    int page = 1;
    for (auto _ : state) {
        run.form->CurPage = page;
        run.form->DrawCurPage();
        page = page % pages + 1;
    }
}
BENCHMARK(BM_FloorPlanPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return kvtest::RunBenchmarksOffscreen(argc, argv); }
