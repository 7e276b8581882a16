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

namespace kvtest {
class MainFormTest;
}

namespace kv6 {

class TMainForm;
class TPlanDrawing;
class TEditModes;
struct TFormState;
struct TFormWidgets;

class TPlanEditing {
public:
    explicit TPlanEditing(TMainForm& form);

    // Wires the plan's mouse events, the context menu and the keys (after
    // the layout and the menus are built).
    void Build();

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

    // The girder line: drawn, press pixel, last drawn end, grid point of the start.
    bool BeamSwitch = false;
    QPoint BeamInit, BeamOld, BeamStart;
    // The rubber band: drawn, press pixel and last drawn corner.
    bool DragRectSwitch = false;
    QPoint DragInit, DragOld;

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

    kv::TPlanViewOf<15>& Plan() const;
    TPlanDrawing& Drawing() const;
    // The editing mode and its sub-modes.
    const TEditModes& Modes() const;

    // The tests set the marks as a stored window would have them.
    friend class ::kvtest::MainFormTest;

    TMainForm& fForm;
    TFormState& fState;
    TFormWidgets& fWidgets;
    int32_t fPlaceColMark = -1;
    int32_t fPlaceBeamMark = -1;
};

} // namespace kv6
