// The four mode panels: display items and section defaults of the member
// panel, the node sub-modes, the result groups with the displacement scale,
// and the section-output designations.
#include "MainFormFixture.h"
#include "mainwin/ModeMat.h"
#include "mainwin/ModeMemb.h"
#include "mainwin/ModeNode.h"
#include "mainwin/ModeRslt.h"
#include "mainwin/PanelWidgets.h"
#include "model/Globals.h"
#include "model/SettingsGlobals.h"
#include "model/UpdateFloor.h"
#include "platform/MessageBox.h"
#include "platform/RecordingCanvas.h"
#include "support/Fixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

using kv::TBoxAnswerer;

namespace {

// Clicks the controls of the mode panels and checks what they change: the form's view state, the
// kv6 tables and change counters, and the visibility of the panels themselves. Each test calls
// Open() first, which starts the form and makes a small building, and then constructs its own
// dialog on that form. The recording view tells whether the plan was redrawn: a test clears it,
// acts, and expects records. Message boxes are answered by the boxes member, which keeps their
// text for checking.
class ModePanelTest : public kvtest::PlanRecordingTest {
protected:
    // Three X spans and two Y spans give axis points 0 to 3 by 0 to 2, the range of the node
    // indices in the tests. Nothing is placed on them yet, only the sections are defined. The view
    // is cleared last, so that records found later come from the test's own actions and not from
    // this setup.
    kv6::TMainForm& Open() {
        auto& f = StartRecording();
        kvtest::SetSpans({4000, 4000, 4000}, {4000, 4000});
        col = kvtest::AddColumnSection(QStringLiteral("C1"), 0, 0, 600, 600);
        beam = kvtest::AddBeamSection(QStringLiteral("G1"), 0, 400, 700);
        kvtest::Of(f).nPlaceColMark() = col;
        kvtest::Of(f).nPlaceBeamMark() = beam;
        kv6::UpdateFloor();
        f.Drawing().UpdateScale();
        view.Clear();
        return f;
    }
    void SendMouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, QPoint p,
                   Qt::KeyboardModifiers mods = Qt::NoModifier) {
        // Qt reports the buttons still held after the event, so a release carries none and a press
        // carries its own button.
        QMouseEvent e(type, QPointF(p), QPointF(w->mapToGlobal(p)), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), mods);
        // sendEvent delivers before it returns, so the effect can be checked on the next line.
        QCoreApplication::sendEvent(w, &e);
    }
    TBoxAnswerer boxes;
    // Section indices, valid only after Open().
    int col = -1, beam = -1;
};

// ---------------------------------------------------------------------------
// Member panel
// ---------------------------------------------------------------------------

TEST_F(ModePanelTest, DisplayListFollowsAndSetsViewContents) {
    auto& f = Open();
    // A single item is on, so a list shifted by one row would fail the checks of items 3 and 4.
    kvtest::Of(f).bViewContents().fill(false);
    kvtest::Of(f).bViewContents()[4] = true;
    kv6::TModeMembDlg dlg(&f);
    dlg.show();
    dlg.SetPage(1);
    QListWidget* list = dlg.CheckListBox1;
    ASSERT_EQ(list->count(), 15);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("柱符号"));
    EXPECT_EQ(list->item(14)->text(), QStringLiteral("基礎の符号"));
    EXPECT_EQ(list->item(4)->checkState(), Qt::Checked);
    EXPECT_EQ(list->item(3)->checkState(), Qt::Unchecked);
    // A press on the text and a press on the box change the item once each.
    const QRect r = list->visualItemRect(list->item(3));
    // Item 3 goes from off to on here and back to off with the second press. A press handled twice
    // would leave it where it was and fail either check. No release is sent: the change belongs to
    // the press.
    SendMouse(list->viewport(), QEvent::MouseButtonPress, Qt::LeftButton,
              QPoint(r.left() + 60, r.center().y()));
    EXPECT_TRUE(kvtest::Of(f).bViewContents()[3]);
    EXPECT_EQ(list->item(3)->checkState(), Qt::Checked);
    EXPECT_FALSE(view.Records().empty()); // redrawn
    SendMouse(list->viewport(), QEvent::MouseButtonPress, Qt::LeftButton,
              QPoint(r.left() + 5, r.center().y()));
    EXPECT_FALSE(kvtest::Of(f).bViewContents()[3]);
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(kvtest::Of(f).bViewContents()[i], list->item(i)->checkState() == Qt::Checked) << i;
}

