#pragma once
// KV6's main window apart from its code: its settings (the start-up flags,
// the registry settings, the run's hold on the commands and what a person
// would answer), and the widgets its layout builds.  The window owns one of
// each and hands them to its parts.  What the window shows has owners of its
// own: the editing mode and its sub-modes TEditModes, the page TViewPages,
// the mode panels' marks and the tool window TDockSite, the sections new
// members receive and the plan's pop-up rule TPlanEditing, the floor
// framing dialog's tool position TMemberInput, whether a document is being
// written TFormDocuments.
#include "platform/Canvas.h"
#include "platform/PaintBox.h"

#include <QColor>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

class QComboBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QScrollArea;
class QSplitter;
class QTabWidget;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QWidget;

namespace kv6 {

struct TFormState {
    // -- start-up ------------------------------------------------------
    bool bInitialized = false;
    bool bFromFile = false;
    bool bSplash = true;
    // The document named on the command line (empty: none).
    QString CommandLineFile;
    QString HelpFileName;
    QString strPakzo;
    // -- the run --------------------------------------------------------
    // True while the stages of a run are going: the window takes no command.
    bool bCalcRunning = false;
    // -- registry settings ---------------------------------------------
    int32_t MessageHeight = 120;
    int32_t MessageWidth = 560;
    int32_t FullScreen = 0;
    // (the font, grid line, margins and plan colours are the drawing's)
    // The plan's palette indices and the custom colour, set only by
    // TMainForm::TakeViewOptions.
    std::array<int16_t, 6> ColorID{9, 12, 2, 18, 18, 14};
    int32_t CustomColor = 0;
    int16_t nMouseStat = 0;
    // Colours the plan's drawing does not hold: the marks and the frame page's walls.
    QColor MarkColor{220, 20, 60};
    QColor FrameWallColor;
    // -- what a person would answer ------------------------------------
    // Shows a floor dialog modally and returns its modal result; unset means
    // exec().  Tests set it to fill the dialog instead of a person.
    std::function<int(QWidget& dialog)> ExecFloorDialog;
    // Prints the message list; unset means the printer chosen in the print
    // dialog.  Tests hand a recording canvas in.
    std::function<kv::TCanvas*()> BeginMessagePrint;
    std::function<void()> EndMessagePrint;
};

struct TFormWidgets {
    QToolBar* PanelBar = nullptr;  // standard tool bar
    QToolBar* PanelTool = nullptr; // floor box and mode tools
    QComboBox* CboTarget = nullptr;
    QLabel* LabelTarget = nullptr;
    QComboBox* CboViewMode = nullptr;
    QComboBox* CboCalcOpt = nullptr;
    QToolButton* SBBefore = nullptr;
    QToolButton* SBNext = nullptr;
    // The run buttons of the standard tool bar.
    QToolButton* SBCalc = nullptr;
    QToolButton* SBReCalc = nullptr;
    // The mode tool bar: the mode buttons BtnMode0..BtnMode5 and CboViewMode.
    QToolBar* PanelMode = nullptr;
    std::array<QToolButton*, 6> BtnMode{};
    QSplitter* SplitterMain = nullptr; // views above, messages below
    QWidget* PageControl1 = nullptr;   // dock site of the mode panel
    QTabWidget* PageControlView = nullptr;
    QWidget* TabSheet1 = nullptr;    // the plan page
    QWidget* Panel1 = nullptr;       // carries pbHorz
    QWidget* Panel2 = nullptr;       // carries pbVert
    kv::TPaintBox* pbHorz = nullptr; // X axis names
    kv::TPaintBox* pbVert = nullptr; // Y axis names
    QScrollArea* ScrollBox1 = nullptr;
    QScrollArea* ScrollBox2 = nullptr;
    QScrollArea* ScrollBox3 = nullptr;
    kv::TPaintBox* TheView = nullptr;
    kv::TPaintBox* TheViewFrame = nullptr;
    QWidget* PanelHorzFrame = nullptr;    // carries pbHorzFrame
    QWidget* PanelVertFrame = nullptr;    // carries pbVertFrame
    kv::TPaintBox* pbHorzFrame = nullptr; // axis names of the frame
    kv::TPaintBox* pbVertFrame = nullptr; // floor names of the frame
    kv::TPaintBox* TheViewEx = nullptr;
    QWidget* PanelHorzEx = nullptr;    // carries pbHorzEx
    QWidget* PanelVertEx = nullptr;    // carries pbVertEx
    kv::TPaintBox* pbHorzEx = nullptr; // axis names of the ultimate frame
    kv::TPaintBox* pbVertEx = nullptr; // floor names of the ultimate frame
    QPlainTextEdit* MemoRslt = nullptr;
    QWidget* PanelBottom = nullptr;
    QSplitter* SplitterBottom = nullptr;
    QTreeWidget* LvMessage = nullptr;
    QWidget* PanelWeb = nullptr;
    QLabel* StatusPanel0 = nullptr; // progress bar
    QLabel* StatusPanel1 = nullptr; // mode text
    // The plan's context menu and the message list's (their items are the
    // commands').
    QMenu* PopupMenu1 = nullptr;
    QMenu* PopupMenu2 = nullptr;
};

} // namespace kv6
