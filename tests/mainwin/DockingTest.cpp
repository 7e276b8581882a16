// The tool bars, the docking of the mode panels and the option windows of
// the result pages, the tool window switch and the calculation-level box.
#include "MainFormFixture.h"
#include "common/gui/DockGrip.h"
#include "mainwin/EditModes.h"
#include "mainwin/ModeMemb.h"
#include "mainwin/ModeNode.h"
#include "mainwin/ToolDlg.h"
#include "model/Globals.h"
#include "results/ZelExCls.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolButton>

using kvtest::MainFormTest;

namespace {

// Puts a window of the form's own into a form variable for one test.
template <class T> class TFormVar {
public:
    TFormVar(T*& var, QWidget* owner) : fVar(var), fKept(var) { fVar = new T(owner); }
    ~TFormVar() { fVar = fKept; } // the owner deletes the window
    T* operator->() const { return fVar; }
    T* get() const { return fVar; }

private:
    T*& fVar;
    T* fKept;
};

class DockingTest : public MainFormTest {
protected:
    kv6::TMainForm& Painted() {
        auto& f = Start();
        f.show();
        f.FormPaint();
        return f;
    }
    static bool DockedIn(const kv6::TMainForm& f, const QWidget* w) {
        return w->parentWidget() == kvtest::Of(f).PageControl1();
    }
};

TEST_F(DockingTest, SitesAcceptOnlyTheirOwnWindows) {
    auto& f = Painted();
    TFormVar<kv6::TModeNodeDlg> node(kv6::ModeNodeDlg, &f);
    TFormVar<kv6::TZelExCls> ultimate(kv6::ZelExCls, &f);
    for (QToolBar* bar : {kvtest::Of(f).PanelBar(), kvtest::Of(f).PanelTool(), kvtest::Of(f).PanelMode()}) {
        EXPECT_TRUE(f.DockSite().ControlBar1GetSiteInfo(bar)) << bar->objectName().toStdString();
        EXPECT_FALSE(f.DockSite().Takes(bar)) << bar->objectName().toStdString();
        // A tool bar cannot be dragged onto the left edge, only onto the top.
        EXPECT_EQ(bar->allowedAreas(), Qt::ToolBarAreas(Qt::TopToolBarArea));
    }
    for (QWidget* w : std::initializer_list<QWidget*>{kv6::ModeMembDlg, node.get()}) {
        EXPECT_TRUE(f.DockSite().Takes(w));
        EXPECT_FALSE(f.DockSite().ControlBar1GetSiteInfo(w));
    }
    // The ultimate-capacity window is docked only by the mode change.
    EXPECT_FALSE(f.DockSite().Takes(ultimate.get()));
    EXPECT_FALSE(f.DockSite().Takes(nullptr));

    // A drop of a refused window changes nothing; an accepted one docks.
    kvtest::Of(f).bDocking1() = false;
    kvtest::Of(f).Docking1()->setEnabled(true);
    f.DockSite().Drop(kvtest::Of(f).PanelBar());
    EXPECT_FALSE(kvtest::Of(f).bDocking1());
    EXPECT_NE(kvtest::Of(f).PanelBar()->parentWidget(), kvtest::Of(f).PageControl1());
    f.DockSite().Drop(node.get());
    EXPECT_TRUE(kvtest::Of(f).bDocking1());
    EXPECT_FALSE(kvtest::Of(f).Docking1()->isEnabled());
    EXPECT_TRUE(DockedIn(f, node.get()));
    EXPECT_EQ(kvtest::Of(f).ShowNode(), 1);
}

TEST_F(DockingTest, UndockingGivesUpTheSiteAndTheMenuDocksAgain) {
    auto& f = Painted();
    TFormVar<kv6::TModeNodeDlg> node(kv6::ModeNodeDlg, &f);
    kv6::TModeMembDlg* memb = kv6::ModeMembDlg;
    ASSERT_TRUE(memb);
    ASSERT_TRUE(DockedIn(f, memb));
    EXPECT_EQ(kvtest::Of(f).ShowMemb(), 1);
    EXPECT_FALSE(kvtest::Of(f).Docking1()->isEnabled());

    f.DockSite().Float(memb, f.mapToGlobal(QPoint(300, 200)));
    EXPECT_FALSE(kvtest::Of(f).bDocking1());
    EXPECT_EQ(kvtest::Of(f).ShowMemb(), 0);
    EXPECT_TRUE(kvtest::Of(f).Docking1()->isEnabled());
    EXPECT_TRUE(kvtest::Of(f).PageControl1()->isHidden());
    EXPECT_TRUE(memb->isWindow());
    EXPECT_TRUE(memb->isVisible());
    // It floats at the size its contents need, inside the screen.
    EXPECT_GE(memb->width(), memb->minimumSizeHint().width());
    EXPECT_GE(memb->height(), memb->minimumSizeHint().height());
    EXPECT_GT(memb->height(), 20);

    // Floating, the node panel of mode 3 shows where the member panel was.
    kvtest::Of(f).ViewMode() = 3;
    f.Modes().ChangeMode();
    EXPECT_TRUE(node->isWindow());
    EXPECT_TRUE(node->isVisible());
    EXPECT_FALSE(memb->isVisible());
    EXPECT_EQ(kvtest::Of(f).ShowNode(), 0);

    f.DockSite().DockModePanels();
    EXPECT_TRUE(kvtest::Of(f).bDocking1());
    EXPECT_FALSE(kvtest::Of(f).Docking1()->isEnabled());
    EXPECT_TRUE(kvtest::Of(f).PageControl1()->isVisible());
    EXPECT_TRUE(DockedIn(f, node.get()));
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(kvtest::Of(f).ShowNode(), 1);

    // Back in the column mode the member panel is docked again as well.
    kvtest::Of(f).ViewMode() = 0;
    f.Modes().ChangeMode();
    EXPECT_TRUE(DockedIn(f, memb));
    EXPECT_TRUE(memb->isVisible());
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(kvtest::Of(f).ShowMemb(), 1);
}

TEST_F(DockingTest, AFloatingPanelDroppedOnTheLeftEdgeDocksThere) {
    auto& f = Painted();
    kv6::TModeMembDlg* memb = kv6::ModeMembDlg;
    ASSERT_TRUE(memb);
    f.DockSite().Float(memb, f.mapToGlobal(QPoint(300, 200)));
    ASSERT_TRUE(memb->isWindow());
    auto* drag = dynamic_cast<kv::TDockReturn*>(memb->findChild<QObject*>("DockReturn", Qt::FindDirectChildrenOnly));
    ASSERT_NE(drag, nullptr);
    // Over the plan it stays afloat; over the hidden site's edge it docks.
    EXPECT_FALSE(drag->DropAt(kvtest::Of(f).PageControlView()->mapToGlobal(QPoint(400, 100))));
    EXPECT_TRUE(memb->isWindow());
    EXPECT_TRUE(drag->DropAt(kv::DockSiteZone(kvtest::Of(f).PageControl1()).center()));
    EXPECT_TRUE(DockedIn(f, memb));
    EXPECT_TRUE(memb->isVisible());
    EXPECT_TRUE(kvtest::Of(f).bDocking1());
    EXPECT_TRUE(kvtest::Of(f).PageControl1()->isVisible());
    EXPECT_FALSE(kvtest::Of(f).Docking1()->isEnabled());
    EXPECT_EQ(kvtest::Of(f).ShowMemb(), 1);
    // Its grab bar floats it again.
    EXPECT_NE(kvtest::Of(f).PageControl1()->findChild<QLabel*>("DockGrip"), nullptr);
}

TEST_F(DockingTest, UltimateWindowDraggedOutOnItsPageIsDockedAgain) {
    auto& f = Painted();
    TFormVar<kv6::TZelExCls> ultimate(kv6::ZelExCls, &f);
    kvtest::Of(f).ViewContents() = kv6::kPageFrameEx;
    f.Modes().ChangeMode();
    EXPECT_EQ(kvtest::Of(f).ShowEx(), 1);
    ASSERT_TRUE(DockedIn(f, ultimate.get()));
    EXPECT_FALSE(kv6::ModeMembDlg->isVisible());

    f.DockSite().Float(ultimate.get(), f.mapToGlobal(QPoint(50, 50)));
    EXPECT_EQ(kvtest::Of(f).ShowEx(), 0);
    EXPECT_EQ(kvtest::Of(f).ShowMemb(), 1); // only the mark of the page's window
    EXPECT_TRUE(ultimate->isWindow());

    f.DockSite().DockModePanels();
    EXPECT_TRUE(DockedIn(f, ultimate.get()));
    EXPECT_TRUE(ultimate->isVisible());
    EXPECT_EQ(kvtest::Of(f).ShowEx(), 1);
    kvtest::Of(f).ViewContents() = kv6::kPagePlan;
}

// A panel left docked in the site that was given up floats when its mode
// comes, instead of staying out of sight in the hidden site.
TEST_F(DockingTest, PanelLeftInTheHiddenSiteFloatsWhenItsModeComes) {
    auto& f = Painted();
    TFormVar<kv6::TModeNodeDlg> node(kv6::ModeNodeDlg, &f);
    kv6::TModeMembDlg* memb = kv6::ModeMembDlg;
    kvtest::Of(f).ViewMode() = 3;
    f.Modes().ChangeMode();
    ASSERT_TRUE(DockedIn(f, node.get()));
    f.DockSite().Float(node.get(), f.mapToGlobal(QPoint(40, 40)));
    EXPECT_EQ(kvtest::Of(f).ShowNode(), 0);
    EXPECT_EQ(kvtest::Of(f).ShowMemb(), 1);

    kvtest::Of(f).ViewMode() = 0;
    f.Modes().ChangeMode();
    EXPECT_TRUE(memb->isWindow());
    EXPECT_TRUE(memb->isVisible());
    EXPECT_EQ(kvtest::Of(f).ShowMemb(), 0);
}

TEST_F(DockingTest, CalculationLevelBox) {
    auto& f = Start();
    ASSERT_EQ(kvtest::Of(f).CboCalcOpt()->parentWidget(), kvtest::Of(f).PanelBar());
    ASSERT_EQ(kvtest::Of(f).CboCalcOpt()->count(), 4);
    const struct {
        int16_t level;
        int item;
    } shown[] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 3}, {5, 3}};
    for (const auto& c : shown) {
        kv6::nCalcOpt = c.level;
        f.UpdateCboCalcOpt();
        EXPECT_EQ(kvtest::Of(f).CboCalcOpt()->currentIndex(), c.item) << c.level;
    }
    kv6::nCalcOpt = 2;
    f.UpdateCboCalcOpt();
    EXPECT_EQ(kvtest::Of(f).CboCalcOpt()->currentText(), QStringLiteral("応力計算まで"));
    f.CboCalcOptClick();
    EXPECT_EQ(kv6::nCalcOpt, 1);
}

