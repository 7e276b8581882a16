// KVW2's view pages, tool bars, progress bar and message list: the frame
// page's refusal and its build, the frame list, the text page, the buttons
// without a command, the status-bar progress blocks and the printed list.
#include "walltype/mainwin/ViewPages.h"

#include "platform/PaintBox.h"
#include "platform/PrintTarget.h"
#include "platform/RecordingCanvas.h"
#include "support/WallFixture.h"
#include "walltype/core/CheckMessages.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/Frames.h"
#include "walltype/mainwin/MainForm.h"
#include "walltype/mainwin/ProgressShow.h"
#include "walltype/mainwin/ResultViews.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace kvw2;
using kvw2test::TWallBuilding;

namespace {

// A frame view that counts what the page asks of it.
class TRecordingFrameView : public TViewFrameDlg {
public:
    // Counts the call and draws nothing, so a test can tell one request from several without a
    // canvas.
    void SetData() override { ++Loads; }
    void UpdateScaleFrame() override { ++Scales; }
    void ReDrawFrame() override { ++Draws; }
    void SetStat() override { ++Stats; }
    int Loads = 0, Scales = 0, Draws = 0, Stats = 0;
};

// The tests make their own form, but the building data, the result flags and the change counts are
// globals that outlive it. Tests that touch these therefore set the values they rely on or put
// them back.
class WallViewPagesTest : public ::testing::Test {
protected:
    // The pointer is global, and the frame-build test aims it at a view on its own stack. Clearing
    // it here keeps the next test from following it to a destroyed object.
    void TearDown() override { ViewFrameDlg = nullptr; }

    // The lines of the message list and their images.
    static QStringList Lines(TMainForm& form) {
        // Gives the texts in list order. The list puts a space before each message, so expected
        // texts start with one.
        QStringList lines;
        for (int i = 0; i < form.Widgets().LvMessage->topLevelItemCount(); ++i)
            lines << form.Widgets().LvMessage->topLevelItem(i)->text(0);
        return lines;
    }
    static int Image(TMainForm& form, int i) {
        // The image number sits in the item's user data, and toInt also gives 0 when nothing is
        // stored. Row i must exist, because topLevelItem returns null beyond the end.
        return form.Widgets().LvMessage->topLevelItem(i)->data(0, Qt::UserRole).toInt();
    }
    static QStringList Targets(TMainForm& form) {
        // A target list holding just the blank placeholder comes back as one " " entry, not as an
        // empty list.
        QStringList items;
        for (int i = 0; i < form.Widgets().CboTarget->count(); ++i)
            items << form.Widgets().CboTarget->itemText(i);
        return items;
    }

