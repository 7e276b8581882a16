// The five edit modes of the plan: the menus of the plan, the switch between
// the modes and their tool boxes, the enabling of menus and buttons by mode,
// selection, floor and zoom step, the zoom and redraw commands, the mode
// text of the status bar, the end of a selection and the display settings.
#include "common/CommandGuard.h"
#include "common/ListEntry.h"
#include "common/TextNumbers.h"
#include "common/gui/SetViewOpt.h"
#include "platform/MessageBox.h"
#include "platform/PaintBox.h"
#include "walltype/core/FloorDerive.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/mainwin/DockSite.h"
#include "walltype/mainwin/EditModes.h"
#include "walltype/mainwin/Forms.h"
#include "walltype/mainwin/MenuTable.h"
#include "walltype/mainwin/ModeMat.h"
#include "walltype/mainwin/ModeMemb.h"
#include "walltype/mainwin/ModeNode.h"
#include "walltype/mainwin/ModeRslt.h"
#include "walltype/mainwin/PlanDrawing.h"
#include "walltype/mainwin/PlanEditing.h"
#include "walltype/mainwin/ResultViews.h"
#include "walltype/mainwin/ToolWindow.h"
#include "walltype/mainwin/ViewFrame.h"
#include "walltype/mainwin/ViewText.h"
#include "walltype/mainwin/ZelEditW1.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace kvw2 {

namespace {

// The message panel never stays collapsed (pixels).
constexpr int kMessageMinHeight = 50;

} // namespace

// An item goes live when the caller's rule holds and Commands() also knows the item's object name,
// so an entry without a command stays grey whatever the mode says. A null item is skipped.
void TEditModes::EnableItem(QAction* item, bool rule) {
    if (item) item->setEnabled(rule && fForm.Commands().Has(item->objectName()));
}

// Fills fLayout.SelMode, which ChangeMode later uses without a null check, so this has to run
// before the first change of mode. The handlers capture the window and look up fModes when they
// run, not while they are being set.
void TMainForm::BuildPlanCommands() {
    for (int i = 0; i < 8; ++i)
        fCommands.Set(QStringLiteral("Scale%1").arg(i), [this, i] { Plan().SetZoom(i); }, {}, "Scale0Click");
    // The plan's pop-up menu: the edit modes, then the member commands of
    // the menu items they stand for.
    fLayout.PopupMenu1 = new QMenu(this);
    fLayout.PopupMenu1->setObjectName("PopupMenu1");
    fCommands.BuildMenus(fLayout.PopupMenu1, this, PlanPopupRows(),
                         [this](const TMenuRow& r, QMenu*, QAction* a) {
                             // ActionField is a pointer to a member of the layout: a row that
                             // names one leaves its action there, and a row without one is reached
                             // by its command name alone.
                             if (r.ActionField) fLayout.*r.ActionField = a;
                         });
    // Commands count the modes from 1, ViewMode and the SelMode array from 0: SelMode3 sits at
    // index 2 and leads to ViewMode 2.
    for (int n = 1; n <= 5; ++n) {
        const QString name = QStringLiteral("SelMode%1").arg(n);
        QAction* a = fCommands.Action(name);
        fLayout.SelMode[static_cast<std::size_t>(n - 1)] = a;
        a->setCheckable(true);
        a->setChecked(n == 1);
        fCommands.Set(
            name, [this, n] { fModes->SelModeClick(n); }, {}, "SelModeClick");
    }

    // The commands of this unit.
    fCommands.Set(QStringLiteral("ZoomIn1"), [this] { fModes->ZoomIn1Click(); });
    fCommands.Set(QStringLiteral("ZoomOut1"), [this] { fModes->ZoomOut1Click(); });
    fCommands.Set(QStringLiteral("ReDraw1"), [this] { ReDraw1Click(); });
    fCommands.Set(QStringLiteral("ViewOpt1"), [this] { fModes->ViewOpt1Click(); });
    // With false and 0 this ends just the kinds of selection whose count is above zero and also
    // resets the tool window's pages.
    fCommands.Set(QStringLiteral("SelEnd1"), [this] { fModes->SelectEnd(false, 0); });
}

