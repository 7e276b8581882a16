// The section-calculation settings and the high-strength shear bar dialogs.
#include "dialogs/DefMat.h"

#include "DialogFixture.h"
#include "dialogs/DefHiBar.h"
#include "model/TableItems.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTreeWidget>

using namespace kv6;
using kvtest::DialogTest;

namespace {

// Settings that pass every check, with distinct X and Y blocks.
void ValidSettings() {
    // MatOpt is global and Ok writes to it, so everything is reset before single items are set.
    // The Y block repeats the X block kMatDirStep items further on, while the wall items 70 and 71
    // have their Y partners just 2 further on. Y values are slightly larger (160 against 150),
    // which lets a test see which block a value came from.
    MatOpt.fill(0);
    // Covers are held in tenths of a millimetre, so 400 is 40 mm, above the legal 30.
    MatOpt[kMatCover] = 400;
    MatOpt[kMatCoverBase] = 500;
    for (int d = 0; d < 2; ++d) {
        const int o = kMatDirStep * d;
        for (int i : {19, 20, 22, 23, 24})
            MatOpt[static_cast<std::size_t>(i + o)] = static_cast<int16_t>(150 + 10 * d);
        for (int i : {26, 27}) MatOpt[static_cast<std::size_t>(i + o)] = static_cast<int16_t>(30 + d);
        MatOpt[static_cast<std::size_t>(70 + 2 * d)] = static_cast<int16_t>(200 + d);
        MatOpt[static_cast<std::size_t>(71 + 2 * d)] = static_cast<int16_t>(40 + d);
    }
    for (int i : {45, 46, 48}) MatOpt[static_cast<std::size_t>(i)] = 90;
    // Ok stores 1 and 8 here whatever was there before. Starting from these values keeps a
    // confirmation without changes free of differences.
    MatOpt[kMatBraceStress] = 1;
    MatOpt[kMatDeflectionFactor] = 8;
}

// Create loads the form from the global settings, so MatOpt and the routes in GlobalOpt must be
// set before this is called.
TDefMatForm Opened() {
    TDefMatForm f;
    f.Create();
    return f;
}

} // namespace

TEST_F(DialogTest, DefMatStoresTypedValuesWithTheirLimits) {
    struct Case {
        int item; // edit held by its X item (or a building-wide item)
        const char* text;
        int stored;
    };
    // Factors and percentages are stored in hundredths and covers in tenths, and a value outside
    // its limits is moved to the limit instead of being refused. For item 19, 0.8 gives 80 and is
    // raised to 100; for item 26, 0.1 gives 10 and is raised to 20; for item 45, 1.5 gives 150 and
    // is lowered to 100.
    const Case cases[] = {
        {19, "0.8", 100}, {22, "1.55", 155}, {24, "2", 200},  {26, "0.1", 20},  {27, "0.35", 35},
        {70, "1.2", 120}, {71, "0.1", 25},   {71, "0.4", 40}, {45, "1.5", 100}, {48, "0.75", 75},
        {11, "30", 300},  {12, "45.5", 455}, {25, "2", 200},  {25, "2.5", 200},
    };
    for (const Case& c : cases) {
        // Ok has overwritten MatOpt in the case before, so each case needs the settings afresh.
        ValidSettings();
        TDefMatForm f = Opened();
        f.Edit[static_cast<std::size_t>(c.item)] = QString::fromLatin1(c.text);
        ASSERT_EQ(f.Ok(), TOkResult::Ok) << c.item << " " << c.text;
        EXPECT_EQ(MatOpt[static_cast<std::size_t>(c.item)], c.stored) << c.item << " " << c.text;
    }
    // Items without a control: kept, and the fixed web efficiencies limited
    // like the others; kMatBraceStress and kMatDeflectionFactor are fixed.
    constexpr std::size_t kNoControl = 29; // between the X and the Y block
    ValidSettings();
    MatOpt[kNoControl] = 7;
    // Both start above the limit, one far and one by a single step, and must come down to 100
    // although no control shows them.
    MatOpt[kMatWebBeamFixed] = 150;
    MatOpt[kMatWebColumnFixed] = 101;
    MatOpt[kMatLongFloorFree] = 1;
    MatOpt[kMatSnowLong] = 130;
    MatOpt[kMatBraceStress] = 0;
    MatOpt[kMatDeflectionFactor] = 0;
    TDefMatForm f = Opened();
    ASSERT_EQ(f.Ok(), TOkResult::Ok);
    EXPECT_EQ(MatOpt[kNoControl], 7);
    EXPECT_EQ(MatOpt[kMatWebBeamFixed], 100);
    EXPECT_EQ(MatOpt[kMatWebColumnFixed], 100);
    EXPECT_EQ(MatOpt[kMatLongFloorFree], 1);
    EXPECT_EQ(MatOpt[kMatSnowLong], 130);
    EXPECT_EQ(MatOpt[kMatBraceStress], 1);
    EXPECT_EQ(MatOpt[kMatDeflectionFactor], 8);
}

