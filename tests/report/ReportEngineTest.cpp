// The report engine: print flags, the run inventory, paging with
// checkpoints, page furniture, printing and the preview.
#include "common/ListEntry.h"
#include <gtest/gtest.h>
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "platform/MessageBox.h"
#include "platform/PagedDevice.h"
#include "platform/RecordingCanvas.h"
#include "platform/Text.h"
#include "report/PrintForm.h"
#include "report/Printing.h"
#include "support/Fixture.h"
#include "support/TestEnv.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPdfWriter>
#include <QStackedWidget>
#include <QLabel>
#include <QPageLayout>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <stdexcept>

using namespace kv6;

namespace {

// Gives each test a fresh model, one form and a single job with a writer, so the page counts
// depend on that job alone. Tests put their own writer into slot 1.
class ReportTest : public ::testing::Test {
protected:
    // The form is created after the model reset, and the global PrintForm borrows it for as long
    // as the test runs. The geometry is A4 portrait at 600 dpi.
    void SetUp() override {
        kvtest::FreshModel();
        PageIndexList.clear();
        form = std::make_unique<TPrintForm>();
        PrintForm = form.get();
        // The engine is tested on job 1 alone: the other jobs' writers go.
        for (int j = 2; j < static_cast<int>(form->JobWriters.size()); ++j) form->JobWriters[j] = nullptr;
        form->SetPageGeometry(4961, 7016, 600, 7016 / 297.0);
    }
    void TearDown() override {
        PrintForm = nullptr;
        PageIndexList.clear();
    }
    // Results of every stage valid.
    static void AllResults() {
        bRsltCalc = bRsltStr = bRsltMat = bRsltEx = true;
        nModCalc = nModStr = nModMat = nModEx = 0;
        nJudgeStat = 1;
    }
    // A writer that fills `pages` pages of `rows` lines each and then ends.
    TPrintForm::TJobWriter RowWriter(int rows, int pages) {
        // JobID counts the finished pages and PrnDone the rows on the current one. Both live in
        // the form, so a restored checkpoint resumes at the right row. The writer returns -1 to
        // ask for a new page and 1 at its end. If a page can't hold all rows it returns -1 without
        // raising JobID, so 200 rows may spread over several sheets.
        return [this, rows, pages](kv::TCanvas& c, int, int x0, int& y0, int L, int, int) {
            for (;;) {
                if (form->JobID >= pages) return 1;
                if (y0 + L > form->PrnBottom) return -1;
                c.TextOut(x0, y0, QStringLiteral("row %1.%2").arg(form->JobID).arg(form->PrnDone));
                y0 += L;
                if (++form->PrnDone >= rows) {
                    form->PrnDone = 0;
                    ++form->JobID;
                    return form->JobID >= pages ? 1 : -1;
                }
            }
        };
    }
    kv::TBoxAnswerer boxes;
    std::unique_ptr<TPrintForm> form;
};

// Every page of a prepared run drawn once, in order; the page count.
int DrawAll(TPrintForm& f, std::vector<std::vector<kv::TDrawRecord>>* pages = nullptr) {
    // PageID[1] must hold the first job before this runs. Drawing page n stores the start of page
    // n + 1, so the loop stops when that entry is kPageEnd or when DrawPageRun returns 0.
    int n = 1;
    for (;; ++n) {
        kv::TRecordingCanvas c(4961, 7016, 600);
        f.CurPage = n;
        const int r = f.DrawPageRun(c);
        if (pages) pages->push_back(c.Records());
        if (r == 0 || f.PageID[n + 1][0] == kPageEnd) break;
    }
    return n;
}

// Compares the kind, points, text and font of each record in order. Pens and colours are left out,
// so a difference in those alone goes unnoticed.
bool SameRecords(const std::vector<kv::TDrawRecord>& a, const std::vector<kv::TDrawRecord>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].Op != b[i].Op || a[i].Points != b[i].Points || a[i].Text != b[i].Text || !(a[i].Font == b[i].Font))
            return false;
    return true;
}

