// The floor-framing editor's form: the span view's scale and drawing on a
// recording canvas, zoom and keys, the mouse modes, and one span framed end
// to end by mouse events as the main window prepares it.
#include "dialogs/SubForm.h"

#include "model/FrameNumbering.h"
#include "model/Globals.h"
#include "model/SubGrid.h"
#include "model/UpdateFloor.h"
#include "platform/MessageBox.h"
#include "platform/RecordingCanvas.h"
#include "support/Fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

using namespace kv6;
using kv::TBoxAnswer;

namespace {

class SubFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        kvtest::FreshModel();
        B1 = kvtest::AddSubBeamSection("B1", 0, 300, 600);
        S1 = kvtest::AddSlabLoad("S1", 600, 500);
        nLastSubBeamMark = B1;
        nLastSlabMark = S1;
        form.SelectColor = QColor(255, 0, 0);
        form.SubBeamColor = QColor(0, 0, 255);
        form.SlabColor = QColor(200, 255, 200);
        form.WallColor = QColor(128, 0, 0);
    }

    // The span w x h mm with its open sides, loaded and divided as the main
    // window and the division commands leave it.
    void Open(float w, float h, std::array<int32_t, 4> tips = {0, 0, 0, 0}, int nx = 0, int ny = 0) {
        TSubFrameEdit::EmptyPattern(form.SubData);
        form.SubWork = kv::SubFrameWork{};
        form.SubWork.MainGrid = {kv::SinglePoint{0, 0}, {w, 0}, {0, h}, {w, h}};
        form.SubWork.CantiLine = tips;
        form.SubData.Data[kSubCountX] = static_cast<int16_t>(nx);
        form.SubData.Data[kSubCountX + 1] = static_cast<int16_t>(ny);
        form.FillMarkCombos();
        form.ModifiedFlag = 0;
        form.InitData();
    }

    QPoint Pix(int i, int j) const { return form.View.PointPix(form.Edit.PointIndex(i, j)); }
    // A drag from grid point a to grid point b through the form's handlers.
    void Drag(QPoint a, QPoint b) {
        form.TheViewMouseDown(Qt::LeftButton, {}, a.x(), a.y());
        form.TheViewMouseMove({}, (a.x() + b.x()) / 2, (a.y() + b.y()) / 2);
        form.TheViewMouseUp(Qt::LeftButton, {}, b.x(), b.y());
    }

    TSubForm form;
    kv::TBoxAnswerer boxes;
    int B1 = -1, S1 = -1;
};

