// Mouse editing of the plan, driven by mouse and key events sent to the
// plan's paint box and the main window: column and girder creation, the
// girder line, node states and girder splitting, selection by button and
// rubber band, deletion, the context menu, the keys and the status bar.
#include "MainFormFixture.h"
#include "model/Globals.h"
#include "model/UpdateFloor.h"
#include "platform/MessageBox.h"
#include "platform/RecordingCanvas.h"
#include "support/Fixture.h"
#include "mainwin/EditModes.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

using kv::TBoxAnswer;
using kv::TBoxAnswerer;
using kv::TDrawOp;

namespace {

// Sends Qt mouse, key and context menu events to a main window and checks what they leave in the
// global model tables, the view marks, the recorded drawing and the message boxes. A test opens a
// window on a small plan, may edit the model tables directly, and then calls Relayout so that the
// screen positions and marks match before it aims a click. The fixture's helpers turn grid points
// into pixels and single events into clicks and drags. Events are delivered synchronously, so
// results can be checked as soon as a helper returns.
const QString kBeamFullX =
    QStringLiteral("これ以上梁を登録できません\r\n[ツール]-[環境設定]で最大部材数を増やしてください");
const QString kBeamFullY = QStringLiteral("これ以上梁を登録できません");

// The position is read at the moment of the call, so a point kept from before a Relayout does not
// follow the new layout. Build click targets after the last Relayout.
QPoint Px(int x, int y) {
    return QPoint(kv6::NodeView[x][y][kv6::kLinkPixX], kv6::NodeView[x][y][kv6::kLinkPixY]);
}

class MouseTest : public kvtest::PlanRecordingTest {
protected:
    // A window on a plan of X axes 0..nx and Y axes 0..ny (4 m spans), one
    // column and one girder section chosen as the placing sections.
    kv6::TMainForm& Open(int nx = 3, int ny = 1) {
        auto& f = StartRecording();
        // Spans lie between axes, so n spans give n + 1 axes: Open(3, 1) makes X axes 0..3 and Y
        // axes 0..1, eight grid points in all.
        kvtest::SetSpans(std::vector<float>(nx, 4000.0f), std::vector<float>(ny, 4000.0f));
        col = kvtest::AddColumnSection(QStringLiteral("C1"), 0, 0, 600, 600);
        beam = kvtest::AddBeamSection(QStringLiteral("G1"), 0, 400, 700);
        kvtest::Of(f).nPlaceColMark() = col;
        kvtest::Of(f).nPlaceBeamMark() = beam;
        Relayout(f);
        return f;
    }
    // To be called after a test edits the model tables directly, and before it clicks. Clearing
    // the recording comes last, so that drawing done during the layout is not mistaken for the
    // result of the action under test.
    void Relayout(kv6::TMainForm& f) {
        kv6::UpdateFloor();
        f.Drawing().UpdateScale();
        f.Modes().UpdateStatusBar();
        view.Clear();
    }
    void Mouse(kv6::TMainForm& f, QEvent::Type type, Qt::MouseButton button, QPoint p,
               Qt::KeyboardModifiers mods = Qt::NoModifier) {
        // Qt reports the buttons still down after the event: a release no longer includes its own
        // button, while a press or a drag move does.
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        // The same point serves as local and global position, so the global one is not a real
        // screen coordinate. The event can live on the stack because sendEvent handles it before
        // returning and does not take ownership.
        QMouseEvent e(type, QPointF(p), QPointF(p), button, held, mods);
        QCoreApplication::sendEvent(kvtest::Of(f).TheView(), &e);
    }
    void Click(kv6::TMainForm& f, Qt::MouseButton button, QPoint p,
               Qt::KeyboardModifiers mods = Qt::NoModifier) {
        Mouse(f, QEvent::MouseButtonPress, button, p, mods);
        Mouse(f, QEvent::MouseButtonRelease, button, p, mods);
    }
    // Sends one press, two moves (halfway and at the end) and one release. Tests that count the
    // lines drawn during a drag depend on this exact sequence.
    void Drag(kv6::TMainForm& f, QPoint from, QPoint to, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        Mouse(f, QEvent::MouseButtonPress, Qt::LeftButton, from, mods);
        Mouse(f, QEvent::MouseMove, Qt::LeftButton, (from + to) / 2, mods);
        Mouse(f, QEvent::MouseMove, Qt::LeftButton, to, mods);
        Mouse(f, QEvent::MouseButtonRelease, Qt::LeftButton, to, mods);
    }
    // Keys go to the main window itself, not to the paint box that gets the mouse events. Only the
    // press is sent, with no release.
    void Key(kv6::TMainForm& f, int key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&f, &e);
    }
    // The context menu a right click asks for.
    bool ContextMenuOpens(kv6::TMainForm& f, QPoint p) {
        // A mouse event passed to sendEvent does not make Qt produce a context menu event, so it
        // is sent here by hand. A test therefore has to do the right click first if the menu
        // depends on it. The menu is hidden again so that the next call starts with it closed.
        QContextMenuEvent e(QContextMenuEvent::Mouse, p, kvtest::Of(f).TheView()->mapToGlobal(p));
        QCoreApplication::sendEvent(kvtest::Of(f).TheView(), &e);
        const bool shown = kvtest::Of(f).PopupMenu1()->isVisible();
        kvtest::Of(f).PopupMenu1()->hide();
        return shown;
    }
    QString Status(kv6::TMainForm& f) { return kvtest::Of(f).StatusPanel1()->text(); }

