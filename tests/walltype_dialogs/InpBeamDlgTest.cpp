// The main beam dialog of KVW2 on its own: the OK checks of the wall, its
// openings, the cantilever slab and the self-weight increase, what each
// group leaves untouched, the pictures and controls that follow the wall
// kind, and the shared real-number check.
#include "common/ListEntry.h"
#include "common/gui/DlgNumbers.h"
#include "common/gui/ListEditor.h"
#include "platform/MessageBox.h"
#include "support/WallFixture.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/dialogs/DefBeamLoad.h"
#include "walltype/dialogs/InpBeam.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace kvw2;

namespace {

// Drives one dialog through its controls: a test fills the edits, presses OK through Ok() and then
// reads the Temp items and the boxes that came up. Temp holds whole numbers, so lengths are stored
// in mm, factors in hundredths and the finish weight in thousandths.
class WallInpBeamDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        SlabName = QStringList{QStringLiteral("S1;0"), QStringLiteral("S2;1")};
        // A beam without a wall, as a reset row gives it to the dialog.
        dlg.Temp.fill(0);
        // -1 in item 0 stands for no wall and -1 in item 9 for no member load. 100 in item 23 is a
        // self-weight factor of 1.00, the smallest one the OK check takes.
        dlg.Temp[0] = -1;
        dlg.Temp[9] = -1;
        dlg.Temp[23] = 100;
        // Only the part before the semicolon is shown, so the combo rows follow the order of
        // SlabName: row 1 is S2.
        for (const QString& s : SlabName) dlg.CboCantiSlab->addItem(s.section(';', 0, 0));
        // SetData fills the controls from Temp, so the items and the number of beams are set
        // before it runs.
        dlg.SetMembers(1);
        dlg.SetData();
    }

    // A wall of kind with thickness 180 and the two openings' A, B, C, D.
    void Wall(int kind, std::array<const char*, 4> open1,
              std::array<const char*, 4> open2 = {"", "", "", ""}) {
        // All eight opening edits are written whatever the kind, so a text from an earlier case in
        // a loop cannot stay behind in an edit the new case leaves blank.
        dlg.ChkWallExist->setChecked(true);
        dlg.CboWallInput->setCurrentIndex(kind);
        dlg.Edit1->setText("180");
        dlg.Edit2->setText("0.5");
        for (int i = 0; i < 4; ++i) {
            dlg.EditOpen1[i]->setText(QString::fromLatin1(open1[i]));
            dlg.EditOpen2[i]->setText(QString::fromLatin1(open2[i]));
        }
    }
    // OK: true when the dialog closed with 1.
    bool Ok() {
        // Tests press OK several times on the same dialog. Without the reset an earlier accepted
        // result would still read 1 after a refusal, and old boxes would be counted with the new
        // ones.
        dlg.setResult(0);
        boxes.Clear();
        dlg.BtnOkClick();
        return dlg.result() == 1;
    }

    // Members are built in this order and destroyed in reverse, so the box answerer and the
    // building exist for the whole life of the dialog.
    kv::TBoxAnswerer boxes;
    kvw2test::TWallBuilding building;
    TInpBeamDlg dlg;
};

