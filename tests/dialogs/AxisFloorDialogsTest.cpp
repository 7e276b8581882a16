// The axis and floor command dialogs: captions and sides by direction, the
// copy boxes of the floor dialog, the order dialog and its table.
#include "dialogs/AddAxis.h"
#include "dialogs/AddKai.h"
#include "dialogs/DelAxis.h"
#include "dialogs/MoveAxis.h"
#include "dialogs/RenameAxis.h"
#include "dialogs/SortKai.h"
#include "platform/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Every label text of a form.
QStringList Texts(const QWidget& w) {
    // findChildren searches the whole widget tree, so labels inside nested panels are found too.
    // Callers test with contains, which needs the complete text of one label but not its position.
    QStringList out;
    for (const QLabel* l : w.findChildren<QLabel*>()) out << l->text();
    return out;
}

// One direction with the captions expected for it. The texts are UTF-8 literals, hence the
// fromUtf8 at each comparison.
struct AxisCaptions {
    // 0 stands for the vertical axes, with right and left as sides; 1 for the horizontal axes,
    // with upper and lower.
    int xy;
    const char* add;
    const char* side0;
    const char* side1;
    const char* move;
    const char* del;
    const char* rename;
};

// The fixture keeps no state; each run receives one AxisCaptions row through GetParam.
class AxisDialogsTest : public ::testing::TestWithParam<AxisCaptions> {};

// In all four dialogs xy must be set before SetStat, which chooses the captions from it.
TEST_P(AxisDialogsTest, CaptionsBySide) {
    const AxisCaptions& c = GetParam();
    kv6::TAddAxisDlg add;
    add.xy = c.xy;
    // An entry left from earlier use. SetStat has to empty the box before adding the two sides,
    // otherwise the count would be 3 and the first side would not be at index 0.
    add.CboDir->addItem(QStringLiteral("stale"));
    add.SetStat();
    EXPECT_EQ(add.windowTitle(), QString::fromUtf8(c.add));
    ASSERT_EQ(add.CboDir->count(), 2);
    EXPECT_EQ(add.CboDir->itemText(0), QString::fromUtf8(c.side0));
    EXPECT_EQ(add.CboDir->itemText(1), QString::fromUtf8(c.side1));
    EXPECT_EQ(add.CboDir->currentIndex(), 0);
    kv6::TMoveAxisDlg move;
    move.xy = c.xy;
    move.SetStat();
    EXPECT_EQ(move.windowTitle(), QString::fromUtf8(c.move));
    kv6::TDelAxisDlg del;
    del.xy = c.xy;
    del.SetStat();
    EXPECT_EQ(del.windowTitle(), QString::fromUtf8(c.del));
    kv6::TRenameAxisDlg rename;
    rename.xy = c.xy;
    rename.SetStat();
    EXPECT_EQ(rename.windowTitle(), QString::fromUtf8(c.rename));
}

// The values follow the field order of AxisCaptions. Moving a vertical axis changes a span in X,
// so its move caption names X although the others speak of vertical axes.
INSTANTIATE_TEST_SUITE_P(
    Directions, AxisDialogsTest,
    ::testing::Values(AxisCaptions{0, "垂直軸の追加", "右側", "左側", "X方向スパン長の変更", "垂直軸の削除",
                                   "垂直軸の名称変更"},
                      AxisCaptions{1, "水平軸の追加", "上側", "下側", "Y方向スパン長の変更", "水平軸の削除",
                                   "水平軸の名称変更"}));

// SetStat is not called here, so these are the texts the forms have from construction; the title
// of the add dialog is still the neutral one without a direction.
TEST(AxisDialogs, FormsExplainTheCommand) {
    const QString common = QStringLiteral("この指定は各階共通に適用されます");
    kv6::TAddAxisDlg add;
    EXPECT_EQ(add.windowTitle(), QStringLiteral("軸の追加"));
    EXPECT_TRUE(Texts(add).contains(common));
    EXPECT_TRUE(Texts(add).contains(QStringLiteral("この軸上の節点は「無効な節点」として初期化されます")));
    EXPECT_TRUE(Texts(add).contains(QStringLiteral("*  片持梁の先端軸")));
    // Limits what can be typed into the field; Qt does the cutting.
    EXPECT_EQ(add.Edit2->maxLength(), 4);
    kv6::TMoveAxisDlg move;
    EXPECT_TRUE(Texts(move).contains(common));
    kv6::TDelAxisDlg del;
    EXPECT_TRUE(Texts(del).contains(common));
    EXPECT_TRUE(Texts(del).contains(
        QStringLiteral("この軸上にある各階の全節点が「無効な節点」になっている必要があります")));
    kv6::TRenameAxisDlg rename;
    EXPECT_TRUE(Texts(rename).contains(QStringLiteral("一般軸を片持梁の先端軸に変更することはできません")));
    EXPECT_TRUE(Texts(rename).contains(
        QStringLiteral("片持梁の先端軸を一般軸に変更すると関連する床組が削除されます")));
    EXPECT_TRUE(Texts(rename).contains(QStringLiteral("-  名称を表示しない軸")));
    kv6::TAddKaiDlg kai;
    // The text is streamed into the failure message, since the loop would otherwise not tell which
    // one is missing.
    for (const char* t :
         {"節点情報・階の情報は必ずコピーされます", "小梁と床荷重のリストは全階共通に使用します",
          "既存の階名称を指定すると上書きされます"})
        EXPECT_TRUE(Texts(kai).contains(QString::fromUtf8(t))) << t;
    kv6::TSortKaiDlg sort;
    // The list runs from the lowest floor in the first row upwards, the reverse of a drawing.
    EXPECT_EQ(sort.LabelMsg->text(), QStringLiteral("最上行を最下階とし、以下、階の並び順に指定して下さい"));
}