    // Keeps the texts of the message boxes raised during a test. Loops clear it before each case,
    // since otherwise LastText could still hold the message of the case before.
    TBoxAnswerer boxes;
    int col = -1;
    int beam = -1;
};

// ---------------------------------------------------------------------------
// Columns
// ---------------------------------------------------------------------------

TEST_F(MouseTest, LeftClickOnNodeCreatesColumn) {
    auto& f = Open();
    // The change counters are compared by difference, so it does not matter what Open has already
    // added to them.
    const int modify = kv6::nModify, pre = kv6::nModPre, calc = kv6::nModCalc;
    Click(f, Qt::LeftButton, Px(1, 0));
    const int row = kv6::NodeInfo[1][0][kv6::kNodeColumn];
    ASSERT_GE(row, 0);
    EXPECT_EQ(kv6::ColumnInfo[row][kv6::kColSection], col);
    EXPECT_EQ(kv6::ColumnInfo[row][kv6::kColNumber], -1);
    EXPECT_EQ(kv6::ColumnInfo[row][kv6::kColWeight], 100);
    EXPECT_EQ(kv6::ColumnInfo[row][kv6::kColStiffX], -1);
    EXPECT_EQ(kv6::ColumnInfo[row][kv6::kColFoundation], 0);
    // The view marks for members take three values in these tests: 0 for no member, 1 for one that
    // is present and 2 for one that is selected.
    EXPECT_EQ(kv6::NodeView[1][0][kv6::kLinkColumn], 1);
    EXPECT_EQ(kv6::nColumnNum, 1);
    EXPECT_EQ(Status(f), QStringLiteral("柱の数： 1,  大梁の数： 0,  定義済み床組の数： 0"));
    EXPECT_EQ(kv6::nModify, modify + 1);
    EXPECT_EQ(kv6::nModPre, pre + 1);
    EXPECT_EQ(kv6::nModCalc, calc + 1);
    EXPECT_TRUE(boxes.Boxes().empty());
    // The column is drawn where it stands.
    EXPECT_FALSE(view.Records().empty());
}

TEST_F(MouseTest, ColumnRefusals) {
    struct Case {
        const char* what;
        int x, y;
        QString text;
    };
    const Case cases[] = {
        {"no node", 1, 0, QStringLiteral("無効な節点です")},
        {"tip axis", 3, 0, QStringLiteral("片持梁の先端軸上に柱を作成することはできません")},
        {"no section", 2, 1, QStringLiteral("柱リストを定義してください")},
    };
    auto& f = Open();
    // A state of -1 makes the grid point no node, and the axis name "*" makes X axis 3 a
    // cantilever tip axis. Both are written straight to the model, so Relayout has to follow.
    kv6::NodeInfo[1][0][kv6::kNodeState] = -1;
    kvtest::SetAxisName(0, 3, QStringLiteral("*"));
    Relayout(f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the third case, at x = 2, runs without a placing section. The other two keep a
        // valid one, so their refusal can only come from the point or the axis.
        kvtest::Of(f).nPlaceColMark() = c.x == 2 ? -1 : col;
        boxes.Clear();
        Click(f, Qt::LeftButton, Px(c.x, c.y));
        EXPECT_EQ(boxes.LastText(), c.text);
        EXPECT_EQ(kv6::NodeInfo[c.x][c.y][kv6::kNodeColumn], -1);
    }
    EXPECT_EQ(kv6::nColumnNum, 0);
}

TEST_F(MouseTest, ColumnRowsAreReclaimedBeforeTheCapacityMessage) {
    auto& f = Open();
    kv6::nMaxCol = 1; // rows 0 and 1
    ASSERT_TRUE(f.Editing().MakeColumn(0, 0, false, -1));
    // Row 1 is taken but no grid point refers to it.
    kv6::ColumnInfo[1][kv6::kColSection] = 0;
    // The limit is the highest row index, so 1 allows two rows. Row 0 belongs to (0, 0), and row 1
    // looks used but is unreferenced, so this call must take it back instead of reporting that the
    // table is full.
    ASSERT_TRUE(f.Editing().MakeColumn(1, 0, false, -1));
    EXPECT_EQ(kv6::NodeInfo[1][0][kv6::kNodeColumn], 1);
    // Both rows are now referenced by grid points, so nothing can be reclaimed and the capacity
    // message appears.
    EXPECT_FALSE(f.Editing().MakeColumn(2, 0, false, -1));
    EXPECT_EQ(
        boxes.LastText(),
        QStringLiteral("これ以上柱を登録できません\r\n[ツール]-[環境設定]で最大部材数を増やしてください"));
    EXPECT_EQ(kv6::NodeInfo[2][0][kv6::kNodeColumn], -1);
    // A point already holding a column is refused without a message.
    boxes.Clear();
    EXPECT_FALSE(f.Editing().MakeColumn(0, 0, false, -1));
    EXPECT_TRUE(boxes.Boxes().empty());
}

