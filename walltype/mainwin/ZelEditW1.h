#pragma once
// KVW2's main window: its start-up (FormCreate), the reset of the model for
// a new building, the first paint (which opens a document named on the
// command line), and the close question and close.  The window is KVW2's
// own class; it shares its design, not its code, with KV6's main window.
//
// The members marked "filled by ..." are the seams of the units that build
// the settings, the data file, the document commands and the plan view;
// until those exist they do nothing.
#include "common/gui/Axes.h"
#include "common/gui/Commands.h"
#include "common/gui/Documents.h"
#include "common/gui/Floors.h"
#include "common/gui/Messages.h"
#include "common/gui/PlanView.h"
#include "platform/WorkFolder.h"
#include "walltype/core/ZelEditW0.h"

#include <QMainWindow>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QAbstractButton;
class QAction;
class QComboBox;
class QDialog;
class QFrame;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QScrollArea;
class QSplitter;
class QTabWidget;
class QStatusBar;
class QTextBrowser;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QUrl;
class QWidget;

namespace kvw2 {
class TCalcOptDlg;
class TCalcStages;
} // namespace kvw2

namespace kv {
struct TToolKind;
class TCanvas;
class TPaintBox;
class TPrintTarget;
} // namespace kv

namespace kvw2 {

class TModeMatDlg;
class TModeMembDlg;
class TModeNodeDlg;
class TModeRsltDlg;
class TToolDlg;
class TFormDocuments;

// folder with a trailing "/".
QString WithSlash(const QString& folder);

class TMainForm : public QMainWindow {
public:
    // FormCreate.  arguments: the command line after the program name; the
    // first one, when given, is the document to open at the first paint.
    explicit TMainForm(QStringList arguments, QWidget* parent = nullptr);
    ~TMainForm() override;

    // False when the start-up failed (no work folder); the user has been
    // told and the program ends.
    bool Started() const { return fStarted; }

    // Empties the model for a new building (nKeep as ResetModelTables) and
    // sets the window to it: caption, floor selector, view mode, selection.
    void ResetModel(int nKeep);
    // Raises nMaxBeam to nBeam and sizes the beam tables (rows kept).
    void GrowBeamCapacity(int nBeam);
    // Selects the calculation level's item of CboCalcOpt from nCalcOpt:
    // 0 -> 0, 1 or 2 -> 1, 3 -> 2, other values none.
    void ShowCalcLevel();
    // "終了(&X)": the save question when the document changed, the
    // settings, then the window closes without asking again.
    void Exit1Click();

    // The caption: the document name, " - " and strAppTitle.
    void SetCaption();

    // The documents service: the document of the run (its name and path)
    // and its commands.
    kv::TDocuments& Documents();
    TFormDocuments& DocumentSide() { return *fDocuments; }
    bool bFromFile = false;
    bool bInitialized = false;
    bool bSplash = true;
    QString HelpFileName;
    int MessageHeight = 50;
    int MessageWidth = 400;
    int FullScreen = 0;
    // The show counters of the mode boxes and the pages' option windows.
    int16_t ShowMemb = 0, ShowNode = 0, ShowMat = 0, ShowFrame = 0, ShowEx = 0;
    int NodeView = 0, RsltView = 0, MatView = 0;
    std::array<int16_t, 4> DefBeamList{};
    int ModeDlgTop = 0, ModeDlgLeft = 0;
    bool bDocking1 = false;
    // Plan state the reset clears.
    int ViewMode = 0, ViewContents = 0;
    // A beam being drawn with the mouse and the last end of its rubber line
    // (pixels); a rubber band being drawn.
    bool BeamSwitch = false;
    QPoint BeamOld;
    bool DragRectSwitch = false;