// The four mode boxes are kept in fLayout for ChangeMode and SetStat. The mouse editing and the
// docking are built last, when the boxes are there.
void TMainForm::CreateModeBoxes() {
    fLayout.ModeMembDlg = new TModeMembDlg(*this);
    fLayout.ModeNodeDlg = new TModeNodeDlg(*this);
    fLayout.ModeRsltDlg = new TModeRsltDlg(*this);
    fLayout.ModeMatDlg = new TModeMatDlg(*this);
    auto* text = new TViewTextForm(this, fLayout.MemoRslt);
    auto* frame = new TViewFrameForm(*this);
    // All six must start hidden: ChangeMode takes the first box that is not hidden for the one in
    // use and puts away no more than that one, so a second visible box would stay on screen.
    for (QWidget* w : std::initializer_list<QWidget*>{fLayout.ModeMembDlg, fLayout.ModeNodeDlg,
                                                      fLayout.ModeRsltDlg, fLayout.ModeMatDlg, text, frame})
        w->hide();
    // The mouse editing decides when the plan's pop-up menu is wanted.
    fEditing->BuildMouseEditing();
    fDockSite->BuildDocking();
}

// The counter belongs to one box and tells whether it already sits in PageControl1: 0 means that
// it must still be moved there. It is passed by reference, so the state outlives the call.
void TDockSite::ShowModeBox(QWidget* box, int16_t& counter) {
    if (!box) return;
    if (fForm.Settings().bDocking1) {
        // Moving the box and adding it to the layout happens once; later calls find the counter at
        // 1 and just show it again.
        if (counter == 0) {
            ++counter;
            box->setParent(fForm.Layout().PageControl1, Qt::Widget);
            fForm.Layout().PageControl1->layout()->addWidget(box);
        }
        fForm.Layout().PageControl1->show();
        PageControl1DockDrop(box);
    } else {
        // A box that was docked is turned back into a floating tool window of the main form. Its
        // counter returns to 0, or the next docking would skip the move into PageControl1.
        if (box->parentWidget() == fForm.Layout().PageControl1) {
            box->setParent(&fForm, Qt::Tool);
            counter = 0;
        }
        // One position serves all the boxes: ChangeMode stores it from the box it puts away, so
        // the next box opens where the last one stood.
        box->move(fForm.Settings().ModeDlgLeft, fForm.Settings().ModeDlgTop);
        AllowDockReturn(box);
    }
    // Qt hides a widget when setParent is called on it, so the box has to be shown after both
    // branches.
    box->show();
}

