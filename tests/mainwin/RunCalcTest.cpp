// The calculation from the main window: where a run starts, what a run
// leaves in the flags and counters, the window locked meanwhile, the level
// box and the calculation-control dialog, the report check, the progress
// bar, and the sample building run through the stress analysis.
#include "mainwin/RunCalc.h"

#include "MainFormFixture.h"
#include "RunFixture.h"
#include "dialogs/BeamBar.h"
#include "dialogs/CalcOpt.h"
#include "dialogs/InpJoint.h"
#include "dialogs/SetViewOpt.h"
#include "mainwin/EditModes.h"
#include "mainwin/Forms.h"
#include "mainwin/ModeRslt.h"
#include "section/CalcMat.h"
#include "common/CalcRun.h"
#include "model/CalcShared.h"
#include "model/CheckMessages.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/JointTables.h"
#include "model/MatResultRecords.h"
#include "model/SettingsGlobals.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "model/WorkRecords.h"
#include "platform/BinaryFile.h"
#include "platform/MessageBox.h"
#include "platform/RecordingCanvas.h"
#include "support/Fixture.h"
#include "support/TestEnv.h"
#include "ultimate/ExResults.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <set>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <stdexcept>

using kvtest::MainFormTest;
using namespace kv6;

namespace {

// A run that records how it was set up and what the window looked like
// while it ran, then ends with the flags it is given.
struct TRunScript {
    int Runs = 0;
    int ReStart = -1;
    int CalcStat = -1;
    int LevelAtRun = -1;
    bool LockedDuringRun = false;
    bool RefusedDuringRun = false;
    bool Throw = false;
    bool DoneStr = false, DoneMat = false, DoneEx = false, Fatal = false, MatCancelled = false;
};

class TFakeRun final : public TCalcRun {
public:
    TFakeRun(TRunScript& script, TMainForm& form) : FScript(script), FForm(form) {}
    void CalcControl() override {
        ++FScript.Runs;
        FScript.ReStart = ReStart;
        FScript.CalcStat = CalcStat;
        FScript.LevelAtRun = nCalcOpt;
        FScript.LockedDuringRun =
            !kvtest::Of(FForm).File1()->isEnabled() && !kvtest::Of(FForm).Help1()->isEnabled() &&
            !kvtest::Of(FForm).PanelTool()->isEnabled() && !kvtest::Of(FForm).PanelBar()->isEnabled() &&
            !kvtest::Of(FForm).PageControl1()->isEnabled() &&
            !kvtest::Of(FForm).PageControlView()->isEnabled() && !kvtest::Of(FForm).bReDraw();
        // Neither closing the window nor a plan key reaches the model.
        FScript.RefusedDuringRun = !FForm.FormCloseQuery() && FForm.Editing().KeyDown(Qt::Key_Delete, {});
        if (FScript.Throw) throw std::runtime_error("broken run");
        bDoneStr = FScript.DoneStr;
        bDoneMat = FScript.DoneMat;
        bDoneEx = FScript.DoneEx;
        bFatalErr = FScript.Fatal;
        bMatCancelled = FScript.MatCancelled;
    }

private:
    TRunScript& FScript;
    TMainForm& FForm;
};

class RunCalcTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        auto& f = StartWithForms();
        kvtest::BuildRegularBuilding({6000, 6000}, {5000}, {0, 3500, 3500});
        SetCalcRunFactory([this, &f](TCalcSink&) { return std::make_unique<TFakeRun>(script, f); });
        // A complete level-4 run before each case.
        bRsltPre = bRsltCalc = bRsltStr = bRsltMat = bRsltEx = bRsltRep = bRsltEng = true;
        nModPre = nModCalc = nModStr = nModMat = nModEx = 0;
        nCalcOpt = 4;
        GlobalOpt[kOptPeriod] = 0;
        GlobalOpt[kOptDriftMethod] = 0;
        TouchW10();
    }
    void TearDown() override {
        SetCalcRunFactory({});
        MainFormTest::TearDown();
    }
    static void TouchW10() {
        QFile w10(WorkFileName(10));
        ASSERT_TRUE(w10.open(QIODevice::WriteOnly));
    }
    TRunScript script;
    kv::TBoxAnswerer boxes;
};

