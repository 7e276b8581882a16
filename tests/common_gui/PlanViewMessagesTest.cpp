// The plan view's zoom steps and the message list's check entries and
// printed pages, as both main windows use them.
#include "common/gui/Messages.h"
#include "common/gui/PlanView.h"
#include "platform/RecordingCanvas.h"

#include <QAction>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <string>

namespace {

struct Recorder {
    std::string calls;
    kv::TPlanView::THooks Hooks(bool scrollHome) {
        kv::TPlanView::THooks h;
        h.clear = [this] { calls += 'c'; };
        h.layOut = [this] { calls += 'l'; };
        if (scrollHome) h.scrollHome = [this] { calls += 'h'; };
        h.draw = [this] { calls += 'd'; };
        h.setStat = [this] { calls += 's'; };
        return h;
    }
};

TEST(PlanViewTest, ZoomStepsAndTheirEnds) {
    kv::TPlanView plan;
    Recorder rec;
    plan.SetHooks(rec.Hooks(true));
    // Each step draws the plan anew in the window's order.
    EXPECT_TRUE(plan.ZoomBy(1));
    EXPECT_EQ(plan.ZoomNum, 3);
    EXPECT_EQ(rec.calls, "clhds");
    // Past the last step nothing is done at all.
    plan.ZoomNum = 7;
    rec.calls.clear();
    EXPECT_FALSE(plan.ZoomBy(1));
    EXPECT_FALSE(plan.CanZoomIn());
    EXPECT_TRUE(rec.calls.empty());
    plan.SetZoom(8);
    EXPECT_EQ(plan.ZoomNum, 7);
    EXPECT_TRUE(rec.calls.empty());
    // Without a scroll hook (KVW2) the rest still runs.
    plan.SetHooks(rec.Hooks(false));
    plan.SetZoom(0);
    EXPECT_EQ(rec.calls, "clds");
    EXPECT_FALSE(plan.ZoomBy(-1));
    EXPECT_FALSE(plan.CanZoomOut());
    // The scale of a step: 50% is 100 mm a pixel, 250% 20 mm; a step out of
    // range is clamped first.
    plan.ZoomNum = -3;
    plan.TakeZoomStep();
    EXPECT_EQ(plan.ZoomNum, 0);
    EXPECT_FLOAT_EQ(plan.CmPerPix, 100.0f);
    EXPECT_EQ(plan.ColScale, 2);
    plan.ZoomNum = 12;
    plan.TakeZoomStep();
    EXPECT_EQ(plan.ZoomNum, 7);
    EXPECT_FLOAT_EQ(plan.CmPerPix, 20.0f);
    EXPECT_EQ(plan.ColScale, 8);
}

TEST(MessagesTest, CheckEntriesFollowTheProgressLines) {
    QTreeWidget list;
    QAction topicItem(nullptr);
    kv::TMessages messages;
    messages.Attach(&list, nullptr, &topicItem);
    EXPECT_EQ(messages.CurrentCheckEntry(), -1); // an empty list
    messages.Add(QStringLiteral("計算を開始します"), 0);
    messages.Add(QStringLiteral("終了"), 1);
    messages.Add(QStringLiteral("first check"), 3);
    messages.Add(QStringLiteral("damaged"), 5);
    messages.Add(QStringLiteral("second check"), 2);
    EXPECT_EQ(messages.Line(2), QStringLiteral(" first check"));
    EXPECT_EQ(messages.CurrentCheckEntry(), -1); // nothing current
    list.setCurrentItem(list.topLevelItem(2));
    EXPECT_EQ(messages.CurrentCheckEntry(), 1);
    list.setCurrentItem(list.topLevelItem(4));
    EXPECT_EQ(messages.CurrentCheckEntry(), 3);
    // A progress line or a damaged mark has no check message.
    list.setCurrentItem(list.topLevelItem(1));
    EXPECT_EQ(messages.CurrentCheckEntry(), 0);
    list.setCurrentItem(list.topLevelItem(3));
    EXPECT_EQ(messages.CurrentCheckEntry(), 0);
}

TEST(MessagesTest, PrintedLinesOnPagesOrOnOnePage) {
    QTreeWidget list;
    QAction topicItem(nullptr);
    kv::TMessages messages;
    messages.Attach(&list, nullptr, &topicItem);
    for (int i = 0; i < 5; ++i) messages.Add(QString::number(i), 3);
    kv::TRecordingCanvas cv(500, 500);
    int pages = 0;
    messages.Print(cv, 10, 2, [&] { ++pages; });
    EXPECT_EQ(pages, 2); // lines 2 and 4 start a page
    auto texts = cv.RecordsOf(kv::TDrawOp::Text);
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[3].Points[0], QPoint(0, 10));
    EXPECT_EQ(texts[4].Points[0], QPoint(0, 0));
    cv.Clear();
    messages.Print(cv, 10, 0, {});
    texts = cv.RecordsOf(kv::TDrawOp::Text);
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[4].Points[0], QPoint(0, 40));
}

} // namespace
