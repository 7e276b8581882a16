#pragma once
// KV6's form "小梁の入力" (InpSubBeamDlg): the shared form of
// common/gui/InpSubBeam.h with KV6's member loads and its member load list
// editor bound.  Created once at start-up and kept.
#include "common/gui/InpSubBeam.h"

#include <QDialog>
#include <functional>

namespace kv6 {

using kv::CheckIntValue;
using kv::kSubTempFinish;
using kv::kSubTempItems;
using kv::kSubTempLength;
using kv::kSubTempLoad;
using kv::kSubTempStart;
using kv::kSubTempThick;
using kv::kSubTempWall;
using kv::LoadComboIndex;
using kv::LoadComboItems;
using kv::ReadSubBeamInput;
using kv::SubBeamEnabling;
using kv::TSubBeamEnabling;
using kv::TSubBeamInput;

// The change counters after the member load list was edited from a member
// dialog: any change of the list counts for the document and the current
// floor's file, a changed load (flag1) also for the load calculation.
void CountMemberLoadEdit(int flag1, int flag2, int flag3);

class TInpSubBeamDlg : public kv::TInpSubBeamDlg {
public:
    explicit TInpSubBeamDlg(QWidget* parent = nullptr);
    using kv::TInpSubBeamDlg::SetLoadList;
    // The load list from MemberLoad.
    void SetLoadList();

    // Runs the member load list editor modally (tests replace it).
    std::function<int(QDialog&)> ExecDialog;
};

extern TInpSubBeamDlg* InpSubBeamDlg;

} // namespace kv6
