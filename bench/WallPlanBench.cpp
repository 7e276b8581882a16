// KVW2's plan of its largest floor, redrawn whole as after every edit: 50 x
// 50 spans of 6 m (51 x 51 axes, every grid point in use), 300 main beams
// with walls of every kind (no opening, one, two openings, mullion walls),
// 200 spans closed by beams and framed, cantilever slabs along the first
// Y axis, marks and wall thicknesses shown.  Timed: TheClear and ReDraw of
// the member mode onto the plan's image, and of the point mode.
#include "BenchMain.h"
#include "BenchSupport.h"
#include "platform/PaintBox.h"
#include "support/WallFixture.h"
#include "walltype/core/FloorDerive.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/mainwin/EditModes.h"
#include "walltype/mainwin/MainForm.h"
#include "walltype/mainwin/PlanDrawing.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace kvw2;

constexpr int kSpans = 50;

struct TPlan {
    std::unique_ptr<TMainForm> form;
    int beams = 0, framed = 0;

    TPlan() {
        form = std::make_unique<TMainForm>(QStringList{});
        kvw2test::TWallBuilding b;
        b.Axes({6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000,
                6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000,
                6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000,
                6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000},
               {6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000,
                6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000,
                6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000,
                6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000})
            .Floors({"1F", "2F"});
        const int mark = b.Section(QStringLiteral("WG1"));
        SlabName = QStringList{QStringLiteral("CS1;0")};
        auto wall = [&](int row, int k) {
            BeamRow& r = BeamInfo[static_cast<std::size_t>(row)];
            r[kBeamWall] = static_cast<int16_t>(k % 4);
            r[3] = 180;
            r[5] = 3000, r[6] = 4000;    // first opening (or the mullion wall's part)
            r[16] = 12000, r[17] = 4000; // second opening
            ++beams;
        };
        // X beams 5 spans long on the Y axes 0, 2, .. 40 (210), Y beams 5
        // spans long on the X axes 0, 5, .. 50 up to Y axis 40 (88), two
        // more up to the last Y axis: 200 spans of 5 x 2 bays.
        int k = 0;
        for (int y = 0; y <= 40; y += 2)
            for (int x = 0; x < kSpans; x += 5) {
                const int row = b.Beam(x, y, 0, 5, mark);
                wall(row, k++);
                if (y == 0) {
                    BeamRow& r = BeamInfo[static_cast<std::size_t>(row)];
                    r[20] = 1, r[21] = 0, r[22] = 1500;
                }
            }
        for (int x = 0; x <= kSpans; x += 5)
            for (int y = 0; y < 40; y += 5) wall(b.Beam(x, y, 1, 5, mark), k++);
        wall(b.Beam(0, 40, 1, 10, mark), k++);
        wall(b.Beam(kSpans, 40, 1, 10, mark), k++);
        b.Pattern(0, 0, 2, 2);
        for (int y = 0; y < 40; y += 2)
            for (int x = 0; x < kSpans; x += 5) NodeInfo[x][y][kNodeFraming] = 0;
        form->Plan().bViewContents[6] = true;
        kvw2::UpdateFloor();
        framed = nSpanFramed;
        form->Drawing().UpdateScale();
        form->Plan().bReDraw = true;
    }
    void Draw(int mode) {
        // The switch itself draws: only a change of mode pays for it.
        if (form->Modes().ViewMode() != mode) form->Modes().SelectViewMode(mode);
        form->Drawing().TheClear();
        form->Drawing().ReDraw();
        benchmark::DoNotOptimize(form->Widgets().TheView->Image().constBits());
    }
};

void BM_WallPlanReDraw(benchmark::State& state) {
    TPlan plan;
    if (plan.beams != 300 || plan.framed != 200 || nSpanList != 199) {
        state.SkipWithError("the floor is not the one to measure");
        return;
    }
    for (auto _ : state) plan.Draw(0);
    state.counters["beams"] = plan.beams;
    state.counters["framed"] = plan.framed;
}
BENCHMARK(BM_WallPlanReDraw)->Unit(benchmark::kMillisecond);

void BM_WallPlanReDrawPoints(benchmark::State& state) {
    TPlan plan;
    for (auto _ : state) plan.Draw(2);
}
BENCHMARK(BM_WallPlanReDrawPoints)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    const kvtest::TEnvSetting registry("KV_REGISTRY", (kvtest::TempRoot() + "/registry").toUtf8());
    const kvtest::TEnvSetting temp("TMPDIR", kvtest::TempRoot().toUtf8());
    return kvtest::RunBenchmarksOffscreen(argc, argv);
}
