// The footing and column-base lists of the member menu: each dialog is
// created for the command, edits the building's list itself and is released
// afterwards; a change marks the document and the stages it makes stale.
#include "common/CommandGuard.h"
#include "dialogs/InpBase.h"
#include "dialogs/InpFootA.h"
#include "dialogs/InpFootB.h"
#include "mainwin/Commands.h"
#include "model/Globals.h"

#include <QDialog>

namespace kv6 {

namespace {

// A footing list: the lowest floor's columns are read from its file when a
// footing is deleted, so the current floor is written first.
template <class Dlg> void EditFootings(TCommandHost& host, const char* command) {
    const TIOResult saved = host.SaveCurrentFloor();
    if (!saved.Ok()) {
        ReportFailure(command, saved);
        return;
    }
    Dlg dlg(host.HostWindow());
    dlg.Form.CurKai = nCurKai;
    if (host.ExecDialog(dlg) == 1 && dlg.ModifiedFlag > 0) ++nModify;
}

} // namespace

void TInputCommands::DefFootA1Click() {
    EditFootings<TInpFootADlg>(Host, "DefFootA1Click");
}

void TInputCommands::DefFootB1Click() {
    EditFootings<TInpFootBDlg>(Host, "DefFootB1Click");
}

void TInputCommands::DefBase1Click() {
    // A deletion renumbers the column sections of every floor file.
    const TIOResult saved = Host.SaveCurrentFloor();
    if (!saved.Ok()) {
        ReportFailure("DefBase1Click", saved);
        return;
    }
    TInpBaseDlg dlg(Host.HostWindow());
    dlg.SetData();
    if (Host.ExecDialog(dlg) != 1 || dlg.ModifiedFlag <= 0) return;
    ++nModify;
    ++nModEx;
}

} // namespace kv6
