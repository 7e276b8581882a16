// The report run on a tall building: 50 floors of 4 x 4 spans, each with
// the list maximum of 51 column and 51 girder sections (RC, steel and SRC),
// a rotated column, a spring support and member-end springs at every point;
// the floor-by-floor lists (jobs 4, 6, 7, 37 and 38) page about 350 pages.
// Timed: the run's preparation with the page count (every page laid out
// once), the whole run printed to a PDF file, and one preview page drawn
// from its checkpoint once the pages are counted.
#include "BenchMain.h"
#include "BenchSupport.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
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

// A lower bound below the expected count: a run that pages fewer is reported as an error, so a
// short report cannot pass as a fast one.
constexpr int kMinPages = 250;
constexpr int kWidth = 4961, kHeight = 7016, kDpi = 600;
// A4 at 600 dpi: 7016 / 297 gives about 23.6 dots per mm, the same as 600 / 25.4.
const double kDotsPerMm = kHeight / 297.0;

// Sections 1..50 beside the fixture's C1 and G1: every third steel, every
// third SRC, bars and hoops filled in.
void AddListSections() {
    // Only nColumnList ends the loop, so AddColumnSection must raise it. The count is then the
    // index of the entry just added, which the lines below fill in.
    for (int k = 1; nColumnList < kListCount - 1; ++k) {
        const int kind = k % 3;
        // k + 1 starts the names at C2, as the fixture has C1: k = 2 gives C3 of kind 2, 620 by
        // 700.
        const int e = kvtest::AddColumnSection(QStringLiteral("C%1").arg(k + 1), kind, kind == 1 ? k % 4 : 0,
                                               kind == 1 ? 4000 : 600 + 10 * k, kind == 1 ? 4000 : 700);
        auto& s = ColumnList[static_cast<std::size_t>(nColumnList)];
        (void)e;
        if (kind == 1) {
            s[4] = 160, s[5] = 220, s[6] = -1;
        } else {
            s[8] = 5, s[9] = 1, s[10] = s[11] = 4 + k % 5, s[13] = s[14] = 4, s[16] = s[17] = 3100;
            if (kind == 2) s[25] = 1, s[26] = 1, s[27] = 4000, s[28] = 2000, s[29] = 90, s[30] = 140;
            if (kind == 2) s[31] = 4000, s[32] = 2000, s[33] = 90, s[34] = 140;
        }
    }
    for (int k = 1; nBeamList < kListCount - 1; ++k) {
        const int kind = k % 3;
        kvtest::AddBeamSection(QStringLiteral("G%1").arg(k + 1), kind, kind == 1 ? 6000 : 400, kind == 1 ? 2000 : 700);
        auto& s = BeamList[static_cast<std::size_t>(nBeamList)];
        if (kind == 1) {
            s[4] = 110, s[5] = 170, s[6] = 130, s[18] = 1, s[14] = 50, s[15] = 50, s[16] = 2;
        } else {
            s[7] = 5, s[8] = 1, s[9] = 402, s[10] = 300, s[11] = 300, s[12] = 402, s[13] = 402, s[14] = 300;
            s[15] = s[16] = s[17] = 2150, s[18] = k % 4;
            if (kind == 2) s[23] = 6000, s[24] = 2000, s[25] = 110, s[26] = 170, s[37] = 1;
        }
    }
}

