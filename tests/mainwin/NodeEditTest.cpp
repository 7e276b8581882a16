// The node commands of the plan: plan, rotation and height moves of the
// selected nodes (also over every floor), support conditions, node sameness
// over every floor, the free member row and placing members on every axis.
#include "MainFormFixture.h"
#include "dialogs/InpNodeSame.h"
#include "dialogs/InpSup.h"
#include "dialogs/InpZWall.h"
#include "dialogs/MoveNode1.h"
#include "dialogs/MoveNode2.h"
#include "dialogs/MoveNode3.h"
#include "mainwin/Forms.h"
#include "mainwin/ModeNode.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/TableItems.h"
#include "model/WorkFiles.h"
#include "platform/MessageBox.h"
#include "support/Fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <cmath>
#include <numbers>

using kvtest::MainFormTest;
using namespace kv6;

namespace {

// A refusal that concerns another floor carries that floor's name after this text, as in "(Z3階)";
// a refusal on the current floor alone shows the text as it stands.
const QString kTooFar =
    QStringLiteral("移動後の節点の位置が入力出来る範囲（±32767mm）をこえるため、移動できません");

// Item of grid point (x, y) as floor k's file holds it; the current floor is
// loaded again afterwards.
int FloorItem(int k, int x, int y, int item) {
    // NodeInfo holds one floor at a time, so this load overwrites it. An edit of the current floor
    // that is not yet in its file is gone after the call, so tests check the tables in memory
    // before they use this helper. With k equal to nCurKai it shows what was really written.
    LoadFloor(k, 1);
    const int v = NodeInfo[x][y][item];
    // Works because LoadFloor does not touch nCurKai, which still names the floor the test was on.
    LoadFloor(nCurKai, 1);
    return v;
}

// Marks points the way a selection leaves them: a 2 in the link column of each, the number of them
// in SelectCol, and the last one of the list as the picked point. The order of the list therefore
// matters to commands that start from the picked point.
void Select(std::initializer_list<std::pair<int, int>> points, TMainForm& f) {
    // Only the count starts again. Marks of an earlier selection stay in NodeView, so the rotation
    // refusals call SelectEnd between their cases.
    kvtest::Of(f).SelectCol() = 0;
    for (auto [x, y] : points) {
        kv6::NodeView[x][y][kLinkColumn] = 2;
        kvtest::Of(f).SelectMembX() = x;
        kvtest::Of(f).SelectMembY() = y;
        ++kvtest::Of(f).SelectCol();
    }
}

// Gives each test a regular building of 3 x 2 axes (X1 to X3, Y1 and Y2) and three floors Z1 to Z3
// with Z1 current. The Answer functions install a handler that fills in the dialog when the
// command opens it; the test then selects points, runs the command and reads the tables, the floor
// files, the counters and the message boxes.
class NodeEditTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        StartWithForms();
        kvtest::BuildRegularBuilding({6000, 6000}, {5000}, {0, 3500, 3500});
        // Cleared after the building is made, so that a test counts only what its own command
        // changes.
        ResetCounters();
        // With the box off a command works on the current floor only. Tests that want every floor
        // switch it on themselves.
        ModeNodeDlg->ChkApplyAll->setChecked(false); // checked when the panel is made
    }
    // The row limits are globals that outlive the test. Left at the small values some tests set,
    // they would make placing fail in whatever test runs next.
    void TearDown() override {
        nMaxCol = savedMaxCol;
        nMaxBeam = savedMaxBeam;
        MainFormTest::TearDown();
    }
    static void ResetCounters() { nModify = nModGeom = nModPre = nModCalc = nModStr = nModMemb = 0; }

    // The plan move dialog answered with direction dir, "現在の位置からの距離"
    // when relative, and the distances up and right (mm, empty for none).
    void AnswerMove(int dir, bool relative, const QString& up, const QString& right) {
        // The handler runs later, when the command opens the dialog, so the arguments are captured
        // by value. It stays installed until replaced, and a second command gets the same answer.
        kvtest::Of(F()).ExecFloorDialog() = [=](QWidget& w) {
            auto* d = dynamic_cast<TMoveNode1Dlg*>(&w);
            EXPECT_NE(d, nullptr);
            // EXPECT_NE reports a wrong dialog but does not leave the function, and ASSERT cannot
            // be used where a value is returned. This line keeps the null pointer from being used
            // and answers as a cancelled dialog.
            if (!d) return 0;
            d->CboDirClick(dir);
            d->CboDef->setCurrentIndex(relative ? 1 : 0);
            d->EditUp->setText(up);
            d->EditRight->setText(right);
            d->OKBtnClick();
            return d->result();
        };
    }
    void AnswerRotate(const QString& degrees, bool rightCentre) {
        kvtest::Of(F()).ExecFloorDialog() = [=](QWidget& w) {
            auto* d = dynamic_cast<TMoveNode2Dlg*>(&w);
            EXPECT_NE(d, nullptr);
            if (!d) return 0;
            // Holds for a second rotation too: the angle typed the first time must not be offered
            // again.
            EXPECT_TRUE(d->Edit1->text().isEmpty());
            d->Edit1->setText(degrees);
            (rightCentre ? d->RadCenter1 : d->RadCenter2)->setChecked(true);
            d->BtnOkClick();
            return d->result();
        };
    }
    // Collects the message boxes a command raises. An empty Boxes() at the end of a test means
    // that the command ran without any message.
    kv::TBoxAnswerer boxes;
    // Read while the fixture is constructed, before SetUp and the test body can change the limits.
    const int32_t savedMaxCol = nMaxCol;
    const int32_t savedMaxBeam = nMaxBeam;
};