    // Frame page settings handed to the frame result view.
    bool bDrawCurve = false;
    int nCurveScale = 0;
    int32_t BeamColor = 0x00000000;      // $00BBGGRR
    int32_t FrameWallColor = 0x00C0C0C0; // $00BBGGRR
    // The other plan colours ($00BBGGRR), from ColorID by ApplyColors.
    int32_t WallColor = 0, SubBeamColor = 0, SlabColor = 0, SelectColor = 0, NodeColor = 0;

    // Display settings (kept in the registry).
    std::array<int16_t, 6> ColorID{9, 12, 2, 18, 18, 14}; // palette index per colour slot
    int32_t CustomColor = 0;
    int32_t FontID = 0; // plan font step 0..3
    int32_t AxisLine = 0;
    // Set by UpdateScale: the pixel of the model origin and the size of "0"
    // in the plan's font (the scale of the zoom step is the plan view's).
    int ViewOriginX = 0, ViewOriginY = 0;
    int CharH = 11, CharW = 5;
    bool bShowTool = false; // the tool window is wanted
    int32_t ViewMarginX = 50, ViewMarginY = 50;
    std::array<bool, 2> bShowSubMark{true, true};
    bool bShowSubWall = true;
    int32_t nDispScale = 1;
    int32_t SubToolPos = 0;
    bool bAutoPopup = true;              // the plan's pop-up menu pops up on a right click

    // Controls.
    QMenu* File1 = nullptr;
    // MenuRecent1..MenuRecent5 (their command is the document commands').
    std::array<QAction*, 5> MenuRecent{};
    QAction* MenuRecentEnd = nullptr;
    QAction* Exit1 = nullptr;
    // The edit menus (their items' commands belong to the editing units).
    QMenu *InpKai1 = nullptr, *InpAxis1 = nullptr, *InpMemb1 = nullptr;
    QAction *InpData1 = nullptr, *DelMemb1 = nullptr, *SelEnd1 = nullptr, *SelAllMemb1 = nullptr,
            *PlaceBeam1 = nullptr;
    // The view menu.
    QMenu* Show1 = nullptr;
    QAction *ZoomIn1 = nullptr, *ZoomOut1 = nullptr, *ReDraw1 = nullptr, *ToolWin1 = nullptr,
            *ViewOpt1 = nullptr, *Docking1 = nullptr;
    QMenu* ZoomScale1 = nullptr;       // "表示倍率(&S)"
    std::array<QAction*, 8> Scale{};   // Scale0..Scale7
    // The plan's pop-up menu.
    QMenu* PopupMenu1 = nullptr;
    std::array<QAction*, 5> SelMode{}; // SelMode1..SelMode5
    QAction *InpData2 = nullptr, *DelMemb2 = nullptr, *SelEnd2 = nullptr, *SelAllMemb2 = nullptr;
    QComboBox* CboCalcOpt = nullptr; // "準備計算のみ", "応力計算まで", "断面計算まで"
    // The top band and its three bars.
    // The top band of bars is the window's top tool bar area.
    QToolBar* PanelBar = nullptr;  // the standard bar
    QToolBar* PanelTool = nullptr; // the extended bar
    QToolBar* PanelMode = nullptr; // the operation-mode manager
    QLabel* LabelTarget = nullptr;
    QComboBox* CboTarget = nullptr; // the floors, or the frames on the frame page
    QToolButton *SBBefore = nullptr, *SBNext = nullptr;
    QToolButton *SBOpen = nullptr, *SBSave = nullptr, *SBPrint = nullptr, *SBPreView = nullptr,
                *SBPrnStyle = nullptr, *SBNewBld = nullptr, *SBAddKai = nullptr, *SBReCalc = nullptr,
                *SBCalc = nullptr, *SBZoomIn = nullptr, *SBZoomOut = nullptr, *SBMatView = nullptr,
                *SBTools = nullptr, *SBToolData = nullptr;
    std::array<QToolButton*, 5> BtnMode{}; // BtnMode1..BtnMode5
    QComboBox* CboViewMode = nullptr;
    QAction *ToolBarCtr1 = nullptr, *ToolBatCtr2 = nullptr;
    // The view pages.
    QTabWidget* PageControlView = nullptr;
    QScrollArea* ScrollBox1 = nullptr; // the plan
    kv::TPaintBox* TheView = nullptr;
    QWidget* Panel1 = nullptr; // the top ruler's panel
    kv::TPaintBox *pbHorz = nullptr, *pbVert = nullptr;
    // The dock site of the mode tool boxes, left of the views.
    QWidget* PageControl1 = nullptr;
    // Between the views and the message panel.
    QSplitter* Splitter1 = nullptr;
    QSplitter* SplitterMsg = nullptr; // the message list | the topic pane
    kv::TPaintBox* TheViewFrame = nullptr;
    // The frame page's rulers: axis names above, floor names at the side.
    kv::TPaintBox *pbHorzFrame = nullptr, *pbVertFrame = nullptr;
    QPlainTextEdit* MemoRslt = nullptr;
    // The message list and the help topic beside it.
    QTreeWidget* LvMessage = nullptr;
    QWidget* PanelWeb = nullptr;
    QLabel* LabelGuide = nullptr;
    QTextBrowser* wbMessage = nullptr;
    QAction *MsgPrint1 = nullptr, *MsgClear1 = nullptr, *MsgView1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* StatusPanel0 = nullptr; // the progress bar
    QLabel* StatusText = nullptr;
    QPlainTextEdit* DebugWindow = nullptr; // only in debug mode

