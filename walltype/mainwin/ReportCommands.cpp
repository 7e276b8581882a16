// The report commands of KVW2's main window: the admission check of the
// report items, the report settings, the preview and the printing dialog,
// and the input echo.
#include "walltype/report/ReportCommands.h"

#include "common/CommandGuard.h"
#include "platform/MessageBox.h"
#include "platform/PagedDevice.h"
#include "walltype/core/PrintSettings.h"
#include "walltype/core/UserSettings.h"
#include "walltype/mainwin/CommandUnits.h"
#include "walltype/mainwin/EditModes.h"
#include "walltype/mainwin/MainForm.h"
#include "walltype/mainwin/ResultViews.h"
#include "walltype/mainwin/ViewPages.h"
#include "walltype/report/PrintForm.h"
#include "walltype/report/Printing.h"
#include "walltype/report/PrnStyle.h"
#include "walltype/report/ReportEngine.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace kvw2 {

namespace {

// Report items: 4 the frame drawing, 12 and above need the calculation.
constexpr int kFrameItem = 4;
constexpr int kLastInputItem = 11;

// The hourglass for the time of a long step.
class TWaitCursor {
public:
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

} // namespace

void BuildReportCommands(TMainForm& form) {
    form.Commands().Set(QStringLiteral("PrintStyle1"), [&form] { PrintStyle1Click(form); });
    form.Commands().Set(QStringLiteral("Preview1"), [&form] { Preview1Click(form); });
    form.Commands().Set(QStringLiteral("Print1"), [&form] { Print1Click(form); });
    form.Commands().Set(QStringLiteral("Echo1"), [&form] { Echo1Click(form); }, {}, "Echo1Click");
}

bool CheckPrnJob() {
    if (bStdReport) {
        if (bRsltCalc && bRsltStr && bRsltMat && nModCalc == 0 && nModStr == 0 && nModMat == 0) return true;
        kv::ShowWarning(QStringLiteral("計算が実行されていないか、またはデータが変更されているため\r\n"
                                       "「標準化された構造計算書」の出力は行えません"));
        return false;
    }
    bool any = false, needsCalc = false;
    for (int item = 1; item <= kReportJobCount; ++item) {
        if (!PrnItem[static_cast<std::size_t>(item)]) continue;
        any = true;
        if (item > kLastInputItem) needsCalc = true;
    }
    if (!any) {
        kv::ShowWarning(QStringLiteral("印刷項目を指定してください"));
        return false;
    }
    if (needsCalc) {
        if (!bRsltCalc) {
            kv::ShowWarning(QStringLiteral("「計算」を実行してください"));
            return false;
        }
        if (nModCalc > 0) {
            kv::ShowWarning(QStringLiteral("データが変更されています。「計算」を実行してください"));
            return false;
        }
        return true;
    }
    // Only input items: the frame drawing needs the frames built.
    if (!PrnItem[kFrameItem]) return true;
    if (!bRsltPre) {
        kv::ShowWarning(QStringLiteral("「フレーム表示」を行ってください"));
        return false;
    }
    if (nModPre > 0) {
        kv::ShowWarning(QStringLiteral("データが変更されています。「フレーム表示」を行ってください"));
        return false;
    }
    return true;
}

void PrintStyle1Click(TMainForm& form) {
    TPrnStyleDlg dlg(&form);
    dlg.SetData();
    dlg.PrintBegin = 0;
    if (form.RunDialog(dlg) != 1) return;
    dlg.GetData();
    if (dlg.PrintBegin == 1) Print1Click(form);
    if (dlg.PrintBegin == 2) Preview1Click(form);
}

void Preview1Click(TMainForm& form) {
    if (form.Pages().ViewContents() == 0) form.DocumentSide().SaveKai(-1);
    if (!CheckPrnJob()) return;
    form.Plan().bReDraw = false;
    if ((bStdReport || PrnItem[59]) && nEchoLine == 0) {
        form.Widgets().StatusText->setText(QStringLiteral("エコーデータを作成しています..."));
        {
            const TWaitCursor wait;
            MakeEcho();
        }
        form.Modes().UpdateStatusBar();
    }
    TPrintForm& report = ReportForm(&form);
    const QString printer =
        form.State().ReportPrinter.isEmpty() ? kv::DefaultPrinterName() : form.State().ReportPrinter;
    const kv::TPageMetrics m = kv::PrinterMetrics(printer);
    const double dotsPerMm = m.HeightMm > 0 ? static_cast<double>(m.Height) / m.HeightMm : m.Dpi / 25.4;
    report.PreparePreview(m.Width, m.Height, m.Dpi, dotsPerMm, PreviewZoom);

    // The report loads every floor; the current one is shown again after.
    const int current = nCurKai;
    const int result = form.RunDialog(report);
    report.SortName.clear();
    nCurKai = current;
    // The plan is kept in its own picture: drawing is allowed again before
    // the floor is selected, or the cleared plan would stay blank.
    form.Plan().bReDraw = true;
    form.Floors().Select(current);
    if (form.Pages().ViewContents() == 1 && ViewFrameDlg) ViewFrameDlg->SetData();
    PreviewZoom = report.Zoom;
    if (result == 1) Print1Click(form);
}

void Print1Click(TMainForm& form) {
    if (form.Pages().ViewContents() == 0) form.DocumentSide().SaveKai(-1);
    TPrintForm& report = ReportForm(&form);
    TPrintingDlg dlg(report, &form);
    dlg.ADevice = form.State().ReportPrinter;
    dlg.CheckPrnJob = [&form] { return CheckPrnJob(); };
    dlg.MakeEcho = [&form] { MakeEcho(); };
    dlg.SetView();
    // The print run loads every floor, as the preview's does: the current
    // one is loaded again after, or the tables would hold the last printed
    // floor under the current one's name (and an edit would go there).
    const int current = nCurKai;
    form.Plan().bReDraw = false;
    const int result = form.RunDialog(dlg);
    nCurKai = current;
    form.Plan().bReDraw = true;
    form.Floors().Select(current);
    if (form.Pages().ViewContents() == 1 && ViewFrameDlg) ViewFrameDlg->SetData();
    form.State().ReportPrinter = dlg.ADevice;
    // The end of a print is told in the status bar: done with its page
    // count, the cover and contents of a standardized report included, as
    // the file holds them (and the file of a PDF), or stopped.
    if (result != QDialog::Accepted) return;
    QString text;
    if (!dlg.bDone)
        text = QStringLiteral("印刷を中止しました");
    else if (!dlg.LastPdfFile.isEmpty())
        text = QStringLiteral("印刷を終了しました（%1 ページ、%2）").arg(dlg.DocumentPages).arg(dlg.LastPdfFile);
    else
        text = QStringLiteral("印刷を終了しました（%1 ページ）").arg(dlg.DocumentPages);
    form.Widgets().StatusText->setText(text);
}

void Echo1Click(TMainForm& form) {
    form.Plan().bReDraw = false;
    MakeEcho();
    form.Plan().bReDraw = true;
    form.Floors().Select(nCurKai);
}

} // namespace kvw2
