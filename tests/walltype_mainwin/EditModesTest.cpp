// KVW2's five edit modes: the tool boxes that ChangeMode swaps and docks,
// the enabling rules of SetStat, the status texts, zoom, the splitter, the
// member box's beam marks and pop-up, the designation box and the display
// settings.
#include "walltype/mainwin/EditModes.h"

#include "common/gui/ModePanels.h"
#include "common/gui/SetViewOpt.h"
#include "platform/MessageBox.h"
#include "platform/RecordingCanvas.h"
#include "support/WallFixture.h"
#include "walltype/core/FloorDerive.h"
#include "walltype/mainwin/DockSite.h"
#include "walltype/mainwin/Forms.h"
#include "walltype/mainwin/MainForm.h"
#include "walltype/mainwin/ModeMat.h"
#include "walltype/mainwin/ModeMemb.h"
#include "walltype/mainwin/ModeNode.h"
#include "walltype/mainwin/ModeRslt.h"
#include "walltype/mainwin/PlanDrawing.h"
#include "walltype/mainwin/ToolWindow.h"
#include "walltype/mainwin/ViewPages.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace kvw2;
using kvw2test::TWallBuilding;

namespace {

// Every test gets a fresh main window over the same small building. The building itself lives in
// tables outside the form (nCurKai, NodeInfo, BeamName and others), so a test may write to them
// directly, but then it has to call SetStat, UpdateStatusBar or the like itself before the widgets
// follow.
class WallEditModesTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<TMainForm>(QStringList{});
        // The plan and both rulers record into the same canvas, so a test that counts drawn
        // records has to clear cv first.
        form->Drawing().SetViewCanvas(&cv);
        form->Drawing().SetRulerCanvases(&cv, &cv);
        TWallBuilding b;
        b.Axes({5000, 5000}, {4000}).Floors({"1F", "2F", "3F"});
        const int mark = b.Section(QStringLiteral("G1"));
        // An X beam from node (0, 0) over both spans and a Y beam from the same node over the one
        // Y span. The third argument is the direction (0 is X, 1 is Y) and the fourth the number
        // of spans. Together they close no span, which gives the two beams and zero floor framings
        // that the status text test expects.
        b.Beam(0, 0, 0, 2, mark);
        b.Beam(0, 0, 1, 1, mark);
        // The form was built before the building existed, so the derived floor data, the scale and
        // the redraw flag are brought up to date by hand.
        UpdateFloor();
        form->Drawing().UpdateScale();
        form->Plan().bReDraw = true;
    }
    // The form keeps a pointer to cv, and members are destroyed in reverse order of declaration,
    // so cv would go first. Resetting the form here makes sure that it never outlives its canvas.
    void TearDown() override { form.reset(); }

    void Mode(int m) { form->Modes().SelectViewMode(m); }

    std::unique_ptr<TMainForm> form;
    kv::TRecordingCanvas cv{4000, 4000};
};

TEST_F(WallEditModesTest, ChangeModeSwapsAndDocksTheToolBoxes) {
    // A mode change places the box according to this flag, so it is set before the switch, here
    // and in the floating part below.
    form->Settings().bDocking1 = true;
    Mode(0);
    TModeMembDlg* memb = form->Widgets().ModeMembDlg;
    // The main window is not shown in this test. isHidden looks at the box's own state and still
    // works, while isVisible would be false for a docked box as long as its window is not on the
    // screen.
    EXPECT_FALSE(memb->isHidden());
    EXPECT_EQ(memb->parentWidget(), form->Widgets().PageControl1);
    EXPECT_EQ(form->DockSite().Shown(form->Widgets().ModeMembDlg), 1);
    // 0 -> 1 keeps the member box as it is.
    Mode(1);
    EXPECT_FALSE(memb->isHidden());
    EXPECT_EQ(form->DockSite().Shown(form->Widgets().ModeMembDlg), 1);
    // The commands count from 1 and the buttons from 0: mode 1 belongs to SelMode2 and BtnMode[1].
    EXPECT_TRUE(form->Commands().Action(QStringLiteral("SelMode2"))->isChecked());
    EXPECT_FALSE(form->Commands().Action(QStringLiteral("SelMode1"))->isChecked());
    EXPECT_TRUE(form->Widgets().BtnMode[1]->isChecked());
    // -> 2: the node box in its place.
    Mode(2);
    EXPECT_TRUE(memb->isHidden());
    EXPECT_FALSE(form->Widgets().ModeNodeDlg->isHidden());
    EXPECT_EQ(form->Widgets().ModeNodeDlg->parentWidget(), form->Widgets().PageControl1);
    EXPECT_EQ(form->Widgets().CboViewMode->currentIndex(), 2);

    // Floating boxes share one place.
    form->Settings().bDocking1 = false;
    form->Settings().ModeDlgLeft = 40, form->Settings().ModeDlgTop = 60;
    // The node box is still docked from the step before. With it hidden, no mode box is on show
    // when the material box opens floating.
    form->Widgets().ModeNodeDlg->hide();
    Mode(4);
    EXPECT_FALSE(form->Widgets().ModeMatDlg->isHidden());
    EXPECT_TRUE(form->Widgets().ModeMatDlg->isWindow());
    EXPECT_EQ(form->Widgets().ModeMatDlg->pos(), QPoint(40, 60));
}