// ---------------------------------------------------------------------------
// Plan moves
// ---------------------------------------------------------------------------

TEST_F(NodeEditTest, PlanMoveAccumulatesRelativeAndReplacesAbsolute) {
    AnswerMove(3, true, QString(), QStringLiteral("100"));
    Select({{0, 0}, {1, 0}}, F());
    F().Input().MoveNodePararel();
    // The first move ended the selection, so the points have to be marked again. The same answer
    // runs a second time: 100 + 100 = 200.
    Select({{0, 0}, {1, 0}}, F());
    F().Input().MoveNodePararel();
    for (int x : {0, 1}) {
        EXPECT_EQ(NodeInfo[x][0][kNodeOffsetX], 200) << x;
        EXPECT_EQ(NodeInfo[x][0][kNodeOffsetY], 0);
        EXPECT_EQ(NodeInfo[x][0][kNodeMoveDir], 3);
        EXPECT_EQ(FloorItem(0, x, 0, kNodeOffsetX), 200); // written to the floor file
    }
    EXPECT_EQ(NodeInfo[2][0][kNodeOffsetX], 0);
    EXPECT_EQ(kvtest::Of(F()).SelectCol(), 0);
    // One count for each command, not for each node: two moves of two nodes give 2.
    EXPECT_EQ(nModPre, 2);
    EXPECT_EQ(nModCalc, 2);
    EXPECT_EQ(FloorItem(1, 0, 0, kNodeOffsetX), 0); // not applied to every floor

    // The dialog shows the common move of the selection; absolute replaces.
    kvtest::Of(F()).ExecFloorDialog() = [](QWidget& w) {
        auto* d = dynamic_cast<TMoveNode1Dlg*>(&w);
        EXPECT_EQ(d->MoveDir, 3);
        EXPECT_EQ(d->EditRight->text(), QStringLiteral("200"));
        d->CboDirClick(2); // up-right
        d->CboDef->setCurrentIndex(0);
        d->EditUp->setText(QStringLiteral("30"));
        d->EditRight->setText(QStringLiteral("50"));
        d->OKBtnClick();
        return d->result();
    };
    Select({{0, 0}, {1, 0}}, F());
    F().Input().MoveNodePararel();
    // The typed 50 stands for itself. Added to the earlier move it would be 250.
    EXPECT_EQ(NodeInfo[1][0][kNodeOffsetX], 50);
    EXPECT_EQ(NodeInfo[1][0][kNodeOffsetY], 30);
    EXPECT_EQ(NodeInfo[1][0][kNodeMoveDir], 2);
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
}

TEST_F(NodeEditTest, PlanMoveAppliedToAllFloorsMovesTheSamePoints) {
    ModeNodeDlg->ChkApplyAll->setChecked(true);
    // Floor Z2 has its own earlier move of the point.
    LoadFloor(1, 1);
    kvtest::MoveNode(1, 1, 40, 0);
    // Changing another floor takes this order: load it, edit the tables, save it, then load the
    // current floor back. Without the save the next load would drop the edit.
    kvtest::SaveFloor(1);
    LoadFloor(0, 1);
    // The distance is added to each floor's own offset. Z2 starts at 40 and ends at 140, while Z1
    // and Z3 start at 0 and end at 100.
    AnswerMove(3, true, QString(), QStringLiteral("100"));
    Select({{1, 1}}, F());
    F().Input().MoveNodePararel();
    // The command goes through the other floors' files but has to end on the floor it started
    // from.
    EXPECT_EQ(nCurKai, 0);
    EXPECT_EQ(NodeInfo[1][1][kNodeOffsetX], 100);
    EXPECT_EQ(FloorItem(0, 1, 1, kNodeOffsetX), 100);
    EXPECT_EQ(FloorItem(1, 1, 1, kNodeOffsetX), 140);
    EXPECT_EQ(FloorItem(2, 1, 1, kNodeOffsetX), 100);
    EXPECT_EQ(FloorItem(2, 1, 1, kNodeMoveDir), 3);
    EXPECT_EQ(FloorItem(2, 0, 1, kNodeOffsetX), 0);
    // Three floors were written, yet the command counts as one change.
    EXPECT_EQ(nModPre, 1);
    EXPECT_EQ(nModify, 1);
}