TEST_F(ReportTest, JobRules) {
    // All results are valid and all items are selected, so the flags checked below depend on the
    // rules of the jobs and not on missing input.
    AllResults();
    GlobalOpt[kOptRouteX] = GlobalOpt[kOptRouteY] = 1;
    SnowOpt.fill(0);
    for (int j = 1; j <= 118; ++j) PrnItems[j] = 1;
    // normal is the expected content flag in nPrnJob[job][0] and std the heading flag in
    // nPrnJob[job][1]. A job can have the second without the first, as job 43 does: its heading
    // appears but no content follows.
    struct Case {
        bool standard;
        int job;
        int normal;
        int std;
    };
    const Case cases[] = {
        // Snow off: the snow jobs print nothing in the normal report.
        {false, 31, 0, 1}, {false, 43, 0, 1}, {false, 44, 0, 0}, {false, 46, 0, 1}, {false, 66, 0, 1},
        {false, 67, 0, 0}, {false, 39, 1, 1}, {false, 40, 1, 1}, {false, 1, 1, 1}, {false, 15, 1, 0},
        // Standardized: sel jobs carry no content mark; 44 and 67 follow 43.
        {true, 43, 0, 1}, {true, 44, 0, 0}, {true, 67, 0, 0}, {true, 1, 0, 1}, {true, 22, 0, 1},
        {true, 90, 0, 0}, {true, 89, 0, 1},
    };
    for (const Case& c : cases) {
        bPrnStandard = c.standard;
        form->SetJobFlags();
        EXPECT_EQ(form->nPrnJob[c.job][0], c.normal) << "job " << c.job << " standard " << c.standard;
        EXPECT_EQ(form->nPrnJob[c.job][1], c.std) << "job " << c.job << " standard " << c.standard;
    }
    bPrnStandard = true;
    // The return value is the first job to print, and LastJob is the last one. With everything
    // selected they span the whole range from 1 to 118.
    EXPECT_EQ(form->SetJobFlags(), 1);
    EXPECT_EQ(form->LastJob, 118);

    // No results: only the jobs below 13 pass; a new document prints nothing.
    bPrnStandard = false;
    // Dropping the calculation result alone is enough to block job 13, although the other stages
    // still count as valid. Job 1 needs no result and stays.
    bRsltCalc = false;
    form->SetJobFlags();
    EXPECT_EQ(form->nPrnJob[1][0], 1);
    EXPECT_EQ(form->nPrnJob[13][0], 0);
    // With no item selected there is no first job, which SetJobFlags reports as -1.
    PrnItems.fill(0);
    EXPECT_EQ(form->SetJobFlags(), -1);
}

TEST_F(ReportTest, JobsWithoutWriterNeverPrint) {
    AllResults();
    PrnItems.fill(0);
    // Job 13 is selected and its results are valid, so the missing writer is the one reason left
    // for GetPrnJob to clear its flag and end the run at job 1.
    PrnItems[1] = PrnItems[13] = 1;
    EXPECT_EQ(form->GetPrnJob(1), 1);
    EXPECT_EQ(form->nPrnJob[13][0], 0); // no writer yet
    EXPECT_EQ(form->LastJob, 1);
}