TEST_F(WallEditModesTest, TheToolWindowOpensAtTheFirstPaintAndServesThePlanInModes0To3) {
    // The window finishes its start at the first paint, so show alone is not enough: repaint
    // paints at once and processEvents lets queued work run. Before that ToolDlg may not exist,
    // hence the null check ahead of the reference.
    form->show();
    form->repaint();
    QApplication::processEvents();
    ASSERT_TRUE(form->State().bInitialized);
    EXPECT_FALSE(form->State().bSplash);
    ASSERT_NE(form->Widgets().ToolDlg, nullptr);
    TToolDlg& tool = *form->Widgets().ToolDlg;
    EXPECT_TRUE(tool.isVisible());
    EXPECT_TRUE(form->DockSite().ToolShown());
    EXPECT_TRUE(form->Commands().Action(QStringLiteral("ToolWin1"))->isChecked());
    EXPECT_EQ(tool.ToolPage->currentIndex(), 0);
    // Near the window's top right.
    EXPECT_EQ(tool.pos(), QPoint(form->x() + form->width() - tool.width() - 30, form->y() + 60));

    // The order of the rows matters: mode 0 comes after mode 4, so the last row also proves that
    // the tool window returns once it has been put away. The page of the mode 4 row is not
    // compared, because the window is hidden there.
    const struct {
        int mode, page;
        bool shown;
    } cases[] = {{1, 1, true}, {2, 2, true}, {3, TToolDlg::kNoPage, true}, {4, -1, false}, {0, 0, true}};
    for (const auto& c : cases) {
        Mode(c.mode);
        EXPECT_EQ(tool.isVisible(), c.shown) << c.mode;
        EXPECT_EQ(form->Commands().Action(QStringLiteral("ToolWin1"))->isEnabled(), c.shown) << c.mode;
        // Two states are kept apart: ToolShown is what the user wants, isVisible is what the mode
        // lets through. In mode 4 the first stays true while the second is false, and that is how
        // the window can come back by itself in mode 0.
        EXPECT_TRUE(form->DockSite().ToolShown()) << c.mode; // still wanted
        if (c.shown) {
            EXPECT_EQ(tool.ToolPage->currentIndex(), c.page) << c.mode;
        }
    }
    // Mode 3 leaves no list page active, and no tab shows for the blank one.
    Mode(3);
    EXPECT_FALSE(tool.ToolPage->isTabVisible(TToolDlg::kNoPage));
    EXPECT_EQ(form->Modes().ViewMode(), 3);

    // The frame and text pages put it away too.
    Mode(0);
    form->Widgets().PageControlView->setCurrentIndex(2);
    EXPECT_FALSE(tool.isVisible());
    EXPECT_FALSE(form->Commands().Action(QStringLiteral("ToolWin1"))->isEnabled());
    form->Widgets().PageControlView->setCurrentIndex(0);
    EXPECT_TRUE(tool.isVisible());

    // Turned off by its menu item, it stays away through the modes.
    form->DockSite().ToolWin1Click();
    EXPECT_FALSE(form->DockSite().ToolShown());
    Mode(1);
    EXPECT_FALSE(tool.isVisible());
    EXPECT_FALSE(form->Commands().Action(QStringLiteral("ToolWin1"))->isChecked());
}

