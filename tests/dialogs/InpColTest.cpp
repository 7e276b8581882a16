// The column attribute window: the OK checks group by group, the filling
// from a column's row and the footing lists, the enabling, and the spring
// picked from the product table.
#include "dialogs/InpCol.h"

#include "DialogFixture.h"
#include "dialogs/BaseProduct.h"
#include "model/JointTables.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

using namespace kv6;
using kvtest::DialogTest;

namespace {

// Fixture with one 700 by 700 column at node 0,0 and two member loads. Load 12 is registered
// before load 3, so slot order and number order differ, and a test that mixes up a slot, a load
// number and a list index fails. The row is a copy of the column's entry in ColumnInfo, so tests
// can change it without touching the model.
class InpColTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        kvtest::AddColumnSection(QStringLiteral("C2"), 0, 0, 700, 700);
        slot12 = kvtest::AddMemberLoad(12, QStringLiteral("L12"), 10);
        slot3 = kvtest::AddMemberLoad(3, QStringLiteral("L3"), 20);
        row = ColumnInfo[static_cast<std::size_t>(NodeInfo[0][0][kNodeColumn])];
    }
    // The form of one column on floor kai, filled from row.
    void Fill(int kai = 0) {
        // The order matters: the groups and the floor decide what SetData fills, and SetStat
        // derives the enabling from the filled values.
        form.SetGroups(1, kai);
        form.SetData(row);
        form.SetStat();
    }
    TInpColForm form;
    ColumnRow row{};
    int slot12 = 0, slot3 = 0;
};

// Puts a footing into a given slot. The width goes into Data[0], where 0 marks the entry as
// deleted. The count nFootA is only ever raised here, so it stays at the highest slot written
// whatever the order of the calls.
void AddFooting(int slot, const QString& name, int width) {
    FootAList[static_cast<std::size_t>(slot)].Name = name;
    FootAList[static_cast<std::size_t>(slot)].Data.fill(0);
    FootAList[static_cast<std::size_t>(slot)].Data[0] = width;
    nFootA = static_cast<int16_t>(std::max<int>(nFootA, slot));
}

} // namespace

