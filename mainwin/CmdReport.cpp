// The report commands of the main window (TReportCommands): the preview,
// the print, and "印刷書式と項目の設定", the print format and items dialog
// followed by the print or the preview when the dialog asked for it.
#include "common/CommandGuard.h"
#include "common/gui/Floors.h"
#include "mainwin/Commands.h"
#include "mainwin/Companions.h"
#include "mainwin/ToolDlg.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "model/UpdateFloor.h"
#include "platform/BinaryFile.h"
#include "platform/PagedDevice.h"
#include "report/PrintForm.h"
#include "report/Printing.h"
#include "report/PrnStyle.h"
#include "results/ViewFrame.h"
#include "results/ZelExCls.h"

#include <QComboBox>
#include <QDialog>
#include <QTimer>
#include <algorithm>
#include <tuple>

namespace kv6 {

namespace {

// The report form and the printing dialog of the run (created at start-up;
// made here when a test window has none).
TPrintForm& ReportForm(QWidget* parent) {
    if (!PrintForm) PrintForm = new TPrintForm(parent);
    return *PrintForm;
}

TPrintingDlg& PrintDialog(QWidget* parent) {
    if (!PrintingDlg) PrintingDlg = new TPrintingDlg(parent);
    return *PrintingDlg;
}

} // namespace

void TReportCommands::Preview1Click() {
    // The run loads every floor: the current one goes to its file first.
    if (const TIOResult saved = Host.SaveCurrentFloor(); !saved) {
        kv::ReportFailure("Preview1Click", saved);
        return;
    }
    if (!CheckPrnJob()) return;
    Host.SetPlanDrawing(false);
    if ((bPrnStandard || PrnItems[118] != 0) && nEchoLine == 0) {
        Host.SetStatusText(QStringLiteral("エコーデータを作成しています..."));
        Host.WaitCursor(true);
        MakeEcho();
        Host.WaitCursor(false);
        Host.UpdateStatusBar();
    }
    TPrintForm& form = ReportForm(Host.HostWindow());
    // The pages are laid out for the printer the print would use.
    const QString printer =
        PrintingDlg && !PrintingDlg->ADevice.isEmpty() ? PrintingDlg->ADevice : kv::DefaultPrinterName();
    const kv::TPageMetrics m = kv::PrinterMetrics(printer, PrintingDlg ? &PrintingDlg->PageLayout : nullptr);
    const TViewKeep keep = KeepView();
    int result = 0;
    {
        // Whatever the preview ends with, the window gets its floor and view
        // back, and the tool window, which stays on top of every window and
        // would cover the pages, comes back as it was.
        struct TRestore {
            TReportCommands& f;
            TPrintForm& form;
            TViewKeep keep;
            bool tool;
            ~TRestore() {
                form.bPreview = false;
                form.SortName.clear();
                f.RestoreAfterReport(keep);
                if (tool && ToolDlg) ToolDlg->show();
            }
        } restore{*this, form, keep, ToolDlg && ToolDlg->isVisible()};
        if (restore.tool) ToolDlg->hide();
        form.PreparePreview(m.Width, m.Height, m.Dpi, m.HeightMm > 0 ? double(m.Height) / m.HeightMm : 0,
                            PreviewZoom);
        result = Exec(form);
        form.Timer1->stop();
    }
    PreviewZoom = form.Zoom;
    if (result == 1) Print1Click();
}

void TReportCommands::Print1Click() {
    if (const TIOResult saved = Host.SaveCurrentFloor(); !saved) {
        kv::ReportFailure("Print1Click", saved);
        return;
    }
    TPrintingDlg& dlg = PrintDialog(Host.HostWindow());
    dlg.CheckPrnJob = [] { return CheckPrnJob(); };
    dlg.MakeEcho = [] { MakeEcho(); };
    dlg.DocumentPath = Host.DocumentPath().isEmpty() ? Host.DocumentName() : Host.DocumentPath();
    ReportForm(Host.HostWindow());
    dlg.SetView();
    // The report run loads every floor and leaves nCurKai at the last floor
    // a drawing showed: the window's floor and frame come back.
    const TViewKeep keep = KeepView();
    Exec(dlg);
    RestoreAfterReport(keep);
}

TReportCommands::TViewKeep TReportCommands::KeepView() const {
    TViewKeep keep;
    keep.Floor = nCurKai;
    keep.Page = Host.ViewPage();
    if (keep.Page == kPageFrame && ViewFrameDlg) keep.Frame = ViewFrameDlg->CurFrame;
    if (keep.Page == kPageFrameEx && ZelExCls) keep.Frame = ZelExCls->CurFrame;
    return keep;
}

namespace {

// The frame shown before the report, with its box entry and its step
// buttons (the view's own state rules set them).
template <class TFrameView> void ShowFrameAgain(TFrameView* view, int frame) {
    if (!view) return;
    const int count = view->CboTarget ? view->CboTarget->count() : frame + 1;
    view->CurFrame = std::clamp(frame, 0, std::max(0, count - 1));
    if (view->CboTarget) view->CboTarget->setCurrentIndex(view->CurFrame);
    view->SetData();
    view->ReDrawFrame();
    view->SetStat();
}

} // namespace

void TReportCommands::RestoreAfterReport(const TViewKeep& keep) {
    Host.SetPlanDrawing(true);
    const int page = Host.ViewPage();
    if (page == kPageFrame || page == kPageFrameEx) {
        // The box lists the frames here: the floor comes back into the tables
        // alone, and the frame, its box entry and buttons as they were.
        nCurKai = keep.Floor;
        try {
            LoadFloor(nCurKai, 1);
            UpdateFloor();
        } catch (const kv::EInOutError& e) {
            kv::ReportFailure("RestoreAfterReport", TIOResult::From(e));
        }
        if (page == kPageFrame) ShowFrameAgain(ViewFrameDlg, keep.Frame);
        if (page == kPageFrameEx) ShowFrameAgain(ZelExCls, keep.Frame);
    } else {
        nCurKai = keep.Floor;
        if (kv::TFloors* floors = Host.Floors()) floors->Select(keep.Floor);
        if (page == kPagePlan) Host.RedrawPlan();
    }
    Host.UpdateStatusBar();
}

namespace {

// The settings of the dialog that the data file carries: a change of any
// of them is a change of the document (the save question must ask).
auto DocumentPrintSettings() {
    return std::make_tuple(PrnItems, bPrnStandard, bStrDir, bCurveEx, nCurveScaleEx, nExScale1, nExScale2,
                           nLoadX, nLoadY, PrnScale1, PrnScale2, nCurveScale, bAllDir);
}

} // namespace

void TReportCommands::PrintStyle1Click() {
    int begin = 0;
    {
        TPrnStyleDlg dlg(Host.HostWindow());
        dlg.LoadSettings();
        if (ExecDialog) dlg.ExecDialog = ExecDialog;
        const int result = Exec(dlg);
        if (result != 1) return;
        const auto before = DocumentPrintSettings();
        dlg.StoreSettings();
        if (DocumentPrintSettings() != before) {
            ++nModify;
            Host.UpdateStatusBar();
        }
        begin = dlg.PrintBegin;
    }
    if (begin == 1)
        Print1Click();
    else if (begin == 2)
        Preview1Click();
}

} // namespace kv6
