// KVW2's run commands: which restart flag and stage 計算実行 chooses, the
// checks of the building before a run, and the valid flags and change
// counters after one.
#include "platform/BinaryFile.h"
#include "platform/MessageBox.h"
#include "support/WallFixture.h"
#include "walltype/calc/TheCalc.h"
#include "walltype/core/UserSettings.h"
#include "walltype/mainwin/CommandUnits.h"
#include "walltype/mainwin/MainForm.h"

#include <QFrame>
#include <QMenuBar>
#include <QToolBar>
#include <QTreeWidget>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>

using namespace kvw2;

namespace {

const QString kAgain =
    QStringLiteral("計算結果に関わるデータの変更は検出されません。再度計算を実行しますか？");

// Stages that compute nothing: they record the restart flag and the stage
// of the run that reached them; the stress stage fails by a file error
// when told to.
class TRecordingStages : public TCalcStages {
public:
    void CalcOneFloor(TTheCalc& c) override { Seen(c); }
    void CalcMemberWeight(TTheCalc& c) override { Seen(c); }
    void CalcSumLoad(TTheCalc& c, int) override { Seen(c); }
    void CalcELoad(TTheCalc& c) override { Seen(c); }
    void WriteELoad(TTheCalc& c) override { Seen(c); }
    bool CheckWRC(TTheCalc& c) override {
        Seen(c);
        return true;
    }
    void CalcPreSnow(TTheCalc& c) override { Seen(c); }
    void CalcPreBase1(TTheCalc& c) override { Seen(c); }
    void CalcPreBase2(TTheCalc& c) override { Seen(c); }
    bool CalcStr(TTheCalc& c) override {
        Seen(c);
        if (FailStress) throw kv::EInOutError(103, QStringLiteral("W5"), QStringLiteral("W5"));
        return true;
    }
    bool CalcMat(TTheCalc& c) override {
        Seen(c);
        return true;
    }
    void Seen(const TTheCalc& c) {
        if (!Run) Run = std::make_pair(c.ReStart, c.CalcStat);
    }
    std::optional<std::pair<int, int>> Run;
    bool FailStress = false;
};

class WallRunCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<TMainForm>(QStringList{});
        ASSERT_TRUE(form->Started());
        kvw2test::BoxBuilding();
        nModGeom = 0;
        bMakeEcho = false;
        form->Hooks().CalcStages = &stages;
        boxes.Clear();
    }
    // Stress results stand for a building with design storey shears
    // (KaiRslt items 41, 42): without, the section stage has nothing to
    // design for.
    static void DesignShears() {
        for (int row : {1, 2})
            for (int item : {41, 42}) {
                const float q = 150.0f;
                std::memcpy(KaiWeight[static_cast<std::size_t>(row)].data() + 4 * item, &q, 4);
            }
    }
    kv::TBoxAnswerer boxes;
    TRecordingStages stages;
    std::unique_ptr<TMainForm> form;
};

} // namespace

TEST_F(WallRunCommandsTest, RestartFlagAndStageOfCalc1Click) {
    struct TCase {
        int opt;
        bool calc, str, mat; // the results valid and unchanged
        bool modCalc;        // changed since the calculation (with calc set)
        bool yes;            // the answer when asked
        bool asks;
        int restart, stage; // -1: no run
    };
    const TCase cases[] = {
        {0, false, false, false, false, true, false, 0, 0}, {3, true, true, true, true, true, false, 0, 0},
        {0, true, false, false, false, true, true, 1, 0},   {0, true, true, true, false, false, true, -1, -1},
        {1, true, false, false, false, true, false, 0, 1},  {2, true, true, false, false, true, true, 1, 0},
        {2, true, true, false, false, false, true, -1, -1}, {3, true, false, true, false, true, false, 0, 1},
        {3, true, true, false, false, true, false, 0, 2},   {3, true, true, true, false, true, true, 1, 0},
        {3, true, true, true, false, false, true, -1, -1},  {4, true, false, false, false, true, false, 0, 1},
        {4, true, true, false, false, true, false, 0, 2},   {4, true, true, true, false, true, false, 0, 0},
    };
    for (const TCase& c : cases) {
        const std::string name = "opt " + std::to_string(c.opt) + " calc " + std::to_string(c.calc) +
                                 " str " + std::to_string(c.str) + " mat " + std::to_string(c.mat) + " mod " +
                                 std::to_string(c.modCalc) + " yes " + std::to_string(c.yes);
        nCalcOpt = c.opt;
        bRsltCalc = c.calc;
        nModCalc = c.modCalc ? 1 : 0;
        // A stale result: the flag off, or on with a change counted.
        bRsltStr = true;
        nModStr = c.str ? 0 : 2;
        bRsltMat = c.mat;
        nModMat = 0;
        bCalcFromStart = 7;
        stages.Run.reset();
        boxes.Clear();
        boxes.Script({c.yes ? kv::TBoxAnswer::Yes : kv::TBoxAnswer::No});
        DesignShears();
        Calc1Click(*form);
        EXPECT_EQ(!boxes.Boxes().empty() && boxes.Boxes().front().text == kAgain, c.asks) << name;
        if (c.restart < 0) {
            EXPECT_FALSE(stages.Run) << name;
            EXPECT_EQ(bCalcFromStart, 7) << name;
        } else {
            ASSERT_TRUE(stages.Run) << name;
            EXPECT_EQ(*stages.Run, std::make_pair(c.restart, c.stage)) << name;
            EXPECT_EQ(bCalcFromStart, 0) << name;
        }
    }
    // 最初から計算 always runs from the start with the restart flag.
    stages.Run.reset();
    ReCalc1Click(*form);
    ASSERT_TRUE(stages.Run);
    EXPECT_EQ(*stages.Run, std::make_pair(1, 0));
    EXPECT_EQ(bCalcFromStart, 1);
}

