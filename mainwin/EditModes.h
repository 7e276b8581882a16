#pragma once
// The editing modes of KV6's plan: the switch between the modes and their
// panels, the enabling of menus and buttons by mode, selection, floor and
// zoom step, the zoom commands of the plan and the frame pages, the mode
// text of the status bar and the clearing of the view page shown.  It owns
// the mode and its sub-modes: every part reads them here and only the
// switches below change them.  The window's layout builds the mode box and
// the mode buttons.
#include "common/gui/PlanView.h"

#include <cstdint>

class QWidget;

namespace kvtest {
class MainFormTest;
}

namespace kv {
class TCommands;
}

namespace kv6 {

class TDockSite;
class TPlanDrawing;
class TPlanEditing;
class TViewPages;
struct TFormWidgets;

class TEditModes {
public:
    // window: where the zoom buttons of the tool bar are found; widgets: the
    // mode box, the mode buttons, the step buttons and the status bar;
    // commands: the items enabled by mode; plan: the selection and the zoom.
    TEditModes(QWidget& window, TFormWidgets& widgets, kv::TCommands& commands, kv::TPlanViewOf<15>& plan);
    // The parts made after the modes because they read the mode: the page
    // shown, the plan's drawing and the dock site that places the mode
    // panels.  The window binds them right after building them, before any
    // mode changes.
    void Bind(const TViewPages& pages, TPlanDrawing& drawing, TDockSite& dock);
    // The plan's mouse editing, made after the layout: a change of mode ends
    // its selection.  The window binds it right after building it.
    void BindEditing(TPlanEditing& editing);
    TEditModes(const TEditModes&) = delete;
    TEditModes& operator=(const TEditModes&) = delete;

    // Shows the panel of the page and mode shown (docked or floating), and
    // on the plan follows the mode with the box, the buttons and the menu.
    void ChangeMode();
    // Enables the commands by mode, selection, floor and zoom step.
    void SetStat();
    // The mode's text on status-bar panel 1 (a frame page: its legend).
    void UpdateStatusBar();
    // The editing mode (kMode*, the items of the mode box) and its sub-modes:
    // the node mode's (kNodeMode*), the result shown on the plan (kRslt*)
    // and the section check's (kMatMode*).
    const int32_t& ViewMode() const { return fViewMode; }
    const int32_t& NodeView() const { return fNodeView; }
    const int32_t& RsltView() const { return fRsltView; }
    const int32_t& MatView() const { return fMatView; }
    // Switches the editing mode (kMode*) as its button and pop-up item do:
    // the mode box follows and the mode's panel shows.
    void SelectViewMode(int mode);
    // The node mode panel's choice: the selection ends and the plan is drawn
    // again with the sub-mode's marks.
    void SelectNodeView(int mode);
    // The results panel's choice (status: the status bar tells what it shows).
    void SelectResultView(int view, bool status);
    // The section check panel's choice.
    void SelectMatView(int view);
    // The model's reset: the first mode in the box, no panel changed.
    void ResetMode();
    // The start of the window: the sub-modes back to their first.
    void ResetSubModes();
    // The mode box's choice.
    void CboViewModeSelect();
    // Zooms the plan or the frame page shown in (step 1) or out (-1).
    void ZoomBy(int step);
    // Fills the active view page white.
    void TheClear();

private:
    // The tests set the mode as a stored window would have it.
    friend class ::kvtest::MainFormTest;
    // The view page shown (kPage*).
    int32_t Page() const;

    QWidget& fWindow;
    // The widgets of the window's layout it works on.
    TFormWidgets& fWidgets;
    kv::TCommands& fCommands;
    kv::TPlanViewOf<15>& fPlan;
    // Bound by the window (Bind, BindEditing).
    const TViewPages* fPages = nullptr;
    TPlanDrawing* fDrawing = nullptr;
    TDockSite* fDock = nullptr;
    TPlanEditing* fEditing = nullptr;
    int32_t fViewMode = 0;
    int32_t fNodeView = 0;
    int32_t fRsltView = 0;
    int32_t fMatView = 0;
};

} // namespace kv6