TEST_F(DialogTest, DefMatRefusalsLeaveTheSettings) {
    struct Case {
        int item;
        const char* text;
        const char* message;
    };
    // Covers below 30 mm are refused, not raised to the limit like the factors. The 400 for item
    // 25 would be 40000 in hundredths, more than the 32767 an int16_t can hold.
    const Case cases[] = {
        {11, "29.95", "かぶり厚を法令の値(30)より小さくすることはできません"},
        {12, "20", "かぶり厚を法令の値(30)より小さくすることはできません"},
        {19, "abc", "正の実数値を入力して下さい"},
        {71, "-1", "正の実数値を入力して下さい"},
        {46, "x", "正の実数値を入力して下さい"},
        {25, "400", "値が適用範囲内にありません"},
    };
    for (const Case& c : cases) {
        ValidSettings();
        const auto before = MatOpt;
        TDefMatForm f = Opened();
        f.Check[65] = true; // a change that a refusal must not store
        f.Edit[static_cast<std::size_t>(c.item)] = QString::fromLatin1(c.text);
        Boxes.Clear();
        EXPECT_EQ(f.Ok(), TOkResult::Stay) << c.item << " " << c.text;
        EXPECT_EQ(Boxes.LastText(), QString::fromUtf8(c.message)) << c.item << " " << c.text;
        // The whole array is compared because the ticked item 65 is valid by itself: nothing may
        // be stored before every field has passed.
        EXPECT_EQ(MatOpt, before) << c.item << " " << c.text;
        EXPECT_EQ(f.ModifiedFlag, 0);
    }
    // The cover of 29.95 mm is held as 299 before it is refused.
    ValidSettings();
    TDefMatForm f = Opened();
    f.Edit[11] = "29.95";
    EXPECT_EQ(f.Ok(), TOkResult::Stay);
    // 29.95 mm is 299.5 in tenths. Rounded up it would be 300 and pass; cut to 299 it is refused,
    // and the working copy keeps its 400.
    EXPECT_EQ(f.TempMat[kMatCover], 400);
}