// The openings are stored by ascending A whichever pair of edits they were typed in: 3000 and 500
// come out as item 3 = 500 and item 16 = 3000.
TEST_F(WallInpBeamDlgTest, TwoOpeningsAreOrderedAndMayTouchButNotOverlap) {
    struct Case {
        std::array<const char*, 4> first, second;
        bool taken;
        std::array<int, 2> a; // A1, A2 stored
        const char* message;
    };
    // In the overlapping case the opening typed second ends at 500 + 1001 = 1501, 1 mm past the
    // other one's start at 1500, so the check has to hold for either typing order. The last two
    // cases have a width of 0 and a blank height, and both count as missing dimensions.
    const Case cases[] = {
        {{"3000", "900", "0", "2000"}, {"500", "800", "900", "1200"}, true, {500, 3000}, ""},
        // A1 + B1 = A2: the openings touch.
        {{"500", "1000", "0", "2000"}, {"1500", "800", "900", "1200"}, true, {500, 1500}, ""},
        {{"1500", "800", "900", "1200"},
         {"500", "1001", "0", "2000"},
         false,
         {0, 0},
         "2つの開口が重なっています"},
        {{"500", "1000", "0", "2000"},
         {"2000", "0", "0", "2000"},
         false,
         {0, 0},
         "開口寸法を入力してください"},
        {{"500", "1000", "0", ""}, {"2000", "800", "0", "2000"}, false, {0, 0}, "開口寸法を入力してください"},
    };
    for (const Case& c : cases) {
        Wall(kWallTwoOpenings, c.first, c.second);
        EXPECT_EQ(Ok(), c.taken) << c.first[0] << " " << c.second[0];
        if (c.taken) {
            EXPECT_EQ(dlg.Temp[3], c.a[0]);
            EXPECT_EQ(dlg.Temp[16], c.a[1]);
            // The four values move together.
            const bool swapped = c.a[0] == QString::fromLatin1(c.second[0]).toInt();
            // B of the first stored opening is item 4, of the second item 17. When the pairs
            // changed places, the width typed second (800 in the first case) must be in item 4;
            // otherwise it stays in item 17.
            EXPECT_EQ(dlg.Temp[swapped ? 4 : 17], QString::fromLatin1(c.second[1]).toInt());
            EXPECT_TRUE(boxes.Boxes().empty());
        } else {
            EXPECT_EQ(boxes.LastText(), QString::fromUtf8(c.message));
        }
    }
}

// The wording depends on the reason: a blank or negative thickness gets the wall's own message, a
// text that is no number or a value above 30000 gets that of the shared number check.
TEST_F(WallInpBeamDlgTest, WallChecksGiveTheirMessages) {
    struct Case {
        int kind;
        const char* thickness;
        std::array<const char*, 4> open;
        const char* message;
    };
    const Case cases[] = {
        {kWallPlain, "", {"", "", "", ""}, "壁厚の値に誤りがあります"},
        {kWallPlain, "-150", {"", "", "", ""}, "壁厚の値に誤りがあります"},
        {kWallPlain, "abc", {"", "", "", ""}, "正の実数値を入力して下さい"},
        {kWallPlain, "30001", {"", "", "", ""}, "入力できる最大値は30000です"},
        {kWallOneOpening, "180", {"500", "", "0", "2000"}, "開口寸法を入力してください"},
        {kWallMullion, "180", {"500", "0", "", ""}, "壁の長さを入力してください"},
        // A negative opening is no opening.
        {kWallOneOpening, "180", {"500", "-900", "0", "2000"}, "正の実数値を入力して下さい"},
    };
    for (const Case& c : cases) {
        Wall(c.kind, c.open);
        // Set after Wall(), which always puts 180 into this edit.
        dlg.Edit1->setText(QString::fromLatin1(c.thickness));
        EXPECT_FALSE(Ok()) << c.message;
        // Exactly one box per press: a refused value must not bring up further messages from the
        // checks after it.
        ASSERT_EQ(boxes.Boxes().size(), 1u) << c.message;
        EXPECT_EQ(boxes.LastText(), QString::fromUtf8(c.message));
    }
    // A finish weight beyond what its item holds in thousandths.
    Wall(kWallPlain, {"", "", "", ""});
    // 40 would be 40000 in thousandths, more than the 32767 a 16-bit item can hold. Wall() has put
    // the thickness back to 180, so the finish weight is the only bad value here.
    dlg.Edit2->setText("40");
    EXPECT_FALSE(Ok());
    EXPECT_EQ(boxes.LastText(), kv::dlg::RangeMessage());
}

