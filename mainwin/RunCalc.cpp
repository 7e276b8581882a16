// The calculation run of the main window: the restart rule, the run with
// the window locked, the flags and counters it leaves, and the view after it.
#include "mainwin/RunCalc.h"

#include "calc/StressStage.h"
#include "calc/TheCalc.h"
#include "common/CommandGuard.h"
#include "common/DebugLog.h"
#include "common/gui/MatWait.h"
#include "mainwin/Companions.h"
#include "mainwin/EditModes.h"
#include "mainwin/MainForm.h"
#include "mainwin/ModeMat.h"
#include "mainwin/ModeMemb.h"
#include "mainwin/ModeNode.h"
#include "mainwin/ModeRslt.h"
#include "mainwin/PlanDrawing.h"
#include "mainwin/ToolDlg.h"
#include "mainwin/ViewPages.h"
#include "model/FloorFile.h"
#include "model/FloorOrder.h"
#include "model/Globals.h"
#include "model/ResultReaders.h"
#include "model/TableItems.h"
#include "model/UpdateFloor.h"
#include "model/WorkFiles.h"
#include "platform/MessageBox.h"
#include "results/ZelExCls.h"
#include "section/CalcMat.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QRadioButton>
#include <QToolBar>
#include <exception>
#include <vector>