TEST_F(NodeEditTest, MoveOverAllFloorsThatChangesNothingHereKeepsUnsavedEdits) {
    ModeNodeDlg->ChkApplyAll->setChecked(true);
    // An edit of the current floor not yet in its file.
    NodeInfo[0][0][kNodeOffsetX] = 77;
    // The edit above bypasses the commands, so the counter that a geometry edit raises is raised
    // by hand.
    ++nModGeom;
    // The point already stands where the move puts it.
    NodeInfo[1][1][kNodeOffsetX] = 100;
    NodeInfo[1][1][kNodeMoveDir] = 3;
    // Direction 3 with an absolute 100 is just what the point already has on Z1, so this floor
    // needs no change while Z2 and Z3 do.
    AnswerMove(3, false, QString(), QStringLiteral("100"));
    Select({{1, 1}}, F());
    F().Input().MoveNodePararel();
    EXPECT_EQ(nCurKai, 0);
    // Checked in memory first, because FloorItem on the next line reloads the tables. Together the
    // two lines show that the pending edit was written to the file and is still in the tables
    // after the other floors were visited.
    EXPECT_EQ(NodeInfo[0][0][kNodeOffsetX], 77);
    EXPECT_EQ(FloorItem(0, 0, 0, kNodeOffsetX), 77);
    EXPECT_EQ(FloorItem(1, 1, 1, kNodeMoveDir), 3); // the other floors were moved
}

TEST_F(NodeEditTest, OffsetPastTheSmallIntRangeIsRefusedBeforeAnyFloorIsWritten) {
    ModeNodeDlg->ChkApplyAll->setChecked(true);
    // The current floor takes the move, floor Z3 would pass 32767.
    LoadFloor(2, 1);
    // 30000 + 5000 = 35000 passes the limit of 32767 on Z3, while the same move gives a valid 5000
    // on Z1 and Z2.
    kvtest::MoveNode(0, 0, 30000, 0);
    kvtest::SaveFloor(2);
    LoadFloor(0, 1);
    const auto before = kvtest::AllFloorFileBytes();
    AnswerMove(3, true, QString(), QStringLiteral("5000"));
    Select({{0, 0}}, F());
    F().Input().MoveNodePararel();
    EXPECT_EQ(boxes.LastText(), kTooFar + QStringLiteral("(Z3階)"));
    // All or nothing: Z1 and Z2 could have taken the move, yet their files are unchanged too. A
    // check made floor by floor while writing would leave the building half moved.
    EXPECT_EQ(kvtest::AllFloorFileBytes(), before);
    EXPECT_EQ(NodeInfo[0][0][kNodeOffsetX], 0);
    EXPECT_EQ(nModPre, 0);

    // On the current floor alone: refused as well.
    ModeNodeDlg->ChkApplyAll->setChecked(false);
    // Set in the tables only and not saved, so the files can still be compared with the first
    // snapshot. The dialog answer from above is still installed and adds 5000 again.
    kvtest::MoveNode(0, 0, 30000, 0);
    boxes.Clear();
    Select({{0, 0}}, F());
    F().Input().MoveNodePararel();
    EXPECT_EQ(boxes.LastText(), kTooFar);
    EXPECT_EQ(NodeInfo[0][0][kNodeOffsetX], 30000);
    EXPECT_EQ(kvtest::AllFloorFileBytes(), before);
}

// ---------------------------------------------------------------------------
// Rotation and height
// ---------------------------------------------------------------------------

