// The report command "印刷書式と項目の設定": the print format and items dialog,
// then the print or the preview when the dialog asked for it.
#include "mainwin/MainForm.h"
#include "report/PrnStyle.h"

namespace kv6 {

void TMainForm::PrintStyle1Click() {
    int begin = 0;
    {
        TPrnStyleDlg dlg(this);
        dlg.LoadSettings();
        if (ExecReportDialog) dlg.ExecDialog = ExecReportDialog;
        const int result = ExecReportDialog ? ExecReportDialog(dlg) : dlg.exec();
        if (result != 1) return;
        dlg.StoreSettings();
        begin = dlg.PrintBegin;
    }
    if (begin == 1)
        Print1Click();
    else if (begin == 2)
        Preview1Click();
}

} // namespace kv6
