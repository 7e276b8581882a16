#pragma once
// The five edit modes of KVW2's plan (EditModes.cpp): the switch between
// the modes and their tool boxes, the enabling of menus and buttons by mode,
// selection, floor and zoom step, the zoom commands, the mode text of the
// status bar, the end of a selection and the display settings.  It owns the
// mode and its sub-modes: everyone reads them here, the mode changes only by
// SelectViewMode and the sub-modes by their boxes.  The window's layout
// builds the menus of the plan and the mode boxes.
#include "common/gui/PlanView.h"

#include <functional>

class QAction;
class QComboBox;
class QMenu;
class QString;

namespace kv {
class TCommands;
struct TViewOptions;
} // namespace kv

namespace kvw2 {

class TDockSite;
class TPlanDrawing;
class TViewPages;
struct TFormWidgets;
struct TFormSettings;

class TEditModes {
public:
    // plan: the zoom, the selection counts and the last pick; commands:
    // the menu items and buttons enabled by mode; widgets: the mode boxes,
    // the tool window, the bars and the status bar; settings: whether the
    // boxes are docked and the display options the options dialog starts
    // from; applyViewOptions: the window takes the options dialog's choice,
    // sets the colours and the font from it and draws the page again.
    TEditModes(kv::TPlanViewOf<9>& plan, kv::TCommands& commands, TFormWidgets& widgets,
               const TFormSettings& settings, std::function<void(const kv::TViewOptions&)> applyViewOptions);
    // The page, the drawing and the dock site are made after the edit modes
    // (they read the mode): the window hands them over once, right after
    // making them.
    void Bind(TViewPages& pages, TPlanDrawing& drawing, TDockSite& dockSite);
    TEditModes(const TEditModes&) = delete;
    TEditModes& operator=(const TEditModes&) = delete;

    // The edit mode (0 beams, 1 floor framing, 2 points, 3 results, 4
    // section output) and the sub-modes of the point, result and section
    // output boxes.
    int ViewMode() const { return fViewMode; }
    int NodeView() const { return fNodeView; }
    int RsltView() const { return fRsltView; }
    int MatView() const { return fMatView; }
    // Switches the edit mode as its button, its menu item, the mode box and
    // the tool window's pages do: the mode box shows it, ChangeMode follows.
    void SelectViewMode(int mode);
    // The point box's choice: the status text, the end of the selection and
    // the plan drawn again with the sub-mode's marks.
    void SelectNodeView(int view);
    // The result box's choice: the plan drawn again and its status text.
    void SelectResultView(int view);
    // The section output box's choice: the plan drawn again.
    void SelectMatView(int view);
    // The model's reset: mode 0, no box changed (its caller puts them in
    // step).
    void ResetMode() { fViewMode = 0; }
    // The start of the window: the sub-modes back to their first.
    void ResetSubModes() { fNodeView = fRsltView = fMatView = 0; }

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
    // Enables an item by its rule and its command.
    void EnableItem(QAction* item, bool rule);

private:
    // The menu table's item or menu of that name (the window's commands).
    QAction* Item(const char* name) const;
    QMenu* Menu(const char* name) const;

    kv::TPlanViewOf<9>& fPlan;
    kv::TCommands& fCommands;
    TFormWidgets& fWidgets;
    const TFormSettings& fSettings;
    std::function<void(const kv::TViewOptions&)> fApplyViewOptions;
    // Bound after construction.
    TViewPages* fPages = nullptr;
    TPlanDrawing* fDrawing = nullptr;
    TDockSite* fDockSite = nullptr;
    int fViewMode = 0;
    int fNodeView = 0, fRsltView = 0, fMatView = 0;
};

} // namespace kvw2
