// Building data, definition lists and member input; built with their dialogs.
#include "dialogs/DefMat.h"
#include "mainwin/Commands.h"
#include "model/Globals.h"
#include "model/TableItems.h"

namespace kv6 {

// The section-calculation settings.  High-strength bar materials confirmed
// in the sub-dialog stay in the model also when the settings are cancelled,
// so the change is counted whatever the closing button.
void TInputCommands::MatData1Click() {
    TDefMatDlg dlg(Host.HostWindow());
    Host.ExecDialog(dlg);
    if (dlg.ModifiedFlag + dlg.ModifiedHiBar <= 0) return;
    ++nModify;
    ++nModMat;
    if (dlg.ModifiedLb > 0 && MatOpt[kMatBracingBySubBeam] == 1) ++nModCalc;
}

} // namespace kv6
