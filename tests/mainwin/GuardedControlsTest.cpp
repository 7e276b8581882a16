// The plan's mouse events and the mode panels' own controls run through the
// guarded dispatcher like the menu commands: a failure while they draw shows
// the general error box once, and the window goes on working.
#include "MainFormFixture.h"
#include "common/CommandGuard.h"
#include "mainwin/ModeNode.h"
#include "mainwin/ModeRslt.h"
#include "model/Globals.h"
#include "model/UpdateFloor.h"
#include "platform/MessageBox.h"
#include "support/Fixture.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QRadioButton>
#include <stdexcept>

using kv::TBoxAnswerer;

namespace {

// A recording canvas that fails its drawing while armed.
class TFailingCanvas final : public kv::TRecordingCanvas {
public:
    using kv::TRecordingCanvas::TRecordingCanvas;
    // Off at the start, so Open() and the dialog constructors draw normally; a test arms the
    // canvas just before the action that must fail.
    bool Armed = false;
    using kv::TRecordingCanvas::FillRect;
    using kv::TRecordingCanvas::Rectangle;
    // Fail() comes before the recording in this and the other overrides, so a call that throws
    // leaves no record behind.
    void FillRect(int x1, int y1, int x2, int y2) override {
        Fail();
        kv::TRecordingCanvas::FillRect(x1, y1, x2, y2);
    }
    void Rectangle(int x1, int y1, int x2, int y2) override {
        Fail();
        kv::TRecordingCanvas::Rectangle(x1, y1, x2, y2);
    }
    void Polygon(const QPolygon& points) override {
        Fail();
        kv::TRecordingCanvas::Polygon(points);
    }
    void TextOut(int x, int y, const QString& text) override {
        Fail();
        kv::TRecordingCanvas::TextOut(x, y, text);
    }

protected:
    void DrawLine(QPoint from, QPoint to) override {
        Fail();
        kv::TRecordingCanvas::DrawLine(from, to);
    }

private:
    // The exception text differs from the text the tests expect: the box must show the general
    // kUnexpectedErrorText, not the message of what was thrown.
    void Fail() const {
        if (Armed) throw std::runtime_error("canvas lost");
    }
};

class GuardedControlsTest : public kvtest::PlanRecordingTest {
protected:
    // The section C1 becomes the column mark to place, so a later click on the plan can put a
    // column at a node. Pixel positions in NodeView are read only after UpdateFloor and
    // UpdateScale have run.
    kv6::TMainForm& Open() {
        auto& f = StartRecording(&failing);
        kvtest::SetSpans({4000, 4000, 4000}, {4000, 4000});
        kvtest::Of(f).nPlaceColMark() = kvtest::AddColumnSection(QStringLiteral("C1"), 0, 0, 600, 600);
        kv6::UpdateFloor();
        f.Drawing().UpdateScale();
        return f;
    }
    // sendEvent delivers the event before it returns, so a box raised by the handler is already in
    // boxes when Press ends. A release carries no pressed button, because Qt reports the state
    // after the event.
    void Press(kv6::TMainForm& f, QEvent::Type type, QPoint p) {
        QMouseEvent e(type, QPointF(p), QPointF(p), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton),
                      Qt::NoModifier);
        QCoreApplication::sendEvent(kvtest::Of(f).TheView(), &e);
    }
    TFailingCanvas failing{2000, 2000}; // the plan's canvas
    TBoxAnswerer boxes;
};

TEST_F(GuardedControlsTest, FailingPanelRadioButtonShowsTheErrorBoxAndTheNextClickWorks) {
    auto& f = Open();
    kvtest::Of(f).ViewMode() = kv6::kModeNode;
    kv6::TModeNodeDlg dlg(&f);
    failing.Armed = true;
    // click() runs the connected handlers at once, so the failure and its box have happened by the
    // next line.
    dlg.RadMode[kv6::kNodeModeMove]->click();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].kind, kv::TBoxKind::Error);
    EXPECT_EQ(boxes.LastText(), kv::kUnexpectedErrorText);

    failing.Armed = false;
    // Without this, records from the drawing before the failure could satisfy the last check even
    // if the second click drew nothing.
    failing.Clear();
    dlg.RadMode[kv6::kNodeModeSupport]->click();
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(kvtest::Of(f).NodeView(), kv6::kNodeModeSupport);
    EXPECT_FALSE(failing.Records().empty());
}

TEST_F(GuardedControlsTest, FailingResultGroupShowsTheErrorBoxOnce) {
    auto& f = Open();
    kvtest::Of(f).ViewMode() = kv6::kModeResult;
    kv6::TModeRsltDlg dlg(&f);
    failing.Armed = true;
    dlg.RadRslt1->click();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.LastText(), kv::kUnexpectedErrorText);
    // The view was set before the drawing failed; the next choice draws.
    failing.Armed = false;
    dlg.RadRslt0->click();
    EXPECT_EQ(kvtest::Of(f).RsltView(), kv6::kRsltNone);
    EXPECT_EQ(boxes.Boxes().size(), 1u);
}

TEST_F(GuardedControlsTest, FailingDrawOfAPlanClickShowsTheErrorBoxAndEditingGoesOn) {
    auto& f = Open();
    kvtest::Of(f).ViewMode() = kv6::kModeColumn;
    const QPoint node(kv6::NodeView[1][1][kv6::kLinkPixX], kv6::NodeView[1][1][kv6::kLinkPixY]);
    failing.Armed = true;
    Press(f, QEvent::MouseButtonPress, node);
    Press(f, QEvent::MouseButtonRelease, node);
    // Press and release may both draw and fail, so the number of boxes is not fixed; it is kept in
    // shown and must not grow afterwards.
    ASSERT_GE(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.LastText(), kv::kUnexpectedErrorText);
    const auto shown = boxes.Boxes().size();

    failing.Armed = false;
    const QPoint other(kv6::NodeView[2][1][kv6::kLinkPixX], kv6::NodeView[2][1][kv6::kLinkPixY]);
    Press(f, QEvent::MouseButtonPress, other);
    Press(f, QEvent::MouseButtonRelease, other);
    EXPECT_EQ(boxes.Boxes().size(), shown);
    // The column entry of a node is an index into the column table, so 0 or more means the click
    // placed a column.
    EXPECT_GE(kv6::NodeInfo[2][1][kv6::kNodeColumn], 0);
}

} // namespace