TEST_F(SubFormTest, ViewScaleAndZoom) {
    Open(9000, 6000);
    EXPECT_EQ(form.ZoomNum, 2);
    EXPECT_EQ(form.CmPerPix, 50);
    EXPECT_EQ(form.View.ViewWidth, 270);
    EXPECT_EQ(form.View.ViewHeight, 180);
    EXPECT_EQ(form.TheView->size(), QSize(270, 180));
    // The span is 180 x 120 pixels, 30 from the left and the bottom.
    EXPECT_EQ(Pix(0, 0), QPoint(30, 150));
    EXPECT_EQ(Pix(1, 1), QPoint(210, 30));

    struct Step {
        int key;
        int zoom;
    };
    for (Step s : {Step{Qt::Key_PageUp, 3}, {Qt::Key_PageUp, 4}, {Qt::Key_PageUp, 4}}) {
        QTest::keyClick(&form, static_cast<Qt::Key>(s.key));
        EXPECT_EQ(form.ZoomNum, s.zoom);
    }
    EXPECT_FALSE(form.ZoomIn2->isEnabled());
    EXPECT_TRUE(form.ZoomOut2->isEnabled());
    EXPECT_EQ(form.CmPerPix, 20);
    EXPECT_EQ(form.View.ViewWidth, 9000 / 20 + 90);
    for (int k = 0; k < 5; ++k) form.FormKeyDown(Qt::Key_PageDown);
    EXPECT_EQ(form.ZoomNum, 0);
    EXPECT_EQ(form.CmPerPix, 120);
    EXPECT_FALSE(form.ZoomOut2->isEnabled());
    EXPECT_TRUE(form.ZoomIn2->isEnabled());
    // Escape unselects and never closes the editor.
    form.show();
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(SubFormTest, DrawingOfSubBeamsSlabsAndBorder) {
    Open(6000, 4000, {0, 0, 0, 1}, 1, 1); // open right side
    form.ChkBeamMark->setChecked(true);
    form.ChkDrawWall->setChecked(true);
    form.ChkSlabMark->setChecked(true);
    form.ChkDrawLoadNum->setChecked(true);
    ASSERT_EQ(form.Edit.PlaceSubBeams(false, 1, -1, 2, 0), 1); // row 1, free at the open end
    ASSERT_EQ(form.Edit.PlaceSubBeams(true, 1, -1, 1, 0), 1);  // held at both ends
    const int load = kvtest::AddMemberLoad(7, "L7", 10);
    auto& held = form.SubData.Beam[1];
    held[kSubBeamWall] = 2;
    held[kSubBeamLoad] = static_cast<int16_t>(load);
    MakeSlabView(form.SubData, form.SubWork);
    ASSERT_TRUE(form.Edit.SetPanelSlab(0, S1));

    kv::TRecordingCanvas c(400, 300);
    form.DrawViewOn(c);
    const QPoint a = Pix(1, 0), b = Pix(1, 1);
    const kv::TColor blue = kv::clBlue, black = kv::clBlack;
    auto lines = c.RecordsOf(kv::TDrawOp::Line);
    auto find = [&](QPoint from, QPoint to, auto pred) {
        return std::count_if(lines.begin(), lines.end(), [&](const kv::TDrawRecord& r) {
            return r.Points[0] == from && r.Points[1] == to && pred(r);
        });
    };
    // The held sub-beam, its wall over it, and two pins 3 pixels inside.
    EXPECT_EQ(find(a, b, [&](const auto& r) { return r.Pen.Color == blue && r.Pen.Width == 1; }), 1);
    EXPECT_EQ(find(a, b, [&](const auto& r) { return r.Pen.Color == kv::clMaroon && r.Pen.Width == 3; }), 1);
    const auto pins = c.RecordsOf(kv::TDrawOp::Ellipse);
    ASSERT_EQ(pins.size(), 2u); // the cantilever has none
    EXPECT_EQ(pins[0].Points[0], QPoint(a.x() - 3, a.y() - 3 - 3));
    EXPECT_EQ(pins[1].Points[0], QPoint(b.x() - 3, b.y() + 3 - 3));
    // Marks: the vertical one turned, with its member load number.
    const kv::TDrawRecord* v = c.FindText("B1<7>");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->Font.Angle, 900);
    EXPECT_EQ(v->Points[0], QPoint(a.x() - form.CharH - 2, (a.y() + b.y()) / 2 + form.CharW));
    const QPoint l = Pix(0, 1), r = Pix(2, 1);
    const kv::TDrawRecord* h = c.FindText("B1");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->Font.Angle, 0);
    EXPECT_EQ(h->Points[0], QPoint((l.x() + r.x()) / 2 - form.CharW, l.y() - form.CharH - 2));
    // The slab panel filled in the slab colour, with its mark.
    const auto polys = c.RecordsOf(kv::TDrawOp::Polygon);
    ASSERT_EQ(polys.size(), 1u);
    EXPECT_EQ(polys[0].Brush.Color, kv::ToTColor(form.SlabColor));
    EXPECT_NE(c.FindText("S1"), nullptr);
    // Girder sides solid black, the open side dotted in the sub-beam colour.
    EXPECT_EQ(find(Pix(0, 0), Pix(2, 0), [&](const auto& r) { return r.Pen.Color == black; }), 1);
    EXPECT_EQ(find(Pix(2, 0), Pix(2, 2), [&](const auto& r) { return r.Pen.Style == kv::psDot; }), 1);

    // Node numbers in grey on demand; a selected sub-beam in the select colour.
    form.ChkDrawNodeNum->setChecked(true);
    form.Edit.SelectBeam(1);
    c.Clear();
    form.DrawViewOn(c);
    const kv::TDrawRecord* n8 = c.FindText("8");
    ASSERT_NE(n8, nullptr);
    EXPECT_EQ(n8->Font.Color, kv::RGBColor(128, 128, 128));
    EXPECT_EQ(n8->Points[0], Pix(2, 2) + QPoint(3, 3));
    lines = c.RecordsOf(kv::TDrawOp::Line);
    EXPECT_EQ(find(a, b, [&](const auto& r) { return r.Pen.Color == kv::clRed; }), 1);
    EXPECT_EQ(find(a, b, [&](const auto& r) { return r.Pen.Width == 3; }), 0);
}