    // The message list and the status bar's progress bar.  Add puts a line
    // " " + msg with image nIndex (-1 none, 0 a calculation is needed, 3 a
    // check message, 5 a damaged mark); Clear empties the list and hides the
    // topic panel.  The progress bar is kv::DrawProgressBlocks' (messages
    // are processed after each Show).  The run and the document code reach
    // them here.
    kv::TMessages& Messages() { return fMessages; }
    // The plan view's zoom, selection, display items and redraw gate; its
    // hooks draw on this window's plan.
    kv::TPlanViewOf<9>& Plan() { return fPlan; }
    const kv::TPlanViewOf<9>& Plan() const { return fPlan; }
    kv::TStatusProgress& Progress() { return fProgress; }
    // The paper the message list's "印刷" prints on, as many pages as the
    // lines need (nullptr: cancelled); unset, the print dialog.
    std::function<kv::TPrintTarget*()> MessagePrintTarget;

    // The view pages.
    void PageControlViewChange(int index);
    // The plan; a > 0 also reloads and redraws the current floor.
    void ShowPlanPage(int a);
    // The frames: built when stale, listed in CboTarget, or the reasons why
    // not in the message list.
    void ShowFramePage();
    void ShowTextPage();
    void EnableForView();
    // Puts the page control on page without calling its change handler.
    void SelectViewPage(int page);
    void TheViewFramePaint();

