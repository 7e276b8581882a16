// The list commands of KVW2's main window: the editors of the main beam,
// sub-beam, floor load and additional member load lists with the change
// counters they raise, the list overview held around them, the clean-up of
// unused marks and the mouse settings.
#include "common/CommandGuard.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/dialogs/DefBeam.h"
#include "walltype/dialogs/DefBeamLoad.h"
#include "walltype/dialogs/DefSlab.h"
#include "walltype/dialogs/DefSubBeam.h"
#include "walltype/dialogs/DelList.h"
#include "walltype/dialogs/EnvSet.h"
#include "walltype/dialogs/OverView.h"
#include "walltype/mainwin/Forms.h"
#include "walltype/mainwin/ToolWindow.h"
#include "walltype/mainwin/ZelEditW1.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <initializer_list>

namespace kvw2 {

namespace {

int FlagSum(const kv::TListEditor& e, std::initializer_list<int> flags) {
    const int all[6] = {e.ModifiedFlag1, e.ModifiedFlag2, e.ModifiedFlag3,
                        e.ModifiedFlag4, e.ModifiedFlag5, e.ModifiedFlag6};
    int sum = 0;
    for (int f : flags) sum += all[f - 1];
    return sum;
}

} // namespace

void TMainForm::BuildListCommands() {
    // A list item is live while its command exists (the floor load list and
    // the bar lists come with their units).
    for (const char* name : {"MembList1", "InpMemb1"}) {
        QMenu* menu = fCommands.Menu(QString::fromLatin1(name));
        connect(menu, &QMenu::aboutToShow, this, [this, menu] {
            for (QAction* a : menu->actions())
                if (!a->isSeparator() && !a->menu()) a->setEnabled(fCommands.Has(a->objectName()));
        });
    }

    fCommands.Set(QStringLiteral("DefBeam1"), [this] { SetBeamList(); });
    fCommands.Set(QStringLiteral("DefSubBeam1"), [this] { SetSubBeamList(); });
    fCommands.Set(QStringLiteral("DefSlab1"), [this] { SetSlabList(); });
    fCommands.Set(QStringLiteral("DefBeamLoad1"), [this] { SetBeamLoadList(); });
    fCommands.Set(QStringLiteral("OverView1"), [this] { OverView1Click(); });
    fCommands.Set(QStringLiteral("DelList1"), [this] { DelList1Click(); });
    fCommands.Set(QStringLiteral("EnvSet1"), [this] { EnvSet1Click(); });
}

void TMainForm::HoldOverView(int mode) {
    switch (mode) {
    case 1: {
        bListEditOpen = true;
        TOverViewDlg& o = OverViewForm();
        o.Status = kOverNone;
        o.SetStat();
        bOverViewShowing = bOverViewOpen;
        if (bOverViewOpen) o.hide();
        break;
    }
    case 2: {
        bListEditOpen = false;
        if (!OverViewDlg) break;
        if (bOverViewShowing) {
            OverViewDlg->SetStat();
            OverViewDlg->SetData();
            OverViewDlg->show();
        } else {
            OverViewDlg->hide();
        }
        bOverViewShowing = false;
        break;
    }
    default:
        if (bOverViewOpen && OverViewDlg) {
            OverViewDlg->SetStat();
            OverViewDlg->SetData();
        }
        break;
    }
}

void TMainForm::SetBeamList() {
    TDefBeamDlg dlg(this);
    dlg.Form.CboBar1 = std::clamp<int>(DefBeamList[1], 0, 10);
    dlg.Form.CboBar2 = std::clamp<int>(DefBeamList[2], 0, 10);
    dlg.Form.InitFromModel(nCurKai);
    HoldOverView(1);
    dlg.SetData();
    RunDialog(dlg);
    const TDefBeamForm& f = dlg.Form;
    const bool changed = FlagSum(f, {1, 2, 3, 4, 5, 6}) > 0;
    // The names first, so that the overview comes back with them.
    if (changed) BeamName = f.TempName;
    HoldOverView(2);
    if (changed) {
        TheClear();
        ReDraw();
        ++nModify;
        ++nModGeom;
        if (FlagSum(f, {2, 3}) > 0) {
            UpdateBeamMarkList(1);
            if (ToolDlg) ToolDlg->UpdateBeam();
        }
        if (FlagSum(f, {1, 2}) > 0) {
            ++nModCalc;
            ++nModPre;
        }
        if (f.ModifiedFlag4 > 0) ++nModMat;
    }
    DefBeamList[0] = 0;
    DefBeamList[1] = static_cast<int16_t>(std::max(dlg.CboBar1->currentIndex(), 0));
    DefBeamList[2] = static_cast<int16_t>(std::max(dlg.CboBar2->currentIndex(), 0));
}

void TMainForm::SetSubBeamList() {
    // The deletion reads every floor from its file: the current one first.
    SaveKai(-1);
    TDefSubBeamDlg dlg(this);
    dlg.Form.InitFromModel(nCurKai);
    HoldOverView(1);
    dlg.SetData();
    RunDialog(dlg);
    const TDefSubBeamForm& f = dlg.Form;
    const bool changed = FlagSum(f, {1, 2, 3}) > 0;
    if (changed) SubBeamName = f.TempName;
    HoldOverView(2);
    if (changed) {
        TheClear();
        ReDraw();
        ++nModify;
        if (f.ModifiedFlag1 > 0) ++nModCalc;
        if (ToolDlg) ToolDlg->UpdateSubFrame();
    }
    if (f.ModifiedFlag4 > 0) ++nModify;
    DefBeamList[0] = 0;
}

void TMainForm::SetSlabList() {
    // A deletion and a reorder read and rewrite every floor's file: the
    // current one first.
    SaveKai(-1);
    TDefSlabDlg dlg(this);
    dlg.SharedLoadName = LoadNameDlg;
    dlg.SharedInpLL = InpLLDlg;
    dlg.SharedSortKai = SortKaiDlg;
    // The rooms in use with their rows into TempName and CboName, UsedID the
    // last row in use, the slab marks renumbered.
    dlg.Form.InitFromModel(nCurKai);
    HoldOverView(1);
    dlg.SetData();
    dlg.SetLoadList();
    RunDialog(dlg);
    const TDefSlabForm& f = dlg.Form;
    const bool changed = FlagSum(f, {1, 2, 3}) > 0;
    // The rooms into their rows and the marks renumbered again, so that the
    // overview comes back with them.
    f.StoreNames();
    HoldOverView(2);
    if (changed) {
        TheClear();
        ReDraw();
        ++nModify;
        if (f.ModifiedFlag1 > 0) ++nModCalc;
        if (ToolDlg) ToolDlg->UpdateSubFrame();
    }
}

void TMainForm::SetBeamLoadList() {
    TDefBeamLoadDlg dlg(this);
    dlg.Form.InitFromModel(nCurKai);
    HoldOverView(1);
    dlg.SetData();
    RunDialog(dlg);
    HoldOverView(2);
    const TDefBeamLoadForm& f = dlg.Form;
    if (FlagSum(f, {1, 2, 3}) > 0) {
        // Loads added, changed or deleted show on the plan as numbers and
        // comments of the beams.
        if (ViewMode < 2) {
            TheClear();
            ReDraw();
        }
        ++nModify;
        ++nModGeom;
        // A deletion takes the load off the beams that carried it.
        if (f.ModifiedFlag1 + f.ModifiedFlag3 > 0) ++nModCalc;
    }
}

void TMainForm::OverView1Click() {
    TOverViewDlg& o = OverViewForm();
    o.show();
    o.raise();
    o.SetStat();
    o.SetData();
    SetStat();
}

void TMainForm::DelList1Click() {
    SaveKai(-1);
    TDelListDlg dlg(this);
    dlg.CurKai = nCurKai;
    dlg.Modified = 0;
    RunDialog(dlg);
    if (dlg.Modified > 0) {
        ++nModify;
        ++nModCalc;
        // Names on the plan may have changed.
        TheClear();
        ReDraw();
        if (ToolDlg) ToolDlg->UpdateSubFrame();
    }
}

void TMainForm::EnvSet1Click() {
    TEnvSetDlg dlg(this);
    RunDialog(dlg);
}

} // namespace kvw2