TEST_F(ModePanelTest, PagesSwitchByTheLinks) {
    auto& f = Open();
    kv6::TModeMembDlg dlg(&f);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("編集"));
    dlg.LabelViewContents->Click();
    EXPECT_EQ(dlg.Page(), 1);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("表示項目の設定"));
    // The dialog is not shown in this test, so isVisible() would be false for both panels;
    // isVisibleTo() tells what would appear if it were.
    EXPECT_TRUE(dlg.PanelView->isVisibleTo(&dlg));
    EXPECT_FALSE(dlg.PanelEdit->isVisibleTo(&dlg));
    dlg.LabelReturn->Click();
    EXPECT_EQ(dlg.Page(), 0);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("編集"));
}

TEST_F(ModePanelTest, SectionBoxesChooseThePlacingSections) {
    auto& f = Open();
    kvtest::AddColumnSection(QStringLiteral("C2"), 0, 0, 700, 700);
    const int g2 = kvtest::AddBeamSection(QStringLiteral("G2"), 0, 300, 600);
    kv6::TModeMembDlg dlg(&f);
    // The combos are filled by hand in the order the sections were added, so row 1 is C2 and G2.
    dlg.CboColMark->addItems({QStringLiteral("C1"), QStringLiteral("C2")});
    dlg.CboBeamMark->addItems({QStringLiteral("G1"), QStringLiteral("G2")});
    dlg.CboColMark->setCurrentIndex(1);
    // Setting the index from code does not count as a user's choice in Qt, so the handler is
    // called directly.
    dlg.CboColMarkClick();
    EXPECT_EQ(kvtest::Of(f).nPlaceColMark(), 1);
    dlg.CboBeamMark->setCurrentIndex(1);
    dlg.CboBeamMarkClick();
    EXPECT_EQ(kvtest::Of(f).nPlaceBeamMark(), g2);
}

TEST_F(ModePanelTest, AllFloorsInfoNeedsMoreThanOneFloor) {
    auto& f = Open();
    kv6::JikuKaiNum[2] = 0;
    kv6::TModeMembDlg dlg(&f);
    dlg.BtnAllKaiInfo->click();
    EXPECT_EQ(boxes.LastText(), QStringLiteral("階数が 0 になってます。"));
}

TEST_F(ModePanelTest, ListMenuOpensOnAPlainLeftClickOnly) {
    struct Case {
        Qt::MouseButton button;
        Qt::KeyboardModifiers mods;
        bool opens;
    };
    const Case cases[] = {
        {Qt::LeftButton, Qt::NoModifier, true},     {Qt::RightButton, Qt::NoModifier, false},
        {Qt::LeftButton, Qt::ShiftModifier, false}, {Qt::LeftButton, Qt::ControlModifier, false},
        {Qt::LeftButton, Qt::AltModifier, false},
    };
    auto& f = Open();
    kv6::TModeMembDlg dlg(&f);
    dlg.show();
    for (const Case& c : cases) {
        dlg.SBDefListMouseUp(c.button, Qt::NoButton, c.mods, QPoint(3, 3));
        EXPECT_EQ(dlg.PopupMenu1->isVisible(), c.opens) << c.button << " " << c.mods;
        // A menu left open by the first row would make the rows that expect it closed fail.
        dlg.PopupMenu1->hide();
    }
    ASSERT_EQ(dlg.PopupMenu1->actions().size(), 16); // 13 items, 3 separators
    EXPECT_EQ(dlg.ZWall1->text(), QStringLiteral("スラブ上の雑壁"));
}

// ---------------------------------------------------------------------------
// Node panel
// ---------------------------------------------------------------------------

