// Mouse editing of KVW2's plan: beams drawn from point to point, picks and
// the rubber band, deletion, grid points switched in and out of use (with
// the split of the beams over them), the section-output designation, the
// beam table's limit, the tool window with the quick beam form and the
// docking of the tool boxes.
#include "common/gui/DockGrip.h"
#include "common/gui/MakeBeam.h"
#include "common/gui/ModePanels.h"
#include "platform/MessageBox.h"
#include "platform/RecordingCanvas.h"
#include "support/WallFixture.h"
#include "walltype/core/FloorDerive.h"
#include "walltype/mainwin/CommandUnits.h"
#include "walltype/mainwin/DockSite.h"
#include "walltype/mainwin/EditModes.h"
#include "walltype/mainwin/MainForm.h"
#include "walltype/mainwin/ModeMemb.h"
#include "walltype/mainwin/PlanDrawing.h"
#include "walltype/mainwin/PlanEditing.h"
#include "walltype/mainwin/ToolWindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <gtest/gtest.h>

using namespace kvw2;
using kv::TBoxAnswer;
using kv::TBoxAnswerer;
using kvw2test::TWallBuilding;

namespace {

class WallMouseEditTest : public ::testing::Test {
protected:
    // X1..X4 4000 mm apart, Y1..Y3 3000 mm apart, one beam section "G1".
    void SetUp() override { Start({4000, 4000, 4000}, {3000, 3000}); }
    void TearDown() override { form.reset(); }

    void Start(std::initializer_list<float> xs, std::initializer_list<float> ys) {
        form.reset();
        form = std::make_unique<TMainForm>(QStringList{});
        form->Drawing().SetViewCanvas(&cv);
        form->Drawing().SetRulerCanvases(&cv, &cv);
        b = std::make_unique<TWallBuilding>();
        b->Axes(xs, ys).Floors({"1F", "2F"});
        mark = b->Section(QStringLiteral("G1"));
        nCurBeamMark = mark;
        nMouseStat = 0;
        Refresh();
        form->Plan().bReDraw = true;
    }
    void Refresh() {
        UpdateFloor();
        form->Drawing().UpdateScale();
        form->Drawing().ReDraw();
    }
    static QPoint Px(int x, int y) { return QPoint(kvw2::NodeView[x][y][1], kvw2::NodeView[x][y][2]); }
    static QPoint Mid(QPoint a, QPoint b) { return (a + b) / 2; }
    void Press(QPoint p, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers mods = Qt::NoModifier) {
        form->Editing().TheViewMouseDown(button, mods, p.x(), p.y());
    }
    void Release(QPoint p, Qt::MouseButton button = Qt::LeftButton) {
        form->Editing().TheViewMouseUp(button, Qt::NoModifier, p.x(), p.y());
    }
    void Drag(QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton) {
        Press(from, button);
        form->Editing().TheViewMouseMove(Qt::NoModifier, to.x(), to.y());
        Release(to, button);
    }
    void DragBeam(int x1, int y1, int x2, int y2) { Drag(Px(x1, y1), Px(x2, y2)); }
    // The length of the beam starting at (x, y) in direction xy, 0 none.
    static int Len(int x, int y, int xy) {
        const int r = NodeInfo[x][y][kNodeBeamX + xy];
        return r < 0 ? 0 : BeamInfo[r][kBeamSpans];
    }
    // Beams and points marked selected must equal the counters.
    void ExpectCountersMatchMarks() {
        int beams = 0, points = 0;
        for (int x = 0; x <= JikuKaiNum[0]; ++x)
            for (int y = 0; y <= JikuKaiNum[1]; ++y) {
                beams += (kvw2::NodeView[x][y][3] == 2) + (kvw2::NodeView[x][y][4] == 2);
                points += kvw2::NodeView[x][y][0] == 2;
            }
        EXPECT_EQ(beams, form->Plan().SelectBeam);
        EXPECT_EQ(points, form->Plan().SelectCol);
    }

