#pragma once
// The command units of the main window.  Each unit groups the commands of
// one topic and reaches the window only through TCommandHost: the plan, the
// message list, the current floor's file and the dialogs.  The menu table
// (mainwin/MenuTable.cpp) names each command's unit and handler; a new
// command is a row there and a handler in its unit.
#include "common/gui/SetViewOpt.h"
#include "model/IOResult.h"

#include <QColor>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

class QDialog;
class QWidget;

namespace kv {
class TAxes;
class TDocuments;
class TFloors;
}

namespace kv6 {

// The display options of the plan that the options dialog edits.
using TPlanViewOptions = kv::TViewOptions;

// The lists of the section and load list editors.
enum class TSectionList : uint8_t { Columns, Girders, SubBeams, Slabs, BeamLoads };

class TCommandHost {
public:
    virtual ~TCommandHost() = default;
    // The window that owns the dialogs of the commands.
    virtual QWidget* HostWindow() = 0;
    // The page shown: 0 plan, 1 first-stage frames, 2 ultimate frames, 3 text.
    virtual int ViewPage() const = 0;
    // Lays the plan out again and draws it; RedrawPlan only draws.
    virtual void RefreshPlan() = 0;
    virtual void RedrawPlan() = 0;
    // The status bar and the enabling of the commands after a change.
    virtual void RefreshStatus() = 0;
    virtual void AddMessage(const QString& text, int icon) = 0;
    virtual void ClearMessages() = 0;
    virtual void WaitCursor(bool wait) = 0;
    // Writes the current floor's file when it changed.
    [[nodiscard]] virtual TIOResult SaveCurrentFloor() = 0;
    // Runs a dialog modally; its modal result (tests answer in its place).
    virtual int ExecDialog(QDialog& dialog) = 0;

    // -- what the mode panels set on the plan ---------------------------
    // Runs the menu command named name through the guard; false when it
    // failed or there is none.
    virtual bool RunCommand(const char* name) = 0;
    // Draws the plan of the view again (clear: fills it white first).
    virtual void DrawPlan(bool clear) = 0;
    // The node sub-mode (kNodeMode*): ends the selection and redraws.
    virtual void SetNodeSubMode(int mode) = 0;
    // The result shown on the plan (kRslt*); status: the status bar too.
    virtual void SetResultView(int view, bool status) = 0;
    // What the section-output mode selects (kMatMode*); redraws.
    virtual void SetMatView(int view) = 0;
    // The display items of the plan (kShow*).
    virtual bool DisplayItem(int item) const = 0;
    virtual void SetDisplayItem(int item, bool on) = 0;
    // Sections new columns and girders receive (-1 none).
    virtual void SetPlaceColumnMark(int entry) = 0;
    virtual void SetPlaceBeamMark(int entry) = 0;
    virtual QColor NodeMarkColor() const = 0;
    // Switches grid point (x, y) of the current floor valid/invalid.
    virtual bool ToggleNodeState(int x, int y) = 0;

    // -- placing members and whole-document saves ---------------------
    // A column at grid point (x, y) / a girder along frame line frame from
    // grid index from to to (xy 0 X, 1 Y), section mark entry; drawn at once.
    virtual bool PlaceColumn(int x, int y, int mark) = 0;
    virtual bool PlaceBeam(int xy, int frame, int from, int to, int mark) = 0;
    // The document's file name as the save dialogs offer it.
    virtual QString DocumentName() const = 0;
    // Shows the plan page before a save that walks every floor.
    virtual void ShowPlanFirst() = 0;
    // Writes the document for an older release (nVer 1 Ver.5.1, 2 Ver.5.2);
    // false after a failure the user has been told of.
    [[nodiscard]] virtual bool WriteOldVersion(const QString& path, int nVer) = 0;

