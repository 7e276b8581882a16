#pragma once
// Mouse editing of KV6's plan: press, drag and release by editing mode and
// mouse setting, the girder line and the rubber band, the hit tests, the
// creation of columns and girders, switching grid points between node and
// no node, selecting all and ending the selection, deleting the selection,
// the plan's context menu and the keys the main window sees before its
// controls.
#include "common/gui/PlanView.h"

#include <QPoint>
#include <Qt>
#include <cstdint>
#include <functional>

class QWidget;

namespace kv {
class TCommands;
}

namespace kvtest {
class MainFormTest;
}

namespace kv6 {

class TDockSite;
class TEditModes;
class TMemberInput;
class TPlanDrawing;
class TViewPages;
struct TFormState;
struct TFormWidgets;
struct TMenuRow;

class TPlanEditing {
public:
    // window: the parent of the context menu and the window whose keys the
    // editing sees first; plan: the zoom, the selection and the redraw gate;
    // drawing: the members drawn as they are picked and made; modes: the
    // editing mode, the zoom of the keys, the status texts and the clearing
    // of the view; pages: the page shown (presses count on the plan page
    // only); dock: whether the tool window is on; commands: the items the
    // keys follow and the context menu's commands; widgets: the plan's paint
    // box and the context menu; state: the mouse setting and the run's hold
    // on the plan; input: the dialogs a press opens and the free member rows.
    TPlanEditing(QWidget& window, kv::TPlanViewOf<15>& plan, TPlanDrawing& drawing, TEditModes& modes,
                 const TViewPages& pages, const TDockSite& dock, kv::TCommands& commands,
                 TFormWidgets& widgets, const TFormState& state, TMemberInput& input);
    TPlanEditing(const TPlanEditing&) = delete;
    TPlanEditing& operator=(const TPlanEditing&) = delete;

    // Wires the plan's mouse events, the context menu and the keys (after
    // the layout and the menus are built); runRow runs a row of the context
    // menu (its handlers are the window's commands).
    void Build(const std::function<void(const TMenuRow&)>& runRow);

    // Mouse events of the plan's paint box (pixels of the paint box).
    void TheViewMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void TheViewMouseMove(Qt::KeyboardModifiers Shift, int X, int Y);
    void TheViewMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    // Keys seen before the focused control; true when the key was used.
    bool KeyDown(int Key, Qt::KeyboardModifiers Shift);

    // A column at grid point (nx, ny) / girders on line n0 of direction xy
    // (0 X, 1 Y) from n1 to n2, of section nIndex (-1: the one chosen on
    // the member mode panel); bDraw draws them.  False when none was made.
    bool MakeColumn(int nx, int ny, bool bDraw, int nIndex);
    bool MakeBeam(int xy, int n0, int n1, int n2, bool bDraw, int nIndex);
    // Turns grid point (nx, ny) into a node or back; false when refused.
    bool ModifyNodeCondition(int nx, int ny);
    // Deletes the selected members of the editing mode after asking.
    void DeleteMemb();
    // Ends the selection (bAll: every mark, also of members not counted as
    // selected); nFlag 1: the tool window itself takes a list's selection
    // into the plan and keeps its lists as they are.
    void SelectEnd(bool bAll, int nFlag);
    // Selects every member of the editing mode.
    void SelectAllMembers();

    // The sections that new columns and girders receive (index in
    // ColumnName, BeamName; -1 none): the member mode panel's choice, or
    // the entry its combos fall back to when the lists change.
    int32_t PlaceColMark() const { return fPlaceColMark; }
    int32_t PlaceBeamMark() const { return fPlaceBeamMark; }
    void SetPlaceColMark(int32_t entry) { fPlaceColMark = entry; }
    void SetPlaceBeamMark(int32_t entry) { fPlaceBeamMark = entry; }

    // The plan's context menu opens on a right click unless the last press
    // selected a member with the select button; showing the plan page lets
    // it open again.
    bool AutoPopup() const { return fAutoPopup; }
    void AllowPopup() { fAutoPopup = true; }

    // The model's reset: no girder line and no rubber band is being drawn
    // (what was drawn of them is left to the redraw).
    void ForgetDrags();

private:
    // Hit tests of a press: grid point (mode and node sub-mode decide the
    // candidates), girder, span (-1 none).
    bool HitNode(int X, int Y, int& hx, int& hy) const;
    bool HitBeam(int X, int Y, int& hx, int& hy, int& hxy) const;
    int HitSpan(int X, int Y) const;
    // The press of each editing mode on what it hit; true when it starts
    // the rubber band.  selected: a member was picked with the select button.
    struct TPress {
        bool input, select, shift, plainLeft, margin, hit;
        int hx, hy, span;
    };
    bool PressColumn(const TPress& p, bool& selected);
    bool PressBeam(const TPress& p, int X, int Y, bool& selected);
    bool PressSubFrame(const TPress& p, bool& selected);
    bool PressNode(const TPress& p, bool& selected);
    void PressMat(const TPress& p, int X, int Y);
    // The release of the girder line (makes the girders between its ends)
    // and of the rubber band (selects what it holds).
    void EndBeamLine(int X, int Y);
    void EndRubberBand(int X, int Y);

    kv::TPlanViewOf<15>& Plan() const { return fPlan; }
    TPlanDrawing& Drawing() const { return fDrawing; }
    // The editing mode and its sub-modes.
    const TEditModes& Modes() const { return fModes; }

    // The tests set the marks as a stored window would have them.
    friend class ::kvtest::MainFormTest;

    QWidget& fWindow;
    kv::TPlanViewOf<15>& fPlan;
    TPlanDrawing& fDrawing;
    TEditModes& fModes;
    const TViewPages& fPages;
    const TDockSite& fDock;
    kv::TCommands& fCommands;
    TFormWidgets& fWidgets;
    const TFormState& fState;
    TMemberInput& fInput;
    int32_t fPlaceColMark = -1;
    int32_t fPlaceBeamMark = -1;
    bool fAutoPopup = true;
    // The girder line: drawn, press pixel, last drawn end, grid point of the start.
    bool BeamSwitch = false;
    QPoint BeamInit, BeamOld, BeamStart;
    // The rubber band: drawn, press pixel and last drawn corner.
    bool DragRectSwitch = false;
    QPoint DragInit, DragOld;
};

} // namespace kv6
