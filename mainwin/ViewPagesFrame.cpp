// The first-stage frame page: the paint box of the frame result view in its
// scroll box, with the axis names above it and the floor names beside it,
// both following the scroll; and the hand-over of these parts to the view.
#include "common/CommandGuard.h"
#include "mainwin/EditModes.h"
#include "mainwin/FormState.h"
#include "mainwin/ViewPages.h"
#include "model/TableItems.h"
#include "platform/PaintBox.h"
#include "results/ViewFrame.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv6 {

namespace {

constexpr int kFrameRulerSize = 25;

// Routes the presses on the frame's paint box to the main window, and the
// size changes of the ruler panels to a redraw of the rulers.
class TFramePageFilter : public QObject {
public:
    TFramePageFilter(QObject* parent, std::function<void(QMouseEvent&)> onPress,
                     std::function<void()> onResize)
        : QObject(parent), fOnPress(std::move(onPress)), fOnResize(std::move(onResize)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) {
            fOnPress(*static_cast<QMouseEvent*>(event));
            return true;
        }
        if (event->type() == QEvent::Resize) fOnResize();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(QMouseEvent&)> fOnPress;
    std::function<void()> fOnResize;
};

} // namespace

void TViewPages::BuildFramePage() {
    auto* page = new QWidget;
    page->setObjectName("TabSheet2");
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The rulers sit in panels without layouts, as on the plan page.
    fWidgets.PanelHorzFrame = new QWidget;
    fWidgets.PanelHorzFrame->setObjectName("PanelHorzFrame");
    fWidgets.PanelHorzFrame->setFixedHeight(kFrameRulerSize);
    fWidgets.pbHorzFrame = new TPaintBox(fWidgets.PanelHorzFrame);
    fWidgets.pbHorzFrame->setObjectName("pbHorzFrame");
    fWidgets.pbHorzFrame->SetSize(1, kFrameRulerSize);
    fWidgets.PanelVertFrame = new QWidget;
    fWidgets.PanelVertFrame->setObjectName("PanelVertFrame");
    fWidgets.PanelVertFrame->setFixedWidth(kFrameRulerSize);
    fWidgets.pbVertFrame = new TPaintBox(fWidgets.PanelVertFrame);
    fWidgets.pbVertFrame->setObjectName("pbVertFrame");
    fWidgets.pbVertFrame->SetSize(kFrameRulerSize, 1);
    fWidgets.ScrollBox2 = new QScrollArea;
    fWidgets.ScrollBox2->setObjectName("ScrollBox2");
    kv::UsePaperBackground(fWidgets.ScrollBox2);
    fWidgets.ScrollBox2->setFrameShape(QFrame::NoFrame);
    fWidgets.TheViewFrame = new TPaintBox;
    fWidgets.TheViewFrame->setObjectName("TheViewFrame");
    fWidgets.TheViewFrame->SetSize(400, 300);
    fWidgets.ScrollBox2->setWidget(fWidgets.TheViewFrame);
    fWidgets.ScrollBox2->setWidgetResizable(false);
    fWidgets.ScrollBox2->horizontalScrollBar()->setSingleStep(20);
    fWidgets.ScrollBox2->verticalScrollBar()->setSingleStep(20);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(fWidgets.PanelVertFrame);
    row->addWidget(fWidgets.ScrollBox2, 1);
    column->addWidget(fWidgets.PanelHorzFrame);
    column->addLayout(row, 1);
    fWidgets.PageControlView->addTab(page, QStringLiteral("フレーム表示 ( 一次設計関連 )"));

    // The names follow the frame when it scrolls or the page is resized.
    auto rulers = [this] {
        if (Plan().bReDraw && fViewContents == kPageFrame && ViewFrameDlg) ViewFrameDlg->DrawRulers();
    };
    for (QScrollBar* bar :
         {fWidgets.ScrollBox2->horizontalScrollBar(), fWidgets.ScrollBox2->verticalScrollBar()})
        QObject::connect(bar, &QScrollBar::valueChanged, &fWindow, rulers, Qt::QueuedConnection);
    auto* filter = new TFramePageFilter(
        &fWindow,
        [this](QMouseEvent& e) {
            const QPoint p = e.position().toPoint();
            kv::RunGuarded("TheViewFrameMouseDown",
                           [&] { TheViewFrameMouseDown(e.button(), e.modifiers(), p.x(), p.y()); });
        },
        rulers);
    fWidgets.TheViewFrame->installEventFilter(filter);
    auto* resize = new TFramePageFilter(
        &fWindow, [](QMouseEvent&) {}, rulers);
    fWidgets.PanelHorzFrame->installEventFilter(resize);
    fWidgets.PanelVertFrame->installEventFilter(resize);
}

void TViewPages::AttachFrameView() {
    if (!ViewFrameDlg) return;
    TViewFrameDlg& v = *ViewFrameDlg;
    v.TheViewFrame = fWidgets.TheViewFrame;
    v.pbHorzFrame = fWidgets.pbHorzFrame;
    v.pbVertFrame = fWidgets.pbVertFrame;
    v.CboTarget = fWidgets.CboTarget;
    v.SBBefore = fWidgets.SBBefore;
    v.SBNext = fWidgets.SBNext;
    v.SBZoomIn = fWindow.findChild<QWidget*>(QStringLiteral("SBZoomIn"));
    v.SBZoomOut = fWindow.findChild<QWidget*>(QStringLiteral("SBZoomOut"));
    v.CanReDraw = [this] { return Plan().bReDraw; };
    v.ShowStatus = [this](const QString& text) { fWidgets.StatusPanel1->setText(text); };
    v.OnClear = [this] { fModes.TheClear(); };
    v.ExecDialog =
        fState.ExecFloorDialog
            ? std::function<int(QDialog&)>([this](QDialog& d) { return fState.ExecFloorDialog(d); })
            : std::function<int(QDialog&)>();
}

} // namespace kv6
