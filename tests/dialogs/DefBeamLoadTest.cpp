// The additional member load list: the entry codec (uniform and point
// loads, the five shape slots), the list order of the user numbers, the
// limits, and the deletion with the references of the floor.
#include "dialogs/DefBeamLoad.h"

#include "DialogFixture.h"
#include "model/FloorFile.h"
#include "model/SubGrid.h"
#include "model/TableItems.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <limits>

using namespace kv6;
using kv::TBoxAnswer;
using kvtest::DialogTest;

namespace {

class DefBeamLoadTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        f.InitFromModel(0);
    }
    // A new entry with a uniform load; true when registered.
    bool Add(const QString& wload, const QString& comment = {}) {
        f.EditCom = comment;
        f.EditWLoad = wload;
        return f.Regist();
    }
    TDefBeamLoadForm f;
};

} // namespace

TEST_F(DefBeamLoadTest, PointAndUniformLoadsAndTheSlotValues) {
    struct Case {
        const char* text;
        bool ok;
        int count, load;
    };
    const Case cases[] = {
        {"3*12.5", true, 3, 1250}, {" 2 * 0.015 ", true, 2, 1}, {"3 12.5", false, 0, 0},
        {"3*0", false, 0, 0},      {"3*4*5", false, 0, 0},      {"*5", false, 0, 0},
        // A blank inside a number, or a count that is no whole load.
        {"1 0*5", false, 0, 0},    {"0.5*10", false, 0, 0},     {"2.5*10", false, 0, 0},
        // The most loads an entry may spread, and one more.
        {"1000*5", true, 1000, 500}, {"1001*5", false, 0, 0},   {"2147483647*5", false, 0, 0},
    };
    for (const Case& c : cases) {
        Boxes.Clear();
        f.EditPLoad = c.text;
        const int slot = nMemberLoad + 1;
        ASSERT_EQ(f.Regist(), c.ok) << c.text; // a refused entry stays shown
        if (c.ok) {
            EXPECT_TRUE(Boxes.Boxes().empty()) << c.text;
            EXPECT_EQ(MemberLoad[slot].PLoad1, c.count) << c.text;
            EXPECT_EQ(MemberLoad[slot].PLoad2, c.load) << c.text;
        } else {
            EXPECT_EQ(Boxes.LastText(), "集中荷重のデータ書式に誤りがあります") << c.text;
            EXPECT_EQ(MemberLoad[slot].UserNum, -1) << c.text;
        }
    }

    // 1.236: rounded in a slot, truncated as the uniform load.
    f.EditPLoad.clear();
    f.SetLoadShape(0, 2);
    f.Edit[0] = "0.5";
    f.Edit[2] = "1.236";
    f.ChkBoth[0] = true;
    f.EditWLoad = "1.236";
    f.EditCom = "設備架台";
    const int slot = nMemberLoad + 1;
    ASSERT_TRUE(f.Regist());
    const BeamLoad& m = MemberLoad[slot];
    EXPECT_EQ(m.WLoad, 123);
    EXPECT_EQ(m.Used[0], 2);
    EXPECT_EQ(m.Data[0], 50);
    EXPECT_EQ(m.Data[1], 0); // B left empty
    EXPECT_EQ(m.Data[2], 124);
    EXPECT_EQ(m.Both[0], 1);
    EXPECT_EQ(m.Comment, "設備架台");

    // Shown again in update mode.
    ASSERT_TRUE(f.ChangeMode(kInpUpdate));
    ASSERT_EQ(f.CurDataNum, slot);
    EXPECT_EQ(f.EditWLoad, "1.23");
    EXPECT_EQ(f.Edit[2], "1.24");
    EXPECT_EQ(f.LoadIndex[0], 2);
    EXPECT_TRUE(f.ChkBoth[0]);
    EXPECT_TRUE(f.BothEnabled[0]);
    // A changed value in update mode counts.
    f.Edit[2] = "2";
    ASSERT_TRUE(f.CloseOk());
    EXPECT_EQ(MemberLoad[slot].Data[2], 200);
    EXPECT_EQ(f.ModifiedFlag1, 1);
}

TEST_F(DefBeamLoadTest, RefusedValuesLeaveTheEntryUnstored) {
    struct Case {
        const char* wload;
        const char* slotValue;
        const char* message;
    };
    const Case cases[] = {
        {"abc", "", "実数値を入力して下さい"},     {"", "1.5m", "実数値を入力して下さい"},
        {"-2", "", "正の実数値を入力して下さい"},  {"99999999", "", "値が適用範囲内にありません"},
        {"", "3e8", "値が適用範囲内にありません"},
    };
    for (const Case& c : cases) {
        Boxes.Clear();
        TDefBeamLoadForm g;
        g.InitFromModel(0);
        g.SetLoadShape(1, 7);
        g.EditWLoad = c.wload;
        g.Edit[5] = c.slotValue;
        EXPECT_FALSE(g.Regist()) << c.wload << c.slotValue;
        EXPECT_EQ(Boxes.LastText(), QString::fromUtf8(c.message));
        EXPECT_EQ(nMemberLoad, -1);
        EXPECT_EQ(g.UserNum, 1);
    }
    // Nothing typed: the warning, nothing added, the number moves on.
    f.EditCom = "空";
    ASSERT_TRUE(f.Regist());
    EXPECT_EQ(Boxes.LastText(), "データが何も入力されていません");
    EXPECT_TRUE(f.TempName.isEmpty());
    EXPECT_EQ(MemberLoad[0].UserNum, -1);
    EXPECT_EQ(f.UserNum, 2);
    EXPECT_EQ(f.ModifiedFlag3, 0);
}