TEST_F(RunCalcTest, RestartRule) {
    struct TCase {
        const char* name;
        std::function<void()> prepare;
        std::vector<kv::TBoxAnswer> answers;
        bool runs;
        int reStart, stage;
    };
    const std::vector<TCase> cases = {
        {"complete run, No", [] {}, {kv::TBoxAnswer::No}, false, -1, -1},
        {"complete run, Yes", [] {}, {kv::TBoxAnswer::Yes}, true, 1, 0},
        {"only ultimate stale", [] { nModEx = 1; }, {}, true, 0, 3},
        {"section stale", [] { bRsltMat = false; }, {}, true, 0, 2},
        {"level 3, stress stale",
         [] {
             nCalcOpt = 3;
             nModStr = 1;
         },
         {},
         true,
         0,
         1},
        {"level 1, stress current", [] { nCalcOpt = 1; }, {kv::TBoxAnswer::Yes}, true, 1, 0},
        {"level 2, stress stale",
         [] {
             nCalcOpt = 2;
             bRsltStr = false;
         },
         {},
         true,
         0,
         1},
        {"eigen period, stress edited",
         [] {
             GlobalOpt[kOptPeriod] = 2;
             nModStr = 1;
         },
         {},
         true,
         0,
         0},
        {"loads stale", [] { nModCalc = 2; }, {}, true, 0, 0},
        {"W10 deleted",
         [] {
             QFile::remove(WorkFileName(10));
             nModEx = 1;
         },
         {},
         true,
         0,
         0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        bRsltPre = bRsltCalc = bRsltStr = bRsltMat = bRsltEx = true;
        nModPre = nModCalc = nModStr = nModMat = nModEx = 0;
        nCalcOpt = 4;
        GlobalOpt[kOptPeriod] = 0;
        TouchW10();
        c.prepare();
        script = TRunScript{};
        nReCalcMark = 1;
        boxes.Clear();
        boxes.Script(c.answers);
        ASSERT_TRUE(F().Commands().Run("Calc1"));
        EXPECT_EQ(script.Runs, c.runs ? 1 : 0);
        EXPECT_EQ(boxes.Boxes().size(), c.answers.size());
        if (!c.answers.empty()) {
            EXPECT_EQ(boxes.LastText(), kCalcAgainQuestion);
        }
        if (c.runs) {
            EXPECT_EQ(script.ReStart, c.reStart);
            EXPECT_EQ(script.CalcStat, c.stage);
            EXPECT_EQ(nReCalcMark, 0);
        } else {
            EXPECT_EQ(nReCalcMark, 1);
        }
    }
    script = TRunScript{};
    ASSERT_TRUE(F().Commands().Run("ReCalc1"));
    EXPECT_EQ(script.ReStart, 1);
    EXPECT_EQ(script.CalcStat, 0);
    EXPECT_EQ(nReCalcMark, 1);
}

TEST_F(RunCalcTest, FlagsAfterRun) {
    struct TCase {
        const char* name;
        int reStart, stage;
        bool doneStr, doneMat, doneEx, fatal;
        bool str, mat, ex, rep, pre;
        int32_t modStr, modMat;
    };
    // Before each run: every flag set, nModStr 2, nModMat 3, nModEx 4.
    const std::vector<TCase> cases = {
        {"restart at 2 keeps the stress", 0, 2, false, true, false, false, true, true, false, true, true, 2,
         0},
        {"restart at 3 keeps stress and section", 0, 3, false, false, true, false, true, true, true, true,
         true, 2, 3},
        {"stage 1 clears the diagnosis summary", 0, 1, true, false, false, false, true, false, false, false,
         true, 0, 3},
        {"run from the start", 1, 0, true, true, true, false, true, true, true, false, true, 0, 0},
        {"fatal stop from stage 1", 0, 1, false, false, false, true, false, false, false, false, true, 2, 3},
        {"fatal stop from stage 0", 1, 0, false, false, false, true, false, false, false, false, false, 2, 3},
        {"fatal stop from stage 3", 0, 3, false, false, false, true, true, true, false, true, true, 2, 3},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        bRsltPre = bRsltCalc = bRsltStr = bRsltMat = bRsltEx = bRsltRep = bRsltEng = true;
        nModPre = 1;
        nModStr = 2;
        nModMat = 3;
        nModEx = 4;
        const int32_t modify = nModify;
        script = TRunScript{};
        script.DoneStr = c.doneStr;
        script.DoneMat = c.doneMat;
        script.DoneEx = c.doneEx;
        script.Fatal = c.fatal;
        RunCalc(F(), c.reStart, c.stage);
        ASSERT_EQ(script.Runs, 1);
        EXPECT_TRUE(script.LockedDuringRun);
        EXPECT_EQ(bRsltStr, c.str);
        EXPECT_EQ(bRsltMat, c.mat);
        EXPECT_EQ(bRsltEx, c.ex);
        EXPECT_EQ(bRsltRep, c.rep);
        EXPECT_EQ(bRsltPre, c.pre);
        EXPECT_FALSE(bRsltEng);
        EXPECT_EQ(nModStr, c.modStr);
        EXPECT_EQ(nModMat, c.modMat);
        EXPECT_EQ(nModPre, c.fatal ? 1 : 0);
        EXPECT_EQ(nModify, modify + 1);
        EXPECT_TRUE(kvtest::Of(F()).File1()->isEnabled());
        EXPECT_TRUE(kvtest::Of(F()).bReDraw());
    }
}

TEST_F(RunCalcTest, BrokenRunGivesTheWindowBack) {
    script.Throw = true;
    F().Messages().Add(QStringLiteral("old line"), 0);
    const int32_t modify = nModify;
    RunCalc(F(), 0, 1);
    EXPECT_TRUE(script.LockedDuringRun);
    EXPECT_TRUE(script.RefusedDuringRun);
    EXPECT_TRUE(kvtest::Of(F()).PageControlView()->isEnabled());
    for (QWidget* w : {static_cast<QWidget*>(kvtest::Of(F()).PanelTool()),
                       static_cast<QWidget*>(kvtest::Of(F()).PanelBar()), kvtest::Of(F()).PageControl1()})
        EXPECT_TRUE(w->isEnabled());
    for (QMenu* m : {kvtest::Of(F()).File1(), kvtest::Of(F()).InpBld1(), kvtest::Of(F()).Run1(),
                     kvtest::Of(F()).Help1()})
        EXPECT_TRUE(m->menuAction()->isEnabled());
    EXPECT_TRUE(kvtest::Of(F()).bReDraw());
    EXPECT_FALSE(kvtest::Of(F()).bCalcRunning());
    EXPECT_EQ(nModify, modify + 1);
    // A fatal stop of the stress stage: its results and the section's go.
    EXPECT_FALSE(bRsltStr);
    EXPECT_FALSE(bRsltMat);
    EXPECT_TRUE(bRsltCalc);
    // The list was emptied for the run; the failure is its first line.
    ASSERT_GE(kvtest::Of(F()).LvMessage()->topLevelItemCount(), 1);
    EXPECT_EQ(kvtest::Of(F()).LvMessage()->topLevelItem(0)->text(0).trimmed(), kCalcRunFailed);
    // The window takes the next command again.
    script.Throw = false;
    ASSERT_TRUE(F().Commands().Run("ReCalc1"));
    EXPECT_EQ(script.Runs, 2);
    kvtest::Of(F()).SBReCalc()->click();
    EXPECT_EQ(script.Runs, 3);
}

TEST_F(RunCalcTest, FloorsRefusedBeforeAnything) {
    const int32_t modify = nModify;
    SpanLen[2][1] = 0.0f; // floor Z1 has no storey height
    RunCalc(F(), 0, 0);
    EXPECT_EQ(boxes.LastText(), JikuKaiName[kFloorNameBase] + kNoStoreyHeight);
    SpanLen[2][1] = 3500.0f;
    SpanLen[2][JikuKaiNum[2] + 1] = 0.0f; // the top floor has no storey above it
    boxes.Clear();
    RunCalc(F(), 0, 0);
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
    EXPECT_EQ(script.Runs, 1);

    const int floors = JikuKaiNum[2];
    JikuKaiNum[2] = 0;
    RunCalc(F(), 0, 0);
    EXPECT_EQ(boxes.LastText(), kNoStoreys);
    JikuKaiNum[2] = floors;
    EXPECT_EQ(script.Runs, 1);
    EXPECT_EQ(nModify, modify + 1);
}

TEST_F(RunCalcTest, LevelBoxAndControlDialog) {
    kvtest::Of(F()).CboCalcOpt()->setCurrentIndex(2);
    F().CboCalcOptClick();
    EXPECT_EQ(nCalcOpt, 3);
    kvtest::Of(F()).CboCalcOpt()->setCurrentIndex(1);
    F().CboCalcOptClick();
    EXPECT_EQ(nCalcOpt, 1);

    // Only the merge switch toggled, closed with "完了".
    bMergeMsg = false;
    bMakeEcho = false;
    GlobalOpt[kOptRouteX] = GlobalOpt[kOptRouteY] = 0;
    std::function<void(TCalcOptDlg&)> press;
    kvtest::Of(F()).ExecFloorDialog() = [&press](QWidget& w) {
        auto& d = dynamic_cast<TCalcOptDlg&>(w);
        press(d);
        return d.result();
    };
    int32_t calc = nModCalc, modify = nModify;
    press = [](TCalcOptDlg& d) {
        d.ChkErrMsg->setChecked(true);
        d.OKBtn->click();
    };
    ASSERT_TRUE(F().Commands().Run("CalcOpt1"));
    EXPECT_TRUE(bMergeMsg);
    EXPECT_EQ(nModCalc, calc + 1);
    EXPECT_EQ(nModify, modify + 1);
    EXPECT_EQ(nCalcOpt, 1);
    EXPECT_EQ(script.Runs, 0);

    // Level 3 without a route: refused, level and echo switch unchanged.
    press = [](TCalcOptDlg& d) {
        d.RadOpt3->setChecked(true);
        d.ChkMakeEcho->setChecked(true);
        d.OKBtn->click();
    };
    ASSERT_TRUE(F().Commands().Run("CalcOpt1"));
    EXPECT_EQ(boxes.LastText(), kNoRouteForSection);
    EXPECT_EQ(nCalcOpt, 1);
    EXPECT_FALSE(bMakeEcho);

    // Level 4 is accepted without a route; "計算実行" stores it, then runs.
    nModEx = 1;
    press = [](TCalcOptDlg& d) {
        d.RadOpt4->setChecked(true);
        d.BtnCalc->click();
    };
    ASSERT_TRUE(F().Commands().Run("CalcOpt1"));
    EXPECT_EQ(nCalcOpt, 4);
    EXPECT_EQ(kvtest::Of(F()).CboCalcOpt()->currentIndex(), 3);
    ASSERT_EQ(script.Runs, 1);
    EXPECT_EQ(script.LevelAtRun, 4);
    EXPECT_EQ(script.CalcStat, 0); // the merge change made the loads stale

    // Cancel changes nothing.
    press = [](TCalcOptDlg& d) {
        d.RadOpt0->setChecked(true);
        d.ChkErrMsg->setChecked(false);
        d.CancelBtn->click();
    };
    ASSERT_TRUE(F().Commands().Run("CalcOpt1"));
    EXPECT_EQ(nCalcOpt, 4);
    EXPECT_TRUE(bMergeMsg);
}

TEST_F(RunCalcTest, ProgressBarBlocks) {
    kv::TRecordingCanvas cv(200, 25);
    F().Progress().SetCanvas(&cv);
    F().Progress().Show(0);
    EXPECT_EQ(kvtest::Of(F()).StatusPanel0()->maximumWidth(), 150);
    const auto lefts = [&cv] {
        std::vector<int> x;
        for (const kv::TDrawRecord& r : cv.RecordsOf(kv::TDrawOp::FillRect)) {
            EXPECT_EQ(r.Points[0].y(), 7);
            EXPECT_EQ(r.Points[1].y(), 20);
            EXPECT_EQ(r.Points[1].x() - r.Points[0].x(), 10);
            EXPECT_EQ(r.Brush.Color, kProgressBlock);
            x.push_back(r.Points[0].x());
        }
        cv.Clear();
        return x;
    };
    F().Progress().Show(100);
    EXPECT_EQ(lefts(), (std::vector<int>{3, 15, 27, 39, 51, 63, 75, 87, 99, 111, 123, 135}));
    F().Progress().Show(50); // w = 72
    EXPECT_EQ(lefts(), (std::vector<int>{3, 15, 27, 39, 51, 63}));
    F().Progress().Show(1); // w = 1: no block starts at or before it
    EXPECT_TRUE(lefts().empty());

    F().Progress().Show(-1);
    const auto fills = cv.RecordsOf(kv::TDrawOp::FillRect);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].Brush.Color, kProgressBack);
    EXPECT_EQ(fills[0].Points[0], QPoint(3, 7));
    EXPECT_EQ(fills[0].Points[1], QPoint(147, 20));
    EXPECT_EQ(kvtest::Of(F()).StatusPanel0()->maximumWidth(), 0);
    F().Progress().SetCanvas(nullptr);
    // On the panel's own picture as well.
    F().Progress().Show(0);
    F().Progress().Show(60);
    EXPECT_FALSE(kvtest::Of(F()).StatusPanel0()->pixmap().isNull());
    F().Progress().Show(-1);
    EXPECT_EQ(kvtest::Of(F()).StatusPanel0()->maximumWidth(), 0);
}