TEST_F(InpColTest, ColumnOkAsATable) {
    struct Case {
        const char* what;
        std::function<void(TInpColForm&)> edit;
        const char* message; // nullptr: accepted
        // Pairs of an index into form.Temp and the value expected there. They are looked at for
        // accepted cases only, and items left out of the list are not checked.
        std::vector<std::pair<int, int>> items;
    };
    const int slot12 = this->slot12;
    // Values are rounded to their stored unit before the range check. The angle is kept in
    // hundredths: -45.004 becomes -4500 and passes, 45.01 becomes 4501 and is refused. The ratio
    // is kept in hundredths too, so 0.995 rounds up to 100, while 400 would need 40000, more than
    // an int16_t holds.
    const std::vector<Case> cases = {
        {"angle 45", [](TInpColForm& f) { f.Edit2 = "45"; }, nullptr, {{5, 4500}}},
        {"angle 45.01",
         [](TInpColForm& f) { f.Edit2 = "45.01"; },
         "主軸の傾斜角は-45～45度の範囲内で入力して下さい",
         {}},
        {"angle -45.004", [](TInpColForm& f) { f.Edit2 = "-45.004"; }, nullptr, {{5, -4500}}},
        {"angle text", [](TInpColForm& f) { f.Edit2 = "abc"; }, "主軸の傾斜角の値が誤っています", {}},
        {"angle empty", [](TInpColForm& f) { f.Edit2 = ""; }, "主軸の傾斜角の値が誤っています", {}},
        {"ratio 0.995", [](TInpColForm& f) { f.Edit1 = "0.995"; }, nullptr, {{4, 100}}},
        {"ratio 1.25", [](TInpColForm& f) { f.Edit1 = "1.25"; }, nullptr, {{4, 125}}},
        {"ratio 0.98", [](TInpColForm& f) { f.Edit1 = "0.98"; }, "割増し率の値が誤っています", {}},
        {"ratio beyond an item", [](TInpColForm& f) { f.Edit1 = "400"; }, "値が適用範囲内にありません", {}},
        {"pin foot, empty spring",
         [](TInpColForm& f) {
             // A blank spring is valid and stored as 0 in both of its items, 8 for the whole part
             // and 9 for the thousandths.
             f.Pin[1] = 1;
             f.EditBaneX = "";
         },
         nullptr,
         {{6, 0}, {7, 1}, {8, 0}, {9, 0}}},
        {"spring 3000",
         [](TInpColForm& f) {
             // The limit itself is allowed: 3000 gives 3000 whole and 0 thousandths.
             f.Pin[0] = 1;
             f.EditBaneX = "3000";
         },
         nullptr,
         {{6, 1}, {8, 3000}, {9, 0}}},
        {"spring 3000.5",
         [](TInpColForm& f) {
             f.Pin[1] = 1;
             f.EditBaneX = "3000.5";
         },
         "バネ剛性の最大値は3000です",
         {}},
        {"spring 0.0005",
         [](TInpColForm& f) {
             // Half a thousandth is not zero, but it is too small to be kept, so it is refused
             // instead of being stored as 0.
             f.Pin[3] = 1;
             f.EditBaneY = "0.0005";
         },
         "バネ剛性の値が誤っています",
         {}},
        {"spring 12.3456 in Y",
         [](TInpColForm& f) {
             // 12.3456 is split into 12 and 0.3456, and the fraction is rounded to 346
             // thousandths. Item 8 shows that the X spring is not touched by the Y one.
             f.Pin[3] = 1;
             f.EditBaneY = "12.3456";
         },
         nullptr,
         {{11, 1}, {12, 12}, {13, 346}, {8, 0}}},
        {"spring without a pin is not read",
         [](TInpColForm& f) { f.EditBaneX = "x"; },
         nullptr,
         {{8, 0}, {9, 0}}},
        {"load none", [](TInpColForm& f) { f.LoadIndex = 0; }, nullptr, {{2, -1}, {3, -1}}},
        {"load 12 upward",
         [](TInpColForm& f) {
             // The list is ordered by load number, so index 2 is load 12. What gets stored is the
             // load's slot, neither the index nor the number.
             f.LoadIndex = 2; // "なし", "3", "12"
             f.LoadDir = 2;
         },
         nullptr,
         {{2, slot12}, {3, 2}}},
        {"rigid zone -0.05 and -0.2",
         [](TInpColForm& f) {
             // Items 26 to 29 are X1, X2, Y1 and Y2. A slightly negative -0.05 ends as 0, while
             // -0.2 ends as -1, the value an unticked zone also gets, as item 28 shows.
             f.ChkGoikiX = true;
             f.EditGoikiX1 = "-0.05";
             f.EditGoikiX2 = "-0.2";
         },
         nullptr,
         {{26, 0}, {27, -1}, {28, -1}}},
        {"rigid zone 350.5 rounds to even",
         [](TInpColForm& f) {
             // A half goes to the even neighbour, so 350.5 gives 350 and not 351.
             f.ChkGoikiY = true;
             f.EditGoikiY2 = "350.5";
         },
         nullptr,
         {{28, -1}, {29, 350}}},
        {"stiffness 1.5",
         [](TInpColForm& f) {
             // Stored in hundredths, 1.5 becoming 150. Item 24 is the X direction, which is not
             // ticked and so gives -1.
             f.ChkZodaiY = true;
             f.EditZodaiY = "1.5";
         },
         nullptr,
         {{24, -1}, {25, 150}}},
        {"stiffness 0.98",
         [](TInpColForm& f) {
             f.ChkZodaiX = true;
             f.EditZodaiX = "0.98";
         },
         "剛性増大率を 1.0 未満にすることはできません",
         {}},
        {"wind 3000.1", [](TInpColForm& f) { f.EditW[3] = "3000.1"; }, "風圧力の最大値は3000です", {}},
        {"wind -3000.1", [](TInpColForm& f) { f.EditW[0] = "-3000.1"; }, "風圧力の最大値は3000です", {}},
        {"wind text", [](TInpColForm& f) { f.EditW[0] = "1,5"; }, "風圧力の値が誤っています", {}},
        {"footing none on floor 0", [](TInpColForm&) {}, nullptr, {{30, 0}, {31, 0}, {1, -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Refilling from the unchanged row wipes the edits of the case before, so the cases do not
        // depend on their order.
        Fill();
        Boxes.Clear();
        c.edit(form);
        const bool ok = form.Ok();
        if (c.message) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(Boxes.LastText(), QString::fromUtf8(c.message));
            // After a refusal the contents of Temp are not examined.
            continue;
        }
        EXPECT_TRUE(ok);
        // Accepting must also be silent: a warning box that still lets the input through would
        // fail here.
        EXPECT_TRUE(Boxes.Boxes().empty()) << Boxes.LastText().toStdString();
        for (auto [item, value] : c.items)
            EXPECT_EQ(form.Temp[static_cast<std::size_t>(item)], value) << item;
    }
}

TEST_F(InpColTest, WindLoadsAndNodeLoads) {
    row[14] = 12 * 100 + 3; // X+ load 3, X- load 12
    row[15] = 3 * 100;      // Y- load 3
    row[16] = 125;
    row[23] = -40;
    Fill();
    EXPECT_EQ(form.LoadItems, QStringList({"なし", "3", "12"}));
    // After filling, the first four entries of TempWind are indices into LoadItems, not load
    // numbers. Item 14 is 1203, which splits into 3 (index 1) and 12 (index 2); item 15 is 300,
    // which splits into 0 (none) and 3 (index 1).
    EXPECT_EQ(form.TempWind[0], 1);
    EXPECT_EQ(form.TempWind[1], 2);
    EXPECT_EQ(form.TempWind[2], 0);
    EXPECT_EQ(form.TempWind[3], 1);
    // Items 16 to 23 are in tenths: 125 shows as 12.5 and -40 as -4.
    EXPECT_EQ(form.EditW[0], "12.5");
    EXPECT_EQ(form.EditW[7], "-4");
    // Rounded to tenths, -12.34 becomes -123. The blank field below is accepted as 0.
    form.EditW[1] = "-12.34";
    form.EditW[2] = "";
    ASSERT_TRUE(form.Ok());
    // Ok has replaced the list indices by load numbers in the same array, so a second Ok on this
    // form would need a new Fill first.
    EXPECT_EQ((std::vector<int>(form.TempWind.begin(), form.TempWind.begin() + 4)),
              (std::vector<int>{3, 12, 0, 3}));
    EXPECT_EQ(form.TempWind[4], 125);
    EXPECT_EQ(form.TempWind[5], -123);
    EXPECT_EQ(form.TempWind[6], 0);
    EXPECT_EQ(form.TempWind[11], -40);

    // A load numbered above 99 cannot be packed into items 14 and 15.
    kvtest::AddMemberLoad(100, QStringLiteral("L100"), 5);
    // Filling again turns TempWind back into indices and brings the new load into the list as its
    // last entry. Each of the two packed numbers has only two decimal digits, so 100 would spill
    // into its neighbour.
    Fill();
    form.TempWind[0] = 3; // "100"
    Boxes.Clear();
    EXPECT_FALSE(form.Ok());
    EXPECT_EQ(Boxes.LastText(), QStringLiteral("風圧力時の追加荷重は番号が1～99の荷重から選択して下さい"));
}

// The dialog filled from a column and confirmed unchanged gives back the
// column's items, so opening and closing a column never alters it.
TEST_F(InpColTest, UnchangedColumnRoundTrips) {
    AddFooting(1, "F1", 2000);
    AddFooting(2, "F2", 0); // deleted
    AddFooting(3, "F3", 2400);
    row[0] = 1;
    row[2] = static_cast<int16_t>(slot3);
    row[3] = 3;
    row[4] = 115;
    row[5] = -1250;
    row[6] = 1;
    row[8] = 0;
    row[9] = 500;
    row[11] = 1;
    row[12] = 25;
    row[13] = 0;
    row[14] = 1203;
    row[15] = 12;
    // Gives -38, -31 and so on up to 11, so both signs pass through the tenths text and back.
    for (int i = 16; i < 24; ++i) row[static_cast<std::size_t>(i)] = static_cast<int16_t>(i * 7 - 150);
    row[24] = 120;
    row[27] = 300;
    // A rigid zone of 0 differs from -1, which stands for no value, and has to come back as 0.
    row[28] = 0;
    row[30] = 1;
    row[31] = 3;
    Fill();
    EXPECT_EQ(form.EditBaneX, "0.5");
    EXPECT_EQ(form.EditBaneY, "25");
    EXPECT_EQ(form.EditGoikiX1, "");
    // One value is enough for the tick: item 27 holds 300 although the X1 field is blank.
    EXPECT_TRUE(form.ChkGoikiX);
    EXPECT_EQ(form.FootKind, 1);
    // Slot 2 is deleted, so the list is F1, F3 and slot 3 sits at index 1.
    EXPECT_EQ(form.Foot1Index, 1);
    ASSERT_TRUE(form.Ok());
    EXPECT_EQ(form.Temp[0], 1);
    // Item 1 is left out because Ok gives -1 there, as the table test expects. Items 14 to 23 come
    // back through TempWind and are compared below.
    for (int i = 2; i < 14; ++i)
        EXPECT_EQ(form.Temp[static_cast<std::size_t>(i)], row[static_cast<std::size_t>(i)]) << i;
    // Packs the numbers again as the row does: 3 + 100 * 12 = 1203.
    EXPECT_EQ(form.TempWind[0] + 100 * form.TempWind[1], row[14]);
    EXPECT_EQ(form.TempWind[2] + 100 * form.TempWind[3], row[15]);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(form.TempWind[static_cast<std::size_t>(4 + i)], row[static_cast<std::size_t>(16 + i)]);
    for (int i = 24; i < 32; ++i)
        EXPECT_EQ(form.Temp[static_cast<std::size_t>(i)], row[static_cast<std::size_t>(i)]) << i;

    // A self-weight ratio below 1.0 is raised in the row as well.
    row[4] = 80;
    Fill();
    EXPECT_EQ(row[4], 100);
    EXPECT_EQ(form.Edit1, "1");
}

TEST_F(InpColTest, GroupsAndEnabling) {
    Fill(1);
    // On floor 1 the footing group is off and cannot be switched on. Its items then come back as
    // -1, meaning not entered, whereas floor 0 without a footing gives 0.
    EXPECT_FALSE(form.bSel[kColGroupFoot]);
    EXPECT_TRUE(form.SelFixed[kColGroupFoot]);
    EXPECT_TRUE(form.bSel[kColGroupPin] && form.SelFixed[kColGroupPin]);
    ASSERT_TRUE(form.Ok());
    EXPECT_EQ(form.Temp[30], -1);
    EXPECT_EQ(form.Temp[31], -1);

    form.SetGroups(3, 0);
    EXPECT_FALSE(form.bSel[kColGroupMark] || form.SelFixed[kColGroupMark]);
    EXPECT_FALSE(form.SelFixed[kColGroupFoot]);
    ASSERT_TRUE(form.Ok());
    // With no group selected, Ok still succeeds and every item is -1, so a caller can tell
    // untouched items from entered ones.
    EXPECT_TRUE(std::all_of(form.Temp.begin(), form.Temp.end(), [](int16_t v) { return v == -1; }));

    form.SetJointGroupOnly();
    EXPECT_TRUE(form.bSel[kColGroupPin]);
    EXPECT_EQ(std::count(form.bSel.begin(), form.bSel.end(), true), 1);
    EXPECT_EQ(std::count(form.SelFixed.begin(), form.SelFixed.end(), true), kColGroups);

    Fill(0);
    EXPECT_FALSE(form.LoadDirEnabled);
    EXPECT_FALSE(form.BaneXEnabled);
    EXPECT_FALSE(form.RadFoot1Enabled); // no footing in use
    form.LoadIndex = 1;
    form.Pin[0] = 1;
    form.ChkGoikiY = true;
    // The enabling flags are recomputed by SetStat, so it has to follow each change of the form's
    // fields.
    form.SetStat();
    EXPECT_TRUE(form.LoadDirEnabled);
    EXPECT_TRUE(form.BaneXEnabled);
    EXPECT_FALSE(form.BaneYEnabled);
    EXPECT_TRUE(form.GoikiYEnabled);
    EXPECT_FALSE(form.ZodaiXEnabled);
    // A group that is switched off disables its fields even though a load is still chosen.
    form.bSel[kColGroupLoad] = false;
    form.SetStat();
    EXPECT_FALSE(form.LoadDirEnabled);
}

// A footing list that holds only deleted entries offers nothing to pick,
// and the OK never takes a slot from outside the listed ones.
TEST_F(InpColTest, FootingListsOfDeletedEntries) {
    AddFooting(1, "F1", 0);
    Fill();
    EXPECT_TRUE(form.Foot1Items.isEmpty());
    EXPECT_FALSE(form.RadFoot1Enabled);
    // Forces a choice the empty list cannot offer; Ok has to fall back to no footing, 0 and 0,
    // instead of indexing the list.
    form.FootKind = 1;
    form.Foot1Index = 0;
    ASSERT_TRUE(form.Ok());
    EXPECT_EQ(form.Temp[30], 0);
    EXPECT_EQ(form.Temp[31], 0);
}

TEST_F(InpColTest, ColumnPick) {
    // The footing combos list the slots in use; FootIndex maps them.
    AddFooting(1, "F1", 1800);
    // Width 0 keeps this slot out of the combo, which leaves F1 and F4 at indices 0 and 1 for
    // slots 1 and 4.
    AddFooting(2, "F2", 0);
    AddFooting(4, "F4", 2200);
    FootBList[2].Name = "P2";
    FootBList[2].Data.fill(0);
    FootBList[2].Data[0] = 1;
    nFootB = 2;
    row[30] = 1;
    row[31] = 4;

    // Points the program directory at a folder under the temporary root, so the product table of
    // this test is kept apart from other data.
    strProgDir = QDir(kvtest::TempRoot()).filePath(QStringLiteral("column-pick/"));
    QDir().mkpath(strProgDir);
    std::vector<BaseSection> products(2);
    for (int i = 0; i < 2; ++i) ClearBaseSection(products[static_cast<std::size_t>(i)]);
    products[0].Comment = "P-A";
    products[0].Data[10] = 40;
    products[1].Comment = "P-B";
    // The product's spring is in tenths: 25 is shown as 2.5 after the pick.
    products[1].Data[10] = 25;
    ASSERT_TRUE(WriteBaseProducts(BaseProductPath(), products).Ok());

    TInpColDlg d;
    d.SetGroups(1, 0);
    d.SetData(row);
    d.SetStat();
    EXPECT_FALSE(d.ChkSel[kColGroupFoot]->isEnabled());
    EXPECT_TRUE(d.ChkSel[kColGroupFoot]->isChecked());
    ASSERT_EQ(d.CboFoot1->count(), 2);
    EXPECT_EQ(d.CboFoot1->itemText(1), "F4");
    EXPECT_EQ(d.FootIndex1[0], 1);
    EXPECT_EQ(d.FootIndex1[1], 4);
    EXPECT_TRUE(d.RadFoot1->isChecked());
    EXPECT_EQ(d.CboFoot1->currentIndex(), 1);
    EXPECT_TRUE(d.CboFoot1->isEnabled());
    EXPECT_FALSE(d.CboFoot2->isEnabled());
    EXPECT_EQ(d.FootIndex2[0], 2);
    EXPECT_FALSE(d.EditBaneX->isEnabled());

    // Pick the second product in the table's window.
    bool picked = false;
    // Queued before the click because LabelBaseProductClick blocks in the modal window. The timer
    // fires inside that window's event loop and presses its OK, which lets the call return.
    QTimer::singleShot(0, [&] {
        auto* p = dynamic_cast<TBaseProductDlg*>(QApplication::activeModalWidget());
        // If another window is active, picked stays false and the assertion after the call reports
        // it.
        if (!p) return;
        p->ListView1->setCurrentItem(p->ListView1->topLevelItem(1));
        p->OKBtn->click();
        picked = true;
    });
    d.LabelBaseProductClick();
    ASSERT_TRUE(picked);
    EXPECT_EQ(d.CboPinDX->currentText(), "ピンまたは回転バネ");
    EXPECT_EQ(d.CboPinDY->currentText(), "ピンまたは回転バネ");
    // The product only changes the foot of the column; the upper end keeps its first choice.
    EXPECT_EQ(d.CboPinUX->currentIndex(), 0);
    EXPECT_EQ(d.EditBaneX->text(), "2.5");
    EXPECT_EQ(d.EditBaneY->text(), "2.5");
    EXPECT_TRUE(d.EditBaneX->isEnabled());

    // Pile foundation P2 through the widgets, then OK.
    d.RadFoot2->click();
    EXPECT_TRUE(d.CboFoot2->isEnabled());
    EXPECT_FALSE(d.CboFoot1->isEnabled());
    d.show();
    d.OKBtn->click();
    EXPECT_EQ(d.result(), 1);
    EXPECT_EQ(d.Temp[7], 1);
    // The spring of 2.5 is stored as 2 whole and 500 thousandths.
    EXPECT_EQ(d.Temp[8], 2);
    EXPECT_EQ(d.Temp[9], 500);
    EXPECT_EQ(d.Temp[11], 1);
    EXPECT_EQ(d.Temp[12], 2);
    EXPECT_EQ(d.Temp[13], 500);
    // Kind 2 is the second footing list, and the other item is the slot from FootIndex2, not the
    // combo index 0.
    EXPECT_EQ(d.Temp[30], 2);
    EXPECT_EQ(d.Temp[31], 2);
}

TEST_F(InpColTest, WindowRefusesAndStaysOpen) {
    TInpColDlg d;
    // In this mode the angle group starts unticked and free to change, so its field is disabled
    // until the box is clicked.
    d.SetGroups(2, 0);
    d.SetData(row);
    d.SetStat();
    EXPECT_FALSE(d.Edit2->isEnabled());
    d.ChkSel[kColGroupAngle]->click();
    EXPECT_TRUE(d.bSel[kColGroupAngle]);
    EXPECT_TRUE(d.Edit2->isEnabled());
    d.Edit2->setText("46");
    d.show();
    d.OKBtn->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(Boxes.LastText(), QStringLiteral("主軸の傾斜角は-45～45度の範囲内で入力して下さい"));
    d.Edit2->setText("-30.5");
    d.OKBtn->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.Temp[5], -3050);
    // The group of item 0 was never ticked, so it stays at -1 although OK succeeded.
    EXPECT_EQ(d.Temp[0], -1);
    d.show();
    d.CancelBtn->click();
    // Cancel ends with 2, which is not QDialog::Rejected (0), so callers cannot compare with that
    // constant.
    EXPECT_EQ(d.result(), 2);
}
