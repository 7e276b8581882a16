// The editing modes of KV6's plan: the mode switch, the enabling of
// commands, the zoom, the status-bar text of the mode and the clearing of
// the view page.
#include "mainwin/EditModes.h"

#include "common/gui/Commands.h"
#include "mainwin/DockSite.h"
#include "mainwin/FormState.h"
#include "mainwin/ModeMat.h"
#include "mainwin/ModeMemb.h"
#include "mainwin/ModeNode.h"
#include "mainwin/ModeRslt.h"
#include "mainwin/PlanDrawing.h"
#include "mainwin/PlanEditing.h"
#include "mainwin/ToolDlg.h"
#include "mainwin/ViewPages.h"
#include "model/Globals.h"
#include "model/Queries.h"
#include "model/ResultReaders.h"
#include "model/TableItems.h"
#include "model/UpdateFloor.h"
#include "results/ViewFrame.h"
#include "results/ViewText.h"
#include "results/ZelExCls.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QToolButton>
#include <exception>

namespace kv6 {

// Only references are stored, so the window, its widgets, the commands and the plan must outlive
// this object. The four bound pointers stay null until Bind and BindEditing run.
TEditModes::TEditModes(QWidget& window, TFormWidgets& widgets, kv::TCommands& commands,
                       kv::TPlanViewOf<15>& plan)
    : fWindow(window), fWidgets(widgets), fCommands(commands), fPlan(plan) {}

// Addresses are kept without ownership. Page() follows fPages unchecked, so this must precede
// ChangeMode, SetStat, TheClear and ZoomBy.
void TEditModes::Bind(const TViewPages& pages, TPlanDrawing& drawing, TDockSite& dock) {
    fPages = &pages;
    fDrawing = &drawing;
    fDock = &dock;
}

// ChangeMode on the plan page and SelectNodeView use fEditing without a null test, so neither may
// run before this call.
void TEditModes::BindEditing(TPlanEditing& editing) {
    fEditing = &editing;
}

// Asked afresh at each use and never cached: whoever switches the page must do so before calling
// ChangeMode, which acts on the page it finds.
int32_t TEditModes::Page() const {
    return fPages->ViewContents();
}

void TEditModes::ZoomBy(int step) {
    // Frame zoom steps run from 0 to 7. At 7 a step of 1 would give 8 and is refused, as is -1 at
    // 0; the plan is handed the step without this test.
    auto next = [step](int32_t zoom) { return zoom + step >= 0 && zoom + step <= 7; };
    switch (Page()) {
    case kPagePlan:
        fPlan.ZoomBy(step);
        break;
    case kPageFrame:
        if (!ViewFrameDlg || !next(ViewFrameDlg->ZoomNum)) return;
        ViewFrameDlg->ZoomNum += step;
        // ZoomNum already holds the new step here. The scale is brought up to date before the page
        // is cleared and drawn, and SetStat comes last so that the buttons reflect the step
        // reached.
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

// Goes through SelectViewMode like the buttons. Writing the same index back to the box changes
// nothing, so Qt sends no second index change.
void TEditModes::CboViewModeSelect() {
    // The box shows the mode chosen already.
    SelectViewMode(fWidgets.CboViewMode->currentIndex());
}

// Expects the page and fViewMode to be set already and brings everything else in line with them:
// it hides the window that shows, places the one that belongs, and on the plan updates box, menu
// and buttons, ends the selection and redraws. The tool window comes last because it depends on
// both page and mode.
void TEditModes::ChangeMode() {
    QDialog* const panels[] = {ModeMembDlg,  ModeNodeDlg, ModeRsltDlg, ModeMatDlg,
                               ViewFrameDlg, ViewTextDlg, ZelExCls};
    // 1: hide the window that shows now.
    for (QDialog* w : panels) {
        if (!w || !w->isVisible()) continue;
        // The modes up to kModeSubFrame share the member panel. Switching among them on the plan
        // leaves it showing where it is, and the test before placing it below then skips it.
        if (w == ModeMembDlg && fViewMode <= kModeSubFrame && Page() == kPagePlan) break;
        // The position has to be taken while the panel still floats. The pos() of a docked widget
        // is relative to its parent and would be useless as a floating position.
        if (!fDock->Docking()) fDock->KeepFloatingPosition(w->pos());
        w->hide();
        // One window at most is hidden per call: the loop relies on no more than one of these
        // showing at a time.
        break;
    }
    // 2: show a window, docked the first time it is shown or floating.
    auto place = [this](QDialog* w, TDockSite::TWindow which) { fDock->Place(w, which); };
    // 3: the other view pages.
    if (Page() != kPagePlan) {
        // The casts give the conditional one common type, since the three dialogs are different
        // classes. A page that is neither frame nor text falls through to ZelExCls.
        QDialog* w = Page() == kPageFrame  ? static_cast<QDialog*>(ViewFrameDlg)
                     : Page() == kPageText ? static_cast<QDialog*>(ViewTextDlg)
                                           : static_cast<QDialog*>(ZelExCls);
        // Tests the page in the same order as above, so the window and its docking mark stay
        // paired.
        const TDockSite::TWindow shown = Page() == kPageFrame  ? TDockSite::kFrameWindow
                                         : Page() == kPageText ? TDockSite::kTextWindow
                                                               : TDockSite::kExWindow;
        if (w && !w->isVisible()) place(w, shown);
    } else {
        // 4: the plan, by editing mode.
        if (fViewMode <= kModeSubFrame) {
            if (ModeMembDlg && !ModeMembDlg->isVisible()) place(ModeMembDlg, TDockSite::kMembPanel);
            if (fViewMode == kModeSubFrame && nModMemb > 0) {
                // The spans are numbered again: so are the framing list's entries.
                UpdateFloor();
                if (fDock->ToolShown() && ToolDlg) ToolDlg->UpdateSubFrame();
            }
        } else if (fViewMode == kModeNode) {
            place(ModeNodeDlg, TDockSite::kNodePanel);
        } else if (fViewMode == kModeResult) {
            // Results count as current only when they exist and their change counter is 0. The
            // later stages build on pre: with nModCalc at 1, str and mat are false too, whatever
            // their own flags and counters say.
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
                // Runs after the enabling above because it tests isEnabled(): a choice that has
                // just been disabled hands the check to RadRslt0.
                for (QRadioButton* r : {ModeRsltDlg->RadRslt1, ModeRsltDlg->RadRslt2, ModeRsltDlg->RadRslt3})
                    if (r->isChecked() && !r->isEnabled()) ModeRsltDlg->RadRslt0->setChecked(true);
            }
            // A view of a group that is disabled falls back to "なし".
            const bool shown = (fRsltView >= kRsltNodeWeight && fRsltView <= kRsltWallAmount && pre) ||
                               (fRsltView >= kRsltAxialForce && fRsltView <= kRsltMatReaction && str) ||
                               (fRsltView >= kRsltBeamLongM && fRsltView <= kRsltColShortQ && mat);
            // Set directly, not through SelectResultView, because the drawing and the status text
            // follow below and must already see the fallback. For example, kRsltAxialForce with
            // str false becomes kRsltNone.
            if (!shown) fRsltView = kRsltNone;
            place(ModeRsltDlg, TDockSite::kRsltPanel);
        } else if (fViewMode == kModeMat) {
            place(ModeMatDlg, TDockSite::kMatPanel);
        }
        if (fWidgets.CboViewMode->currentIndex() != fViewMode)
            fWidgets.CboViewMode->setCurrentIndex(fViewMode);
        std::array<QAction*, 6> selModes{};
        for (int i = 0; i < 6; ++i)
            selModes[static_cast<std::size_t>(i)] = fCommands.Action(QStringLiteral("SelMode%1").arg(i));
        // The index k is the mode number: mode 3 checks SelMode3 and BtnMode[3] and unchecks the
        // other five. A missing action or button is skipped.
        for (int k = 0; k < 6; ++k) {
            if (selModes[k]) {
                // An action that is not checkable shows no check mark, so this has to come before
                // setChecked.
                selModes[k]->setCheckable(true);
                selModes[k]->setChecked(k == fViewMode);
            }
            if (fWidgets.BtnMode[k]) fWidgets.BtnMode[k]->setChecked(k == fViewMode);
        }
        // The selection ends before the redraw and before SetStat, which reads the selection
        // counts to enable commands.
        fEditing->SelectEnd(false, 0);
        TheClear();
        fDrawing->ReDraw();
        SetStat();
        UpdateStatusBar();
    }
    // 5: the tool window follows the editing mode of the plan.
    if (fDock->ToolShown() && ToolDlg) {
        if (Page() != kPagePlan || fViewMode > kModeNode) {
            ToolDlg->hide();
        } else {
            // The page is chosen before the window shows, so it does not appear with the page of
            // the previous mode.
            ToolDlg->ShowPage(fViewMode);
            ToolDlg->show();
        }
    }
    // 6: the tool window serves the plan's first four modes.
    fCommands.Action("ToolWin1")->setChecked(fDock->ToolShown());
    fCommands.Action("ToolWin1")->setEnabled(Page() == kPagePlan && fViewMode <= kModeNode);
}

void TEditModes::SetStat() {
    const bool member = fViewMode <= kModeSubFrame;
    // These two menus disappear only in the result mode, while the member menu below needs one of
    // the member modes.
    fCommands.Menu("InpKai1")->menuAction()->setVisible(member || fViewMode != kModeResult);
    fCommands.Menu("InpAxis1")->menuAction()->setVisible(member || fViewMode != kModeResult);
    fCommands.Menu("InpMemb1")->menuAction()->setVisible(member);
    if (member) {
        // One selected item of any kind is enough: 0 columns, 2 beams and 0 subframes give 2, so
        // the commands are on.
        const bool any = fPlan.SelectCol + fPlan.SelectBeam + fPlan.SelectSubFrame != 0;
        fCommands.Action("InpData1")->setEnabled(any);
        fCommands.Action("SelEnd1")->setEnabled(any);
        fCommands.Action("DelMemb1")->setEnabled(any);
        fCommands.Action("SelAllMemb1")->setEnabled(true);
    } else {
        // All four selection commands go off first. Only SelEnd1 can come back, in the node
        // sub-modes listed below, where the selection is counted in SelectCol.
        fCommands.Action("InpData1")->setEnabled(false);
        fCommands.Action("DelMemb1")->setEnabled(false);
        fCommands.Action("SelEnd1")->setEnabled(false);
        fCommands.Action("SelAllMemb1")->setEnabled(false);
        if (fViewMode == kModeNode && (fNodeView == kNodeModeLoad || fNodeView == kNodeModeMove ||
                                       fNodeView == kNodeModeSupport || fNodeView == kNodeModeBase))
            fCommands.Action("SelEnd1")->setEnabled(fPlan.SelectCol > 0);
    }
    // Depends on the lists and not on the mode: without a named section there is nothing to place.
    fCommands.Action("PlaceCol1")->setEnabled(!ColumnName.isEmpty());
    fCommands.Action("PlaceBeam1")->setEnabled(!BeamName.isEmpty());
    // The step buttons step through the floors on the plan page only: the
    // frame pages' views set them for their frames, and the text page has
    // them off with its floor box.
    if (Page() == kPagePlan) {
        // JikuKaiNum[2] is the highest floor index, not a count: with 3, the floors run from 0 to
        // 3, so SBBefore is off at 0 and SBNext at 3. With 0 both are off.
        fWidgets.SBBefore->setEnabled(nCurKai != 0);
        fWidgets.SBNext->setEnabled(nCurKai != JikuKaiNum[2]);
    }
    fCommands.Action("ZoomIn1")->setEnabled(fPlan.CanZoomIn());
    fCommands.Action("ZoomOut1")->setEnabled(fPlan.CanZoomOut());
    // The zoom speed buttons follow the plan's menu items on the plan page.
    if (Page() == kPagePlan) {
        // These buttons are not taken from fWidgets but found by object name, so renaming them in
        // the layout would silently stop the update. They copy the state of the actions, which
        // must be set first.
        if (auto* b = fWindow.findChild<QToolButton*>(QStringLiteral("SBZoomIn")))
            b->setEnabled(fCommands.Action("ZoomIn1")->isEnabled());
        if (auto* b = fWindow.findChild<QToolButton*>(QStringLiteral("SBZoomOut")))
            b->setEnabled(fCommands.Action("ZoomOut1")->isEnabled());
    }
}

// The mode is stored before the box changes, so anything that reacts to the box already reads the
// new mode. ChangeMode runs even when the mode is the same as before.
void TEditModes::SelectViewMode(int mode) {
    fViewMode = mode;
    fWidgets.CboViewMode->setCurrentIndex(mode);
    ChangeMode();
}

// The selection is dropped before the redraw so that it does not carry over into the new sub-mode.
void TEditModes::SelectNodeView(int mode) {
    fNodeView = mode;
    UpdateStatusBar();
    fEditing->SelectEnd(false, 0);
    TheClear();
    fDrawing->ReDraw();
}

// The view is taken without checking that its results are current; ChangeMode makes that check and
// falls back to kRsltNone.
void TEditModes::SelectResultView(int view, bool status) {
    fRsltView = view;
    TheClear();
    fDrawing->ReDraw();
    if (status) UpdateStatusBar();
}

// The status bar is left alone because UpdateStatusBar has no text for this mode.
void TEditModes::SelectMatView(int view) {
    fMatView = view;
    fDrawing->ReDraw();
}

// Buttons, menu and panel keep the old mode until ChangeMode runs, for instance through the
// SelectViewMode(0) in ShowOpenedDocument.
void TEditModes::ResetMode() {
    fViewMode = 0;
    fWidgets.CboViewMode->setCurrentIndex(fViewMode);
}

// Nothing is redrawn here; the new values take effect at the next drawing or mode change.
void TEditModes::ResetSubModes() {
    fNodeView = fRsltView = fMatView = 0;
}

// The page decides first, then the mode, then the sub-mode. Each path clears or overwrites the
// panel, so no earlier text survives a switch.
void TEditModes::UpdateStatusBar() {
    // Indexed by fNodeView, so the order must follow the kNodeMode* values. The blank fifth entry
    // holds the place of a sub-mode without text; removing it would shift the last one.
    static const QString kNodeTexts[] = {
        QStringLiteral("節点の状態を変更します"),
        QStringLiteral("直接入力された節点荷重 (kN)(kN･m).  1行目：長期, 2行目：X地震時, 3行目：Y地震時. （ "
                       "PX, PY, PZ, MX, MY ）"),
        QStringLiteral("軸交点からの節点の移動量 (mm)：（X方向，Y方向，Z方向）"),
        QStringLiteral("節点の剛床・非剛床の別と支点状態を変更します"),
        QString(),
        QStringLiteral("基礎の重量 (kN), 支点の圧縮耐力 (kN)"),
    };
    // Indexed by fRsltView, with entry 0 blank for no result. A kRslt* value added or moved needs
    // its text at the same position, up to kRsltLast.
    static const QString kResultTexts[] = {
        QString(),
        QStringLiteral("節点位置で集計した荷重 (kN)"),
        QStringLiteral("節点重量の上階からの累計値 (kN)"),
        QStringLiteral("上段： C(kN･m)， 下段： Q0(kN)， 中央下段： M0(kN･m)"),
        QStringLiteral("Awの値に算入される壁量 (x100mm2)， （Acの値に算入される壁量）"),
        QStringLiteral("柱の長期軸力(kN). ( ) 内は周辺の壁柱やブレースによる値. G：重心位置"),
        QStringLiteral("柱・壁・プレースの地震時せん断力(kN) （G：重心位置，L：剛心位置）"),
        QStringLiteral("支点反力(kN) 1行目：長期，2行目：X正方向地震時") +
            QStringLiteral(", 3行目：X負方向地震時，4行目：Y正方向地震時, 5行目：Y負方向地震時"),
        QStringLiteral("柱・壁・プレースの水平剛性(kN/mm) （G：重心位置，L：剛心位置）"),
        QStringLiteral("長期荷重時の節点変位量 (mm)：（X方向，Y方向，Z方向）"),
        QStringLiteral("X方向地震時の節点変位量 (mm)：（X方向，Y方向，Z方向）"),
        QStringLiteral("Y方向地震時の節点変位量 (mm)：（X方向，Y方向，Z方向）"),
        QStringLiteral("柱のX方向・Y方向の層間変形角"),
        QStringLiteral("べた基礎の反力(kN/m2) （全体の平均地反力）"),
        QStringLiteral("大梁の長期曲げ検定比（上段：端部, 下段：継手部・中央）"),
        QStringLiteral("大梁の長期せん断検定比（上段：端部, 下段：継手部）"),
        QStringLiteral("大梁の短期曲げ検定比（上段：端部, 下段：継手部）"),
        QStringLiteral("大梁の短期せん断検定比（上段：端部, 下段：継手部）"),
        QStringLiteral("柱の長期曲げ検定比（柱頭・柱脚の大きい方）"),
        QStringLiteral("柱の長期せん断検定比"),
        QStringLiteral("柱の短期曲げ検定比（柱頭・柱脚の大きい方）"),
        QStringLiteral("柱の短期せん断検定比"),
    };
    if (!fWidgets.StatusPanel1) return;
    // The frame pages show their view's legend, the text page none: the
    // plan's texts never stay on another page.
    if (Page() == kPageFrame || Page() == kPageFrameEx) {
        // Cleared first, so the panel stays empty when the view is hidden and no legend is
        // written. isHidden() looks at the view's own state, so a parent not yet shown does not
        // suppress the legend.
        fWidgets.StatusPanel1->clear();
        if (Page() == kPageFrame && ViewFrameDlg && fWidgets.TheViewFrame &&
            !fWidgets.TheViewFrame->isHidden())
            ViewFrameDlg->ShowLegend();
        if (Page() == kPageFrameEx && ZelExCls && fWidgets.TheViewEx && !fWidgets.TheViewEx->isHidden())
            ZelExCls->ShowLegend();
        return;
    }
    if (Page() == kPageText) {
        fWidgets.StatusPanel1->clear();
        return;
    }
    QString text;
    if (fViewMode <= kModeSubFrame) {
        text = QStringLiteral("柱の数： %1,  大梁の数： %2,  定義済み床組の数： %3")
                   .arg(nColumnNum)
                   .arg(nBeamNum)
                   .arg(nSpanSlab);
    } else if (fViewMode == kModeNode) {
        // The range test guards the array index; a value outside it leaves the text empty.
        if (fNodeView >= kNodeModeState && fNodeView <= kNodeModeBase) text = kNodeTexts[fNodeView];
    } else if (fViewMode == kModeResult) {
        if (fRsltView >= kRsltNone && fRsltView <= kRsltLast) text = kResultTexts[fRsltView];
    }
    // Set even when empty, which removes the previous mode's text for a mode that has none.
    fWidgets.StatusPanel1->setText(text);
}

// Only the page shown is cleared. The text page falls to the default branch and is left as it is.
void TEditModes::TheClear() {
    switch (Page()) {
    case kPagePlan:
        fDrawing->Clear();
        break;
    case kPageFrame:
        fWidgets.TheViewFrame->Clear();
        break;
    case kPageFrameEx:
        fWidgets.TheViewEx->Clear();
        break;
    default:
        break;
    }
}

} // namespace kv6
