// The wall-bar and brace list commands of the member menu: the lists are
// edited in place by their dialogs, then the counts and the change counters
// follow.
#include "common/CommandGuard.h"
#include "dialogs/InpBrace.h"
#include "dialogs/InpWall.h"
#include "mainwin/Commands.h"
#include "mainwin/RunCalc.h"
#include "model/Globals.h"

namespace kv6 {

void TInputCommands::DefWall1Click() {
    // A deletion searches and rewrites the floor files: the current floor
    // must be in its file first.
    const TIOResult saved = Host.SaveCurrentFloor();
    if (!saved.Ok()) {
        ReportFailure("DefWall1Click", saved);
        return;
    }
    TInpWallDlg dlg(Host.HostWindow());
    Host.ExecDialog(dlg);
    // The lists were changed in place: whatever closed the dialog, an edit
    // must reach the counts and the document.
    if (dlg.ModifiedFlag <= 0) return;
    ++nModify;
    ++nModMat;
    RecountWallLists();
}

void TInputCommands::DefBrace1Click() {
    const TIOResult saved = Host.SaveCurrentFloor();
    if (!saved.Ok()) {
        ReportFailure("DefBrace1Click", saved);
        return;
    }
    TInpBraceDlg dlg(Host.HostWindow());
    Host.ExecDialog(dlg);
    if (dlg.ModifiedFlag <= 0) return;
    ++nModify;
    ++nModCalc;
    ++nModMat;
    RecountBraceList();
}

} // namespace kv6