TEST_F(SubFormTest, SkewSpanHitsAndTurnedMark) {
    // A parallelogram: the sub-grid lines across X lean, so the sub-beam on
    // one is drawn oblique with its mark turned along it.
    TSubFrameEdit::EmptyPattern(form.SubData);
    form.SubWork = kv::SubFrameWork{};
    form.SubWork.MainGrid = {kv::SinglePoint{0, 0}, {6000, 0}, {2000, 4000}, {8000, 4000}};
    form.SubData.Data[kSubCountX] = 1;
    form.FillMarkCombos();
    form.InitData();
    ASSERT_FALSE(form.SubWork.GridFlag);
    EXPECT_EQ(form.View.ViewWidth, 8000 / 50 + 90);
    ASSERT_EQ(form.Edit.PlaceSubBeams(true, 1, -1, 1, 0), 1);
    MakeSlabView(form.SubData, form.SubWork);
    ASSERT_EQ(form.SubWork.SlabNum, 2);
    form.ChkBeamMark->setChecked(true);

    const QPoint a = Pix(1, 0), b = Pix(1, 1);
    EXPECT_EQ(form.View.BeamAt((a.x() + b.x()) / 2, (a.y() + b.y()) / 2), 0);
    EXPECT_EQ(form.View.BeamAt((a.x() + b.x()) / 2 + 20, (a.y() + b.y()) / 2), -1);
    // Panels by their quadrilaterals: a point inside the left panel's box but
    // left of its leaning side is in none.
    EXPECT_EQ(form.View.PanelAt(a.x() - 10, a.y() - 5), 0);
    EXPECT_EQ(form.View.PanelAt(b.x() - 10, b.y() + 5), 0);
    EXPECT_EQ(form.View.PanelAt(a.x() + 10, a.y() - 5), 1);
    EXPECT_EQ(form.View.PanelAt(Pix(0, 0).x() + 2, Pix(0, 1).y() + 2), -1);

    kv::TRecordingCanvas c(500, 300);
    form.DrawViewOn(c);
    const kv::TDrawRecord* mark = c.FindText("B1");
    ASSERT_NE(mark, nullptr);
    // Rising at atan(4000 / 2000) = 63.4 degrees.
    EXPECT_NEAR(mark->Font.Angle, 634, 3);
}

TEST_F(SubFormTest, DragsThatCreateNothing) {
    Open(6000, 4000, {0, 0, 0, 0}, 1, 1);
    const QPoint p = Pix(0, 1);
    // Shorter than 3 pixels.
    form.TheViewMouseDown(Qt::LeftButton, {}, p.x(), p.y());
    EXPECT_TRUE(form.BeamSwitch);
    form.TheViewMouseUp(Qt::LeftButton, {}, p.x() + 2, p.y() - 2);
    EXPECT_FALSE(form.BeamSwitch);
    // Along the girder border.
    Drag(Pix(0, 0), Pix(2, 0));
    Drag(Pix(0, 0), Pix(0, 2));
    EXPECT_EQ(form.SubWork.SubBeamNum, 0);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(form.ModifiedFlag, 0);
    // Off the grid lines: the message.
    Drag(Pix(0, 0), Pix(1, 1));
    EXPECT_EQ(boxes.LastText(), QStringLiteral("梁を作成できません"));
    EXPECT_EQ(form.SubWork.SubBeamNum, 0);
}

TEST_F(SubFormTest, DragAlongCantileverTip) {
    Open(6000, 4000, {1, 0, 0, 0}, 1, 1); // open bottom
    Drag(Pix(1, 0), Pix(1, 2));           // free at the bottom
    ASSERT_EQ(form.SubWork.SubBeamNum, 1);
    EXPECT_EQ(form.SubData.Beam[0][kSubBeamCanti], 2);
    Drag(Pix(2, 0), Pix(0, 0)); // the tip line, drawn right to left
    EXPECT_EQ(form.SubWork.SubBeamNum, 3);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_GT(form.ModifiedFlag, 0);
    EXPECT_EQ(form.lstBeam->count(), 3);
}

