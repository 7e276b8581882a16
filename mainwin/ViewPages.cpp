// The view pages of the main window (plan, first-stage frames,
// ultimate-capacity frames, text results) and the commands each page
// allows; the frame pages' paint boxes are in ViewPagesFrame.cpp and
// ViewPagesFrameEx.cpp.
#include "mainwin/ViewPages.h"

#include "common/CommandGuard.h"
#include "common/gui/Commands.h"
#include "common/gui/FrameList.h"
#include "common/gui/Messages.h"
#include "dialogs/ProgressShow.h"
#include "mainwin/EditModes.h"
#include "mainwin/ExReload.h"
#include "mainwin/FormState.h"
#include "mainwin/PlanDrawing.h"
#include "mainwin/PlanEditing.h"
#include "model/CheckMessages.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/ResultReaders.h"
#include "model/UpdateFloor.h"
#include "model/WorkFiles.h"
#include "platform/BinaryFile.h"
#include "platform/MessageBox.h"
#include "results/ViewFrame.h"
#include "results/ViewText.h"
#include "results/ZelExCls.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <utility>

namespace kv6 {

namespace {

const QString kFrameHeading = QStringLiteral("以下の理由によりフレーム図を表示できません。");
// The pages' own text for a building without storeys (the run has a shorter one).
const QString kPageNoStoreys = QStringLiteral("階数が 0 になっているか、または階高が入力されていません。");
const QString kRunCalc = QStringLiteral("計算を実行してください。");
const QString kNoUltimate = QStringLiteral("保有耐力計算の指定がないか、または計算が実行されていません。");
const QString kChangedRunCalc = QStringLiteral("データが変更されています。計算を実行してください。");

// The storey test of the frame pages: at least one storey, and every storey
// height of 0.1 mm or more.
bool StoreysOk() {
    const int nF = std::clamp(JikuKaiNum[2], 0, kMaxFloor - 1);
    if (nF == 0) return false;
    for (int f = 1; f <= nF; ++f)
        if (SpanLen[2][f] < 0.1f) return false;
    return true;
}

void SetNavigationHints(QToolButton* before, QToolButton* next, const QString& b, const QString& n) {
    before->setToolTip(b);
    before->setText(b);
    next->setToolTip(n);
    next->setText(n);
}

} // namespace

TViewPages::TViewPages(QWidget& window, TFormWidgets& widgets, const TFormState& state,
                       kv::TCommands& commands, kv::TMessages& messages, kv::TPlanViewOf<15>& plan,
                       TEditModes& modes, std::function<void()> clearMessages,
                       std::function<TIOResult()> saveFloor, std::function<void()> allowPopup)
    : fWindow(window), fWidgets(widgets), fState(state), fCommands(commands), fMessages(messages),
      fPlan(plan), fModes(modes), fClearMessages(std::move(clearMessages)), fSaveFloor(std::move(saveFloor)),
      fAllowPopup(std::move(allowPopup)) {}

void TViewPages::BindDrawing(TPlanDrawing& drawing) {
    fDrawing = &drawing;
}

QStringList FrameList(std::array<uint8_t, 102>& index) {
    return kv::ListFrames(JikuKaiName, kYAxisNameBase, std::clamp(JikuKaiNum[0], -1, kMaxAxis - 1),
                          std::clamp(JikuKaiNum[1], -1, kMaxAxis - 1), index);
}

// KVW2's window has the same switch over other pages (walltype/mainwin/
// ViewPages.cpp): KV6 has four, the ultimate-strength page third.
void TViewPages::PageControlViewChange(int index) {
    if (index == fViewContents) return;
    switch (index) {
    case 0:
        ShowPlanPage(1);
        break;
    case 1:
        ShowFramePage();
        break;
    case 2:
        ShowUltimatePage();
        break;
    case 3:
        ShowTextPage();
        break;
    default:
        break;
    }
}

// The page control follows ViewContents without calling its change handler.
static void SelectPage(QTabWidget* pages, int index) {
    if (pages->currentIndex() == index) return;
    const QSignalBlocker block(pages);
    pages->setCurrentIndex(index);
}

void TViewPages::ResetPage() {
    fViewContents = kPagePlan;
}

void TViewPages::TurnToPlanPage() {
    {
        const QSignalBlocker block(fWidgets.PageControlView);
        fWidgets.PageControlView->setCurrentIndex(0);
    }
    fViewContents = kPagePlan;
}

bool TViewPages::LeavePlanPage() {
    const TIOResult saved = fSaveFloor();
    if (saved) return true;
    // The floor could not be written: the plan stays with its edits, and the
    // page control goes back to it.
    ReportFailure("SaveKai", saved);
    SelectPage(fWidgets.PageControlView, 0);
    return false;
}

void TViewPages::ShowPlanPage(int nRedraw) {
    fViewContents = kPagePlan;
    SelectPage(fWidgets.PageControlView, 0);
    fModes.ChangeMode();
    fWidgets.CboTarget->clear();
    for (int k = 0; k <= std::clamp(JikuKaiNum[2], -1, kMaxFloor - 1); ++k)
        fWidgets.CboTarget->addItem(JikuKaiName[kFloorNameBase + k]);
    fWidgets.CboTarget->setCurrentIndex(nCurKai);
    fWidgets.LabelTarget->setText(QStringLiteral("階名"));
    if (fModes.ViewMode() == kModeResult) LoadFloorRslt();
    SetNavigationHints(fWidgets.SBBefore, fWidgets.SBNext, QStringLiteral("前の階"),
                       QStringLiteral("次の階"));
    SetPageCommands();
    fAllowPopup();
    Plan().bReDraw = true;
    if (nRedraw > 0) {
        Drawing().UpdateScale();
        LoadFloor(nCurKai, 1);
        UpdateFloor();
        Drawing().ReDraw();
    }
    fModes.UpdateStatusBar();
    fModes.SetStat();
}

// Numbers the members and builds the frames and the member work files from
// the floor files, as the first-stage frame page needs them; the walk over
// the floors leaves another floor loaded, so the current one is reloaded.
static void BuildAnalysisModel() {
    if (ProgressShowDlg) ProgressShowDlg->show();
    try {
        NumberMembers();
        MakeFrames();
        MakeBeamWorkFile();
        MakeColWorkFile();
        MakeNodeWorkFile();
    } catch (const kv::EInOutError& e) {
        ReportFailure("BuildAnalysisModel", TIOResult::From(e));
        // Not built: the page must not show stale frames.
        if (nMsg == 0) nMsg = -1;
    }
    if (ProgressShowDlg) ProgressShowDlg->close();
    LoadFloor(nCurKai, 1);
    UpdateFloor();
}

void TViewPages::ShowFramePage() {
    if (fViewContents == kPagePlan && !LeavePlanPage()) return;
    if (!StoreysOk()) {
        fClearMessages();
        fMessages.Add(kFrameHeading, -1);
        fMessages.Add(kPageNoStoreys, 5);
        fFrameRefusalShown = true;
        bRsltPre = false;
    } else if (!bRsltPre || nModPre > 0) {
        nMsg = 0;
        BuildAnalysisModel();
        if (nMsg < 0) {
            nMsg = 0;
            bRsltPre = false;
        } else if (nMsg > 0) {
            fClearMessages();
            fMessages.Add(kFrameHeading, -1);
            for (int i = 1; i <= nMsg; ++i) {
                QString text;
                CheckMessageText(i, text);
                fMessages.Add(text, 3);
            }
            fFrameRefusalShown = true;
            bRsltPre = false;
        } else {
            bRsltPre = true;
        }
    }
    // The frames are shown: a refusal of an earlier visit no longer holds.
    if (bRsltPre && fFrameRefusalShown) {
        fClearMessages();
        fFrameRefusalShown = false;
    }
    nModPre = 0;

    SetNavigationHints(fWidgets.SBBefore, fWidgets.SBNext, QStringLiteral("前のフレーム"),
                       QStringLiteral("次のフレーム"));
    fViewContents = kPageFrame;
    SelectPage(fWidgets.PageControlView, 1);
    SetPageCommands();
    fModes.ChangeMode();
    fWidgets.CboTarget->clear();
    std::array<uint8_t, 102> index{};
    const QStringList frames = FrameList(index);
    if (bRsltPre) {
        fWidgets.CboTarget->addItems(frames);
        fWidgets.CboTarget->setCurrentIndex(0);
    } else {
        fWidgets.CboTarget->addItem(QStringLiteral(" "));
    }
    fWidgets.CboTarget->setEnabled(bRsltPre);
    // The page opens on the first frame: nothing before it.
    fWidgets.SBBefore->setEnabled(false);
    fWidgets.SBNext->setEnabled(bRsltPre && frames.size() > 1);
    fWidgets.TheViewFrame->setVisible(bRsltPre);
    fWidgets.LabelTarget->setText(QStringLiteral("軸名"));

    if (!ViewFrameDlg) return;
    AttachFrameView();
    TViewFrameDlg& v = *ViewFrameDlg;
    if (bRsltPre) v.ViewFrameIndex = index;
    v.BeamColor = Drawing().BeamColor;
    v.FrameWallColor = fState.FrameWallColor;
    Plan().bReDraw = false;
    v.TheClear();
    v.CurFrame = 0;
    v.MaxViewFrame = static_cast<int32_t>(frames.size()) - 1;
    for (QRadioButton* r : {v.RadRslt0, v.RadPre10, v.RadStr10, v.RadStr20, v.RadMat10})
        if (r) r->setChecked(true);
    const bool loads = bRsltPre && bRsltCalc && nModCalc <= 0;
    const bool stress = loads && bRsltStr && nModStr <= 0;
    const bool design = stress && bRsltMat && nModMat <= 0;
    if (v.RadRslt1) v.RadRslt1->setEnabled(loads);
    if (v.RadRslt2) v.RadRslt2->setEnabled(stress);
    if (v.RadRslt3) v.RadRslt3->setEnabled(design);
    v.RsltCont = 0;
    v.SetStat();
    if (bRsltPre) {
        v.SetData();
        v.UpdateScaleFrame();
        Plan().bReDraw = true;
        v.ReDrawFrame();
    }
    Plan().bReDraw = true;
}

void TViewPages::ShowUltimatePage() {
    if (fViewContents == kPagePlan && !LeavePlanPage()) return;
    bool refused = true;
    if (!StoreysOk()) {
        fClearMessages();
        fMessages.Add(kPageNoStoreys, 5);
    } else if (!bRsltPre || !bRsltCalc || !bRsltStr || !bRsltMat) {
        fClearMessages();
        fMessages.Add(kRunCalc, 0);
    } else if (!bRsltEx) {
        fClearMessages();
        fMessages.Add(kNoUltimate, 0);
    } else if (nModCalc + nModStr + nModMat + nModEx > 0) {
        fClearMessages();
        fMessages.Add(kChangedRunCalc, 0);
    } else if (!ReloadExResults()) {
        // The saved results are loaded before the page is laid out, so that
        // a file that cannot be read (its I/O error is shown) refuses the
        // page instead of showing empty results.
        fClearMessages();
    } else {
        refused = false;
    }
    const bool ok = !refused;

    SetNavigationHints(fWidgets.SBBefore, fWidgets.SBNext, QStringLiteral("前のフレーム"),
                       QStringLiteral("次のフレーム"));
    fViewContents = kPageFrameEx;
    SelectPage(fWidgets.PageControlView, 2);
    SetPageCommands();
    fModes.ChangeMode();
    fWidgets.CboTarget->clear();
    std::array<uint8_t, 102> index{};
    int frameCount = 0;
    if (ok) {
        const QStringList frames = FrameList(index);
        frameCount = static_cast<int>(frames.size());
        fWidgets.CboTarget->addItems(frames);
        fWidgets.CboTarget->setCurrentIndex(0);
    } else {
        fWidgets.CboTarget->addItem(QStringLiteral(" "));
    }
    fWidgets.CboTarget->setEnabled(ok);
    // The page opens on the first frame: nothing before it.
    fWidgets.SBBefore->setEnabled(false);
    fWidgets.SBNext->setEnabled(ok && frameCount > 1);
    fWidgets.TheViewEx->setVisible(ok);
    // No frame names beside a page without results.
    if (!ok) {
        fWidgets.pbHorzEx->Clear();
        fWidgets.pbVertEx->Clear();
    }
    fWidgets.LabelTarget->setText(QStringLiteral("軸名"));

    if (!ZelExCls) return;
    AttachFrameExView();
    TZelExCls& z = *ZelExCls;
    if (ok) z.ViewFrameIndex = index;
    z.BeamColor = Drawing().BeamColor;
    z.FrameWallColor = fState.FrameWallColor;
    Plan().bReDraw = false;
    z.CurFrame = 0;
    if (z.RadModeGen) z.RadModeGen->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{
             z.RadModeMu, z.RadModeQu, z.RadModeCrack, z.RadModeRank, z.RadModeM, z.RadModeQN, z.RadModeMec,
             z.RadStrStat0, z.RadStrStat1, z.RadLoadStat0, z.RadLoadStat1, z.ChkCurve, z.CboCurve})
        if (w) w->setEnabled(ok);
    if (z.RadStrStat0) z.RadStrStat0->setChecked(true);
    z.ViewModeEx = 0;
    z.SetStat();
    if (ok) {
        // The saved results were loaded by the refusal test above.
        z.SetData();
        z.UpdateScaleFrame();
        Plan().bReDraw = true;
        z.ReDrawFrame();
    }
    Plan().bReDraw = true;
}