TEST_F(DefBeamLoadTest, SlotTypesSetTheirFields) {
    f.SetLoadShape(2, 7);
    EXPECT_EQ(f.Label[10], "A");
    EXPECT_EQ(f.LabelU[10], "m");
    EXPECT_EQ(f.Label[11], "M");
    EXPECT_EQ(f.LabelU[11], "kN.m");
    EXPECT_TRUE(f.EditEnabled[10] && f.EditEnabled[11]);
    EXPECT_FALSE(f.EditEnabled[12]);
    EXPECT_TRUE(f.BothEnabled[2]);
    f.Edit[10] = "1";
    f.ChkBoth[2] = true;
    f.SetLoadShape(2, 0);
    EXPECT_EQ(f.LoadIndex[2], 0);
    EXPECT_TRUE(f.Edit[10].isEmpty());
    EXPECT_TRUE(f.Label[10].isEmpty());
    EXPECT_FALSE(f.EditEnabled[10]);
    EXPECT_FALSE(f.BothEnabled[2]);
    EXPECT_FALSE(f.ChkBoth[2]);
    for (int t = 1; t <= kLoadTypes; ++t) {
        const TLoadShape s = LoadShape(t);
        EXPECT_EQ(s.Count, t == 1 ? 4 : t <= 3 ? 3 : t <= 6 ? 5 : 2) << t;
        EXPECT_EQ(s.Labels.size(), s.Count);
        EXPECT_EQ(s.Units.constLast(), t == 1 ? "kN" : t == 7 ? "kN.m" : "kN/m2");
    }

    // The dialog shows the same.
    TDefBeamLoadDlg d;
    d.Form.InitFromModel(0);
    d.SetData();
    d.CboUseClick(0, 1);
    EXPECT_EQ(d.LabelGrp[3]->text(), "P2");
    EXPECT_EQ(d.LabelUnit[3]->text(), "kN");
    EXPECT_TRUE(d.EditGrp[3]->isEnabled());
    EXPECT_FALSE(d.EditGrp[4]->isEnabled());
    EXPECT_TRUE(d.ChkBothGrp[0]->isEnabled());
    EXPECT_FALSE(d.ImageGrp[0]->isHidden());
    EXPECT_TRUE(d.ImageGrp[1]->isHidden());
    EXPECT_FALSE(d.Panel0->isHidden());
    EXPECT_EQ(d.LabelUserNum->text(), "1");
    EXPECT_EQ(d.EditCom->maxLength(), 19);
}

// The next number is one above the highest, but never beyond the highest
// number the lists and the report hold: past it a new entry takes the lowest
// number no entry holds.
TEST_F(DefBeamLoadTest, NewNumbersStayWithinTheHighest) {
    ASSERT_TRUE(Add("1", "一"));
    f.UserNum = 32767;
    ASSERT_TRUE(Add("2", "二"));
    EXPECT_EQ(f.UserNum, 32768);
    ASSERT_TRUE(Add("3", "三"));
    EXPECT_EQ(f.CboName, QStringList({"1", "2", "32767"}));
    f.UserNum = std::numeric_limits<int>::max();
    ASSERT_TRUE(Add("4", "四"));
    EXPECT_EQ(f.CboName, QStringList({"1", "2", "3", "32767"}));
    for (const BeamLoad& m : MemberLoad) EXPECT_LE(m.UserNum, kv::kMaxMemberLoadNumber);
}

TEST_F(DefBeamLoadTest, UserNumbersKeepBothListsInNumberOrder) {
    ASSERT_TRUE(Add("1", "一"));
    f.UserNum = 10;
    ASSERT_TRUE(Add("10", "十"));
    f.UserNum = 2;
    ASSERT_TRUE(Add("2", "二"));
    EXPECT_EQ(f.CboName, QStringList({"1", "2", "10"}));
    EXPECT_EQ(f.TempName, QStringList({"1;0", "2;2", "10;1"}));
    EXPECT_EQ(f.UserNum, 3);

    // Reopened from the model: the same order, the next number above all.
    TDefBeamLoadForm g;
    g.InitFromModel(0);
    EXPECT_EQ(g.TempName, QStringList({"1;0", "2;2", "10;1"}));
    EXPECT_EQ(g.CboName, QStringList({"1", "2", "10"}));
    EXPECT_EQ(g.UserNum, 11);
    ASSERT_TRUE(g.ChangeMode(kInpUpdate));
    ASSERT_TRUE(g.Choose(1));
    EXPECT_EQ(g.EditCom, "二");
    ASSERT_TRUE(g.MoveBy(1));
    EXPECT_EQ(g.EditCom, "十");
    EXPECT_TRUE(LoadEntryLess("1;5", "10;0"));
    EXPECT_FALSE(LoadEntryLess("10;0", "1;5"));
}

