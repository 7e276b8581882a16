/*
 * Checks the storey tables a user edits as text: how the cells are filled from the global records,
 * what is accepted, and what is written back. A table is picked by setting nStat, then SetStat
 * prepares its captions and rows and SetData its cells. Ok reads the cells and answers Ok, Cancel
 * or Stay, where Stay means a refusal with a message that Boxes records. Most tests drive the
 * table object alone; two go through the dialog, whose grid has a heading row and a label column,
 * so cell (0, 0) is grid item (1, 1).
 */
#include "dialogs/AllKai.h"

#include "DialogFixture.h"
#include "dialogs/InpAllKai.h"
#include "dialogs/TwinTower.h"

#include <QTableWidget>

using namespace kv6;
using kvtest::DialogTest;

namespace {
// nStat has to be set before SetStat and SetData, because both work for the table it selects. The
// cells are text filled at this moment, so a test that changes KaiStory afterwards must build a
// new table to see the change.
TAllKaiTable Table(int nStat) {
    TAllKaiTable t;
    t.nStat = nStat;
    t.SetStat();
    t.SetData();
    return t;
}
// The exchange slot of a table's value column.
int SlotOf(int nStat, int column) {
    // Slot depends on nStat alone, so neither SetStat nor SetData is run here.
    TAllKaiTable t;
    t.nStat = nStat;
    return t.Slot(column);
}
} // namespace

TEST_F(DialogTest, AllKaiRowSetsAndLabels) {
    // n = 2: storeys 1, 0; levels 2, 1, 0; upper levels 2, 1.
    TAllKaiTable t = Table(1);
    EXPECT_EQ(t.Caption, "層せん断力係数の入力");
    EXPECT_EQ(t.MaxLine, 2);
    EXPECT_EQ(t.MaxTarget, 1);
    // Rows run from the top storey down: row 0 is storey 1 and row 1 is storey 0.
    EXPECT_EQ(t.RowLabels, (QStringList{"Z2", "Z1"}));
    EXPECT_EQ(t.Headers, (QStringList{"階名", "X方向", "Y方向"}));
    EXPECT_EQ(Table(5).MaxLine, 3);
    EXPECT_EQ(Table(16).RowLabels, (QStringList{"Z3", "Z2"}));
    EXPECT_EQ(Table(2).Headers, (QStringList{"階番号", ""}));
    EXPECT_EQ(Table(2).RowLabels, (QStringList{"1", "2", "3"}));
    EXPECT_EQ(Table(3).Headers[0], "軸番号");
    // Table 0 edits the storey height in record k + 1.
    KaiStory[2][kExchStoryHeight] = 3500;
    // Row 0 is storey k = 1, so its height comes from record 1 + 1 = 2.
    EXPECT_EQ(Table(0).Cells[0][0], "3500");
}

TEST_F(DialogTest, AllKaiTableOneClampsAndIgnoresTinyDifferences) {
    KaiStory[1][kExchCiX] = 30.0005f;
    // The other three slots hold a value that passes unchanged, so the answer of Ok depends on the
    // one cell under test.
    KaiStory[1][kExchCiY] = 0.2f;
    KaiStory[0][kExchCiX] = 0.2f;
    KaiStory[0][kExchCiY] = 0.2f;
    TAllKaiTable t = Table(1);
    EXPECT_EQ(t.Cells[0][1], "0.2");
    // 31.5 lies above the largest value this table takes and is brought down to 30 rather than
    // refused.
    t.Cells[0][0] = "31.5";
    EXPECT_EQ(t.Ok(), TOkResult::Cancel); // 30 against 30.0005: no change
    // Cancel does not mean that the slot was left alone: it now holds the clamped 30 instead of
    // 30.0005.
    EXPECT_FLOAT_EQ(KaiStory[1][kExchCiX], 30.0f);
    t = Table(1);
    // Row 1, column 1 is storey 0 in the Y direction. Going from 0.2 to 0.25 is a real difference,
    // so this time Ok reports a change and sets ModifiedFlag.
    t.Cells[1][1] = "0.25";
    EXPECT_EQ(t.Ok(), TOkResult::Ok);
    EXPECT_EQ(t.ModifiedFlag, 1);
}

