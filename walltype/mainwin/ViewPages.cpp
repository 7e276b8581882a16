// The frame of KVW2's main window around the plan: the top band with its
// three bars, the three view pages and the switching between them, and the
// status-bar progress bar.
#include "walltype/mainwin/ViewPages.h"

#include "common/CommandGuard.h"
#include "common/gui/FrameList.h"
#include "platform/BinaryFile.h"
#include "platform/IOResult.h"
#include "platform/MessageBox.h"
#include "platform/PaintBox.h"
#include "platform/PainterCanvas.h"
#include "walltype/core/CheckMessages.h"
#include "walltype/core/FloorData.h"
#include "walltype/core/FloorDerive.h"
#include "walltype/mainwin/DockSite.h"
#include "walltype/mainwin/EditModes.h"
#include "walltype/mainwin/PlanDrawing.h"
#include "walltype/mainwin/ProgressShow.h"
#include "walltype/mainwin/ResultViews.h"
#include "walltype/mainwin/ZelEditW1.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <memory>

namespace kvw2 {

TViewFrameDlg* ViewFrameDlg = nullptr;
TViewTextDlg* ViewTextDlg = nullptr;

namespace {

const QString kFrameHeading = QStringLiteral("以下の理由によりフレーム図を表示できません。");
const QString kNoStoreys = QStringLiteral("階数が0になっているか、または階高が入力されていません。");
const QString kRunCalc = QStringLiteral("計算を実行してください。");
const QString kChangedRunCalc = QStringLiteral("データが変更されています。計算を実行してください。");

constexpr int kFrameRulerHeight = 25;
constexpr int kFrameRulerWidth = 30;

// A tool bar of the top band: dragged by its handle it floats, and dragged
// back it docks where the dock rules let it (BuildDocking).
QToolBar* NewBar(QMainWindow& form, const char* name, const QString& title) {
    auto* bar = form.addToolBar(title);
    bar->setObjectName(name);
    bar->setMovable(true);
    bar->setFloatable(true);
    return bar;
}

// The storey test of the frame page: more than one floor level, and every
// storey height of floors 1 to the highest 0.1 mm or more.
bool StoreysEntered() {
    const int top = std::clamp(JikuKaiNum[2], 0, kMaxFloor - 1);
    if (top == 0) return false;
    for (int k = 1; k <= top; ++k)
        if (SpanLen[kFloorNameBase + k] < 0.1f) return false;
    return true;
}

void SetHints(QToolButton* before, QToolButton* next, const QString& b, const QString& n) {
    before->setToolTip(b);
    next->setToolTip(n);
}

void Enable(QWidget* w, bool on) {
    if (w) w->setEnabled(on);
}

} // namespace

void TMainForm::BuildControlBar() {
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
    fWidgets.CboCalcOpt->addItems(
        {QStringLiteral("準備計算のみ"), QStringLiteral("応力計算まで"), QStringLiteral("断面計算まで")});
    fWidgets.PanelBar->addWidget(fWidgets.CboCalcOpt);
    button(fWidgets.PanelBar, fWidgets.SBZoomIn, "SBZoomIn", QStringLiteral("拡大"),
           QStringLiteral("拡大表示"));
    button(fWidgets.PanelBar, fWidgets.SBZoomOut, "SBZoomOut", QStringLiteral("縮小"),
           QStringLiteral("縮小表示"));

    // The extended bar with the floor or frame selector.
    fWidgets.PanelTool = NewBar(*this, "PanelTool", QStringLiteral("拡張"));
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
    for (QToolButton* b : {fWidgets.SBBefore, fWidgets.SBNext}) {
        b->setAutoRaise(true);
        b->setEnabled(false);
    }
    SetHints(fWidgets.SBBefore, fWidgets.SBNext, QStringLiteral("前の階"), QStringLiteral("次の階"));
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
    const struct {
        const char* name;
        const char* caption;
        const char* hint;
    } modes[] = {
        {"BtnMode1", "大梁", "大梁の編集"}, {"BtnMode2", "床組", "床組の編集"}, {"BtnMode3", "節点", "節点の編集"},
        {"BtnMode4", "結果", "結果の表示"}, {"BtnMode5", "出力指定", "断面計算出力指定"},
    };
    for (int i = 0; i < 5; ++i) {
        button(fWidgets.PanelMode, fWidgets.BtnMode[i], modes[i].name, QString::fromUtf8(modes[i].caption),
               QString::fromUtf8(modes[i].hint));
        fWidgets.BtnMode[i]->setCheckable(true);
        fWidgets.BtnMode[i]->setAutoExclusive(true);
    }
    fWidgets.BtnMode[0]->setChecked(true);
    fWidgets.CboViewMode = new QComboBox(fWidgets.PanelMode);
    fWidgets.CboViewMode->setObjectName("CboViewMode");
    fWidgets.CboViewMode->addItems({QStringLiteral("大梁の編集"), QStringLiteral("床組の編集"),
                                    QStringLiteral("節点の編集"), QStringLiteral("結果の表示"),
                                    QStringLiteral("断面計算指定")});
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
        a->setChecked(true);
        connect(a, &QAction::toggled, panel, &QWidget::setVisible);
        // The item follows the bar: a bar hidden from elsewhere unticks it.
        connect(panel, &QToolBar::visibilityChanged, a, [this, a, panel] {
            if (!isMinimized()) a->setChecked(!panel->isHidden());
        });
        panel->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(panel, &QWidget::customContextMenuRequested, this,
                [this, panel](const QPoint& pos) { fWidgets.ToolBarCtr0->popup(panel->mapToGlobal(pos)); });
    };
    bar(fWidgets.ToolBarCtr1, "ToolBarCtr1", QStringLiteral("標準"), fWidgets.PanelBar);
    bar(fWidgets.ToolBatCtr2, "ToolBatCtr2", QStringLiteral("拡張"), fWidgets.PanelTool);
    bar(fWidgets.ToolBarCtr3, "ToolBarCtr3", QStringLiteral("操作モードマネージャ"), fWidgets.PanelMode);
}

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
    fWidgets.pbVertFrame->SetSize(kFrameRulerWidth, 1);
    for (QWidget* panel : {fWidgets.PanelHorzFrame, fWidgets.PanelVertFrame}) panel->installEventFilter(this);
    fWidgets.ScrollBox2 = new QScrollArea(fWidgets.TabSheet2);
    fWidgets.ScrollBox2->setObjectName("ScrollBox2");
    fWidgets.ScrollBox2->setBackgroundRole(QPalette::Base);
    fWidgets.ScrollBox2->setFrameShape(QFrame::NoFrame);
    fWidgets.TheViewFrame = new kv::TPaintBox;
    fWidgets.TheViewFrame->setObjectName("TheViewFrame");
    fWidgets.TheViewFrame->SetSize(800, 600);
    fWidgets.TheViewFrame->installEventFilter(this);
    fWidgets.ScrollBox2->setWidget(fWidgets.TheViewFrame);
    auto* frameRow = new QHBoxLayout;
    frameRow->setContentsMargins(0, 0, 0, 0);
    frameRow->setSpacing(0);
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
                if (Plan().bReDraw && fPages->ViewContents() == 1 && ViewFrameDlg) ViewFrameDlg->DrawRulers();
            },
            Qt::QueuedConnection);

    fWidgets.MemoRslt = new QPlainTextEdit(fWidgets.PageControlView);
    fWidgets.MemoRslt->setObjectName("MemoRslt");
    fWidgets.MemoRslt->setReadOnly(true);
    fWidgets.MemoRslt->setLineWrapMode(QPlainTextEdit::NoWrap);
    fWidgets.TabSheet4 = fWidgets.MemoRslt;

    fWidgets.PageControlView->addTab(fWidgets.TabSheet1, QStringLiteral("平面表示"));
    fWidgets.PageControlView->addTab(fWidgets.TabSheet2, QStringLiteral("フレーム表示 "));
    fWidgets.PageControlView->addTab(fWidgets.TabSheet4, QStringLiteral("テクスト表示"));
    connect(fWidgets.PageControlView, &QTabWidget::currentChanged, this, [this](int index) {
        kv::RunGuarded("PageControlViewChange", [this, index] { fPages->PageControlViewChange(index); });
    });
    return fWidgets.PageControlView;
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    // The frame view draws into its image before the box paints it.
    if (watched == fWidgets.TheViewFrame && event->type() == QEvent::Paint)
        kv::RunGuarded("TheViewFramePaint", [this] { fPages->TheViewFramePaint(); });
    if ((watched == fWidgets.PanelHorzFrame || watched == fWidgets.PanelVertFrame) &&
        event->type() == QEvent::Resize) {
        fWidgets.pbHorzFrame->SetSize(std::max(1, fWidgets.PanelHorzFrame->width()), kFrameRulerHeight);
        fWidgets.pbVertFrame->SetSize(kFrameRulerWidth, std::max(1, fWidgets.PanelVertFrame->height()));
        if (Plan().bReDraw && fPages->ViewContents() == 1 && ViewFrameDlg)
            kv::RunGuarded("FrameRulers", [] { ViewFrameDlg->DrawRulers(); });
    }
    return QMainWindow::eventFilter(watched, event);
}