TEST_F(NodeEditTest, RotationRefusesRowsThatAreNoLine) {
    struct Case {
        // The arrays behind these lists live as long as the cases array, because they are bound by
        // its brace initialisation. A Case returned from the function would point to dead memory.
        std::initializer_list<std::pair<int, int>> points;
        const char* text;
    };
    const Case cases[] = {
        {{{0, 0}, {1, 0}, {1, 1}}, "同一軸上の節点を選択してください"}, // L shape
        {{{0, 0}, {1, 1}}, "同一軸上の節点を選択してください"},         // diagonal
        {{{1, 1}}, "二つ以上の節点を選択してください"},
    };
    // The selection has to be checked before the angle is asked for, so a dialog that opens here
    // is itself a failure.
    kvtest::Of(F()).ExecFloorDialog() = [](QWidget&) {
        ADD_FAILURE() << "no dialog expected";
        return 0;
    };
    for (const Case& c : cases) {
        boxes.Clear();
        // A refused rotation keeps its selection. Without this call the marks of the last case
        // would mix with the points of the next one.
        F().Editing().SelectEnd(true, 0);
        Select(c.points, F());
        const int selected = kvtest::Of(F()).SelectCol();
        F().Input().MoveNodeRotate();
        EXPECT_EQ(boxes.LastText(), QString::fromUtf8(c.text));
        EXPECT_EQ(kvtest::Of(F()).SelectCol(), selected); // the selection stays
    }
}

TEST_F(NodeEditTest, RotationWritesTheRowAndZeroClearsItAll) {
    ModeNodeDlg->ChkApplyAll->setChecked(true);
    AnswerRotate(QStringLiteral("10"), true); // about the right end X3
    Select({{0, 0}, {1, 0}, {2, 0}}, F());
    F().Input().MoveNodeRotate();
    // Temp holds the angle in radians. The test takes its sign from the dialog and checks only the
    // size, 10 degrees or about 0.1745.
    const double a = MoveNode2Dlg->Temp;
    ASSERT_NEAR(std::fabs(a), 10.0 * std::numbers::pi / 180.0, 1e-6);
    const int dir = MoveNode2Dlg->nDir;
    for (int k = 0; k <= 2; ++k) {
        for (int x : {0, 1}) {
            // Distance from the centre X3, which lies at 12000: 12000 for X1 and 6000 for X2.
            const double d = 12000.0 - 6000.0 * x;
            // A point at distance d swings on a circle about the centre, so it comes nearer by d -
            // d cos a and leaves the axis by d sin a. At 10 degrees X1 moves 182 mm along the axis
            // and 2084 mm across it, X2 91 mm and 1042 mm, the latter with the sign of the angle.
            EXPECT_EQ(FloorItem(k, x, 0, kNodeOffsetX), std::lround((1 - std::cos(a)) * d)) << k << x;
            EXPECT_EQ(FloorItem(k, x, 0, kNodeOffsetY), std::lround(std::sin(a) * d));
            EXPECT_EQ(FloorItem(k, x, 0, kNodeMoveDir), dir);
        }
        EXPECT_EQ(FloorItem(k, 2, 0, kNodeMoveDir), 0); // the centre stays
    }
    EXPECT_EQ(nModPre, 1);

    // Zero degrees clears every node of the row, the centre included.
    ModeNodeDlg->ChkApplyAll->setChecked(false);
    // Gives the centre an offset of its own, which a rotation about it would not touch, to show
    // that zero degrees clears it as well.
    kvtest::MoveNode(2, 0, 5, 7);
    AnswerRotate(QStringLiteral("0"), true);
    // Only the two ends are picked, yet the loop below also checks X2, still displaced from the
    // first rotation: the command works on the whole row between the picked points.
    Select({{0, 0}, {2, 0}}, F());
    F().Input().MoveNodeRotate();
    for (int x = 0; x <= 2; ++x)
        for (int item : {kNodeOffsetX, kNodeOffsetY, kNodeMoveDir}) EXPECT_EQ(NodeInfo[x][0][item], 0) << x;
    EXPECT_EQ(FloorItem(1, 0, 0, kNodeMoveDir), dir); // only the current floor
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
}

TEST_F(NodeEditTest, RotationOfAWideRowPastTheRangeIsRefused) {
    kvtest::BuildRegularBuilding({30000, 30000}, {5000}, {0, 3500});
    const auto before = kvtest::AllFloorFileBytes();
    AnswerRotate(QStringLiteral("45"), true);
    // X1 is 60000 mm from the centre X3, so at 45 degrees it would leave the axis by 60000 x
    // 0.7071 = 42426 mm, past 32767. X2 at 30000 mm would need only 21213 mm, but one point out of
    // range refuses the row.
    Select({{0, 0}, {2, 0}}, F());
    F().Input().MoveNodeRotate();
    EXPECT_EQ(boxes.LastText(), kTooFar);
    EXPECT_EQ(NodeInfo[0][0][kNodeOffsetY], 0);
    EXPECT_EQ(kvtest::AllFloorFileBytes(), before);
}

