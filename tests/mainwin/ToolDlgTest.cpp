// The tool window offscreen: its lists of the current floor, picking list
// entries into the plan and back, the node labels' checks, the page and mode
// kept in step, the node condition of several picks, the generation dialogs,
// and the commands it runs on the picks.
#include "mainwin/ToolDlg.h"

#include "MainFormFixture.h"
#include "mainwin/EditModes.h"
#include "mainwin/MakeCol.h"
#include "mainwin/PanelWidgets.h"
#include "model/Globals.h"
#include "model/UpdateFloor.h"
#include "platform/MessageBox.h"
#include "support/Fixture.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

using kv::TBoxAnswer;
using kv::TBoxAnswerer;

namespace {

// Drives the tool window together with the main form and the plan, and checks that the three
// agree. Open builds a small grid with one column and one girder section, creates the window and
// binds it to the form's parts; tests then change the model and call Relayout so that plan and
// lists follow. Picks travel both ways, from a list through a mouse release into NodeView and the
// selection counters, and from the plan back to the list rows. Most checks read the global tables
// NodeInfo, NodeView and SpanList, which form and window share.
QStringList Texts(const QListWidget* list) {
    QStringList texts;
    for (int k = 0; k < list->count(); ++k) texts << list->item(k)->text();
    return texts;
}

class ToolDlgTest : public kvtest::PlanRecordingTest {
protected:
    // A window on X1..X3 / Y1..Y2 (4 m spans) with its tool window.
    kv6::TMainForm& Open() {
        auto& f = StartRecording();
        kvtest::SetSpans({4000.0f, 4000.0f}, {4000.0f});
        // The section numbers are kept because PlaceColumn and PlaceGrid take them, and the form
        // needs them as its current marks.
        col = kvtest::AddColumnSection(QStringLiteral("C1"), 0, 0, 600, 600);
        beam = kvtest::AddBeamSection(QStringLiteral("G1"), 0, 400, 700);
        kvtest::Of(f).nPlaceColMark() = col;
        kvtest::Of(f).nPlaceBeamMark() = beam;
        // The global must point to the window as well, since the program's code reaches it by that
        // name; tool is only a shorter way to the same object.
        kv6::ToolDlg = new kv6::TToolDlg(&f);
        tool = kv6::ToolDlg;
        tool->Bind(f.Editing(), f.Modes(), f.DockSite(), f.Commands(), f.Plan(), f.Drawing(), f.Host(),
                   f.Widgets());
        Relayout(f);
        return f;
    }
    // Must follow a change to the model made directly by a test. The floor is updated first, then
    // the drawing scale, then the lists built from them; clearing the recording last leaves only
    // what is drawn afterwards.
    void Relayout(kv6::TMainForm& f) {
        kv6::UpdateFloor();
        f.Drawing().UpdateScale();
        tool->UpdateAll();
        view.Clear();
    }
    // Picks list entries as the user does and lets go of the mouse.
    void Pick(QListWidget* list, std::initializer_list<int> rows) {
        list->clearSelection();
        for (int k : rows) list->item(k)->setSelected(true);
        // Selecting rows in code produces no mouse event, so the release that hands the picks to
        // the plan is sent by hand. It goes to the viewport, because that is where a list widget
        // receives its mouse events.
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
        QCoreApplication::sendEvent(list->viewport(), &up);
    }
    int col = -1, beam = -1;
    kv6::TToolDlg* tool = nullptr;
    TBoxAnswerer boxes;
};

TEST_F(ToolDlgTest, ListsNameTheMembersByTheirAxes) {
    auto& f = Open();
    EXPECT_TRUE(kvtest::Of(f).bShowTool());
    EXPECT_TRUE(kvtest::Of(f).ToolWin1()->isChecked());
    EXPECT_TRUE(Texts(tool->lstCol).isEmpty()); // a floor without columns
    kvtest::PlaceColumn(0, 0, col);
    kvtest::PlaceColumn(2, 1, col);
    // With -1 for the column the grid gets girders only; the column list below still holds just
    // the two placed above.
    kvtest::PlaceGrid(beam, -1);
    // A stale girder item on the last X axis is no girder.
    kv6::NodeInfo[2][0][kv6::kNodeBeamX] = 0;
    Relayout(f);

    EXPECT_EQ(Texts(tool->lstCol), (QStringList{"X1 / Y1", "X3 / Y2"}));
    // TempData leads from a grid point to its list row, -1 meaning no row. The last index picks
    // the kind: 0 column, 1 girder toward X, 2 girder toward Y. X3 / Y2 is the second column,
    // hence row 1.
    EXPECT_EQ(tool->TempData[2][1][0], 1);
    EXPECT_EQ(tool->TempData[1][0][0], -1);
    // Girders toward X come first, 2 axes x 2 spans = 4 rows, then those toward Y, 3 axes x 1 span
    // = 3 rows. So the girder toward Y from X3 / Y1 is row 6.
    EXPECT_EQ(Texts(tool->lstBeam),
              (QStringList{"Y1 / X1", "Y1 / X2", "Y2 / X1", "Y2 / X2", "X1 / Y1", "X2 / Y1", "X3 / Y1"}));
    EXPECT_EQ(tool->TempData[1][1][1], 3);
    EXPECT_EQ(tool->TempData[2][0][2], 6);
    EXPECT_EQ(tool->TempData[2][0][1], -1);
    EXPECT_EQ(Texts(tool->lstNode),
              (QStringList{"X1 / Y1", "X1 / Y2", "X2 / Y1", "X2 / Y2", "X3 / Y1", "X3 / Y2"}));
    // nSpanList is 1 while two sub-frames are listed: it is the last index used, not a count.
    ASSERT_EQ(kv6::nSpanList, 1);
    EXPECT_EQ(Texts(tool->lstSubFrame), (QStringList{"X1 / Y1", "X2 / Y1"}));
    // SubFrameID leads from a list row to its SpanList entry, and holds -1 after the last row.
    EXPECT_EQ(kv6::SpanList[tool->SubFrameID[1]][0], 1);
    EXPECT_EQ(tool->SubFrameID[2], -1);

    // Nothing is picked after an update: only the new-member labels work.
    EXPECT_FALSE(tool->LabelInpCol->isEnabled());
    EXPECT_FALSE(tool->LabelDelBeam->isEnabled());
    EXPECT_FALSE(tool->LabelNode[6]->isEnabled());
    EXPECT_TRUE(tool->LabelMakeCol->isEnabled());
    EXPECT_TRUE(tool->LabelMakeBeam->isEnabled());
}

TEST_F(ToolDlgTest, ListPicksBecomeThePlansSelectionAndEndWithIt) {
    auto& f = Open();
    kvtest::PlaceGrid(beam, col);
    Relayout(f);

    // Rows run through the Y axes within each X axis, so row 1 is X1 / Y2 and row 4 is X3 / Y1. In
    // NodeView a picked member reads 2 and an unpicked one 1.
    Pick(tool->lstCol, {1, 4});
    EXPECT_EQ(kvtest::Of(f).SelectCol(), 2);
    EXPECT_EQ(kv6::NodeView[0][1][kv6::kLinkColumn], 2);
    EXPECT_EQ(kv6::NodeView[2][0][kv6::kLinkColumn], 2);
    EXPECT_EQ(kv6::NodeView[0][0][kv6::kLinkColumn], 1);
    // SelectMembX and SelectMembY hold the last member picked, here X3 / Y1.
    EXPECT_EQ(kvtest::Of(f).SelectMembX(), 2);
    EXPECT_EQ(kvtest::Of(f).SelectMembY(), 0);
    EXPECT_TRUE(tool->LabelInpCol->isEnabled());
    EXPECT_TRUE(kvtest::Of(f).DelMemb1()->isEnabled());
    // A new pick replaces the last one.
    Pick(tool->lstCol, {0});
    EXPECT_EQ(kvtest::Of(f).SelectCol(), 1);
    EXPECT_EQ(kv6::NodeView[0][1][kv6::kLinkColumn], 1);

    f.Editing().SelectEnd(false, 0);
    EXPECT_TRUE(tool->lstCol->selectedItems().isEmpty());
    EXPECT_FALSE(tool->LabelInpCol->isEnabled());

    kvtest::Of(f).ViewMode() = 1;
    Pick(tool->lstBeam, {1, 5}); // Y1 / X2 toward +X, X2 / Y1 toward +Y
    EXPECT_EQ(kvtest::Of(f).SelectBeam(), 2);
    EXPECT_EQ(kv6::NodeView[1][0][kv6::kLinkOutX], 2);
    EXPECT_EQ(kv6::NodeView[1][0][kv6::kLinkOutY], 2);
    // Both girders start at X2 / Y1, so the axes alone cannot tell them apart; 1 says that the
    // last one picked runs toward Y.
    EXPECT_EQ(kvtest::Of(f).SelectBeamXY(), 1);

    kvtest::Of(f).ViewMode() = 2;
    Pick(tool->lstSubFrame, {1});
    EXPECT_EQ(kvtest::Of(f).SelectSubFrame(), 1);
    EXPECT_EQ(kv6::SpanList[tool->SubFrameID[1]][4], 2);
    // For a sub-frame SelectMembX holds the SpanList index, not an X axis.
    EXPECT_EQ(kvtest::Of(f).SelectMembX(), tool->SubFrameID[1]);
    // Taking a list's pick keeps the other lists' selection (nFlag 1) but
    // the plan's girder selection has ended.
    EXPECT_EQ(kvtest::Of(f).SelectBeam(), 0);
    EXPECT_EQ(kv6::NodeView[1][0][kv6::kLinkOutX], 1);
}

TEST_F(ToolDlgTest, PlanPicksSelectTheListEntries) {
    auto& f = Open();
    kvtest::PlaceGrid(beam, col);
    Relayout(f);
    f.Modes().ChangeMode();
    // The pixel position comes from NodeView, which is why Relayout has to run before the click is
    // built.
    const QPoint p(kv6::NodeView[1][1][kv6::kLinkPixX], kv6::NodeView[1][1][kv6::kLinkPixY]);
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(p), QPointF(p), Qt::RightButton, Qt::RightButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(kvtest::Of(f).TheView(), &down);
    ASSERT_EQ(kvtest::Of(f).SelectCol(), 1);
    ASSERT_EQ(tool->lstCol->selectedItems().size(), 1);
    EXPECT_EQ(tool->lstCol->selectedItems().front()->text(), QStringLiteral("X2 / Y2"));
    EXPECT_TRUE(tool->LabelDelCol->isEnabled());

    // The third argument is the direction, 0 toward X and 1 toward Y. A girder that has no row
    // clears the selection.
    tool->SetSelectBeam(2, 0, 0); // no girder starts on the last X axis
    EXPECT_TRUE(tool->lstBeam->selectedItems().isEmpty());
    EXPECT_FALSE(tool->LabelInpBeam->isEnabled());
    tool->SetSelectBeam(2, 0, 1);
    EXPECT_EQ(tool->lstBeam->selectedItems().front()->text(), QStringLiteral("X3 / Y1"));
    tool->SetSelectSubFrame(1);
    EXPECT_EQ(tool->lstSubFrame->selectedItems().front()->text(), QStringLiteral("X2 / Y1"));
    // An index without a row leaves the sub-frame selection as it was, unlike the missing girder
    // above.
    tool->SetSelectSubFrame(7);
    EXPECT_EQ(tool->lstSubFrame->selectedItems().size(), 1);
    tool->SetSelectNode(2, 1);
    EXPECT_EQ(tool->lstNode->selectedItems().front()->text(), QStringLiteral("X3 / Y2"));
    EXPECT_TRUE(tool->LabelNode[0]->isEnabled());
}

TEST_F(ToolDlgTest, NodeLabelsTestTheirPicksFirst) {
    auto& f = Open();
    kvtest::Of(f).ViewMode() = 3;
    kv6::NodeInfo[2][1][kv6::kNodeState] = -1; // X3 / Y2 is no node
    struct Case {
        std::initializer_list<int> rows;
        int label;
        QString text; // empty: the command runs
    };
    const QString invalid = QStringLiteral("無効な節点が選択されています");
    const QString one = QStringLiteral("節点を一つだけ選択してください");
    // Validity is tested before the number of picks: {0, 5} is two picks, but row 5 is X3 / Y2, so
    // the message names the invalid node. Only {0, 2}, two valid nodes, gets the request for a
    // single one.
    const Case cases[] = {
        {{0, 2}, 6, one},  {{0, 5}, 6, invalid}, {{5}, 1, invalid},
        {{5}, 5, invalid}, {{5}, 7, invalid},    {{0, 1, 5}, 6, invalid},
    };
    for (const Case& c : cases) {
        Pick(tool->lstNode, c.rows);
        // Boxes from the pick or from the previous case must not count towards the single box
        // expected of the click.
        boxes.Clear();
        tool->LabelNode[c.label]->Click();
        ASSERT_EQ(boxes.Boxes().size(), 1u) << c.label;
        EXPECT_EQ(boxes.LastText(), c.text) << c.label;
    }
}

TEST_F(ToolDlgTest, NodeConditionChangesEveryPickedPoint) {
    auto& f = Open();
    kvtest::Of(f).ViewMode() = 3;
    kvtest::PlaceColumn(0, 0, col);
    Relayout(f);
    // Rows 0, 2 and 3 are X1 / Y1, X2 / Y1 and X2 / Y2. The column blocks only its own point: that
    // one stays 0 and the other two still become -1.
    Pick(tool->lstNode, {0, 2, 3}); // X1 / Y1 holds a column
    tool->LabelNode[0]->Click();
    EXPECT_EQ(boxes.LastText(), QStringLiteral("節点に柱があるため無効化できません"));
    EXPECT_EQ(kv6::NodeInfo[0][0][kv6::kNodeState], 0);
    EXPECT_EQ(kv6::NodeInfo[1][0][kv6::kNodeState], -1);
    EXPECT_EQ(kv6::NodeInfo[1][1][kv6::kNodeState], -1);
    // The command ends the selection, so its own label is disabled until something is picked
    // again.
    EXPECT_EQ(kvtest::Of(f).SelectCol(), 0);
    EXPECT_EQ(kv6::NodeView[1][1][kv6::kLinkColumn], 0);
    EXPECT_FALSE(tool->LabelNode[0]->isEnabled());
}

TEST_F(ToolDlgTest, PageAndEditingModeStayInStep) {
    auto& f = Open();
    f.Modes().ChangeMode();
    tool->ToolPage->setCurrentIndex(3);
    EXPECT_EQ(kvtest::Of(f).ViewMode(), 3);
    EXPECT_EQ(kvtest::Of(f).CboViewMode()->currentIndex(), 3);
    // The mode box moves the page without the page moving the mode back.
    kvtest::Of(f).CboViewMode()->setCurrentIndex(1);
    // The test calls the handler itself after setting the index, standing in for the user's choice
    // in the box.
    f.Modes().CboViewModeSelect();
    EXPECT_EQ(kvtest::Of(f).ViewMode(), 1);
    EXPECT_EQ(tool->ToolPage->currentIndex(), 1);
    EXPECT_TRUE(tool->isVisible());
    // Mode 4 hides the window but leaves bShowTool set, so returning to mode 0 brings it back.
    // Closing it or pressing Esc clears the flag instead.
    kvtest::Of(f).CboViewMode()->setCurrentIndex(4);
    f.Modes().CboViewModeSelect();
    EXPECT_FALSE(tool->isVisible());
    EXPECT_TRUE(kvtest::Of(f).bShowTool());
    // A change while hidden is in the lists when the window shows again.
    kvtest::PlaceColumn(0, 0, col);
    // Relayout is not used here: the lists must catch up by themselves when the window is shown
    // again.
    kv6::UpdateFloor();

    kvtest::Of(f).CboViewMode()->setCurrentIndex(0);
    f.Modes().CboViewModeSelect();
    ASSERT_TRUE(tool->isVisible());
    EXPECT_EQ(Texts(tool->lstCol), QStringList{"X1 / Y1"});
    tool->close();
    EXPECT_FALSE(tool->isVisible());
    EXPECT_FALSE(kvtest::Of(f).bShowTool());
    EXPECT_FALSE(kvtest::Of(f).ToolWin1()->isChecked());
    // Esc hides it the same way.
    f.DockSite().ToggleToolWindow();
    ASSERT_TRUE(tool->isVisible());
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(tool, &esc);
    EXPECT_FALSE(tool->isVisible());
    EXPECT_FALSE(kvtest::Of(f).bShowTool());
}

TEST_F(ToolDlgTest, GenerationDialogsAndDeletionRebuildTheLists) {
    auto& f = Open();
    // Copies are kept because the lists are emptied to provoke the two messages, and the dialog
    // further down needs them filled.
    const QStringList columns = kv6::ColumnName, girders = kv6::BeamName;
    kv6::ColumnName.clear();
    kv6::BeamName.clear();
    tool->LabelMakeCol->Click();
    EXPECT_EQ(boxes.LastText(), QStringLiteral("柱の部材リストが定義されていません"));
    tool->LabelMakeBeam->Click();
    EXPECT_EQ(boxes.LastText(), QStringLiteral("大梁の部材リストが定義されていません"));
    kv6::ColumnName = columns;
    kv6::BeamName = girders;

    bool undoOff = false;
    int done = -1;
    // Stands in for running the dialog modally, which would wait for a user. The undo button and
    // Done are read before btnMake is clicked, so they show the state on opening; any other dialog
    // gets 0 and leaves done at -1.
    kvtest::Of(f).ExecFloorDialog() = [&](QWidget& w) {
        auto* dlg = dynamic_cast<kv6::TMakeColDlg*>(&w);
        if (!dlg) return 0;
        undoOff = !dlg->btnUndo->isEnabled();
        done = dlg->Done;
        // Row 1 in both axis lists is X2 and Y2, the single point where a column is then expected.
        dlg->lstAxisX->setCurrentRow(1);
        dlg->lstAxisY->setCurrentRow(1);
        dlg->btnMake->click();
        return 0;
    };
    tool->LabelMakeCol->Click();
    EXPECT_TRUE(undoOff);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(Texts(tool->lstCol), QStringList{"X2 / Y2"});

    // "削除" on the pick deletes it and the list follows.
    Pick(tool->lstCol, {0});
    // The answer has to be scripted before the click, because the deletion asks for confirmation
    // while the click is being handled.
    boxes.Script({TBoxAnswer::Yes});
    tool->LabelDelCol->Click();
    // -1 marks a grid point without a column.
    EXPECT_EQ(kv6::NodeInfo[1][1][kv6::kNodeColumn], -1);
    EXPECT_TRUE(Texts(tool->lstCol).isEmpty());
}

} // namespace