TViewPages::TViewPages(TMainForm& form)
    : fForm(form), fWidgets(form.Widgets()), fState(form.State()), fSettings(form.Settings()) {}

void TViewPages::SelectViewPage(int page) {
    if (fWidgets.PageControlView->currentIndex() == page) return;
    const QSignalBlocker block(fWidgets.PageControlView);
    fWidgets.PageControlView->setCurrentIndex(page);
}

QStringList TViewPages::FrameList(std::array<uint8_t, kFrameCount>& index) const {
    return kv::ListFrames(JikuKaiName, kYAxisNameBase, std::clamp(JikuKaiNum[0], -1, kMaxAxis - 1),
                          std::clamp(JikuKaiNum[1], -1, kMaxAxis - 1), index);
}

// KV6's window has the same switch over other pages (mainwin/
// MainFormPages.cpp): KVW2 has three, no ultimate-strength page.
void TViewPages::PageControlViewChange(int index) {
    if (index == fViewContents) return;
    switch (index) {
    case 0:
        ShowPlanPage(1);
        break;
    case 1:
        ShowFramePage();
        break;
    case 2:
        ShowTextPage();
        break;
    default:
        break;
    }
}

void TViewPages::ShowPlanPage(int a) {
    fViewContents = 0;
    SelectViewPage(0);
    fForm.Modes().ChangeMode();
    fWidgets.CboTarget->clear();
    for (int k = 0; k <= std::clamp(JikuKaiNum[2], -1, kMaxFloor - 1); ++k)
        fWidgets.CboTarget->addItem(JikuKaiName[kFloorNameBase + k]);
    fWidgets.CboTarget->setCurrentIndex(nCurKai);
    fWidgets.LabelTarget->setText(QStringLiteral("階名"));
    SetHints(fWidgets.SBBefore, fWidgets.SBNext, QStringLiteral("前の階"), QStringLiteral("次の階"));
    EnableForView();
    fState.bAutoPopup = true;
    fForm.Plan().bReDraw = true;
    if (a > 0) {
        fForm.Drawing().UpdateScale();
        LoadFloor(nCurKai, 1);
        UpdateFloor();
        fForm.Drawing().ReDraw();
    }
    fForm.Modes().UpdateStatusBar();
    fForm.Modes().SetStat();
}