TEST_F(ReportTest, Inventory) {
    kvtest::BuildRegularBuilding({6000, 6000, 6000}, {5000, 5000}, {0, 3500, 3500});
    // Floor 1: a box column section of grade 0; a moved point at the last
    // column of the extent of floor 2 is tested below.
    LoadFloor(1, 1);
    // The section is looked up by the list number of its name, since the columns of the building
    // refer to that entry. Changing the entry turns the columns that use it into steel boxes.
    const int s = kv::ListEntryNumber(ColumnName[0]);
    ColumnList[s][0] = 1; // steel
    ColumnList[s][1] = 2; // box
    ColumnList[s][22] = 0;
    MatOpt[kMatSteelTube] = 0;
    DesignOptA[kDesSteelColumns] = 1;
    // NodeInfo holds one floor at a time, so changes must be saved before the next LoadFloor
    // replaces them.
    kvtest::SaveFloor(1);
    // Floor 2 (top): only girders from X1 to X3; a point at X3 moved 7 m in +X.
    LoadFloor(2, 1);
    for (int x = 0; x <= 3; ++x)
        for (int y = 0; y <= 2; ++y) NodeInfo[x][y][kNodeBeamX] = NodeInfo[x][y][kNodeBeamY] = -1;
    // Girders now run from X1 to X3 only, so without the moved point the extent of this floor
    // would end at index 2.
    const int row = kvtest::PlaceGirderX(0, 0, 2, 0);
    (void)row;
    // The point at X3 moves 7000 mm while the next span is 6000 mm. It passes X4, and the extent
    // must therefore grow to index 3.
    NodeInfo[2][0][kNodeMoveDir] = 1;
    NodeInfo[2][0][kNodeOffsetX] = 7000;
    kvtest::SaveFloor(2);
    // Floor 0 empty.
    LoadFloor(0, 1);
    for (int x = 0; x <= 3; ++x)
        for (int y = 0; y <= 2; ++y)
            NodeInfo[x][y][kNodeColumn] = NodeInfo[x][y][kNodeBeamX] = NodeInfo[x][y][kNodeBeamY] = -1;
    kvtest::SaveFloor(0);

    // Wall bar kinds outside the nine names and grades outside the table
    // count nothing.
    DesignOptA[kDesRCColumns] = 1;
    MatOpt[kMatRoundSlabBars] = 0;
    // This first run gives the counts of the building before the walls are added. They are copied,
    // because the next run changes UsedBar.
    form->GetPrnJob(1);
    const auto bars = form->UsedBar;
    // Wall 1 names kinds 42 and -7, both outside the table, and wall 2 names kind 2 twice.
    // UsedBar[1] must therefore rise by exactly 2 while the other three entries keep their sum.
    nWallList1 = 2;
    WallList1[1] = {150, 42, 0, -7, 0};
    WallList1[2] = {180, 2, 0, 2, 0};
    DesignOptA[kDesRCColumns] = 1;
    // The brace grade is Data[5] (grade + 1), never the gross area Data[0].
    BraceList[1].Data = {1250, 900, 900, 0, 0, 99};
    // The stored 99 means grade 98, far beyond the last index 12, so this brace must not be
    // counted anywhere.
    nBraceList = 1;

    form->GetPrnJob(1);
    EXPECT_EQ(form->UsedBar[1] - bars[1], 2);
    EXPECT_EQ(form->UsedBar[0] + form->UsedBar[2] + form->UsedBar[3], bars[0] + bars[2] + bars[3]);
    for (int g = 0; g <= 12; ++g) EXPECT_EQ(form->UsedSteel[g][5], 0) << g;
    // An empty floor has no extent, which these entries show as -1. A 0 would be wrong here,
    // because it is a valid axis index, as floor 2 shows in entry 14.
    for (int k = 14; k <= 21; ++k) EXPECT_EQ(form->PrnKaiWrk[0][k], -1) << k;
    EXPECT_EQ(form->PrnKaiWrk[2][14], 0);
    EXPECT_EQ(form->PrnKaiWrk[2][15], 3); // widened from X3 past the 6-m span
    EXPECT_EQ(form->UsedSteel[10][3], 1);
    EXPECT_EQ(form->UsedShape[3], 1);
    EXPECT_EQ(form->PrnKaiWrk[2][7], 1);

    // Grade 3 + 1 counts grade 3; grade 0 counts the building's brace grade.
    nBraceList = 2;
    BraceList[1].Data = {1250, 900, 900, 0, 0, 4};
    BraceList[2].Data = {5000, 900, 900, 0, 0, 0};
    MatOpt[kMatSteelBrace] = 7;
    form->GetPrnJob(1);
    // The stored 4 is grade 3. The stored 0 falls back to the building's brace grade, which is 7.
    // Each is counted once and the other grades stay at 0.
    for (int g = 0; g <= 12; ++g) EXPECT_EQ(form->UsedSteel[g][5], g == 3 || g == 7 ? 1 : 0) << g;
}

TEST_F(ReportTest, CheckpointsRedrawTheSamePage) {
    PrnItems[1] = 1;
    form->ClearCheckpoints();
    // The writer goes in before GetPrnJob, which passes over jobs without one. The job it returns
    // then becomes the start of page 1.
    form->JobWriters[1] = RowWriter(200, 3);
    form->PageID[1][0] = static_cast<int16_t>(form->GetPrnJob(1));
    std::vector<std::vector<kv::TDrawRecord>> pages;
    const int n = DrawAll(*form, &pages);
    ASSERT_GE(n, 3);
    // AllPage becomes known once the last page has been drawn, and it must agree with the number
    // of pages counted by the loop.
    EXPECT_EQ(form->AllPage, n);
    // Page 2 again, after the others.
    kv::TRecordingCanvas again(4961, 7016, 600);
    // CurPage alone selects the page: DrawPageRun takes the job and its progress from PageID[2],
    // although the form's own counters still stand at the end of the report.
    form->CurPage = 2;
    form->DrawPageRun(again);
    EXPECT_TRUE(SameRecords(again.Records(), pages[1]));
    // Guards the check above. If all pages looked alike, a page redrawn from the wrong checkpoint
    // would pass as well.
    EXPECT_FALSE(SameRecords(pages[0], pages[1]));
}