// ---------------------------------------------------------------------------
// Girder line
// ---------------------------------------------------------------------------

TEST_F(MouseTest, GirderLineOverFourNodesCreatesThreeGirders) {
    auto& f = Open();
    // View mode 1 is the girder mode, where a left drag that starts on a node draws a girder line
    // instead of placing a column.
    kvtest::Of(f).ViewMode() = 1;
    Drag(f, Px(0, 0), Px(3, 0));
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
    // A girder is stored at its start point, so the line over nodes 0 to 3 leaves rows at x = 0, 1
    // and 2 and none at x = 3.
    for (int x = 0; x < 3; ++x) {
        const int row = kv6::NodeInfo[x][0][kv6::kNodeBeamX];
        ASSERT_GE(row, 0) << x;
        EXPECT_EQ(kv6::BeamInfo[row][kv6::kBeamSection], beam);
        EXPECT_EQ(kv6::BeamInfo[row][kv6::kBeamSpan], 1);
        EXPECT_EQ(kv6::BeamInfo[row][kv6::kBeamWall], -1);
        EXPECT_EQ(kv6::BeamInfo[row][kv6::kBeamWeight], 100);
    }
    // The outgoing mark sits on the point a girder leaves and the incoming mark on the point it
    // reaches, so the two ends of the line carry one kind each.
    EXPECT_EQ(kv6::NodeView[0][0][kv6::kLinkOutX], 1);
    EXPECT_EQ(kv6::NodeView[3][0][kv6::kLinkInX], 1);
    EXPECT_EQ(kv6::nBeamNum, 3);
    EXPECT_EQ(Status(f), QStringLiteral("柱の数： 0,  大梁の数： 3,  定義済み床組の数： 0"));
    // The line was drawn and erased with the XOR pen.
    int xorLines = 0;
    for (const auto& r : view.RecordsOf(TDrawOp::Line))
        if (r.Pen.Mode == kv::pmXor) ++xorLines;
    // This number belongs to the events Drag sends. A change to the moves in Drag can change it
    // without any change in the girder code.
    EXPECT_EQ(xorLines, 5);
    EXPECT_FALSE(kvtest::Of(f).BeamSwitch());
}

TEST_F(MouseTest, GirderLinePassesPointsThatAreNoNodes) {
    auto& f = Open();
    kvtest::Of(f).ViewMode() = 1;
    kv6::NodeInfo[2][0][kv6::kNodeState] = -1;
    Relayout(f);
    Drag(f, Px(0, 0), Px(3, 0));
    EXPECT_EQ(kv6::BeamInfo[kv6::NodeInfo[0][0][kv6::kNodeBeamX]][kv6::kBeamSpan], 1);
    // The span counts grid intervals. With (2, 0) switched off, the line gives 0-1 with span 1 and
    // 1-3 with span 2. The point passed over gets no girder row, yet it carries both marks because
    // the girder runs through it.
    EXPECT_EQ(kv6::BeamInfo[kv6::NodeInfo[1][0][kv6::kNodeBeamX]][kv6::kBeamSpan], 2);
    EXPECT_EQ(kv6::NodeInfo[2][0][kv6::kNodeBeamX], -1);
    EXPECT_EQ(kv6::NodeView[2][0][kv6::kLinkOutX], 1);
    EXPECT_EQ(kv6::NodeView[2][0][kv6::kLinkInX], 1);
}

TEST_F(MouseTest, GirderAcrossAPointWithACrossingGirderStopsThere) {
    auto& f = Open(3, 2);
    kvtest::Of(f).ViewMode() = 1;
    // A Y girder from (1, 0) to (1, 2) passes (1, 1), which is no node.
    kv6::NodeInfo[1][1][kv6::kNodeState] = -1;
    kvtest::PlaceGirderY(1, 0, 2, beam);
    Relayout(f);
    // From (0, 1) the next node is (2, 1), but a girder between them would cross the Y girder at
    // (1, 1), so that piece is left out. The line then goes on from (2, 1) to (3, 1) with span 1.
    // The total of two is this piece plus the Y girder.
    Drag(f, Px(0, 1), Px(3, 1));
    EXPECT_EQ(kv6::NodeInfo[0][1][kv6::kNodeBeamX], -1);
    const int row = kv6::NodeInfo[2][1][kv6::kNodeBeamX];
    ASSERT_GE(row, 0);
    EXPECT_EQ(kv6::BeamInfo[row][kv6::kBeamSpan], 1);
    EXPECT_EQ(kv6::nBeamNum, 2);
}

TEST_F(MouseTest, GirderLineReleasedNearItsStartCreatesNothing) {
    auto& f = Open();
    kvtest::Of(f).ViewMode() = 1;
    const int modify = kv6::nModify;
    // A release two pixels from the press counts as no line at all: no girder, no message and no
    // change to the counter. A release further away on empty plan is answered with a message
    // instead.
    Drag(f, Px(1, 0), Px(1, 0) + QPoint(2, -2));
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(kv6::nBeamNum, 0);
    EXPECT_EQ(kv6::nModify, modify);
    EXPECT_FALSE(kvtest::Of(f).BeamSwitch());
}

