// View state of the main window: zoom, the editing mode switch and the
// enabling of commands by mode and selection.
#include "mainwin/DockSite.h"
#include "mainwin/MainForm.h"
#include "mainwin/ModeMat.h"
#include "mainwin/ModeMemb.h"
#include "mainwin/ModeNode.h"
#include "mainwin/ModeRslt.h"
#include "mainwin/PlanDrawing.h"
#include "mainwin/PlanEditing.h"
#include "mainwin/ToolDlg.h"
#include "model/Globals.h"
#include "model/Queries.h"
#include "model/ResultReaders.h"
#include "model/UpdateFloor.h"
#include "results/ViewFrame.h"
#include "results/ViewText.h"
#include "results/ZelExCls.h"

#include <QAction>
#include <QComboBox>
#include <QLayout>
#include <QMenu>
#include <QToolButton>
#include <exception>

namespace kv6 {

// Steps the zoom of the page that shows now. For the two frame windows the number stays within 0
// to 7, and a step that would leave that range is dropped whole rather than cut to fit: at 7, a
// step of 1 would give 8, so nothing changes and nothing is redrawn. The plan gets the step
// unchecked here.
void TMainForm::ZoomBy(int step) {
    auto next = [step](int32_t zoom) { return zoom + step >= 0 && zoom + step <= 7; };
    switch (fState.ViewContents) {
    case kPagePlan:
        Plan().ZoomBy(step);
        break;
    case kPageFrame:
        if (!ViewFrameDlg || !next(ViewFrameDlg->ZoomNum)) return;
        ViewFrameDlg->ZoomNum += step;
        ViewFrameDlg->UpdateScaleFrame();
        ViewFrameDlg->TheClear();
        ViewFrameDlg->ReDrawFrame();
        ViewFrameDlg->SetStat();
        break;
    case kPageFrameEx:
        if (!ZelExCls || !next(ZelExCls->ZoomNum)) return;
        ZelExCls->ZoomNum += step;
        ZelExCls->UpdateScaleFrame();
        ZelExCls->TheClear();
        ZelExCls->ReDrawFrame();
        ZelExCls->SetStat();
        break;
    default:
        break;
    }
}

// The index of the box is used as the mode number itself, so its items must stay in the order of
// the mode constants.
void TMainForm::CboViewModeSelect() {
    fState.ViewMode = fWidgets.CboViewMode->currentIndex();
    ChangeMode();
}

// Brings the windows, mode buttons and commands in line with ViewContents and ViewMode, which the
// caller sets first. The old window has to go before the new one is placed. On a page other than
// the plan the selection, the drawing, the mode buttons and SetStat are left alone; only the
// page's window and the tool window are handled.
void TMainForm::ChangeMode() {
    QDialog* const panels[] = {ModeMembDlg,  ModeNodeDlg, ModeRsltDlg, ModeMatDlg,
                               ViewFrameDlg, ViewTextDlg, ZelExCls};
    // 1: hide the window that shows now.
    for (QDialog* w : panels) {
        if (!w || !w->isVisible()) continue;
        // The member panel serves all modes up to kModeSubFrame, so a change among them on the
        // plan keeps it on screen; step 4 then finds it visible and does not place it again.
        if (w == ModeMembDlg && fState.ViewMode <= kModeSubFrame && fState.ViewContents == kPagePlan) break;
        if (!fDock->Docking) {
            // One pair of coordinates serves all these windows, so the next one hidden overwrites
            // it. It is read while the window is still visible, and only when Docking is off.
            fDock->ModeDlgTop = w->y();
            fDock->ModeDlgLeft = w->x();
        }
        w->hide();
        // At most one window is hidden per call: the first visible one in the order of the array.
        break;
    }
    // 2: show a window, docked the first time it is shown or floating.
    auto place = [this](QDialog* w, int16_t& shown) { fDock->Place(w, shown); };
    // 3: the other view pages.
    if (fState.ViewContents != kPagePlan) {
        // The casts give the three pointer types a common one, which the conditional operator
        // needs. Any page that is neither plan, frame nor text ends at ZelExCls, and the flag
        // below is chosen by the same tests; keep the two in step.
        QDialog* w = fState.ViewContents == kPageFrame  ? static_cast<QDialog*>(ViewFrameDlg)
                     : fState.ViewContents == kPageText ? static_cast<QDialog*>(ViewTextDlg)
                                                        : static_cast<QDialog*>(ZelExCls);
        int16_t& shown = fState.ViewContents == kPageFrame  ? fState.ShowFrame
                         : fState.ViewContents == kPageText ? fState.ShowText
                                                            : fState.ShowEx;
        if (w && !w->isVisible()) place(w, shown);
    } else {
        // 4: the plan, by editing mode.
        if (fState.ViewMode <= kModeSubFrame) {
            if (ModeMembDlg && !ModeMembDlg->isVisible()) place(ModeMembDlg, fState.ShowMemb);
            // The floor is derived again only while member changes are pending, and before the
            // tool window's list is refilled from it.
            if (fState.ViewMode == kModeSubFrame && nModMemb > 0) {
                // The spans are numbered again: so are the framing list's entries.
                UpdateFloor();
                if (fState.bShowTool && ToolDlg) ToolDlg->UpdateSubFrame();
            }
        } else if (fState.ViewMode == kModeNode) {
            place(ModeNodeDlg, fState.ShowNode);
        } else if (fState.ViewMode == kModeResult) {
            // The later flags build on this one: a single pending change in nModCalc turns all
            // three groups off, even with bRsltStr and bRsltMat set.
            const bool pre = bRsltCalc && nModCalc == 0;
            const bool str = pre && bRsltStr && nModStr == 0;
            const bool mat = pre && bRsltMat && nModMat == 0;
            if (pre) {
                try {
                    LoadFloorRslt();
                } catch (const std::exception&) {
                    // A missing work file leaves the results of the last load.
                }
            }
            if (ModeRsltDlg) {
                ModeRsltDlg->RadRslt1->setEnabled(pre);
                ModeRsltDlg->RadRslt2->setEnabled(str);
                ModeRsltDlg->RadRslt3->setEnabled(mat);
                // Disabling a radio button does not uncheck it in Qt, so a choice that has just
                // become unavailable is moved to RadRslt0, which is not disabled here.
                for (QRadioButton* r : {ModeRsltDlg->RadRslt1, ModeRsltDlg->RadRslt2, ModeRsltDlg->RadRslt3})
                    if (r->isChecked() && !r->isEnabled()) ModeRsltDlg->RadRslt0->setChecked(true);
            }
            // A view of a group that is disabled falls back to "なし".
            const bool shown =
                (fState.RsltView >= kRsltNodeWeight && fState.RsltView <= kRsltWallAmount && pre) ||
                (fState.RsltView >= kRsltAxialForce && fState.RsltView <= kRsltMatReaction && str) ||
                (fState.RsltView >= kRsltBeamLongM && fState.RsltView <= kRsltColShortQ && mat);
            // Each range needs its own flag: with pre true and str false, kRsltNodeWeight stays
            // but kRsltAxialForce becomes kRsltNone. A value outside the three ranges ends there
            // too.
            if (!shown) fState.RsltView = kRsltNone;
            place(ModeRsltDlg, fState.ShowRslt);
        } else if (fState.ViewMode == kModeMat) {
            place(ModeMatDlg, fState.ShowMat);
        }
        // After CboViewModeSelect the two are equal already; this acts when the mode was set in
        // some other way.
        if (fWidgets.CboViewMode->currentIndex() != fState.ViewMode)
            fWidgets.CboViewMode->setCurrentIndex(fState.ViewMode);
        std::array<QAction*, 6> selModes{};
        for (int i = 0; i < 6; ++i) selModes[static_cast<std::size_t>(i)] = Commands().Action(QStringLiteral("SelMode%1").arg(i));
        for (int k = 0; k < 6; ++k) {
            if (selModes[k]) {
                selModes[k]->setCheckable(true);
                selModes[k]->setChecked(k == fState.ViewMode);
            }
            // The buttons form an exclusive group, where Qt ignores unchecking the checked one.
            // Going from mode 1 to 3, the call for 1 does nothing and checking 3 turns 1 off, so
            // the loop works in either direction.
            if (fWidgets.BtnMode[k]) fWidgets.BtnMode[k]->setChecked(k == fState.ViewMode);
        }
        // The selection ends before the redraw and before SetStat, which enables commands by the
        // selection counts.
        fEditing->SelectEnd(false, 0);
        TheClear();
        Drawing().ReDraw();
        SetStat();
        UpdateStatusBar();
    }
    // 5: the tool window follows the editing mode of the plan.
    if (fState.bShowTool && ToolDlg) {
        // Only the window is hidden; bShowTool keeps the user's choice, so the window comes back
        // with the next change to a mode it serves.
        if (fState.ViewContents != kPagePlan || fState.ViewMode > kModeNode) {
            ToolDlg->hide();
        } else {
            ToolDlg->ShowPage(fState.ViewMode);
            ToolDlg->show();
        }
    }
    // 6: the tool window serves the plan's first four modes.
    Commands().Action("ToolWin1")->setChecked(fState.bShowTool);
    Commands()
        .Action("ToolWin1")
        ->setEnabled(fState.ViewContents == kPagePlan && fState.ViewMode <= kModeNode);
}

// Sets menus and commands from the mode, the selection counts and the tables. It keeps no state of
// its own, so it has to be called again after a change to any of these.
void TMainForm::SetStat() {
    const bool member = fState.ViewMode <= kModeSubFrame;
    Commands().Menu("InpKai1")->menuAction()->setVisible(member || fState.ViewMode != kModeResult);
    Commands().Menu("InpAxis1")->menuAction()->setVisible(member || fState.ViewMode != kModeResult);
    Commands().Menu("InpMemb1")->menuAction()->setVisible(member);
    if (member) {
        // One selected member of any kind is enough: counts of 0, 2 and 0 add up to 2 and enable
        // the commands.
        const bool any = Plan().SelectCol + Plan().SelectBeam + Plan().SelectSubFrame != 0;
        Commands().Action("InpData1")->setEnabled(any);
        Commands().Action("SelEnd1")->setEnabled(any);
        Commands().Action("DelMemb1")->setEnabled(any);
        Commands().Action("SelAllMemb1")->setEnabled(true);
    } else {
        Commands().Action("InpData1")->setEnabled(false);
        Commands().Action("DelMemb1")->setEnabled(false);
        Commands().Action("SelEnd1")->setEnabled(false);
        Commands().Action("SelAllMemb1")->setEnabled(false);
        // SelEnd1 was switched off just above and comes back only for these four sub-modes, so
        // kNodeModeSame leaves it off.
        if (fState.ViewMode == kModeNode &&
            (fState.NodeView == kNodeModeLoad || fState.NodeView == kNodeModeMove ||
             fState.NodeView == kNodeModeSupport || fState.NodeView == kNodeModeBase))
            Commands().Action("SelEnd1")->setEnabled(Plan().SelectCol > 0);
    }
    Commands().Action("PlaceCol1")->setEnabled(!ColumnName.isEmpty());
    Commands().Action("PlaceBeam1")->setEnabled(!BeamName.isEmpty());
    fWidgets.SBBefore->setEnabled(nCurKai != 0);
    // JikuKaiNum[2] is the last floor index, not a count: with 3 the floors run from 0 to 3 and
    // this button goes off at 3.
    fWidgets.SBNext->setEnabled(nCurKai != JikuKaiNum[2]);
    Commands().Action("ZoomIn1")->setEnabled(Plan().CanZoomIn());
    Commands().Action("ZoomOut1")->setEnabled(Plan().CanZoomOut());
    // The zoom speed buttons follow the plan's menu items on the plan page.
    if (fState.ViewContents == kPagePlan) {
        // The buttons are found by the object names given in AddSpeedButton; a renamed button
        // would silently stop following the menu item.
        if (auto* b = findChild<QToolButton*>(QStringLiteral("SBZoomIn")))
            b->setEnabled(Commands().Action("ZoomIn1")->isEnabled());
        if (auto* b = findChild<QToolButton*>(QStringLiteral("SBZoomOut")))
            b->setEnabled(Commands().Action("ZoomOut1")->isEnabled());
    }
}

} // namespace kv6