// Expects State().ViewMode to hold the new mode already. It swaps the boxes, brings menu, buttons
// and combo box in line, ends the selection, draws the plan afresh and then sets the enabling, the
// status text and the tool window.
void TEditModes::ChangeMode() {
    // A view form that does not exist gives a null entry here, which the loop passes over.
    QWidget* const boxes[] = {fForm.Layout().ModeMembDlg,          fForm.Layout().ModeNodeDlg,
                              fForm.Layout().ModeRsltDlg,          fForm.Layout().ModeMatDlg,
                              dynamic_cast<QWidget*>(ViewTextDlg), dynamic_cast<QWidget*>(ViewFrameDlg)};
    const bool plan = fForm.State().ViewContents == 0;
    // 1: the box shown now is put away, except the member box that serves
    // the next mode as well.
    for (QWidget* w : boxes) {
        if (!w || w->isHidden()) continue;
        // ViewMode is the new mode at this point, and modes 0 and 1 share the member box. Going
        // from 0 to 1 leaves it open; going from 1 to 2 falls through and hides it.
        if (w == fForm.Layout().ModeMembDlg && fForm.State().ViewMode < 2 && plan) break;
        // The position is kept for floating boxes alone: the coordinates of a docked box are
        // relative to PageControl1 and would spoil the stored place on the screen.
        if (!fForm.Settings().bDocking1) {
            fForm.Settings().ModeDlgTop = w->y();
            fForm.Settings().ModeDlgLeft = w->x();
        }
        w->hide();
        break;
    }
    // The frame and text pages bring their views' boxes; the rest is the
    // plan's.
    if (!plan) {
        // This return skips the call at the end of the method, so the tool window has to be put
        // away here.
        PlaceToolWindow();
        return;
    }
    // 2: the box of the mode.
    switch (fForm.State().ViewMode) {
    case 0:
    case 1:
        // The member box may have been left open by step 1, in which case it is not placed again
        // and keeps its position.
        if (fForm.Layout().ModeMembDlg->isHidden())
            fForm.DockSite().ShowModeBox(fForm.Layout().ModeMembDlg, fForm.State().ShowMemb);
        if (fForm.State().ViewMode == 1 && nModMemb > 0) fForm.UpdateFloor();
        break;
    case 2:
        fForm.DockSite().ShowModeBox(fForm.Layout().ModeNodeDlg, fForm.State().ShowNode);
        break;
    case 3: {
        // Results only as far as they are valid.
        const bool calc = bRsltCalc && nModCalc == 0;
        // Stress results need a valid calculation as well as their own flag and a zero count. With
        // calc true and nModStr at 1, button 1 is live and buttons 2 to 5 are grey.
        const bool stress = calc && bRsltStr && nModStr == 0;
        for (int i = 1; i <= 5; ++i)
            fForm.Layout().ModeRsltDlg->RadRslt[static_cast<std::size_t>(i)]->setEnabled(i == 1 ? calc
                                                                                                : stress);
        // Each entry into mode 3 starts from button 0, which the loop above does not disable. A
        // view chosen earlier may no longer be valid by now.
        fForm.Layout().ModeRsltDlg->RadRslt[0]->setChecked(true);
        fForm.State().RsltView = 0;
        fForm.DockSite().ShowModeBox(fForm.Layout().ModeRsltDlg, fForm.State().ShowRslt);
        break;
    }
    case 4:
        fForm.DockSite().ShowModeBox(fForm.Layout().ModeMatDlg, fForm.State().ShowMat);
        break;
    default:
        break;
    }
    // 3: the mode's entries.
    for (int k = 0; k < 5; ++k) {
        fForm.Layout().SelMode[static_cast<std::size_t>(k)]->setChecked(k == fForm.State().ViewMode);
        if (fForm.Layout().BtnMode[static_cast<std::size_t>(k)])
            fForm.Layout().BtnMode[static_cast<std::size_t>(k)]->setChecked(k == fForm.State().ViewMode);
    }
    // Brings the combo box along when the mode was set by another route, such as the menu.
    if (fForm.Layout().CboViewMode && fForm.Layout().CboViewMode->currentIndex() != fForm.State().ViewMode)
        fForm.Layout().CboViewMode->setCurrentIndex(fForm.State().ViewMode);
    // 4.
    SelectEnd(false, 0);
    // The drawing comes after SelectEnd, which has put the marks back to unselected, so the whole
    // plan is painted without old selections.
    fForm.Drawing().TheClear();
    fForm.Drawing().ReDraw();
    SetStat();
    UpdateStatusBar();
    PlaceToolWindow();
}

void TEditModes::PlaceToolWindow() {
    // 5: the tool window serves the plan in modes 0 to 3; it is put away on
    // the frame and text pages and in mode 4, and comes back with its lists
    // refilled (they are not kept while it is hidden).
    const bool serves =
        fForm.State().ViewContents == 0 && fForm.State().ViewMode >= 0 && fForm.State().ViewMode <= 3;
    // bShowTool is the user's wish and is left alone here. A window hidden on entering mode 4
    // therefore returns by itself on going back to mode 2.
    if (fForm.State().bShowTool && fForm.Layout().ToolDlg) {
        if (!serves) {
            fForm.Layout().ToolDlg->hide();
        } else {
            // A window that is already open keeps its lists and just changes its page.
            if (fForm.Layout().ToolDlg->isHidden()) {
                fForm.Layout().ToolDlg->UpdateAll();
                fForm.Layout().ToolDlg->show();
            }
            // Mode 3 has no page of its own: none is active.
            fForm.Layout().ToolDlg->ShowPage(fForm.State().ViewMode);
        }
    }
    // The check mark follows the wish even while the window is put away; the entry is then checked
    // but grey.
    fForm.Layout().ToolWin1->setChecked(fForm.State().bShowTool);
    EnableItem(fForm.Layout().ToolWin1, serves);
}