    // The settings in the registry (read once at start, written at the end).
    void LoadSettings();
    void SaveSettings();
    // The recent-file items of the File menu from OldFiles.
    void BuildRecentMenu();
    // The seven plan colours from ColorID.
    void ApplyColors();
    // FontID outside 0..3 is taken as 1; the plan's font is FontID + 8 points.
    void ApplyViewFont();
    // Reads the document at path (data file routine); true when the building
    // was read.  A damaged document leaves an untitled empty building.
    bool ReadDataFile(const QString& path);
    // Derives the current floor's line marks, beam count and spans.
    void UpdateFloor();
    // Writes a floor file back.  -1: the current floor, only when nModGeom
    // > 0, after UpdateFloor when nModMemb > 0; an explicit floor always.
    // The file is replaced only when complete; raises EInOutError.
    void SaveKai(int nKai);
    // The plan (MainFormPlan.cpp): its scale and origin from the axes, the
    // zoom step and the moved points; the clearing of the page shown; the
    // whole plan; one grid point, beam or span (flg 0 normal, -1 erase,
    // -2 selected).
    void UpdateScale();
    void TheClear();
    void ReDraw();
    void DrawNode(int xn, int yn, int flg);
    void DrawBeam(int xn, int yn, int xy, int flg);
    void DrawSubFrame(int n, int flg);
    // "再描画(&R)".
    void ReDraw1Click();
    // The label of a slab mark entry (flag 0 with the direction suffix) and
    // its width in pixels.
    void SlabMarkText(const QString& entry, int flag, int& width, QString& text);
    // The floor framing of the spans (PlanFraming.cpp; its editor is a
    // command unit): one slab panel (fill: the panels are coloured one by
    // one) and one sub-beam of a pattern whose working form holds plan
    // pixels.
    void DrawSlabPanel(const kv::SubFrameWork& work, kv::SubFrame& slot, bool fill, int panel);
    void DrawSubBeamLine(const kv::SubFrameWork& work, const kv::SubFrame& slot, int beam);
    // Tests draw the plan and its rulers on canvases of their own (nullptr:
    // the paint boxes').
    void SetViewCanvas(kv::TCanvas* canvas) { fViewCanvas = canvas; }
    void SetRulerCanvases(kv::TCanvas* horz, kv::TCanvas* vert) { fRulerCanvas = {horz, vert}; }
    kv::TCanvas& ViewCanvas();

    // The edit modes (MainFormModes.cpp).
    void SetStat();
    void UpdateStatusBar();
    void ChangeMode();
    // ChangeMode's last step: the tool window shown on the plan in modes 0
    // to 3 (page of the mode; none in mode 3), hidden elsewhere.
    void PlaceToolWindow();
    // SelMode1Click..SelMode5Click: n 1..5.
    void SelModeClick(int n);
    void CboViewModeClick();
    void ZoomIn1Click();
    void ZoomOut1Click();
    void Splitter1Moved();
    // Ends the selection: bAll every kind, else the kinds with a count.
    void SelectEnd(bool bAll, int nFlag);
    void ViewOpt1Click();
    // Refills the member tool box's beam marks (any mode but 0).
    void UpdateBeamMarkList(int mode);
    // The first item equal to the trimmed text; 0 when none is.
    static int FindComboItem(const QComboBox* combo, const QString& text);
    // The list overview showed before a modal list editor (HoldOverView,
    // CommandUnits.h).
    bool bOverViewShowing = false;

    // Mouse editing of the plan (MainFormMouse.cpp).
    void TheViewMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void TheViewMouseMove(Qt::KeyboardModifiers Shift, int X, int Y);
    void TheViewMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    // A press on the scroll box outside the plan allows the pop-up again.
    void ScrollBox1MouseDown();
    // Esc, Page Up, Page Down and Delete; true when the key was used.
    bool FormKeyDown(int Key);
    // The hit tests: a grid point, a beam, a span (-1 none).
    bool HitNode(int X, int Y, int& hx, int& hy) const;
    bool HitBeam(int X, int Y, int& hx, int& hy, int& hxy) const;
    int HitSpan(int X, int Y) const;

    // The tool window and the docking of the tool boxes (Docking.cpp).
    TToolDlg* ToolDlg = nullptr;
    void ToolWin1Click();
    void Docking1Click();
    // Which bars the top band and which boxes the left site admit.
    bool ControlBar1GetSiteInfo(const QWidget* DockClient) const;
    bool PageControl1GetSiteInfo(const QWidget* DockClient) const;
    void PageControl1DockDrop(QWidget* Source);
    void PageControl1UnDock(QWidget* Client);
    // Floats the box docked in PageControl1 at pos (screen).
    void FloatDockedBox(QWidget* Client, QPoint pos);
    // A floating box dragged back onto the left site docks there.
    void DockFloatingBox(QWidget* box);
    void AllowDockReturn(QWidget* box);
    // The show counter of a box of the left site (nullptr for another).
    int16_t* DockedMark(const QWidget* box);
    void ControlBar1DblClick();
    void ShowDebugWindow();