TEST_F(NodeEditTest, HeightMoveShowsTheFirstNodeAndSetsEverySelectedOne) {
    NodeInfo[0][1][kNodeLevel] = 120;
    kvtest::Of(F()).ExecFloorDialog() = [](QWidget& w) {
        auto* d = dynamic_cast<TMoveNode3Dlg*>(&w);
        // The two selected nodes differ, 120 and 0; the dialog opens with the level of the first.
        EXPECT_EQ(d->Edit1->text(), QStringLiteral("120"));
        // The input is rounded to the nearest whole number: -250.6 becomes -251, where cutting off
        // the fraction would give -250.
        d->Edit1->setText(QStringLiteral("-250.6"));
        d->BtnOkClick();
        return d->result();
    };
    Select({{0, 1}, {2, 1}}, F());
    F().Input().MoveNodeHeight();
    EXPECT_EQ(NodeInfo[0][1][kNodeLevel], -251);
    EXPECT_EQ(NodeInfo[2][1][kNodeLevel], -251);
    // Unlike the rotation, the height command leaves out a node that lies between the selected
    // ones.
    EXPECT_EQ(NodeInfo[1][1][kNodeLevel], 0);
    EXPECT_EQ(nModGeom, 1);
    EXPECT_EQ(kvtest::Of(F()).SelectCol(), 0);
}

// ---------------------------------------------------------------------------
// Supports
// ---------------------------------------------------------------------------

TEST_F(NodeEditTest, SupportSkipsCantileverTipPointsOnce) {
    // The name "*" marks an axis as the tip of a cantilever. Here it is X1, so of the two selected
    // points (0, 0) may not become a support and (1, 0) may.
    kvtest::SetAxisName(0, 0, QStringLiteral("*"));
    NodeInfo[1][0][kNodeSupport] = 3;
    kvtest::Of(F()).ExecFloorDialog() = [](QWidget& w) {
        auto* d = dynamic_cast<TInpSupDlg*>(&w);
        EXPECT_NE(d, nullptr);
        if (!d) return 0;
        EXPECT_TRUE(d->RadSup3->isChecked());
        EXPECT_TRUE(d->EditBane->text().isEmpty()); // code 3, no spring
        d->RadSup5->setChecked(true);
        d->SetStat();
        d->EditBane->setText(QStringLiteral("12.345"));
        d->OKBtnClick();
        return d->result();
    };
    Select({{0, 0}, {1, 0}}, F());
    F().Input().InputNodeSup();
    // The tip point is passed over with a single message, and the rest of the selection still gets
    // its support.
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("片持梁の先端軸上の節点を支点にすることはできません"));
    EXPECT_EQ(NodeInfo[1][0][kNodeSupport], 5);
    // The spring is kept as two whole numbers, the integer part and the thousandths: 12.345 is
    // stored as 12 and 345.
    EXPECT_EQ(NodeInfo[1][0][kNodeSpring], 12);
    EXPECT_EQ(NodeInfo[1][0][kNodeSpringFrac], 345);
    EXPECT_EQ(NodeInfo[0][0][kNodeSupport], 0);
    EXPECT_EQ(nModStr, 1);
    // -1 means that no point is picked any more.
    EXPECT_EQ(kvtest::Of(F()).SelectMembX(), -1);

    // The stored spring is shown again for the picked point.
    kvtest::Of(F()).ExecFloorDialog() = [](QWidget& w) {
        auto* d = dynamic_cast<TInpSupDlg*>(&w);
        EXPECT_TRUE(d->RadSup5->isChecked());
        EXPECT_EQ(d->EditBane->text(), QStringLiteral("12.345"));
        // Answers as a cancelled dialog, so the counter checked below must stay at 1.
        return 0;
    };
    Select({{1, 0}}, F());
    F().Input().InputNodeSup();
    EXPECT_EQ(nModStr, 1);
}

// ---------------------------------------------------------------------------
// Node sameness
// ---------------------------------------------------------------------------