// Works out the states of the main menu entries first; the member box, the pop-up menu and the
// zoom buttons then copy them with isEnabled, so those copies have to stay behind the EnableItem
// calls they read.
void TEditModes::SetStat() {
    const bool member = fForm.State().ViewMode == 0 || fForm.State().ViewMode == 1;
    bool input = false, selEnd = false, del = false, selAll = false;
    bool move = false, load = false;
    if (member) {
        fForm.Layout().InpKai1->menuAction()->setVisible(true);
        fForm.Layout().InpAxis1->menuAction()->setVisible(true);
        fForm.Layout().InpMemb1->menuAction()->setVisible(true);
        // The three counts are added before the comparison, so a selection of one kind is enough.
        // With no points, 3 beams and no spans the sum is 3, and input, clear and delete are live.
        input = fForm.Plan().SelectCol + fForm.Plan().SelectBeam + fForm.Plan().SelectSubFrame != 0;
        selEnd = del = input;
        selAll = true;
    } else {
        // Mode 3 hides all three input menus, while modes 2 and 4 lose just the member menu.
        fForm.Layout().InpKai1->menuAction()->setVisible(fForm.State().ViewMode != 3);
        fForm.Layout().InpAxis1->menuAction()->setVisible(fForm.State().ViewMode != 3);
        fForm.Layout().InpMemb1->menuAction()->setVisible(false);
        // The conditional on the left of the assignment picks the variable to set. With NodeView 2
        // and SelectCol 1, load becomes true and move stays false; with NodeView 0 neither is
        // touched and the clear command stays grey.
        if (fForm.State().ViewMode == 2 && (fForm.State().NodeView == 1 || fForm.State().NodeView == 2)) {
            // A point can be picked: the clear command is live, the input
            // once a point is picked.
            selEnd = true;
            (fForm.State().NodeView == 1 ? move : load) = fForm.Plan().SelectCol >= 1;
        }
    }
    // The input of the mode runs only once its command exists.
    const QString inputCommand =
        QString::fromLatin1(fForm.State().ViewMode == 0 ? "InputBeam" : "InputSubFrame");
    // Two commands are needed, the input of the mode and InpData1 itself, which EnableItem checks.
    // Outside modes 0 and 1 the name looked up is InputSubFrame, which has no effect because input
    // is false there.
    EnableItem(fForm.Layout().InpData1, input && fForm.Commands().Has(inputCommand));
    EnableItem(fForm.Layout().SelEnd1, selEnd);
    EnableItem(fForm.Layout().DelMemb1, del);
    EnableItem(fForm.Layout().SelAllMemb1, selAll);
    if (fForm.Layout().ModeMembDlg) {
        fForm.Layout().ModeMembDlg->BtnInput->setEnabled(fForm.Layout().InpData1->isEnabled());
        // EnableItem takes menu actions, so the button repeats its test for the DelMemb1 command.
        fForm.Layout().ModeMembDlg->BtnDelete->setEnabled(input &&
                                                          fForm.Commands().Has(QStringLiteral("DelMemb1")));
        fForm.Layout().ModeMembDlg->UpdateCommands();
    }
    if (fForm.Layout().ModeNodeDlg) fForm.Layout().ModeNodeDlg->EnableLabels(move, load);
    // 3: the pop-up takes the states of the menu.
    fForm.Layout().InpData2->setEnabled(fForm.Layout().InpData1->isEnabled());
    fForm.Layout().SelEnd2->setEnabled(fForm.Layout().SelEnd1->isEnabled());
    fForm.Layout().DelMemb2->setEnabled(fForm.Layout().DelMemb1->isEnabled());
    fForm.Layout().SelAllMemb2->setEnabled(fForm.Layout().SelAllMemb1->isEnabled());
    // Depends on the list of beam marks and not on the mode; UpdateBeamMarkList sets the entry by
    // the same rule when the list changes.
    EnableItem(fForm.Layout().PlaceBeam1, !BeamName.isEmpty());
    if (fForm.State().ViewContents != 0) return; // the frame view sets the rest on its page
    // The floor runs from 0 to JikuKaiNum[2], and the button that would step past an end is grey.
    // If JikuKaiNum[2] is 0, both are.
    fForm.Layout().SBBefore->setEnabled(nCurKai != 0 && fForm.Commands().HasBound(fForm.Layout().SBBefore));
    fForm.Layout().SBNext->setEnabled(nCurKai != JikuKaiNum[2] &&
                                      fForm.Commands().HasBound(fForm.Layout().SBNext));
    EnableItem(fForm.Layout().ZoomIn1, fForm.Plan().CanZoomIn());
    EnableItem(fForm.Layout().ZoomOut1, fForm.Plan().CanZoomOut());
    // The buttons repeat the state just given to the menu entries and need a bound command of
    // their own as well.
    fForm.Layout().SBZoomIn->setEnabled(fForm.Layout().ZoomIn1->isEnabled() &&
                                        fForm.Commands().HasBound(fForm.Layout().SBZoomIn));
    fForm.Layout().SBZoomOut->setEnabled(fForm.Layout().ZoomOut1->isEnabled() &&
                                         fForm.Commands().HasBound(fForm.Layout().SBZoomOut));
}

