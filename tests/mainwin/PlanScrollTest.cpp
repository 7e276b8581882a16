// The plan as a person uses it on the screen: its scroll box at every zoom
// step, the mouse wheel, the rulers and span texts of the visible part, the
// paint box painting from its image, and the page control's tabs.
#include "MainFormFixture.h"
#include "mainwin/Companions.h"
#include "model/Globals.h"
#include "model/TableItems.h"
#include "platform/MessageBox.h"
#include "platform/RecordingCanvas.h"
#include "support/Fixture.h"
#include "mainwin/EditModes.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QWheelEvent>

using kv::TDrawRecord;
using kvtest::MainFormTest;

namespace {

QImage Rgb(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

void Wheel(QWidget* target, QPoint angleDelta, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QPointF at(10, 10);
    QWheelEvent e(at, target->mapToGlobal(at), QPoint(), angleDelta, Qt::NoButton, modifiers,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &e);
}

void ClickTab(QTabBar* bar, int index) {
    const QPointF at = bar->tabRect(index).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, bar->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(bar, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, bar->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(bar, &release);
}

QStringList Lines(const kv6::TMainForm& f) {
    return kvtest::MessageLines(f);
}

// A window of 900 x 650 on the screen with a five by four bay plan drawn.
class PlanScrollTest : public MainFormTest {
protected:
    kv6::TMainForm& Shown() {
        auto& f = Start();
        kvtest::BuildRegularBuilding({6000, 6000, 6000, 6000, 6000}, {6000, 6000, 6000, 6000}, {3500});
        f.resize(900, 650);
        f.show();
        QApplication::processEvents();
        kvtest::Of(f).bReDraw() = true;
        f.Modes().TheClear();
        f.Drawing().UpdateScale();
        f.Drawing().ReDraw();
        QApplication::processEvents();
        return f;
    }
    QScrollBar* HBar(kv6::TMainForm& f) { return kvtest::Of(f).ScrollBox1()->horizontalScrollBar(); }
    QScrollBar* VBar(kv6::TMainForm& f) { return kvtest::Of(f).ScrollBox1()->verticalScrollBar(); }
    kv::TBoxAnswerer boxes;
};

// Every zoom step starts at the top left with an arrow step of 1 m of the
// model (20 pixels at least), whatever the position before.
TEST_F(PlanScrollTest, EveryZoomStepStartsAtTheTopLeft) {
    auto& f = Shown();
    const int steps[8] = {20, 20, 20, 25, 30, 35, 40, 50};
    for (int zoom = 0; zoom <= 7; ++zoom) {
        HBar(f)->setValue(HBar(f)->maximum());
        VBar(f)->setValue(VBar(f)->maximum());
        f.Plan().SetZoom(zoom);
        QApplication::processEvents();
        SCOPED_TRACE(zoom);
        EXPECT_EQ(HBar(f)->value(), 0);
        EXPECT_EQ(VBar(f)->value(), 0);
        EXPECT_EQ(kvtest::Of(f).TheView()->pos(), QPoint(0, 0));
        EXPECT_EQ(HBar(f)->singleStep(), steps[zoom]);
        EXPECT_EQ(VBar(f)->singleStep(), steps[zoom]);
    }
    // Zooming in step by step to the largest one ends at the top left too.
    f.Plan().SetZoom(2);
    VBar(f)->setValue(VBar(f)->maximum());
    for (int i = 0; i < 7; ++i) f.Modes().ZoomBy(1);
    EXPECT_EQ(kvtest::Of(f).ZoomNum(), 7);
    EXPECT_EQ(VBar(f)->value(), 0);
    EXPECT_GT(VBar(f)->maximum(), 0);
    EXPECT_GT(HBar(f)->maximum(), 0);
}

// At the largest step the wheel scrolls the plan down (Shift: sideways) by
// the desktop's lines of the arrow step; the rulers follow the new
// position and the span texts stand along the edges of the visible part.
TEST_F(PlanScrollTest, WheelScrollsAndTheRulersAndSpanTextsFollow) {
    auto& f = Shown();
    kv::TRecordingCanvas horz{2000, 25}, vert{25, 2000};
    f.Drawing().SetRulerCanvases(&horz, &vert);
    f.Plan().SetZoom(7);
    QApplication::processEvents();
    const int lines = QApplication::wheelScrollLines();
    const int step = VBar(f)->singleStep();

    Wheel(kvtest::Of(f).TheView(), QPoint(0, -120));
    EXPECT_EQ(VBar(f)->value(), lines * step);
    Wheel(kvtest::Of(f).ScrollBox1()->viewport(), QPoint(0, -120));
    EXPECT_EQ(VBar(f)->value(), 2 * lines * step);
    Wheel(kvtest::Of(f).TheView(), QPoint(0, 120));
    EXPECT_EQ(VBar(f)->value(), lines * step);
    // A fine wheel: a third of a notch three times is one notch.
    for (int i = 0; i < 3; ++i) Wheel(kvtest::Of(f).TheView(), QPoint(0, -40));
    EXPECT_EQ(VBar(f)->value(), 2 * lines * step);
    Wheel(kvtest::Of(f).TheView(), QPoint(0, -120), Qt::ShiftModifier);
    EXPECT_EQ(HBar(f)->value(), lines * step);
    EXPECT_EQ(VBar(f)->value(), 2 * lines * step);

    horz.Clear();
    vert.Clear();
    QApplication::processEvents();
    const int top = VBar(f)->value(), left = HBar(f)->value();
    ASSERT_EQ(kvtest::Of(f).TheView()->pos(), QPoint(-left, -top));
    const TDrawRecord* x1 = horz.FindText(QStringLiteral("X1"));
    ASSERT_NE(x1, nullptr);
    EXPECT_EQ(x1->Points[0].x(), 25 + kvtest::Of(f).AxisPix()[0] - left - kvtest::Of(f).CharW() / 2);
    const TDrawRecord* y3 = vert.FindText(QStringLiteral("Y3"));
    ASSERT_NE(y3, nullptr);
    EXPECT_EQ(y3->Points[0].y(), kvtest::Of(f).AxisPix()[53] - top - kvtest::Of(f).CharH() / 2);

    // The span texts along the visible top and left, on a recording canvas
    // and on the screen: the grab differs from the image exactly there.
    EXPECT_EQ(kvtest::Of(f).TheView()->VisibleRect().topLeft(), QPoint(left, top));
    kv::TRecordingCanvas edge{4000, 4000};
    f.Drawing().DrawSpanTexts(edge, left, top, true, true);
    const TDrawRecord* span = edge.FindText(QStringLiteral("6000"));
    ASSERT_NE(span, nullptr);
    EXPECT_EQ(span->Points[0], QPoint((kvtest::Of(f).AxisPix()[0] + kvtest::Of(f).AxisPix()[1]) / 2 -
                                          2 * kvtest::Of(f).CharW(),
                                      top));
    const QImage shown = Rgb(kvtest::Of(f).TheView()->grab().toImage());
    const QImage image = Rgb(kvtest::Of(f).TheView()->Image());
    ASSERT_EQ(shown.size(), image.size());
    const QRect strip(kvtest::Of(f).AxisPix()[0], top,
                      kvtest::Of(f).AxisPix()[1] - kvtest::Of(f).AxisPix()[0], kvtest::Of(f).CharH());
    EXPECT_NE(shown.copy(strip), image.copy(strip)) << "no span text at the visible top";
    const QRect below(kvtest::Of(f).AxisPix()[0], top + 3 * kvtest::Of(f).CharH(),
                      kvtest::Of(f).AxisPix()[1] - kvtest::Of(f).AxisPix()[0], kvtest::Of(f).CharH());
    EXPECT_EQ(shown.copy(below), image.copy(below));

    // Scrolled back to the top left, the screen is the image again.
    f.ScrollPlanHome();
    QApplication::processEvents();
    EXPECT_EQ(Rgb(kvtest::Of(f).TheView()->grab().toImage()), Rgb(kvtest::Of(f).TheView()->Image()));
}

// While a modal box is up over the plan, the plan and its rulers paint
// exactly their images: no area is left unpainted.
TEST_F(PlanScrollTest, ModalBoxOverThePlanLeavesNoUnpaintedArea) {
    auto& f = Shown();
    bool grabbed = false;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Kelvane"), QStringLiteral("ファイルが壊れています"),
                    QMessageBox::Ok, &f);
    QTimer::singleShot(0, &box, [&] {
        for (kv6::TPaintBox* b : {kvtest::Of(f).TheView(), kvtest::Of(f).pbHorz(), kvtest::Of(f).pbVert()}) {
            const QImage shown = Rgb(b->grab().toImage());
            EXPECT_EQ(shown, Rgb(b->Image())) << b->objectName().toStdString();
        }
        grabbed = true;
        box.done(QMessageBox::Ok);
    });
    box.exec();
    EXPECT_TRUE(grabbed);
}

// While the window waits for a companion program (the energy method's
// KV6Eng, which leaves it on the screen) it takes no input but goes on
// painting as it does during a calculation run: the paper around the plan
// stays white, not the grey of a disabled control, and the drawing itself
// is painted from its image.
TEST_F(PlanScrollTest, PaperStaysWhiteWhileTheWindowWaitsForACompanion) {
    auto& f = Start();
    kvtest::BuildRegularBuilding({6000}, {5000}, {0, 3500, 3500, 3500});
    // A steel building the energy method takes, its results current.
    for (int k = 0; k < 3; ++k) kv6::KaiKind[k] = {1, 0};
    kv6::KaiKind[3] = {1, 1};
    kv6::GlobalOpt[kv6::kOptSeismicForce] = 0;
    kv6::GlobalOpt[kv6::kOptPeriod] = 2;
    kv6::AddCond[kv6::kAddDirs] = 0;
    kv6::KenteiMax[0][0] = 80;
    kv6::KenteiMax[1][0] = 75;
    kv6::bRsltPre = kv6::bRsltCalc = kv6::bRsltStr = kv6::bRsltMat = kv6::bRsltEx = true;
    kv6::nModPre = kv6::nModCalc = kv6::nModStr = kv6::nModMat = kv6::nModEx = 0;
    f.resize(1200, 900);
    f.show();
    QApplication::processEvents();
    kvtest::Of(f).bReDraw() = true;
    f.Modes().TheClear();
    f.Drawing().UpdateScale();
    f.Drawing().ReDraw();
    QApplication::processEvents();
    QWidget* viewport = kvtest::Of(f).ScrollBox1()->viewport();
    const QRect drawing = kvtest::Of(f).TheView()->geometry();
    ASSERT_LT(drawing.right() + 20, viewport->width());
    ASSERT_LT(drawing.bottom() + 20, viewport->height());

    // The program is installed (the wait below stands in for its run).
    QTemporaryDir programs;
    ASSERT_TRUE(QDir().mkpath(programs.filePath(QStringLiteral("KV6"))));
    {
        QFile exe(programs.filePath(QStringLiteral("KV6/KV6Eng")));
        ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
        exe.write("#!/bin/sh\n");
        exe.close();
        exe.setPermissions(exe.permissions() | QFileDevice::ExeOwner);
    }
    const QString exeDir = kv6::strExeDir;
    kv6::strExeDir = programs.path() + QLatin1Char('/');
    bool waited = false;
    kv6::CompanionServices().StartEng = [] { return true; };
    kv6::CompanionServices().RunAndWait = [&](const QString&, const QStringList& arguments) -> bool {
        EXPECT_EQ(arguments, QStringList{QStringLiteral("/R")});
        EXPECT_FALSE(f.isEnabled());
        EXPECT_TRUE(f.isVisible());
        QApplication::processEvents();
        const QImage shown = Rgb(viewport->grab().toImage());
        const int w = shown.width(), h = shown.height();
        for (const QPoint p : {QPoint(w - 3, 3), QPoint(3, h - 3), QPoint(w - 3, h - 3),
                               QPoint(drawing.right() + 10, drawing.center().y())})
            EXPECT_EQ(shown.pixel(p), qRgb(255, 255, 255)) << p.x() << "," << p.y();
        EXPECT_EQ(shown.copy(drawing), Rgb(kvtest::Of(f).TheView()->Image()));
        // The frame pages' paper too.
        for (const char* name : {"ScrollBox2", "ScrollBox3"}) {
            const auto* box = f.findChild<QScrollArea*>(QString::fromLatin1(name));
            EXPECT_NE(box, nullptr) << name;
            if (!box) continue;
            const QWidget* paper = box->viewport();
            EXPECT_EQ(paper->palette().color(QPalette::Disabled, paper->backgroundRole()), QColor(Qt::white))
                << name;
        }
        waited = true;
        return true;
    };
    Units(f).Outside.Energy1Click();
    kv6::ResetCompanionServices();
    kv6::strExeDir = exeDir;
    EXPECT_TRUE(waited) << boxes.LastText().toStdString();
    EXPECT_TRUE(f.isEnabled());
}

// A paint box larger than its image, as before its first drawing, paints
// white where it has no image.
TEST(PaintBox, PaintsWhiteBeyondItsImage) {
    kv6::TPaintBox box;
    box.resize(120, 80);
    const QImage shown = Rgb(box.grab().toImage());
    ASSERT_EQ(shown.size(), QSize(120, 80));
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            ASSERT_EQ(shown.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
}

// The page control shows the four pages by their captions.
TEST_F(MainFormTest, PageControlShowsItsFourTabs) {
    auto& f = Start();
    f.show();
    QApplication::processEvents();
    QTabBar* bar = kvtest::Of(f).PageControlView()->tabBar();
    EXPECT_TRUE(bar->isVisible());
    ASSERT_EQ(kvtest::Of(f).PageControlView()->count(), 4);
    EXPECT_EQ(kvtest::Of(f).PageControlView()->tabText(0), QStringLiteral("平面表示"));
    EXPECT_EQ(kvtest::Of(f).PageControlView()->tabText(1), QStringLiteral("フレーム表示 ( 一次設計関連 )"));
    EXPECT_EQ(kvtest::Of(f).PageControlView()->tabText(2), QStringLiteral("フレーム表示 ( 保有耐力関連 )"));
    EXPECT_EQ(kvtest::Of(f).PageControlView()->tabText(3), QStringLiteral("テクスト表示"));
}

// A click on the first-stage frame tab of a building without storeys gives
// the refusal in the message list, with an empty frame box and no frame
// drawing; with storeys it enters the frame page with the frame list.
TEST_F(PlanScrollTest, FrameTabRefusesABuildingWithoutStoreys) {
    auto& f = Start();
    f.show();
    QApplication::processEvents();
    ASSERT_EQ(kv6::JikuKaiNum[2], 0);
    ClickTab(kvtest::Of(f).PageControlView()->tabBar(), 1);
    EXPECT_EQ(Lines(f),
              (QStringList{QStringLiteral(" 以下の理由によりフレーム図を表示できません。"),
                           QStringLiteral(" 階数が 0 になっているか、または階高が入力されていません。")}));
    EXPECT_FALSE(kv6::bRsltPre);
    // The refused page stays selected, with its drawing hidden.
    EXPECT_EQ(kvtest::Of(f).ViewContents(), 1);
    EXPECT_FALSE(kvtest::Of(f).TheViewFrame()->isVisible());
    EXPECT_FALSE(kvtest::Of(f).CboTarget()->isEnabled());
    EXPECT_TRUE(boxes.Boxes().empty());

    ClickTab(kvtest::Of(f).PageControlView()->tabBar(), 0);
    EXPECT_EQ(kvtest::Of(f).ViewContents(), 0);
    kvtest::BuildRegularBuilding({6000, 6000}, {5000}, {3500, 3500});
    ClickTab(kvtest::Of(f).PageControlView()->tabBar(), 1);
    EXPECT_EQ(kvtest::Of(f).ViewContents(), 1);
    EXPECT_EQ(kvtest::Of(f).PageControlView()->currentIndex(), 1);
    EXPECT_TRUE(kv6::bRsltPre);
    EXPECT_TRUE(kvtest::Of(f).TheViewFrame()->isVisible());
    EXPECT_EQ(kvtest::Of(f).CboTarget()->count(), 2 + 3);
    EXPECT_EQ(kvtest::Of(f).CboTarget()->itemText(0), QStringLiteral("Y1"));
    EXPECT_TRUE(boxes.Boxes().empty());
}

} // namespace