class NodeSameTest : public NodeEditTest {
protected:
    // Three floors on 3 x 2 axes without girders; a column only at (1, 0)
    // on floor Z2.  Floor Z1 current.
    void SetUp() override {
        NodeEditTest::SetUp();
        kvtest::FreshModel();
        kvtest::SetSpans({6000, 6000}, {5000});
        kvtest::SetFloors({0, 3500, 3500});
        const int c = kvtest::AddColumnSection(QStringLiteral("C1"), 0, 0, 600, 600);
        kvtest::Derive();
        // Z1 and Z3 are saved while the tables hold no column. The column placed afterwards goes
        // into the file of Z2 alone; placed earlier it would be on all three floors.
        kvtest::SaveFloor(0);
        kvtest::SaveFloor(2);
        kvtest::PlaceColumn(1, 0, c);
        kvtest::Derive();
        kvtest::SaveFloor(1);
        LoadFloor(0, 1);
        kvtest::Derive();
        nCurKai = 0;
        ResetCounters();
    }
    // Answers the dialog with button e; shown counts the dialogs.
    void Answer(int e) {
        kvtest::Of(F()).ExecFloorDialog() = [this, e](QWidget& w) {
            auto* d = dynamic_cast<TInpNodeSameDlg*>(&w);
            EXPECT_NE(d, nullptr);
            if (!d) return 0;
            // Lets a test tell a refusal after the dialog from one that never opened it.
            ++shown;
            // The order of the buttons is the code stored for the point: 0 none, 1 the neighbour
            // on the left, 2 on the right, 3 above, 4 below.
            const std::array<QRadioButton*, 5> r = {d->RadNode0, d->RadNode1, d->RadNode2, d->RadNode3,
                                                    d->RadNode4};
            r[static_cast<std::size_t>(e)]->setChecked(true);
            d->accept();
            return d->result();
        };
    }
    void Pick(int x, int y) { Select({{x, y}}, F()); }
    // The table is unsigned but holds negative codes, so -2 is stored as 254 and has to be cast
    // back. A positive code belongs to the point that was designated, and its neighbour carries
    // the same number negated: 2 at (0, 1) goes with -2 at (1, 1).
    static int Code(int x, int y) { return static_cast<int8_t>(KaiJikuFlag[x][y]); }
    int shown = 0;
};

TEST_F(NodeSameTest, RefusalsBeforeTheFloorScan) {
    struct Case {
        int x, y, e;
        const char* text;
    };
    // Each case sits on an edge of the 3 x 2 grid and names the neighbour beyond that edge.
    const Case cases[] = {
        {0, 0, 1, "節点の同一化先の指定が誤っています"}, // left of X1
        {2, 1, 2, "節点の同一化先の指定が誤っています"}, // right of X3
        {1, 0, 4, "節点の同一化先の指定が誤っています"}, // below Y1
        {1, 1, 3, "節点の同一化先の指定が誤っています"}, // above Y2
    };
    for (const Case& c : cases) {
        boxes.Clear();
        Answer(c.e);
        Pick(c.x, c.y);
        F().Input().InputNodeSame();
        EXPECT_EQ(boxes.LastText(), QString::fromUtf8(c.text)) << c.x << "," << c.y;
        EXPECT_EQ(Code(c.x, c.y), 0);
    }
    EXPECT_EQ(nModify, 0);

    // A target of another node is refused before the dialog opens.
    KaiJikuFlag[1][1] = static_cast<uint8_t>(-2);
    // The code -2 set above says that the left neighbour is joined to this point. The count starts
    // again because the loop opened the dialog for each of its cases, and the handler is still
    // installed.
    shown = 0;
    Pick(1, 1);
    F().Input().InputNodeSame();
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("この節点は、他の節点の同一化先になっています"));
}

TEST_F(NodeSameTest, ColumnAtThePointOnAnyFloorIsNamed) {
    const auto before = kvtest::FloorFileBytes(1);
    // Names (2, 0) as the target. The column stands only on Z2 while Z1 is current, so the command
    // finds it only by going through the other floors.
    Answer(2);
    Pick(1, 0);
    F().Input().InputNodeSame();
    EXPECT_EQ(boxes.LastText(), QStringLiteral("同一化が指定された節点に柱が存在します(Z2階)"));
    EXPECT_EQ(Code(1, 0), 0);
    EXPECT_EQ(Code(2, 0), 0);
    EXPECT_EQ(nCurKai, 0);
    // Z2 has a column row at this point, so -1 proves that the tables are no longer those of Z2.
    EXPECT_EQ(NodeInfo[1][0][kNodeColumn], -1); // floor Z1 is loaded again
    EXPECT_EQ(kvtest::FloorFileBytes(1), before);
    EXPECT_EQ(nModPre, 0);
}

