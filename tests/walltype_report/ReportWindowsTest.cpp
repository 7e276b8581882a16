// The wall-type report's windows: the preview, the printing dialog and the
// print settings dialog.
#include "ReportSupport.h"
#include "common/gui/ShowHeader.h"

#include "platform/MessageBox.h"
#include "platform/PagedDevice.h"
#include "platform/PrintTarget.h"
#include "walltype/report/PrintForm.h"
#include "walltype/report/Printing.h"
#include "walltype/report/PrnStyle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace kvw2;

namespace {

// Drives the preview, the printing dialog and the settings dialog by calling their handlers
// directly, then checks widgets, message boxes and recorded pages. The report text mostly comes
// from small job writers, which return -1 when a page is full and 1 when the job is done; the form
// breaks and counts its pages from that. The printing fixture builds on this one and hands the
// same form to the dialog, so preview and print can be compared. The settings tests need no form
// and call BuildBox themselves, because the settings they load and store are global.
class WallReportWindows : public ::testing::Test {
protected:
    void SetUp() override {
        w2reptest::BuildBox();
        // This must follow BuildBox, which deselects the items and marks the results invalid.
        PrnItem.fill(true);
        w2reptest::ResultsValid();
    }
    // The preview on the 600-dpi A4 page, its first page drawn.
    void OpenPreview(int zoom = 0) {
        form.PreparePreview(4961, 7016, 600, 7016 / 297.0, zoom);
        // The timer's handler is called by hand, so the first page is drawn without waiting for an
        // event loop.
        form.Timer1Timer();
    }
    TPrintForm form;
};

TEST_F(WallReportWindows, ZoomStepsAndTheirLimits) {
    w2reptest::InstallLineWriters(form, {{1, 10}});
    OpenPreview(0);
    EXPECT_FALSE(form.ZoomOutBtn->isEnabled());
    EXPECT_TRUE(form.ZoomInBtn->isEnabled());
    const int w0 = form.Paper->width();
    // Zoom 0 is a scale of 0.1: the page is 496.1 pixels wide, and a margin of 5/297 of that,
    // 8.35, is added on both sides. The sum of 512.8 rounds to 513.
    EXPECT_EQ(w0, static_cast<int>(std::lround(4961 * 0.1 + 2 * (4961 * 0.1 * 5 / 297.0))));
    // Three steps reach the last zoom; the two further clicks must change nothing.
    for (int i = 0; i < 5; ++i) form.ZoomInBtnClick();
    EXPECT_EQ(form.Zoom, 3);
    EXPECT_FLOAT_EQ(form.ZoomScale, 1.0f / 3.0f);
    EXPECT_TRUE(form.ZoomOutBtn->isEnabled());
    EXPECT_FALSE(form.ZoomInBtn->isEnabled());
    // The scale grows from 0.1 to 1/3, so the paper becomes about 3.3 times as wide. The check
    // leaves room for rounding.
    EXPECT_GT(form.Paper->width(), 3 * w0 - 10);
    // The page breaks do not depend on the zoom: same checkpoint of page 2.
    EXPECT_EQ(form.PageID[2][0], kPageEnd);
}

// The progress bar's share is rounded: at 2 percent of 144 pixels the
// first block (left edge 3) shows.
TEST_F(WallReportWindows, ProgressBlocksUpToTheRoundedShare) {
    // 2 percent of 144 is 2.88, which rounds to 3 and reaches the first block. Cut down to 2, it
    // would show no block.
    form.Progress = 2;
    const QImage img = form.ProgressBox->grab().toImage();
    EXPECT_EQ(img.pixelColor(5, 12), form.ProgressBox->palette().highlight().color());
}

TEST_F(WallReportWindows, PageCountJumpAndContents) {
    // Job 1 alone takes three pages in the printing tests below; with the 70 lines of job 2 the
    // report has five.
    w2reptest::InstallLineWriters(form, {{1, 130}, {2, 70}});
    OpenPreview();
    EXPECT_EQ(form.CurPage, 1);
    EXPECT_EQ(form.EditCurPage->text(), QStringLiteral("1"));
    EXPECT_EQ(form.EditCurPage->maxLength(), 5);
    EXPECT_TRUE(form.NextBtn->isEnabled());
    EXPECT_FALSE(form.BeforeBtn->isEnabled());
    // Jumping needs the number of pages, so these stay disabled until the count has run. Only
    // stepping to the next page works before that.
    for (QWidget* w : std::initializer_list<QWidget*>{form.EditCurPage, form.LabelJumpPage, form.CboContents})
        EXPECT_FALSE(w->isEnabled());
    EXPECT_TRUE(form.LabelGetPage->isEnabled());

    form.LabelGetPageClick();
    EXPECT_EQ(form.AllPage, 5);
    EXPECT_EQ(form.LastPage, 5);
    EXPECT_EQ(form.LabelAllPage->text(), QStringLiteral("5"));
    // The count runs through the whole report but must leave the reader on the page shown before.
    EXPECT_EQ(form.CurPage, 1);
    EXPECT_FALSE(form.LabelGetPage->isEnabled());
    for (QWidget* w : std::initializer_list<QWidget*>{form.EditCurPage, form.LabelJumpPage, form.CboContents})
        EXPECT_TRUE(w->isEnabled());

    kv::TBoxAnswerer boxes;
    // Valid numbers are 1 to 5, so 0 and 6 test both limits. A refused entry is replaced by the
    // current page number.
    for (const char* bad : {"abc", "0", "-1", "6", ""}) {
        boxes.Clear();
        form.EditCurPage->setText(QString::fromUtf8(bad));
        form.LabelJumpPageClick();
        EXPECT_EQ(boxes.LastText(), kWrongPageNumber) << bad;
        EXPECT_EQ(form.EditCurPage->text(), QStringLiteral("1")) << bad;
    }
    boxes.Clear();
    form.EditCurPage->setText(QStringLiteral("4"));
    form.LabelJumpPageClick();
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(form.CurPage, 4);
    EXPECT_TRUE(form.BeforeBtn->isEnabled());
    form.NextBtnClick();
    EXPECT_EQ(form.CurPage, 5);
    EXPECT_FALSE(form.NextBtn->isEnabled());

    // A contents entry without a page jumps to the next one that has one.
    form.CboContents->clear();
    form.CboContents->addItems({QStringLiteral("1. 一般事項"), QStringLiteral("  1.1 概要"), QStringLiteral("2.")});
    // nPageIndex runs parallel to the entries of the box, and 0 means that the entry has no page.
    form.nPageIndex = {0, 3, 0};
    form.CboContents->setCurrentIndex(0);
    // Entry 0 has no page, so the search goes on to entry 1 and its page 3.
    form.CboContentsClick();
    EXPECT_EQ(form.CurPage, 3);
    form.CboContents->setCurrentIndex(2);
    form.CboContentsClick();
    EXPECT_EQ(form.CurPage, 3); // nothing after it has a page
}

TEST_F(WallReportWindows, ContentsOfTheCountInTheStandardizedReport) {
    bStdReport = true;
    for (auto& w : form.JobWriters) w = nullptr;
    for (int job : {1, 2, 3}) {
        form.JobWriters[job] = [this](kv::TCanvas& c, int j, int x0, int Tw, int Th, int, int& y0) {
            // Each job prints one heading and is finished at once. Job 2 passes false where the
            // others pass true, yet it must still be listed with its page.
            form.PrnTitle(c, QStringLiteral("%1. 項目%1").arg(j), Tw, Th, y0, x0, j != 2, 1, 1);
            return 1;
        };
    }
    OpenPreview();
    form.LabelGetPageClick();
    ASSERT_EQ(form.CboContents->count(), 2); // job 3 has no moved point: not printed
    EXPECT_EQ(form.CboContents->itemText(0), QStringLiteral("1. 項目1"));
    // Every entry has its page, also the heading printed without a page
    // of its own in the contents (job 2, on page 2).
    EXPECT_EQ(form.nPageIndex, (std::vector<int>{1, 2}));
}

TEST_F(WallReportWindows, NothingToPreview) {
    // SetUp selected the items; without them there is no page to draw, and the form must say so
    // and switch its buttons off.
    PrnItem.fill(false);
    kv::TBoxAnswerer boxes;
    OpenPreview();
    EXPECT_EQ(boxes.LastText(), kNothingToPreview);
    EXPECT_FALSE(form.LabelGetPage->isEnabled());
    EXPECT_FALSE(form.NextBtn->isEnabled());
}

TEST_F(WallReportWindows, MoreThan30000PagesLeavesTheCountedPagesUsable) {
    for (auto& w : form.JobWriters) w = nullptr;
    form.JobWriters[1] = [this](kv::TCanvas&, int, int, int, int, int, int&) {
        // This job never ends: each page adds one to PrnDone and asks for another, so PrnDone
        // tells how many pages were laid out.
        ++form.PrnDone;
        return -1;
    };
    OpenPreview();
    // Start the count near the end of the checkpoint table.
    form.PageID[1] = {1, 0, 0, 0, 0};
    kv::TBoxAnswerer boxes;
    form.bReDraw = true;
    form.LabelGetPageClick();
    EXPECT_EQ(boxes.LastText(), kTooManyPages);
    // The count stops at the size of the page table, but the pages counted so far stay valid and
    // can be jumped to.
    EXPECT_EQ(form.AllPage, kMaxReportPage - 1);
    form.EditCurPage->setText(QStringLiteral("29999"));
    boxes.Clear();
    form.LabelJumpPageClick();
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(form.CurPage, 29999);
    // Each page adds one, so page 29999 ends with PrnDone at 29999 only if the jump took up the
    // job from that page's own checkpoint.
    EXPECT_EQ(form.PrnDone, 29999);
}

// ---------------------------------------------------------------------------
// Printing
// ---------------------------------------------------------------------------

// Hands the dialog a target that draws on the test's recording target, which
// outlives the print.
class TForwardTarget : public kv::TPrintTarget {
public:
    explicit TForwardTarget(kv::TRecordingPrintTarget& t) : T(t) {}
    kv::TCanvas& Canvas() override { return T.Canvas(); }
    int PageWidth() const override { return T.PageWidth(); }
    int PageHeight() const override { return T.PageHeight(); }
    double DotsPerMm() const override { return T.DotsPerMm(); }
    int DotsPerInch() const override { return T.DotsPerInch(); }
    void BeginDoc() override { T.BeginDoc(); }
    void NewPage() override { T.NewPage(); }
    void EndDoc() override { T.EndDoc(); }
    void Abort() override { T.Abort(); }
    // The dialog owns the forwarder through a unique_ptr and may destroy it after the print. Only
    // this reference goes with it, and the recorded pages stay readable.
    kv::TRecordingPrintTarget& T;
};

// Prints the form of the base fixture without a printer or a file dialog, by replacing the
// dialog's two hooks. The tests read the outcome from target: null means that no target was
// opened, while an opened target without documents means that nothing was printed on it.
class WallReportPrinting : public WallReportWindows {
protected:
    void SetUp() override {
        WallReportWindows::SetUp();
        // A 3-page report: 130 lines of job 1.
        w2reptest::InstallLineWriters(form, {{1, 130}});
        dlg.SetView();
        const int pdf = dlg.cboPrinters->findText(kv::kPdfPrinterName);
        dlg.cboPrinters->setCurrentIndex(pdf);
        // Setting the index in code is not a choice by the user, for which Qt has its activated
        // signal, so the handler is called directly.
        dlg.cboPrintersSelect();
        dlg.AskPdfFileName = [] { return kvtest::TempRoot() + QStringLiteral("/report.pdf"); };
        dlg.OpenTarget = [this](const QString&, const QString&) -> std::unique_ptr<kv::TPrintTarget> {
            // Noted on opening, so a test can tell whether the dialog came this far.
            target = &recording;
            return std::make_unique<TForwardTarget>(recording);
        };
    }
    // Gives the strings of one document, page by page in the order they were drawn, and leaves out
    // lines and other records. The target must have been opened and the document must exist, so
    // callers check target first.
    std::vector<QStringList> Texts(int doc) const {
        std::vector<QStringList> pages;
        for (const auto& page : target->Documents()[doc]) {
            QStringList t;
            for (const auto& r : page)
                if (r.Op == kv::TDrawOp::Text) t << r.Text;
            pages.push_back(t);
        }
        return pages;
    }
    TPrintingDlg dlg{form};
    kv::TRecordingPrintTarget recording;
    kv::TRecordingPrintTarget* target = nullptr;
};

TEST_F(WallReportPrinting, EveryCopyIsADocumentWithoutAnEmptyPage) {
    dlg.EditCopies->setText(QStringLiteral("2"));
    dlg.btnPrintClick();
    ASSERT_NE(target, nullptr);
    ASSERT_EQ(target->Documents().size(), 2u);
    for (int d = 0; d < 2; ++d) {
        const auto pages = Texts(d);
        // Exactly three pages: a page begun after the last one would show here as a fourth.
        ASSERT_EQ(pages.size(), 3u) << d;
        EXPECT_TRUE(pages[0].contains(QStringLiteral("job 1 line 0"))) << d;
        EXPECT_TRUE(pages[0].contains(QStringLiteral("- 1 -"))) << d;
        EXPECT_TRUE(pages[2].contains(QStringLiteral("- 3 - 【最終頁】"))) << d;
    }
    // The pages of one copy are counted, not the six of both.
    EXPECT_EQ(dlg.DocumentPages, 3);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST_F(WallReportPrinting, CopiesOfTheCopiesBox) {
    // Fractions are rounded, so 2.6 gives 3. Text that is no number counts as one copy, and a
    // negative number as none.
    const std::vector<std::pair<const char*, int>> cases = {{"2.6", 3}, {"abc", 1}, {"0", 0}, {"1", 1}, {"-2", 0}};
    for (const auto& [text, copies] : cases) EXPECT_EQ(CopiesFromText(QString::fromUtf8(text)), copies) << text;
    dlg.EditCopies->setText(QStringLiteral("0"));
    dlg.btnPrintClick();
    // With no copies the target is still opened, but no document is begun on it.
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->Documents().empty());
}

TEST_F(WallReportPrinting, LandscapePaperAsksFirst) {
    dlg.PageLayout.setOrientation(QPageLayout::Landscape);
    kv::TBoxAnswerer boxes;
    // The scripted No answers the question about the paper, and the print must end before a target
    // is opened.
    boxes.Script({kv::TBoxAnswer::No});
    dlg.btnPrintClick();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, kNotA4Portrait);
    EXPECT_EQ(target, nullptr);
}