TEST_F(DialogTest, AllKaiRefusalWritesNoSlot) {
    // One known value in every slot makes a stray write visible.
    for (int k = 0; k <= 2; ++k) KaiStory[k].fill(1.0f);
    TAllKaiTable t = Table(8);
    t.Cells[0][0] = "24"; // passes
    t.Cells[2][3] = "";   // zero: refused
    EXPECT_EQ(t.Ok(), TOkResult::Stay);
    EXPECT_EQ(Boxes.LastText(), "値を 0 にすることは出来ません (" + t.RowLabels[2] + ", " + t.Headers[4] + ")");
    // BadRow counts the heading row, so cell row 2 gives 2 + 1 = 3. BadColumn is the plain cell
    // index 3, while the message needs Headers[3 + 1] because the headers begin with the label
    // column.
    EXPECT_EQ(t.BadRow, 3);
    EXPECT_EQ(t.BadColumn, 3);
    // The 24 in the first row was acceptable, yet it is not stored: the whole table is checked
    // before the first slot is written.
    EXPECT_FLOAT_EQ(KaiStory[2][t.Slot(0)], 1.0f);
    // Table 9 takes empty cells.
    TAllKaiTable t9 = Table(9);
    t9.Cells[0][0] = "";
    EXPECT_EQ(t9.Ok(), TOkResult::Ok);
    EXPECT_FLOAT_EQ(KaiStory[2][t9.Slot(0)], 0.0f);
}

// Storey heights: the longest a building may have is taken, a longer one or
// one that is no number is refused and nothing is written.
TEST_F(DialogTest, AllKaiStoreyHeightsWithinABuilding) {
    for (int k = 0; k <= 2; ++k) KaiStory[k].fill(3000.0f);
    const auto before = KaiStory;
    // 100001 is just past the limit, and the last two texts are ones a number parser may accept. A
    // stored NaN would also fail the comparison with the copy, since NaN equals nothing.
    for (const char* bad : {"1e30", "10000001", "100001", "nan", "inf"}) {
        TAllKaiTable t = Table(0);
        t.Cells[0][0] = bad;
        EXPECT_EQ(t.Ok(), TOkResult::Stay) << bad;
        EXPECT_TRUE(KaiStory == before) << bad;
    }
    TAllKaiTable t = Table(0);
    t.Cells[0][0] = "100000";
    EXPECT_EQ(t.Ok(), TOkResult::Ok);
}

TEST_F(DialogTest, AllKaiConcreteStrengthAndSignedForces) {
    struct Case {
        const char* text;
        bool passes;
        const char* shown;
    };
    // The limits 18 and 60 have a small tolerance: 17.995 and 60.01 are taken and shown as the
    // limit itself, while 17.98 and 60.02, both 0.02 outside, are refused.
    for (const Case& c : {Case{"17.995", true, "18"}, Case{"17.98", false, ""}, Case{"60.01", true, "60"},
                          Case{"60.02", false, ""}}) {
        // The other rows must pass, or their refusal would hide the result of row 1.
        for (int k = 0; k <= 2; ++k) KaiStory[k][SlotOf(12, 0)] = 21;
        TAllKaiTable t = Table(12);
        t.Cells[1][0] = QString::fromLatin1(c.text);
        // Drops the message of the previous case, so that a refusal is matched against its own
        // text.
        Boxes.Clear();
        // Either Ok or Cancel counts as passing here; Stay alone is a refusal.
        EXPECT_EQ(t.Ok() != TOkResult::Stay, c.passes) << c.text;
        if (c.passes)
            EXPECT_EQ(Table(12).Cells[1][0], QString::fromLatin1(c.shown));
        else
            EXPECT_EQ(Boxes.LastText(), "値が適用範囲内にありません (Z2)");
    }
    TAllKaiTable t = Table(16);
    t.Cells[0][0] = "-50";
    EXPECT_EQ(t.Ok(), TOkResult::Ok);
    // This table lists the upper levels 2 and 1, so row 0 belongs to record 2.
    EXPECT_FLOAT_EQ(KaiStory[2][t.Slot(0)], -50.0f);
    EXPECT_EQ(Table(16).Cells[0][0], "-50");
    // Negative values are refused where the table does not take them.
    TAllKaiTable t6 = Table(6);
    t6.Cells[0][0] = "-5";
    EXPECT_EQ(t6.Ok(), TOkResult::Stay);
    EXPECT_TRUE(Boxes.LastText().startsWith("正の実数値を入力して下さい (" + t6.RowLabels[0]));
    // A value that its SmallInt item cannot hold is refused.
    TAllKaiTable t9 = Table(9);
    t9.Cells[0][0] = "40";
    EXPECT_EQ(t9.Ok(), TOkResult::Stay);
    EXPECT_TRUE(Boxes.LastText().startsWith("値が適用範囲内にありません (" + t9.RowLabels[0]));
}