// Floating boxes: the docking command on the frame and on the text page
// docks that page's box and shows it there; undocked, the site goes.
TEST_F(WallEditModesTest, DockingOnTheFrameAndTextPagesShowsTheirBoxDocked) {
    // Catches message boxes raised while pages change. If a page does not come up, the last text
    // is printed with the failed assertion.
    kv::TBoxAnswerer boxes;
    form->Settings().bDocking1 = false;
    // The flag was changed after the window had been built, so the site is hidden by hand to match
    // floating boxes.
    form->Widgets().PageControl1->hide();
    form->show();
    QWidget* const site = form->Widgets().PageControl1;
    QAction* const docking = form->Commands().Action(QStringLiteral("Docking1"));
    // Enabled by hand as a starting state only. From here on the docking code sets it: off once
    // the page's box is docked, on again when the box floats.
    docking->setEnabled(true);
    // Both boxes are reached through pointers outside the form and cast to QWidget. A cast that
    // fails gives null, which the loop checks before it uses the box.
    struct {
        int page;
        QWidget* box;
    } cases[] = {{1, dynamic_cast<QWidget*>(ViewFrameDlg)}, {2, dynamic_cast<QWidget*>(ViewTextDlg)}};
    for (const auto& c : cases) {
        ASSERT_NE(c.box, nullptr) << c.page;
        form->Widgets().PageControlView->setCurrentIndex(c.page);
        ASSERT_EQ(form->Pages().ViewContents(), c.page) << boxes.LastText().toStdString();
        EXPECT_TRUE(c.box->isVisible()) << c.page;
        EXPECT_TRUE(c.box->isWindow()) << c.page;
        form->Commands().Run(QStringLiteral("Docking1"));
        EXPECT_TRUE(c.box->isVisible()) << c.page;
        EXPECT_EQ(c.box->parentWidget(), site) << c.page;
        EXPECT_TRUE(site->isVisible()) << c.page;
        EXPECT_FALSE(docking->isEnabled()) << c.page;
        // Taken out of the site again: it floats, the site goes and the
        // command comes back.
        form->DockSite().FloatDockedBox(c.box, QPoint(60, 80));
        EXPECT_TRUE(c.box->isVisible()) << c.page;
        EXPECT_TRUE(c.box->isWindow()) << c.page;
        EXPECT_TRUE(site->isHidden()) << c.page;
        EXPECT_TRUE(docking->isEnabled()) << c.page;
        // Back on the plan page the box is put away. The next row then starts from the same state
        // as the first: boxes floating, site hidden, command enabled.
        form->Widgets().PageControlView->setCurrentIndex(0);
        EXPECT_TRUE(c.box->isHidden()) << c.page;
    }
}

// Started with floating boxes, the window shows no dock site; the docking
// command brings it with the member box in it.
TEST(WallDockSiteStartTest, FloatingBoxesAtStartShowNoDockSite) {
    {
        // This window only stores the setting. It is destroyed at the end of the block, before the
        // next one is built, so the next window can know of the floating boxes only from what
        // SaveSettings stored.
        TMainForm first({});
        first.Settings().bDocking1 = false;
        first.SaveSettings();
    }
    TMainForm form({});
    ASSERT_FALSE(form.Settings().bDocking1);
    form.show();
    form.repaint();
    QApplication::processEvents();
    ASSERT_TRUE(form.State().bInitialized);
    QWidget* const site = form.Widgets().PageControl1;
    EXPECT_FALSE(site->isVisible());
    EXPECT_TRUE(form.Widgets().ModeMembDlg->isVisible());
    EXPECT_TRUE(form.Widgets().ModeMembDlg->isWindow());
    EXPECT_TRUE(form.Commands().Action(QStringLiteral("Docking1"))->isEnabled());
    form.Commands().Run(QStringLiteral("Docking1"));
    EXPECT_TRUE(site->isVisible());
    EXPECT_EQ(form.Widgets().ModeMembDlg->parentWidget(), site);
    EXPECT_TRUE(form.Widgets().ModeMembDlg->isVisible());
    EXPECT_FALSE(form.Commands().Action(QStringLiteral("Docking1"))->isEnabled());
    // Docked at start (the default), the site is there from the start.
    form.SaveSettings();
    // The docking command has switched the setting that was just saved, so this third window
    // starts docked although the second one started floating.
    TMainForm docked({});
    docked.show();
    docked.repaint();
    QApplication::processEvents();
    EXPECT_TRUE(docked.Widgets().PageControl1->isVisible());
    EXPECT_EQ(docked.Widgets().ModeMembDlg->parentWidget(), docked.Widgets().PageControl1);
}

