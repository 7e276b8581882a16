// The five edit modes of the plan: the switch between the modes and their
// tool boxes, the sub-modes of the boxes, the enabling of menus and buttons
// by mode, selection, floor and zoom step, the zoom commands, the mode text
// of the status bar, the end of a selection and the display settings.
#include "walltype/mainwin/EditModes.h"

#include "common/CommandGuard.h"
#include "common/ListEntry.h"
#include "common/TextNumbers.h"
#include "common/gui/Commands.h"
#include "common/gui/SetViewOpt.h"
#include "platform/MessageBox.h"
#include "platform/PaintBox.h"
#include "walltype/core/FloorDerive.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/mainwin/DockSite.h"
#include "walltype/mainwin/FormState.h"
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
#include "walltype/mainwin/ViewPages.h"
#include "walltype/mainwin/ViewText.h"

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

// Holds the current edit mode and the sub-mode of each tool box, and brings boxes, menus, status
// text and drawing into line when one of them changes. The menu, the mode buttons and the combo
// box meet in SelectViewMode, which stores the mode and calls ChangeMode; that swaps the boxes,
// ends the selection and redraws. SelectEnd clears selection marks and counts and then calls
// SetStat, which derives the enabled states from mode, selection, floor and zoom. Bind has to be
// called before any of these, as they use its pointers unchecked.
TEditModes::TEditModes(kv::TPlanViewOf<9>& plan, kv::TCommands& commands, TFormWidgets& widgets,
                       const TFormSettings& settings,
                       std::function<void(const kv::TViewOptions&)> applyViewOptions)
    : fPlan(plan), fCommands(commands), fWidgets(widgets), fSettings(settings),
      fApplyViewOptions(std::move(applyViewOptions)) {}

void TEditModes::Bind(TViewPages& pages, TPlanDrawing& drawing, TDockSite& dockSite) {
    fPages = &pages;
    fDrawing = &drawing;
    fDockSite = &dockSite;
}

QAction* TEditModes::Item(const char* name) const {
    return fCommands.Action(QLatin1String(name));
}

QMenu* TEditModes::Menu(const char* name) const {
    return fCommands.Menu(QLatin1String(name));
}

// A true rule is not enough: fCommands must also have the command of that object name, otherwise
// the item stays disabled. A null item is passed over.
void TEditModes::EnableItem(QAction* item, bool rule) {
    if (item) item->setEnabled(rule && fCommands.Has(item->objectName()));
}

