#pragma once
// KVW2's main window: its start-up (FormCreate), the reset of the model for
// a new building, the first paint (which opens a document named on the
// command line), and the close question and close.  The window is KVW2's
// own class; it shares its design, not its code, with KV6's main window.
//
// The window owns its layout (the controls it builds), its settings and
// page state (FormState.h) and the services over them; the work on the
// plan and the pages is done by the units it owns and hands out: the plan
// drawing, the mouse editing, the edit modes, the view pages and the dock
// sites.  The command units reach the window through these.
#include "common/gui/Axes.h"
#include "common/gui/Commands.h"
#include "common/gui/Documents.h"
#include "common/gui/Floors.h"
#include "common/gui/Messages.h"
#include "common/gui/PlanView.h"
#include "platform/WorkFolder.h"
#include "walltype/core/ZelEditW0.h"
#include "walltype/mainwin/FormDocuments.h"
#include "walltype/mainwin/FormState.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QDialog;
class QTabWidget;
class QWidget;

namespace kv {
struct TToolKind;
struct TViewOptions;
} // namespace kv

namespace kvw2 {

class TPlanDrawing;
class TPlanEditing;
class TDockSite;
class TViewPages;
class TEditModes;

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
    // Selects the calculation level's item of CboCalcOpt from nCalcOpt:
    // 0 -> 0, 1 or 2 -> 1, 3 -> 2, other values none.
    void ShowCalcLevel();
    // "終了(&X)": the save question when the document changed, the
    // settings, then the window closes without asking again.
    void Exit1Click();

    // The caption: the document name, " - " and strAppTitle.
    void SetCaption();

    // The documents service: the document of the run (its name and path)
    // and its commands; KVW2's side of it (FormDocuments.h) reads and writes
    // the data file and the floor files and opens the command line's file.
    kv::TDocuments& Documents();
    TFormDocuments& DocumentSide() { return *fDocuments; }

    // The window's parts (FormState.h): the display settings kept in the
    // registry, the state of the pages, the controls of the layout and the
    // hooks a caller may set.
    TFormSettings& Settings() { return fSettings; }
    TFormState& State() { return fState; }
    TFormWidgets& Widgets() { return fWidgets; }
    TFormHooks& Hooks() { return fHooks; }
    // The frame page's moment lines, drawn or not, and their scale (0..2):
    // the only writer of bDrawCurve and nCurveScale, called by LoadSettings
    // with the registry's values and by the frame page's form when the user
    // changes them.
    void KeepCurveSettings(bool drawCurve, int curveScale);
    // The side (0, 1) of the floor framing editor's tool panel, kept for the
    // editor's next run and the registry: read by the editor and
    // SaveSettings, set by LoadSettings and by the editor when it closes.
    int32_t SubToolPos() const { return fSubToolPos; }
    void KeepSubToolPos(int32_t pos) { fSubToolPos = pos; }

    // The units that do the work on the plan and the pages: the drawing of
    // the plan and its rulers (PlanDrawing.h), the mouse editing with its
    // mouse state (PlanEditing.h), the edit modes with the enabling by mode
    // and the status bar's mode text (EditModes.h), the plan, frame and text
    // pages shown by turns (ViewPages.h), and the dock sites of the bars and
    // tool boxes with the tool window switch (DockSite.h).
    TPlanDrawing& Drawing() { return *fDrawing; }
    TPlanEditing& Editing() { return *fEditing; }
    TEditModes& Modes() { return *fModes; }
    TViewPages& Pages() { return *fPages; }
    TDockSite& DockSite() { return *fDockSite; }
    // Makes the tool window (Widgets().ToolDlg) with the parts it works on;
    // it is made on its first showing and kept.
    TToolDlg* MakeToolWindow();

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
    kv::TStatusProgress& Progress() { return fProgress; }