TEST_F(ReportTest, EndlessWriterStopsAt29999) {
    PrnItems[1] = 1;
    form->ClearCheckpoints();
    form->JobWriters[1] = [this](kv::TCanvas&, int, int, int&, int, int, int) {
        // The raised counter makes the next checkpoint differ from the last, so the run does not
        // count as stuck and nothing but the page limit can end it.
        ++form->PrnDone; // moves on, never ends
        return -1;
    };
    form->PageID[1][0] = static_cast<int16_t>(form->GetPrnJob(1));
    kv::TRecordingCanvas c(4961, 7016, 600);
    for (int n = 1; n < kMaxReportPage; ++n) {
        form->CurPage = n;
        c.Clear();
        form->DrawPageRun(c);
        if (form->PageID[n + 1][0] == kPageEnd) break;
    }
    EXPECT_EQ(form->PageID[kMaxReportPage][0], kPageEnd);
    // The entry before the limit must still be an ordinary page, which proves that the run used
    // the full range and did not stop early.
    EXPECT_NE(form->PageID[kMaxReportPage - 1][0], kPageEnd);
}

TEST_F(ReportTest, StuckWriterStopsWithItsJob) {
    PrnItems[1] = 1;
    form->ClearCheckpoints();
    // Asks for a new page without moving any counter. The next page would start from the same
    // checkpoint and repeat forever, so the run ends after this page and tells the user.
    form->JobWriters[1] = [](kv::TCanvas&, int, int, int&, int, int, int) { return -1; };
    form->PageID[1][0] = static_cast<int16_t>(form->GetPrnJob(1));
    EXPECT_EQ(DrawAll(*form), 1);
    EXPECT_EQ(boxes.LastText(), PageDoesNotFitText(1));
}

TEST_F(ReportTest, HeadingOnlyJobSharesThePage) {
    int Th = 67;
    // LastJob limits the search for the next job, so it must lie beyond 22 for the step from 21 to
    // find it.
    form->LastJob = 30;
    bPrnStandard = true;
    form->nPrnJob[22] = {0, 1};
    // Continuing on the page adds a gap of 2 * Th and needs more than 5 * Th left below it. Here
    // y0 moves to PrnBottom - 5 * Th - 1, which just fits, and the result 0 means the same page.
    // One dot lower the result is 1, a new page.
    int y0 = form->PrnBottom - 7 * Th - 1, job = 21;
    EXPECT_EQ(form->GetNextJob(0, Th, y0, job), 0);
    EXPECT_EQ(job, 22);
    EXPECT_EQ(y0, form->PrnBottom - 5 * Th - 1);
    y0 = form->PrnBottom - 7 * Th;
    job = 21;
    EXPECT_EQ(form->GetNextJob(0, Th, y0, job), 1);
    form->nPrnJob[22] = {1, 1}; // a job with content starts a page
    // Even with a whole page free, a job that has content of its own begins on a new one.
    y0 = form->PrnTop;
    job = 21;
    EXPECT_EQ(form->GetNextJob(0, Th, y0, job), 1);
}

TEST_F(ReportTest, Furniture) {
    kv::TRecordingCanvas c(4961, 7016, 600);
    int Th = 0, Tw = 0;
    form->SetPrnFont(c, 2, Th, Tw);
    // 8 pt at 600 dpi is 8 * 600 / 72 = 66.7 dots, rounded to 67.
    EXPECT_EQ(Th, 67); // 8 pt at 600 dpi, the em in dots
    int y0 = 100;
    bPrnStandard = false;
    form->PrnTitle(c, QStringLiteral("4.4 積雪荷重"), 2, 1, 1, 0, y0, Th, Tw);
    EXPECT_TRUE(c.FindText(QStringLiteral("積雪荷重")));
    // The 0 in place of the 1 keeps this heading out of the normal report, so nothing of it may be
    // drawn.
    form->PrnTitle(c, QStringLiteral("4.6 地震力"), 2, 0, 1, 0, y0, Th, Tw);
    EXPECT_FALSE(c.FindText(QStringLiteral("地震力")));
    bPrnStandard = true;
    form->CurPage = 3;
    // The same heading drawn twice, as happens when a page is redrawn, must enter the contents
    // once. An entry has the indented title, a semicolon and the page number.
    for (int k = 0; k < 2; ++k) form->PrnTitle(c, QStringLiteral("4.4 積雪荷重"), 2, 1, 1, 0, y0, Th, Tw);
    EXPECT_EQ(PageIndexList, QStringList{QStringLiteral("  4.4 積雪荷重;3")});
    form->CurPage = 12;
    form->PrnPageEnd(c, Th, Tw);
    EXPECT_TRUE(c.FindText(QStringLiteral("- 12 - 【最終頁】")));
    c.Clear();
    // A label consisting of a lone asterisk draws nothing at all, not even an empty text.
    form->PrnBoxLabel(c, 0, 0, QStringLiteral("*"));
    EXPECT_TRUE(c.Records().empty());
}

