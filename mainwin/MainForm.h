#pragma once
// KV6's main window: start-up (FormCreate), the first paint, the settings of
// the registry, the main menu, and the close query and close.
#include "common/Geometry.h"
#include "common/Records.h"
#include "common/gui/Axes.h"
#include "common/gui/Commands.h"
#include "common/gui/Documents.h"
#include "common/gui/Floors.h"
#include "common/gui/Messages.h"
#include "common/gui/PlanView.h"
#include "platform/PaintBox.h"
#include "model/IOResult.h"
#include "platform/Canvas.h"
#include "platform/WorkFolder.h"

#include <QColor>
#include <QMainWindow>
#include <QPoint>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPainter;
class QPlainTextEdit;
class QRect;
class QScrollArea;
class QSplitter;
class QTabWidget;
class QToolBar;
class QToolButton;
class QTreeWidget;

namespace kvtest {
class MainFormTest;
}

namespace kv6 {

using kv::TPaintBox;

class TEnvSetDlg;
class TFormDocuments;
class TCommandHost;
struct TCommandSet;
struct TMenuRow;

using kv::GetDivPoint;
// Clears grid point (x, y) of the current floor (the node number stays).
void ClearGridPoint(int x, int y);

class TMainForm : public QMainWindow {
    Q_OBJECT
    // The window's side of the command units' interface, the menu table
    // (which binds its rows to the menu fields), the tool window and the
    // calculation run, and the shared test fixture.
    friend class TMainFormHost;
    friend class TToolDlg;
    friend std::span<const TMenuRow> MainMenuRows();
    friend void RunCalc(TMainForm& form, int reStart, int calcStat);
    friend class ::kvtest::MainFormTest;
    // Parts of the window in its own source files.
    friend class TMouseFilter;
    friend std::vector<QWidget*> RunLockedWidgets(TMainForm& f);
    friend std::vector<QMenu*> RunLockedMenus(TMainForm& f);
    friend void LockForRun(TMainForm& f, bool locked);
    friend void RefreshAfterRun(TMainForm& f);
    friend bool MoveOtherFloors(TMainForm& form, const std::function<int()>& apply, int& changedFloors);
    friend void FinishNodeMove(TMainForm& form, const char* command, int count, bool all, bool rotation,
                               const std::function<int()>& apply);
    // KV6's side of the documents service.
    friend class TFormDocuments;
    // The window's side of the command units' interface.
    friend class TMainFormHost;
    // The shared test fixture reaches the widgets and fields of the window.
    friend class ::kvtest::MainFormTest;

public:
    // fileArgument: the document named on the command line (empty: none).
    explicit TMainForm(const QString& fileArgument = QString(), QWidget* parent = nullptr);
    ~TMainForm() override;

    // Start-up of the window: settings, layout, capacities, model reset,
    // work folder and floor file 0, data folder and default tables.
    void FormCreate();
    // One-time work of the first paint: mode panel, command-line file, tool window.
    void FormPaint();
    // The close question; false keeps the window open.
    bool FormCloseQuery();
    // Frees the tables and deletes every work file of the run.
    void FormClose();
    // Closes after the exit command asked the save question itself.
    void CloseAnswered();
    void ChangeCursor(bool bNormal);
    // What the guarded dispatcher runs after a command that failed.
    void RecoverAfterFailure();