TEST(AxisDialogs, OkAndCancelCloseDirectly) {
    kv6::TMoveAxisDlg move;
    // A known start value, so that the 1 below can only come from the OK button. That 1 then
    // serves the same purpose for Cancel.
    move.setResult(0);
    move.OKBtn->click();
    EXPECT_EQ(move.result(), 1);
    move.CancelBtn->click();
    EXPECT_EQ(move.result(), 0);
}

// Copying placements needs the matching section list. The two list boxes therefore start ticked
// and disabled for as long as their placement box is ticked.
TEST(AddKaiDlg, StartsWithPlacementsAndLists) {
    kv6::TAddKaiDlg dlg;
    for (QCheckBox* c : {dlg.ChkColPlace, dlg.ChkColList, dlg.ChkBeamPlace, dlg.ChkBeamList, dlg.ChkSubFrame})
        EXPECT_TRUE(c->isChecked()) << c->text().toStdString();
    for (QCheckBox* c : {dlg.ChkBeamLoad, dlg.ChkNodeLoad, dlg.ChkZWall})
        EXPECT_FALSE(c->isChecked()) << c->text().toStdString();
    EXPECT_FALSE(dlg.ChkColList->isEnabled());
    EXPECT_FALSE(dlg.ChkBeamList->isEnabled());
}

TEST(AddKaiDlg, GirdersCarryFramingAndMemberLoads) {
    kv6::TAddKaiDlg dlg;
    // Off by default, so it is ticked first; otherwise the clearing below would prove nothing.
    dlg.ChkBeamLoad->setChecked(true);
    dlg.ChkBeamPlace->click(); // cleared
    EXPECT_FALSE(dlg.ChkSubFrame->isChecked());
    EXPECT_FALSE(dlg.ChkSubFrame->isEnabled());
    EXPECT_FALSE(dlg.ChkBeamLoad->isChecked());
    EXPECT_FALSE(dlg.ChkBeamLoad->isEnabled());
    // Without the placements the list becomes a free choice.
    EXPECT_TRUE(dlg.ChkBeamList->isEnabled());
    dlg.ChkBeamPlace->click(); // ticked again: enabled, still unticked
    EXPECT_TRUE(dlg.ChkSubFrame->isEnabled());
    EXPECT_FALSE(dlg.ChkSubFrame->isChecked());
    EXPECT_TRUE(dlg.ChkBeamLoad->isEnabled());
    EXPECT_FALSE(dlg.ChkBeamLoad->isChecked());
    // Ticking the placements locks the list box again. Framing and member loads are merely
    // enabled, and the user has to tick them anew.
    EXPECT_TRUE(dlg.ChkBeamList->isChecked());
    EXPECT_FALSE(dlg.ChkBeamList->isEnabled());
    // The columns alike.
    dlg.ChkColPlace->click();
    EXPECT_TRUE(dlg.ChkColList->isEnabled());
    // Cleared by hand while it is free, so the tick found at the end must have been forced by the
    // placement box.
    dlg.ChkColList->click();
    EXPECT_FALSE(dlg.ChkColList->isChecked());
    dlg.ChkColPlace->click();
    EXPECT_TRUE(dlg.ChkColList->isChecked());
}

TEST(AddKaiDlg, BlankNameRefusedPaddedNameTaken) {
    // Has to exist before the click: the refusal shows a message box, and this object answers it
    // and keeps its text.
    kv::TBoxAnswerer boxes;
    kv6::TAddKaiDlg dlg;
    dlg.EditKai->setText(QStringLiteral("   "));
    dlg.setResult(0);
    dlg.BtnOK->click();
    // The refused click leaves the result at 0, so the dialog has not been accepted.
    EXPECT_EQ(dlg.result(), 0);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("階名は必ず入力して下さい"));
    EXPECT_EQ(dlg.BtnOK->text(), QStringLiteral("完了"));
    // Surrounding blanks are no reason to refuse, as long as something is left between them.
    dlg.EditKai->setText(QStringLiteral("  R1 "));
    dlg.BtnOK->click();
    EXPECT_EQ(dlg.result(), 1);
}