TEST_F(DockingTest, SpeedButtonsStandOnTheirBarsAndRunTheirCommands) {
    auto& f = Painted();
    const struct {
        const char* name;
        QToolBar* bar;
        const char* hint;
    } buttons[] = {
        {"SBOpen", kvtest::Of(f).PanelBar(), "開く"},
        {"SBPrnStyle", kvtest::Of(f).PanelBar(), "印刷書式と項目の設定"},
        {"SBReCalc", kvtest::Of(f).PanelBar(), "最初から計算"},
        {"SBCalc", kvtest::Of(f).PanelBar(), "計算実行"},
        {"SBZoomOut", kvtest::Of(f).PanelBar(), "縮小表示"},
        {"SBViewer", kvtest::Of(f).PanelTool(), "伏図・軸組図の表示"},
        {"SBToolData", kvtest::Of(f).PanelTool(), "二次部材のデータ"},
        {"BtnMode5", kvtest::Of(f).PanelMode(), "断面計算出力指定"},
    };
    for (const auto& b : buttons) {
        auto* button = f.findChild<QToolButton*>(QString::fromLatin1(b.name));
        ASSERT_TRUE(button) << b.name;
        EXPECT_EQ(button->parentWidget(), b.bar) << b.name;
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(b.hint)) << b.name;
    }
    EXPECT_EQ(kvtest::Of(f).CboViewMode()->parentWidget(), kvtest::Of(f).PanelMode());

    kvtest::Of(f).ZoomNum() = 2;
    f.findChild<QToolButton*>("SBZoomIn")->click();
    EXPECT_EQ(kvtest::Of(f).ZoomNum(), 3);
    // At the last zoom step the button follows the disabled menu item.
    kvtest::Of(f).ZoomNum() = 6;
    f.findChild<QToolButton*>("SBZoomIn")->click();
    EXPECT_EQ(kvtest::Of(f).ZoomNum(), 7);
    EXPECT_FALSE(f.findChild<QToolButton*>("SBZoomIn")->isEnabled());
    EXPECT_TRUE(f.findChild<QToolButton*>("SBZoomOut")->isEnabled());

    kvtest::Of(f).BtnMode()[3]->click();
    EXPECT_EQ(kvtest::Of(f).ViewMode(), 3);
    EXPECT_EQ(kvtest::Of(f).CboViewMode()->currentIndex(), 3);
    EXPECT_TRUE(kvtest::Of(f).BtnMode()[3]->isChecked());
    // The mode box and the popup follow; the button follows a mode chosen elsewhere.
    EXPECT_TRUE(kvtest::Of(f).SelMode3()->isChecked());
    kvtest::Of(f).CboViewMode()->setCurrentIndex(1);
    f.Modes().CboViewModeSelect();
    EXPECT_TRUE(kvtest::Of(f).BtnMode()[1]->isChecked());
    EXPECT_FALSE(kvtest::Of(f).BtnMode()[3]->isChecked());
    EXPECT_FALSE(kvtest::Of(f).SelMode3()->isChecked());

    // The menu items of "ツールバー(&B)" only show their bars again.
    kvtest::Of(f).PanelMode()->hide();
    kvtest::Of(f).PanelTool()->hide();
    f.Host().ShowToolBar(2);
    EXPECT_TRUE(kvtest::Of(f).PanelMode()->isVisible());
    EXPECT_TRUE(kvtest::Of(f).PanelTool()->isHidden());
    f.Host().ShowToolBar(1);
    EXPECT_TRUE(kvtest::Of(f).PanelTool()->isVisible());
}