    // Registry settings.
    void LoadSettings();
    void SaveSettings();
    void ApplyColors();
    void ApplyViewFont();
    // The documents service: the document of the run and its commands.
    kv::TDocuments& Documents();
    TFormDocuments& DocumentSide() { return *fDocuments; }
    // Caption of the window and application title from the document name.
    void SetCaption();
    void UpdateStatusBar();
    void UpdateCboCalcOpt();
    // -- plan view --------------------------------------------------
    // Lays the plan out for the zoom, the axes and the node offsets.
    void UpdateScale();
    // Draws the whole plan of the current floor and the axis names.
    void ReDraw();
    // Fills the active view page white.
    void TheClear();
    void SetStat();
    void ChangeMode();
    void CboViewModeSelect();
    void SelectEnd(bool bAll, int nFlag);
    // Single members of the plan; flg 0 normal, -1 erase, -2 selected.
    void DrawColumn(int xn, int yn, int flg);
    void DrawNode(int xn, int yn, int flg);
    void DrawBeam(int xn, int yn, int flg, int xy);
    void DrawSubFrame(int n, int flg);
    void DrawZWall(int id, int flg);
    // The message list (Add: a line, icon the index of the list's image)
    // and the status bar's progress bar on panel 0 (Show: 0 opens it, 1 to
    // 100 shows that percentage, -1 closes it); the run and the document
    // code reach them here.
    kv::TMessages& Messages() { return fMessages; }
    // The plan view's zoom, selection, display items (kShow*) and redraw
    // gate; its hooks draw on this window's plan.
    kv::TPlanViewOf<15>& Plan() { return fPlan; }
    const kv::TPlanViewOf<15>& Plan() const { return fPlan; }
    kv::TStatusProgress& Progress() { return fProgress; }
    // The canvas the plan is drawn on: the paint box's, or one set by
    // SetViewCanvas (tests record the drawing that way).
    kv::TCanvas& ViewCanvas();
    void SetViewCanvas(kv::TCanvas* canvas);
    // The same for the two rulers (nullptr: their paint boxes).
    void SetRulerCanvases(kv::TCanvas* horz, kv::TCanvas* vert);
    // The axis names along the top and the left of the plan.
    void DrawRulers();
    // The span lengths: the X spans' along y = top, the Y spans' along x = left.
    void DrawSpanTexts(kv::TCanvas& cv, int left, int top, bool xSpans, bool ySpans);
    // Scrolls the plan to its top left corner.
    void ScrollPlanHome();
    // A turn of the mouse wheel over the plan: vertical, horizontal with
    // Shift (or from a sideways wheel); angleDelta in eighths of a degree.
    void PlanWheel(QPoint angleDelta, Qt::KeyboardModifiers modifiers);
    // Writes floor nKai's file (-1: the current floor, only when changed).
    [[nodiscard]] TIOResult SaveKai(int nKai = -1);
    // Takes the capacities and the mouse mode of an accepted environment dialog.
    void ApplyEnvSet(const TEnvSetDlg& dlg);

    // Copies the default tables from the installed folder into the data folder.
    static void CopyDefaultTables(const QString& source, const QString& target);
    static void CopyIfMissing(const QString& source, const QString& target, const QString& name);

    // Sets the calculation level from the tool-bar box (items 2 and 3 are
    // the levels 3 and 4).
    void CboCalcOptClick();
    // Whether the report may be produced with the current selection (the
    // warning box tells why not).
    bool CheckPrnJob();
    // The report: its format and items (印刷書式と項目の設定), its preview
    // (menu 印刷プレビュー) and its print (印刷).
    void PrintStyle1Click();
    void Preview1Click();
    void Print1Click();
    // After a report run (preview or print): the floor nKai and the views of
    // the page shown come back, since the run loads every floor and frame.
    void RestoreAfterReport(int nKai);
    void SBCalcClick();
    void SBReCalcClick();

    // What the window does for the command units (mainwin/Commands.h), whose
    // handlers the menu table names: the zoom index of the plan and the
    // environment dialog.
    void SelectAllMembers();
    void EditEnvironment();
    // Zooms the plan in (step 1) or out (-1).
    void ZoomBy(int step);

    // -- member input on the current floor (the members selected on the plan)
    // Floor framing of the selected spans, columns, girders, node loads and
    // support strengths of the selected nodes, through their dialogs.
    void InputSubFrame();
    void InputColumn();
    void InputBeam();
    void InputNodeLoad();
    void InputNodeBase();
    // Support condition and node sameness of the selected nodes.
    void InputNodeSup();
    void InputNodeSame();
    // Moves of the selected nodes: in the plan, rotated about one end of
    // their row, and up or down.
    void MoveNodePararel();
    void MoveNodeRotate();
    void MoveNodeHeight();
    // The input of the editing mode: columns, girders or floor framing.
    void InputSelected();
    // The input of a node sub-mode (kNodeMode*) on the selected nodes; a
    // move is the one chosen on the node mode panel.
    void RunNodeInput(int subMode);
    // Index of the first item of combo equal to the trimmed text; 0 when none.
    static int ComboIndexOf(const QComboBox* combo, const QString& text);
    // First free row of ColumnInfo (bColumn not 0) or BeamInfo; -1 when full.
    int FindFreeMemberRow(int bColumn);

