// The floor commands of the main window: switching floors with the floor box
// and its buttons, adding a floor with its copy options, sorting and
// deleting floors with their files.
#include "MainFormFixture.h"
#include "dialogs/AddKai.h"
#include "dialogs/SortKai.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/UpdateFloor.h"
#include "model/WorkFiles.h"
#include "platform/MessageBox.h"
#include "results/ViewFrame.h"
#include "results/ZelExCls.h"
#include "support/Fixture.h"
#include "mainwin/EditModes.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

using kvtest::MainFormTest;
using namespace kv6;

namespace {

QStringList BoxNames(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
    return out;
}

// JikuKaiNum[2] is the index of the last floor, not the number of floors, so the loop includes it:
// with three floors it is 2 and the names come from slots kFloorNameBase + 0 to + 2.
QStringList FloorNames() {
    QStringList out;
    for (int f = 0; f <= JikuKaiNum[2]; ++f) out << JikuKaiName[kFloorNameBase + f];
    return out;
}

// Grid points that carry a column, as "ix,iy".
QStringList Columns() {
    // The x index runs outermost, so the list is ordered by ix, then iy. The tests compare whole
    // lists, such as 0,0 then 0,1 then 1,1, and depend on this order.
    QStringList out;
    for (int ix = 0; ix <= JikuKaiNum[0]; ++ix)
        for (int iy = 0; iy <= JikuKaiNum[1]; ++iy)
            if (NodeInfo[ix][iy][kNodeColumn] >= 0) out << QStringLiteral("%1,%2").arg(ix).arg(iy);
    return out;
}

class FloorsTest : public MainFormTest {
protected:
    // Three floors on the 2 x 2 grid, floor 0 current:
    //   floor 0 "Z1": columns at 0,0 and 1,1; floor 1 "Z2": a column at 1,1;
    //   floor 2 "Z3": no members.  Levels 500, 600, 700; kinds 1, 2, 3.
    TMainForm& StartThreeFloors() {
        // The floors are saved from the top down because the column tables only grow: floor 2 is
        // written while they are empty, floor 1 after the column at 1,1, floor 0 after the one at
        // 0,0. The tables in memory then match floor 0, the one made current. Saving in another
        // order would put columns on the wrong floors.
        auto& f = Start();
        f.show();
        f.FormPaint();
        // These values land in SpanLen[2][0] to SpanLen[2][2]. They differ per floor, so the sort
        // and delete tests can tell which floor a span came from.
        kvtest::SetFloors({0, 3500, 3600});
        for (int k = 0; k <= 2; ++k) {
            KaiLevel[k] = 500.0f + 100.0f * k;
            KaiKind[k] = {static_cast<uint8_t>(k + 1), 0};
        }
        // One section serves both columns; its index c is used for each placing below.
        const int c = kvtest::AddColumnSection(QStringLiteral("C1"), 0, 0, 600, 600);
        kvtest::Derive();
        SaveFloorFile(2);
        kvtest::PlaceColumn(1, 1, c);
        kvtest::Derive();
        SaveFloorFile(1);
        kvtest::PlaceColumn(0, 0, c);
        kvtest::Derive();
        SaveFloorFile(0);
        nCurKai = 0;
        // The tables have just been written to floor 0's file, so no edit is pending. A test that
        // needs a pending edit makes one itself afterwards.
        nModGeom = 0;
        f.Pages().ShowPlanPage(0);
        f.Modes().SetStat();
        kvtest::Of(f).nPlaceColMark() = c;
        // Drops whatever boxes the setup raised, so that a later check for no boxes, or for an
        // exact number of them, covers the command under test alone.
        boxes.Clear();
        return f;
    }
    // Answers the message boxes from a script and keeps the kind and text of each one for the
    // checks.
    kv::TBoxAnswerer boxes;
};

// Leaves floor 0 with an unsaved column and comes back to it. The column can only return if the
// step wrote floor 0 before it loaded floor 1 over the same tables.
TEST_F(FloorsTest, NextAndBackKeepTheEditedFloor) {
    auto& f = StartThreeFloors();
    ASSERT_TRUE(f.Editing().MakeColumn(0, 1, true, -1));
    // Confirms that the edit is pending; without it the round trip would prove nothing about
    // saving.
    ASSERT_GT(nModGeom, 0);
    ASSERT_TRUE(kvtest::Of(f).SBNext()->isEnabled());
    kvtest::Of(f).SBNext()->click();
    EXPECT_EQ(nCurKai, 1);
    EXPECT_EQ(kvtest::Of(f).CboTarget()->currentIndex(), 1);
    EXPECT_EQ(Columns(), QStringList{QStringLiteral("1,1")});
    // The count has to follow the loaded floor as well: one column here, against three on the
    // edited floor 0.
    EXPECT_EQ(nColumnNum, 1);

    kvtest::Of(f).SBBefore()->click();
    EXPECT_EQ(nCurKai, 0);
    // 0,1 is the column added before leaving; 0,0 and 1,1 come from the setup.
    EXPECT_EQ(Columns(), (QStringList{QStringLiteral("0,0"), QStringLiteral("0,1"), QStringLiteral("1,1")}));
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
}

TEST_F(FloorsTest, FloorBoxSelectsAnyFloor) {
    auto& f = StartThreeFloors();
    // Pick takes the floor from the box's current index, so the index is set first. Going from 0
    // to 2 also shows that a pick may skip floors, which a single step cannot.
    kvtest::Of(f).CboTarget()->setCurrentIndex(2);
    f.Floors().Pick();
    EXPECT_EQ(nCurKai, 2);
    EXPECT_TRUE(Columns().isEmpty());
    EXPECT_FALSE(kvtest::Of(f).SBNext()->isEnabled());
    EXPECT_TRUE(kvtest::Of(f).SBBefore()->isEnabled());
}

// Calls Step directly, because a disabled button would swallow the click. The command therefore
// has to hold the range 0 to JikuKaiNum[2] by itself, not rely on the buttons' state.
TEST_F(FloorsTest, ButtonsDoNothingAtTheEnds) {
    auto& f = StartThreeFloors();
    EXPECT_FALSE(kvtest::Of(f).SBBefore()->isEnabled());
    const QByteArray file0 = kvtest::FloorFileBytes(0);
    f.Floors().Step(-1);
    EXPECT_EQ(nCurKai, 0);
    EXPECT_EQ(kvtest::Of(f).CboTarget()->currentIndex(), 0);
    // A refused step must leave the floor's file as it was, byte for byte.
    EXPECT_EQ(kvtest::FloorFileBytes(0), file0);

    kvtest::Of(f).CboTarget()->setCurrentIndex(2);
    f.Floors().Pick();
    ASSERT_EQ(nCurKai, 2);
    EXPECT_FALSE(kvtest::Of(f).SBNext()->isEnabled());
    f.Floors().Step(1);
    EXPECT_EQ(nCurKai, 2);
    EXPECT_EQ(kvtest::Of(f).CboTarget()->currentIndex(), 2);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(FloorsTest, UnreadableFloorKeepsTheCurrentOne) {
    auto& f = StartThreeFloors();
    ASSERT_TRUE(f.Editing().MakeColumn(0, 1, true, -1));
    // Floor 1 stays in the list of floors but has no file, so the step passes the range check and
    // fails only when loading.
    QFile::remove(FloorFileName(1));
    f.Floors().Step(1);
    // The edited floor 0 was saved and stays current; its tables are not
    // taken for floor 1.
    EXPECT_EQ(nCurKai, 0);
    // The box must fall back to the floor that is really loaded, or it would name floor 1 above
    // the members of floor 0.
    EXPECT_EQ(kvtest::Of(f).CboTarget()->currentIndex(), 0);
    EXPECT_FALSE(boxes.Boxes().empty());
    // The failed step must not create the file either: that would store floor 0's tables under
    // floor 1's number.
    EXPECT_FALSE(QFile::exists(FloorFileName(1)));
    // Reads floor 0 back from its file. Three columns, the two of the setup and the new one at
    // 0,1, show that the edit reached the disk before the load failed.
    LoadFloor(0, 1);
    EXPECT_EQ(Columns().size(), 3);
}

// Add-floor copy options on a floor 0 with every kind of content.
struct CopyCase {
    // The ticks, in the order in which the test pairs them with the dialog's boxes. The cases are
    // filled by position, so a field added or moved here shifts the values of every case below.
    bool colPlace, colList, beamPlace, beamList, subFrame, beamLoad, nodeLoad, zWall;
    // Expected on the new floor.
    bool hasCol, hasColList, hasBeam, hasBeamList, hasPattern, hasBeamLoad, hasNodeLoad, hasZWall;
};

class AddFloorCopyTest : public FloorsTest, public ::testing::WithParamInterface<CopyCase> {};

// Builds one fully furnished floor, adds a second with the ticks of the case, then loads each
// floor's file in turn to see what was copied and that the source lost nothing.
TEST_P(AddFloorCopyTest, CopiesWhatIsTicked) {
    const CopyCase& k = GetParam();
    auto& f = Start();
    f.show();
    f.FormPaint();
    // Walls on slabs are copied only while this plan item is on, as WallsOnSlabsNeedTheirPlanItem
    // shows; with it off, the cases that expect them would fail.
    kvtest::Of(f).bViewContents()[9] = true;
    kvtest::SetFloors({0});
    // Level, kind and span have no tick of their own. The new floor must take them over in every
    // case, so they get recognisable values here.
    KaiLevel[0] = 650.0f;
    KaiKind[0] = {2, 1};
    SpanLen[2][1] = 3300.0f;
    const int c = kvtest::AddColumnSection(QStringLiteral("C1"), 0, 0, 600, 600);
    const int g = kvtest::AddBeamSection(QStringLiteral("G1"), 0, 400, 700);
    kvtest::PlaceGrid(g, c);
    kvtest::PutPattern(0, 0, 0);
    // A marked slab: an empty framing would be dropped by the plan's redraw.
    SlabInfo[0].Slab[0] = 0;
    SlabName = QStringList{QStringLiteral("S1;0")};
    kvtest::AddNodeLoad(1, 1, QStringLiteral("P1"), 10);
    // The index of the load is kept, because the checks after the copy look up the same entry
    // again and compare the girder's reference with it.
    const int load = kvtest::AddMemberLoad(1, QStringLiteral("W1"), 5);
    BeamInfo[NodeInfo[0][0][kNodeBeamX]][kBeamLoad] = static_cast<int16_t>(load);
    kvtest::AddWallOnSlab({1, 2, 3, 4, 5});
    kvtest::Derive();
    SaveFloorFile(0);
    nModGeom = 0;
    f.Pages().ShowPlanPage(0);
    // Taken after the save, to show that adding a floor leaves the source floor's file unchanged.
    const QByteArray file0 = kvtest::FloorFileBytes(0);

    // Takes the place of running the dialog: it fills in the form, presses OK through the real
    // handler and hands back the result, so the dialog's own checks still apply.
    kvtest::Of(f).ExecFloorDialog() = [&k](QWidget& w) {
        auto& dlg = static_cast<TAddKaiDlg&>(w);
        // The blanks around the name are deliberate: the floor must be listed as R1.
        dlg.EditKai->setText(QStringLiteral("  R1 "));
        // setChecked also works on a disabled box, so a case can hold a combination that the
        // dialog would not let a user click together, such as framing without girders.
        for (auto [box, on] : {std::pair{dlg.ChkColPlace, k.colPlace},
                               {dlg.ChkColList, k.colList},
                               {dlg.ChkBeamPlace, k.beamPlace},
                               {dlg.ChkBeamList, k.beamList},
                               {dlg.ChkSubFrame, k.subFrame},
                               {dlg.ChkBeamLoad, k.beamLoad},
                               {dlg.ChkNodeLoad, k.nodeLoad},
                               {dlg.ChkZWall, k.zWall}})
            box->setChecked(on);
        dlg.BtnOKClick();
        return dlg.result();
    };
    // Adding a floor must count as exactly one change, however much is copied.
    const int modify = nModify;
    f.Floors().Add();
    ASSERT_EQ(JikuKaiNum[2], 1);
    EXPECT_EQ(nCurKai, 1);
    EXPECT_EQ(FloorNames(), (QStringList{QStringLiteral("Z1"), QStringLiteral("R1")}));
    EXPECT_EQ(BoxNames(kvtest::Of(f).CboTarget()), FloorNames());
    EXPECT_EQ(kvtest::Of(f).CboTarget()->currentIndex(), 1);
    EXPECT_EQ(KaiLevel[1], 650.0f);
    EXPECT_EQ((KaiKind[1]), (std::array<uint8_t, 2>{2, 1}));
    // The span set in slot 1 must be repeated one slot further up, in slot 2.
    EXPECT_EQ(SpanLen[2][2], 3300.0f);
    EXPECT_EQ(nModify, modify + 1);
    EXPECT_EQ(kvtest::FloorFileBytes(0), file0);

    // What the new floor's file holds.
    ASSERT_NO_THROW(LoadFloor(1, 1));
    UpdateFloor();
    // A negative index means that the node carries no such member, so each line turns the table
    // entry into yes or no and compares it with the case.
    EXPECT_EQ(NodeInfo[0][0][kNodeColumn] >= 0, k.hasCol);
    EXPECT_EQ(!ColumnName.isEmpty(), k.hasColList);
    EXPECT_EQ(NodeInfo[0][0][kNodeBeamX] >= 0, k.hasBeam);
    EXPECT_EQ(!BeamName.isEmpty(), k.hasBeamList);
    EXPECT_EQ(NodeInfo[0][0][kNodeSlab] >= 0, k.hasPattern);
    EXPECT_EQ(MemberLoad[load].UserNum > 0, k.hasBeamLoad);
    // Without a girder the node's index is negative and must not be used to reach into BeamInfo.
    if (k.hasBeam) {
        // When the loads are not copied, the girder must not keep pointing at the old load entry,
        // which would be a reference to something the new floor does not have.
        EXPECT_EQ(BeamInfo[NodeInfo[0][0][kNodeBeamX]][kBeamLoad] == load, k.hasBeamLoad);
    }
    EXPECT_EQ(NodeInfo[1][1][kNodeLoad] >= 0, k.hasNodeLoad);
    // Unticking the node loads must empty the load's list entry too, not just take it off the
    // node.
    EXPECT_EQ(NodeLoadList[0].PLoad != 0, k.hasNodeLoad);
    EXPECT_EQ(nWallOnSlab > 0, k.hasZWall);

    // Floor 0 keeps everything.
    ASSERT_NO_THROW(LoadFloor(0, 1));
    // The grid is 2 x 2 and was filled completely, hence four columns.
    EXPECT_EQ(Columns().size(), 4);
    EXPECT_GT(nWallOnSlab, 0);
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
}

// Each case gives eight ticks, then eight expectations. In the fourth, the ticks are column
// placing, girder placing and node loads; expected are both members, both section lists although
// neither list was ticked, and the node loads, but no framing, member loads or walls on slabs.
INSTANTIATE_TEST_SUITE_P(Options, AddFloorCopyTest,
                         ::testing::Values(
                             // everything
                             CopyCase{true, true, true, true, true, true, true, true, true, true, true, true,
                                      true, true, true, true},
                             // nothing
                             CopyCase{false, false, false, false, false, false, false, false, false, false,
                                      false, false, false, false, false, false},
                             // section lists only
                             CopyCase{false, true, false, true, false, false, false, false, false, true,
                                      false, true, false, false, false, false},
                             // girders without framing or loads ticked; the column list follows the columns
                             CopyCase{true, false, true, false, false, false, true, false, true, true, true,
                                      true, false, false, true, false},
                             // no girders: framing and member loads go too, whatever was ticked
                             CopyCase{true, true, false, false, true, true, false, true, true, true, false,
                                      false, false, false, false, true}));

TEST_F(FloorsTest, WallsOnSlabsNeedTheirPlanItem) {
    auto& f = StartThreeFloors();
    kvtest::AddWallOnSlab({1, 2, 3, 4, 5});
    // Marks the wall as a pending edit. It was put straight into the tables, and the last check
    // needs it saved to floor 0's file when the floor is added.
    nModGeom = 1;
    // With the plan item off, the tick set in the dialog below must have no effect.
    kvtest::Of(f).bViewContents()[9] = false;
    kvtest::Of(f).ExecFloorDialog() = [](QWidget& w) {
        auto& dlg = static_cast<TAddKaiDlg&>(w);
        dlg.EditKai->setText(QStringLiteral("R1"));
        dlg.ChkZWall->setChecked(true);
        return 1;
    };
    f.Floors().Add();
    ASSERT_EQ(JikuKaiNum[2], 3);
    ASSERT_NO_THROW(LoadFloor(3, 1));
    EXPECT_EQ(nWallOnSlab, 0);
    ASSERT_NO_THROW(LoadFloor(0, 1)); // saved before the copy was made
    EXPECT_EQ(nWallOnSlab, 1);
}

// Runs the same add twice, answering No and then Yes. Z3 is the name of floor 2, so a Yes replaces
// that floor in place and the number of floors stays the same.
TEST_F(FloorsTest, AddingAnExistingNameAsksBeforeOverwriting) {
    auto& f = StartThreeFloors();
    kvtest::Of(f).ExecFloorDialog() = [](QWidget& w) {
        auto& dlg = static_cast<TAddKaiDlg&>(w);
        dlg.EditKai->setText(QStringLiteral("Z3"));
        dlg.ChkColPlace->setChecked(true);
        return 1;
    };
    const QByteArray file2 = kvtest::FloorFileBytes(2);
    boxes.Script({kv::TBoxAnswer::No});
    f.Floors().Add();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].kind, kv::TBoxKind::Question);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("この階名称は使われています。上書きしてよろしいですか？"));
    // After No nothing may have moved: same floors, same current floor, same file of floor 2.
    EXPECT_EQ(JikuKaiNum[2], 2);
    EXPECT_EQ(nCurKai, 0);
    EXPECT_EQ(kvtest::FloorFileBytes(2), file2);

    boxes.Script({kv::TBoxAnswer::Yes});
    f.Floors().Add();
    EXPECT_EQ(JikuKaiNum[2], 2);
    EXPECT_EQ(nCurKai, 2);
    EXPECT_EQ(kvtest::Of(f).CboTarget()->count(), 3);
    // The replaced floor takes its level from floor 0: 500, where Z3 had 700.
    EXPECT_EQ(KaiLevel[2], 500.0f);
    ASSERT_NO_THROW(LoadFloor(2, 1));
    // Floor 2 was empty before; its two columns are those of floor 0.
    EXPECT_EQ(Columns(), (QStringList{QStringLiteral("0,0"), QStringLiteral("1,1")}));
}