TEST_F(NodeSameTest, SetSameCodeAgainAndRemove) {
    NodeInfo[2][1][kNodeLevel] = 77; // a pending edit of the current floor
    nModGeom = 1;
    Answer(2);
    Pick(0, 1);
    F().Input().InputNodeSame();
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
    EXPECT_EQ(Code(0, 1), 2);
    EXPECT_EQ(Code(1, 1), -2);
    EXPECT_EQ(nOptB, 1);
    EXPECT_EQ(nModPre, 1);
    // The scan over the floors replaces the tables, so the pending level survives only if it was
    // saved before the scan.
    EXPECT_EQ(NodeInfo[2][1][kNodeLevel], 77);

    // The present code again: nothing changes.
    Pick(0, 1);
    F().Input().InputNodeSame();
    // Still the one change from the first designation.
    EXPECT_EQ(nModify, 1);
    EXPECT_EQ(Code(0, 1), 2);

    // Removal clears both ends.
    Answer(0);
    Pick(0, 1);
    F().Input().InputNodeSame();
    EXPECT_EQ(Code(0, 1), 0);
    // The partner has to be cleared together with the point. A leftover -2 would keep (1, 1)
    // refused as the target of another node.
    EXPECT_EQ(Code(1, 1), 0);
    EXPECT_EQ(nOptB, 0);
    EXPECT_EQ(nModify, 2);
}

TEST_F(NodeSameTest, StoredCodeNamingAPointOutsideTheGridIsCleared) {
    // Codes from a document whose partners lie outside the grid.
    KaiJikuFlag[0][0] = 1; // left of X1
    nOptB = 1;
    Answer(0);
    // The partner of code 1 would have X index -1. The command has to clear the point's own code
    // without touching an entry there.
    Pick(0, 0);
    F().Input().InputNodeSame();
    EXPECT_EQ(Code(0, 0), 0);
    EXPECT_EQ(nOptB, 0);

    KaiJikuFlag[0][0] = 4; // below Y1, replaced by a designation upwards
    Answer(3);
    Pick(0, 0);
    // The old partner below does not exist, so only the new one above receives its negative code.
    F().Input().InputNodeSame();
    EXPECT_EQ(Code(0, 0), 3);
    EXPECT_EQ(Code(0, 1), -3);

    // Right of X3: index 3 is a row of the table but no grid point.
    KaiJikuFlag[2][1] = 2;
    KaiJikuFlag[3][1] = static_cast<uint8_t>(-2);
    Answer(0);
    Pick(2, 1);
    F().Input().InputNodeSame();
    EXPECT_EQ(Code(2, 1), 0);
    EXPECT_EQ(Code(3, 1), -2); // left alone
    // The pair 3 and -3 set in the step before still stands, so nOptB stays 1.
    EXPECT_EQ(nOptB, 1);
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
}

// ---------------------------------------------------------------------------
// Free member rows, placing on every axis, walls on slabs
// ---------------------------------------------------------------------------

TEST_F(NodeEditTest, FreeMemberRow) {
    kvtest::FreshModel();
    kvtest::SetSpans({6000, 6000}, {5000});
    // The limit is the highest row index, not the number of rows: 3 allows rows 0 to 3, which the
    // four columns below fill.
    nMaxCol = 3;
    const int c = kvtest::AddColumnSection(QStringLiteral("C1"), 0, 0, 600, 600);
    for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {2, 0}, {0, 1}}) kvtest::PlaceColumn(x, y, c);
    NodeInfo[1][1][kNodeColumn] = 250; // above nMaxCol: no row of the table
    // An arbitrary value that a search without a result must leave alone.
    nColumnInfo = 9;
    EXPECT_EQ(F().Input().FindFreeMemberRow(1), -1);
    EXPECT_EQ(nColumnInfo, 9);

    const int row = NodeInfo[1][0][kNodeColumn];
    // A row counts as free when no node refers to it, even if its section is still filled in, as
    // the ASSERT below makes sure.
    NodeInfo[1][0][kNodeColumn] = -1; // deleted, its row left behind
    ASSERT_NE(ColumnInfo[row][kColSection], -1);
    EXPECT_EQ(F().Input().FindFreeMemberRow(1), row);
    // The old contents are wiped before the row is handed out.
    EXPECT_EQ(ColumnInfo[row][kColSection], -1);
    EXPECT_EQ(nColumnInfo, 3);

    // Girders: an X girder item on the last X axis refers to no row.
    nMaxBeam = 1;
    // All girder references are cleared so that the two set below are the only ones in the grid.
    for (auto& p : NodeInfo)
        for (auto& g : p) g[kNodeBeamX] = g[kNodeBeamY] = -1;
    NodeInfo[0][0][kNodeBeamX] = 0;
    // A girder in X runs to the next X axis, and X3 has none. This reference therefore does not
    // keep row 1 in use.
    NodeInfo[2][0][kNodeBeamX] = 1;
    BeamInfo[1][kBeamSection] = 0;
    EXPECT_EQ(F().Input().FindFreeMemberRow(0), 1);
    EXPECT_EQ(BeamInfo[1][kBeamSection], -1);
    // Row 0 is still in use, so the value is the highest used index and not the number of used
    // rows, which would be 1.
    EXPECT_EQ(nBeamInfo, 0);
}