// Runs once per process; the benchmarks here share the result in the floor files and globals.
// Later calls return at once and restore nothing, so a changed PrnItems or flag stays changed.
void BuildTallBuilding() {
    static bool built = false;
    if (built) return;
    built = true;
    kvtest::BuildRegularBuilding(std::vector<float>(4, 6000.0f), std::vector<float>(4, 6000.0f),
                                 std::vector<float>(50, 3500.0f));
    for (int f = 0; f <= JikuKaiNum[2]; ++f) {
        // Each floor is edited in the global tables, so it must be saved at the end of the turn,
        // before the next LoadFloor fills them again.
        LoadFloor(f, 1);
        AddListSections();
        for (int x = 0; x <= JikuKaiNum[0]; ++x) {
            for (int y = 0; y <= JikuKaiNum[1]; ++y) {
                GridPoint& p = NodeInfo[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
                p[kNodeSupport] = 5, p[kNodeSpring] = 10 + x, p[kNodeSpringFrac] = 250;
                for (int item : {kNodeBeamX, kNodeBeamY}) {
                    const int row = p[static_cast<std::size_t>(item)];
                    // A negative row means no girder here; cast to size_t it would index far
                    // outside BeamInfo.
                    if (row < 0) continue;
                    BeamRow& g = BeamInfo[static_cast<std::size_t>(row)];
                    g[24] = g[25] = 1, g[26] = 5, g[27] = 500;
                }
                const int row = p[kNodeColumn];
                if (row < 0) continue;
                ColumnRow& c = ColumnInfo[static_cast<std::size_t>(row)];
                // The angle is never zero: it grows from 100 at the first grid point by 100 per
                // grid line in either direction.
                c[kColAngle] = static_cast<int16_t>(100 * (x + y + 1));
                c[6] = c[7] = 1, c[8] = 3, c[10] = 1, c[12] = 4;
            }
        }
        SaveFloorFile(f);
    }
    LoadFloor(0, 1);
    PrnItems.fill(0);
    for (int j : {4, 6, 7, 37, 38}) PrnItems[j] = 1;
    bPrnStandard = false;
    bShapeList = true;
    // The spring lists follow the load calculation.
    bRsltCalc = true;
    nModCalc = 0;
}

// Owns the form and publishes it through the global PrintForm. The destructor body clears the
// global before the member form is destroyed, so no pointer to a dead form stays behind, on early
// returns too.
struct TRun {
    std::unique_ptr<TPrintForm> form;
    TRun() {
        BuildTallBuilding();
        form = std::make_unique<TPrintForm>();
        PrintForm = form.get();
    }
    ~TRun() { PrintForm = nullptr; }
};

void BM_PrepareAndCount(benchmark::State& state) {
    TRun run;
    for (auto _ : state) {
        run.form->PreparePreview(kWidth, kHeight, kDpi, kDotsPerMm, 0);
        // The timer and click handlers are called directly, in this order, so the benchmark does
        // not wait for events; AllPage is read after them.
        run.form->Timer1Timer();
        run.form->LabelGetPageClick();
        if (run.form->AllPage < kMinPages) {
            state.SkipWithError("the lists page fewer pages than the building holds");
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
    const int pages = run.form->AllPage;
    if (pages < kMinPages) {
        state.SkipWithError("the lists page fewer pages than the building holds");
        return;
    }
    int page = 1;
    for (auto _ : state) {
        run.form->CurPage = page;
        run.form->DrawCurPage();
        // Steps of 97 wrap around within 1..pages: with 350 pages 1, 98, 195, 292, then 389 - 350
        // = 39. One subtraction is enough because kMinPages is above 97.
        page = page % pages + 97; // pages all over the run
        if (page > pages) page -= pages;
    }
    state.counters["pages"] = pages;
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
    // Supplies the file name without asking; it holds pdf by reference, so it may be called only
    // while this function runs.
    dlg->AskPdfFileName = [&] { return pdf; };
    for (auto _ : state) {
        dlg->btnPrintClick();
        if (dlg->PrintedPages < kMinPages || !QFile::exists(pdf)) {
            state.SkipWithError("the PDF does not hold every page");
            // Leaves the loop rather than the function, so PrintingDlg is still reset below.
            break;
        }
    }
    state.counters["pages"] = dlg->PrintedPages;
    PrintingDlg = nullptr;
}
BENCHMARK(BM_PrintToPdf)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv) { return kvtest::RunBenchmarksOffscreen(argc, argv); }
