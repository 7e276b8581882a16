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
#include "walltype/mainwin/CommandUnits.h"
#include "walltype/mainwin/EditModes.h"
#include "walltype/mainwin/Forms.h"
#include "walltype/mainwin/MainForm.h"
#include "walltype/mainwin/PlanDrawing.h"
#include "walltype/mainwin/ToolWindow.h"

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

void BuildListCommands(TMainForm& form) {
    // A list item is live while its command exists (the floor load list and
    // the bar lists come with their units).
    for (const char* name : {"MembList1", "InpMemb1"}) {
        QMenu* menu = form.Commands().Menu(QString::fromLatin1(name));
        QObject::connect(menu, &QMenu::aboutToShow, &form, [&form, menu] {
            for (QAction* a : menu->actions())
                if (!a->isSeparator() && !a->menu()) a->setEnabled(form.Commands().Has(a->objectName()));
        });
    }

    form.Commands().Set(QStringLiteral("DefBeam1"), [&form] { SetBeamList(form); });
    form.Commands().Set(QStringLiteral("DefSubBeam1"), [&form] { SetSubBeamList(form); });
    form.Commands().Set(QStringLiteral("DefSlab1"), [&form] { SetSlabList(form); });
    form.Commands().Set(QStringLiteral("DefBeamLoad1"), [&form] { SetBeamLoadList(form); });
    form.Commands().Set(QStringLiteral("OverView1"), [&form] { OverView1Click(form); });
    form.Commands().Set(QStringLiteral("DelList1"), [&form] { DelList1Click(form); });
    form.Commands().Set(QStringLiteral("EnvSet1"), [&form] { EnvSet1Click(form); });
}

