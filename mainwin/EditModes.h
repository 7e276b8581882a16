#pragma once
// The editing modes of KV6's plan: the switch between the modes and their
// panels, the enabling of menus and buttons by mode, selection, floor and
// zoom step, the zoom commands of the plan and the frame pages, the mode
// text of the status bar and the clearing of the view page shown.  The mode
// and its sub-modes are the window's state; the window's layout builds the
// mode box and the mode buttons.
namespace kv6 {

class TMainForm;
struct TFormState;
struct TFormWidgets;

class TEditModes {
public:
    explicit TEditModes(TMainForm& form);
    TEditModes(const TEditModes&) = delete;
    TEditModes& operator=(const TEditModes&) = delete;

    // Shows the panel of the page and mode shown (docked or floating), and
    // on the plan follows the mode with the box, the buttons and the menu.
    void ChangeMode();
    // Enables the commands by mode, selection, floor and zoom step.
    void SetStat();
    // The mode's text on status-bar panel 1 (a frame page: its legend).
    void UpdateStatusBar();
    // Switches the editing mode (kMode*) as its button and pop-up item do.
    void SelectViewMode(int mode);
    // The mode box's choice.
    void CboViewModeSelect();
    // Zooms the plan or the frame page shown in (step 1) or out (-1).
    void ZoomBy(int step);
    // Fills the active view page white.
    void TheClear();

private:
    TMainForm& fForm;
    // The window's parts it works on.
    TFormState& fState;
    TFormWidgets& fWidgets;
};

} // namespace kv6