TEST(SortKaiDlg, OneEntryNeverMoves) {
    kv6::TSortKaiDlg dlg;
    ASSERT_TRUE(dlg.FillList({QStringLiteral("1F")}));
    EXPECT_FALSE(dlg.BtnUp->isEnabled());
    EXPECT_FALSE(dlg.BtnDown->isEnabled());
    dlg.ListKai->setCurrentRow(0);
    EXPECT_FALSE(dlg.BtnUp->isEnabled());
    EXPECT_FALSE(dlg.BtnDown->isEnabled());
    // Called directly, past the disabled buttons: the handlers must check the range themselves.
    // nDone counts the moves made and stays 0.
    dlg.BtnUpClick();
    dlg.BtnDownClick();
    EXPECT_EQ(dlg.nDone, 0);
}

// iWrk holds, for each place, the original index of the entry now standing there. It starts as 0,
// 1, 2; moving the middle entry up gives 1, 0, 2, and moving it down restores the start.
TEST(SortKaiDlg, UpThenDownRestoresTheOrder) {
    kv6::TSortKaiDlg dlg;
    ASSERT_TRUE(dlg.FillList({QStringLiteral("1F"), QStringLiteral("2F"), QStringLiteral("3F")}));
    const auto before = dlg.iWrk;
    dlg.ListKai->setCurrentRow(1);
    EXPECT_TRUE(dlg.BtnUp->isEnabled());
    EXPECT_TRUE(dlg.BtnDown->isEnabled());
    dlg.BtnUp->click();
    // The selection travels with the entry, so a further click moves the same one.
    EXPECT_EQ(dlg.ListKai->currentRow(), 0);
    EXPECT_EQ(dlg.iWrk[0], 1);
    EXPECT_EQ(dlg.iWrk[1], 0);
    EXPECT_FALSE(dlg.BtnUp->isEnabled());
    dlg.BtnDown->click();
    EXPECT_EQ(dlg.ListKai->currentRow(), 1);
    EXPECT_EQ(dlg.iWrk, before);
    // Both moves count even though the order is back where it began, so a nonzero nDone does not
    // prove a changed order.
    EXPECT_EQ(dlg.nDone, 2);
    EXPECT_EQ(dlg.ListKai->item(1)->text(), QStringLiteral("2F"));
}

TEST(SortKaiDlg, TableHoldsTwoHundredFiftySixEntries) {
    kv6::TSortKaiDlg dlg;
    QStringList items;
    for (int i = 0; i < kv6::kSortKaiMax; ++i) items << QStringLiteral("E%1").arg(i);
    ASSERT_TRUE(dlg.FillList(items));
    EXPECT_EQ(dlg.ListKai->count(), 256);
    EXPECT_EQ(dlg.iWrk[255], 255);
    // The last one moves up to the first place.
    dlg.ListKai->setCurrentRow(255);
    EXPECT_FALSE(dlg.BtnDown->isEnabled());
    // Each call moves the selected entry by one place, so row 255 needs 255 calls to reach row 0.
    // The former first entry is pushed to place 1.
    for (int i = 0; i < 255; ++i) dlg.BtnUpClick();
    EXPECT_EQ(dlg.iWrk[0], 255);
    EXPECT_EQ(dlg.iWrk[1], 0);
    EXPECT_EQ(dlg.nDone, 255);

    items << QStringLiteral("E256");
    // 257 entries do not fit. The refusal also clears the old list and resets nDone from 255 to 0,
    // leaving no half-filled state.
    EXPECT_FALSE(dlg.FillList(items));
    EXPECT_EQ(dlg.ListKai->count(), 0);
    EXPECT_EQ(dlg.nDone, 0);
}

TEST(SortKaiDlg, EntriesBeyondTheTableNeverMove) {
    // A caller that fills the list itself past the table cannot overflow it.
    kv6::TSortKaiDlg dlg;
    for (int i = 0; i < kv6::kSortKaiMax + 2; ++i) dlg.ListKai->addItem(QStringLiteral("E%1").arg(i));
    // Row 256 is the first one without a place in iWrk. Moving it up would exchange it with row
    // 255 and carry it into the table, so that direction is barred too.
    dlg.ListKai->setCurrentRow(256);
    EXPECT_FALSE(dlg.BtnUp->isEnabled());
    EXPECT_FALSE(dlg.BtnDown->isEnabled());
    dlg.BtnUpClick();
    dlg.BtnDownClick();
    // The last row inside the table: the list goes on below it, but a move down would need place
    // 256.
    dlg.ListKai->setCurrentRow(255);
    EXPECT_FALSE(dlg.BtnDown->isEnabled());
    dlg.BtnDownClick();
    EXPECT_EQ(dlg.nDone, 0);
    EXPECT_EQ(dlg.ListKai->item(256)->text(), QStringLiteral("E256"));
}

} // namespace
