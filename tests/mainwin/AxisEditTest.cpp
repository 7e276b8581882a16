// Axis commands of the main window over every floor: adding, moving and
// deleting an axis and renaming one, checked on the floor files read back.
#include "MainFormFixture.h"
#include "dialogs/AddAxis.h"
#include "dialogs/DelAxis.h"
#include "dialogs/MoveAxis.h"
#include "dialogs/RenameAxis.h"
#include "model/FloorFile.h"
#include "model/FrameNumbering.h"
#include "model/Globals.h"
#include "model/UpdateFloor.h"
#include "model/WorkFiles.h"
#include "platform/MessageBox.h"
#include "support/Fixture.h"
#include "mainwin/EditModes.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>

using kvtest::MainFormTest;
using namespace kv6;

namespace {

// Reads the live tables, so it shows the grid as the last command left it. SpanLen counts from 1:
// entry i is the gap between axis i-1 and axis i. JikuKaiNum holds the highest axis index, not the
// number of axes, so five axes give 4 and four spans are returned.
std::vector<float> Spans(int xy) {
    std::vector<float> out;
    for (int i = 1; i <= JikuKaiNum[xy]; ++i) out.push_back(SpanLen[xy][i]);
    return out;
}

// Packs a grid point into the number that a floor keeps for its reference column. The 1 in front
// leaves 0 free for "no reference". With two Y axes (3, 1) gives 1 + 3 * 2 + 1 = 8. The factor
// comes from the current Y count, so expected values must be worked out after the command has run,
// not before.
int16_t RefCode(int x, int y) {
    return static_cast<int16_t>(1 + x * (JikuKaiNum[1] + 1) + y);
}

// A test builds the model through Open or StartFiveAxes, installs an answer for the dialog with
// one of the Answer methods, runs the command and then reads the globals and the floor files.
// Message boxes go to a separate answerer, so a confirmation has to be scripted in addition to the
// dialog's answer.
class AxisEditTest : public MainFormTest {
protected:
    TMainForm& Open() {
        // The window of an earlier case frees the tables when it goes.
        form.reset();
        auto& f = Start();
        f.show();
        f.FormPaint();
        return f;
    }
    // Puts the state where the commands are started from: floor 0 in the tables, nCurKai in step
    // with it, and the plan page shown. The boxes are cleared last so that one raised during the
    // setup is not counted against the command under test.
    void Finish(TMainForm& f) {
        LoadFloor(0, 1);
        nCurKai = 0;
        nModGeom = 0;
        f.Pages().ShowPlanPage(0);
        f.Modes().SetStat();
        boxes.Clear();
    }
    // X axes X1..X5 (6 000 mm spans), Y1..Y2, three floors.  On every floor
    // the points of X axis index 1 are no nodes, a girder runs from X index 0
    // to 2 along Y index 0 over one of them, the other girders close the
    // grid; the X reference column is (3, 1), the Y one (1, 0).
    TMainForm& StartFiveAxes() {
        auto& f = Open();
        kvtest::SetSpans({6000, 6000, 6000, 6000}, {5000});
        kvtest::SetFloors({0, 3500, 3500});
        const int g = kvtest::AddBeamSection(QStringLiteral("G1"), 0, 400, 700);
        // One set of global tables serves all three floors. Each pass empties it, fills it again
        // and saves it under its own floor number, so nothing is carried over from the floor
        // before.
        for (int k = 0; k <= 2; ++k) {
            for (auto& column : NodeInfo)
                for (GridPoint& p : column) p[kNodeColumn] = p[kNodeBeamX] = p[kNodeBeamY] = -1;
            for (BeamRow& row : BeamInfo) row[kBeamSection] = -1;
            nBeamInfo = -1;
            nColumnInfo = -1;
            for (int iy = 0; iy <= 1; ++iy) {
                NodeInfo[1][iy][kNodeState] = -1;
                kvtest::PlaceGirderX(0, iy, 2, g);
                kvtest::PlaceGirderX(2, iy, 1, g);
                kvtest::PlaceGirderX(3, iy, 1, g);
            }
            // X index 1 is left out because its points are no nodes and the girders from X index 0
            // run past it.
            for (int ix : {0, 2, 3, 4}) kvtest::PlaceGirderY(ix, 0, 1, g);
            // With JikuKaiNum[1] at 1 the stored codes are 8 for (3, 1) and 1 + 1 * 2 + 0 = 3 for
            // (1, 0).
            KaiBasic[kFloorRefColumnX] = RefCode(3, 1);
            KaiBasic[kFloorRefColumnY] = RefCode(1, 0);
            kvtest::Derive();
            SaveFloorFile(k);
        }
        Finish(f);
        return f;
    }
    // Answers the add-axis dialog with reference axis k, side, distance, name.
    void AnswerAdd(TMainForm& f, int k, int side, const QString& d, const QString& name) {
        // The lambda runs later, inside the command, hence the capture by value. Side 0 puts the
        // new axis to the right of the reference axis, side 1 to the left. The answer stays
        // installed until another one replaces it.
        kvtest::Of(f).ExecFloorDialog() = [=](QWidget& w) {
            auto* dlg = dynamic_cast<TAddAxisDlg*>(&w);
            if (!dlg) return 0;
            dlg->CboJiku->setCurrentIndex(k);
            dlg->CboDir->setCurrentIndex(side);
            dlg->Edit1->setText(d);
            dlg->Edit2->setText(name);
            return 1;
        };
    }
    void AnswerDelete(TMainForm& f, int k) {
        // The index is that of the axis itself, counted from 0. The yes/no question that follows
        // the dialog is not answered here.
        kvtest::Of(f).ExecFloorDialog() = [=](QWidget& w) {
            auto* dlg = dynamic_cast<TDelAxisDlg*>(&w);
            if (!dlg) return 0;
            dlg->CboJiku->setCurrentIndex(k);
            return 1;
        };
    }
    void AnswerMove(TMainForm& f, int span, const QString& d) {
        // The combo box lists spans from 0, while SpanLen starts at 1: answering with 2 changes
        // SpanLen[xy][3].
        kvtest::Of(f).ExecFloorDialog() = [=](QWidget& w) {
            auto* dlg = dynamic_cast<TMoveAxisDlg*>(&w);
            if (!dlg) return 0;
            dlg->CboJiku->setCurrentIndex(span);
            dlg->Edit1->setText(d);
            return 1;
        };
    }
    void AnswerRename(TMainForm& f, int axis, const QString& name) {
        kvtest::Of(f).ExecFloorDialog() = [=](QWidget& w) {
            auto* dlg = dynamic_cast<TRenameAxisDlg*>(&w);
            if (!dlg) return 0;
            dlg->CboJiku->setCurrentIndex(axis);
            dlg->Edit1->setText(name);
            return 1;
        };
    }
    kv::TBoxAnswerer boxes;
};

TEST_F(AxisEditTest, AddedXAxisShiftsPointsGirdersAndReferencesOnEveryFloor) {
    struct Case {
        const char* what;
        int k, side;
        const char* d;
        std::vector<float> spans;
        int at;         // index of the new axis
        int refX;       // X index of the reference column that was on 3
        int girderFrom; // start of the girder that ran from 0 to 2
        int girderLen;
    };
    // A distance equal to the whole span is accepted: 6000 left of X3 leaves 6000 - 6000 = 0
    // between X2 and the new axis, which still gets an index of its own. The girder from 0 to 2
    // grows to three spans when the axis lands at 1 or 2, moves along unchanged when it lands at
    // 0, and is untouched when it lands at 5.
    const std::vector<Case> cases = {
        {"before X1", 0, 1, "3000", {3000, 6000, 6000, 6000, 6000}, 0, 4, 1, 2},
        {"between 0 and 1", 0, 0, "2000", {2000, 4000, 6000, 6000, 6000}, 1, 4, 0, 3},
        {"2000 right of X2", 1, 0, "2000", {6000, 2000, 4000, 6000, 6000}, 2, 4, 0, 3},
        {"4000 left of X3", 2, 1, "4000", {6000, 2000, 4000, 6000, 6000}, 2, 4, 0, 3},
        {"whole span left of X3", 2, 1, "6000", {6000, 0, 6000, 6000, 6000}, 2, 4, 0, 3},
        {"after X5", 4, 0, "5000", {6000, 6000, 6000, 6000, 5000}, 5, 3, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The building is made anew for each case, since a successful Add changes the spans, the
        // names and the floor files.
        auto& f = StartFiveAxes();
        AnswerAdd(f, c.k, c.side, QString::fromLatin1(c.d), QStringLiteral("N"));
        const int32_t m0 = nModify, p0 = nModPre;
        f.Axes().Add(0);
        EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
        ASSERT_EQ(JikuKaiNum[0], 5);
        EXPECT_EQ(Spans(0), c.spans);
        EXPECT_EQ(JikuKaiName[c.at], QStringLiteral("N"));
        EXPECT_EQ(JikuKaiName[c.at == 0 ? 1 : 0], QStringLiteral("X1"));
        EXPECT_EQ(JikuKaiName[5], c.at == 5 ? QStringLiteral("N") : QStringLiteral("X5"));
        // One command counts as one modification, however many floors it rewrites.
        EXPECT_EQ(nModify, m0 + 1);
        EXPECT_EQ(nModPre, p0 + 1);
        for (int k = 0; k <= 2; ++k) {
            SCOPED_TRACE(k);
            // Reading the floor back from its file shows what the command stored, not just what it
            // left in the tables.
            LoadFloor(k, 1);
            for (int iy = 0; iy <= 1; ++iy) EXPECT_EQ(NodeInfo[c.at][iy][kNodeState], -1);
            const int row = NodeInfo[c.girderFrom][0][kNodeBeamX];
            ASSERT_GE(row, 0);
            EXPECT_EQ(BeamInfo[row][kBeamSpan], c.girderLen);
            EXPECT_EQ(KaiBasic[kFloorRefColumnX], RefCode(c.refX, 1));
            // The reference on X index 1 moves unless the axis went after it.
            EXPECT_EQ(KaiBasic[kFloorRefColumnY], RefCode(c.at <= 1 ? 2 : 1, 0));
        }
    }
}

TEST_F(AxisEditTest, AddedYAxisReencodesReferencesWithTheNewYCount) {
    auto& f = StartFiveAxes();
    AnswerAdd(f, 0, 0, QStringLiteral("2500"), QStringLiteral("YM"));
    f.Axes().Add(1);
    ASSERT_EQ(JikuKaiNum[1], 2);
    EXPECT_EQ(Spans(1), (std::vector<float>{2500, 2500}));
    // X and Y names share one table; the Y names start at kYAxisNameBase.
    EXPECT_EQ(JikuKaiName[kYAxisNameBase + 1], QStringLiteral("YM"));
    EXPECT_EQ(JikuKaiName[kYAxisNameBase + 2], QStringLiteral("Y2"));
    for (int k = 0; k <= 2; ++k) {
        LoadFloor(k, 1);
        // The Y count is a factor of the code, so both references change: 8 becomes 12, and 3
        // becomes 4 although (1, 0) keeps its indexes. The sums are written out here so that they
        // do not depend on RefCode.
        EXPECT_EQ(KaiBasic[kFloorRefColumnX], 1 + 3 * 3 + 2); // (3, 1) became (3, 2)
        EXPECT_EQ(KaiBasic[kFloorRefColumnY], 1 + 1 * 3 + 0); // (1, 0) stays
        // The Y girders along X index 0 grow over the new axis.
        const int row = NodeInfo[0][0][kNodeBeamY];
        ASSERT_GE(row, 0);
        EXPECT_EQ(BeamInfo[row][kBeamSpan], 2);
        EXPECT_EQ(NodeInfo[0][1][kNodeState], -1);
    }
}

TEST_F(AxisEditTest, InsertedAxisDeletedAgainRestoresTheGirderAndReferences) {
    auto& f = StartFiveAxes();
    const std::vector<QByteArray> before = kvtest::AllFloorFileBytes();
    AnswerAdd(f, 0, 0, QStringLiteral("2000"), QStringLiteral("N"));
    f.Axes().Add(0);
    ASSERT_EQ(JikuKaiNum[0], 5);
    // Index 1 is the axis just inserted between X1 and X2; removing it joins 2000 and 4000 to 6000
    // again.
    AnswerDelete(f, 1);
    boxes.Script({kv::TBoxAnswer::Yes});
    f.Axes().Delete(0);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("指定された軸を削除します。よろしいですか？"));
    ASSERT_EQ(JikuKaiNum[0], 4);
    EXPECT_EQ(Spans(0), (std::vector<float>{6000, 6000, 6000, 6000}));
    EXPECT_EQ(JikuKaiName[1], QStringLiteral("X2"));
    for (int k = 0; k <= 2; ++k) {
        SCOPED_TRACE(k);
        LoadFloor(k, 1);
        EXPECT_EQ(BeamInfo[NodeInfo[0][0][kNodeBeamX]][kBeamSpan], 2);
        EXPECT_EQ(KaiBasic[kFloorRefColumnX], RefCode(3, 1));
        EXPECT_EQ(KaiBasic[kFloorRefColumnY], RefCode(1, 0));
    }
    // The floor records are the same as before the two commands.
    EXPECT_EQ(kvtest::AllFloorFileBytes(), before);
}

TEST_F(AxisEditTest, DeletedAxisMergesSpansAndDropsItsReference) {
    auto& f = StartFiveAxes();
    AnswerDelete(f, 1);
    boxes.Script({kv::TBoxAnswer::Yes});
    f.Axes().Delete(0);
    ASSERT_EQ(JikuKaiNum[0], 3);
    EXPECT_EQ(Spans(0), (std::vector<float>{12000, 6000, 6000}));
    EXPECT_EQ(JikuKaiName[1], QStringLiteral("X3"));
    // The slot behind the new last axis must be emptied as well, in both the names and the spans,
    // or the old X5 would linger there.
    EXPECT_TRUE(JikuKaiName[4].isEmpty());
    EXPECT_EQ(SpanLen[0][4], 0.0f);
    for (int k = 0; k <= 2; ++k) {
        SCOPED_TRACE(k);
        LoadFloor(k, 1);
        EXPECT_EQ(BeamInfo[NodeInfo[0][0][kNodeBeamX]][kBeamSpan], 1);
        EXPECT_EQ(KaiBasic[kFloorRefColumnX], RefCode(2, 1)); // X4 is now X index 2
        // Its column has gone, so the code falls to 0 instead of passing to a neighbouring axis.
        EXPECT_EQ(KaiBasic[kFloorRefColumnY], 0);             // it stood on the deleted axis
    }
}

TEST_F(AxisEditTest, DeleteRefusedOrDeclinedLeavesEveryFloorFile) {
    auto& f = StartFiveAxes();
    // No to the question.
    std::vector<QByteArray> before = kvtest::AllFloorFileBytes();
    const int32_t m0 = nModify;
    AnswerDelete(f, 1);
    boxes.Script({kv::TBoxAnswer::No});
    f.Axes().Delete(0);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("指定された軸を削除します。よろしいですか？"));
    EXPECT_EQ(JikuKaiNum[0], 4);
    EXPECT_EQ(Spans(0), (std::vector<float>{6000, 6000, 6000, 6000}));
    EXPECT_EQ(kvtest::AllFloorFileBytes(), before);
    EXPECT_EQ(nModify, m0);
    // The redraw flag has to be set when the command ends early too; the refusal below checks the
    // same.
    EXPECT_TRUE(kvtest::Of(f).bReDraw());

