// The report command "印刷書式と項目の設定": the print format and items dialog,
// then the print or the preview when the dialog asked for it.
#include "mainwin/Commands.h"
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "report/PrnStyle.h"

#include <QDialog>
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
