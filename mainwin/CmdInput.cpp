// Building data, definition lists and member input; built with their dialogs.
#include "dialogs/DefMat.h"
#include "mainwin/Commands.h"
#include "model/Globals.h"
#include "model/Queries.h"
#include "model/TableItems.h"
#include "model/UpdateFloor.h"
#include "platform/MessageBox.h"

namespace kv6 {

void TInputCommands::PlaceCol1Click() {
    if (!kv::AskYesNo(QStringLiteral("XYの各軸の交点に柱を作成します。よろしいですか？"))) return;
    if (LastAxis(0) * LastAxis(1) > nMaxCol) {
        kv::ShowWarning(QStringLiteral("柱の数が制限値を超える可能性があります"));
        return;
    }
    // A point that takes a column but got none has had its warning (no
    // section, table full): the points after it would only repeat it.
    bool ok = true;
    for (int x = 0; x <= LastAxis(0) && ok; ++x)
        for (int y = 0; y <= LastAxis(1) && ok; ++y) {
            const GridPoint& p = NodeInfo[x][y];
            const bool takes = p[kNodeState] != -1 && p[kNodeColumn] < 0 && !OnStarAxis(x, y);
            ok = Host.PlaceColumn(x, y, -1) || !takes;
        }
    Host.UpdateStatusBar();
}

void TInputCommands::PlaceBeam1Click() {
    if (!kv::AskYesNo(QStringLiteral("XYの各軸上に梁を作成します。よろしいですか？"))) return;
    if (LastAxis(1) * (LastAxis(0) - 1) + LastAxis(0) * (LastAxis(1) - 1) > nMaxBeam) {
        kv::ShowWarning(QStringLiteral("梁の数が制限値を超える可能性があります"));
        return;
    }
    // A girder is refused only after its warning (no section, table full).
    bool ok = true;
    for (int y = 0; y <= LastAxis(1) && ok; ++y)
        if (!IsStarAxis(1, y)) ok = Host.PlaceBeam(0, y, 0, LastAxis(0), -1);
    for (int x = 0; x <= LastAxis(0) && ok; ++x)
        if (!IsStarAxis(0, x)) ok = Host.PlaceBeam(1, x, 0, LastAxis(1), -1);
    UpdateFloor();
    Host.UpdateStatusBar();
    Host.DrawPlan(true);
    Host.RefreshToolWindow();
}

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
