// Definition commands of the building and member menus that open a dialog
// of building-wide data and then mark the calculation stages it makes stale.
#include "common/CommandGuard.h"
#include "common/ListEntry.h"
#include "dialogs/BaseProduct.h"
#include "dialogs/BeamBar.h"
#include "dialogs/ColBar.h"
#include "dialogs/InpCondition.h"
#include "dialogs/InpJoint.h"
#include "dialogs/InpJointDetail.h"
#include "mainwin/Commands.h"
#include "mainwin/RunCalc.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/JointTables.h"
#include "model/UpdateFloor.h"
#include "platform/MessageBox.h"

#include <QDialog>
#include <memory>

namespace kv6 {

namespace {

const QString kNoRCColumns = QStringLiteral("RC･SRC柱が一つもありません");
const QString kNoRCBeams = QStringLiteral("RC･SRC大梁が一つもありません");

// Whether name-list entry e of names refers to an RC or SRC row of list
// (item 0, the frame type, is 1 for steel).
template <class List> bool IsConcreteEntry(const QStringList& names, int e, const List& list) {
    const int row = kv::TryListEntryNumber(names[e]).value_or(-1);
    return row >= 0 && row < static_cast<int>(list.size()) && list[row][0] != 1;
}

} // namespace

void RecountWallLists() {
    nWallList1 = static_cast<int16_t>(CountLeading(10, [](int i) { return WallList1[i][0] != 0; }));
    nWallList2 = static_cast<int16_t>(CountLeading(20, [](int i) { return WallList2[i][0] != 0; }));
}

void RecountBraceList() {
    nBraceList = static_cast<int16_t>(CountLeading(20, [](int i) { return BraceList[i].Data[0] != 0; }));
}

int CountBarSections(bool columns, std::array<int16_t, kMaxFloor>& kaiNum) {
    kaiNum.fill(0);
    int total = 0;
    const int last = columns ? JikuKaiNum[2] - 1 : JikuKaiNum[2];
    for (int k = 0; k <= last && k < kMaxFloor; ++k) {
        LoadFloor(k, 1);
        const QStringList& names = columns ? ColumnName : BeamName;
        int n = 0;
        for (int e = 0; e < names.size(); ++e)
            if (columns ? IsConcreteEntry(names, e, ColumnList) : IsConcreteEntry(names, e, BeamList)) ++n;
        kaiNum[k] = static_cast<int16_t>(n);
        total += n;
    }
    return total;
}

namespace {

// The bulk bar entry of RC and SRC columns or girders: the sections of
// every floor are counted before the bar grid is offered.
void BulkBars(TCommandHost& host, bool columns) {
    const TIOResult saved = host.SaveCurrentFloor();
    if (!saved.Ok()) {
        ReportFailure(columns ? "ColBar1Click" : "BeamBar1Click", saved);
        return;
    }
    std::array<int16_t, kMaxFloor> kaiNum{};
    int dataNum = 0;
    host.WaitCursor(true);
    try {
        dataNum = CountBarSections(columns, kaiNum);
    } catch (...) {
        host.WaitCursor(false);
        LoadFloor(nCurKai, 1);
        UpdateFloor();
        throw;
    }
    host.WaitCursor(false);
    // The walk leaves the last floor loaded.
    LoadFloor(nCurKai, 1);
    UpdateFloor();
    if (dataNum == 0) {
        kv::ShowWarning(columns ? kNoRCColumns : kNoRCBeams);
        return;
    }
    std::unique_ptr<TBarGridDlg> dlg;
    if (columns)
        dlg = std::make_unique<TColBarDlg>(host.HostWindow());
    else
        dlg = std::make_unique<TBeamBarDlg>(host.HostWindow());
    dlg->KaiNum = kaiNum;
    dlg->DataNum = dataNum;
    dlg->CurKai = nCurKai;
    dlg->SetView();
    // The dialog walks the floors itself and ends on the current floor.
    if (host.ExecDialog(*dlg) == 1) {
        ++nModify;
        ++nModMat;
    }
}

} // namespace

void TInputCommands::ExData1Click() {
    TInpConditionDlg dlg(Host.HostWindow());
    dlg.SetData();
    if (Host.ExecDialog(dlg) != QDialog::Accepted) return;
    if (dlg.ModifiedFlag > 0) {
        ++nModify;
        ++nModEx;
    }
    // The energy-method settings belong to the document's companions only.
    if (dlg.ModifiedFlagEng > 0) ++nModEng;
}

void TInputCommands::ColBar1Click() {
    BulkBars(Host, true);
}

void TInputCommands::BeamBar1Click() {
    BulkBars(Host, false);
}

// The splice tables belong to every building: a change makes the section
// design stale but leaves the document unchanged.
void TInputCommands::DefJoint1Click() {
    TInpJointDlg dlg(Host.HostWindow());
    TInpJointDetailDlg detail(&dlg);
    struct TRelease {
        TInpJointDetailDlg* Previous = InpJointDetailDlg;
        ~TRelease() { InpJointDetailDlg = Previous; }
    } release;
    InpJointDetailDlg = &detail;
    ReadJointTablesForEdit();
    dlg.SetData(-1);
    dlg.Modified = 0;
    if (Host.ExecDialog(dlg) != 1 || dlg.Modified <= 0) return;
    const TIOResult written = TIOResult::Of([] { WriteJointTables(); });
    if (!written.Ok()) {
        ReportFailure("DefJoint1Click", written);
        return;
    }
    ++nModMat;
}

void TInputCommands::BaseProduct1Click() {
    if (!BaseProductDlg) return;
    TBaseProductDlg& dlg = *BaseProductDlg;
    if (!dlg.InitData()) return;
    dlg.nStat = 1;
    dlg.Modified = 0;
    dlg.SetStat();
    dlg.SetData();
    Host.ExecDialog(dlg);
}

} // namespace kv6