TEST_F(WallReportPrinting, StandardizedReportFileOpensWithCoverInformationAndContents) {
    // The PDF entry: cover, information page and contents first, then the
    // report's three pages with their own numbers.
    bStdReport = true;
    dlg.ChkPrnStandard->setChecked(true);
    PageIndexList.clear();
    dlg.btnPrintClick();
    ASSERT_NE(target, nullptr);
    ASSERT_EQ(target->Documents().size(), 1u);
    const auto pages = Texts(0);
    ASSERT_EQ(pages.size(), 6u);
    // The cover tells the three pages of the report itself; the cover, the information page and
    // the contents are not counted.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("構造計算書（ 計 3 頁 ）")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("連絡先・電話番号 : ")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("目次")));
    EXPECT_TRUE(pages[3].contains(QStringLiteral("- 1 -")));
    EXPECT_TRUE(pages[5].contains(QStringLiteral("- 3 - 【最終頁】")));
    // The count told after the print is the file's.
    EXPECT_EQ(dlg.PrintedPages, 3);
    // DocumentPages does include the three front pages: 3 + 3 = 6.
    EXPECT_EQ(dlg.DocumentPages, 6);
    // On paper they follow the report, to be put in front of it.
    dlg.IndexFirst = false;
    // PrintPages is called without btnPrintClick here, so the number of copies is set by hand.
    dlg.NumCopies = 1;
    kv::TRecordingPrintTarget paper;
    ASSERT_TRUE(dlg.PrintPages(paper));
    ASSERT_EQ(paper.Documents().size(), 1u);
    ASSERT_EQ(paper.Documents()[0].size(), 6u);
    bool contentsLast = false;
    // The front pages keep their order behind the report, which makes the contents the sixth page,
    // index 5.
    for (const auto& r : paper.Documents()[0][5])
        contentsLast = contentsLast || r.Text == QStringLiteral("目次");
    EXPECT_TRUE(contentsLast);
    EXPECT_EQ(dlg.DocumentPages, 6);
}