TEST_F(SubFormTest, MouseModeZeroOnPanelsAndSubBeams) {
    Open(6000, 4000, {0, 0, 0, 0}, 1, 0);
    ASSERT_EQ(form.Edit.PlaceSubBeams(true, 1, -1, 1, 0), 1);
    form.InitData(); // as a stored pattern is opened
    ASSERT_EQ(form.SubWork.SlabNum, 2);
    int slabCalls = 0, beamCalls = 0;
    bool single = false;
    form.SlabDialog = [&](QString&) {
        ++slabCalls;
        return false;
    };
    form.SubBeamDialog = [&](TSubBeamAttrs& a, bool one) {
        ++beamCalls;
        single = one;
        EXPECT_EQ(a.Mark, B1);
        return false;
    };
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.SetContents(kContentsSlabs);
    const QPoint inLeft = (Pix(0, 0) + Pix(1, 1)) / 2;

    // Left click on an empty panel: the default slab, no dialog.
    QTest::mouseClick(form.TheView, Qt::LeftButton, {}, inLeft);
    EXPECT_EQ(form.Edit.PanelMark(0), S1);
    EXPECT_EQ(form.SubWork.SlabMarkNum, 1);
    EXPECT_EQ(slabCalls, 0);
    EXPECT_GT(form.ModifiedFlag, 0);
    // Right click on it: selected, its list line too, and no pop-up.
    QTest::mouseClick(form.TheView, Qt::RightButton, {}, inLeft);
    EXPECT_TRUE(form.Edit.PanelSelected(0));
    EXPECT_EQ(form.Edit.SelectMemb, 1);
    EXPECT_TRUE(form.BtnDelete->isEnabled());
    EXPECT_FALSE(form.PopupMenu1->isVisible());
    EXPECT_TRUE(form.lstSlab->item(0)->isSelected());
    // Left click on a panel with a slab opens the slab input.
    QTest::mouseClick(form.TheView, Qt::LeftButton, {}, inLeft);
    EXPECT_EQ(slabCalls, 1);
    EXPECT_EQ(form.Edit.SelectMemb, 0);
    // A right click off every panel may open the pop-up.
    EXPECT_TRUE(form.TheViewMouseDown(Qt::RightButton, {}, 2, 2));

    // Sub-beams: a left click on one opens its input for that one alone.
    form.SetContents(kContentsBeams);
    const QPoint mid = (Pix(1, 0) + Pix(1, 1)) / 2;
    EXPECT_FALSE(form.TheViewMouseDown(Qt::LeftButton, {}, mid.x() + 1, mid.y()));
    EXPECT_EQ(beamCalls, 1);
    EXPECT_TRUE(single);
    // In mouse mode 1 the left button selects.
    form.nMouseMode = 1;
    EXPECT_FALSE(form.TheViewMouseDown(Qt::LeftButton, {}, mid.x(), mid.y()));
    EXPECT_EQ(beamCalls, 1);
    EXPECT_TRUE(form.Edit.BeamSelected(0));
    EXPECT_TRUE(form.lstBeam->item(0)->isSelected());
    form.hide();
}