    // The walls on slabs.
    void EditWallsOnSlabs();
    void BtnZWallClick();

    // -- section and load list editors
    void SetColList();
    void SetBeamList();
    void SetSubBeamList();
    void SetSlabList();
    void SetBeamLoadList();
    // The overview window around modal input: 0 refresh, 1 before, 2 after.
    void SyncOverView(int mode);

    // The axes service: adding, moving, deleting and renaming axes over
    // every floor (common/gui/Axes.h, hooks in AxisEdit.cpp).
    kv::TAxes& Axes() { return *fAxes; }

    // -- tool bars, docking and the tool window
    void DockModePanels();
    void ToggleToolWindow();
    // Builds the speed buttons of the three tool bars (each only runs its
    // menu command) and the mode box; called by the layout.
    void BuildToolBars();
    // Dock rules: the control bar takes only the three tool bars, the left
    // site only the mode panels and the option windows of the result views.
    bool ControlBar1GetSiteInfo(const QWidget* DockClient) const;
    bool PageControl1GetSiteInfo(const QWidget* DockClient) const;
    // A window dropped on the left site: it is docked there.
    void PageControl1DockDrop(QWidget* Source);
    // A docked window taken out of the left site (NewTarget: the site it
    // goes to, nullptr to float); the site gives up and hides.
    void PageControl1UnDock(QWidget* Client, QWidget* NewTarget, bool& Allow);
    // Takes the docked window Client out of the site and floats it at pos
    // (global pixels), going through the undock rule.
    void FloatDockedWindow(QWidget* Client, QPoint pos);
    // The site's grab bar, made on first use, names w.
    void ShowDockGrip(const QWidget* w);
    // A floating mode window dragged back onto the left site docks there.
    void AllowDockReturn(QWidget* w);
    // Places a mode panel or view option window: docked into the site the
    // first time (shown 0 -> 1) while bDocking1, else floating at the kept
    // position; then shows it.
    void PlaceModeWindow(QDialog* w, int16_t& shown);
    // Double click on the empty part of the tool bars.
    void ControlBar1DblClick();

    // Runs a command of the menu table or of the window by its name through
    // the guarded dispatcher; false when it failed, when a run holds the
    // commands or when there is no such command.
    bool RunCommand(const char* name);
    // Enables the menu rows whose rule depends on the page shown.
    void ApplyEnableRules();

    // Section combos of the member mode panel (0 columns, 1 girders, 2 both).
    void RefreshModeMarks(int which);

    // Mouse events of TheView (pixels of TheView).
    void TheViewMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void TheViewMouseMove(Qt::KeyboardModifiers Shift, int X, int Y);
    void TheViewMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    bool MakeColumn(int nx, int ny, bool bDraw, int nIndex);
    bool MakeBeam(int xy, int n0, int n1, int n2, bool bDraw, int nIndex);
    bool ModifyNodeCondition(int nx, int ny);
    void DeleteMemb();
    // Keys seen before the focused control; true when the key was used.
    bool FormKeyDown(int Key, Qt::KeyboardModifiers Shift);

    // View pages: 0 plan, 1 first-stage frames, 2 ultimate-capacity frames, 3 text.
    void PageControlViewChange(int index);
    void ShowPlanPage(int nRedraw);
    // Writes the current floor before a frame or text page; false (the user
    // told, the plan page selected again) when that failed.
    bool LeavePlanPage();
    void ShowFramePage();
    void ShowUltimatePage();
    void ShowTextPage();
    void ClearMessage();
    // The frame list: Y axes then X axes without "*", and per list position
    // the frame index of its axis.
    static QStringList FrameList(std::array<uint8_t, 102>& index);

    // The work base of the run (folder and claimed base name).
    kv::TWorkBase& WorkBase() { return fWorkBase; }
    // What the command units and the mode panels reach the window by.
    TCommandHost& Host() { return *fHost; }