    // Commands by their menu item's name ("InpData1", "GlobalData1", ...):
    // the units that own them register them; an item, button or label
    // whose command is not registered stays disabled.
    kv::TCommands& Commands() { return fCommands; }

    TModeMembDlg* ModeMembDlg = nullptr;
    TModeNodeDlg* ModeNodeDlg = nullptr;
    TModeRsltDlg* ModeRsltDlg = nullptr;
    TModeMatDlg* ModeMatDlg = nullptr;
    void ChangeCursor(bool normal);
    // The document commands (MainFormDocument.cpp).  "上書き保存(&S)": true
    // when the document was written; an unnamed document runs Save As.
    virtual bool Save1Click();
    // Writes the document at path, then reloads the current floor; false
    // (the user told) when it was not written: the old file then stays.
    virtual bool WriteDocument(const QString& path);
    QAction *New1 = nullptr, *Open1 = nullptr, *Save1 = nullptr, *SaveAs1 = nullptr, *Zip1 = nullptr;

    // Opens the help file for "トピックの検索(&H)..." (CommandUnits.h; unset:
    // the desktop's viewer).
    std::function<void(const QUrl& url)> OpenHelpUrl;
    QMenu* InpBld1 = nullptr; // "建物(&B)"
    QMenu* Help1 = nullptr;
    QAction *NewBld1 = nullptr, *Extract1 = nullptr, *MenuHelp1 = nullptr, *About1 = nullptr;
    QAction *GlobalData1 = nullptr, *KaiData1 = nullptr;

    // The floors service (common/gui/Floors.h, hooks in MainFormFloors.cpp):
    // switching the current floor with the floor box and its buttons, adding,
    // deleting and reordering floors.
    kv::TFloors& Floors() { return *fFloors; }
    // Shows the wizard and the floor, archive and version dialogs modally
    // (unset: exec); for tests.
    std::function<int(QDialog& dialog)> ExecDialog;
    // Runs a dialog through ExecDialog (unset: exec); its modal result.
    int RunDialog(QDialog& dialog);
    QAction *AddKai1 = nullptr, *DelKai1 = nullptr, *SortKai1 = nullptr;

    // The axes service (menu "軸の編集(&A)"; common/gui/Axes.h, hooks in
    // MainFormAxis.cpp): adding, moving, deleting and renaming axes on every
    // floor at once.
    kv::TAxes& Axes() { return *fAxes; }

    // The grid points a parallel move applies to, on every floor (the node
    // commands, CommandUnits.h).
    std::array<std::array<bool, kMaxAxis>, kMaxAxis> NodeMoveMark{};

    // The calculation commands' menu and dialog (menu "実行(&R)";
    // CommandUnits.h).
    QMenu* Run1 = nullptr;
    QAction *Calc1 = nullptr, *ReCalc1 = nullptr, *CalcOpt1 = nullptr;
    TCalcOptDlg* CalcOptDlg = nullptr; // "計算の制御", made with the menu
    // The stages of a run after the wall information (unset: those not
    // built yet do nothing).
    TCalcStages* CalcStages = nullptr;

    // The section-design commands' items (CommandUnits.h).
    QAction *MatView1 = nullptr, *MatData1 = nullptr, *BeamBar1 = nullptr;

    // The report commands' item and printer (CommandUnits.h).
    QAction* Echo1 = nullptr;
    QString ReportPrinter; // the printer last chosen for the report

