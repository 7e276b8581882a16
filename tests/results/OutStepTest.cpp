// The push-over step navigator over step records written by hand (story
// loads only): its buttons at the ends of the run, the jump and its
// refusals, the start of every opening, and the openings the results window
// refuses.
#include "results/OutStep.h"

#include "model/Globals.h"
#include "model/UltimateShared.h"
#include "platform/MessageBox.h"
#include "results/ZelExCls.h"
#include "support/Fixture.h"
#include "ultimate/ExResults.h"
#include "ultimate/PlasFiles.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace outstep_test {

using namespace kv6;

// Two storeys above floor 0; the X+ run has `steps` step records whose load
// of level k at step n is 10 n k kN.
class OutStepTest : public ::testing::Test {
protected:
    void SetUp() override {
        kvtest::FreshModel();
        AddCond.fill(0);
        nExStep = 0;
        JikuKaiNum[2] = 2;
        for (auto& d : RsltEx3)
            for (auto& s : d) s.fill(0);
        nExMemb.fill(0);
        nExSpring.fill(0);
        dlg = std::make_unique<TOutStepDlg>();
    }
    void TearDown() override {
        OutStepDlg = nullptr;
        AddCond.fill(0);
    }
    void Steps(int steps) {
        QString base;
        StressFileName(0, false, false, base);
        TPlasStepLayout layout;
        layout.npld = 2;
        TPlasStepWriter w;
        ASSERT_TRUE(w.Open(base, layout).Ok());
        for (int n = 1; n <= steps; ++n) {
            TPlasStep step;
            step.Levels.Load = {10.0 * n, 20.0 * n};
            step.Levels.Displacement = {0.1 * n, 0.2 * n};
            step.Levels.MeanDrift = step.Levels.MaxDrift = {0.0, 0.0};
            ASSERT_TRUE(w.Write(step).Ok());
        }
        ASSERT_TRUE(w.Close().Ok());
        RsltEx3[0][0][1] = steps;
        RsltEx3[0][0][3] = static_cast<int32_t>(layout.RecordLength());
        dlg->MaxStep = steps;
    }
    // The buttons' states: first, before, next, last.
    std::array<bool, 4> Enabled() const {
        return {dlg->SBFirst->isEnabled(), dlg->SBBefore->isEnabled(), dlg->SBNext->isEnabled(),
                dlg->SBLast->isEnabled()};
    }
    static float LevelLoad(int k) { return RsltEx[size_t(k - 1)][0][0][21]; }

    std::unique_ptr<TOutStepDlg> dlg;
};

TEST_F(OutStepTest, ButtonsAtTheEndsOfTheRun) {
    Steps(1);
    dlg->FormActivate();
    EXPECT_EQ(Enabled(), (std::array<bool, 4>{false, false, false, false}));
    EXPECT_EQ(dlg->LabelCount->text(), QStringLiteral("/ 1"));
    EXPECT_EQ(dlg->EditNum->text(), QStringLiteral("1"));

    Steps(5);
    dlg->FormActivate();
    EXPECT_EQ(Enabled(), (std::array<bool, 4>{false, false, true, true}));
    EXPECT_FLOAT_EQ(LevelLoad(2), 20.0f);
    dlg->SBNext->click();
    dlg->SBNext->click();
    EXPECT_EQ(dlg->CurStep, 3);
    EXPECT_EQ(Enabled(), (std::array<bool, 4>{true, true, true, true}));
    EXPECT_FLOAT_EQ(LevelLoad(1), 30.0f);
    EXPECT_FLOAT_EQ(LevelLoad(2), 60.0f);
    // Story shears from the top: the shear of the lower story carries both loads.
    EXPECT_FLOAT_EQ(RsltEx[0][0][0][31], 90.0f);
    dlg->SBLast->click();
    EXPECT_EQ(Enabled(), (std::array<bool, 4>{true, true, false, false}));
    EXPECT_EQ(dlg->EditNum->text(), QStringLiteral("5"));
    dlg->SBBefore->click();
    EXPECT_EQ(dlg->CurStep, 4);
    dlg->SBFirst->click();
    EXPECT_EQ(dlg->CurStep, 1);
    EXPECT_FLOAT_EQ(LevelLoad(1), 10.0f);
}

