// The run commands and the calculation-control dialog.
#include "dialogs/CalcOpt.h"
#include "mainwin/Commands.h"
#include "mainwin/MainForm.h"
#include "mainwin/RunCalc.h"
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "platform/MessageBox.h"

#include <QCheckBox>

namespace kv6 {

namespace {

TMainForm* FormOf(TCommandHost& host) {
    return qobject_cast<TMainForm*>(host.HostWindow());
}

} // namespace

void TCalcCommands::Calc1Click() {
    TMainForm* form = FormOf(Host);
    if (!form) return;
    const TRunStart start = ChooseRunStart();
    if (!start.Run) return;
    RunCalc(*form, start.ReStart, start.Stage);
    nReCalcMark = 0;
}

void TCalcCommands::ReCalc1Click() {
    TMainForm* form = FormOf(Host);
    if (!form) return;
    RunCalc(*form, 1, 0);
    nReCalcMark = 1;
}

void TCalcCommands::CalcOpt1Click() {
    TMainForm* form = FormOf(Host);
    if (!form || !CalcOptDlg) return;
    TCalcOptDlg& dlg = *CalcOptDlg;
    dlg.SetLevel(nCalcOpt);
    dlg.ChkErrMsg->setChecked(bMergeMsg);
    dlg.ChkMakeEcho->setChecked(bMakeEcho);
    dlg.nStat = 0;
    if (Host.ExecDialog(dlg) != QDialog::Accepted) return;

    if (dlg.ChkErrMsg->isChecked() != bMergeMsg) {
        bMergeMsg = dlg.ChkErrMsg->isChecked();
        ++nModCalc;
        ++nModify;
    }
    if (dlg.nOpt == 3 && (GlobalOpt[kOptRouteX] == 0 || GlobalOpt[kOptRouteY] == 0)) {
        kv::ShowWarning(kNoRouteForSection);
        return;
    }
    bMakeEcho = dlg.ChkMakeEcho->isChecked();
    nCalcOpt = static_cast<int16_t>(dlg.nOpt);
    form->UpdateCboCalcOpt();
    if (dlg.nStat == 1) {
        form->ReDraw();
        Calc1Click();
    } else if (dlg.nStat == 2) {
        form->ReDraw();
        ReCalc1Click();
    }
}

} // namespace kv6