// The form is kept between uses: every showing starts in the name box, so a
// name typed at once goes there, not to the OK button the last use left
// the focus on.
TEST_F(FloorsTest, SecondAddStartsInTheNameBox) {
    auto& f = StartThreeFloors();
    MakeForms();
    std::vector<bool> focused;
    std::vector<const QDialog*> forms;
    int n = 0;
    kvtest::Of(f).ExecFloorDialog() = [&](QWidget& w) {
        auto& dlg = static_cast<TAddKaiDlg&>(w);
        dlg.show();
        // Lets the pending show and focus events run before the focus is read.
        QCoreApplication::processEvents();
        // focusWidget gives the child that would hold the focus within the dialog, so the check
        // does not need the window to be the active one.
        focused.push_back(dlg.focusWidget() == dlg.EditKai);
        forms.push_back(&dlg);
        dlg.EditKai->setText(QStringLiteral("N%1").arg(++n));
        dlg.BtnOK->setFocus(); // the user clicks OK
        dlg.hide();
        return 1;
    };
    f.Floors().Add();
    f.Floors().Add();
    ASSERT_EQ(focused.size(), 2u);
    EXPECT_EQ(forms[0], forms[1]); // the same form, kept
    EXPECT_TRUE(focused[0]);
    EXPECT_TRUE(focused[1]);
    // The last index was 2; adding N1 and N2 makes it 4.
    EXPECT_EQ(JikuKaiNum[2], 4);
}

