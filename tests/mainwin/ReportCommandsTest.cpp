// The report from the main window: the sample building, a calculation run,
// the preview and a print into a PDF file that poppler's tools read back.
#include "MainFormFixture.h"
#include <QRegularExpression>
#include "model/Globals.h"
#include "model/TableItems.h"
#include "platform/MessageBox.h"
#include "platform/PagedDevice.h"
#include "report/PrintForm.h"
#include "report/Printing.h"
#include "results/ViewFrame.h"
#include "model/WorkFiles.h"
#include "support/TestEnv.h"

#include <QComboBox>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

using kvtest::MainFormTest;

namespace {

// Prints the calculated sample to a PDF and inspects it with poppler's tools, then checks that
// preview and print give the frame view back unchanged. Each test replaces ExecReportDialog, so
// the commands run without a user, and the handler does what the dialog's buttons would do. The
// page count taken in the preview is carried over to the check of the printed file. The frame
// tests rely on the shared frame tables, which a report run overwrites.
QString RunTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    // A tool that does not finish within 30 seconds yields an empty text, so the checks on its
    // output fail.
    if (!p.waitForFinished(30000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

class ReportCommandsTest : public MainFormTest {
protected:
    kv::TBoxAnswerer boxes;
};

TEST_F(ReportCommandsTest, SampleToPdf) {
    const QString sample = QDir::cleanPath(QStringLiteral(KV_SOURCE_DIR "/samples/Sample.kve"));
    auto& f = Start(sample);
    MakeForms();
    f.FormPaint();
    ASSERT_TRUE(f.Commands().Run("Calc1"));
    boxes.Clear();

    int previewPages = 0;
    kvtest::Of(f).ExecReportDialog() = [&](QDialog& d) {
        auto* form = dynamic_cast<kv6::TPrintForm*>(&d);
        if (!form) return 0;
        // The form is not executed as a dialog here, so its timer handler is called directly. The
        // page count is requested next, and AllPage is read after that.
        form->Timer1Timer();
        form->LabelGetPageClick();
        previewPages = form->AllPage;
        form->ZoomInBtnClick();
        form->NextBtnClick();
        return 2;
    };
    ASSERT_TRUE(f.Commands().Run("Preview1"));
    EXPECT_GE(previewPages, 1);
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();

    QString pdf = qEnvironmentVariable("KV_REPORT_PDF");
    if (pdf.isEmpty()) pdf = kvtest::TempRoot() + "/report.pdf";
    // An old file is removed first, so that its existence later proves this print.
    QFile::remove(pdf);
    kvtest::Of(f).ExecReportDialog() = [&](QDialog& d) {
        auto* dlg = dynamic_cast<kv6::TPrintingDlg*>(&d);
        if (!dlg) return 0;
        dlg->cboPrinters->setCurrentText(kv::kPdfPrinterName);
        dlg->cboPrintersSelect();
        // The file name must be supplied before the print button is clicked, because the click
        // starts the print.
        dlg->AskPdfFileName = [&] { return pdf; };
        dlg->btnPrintClick();
        return 1;
    };
    ASSERT_TRUE(f.Commands().Run("Print1"));
    ASSERT_TRUE(QFileInfo::exists(pdf)) << boxes.LastText().toStdString();
    EXPECT_EQ(kv6::nCurKai, 0);

    // The skip stands after the preview and print checks, so these still run where poppler is not
    // installed.
    if (QStandardPaths::findExecutable("pdfinfo").isEmpty()) GTEST_SKIP() << "poppler-utils missing";
    const QString info = RunTool("pdfinfo", {pdf});
    // The line break in the pattern closes the number: with 12 pages, "Pages: 12" matches but
    // "Pages: 120" does not.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(previewPages)))) << info.toStdString();
    const QString fonts = RunTool("pdffonts", {pdf});
    for (const char* face : {"IPAMincho", "IPAGothic"}) {
        bool embedded = false;
        for (const QString& line : fonts.split('\n'))
            if (line.contains(face) && line.contains(QRegularExpression(QStringLiteral("\\byes\\b")))) embedded = true;
        EXPECT_TRUE(embedded) << face << "\n" << fonts.toStdString();
    }
    const QString text = RunTool("pdftotext", {pdf, "-"});
    EXPECT_TRUE(text.contains(QStringLiteral("建築物の構造設計概要"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("【最終頁】"))) << text.toStdString();
}

TEST_F(ReportCommandsTest, FrameViewRedrawnAfterPreview) {
    const QString sample = QDir::cleanPath(QStringLiteral(KV_SOURCE_DIR "/samples/Sample.kve"));
    auto& f = Start(sample);
    MakeForms();
    f.FormPaint();
    ASSERT_TRUE(f.Commands().Run("Calc1"));
    // The view state alone is set here, without opening the frame page; the test asks only that
    // the command keeps it and requests a redraw.
    kvtest::Of(f).ViewContents() = kv6::kPageFrame;
    bool closed = false;
    kvtest::Of(f).ExecReportDialog() = [&](QDialog&) {
        closed = true;
        return 2;
    };
    ASSERT_TRUE(f.Commands().Run("Preview1"));
    EXPECT_TRUE(closed);
    EXPECT_EQ(kvtest::Of(f).ViewContents(), kv6::kPageFrame);
    EXPECT_TRUE(kvtest::Of(f).bReDraw());
}

TEST_F(ReportCommandsTest, PrintGivesTheFrameViewItsFrameBack) {
    const QString sample = QDir::cleanPath(QStringLiteral(KV_SOURCE_DIR "/samples/Sample.kve"));
    auto& f = Start(sample);
    MakeForms();
    f.FormPaint();
    ASSERT_TRUE(f.Commands().Run("Calc1"));
    // Here the page is really opened, since the test needs ViewFrameDlg and its list of frames.
    f.Pages().PageControlViewChange(kv6::kPageFrame);
    ASSERT_EQ(kvtest::Of(f).ViewContents(), kv6::kPageFrame);
    ASSERT_NE(kv6::ViewFrameDlg, nullptr);
    // The second frame shown; the report run loads every frame and leaves
    // the last one it drew (here the first) in the frame tables.
    kv6::ViewFrameDlg->CurFrame = 1;
    // SetData must follow the change of CurFrame, so that the tables hold the second frame before
    // they are copied.
    kv6::ViewFrameDlg->SetData();
    // This is a copy, not a reference; otherwise the comparison below would hold whatever the
    // command left in the tables.
    const auto shown = kv6::FrameData;
    const int shownDir = kv6::nStrStat;
    for (const char* command : {"Print1", "Preview1"}) {
        SCOPED_TRACE(command);
        kvtest::Of(f).ExecReportDialog() = [&](QDialog&) {
            // Loading the first frame overwrites the tables during the command, so a match
            // afterwards shows that the command loaded the second frame again.
            kv6::LoadFrame(kv6::ViewFrameDlg->ViewFrameIndex[0]);
            return 2;
        };
        ASSERT_TRUE(f.Commands().Run(command));
        EXPECT_EQ(kvtest::Of(f).ViewContents(), kv6::kPageFrame);
        EXPECT_EQ(kv6::ViewFrameDlg->CurFrame, 1);
        EXPECT_EQ(kv6::nStrStat, shownDir);
        EXPECT_TRUE(kv6::FrameData == shown);
        // The status bar shows the frame view's legend, not the plan's.
        EXPECT_FALSE(kvtest::Of(f).StatusPanel1()->text().contains(QStringLiteral("柱の数")));
    }
}

} // namespace