TEST_F(MouseTest, GirderLineRefusals) {
    struct Case {
        const char* what;
        QPoint from, to;
        QString text;
    };
    auto& f = Open(3, 2);
    kvtest::Of(f).ViewMode() = 1;
    kv6::NodeInfo[2][2][kv6::kNodeState] = -1;
    kvtest::SetAxisName(0, 3, QStringLiteral("*"));
    Relayout(f);
    // The cases are built after Relayout because Px reads the pixel positions when the array is
    // filled.
    const Case cases[] = {
        {"diagonal", Px(0, 0), Px(1, 1), QStringLiteral("梁を作成できません")},
        {"empty plan", Px(0, 0), Px(0, 0) + QPoint(30, 30), QStringLiteral("梁を作成できません")},
        {"end no node", Px(1, 2), Px(2, 2), QStringLiteral("始端または終端が無効な節点です")},
        {"tip axis", Px(3, 0), Px(3, 1), QStringLiteral("片持梁の先端軸上に大梁を作成することはできません")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.Clear();
        Drag(f, c.from, c.to);
        // The drag includes two moves, so exactly one box also shows that the refusal is not
        // repeated while the line is being drawn.
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.LastText(), c.text);
    }
    EXPECT_EQ(kv6::nBeamNum, 0);
}

TEST_F(MouseTest, ShiftTiesTheLineToTheAxisDirection) {
    struct Case {
        QPoint offset, end;
    };
    auto& f = Open();
    kvtest::Of(f).ViewMode() = 1;
    const QPoint s = Px(1, 0);
    const Case cases[] = {
        {QPoint(30, 10), s + QPoint(30, 0)},
        {QPoint(10, -30), s + QPoint(0, -30)},
        {QPoint(20, 20), s + QPoint(0, 20)}, // equal offsets snap vertical
    };
    // With Shift the larger offset decides the direction: (30, 10) ends at (30, 0) and (10, -30)
    // at (0, -30). The same position is then sent without Shift and the end is free again, so the
    // key is read on each move and not fixed at the press. Releasing one pixel from the start ends
    // the line without a girder or a message.
    for (const Case& c : cases) {
        Mouse(f, QEvent::MouseButtonPress, Qt::LeftButton, s);
        ASSERT_TRUE(kvtest::Of(f).BeamSwitch());
        Mouse(f, QEvent::MouseMove, Qt::LeftButton, s + c.offset, Qt::ShiftModifier);
        EXPECT_EQ(kvtest::Of(f).BeamOld(), c.end);
        Mouse(f, QEvent::MouseMove, Qt::LeftButton, s + c.offset);
        EXPECT_EQ(kvtest::Of(f).BeamOld(), s + c.offset);
        Mouse(f, QEvent::MouseButtonRelease, Qt::LeftButton, s + QPoint(1, 1));
    }
    EXPECT_TRUE(boxes.Boxes().empty());
}

// ---------------------------------------------------------------------------
// Node states
// ---------------------------------------------------------------------------

class NodeModeTest : public MouseTest {
protected:
    // A girder from (0, 0) over the points (1, 0) and (2, 0), which are no
    // nodes, to (3, 0); the node mode's first sub-mode.
    kv6::TMainForm& OpenLongGirder() {
        auto& f = Open(3, 2);
        kv6::NodeInfo[1][0][kv6::kNodeState] = -1;
        kv6::NodeInfo[2][0][kv6::kNodeState] = -1;
        longRow = kvtest::PlaceGirderX(0, 0, 3, beam);
        // The placing section differs from the long girder's own, so that after a split the new
        // part can be told from the old one.
        beam2 = kvtest::AddBeamSection(QStringLiteral("G2"), 0, 300, 600);
        kvtest::Of(f).nPlaceBeamMark() = beam2;
        kvtest::Of(f).ViewMode() = 3;
        kvtest::Of(f).NodeView() = 0;
        Relayout(f);
        return f;
    }
    QPoint Crossing(kv6::TMainForm& f, int x, int y) {
        // X and Y axis positions share one array, with the Y axes starting at index 51.
        // Crossing(f, 1, 1) reads entries 1 and 52.
        return QPoint(kvtest::Of(f).AxisPix()[x], kvtest::Of(f).AxisPix()[51 + y]);
    }
    int longRow = -1;
    int beam2 = -1;
};

TEST_F(NodeModeTest, MakingAMidPointANodeSplitsTheGirder) {
    auto& f = OpenLongGirder();
    const int modify = kv6::nModify;
    Click(f, Qt::LeftButton, Crossing(f, 1, 0));
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
    EXPECT_EQ(kv6::NodeInfo[1][0][kv6::kNodeState], 0);
    // The girder had span 3. Split at (1, 0), its own row shrinks to 1 and a second row starting
    // at the new node takes the remaining 2. That part still runs over (2, 0), which stays no
    // node.
    EXPECT_EQ(kv6::BeamInfo[longRow][kv6::kBeamSpan], 1);
    const int second = kv6::NodeInfo[1][0][kv6::kNodeBeamX];
    ASSERT_GE(second, 0);
    EXPECT_NE(second, longRow);
    EXPECT_EQ(kv6::BeamInfo[second][kv6::kBeamSpan], 2);
    // The second part is a new girder of the placing section.
    EXPECT_EQ(kv6::BeamInfo[second][kv6::kBeamSection], beam2);
    EXPECT_EQ(kv6::BeamInfo[second][kv6::kBeamWeight], 100);
    EXPECT_EQ(kv6::nBeamNum, 2);
    EXPECT_GT(kv6::nModify, modify);
}