TEST_F(WallReportPrinting, CancelAbortsTheJob) {
    int steps = 0;
    dlg.OnWriterStep = [&] {
        // The click comes in the middle of the layout, at the second writer step, when the print
        // has already begun. The target must then be aborted, and no document may be left in it.
        if (++steps == 2) dlg.BtnCancel->click();
    };
    dlg.btnPrintClick();
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->Aborted());
    EXPECT_TRUE(target->Documents().empty());
    EXPECT_FALSE(dlg.bDone);
}

TEST_F(WallReportPrinting, NothingToPrint) {
    PrnItem.fill(false);
    kv::TBoxAnswerer boxes;
    dlg.CheckPrnJob = nullptr;
    dlg.btnPrintClick();
    EXPECT_EQ(boxes.LastText(), kNothingToPrint);
    // The message comes before any target is opened.
    EXPECT_EQ(target, nullptr);
}

TEST_F(WallReportPrinting, ThePdfFileHoldsThePrint) {
    // A real PDF target replaces the recording one, so this print ends in a file on disk.
    dlg.OpenTarget = [this](const QString& printer, const QString& pdf) -> std::unique_ptr<kv::TPrintTarget> {
        EXPECT_EQ(printer, kv::kPdfPrinterName);
        return std::make_unique<kv::TPdfFileTarget>(pdf, &dlg.PageLayout);
    };
    dlg.btnPrintClick();
    EXPECT_EQ(dlg.LastPdfFile, kvtest::TempRoot() + QStringLiteral("/report.pdf"));
    EXPECT_GT(QFileInfo(dlg.LastPdfFile).size(), 1000);
}

