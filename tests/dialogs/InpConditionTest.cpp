/*
 * Checks how the ultimate-strength conditions are edited, at two levels: TInpConditionForm, where
 * the tests set texts and flags directly, and TInpConditionDlg, where they work the widgets.
 * SetData reads the global condition arrays, and Ok checks the input step by step, stores it only
 * when every step passes, and counts what changed in ModifiedFlag and ModifiedFlagEng. The arrays
 * are shared by all tests, so those that store conditions call InitExCond first. Tables opened
 * from the dialog store on their own OK, before the main one, which is why the dialog then locks
 * itself against cancelling. The frame selection list is tested separately on its own array.
 */
#include "dialogs/InpCondition.h"

#include "DialogFixture.h"
#include "dialogs/InpAllKai.h"
#include "dialogs/SelFrame.h"
#include "model/ExCond.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTreeWidget>

using namespace kv6;
using kvtest::DialogTest;

namespace {
// Returns a form filled from the globals as they are at the moment of the call, so any preparation
// of AddCond has to come before it.
TInpConditionForm Loaded() {
    TInpConditionForm f;
    f.SetData();
    return f;
}
} // namespace

TEST_F(DialogTest, InpConditionLimits) {
    struct Case {
        int item;
        const char* text;
        // When this is false, stored is ignored and message is compared; when it is true, the
        // reverse.
        bool passes;
        int16_t stored;
        const char* message;
    };
    // The scale depends on the item: 1.1 in item 4 is stored as 110, 0.099 in item 25 as 99, and
    // 0.1 in item 45 as 1000. A ratio of 0.9 in item 4 is not refused but raised to 100. Item 25
    // must stay below 0.1, while 0.95 and 0.99 are both still accepted in items 40 and 41. 40000
    // does not fit an int16_t.
    const Case cases[] = {
        {4, "0.9", true, 100, ""},
        {4, "1.1", true, 110, ""},
        {4, "1.11", false, 0, "「材料強度の割増し率」の最大値は1.1です"},
        {25, "0.1", false, 0, "「解析を打切る剛性の限界」の値が不適切です"},
        {25, "0.099", true, 99, ""},
        {38, "0", false, 0, "「解析を打切るステップ数」の値が誤っています"},
        {39, "0.4", false, 0, "「解析を打切るステップ数」の値が誤っています"},
        {40, "0.95", true, 95, ""},
        {41, "0.99", true, 99, ""},
        {42, "0.949", false, 0, "「耐力とみなす値」を0.95以下にすることはできません"},
        {40, "1.0", false, 0, "「耐力とみなす値」を0.99より大きくすることはできません"},
        {11, "0.99", false, 0, "「標準層せん断力係数」の値を1.0以下にすることはできません"},
        {11, "1.0", true, 100, ""},
        {45, "0.1", true, 1000, ""},
        {47, "0.1001", false, 0, "「塑性化後の剛性低下率」の最大値は0.1です"},
        {35, "40000", false, 0, "値が適用範囲内にありません"},
        {21, "x", false, 0, "正の実数値を入力して下さい"},
    };
    for (const Case& c : cases) {
        // Restores the defaults for every case, otherwise an accepted value would be loaded into
        // the next form.
        InitExCond();
        const auto before = AddCond;
        TInpConditionForm f = Loaded();
        f.Edit[static_cast<std::size_t>(c.item)] = QString::fromLatin1(c.text);
        f.Choice[0] = 2; // a change that a refusal must not store
        Boxes.Clear();
        const TOkResult r = f.Ok();
        EXPECT_EQ(r == TOkResult::Ok, c.passes) << c.item << " " << c.text;
        if (c.passes) {
            EXPECT_EQ(AddCond[static_cast<std::size_t>(c.item)], c.stored) << c.item << " " << c.text;
            EXPECT_EQ(AddCond[kAddMethod], 2);
        } else {
            EXPECT_EQ(r, TOkResult::Stay);
            EXPECT_EQ(Boxes.LastText(), QString::fromUtf8(c.message)) << c.item << " " << c.text;
            // Compares the whole array, not just the edited item, which proves that nothing is
            // stored until all checks have passed.
            EXPECT_EQ(AddCond, before) << c.item << " " << c.text;
        }
    }
}

