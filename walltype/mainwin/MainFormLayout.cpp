// The layout of KVW2's main window around its pages: the menu bar from its
// table, the top band with its three bars and their pop-up menu, the view
// pages with the frame page's rulers, and the frame page's paint and ruler
// sizes (the window's event filter).  The plan page is MainFormPlan.cpp,
// the message panel MainFormMessages.cpp.
#include "common/CommandGuard.h"
#include "platform/PaintBox.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/mainwin/EditModes.h"
#include "walltype/mainwin/MainForm.h"
#include "walltype/mainwin/MenuTable.h"
#include "walltype/mainwin/ResultViews.h"
#include "walltype/mainwin/ViewFrame.h"
#include "walltype/mainwin/ViewPages.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace kvw2 {

namespace {

// The ruler thickness is used twice: BuildViewPages fixes the panels with it and eventFilter sizes
// the paint boxes with it. Both must take it from here, or a ruler would be cut off by its panel
// or leave a bare strip.
constexpr int kFrameRulerHeight = 25;
constexpr int kFrameRulerWidth = 30;

// A tool bar of the top band: dragged by its handle it floats, and dragged
// back it docks where the dock rules let it (BuildDocking).
QToolBar* NewBar(QMainWindow& form, const char* name, const QString& title) {
    auto* bar = form.addToolBar(title);
    // Qt's saveState and restoreState know a tool bar by its object name, so the names passed in
    // must stay unique and unchanged.
    bar->setObjectName(name);
    bar->setMovable(true);
    bar->setFloatable(true);
    return bar;
}

} // namespace

// The table's rows must be built first, because everything after that looks its items up by name.
// The results are used unchecked, so the table has to hold MenuRecent1 to MenuRecent5, Echo1,
// Scale0 to Scale7 and ToolWin1.
void TMainForm::BuildMenus() {
    // The window's code reaches the menus and items by their names.
    fCommands.BuildMenus(menuBar(), this, MainMenuRows(), [](const TMenuRow&, QMenu*, QAction*) {});
    // The recent documents show once the settings name them (BuildRecentMenu).
    for (int i = 0; i < 5; ++i)
        fCommands.Action(QStringLiteral("MenuRecent%1").arg(i + 1))->setVisible(false);
    fCommands.Action(QStringLiteral("Echo1"))->setVisible(false);
    // The number in the name is the zoom number: with ZoomNum 3 only Scale3 starts ticked, and a
    // ZoomNum outside 0 to 7 ticks none. The items are not grouped here, so a later zoom change
    // has to move the tick itself.
    for (int i = 0; i < 8; ++i) {
        QAction* s = fCommands.Action(QStringLiteral("Scale%1").arg(i));
        s->setCheckable(true);
        s->setChecked(i == Plan().ZoomNum);
    }
    fCommands.Action(QStringLiteral("ToolWin1"))->setCheckable(true);
}