void TViewPages::ShowTextPage() {
    if (fViewContents == kPagePlan && !LeavePlanPage()) return;
    bool results = true;
    if (!bRsltCalc) {
        fClearMessages();
        fMessages.Add(kRunCalc, 0);
        results = false;
    } else if (nModCalc > 0) {
        fClearMessages();
        fMessages.Add(kChangedRunCalc, 0);
        results = false;
    }
    fWidgets.CboTarget->clear();
    fWidgets.MemoRslt->clear();
    fWidgets.StatusPanel1->clear();
    fViewContents = kPageText;
    SelectPage(fWidgets.PageControlView, 3);
    SetPageCommands();
    fModes.ChangeMode();

    if (!ViewTextDlg) return;
    TViewTextDlg& t = *ViewTextDlg;
    t.MemoRslt = fWidgets.MemoRslt;
    t.ClearMemo();
    for (QRadioButton* r : {t.RadRslt1, t.RadRslt2, t.RadRslt3})
        if (r) r->setEnabled(false);
    if (results) {
        if (t.RadRslt1) t.RadRslt1->setEnabled(true);
        if (t.RadRslt2) t.RadRslt2->setEnabled(bRsltStr && nModStr == 0);
        bool ultimate = bRsltEx && nModEx == 0;
        if (ultimate && !ReloadExResults()) ultimate = false;
        if (t.RadRslt3) t.RadRslt3->setEnabled(ultimate);
    }
    if (t.RadRslt0) t.RadRslt0->setChecked(true);
    t.SetStat();
}