TEST_F(DialogTest, InpConditionStepsInOrder) {
    // Every check fails: the first message is the one of step 1, and so on.
    InitExCond();
    TInpConditionForm f = Loaded();
    // The drift limits are checked only while this switch is on; without it the "0" in item 35
    // would pass and the third message would never come.
    f.Check[50] = true;
    // Listed in the order in which Ok checks them. The messages below use the same positions, so
    // the two lists must be changed together.
    const std::pair<int, const char*> broken[] = {{4, "2"},    {25, "0.5"}, {35, "0"},  {38, "0"},
                                                  {40, "0.5"}, {11, "0.5"}, {45, "0.5"}};
    for (const auto& [item, text] : broken)
        f.Edit[static_cast<std::size_t>(item)] = QString::fromLatin1(text);
    const char* const messages[] = {"「材料強度の割増し率」の最大値は1.1です",
                                    "「解析を打切る剛性の限界」の値が不適切です",
                                    "「層間変形角の許容値」が誤っています",
                                    "「解析を打切るステップ数」の値が誤っています",
                                    "「耐力とみなす値」を0.95以下にすることはできません",
                                    "「標準層せん断力係数」の値を1.0以下にすることはできません",
                                    "「塑性化後の剛性低下率」の最大値は0.1です"};
    for (int step = 0; step < 7; ++step) {
        Boxes.Clear();
        EXPECT_EQ(f.Ok(), TOkResult::Stay);
        EXPECT_EQ(Boxes.LastText(), QString::fromUtf8(messages[step])) << step;
        const int item = broken[step].first;
        // Repairs just the item that was reported, so the next pass meets the following step. The
        // good text comes from a newly loaded form, which works because the refused Ok calls left
        // AddCond at its defaults.
        f.Edit[static_cast<std::size_t>(item)] = Loaded().Edit[static_cast<std::size_t>(item)];
    }
    EXPECT_EQ(f.Ok(), TOkResult::Ok);
}

TEST_F(DialogTest, InpConditionFixedItemsAndDrift) {
    InitExCond();
    // Wrong values on purpose: items without a choice in the dialog are set by Ok to fixed values,
    // some to 1 and some to 0, whatever was stored before.
    AddCond[kAddStiffStop] = 0;
    AddCond[kAddHiddenEdit] = 1234;
    AddCond[kAddUpliftElastic] = 1;
    AddCond[kAddCleared] = 1;
    AddCond.back() = 77; // an item without a control stays
    TInpConditionForm f = Loaded();
    // With the switch off, a zero or blank drift limit is accepted and stored as 0.
    f.Check[50] = false;
    f.Edit[35] = "0";
    f.Edit[36] = "";
    EXPECT_EQ(f.Ok(), TOkResult::Ok);
    for (int i : {kAddStiffStop, kAddSideBars, kAddCompressionBreak, kAddLongShear, kAddTransformed})
        EXPECT_EQ(AddCond[static_cast<std::size_t>(i)], 1) << i;
    for (int i : {kAddUpliftElastic, kAddCleared}) EXPECT_EQ(AddCond[static_cast<std::size_t>(i)], 0) << i;
    EXPECT_EQ(AddCond[kAddHiddenEdit], 1234);
    EXPECT_EQ(AddCond.back(), 77);
    EXPECT_EQ(AddCond[kAddDriftX], 0);
    // 18, 29, 51, 52, the drift switch and its two limits changed.
    EXPECT_EQ(f.ModifiedFlag, 7);
    EXPECT_EQ(f.ModifiedFlagEng, 0);
    // Loading the stored result and confirming it counts no change, since the fixed items already
    // hold their values.
    TInpConditionForm again = Loaded();
    EXPECT_EQ(again.Ok(), TOkResult::Ok);
    EXPECT_EQ(again.ModifiedFlag, 0);
}

TEST_F(DialogTest, InpConditionEnergyAndCollapseModes) {
    InitExCond();
    AddCond3.fill(0);
    // 1 is the column-yielding mode and 0 the beam-yielding one. The first index is the storey,
    // the second the direction, 0 for X and 1 for Y.
    AddCond4[1][0][0] = 1;
    AddCond4[0][1][0] = 5; // neither mode: left as it is
    TInpConditionForm f = Loaded();
    ASSERT_EQ(f.CollapseX.size(), 2);
    EXPECT_EQ(f.CollapseX, (QStringList{"柱降伏型", "梁降伏型"})); // storeys 1, 0
    EXPECT_EQ(f.CollapseY[1], "");
    // Index 0 is the top storey, so this changes AddCond4[1][0][0] and the next line
    // AddCond4[1][1][0].
    f.CollapseX[0] = "梁降伏型";
    f.CollapseY[0] = "柱降伏型";
    f.Eng2 = 1;
    f.ChkEng3 = true;
    EXPECT_EQ(f.Ok(), TOkResult::Ok);
    EXPECT_EQ(AddCond4[1][0][0], 0);
    EXPECT_EQ(AddCond4[1][1][0], 1);
    // The blank text was not edited, so the unknown value 5 survives and is not replaced by a
    // mode.
    EXPECT_EQ(AddCond4[0][1][0], 5);
    EXPECT_EQ(AddCond3[1], 1);
    EXPECT_EQ(AddCond3[5], 1);
    // Two collapse modes, Eng2 and ChkEng3; energy items are counted apart from ModifiedFlag.
    EXPECT_EQ(f.ModifiedFlagEng, 4);
}

