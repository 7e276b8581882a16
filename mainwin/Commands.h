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
class TFloors;
}

namespace kv6 {

// The display options of the plan that the options dialog edits.
using TPlanViewOptions = kv::TViewOptions;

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
    // The text of the status bar's mode panel (until the next refresh).
    virtual void SetStatusText(const QString& text) = 0;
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
    // The document's path (empty: untitled).
    virtual QString DocumentPath() const = 0;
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

    // The lists of the tool window, when it is shown.
    virtual void RefreshToolWindow() = 0;

    // Shows a tool bar (0 standard, 1 extended, 2 mode manager).
    virtual void ShowToolBar(int /*bar*/) = 0;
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

// The document commands that are more than a call of the documents service
// or the report: exit, old-version saves and the echo print.  (New, open,
// save, save-as, the recent files, the archives and the report's commands
// run the service or the window from their menu rows.)
class TDocumentCommands : public TCommandUnit {
public:
    using TCommandUnit::TCommandUnit;
    void Exit1Click();
    void Ver511Click();
    void Ver521Click();
    void Echo1Click();
};

// Floors: their data and the all-floor items (adding, sorting and deleting
// run the floors service from their rows, the axis commands the axes service).
class TFloorCommands : public TCommandUnit {
public:
    using TCommandUnit::TCommandUnit;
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

private:
    // One header item group of every floor in one table (kind 0..11).
    void EditAllKaiItem(int kind);
    // Reference column of the non-load-bearing walls of every floor.
    void EditStdColumn(int xy);
};

// The building data, the definition lists of their own dialogs and the
// bulk member input (the section lists and the input, deletion and selection
// of the plan's members run the window's plan editing from their rows).
class TInputCommands : public TCommandUnit {
public:
    using TCommandUnit::TCommandUnit;
    void GlobalData1Click();
    void MatData1Click();
    void ExData1Click();
    void RepData1Click();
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
    void PlaceCol1Click();
    void PlaceBeam1Click();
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

// The member monitor and the display options of the view (the zoom, the
// docking, the tool window and bars and the environment run the plan view
// or the window from their rows).
class TViewCommands : public TCommandUnit {
public:
    using TCommandUnit::TCommandUnit;
    void OverView1Click();
    void ViewOpt1Click();
};

// The report: its print format and items (印刷書式と項目の設定), its preview
// and its print.  Each writes the current floor first (the report run loads
// every floor) and gives the window its floor and view back afterwards.
class TReportCommands : public TCommandUnit {
public:
    using TCommandUnit::TCommandUnit;
    void PrintStyle1Click();
    void Preview1Click();
    void Print1Click();
    // Shows the report's dialogs (the print format and items, the preview,
    // the printing dialog) modally; unset means exec().  Tests drive the
    // dialog instead of a person.
    std::function<int(QDialog& dialog)> ExecDialog;

    // The floor, page and frame shown before a report run (or a read that
    // may have to give the open document back).
    struct TViewKeep {
        int Floor = 0;
        int Page = 0;
        int Frame = 0;
    };
    TViewKeep KeepView() const;
    // After a report run: the floor and the views of the page shown come
    // back as kept, since the run loads every floor and frame.
    void RestoreAfterReport(const TViewKeep& keep);

private:
    int Exec(QDialog& dialog) { return ExecDialog ? ExecDialog(dialog) : dialog.exec(); }
};

// Whether the report may be produced with the current selection (the
// warning box tells why not); it reads the saved ultimate results that the
// chosen items need.
bool CheckPrnJob();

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
        : Document(host), Floors(host), Input(host), Calc(host), Views(host), Report(host), Outside(host),
          Help(host) {}
    TDocumentCommands Document;
    TFloorCommands Floors;
    TInputCommands Input;
    TCalcCommands Calc;
    TViewCommands Views;
    TReportCommands Report;
    TOutsideCommands Outside;
    THelpCommands Help;
};

} // namespace kv6
