// Walls on slabs: the register, change and delete commands of the list
// dialog, the change dialog's checks and what the opener counts on closing.
#include "DialogFixture.h"
#include "dialogs/InpZWall.h"
#include "dialogs/UpdateZWall.h"
#include "model/TableItems.h"

#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <utility>

using namespace kv6;
using kvtest::DialogTest;

namespace {

using TDraw = std::pair<int, int>; // wall, flag

// Register reports every edit through EditChange and then presses RegistClick. Each DrawZWall call
// lands in draws as (wall, flag). Walls are numbered from 1, as in WallOnSlab, while list rows
// count from 0, so SelectItem(1) picks wall 2.
class ZWallTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // The wall count is a global, so it is cleared, and the draw hook set, before Start brings
        // the form up on an empty list.
        nWallOnSlab = 0;
        form.DrawZWall = [this](int id, int flg) { draws.emplace_back(id, flg); };
        form.Start();
    }
    // Types the five edits and registers.
    bool Register(const std::array<QString, 5>& texts) {
        for (int i = 0; i < 5; ++i) form.EditChange(i, texts[static_cast<std::size_t>(i)]);
        return form.RegistClick();
    }
    TInpZWallForm form;
    std::vector<TDraw> draws;
};

} // namespace

TEST_F(ZWallTest, RegisterChecksEachValueBeforeStoring) {
    struct Case {
        std::array<QString, 5> texts;
        const char* message; // nullptr: accepted
        int16_t thick;
    };
    // Thickness is rounded to whole millimetres before the lower limit is applied: 99.6 becomes
    // 100 and passes, 99.4 does not. From 0,0 to 0.5,0.8 is about 0.94 m and too short, to 0.6,0.8
    // exactly 1 m and accepted. 1.004 against 1 is also shorter than 1 m, yet the message is the
    // one for equal ends, since both come to 100 hundredths; that check has to come before the
    // length.
    const Case cases[] = {
        {{"99.6", "0", "0", "1", "0"}, nullptr, 100},
        {{"99.4", "0", "0", "1", "0"}, "厚さ100mm以下の壁は指定出来ません", 0},
        {{"300.5", "0", "0", "1", "0"}, "値が大きすぎます", 0},
        {{"300", "0", "0", "1", "0"}, nullptr, 300},
        {{"150", "-300.01", "0", "1", "0"}, "値が小さすぎます", 0},
        {{"150", "1,5", "0", "1", "0"}, "実数値を入力して下さい", 0},
        // The thickness is judged before any coordinate is read.
        {{"50", "abc", "0", "1", "0"}, "厚さ100mm以下の壁は指定出来ません", 0},
        {{"150", "0", "0", "0.9999", "0"}, "長さが1m以下の壁は指定出来ません", 0},
        {{"150", "0", "0", "0.5", "0.8"}, "長さが1m以下の壁は指定出来ません", 0},
        {{"150", "1", "1", "1.004", "1"}, "始端座標と終端座標が同じになっています", 0},
        {{"150", "0", "0", "0.6", "0.8"}, nullptr, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.texts[0] + "," + c.texts[1] + "," + c.texts[3] + "," + c.texts[4]).toStdString());
        // Without the reset the {300, 0, 0, 1, 0} case would meet the wall stored by the first
        // case, which has the same ends, and be refused as a duplicate.
        nWallOnSlab = 0;
        WallOnSlab[1].fill(0);
        form.ModifiedFlag1 = 0;
        Boxes.Clear();
        const bool ok = Register(c.texts);
        EXPECT_EQ(ok, c.message == nullptr);
        if (c.message) {
            EXPECT_EQ(Boxes.LastText(), QString::fromUtf8(c.message));
            EXPECT_EQ(nWallOnSlab, 0);
            EXPECT_EQ(form.ModifiedFlag1, 0);
            // The texts stay for correction.
            EXPECT_EQ(form.Edit[1], c.texts[1]);
        } else {
            EXPECT_TRUE(Boxes.Boxes().empty());
            ASSERT_EQ(nWallOnSlab, 1);
            EXPECT_EQ(WallOnSlab[1][0], c.thick);
        }
    }
}

