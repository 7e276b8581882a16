// The tool bars of KV6's window: the standard bar, the tail of the extended
// bar after its floor box, and the mode bar with its mode buttons and mode
// box; where each bar may dock follows the dock site's rules (DockSite.cpp
// holds the docking itself).
#include "common/CommandGuard.h"
#include "common/gui/DockGrip.h"
#include "mainwin/EditModes.h"
#include "mainwin/MainForm.h"
#include "mainwin/DockSite.h"
#include "mainwin/ModeMat.h"
#include "mainwin/ModeMemb.h"
#include "mainwin/ModeNode.h"
#include "mainwin/ModeRslt.h"
#include "mainwin/ToolDlg.h"
#include "model/Globals.h"
#include "model/TableItems.h"
#include "platform/ScreenFit.h"
#include "results/ViewFrame.h"
#include "results/ViewText.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolButton>

namespace kv6 {

namespace {

// A speed button: its object name, its hint and the menu command it runs
// (nullptr: another unit connects it).
struct TSpeedButton {
    const char* Name;
    const char* Hint;
    const char* Command;
};

// The standard bar, in groups; the calculation-level box follows SBCalc.
constexpr TSpeedButton kPanelBarButtons[] = {
    {"SBOpen", "開く", "Open1"},
    {"SBSave", "保存", "Save1"},
    {"SBPrint", "印刷", "Print1"},
    {nullptr, nullptr, nullptr},
    {"SBPreView", "印刷プレビュー", "Preview1"},
    {"SBPrnStyle", "印刷書式と項目の設定", "PrintStyle1"},
    {nullptr, nullptr, nullptr},
    {"SBNewZel", "建物の新規作成", "NewZel1"},
    {"SBAddKai", "階の追加", nullptr}, // the floor unit connects it
    {nullptr, nullptr, nullptr},
    {"SBReCalc", "最初から計算", "ReCalc1"},
    {"SBCalc", "計算実行", "Calc1"},
    {nullptr, nullptr, nullptr},
    {"SBZoomIn", "拡大表示", "ZoomIn1"},
    {"SBZoomOut", "縮小表示", "ZoomOut1"},
};

// The tail of the extended bar, after the floor box and its buttons.
constexpr TSpeedButton kPanelToolButtons[] = {
    {"SBViewer", "伏図・軸組図の表示", "Viewer1"},   {"SBMatView", "断面計算詳細", "MatView1"},
    {"SBWind", "風荷重時の計算結果", "Wind1"},       {"SBTools", "二次部材の設計", "Tools1"},
    {"SBToolData", "二次部材のデータ", "ToolData1"},
};

constexpr const char* kModeCaptions[] = {"柱の編集",   "大梁の編集", "床組の編集",
                                         "節点の編集", "結果の表示", "断面計算出力指定"};

} // namespace

namespace {

// Double clicks on the empty part of the tool bars show the debug window
// (in the debug mode only).
class TBarDblClick : public QObject {
public:
    explicit TBarDblClick(QObject* parent) : QObject(parent) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonDblClick)
            kv::RunGuarded("ControlBar1DblClick", [] { ShowDebugWindow(); });
        return QObject::eventFilter(watched, event);
    }
};

QToolButton* AddSpeedButton(TMainForm& form, QToolBar* bar, const TSpeedButton& b) {
    auto* button = new QToolButton(bar);
    button->setObjectName(QString::fromLatin1(b.Name));
    button->setText(QString::fromUtf8(b.Hint));
    button->setToolTip(QString::fromUtf8(b.Hint));
    bar->addWidget(button);
    if (b.Command) {
        const char* command = b.Command;
        QObject::connect(button, &QToolButton::clicked, &form,
                         [&form, command] { form.Commands().Run(command); });
    }
    return button;
}

void DockableBar(QToolBar* bar, TMainForm& form) {
    bar->setMovable(true);
    bar->setFloatable(true);
    // Where a bar may go follows the dock rules: only the control bar on top.
    Qt::ToolBarAreas areas;
    if (form.DockSite().ControlBar1GetSiteInfo(bar)) areas |= Qt::TopToolBarArea;
    if (form.DockSite().Takes(bar)) areas |= Qt::LeftToolBarArea;
    bar->setAllowedAreas(areas);
}

} // namespace

void TMainForm::BuildToolBars() {
    // The standard bar.
    for (const TSpeedButton& b : kPanelBarButtons) {
        if (!b.Name) {
            fWidgets.PanelBar->addSeparator();
            continue;
        }
        QToolButton* button = AddSpeedButton(*this, fWidgets.PanelBar, b);
        if (qstrcmp(b.Name, "SBReCalc") == 0) fWidgets.SBReCalc = button;
        if (qstrcmp(b.Name, "SBCalc") == 0) {
            fWidgets.SBCalc = button;
            fWidgets.CboCalcOpt = new QComboBox(fWidgets.PanelBar);
            fWidgets.CboCalcOpt->setObjectName("CboCalcOpt");
            fWidgets.PanelBar->addWidget(fWidgets.CboCalcOpt);
        }
    }
    // The extended bar: the floor box is already on it.
    fWidgets.PanelTool->addSeparator();
    for (const TSpeedButton& b : kPanelToolButtons) AddSpeedButton(*this, fWidgets.PanelTool, b);

    // The mode bar: one group of mode buttons and the mode box, on a row of
    // its own as well.
    addToolBarBreak();
    fWidgets.PanelMode = addToolBar(QStringLiteral("操作モードマネージャ"));
    fWidgets.PanelMode->setObjectName("PanelMode");
    auto* group = new QButtonGroup(fWidgets.PanelMode);
    group->setExclusive(true);
    for (int k = 0; k < 6; ++k) {
        auto* button = new QToolButton(fWidgets.PanelMode);
        button->setObjectName(QStringLiteral("BtnMode%1").arg(k));
        button->setText(QString::fromUtf8(kModeCaptions[k]));
        button->setToolTip(QString::fromUtf8(kModeCaptions[k]));
        button->setCheckable(true);
        group->addButton(button, k);
        fWidgets.PanelMode->addWidget(button);
        fWidgets.BtnMode[k] = button;
        connect(button, &QToolButton::clicked, this,
                kv::Guarded("BtnModeClick", [this, k] { fModes->SelectViewMode(k); }));
    }
    fWidgets.BtnMode[0]->setChecked(true);
    fWidgets.CboViewMode = new QComboBox(fWidgets.PanelMode);
    fWidgets.CboViewMode->setObjectName("CboViewMode");
    for (const char* mode :
         {"柱の編集", "大梁の編集", "床組の編集", "節点の編集", "結果の表示", "断面計算指定"})
        fWidgets.CboViewMode->addItem(QString::fromUtf8(mode));
    fWidgets.PanelMode->addWidget(fWidgets.CboViewMode);

    auto* dblClick = new TBarDblClick(this);
    for (QToolBar* bar : {fWidgets.PanelBar, fWidgets.PanelTool, fWidgets.PanelMode}) {
        DockableBar(bar, *this);
        bar->installEventFilter(dblClick);
    }
}

} // namespace kv6