// An opening may not reach above its storey (2900 mm here): a door of 3500
// is refused at 完了 with the heights named, one whose sill and height add
// up to the storey height exactly is taken; the second opening of two is
// checked the same way.
TEST_F(WallInpBeamDlgTest, OpeningTallerThanItsStoreyIsRefused) {
    // The height compared is the entry of the current floor, which is why both the floor and its
    // storey height are set by the test.
    nCurKai = 0;
    SpanLen[kStoreyHeightBase] = 2900;
    const QString tall = QStringLiteral(
        "開口の上端（腰高 + 開口高さ = 3500 mm）が階高 2900 mm を超えています。\n開口の高さを階高以下にして下さい。");
    Wall(kWallOneOpening, {"500", "900", "0", "3500"});
    EXPECT_FALSE(Ok());
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.LastText(), tall);
    Wall(kWallOneOpening, {"500", "900", "900", "2000"});
    EXPECT_TRUE(Ok()) << boxes.LastText().toStdString();
    // Only the second opening is too tall, 900 + 2100 = 3000 against 2900; the first reaches 2000
    // and passes.
    Wall(kWallTwoOpenings, {"500", "900", "0", "2000"}, {"2000", "800", "900", "2100"});
    EXPECT_FALSE(Ok());
    EXPECT_TRUE(boxes.LastText().startsWith(QStringLiteral("開口の上端（腰高 + 開口高さ = 3000 mm）")))
        << boxes.LastText().toStdString();
    Wall(kWallTwoOpenings, {"500", "900", "0", "2000"}, {"2000", "800", "900", "1200"});
    EXPECT_TRUE(Ok()) << boxes.LastText().toStdString();
}

TEST_F(WallInpBeamDlgTest, OneOpeningIsStoredInMmAndHalvesGoToEven) {
    Wall(kWallOneOpening, {"1500", "900", "0", "2000"});
    dlg.Edit1->setText("180.5");
    dlg.Edit2->setText("0.25");
    dlg.Edit30->setText("100");
    dlg.Edit31->setText("150");
    dlg.CboWallJudge->setCurrentIndex(2);
    ASSERT_TRUE(Ok());
    EXPECT_EQ(dlg.Temp[0], kWallOneOpening);
    // 180.5 lies halfway and goes to the even neighbour 180; rounding halves up would give 181.
    EXPECT_EQ(dlg.Temp[1], 180);
    EXPECT_EQ(dlg.Temp[2], 250);
    EXPECT_EQ(dlg.Temp[3], 1500);
    EXPECT_EQ(dlg.Temp[4], 900);
    EXPECT_EQ(dlg.Temp[6], 2000);
    EXPECT_EQ(dlg.Temp[24], 100);
    EXPECT_EQ(dlg.Temp[25], 150);
    EXPECT_EQ(dlg.Temp[32], 2);
    EXPECT_EQ(dlg.Temp[30], 0);
}

// The bound itself is allowed: 1.0 is stored as 100, while 0.99 is refused.
TEST_F(WallInpBeamDlgTest, SelfWeightRatioOfOneIsTakenBelowIsRefused) {
    dlg.Edit23->setText("1.0");
    ASSERT_TRUE(Ok());
    EXPECT_EQ(dlg.Temp[23], 100);
    dlg.Edit23->setText("0.99");
    EXPECT_FALSE(Ok());
    EXPECT_EQ(boxes.LastText(), QStringLiteral("自重の割増し率を 1.0 以下にはできません"));
}

// A slab kind other than none needs a length, so a blank projection stops OK. Once it is given,
// the factor 1.5 is stored as 150 and the last value may be negative.
TEST_F(WallInpBeamDlgTest, CantileverSlabNeedsItsProjection) {
    dlg.CboCantiInfo->setCurrentIndex(2);
    dlg.CboCantiSlab->setCurrentIndex(1);
    dlg.Edit22->setText("");
    EXPECT_FALSE(Ok());
    EXPECT_EQ(boxes.LastText(), QStringLiteral("片持スラブの出の長さを入力してください"));
    dlg.Edit22->setText("1200");
    dlg.Edit28->setText("1.5");
    dlg.Edit39->setText("-300");
    ASSERT_TRUE(Ok());
    EXPECT_EQ(dlg.Temp[20], 2);
    EXPECT_EQ(dlg.Temp[21], 1); // the row of "S2" in SlabName
    EXPECT_EQ(dlg.Temp[22], 1200);
    EXPECT_EQ(dlg.Temp[28], 150);
    EXPECT_EQ(dlg.Temp[39], -300);
}