    // Nodes on X index 1 on floors Z2 and Z3: the lowest is named.
    for (int k : {2, 1}) {
        LoadFloor(k, 1);
        NodeInfo[1][1][kNodeState] = 0;
        SaveFloorFile(k);
    }
    // The loop above left floor 1 in the tables while nCurKai is 0. Loading floor 0 makes the two
    // agree before the command starts.
    LoadFloor(0, 1);
    // The files were changed on purpose just now, so the earlier snapshot no longer serves.
    before = kvtest::AllFloorFileBytes();
    boxes.Clear();
    // The dialog answer for axis 1 is still installed. The single box expected below is the
    // refusal, which means the confirmation is not asked.
    f.Axes().Delete(0);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("Z2階の節点が無効化されていません"));
    EXPECT_EQ(JikuKaiNum[0], 4);
    EXPECT_EQ(kvtest::AllFloorFileBytes(), before);
    EXPECT_EQ(nCurKai, 0);
    // On floors Z2 and Z3 this point is now 0, so -1 tells that the tables hold Z1 and not the
    // floor where the search stopped.
    EXPECT_EQ(NodeInfo[1][1][kNodeState], -1); // floor Z1 is loaded again
    EXPECT_TRUE(kvtest::Of(f).bReDraw());
}

TEST_F(AxisEditTest, RefusalsChangeNothing) {
    struct Case {
        const char* what;
        int k, side;
        const char* d;
        const char* name;
        const char* message;
    };
    // The limit is the span on the chosen side, 6000 here. 6000.5 is refused, whereas exactly 6000
    // is accepted in the test of added axes.
    const std::vector<Case> cases = {
        {"no number", 1, 0, "abc", "N", "距離の入力値が誤っています"},
        {"zero", 1, 0, "0", "N", "距離の入力値が誤っています"},
        {"negative", 1, 0, "-100", "N", "距離の入力値が誤っています"},
        {"beyond the span to the right", 1, 0, "6000.5", "N", "距離の入力値がが現在のスパン長をこえています"},
        {"beyond the span to the left", 1, 1, "7000", "N", "距離の入力値がが現在のスパン長をこえています"},
        {"blank name", 1, 0, "100", "  ", "軸名称は必ず入力してください"},
    };
    // One building serves all the cases, because a refusal must leave it as it was; a case that
    // changed something would also upset those after it.
    auto& f = StartFiveAxes();
    const std::vector<QByteArray> before = kvtest::AllFloorFileBytes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.Clear();
        AnswerAdd(f, c.k, c.side, QString::fromLatin1(c.d), QString::fromLatin1(c.name));
        f.Axes().Add(0);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.LastText(), QString::fromUtf8(c.message));
        EXPECT_EQ(JikuKaiNum[0], 4);
        EXPECT_EQ(Spans(0), (std::vector<float>{6000, 6000, 6000, 6000}));
        EXPECT_EQ(kvtest::AllFloorFileBytes(), before);
    }

    // Sameness across the gap of an insertion, and on an axis to delete.
    boxes.Clear();
    kvtest::SetSameness(2, 0, 1); // X index 2 is one with its left neighbour
    // Axis 1 with side 0 aims at the gap between X indexes 1 and 2, the very pair that is joined.
    AnswerAdd(f, 1, 0, QStringLiteral("1000"), QStringLiteral("N"));
    f.Axes().Add(0);
    EXPECT_EQ(boxes.LastText(),
              QStringLiteral("隣接する軸に節点の同一化が存在するため、軸の追加は行えません"));
    boxes.Clear();
    AnswerDelete(f, 2);
    f.Axes().Delete(0);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("節点の同一化がある軸は削除できません"));
    EXPECT_EQ(JikuKaiNum[0], 4);
    EXPECT_EQ(kvtest::AllFloorFileBytes(), before);

    // The limits: 51 axes, 2 axes.
    boxes.Clear();
    bool shown = false;
    // The comma expression notes that a dialog came up and answers 0. The flag staying false shows
    // that the limits are checked before any dialog is opened.
    kvtest::Of(f).ExecFloorDialog() = [&](QWidget&) { return shown = true, 0; };
    // Only the count is raised, to a highest index of 50; the tables are not filled to match. This
    // works because Add refuses before using them, and the count is put back at the end.
    JikuKaiNum[0] = 50;
    f.Axes().Add(0);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("これ以上軸を追加できません"));
    // Y needs no preparation: its two axes are already the minimum.
    f.Axes().Delete(1);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("これ以上軸を削除できません"));
    EXPECT_FALSE(shown);
    JikuKaiNum[0] = 4;
}