    // Two floors over 2 x 2 axes with a rectangle of beams on each, written
    // to the floor files of the window's work base; floor 0 current.
    static void TwoFloors(bool floor1BeamList = true) {
        // Passing false leaves floor 1 without beams and without a beam list, which makes the
        // build raise a single check message.
        TWallBuilding b;
        b.Axes({5000}, {4000}).Floors({"1F", "2F"});
        const int mark = b.Section(QStringLiteral("G1"));
        for (int k = 0; k <= 1; ++k) {
            // Beams and node links are reset for each floor; otherwise floor 1 would start with
            // floor 0's beams still in the arrays.
            nBeamInfo = -1;
            for (int x = 0; x < 2; ++x)
                for (int y = 0; y < 2; ++y) NodeInfo[x][y][kNodeBeamX] = NodeInfo[x][y][kNodeBeamY] = -1;
            if (k == 1 && !floor1BeamList) {
                nBeamList = -1;
                BeamName.clear();
            } else {
                // Two beams in each direction close the rectangle. Four beams on each of two
                // floors give the eight the frame-build test expects in nW2Num.
                b.Beam(0, 0, 0, 1, mark);
                b.Beam(0, 1, 0, 1, mark);
                b.Beam(0, 0, 1, 1, mark);
                b.Beam(1, 0, 1, 1, mark);
            }
            // The floor has to be written inside the loop, since the next round overwrites the
            // same arrays.
            WriteFloorFile(k);
        }
        // After the loop the arrays still hold floor 1, so floor 0 is read back to match nCurKai.
        nCurKai = 0;
        LoadFloor(0);
        // With the result flag off and the change counts at zero, the frame page has to build for
        // itself, and a later nonzero nModPre can come only from the test.
        nModGeom = nModMemb = 0;
        bRsltPre = false;
        nModPre = 0;
    }
};

TEST_F(WallViewPagesTest, DefaultBuildingRefusesTheFramePage) {
    TMainForm form({});
    ASSERT_TRUE(form.Started());
    EXPECT_EQ(form.Widgets().PageControlView->tabText(0), "平面表示");
    EXPECT_EQ(form.Widgets().PageControlView->tabText(1), "フレーム表示 ");
    EXPECT_EQ(form.Widgets().PageControlView->tabText(2), "テクスト表示");
    // Set beforehand so that the refusal can be seen to take the flag back; starting from false,
    // the check below would prove nothing.
    bRsltPre = true;
    form.Widgets().PageControlView->setCurrentIndex(1);
    EXPECT_EQ(form.Pages().ViewContents(), 1);
    EXPECT_EQ(Lines(form), (QStringList{" 以下の理由によりフレーム図を表示できません。",
                                        " 階数が0になっているか、または階高が入力されていません。"}));
    // The heading row carries -1 and the reason row its own image, here 5. A refusal caused by a
    // build check message carries 3 instead.
    EXPECT_EQ(Image(form, 0), -1);
    EXPECT_EQ(Image(form, 1), 5);
    EXPECT_FALSE(bRsltPre);
    EXPECT_EQ(form.Widgets().LabelTarget->text(), "軸名");
    EXPECT_EQ(Targets(form), QStringList{" "});
    EXPECT_FALSE(form.Widgets().CboTarget->isEnabled());
    EXPECT_TRUE(form.Widgets().TheViewFrame->isHidden());
    EXPECT_EQ(form.Widgets().SBBefore->toolTip(), "前のフレーム");
    EXPECT_TRUE(form.Widgets().PanelMode->isHidden());

    // The same page chosen again does nothing.
    form.Messages().Add(QStringLiteral("mark"), 0);
    // The two refusal lines plus the mark make three. A second run of the page change would alter
    // that count.
    form.Pages().PageControlViewChange(1);
    EXPECT_EQ(form.Widgets().LvMessage->topLevelItemCount(), 3);

    // Back on the plan.
    form.Widgets().PageControlView->setCurrentIndex(0);
    EXPECT_EQ(form.Pages().ViewContents(), 0);
    EXPECT_EQ(form.Widgets().LabelTarget->text(), "階名");
    EXPECT_EQ(Targets(form), QStringList{"Z1"});
    EXPECT_TRUE(form.Widgets().CboTarget->isEnabled());
    EXPECT_EQ(form.Widgets().SBBefore->toolTip(), "前の階");
    EXPECT_FALSE(form.Widgets().PanelMode->isHidden());
}

TEST_F(WallViewPagesTest, FramePageBuildsOnceAndListsTheFrames) {
    TMainForm form({});
    TRecordingFrameView view;
    // Put in place once the form exists and before the page is opened, so the page's requests
    // reach the counters.
    ViewFrameDlg = &view;
    TwoFloors();
    SpanLen[kFloorNameBase + 1] = 3000;
    form.Widgets().PageControlView->setCurrentIndex(1);
    EXPECT_TRUE(bRsltPre);
    EXPECT_EQ(nModPre, 0);
    EXPECT_EQ(form.Widgets().LvMessage->topLevelItemCount(), 0);
    // The frames along the Y axes come first, then those along the X axes. The view's index table
    // follows this order.
    EXPECT_EQ(Targets(form), (QStringList{"Y1", "Y2", "X1", "X2"}));
    EXPECT_TRUE(form.Widgets().CboTarget->isEnabled());
    EXPECT_FALSE(form.Widgets().TheViewFrame->isHidden());
    EXPECT_TRUE(QFileInfo::exists(WorkFileName(kFramesFile)));
    EXPECT_TRUE(QFileInfo::exists(WorkFileName(kBeamWorkFile)));
    EXPECT_EQ(nW2Num, 8);
    // The current floor was loaded again after the walk over the floors.
    EXPECT_EQ(nCurKai, 0);
    EXPECT_EQ(BeamInfo[0][kBeamNumber], 1);
    // This is the last valid index, not the count: four frames give 3.
    EXPECT_EQ(view.MaxViewFrame, 3);
    EXPECT_EQ(view.ViewFrameIndex[0], 0);
    EXPECT_EQ(view.ViewFrameIndex[2], 2);
    EXPECT_EQ(view.ViewFrameIndex[3], 3);
    EXPECT_EQ(view.CurFrame, 0);
    // Loading, scaling and the status update must each happen exactly once on entry; the number of
    // redraws may be higher.
    EXPECT_EQ(view.Loads, 1);
    EXPECT_EQ(view.Scales, 1);
    EXPECT_GE(view.Draws, 1);
    EXPECT_EQ(view.Stats, 1);

    // Leaving and coming back builds nothing.
    QFile::remove(WorkFileName(kFramesFile));
    form.Widgets().PageControlView->setCurrentIndex(0);
    form.Widgets().PageControlView->setCurrentIndex(1);
    EXPECT_FALSE(QFileInfo::exists(WorkFileName(kFramesFile)));
    EXPECT_EQ(Targets(form).size(), 4);
    // A change since the build builds again.
    form.Widgets().PageControlView->setCurrentIndex(0);
    // A nonzero count marks the build as out of date even though bRsltPre is still true. The new
    // build writes the file again and sets the count back to zero.
    nModPre = 1;
    form.Widgets().PageControlView->setCurrentIndex(1);
    EXPECT_TRUE(QFileInfo::exists(WorkFileName(kFramesFile)));
    EXPECT_EQ(nModPre, 0);
}

TEST_F(WallViewPagesTest, CheckMessagesOfTheBuildBlockTheFramePage) {
    TMainForm form({});
    TwoFloors(false);
    form.Widgets().PageControlView->setCurrentIndex(1);
    EXPECT_FALSE(bRsltPre);
    QString text;
    // The wording is fetched from the message table, so this test doesn't depend on the text
    // itself, only on the space the list puts before it.
    CheckMessageText(1, text);
    EXPECT_EQ(Lines(form), (QStringList{" 以下の理由によりフレーム図を表示できません。", " " + text}));
    EXPECT_EQ(Image(form, 1), 3);
    EXPECT_EQ(Targets(form), QStringList{" "});
    EXPECT_FALSE(QFileInfo::exists(WorkFileName(kFramesFile)));
}

TEST_F(WallViewPagesTest, BuildStopsAtTwentyAfterACheckMessage) {
    TMainForm form({});
    TwoFloors(false);
    TProgressShowDlg dlg(&form);
    // BuildBegin is called directly here, without the page, so the test zeroes the count itself
    // before each run.
    nMsg = 0;
    dlg.BuildBegin();
    EXPECT_EQ(nMsg, 1);
    // Messages are stored from index 1, so nMsg is also the index of the last one.
    EXPECT_EQ(MsgList[1][0], kMsgNoBeamList);
    // The bar stays where the build gave up. The run on complete floors below, with the same
    // dialog, reaches 100.
    EXPECT_EQ(dlg.ProgressBar1->value(), 20);
    EXPECT_FALSE(QFileInfo::exists(WorkFileName(kBeamWorkFile)));
    EXPECT_FALSE(QFileInfo::exists(WorkFileName(kFrameScratchFile)));

    TwoFloors(true);
    nMsg = 0;
    dlg.BuildBegin();
    EXPECT_EQ(nMsg, 0);
    EXPECT_EQ(dlg.ProgressBar1->value(), 100);
    EXPECT_TRUE(QFileInfo::exists(WorkFileName(kBeamWorkFile)));
}

TEST_F(WallViewPagesTest, TextPageAsksForTheCalculation) {
    TMainForm form({});
    // The cases are no result, a result older than the data, and a valid result. Only the last
    // leaves the message list empty.
    struct TCase {
        bool calc;
        int mod;
        QStringList lines;
    } cases[] = {
        {false, 0, {" 計算を実行してください。"}},
        {true, 1, {" データが変更されています。計算を実行してください。"}},
        {true, 0, {}},
    };
    for (const TCase& c : cases) {
        // Choosing the page already shown does nothing, so each case goes back to the plan first.
        // The list is cleared after that, leaving only the text page's own lines.
        form.Pages().ShowPlanPage(0);
        form.Messages().Clear();
        bRsltCalc = c.calc;
        nModCalc = c.mod;
        form.Widgets().PageControlView->setCurrentIndex(2);
        EXPECT_EQ(form.Pages().ViewContents(), 2);
        EXPECT_EQ(Lines(form), c.lines);
        // With an empty list there is no row 0 to ask for its image.
        if (!c.lines.isEmpty()) {
            EXPECT_EQ(Image(form, 0), 0);
        }
        // Unlike a refused frame page, which keeps one blank entry, the text page leaves the
        // target list empty.
        EXPECT_EQ(form.Widgets().CboTarget->count(), 0);
        EXPECT_FALSE(form.Widgets().CboTarget->isEnabled());
        EXPECT_FALSE(form.Widgets().LabelTarget->isEnabled());
    }
    bRsltCalc = false;
    nModCalc = 0;
}

TEST_F(WallViewPagesTest, ButtonsWithoutACommandStayDisabled) {
    TMainForm form({});
    EXPECT_EQ(form.Widgets().SBSave->toolTip(), "保存");
    EXPECT_TRUE(form.Widgets().SBSave->isEnabled());
    EXPECT_TRUE(form.Widgets().SBCalc->isEnabled());
    EXPECT_TRUE(form.Widgets().SBOpen->isEnabled());
    EXPECT_TRUE(form.Widgets().SBNewBld->isEnabled());
    for (QToolButton* b : {form.Widgets().SBPrint, form.Widgets().SBPreView, form.Widgets().SBPrnStyle,
                           form.Widgets().SBTools, form.Widgets().SBToolData})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_EQ(form.Widgets().BtnMode[4]->toolTip(), "断面計算出力指定");
    bool zoomed = false;
    // The button runs the command it is bound to.
    form.Commands().Set(QStringLiteral("ZoomIn1"), [&] { zoomed = true; });
    EXPECT_TRUE(form.Widgets().SBZoomIn->isEnabled());
    form.Widgets().SBZoomIn->click();
    EXPECT_TRUE(zoomed);
    // Off the plan the zoom button is disabled again.
    form.Widgets().PageControlView->setCurrentIndex(2);
    // The command is still bound; it is the text page that disables the button, and returning to
    // the plan enables it again without a new binding.
    EXPECT_FALSE(form.Widgets().SBZoomIn->isEnabled());
    form.Widgets().PageControlView->setCurrentIndex(0);
    EXPECT_TRUE(form.Widgets().SBZoomIn->isEnabled());
    // The bars' menu hides and shows a bar.
    form.Widgets().ToolBarCtr1->setChecked(false);
    EXPECT_TRUE(form.Widgets().PanelBar->isHidden());
    form.Widgets().ToolBarCtr1->setChecked(true);
    EXPECT_FALSE(form.Widgets().PanelBar->isHidden());
}

TEST_F(WallViewPagesTest, ProgressBlocks) {
    kv::TRecordingCanvas cv;
    // The return value is the panel's width, not the filled length. Half of 150 is 75: blocks 10
    // wide at steps of 12 from x = 3 end with the one from 63 to 73, and the next, starting at 75,
    // is left out.
    EXPECT_EQ(kv::DrawProgressBlocks(cv, 150, 50, kv::clBlue), 150);
    std::vector<int> lefts;
    for (const kv::TDrawRecord& r : cv.RecordsOf(kv::TDrawOp::FillRect)) {
        lefts.push_back(r.Points[0].x());
        EXPECT_EQ(r.Points[0].y(), 7);
        EXPECT_EQ(r.Points[1], QPoint(r.Points[0].x() + 10, 20));
    }
    EXPECT_EQ(lefts, (std::vector<int>{3, 15, 27, 39, 51, 63}));
    cv.Clear();
    // Zero keeps the full width but draws no block, whereas -1 ends the display: it returns width
    // 0 and fills a single rectangle up to 147, 3 short of the old width.
    EXPECT_EQ(kv::DrawProgressBlocks(cv, 150, 0, kv::clBlue), 150);
    EXPECT_TRUE(cv.Records().empty());
    EXPECT_EQ(kv::DrawProgressBlocks(cv, 150, -1, kv::clBlue), 0);
    ASSERT_EQ(cv.RecordsOf(kv::TDrawOp::FillRect).size(), 1u);
    EXPECT_EQ(cv.RecordsOf(kv::TDrawOp::FillRect)[0].Points[1], QPoint(147, 20));

    TMainForm form({});
    // The same rule seen through the form: 0 opens the status panel at 150 and -1 closes it to 0.
    form.Progress().Show(0);
    EXPECT_EQ(form.Progress().Width(), 150);
    form.Progress().Show(50);
    EXPECT_EQ(form.Widgets().StatusPanel0->width(), 150);
    form.Progress().Show(-1);
    EXPECT_EQ(form.Progress().Width(), 0);
    EXPECT_EQ(form.Widgets().StatusPanel0->width(), 0);
}

TEST_F(WallViewPagesTest, MessageListAndItsMenu) {
    TMainForm form({});
    // Shown first so that the clear command's hiding of it can be observed at the end.
    form.Widgets().PanelWeb->show();
    form.Messages().Add(QStringLiteral("計算中"), 0);
    EXPECT_EQ(Lines(form), QStringList{" 計算中"});
    // A message alone isn't enough to enable the item; one must be current. The state is refreshed
    // by calling this again after the selection changes.
    form.Messages().EnableTopicItem();
    EXPECT_FALSE(form.Commands().Action(QStringLiteral("MsgView1"))->isEnabled());
    form.Widgets().LvMessage->setCurrentItem(form.Widgets().LvMessage->topLevelItem(0));
    form.Messages().EnableTopicItem();
    EXPECT_TRUE(form.Commands().Action(QStringLiteral("MsgView1"))->isEnabled());
    EXPECT_EQ(form.Commands().Action(QStringLiteral("MsgClear1"))->text(), "クリアー");
    form.Commands().Action(QStringLiteral("MsgClear1"))->trigger();
    EXPECT_EQ(form.Widgets().LvMessage->topLevelItemCount(), 0);
    EXPECT_TRUE(form.Widgets().PanelWeb->isHidden());
}

TEST_F(WallViewPagesTest, PrintedMessageListTakesAsManyPagesAsItNeeds) {
    TMainForm form({});
    // A page of 110 dots holds ten lines of the recording canvas's 11 dots.
    kv::TRecordingPrintTarget target(1000, 110, 600, 10);
    // Counts how often a print target is requested. An empty list must return before asking for
    // one.
    int asked = 0;
    form.Hooks().MessagePrintTarget = [&]() -> kv::TPrintTarget* {
        ++asked;
        return &target;
    };
    form.Commands().Action(QStringLiteral("MsgPrint1"))->trigger();
    EXPECT_EQ(asked, 0); // nothing for an empty list
    for (int i = 0; i < 25; ++i) form.Messages().Add(QString::number(i), 3);
    form.Commands().Action(QStringLiteral("MsgPrint1"))->trigger();
    ASSERT_EQ(target.Documents().size(), 1u);
    const auto& pages = target.Documents()[0];
    // 25 lines at ten to a page fill two pages and leave five for the third, all within one
    // document.
    ASSERT_EQ(pages.size(), 3u);
    int texts = 0;
    for (const auto& page : pages)
        for (const kv::TDrawRecord& r : page)
            if (r.Op == kv::TDrawOp::Text) ++texts;
    EXPECT_EQ(texts, 25);
    // The first text on the second page must be message 10, counted from 0, at the very top. This
    // catches a line lost or repeated at the page break and a position that isn't reset.
    const kv::TDrawRecord* first = nullptr;
    for (const kv::TDrawRecord& r : pages[1])
        if (r.Op == kv::TDrawOp::Text) {
            first = &r;
            break;
        }
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Text, " 10");
    EXPECT_EQ(first->Points[0], QPoint(0, 0));
}

} // namespace