TEST_F(WallInpBeamDlgTest, UncheckedWallRemovesItAndLeavesTheRest) {
    // The wall is put in through Temp and SetData first, so that clearing the check box is a real
    // removal and not the state the dialog started in.
    dlg.Temp[0] = kWallPlain;
    dlg.Temp[1] = 180;
    dlg.SetData();
    dlg.ChkWallExist->setChecked(false);
    ASSERT_TRUE(Ok());
    EXPECT_EQ(dlg.Temp[0], -1);
    // Items of a removed wall get the marker kTempUnchanged instead of 0, so the beam's old wall
    // values are not overwritten with zeros.
    for (int i : {1, 2, 3, 4, 5, 6, 16, 17, 18, 19, 24, 25, 30, 32})
        EXPECT_EQ(dlg.Temp[i], kTempUnchanged) << i;
}

TEST_F(WallInpBeamDlgTest, SeveralBeamsWithOnlyTheLoadGroupSetOnlyItem9) {
    dlg.TempName = QStringList{QStringLiteral("1;4"), QStringLiteral("2;0")};
    dlg.SetMembers(3);
    dlg.SetData();
    dlg.FillLoadCombo();
    dlg.ChkLoad->setChecked(true);
    // Edits of the groups left off are not read, whatever they hold.
    dlg.Edit23->setText("0.5");
    // Row 0 of the combo is the choice of no load, so row 2 is the second entry, "2;0". What is
    // stored is the number after the semicolon, 0, and not the combo row.
    dlg.CboLoadNum->setCurrentIndex(2);
    ASSERT_TRUE(Ok());
    // Items 39 and 40 come out as 0 here and not as the marker, unlike the other items of groups
    // left off.
    for (int i = 0; i < kTempItems; ++i) {
        if (i == 9)
            EXPECT_EQ(dlg.Temp[i], 0) << "the row of the entry 2";
        else if (i == 39 || i == 40)
            EXPECT_EQ(dlg.Temp[i], 0);
        else
            EXPECT_EQ(dlg.Temp[i], kTempUnchanged) << i;
    }
    EXPECT_EQ(dlg.bSel, (std::array<bool, kBeamGroupCount>{false, false, false, true, false, false, false}));
}

TEST_F(WallInpBeamDlgTest, ShapeShowsTheDimensionsOfTheKind) {
    struct Case {
        int kind;
        int openings; // A..D edits shown
        bool second, right;
        // A pointer to the dialog's label member; nullptr means that none of the three pictures
        // may be in view.
        QLabel* TInpBeamDlg::*picture;
    };
    const Case cases[] = {
        {kWallPlain, 0, false, true, nullptr},
        {kWallOneOpening, 4, false, true, &TInpBeamDlg::ImgWall0},
        {kWallTwoOpenings, 4, true, true, &TInpBeamDlg::ImgWall0},
        {kWallMullion, 2, false, false, &TInpBeamDlg::ImgWall1},
        {kWallSpandrel, 2, false, false, &TInpBeamDlg::ImgWall2},
    };
    dlg.ChkWallExist->setChecked(true);
    for (const Case& c : cases) {
        dlg.CboWallInput->setCurrentIndex(c.kind);
        for (int i = 0; i < 4; ++i) {
            // The edits are shown from A onwards, so a count of 2 means A and B in view with C and
            // D hidden.
            EXPECT_EQ(!dlg.EditOpen1[i]->isHidden(), i < c.openings) << c.kind << " " << i;
            EXPECT_EQ(!dlg.EditOpen2[i]->isHidden(), c.second) << c.kind;
        }
        EXPECT_EQ(!dlg.Edit31->isHidden(), c.right) << c.kind;
        // This leans on the numeric order of the kinds; a kind added after kWallMullion is
        // expected to hide Edit30.
        EXPECT_EQ(!dlg.Edit30->isHidden(), c.kind <= kWallMullion) << c.kind;
        for (QLabel* TInpBeamDlg::*img :
             {&TInpBeamDlg::ImgWall0, &TInpBeamDlg::ImgWall1, &TInpBeamDlg::ImgWall2})
            EXPECT_EQ(!(dlg.*img)->isHidden(), img == c.picture) << c.kind;
    }
    // Without a wall only the kind stays to choose.
    dlg.ChkWallExist->setChecked(false);
    EXPECT_FALSE(dlg.Edit1->isEnabled());
    EXPECT_TRUE(dlg.EditOpen1[0]->isHidden());
    // A group switched off on a form of several beams disables its controls.
    dlg.SetMembers(2);
    // With more than one beam each group starts switched off, and checking one enables its own
    // controls only: the self-weight edit opens while the wall thickness stays disabled.
    dlg.SetData();
    EXPECT_FALSE(dlg.CboWallInput->isEnabled());
    EXPECT_FALSE(dlg.Edit23->isEnabled());
    dlg.ChkWeight->setChecked(true);
    EXPECT_TRUE(dlg.Edit23->isEnabled());
    EXPECT_FALSE(dlg.Edit1->isEnabled());
}