TEST_F(RunCalcTest, ReportCheck) {
    bPrnStandard = false;
    PrnItems.fill(0);
    EXPECT_FALSE(kv6::CheckPrnJob());
    EXPECT_EQ(boxes.LastText(), QStringLiteral("印刷項目を指定してください"));

    PrnItems[5] = 1;
    nModPre = 1;
    EXPECT_FALSE(kv6::CheckPrnJob());
    EXPECT_EQ(boxes.LastText(), QStringLiteral("データが変更されています。「フレーム表示」を行ってください"));
    nModPre = 0;
    bRsltPre = false;
    EXPECT_FALSE(kv6::CheckPrnJob());
    EXPECT_EQ(boxes.LastText(), QStringLiteral("「フレーム表示」を行ってください"));
    bRsltPre = true;
    boxes.Clear();
    EXPECT_TRUE(kv6::CheckPrnJob());
    EXPECT_TRUE(boxes.Boxes().empty());

    PrnItems[20] = 1;
    nModCalc = 1;
    EXPECT_FALSE(kv6::CheckPrnJob());
    EXPECT_EQ(boxes.LastText(), QStringLiteral("データが変更されています。「計算」を実行してください"));
    bRsltCalc = false;
    EXPECT_FALSE(kv6::CheckPrnJob());
    EXPECT_EQ(boxes.LastText(), QStringLiteral("「計算」を実行してください"));

    // The standardized report needs current stress and section results,
    // and the ultimate capacity for route 3.
    bPrnStandard = true;
    bRsltCalc = true;
    nModCalc = 0;
    nModEx = 1;
    GlobalOpt[kOptRouteX] = 6;
    EXPECT_FALSE(kv6::CheckPrnJob());
    EXPECT_TRUE(boxes.LastText().endsWith(QStringLiteral("「標準化された構造計算書」の出力は行えません")));
    GlobalOpt[kOptRouteX] = 1;
    EXPECT_TRUE(kv6::CheckPrnJob());
    GlobalOpt[kOptRouteX] = 6;
    nModEx = 0;
    AddCond[kAddDirs] = 0;
    AddCond[kAddSignsX] = 2;
    AddCond[kAddSignsY] = 3;
    WriteExRslt(); // the saved results that the ultimate chapter reads back
    EXPECT_TRUE(kv6::CheckPrnJob());
    EXPECT_EQ(nLoadX, 1);
    EXPECT_EQ(nLoadY, 2);
}