void TViewPages::SetPageCommands() {
    const bool plan = fViewContents == kPagePlan;
    const bool notText = fViewContents != kPageText;
    fCommands.ApplyEnableRules();
    // The zoom, new-building and add-floor buttons of the tool bar, where built.
    for (const char* name : {"SBZoomIn", "SBZoomOut", "SBNewZel", "SBAddKai"})
        if (QWidget* w = fWindow.findChild<QWidget*>(QString::fromLatin1(name))) w->setEnabled(plan);
    for (QWidget* w : std::initializer_list<QWidget*>{fWidgets.LabelTarget, fWidgets.CboTarget,
                                                      fWidgets.SBBefore, fWidgets.SBNext})
        if (w) w->setEnabled(notText);
    // The mode panel belongs to the plan: the result pages put it away and
    // the plan brings it back, unless the user had closed it.  Off the plan
    // the bars' own menu cannot bring it back either.
    if (QToolBar* bar = fWidgets.PanelMode) {
        if (!plan && bar->isVisibleTo(&fWindow)) {
            bar->hide();
            fModePanelPutAway = true;
        } else if (plan && fModePanelPutAway) {
            bar->show();
            fModePanelPutAway = false;
        }
        bar->toggleViewAction()->setEnabled(plan);
    }
}

void TViewPages::TheViewFramePaint() {
    if (Plan().bReDraw && fViewContents == kPageFrame && ViewFrameDlg) ViewFrameDlg->ReDrawFrame();
}

void TViewPages::TheViewExPaint() {
    if (Plan().bReDraw && fViewContents == kPageFrameEx && ZelExCls) ZelExCls->ReDrawFrame();
}

void TViewPages::TheViewFrameMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) {
    if (fViewContents != kPageFrame || Button != Qt::LeftButton || (Shift & Qt::ShiftModifier)) return;
    if (ViewFrameDlg) ViewFrameDlg->FrameClicked(X, Y);
}

} // namespace kv6
