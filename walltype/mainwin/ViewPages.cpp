// The three view pages of KVW2's main window and the switching between
// them, with the controls each page enables, and the status-bar progress
// bar.  The window's layout builds the bars and the pages
// (MainFormLayout.cpp).
#include "walltype/mainwin/ViewPages.h"

#include "common/CommandGuard.h"
#include "common/gui/Commands.h"
#include "common/gui/FrameList.h"
#include "common/gui/Messages.h"
#include "platform/BinaryFile.h"
#include "platform/IOResult.h"
#include "platform/MessageBox.h"
#include "platform/PaintBox.h"
#include "platform/PainterCanvas.h"
#include "walltype/core/CheckMessages.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/FloorDerive.h"
#include "walltype/mainwin/DockSite.h"
#include "walltype/mainwin/EditModes.h"
#include "walltype/mainwin/FormState.h"
#include "walltype/mainwin/PlanDrawing.h"
#include "walltype/mainwin/ProgressShow.h"
#include "walltype/mainwin/ResultViews.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <memory>

namespace kvw2 {

// Both pointers may be null. Every use below tests them first, so the pages still switch when a
// form does not exist.
TViewFrameDlg* ViewFrameDlg = nullptr;
TViewTextDlg* ViewTextDlg = nullptr;

namespace {

const QString kFrameHeading = QStringLiteral("以下の理由によりフレーム図を表示できません。");
const QString kNoStoreys = QStringLiteral("階数が0になっているか、または階高が入力されていません。");
// Shown on the text page when there are no calculation results at all; kChangedRunCalc below is
// for results that exist but are older than the data.
const QString kRunCalc = QStringLiteral("計算を実行してください。");
const QString kChangedRunCalc = QStringLiteral("データが変更されています。計算を実行してください。");

// The storey test of the frame page: more than one floor level, and every
// storey height of floors 1 to the highest 0.1 mm or more.
bool StoreysEntered() {
    // JikuKaiNum[2] is the number of the highest floor, not a count: with 3, the heights of floors
    // 1, 2 and 3 are tested. Zero or a negative value means there is no storey, hence no frame to
    // draw.
    const int top = std::clamp(JikuKaiNum[2], 0, kMaxFloor - 1);
    if (top == 0) return false;
    for (int k = 1; k <= top; ++k)
        if (SpanLen[kFloorNameBase + k] < 0.1f) return false;
    return true;
}

void SetHints(QToolButton* before, QToolButton* next, const QString& b, const QString& n) {
    before->setToolTip(b);
    next->setToolTip(n);
}

// Accepts null, so a button the form did not create is simply skipped.
void Enable(QWidget* w, bool on) {
    if (w) w->setEnabled(on);
}

} // namespace

TViewPages::TViewPages(QWidget& window, kv::TPlanViewOf<9>& plan, kv::TCommands& commands,
                       kv::TMessages& messages, TEditModes& modes, TFormWidgets& widgets,
                       const TFormSettings& settings, std::function<void()> allowPopup,
                       std::function<void()> saveFloor, std::function<void(bool normal)> changeCursor)
    : fWindow(window), fPlan(plan), fCommands(commands), fMessages(messages), fModes(modes),
      fWidgets(widgets), fSettings(settings), fAllowPopup(std::move(allowPopup)),
      fSaveFloor(std::move(saveFloor)), fChangeCursor(std::move(changeCursor)) {}

// Moves the tab without emitting its change signal, so the Show functions can call it without
// starting another page switch. It also puts the tab back when a switch is refused.
void TViewPages::SelectViewPage(int page) {
    if (fWidgets.PageControlView->currentIndex() == page) return;
    const QSignalBlocker block(fWidgets.PageControlView);
    fWidgets.PageControlView->setCurrentIndex(page);
}

// JikuKaiNum[0] and [1] are highest axis numbers, with -1 for none, so the clamp keeps them
// between -1 and the last array slot. ListFrames fills index alongside the names it returns.
QStringList TViewPages::FrameList(std::array<uint8_t, kFrameCount>& index) const {
    return kv::ListFrames(JikuKaiName, kYAxisNameBase, std::clamp(JikuKaiNum[0], -1, kMaxAxis - 1),
                          std::clamp(JikuKaiNum[1], -1, kMaxAxis - 1), index);
}

// KV6's window has the same switch over other pages (mainwin/
// ViewPages.cpp): KVW2 has three, no ultimate-strength page.
void TViewPages::PageControlViewChange(int index) {
    // fViewContents is the page whose set-up has run, which can differ from the tab the user just
    // clicked; selecting the current page again must not reload it.
    if (index == fViewContents) return;
    switch (index) {
    case 0:
        ShowPlanPage(1);
        break;
    case 1:
        ShowFramePage();
        break;
    case 2:
        ShowTextPage();
        break;
    default:
        break;
    }
}

// With a of 0 only the controls are set up; with a above 0 the current floor is also loaded and
// drawn, and fDrawing must exist by then. fViewContents is set first because EnableForView reads
// it.
void TViewPages::ShowPlanPage(int a) {
    fViewContents = 0;
    SelectViewPage(0);
    fModes.ChangeMode();
    fWidgets.CboTarget->clear();
    // Items are added from floor 0 upward, so an item's position equals its floor number and
    // nCurKai can be used directly as the index. A highest floor of 3 gives four items.
    for (int k = 0; k <= std::clamp(JikuKaiNum[2], -1, kMaxFloor - 1); ++k)
        fWidgets.CboTarget->addItem(JikuKaiName[kFloorNameBase + k]);
    fWidgets.CboTarget->setCurrentIndex(nCurKai);
    fWidgets.LabelTarget->setText(QStringLiteral("階名"));
    SetHints(fWidgets.SBBefore, fWidgets.SBNext, QStringLiteral("前の階"), QStringLiteral("次の階"));
    EnableForView();
    fAllowPopup();
    fPlan.bReDraw = true;
    if (a > 0) {
        fDrawing->UpdateScale();
        LoadFloor(nCurKai, 1);
        UpdateFloor();
        fDrawing->ReDraw();
    }
    fModes.UpdateStatusBar();
    fModes.SetStat();
}

// Saves the plan, prepares the frame data if needed, then fills the target box and draws the first
// frame. Only a failed save keeps the plan page; when the data cannot be prepared the page still
// opens, with a blank target and the drawing hidden.
void TViewPages::ShowFramePage() {
    // 1. The plan's edits go to the floor file first; when they cannot, the
    // plan stays.
    if (fViewContents == 0) {
        // Needed only when coming from the plan, since the text page also saves before it opens.
        // On failure fViewContents is still 0, so only the tab has to be moved back.
        if (const kv::TIOResult saved = kv::TIOResult::Of([this] { fSaveFloor(); }); !saved) {
            kv::ShowIOError(saved, QStringLiteral("SaveKai"));
            SelectViewPage(0);
            return;
        }
    }
    // 2. and 3.
    if (!StoreysEntered()) {
        fMessages.Clear();
        fMessages.Add(kFrameHeading, -1);
        fMessages.Add(kNoStoreys, 5);
        bRsltPre = false;
    } else if (!bRsltPre || nModPre > 0) {
        // Reset so that a non-zero nMsg after BuildBegin means this build reported problems.
        nMsg = 0;
        // Holds a progress window made just for this build when no shared one exists; it is
        // destroyed at the end of this branch.
        std::unique_ptr<TProgressShowDlg> own;
        TProgressShowDlg* dlg = ProgressShowDlg;
        if (!dlg) {
            own = std::make_unique<TProgressShowDlg>(&fWindow);
            dlg = own.get();
        }
        dlg->show();
        fChangeCursor(false);
        // The result is kept and tested only after the cursor and progress window are restored, so
        // a failed build does not leave them in the busy state.
        const kv::TIOResult built = kv::TIOResult::Of([dlg] { dlg->BuildBegin(); });
        fChangeCursor(true);
        dlg->close();
        if (!built) {
            // Not built: the page must not list frames of an earlier build.
            kv::ShowIOError(built, QStringLiteral("BuildBegin"));
            bRsltPre = false;
        } else if (nMsg == 0) {
            bRsltPre = true;
        } else {
            fMessages.Clear();
            fMessages.Add(kFrameHeading, -1);
            // Message rows start at 1, and the cap keeps the last row read at kMsgCount - 1 even
            // if nMsg is larger.
            for (int row = 1; row <= std::min(nMsg, kMsgCount - 1); ++row) {
                QString text;
                CheckMessageText(row, text);
                fMessages.Add(text, 3);
            }
            bRsltPre = false;
        }
    }
    // 4.
    nModPre = 0;
    SetHints(fWidgets.SBBefore, fWidgets.SBNext, QStringLiteral("前のフレーム"),
             QStringLiteral("次のフレーム"));
    fViewContents = 1;
    SelectViewPage(1);
    EnableForView();
    fModes.ChangeMode();
    fWidgets.CboTarget->clear();
    // 5.
    std::array<uint8_t, kFrameCount> index{};
    const QStringList frames = FrameList(index);
    if (bRsltPre) {
        fWidgets.CboTarget->addItems(frames);
        fWidgets.CboTarget->setCurrentIndex(0);
        // Same order as the items just added, so a position in the target box finds its frame
        // here.
        if (ViewFrameDlg) ViewFrameDlg->ViewFrameIndex = index;
    } else {
        fWidgets.CboTarget->addItem(QStringLiteral(" "));
    }
    // These lines must stay after EnableForView, which enables the same controls for any page but
    // the text page and knows nothing of bRsltPre.
    fWidgets.CboTarget->setEnabled(bRsltPre);
    fWidgets.SBBefore->setEnabled(bRsltPre && fCommands.HasBound(fWidgets.SBBefore));
    fWidgets.SBNext->setEnabled(bRsltPre && fCommands.HasBound(fWidgets.SBNext));
    fWidgets.TheViewFrame->setVisible(bRsltPre);
    // 6.
    fWidgets.LabelTarget->setText(QStringLiteral("軸名"));
    // While this is false TheViewFramePaint draws nothing, so a paint event during the set-up
    // cannot show a half-prepared frame.
    fPlan.bReDraw = false;
    fWidgets.TheViewFrame->Clear();
    if (TViewFrameDlg* v = ViewFrameDlg) {
        v->BeamColor = fSettings.BeamColor;
        v->FrameWallColor = fSettings.FrameWallColor;
        v->CurFrame = 0;
        // Highest valid position, not a count: five frames give 4, an empty list gives -1.
        v->MaxViewFrame = static_cast<int32_t>(frames.size()) - 1;
        for (QRadioButton* r : {v->RadRslt0, v->RadPre10, v->RadStr10, v->RadMat10})
            if (r) r->setChecked(true);
        // Each stage requires the one before it, its own results and no later change. With nModStr
        // at 1, for example, loads can be true while stress is false, and design is then false
        // too, whatever bRsltMat says.
        const bool loads = bRsltPre && bRsltCalc && nModCalc == 0;
        const bool stress = loads && bRsltStr && nModStr == 0;
        const bool design = stress && bRsltMat && nModMat == 0;
        Enable(v->RadRslt1, loads);
        Enable(v->RadRslt2, stress);
        Enable(v->RadRslt3, design);
        v->RsltCont = 0;
        if (v->ChkDrawCurve) v->ChkDrawCurve->setChecked(fSettings.bDrawCurve);
        if (v->cboCurveScale) v->cboCurveScale->setCurrentIndex(fSettings.nCurveScale);
        v->SetStat();
        if (bRsltPre) {
            // The frame is loaded before the scale is computed, and the redraw gate opens only
            // when both are done.
            v->SetData();
            v->UpdateScaleFrame();
            fPlan.bReDraw = true;
            v->ReDrawFrame();
        }
    }
    // Reopens the gate also when there was no form or nothing to draw.
    fPlan.bReDraw = true;
}

// Unlike the frame page, this one never starts a calculation: with missing or outdated results it
// opens with a message and only RadRslt0 usable.
void TViewPages::ShowTextPage() {
    if (fViewContents == 0) {
        if (const kv::TIOResult saved = kv::TIOResult::Of([this] { fSaveFloor(); }); !saved) {
            kv::ShowIOError(saved, QStringLiteral("SaveKai"));
            SelectViewPage(0);
            return;
        }
    }
    // Becomes true when a message explains why there are no valid results; it then disables the
    // four result buttons below.
    bool shown = false;
    if (!bRsltCalc) {
        fMessages.Clear();
        fMessages.Add(kRunCalc, 0);
        shown = true;
    } else if (nModCalc > 0) {
        fMessages.Clear();
        fMessages.Add(kChangedRunCalc, 0);
        shown = true;
    }
    fWidgets.CboTarget->clear();
    fWidgets.MemoRslt->clear();
    fWidgets.StatusText->clear();
    fViewContents = 2;
    SelectViewPage(2);
    EnableForView();
    fModes.ChangeMode();
    if (TViewTextDlg* t = ViewTextDlg) {
        for (QRadioButton* r : {t->RadRslt1, t->RadRslt2, t->RadRslt3, t->RadRslt4}) Enable(r, !shown);
        if (t->RadRslt0) t->RadRslt0->setChecked(true);
        t->SetStat();
    }
}

// Works from fViewContents alone, so callers set that first and apply any tighter conditions
// afterwards.
void TViewPages::EnableForView() {
    const bool plan = fViewContents == 0;
    const bool notText = fViewContents != 2;
    // Menus of other units, where built.
    auto enableItem = [this](const char* name, bool on) {
        const QString n = QString::fromLatin1(name);
        // A name may belong to an action or to a menu, so both are looked up and a name found as
        // neither is ignored. A menu is disabled through its menuAction, the entry that opens it.
        if (QAction* a = fWindow.findChild<QAction*>(n)) a->setEnabled(on);
        if (QMenu* m = fWindow.findChild<QMenu*>(n)) m->menuAction()->setEnabled(on);
    };
    for (const char* name :
         {"NewBld1", "InpKai1", "InpAxis1", "InpMemb1", "ZoomScale1", "ToolBarCtr0", "ViewOpt1"})
        enableItem(name, plan);
    // A button with no bound command stays disabled even on the page it belongs to.
    for (QToolButton* b : {fWidgets.SBZoomIn, fWidgets.SBZoomOut, fWidgets.SBNewBld, fWidgets.SBAddKai})
        b->setEnabled(plan && fCommands.HasBound(b));
    fWidgets.PanelMode->setVisible(plan && fWidgets.ToolBarCtr3->isChecked());
    fWidgets.LabelTarget->setEnabled(notText);
    fWidgets.CboTarget->setEnabled(notText);
    for (QToolButton* b : {fWidgets.SBBefore, fWidgets.SBNext})
        b->setEnabled(notText && fCommands.HasBound(b));
    for (const char* name : {"ZoomIn1", "ZoomOut1", "ReDraw1"}) enableItem(name, notText);
}

void TViewPages::TheViewFramePaint() {
    // Repaints only when the gate is open and the frame page is the current one, since paint
    // events can also arrive during a page switch.
    if (fPlan.bReDraw && fViewContents == 1 && ViewFrameDlg) ViewFrameDlg->ReDrawFrame();
}

} // namespace kvw2
