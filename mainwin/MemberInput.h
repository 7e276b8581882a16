#pragma once
// Member input on the current floor of KV6's plan: the dialogs of the
// members selected on the plan (floor framing of spans, columns, girders,
// node loads, support strengths, support conditions, node sameness), the
// moves of the selected nodes, and the walls on slabs.
#include "common/gui/PlanView.h"
#include "model/IOResult.h"

#include <cstdint>
#include <functional>

class QWidget;

namespace kv {
class TStatusProgress;
}

namespace kv6 {

class TCommandHost;
class TDockSite;
class TEditModes;
class TListEditors;
class TPlanDrawing;
class TPlanEditing;
struct TFormState;
struct TFormWidgets;

class TMemberInput {
public:
    // window: the parent of the dialogs; plan: the selection the inputs act
    // on; drawing: the plan drawn again after an input; modes: the editing
    // mode, the status texts and the clearing of the view; dock: whether the
    // tool window is on; lists: the overview kept in step around the floor
    // framing dialog; host: runs the dialogs modally (tests answer there);
    // progress: the bar of the passes over every floor; widgets: the
    // status bar's mode text; state: the floor dialogs' seam; saveKai:
    // writes a floor's file (-1 the current floor, only when changed).
    TMemberInput(QWidget& window, kv::TPlanViewOf<15>& plan, TPlanDrawing& drawing, TEditModes& modes,
                 const TDockSite& dock, TListEditors& lists, TCommandHost& host,
                 kv::TStatusProgress& progress, TFormWidgets& widgets, const TFormState& state,
                 std::function<TIOResult(int)> saveKai);
    TMemberInput(const TMemberInput&) = delete;
    TMemberInput& operator=(const TMemberInput&) = delete;
    // The plan's editing, which ends the selection after an input.  It is
    // made after this part (it opens the inputs of a press), so the window
    // hands it in by this call right after building both.
    void BindEditing(TPlanEditing& editing) { fEditing = &editing; }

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
    // First free row of ColumnInfo (bColumn not 0) or BeamInfo; -1 when full.
    int FindFreeMemberRow(int bColumn);

    // The walls on slabs: the dialog of the menu, and the one the member
    // mode panel's button opens.
    void EditWallsOnSlabs();
    void BtnZWallClick();

    // Where the floor framing dialog shows its tools (0 or 1): kept from one
    // dialog to the next; the settings load hands in the registry's.
    int32_t SubToolPos() const { return fSubToolPos; }
    void KeepSubToolPos(int32_t pos) { fSubToolPos = pos; }

private:
    kv::TPlanViewOf<15>& Plan() const { return fPlan; }
    TPlanDrawing& Drawing() const { return fDrawing; }
    TPlanEditing& Editing() const { return *fEditing; }

    // The pass of a node move over the other floors: each is loaded, moved
    // by apply, derived and written; the current floor is loaded again.
    // False after a failure the user has been told of.
    bool MoveOtherFloors(const std::function<int()>& apply, int& changedFloors);
    // What follows a plan move or rotation of the current floor (count
    // items changed; all: every floor).
    void FinishNodeMove(const char* command, int count, bool all, bool rotation,
                        const std::function<int()>& apply);

    QWidget& fWindow;
    kv::TPlanViewOf<15>& fPlan;
    TPlanDrawing& fDrawing;
    TEditModes& fModes;
    const TDockSite& fDock;
    TListEditors& fLists;
    TCommandHost& fHost;
    kv::TStatusProgress& fProgress;
    TFormWidgets& fWidgets;
    const TFormState& fState;
    std::function<TIOResult(int)> fSaveKai;
    TPlanEditing* fEditing = nullptr;
    int32_t fSubToolPos = 0;
};

} // namespace kv6
