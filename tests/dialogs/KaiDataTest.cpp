/*
 * Exercises the editing of one floor's data: its name, storey height, kind and numbered basic
 * values. A case loads a floor into the form, changes text fields and calls Ok, which checks them
 * and writes to the global tables KaiBasic, SpanLen, JikuKaiName and KaiKind. Three outcomes are
 * told apart: Stay for a refusal with a message, Cancel when nothing changed, and Ok when
 * something was stored. The window cases add the tree that picks the page and the button that
 * turns the outcome into a dialog result.
 */
#include "dialogs/KaiData.h"

#include "DialogFixture.h"

#include <QStackedWidget>
#include <QTreeWidget>

using namespace kv6;
using kvtest::DialogTest;

namespace {
// Opens the form on floor k, counted from 0, so Floor(1) shows "Z2". CurKai and Temp are set
// before SetData, which fills the text fields.
TKaiDataForm Floor(int k) {
    TKaiDataForm f;
    f.CurKai = k;
    f.Temp = KaiBasic;
    f.SetData();
    return f;
}
} // namespace

TEST_F(DialogTest, KaiDataNameChecks) {
    TKaiDataForm f = Floor(1);
    EXPECT_EQ(f.Name, "Z2");
    // "Z1" belongs to another floor, so it is refused. Below, " Z2 " loses its blanks before the
    // comparison and so counts as the floor's own name.
    f.Name = "Z1";
    EXPECT_EQ(f.Ok(), TOkResult::Stay);
    EXPECT_EQ(Boxes.LastText(), "この階名称は使われています");
    f.Name = " Z2 ";
    EXPECT_EQ(f.Ok(), TOkResult::Cancel); // own name, nothing changed
    f.Name = "";
    EXPECT_EQ(f.Ok(), TOkResult::Stay);
    EXPECT_EQ(Boxes.LastText(), "階名称は省略出来ません");
}

TEST_F(DialogTest, KaiDataItemRules) {
    struct Case {
        int item;
        const char* text;
        bool passes;
        int16_t stored;
        const char* message;
    };
    // Values are stored as scaled integers, with a scale that depends on the item: "30" becomes
    // 30000 for item 2, "1.0" becomes 100 for item 8, and 17.95 is rounded to 18 for item 13. The
    // limits themselves are accepted, as 30 and 60 show, while 61 is refused.
    const Case cases[] = {
        {2, "31", true, 0, ""}, // finishing weight above 30 is 0
        {2, "30", true, 30000, ""},
        {8, "0.999", false, 0, "鉄骨の重量割増し率は1.0以上にして下さい"},
        {8, "1.0", true, 100, ""},
        {13, "17.95", true, 18, ""},
        {13, "60", true, 60, ""},
        {13, "61", false, 0, "コンクリート強度が適用範囲外です"},
        {14, "1.01", false, 0, "剛性低下率は1.0以下にして下さい"},
        {22, "0.99", false, 0, "地震力の割増率は 1.0 以上にして下さい"},
        {0, "400", false, 0, "値が適用範囲内にありません"},
        {26, "-12.34", true, -1234, ""},
    };
    for (const Case& c : cases) {
        // An accepted case writes to the global tables, so the building is made anew each time.
        // Otherwise a case would start from what the one before it stored.
        kvtest::BuildRegularBuilding({6000, 6000}, {5000}, {0, 3500, 3500});
        TKaiDataForm f = Floor(0);
        f.Item[c.item] = QString::fromLatin1(c.text);
        Boxes.Clear();
        const TOkResult r = f.Ok();
        // Cancel counts as passed too, since an accepted value equal to the stored one changes
        // nothing.
        EXPECT_EQ(r != TOkResult::Stay, c.passes) << c.item << " " << c.text;
        if (c.passes)
            EXPECT_EQ(KaiBasic[c.item], c.stored) << c.item << " " << c.text;
        else
            EXPECT_EQ(Boxes.LastText(), QString::fromUtf8(c.message)) << c.item << " " << c.text;
    }
}

TEST_F(DialogTest, KaiDataLightweightConcreteLimit) {
    TKaiDataForm f = Floor(0);
    f.Item[13] = "60";
    // The table above accepts 60 without this flag. With it the same strength is out of range, so
    // the upper limit depends on the flag.
    f.ConLc = true;
    EXPECT_EQ(f.Ok(), TOkResult::Stay);
    EXPECT_EQ(Boxes.LastText(), "コンクリート強度が適用範囲外です");
}

TEST_F(DialogTest, KaiDataRefusalAfterHeightChangeStoresNothing) {
    TKaiDataForm f = Floor(1);
    f.Height = "4000";
    f.Name = "2F";
    f.Kai1 = 2;
    // The only fault among four edits. Height, name and kind are valid, yet none may be stored, so
    // the checks must be complete before the first write.
    f.Item[13] = "61";
    EXPECT_EQ(f.Ok(), TOkResult::Stay);
    EXPECT_FLOAT_EQ(SpanLen[2][2], 3500.0f);
    EXPECT_EQ(JikuKaiName[kFloorNameBase + 1], "Z2");
    EXPECT_EQ(KaiKind[1][kKaiKindFloor], 1);
    // The same form is corrected and tried again, which shows that the refusal kept the other
    // three edits.
    f.Item[13] = "24";
    EXPECT_EQ(f.Ok(), TOkResult::Ok);
    EXPECT_FLOAT_EQ(SpanLen[2][2], 4000.0f);
    EXPECT_EQ(JikuKaiName[kFloorNameBase + 1], "2F");
    EXPECT_EQ(KaiKind[1][kKaiKindFloor], 2);
    EXPECT_EQ(KaiBasic[kFloorFc], 24);
    EXPECT_EQ(f.ModifiedFlag1, 4); // height, name, kind, Fc
    EXPECT_EQ(f.ModifiedFlag2, 0);
}