TEST_F(NodeModeTest, RightClickTogglesAndTheMenuStillOpens) {
    auto& f = OpenLongGirder();
    Click(f, Qt::RightButton, Crossing(f, 2, 1));
    EXPECT_EQ(kv6::NodeInfo[2][1][kv6::kNodeState], -1);
    EXPECT_TRUE(kvtest::Of(f).bAutoPopup());
    EXPECT_TRUE(ContextMenuOpens(f, Crossing(f, 2, 1)));
    // ContextMenuOpens sends no button event and so does not toggle the node. This second click
    // finds -1 and brings the state back to 0.
    Click(f, Qt::RightButton, Crossing(f, 2, 1));
    EXPECT_EQ(kv6::NodeInfo[2][1][kv6::kNodeState], 0);
}

TEST_F(NodeModeTest, SplitWithoutAFreeRowIsRefusedAndChangesNothing) {
    struct Case {
        const char* what;
        int dir;
        QString text;
    };
    const Case cases[] = {{"X girder", 0, kBeamFullX}, {"Y girder", 1, kBeamFullY}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& f = Open(3, 3);
        kv6::NodeInfo[1][1][kv6::kNodeState] = -1;
        // One row, taken by the girder over the point.
        kv6::nMaxBeam = 0;
        const int row =
            c.dir == 0 ? kvtest::PlaceGirderX(0, 1, 2, beam) : kvtest::PlaceGirderY(1, 0, 2, beam);
        ASSERT_EQ(row, 0);
        kvtest::Of(f).ViewMode() = 3;
        kvtest::Of(f).NodeView() = 0;
        Relayout(f);
        // Taken after the setup, so that it shows whether the refused click counted as a change.
        // State, span and start slot are checked with it: a refused split must leave no half of
        // its work behind.
        const int modify = kv6::nModify;
        boxes.Clear();
        Click(f, Qt::LeftButton, QPoint(kvtest::Of(f).AxisPix()[1], kvtest::Of(f).AxisPix()[52]));
        EXPECT_EQ(boxes.LastText(), c.text);
        EXPECT_EQ(kv6::NodeInfo[1][1][kv6::kNodeState], -1);
        EXPECT_EQ(kv6::BeamInfo[0][kv6::kBeamSpan], 2);
        // The start slot is addressed by number, 1 for the X case and 2 for the Y case, so this
        // check depends on the order of the fields in NodeInfo.
        EXPECT_EQ(kv6::NodeInfo[1][1][1 + c.dir], -1);
        EXPECT_EQ(kv6::nModify, modify);
        // Each turn opens its own window, so this one is dropped first. The reference f must not
        // be used after this.
        form.reset();
    }
}

