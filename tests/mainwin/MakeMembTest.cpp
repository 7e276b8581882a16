// The member-generation dialogs: columns at a named position and girders
// over a range of axes, their refusals and the one-level undo.
#include "MainFormFixture.h"
#include "mainwin/MakeBeam.h"
#include "mainwin/MakeCol.h"
#include "model/Globals.h"
#include "model/UpdateFloor.h"
#include "platform/MessageBox.h"
#include "platform/RecordingCanvas.h"
#include "support/Fixture.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

using kv::TBoxAnswerer;

namespace {

class MakeMembTest : public kvtest::PlanRecordingTest {
protected:
    // X axes 0..4 and Y axes 0..2; two column and two girder sections.
    kv6::TMainForm& Open() {
        auto& f = StartRecording();
        // Four X spans make five axes and two Y spans make three; the list counts in the tests
        // rest on this.
        kvtest::SetSpans({4000, 4000, 4000, 4000}, {5000, 5000});
        kvtest::AddColumnSection(QStringLiteral("C1"), 0, 0, 600, 600);
        c2 = kvtest::AddColumnSection(QStringLiteral("C2"), 0, 0, 700, 700);
        kvtest::AddBeamSection(QStringLiteral("G1"), 0, 400, 700);
        g2 = kvtest::AddBeamSection(QStringLiteral("G2"), 0, 300, 600);
        kvtest::Of(f).nPlaceColMark() = 0;
        kvtest::Of(f).nPlaceBeamMark() = 0;
        // Run once axes and sections are in place. Tests that change nodes or place members
        // afterwards call it again before they open the dialog.
        kv6::UpdateFloor();
        f.Drawing().UpdateScale();
        return f;
    }
    // Starts girder creation of direction xy on line, from start over the
    // span choice (index of cboSpan), with section mark.
    void MakeGirders(kv6::TMakeBeamDlg& dlg, int xy, int line, int start, int span, int mark = 0) {
        // The direction comes first: cboXYSelect, called by hand here, refills the axis lists and
        // the span box and puts the picks back to 0, so the choices below have to follow it. Span
        // index 0 is one span, and the last index is the maximum.
        dlg.cboXY->setCurrentIndex(xy);
        dlg.cboXYSelect();
        dlg.cboMark->setCurrentIndex(mark);
        dlg.lstAxis1->setCurrentRow(line);
        dlg.lstAxis2->setCurrentRow(start);
        dlg.cboSpan->setCurrentIndex(span);
        dlg.btnMake->click();
    }
    int Length(int x, int y, int xy) {
        // Offset 1 + xy picks the girder link for the X direction (xy 0) or the Y direction (xy
        // 1). A negative row means no girder and gives 0; otherwise the result counts axis steps,
        // so a girder from X axis 1 to 3 gives 2.
        const int r = kv6::NodeInfo[x][y][1 + xy];
        return r < 0 ? 0 : kv6::BeamInfo[r][kv6::kBeamSpan];
    }
    // As a member it is in place before the test body runs, so the boxes of every dialog a test
    // opens are caught.
    TBoxAnswerer boxes;
    int c2 = -1, g2 = -1;
};

// ---------------------------------------------------------------------------
// Columns
// ---------------------------------------------------------------------------

TEST_F(MakeMembTest, ColumnAtTheNamedPositionAndItsUndo) {
    auto& f = Open();
    kv6::TMakeColDlg dlg(&f);
    dlg.SetData();
    ASSERT_EQ(dlg.lstAxisX->count(), 5);
    ASSERT_EQ(dlg.lstAxisY->count(), 3);
    EXPECT_EQ(dlg.lstAxisY->item(0)->text(), QStringLiteral("Y1"));
    ASSERT_EQ(dlg.cboMark->count(), 2);
    EXPECT_EQ(dlg.cboMark->itemText(1), QStringLiteral("C2"));
    EXPECT_EQ(dlg.lstAxisX->currentRow(), 0);
    dlg.lstAxisX->setCurrentRow(2);
    dlg.lstAxisY->setCurrentRow(1);
    dlg.cboMark->setCurrentIndex(1);
    dlg.btnMake->click();
    const int row = kv6::NodeInfo[2][1][kv6::kNodeColumn];
    // Fatal, because row indexes ColumnInfo next and -1 stands for no column.
    ASSERT_GE(row, 0);
    EXPECT_EQ(kv6::ColumnInfo[row][kv6::kColSection], c2);
    EXPECT_EQ(dlg.Done, 1);
    EXPECT_EQ(dlg.DoneX, 2);
    EXPECT_EQ(dlg.DoneY, 1);
    EXPECT_TRUE(dlg.btnUndo->isEnabled());
    // Read after the creation, so the later check shows that undo does not lower the counter.
    const int modify = kv6::nModify;
    // Drops what the creation drew, so that the records found at the end come from the undo.
    view.Clear();
    dlg.btnUndo->click();
    // Undo has to clear the node's link, the column's row and the link in NodeView, and lower the
    // count; if one were left over, the tables would disagree.
    EXPECT_EQ(kv6::NodeInfo[2][1][kv6::kNodeColumn], -1);
    EXPECT_EQ(kv6::ColumnInfo[row][kv6::kColSection], -1);
    EXPECT_EQ(kv6::NodeView[2][1][kv6::kLinkColumn], 0);
    EXPECT_EQ(kv6::nColumnNum, 0);
    EXPECT_FALSE(dlg.btnUndo->isEnabled());
    EXPECT_EQ(kv6::nModify, modify); // the counters of the creation stay raised
    EXPECT_FALSE(view.Records().empty());
}

TEST_F(MakeMembTest, ColumnRefusalsLeaveTheUndoAsItWas) {
    struct Case {
        int x, y;
        QString text;
    };
    auto& f = Open();
    kv6::NodeInfo[1][0][kv6::kNodeState] = -1;
    // An axis named * is the tip axis of a cantilever, here Y axis 2, where no column may stand.
    kvtest::SetAxisName(1, 2, QStringLiteral("*"));
    kvtest::PlaceColumn(3, 1, 0);
    kv6::UpdateFloor();
    const Case cases[] = {
        {1, 0, QStringLiteral("無効な節点です")},
        {0, 2, QStringLiteral("片持梁の先端軸上に柱を作成することはできません")},
        {3, 1, QStringLiteral("この位置には既存の柱が存在します")},
    };
    kv6::TMakeColDlg dlg(&f);
    dlg.SetData();
    for (const Case& c : cases) {
        boxes.Clear();
        dlg.lstAxisX->setCurrentRow(c.x);
        dlg.lstAxisY->setCurrentRow(c.y);
        dlg.btnMake->click();
        EXPECT_EQ(boxes.LastText(), c.text);
        // Nothing has been created yet, so a refusal must neither count as done nor turn on the
        // undo.
        EXPECT_EQ(dlg.Done, 0);
        EXPECT_FALSE(dlg.btnUndo->isEnabled());
    }
}

// ---------------------------------------------------------------------------
// Girders
// ---------------------------------------------------------------------------

TEST_F(MakeMembTest, ListsFollowTheDirection) {
    auto& f = Open();
    kv6::TMakeBeamDlg dlg(&f);
    dlg.SetData();
    EXPECT_EQ(dlg.lstAxis1->count(), 3); // Y axes
    EXPECT_EQ(dlg.lstAxis2->count(), 4); // X axes but the last
    ASSERT_EQ(dlg.cboSpan->count(), 5);  // "1".."4", "最大値"
    EXPECT_EQ(dlg.cboSpan->itemText(3), QStringLiteral("4"));
    EXPECT_EQ(dlg.cboSpan->itemText(4), QStringLiteral("最大値"));
    EXPECT_EQ(dlg.cboMark->itemText(1), QStringLiteral("G2"));
    // Picks other than the defaults, to show that a change of direction puts line and span back to
    // 0.
    dlg.lstAxis1->setCurrentRow(2);
    dlg.cboSpan->setCurrentIndex(2);
    dlg.cboXY->setCurrentIndex(1);
    dlg.cboXYSelect();
    EXPECT_EQ(dlg.lstAxis1->count(), 5); // X axes
    EXPECT_EQ(dlg.lstAxis1->item(4)->text(), QStringLiteral("X5"));
    EXPECT_EQ(dlg.lstAxis2->count(), 2);
    // Two Y spans give the choices 1, 2 and the maximum.
    EXPECT_EQ(dlg.cboSpan->count(), 3);
    EXPECT_EQ(dlg.lstAxis1->currentRow(), 0);
    EXPECT_EQ(dlg.cboSpan->currentIndex(), 0);
}

TEST_F(MakeMembTest, SpansAreCutAtTheLastAxis) {
    auto& f = Open();
    kv6::TMakeBeamDlg dlg(&f);
    dlg.SetData();
    // Three spans from the second-to-last X axis: one girder to the last axis.
    MakeGirders(dlg, 0, 1, 3, 2);
    EXPECT_EQ(Length(3, 1, 0), 1);
    EXPECT_EQ(kv6::nBeamNum, 1);
    // The range is kept as cut: 3 plus three spans would be 6, but the last X axis is 4.
    EXPECT_EQ(dlg.DoneJiku1, 3);
    EXPECT_EQ(dlg.DoneJiku2, 4);
    // Two spans from X axis 0 give two girders.
    MakeGirders(dlg, 0, 0, 0, 1);
    EXPECT_EQ(Length(0, 0, 0), 1);
    EXPECT_EQ(Length(1, 0, 0), 1);
    EXPECT_EQ(Length(2, 0, 0), 0);
}

TEST_F(MakeMembTest, MaximumRunsAlongTheWholeLine) {
    auto& f = Open();
    kv6::NodeInfo[2][2][kv6::kNodeState] = -1;
    kv6::UpdateFloor();
    kv6::TMakeBeamDlg dlg(&f);
    dlg.SetData();
    MakeGirders(dlg, 0, 2, 0, 4, 1);
    EXPECT_EQ(Length(0, 2, 0), 1);
    EXPECT_EQ(Length(1, 2, 0), 2); // over the point that is no node
    EXPECT_EQ(Length(3, 2, 0), 1);
    EXPECT_EQ(kv6::BeamInfo[kv6::NodeInfo[3][2][kv6::kNodeBeamX]][kv6::kBeamSection], g2);
    EXPECT_EQ(dlg.DoneJiku2, 4);
    // The Y direction: the whole X axis 4.
    MakeGirders(dlg, 1, 4, 0, 2);
    EXPECT_EQ(kv6::BeamInfo[kv6::NodeInfo[4][0][kv6::kNodeBeamY]][kv6::kBeamSection], 0);
    EXPECT_EQ(Length(4, 0, 1), 1);
    EXPECT_EQ(Length(4, 1, 1), 1);
    EXPECT_EQ(dlg.DoneXY, 1);
    // Two creations so far, the later one in the Y direction.
    EXPECT_EQ(dlg.Done, 2);
}

TEST_F(MakeMembTest, GirderRefusals) {
    struct Case {
        int line, start, span;
        QString text;
    };
    auto& f = Open();
    kv6::NodeInfo[0][1][kv6::kNodeState] = -1;
    kv6::NodeInfo[3][2][kv6::kNodeState] = -1;
    kvtest::PlaceGirderX(2, 0, 1, 0);
    kv6::UpdateFloor();
    // Traced on the nodes set above: the first starts at (0, 1), which is invalid; the second runs
    // from X axis 1 over two spans to (3, 2), also invalid; the third covers X axes 0 to 4 and
    // meets the girder placed on Y axis 0.
    const Case cases[] = {
        {1, 0, 0, QStringLiteral("梁の始端が無効な節点になっています")},
        {2, 1, 1, QStringLiteral("梁の終端が無効な節点になっています")},
        // Only the stretch 2-3 is taken; the whole range is refused.
        {0, 0, 4, QStringLiteral("指定された区間内に既存の梁が存在します")},
    };
    kv6::TMakeBeamDlg dlg(&f);
    dlg.SetData();
    for (const Case& c : cases) {
        boxes.Clear();
        MakeGirders(dlg, 0, c.line, c.start, c.span);
        EXPECT_EQ(boxes.LastText(), c.text);
    }
    // This is the girder the test placed itself; the refused ranges added none, not even on the
    // free stretches of the third case.
    EXPECT_EQ(kv6::nBeamNum, 1);
    EXPECT_EQ(dlg.Done, 0);
    EXPECT_FALSE(dlg.btnUndo->isEnabled());
}

TEST_F(MakeMembTest, UndoTakesBackOnlyTheLastCreation) {
    auto& f = Open();
    kv6::TMakeBeamDlg dlg(&f);
    dlg.SetData();
    MakeGirders(dlg, 0, 0, 0, 4);
    MakeGirders(dlg, 1, 1, 0, 1);
    // Four girders along Y axis 0 and two along X axis 1.
    ASSERT_EQ(kv6::nBeamNum, 6);
    // Kept before the undo, which sets this link to -1.
    const int row = kv6::NodeInfo[1][0][kv6::kNodeBeamY];
    view.Clear();
    dlg.btnUndo->click();
    EXPECT_EQ(kv6::NodeInfo[1][0][kv6::kNodeBeamY], -1);
    EXPECT_EQ(kv6::NodeInfo[1][1][kv6::kNodeBeamY], -1);
    EXPECT_EQ(kv6::BeamInfo[row][kv6::kBeamSection], -1);
    // The two girders touched three nodes: out links at y 0 and 1, in links at y 1 and 2. The loop
    // covers them all.
    for (int y = 0; y <= 2; ++y) {
        EXPECT_EQ(kv6::NodeView[1][y][kv6::kLinkOutY], 0) << y;
        EXPECT_EQ(kv6::NodeView[1][y][kv6::kLinkInY], 0) << y;
    }
    EXPECT_EQ(kv6::nBeamNum, 4);
    EXPECT_EQ(Length(0, 0, 0), 1); // the first creation stays
    EXPECT_EQ(kv6::NodeView[1][0][kv6::kLinkOutX], 1);
    EXPECT_FALSE(dlg.btnUndo->isEnabled());
    EXPECT_FALSE(view.Records().empty());
}

} // namespace