TEST_F(ZWallTest, RegisterStoresRoundedEndsAndResetsTheCoordinates) {
    ASSERT_TRUE(Register({"150", "-1.234", "2.005", "3.5", "2.005"}));
    // A wall is its thickness in millimetres, then two start and two end coordinates in hundredths
    // of a metre: -1.234 is kept as -123 and 3.5 as 350.
    EXPECT_EQ(WallOnSlab[1], (std::array<int16_t, 5>{150, -123, 200, 350, 200}));
    EXPECT_EQ(form.Edit[0], "150");
    // The thickness stays for the next wall and the focus goes to the first coordinate; with four
    // edits empty, registering is off again.
    for (int i = 1; i < 5; ++i) EXPECT_TRUE(form.Edit[static_cast<std::size_t>(i)].isEmpty());
    EXPECT_FALSE(form.RegistEnabled);
    EXPECT_TRUE(form.DeleteEnabled);
    EXPECT_EQ(form.Focus, 1);
    EXPECT_EQ(form.ModifiedFlag1, 1);
    EXPECT_EQ(draws.back(), TDraw(1, 0));
    const auto rows = form.Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (QStringList{"150", " (  -1.23 ,   2.00 )", " (   3.50 ,   2.00 )"}));
}

TEST_F(ZWallTest, FullFloorAndDuplicatesAreRefused) {
    ASSERT_TRUE(Register({"150", "0", "0", "2", "0"}));
    // The same ends in reverse order are another wall.
    ASSERT_TRUE(Register({"150", "2", "0", "0", "0"}));
    // Only the ends decide: a thickness of 200 instead of 150 does not make it another wall.
    EXPECT_FALSE(Register({"200", "0", "0", "2", "0"}));
    EXPECT_EQ(Boxes.LastText(), "この位置にはすでに壁が存在します");
    EXPECT_EQ(nWallOnSlab, 2);

    // Walls 3 to 50 fill the table. The wall tried next shares its ends with none of them, so only
    // the count can refuse it.
    for (int i = 3; i <= 50; ++i) kvtest::AddWallOnSlab({150, 0, static_cast<int16_t>(i * 100), 500, 0});
    EXPECT_FALSE(Register({"150", "10", "10", "20", "10"}));
    EXPECT_EQ(Boxes.LastText(), "これ以上登録出来ません");
    EXPECT_EQ(nWallOnSlab, 50);
}

TEST_F(ZWallTest, ChangeThroughTheChangeDialog) {
    kvtest::AddWallOnSlab({150, 0, 0, 200, 0});
    kvtest::AddWallOnSlab({150, 0, 300, 200, 300});
    form.SetList();
    // The change dialog as a person would use it: shown the wall, edited,
    // confirmed with its own checks.
    std::array<QString, 5> typed;
    std::array<QString, 5> shown;
    // iw is written back only when OKClick accepts; otherwise false tells UpdateClick that there
    // is no change to store. typed is captured by reference, so each step below sets it before
    // UpdateClick.
    form.EditWall = [&](TZWallValues& iw) {
        TUpdateZWallForm d;
        d.SetValues(iw);
        shown = d.Edit;
        d.Edit = typed;
        if (!d.OKClick()) return false;
        iw = d.iw;
        return true;
    };
    form.SelectItem(1);
    EXPECT_EQ(draws.back(), TDraw(2, -2));
    EXPECT_TRUE(form.UpdateEnabled && form.DeleteEnabled);

    // Onto the other wall's ends: refused, nothing changes.
    typed = {"180", "0", "0", "2", "0"};
    EXPECT_FALSE(form.UpdateClick());
    // Stored hundredths go back to a short text in metres, 300 to "3", where the list shows two
    // decimals.
    EXPECT_EQ(shown, (std::array<QString, 5>{"150", "0", "3", "2", "3"}));
    EXPECT_EQ(Boxes.LastText(), "この位置にはすでに壁が存在します");
    EXPECT_EQ(WallOnSlab[2], (std::array<int16_t, 5>{150, 0, 300, 200, 300}));
    EXPECT_EQ(form.ModifiedFlag2, 0);

    // The change dialog's own checks keep it open (here: refused).
    typed = {"99", "0", "3", "2", "3"};
    EXPECT_FALSE(form.UpdateClick());
    EXPECT_EQ(Boxes.LastText(), "厚さ100mm以下の壁は指定出来ません");

    // Cleared so the comparison below sees just the calls of this change: flag -1, which deletion
    // sends too, then 0, which registering sends.
    draws.clear();
    typed = {"200", "0", "3", "2.5", "3"};
    ASSERT_TRUE(form.UpdateClick());
    EXPECT_EQ(WallOnSlab[2], (std::array<int16_t, 5>{200, 0, 300, 250, 300}));
    EXPECT_EQ(draws, (std::vector<TDraw>{{2, -1}, {2, 0}}));
    EXPECT_EQ(form.ModifiedFlag2, 1);
}