// Floors are numbered 0 to 50, so 51 fit. Starting from three, the loop adds F1 to F48, and one
// more attempt must be refused with a warning.
TEST_F(FloorsTest, FiftyFirstFloorIsTheLast) {
    auto& f = StartThreeFloors();
    int n = 0;
    kvtest::Of(f).ExecFloorDialog() = [&n](QWidget& w) {
        static_cast<TAddKaiDlg&>(w).EditKai->setText(QStringLiteral("F%1").arg(++n));
        return 1;
    };
    while (JikuKaiNum[2] < 50) {
        const int before = JikuKaiNum[2];
        f.Floors().Add();
        // Also ends the loop: if an add were refused early, JikuKaiNum[2] would stay below 50 and
        // the loop would never finish.
        ASSERT_EQ(JikuKaiNum[2], before + 1);
    }
    EXPECT_TRUE(QFile::exists(FloorFileName(50)));
    EXPECT_EQ(kvtest::Of(f).CboTarget()->count(), 51);
    EXPECT_TRUE(boxes.Boxes().empty());
    f.Floors().Add();
    EXPECT_EQ(JikuKaiNum[2], 50);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("これ以上階を追加できません"));
    EXPECT_EQ(boxes.Boxes().back().kind, kv::TBoxKind::Warning);
}

