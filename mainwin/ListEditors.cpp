// The section and load list editors of the definition menu, and the
// overview of the defined lists kept in step around modal input.
#include "mainwin/ListEditors.h"

#include "common/CommandGuard.h"
#include "dialogs/DefBeam.h"
#include "dialogs/DefBeamLoad.h"
#include "dialogs/DefCol.h"
#include "dialogs/DefSlab.h"
#include "dialogs/DefSubBeam.h"
#include "dialogs/OverView.h"
#include "mainwin/Commands.h"
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"

#include <QComboBox>
#include <QRadioButton>
#include <algorithm>

namespace kv6 {

namespace {

// Selects item index of combo when the combo has it; a remembered index
// that no longer fits keeps the editor's own default.
void PickIndex(QComboBox* combo, int index) {
    if (combo && index >= 0 && index < combo->count()) combo->setCurrentIndex(index);
}

int16_t ChosenIndex(const QComboBox* combo) {
    return static_cast<int16_t>(combo ? std::max(combo->currentIndex(), 0) : 0);
}

// The remembered material choice: 0 the first kind, anything else the second.
void PickMaterial(QRadioButton* first, QRadioButton* second, int choice) {
    (choice == 0 ? first : second)->setChecked(true);
}

int16_t ChosenMaterial(const QRadioButton* first) {
    return static_cast<int16_t>(first->isChecked() ? 0 : 1);
}

// A list editor writes the list tables itself and reports its changes in
// its flags; the flags say whether anything changed at all.
bool AnyChange(const TListEditor& e) {
    return e.ModifiedFlag1 + e.ModifiedFlag2 + e.ModifiedFlag3 + e.ModifiedFlag4 + e.ModifiedFlag5 +
               e.ModifiedFlag6 >
           0;
}

// The counters of a changed column or girder section list: names changed
// (flag 2 or 3) refresh the section combo of the member panel (marks 0
// columns, 1 girders); flag 1 or 2 the loads, flag 4 the section design and
// the flag exFlag the ultimate capacity.
void RaiseSectionListCounters(const TListEditors::TWindow& w, const TListEditor& e, int marks,
                              int16_t exFlag) {
    w.redrawPlan();
    ++nModify;
    ++nModGeom;
    if (e.ModifiedFlag2 > 0 || e.ModifiedFlag3 > 0) w.refreshMarks(marks);
    if (e.ModifiedFlag1 > 0 || e.ModifiedFlag2 > 0) {
        ++nModCalc;
        ++nModPre;
    }
    if (e.ModifiedFlag4 > 0) ++nModMat;
    if (exFlag > 0) ++nModEx;
}

} // namespace

void TListEditors::SetColList() {
    TDefColDlg dlg(fWindow.parent);
    PickMaterial(dlg.RadMat0, dlg.RadMat1, DefColList[0]);
    PickIndex(dlg.CboBar1, DefColList[1]);
    PickIndex(dlg.CboBar2, DefColList[2]);
    dlg.Form.InitFromModel(nCurKai);
    SyncOverView(1);
    // Also fills the base combo: "なし", then 1 to nBaseList.
    dlg.SetData();
    fWindow.host->ExecDialog(dlg);
    const TDefColForm& e = dlg.Form;
    // The names first, so that the overview comes back with the edited list.
    e.StoreNames();
    SyncOverView(2);
    if (AnyChange(e)) RaiseSectionListCounters(fWindow, e, 0, e.ModifiedFlag5);
    DefColList[0] = ChosenMaterial(dlg.RadMat0);
    DefColList[1] = ChosenIndex(dlg.CboBar1);
    DefColList[2] = ChosenIndex(dlg.CboBar2);
}

void TListEditors::SetBeamList() {
    TDefBeamDlg dlg(fWindow.parent);
    dlg.setWindowTitle(QStringLiteral("大梁断面リスト"));
    PickMaterial(dlg.RadMat0, dlg.RadMat1, DefBeamList[0]);
    PickIndex(dlg.CboBar1, DefBeamList[1]);
    PickIndex(dlg.CboBar2, DefBeamList[2]);
    PickIndex(dlg.CboBolt, DefBeamList[3]);
    // Target 0 (girders); the editor works on a copy of BeamName.
    dlg.Form.InitFromModel(nCurKai);
    SyncOverView(1);
    dlg.SetData();
    fWindow.host->ExecDialog(dlg);
    const TDefBeamForm& e = dlg.Form;
    // BeamName := TempName when anything changed, before the overview shows.
    e.StoreNames();
    SyncOverView(2);
    if (AnyChange(e)) RaiseSectionListCounters(fWindow, e, 1, e.ModifiedFlag6);
    DefBeamList[0] = ChosenMaterial(dlg.RadMat0);
    DefBeamList[1] = ChosenIndex(dlg.CboBar1);
    DefBeamList[2] = ChosenIndex(dlg.CboBar2);
    DefBeamList[3] = ChosenIndex(dlg.CboBolt);
}

void TListEditors::SetSubBeamList() {
    // A deletion searches and renumbers every floor's file: the current
    // floor must be in its file first, or its edits would be lost.
    if (const TIOResult saved = fWindow.host->SaveCurrentFloor(); !saved) {
        ReportFailure("SetSubBeamList", saved);
        return;
    }
    TDefSubBeamDlg dlg(fWindow.parent);
    dlg.setWindowTitle(QStringLiteral("小梁断面リスト"));
    // Target 1 (sub-beams); the editor works on a copy of SubBeamName.
    dlg.Form.InitFromModel(nCurKai);
    SyncOverView(1);
    dlg.SetData();
    fWindow.host->ExecDialog(dlg);
    const TDefSubBeamForm& e = dlg.Form;
    // SubBeamName := TempName when flag 1, 2 or 3 moved, before the overview shows.
    e.StoreNames();
    SyncOverView(2);
    const bool listChanged = e.ModifiedFlag1 > 0 || e.ModifiedFlag2 > 0 || e.ModifiedFlag3 > 0;
    if (listChanged) {
        fWindow.redrawPlan();
        if (e.ModifiedFlag1 > 0) ++nModCalc;
    }
    // One raise of the document counter per command, whichever flags moved.
    if (listChanged || e.ModifiedFlag4 > 0) ++nModify;
    DefBeamList[0] = ChosenMaterial(dlg.RadMat0);
}

void TListEditors::SetSlabList() {
    // A deletion and a reorder read and rewrite every floor's file.
    if (const TIOResult saved = fWindow.host->SaveCurrentFloor(); !saved) {
        ReportFailure("SetSlabList", saved);
        return;
    }
    TDefSlabDlg dlg(fWindow.parent);
    // The rooms in use with their rows into TempName and CboName, UsedID the
    // last row in use, the slab marks renumbered.
    dlg.Form.InitFromModel(nCurKai);
    SyncOverView(1);
    dlg.SetLoadList();
    dlg.SetData();
    fWindow.host->ExecDialog(dlg);
    const TDefSlabForm& e = dlg.Form;
    // When anything changed: the rooms into their rows and the slab marks
    // renumbered again, before the overview shows.
    e.StoreNames();
    SyncOverView(2);
    if (AnyChange(e)) {
        fWindow.redrawPlan();
        ++nModify;
        if (e.ModifiedFlag1 > 0) ++nModCalc;
    }
}

void TListEditors::SetBeamLoadList() {
    TDefBeamLoadDlg dlg(fWindow.parent);
    // UserNum one above the highest in use, the names from the used slots.
    dlg.Form.InitFromModel(nCurKai);
    SyncOverView(1);
    dlg.SetData();
    fWindow.host->ExecDialog(dlg);
    SyncOverView(2);
    const TDefBeamLoadForm& e = dlg.Form;
    if (!AnyChange(e)) return;
    // The plan shows member loads only as the comments of the member modes.
    if (e.ModifiedFlag1 > 0 && *fWindow.viewMode <= kModeSubFrame &&
        fWindow.plan->bViewContents[kShowLoadComment]) {
        fWindow.redrawPlan();
    }
    ++nModify;
    ++nModGeom;
    if (e.ModifiedFlag1 > 0) ++nModCalc;
}

void TListEditors::SyncOverView(int mode) {
    TOverViewDlg* view = OverViewDlg;
    switch (mode) {
    case 0:
        if (bOverViewVisible && view) {
            view->SetStat();
            view->SetData();
        }
        break;
    case 1:
        bModalInput = true;
        if (view) {
            view->Status = kOverColumns;
            view->SetStat();
        }
        bOverViewShowing = bOverViewVisible;
        if (bOverViewVisible && view) view->close();
        break;
    case 2:
        bModalInput = false;
        if (!view) break;
        if (bOverViewShowing) {
            view->SetStat();
            view->SetData();
            view->show();
        } else {
            view->close();
        }
        break;
    default:
        break;
    }
}

} // namespace kv6
