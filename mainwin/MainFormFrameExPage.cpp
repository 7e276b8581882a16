// The ultimate-capacity frame page: the paint box of the ultimate results in
// its scroll box, with the axis names above it and the floor names beside
// it, both following the scroll; and the hand-over of these parts to the
// results window.
#include "mainwin/MainForm.h"
#include "platform/PaintBox.h"
#include "results/ZelExCls.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QVBoxLayout>
#include <functional>

namespace kv6 {

namespace {

// Pixels: the height of the axis name ruler and the width of the floor name ruler.
constexpr int kExRulerSize = 25;

// Redraws the rulers when a ruler panel changes its size.
class TExRulerFilter : public QObject {
public:
    TExRulerFilter(QObject* parent, std::function<void()> onResize)
        : QObject(parent), fOnResize(std::move(onResize)) {}
    // Only watches: the event is passed on, so the panel still handles its own resize.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) fOnResize();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> fOnResize;
};

} // namespace

void TMainForm::BuildFrameExPage() {
    auto* page = new QWidget;
    page->setObjectName("TabSheet3");
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    PanelHorzEx = new QWidget;
    PanelHorzEx->setObjectName("PanelHorzEx");
    PanelHorzEx->setFixedHeight(kExRulerSize);
    // The panel has no layout, so Qt does not resize this paint box with it; the box keeps the
    // size given by SetSize.
    pbHorzEx = new TPaintBox(PanelHorzEx);
    pbHorzEx->setObjectName("pbHorzEx");
    pbHorzEx->SetSize(1, kExRulerSize);
    PanelVertEx = new QWidget;
    PanelVertEx->setObjectName("PanelVertEx");
    PanelVertEx->setFixedWidth(kExRulerSize);
    pbVertEx = new TPaintBox(PanelVertEx);
    pbVertEx->setObjectName("pbVertEx");
    pbVertEx->SetSize(kExRulerSize, 1);
    ScrollBox3 = new QScrollArea;
    ScrollBox3->setObjectName("ScrollBox3");
    ScrollBox3->setBackgroundRole(QPalette::Base);
    ScrollBox3->setAutoFillBackground(true);
    ScrollBox3->setFrameShape(QFrame::NoFrame);
    TheViewEx = new TPaintBox;
    TheViewEx->setObjectName("TheViewEx");
    TheViewEx->SetSize(400, 300);
    ScrollBox3->setWidget(TheViewEx);
    // The paint box keeps its own size instead of being stretched to the viewport, which is what
    // makes the scroll bars appear for a larger frame.
    ScrollBox3->setWidgetResizable(false);
    ScrollBox3->horizontalScrollBar()->setSingleStep(20);
    ScrollBox3->verticalScrollBar()->setSingleStep(20);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(PanelVertEx);
    row->addWidget(ScrollBox3, 1);
    column->addWidget(PanelHorzEx);
    column->addLayout(row, 1);
    PageControlView->addTab(page, QStringLiteral("フレーム表示 ( 保有耐力関連 )"));

    // Both scrolling and resizing end here. The tests skip the redraw while drawing is held off,
    // another page is shown, or the results window does not exist, which is possible as the page
    // is built independently of it.
    auto rulers = [this] {
        if (Plan().bReDraw && ViewContents == kPageFrameEx && ZelExCls && TheViewEx->isVisibleTo(ScrollBox3))
            ZelExCls->DrawRulers();
    };
    for (QScrollBar* bar : {ScrollBox3->horizontalScrollBar(), ScrollBox3->verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, rulers, Qt::QueuedConnection);
    // One filter serves both panels; as a child of the main window it is deleted with it.
    auto* resize = new TExRulerFilter(this, rulers);
    PanelHorzEx->installEventFilter(resize);
    PanelVertEx->installEventFilter(resize);
}

// Has to run after BuildFrameExPage, which creates the paint boxes handed over here, and does
// nothing without a results window. The pointers are lent: the widgets stay with the main window.
void TMainForm::AttachFrameExView() {
    if (!ZelExCls) return;
    TZelExCls& z = *ZelExCls;
    z.TheViewEx = TheViewEx;
    z.pbHorzEx = pbHorzEx;
    z.pbVertEx = pbVertEx;
    z.CboTarget = CboTarget;
    z.SBBefore = SBBefore;
    z.SBNext = SBNext;
    // findChild gives null when no widget has this name.
    z.SBZoomIn = findChild<QWidget*>(QStringLiteral("SBZoomIn"));
    z.SBZoomOut = findChild<QWidget*>(QStringLiteral("SBZoomOut"));
    // The callbacks capture the main window, so they may be called only while it exists. The
    // redraw flag is read anew at each call, not copied now.
    z.CanReDraw = [this] { return Plan().bReDraw; };
    z.ShowStatus = [this](const QString& text) { StatusPanel1->setText(text); };
    z.OnClear = [this] { TheClear(); };
}

} // namespace kv6