// Expects fViewMode to hold the new mode already. It may also run with the mode unchanged, as
// Docking1Click does to have the current box put away and placed again under the new docking
// setting.
void TEditModes::ChangeMode() {
    QWidget* const boxes[] = {fWidgets.ModeMembDlg,
                              fWidgets.ModeNodeDlg,
                              fWidgets.ModeRsltDlg,
                              fWidgets.ModeMatDlg,
                              dynamic_cast<QWidget*>(ViewTextDlg),
                              dynamic_cast<QWidget*>(ViewFrameDlg)};
    const bool plan = fPages->ViewContents() == 0;
    // 1: the box shown now is put away, except the member box that serves
    // the next mode as well.
    for (QWidget* w : boxes) {
        if (!w || w->isHidden()) continue;
        // fViewMode is the new mode here. From mode 0 to 1 the member box therefore stays where it
        // is, while from mode 1 to 2 it is hidden below.
        if (w == fWidgets.ModeMembDlg && fViewMode < 2 && plan) break;
        // Taken only while the boxes float; the position of a docked box is relative to the site
        // and would spoil the kept one.
        if (!fSettings.bDocking1) fDockSite->KeepFloatingPosition(w->pos());
        w->hide();
        break;
    }
    // 2: the box of the page or the mode.  The frame and text pages show
    // their views' boxes (also when they were just put away, as when the
    // boxes are docked from one of these pages); the rest is the plan's.
    if (!plan) {
        const bool frames = fPages->ViewContents() == 1;
        QWidget* box = frames ? dynamic_cast<QWidget*>(ViewFrameDlg) : dynamic_cast<QWidget*>(ViewTextDlg);
        if (box && box->isHidden()) fDockSite->Place(box);
        PlaceToolWindow();
        // Leaves before the mode entries, the end of the selection and the redraw of the plan, so
        // the selection survives a call made on another page.
        return;
    }
    switch (fViewMode) {
    case 0:
    case 1:
        if (fWidgets.ModeMembDlg->isHidden()) fDockSite->Place(fWidgets.ModeMembDlg);
        // The floor framings follow the member edits; so does the tool
        // window's framing list, which stays up from mode 0.
        if (fViewMode == 1 && nModMemb > 0) {
            // Has to come before UpdateSubFrame, so that the list is filled from the framings just
            // derived.
            UpdateFloor();
            if (fDockSite->ToolShown() && fWidgets.ToolDlg) fWidgets.ToolDlg->UpdateSubFrame();
        }
        break;
    case 2:
        fDockSite->Place(fWidgets.ModeNodeDlg);
        break;
    case 3: {
        // Results only as far as they are valid.
        const bool calc = bRsltCalc && nModCalc == 0;
        // Stress results also need the calculation to be valid. With both results present,
        // nModCalc 0 and nModStr 3, calc is true and stress false, so of buttons 1 to 5 only the
        // first is enabled.
        const bool stress = calc && bRsltStr && nModStr == 0;
        for (int i = 1; i <= 5; ++i)
            fWidgets.ModeRsltDlg->RadRslt[static_cast<std::size_t>(i)]->setEnabled(i == 1 ? calc : stress);
        // Button 0 is not touched by the loop above, so going back to it avoids leaving a disabled
        // result selected; fRsltView is set to match.
        fWidgets.ModeRsltDlg->RadRslt[0]->setChecked(true);
        fRsltView = 0;
        fDockSite->Place(fWidgets.ModeRsltDlg);
        break;
    }
    case 4:
        fDockSite->Place(fWidgets.ModeMatDlg);
        break;
    default:
        break;
    }
    // 3: the mode's entries.
    for (int k = 0; k < 5; ++k) {
        fCommands.Action(QStringLiteral("SelMode%1").arg(k + 1))->setChecked(k == fViewMode);
        if (fWidgets.BtnMode[static_cast<std::size_t>(k)])
            fWidgets.BtnMode[static_cast<std::size_t>(k)]->setChecked(k == fViewMode);
    }
    if (fWidgets.CboViewMode && fWidgets.CboViewMode->currentIndex() != fViewMode)
        fWidgets.CboViewMode->setCurrentIndex(fViewMode);
    // 4.
    SelectEnd(false, 0);
    fDrawing->TheClear();
    fDrawing->ReDraw();
    SetStat();
    UpdateStatusBar();
    PlaceToolWindow();
}

// ToolShown is the user's wish and stays true while the window is put away here. Going from mode 3
// to 4 hides the window, and going back to mode 2 refills and shows it without a new command.
void TEditModes::PlaceToolWindow() {
    // 5: the tool window serves the plan in modes 0 to 3; it is put away on
    // the frame and text pages and in mode 4, and comes back with its lists
    // refilled (they are not kept while it is hidden).
    const bool serves = fPages->ViewContents() == 0 && fViewMode >= 0 && fViewMode <= 3;
    if (fDockSite->ToolShown() && fWidgets.ToolDlg) {
        if (!serves) {
            fWidgets.ToolDlg->hide();
        } else {
            if (fWidgets.ToolDlg->isHidden()) {
                fWidgets.ToolDlg->UpdateAll();
                fWidgets.ToolDlg->show();
            }
            // Mode 3 has no page of its own: none is active.
            fWidgets.ToolDlg->ShowPage(fViewMode);
        }
    }
    // The tick shows the wish and the enabling shows whether the window serves now, so in mode 4
    // the item can be ticked and disabled at once.
    Item("ToolWin1")->setChecked(fDockSite->ToolShown());
    EnableItem(Item("ToolWin1"), serves);
}

