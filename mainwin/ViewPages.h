#pragma once
// The view pages of KV6's main window: 0 the plan, 1 the first-stage
// frames, 2 the ultimate-capacity frames, 3 the text results; the change
// between them, the frame pages' paint boxes and rulers and their views'
// hold on them, and the commands each page allows.  It owns the page shown
// and whether the message list holds the frame page's refusal.
#include "common/gui/PlanView.h"
#include "model/IOResult.h"

#include <QStringList>
#include <Qt>
#include <array>
#include <cstdint>
#include <functional>

class QWidget;

namespace kvtest {
class MainFormTest;
}

namespace kv {
class TCommands;
class TMessages;
} // namespace kv

namespace kv6 {

class TEditModes;
class TPlanDrawing;
struct TFormState;
struct TFormWidgets;

// The frame list: Y axes then X axes without "*", and per list position
// the frame index of its axis.
QStringList FrameList(std::array<uint8_t, 102>& index);

class TViewPages {
public:
    // window: the parent of the pages' event filters, where the tool bar's
    // page buttons are found; widgets: the page control, the floor box and
    // its buttons, the frame pages' paint boxes; state: the frame walls'
    // colour and the dialog hook the frame views take; commands: the page
    // rules of the menu table; messages: the refusals of a page; plan: its
    // redraw gate; modes: the mode panel of the page; clearMessages: clears
    // the message list; saveFloor: writes the current floor when changed;
    // allowPopup: lets the plan's pop-up menu open on a right click again
    // (the plan editing's rule, made after the pages).
    TViewPages(QWidget& window, TFormWidgets& widgets, const TFormState& state, kv::TCommands& commands,
               kv::TMessages& messages, kv::TPlanViewOf<15>& plan, TEditModes& modes,
               std::function<void()> clearMessages, std::function<TIOResult()> saveFloor,
               std::function<void()> allowPopup);
    TViewPages(const TViewPages&) = delete;
    TViewPages& operator=(const TViewPages&) = delete;
    // The plan's drawing, made after the pages because it reads the page
    // shown; the window binds it right after building it.
    void BindDrawing(TPlanDrawing& drawing);

    // The page shown (kPage*).
    const int32_t& ViewContents() const { return fViewContents; }
    // The message list holds the frame page's refusal and its reasons.
    bool FrameRefusalShown() const { return fFrameRefusalShown; }
    // The message list was cleared: no refusal stays in it.
    void MessagesCleared() { fFrameRefusalShown = false; }
    // The model's reset: the plan page is the page shown (the page control
    // is set by the reset's caller).
    void ResetPage();
    // Another document opened: the page control and the page shown go back
    // to the plan without the plan page's own show (the document's is done
    // by the caller).
    void TurnToPlanPage();

    // The page tab changed to index (the page's own show).
    void PageControlViewChange(int index);
    // nRedraw 1 redraws the whole plan.
    void ShowPlanPage(int nRedraw);
    void ShowFramePage();
    void ShowUltimatePage();
    void ShowTextPage();
    // The paints of the frame and ultimate pages (their views redraw).
    void TheViewFramePaint();
    void TheViewExPaint();
    // The frame pages' paint boxes and rulers; called by the layout.
    void BuildFramePage();
    void BuildFrameExPage();

private:
    // Writes the current floor before a frame or text page; false (the user
    // told, the plan page selected again) when that failed.
    bool LeavePlanPage();
    // Applies the page rules of the menu table's rows.
    void SetPageCommands();
    void TheViewFrameMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    // The frame views' hold on their page's parts.
    void AttachFrameView();
    void AttachFrameExView();

    kv::TPlanViewOf<15>& Plan() const { return fPlan; }
    TPlanDrawing& Drawing() const { return *fDrawing; }

    // The tests set the page as a stored window would have it.
    friend class ::kvtest::MainFormTest;

    QWidget& fWindow;
    TFormWidgets& fWidgets;
    const TFormState& fState;
    kv::TCommands& fCommands;
    kv::TMessages& fMessages;
    kv::TPlanViewOf<15>& fPlan;
    TEditModes& fModes;
    std::function<void()> fClearMessages;
    std::function<TIOResult()> fSaveFloor;
    std::function<void()> fAllowPopup;
    // Bound by the window (BindDrawing).
    TPlanDrawing* fDrawing = nullptr;
    // The mode panel was put away by a result page (not by the user): the
    // plan page brings it back.
    bool fModePanelPutAway = false;
    int32_t fViewContents = 0;
    bool fFrameRefusalShown = false;
};

} // namespace kv6