// Builds the three bars first and their pop-up menu last, since each menu item is wired to a bar
// that must already exist.
void TMainForm::BuildControlBar() {
    // The button pointer comes in by reference, so the call fills the fWidgets member itself. The
    // bar is the parent and owns the button.
    auto button = [this](QToolBar* bar, QToolButton*& b, const char* name, const QString& caption,
                         const QString& hint) {
        b = new QToolButton(bar);
        b->setObjectName(name);
        b->setText(caption);
        b->setToolTip(hint);
        b->setAutoRaise(true);
        b->setEnabled(false); // until its command is bound (BindToolButtons)
        bar->addWidget(b);
    };

    // The standard bar.
    fWidgets.PanelBar = NewBar(*this, "PanelBar", QStringLiteral("標準"));
    button(fWidgets.PanelBar, fWidgets.SBOpen, "SBOpen", QStringLiteral("開く"), QStringLiteral("開く"));
    button(fWidgets.PanelBar, fWidgets.SBSave, "SBSave", QStringLiteral("保存"), QStringLiteral("保存"));
    button(fWidgets.PanelBar, fWidgets.SBPrint, "SBPrint", QStringLiteral("印刷"), QStringLiteral("印刷"));
    button(fWidgets.PanelBar, fWidgets.SBPreView, "SBPreView", QStringLiteral("プレビュー"),
           QStringLiteral("印刷プレビュー"));
    button(fWidgets.PanelBar, fWidgets.SBPrnStyle, "SBPrnStyle", QStringLiteral("書式"),
           QStringLiteral("印刷書式と項目の設定"));
    button(fWidgets.PanelBar, fWidgets.SBNewBld, "SBNewBld", QStringLiteral("新規"),
           QStringLiteral("建物の新規作成"));
    button(fWidgets.PanelBar, fWidgets.SBAddKai, "SBAddKai", QStringLiteral("階追加"),
           QStringLiteral("階の追加"));
    button(fWidgets.PanelBar, fWidgets.SBReCalc, "SBReCalc", QStringLiteral("再計算"),
           QStringLiteral("最初から計算"));
    button(fWidgets.PanelBar, fWidgets.SBCalc, "SBCalc", QStringLiteral("計算"), QStringLiteral("計算実行"));
    fWidgets.CboCalcOpt = new QComboBox(fWidgets.PanelBar);
    fWidgets.CboCalcOpt->setObjectName("CboCalcOpt");
    // The order of the items is their index: 0 preparation only, 1 up to the stresses, 2 up to the
    // sections. Qt makes the first item current when it is added to an empty box, so the choice
    // starts at 0.
    fWidgets.CboCalcOpt->addItems(
        {QStringLiteral("準備計算のみ"), QStringLiteral("応力計算まで"), QStringLiteral("断面計算まで")});
    fWidgets.PanelBar->addWidget(fWidgets.CboCalcOpt);
    button(fWidgets.PanelBar, fWidgets.SBZoomIn, "SBZoomIn", QStringLiteral("拡大"),
           QStringLiteral("拡大表示"));
    button(fWidgets.PanelBar, fWidgets.SBZoomOut, "SBZoomOut", QStringLiteral("縮小"),
           QStringLiteral("縮小表示"));

    // The extended bar with the floor or frame selector.
    fWidgets.PanelTool = NewBar(*this, "PanelTool", QStringLiteral("拡張"));
    // Label, box and arrows share one plain widget, so the tool bar treats the selector as a
    // single item and keeps it together when space runs short.
    fWidgets.PanelTool1 = new QWidget(fWidgets.PanelTool);
    fWidgets.PanelTool1->setObjectName("PanelTool1");
    auto* selector = new QHBoxLayout(fWidgets.PanelTool1);
    selector->setContentsMargins(0, 0, 0, 0);
    fWidgets.LabelTarget = new QLabel(QStringLiteral("階名"), fWidgets.PanelTool1);
    fWidgets.LabelTarget->setObjectName("LabelTarget");
    fWidgets.CboTarget = new QComboBox(fWidgets.PanelTool1);
    fWidgets.CboTarget->setObjectName("CboTarget");
    fWidgets.CboTarget->setMinimumWidth(90);
    fWidgets.SBBefore = new QToolButton(fWidgets.PanelTool1);
    fWidgets.SBBefore->setObjectName("SBBefore");
    fWidgets.SBBefore->setArrowType(Qt::LeftArrow);
    fWidgets.SBNext = new QToolButton(fWidgets.PanelTool1);
    fWidgets.SBNext->setObjectName("SBNext");
    fWidgets.SBNext->setArrowType(Qt::RightArrow);
    // The arrows sit in the selector's own layout and not directly on the bar, so the button
    // helper cannot make them; this loop gives them the same flat look and disabled start.
    for (QToolButton* b : {fWidgets.SBBefore, fWidgets.SBNext}) {
        b->setAutoRaise(true);
        b->setEnabled(false);
    }
    fWidgets.SBBefore->setToolTip(QStringLiteral("前の階"));
    fWidgets.SBNext->setToolTip(QStringLiteral("次の階"));
    selector->addWidget(fWidgets.LabelTarget);
    selector->addWidget(fWidgets.CboTarget);
    selector->addWidget(fWidgets.SBBefore);
    selector->addWidget(fWidgets.SBNext);
    fWidgets.PanelTool->addWidget(fWidgets.PanelTool1);
    button(fWidgets.PanelTool, fWidgets.SBMatView, "SBMatView", QStringLiteral("断面詳細"),
           QStringLiteral("断面計算詳細"));
    button(fWidgets.PanelTool, fWidgets.SBTools, "SBTools", QStringLiteral("二次部材"),
           QStringLiteral("二次部材の設計"));
    button(fWidgets.PanelTool, fWidgets.SBToolData, "SBToolData", QStringLiteral("二次部材データ"),
           QStringLiteral("二次部材のデータ"));

    // The operation-mode manager.
    fWidgets.PanelMode = NewBar(*this, "PanelMode", QStringLiteral("操作モードマネージャ"));
    // The row order is the index into BtnMode. The captions are narrow strings read back with
    // fromUtf8, so they must be compiled as UTF-8.
    const struct {
        const char* name;
        const char* caption;
        const char* hint;
    } modes[] = {
        {"BtnMode1", "大梁", "大梁の編集"},           {"BtnMode2", "床組", "床組の編集"},
        {"BtnMode3", "節点", "節点の編集"},           {"BtnMode4", "結果", "結果の表示"},
        {"BtnMode5", "出力指定", "断面計算出力指定"},
    };
    for (int i = 0; i < 5; ++i) {
        button(fWidgets.PanelMode, fWidgets.BtnMode[i], modes[i].name, QString::fromUtf8(modes[i].caption),
               QString::fromUtf8(modes[i].hint));
        fWidgets.BtnMode[i]->setCheckable(true);
        // Auto-exclusive works among buttons with the same parent, here the bar: pressing one
        // releases the others, and a click on the pressed one does not release it.
        fWidgets.BtnMode[i]->setAutoExclusive(true);
    }
    // Starts the group with one button down. It is index 0, the same mode the box below starts on.
    fWidgets.BtnMode[0]->setChecked(true);
    fWidgets.CboViewMode = new QComboBox(fWidgets.PanelMode);
    fWidgets.CboViewMode->setObjectName("CboViewMode");
    // Same modes in the same order as the buttons, so an index means the same mode in both, though
    // the last caption differs.
    fWidgets.CboViewMode->addItems({QStringLiteral("大梁の編集"), QStringLiteral("床組の編集"),
                                    QStringLiteral("節点の編集"), QStringLiteral("結果の表示"),
                                    QStringLiteral("断面計算指定")});
    // Qt sends activated only when the person picks an item, not when code sets the index, so the
    // box can be set from code without coming back here. fModes is read when the signal arrives,
    // not while the bar is built.
    connect(fWidgets.CboViewMode, &QComboBox::activated, this,
            kv::Guarded("CboViewModeClick", [this] { fModes->CboViewModeClick(); }));
    fWidgets.PanelMode->addWidget(fWidgets.CboViewMode);

    // Which bars are shown: the band's pop-up menu.
    fWidgets.ToolBarCtr0 = new QMenu(QStringLiteral("ツールバー"), this);
    fWidgets.ToolBarCtr0->setObjectName("ToolBarCtr0");
    auto bar = [this](QAction*& a, const char* name, const QString& caption, QToolBar* panel) {
        a = fWidgets.ToolBarCtr0->addAction(caption);
        a->setObjectName(name);
        a->setCheckable(true);
        // Ticked before the signals are connected, so building the menu does not itself show or
        // hide a bar.
        a->setChecked(true);
        connect(a, &QAction::toggled, panel, &QWidget::setVisible);
        // The item follows the bar: a bar hidden from elsewhere unticks it.
        connect(panel, &QToolBar::visibilityChanged, a, [this, a, panel] {
            // Minimizing the window also reports the bars as invisible, and that must not untick
            // them. isHidden tells whether the bar itself was hidden, not whether its window is.
            // The two connections do not chase each other: closing a bar unticks the item, the
            // item hides a bar already hidden, and nothing changes any more.
            if (!isMinimized()) a->setChecked(!panel->isHidden());
        });
        // With this policy a right click raises the signal below; otherwise it would reach
        // QMainWindow, which shows its own list of bars. The position comes in the bar's
        // coordinates and has to be mapped to the screen.
        panel->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(panel, &QWidget::customContextMenuRequested, this,
                [this, panel](const QPoint& pos) { fWidgets.ToolBarCtr0->popup(panel->mapToGlobal(pos)); });
    };
    bar(fWidgets.ToolBarCtr1, "ToolBarCtr1", QStringLiteral("標準"), fWidgets.PanelBar);
    bar(fWidgets.ToolBatCtr2, "ToolBatCtr2", QStringLiteral("拡張"), fWidgets.PanelTool);
    bar(fWidgets.ToolBarCtr3, "ToolBarCtr3", QStringLiteral("操作モードマネージャ"), fWidgets.PanelMode);
}