TEST_F(NodeModeTest, NodeRefusals) {
    auto& f = OpenLongGirder();
    kvtest::PlaceColumn(0, 1, col);
    kvtest::PlaceGirderY(2, 1, 1, beam);
    Relayout(f);
    struct Case {
        int x, y;
        QString text;
    };
    // The setup gives each point one obstacle: a column at (0, 1), a Y girder from (2, 1) to (2,
    // 2) that supplies a start and an end, and the end of the long girder at (3, 0).
    const Case cases[] = {
        {0, 1, QStringLiteral("節点に柱があるため無効化できません")},
        {2, 1, QStringLiteral("節点に梁の始端があるため無効化できません")},
        {3, 0, QStringLiteral("節点に梁の終端があるため無効化できません")},
        {2, 2, QStringLiteral("節点に梁の終端があるため無効化できません")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        boxes.Clear();
        EXPECT_FALSE(f.Editing().ModifyNodeCondition(c.x, c.y));
        EXPECT_EQ(boxes.LastText(), c.text);
        EXPECT_NE(kv6::NodeInfo[c.x][c.y][kv6::kNodeState], -1);
    }
    kvtest::SetSameness(3, 2, 1);
    boxes.Clear();
    EXPECT_FALSE(f.Editing().ModifyNodeCondition(3, 2));
    EXPECT_EQ(boxes.LastText(), QStringLiteral("節点の同一化先は無効化できません"));
}

// ---------------------------------------------------------------------------
// Selection
// ---------------------------------------------------------------------------

TEST_F(MouseTest, LeftButtonSelectSettingOnlySelectsAColumn) {
    auto& f = Open();
    kvtest::PlaceColumn(1, 0, col);
    Relayout(f);
    // With this setting at 1 the left button selects an existing column. Tests that leave the
    // setting alone select with the right button.
    kvtest::Of(f).nMouseStat() = 1;
    Click(f, Qt::LeftButton, Px(1, 0));
    EXPECT_EQ(kvtest::Of(f).SelectCol(), 1);
    EXPECT_EQ(kv6::NodeView[1][0][kv6::kLinkColumn], 2);
    EXPECT_FALSE(kvtest::Of(f).bAutoPopup());
    EXPECT_TRUE(kvtest::Of(f).DelMemb1()->isEnabled());
    // A left click on an empty node still creates a column, and ends the selection.
    Click(f, Qt::LeftButton, Px(2, 0));
    EXPECT_GE(kv6::NodeInfo[2][0][kv6::kNodeColumn], 0);
    EXPECT_EQ(kvtest::Of(f).SelectCol(), 0);
    EXPECT_EQ(kv6::NodeView[1][0][kv6::kLinkColumn], 1);
}

TEST_F(MouseTest, ShiftWithTheSelectButtonAddsToTheSelection) {
    auto& f = Open();
    kvtest::PlaceColumn(0, 0, col);
    kvtest::PlaceColumn(1, 0, col);
    Relayout(f);
    Click(f, Qt::RightButton, Px(0, 0));
    Click(f, Qt::RightButton, Px(1, 0), Qt::ShiftModifier);
    EXPECT_EQ(kvtest::Of(f).SelectCol(), 2);
    // A plain click on a column that is already selected does not toggle it. It replaces the whole
    // selection, so the count goes from 2 to 1 and the other column's mark returns to 1.
    Click(f, Qt::RightButton, Px(0, 0));
    EXPECT_EQ(kvtest::Of(f).SelectCol(), 1);
    EXPECT_EQ(kv6::NodeView[1][0][kv6::kLinkColumn], 1);
}

TEST_F(MouseTest, RightClickOnMemberSelectsWithoutTheMenu) {
    auto& f = Open();
    kvtest::PlaceColumn(1, 0, col);
    Relayout(f);
    Click(f, Qt::RightButton, Px(1, 0));
    EXPECT_EQ(kvtest::Of(f).SelectCol(), 1);
    // The right click decides this flag and the context menu event that follows goes by it:
    // cleared over a member, set over empty plan. The click must therefore come before the menu
    // check.
    EXPECT_FALSE(kvtest::Of(f).bAutoPopup());
    EXPECT_FALSE(ContextMenuOpens(f, Px(1, 0)));
    // Empty plan: the menu opens.
    const QPoint empty = Px(1, 0) + QPoint(40, -40);
    Click(f, Qt::RightButton, empty);
    EXPECT_TRUE(kvtest::Of(f).bAutoPopup());
    EXPECT_TRUE(ContextMenuOpens(f, empty));
}

TEST_F(MouseTest, RightClickOnGirderSelectsIt) {
    auto& f = Open();
    kvtest::PlaceGirderX(0, 0, 2, beam);
    kvtest::Of(f).ViewMode() = 1;
    Relayout(f);
    // The girder covers two intervals, so this point lies a quarter of the way along it, clear of
    // the nodes. The selection mark goes to its start point (0, 0), and 0 stands for the X
    // direction.
    Click(f, Qt::RightButton, (Px(0, 0) + Px(1, 0)) / 2);
    EXPECT_EQ(kvtest::Of(f).SelectBeam(), 1);
    EXPECT_EQ(kv6::NodeView[0][0][kv6::kLinkOutX], 2);
    EXPECT_EQ(kvtest::Of(f).SelectBeamXY(), 0);
    EXPECT_FALSE(kvtest::Of(f).bAutoPopup());
}

TEST_F(MouseTest, RubberBandInGirderModeTakesStartsOnTheEdgeButNotEnds) {
    auto& f = Open();
    kvtest::PlaceGirderX(0, 0, 1, beam);
    kvtest::PlaceGirderX(1, 0, 1, beam);
    kvtest::PlaceGirderX(2, 0, 1, beam);
    kvtest::Of(f).ViewMode() = 1;
    Relayout(f);
    // Left edge through the start of girder 1-2; the right edge beyond node 2.
    Drag(f, Px(1, 0) + QPoint(0, -20), Px(2, 0) + QPoint(20, 20));
    // The press 20 pixels above the node starts a band and not a girder line. Girder 0-1 starts
    // left of the band and 2-3 ends right of it, so only 1-2 is taken, with its start exactly on
    // the edge.
    EXPECT_EQ(kvtest::Of(f).SelectBeam(), 1);
    EXPECT_EQ(kv6::NodeView[1][0][kv6::kLinkOutX], 2);
    // Right edge through the end of girder 1-2: nothing.
    Drag(f, Px(1, 0) + QPoint(0, -20), Px(2, 0) + QPoint(0, 20));
    EXPECT_EQ(kvtest::Of(f).SelectBeam(), 0);
    EXPECT_EQ(kv6::NodeView[1][0][kv6::kLinkOutX], 1);
    EXPECT_FALSE(kvtest::Of(f).DragRectSwitch());
}

TEST_F(MouseTest, RubberBandSelectsColumnsStrictlyInside) {
    auto& f = Open();
    for (int x = 0; x <= 3; ++x) kvtest::PlaceColumn(x, 0, col);
    Relayout(f);
    // The right edge runs exactly through node 2. Columns 0 and 1 lie inside, column 2 on the edge
    // is left out, and the count is 2.
    Drag(f, Px(0, 0) + QPoint(-20, -20), Px(2, 0) + QPoint(0, 20));
    EXPECT_EQ(kvtest::Of(f).SelectCol(), 2);
    EXPECT_EQ(kv6::NodeView[2][0][kv6::kLinkColumn], 1);
    // A band smaller than 3 pixels selects nothing and leaves the selection.
    Drag(f, Px(0, 0) + QPoint(-20, -20), Px(0, 0) + QPoint(-18, -18));
    EXPECT_EQ(kvtest::Of(f).SelectCol(), 2);
    EXPECT_FALSE(kvtest::Of(f).DragRectSwitch());
}

// ---------------------------------------------------------------------------
// Deletion, keys, menu, status bar
// ---------------------------------------------------------------------------

TEST_F(MouseTest, DeleteKeyAsksAndRedraws) {
    auto& f = Open();
    kvtest::PlaceColumn(1, 0, col);
    Relayout(f);
    Click(f, Qt::RightButton, Px(1, 0));
    boxes.Script({TBoxAnswer::No});
    view.Clear();
    Key(f, Qt::Key_Delete);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("選択された柱を削除します"));
    EXPECT_GE(kv6::NodeInfo[1][0][kv6::kNodeColumn], 0);
    EXPECT_FALSE(view.Records().empty()); // redrawn also after No
    // Answering No keeps the selection, so the next key press acts on the same column without
    // another click.
    boxes.Script({TBoxAnswer::Yes});
    // The row has to be read before the deletion, which sets the grid point's link to -1. The
    // freed row itself is recognised by its section of -1.
    const int row = kv6::NodeInfo[1][0][kv6::kNodeColumn];
    const int modify = kv6::nModify;
    Key(f, Qt::Key_Delete);
    EXPECT_EQ(kv6::NodeInfo[1][0][kv6::kNodeColumn], -1);
    EXPECT_EQ(kv6::ColumnInfo[row][kv6::kColSection], -1);
    EXPECT_EQ(kv6::NodeView[1][0][kv6::kLinkColumn], 0);
    EXPECT_EQ(kvtest::Of(f).SelectCol(), 0);
    EXPECT_EQ(kv6::nModify, modify + 1);
    EXPECT_EQ(Status(f), QStringLiteral("柱の数： 0,  大梁の数： 0,  定義済み床組の数： 0"));
}