TEST_F(WallInpBeamDlgTest, LoadEditorDeletingTheChosenLoadLeavesNone) {
    const int row = building.MemberLoadEntry(QStringLiteral("設備"), 500);
    dlg.TempName = QStringList{kv::MakeListEntry(QString::number(MemberLoad[row].UserNum), row)};
    dlg.Temp[9] = static_cast<int16_t>(row);
    dlg.FillLoadCombo();
    ASSERT_EQ(dlg.CboLoadNum->currentIndex(), 1);
    nModify = nModGeom = nModCalc = 0;
    boxes.Script({kv::TBoxAnswer::Yes});
    // Stands in for the modal run of the editor. The reference cast throws if any other dialog is
    // opened, and the value returned is taken as the dialog's result.
    dlg.ExecDialog = [](QDialog& d) {
        auto& editor = dynamic_cast<TDefBeamLoadDlg&>(d);
        // The mode is chosen before the entry, and the entry before the deletion, as a user would
        // do it; the scripted Yes answers the question that the deletion asks.
        editor.CboModeClick(kv::kInpUpdate);
        editor.CboNameClick(0);
        editor.BtnDeleteClick();
        return 1;
    };
    dlg.LabelEditLoadClick();
    // Only the row for no load is left, and the dialog's own item 9 must follow, or the beam would
    // keep pointing at a freed table row. UserNum -1 marks that row as free.
    EXPECT_EQ(dlg.CboLoadNum->count(), 1);
    EXPECT_EQ(dlg.CboLoadNum->currentIndex(), 0);
    EXPECT_EQ(dlg.Temp[9], -1);
    EXPECT_EQ(MemberLoad[row].UserNum, -1);
    EXPECT_GT(nModify, 0);
    EXPECT_GT(nModCalc, 0);
}

// The flag is carried through one pass over several edits. A blank reads as 0 and the limit of
// 30000 holds for both signs, with -30000 itself allowed.
TEST(WallCheckRealValueTest, OnlyTheFirstErrorOfAPassIsReported) {
    kv::TBoxAnswerer boxes;
    bool error = false;
    float v = 7;
    EXPECT_TRUE(kv::CheckRealValue(" ", v, error));
    EXPECT_EQ(v, 0.0f);
    EXPECT_TRUE(kv::CheckRealValue("-30000", v, error));
    EXPECT_EQ(v, -30000.0f);
    EXPECT_FALSE(kv::CheckRealValue("-30000.5", v, error));
    EXPECT_TRUE(error);
    // With the flag already set a bad text returns true, gives 0 and shows no box, so the user
    // sees one message for each press of OK.
    EXPECT_TRUE(kv::CheckRealValue("x", v, error));
    EXPECT_EQ(v, 0.0f);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("入力できる最大値は30000です"));
}

} // namespace
