// The viewer's window: the start-up refusals, the floor and frame
// navigation, the zoom steps and the rulers.
#include "ViewerFixture.h"
#include "platform/MessageBox.h"
#include "platform/RecordingCanvas.h"
#include "viewer/ViewDraw.h"
#include "viewer/ViewPrint.h"
#include "viewer/ZelView1.h"

#include <QComboBox>
#include <QFile>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using namespace kv6;
using namespace kv6view;

// Drives a real main window through its handlers and checks the widgets and globals they change,
// then checks which axis names the two rulers draw. The window tests share one path: a building is
// handed over as files, a TMainForm is built on the returned base path, and FormActivate does the
// reading, so it has to run before anything else is checked. Floor data such as nCurKai and
// nColumnInfo are globals, not members of the form. The fixture's box answerer records message
// boxes, so a test can compare a refusal text or prove that no box appeared.
class ViewerWindowTest : public ::testing::Test {
protected:
    kv::TBoxAnswerer boxes;
};

TEST_F(ViewerWindowTest, RefusesToRunWithoutTheExchangeFile) {
    kvtest::FreshModel();
    {
        // An empty argument list is the stand-alone start, the one case that sets bRefused; a path
        // without a file, tried next, leaves it false and only keeps the window idle.
        TMainForm form({});
        form.FormActivate();
        EXPECT_EQ(boxes.LastText(), QStringLiteral("このプログラムを単独で起動することはできません"));
        EXPECT_TRUE(form.bRefused);
    }
    boxes.Clear();
    TMainForm form({strWorkBase + "_missing"});
    form.FormActivate();
    EXPECT_EQ(boxes.LastText(), QStringLiteral("ファイルが見つかりません"));
    EXPECT_FALSE(form.bRefused);
    EXPECT_FALSE(form.bProcess);
    EXPECT_FALSE(form.CboTarget->isEnabled());
    // Only the first activation checks.
    boxes.Clear();
    form.FormActivate();
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(ViewerWindowTest, WalksTheFloorsAndFrames) {
    // Two X spans and one Y span give three X axes and two Y axes, and the three storey entries
    // give three floors: hence 3 rows on the plan page and 2 + 3 = 5 on the frame page.
    const QString path = kvtest::HandOverRegularBuilding({6000, 4000}, {5000}, {0, 3500, 3000});
    TMainForm form({path});
    form.FormActivate();
    ASSERT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();
    ASSERT_TRUE(form.bProcess);
    EXPECT_EQ(strWorkBase, path);
    EXPECT_EQ(form.CboTarget->count(), 3);
    EXPECT_EQ(form.CboTarget->itemText(2), QStringLiteral("Z3"));
    EXPECT_EQ(nCurKai, 0);
    EXPECT_FALSE(form.SBBefore->isEnabled());
    EXPECT_TRUE(form.SBNext->isEnabled());

    form.SBNextClick();
    form.SBNextClick();
    EXPECT_EQ(nCurKai, 2);
    EXPECT_EQ(form.CboTarget->currentIndex(), 2);
    EXPECT_FALSE(form.SBNext->isEnabled());
    EXPECT_TRUE(form.SBBefore->isEnabled());
    EXPECT_EQ(nColumnInfo, -1); // the top floor carries no columns
    form.CboTargetClick(0);
    EXPECT_EQ(nCurKai, 0);
    EXPECT_GE(nColumnInfo, 0);
    // Choosing the floor already shown reads and draws nothing.
    nColumnInfo = -1;
    form.CboTargetClick(0);
    // The -1 set by hand survives only if floor 0 was not read again, since reading it gives 0 or
    // more, as checked above.
    EXPECT_EQ(nColumnInfo, -1);
    // Passing through floor 1 makes floor 0 a real change again, so this time its columns are
    // read.
    form.CboTargetClick(1);
    form.CboTargetClick(0);
    EXPECT_GE(nColumnInfo, 0);

    // The zoom buttons stop at the ends of the table.
    while (form.SBZoomIn->isEnabled()) form.SBZoomInClick();
    EXPECT_EQ(form.ZoomNum, 7);
    EXPECT_FLOAT_EQ(form.Plan.CmPerPix, 20.0f);
    while (form.SBZoomOut->isEnabled()) form.SBZoomOutClick();
    EXPECT_EQ(form.ZoomNum, 0);

    // The frame page starts at the first frame; the zoom stays.
    form.PageControlView->setCurrentIndex(kContentsFrame);
    EXPECT_EQ(form.ViewContents, kContentsFrame);
    EXPECT_EQ(form.ZoomNum, 0);
    EXPECT_EQ(form.CboTarget->count(), 5);
    EXPECT_EQ(form.CboTarget->itemText(0), QStringLiteral("Y1"));
    EXPECT_EQ(form.CboTarget->itemText(2), QStringLiteral("X1"));
    EXPECT_FALSE(form.SBBefore->isEnabled());
    // The rows are Y1, Y2, X1, X2, X3, so row 4 is X3, a frame running in Y; its single 5000 span
    // makes the last position 1.
    form.CboTargetClick(4);
    EXPECT_TRUE(form.Frame.FrameY);
    EXPECT_EQ(form.Frame.PosMax, 1);
    EXPECT_FALSE(form.SBNext->isEnabled());
    EXPECT_EQ(WorkCol[0].Data[1], 600); // the members' records came from W3
    form.SBBeforeClick();
    EXPECT_EQ(form.CurFrame, 3);
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.LastText().toStdString();

    // Back on the plan: the first floor again.
    form.CboTargetClick(1);
    // Row 1 was chosen on the frame page just before; carried over to the plan it would show floor
    // 1 instead of 0.
    form.PageControlView->setCurrentIndex(kContentsPlan);
    EXPECT_EQ(nCurKai, 0);
}

TEST_F(ViewerWindowTest, ToolBarPrintTakesTheStyleDialogsDefaults) {
    const QString path = kvtest::HandOverRegularBuilding({6000, 4000}, {5000}, {0, 3500, 3000});
    TMainForm form({path});
    form.FormActivate();
    ASSERT_TRUE(form.bProcess);
    // Before the style dialog was ever opened: every floor and every frame,
    // as its "すべての階を印刷する" and "すべての通りを印刷する" give them.
    const TPrintChoice& c = form.PrintChoice;
    EXPECT_TRUE(c.PrnJobFlag[kPlanJob]);
    EXPECT_TRUE(c.PrnJobFlag[kFrameJob]);
    for (int k = 0; k <= 2; ++k) EXPECT_TRUE(c.PrnKaiFlag[static_cast<std::size_t>(k)]) << k;
    for (int row = 0; row <= 4; ++row) EXPECT_TRUE(c.PrnFrameFlag[static_cast<std::size_t>(row)]) << row;
}

TEST_F(ViewerWindowTest, OneFloorDisablesBothFloorButtons) {
    const QString path = kvtest::HandOverRegularBuilding({6000}, {5000}, {0});
    TMainForm form({path});
    form.FormActivate();
    ASSERT_TRUE(form.bProcess);
    EXPECT_FALSE(form.SBBefore->isEnabled());
    EXPECT_FALSE(form.SBNext->isEnabled());
}

TEST_F(ViewerWindowTest, AFloorThatCannotBeReadLeavesTheShownOne) {
    const QString path = kvtest::HandOverRegularBuilding({6000}, {5000}, {0, 3500});
    TMainForm form({path});
    form.FormActivate();
    ASSERT_TRUE(form.bProcess);
    QFile::remove(FloorFileName(1));
    // Called directly, SelectFloor lets the exception out; the floor number and the list row must
    // both still name floor 0 afterwards.
    EXPECT_THROW(form.SelectFloor(1), kv::EInOutError);
    EXPECT_EQ(nCurKai, 0);
    EXPECT_EQ(form.CboTarget->currentIndex(), 0);
}

// The same failure through the button a person clicks: the I/O box in
// Japanese, the shown floor kept, and the other buttons still work.
TEST_F(ViewerWindowTest, AFailingButtonShowsTheIOBoxAndTheWindowGoesOn) {
    const QString path = kvtest::HandOverRegularBuilding({6000}, {5000}, {0, 3500});
    TMainForm form({path});
    form.FormActivate();
    ASSERT_TRUE(form.bProcess);
    QFile::remove(FloorFileName(1));
    // A real click runs through the Qt signal, where the error has to end in a box; the
    // SelectFloor test above sees the bare exception instead.
    form.SBNext->click();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].kind, kv::TBoxKind::Error);
    EXPECT_TRUE(boxes.LastText().startsWith(QStringLiteral("入出力エラー: ")))
        << boxes.LastText().toStdString();
    EXPECT_EQ(nCurKai, 0);
    EXPECT_EQ(form.CboTarget->currentIndex(), 0);
    const int zoom = form.ZoomNum;
    form.SBZoomIn->click();
    EXPECT_EQ(form.ZoomNum, zoom + 1);
    EXPECT_EQ(boxes.Boxes().size(), 1u);
}