TEST_F(DefBeamLoadTest, FiftySecondEntryIsRefused) {
    for (int i = 0; i < kListCount; ++i) ASSERT_TRUE(Add("1")) << i;
    EXPECT_EQ(nMemberLoad, kListCount - 1);
    Boxes.Clear();
    EXPECT_FALSE(Add("1"));
    EXPECT_EQ(Boxes.LastText(), "これ以上リストを追加出来ません");
    EXPECT_EQ(f.TempName.size(), kListCount);
}

TEST_F(DefBeamLoadTest, DeletionFreesTheSlotAndTheFloorsReferences) {
    // Floor 1 (current): a girder, a column and a sub-beam take load slot 0;
    // another girder takes slot 1.
    LoadFloor(1, 1);
    ASSERT_TRUE(Add("1", "消す"));
    ASSERT_TRUE(Add("2", "残す"));
    const int g0 = NodeInfo[0][0][kNodeBeamX], g1 = NodeInfo[1][0][kNodeBeamX];
    const int c0 = NodeInfo[0][0][kNodeColumn];
    ASSERT_GE(g0, 0);
    ASSERT_GE(g1, 0);
    ASSERT_GE(c0, 0);
    BeamInfo[g0][kBeamLoad] = 0;
    BeamInfo[g1][kBeamLoad] = 1;
    ColumnInfo[c0][kColLoad] = 0;
    kvtest::PutPattern(0, 0, 0, 1, 0);
    const int sb = kvtest::AddSubBeam(0, 1, 4, 0);
    SlabInfo[0].Beam[sb][kSubBeamLoad] = 0;
    // Floor 0 has its own list, in which its column's slot 0 stays defined.
    const std::array<BeamLoad, kListCount> floor1List = MemberLoad;
    kvtest::SaveFloor(1);
    LoadFloor(0, 1);
    MemberLoad = floor1List;
    nMemberLoad = 1;
    ColumnInfo[NodeInfo[0][0][kNodeColumn]][kColLoad] = 0;
    kvtest::SaveFloor(0);
    LoadFloor(1, 1);

    TDefBeamLoadForm d;
    d.InitFromModel(1);
    ASSERT_TRUE(d.ChangeMode(kInpUpdate));
    ASSERT_TRUE(d.Choose(0));
    Boxes.Script({TBoxAnswer::No});
    EXPECT_FALSE(d.Delete());
    EXPECT_EQ(MemberLoad[0].UserNum, 1);
    Boxes.Script({TBoxAnswer::Yes});
    ASSERT_TRUE(d.Delete());
    EXPECT_EQ(Boxes.Boxes().back().text, "このデータを削除します。よろしいですか？");
    EXPECT_EQ(MemberLoad[0].UserNum, -1);
    EXPECT_EQ(MemberLoad[0].Comment, "消す"); // the other fields stay
    EXPECT_EQ(BeamInfo[g0][kBeamLoad], -1);
    EXPECT_EQ(BeamInfo[g1][kBeamLoad], 1);
    EXPECT_EQ(ColumnInfo[c0][kColLoad], -1);
    EXPECT_EQ(SlabInfo[0].Beam[sb][kSubBeamLoad], -1);
    EXPECT_EQ(d.CboName, QStringList({"2"}));
    EXPECT_EQ(d.InpMode, kInpUpdate);
    EXPECT_EQ(d.ModifiedFlag3, 1);
    EXPECT_EQ(nMemberLoad, 1); // the count stays as registered

    // The freed slot takes the next entry, which nobody on the floor uses.
    ASSERT_TRUE(d.ChangeMode(kInpNew));
    d.EditWLoad = "5";
    ASSERT_TRUE(d.Regist());
    EXPECT_EQ(MemberLoad[0].UserNum, 3);
    EXPECT_EQ(BeamInfo[g0][kBeamLoad], -1);
    EXPECT_EQ(ColumnInfo[c0][kColLoad], -1);

    // Deleting the last entries returns to new mode.
    ASSERT_TRUE(d.ChangeMode(kInpUpdate));
    Boxes.Script({TBoxAnswer::Yes, TBoxAnswer::Yes});
    ASSERT_TRUE(d.Delete());
    ASSERT_TRUE(d.Delete());
    EXPECT_EQ(d.InpMode, kInpNew);
    EXPECT_EQ(d.CurData, -1);
    EXPECT_TRUE(d.CboName.isEmpty());

    // Floor 0 keeps its own list and its column's reference to it.
    LoadFloor(0, 1);
    EXPECT_EQ(MemberLoad[0].UserNum, 1);
    EXPECT_EQ(ColumnInfo[NodeInfo[0][0][kNodeColumn]][kColLoad], 0);
}