// Works out all states afresh from the current mode and counts, so it can be called after any
// change. The order inside matters: the menu items come first, and the buttons and the pop-up then
// copy their results.
void TEditModes::SetStat() {
    const bool member = fViewMode == 0 || fViewMode == 1;
    bool input = false, selEnd = false, del = false, selAll = false;
    bool move = false, load = false;
    if (member) {
        Menu("InpKai1")->menuAction()->setVisible(true);
        Menu("InpAxis1")->menuAction()->setVisible(true);
        Menu("InpMemb1")->menuAction()->setVisible(true);
        // The sum is taken before the comparison, so one selected column, beam or span is enough:
        // 0 + 2 + 0 gives true.
        input = fPlan.SelectCol + fPlan.SelectBeam + fPlan.SelectSubFrame != 0;
        selEnd = del = input;
        selAll = true;
    } else {
        Menu("InpKai1")->menuAction()->setVisible(fViewMode != 3);
        Menu("InpAxis1")->menuAction()->setVisible(fViewMode != 3);
        Menu("InpMemb1")->menuAction()->setVisible(false);
        // In these two views SelectCol counts picked points. With one picked, view 1 turns on move
        // and view 2 turns on load, which EnableLabels receives below; view 0 leaves both off.
        if (fViewMode == 2 && (fNodeView == 1 || fNodeView == 2)) {
            // A point can be picked: the clear command is live, the input
            // once a point is picked.
            selEnd = true;
            (fNodeView == 1 ? move : load) = fPlan.SelectCol >= 1;
        }
    }
    // The input of the mode runs only once its command exists.
    const QString inputCommand = QString::fromLatin1(fViewMode == 0 ? "InputBeam" : "InputSubFrame");
    // Since input is true only in modes 0 and 1, the command asked for is InputBeam in mode 0 and
    // in effect InputSubFrame for mode 1 alone.
    EnableItem(Item("InpData1"), input && fCommands.Has(inputCommand));
    EnableItem(Item("SelEnd1"), selEnd);
    EnableItem(Item("DelMemb1"), del);
    EnableItem(Item("SelAllMemb1"), selAll);
    if (fWidgets.ModeMembDlg) {
        // Copies the item's final state, which includes the test for its command, so it must
        // follow the EnableItem calls.
        fWidgets.ModeMembDlg->BtnInput->setEnabled(Item("InpData1")->isEnabled());
        fWidgets.ModeMembDlg->BtnDelete->setEnabled(input && fCommands.Has(QStringLiteral("DelMemb1")));
        fWidgets.ModeMembDlg->UpdateCommands();
    }
    if (fWidgets.ModeNodeDlg) fWidgets.ModeNodeDlg->EnableLabels(move, load);
    // 3: the pop-up takes the states of the menu.
    Item("InpData2")->setEnabled(Item("InpData1")->isEnabled());
    // Copied rather than worked out again, so the pop-up cannot differ from the main menu.
    Item("SelEnd2")->setEnabled(Item("SelEnd1")->isEnabled());
    Item("DelMemb2")->setEnabled(Item("DelMemb1")->isEnabled());
    Item("SelAllMemb2")->setEnabled(Item("SelAllMemb1")->isEnabled());
    EnableItem(Item("PlaceBeam1"), !BeamName.isEmpty());
    if (fPages->ViewContents() != 0) return; // the frame view sets the rest on its page
    // Floors run from 0 to JikuKaiNum[2] inclusive. With 3 there, the button for the floor before
    // is off on floor 0 and the one for the next floor is off on floor 3.
    fWidgets.SBBefore->setEnabled(nCurKai != 0 && fCommands.HasBound(fWidgets.SBBefore));
    fWidgets.SBNext->setEnabled(nCurKai != JikuKaiNum[2] && fCommands.HasBound(fWidgets.SBNext));
    EnableItem(Item("ZoomIn1"), fPlan.CanZoomIn());
    EnableItem(Item("ZoomOut1"), fPlan.CanZoomOut());
    // Follows the zoom item set just above and also needs a command bound to the button itself.
    fWidgets.SBZoomIn->setEnabled(Item("ZoomIn1")->isEnabled() && fCommands.HasBound(fWidgets.SBZoomIn));
    fWidgets.SBZoomOut->setEnabled(Item("ZoomOut1")->isEnabled() && fCommands.HasBound(fWidgets.SBZoomOut));
}