TEST_F(OutStepTest, JumpAndItsRefusals) {
    Steps(8);
    dlg->FormActivate();
    dlg->SBNext->click();
    kv::TBoxAnswerer boxes;
    for (const char* typed : {"0", "9", ""}) {
        SCOPED_TRACE(typed);
        boxes.Clear();
        dlg->EditNum->setText(QString::fromLatin1(typed));
        dlg->LabelJumpClick();
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].kind, kv::TBoxKind::Warning);
        EXPECT_EQ(boxes.LastText(), QStringLiteral("ステップ番号の値が誤っています"));
        EXPECT_EQ(dlg->EditNum->text(), QStringLiteral("2"));
        EXPECT_EQ(dlg->CurStep, 2);
    }
    boxes.Clear();
    dlg->EditNum->setText(QStringLiteral("7"));
    dlg->LabelJumpClick();
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(dlg->CurStep, 7);
    EXPECT_FLOAT_EQ(LevelLoad(1), 70.0f);

    // Typed letters never reach the edit; digits do.
    dlg->EditNum->clear();
    for (const QString& key :
         {QStringLiteral("a"), QStringLiteral("-"), QStringLiteral("4"), QStringLiteral("x")}) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, key);
        QApplication::sendEvent(dlg->EditNum, &press);
    }
    EXPECT_EQ(dlg->EditNum->text(), QStringLiteral("4"));
}

// Each opening starts at step 1; being shown again after a box keeps the step.
TEST_F(OutStepTest, EveryOpeningStartsAtTheFirstStep) {
    Steps(6);
    dlg->show();
    EXPECT_EQ(dlg->CurStep, 1);
    dlg->SBNext->click();
    dlg->SBNext->click();
    dlg->activateWindow();
    EXPECT_EQ(dlg->CurStep, 3);
    dlg->hide();
    dlg->show();
    EXPECT_EQ(dlg->CurStep, 1);
    EXPECT_EQ(dlg->EditNum->text(), QStringLiteral("1"));
    dlg->hide();
}

// The results window opens nothing for a loading the conditions leave out,
// a direction they leave out, or a run whose step records are gone.
TEST_F(OutStepTest, RefusedOpenings) {
    Steps(3);
    OutStepDlg = dlg.get();
    TZelExCls z;
    bool opened = false;
    // Should the dialog open all the same, it is closed again.
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (dlg->isVisible()) {
            opened = true;
            dlg->reject();
        }
    });
    guard.start(0);
    kv::TBoxAnswerer boxes;
    nStrStat = 0;
    z.CurLoad = 0;
    const bool stateRadios = z.RadStrStat1->isEnabled();

    AddCond[kAddSignsX] = 2; // X: negative loading only
    z.LabelOutStepClick();
    EXPECT_EQ(boxes.LastText(), QStringLiteral("この荷重方向に関する計算指定がありません"));
    AddCond[kAddSignsX] = 0;

    boxes.Clear();
    AddCond[kAddDirs] = 2; // Y only
    z.LabelOutStepClick();
    EXPECT_TRUE(boxes.Boxes().empty());
    AddCond[kAddDirs] = 0;

    QString st2;
    QFile::remove(StressFileName(2, false, false, st2));
    z.LabelOutStepClick();
    EXPECT_EQ(boxes.LastText(), QStringLiteral("再度計算を実行して下さい"));
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_FALSE(opened);
    EXPECT_EQ(dlg->CurStep, 1);
    EXPECT_EQ(z.RadStrStat1->isEnabled(), stateRadios);
}

} // namespace outstep_test