TEST_F(NodeEditTest, PlaceColumnsChecksTheHighestIndicesAndStopsWhenFull) {
    kvtest::FreshModel();
    kvtest::SetSpans({6000, 6000}, {5000, 5000}); // 3 x 3 axes
    kvtest::Derive();
    kvtest::Of(F()).nPlaceColMark() = kvtest::AddColumnSection(QStringLiteral("C1"), 0, 0, 600, 600);
    // The check multiplies the highest axis indices, 2 x 2 = 4, and 4 is above 3, so nothing is
    // placed at all.
    nMaxCol = 3;
    Units(F()).Input.PlaceCol1Click();
    EXPECT_EQ(boxes.LastText(), QStringLiteral("柱の数が制限値を超える可能性があります"));
    EXPECT_EQ(nColumnNum, 0);

    nMaxCol = 4; // 4 = 2 x 2 passes, 5 rows for 9 points
    boxes.Clear();
    Units(F()).Input.PlaceCol1Click();
    EXPECT_EQ(nColumnNum, 5);
    // Four of the nine points are left without a column. Placing has to stop at the first failure,
    // or each of them would bring a warning of its own.
    ASSERT_EQ(boxes.Boxes().size(), 2u); // the question and one warning
    EXPECT_TRUE(boxes.LastText().startsWith(QStringLiteral("これ以上柱を登録できません")));
}

TEST_F(NodeEditTest, PlaceGirdersSkipsCantileverTipAxes) {
    kvtest::FreshModel();
    kvtest::SetSpans({6000, 6000}, {5000});
    kvtest::SetAxisName(1, 1, QStringLiteral("*"));
    kvtest::Derive();
    kvtest::Of(F()).nPlaceBeamMark() = kvtest::AddBeamSection(QStringLiteral("G1"), 0, 400, 700);
    Units(F()).Input.PlaceBeam1Click();
    EXPECT_TRUE(boxes.Boxes().size() == 1u) << boxes.LastText().toStdString();
    EXPECT_GE(NodeInfo[0][0][kNodeBeamX], 0);
    EXPECT_GE(NodeInfo[1][0][kNodeBeamX], 0);
    EXPECT_EQ(NodeInfo[0][1][kNodeBeamX], -1); // along the "*" axis
    // Girders that run from Y1 out to the tip axis are placed; only those along the tip axis are
    // left out.
    for (int x = 0; x <= 2; ++x) EXPECT_GE(NodeInfo[x][0][kNodeBeamY], 0) << x;
    // Two girders in X along Y1 and three in Y, one on each X axis.
    EXPECT_EQ(nBeamNum, 5);
}

TEST_F(NodeEditTest, WallsOnSlabsDrawThroughTheWindowAndCountTheSwitch) {
    GlobalOpt[kOptZWallWeight] = 0;
    // Captured by reference, which is fine because the handler runs inside BtnZWallClick while
    // this variable is alive.
    bool hooked = false;
    kvtest::Of(F()).ExecFloorDialog() = [&](QWidget& w) {
        auto* d = dynamic_cast<TInpZWallDlg*>(&w);
        EXPECT_NE(d, nullptr);
        if (!d) return 0;
        // The command has to attach the drawing function before it opens the dialog; an empty one
        // converts to false.
        hooked = static_cast<bool>(d->Form.DrawZWall);
        EXPECT_FALSE(d->LabelRegist->isEnabled());
        d->chkWeight->setChecked(true);
        return 1;
    };
    F().Input().BtnZWallClick();
    EXPECT_TRUE(hooked);
    EXPECT_EQ(GlobalOpt[kOptZWallWeight], 1);
    // The handler turns the switch from 0 to 1, which counts as one change. A dialog accepted
    // without a difference is not covered here.
    EXPECT_EQ(nModify, 1);
    EXPECT_EQ(nModStr, 1);
}

} // namespace