TEST_F(ModePanelTest, NodeSubModeEndsTheSelectionAndShowsItsPanel) {
    struct Case {
        int mode;
        // Object name of the one panel that should appear, or null when the mode has none, as with
        // mode 4.
        const char* panel;
        QString status;
    };
    // Neighbouring rows name different modes, so each click after the first moves away from the
    // button chosen before it.
    const Case cases[] = {
        {2, "PanelNodeMove", QStringLiteral("軸交点からの節点の移動量 (mm)：（X方向，Y方向，Z方向）")},
        {5, "PanelNodeBase", QStringLiteral("基礎の重量 (kN), 支点の圧縮耐力 (kN)")},
        {4, nullptr, QString()},
        {0, "PanelNodeCon", QStringLiteral("節点の状態を変更します")},
    };
    auto& f = Open();
    kvtest::Of(f).ViewMode() = 3;
    kv6::TModeNodeDlg dlg(&f);
    const std::vector<QWidget*> panels{dlg.PanelNodeCon, dlg.PanelNodeLoad, dlg.PanelNodeMove,
                                       dlg.PanelNodeSup, dlg.PanelNodeBase};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // A selected column is planted anew for each row, because the click before has cleared
        // both the mark and the count.
        kv6::NodeView[1][1][kv6::kLinkColumn] = 2;
        kvtest::Of(f).SelectCol() = 1;
        view.Clear();
        dlg.RadMode[c.mode]->click();
        EXPECT_EQ(kvtest::Of(f).NodeView(), c.mode);
        EXPECT_EQ(kvtest::Of(f).SelectCol(), 0);
        EXPECT_EQ(kv6::NodeView[1][1][kv6::kLinkColumn], 0);
        EXPECT_EQ(kvtest::Of(f).StatusPanel1()->text(), c.status);
        EXPECT_FALSE(view.Records().empty());
        for (QWidget* p : panels)
            EXPECT_EQ(p->isVisibleTo(&dlg), c.panel && p->objectName() == QLatin1String(c.panel))
                << p->objectName().toStdString();
    }
}

TEST_F(ModePanelTest, HeightMoveDisablesApplyToAll) {
    auto& f = Open();
    kv6::TModeNodeDlg dlg(&f);
    dlg.RadMode2->click();
    EXPECT_TRUE(dlg.ChkApplyAll->isEnabled());
    EXPECT_TRUE(dlg.ChkApplyAll->isChecked());
    dlg.RadMove3->click();
    EXPECT_FALSE(dlg.ChkApplyAll->isEnabled());
    // Going back must enable the box again: the disabling follows the current direction and does
    // not stick.
    dlg.RadMove2->click();
    EXPECT_TRUE(dlg.ChkApplyAll->isEnabled());
}

TEST_F(ModePanelTest, AllNodesValidMakesNodesAndSplitsGirders) {
    auto& f = Open();
    // Two points lose their nodes: (1,0), which the girder placed below passes over, and (2,2),
    // which no girder touches.
    kv6::NodeInfo[1][0][kv6::kNodeState] = -1;
    kv6::NodeInfo[2][2][kv6::kNodeState] = -1;
    const int row = kvtest::PlaceGirderX(0, 0, 2, beam);
    kv6::UpdateFloor();
    kv6::TModeNodeDlg dlg(&f);
    const int modify = kv6::nModify;
    dlg.LabelAllNode->Click();
    EXPECT_EQ(kv6::NodeInfo[1][0][kv6::kNodeState], 0);
    EXPECT_EQ(kv6::NodeInfo[2][2][kv6::kNodeState], 0);
    // The girder of two spans from (0,0) is cut at the new node (1,0). Its old row keeps the first
    // span and a row found through that node's kNodeBeamX holds the second, each one span long.
    EXPECT_EQ(kv6::BeamInfo[row][kv6::kBeamSpan], 1);
    // Asserted, not just expected, since the value is used as a row index next and a negative one
    // would read outside the table.
    ASSERT_GE(kv6::NodeInfo[1][0][kv6::kNodeBeamX], 0);
    EXPECT_EQ(kv6::BeamInfo[kv6::NodeInfo[1][0][kv6::kNodeBeamX]][kv6::kBeamSpan], 1);
    EXPECT_GT(kv6::nModify, modify);
    // Every point a node already: nothing changes, no counter rises, the plan is drawn.
    const int after = kv6::nModify;
    view.Clear();
    dlg.LabelAllNode->Click();
    EXPECT_EQ(kv6::nModify, after);
    EXPECT_FALSE(view.Records().empty());
}

