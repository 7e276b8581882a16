// The report's print format and items command and the report comments on
// the sample building: the dialog goes on to the preview or the print, and
// comments written by the comment editor print under their heading, also
// after the document was saved and opened again.
#include "MainFormFixture.h"
#include "ReportPdf.h"
#include "companions/KVComFile.h"
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "platform/MessageBox.h"
#include "platform/PagedDevice.h"
#include "platform/RecordingCanvas.h"
#include "platform/Text.h"
#include "report/PrintForm.h"
#include "report/Printing.h"
#include "report/PrnStyle.h"
#include "support/TestEnv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <functional>

using kvtest::MainFormTest;
using namespace kv6;

namespace {

// Runs the print format command with a handler in place of the modal dialogs: ExecReportDialog
// receives a dialog, sets its fields, clicks a button and returns the result that steers the
// command. The outcome is read from globals such as nLoadX, nFontSize, nModify and PrnItems.
// Printed text is checked through PdfText, which needs pdftotext, and drawn lines through a
// recording canvas. StartSample leaves the sample opened and calculated to the stresses, the state
// in which the printing tests begin.
QString PdfText(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    // A tool that fails to start or takes over 30 seconds gives an empty text, which the search
    // for the heading then reports as a failure.
    if (!p.waitForFinished(30000)) return {};
    // Blanks that the text extraction puts between characters are dropped.
    QString text = QString::fromUtf8(p.readAllStandardOutput());
    // Line breaks stay in the text, because the wrap check looks for the exact place of one.
    text.remove(QLatin1Char(' '));
    return text;
}

class PrintStyleCommandTest : public MainFormTest {
protected:
    TMainForm& StartSample() {
        const QString sample = QDir::cleanPath(QStringLiteral(KV_SOURCE_DIR "/samples/Sample.kve"));
        auto& f = Start(sample);
        MakeForms();
        f.FormPaint();
        kvtest::Of(f).CboCalcOpt()->setCurrentIndex(1); // "応力計算まで"
        f.CboCalcOptClick();
        // EXPECT is used because gtest's ASSERT macros return without a value and cannot stand in
        // a function that returns a reference. A failed run is reported and the test goes on.
        EXPECT_TRUE(f.Commands().Run("Calc1"));
        EXPECT_TRUE(bRsltStr) << boxes.LastText().toStdString();
        boxes.Clear();
        return f;
    }
    // Prints the report into pdf through the printing dialog.
    void PrintTo(TMainForm& f, const QString& pdf) {
        // PrintReportToPdf installs its own ExecReportDialog handler, so a test that needs another
        // one must set it after this call. A fatal failure here leaves only this helper, not the
        // calling test.
        ASSERT_TRUE(kvtest::PrintReportToPdf(f, pdf)) << boxes.LastText().toStdString();
    }
    kv::TBoxAnswerer boxes;
};

TEST_F(PrintStyleCommandTest, PreviewAndPrintFollowTheDialog) {
    auto& f = StartSample();
    nLoadX = 0;
    // -1 is no combo box index, so it shows that the preview never opened.
    int previewLoadX = -1;
    bool printing = false;
    int dialogs = 0;
    kvtest::Of(f).ExecReportDialog() = [&](QDialog& d) {
        ++dialogs;
        if (auto* s = dynamic_cast<TPrnStyleDlg*>(&d)) {
            EXPECT_EQ(s->CboLoadX->currentIndex(), 0);
            s->CboLoadX->setCurrentIndex(1);
            // The click ends the dialog with the button's own result, and result() hands the
            // command what exec() would have returned.
            s->PreviewBtn->click();
            return s->result();
        }
        if (dynamic_cast<TPrintForm*>(&d)) {
            // nLoadX is read while the preview is open, which proves that the dialog stored the 1
            // before the preview started and not after it.
            previewLoadX = nLoadX;
            return 2;
        }
        return 0;
    };
    ASSERT_TRUE(f.Commands().Run("PrintStyle1"));
    EXPECT_EQ(previewLoadX, 1);
    EXPECT_EQ(dialogs, 2);

    kvtest::Of(f).ExecReportDialog() = [&](QDialog& d) {
        if (auto* s = dynamic_cast<TPrnStyleDlg*>(&d)) {
            s->PrintBtn->click();
            return s->result();
        }
        printing = dynamic_cast<TPrintingDlg*>(&d) != nullptr;
        return 2;
    };
    ASSERT_TRUE(f.Commands().Run("PrintStyle1"));
    EXPECT_TRUE(printing);

    // "中止": nothing stored, nothing follows.
    dialogs = 0;
    kvtest::Of(f).ExecReportDialog() = [&](QDialog& d) {
        ++dialogs;
        if (auto* s = dynamic_cast<TPrnStyleDlg*>(&d)) {
            s->CboLoadX->setCurrentIndex(2);
            s->EditFontSize1->setText("12");
            s->CancelBtn->click();
            return s->result();
        }
        return 0;
    };
    ASSERT_TRUE(f.Commands().Run("PrintStyle1"));
    EXPECT_EQ(dialogs, 1);
    // The preview run stored 1 and the print run kept it; the 2 and the font size 12 entered
    // before cancelling must not arrive.
    EXPECT_EQ(nLoadX, 1);
    EXPECT_EQ(nFontSize, 9);
}

// The report items and the other settings that the data file carries are
// changes of the document: the save question must ask for them.
TEST_F(PrintStyleCommandTest, DocumentSettingsCountAsChangesOfTheDocument) {
    const QString sample = QDir::cleanPath(QStringLiteral(KV_SOURCE_DIR "/samples/Sample.kve"));
    auto& f = Start(sample);
    MakeForms();
    ASSERT_EQ(nModify, 0);
    std::function<void(TPrnStyleDlg&)> edit;
    // The handler holds edit by reference, so each step swaps the edit and keeps the handler. An
    // edit must be assigned before the command runs, since calling an empty std::function throws.
    kvtest::Of(f).ExecReportDialog() = [&](QDialog& d) {
        auto* s = dynamic_cast<TPrnStyleDlg*>(&d);
        if (!s) return 0;
        edit(*s);
        s->OKBtn->click();
        return s->result();
    };
    // "完了" with nothing changed, or with a setting kept in the registry only.
    edit = [](TPrnStyleDlg& s) { s.EditFontSize1->setText(QStringLiteral("10")); };
    ASSERT_TRUE(f.Commands().Run("PrintStyle1"));
    EXPECT_EQ(nFontSize, 10);
    EXPECT_EQ(nModify, 0);
    // The check boxes and the combo box change relative to their present state, for example
    // direction 2 becomes (2 + 1) % 3 = 0, so these edits cannot leave the old value in place.
    struct Case {
        const char* what;
        std::function<void(TPrnStyleDlg&)> change;
    } cases[] = {
        {"report item", [](TPrnStyleDlg& s) { s.ChkBox[117]->setChecked(!s.ChkBox[117]->isChecked()); }},
        {"standardized",
         [](TPrnStyleDlg& s) { s.ChkPrnStandard->setChecked(!s.ChkPrnStandard->isChecked()); }},
        {"loading direction",
         [](TPrnStyleDlg& s) { s.CboLoadY->setCurrentIndex((s.CboLoadY->currentIndex() + 1) % 3); }},
        {"diagram scale", [](TPrnStyleDlg& s) { s.EditScale2->setText(QStringLiteral("83")); }},
    };
    for (const Case& c : cases) {
        // The counter is reset for each case, so a rise belongs to that one edit although the
        // earlier edits stay stored.
        nModify = 0;
        edit = c.change;
        ASSERT_TRUE(f.Commands().Run("PrintStyle1"));
        EXPECT_GT(nModify, 0) << c.what;
    }
    // "中止" changes nothing.
    nModify = 0;
    kvtest::Of(f).ExecReportDialog() = [&](QDialog& d) {
        auto* s = dynamic_cast<TPrnStyleDlg*>(&d);
        if (!s) return 0;
        // The same toggle counted as a change above, so a zero here comes from cancelling and not
        // from an edit that does not count.
        s->ChkBox[117]->setChecked(!s->ChkBox[117]->isChecked());
        s->CancelBtn->click();
        return s->result();
    };
    ASSERT_TRUE(f.Commands().Run("PrintStyle1"));
    EXPECT_EQ(nModify, 0);
}

TEST_F(PrintStyleCommandTest, CommentsFromTheEditorPrintUnderTheirHeading) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "poppler-utils missing";
    auto& f = StartSample();
    PrnItems.fill(0);
    PrnItems[117] = 1;
    bPrnStandard = false;