TEST_F(MouseTest, DeletingWithNothingSelectedAsksNothing) {
    auto& f = Open();
    view.Clear();
    f.Editing().DeleteMemb();
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_FALSE(view.Records().empty());
}

TEST_F(MouseTest, DeletingGirdersClearsTheirLinks) {
    auto& f = Open();
    const int row = kvtest::PlaceGirderX(0, 0, 3, beam);
    kv6::NodeInfo[1][0][kv6::kNodeState] = -1;
    kvtest::Of(f).ViewMode() = 1;
    Relayout(f);
    f.Editing().SelectAllMembers();
    // No answer is scripted here, yet the deletion goes through, so the test relies on the
    // answerer accepting the box by default.
    f.Editing().DeleteMemb();
    EXPECT_EQ(boxes.LastText(), QStringLiteral("選択された梁を削除します"));
    EXPECT_EQ(kv6::BeamInfo[row][kv6::kBeamSection], -1);
    EXPECT_EQ(kv6::NodeInfo[0][0][kv6::kNodeBeamX], -1);
    // The girder passes (1, 0) and (2, 0) between its ends. Its marks must vanish from every point
    // along it, not only from the start point that holds the row.
    for (int x = 0; x <= 3; ++x) {
        EXPECT_EQ(kv6::NodeView[x][0][kv6::kLinkOutX], 0) << x;
        EXPECT_EQ(kv6::NodeView[x][0][kv6::kLinkInX], 0) << x;
    }
    EXPECT_EQ(kv6::nBeamNum, 0);
}

TEST_F(MouseTest, DeletingAFloorFramingFreesItsSlot) {
    auto& f = Open(2, 1);
    kvtest::PlaceGrid(beam, -1);
    kvtest::PutPattern(0, 0, 5);
    // A value other than -1 is put in the slot, so that the later check can tell a cleared slot
    // from one that was never filled.
    kv6::SlabInfo[5].Beam[0][2] = 0;
    kvtest::Of(f).ViewMode() = 2;
    Relayout(f);
    ASSERT_EQ(kv6::nSpanSlab, 1);
    // The middle of the bay, away from its nodes and girders, so the click picks the floor
    // framing.
    Click(f, Qt::RightButton, (Px(0, 0) + Px(1, 1)) / 2);
    ASSERT_EQ(kvtest::Of(f).SelectSubFrame(), 1);
    f.Editing().DeleteMemb();
    EXPECT_EQ(boxes.LastText(), QStringLiteral("選択された床組のデータを削除します"));
    EXPECT_EQ(kv6::SlabInfo[5].Data[23], -1);
    EXPECT_EQ(kv6::SlabInfo[5].Beam[0][2], -1);
    EXPECT_EQ(kv6::NodeInfo[0][0][kv6::kNodeSlab], -1);
    EXPECT_EQ(kv6::nSpanSlab, 0);
    EXPECT_EQ(kvtest::Of(f).SelectSubFrame(), 0);
}