TEST_F(FloorsTest, AddDialogRefusesABlankName) {
    TAddKaiDlg dlg;
    dlg.EditKai->setText(QStringLiteral("   "));
    // Sets a known result, so that a 1 afterwards can only come from the OK handler.
    dlg.setResult(0);
    // A name of blanks counts as no name: the message appears and the dialog is not accepted. The
    // second try with R shows that the refusal leaves the form usable.
    dlg.BtnOKClick();
    EXPECT_NE(dlg.result(), 1);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("階名は必ず入力して下さい"));
    dlg.EditKai->setText(QStringLiteral("R"));
    dlg.BtnOKClick();
    EXPECT_EQ(dlg.result(), 1);
}

// Placing columns or girders brings their section list along, so the list box is ticked and
// locked. Framing and member loads depend on the girders, so they are cleared and locked when
// girder placing is unticked.
TEST_F(FloorsTest, AddDialogLocksTheDependentBoxes) {
    TAddKaiDlg dlg;
    dlg.ChkBeamPlace->setChecked(true);
    dlg.ChkSubFrame->setChecked(true);
    dlg.ChkBeamLoad->setChecked(true);
    dlg.ChkColPlace->setChecked(true);
    dlg.SetStat();
    EXPECT_TRUE(dlg.ChkColList->isChecked());
    EXPECT_FALSE(dlg.ChkColList->isEnabled());
    EXPECT_TRUE(dlg.ChkBeamList->isChecked());
    EXPECT_FALSE(dlg.ChkBeamList->isEnabled());
    // No SetStat call follows here: unticking the box must itself update the boxes that depend on
    // it.
    dlg.ChkBeamPlace->setChecked(false);
    EXPECT_FALSE(dlg.ChkSubFrame->isChecked());
    EXPECT_FALSE(dlg.ChkSubFrame->isEnabled());
    EXPECT_FALSE(dlg.ChkBeamLoad->isChecked());
    EXPECT_FALSE(dlg.ChkBeamLoad->isEnabled());
    // The girder list may be chosen freely again once no placing requires it.
    EXPECT_TRUE(dlg.ChkBeamList->isEnabled());
}