TEST_F(WallRunCommandsTest, BuildingChecksBeforeARun) {
    struct TCase {
        const char* what;
        std::vector<uint8_t> kinds; // storey kinds from the bottom; the last is the top floor
        std::vector<int> noHeight;  // floors without a storey height
        const char* message;        // empty: the run starts
    };
    const TCase cases[] = {
        {"one floor only", {1}, {}, "階数が0になっています"},
        {"a basement above a general storey", {1, 0, 1, 1}, {}, "一般階の上に地下階があります"},
        {"a penthouse below a general storey", {1, 2, 1, 1}, {}, "一般階の下に塔屋階があります"},
        // The order is checked before the heights.
        {"order before heights", {1, 0, 1, 1}, {0}, "一般階の上に地下階があります"},
        {"the lowest storey without height", {0, 1, 1, 1}, {0, 1}, "1F階の階高が入力されていません"},
        {"two floors without height", {1, 1, 1, 1}, {1, 2}, "2F階の階高が入力されていません"},
        {"the top floor's height is not needed", {1, 1, 1, 1}, {3}, ""},
        {"six general storeys", {1, 1, 1, 1, 1, 1, 2}, {}, "地上階数が5を超える建物は計算できません"},
        {"five general storeys and a penthouse", {1, 1, 1, 1, 1, 2, 2}, {}, ""},
    };
    for (const TCase& c : cases) {
        kvw2test::TWallBuilding b;
        b.Axes({6000}, {4000});
        const char* names[] = {"1F", "2F", "3F", "4F", "5F", "6F", "7F"};
        JikuKaiNum[2] = static_cast<int32_t>(c.kinds.size()) - 1;
        for (std::size_t f = 0; f < c.kinds.size(); ++f) {
            JikuKaiName[kFloorNameBase + f] = QString::fromLatin1(names[f]);
            SpanLen[kStoreyHeightBase + f] = 3000;
            KaiKind[f] = {c.kinds[f], 0};
            nCurKai = static_cast<int32_t>(f);
            WriteFloorFile(static_cast<int>(f));
        }
        for (int f : c.noHeight) SpanLen[kStoreyHeightBase + f] = 0;
        nCurKai = 0;
        boxes.Clear();
        stages.Run.reset();
        form->Widgets().LvMessage->clear();
        RunCalc(*form, 0, 0);
        EXPECT_EQ(boxes.LastText(), QString::fromUtf8(c.message)) << c.what;
        // A refused run leaves the message list as it was; a run starts it.
        EXPECT_EQ(form->Widgets().LvMessage->topLevelItemCount() > 0, *c.message == '\0') << c.what;
    }
}

TEST_F(WallRunCommandsTest, FlagsAndCountersAfterARun) {
    struct TCase {
        const char* what;
        int stage;
        bool fatal;
        bool str, mat; // flags expected
    };
    const TCase cases[] = {
        {"stress and section", 1, false, true, true},
        // The section stage alone leaves the stress flag as it was.
        {"section only", 2, false, false, true},
        // A fatal error keeps the flags and counters of the last good run.
        {"fatal", 1, true, false, false},
    };
    for (const TCase& c : cases) {
        nCalcOpt = 3;
        bRsltPre = bRsltCalc = bRsltStr = bRsltMat = false;
        nModPre = 3;
        nModCalc = 2;
        nModStr = 1;
        nModMat = 4;
        nModify = 0;
        stages.FailStress = c.fatal;
        RunCalc(*form, 0, c.stage);
        EXPECT_EQ(bRsltPre, !c.fatal) << c.what;
        EXPECT_EQ(bRsltCalc, !c.fatal) << c.what;
        EXPECT_EQ(bRsltStr, c.str) << c.what;
        EXPECT_EQ(bRsltMat, c.mat) << c.what;
        EXPECT_EQ(nModPre, c.fatal ? 3 : 0) << c.what;
        EXPECT_EQ(nModCalc, c.fatal ? 2 : 0) << c.what;
        EXPECT_EQ(nModStr, c.str ? 0 : 1) << c.what;
        EXPECT_EQ(nModMat, c.mat ? 0 : 4) << c.what;
        EXPECT_EQ(nModify, 1) << c.what;
        // Every control is back after the run.
        EXPECT_TRUE(form->menuBar()->actions().front()->isEnabled()) << c.what;
        EXPECT_TRUE(form->Widgets().PanelBar->isEnabled()) << c.what;
    }
}
