// The run commands and the calculation-control dialog.
#include "dialogs/CalcOpt.h"
#include "mainwin/Commands.h"
#include "mainwin/RunCalc.h"
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "platform/MessageBox.h"

#include <QCheckBox>

namespace kv6 {

void TCalcCommands::Calc1Click() {
    const TRunStart start = ChooseRunStart();
    if (!start.Run) return;
    // The mark is cleared only after a run has been started; when ChooseRunStart declines, it
    // keeps its value.
    Host.RunCalculation(start.ReStart, start.Stage);
    nReCalcMark = 0;
}

void TCalcCommands::ReCalc1Click() {
    Host.RunCalculation(1, 0);
    nReCalcMark = 1;
}

void TCalcCommands::CalcOpt1Click() {
    if (!CalcOptDlg) return;
    TCalcOptDlg& dlg = *CalcOptDlg;
    dlg.SetLevel(nCalcOpt);
    dlg.ChkErrMsg->setChecked(bMergeMsg);
    dlg.ChkMakeEcho->setChecked(bMakeEcho);
    // The dialog object outlives the command, so a run request left from an earlier showing must
    // be cleared.
    dlg.nStat = 0;
    if (Host.ExecDialog(dlg) != QDialog::Accepted) return;

    if (dlg.ChkErrMsg->isChecked() != bMergeMsg) {
        bMergeMsg = dlg.ChkErrMsg->isChecked();
        // The viewer and tools commands refuse to start while nModCalc is above 0.
        ++nModCalc;
        ++nModify;
    }
    // One missing route is enough to refuse level 3: X = 1 with Y = 0 stops here, leaving nCalcOpt
    // and bMakeEcho unchanged.
    if (dlg.nOpt == 3 && (GlobalOpt[kOptRouteX] == 0 || GlobalOpt[kOptRouteY] == 0)) {
        kv::ShowWarning(kNoRouteForSection);
        return;
    }
    bMakeEcho = dlg.ChkMakeEcho->isChecked();
    nCalcOpt = static_cast<int16_t>(dlg.nOpt);
    Host.UpdateCalcLevelBox();
    // Any other nStat just keeps the settings.
    if (dlg.nStat == 1) {
        Host.DrawPlan(false);
        Calc1Click();
    } else if (dlg.nStat == 2) {
        Host.DrawPlan(false);
        ReCalc1Click();
    }
}

} // namespace kv6