TEST_F(FloorsTest, SortDialogMovesEntriesWithTheirIndexes) {
    TSortKaiDlg dlg;
    dlg.ListKai->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    // iWrk holds, for each row, the index the floor had before sorting. It starts as the identity
    // over all 51 possible floors.
    for (int i = 0; i < 51; ++i) dlg.iWrk[i] = static_cast<uint8_t>(i);
    dlg.SetButtons();
    // No row is selected yet, so there is nothing to move in either direction.
    EXPECT_FALSE(dlg.BtnUp->isEnabled());
    EXPECT_FALSE(dlg.BtnDown->isEnabled());
    dlg.ListKai->setCurrentRow(0);
    EXPECT_FALSE(dlg.BtnUp->isEnabled());
    EXPECT_TRUE(dlg.BtnDown->isEnabled());
    // The handler is called directly, past the disabled button, so it has to refuse the move
    // itself and leave nDone at 0.
    dlg.BtnUpClick(); // not above the first
    EXPECT_EQ(dlg.nDone, 0);
    dlg.BtnDown->click();
    EXPECT_EQ(dlg.ListKai->currentRow(), 1);
    dlg.BtnDown->click();
    EXPECT_EQ(dlg.ListKai->currentRow(), 2);
    EXPECT_FALSE(dlg.BtnDown->isEnabled());
    dlg.BtnDownClick(); // not below the last
    // nDone counts the moves that took place: the two clicks, not the refused calls at the ends.
    EXPECT_EQ(dlg.nDone, 2);
    EXPECT_EQ(dlg.ListKai->item(0)->text(), QStringLiteral("B"));
    EXPECT_EQ(dlg.ListKai->item(2)->text(), QStringLiteral("A"));
    // A went from row 0 to row 2: the order is now B, C, A, whose former indexes are 1, 2, 0.
    EXPECT_EQ((std::array<int, 3>{dlg.iWrk[0], dlg.iWrk[1], dlg.iWrk[2]}), (std::array<int, 3>{1, 2, 0}));
}