TEST_F(DialogTest, DefMatDirections) {
    ValidSettings();
    TDefMatForm f = Opened();
    EXPECT_EQ(f.Edit[19], "1.5");
    // An invalid X value keeps X selected.
    f.Edit[19] = "1..2";
    Boxes.Clear();
    // Leaving a direction first reads its fields into TempMat. The switch happens only when that
    // succeeds, otherwise the bad text would be replaced by the values of the other direction.
    f.SelectDirection(1);
    EXPECT_EQ(f.DirRcXY, 0);
    EXPECT_EQ(Boxes.LastText(), "正の実数値を入力して下さい");
    // A valid one is stored and Y shows its own block.
    f.Edit[19] = "3";
    f.Choice[18] = 2;
    f.Check[104] = true;
    // Tick and list share one item: a ticked box with list index 1 is stored as 1 + 1 = 2, which
    // leaves 0 for "not ticked".
    f.Choice[104] = 1;
    f.SelectDirection(1);
    EXPECT_EQ(f.DirRcXY, 1);
    EXPECT_EQ(f.TempMat[19], 300);
    EXPECT_EQ(f.TempMat[18], 2);
    EXPECT_EQ(f.TempMat[104], 2);
    // The fields keep the number of the X item in both directions. With Y selected, Edit[19] shows
    // item 19 + kMatDirStep, which holds 160.
    EXPECT_EQ(f.Edit[19], "1.6");
    EXPECT_FALSE(f.Check[104]);
    f.Edit[19] = "4";
    ASSERT_EQ(f.Ok(), TOkResult::Ok);
    // The 3 typed for X was kept in TempMat across the switch, and Ok adds the 4 from the Y page.
    // Both directions reach MatOpt together.
    EXPECT_EQ(MatOpt[kMatBeamN1], 300);
    EXPECT_EQ(MatOpt[kMatBeamN1 + kMatDirStep], 400);
    EXPECT_EQ(MatOpt[kMatJointCheckX], 2);
    EXPECT_EQ(MatOpt[kMatSameXY], 0);
}

TEST_F(DialogTest, DefMatSameXYCopiesEveryXItemToY) {
    ValidSettings();
    // These two Y items start different from their X partners, which are 0, so a copy that skipped
    // them would show.
    MatOpt[kMatSRCBeamSteel + kMatSRCDirStep] = 1;
    MatOpt[kMatBondCheckY] = 3;
    TDefMatForm f = Opened();
    f.Edit[19] = "2.5";
    f.Edit[70] = "1.5";
    f.Edit[71] = "0.3";
    f.Choice[16] = 2;
    f.Check[58] = true;
    f.SelectDirection(1);
    // Whatever Y shows is not stored while it follows X.
    f.Edit[19] = "9";
    // This text would be refused if it were read, so the Ok below also proves that the Y fields
    // are passed over.
    f.Edit[22] = "abc";
    f.Check[78] = true; // a building-wide item of the same page is
    ASSERT_EQ(f.Ok(), TOkResult::Ok);
    EXPECT_EQ(MatOpt[kMatSameXY], 1);
    // Items 16 to 28 are the whole X block and land on 30 to 42; item 29 between the blocks has no
    // partner. The next group, 81 to 84, is copied with a step of 4.
    for (int i = 16; i <= 28; ++i)
        EXPECT_EQ(MatOpt[static_cast<std::size_t>(i + 14)], MatOpt[static_cast<std::size_t>(i)]) << i;
    for (int i = 81; i <= 84; ++i)
        EXPECT_EQ(MatOpt[static_cast<std::size_t>(i + 4)], MatOpt[static_cast<std::size_t>(i)]) << i;
    // The wall items have a step of their own and need a separate copy: 1.5 typed on the X page
    // arrives as 150 for Y.
    EXPECT_EQ(MatOpt[kMatWallN1 + kMatWallDirStep], 150);
    EXPECT_EQ(MatOpt[kMatWallPwMin + kMatWallDirStep], 30);
    EXPECT_EQ(MatOpt[kMatJointCheckY], MatOpt[kMatJointCheckX]);
    EXPECT_EQ(MatOpt[kMatBondCheckY], MatOpt[kMatBondCheckX]);
    EXPECT_EQ(MatOpt[kMatBeamN1 + kMatDirStep], 250);
    EXPECT_EQ(MatOpt[kMatWallOpeningR3], 1);
}