TEST(ViewerRulerTest, TipAndHiddenAxes) {
    kvtest::FreshModel();
    // Three X spans make four axes, X1 to X4, of which the last two are renamed.
    kvtest::SetSpans({6000, 2000, 3000}, {5000});
    kvtest::SetAxisName(0, 2, QStringLiteral("*"));
    kvtest::SetAxisName(0, 3, QStringLiteral("-"));
    TPlanGeometry g;
    UpdateScale(g, 2, 8, 16);
    kv::TRecordingCanvas cv(800, 24);
    DrawRulerX(cv, g, 44);
    EXPECT_EQ(cv.Texts(), (QStringList{QStringLiteral("X1"), QStringLiteral("X2"), QStringLiteral("*")}));
    const kv::TDrawRecord* tip = cv.FindText(QStringLiteral("*"));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Brush.Color, kv::clWhite);
    EXPECT_EQ(tip->Font.Color, kv::clBlack);
    const kv::TDrawRecord* x2 = cv.FindText(QStringLiteral("X2"));
    ASSERT_NE(x2, nullptr);
    EXPECT_EQ(x2->Brush.Color, kRulerColor);
    // The ruler is shifted by its origin 44, and the name starts 4 pixels left of its axis.
    EXPECT_EQ(x2->Points[0], QPoint(44 + g.AxisPixel[0][1] - 4, 4));

    TFrameGeometry f;
    f.PosMax = 3;
    kv::TRecordingCanvas fc(800, 24);
    DrawRulerXFrame(fc, f, 0);
    // The frame ruler leaves out both the "*" and the "-" axis, while the plan ruler above still
    // draws the "*" one.
    EXPECT_EQ(fc.Texts(), (QStringList{QStringLiteral("X1"), QStringLiteral("X2")}));
}

} // namespace