    std::unique_ptr<TMainForm> form;
    std::unique_ptr<TWallBuilding> b;
    kv::TRecordingCanvas cv{4000, 4000};
    TBoxAnswerer boxes;
    int mark = 0;
};

TEST_F(WallMouseEditTest, DraggedBeamsRunBetweenConsecutivePointsInUse) {
    // Over four X axes: one beam per interval.
    DragBeam(0, 0, 3, 0);
    EXPECT_EQ(Len(0, 0, 0), 1);
    EXPECT_EQ(Len(1, 0, 0), 1);
    EXPECT_EQ(Len(2, 0, 0), 1);
    EXPECT_EQ(BeamInfo[NodeInfo[1][0][kNodeBeamX]][kBeamMark], mark);
    EXPECT_EQ(nBeamCount, 3);
    EXPECT_TRUE(boxes.Boxes().empty());

    // Y2: X2 is not in use and a Y beam passes it: the line stops before
    // it and goes on after it.  Y3: X2 not in use, nothing crosses: one
    // beam spans it.
    NodeInfo[1][1][kNodeState] = -1;
    NodeInfo[1][2][kNodeState] = -1;
    b->Beam(1, 0, 1, 2, mark);
    Refresh();
    DragBeam(0, 1, 3, 1);
    EXPECT_EQ(Len(0, 1, 0), 0);
    EXPECT_EQ(Len(2, 1, 0), 1);
    DragBeam(0, 2, 2, 2);
    EXPECT_EQ(Len(0, 2, 0), 2);

    // Over an existing beam only the free intervals are added.
    Start({4000, 4000, 4000}, {3000, 3000});
    const int old = b->Beam(1, 1, 0, 1, mark);
    Refresh();
    DragBeam(0, 1, 3, 1);
    EXPECT_EQ(Len(0, 1, 0), 1);
    EXPECT_EQ(NodeInfo[1][1][kNodeBeamX], old);
    EXPECT_EQ(Len(2, 1, 0), 1);
    EXPECT_EQ(nBeamCount, 3);

    // A release within 2 pixels is a click: nothing.
    const int modify = nModify;
    Drag(Px(0, 2), Px(0, 2) + QPoint(2, 2));
    EXPECT_EQ(NodeInfo[0][2][kNodeBeamX], -1);
    EXPECT_EQ(nModify, modify);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_FALSE(form->Editing().Mouse().BeamSwitch);

    // An end point off the line, and a "*" Y axis, are refused.
    DragBeam(0, 0, 1, 2);
    EXPECT_EQ(boxes.LastText(), "梁を作成できません");
    b->AxisName(1, 2, QStringLiteral("*"));
    Refresh();
    DragBeam(0, 2, 3, 2);
    EXPECT_EQ(boxes.LastText(), "片持梁の先端軸上に大梁を作成することはできません");
    EXPECT_EQ(NodeInfo[0][2][kNodeBeamX], -1);
    EXPECT_EQ(nModify, modify);
}

TEST_F(WallMouseEditTest, BeamTableLimitAndFreeRows) {
    // 50 spans of X axes on 7 Y axes: 350 places for 301 rows.
    Start({1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000,
           1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000,
           1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000,
           1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000},
          {1000, 1000, 1000, 1000, 1000, 1000});
    for (int j = 0; j < 6; ++j) EXPECT_TRUE(form->Editing().MakeBeam(0, j, 0, 50, false, -1));
    EXPECT_EQ(nBeamCount, 300);
    nModGeom = 0;
    const int modify = nModify;
    // Y7: X1-X2 takes row 300; the next beam finds no row.
    NodeInfo[1][6][kNodeState] = -1;
    Refresh();
    EXPECT_FALSE(form->Editing().MakeBeam(0, 6, 0, 50, false, -1));
    EXPECT_EQ(boxes.LastText(), "これ以上梁を作成できません( 最大数 300 )");
    EXPECT_EQ(nBeamCount, 301);
    EXPECT_EQ(Len(0, 6, 0), 2);
    EXPECT_EQ(NodeInfo[0][6][kNodeBeamX], 300);
    // The beams placed count as a change (a floor switch writes them).
    EXPECT_EQ(nModGeom, 1);
    EXPECT_EQ(nModify, modify + 1);

    // Taking X2 on Y7 into use needs a row for the split: refused, the
    // point stays off and nothing changes.
    boxes.Clear();
    EXPECT_FALSE(ModifyNodeCondition(1, 6));
    EXPECT_EQ(boxes.LastText(), "これ以上梁を作成できません( 最大数 300 )");
    EXPECT_EQ(NodeInfo[1][6][kNodeState], -1);
    EXPECT_EQ(Len(0, 6, 0), 2);
    EXPECT_EQ(nModify, modify + 1);

    // FindFreeBeam: every row named gives -1 and leaves nBeamInfo; a row no
    // point names is freed and returned.
    nBeamInfo = 300;
    EXPECT_EQ(FindFreeBeam(0), -1);
    EXPECT_EQ(nBeamInfo, 300);
    EXPECT_EQ(FindFreeBeam(1), -1);
    const int row = NodeInfo[7][2][kNodeBeamX];
    NodeInfo[7][2][kNodeBeamX] = -1;
    EXPECT_EQ(FindFreeBeam(0), row);
    EXPECT_EQ(BeamInfo[row][kBeamMark], -1);
    EXPECT_EQ(nBeamInfo, 300);
}

TEST_F(WallMouseEditTest, PicksByMouseSettingAndRubberBand) {
    b->Beam(0, 0, 0, 1, mark);
    b->Beam(1, 0, 0, 1, mark);
    b->Beam(0, 0, 1, 1, mark);
    b->Beam(0, 1, 0, 1, mark);
    Refresh();
    // A right click on a beam selects it without the pop-up.
    Press(Mid(Px(0, 0), Px(1, 0)), Qt::RightButton);
    Release(Mid(Px(0, 0), Px(1, 0)), Qt::RightButton);
    EXPECT_EQ(form->Plan().SelectBeam, 1);
    EXPECT_EQ(kvw2::NodeView[0][0][3], 2);
    EXPECT_FALSE(form->Editing().AutoPopup());
    EXPECT_EQ(form->Plan().SelectBeamXY, 0);
    ExpectCountersMatchMarks();
    // Shift adds; without it the pick replaces the selection.
    Press(Mid(Px(1, 0), Px(2, 0)), Qt::RightButton, Qt::ShiftModifier);
    EXPECT_EQ(form->Plan().SelectBeam, 2);
    ExpectCountersMatchMarks();
    Press(Mid(Px(0, 0), Px(0, 1)), Qt::RightButton);
    EXPECT_EQ(form->Plan().SelectBeam, 1);
    EXPECT_EQ(kvw2::NodeView[0][0][4], 2);
    EXPECT_EQ(form->Plan().SelectBeamXY, 1);
    ExpectCountersMatchMarks();
    // On empty plan the pop-up is allowed (and an empty band starts).
    const QPoint empty = Mid(Px(1, 1), Px(2, 2));
    Press(empty, Qt::RightButton);
    EXPECT_TRUE(form->Editing().AutoPopup());
    Release(empty, Qt::RightButton);
    EXPECT_EQ(form->Plan().SelectBeam, 1);
    // A right click on the scroll box beside the plan pops the menu up
    // too, after a select pick once the press there allowed it again.
    QWidget* box = form->Widgets().ScrollBox1->viewport();
    auto boxRightClick = [&] {
        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(2, 2), box->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(box, &menu);
    };
    Press(Mid(Px(0, 0), Px(1, 0)), Qt::RightButton);
    boxRightClick();
    EXPECT_FALSE(form->Widgets().PopupMenu1->isVisible());
    QMouseEvent boxPress(QEvent::MouseButtonPress, QPointF(2, 2), box->mapToGlobal(QPointF(2, 2)),
                         Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(box, &boxPress);
    boxRightClick();
    EXPECT_TRUE(form->Widgets().PopupMenu1->isVisible());
    form->Widgets().PopupMenu1->hide();
    form->Modes().SelectEnd(false, 0);
    Press(Mid(Px(0, 0), Px(0, 1)), Qt::RightButton);
    // When the pop-up took the release, the next pick is not undone by the
    // band of that press.
    Press(empty, Qt::RightButton);
    Press(Mid(Px(0, 0), Px(1, 0)), Qt::RightButton);
    Release(Mid(Px(0, 0), Px(1, 0)), Qt::RightButton);
    EXPECT_EQ(form->Plan().SelectBeam, 1);
    EXPECT_EQ(kvw2::NodeView[0][0][3], 2);

    // The band in mode 0: beams starting inside, bounds included, and
    // ending strictly inside.  Pressed below and right (off every point and
    // beam), released above and left.  X1-X2 on Y1 starts on the left edge.
    const QPoint s1 = Px(0, 0), e1 = Px(1, 0);
    const int top = std::min(s1.y(), Px(0, 1).y()) - 8, bottom = std::max(s1.y(), Px(0, 1).y()) + 8;
    Drag(QPoint(e1.x() + 5, s1.y() + 8), QPoint(s1.x(), s1.y() - 8));
    EXPECT_EQ(form->Plan().SelectBeam, 1);
    EXPECT_EQ(kvw2::NodeView[0][0][3], 2);
    EXPECT_NE(kvw2::NodeView[1][0][3], 2); // ends outside
    ExpectCountersMatchMarks();
    // Its end on the right edge: not taken.
    Drag(QPoint(e1.x(), s1.y() + 8), QPoint(s1.x(), s1.y() - 8));
    EXPECT_EQ(form->Plan().SelectBeam, 0);
    ExpectCountersMatchMarks();
    Drag(QPoint(e1.x() + 5, bottom), QPoint(s1.x() - 5, top));
    EXPECT_EQ(form->Plan().SelectBeam, 3);
    ExpectCountersMatchMarks();
    // A beam picked again with Shift is counted once.
    Press(Mid(Px(0, 0), Px(1, 0)), Qt::RightButton, Qt::ShiftModifier);
    EXPECT_EQ(form->Plan().SelectBeam, 3);
    ExpectCountersMatchMarks();
    // Esc ends the selection.
    EXPECT_TRUE(form->Editing().FormKeyDown(Qt::Key_Escape));
    EXPECT_EQ(form->Plan().SelectBeam, 0);
    ExpectCountersMatchMarks();
    // Select all.
    form->Editing().SelAllMemb1Click();
    EXPECT_EQ(form->Plan().SelectBeam, 4);
    ExpectCountersMatchMarks();
}

TEST_F(WallMouseEditTest, DeleteFreesRowsAndRaisesCounters) {
    b->Rectangle(0, 0, 1, 1);
    b->Pattern(0, 0, 1, 1);
    Refresh();
    const int r1 = NodeInfo[0][0][kNodeBeamX], r2 = NodeInfo[0][0][kNodeBeamY];
    Press(Mid(Px(0, 0), Px(1, 0)), Qt::RightButton);
    Press(Mid(Px(0, 0), Px(0, 1)), Qt::RightButton, Qt::ShiftModifier);
    ASSERT_EQ(form->Plan().SelectBeam, 2);
    // No keeps everything.
    boxes.Script({TBoxAnswer::No});
    form->Editing().DeleteMemb();
    EXPECT_EQ(NodeInfo[0][0][kNodeBeamX], r1);
    form->Modes().SelectEnd(false, 0);
    nModify = nModGeom = nModPre = nModCalc = nModMemb = 0;
    for (int i = 0; i < 2; ++i) Press(Mid(Px(0, 0), Px(1 - i, i)), Qt::RightButton, Qt::ShiftModifier);
    ASSERT_EQ(form->Plan().SelectBeam, 2);
    boxes.Script({TBoxAnswer::Yes});
    ASSERT_TRUE(form->Commands().Action(QStringLiteral("DelMemb1"))->isEnabled());
    EXPECT_TRUE(form->Editing().FormKeyDown(Qt::Key_Delete));
    EXPECT_EQ(boxes.LastText(), "選択された梁を削除します");
    EXPECT_EQ(BeamInfo[r1][kBeamMark], -1);
    EXPECT_EQ(BeamInfo[r2][kBeamMark], -1);
    EXPECT_EQ(NodeInfo[0][0][kNodeBeamX], -1);
    EXPECT_EQ(NodeInfo[0][0][kNodeBeamY], -1);
    EXPECT_EQ(nBeamCount, 2);
    EXPECT_EQ(form->Plan().SelectBeam, 0);
    for (int32_t c : {nModify, nModGeom, nModPre, nModCalc}) EXPECT_EQ(c, 1);
    // nModMemb was raised too, and the floor derived anew at once resets it.
    EXPECT_EQ(nModMemb, 0);

    // Floor framings: their patterns are emptied, nModPre stays.
    Start({4000, 4000, 4000}, {3000, 3000});
    b->Rectangle(0, 0, 1, 1);
    const int p = b->Pattern(0, 0, 1, 1);
    // The slab mark its panel names (a pattern of one unmarked panel is
    // dropped when drawn).
    SlabName.append(QStringLiteral("S1;0"));
    Refresh();
    form->Modes().SelectViewMode(1);
    ASSERT_EQ(nSpanFramed, 1);
    Press(Mid(Px(0, 0), Px(1, 1)), Qt::RightButton);
    ASSERT_EQ(form->Plan().SelectSubFrame, 1);
    nModify = nModGeom = nModPre = nModCalc = nModMemb = 0;
    boxes.Script({TBoxAnswer::Yes});
    form->Editing().DeleteMemb();
    EXPECT_EQ(boxes.LastText(), "選択された床組のデータを削除します");
    EXPECT_EQ(NodeInfo[0][0][kNodeFraming], -1);
    EXPECT_EQ(SlabInfo[p].Data[23], -1);
    EXPECT_EQ(nModPre, 0);
    EXPECT_EQ(nModGeom, 1);
    EXPECT_EQ(nModCalc, 1);
}

TEST_F(WallMouseEditTest, PointTakenIntoUseSplitsAWalledBeam) {
    // X1-X3 over X2 (not in use), 8000 mm with a one-opening wall whose
    // opening [3000, 5000] crosses X2 at 4000.
    NodeInfo[1][0][kNodeState] = -1;
    const int r = b->Beam(0, 0, 0, 2, mark, 180);
    BeamRow& row = BeamInfo[r];
    kvw2test::SetWall(row, 1, 180, 3000, 2000, 0, 2000);
    row[24] = 100, row[25] = 200;                                           // wall end distances
    row[20] = 1, row[21] = 0, row[22] = 1000, row[39] = 500, row[40] = 600; // cantilever slab
    row[43] = row[44] = 1;                                                  // both ends supported
    row[kBeamNumber] = 5;
    row[kBeamLoad] = 0;
    Refresh();
    nModify = nModPre = 0;
    ASSERT_TRUE(ModifyNodeCondition(1, 0));
    EXPECT_EQ(NodeInfo[1][0][kNodeState], 0);
    const int h = NodeInfo[1][0][kNodeBeamX];
    ASSERT_GE(h, 0);
    ASSERT_NE(h, r);
    const BeamRow &first = BeamInfo[r], &second = BeamInfo[h];
    EXPECT_EQ(first[kBeamSpans], 1);
    EXPECT_EQ(second[kBeamSpans], 1);
    for (int item : {kBeamMark, kBeamWall, 3, kBeamLoad, 21, 22})
        EXPECT_EQ(second[item], first[item]) << item;
    EXPECT_EQ(second[3], 180);
    // The opening is cut on both parts.
    EXPECT_EQ(first[kBeamWall], 1);
    EXPECT_EQ((std::array<int, 4>{first[5], first[6], first[7], first[8]}),
              (std::array<int, 4>{3000, 1000, 0, 2000}));
    EXPECT_EQ((std::array<int, 4>{second[5], second[6], second[7], second[8]}),
              (std::array<int, 4>{0, 1000, 0, 2000}));
    // The distances at the split are 0; the others stay.
    EXPECT_EQ(first[24], 100);
    EXPECT_EQ(first[25], 0);
    EXPECT_EQ(second[24], 0);
    EXPECT_EQ(second[25], 200);
    EXPECT_EQ(first[39], 500);
    EXPECT_EQ(first[40], 0);
    EXPECT_EQ(second[39], 0);
    EXPECT_EQ(second[40], 600);
    EXPECT_EQ(first[20], 1);
    EXPECT_EQ(second[20], 1);
    EXPECT_EQ(first[43], 1);
    EXPECT_EQ(first[44], 0);
    EXPECT_EQ(second[43], 0);
    EXPECT_EQ(second[44], 1);
    EXPECT_EQ(second[kBeamNumber], 0);
    EXPECT_EQ(nModify, 1);
    EXPECT_EQ(nModPre, 1);
    UpdateFloor();
    EXPECT_EQ(nBeamCount, 2);

    // Two openings, one on each side of the point, and a wall strip: what
    // falls outside a part is dropped and the rest re-based.
    struct Case {
        int kind, a1, b1, a2, b2;
        int firstKind, firstA, secondKind, secondA, secondB;
    };
    const Case cases[] = {
        {2, 500, 1000, 6000, 500, 1, 500, 1, 2000, 500},
        {3, 500, 1000, 0, 0, 3, 500, -1, 0, 0},
        // A sill and hanging wall: A1 and B1 are heights, both parts keep them.
        {4, 900, 600, 0, 0, 4, 900, 4, 900, 600},
    };
    for (const Case& c : cases) {
        Start({4000, 4000}, {3000});
        NodeInfo[1][0][kNodeState] = -1;
        const int k = b->Beam(0, 0, 0, 2, mark, 180);
        kvw2test::SetWall(BeamInfo[k], c.kind, 180, c.a1, c.b1, 0, 1000);
        BeamInfo[k][kBeamOpen2Pos] = static_cast<int16_t>(c.a2);
        BeamInfo[k][kBeamOpen2Width] = static_cast<int16_t>(c.b2);
        Refresh();
        ASSERT_TRUE(ModifyNodeCondition(1, 0));
        const BeamRow &p1 = BeamInfo[k], &p2 = BeamInfo[NodeInfo[1][0][kNodeBeamX]];
        EXPECT_EQ(p1[kBeamWall], c.firstKind) << c.kind;
        EXPECT_EQ(p1[5], c.firstA) << c.kind;
        EXPECT_EQ(p2[kBeamWall], c.secondKind) << c.kind;
        EXPECT_EQ(p2[5], c.secondA) << c.kind;
        EXPECT_EQ(p2[6], c.secondB) << c.kind;
        EXPECT_EQ(p1[16] + p1[17] + p2[16] + p2[17], 0) << c.kind;
        if (c.kind == 4) {
            EXPECT_EQ(p1[6], c.b1);
        }
    }

    // A cantilever slab that ends before the point: the first part keeps
    // its end inset re-based to the split, the second part has no slab.
    // 8000 mm, slab from 500 to 8000 - 5000 = 3000, split at 4000.
    Start({4000, 4000}, {3000});
    NodeInfo[1][0][kNodeState] = -1;
    const int c = b->Beam(0, 0, 0, 2, mark, 180);
    BeamInfo[c][kBeamCantiFlag] = 2, BeamInfo[c][kBeamCantiLen] = 1000, BeamInfo[c][kBeamCantiBack1] = 500,
    BeamInfo[c][kBeamCantiBack2] = 5000;
    Refresh();
    ASSERT_TRUE(ModifyNodeCondition(1, 0));
    const BeamRow &s1 = BeamInfo[c], &s2 = BeamInfo[NodeInfo[1][0][kNodeBeamX]];
    EXPECT_EQ(s1[20], 2);
    EXPECT_EQ(s1[39], 500);
    EXPECT_EQ(s1[40], 1000);
    EXPECT_EQ(s2[20], 0);

    // Refusals: a point where a beam starts, a point where one ends.
    Start({4000, 4000}, {3000});
    b->Beam(0, 0, 0, 1, mark);
    Refresh();
    nModify = 0;
    EXPECT_FALSE(ModifyNodeCondition(0, 0));
    EXPECT_EQ(boxes.LastText(), "節点に梁の始端があります。無効化できません");
    EXPECT_FALSE(ModifyNodeCondition(1, 0));
    EXPECT_EQ(boxes.LastText(), "節点に梁の終端があります。無効化できません");
    EXPECT_EQ(NodeInfo[1][0][kNodeState], 0);
    EXPECT_EQ(nModify, 0);
    // A free point switches off and on by a click in mode 2.
    form->Modes().SelectViewMode(2);
    const QPoint at(AxisPix[2], AxisPix[kYAxisNameBase + 1]);
    Press(at);
    EXPECT_EQ(NodeInfo[2][1][kNodeState], -1);
    EXPECT_EQ(nModify, 1);
    Press(at);
    EXPECT_EQ(NodeInfo[2][1][kNodeState], 0);
}

TEST_F(WallMouseEditTest, ModeFourTogglesTheDesignation) {
    b->Beam(0, 0, 1, 1, mark);
    Refresh();
    form->Modes().SelectViewMode(4);
    nModify = nModMat = 0;
    const QPoint on = Mid(Px(0, 0), Px(0, 1));
    Press(on);
    EXPECT_EQ(NodeInfo[0][0][kNodeBeamOutY], 1);
    EXPECT_EQ(NodeInfo[0][0][kNodeWallOutY], 0);
    EXPECT_EQ(nModify, 1);
    EXPECT_EQ(nModMat, 1);
    Press(on);
    EXPECT_EQ(NodeInfo[0][0][kNodeBeamOutY], 0);
    EXPECT_EQ(nModMat, 2);
    // A click on a point toggles nothing.
    Press(Px(0, 0));
    EXPECT_EQ(nModMat, 2);
}

TEST_F(WallMouseEditTest, PlaceBeamsOnEveryAxis) {
    b->AxisName(0, 3, QStringLiteral("*"));
    Refresh();
    boxes.Script({TBoxAnswer::Yes});
    form->Editing().PlaceBeam1Click();
    EXPECT_EQ(boxes.Boxes().front().text, "XYの各軸上に梁を作成します。よろしいですか？");
    // 3 Y axes x 3 X spans, Y beams on X1..X3 only.
    EXPECT_EQ(nBeamCount, 9 + 3 * 2);
    EXPECT_EQ(Len(3, 0, 1), 0);
}

TEST_F(WallMouseEditTest, ToolWindowListsAndQuickBeams) {
    b->Beam(1, 1, 0, 1, mark);
    b->Beam(1, 1, 1, 1, mark);
    Refresh();
    form->DockSite().ToolWin1Click();
    ASSERT_NE(form->Widgets().ToolDlg, nullptr);
    EXPECT_TRUE(form->DockSite().ToolShown());
    TToolDlg& tool = *form->Widgets().ToolDlg;
    ASSERT_EQ(tool.lstBeam->count(), 2);
    EXPECT_EQ(tool.lstBeam->item(0)->text(), "Y2 / X2");
    EXPECT_EQ(tool.lstBeam->item(1)->text(), "X2 / Y2");
    // A pick on the plan selects its row.
    Press(Mid(Px(1, 1), Px(1, 2)), Qt::RightButton);
    EXPECT_TRUE(tool.lstBeam->item(1)->isSelected());
    EXPECT_TRUE(tool.LabelDelBeam->isEnabled());
    // Rows picked in the list select on the plan.
    tool.lstBeam->item(0)->setSelected(true);
    tool.lstBeamMouseUp();
    EXPECT_EQ(form->Plan().SelectBeam, 2);
    ExpectCountersMatchMarks();

    kv::TMakeBeamDlg& dlg = tool.MakeBeamForm();
    dlg.Done = 0;
    dlg.SetData();
    auto make = [&](int xy, int line, int start, int span) {
        dlg.cboXY->setCurrentIndex(xy);
        dlg.cboXYSelect();
        dlg.lstAxis1->setCurrentRow(line);
        dlg.lstAxis2->setCurrentRow(start);
        dlg.cboSpan->setCurrentIndex(span);
        dlg.btnMake->click();
    };
    // 3 spans from the second-last X axis end at the last.
    make(0, 0, 2, 2);
    EXPECT_EQ(Len(2, 0, 0), 1);
    EXPECT_EQ(dlg.DoneJiku2, 3);
    make(0, 2, 0, 3); // "最大値": X1..X4 on Y3
    EXPECT_EQ(dlg.Done, 2);
    EXPECT_EQ(Len(0, 2, 0) + Len(1, 2, 0) + Len(2, 2, 0), 3);
    // A run over an existing beam is refused: nothing placed, 取消 as it was.
    const int count = nBeamCount;
    make(0, 1, 0, 3);
    EXPECT_EQ(boxes.LastText(), "指定された区間内に既存の梁が存在します");
    EXPECT_EQ(nBeamCount, count);
    EXPECT_EQ(dlg.Done, 2);
    EXPECT_EQ(dlg.DoneFrame, 2);
    EXPECT_TRUE(dlg.btnUndo->isEnabled());
    // 取消 removes the last run only.
    dlg.btnUndo->click();
    EXPECT_EQ(Len(0, 2, 0) + Len(1, 2, 0) + Len(2, 2, 0), 0);
    EXPECT_EQ(Len(2, 0, 0), 1);
    EXPECT_EQ(nBeamCount, count - 3);
    EXPECT_FALSE(dlg.btnUndo->isEnabled());
    // A start point not in use.
    NodeInfo[0][1][kNodeState] = -1;
    make(0, 1, 0, 0);
    EXPECT_EQ(boxes.LastText(), "梁の始端が無効な節点になっています");

    // Without beam sections the window says so.
    BeamName.clear();
    tool.LabelMakeBeamClick();
    EXPECT_EQ(boxes.LastText(), "大梁の部材リストが定義されていません");
    form->DockSite().ToolWin1Click();
    EXPECT_FALSE(form->DockSite().ToolShown());
    EXPECT_FALSE(form->Commands().Action(QStringLiteral("ToolWin1"))->isChecked());
}

TEST_F(WallMouseEditTest, UndockedBoxDocksAgain) {
    form->Settings().bDocking1 = true;
    form->Modes().SelectViewMode(0);
    TModeMembDlg* memb = form->Widgets().ModeMembDlg;
    ASSERT_EQ(memb->parentWidget(), form->Widgets().PageControl1);
    EXPECT_FALSE(form->Commands().Action(QStringLiteral("Docking1"))->isEnabled());
    form->DockSite().FloatDockedBox(memb, QPoint(30, 40));
    EXPECT_FALSE(form->Settings().bDocking1);
    EXPECT_TRUE(form->Widgets().PageControl1->isHidden());
    EXPECT_TRUE(form->Commands().Action(QStringLiteral("Docking1"))->isEnabled());
    EXPECT_EQ(form->Commands().Action(QStringLiteral("Docking1"))->text(), "メニューボックスのドッキング(&C)");
    EXPECT_TRUE(memb->isWindow());
    EXPECT_EQ(form->DockSite().Shown(form->Widgets().ModeMembDlg), 0);
    form->Commands().Action(QStringLiteral("Docking1"))->trigger();
    EXPECT_TRUE(form->Settings().bDocking1);
    EXPECT_FALSE(form->Widgets().PageControl1->isHidden());
    EXPECT_EQ(memb->parentWidget(), form->Widgets().PageControl1);
    EXPECT_FALSE(memb->isHidden());
    EXPECT_FALSE(form->Commands().Action(QStringLiteral("Docking1"))->isEnabled());
}

TEST_F(WallMouseEditTest, AFloatingBoxDraggedOntoTheLeftSiteDocksThere) {
    form->show();
    form->Settings().bDocking1 = true;
    form->Modes().SelectViewMode(0);
    TModeMembDlg* memb = form->Widgets().ModeMembDlg;
    form->DockSite().FloatDockedBox(memb, form->mapToGlobal(QPoint(400, 300)));
    ASSERT_TRUE(memb->isWindow());
    ASSERT_TRUE(form->Widgets().PageControl1->isHidden());
    auto* drag = dynamic_cast<kv::TDockReturn*>(memb->findChild<QObject*>("DockReturn", Qt::FindDirectChildrenOnly));
    ASSERT_NE(drag, nullptr);
    const QRect zone = kv::DockSiteZone(form->Widgets().PageControl1);
    ASSERT_GE(zone.width(), kv::kDockSiteWidth);

    // Dragged by its body across the plan: it only moves.
    auto send = [memb](QEvent::Type type, QPoint global, Qt::MouseButtons buttons) {
        const QPoint local = memb->mapFromGlobal(global);
        QMouseEvent e(type, QPointF(local), QPointF(global), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(memb, &e);
    };
    const QPoint grab = memb->mapToGlobal(QPoint(5, 5));
    const QPoint onPlan =
        form->Widgets().PageControlView->mapToGlobal(form->Widgets().PageControlView->rect().center());
    send(QEvent::MouseButtonPress, grab, Qt::LeftButton);
    send(QEvent::MouseMove, onPlan, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, onPlan, Qt::NoButton);
    QApplication::processEvents();
    EXPECT_TRUE(memb->isWindow());
    EXPECT_EQ(memb->pos(), onPlan - (grab - form->mapToGlobal(QPoint(400, 300))));
    EXPECT_FALSE(form->Settings().bDocking1);

    // Dropped on the left edge: docked, the site back and the menu item off.
    const QPoint onSite = zone.center();
    send(QEvent::MouseButtonPress, memb->mapToGlobal(QPoint(5, 5)), Qt::LeftButton);
    send(QEvent::MouseMove, onSite, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, onSite, Qt::NoButton);
    QApplication::processEvents();
    EXPECT_EQ(memb->parentWidget(), form->Widgets().PageControl1);
    EXPECT_FALSE(memb->isWindow());
    EXPECT_TRUE(form->Settings().bDocking1);
    EXPECT_FALSE(form->Widgets().PageControl1->isHidden());
    EXPECT_FALSE(form->Commands().Action(QStringLiteral("Docking1"))->isEnabled());
    EXPECT_EQ(form->DockSite().Shown(form->Widgets().ModeMembDlg), 1);
    EXPECT_FALSE(memb->isHidden());
    // Docked, a drop does nothing more.
    EXPECT_FALSE(drag->DropAt(onSite));
}

} // namespace