TEST_F(DialogTest, DefMatRouteDefaults) {
    struct Case {
        int route;
        int shear, n1, n2, my, wallN1, pwC, pwW, src;
    };
    // The dialog's own defaults: routes 1-2 to 2-2 keep 0.2 % and 0.25 %.
    const Case cases[] = {
        {1, 0, 150, 100, 100, 200, 20, 25, 1},         {2, 0, 200, 100, 100, 200, 20, 25, 1},
        {kRoute2_1, 0, 200, 100, 100, 200, 20, 25, 1}, {kRoute2_2, 0, 200, 100, 100, 200, 20, 25, 1},
        {kRoute2_3, 1, 100, 110, 200, 200, 30, 40, 1}, {kRoute3, 3, 100, 100, 100, 100, 20, 25, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.route);
        ValidSettings();
        GlobalOpt[kOptRouteX] = static_cast<int16_t>(c.route);
        TDefMatForm f = Opened();
        ASSERT_TRUE(f.RouteEnabled());
        // Ticked beforehand to show that taking the route's defaults releases the link between X
        // and Y. If it stayed on, Ok would copy the X values over the Y block.
        f.Check[58] = true;
        f.Check[28] = true;
        // Setting Check[28] only changes the field; the defaults are filled in by this call.
        f.RouteClick();
        EXPECT_FALSE(f.Check[58]);
        EXPECT_FALSE(f.SameXYEnabled());
        EXPECT_FALSE(f.DesignEnabled());
        EXPECT_TRUE(f.FaceEnabled());
        ASSERT_EQ(f.Ok(), TOkResult::Ok);
        EXPECT_EQ(MatOpt[kMatRouteDefaults], 1);
        EXPECT_EQ(MatOpt[kMatBeamShear], c.shear);
        EXPECT_EQ(MatOpt[kMatColumnShear], c.shear);
        EXPECT_EQ(MatOpt[kMatBeamN1], c.n1);
        EXPECT_EQ(MatOpt[kMatColumnN1], c.n1);
        EXPECT_EQ(MatOpt[kMatBeamN2], c.n2);
        EXPECT_EQ(MatOpt[kMatColumnN2], c.n2);
        EXPECT_EQ(MatOpt[kMatColumnMyAxial], c.my);
        EXPECT_EQ(MatOpt[kMatWallN1], c.wallN1);
        EXPECT_EQ(MatOpt[kMatBeamPwMin], 20);
        EXPECT_EQ(MatOpt[kMatColumnPwMin], c.pwC);
        EXPECT_EQ(MatOpt[kMatWallPwMin], c.pwW);
        for (int i = 81; i <= 84; ++i) EXPECT_EQ(MatOpt[static_cast<std::size_t>(i)], c.src) << i;
        // Y was not touched.
        EXPECT_EQ(MatOpt[kMatBeamN1 + kMatDirStep], 160);
    }
    // Without a route the switch is off and changes nothing.
    ValidSettings();
    // The loop leaves its last route in GlobalOpt, so it is reset before the form is opened.
    GlobalOpt[kOptRouteX] = 0;
    TDefMatForm f = Opened();
    EXPECT_FALSE(f.RouteEnabled());
    f.Check[28] = true;
    f.RouteClick();
    EXPECT_EQ(f.Edit[19], "1.5");
    EXPECT_TRUE(f.DesignEnabled());
}

TEST_F(DialogTest, DefMatEnablingFollowsDirectionAndSameXY) {
    ValidSettings();
    // X has a route and Y has none, while Y follows X. The X page stays open for input, and on the
    // Y page all three groups are closed because its values come from X.
    GlobalOpt[kOptRouteX] = kRoute3;
    GlobalOpt[kOptRouteY] = 0;
    MatOpt[kMatSameXY] = 1;
    TDefMatForm f = Opened();
    EXPECT_TRUE(f.FaceEnabled());
    EXPECT_TRUE(f.DesignEnabled());
    f.SelectDirection(1);
    EXPECT_FALSE(f.RouteEnabled());
    EXPECT_FALSE(f.FaceEnabled());
    EXPECT_FALSE(f.DesignEnabled());
    EXPECT_EQ(DirectionCaption(0, kRoute3), " X方向の設定 ： 計算ルート 3");
    EXPECT_EQ(DirectionCaption(1, 0), " Y方向の設定 ： 計算ルート 指定なし");
    // A route is held as a code that need not match its printed name: code 2 prints as "1".
    EXPECT_EQ(RouteName(2), "1");
    EXPECT_EQ(RouteName(kRoute2_2), "2-2");
}