TEST_F(DockingTest, ToolWindowSwitchAndModes) {
    auto& f = Painted();
    ASSERT_TRUE(kv6::ToolDlg);
    kvtest::Of(f).bShowTool() = false;
    kv6::ToolDlg->hide();
    f.DockSite().ToggleToolWindow();
    EXPECT_TRUE(kvtest::Of(f).bShowTool());
    EXPECT_TRUE(kvtest::Of(f).ToolWin1()->isChecked());
    EXPECT_TRUE(kv6::ToolDlg->isVisible());

    // The girder mode shows its page; the result mode hides the window and
    // disables the item, which stays checked.
    kvtest::Of(f).ViewMode() = 1;
    f.Modes().ChangeMode();
    EXPECT_EQ(kv6::ToolDlg->ToolPage->currentIndex(), 1);
    EXPECT_TRUE(kvtest::Of(f).ToolWin1()->isEnabled());
    kvtest::Of(f).ViewMode() = 4;
    f.Modes().ChangeMode();
    EXPECT_FALSE(kv6::ToolDlg->isVisible());
    EXPECT_FALSE(kvtest::Of(f).ToolWin1()->isEnabled());
    EXPECT_TRUE(kvtest::Of(f).ToolWin1()->isChecked());
    kvtest::Of(f).ViewMode() = 3;
    f.Modes().ChangeMode();
    EXPECT_TRUE(kv6::ToolDlg->isVisible());
    EXPECT_EQ(kv6::ToolDlg->ToolPage->currentIndex(), 3);

    f.DockSite().ToggleToolWindow();
    EXPECT_FALSE(kvtest::Of(f).bShowTool());
    EXPECT_FALSE(kvtest::Of(f).ToolWin1()->isChecked());
    EXPECT_FALSE(kv6::ToolDlg->isVisible());
    // Switched off, a mode change does not bring it back.
    kvtest::Of(f).ViewMode() = 0;
    f.Modes().ChangeMode();
    EXPECT_FALSE(kv6::ToolDlg->isVisible());
}

TEST_F(DockingTest, DoubleClickOnTheBarsShowsNoDebugWindowOutsideDebugMode) {
    auto& f = Painted();
    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(kvtest::Of(f).PanelBar(), &click);
    QWidget* debug = f.findChild<QWidget*>("DebugWindow");
    EXPECT_TRUE(!debug || !debug->isVisible());
}

} // namespace
