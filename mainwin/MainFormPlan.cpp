// The plan page of the window: its paint box, rulers and scroll box, the
// plan view's hooks onto the drawing, the page's clearing, and the scrolling
// by wheel.
#include "common/CommandGuard.h"
#include "common/Geometry.h"
#include "common/ListEntry.h"
#include "mainwin/EditModes.h"
#include "mainwin/MainForm.h"
#include "mainwin/PlanDrawing.h"
#include "mainwin/ViewPages.h"
#include "model/Globals.h"
#include "model/PlanMarks.h"
#include "model/Queries.h"
#include "model/ResultReaders.h"
#include "model/UpdateFloor.h"
#include "platform/PaintBox.h"
#include "platform/PainterCanvas.h"
#include "platform/Text.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

namespace kv6 {

namespace {

constexpr int kRulerSize = TPlanDrawing::kRulerSize;

// Calls a function whenever the watched widget changes its size.
class TResizeWatcher : public QObject {
public:
    TResizeWatcher(QObject* parent, std::function<void()> onResize)
        : QObject(parent), fOnResize(std::move(onResize)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) fOnResize();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> fOnResize;
};

// Hands the wheel events of the watched widgets to a function and keeps
// them from the scroll box's own handling.
class TWheelWatcher : public QObject {
public:
    TWheelWatcher(QObject* parent, std::function<void(const QWheelEvent&)> onWheel)
        : QObject(parent), fOnWheel(std::move(onWheel)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Wheel) return QObject::eventFilter(watched, event);
        fOnWheel(*static_cast<QWheelEvent*>(event));
        event->accept();
        return true;
    }

private:
    std::function<void(const QWheelEvent&)> fOnWheel;
};

} // namespace

void ClearGridPoint(int x, int y) {
    GridPoint& g = NodeInfo[x][y];
    for (int i : {0, 1, 2, 3, 4, 9}) g[i] = -1;
    for (int i : {5, 6, 7}) g[i] = 0;
}

void TMainForm::BuildPlanPage() {
    // A zoom or a redraw request of the plan view draws on this page; KV6
    // scrolls the plan home after a new scale.
    fPlan.SetHooks({[this] { fModes->TheClear(); }, [this] { fDrawing->UpdateScale(); },
                    [this] { ScrollPlanHome(); }, [this] { fDrawing->ReDraw(); },
                    [this] { fModes->SetStat(); }});
    fWidgets.TabSheet1 = new QWidget;
    fWidgets.TabSheet1->setObjectName("TabSheet1");
    auto* page = new QVBoxLayout(fWidgets.TabSheet1);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    // The rulers sit in panels without layouts, so their fixed-size images
    // never hold the window open wider than it is.
    fWidgets.Panel1 = new QWidget;
    fWidgets.Panel1->setObjectName("Panel1");
    fWidgets.Panel1->setFixedHeight(kRulerSize);
    fWidgets.pbHorz = new TPaintBox(fWidgets.Panel1);
    fWidgets.pbHorz->setObjectName("pbHorz");
    fWidgets.Panel2 = new QWidget;
    fWidgets.Panel2->setObjectName("Panel2");
    fWidgets.Panel2->setFixedWidth(kRulerSize);
    fWidgets.pbVert = new TPaintBox(fWidgets.Panel2);
    fWidgets.pbVert->setObjectName("pbVert");
    fWidgets.ScrollBox1 = new QScrollArea;
    fWidgets.ScrollBox1->setObjectName("ScrollBox1");
    kv::UsePaperBackground(fWidgets.ScrollBox1);
    fWidgets.ScrollBox1->setFrameShape(QFrame::NoFrame);
    fWidgets.TheView = new TPaintBox;
    fWidgets.TheView->setObjectName("TheView");
    fWidgets.ScrollBox1->setWidget(fWidgets.TheView);
    fWidgets.ScrollBox1->setWidgetResizable(false);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(fWidgets.Panel2);
    row->addWidget(fWidgets.ScrollBox1, 1);
    fDrawing->AttachPage(fWidgets.TheView, fWidgets.pbHorz, fWidgets.pbVert, fWidgets.Panel1, fWidgets.Panel2,
                         fWidgets.ScrollBox1);
    page->addWidget(fWidgets.Panel1);
    page->addLayout(row, 1);
    fWidgets.PageControlView->addTab(fWidgets.TabSheet1, QStringLiteral("平面表示"));
    connect(fWidgets.CboViewMode, &QComboBox::activated, this,
            kv::Guarded("CboViewModeSelect", [this] { fModes->CboViewModeSelect(); }));

    // The axis names follow the plan when it scrolls or the page is resized;
    // the span texts along the visible edges are painted again at once.
    auto rulers = [this] {
        if (Plan().bReDraw && fPages->ViewContents() == kPagePlan) fDrawing->DrawRulers();
    };
    fWidgets.TheView->EdgeLayer = [this](QPainter& painter, const QRect& visible) {
        fDrawing->PaintScrolledSpanTexts(painter, visible);
    };
    for (QScrollBar* bar :
         {fWidgets.ScrollBox1->horizontalScrollBar(), fWidgets.ScrollBox1->verticalScrollBar()}) {
        connect(bar, &QScrollBar::valueChanged, fWidgets.TheView, [this] { fWidgets.TheView->update(); });
        connect(bar, &QScrollBar::valueChanged, this, rulers, Qt::QueuedConnection);
    }
    auto* wheel =
        new TWheelWatcher(this, [this](const QWheelEvent& e) { PlanWheel(e.angleDelta(), e.modifiers()); });
    fWidgets.TheView->installEventFilter(wheel);
    fWidgets.ScrollBox1->viewport()->installEventFilter(wheel);
    auto* watcher = new TResizeWatcher(this, rulers);
    fWidgets.Panel1->installEventFilter(watcher);
    fWidgets.Panel2->installEventFilter(watcher);
}

void TMainForm::ScrollPlanHome() {
    fWidgets.ScrollBox1->horizontalScrollBar()->setValue(0);
    fWidgets.ScrollBox1->verticalScrollBar()->setValue(0);
}

void TMainForm::PlanWheel(QPoint angleDelta, Qt::KeyboardModifiers modifiers) {
    const bool sideways = angleDelta.y() == 0;
    const int delta = sideways ? angleDelta.x() : angleDelta.y();
    QScrollBar* bar = (sideways || (modifiers & Qt::ShiftModifier))
                          ? fWidgets.ScrollBox1->horizontalScrollBar()
                          : fWidgets.ScrollBox1->verticalScrollBar();
    // 120 eighths of a degree are one notch, which scrolls the desktop's
    // number of lines; the rest of a fine step waits for the next turn.
    fWheelLines += delta * QApplication::wheelScrollLines() / 120.0;
    const int lines = static_cast<int>(fWheelLines);
    fWheelLines -= lines;
    if (lines != 0) bar->setValue(bar->value() - lines * bar->singleStep());
}

} // namespace kv6