TEST_F(ReportTest, OutlineWithoutAreaHasNoUnit) {
    kv::TRecordingCanvas c(4961, 7016, 600);
    int Th = 0, Tw = 0, L = 0;
    form->SetTextCell(c, Th, Tw, L);
    int y0 = form->PrnTop;
    // The model is new and has no building area, so the label must stand alone with no number or
    // unit after it.
    EXPECT_EQ(form->PageOutGeneral(c, form->PrnLeft, y0, L, Th, Tw), 1);
    EXPECT_TRUE(c.FindText(QStringLiteral("建築面積: ")));
    // Accepts the storey counts either as one joined text or as separate pieces with the basement
    // part found once.
    EXPECT_TRUE(c.FindText(QStringLiteral("階数: 地下 0階 地上 1階 塔屋 0階")) ||
                c.Texts().filter(QStringLiteral("地下 0階")).size() == 1);
}

// ---------------------------------------------------------------------------
// Printing
// ---------------------------------------------------------------------------

class PrintingTest : public ReportTest {
protected:
    // The base fixture runs first because the dialog prints through the form. The PDF entry is
    // chosen so that no installed printer is needed, and the selection handler is called directly
    // to apply the choice.
    void SetUp() override {
        ReportTest::SetUp();
        dlg = std::make_unique<TPrintingDlg>();
        PrintingDlg = dlg.get();
        dlg->SetView();
        dlg->cboPrinters->setCurrentText(kv::kPdfPrinterName);
        dlg->cboPrintersSelect();
        PrnItems[1] = 1;
    }
    // Undone in the opposite order: the dialog pointer goes first, then the base clears the form.
    void TearDown() override {
        PrintingDlg = nullptr;
        ReportTest::TearDown();
    }
    std::unique_ptr<TPrintingDlg> dlg;
};

// Asks the pdfinfo tool for the page count. It returns -1 if the tool doesn't finish within 20
// seconds or prints no line with the count.
int PdfPages(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    if (!p.waitForFinished(20000)) return -1;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        if (line.startsWith(QStringLiteral("Pages:"))) return line.mid(6).trimmed().toInt();
    return -1;
}

TEST_F(PrintingTest, PdfMetricsAndCopies) {
    const kv::TPageMetrics m = kv::PrinterMetrics(kv::kPdfPrinterName);
    const QString pdf = kvtest::TempRoot() + "/two.pdf";
    dlg->AskPdfFileName = [&] { return pdf; };
    dlg->EditCopies->setText(QStringLiteral("2"));
    form->JobWriters[1] = RowWriter(120, 2);
    dlg->btnPrintClick();
    // The device is 7017 dots high while the fixture had set 7016, so this shows that printing
    // replaced the geometry with that of the chosen printer.
    EXPECT_NEAR(form->PrnDotPerMm, double(m.Height) / 297.0, 1e-9);
    EXPECT_EQ(m.Height, 7017);
    EXPECT_EQ(form->PrnAxisGap1, 354);
    ASSERT_TRUE(QFile::exists(pdf));
    // The skip comes after the metric checks, so these still run on machines without the tool.
    if (QStandardPaths::findExecutable("pdfinfo").isEmpty()) GTEST_SKIP() << "pdfinfo missing";
    // PrintedPages covers one copy, whereas the file holds both copies one after the other.
    EXPECT_EQ(PdfPages(pdf), 2 * dlg->PrintedPages);
}

