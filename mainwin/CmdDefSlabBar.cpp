// The slab bar list of the member menu.
#include "dialogs/InpSlabBar.h"
#include "mainwin/Commands.h"
#include "model/Globals.h"

namespace kv6 {

void TInputCommands::DefSlabBar1Click() {
    TInpSlabBarDlg dlg(Host.HostWindow());
    dlg.SetData();
    Host.ExecDialog(dlg);
    // A default set confirmed in the dialog stays also when the list is
    // left with "中止", so the change is counted whatever the closing button.
    if (dlg.ModifiedFlag > 0) ++nModify;
}

} // namespace kv6