// 中止 in the wait for the section program puts the section results and
// every work file back as they were: the ultimate-capacity results of the
// earlier run stand with them, as do their change counts.
TEST_F(RunCalcTest, StoppedSectionStageKeepsTheEarlierUltimateResults) {
    for (bool earlier : {true, false}) {
        SCOPED_TRACE(earlier);
        bRsltPre = bRsltCalc = bRsltStr = bRsltMat = bRsltRep = true;
        bRsltEx = earlier;
        nModEx = 4;
        script = TRunScript{};
        script.DoneStr = true;
        script.MatCancelled = true;
        RunCalc(F(), 0, 1);
        ASSERT_EQ(script.Runs, 1);
        EXPECT_TRUE(bRsltStr);
        EXPECT_TRUE(bRsltMat);
        EXPECT_EQ(bRsltEx, earlier);
        EXPECT_EQ(nModEx, 4);
    }
    // A run whose section stage ended by itself takes its own outcome.
    bRsltEx = true;
    script = TRunScript{};
    script.DoneStr = script.DoneMat = true;
    RunCalc(F(), 0, 1);
    EXPECT_FALSE(bRsltEx);
}

TEST_F(RunCalcTest, ViewOptionsMargin) {
    struct TCase {
        QString text;
        int32_t margin;
    };
    const std::vector<TCase> cases = {{"30", 50}, {"", 50}, {"80.95", 81}, {"-5", 70}, {"abc", 70},
                                     // No upper limit but what keeps the plan's sums whole.
                                     {"5000", 5000}, {"999999", 100000}};
    QString typed;
    kvtest::Of(F()).ExecFloorDialog() = [&typed](QWidget& w) {
        auto& d = dynamic_cast<TSetViewOptDlg&>(w);
        d.EditMargin->setText(typed);
        d.OKBtnClick();
        return d.result();
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        kvtest::Of(F()).ViewMarginX() = 70;
        typed = c.text;
        ASSERT_TRUE(F().Commands().Run("ViewOpt1"));
        EXPECT_EQ(kvtest::Of(F()).ViewMarginX(), c.margin);
    }
}