// The storey heights: a refused cell is selected and its floor named; once
// it is put right the next bad one is, not the one corrected.
TEST_F(DialogTest, AllKaiStoreyHeightRefusalSelectsAndNamesTheFloor) {
    for (int k = 0; k <= 2; ++k) KaiStory[k].fill(3000.0f);
    TAllKaiDlg dlg;
    dlg.nStat = 0;
    dlg.SetStat();
    dlg.SetData();
    // Two storeys and the heading row.
    ASSERT_EQ(dlg.StringGrid1->rowCount(), 3);
    const QString top = dlg.StringGrid1->item(1, 0)->text();
    const QString lower = dlg.StringGrid1->item(2, 0)->text();
    ASSERT_NE(top, lower);
    dlg.StringGrid1->item(1, 1)->setText("3.5m");
    dlg.StringGrid1->item(2, 1)->setText("abc");
    // The selection starts on the second bad cell, so finding it on row 1 afterwards proves that
    // the refusal moved it.
    dlg.StringGrid1->setCurrentCell(2, 1);
    dlg.BtnOkClick();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(Boxes.LastText(), "正の実数値を入力して下さい (" + top + ")");
    EXPECT_EQ(dlg.StringGrid1->currentRow(), 1);
    EXPECT_EQ(dlg.StringGrid1->currentColumn(), 1);
    // Corrected in the grid widget only: the next click has to read the grid again, or the old
    // text would be refused once more.
    dlg.StringGrid1->item(1, 1)->setText("3500");
    dlg.BtnOkClick();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(Boxes.LastText(), "正の実数値を入力して下さい (" + lower + ")");
    EXPECT_EQ(dlg.StringGrid1->currentRow(), 2);
    EXPECT_EQ(dlg.StringGrid1->currentColumn(), 1);
    dlg.StringGrid1->item(2, 1)->setText("3200");
    dlg.BtnOkClick();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST_F(DialogTest, AllKaiNamesAndEmptyTable) {
    TAllKaiTable t = Table(2);
    // Blanks are trimmed before the check, so a name of spaces counts as empty and the stored name
    // stays.
    t.Cells[1][0] = "   ";
    EXPECT_EQ(t.Ok(), TOkResult::Stay);
    EXPECT_EQ(Boxes.LastText(), "名称を省略することは出来ません");
    EXPECT_EQ(JikuKaiName[kFloorNameBase + 1], "Z2");
    t.Cells[1][0] = "  2F ";
    EXPECT_EQ(t.Ok(), TOkResult::Ok);
    EXPECT_EQ(JikuKaiName[kFloorNameBase + 1], "2F");
    EXPECT_EQ(t.ModifiedFlag, 1);
    // With no storeys the table has no rows, and Ok answers Cancel because nothing can change.
    JikuKaiNum[2] = 0;
    TAllKaiTable none = Table(0);
    EXPECT_EQ(none.MaxLine, 0);
    EXPECT_EQ(none.Ok(), TOkResult::Cancel);
}

TEST_F(DialogTest, AllKaiDialogBindsTheGrid) {
    TAllKaiDlg dlg;
    KaiStory[1][kExchQiX] = 12.5f;
    KaiStory[1][kExchQiY] = 10.0f;
    KaiStory[0][kExchQiX] = 20.0f;
    KaiStory[0][kExchQiY] = 20.0f;
    dlg.nStat = 18;
    dlg.SetStat();
    dlg.SetData();
    EXPECT_EQ(dlg.windowTitle(), "各階の層せん断力の入力");
    EXPECT_EQ(dlg.StringGrid1->rowCount(), 3);
    EXPECT_EQ(dlg.StringGrid1->item(1, 0)->text(), "Z2");
    EXPECT_EQ(dlg.StringGrid1->item(1, 1)->text(), "12.5");
    // Grid row 2 is storey 0 and grid column 2 is the Y direction, which is why the value is
    // looked up in record 0 below.
    dlg.StringGrid1->item(2, 2)->setText("25.04");
    dlg.BtnOkClick();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.ModifiedFlag, 1);
    EXPECT_FLOAT_EQ(KaiStory[0][kExchQiY], 25.04f);
}