// Makes the tab widget and its three pages, and connects the page change only after the pages are
// in. The caller gets the widget to place it in the window.
QTabWidget* TMainForm::BuildViewPages() {
    fWidgets.PageControlView = new QTabWidget(this);
    fWidgets.PageControlView->setObjectName("PageControlView");

    fWidgets.TabSheet1 = BuildPlanPage();

    fWidgets.TabSheet2 = new QWidget(fWidgets.PageControlView);
    fWidgets.TabSheet2->setObjectName("TabSheet2");
    auto* frameLayout = new QVBoxLayout(fWidgets.TabSheet2);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->setSpacing(0);
    // The rulers sit in panels without layouts, sized when the panels are.
    fWidgets.PanelHorzFrame = new QWidget(fWidgets.TabSheet2);
    fWidgets.PanelHorzFrame->setObjectName("PanelHorzFrame");
    fWidgets.PanelHorzFrame->setFixedHeight(kFrameRulerHeight);
    fWidgets.pbHorzFrame = new kv::TPaintBox(fWidgets.PanelHorzFrame);
    fWidgets.pbHorzFrame->setObjectName("pbHorzFrame");
    fWidgets.PanelVertFrame = new QWidget(fWidgets.TabSheet2);
    fWidgets.PanelVertFrame->setObjectName("PanelVertFrame");
    fWidgets.PanelVertFrame->setFixedWidth(kFrameRulerWidth);
    fWidgets.pbVertFrame = new kv::TPaintBox(fWidgets.PanelVertFrame);
    fWidgets.pbVertFrame->setObjectName("pbVertFrame");
    // A starting size only; eventFilter gives the box its real height when the panel is first
    // resized.
    fWidgets.pbVertFrame->SetSize(kFrameRulerWidth, 1);
    // Both paint boxes must exist by now, since a resize of either panel makes eventFilter size
    // both of them.
    for (QWidget* panel : {fWidgets.PanelHorzFrame, fWidgets.PanelVertFrame}) panel->installEventFilter(this);
    fWidgets.ScrollBox2 = new QScrollArea(fWidgets.TabSheet2);
    fWidgets.ScrollBox2->setObjectName("ScrollBox2");
    kv::UsePaperBackground(fWidgets.ScrollBox2);
    fWidgets.ScrollBox2->setFrameShape(QFrame::NoFrame);
    // Made without a parent because setWidget below hands it to the scroll area, which then owns
    // it.
    fWidgets.TheViewFrame = new kv::TPaintBox;
    fWidgets.TheViewFrame->setObjectName("TheViewFrame");
    // The scroll area is not set to resize its widget, so the box keeps the size given to it and
    // scroll bars appear when the view is smaller.
    fWidgets.TheViewFrame->SetSize(800, 600);
    fWidgets.TheViewFrame->installEventFilter(this);
    fWidgets.ScrollBox2->setWidget(fWidgets.TheViewFrame);
    auto* frameRow = new QHBoxLayout;
    frameRow->setContentsMargins(0, 0, 0, 0);
    frameRow->setSpacing(0);
    // The vertical ruler stands left of the scroll area, while the horizontal one spans the whole
    // page above both. With no margins or spacing, the frame starts 30 pixels into the horizontal
    // ruler: unscrolled, frame x 100 lies under ruler x 130. Added spacing would shift the names
    // against the frame.
    frameRow->addWidget(fWidgets.PanelVertFrame);
    frameRow->addWidget(fWidgets.ScrollBox2, 1);
    frameLayout->addWidget(fWidgets.PanelHorzFrame);
    frameLayout->addLayout(frameRow, 1);
    // The axis and floor names follow the frame when it scrolls.
    for (QScrollBar* bar :
         {fWidgets.ScrollBox2->horizontalScrollBar(), fWidgets.ScrollBox2->verticalScrollBar()})
        connect(
            bar, &QScrollBar::valueChanged, this,
            [this] {
                // The queued call runs later from the event loop, so the state is tested then and
                // not when the bar moved: the page may have changed or drawing been turned off in
                // between.
                if (Plan().bReDraw && fPages->ViewContents() == 1 && ViewFrameDlg) ViewFrameDlg->DrawRulers();
            },
            Qt::QueuedConnection);

    fWidgets.MemoRslt = new QPlainTextEdit(fWidgets.PageControlView);
    fWidgets.MemoRslt->setObjectName("MemoRslt");
    fWidgets.MemoRslt->setReadOnly(true);
    fWidgets.MemoRslt->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The text box is itself the page, so both members point to one widget. Without wrapping, a
    // long result line stays on one row and scrolls sideways.
    fWidgets.TabSheet4 = fWidgets.MemoRslt;

    // The order of adding sets the index that PageControlViewChange receives: 0 plan, 1 frame, 2
    // text. The text page is index 2 although its member is TabSheet4.
    fWidgets.PageControlView->addTab(fWidgets.TabSheet1, QStringLiteral("平面表示"));
    fWidgets.PageControlView->addTab(fWidgets.TabSheet2, QStringLiteral("フレーム表示 "));
    fWidgets.PageControlView->addTab(fWidgets.TabSheet4, QStringLiteral("テクスト表示"));
    // Connected after the tabs are added, because the first addTab makes page 0 current and would
    // already call into fPages.
    connect(fWidgets.PageControlView, &QTabWidget::currentChanged, this, [this](int index) {
        kv::RunGuarded("PageControlViewChange", [this, index] { fPages->PageControlViewChange(index); });
    });
    return fWidgets.PageControlView;
}