TEST_F(DialogTest, InpConditionControls) {
    InitExCond();
    // Has to be set before the dialog is constructed, because the bar names are put into the combo
    // by the constructor.
    MatOpt[kMatRoundSlabBars] = 1;
    TInpConditionDlg dlg;
    dlg.SetData();
    EXPECT_EQ(dlg.windowTitle(), "保有水平耐力関連情報");
    EXPECT_EQ(dlg.PageControl1->count(), 6);
    EXPECT_EQ(dlg.TreeView1->topLevelItemCount(), 6);
    dlg.TreeView1->setCurrentItem(dlg.TreeView1->topLevelItem(5));
    EXPECT_EQ(dlg.PageControl1->currentWidget()->objectName(), "エネルギー法");
    EXPECT_EQ(dlg.CboAdd22->itemText(0), "R9");
    EXPECT_EQ(dlg.CboAdd22->itemText(3), "R19");
    EXPECT_EQ(dlg.EditAdd4->text(), "1.1");
    EXPECT_EQ(dlg.EditAdd25->text(), "0.01");
    EXPECT_EQ(dlg.EditAdd38->text(), "999");
    // Index 1 enables CboAdd33 and index 2 CboAdd34, never both in these two settings.
    dlg.CboAdd20->setCurrentIndex(1);
    EXPECT_TRUE(dlg.CboAdd33->isEnabled());
    EXPECT_FALSE(dlg.CboAdd34->isEnabled());
    dlg.CboAdd20->setCurrentIndex(2);
    EXPECT_FALSE(dlg.CboAdd33->isEnabled());
    EXPECT_TRUE(dlg.CboAdd34->isEnabled());
    // The plane model alone may exclude frames; the default method is 3-D.
    EXPECT_FALSE(dlg.LabelSelFrame->isEnabled());
    dlg.CboAdd0->setCurrentIndex(0);
    EXPECT_TRUE(dlg.LabelSelFrame->isEnabled());
    EXPECT_TRUE(dlg.EditAdd35->isEnabled());
    // The drift limits follow their switch.
    dlg.ChkAdd50->setChecked(false);
    EXPECT_FALSE(dlg.EditAdd35->isEnabled());
    dlg.ChkAdd56->setChecked(true);
    EXPECT_FALSE(dlg.CboAdd22->isEnabled());
    EXPECT_FALSE(dlg.LabelAi->isEnabled());
    dlg.ChkAdd9->setChecked(true);
    EXPECT_TRUE(dlg.LabelAi->isEnabled());
    // Collapse modes toggle on the selected rows.
    QTreeWidgetItem* row = dlg.LvEngKaiY->topLevelItem(1);
    EXPECT_EQ(row->text(0), "Z1");
    // LabelUpdateClick works on the selected rows; its argument 1 means the Y list. The first
    // click gives the column mode, the second the beam mode.
    row->setSelected(true);
    dlg.LabelUpdateClick(1);
    EXPECT_EQ(row->text(1), "柱降伏型");
    dlg.LabelUpdateClick(1);
    EXPECT_EQ(row->text(1), "梁降伏型");
    dlg.OKBtnClick();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(AddCond[kAddDirs], 2);
    EXPECT_EQ(AddCond[kAddSlabAsDesign], 1);
    EXPECT_GT(dlg.ModifiedFlag, 0);
    // Puts the shared option back, both for later tests and for the second dialog, which must now
    // show deformed bar names without any SetData.
    MatOpt[kMatRoundSlabBars] = 0;
    TInpConditionDlg plain;
    EXPECT_EQ(plain.CboAdd22->itemText(1), "D13");
}

// The captions of the condition items the engineer ticks and fills in.
TEST_F(DialogTest, InpConditionCaptions) {
    // Nothing is loaded, so the captions tested are those set by the constructor.
    TInpConditionDlg dlg;
    const std::pair<QAbstractButton*, const char*> buttons[] = {
        {dlg.ChkAdd9, "Aｉ の値を直接入力する"},
        {dlg.ChkAdd10, "Ds の値を直接入力する"},
        {dlg.ChkAdd12, "柱/梁・パネル耐力比の計算を行う"},
        {dlg.ChkAdd13, "柱耐力を低減し、梁耐力を無限大にして層崩壊形を作る"},
        {dlg.ChkAdd17, "せん断破壊部材が発生した時"},
        {dlg.ChkAdd50, "いずれかの階の層間変形角が下の値を超えた時"},
        {dlg.ChkAdd51, "基礎の浮き上がりを弾性限界とみなす"},
        {dlg.ChkAdd56, "一次設計の My 算出時に同じ"},
        {dlg.ChkAdd57, "露出柱脚リストの指定がある場合はその耐力線を用いる"},
        {dlg.chkAdd58, "梁のウェブの曲げ耐力を無視する"},
        {dlg.RadAdd28[0], "耐力を無視して A ～ C  ランク材の耐力から Ds を定める"},
        {dlg.RadAdd28[1], "部材群種別を D として Ds を定める"},
    };
    for (const auto& [b, text] : buttons) EXPECT_EQ(b->text(), QString::fromUtf8(text));
    QStringList labels;
    // Labels are searched by text among all children, so this proves that they exist, not where
    // they stand.
    for (const QLabel* l : dlg.findChildren<QLabel*>()) labels << l->text();
    for (const char* text : {"鋼材強度の割増率", "0.95 から 0.99 の範囲で指定してください",
                             "保有水平耐力に達したとみなす条件", "梁の曲げ耐力に考慮するスラブ筋"})
        EXPECT_TRUE(labels.contains(QString::fromUtf8(text))) << text;
}

