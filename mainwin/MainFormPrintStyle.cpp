// The report command "印刷書式と項目の設定": the print format and items dialog,
// then the print or the preview when the dialog asked for it.
#include "mainwin/MainForm.h"
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "report/PrnStyle.h"

#include <tuple>

namespace kv6 {

namespace {

// The settings of the dialog that the data file carries: a change of any
// of them is a change of the document (the save question must ask).
auto DocumentPrintSettings() {
    return std::make_tuple(PrnItems, bPrnStandard, bStrDir, bCurveEx, nCurveScaleEx, nExScale1, nExScale2,
                           nLoadX, nLoadY, PrnScale1, PrnScale2, nCurveScale, bAllDir);
}

} // namespace

void TMainForm::PrintStyle1Click() {
    int begin = 0;
    {
        TPrnStyleDlg dlg(this);
        dlg.LoadSettings();
        if (ExecReportDialog) dlg.ExecDialog = ExecReportDialog;
        const int result = ExecReportDialog ? ExecReportDialog(dlg) : dlg.exec();
        if (result != 1) return;
        const auto before = DocumentPrintSettings();
        dlg.StoreSettings();
        if (DocumentPrintSettings() != before) {
            ++nModify;
            UpdateStatusBar();
        }
        begin = dlg.PrintBegin;
    }
    if (begin == 1)
        Print1Click();
    else if (begin == 2)
        Preview1Click();
}

} // namespace kv6