void TViewPages::ShowFramePage() {
    // 1. The plan's edits go to the floor file first; when they cannot, the
    // plan stays.
    if (fViewContents == 0) {
        if (const kv::TIOResult saved = kv::TIOResult::Of([this] { fForm.DocumentSide().SaveKai(-1); }); !saved) {
            kv::ShowIOError(saved, QStringLiteral("SaveKai"));
            SelectViewPage(0);
            return;
        }
    }
    // 2. and 3.
    if (!StoreysEntered()) {
        fForm.Messages().Clear();
        fForm.Messages().Add(kFrameHeading, -1);
        fForm.Messages().Add(kNoStoreys, 5);
        bRsltPre = false;
    } else if (!bRsltPre || nModPre > 0) {
        nMsg = 0;
        std::unique_ptr<TProgressShowDlg> own;
        TProgressShowDlg* dlg = ProgressShowDlg;
        if (!dlg) {
            own = std::make_unique<TProgressShowDlg>(&fForm);
            dlg = own.get();
        }
        dlg->show();
        fForm.ChangeCursor(false);
        const kv::TIOResult built = kv::TIOResult::Of([dlg] { dlg->BuildBegin(); });
        fForm.ChangeCursor(true);
        dlg->close();
        if (!built) {
            // Not built: the page must not list frames of an earlier build.
            kv::ShowIOError(built, QStringLiteral("BuildBegin"));
            bRsltPre = false;
        } else if (nMsg == 0) {
            bRsltPre = true;
        } else {
            fForm.Messages().Clear();
            fForm.Messages().Add(kFrameHeading, -1);
            for (int row = 1; row <= std::min(nMsg, kMsgCount - 1); ++row) {
                QString text;
                CheckMessageText(row, text);
                fForm.Messages().Add(text, 3);
            }
            bRsltPre = false;
        }
    }
    // 4.
    nModPre = 0;
    SetHints(fWidgets.SBBefore, fWidgets.SBNext, QStringLiteral("前のフレーム"),
             QStringLiteral("次のフレーム"));
    fViewContents = 1;
    SelectViewPage(1);
    EnableForView();
    fForm.Modes().ChangeMode();
    fWidgets.CboTarget->clear();
    // 5.
    std::array<uint8_t, kFrameCount> index{};
    const QStringList frames = FrameList(index);
    if (bRsltPre) {
        fWidgets.CboTarget->addItems(frames);
        fWidgets.CboTarget->setCurrentIndex(0);
        if (ViewFrameDlg) ViewFrameDlg->ViewFrameIndex = index;
    } else {
        fWidgets.CboTarget->addItem(QStringLiteral(" "));
    }
    fWidgets.CboTarget->setEnabled(bRsltPre);
    fWidgets.SBBefore->setEnabled(bRsltPre && fForm.Commands().HasBound(fWidgets.SBBefore));
    fWidgets.SBNext->setEnabled(bRsltPre && fForm.Commands().HasBound(fWidgets.SBNext));
    fWidgets.TheViewFrame->setVisible(bRsltPre);
    // 6.
    fWidgets.LabelTarget->setText(QStringLiteral("軸名"));
    fForm.Plan().bReDraw = false;
    fWidgets.TheViewFrame->Clear();
    if (TViewFrameDlg* v = ViewFrameDlg) {
        v->BeamColor = fSettings.BeamColor;
        v->FrameWallColor = fSettings.FrameWallColor;
        v->CurFrame = 0;
        v->MaxViewFrame = static_cast<int32_t>(frames.size()) - 1;
        for (QRadioButton* r : {v->RadRslt0, v->RadPre10, v->RadStr10, v->RadMat10})
            if (r) r->setChecked(true);
        const bool loads = bRsltPre && bRsltCalc && nModCalc == 0;
        const bool stress = loads && bRsltStr && nModStr == 0;
        const bool design = stress && bRsltMat && nModMat == 0;
        Enable(v->RadRslt1, loads);
        Enable(v->RadRslt2, stress);
        Enable(v->RadRslt3, design);
        v->RsltCont = 0;
        if (v->ChkDrawCurve) v->ChkDrawCurve->setChecked(fSettings.bDrawCurve);
        if (v->cboCurveScale) v->cboCurveScale->setCurrentIndex(fSettings.nCurveScale);
        v->SetStat();
        if (bRsltPre) {
            v->SetData();
            v->UpdateScaleFrame();
            fForm.Plan().bReDraw = true;
            v->ReDrawFrame();
        }
    }
    fForm.Plan().bReDraw = true;
}

