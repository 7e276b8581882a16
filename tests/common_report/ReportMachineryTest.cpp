// The report machinery both editions share, on a small edition of its own:
// jobs that print a given number of lines, a page number as the furniture.
#include "common/report/ReportEngineBase.h"
#include "common/report/ReportPreview.h"
#include "common/report/ReportPrinting.h"
#include "platform/MessageBox.h"
#include "platform/PrintTarget.h"
#include "platform/RecordingCanvas.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <map>

namespace {

// Job j prints Lines[j] lines "job j line k", 10 to a page, resuming from
// PrnDone; a job of -1 lines fills a page without moving on.
class TLineEdition : public kv::TReportEngineBase {
public:
    // Keyed by job number. The map's ordering supplies the first job, the last job and the
    // successor of a job, so numbers may have gaps.
    std::map<int, int> Lines;
    QStringList Contents;
    bool Standard = false;

    // Has to run after Lines is filled, since it fixes LastJob, which DrawJob compares against to
    // recognise the end of the report. Without jobs it returns -1.
    int PrepareRun(int) override {
        LastJob = Lines.empty() ? -1 : Lines.rbegin()->first;
        LastPage = 0;
        return Lines.empty() ? -1 : Lines.begin()->first;
    }
    void LayOutPage(int width, int height, int dpi, double) override {
        PageLeft = PageTop = 0;
        PageRight = width;
        PageBottom = height;
        PrnDpi = dpi;
        PrnLeft = PrnTop = 100;
        PrnRight = width - 100;
        // Room for ten lines at the LineSpace of 100 that SetBodyText gives, so the two must
        // change together. Lines stand at y = 100 to 1000; an eleventh at 1100 would end at 1200,
        // beyond the bottom of 1100.
        PrnBottom = PrnTop + 10 * 100;
    }
    void SetBodyText(kv::TCanvas&, int& Th, int& Tw, int& LineSpace) override {
        Th = 80;
        Tw = 40;
        LineSpace = 100;
    }
    void DrawPageFrame(kv::TCanvas& canvas, int, int) override {
        canvas.TextOut(PageRight / 2, PageBottom - 50, QStringLiteral("- %1 -").arg(CurPage));
    }
    // Returns 1 when the job is finished and -1 when the page is full. A job of 25 lines takes
    // three calls with 10, 10 and 5 lines. Printing starts at PrnDone, so the caller must have it
    // at 0 for a new job.
    int DrawJob(int nJob, kv::TCanvas& canvas, int x0, int& y0, int LineSpace, int, int) override {
        const int n = Lines.at(nJob);
        // PrnDone stays as it was, so the next page would start at the same place: no progress,
        // even on a fresh page.
        if (n < 0) return -1;
        for (int k = PrnDone; k < n; ++k) {
            if (y0 + LineSpace > PrnBottom) {
                PrnDone = static_cast<int16_t>(k);
                return -1;
            }
            canvas.TextOut(x0, y0, QStringLiteral("job %1 line %2").arg(nJob).arg(k));
            y0 += LineSpace;
        }
        // Only the last job knows the page count, so both totals stay untouched until it finishes.
        if (nJob == LastJob) LastPage = AllPage = CurPage;
        return 1;
    }
    int ChooseNextJob(int, int, int&, int& nJob) override {
        // The first job with a higher number. When there is none, 2 is returned and nJob keeps its
        // value.
        const auto next = Lines.upper_bound(nJob);
        if (next == Lines.end()) return 2;
        nJob = next->first;
        return 1;
    }
    int DrawIndexPage(kv::TCanvas& canvas, int x0, int& y0, int, int, int) override {
        canvas.TextOut(x0, y0, QStringLiteral("目次"));
        return 1;
    }
    QStringList& ContentsList() override { return Contents; }
};

// The edition comes first among the bases, so it is already constructed when *this is handed to
// TReportPreview as the engine.
class TLinePreview : public TLineEdition, public kv::TReportPreview {
public:
    TLinePreview()
        : kv::TReportPreview(*this,
                             kv::TPreviewLook{QStringLiteral("注"), QStringLiteral("総"), true, 5, true}) {}
};

class TLinePrinting : public kv::TReportPrintingDlg {
public:
    // The lambda captures the parameter e and not the member Edition, which is not yet initialised
    // while the base is being constructed. The edition must outlive the dialog.
    explicit TLinePrinting(TLineEdition& e)
        : kv::TReportPrintingDlg([&e]() -> kv::TReportEngineBase& { return e; }), Edition(e) {}
    TLineEdition& Edition;

protected:
    bool StandardReport() const override { return Edition.Standard; }
    void SetStandardReport(bool on) override { Edition.Standard = on; }
    bool EchoMissing() const override { return false; }
    QString DataFolder() const override { return {}; }
};

// The texts of every page of every document.
std::vector<std::vector<QStringList>> Texts(const kv::TRecordingPrintTarget& t) {
    std::vector<std::vector<QStringList>> docs;
    for (const auto& doc : t.Documents()) {
        // Added before its pages are read, so a document without pages still counts as one.
        docs.emplace_back();
        for (const auto& page : doc) {
            QStringList texts;
            for (const auto& r : page)
                if (r.Op == kv::TDrawOp::Text) texts << r.Text;
            docs.back().push_back(texts);
        }
    }
    return docs;
}

TEST(ReportMachinery, AWriterStuckOnAFreshPageEndsTheRunWithItsJob) {
    TLineEdition e;
    e.Lines = {{1, 15}, {2, -1}, {3, 4}};
    e.LayOutPage(2000, 1400, 600, 1400 / 297.0);
    e.ClearCheckpoints();
    // Set after the checkpoints are cleared, so that page 1 starts with the first job.
    e.PageID[1][0] = static_cast<int16_t>(e.PrepareRun(1));
    kv::TBoxAnswerer boxes;
    kv::TRecordingCanvas c(2000, 1400, 600);
    EXPECT_EQ(e.DrawPageRun(c), -1);
    e.CurPage = 2;
    EXPECT_EQ(e.DrawPageRun(c), 1); // job 1 ends, job 2 begins the next page
    EXPECT_TRUE(boxes.Boxes().empty());
    e.CurPage = 3;
    // Job 2 fails on a page it had to itself, so the run stops with 0 and a message naming the
    // job. Job 3 is never printed, and the page total of 3 comes from the engine, as DrawJob sets
    // it only at the last job.
    EXPECT_EQ(e.DrawPageRun(c), 0);
    EXPECT_EQ(boxes.LastText(), kv::PageDoesNotFitText(2));
    EXPECT_TRUE(e.PageEndsAt(4));
    EXPECT_EQ(e.AllPage, 3);
}

TEST(ReportMachinery, TheLastPageOfTheTableWritesNothingBeyondIt) {
    TLineEdition e;
    e.Lines = {{1, 100000}};
    e.LayOutPage(2000, 1400, 600, 1400 / 297.0);
    e.PrepareRun(1);
    kv::TRecordingCanvas c(2000, 1400, 600);
    // Both pages end with the job unfinished. The last but one may still record where the last
    // page starts, but the last has no successor, and the table must keep its size with
    // kMaxReportPage as its highest index.
    for (int page : {kv::kMaxReportPage - 1, kv::kMaxReportPage}) {
        e.CurPage = page;
        e.PageID[page] = {1, 0, 7, 0, 0, 0};
        EXPECT_EQ(e.DrawPageRun(c), -1) << page;
        EXPECT_TRUE(e.PageEndsAt(kv::kMaxReportPage)) << page;
        EXPECT_EQ(e.PageID.size(), std::size_t(kv::kMaxReportPage + 1));
    }
}

TEST(ReportMachinery, PreviewPageBoxAndCount) {
    TLinePreview form;
    form.Lines = {{1, 25}};
    form.PreparePreview(2000, 1400, 600, 1400 / 297.0, 0);
    // Called directly, so the test does not wait for an event loop to fire the timer.
    form.Timer1Timer();
    EXPECT_EQ(form.EditCurPage->maxLength(), 5);
    // The page box stays locked until the number of pages is known; the count below finds 3 pages
    // for 25 lines and unlocks it.
    EXPECT_FALSE(form.EditCurPage->isEnabled());
    const int paperTop = form.Paper->y();
    form.LabelGetPageClick();
    EXPECT_EQ(form.AllPage, 3);
    EXPECT_EQ(form.LabelAllPage->text(), QStringLiteral("3"));
    EXPECT_EQ(form.Paper->y(), paperTop); // back in sight after the count
    EXPECT_TRUE(form.EditCurPage->isEnabled());
}

// The first block of the progress bar (left edge 3) at a few percent: one
// edition rounds the bar's share, the other truncates it.
TEST(ReportMachinery, ProgressBlocksRoundOrTruncateAsTheEditionDoes) {
    struct Case {
        bool round;
        int percent;
        bool firstBlock;
    };
    // The cases close in on the point where the first block appears: 2 percent is enough when
    // rounding but not when truncating, 3 percent is enough even when truncating, and 1 percent is
    // too little even when rounding.
    for (const Case& k :
         {Case{true, 2, true}, Case{false, 2, false}, Case{false, 3, true}, Case{true, 1, false}}) {
        TLineEdition e;
        kv::TReportPreview form(
            e, kv::TPreviewLook{QStringLiteral("注"), QStringLiteral("総"), true, 5, k.round});
        form.Progress = k.percent;
        const QImage img = form.ProgressBox->grab().toImage();
        const QColor c = form.ProgressBox->palette().highlight().color();
        // The pixel lies just inside the left edge of the first block, so it has the highlight
        // colour exactly when that block is drawn.
        EXPECT_EQ(img.pixelColor(5, 12) == c, k.firstBlock) << k.round << " " << k.percent;
    }
}

TEST(ReportMachinery, PrintingCopiesWarnOnceAndStuckWritersStop) {
    TLineEdition e;
    TLinePrinting dlg(e);
    kv::TBoxAnswerer boxes;
    struct Case {
        std::map<int, int> lines;
        int copies;
        std::size_t pages; // of each document
        QString warning;   // empty: none
    };
    // With 15 lines the first job fills two pages and the stuck job gets the third, where each
    // copy ends. Zero copies still succeed but yield no document, so the page checks do not run
    // for that case.
    const std::vector<Case> cases = {
        {{{1, 25}}, 2, 3, {}},
        {{{1, 15}, {2, -1}}, 2, 3, kv::PageDoesNotFitText(2)},
        {{{1, 25}}, 0, 0, {}},
    };
    for (const Case& k : cases) {
        // Cleared for each case, so the box count below does not include warnings from the case
        // before.
        boxes.Clear();
        e.Lines = k.lines;
        kv::TRecordingPrintTarget target(2000, 1400, 600, 297);
        // Lines must already hold this case's jobs, because PrepareRun takes both the first and
        // the last job from them.
        dlg.StartJob = e.PrepareRun(0);
        dlg.NumCopies = k.copies;
        ASSERT_TRUE(dlg.PrintPages(target));
        const auto docs = Texts(target);
        ASSERT_EQ(docs.size(), std::size_t(k.copies));
        for (const auto& doc : docs) {
            ASSERT_EQ(doc.size(), k.pages);
            EXPECT_TRUE(doc[0].contains(QStringLiteral("- 1 -")));
            EXPECT_TRUE(doc[0].contains(QStringLiteral("job 1 line 0")));
        }
        // Two copies meet the same stuck job, yet one box is expected, not one per copy.
        EXPECT_EQ(boxes.Boxes().size(), k.warning.isEmpty() ? 0u : 1u) << k.copies;
        EXPECT_EQ(boxes.LastText(), k.warning);
    }
    // The standardized report adds its index pages to every copy.
    e.Lines = {{1, 5}};
    e.Standard = true;
    kv::TRecordingPrintTarget target(2000, 1400, 600, 297);
    dlg.StartJob = e.PrepareRun(0);
    dlg.NumCopies = 2;
    ASSERT_TRUE(dlg.PrintPages(target));
    for (const auto& doc : Texts(target)) {
        // Five lines fit on one page, so the second page of each copy is the index page.
        ASSERT_EQ(doc.size(), 2u);
        EXPECT_TRUE(doc[1].contains(QStringLiteral("目次")));
    }
}

} // namespace