// Beams placed in mode 0 close a span: mode 1 derives the floor again and
// the open tool window lists the new floor framing at once.
TEST_F(WallEditModesTest, Mode1ListsTheNewFloorFramingsInTheToolWindow) {
    TWallBuilding b;
    b.Axes({5000, 5000}, {4000}).Floors({"1F", "2F"});
    const int mark = b.Section(QStringLiteral("G1"));
    b.Beam(0, 0, 0, 2, mark);
    b.Beam(0, 0, 1, 1, mark);
    UpdateFloor();
    // Zeroed so that the later check on nModMemb shows that the beams placed in mode 0 were
    // counted as member changes before mode 1 is entered.
    nModMemb = 0;
    form->show();
    form->repaint();
    QApplication::processEvents();
    ASSERT_NE(form->Widgets().ToolDlg, nullptr);
    TToolDlg& tool = *form->Widgets().ToolDlg;
    Mode(0);
    ASSERT_TRUE(tool.isVisible());
    EXPECT_EQ(tool.lstSubFrame->count(), 0);
    // These two add the missing sides of the first span, the X beam on the second Y axis and the Y
    // beam on the second X axis. The second span still lacks its far X side and its last Y side,
    // so exactly one floor framing, X1 / Y1, can result.
    b.Beam(0, 1, 0, 1, mark);
    b.Beam(1, 0, 1, 1, mark);
    ASSERT_GT(nModMemb, 0);
    // UpdateFloor is not called after the new beams, unlike in the set-up above. The list can hold
    // the new framing only if the mode change derives the floor itself.
    Mode(1);
    EXPECT_TRUE(tool.isVisible());
    EXPECT_EQ(tool.ToolPage->currentIndex(), 1);
    ASSERT_EQ(tool.lstSubFrame->count(), 1);
    EXPECT_EQ(tool.lstSubFrame->item(0)->text(), QStringLiteral("X1 / Y1"));
}

TEST_F(WallEditModesTest, TheThreeBarsDockOnlyOnTheTopBand) {
    form->show();
    for (QToolBar* bar : {form->Widgets().PanelBar, form->Widgets().PanelTool, form->Widgets().PanelMode}) {
        // Each site answers for itself whether it takes a widget. The top band accepts the three
        // bars and refuses the member box, and the site of the boxes refuses the bars.
        EXPECT_TRUE(form->DockSite().ControlBar1GetSiteInfo(bar)) << bar->objectName().toStdString();
        EXPECT_FALSE(form->DockSite().PageControl1GetSiteInfo(bar)) << bar->objectName().toStdString();
        EXPECT_TRUE(bar->isMovable());
        EXPECT_TRUE(bar->isFloatable());
        EXPECT_EQ(bar->allowedAreas(), Qt::ToolBarAreas(Qt::TopToolBarArea));
        EXPECT_EQ(form->toolBarArea(bar), Qt::TopToolBarArea);
    }
    EXPECT_FALSE(form->DockSite().ControlBar1GetSiteInfo(form->Widgets().ModeMembDlg));
    // The band's menu items follow a bar that is hidden.
    form->Widgets().PanelTool->hide();
    EXPECT_FALSE(form->Widgets().ToolBatCtr2->isChecked());
    form->Widgets().ToolBatCtr2->setChecked(true);
    EXPECT_FALSE(form->Widgets().PanelTool->isHidden());
}