TEST_F(AxisEditTest, SpanChangeRederivesOtherFloorsAndAlmostEqualRewritesNothing) {
    auto& f = StartFiveAxes();
    const std::vector<QByteArray> before = kvtest::AllFloorFileBytes();
    const int32_t m0 = nModify;
    // A difference of 0.009 mm counts as no change, so neither the files nor the modification
    // counter may move.
    AnswerMove(f, 2, QStringLiteral("6000.009"));
    f.Axes().Move(0);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(kvtest::AllFloorFileBytes(), before);
    EXPECT_EQ(nModify, m0);

    AnswerMove(f, 2, QStringLiteral("x"));
    f.Axes().Move(0);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("入力値が誤っています"));
    EXPECT_EQ(nModify, m0);

    AnswerMove(f, 2, QStringLiteral("7200"));
    f.Axes().Move(0);
    EXPECT_EQ(Spans(0), (std::vector<float>{6000, 6000, 7200, 6000}));
    // The position sums the spans before it: 6000 + 6000 + 7200 + 6000 = 25200.
    EXPECT_FLOAT_EQ(AxisPos[4], 25200.0f);
    EXPECT_EQ(nModify, m0 + 1);
    EXPECT_EQ(JikuKaiNum[0], 4);
}

TEST_F(AxisEditTest, MovedNodeKeepsItsFramingWhenAnAxisIsInserted) {
    auto& f = Open();
    kvtest::BuildRegularBuilding({6000, 6000}, {5000}, {0, 3500, 3500});
    LoadFloor(1, 1);
    kvtest::MoveNode(1, 1, 400, 300);
    kvtest::PutPattern(1, 0, 0);
    kvtest::Derive();
    // Makes sure the framing was really placed, otherwise the check after the insertion would
    // prove nothing.
    ASSERT_EQ(NodeInfo[1][0][kNodeSlab], 0);
    SaveFloorFile(1);
    Finish(f);

    // The new axis goes in front of X1, so each X index rises by one: the framing moves from (1,
    // 0) to (2, 0) and the shifted node from (1, 1) to (2, 1).
    AnswerAdd(f, 0, 1, QStringLiteral("3000"), QStringLiteral("X0"));
    f.Axes().Add(0);
    ASSERT_EQ(JikuKaiNum[0], 3);
    LoadFloor(1, 1);
    // The floor is updated before the checks, so the framing has to survive that step too and not
    // merely be present in the file.
    UpdateFloor();
    EXPECT_EQ(NodeInfo[2][0][kNodeSlab], 0);
    EXPECT_EQ(NodeInfo[2][1][kNodeOffsetX], 400);
    EXPECT_EQ(NodeInfo[2][1][kNodeMoveDir], 1);
}