    // A line of 120 bytes: 40 kanji and 40 letters.
    const QString head = QString(40, QChar(0x6F22)) + QStringLiteral("0123456789ABCDEF");
    // The head takes 40 x 2 + 16 = 96 bytes and the tail 24, 120 in all. The report is expected to
    // break the line between them.
    const QString tail = QStringLiteral("GHIJKLMNOPQRSTUVWXYZabcd");
    ASSERT_EQ(kv::AnsiLength(head + tail), 120);
    ASSERT_TRUE(
        kvcom::WriteCommentLines(strCommentFile, {QStringLiteral("// 14 総合所見"), head + tail}).Ok());
    nHasComment = 1;

    const QString pdf = kvtest::TempRoot() + QStringLiteral("/comments.pdf");
    PrintTo(f, pdf);
    auto check = [&](const QString& text) {
        const int at = text.indexOf(QStringLiteral("総合所見"));
        ASSERT_GE(at, 0) << text.toStdString();
        const QString after = text.mid(at);
        EXPECT_TRUE(after.contains(head + QStringLiteral("\n") + tail)) << text.toStdString();
    };
    check(PdfText(pdf));

    // Saved with the document and read back from it.
    const QString kve = kvtest::TempRoot() + QStringLiteral("/withComments.kve");
    kvtest::Of(f).ChooseSaveFile() = [&](const QString&) { return kve; };
    f.Documents().SaveAs();
    ASSERT_TRUE(QFileInfo::exists(kve)) << boxes.LastText().toStdString();
    // With the comment file and its flag gone, the comments can come back only from the saved
    // document.
    QFile::remove(strCommentFile);
    nHasComment = 0;
    kvtest::Of(f).ChooseOpenFile() = [&] { return kve; };
    f.Documents().Open();
    ASSERT_EQ(nHasComment, 1);
    if (!bRsltStr) {
        kvtest::Of(f).CboCalcOpt()->setCurrentIndex(1);
        f.CboCalcOptClick();
        ASSERT_TRUE(f.Commands().Run("Calc1"));
    }
    // Opening a document may replace the report items with the stored ones, so the selection is
    // made again.
    PrnItems.fill(0);
    PrnItems[117] = 1;
    const QString again = kvtest::TempRoot() + QStringLiteral("/reopened.pdf");
    PrintTo(f, again);
    check(PdfText(again));

    // Without comments the section offers five ruled lines.
    nHasComment = 0;
    PrintForm->ClearCheckpoints();
    // A4 at 600 dots per inch: 210 mm gives 4961 dots and 297 mm gives 7016, about 23.6 dots per
    // mm.
    PrintForm->SetPageGeometry(4961, 7016, 600, 7016 / 297.0);
    const int first = PrintForm->GetPrnJob(1);
    ASSERT_EQ(first, 117);
    // The page table entry is filled by hand because no page count runs here; CurPage then selects
    // it for DrawPageRun.
    PrintForm->PageID[1] = {static_cast<int16_t>(first), 0, 0, 0, 0, 0};
    kv::TRecordingCanvas c(4961, 7016, 600);
    PrintForm->CurPage = 1;
    PrintForm->DrawPageRun(c);
    int rules = 0;
    for (const auto& r : c.RecordsOf(kv::TDrawOp::Line))
        if (r.Pen.Color == PrintForm->GrayColor) ++rules;
    EXPECT_EQ(rules, 5);
    EXPECT_FALSE(c.Texts().join('|').contains(tail));
}

} // namespace