TEST_F(DialogTest, InpConditionSubDialogLocksTheDialog) {
    InitExCond();
    TInpConditionDlg dlg;
    dlg.SetData();
    int tables = 0;
    // Replaces the modal execution of sub-dialogs, so the test can act as the user and return the
    // result without blocking.
    dlg.ExecDialog = [&](QDialog& sub) {
        // The cast to a reference throws std::bad_cast if some other dialog is opened.
        auto& table = dynamic_cast<TInpAllKaiDlg&>(sub);
        EXPECT_EQ(table.nStat, 1);
        ++tables;
        if (tables == 1) return int(QDialog::Rejected); // closed without a change
        table.StringGrid1->item(0, 0)->setText("1.2");
        table.OKBtnClick();
        return table.result();
    };
    dlg.ChkAdd9->setChecked(true);
    dlg.OpenTable(1);
    // A table closed without a change leaves the main dialog cancellable.
    EXPECT_FALSE(dlg.Locked());
    EXPECT_TRUE(dlg.CancelBtn->isEnabled());
    dlg.OpenTable(1);
    EXPECT_EQ(AddCond2[1][1][0], 120);
    // The table has already been written to AddCond2 (1.2 as 120) and Cancel could not undo it.
    // From here the dialog can only be left through OK, now labelled as close.
    EXPECT_TRUE(dlg.Locked());
    EXPECT_EQ(dlg.OKBtn->text(), "閉じる");
    EXPECT_FALSE(dlg.CancelBtn->isEnabled());
    EXPECT_EQ(dlg.ModifiedFlag, 1);
    dlg.show();
    // A new event counts as accepted, so the check below passes only if the dialog itself ignores
    // it.
    QCloseEvent close;
    QCoreApplication::sendEvent(&dlg, &close);
    EXPECT_FALSE(close.isAccepted());
    dlg.reject();
    EXPECT_TRUE(dlg.isVisible());
    // A refused main page keeps it open; the stored table stays.
    dlg.EditAdd4->setText("2");
    dlg.OKBtnClick();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(AddCond2[1][1][0], 120);
    dlg.EditAdd4->setText("1.05");
    dlg.OKBtnClick();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(AddCond[kAddSteelIncrease], 105);
    // The count carries on from the table's 1, and the refused OK added nothing to it. Item 29 was
    // not edited here, but OK sets some items itself.
    EXPECT_EQ(dlg.ModifiedFlag, 1 + 3); // the table, then items 4, 9 and 29
}

TEST_F(DialogTest, SelFrameListsYThenXAxes) {
    ExFrameSel.fill(0);
    // The list row is also the index in ExFrameSel: the two Y axes take 0 and 1, and the X axes
    // follow from 2, so X3 is 2 + 2 = 4.
    ExFrameSel[1] = 1;     // X frame on Y2
    ExFrameSel[2 + 2] = 1; // Y frame on X3
    TSelFrameDlg dlg;
    ASSERT_EQ(dlg.CheckListBox1->count(), 5);
    const char* const names[] = {"Y1", "Y2", "X1", "X2", "X3"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(dlg.CheckListBox1->item(i)->text(), names[i]);
    EXPECT_EQ(dlg.CheckListBox1->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(dlg.CheckListBox1->item(4)->checkState(), Qt::Checked);
    // One frame is removed and one added while X3 stays, which makes two changes.
    dlg.CheckListBox1->item(1)->setCheckState(Qt::Unchecked);
    dlg.CheckListBox1->item(2)->setCheckState(Qt::Checked);
    dlg.OKBtnClick();
    EXPECT_EQ(dlg.ModifiedFlag, 2);
    EXPECT_EQ(ExFrameSel[1], 0);
    EXPECT_EQ(ExFrameSel[2], 1);
    EXPECT_EQ(ExFrameSel[4], 1);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}