    // The settings in the registry (read once at start, written at the end).
    void LoadSettings();
    void SaveSettings();
    // The recent-file items of the File menu from OldFiles.
    void BuildRecentMenu();
    // The seven plan colours from ColorID.
    void ApplyColors();
    // FontID outside 0..3 is taken as 1; the plan's font is FontID + 8 points.
    void ApplyViewFont();
    // "再描画(&R)".
    void ReDraw1Click();

    // Commands by their menu item's name ("InpData1", "GlobalData1", ...):
    // the units that own them register them; an item, button or label
    // whose command is not registered stays disabled.
    kv::TCommands& Commands() { return fCommands; }

    void ChangeCursor(bool normal);

    // The floors service (common/gui/Floors.h, hooks in MainFormFloors.cpp):
    // switching the current floor with the floor box and its buttons, adding,
    // deleting and reordering floors.
    kv::TFloors& Floors() { return *fFloors; }
    // Runs a dialog through Hooks().ExecDialog (unset: exec); its modal result.
    int RunDialog(QDialog& dialog);

    // The axes service (menu "軸の編集(&A)"; common/gui/Axes.h, hooks in
    // MainFormAxis.cpp): adding, moving, deleting and renaming axes on every
    // floor at once.
    kv::TAxes& Axes() { return *fAxes; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    // The menu bar from its table (MenuTable.cpp), built in MainFormLayout.cpp.
    void BuildMenus();
    void BuildDocumentCommands();
    void BuildFloorCommands();
    void BuildAxisCommands();
    class TFloorModel;
    class TAxisModel;
    // The top band with its bars, and the view pages (MainFormLayout.cpp).
    void BuildControlBar();
    QTabWidget* BuildViewPages();
    // The message list with its pop-up menu and the topic panel.
    QWidget* BuildMessagePanel();
    // The plan page with its rulers, the menus of the plan and the mode
    // tool boxes.
    QWidget* BuildPlanPage();
    void BuildPlanCommands();
    void CreateModeBoxes();
    // The display options of the options dialog: the only writer of FontID,
    // AxisLine, ViewMarginX, ColorID and CustomColor (LoadSettings hands it
    // the registry's).  ApplyViewOptions also sets the colours and the font
    // from them, lays the plan out again and draws the page again.
    void TakeViewOptions(const kv::TViewOptions& options);
    void ApplyViewOptions(const kv::TViewOptions& options);
    // The parts of the first paint: the mode panel and the document named
    // on the command line.
    void FirstPaint();
    void QueueFirstPaint();
    bool FormCloseQuery();
    void FormClose();

    TFormSettings fSettings;
    TFormState fState;
    TFormWidgets fWidgets;
    TFormHooks fHooks;
    int32_t fSubToolPos = 0;
    QStringList fArguments;
    std::unique_ptr<TFormDocuments> fDocuments;
    kv::TWorkBase fWorkBase;
    bool fStarted = false;
    bool fClosed = false;     // FormClose has run
    bool fCloseAsked = false; // Exit1Click asked already
    bool fFirstPaintQueued = false;
    kv::TMessages fMessages;
    // The display items start with the girder, slab and sub-beam marks shown.
    kv::TPlanViewOf<9> fPlan{{true, true, true, false, false, false, false, false, false}};
    kv::TStatusProgress fProgress;
    kv::TCommands fCommands;
    std::unique_ptr<TPlanDrawing> fDrawing;
    std::unique_ptr<TDockSite> fDockSite;
    std::unique_ptr<TViewPages> fPages;
    std::unique_ptr<TEditModes> fModes;
    // Made after the parts it works on (the drawing, the dock site, the
    // pages and the modes), which are handed to it.
    std::unique_ptr<TPlanEditing> fEditing;
    std::unique_ptr<kv::TFloors> fFloors;
    std::unique_ptr<kv::TAxes> fAxes;
};

// The hand-over file of the secondary-member program, written at path (the
// work base itself) as a whole or not at all; raises EInOutError.
void WriteWallToolsExchangeFile(const QString& path);
// KVW2's companion design programs: slab, RC sub-beam, continuous footing.
const std::vector<kv::TToolKind>& WallToolKinds();

} // namespace kvw2