// The storey height keeps the bound the document reader keeps: a longer one
// is refused with nothing stored, 100 m itself is taken, and the few
// thousandths below zero the number check lets pass are stored as 0.
TEST_F(DialogTest, KaiDataStoreyHeightWithinABuilding) {
    // "1e30" reads as a number, so it has to be caught by the range and not by the number check.
    for (const char* bad : {"100001", "1e30"}) {
        TKaiDataForm f = Floor(1);
        f.Height = QString::fromLatin1(bad);
        Boxes.Clear();
        EXPECT_EQ(f.Ok(), TOkResult::Stay) << bad;
        EXPECT_EQ(Boxes.LastText(), "値が適用範囲内にありません") << bad;
        EXPECT_FLOAT_EQ(SpanLen[2][2], 3500.0f) << bad;
    }
    TKaiDataForm longest = Floor(1);
    longest.Height = "100000";
    EXPECT_EQ(longest.Ok(), TOkResult::Ok);
    EXPECT_FLOAT_EQ(SpanLen[2][2], 100000.0f);
    TKaiDataForm nearZero = Floor(1);
    nearZero.Height = "-0.0005";
    EXPECT_EQ(nearZero.Ok(), TOkResult::Ok);
    EXPECT_EQ(SpanLen[2][2], 0.0f);
    // The stored zero must satisfy the same length rule that refuses the values above.
    EXPECT_TRUE(IsBuildingLength(SpanLen[2][2]));
}

TEST_F(DialogTest, KaiDataDirectStiffnessWarnsAndGoesOn) {
    MatOpt[kMatZWallDirect] = 1;
    // A direct stiffness is stored as a negative number of hundredths: -1500 is shown as 15, and
    // 20 typed is stored as -2000.
    KaiBasic[kFloorZWallX] = -1500;
    KaiBasic[kFloorZWallY] = -1000;
    TKaiDataForm f = Floor(0);
    EXPECT_EQ(f.Direct20, "15");
    // Above the maximum of 100, this brings a warning and leaves the X value at -1500. It does not
    // stop Ok, which still stores the Y value and the weight.
    f.Direct20 = "100.5";
    f.Direct21 = "20";
    f.Item[28] = "50";
    EXPECT_EQ(f.Ok(), TOkResult::Ok);
    EXPECT_EQ(Boxes.Boxes().front().text, "雑壁の剛性の最大値は100です");
    EXPECT_EQ(KaiBasic[kFloorZWallX], -1500);
    EXPECT_EQ(KaiBasic[kFloorZWallY], -2000);
    EXPECT_EQ(KaiBasic[kFloorWeight1], 50);
    EXPECT_EQ(f.ModifiedFlag3, 1);
    EXPECT_EQ(f.ModifiedFlag2, 1);
}

TEST_F(DialogTest, KaiDataDialogTreeAndBinding) {
    TKaiDataDlg dlg;
    dlg.CurKai = 1;
    dlg.Temp = KaiBasic;
    dlg.SetData();
    EXPECT_EQ(dlg.windowTitle(), "この階の情報");
    QTreeWidgetItem* weights = dlg.TreeView1->topLevelItem(1);
    ASSERT_EQ(weights->text(0), "部材の重量");
    dlg.TreeView1->setCurrentItem(dlg.TreeView1->topLevelItem(2));
    EXPECT_EQ(dlg.PageControl1->currentWidget()->objectName(), "コンクリート強度");
    dlg.TreeView1->setCurrentItem(weights); // a group: the page stays
    EXPECT_EQ(dlg.PageControl1->currentWidget()->objectName(), "コンクリート強度");
    dlg.TreeView1->setCurrentItem(weights->child(1));
    EXPECT_EQ(dlg.PageControl1->currentWidget()->objectName(), "純鉄骨部材");
    // With no field changed the button closes the window as rejected, the same result as leaving
    // without storing.
    dlg.BtnOkClick();
    EXPECT_EQ(dlg.result(), QDialog::Rejected); // nothing changed
}

// A stored floor kind the box has no row for survives an OK untouched.
TEST_F(DialogTest, KaiDataUnknownKindIsKept) {
    KaiKind[1][kKaiKindFloor] = 3;
    TKaiDataDlg dlg;
    dlg.CurKai = 1;
    dlg.Temp = KaiBasic;
    dlg.SetData();
    // The box cannot give back a 3 it has no row for. Writing its row regardless would replace the
    // stored kind and count as a change.
    dlg.BtnOkClick();
    EXPECT_EQ(KaiKind[1][kKaiKindFloor], 3);
    EXPECT_EQ(dlg.result(), QDialog::Rejected); // nothing changed
}