    // The floors service: the floor box and its buttons, adding, sorting
    // and deleting floors (common/gui/Floors.h).
    kv::TFloors& Floors() { return *fFloors; }

private:
    // The service's hooks into KV6's model and this window (MainFormFloors.cpp).
    class TFloorModel;
    class TAxisModel;
    // Makes the floors service and wires the floor box and its buttons to it.
    void ConnectFloorCommands();
    void MakeAxes();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Mouse editing and the context menu of the plan.
    void SelectViewMode(int mode);
    // Wires the plan's mouse events, the context menu and the keys.
    void BuildMouseEditing();
    // Hit tests of a press: grid point (mode and node sub-mode decide the
    // candidates), girder, span (-1 none).
    bool HitNode(int X, int Y, int& hx, int& hy) const;
    bool HitBeam(int X, int Y, int& hx, int& hy, int& hxy) const;
    int HitSpan(int X, int Y) const;
    void DelMemb2Click();
    void SelMode0Click();
    void SelMode1Click();
    void SelMode2Click();
    void SelMode3Click();
    void SelMode4Click();
    void SelMode5Click();
    void SelEnd2Click();
    void InpData2Click();
    void SelAllMemb2Click();
    void Splitter1Moved();
    // View pages.
    void SetPageCommands();
    void TheViewFramePaint();
    void TheViewExPaint();
    void TheViewFrameMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    // The frame page (paint box and rulers) and the frame view's hold on it.
    void BuildFramePage();
    void AttachFrameView();
    void BuildFrameExPage();
    void AttachFrameExView();
    void BuildLayout();
    void BuildMenu();
    void BuildRecentMenu();
    void InstallResetHooks();
    void CreateWorkBase();
    void BuildPlanPage();
    // Plan drawing helpers.
    void DrawAllColumn();
    void DrawAllBeam();
    void DrawAllSubFrame();
    void DrawCantilever(int xn, int yn, int xy);
    // Floor framing of one span: its slab panels, sub-beams and their walls;
    // a pattern that no longer fits its span or is empty is dropped.
    void DrawSpanFraming(int span);
    void DrawSlabPanel(const kv::SubFrameWork& work, kv::SubFrame& pattern, bool straight, int panel);
    void DrawSubBeam(const kv::SubFrameWork& work, const kv::SubFrame& pattern, int beam);
    // Label of SlabName entry: the name, the load direction (unless
    // noDirection) and the room as the display items ask; false when the
    // entry or the load row it needs is outside its list.
    [[nodiscard]] bool SlabLabel(int entry, bool noDirection, int& halfWidth, QString& label);
    void DrawWeights();
    void DrawCentres();
    void DrawBeamResults(int row, int xy, QPoint s, QPoint e);
    void DrawColumnResults(int row, int angle, const std::array<QPoint, 4>& p);
    void DrawNodeTexts(int xn, int yn, int flg, int x, int y);
    // Column mark kind: 0, 1 RC rectangle or circle, 2..5 steel shapes.
    static int ColumnKind(int row);
    // Paint event layer of the plan: span texts along the visible edges.
    void PaintScrolledSpanTexts(QPainter& painter, const QRect& visible);

    // Model length (mm) between two grid points.
    static float SegmentLengthOf(int x1, int y1, int x2, int y2);

    // Wires the level box and the message list's pop-up menu.
    void BuildCalcControls();

