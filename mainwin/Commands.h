#pragma once
// The command units of the main window.  Each unit groups the commands of
// one topic and reaches the window only through TCommandHost: the plan, the
// message list, the current floor's file and the dialogs.  The menu table
// (mainwin/MenuTable.cpp) names each command's handler; a new command is a
// row there and a handler in its unit.
#include "model/IOResult.h"

#include <QColor>
#include <QString>

class QDialog;
class QWidget;

namespace kv6 {

// What a command may ask of the main window.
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

// Old-version saves, archives, printing and the echo print.
class TDocumentCommands : public TCommandUnit {
public:
    using TCommandUnit::TCommandUnit;
    void Ver511Click();
    void Ver521Click();
    void Extract1Click();
    void Zip1Click();
    void PrintStyle1Click();
    void Preview1Click();
    void Print1Click();
    void Echo1Click();
};

// The building data, the definition lists and the member input.
class TInputCommands : public TCommandUnit {
public:
    using TCommandUnit::TCommandUnit;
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

// The windows and tool bars of the view.
class TViewCommands : public TCommandUnit {
public:
    using TCommandUnit::TCommandUnit;
    void ViewOpt1Click();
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
        : Document(host), Input(host), Calc(host), Views(host), Outside(host) {}
    TDocumentCommands Document;
    TInputCommands Input;
    TCalcCommands Calc;
    TViewCommands Views;
    TOutsideCommands Outside;
};

} // namespace kv6