TEST_F(DialogTest, DefMatGradesSteelsAndCounters) {
    ValidSettings();
    MatOpt[kMatBarGrades] = 3;
    MatOpt[kMatBarGrades + 1] = 0;
    MatOpt[kMatBarGrades + 2] = 1;
    // Code 7 is shown as list index 6. The list starts at 0 and the codes one higher, so choosing
    // index 5 below stores 6.
    MatOpt[kMatSteelTube] = 7; // BCP325
    MatOpt[kMatColdTubeRatio] = 0;
    MatOpt[kMatSingleColumnJoint] = 1;
    TDefMatForm f = Opened();
    EXPECT_EQ(f.Choice[15], 6);
    EXPECT_EQ(f.GradeText(0), "SD490");
    f.BarSelected[0] = f.BarSelected[1] = true;
    f.RaiseGrade();
    // Grade 3 is the highest and stays where it is, while bar 1 goes from 0 to 1.
    EXPECT_EQ(f.TempMat[0], 3);
    EXPECT_EQ(f.TempMat[1], 1);
    f.BarSelected[2] = true;
    f.LowerGrade();
    f.LowerGrade();
    // Two steps down take bar 0 from 3 to 1, and the others stop at 0. Measured against the
    // opening values 3, 0, 1, bars 0 and 2 end up changed and bar 1 is back where it began, so it
    // is no difference when Ok compares.
    EXPECT_EQ(f.TempMat[0], 1);
    EXPECT_EQ(f.TempMat[1], 0);
    EXPECT_EQ(f.TempMat[2], 0);
    f.Choice[15] = 5; // "BCP235"
    f.Check[65] = true;
    ASSERT_EQ(f.Ok(), TOkResult::Ok);
    EXPECT_EQ(MatOpt[kMatSteelTube], 6);
    // Nothing above touches this item, yet Ok turns the stored 1 into 0. That counts as a change
    // too.
    EXPECT_EQ(MatOpt[kMatSingleColumnJoint], 0);
    // Grades 0 and 1, the steel, item 65 and item 89.
    EXPECT_EQ(f.ModifiedFlag, 5);
    EXPECT_EQ(f.ModifiedLb, 1);
    // Opened again and confirmed unchanged: nothing counted.
    TDefMatForm g = Opened();
    ASSERT_EQ(g.Ok(), TOkResult::Ok);
    EXPECT_EQ(g.ModifiedFlag, 0);
    EXPECT_EQ(g.ModifiedLb, 0);
}