    // -- the widgets and fields of the window ---------------------------
    // -- start-up and view state --------------------------------------
    bool bInitialized = false;
    bool bFromFile = false;
    bool bSplash = true;
    bool bWriting = false;
    bool bDocking1 = true;
    int32_t ModeDlgTop = 0;
    int32_t ModeDlgLeft = 0;
    int32_t MessageHeight = 120;
    int32_t MessageWidth = 560;
    int32_t FullScreen = 0;
    QString HelpFileName;
    QString strPakzo;
    int16_t ShowMemb = 0, ShowNode = 0, ShowRslt = 0, ShowMat = 0, ShowFrame = 0, ShowText = 0, ShowEx = 0;
    int32_t NodeView = 0;
    int32_t RsltView = 0;
    int32_t MatView = 0;
    int32_t ViewMode = 0;
    int32_t ViewContents = 0;
    bool BeamSwitch = false;
    bool DragRectSwitch = false;
    std::array<int16_t, 4> DefBeamList{0, 4, 1, 2};
    std::array<int16_t, 4> DefColList{0, 4, 1, 0};
    // The message list holds the frame page's refusal and its reasons.
    bool bFrameRefusalShown = false;
    QString CommandLineFile;
    // -- display settings ---------------------------------------------
    std::array<int16_t, 6> ColorID{9, 12, 2, 18, 18, 14};
    int32_t CustomColor = 0;
    int32_t FontID = 0;
    int32_t AxisLine = 0;
    int32_t ViewMarginX = 50;
    int32_t ViewMarginY = 50;
    // Plan layout (UpdateScale): the pixel of the model origin, the size of
    // the text "0", and the pixel of every axis (X axes at 0..50, Y axes at
    // 51..101); the scale of the zoom step is the plan view's.
    int32_t ViewOriginX = 0;
    int32_t ViewOriginY = 0;
    int32_t CharH = 11;
    int32_t CharW = 5;
    std::array<int32_t, 102> AxisPix{};
    int32_t SubToolPos = 0;
    int16_t nMouseStat = 0;
    // Drawing colours.
    QColor MarkColor{220, 20, 60};
    QColor NodeColor{220, 20, 60};
    QColor WallColor, BeamColor, SubBeamColor, SlabColor, FrameWallColor, SelectColor;
    // -- widgets ------------------------------------------------------
    QToolBar* PanelBar = nullptr;  // standard tool bar
    QToolBar* PanelTool = nullptr; // floor box and mode tools
    QComboBox* CboTarget = nullptr;
    QComboBox* CboViewMode = nullptr;
    QComboBox* CboCalcOpt = nullptr;
    QToolButton* SBBefore = nullptr;
    QToolButton* SBNext = nullptr;
    QSplitter* SplitterMain = nullptr; // views above, messages below
    QWidget* PageControl1 = nullptr;   // dock site of the mode panel
    QTabWidget* PageControlView = nullptr;
    QWidget* TabSheet1 = nullptr; // the plan page
    QWidget* Panel1 = nullptr;    // carries pbHorz
    QWidget* Panel2 = nullptr;    // carries pbVert
    TPaintBox* pbHorz = nullptr;  // X axis names
    TPaintBox* pbVert = nullptr;  // Y axis names
    QScrollArea* ScrollBox1 = nullptr;
    QScrollArea* ScrollBox2 = nullptr;
    QScrollArea* ScrollBox3 = nullptr;
    TPaintBox* TheView = nullptr;
    TPaintBox* TheViewFrame = nullptr;
    QWidget* PanelHorzFrame = nullptr; // carries pbHorzFrame
    QWidget* PanelVertFrame = nullptr; // carries pbVertFrame
    TPaintBox* pbHorzFrame = nullptr;  // axis names of the frame
    TPaintBox* pbVertFrame = nullptr;  // floor names of the frame
    TPaintBox* TheViewEx = nullptr;
    QWidget* PanelHorzEx = nullptr; // carries pbHorzEx
    QWidget* PanelVertEx = nullptr; // carries pbVertEx
    TPaintBox* pbHorzEx = nullptr;  // axis names of the ultimate frame
    TPaintBox* pbVertEx = nullptr;  // floor names of the ultimate frame
    QPlainTextEdit* MemoRslt = nullptr;
    QWidget* PanelBottom = nullptr;
    QSplitter* SplitterBottom = nullptr;
    QTreeWidget* LvMessage = nullptr;
    QWidget* PanelWeb = nullptr;
    QLabel* StatusPanel0 = nullptr; // progress bar
    QLabel* StatusPanel1 = nullptr; // mode text
    // Main menu: the top menus and submenus, then the command items.
    QMenu* File1 = nullptr;
    QMenu* OldFile1 = nullptr;
    QMenu* InpBld1 = nullptr;
    QMenu* InpKai1 = nullptr;
    QMenu* InpAllKai1 = nullptr;
    QMenu* InpAxis1 = nullptr;
    QMenu* MoveAxis1 = nullptr;
    QMenu* AddAxis1 = nullptr;
    QMenu* DelAxis1 = nullptr;
    QMenu* NameAxis1 = nullptr;
    QMenu* InpMemb1 = nullptr;
    QMenu* MembList1 = nullptr;
    QMenu* Run1 = nullptr;
    QMenu* Show1 = nullptr;
    QMenu* ZoomScale1 = nullptr;
    QMenu* ToolBarCtr0 = nullptr;
    QMenu* Tool1 = nullptr;
    QMenu* Help1 = nullptr;
    QAction* New1 = nullptr;
    QAction* Open1 = nullptr;
    QAction* Save1 = nullptr;
    QAction* SaveAs1 = nullptr;
    QAction* Ver511 = nullptr;
    QAction* Ver521 = nullptr;
    QAction* Extract1 = nullptr;
    QAction* Zip1 = nullptr;
    QAction* PrintStyle1 = nullptr;
    QAction* Preview1 = nullptr;
    QAction* Print1 = nullptr;
    QAction* Echo1 = nullptr;
    QAction* MenuRecent1 = nullptr;
    QAction* MenuRecent2 = nullptr;
    QAction* MenuRecent3 = nullptr;
    QAction* MenuRecent4 = nullptr;
    QAction* MenuRecent5 = nullptr;
    QAction* MenuRecentEnd = nullptr;
    QAction* Exit1 = nullptr;
    QAction* NewZel1 = nullptr;
    QAction* GlobalData1 = nullptr;
    QAction* MatData1 = nullptr;
    QAction* ExData1 = nullptr;
    QAction* RepData1 = nullptr;
    QAction* AddKai1 = nullptr;
    QAction* KaiData1 = nullptr;
    QAction* AllSelCont1 = nullptr;
    QAction* AllKaidaka1 = nullptr;
    QAction* AllKaiName1 = nullptr;
    QAction* AllStdBeam1 = nullptr;
    QAction* AllStdSlab1 = nullptr;
    QAction* AllStdRoom1 = nullptr;
    QAction* AllGamma1 = nullptr;
    QAction* AllFinRC1 = nullptr;
    QAction* AllFinS1 = nullptr;
    QAction* AllBeamS1 = nullptr;
    QAction* AllFc1 = nullptr;
    QAction* AllBetaE1 = nullptr;
    QAction* AllBetaZ1 = nullptr;
    QAction* AllZWall1 = nullptr;
    QAction* AllStdColX1 = nullptr;
    QAction* AllStdColY1 = nullptr;
    QAction* AllEq1 = nullptr;
    QAction* AllEq2 = nullptr;
    QAction* SortKai1 = nullptr;
    QAction* DelKai1 = nullptr;
    QAction* MoveAxisX1 = nullptr;
    QAction* MoveAxisY1 = nullptr;
    QAction* AddAxisY1 = nullptr;
    QAction* AddAxisX1 = nullptr;
    QAction* DelAxisY1 = nullptr;
    QAction* DelAxisX1 = nullptr;
    QAction* NameAxisY1 = nullptr;
    QAction* NameAxisX1 = nullptr;
    QAction* DefCol1 = nullptr;
    QAction* DefBeam1 = nullptr;
    QAction* DefSubBeam1 = nullptr;
    QAction* DefSlab1 = nullptr;
    QAction* DefBeamLoad1 = nullptr;
    QAction* DefWall1 = nullptr;
    QAction* DefBrace1 = nullptr;
    QAction* DefJoint1 = nullptr;
    QAction* DefBase1 = nullptr;
    QAction* DefSlabBar1 = nullptr;
    QAction* DefFootA1 = nullptr;
    QAction* DefFootB1 = nullptr;
    QAction* ColBar1 = nullptr;
    QAction* BeamBar1 = nullptr;
    QAction* BaseProduct1 = nullptr;
    QAction* InpData1 = nullptr;
    QAction* DelMemb1 = nullptr;
    QAction* SelEnd1 = nullptr;
    QAction* SelAllMemb1 = nullptr;
    QAction* PlaceCol1 = nullptr;
    QAction* PlaceBeam1 = nullptr;
    QAction* InpZWall1 = nullptr;
    QAction* DelList1 = nullptr;
    QAction* Calc1 = nullptr;
    QAction* ReCalc1 = nullptr;
    QAction* CalcOpt1 = nullptr;
    QAction* ZoomIn1 = nullptr;
    QAction* ZoomOut1 = nullptr;
    QAction* Scale0 = nullptr;
    QAction* Scale1 = nullptr;
    QAction* Scale2 = nullptr;
    QAction* Scale3 = nullptr;
    QAction* Scale4 = nullptr;
    QAction* Scale5 = nullptr;
    QAction* Scale6 = nullptr;
    QAction* Scale7 = nullptr;
    QAction* ReDraw1 = nullptr;
    QAction* OverView1 = nullptr;
    QAction* Docking1 = nullptr;
    QAction* ToolWin1 = nullptr;
    QAction* ToolBarCtr1 = nullptr;
    QAction* ToolBatCtr2 = nullptr;
    QAction* ToolBarCtr3 = nullptr;
    QAction* ViewOpt1 = nullptr;
    QAction* EnvSet1 = nullptr;
    QAction* MatView1 = nullptr;
    QAction* Wind1 = nullptr;
    QAction* Viewer1 = nullptr;
    QAction* RunReport1 = nullptr;
    QAction* Energy1 = nullptr;
    QAction* Tools1 = nullptr;
    QAction* ToolData1 = nullptr;
    QAction* MenuHelp1 = nullptr;
    QAction* About1 = nullptr;
    // -- calculation run and its services ------------------------------
    // True while the stages of a run are going: the window takes no command.
    bool bCalcRunning = false;
    // The run buttons of the standard tool bar.
    QToolButton* SBCalc = nullptr;
    QToolButton* SBReCalc = nullptr;
    // The pop-up menu of the message list.
    QMenu* PopupMenu2 = nullptr;
    QAction* MsgPrint1 = nullptr;
    QAction* MsgClear1 = nullptr;
    QAction* MsgView1 = nullptr;
    // Prints the message list; unset means the printer chosen in the print
    // dialog.  Tests hand a recording canvas in.
    std::function<kv::TCanvas*()> BeginMessagePrint;
    std::function<void()> EndMessagePrint;
    // The overview was showing when the last modal input began.
    bool bOverViewShowing = false;
    // The tool window is shown.
    bool bShowTool = false;
    // The mode tool bar: the mode buttons BtnMode0..BtnMode5 and CboViewMode.
    QToolBar* PanelMode = nullptr;
    std::array<QToolButton*, 6> BtnMode{};
    // Sections that new columns and girders receive (index in ColumnName,
    // BeamName; -1 none), chosen on the member mode panel.
    int32_t nPlaceColMark = -1;
    int32_t nPlaceBeamMark = -1;
    // The girder line: press pixel, last drawn end, grid point of the start.
    QPoint BeamInit, BeamOld, BeamStart;
    // The rubber band: press pixel and last drawn corner.
    QPoint DragInit, DragOld;
    // The plan's context menu; it opens on a right click unless the press
    // selected a member with the select button.
    QMenu* PopupMenu1 = nullptr;
    bool bAutoPopup = true;
    QAction* SelMode0 = nullptr;
    QAction* SelMode1 = nullptr;
    QAction* SelMode2 = nullptr;
    QAction* SelMode3 = nullptr;
    QAction* SelMode4 = nullptr;
    QAction* SelMode5 = nullptr;
    QAction* InpData2 = nullptr;
    QAction* DelMemb2 = nullptr;
    QAction* SelEnd2 = nullptr;
    QAction* SelAllMemb2 = nullptr;
    QLabel* LabelTarget = nullptr;
    // Shows a floor dialog modally and returns its modal result; unset means
    // exec().  Tests set it to fill the dialog instead of a person.
    std::function<int(QWidget& dialog)> ExecFloorDialog;
    // Shows the report preview or the printing dialog modally; unset means
    // exec().  Tests drive the dialog instead of a person.
    std::function<int(QDialog& dialog)> ExecReportDialog;
    kv::TMessages fMessages;
    kv::TPlanViewOf<15> fPlan;
    kv::TStatusProgress fProgress;
    kv::TCanvas* fViewCanvas = nullptr;
    std::array<kv::TCanvas*, 2> fRulerCanvas{};
    kv::TWorkBase fWorkBase;
    std::unique_ptr<TFormDocuments> fDocuments;
    std::unique_ptr<TCommandHost> fHost;
    std::unique_ptr<TCommandSet> fCommands;
    std::unique_ptr<kv::TFloors> fFloors;
    std::unique_ptr<kv::TAxes> fAxes;
    // The commands by name: the menu table's handlers and the window's own.
    kv::TCommands fCommandsByName;
    bool fClosed = false;
    // The save question was answered by the exit command: its close does
    // not ask again.
    bool fSaveAnswered = false;
    // Wheel turns not yet scrolled (in lines), for wheels with fine steps.
    double fWheelLines = 0.0;
};

extern TMainForm* MainForm;

// Shows the debug window when the debug mode is on; nothing otherwise.
void ShowDebugWindow();

// The window's side of the command units' interface.
std::unique_ptr<TCommandHost> MakeCommandHost(TMainForm& form);

} // namespace kv6