TEST_F(RunCalcTest, ListCountsAndBulkBars) {
    for (auto& e : WallList1) e.fill(0);
    for (int i : {1, 2, 4}) WallList1[i][0] = 1;
    for (auto& e : WallList2) e.fill(0);
    RecountWallLists();
    EXPECT_EQ(nWallList1, 2);
    EXPECT_EQ(nWallList2, 0);
    for (auto& b : BraceList) b.Data.fill(0);
    for (int i = 1; i <= 20; ++i) BraceList[i].Data[0] = 1;
    RecountBraceList();
    EXPECT_EQ(nBraceList, 20);

    // Steel girders only: refused, floor 0 loaded again (the walk ends on
    // the roof, which has no columns).
    for (int k = 0; k <= JikuKaiNum[2]; ++k) {
        LoadFloor(k, 1);
        for (auto& row : BeamList) row[0] = 1;
        kvtest::SaveFloor(k);
    }
    LoadFloor(0, 1);
    const int column = NodeInfo[0][0][kNodeColumn];
    ASSERT_GE(column, 0);
    ASSERT_TRUE(F().Commands().Run("BeamBar1"));
    EXPECT_EQ(boxes.LastText(), QStringLiteral("RC･SRC大梁が一つもありません"));
    EXPECT_EQ(NodeInfo[0][0][kNodeColumn], column);
    std::array<int16_t, 51> kaiNum{};
    for (int k = 0; k <= JikuKaiNum[2]; ++k) {
        LoadFloor(k, 1);
        for (auto& row : ColumnList) row[0] = 0;
        kvtest::SaveFloor(k);
    }
    EXPECT_EQ(CountBarSections(true, kaiNum), 2); // one RC section on each of floors 0 and 1
    EXPECT_EQ(kaiNum[0], 1);
    EXPECT_EQ(kaiNum[2], 0);
}

// The bulk bar grid from the menu: closing it untyped changes nothing; a
// typed bar reaches every floor and marks the document and the section
// design as changed, and the current floor is loaded again.
TEST_F(RunCalcTest, BulkBarsThroughTheGrid) {
    LoadFloor(1, 1);
    nCurKai = 1;
    BeamList[0][30] = 71; // marks floor 1's tables
    kvtest::SaveFloor(1);
    LoadFloor(1, 1);
    QByteArray typed;
    int shown = 0;
    kvtest::Of(F()).ExecFloorDialog() = [&](QWidget& w) {
        auto& d = dynamic_cast<TBeamBarDlg&>(w);
        ++shown;
        EXPECT_EQ(d.DataNum, 3);
        EXPECT_EQ(d.CurKai, 1);
        d.FormActivate();
        for (int row : {1, 4, 7}) d.Form.SetCell(row, 3, QString::fromLatin1(typed));
        for (char c : typed) d.Form.KeyPress(1, 3, QLatin1Char(c));
        d.OKBtnClick();
        return d.result();
    };
    nModify = 0;
    typed = "";
    ASSERT_TRUE(F().Commands().Run("BeamBar1"));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(nModify, 0);
    EXPECT_EQ(nModMat, 0);
    typed = "6/2";
    ASSERT_TRUE(F().Commands().Run("BeamBar1"));
    EXPECT_EQ(nModify, 1);
    EXPECT_EQ(nModMat, 1);
    EXPECT_EQ(BeamList[0][30], 71);
    for (int k = 0; k <= JikuKaiNum[2]; ++k) {
        LoadFloor(k, 1);
        EXPECT_EQ(BeamList[0][9], 602) << k;
    }
}

// The splice tables are written back and the section design marked stale
// only after a change; the document itself stays unchanged.
TEST_F(RunCalcTest, JointsSavedRaiseOnlyTheSectionDesign) {
    struct TRestore {
        QString Dir = strProgDir;
        ~TRestore() { strProgDir = Dir; }
    } restore;
    strProgDir = QDir(kvtest::TempRoot()).filePath(QStringLiteral("joints/"));
    QDir(strProgDir).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(strProgDir));
    bool add = false;
    kvtest::Of(F()).ExecFloorDialog() = [&add](QWidget& w) {
        auto& d = dynamic_cast<TInpJointDlg&>(w);
        EXPECT_EQ(d.Modified, 0);
        d.Form.EditJoint = [](int, TJointRecord& rec, bool) {
            rec[0] = 3000;
            return true;
        };
        if (add) {
            EXPECT_TRUE(d.Form.Add(1));
        }
        return 1;
    };
    nModify = 0;
    ASSERT_TRUE(F().Commands().Run("DefJoint1"));
    EXPECT_EQ(nModMat, 0);
    EXPECT_FALSE(QFile::exists(JointTablePath(kJoint490File)));
    add = true;
    ASSERT_TRUE(F().Commands().Run("DefJoint1"));
    EXPECT_EQ(nModMat, 1);
    EXPECT_EQ(nModify, 0);
    nJoint490 = 0;
    ReadJointTables();
    ASSERT_EQ(nJoint490, 1);
    EXPECT_EQ(Joint490[0][0], 3000);
    EXPECT_EQ(nJoint400, 0);

    // With one grade's file missing the other's records are still edited
    // and written back, not emptied.
    ASSERT_TRUE(QFile::remove(JointTablePath(kJoint400File)));
    ASSERT_TRUE(F().Commands().Run("DefJoint1"));
    ReadJointTables();
    EXPECT_EQ(nJoint490, 2);
}

TEST_F(RunCalcTest, MessageListPopup) {
    F().Messages().Add(QStringLiteral("line one"), 0);
    F().Messages().Add(QStringLiteral("line two"), 2);
    kv::TRecordingCanvas paper(1000, 1000);
    int ended = 0;
    kvtest::Of(F()).BeginMessagePrint() = [&paper] { return &paper; };
    kvtest::Of(F()).EndMessagePrint() = [&ended] { ++ended; };
    kvtest::Of(F()).MsgPrint1()->trigger();
    const auto texts = paper.RecordsOf(kv::TDrawOp::Text);
    ASSERT_EQ(texts.size(), 2u);
    const int h = paper.TextHeight(QStringLiteral("0"));
    EXPECT_EQ(texts[1].Points[0], QPoint(0, h));
    EXPECT_EQ(texts[1].Text.trimmed(), QStringLiteral("line two"));
    EXPECT_EQ(ended, 1);
    kvtest::Of(F()).LvMessage()->setCurrentItem(nullptr);
    F().Messages().EnableTopicItem();
    EXPECT_FALSE(kvtest::Of(F()).MsgView1()->isEnabled());
    F().Messages().ClearItem();
    EXPECT_EQ(kvtest::Of(F()).LvMessage()->topLevelItemCount(), 0);
    // An empty list starts no print job.
    kvtest::Of(F()).MsgPrint1()->trigger();
    EXPECT_EQ(ended, 1);
}