TEST_F(AxisEditTest, RenamingATipAxisDropsTheFramingsItBounds) {
    auto& f = Open();
    kvtest::BuildRegularBuilding({6000, 2000}, {5000}, {0, 3500, 3500});
    // The name "*" is what makes an axis a cantilever tip axis. It is set before the framings are
    // placed, so the one in cell (1, 0) is bounded by a tip axis.
    kvtest::SetAxisName(0, 2, QStringLiteral("*"));
    for (int k = 0; k <= 2; ++k) {
        LoadFloor(k, 1);
        kvtest::PutPattern(0, 0, 0);
        kvtest::PutPattern(1, 0, 1);
        kvtest::Derive();
        ASSERT_EQ(NodeInfo[1][0][kNodeSlab], 1);
        SaveFloorFile(k);
    }
    // Frame numbers depend on which axes are tips, so they are worked out again after the name was
    // set.
    NumberFrames();
    Finish(f);
    const std::vector<QByteArray> before = kvtest::AllFloorFileBytes();

    struct Refusal {
        const char* name;
        const char* message;
    };
    // Axis 1 is a general axis. It may not become a tip axis, while the opposite change further
    // down is allowed.
    for (const Refusal r : {Refusal{"  ", "軸名称を省略することはできません"},
                            Refusal{"*", "一般軸を片持梁の先端軸に変更することはできません"}}) {
        boxes.Clear();
        AnswerRename(f, 1, QString::fromLatin1(r.name));
        f.Axes().Rename(0);
        EXPECT_EQ(boxes.LastText(), QString::fromUtf8(r.message));
    }
    // A general axis renamed: no floor file changes.
    const int32_t m0 = nModify;
    AnswerRename(f, 1, QStringLiteral("XB"));
    f.Axes().Rename(0);
    EXPECT_EQ(JikuKaiName[1], QStringLiteral("XB"));
    EXPECT_EQ(nModify, m0 + 1);
    EXPECT_EQ(kvtest::AllFloorFileBytes(), before);

    // Giving the tip axis an ordinary name turns it into a general one, which affects the frames
    // and the floor files, unlike the rename before.
    AnswerRename(f, 2, QStringLiteral("XC"));
    f.Axes().Rename(0);
    EXPECT_EQ(JikuKaiName[2], QStringLiteral("XC"));
    // The Y axes come first in FrameNo: 1 + 1 + 2 is slot 4, after two Y and two X axes, hence
    // frame number 5.
    EXPECT_EQ(FrameNo[JikuKaiNum[1] + 1 + 2], 5); // X index 2 has a frame now
    for (int k = 0; k <= 2; ++k) {
        SCOPED_TRACE(k);
        LoadFloor(k, 1);
        // Only cell (1, 0) touches the renamed axis. It loses its framing and row 1 of SlabInfo is
        // reset, while cell (0, 0), between X indexes 0 and 1, keeps framing 0.
        EXPECT_EQ(NodeInfo[1][0][kNodeSlab], -1);
        EXPECT_EQ(SlabInfo[1].Data[23], -1);
        EXPECT_EQ(NodeInfo[0][0][kNodeSlab], 0);
    }
}

} // namespace
