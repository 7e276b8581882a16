#pragma once
// The parts of KVW2's main window that the command units, the mode panels,
// the tool window and the tests reach: the display settings kept in the
// registry, the state of the pages, the controls the layout builds and the
// hooks a caller may set.  The window owns one of each and hands them out
// (TMainForm::Settings(), State(), Widgets(), Hooks()).
#include "walltype/core/ZelEditW0.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

class QAction;
class QComboBox;
class QDialog;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QScrollArea;
class QSplitter;
class QStatusBar;
class QTabWidget;
class QTextBrowser;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QUrl;
class QWidget;

namespace kv {
class TPaintBox;
class TPrintTarget;
} // namespace kv

namespace kvw2 {

class TCalcOptDlg;
class TCalcStages;
class TModeMatDlg;
class TModeMembDlg;
class TModeNodeDlg;
class TModeRsltDlg;
class TToolDlg;

// The display settings, read from the registry at start and written there
// at the end (LoadSettings, SaveSettings), with the plan colours derived
// from them.
struct TFormSettings {
    QString HelpFileName;
    int MessageHeight = 50;
    int MessageWidth = 400;
    int FullScreen = 0;
    // Where the floating mode boxes go and whether they dock: set only by
    // the dock sites (DockSite.h), also from the registry's values.
    int ModeDlgTop = 0, ModeDlgLeft = 0;
    bool bDocking1 = false;

    // Frame page settings handed to the frame result view: the moment
    // lines' switch and scale, set only by TMainForm::KeepCurveSettings
    // (from the registry and from the frame page's form).
    bool bDrawCurve = false;
    int nCurveScale = 0;
    int32_t BeamColor = 0x00000000;      // $00BBGGRR
    int32_t FrameWallColor = 0x00C0C0C0; // $00BBGGRR
    // The other plan colours ($00BBGGRR), from ColorID by ApplyColors.
    int32_t WallColor = 0, SubBeamColor = 0, SlabColor = 0, SelectColor = 0, NodeColor = 0;