TEST_F(PrintingTest, PaperOtherThanA4PortraitAsksFirst) {
    const QString pdf = kvtest::TempRoot() + "/letter.pdf";
    dlg->AskPdfFileName = [&] { return pdf; };
    dlg->PageLayout = QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF());
    // The scripted No answers the question about the paper, so the click must end without creating
    // a file.
    boxes.Script({kv::TBoxAnswer::No});
    dlg->btnPrintClick();
    EXPECT_EQ(boxes.LastText(), kNotA4Portrait);
    EXPECT_FALSE(QFile::exists(pdf));
    // A4 portrait prints without asking.
    boxes.Clear();
    // Selecting the printer again puts the layout back to A4 portrait, which is why the second
    // print goes through without a box.
    dlg->cboPrintersSelect();
    dlg->btnPrintClick();
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
    EXPECT_TRUE(QFile::exists(pdf));
}

TEST_F(PrintingTest, CancelLeavesNoPdf) {
    const QString pdf = kvtest::TempRoot() + "/cancel.pdf";
    dlg->AskPdfFileName = [&] { return pdf; };
    // The hook sets the cancel flag while the job is being written, so the run is interrupted
    // after it has started.
    dlg->OnWriterStep = [&] { dlg->bCancel = true; };
    dlg->btnPrintClick();
    EXPECT_FALSE(QFile::exists(pdf));
    // The pattern also catches leftovers with another ending, such as a partly written file under
    // a temporary name.
    EXPECT_TRUE(QDir(kvtest::TempRoot()).entryList({"cancel*"}).isEmpty());
}

// A paged device that refuses to begin (its file cannot be made), owned by
// its target as the dialog's targets are.
struct TRefusingDevice {
    std::unique_ptr<QPdfWriter> Writer;
};
// The private base is listed first, so the writer exists before its pointer is passed to the
// target base, and it is destroyed after that base. With the writer as an ordinary member the
// pointer would be taken before the writer was built.
class TRefusingTarget : private TRefusingDevice, public kv::TPagedDeviceTarget {
public:
    TRefusingTarget()
        : TRefusingDevice{std::make_unique<QPdfWriter>(kvtest::TempRoot() + "/no/such/folder/x.pdf")},
          kv::TPagedDeviceTarget(Writer.get()) {}
    // Finishes the output while the writer still exists, since the bases are destroyed after this
    // body.
    ~TRefusingTarget() override { Finish(); }
};