// ---------------------------------------------------------------------------
// Results panel
// ---------------------------------------------------------------------------

TEST_F(ModePanelTest, ResultGroupsSetTheResultView) {
    auto& f = Open();
    kvtest::Of(f).ViewMode() = 4;
    kv6::TModeRsltDlg dlg(&f);
    EXPECT_FALSE(dlg.PanelPre->isVisibleTo(&dlg));
    dlg.RadRslt1->click();
    EXPECT_EQ(kvtest::Of(f).RsltView(), 1);
    EXPECT_TRUE(dlg.PanelPre->isVisibleTo(&dlg));
    EXPECT_EQ(kvtest::Of(f).StatusPanel1()->text(), QStringLiteral("節点位置で集計した荷重 (kN)"));
    // RsltView numbers the buttons of all groups in one run: RadPre starts at 1, RadStr at 5 and
    // RadMat at 14. Button 3 here gives 1 + 3 = 4, RadStr[5] gives 10 and RadMat[7] gives 21.
    dlg.RadPre[3]->click();
    EXPECT_EQ(kvtest::Of(f).RsltView(), 4);
    dlg.RadRslt2->click();
    EXPECT_EQ(kvtest::Of(f).RsltView(), 5);
    EXPECT_FALSE(dlg.PanelPre->isVisibleTo(&dlg));
    EXPECT_TRUE(dlg.PanelStr->isVisibleTo(&dlg));
    EXPECT_FALSE(dlg.PanelDispScale->isVisibleTo(&dlg));
    dlg.RadStr[5]->click();
    EXPECT_EQ(kvtest::Of(f).RsltView(), 10);
    EXPECT_TRUE(dlg.PanelDispScale->isVisibleTo(&dlg));
    dlg.RadStr[7]->click();
    EXPECT_EQ(kvtest::Of(f).RsltView(), 12);
    EXPECT_FALSE(dlg.PanelDispScale->isVisibleTo(&dlg));
    // Leaves button 4 (view 9) checked before the kind changes, so that the later return to
    // RadRslt2 must give 9 again and not the group's first view, 5.
    dlg.RadStr[4]->click();
    dlg.RadRslt3->click();
    EXPECT_EQ(kvtest::Of(f).RsltView(), 14);
    EXPECT_FALSE(dlg.PanelDispScale->isVisibleTo(&dlg));
    dlg.RadMat[7]->click();
    EXPECT_EQ(kvtest::Of(f).RsltView(), 21);
    // The stress kind shows the button checked last, with its scale group.
    dlg.RadRslt2->click();
    EXPECT_EQ(kvtest::Of(f).RsltView(), 9);
    EXPECT_TRUE(dlg.PanelDispScale->isVisibleTo(&dlg));
    dlg.RadRslt0->click();
    EXPECT_EQ(kvtest::Of(f).RsltView(), 0);
    EXPECT_FALSE(dlg.PanelStr->isVisibleTo(&dlg));
    EXPECT_FALSE(dlg.PanelDispScale->isVisibleTo(&dlg));
    EXPECT_EQ(kvtest::Of(f).StatusPanel1()->text(), QString());
}

TEST_F(ModePanelTest, DisplacementScaleRedrawsAndKeepsTheView) {
    auto& f = Open();
    // Set before the dialog is made, as the constructor chooses the checked button from it.
    kv6::nDispScale = 7;
    kv6::TModeRsltDlg dlg(&f);
    EXPECT_TRUE(dlg.RadDispScale[2]->isChecked()); // any other value: large
    // A view other than 0 is set, so a scale click that reset the view would show.
    kvtest::Of(f).RsltView() = 10;
    view.Clear();
    dlg.RadDispScale[0]->click();
    EXPECT_EQ(kv6::nDispScale, 0);
    EXPECT_EQ(kvtest::Of(f).RsltView(), 10);
    EXPECT_FALSE(view.Records().empty());
}