namespace kv6 {

namespace {

TCalcRunFactory& Factory() {
    static TCalcRunFactory factory;
    return factory;
}

class TWindowStages final : public TStressStages {
public:
    explicit TWindowStages(TCalcSink& sink) : FSink(sink) {}
    // The section design through the outside program.
    std::unique_ptr<TCalcMatEngine> NewCalcMat() override { return std::make_unique<TCalcMat>(); }
    // The ultimate lateral capacity, its progress lines in the run's list.
    bool CalcEx() override { return TZelExCls::CalcEx(FSink); }
    // The input echo walks every floor: the current floor is loaded again
    // afterwards, as the echo command does.
    void MakeEcho() override {
        kv6::MakeEcho();
        LoadFloor(nCurKai, 1);
    }

private:
    TCalcSink& FSink;
};

class TTheCalcRun final : public TCalcRun {
public:
    explicit TTheCalcRun(TCalcSink& sink) : FStages(sink), FCalc(sink, FStages) {}
    void CalcControl() override {
        FCalc.ReStart = ReStart;
        FCalc.CalcStat = CalcStat;
        FCalc.bDone = bDone;
        // The flags are read back also when the run raises.
        struct TCopyBack {
            TTheCalcRun& run;
            ~TCopyBack() {
                run.bDone = run.FCalc.bDone;
                run.bDoneStr = run.FCalc.bDoneStr;
                run.bDoneMat = run.FCalc.bDoneMat;
                run.bDoneEx = run.FCalc.bDoneEx;
                run.bFatalErr = run.FCalc.bFatalErr;
                run.bMatCancelled = run.FCalc.bMatCancelled;
            }
        } copyBack{*this};
        FCalc.CalcControl();
    }

private:
    TWindowStages FStages;
    TTheCalc FCalc;
};

// Progress lines of a run go to the window's message list; each one lets
// the window repaint.
class TWindowSink final : public TCalcSink {
public:
    explicit TWindowSink(TMainForm& form) : FForm(form) {}
    void ShowMessage(const QString& Info, int nIndex) override { FForm.Messages().Add(Info, nIndex); }
    void ProcessEvents() override { QApplication::processEvents(); }
    // The wait for the section program: a progress window whose 中止 ends it.
    void ShowStoppableWait(bool waiting, kv::TStoppableWait& wait) override {
        FWait.Show(waiting, wait, &FForm);
    }

private:
    TMainForm& FForm;
    kv::TMatWaitWindow FWait;
};

bool Stale(bool valid, int32_t counter) {
    return !valid || counter > 0;
}

} // namespace

void LockForRun(TMainForm& f, bool locked) {
    // The controls that take no input while the stages run (step 7), in order.
    const std::initializer_list<QWidget*> controls{f.Widgets().PageControl1,
                                                   f.Widgets().PageControlView,
                                                   f.Widgets().PanelTool,
                                                   f.Widgets().PanelBar,
                                                   f.Widgets().PanelMode,
                                                   ModeMembDlg,
                                                   ModeNodeDlg,
                                                   ModeRsltDlg,
                                                   ModeMatDlg,
                                                   ToolDlg};
    for (QWidget* w : controls)
        if (w) w->setEnabled(!locked);
    // The menus of the bar, in order.
    for (const char* name :
         {"File1", "InpBld1", "InpKai1", "InpAxis1", "InpMemb1", "Run1", "Show1", "Tool1", "Help1"}) {
        QMenu* m = f.Commands().Menu(QString::fromLatin1(name));
        if (!m) continue;
        m->setEnabled(!locked);
        m->menuAction()->setEnabled(!locked);
    }
    f.State().bCalcRunning = locked;
}

// Step 13: the view after the run.
void RefreshAfterRun(TMainForm& f) {
    if (f.Pages().ViewContents() != kPagePlan) {
        if (f.Pages().ViewContents() == kPageFrame)
            f.Pages().ShowFramePage();
        else if (f.Pages().ViewContents() == kPageFrameEx)
            f.Pages().ShowUltimatePage();
        else
            f.Pages().ShowTextPage();
        return;
    }
    LoadFloor(nCurKai, 1);
    UpdateFloor();
    if (f.Modes().ViewMode() == kModeResult) {
        if (ModeRsltDlg) {
            ModeRsltDlg->RadRslt1->setEnabled(true);
            ModeRsltDlg->RadRslt2->setEnabled(bRsltStr);
            ModeRsltDlg->RadRslt3->setEnabled(bRsltMat);
        }
        LoadFloorRslt();
        f.Modes().TheClear();
    }
    f.Drawing().ReDraw();
}

void SetCalcRunFactory(TCalcRunFactory factory) {
    Factory() = std::move(factory);
}

std::unique_ptr<TCalcRun> NewTheCalcRun(TCalcSink& sink) {
    return std::make_unique<TTheCalcRun>(sink);
}

TRunStart ChooseRunStart() {
    const auto question = [] {
        return kv::AskYesNo(kCalcAgainQuestion) ? TRunStart{true, 1, 0} : TRunStart{false, 0, 0};
    };
    // With the period from the eigenvalue analysis or the drift from the
    // floor translation model, stale stress results make the loads stale.
    if ((GlobalOpt[kOptPeriod] == 2 || GlobalOpt[kOptDriftMethod] == 2) && nModStr > 0) ++nModCalc;

    TRunStart start{true, 0, 0};
    if (Stale(bRsltCalc, nModCalc)) return start;
    const bool strStale = Stale(bRsltStr, nModStr);
    const bool matStale = Stale(bRsltMat, nModMat);
    const bool exStale = Stale(bRsltEx, nModEx);
    if (nCalcOpt <= 0) {
        // Level 0 (and any value below it): the loads are current.
        return question();
    } else if (nCalcOpt < 3) {
        if (!strStale) return question();
        start.Stage = 1;
    } else if (nCalcOpt == 3) {
        if (strStale)
            start.Stage = 1;
        else if (!matStale)
            return question();
        else
            start.Stage = 2;
    } else {
        if (strStale)
            start.Stage = 1;
        else if (matStale)
            start.Stage = 2;
        else if (!exStale)
            return question();
        else
            start.Stage = 3;
    }
    if (!QFile::exists(WorkFileName(10))) start.Stage = 0;
    return start;
}

void UpdateResultFlags(int reStart, int calcStat, const TCalcRun& run) {
    // The energy-method hand-over is made from the model as it was: every
    // run makes it old.
    bRsltEng = false;
    if (run.bFatalErr) {
        // The stages the run entered have rewritten their work files; their
        // results (and those built on them) no longer stand.  The counters
        // keep what the editing commands recorded.
        if (calcStat <= 0) bRsltPre = bRsltCalc = false;
        if (calcStat <= 1) bRsltStr = false;
        if (calcStat <= 2) bRsltMat = false;
        if (calcStat < 2 || reStart == 1) bRsltRep = false;
        bRsltEx = run.bDoneEx;
        return;
    }
    bRsltPre = bRsltCalc = true;
    nModPre = nModCalc = 0;
    if (calcStat != 2 && calcStat != 3) {
        bRsltStr = run.bDoneStr;
        if (bRsltStr) nModStr = 0;
    }
    // A section program the user ended left bRsltMat as the results it
    // put back stand.
    if (calcStat != 3 && !run.bMatCancelled) {
        bRsltMat = run.bDoneMat;
        if (bRsltMat) nModMat = 0;
    }
    // The stop also put back every work file the ultimate-capacity results
    // were read from: those of the earlier run stand as they did.
    if (!run.bMatCancelled) {
        bRsltEx = run.bDoneEx;
        if (bRsltEx) nModEx = 0;
    }
    if (calcStat < 2 || reStart == 1) bRsltRep = false;
}

void RunCalc(TMainForm& f, int reStart, int calcStat) {
    if (f.State().bCalcRunning) return;
    // 1-3: the floors.
    if (JikuKaiNum[2] <= 0) {
        kv::ShowWarning(kNoStoreys);
        return;
    }
    if (!CheckKaiOrder()) return;
    for (int i = 0; i < JikuKaiNum[2] && i + 1 < kMaxAxis; ++i) {
        if (SpanLen[2][i + 1] < 0.1f) {
            kv::ShowWarning(JikuKaiName[kFloorNameBase + i] + kNoStoreyHeight);
            return;
        }
    }
    // 4: the stages read every floor from its file.
    if (f.Pages().ViewContents() == kPagePlan) {
        const TIOResult saved = f.SaveKai(-1);
        if (!saved.Ok()) {
            ReportFailure("RunCalc", saved);
            return;
        }
    }

    // 5-14: whatever way the run ends, the window is given back, drawn
    // again and the run object freed.
    f.Plan().bReDraw = false;
    TWindowSink sink(f);
    std::unique_ptr<TCalcRun> run = Factory() ? Factory()(sink) : NewTheCalcRun(sink);
    run->ReStart = reStart;
    run->CalcStat = calcStat;
    run->bDone = false;
    LockForRun(f, true);
    bool failed = false;
    try {
        f.ClearMessage();
        run->CalcControl();
    } catch (const std::exception& e) {
        failed = true;
        kv::DebugLine(QStringLiteral("RunCalc: %1").arg(QString::fromLocal8Bit(e.what())));
    } catch (...) {
        failed = true;
    }
    LockForRun(f, false);
    if (failed) {
        run->bFatalErr = true;
        f.Messages().Add(kCalcRunFailed, kImageFatal);
    }
    UpdateResultFlags(reStart, calcStat, *run);
    f.Plan().bReDraw = true;
    run.reset();
    ++nModify;
    RefreshAfterRun(f);
    f.Modes().SetStat();
    f.Modes().UpdateStatusBar();
}

namespace {
// The stored results in the section-calculation program, with the main
// form disabled while its list window is open.
bool ShowMatDetails() {
    TCalcMat mat;
    mat.EnableMainWindow = [](bool enabled) {
        if (MainForm) MainForm->setEnabled(enabled);
    };
    return mat.ShowMat();
}

std::function<bool()>& SectionDetails() {
    static std::function<bool()> show = ShowMatDetails;
    return show;
}
} // namespace

bool ShowSectionDetails() {
    return SectionDetails() ? SectionDetails()() : false;
}

void SetShowSectionDetails(std::function<bool()> show) {
    SectionDetails() = std::move(show);
}

int CountLeading(int n, const std::function<bool(int)>& filled) {
    int count = 0;
    while (count < n && filled(count + 1)) ++count;
    return count;
}

} // namespace kv6