    // -- what the window does for the commands of the menu ---------------
    // Every host does each of these itself: a forgotten one must not turn a
    // menu command into one that silently does nothing.
    // The enabling of the commands alone, and the status bar alone.
    virtual void UpdateCommands() = 0;
    virtual void UpdateStatusBar() = 0;
    // The save question before a command drops a changed document: false
    // when the command must stop.
    virtual bool AskSaveQuestion() = 0;
    // The report: its print format and items, its preview, and printing it.
    virtual void PrintStyleReport() = 0;
    virtual void PreviewReport() = 0;
    virtual void PrintReport() = 0;
    // The documents service (new, open, save, the recent files, the
    // archives); nullptr in a host without a window.
    virtual kv::TDocuments* Documents() = 0;
    // A new building through the building dialog.
    virtual void NewBuilding() = 0;
    // Whether the plan is drawn (off while a command walks every floor).
    virtual void SetPlanDrawing(bool /*on*/) = 0;
    // The registry settings written, and the window closed (the save
    // question already answered: the close does not ask it again).
    virtual void SaveSettings() = 0;
    virtual void CloseWindow() = 0;
    // The help file of the program.
    virtual QString HelpFile() const = 0;

    // Floors and axes (xy 0 the X axes, 1 the Y axes).
    // The floors service (add, sort, delete, switch, the names in the floor
    // box); nullptr in a host without a window.
    virtual kv::TFloors* Floors() = 0;
    // The axes service; nullptr in a host without a window.
    virtual kv::TAxes* Axes() = 0;

    // Building data, the section lists and the members of the plan.
    virtual void EditSectionList(TSectionList /*list*/) = 0;
    // The input, deletion, end of selection and selection of everything of
    // the editing mode's members.
    virtual void InputSelected() = 0;
    virtual void DeleteSelected() = 0;
    virtual void EndSelection() = 0;
    virtual void SelectAllMembers() = 0;
    virtual void EditWallsOnSlabs() = 0;
    // The lists of the tool window, when it is shown.
    virtual void RefreshToolWindow() = 0;

    // The view: zoom steps and zoom index of the plan, the docking of the
    // mode panels, the tool window and the tool bars (0 standard, 1
    // extended, 2 mode manager), the environment and the display options.
    virtual void Zoom(int /*step*/) = 0;
    virtual void SetZoomIndex(int /*index*/) = 0;
    virtual void DockModePanels() = 0;
    virtual void ToggleToolWindow() = 0;
    virtual void ShowToolBar(int /*bar*/) = 0;
    virtual void EditEnvironment() = 0;
    // The display options; setting them applies the colours, the font and
    // the layout of the plan (not drawn yet).
    virtual TPlanViewOptions PlanViewOptions() const = 0;
    virtual void SetPlanViewOptions(const TPlanViewOptions& /*options*/) = 0;

