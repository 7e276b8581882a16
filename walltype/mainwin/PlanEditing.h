#pragma once
// The mouse editing of KVW2's plan (PlanEditing.cpp): press, drag and
// release by edit mode and mouse setting, the beam drawn with a rubber line,
// the rubber band, the hit tests and the keys the window sees first.  It
// edits the model's tables of the current floor and asks the window's plan
// drawing, mode boxes and commands for the rest; the window's layout
// installs it on the plan (BuildMouseEditing).
#include <QPoint>
#include <Qt>

namespace kvw2 {

class TMainForm;
struct TFormWidgets;
struct TFormSettings;
struct TFormState;

// The mouse on the plan: a beam being drawn (its press point, the grid
// indices of its start point and the last end of its rubber line) and a
// rubber band (its fixed corner and its last moving corner); pixels.
struct TMouseState {
    bool BeamSwitch = false;
    QPoint BeamOld;
    bool DragRectSwitch = false;
    QPoint BeamInit, BeamStart, DragInit, DragOld;
};

class TPlanEditing {
public:
    explicit TPlanEditing(TMainForm& form);
    TPlanEditing(const TPlanEditing&) = delete;
    TPlanEditing& operator=(const TPlanEditing&) = delete;

    // The event filter on the plan and its scroll box, the rubber line's
    // overlay and the member commands of the plan.
    void BuildMouseEditing();
    void TheViewMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void TheViewMouseMove(Qt::KeyboardModifiers Shift, int X, int Y);
    void TheViewMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    // A press on the scroll box outside the plan allows the pop-up again.
    void ScrollBox1MouseDown();
    // Esc, Page Up, Page Down and Delete; true when the key was used.
    bool FormKeyDown(int Key);
    // The hit tests: a grid point, a beam, a span (-1 none).
    bool HitNode(int X, int Y, int& hx, int& hy) const;
    bool HitBeam(int X, int Y, int& hx, int& hy, int& hxy) const;
    int HitSpan(int X, int Y) const;

    TMouseState& Mouse() { return fMouse; }

private:
    TMainForm& fForm;
    // The window's parts it works on.
    TFormWidgets& fWidgets;
    TFormState& fState;
    TFormSettings& fSettings;
    TMouseState fMouse;
};

} // namespace kvw2