TEST_F(SubFormTest, EndToEndSpanFramedByMouse) {
    // A span of 6000 x 4000 between four girders, loaded as the main window's
    // floor-framing command does.
    kvtest::BuildRegularBuilding({6000}, {4000}, {0, 3500});
    B1 = kvtest::AddSubBeamSection("B1", 0, 300, 600);
    S1 = kvtest::AddSlabLoad("S1", 600, 500);
    nLastSubBeamMark = B1;
    nLastSlabMark = S1;
    TSubFrameEdit::EmptyPattern(form.SubData);
    form.SubWork = kv::SubFrameWork{};
    const float x0 = GetNodePos(0, 0, 0), y0 = GetNodePos(0, 0, 1);
    const std::array<std::array<int, 2>, 4> corners{{{0, 0}, {1, 0}, {0, 1}, {1, 1}}};
    for (int k = 0; k < 4; ++k)
        form.SubWork.MainGrid[k] = kv::SinglePoint{GetNodePos(corners[k][0], corners[k][1], 0) - x0,
                                                   GetNodePos(corners[k][0], corners[k][1], 1) - y0};
    SetCantiLine(0, 1, 0, 1, form.SubWork);
    form.FillMarkCombos();
    form.CboContents->setCurrentIndex(0);
    form.ChkBeamMark->setChecked(true);
    form.ModifiedFlag = 0;
    form.InitData();
    ASSERT_EQ(form.SubWork.MainGrid[3].x, 6000.0f);
    ASSERT_EQ(form.SubWork.MainGrid[3].y, 4000.0f);
    EXPECT_EQ(form.StatusBar1->text(), QStringLiteral("小梁数： 0,  定義済みスラブの数： 0"));

    // Two sub-spans each way through the division command.
    form.EqualSpanDialog = [](int, int& count) {
        count = 1;
        return true;
    };
    form.LabelSetClick(0);
    form.LabelSetClick(1);
    ASSERT_EQ(form.Edit.CountX(), 1);
    ASSERT_EQ(form.Edit.CountY(), 1);
    EXPECT_EQ(form.CboNode1->count(), 9);

    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto drag = [&](QPoint a, QPoint b) {
        QTest::mousePress(form.TheView, Qt::LeftButton, {}, a);
        QTest::mouseMove(form.TheView, (a + b) / 2);
        EXPECT_TRUE(form.BeamSwitch);
        // The rubber band is painted over the view; the picture stays as drawn.
        const QPoint on = a + ((a + b) / 2 - a) / 2;
        EXPECT_EQ(form.TheView->grab().toImage().pixelColor(on), QColor(Qt::red));
        EXPECT_NE(form.TheView->Image().pixelColor(on), QColor(Qt::red));
        QTest::mouseMove(form.TheView, b);
        QTest::mouseRelease(form.TheView, Qt::LeftButton, {}, b);
        EXPECT_FALSE(form.BeamSwitch);
    };
    drag(Pix(1, 0), Pix(1, 2)); // across Y, border to border
    drag(Pix(0, 1), Pix(2, 1)); // across X, cut at the first
    EXPECT_EQ(form.SubWork.SubBeamNum, 3);
    EXPECT_EQ(form.SubWork.SlabNum, 4);

    QTest::mouseClick(form.SBMode1, Qt::LeftButton);
    EXPECT_EQ(form.Edit.Contents, kContentsSlabs);
    for (auto [i, j] : std::initializer_list<std::pair<int, int>>{{0, 0}, {1, 0}, {0, 1}, {1, 1}})
        QTest::mouseClick(form.TheView, Qt::LeftButton, {}, (Pix(i, j) + Pix(i + 1, j + 1)) / 2);
    EXPECT_EQ(form.StatusBar1->text(), QStringLiteral("小梁数： 3,  定義済みスラブの数： 4"));
    EXPECT_TRUE(boxes.Boxes().empty());

    QTest::mouseClick(form.BtnOk, Qt::LeftButton);
    EXPECT_EQ(form.result(), 1);
    EXPECT_FALSE(form.isVisible());
    EXPECT_GT(form.ModifiedFlag, 0);

    const kv::SubFrame& d = form.SubData;
    EXPECT_EQ(d.Data[kSubCountX], 1);
    EXPECT_EQ(d.Data[kSubCountX + 1], 1);
    EXPECT_EQ(d.Data[kSubBeamCount], 3);
    EXPECT_EQ(d.Data[kSubSlabTop], 4);
    struct Row {
        int s, e;
    };
    const Row expected[] = {{1, 7}, {3, 4}, {4, 5}};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(d.Beam[k][kSubBeamStart], expected[k].s) << k;
        EXPECT_EQ(d.Beam[k][kSubBeamEnd], expected[k].e) << k;
        EXPECT_EQ(d.Beam[k][kSubBeamMark], B1) << k;
        EXPECT_EQ(d.Beam[k][kSubBeamLoad], -1) << k;
        EXPECT_EQ(d.Beam[k][kSubBeamCanti], 0) << k;
        EXPECT_EQ(d.Beam[k][kSubBeamWall], 0) << k;
    }
    for (int k = 3; k < kv::kSubFrameBeams; ++k) EXPECT_EQ(d.Beam[k][kSubBeamMark], -1) << k;
    for (int k = 0; k < kv::kSubFrameSlabs; ++k)
        EXPECT_EQ(d.Slab[k], (k == 0 || k == 1 || k == 3 || k == 4) ? S1 : -1) << k;

    // "中止" gives 2.
    form.show();
    QTest::mouseClick(form.BtnCancel, Qt::LeftButton);
    EXPECT_EQ(form.result(), 2);
}

} // namespace
