// The ultimate-capacity frame page: the paint box of the ultimate results in
// its scroll box, with the axis names above it and the floor names beside
// it, both following the scroll; and the hand-over of these parts to the
// results window.
#include "mainwin/EditModes.h"
#include "mainwin/FormState.h"
#include "mainwin/ViewPages.h"
#include "model/TableItems.h"
#include "platform/PaintBox.h"
#include "results/ZelExCls.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

namespace kv6 {

namespace {

// One value serves as the height of the axis-name strip and the width of the floor-name strip.
constexpr int kExRulerSize = 25;

// Redraws the rulers when a ruler panel changes its size.
class TExRulerFilter : public QObject {
public:
    TExRulerFilter(QObject* parent, std::function<void()> onResize)
        : QObject(parent), fOnResize(std::move(onResize)) {}
    // The event is passed on after the redraw, so the panel still handles its own resize; unlike
    // the first-stage page's filter, this one swallows nothing.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) fOnResize();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> fOnResize;
};

} // namespace

// Creates the widgets whose pointers AttachFrameExView later copies into the results window, so
// the page has to be built before that call.
void TViewPages::BuildFrameExPage() {
    auto* page = new QWidget;
    page->setObjectName("TabSheet3");
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    fWidgets.PanelHorzEx = new QWidget;
    fWidgets.PanelHorzEx->setObjectName("PanelHorzEx");
    fWidgets.PanelHorzEx->setFixedHeight(kExRulerSize);
    // The panel is the parent but has no layout, so nothing stretches the ruler box and it keeps
    // the size given to it in code.
    fWidgets.pbHorzEx = new TPaintBox(fWidgets.PanelHorzEx);
    fWidgets.pbHorzEx->setObjectName("pbHorzEx");
    fWidgets.pbHorzEx->SetSize(1, kExRulerSize);
    fWidgets.PanelVertEx = new QWidget;
    fWidgets.PanelVertEx->setObjectName("PanelVertEx");
    fWidgets.PanelVertEx->setFixedWidth(kExRulerSize);
    fWidgets.pbVertEx = new TPaintBox(fWidgets.PanelVertEx);
    fWidgets.pbVertEx->setObjectName("pbVertEx");
    fWidgets.pbVertEx->SetSize(kExRulerSize, 1);
    fWidgets.ScrollBox3 = new QScrollArea;
    fWidgets.ScrollBox3->setObjectName("ScrollBox3");
    kv::UsePaperBackground(fWidgets.ScrollBox3);
    fWidgets.ScrollBox3->setFrameShape(QFrame::NoFrame);
    fWidgets.TheViewEx = new TPaintBox;
    fWidgets.TheViewEx->setObjectName("TheViewEx");
    fWidgets.TheViewEx->SetSize(400, 300);
    // The scroll area takes ownership of the paint box. With resizing off the box keeps its own
    // size, and scroll bars appear once it is larger than the viewport.
    fWidgets.ScrollBox3->setWidget(fWidgets.TheViewEx);
    fWidgets.ScrollBox3->setWidgetResizable(false);
    fWidgets.ScrollBox3->horizontalScrollBar()->setSingleStep(20);
    fWidgets.ScrollBox3->verticalScrollBar()->setSingleStep(20);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(fWidgets.PanelVertEx);
    row->addWidget(fWidgets.ScrollBox3, 1);
    column->addWidget(fWidgets.PanelHorzEx);
    column->addLayout(row, 1);
    fWidgets.PageControlView->addTab(page, QStringLiteral("フレーム表示 ( 保有耐力関連 )"));

    // ZelExCls is tested on each call because the window may not exist when the page is built.
    // isVisibleTo asks whether the paint box itself is hidden within the scroll box, whatever page
    // is in front.
    auto rulers = [this] {
        if (Plan().bReDraw && fViewContents == kPageFrameEx && ZelExCls &&
            fWidgets.TheViewEx->isVisibleTo(fWidgets.ScrollBox3))
            ZelExCls->DrawRulers();
    };
    // Queued, so the rulers are drawn from the event loop after the scroll step has finished;
    // fWindow as context ends the connection when the window is destroyed.
    for (QScrollBar* bar :
         {fWidgets.ScrollBox3->horizontalScrollBar(), fWidgets.ScrollBox3->verticalScrollBar()})
        QObject::connect(bar, &QScrollBar::valueChanged, &fWindow, rulers, Qt::QueuedConnection);
    // fWindow owns the filter, and one instance serves both panels. The lambda holds this, so the
    // TViewPages object must live as long as these events can arrive.
    auto* resize = new TExRulerFilter(&fWindow, rulers);
    fWidgets.PanelHorzEx->installEventFilter(resize);
    fWidgets.PanelVertEx->installEventFilter(resize);
}

// Does nothing while the results window does not exist, so it has to be called once ZelExCls is
// set. The target box and the step buttons are the same widgets that AttachFrameView hands to the
// first-stage view.
void TViewPages::AttachFrameExView() {
    if (!ZelExCls) return;
    TZelExCls& z = *ZelExCls;
    z.TheViewEx = fWidgets.TheViewEx;
    z.pbHorzEx = fWidgets.pbHorzEx;
    z.pbVertEx = fWidgets.pbVertEx;
    z.CboTarget = fWidgets.CboTarget;
    z.SBBefore = fWidgets.SBBefore;
    z.SBNext = fWidgets.SBNext;
    // Looked up by object name among the window's children; a renamed or not yet created button
    // gives null here.
    z.SBZoomIn = fWindow.findChild<QWidget*>(QStringLiteral("SBZoomIn"));
    z.SBZoomOut = fWindow.findChild<QWidget*>(QStringLiteral("SBZoomOut"));
    // Reads the flag at each call instead of keeping a copy, so a later change of bReDraw takes
    // effect at once.
    z.CanReDraw = [this] { return Plan().bReDraw; };
    z.ShowStatus = [this](const QString& text) { fWidgets.StatusPanel1->setText(text); };
    z.OnClear = [this] { fModes.TheClear(); };
}

} // namespace kv6