TEST_F(WallEditModesTest, ResultBoxOffersOnlyValidResults) {
    struct Case {
        bool calc, str;
        int modCalc, modStr;
        std::vector<bool> enabled; // RadRslt0..5
    };
    // A result counts as valid when its flag is set and its change counter is 0. RadRslt0 is
    // offered in every row, RadRslt1 needs a valid calculation, and RadRslt2 to 5 need a valid
    // stress result as well. In the first row modCalc is 1, so the stress views are off too
    // although modStr is 0. The third row shows the same for a stress result without a
    // calculation.
    const Case cases[] = {
        {true, true, 1, 0, {true, false, false, false, false, false}},
        {true, true, 0, 1, {true, true, false, false, false, false}},
        {false, true, 0, 0, {true, false, false, false, false, false}},
        {true, true, 0, 0, {true, true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        bRsltCalc = c.calc, bRsltStr = c.str, nModCalc = c.modCalc, nModStr = c.modStr;
        // View 4 is chosen first so that there is something to reset. Mode 3 comes up with view 0
        // in every row, even in the last one, where view 4 would be allowed.
        form->Modes().SelectResultView(4);
        Mode(3);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(form->Widgets().ModeRsltDlg->RadRslt[static_cast<std::size_t>(i)]->isEnabled(),
                      c.enabled[i])
                << c.modCalc << c.modStr << " RadRslt" << i;
        EXPECT_TRUE(form->Widgets().ModeRsltDlg->RadRslt[0]->isChecked());
        EXPECT_EQ(form->Modes().RsltView(), 0);
    }
    // Choosing one shows it and its status text.
    form->Widgets().ModeRsltDlg->RadRslt[2]->click();
    EXPECT_EQ(form->Modes().RsltView(), 2);
    EXPECT_EQ(form->Widgets().StatusText->text(), "耐力壁が負担する常時の軸力 (kN)");
}

TEST_F(WallEditModesTest, SetStatFollowsModeSelectionFloorAndZoom) {
    // The commands get empty handlers, so the test can look at their enabled state and nothing
    // runs behind them.
    for (const char* c :
         {"InpData1", "InputBeam", "DelMemb1", "SelAllMemb1", "PlaceBeam1", "MoveNodePararel",
          "InputNodeLoad"})
        form->Commands().Set(QString::fromLatin1(c), [] {});
    form->Commands().Set(QStringLiteral("TargetBefore"), [] {});
    form->Commands().Set(QStringLiteral("TargetNext"), [] {});
    struct Case {
        int mode, nodeView, points, beams;
        bool input, selEnd, selAll, move, load, membMenu, floorMenus;
    };
    // The rules behind the rows: input needs mode 0 and a selected beam. Select-all and the member
    // menu belong to modes 0 and 1. In mode 2, moving needs node view 1 and a selected point,
    // loading node view 2 and a selected point. Ending a selection is possible in node view 1 even
    // with no point selected, but not in node view 0 with one. The floor menus disappear in mode 3
    // alone.
    const Case cases[] = {
        {0, 0, 0, 0, false, false, true, false, false, true, true},
        {0, 0, 0, 1, true, true, true, false, false, true, true},
        {1, 0, 0, 0, false, false, true, false, false, true, true},
        {2, 0, 1, 0, false, false, false, false, false, false, true},
        {2, 1, 0, 0, false, true, false, false, false, false, true},
        {2, 1, 1, 0, false, true, false, true, false, false, true},
        {2, 2, 1, 0, false, true, false, false, true, false, true},
        {3, 0, 0, 0, false, false, false, false, false, false, false},
        {4, 0, 0, 0, false, false, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        form->Modes().SelectViewMode(c.mode);
        form->Modes().SelectNodeView(c.nodeView);
        // The counts are written straight into the plan without selecting real members, and only
        // after the mode and node view are set. Nothing reports such a write, so SetStat is called
        // by hand to read them.
        form->Plan().SelectCol = c.points, form->Plan().SelectBeam = c.beams;
        form->Modes().SetStat();
        const std::string row = std::to_string(c.mode) + "/" + std::to_string(c.nodeView) + "/" +
                                std::to_string(c.points) + std::to_string(c.beams);
        EXPECT_EQ(form->Commands().Action(QStringLiteral("InpData1"))->isEnabled(), c.input) << row;
        EXPECT_EQ(form->Commands().Action(QStringLiteral("DelMemb1"))->isEnabled(), c.input) << row;
        EXPECT_EQ(form->Widgets().ModeMembDlg->BtnInput->isEnabled(), c.input) << row;
        EXPECT_EQ(form->Commands().Action(QStringLiteral("SelEnd1"))->isEnabled(), c.selEnd) << row;
        EXPECT_EQ(form->Commands().Action(QStringLiteral("SelEnd2"))->isEnabled(), c.selEnd) << row;
        EXPECT_EQ(form->Commands().Action(QStringLiteral("SelAllMemb2"))->isEnabled(), c.selAll) << row;
        EXPECT_EQ(form->Widgets().ModeNodeDlg->LabelMove->isEnabled(), c.move) << row;
        EXPECT_EQ(form->Widgets().ModeNodeDlg->LabelLoad->isEnabled(), c.load) << row;
        EXPECT_EQ(form->Commands().Menu(QStringLiteral("InpMemb1"))->menuAction()->isVisible(), c.membMenu) << row;
        EXPECT_EQ(form->Commands().Menu(QStringLiteral("InpKai1"))->menuAction()->isVisible(), c.floorMenus) << row;
    }
    // The settings buttons are live with their commands.
    form->Modes().SelectViewMode(0);
    form->Plan().SelectBeam = 0;
    form->Modes().SetStat();
    EXPECT_TRUE(form->Commands().Action(QStringLiteral("PlaceBeam1"))->isEnabled());
    EXPECT_TRUE(form->Widgets().ModeMembDlg->BtnMatInfo->isEnabled());
    EXPECT_TRUE(form->Widgets().ModeMembDlg->BtnBldInfo->isEnabled());

    // Floors: 0 of 0..2, 1, the top; then a one-floor building.
    const struct {
        int floor, top;
        bool before, next;
    } floors[] = {{0, 2, false, true}, {1, 2, true, true}, {2, 2, true, false}, {0, 0, false, false}};
    for (const auto& f : floors) {
        // JikuKaiNum[2] is the index of the top floor, not the number of floors, so 0 means a
        // single floor. Stepping down needs nCurKai above 0 and stepping up needs it below the
        // top: floor 1 of top 2 allows both, floor 0 of top 0 neither.
        nCurKai = f.floor, JikuKaiNum[2] = f.top;
        form->Modes().SetStat();
        EXPECT_EQ(form->Widgets().SBBefore->isEnabled(), f.before) << f.floor << "/" << f.top;
        EXPECT_EQ(form->Widgets().SBNext->isEnabled(), f.next) << f.floor << "/" << f.top;
    }
    // Zoom: step 7 ends the zoom-in, step 0 the zoom-out.
    for (int step : {0, 3, 7}) {
        form->Plan().ZoomNum = step;
        form->Modes().SetStat();
        EXPECT_EQ(form->Commands().Action(QStringLiteral("ZoomIn1"))->isEnabled(), step != 7);
        EXPECT_EQ(form->Widgets().SBZoomIn->isEnabled(), step != 7);
        EXPECT_EQ(form->Commands().Action(QStringLiteral("ZoomOut1"))->isEnabled(), step != 0);
        EXPECT_EQ(form->Widgets().SBZoomOut->isEnabled(), step != 0);
    }
}

TEST_F(WallEditModesTest, StatusTextsByModeAndSubMode) {
    struct Case {
        int mode, sub, beta;
        QString text;
    };
    const Case cases[] = {
        {0, 0, 0, "大梁の数： 2,  定義済み床組の数： 0"},
        {2, 0, 0, "節点の状態を変更します"},
        {2, 1, 0, "軸交点からの節点の移動量 (mm)：（X方向，Y方向，Z方向）"},
        {2, 2, 0, "節点位置に作用する鉛直荷重 (kN)"},
        {3, 0, 0, ""},
        {3, 1, 0, "壁量に算入される耐力壁の長さ (mm)，( ) 内は壁厚 (mm)"},
        {3, 3, 0, "上段 ： 最下階耐力壁の基礎設計用の常時の軸力 (kN).  下段 ： 地震時の支点反力 (kN)."},
        {3, 3, 2,
         "上段 ： 最下階耐力壁の基礎設計用の常時の軸力 (kN).( ) 内はべた基礎による単位面積あたりの地反力 "
         "(kN/m2).  下段 ： 地震時の支点反力 (kN)."},
        {3, 5, 0, "耐力壁の地震時応力の補正値. G：重心位置, L：剛心位置"},
        {4, 0, 0, ""},
    };
    for (const Case& c : cases) {
        form->Modes().SelectViewMode(c.mode);
        // sub goes to the node view and to the result view alike, and the text follows the one
        // that belongs to the mode. With sub 1, mode 2 gives the node movement text and mode 3 the
        // wall length text.
        form->Modes().SelectNodeView(c.sub);
        form->Modes().SelectResultView(c.sub);
        // Written for every row, so the 2 of one row does not carry over to the next. It adds the
        // ground pressure part to the text of result view 3. The status bar is updated afterwards,
        // because the mode switch came before this value.
        BetaOpt[kBetaKind] = static_cast<int16_t>(c.beta);
        form->Modes().UpdateStatusBar();
        EXPECT_EQ(form->Widgets().StatusText->text(), c.text) << c.mode << "/" << c.sub;
    }
}

TEST_F(WallEditModesTest, ZoomCommandsAndTheSplitter) {
    // Step 6 is one below the end, so a single click reaches the limit. SetStat is needed because
    // the step was written directly and the buttons do not know of it yet.
    form->Plan().ZoomNum = 6;
    form->Modes().SetStat();
    form->Widgets().SBZoomIn->click();
    EXPECT_EQ(form->Plan().ZoomNum, 7);
    // CmPerPix falls as the step rises, from 100 at step 0 to 20 at step 7.
    EXPECT_FLOAT_EQ(form->Plan().CmPerPix, 20.0f);
    EXPECT_TRUE(form->Commands().Action(QStringLiteral("Scale7"))->isChecked());
    EXPECT_FALSE(form->Commands().Action(QStringLiteral("ZoomIn1"))->isEnabled());
    // Called directly because the button and the menu item are disabled at step 7 and would
    // swallow the click. The method has to keep the limit itself.
    form->Modes().ZoomIn1Click(); // at the end of the range: nothing
    EXPECT_EQ(form->Plan().ZoomNum, 7);
    form->Commands().Action(QStringLiteral("ZoomOut1"))->trigger();
    EXPECT_EQ(form->Plan().ZoomNum, 6);
    form->Commands().Action(QStringLiteral("Scale0"))->trigger();
    EXPECT_EQ(form->Plan().ZoomNum, 0);
    EXPECT_FLOAT_EQ(form->Plan().CmPerPix, 100.0f);
    EXPECT_FALSE(form->Widgets().SBZoomOut->isEnabled());

    // Dragged until the message panel vanishes: it is 50 high again.
    form->resize(800, 700);
    // The splitter has real sizes only after the window has been laid out, so it is shown and its
    // events run before the sizes are read.
    form->show();
    QApplication::processEvents();
    const int total = form->Widgets().Splitter1->sizes().at(0) + form->Widgets().Splitter1->sizes().at(1);
    form->Widgets().Splitter1->setSizes({total, 0});
    ASSERT_EQ(form->Widgets().Splitter1->sizes().at(1), 0);
    // setSizes does not send the signal that a dragged handle sends, so the handler is called by
    // hand.
    form->Modes().Splitter1Moved();
    EXPECT_EQ(form->Widgets().Splitter1->sizes().at(1), 50);
}

TEST_F(WallEditModesTest, BeamMarksOfTheMemberBox) {
    // An entry holds a name and a number parted by a semicolon. The box lists the part before it,
    // so "G2;1" appears as G2.
    BeamName = QStringList{QStringLiteral("G1;0"), QStringLiteral("G2;1")};
    nCurBeamMark = 1;
    QComboBox* combo = form->Widgets().ModeMembDlg->CboBeamMark;
    form->Modes().UpdateBeamMarkList(0); // does nothing
    EXPECT_EQ(combo->count(), 0);
    form->Modes().UpdateBeamMarkList(2); // the callers' flag refills
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->currentText(), "G2");
    // Index 9 is past the end of the two entries. The update falls back to the first mark and also
    // writes that 0 back to nCurBeamMark.
    nCurBeamMark = 9;
    form->Modes().UpdateBeamMarkList(1);
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(nCurBeamMark, 0);
    // A mark no longer in the list gives -1.
    BeamName.removeLast();
    // The box has not been refilled and still offers G2, while BeamName holds G1 alone. The
    // handler looks the chosen name up in BeamName instead of taking over the index 1.
    combo->setCurrentIndex(1);
    form->Widgets().ModeMembDlg->CboBeamMarkClick();
    EXPECT_EQ(nCurBeamMark, -1);
    BeamName.clear();
    // With no marks left there is no first entry to fall back on, so the current mark is -1 here
    // and not 0 as with the index out of range above.
    form->Modes().UpdateBeamMarkList(2);
    EXPECT_FALSE(combo->isEnabled());
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(nCurBeamMark, -1);
    EXPECT_EQ(TEditModes::FindComboItem(combo, QStringLiteral("G1")), 0);

    // The list-editor pop-up opens on a plain left release only.
    TModeMembDlg& m = *form->Widgets().ModeMembDlg;
    m.SBDefListMouseUp(Qt::RightButton, Qt::NoButton, Qt::NoModifier, QPoint(1, 1));
    m.SBDefListMouseUp(Qt::LeftButton, Qt::NoButton, Qt::ShiftModifier, QPoint(1, 1));
    EXPECT_FALSE(m.PopupMenu1->isVisible());
    m.SBDefListMouseUp(Qt::LeftButton, Qt::NoButton, Qt::NoModifier, QPoint(1, 1));
    EXPECT_TRUE(m.PopupMenu1->isVisible());
    m.PopupMenu1->hide();
    // The display page and back; its checks go into bViewContents.
    m.LabelViewContents->Click();
    EXPECT_EQ(m.Page(), 1);
    EXPECT_EQ(m.windowTitle(), "表示項目の設定");
    // The row number in the check list is the index into bViewContents. Setting the state from
    // code is not a click, so the handler that carries the checks over is called on the next line.
    m.CheckListBox1->item(6)->setCheckState(Qt::Checked);
    m.CheckListBox1Click();
    EXPECT_TRUE(form->Plan().bViewContents[6]);
    m.LabelReturn->Click();
    EXPECT_EQ(m.windowTitle(), "編集");
}

TEST_F(WallEditModesTest, DesignationOfEveryBeamOfTheFloor) {
    nModify = nModGeom = nModMat = 0;
    Mode(4);
    TModeMatDlg& d = *form->Widgets().ModeMatDlg;
    // A designation is stored at the node where the beam starts. The X beam covers both spans but
    // is marked at (0, 0) alone, and the Y beam starts at the same node. Marking both counts as
    // one change, not two.
    d.LabelAllBeam1->Click();
    EXPECT_EQ(NodeInfo[0][0][kNodeBeamOutX], 1); // the X beam's wall-beam flag
    EXPECT_EQ(NodeInfo[0][0][kNodeBeamOutY], 1); // the Y beam's
    EXPECT_EQ(NodeInfo[1][0][kNodeBeamOutX], 0); // no beam starts there
    EXPECT_EQ(NodeInfo[0][0][kNodeWallOutX], 0);
    EXPECT_EQ(nModify, 1);
    EXPECT_EQ(nModMat, 1);
    // The designated beams are drawn as selected.
    cv.Clear();
    form->Drawing().ReDraw();
    int selected = 0;
    // Each designated beam is drawn as one line in the selection colour, so the two beams give a
    // count of 2. Lines in other colours add 0.
    for (const kv::TDrawRecord& r : cv.RecordsOf(kv::TDrawOp::Line))
        selected += r.Pen.Color == form->Settings().SelectColor;
    EXPECT_EQ(selected, 2);
    d.RadMatView1->click();
    EXPECT_EQ(form->Modes().MatView(), 1);
    // In view 1 the labels no longer act on the wall-beam flags: asking for 0 leaves kNodeBeamOutX
    // at 1.
    d.LabelAllBeam0->Click();
    EXPECT_EQ(NodeInfo[0][0][kNodeBeamOutX], 1);
    EXPECT_EQ(NodeInfo[0][0][kNodeWallOutX], 0);
    // A floor without beams still counts a change.
    for (auto& column : NodeInfo)
        for (auto& p : column) p[kNodeBeamX] = p[kNodeBeamY] = -1;
    // The beam entries of a node are row numbers, and -1 means that no beam starts there. With all
    // of them at -1 the label finds nothing to mark, so the flag stays 0 although 1 was asked for.
    d.LabelAllBeam1->Click();
    EXPECT_EQ(NodeInfo[0][0][kNodeWallOutX], 0);
    EXPECT_EQ(nModify, 3);
    // The counters follow the clicks, not the altered beams: three labels were clicked and both
    // stand at 3, although the second and third click changed no flag checked here.
    EXPECT_EQ(nModGeom, 3);
}

TEST_F(WallEditModesTest, DisplaySettingsChangeTheWallColour) {
    // Creates the shared dialogs, among them SetViewOptDlg, and hands over the form's own way of
    // running them. FreeForms at the end of the test is its counterpart and runs while the form
    // still exists.
    CreateForms(form.get(), [this](QDialog& d) { return form->RunDialog(d); });
    ASSERT_NE(SetViewOptDlg, nullptr);
    const kv::TColor before = form->Settings().WallColor;
    // The dialog: wall colour 2 (green), then OK.
    QTimer::singleShot(0, [] {
        // SelColor holds an index into ViewColors, and entry 0 is the one for walls. After OK the
        // settings hold both, the colour in WallColor and the index in ColorID[0].
        SetViewOptDlg->SelColor[0] = 2;
        SetViewOptDlg->accept();
    });
    form->Commands().Action(QStringLiteral("ViewOpt1"))->setEnabled(true);
    // This call does not return until the dialog closes. The timer set above fires inside the
    // dialog's event loop, picks the colour and accepts. If it were set after this line, nothing
    // would close the dialog and the test would hang.
    form->Modes().ViewOpt1Click();
    EXPECT_NE(form->Settings().WallColor, before);
    EXPECT_EQ(form->Settings().WallColor, kv::ViewColors()[2]);
    EXPECT_EQ(form->Settings().ColorID[0], 2);
    FreeForms();
}

} // namespace
