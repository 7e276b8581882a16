// The report run on a tall building: 50 floors of 6 x 6 spans, one job of
// 300 pages of ruled rows (a writer that fills each page to its bottom).
// Timed: the run's preparation with the page count (every page laid out
// once), the whole run printed to a PDF file, and one preview page drawn
// from its checkpoint once the pages are counted.
#include "BenchSupport.h"
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "platform/PagedDevice.h"
#include "report/PrintForm.h"
#include "report/Printing.h"
#include "support/Fixture.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>


namespace {

using namespace kv6;

constexpr int kPages = 300;
constexpr int kWidth = 4961, kHeight = 7016, kDpi = 600;
const double kDotsPerMm = kHeight / 297.0;

void BuildTallBuilding() {
    static bool built = false;
    if (built) return;
    built = true;
    kvtest::BuildRegularBuilding(std::vector<float>(6, 6000.0f), std::vector<float>(6, 6000.0f),
                                 std::vector<float>(50, 3500.0f));
    PrnItems.fill(0);
    PrnItems[1] = 1;
}

// Rows of text under a ruled line, until kPages pages are full.
TPrintForm::TJobWriter RuledRows(TPrintForm& form) {
    return [&form](kv::TCanvas& c, int, int x0, int& y0, int L, int, int) {
        for (;;) {
            if (form.JobID >= kPages) return 1;
            if (y0 + L > form.PrnBottom) {
                ++form.JobID;
                form.PrnDone = 0;
                return form.JobID >= kPages ? 1 : -1;
            }
            c.MoveTo(x0, y0);
            c.LineTo(form.PrnRight, y0);
            c.TextOut(x0, y0 + L / 8, QStringLiteral("%1 頁 %2 行  柱 C1  大梁 G1  12345.6  -789.0")
                                          .arg(form.JobID + 1)
                                          .arg(form.PrnDone + 1));
            y0 += L;
            ++form.PrnDone;
        }
    };
}

struct TRun {
    std::unique_ptr<TPrintForm> form;
    TRun() {
        BuildTallBuilding();
        form = std::make_unique<TPrintForm>();
        PrintForm = form.get();
        form->JobWriters[1] = RuledRows(*form);
    }
    ~TRun() { PrintForm = nullptr; }
};

void BM_PrepareAndCount(benchmark::State& state) {
    TRun run;
    for (auto _ : state) {
        run.form->PreparePreview(kWidth, kHeight, kDpi, kDotsPerMm, 0);
        run.form->Timer1Timer();
        run.form->LabelGetPageClick();
        if (run.form->AllPage != kPages) {
            state.SkipWithError("page count differs from the pages written");
            return;
        }
    }
    state.counters["pages"] = run.form->AllPage;
}
BENCHMARK(BM_PrepareAndCount)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PreviewPage(benchmark::State& state) {
    TRun run;
    run.form->PreparePreview(kWidth, kHeight, kDpi, kDotsPerMm, 0);
    run.form->Timer1Timer();
    run.form->LabelGetPageClick();
    if (run.form->AllPage != kPages) {
        state.SkipWithError("page count differs from the pages written");
        return;
    }
    int page = 1;
    for (auto _ : state) {
        run.form->CurPage = page;
        run.form->DrawCurPage();
        page = page % kPages + 97; // pages all over the run
        if (page > kPages) page -= kPages;
    }
}
BENCHMARK(BM_PreviewPage)->Unit(benchmark::kMillisecond);

void BM_PrintToPdf(benchmark::State& state) {
    TRun run;
    auto dlg = std::make_unique<TPrintingDlg>();
    PrintingDlg = dlg.get();
    dlg->SetView();
    dlg->cboPrinters->setCurrentText(kv::kPdfPrinterName);
    dlg->cboPrintersSelect();
    const QString pdf = kvtest::TempRoot() + QStringLiteral("/report.pdf");
    dlg->AskPdfFileName = [&] { return pdf; };
    for (auto _ : state) {
        dlg->btnPrintClick();
        if (dlg->PrintedPages != kPages || !QFile::exists(pdf)) {
            state.SkipWithError("the PDF does not hold every page");
            break;
        }
    }
    state.counters["pages"] = dlg->PrintedPages;
    PrintingDlg = nullptr;
}
BENCHMARK(BM_PrintToPdf)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
