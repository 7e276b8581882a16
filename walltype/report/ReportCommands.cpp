// The report commands of the wall-type edition's main window.
#include "walltype/report/ReportCommands.h"

#include "platform/MessageBox.h"
#include "platform/PagedDevice.h"
#include "walltype/core/PrintSettings.h"
#include "walltype/core/UserSettings.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/report/PrintForm.h"
#include "walltype/report/Printing.h"
#include "walltype/report/PrnStyle.h"

namespace kvw2 {

TReportHooks ReportHooks;

namespace {

QString gPrinter;     // the printer last chosen

} // namespace

bool CheckPrnJob() {
    if (bStdReport) {
        if (bRsltCalc && bRsltStr && bRsltMat && nModCalc <= 0 && nModStr <= 0 && nModMat <= 0) return true;
        kv::ShowWarning(QStringLiteral("計算が実行されていないか、またはデータが変更されているため\r\n"
                                       "「標準化された構造計算書」の出力は行えません"));
        return false;
    }
    bool any = false, aboveEleven = false;
    for (int job = 1; job <= kReportJobCount; ++job) {
        if (!PrnItem[job]) continue;
        any = true;
        if (job > 11) aboveEleven = true;
    }
    if (!any) {
        kv::ShowWarning(QStringLiteral("印刷項目を指定してください"));
        return false;
    }
    if (PrnItem[3] && !(bRsltPre && nModPre <= 0)) {
        kv::ShowWarning(bRsltPre ? QStringLiteral("データが変更されています。「フレーム表示」を行ってください")
                                 : QStringLiteral("「フレーム表示」を行ってください"));
        return false;
    }
    if (aboveEleven && !(bRsltCalc && nModCalc <= 0)) {
        kv::ShowWarning(bRsltCalc ? QStringLiteral("データが変更されています。「計算」を実行してください")
                                  : QStringLiteral("「計算」を実行してください"));
        return false;
    }
    return true;
}

TPrintForm& ReportForm(QWidget* parent) {
    if (!PrintForm) PrintForm = new TPrintForm(parent);
    return *PrintForm;
}

void Preview1Click(QWidget* parent) {
    if (ReportHooks.SaveCurrentFloor) ReportHooks.SaveCurrentFloor();
    if (!CheckPrnJob()) return;
    if ((bStdReport || PrnItem[59]) && nEchoLine == 0 && ReportHooks.MakeEcho) ReportHooks.MakeEcho();
    TPrintForm& form = ReportForm(parent);
    const QString printer = gPrinter.isEmpty() ? kv::DefaultPrinterName() : gPrinter;
    const kv::TPageMetrics m = kv::PrinterMetrics(printer);
    const double dotsPerMm = m.HeightMm > 0 ? static_cast<double>(m.Height) / m.HeightMm : m.Dpi / 25.4;
    form.PreparePreview(m.Width, m.Height, m.Dpi, dotsPerMm, PreviewZoom);
    const int result = form.exec();
    form.SortName.clear();
    PreviewZoom = form.Zoom;
    if (ReportHooks.AfterPreview) ReportHooks.AfterPreview();
    if (result == 1) Print1Click(parent);
}

void Print1Click(QWidget* parent) {
    if (ReportHooks.SaveCurrentFloor) ReportHooks.SaveCurrentFloor();
    TPrintForm& form = ReportForm(parent);
    TPrintingDlg dlg(form, parent);
    dlg.ADevice = gPrinter;
    dlg.CheckPrnJob = [] { return CheckPrnJob(); };
    dlg.MakeEcho = ReportHooks.MakeEcho;
    dlg.SetView();
    dlg.exec();
    gPrinter = dlg.ADevice;
}

void PrintStyle1Click(QWidget* parent) {
    TPrnStyleDlg dlg(parent);
    dlg.SetData();
    if (dlg.exec() != 1) return;
    dlg.GetData();
    if (dlg.PrintBegin == 1) Print1Click(parent);
    if (dlg.PrintBegin == 2) Preview1Click(parent);
}

} // namespace kvw2