// Reverses the list of the sort dialog.
int ReverseFloors(QWidget& w) {
    // Each pass takes the last row and moves it up to row i. Z1 Z2 Z3 becomes Z3 Z1 Z2, then Z3 Z2
    // Z1. The inner loop selects the row only once, so it relies on the selection following the
    // moved entry.
    auto& dlg = static_cast<TSortKaiDlg&>(w);
    EXPECT_EQ(dlg.LabelMsg->text(), QStringLiteral("最上行を最下階とし、以下、階の並び順に指定してください"));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("階の並べ替え"));
    // The dialog must open with its move count at zero, since a count of zero is how Sort
    // recognises an unchanged order.
    EXPECT_EQ(dlg.nDone, 0);
    const int n = dlg.ListKai->count();
    for (int i = 0; i < n - 1; ++i) {
        dlg.ListKai->setCurrentRow(n - 1);
        for (int k = n - 1; k > i; --k) dlg.BtnUpClick();
    }
    return 1;
}

// Everything kept per floor has to move together: name, file, level, kind and span. One table left
// behind would give a floor another floor's data.
TEST_F(FloorsTest, SortReversesFloorsAndTheirFiles) {
    auto& f = StartThreeFloors();
    const QByteArray files[3] = {kvtest::FloorFileBytes(0), kvtest::FloorFileBytes(1),
                                 kvtest::FloorFileBytes(2)};
    const int modify = nModify;
    kvtest::Of(f).ExecFloorDialog() = ReverseFloors;
    f.Floors().Sort();
    EXPECT_EQ(FloorNames(), (QStringList{QStringLiteral("Z3"), QStringLiteral("Z2"), QStringLiteral("Z1")}));
    EXPECT_EQ(BoxNames(kvtest::Of(f).CboTarget()), FloorNames());
    EXPECT_EQ(kvtest::FloorFileBytes(0), files[2]);
    EXPECT_EQ(kvtest::FloorFileBytes(1), files[1]);
    EXPECT_EQ(kvtest::FloorFileBytes(2), files[0]);
    // The files pass through the temporary numbers from 100 up, beyond the highest floor number
    // 50; none of these may remain.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(QFile::exists(FloorFileName(100 + i)));
    EXPECT_EQ(KaiLevel[0], 700.0f);
    EXPECT_EQ(KaiLevel[2], 500.0f);
    // The spans 0, 3500, 3600 are reversed along with their floors, so slot 0 holds 3600 and slot
    // 2 holds 0.
    EXPECT_EQ(SpanLen[2][0], 3600.0f);
    EXPECT_EQ(SpanLen[2][2], 0.0f);
    EXPECT_EQ(KaiKind[0][kKaiKindFloor], 3);
    // The index stays and now shows the old top floor.
    EXPECT_EQ(nCurKai, 0);
    EXPECT_EQ(kvtest::Of(f).CboTarget()->currentIndex(), 0);
    EXPECT_TRUE(Columns().isEmpty());
    EXPECT_EQ(nModify, modify + 1);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(FloorsTest, SortCancelledOrUnmovedChangesNothing) {
    auto& f = StartThreeFloors();
    const QByteArray file0 = kvtest::FloorFileBytes(0);
    // 0 stands for a cancelled dialog, 1 for OK without any move; both must leave names and files
    // alone.
    for (int result : {0, 1}) {
        kvtest::Of(f).ExecFloorDialog() = [result](QWidget&) { return result; }; // nDone stays 0
        f.Floors().Sort();
        EXPECT_EQ(FloorNames(),
                  (QStringList{QStringLiteral("Z1"), QStringLiteral("Z2"), QStringLiteral("Z3")}));
        EXPECT_EQ(kvtest::FloorFileBytes(0), file0);
    }
}

TEST_F(FloorsTest, SortThatCannotMoveAFileRestoresEveryFile) {
    auto& f = StartThreeFloors();
    const QByteArray files[3] = {kvtest::FloorFileBytes(0), kvtest::FloorFileBytes(1),
                                 kvtest::FloorFileBytes(2)};
    // A folder where the second temporary file must go blocks that move.
    ASSERT_TRUE(QDir().mkpath(FloorFileName(101) + "/blocked"));
    kvtest::Of(f).ExecFloorDialog() = ReverseFloors;
    f.Floors().Sort();
    // The failure has to be reported, not just undone.
    EXPECT_FALSE(boxes.Boxes().empty());
    EXPECT_EQ(FloorNames(), (QStringList{QStringLiteral("Z1"), QStringLiteral("Z2"), QStringLiteral("Z3")}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(kvtest::FloorFileBytes(i), files[i]) << i;
    // The first file may already have been moved to number 100 when the second move fails; it must
    // be back in its place, with no copy left there.
    EXPECT_FALSE(QFile::exists(FloorFileName(100)));
    EXPECT_EQ(KaiLevel[0], 500.0f);
    // Clears the folder away, so it cannot block a later sort.
    QDir(FloorFileName(101)).removeRecursively();
}

// A fresh start has one floor, index 0. Both commands must refuse with their own message, which
// gives two boxes in all.
TEST_F(FloorsTest, SortAndDeleteRefuseASingleFloor) {
    auto& f = Start();
    f.Floors().Sort();
    EXPECT_EQ(boxes.LastText(), QStringLiteral("階数が 0 になっています"));
    f.Floors().Delete();
    EXPECT_EQ(boxes.LastText(), QStringLiteral("唯一の階を削除することはできません"));
    EXPECT_EQ(boxes.Boxes().back().kind, kv::TBoxKind::Warning);
    EXPECT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(JikuKaiNum[2], 0);
}

// The question names the floor and counts what goes with it; a floor with
// no members is asked about plainly.
TEST_F(FloorsTest, DeleteAsksFirst) {
    auto& f = StartThreeFloors();
    // Floor 0 gets two girders, one of them with a wall, beside its two
    // columns.
    const int g = kvtest::AddBeamSection(QStringLiteral("G1"), 0, 300, 600);
    // The row of this girder is kept because the wall is attached to it.
    const int row = kvtest::PlaceGirderX(0, 0, 1, g);
    kvtest::PlaceGirderY(0, 0, 1, g);
    kvtest::SetWall(row, 0, 150);
    kvtest::Derive();
    // The girders and the wall are only in the tables so far, not in this file. The question must
    // still count them, so the counts come from memory.
    const QByteArray file0 = kvtest::FloorFileBytes(0);
    // No and Cancel must both keep the floor.
    for (kv::TBoxAnswer answer : {kv::TBoxAnswer::No, kv::TBoxAnswer::Cancel}) {
        // Each round starts with an empty record, so exactly one question is expected per round.
        boxes.Clear();
        boxes.Script({answer});
        f.Floors().Delete();
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].kind, kv::TBoxKind::QuestionCancel);
        EXPECT_EQ(boxes.LastText(),
                  QStringLiteral("Z1 には柱 2 本、大梁 2 本、壁 1 枚があり、すべて削除されます。\n\r"
                                 "この階を削除します（保有水平耐力関連データは初期化されます）。\n\r"
                                 "よろしいですか？"));
        EXPECT_EQ(JikuKaiNum[2], 2);
        EXPECT_EQ(kvtest::FloorFileBytes(0), file0);
    }
    // Floor 2 has no members, so the question leaves out the line with the counts.
    kvtest::Of(f).CboTarget()->setCurrentIndex(2);
    f.Floors().Pick();
    ASSERT_EQ(nCurKai, 2);
    boxes.Clear();
    boxes.Script({kv::TBoxAnswer::No});
    f.Floors().Delete();
    EXPECT_EQ(boxes.LastText(),
              QStringLiteral("この階を削除します（保有水平耐力関連データは初期化されます）。\n\r"
                             "よろしいですか？"));
}

TEST_F(FloorsTest, DeletingFloorZeroMovesTheOthersDown) {
    auto& f = StartThreeFloors();
    ASSERT_TRUE(f.Editing().MakeColumn(0, 1, true, -1)); // an edit of the floor that goes
    // Deleting floor 0 must give these two files the numbers 0 and 1 with their contents
    // unchanged.
    const QByteArray file1 = kvtest::FloorFileBytes(1), file2 = kvtest::FloorFileBytes(2);
    const int modify = nModify;
    boxes.Script({kv::TBoxAnswer::Yes});
    f.Floors().Delete();
    EXPECT_EQ(JikuKaiNum[2], 1);
    EXPECT_EQ(nCurKai, 0);
    EXPECT_EQ(FloorNames(), (QStringList{QStringLiteral("Z2"), QStringLiteral("Z3")}));
    EXPECT_EQ(BoxNames(kvtest::Of(f).CboTarget()), FloorNames());
    // The slot above the new last floor has to be emptied, or the old name would linger there; the
    // same goes for its span below.
    EXPECT_TRUE(JikuKaiName[kFloorNameBase + 2].isEmpty());
    EXPECT_EQ(kvtest::FloorFileBytes(0), file1);
    EXPECT_EQ(kvtest::FloorFileBytes(1), file2);
    EXPECT_FALSE(QFile::exists(FloorFileName(2)));
    EXPECT_FALSE(QFile::exists(FloorFileName(100)));
    // The tables must be reloaded as well: index 0 now means the former Z2, with its single
    // column. Writing the old tables out under index 0 would destroy that floor's file.
    EXPECT_EQ(Columns(), QStringList{QStringLiteral("1,1")});
    EXPECT_EQ(KaiLevel[0], 600.0f);
    EXPECT_EQ(SpanLen[2][2], 0.0f);
    EXPECT_EQ(nModify, modify + 1);
    EXPECT_EQ(kvtest::FloorFileBytes(0), file1); // nothing of the deleted floor was saved
}

// Index 2 no longer exists after the delete, so the current floor, the box and the loaded columns
// must all drop to floor 1.
TEST_F(FloorsTest, DeletingTheTopFloorMakesTheOneBelowCurrent) {
    auto& f = StartThreeFloors();
    kvtest::Of(f).CboTarget()->setCurrentIndex(2);
    f.Floors().Pick();
    ASSERT_EQ(nCurKai, 2);
    boxes.Script({kv::TBoxAnswer::Yes});
    f.Floors().Delete();
    EXPECT_EQ(JikuKaiNum[2], 1);
    EXPECT_EQ(nCurKai, 1);
    EXPECT_EQ(kvtest::Of(f).CboTarget()->currentIndex(), 1);
    EXPECT_EQ(Columns(), QStringList{QStringLiteral("1,1")});
    EXPECT_FALSE(QFile::exists(FloorFileName(2)));
    EXPECT_FALSE(kvtest::Of(f).SBNext()->isEnabled());
}

TEST_F(FloorsTest, DeleteThatCannotMoveAFileChangesNothing) {
    auto& f = StartThreeFloors();
    const QByteArray files[3] = {kvtest::FloorFileBytes(0), kvtest::FloorFileBytes(1),
                                 kvtest::FloorFileBytes(2)};
    // A folder at temporary number 100, holding another folder, blocks the move that the delete
    // needs.
    ASSERT_TRUE(QDir().mkpath(FloorFileName(100) + "/blocked"));
    boxes.Script({kv::TBoxAnswer::Yes});
    f.Floors().Delete();
    EXPECT_EQ(boxes.Boxes().size(), 2u); // the question, then the error
    EXPECT_EQ(JikuKaiNum[2], 2);
    // No floor may be lost or renumbered when the delete fails halfway.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(kvtest::FloorFileBytes(i), files[i]) << i;
    QDir(FloorFileName(100)).removeRecursively();
}

// On the frame pages the box and its buttons step through the frames of the
// page's view; the current floor stays.
TEST_F(FloorsTest, FramePagesStepThroughFrames) {
    auto& f = StartThreeFloors();
    TViewFrameDlg frames;
    TZelExCls ultimate;
    // The globals are pointed at local objects for this test and must be put back before those
    // objects go out of scope.
    TViewFrameDlg* const keptFrames = ViewFrameDlg;
    TZelExCls* const keptUltimate = ZelExCls;
    ViewFrameDlg = &frames;
    ZelExCls = &ultimate;
    // The frame view loads each frame's members from the run's work files;
    // no frame is generated, so none are read.
    kvtest::ClearFrameData();
    for (int file : {kBeamWorkFile, kColumnWorkFile}) {
        // Opening for writing creates the file empty, which is enough for the view to find it.
        QFile w(WorkFileName(file));
        ASSERT_TRUE(w.open(QIODevice::WriteOnly));
    }
    for (int page : {1, 2}) {
        kvtest::Of(f).ViewContents() = page;
        kvtest::Of(f).CboTarget()->clear();
        // Three entries, so valid frame numbers are 0 to 2.
        kvtest::Of(f).CboTarget()->addItems(
            {QStringLiteral("Y1"), QStringLiteral("Y2"), QStringLiteral("X1")});
        // Each page keeps its own frame number: page 1 in the frame view, page 2 in the other
        // form. The reference lets the same steps check both.
        int32_t& cur = page == 1 ? frames.CurFrame : ultimate.CurFrame;
        cur = 0;
        f.Floors().Step(-1); // no frame before the first
        EXPECT_EQ(cur, 0);
        f.Floors().Step(1);
        EXPECT_EQ(cur, 1);
        EXPECT_EQ(kvtest::Of(f).CboTarget()->currentIndex(), 1);
        kvtest::Of(f).CboTarget()->setCurrentIndex(2);
        f.Floors().Pick();
        EXPECT_EQ(cur, 2);
        f.Floors().Step(1); // no frame after the last
        EXPECT_EQ(cur, 2);
        f.Floors().Step(-1);
        EXPECT_EQ(cur, 1);
        // Stepping through frames must not touch the floor, although it uses the same box and
        // commands.
        EXPECT_EQ(nCurKai, 0);
    }
    ViewFrameDlg = keptFrames;
    ZelExCls = keptUltimate;
    kvtest::Of(f).ViewContents() = 0;
}

} // namespace
