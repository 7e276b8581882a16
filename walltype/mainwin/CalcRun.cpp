// The run behind 計算実行 and 最初から計算: the checks of the building, the
// calculation with the window's controls disabled, the valid flags and
// change counters afterwards, and the view refreshed.
#include "common/gui/MatWait.h"
#include "platform/MessageBox.h"
#include "platform/Shell.h"
#include "walltype/calc/TheCalc.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/FloorDerive.h"
#include "walltype/core/UserSettings.h"
#include "walltype/core/WallHelpers.h"
#include "walltype/mainwin/CommandUnits.h"
#include "walltype/mainwin/EditModes.h"
#include "walltype/mainwin/MainForm.h"
#include "walltype/mainwin/ModeRslt.h"
#include "walltype/mainwin/PlanDrawing.h"
#include "walltype/mainwin/ViewPages.h"

#include <QAction>
#include <QCoreApplication>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBar>
#include <vector>

namespace kvw2 {

namespace {

// The run's progress lines go to the window's message list.
class TWindowSink : public kv::TCalcSink {
public:
    explicit TWindowSink(TMainForm& form) : fForm(form) {}
    void ShowMessage(const QString& Info, int nIndex) override { fForm.Messages().Add(Info, nIndex); }
    void ProcessEvents() override { QCoreApplication::processEvents(); }
    // The wait for the section program: a progress window whose 中止 ends it.
    void ShowStoppableWait(bool waiting, kv::TStoppableWait& wait) override { fWait.Show(waiting, wait, &fForm); }

private:
    TMainForm& fForm;
    kv::TMatWaitWindow fWait;
};

// The run's stages; the echo at its end is the report commands' echo.
class TWindowStages : public TCalcStages {
public:
    void MakeEcho() override { kvw2::MakeEcho(); }
};

// Disables the controls for the time of a run and enables them again, also
// when the run ends by an error.
class TDisabledDuringRun {
public:
    explicit TDisabledDuringRun(std::vector<QWidget*> widgets, std::vector<QAction*> actions)
        : fWidgets(std::move(widgets)), fActions(std::move(actions)) {
        for (QWidget* w : fWidgets) w->setEnabled(false);
        for (QAction* a : fActions) a->setEnabled(false);
    }
    ~TDisabledDuringRun() {
        for (QWidget* w : fWidgets) w->setEnabled(true);
        for (QAction* a : fActions) a->setEnabled(true);
    }
    TDisabledDuringRun(const TDisabledDuringRun&) = delete;
    TDisabledDuringRun& operator=(const TDisabledDuringRun&) = delete;

private:
    std::vector<QWidget*> fWidgets;
    std::vector<QAction*> fActions;
};

} // namespace

void ReCalc1Click(TMainForm& form) {
    RunCalc(form, 1, 0);
    bCalcFromStart = 1;
}

void RunCalc(TMainForm& form, int restart, int stage) {
    const int nf = JikuKaiNum[2];
    if (nf <= 0) {
        kv::ShowWarning(QStringLiteral("階数が0になっています"));
        return;
    }
    if (!CheckKaiOrder()) return;
    // Every storey below the top floor needs its height, checked from the
    // bottom; the top floor's own height is never used.
    int general = 0;
    for (int i = 0; i < nf && i < kMaxFloor; ++i) {
        if (SpanLen[static_cast<std::size_t>(kStoreyHeightBase + i)] < 0.1f) {
            kv::ShowWarning(JikuKaiName[static_cast<std::size_t>(kFloorNameBase + i)] +
                            QStringLiteral("階の階高が入力されていません"));
            return;
        }
        if (KaiKind[static_cast<std::size_t>(i)][kKaiKindFloor] == 1) ++general;
    }
    if (general > 5) {
        kv::ShowWarning(QStringLiteral("地上階数が5を超える建物は計算できません"));
        return;
    }
    if (form.Pages().ViewContents() == 0) form.DocumentSide().SaveKai(-1);

    form.Plan().bReDraw = false;
    TWindowSink sink(form);
    TWindowStages stages;
    TTheCalc calc(sink, form.Hooks().CalcStages ? *form.Hooks().CalcStages : stages);
    calc.ReStart = restart;
    calc.CalcStat = stage;
    calc.bDone = false;
    {
        std::vector<QWidget*> widgets;
        for (QWidget* w :
             {static_cast<QWidget*>(form.Widgets().PageControlView), form.Widgets().PageControl1,
              static_cast<QWidget*>(form.Widgets().PanelTool), static_cast<QWidget*>(form.Widgets().PanelBar),
              static_cast<QWidget*>(form.Widgets().PanelMode)})
            if (w) widgets.push_back(w);
        std::vector<QAction*> menus;
        QMenu* tool = form.findChild<QMenu*>(QStringLiteral("Tool1"));
        const auto menu = [&form](const char* name) { return form.Commands().Menu(QLatin1String(name)); };
        for (QMenu* m : {menu("File1"), menu("InpBld1"), menu("InpKai1"), menu("InpAxis1"), menu("InpMemb1"),
                         menu("Run1"), menu("Show1"), tool, menu("Help1")})
            if (m) menus.push_back(m->menuAction());
        TDisabledDuringRun disabled(std::move(widgets), std::move(menus));
        form.Messages().Clear();
        calc.CalcControl();
    }
    // A fatal error leaves the flags and counters of the last good run.
    if (!calc.bFatalErr) {
        bRsltPre = bRsltCalc = true;
        nModPre = nModCalc = 0;
        if (stage != 2 && stage != 3) bRsltStr = calc.bDoneStr;
        if (bRsltStr) nModStr = 0;
        // A section program the user ended left the section results as they were.
        if (stage != 3 && !calc.bMatCancelled) {
            bRsltMat = calc.bDoneMat;
            if (bRsltMat) nModMat = 0;
        }
    }
    form.Plan().bReDraw = true;
    if (form.Pages().ViewContents() == 1) {
        form.Pages().ShowFramePage();
    } else if (form.Pages().ViewContents() != 0) {
        form.Pages().ShowTextPage();
    } else {
        LoadFloor(nCurKai, 1);
        UpdateFloor();
        if (form.Modes().ViewMode() == 3 && form.Widgets().ModeRsltDlg) {
            form.Widgets().ModeRsltDlg->RadRslt[1]->setEnabled(true);
            form.Widgets().ModeRsltDlg->RadRslt[2]->setEnabled(bRsltStr);
            form.Widgets().ModeRsltDlg->RadRslt[3]->setEnabled(bRsltMat);
            form.Drawing().TheClear();
        }
        form.Drawing().ReDraw();
    }
    ++nModify;
}

} // namespace kvw2