TEST_F(DialogTest, DefMatDialogKeepsXOnARefusedSwitch) {
    ValidSettings();
    GlobalOpt[kOptRouteX] = kRoute2_1;
    TDefMatDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), "断面計算情報");
    EXPECT_EQ(dlg.CboRcXY->itemText(0), " X方向の設定 ： 計算ルート 2-1");
    dlg.EditN1B->setText("?");
    // The box already shows Y when the handler runs, so a refusal has to set it back to 0. The
    // typed "?" must survive, so that the user can correct it.
    dlg.CboRcXY->setCurrentIndex(1);
    Boxes.Clear();
    dlg.CboRcXYClick();
    EXPECT_EQ(dlg.CboRcXY->currentIndex(), 0);
    EXPECT_EQ(dlg.EditN1B->text(), "?");
    EXPECT_EQ(Boxes.LastText(), "正の実数値を入力して下さい");
    // The route switch fills the controls and disables them.
    dlg.EditN1B->setText("1");
    dlg.ChkRoute->setChecked(true);
    dlg.ChkRouteClick();
    EXPECT_EQ(dlg.EditN1B->text(), "2");
    EXPECT_FALSE(dlg.EditN1B->isEnabled());
    EXPECT_FALSE(dlg.ChkSameXY->isEnabled());
    // Scallops disable the girder-end web efficiency.
    dlg.CheckFor(55)->setChecked(true);
    dlg.ChkWebAClick();
    EXPECT_FALSE(dlg.EditS1->isEnabled());
    // The grade labels act on the selected rows of the bar list.
    EXPECT_FALSE(dlg.LabelBarMat1->isEnabled());
    // Without a selected row the grade labels have nothing to act on and are disabled. Raising row
    // 3 from grade 0 gives grade 1, "SD345".
    dlg.LvBarMat->topLevelItem(3)->setSelected(true);
    EXPECT_TRUE(dlg.LabelBarMat1->isEnabled());
    dlg.LabelBarMat1Click();
    EXPECT_EQ(dlg.LvBarMat->topLevelItem(3)->text(1), "SD345");
    // The tree shows the page of a leaf and none for a group node.
    dlg.TreeView1->setCurrentItem(dlg.TreeView1->topLevelItem(2)->child(1));
    EXPECT_EQ(dlg.PageControl1->currentWidget()->objectName(), "鉄骨部材");
    dlg.TreeView1->setCurrentItem(dlg.TreeView1->topLevelItem(1));
    // The last page of the stack stands for "nothing to show" and is used for group nodes. A page
    // added after it would break this.
    EXPECT_EQ(dlg.PageControl1->currentIndex(), dlg.PageControl1->count() - 1);
    dlg.BtnOkClick();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(MatOpt[kMatBarGrades + 3], 1);
    EXPECT_EQ(MatOpt[kMatBeamN1], 200);
    EXPECT_EQ(MatOpt[kMatScallop], 1);
    EXPECT_GT(dlg.ModifiedFlag, 0);
}

// ---------------------------------------------------------------------------
// High-strength shear bars
// ---------------------------------------------------------------------------

namespace {

// All entries of the global list are cleared, not only the two in use, since a name left by an
// earlier test could be taken for a material. Data holds the diameter in hundredths (1000 is 10),
// the area, two strengths, a ratio in thousandths (1 is 0.001), a factor in hundredths (120 is
// 1.2) and, last, the product index.
void TwoMaterials() {
    for (HiBarMat& h : HiBarMatList) {
        h.Name.clear();
        h.Data.fill(0);
    }
    HiBarMatList[0].Name = "UB1";
    HiBarMatList[0].Data = {1000, 71, 195, 585, 1, 120, 0, 0};
    HiBarMatList[1].Name = "UB2";
    HiBarMatList[1].Data = {1300, 127, 195, 585, 1, 120, 0, 0};
    nHiBarMat = 2;
}

TDefHiBarForm OpenedHiBar() {
    TDefHiBarForm f;
    f.SetData();
    return f;
}

} // namespace