TEST_F(ModePanelTest, GroupIndexWithoutACheckedButtonIsTheLast) {
    auto& f = Open();
    kv6::TModeRsltDlg dlg(&f);
    EXPECT_EQ(kv6::TModeRsltDlg::GroupIndex(dlg.RadStr), 0);
    // Qt does not let the checked button of an exclusive group be unchecked, so exclusiveness is
    // turned off for the whole group first.
    for (QRadioButton* r : dlg.RadStr) r->setAutoExclusive(false);
    dlg.RadStr[0]->setChecked(false);
    // With nothing checked the result is the last index, 8 for these nine buttons, and not -1.
    EXPECT_EQ(kv6::TModeRsltDlg::GroupIndex(dlg.RadStr), 8);
}

// ---------------------------------------------------------------------------
// Section-output panel
// ---------------------------------------------------------------------------

TEST_F(ModePanelTest, AllGirdersAndColumnsAreDesignatedAtOnce) {
    auto& f = Open();
    kvtest::Of(f).ViewMode() = 5;
    // The X girder starts at (0,0) and the Y girder at (3,0), and the output flags are read at
    // those starting nodes. No girder starts at (1,0), so its flag must stay 0.
    kvtest::PlaceGirderX(0, 0, 1, beam);
    kvtest::PlaceGirderY(3, 0, 2, beam);
    kvtest::PlaceColumn(1, 1, col);
    kv6::UpdateFloor();
    kv6::TModeMatDlg dlg(&f);
    const int modify = kv6::nModify, geom = kv6::nModGeom, mat = kv6::nModMat;
    dlg.LabelAllBeam1->Click();
    EXPECT_EQ(kv6::NodeInfo[0][0][kv6::kNodeBeamOutX], 1);
    EXPECT_EQ(kv6::NodeInfo[3][0][kv6::kNodeBeamOutY], 1);
    EXPECT_EQ(kv6::NodeInfo[1][0][kv6::kNodeBeamOutX], 0);
    // Repeated: every girder was designated already; the counters still rise once.
    dlg.LabelAllBeam1->Click();
    // Two clicks, two rises: each click counts once, not once per girder, though the second
    // altered no flag.
    EXPECT_EQ(kv6::nModify, modify + 2);
    EXPECT_EQ(kv6::nModGeom, geom + 2);
    EXPECT_EQ(kv6::nModMat, mat + 2);
    dlg.LabelAllCol1->Click();
    EXPECT_EQ(kv6::NodeInfo[1][1][kv6::kNodeColumnOut], 1);
    EXPECT_EQ(kv6::NodeInfo[0][0][kv6::kNodeColumnOut], 0);
    dlg.LabelAllBeam0->Click();
    EXPECT_EQ(kv6::NodeInfo[0][0][kv6::kNodeBeamOutX], 0);
    EXPECT_EQ(kv6::NodeInfo[3][0][kv6::kNodeBeamOutY], 0);
}

TEST_F(ModePanelTest, ReleasingColumnsOfAnEmptyFloorStillRaisesTheCounters) {
    auto& f = Open();
    kv6::TModeMatDlg dlg(&f);
    const int mat = kv6::nModMat;
    // Open() defines a column section but places no column, so there is nothing to release and the
    // counter still goes up by one.
    dlg.LabelAllCol0->Click();
    EXPECT_EQ(kv6::nModMat, mat + 1);
}

TEST_F(ModePanelTest, WallsAndBracesChoiceDisablesTheLinks) {
    auto& f = Open();
    kvtest::Of(f).ViewMode() = 5;
    kv6::TModeMatDlg dlg(&f);
    dlg.show();
    EXPECT_TRUE(dlg.LabelAllBeam1->isEnabled());
    dlg.RadMatView1->click();
    EXPECT_EQ(kvtest::Of(f).MatView(), 1);
    for (kv6::TLinkLabel* l : {dlg.LabelAllBeam1, dlg.LabelAllBeam0, dlg.LabelAllCol1, dlg.LabelAllCol0})
        EXPECT_FALSE(l->isEnabled());
    // Read after the links are disabled, so the unchanged counter shows that Click() itself
    // respects the disabled state, even when called from code.
    const int mat = kv6::nModMat;
    dlg.LabelAllBeam1->Click(); // disabled: nothing
    EXPECT_EQ(kv6::nModMat, mat);
    dlg.RadMatView0->click();
    EXPECT_EQ(kvtest::Of(f).MatView(), 0);
    EXPECT_TRUE(dlg.LabelAllCol0->isEnabled());
}

} // namespace
