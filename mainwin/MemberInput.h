#pragma once
// Member input on the current floor of KV6's plan: the dialogs of the
// members selected on the plan (floor framing of spans, columns, girders,
// node loads, support strengths, support conditions, node sameness), the
// moves of the selected nodes, and the walls on slabs.
#include "common/gui/PlanView.h"

namespace kv6 {

class TMainForm;
class TPlanDrawing;
struct TFormState;
struct TFormWidgets;

class TMemberInput {
public:
    explicit TMemberInput(TMainForm& form);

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

private:
    kv::TPlanViewOf<15>& Plan() const;
    TPlanDrawing& Drawing() const;

    TMainForm& fForm;
    TFormState& fState;
    TFormWidgets& fWidgets;
};

} // namespace kv6