// Only does extra work before the watched widget handles its event; the event is then passed to
// the base class and not swallowed here.
bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    // The frame view draws into its image before the box paints it.
    if (watched == fWidgets.TheViewFrame && event->type() == QEvent::Paint)
        kv::RunGuarded("TheViewFramePaint", [this] { fPages->TheViewFramePaint(); });
    if ((watched == fWidgets.PanelHorzFrame || watched == fWidgets.PanelVertFrame) &&
        event->type() == QEvent::Resize) {
        // The panel already has its new size when the event arrives. The floor of 1 keeps the box
        // from becoming empty: a panel 770 wide gives 770 by 25, one of width 0 gives 1 by 25.
        fWidgets.pbHorzFrame->SetSize(std::max(1, fWidgets.PanelHorzFrame->width()), kFrameRulerHeight);
        fWidgets.pbVertFrame->SetSize(kFrameRulerWidth, std::max(1, fWidgets.PanelVertFrame->height()));
        // The tests run left to right, so fPages is reached only once bReDraw is set; resizes
        // during start-up stop at the first test while it is off.
        if (Plan().bReDraw && fPages->ViewContents() == 1 && ViewFrameDlg)
            kv::RunGuarded("FrameRulers", [] { ViewFrameDlg->DrawRulers(); });
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace kvw2