TEST_F(DialogTest, DefHiBarCountsMaterialsFromTheFirstPage) {
    TwoMaterials();
    TDefHiBarForm f = OpenedHiBar();
    EXPECT_EQ(f.Dia[1], "13");
    EXPECT_EQ(f.Area[1], "127");
    EXPECT_EQ(f.Dia[2], "");
    // Unchanged: nothing counted.
    ASSERT_EQ(f.Ok(), TOkResult::Ok);
    EXPECT_EQ(f.ModifiedFlag, 0);
    EXPECT_EQ(nHiBarMat, 2);

    // Page 2 emptied: one material left, the removal counted.
    f = OpenedHiBar();
    // A name of blanks counts as empty.
    f.Name[1] = "  ";
    ASSERT_EQ(f.Ok(), TOkResult::Ok);
    EXPECT_EQ(nHiBarMat, 1);
    EXPECT_EQ(f.ModifiedFlag, 1);
    EXPECT_TRUE(HiBarMatList[1].Name.isEmpty());
    EXPECT_EQ(HiBarMatList[1].Data[0], 0);
    EXPECT_EQ(HiBarMatList[0].Name, "UB1");

    // A page filled after an empty first one defines nothing.
    f = OpenedHiBar();
    // Counting stops at the first undefined page. The complete third page is therefore dropped,
    // and Ok clears the list instead of moving the entry up.
    f.Name[0].clear();
    f.Name[2] = "UB3";
    f.Dia[2] = "16";
    f.Area[2] = "199";
    ASSERT_EQ(f.Ok(), TOkResult::Ok);
    EXPECT_EQ(nHiBarMat, 0);
    for (const HiBarMat& h : HiBarMatList) EXPECT_TRUE(h.Name.isEmpty());

    // A page without its area is undefined and ends the count.
    TwoMaterials();
    f = OpenedHiBar();
    // An area of 0.4 becomes 0 as a whole number, which is the same as no area. The valid second
    // page is lost with it.
    f.Area[0] = "0.4";
    ASSERT_EQ(f.Ok(), TOkResult::Ok);
    EXPECT_EQ(nHiBarMat, 0);
}

TEST_F(DialogTest, DefHiBarProductsAndValues) {
    TwoMaterials();
    TDefHiBarForm f = OpenedHiBar();
    EXPECT_FALSE(f.ValuesEnabled());
    EXPECT_EQ(f.Value[2], "0.001");
    EXPECT_EQ(f.Value[3], "1.2");
    // "その他" needs every value.
    f.Maker = kHiBarOther;
    // The third value is 0, which counts as not entered. Ok stays open and leaves both the list
    // and the count as they were.
    f.Value = {"295", "590", "0", "1.5"};
    const auto before = HiBarMatList;
    Boxes.Clear();
    EXPECT_EQ(f.Ok(), TOkResult::Stay);
    EXPECT_EQ(Boxes.LastText(), "すべてのデータを入力してください");
    EXPECT_EQ(HiBarMatList[0].Data, before[0].Data);
    EXPECT_EQ(nHiBarMat, 2);
    f.Value = {"295", "590", "0.002", "1.5"};
    f.Dia[0] = "10.5";
    ASSERT_EQ(f.Ok(), TOkResult::Ok);
    // The typed values belong to the product, not to one page, so both materials receive the same
    // 295, 590, 2 (0.002) and 150 (1.5). Only diameter and area differ.
    const std::array<int32_t, 8> first{1050, 71, 295, 590, 2, 150, 0, kHiBarOther};
    const std::array<int32_t, 8> second{1300, 127, 295, 590, 2, 150, 0, kHiBarOther};
    EXPECT_EQ(HiBarMatList[0].Data, first);
    EXPECT_EQ(HiBarMatList[1].Data, second);
    // Diameter and two products.
    EXPECT_EQ(f.ModifiedFlag, 3);

    // Changed values of "その他" alone are a change of both materials.
    f = OpenedHiBar();
    EXPECT_TRUE(f.ValuesEnabled());
    EXPECT_EQ(f.Value[0], "295");
    f.Value[1] = "600";
    ASSERT_EQ(f.Ok(), TOkResult::Ok);
    EXPECT_EQ(f.ModifiedFlag, 2);
    EXPECT_EQ(HiBarMatList[1].Data[3], 600);

    // Back to a listed product: its values.
    f = OpenedHiBar();
    f.Maker = 1;
    // Five characters of two bytes each make 10 bytes, so the name is cut to four characters. The
    // cut falls between characters, never inside one.
    f.Name[0] = "リバーボン";
    ASSERT_EQ(f.Ok(), TOkResult::Ok);
    const std::array<int32_t, 8> listed{1050, 71, 195, 585, 1, 120, 0, 1};
    EXPECT_EQ(HiBarMatList[0].Data, listed);
    // Names keep what the data file holds (8 bytes).
    EXPECT_EQ(HiBarMatList[0].Name, "リバーボ");
    // The name of the first material and the product of both.
    EXPECT_EQ(f.ModifiedFlag, 3);
}