// The sample building through the load and stress stages from F5.
TEST_F(MainFormTest, SampleRunsToStressFromF5) {
    kv::TBoxAnswerer boxes;
    auto& f = Start();
    kvtest::ShowWithForms(f);
    const QString path = kvtest::SamplePath();
    kvtest::OpenThroughMenu(f, path);
    ASSERT_EQ(kvtest::Of(f).CurPath(), path) << boxes.LastText().toStdString();
    kvtest::ChooseCalc(f, 1); // "応力計算まで"
    ASSERT_EQ(nCalcOpt, 1);
    ASSERT_TRUE(f.Commands().Run("Calc1"));
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
    EXPECT_TRUE(bRsltStr);
    EXPECT_TRUE(bRsltCalc);
    EXPECT_EQ(nModPre + nModCalc + nModStr, 0);
    EXPECT_FALSE(kvtest::Of(f).bCalcRunning());

    // Girder moments of the long-term and seismic cases in W2.
    int loaded = 0;
    kv::TBinaryFile w2(kv::TIOCheck::Raise);
    w2.OpenRead(WorkFileName(kBeamWorkFile));
    for (int r = 1; r <= nW2Num; ++r) {
        TBeamWorkRec g;
        w2.Seek(int64_t(r - 1) * TBeamWorkRec::kBytes);
        g.Read(w2);
        if (std::abs(g.Rslt[17]) + std::abs(g.Rslt[19]) > 0.01f && std::abs(g.Rslt[26]) > 0.01f) ++loaded;
    }
    w2.Close();
    EXPECT_GT(loaded, nW2Num / 2);
    const QStringList lines = kvtest::MessageLines(f);
    EXPECT_TRUE(lines.join('\n').contains(QStringLiteral("ユーザー指定により断面計算は行いません。")))
        << lines.join('\n').toStdString();

    // Result mode: the stress group is offered and the axial forces drawn.
    kv::TRecordingCanvas view(2000, 2000);
    f.Drawing().SetViewCanvas(&view);
    kvtest::Of(f).ViewMode() = kModeResult;
    f.Modes().ChangeMode();
    ASSERT_TRUE(ModeRsltDlg);
    EXPECT_TRUE(ModeRsltDlg->RadRslt2->isEnabled());
    EXPECT_FALSE(ModeRsltDlg->RadRslt3->isEnabled());
    kvtest::Of(f).RsltView() = kRsltAxialForce;
    view.Clear();
    f.Modes().TheClear();
    f.Drawing().ReDraw();
    int numbers = 0;
    for (const QString& t : view.Texts()) {
        bool ok = false;
        if (t.trimmed().toDouble(&ok) != 0.0 && ok) ++numbers;
    }
    EXPECT_GT(numbers, 0);
    f.Drawing().SetViewCanvas(nullptr);
    FreeForms();
}

// Every RC wall record holds r and the shears where the wall page reads
// them: r = min(r1, r2, r3) at S2[3], ps a ratio at S2[6], Q1 and Qw at
// S2[7], S2[8], the columns' Qc at S2[11], S2[12] and Q2 = Qw + ΣQc at
// S2[14] (a shared column counts half), Qa = max(Q1, Q2) at S2[15], r.Qa
// = r x Qa at S2[16] and Qd = n x Q at S2[17], the shears in units of 10
// kN against S1[10] in kN.  Returns the smallest r1.
float ExpectWallRecordsInLayout() {
    const int n = DesignOptA[kDesRCWallRecords];
    float r1 = 2.0f;
    kv::TBinaryFile w15(kv::TIOCheck::Raise);
    w15.OpenRead(WorkFileName(15));
    for (int i = 0; i < n; ++i) {
        w15.Seek(int64_t(i) * TMatWallRCRec::kBytes);
        TMatWallRCRec w;
        w.Read(w15);
        EXPECT_GT(w.S1[0], 0.0f) << i;
        EXPECT_GT(w.S2[3], 0.0f) << i;
        EXPECT_LE(w.S2[3], 1.0f) << i;
        EXPECT_NEAR(w.S2[3], std::min({w.S2[0], w.S2[1], w.S2[2]}), 1e-3) << i;
        EXPECT_GT(w.S2[6], 0.0f) << i;
        EXPECT_LT(w.S2[6], 0.05f) << i;
        EXPECT_GT(w.S2[14], 0.0f) << i;
        const float half0 = w.H[19] != 0 ? 0.5f : 1.0f, half1 = w.H[20] != 0 ? 0.5f : 1.0f;
        EXPECT_NEAR(w.S2[14], w.S2[8] + half0 * w.S2[11] + half1 * w.S2[12], 1e-3 * w.S2[14]) << i;
        EXPECT_NEAR(w.S2[15], std::max(w.S2[7], w.S2[14]), 1e-3 * w.S2[15]) << i;
        EXPECT_GT(w.S2[16], 0.0f) << i;
        EXPECT_NEAR(w.S2[16], w.S2[3] * w.S2[15], 2e-3 * w.S2[15]) << i;
        EXPECT_NEAR(10.0f * w.S2[17], w.S1[11] * w.S1[10], 1e-3 * std::max(1.0f, w.S1[11] * w.S1[10])) << i;
        r1 = std::min(r1, w.S2[0]);
    }
    return r1;
}