void TEditModes::UpdateStatusBar() {
    // Starts empty, so that modes and views without a text, such as mode 4 or result view 0, clear
    // what the previous one left.
    QString text;
    switch (fViewMode) {
    case 0:
    case 1:
        text = QStringLiteral("大梁の数： %1,  定義済み床組の数： %2").arg(nBeamCount).arg(nSpanFramed);
        break;
    case 2:
        if (fNodeView == 0)
            text = QStringLiteral("節点の状態を変更します");
        else if (fNodeView == 1)
            text = QStringLiteral("軸交点からの節点の移動量 (mm)：（X方向，Y方向，Z方向）");
        else if (fNodeView == 2)
            text = QStringLiteral("節点位置に作用する鉛直荷重 (kN)");
        break;
    case 3:
        switch (fRsltView) {
        case 1:
            text = QStringLiteral("壁量に算入される耐力壁の長さ (mm)，( ) 内は壁厚 (mm)");
            break;
        case 2:
            text = QStringLiteral("耐力壁が負担する常時の軸力 (kN)");
            break;
        case 3:
            // The text is put together in up to three parts: the upper line, a ground pressure
            // note for foundation kinds 1 and 2 only, and the lower line with the reactions.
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
    if (fWidgets.StatusText) fWidgets.StatusText->setText(text);
}

void TEditModes::SelectViewMode(int mode) {
    // Stored first, because ChangeMode and the methods it calls read it as the mode to show.
    fViewMode = mode;
    if (fWidgets.CboViewMode) fWidgets.CboViewMode->setCurrentIndex(mode);
    ChangeMode();
}

void TEditModes::SelectNodeView(int view) {
    // Set before SelectEnd, whose call of SetStat enables the clear command and the labels by this
    // view.
    fNodeView = view;
    UpdateStatusBar();
    SelectEnd(false, 0);
    fDrawing->TheClear();
    fDrawing->ReDraw();
}

void TEditModes::SelectResultView(int view) {
    fRsltView = view;
    fDrawing->TheClear();
    fDrawing->ReDraw();
    UpdateStatusBar();
}

void TEditModes::SelectMatView(int view) {
    fMatView = view;
    fDrawing->ReDraw();
}

void TEditModes::SelModeClick(int n) {
    // Menu entries count from 1 and modes from 0: entry 3 selects mode 2. Other numbers are
    // ignored.
    if (n < 1 || n > 5) return;
    SelectViewMode(n - 1);
}

// The box's choice is its index already: showing it again changes nothing.
void TEditModes::CboViewModeClick() {
    // A combo box without a choice reports -1, which the clamp turns into mode 0.
    SelectViewMode(std::clamp(fWidgets.CboViewMode->currentIndex(), 0, 4));
}

void TEditModes::ZoomIn1Click() {
    if (fPages->ViewContents() == 0) {
        fPlan.ZoomBy(1);
    } else if (fPages->ViewContents() == 1 && ViewFrameDlg) {
        // The frame view's zoom step stays within 0 to 7. At 7 the step is kept, but the view is
        // still scaled and redrawn.
        if (ViewFrameDlg->ZoomNum < 7) ++ViewFrameDlg->ZoomNum;
        ViewFrameDlg->UpdateScaleFrame();
        fDrawing->TheClear();
        ViewFrameDlg->ReDrawFrame();
        ViewFrameDlg->SetStat();
    }
}

void TEditModes::ZoomOut1Click() {
    if (fPages->ViewContents() == 0) {
        fPlan.ZoomBy(-1);
    } else if (fPages->ViewContents() == 1 && ViewFrameDlg) {
        if (ViewFrameDlg->ZoomNum > 0) --ViewFrameDlg->ZoomNum;
        ViewFrameDlg->UpdateScaleFrame();
        fDrawing->TheClear();
        ViewFrameDlg->ReDrawFrame();
        ViewFrameDlg->SetStat();
    }
}

void TEditModes::Splitter1Moved() {
    QList<int> sizes = fWidgets.Splitter1->sizes();
    // Acts only when the lower part has been collapsed to exactly 0; any other size is the user's
    // choice.
    if (sizes.size() != 2 || sizes[1] != 0) return;
    const int total = std::accumulate(sizes.begin(), sizes.end(), 0);
    // Sizes of 600 and 0 become 550 and 50. With a total below 50 the first size is held at 0
    // instead of going negative.
    fWidgets.Splitter1->setSizes({std::max(0, total - kMessageMinHeight), kMessageMinHeight});
}

// bAll clears the marks even where the counts are 0; otherwise each group is searched only if its
// count says something is selected. A nonzero nFlag leaves the lists of the tool window alone.
void TEditModes::SelectEnd(bool bAll, int nFlag) {
    const bool tool = fDockSite->ToolShown() && fWidgets.ToolDlg && nFlag == 0;
    // These are the highest axis indices, used inclusively below. The upper limit keeps them
    // inside the arrays, and -1 makes the loops run zero times.
    const int nx = std::clamp(JikuKaiNum[0], -1, kMaxAxis - 1),
              ny = std::clamp(JikuKaiNum[1], -1, kMaxAxis - 1);
    // 1: points.
    if (bAll || fPlan.SelectCol > 0) {
        for (int x = 0; x <= nx; ++x)
            for (int y = 0; y <= ny; ++y)
                if (kvw2::NodeView[x][y][0] == 2) {
                    // The mark 2 replaced the point's earlier state, so that is derived again: 1
                    // where NodeInfo has a column entry of 0 or more, else 0.
                    kvw2::NodeView[x][y][0] = NodeInfo[x][y][kNodeColumn] >= 0 ? 1 : 0;
                    fDrawing->DrawNode(x, y, 0);
                }
        fPlan.SelectCol = 0;
        if (tool) fWidgets.ToolDlg->InitNode();
    }
    // 2: beams.
    if (bAll || fPlan.SelectBeam > 0) {
        for (int x = 0; x <= nx; ++x)
            for (int y = 0; y <= ny; ++y)
                for (int xy = 0; xy < 2; ++xy)
                    if (kvw2::NodeView[x][y][3 + xy] == 2) {
                        // Entries 3 and 4 hold the beams of the two directions. A selected beam
                        // always goes back to 1, as only an existing beam is expected to be
                        // marked.
                        kvw2::NodeView[x][y][3 + xy] = 1;
                        fDrawing->DrawBeam(x, y, xy, 0);
                    }
        fPlan.SelectBeam = 0;
        if (tool) fWidgets.ToolDlg->InitBeam();
    }
    // 3: spans, whose outline the beams along their sides cover again.
    if (bAll || fPlan.SelectSubFrame > 0) {
        // nSpanList is the last index in use, hence the inclusive test; the second test keeps the
        // loop inside the list.
        for (int n = 0; n <= nSpanList && n < kSpanListCount; ++n) {
            auto& s = SpanList[static_cast<std::size_t>(n)];
            if (s[4] != 2) continue;
            // Cleared before the range check, so a span reaching beyond the present axes is
            // deselected too, though nothing is drawn for it.
            s[4] = 0;
            if (s[0] < 0 || s[1] > nx || s[2] < 0 || s[3] > ny) continue;
            // The end axes are excluded, as each beam starts at its index and runs to the next
            // one. For a span of x 1 to 3 and y 0 to 2, this draws beams 1 and 2 on rows 0 and 2,
            // and the loop below draws beams 0 and 1 on axes 1 and 3.
            for (int x = s[0]; x < s[1]; ++x) {
                fDrawing->DrawBeam(x, s[2], 0, 0);
                fDrawing->DrawBeam(x, s[3], 0, 0);
            }
            for (int y = s[2]; y < s[3]; ++y) {
                fDrawing->DrawBeam(s[0], y, 1, 0);
                fDrawing->DrawBeam(s[1], y, 1, 0);
            }
        }
        fPlan.SelectSubFrame = 0;
        if (tool) fWidgets.ToolDlg->InitSubFrame();
    }
    // 4.
    fPlan.ForgetLastPicked();
    // Comes last, because the input and delete items depend on the counts just set to 0.
    SetStat();
}

void TEditModes::ViewOpt1Click() {
    if (!SetViewOptDlg) return;
    // The dialog works on a copy, so leaving it without acceptance changes no setting. fSettings
    // is read-only here, and accepted values go out through the callback.
    kv::TViewOptions options{fSettings.FontID, fSettings.AxisLine, fSettings.ViewMarginX, fSettings.ColorID,
                             fSettings.CustomColor};
    if (!kv::EditViewOptions(*SetViewOptDlg, options)) return;
    fApplyViewOptions(options);
    SetStat();
}

void TEditModes::UpdateBeamMarkList(int mode) {
    // Mode 0 asks for no refill of the list.
    if (mode == 0 || !fWidgets.ModeMembDlg) return;
    QComboBox* combo = fWidgets.ModeMembDlg->CboBeamMark;
    combo->clear();
    if (BeamName.isEmpty()) {
        combo->setEnabled(false);
        combo->setCurrentIndex(-1);
        EnableItem(Item("PlaceBeam1"), false);
        // -1 stands for no current mark; the next refill with names then takes the first one.
        nCurBeamMark = -1;
        return;
    }
    combo->setEnabled(true);
    for (const QString& entry : BeamName) combo->addItem(kv::ListEntryName(entry));
    // nCurBeamMark is an index into BeamName, not a row of the box. A valid one is kept and its
    // row found by the displayed name.
    if (nCurBeamMark >= 0 && nCurBeamMark < BeamName.size()) {
        combo->setCurrentIndex(FindComboItem(combo, kv::ListEntryName(BeamName[nCurBeamMark])));
    } else {
        combo->setCurrentIndex(0);
        // The current mark was out of range, so the first row is taken and its name turned back
        // into an index of BeamName.
        nCurBeamMark = kv::FindListEntry(BeamName, combo->itemText(0));
    }
    EnableItem(Item("PlaceBeam1"), true);
}

// Only the text searched for is trimmed. The first equal row wins among duplicates, and row 0 is
// returned when nothing matches, so a caller cannot tell a miss from a match there.
int TEditModes::FindComboItem(const QComboBox* combo, const QString& text) {
    const QString t = text.trimmed();
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i) == t) return i;
    return 0;
}

} // namespace kvw2