void HoldOverView(TMainForm& form, int mode) {
    switch (mode) {
    case 1: {
        bListEditOpen = true;
        TOverViewDlg& o = OverViewForm();
        o.Status = kOverNone;
        o.SetStat();
        form.State().bOverViewShowing = bOverViewOpen;
        if (bOverViewOpen) o.hide();
        break;
    }
    case 2: {
        bListEditOpen = false;
        if (!OverViewDlg) break;
        if (form.State().bOverViewShowing) {
            OverViewDlg->SetStat();
            OverViewDlg->SetData();
            OverViewDlg->show();
        } else {
            OverViewDlg->hide();
        }
        form.State().bOverViewShowing = false;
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

void SetBeamList(TMainForm& form) {
    TDefBeamDlg dlg(&form);
    dlg.Form.CboBar1 = std::clamp<int>(form.State().DefBeamList[1], 0, 10);
    dlg.Form.CboBar2 = std::clamp<int>(form.State().DefBeamList[2], 0, 10);
    dlg.Form.InitFromModel(nCurKai);
    HoldOverView(form, 1);
    dlg.SetData();
    form.RunDialog(dlg);
    const TDefBeamForm& f = dlg.Form;
    const bool changed = FlagSum(f, {1, 2, 3, 4, 5, 6}) > 0;
    // The names first, so that the overview comes back with them.
    if (changed) BeamName = f.TempName;
    HoldOverView(form, 2);
    if (changed) {
        form.Drawing().TheClear();
        form.Drawing().ReDraw();
        ++nModify;
        ++nModGeom;
        if (FlagSum(f, {2, 3}) > 0) {
            form.Modes().UpdateBeamMarkList(1);
            if (form.Widgets().ToolDlg) form.Widgets().ToolDlg->UpdateBeam();
        }
        if (FlagSum(f, {1, 2}) > 0) {
            ++nModCalc;
            ++nModPre;
        }
        if (f.ModifiedFlag4 > 0) ++nModMat;
    }
    form.State().DefBeamList[0] = 0;
    form.State().DefBeamList[1] = static_cast<int16_t>(std::max(dlg.CboBar1->currentIndex(), 0));
    form.State().DefBeamList[2] = static_cast<int16_t>(std::max(dlg.CboBar2->currentIndex(), 0));
}

void SetSubBeamList(TMainForm& form) {
    // The deletion reads every floor from its file: the current one first.
    form.DocumentSide().SaveKai(-1);
    TDefSubBeamDlg dlg(&form);
    dlg.Form.InitFromModel(nCurKai);
    HoldOverView(form, 1);
    dlg.SetData();
    form.RunDialog(dlg);
    const TDefSubBeamForm& f = dlg.Form;
    const bool changed = FlagSum(f, {1, 2, 3}) > 0;
    if (changed) SubBeamName = f.TempName;
    HoldOverView(form, 2);
    if (changed) {
        form.Drawing().TheClear();
        form.Drawing().ReDraw();
        ++nModify;
        if (f.ModifiedFlag1 > 0) ++nModCalc;
        if (form.Widgets().ToolDlg) form.Widgets().ToolDlg->UpdateSubFrame();
    }
    if (f.ModifiedFlag4 > 0) ++nModify;
    form.State().DefBeamList[0] = 0;
}

void SetSlabList(TMainForm& form) {
    // A deletion and a reorder read and rewrite every floor's file: the
    // current one first.
    form.DocumentSide().SaveKai(-1);
    TDefSlabDlg dlg(&form);
    dlg.SharedLoadName = LoadNameDlg;
    dlg.SharedInpLL = InpLLDlg;
    dlg.SharedSortKai = SortKaiDlg;
    // The rooms in use with their rows into TempName and CboName, UsedID the
    // last row in use, the slab marks renumbered.
    dlg.Form.InitFromModel(nCurKai);
    HoldOverView(form, 1);
    dlg.SetData();
    dlg.SetLoadList();
    form.RunDialog(dlg);
    const TDefSlabForm& f = dlg.Form;
    const bool changed = FlagSum(f, {1, 2, 3}) > 0;
    // The rooms into their rows and the marks renumbered again, so that the
    // overview comes back with them.
    f.StoreNames();
    HoldOverView(form, 2);
    if (changed) {
        form.Drawing().TheClear();
        form.Drawing().ReDraw();
        ++nModify;
        if (f.ModifiedFlag1 > 0) ++nModCalc;
        if (form.Widgets().ToolDlg) form.Widgets().ToolDlg->UpdateSubFrame();
    }
}

void SetBeamLoadList(TMainForm& form) {
    TDefBeamLoadDlg dlg(&form);
    dlg.Form.InitFromModel(nCurKai);
    HoldOverView(form, 1);
    dlg.SetData();
    form.RunDialog(dlg);
    HoldOverView(form, 2);
    const TDefBeamLoadForm& f = dlg.Form;
    if (FlagSum(f, {1, 2, 3}) > 0) {
        // Loads added, changed or deleted show on the plan as numbers and
        // comments of the beams.
        if (form.Modes().ViewMode() < 2) {
            form.Drawing().TheClear();
            form.Drawing().ReDraw();
        }
        ++nModify;
        ++nModGeom;
        // A deletion takes the load off the beams that carried it.
        if (f.ModifiedFlag1 + f.ModifiedFlag3 > 0) ++nModCalc;
    }
}

void OverView1Click(TMainForm& form) {
    TOverViewDlg& o = OverViewForm();
    o.show();
    o.raise();
    o.SetStat();
    o.SetData();
    form.Modes().SetStat();
}

void DelList1Click(TMainForm& form) {
    form.DocumentSide().SaveKai(-1);
    TDelListDlg dlg(&form);
    dlg.CurKai = nCurKai;
    dlg.Modified = 0;
    form.RunDialog(dlg);
    if (dlg.Modified > 0) {
        ++nModify;
        ++nModCalc;
        // Names on the plan may have changed.
        form.Drawing().TheClear();
        form.Drawing().ReDraw();
        if (form.Widgets().ToolDlg) form.Widgets().ToolDlg->UpdateSubFrame();
    }
}

void EnvSet1Click(TMainForm& form) {
    TEnvSetDlg dlg(&form);
    form.RunDialog(dlg);
}

} // namespace kvw2