// The sample building through the whole section design from F5: every
// member kind is handed to the section-calculation program, the stage
// succeeds, each result file holds one record per exported block, and the
// check messages are the records' positive flags one to one.
TEST_F(MainFormTest, SampleRunsTheWholeSectionDesignFromF5) {
    kv::TBoxAnswerer boxes;
    const kvtest::TEnvSetting bin("KV_BIN_DIR", (QCoreApplication::applicationDirPath() + "/../bin").toUtf8());
    auto& f = Start();
    kvtest::ShowWithForms(f);
    const QString path = kvtest::SamplePath();
    kvtest::OpenThroughMenu(f, path);
    ASSERT_EQ(kvtest::Of(f).CurPath(), path) << boxes.LastText().toStdString();
    kvtest::ChooseCalc(f, 2); // "断面計算まで"
    ASSERT_EQ(nCalcOpt, 3);
    bMergeMsg = false;
    f.Commands().Run("Calc1");
    const QStringList lines = kvtest::MessageLines(f);
    const QString all = lines.join('\n');
    for (const char* line : {"大梁の断面計算を行っています。", "柱の断面計算を行っています。",
                             "耐震壁の断面計算を行っています。", "ブレースの断面計算を行っています。",
                             "柱梁接合部の断面計算を行っています。"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(line))) << line << "\n" << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("致命的エラー"))) << all.toStdString();
    EXPECT_TRUE(all.contains(kv::kCalcEndMessages)) << all.toStdString();
    EXPECT_TRUE(bRsltStr && bRsltMat) << all.toStdString();

    // One record per block of every kind; the sample keeps every member.
    ASSERT_EQ(MatOpt[kMatDetailAll], 1);
    struct TKind {
        int File, Size, Count, Base;
    };
    const std::vector<TKind> kinds = {
        {11, 640, DesignOptA[kDesRCBeamRecords], 521},  {13, 958, DesignOptA[kDesRCColumnRecords], 541},
        {15, 436, DesignOptA[kDesRCWallRecords], 592},  {81, 474, nWallOpen, 741},
        {16, 142, DesignOptA[kDesBraceRecords], 596},   {66, 380, DesignOptA[kDesJointRecords], 721},
    };
    std::multiset<std::array<int, 5>> flagged;
    // The sample's four walls have a door each: four opening blocks in W81.
    EXPECT_EQ(nWallOpen, 4);
    EXPECT_EQ(QFileInfo(WorkFileName(81)).size(), int64_t(nWallOpen) * 474);
    for (const TKind& k : kinds) {
        if (k.File == 81) continue;
        EXPECT_GT(k.Count, 0) << "W" << k.File;
        ASSERT_EQ(QFileInfo(WorkFileName(k.File)).size(), int64_t(k.Count) * k.Size) << "W" << k.File;
        kv::TBinaryFile w(kv::TIOCheck::Raise);
        w.OpenRead(WorkFileName(k.File));
        for (int r = 0; r < k.Count; ++r) {
            w.Seek(int64_t(r) * k.Size);
            TMatHead head;
            head.Read(w);
            for (int j = 0; j < 10; ++j)
                if (head.Flag[static_cast<std::size_t>(j)] > 0)
                    flagged.insert({k.Base + j, head.Key.Item[1], head.Key.Item[2], head.Key.Item[3], head.Key.Item[4]});
        }
    }
    // The summaries: a row per member (W57 holds the RC wall rows only).
    EXPECT_EQ(QFileInfo(WorkFileName(kW57WallKentei)).size(), int64_t(DesignOptA[kDesRCWallRecords]) * 20);
    EXPECT_GE(QFileInfo(WorkFileName(kW56ColKentei)).size(), int64_t(DesignOptA[kDesRCColumnRecords]) * 70);
    EXPECT_TRUE(QFile::exists(WorkFileName(kW55BeamKentei)));
    EXPECT_TRUE(QFile::exists(WorkFileName(kW58BraceKentei)));
    // The flag messages of these kinds, one per positive flag.
    ASSERT_LT(nMsg, MaxCheckMessages);
    std::multiset<std::array<int, 5>> listed;
    for (int i = 1; i <= nMsg; ++i) {
        const auto& m = MsgList[static_cast<std::size_t>(i)];
        for (const TKind& k : kinds)
            if (m.Code >= k.Base && m.Code < k.Base + 10 && !(k.Base == 541 && m.Code >= 551))
                listed.insert({m.Code, m.Dir, m.Frame, m.Floor, m.Axis});
    }
    EXPECT_EQ(listed, flagged);
    // Every RC girder record holds finite ratios.
    kv::TBinaryFile w11(kv::TIOCheck::Raise);
    w11.OpenRead(WorkFileName(11));
    for (int r = 0; r < DesignOptA[kDesRCBeamRecords]; ++r) {
        w11.Seek(int64_t(r) * 640 + 52);
        for (int i = 0; i < 20; ++i) EXPECT_TRUE(std::isfinite(w11.ReadSingle())) << r << " " << i;
    }
    // Every joint record holds its allowable shear where the joint page
    // reads it: QAj = kappaA (fs - 0.5) bj Dj at E[11] from E[14], E[15],
    // E[9], E[10]; the form at S[0], Fc at D[23]; QDj not computed.
    kv::TBinaryFile w66(kv::TIOCheck::Raise);
    w66.OpenRead(WorkFileName(66));
    for (int r = 0; r < DesignOptA[kDesJointRecords]; ++r) {
        w66.Seek(int64_t(r) * 380);
        TMatPanelRCRec j;
        j.Read(w66);
        EXPECT_GE(j.S[0], 0) << r;
        EXPECT_LE(j.S[0], 8) << r;
        EXPECT_GT(j.D[23], 0.0f) << r;
        EXPECT_TRUE(j.E[14] == 5.0f || j.E[14] == 7.0f || j.E[14] == 10.0f) << r << " " << j.E[14];
        EXPECT_GT(j.E[11], 0.0f) << r;
        EXPECT_NEAR(j.E[11], j.E[14] * (j.E[15] - 0.5) * j.E[9] * j.E[10] * 0.1, 0.01 * j.E[11]) << r;
        EXPECT_EQ(j.E[5], kMatNotComputed) << r;
    }
    // The doors reduce the walls: r1 = 1 - l0 / l = 1 - 0.9 / 6.0 = 0.85.
    EXPECT_NEAR(ExpectWallRecordsInLayout(), 0.85f, 1e-4f);
    FreeForms();
}