    // The calculation: a run (reStart and the stage to start from) and the
    // level box of the tool bar.
    virtual void RunCalculation(int /*reStart*/, int /*stage*/) = 0;
    virtual void UpdateCalcLevelBox() = 0;
};

// The main window's host (nullptr while there is no window): what the mode
// panels, which live beside the window, reach it by.
TCommandHost* WindowHost();

// Base of every unit.
class TCommandUnit {
public:
    explicit TCommandUnit(TCommandHost& host) : Host(host) {}
    virtual ~TCommandUnit() = default;
    TCommandUnit(const TCommandUnit&) = delete;
    TCommandUnit& operator=(const TCommandUnit&) = delete;

protected:
    TCommandHost& Host;
};

// The document: new, open, save, recent files and exit; old-version
// saves, archives, printing and the echo print.
class TDocumentCommands : public TCommandUnit {
public:
    using TCommandUnit::TCommandUnit;
    void New1Click();
    void Open1Click();
    void Save1Click();
    void SaveAs1Click();
    void MenuRecent1Click();
    void MenuRecent2Click();
    void MenuRecent3Click();
    void MenuRecent4Click();
    void MenuRecent5Click();
    void Exit1Click();
    void Ver511Click();
    void Ver521Click();
    void Extract1Click();
    void Zip1Click();
    void PrintStyle1Click();
    void Preview1Click();
    void Print1Click();
    void Echo1Click();
};

// Floors: adding, their data, the all-floor items, sorting and deleting.
class TFloorCommands : public TCommandUnit {
public:
    using TCommandUnit::TCommandUnit;
    void AddKai1Click();
    void KaiData1Click();
    void AllSelCont1Click();
    void AllKaidaka1Click();
    void AllKaiName1Click();
    void AllStdBeam1Click();
    void AllStdSlab1Click();
    void AllStdRoom1Click();
    void AllGamma1Click();
    void AllFinRC1Click();
    void AllFinS1Click();
    void AllBeamS1Click();
    void AllFc1Click();
    void AllBetaE1Click();
    void AllBetaZ1Click();
    void AllZWall1Click();
    void AllStdColX1Click();
    void AllStdColY1Click();
    void AllEq1Click();
    void AllEq2Click();
    void SortKai1Click();
    void DelKai1Click();

private:
    // One header item group of every floor in one table (kind 0..11).
    void EditAllKaiItem(int kind);
    // Reference column of the non-load-bearing walls of every floor.
    void EditStdColumn(int xy);
};

// The axes: span lengths, new axes, deleting and naming them.
class TAxisCommands : public TCommandUnit {
public:
    using TCommandUnit::TCommandUnit;
    void MoveAxisX1Click();
    void MoveAxisY1Click();
    void AddAxisY1Click();
    void AddAxisX1Click();
    void DelAxisY1Click();
    void DelAxisX1Click();
    void NameAxisY1Click();
    void NameAxisX1Click();
};

// The building data, the definition lists and the member input.
class TInputCommands : public TCommandUnit {
public:
    using TCommandUnit::TCommandUnit;
    void NewZel1Click();
    void GlobalData1Click();
    void MatData1Click();
    void ExData1Click();
    void RepData1Click();
    void DefCol1Click();
    void DefBeam1Click();
    void DefSubBeam1Click();
    void DefSlab1Click();
    void DefBeamLoad1Click();
    void DefWall1Click();
    void DefBrace1Click();
    void DefJoint1Click();
    void DefBase1Click();
    void DefSlabBar1Click();
    void DefFootA1Click();
    void DefFootB1Click();
    void ColBar1Click();
    void BeamBar1Click();
    void BaseProduct1Click();
    void InpData1Click();
    void DelMemb1Click();
    void SelEnd1Click();
    void SelAllMemb1Click();
    void PlaceCol1Click();
    void PlaceBeam1Click();
    void InpZWall1Click();
    void DelList1Click();
};

// Running the calculation and its control.
class TCalcCommands : public TCommandUnit {
public:
    using TCommandUnit::TCommandUnit;
    void Calc1Click();
    void ReCalc1Click();
    void CalcOpt1Click();
};

// The zoom, the windows and tool bars of the view and its settings.
class TViewCommands : public TCommandUnit {
public:
    using TCommandUnit::TCommandUnit;
    void ZoomIn1Click();
    void ZoomOut1Click();
    // Zoom index 0 (50 %) to 7 (250 %).
    void Scale0Click(int index);
    void ReDraw1Click();
    void OverView1Click();
    void Docking1Click();
    void ToolWin1Click();
    void ToolBarCtr1Click();
    void ToolBatCtr2Click();
    void ToolBarCtr3Click();
    void ViewOpt1Click();
    void EnvSet1Click();
};

// The help file and the version box.
class THelpCommands : public TCommandUnit {
public:
    using TCommandUnit::TCommandUnit;
    void MenuHelp1Click();
    void About1Click();
};

// Result windows and the companion and outside programs.
class TOutsideCommands : public TCommandUnit {
public:
    using TCommandUnit::TCommandUnit;
    void MatView1Click();
    void Wind1Click();
    void Viewer1Click();
    void RunReport1Click();
    void Energy1Click();
    void Tools1Click();
    void ToolData1Click();
};

// The units of one window.
struct TCommandSet {
    explicit TCommandSet(TCommandHost& host)
        : Document(host), Floors(host), Axes(host), Input(host), Calc(host), Views(host), Outside(host),
          Help(host) {}
    TDocumentCommands Document;
    TFloorCommands Floors;
    TAxisCommands Axes;
    TInputCommands Input;
    TCalcCommands Calc;
    TViewCommands Views;
    TOutsideCommands Outside;
    THelpCommands Help;
};

} // namespace kv6
