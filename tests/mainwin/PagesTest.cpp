// The view pages of the main window and the message list.
#include "MainFormFixture.h"
#include "model/FloorFile.h"
#include "model/Globals.h"
#include "model/UpdateFloor.h"
#include "platform/MessageBox.h"
#include "support/Fixture.h"
#include "ultimate/ExResults.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

using kvtest::MainFormTest;

namespace {

QStringList Lines(const kv6::TMainForm& f) {
    return kvtest::MessageLines(f);
}

// Texts of the box in their order, so that one comparison checks the number, the wording and the
// sequence of the entries.
QStringList Items(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
    return out;
}

class PagesTest : public MainFormTest {
protected:
    kv::TBoxAnswerer boxes;
};

TEST_F(PagesTest, MessageListAddsLinesWithABlankAndClears) {
    auto& f = Start();
    f.Messages().Add(QStringLiteral("計算を開始します"), 0);
    f.Messages().Add(QStringLiteral("終了"), 1);
    EXPECT_EQ(Lines(f), (QStringList{QStringLiteral(" 計算を開始します"), QStringLiteral(" 終了")}));
    // The second argument of Add is not shown in the text but kept as user data of the item.
    EXPECT_EQ(kvtest::Of(f).LvMessage()->topLevelItem(1)->data(0, Qt::UserRole).toInt(), 1);
    // Shown first, so that hiding it again can be seen as the work of ClearMessage.
    kvtest::Of(f).PanelWeb()->show();
    f.ClearMessage();
    EXPECT_EQ(kvtest::Of(f).LvMessage()->topLevelItemCount(), 0);
    // isHidden reports an explicit hide even while the main window itself is not on the screen,
    // where isVisible would be false in any case.
    EXPECT_TRUE(kvtest::Of(f).PanelWeb()->isHidden());
}

// One set of storey heights and whether the pages accept it. The list has an entry for each floor
// level and starts with 0 for the lowest, so a building needs at least two entries.
struct StoreyCase {
    const char* name;
    std::vector<float> heights;
    bool passes;
};

class StoreyTest : public PagesTest, public ::testing::WithParamInterface<StoreyCase> {};

TEST_P(StoreyTest, FramePage) {
    auto& f = Start();
    // A regular frame of columns and girders, so that a passing building
    // builds its frames without check messages.
    kvtest::BuildRegularBuilding({6000}, {5000}, GetParam().heights);
    kv6::bRsltPre = true;
    // Says that prepared data exist but are out of date. Entering the page has to prepare them
    // again, and the count must be 0 afterwards even when the building is refused.
    kv6::nModPre = 3;
    f.Pages().ShowFramePage();
    EXPECT_EQ(kvtest::Of(f).ViewContents(), 1);
    EXPECT_EQ(kvtest::Of(f).PageControlView()->currentIndex(), 1);
    EXPECT_EQ(kv6::nModPre, 0);
    EXPECT_EQ(kvtest::Of(f).LabelTarget()->text(), QStringLiteral("軸名"));
    EXPECT_EQ(kvtest::Of(f).SBBefore()->toolTip(), QStringLiteral("前のフレーム"));
    if (GetParam().passes) {
        EXPECT_TRUE(kv6::bRsltPre) << Lines(f).join("\n").toStdString();
        EXPECT_TRUE(kvtest::Of(f).CboTarget()->isEnabled());
        // The frames on the Y axes come before those on the X axes.
        EXPECT_EQ(Items(kvtest::Of(f).CboTarget()), (QStringList{"Y1", "Y2", "X1", "X2"}));
    } else {
        EXPECT_FALSE(kv6::bRsltPre);
        EXPECT_EQ(
            Lines(f),
            (QStringList{QStringLiteral(" 以下の理由によりフレーム図を表示できません。"),
                         QStringLiteral(" 階数が 0 になっているか、または階高が入力されていません。")}));
        // A refused page leaves a single blank entry in the box, not an empty list.
        EXPECT_EQ(Items(kvtest::Of(f).CboTarget()), QStringList{" "});
        EXPECT_FALSE(kvtest::Of(f).CboTarget()->isEnabled());
        EXPECT_FALSE(kvtest::Of(f).SBBefore()->isEnabled());
        EXPECT_FALSE(kvtest::Of(f).SBNext()->isEnabled());
        EXPECT_TRUE(kvtest::Of(f).TheViewFrame()->isHidden());
    }
}

TEST_P(StoreyTest, UltimatePage) {
    auto& f = Start();
    kvtest::FreshModel();
    kvtest::SetFloors(GetParam().heights);
    kv6::SaveFloorFile(0);
    // All results are reported as present, so the storey heights are the only thing left that can
    // refuse the page.
    kv6::bRsltPre = kv6::bRsltCalc = kv6::bRsltStr = kv6::bRsltMat = kv6::bRsltEx = true;
    kv6::WriteExRslt(); // the saved results that the page reads back
    f.Pages().ShowUltimatePage();
    EXPECT_EQ(kvtest::Of(f).ViewContents(), 2);
    if (GetParam().passes) {
        EXPECT_TRUE(kvtest::Of(f).CboTarget()->isEnabled());
        EXPECT_EQ(kvtest::Of(f).CboTarget()->count(), 4);
    } else {
        EXPECT_EQ(Lines(f),
                  QStringList{QStringLiteral(" 階数が 0 になっているか、または階高が入力されていません。")});
        EXPECT_FALSE(kvtest::Of(f).CboTarget()->isEnabled());
    }
}

// Each case runs through both the frame page and the ultimate page. A storey height of 0.05 is
// refused and 0.1 is accepted, so the limit lies between them, and a single storey without height
// is enough to refuse the building.
INSTANTIATE_TEST_SUITE_P(Cases, StoreyTest,
                         ::testing::Values(StoreyCase{"OneFloorLevel", {0}, false},
                                           StoreyCase{"HeightMissing", {0, 3500, 0}, false},
                                           StoreyCase{"HeightTooSmall", {0, 0.05f}, false},
                                           StoreyCase{"HeightSmallest", {0, 0.1f}, true},
                                           StoreyCase{"Regular", {0, 3500, 3500}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PagesTest, FrameListLeavesOutCantileverTips) {
    Start();
    kvtest::FreshModel();
    kvtest::SetSpans({6000}, {3000, 1000});
    kvtest::SetAxisName(1, 0, QStringLiteral("A"));
    kvtest::SetAxisName(1, 1, QStringLiteral("*"));
    kvtest::SetAxisName(1, 2, QStringLiteral("B"));
    kvtest::SetAxisName(0, 0, QStringLiteral("1"));
    kvtest::SetAxisName(0, 1, QStringLiteral("2"));
    std::array<uint8_t, 102> index{};
    // index gives the frame number for each place in the list. The Y axes are numbered 0 to 2 and
    // the X axes go on from 3. The tip axis is left out but keeps its number 1, so the four names
    // belong to 0, 2, 3 and 4; the place in the list alone would pick the wrong frame.
    const QStringList names = kv6::FrameList(index);
    EXPECT_EQ(names, (QStringList{"A", "B", "1", "2"}));
    EXPECT_EQ(index[0], 0);
    EXPECT_EQ(index[1], 2);
    EXPECT_EQ(index[2], 3);
    EXPECT_EQ(index[3], 4);
}

// state spoils one condition after the test has set up everything the page needs, and message is
// the line expected for it, without the leading blank that the list adds.
struct UltimateRefusal {
    const char* name;
    std::function<void()> state;
    const char* message;
};

class UltimateRefusalTest : public PagesTest, public ::testing::WithParamInterface<UltimateRefusal> {};

TEST_P(UltimateRefusalTest, Reason) {
    auto& f = Start();
    kvtest::FreshModel();
    kvtest::SetFloors({0, 3500});
    kv6::SaveFloorFile(0);
    kv6::bRsltPre = kv6::bRsltCalc = kv6::bRsltStr = kv6::bRsltMat = kv6::bRsltEx = true;
    // Has to come after the flags are set, or they would overwrite what the case has changed.
    GetParam().state();
    f.Pages().ShowUltimatePage();
    EXPECT_EQ(Lines(f), QStringList{QStringLiteral(" ") + QString::fromUtf8(GetParam().message)});
    EXPECT_EQ(Items(kvtest::Of(f).CboTarget()), QStringList{" "});
    EXPECT_FALSE(kvtest::Of(f).SBNext()->isEnabled());
    EXPECT_TRUE(kvtest::Of(f).TheViewEx()->isHidden());
    // Even when refused, the page is the one in front; the reason stands in the message list and
    // the view is hidden.
    EXPECT_EQ(kvtest::Of(f).PageControlView()->currentIndex(), 2);
}

// In the last case every result flag stays true and only a change counter is raised: results that
// exist but are out of date are refused with a text of their own.
INSTANTIATE_TEST_SUITE_P(
    Cases, UltimateRefusalTest,
    ::testing::Values(UltimateRefusal{"NoStress", [] { kv6::bRsltStr = false; }, "計算を実行してください。"},
                      UltimateRefusal{"NoUltimate", [] { kv6::bRsltEx = false; },
                                      "保有耐力計算の指定がないか、または計算が実行されていません。"},
                      UltimateRefusal{"Changed", [] { kv6::nModMat = 1; },
                                      "データが変更されています。計算を実行してください。"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PagesTest, TextPageRefusals) {
    auto& f = Start();
    kv6::bRsltCalc = false;
    f.Pages().ShowTextPage();
    EXPECT_EQ(Lines(f), QStringList{QStringLiteral(" 計算を実行してください。")});
    EXPECT_EQ(kvtest::Of(f).ViewContents(), 3);
    kv6::bRsltCalc = true;
    kv6::nModCalc = 1;
    // The result now exists but is older than the data. The list must hold only the new reason, so
    // entering the page also removes the line of the refusal before.
    f.Pages().ShowTextPage();
    EXPECT_EQ(Lines(f), QStringList{QStringLiteral(" データが変更されています。計算を実行してください。")});
}

TEST_F(PagesTest, CommandsByPage) {
    auto& f = Start();
    f.Pages().ShowPlanPage(1);
    EXPECT_TRUE(kvtest::Of(f).NewZel1()->isEnabled());
    EXPECT_TRUE(kvtest::Of(f).InpAxis1()->menuAction()->isEnabled());
    EXPECT_TRUE(kvtest::Of(f).ZoomIn1()->isEnabled());
    EXPECT_EQ(kvtest::Of(f).LabelTarget()->text(), QStringLiteral("階名"));
    EXPECT_EQ(kvtest::Of(f).SBNext()->toolTip(), QStringLiteral("次の階"));
    // The frame page turns off the commands that edit the plan but keeps zoom and redraw, which
    // serve its drawing too.
    f.Pages().ShowFramePage();
    EXPECT_FALSE(kvtest::Of(f).NewZel1()->isEnabled());
    EXPECT_FALSE(kvtest::Of(f).InpKai1()->menuAction()->isEnabled());
    EXPECT_FALSE(kvtest::Of(f).ViewOpt1()->isEnabled());
    EXPECT_TRUE(kvtest::Of(f).ZoomIn1()->isEnabled());
    EXPECT_TRUE(kvtest::Of(f).ReDraw1()->isEnabled());
    // The text page also turns off zoom and the target box, so the return to the plan below has to
    // switch both on again.
    f.Pages().ShowTextPage();
    EXPECT_FALSE(kvtest::Of(f).ZoomOut1()->isEnabled());
    EXPECT_FALSE(kvtest::Of(f).CboTarget()->isEnabled());
    EXPECT_FALSE(kvtest::Of(f).LabelTarget()->isEnabled());
    f.Pages().ShowPlanPage(1);
    EXPECT_TRUE(kvtest::Of(f).CboTarget()->isEnabled());
    EXPECT_TRUE(kvtest::Of(f).ZoomOut1()->isEnabled());
    EXPECT_EQ(kvtest::Of(f).PageControlView()->currentIndex(), 0);
}

// The mode buttons and the mode box serve the plan only: every result page
// takes the mode panel away and the plan brings it back, but not a panel
// the user had closed.
TEST_F(PagesTest, ModePanelShownOnThePlanPageOnly) {
    auto& f = Start();
    // isVisible is false for every child of a window that is not shown, so the checks below would
    // mean nothing without this.
    f.show();
    auto fields = kvtest::Of(f);
    QToolBar* bar = fields.PanelMode();
    QComboBox* modes = fields.CboViewMode();
    ASSERT_TRUE(bar && modes);
    EXPECT_TRUE(modes->isVisible());
    for (int page : {1, 2, 3}) {
        // Goes through the tab widget and not through the Show functions, so the handler of the
        // page change takes part in the test.
        fields.PageControlView()->setCurrentIndex(page);
        EXPECT_EQ(fields.ViewContents(), page);
        EXPECT_FALSE(bar->isVisible()) << page;
        EXPECT_FALSE(modes->isVisible()) << page;
        EXPECT_FALSE(fields.BtnMode()[1]->isVisible()) << page;
        // Nor can the bars' own menu bring it back there.
        EXPECT_FALSE(bar->toggleViewAction()->isEnabled()) << page;
        fields.PageControlView()->setCurrentIndex(0);
        EXPECT_TRUE(bar->isVisible()) << page;
        EXPECT_TRUE(modes->isVisible()) << page;
        EXPECT_TRUE(bar->toggleViewAction()->isEnabled()) << page;
    }
    // From one result page to another and back.
    fields.PageControlView()->setCurrentIndex(1);
    // On this step the bar is already hidden by the first result page. If that state were taken
    // for the user's choice, the plan would not bring the bar back.
    fields.PageControlView()->setCurrentIndex(3);
    EXPECT_FALSE(bar->isVisible());
    fields.PageControlView()->setCurrentIndex(0);
    EXPECT_TRUE(bar->isVisible());
    // Closed by the user on the plan: it stays closed after a result page,
    // until the tool-bar menu shows it.
    bar->toggleViewAction()->trigger();
    EXPECT_FALSE(bar->isVisible());
    fields.PageControlView()->setCurrentIndex(3);
    fields.PageControlView()->setCurrentIndex(0);
    EXPECT_FALSE(bar->isVisible());
    ASSERT_TRUE(f.Commands().Run("ToolBarCtr3"));
    EXPECT_TRUE(bar->isVisible());
}

TEST_F(PagesTest, PageChangeHandlerEntersThePage) {
    auto& f = Start();
    // Changing the index emits the widget's signal, and the page is entered only through its
    // handler; no Show function is called here.
    kvtest::Of(f).PageControlView()->setCurrentIndex(3);
    EXPECT_EQ(kvtest::Of(f).ViewContents(), 3);
    kvtest::Of(f).PageControlView()->setCurrentIndex(0);
    EXPECT_EQ(kvtest::Of(f).ViewContents(), 0);
    EXPECT_EQ(kvtest::Of(f).LabelTarget()->text(), QStringLiteral("階名"));
}

TEST_F(PagesTest, TextPageAndBackKeepsTheFloorEdits) {
    auto& f = Start();
    kvtest::FreshModel();
    kvtest::SetSpans({6000}, {5000});
    kvtest::SetFloors({0, 3500});
    const int c = kvtest::AddColumnSection(QStringLiteral("C1"), 0, 0, 600, 600);
    kvtest::PlaceColumn(1, 1, c);
    kv6::UpdateFloor();
    // Marks the placed column as an edit that is not yet in the floor file.
    kv6::nModGeom = 1;
    f.Pages().ShowPlanPage(0);
    f.Pages().ShowTextPage();
    // Leaving the plan for the text page has dealt with the pending edit, so the counter is back
    // at 0.
    EXPECT_EQ(kv6::nModGeom, 0);
    // Another floor in the tables meanwhile.
    kv6::NodeInfo[1][1][kv6::kNodeColumn] = -1;
    // The column was just removed from the tables, so it can return only from the floor file. This
    // shows both that the edit was written on the way out and that the plan reads the floor again
    // on the way back.
    f.Pages().ShowPlanPage(1);
    EXPECT_GE(kv6::NodeInfo[1][1][kv6::kNodeColumn], 0);
    EXPECT_EQ(kv6::nColumnNum, 1);
}

} // namespace