TEST_F(DialogTest, DefHiBarDialogAndTheSettingsLink) {
    TwoMaterials();
    TDefMatDlg settings;
    int opened = 0;
    // The hook stands in for the modal run of the dialog: it works the controls, presses OK and
    // returns the result as exec would. A dialog of another type is answered with 0, which is
    // QDialog::Rejected.
    settings.ExecDialog = [&](QDialog& d) {
        auto* hi = dynamic_cast<TDefHiBarDlg*>(&d);
        if (!hi) return 0;
        ++opened;
        if (opened == 1) {
            EXPECT_EQ(hi->windowTitle(), "高強度せん断補強筋の詳細");
            EXPECT_EQ(hi->EditName[1]->text(), "UB2");
            EXPECT_FALSE(hi->EditValue[0]->isEnabled());
            hi->CboMaker->setCurrentIndex(kHiBarOther);
            hi->CboMakerClick();
            EXPECT_TRUE(hi->EditValue[0]->isEnabled());
            // The product is put back before OK, so the new name is the one change left to count.
            hi->CboMaker->setCurrentIndex(0);
            hi->EditName[1]->setText("UB9");
        }
        hi->OKBtnClick();
        return hi->result();
    };
    settings.LabelHiBarClick();
    EXPECT_EQ(HiBarMatList[1].Name, "UB9");
    EXPECT_EQ(settings.ModifiedHiBar, 1);
    // Opened again and confirmed unchanged: the first change still counts.
    settings.LabelHiBarClick();
    EXPECT_EQ(opened, 2);
    // The second pass finds no difference, and its 0 must not overwrite the count the settings
    // dialog already holds.
    EXPECT_EQ(settings.ModifiedHiBar, 1);
}

// The captions of the settings the engineer ticks.
TEST_F(DialogTest, DefMatCaptions) {
    TDefMatDlg dlg;
    // Controls are found by object name, so renaming one fails here even when its caption is
    // right.
    const std::pair<const char*, const char*> checks[] = {
        {"ChkMaru1", "梁の主筋"},
        {"ChkMaru2", "梁のせん断補強筋"},
        {"ChkMaru3", "柱の主筋"},
        {"ChkMaru4", "柱のせん断補強筋"},
        {"ChkMaru5", "壁のせん断補強筋・スラブ内の鉄筋"},
        {"ChkR3", "開口部の高さによる耐震壁の開口低減率 r3 を適用する"},
        {"ChkR5", "計算ルートにかかわらず地中梁の短期設計せん断力は n1・QE とする"},
        {"ChkR9", "柱の断面計算用の長期軸力に耐震壁の負担軸力を加算する"},
        {"Chk2Jiku", "柱の二軸曲げを考慮する"},
        {"ChkPanel", "柱梁耐力比の検討を行う ( ルート 2 / 3 )"},
        {"ChkPanelAll", "柱が 1 本だけの場合も柱梁耐力比の検討を行う"},
        {"ChkReikan", "計算ルートに応じた地震時応力の割増しを行う"},
        {"ChkBaseS1", "露出柱脚の終局時の検定 ( 応力割増しによる ) を行う "},
        {"ChkBaseS2", "露出柱脚の保有耐力接合の検定を行う"},
    };
    for (const auto& [name, text] : checks) {
        const auto* c = dlg.findChild<QCheckBox*>(QString::fromLatin1(name));
        // A fatal check, because the pointer is used on the next line.
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(c->text(), QString::fromUtf8(text)) << name;
    }
    QStringList labels;
    // This label is looked for by its text among all labels, so its object name does not matter
    // here.
    for (const QLabel* l : dlg.findChildren<QLabel*>()) labels << l->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("耐震壁の負担率による柱の地震時応力の割増し ( 告示 594 号 )")));
}