TEST_F(ZWallTest, DeleteMovesTheLaterWallsDown) {
    kvtest::AddWallOnSlab({150, 0, 0, 200, 0});
    kvtest::AddWallOnSlab({160, 0, 300, 200, 300});
    kvtest::AddWallOnSlab({170, 0, 600, 200, 600});
    form.SetList();
    form.SelectItem(1);
    Boxes.Script({kv::TBoxAnswer::No});
    EXPECT_FALSE(form.DeleteClick());
    EXPECT_EQ(nWallOnSlab, 3);
    draws.clear();
    Boxes.Script({kv::TBoxAnswer::Yes});
    ASSERT_TRUE(form.DeleteClick());
    EXPECT_EQ(Boxes.LastText(), "選択された雑壁を削除してもよろしいですか？");
    EXPECT_EQ(draws, (std::vector<TDraw>{{2, -1}}));
    ASSERT_EQ(nWallOnSlab, 2);
    // Wall 3 moves into slot 2 with its thickness of 170, and the slot it leaves is zeroed.
    EXPECT_EQ(WallOnSlab[2][0], 170);
    EXPECT_EQ(WallOnSlab[3][0], 0);
    EXPECT_TRUE(form.DeleteEnabled);
    EXPECT_EQ(form.ModifiedFlag2, 1);
}

TEST_F(ZWallTest, ClosingCountsTheSwitchAndTheWallsOnce) {
    const int32_t m0 = nModify, g0 = nModGeom, c0 = nModCalc, s0 = nModStr;
    // Only the switch.
    GlobalOpt[kOptZWallWeight] = 0;
    form.Start();
    form.chkWeight = true;
    // The return value says whether the plan must be drawn again: false for the switch alone, true
    // once a wall was deleted.
    EXPECT_FALSE(ApplyZWallClose(form));
    EXPECT_EQ(GlobalOpt[kOptZWallWeight], 1);
    EXPECT_EQ(nModify, m0 + 1);
    EXPECT_EQ(nModGeom, g0 + 1);
    EXPECT_EQ(nModCalc, c0 + 1);
    EXPECT_EQ(nModStr, s0 + 1);
    // Nothing changed: nothing counted.
    form.Start();
    EXPECT_TRUE(form.chkWeight);
    EXPECT_FALSE(ApplyZWallClose(form));
    EXPECT_EQ(nModify, m0 + 1);
    // The only wall deleted: counted, and the plan must be drawn again.
    kvtest::AddWallOnSlab({150, 0, 0, 200, 0});
    form.Start();
    form.SelectItem(0);
    Boxes.Script({kv::TBoxAnswer::Yes});
    ASSERT_TRUE(form.DeleteClick());
    EXPECT_FALSE(form.DeleteEnabled);
    EXPECT_TRUE(ApplyZWallClose(form));
    EXPECT_EQ(nModify, m0 + 2);
    EXPECT_EQ(nModStr, s0 + 2);
}

TEST_F(ZWallTest, WindowEnablesRegisterOnlyWithFiveValues) {
    kvtest::AddWallOnSlab({150, 0, 0, 200, 0});
    TInpZWallDlg d;
    d.Form.DrawZWall = [this](int id, int flg) { draws.emplace_back(id, flg); };
    d.Edit0->setText("120");
    d.Start();
    EXPECT_EQ(d.LvZWall->topLevelItemCount(), 1);
    EXPECT_FALSE(d.LabelUpdate->isEnabled());
    // Fills edits 1 to 3; with the thickness that makes four values, and the last edit is still
    // empty.
    for (int i = 1; i < 4; ++i) d.Edits[static_cast<std::size_t>(i)]->setText("1");
    EXPECT_FALSE(d.LabelRegist->isEnabled());
    // Moves the end to 3, so the wall from 1,1 to 3,1 is 2 m long; with the 1 typed above its ends
    // would coincide.
    d.Edit3->setText("3");
    d.Edit4->setText("1");
    EXPECT_TRUE(d.LabelRegist->isEnabled());
    d.LabelRegistClick();
    EXPECT_EQ(nWallOnSlab, 2);
    EXPECT_EQ(d.LvZWall->topLevelItemCount(), 2);
    EXPECT_TRUE(d.Edit1->text().isEmpty());
    EXPECT_EQ(d.Edit0->text(), "120");
    EXPECT_FALSE(d.LabelRegist->isEnabled());
    d.LvZWall->topLevelItem(1)->setSelected(true);
    EXPECT_TRUE(d.LabelUpdate->isEnabled());
    EXPECT_EQ(draws.back(), TDraw(2, -2));
}