// The text starts empty and is set in the end whatever the case, so mode 4, or mode 3 with
// RsltView 0, clears what an earlier mode left in the bar.
void TEditModes::UpdateStatusBar() {
    QString text;
    switch (fForm.State().ViewMode) {
    case 0:
    case 1:
        text = QStringLiteral("大梁の数： %1,  定義済み床組の数： %2").arg(nBeamCount).arg(nSpanFramed);
        break;
    case 2:
        if (fForm.State().NodeView == 0)
            text = QStringLiteral("節点の状態を変更します");
        else if (fForm.State().NodeView == 1)
            text = QStringLiteral("軸交点からの節点の移動量 (mm)：（X方向，Y方向，Z方向）");
        else if (fForm.State().NodeView == 2)
            text = QStringLiteral("節点位置に作用する鉛直荷重 (kN)");
        break;
    case 3:
        switch (fForm.State().RsltView) {
        case 1:
            text = QStringLiteral("壁量に算入される耐力壁の長さ (mm)，( ) 内は壁厚 (mm)");
            break;
        case 2:
            text = QStringLiteral("耐力壁が負担する常時の軸力 (kN)");
            break;
        case 3:
            // The text is put together from up to three parts. The middle one, on the ground
            // reaction, is present for foundation kinds 1 and 2, per metre and per square metre;
            // for other kinds the line goes straight on to the seismic support reactions.
            text = QStringLiteral("上段 ： 最下階耐力壁の基礎設計用の常時の軸力 (kN).");
            if (BetaOpt[kBetaKind] == 1)
                text += QStringLiteral("( ) 内は連続基礎による単位長さあたりの地反力 (kN/m).");
            else if (BetaOpt[kBetaKind] == 2)
                text += QStringLiteral("( ) 内はべた基礎による単位面積あたりの地反力 (kN/m2).");
            text += QStringLiteral("  下段 ： 地震時の支点反力 (kN).");
            break;
        case 4:
            text = QStringLiteral("耐力壁が負担する地震時せん断力 (kN)");
            break;
        case 5:
            text = QStringLiteral("耐力壁の地震時応力の補正値. G：重心位置, L：剛心位置");
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
    if (fForm.Layout().StatusText) fForm.Layout().StatusText->setText(text);
}

// Takes the number of the menu entry, 1 to 5; others are ignored and leave the mode as it is.
// ViewMode must be stored before ChangeMode reads it.
void TEditModes::SelModeClick(int n) {
    if (n < 1 || n > 5) return;
    fForm.State().ViewMode = n - 1;
    if (fForm.Layout().CboViewMode) fForm.Layout().CboViewMode->setCurrentIndex(fForm.State().ViewMode);
    ChangeMode();
}

void TEditModes::CboViewModeClick() {
    // A combo box with nothing chosen reports -1, which the clamp turns into mode 0.
    fForm.State().ViewMode = std::clamp(fForm.Layout().CboViewMode->currentIndex(), 0, 4);
    ChangeMode();
}

// On the plan page the plan view does the whole zoom; on the frame page the steps are made here.
// On the text page, or without a frame form, the command does nothing.
void TEditModes::ZoomIn1Click() {
    if (fForm.State().ViewContents == 0) {
        fForm.Plan().ZoomBy(1);
    } else if (fForm.State().ViewContents == 1 && ViewFrameDlg) {
        // The frame view has the steps 0 to 7. At 7 the number stays, but the view is still
        // redrawn; the scale has to be renewed before the drawing that uses it.
        if (ViewFrameDlg->ZoomNum < 7) ++ViewFrameDlg->ZoomNum;
        ViewFrameDlg->UpdateScaleFrame();
        fForm.Drawing().TheClear();
        ViewFrameDlg->ReDrawFrame();
        ViewFrameDlg->SetStat();
    }
}

void TEditModes::ZoomOut1Click() {
    if (fForm.State().ViewContents == 0) {
        fForm.Plan().ZoomBy(-1);
    } else if (fForm.State().ViewContents == 1 && ViewFrameDlg) {
        // The lower end is step 0, where the number stays and the view is redrawn all the same.
        if (ViewFrameDlg->ZoomNum > 0) --ViewFrameDlg->ZoomNum;
        ViewFrameDlg->UpdateScaleFrame();
        fForm.Drawing().TheClear();
        ViewFrameDlg->ReDrawFrame();
        ViewFrameDlg->SetStat();
    }
}

// A size of 0 is how QSplitter reports a collapsed pane. The panel then gets its minimum back from
// the other pane: 400 and 0 become 350 and 50. Other positions are left as the user dragged them.
void TEditModes::Splitter1Moved() {
    QList<int> sizes = fForm.Layout().Splitter1->sizes();
    if (sizes.size() != 2 || sizes[1] != 0) return;
    const int total = std::accumulate(sizes.begin(), sizes.end(), 0);
    fForm.Layout().Splitter1->setSizes({std::max(0, total - kMessageMinHeight), kMessageMinHeight});
}

// Takes back the marks of points, beams and spans, each part redrawing what it unmarked and
// zeroing its count. bAll goes through the marks even where the count is zero; a nonzero nFlag
// leaves the tool window's pages alone.
void TEditModes::SelectEnd(bool bAll, int nFlag) {
    const bool tool = fForm.State().bShowTool && fForm.Layout().ToolDlg && nFlag == 0;
    // The axis numbers are the last valid indexes, hence the loops with <=. A value of -1 makes
    // them empty, and the upper limit keeps the indexes below kMaxAxis.
    const int nx = std::clamp(JikuKaiNum[0], -1, kMaxAxis - 1),
              ny = std::clamp(JikuKaiNum[1], -1, kMaxAxis - 1);
    // 1: points.
    if (bAll || fForm.Plan().SelectCol > 0) {
        for (int x = 0; x <= nx; ++x)
            for (int y = 0; y <= ny; ++y)
                if (kvw2::NodeView[x][y][0] == 2) {
                    // This NodeView is the array of marks, not State().NodeView, the view within
                    // mode 2. Mark 2 is selected; the point falls back to 1 if its NodeInfo is 0
                    // or more and to 0 if it is negative.
                    kvw2::NodeView[x][y][0] = NodeInfo[x][y][0] >= 0 ? 1 : 0;
                    fForm.Drawing().DrawNode(x, y, 0);
                }
        fForm.Plan().SelectCol = 0;
        if (tool) fForm.Layout().ToolDlg->InitNode();
    }
    // 2: beams.
    if (bAll || fForm.Plan().SelectBeam > 0) {
        for (int x = 0; x <= nx; ++x)
            for (int y = 0; y <= ny; ++y)
                for (int xy = 0; xy < 2; ++xy)
                    if (kvw2::NodeView[x][y][3 + xy] == 2) {
                        // Beams keep their marks at index 3 for those along X and 4 for those
                        // along Y, and always fall back to 1.
                        kvw2::NodeView[x][y][3 + xy] = 1;
                        fForm.Drawing().DrawBeam(x, y, xy, 0);
                    }
        fForm.Plan().SelectBeam = 0;
        if (tool) fForm.Layout().ToolDlg->InitBeam();
    }
    // 3: spans, whose outline the beams along their sides cover again.
    if (bAll || fForm.Plan().SelectSubFrame > 0) {
        for (int n = 0; n <= nSpanList && n < kSpanListCount; ++n) {
            auto& s = SpanList[static_cast<std::size_t>(n)];
            if (s[4] != 2) continue;
            // The mark is cleared before the range check, so a span that reaches beyond the
            // present axes loses its selection too and just its redrawing is skipped.
            s[4] = 0;
            if (s[0] < 0 || s[1] > nx || s[2] < 0 || s[3] > ny) continue;
            for (int x = s[0]; x < s[1]; ++x) {
                fForm.Drawing().DrawBeam(x, s[2], 0, 0);
                fForm.Drawing().DrawBeam(x, s[3], 0, 0);
            }
            for (int y = s[2]; y < s[3]; ++y) {
                fForm.Drawing().DrawBeam(s[0], y, 1, 0);
                fForm.Drawing().DrawBeam(s[1], y, 1, 0);
            }
        }
        fForm.Plan().SelectSubFrame = 0;
        if (tool) fForm.Layout().ToolDlg->InitSubFrame();
    }
    // 4.
    fForm.Plan().ForgetLastPicked();
    // Runs last because it derives the menu states from the counts zeroed above.
    SetStat();
}

void TEditModes::ViewOpt1Click() {
    if (!SetViewOptDlg) return;
    // The dialog works on this copy, so a refused dialog leaves the settings untouched. The values
    // are matched by position and must keep the order of the fields of TViewOptions.
    kv::TViewOptions options{fForm.Settings().FontID, fForm.Settings().AxisLine, fForm.Settings().ViewMarginX,
                             fForm.Settings().ColorID, fForm.Settings().CustomColor};
    if (!kv::EditViewOptions(*SetViewOptDlg, options)) return;
    fForm.Settings().FontID = options.FontID;
    fForm.Settings().AxisLine = options.AxisLine;
    fForm.Settings().ViewMarginX = options.ViewMarginX;
    fForm.Settings().ColorID = options.ColorID;
    fForm.Settings().CustomColor = options.CustomColor;
    // Colours, font and scale are renewed before the redraw, which uses them.
    fForm.ApplyColors();
    fForm.ApplyViewFont();
    fForm.Drawing().UpdateScale();
    fForm.ReDraw1Click();
    SetStat();
}

// Refills the mark list of the member box and keeps nCurBeamMark, an index into BeamName, in step
// with it. Mode 0 asks for no refill.
void TEditModes::UpdateBeamMarkList(int mode) {
    if (mode == 0 || !fForm.Layout().ModeMembDlg) return;
    QComboBox* combo = fForm.Layout().ModeMembDlg->CboBeamMark;
    combo->clear();
    if (BeamName.isEmpty()) {
        combo->setEnabled(false);
        combo->setCurrentIndex(-1);
        EnableItem(fForm.Layout().PlaceBeam1, false);
        // -1 stands for no current mark; the range test further down rejects it once the list has
        // entries again.
        nCurBeamMark = -1;
        return;
    }
    combo->setEnabled(true);
    for (const QString& entry : BeamName) combo->addItem(kv::ListEntryName(entry));
    if (nCurBeamMark >= 0 && nCurBeamMark < BeamName.size()) {
        // The entry is looked up by its shown name, so the combo box need not have the order of
        // BeamName.
        combo->setCurrentIndex(FindComboItem(combo, kv::ListEntryName(BeamName[nCurBeamMark])));
    } else {
        combo->setCurrentIndex(0);
        // The other way round: the first shown name is turned back into its index in BeamName.
        nCurBeamMark = kv::FindListEntry(BeamName, combo->itemText(0));
    }
    EnableItem(fForm.Layout().PlaceBeam1, true);
}

// The text sought is trimmed, the items are compared as they are. A text that is not found gives
// 0, the first entry, so the result does not tell a miss from a hit there.
int TEditModes::FindComboItem(const QComboBox* combo, const QString& text) {
    const QString t = text.trimmed();
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i) == t) return i;
    return 0;
}

} // namespace kvw2
