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
#include "mainwin/FormState.h"
#include "model/IOResult.h"
#include "platform/Canvas.h"
#include "platform/PaintBox.h"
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

namespace kv {
struct TViewOptions;
}

namespace kv6 {

using kv::TPaintBox;

class TEnvSetDlg;
class TPlanDrawing;
class TDockSite;
class TEditModes;
class TListEditors;
class TFormDocuments;
class TCommandHost;
class TPlanEditing;
class TMemberInput;
class TViewPages;
struct TCommandSet;
struct TMenuRow;

using kv::GetDivPoint;
// Clears grid point (x, y) of the current floor (the node number stays).
void ClearGridPoint(int x, int y);

class TMainForm : public QMainWindow {
    Q_OBJECT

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
    // What the window shows and how, and the widgets of its layout
    // (mainwin/FormState.h).
    TFormState& State() { return fState; }
    TFormWidgets& Widgets() { return fWidgets; }

    // Registry settings.
    void LoadSettings();
    void SaveSettings();
    // The display options of the options dialog: the only writer of the
    // palette indices of the plan's colours (walls, girders, sub-beams,
    // slabs, frame walls, selection), the colour dialog's custom colour and
    // the drawing's FontID, AxisLine and ViewMarginX (LoadSettings hands it
    // the registry's, the command host the dialog's; the drawing's layout
    // itself only puts a font step out of range back to 0).  ApplyColors
    // draws with the colours.
    void TakeViewOptions(const kv::TViewOptions& options);
    void ApplyColors();
    void ApplyViewFont();
    // The documents service: the document of the run and its commands.
    kv::TDocuments& Documents();
    TFormDocuments& DocumentSide() { return *fDocuments; }
    // Caption of the window and application title from the document name.
    void SetCaption();
    void UpdateCboCalcOpt();
    // -- plan view --------------------------------------------------
    // The plan's drawing: its layout, the whole plan, the single members and
    // the axis names, on the plan page's paint box.
    TPlanDrawing& Drawing() { return *fDrawing; }
    // The editing modes: the mode switch, the enabling of the commands, the
    // zoom, the mode's status-bar text and the clearing of the view page.
    TEditModes& Modes() { return *fModes; }
    // The message list (Add: a line, icon the index of the list's image)
    // and the status bar's progress bar on panel 0 (Show: 0 opens it, 1 to
    // 100 shows that percentage, -1 closes it); the run and the document
    // code reach them here.
    kv::TMessages& Messages() { return fMessages; }
    // The plan view's zoom, selection, display items (kShow*) and redraw
    // gate; its hooks draw on this window's plan.
    kv::TPlanViewOf<15>& Plan() { return fPlan; }
    const kv::TPlanViewOf<15>& Plan() const { return fPlan; }
    // The progress bar on status-bar panel 0 (Show: 0 opens it, 1 to 100
    // shows that percentage, -1 closes it).
    kv::TStatusProgress& Progress() { return fProgress; }
    // Scrolls the plan to its top left corner.
    void ScrollPlanHome();
    // A turn of the mouse wheel over the plan: vertical, horizontal with
    // Shift (or from a sideways wheel); angleDelta in eighths of a degree.
    void PlanWheel(QPoint angleDelta, Qt::KeyboardModifiers modifiers);
    // Writes floor nKai's file (-1: the current floor, only when changed).
    [[nodiscard]] TIOResult SaveKai(int nKai = -1);
    // Takes the capacities and the mouse mode of an accepted environment dialog.
    void ApplyEnvSet(const TEnvSetDlg& dlg);

    // Sets the calculation level from the tool-bar box (items 2 and 3 are
    // the levels 3 and 4).
    void CboCalcOptClick();

    // What the window does for the command units (mainwin/Commands.h), whose
    // handlers the menu table names: the environment dialog.
    void EditEnvironment();

    // Member input on the current floor: the dialogs of the members
    // selected on the plan, the node moves and the walls on slabs.
    TMemberInput& Input() { return *fInput; }

    // The section and load list editors, and the overview kept in step
    // around modal input.
    TListEditors& ListEditors() { return *fLists; }

    // The axes service: adding, moving, deleting and renaming axes over
    // every floor (common/gui/Axes.h, hooks in MainFormAxes.cpp).
    kv::TAxes& Axes() { return *fAxes; }

    // -- tool bars, docking and the tool window
    // Builds the speed buttons of the three tool bars (each only runs its
    // menu command) and the mode box; called by the layout.
    void BuildToolBars();
    // The left dock site of the mode panels and the view option windows.
    TDockSite& DockSite() { return *fDock; }

    // The commands by name, and the menus and items the menu table made
    // (Menu("InpKai1"), Action("Save1")); Run("Calc1") runs one through the
    // guarded dispatcher.
    kv::TCommands& Commands() { return fCommandsByName; }

    // Section combos of the member mode panel (0 columns, 1 girders, 2 both).
    void RefreshModeMarks(int which);

    // The plan's mouse editing: press, drag and release, the keys, making
    // columns and girders, node states and deleting the selection.
    TPlanEditing& Editing() { return *fEditing; }

    // View pages: 0 plan, 1 first-stage frames, 2 ultimate-capacity frames, 3 text.
    TViewPages& Pages() { return *fPages; }
    void ClearMessage();

    // The work base of the run (folder and claimed base name).
    kv::TWorkBase& WorkBase() { return fWorkBase; }
    // What the command units and the mode panels reach the window by.
    TCommandHost& Host() { return *fHost; }
    // The command units, whose handlers the menu table names.
    TCommandSet& Units() { return *fCommands; }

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
    void Splitter1Moved();
    void BuildLayout();
    void BuildMenu();
    void BuildRecentMenu();
    void InstallResetHooks();
    void CreateWorkBase();
    void BuildPlanPage();

    // Wires the level box and the message list's pop-up menu.
    void BuildCalcControls();

    TFormState fState;
    TFormWidgets fWidgets;
    kv::TMessages fMessages;
    kv::TPlanViewOf<15> fPlan;
    std::unique_ptr<TPlanDrawing> fDrawing;
    std::unique_ptr<TDockSite> fDock;
    std::unique_ptr<TEditModes> fModes;
    std::unique_ptr<TListEditors> fLists;
    kv::TStatusProgress fProgress;
    kv::TWorkBase fWorkBase;
    std::unique_ptr<TFormDocuments> fDocuments;
    std::unique_ptr<TCommandHost> fHost;
    std::unique_ptr<TCommandSet> fCommands;
    std::unique_ptr<TPlanEditing> fEditing;
    std::unique_ptr<TMemberInput> fInput;
    std::unique_ptr<TViewPages> fPages;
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

// Copies the default tables from the installed folder into the data folder
// (only those missing there).
void CopyDefaultTables(const QString& source, const QString& target);
// Index of the first item of combo equal to the trimmed text; 0 when none.
int ComboIndexOf(const QComboBox* combo, const QString& text);

// Shows the debug window when the debug mode is on; nothing otherwise.
void ShowDebugWindow();

// The window's side of the command units' interface.
std::unique_ptr<TCommandHost> MakeCommandHost(TMainForm& form);

} // namespace kv6
