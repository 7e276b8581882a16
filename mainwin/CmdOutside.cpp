// Result windows and outside programs; built with them.
#include "mainwin/Commands.h"
#include "mainwin/RunCalc.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/UpdateFloor.h"
#include "platform/MessageBox.h"

namespace kv6 {

namespace {

const QString kRunStressFirst = QStringLiteral("応力計算を実行してください");
const QString kNoSectionResults =
    QStringLiteral("断面計算が実行されていないか、または出力指定のある柱・大梁が一つもありません");

} // namespace

void TOutsideCommands::MatView1Click() {
    if (!bRsltStr || nModStr > 0) {
        kv::ShowWarning(kRunStressFirst);
        return;
    }
    if (!bRsltMat || nModMat > 0) {
        kv::ShowWarning(kNoSectionResults);
        return;
    }
    if (!ShowSectionDetails()) kv::ShowWarning(kNoSectionProgramText);
    // The details view reads other floors into the model tables.
    LoadFloor(nCurKai, 1);
    UpdateFloor();
    Host.RedrawPlan();
}

} // namespace kv6