TEST_F(MouseTest, EscapeEndsTheSelectionAndPageKeysZoom) {
    auto& f = Open();
    kvtest::PlaceColumn(1, 0, col);
    Relayout(f);
    Click(f, Qt::RightButton, Px(1, 0));
    ASSERT_EQ(kvtest::Of(f).SelectCol(), 1);
    Key(f, Qt::Key_Escape);
    EXPECT_EQ(kvtest::Of(f).SelectCol(), 0);
    const int zoom = kvtest::Of(f).ZoomNum();
    Key(f, Qt::Key_PageUp);
    EXPECT_EQ(kvtest::Of(f).ZoomNum(), zoom + 1);
    Key(f, Qt::Key_PageDown);
    EXPECT_EQ(kvtest::Of(f).ZoomNum(), zoom);
}

TEST_F(MouseTest, DesignationClicksToggleInSectionMode) {
    auto& f = Open();
    kvtest::PlaceColumn(1, 0, col);
    kvtest::PlaceGirderX(1, 0, 1, beam);
    kvtest::Of(f).ViewMode() = 5;
    Relayout(f);
    const int mat = kv6::nModMat;
    Click(f, Qt::LeftButton, Px(1, 0));
    EXPECT_EQ(kv6::NodeInfo[1][0][kv6::kNodeColumnOut], 1);
    Click(f, Qt::LeftButton, (Px(1, 0) + Px(2, 0)) / 2);
    EXPECT_EQ(kv6::NodeInfo[1][0][kv6::kNodeBeamOutX], 1);
    // In this second view the same click on the girder sets a different field, and the first
    // designation is not the one toggled.
    kvtest::Of(f).MatView() = 1;
    Click(f, Qt::LeftButton, (Px(1, 0) + Px(2, 0)) / 2);
    EXPECT_EQ(kv6::NodeInfo[1][0][kv6::kNodeBeamOut2X], 1);
    Click(f, Qt::LeftButton, Px(1, 0)); // columns have no second designation
    EXPECT_EQ(kv6::NodeInfo[1][0][kv6::kNodeColumnOut], 1);
    // Four clicks but three changes: the last one, on the column in the second view, neither
    // toggles the designation nor counts.
    EXPECT_EQ(kv6::nModMat, mat + 3);
}

TEST_F(MouseTest, ContextMenuSwitchesTheMode) {
    auto& f = Open();
    kvtest::Of(f).SelMode1()->trigger();
    EXPECT_EQ(kvtest::Of(f).ViewMode(), 1);
    kvtest::Of(f).SelMode3()->trigger();
    EXPECT_EQ(kvtest::Of(f).ViewMode(), 3);
    EXPECT_EQ(Status(f), QStringLiteral("節点の状態を変更します"));
}

TEST_F(MouseTest, StatusBarTextByMode) {
    struct Case {
        int mode, sub, rslt;
        QString text;
    };
    const Case cases[] = {
        {3, 2, 0, QStringLiteral("軸交点からの節点の移動量 (mm)：（X方向，Y方向，Z方向）")},
        {3, 4, 0, QString()},
        {4, 0, 7,
         QStringLiteral(
             "支点反力(kN) 1行目：長期，2行目：X正方向地震時, 3行目：X負方向地震時，4行目：Y正方向地震時, "
             "5行目：Y負方向地震時")},
        {4, 0, 21, QStringLiteral("柱の短期せん断検定比")},
        {4, 0, 0, QString()},
        {5, 0, 0, QString()},
    };
    auto& f = Open();
    for (const Case& c : cases) {
        // The mode fields are set directly and not through the mode commands, so the status bar
        // has to be refreshed by hand. Each case fills all three, so nothing carries over from the
        // case before.
        kvtest::Of(f).ViewMode() = c.mode;
        kvtest::Of(f).NodeView() = c.sub;
        kvtest::Of(f).RsltView() = c.rslt;
        f.Modes().UpdateStatusBar();
        EXPECT_EQ(Status(f), c.text) << c.mode << " " << c.sub << " " << c.rslt;
    }
}

TEST_F(MouseTest, PressesOutsideThePlanPageDoNothing) {
    auto& f = Open();
    kvtest::Of(f).bReDraw() = false;
    Click(f, Qt::LeftButton, Px(1, 0));
    // The first condition is restored before the second is set, so that each click is stopped by
    // one condition alone.
    kvtest::Of(f).bReDraw() = true;
    kvtest::Of(f).ViewContents() = 1;
    Click(f, Qt::LeftButton, Px(1, 0));
    kvtest::Of(f).ViewContents() = 0;
    EXPECT_EQ(kv6::nColumnNum, 0);
    EXPECT_TRUE(boxes.Boxes().empty());
}

} // namespace