    // The secondary-member commands' items (CommandUnits.h).
    QAction *Tools1 = nullptr, *ToolData1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    // The menu bar from its table (MenuTable.cpp).
    void BuildMenus();
    void BuildDocumentCommands();
    void BuildFloorCommands();
    void BuildAxisCommands();
    class TFloorModel;
    class TAxisModel;
    // The top band with its bars, and the view pages (ViewPages.cpp).
    void BuildControlBar();
    QTabWidget* BuildViewPages();
    // The message list with its pop-up menu and the topic panel.
    QWidget* BuildMessagePanel();
    // The plan page with its rulers, the menus of the plan and the mode
    // tool boxes.
    QWidget* BuildPlanPage();
    void BuildPlanCommands();
    void CreateModeBoxes();
    void BuildMouseEditing();
    void BuildDocking();
    void DrawAllBeams();
    void DrawAllSubFrames();
    void DrawSubFramePattern(int n);
    void DrawCantiSlab(int x, int y, int xy);
    void DrawWallResult(int x, int y, int xy);
    void DrawWallResultLabel(int w, int xy);
    void DrawRulers();
    // Docks (or places) and shows a mode box; counter its show counter.
    void ShowModeBox(QWidget* box, int16_t& counter);
    // Enables an item by its rule and its command.
    void EnableItem(QAction* item, bool rule);
    QStringList FrameList(std::array<uint8_t, kFrameCount>& index) const;
    // The parts of the first paint: the mode panel and the document named
    // on the command line.
    void FirstPaint();
    void QueueFirstPaint();
    void OpenCommandLineFile();
    bool FormCloseQuery();
    void FormClose();

    // The window's own controls and plan state, which no unit reaches.
    int16_t ShowRslt = 0, ShowText = 0; // show counters of the result and text option windows
    // A beam being drawn with the mouse: its press point and the grid
    // indices of its start point; a rubber band's fixed corner and its last
    // moving corner (pixels).
    QPoint BeamInit, BeamStart, DragInit, DragOld;
    int32_t nViewFont1 = 0, nViewFont2 = 0; // the kept font steps of the plan
    QWidget* PanelTool1 = nullptr;          // the box of the extended bar
    QMenu* ToolBarCtr0 = nullptr;           // the bars shown, also the top band's pop-up menu
    QAction* ToolBarCtr3 = nullptr;
    QWidget* TabSheet1 = nullptr;           // "平面表示"
    QWidget* TabSheet2 = nullptr;           // "フレーム表示 "
    QWidget* TabSheet4 = nullptr;           // "テクスト表示"
    QWidget* Panel2 = nullptr;              // the side ruler's panel
    QScrollArea* ScrollBox2 = nullptr;      // the frames
    QWidget *PanelHorzFrame = nullptr, *PanelVertFrame = nullptr; // the frame page's rulers' panels
    QWidget* PanelBottom = nullptr;         // the message list and the topic
    QMenu* PopupMenu2 = nullptr;            // the message list's pop-up

    QStringList fArguments;
    std::unique_ptr<TFormDocuments> fDocuments;
    kv::TWorkBase fWorkBase;
    bool fStarted = false;
    bool fClosed = false;      // FormClose has run
    bool fCloseAsked = false;  // Exit1Click asked already
    bool fFirstPaintQueued = false;
    kv::TMessages fMessages;
    // The display items start with the girder, slab and sub-beam marks shown.
    kv::TPlanViewOf<9> fPlan{{true, true, true, false, false, false, false, false, false}};
    kv::TStatusProgress fProgress;
    kv::TCommands fCommands;
    kv::TCanvas* fViewCanvas = nullptr;
    std::array<kv::TCanvas*, 2> fRulerCanvas{};
    std::unique_ptr<kv::TFloors> fFloors;
    std::unique_ptr<kv::TAxes> fAxes;
};

// The window of the running program (null while there is none).
extern TMainForm* MainForm;

// The hand-over file of the secondary-member program, written at path (the
// work base itself) as a whole or not at all; raises EInOutError.
void WriteWallToolsExchangeFile(const QString& path);
// KVW2's companion design programs: slab, RC sub-beam, continuous footing.
const std::vector<kv::TToolKind>& WallToolKinds();

} // namespace kvw2
