#pragma once
// The mouse editing of KVW2's plan (PlanEditing.cpp): press, drag and
// release by edit mode and mouse setting, the beam drawn with a rubber line,
// the rubber band, the hit tests, the keys the window sees first, the
// member commands of the plan and the rule of the plan's pop-up menu.  It
// edits the model's tables of the current floor and asks the plan drawing,
// the edit modes and the commands for the rest; the window's layout
// installs it on the plan (BuildMouseEditing).
#include "common/gui/PlanView.h"

#include <QPoint>
#include <Qt>

class QWidget;

namespace kv {
class TCommands;
} // namespace kv

namespace kvw2 {

class TDockSite;
class TEditModes;
class TPlanDrawing;
class TViewPages;
struct TFormWidgets;
struct TFormSettings;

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
    // plan: the zoom, the selection counts and the redraw gate; modes: the
    // edit mode read and the selection ended; pages: the page shown (the
    // mouse edits only on the plan page); dockSite: whether the tool window
    // is up (its lists follow a pick); widgets: the plan, its pop-up menu,
    // the node box and the tool window; settings: the plan's margins.
    TPlanEditing(kv::TPlanViewOf<9>& plan, TEditModes& modes, const TViewPages& pages, TPlanDrawing& drawing,
                 const TDockSite& dockSite, kv::TCommands& commands, TFormWidgets& widgets,
                 const TFormSettings& settings);
    TPlanEditing(const TPlanEditing&) = delete;
    TPlanEditing& operator=(const TPlanEditing&) = delete;

    // The event filter on the plan and its scroll box (window: the filter's
    // owner and the window whose keys it sees first), the rubber line's
    // overlay and the member commands of the plan.
    void BuildMouseEditing(QWidget& window);
    void TheViewMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void TheViewMouseMove(Qt::KeyboardModifiers Shift, int X, int Y);
    void TheViewMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    // A press on the scroll box outside the plan allows the pop-up again.
    void ScrollBox1MouseDown();
    // The plan's pop-up menu pops up on a right click: after a press that
    // selected nothing, and again once the plan page is shown (AllowPopup).
    bool AutoPopup() const { return fAutoPopup; }
    void AllowPopup() { fAutoPopup = true; }
    // Esc, Page Up, Page Down and Delete; true when the key was used.
    bool FormKeyDown(int Key);
    // The hit tests: a grid point, a beam, a span (-1 none).
    bool HitNode(int X, int Y, int& hx, int& hy) const;
    bool HitBeam(int X, int Y, int& hx, int& hy, int& hxy) const;
    int HitSpan(int X, int Y) const;

    // The member commands of the plan: select all, input and delete of the
    // mode's members; DeleteMemb deletes the selected members of the mode
    // after the question.  MakeBeam: main beams of direction xy on axis n0
    // between the grid indices n1 < n2, one per run of points in use;
    // nIndex the section (-1 the member tool box's mark); false on a
    // refusal (beams placed before stay).  PlaceBeam1Click: "大梁の一括配置(&H)".
    void SelAllMemb1Click();
    void InpData1Click();
    void DelMemb1Click();
    void DeleteMemb();
    bool MakeBeam(int xy, int n0, int n1, int n2, bool bDraw, int nIndex);
    void PlaceBeam1Click();

    // The model's reset: no beam and no rubber band is being drawn (what
    // was drawn of them is left to the redraw).
    void ForgetDrags();
    // The pop-up menu takes the release of a right press: the rubber band
    // of that press ends without one.
    void EndBandAtPopup() { fMouse.DragRectSwitch = false; }
    const TMouseState& Mouse() const { return fMouse; }

private:
    // The parts it works on.
    kv::TPlanViewOf<9>& fPlan;
    TEditModes& fModes;
    const TViewPages& fPages;
    TPlanDrawing& fDrawing;
    const TDockSite& fDockSite;
    kv::TCommands& fCommands;
    TFormWidgets& fWidgets;
    const TFormSettings& fSettings;
    TMouseState fMouse;
    bool fAutoPopup = true;
};

} // namespace kvw2