// A PDF file that cannot be made is told before a page is laid out, and
// one that could not be finished keeps the dialog open: neither closes it
// as if the print were made.
TEST_F(WallReportPrinting, AFailedPdfFileKeepsTheDialogOpen) {
    dlg.OpenTarget = [this](const QString&, const QString& pdf) -> std::unique_ptr<kv::TPrintTarget> {
        return std::make_unique<kv::TPdfFileTarget>(pdf, &dlg.PageLayout);
    };
    int steps = 0;
    dlg.OnWriterStep = [&] { ++steps; };
    kv::TBoxAnswerer boxes;
    // The folder does not exist, so the file cannot be created.
    const QString missing = kvtest::TempRoot() + QStringLiteral("/no folder/report.pdf");
    dlg.AskPdfFileName = [&] { return missing; };
    // A known start value: Accepted is 1 in Qt, so a result still at 0 shows that the dialog was
    // not accepted.
    dlg.setResult(0);
    dlg.btnPrintClick();
    EXPECT_EQ(boxes.LastText(), kv::PdfFailedText(missing));
    // No writer step has run, which means the failure was told before the layout began.
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(dlg.result(), 0);
    EXPECT_TRUE(dlg.LastPdfFile.isEmpty());

    // The folder goes while the report is written: the file cannot take its name.
    const QString folder = kvtest::TempRoot() + QStringLiteral("/going");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/report.pdf");
    dlg.AskPdfFileName = [&] { return path; };
    dlg.OnWriterStep = [&] {
        // steps is still 0 from the first attempt, so the folder is removed once, at the first
        // writer step of this print. The target was opened before that, and the failure shows only
        // when the file is finished.
        if (++steps == 1) QDir(folder).removeRecursively();
    };
    boxes.Clear();
    dlg.btnPrintClick();
    EXPECT_EQ(boxes.LastText(), kv::PdfFailedText(path));
    EXPECT_EQ(dlg.result(), 0);
    EXPECT_TRUE(dlg.LastPdfFile.isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(WallReportPrinting, NoCopiesLeaveAnExistingPdfFileAlone) {
    const QString path = kvtest::TempRoot() + QStringLiteral("/report.pdf");
    {
        // The inner block closes the file, so its text is on disk before the print starts.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("earlier report");
    }
    dlg.OpenTarget = [this](const QString&, const QString& pdf) -> std::unique_ptr<kv::TPrintTarget> {
        return std::make_unique<kv::TPdfFileTarget>(pdf, &dlg.PageLayout);
    };
    dlg.EditCopies->setText(QStringLiteral("0"));
    dlg.btnPrintClick();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The target is opened even for 0 copies, so merely making it must not empty a file that has
    // the chosen name.
    EXPECT_EQ(f.readAll(), QByteArray("earlier report"));
    EXPECT_TRUE(dlg.LastPdfFile.isEmpty());
}

TEST_F(WallReportPrinting, ThePreviewCountsThePagesThePrintPrints) {
    OpenPreview(2);
    form.LabelGetPageClick();
    EXPECT_EQ(form.AllPage, 3);
    dlg.btnPrintClick();
    // The dialog lays out the same form again for its own target; it must reach the count of the
    // preview, whose zoom has no part in the page breaks.
    ASSERT_EQ(target->Documents().size(), 1u);
    EXPECT_EQ(target->Documents()[0].size(), 3u);
    EXPECT_EQ(form.LastPage, 3);
}

// ヘッダーの確認 shows the header the pages carry, whatever state the
// results are in: an in-scope building never reads 適用範囲外 there, and a
// never calculated one reads as its pages do, with the reason its header is
// not the certified one.
TEST_F(WallReportPrinting, TheHeaderWindowShowsThePrintedHeader) {
    strProjectName = QStringLiteral("壁式検証棟");
    const struct {
        const char* name;
        bool calculated;
    } cases[] = {{"in scope", true}, {"never calculated", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The second case clears the start of the calculation and marks the results invalid, as
        // for a building that was never calculated.
        bCalcFromStart = c.calculated ? 1 : 0;
        nCalcStartDate = c.calculated ? 20261218 : 0;
        nCalcStartTime = c.calculated ? 93000 : 0;
        bRsltPre = bRsltCalc = bRsltStr = bRsltMat = c.calculated;
        nModPre = nModCalc = nModStr = nModMat = 0;
        nMsg = 0;
        TPrnStyleDlg style;
        QString shown, reason;
        // The hook gets the dialog instead of having it opened, and reads its texts. The cast is
        // to a reference, so another kind of dialog would throw and fail the test.
        style.ExecDialog = [&](QDialog& d) {
            auto& h = dynamic_cast<kv::TShowHeaderDlg&>(d);
            shown = h.EditHeader->text();
            // The label may hold text while hidden; the reason counts only when it would be shown.
            reason = h.LabelMessage->isHidden() ? QString() : h.LabelMessage->text();
            return 1;
        };
        style.HeaderBtnClick();
        EXPECT_FALSE(shown.contains(QStringLiteral("適用範囲外"))) << shown.toStdString();
        // The parts of the header are separated by slashes, so two in a row would mean that a part
        // was left empty.
        EXPECT_FALSE(shown.contains(QStringLiteral("//"))) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(QStringLiteral("/壁式検証棟"))) << shown.toStdString();
        EXPECT_EQ(reason, QStringLiteral("・ 認定版としての出力を行わないとされているため"));
        // A fresh recording makes document 0 the one of this case, and the null target shows
        // whether the dialog opened it again.
        recording = kv::TRecordingPrintTarget();
        target = nullptr;
        dlg.btnPrintClick();
        ASSERT_NE(target, nullptr);
        const auto pages = Texts(0);
        ASSERT_FALSE(pages.empty());
        for (const QStringList& page : pages) {
            ASSERT_FALSE(page.isEmpty());
            // The header is the first text drawn on a page, and it must equal the text of the
            // window.
            EXPECT_EQ(page[0], shown);
        }
    }
}

// ---------------------------------------------------------------------------
// Print settings
// ---------------------------------------------------------------------------

TEST(WallPrnStyle, ValidationShowsTheFirstFailureOnly) {
    w2reptest::BuildBox();
    TPrnStyleDlg dlg;
    dlg.SetData();
    kv::TBoxAnswerer boxes;
    dlg.EditFontSize1->setText(QStringLiteral("0"));
    // Two fields are wrong at once, but only the font size, which is checked first, may be told.
    dlg.EditTopMargin1->setText(QStringLiteral("x"));
    dlg.OKBtnClick();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("正の整数値を入力して下さい (フォントサイズ)"));
    EXPECT_NE(dlg.result(), 1);
    boxes.Clear();
    dlg.EditFontSize1->setText(QStringLiteral("9"));
    dlg.EditTopMargin1->setText(QStringLiteral("15"));
    dlg.EditPrnScale2->setText(QStringLiteral("-1"));
    // The preview button runs the same validation as OK, and a failure must leave PrintBegin at 0.
    dlg.PreviewBtnClick();
    EXPECT_EQ(boxes.LastText(), QStringLiteral("正の実数値を入力して下さい (出力スケール)"));
    EXPECT_EQ(dlg.PrintBegin, 0);
    // A scale of 0 passes and is stored as 5.
    boxes.Clear();
    dlg.EditPrnScale1->setText(QStringLiteral("0"));
    dlg.EditPrnScale2->setText(QStringLiteral("7.5"));
    dlg.PrintBtnClick();
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(dlg.result(), 1);
    EXPECT_EQ(dlg.PrintBegin, 1);
    // The dialog works on its own fields; GetData is the step that writes them to the global
    // settings.
    dlg.GetData();
    EXPECT_FLOAT_EQ(PrnScale1, 5.0f);
    EXPECT_FLOAT_EQ(PrnScale2, 7.5f);
}

TEST(WallPrnStyle, ResetTreeAndItems) {
    w2reptest::BuildBox();
    // Values other than the defaults, so that the reset has something to change.
    nFontSize = 12;
    nLineSpace = 2;
    nBoldLine = 5;
    PrnItem[14] = true;
    TPrnStyleDlg dlg;
    dlg.SetData();
    EXPECT_TRUE(dlg.ChkBox[14]->isChecked());
    EXPECT_EQ(dlg.ChkBox[14]->objectName(), QStringLiteral("CheckBox414"));
    // The reset changes the fields of the dialog. The globals follow only with GetData further
    // down, where nLineSpace becomes 1 and nBoldLine 3.
    dlg.LabelResetClick();
    EXPECT_EQ(dlg.EditFontSize1->text(), QStringLiteral("9"));
    EXPECT_EQ(dlg.EditFontSize2->text(), QStringLiteral("7"));
    EXPECT_EQ(dlg.EditLeftMargin1->text(), QStringLiteral("20"));
    EXPECT_EQ(dlg.EditTopMargin1->text(), QStringLiteral("15"));
    EXPECT_EQ(dlg.CboLineSpace->currentText(), QStringLiteral("標準"));
    EXPECT_EQ(dlg.cboNormalWidth->currentText(), QStringLiteral("0.75"));
    EXPECT_EQ(dlg.CboBoldWidth->currentText(), QStringLiteral("1.25"));

    // A root shows no page; the item pages show the link that clears them.
    QTreeWidgetItem* root2 = dlg.TreeView1->topLevelItem(1);
    dlg.TreeView1->setCurrentItem(root2);
    // A root only groups its children, so the empty page is put in front.
    EXPECT_EQ(dlg.PageControl1->currentWidget()->objectName(), QStringLiteral("NoPage"));
    dlg.TreeView1->setCurrentItem(root2->child(1)); // 荷重と外力
    EXPECT_EQ(dlg.PageControl1->currentIndex(), 3);
    // The dialog is never opened, so isVisible would be false for every widget; isHidden tells
    // what was set on the label itself.
    EXPECT_FALSE(dlg.LabelAllOff->isHidden());
    dlg.LabelAllOffClick();
    dlg.GetData();
    // Item 14 was selected before SetData, so the link must have cleared it.
    EXPECT_FALSE(PrnItem[14]);
    dlg.TreeView1->setCurrentItem(dlg.TreeView1->topLevelItem(0)->child(1));
    EXPECT_EQ(dlg.PageControl1->currentIndex(), 1);
    // Back on a page of plain settings, the link has nothing to clear and is hidden again.
    EXPECT_TRUE(dlg.LabelAllOff->isHidden());
    EXPECT_EQ(nLineSpace, 1);
    EXPECT_EQ(nBoldLine, 3);
}

} // namespace