TEST_F(PrintingTest, DeviceThatRefusesOutputIsNoSuccess) {
    form->JobWriters[1] = RowWriter(60, 2);
    {
        TRefusingTarget target;
        // PrintPages is called directly here, so the test sets the first job and the number of
        // copies itself.
        dlg->StartJob = form->GetPrnJob(0);
        dlg->NumCopies = 1;
        EXPECT_FALSE(dlg->PrintPages(target));
        EXPECT_TRUE(target.Failed());
    }
    // The dialog names the printer and stays open on its settings page.
    dlg->AskPdfFileName = [] { return kvtest::TempRoot() + "/unused.pdf"; };
    // Replaces the dialog's way of opening a target, so the failure travels the same path as a
    // click on the print button.
    dlg->OpenTarget = [](const QString&, const QString&) -> std::unique_ptr<kv::TPrintTarget> {
        return std::make_unique<TRefusingTarget>();
    };
    dlg->btnPrintClick();
    EXPECT_EQ(boxes.LastText(), PrinterFailedText(kv::kPdfPrinterName));
    EXPECT_EQ(boxes.LastText(), QStringLiteral("プリンタ PDF ファイル に出力できませんでした。"));
    EXPECT_NE(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(dlg->PageControl1->currentIndex(), 0);
    EXPECT_FALSE(QFile::exists(kvtest::TempRoot() + "/unused.pdf"));
}

TEST_F(PrintingTest, ThrowingWriterLeavesTheSettingsPage) {
    const QString pdf = kvtest::TempRoot() + "/throw.pdf";
    dlg->AskPdfFileName = [&] { return pdf; };
    form->JobWriters[1] = [](kv::TCanvas&, int, int, int&, int, int, int) -> int {
        throw std::runtime_error("writer");
    };
    // The exception must reach the caller, but the dialog first returns to its settings page and
    // the unfinished file is removed.
    EXPECT_THROW(dlg->btnPrintClick(), std::runtime_error);
    EXPECT_EQ(dlg->PageControl1->currentIndex(), 0);
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(PrintingTest, PrintStopsAtThePreviewsPageBound) {
    form->JobWriters[1] = [this](kv::TCanvas&, int, int, int&, int, int, int) {
        // Progress on each page keeps the writer from counting as stuck, so printing goes on up to
        // the page limit.
        ++form->PrnDone; // moves on, never ends
        return -1;
    };
    kv::TRecordingPrintTarget target(200, 280, 600, 297);
    dlg->StartJob = form->GetPrnJob(0);
    dlg->NumCopies = 1;
    // Reaching the limit is not a failure: the pages made so far count as printed, and a box tells
    // that there were too many.
    EXPECT_TRUE(dlg->PrintPages(target));
    EXPECT_EQ(dlg->PrintedPages, kMaxReportPage - 1);
    ASSERT_EQ(target.Documents().size(), 1u);
    EXPECT_EQ(target.Documents()[0].size(), std::size_t(kMaxReportPage - 1));
    EXPECT_EQ(boxes.LastText(), TooManyPagesText());
}

TEST_F(PrintingTest, CopiesEachStartOnTheirFirstPage) {
    // A copies field without a number means one copy.
    EXPECT_EQ(CopiesFromText(QStringLiteral("abc")), 1);
    kv::TRecordingPrintTarget target;
    form->JobWriters[1] = RowWriter(60, 3);
    dlg->StartJob = form->GetPrnJob(0);
    dlg->NumCopies = 2;
    ASSERT_TRUE(dlg->PrintPages(target));
    ASSERT_EQ(target.Documents().size(), 2u);
    const auto& a = target.Documents()[0];
    const auto& b = target.Documents()[1];
    ASSERT_EQ(a.size(), b.size());
    // The second copy must begin again from the first page's checkpoint. If it kept the counters
    // of the first copy, which stand at the end of the report, its pages would differ.
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_TRUE(SameRecords(a[i], b[i])) << i;
    EXPECT_FALSE(a[0].empty());
}

TEST_F(PrintingTest, StandardizedCoverAndContents) {
    AllResults();
    bPrnStandard = true;
    // Writes one heading and ends, so the body has a single page. The heading passes through
    // PrnTitle, which is what puts it into the contents.
    form->JobWriters[1] = [this](kv::TCanvas& c, int, int x0, int& y0, int, int Th, int Tw) {
        form->PrnTitle(c, QStringLiteral("1. 一般事項"), 1, 0, 1, x0, y0, Th, Tw);
        return 1;
    };
    kv::TRecordingPrintTarget target;
    dlg->StartJob = form->GetPrnJob(0);
    dlg->NumCopies = 1;
    ASSERT_TRUE(dlg->PrintPages(target));
    ASSERT_EQ(target.Documents().size(), 1u);
    QStringList texts;
    for (const auto& page : target.Documents()[0])
        for (const auto& r : page)
            if (r.Op == kv::TDrawOp::Text) texts << r.Text;
    EXPECT_TRUE(texts.contains(QStringLiteral("（ 無 題 ）")));
    EXPECT_TRUE(texts.contains(QStringLiteral("構造計算書（ 計 1 頁 ）")));
    const QString lead = QStringLiteral("1. 一般事項  ");
    const auto dots = texts.filter(QStringLiteral("1. 一般事項  ･"));
    ASSERT_EQ(dots.size(), 1);
    // Title, two blanks and dots are padded to 70 bytes, not 70 characters, because double-byte
    // characters take twice the width. The page number follows as its own text, right-aligned to
    // four places.
    EXPECT_EQ(kv::AnsiLength(dots[0]), 70);
    EXPECT_TRUE(texts.contains(QStringLiteral("   1")));
    (void)lead;
}

// ---------------------------------------------------------------------------
// Preview
// ---------------------------------------------------------------------------

TEST_F(ReportTest, PreviewZoomPagesAndContents) {
    PrnItems[1] = 1;
    form->PreparePreview(4961, 7016, 600, 7016 / 297.0, 0);
    EXPECT_FALSE(form->ZoomOutBtn->isEnabled());
    // The timer handler is called by hand, so the first page is drawn at once and the test needs
    // no event loop.
    form->Timer1Timer();
    // One page: both page buttons off.
    EXPECT_FALSE(form->BeforeBtn->isEnabled());
    EXPECT_FALSE(form->NextBtn->isEnabled());
    for (int k = 0; k < 3; ++k) form->ZoomInBtnClick();
    EXPECT_FALSE(form->ZoomInBtn->isEnabled());
    EXPECT_TRUE(form->ZoomOutBtn->isEnabled());

    // Three pages, counted; the jump edit and the contents box.
    bPrnStandard = true;
    AllResults();
    form->JobWriters[1] = [this, w = RowWriter(40, 3)](kv::TCanvas& c, int j, int x0, int& y0, int L, int Th,
                                                        int Tw) mutable {
        // Puts the heading on the third page, and only before its first row, so the contents box
        // has an entry that leads to page 3.
        if (form->JobID == 2 && form->PrnDone == 0)
            form->PrnTitle(c, QStringLiteral("1.2 第三頁"), 2, 1, 1, x0, y0, Th, Tw);
        return w(c, j, x0, y0, L, Th, Tw);
    };
    form->PreparePreview(4961, 7016, 600, 7016 / 297.0, 1);
    form->Timer1Timer();
    EXPECT_TRUE(form->NextBtn->isEnabled());
    // Until this click the preview has drawn just its first page. Counting walks through the rest
    // and fills AllPage, its label and the contents.
    form->LabelGetPageClick();
    EXPECT_EQ(form->AllPage, 3);
    EXPECT_EQ(form->LabelAllPage->text(), QStringLiteral("3"));
    // Page 9 is beyond the three counted pages, so the jump is refused with a box and the current
    // page stays at 1.
    form->EditCurPage->setText(QStringLiteral("9"));
    form->LabelJumpPageClick();
    EXPECT_EQ(boxes.LastText(), kWrongPageNumber);
    EXPECT_EQ(form->CurPage, 1);
    ASSERT_GE(form->CboContents->count(), 1);
    form->CboContents->setCurrentIndex(form->CboContents->count() - 1);
    form->CboContentsClick();
    EXPECT_EQ(form->CurPage, 3);
    EXPECT_FALSE(form->NextBtn->isEnabled());
}

// The page box takes three characters; the progress bar's share is
// truncated (2 percent of 144 pixels reaches no block).
TEST_F(ReportTest, PreviewPageBoxAndProgressBar) {
    PrnItems[1] = 1;
    form->PreparePreview(4961, 7016, 600, 7016 / 297.0, 0);
    EXPECT_EQ(form->EditCurPage->maxLength(), 3);
    // The field cuts longer text to its limit of three characters, so the fourth digit is lost.
    form->EditCurPage->setText(QStringLiteral("1234"));
    EXPECT_EQ(form->EditCurPage->text(), QStringLiteral("123"));
    // 2 percent of 144 pixels is 2.88, truncated to 2, so the pixel tested below must not have the
    // highlight colour.
    form->Progress = 2;
    const QImage img = form->ProgressBox->grab().toImage();
    EXPECT_NE(img.pixelColor(5, 12), form->ProgressBox->palette().highlight().color());
}

TEST_F(ReportTest, CountEndsWhereAWriterReturnsNothing) {
    PrnItems[1] = 1;
    form->JobWriters[1] = [this](kv::TCanvas& c, int, int x0, int& y0, int, int, int) {
        c.TextOut(x0, y0, QStringLiteral("page"));
        // The first page raises JobID to 1 and returns -1, the second raises it to 2 and returns
        // 0. The count must include that second page and end without a warning.
        return ++form->JobID >= 2 ? 0 : -1; // 0: the report ends on its second page
    };
    form->PreparePreview(4961, 7016, 600, 7016 / 297.0, 1);
    form->Timer1Timer();
    form->LabelGetPageClick();
    EXPECT_EQ(form->AllPage, 2);
    EXPECT_EQ(form->LabelAllPage->text(), QStringLiteral("2"));
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
}

TEST_F(ReportTest, CountGivesBackTheCursorWhenAWriterThrows) {
    PrnItems[1] = 1;
    bool fail = false;
    // The flag is captured by reference, so the first page draws normally and the writer starts to
    // throw once the test sets the flag.
    form->JobWriters[1] = [&](kv::TCanvas&, int, int, int&, int, int, int) {
        if (fail) throw std::runtime_error("writer");
        return 1;
    };
    form->PreparePreview(4961, 7016, 600, 7016 / 297.0, 1);
    form->Timer1Timer();
    fail = true;
    EXPECT_THROW(form->LabelGetPageClick(), std::runtime_error);
    // The override cursor shown while counting must be gone even though the exception left the
    // handler early. Otherwise the whole application would keep it.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ReportTest, NothingToPreview) {
    // Without a selected item there is no first job, so the preview shows a box and switches off
    // the page count, which would have nothing to walk through.
    PrnItems.fill(0);
    form->PreparePreview(4961, 7016, 600, 7016 / 297.0, 2);
    form->Timer1Timer();
    EXPECT_EQ(boxes.LastText(), kNothingToPreview);
    EXPECT_FALSE(form->LabelGetPage->isEnabled());
}

} // namespace