TEST_F(DialogTest, InpAllKaiCapsAndQu) {
    TInpAllKaiTable t;
    t.nStat = 3;
    t.SetStat();
    t.SetData();
    ASSERT_EQ(t.nExist, 3);
    EXPECT_EQ(t.RowLabels[0], "  Z3");
    t.Cells[0][0] = "";
    t.Cells[0][1] = "0.5";
    EXPECT_EQ(t.Ok(), TOkResult::Ok);
    // Factors are kept in hundredths. An empty cell counts as 1.0 and gives 100; 0.5 gives 50. Row
    // 0 is level 2.
    EXPECT_EQ(AddCond2[3][2][0], 100);
    EXPECT_EQ(AddCond2[3][2][1], 50);
    t.Cells[1][0] = "1.01";
    // A marker put in after the cells were filled: it survives only if the refused 1.01 is not
    // written.
    AddCond2[3][1][0] = 7;
    EXPECT_EQ(t.Ok(), TOkResult::Stay);
    EXPECT_EQ(Boxes.LastText(), "値を1.0以上にすることは出来ません。");
    EXPECT_EQ(AddCond2[3][1][0], 7);

    TInpAllKaiTable qu;
    qu.nStat = 8;
    qu.SetStat();
    qu.SetData();
    EXPECT_EQ(qu.Headers[1], " Qu kN");
    qu.Cells[0] = QStringList{"0.95", "0.3"};
    qu.Cells[1] = QStringList{"", "0.3"}; // general floor: refused before storing
    EXPECT_EQ(qu.Ok(), TOkResult::Stay);
    EXPECT_EQ(Boxes.LastText(), "保有水平耐力を 0 にすることは出来ません。");
    // Row 0 was valid, but its record is still 0 because the refusal in row 1 stops the storing of
    // both.
    EXPECT_EQ(AddCond4[1][0][1], 0);
    qu.Cells[1][0] = "1000";
    EXPECT_EQ(qu.Ok(), TOkResult::Ok);
    EXPECT_EQ(AddCond4[1][0][1], 1); // Trunc(0.95 + 0.1)
    // The second column is stored in hundredths, 0.3 as 30, unlike the first, which keeps whole
    // kN.
    EXPECT_EQ(AddCond4[1][0][2], 30);
    EXPECT_EQ(AddCond4[0][0][1], 1000);
}

TEST_F(DialogTest, TwinTowerChoiceOrder) {
    // The second and third values are the left and right axes, the last two the pair for the
    // vertical direction. A pair with equal ends is refused: here 2 and 2, in the next choice 1
    // and 1.
    EXPECT_FALSE((TTwinZoneChoice{0, 2, 2, 0, 1}).Check());
    EXPECT_EQ(Boxes.LastText(), "左右の軸に関する指定に誤りがあります");
    EXPECT_FALSE((TTwinZoneChoice{0, 0, 2, 1, 1}).Check());
    EXPECT_EQ(Boxes.LastText(), "上下の軸に関する指定に誤りがあります");
    EXPECT_TRUE((TTwinZoneChoice{0, 0, 2, 0, 1}).Check());
}
