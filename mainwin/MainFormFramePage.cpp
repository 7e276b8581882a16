// The first-stage frame page: the paint box of the frame result view in its
// scroll box, with the axis names above it and the floor names beside it,
// both following the scroll; and the hand-over of these parts to the view.
#include "common/CommandGuard.h"
#include "mainwin/MainForm.h"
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

void TMainForm::BuildFramePage() {
    auto* page = new QWidget;
    page->setObjectName("TabSheet2");
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The rulers sit in panels without layouts, as on the plan page.
    PanelHorzFrame = new QWidget;
    PanelHorzFrame->setObjectName("PanelHorzFrame");
    PanelHorzFrame->setFixedHeight(kFrameRulerSize);
    pbHorzFrame = new TPaintBox(PanelHorzFrame);
    pbHorzFrame->setObjectName("pbHorzFrame");
    pbHorzFrame->SetSize(1, kFrameRulerSize);
    PanelVertFrame = new QWidget;
    PanelVertFrame->setObjectName("PanelVertFrame");
    PanelVertFrame->setFixedWidth(kFrameRulerSize);
    pbVertFrame = new TPaintBox(PanelVertFrame);
    pbVertFrame->setObjectName("pbVertFrame");
    pbVertFrame->SetSize(kFrameRulerSize, 1);
    ScrollBox2 = new QScrollArea;
    ScrollBox2->setObjectName("ScrollBox2");
    ScrollBox2->setBackgroundRole(QPalette::Base);
    ScrollBox2->setAutoFillBackground(true);
    ScrollBox2->setFrameShape(QFrame::NoFrame);
    TheViewFrame = new TPaintBox;
    TheViewFrame->setObjectName("TheViewFrame");
    TheViewFrame->SetSize(400, 300);
    ScrollBox2->setWidget(TheViewFrame);
    ScrollBox2->setWidgetResizable(false);
    ScrollBox2->horizontalScrollBar()->setSingleStep(20);
    ScrollBox2->verticalScrollBar()->setSingleStep(20);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(PanelVertFrame);
    row->addWidget(ScrollBox2, 1);
    column->addWidget(PanelHorzFrame);
    column->addLayout(row, 1);
    PageControlView->addTab(page, QStringLiteral("フレーム表示 ( 一次設計関連 )"));

    // The names follow the frame when it scrolls or the page is resized.
    auto rulers = [this] {
        if (Plan().bReDraw && ViewContents == kPageFrame && ViewFrameDlg) ViewFrameDlg->DrawRulers();
    };
    for (QScrollBar* bar : {ScrollBox2->horizontalScrollBar(), ScrollBox2->verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, rulers, Qt::QueuedConnection);
    auto* filter = new TFramePageFilter(
        this,
        [this](QMouseEvent& e) {
            const QPoint p = e.position().toPoint();
            kv::RunGuarded("TheViewFrameMouseDown",
                           [&] { TheViewFrameMouseDown(e.button(), e.modifiers(), p.x(), p.y()); });
        },
        rulers);
    TheViewFrame->installEventFilter(filter);
    auto* resize = new TFramePageFilter(
        this, [](QMouseEvent&) {}, rulers);
    PanelHorzFrame->installEventFilter(resize);
    PanelVertFrame->installEventFilter(resize);
}

void TMainForm::AttachFrameView() {
    if (!ViewFrameDlg) return;
    TViewFrameDlg& v = *ViewFrameDlg;
    v.TheViewFrame = TheViewFrame;
    v.pbHorzFrame = pbHorzFrame;
    v.pbVertFrame = pbVertFrame;
    v.CboTarget = CboTarget;
    v.SBBefore = SBBefore;
    v.SBNext = SBNext;
    v.SBZoomIn = findChild<QWidget*>(QStringLiteral("SBZoomIn"));
    v.SBZoomOut = findChild<QWidget*>(QStringLiteral("SBZoomOut"));
    v.CanReDraw = [this] { return Plan().bReDraw; };
    v.ShowStatus = [this](const QString& text) { StatusPanel1->setText(text); };
    v.OnClear = [this] { TheClear(); };
    v.ExecDialog = ExecFloorDialog
                       ? std::function<int(QDialog&)>([this](QDialog& d) { return ExecFloorDialog(d); })
                       : std::function<int(QDialog&)>();
}

} // namespace kv6
