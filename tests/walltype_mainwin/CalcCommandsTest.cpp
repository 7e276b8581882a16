// KVW2's calculation commands: the option form's results and a run from the
// menu on the box building, with its lines in the message list.
#include "platform/MessageBox.h"
#include "support/WallFixture.h"
#include "walltype/core/UserSettings.h"
#include "walltype/dialogs/CalcOpt.h"
#include "walltype/mainwin/CommandUnits.h"
#include "walltype/mainwin/MainForm.h"

#include <QAction>
#include <QCheckBox>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace kvw2;

namespace {

// Runs the calculation commands on a window and checks what they leave in the global options,
// counters and results and in the message list. One helper copies the text of the list's top-level
// items; another opens the option form and hands it to a callback while it is up. The options and
// results are globals outside the window, so each test that depends on them sets its starting
// values after building the form and before running the command.
QStringList Lines(TMainForm& form) {
    QStringList lines;
    for (int i = 0; i < form.Widgets().LvMessage->topLevelItemCount(); ++i)
        lines << form.Widgets().LvMessage->topLevelItem(i)->text(0);
    return lines;
}

// Shows the option form through its command; act works on the form while
// it is shown and closes it.
void WithCalcOpt(TMainForm& form, const std::function<void(TCalcOptDlg&)>& act) {
    // Queued before the command is called: the zero timer fires once the form's event loop runs,
    // and act must end by closing the form so that CalcOpt1Click can return.
    QTimer::singleShot(0, &form, [&form, act] { act(*form.Widgets().CalcOptDlg); });
    CalcOpt1Click(form);
}

TEST(WallCalcCommandsTest, OptionFormStoresOnlyOnOK) {
    kv::TBoxAnswerer boxes;
    TMainForm form({});
    ASSERT_TRUE(form.Started());
    struct Case {
        bool cancel;
        int expectOpt;
        bool expectMerge, expectEcho;
    };
    // Both rounds start from 2, true, false and make the same edits in the form. Cancel must leave
    // those three values alone; OK must store 4, false, true.
    for (const Case c : {Case{true, 2, true, false}, Case{false, 4, false, true}}) {
        nCalcOpt = 2;
        bMergeMsg = true;
        bMakeEcho = false;
        WithCalcOpt(form, [&](TCalcOptDlg& dlg) {
            EXPECT_TRUE(dlg.RadOpt2->isChecked());
            EXPECT_TRUE(dlg.ChkErrMsg->isChecked());
            EXPECT_FALSE(dlg.ChkMakeEcho->isChecked());
            dlg.SetLevel(4); // none selected
            dlg.ChkErrMsg->setChecked(false);
            dlg.ChkMakeEcho->setChecked(true);
            (c.cancel ? dlg.CancelBtn : dlg.OKBtn)->click();
        });
        EXPECT_EQ(nCalcOpt, c.expectOpt) << c.cancel;
        EXPECT_EQ(bMergeMsg, c.expectMerge) << c.cancel;
        EXPECT_EQ(bMakeEcho, c.expectEcho) << c.cancel;
    }
}

TEST(WallCalcCommandsTest, PreparationRunOnTheBoxBuilding) {
    kv::TBoxAnswerer boxes;
    TMainForm form({});
    ASSERT_TRUE(form.Started());
    kvw2test::BoxBuilding();
    nModGeom = 0;
    bRsltPre = bRsltCalc = false;
    SnowOpt.fill(0);
    bMergeMsg = false;
    bMakeEcho = false;
    WithCalcOpt(form, [](TCalcOptDlg& dlg) {
        // This choice skips the stress calculation, as the last message line confirms, yet the run
        // still counts as a finished result in bRsltCalc.
        dlg.RadOpt0->setChecked(true);
        dlg.BtnCalc->click();
    });
    const QStringList lines = Lines(form);
    // Stops the test here on a short list, since first() and last() below need a line to read.
    ASSERT_GE(lines.size(), 5);
    EXPECT_TRUE(lines.first().startsWith(" [ ")) << lines.first().toStdString();
    EXPECT_TRUE(lines.first().endsWith(" ] に計算を開始しました。"));
    EXPECT_TRUE(lines.contains(" 耐力壁の情報を検索しています。"));
    EXPECT_TRUE(lines.contains(" [警告] 耐力壁の下部に接続する耐力壁がないため荷重を壁梁に伝達します。 ( Y1フレーム / 2F階 / X1軸 )"))
        << lines.join('\n').toStdString();
    EXPECT_EQ(lines.last(), " ユーザー指定により応力計算は行いません。");
    EXPECT_TRUE(bRsltCalc);
    EXPECT_EQ(nModCalc, 0);
    EXPECT_EQ(nWallBeam, 2);
    EXPECT_TRUE(form.menuBar()->isEnabled());
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
}

TEST(WallCalcCommandsTest, OneFloorIsRefused) {
    kv::TBoxAnswerer boxes;
    TMainForm form({});
    ASSERT_TRUE(form.Started());
    // JikuKaiNum[2] is the index of the top floor, not a count, so 0 means a single floor.
    ASSERT_EQ(JikuKaiNum[2], 0);
    Calc1Click(form);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("階数が0になっています"));
    EXPECT_TRUE(Lines(form).isEmpty());
}

} // namespace
