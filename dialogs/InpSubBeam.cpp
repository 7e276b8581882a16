/*
 * Connects the shared sub-beam form to this program's member loads: it supplies the sort order,
 * the list editor and the change counters.
 */
#include "dialogs/InpSubBeam.h"

#include "dialogs/DefBeamLoad.h"
#include "model/Globals.h"

#include <QPushButton>
#include <algorithm>

namespace kv6 {

TInpSubBeamDlg* InpSubBeamDlg = nullptr;

void CountMemberLoadEdit(int flag1, int flag2, int flag3) {
    if (flag1 <= 0 && flag2 <= 0 && flag3 <= 0) return;
    // The list belongs to the current floor: its file must be written.
    ++nModify;
    ++nModGeom;
    if (flag1 > 0) ++nModCalc;
}

TInpSubBeamDlg::TInpSubBeamDlg(QWidget* parent) : kv::TInpSubBeamDlg(parent) {
    LoadOrder = LoadEntryLess;
    EditLoadList = [this](QStringList& names, int32_t& userNum) {
        TDefBeamLoadDlg list(this);
        list.move(pos() + QPoint(50, 50));
        TDefBeamLoadForm& f = list.Form;
        f.CurKai = nCurKai;
        f.TempName = names;
        f.UserNum = userNum;
        f.Open();
        // Open comes after the fields are filled, and SetData after Open.
        list.SetData();
        list.BtnDelete->setEnabled(false);
        if (ExecDialog)
            ExecDialog(list);
        else
            list.exec();
        // The result of the modal run is ignored: counters, names and user number are taken from
        // the form however it was closed.
        CountMemberLoadEdit(f.ModifiedFlag1, f.ModifiedFlag2, f.ModifiedFlag3);
        names = f.TempName;
        userNum = f.UserNum;
    };
}

void TInpSubBeamDlg::SetLoadList() {
    SetLoadList(MemberLoad);
}

} // namespace kv6