void TViewPages::ShowTextPage() {
    if (fViewContents == 0) {
        if (const kv::TIOResult saved = kv::TIOResult::Of([this] { fForm.DocumentSide().SaveKai(-1); }); !saved) {
            kv::ShowIOError(saved, QStringLiteral("SaveKai"));
            SelectViewPage(0);
            return;
        }
    }
    bool shown = false;
    if (!bRsltCalc) {
        fForm.Messages().Clear();
        fForm.Messages().Add(kRunCalc, 0);
        shown = true;
    } else if (nModCalc > 0) {
        fForm.Messages().Clear();
        fForm.Messages().Add(kChangedRunCalc, 0);
        shown = true;
    }
    fWidgets.CboTarget->clear();
    fWidgets.MemoRslt->clear();
    fWidgets.StatusText->clear();
    fViewContents = 2;
    SelectViewPage(2);
    EnableForView();
    fForm.Modes().ChangeMode();
    if (TViewTextDlg* t = ViewTextDlg) {
        for (QRadioButton* r : {t->RadRslt1, t->RadRslt2, t->RadRslt3, t->RadRslt4}) Enable(r, !shown);
        if (t->RadRslt0) t->RadRslt0->setChecked(true);
        t->SetStat();
    }
}

void TViewPages::EnableForView() {
    const bool plan = fViewContents == 0;
    const bool notText = fViewContents != 2;
    // Menus of other units, where built.
    auto enableItem = [this](const char* name, bool on) {
        const QString n = QString::fromLatin1(name);
        if (QAction* a = fForm.findChild<QAction*>(n)) a->setEnabled(on);
        if (QMenu* m = fForm.findChild<QMenu*>(n)) m->menuAction()->setEnabled(on);
    };
    for (const char* name : {"NewBld1", "InpKai1", "InpAxis1", "InpMemb1", "ZoomScale1", "ToolBarCtr0", "ViewOpt1"})
        enableItem(name, plan);
    for (QToolButton* b : {fWidgets.SBZoomIn, fWidgets.SBZoomOut, fWidgets.SBNewBld, fWidgets.SBAddKai})
        b->setEnabled(plan && fForm.Commands().HasBound(b));
    fWidgets.PanelMode->setVisible(plan && fWidgets.ToolBarCtr3->isChecked());
    fWidgets.LabelTarget->setEnabled(notText);
    fWidgets.CboTarget->setEnabled(notText);
    for (QToolButton* b : {fWidgets.SBBefore, fWidgets.SBNext})
        b->setEnabled(notText && fForm.Commands().HasBound(b));
    for (const char* name : {"ZoomIn1", "ZoomOut1", "ReDraw1"}) enableItem(name, notText);
}

void TViewPages::TheViewFramePaint() {
    if (fForm.Plan().bReDraw && fViewContents == 1 && ViewFrameDlg) ViewFrameDlg->ReDrawFrame();
}

} // namespace kvw2