// The sample with one door left, in the wall on Z2 along Y1 (one opening
// 900 mm wide and 2000 mm high), the other walls closed: the wall export
// counts the opening, the opening export writes its block, W81 holds one
// record per block and the stage succeeds.
TEST_F(MainFormTest, SampleWithADoorChecksTheOpeningFromF5) {
    kv::TBoxAnswerer boxes;
    const kvtest::TEnvSetting bin("KV_BIN_DIR", (QCoreApplication::applicationDirPath() + "/../bin").toUtf8());
    Start();
    ASSERT_TRUE(ReadDataFile(kvtest::SamplePath()));
    for (int k = 0; k < JikuKaiNum[2]; ++k) {
        ASSERT_NO_THROW(LoadFloor(k, 1));
        for (int iy : {0, JikuKaiNum[1]}) {
            auto& wall = BeamInfo[static_cast<std::size_t>(NodeInfo[0][iy][kNodeBeamX])];
            ASSERT_EQ(wall[2], 1); // "開口壁 ( 1 開口 )"
            ASSERT_EQ(wall[8], 2000);
            if (k != 1 || iy != 0) wall[2] = 0; // "無開口壁"
        }
        UpdateFloor();
        SaveFloorFile(k);
    }
    const QString path = kvtest::TempRoot() + "/Door.kve";
    kvtest::SaveDocument(path);
    kvtest::KeepCopy(path, "KV_KEEP_DOOR_SAMPLE");
    FreeForms();
    auto& f = Start(path);
    kvtest::ShowWithForms(f);
    ASSERT_EQ(kvtest::Of(f).CurPath(), path) << boxes.LastText().toStdString();
    kvtest::ChooseCalc(f, 2); // "断面計算まで"
    bMergeMsg = false;
    f.Commands().Run("Calc1");
    const QString all = kvtest::MessageLines(f).join('\n');
    EXPECT_FALSE(all.contains(QStringLiteral("致命的エラー"))) << all.toStdString();
    EXPECT_TRUE(all.contains(kv::kCalcEndMessages)) << all.toStdString();
    EXPECT_TRUE(bRsltStr && bRsltMat) << all.toStdString();
    ASSERT_GT(DesignOptA[kDesRCWallRecords], 0);
    EXPECT_EQ(QFileInfo(WorkFileName(15)).size(), int64_t(DesignOptA[kDesRCWallRecords]) * 436);
    // The door reduces its wall by r1 < 1.
    EXPECT_LT(ExpectWallRecordsInLayout(), 1.0f);
    // One panel with one opening: one opening block, one W81 record, and
    // the report's count of them.
    EXPECT_EQ(nWallOpen, 1);
    EXPECT_EQ(nW81Num, 1);
    ASSERT_EQ(QFileInfo(WorkFileName(81)).size(), int64_t(nWallOpen) * 474);
    kv::TBinaryFile w81(kv::TIOCheck::Raise);
    w81.OpenRead(WorkFileName(81));
    TMatHead head;
    head.Read(w81);
    EXPECT_EQ(head.Key.Item[3], 1); // floor Z2
    int flags = 0, listed = 0;
    for (int j = 0; j < 10; ++j) flags += head.Flag[static_cast<std::size_t>(j)] > 0 ? 1 : 0;
    for (int i = 1; i <= nMsg; ++i) {
        const int code = MsgList[static_cast<std::size_t>(i)].Code;
        listed += code >= 741 && code < 751 ? 1 : 0;
    }
    EXPECT_EQ(listed, flags);
    FreeForms();
}

// The sample with no bottom bars at the centre of G1: every girder whose
// centre moment pulls the bottom bars fails in bending (521), one message
// per flagged record.
TEST_F(MainFormTest, SampleWithoutCentreBottomBarsFailsInBending) {
    kv::TBoxAnswerer boxes;
    const kvtest::TEnvSetting bin("KV_BIN_DIR", (QCoreApplication::applicationDirPath() + "/../bin").toUtf8());
    Start();
    ASSERT_TRUE(ReadDataFile(kvtest::SamplePath()));
    kvtest::EditEveryFloor([] { kvtest::FirstGirder()[12] = 0; });
    const QString path = kvtest::TempRoot() + "/NoBars.kve";
    kvtest::SaveDocument(path);
    FreeForms();
    auto& f = Start(path);
    kvtest::ShowWithForms(f);
    ASSERT_EQ(kvtest::Of(f).CurPath(), path) << boxes.LastText().toStdString();
    kvtest::ChooseCalc(f, 2); // "断面計算まで"
    bMergeMsg = false;
    f.Commands().Run("Calc1");
    const QString all = kvtest::MessageLines(f).join('\n');
    EXPECT_TRUE(all.contains(QStringLiteral("RC梁の曲げ耐力が不足しています。"))) << all.toStdString();
    const int n = DesignOptA[kDesRCBeamRecords];
    ASSERT_GT(n, 0);
    kv::TBinaryFile w11(kv::TIOCheck::Raise);
    w11.OpenRead(WorkFileName(11));
    int flagged = 0;
    for (int r = 0; r < n; ++r) {
        w11.Seek(int64_t(r) * 640);
        TMatHead head;
        head.Read(w11);
        if (head.Flag[0] > 0) ++flagged;
    }
    int listed = 0;
    for (int i = 1; i <= nMsg; ++i) listed += MsgList[static_cast<std::size_t>(i)].Code == 521 ? 1 : 0;
    EXPECT_GT(flagged, 0);
    if (nMsg < MaxCheckMessages) {
        EXPECT_EQ(listed, flagged);
    }
    FreeForms();
}

} // namespace