    // The options dialog's five (ColorID, CustomColor, FontID, AxisLine,
    // ViewMarginX) are set only by TMainForm::TakeViewOptions, also with the
    // registry's values; ApplyViewFont takes a FontID outside 0..3 as 1.
    std::array<int16_t, 6> ColorID{9, 12, 2, 18, 18, 14}; // palette index per colour slot
    int32_t CustomColor = 0;
    int32_t FontID = 0;                     // plan font step 0..3
    int32_t nViewFont1 = 0, nViewFont2 = 0; // the kept font steps of the plan
    int32_t AxisLine = 0;
    int32_t ViewMarginX = 50, ViewMarginY = 50;
    std::array<bool, 2> bShowSubMark{true, true};
    bool bShowSubWall = true;
    int32_t nDispScale = 1;
};

// The state of the window's pages: the start-up flags and what the
// commands keep between runs.  The edit mode and its sub-modes are the edit
// modes' (EditModes.h), the page shown the view pages' (ViewPages.h), the
// show counters of the boxes and the tool window's switch the dock sites'
// (DockSite.h), the plan's origin and font size the plan drawing's
// (PlanDrawing.h).
struct TFormState {
    bool bFromFile = false;
    bool bInitialized = false;
    bool bSplash = true;
    // The bar choices of the beam list editor kept between runs; only the
    // list commands (ListCommands.cpp) change them.
    std::array<int16_t, 4> DefBeamList{0, 1, 0, 2};
    // The list overview showed before a modal list editor (HoldOverView,
    // CommandUnits.h).
    bool bOverViewShowing = false;
    // The grid points a parallel move applies to, on every floor (the node
    // commands, CommandUnits.h).
    std::array<std::array<bool, kMaxAxis>, kMaxAxis> NodeMoveMark{};
    QString ReportPrinter; // the printer last chosen for the report
};

// The controls the window's layout builds: menus and their items, the bars
// and their buttons, the view pages, the message panel, the status bar, the
// mode boxes, the tool window and the calculation options dialog.
struct TFormWidgets {
    // The menus and items of the menu tables are asked of the commands by
    // their names (kv::TCommands::Menu, Action).  The plan's pop-up menu:
    QMenu* PopupMenu1 = nullptr;
    QComboBox* CboCalcOpt = nullptr; // "準備計算のみ", "応力計算まで", "断面計算まで"
    // The top band of bars is the window's top tool bar area.
    QToolBar* PanelBar = nullptr;  // the standard bar
    QToolBar* PanelTool = nullptr; // the extended bar
    QToolBar* PanelMode = nullptr; // the operation-mode manager
    QWidget* PanelTool1 = nullptr; // the box of the extended bar
    QLabel* LabelTarget = nullptr;
    QComboBox* CboTarget = nullptr; // the floors, or the frames on the frame page
    QToolButton *SBBefore = nullptr, *SBNext = nullptr;
    QToolButton *SBOpen = nullptr, *SBSave = nullptr, *SBPrint = nullptr, *SBPreView = nullptr,
                *SBPrnStyle = nullptr, *SBNewBld = nullptr, *SBAddKai = nullptr, *SBReCalc = nullptr,
                *SBCalc = nullptr, *SBZoomIn = nullptr, *SBZoomOut = nullptr, *SBMatView = nullptr,
                *SBTools = nullptr, *SBToolData = nullptr;
    std::array<QToolButton*, 5> BtnMode{}; // BtnMode1..BtnMode5
    QComboBox* CboViewMode = nullptr;
    QMenu* ToolBarCtr0 = nullptr; // the bars shown, also the top band's pop-up menu
    QAction *ToolBarCtr1 = nullptr, *ToolBatCtr2 = nullptr, *ToolBarCtr3 = nullptr;
    // The view pages.
    QTabWidget* PageControlView = nullptr;
    QWidget* TabSheet1 = nullptr;      // "平面表示"
    QWidget* TabSheet2 = nullptr;      // "フレーム表示 "
    QWidget* TabSheet4 = nullptr;      // "テクスト表示"
    QScrollArea* ScrollBox1 = nullptr; // the plan
    kv::TPaintBox* TheView = nullptr;
    QWidget* Panel1 = nullptr; // the top ruler's panel
    QWidget* Panel2 = nullptr; // the side ruler's panel
    kv::TPaintBox *pbHorz = nullptr, *pbVert = nullptr;
    // The dock site of the mode tool boxes, left of the views.
    QWidget* PageControl1 = nullptr;
    // Between the views and the message panel.
    QSplitter* Splitter1 = nullptr;
    QSplitter* SplitterMsg = nullptr;  // the message list | the topic pane
    QScrollArea* ScrollBox2 = nullptr; // the frames
    kv::TPaintBox* TheViewFrame = nullptr;
    // The frame page's rulers: axis names above, floor names at the side,
    // and their panels.
    kv::TPaintBox *pbHorzFrame = nullptr, *pbVertFrame = nullptr;
    QWidget *PanelHorzFrame = nullptr, *PanelVertFrame = nullptr;
    QPlainTextEdit* MemoRslt = nullptr;
    // The message list and the help topic beside it.
    QWidget* PanelBottom = nullptr; // the message list and the topic
    QTreeWidget* LvMessage = nullptr;
    QWidget* PanelWeb = nullptr;
    QLabel* LabelGuide = nullptr;
    QTextBrowser* wbMessage = nullptr;
    QMenu* PopupMenu2 = nullptr; // the message list's pop-up
    QStatusBar* StatusBar1 = nullptr;
    QLabel* StatusPanel0 = nullptr; // the progress bar
    QLabel* StatusText = nullptr;
    QPlainTextEdit* DebugWindow = nullptr; // only in debug mode

    // The mode tool boxes, the tool window (DockSite.cpp) and "計算の制御",
    // made with the menu.
    TModeMembDlg* ModeMembDlg = nullptr;
    TModeNodeDlg* ModeNodeDlg = nullptr;
    TModeRsltDlg* ModeRsltDlg = nullptr;
    TModeMatDlg* ModeMatDlg = nullptr;
    TToolDlg* ToolDlg = nullptr;
    TCalcOptDlg* CalcOptDlg = nullptr;
};

// What a caller (the program or a test) may set in place of the desktop's
// own behaviour.
struct TFormHooks {
    // The paper the message list's "印刷" prints on, as many pages as the
    // lines need (nullptr: cancelled); unset, the print dialog.
    std::function<kv::TPrintTarget*()> MessagePrintTarget;
    // Opens the help file for "トピックの検索(&H)..." (CommandUnits.h; unset:
    // the desktop's viewer).
    std::function<void(const QUrl& url)> OpenHelpUrl;
    // Shows the wizard and the floor, archive and version dialogs modally
    // (unset: exec); for tests.
    std::function<int(QDialog& dialog)> ExecDialog;
    // The stages of a run after the wall information (unset: those not
    // built yet do nothing).
    TCalcStages* CalcStages = nullptr;
};

} // namespace kvw2
