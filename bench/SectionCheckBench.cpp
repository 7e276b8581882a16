// The RC girder pages of the section-check chapter on 5,000 result records
// (job 72, about 1,700 pages): the run's preparation with the page count,
// every page laid out once from the records in W11.
#include "BenchMain.h"
#include "BenchSupport.h"
#include "model/Globals.h"
#include "model/MatResultRecords.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "platform/BinaryFile.h"
#include "platform/Text.h"
#include "report/PrintForm.h"
#include "support/Fixture.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace kv6;

constexpr int kRecords = 5000, kMinPages = 1600;
constexpr int kWidth = 4961, kHeight = 7016, kDpi = 600;
const double kDotsPerMm = kHeight / 297.0;

void WriteGirders() {
    kv::TBinaryFile f;
    f.Create(WorkFileName(11));
    for (int n = 1; n <= kRecords; ++n) {
        TMatBeamRCRec r;
        const QByteArray name = kv::ToAnsi(QStringLiteral("G%1/%2F/X1\\").arg(n).arg(n % 50 + 1));
        // Cuts a longer name at kMatNameBytes; a shorter one leaves the rest of the field as the
        // new record has it, and no terminator is added.
        std::copy_n(name.data(), std::min<int>(name.size(), kMatNameBytes), r.Head.Name.data());
        r.B = 40, r.D = 70;
        for (int i = 0; i < 3; ++i) {
            auto& s = r.Stress[static_cast<std::size_t>(i)];
            s = {6.5f, -100.0f + i, 150.0f, 60.0f, 80.0f, 0, 6.0f, 0.3f, 24.0f, 0};
            r.Bars[static_cast<std::size_t>(i)] = {4, 2, 3, 0, 2, 100};
            r.Present[static_cast<std::size_t>(i)] = 1;
            r.Result[static_cast<std::size_t>(i)].fill(0.5f);
        }
        r.MainBarSize = 5;
        r.Deflection = 0.4f;
        r.DeflectionRatio = 15000;
        r.Write(f);
    }
    f.Close();
}

void BM_GirderPages(benchmark::State& state) {
    kvtest::BuildRegularBuilding({6000, 6000}, {5000}, {0, 3500, 3500});
    WriteGirders();
    DesignOptA.fill(0);
    // Must equal the number of records written to W11, and must follow the fill, which would clear
    // it.
    DesignOptA[kDesRCBeamRecords] = kRecords;
    PrnItems.fill(0);
    PrnItems[72] = 1;
    bPrnStandard = false;
    // The three result flags are set by hand, as this function calls no calculation itself.
    bRsltCalc = bRsltStr = bRsltMat = true;
    nModCalc = nModStr = nModMat = 0;
    auto form = std::make_unique<TPrintForm>();
    PrintForm = form.get();
    for (auto _ : state) {
        // Prepares the same form again on each turn, so each of the three iterations covers
        // preparation, layout and page count.
        form->PreparePreview(kWidth, kHeight, kDpi, kDotsPerMm, 0);
        form->Timer1Timer();
        form->LabelGetPageClick();
        if (form->AllPage < kMinPages) {
            state.SkipWithError("the girders page fewer pages than their records need");
            // Leaves the loop only, so the page counter is still set and PrintForm is cleared
            // before form is destroyed.
            break;
        }
    }
    state.counters["pages"] = form->AllPage;
    PrintForm = nullptr;
}
BENCHMARK(BM_GirderPages)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) { return kvtest::RunBenchmarksOffscreen(argc, argv); }
